/*
 * Shared equipment for tests of the protocol actions: mocks of the main window and the hall, short
 * builders for message bodies, and a fixture that joins them. A test builds a message with the
 * wire helpers, passes it to receive, and states through the mocks which calls it expects. In the
 * other direction, send runs an action by number, and the frames it passes to the main window are
 * collected in sent.
 */
#pragma once

#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERStringObject.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoFrameHallInterface.h"
#include "protocol/CZQGoMainFormInterface.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"

#include <gmock/gmock.h>

#include <ostream>

// GoogleTest finds this through argument-dependent lookup, so it must stay in the global namespace
// where QString lives. The quotes make empty strings and outer blanks visible in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class MockMainForm : public TZQGoMainFormInterface {
public:
    MOCK_METHOD(void, net_SendMsg, (const QByteArray& Buf), (override));
    MOCK_METHOD(void, opt_Error, (int errorcode), (override));
    MOCK_METHOD(QString, get_SelfUserId, (), (const, override));
    MOCK_METHOD(void, dotrs_LoginOk, (), (override));
    MOCK_METHOD(void, dotrs_LoginFail, (), (override));
    MOCK_METHOD(void, dotrs_RecInfoOver, (), (override));
    MOCK_METHOD(void, dotrs_UsInfoUpdate, (TZQGoUserInfoPtr newuser), (override));
    // Unless a test supplies an action, gMock returns 0 from this and from the other int methods.
    MOCK_METHOD(int, dotrs_RmInfoUpdate, (TZQGoRoomInfoPtr newrm), (override));
    MOCK_METHOD(void, dotrs_UserEnterRoom, (int roomid, const QString& usid), (override));
    MOCK_METHOD(void, dotrs_UserExitRoom, (int roomid, const QString& usid), (override));
    MOCK_METHOD(void, dotrs_RecServDelRoom, (int rmid), (override));
    MOCK_METHOD(void, dotrs_UDPOK, (), (override));
    MOCK_METHOD(void, do_ReceiveUsCmd, (const QString& userid, const QString& cmdmsg), (override));
    MOCK_METHOD(void, dotrs_ShowChatMsg, (int roomid, const QString& userid, const QString& msg),
                (override));
    // Shares its name and number of arguments with the overload above. An expectation has to
    // settle the type of the third one, for instance with An<int>(), or the call is ambiguous.
    MOCK_METHOD(void, dotrs_ShowChatMsg, (int roomid, const QString& userid, int msgid),
                (override));
    MOCK_METHOD(void, dotrs_GetRspUserAllInfo,
                (const ZQGoUserAllInfo& usinfo, const QList<UserPos_Info>& posinfo), (override));
    MOCK_METHOD(void, dotrs_GetRspUserPostion,
                (const QString& usid, const QString& usnick, const QString& usposid, int uslevel,
                 const QList<UserPos_Info>& posinfo),
                (override));
    MOCK_METHOD(void, dotrs_RspAddUserToSAct, (int usertype, TZQGoUserInfoPtr usinfo), (override));
    MOCK_METHOD(void, dotrs_RspDelUserToSAct, (int usertype, const QString& usid), (override));
    MOCK_METHOD(void, dotrs_RspAppTrsVirMoney,
                (const QString& usid, const QString& usnick, const QString& selfmoney,
                 const QString& othermoney),
                (override));
    MOCK_METHOD(void, dotrs_RspTrsVirMoney, (const QString& selfmoney), (override));
    MOCK_METHOD(void, dotrs_RspUserSetInfo, (const USER_SETTING& ust_info), (override));
    MOCK_METHOD(void, dotrs_UserRecSendShortMsg, (const QString& usid, const QString& shdmsg),
                (override));
    MOCK_METHOD(void, dotrs_UserRecTickOffRm, (int rmid, bool isrmowner), (override));
    MOCK_METHOD(void, dotrs_UserRecForbidMsg, (int rmid, bool isrmowner), (override));
    MOCK_METHOD(void, dotrs_UserRecPermitMsg, (int rmid), (override));
    MOCK_METHOD(void, dotrs_UserBeTickOffPtForm, (), (override));
    MOCK_METHOD(void, dotrs_UserBeForbitMsgAll, (), (override));
    MOCK_METHOD(void, net_GMRMNtMngResult, (int rmid, int resid), (override));
    MOCK_METHOD(void, dotrs_NtMngBeCalled, (int rmid, const QString& usid, int callrst),
                (override));
    MOCK_METHOD(void, dts_RecSmcDgm, (int rmid, const ZQMornaSmcDgm_Info& sminfo), (override));
};

class MockHall : public TZQGoFrameHallInterface {
public:
    MOCK_METHOD(void, user_Add, (int usertype, const TZQGoUserListManager& userlist), (override));
    MOCK_METHOD(void, user_Delete, (int usertype, const QString& userid), (override));
    MOCK_METHOD(int, roomAll_Add, (const TZQGoRoomListManager& roomlist), (override));
};

// Values of a body, written the way the messages list them.
namespace wire {

inline TZQGONETSERObjectPtr I(qint32 value) {
    return std::make_shared<TZQGONETSERIntegerObject>(value);
}
inline TZQGONETSERObjectPtr S(const QString& value) {
    return std::make_shared<TZQGONETSERStringObject>(value);
}
inline TZQGONETSERObjectPtr B(bool value) {
    return std::make_shared<TZQGONETSERBooleanObject>(value);
}
inline TZQGONETSERObjectPtr Null() {
    return std::make_shared<TZQGONETSERNullObject>();
}
// Takes the list by value and moves it on. Sequences can be nested, because the result is itself
// an object pointer.
inline TZQGONETSERObjectPtr Seq(QList<TZQGONETSERObjectPtr> items) {
    return std::make_shared<TZQGONETSERSequenceObject>(std::move(items));
}

inline TZQGONETSERMessage message(qint32 type, QList<TZQGONETSERObjectPtr> head,
                                  TZQGONETSERObjectPtr body) {
    TZQGONETSERMessage msg;
    msg.MSG_Type = std::make_shared<TZQGONETSERIntegerObject>(type);
    msg.MSG_Head = std::make_shared<TZQGONETSERSequenceObject>(std::move(head));
    msg.MSG_Body = std::move(body);
    // The attachment slot gets a null object, not an empty pointer, so all four parts of the
    // message point to an object.
    msg.MSG_Body_ATTTCH = Null();
    return msg;
}
// Shortcut for a head of one number: message(7, 1, body) equals message(7, {I(1)}, body).
inline TZQGONETSERMessage message(qint32 type, qint32 head, TZQGONETSERObjectPtr body) {
    return message(type, QList<TZQGONETSERObjectPtr>{I(head)}, std::move(body));
}

// A 20-item user record.
inline TZQGONETSERObjectPtr userRecord(const QString& id, const QString& nick = "nick") {
    // The fields are identified by position alone, so the order must not change. The integers all
    // differ from each other, which makes a mix-up between two of them visible in a test.
    return Seq({S(id), S(nick), I(5),     I(10), I(3),          B(true),  I(6),
                I(7),  I(8),    B(false), I(9),  I(11),         I(12),    B(true),
                I(1),  I(0),    I(86),    I(4),  S("10.0.0.1"), S("1102")});
}
// A 15-item room record.
inline TZQGONETSERObjectPtr roomRecord(qint32 num) {
    // Only the room number can be chosen; two records built here are otherwise equal, which suits
    // tests that tell rooms apart by number.
    return Seq({I(num), I(2), I(3), I(0), S("black"), S("5D"), I(1), S("white"), S("4D"), I(2),
                I(1), S("welcome"), B(true), B(false), I(1)});
}

} // namespace wire

// A main window and hall of mocks wired into a context over the catalogue;
// every receiver call that a test does not expect fails it.
struct ActionFixture : ::testing::Test {
    ::testing::StrictMock<MockMainForm> main;
    ::testing::StrictMock<MockHall> hall;
    // The context keeps the addresses of both mocks. They are declared before it, so they are
    // constructed first and destroyed after it.
    TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, &hall};
    // Holds the frames in the order they were sent, starting empty for each test because
    // GoogleTest creates a new fixture every time.
    QList<QByteArray> sent;

    ActionFixture() {
        // A StrictMock fails on calls without an expectation, so the two calls that actions may
        // make at any time are allowed here, any number of times including none.
        EXPECT_CALL(main, get_SelfUserId).WillRepeatedly(::testing::Return(QString("me")));
        // gMock tries newer expectations first. A test that sets its own on net_SendMsg therefore
        // takes over the calls that match it, and those frames no longer reach sent.
        EXPECT_CALL(main, net_SendMsg).WillRepeatedly([this](const QByteArray& f) {
            sent.append(f);
        });
    }

    // The message object goes straight to the dispatcher, without being turned into bytes and
    // parsed again.
    void receive(const TZQGONETSERMessage& msg) {
        TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msg);
    }
    TZQGONETSendResult send(qint32 trsID, const QStringList& parmeters) {
        // The result tells how the action ended; what it transmitted has to be looked up in sent.
        return TZQGONETTransActionRoot::do_SendTrs(ctx, trsID, parmeters);
    }
};
