#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

// A GNU Go process in GTP mode; ask() is false on an error answer or a dead process.
class GnuGoProcess {
public:
    explicit GnuGoProcess(const QString& program) {
        process.start(program, {QStringLiteral("--mode"), QStringLiteral("gtp")});
        running = process.waitForStarted(10000);
    }
    ~GnuGoProcess() {
        if (running) {
            process.write("quit\n");
            process.waitForFinished(5000);
        }
    }
    bool ask(const QByteArray& command) {
        if (!running)
            return false;
        process.write(command + '\n');
        QByteArray reply;
        while (!reply.endsWith("\n\n")) {
            if (!process.waitForReadyRead(60000))
                return running = false;
            reply += process.readAllStandardOutput();
        }
        return reply.startsWith('=');
    }

    // Debian installs it in its games folder, outside PATH.
    static QString program() {
        const QString path = QStandardPaths::findExecutable(QStringLiteral("gnugo"));
        return path.isEmpty()
                   ? QStandardPaths::findExecutable(QStringLiteral("gnugo"), {"/usr/games"})
                   : path;
    }

private:
    QProcess process;
    bool running = false;
};
