/*
 * Loads the server list once, in the constructor, from the TEST section of an ini file that is
 * removed afterwards. Servers and routes are numbered from 1 in the keys, and a server is appended
 * only after its routes are read, so the list keeps file order. When the loader returns false, the
 * constructor throws away the servers collected so far.
 */
#include "shell/CZQGoServerListDic.h"

#include "platform/profile/ProfileFile.h"

#include <QtCore/QFile>

namespace {
const QString kServerListSection = QStringLiteral("TEST");

// The underscore keeps the two numbers apart: server 1, route 12 gives SEVPORT1_12, server 11,
// route 2 gives SEVPORT11_2.
QString routeKey(const char* name, int server, int route) {
    return QLatin1String(name) + QString::number(server) + QLatin1Char('_') +
           QString::number(route);
}
} // namespace

TZQGoServerListDic::TZQGoServerListDic(const QString& filepath) {
    const QString path = filepath + QStringLiteral("servnet.ini");
    if (!load_ServerList(path))
        Server_List.clear();
    Server_Index = -1;
    QFile::remove(path);
}

// False when a route count is not a number: the whole list is then unusable.
bool TZQGoServerListDic::load_ServerList(const QString& path) {
    const platform::ProfileFile ini(path);
    const int count =
        qMin(ini.readInteger(kServerListSection, QStringLiteral("SERVERCOUNT"), 0), kMaxServers);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        TZQGoServerInfo server;
        server.Server_ID = ini.readString(kServerListSection, QStringLiteral("SERVERID") + n);
        server.Server_Name = ini.readString(kServerListSection, QStringLiteral("SEVNAME") + n);
        const auto routes = platform::ProfileFile::parseInteger(
            ini.readString(kServerListSection, QStringLiteral("SEVRTCT") + n, QStringLiteral("0")));
        if (!routes)
            return false;
        // A server without routes is skipped, so list positions can differ from file numbers: if
        // server 1 has none, server 2 lands at index 0.
        if (*routes < 1)
            continue;
        for (int j = 1; j <= qMin(*routes, kMaxRoutes); ++j) {
            SrvRount_Info route;
            route.SRount_Name = ini.readString(kServerListSection, routeKey("SEVRTNAME", i, j));
            route.SRount_IP = ini.readString(kServerListSection, routeKey("SEVADDRESS", i, j));
            // Dashes in the stored address stand for dots: 10-0-0-1 becomes 10.0.0.1.
            route.SRount_IP.replace(u'-', u'.');
            route.SRount_PORT = ini.readInteger(kServerListSection, routeKey("SEVPORT", i, j), 0);
            route.SRount_UdpPt = ini.readInteger(kServerListSection, routeKey("SEVUDPPORT", i, j), 0);
            server.Server_Rount.append(route);
        }
        Server_List.append(server);
    }
    return true;
}
