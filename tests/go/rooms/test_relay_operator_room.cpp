// The Go relayed-game operator room over the real main window and the scripted
// game server: created from the hall, the game information, start, moves,
// clocks, result, record and leaving, then a kept room entered again.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/go/GoBoardClick.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDlgEditGmTime.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/rooms/CFrameVitrualGMRoom.h"
#include "go/rooms/CZQGOVRGmMng.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// The number the room made through the hall dialog is expected to get. The tab check in the first
// test spells it as the text 57, so both change together.
constexpr int CreatedRoom = 57;
constexpr int KeptRoom = 58;

// One main window with its scripted server, plus the handlers that answer its modal dialogs.
// start() has to succeed before any other helper is used, because they go through session.form or
// the connection it sets up.
struct RelaySession {
    MainFormSession session;
    TestModalDriver modals;

    ::testing::AssertionResult start() {
        // A failed start is handed back unchanged, so ASSERT_TRUE prints its reason and nothing
        // below touches the form.
        if (auto started = session.start(QStringLiteral("demo_login.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        // The makers are read as a copy, changed in one entry and written back, which leaves the
        // makers of the other room kinds as they were.
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.GoVRGmRoom = [form]() -> TZQGoFrameInterface* {
            return new TFrameVitrualGMRoom(*form);
        };
        form->set_RoomMakers(makers);
        // Relayed-game rooms are offered to managers only; the demo has one.
        return login_DemoManager(*form);
    }
    TMainForm& form() const { return *session.form; }
    const TZQGOLangDic& dic() const { return *session.form->LANG_DIC; }
    // Null both when no frame has this number and when the frame is of another type, so tests can
    // wait on it for a room to appear and to go away.
    TFrameVitrualGMRoom* room(int number) const {
        return dynamic_cast<TFrameVitrualGMRoom*>(session.form->get_RoomFrame(number));
    }
    // The count covers the messages with this head since the session began, not new ones. A later
    // wait for the same head therefore needs a higher count: the first test waits for 1106 with 2
    // and then with 3.
    bool wait_Heads(int head, int count) const {
        return wait_Until([&] { return session.server.heads(head).size() >= count; }, 5000);
    }
    // Call it after wait_Heads has succeeded, since last() needs a non-empty list. It suits
    // messages whose third element is an array; where that element is the bare room number, as in
    // 1104 or 1107, toArray() would give an empty array, so the tests read toInt() directly.
    QJsonArray last_Body(int head) const { return session.server.heads(head).last().at(2).toArray(); }
    bool shown(const QString& text) const { return session.boxes.texts().contains(text); }

    // The handler is registered before the action is triggered, because it has to be in place when
    // the dialog opens.
    void create_Room() {
        modals.on<TDialogCrtNewRoom>([](TDialogCrtNewRoom& dialog) {
            dialog.RdBtn_VirGmRm->setChecked(true);
            dialog.Memo_RmMsg->setPlainText(QStringLiteral("Title match, game 3"));
            dialog.Btn_Ok->click();
        });
        form().frame_hall->PopMenu_CrtRoom->actions().first()->trigger();
    }
    // A kept room in mode 2 entered again: the game information, black's
    // clock and the moves as the server keeps them; null when no tab opens.
    TFrameVitrualGMRoom* enter_KeptRoom(const QString& whiteLevel, const QJsonArray& blackClock,
                                        const QJsonArray& moves) {
        // The varying fields are white's level, black's clock and the moves. The rest is fixed:
        // 28800 seconds of main time, 30 seconds a period, 3 periods, and white's clock at 100
        // seconds with 3 periods.
        session.server.push(1, 1116,
                            QJsonArray{KeptRoom, "Kaz", "", "8d", "Lin", "", whiteLevel,
                                       "Title match", 28800, 30, 3, "6.5", "", 2, false, "", "",
                                       blackClock, QJsonArray{100, 3}, moves});
        wait_Until([&] { return room(KeptRoom) != nullptr; }, 5000);
        return room(KeptRoom);
    }
    // The handler keeps a reference to asked, so the list must outlive any dialog it may still
    // answer. Each question is recorded before the button is clicked.
    void answer_Query(bool yes, QStringList& asked) {
        modals.on<TDialogSysInfoQuery>([yes, &asked](TDialogSysInfoQuery& query) {
            asked << query.Label_Info->text().trimmed();
            yes ? query.Btn_OK->click() : query.Btn_Cancel->click();
        });
    }
};

// Fills in the names, levels and title but leaves the time fields alone, so the 28800, 60 and 3
// expected in message 1102 are the values the room starts with.
void fill_GameInfo(TFrameVitrualGMRoom& room) {
    room.Edit_GMName->setText(QStringLiteral("Title match"));
    room.Edit_BKName->setText(QStringLiteral("Kaz"));
    room.Edit_BKLevel->setText(QStringLiteral("8d"));
    room.Edit_WTName->setText(QStringLiteral("Lin"));
    room.Edit_WTLevel->setText(QStringLiteral("9d"));
}

// Gives the first number of the move triple, which is the colour and not a count: 1 for black, 2
// for white. A body of {57, {1, 3, 3}, ...} yields 1.
int stones_Sent(const QJsonArray& body) {
    return body.at(1).toArray().at(0).toInt();
}

// Walks one room through its whole life, each step relying on the state left by the one before:
// information, start, moves, result, record, deletion.
TEST(RelayOperatorRoom, OperatesAGameFromCreationToDeletion) {
    RelaySession s;
    ASSERT_TRUE(s.start());
    s.create_Room();
    ASSERT_TRUE(s.wait_Heads(1100, 1));
    EXPECT_EQ(s.last_Body(1100), (QJsonArray{QStringLiteral("Title match, game 3"), QString()}));
    ASSERT_TRUE(wait_Until([&] { return s.room(CreatedRoom) != nullptr; }, 5000));
    TFrameVitrualGMRoom& room = *s.room(CreatedRoom);
    QTabWidget* tabs = s.form().PageControl_Main;
    EXPECT_EQ(tabs->currentWidget(), &room);
    EXPECT_TRUE(tabs->tabText(tabs->currentIndex()).contains(QStringLiteral("57")));
    // Without confirmed game information there is nothing to start, and without a running game
    // nothing to take back or pass.
    EXPECT_FALSE(room.Btn_GmStart->isEnabled());
    EXPECT_FALSE(room.Btn_Regret->isEnabled());
    EXPECT_FALSE(room.Btn_PassOne->isEnabled());

    // The waiting notice stays open until the verdict replaces it: one box at a time.
    s.session.boxes.holdOpen([&] { return s.shown(s.dic().MSG_VRGMINFOUPOK); }, 5000);
    fill_GameInfo(room);
    click(room.Btn_SureGmInfo);
    ASSERT_TRUE(s.wait_Heads(1102, 1));
    const QJsonArray info = s.last_Body(1102);
    // The size is asserted first because the checks below read fixed positions up to 10.
    ASSERT_EQ(info.size(), 13);
    EXPECT_EQ(info.at(0).toInt(), CreatedRoom);
    EXPECT_EQ(info.at(1).toString(), QStringLiteral("Kaz"));
    EXPECT_EQ(info.at(4).toString(), QStringLiteral("Lin"));
    EXPECT_EQ(info.at(7).toString(), QStringLiteral("Title match"));
    EXPECT_EQ(info.at(8).toInt(), 28800);
    EXPECT_EQ(info.at(9).toInt(), 60);
    EXPECT_EQ(info.at(10).toInt(), 3);
    ASSERT_TRUE(wait_Until([&] { return room.Btn_GmStart->isEnabled(); }, 5000));
    EXPECT_TRUE(wait_Until([&] { return s.shown(s.dic().MSG_VRGMINFOUPOK); }, 2000));
    // Clears the hold, so boxes shown later in the test are not kept open.
    s.session.boxes.holdOpen({}, 0);
    EXPECT_TRUE(s.session.boxes.withdrawn().contains(s.dic().MSG_UPVRGMWTSRV));
    // A maximum of one shows that the waiting notice was withdrawn before the verdict appeared,
    // not merely at some time.
    EXPECT_EQ(s.session.boxes.mostOpenAtOnce(), 1);

    click(room.Btn_GmStart);
    ASSERT_TRUE(s.wait_Heads(1104, 1));
    EXPECT_EQ(s.session.server.heads(1104).last().at(2).toInt(), CreatedRoom);
    ASSERT_TRUE(wait_Until([&] { return room.get_Board()->is_InGaming(); }, 5000));
    EXPECT_TRUE(room.Timer_Gm.isActive());

    TZQGoShowLayerCtrl& show = *room.get_Board()->Ctrl_Show;
    // The timer slot is called by hand, so black's clock falls below 28800 before the first move
    // without waiting for a real second.
    room.Timer_GmTimer();
    click_GoPoint(show, 3, 3);
    click_GoPoint(show, 15, 15);
    ASSERT_TRUE(s.wait_Heads(1106, 2));
    const QList<QJsonArray> moves = s.session.server.heads(1106);
    const QJsonArray first = moves[0].at(2).toArray();
    EXPECT_EQ(first.at(0).toInt(), CreatedRoom);
    EXPECT_EQ(first.at(1).toArray(), (QJsonArray{1, 3, 3}));
    EXPECT_LE(first.at(2).toArray().at(0).toInt(), 28800);
    EXPECT_LT(first.at(2).toArray().at(0).toInt(), 28800); // one tick went by
    EXPECT_EQ(first.at(2).toArray().at(1).toInt(), 3);
    // White's clock is still full: the tick came while black was to move, and a tick charges the
    // side to move.
    EXPECT_EQ(first.at(3).toArray(), (QJsonArray{28800, 3}));
    EXPECT_EQ(moves[1].at(2).toArray().at(1).toArray(), (QJsonArray{2, 15, 15}));

    // An occupied point takes nothing.
    click_GoPoint(show, 3, 3);
    click(room.Btn_Regret);
    ASSERT_TRUE(s.wait_Heads(1108, 1));
    // The take-back was sent after the click on the occupied point, so once 1108 is there, a move
    // caused by that click would have been counted too. The number staying at 2 proves it was
    // refused.
    EXPECT_EQ(s.session.server.heads(1106).size(), 2);
    EXPECT_EQ(s.session.server.heads(1108).last().at(2).toInt(), CreatedRoom);
    click(room.Btn_PassOne);
    ASSERT_TRUE(s.wait_Heads(1107, 1));
    EXPECT_EQ(s.session.server.heads(1107).last().at(2).toInt(), CreatedRoom);

    // After the take-back and white's pass, black moves with the corrected clock.
    s.modals.on<TDlgEditGmTime>([](TDlgEditGmTime& dialog) {
        dialog.Edit_FSTTIME->setText(QStringLiteral("01:30:00"));
        dialog.Btn_OK->click();
    });
    room.Mnu_EditTime->trigger();
    EXPECT_TRUE(room.Timer_Gm.isActive());
    room.Timer_GmTimer();
    click_GoPoint(show, 16, 3);
    ASSERT_TRUE(s.wait_Heads(1106, 3));
    const QJsonArray corrected = s.last_Body(1106);
    EXPECT_EQ(stones_Sent(corrected), 1);
    // 01:30:00 is 5400 seconds and the tick by hand takes one off. The lower bound of 5390 leaves
    // room for real timer ticks on a slow machine.
    const int blackTime = corrected.at(2).toArray().at(0).toInt();
    EXPECT_GE(blackTime, 5390);
    EXPECT_LE(blackTime, 5400);

    room.Memo_OtherInfo->setPlainText(QStringLiteral("B+R"));
    click(room.Btn_GmOver);
    ASSERT_TRUE(s.wait_Heads(1110, 1));
    EXPECT_EQ(s.last_Body(1110), (QJsonArray{CreatedRoom, QStringLiteral("B+R"), QString()}));
    ASSERT_TRUE(wait_Until([&] { return !room.Timer_Gm.isActive(); }, 5000));
    // A finished game turns the leaving choices round: the room can be deleted but no longer kept,
    // the reverse of what the kept-room test finds during play.
    EXPECT_FALSE(room.Mnu_ExtMtnRm->isEnabled());
    EXPECT_TRUE(room.Mnu_ExtDelRm->isEnabled());
    EXPECT_TRUE(room.Btn_UpQP->isEnabled());

    QStringList asked;
    // The record is not uploaded yet, so deleting asks first. Answering no must leave the same
    // frame in place.
    s.answer_Query(false, asked);
    room.Mnu_ExtDelRm->trigger();
    EXPECT_EQ(asked, QStringList{s.dic().MSG_VRGM_NOTSVQP.trimmed()});
    EXPECT_EQ(s.room(CreatedRoom), &room);

    click(room.Btn_UpQP);
    ASSERT_TRUE(s.wait_Heads(1112, 1));
    // The upload button going grey shows that the record has been accepted. Deleting before that
    // could bring the question up again.
    ASSERT_TRUE(wait_Until([&] { return !room.Btn_UpQP->isEnabled(); }, 5000));
    room.Mnu_ExtDelRm->trigger();
    ASSERT_TRUE(s.wait_Heads(1115, 1));
    EXPECT_EQ(s.session.server.heads(1115).last().at(2).toInt(), CreatedRoom);
    // Still the one question from before the upload: the second deletion went through without
    // asking.
    EXPECT_EQ(asked.size(), 1);
    // Once this holds the frame has left the window, so the room reference must not be used any
    // more.
    EXPECT_TRUE(wait_Until([&] { return s.room(CreatedRoom) == nullptr; }, 5000));
    EXPECT_TRUE(s.session.server.heads(1400).isEmpty());
}

TEST(RelayOperatorRoom, AKeptRoomComesBackWithItsMovesAndClocks) {
    RelaySession s;
    ASSERT_TRUE(s.start());
    // Four entries, two of them odd. {7, 9, 9} has a colour that is neither 1 nor 2 and leaves its
    // point empty, while {1, 40, 40} lies outside the board. Stones therefore stand at (3, 3) and
    // (15, 15) only.
    const QJsonArray moves{QJsonArray{1, 3, 3}, QJsonArray{2, 15, 15}, QJsonArray{7, 9, 9},
                           QJsonArray{1, 40, 40}};
    TFrameVitrualGMRoom* kept = s.enter_KeptRoom(QStringLiteral("9d"), {-1, 3}, moves);
    ASSERT_TRUE(kept);
    TFrameVitrualGMRoom& room = *kept;
    const TZQGOVRGmMng& board = *room.get_Board();
    EXPECT_EQ(board.Logic_Board->get_StoneColor(3, 3), GoColorBlack);
    EXPECT_EQ(board.Logic_Board->get_StoneColor(15, 15), GoColorWhite);
    EXPECT_EQ(board.Logic_Board->get_StoneColor(9, 9), GoColorEmpty);
    // The move off the board is black's pass: white is to move.
    EXPECT_FALSE(board.is_BlackStTurn());
    // The server sends seconds and the field shows minutes: 28800 / 60 = 480.
    EXPECT_EQ(room.Edit_LmtTime->text(), QStringLiteral("480"));
    EXPECT_TRUE(room.Timer_Gm.isActive());
    EXPECT_TRUE(room.Btn_Regret->isEnabled());
    // White's level came filled in, so the information counts as given and cannot be confirmed
    // again. The last test enters with an empty level and finds this button enabled.
    EXPECT_FALSE(room.Btn_SureGmInfo->isEnabled());

    // Cancelling the time dialog keeps both clocks and the clock running.
    const TZQRelayGameOperator::Clock before =
        room.get_Operator().get_Clock(TZQRelayGameOperator::SecondSide);
    // A different time is typed before cancelling, so a dialog that applied its fields anyway
    // would show up as 5 seconds on white's clock.
    s.modals.on<TDlgEditGmTime>([](TDlgEditGmTime& dialog) {
        dialog.Edit_SCTTIME->setText(QStringLiteral("00:00:05"));
        dialog.Btn_Cancel->click();
    });
    room.Mnu_EditTime->trigger();
    EXPECT_EQ(room.get_Operator().get_Clock(TZQRelayGameOperator::SecondSide).mainTime,
              before.mainTime);
    EXPECT_TRUE(room.Timer_Gm.isActive());

    // The study window opens once; a visible one is left as it is.
    click(room.Btn_Study);
    // A QPointer turns null if the window is deleted, so the checks below cannot touch a dead
    // widget.
    const QPointer<QWidget> study = s.form().user_sgfsddlg;
    ASSERT_TRUE(study && study->isVisible());
    click(room.Btn_Study);
    EXPECT_EQ(s.form().user_sgfsddlg, study);
    study->close();

    // While the game runs the room can only be kept.
    EXPECT_FALSE(room.Mnu_ExtDelRm->isEnabled());
    ASSERT_TRUE(room.Mnu_ExtMtnRm->isEnabled());
    room.Mnu_ExtMtnRm->trigger();
    ASSERT_TRUE(s.wait_Heads(1114, 1));
    EXPECT_EQ(s.session.server.heads(1114).last().at(2).toInt(), KeptRoom);
    EXPECT_TRUE(wait_Until([&] { return s.room(KeptRoom) == nullptr; }, 5000));
}

TEST(RelayOperatorRoom, ReEntryInByoyomiKeepsThePeriods) {
    RelaySession s;
    ASSERT_TRUE(s.start());
    const QJsonArray moves{QJsonArray{1, 3, 3}, QJsonArray{2, 15, 15}};
    // Started before the room is entered, so the measured time covers any real tick that can have
    // happened by the time the caption is read.
    QElapsedTimer entered;
    entered.start();
    // A main time of -1 stands for main time used up, so black's caption counts down the 30-second
    // period instead.
    TFrameVitrualGMRoom* kept = s.enter_KeptRoom(QStringLiteral("9d"), {-1, 3}, moves);
    ASSERT_TRUE(kept);
    TFrameVitrualGMRoom& room = *kept;
    // The test ticks the clock itself from here; the real one-second timer may
    // have ticked while a busy machine entered the room.
    room.Timer_Gm.setInterval(std::chrono::hours(1));
    const int seconds = room.SShp_BKMTTime->get_Caption().toInt();
    EXPECT_LE(seconds, 30);
    // Allows one tick for every full second passed and one more for rounding: after 2.4 seconds
    // the caption may be as low as 30 - 1 - 2 = 27.
    EXPECT_GE(seconds, 30 - 1 - int(entered.elapsed() / 1000));
    const TZQGOVRGmMng& board = *room.get_Board();
    EXPECT_EQ(board.Logic_Board->get_StoneColor(3, 3), GoColorBlack);
    EXPECT_EQ(board.Logic_Board->get_StoneColor(15, 15), GoColorWhite);
    EXPECT_TRUE(board.is_BlackStTurn());
    room.Timer_GmTimer();
    room.Timer_GmTimer();
    // Two ticks stay inside the current period, so its seconds drop by two, say from 30 to 28,
    // while the period count remains 3 both in the operator and on the label.
    EXPECT_EQ(room.get_Operator().get_Clock(TZQRelayGameOperator::FirstSide).periods, 3);
    EXPECT_EQ(room.SShp_BKSecCT->get_Caption(), QStringLiteral("3"));
    EXPECT_EQ(room.SShp_BKMTTime->get_Caption(), QString::number(seconds - 2));
}

TEST(RelayOperatorRoom, TheBoardTakesBackReplaysAndRefusesByItsState) {
    RelaySession s;
    ASSERT_TRUE(s.start());
    // No moves and 600 seconds left for black: the game is running although its information is
    // still incomplete.
    TFrameVitrualGMRoom* kept = s.enter_KeptRoom(QString(), {600, 3}, QJsonArray{});
    ASSERT_TRUE(kept);
    TFrameVitrualGMRoom& room = *kept;
    TZQGOVRGmMng& board = *room.get_Board();
    // An empty white level: the information counts as not given yet.
    EXPECT_TRUE(room.Btn_SureGmInfo->isEnabled());
    EXPECT_TRUE(board.is_InGaming());
    EXPECT_TRUE(board.is_BlackStTurn());
    EXPECT_TRUE(board.Logic_Board->get_NowBoardStones().isEmpty());

    // Nothing to take back: nothing is sent before the next move.
    room.dts_GoRegretOne();
    click_GoPoint(*board.Ctrl_Show, 4, 4);
    // The move serves as a marker: it was sent after the take-back attempt, so a 1108 from that
    // attempt would have arrived by now.
    ASSERT_TRUE(s.wait_Heads(1106, 1));
    EXPECT_TRUE(s.session.server.heads(1108).isEmpty());

    // Cells count from zero while the hint counts from one: column 2 is the letter C and row 3 is
    // shown as 4. The spaces belong to the expected text.
    const QPoint at = board.Ctrl_Show->get_CellRect(2, 3).center();
    board.ShowCtrl_MouseDown(Qt::RightButton, {}, at.x(), at.y());
    ASSERT_TRUE(board.Label_Hint);
    EXPECT_EQ(board.Label_Hint->text(), QStringLiteral(" C , 4  "));
    board.ShowCtrl_MNGMouseUp(Qt::RightButton, {}, at.x(), at.y());

    // The side to move follows from the stones handed in: after a lone black stone it is white's
    // turn, and with a white stone added it is black's again.
    board.ini_StonesInfo({TZQGoStone(3, 3, GoColorBlack)});
    EXPECT_FALSE(board.is_BlackStTurn());
    board.ini_StonesInfo({TZQGoStone(3, 3, GoColorBlack), TZQGoStone(4, 4, GoColorWhite)});
    EXPECT_TRUE(board.is_BlackStTurn());

    // After the game is over the board refuses input by itself: a click places no stone, and a
    // take-back returns -1 although stones are on the board.
    board.set_GmOver();
    click_GoPoint(*board.Ctrl_Show, 10, 10);
    EXPECT_EQ(board.Logic_Board->get_StoneColor(10, 10), GoColorEmpty);
    EXPECT_EQ(board.game_Regret(), -1);
}

} // namespace
