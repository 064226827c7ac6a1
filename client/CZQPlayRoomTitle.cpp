/*
 * Joins dictionary texts and the caller's names into pieces of a room title. The head and the
 * players' part end in three blanks, so another piece can follow directly; the game type carries
 * none.
 */
#include "client/CZQPlayRoomTitle.h"

#include "shell/CZQGOLangDic.h"

namespace {
const QString TitleBlanks = QStringLiteral("   ");
}

QString TZQPlayRoomTitle::get_Head(const TZQGOLangDic& d, int roomnum, const QString& gamecap,
                                   bool inreview) {
    QString title = QString::number(roomnum) + d.USPOS_ROOMHD + gamecap + d.USPOS_RMGM + TitleBlanks;
    if (inreview)
        title += d.FMT_FUPAN + TitleBlanks;
    return title;
}

QString TZQPlayRoomTitle::get_Players(const QString& left, const QString& leftcap,
                                      const QString& right, const QString& rightcap) {
    // With either name missing the whole part is dropped, not shown half filled.
    if (left.isEmpty() || right.isEmpty())
        return {};
    return left + QStringLiteral("【") + leftcap + QStringLiteral("】 VS  ") + right +
           QStringLiteral("【") + rightcap + QStringLiteral("】") + TitleBlanks;
}

QString TZQPlayRoomTitle::get_GameType(const TZQGOLangDic& d, int gametype) {
    if (gametype == 2)
        return d.FMT_GMFD;
    if (gametype == 1)
        return d.FMT_GMCT;
    return {};
}
