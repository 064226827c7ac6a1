// The chess broadcast's commentator room over the real main window, chess
// bean and relaying scripted server: one client holds the relayed-game room
// and the commentator room made for it, and the operator's game reaches the
// commentator's boards; his review, study, letters, published diagram and
// leaving go out as the viewers' rooms expect them.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "chess/rooms/CFrameChessVRBocRm.h"
#include "chess/rooms/CFrameChessVRGMRm.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/bets/CFrameBetBar.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QAction>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int BocRelayRoom = 130;
constexpr int BocCommentRoom = 131;

using BocOperatorRoom = TFrameICHSVRGMRm;
using BocRoom = TFmICVRBocRm;

// Clicks the middle of a board point's cell on any chess board with white
// at the bottom.
template <class Mng>
bool clickBoc_Point(Mng& mng, const TPoint& model, Qt::MouseButton button = Qt::LeftButton) {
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

template <class Mng> bool clickBoc_Move(Mng& mng, const TPoint& from, const TPoint& to) {
    return clickBoc_Point(mng, from) && clickBoc_Point(mng, to);
}

QJsonArray bocInts(std::initializer_list<int> values) {
    QJsonArray out;
    for (int value : values)
        out.append(value);
    return out;
}

// The pieces of a board, in an order independent of how they were listed.
QStringList bocPieces(const QList<ZQIC_Stone>& stones) {
    QStringList out;
    for (const ZQIC_Stone& s : stones)
        out << QStringLiteral("%1%2@%3,%4").arg(s.c_col).arg(s.c_type).arg(s.c_pos.x()).arg(
                   s.c_pos.y());
    out.sort();
    return out;
}

// What a pane shows of a piece of its markup.
QString bocShown(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

struct BocCommentSession {
    MainFormSession session;
    TestModalDriver modals;

    ::testing::AssertionResult start() {
        if (auto started = session.start(QStringLiteral("demo_login.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        BocOperatorRoom::register_Maker(makers, *form);
        BocRoom::register_Maker(makers, *form);
        TFmCCVRBocRm::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        // Moves land at once, so that the next click is not swallowed by an animation.
        form->RES_MIX->IC_StoneMove = false;
        return login_DemoManager(*form);
    }
    TMainForm& form() const { return *session.form; }
    template <class Room> Room* room(int number) const {
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    qsizetype count(int head) const { return session.server.heads(head).size(); }
    bool wait_Heads(int head, qsizetype n) const {
        return wait_Until([&] { return count(head) >= n; }, 5000);
    }
    QJsonValue last_Body(int head) const { return session.server.heads(head).last().at(2); }
    // The operator's room with its game information accepted.
    BocOperatorRoom* open_Operator() {
        session.server.push(1, 31101, BocRelayRoom);
        if (!wait_Until([&] { return room<BocOperatorRoom>(BocRelayRoom); }, 10000))
            return nullptr;
        auto* op = room<BocOperatorRoom>(BocRelayRoom);
        op->Edit_GMName->setText(QStringLiteral("Final"));
        op->Edit_WTName->setText(QStringLiteral("Carla"));
        op->Edit_WTLevel->setText(QStringLiteral("2650"));
        op->Edit_BkName->setText(QStringLiteral("Boris"));
        op->Edit_BKLevel->setText(QStringLiteral("2600"));
        op->Edit_LmtTime->setText(QStringLiteral("90"));
        op->Edit_LmtStpTM->setText(QStringLiteral("0"));
        op->Edit_LmtSec->setText(QStringLiteral("30"));
        op->Edit_SecCt->setText(QStringLiteral("3"));
        click(op->Btn_SureGmInfo);
        return wait_Until([&] { return op->Btn_GmStart->isEnabled(); }, 5000) ? op : nullptr;
    }
};

TEST(ChessBroadcastCommentator, TheOperatorsGameIsCommentedStudiedPublishedAndTheBroadcastEnded) {
    BocCommentSession s;
    ASSERT_TRUE(s.start());
    BocOperatorRoom* op = s.open_Operator();
    ASSERT_TRUE(op);

    // The broadcast for the relayed room: 31120 answered by 31121.
    auto* bean = dynamic_cast<TZQChessTrsBean<TZQChessKind::International>*>(
        &s.form().get_IChsTrsBean());
    ASSERT_TRUE(bean);
    bean->dts_CCAppCrtVRBocRoom(BocRelayRoom, QStringLiteral("Final live"), false, QString());
    ASSERT_TRUE(wait_Until([&] { return s.room<BocRoom>(BocCommentRoom); }, 10000));
    BocRoom& room = *s.room<BocRoom>(BocCommentRoom);
    auto& board = *room.get_Board();
    auto& small = *room.get_SmallBoard();
    EXPECT_EQ(room.get_RelayRoom(), BocRelayRoom);
    EXPECT_EQ(room.get_GameState(), 1);
    EXPECT_EQ(board.Mng_Mode, -1);
    EXPECT_TRUE(room.get_FrameTitleInfo().contains(QStringLiteral("Club final")));
    // The bet panel is only shown and hidden.
    EXPECT_TRUE(room.Panel_Bet->isHidden());
    click(room.Btn_RMenu);
    EXPECT_FALSE(room.Panel_Bet->isHidden());
    click(room.Btn_RMenu);
    EXPECT_TRUE(room.Panel_Bet->isHidden());

    // The operator's start and two moves reach both boards.
    click(op->Btn_GmStart);
    ASSERT_TRUE(wait_Until([&] { return board.Mng_Mode == 14; }, 5000));
    EXPECT_EQ(room.get_GameState(), 2);
    auto& opBoard = *op->get_Board();
    ASSERT_TRUE(wait_Until([&] { return opBoard.is_InGaming(); }, 5000));
    ASSERT_TRUE(clickBoc_Move(opBoard, TPoint(4, 6), TPoint(4, 4)));
    ASSERT_TRUE(clickBoc_Move(opBoard, TPoint(4, 1), TPoint(4, 3)));
    ASSERT_TRUE(wait_Until([&] { return board.Index_QPStep == 2; }, 5000));
    EXPECT_EQ(small.get_HisStoneMVCount(), 2);
    EXPECT_EQ(board.get_HisStoneMVCount(), 2);
    const TZQGoHtmlTexts texts(*s.form().LANG_DIC);
    EXPECT_TRUE(room.WB_GMVaryMsg->toPlainText().contains(
        bocShown(TZQGoUtils::get_HtmlBocVYDgmNoteCap(texts, 2, 3))));

    // Back one: the step, then the review mode.
    const qsizetype modes = s.count(31127);
    click(room.Btn_goPres);
    ASSERT_TRUE(s.wait_Heads(31127, modes + 1));
    EXPECT_EQ(s.last_Body(31135).toArray(), bocInts({BocCommentRoom, 1}));
    EXPECT_EQ(s.last_Body(31127).toArray(), bocInts({BocCommentRoom, 15, 1}));
    EXPECT_EQ(room.get_NowStIdx(), 1);

    click(room.Btn_Study);
    ASSERT_TRUE(s.wait_Heads(31127, modes + 2));
    EXPECT_EQ(s.last_Body(31127).toArray(), bocInts({BocCommentRoom, 16, 1}));
    EXPECT_TRUE(room.Btn_Restore->isEnabled());
    EXPECT_FALSE(room.Btn_goNext->isEnabled());

    ASSERT_TRUE(clickBoc_Move(board, TPoint(4, 1), TPoint(4, 2)));
    ASSERT_TRUE(s.wait_Heads(31129, 1));
    QJsonArray study;
    study.append(BocCommentRoom);
    study.append(bocInts({4, 1, 4, 2, -1}));
    EXPECT_EQ(s.last_Body(31129).toArray(), study);

    room.ChkBox_Add->setChecked(true);
    ASSERT_TRUE(clickBoc_Point(board, TPoint(3, 4)));
    ASSERT_TRUE(s.wait_Heads(31131, 1));
    QJsonArray mark;
    mark.append(BocCommentRoom);
    mark.append(QJsonArray{QStringLiteral("A"), 3, 4});
    EXPECT_EQ(s.last_Body(31131).toArray(), mark);

    // Published with its note; the text is the position after 1.e4 and e6.
    room.Memo_GmVaryText->setPlainText(QStringLiteral("idea"));
    click(room.Btn_UpChange);
    ASSERT_TRUE(s.wait_Heads(31149, 1));
    const QJsonArray published = s.last_Body(31149).toArray();
    ASSERT_EQ(published.size(), 6);
    EXPECT_EQ(published.at(0).toInt(), BocCommentRoom);
    EXPECT_EQ(published.at(1).toInt(), 1);
    EXPECT_EQ(published.at(2).toString(), s.form().USER_INFO->user_id);
    EXPECT_EQ(published.at(4).toString(), QString());
    EXPECT_EQ(published.at(5).toString(), QStringLiteral("idea"));
    TZQICQiPu readBack;
    ASSERT_EQ(readBack.loadFromString(published.at(3).toString(), false), 1);
    TZQICBoard afterE4;
    afterE4.ini_StoneToBoard();
    ZQIC_Stone eaten;
    ASSERT_GE(afterE4.go_Stone(TPoint(4, 6), TPoint(4, 4), eaten), 0);
    EXPECT_EQ(bocPieces(readBack.add_stones), bocPieces(afterE4.get_NowBoardStones()));
    ASSERT_EQ(readBack.stone_id.size(), 1);
    EXPECT_EQ(readBack.stone_id.at(0).src_pos, TPoint(4, 1));
    EXPECT_EQ(readBack.stone_id.at(0).dst_pos, TPoint(4, 2));
    ASSERT_EQ(readBack.add_marks.size(), 1);
    EXPECT_EQ(readBack.add_marks.at(0).mk_val, QStringLiteral("A"));

    // The server's echo is move 1's first diagram, shown as link 1.
    ASSERT_TRUE(wait_Until([&] { return room.get_BocDgms().get_dgmlist(1) != nullptr; }, 5000));
    EXPECT_TRUE(room.WB_GMVaryMsg->toPlainText().contains(
        bocShown(TZQGoUtils::get_HtmlBocVYDgmShow(texts, 1, QStringLiteral("D1"),
                                                   QStringLiteral("idea")))));
    EXPECT_EQ(room.get_BocDgms().get_SmcDgm(1, QStringLiteral("D1")).sdgm_note,
              QStringLiteral("idea"));
    EXPECT_TRUE(room.Btn_UpChange->isEnabled());
    EXPECT_TRUE(room.Memo_GmVaryText->toPlainText().isEmpty());

    // Two take-backs during the study: the small board follows, the study stays.
    click(op->Btn_Regret);
    click(op->Btn_Regret);
    ASSERT_TRUE(wait_Until([&] { return small.get_HisStoneMVCount() == 0; }, 5000));
    EXPECT_EQ(board.Mng_Mode, 16);
    EXPECT_EQ(board.VRGM_REGCT, 2);

    // Leaving the study cannot pass the empty board.
    const qsizetype beforeRestore = s.count(31127);
    click(room.Btn_Restore);
    EXPECT_EQ(board.Index_QPStep, 0);
    EXPECT_EQ(board.Mng_Mode, 14);
    EXPECT_EQ(board.get_HisStoneMVCount(), 0);
    ASSERT_TRUE(s.wait_Heads(31127, beforeRestore + 1));
    EXPECT_EQ(s.last_Body(31127).toArray(), bocInts({BocCommentRoom, 14, 0}));

    // Ending the broadcast waits for the end of its game.
    click(room.Btn_RExtRoom);
    EXPECT_FALSE(room.Mnu_ExtDelRm->isEnabled());
    room.PMU_ExtRm->hide();
    room.Mnu_ExtDelRm->trigger();
    EXPECT_EQ(s.count(31155), 0);
    op->Memo_OtherInfo->setPlainText(QStringLiteral("1-0"));
    click(op->Btn_GmOver);
    ASSERT_TRUE(wait_Until([&] { return room.get_GameState() == 3; }, 5000));
    click(room.Btn_RExtRoom);
    EXPECT_TRUE(room.Mnu_ExtDelRm->isEnabled());
    room.PMU_ExtRm->hide();
    const qsizetype leaves = s.count(1400);
    room.Mnu_ExtDelRm->trigger();
    ASSERT_TRUE(s.wait_Heads(31155, 1));
    EXPECT_EQ(s.last_Body(31155).toArray(), bocInts({BocRelayRoom, BocCommentRoom}));
    ASSERT_TRUE(wait_Until([&] { return !s.room<BocRoom>(BocCommentRoom); }, 5000));
    EXPECT_EQ(s.count(1400), leaves);
}

} // namespace

namespace {

QJsonArray bocMoves(std::initializer_list<QJsonArray> moves) {
    QJsonArray out;
    for (const QJsonArray& move : moves)
        out.append(move);
    return out;
}

// A broadcast entered with its game under way, as the server opens it.
QJsonArray bocOpening(int room, int mode, const QJsonArray& moves) {
    return QJsonArray{BocRelayRoom, room, "Carla", "1", "", "Boris", "2", "", "Final",
                      1800, 60, 30, 3, "", mode, moves, bocInts({1800, 3}), bocInts({1800, 3}),
                      QJsonArray{}};
}

// Live moves are outside input: a move of the side not to move, or one the
// rules refuse, is dropped by both boards and not kept; a move while the
// commentator reviews only extends the record, and going to the end says so
// by the mode alone.
TEST(ChessBroadcastCommentator, LiveMovesAreCheckedAndReviewFollowsTheRecord) {
    BocCommentSession s;
    ASSERT_TRUE(s.start());
    // The kept list stops at its first refused move (black's knight jumping twice).
    s.session.server.push(1, 31121,
                          bocOpening(BocCommentRoom, 2,
                                     bocMoves({bocInts({4, 6, 4, 4, -1}), bocInts({6, 0, 5, 2, -1}),
                                               bocInts({5, 2, 4, 4, -1})})));
    ASSERT_TRUE(wait_Until([&] { return s.room<BocRoom>(BocCommentRoom); }, 10000));
    BocRoom& room = *s.room<BocRoom>(BocCommentRoom);
    auto& board = *room.get_Board();
    auto& small = *room.get_SmallBoard();
    EXPECT_EQ(board.Index_QPStep, 2);
    EXPECT_EQ(board.Manul_Chs.stone_id.size(), 2);
    EXPECT_EQ(small.get_HisStoneMVCount(), 2);
    EXPECT_EQ(board.Mng_Mode, 14);

    const auto live = [&](int sx, int sy, int dx, int dy) {
        s.session.server.push(1, 31124,
                              QJsonArray{BocCommentRoom, bocInts({sx, sy, dx, dy, -1}),
                                         bocInts({1800, 3}), bocInts({1800, 3})});
    };
    // White to move: black's pawn, then a rook through its own pawn, are dropped.
    live(3, 1, 3, 3);
    live(0, 7, 0, 4);
    live(3, 6, 3, 4);
    ASSERT_TRUE(wait_Until([&] { return board.Index_QPStep == 3; }, 5000));
    EXPECT_EQ(board.Manul_Chs.stone_id.size(), 3);
    EXPECT_EQ(small.get_HisStoneMVCount(), 3);
    EXPECT_EQ(board.Manul_Chs.stone_id.last().src_pos, TPoint(3, 6));

    // Review: five back stops at the start; a live move extends the record only.
    const qsizetype modes = s.count(31127);
    click(room.Btn_goPres5);
    ASSERT_TRUE(s.wait_Heads(31127, modes + 1));
    EXPECT_EQ(s.last_Body(31137).toArray(), bocInts({BocCommentRoom, 0}));
    EXPECT_EQ(s.last_Body(31127).toArray(), bocInts({BocCommentRoom, 15, 0}));
    live(1, 0, 2, 2);
    ASSERT_TRUE(wait_Until([&] { return board.Manul_Chs.stone_id.size() == 4; }, 5000));
    EXPECT_EQ(board.Index_QPStep, 0);
    EXPECT_EQ(small.get_HisStoneMVCount(), 4);
    click(room.Btn_goNext);
    ASSERT_TRUE(s.wait_Heads(31141, 1));
    EXPECT_EQ(s.last_Body(31141).toArray(), bocInts({BocCommentRoom, 1}));
    click(room.Btn_goEnd);
    ASSERT_TRUE(s.wait_Heads(31127, modes + 2));
    EXPECT_EQ(s.last_Body(31127).toArray(), bocInts({BocCommentRoom, 14, 4}));
    EXPECT_EQ(s.count(31145), 0);
    EXPECT_EQ(board.get_HisStoneMVCount(), 4);
    // Back in live mode the board plays each live move at once.
    live(3, 4, 3, 3);
    ASSERT_TRUE(wait_Until([&] { return board.Index_QPStep == 5; }, 5000));
}

// A study with more live take-backs than it has record moves behind it ends
// on the shortened record's end; letters stop at Z and go without a request.
TEST(ChessBroadcastCommentator, AStudyEndsOnWhatTheTakeBacksLeftAndLettersStopAtZ) {
    BocCommentSession s;
    ASSERT_TRUE(s.start());
    s.session.server.push(
        1, 31121,
        bocOpening(BocCommentRoom, 2,
                   bocMoves({bocInts({4, 6, 4, 4, -1}), bocInts({4, 1, 4, 3, -1}),
                             bocInts({6, 7, 5, 5, -1})})));
    ASSERT_TRUE(wait_Until([&] { return s.room<BocRoom>(BocCommentRoom); }, 10000));
    BocRoom& room = *s.room<BocRoom>(BocCommentRoom);
    auto& board = *room.get_Board();
    click(room.Btn_goPres);
    click(room.Btn_Study);
    ASSERT_EQ(board.Mng_Mode, 16);
    room.ChkBox_Add->setChecked(true);
    for (int k = 0; k < 27; ++k)
        clickBoc_Point(board, TPoint(k % 8, 3 + (k / 8) % 2));
    EXPECT_EQ(board.Add_Marks.size(), 26);
    ASSERT_TRUE(s.wait_Heads(31131, 26));
    EXPECT_EQ(s.last_Body(31131).toArray().at(1).toArray().at(0).toString(), QStringLiteral("Z"));
    for (int k = 0; k < 3; ++k)
        s.session.server.push(1, 31125, BocCommentRoom);
    ASSERT_TRUE(wait_Until([&] { return board.VRGM_REGCT == 3; }, 5000));
    const qsizetype clears = s.count(31133);
    click(room.Btn_Restore);
    EXPECT_EQ(board.Mng_Mode, 14);
    EXPECT_EQ(board.Index_QPStep, 0);
    EXPECT_EQ(board.get_HisStoneMVCount(), 0);
    EXPECT_TRUE(board.Add_Marks.isEmpty());
    EXPECT_EQ(s.count(31133), clears);
    ASSERT_TRUE(wait_Until([&] { return s.last_Body(31127).toArray() ==
                                        bocInts({BocCommentRoom, 14, 0}); }, 5000));
}

// The Chinese-chess room: red's live move reaches both boards.
TEST(ChessBroadcastCommentator, TheChineseChessRoomFollowsRedsMove) {
    BocCommentSession s;
    ASSERT_TRUE(s.start());
    QJsonArray opening = bocOpening(141, 2, QJsonArray{});
    opening[0] = 140;
    s.session.server.push(1, 21121, opening);
    ASSERT_TRUE(wait_Until([&] { return s.room<TFmCCVRBocRm>(141); }, 10000));
    TFmCCVRBocRm& room = *s.room<TFmCCVRBocRm>(141);
    EXPECT_EQ(room.get_ChessType(), ChessKindCChs);
    // A black cannon first is refused; red's cannon to the centre is played.
    s.session.server.push(1, 21124, QJsonArray{141, bocInts({1, 2, 4, 2}), bocInts({1800, 3}),
                                               bocInts({1800, 3})});
    s.session.server.push(1, 21124, QJsonArray{141, bocInts({1, 7, 4, 7}), bocInts({1800, 3}),
                                               bocInts({1800, 3})});
    ASSERT_TRUE(wait_Until([&] { return room.get_Board()->Index_QPStep == 1; }, 5000));
    EXPECT_EQ(room.get_SmallBoard()->get_HisStoneMVCount(), 1);
    EXPECT_EQ(room.get_Board()->Manul_Chs.stone_id.size(), 1);
    // Following the live game, the right button names the point and selects nothing.
    auto& board = *room.get_Board();
    ASSERT_TRUE(clickBoc_Point(board, TPoint(4, 7), Qt::RightButton));
    ASSERT_TRUE(board.Label_Hint);
    EXPECT_FALSE(board.Label_Hint->isHidden());
    EXPECT_EQ(board.Label_Hint->text().simplified(), QStringLiteral("E , 3"));
    EXPECT_LT(board.sel_pos.x(), 0);
}

} // namespace
