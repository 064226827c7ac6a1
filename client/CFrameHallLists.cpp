/*
 * Turns room and user records into row texts, picture indexes, cell colours and sort results, and
 * picks opponents for auto match. The row builders, colour functions and comparisons share one
 * column order, so a column moved in one has to move in the others. The game argument selects one
 * of three sets of level functions and fields; a value other than GameGo or GameCChs falls to the
 * third. For auto match, get_SameLevelUsers gathers the ids, AutoMatch::next hands them out one at
 * a time and stop resets the run.
 */
#include "client/CFrameHallLists.h"

#include "shell/CZQGOLangDic.h"

namespace {

using L = TFrameHallLists;

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);
const QColor Purple(128, 0, 128);
const QColor Grey(128, 128, 128);

// Reduces a 64-bit difference to -1, 0 or 1. Casting the difference to int could lose its sign:
// 4294967296 would become 0.
int sign(qint64 v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Red is in the lowest byte and blue in the third, the reverse of Qt's own QRgb order; the top
// byte is ignored. For example 0x00FF8000 gives red 0, green 128, blue 255.
QColor desktop_Color(quint32 color) {
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

bool is_GameRoom(int type) {
    return type == L::RoomGame || type == L::RoomGameSecond;
}

} // namespace

QString TFrameHallLists::level_Text(int game, int level) {
    return game == GameGo     ? TZQGoUserInfo::getUserLevelString(level)
           : game == GameCChs ? TZQGoUserInfo::getUserCCHSLevelString(level)
                              : TZQGoUserInfo::getUserICHSLevelString(level);
}

int TFrameHallLists::level_Value(int game, const QString& text) {
    return game == GameGo     ? TZQGoUserInfo::getUsGoLevIntVal(text)
           : game == GameCChs ? TZQGoUserInfo::getUsCChsLevIntVal(text)
                              : TZQGoUserInfo::getUsIChsLevIntVal(text);
}

QColor TFrameHallLists::level_Color(int game, int level) {
    return desktop_Color(game == GameGo     ? TZQGoUserInfo::getUserLevelColor(level)
                         : game == GameCChs ? TZQGoUserInfo::getUserCChsLevelColor(level)
                                            : TZQGoUserInfo::getUserIChsLevelColor(level));
}

// Room records carry levels as text once set_RoomLevelStrs has run, while user records keep
// numbers; hence this lookup by text beside level_Color.
QColor TFrameHallLists::level_TextColor(int game, const QString& text) {
    return desktop_Color(game == GameGo     ? TZQGoUserInfo::getUserLevelColorByString(text)
                         : game == GameCChs ? TZQGoUserInfo::getUserCChsLevelColorByString(text)
                                            : TZQGoUserInfo::getUserIChsLevelColorByString(text));
}

// Replaces numeric level strings in the record with the level names of the room's game.
// level_Value turns such names back into numbers for sorting.
void TFrameHallLists::set_RoomLevelStrs(TZQGoRoomInfo& room) {
    bool bkNumber = false, wtNumber = false;
    const int bk = room.room_bklevel.toInt(&bkNumber);
    const int wt = room.room_wtlevel.toInt(&wtNumber);
    // Both strings are parsed before either is written, so the pair is converted together or left
    // alone: "12" beside an empty string stays "12".
    if (!bkNumber || !wtNumber)
        return;
    room.room_bklevel = level_Text(room.chess_type, bk);
    room.room_wtlevel = level_Text(room.chess_type, wt);
}

QString TFrameHallLists::room_KindText(const TZQGOLangDic& dic, int roomType, bool updated) {
    switch (roomType) {
    case RoomLesson:
        return dic.ROOM_CLASS;
    case RoomGame:
        return dic.ROOM_GAME;
    case RoomGameSecond:
        return dic.ROOM_FD;
    case RoomBroadcast:
        return dic.ROOM_BOC;
    case RoomRelayed:
        return dic.ROOM_VRGMRM;
    // A type outside the five cases reads as a lesson on an updated row and as a game on a new
    // one.
    default:
        return updated ? dic.ROOM_CLASS : dic.ROOM_GAME;
    }
}

// The meaning of a status depends on the room type: 2 selects ROOM_CLSOVER for a lesson,
// ROOM_BOCPY for a broadcast and ROOM_GMREQ for a game room. Relayed and unknown types get an
// empty text.
QString TFrameHallLists::room_StatusText(const TZQGOLangDic& dic, const TZQGoRoomInfo& room) {
    const int status = room.room_status;
    if (room.room_type == RoomLesson)
        return status == 2 ? dic.ROOM_CLSOVER : dic.ROOM_CLSPY;
    if (room.room_type == RoomBroadcast)
        return status == 2 ? dic.ROOM_BOCPY : status == 3 ? dic.ROOM_BOCOVER : dic.ROOM_BOCREADY;
    if (!is_GameRoom(room.room_type))
        return {};
    switch (status) {
    case 2:
        return dic.ROOM_GMREQ;
    case 3:
        return dic.ROOM_GMPLAY;
    case 4:
        return dic.ROOM_GMOVER;
    case 5:
    case 6:
        return dic.ROOM_GMREPY;
    default:
        return dic.ROOM_GMWAIT;
    }
}

// The order of the texts defines the columns: ten with the game column, nine without. The status
// is therefore at index 8 or 7.
QStringList TFrameHallLists::room_RowTexts(const TZQGOLangDic& dic, const TZQGoRoomInfo& room,
                                           bool gameColumn, bool updated) {
    QStringList texts{QString::number(room.room_num), room_KindText(dic, room.room_type, updated)};
    // The blank text holds the place of the game cell, so the later texts stay under their
    // captions; room_GameImage gives the picture index for a game.
    if (gameColumn)
        texts << QString();
    texts << QString::number(room.room_users) << room.room_bknickname << room.room_bklevel
          << room.room_wtnickname << room.room_wtlevel << room_StatusText(dic, room)
          << room.room_msg;
    return texts;
}

// Later tests overwrite earlier ones, so the order sets the priority: lock, then bet, then room
// kind. A locked lesson with is_bet 2 gets ImageLock; -1 means no picture.
int TFrameHallLists::room_RowImage(const TZQGoRoomInfo& room) {
    int image = -1;
    if (room.room_type == RoomLesson)
        image = ImageLesson;
    if (room.room_type == RoomBroadcast)
        image = ImageBroadcast;
    if (room.is_bet == 2)
        image = ImageBetOpen;
    if (room.is_bet == 3)
        image = ImageBetClosed;
    if (room.is_lock)
        image = ImageLock;
    return image;
}

int TFrameHallLists::room_StatusImage(const TZQGoRoomInfo& room) {
    if (room.room_type != RoomLesson || room.room_status == 2)
        return -1;
    return room.is_sound ? ImageVoice : ImageNoVoice;
}

// The three game pictures have to lie next to each other in the icon list, starting at
// ImageGameGo.
int TFrameHallLists::room_GameImage(int chessType) {
    return chessType == GameGo     ? ImageGameGo
           : chessType == GameCChs ? ImageGameGo + 1
                                   : ImageGameGo + 2;
}

QColor TFrameHallLists::room_CellColor(const TZQGoRoomInfo* room, int column, bool gameColumn) {
    if (!room)
        return {};
    const int shift = gameColumn ? 1 : 0;
    const int type = room->room_type;
    const int status = room->room_status;
    if (column == 1) {
        if (type == RoomLesson)
            return Green;
        if (type == RoomBroadcast)
            return Purple;
        return is_GameRoom(type) ? Blue : QColor();
    }
    if (column == 4 + shift || column == 6 + shift) {
        // Without this range check an unknown game would be coloured by the third game's levels,
        // because level_TextColor falls through to it.
        if (room->chess_type < GameGo || room->chess_type > GameIChs)
            return {};
        const QString& text = column == 4 + shift ? room->room_bklevel : room->room_wtlevel;
        return level_TextColor(room->chess_type, text);
    }
    if (column != room_StatusColumn(gameColumn))
        return {};
    if (type == RoomLesson)
        return status == 2 ? Grey : Blue;
    QColor color;
    if (type == RoomBroadcast)
        color = status == 2 ? Red : status == 3 ? Grey : Blue;
    if (room->is_bet == 2)
        color = Red;
    if (room->is_bet == 3)
        color = Grey;
    // Game rooms choose their colour afresh here, so the bet colours above last just for other
    // types. With is_bet 2 and status 4 a game room goes from red to blue to grey, while a
    // broadcast with status 2 and is_bet 3 ends grey.
    if (is_GameRoom(type)) {
        color = Blue;
        if (status == 3 || status == 5 || status == 6)
            color = Red;
        if (status == 4)
            color = Grey;
    }
    return color;
}

int TFrameHallLists::compare_Rooms(const TZQGoRoomInfo& a, const TZQGoRoomInfo& b, int column,
                                   bool gameColumn) {
    // Levels are compared as numbers, since the order of their names as text need not follow
    // strength. The text is read on the scale of the room's own game.
    const auto level = [](const TZQGoRoomInfo& room, const QString& text) -> qint64 {
        return level_Value(room.chess_type, text);
    };
    // Without the game column the keys after the kind move one to the left.
    const int key = gameColumn || column < 2 ? column : column + 1;
    // The keys are positions in the layout with the game column: column 4 without it becomes key
    // 5, the room_bklevel. Name and message columns fall to the default and compare equal.
    switch (key) {
    case 0:
        return sign(qint64(a.room_num) - b.room_num);
    case 1:
        return sign(qint64(a.room_type) - b.room_type);
    case 2:
        return sign(qint64(a.chess_type) - b.chess_type);
    case 3:
        return sign(qint64(a.room_users) - b.room_users);
    case 5:
        return sign(level(a, a.room_bklevel) - level(b, b.room_bklevel));
    case 7:
        return sign(level(a, a.room_wtlevel) - level(b, b.room_wtlevel));
    case 8:
        return sign(qint64(a.room_status) - b.room_status);
    default:
        return 0;
    }
}

QString TFrameHallLists::user_StateText(const TZQGOLangDic& dic, int state) {
    switch (state) {
    case UserWaiting:
        return dic.USER_PSWAIT;
    case UserWatching:
        return dic.USER_PSLKON;
    case UserPlaying:
        return dic.USER_PSGMING;
    case UserOffline:
        return dic.USER_PSNOT;
    case 5:
        return dic.ROOM_GMREPY;
    default:
        return {};
    }
}

QStringList TFrameHallLists::user_RowTexts(const TZQGOLangDic& dic, const TZQGoUserInfo& user) {
    // Widened before adding, so two large int counts can't overflow the sum.
    const auto games = [](int wins, int fails) { return QString::number(qint64(wins) + fails); };
    return {user.user_nickname,
            level_Text(GameGo, user.user_level),
            games(user.user_wins, user.user_fails),
            level_Text(GameCChs, user.us_cchs_level),
            games(user.us_cchs_wins, user.us_cchs_fails),
            level_Text(GameIChs, user.us_ichs_level),
            games(user.us_ichs_wins, user.us_ichs_fails),
            user_StateText(dic, user.user_act),
            user.user_id};
}

QColor TFrameHallLists::user_CellColor(const TZQGoUserInfo* user, int column) {
    // Tested before the column, so an offline user's row is grey throughout, level cells included.
    if (!user || user->user_act == UserOffline)
        return Grey;
    switch (column) {
    case 1:
        return level_Color(GameGo, user->user_level);
    case 3:
        return level_Color(GameCChs, user->us_cchs_level);
    case 5:
        return level_Color(GameIChs, user->us_ichs_level);
    case 7:
        return user->user_act == UserPlaying ? Blue : QColor();
    default:
        return {};
    }
}

int TFrameHallLists::compare_Users(const TZQGoUserInfo& a, const TZQGoUserInfo& b, int column) {
    const auto games = [](const TZQGoUserInfo& u, int game) -> qint64 {
        return game == GameGo     ? qint64(u.user_wins) + u.user_fails
               : game == GameCChs ? qint64(u.us_cchs_wins) + u.us_cchs_fails
                                  : qint64(u.us_ichs_wins) + u.us_ichs_fails;
    };
    switch (column) {
    case 0:
        // Ignoring case makes "Anna" and "anna" equal, so the sort doesn't separate them.
        return sign(a.user_nickname.compare(b.user_nickname, Qt::CaseInsensitive));
    case 1:
        return sign(qint64(a.user_level) - b.user_level);
    case 2:
        return sign(games(a, GameGo) - games(b, GameGo));
    case 3:
        return sign(qint64(a.us_cchs_level) - b.us_cchs_level);
    case 4:
        return sign(games(a, GameCChs) - games(b, GameCChs));
    case 5:
        return sign(qint64(a.us_ichs_level) - b.us_ichs_level);
    case 6:
        return sign(games(a, GameIChs) - games(b, GameIChs));
    case 7:
        return sign(qint64(a.user_act) - b.user_act);
    default:
        return 0;
    }
}

int TFrameHallLists::game_Level(const TZQGoUserInfo& user, int game) {
    return game == GameGo     ? user.user_level
           : game == GameCChs ? user.us_cchs_level
                              : user.us_ichs_level;
}

// Null and the own id are refused first; then the accept flag of the chosen game and the user's
// state both have to allow it.
bool TFrameHallLists::is_CanInvated(const TZQGoUserInfo* user, int game, const QString& selfId) {
    if (!user || user->user_id == selfId)
        return false;
    const bool accepts = game == GameGo     ? user->is_invated
                         : game == GameCChs ? user->us_cchs_isinvated
                                            : user->us_ichs_isinvated;
    return accepts && (user->user_act == UserWaiting || user->user_act == UserWatching);
}

QStringList TFrameHallLists::get_SameLevelUsers(const TZQGoUserListManager& online,
                                                const TZQGoUserListManager& blocked,
                                                const TZQGoUserInfo& self, int game,
                                                bool caninvate) {
    QStringList ids;
    const qint64 own = game_Level(self, game);
    for (const TZQGoUserInfoPtr& user : online.get_users()) {
        // Keeps a gap of 0 or 1: with own level 10, level 11 passes and 12 is skipped. The
        // registry must hold no null records, as they are dereferenced here.
        if (qAbs(qint64(game_Level(*user, game)) - own) >= 2)
            continue;
        // With caninvate false the level test alone decides, so blocked users, managers and the
        // own id can be in the result.
        if (caninvate && (blocked.get_user(user->user_id) || user->user_type == ManagerType ||
                          !is_CanInvated(user.get(), game, self.user_id)))
            continue;
        ids << user->user_id;
    }
    return ids;
}

// The index moves on before the online test, so a candidate found offline is passed over for the
// rest of the run. With A, B, C and B offline, three calls give A, C and an empty string, which
// tells the caller the list is used up; running stays set until stop.
QString TFrameHallLists::AutoMatch::next(const TZQGoUserListManager& online) {
    while (index < candidates.size()) {
        const QString& id = candidates[index++];
        if (online.get_user(id))
            return id;
    }
    return {};
}

// The index has to go back to 0 along with the list, or the next run would skip its first
// candidates.
void TFrameHallLists::AutoMatch::stop() {
    candidates.clear();
    index = 0;
    running = false;
}
