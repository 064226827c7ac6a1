/*
 * Fills UpSrv_List from an ini file while the object is being built, then deletes that file, so a
 * later object finds servers only if the file was written again.
 */
#include "updater/CZQGoServerListDic.h"

#include "platform/profile/ProfileFile.h"

#include <QtCore/QFile>

namespace zqupgrade {

TZQGoServerListDic::TZQGoServerListDic(const QString& filepath) {
    const QString path = filepath + QStringLiteral("servnet.ini");
    load_UpServerList(path);
    QFile::remove(path);
}

void TZQGoServerListDic::load_UpServerList(const QString& path) {
    const platform::ProfileFile ini(path);
    const QString section = QStringLiteral("TEST");
    // A missing, zero or negative count leaves the list empty, as the numbering starts at 1.
    const int count = qMin(ini.readInteger(section, QStringLiteral("UPSVCT"), 0), MaxServers);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        UpServer_Info server;
        // Dashes are turned into dots: "a-b-c" is listed as "a.b.c".
        server.Up_Addr = ini.readString(section, QStringLiteral("UPSEVADDR") + n)
                             .replace(QLatin1Char('-'), QLatin1Char('.'));
        server.Up_Port = ini.readInteger(section, QStringLiteral("UPSEVPORT") + n, 0);
        UpSrv_List.append(server);
    }
}

} // namespace zqupgrade
