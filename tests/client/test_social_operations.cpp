// Short messages and their dialogs, room moderation by owners and managers,
// what moderation does to the own user, and the manager call, against the
// scripted game server.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/TestPlayRoom.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQGoBetRoomInterface.h"
#include "client/CZQGoLessonRoomInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogRecShortMsg.h"
#include "dlgfrms/CDialogSendShortMsg.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// A play room that also takes stakes and can pose as a lesson room, noting
// its chat lines, system lines and bet states.
class SocialTestRoom : public TestPlayRoom,
                       public TZQGoBetRoomInterface,
                       public TZQGoLessonRoomInterface {
public:
    // Notes start with a word that tests filter by. "chat on" and "chat off" share the prefix
    // "chat " with the chat lines, so a test that counts lines by that prefix must not switch the
    // chat in between.
    void add_SysInfo(const QString& msg) override { calls << "sys " + msg; }
    void set_IsSound(bool) override {}
    void add_ChatMsg(const QString& msg) override { calls << "chat " + msg; }
    void set_CanChat(bool canchat) override { calls << (canchat ? "chat on" : "chat off"); }
    void begin_ToBet(const QString&) override {}
    void set_RM_Bet(int betstatus) override { calls << QStringLiteral("bet %1").arg(betstatus); }
    void set_RM_BetInfo(const TZQGOBetInfo&) override {}
    void update_RM_BetInfo(int, const QString&, const QString&, const QString&) override {}
};

// The body of message 108. The room number comes first and the bet state last; the fields between
// them stay fixed, so two records of one room differ in nothing but the bet.
QJsonArray social_RoomRecord(int number, int bet) {
    return QJsonArray{number, 3, 1, 0, "Tester", "20", 0, "", "0", 0, 1, "Chat", false, false, bet};
}

// Logs a client in and hands each test a ready hall. Tests push server messages, wait for their
// effect in the client, and read what the client sent from server.heads(). A fatal failure in
// SetUp keeps the test body from running, so the bodies use form and hall without checks.
class SocialOperations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("room_chat.json")));
        form = session.form.get();
        TZQRoomMakers makers;
        // The maker has to be in place before the first room opens, since room() casts to
        // SocialTestRoom and would return null for a room of another class.
        makers.GoPlayRoom = []() -> TZQGoFrameInterface* { return new SocialTestRoom; };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // The script's two rooms in the list mean that the hall's data has arrived, not just that
        // the login was accepted.
        ASSERT_TRUE(wait_Until(
            [&] { return form->frame_hall->ListView_RmInfo_Go->row_Count() == 2; }, 5000));
        hall = form->frame_hall;
    }

    // Null means that no room with this number is open, which several tests use as proof that a
    // room was closed.
    SocialTestRoom* room(int number) const {
        return dynamic_cast<SocialTestRoom*>(form->get_RoomFrame(number));
    }
    // The server itself orders the room open, so no press in the hall is needed. The assertion
    // leaves this helper alone, not the calling test, which then goes on with a failure already
    // recorded.
    void open_Room(int number) {
        session.server.push(1, 913, number);
        ASSERT_TRUE(wait_Until([&] { return room(number); }, 5000));
    }
    const TZQGOLangDic& dic() const { return *form->LANG_DIC; }
    // The head of a notice about a room: for room 60 the hall's room caption followed by ":60>".
    QString room_Code(int number) const {
        return dic().USER_HALLRMCD + QStringLiteral(":") + QString::number(number) +
               QStringLiteral(">");
    }
    // A hall line through the server: everything pushed before it has arrived.
    void round_Trip(const QString& marker) {
        // This makes it possible to check that something did not happen, as an absence cannot be
        // waited for. Each call in a test needs a marker of its own: an earlier line with the same
        // text would end the wait at once.
        session.server.push(2, 902, QJsonArray{-1, "lin", marker});
        ASSERT_TRUE(wait_Until(
            [&] { return hall->WBsw_HallInfo->toPlainText().contains(marker); }, 5000));
    }
    // The menu entry acts on the user noted in USID_SHOW, so that field has to be set before the
    // trigger.
    void open_Compose(const QString& usid) {
        hall->USID_SHOW = usid;
        hall->MenuUs_SdMsg->trigger();
    }
    // Gives null for a dialog of another class, so a hit confirms the id and the kind of dialog
    // together.
    template <typename Dialog> Dialog* dialog_Of(int dlgid) const {
        return dynamic_cast<Dialog*>(form->MsgDlg_List.get_Dlg(dlgid));
    }
    // The sixteenth field makes the difference: -1 for tester, 0 for lin. It ends up in user_type,
    // which the wait watches. Since lin is in the new list as well, later steps can still find
    // that nickname.
    void become_Manager() {
        // The whole online list comes again, the own record now a manager's.
        const QJsonArray self{"tester", "Tester", 20, 3, 1, true, 0, 0, 0, true,
                              0, 0, 0, true, 1, -1, 0, 0, "127.0.0.1", "1"};
        const QJsonArray lin{"lin", "Lin", 21, 40, 12, true, 0, 0, 0, true,
                             0, 0, 0, true, 1, 0, 0, 0, "127.0.0.1", "1"};
        QJsonArray list;
        list.append(self);
        list.append(lin);
        // The body must be an array holding the list as its one element. Appending makes sure of
        // that, while QJsonArray{list} may be taken as a plain copy of the list.
        QJsonArray body;
        body.append(list);
        session.server.push(2, 101, body);
        ASSERT_TRUE(wait_Until([&] { return form->USER_INFO->user_type == -1; }, 5000));
    }

    // The session owns the form. The two pointers below merely refer to it and to its hall, and
    // are set during SetUp.
    MainFormSession session;
    TMainForm* form = nullptr;
    TFrameHall* hall = nullptr;
};

} // namespace

TEST_F(SocialOperations, ShortMessagesGoOutJoinedAndDialogIdsStartAgainAtZero) {
    ScriptedServer& server = session.server;
    open_Compose(QStringLiteral("lin"));
    // A QPointer turns null when its dialog is deleted, which lets the test wait for the deletion
    // further down without touching freed memory.
    QPointer<TDialogSendShortMsg> compose = dialog_Of<TDialogSendShortMsg>(0);
    ASSERT_TRUE(compose);
    EXPECT_TRUE(compose->isVisible());
    EXPECT_EQ(compose->Edit_SdID->text(), "lin");
    EXPECT_EQ(compose->Edit_SdNick->text(), "Lin");
    EXPECT_EQ(compose->windowTitle(), dic().CAP_SHORTMSG);

    // Blanks only: the empty-message text, and the dialog stays.
    compose->Memo_SdMsg->setPlainText(QStringLiteral("  \n\n "));
    compose->Btn_OKClick();
    EXPECT_TRUE(session.boxes.texts().contains(dic().MSG_SDMSGISEMP));
    EXPECT_TRUE(compose->isVisible());

    // A message arrives meanwhile: its dialog comes second, with a reply.
    server.push(1, 152, QJsonArray{"lin", "hi"});
    // The compose dialog still holds id 0, so the received message gets id 1.
    ASSERT_TRUE(wait_Until([&] { return dialog_Of<TDialogRecShortMsg>(1); }, 5000));
    QPointer<TDialogRecShortMsg> received = dialog_Of<TDialogRecShortMsg>(1);
    EXPECT_TRUE(received->isVisible());
    EXPECT_EQ(received->Memo_RecMsg->toPlainText(), "hi");
    EXPECT_EQ(received->Edit_SdNick->text(), "Lin");
    EXPECT_TRUE(received->Btn_OK->isEnabled());

    // Alt+Enter sends the two lines as one text; with Ctrl or Shift too it does not.
    for (Qt::KeyboardModifiers other : {Qt::ControlModifier, Qt::ShiftModifier}) {
        // The text is set anew on each turn, and once more before the real sending, so that a line
        // break typed by one of these key presses cannot end up in the message compared below.
        compose->Memo_SdMsg->setPlainText(QStringLiteral("one\ntwo"));
        QTest::keyClick(compose->Memo_SdMsg, Qt::Key_Return, Qt::AltModifier | other);
        EXPECT_TRUE(compose->isVisible());
    }
    compose->Memo_SdMsg->setPlainText(QStringLiteral("one\ntwo"));
    QTest::keyClick(compose->Memo_SdMsg, Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(wait_Until([&] { return server.heads(151).size() == 1; }, 5000));
    // The line break inside the memo travels as a carriage return: "one\ntwo" arrives as
    // "one\rtwo". A single message with the number 151 also shows that the blank text and the two
    // refused key combinations sent nothing.
    EXPECT_EQ(server.heads(151)[0], (QJsonArray{0, 151, QJsonArray{"lin", "one\rtwo"}}));
    ASSERT_TRUE(wait_Until([&] { return !compose; }, 5000));
    // The received message is the one left. Closing it empties the list, and just then does the
    // next dialog get id 0 again.
    EXPECT_EQ(form->MsgDlg_List.count(), 1);

    click(received->Btn_Cancel);
    ASSERT_TRUE(wait_Until([&] { return !received; }, 5000));
    EXPECT_EQ(form->MsgDlg_List.count(), 0);
    open_Compose(QStringLiteral("lin"));
    EXPECT_TRUE(dialog_Of<TDialogSendShortMsg>(0));
    EXPECT_EQ(form->MsgDlg_List.count(), 1);
    EXPECT_EQ(server.heads(151).size(), 1);
}

TEST_F(SocialOperations, ShortMessagesOfUnknownBlockedOrUnwantedSenders) {
    ScriptedServer& server = session.server;
    // Someone the hall does not know: no nickname and no reply.
    server.push(1, 152, QJsonArray{"zed", "yo"});
    ASSERT_TRUE(wait_Until([&] { return dialog_Of<TDialogRecShortMsg>(0); }, 5000));
    TDialogRecShortMsg* unknown = dialog_Of<TDialogRecShortMsg>(0);
    EXPECT_TRUE(unknown->Edit_SdNick->text().isEmpty());
    EXPECT_FALSE(unknown->Btn_OK->isEnabled());
    // Calling the handler directly gets past the disabled button, so the handler itself has to
    // refuse a reply to an unknown user and leave the dialog open.
    unknown->Btn_OKClick();
    EXPECT_TRUE(unknown->isVisible());
    // The received text shows as plain text, at most 100 characters of it.
    const QString markup = QStringLiteral("<b>bold</b>") + QString(120, u'x');
    server.push(1, 152, QJsonArray{"lin", markup});
    ASSERT_TRUE(wait_Until([&] { return dialog_Of<TDialogRecShortMsg>(1); }, 5000));
    // The tags are 11 characters and are counted like any others: of 131 characters the first 100
    // stay, which are the whole markup and 89 of the x.
    EXPECT_EQ(dialog_Of<TDialogRecShortMsg>(1)->Memo_RecMsg->toPlainText(),
              markup.left(TDialogShortMsgBase::MaxMsgLength));

    // A blocked sender is told so and nothing opens.
    server.push(1, 152, QJsonArray{"mori", "psst"});
    // The refusal is automatic: message 110 goes back with the sender's id and the state ps_02.
    // Writing to the same user further down uses the text for ps_01 instead.
    ASSERT_TRUE(wait_Until([&] { return server.heads(110).size() == 1; }, 5000));
    EXPECT_EQ(server.heads(110)[0], (QJsonArray{0, 110, QJsonArray{"mori", "ps_02"}}));
    // With direct messages switched off nothing opens either.
    form->SETTING_DIC->INFO_USER_IsDrtMsg = false;
    server.push(1, 152, QJsonArray{"lin", "later"});
    // The marker is pushed after the unwanted message, so once it shows, that message has been
    // handled. The two dialogs counted next are the ones opened before.
    round_Trip(QStringLiteral("marker"));
    EXPECT_EQ(form->MsgDlg_List.count(), 2);

    // Writing to a blocked user gives his state text instead of a dialog.
    session.boxes.clear();
    open_Compose(QStringLiteral("mori"));
    EXPECT_EQ(form->MsgDlg_List.count(), 2);
    ASSERT_EQ(session.boxes.requests().size(), 1);
    // The box must carry the text that build_UserStateText makes from id, nickname and state, so
    // the test follows the language table and not fixed words.
    EXPECT_EQ(session.boxes.requests()[0].text,
              form->build_UserStateText("mori", "Mori", QStringLiteral("ps_01")));

    // Typing stops at 100 characters.
    open_Compose(QStringLiteral("lin"));
    // Id 2, although this is the second attempt to write: the refused one to mori opened no dialog
    // and used up no id.
    auto* compose = dialog_Of<TDialogSendShortMsg>(2);
    ASSERT_TRUE(compose);
    compose->Memo_SdMsg->setPlainText(QString(150, u'y'));
    EXPECT_EQ(compose->Memo_SdMsg->toPlainText().size(), TDialogShortMsgBase::MaxMsgLength);
}

TEST_F(SocialOperations, OwnersModerateWithATipAndManagersOnly) {
    ScriptedServer& server = session.server;
    open_Room(60);
    form->dotrs_UserReqForbidMsg(60, QStringLiteral("lin"));
    form->dotrs_UserReqTickOffRm(60, QStringLiteral("lin"));
    form->dotrs_UserReqPermitMsg(60, QStringLiteral("zed"));
    // 165 is the last of the three requests, and messages keep their order on the way, so its
    // arrival means that 163 and 161 are there too.
    ASSERT_TRUE(wait_Until([&] { return server.heads(165).size() == 1; }, 5000));
    EXPECT_EQ(server.heads(163)[0], (QJsonArray{0, 163, QJsonArray{60, "lin"}}));
    EXPECT_EQ(server.heads(161)[0], (QJsonArray{0, 161, QJsonArray{60, "lin"}}));
    // A tip for each known target, none for a user the hall does not know.
    QStringList tips;
    // Keeps the chat lines alone. Two remain for three requests, because zed has no nickname in
    // the hall and so gets no tip.
    for (const QString& call : room(60)->calls)
        if (call.startsWith("chat "))
            tips << call;
    ASSERT_EQ(tips.size(), 2);
    EXPECT_TRUE(tips[0].contains("Lin" + dic().MSG_RMOWNEFORBIDMSG_SHOW));
    EXPECT_TRUE(tips[1].contains("Lin" + dic().MSG_RMOWNERTICKOFFRM_SHOW));
    EXPECT_TRUE(tips[1].contains(dic().CAP_SYSTIPSHEAD));
    // A lesson room takes the tip as a system line.
    room(60)->type = RoomTypeStudent;
    // The room's type is switched in place and put back afterwards, so that the same open room
    // serves for both ways of showing a tip.
    form->dotrs_UserReqTickOffRm(60, QStringLiteral("lin"));
    EXPECT_TRUE(room(60)->calls.last().startsWith("sys "));
    room(60)->type = RoomTypePlayer;

    // The manager's tools send nothing from an ordinary account.
    form->dotrs_UserReqTickOffRmByMng(60, QStringLiteral("lin"));
    form->dotrs_NTMngJdgGMLoss(60, 1);
    // Gives a message sent by mistake time to reach the server. Checked straight after the calls,
    // the two lists would be empty in either case.
    round_Trip(QStringLiteral("still ordinary"));
    EXPECT_TRUE(server.heads(2000).isEmpty());
    EXPECT_TRUE(server.heads(2006).isEmpty());
    become_Manager();
    // The same calls as before now go out, which shows that the account's type made the
    // difference.
    form->dotrs_UserReqTickOffRmByMng(60, QStringLiteral("lin"));
    form->dotrs_NTMngJdgGMLoss(60, 3);
    form->dotrs_USCallNTMNG(60, 2);
    ASSERT_TRUE(wait_Until([&] { return server.heads(2008).size() == 1; }, 5000));
    EXPECT_EQ(server.heads(2000)[0], (QJsonArray{0, 2000, QJsonArray{60, "lin"}}));
    EXPECT_EQ(server.heads(2006)[0], (QJsonArray{0, 2006, QJsonArray{60, 3}}));
    // The manager call carries the room, the own user id, the kind of call and an empty last
    // field. It is sent last, so waiting for it covers the two messages checked before it.
    EXPECT_EQ(server.heads(2008)[0], (QJsonArray{0, 2008, QJsonArray{60, "tester", 2, ""}}));
}

TEST_F(SocialOperations, ChatForbiddenInARoomOrEverywhere) {
    ScriptedServer& server = session.server;
    open_Room(60);
    // Forbidding twice changes the room once; permitting a room never forbidden nothing.
    server.push(1, 164, 60);
    // The second 164 for room 60 must neither add another entry to the list nor reach the room
    // again. Room 61 is not open, so the 166 for it must pass without a trace.
    server.push(1, 164, 60);
    server.push(1, 166, 61);
    round_Trip(QStringLiteral("forbidden"));
    EXPECT_EQ(form->FbdRm_ChatList, QList<int>{60});
    EXPECT_EQ(room(60)->calls.count("chat off"), 1);
    // Nothing is checked here yet. The last line of the test, which finds no 902 at the server,
    // covers this text and the later one together.
    form->dotrs_SendChatTxtMsg(60, QStringLiteral("muted"));
    server.push(1, 166, 60);
    ASSERT_TRUE(wait_Until([&] { return room(60)->calls.contains("chat on"); }, 5000));
    EXPECT_TRUE(form->FbdRm_ChatList.isEmpty());

    // A ban everywhere: its box, and chat senders repeat it instead of sending.
    session.boxes.clear();
    server.push(1, 2005, QJsonValue());
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.requests().isEmpty(); }, 5000));
    // The ban is a flag of the whole client, separate from the list of forbidden rooms, which is
    // empty again at this point.
    EXPECT_FALSE(form->IS_CanChatAll);
    EXPECT_EQ(session.boxes.requests()[0].text, dic().MSG_MNGFORBIDMSG_SHOW);
    form->dotrs_SendChatTxtMsg(60, QStringLiteral("banned"));
    // The second box is the answer to the attempt to chat. The round trip after it leaves time for
    // a message sent in spite of the ban.
    ASSERT_TRUE(wait_Until([&] { return session.boxes.requests().size() == 2; }, 5000));
    round_Trip(QStringLiteral("banned"));
    EXPECT_TRUE(server.heads(902).isEmpty());
}

TEST_F(SocialOperations, ServerNoticesShowOneAtATimeAndTheSameTextOnce) {
    ScriptedServer& server = session.server;
    open_Room(60);
    open_Room(61);
    // The first box stays up like a real one until everything behind it has arrived.
    const QString marker = QStringLiteral("all notices sent");
    // The first box stays open until the marker shows in the hall. As the marker is pushed last,
    // all four notices have arrived by then and have to queue behind one another.
    session.boxes.holdOpen(
        [&] { return hall->WBsw_HallInfo->toPlainText().contains(marker); }, 20000);
    server.push(1, 162, 60);
    server.push(1, 2005, QJsonValue());
    server.push(1, 2005, QJsonValue());
    server.push(1, 2001, 61);
    server.push(2, 902, QJsonArray{-1, "lin", marker});
    // Four notices give three boxes, because the ban is announced twice with the same text. The
    // expected order is that of arrival.
    const QStringList shown{room_Code(60) + dic().MSG_TICKOFFRM_SHOW, dic().MSG_MNGFORBIDMSG_SHOW,
                            room_Code(61) + dic().MSG_MNGTICKOFFRM_SHOW};
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().size() == 3; }, 5000));
    // With three boxes counted, this allows a fourth one to turn up before the lists are compared.
    round_Trip(QStringLiteral("settled"));
    EXPECT_EQ(session.boxes.texts(), shown);
    EXPECT_EQ(session.boxes.mostOpenAtOnce(), 1);
    // Both notices of removal also close the room they name, the one from the owner as well as the
    // one from a manager.
    EXPECT_FALSE(room(60));
    EXPECT_FALSE(room(61));
}

TEST_F(SocialOperations, RemovalFromThePlatformClosesRoomsAndLogsOutOnce) {
    ScriptedServer& server = session.server;
    open_Room(60);
    open_Room(61);
    server.push(1, 2003, QJsonValue());
    ASSERT_TRUE(wait_Until([&] { return session.ended; }, 5000));
    // Two rooms were open, and both have to go without a message from the server naming them.
    EXPECT_FALSE(room(60));
    EXPECT_FALSE(room(61));
    ASSERT_FALSE(session.boxes.requests().isEmpty());
    EXPECT_EQ(session.boxes.requests().last().text, dic().MSG_MNGTICKOFFPTFM_SHOW);
    // Removal is not the user's own wish, so at no point may the question about quitting appear.
    for (const auto& box : session.boxes.requests())
        EXPECT_NE(box.text, dic().MSG_SUREQUIT);
    // Ending the session passes through several steps, yet exactly one message 2 may reach the
    // server.
    ASSERT_TRUE(wait_Until([&] { return server.heads(2).size() == 1; }, 5000));
    EXPECT_TRUE(server.heads(990).isEmpty());
}

TEST_F(SocialOperations, AManagerCalledToARoomMayEnterIt) {
    ScriptedServer& server = session.server;
    // An ordinary account ignores the call.
    server.push(1, 2009, QJsonArray{60, "lin", 1, ""});
    round_Trip(QStringLiteral("ignored"));
    // The same message opens a modal dialog for a manager, so none being active after the round
    // trip shows that the call was dropped.
    EXPECT_FALSE(QApplication::activeModalWidget());

    become_Manager();
    TestModalDriver driver;
    QString question, okCaption;
    // Set up before the push, because the modal dialog holds up the client until someone presses a
    // button. The handler copies the texts while the dialog exists and then confirms; the copies
    // are compared afterwards.
    driver.on<TDialogSysInfoQuery>([&](TDialogSysInfoQuery& query) {
        question = query.Label_Info->text();
        okCaption = query.Btn_OK->text();
        // The question contains a nickname. As plain text, markup inside a name stays visible and
        // is not interpreted.
        EXPECT_EQ(query.Label_Info->textFormat(), Qt::PlainText);
        query.Btn_OK->click();
    });
    server.push(1, 2009, QJsonArray{60, "lin", 1, ""});
    ASSERT_TRUE(wait_Until([&] { return server.heads(904).size() == 1; }, 5000));
    // Confirming asks to enter the room named in the call, number 60, with an empty second field.
    EXPECT_EQ(server.heads(904)[0], (QJsonArray{0, 904, QJsonArray{60, ""}}));
    EXPECT_EQ(okCaption, dic().MENU_CMINROOM);
    EXPECT_TRUE(question.trimmed().startsWith(dic().USER_HALLRMCD + "=60"));
    EXPECT_TRUE(question.contains("Lin"));
    // The third field of the call picks the reason at the end of the question: 1 stands for the
    // text of MENU_CMNG_GMROGUE.
    EXPECT_TRUE(question.endsWith(dic().MENU_CALLPTMNG + QStringLiteral("。") +
                                  dic().MENU_CMNG_GMROGUE));
}

TEST_F(SocialOperations, ARoomRecordUpdateChangesTheBetsOfThatRoomOnly) {
    open_Room(60);
    open_Room(61);
    session.server.push(2, 108, social_RoomRecord(60, 2));
    // Needed for room 61: that nothing changed there can be judged once the update has surely been
    // handled.
    round_Trip(QStringLiteral("updated"));
    EXPECT_TRUE(room(60)->calls.contains("bet 2"));
    for (const QString& call : room(61)->calls)
        EXPECT_FALSE(call.startsWith("bet")) << call.toStdString();
    // A new record changes no room.
    session.server.push(2, 108, social_RoomRecord(62, 3));
    // Room 62 is not open. Its bet state of 3 must go into the list without being passed on to a
    // room that is.
    round_Trip(QStringLiteral("added"));
    EXPECT_FALSE(room(60)->calls.contains("bet 3"));
}
