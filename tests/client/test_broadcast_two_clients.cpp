// A Go broadcast between two real clients through the relaying scripted
// server: "op" operates the relayed game and comments on it in this process,
// "vw" watches the broadcast in a child process (the second client, whose
// broadcast steps are written here too).

#include "tests/client/BocViewerSteps.h"
#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"
#include "tests/go/GoBoardClick.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/rooms/CFrameBocLkOnRoom.h"
#include "go/rooms/CFrameBocRoom.h"
#include "go/rooms/CFrameVitrualGMRoom.h"
#include "go/rooms/CZQGOVRGmMng.h"
#include "go/rooms/CZQGoBocLkOnMng.h"
#include "go/rooms/CZQGoBocPSDMng.h"
#include "go/rooms/CZQGoBocSmallBdMng.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/bets/CDialogBetInfo.h"
#include "rooms/bets/CDialogToBet.h"
#include "rooms/bets/CFrameBetBar.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

// The script's server must number the relayed game 57 and the broadcast 60: both clients look up
// their room frames by these numbers, and the expected message bodies contain them.
constexpr int PairRelayRoom = 57;
constexpr int PairBocRoom = 60;
constexpr int PairWaitMs = SecondClientWaitMs;

// The viewer's side: the second client's steps.

TFrameBocLkOnRoom* viewerStep_Room(TMainForm& form, const QJsonObject& step) {
    return dynamic_cast<TFrameBocLkOnRoom*>(form.get_RoomFrame(step.value("room").toInt()));
}

// What the viewer sees: the commentary board, the small board, the pane, the bets.
QJsonObject viewerStep_Snapshot(const TFrameBocLkOnRoom& room) {
    const TZQGoBocLkOnMng& board = *room.get_LkOnBoard();
    // The characters are joined in list order, so "A" matches exactly one mark A and an empty
    // string matches a board without marks.
    QString marks;
    for (const Stone_Mark& mark : board.St_Marks)
        marks += mark.adchr;
    // These keys are the names that "until" in a script may use. Values are compared as JSON
    // values, so the type counts too: index 4 matches 4 but not "4".
    return {{"mode", board.Now_Mod},
            {"board", int(board.Logic_Board->get_NowBoardStones().size())},
            {"small", int(room.get_SmallBoard()->get_BocRoomRealStoneList().size())},
            {"index", room.get_NowStIdx()},
            {"marks", marks},
            {"pane", room.WB_GMVaryMsg->toPlainText()},
            {"bk", room.Panel_Bet->Label_BkBet->text()},
            {"wt", room.Panel_Bet->Label_WtBet->text()},
            {"line", room.Label_BocMngUserInfo->text()},
            {"users", room.get_UserIds().join(' ')}};
}

// Waits until every item of "until" holds ("pane" only has to be in the pane).
int viewerStep_Wait(TMainForm& form, const QJsonObject& step, QJsonObject& saw,
                    const std::function<bool(const QString&)>&) {
    // A step returns 0 to be called again later and 1 when it is done, so it must look at the
    // present state and come back rather than block.
    TFrameBocLkOnRoom* room = viewerStep_Room(form, step);
    if (!room)
        return 0;
    // One snapshot serves the whole check, so all items have to hold at the same moment. With
    // board 4, small 4 and index 4 asked for, a snapshot with index 3 fails as a whole, and the
    // next call starts afresh.
    const QJsonObject now = viewerStep_Snapshot(*room);
    // What the viewer saw last, also when the wait runs out.
    for (auto it = now.begin(); it != now.end(); ++it)
        saw[it.key()] = it.value();
    // A key that the snapshot does not have gives an undefined value, which equals nothing, so a
    // misspelt key makes the wait run out. An empty "until" holds as soon as the room is open.
    const QJsonObject until = step.value("until").toObject();
    for (auto it = until.begin(); it != until.end(); ++it) {
        const bool holds = it.key() == "pane"
                               ? now.value("pane").toString().contains(it.value().toString())
                               : now.value(it.key()) == it.value();
        if (!holds)
            return 0;
    }
    return 1;
}

// Has to run before viewerStep_Enter, so that the hall's double click finds a maker for the
// look-on room. The makers are read, changed in one place and set again, which keeps the others as
// they were.
int viewerStep_Rooms(TMainForm& form, const QJsonObject&, QJsonObject&,
                     const std::function<bool(const QString&)>&) {
    TZQRoomMakers makers = form.get_RoomMakers();
    TMainForm* main = &form;
    makers.GoBocLkOnRoom = [main]() -> TZQGoFrameInterface* {
        return new TFrameBocLkOnRoom(*main);
    };
    form.set_RoomMakers(makers);
    return 1;
}

// A double click on the room's row in the hall, then the room as it opened.
int viewerStep_Enter(TMainForm& form, const QJsonObject& step, QJsonObject& saw,
                     const std::function<bool(const QString&)>&) {
    // The step is called again and again until the room is open, but the double click must go out
    // once. The flag lives as long as the process, so a script can enter by this step only once.
    static bool asked = false;
    if (TFrameBocLkOnRoom* room = viewerStep_Room(form, step)) {
        // These values are from the first call that finds the room open, so they show the state on
        // entry and not a later one.
        const QJsonObject now = viewerStep_Snapshot(*room);
        for (auto it = now.begin(); it != now.end(); ++it)
            saw[it.key()] = it.value();
        saw["type"] = room->get_RoomType();
        saw["tools"] = room->Btn_RefreshWithRmOwner->isEnabled();
        return 1;
    }
    TFrameHall& hall = *form.frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_Go;
    TZQReportListView::Item* row = rooms.find_Item(0, QString::number(step.value("room").toInt()));
    // The order of the two tests matters: while the row is missing, the exchange is not reached
    // and the flag stays false. A room that the hall does not list yet therefore does not use up
    // the one double click.
    if (!row || std::exchange(asked, true))
        return 0;
    // The handler is passed the list and no row, so the row has to be selected first.
    rooms.set_Selected(row);
    hall.ListView_RmInfo_DblClick(&rooms);
    return 0;
}

// A click on the pane's first diagram link of the shown move: the look-on dialog's stones.
int viewerStep_Diagram(TMainForm& form, const QJsonObject& step, QJsonObject& saw,
                       const std::function<bool(const QString&)>&) {
    TFrameBocLkOnRoom* room = viewerStep_Room(form, step);
    if (!room)
        return 0;
    // The open dialog is looked for before the link is clicked: one call clicks, a later one finds
    // the dialog and reads it. There is no flag here, so the click is repeated on each call until
    // the dialog is visible.
    auto* dialog = dynamic_cast<TDialogGameLookOn*>(form.user_sgfsddlg.data());
    if (dialog && dialog->isVisible()) {
        saw["stones"] = int(dialog->Mng_LookOn->Logic_Board->get_NowBoardStones().size());
        saw["info"] = dialog->Memo_Orbit->toPlainText();
        // Escape closes it, wherever the keyboard is in it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the next line already sees whether the
        // dialog closed. It does not take ownership either, which is why the event can live on the
        // stack.
        QApplication::sendEvent(dialog->Memo_Orbit, &escape);
        saw["closed"] = !dialog->isVisible();
        return 1;
    }
    // There is no list, or an empty one, until a diagram for the shown move has arrived. The
    // script waits for index 3 first, so the list asked for here is that of move 3.
    const QList<ZQMornaSmcDgm_Info>* shown = room->get_BocDgms().get_dgmlist(room->get_NowStIdx());
    if (!shown || shown->isEmpty())
        return 0;
    // The click itself carries no diagram number, so the id is put into its element beforehand.
    room->WB_GMVaryMsg->setElementValue(QStringLiteral("hd_scdgmpt"), shown->first().sdgm_id);
    room->WB_GMVaryMsg->clickElement(QStringLiteral("hd_scdgevent"));
    return 0;
}

// Asks to stake, then stakes on white with the step's amount.
int viewerStep_Bet(TMainForm& form, const QJsonObject& step, QJsonObject& saw,
                   const std::function<bool(const QString&)>&) {
    static bool asked = false;
    TFrameBocLkOnRoom* room = viewerStep_Room(form, step);
    if (!room)
        return 0;
    // The dialog does not come with the click below but on a later call. The money label is read
    // before OK is clicked, since the dialog may be gone afterwards.
    if (auto* dialog = dynamic_cast<TDialogToBet*>(QApplication::activeModalWidget())) {
        saw["money"] = dialog->Label_SelfMny->text();
        dialog->sel_BetColor(step.value("colour").toInt());
        dialog->bet_SomeMoney(step.value("amount").toInt());
        click(dialog->Btn_OK);
        return 1;
    }
    // Clicked once only; the following calls just look for the dialog.
    if (!std::exchange(asked, true))
        click(room->Panel_Bet->Btn_ToBet);
    return 0;
}

// The stakes dialog as it opens, then closed.
int viewerStep_BetInfo(TMainForm& form, const QJsonObject& step, QJsonObject& saw,
                       const std::function<bool(const QString&)>&) {
    static bool asked = false;
    TFrameBocLkOnRoom* room = viewerStep_Room(form, step);
    if (!room)
        return 0;
    if (auto* dialog = dynamic_cast<TDialogBetInfo*>(QApplication::activeModalWidget())) {
        // Everything is copied out before the click on Close, after which the dialog must not be
        // touched.
        saw["bk_total"] = dialog->Label_BkTotal->text();
        saw["wt_total"] = dialog->Label_WtTotal->text();
        saw["bk_share"] = dialog->Label_CmpBk->text();
        saw["wt_share"] = dialog->Label_CmpWt->text();
        saw["bk_self"] = dialog->Label_BkSelfBet->text();
        saw["wt_self"] = dialog->Label_WtSelfBet->text();
        const TZQReportListView& white = *dialog->LstView_WtBet;
        // With no stake on white there is no item 0 to read, so an empty string is reported
        // instead.
        saw["wt_first"] = white.row_Count() ? white.get_Cell(white.item_At(0), 0) : QString();
        click(dialog->Btn_Close);
        return 1;
    }
    // The dialog runs modal: opened from its own event, so that the steps' timer goes on.
    if (!std::exchange(asked, true))
        QTimer::singleShot(0, room, [room] { click(room->Panel_Bet->Btn_BetInfo); });
    return 0;
}

// Works the other way round from the other steps: the missing room is the success. The first call
// clicks the leave button, and a later one finds the frame gone. It would also succeed at once if
// the room had never opened, so it belongs after the steps that prove it open.
int viewerStep_Close(TMainForm& form, const QJsonObject& step, QJsonObject&,
                     const std::function<bool(const QString&)>&) {
    static bool asked = false;
    TFrameBocLkOnRoom* room = viewerStep_Room(form, step);
    if (!room)
        return 1;
    if (!std::exchange(asked, true))
        click(room->Btn_RExtRoom);
    return 0;
}

// The operator's side.

struct BroadcastPair {
    // Members are destroyed in reverse order, so the modal driver goes first and the session with
    // its form and server last.
    MainFormSession session;
    TestModalDriver modals;

    ::testing::AssertionResult start() {
        if (auto started = session.start(QStringLiteral("broadcast_pair.json")); !started)
            return started;
        // The makers are set before the login, so both kinds of room can be built from the moment
        // the hall is there.
        TMainForm* form = session.form.get();
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.GoVRGmRoom = [form]() -> TZQGoFrameInterface* {
            return new TFrameVitrualGMRoom(*form);
        };
        makers.GoBocRoom = [form]() -> TZQGoFrameInterface* { return new TFrameBocRoom(*form); };
        form->set_RoomMakers(makers);
        form->resize(1200, 800);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("op"), QStringLiteral("pw"));
        // Being logged in is not enough: the test goes on only when the user data has arrived too
        // and shows the manager type.
        if (!wait_Until(
                [form] {
                    return form->is_LoggedIn() &&
                           form->USER_INFO->user_type == TFrameHallLists::ManagerType;
                },
                5000))
            return ::testing::AssertionFailure() << "no manager in the hall";
        return ::testing::AssertionSuccess();
    }
    TMainForm& form() const { return *session.form; }
    // Null for a missing room or one of another type, so the result can serve directly as a wait
    // condition.
    template <class Room> Room* room(int number) const {
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    // Counts all messages with this head since the start, not just new ones: after four moves,
    // wait_Heads(1106, 4) waits for the fourth.
    bool wait_Heads(int head, int count) const {
        return wait_Until([&] { return session.server.heads(head, "op").size() >= count; }, 5000);
    }
    // At least one such message must have come, because last() needs a list that is not empty.
    // Item 2 of an entry is the message's body.
    QJsonValue last_Body(int head, const QString& from = QStringLiteral("op")) const {
        return session.server.heads(head, from).last().at(2);
    }
    // The handler is registered before the menu action is triggered, as the dialog may run modally
    // inside trigger(). It keeps its own copy of "choose", so it does not depend on this call
    // still running.
    void create_Room(const std::function<void(TDialogCrtNewRoom&)>& choose) {
        modals.on<TDialogCrtNewRoom>([choose](TDialogCrtNewRoom& dialog) {
            choose(dialog);
            dialog.Btn_Ok->click();
        });
        form().frame_hall->PopMenu_CrtRoom->actions().first()->trigger();
    }
};

// Several steps share "boc_wait", so "as" gives each its own name for wait_Step in the test. Steps
// made by viewer_Do are found under their "do" name.
QJsonObject viewer_Wait(const char* as, const QJsonObject& until) {
    return {{"do", "boc_wait"}, {"as", as}, {"room", PairBocRoom}, {"until", until}};
}

QJsonObject viewer_Do(const char* what) {
    return {{"do", what}, {"room", PairBocRoom}};
}

QJsonArray viewer_Script() {
    QJsonObject bet = viewer_Do("boc_bet");
    bet["colour"] = 2;
    bet["amount"] = 300;
    // The viewer goes through this list on its own while the test operates the other client, and
    // the waits keep the two in step. In "study" the board has 4 stones at index 3: three moves
    // and the study stone. When the commentator is gone, it has 4 at index 4: the four moves
    // themselves, without the mark.
    return {QJsonObject{{"do", "login"}, {"id", "vw"}},
            viewer_Do("boc_rooms"),
            viewer_Do("boc_enter"),
            viewer_Wait("four moves", {{"board", 4}, {"small", 4}, {"index", 4}}),
            viewer_Wait("study", {{"mode", 16}, {"board", 4}, {"marks", "A"}, {"index", 3},
                                  {"pane", "Better is A"}}),
            viewer_Do("boc_diagram"),
            viewer_Wait("bet record", {{"bk", "100%"}, {"wt", "0%"}}),
            bet,
            viewer_Wait("own stake", {{"bk", "70%"}, {"wt", "30%"}}),
            viewer_Do("boc_betinfo"),
            viewer_Wait("commentator gone", {{"mode", 14}, {"board", 4}, {"marks", ""},
                                             {"index", 4}}),
            viewer_Do("boc_close")};
}

// The Done-when of the broadcast rooms: setting up, live moves, a diagram,
// bets and leaving, with the viewer in a second client.
TEST(BroadcastTwoClients, CommentatorAndViewerThroughTheRelay) {
    BroadcastPair s;
    ASSERT_TRUE(s.start());
    ScriptedServer& server = s.session.server;
    SecondClient vw;
    ASSERT_TRUE(vw.start(QStringLiteral("vw"), server.tcpPort, server.udpPort, viewer_Script()));
    // The viewer is logged in and has its room maker before any room is created; its next step
    // then watches the hall for room 60.
    ASSERT_TRUE(vw.wait_Step("boc_rooms", PairWaitMs).value("ok").toBool());

    // Setting up: the relayed-game room, then the broadcast on it.
    s.create_Room([](TDialogCrtNewRoom& dialog) {
        dialog.RdBtn_VirGmRm->setChecked(true);
        dialog.Memo_RmMsg->setPlainText(QStringLiteral("Title match, game 3"));
    });
    ASSERT_TRUE(wait_Until([&] { return s.room<TFrameVitrualGMRoom>(PairRelayRoom); }, 5000));
    TFrameVitrualGMRoom& relay = *s.room<TFrameVitrualGMRoom>(PairRelayRoom);
    relay.get_Board()->Is_SoundPlay = false;
    // The hall must know the relayed room before the broadcast is created: the request checked
    // below names room 57, though the dialog handler only picks the kind of room.
    ASSERT_TRUE(wait_Until([&] { return s.form().frame_hall->get_RoomInfo_InAll(PairRelayRoom); },
                           5000));
    s.create_Room([](TDialogCrtNewRoom& dialog) { dialog.RdBtn_RmBdBoc->setChecked(true); });
    ASSERT_TRUE(s.wait_Heads(1120, 1));
    EXPECT_EQ(s.last_Body(1120), (QJsonArray{PairRelayRoom, QString(), false, QString()}));
    ASSERT_TRUE(wait_Until([&] { return s.room<TFrameBocRoom>(PairBocRoom); }, 5000));
    TFrameBocRoom& boc = *s.room<TFrameBocRoom>(PairBocRoom);
    boc.set_StoneSoundAffect(false);
    EXPECT_EQ(boc.get_RelayRoom(), PairRelayRoom);
    EXPECT_FALSE(boc.Btn_goPres->isEnabled());
    // Taken on entry, before the game starts, so the mode is -1 here, against the 16 and 14 waited
    // for later.
    const QJsonObject entered = vw.wait_Step("boc_enter", PairWaitMs);
    ASSERT_TRUE(entered.value("ok").toBool());
    EXPECT_EQ(entered.value("type").toInt(), RoomTypeBroadcastViewer);
    EXPECT_EQ(entered.value("mode").toInt(), -1);
    EXPECT_FALSE(entered.value("tools").toBool());
    EXPECT_TRUE(entered.value("line").toString().contains(QStringLiteral("Operator")));
    // The server runs in this process, so the viewer's messages can be checked here as directly as
    // the operator's.
    EXPECT_EQ(server.heads(904, "vw").last().at(2), (QJsonArray{PairBocRoom, QString()}));

    // Live moves from the operator's board reach both rooms.
    relay.Edit_GMName->setText(QStringLiteral("Title match"));
    relay.Edit_BKName->setText(QStringLiteral("Kaz"));
    relay.Edit_BKLevel->setText(QStringLiteral("8d"));
    relay.Edit_WTName->setText(QStringLiteral("Lin"));
    relay.Edit_WTLevel->setText(QStringLiteral("9d"));
    click(relay.Btn_SureGmInfo);
    // If the game data does not go out, the failure shows the texts of the message boxes, which
    // may tell why.
    ASSERT_TRUE(s.wait_Heads(1102, 1)) << s.session.boxes.texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(wait_Until([&] { return relay.Btn_GmStart->isEnabled(); }, 5000));
    click(relay.Btn_GmStart);
    ASSERT_TRUE(wait_Until([&] { return relay.get_Board()->is_InGaming(); }, 5000));
    // The broadcast room learns of the start separately from the operator's board, so both are
    // awaited before the first stone is clicked.
    ASSERT_TRUE(wait_Until([&] { return boc.get_GameState() == 2; }, 5000));
    const QList<QPoint> moves{{3, 3}, {15, 15}, {3, 15}, {15, 3}};
    for (const QPoint& at : moves)
        click_GoPoint(*relay.get_Board()->Ctrl_Show, at.x(), at.y());
    ASSERT_TRUE(s.wait_Heads(1106, 4));
    // Black begins and the colours alternate, so the fourth move is white's: colour 2, then the
    // point 15, 3.
    EXPECT_EQ(s.last_Body(1106).toArray().at(1).toArray(), (QJsonArray{2, 15, 3}));
    ASSERT_TRUE(wait_Until(
        [&] { return boc.get_PSDBoard()->Logic_Board->get_NowBoardStones().size() == 4; }, 5000));
    EXPECT_EQ(boc.get_SmallBoard()->get_BocRoomRealStoneList().size(), 4);
    EXPECT_EQ(boc.get_NowStIdx(), 4);
    EXPECT_TRUE(vw.wait_Step("four moves", PairWaitMs).value("ok").toBool());

    // The diagram: one back, a study stone, the mark A and the note.
    click(boc.Btn_goPres);
    click(boc.Btn_Study);
    // One step back from move 4 leaves three stones, and this study stone makes four again.
    click_GoPoint(*boc.get_PSDBoard()->Ctrl_Show, 9, 9);
    boc.ChkBox_Add->setChecked(true);
    // With the box checked, a click sets a mark and no stone, so the count stays at 4 and the
    // viewer gets the mark A.
    click_GoPoint(*boc.get_PSDBoard()->Ctrl_Show, 4, 4);
    boc.Memo_GmVaryText->setPlainText(QStringLiteral("Better is A"));
    click(boc.Btn_UpChange);
    // Checked before anything is awaited, because the button is off only while the diagram is
    // under way. Further down it is awaited on again, and the note's input is empty by then.
    EXPECT_FALSE(boc.Btn_UpChange->isEnabled());
    ASSERT_TRUE(s.wait_Heads(1149, 1));
    const QJsonArray diagram = s.last_Body(1149).toArray();
    ASSERT_EQ(diagram.size(), 6);
    EXPECT_EQ(diagram.at(0).toInt(), PairBocRoom);
    EXPECT_EQ(diagram.at(1).toInt(), 3);
    EXPECT_EQ(diagram.at(2).toString(), QStringLiteral("op"));
    EXPECT_FALSE(diagram.at(3).toString().isEmpty());
    EXPECT_FALSE(diagram.at(4).toString().isEmpty());
    EXPECT_EQ(diagram.at(5).toString(), QStringLiteral("Better is A"));
    // At move 3 the first mode sent is 15 and the last 16, the one the viewer's "study" wait asks
    // for.
    EXPECT_EQ(s.last_Body(1127), (QJsonArray{PairBocRoom, 16, 3}));
    EXPECT_EQ(server.heads(1127, "op").first().at(2), (QJsonArray{PairBocRoom, 15, 3}));
    EXPECT_EQ(s.last_Body(1135), (QJsonArray{PairBocRoom, 3}));
    ASSERT_TRUE(wait_Until([&] { return boc.Btn_UpChange->isEnabled(); }, 5000));
    EXPECT_TRUE(boc.WB_GMVaryMsg->toPlainText().contains(QStringLiteral("Better is A")));
    EXPECT_TRUE(boc.Memo_GmVaryText->toPlainText().isEmpty());
    EXPECT_TRUE(vw.wait_Step("study", PairWaitMs).value("ok").toBool());
    const QJsonObject opened = vw.wait_Step("boc_diagram", PairWaitMs);
    EXPECT_TRUE(opened.value("ok").toBool());
    // Three moves and the study stone; the mark does not count as a stone.
    EXPECT_EQ(opened.value("stones").toInt(), 4);
    EXPECT_TRUE(opened.value("closed").toBool());
    // The diagram names no players: no empty player lines.
    EXPECT_FALSE(opened.value("info").toString().contains(QStringLiteral("( ")))
        << opened.value("info").toString().toStdString();

    // Bets: a stake on black pushed, then the viewer's on white.
    QJsonArray stakes{QJsonValue(QJsonArray{"otto", "Otto", "700"})};
    const QJsonArray standing{0, 0, "", "", QJsonArray{}};
    // Black's stakes come before white's. With 700 against nothing, the shares are 100% and 0%.
    server.push(2, 413, QJsonArray{PairBocRoom, stakes, QJsonArray{}, standing, standing});
    ASSERT_TRUE(wait_Until([&] { return boc.Panel_Bet->Label_BkBet->text() == "100%"; }, 5000));
    EXPECT_EQ(boc.Panel_Bet->Label_WtBet->text(), QStringLiteral("0%"));
    EXPECT_TRUE(vw.wait_Step("bet record", PairWaitMs).value("ok").toBool());
    const QJsonObject staked = vw.wait_Step("boc_bet", PairWaitMs);
    EXPECT_TRUE(staked.value("ok").toBool());
    // The own money of the server's answer, in groups of digits.
    EXPECT_EQ(QString(staked.value("money").toString()).remove(QRegularExpression("\\D")),
              QStringLiteral("5000"));
    EXPECT_EQ(server.heads(415, "vw").last().at(2).toInt(), PairBocRoom);
    // The viewer's step ends with its click on OK, which may be before the stake has reached the
    // server, so the message has to be awaited.
    ASSERT_TRUE(wait_Until([&] { return !server.heads(411, "vw").isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(411, "vw").last().at(2), (QJsonArray{PairBocRoom, 2, "300"}));
    // 700 on black and 300 on white make 1000, hence 70% and 30%.
    ASSERT_TRUE(wait_Until([&] { return boc.Panel_Bet->Label_BkBet->text() == "70%"; }, 5000));
    EXPECT_EQ(boc.Panel_Bet->Label_WtBet->text(), QStringLiteral("30%"));
    EXPECT_TRUE(vw.wait_Step("own stake", PairWaitMs).value("ok").toBool());
    const QJsonObject info = vw.wait_Step("boc_betinfo", PairWaitMs);
    EXPECT_EQ(info.value("bk_total").toString(), QStringLiteral("700"));
    EXPECT_EQ(info.value("wt_total").toString(), QStringLiteral("300"));
    EXPECT_EQ(info.value("wt_first").toString(), QStringLiteral("Vw"));
    EXPECT_EQ(info.value("wt_self").toString(), QStringLiteral("300"));
    // The viewer staked on white only, so his own stake on black is an empty text, not a zero.
    EXPECT_EQ(info.value("bk_self").toString(), QString());

    // Leaving: the commentator keeps the room; the viewer closes his tab.
    boc.Mnu_ExtMtnRm->trigger();
    ASSERT_TRUE(s.wait_Heads(1153, 1));
    EXPECT_EQ(s.last_Body(1153), (QJsonArray{PairRelayRoom, PairBocRoom}));
    // Only the operator's frame goes away. The viewer's room stays open, returns to the four moves
    // and is closed by its own step.
    EXPECT_TRUE(wait_Until([&] { return !s.room<TFrameBocRoom>(PairBocRoom); }, 5000));
    const QJsonObject gone = vw.wait_Step("commentator gone", PairWaitMs);
    EXPECT_TRUE(gone.value("ok").toBool()) << QJsonDocument(gone).toJson().toStdString();
    EXPECT_TRUE(vw.wait_Step("boc_close", PairWaitMs).value("ok").toBool());
    // The viewer's step is done when its frame is gone, and the message about it may arrive a
    // little later.
    ASSERT_TRUE(wait_Until([&] { return !server.heads(1160, "vw").isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(1160, "vw").last().at(2), (QJsonArray{PairRelayRoom, PairBocRoom}));
    EXPECT_TRUE(vw.finished(PairWaitMs));
    // Checked after the viewer has finished, so that the whole run counts: neither client may have
    // sent head 1400.
    EXPECT_TRUE(server.heads(1400, "vw").isEmpty());
    EXPECT_TRUE(server.heads(1400, "op").isEmpty());
}

} // namespace

// Stands outside the unnamed namespace so that other code can reach it through the header. The
// keys are the "do" names of the script, apart from "login", which is not handled here. The map is
// built on the first call and lives on, so the reference stays valid.
const std::map<QString, BocViewerStep>& boc_ViewerSteps() {
    static const std::map<QString, BocViewerStep> steps{
        {"boc_rooms", viewerStep_Rooms},   {"boc_enter", viewerStep_Enter},
        {"boc_wait", viewerStep_Wait},     {"boc_diagram", viewerStep_Diagram},
        {"boc_bet", viewerStep_Bet},       {"boc_betinfo", viewerStep_BetInfo},
        {"boc_close", viewerStep_Close}};
    return steps;
}
