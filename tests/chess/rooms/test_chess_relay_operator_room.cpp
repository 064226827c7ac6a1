// The chess relayed-game operator room of both games over the real main
// window, chess bean and scripted game server: the game information, start,
// moves by board clicks with both clocks, take-back, result and leaving; kept
// rooms entered again, a promotion, the commentator and the board's layout.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "chess/CDialogPawnChange.h"
#include "chess/CZQChessViewKind.h"
#include "chess/lessons/CDlgChessQPStudy.h"
#include "chess/rooms/CFrameChessVRGMRm.h"
#include "client/CDialogCrtNewRoom.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDlgEditGmTime.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int IChsRoom = 130;
constexpr int CChsRoom = 140;
constexpr int KeptRoom = 131;

// Logged in as the demo's manager, with both chess operator rooms as makers.
template <TZQChessKind Kind> struct ChessRelaySession {
    using Room = TFrameChessVRGMRm<Kind>;
    static constexpr int Offset = Kind == TZQChessKind::International ? 10000 : 0;

    MainFormSession session;
    TestModalDriver modals;
    qint64 nowMs = 0;

    ::testing::AssertionResult start() {
        if (auto started = session.start(QStringLiteral("demo_login.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        Room::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        // Moves land at once, so that the next click is not swallowed by an animation.
        form->RES_MIX->IC_StoneMove = false;
        return login_DemoManager(*form);
    }
    TMainForm& form() const { return *session.form; }
    const TZQGOLangDic& dic() const { return *session.form->LANG_DIC; }
    int head(int ichsHead) const { return ichsHead - 10000 + Offset; }
    // The room of that number once it is open, on the test's clock.
    Room* room(int number) {
        auto* found = dynamic_cast<Room*>(session.form->get_RoomFrame(number));
        if (found)
            found->NowMs = [this] { return nowMs; };
        return found;
    }
    // The room once open and its board laid out, as the user first sees it.
    Room* wait_Room(int number) {
        wait_Until([&] { return room(number) && !room(number)->is_PanelResize(); }, 10000);
        return room(number);
    }
    bool wait_Heads(int ichsHead, int count) const {
        return wait_Until([&] { return session.server.heads(head(ichsHead)).size() >= count; },
                          5000);
    }
    QList<QJsonArray> sent(int ichsHead) const { return session.server.heads(head(ichsHead)); }
    QJsonValue last_Body(int ichsHead) const { return sent(ichsHead).last().at(2); }
    bool shown(const QString& text) const { return session.boxes.texts().contains(text); }
    void answer_Query(bool yes, QStringList& asked) {
        modals.on<TDialogSysInfoQuery>([yes, &asked](TDialogSysInfoQuery& query) {
            asked << query.Label_Info->text().trimmed();
            yes ? query.Btn_OK->click() : query.Btn_Cancel->click();
        });
    }
    // A kept room of the game entered again: game information, clocks and moves.
    Room* enter_KeptRoom(int mode, const QJsonArray& blackClock, const QJsonArray& moves,
                         int number = KeptRoom) {
        session.server.push(1, head(31116),
                            QJsonArray{number, "Carla", "", "2650", "Boris", "", "2600", "Final",
                                       5430, 0, 30, 3, "Round 5", mode, false, "", "",
                                       QJsonArray{5000, 3}, blackClock, moves});
        return wait_Room(number);
    }
};

using IChsSession = ChessRelaySession<TZQChessKind::International>;
using CChsSession = ChessRelaySession<TZQChessKind::Chinese>;

// Clicks the middle of a board point's screen cell as the mouse does.
template <class Mng> bool click_BoardPoint(Mng& mng, const TPoint& model,
                                           Qt::MouseButton button = Qt::LeftButton) {
    const QWidget* layer = mng.paint_ctrl->layers.ctl_marks.data();
    for (int y = 0; y < layer->height(); y += 2)
        for (int x = 0; x < layer->width(); x += 2)
            if (mng.transClickPosToLogicPos(x, y) == model &&
                mng.transClickPosToLogicPos(x + 6, y + 6) == model) {
                mng.ShowCtrl_MouseDown(button, x + 3, y + 3);
                return true;
            }
    return false;
}

template <class Mng> bool click_Move(Mng& mng, const TPoint& from, const TPoint& to) {
    return click_BoardPoint(mng, from) && click_BoardPoint(mng, to);
}

QJsonArray ic_Move(int sx, int sy, int dx, int dy, int promotion = -1) {
    QJsonArray move;
    for (int value : {sx, sy, dx, dy, promotion})
        move.append(value);
    return move;
}

// A list of one move, built explicitly: a braced list of one array copies it
// under some compilers instead of nesting it.
QJsonArray one_Move(const QJsonArray& move) {
    QJsonArray moves;
    moves.append(move);
    return moves;
}

template <class Room> void fill_GameInfo(Room& room, const QString& step = QStringLiteral("0")) {
    room.Edit_GMName->setText(QStringLiteral("Final"));
    room.Edit_WTName->setText(QStringLiteral("Carla"));
    room.Edit_WTLevel->setText(QStringLiteral("2650"));
    room.Edit_BkName->setText(QStringLiteral("Boris"));
    room.Edit_BKLevel->setText(QStringLiteral("2600"));
    room.Edit_LmtTime->setText(QStringLiteral("90"));
    room.Edit_LmtStpTM->setText(step);
    room.Edit_LmtSec->setText(QStringLiteral("30"));
    room.Edit_SecCt->setText(QStringLiteral("3"));
}

TEST(ChessRelayOperatorRoom, AGameIsEnteredFromTheInformationToTheDeletedRoom) {
    IChsSession s;
    ASSERT_TRUE(s.start());
    s.session.server.push(1, 31101, IChsRoom);
    auto* opened = s.wait_Room(IChsRoom);
    ASSERT_TRUE(opened);
    auto& room = *opened;
    QTabWidget* tabs = s.form().PageControl_Main;
    EXPECT_EQ(tabs->currentWidget(), &room);
    EXPECT_TRUE(tabs->tabText(tabs->currentIndex()).contains(QStringLiteral("130")));
    EXPECT_FALSE(room.Btn_GmStart->isEnabled());
    EXPECT_FALSE(room.Btn_Regret->isEnabled());

    // A step limit below zero is refused by its name; nothing goes out.
    fill_GameInfo(room, QStringLiteral("-5"));
    click(room.Btn_SureGmInfo);
    EXPECT_TRUE(s.shown(s.dic().MSG_INPUT_ERROR + " \" " + s.dic().VRGM_STPLMT + " \" "));
    room.Edit_LmtStpTM->setText(QStringLiteral("0"));
    click(room.Btn_SureGmInfo);
    ASSERT_TRUE(s.wait_Heads(31102, 1));
    EXPECT_EQ(s.sent(31102).size(), 1);
    EXPECT_EQ(s.last_Body(31102).toArray(),
              (QJsonArray{IChsRoom, "Carla", "", "2650", "Boris", "", "2600", "Final", 5400, 0,
                          30, 3, ""}));
    ASSERT_TRUE(wait_Until([&] { return room.Btn_GmStart->isEnabled(); }, 5000));
    EXPECT_TRUE(wait_Until([&] { return s.shown(s.dic().MSG_VRGMINFOUPOK); }, 2000));

    click(room.Btn_GmStart);
    ASSERT_TRUE(s.wait_Heads(31104, 1));
    EXPECT_EQ(s.last_Body(31104).toInt(), IChsRoom);
    ASSERT_TRUE(wait_Until([&] { return room.get_Board()->is_InGaming(); }, 5000));
    EXPECT_TRUE(room.Timer_Gm.isActive());
    EXPECT_EQ(room.Label_WTUserName->text(), QStringLiteral("Carla"));
    // Two and a half seconds on white's clock, whenever the tick comes.
    s.nowMs += 2500;
    room.Timer_GmTimer();
    EXPECT_EQ(room.SShp_WTMTTime->get_Caption(), QStringLiteral("01:29:58"));
    EXPECT_EQ(room.SShp_BKMTTime->get_Caption(), QStringLiteral("01:30:00"));

    auto& board = *room.get_Board();
    // Black's pawn is not white's to move: nothing is selected or sent.
    ASSERT_TRUE(click_Move(board, TPoint(4, 1), TPoint(4, 3)));
    ASSERT_TRUE(click_Move(board, TPoint(4, 6), TPoint(4, 4)));
    ASSERT_TRUE(s.wait_Heads(31106, 1));
    const QJsonArray move = s.last_Body(31106).toArray();
    ASSERT_EQ(move.size(), 4);
    EXPECT_EQ(move.at(0).toInt(), IChsRoom);
    EXPECT_EQ(move.at(1).toArray(), ic_Move(4, 6, 4, 4));
    EXPECT_LE(move.at(2).toArray().at(0).toInt(), 5400);
    EXPECT_EQ(move.at(2).toArray(), (QJsonArray{5398, 3}));
    EXPECT_EQ(move.at(3).toArray(), (QJsonArray{5400, 3}));
    EXPECT_FALSE(board.is_FirstStTurn());
    // Now black's seconds run.
    s.nowMs += 1000;
    room.Timer_GmTimer();
    EXPECT_EQ(room.get_Operator().get_Clock(TZQRelayGameOperator::SecondSide).mainTime, 5399);

    click(room.Btn_Regret);
    ASSERT_TRUE(s.wait_Heads(31108, 1));
    EXPECT_EQ(s.last_Body(31108).toInt(), IChsRoom);
    EXPECT_TRUE(board.is_FirstStTurn());
    EXPECT_EQ(board.get_NowStoneIndex(), 0);

    room.Memo_OtherInfo->setPlainText(QStringLiteral("1-0"));
    click(room.Btn_GmOver);
    ASSERT_TRUE(s.wait_Heads(31110, 1));
    EXPECT_EQ(s.last_Body(31110).toArray(), (QJsonArray{IChsRoom, "1-0", ""}));
    ASSERT_TRUE(wait_Until([&] { return !room.Timer_Gm.isActive(); }, 5000));
    EXPECT_FALSE(board.is_InGaming());
    EXPECT_FALSE(room.Mnu_ExtMtnRm->isEnabled());
    EXPECT_TRUE(room.Mnu_ExtDelRm->isEnabled());
    EXPECT_TRUE(room.Btn_UpQP->isEnabled());

    QStringList asked;
    s.answer_Query(true, asked);
    room.Mnu_ExtDelRm->trigger();
    EXPECT_EQ(asked, QStringList{s.dic().MSG_VRGM_NOTSVQP.trimmed()});
    ASSERT_TRUE(s.wait_Heads(31115, 1));
    EXPECT_EQ(s.last_Body(31115).toInt(), IChsRoom);
    EXPECT_TRUE(wait_Until([&] { return s.room(IChsRoom) == nullptr; }, 5000));
    EXPECT_TRUE(s.session.server.heads(1400).isEmpty());
}

TEST(ChessRelayOperatorRoom, AKeptGameComesBackRunningAndNamesItsCommentator) {
    IChsSession s;
    ASSERT_TRUE(s.start());
    const QJsonArray moves{ic_Move(4, 6, 4, 4), ic_Move(4, 1, 4, 3), ic_Move(6, 7, 5, 5)};
    // Black already in byo-yomi with three periods left.
    auto* kept = s.enter_KeptRoom(2, QJsonArray{-1, 3}, moves);
    ASSERT_TRUE(kept);
    auto& room = *kept;
    auto& board = *room.get_Board();
    EXPECT_EQ(board.get_NowStoneIndex(), 3);
    EXPECT_EQ(board.the_board->cell(TPoint(5, 5)).c_type, ZQIC_ST_KNIGHT);
    EXPECT_FALSE(board.is_FirstStTurn());
    EXPECT_TRUE(board.is_InGaming());
    EXPECT_TRUE(room.Timer_Gm.isActive());
    EXPECT_EQ(room.Edit_LmtTime->text(), QStringLiteral("90"));
    EXPECT_TRUE(room.Btn_Regret->isEnabled());
    EXPECT_FALSE(room.Btn_SureGmInfo->isEnabled());
    EXPECT_FALSE(room.Mnu_ExtDelRm->isEnabled());
    // The restored period starts full: two seconds leave 28 of 30. (A pause
    // and its end start the count again on the test's clock.)
    room.Mnu_PauseTimeClick();
    EXPECT_FALSE(room.Timer_Gm.isActive());
    room.Mnu_AuToCntnClick();
    s.nowMs += 2000;
    room.Timer_GmTimer();
    EXPECT_EQ(room.SShp_BKMTTime->get_Caption(), QStringLiteral("28"));
    EXPECT_EQ(room.SShp_BKSecCT->get_Caption(), QStringLiteral("3"));

    const auto accepted = [&] { return s.session.boxes.texts().count(s.dic().MSG_VRGMINFOUPOK); };
    const qsizetype acceptedBefore = accepted();
    room.Edit_BCUserID->setText(QStringLiteral(" otto "));
    click(room.Btn_AuZtn);
    EXPECT_FALSE(room.Edit_BCUserID->isEnabled());
    ASSERT_TRUE(s.wait_Heads(31117, 1));
    EXPECT_EQ(s.last_Body(31117).toArray(), (QJsonArray{KeptRoom, "otto"}));
    ASSERT_TRUE(wait_Until([&] { return room.Edit_BCUserID->isEnabled(); }, 5000));
    EXPECT_EQ(room.get_Operator().AuthBoc_UserID, QStringLiteral("otto"));
    // The answer has no refusal: an empty id names no commentator.
    s.session.server.push(1, 31118, QJsonArray{KeptRoom, ""});
    EXPECT_TRUE(wait_Until(
        [&] {
            return room.get_Operator().AuthBoc_UserID.isEmpty() &&
                   accepted() == acceptedBefore + 2;
        },
        5000));
    EXPECT_FALSE(s.shown(s.dic().MSG_VRGMINFOUPFAIL));

    // Names typed by the operator stay plain text in the labels.
    EXPECT_EQ(room.Label_BKUserName->textFormat(), Qt::PlainText);
    EXPECT_TRUE(room.get_FrameTitleInfo().endsWith(QStringLiteral("Boris VS Carla")));

    room.Mnu_ExtMtnRm->trigger();
    ASSERT_TRUE(s.wait_Heads(31114, 1));
    EXPECT_EQ(s.last_Body(31114).toInt(), KeptRoom);
    EXPECT_TRUE(wait_Until([&] { return s.room(KeptRoom) == nullptr; }, 5000));
}

TEST(ChessRelayOperatorRoom, NotesClocksStudyAndTheSavedRecordOfAKeptGame) {
    IChsSession s;
    ASSERT_TRUE(s.start());
    TZQRoomMakers makers = s.form().get_RoomMakers();
    TMainForm* form = &s.form();
    makers.ChessStudyDialogs[ChessKindIChs] = [form]() -> QWidget* {
        return new TDlgIChsQPStudy(*form);
    };
    s.form().set_RoomMakers(makers);
    auto* kept = s.enter_KeptRoom(2, QJsonArray{5000, 3}, one_Move(ic_Move(4, 6, 4, 4)));
    ASSERT_TRUE(kept);
    auto& room = *kept;

    // A memo of blank lines is no note.
    room.Memo_OtherInfo->setPlainText(QStringLiteral("  \n \n"));
    click(room.Btn_UpGmInfo);
    EXPECT_TRUE(s.shown(s.dic().MSG_CANTUPVRGMINFOBYEMPTY));
    room.Memo_OtherInfo->setPlainText(QStringLiteral("Black thinks"));
    click(room.Btn_UpGmInfo);
    ASSERT_TRUE(s.wait_Heads(31109, 1));
    EXPECT_EQ(s.sent(31109).size(), 1);
    EXPECT_EQ(s.last_Body(31109).toArray(), (QJsonArray{KeptRoom, 1, "Black thinks"}));

    // The time dialog shows white first; its values replace both clocks.
    s.modals.on<TDlgEditGmTime>([](TDlgEditGmTime& dialog) {
        EXPECT_EQ(dialog.Edit_FSTTIME->text(), QStringLiteral("01:23:20"));
        dialog.Edit_FSTTIME->setText(QStringLiteral("00:10:00"));
        dialog.Btn_OK->click();
    });
    room.Mnu_EditTime->trigger();
    EXPECT_EQ(room.get_Operator().get_Clock(TZQRelayGameOperator::FirstSide).mainTime, 600);
    EXPECT_EQ(room.SShp_WTMTTime->get_Caption(), QStringLiteral("00:10:00"));
    EXPECT_TRUE(room.Timer_Gm.isActive());

    // The study window opens once with the game so far; a shown one stays.
    click(room.Btn_Study);
    const QPointer<QWidget> study = s.form().user_ichsqpdlg;
    ASSERT_TRUE(study && study->isVisible());
    click(room.Btn_Study);
    EXPECT_EQ(s.form().user_ichsqpdlg, study);
    study->close();

    // The game over as the server confirms it; then the record is saved and
    // the room deleted without a question.
    s.session.server.push(1, 31111, QJsonArray{KeptRoom, true});
    ASSERT_TRUE(wait_Until([&] { return room.Btn_UpQP->isEnabled(); }, 5000));
    EXPECT_FALSE(room.Timer_Gm.isActive());
    click(room.Btn_UpQP);
    ASSERT_TRUE(s.wait_Heads(31112, 1));
    EXPECT_EQ(s.last_Body(31112).toInt(), KeptRoom);
    ASSERT_TRUE(wait_Until([&] { return !room.Btn_UpQP->isEnabled(); }, 5000));
    QStringList asked;
    s.answer_Query(true, asked);
    room.Mnu_ExtDelRm->trigger();
    ASSERT_TRUE(s.wait_Heads(31115, 1));
    EXPECT_TRUE(asked.isEmpty());
    s.modals.handlers.clear();
}

TEST(ChessRelayOperatorRoom, AReplayedPawnPromotesToTheChosenPiece) {
    IChsSession s;
    ASSERT_TRUE(s.start());
    // h4 g5, hxg5 h6, gxh6 Nf6, h7 Rg8: white's pawn on h7 with h8 free.
    const QJsonArray moves{ic_Move(7, 6, 7, 4), ic_Move(6, 1, 6, 3), ic_Move(7, 4, 6, 3),
                           ic_Move(7, 1, 7, 2), ic_Move(6, 3, 7, 2), ic_Move(6, 0, 5, 2),
                           ic_Move(7, 2, 7, 1), ic_Move(7, 0, 6, 0)};
    auto* kept = s.enter_KeptRoom(2, QJsonArray{5000, 3}, moves);
    ASSERT_TRUE(kept);
    auto& board = *kept->get_Board();
    ASSERT_EQ(board.get_NowStoneIndex(), 8);
    ASSERT_TRUE(board.is_FirstStTurn());
    s.modals.on<TDialogPawnChange>([](TDialogPawnChange& dialog) {
        dialog.Image_KnightClick();
        dialog.Btn_OkClick();
    });
    ASSERT_TRUE(click_Move(board, TPoint(7, 1), TPoint(7, 0)));
    ASSERT_TRUE(s.wait_Heads(31106, 1));
    EXPECT_EQ(s.last_Body(31106).toArray().at(1).toArray(), ic_Move(7, 1, 7, 0, 12));
    EXPECT_EQ(board.the_board->cell(TPoint(7, 0)).c_type, ZQIC_ST_KNIGHT);
    EXPECT_FALSE(board.is_FirstStTurn());
}

TEST(ChessRelayOperatorRoom, KeptRoomsOfTheOtherStagesTakeNoInput) {
    IChsSession s;
    ASSERT_TRUE(s.start());
    auto* over = s.enter_KeptRoom(3, QJsonArray{5000, 3}, one_Move(ic_Move(4, 6, 4, 4)));
    ASSERT_TRUE(over);
    auto& board = *over->get_Board();
    EXPECT_EQ(board.get_NowStoneIndex(), 1);
    EXPECT_FALSE(board.is_InGaming());
    EXPECT_FALSE(over->Timer_Gm.isActive());
    // The clocks show only for a running game.
    EXPECT_EQ(over->SShp_WTMTTime->get_Caption(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(over->Btn_UpQP->isEnabled());
    ASSERT_TRUE(click_Move(board, TPoint(3, 1), TPoint(3, 3)));
    EXPECT_EQ(board.get_NowStoneIndex(), 1);
    EXPECT_TRUE(s.sent(31106).isEmpty());

    // The board is laid out once after a burst of size changes, when the loop turns.
    over->get_Board()->ctl_parent->resize(500, 500);
    over->get_Board()->ctl_parent->resize(520, 510);
    EXPECT_TRUE(over->is_PanelResize());
    EXPECT_TRUE(wait_Until([&] { return !over->is_PanelResize(); }, 2000));

    // Not started yet: the information stands, the start waits, the board is idle.
    auto* waiting = s.enter_KeptRoom(1, QJsonArray{5000, 3}, QJsonArray{}, KeptRoom + 2);
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->Btn_GmStart->isEnabled());
    EXPECT_TRUE(waiting->Btn_SureGmInfo->isEnabled());
    EXPECT_FALSE(waiting->get_Board()->is_InGaming());
    EXPECT_FALSE(waiting->Timer_Gm.isActive());
}

TEST(ChessRelayOperatorRoom, TheChineseChessRoomSendsMovesOfFourNumbers) {
    CChsSession s;
    ASSERT_TRUE(s.start());
    // The hall's request, answered by the demo with room 140.
    dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>&>(s.form().get_CChsTrsBean())
        .dts_CCAppCrtVRGmRm(QStringLiteral("Xiangqi final"), QString());
    ASSERT_TRUE(s.wait_Heads(31100, 1));
    auto* opened = s.wait_Room(CChsRoom);
    ASSERT_TRUE(opened);
    auto& room = *opened;
    fill_GameInfo(room);
    click(room.Btn_SureGmInfo);
    ASSERT_TRUE(s.wait_Heads(31102, 1));
    EXPECT_EQ(s.last_Body(31102).toArray().at(1).toString(), QStringLiteral("Carla"));
    ASSERT_TRUE(wait_Until([&] { return room.Btn_GmStart->isEnabled(); }, 5000));
    click(room.Btn_GmStart);
    ASSERT_TRUE(wait_Until([&] { return room.get_Board()->is_InGaming(); }, 5000));

    auto& board = *room.get_Board();
    // The right button only names the point.
    ASSERT_TRUE(click_BoardPoint(board, TPoint(1, 7), Qt::RightButton));
    EXPECT_LT(board.sel_pos.x(), 0);
    // Red's cannon to the centre file.
    ASSERT_TRUE(click_Move(board, TPoint(1, 7), TPoint(4, 7)));
    ASSERT_TRUE(s.wait_Heads(31106, 1));
    const QJsonArray move = s.last_Body(31106).toArray();
    EXPECT_EQ(move.at(0).toInt(), CChsRoom);
    EXPECT_EQ(move.at(1).toArray(), (QJsonArray{1, 7, 4, 7}));
    EXPECT_EQ(move.at(2).toArray(), (QJsonArray{5400, 3}));
    EXPECT_FALSE(board.is_FirstStTurn());
}

} // namespace

// The relayed rooms the manager creates come to the hall as relayed games, so
// that a broadcast can then be created on each from the create-room dialog.
TEST(ChessRelayOperatorRoom, ACreatedRelayedRoomIsOfferedForABroadcast) {
    IChsSession s;
    ASSERT_TRUE(s.start());
    TMainForm& form = s.form();
    const struct {
        int game;
        int room;
        std::function<void()> create;
        int broadcastHead;
    } cases[] = {
        {2, IChsRoom,
         [&] {
             dynamic_cast<TZQChessTrsBean<TZQChessKind::International>&>(form.get_IChsTrsBean())
                 .dts_CCAppCrtVRGmRm(QStringLiteral("Chess final"), QString());
         },
         31120},
        {1, CChsRoom,
         [&] {
             dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>&>(form.get_CChsTrsBean())
                 .dts_CCAppCrtVRGmRm(QStringLiteral("Xiangqi final"), QString());
         },
         21120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        c.create();
        ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_AllVRRoom(c.game).size() == 1; },
                               5000));
        QString offered;
        s.modals.on<TDialogCrtNewRoom>([&](TDialogCrtNewRoom& dialog) {
            dialog.RdBtn_RmBdBoc->click();
            offered = dialog.CmBox_AllVRRm->currentText();
            dialog.Btn_OkClick();
        });
        const qsizetype asked = s.session.server.heads(c.broadcastHead).size();
        form.frame_hall->PopMenu_CrtRoom->actions().at(c.game)->trigger();
        EXPECT_TRUE(offered.startsWith(QString::number(c.room))) << offered.toStdString();
        ASSERT_TRUE(wait_Until(
            [&] { return s.session.server.heads(c.broadcastHead).size() > asked; }, 5000));
        EXPECT_EQ(s.session.server.heads(c.broadcastHead).last().at(2).toArray().at(0).toInt(),
                  c.room);
    }
}
