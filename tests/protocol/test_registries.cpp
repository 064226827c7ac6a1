/*
 * Tests the user and room records and the lists that hold them. Levels are plain integers that
 * static functions turn into rank text and a colour and read back from text, with separate rank
 * words for Go and the two chess games. The records derive upload rights from those levels and can
 * take over another record's contents except for one protected field. The lists keep shared
 * pointers in the order added, refuse a repeated key, and let go of a record without ending it for
 * others who hold it.
 */
#include "protocol/CZQGoRoomListManager.h"
#include "protocol/CZQGoUserListManager.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 Black = TZQGoUserInfo::LevelColorBlack;
constexpr quint32 Green = TZQGoUserInfo::LevelColorDarkGreen;
constexpr quint32 Brown = TZQGoUserInfo::LevelColorBrown;
constexpr quint32 Blue = TZQGoUserInfo::LevelColorBlue;
constexpr quint32 Red = TZQGoUserInfo::LevelColorRed;
constexpr quint32 Purple = TZQGoUserInfo::LevelColorPurple;

// One row gives a level with the text and colour it must produce; the Go and chess tests share
// this shape.
struct LevelCase {
    int level;
    const char* text;
    quint32 colour;
};

TZQGoUserInfoPtr userNamed(const QString& id, const QString& nick = {}) {
    auto user = std::make_shared<TZQGoUserInfo>();
    user->user_id = id;
    user->user_nickname = nick;
    return user;
}

TZQGoRoomInfoPtr roomNumbered(int num, const QString& msg = {}) {
    auto room = std::make_shared<TZQGoRoomInfo>();
    room->room_num = num;
    room->room_msg = msg;
    return room;
}

} // namespace

TEST(UserLevels, GoLevelsGiveTheirTextAndColourAndTheTextReadsBack) {
    // Three runs follow one another: K counts down as 19 minus the level, D counts up as the level
    // minus 18, and P as the level minus 27. So 12 gives 7K, 21 gives 3D and 28 gives P1. The
    // cases sit on both sides of the colour borders.
    const LevelCase cases[] = {
        {1, "18K", Black}, {11, "8K", Black}, {12, "7K", Green},  {18, "1K", Green},
        {19, "1D", Brown}, {21, "3D", Brown}, {22, "4D", Blue},   {24, "6D", Blue},
        {25, "7D", Red},   {27, "9D", Red},   {28, "P1", Purple}, {36, "P9", Purple},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QString text = TZQGoUserInfo::getUserLevelString(c.level);
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(TZQGoUserInfo::getUserLevelColor(c.level), c.colour);
        EXPECT_EQ(TZQGoUserInfo::getUsGoLevIntVal(text), c.level);
        EXPECT_EQ(TZQGoUserInfo::getUserLevelColorByString(text), c.colour);
    }
    // Levels start at 1. Below that the text is empty and the colour falls back to black.
    EXPECT_EQ(TZQGoUserInfo::getUserLevelString(0), QString());
    EXPECT_EQ(TZQGoUserInfo::getUserLevelString(-3), QString());
    EXPECT_EQ(TZQGoUserInfo::getUserLevelColor(0), Black);

    const QStringList all = TZQGoUserInfo::getUserLevelStringList();
    // An entry's index is its level minus one, so index 17 is level 18, "1K".
    ASSERT_EQ(all.size(), 36);
    EXPECT_EQ(all.first(), "18K");
    EXPECT_EQ(all.at(17), "1K");
    EXPECT_EQ(all.at(18), "1D");
    EXPECT_EQ(all.last(), "P9");
}

TEST(UserLevels, GoTextsFromOutsideAreReadOrRefused) {
    // Text from outside is read loosely. A missing number counts as 0, so "K" gives 19 and "D"
    // gives 18, and "1P" is taken like "P1". Unknown letters and numbers too large give -1.
    const struct {
        const char* text;
        int level;
        quint32 colour;
    } cases[] = {
        {"5K", 14, Green},           {"3D", 21, Brown},  {"P2", 29, Purple},
        {"abc", -1, Black},          {"", -1, Black},    {"K", 19, Black},
        {"1P", 28, Purple},          {"12X", -1, Black}, {"D", 18, Black},
        {"99999999999D", -1, Black}, {"2 K", -1, Green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TZQGoUserInfo::getUsGoLevIntVal(QString::fromUtf8(c.text)), c.level);
        // The colour is not derived from the level just read: "2 K" is refused as a level but
        // still coloured green, and "K" is black although level 19 is brown.
        EXPECT_EQ(TZQGoUserInfo::getUserLevelColorByString(QString::fromUtf8(c.text)), c.colour);
    }
}

TEST(UserLevels, ChessLevelsUseTheirOwnRankWords) {
    // The words are static and shared by all records, so they must be set before chess levels are
    // written or read, and they stay set after this test. The first pair serves the CCHS
    // functions, the second the ICHS ones.
    TZQGoUserInfo::set_ChessRankWords(QString::fromUtf8("级"), QString::fromUtf8("段"),
                                      QStringLiteral("Ji"), QStringLiteral("Duan"));
    // Chess ranks have nine steps each way: the lower word counts 10 minus the level, the upper
    // one the level minus 9. Level 6 thus gives 4 and level 13 gives 4 again, with the other word.
    const LevelCase cases[] = {
        {1, "9级", Black},  {5, "5级", Black},  {6, "4级", Green}, {9, "1级", Green},
        {10, "1段", Brown}, {12, "3段", Brown}, {13, "4段", Blue}, {15, "6段", Blue},
        {16, "7段", Red},   {18, "9段", Red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QString text = TZQGoUserInfo::getUserCCHSLevelString(c.level);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(TZQGoUserInfo::getUserCChsLevelColor(c.level), c.colour);
        EXPECT_EQ(TZQGoUserInfo::getUsCChsLevIntVal(text), c.level);
        EXPECT_EQ(TZQGoUserInfo::getUserCChsLevelColorByString(text), c.colour);
        // The other game's words neither write nor read this text.
        EXPECT_EQ(TZQGoUserInfo::getUsIChsLevIntVal(text), -1);
        const QString ichs = TZQGoUserInfo::getUserICHSLevelString(c.level);
        EXPECT_EQ(TZQGoUserInfo::getUsIChsLevIntVal(ichs), c.level);
        EXPECT_EQ(TZQGoUserInfo::getUserIChsLevelColorByString(ichs), c.colour);
    }
    EXPECT_EQ(TZQGoUserInfo::getUserICHSLevelString(3), "7Ji");
    // Only 1 to 18 have a text. Level 19 is past the end, yet the colour functions below still
    // answer it with purple.
    for (const int level : {0, 19, -1}) {
        EXPECT_EQ(TZQGoUserInfo::getUserCCHSLevelString(level), QString());
        EXPECT_EQ(TZQGoUserInfo::getUserICHSLevelString(level), QString());
    }
    EXPECT_EQ(TZQGoUserInfo::getUserCChsLevelColor(19), Purple);
    EXPECT_EQ(TZQGoUserInfo::getUserIChsLevelColor(19), Purple);
    EXPECT_EQ(TZQGoUserInfo::getUsCChsLevIntVal("5K"), -1);
    // The right rank word without a number is not enough for a colour.
    EXPECT_EQ(TZQGoUserInfo::getUserCChsLevelColorByString(QString::fromUtf8("x段")), Black);
    EXPECT_EQ(TZQGoUserInfo::getUserCChsLevelColorByString(QString()), Black);
}

TEST(UserRecord, UploadRightsFollowTheLevels) {
    // The borders are level 23 for Go (5D) and 14 for either chess game (the fifth upper rank).
    // One right is enough for can_UpLoadVod.
    const struct {
        int go, cchs, ichs;
        bool canGo, canCC, canIC, canVod;
        const char* query;
    } cases[] = {
        {22, 13, 13, false, false, false, false, "000"},
        {23, 0, 0, true, false, false, true, "100"},
        {0, 14, 0, false, true, false, true, "000"},
        {0, 0, 14, false, false, true, true, "000"},
        {0, 23, 30, false, true, true, true, "011"},
    };
    for (const auto& c : cases) {
        TZQGoUserInfo user;
        user.user_level = c.go;
        user.us_cchs_level = c.cchs;
        user.us_ichs_level = c.ichs;
        EXPECT_EQ(user.can_UpLoad_Go(), c.canGo);
        EXPECT_EQ(user.can_UpLoad_CC(), c.canCC);
        EXPECT_EQ(user.can_UpLoad_IC(), c.canIC);
        EXPECT_EQ(user.can_UpLoadVod(), c.canVod);
        // The three digits do not simply repeat the rights: chess level 14 gives the right but
        // leaves its digit at 0, while 23 and 30 set theirs.
        EXPECT_EQ(user.get_CanUsUpLoadQyStr(), QLatin1String(c.query));
    }
}

TEST(UserRecord, UpdateTakesEverythingButTheOwnPassword) {
    TZQGoUserInfo own;
    own.user_id = "me";
    own.user_pwd = "secret";
    TZQGoUserInfo news;
    news.user_id = "me2";
    news.user_nickname = "Nick";
    news.user_level = 20;
    news.us_ichs_fails = 7;
    news.user_faceid = "12";
    news.user_pwd = "other";
    own.update_User(news);
    // Copies the whole source and puts back the one protected field, so a field that the update
    // forgets shows up as a difference without being listed here.
    TZQGoUserInfo expected = news;
    expected.user_pwd = "secret";
    EXPECT_EQ(own, expected);
    // A copy keeps the password.
    EXPECT_EQ(TZQGoUserInfo(own).user_pwd, "secret");
}

TEST(RoomRecord, UpdateTakesEverythingButTheNumber) {
    TZQGoRoomInfo room;
    room.room_num = 5;
    room.room_msg = "old";
    // A null source is allowed and leaves the room as it was.
    room.update_RoomInfo(nullptr);
    EXPECT_EQ(room.room_msg, "old");

    TZQGoRoomInfo news;
    news.room_num = 9;
    news.room_msg = "new";
    news.is_lock = true;
    news.room_wtlevel = "3D";
    news.chess_type = TZQGoRoomInfo::HallGameIChs;
    room.update_RoomInfo(&news);
    TZQGoRoomInfo expected = news;
    // The number is the key by which the registry finds a room, so an update must not change it.
    // The user update differs here, as it does take over the id.
    expected.room_num = 5;
    EXPECT_EQ(room, expected);
}

TEST(UserRegistry, KeepsTheFirstOfAnIdAndEmptiesWithoutEndingHeldRecords) {
    TZQGoUserListManager users;
    // An empty registry answers with no list rather than an empty one, so callers must test the
    // result before using it.
    EXPECT_FALSE(users.get_userlist().has_value());
    EXPECT_EQ(users.add_user(nullptr), 0);

    const TZQGoUserInfoPtr first = userNamed("a", "first");
    EXPECT_EQ(users.add_user(first), 1);
    EXPECT_EQ(users.add_user(userNamed("b")), 1);
    // The answer 0 means nothing was added; the record stored first stays and is not overwritten.
    EXPECT_EQ(users.add_user(userNamed("a", "second")), 0);
    EXPECT_EQ(users.get_size(), 2);
    EXPECT_EQ(users.get_user("a"), first);
    // Ids are matched with regard to case.
    EXPECT_EQ(users.get_user("A"), nullptr);

    // Taken before the deletion below to show that the returned list is separate from the
    // registry's own.
    auto list = users.get_userlist();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->user_id, "a");
    EXPECT_EQ(list->at(1)->user_id, "b");

    EXPECT_EQ(users.delete_user("missing", true), 0);
    EXPECT_EQ(users.delete_user("a", true), 1);
    EXPECT_EQ(users.get_user("a"), nullptr);
    EXPECT_EQ(users.get_size(), 1);
    // Deleting gives up only the registry's share of the record, so this pointer still reads valid
    // data.
    EXPECT_EQ(first->user_nickname, "first");
    // The list handed out before stays whole.
    EXPECT_EQ(list->at(1)->user_id, "b");

    // A deleted id is free again and can be added as if it were new.
    EXPECT_EQ(users.add_user(first), 1);
    users.clear_alluser();
    EXPECT_EQ(users.get_size(), 0);
    EXPECT_FALSE(users.get_userlist().has_value());
    EXPECT_EQ(users.add_user(first), 1);
    users.delete_alluser();
    EXPECT_EQ(users.get_user("a"), nullptr);
    EXPECT_EQ(first->user_id, "a");
}

TEST(RoomRegistry, KeepsTheFirstOfANumberAndEmptiesWithoutEndingHeldRecords) {
    TZQGoRoomListManager rooms;
    EXPECT_FALSE(rooms.get_roomlist().has_value());
    const TZQGoRoomInfoPtr first = roomNumbered(7, "first");
    EXPECT_EQ(rooms.add_room(first), 1);
    // Negative room numbers are stored like others. The list keeps the order of adding, which is
    // why -102 comes after 7.
    EXPECT_EQ(rooms.add_room(roomNumbered(-102)), 1);
    EXPECT_EQ(rooms.add_room(roomNumbered(7, "second")), 0);
    EXPECT_EQ(rooms.get_room(7)->room_msg, "first");
    ASSERT_EQ(rooms.get_roomlist()->size(), 2);
    EXPECT_EQ(rooms.get_roomlist()->at(1)->room_num, -102);

    EXPECT_EQ(rooms.delete_room(8, true), 0);
    // Passing false removes the room as well, and the record held in first remains readable to the
    // end of the test.
    EXPECT_EQ(rooms.delete_room(7, false), 1);
    EXPECT_EQ(rooms.get_room(7), nullptr);
    EXPECT_EQ(rooms.get_size(), 1);
    rooms.delete_allroom();
    EXPECT_EQ(rooms.get_size(), 0);
    EXPECT_FALSE(rooms.get_roomlist().has_value());
    EXPECT_EQ(first->room_msg, "first");
}
