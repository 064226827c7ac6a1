// The chess transaction beans over the real main window and the scripted game
// server, for both games from one set of cases (Chinese chess 10000 lower):
// invitations and terms up to the start, the tabs opened through the room
// makers, what every sender puts on the wire and where every answer goes.

#include "tests/chess/play/ChessTestRooms.h"
#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "chess/CZQChessTrsBean.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "dlgfrms/CDialogInvate.h"
#include "dlgfrms/CDlgChessGmConsult.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QJsonDocument>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Ties a case to one of the two games at compile time. The cases name heads by their international
// number, and n() maps them: n(30004) stays 30004 for international chess and becomes 20004 for
// Chinese chess. A head that both games share must not pass through n(), or the Chinese run would
// look for a number 10000 too low.
template <TZQChessKind K> struct ChessGame {
    static constexpr TZQChessKind Kind = K;
    static constexpr bool IsIChs = K == TZQChessKind::International;
    // International-chess numbers of the cases to this game's.
    static int n(int ichs) { return IsIChs ? ichs : ichs - 10000; }
};

// A body written for Chinese chess to this game's: "@M" is the move 1,2 -> 3,4
// and, in international chess, its promotion code 12.
template <class Game> QJsonValue chess_Body(QString text) {
    // The placeholder must be filled in before parsing, because "@M" is not JSON. For the text
    // [42,[@M]] Chinese chess gets [42,[1,2,3,4]] and international chess [42,[1,2,3,4,12]]. The
    // brackets added on the next line let a bare value such as 41 be parsed too: it is read as the
    // array [41] and its first element taken out again. Text that does not parse gives an
    // undefined value rather than an error.
    text.replace("@M", Game::IsIChs ? "1,2,3,4,12" : "1,2,3,4");
    return QJsonDocument::fromJson(("[" + text + "]").toUtf8()).array().at(0);
}

// A message body as the list of texts it was built from.
QStringList flat_Texts(const QJsonValue& value) {
    // Flattens by recursion, so a body [7,[1,2],[3,4],12] gives the texts 7, 1, 2, 3, 4, 12.
    // Comparing these checks the values and their order but not how they were nested; a case that
    // cares about nesting compares the QJsonArray itself.
    if (value.isArray()) {
        QStringList texts;
        for (const QJsonValue& item : value.toArray())
            texts << flat_Texts(item);
        return texts;
    }
    // Booleans need their own branch, since toString() on a JSON value that is not a string
    // returns an empty text.
    if (value.isBool())
        return {value.toBool() ? "1" : "0"};
    // toInt() gives 0 for a number with a fraction, so this suits the whole numbers of the cases.
    // Whatever is left and is not a string, such as null or an object, ends as an empty text
    // below.
    if (value.isDouble())
        return {QString::number(value.toInt())};
    return {value.toString()};
}

// Every typed case gets a fresh fixture: a session with its scripted server and main window, and
// the bean of the game under test. Nothing works before start() has succeeded, so each case
// asserts it first. Helpers that take ichsHead expect the international number and map it
// themselves.
template <class Game> class ChessBean : public ::testing::Test {
protected:
    using Bean = TZQChessTrsBean<Game::Kind>;
    // The game as a plain number, the form in which the room makers are keyed and the invitation
    // dialog reports its kind.
    static constexpr int GameKind = int(Game::Kind);

    // Owns the main window that the helpers reach through form().
    MainFormSession session;
    // Borrowed, not owned: start() points it at one of the two beans that it then hands to the
    // main window. It is null until then.
    Bean* bean = nullptr;

    ::testing::AssertionResult start() {
        // A failed start is passed on as it is, so the case's ASSERT_TRUE shows the session's own
        // message.
        const auto started = session.start(QStringLiteral("chess_rooms.json"));
        if (!started)
            return started;
        TMainForm* form = session.form.get();
        // Both games' beans are made whichever game is tested, because the main window takes the
        // pair.
        auto cchs = std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form);
        auto ichs = std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form);
        // The raw pointer has to be taken before the beans are moved into the form; afterwards
        // both local unique_ptrs are null.
        if constexpr (Game::IsIChs)
            bean = ichs.get();
        else
            bean = cchs.get();
        form->set_ChessTrsBeans(std::move(cchs), std::move(ichs));
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.ChessRooms[{GameKind, RoomTypePlayer}] = []() -> TZQGoFrameInterface* {
            return new TestChessPlayRoom<Game::Kind>;
        };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // The hall is up, with its users and the own blocked list.
        const auto inHall = [&] {
            // Both halves matter. The cases treat kai as a blocked user, so they may not begin
            // before the hall knows that user and the server has seen the client's message 2102.
            return !session.server.heads(2102).isEmpty() && form->frame_hall->user_IsInPS("kai");
        };
        if (!wait_Until(inHall, 5000))
            return ::testing::AssertionFailure() << "no hall";
        // Drops boxes shown during login, because later cases wait for the first box text and
        // compare the whole list of them.
        session.boxes.clear();
        return ::testing::AssertionSuccess();
    }
    TMainForm& form() const { return *session.form; }
    ScriptedServer& server() { return session.server; }
    // For heads that differ by 10000 between the games. Heads that are equal for both, such as 902
    // or 1200, go through server().push() directly.
    void push(int type, int ichsHead, const QJsonValue& body) {
        server().push(type, Game::n(ichsHead), body);
    }
    // Returns what the server has received under this head since the session began, not since the
    // last call. Counts therefore grow within a case: the invitation case waits for 2 answers and
    // later for 3.
    QList<QJsonArray> sent(int ichsHead) const { return session.server.heads(Game::n(ichsHead)); }
    // Waits for at least this many messages, so a surplus does not fail here; the comparison of
    // the list afterwards catches it.
    bool wait_Sent(int ichsHead, int count = 1) {
        return wait_Until([&] { return sent(ichsHead).size() >= count; }, 5000);
    }
    // Null both when no tab has this number and when the tab's frame is of another type, so a case
    // can use it to wait for a room and to check its kind at once.
    template <class Room> Room* room(int number) const {
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    template <class Room> Room* open_Room(int number) {
        auto* frame = new Room;
        frame->set_RoomNum(number);
        form().crt_RoomTab(frame, QString::number(number), 0);
        return frame;
    }
    QString hall_Text() const { return session.form->frame_hall->WBsw_HallInfo->toPlainText(); }
};

using ChessGames =
    ::testing::Types<ChessGame<TZQChessKind::Chinese>, ChessGame<TZQChessKind::International>>;
// Each TYPED_TEST below runs once per game. Inside them members of the fixture need this->,
// because the base class depends on the type parameter.
TYPED_TEST_SUITE(ChessBean, ChessGames);

// One session is walked from the invitation to the attempt to close the window, and each step
// relies on the one before: room 301 stays open throughout. The room's log is cleared between
// steps so that it can be compared whole.
TYPED_TEST(ChessBean, InvitationAndReceivedTermsLeadToTheGame) {
    ASSERT_TRUE(this->start());
    TMainForm& form = this->form();
    const TZQGOLangDic& d = *form.LANG_DIC;
    using Play = TestChessPlayRoom<TypeParam::Kind>;
    using Terms = TDlgChessGmConsult<TypeParam::Kind>;

    // An invitation shows its dialog; a second one meanwhile is answered busy
    // at once, and Enter accepts the first.
    TestModalDriver modal;
    QString invitedBy;
    int invitedKind = 0;
    // Called repeatedly while dialogs are up: false means not finished, ask again, and true means
    // done. The first call on the invitation dialog notes the inviter and pushes the second
    // invitation; later calls wait for the answer to that one; the last presses Enter.
    modal.handlers << [&](QWidget* widget) {
        auto* dialog = dynamic_cast<TDialogInvate*>(widget);
        if (!dialog)
            return false;
        if (invitedBy.isEmpty()) {
            invitedBy = dialog->get_UserId();
            invitedKind = dialog->get_InvateType();
            // Pushed from inside the handler, so the second invitation is bound to arrive while
            // the first one's dialog is still open.
            this->push(1, 30004, QStringLiteral("mori"));
            return false;
        }
        // Enter has to wait for the busy answer. Pressed earlier, it could close the dialog before
        // mori's invitation is handled, and that one would then no longer meet an open dialog.
        if (this->sent(30005).isEmpty())
            return false;
        // Sent straight to the dialog rather than through the window system, so it does not depend
        // on which window has the focus. sendEvent() returns after delivery, so the event may live
        // on the stack.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog, &enter);
        return true;
    };
    this->push(1, 30004, QStringLiteral("lin"));
    ASSERT_TRUE(this->wait_Sent(30005, 2));
    EXPECT_EQ(invitedBy, "lin");
    EXPECT_EQ(invitedKind, this->GameKind);
    const int answer = TypeParam::n(30005);
    // The order is part of the check: mori's busy answer, code 5, goes out while the dialog is
    // open, and lin's acceptance, code 0, follows when it closes.
    EXPECT_EQ(this->sent(30005), (QList<QJsonArray>{{0, answer, QJsonArray{5, "mori"}},
                                                    {0, answer, QJsonArray{0, "lin"}}}));
    // The text carries the placeholder %1%, which the hall fills with the user's name Lin and not
    // with the id lin. The text is copied before the replacement because replace() changes the
    // string it is called on.
    const QString line = TypeParam::IsIChs ? d.GAME_APPICGM : d.GAME_APPCCGM;
    EXPECT_TRUE(this->hall_Text().contains(QString(line).replace("%1%", "Lin")));
    // The flag must be down again once the invitation is answered.
    EXPECT_FALSE(form.USIs_GmApping);

    // A blocked inviter gets "not answered" and the blocked notice, no dialog.
    this->push(1, 30004, QStringLiteral("kai"));
    ASSERT_TRUE(this->wait_Sent(30005, 3));
    EXPECT_EQ(this->sent(30005)[2], (QJsonArray{0, answer, QJsonArray{2, "kai"}}));
    // The notice is waited for separately, since the answer to the inviter and the notice are two
    // messages. A message is a list of type, head and body, so the body is element 2; it is
    // flattened to find the text at whatever depth it sits.
    ASSERT_TRUE(wait_Until(
        [&] {
            for (const QJsonArray& message : this->server().tcp())
                if (flat_Texts(message[2]).contains("ps_04"))
                    return true;
            return false;
        },
        5000));

    // The accepted invitation's room opens as the last, active tab.
    this->push(1, 30007, QJsonArray{301, "lin", "tester"});
    // The body names the owner first and the challenger second, so tester is the challenger here.
    // The case about the owner pushes the same answer with tester in first place.
    ASSERT_TRUE(wait_Until([&] { return this->template room<Play>(301); }, 5000));
    Play* room = this->template room<Play>(301);
    QTabWidget& pages = *form.PageControl_Main;
    const int page = pages.indexOf(room);
    EXPECT_EQ(pages.currentIndex(), page);
    EXPECT_EQ(pages.tabText(page), "301" + d.USPOS_ROOMHD + d.USPOS_RMGM);
    // QIcon has no comparison, so both icons are drawn at 16 pixels and compared as images. The
    // index differs by game: 2 for international chess, 1 for Chinese chess.
    const int picture = TypeParam::IsIChs ? 2 : 1;
    EXPECT_EQ(pages.tabIcon(page).pixmap(16).toImage(),
              QIcon(form.ImageList_HallRm[picture]).pixmap(16).toImage());
    // Compares the whole log, so the users must be set before the room goes into its consulting
    // mode and no other logged call may come between.
    EXPECT_EQ(room->log, (QStringList{"add_Mainuser lin tester", "set_ModeConsult"}));
    // Opening the room starts the negotiation; the next case shows what lowers this flag.
    EXPECT_TRUE(form.USIs_GmRsting);

    // Terms proposing the own colour 1 are accepted and kept with colour 2.
    modal.template on<Terms>([](Terms& terms) { terms.Btn_AgreeClick(); });
    // The last number of the third element is the proposer's colour. With 1 proposed by lin,
    // tester holds the other one, so the rule is kept with col 2 while 10 60 30 and 2 3 pass
    // through unchanged.
    this->push(0, 30052, QJsonArray{301, QJsonArray{10, 60, 30}, QJsonArray{2, 3, 1}});
    ASSERT_TRUE(this->wait_Sent(30053));
    // The first number of the body is the verdict, 0 for accepted, and the second the room. The
    // next case expects 1 in its place for a refusal.
    EXPECT_EQ(this->sent(30053), (QList<QJsonArray>{{1, TypeParam::n(30053), QJsonArray{0, 301}}}));
    EXPECT_TRUE(room->log.contains("set_GmRule rule 10 60 30 2 3 col 2"));
    // Naming the first mover is left to the room's owner, and here the user is the challenger, so
    // nothing may go out under this head.
    EXPECT_TRUE(this->sent(30056).isEmpty());

    // The owner names the first mover: the other side, so the own colour is 2.
    room->log.clear();
    this->push(0, 30057, QJsonArray{301, "lin"});
    // Waits for the last of the three calls, so the complete log can be compared right after. The
    // rule is set once more, now with the colour that follows from who moves first.
    ASSERT_TRUE(wait_Until([&] { return room->log.contains("set_GmStart"); }, 5000));
    EXPECT_EQ(room->log, (QStringList{"set_GmRule rule 10 60 30 2 3 col 2", "set_RMType_GMPlay",
                                      "set_GmStart"}));
    EXPECT_EQ(room->get_RoomType(), RoomTypePlayer);

    // The room manager's verdict, room chat without the blocked user's line,
    // and a shared diagram.
    room->log.clear();
    // These four messages keep the same heads in both games and so bypass the number mapping. The
    // blocked user's line is pushed ahead of two others that do reach the room: once those are in
    // the log, its absence means it was dropped and is not merely late.
    this->server().push(1, 2007, QJsonArray{301, 2});
    this->server().push(2, 902, QJsonArray{301, "kai", "blocked"});
    this->server().push(2, 902, QJsonArray{301, "lin", "hi"});
    this->server().push(1, 931, QJsonArray{301, "d2", "lin", "(;)", "", "shared"});
    ASSERT_TRUE(wait_Until([&] { return room->log.size() >= 3; }, 5000));
    // The verdict 2 from the server becomes a result text whose first letter depends on the game.
    const QString win = TypeParam::IsIChs ? "WJ+" : "RJ+";
    EXPECT_EQ(room->log,
              (QStringList{"do_RecGmOverRst '' " + win,
                           "add_ChatMsg " + form.get_ShowChatMsg("lin", "hi", this->GameKind),
                           "rec_UsScmDgm diagram d2"}));

    // The main window hands the disconnection notices to the room's bean.
    room->log.clear();
    // The first two notices carry room, user id and name, the third a bare room number. The room
    // is expected to log them in the order they were pushed.
    this->server().push(0, 1200, QJsonArray{301, "lin", "Lin"});
    this->server().push(0, 1204, QJsonArray{301, "lin", "Lin"});
    this->server().push(0, 1205, 301);
    ASSERT_TRUE(wait_Until([&] { return room->log.size() >= 3; }, 5000));
    EXPECT_EQ(room->log, (QStringList{"dotrs_SOneDisConnect lin Lin", "dotm_gmtmoverflow lin Lin",
                                      "dotm_gmfail"}));

    // While the room's game runs, closing asks about it after the quit
    // question; no keeps the window.
    room->ingaming = true;
    EXPECT_TRUE(this->bean->is_HaveGmRoomPlaying());
    EXPECT_TRUE(form.rm_IsInGming(301));
    QStringList asked;
    // Two handlers are queued, one for each question in turn: Ok to the quit question, then Cancel
    // to the one about the running game. The loop variable is captured by value because the
    // handlers run later, inside close().
    for (const int answer : {TDialogSysInfoQuery::ResultOk, TDialogSysInfoQuery::ResultCancel})
        modal.template on<TDialogSysInfoQuery>([&asked, answer](TDialogSysInfoQuery& query) {
            asked << query.Label_Info->text().trimmed();
            query.done(answer);
        });
    // close() shows both dialogs before it returns, and returns false when the window refuses to
    // close.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(asked, (QStringList{d.MSG_SUREQUIT, d.MSG_QTRMINGMING + "  " + d.MSG_ACQSURE}));
    EXPECT_TRUE(form.isVisible());
}

// Covers two ways in which a negotiation ends without a game. The flag USIs_GmRsting is what shows
// it: raised when the room opens, lowered when the negotiation is over.
TYPED_TEST(ChessBean, NegotiationEndsWhenTheRivalIsBlockedOrTheRoomGoes) {
    ASSERT_TRUE(this->start());
    TMainForm& form = this->form();
    using Play = TestChessPlayRoom<TypeParam::Kind>;
    using Terms = TDlgChessGmConsult<TypeParam::Kind>;

    // Terms from a blocked owner are refused without a dialog, and end the negotiation.
    this->push(1, 30007, QJsonArray{303, "kai", "tester"});
    // The room opens even though its owner is blocked; the refusal comes with the terms and not
    // with the opening.
    ASSERT_TRUE(wait_Until([&] { return this->template room<Play>(303); }, 5000));
    EXPECT_TRUE(form.USIs_GmRsting);
    this->push(0, 30052, QJsonArray{303, QJsonArray{10, 60, 30}, QJsonArray{2, 3, 1}});
    ASSERT_TRUE(this->wait_Sent(30053));
    // Verdict 1, refused. No handler for the terms dialog exists at this point, so the answer has
    // to come without one.
    EXPECT_EQ(this->sent(30053)[0], (QJsonArray{1, TypeParam::n(30053), QJsonArray{1, 303}}));
    EXPECT_FALSE(form.USIs_GmRsting);

    // The room closes while its terms are shown: accepting then touches
    // nothing and sends nothing, and the negotiation is over.
    this->push(1, 30007, QJsonArray{304, "lin", "tester"});
    ASSERT_TRUE(wait_Until([&] { return this->template room<Play>(304); }, 5000));
    TestModalDriver modal;
    // The order inside the handler is the point of the case: the room is gone before the agree
    // button is clicked, so the code after the dialog must look for the room again and not use a
    // frame it held from before.
    modal.template on<Terms>([&form](Terms& terms) {
        form.WMCloseRoomNoSend(304);
        terms.Btn_AgreeClick();
    });
    this->push(0, 30052, QJsonArray{304, QJsonArray{10, 60, 30}, QJsonArray{2, 3, 1}});
    // The empty handler list shows that the terms dialog really came up and was handled; the flag
    // alone would not tell that.
    ASSERT_TRUE(wait_Until([&] { return modal.handlers.isEmpty() && !form.USIs_GmRsting; }, 5000));
    // Shows that nothing was sent, which cannot be waited for directly. The round trip to the
    // server and back gives a wrongly sent answer time to arrive before the count is taken.
    ASSERT_TRUE(round_Trip(form, this->server()));
    // The one message is the refusal for room 303 from the first half.
    EXPECT_EQ(this->sent(30053).size(), 1);
    EXPECT_FALSE(form.get_RoomFrame(304));
}

// Runs the hall's own menu action, and so covers the way from the menu through the bean to the
// wire. USID_SHOW is the user the action applies to.
TYPED_TEST(ChessBean, TheHallInvitesThroughTheBean) {
    ASSERT_TRUE(this->start());
    TFrameHall& hall = *this->form().frame_hall;
    QAction* invite = TypeParam::IsIChs ? hall.MenuUs_AplyICHS : hall.MenuUs_AplyCCHS;
    // A blocked user is not asked.
    hall.USID_SHOW = "kai";
    // The blocked user goes first. A request sent for kai would stand before mori's in the list,
    // so the exact comparison below also proves that none went out.
    invite->trigger();
    hall.USID_SHOW = "mori";
    invite->trigger();
    ASSERT_TRUE(this->wait_Sent(30003));
    EXPECT_EQ(this->sent(30003), (QList<QJsonArray>{{0, TypeParam::n(30003), "mori"}}));
    // The hall shows the name Mori, although the request carries the id mori.
    EXPECT_TRUE(this->hall_Text().contains("Mori"));
}

// The counterpart of the case with received terms: the user is now the owner, so the bean proposes
// the terms and, once they are accepted, settles and names the first mover.
TYPED_TEST(ChessBean, OwnerProposesAndNamesTheDrawnFirstMover) {
    ASSERT_TRUE(this->start());
    using Play = TestChessPlayRoom<TypeParam::Kind>;
    using Terms = TDlgChessGmConsult<TypeParam::Kind>;
    // Makes the colour draw predictable: with a constant 1 the owner gets colour 2. It must be in
    // place before the acceptance is pushed, because the draw happens then and not when the terms
    // are proposed.
    TZQGoUtils::set_RandomSource([] { return 1; });

    TestModalDriver modal;
    modal.template on<Terms>([](Terms& terms) {
        // Chosen by the item's data and not its row, so the order of the entries in the box does
        // not matter.
        terms.CBox_StCol->setCurrentIndex(terms.CBox_StCol->findData(Terms::ColourRandom));
        terms.Btn_AgreeClick();
    });
    // The handler above is registered first because the owner's terms dialog follows from the
    // opening of the room.
    this->push(1, 30007, QJsonArray{302, "tester", "lin"});
    ASSERT_TRUE(this->wait_Sent(30051));
    // A message is type, head, body, and this body is laid out like the received terms: room, a
    // list of three numbers, then a list whose last number is the colour. A random colour travels
    // as 0, since it is not drawn yet.
    const QJsonArray proposal = this->sent(30051)[0];
    EXPECT_EQ(proposal[0].toInt(), 0);
    EXPECT_EQ(proposal[2].toArray()[0].toInt(), 302);
    EXPECT_EQ(proposal[2].toArray()[2].toArray()[2].toInt(), 0);
    Play* room = this->template room<Play>(302);
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->log.contains("set_ModeConsult"));

    // Accepted: the colour is drawn (2, so the challenger moves first) and named.
    this->push(1, 30053, QJsonArray{0, 302});
    ASSERT_TRUE(this->wait_Sent(30056));
    // Colour 2 for the owner leaves the first move to the other side, hence lin and not tester.
    EXPECT_EQ(this->sent(30056),
              (QList<QJsonArray>{{0, TypeParam::n(30056), QJsonArray{302, "lin"}}}));
    EXPECT_EQ(room->rule.stone_col, 2);
    EXPECT_TRUE(room->log.endsWith("set_GmStart"));
    // The random source belongs to TZQGoUtils and not to the session, so it would otherwise stay
    // at 1 for the cases that run after this one.
    TZQGoUtils::set_RandomSource({});

    // A refused invitation of the own room's rival is told in a plain box.
    room->log.clear();
    // Room 302 and answer code 3. Besides the box with the rival's name, the room must forget its
    // challenger, which the log shows as an empty id.
    this->push(1, 30213, QJsonArray{302, 3});
    ASSERT_TRUE(wait_Until([&] { return !this->session.boxes.texts().isEmpty(); }, 5000));
    EXPECT_EQ(this->session.boxes.texts(),
              QStringList{"Lin  " + this->form().LANG_DIC->MSG_CHGERREFUSE});
    EXPECT_EQ(room->log, QStringList{"set_ChallengerId ''"});
}

// Every sender, with sample values, against the list of the protocol.
template <class Game> struct SenderCase {
    // Takes the bean as an argument, so the table can be built before it is decided on which bean
    // the calls are made.
    std::function<void(TZQChessTrsBean<Game::Kind>&)> call;
    int head; // international chess
    // The first element of the message on the wire, ahead of the head and the body.
    int type;
    QStringList texts;   // international chess
    int promotion = -1;  // the index of the promotion code, which Chinese chess leaves out
    bool shared = false; // the same head for every game
};

// Two properties of this table are used by the case that runs it. Each head occurs once, because
// that case expects exactly one message per head, and the last entry marks the end of the sending,
// because the wait is for its head. A new entry has to keep both; texts lists the body's values in
// wire order, which can differ from the argument order, as with the marks.
template <class Game> QList<SenderCase<Game>> sender_Cases() {
    using B = TZQChessTrsBean<Game::Kind>;
    // A local value, so the sender that needs it captures a copy: the calls are made after this
    // function has returned.
    ZQMornaSmcDgm_Info diagram;
    diagram.sdgm_stdidx = 4;
    diagram.sdgm_usid = "lin";
    diagram.sdgm_qpinfo = "qp";
    diagram.sdgm_admkinfo = "mk";
    diagram.sdgm_note = "n";
    return {
        {[](B& b) { b.dotrs_CChsGMApply("lin"); }, 30003, 0, {"lin"}},
        {[](B& b) { b.dotrs_CChsSdRspGMApply(1, "lin"); }, 30005, 0, {"1", "lin"}},
        {[](B& b) { b.dotrs_CChsRmOwnerRspReGm(7, true); }, 30221, 1, {"7", "1"}},
        {[](B& b) { b.dotrs_CChsRmRivalRspReGm(7, false); }, 30223, 1, {"7", "0"}},
        {[](B& b) { b.dotrs_CChsReqReGmStart(7); }, 30225, 0, {"7"}},
        {[](B& b) { b.dotrs_CChsRmOwnerRspReGm_CT(7, true); }, 30231, 1, {"7", "1"}},
        {[](B& b) { b.dotrs_CChsRmRivalRspReGm_CT(7, true); }, 30233, 1, {"7", "1"}},
        {[](B& b) { b.dotrs_CChsReqReGmStart_CT(7); }, 30235, 0, {"7"}},
        {[](B& b) { b.dotrs_CChsAppCrtGmRm("desc", true, "12"); }, 30200, 0, {"desc", "1", "12"}},
        {[](B& b) { b.dotrs_CChsAppSetGmRmRival(7, "lin"); }, 30212, 0, {"7", "lin"}},
        {[](B& b) { b.dotrs_CChsAppUsDisconTmFlow(7); }, 1203, 0, {"7"}, -1, true},
        {[](B& b) { b.dts_CChsAppStartFP_FP(7); }, 30241, 0, {"7"}},
        {[](B& b) { b.dts_CChsAppBKOne_FP(7, 3); }, 30243, 0, {"7", "3"}},
        {[](B& b) { b.dts_CChsAppBK5_FP(7, 4); }, 30245, 0, {"7", "4"}},
        {[](B& b) { b.dts_CChsAppBKST_FP(7); }, 30247, 0, {"7"}},
        {[](B& b) { b.dts_CChsAppFDOne_FP(7, 5); }, 30249, 0, {"7", "5"}},
        {[](B& b) { b.dts_CChsAppFD5_FP(7, 6); }, 30251, 0, {"7", "6"}},
        {[](B& b) { b.dts_CChsAppFDED_FP(7, 8); }, 30253, 0, {"7", "8"}},
        {[](B& b) { b.dts_CChsAppStdyBgn_FP(7); }, 30255, 0, {"7"}},
        {[](B& b) { b.dts_CChsAppStdyOvr_FP(7); }, 30257, 0, {"7"}},
        {[](B& b) { b.dts_CChsAppSelDsChgUs_FP(7, "lin"); }, 30259, 0, {"7", "lin"}},
        {[](B& b) { b.dts_CChsAppWDChgPower_FP(7); }, 30261, 0, {"7"}},
        {[](B& b) { b.dts_CChsAppMoveStone_FP(7, TPoint(1, 2), TPoint(3, 4), 12); },
         30263,
         0,
         {"7", "1", "2", "3", "4", "12"},
         5},
        {[](B& b) { b.dts_CChsAppAddMark_FP(7, TPoint(4, 5), "A"); },
         30265,
         0,
         {"7", "A", "4", "5"}},
        {[](B& b) { b.dts_CChsAppClrMark_FP(7); }, 30267, 0, {"7"}},
        {[](B& b) { b.dts_CChsAppEndFP_FP(7); }, 30269, 0, {"7"}},
        // Broadcast rooms
        {[](B& b) { b.dts_CCAppCrtVRBocRoom(31, "", true, "9"); }, 31120, 0, {"31", "", "1", "9"}},
        {[](B& b) { b.dts_CCAppBOCMngChgSts(41, 2, 5); }, 31127, 0, {"41", "2", "5"}},
        {[](B& b) { b.dts_CCAppBOCMngGoStep(41, 1, 2, 3, 4, 12); },
         31129,
         0,
         {"41", "1", "2", "3", "4", "12"},
         5},
        {[](B& b) { b.dts_CCAppBOCMngAddMark(41, 4, 7, "C"); }, 31131, 0, {"41", "C", "4", "7"}},
        {[](B& b) { b.dts_CCAppBOCMngClrMark(41); }, 31133, 0, {"41"}},
        {[](B& b) { b.dts_CCAppBOCMngBkOne(41, 3); }, 31135, 0, {"41", "3"}},
        {[](B& b) { b.dts_CCAppBOCMngBk5(41, 3); }, 31137, 0, {"41", "3"}},
        {[](B& b) { b.dts_CCAppBOCMngBkSt(41); }, 31139, 0, {"41"}},
        {[](B& b) { b.dts_CCAppBOCMngGNOne(41, 3); }, 31141, 0, {"41", "3"}},
        {[](B& b) { b.dts_CCAppBOCMngGN5(41, 3); }, 31143, 0, {"41", "3"}},
        {[](B& b) { b.dts_CCAppBOCMngGNLst(41, 3); }, 31145, 0, {"41", "3"}},
        {[](B& b) { b.dts_CCAppBOCMngJump(41, 3); }, 31147, 0, {"41", "3"}},
        {[diagram](B& b) { b.dts_CCAppBOCMngScmDgm(41, diagram); },
         31149,
         0,
         {"41", "4", "lin", "qp", "mk", "n"}},
        {[](B& b) { b.dts_CCAppBOCMngMtExtRm(31, 41); }, 31153, 0, {"31", "41"}},
        {[](B& b) { b.dts_CCAppBOCMngDelExtRm(31, 41); }, 31155, 0, {"31", "41"}},
        {[](B& b) { b.dts_CCBocNmUserAppExtRm(31, 41); }, 31160, 0, {"31", "41"}},
        {[](B& b) { b.dts_CCTsBocNmUserAppExtRm(31, 41); }, 31326, 0, {"31", "41"}},
        // Relayed-game rooms
        {[](B& b) { b.dts_CCAppCrtVRGmRm("live", "9"); }, 31100, 0, {"live", "9"}},
        {[](B& b) {
             // The sample values all differ from one another, so two exchanged arguments show up
             // in the comparison. The numbers are sent as numbers and appear in the list as their
             // decimal texts.
             b.dts_CCAppUPVRGmInfo(31, "rn", "rf", "rl", "bn", "bf", "bl", "gm", 3600, 60, 30, 3,
                                   "oi");
         },
         31102,
         0,
         {"31", "rn", "rf", "rl", "bn", "bf", "bl", "gm", "3600", "60", "30", "3", "oi"}},
        {[](B& b) { b.dts_CCAppVRGmStart(31); }, 31104, 0, {"31"}},
        {[](B& b) { b.dts_CCAppVRGmGoSt(31, 1, 2, 3, 4, 12, 100, 2, 200, 3); },
         31106,
         0,
         {"31", "1", "2", "3", "4", "12", "100", "2", "200", "3"},
         5},
        {[](B& b) { b.dts_CCAppVRGmPst(31); }, 31108, 0, {"31"}},
        {[](B& b) { b.dts_CCAppVRGmMidInfo(31, 5, "mid"); }, 31109, 0, {"31", "5", "mid"}},
        {[](B& b) { b.dts_CCAppVRGmOver(31, "res", "oi"); }, 31110, 0, {"31", "res", "oi"}},
        {[](B& b) { b.dts_CCAppVRGmSvQP(31); }, 31112, 0, {"31"}},
        {[](B& b) { b.dts_CCAppVRGmExtRmMtRm(31); }, 31114, 0, {"31"}},
        {[](B& b) { b.dts_CCAppVRGmExtRmDelRm(31); }, 31115, 0, {"31"}},
        {[](B& b) { b.dts_CCAppVRGmAuzhBocUsid(31, "boc"); }, 31117, 0, {"31", "boc"}},
        // Lesson rooms
        {[](B& b) { b.dotrs_CChsAppCrtSCLRM("d", true, false, ""); },
         30210,
         0,
         {"d", "1", "0", ""}},
        {[](B& b) { b.dts_CChsSclAppCLBD(9); }, 30300, 0, {"9"}},
        {[](B& b) { b.dts_CChsSclAppCBADMD(9); }, 30302, 0, {"9"}},
        {[](B& b) { b.dts_CChsSclAppCBADST(9, 4, 5, 2, 7); }, 30304, 0, {"9", "4", "5", "2", "7"}},
        {[](B& b) { b.dts_CChsSclAppCBADMK(9, 4, 5, "AB"); }, 30306, 0, {"9", "AB", "4", "5"}},
        {[](B& b) { b.dts_CChsSclAppCBPYMD(9); }, 30308, 0, {"9"}},
        {[](B& b) { b.dts_CChsSclAppNBPYMD(9); }, 30310, 0, {"9"}},
        {[](B& b) { b.dts_CChsSclAppLDQP(9, "qp"); }, 30312, 0, {"9", "qp"}},
        {[](B& b) { b.dts_CChsSclAppGONEXT(9, 3); }, 30314, 0, {"9", "3"}},
        {[](B& b) { b.dts_CChsSclAppGONEXT5(9, 3); }, 30316, 0, {"9", "3"}},
        {[](B& b) { b.dts_CChsSclAppGOEND(9, 3); }, 30318, 0, {"9", "3"}},
        {[](B& b) { b.dts_CChsSclAppGOPRES(9, 3); }, 30320, 0, {"9", "3"}},
        {[](B& b) { b.dts_CChsSclAppGOPRES5(9, 3); }, 30322, 0, {"9", "3"}},
        {[](B& b) { b.dts_CChsSclAppGOSTART(9, 3); }, 30324, 0, {"9", "3"}},
        {[](B& b) { b.dts_CChsSclAppGOSTEP(9, 1, 2, 3, 4, 12); },
         30326,
         0,
         {"9", "1", "2", "3", "4", "12"},
         5},
        {[](B& b) { b.dts_CChsSclAppCLMK(9); }, 30328, 0, {"9"}},
        {[](B& b) { b.dts_CChsSclAppSTDBG(9); }, 30330, 0, {"9"}},
        {[](B& b) { b.dts_CChsSclAppSTDED(9); }, 30332, 0, {"9"}},
        // Record lists and recorded lessons; the review room asks with a negative number
        {[](B& b) { b.dts_CChsAppUserQPList("lin", "Lin", 0); }, 30280, 0, {"lin", "0"}},
        {[](B& b) { b.dts_CChsAppUserQPInfo("77"); }, 30282, 0, {"77"}},
        {[](B& b) { b.dts_CChsSclAppQPLIST(1, "x", 9, 2); }, 30336, 0, {"1", "x", "9", "2"}},
        {[](B& b) { b.dts_CChsSclAppQPINFO(-3, "77"); }, 31406, 0, {"-3", "77"}},
        {[](B& b) { b.dts_CChsSclAppQPINFO(0, "78"); }, 30338, 0, {"0", "78"}},
        {[](B& b) { b.dts_CCAppVRGmQPList(1, "x", 9, 2); }, 31400, 0, {"1", "x", "9", "2"}},
        {[](B& b) { b.dts_CCAppVRGmQPInfo(-3, "77"); }, 31408, 0, {"-3", "77"}},
        {[](B& b) { b.dts_CCAppVRGmQPInfo(9, "78"); }, 31404, 0, {"9", "78"}},
        {[](B& b) { b.dts_CCAppBocQPList(1, "x", 9, 2); }, 31402, 0, {"1", "x", "9", "2"}},
        {[](B& b) { b.dts_CCAppBocQPInfo(-3, "77"); }, 31410, 0, {"-3", "77"}},
        {[](B& b) { b.dts_CCReqVIDLIST(1, "x", 2); }, 30354, 0, {"1", "x", "2"}},
        {[](B& b) { b.dts_CCReqVIDINFO("v1", "pw"); }, 30356, 0, {"v1", "pw"}},
    };
}

// Makes all the calls first and reads the server's record afterwards, with a single wait for the
// last head in place of one wait per case. This relies on the messages arriving in the order they
// were sent.
TYPED_TEST(ChessBean, EverySenderPutsItsListOnTheWire) {
    ASSERT_TRUE(this->start());
    const auto cases = sender_Cases<TypeParam>();
    // Senders with nothing to send: a broadcast record for a lesson room, lesson units.
    this->bean->dts_CCAppBocQPInfo(9, "77");
    this->bean->dts_CCReqSGFUNLIST(1, "x", 0);
    this->bean->dts_CCReqSGFUNINFO("u1", "pw");
    for (const auto& c : cases)
        c.call(*this->bean);
    const int last = cases.back().head;
    ASSERT_TRUE(this->wait_Sent(last));
    for (const auto& c : cases) {
        // The shared head 1203 is looked up as it stands; mapped for Chinese chess it would become
        // a negative number.
        const int head = c.shared ? c.head : TypeParam::n(c.head);
        SCOPED_TRACE(head);
        const QList<QJsonArray> messages = this->server().heads(head);
        // An ASSERT and not an EXPECT, since the lines below read messages[0], which does not
        // exist if nothing was sent.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0][0].toInt(), c.type);
        QStringList texts = c.texts;
        // Chinese chess has no promotion code on the wire. The texts 7 1 2 3 4 12 with index 5
        // become 7 1 2 3 4, while the call itself passes 12 in both games.
        if (!TypeParam::IsIChs && c.promotion >= 0)
            texts.removeAt(c.promotion);
        EXPECT_EQ(flat_Texts(messages[0][2]), texts);
    }
    // The lesson unit requests made at the start must leave no trace under either of these heads.
    EXPECT_TRUE(this->server().heads(TypeParam::n(30350)).isEmpty());
    EXPECT_TRUE(this->server().heads(TypeParam::n(30352)).isEmpty());
}

// Every answer of the other chess rooms reaches the stand-in of its kind and
// number; "@R" stands for the room number the case names.
enum class Target { Teacher, Student, Commentator, Viewer, Relay, Review, Player };
// One pushed answer and the log line it must produce. The head is a Chinese chess number here,
// unlike in the sender table, so 10000 is added before it goes through n(). In body "@M" stands
// for the move, in call "@P" for the promotion code the room should be given.
struct RouteCase {
    int head; // Chinese chess
    int type;
    const char* body;
    Target target;
    const char* call;
};
// The order counts within one target, because each room's log is compared as a whole. The numbers
// in the bodies match the rooms the case opens: 41 commentator, 42 viewer, 31 relay, 10 student, 9
// teacher, 7 play room. Some entries pin down conversions: the viewer's mark "CD" at 4,7 arrives
// as the single letter C, while the student room gets "AB" whole, and the answer that authorises a
// broadcaster is passed on with true although its body holds no flag.
const RouteCase route_Cases[] = {
    // The relayed game: the commentator room first, else the viewer room.
    {21122, 1, R"([41,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi"])", Target::Commentator,
     "ntRc_GmInfoChg game rn ''"},
    {21123, 1, "41", Target::Commentator, "ntRc_GmStart"},
    {21123, 1, "42", Target::Viewer, "ntRc_GmStart"},
    {21124, 1, "[42,[@M],[100,2],[200,3]]", Target::Viewer, "ntRc_GmGoSt 1 2 3 4 @P 100 2 200 3"},
    {21125, 1, "41", Target::Commentator, "ntRc_GmRegretOne"},
    {21152, 1, R"([42,"res","oi"])", Target::Viewer, "ntRc_GmOver res oi"},
    {21150, 1, R"([41,12,"d9","own","qp","mk","note"])", Target::Commentator,
     "rec_ScmDgmByBoc diagram d9"},
    // The commentator's board: the viewer room alone.
    {21128, 1, "[42,15,12]", Target::Viewer, "ntRc_BC_ChgMngMode 15 12"},
    {21130, 1, "[42,[@M]]", Target::Viewer, "ntRc_BC_GoStone 1 2 3 4 @P"},
    {21132, 1, R"([42,["CD",4,7]])", Target::Viewer, "ntRc_BC_AddMark 4 7 C"},
    {21134, 1, "42", Target::Viewer, "ntRc_BC_ClrMark"},
    {21136, 1, "[42,11]", Target::Viewer, "ntRc_BC_Pres 11"},
    {21138, 1, "[42,7]", Target::Viewer, "ntRc_BC_Pres5 7"},
    {21140, 1, "42", Target::Viewer, "ntRc_BC_Start"},
    {21142, 1, "[42,13]", Target::Viewer, "ntRc_BC_Next 13"},
    {21144, 1, "[42,18]", Target::Viewer, "ntRc_BC_Next5 18"},
    {21146, 1, "[42,40]", Target::Viewer, "ntRc_BC_End 40"},
    {21148, 1, "[42,20]", Target::Viewer, "ntRc_BC_ToNum 20"},
    {21154, 1, "42", Target::Viewer, "ntRc_BC_extRmBocPause"},
    {21156, 1, "42", Target::Viewer, "ntRc_BC_extRmBocOver"},
    {21159, 1, R"([42,"cm"])", Target::Viewer, "ntRc_BC_UsCminCtnMng cm"},
    // Relayed-game room
    {21103, 1, "[31,true]", Target::Relay, "dotrs_NRvGmInfo true"},
    {21105, 1, "[31,false]", Target::Relay, "dts_NRvGmStart false"},
    {21111, 1, "[31,true]", Target::Relay, "dts_NRvGmOver true"},
    {21113, 1, "[31,true]", Target::Relay, "dts_NRvSvSaveQP true"},
    {21118, 1, R"([31,"boc"])", Target::Relay, "dts_NRvAuthBocUser true boc"},
    // The teacher's operations, to the student room
    {20301, 1, "10", Target::Student, "NtRec_CLBD"},
    {20303, 1, "10", Target::Student, "NtRec_CBADMD"},
    {20305, 1, "[10,[4,5,2,7]]", Target::Student, "NtRec_CBADST 4 5 2 7"},
    {20307, 1, R"([10,["AB",4,5]])", Target::Student, "NtRec_AdMark 4 5 AB"},
    {20309, 1, "10", Target::Student, "NtRec_CBPYMD"},
    {20311, 1, "10", Target::Student, "NtRec_NBPYMD"},
    {20313, 1, R"([10,"qp"])", Target::Student, "NtRec_LDQP qp"},
    {20315, 1, "[10,3]", Target::Student, "NtRec_GONEXT 3"},
    {20317, 1, "[10,8]", Target::Student, "NtRec_GONEXT5 8"},
    {20319, 1, "[10,40]", Target::Student, "NtRec_GOEND 40"},
    {20321, 1, "[10,2]", Target::Student, "NtRec_GOPRES 2"},
    {20323, 1, "[10,1]", Target::Student, "NtRec_GOPRES5 1"},
    {20325, 1, "[10,0]", Target::Student, "NtRec_GOSTART 0"},
    {20327, 1, "[10,[@M]]", Target::Student, "NtRec_GOSTEP 1 2 3 4 @P"},
    {20329, 1, "10", Target::Student, "NtRec_CLMK"},
    {20331, 1, "10", Target::Student, "NtRec_STDBG"},
    {20333, 1, "10", Target::Student, "NtRec_STDED"},
    // Record answers: a negative room to the review room, 0 to the dialog
    // path, except relayed-game and broadcast records.
    {20337, 1, R"(["u",-5,[["id","dt","ru","rn",3,"bu","bn",4,1,"RL+"]]])", Target::Review,
     "rec_QVGmQPListInfo u 1 items"},
    {20339, 1, R"([9,"qp"])", Target::Teacher, "NtRc_SvSingQP qp"},
    {21407, 1, R"([-3,"qp"])", Target::Review, "rec_QVGmQPInfo qp"},
    {21401, 1, R"([-3,[["id","dt","gm","B","Bl","R","Rl","res"]]])", Target::Review,
     "rec_VRGmQPListInfo 1 items"},
    {21403, 1, "[-3,[]]", Target::Review, "rec_BocQPListInfo 0 items"},
    {21405, 1, R"([0,"qp",[[4,"d1","q","m","n"]]])", Target::Review, "rec_VRGmQPInfo qp 1 items"},
    {21411, 1, R"([-3,"qp",[]])", Target::Review, "rec_BocQPInfo qp 0 items"},
    {21405, 1, R"([9,"vr",[]])", Target::Teacher, "NtRc_SvSingQP vr"},
    // The post-game review, to the play room; step indexes stay behind.
    {20242, 1, "7", Target::Player, "fp_Begin"},
    {20244, 1, "[7,-1]", Target::Player, "fp_goPres"},
    {20264, 1, "[7,[@M]]", Target::Player, "fp_RecMoveStone (1,2) (3,4) @P"},
    {20266, 1, R"([7,["C",4,7]])", Target::Player, "fp_RecAddMark (4,7) C"},
    {20270, 1, "7", Target::Player, "fp_End true"},
};

TYPED_TEST(ChessBean, EveryRoomAnswerReachesTheRoomOfItsKindAndNumber) {
    ASSERT_TRUE(this->start());
    constexpr auto K = TypeParam::Kind;
    TMainForm& form = this->form();
    // The review room has a fixed local number for each game. The answers meant for it carry other
    // numbers, such as -3 and -5, so they cannot be routed by looking up a tab of that number.
    const int review =
        K == TZQChessKind::Chinese ? LocalRoomRecordViewerCChs : LocalRoomRecordViewerIChs;
    // The frames are reached through their common logging base, so one loop can compare rooms of
    // different types.
    std::map<Target, ChessLoggingFrame*> rooms{
        {Target::Teacher, this->template open_Room<TestChessSclRoom<K>>(9)},
        {Target::Student, this->template open_Room<TestChessStudentRoom<K>>(10)},
        {Target::Commentator, this->template open_Room<TestChessBocRoom<K>>(41)},
        {Target::Viewer, this->template open_Room<TestChessViewerRoom<K>>(42)},
        {Target::Relay, this->template open_Room<TestChessRelayRoom<K>>(31)},
        {Target::Review, this->template open_Room<TestChessReviewRoom<K>>(review)},
        {Target::Player, this->template open_Room<TestChessPlayRoom<K>>(7)}};
    // A room of the other game under a number of this one hears nothing.
    constexpr auto other =
        K == TZQChessKind::Chinese ? TZQChessKind::International : TZQChessKind::Chinese;
    // A student room of the other game with number 11. The teacher's operation pushed for 11 after
    // the table fits it by number and room type, so the game alone must keep it out.
    auto* stranger = this->template open_Room<TestChessStudentRoom<other>>(11);
    // Stands in for the record dialog of this game, which takes the answers that are not meant for
    // a room. It is put into the main window's pointer for the tested game before anything is
    // pushed.
    auto* dialog = new TestChessSvQPDialog<K>;
    (K == TZQChessKind::Chinese ? form.SVQPDLG_CCHS : form.SVQPDLG_ICHS) = dialog;

    // Adding 10000 turns the table's Chinese number into the international one that n() expects:
    // 21122 becomes 31122, which is 21122 again for Chinese chess and stays 31122 for the other
    // game.
    for (const RouteCase& c : route_Cases)
        this->server().push(c.type, TypeParam::n(c.head + 10000), chess_Body<TypeParam>(c.body));
    // From here on come answers that must not reach a room: one for the stranger's number, one the
    // commentator's room has no use for, and two empty record lists. They are pushed last, so the
    // box that ends the wait below comes after the table has been handled.
    this->server().push(1, TypeParam::n(30301), 11);
    this->server().push(1, TypeParam::n(31140), 41); // the commentator has no viewer's board
    this->server().push(1, TypeParam::n(30337), QJsonArray{"u", 0, QJsonArray{}});
    this->server().push(1, TypeParam::n(30281), QJsonArray{});
    ASSERT_TRUE(wait_Until([&] { return !this->session.boxes.texts().isEmpty(); }, 5000));

    // Built from the same table and grouped by target in table order, which is the order in which
    // each room should have logged its calls.
    std::map<Target, QStringList> expected;
    // Without a promotion code in the body, as in Chinese chess, the room is given -1.
    const QString promotion = TypeParam::IsIChs ? "12" : "-1";
    for (const RouteCase& c : route_Cases)
        expected[c.target] << QString(c.call).replace("@P", promotion);
    for (const auto& [target, room] : rooms) {
        SCOPED_TRACE(int(target));
        // For a target without cases expected[] would yield an empty list, so such a room would
        // have to stay silent.
        EXPECT_EQ(room->log, expected[target]);
    }
    EXPECT_TRUE(stranger->log.isEmpty());
    // The own-game and record answers for a number that has no teacher room
    // give the dialog its controls back and nothing more.
    EXPECT_EQ(dialog->log, (QStringList{"set_OpeCtrlEnable true", "set_OpeCtrlEnable true",
                                        "set_OpeCtrlEnable true"}));
    // Exactly one box, although the dialog got its controls back three times.
    EXPECT_EQ(this->session.boxes.texts(), QStringList{form.LANG_DIC->MSG_NOQPLISTINFO});
    delete dialog;
}

// The answers that open a room make the tab of their kind through the game's
// makers, captioned as the room's kind is, and fill the room.
enum class Caption { Game, Lesson, Broadcast, Relayed };
// An opening answer, the number its tab must get, the caption kind and the exact calls the new
// room must log. The room number is stated separately because its place in the body varies. An
// empty log means the room is opened and not filled.
struct OpeningCase {
    int head; // Chinese chess
    const char* body;
    int room;
    Caption caption;
    QStringList log;
};
// Each room number occurs once, because the tabs are counted, and the last entry marks the end of
// the wait. Several entries show which number is the room's: the broadcast body [31,41,...] opens
// 41, the second one, and the body starting with 14 opens 14 although 99 stands in its nested
// rule. The terms [10,30,60],[1,3,2] give "10 30 60 1 3 col 2": unlike in a received proposal, the
// colour is kept as sent.
const OpeningCase opening_Cases[] = {
    {20201, "5", 5, Caption::Game, {"add_user tester", "set_RMUserOwner tester", "set_ModeWait"}},
    {20203,
     R"([6,["lin","mori"],"lin"])",
     6,
     Caption::Game,
     {"add_userList [lin,mori]", "add_user tester", "set_RMUserOwner lin", "set_ModeWait"}},
    {20202,
     R"([[7,[10,30,60],[1,3,2]],[[@M]],["a"],"own","riv","rn",5,"bn",6,true,100,200])",
     7,
     Caption::Game,
     {"add_userList [a]", "add_user tester",
      "ini_RmInfo_SAT rule 10 30 60 1 3 col 2 1 items own riv rn bn 5 6 true 100 200"}},
    {20204,
     R"([[8,[10,30,60],[1,3,2]],[],[],"rn",5,"bn",6,"RJ+","own"])",
     8,
     Caption::Game,
     {"add_userList []", "add_user tester",
      "ini_RmInfo_OVR rule 10 30 60 1 3 col 2 0 items rn bn 5 6 RJ+ own"}},
    {20205,
     R"([[12,[10,30,60],[1,3,2]],[[@M]],["a"],"rn",5,"bn",6,"ST","own","op",1])",
     12,
     Caption::Game,
     {"add_userList [a]", "add_user tester",
      "ini_RmInfo_FPSingle rule 10 30 60 1 3 col 2 1 items rn bn 5 6 ST own op 1"}},
    {20206,
     R"([[13,[10,30,60],[1,3,2]],[],[],"rn",5,"bn",6,"ST","own","op",0,[[@M]],[["A",2,3]]])",
     13,
     Caption::Game,
     {"add_userList []", "add_user tester",
      "ini_RmInfo_FUStudy rule 10 30 60 1 3 col 2 0 items rn bn 5 6 ST own op 0 1 items 1 items"}},
    {20215,
     R"([14,100,200,"own","riv",true,2,[99,[10,30,60],[1,3,2]],[[@M]],["a"]])",
     14,
     Caption::Game,
     {"dotm_ReCCmBackToGmSelf 100 200 own riv true 2 rule 10 30 60 1 3 col 2 1 items [a]"}},
    {20211, "[9,true]", 9, Caption::Lesson, {"set_IsSound true", "add_user tester"}},
    {20334,
     R"([10,true,"t","tn",5,6,"qp",3,["s1"],[[1,2,1,5]],[["A",0,0]],[[@M]],[[@M]],[["B",1,1]],false])",
     10,
     Caption::Lesson,
     {"NtRec_IniRmInfo 10 true t tn 5 6 qp 3 [s1] 1 items 1 items 1 items 1 items 1 items false"}},
    {21101, "31", 31, Caption::Relayed, {}},
    {21116,
     R"([32,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,true,"res","boc",[100,2],[200,3],[[@M],[@M]]])",
     32,
     Caption::Relayed,
     {"ini_VRGmInfo rn rf rl bn bf bl gm 3600 60 30 3 oi 2 true res boc 100 2 200 3 2 items"}},
    {21121,
     R"([31,41,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,[[@M]],[100,2],[200,3],[[4,"d1","qp","mk","note"]]])",
     41,
     Caption::Broadcast,
     {"ini_FstSetInfo 31 41 game rn '' 2 1 items 100 2 200 3 1 items"}},
    {21157,
     R"([31,43,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,["u1"],[[@M]],[],[100,2],[200,3],"res"])",
     43,
     Caption::Broadcast,
     {"ini_FstSetInfo 31 43 game rn res 2 1 items 100 2 200 3 0 items", "add_userList [u1]"}},
    {21158,
     R"([31,44,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,"cm","cmn",7,15,12,[[@M]],[["A",1,2]],["u1","u2"],[[@M],[@M]],[[4,"d1","qp","mk","note"]],[100,2],[200,3],"res"])",
     44,
     Caption::Broadcast,
     {"ini_FstSetInfo 31 44 game rn res 2 2 items 100 2 200 3 1 items [u1,u2] cm cmn 7 15 12 1 "
      "items 1 items"}},
};

// Unlike the routing case, no room is opened by hand: each answer has to find its maker, create
// the tab, caption it and fill the room.
TYPED_TEST(ChessBean, OpeningAnswersMakeTheTabOfTheirKind) {
    ASSERT_TRUE(this->start());
    constexpr auto K = TypeParam::Kind;
    constexpr int kind = int(K);
    TMainForm& form = this->form();
    const TZQGOLangDic& d = *form.LANG_DIC;
    TZQRoomMakers makers = form.get_RoomMakers();
    // Wraps a lambda that returns a concrete room type into one returning the common interface
    // pointer. The inner lambda is captured by value, as the makers are used long after this line.
    const auto maker = [](auto made) {
        return [made]() -> TZQGoFrameInterface* { return made(); };
    };
    // Keyed by game and room type. The play room's maker from start() is still in the copy, so the
    // game rooms among the cases need no entry here.
    makers.ChessRooms[{kind, RoomTypeSchool}] = maker([] { return new TestChessSclRoom<K>; });
    makers.ChessRooms[{kind, RoomTypeStudent}] = maker([] { return new TestChessStudentRoom<K>; });
    makers.ChessRooms[{kind, RoomTypeBroadcast}] = maker([] { return new TestChessBocRoom<K>; });
    makers.ChessRooms[{kind, RoomTypeBroadcastViewer}] =
        maker([] { return new TestChessViewerRoom<K>; });
    makers.ChessRooms[{kind, RoomTypeRelayOperator}] =
        maker([] { return new TestChessRelayRoom<K>; });
    form.set_RoomMakers(makers);

    // Room 5 opens twice, the first case's opening after this one: the second
    // makes no second tab. The openings are handled in order, so the last
    // case's tab comes after both.
    this->server().push(1, TypeParam::n(30201), 5);
    for (const OpeningCase& c : opening_Cases)
        this->server().push(1, TypeParam::n(c.head + 10000), chess_Body<TypeParam>(c.body));
    const int last = std::size(opening_Cases) - 1;
    // The pushes are answered later, from the event loop, so the last room's tab has to be waited
    // for before anything is counted. An ASSERT, since the checks below need the rooms.
    ASSERT_TRUE(wait_Until([&] { return form.get_RoomFrame(opening_Cases[last].room); }, 5000));

    QTabWidget& pages = *form.PageControl_Main;
    // One tab per case behind the window's fixed pages. A second tab for room 5 would make the
    // count one too high.
    ASSERT_EQ(pages.count(), TMainForm::FirstRoomPage + int(std::size(opening_Cases)));
    const QString relayed = TypeParam::IsIChs ? d.ROOM_ICVGMRM : d.ROOM_CCVGMRM;
    const QString broadcast = TypeParam::IsIChs ? d.ROOM_ICBDRM : d.ROOM_CCBDRM;
    for (const OpeningCase& c : opening_Cases) {
        SCOPED_TRACE(c.head);
        // Filled in by get_RoomFrame() together with the frame it returns, and then used to read
        // the tab's caption.
        int page = -1;
        auto* frame = dynamic_cast<ChessLoggingFrame*>(form.get_RoomFrame(c.room, page));
        ASSERT_TRUE(frame);
        const QString number = QString::number(c.room);
        // Must stay in the order of the Caption enum, whose value is used as the index: Game 0,
        // Lesson 1, Broadcast 2, Relayed 3. The first two captions are put together from number
        // and words, the last two come from a text with the placeholder %1%.
        const QString captions[] = {number + d.USPOS_ROOMHD + d.USPOS_RMGM,
                                    number + d.USPOS_ROOMHD + d.USPOS_RMCLASS,
                                    QString(broadcast).replace("%1%", number, Qt::CaseInsensitive),
                                    QString(relayed).replace("%1%", number, Qt::CaseInsensitive)};
        EXPECT_EQ(pages.tabText(page), captions[int(c.caption)]);
        QStringList expected = c.log;
        expected.replaceInStrings("@P", TypeParam::IsIChs ? "12" : "-1");
        // For room 5 this also shows that the repeated opening did not fill the room a second
        // time, since its calls are expected once.
        EXPECT_EQ(frame->log, expected);
        EXPECT_EQ(frame->get_RoomNum(), c.room);
    }
}

} // namespace
