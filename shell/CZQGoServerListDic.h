#pragma once

#include "shell/CZQGoServerInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The game servers the user can log in to, read from "servnet.ini".
class TZQGoServerListDic {
public:
    // Bounds on the counts of a damaged file.
    static constexpr int kMaxServers = 1000;
    static constexpr int kMaxRoutes = 1000;

    // Reads "servnet.ini" in the program folder (ending with a separator) and
    // deletes it. An unreadable file leaves the list empty.
    explicit TZQGoServerListDic(const QString& filepath);

    QList<TZQGoServerInfo> Server_List;
    int Server_Index = -1;
    int SrvRount_Index = 0;

private:
    bool load_ServerList(const QString& path);
};
