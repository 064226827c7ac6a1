#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QProcess>
#include <QtCore/QString>

// Builds a small resource-only library with the mingw resource compiler, as the
// placeholder set is built: a resource script plus the files it names.
namespace pe_test {

struct File {
    QString name;
    QByteArray bytes;
};

// Returns the path of <folder>/<name>, or an empty text when a tool failed.
inline QString buildLibrary(const QString& folder, const QString& name, const QString& script,
                            const QList<File>& files = {}) {
    QDir().mkpath(folder);
    for (const File& f : files) {
        QFile out(folder + QLatin1Char('/') + f.name);
        if (!out.open(QIODevice::WriteOnly) || out.write(f.bytes) != f.bytes.size())
            return {};
    }
    QFile rc(folder + QStringLiteral("/lib.rc"));
    if (!rc.open(QIODevice::WriteOnly) || rc.write(script.toLatin1()) < 0)
        return {};
    rc.close();
    const auto run = [&](const QString& program, const QStringList& args) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(program, args);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    const QString dll = folder + QLatin1Char('/') + name;
    if (!run(QStringLiteral("i686-w64-mingw32-windres"),
             {QStringLiteral("--preprocessor=cpp"), QStringLiteral("lib.rc"), QStringLiteral("-O"),
              QStringLiteral("coff"), QStringLiteral("-o"), QStringLiteral("lib.o")}) ||
        !run(QStringLiteral("i686-w64-mingw32-ld"),
             {QStringLiteral("--dll"), QStringLiteral("-e"), QStringLiteral("0"),
              QStringLiteral("--subsystem"), QStringLiteral("windows"), QStringLiteral("-o"), dll,
              QStringLiteral("lib.o")}))
        return {};
    return dll;
}

} // namespace pe_test
