/*
 * Builds a program folder in three stages: it copies the program's libraries in, patches the
 * server list inside a copy of the resource set, then compiles and links that set into VAZUZ.dll.
 * The stages depend on their order, since the library takes in the list as it stands on disk when
 * the tools run. update_ServerLines composes text that fits the updateServers argument.
 */
#include "tests/client/ProgramFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace {

// Gives the tool up to 60 seconds. A tool that cannot start, crashes, overruns or exits with a
// code other than 0 gives false.
bool run_Tool(const QString& program, const QStringList& args, const QString& dir) {
    QProcess tool;
    tool.setWorkingDirectory(dir);
    tool.start(program, args);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

} // namespace

bool make_ProgramFolder(const QString& folder, int tcpPort, int udpPort, const QByteArray& servers,
                        const QByteArray& updateServers) {
    const QDir bin(QStringLiteral(ZQ_PROGRAM_DIR_PATH));
    // The names are appended directly, so folder must end with a slash. QFile::copy never
    // overwrites, so a library already there makes the build fail.
    for (const QString& name :
         bin.entryList({QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files)) {
        if (!QFile::copy(bin.filePath(name), folder + name))
            return false;
    }
    const QString work = folder + QStringLiteral("vazuz/");
    QDir().mkpath(work);
    const QDir set(QStringLiteral(ZQ_RESOURCE_SET_VAZUZ));
    for (const QString& name : set.entryList(QDir::Files))
        QFile::copy(set.filePath(name), work + name);
    QFile list(work + QStringLiteral("rcdata_200.ini"));
    if (!list.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = list.readAll();
    list.close();
    text.replace("SEVPORT1_1=7710", "SEVPORT1_1=" + QByteArray::number(tcpPort));
    text.replace("SEVUDPPORT1_1=7711", "SEVUDPPORT1_1=" + QByteArray::number(udpPort));
    if (!servers.isEmpty()) {
        // The given lines replace everything from SERVERCOUNT= up to, but not including, UPSVCT=.
        // They must end with a line break, or UPSVCT= would run on from the last of them.
        const qsizetype from = text.indexOf("SERVERCOUNT=");
        const qsizetype to = text.indexOf("UPSVCT=");
        if (from < 0 || to < from)
            return false;
        text.replace(from, to - from, servers);
    }
    if (!updateServers.isEmpty()) {
        const qsizetype from = text.indexOf("UPSVCT=");
        if (from < 0)
            return false;
        text.truncate(from);
        text += updateServers;
    }
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(text) != text.size())
        return false;
    list.close();
    // A copied VAZUZ.dll goes first, so that a failed resource compile cannot leave it behind to
    // pass for the built one.
    QFile::remove(folder + QStringLiteral("VAZUZ.dll"));
    return run_Tool(QStringLiteral(ZQ_WINDRES_PATH),
                    {QStringLiteral("--preprocessor=" ZQ_CPP_PATH), QStringLiteral("VAZUZ.rc"),
                     QStringLiteral("-O"), QStringLiteral("coff"), QStringLiteral("-o"),
                     QStringLiteral("VAZUZ.o")},
                    work) &&
           run_Tool(QStringLiteral(ZQ_MINGW_LD_PATH),
                    {QStringLiteral("--dll"), QStringLiteral("-e"), QStringLiteral("0"),
                     QStringLiteral("--subsystem"), QStringLiteral("windows"), QStringLiteral("-o"),
                     folder + QStringLiteral("VAZUZ.dll"), QStringLiteral("VAZUZ.o")},
                    work);
}

QByteArray update_ServerLines(const QList<QPair<QString, int>>& servers) {
    QByteArray lines = "UPSVCT=" + QByteArray::number(servers.size()) + "\r\n";
    // The keys count from 1: a single server "a.b" with port 7000 gives UPSVCT=1, UPSEVADDR1=a-b
    // and UPSEVPORT1=7000.
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        lines += "UPSEVADDR" + n + "=" + servers[i].first.toUtf8().replace('.', '-') + "\r\n";
        lines += "UPSEVPORT" + n + "=" + QByteArray::number(servers[i].second) + "\r\n";
    }
    return lines;
}
