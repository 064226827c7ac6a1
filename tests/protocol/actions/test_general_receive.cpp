/*
 * Feeds hand-built server messages to the receiving side and checks which calls come out on two
 * mocks, main and hall. Each message has a type, an operation number and a body made of nested
 * sequences, integers, strings and booleans. A test sets its expectations first and then calls
 * receive; values captured by a mock action are read straight afterwards, so the handling has to
 * be finished when receive returns. Bodies that cannot be read are expected as opt_Error(1001),
 * while some short or empty ones are expected to pass without a call.
 */
#include "ActionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wire;
using ::testing::_;
using ::testing::InSequence;
using ::testing::Mock;

namespace {

using GeneralReceive = ActionFixture;

// Apart from id and nick, the values mirror what userRecord puts on the wire. Tests compare whole
// users with ==, so a value changed in one place must be changed in the other, the default nick
// included.
TZQGoUserInfo expectedUser(const QString& id, const QString& nick = "nick") {
    TZQGoUserInfo user;
    user.user_id = id;
    user.user_nickname = nick;
    user.user_level = 5;
    user.user_wins = 10;
    user.user_fails = 3;
    user.is_invated = true;
    user.us_cchs_level = 6;
    user.us_cchs_wins = 7;
    user.us_cchs_fails = 8;
    user.us_ichs_level = 9;
    user.us_ichs_wins = 11;
    user.us_ichs_fails = 12;
    user.us_ichs_isinvated = true;
    user.user_act = 1;
    user.user_countryid = 86;
    user.user_orgid = 4;
    user.user_ip = "10.0.0.1";
    user.user_faceid = "1102";
    return user;
}

// Copies the users by value, so a test can still inspect them after the mock call that lent the
// list has returned.
QList<TZQGoUserInfo> usersOf(const TZQGoUserListManager& list) {
    QList<TZQGoUserInfo> users;
    for (const auto& user : list.get_users())
        users.append(*user);
    return users;
}

} // namespace

// Operation 1 carries the result as the first item of its body: 0 means success, and another
// number is passed on as the error code, so 3002 gives opt_Error(3002).
TEST_F(GeneralReceive, LoginAnswerWhateverItsType) {
    for (qint32 type : {0, 1, 2}) {
        EXPECT_CALL(main, dotrs_LoginOk());
        receive(message(type, 1, Seq({I(0)})));
        // Checked inside the loop so that each of the three types has to produce its own
        // dotrs_LoginOk.
        Mock::VerifyAndClearExpectations(&main);
    }
    {
        // The failure must reach main before the error code does; without the sequence either
        // order would pass.
        InSequence order;
        EXPECT_CALL(main, dotrs_LoginFail());
        EXPECT_CALL(main, opt_Error(3002));
    }
    receive(message(1, 1, Seq({I(3002)})));
}

TEST_F(GeneralReceive, LoginAnswerWithoutResultIsUnreadable) {
    // Three bodies, one error each: a bare integer instead of a sequence, an empty sequence, and
    // the string "0", which is not converted to a number.
    EXPECT_CALL(main, opt_Error(1001)).Times(3);
    receive(message(1, 1, I(0)));
    receive(message(1, 1, Seq({})));
    receive(message(1, 1, Seq({S("0")})));
}

TEST_F(GeneralReceive, ErrorNoticeShowsItsCodeOnce) {
    EXPECT_CALL(main, opt_Error(9001));
    receive(message(1, -1, Seq({I(9001)})));
    // A head without a readable code is an error notice as well.
    EXPECT_CALL(main, opt_Error(3001));
    receive(message(0, QList<TZQGONETSERObjectPtr>{}, Seq({I(3001)})));
    EXPECT_CALL(main, opt_Error(9004));
    // Here the head does hold an item, but a string, which gives no operation number either.
    receive(message(2, QList<TZQGONETSERObjectPtr>{S("x")}, Seq({I(9004)})));
    // Without a code there is nothing to show.
    receive(message(1, -1, Seq({})));
    // The opt_Error expectations above are used up but still active, so one more call from these
    // last two messages would fail the test.
    receive(message(1, -1, Null()));
}

// The operation picks the kind handed to user_Add: 101 gives 1, 103 gives 3 and 104 gives 2.
TEST_F(GeneralReceive, UserListsFillTheHallByKind) {
    QList<TZQGoUserInfo> online;
    EXPECT_CALL(hall, user_Add(1, _)).WillOnce([&](int, const TZQGoUserListManager& list) {
        online = usersOf(list);
    });
    receive(message(
        2, 101,
        Seq({Seq({userRecord("a", "first"), userRecord("b"), userRecord("a", "second")})})));
    // Of two records with the same id the first one wins: "a" keeps the nick "first", and "second"
    // is dropped.
    EXPECT_EQ(online, (QList<TZQGoUserInfo>{expectedUser("a", "first"), expectedUser("b")}));

    EXPECT_CALL(hall, user_Add(3, _));
    receive(message(2, 103, Seq({Seq({userRecord("f")})})));
    // A blocked list with users leaves the end of the login lists to the hall.
    EXPECT_CALL(hall, user_Add(2, _));
    receive(message(2, 104, Seq({Seq({userRecord("p")})})));
}

TEST_F(GeneralReceive, EmptyUserListsAddNothingButTheBlockedListEndsTheLogin) {
    receive(message(2, 101, Seq({Seq({})})));
    receive(message(2, 103, Seq({})));
    receive(message(2, 101, Null()));
    // One call for each form of an empty blocked list: a body holding an empty list, and a body
    // holding nothing at all.
    EXPECT_CALL(main, dotrs_RecInfoOver()).Times(2);
    receive(message(2, 104, Seq({Seq({})})));
    receive(message(2, 104, Seq({})));
}

// Operation 105 carries one bare user record, not a list, and 106 only the id. The deletion uses
// kind 1, the same kind that the 101 list fills.
TEST_F(GeneralReceive, UserCameOnlineOrWentOffline) {
    TZQGoUserInfoPtr kept;
    EXPECT_CALL(main, dotrs_UsInfoUpdate(_)).WillOnce([&](TZQGoUserInfoPtr u) { kept = u; });
    receive(message(2, 105, userRecord("n")));
    // Stops the test here if no user arrived, since the next check dereferences the pointer.
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, expectedUser("n"));

    EXPECT_CALL(hall, user_Delete(1, QString("n")));
    receive(message(2, 106, S("n")));
}

TEST_F(GeneralReceive, ShortUserRecordIsUnreadable) {
    // The cast is unchecked and relies on userRecord building a sequence object.
    auto record = std::static_pointer_cast<TZQGONETSERSequenceObject>(userRecord("x"));
    QList<TZQGONETSERObjectPtr> items = record->get_Value();
    items.removeLast();
    EXPECT_CALL(main, opt_Error(1001));
    receive(message(2, 105, Seq(items)));
}

TEST_F(GeneralReceive, UnreadableRecordsAreLeftOutOfTheirListWhichReportsOnce) {
    // Replaces one item with an empty sequence, so the record keeps its length and only that item
    // has the wrong type. It changes a copy of the values; the index must lie within the record.
    const auto spoilt = [](TZQGONETSERObjectPtr good, int item) {
        auto values = std::static_pointer_cast<TZQGONETSERSequenceObject>(good)->get_Value();
        values[item] = Seq({});
        return Seq(values);
    };
    // Every login list, each with a record spoilt on both sides of a good one.
    for (const int head : {101, 103, 104}) {
        SCOPED_TRACE(head);
        QList<TZQGoUserInfo> taken;
        const int kind = head == 101 ? 1 : head == 103 ? 3 : 2;
        EXPECT_CALL(hall, user_Add(kind, _)).WillOnce([&](int, const TZQGoUserListManager& list) {
            taken = usersOf(list);
        });
        // Three of the four entries are bad (two spoilt records and a plain string), yet the whole
        // list reports a single error.
        EXPECT_CALL(main, opt_Error(1001));
        receive(message(2, head,
                        Seq({Seq({spoilt(userRecord("a"), 0), userRecord("b"),
                                  spoilt(userRecord("c"), 19), S("no record")})})));
        EXPECT_EQ(taken, QList<TZQGoUserInfo>{expectedUser("b")});
        // The action captures this round's local list by reference, so the expectation must be
        // gone before the next round starts.
        Mock::VerifyAndClearExpectations(&hall);
        Mock::VerifyAndClearExpectations(&main);
    }
    // Nothing readable: the blocked list still ends the login lists.
    {
        // The end of the login lists is signalled first and the error reported after it.
        InSequence order;
        EXPECT_CALL(main, dotrs_RecInfoOver());
        EXPECT_CALL(main, opt_Error(1001));
    }
    receive(message(2, 104, Seq({Seq({spoilt(userRecord("p"), 14)})})));
    Mock::VerifyAndClearExpectations(&main);

    QList<int> rooms;
    EXPECT_CALL(hall, roomAll_Add(_)).WillOnce([&](const TZQGoRoomListManager& list) {
        for (const auto& room : list.get_rooms())
            rooms.append(room->room_num);
        return 1;
    });
    EXPECT_CALL(main, opt_Error(1001));
    receive(message(2, 102, Seq({Seq({roomRecord(7), spoilt(roomRecord(8), 12), roomRecord(9)})})));
    EXPECT_EQ(rooms, (QList<int>{7, 9}));
}

// Rooms 7, 9, 7 arrive as two entries, in order of first appearance.
TEST_F(GeneralReceive, RoomListAddsEachRoomOnce) {
    QList<TZQGoRoomInfo> rooms;
    EXPECT_CALL(hall, roomAll_Add(_)).WillOnce([&](const TZQGoRoomListManager& list) {
        for (const auto& room : list.get_rooms())
            rooms.append(*room);
        return 1;
    });
    receive(message(2, 102, Seq({Seq({roomRecord(7), roomRecord(9), roomRecord(7)})})));
    // Guards the indexing below, which needs both entries.
    ASSERT_EQ(rooms.size(), 2);
    EXPECT_EQ(rooms[1].room_num, 9);
    EXPECT_EQ(rooms[0].room_msg, "welcome");
    EXPECT_TRUE(rooms[0].is_lock);
    EXPECT_FALSE(rooms[0].is_sound);
    EXPECT_EQ(rooms[0].is_bet, 1);

    // An empty list, and a room list under another type, change nothing.
    receive(message(2, 102, Seq({Seq({})})));
    // roomAll_Add was expected just once and has been called, so another call from either of these
    // messages would fail the test.
    receive(message(1, 102, Seq({Seq({roomRecord(7)})})));
}

// How much is missing decides the outcome: six items or a null body are dropped, whereas ten items
// are reported as 1001.
TEST_F(GeneralReceive, RoomUpdateNeedsAWholeRecord) {
    EXPECT_CALL(main, dotrs_RmInfoUpdate(_)).WillOnce([](TZQGoRoomInfoPtr room) {
        EXPECT_EQ(room->room_bklevel, "5D");
        return 2;
    });
    receive(message(2, 108, roomRecord(4)));

    auto items = std::static_pointer_cast<TZQGONETSERSequenceObject>(roomRecord(4))->get_Value();
    receive(message(2, 108, Seq(items.mid(0, 6))));
    receive(message(2, 108, Null()));
    EXPECT_CALL(main, opt_Error(1001));
    receive(message(2, 108, Seq(items.mid(0, 10))));
}

TEST_F(GeneralReceive, UserInformationAnswer) {
    QList<TZQGONETSERObjectPtr> items;
    // Each item carries its own index, as a number or as "t" plus the number, so a wrong value
    // below shows which item was read instead. For example, gomaxct must be 7 and virmoney "t5".
    for (int i = 0; i < 25; ++i) {
        const bool number = i == 6 || i == 7 || i == 12 || i == 13 || i == 18 || i == 19;
        items.append(number ? I(i) : S(QString("t%1").arg(i)));
    }
    // Item 25 is the list of positions. Four integers fill a position in order, and a negative
    // first number is kept as it is.
    items.append(Seq({Seq({I(12), I(1), I(2), I(3)}), Seq({I(-5), I(0), I(6), I(1)})}));

    ZQGoUserAllInfo info;
    QList<UserPos_Info> positions;
    EXPECT_CALL(main, dotrs_GetRspUserAllInfo(_, _))
        .WillOnce([&](const ZQGoUserAllInfo& i, const QList<UserPos_Info>& p) {
            info = i;
            positions = p;
        });
    receive(message(1, 121, Seq(items)));
    EXPECT_EQ(info.usid, "t0");
    EXPECT_EQ(info.virmoney, "t5");
    EXPECT_EQ(info.gomaxct, 7);
    EXPECT_EQ(info.cchslevel, 12);
    EXPECT_EQ(info.ichsmaxct, 19);
    EXPECT_EQ(info.ichsfdsc, "t23");
    EXPECT_EQ(info.usposid, "t24");
    EXPECT_EQ(positions, (QList<UserPos_Info>{{12, 1, 2, 3}, {-5, 0, 6, 1}}));

    EXPECT_CALL(main, opt_Error(1001));
    // Cuts off just the position list, which is enough to make the answer unreadable.
    receive(message(1, 121, Seq(items.mid(0, 25))));
}

TEST_F(GeneralReceive, WhereaboutsAnswer) {
    // The call swaps the last two scalars of the body, "srv2" before 9. A position with only three
    // integers gets 0 as its second member: 3, 2, 1 becomes {3, 0, 2, 1}.
    EXPECT_CALL(main, dotrs_GetRspUserPostion(QString("u"), QString("nick"), QString("srv2"), 9,
                                              QList<UserPos_Info>{{3, 0, 2, 1}}));
    receive(
        message(1, 123, Seq({S("u"), S("nick"), I(9), S("srv2"), Seq({Seq({I(3), I(2), I(1)})})})));
    // An empty position list still produces the call, with an empty list.
    EXPECT_CALL(main, dotrs_GetRspUserPostion(_, _, _, _, QList<UserPos_Info>{}));
    receive(message(1, 123, Seq({S("u"), S("nick"), I(9), S("srv2"), Seq({})})));
}

TEST_F(GeneralReceive, OneCallPerMessage) {
    ZQMornaSmcDgm_Info diagram;
    diagram.sdgm_id = "d1";
    diagram.sdgm_usid = "u";
    diagram.sdgm_qpinfo = "(;B[pd])";
    diagram.sdgm_note = "n";
    const USER_SETTING setting{true, false, true, false, false, true, true, false};

    // The expectation is wrapped in a function so that it is set just before its own message, not
    // for the whole table at once.
    struct Case {
        TZQGONETSERMessage msg;
        std::function<void()> expect;
    };
    // Some rows differ only in a detail. 162 and 2001 make the same call with true and false; 902
    // and 901 pick the overload by a string or an integer as third item; 141 and 143 use kind 3,
    // 147 and 149 kind 2. The fourth item of 2009 is not passed on, and 2103 expects no call.
    const QList<Case> cases = {
        {message(1, 907, Seq({I(12), S("u")})),
         [&] { EXPECT_CALL(main, dotrs_UserEnterRoom(12, QString("u"))); }},
        {message(0, 990, Seq({I(12), S("u")})),
         [&] { EXPECT_CALL(main, dotrs_UserExitRoom(12, QString("u"))); }},
        {message(0, 991, I(12)), [&] { EXPECT_CALL(main, dotrs_RecServDelRoom(12)); }},
        {message(2, 109, Null()), [&] { EXPECT_CALL(main, dotrs_UDPOK()); }},
        {message(1, 111, Seq({S("u"), S("c")})),
         [&] { EXPECT_CALL(main, do_ReceiveUsCmd(QString("u"), QString("c"))); }},
        {message(0, 2103, Null()), [] {}},
        {message(2, 902, Seq({I(5), S("u"), S("hi")})),
         [&] { EXPECT_CALL(main, dotrs_ShowChatMsg(5, QString("u"), QString("hi"))); }},
        {message(2, 901, Seq({I(5), S("u"), I(7)})),
         [&] { EXPECT_CALL(main, dotrs_ShowChatMsg(5, QString("u"), 7)); }},
        {message(1, 141, userRecord("f")),
         [&] { EXPECT_CALL(main, dotrs_RspAddUserToSAct(3, _)); }},
        {message(1, 147, userRecord("p")),
         [&] { EXPECT_CALL(main, dotrs_RspAddUserToSAct(2, _)); }},
        {message(1, 143, S("f")),
         [&] { EXPECT_CALL(main, dotrs_RspDelUserToSAct(3, QString("f"))); }},
        {message(1, 149, S("p")),
         [&] { EXPECT_CALL(main, dotrs_RspDelUserToSAct(2, QString("p"))); }},
        {message(1, 402, Seq({S("100"), S("u"), S("nick"), S("50")})),
         [&] {
             // The body starts with "100", but the call takes the id and nick first and the two
             // amounts after them.
             EXPECT_CALL(main, dotrs_RspAppTrsVirMoney(QString("u"), QString("nick"),
                                                       QString("100"), QString("50")));
         }},
        {message(1, 404, S("90")), [&] { EXPECT_CALL(main, dotrs_RspTrsVirMoney(QString("90"))); }},
        {message(1, 203,
                 Seq({B(true), B(false), B(true), B(false), B(false), B(true), B(true), B(false)})),
         [&] { EXPECT_CALL(main, dotrs_RspUserSetInfo(setting)); }},
        {message(1, 152, Seq({S("u"), S("hi")})),
         [&] { EXPECT_CALL(main, dotrs_UserRecSendShortMsg(QString("u"), QString("hi"))); }},
        {message(1, 162, I(4)), [&] { EXPECT_CALL(main, dotrs_UserRecTickOffRm(4, true)); }},
        {message(1, 164, I(4)), [&] { EXPECT_CALL(main, dotrs_UserRecForbidMsg(4, true)); }},
        {message(1, 166, I(4)), [&] { EXPECT_CALL(main, dotrs_UserRecPermitMsg(4)); }},
        {message(1, 2001, I(4)), [&] { EXPECT_CALL(main, dotrs_UserRecTickOffRm(4, false)); }},
        {message(1, 2003, Null()), [&] { EXPECT_CALL(main, dotrs_UserBeTickOffPtForm()); }},
        {message(1, 2005, Null()), [&] { EXPECT_CALL(main, dotrs_UserBeForbitMsgAll()); }},
        {message(1, 2007, Seq({I(4), I(3)})),
         [&] { EXPECT_CALL(main, net_GMRMNtMngResult(4, 3)); }},
        {message(1, 2009, Seq({I(4), S("u"), I(2), S("note")})),
         [&] { EXPECT_CALL(main, dotrs_NtMngBeCalled(4, QString("u"), 2)); }},
        {message(1, 931, Seq({I(8), S("d1"), S("u"), S("(;B[pd])"), S(""), S("n")})),
         [&] { EXPECT_CALL(main, dts_RecSmcDgm(8, diagram)); }},
    };
    for (const auto& c : cases) {
        c.expect();
        receive(c.msg);
        // Clears the row's expectations before the next one and names the operation on failure,
        // since the loop has no other trace of it.
        ASSERT_TRUE(Mock::VerifyAndClearExpectations(&main)) << c.msg.get_Head_Operation();
    }
}

TEST_F(GeneralReceive, ShortOrForeignBodies) {
    struct Case {
        TZQGONETSERMessage msg;
        int error; // 0: ignored without a word
    };
    // Short bodies are not treated alike: 907 with one item is ignored, but 990 with one item
    // gives 1001. A 907 of full length with the string "12" for the number gives 1001 too. The
    // last row has a complete 902 body, ignored because its type is 0 and not 2.
    const QList<Case> cases = {
        {message(2, 902, Seq({I(5), S("u")})), 0},
        {message(2, 901, Null()), 0},
        {message(1, 907, Seq({I(12)})), 0},
        {message(1, 907, Seq({S("12"), S("u")})), 1001},
        {message(0, 990, Seq({I(12)})), 1001},
        {message(1, 203, Seq({B(true), B(false), B(true), B(false), B(false), B(true), B(true)})),
         1001},
        {message(1, 2009, Seq({I(4), S("u"), I(2)})), 1001},
        {message(1, 931, Seq({I(8), S("d1"), S("u"), S("r"), S("m")})), 1001},
        {message(1, 141, S("f")), 1001},
        {message(0, 902, Seq({I(5), S("u"), S("hi")})), 0},
    };
    for (const auto& c : cases) {
        // Zero is only the table's marker for silence; it is not a code expected from opt_Error.
        if (c.error)
            EXPECT_CALL(main, opt_Error(c.error));
        receive(c.msg);
        ASSERT_TRUE(Mock::VerifyAndClearExpectations(&main)) << c.msg.get_Head_Operation();
    }
}
