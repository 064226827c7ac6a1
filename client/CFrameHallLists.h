#pragma once

#include "protocol/CZQGoRoomInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/CZQGoUserListManager.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

class TZQGOLangDic;

// What the hall's lists show and how they order, without any widget: the
// texts, pictures and colours of room and user rows, their sort keys, the
// play-request test and the auto-match walk. Rows are found by room number or
// user id, never by a record pointer.
class TFrameHallLists {
public:
    // Games of the hall (chess_type of a room, the game of a request).
    static constexpr int GameGo = 0;
    static constexpr int GameCChs = 1;
    static constexpr int GameIChs = 2;

    // Room kinds the hall tells apart.
    static constexpr int RoomLesson = 1;
    static constexpr int RoomGame = 3;
    static constexpr int RoomGameSecond = 4;
    static constexpr int RoomBroadcast = 5;
    static constexpr int RoomRelayed = 9;

    // User states.
    static constexpr int UserWaiting = 1;
    static constexpr int UserWatching = 2;
    static constexpr int UserPlaying = 3;
    static constexpr int UserOffline = 4;
    static constexpr int ManagerType = -1;

    // Pictures of the icon list.
    static constexpr int ImageLock = 0;
    static constexpr int ImageLesson = 1;
    static constexpr int ImageBroadcast = 2;
    static constexpr int ImageBetOpen = 3;
    static constexpr int ImageBetClosed = 4;
    static constexpr int ImageManager = 5;
    static constexpr int ImageVoice = 6;
    static constexpr int ImageNoVoice = 7;
    static constexpr int ImageGameGo = 9;

    // Columns of the user lists.
    static constexpr int UserColumnCount = 9;
    static constexpr int UserColumnGoLevel = 1;
    static constexpr int UserColumnId = 8;

    // Levels of a game as texts, values and colours (the record's class
    // operations, by game).
    static QString level_Text(int game, int level);
    // The level a text stands for; -1 when it names none.
    static int level_Value(int game, const QString& text);
    static QColor level_Color(int game, int level);
    // Black for a text that names no level.
    static QColor level_TextColor(int game, const QString& text);
    // Numeric level fields become level texts; both stay when either is no number.
    static void set_RoomLevelStrs(TZQGoRoomInfo& room);

    // Room rows. The all and relayed lists have a game column (index 2) that
    // the three game lists lack. An updated row reads its kind from another
    // default than a new one.
    static QString room_KindText(const TZQGOLangDic& dic, int roomType, bool updated);
    static QString room_StatusText(const TZQGOLangDic& dic, const TZQGoRoomInfo& room);
    static QStringList room_RowTexts(const TZQGOLangDic& dic, const TZQGoRoomInfo& room,
                                     bool gameColumn, bool updated);
    static int room_RowImage(const TZQGoRoomInfo& room);
    static int room_StatusImage(const TZQGoRoomInfo& room);
    static int room_GameImage(int chessType);
    static int room_StatusColumn(bool gameColumn) { return gameColumn ? 8 : 7; }
    // Invalid: the list's own colour. No room: default everywhere.
    static QColor room_CellColor(const TZQGoRoomInfo* room, int column, bool gameColumn);
    // Ascending order of two rooms by a column; 0 for the text columns. Level
    // columns order by the level the text stands for.
    static int compare_Rooms(const TZQGoRoomInfo& a, const TZQGoRoomInfo& b, int column,
                             bool gameColumn);

    // User rows.
    static QString user_StateText(const TZQGOLangDic& dic, int state);
    static QStringList user_RowTexts(const TZQGOLangDic& dic, const TZQGoUserInfo& user);
    static int user_LevelImage(const TZQGoUserInfo& user) {
        return user.user_type == ManagerType ? ImageManager : user.user_orgid;
    }
    static QColor user_CellColor(const TZQGoUserInfo* user, int column);
    static int compare_Users(const TZQGoUserInfo& a, const TZQGoUserInfo& b, int column);

    // Whether a play request of the game may go to the user.
    static bool is_CanInvated(const TZQGoUserInfo* user, int game, const QString& selfId);
    static int game_Level(const TZQGoUserInfo& user, int game);
    // Online users in registry order whose level in the game is within one of
    // the own; with caninvate, only those a request may go to who are neither
    // blocked nor managers.
    static QStringList get_SameLevelUsers(const TZQGoUserListManager& online,
                                          const TZQGoUserListManager& blocked,
                                          const TZQGoUserInfo& self, int game, bool caninvate);

    // One auto match: requests go out one at a time, the next when an answer
    // arrives.
    struct AutoMatch {
        QStringList candidates;
        int index = 0;
        int game = GameGo;
        bool running = false;

        // The next candidate still online, or empty when none is left (the
        // walk is over). Candidates gone offline are skipped.
        QString next(const TZQGoUserListManager& online);
        void stop();
    };
};
