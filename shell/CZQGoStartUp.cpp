/*
 * Decides at program start whether this process becomes the client, wakes one that is already
 * running, or starts the updater and ends. run_Program asks do_Start first and creates
 * QApplication and the main window only when the answer is Running. The start-up object lives
 * until run_Program returns, because it owns the named mutex and the listener through which a
 * later start can raise the window.
 */
#include "shell/CZQGoStartUp.h"

#include "platform/instance/InstanceCaller.h"
#include "platform/instance/InstanceListener.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/programfiles/ProgramFiles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcStartUp, "zq.startup", QtInfoMsg)

const QString OptRunNow = QStringLiteral("-NS");
const QString OptSwapUpdater = QStringLiteral("-NP");

} // namespace

// An option counts only when it stands alone: "-NS" with a second argument falls through to
// StartUpdater.
TZQGoStartUp::StartAction TZQGoStartUp::get_StartAction(const QStringList& arguments) {
    if (arguments.size() == 1 && arguments.front() == OptRunNow)
        return StartAction::RunNow;
    if (arguments.size() == 1 && arguments.front() == OptSwapUpdater)
        return StartAction::SwapUpdaterAndRun;
    return StartAction::StartUpdater;
}

TZQGoStartUp::TZQGoStartUp(QString programFolder, QString mutexName)
    : m_folder(std::move(programFolder)), m_mutex(std::move(mutexName)) {}

// Defined here because deleting m_listener needs the complete InstanceListener, which the header
// only declares.
TZQGoStartUp::~TZQGoStartUp() = default;

QString TZQGoStartUp::get_UpdaterPath() const {
    return m_folder + platform::ProgramFiles::linuxName(QStringLiteral("ZQGoUpGrade.exe"));
}

QString TZQGoStartUp::get_BackupPath() const {
    return m_folder + platform::ProgramFiles::linuxName(QStringLiteral("ZQGoUpGrade.bak"));
}

bool TZQGoStartUp::do_SwapUpdater(const QString& updaterPath, const QString& backupPath) {
    if (!QFileInfo::exists(backupPath))
        return false;
    // rename() replaces the target atomically.
    return std::rename(QFile::encodeName(backupPath).constData(),
                       QFile::encodeName(updaterPath).constData()) == 0;
}

TZQGoStartUp::StartEnd TZQGoStartUp::do_Start(const QStringList& arguments) {
    const StartAction action = get_StartAction(arguments);
    // Returns before tryLock, so a "-NS" start does not give way to a client that is already
    // running.
    if (action == StartAction::RunNow)
        return StartEnd::Running;
    // A failed mutex counts as free: the start goes on as the first instance.
    if (m_mutex.tryLock() == platform::NamedMutex::WaitResult::TimedOut) {
        const bool raised = platform::InstanceCaller::requestRaise(m_mutex.name());
        qCDebug(lcStartUp) << (raised ? "handed over to the running client"
                                      : "running client has no window yet");
        return raised ? StartEnd::HandedOver : StartEnd::SilentEnd;
    }
    if (action == StartAction::StartUpdater) {
        // The result is not examined: the client ends either way.
        platform::ProcessLauncher::startProgram(get_UpdaterPath());
        qCDebug(lcStartUp) << "updater started" << get_UpdaterPath();
        return StartEnd::UpdaterStarted;
    }
    // The result may be ignored: without a backup, or after a failed rename, the client still runs
    // and the old updater stays.
    do_SwapUpdater(get_UpdaterPath(), get_BackupPath());
    return StartEnd::Running;
}

void TZQGoStartUp::set_RaiseHandler(std::function<void()> raise) {
    // Only the holder of the mutex listens; for other instances the call does nothing.
    if (!m_mutex.isHeld())
        return;
    if (!m_listener)
        m_listener = std::make_unique<platform::InstanceListener>();
    // Replaced on each call, while the socket is opened only if it is not listening yet.
    m_listener->onRaise = [raise = std::move(raise)] {
        qCDebug(lcStartUp) << "raise requested by another start";
        if (raise)
            raise();
    };
    if (!m_listener->isListening() && !m_listener->listen(m_mutex.name()))
        qCWarning(lcStartUp) << "no hand-over socket; later starts will end silently";
}

QString TZQGoStartUp::get_ProgramFolder() {
    // Resolving the link gives the folder of the real executable, whatever the working directory
    // is.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self.canonicalFilePath()).absolutePath() + u'/';
}

int TZQGoStartUp::run_Program(int argc, char** argv,
                              const std::function<std::unique_ptr<QWidget>()>& createMainForm) {
    // Read before QApplication is constructed, since its constructor may remove options it
    // recognises from argv.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    TZQGoStartUp startUp(get_ProgramFolder());
    if (startUp.do_Start(arguments) != StartEnd::Running)
        return 0;

    QApplication app(argc, argv);
    std::unique_ptr<QWidget> mainForm = createMainForm();
    if (!mainForm)
        return 0;
    QWidget* window = mainForm.get();
    startUp.set_RaiseHandler([window] {
        window->raise();
        window->activateWindow();
    });
    mainForm->show();
    qCDebug(lcStartUp) << "client running";
    QApplication::exec();
    return 0;
}
