// What the updater's end-to-end tests share: the scripted update server, a
// program folder of their own and a record of every file around it.
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <optional>

// tests/peers/update_server.py playing a scenario and recording what it got.
struct UpdateServer {
    QTemporaryDir dir;
    QProcess process;
    int port = 0;

    // The scenario's "folder" is filled in with served().
    bool start(QJsonObject scenario);
    ~UpdateServer();

    QString served() const { return dir.path() + QStringLiteral("/served/"); }
    // What the updater sent, as [type, head, body] in tlv.py's JSON.
    QList<QJsonArray> tcp() const;
    int connections() const;

private:
    QList<QJsonObject> lines() const;
};

// A program folder inside a temporary parent: the placeholder resources with
// the given update servers, the updater, the client stand-in "ZQGo", the
// library fixture of version 1.0.0.1 as "libzqfixture.so" and an unversioned
// "readme.txt".
struct UpdateFolder {
    QTemporaryDir parent;
    QString folder = parent.path() + QStringLiteral("/prog/");

    bool build(const QList<int>& updatePorts);
    QString file(const QString& name) const { return folder + name; }
    QByteArray read(const QString& name) const;
    // Every file under the parent with its bytes and mode.
    QMap<QString, QPair<QByteArray, uint>> snapshot() const;
    // The arguments the client stand-in was started with, once it wrote them.
    std::optional<QStringList> clientArguments(int waitMs) const;
};

QByteArray read_Bytes(const QString& path);
bool write_Bytes(const QString& path, const QByteArray& bytes);
// The served files of the main road: a new updater, the fixture of version
// 1.0.0.2, a new data file and the unversioned file, with their list.
QJsonObject main_Road(UpdateServer& server);
