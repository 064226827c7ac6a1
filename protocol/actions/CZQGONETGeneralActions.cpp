/*
 * Builds the table rows for the messages that do not depend on a game. Most rows pair a
 * transaction id and the form of its outgoing body with the head and type rules and the receiver
 * of what comes in; some do only one of the two. A receiver takes fields out of the body and hands
 * them to the main form or the hall, both reached through the context. Four functions return one
 * group of rows each, and build_Family appends them in that order to a single family. That family
 * is built on first use, and its receivers keep no state between messages.
 */
#include "protocol/actions/CZQGONETGeneralActions.h"

#include "protocol/CZQGoFrameHallInterface.h"
#include "protocol/CZQGoMainFormInterface.h"
#include "protocol/actions/CZQGONETReceivers.h"
#include "protocol/actions/CZQGONETRecordReader.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

namespace {

using namespace zqnet_rows;
using Reader = TZQGONETRecordReader;
using MainForm = TZQGoMainFormInterface;

// The receivers take this function's address as a template argument, so it has to stay a named
// function with this signature.
MainForm& mainForm_Of(const Ctx& ctx) {
    return ctx.get_Main();
}
// The main window called with the body's items 0, 1, ... or with the whole body.
template <class... Args> TZQGONETReceiveFn mainItems(void (MainForm::*op)(Args...)) {
    // The argument types are deduced from the member pointer and fix how the items are read. An
    // overloaded target such as dotrs_ShowChatMsg leaves nothing to deduce from, so its rows spell
    // the types out.
    return TZQGONETReceivers::items<&mainForm_Of>(op);
}
template <class Arg> TZQGONETReceiveFn mainWhole(void (MainForm::*op)(Arg)) {
    return TZQGONETReceivers::whole<&mainForm_Of>(op);
}

// Hall list kinds.
constexpr int ListAllUsers = 1;
// These numbers leave this code: user_Add and user_Delete of the hall and the add and delete
// replies of the main form receive them, so a changed value has to be changed there too.
constexpr int ListBlocked = 2;
constexpr int ListFriends = 3;

// The records of a hall list: the body is [Sequence of records]; a body
// without its item counts as an empty list.
QList<Body> list_Records(const Body& body) {
    if (body.count() == 0)
        return {};
    return body.at(0).to_Items();
}

// Reads every record of a list that can be read into `take`; one that cannot
// is left out, so a single bad record keeps no other from the hall, and the
// list then reports itself unreadable once.
template <class Take> int read_Records(const QList<Body>& records, Take take) {
    // Holds one code for the entire list, not a count. For good, bad, good the two good records
    // are taken and the result is ResultUnreadable, the same as for a list of bad records alone.
    int result = 0;
    for (const auto& record : records) {
        // The try stands inside the loop so that a failure ends one record and not the list. Just
        // TZQGONETReadError is absorbed; another exception leaves the function and drops the
        // remaining records.
        try {
            // The callers read the record as the argument of their add call, so a read that throws
            // has added nothing to the manager.
            take(record);
        } catch (const TZQGONETReadError&) {
            result = TZQGONETTransActionBean::ResultUnreadable;
        }
    }
    return result;
}

// Serves five heads: 101, 103 and 104 bring entire lists, 105 one changed user record and 106 a
// bare string naming the entry to remove. The result is 0 unless a list held a record that could
// not be read.
int receive_UserList(const Ctx& ctx, const Rc& rc) {
    switch (rc.head) {
    case 101:
    case 103:
    case 104: {
        // A list message whose body is no sequence is passed over with 0 and is not reported as
        // unreadable.
        if (!rc.body.is_Sequence())
            return 0;
        // The kinds do not follow the order of the heads: 101 gives 1, 103 gives 3 and 104 gives
        // 2.
        const int kind = rc.head == 101 ? ListAllUsers : rc.head == 103 ? ListFriends : ListBlocked;
        TZQGoUserListManager users;
        const int result = read_Records(list_Records(rc.body), [&](const Body& record) {
            users.add_user(Reader::read_UserInfo(record));
        });
        // Zero users can mean an empty list or one in which no record could be read; the result
        // tells the two apart, and the hall is not called in either case.
        if (users.count() == 0) {
            // The blocked list ends the login lists, also when it is empty.
            if (rc.head == 104)
                ctx.get_Main().dotrs_RecInfoOver();
            return result;
        }
        // The hall has to get the list before clear_alluser runs on it. A list with some bad
        // records still reaches the hall, and the error code is returned afterwards.
        ctx.get_Hall().user_Add(kind, users);
        users.clear_alluser();
        return result;
    }
    case 105:
        ctx.get_Main().dotrs_UsInfoUpdate(Reader::read_UserInfo(rc.body));
        return 0;
    case 106:
        // Removal names the all-users kind alone; the friends and blocked kinds are left as they
        // are here.
        ctx.get_Hall().user_Delete(ListAllUsers, rc.body.to_String());
        return 0;
    default:
        return 0;
    }
}

// Works like the user lists: readable rooms are collected first and go to the hall in one call,
// which is left out when none was collected.
int receive_RoomList(const Ctx& ctx, const Rc& rc) {
    TZQGoRoomListManager rooms;
    const int result = read_Records(list_Records(rc.body), [&](const Body& record) {
        rooms.add_room(Reader::read_RoomInfo(record));
    });
    if (rooms.count() == 0)
        return result;
    ctx.get_Hall().roomAll_Add(rooms);
    rooms.clear_allroom();
    return result;
}

// The 25 initialisers are positional, items 0 to 24, with integers at 6, 7, 12, 13, 18 and 19 and
// strings elsewhere. Moving one shifts the meaning of its neighbours, often without a type error.
int receive_UserAllInfo(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    ZQGoUserAllInfo info{
        b.string_At(0),  b.string_At(1),  b.string_At(2),   b.string_At(3),   b.string_At(4),
        b.string_At(5),  b.integer_At(6), b.integer_At(7),  b.string_At(8),   b.string_At(9),
        b.string_At(10), b.string_At(11), b.integer_At(12), b.integer_At(13), b.string_At(14),
        b.string_At(15), b.string_At(16), b.string_At(17),  b.integer_At(18), b.integer_At(19),
        b.string_At(20), b.string_At(21), b.string_At(22),  b.string_At(23),  b.string_At(24)};
    // Item 25 is a nested list. It is read before the main form is called, so a failure here
    // leaves the form without a half-read user.
    const auto positions = TZQGONETFieldReader::read_List(b.at(25), &Reader::read_UserPos4);
    ctx.get_Main().dotrs_GetRspUserAllInfo(info, positions);
    return 0;
}

int receive_UserPosition(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const auto positions = TZQGONETFieldReader::read_List(b.at(4), &Reader::read_UserPos3);
    // The call order differs from the body order: item 3 goes ahead of item 2, because the
    // receiver takes its three strings first and then the integer.
    ctx.get_Main().dotrs_GetRspUserPostion(b.string_At(0), b.string_At(1), b.string_At(3),
                                           b.integer_At(2), positions);
    return 0;
}

// Builds the four rows that add or remove a friend or blocked user. The reply uses the head after
// the request, so 140 is answered by 141 and 146 by 147. An add reply carries a user record, a
// delete reply just a string, hence the two receivers.
TZQGONETActionClass listEntry(const char* name, qint32 trsId, qint32 head, int kind, bool add) {
    TZQGONETReceiveFn receive;
    if (add) {
        // The kind is captured by value because the receiver lives on in the table after this
        // function has returned.
        receive = [kind](const Ctx& ctx, const Rc& rc) {
            ctx.get_Main().dotrs_RspAddUserToSAct(kind, Reader::read_UserInfo(rc.body));
            return 0;
        };
    } else {
        receive = [kind](const Ctx& ctx, const Rc& rc) {
            ctx.get_Main().dotrs_RspDelUserToSAct(kind, rc.body.to_String());
            return 0;
        };
    }
    return R::sendAndReceive(name, trsId, R::form(0, head, R::S(0), 1), R::on(head + 1, 1),
                             std::move(receive));
}

// Rows that fit one request and one reply go through the R helpers; those with several rules, an
// extra bare send or a send without parameters are written out by member. Where R::on has a third
// argument, it is the ignoreBelow count, such as 7 for a room update.
std::vector<TZQGONETActionClass> login_And_Hall() {
    return {
        {.name = "TZQGONTAct_Login",
         .sendIds = {1001},
         .sends = {R::form(0, 1, R::Seq({R::S(0), R::S(1)}), 2)},
         .rules = {R::on(1, R::AnyType)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 // Item 0 decides the login: 0 calls dotrs_LoginOk, while another value, say 5,
                 // calls dotrs_LoginFail and is then returned, so that the caller gets the code as
                 // the result of the message.
                 const qint32 result = rc.body.integer_At(0);
                 if (result == 0) {
                     ctx.get_Main().dotrs_LoginOk();
                     return 0;
                 }
                 ctx.get_Main().dotrs_LoginFail();
                 return int(result);
             },
         .bareSends = {{1002, R::form(0, 2, TZQGONETSendItem::null(), 0)}}},
        R::sendAndReceive("TSAct_USCMD", 1010, R::form(0, 110, R::Seq({R::S(0), R::S(1)}), 2, 2),
                          R::on(111, 1), mainItems(&MainForm::do_ReceiveUsCmd)),
        R::receiveOnly("TZQGONTAct_UDPOK", R::on(109, 2),
                       [](const Ctx& ctx, const Rc&) {
                           ctx.get_Main().dotrs_UDPOK();
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_ErrorOpt", R::on(-1, R::AnyType, 1),
                       [](const Ctx& ctx, const Rc& rc) {
                           // Shown here, so the result is 0 and the code is not shown twice.
                           ctx.get_Main().opt_Error(rc.body.integer_At(0));
                           return 0;
                       }),
        {.name = "TZQNMACT_NMHeartBeat",
         .sendIds = {1951},
         .sends = {R::form(0, 2102, TZQGONETSendItem::fixedInteger(1), 0)},
         // The echo restarts the watchdog from the frame parser's head peek.
         .rules = {R::on(2103, 0)},
         .receive = [](const Ctx&, const Rc&) { return 0; }},
        R::sendOnly("TZQNMACT_NMHeartBeatLost", 1952,
                    R::form(0, 2104, TZQGONETSendItem::selfUserId(), 0)),
        {.name = "TZQGONTAct_UserList",
         .rules = {R::on(101, 2), R::on(103, 2), R::on(104, 2), R::on(105, 2), R::on(106, 2)},
         .receive = receive_UserList},
        R::receiveOnly("TZQGONTAct_RoomAllList", R::on(102, 2), receive_RoomList),
        R::receiveOnly("TZQGONTAct_UpdateRoom", R::on(108, 2, 7),
                       [](const Ctx& ctx, const Rc& rc) {
                           // A room that only updated an entry is dropped with its last reference.
                           ctx.get_Main().dotrs_RmInfoUpdate(Reader::read_RoomInfo(rc.body));
                           return 0;
                       }),
        R::sendAndReceive("TZQGONTAct_RMEnterRM", 1410,
                          R::form(0, 904, R::Seq({R::I(0), R::S(1)}), 2), R::on(907, 1, 2),
                          mainItems(&MainForm::dotrs_UserEnterRoom)),
        R::sendAndReceive("TZQGONTAct_RMEXITRM", 1400,
                          R::form(0, 990, R::Seq({R::I(0), R::S(1)}), 2), R::on(990, 0),
                          mainItems(&MainForm::dotrs_UserExitRoom)),
        R::receiveOnly("TZQGONTAct_DelRoom", R::on(991, 0),
                       mainWhole(&MainForm::dotrs_RecServDelRoom)),
    };
}

// The two chat rows end in overloads of the same main form method. Their third item tells them
// apart: a string for head 902, an integer for head 901. The explicit template arguments pick the
// overload, so they have to agree with the row's send form.
std::vector<TZQGONETActionClass> users_And_Chat() {
    return {
        {.name = "TZQGONTAct_STRCHATMSG",
         .sendIds = {1402},
         .sends = {R::form(2, 902, R::Seq({R::I(0), R::S(1), R::S(2)}), 3)},
         .rules = {R::on(902, 2, 3)},
         .receive = mainItems<int, const QString&, const QString&>(&MainForm::dotrs_ShowChatMsg)},
        {.name = "TZQGONTAct_PRECHATMSG",
         .sendIds = {1401},
         .sends = {R::form(2, 901, R::Seq({R::I(0), R::S(1), R::I(2)}), 3)},
         .rules = {R::on(901, 2, 3)},
         .receive = mainItems<int, const QString&, int>(&MainForm::dotrs_ShowChatMsg)},
        R::sendAndReceive("TZQGONTAct_USERCLNINFO", 1601,
                          R::form(0, 120, R::Seq({R::I(0), R::S(1)}), 2), R::on(121, 1),
                          receive_UserAllInfo),
        R::sendAndReceive("TZQGONTAct_USERPOSINFO", 1602,
                          R::form(0, 122, R::Seq({R::I(0), R::S(1)}), 2), R::on(123, 1),
                          receive_UserPosition),
        listEntry("TZQGONTAct_USERADDFD", 1801, 140, ListFriends, true),
        listEntry("TZQGONTAct_USERADDPS", 1802, 146, ListBlocked, true),
        listEntry("TZQGONTAct_USERDELFD", 1803, 142, ListFriends, false),
        listEntry("TZQGONTAct_USERDELPS", 1804, 148, ListBlocked, false),
        R::sendAndReceive("TZQGONTAct_APPTRSVRMONEY", 1805, R::form(0, 401, R::S(0), 1),
                          R::on(402, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // The items are handed on in a different order: a body [a, b, c, d]
                              // arrives as b, c, a, d. All four are strings, so the compiler would
                              // not notice a swap.
                              const Body& b = rc.body;
                              ctx.get_Main().dotrs_RspAppTrsVirMoney(
                                  b.string_At(1), b.string_At(2), b.string_At(0), b.string_At(3));
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_TRSVRMONEY", 1806,
                          R::form(0, 403, R::Seq({R::S(0), R::S(1)}), 2), R::on(404, 1),
                          mainWhole(&MainForm::dotrs_RspTrsVirMoney)),
        R::sendAndReceive(
            "TZQGONTAct_USELFSETINFO", 1810, R::form(0, 202, R::S(0), 1), R::on(203, 1),
            [](const Ctx& ctx, const Rc& rc) {
                ctx.get_Main().dotrs_RspUserSetInfo(Reader::read_UserSetting(rc.body));
                return 0;
            }),
        R::sendOnly("TZQGONTAct_UPDTUSELFSETINFO", 1811,
                    R::form(0, 201,
                            R::Seq({R::B(0), R::B(1), R::B(2), R::B(3), R::B(4), R::B(5), R::B(6),
                                    R::B(7)}),
                            8)),
        R::sendAndReceive("TZQGONTAct_SDSHORTMSG", 1650,
                          R::form(0, 151, R::Seq({R::S(0), R::S(1)}), 2), R::on(152, 1),
                          mainItems(&MainForm::dotrs_UserRecSendShortMsg)),
    };
}

std::vector<TZQGONETActionClass> owner_And_Manager() {
    // Shared by the rows whose request is [integer, string]; at least two parameters are required.
    const auto roomAndUser = [](qint32 head) {
        return R::form(0, head, R::Seq({R::I(0), R::S(1)}), 2);
    };
    return {
        R::sendAndReceive("TZQGONTAct_RMOWNERTICKOFF", 1651, roomAndUser(161), R::on(162, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // The flag separates two rows with one receiver: true for the reply
                              // to head 161, false for the reply to head 2000.
                              ctx.get_Main().dotrs_UserRecTickOffRm(rc.body.to_Integer(), true);
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_RMOWNERFORBITMSG", 1652, roomAndUser(163), R::on(164, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              ctx.get_Main().dotrs_UserRecForbidMsg(rc.body.to_Integer(), true);
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_RMOWNERPERMITMSG", 1653, roomAndUser(165), R::on(166, 1),
                          mainWhole(&MainForm::dotrs_UserRecPermitMsg)),
        R::sendAndReceive("TZQGONTAct_NTMNGTKUSRM", 2200, roomAndUser(2000), R::on(2001, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              ctx.get_Main().dotrs_UserRecTickOffRm(rc.body.to_Integer(), false);
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_NTMNGTKUSPTFM", 2201, R::form(0, 2002, R::S(0), 1),
                          R::on(2003, 1),
                          [](const Ctx& ctx, const Rc&) {
                              ctx.get_Main().dotrs_UserBeTickOffPtForm();
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_NTMNGFBTMSGUSPTFM", 2202, R::form(0, 2004, R::S(0), 1),
                          R::on(2005, 1),
                          [](const Ctx& ctx, const Rc&) {
                              ctx.get_Main().dotrs_UserBeForbitMsgAll();
                              return 0;
                          }),
        R::sendAndReceive("TZQGONTAct_NTMNGJDGGMLOSS", 2203,
                          R::form(0, 2006, R::Seq({R::I(0), R::I(1)}), 2), R::on(2007, 1),
                          mainItems(&MainForm::net_GMRMNtMngResult)),
        R::sendAndReceive("TZQGONTAct_USCALLNTMNG", 2204,
                          R::form(0, 2008, R::Seq({R::I(0), R::S(1), R::I(2), R::S(3)}), 4),
                          R::on(2009, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              const Body& b = rc.body;
                              // The value is dropped, but the read still matters: if string_At
                              // throws on the item, the main form is not called.
                              b.string_At(3); // the note travels but is not shown
                              ctx.get_Main().dotrs_NtMngBeCalled(b.integer_At(0), b.string_At(1),
                                                                 b.integer_At(2));
                              return 0;
                          }),
    };
}

std::vector<TZQGONETActionClass> shared_Diagrams() {
    return {
        R::sendAndReceive("TZQGONTAct_SmcDgm", 1403,
                          R::form(0, 930, R::Seq({R::I(0), R::S(1), R::S(2), R::S(3), R::S(4)}), 5),
                          R::on(931, 1),
                          [](const Ctx& ctx, const Rc& rc) {
                              // The room is item 0 of the same body that the diagram reader gets
                              // in full, so that reader's positions count from the room as well.
                              const int room = rc.body.integer_At(0);
                              ctx.get_Main().dts_RecSmcDgm(room,
                                                           Reader::read_SmcDgmReceived(rc.body));
                              return 0;
                          }),
    };
}

TZQGONETActionFamily build_Family() {
    TZQGONETActionFamily family{QStringLiteral("game-independent"), {}};
    // The elements of a braced list are const, so the rows are copied and not moved. This happens
    // once, while the family is being built.
    for (auto part : {login_And_Hall(), users_And_Chat(), owner_And_Manager(), shared_Diagrams()})
        family.classes.insert(family.classes.end(), part.begin(), part.end());
    return family;
}

} // namespace

const TZQGONETActionFamily& TZQGONETGeneralActions::get_Family() {
    // A local static is initialised by the first call, even with several threads calling at once,
    // and callers may keep the reference until the program ends.
    static const TZQGONETActionFamily family = build_Family();
    return family;
}
