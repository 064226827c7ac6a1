#pragma once

#include "platform/mutex/NamedMutex.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class InstanceListener;
}

// The program block of the client. From the command line and the named mutex
// it decides one of four ends: run at once ("-NS"), hand over to a running
// client, swap in the updater's new copy and run ("-NP"), or start the updater
// and end (every other command line).
class TZQGoStartUp {
public:
    enum class StartAction { RunNow, SwapUpdaterAndRun, StartUpdater };
    enum class StartEnd { Running, HandedOver, UpdaterStarted, SilentEnd };

    static inline const QString MutexName = QStringLiteral("TMEW886PYJWPLH170");

    // The arguments after the program name, compared exactly.
    static StartAction get_StartAction(const QStringList& arguments);

    // programFolder ends with "/".
    explicit TZQGoStartUp(QString programFolder, QString mutexName = MutexName);
    ~TZQGoStartUp();

    // Takes the decision and carries out everything up to running the client:
    // Running means the caller creates and runs the main window.
    StartEnd do_Start(const QStringList& arguments);

    QString get_UpdaterPath() const;
    QString get_BackupPath() const;
    bool is_MutexHeld() const { return m_mutex.isHeld(); }

    // Puts the updater's new copy in place of the updater in one rename, so a
    // failure leaves the old updater where it was. False when nothing was moved.
    static bool do_SwapUpdater(const QString& updaterPath, const QString& backupPath);

    // While the client runs as the first instance, a later start reaches it
    // through this call.
    void set_RaiseHandler(std::function<void()> raise);

    // The folder of the running program, with a trailing "/".
    static QString get_ProgramFolder();

    // The whole program: decision, then the main window made by createMainForm
    // and the message loop. Returns the process exit code.
    static int run_Program(int argc, char** argv,
                           const std::function<std::unique_ptr<QWidget>()>& createMainForm);

private:
    QString m_folder;
    platform::NamedMutex m_mutex;
    std::unique_ptr<platform::InstanceListener> m_listener;
};
