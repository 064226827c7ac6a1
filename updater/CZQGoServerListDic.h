#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The updater's own server list; the namespace keeps it apart from the
// client's class of the same name, so that no program can hold both.
namespace zqupgrade {

struct UpServer_Info {
    QString Up_Addr; // host name or dotted address
    int Up_Port = 0;
};

// The update servers of "servnet.ini" (section TEST), read and deleted when created.
class TZQGoServerListDic {
public:
    // Bound on the count of a damaged file.
    static constexpr int MaxServers = 100;

    // filepath: the program folder with its trailing separator.
    explicit TZQGoServerListDic(const QString& filepath);

    QList<UpServer_Info> UpSrv_List;

private:
    void load_UpServerList(const QString& path);
};

} // namespace zqupgrade
