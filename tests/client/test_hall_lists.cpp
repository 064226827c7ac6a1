// What the hall's lists show and how they order, without a window.

#include "client/CFrameHallLists.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using L = TFrameHallLists;

// Builds one dictionary on first use and shares it; it is left allocated until the process ends.
// The temporary folder is gone once the lambda returns, so the room texts are set by hand here.
TZQGOLangDic& dictionary() {
    static TZQGOLangDic* dic = [] {
        QTemporaryDir empty;
        auto* d = new TZQGOLangDic(empty.path() + QLatin1Char('/'));
        d->ROOM_GAME = QStringLiteral("game");
        d->ROOM_CLASS = QStringLiteral("class");
        d->ROOM_BOC = QStringLiteral("boc");
        d->ROOM_GMPLAY = QStringLiteral("playing");
        d->ROOM_GMWAIT = QStringLiteral("waiting");
        return d;
    }();
    return *dic;
}

// bk and wt are either level numbers as text, which set_RoomLevelStrs converts, or finished texts
// such as "7D". Other fields keep their defaults.
TZQGoRoomInfo room(int num, int type, int chess, const QString& bk, const QString& wt) {
    TZQGoRoomInfo r;
    r.room_num = num;
    r.room_type = type;
    r.chess_type = chess;
    r.room_bklevel = bk;
    r.room_wtlevel = wt;
    return r;
}

// The id doubles as the nickname, which compare_Users sorts by. By default the user is waiting and
// open to invitations, so a test names only what differs.
TZQGoUserInfoPtr user(const QString& id, int level, int act = L::UserWaiting,
                      bool invitable = true) {
    auto u = std::make_shared<TZQGoUserInfo>();
    u->user_id = id;
    u->user_nickname = id;
    u->user_level = level;
    u->is_invated = invitable;
    u->user_act = act;
    return u;
}

} // namespace

TEST(HallLists, LevelTextsAndTheirValues) {
    // These words are static state of TZQGoUserInfo, so they must be set before a chess level is
    // turned into text, and they stay set for tests that run later.
    TZQGoUserInfo::set_ChessRankWords(QStringLiteral("j"), QStringLiteral("d"), QStringLiteral("k"),
                                      QStringLiteral("m"));
    // Go levels 1 to 18 count down from 18K to 1K, 19 to 27 count up from 1D to 9D, and 28 starts
    // the P ranks. The chess games have nine steps per word: level 1 is "9j" and level 10 is "1d".
    // Levels without a rank give an empty text.
    const struct {
        int game;
        int level;
        const char* text;
    } cases[] = {
        {L::GameGo, 0, ""},     {L::GameGo, 1, "18K"},   {L::GameGo, 18, "1K"},
        {L::GameGo, 19, "1D"},  {L::GameGo, 27, "9D"},   {L::GameGo, 28, "P1"},
        {L::GameCChs, 1, "9j"}, {L::GameCChs, 10, "1d"}, {L::GameCChs, 19, ""},
        {L::GameIChs, 9, "1k"}, {L::GameIChs, 18, "9m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(L::level_Text(c.game, c.level), QLatin1String(c.text)) << c.level;
        // Texts are turned back into levels too, except empty ones, which do not say which level
        // they came from.
        if (*c.text) {
            EXPECT_EQ(L::level_Value(c.game, QLatin1String(c.text)), c.level) << c.text;
        }
    }
    EXPECT_EQ(L::level_Value(L::GameGo, QStringLiteral("abc")), -1);
    // A Go rank is no level in a chess game, so it gives -1 just like plain nonsense.
    EXPECT_EQ(L::level_Value(L::GameCChs, QStringLiteral("5K")), -1);
    // Colours follow the level, P texts included.
    EXPECT_EQ(L::level_TextColor(L::GameGo, QStringLiteral("P2")), QColor(128, 0, 128));
    EXPECT_EQ(L::level_TextColor(L::GameGo, QStringLiteral("7D")), QColor(255, 0, 0));
    // 8K is level 11 and 7K is level 12, so these two lines pin the step from black to green.
    EXPECT_EQ(L::level_TextColor(L::GameGo, QStringLiteral("8K")), QColor(0, 0, 0));
    EXPECT_EQ(L::level_TextColor(L::GameGo, QStringLiteral("7K")), QColor(0, 99, 0));
    // Level 19 has no text in this game, yet still gets a colour when asked by number.
    EXPECT_EQ(L::level_Color(L::GameCChs, 19), QColor(128, 0, 128));
}

// The conversion rewrites the room in place. With one side empty, neither is touched: "3" stays
// "3" instead of becoming a rank.
TEST(HallLists, RoomLevelsBecomeTextsOnlyWhenBothAreNumbers) {
    TZQGoRoomInfo go = room(1, L::RoomGame, L::GameGo, QStringLiteral("1"), QStringLiteral("19"));
    L::set_RoomLevelStrs(go);
    EXPECT_EQ(go.room_bklevel, QStringLiteral("18K"));
    EXPECT_EQ(go.room_wtlevel, QStringLiteral("1D"));
    TZQGoRoomInfo half = room(2, L::RoomGame, L::GameCChs, QStringLiteral("3"), QString());
    L::set_RoomLevelStrs(half);
    EXPECT_EQ(half.room_bklevel, QStringLiteral("3"));
    EXPECT_EQ(half.room_wtlevel, QString());
}

TEST(HallLists, LevelColumnsSortByLevelNotByText) {
    // The texts are chosen so that sorting them as text would go wrong: that gives rooms 2, 1, 3,
    // 4, while their levels 19, 1, 14 and at least 28 give 2, 3, 1, 4.
    QList<TZQGoRoomInfo> rooms{
        room(1, 3, 0, QStringLiteral("1D"), {}), room(2, 3, 0, QStringLiteral("18K"), {}),
        room(3, 3, 0, QStringLiteral("5K"), {}), room(4, 3, 0, QStringLiteral("P1"), {})};
    for (const bool all : {true, false}) {
        // The list of all games has one column more, which moves the level from column 4 to column
        // 5.
        const int column = all ? 5 : 4;
        std::stable_sort(rooms.begin(), rooms.end(), [&](const auto& a, const auto& b) {
            return L::compare_Rooms(a, b, column, all) < 0;
        });
        QList<int> order;
        for (const auto& r : rooms)
            order << r.room_num;
        EXPECT_EQ(order, (QList<int>{2, 3, 1, 4})) << all;
    }
    // The text columns leave the order alone; the numbers compare as numbers.
    EXPECT_EQ(L::compare_Rooms(rooms[0], rooms[1], 4, true), 0);
    // As text, "10" would come before "9".
    EXPECT_LT(L::compare_Rooms(room(9, 3, 0, {}, {}), room(10, 3, 0, {}, {}), 0, false), 0);
}

TEST(HallLists, RoomRowsPicturesAndColours) {
    const TZQGOLangDic& d = dictionary();
    TZQGoRoomInfo boc = room(5, L::RoomBroadcast, L::GameGo, {}, {});
    boc.is_lock = true;
    boc.is_bet = 2;
    // The lock wins over the bet: the bet picture appears only once is_lock is cleared.
    EXPECT_EQ(L::room_RowImage(boc), L::ImageLock);
    boc.is_lock = false;
    EXPECT_EQ(L::room_RowImage(boc), L::ImageBetOpen);
    EXPECT_EQ(L::room_CellColor(&boc, 8, true), QColor(255, 0, 0));
    EXPECT_EQ(L::room_CellColor(&boc, 1, true), QColor(128, 0, 128));

    TZQGoRoomInfo lesson = room(6, L::RoomLesson, L::GameGo, {}, {});
    lesson.is_sound = true;
    EXPECT_EQ(L::room_StatusImage(lesson), L::ImageVoice);
    // Status 2 takes away the voice picture even though is_sound is still set, and greys the
    // status cell.
    lesson.room_status = 2;
    EXPECT_EQ(L::room_StatusImage(lesson), -1);
    EXPECT_EQ(L::room_CellColor(&lesson, 7, false), QColor(128, 128, 128));

    TZQGoRoomInfo game =
        room(7, L::RoomGame, L::GameGo, QStringLiteral("7D"), QStringLiteral("8K"));
    game.room_status = 3;
    const QStringList all = L::room_RowTexts(d, game, true, false);
    // Ten texts for the list of all games and nine for a single game, so the status is at index 8
    // here and at index 7 there.
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all[0], QStringLiteral("7"));
    EXPECT_EQ(all[8], QStringLiteral("playing"));
    EXPECT_EQ(L::room_RowTexts(d, game, false, false).size(), 9);
    EXPECT_EQ(L::room_CellColor(&game, 5, true), QColor(255, 0, 0));
    EXPECT_EQ(L::room_CellColor(&game, 6, false), QColor(0, 0, 0));
    EXPECT_EQ(L::room_CellColor(&game, 7, false), QColor(255, 0, 0));
    // Without a room the colour is invalid; a null user, in contrast, gets grey.
    EXPECT_FALSE(L::room_CellColor(nullptr, 1, true).isValid());

    // An unknown kind reads "game" when listed and "class" after an update.
    EXPECT_EQ(L::room_KindText(d, 8, false), QStringLiteral("game"));
    EXPECT_EQ(L::room_KindText(d, 8, true), QStringLiteral("class"));
}

TEST(HallLists, AutoMatchCandidatesAndWalk) {
    TZQGoUserInfo self;
    self.user_id = QStringLiteral("me");
    // Candidates may be at most one level away, so 19 to 21 pass and the users at 18 and 22 do
    // not.
    self.user_level = 20;
    TZQGoUserListManager online, blocked;
    const TZQGoUserInfoPtr users[] = {
        user(QStringLiteral("one-below"), 19),
        user(QStringLiteral("two-below"), 18),
        user(QStringLiteral("one-above"), 21),
        user(QStringLiteral("two-above"), 22),
        user(QStringLiteral("playing"), 20, L::UserPlaying),
        user(QStringLiteral("refuses"), 20, L::UserWaiting, false),
        user(QStringLiteral("watching"), 20, L::UserWatching),
        user(QStringLiteral("blocked"), 20),
        user(QStringLiteral("manager"), 20),
    };
    for (const auto& u : users)
        online.add_user(u);
    // The type is changed through the shared pointer after the user was added, and the search must
    // still leave the manager out.
    users[8]->user_type = L::ManagerType;
    blocked.add_user(users[7]);

    // The result keeps the order in which users were added. A user who is watching still counts as
    // invitable, unlike one who is playing, refuses, is blocked or is a manager.
    const QStringList invitable = L::get_SameLevelUsers(online, blocked, self, L::GameGo, true);
    EXPECT_EQ(invitable, (QStringList{"one-below", "one-above", "watching"}));
    // Without the last flag seven of the nine remain, which fits dropping only the two users two
    // levels away.
    EXPECT_EQ(L::get_SameLevelUsers(online, blocked, self, L::GameGo, false).size(), 7);

    L::AutoMatch walk;
    walk.candidates = invitable;
    // Each call to next moves the walk on by one candidate and checks against the online list at
    // that moment, so "one-above" is passed over once deleted. An empty id marks the end.
    EXPECT_EQ(walk.next(online), QStringLiteral("one-below"));
    // A candidate who went offline is skipped.
    online.delete_user(QStringLiteral("one-above"));
    EXPECT_EQ(walk.next(online), QStringLiteral("watching"));
    EXPECT_TRUE(walk.next(online).isEmpty());
}

TEST(HallLists, UserCellsAndOrder) {
    const TZQGoUserInfoPtr a = user(QStringLiteral("Bob"), 25, L::UserPlaying);
    const TZQGoUserInfoPtr b = user(QStringLiteral("alice"), 3, L::UserOffline);
    EXPECT_EQ(L::user_CellColor(a.get(), 1), QColor(255, 0, 0));
    EXPECT_EQ(L::user_CellColor(a.get(), 7), QColor(0, 0, 255));
    // Being offline overrides the level colour: the level cell is grey.
    EXPECT_EQ(L::user_CellColor(b.get(), 1), QColor(128, 128, 128));
    EXPECT_EQ(L::user_CellColor(nullptr, 0), QColor(128, 128, 128));
    // With regard to case, "Bob" would sort before "alice", because capitals come first.
    EXPECT_GT(L::compare_Users(*a, *b, 0), 0); // nicknames without regard to case
    EXPECT_GT(L::compare_Users(*a, *b, 1), 0);
    // Column 8 is not a sort key, so the two count as equal and keep their order in a stable sort.
    EXPECT_EQ(L::compare_Users(*a, *b, 8), 0);
    // Bob is playing, which is enough to rule out an invitation.
    EXPECT_FALSE(L::is_CanInvated(a.get(), L::GameGo, QStringLiteral("me")));
    EXPECT_FALSE(L::is_CanInvated(a.get(), L::GameGo, QStringLiteral("Bob")));
}
