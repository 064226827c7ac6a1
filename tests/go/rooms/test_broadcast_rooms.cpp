// Both broadcast room frames over the real main window and the relaying
// scripted server: a commentator's room 60 and a viewer's room 61 in one
// client, the server relaying the commentator's board to the viewer and the
// test pushing the live game to both; and the stakes dialog.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/go/GoBoardClick.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CDialogGameLookOn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "go/rooms/CFrameBocLkOnRoom.h"
#include "go/rooms/CFrameBocRoom.h"
#include "go/rooms/CZQGoBocLkOnMng.h"
#include "go/rooms/CZQGoBocPSDMng.h"
#include "go/rooms/CZQGoBocSmallBdMng.h"
#include "models/bets/CZQGOBetInfo.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/bets/CDialogBetInfo.h"
#include "rooms/bets/CDialogToBet.h"
#include "rooms/bets/CFrameBetBar.h"
#include "rooms/broadcast/CFrameBocRoomKit.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// The first value of the 1121, 1157 and 1158 bodies below, ahead of the number of the room that
// opens. The frames are looked up by that second number, 60 or 61.
constexpr int RelayRoom = 57;
constexpr int CommentatorRoom = 60;
constexpr int ViewerRoom = 61;

// Live moves without captures.
const QList<TZQGoStone> BocLiveMoves = {
    {3, 3, GoColorBlack}, {15, 15, GoColorWhite}, {3, 15, GoColorBlack},
    {15, 3, GoColorWhite}, {9, 9, GoColorBlack},  {9, 3, GoColorWhite},
    {3, 9, GoColorBlack}, {15, 9, GoColorWhite},  {9, 15, GoColorBlack},
};

// Twelve values that callers append one by one, so they lie flat in the body instead of as a
// nested array. Their order is the message's order: the first one is the name the viewer's
// Label_BlackName is later expected to show.
QJsonArray boc_GameInfo() {
    return {"Kaz", "", "8d", "Lin", "", "9d", "Title match", 3600, 30, 3, "6.5", "game 3"};
}

QJsonArray boc_Clock() {
    return {0, 0};
}

// 1121: the commentator's room, before the game starts.
QJsonArray commentator_Opening() {
    QJsonArray body{RelayRoom, CommentatorRoom};
    for (const QJsonValue& item : boc_GameInfo())
        body.append(item);
    // Each entry is wrapped in QJsonValue because a braced list in a range-for needs a single
    // element type. The wrapping also keeps an empty array as an element of its own, so the later
    // values stay in their places.
    for (const QJsonValue& item :
         {QJsonValue(1), QJsonValue(QJsonArray{}), QJsonValue(boc_Clock()),
          QJsonValue(boc_Clock()), QJsonValue(QJsonArray{})})
        body.append(item);
    return body;
}

// 1158: the viewer's room, the commentator (the own user) before the game.
QJsonArray viewer_Opening(int room, const QString& commentator, const QString& nick) {
    QJsonArray body{RelayRoom, room};
    for (const QJsonValue& item : boc_GameInfo())
        body.append(item);
    // After the game info come the state, the commentator's id and nick, three numbers, five
    // arrays, two clocks and a text. Tests that enter a running game build this list themselves,
    // with the moves in the fourth array and the diagrams in the fifth.
    for (const QJsonValue& item :
         {QJsonValue(1), QJsonValue(commentator), QJsonValue(nick), QJsonValue(20),
          QJsonValue(-1), QJsonValue(0), QJsonValue(QJsonArray{}), QJsonValue(QJsonArray{}),
          QJsonValue(QJsonArray{}), QJsonValue(QJsonArray{}), QJsonValue(QJsonArray{}),
          QJsonValue(boc_Clock()), QJsonValue(boc_Clock()), QJsonValue(QString())})
        body.append(item);
    return body;
}

// The colour goes first in the message, while BocLiveMoves lists it last. The first move sent to
// room 60 thus becomes [60, [black, 3, 3], [0, 0], [0, 0]].
QJsonArray live_Move(int room, const TZQGoStone& st) {
    return {room, QJsonArray{st.st_color, st.pos_x, st.pos_y}, boc_Clock(), boc_Clock()};
}

// One logged-in client with both broadcast frames available. The order is start(), then the pushes
// that open the rooms, then everything that goes through commentator() and viewer(). The modal
// driver is declared after the session and so is destroyed before it.
struct BroadcastFrames {
    MainFormSession session;
    TestModalDriver modals;

    ::testing::AssertionResult start() {
        if (auto started = session.start(QStringLiteral("broadcast_frames.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        // The makers are taken, changed in two places and set back, so the others stay as the form
        // had them. This is done before the login, hence before a message can ask for a broadcast
        // room.
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.GoBocRoom = [form]() -> TZQGoFrameInterface* { return new TFrameBocRoom(*form); };
        makers.GoBocLkOnRoom = [form]() -> TZQGoFrameInterface* {
            return new TFrameBocLkOnRoom(*form);
        };
        form->set_RoomMakers(makers);
        form->resize(1200, 800);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // The client's 2102 arriving at the server is the sign that the login got as far as the
        // hall. Rooms pushed before that would meet a client that is still logging in.
        if (!wait_Until([&] { return !session.server.heads(2102).isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }
    // Gives null as long as there is no such room, and also when the number belongs to a frame of
    // another class. That lets a wait poll it until the frame is there.
    template <class Room> Room* room(int number) const {
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    // Both rooms open, as 1121 and 1158 open them.
    ::testing::AssertionResult open_Both() {
        // The viewer's room names the logged-in user as its commentator, so what the frame in room
        // 60 sends is relayed back to the frame in room 61 of the same client.
        session.server.push(1, 1121, commentator_Opening());
        session.server.push(1, 1158, viewer_Opening(ViewerRoom, "tester", "Tester"));
        if (!wait_Until([&] { return commentator() && viewer(); }, 5000))
            return ::testing::AssertionFailure() << "no rooms";
        return ::testing::AssertionSuccess();
    }
    // Both accessors look the frame up on each call and may give null. push_Live() and mirrored()
    // dereference them unchecked, so the rooms must be open first.
    TFrameBocRoom* commentator() const { return room<TFrameBocRoom>(CommentatorRoom); }
    TFrameBocLkOnRoom* viewer() const { return room<TFrameBocLkOnRoom>(ViewerRoom); }
    // The live game to both rooms; done when both small boards hold moves moves.
    bool push_Live(int head, const std::function<QJsonValue(int room)>& body, int moves) {
        // The body is built once per room because it carries the room's own number. The argument
        // moves is the length of the whole live game after the push, not the number of moves
        // added: a take-back from 9 passes 8. A length that already holds before the push ends the
        // wait at once.
        for (int room : {CommentatorRoom, ViewerRoom})
            session.server.push(1, head, body(room));
        return wait_Until(
            [&] {
                return commentator()->get_SmallBoard()->get_BocRoomRealStoneList().size() ==
                           moves &&
                       viewer()->get_SmallBoard()->get_BocRoomRealStoneList().size() == moves;
            },
            5000);
    }
    // The viewer shows what the commentator shows, his index and his study included.
    bool mirrored() const {
        const TZQGoBocPSDMng& c = *commentator()->get_PSDBoard();
        // The two sides keep the commentator's index under different names: St_Index in his
        // manager, StdIdx_Mng in the viewer's. Comparing stones alone would miss a difference in
        // marks, in study stones or in the index.
        const TZQGoBocLkOnMng& v = *viewer()->get_LkOnBoard();
        return v.Logic_Board->get_NowBoardStones() == c.Logic_Board->get_NowBoardStones() &&
               v.St_Marks == c.St_Marks && v.St_AddStones == c.St_AddStones &&
               v.StdIdx_Mng == c.St_Index;
    }
};

// The viewer's stones equal the commentator's after every step of a run
// through live moves, steps back, a study with a live take-back, and the
// viewer browsing alone; both small boards show the live game throughout.
TEST(BroadcastRooms, ViewerFollowsTheCommentatorThroughTheRelay) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.open_Both());
    TFrameBocRoom& boc = *s.commentator();
    TFrameBocLkOnRoom& view = *s.viewer();
    // Before 1123 starts the game there is nothing to step through or to fetch again, so these
    // buttons are off. The same ones are checked again once the state is 2.
    EXPECT_EQ(boc.get_PSDBoard()->Now_Mod, GoModeBroadcastNoInfo);
    EXPECT_FALSE(boc.Btn_goPres->isEnabled());
    EXPECT_FALSE(boc.Btn_ROrbit->isEnabled());
    EXPECT_FALSE(view.Btn_RefreshWithRmOwner->isEnabled());
    EXPECT_EQ(view.Label_BlackName->text(), QStringLiteral("Kaz"));
    // With the stakes open the cheer button opens the stake dialog at once, as
    // in a play room; cancelled, it sends nothing.
    for (TFrameBetBar* bar : {boc.Panel_Bet, view.Panel_Bet}) {
        bar->set_RM_Bet(TFrameBetBar::StatusOpen);
        ASSERT_TRUE(bar->Btn_Cheer->isEnabled());
        bool opened = false;
        // The handler runs when the dialog comes up and cancels it. The wait asks for both, that
        // the handler ran and that no modal window is left, so the next bar starts without an open
        // dialog.
        s.modals.on<TDialogToBet>([&opened](TDialogToBet& dlg) {
            opened = true;
            click(dlg.Btn_Cancel);
        });
        click(bar->Btn_Cheer);
        EXPECT_TRUE(wait_Until([&] { return opened && !QApplication::activeModalWidget(); }, 5000));
        bar->set_RM_Bet(TFrameBetBar::StatusClosed);
    }
    EXPECT_TRUE(s.session.server.heads(411).isEmpty());

    // Runs one action and then waits until the viewer's board equals the commentator's, since the
    // change has to travel through the server first. The trace puts the step's name into a
    // failure, and as the checks are EXPECTs the later steps still run.
    const auto step = [&](const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        action();
        EXPECT_TRUE(wait_Until([&] { return s.mirrored(); }, 5000));
    };
    // A length of 0 can already hold before the message is handled, so this wait alone does not
    // show that the game began. The wait for state 2 in both rooms does.
    ASSERT_TRUE(s.push_Live(1123, [](int room) { return QJsonValue(room); }, 0));
    ASSERT_TRUE(wait_Until([&] { return boc.get_GameState() == 2 && view.get_GameState() == 2; },
                           5000));
    EXPECT_TRUE(boc.Btn_goPres->isEnabled());
    EXPECT_TRUE(view.Btn_RefreshWithRmOwner->isEnabled());
    // The length expected after move k is k + 1, so each move has reached both small boards before
    // the next is sent. After the last one, k = 7, both rooms stand at index 8.
    for (int k = 0; k < 8; ++k)
        step("a live move", [&] {
            EXPECT_TRUE(s.push_Live(
                1124, [k](int room) { return live_Move(room, BocLiveMoves[k]); }, k + 1));
        });
    EXPECT_EQ(boc.get_NowStIdx(), 8);
    EXPECT_EQ(view.get_NowStIdx(), 8);
    step("back one", [&] { click(boc.Btn_goPres); });
    step("back one more", [&] { click(boc.Btn_goPres); });
    EXPECT_EQ(view.get_NowStIdx(), 6);
    // The commentator stands at 6 when this move comes in. The record grows to 9 in both rooms,
    // but his index stays at 6: a live move must not pull him forward once he has stepped back.
    step("live move 9", [&] {
        EXPECT_TRUE(
            s.push_Live(1124, [](int room) { return live_Move(room, BocLiveMoves[8]); }, 9));
    });
    EXPECT_EQ(boc.get_PSDBoard()->get_RecordMoves(), 9);
    EXPECT_EQ(view.get_LkOnBoard()->get_RecordMoves(), 9);
    EXPECT_EQ(boc.get_PSDBoard()->get_NowStoneIndex(), 6);

    // A study branches off at index 6. Stepping forward is off during it, while the variation's
    // text can be edited.
    step("a study", [&] { click(boc.Btn_Study); });
    EXPECT_TRUE(boc.Btn_UpChange->isEnabled());
    EXPECT_FALSE(boc.Btn_goNext->isEnabled());
    EXPECT_FALSE(boc.Memo_GmVaryText->isReadOnly());
    TZQGoShowLayerCtrl& board = *boc.get_PSDBoard()->Ctrl_Show;
    // The clicks go to the commentator's large board only. The viewer gets the stones through the
    // relay, and mirrored() compares them as St_AddStones.
    step("three study stones", [&] {
        click_GoPoint(board, 0, 18);
        click_GoPoint(board, 1, 18);
        click_GoPoint(board, 2, 18);
    });
    step("marks A and B", [&] {
        // While the box is checked a click sets a mark instead of playing a study stone. It is
        // unchecked again inside the step, so the mode does not outlast the two marks.
        boc.ChkBox_Add->setChecked(true);
        click_GoPoint(board, 4, 4);
        click_GoPoint(board, 5, 4);
        boc.ChkBox_Add->setChecked(false);
    });
    EXPECT_EQ(view.get_LkOnBoard()->St_Marks.size(), 2);
    // The live game shrinks from 9 moves to 8 while the study hangs on move 6. That lies before
    // the removed move, so the study has to survive and the two boards must still agree.
    step("a live take-back", [&] {
        EXPECT_TRUE(s.push_Live(1125, [](int room) { return QJsonValue(room); }, 8));
    });
    // From here the viewer leaves the commentator and steps through the game by himself. The index
    // 6 he reaches is the value that has to stay put while the commentator goes on working.
    view.Mnu_QPStudy->trigger();
    ASSERT_EQ(view.get_LkOnBoard()->Now_Mod, GoModeBroadcastViewerOwn);
    EXPECT_TRUE(view.Btn_goNext->isEnabled());
    click(view.Btn_goNext5);
    click(view.Btn_goNext);
    EXPECT_EQ(view.get_LkOnBoard()->get_NowStoneIndex(), 6);
    // Going back inside the study takes away the last of its three stones. The viewer on his own
    // must not move with it, but on his return he has to find the two stones that are left.
    click(boc.Btn_goPres);
    click(boc.Btn_ClrMark);
    ASSERT_TRUE(s.session.server.heads(1133).isEmpty() ||
                wait_Until([&] { return !s.session.server.heads(1133).isEmpty(); }, 5000));
    EXPECT_EQ(view.get_LkOnBoard()->get_NowStoneIndex(), 6);
    step("the viewer returns", [&] { view.Mnu_SynVRGm->trigger(); });
    EXPECT_EQ(view.get_LkOnBoard()->St_AddStones.size(), 2);
    // The diagram has to be taken before Btn_Restore, because that click ends the study it is made
    // from. It is read back at the end of the test.
    const ZQMornaSmcDgm_Info dgm = boc.get_PSDBoard()->get_NowScmDgm();
    step("the study ends", [&] { click(boc.Btn_Restore); });
    // The small board followed the live game all along: nine moves less the one taken back,
    // whatever the large board showed.
    EXPECT_EQ(boc.get_SmallBoard()->get_NowStoneIndex(), 8);
    step("a live pass", [&] {
        // A pass puts no stone on the board but counts as a move, so the record goes from 8 to 9.
        // The wait therefore looks at the record of the large boards.
        for (int room : {CommentatorRoom, ViewerRoom})
            s.session.server.push(1, 1126, room);
        EXPECT_TRUE(wait_Until(
            [&] {
                return boc.get_PSDBoard()->get_RecordMoves() == 9 &&
                       view.get_LkOnBoard()->get_RecordMoves() == 9;
            },
            5000));
    });
    EXPECT_EQ(view.get_SmallBoard()->Logic_Board->get_NowBoardStones(),
              boc.get_SmallBoard()->Logic_Board->get_NowBoardStones());
    TZQGoSGFInfo read;
    // The diagram splits at the study's starting point. The six live moves up to index 6, none of
    // them a capture, come back as setup stones, and the two remaining study stones as moves.
    ASSERT_EQ(read.loadFromString(dgm.sdgm_qpinfo, false), 1);
    EXPECT_EQ(read.add_stones.size(), 6);
    EXPECT_EQ(read.stone_id.size(), 2);
}

} // namespace

namespace {

// The relayed game to its end: a take-back while following, ending the
// broadcast offered only once the game is over, the operator's texts shown
// as text, and the viewer's list with the commentator on top.
// Entering a running broadcast at move 3: the commentary pane shows that
// move's diagrams at once, in the commentator's re-entry and the viewer's room.
// The room tips name the tool strip's switch only where the room has one.
TEST(BroadcastRooms, TheViewersTipsLeaveOutTheToolStripItHasNot) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    // Has to be set before the rooms open, because the tips are written into the chat as a room is
    // entered.
    s.session.form->SETTING_DIC->INFO_USER_IsRmOpeTips = true;
    ASSERT_TRUE(s.open_Both());
    const TZQGOLangDic& d = *s.session.form->LANG_DIC;
    const QString commentator = s.commentator()->WB_ChatInfo->toPlainText();
    const QString viewer = s.viewer()->WB_ChatInfo->toPlainText();
    // isVisibleTo() tells whether the button would show if its room did. Plain isVisible() would
    // also be false for a room whose page is not the current one, and could not tell the two rooms
    // apart.
    EXPECT_TRUE(s.commentator()->Btn_ShowTools->isVisibleTo(s.commentator()));
    EXPECT_FALSE(s.viewer()->Btn_ShowTools->isVisibleTo(s.viewer()));
    for (const QString* tip : {&d.MSG_SHTORMAXFSN, &d.MSG_SHTORSHOWCOD}) {
        EXPECT_TRUE(commentator.contains(*tip)) << tip->toStdString();
        EXPECT_TRUE(viewer.contains(*tip)) << tip->toStdString();
    }
    EXPECT_TRUE(commentator.contains(d.MSG_SHTORSHOWTPANEL));
    EXPECT_FALSE(viewer.contains(d.MSG_SHTORSHOWTPANEL));
}

TEST(BroadcastRooms, EnteringARunningBroadcastShowsTheDiagramsOfItsMove) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    QJsonArray moves;
    for (int k = 0; k < 3; ++k)
        moves.append(QJsonArray{BocLiveMoves[k].st_color, BocLiveMoves[k].pos_x,
                                BocLiveMoves[k].pos_y});
    // The first value of a diagram is the move it belongs to. With three moves played the board
    // stands at move 3, so D3 has to be offered and D2 has not.
    const QJsonArray diagrams{
        QJsonArray{3, "D3", "otto", "(;GM[1]SZ[19];B[dd])", "", "Entry note"},
        QJsonArray{2, "D2", "otto", "(;GM[1]SZ[19];B[pp])", "", "Earlier note"}};
    // 1157: the commentator back in his kept room; 1158: a viewer following live.
    QJsonArray back{RelayRoom, CommentatorRoom};
    QJsonArray view{RelayRoom, ViewerRoom};
    for (QJsonArray* body : {&back, &view})
        for (const QJsonValue& item : boc_GameInfo())
            body->append(item);
    for (const QJsonValue& item : {QJsonValue(2), QJsonValue(QJsonArray{"tester"}),
                                   QJsonValue(moves), QJsonValue(diagrams),
                                   QJsonValue(boc_Clock()), QJsonValue(boc_Clock()),
                                   QJsonValue(QString())})
        back.append(item);
    // Here the state is 2, for a running game, where the opening bodies have 1. The fourth and
    // fifth arrays, empty in viewer_Opening(), carry the moves and the diagrams.
    for (const QJsonValue& item :
         {QJsonValue(2), QJsonValue("otto"), QJsonValue("Otto"), QJsonValue(20), QJsonValue(14),
          QJsonValue(3), QJsonValue(QJsonArray{}), QJsonValue(QJsonArray{}),
          QJsonValue(QJsonArray{}), QJsonValue(moves), QJsonValue(diagrams),
          QJsonValue(boc_Clock()), QJsonValue(boc_Clock()), QJsonValue(QString())})
        view.append(item);
    s.session.server.push(1, 1157, back);
    s.session.server.push(1, 1158, view);
    ASSERT_TRUE(wait_Until([&] { return s.commentator() && s.viewer(); }, 5000));
    // The casts to the common base give the braced list one element type, so the same checks run
    // over both rooms.
    for (TFrameBocRoomKit* room : {static_cast<TFrameBocRoomKit*>(s.commentator()),
                                   static_cast<TFrameBocRoomKit*>(s.viewer())}) {
        SCOPED_TRACE(room->get_RoomNum());
        EXPECT_EQ(room->get_NowStIdx(), 3);
        platform::HtmlPane& pane = *room->WB_GMVaryMsg;
        // Only move 3's diagram is linked from the page, and it opens.
        EXPECT_FALSE(pane.setElementValue(QStringLiteral("hd_scdgmpt"), "D2") &&
                     pane.clickElement(QStringLiteral("hd_scdgevent")) &&
                     s.session.form->user_sgfsddlg && s.session.form->user_sgfsddlg->isVisible());
        ASSERT_TRUE(pane.setElementValue(QStringLiteral("hd_scdgmpt"), "D3"));
        pane.clickElement(QStringLiteral("hd_scdgevent"));
        ASSERT_TRUE(s.session.form->user_sgfsddlg && s.session.form->user_sgfsddlg->isVisible());
        // The form has one such dialog for both rooms. Left open, it would still be visible in the
        // next pass and count as opened there.
        s.session.form->user_sgfsddlg->close();
    }
}

// Entering tells each room's chat right; a viewer kept from the room's chat
// enters with his input off, and a commentator reported in no mode of his own
// leaves the viewer's board on the running game.
TEST(BroadcastRooms, EnteringTellsTheChatRightAndARunningGameStandsOnTheBoard) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    const TZQGOLangDic& d = *s.session.form->LANG_DIC;
    // The list is read on entering, so the room goes in before the pushes. Room 60 is not added,
    // which is why the commentator is told that he may chat.
    s.session.form->FbdRm_ChatList.append(ViewerRoom);
    QJsonArray moves;
    for (int k = 0; k < 3; ++k)
        moves.append(QJsonArray{BocLiveMoves[k].st_color, BocLiveMoves[k].pos_x,
                                BocLiveMoves[k].pos_y});
    QJsonArray view{RelayRoom, ViewerRoom};
    for (const QJsonValue& item : boc_GameInfo())
        view.append(item);
    for (const QJsonValue& item :
         {QJsonValue(2), QJsonValue("otto"), QJsonValue("Otto"), QJsonValue(20), QJsonValue(-1),
          QJsonValue(0), QJsonValue(QJsonArray{}), QJsonValue(QJsonArray{}),
          QJsonValue(QJsonArray{}), QJsonValue(moves), QJsonValue(QJsonArray{}),
          QJsonValue(boc_Clock()), QJsonValue(boc_Clock()), QJsonValue(QString())})
        view.append(item);
    // The body in view combines -1 and 0 after the 20 with three moves already played. With no
    // commentator's position to take over, the viewer's board goes to the live mode and shows all
    // three stones.
    s.session.server.push(1, 1121, commentator_Opening());
    s.session.server.push(1, 1158, view);
    ASSERT_TRUE(wait_Until([&] { return s.commentator() && s.viewer(); }, 5000));
    const auto chat = [](TFrameBocRoomKit& room) { return room.WB_ChatInfo->toPlainText(); };
    EXPECT_TRUE(chat(*s.commentator()).contains(d.MSG_PERMITMSG_SHOW));
    EXPECT_TRUE(s.commentator()->Edit_Chat->isEnabled());
    TFrameBocLkOnRoom& viewer = *s.viewer();
    EXPECT_TRUE(chat(viewer).contains(d.MSG_FORBIDMSG_SHOW));
    EXPECT_FALSE(viewer.Edit_Chat->isEnabled());
    const TZQGoBocLkOnMng& board = *viewer.get_LkOnBoard();
    EXPECT_EQ(board.Now_Mod, GoModeBroadcastLive);
    EXPECT_EQ(board.Logic_Board->get_NowBoardStones().size(), 3);

    // A later setting is told again, also one that changes nothing.
    const qsizetype told = chat(viewer).count(d.MSG_FORBIDMSG_SHOW);
    viewer.set_CanChat(false);
    EXPECT_EQ(chat(viewer).count(d.MSG_FORBIDMSG_SHOW), told + 1);
}

TEST(BroadcastRooms, GameOverOffersTheEndAndShowsTheOperatorsTextAsText) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    s.session.server.push(1, 1121, commentator_Opening());
    // The commentator is otto here and not the own user, so that the viewer's list has a
    // commentator's row and an own row to keep in order further down.
    s.session.server.push(1, 1158, viewer_Opening(ViewerRoom, "otto", "Otto"));
    ASSERT_TRUE(wait_Until([&] { return s.commentator() && s.viewer(); }, 5000));
    TFrameBocRoom& boc = *s.commentator();
    TFrameBocLkOnRoom& view = *s.viewer();
    ASSERT_TRUE(s.push_Live(1123, [](int room) { return QJsonValue(room); }, 0));
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(s.push_Live(
            1124, [k](int room) { return live_Move(room, BocLiveMoves[k]); }, k + 1));
    // Both rooms are following the game, so the take-back from 2 to 1 moves their index as well.
    // In the first test the commentator stood further back and kept his.
    ASSERT_TRUE(s.push_Live(1125, [](int room) { return QJsonValue(room); }, 1));
    EXPECT_EQ(boc.get_NowStIdx(), 1);
    EXPECT_EQ(view.get_NowStIdx(), 1);
    EXPECT_EQ(boc.get_PSDBoard()->Logic_Board->get_NowBoardStones().size(), 1);

    // The click opens the exit menu, whose entries show what is allowed at that moment. It is
    // hidden again, and the click is repeated after the game to see the entry for ending the
    // broadcast change.
    boc.Btn_RExtRoom->OnClick(boc.Btn_RExtRoom);
    EXPECT_FALSE(boc.Mnu_ExtDelRm->isEnabled());
    EXPECT_TRUE(boc.Mnu_ExtMtnRm->isEnabled());
    boc.PMU_ExtRm->hide();
    // The viewer asked to stake while the game ran.
    view.Panel_Bet->set_RM_Bet(TFrameBetBar::StatusOpen);
    // The click sends 415, and the test holds back the answer, 416, until the game is over.
    // Waiting for the request first makes sure that it was sent while staking was still open.
    click(view.Panel_Bet->Btn_ToBet);
    ASSERT_TRUE(wait_Until([&] { return !s.session.server.heads(415).isEmpty(); }, 5000));
    // The text carries tags on purpose. The pane's plain text must still contain them literally
    // below; had they been taken as markup, only the word between them would be left.
    for (int room : {CommentatorRoom, ViewerRoom})
        s.session.server.push(1, 1152, QJsonArray{room, "B+R", "<b>resigns</b>"});
    ASSERT_TRUE(wait_Until([&] { return boc.get_GameState() == 3 && view.get_GameState() == 3; },
                           5000));
    // The game over closes the stakes; the answer that comes after opens no dialog.
    EXPECT_EQ(view.Panel_Bet->get_BetStatus(), TFrameBetBar::StatusStakesClosed);
    EXPECT_FALSE(view.Panel_Bet->Btn_ToBet->isEnabled());
    EXPECT_FALSE(view.Panel_Bet->Btn_Cheer->isEnabled());
    EXPECT_TRUE(view.Panel_Bet->Btn_BetInfo->isEnabled());
    bool opened = false;
    // Should a dialog open after all, the handler notes it and cancels it, so the test fails on
    // the flag instead of hanging in a modal dialog.
    s.modals.on<TDialogToBet>([&opened](TDialogToBet& dlg) {
        opened = true;
        click(dlg.Btn_Cancel);
    });
    s.session.server.push(1, 416, QJsonArray{ViewerRoom, "25000"});
    // A chat line behind the answer: once it shows, the answer has been handled.
    s.session.server.push(2, 902, QJsonArray{ViewerRoom, "tester", "after the answer"});
    ASSERT_TRUE(wait_Until(
        [&] { return view.WB_ChatInfo->toPlainText().contains(QStringLiteral("after the answer")); },
        5000));
    // Handling the answer may leave work queued on the form. Running that first keeps a dialog
    // that opens late from slipping past the check.
    drain_Queued(s.session.form.get());
    EXPECT_FALSE(opened);
    s.modals.handlers.clear();
    boc.Btn_RExtRoom->OnClick(boc.Btn_RExtRoom);
    EXPECT_TRUE(boc.Mnu_ExtDelRm->isEnabled());
    boc.PMU_ExtRm->hide();
    for (const TFrameBocRoomKit* room : {static_cast<TFrameBocRoomKit*>(&boc),
                                         static_cast<TFrameBocRoomKit*>(&view)}) {
        EXPECT_TRUE(room->WB_GMVaryMsg->toPlainText().contains(QStringLiteral("<b>resigns</b>")));
        EXPECT_TRUE(room->Memo_GmInfo->toPlainText().contains(QStringLiteral("B+R")));
    }
    EXPECT_TRUE(boc.get_FrameTitleInfo().endsWith(QStringLiteral("B+R")));

    // The commentator stays above the own row whichever way the list sorts.
    view.add_user(s.session.form->frame_hall->get_UserInfo_InAll("otto"), true);
    view.add_user(s.session.form->frame_hall->get_UserInfo_InAll("lin"), false);
    ASSERT_EQ(view.get_UserIds().size(), 3);
    // Two clicks on the same column go through both sort directions. Only the first two rows are
    // compared, as the third is the one row sorting may move.
    for (int k = 0; k < 2; ++k) {
        view.ListView_RoomUserColumnClick(1);
        EXPECT_EQ(view.get_UserIds().mid(0, 2), (QStringList{"otto", "tester"}));
    }
    EXPECT_TRUE(view.Label_BocMngUserInfo->text().contains(QStringLiteral("Otto")));
    // 1156 takes the commentator out of the viewer's room: his row goes, and the label that held
    // his name turns to the text for a finished commentary.
    s.session.server.push(1, 1156, ViewerRoom);
    ASSERT_TRUE(wait_Until([&] { return !view.get_UserIds().contains("otto"); }, 5000));
    EXPECT_EQ(view.Label_BocMngUserInfo->text(), s.session.form->LANG_DIC->BOC_MODEOVER);
}

// The demo: entering the hall's room 104 opens a broadcast into which the
// scripted server plays a game with stakes on both sides.
TEST(BroadcastRooms, DemoRoom104PlaysAGameIntoTheViewer) {
    // Uses the session directly, because this test runs another script and lets the client enter
    // the room by itself instead of having it pushed.
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
    TMainForm* form = session.form.get();
    TZQRoomMakers makers = form->get_RoomMakers();
    makers.GoBocLkOnRoom = [form]() -> TZQGoFrameInterface* {
        return new TFrameBocLkOnRoom(*form);
    };
    form->set_RoomMakers(makers);
    show_Started(form);
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([form] { return form->is_LoggedIn(); }, 5000));
    TFrameHall& hall = *form->frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_Go;
    // The hall's list fills some time after the login, and its first column holds the room number.
    // The row is selected before the handler is called, as a real double click would have done.
    ASSERT_TRUE(wait_Until([&] { return rooms.find_Item(0, QStringLiteral("104")); }, 5000));
    rooms.set_Selected(rooms.find_Item(0, QStringLiteral("104")));
    hall.ListView_RmInfo_DblClick(&rooms);
    const auto viewer = [form] {
        return dynamic_cast<TFrameBocLkOnRoom*>(form->get_RoomFrame(104));
    };
    ASSERT_TRUE(wait_Until([&] { return viewer() != nullptr; }, 5000));
    TFrameBocLkOnRoom& room = *viewer();
    room.set_StoneSoundAffect(false);
    EXPECT_EQ(room.get_RmOwner(), QStringLiteral("otto"));
    EXPECT_EQ(room.Label_BlackName->text(), QStringLiteral("Otto"));
    ASSERT_TRUE(wait_Until([&] { return room.Panel_Bet->isVisible(); }, 5000));
    EXPECT_EQ(room.Panel_Bet->Label_BkBet->text(), QStringLiteral("37%"));
    // The players' standing comes with the stakes, as a real server sends it.
    const TZQGOBetInfo* bets = room.Panel_Bet->get_BetInfo();
    // The pointer can be null while no stakes are known, so it is checked before the fields behind
    // it are read.
    ASSERT_TRUE(bets);
    EXPECT_GT(bets->bk_rank, 0);
    EXPECT_GT(bets->wt_score, 0);
    EXPECT_FALSE(bets->bk_ClrScore.isEmpty());
    ASSERT_TRUE(wait_Until(
        [&] { return room.get_SmallBoard()->get_BocRoomRealStoneList().size() == 1; }, 6000));
    EXPECT_EQ(room.get_LkOnBoard()->Logic_Board->get_NowBoardStones().size(), 1);
    EXPECT_EQ(room.get_NowStIdx(), 1);
}

TEST(BetInfoDialog, SharesTruncateTheLargerSideAndNeverOverflow) {
    constexpr qint64 Most = std::numeric_limits<qint64>::max();
    // The larger side is cut to a whole percent and the other gets the rest, so a pair adds up to
    // 100: 2 to 1 is 66.67, hence 66 and 34, and 1 to 2 mirrors it. A negative stake counts as
    // nothing, which makes -5 to 5 a plain 0 and 100. With nothing on either side there are no
    // shares. Two stakes of the largest qint64 must still give 50 and 50, although their sum does
    // not fit the type.
    const struct {
        qint64 black, white;
        std::optional<std::pair<int, int>> shares;
    } rows[] = {
        {700, 300, std::pair{70, 30}}, {2, 1, std::pair{66, 34}},   {1, 2, std::pair{34, 66}},
        {5, 0, std::pair{100, 0}},     {0, 5, std::pair{0, 100}},   {0, 0, std::nullopt},
        {Most, Most, std::pair{50, 50}}, {Most, 1, std::pair{99, 1}}, {-5, 5, std::pair{0, 100}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TDialogBetInfo::get_Shares(row.black, row.white), row.shares)
            << row.black << " : " << row.white;
}

TEST(BetInfoDialog, ShowsStakesOwnStakeAndSortsAmountsAsNumbers) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    TZQGOBetInfo bets;
    // The totals are 900 + 1000 = 1900 against 200, together 2100. Black's share is 90.47 percent,
    // cut to 90, which leaves 10 for white.
    bets.add_BkBetMoney({"otto", "Otto", "900"});
    bets.add_BkBetMoney({"tester", "Tester", "1000"});
    bets.add_WtBetMoney({"tester", "Tester", "200"});
    bets.bk_rank = 3;
    bets.bk_ClrScore = {{"Lin", "B+R"}};
    TDialogBetInfo dialog(*s.session.form);
    dialog.set_BtInfo("Kaz", "Lin", bets);
    EXPECT_EQ(dialog.Label_BkTotal->text(), QStringLiteral("1900"));
    EXPECT_EQ(dialog.Label_WtTotal->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.Label_CmpBk->text(), QStringLiteral("90%"));
    EXPECT_EQ(dialog.Label_CmpWt->text(), QStringLiteral("10%"));
    EXPECT_TRUE(dialog.Label_TotalNum->text().endsWith(QStringLiteral(" : 2100")));
    // A stake on both sides shows as the black one only.
    EXPECT_EQ(dialog.Label_BkSelfBet->text(), QStringLiteral("1000"));
    EXPECT_EQ(dialog.Label_WtSelfBet->text(), QString());
    EXPECT_EQ(dialog.Label_BkBetCt->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.Label_Seq_BK->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.LstView_BkScore->row_Count(), 1);
    TZQReportListView& black = *dialog.LstView_BkBet;
    // Reads the amounts in the order the rows stand in now, so it has to be called again after
    // each sort.
    const auto amounts = [&black] {
        QStringList texts;
        for (int k = 0; k < black.row_Count(); ++k)
            texts << black.get_Cell(black.item_At(k), 1);
        return texts;
    };
    // The first sort puts the larger amount on top and the second turns it round. Compared as
    // text, \"900\" would rank above \"1000\" and both expectations would come out reversed.
    dialog.sort_Stakes(&black, 1);
    EXPECT_EQ(amounts(), (QStringList{"1000", "900"}));
    dialog.sort_Stakes(&black, 1);
    EXPECT_EQ(amounts(), (QStringList{"900", "1000"}));

    // Nothing staked: no shares, no bars, nothing divided.
    dialog.set_BtInfo("Kaz", "Lin", TZQGOBetInfo());
    EXPECT_EQ(dialog.Label_CmpBk->text(), QStringLiteral("0%"));
    EXPECT_EQ(dialog.Label_CmpWt->text(), QStringLiteral("0%"));
    // The dialog is not shown in this test, so isVisible() would be false for any bar. isHidden()
    // is true only for one that was hidden itself.
    EXPECT_TRUE(dialog.Image_BkRate->isHidden());
    EXPECT_TRUE(dialog.Image_WtRate->isHidden());
    EXPECT_EQ(dialog.LstView_BkBet->row_Count(), 0);
    EXPECT_EQ(dialog.Label_BkBetCt->text(), QString());
}

// In a small window the commentary board stays the larger one: the room's
// buttons wrap under the small board rather than widen its column.
TEST(BroadcastLayout, TheCommentaryBoardOutgrowsTheSmallOneInASmallWindow) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    ASSERT_TRUE(s.open_Both());
    TMainForm& form = *s.session.form;
    // Shrinks the window from the 1200 by 800 that start() gave it, with both rooms already open,
    // so the existing layouts have to adapt.
    form.resize(800, 600);
    for (TFrameBocRoomKit* room : {static_cast<TFrameBocRoomKit*>(s.commentator()),
                                   static_cast<TFrameBocRoomKit*>(s.viewer())}) {
        form.PageControl_Main->setCurrentWidget(room);
        // Measured anew at each call. A square board is limited by the shorter side of its panel,
        // so that side is what the width of the small board's panel is compared with.
        const auto sides = [room] {
            const QWidget* board = room->Panel_LftTopBase;
            return std::pair(std::min(board->width(), board->height()), room->Panel_BocBd->width());
        };
        // Laid out once the column holds what its layout needs.
        const QWidget* column = room->Panel_RightBase;
        // Right after the page change the widgets may still have their old sizes. The comparison
        // waits until both the column and the button panel are at least as wide as their layouts
        // demand.
        ASSERT_TRUE(wait_Until(
            [&] {
                return room->isVisible() && !column->layout()->isEmpty() &&
                       column->width() >= column->layout()->minimumSize().width() &&
                       room->Panel_MenuBtns->width() >= room->Panel_MenuBtns->layout()->minimumSize().width();
            },
            5000));
        EXPECT_GT(sides().first, sides().second)
            << room->objectName().toStdString() << ": commentary " << sides().first << " px, small board "
            << sides().second << ", column " << column->width();
    }
}

// Each side's list holds both its columns: the amount is never cut to another word.
TEST(BetInfoDialog, EachListShowsBothItsColumns) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    TDialogBetInfo dialog(*s.session.form);
    dialog.show();
    for (TZQReportListView* list :
         {dialog.LstView_BkBet, dialog.LstView_WtBet, dialog.LstView_BkScore, dialog.LstView_WtScore}) {
        // Each list sits on a page of its own, and only the current page is visible and laid out.
        // The list's parent is that page.
        dialog.PageControl1->setCurrentWidget(list->parentWidget());
        const QTreeWidget* tree = list->tree();
        const auto bothShown = [tree] {
            const QHeaderView* header = tree->header();
            // The right edge of the second column is its position plus its width. If that lies
            // beyond the viewport, the amount is cut off or has to be scrolled to.
            return tree->isVisible() &&
                   header->sectionPosition(1) + header->sectionSize(1) <= tree->viewport()->width();
        };
        EXPECT_TRUE(wait_Until(bothShown, 5000))
            << list->objectName().toStdString() << ": " << tree->header()->length() << " px of columns in "
            << tree->viewport()->width();
    }
}

// The play room's stakes button opens the same dialog over the room's stakes.
TEST(BetInfoDialog, OpensFromThePlayRoomsStakesButton) {
    BroadcastFrames s;
    ASSERT_TRUE(s.start());
    TMainForm* form = s.session.form.get();
    TZQRoomMakers makers = form->get_RoomMakers();
    makers.GoPlayRoom = [form]() -> TZQGoFrameInterface* { return new TFramePlayGoRoom(*form); };
    makers.GoBetInfoDialog = [form](const QString& bk, const QString& wt, const TZQGOBetInfo& bets) {
        TDialogBetInfo::show_For(*form, bk, wt, bets);
    };
    // The makers have to be in place before the room is created on the next line, since that is
    // where GoPlayRoom is needed. No server message is involved, so the frame can be looked up
    // without waiting.
    form->set_RoomMakers(makers);
    form->dotrs_CrtGameRoom(105);
    auto* room = dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(105));
    ASSERT_TRUE(room);
    TZQGOBetInfo bets;
    bets.add_BkBetMoney({"otto", "Otto", "700"});
    room->set_RM_BetInfo(bets);
    QString total;
    // The total is compared straight after the click, with no wait, so the handler must read the
    // label and close the dialog before that click returns.
    s.modals.on<TDialogBetInfo>([&total](TDialogBetInfo& dialog) {
        total = dialog.Label_BkTotal->text();
        dialog.Btn_Close->OnClick(dialog.Btn_Close);
    });
    room->Panel_Bet->Btn_BetInfo->OnClick(room->Panel_Bet->Btn_BetInfo);
    EXPECT_EQ(total, QStringLiteral("700"));
}

} // namespace
