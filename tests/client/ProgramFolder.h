// A program folder built from the placeholder resource set, whose server list
// names the scripted servers of a test.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// A program folder with the placeholder resources whose server list names the
// scripted server's ports, or, when servers is given, holds those server lines
// ("SERVERCOUNT=..." on) in place of the placeholder's one server; likewise
// updateServers ("UPSVCT=..." on, see update_ServerLines) replaces the
// placeholder's update server.
bool make_ProgramFolder(const QString& folder, int tcpPort, int udpPort,
                        const QByteArray& servers = {}, const QByteArray& updateServers = {});

// The update-server lines of a server list: UPSVCT, then UPSEVADDRi and
// UPSEVPORTi for each host and port, dots written as "-".
QByteArray update_ServerLines(const QList<QPair<QString, int>>& servers);
