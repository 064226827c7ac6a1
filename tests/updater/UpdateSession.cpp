/*
 * Sets up both sides of an updater test: a scripted Python server with files to offer, and an
 * installed program folder for the updater to work on. main_Road fills the served folder and
 * returns the scenario that UpdateServer::start writes to disk for the peer. The port start learns
 * is the kind of value UpdateFolder::build takes for its server lines. Afterwards a test reads the
 * outcome from the server's record and from the folder's files.
 */
#include "tests/updater/UpdateSession.h"

#include "tests/client/ProgramFolder.h"
#include "tests/support/PeerFirstLine.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

#include <sys/stat.h>

// A file that cannot be opened reads the same as an empty one.
QByteArray read_Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Missing parent folders are made first, so a name such as data/new.txt works in a fresh folder.
bool write_Bytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool UpdateServer::start(QJsonObject scenario) {
    QDir().mkpath(served());
    scenario[QStringLiteral("folder")] = served();
    const QString path = dir.path() + QStringLiteral("/scenario.json");
    if (!write_Bytes(path, QJsonDocument(scenario).toJson()))
        return false;
    process.start(QStringLiteral("python3"),
                  {QStringLiteral(ZQ_PEERS_DIR "/update_server.py"), path,
                   QStringLiteral("--record"), dir.path() + QStringLiteral("/record.jsonl")});
    // The peer has to print "PORT 4711" or the like. If no line comes in time, the split gives one
    // empty word, the port becomes 0 and start fails.
    const QList<QByteArray> words = wait_PeerFirstLine(process).split(' ');
    port = words.size() == 2 && words[0] == "PORT" ? words[1].toInt() : 0;
    return port > 0;
}

UpdateServer::~UpdateServer() {
    process.kill();
    // kill() does not wait for the process to end; this does, for up to five seconds.
    process.waitForFinished(5000);
}

// The record is read anew on each call, so it shows what the peer has written so far; no record
// file gives an empty list.
QList<QJsonObject> UpdateServer::lines() const {
    QList<QJsonObject> out;
    for (const QByteArray& line :
         read_Bytes(dir.path() + QStringLiteral("/record.jsonl")).split('\n'))
        if (!line.trimmed().isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

QList<QJsonArray> UpdateServer::tcp() const {
    QList<QJsonArray> out;
    for (const QJsonObject& line : lines())
        if (line.contains(QStringLiteral("tcp")))
            out << line.value(QStringLiteral("tcp")).toArray();
    return out;
}

int UpdateServer::connections() const {
    int count = 0;
    for (const QJsonObject& line : lines())
        count += line.contains(QStringLiteral("connect")) ? 1 : 0;
    return count;
}

bool UpdateFolder::build(const QList<int>& updatePorts) {
    QList<QPair<QString, int>> servers;
    for (int port : updatePorts)
        servers.append({QStringLiteral("127.0.0.1"), port});
    // The mode is set explicitly because a copy takes its permissions from the source file, and
    // the two programs must be executable.
    const auto install = [this](const char* from, const QString& name, uint mode) {
        return QFile::copy(QString::fromUtf8(from), file(name)) &&
               ::chmod(QFile::encodeName(file(name)).constData(), mode) == 0;
    };
    // The order matters: the folder must exist before anything is copied into it, and the first
    // step that fails stops the rest. QFile::copy does not overwrite, so the installed names must
    // still be free.
    return QDir().mkpath(folder) &&
           make_ProgramFolder(folder, 1, 1, {}, update_ServerLines(servers)) &&
           install(ZQ_UPDATER_PROGRAM, QStringLiteral("ZQGoUpGrade"), 0755) &&
           install(ZQ_CLIENT_STUB, QStringLiteral("ZQGo"), 0755) &&
           install(ZQ_FIXTURE_V1, QStringLiteral("libzqfixture.so"), 0644) &&
           write_Bytes(file(QStringLiteral("readme.txt")), "installed text\n");
}

QByteArray UpdateFolder::read(const QString& name) const {
    return read_Bytes(file(name));
}

// The walk starts at the parent, so files left beside the program folder are seen too. Folders are
// listed with empty bytes, and the mode holds the file type as well as the permissions.
QMap<QString, QPair<QByteArray, uint>> UpdateFolder::snapshot() const {
    QMap<QString, QPair<QByteArray, uint>> files;
    QDirIterator it(parent.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes a symbolic link itself, where stat would describe its target.
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        files.insert(
            path, {it.fileInfo().isFile() ? read_Bytes(path) : QByteArray(), uint(info.st_mode)});
    }
    return files;
}

// No value means the file did not appear in time; an empty list means it did but held no
// arguments. The wait keeps the event loop running.
std::optional<QStringList> UpdateFolder::clientArguments(int waitMs) const {
    const QString path = file(QStringLiteral("client-argv.txt"));
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(path); }, waitMs))
        return std::nullopt;
    return QString::fromUtf8(read_Bytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Names are appended straight to served, which therefore has to end in a slash. The library and
// readme.txt share their names with files that UpdateFolder::build installs from other sources, so
// a replacement can be told from the old file, while data/new.txt is an addition. The two text
// files are listed with an empty version.
QJsonObject main_Road(UpdateServer& server) {
    const QString served = server.served();
    QDir().mkpath(served);
    QFile::copy(QStringLiteral(ZQ_NEW_UPDATER), served + QStringLiteral("ZQGoUpGrade.bak"));
    QFile::copy(QStringLiteral(ZQ_FIXTURE_V2), served + QStringLiteral("libzqfixture.so"));
    write_Bytes(served + QStringLiteral("data/new.txt"), "a file the update adds\n");
    write_Bytes(served + QStringLiteral("readme.txt"), "the server's text\n");
    return QJsonObject{{QStringLiteral("files"),
                        QJsonArray{QJsonArray{"ZQGoUpGrade.bak", "1.0.0.9"},
                                   QJsonArray{"libzqfixture.so", "1.0.0.2"},
                                   QJsonArray{"data/new.txt", ""}, QJsonArray{"readme.txt", ""}}}};
}
