#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One route to a game server.
struct SrvRount_Info {
    QString SRount_Name;
    QString SRount_IP;
    int SRount_PORT = 0;
    int SRount_UdpPt = 0;
};

// One game server with its routes in file order.
class TZQGoServerInfo {
public:
    QString Server_ID;
    QString Server_Name;
    QList<SrvRount_Info> Server_Rount;
};
