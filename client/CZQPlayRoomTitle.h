#pragma once

#include <QtCore/QString>

class TZQGOLangDic;

// The parts of a play room's title that the rooms of every game share: the
// room and its game, the review mark, the two players with their colours
// and the kind of game.
class TZQPlayRoomTitle {
public:
    // Room number, game name, the play room's word, and the review's while one runs.
    static QString get_Head(const TZQGOLangDic& d, int roomnum, const QString& gamecap, bool inreview);
    // "left【colour】 VS  right【colour】   " when both players are shown, else empty.
    static QString get_Players(const QString& left, const QString& leftcap, const QString& right,
                               const QString& rightcap);
    // Friendly or rated game, empty for any other game type.
    static QString get_GameType(const TZQGOLangDic& d, int gametype);
};
