// The chess boards on screen: the two painters' geometry and pixels, the two
// board-manager bases driven as a play manager drives them (clicks, moves with
// their slides and sounds, castling, a pawn taken in passing, a promotion
// chosen in the real dialog, undo), and the promotion dialog itself.

#include "chess/CDialogPawnChange.h"
#include "chess/CZQCCShowManagerInterface.h"
#include "chess/CZQICShowManagerInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "tests/client/PlaceholderPackTest.h"

#include <QtCore/QTimer>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using IC = TZQICShowManagerInterface;
using CC = TZQCCShowManagerInterface;

// Gives the bare samples of a wave, so that they can be looked for in what the device played. A
// wave that fails to decode gives an empty vector, which the search in sounds_From has to skip.
std::vector<int16_t> samples_Of(const QByteArray& wave) {
    platform::WavePlayer::Sound sound;
    return platform::WavePlayer::decode(wave, sound) ? sound.samples : std::vector<int16_t>();
}

// Waits until the piece has finished sliding.
void wait_Slide(const TZQICPaintCtrl& painter) {
    // qWaitFor keeps the event loop running, which the slide needs for its timer ticks; a plain
    // sleep would leave the piece where it is. It returns as soon as the slide ends, with 30000 ms
    // as the ceiling. A timeout is recorded as a failure but the calling test goes on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painter.is_Moving(); }, 30000)) << "the slide never ended";
}

// Fixture shared by all the chess tests. The style, slide and mouse settings live in s_res, so
// SetUp writes them again before each test and a test may change them freely.
class ChessView : public PlaceholderPackTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so the values below are the ones that stand when the test
        // body starts.
        PlaceholderPackTest::SetUp();
        s_res->IC_IsStone3D = false;
        s_res->IC_StoneMove = true;
        s_res->IC_NowStImg2DIdx = 0;
        s_res->CC_NowShaDow = 3;
        s_res->is_mouseCrt = false;
        panel.show(); // a hidden panel gets its resize events only when shown
    }
    // Runs before the fixture's members are destroyed, so the player is stopped while the audio
    // system it plays through still exists.
    void TearDown() override { platform::WavePlayer::stop(); }

    // Copies everything heard so far. Its size serves as a bookmark: a test notes played().size()
    // before an action and passes it to sounds_From afterwards. With no output yet the result is
    // empty and the bookmark is 0.
    std::vector<int16_t> played() const {
        return audio.output() ? audio.output()->playedSamples() : std::vector<int16_t>();
    }
    // The names of the sounds played from a sample on, each found whole in turn.
    std::vector<std::string> sounds_From(std::size_t from) const {
        // Pairs each name with a pointer to the resource member that holds its wave. The search
        // goes through them in this order and takes the first that fits.
        const std::pair<const char*, QByteArray TZQGoResourceMIX::*> known[] = {
            {"select", &TZQGoResourceMIX::WAVEHANDLE_IC_SEL},
            {"move", &TZQGoResourceMIX::WAVEHANDLE_IC_GO},
            {"capture", &TZQGoResourceMIX::WAVEHANDLE_IC_EAT},
            {"check", &TZQGoResourceMIX::WAVEHANDLE_IC_CHK}};
        const std::vector<int16_t> all = played();
        std::vector<std::string> names;
        std::size_t at = from;
        // Greedy match: at a position, the first known sound whose samples all fit there is named
        // and the position jumps past it. A 50-sample sound found at 100 moves the search on to
        // 150.
        while (at < all.size()) {
            bool found = false;
            for (const auto& [name, wave] : known) {
                const std::vector<int16_t> s = samples_Of(s_res->*wave);
                // An empty sound would fit at any position and advance by 0, so the loop would
                // never end. The length check keeps std::equal inside the recording.
                if (!s.empty() && at + s.size() <= all.size() &&
                    std::equal(s.begin(), s.end(), all.begin() + long(at))) {
                    names.push_back(name);
                    at += s.size();
                    found = true;
                    break;
                }
            }
            // Samples that fit no known sound, or a sound cut short at the end, stop the search.
            // The names found so far are still returned, so a short list can also mean an unknown
            // stretch.
            if (!found)
                return names;
        }
        return names;
    }

    // Parent widget of the painters and managers. Those are locals of the test bodies, so they are
    // gone before this member is destroyed.
    QWidget panel;
    platform::MemoryAudioSystem audio;
};

// An international-chess manager driven as a play manager drives it.
class ICPlay {
public:
    // The manager starts on the opening position. A test that wants another position replaces the
    // stones on the_board and then calls ini_StonesAndData.
    ICPlay(QWidget* panel, TZQGoResourceMIX* resmix) : res(resmix), m(panel, resmix) {
        m.ini_Board();
    }

    // The centre of a board point's square, in pixels of the mark layer.
    QPoint pixel_Of(const TPoint& p) const {
        // Board points keep their numbers whichever side is at the bottom, so the point is flipped
        // to its place on screen first. With White down and a unit of 76, {4, 6} gives x = 4 * 76
        // + 38 = 342 and y = 6 * 76 + 38 = 494.
        const TPoint s = m.get_IsWhiteDown() ? p : flip_ICPos(p);
        const int unit = m.paint_ctrl->ST_UnitSz;
        return QPoint(s.x() * unit + unit / 2, s.y() * unit + unit / 2);
    }
    // Click on the piece, then on its target; the slide is left running.
    int start(TPoint from, TPoint to, int* pawnchg = nullptr) {
        const QPoint a = pixel_Of(from), b = pixel_Of(to);
        // Goes from pixels back to a cell, as a real click would, so the manager's own mapping is
        // exercised along with the selection.
        const TPoint cell = m.transClickPosToLogicPos(a.x(), a.y());
        m.do_selStone(cell.x(), cell.y());
        // The selection is reported in board points, so it can be compared with from on either
        // orientation. If the piece was not selected, -100 tells the caller that no move was
        // tried.
        if (m.sel_pos != from)
            return -100;
        const TPoint target = m.transClickPosToLogicPos(b.x(), b.y());
        ZQIC_MOVPOS move;
        move.src_pos = m.sel_pos;
        // transClickPosToLogicPos gives the cell as seen on screen. The selection has already been
        // turned into a board point, but the target has not, so it is flipped here when Black is
        // at the bottom.
        move.dst_pos = m.get_IsWhiteDown() ? target : flip_ICPos(target);
        int change = 0;
        // When a pawn reaches the last rank this call does not return until the promotion dialog
        // is closed, so whatever answers the dialog must be armed before start is called.
        const int result = m.dotrs_GoStoneSelf(move, change);
        if (pawnchg)
            *pawnchg = change;
        return result;
    }
    // Waits even when the move was refused; with no slide running the wait ends at once. The
    // result is that of the move itself.
    int play(TPoint from, TPoint to) {
        const int result = start(from, to);
        wait_Slide(*m.paint_ctrl);
        return result;
    }
    // What a square of the board layer shows when it holds exactly the board's piece.
    QImage expected_Square(int sx, int sy) const {
        // Builds the reference picture without the manager's own drawing of the position: the bare
        // background of the square, with the piece image laid over it if the board has a stone
        // there.
        const TZQICPaintCtrl& p = *m.paint_ctrl;
        const QRect square = p.get_SquareRect(sx, sy);
        QImage shown = p.layers.img_bgbmp.copy(square);
        const TPoint at = m.get_IsWhiteDown() ? TPoint(sx, sy) : flip_ICPos(TPoint(sx, sy));
        const ZQIC_Stone& st = m.the_board->cell(at);
        if (st.is_Occupied()) {
            // The list holds the six white pieces first and then the six black ones, and c_type
            // counts from 1. Type 3 is thus at index 2 for White and at 6 + 3 - 1 = 8 for Black.
            const QImage& piece =
                res->IC_PtStoneList[0][(st.c_col == ZQIC_COL_BLACK ? 6 : 0) + st.c_type - 1];
            TZQChessPaintLayers::draw_Picture(shown, piece, QRect(QPoint(0, 0), square.size()));
        }
        return shown;
    }
    // Compares pixel for pixel, so it is false not only for a wrong piece but also while a check
    // highlight is on the square. The coordinates are those of the screen, not of the board.
    bool square_Shows_Board(int sx, int sy) const {
        const QRect square = m.paint_ctrl->get_SquareRect(sx, sy);
        return m.paint_ctrl->layers.board().copy(square) == expected_Square(sx, sy);
    }
    // Covers all 64 squares and stops at the first that differs. It holds only when no slide or
    // highlight is in progress.
    bool board_Shows_Board() const {
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                if (!square_Shows_Board(x, y))
                    return false;
        return true;
    }

    TZQGoResourceMIX* res;
    IC m;
};

// Answers the next promotion dialog: a click on the knight, then OK.
void answer_PromotionWithKnight(bool& answered, bool& knightFrameRed) {
    // The dialog blocks its caller in a nested event loop, so the answer has to come from a timer
    // that runs inside that loop. Both flags are held by reference and must outlive the timer.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &answered, &knightFrameRed] {
        // The cast gives null both when no modal window is open and when it is some other window;
        // in either case the next tick looks again.
        auto* dialog = dynamic_cast<TDialogPawnChange*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the clicks, since these can let events run and a further tick would
        // answer twice. The timer is inside its own signal here, so it is deleted later and not at
        // once.
        poll->stop();
        poll->deleteLater();
        QTest::mouseClick(dialog->Image_Knight, Qt::LeftButton);
        // Read between the two clicks, while the dialog is still open. Picture 2 is the knight,
        // and its corner pixel belongs to the frame that turns red when it is chosen.
        knightFrameRed = dialog->get_ChoicePicture(2).pixelColor(0, 0) == QColor(Qt::red);
        QTest::mouseClick(dialog->Btn_Ok, Qt::LeftButton, {}, dialog->Btn_Ok->rect().center());
        answered = true;
    });
    poll->start(10);
}

} // namespace

TEST_F(ChessView, PaintersLayTheirBoardsOutByThePanelAndTheStyle) {
    struct Case {
        bool chinese, solid;
        QSize panelSize;
        int unit;
        QRect board;
    };
    // In each case the board is centred and then moved 10 pixels left: (820 - 688) / 2 = 66 gives
    // 56, and (700 - 610) / 2 = 45 gives 35. The flat board's width is 8 * 76 = 608 plus 80 of
    // border; the Chinese one is 9 * 66 = 594 plus 16.
    const Case cases[] = {
        {false, false, {820, 700}, 76, {56, 6, 688, 688}},
        {false, true, {820, 700}, 72, {72, 3, 656, 688}},
        {true, false, {700, 720}, 66, {35, 22, 610, 676}},
    };
    {
        // The small style takes eight squares of 36, so the mark layer is 288 wide. It sits 5
        // pixels inside the 298-pixel board layer, which itself starts at 1, hence the 6.
        panel.resize(300, 300);
        TZQICPaintCtrl small(&panel, s_res, true);
        EXPECT_EQ(small.get_Style(), TZQICPaintCtrl::Style::Small);
        EXPECT_EQ(small.ST_UnitSz, 36);
        EXPECT_EQ(small.layers.ctl_board->geometry(), QRect(1, 1, 298, 298));
        EXPECT_EQ(small.layers.ctl_marks->geometry(), QRect(6, 6, 288, 288));
    }
    for (const Case& c : cases) {
        panel.resize(c.panelSize);
        // Written before the painter is built, as the expected layout is read straight after
        // construction.
        s_res->IC_IsStone3D = c.solid;
        if (c.chinese) {
            TZQCCPaintCtrl painter(&panel, s_res, false);
            EXPECT_EQ(painter.ST_UnitSz, c.unit);
            EXPECT_EQ(painter.layers.ctl_board->geometry(), c.board);
            EXPECT_EQ(painter.layers.ctl_marks->geometry(), c.board);
            // Each call switches the coordinates over. Turning them on gives a margin of 20 and
            // shrinks the unit from 66 to 64; turning them off brings back 66.
            painter.todraw_boardcod();
            EXPECT_EQ(painter.board_preSize, 20);
            EXPECT_EQ(painter.ST_UnitSz, 64);
            painter.todraw_boardcod();
            EXPECT_EQ(painter.ST_UnitSz, 66);
        } else {
            TZQICPaintCtrl painter(&panel, s_res, false);
            EXPECT_EQ(painter.ST_UnitSz, c.unit);
            EXPECT_EQ(painter.layers.ctl_board->geometry(), c.board);
            EXPECT_EQ(painter.layers.ctl_marks->geometry().size(), QSize(8 * c.unit, 8 * c.unit));
            // Layers stacked board, text marks, marks, moving piece.
            const QObjectList order = panel.children();
            // Qt paints sibling widgets in the order of the parent's child list, so a higher index
            // lies on top. The moving piece has to come last, or marks would cover it as it
            // slides.
            EXPECT_LT(order.indexOf(painter.layers.ctl_board), order.indexOf(painter.layers.ctl_chrmarks));
            EXPECT_LT(order.indexOf(painter.layers.ctl_chrmarks), order.indexOf(painter.layers.ctl_marks));
            EXPECT_LT(order.indexOf(painter.layers.ctl_marks), order.indexOf(painter.layers.ctl_moving));
        }
    }
}

TEST_F(ChessView, SizesThatFollowTheSquare) {
    // Five ticks are spent for each square along the longer axis. From (6, 7) to (5, 5) the
    // distances are 1 and 2, so 2 * 5 = 10 ticks.
    EXPECT_EQ(TZQICPaintCtrl::get_SlideTicks(0, 7, 0, 4), 15);
    // Longer slides tick faster, so the total time grows slowly: 10 ticks of 35 ms make 350 ms,
    // while 35 ticks of 16 ms make 560 ms.
    EXPECT_EQ(TZQICPaintCtrl::get_SlideInterval(15), 20);
    EXPECT_EQ(TZQICPaintCtrl::get_SlideTicks(6, 7, 5, 5), 10);
    EXPECT_EQ(TZQICPaintCtrl::get_SlideInterval(10), 35);
    EXPECT_EQ(TZQICPaintCtrl::get_SlideTicks(0, 0, 7, 7), 35);
    EXPECT_EQ(TZQICPaintCtrl::get_SlideInterval(35), 16);
    // The values come in pairs on either side of a step: 49 and 50 for the first change of size,
    // 74 and 75 for the second. The tables below are built the same way.
    const std::pair<int, int> icText[] = {{49, 18}, {50, 28}, {74, 28}, {75, 32}};
    for (auto [unit, size] : icText)
        EXPECT_EQ(TZQICPaintCtrl::get_ChrMarkFontSize(unit), size) << unit;
    const std::pair<int, int> ccText[] = {{49, 20}, {50, 28}, {74, 28}, {75, 32}};
    for (auto [unit, size] : ccText)
        EXPECT_EQ(TZQCCPaintCtrl::get_ChrMarkFontSize(unit), size) << unit;
    const std::pair<int, int> pens[] = {{55, 3}, {56, 4}, {75, 4}, {76, 5}};
    for (auto [unit, width] : pens)
        EXPECT_EQ(TZQCCPaintCtrl::get_MarkPenWidth(unit), width) << unit;
    EXPECT_EQ(TZQCCPaintCtrl::get_CodFontSize(59), 9);
    EXPECT_EQ(TZQCCPaintCtrl::get_CodFontSize(60), 12);
}

TEST_F(ChessView, InternationalLineWithCastlingPassingPawnPromotionAndUndo) {
    panel.resize(820, 700);
    ICPlay game(&panel, s_res);
    IC& m = game.m;
    ASSERT_TRUE(game.board_Shows_Board());
    // Bookmark for the whole line; the sounds are read from here again near the end of the test.
    const std::size_t soundsBefore = played().size();
    // A rook that cannot move is not selected, and makes no sound.
    m.do_selStone(0, 7);
    EXPECT_EQ(m.sel_pos, TPoint(-1, -1));
    EXPECT_EQ(played().size(), soundsBefore);

    // x runs from the left and y from the top with White at the bottom, so {4, 6} to {4, 4} is
    // e2-e4. The moves clear f1 and g1 for castling and bring the black king to {5, 1}, where the
    // knight made later on {3, 0} gives check.
    const struct {
        TPoint from, to;
        int result;
    } opening[] = {
        {{4, 6}, {4, 4}, ZQIC_MV_MOVE}, {{5, 1}, {5, 3}, ZQIC_MV_MOVE},
        {{6, 7}, {5, 5}, ZQIC_MV_MOVE}, {{4, 0}, {5, 1}, ZQIC_MV_MOVE},
        {{5, 7}, {4, 6}, ZQIC_MV_MOVE}, {{7, 1}, {7, 2}, ZQIC_MV_MOVE},
    };
    for (const auto& mv : opening)
        ASSERT_EQ(game.play(mv.from, mv.to), mv.result) << mv.from.x() << "," << mv.from.y();

    // White castles king-side: the king slides two squares, the rook jumps.
    ASSERT_EQ(game.start({4, 7}, {6, 7}), ZQIC_MV_CASTLING);
    // start returns while the king is still on its way. Two squares make 2 * 5 = 10 ticks, which
    // go with an interval of 35 ms.
    EXPECT_TRUE(m.paint_ctrl->is_Moving());
    EXPECT_EQ(m.paint_ctrl->get_SlideTicksLeft(), 10);
    EXPECT_EQ(m.paint_ctrl->get_SlideInterval(), 35);
    // The rook is drawn on its new square and cleared from its corner before the slide ends. The
    // king's target can be compared only after the wait, once the king has arrived.
    EXPECT_TRUE(game.square_Shows_Board(5, 7));
    EXPECT_TRUE(game.square_Shows_Board(7, 7));
    wait_Slide(*m.paint_ctrl);
    EXPECT_TRUE(game.square_Shows_Board(6, 7));

    // A pawn taken in passing vanishes from its own square.
    ASSERT_EQ(game.play({0, 1}, {0, 2}), ZQIC_MV_MOVE);
    ASSERT_EQ(game.play({4, 4}, {4, 3}), ZQIC_MV_MOVE);
    // Black's double step to {3, 3} lands beside the white pawn on {4, 3}. The capture has to be
    // the very next move, as the right to take in passing lasts for one turn.
    ASSERT_EQ(game.play({3, 1}, {3, 3}), ZQIC_MV_MOVE);
    ASSERT_EQ(game.play({4, 3}, {3, 2}), ZQIC_MV_EAT);
    EXPECT_FALSE(m.the_board->is_Occupied({3, 3}));
    EXPECT_TRUE(game.square_Shows_Board(3, 3));
    ASSERT_EQ(m.deadlst_bk.size(), 1);
    // The captured list records the pawn on {3, 3}, where it stood, and not on {3, 2}, where the
    // capturing pawn landed.
    EXPECT_EQ(m.deadlst_bk.last(), (ZQIC_Stone{ZQIC_ST_PAWN, {3, 3}, ZQIC_COL_BLACK}));
    ASSERT_EQ(game.play({0, 2}, {0, 3}), ZQIC_MV_MOVE);

    // These copies are taken with White to move. The three moves that follow are the ones undone
    // later, so the undo must lead back to exactly this state.
    const ZQIC_MOVPOS lastBeforeUndo = m.last_MovPos;
    const TZQICBoard before = *m.the_board;
    const QList<ZQIC_Stone> capturedBefore = m.deadlst_bk;
    ASSERT_EQ(game.play({3, 2}, {2, 1}), ZQIC_MV_EAT);
    ASSERT_EQ(game.play({0, 3}, {0, 4}), ZQIC_MV_MOVE);

    // The pawn takes the queen on the last rank and becomes a knight that checks.
    const std::size_t beforePromotion = played().size();
    bool answered = false, knightFrameRed = false;
    // Armed before the move, because start stays inside the dialog until someone closes it.
    answer_PromotionWithKnight(answered, knightFrameRed);
    int pawnchg = 0;
    // The result names the promotion even though the new knight also gives check; the check shows
    // in the highlight and the sound instead.
    EXPECT_EQ(game.start({2, 1}, {3, 0}, &pawnchg), ZQIC_MV_TOKNIGHT);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(knightFrameRed);
    EXPECT_EQ(pawnchg, ZQIC_MV_TOKNIGHT);
    EXPECT_EQ(m.the_board->cell({3, 0}), (ZQIC_Stone{ZQIC_ST_KNIGHT, {3, 0}, ZQIC_COL_WHITE}));
    ASSERT_TRUE(m.is_GentFlashing());
    // Ten ticks of 100 ms are counted in show_gtct, so the highlight lasts about one second.
    EXPECT_EQ(m.ctltm_gent->interval(), 100);
    // The first tick marks the checked king.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.MovMarkList.isEmpty(); }, 30000));
    ASSERT_EQ(m.MovMarkList, QList<TPoint>{TPoint(5, 1)});
    const QRect kingSquare = m.paint_ctrl->get_SquareRect(5, 1);
    // The highlight is drawn into the board layer itself, so the king's square differs from its
    // plain picture until the flashing ends and the square is redrawn.
    EXPECT_NE(m.paint_ctrl->layers.board().copy(kingSquare), game.expected_Square(5, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.is_GentFlashing(); }, 30000));
    EXPECT_EQ(m.show_gtct, 10);
    EXPECT_TRUE(game.board_Shows_Board());
    const std::vector<std::string> promotionSounds = sounds_From(beforePromotion);
    // An exact list: one selection, one capture and one check. A promotion that captures does not
    // add the sound of a plain move.
    EXPECT_EQ(promotionSounds, (std::vector<std::string>{"select", "capture", "check"}));

    // Over the whole line the device heard moves, then captures, then the check.
    const std::vector<std::string> all = sounds_From(soundsBefore);
    // Gives the position of the first such sound, or the length of the list if there is none.
    const auto first = [&all](const char* name) {
        return std::find(all.begin(), all.end(), name) - all.begin();
    };
    EXPECT_LT(first("move"), first("capture"));
    EXPECT_LT(first("capture"), first("check"));
    // Proves that a check was heard at all. Together with the two comparisons above it, this also
    // proves a move and a capture, since their positions are smaller still.
    EXPECT_LT(first("check"), long(all.size()));

    // Three undos give back the position, the captured list and the last move.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m.goBack_OneStepBase());
    // Type and colour are compared cell by cell, which is enough to show that the knight is a pawn
    // again and that the taken queen is back.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            EXPECT_TRUE(m.the_board->the_borad[x][y].c_type == before.the_borad[x][y].c_type &&
                        m.the_board->the_borad[x][y].c_col == before.the_borad[x][y].c_col)
                << x << "," << y;
    EXPECT_EQ(m.deadlst_bk, capturedBefore);
    EXPECT_EQ(m.last_MovPos.src_pos, lastBeforeUndo.src_pos);
    EXPECT_EQ(m.last_MovPos.dst_pos, lastBeforeUndo.dst_pos);
    EXPECT_TRUE(game.board_Shows_Board());
    // The last move before the copies was {0, 2} to {0, 3}, so with a unit of 76 the mark starts
    // at y = 228. The pixel looked at is 3 inside its corner, where the mark is drawn.
    const QRect markAt(lastBeforeUndo.dst_pos * m.paint_ctrl->ST_UnitSz,
                       QSize(m.paint_ctrl->ST_UnitSz, m.paint_ctrl->ST_UnitSz));
    EXPECT_NE(m.paint_ctrl->layers.marks().pixelColor(markAt.topLeft() + QPoint(3, 3)).alpha(), 0);

    // A resize redraws the same position.
    panel.resize(700, 600);
    EXPECT_EQ(m.paint_ctrl->ST_UnitSz, 63);
    EXPECT_TRUE(game.board_Shows_Board());
}

TEST_F(ChessView, WithBlackAtTheBottomTheTopLeftCellIsWhitesKingRookSquare) {
    panel.resize(820, 700);
    IC m(&panel, s_res);
    const QList<ZQIC_Stone> stones{{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_ROOK, {7, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_KING, {4, 0}, ZQIC_COL_BLACK}};
    // The stones and the orientation are both set before ini_StonesAndData, which brings the
    // manager and the picture in line with them.
    m.the_board->ini_BoardByAddStones(&stones);
    m.set_IsWhiteDown(false);
    m.ini_StonesAndData();
    const int unit = m.paint_ctrl->ST_UnitSz;
    // An empty square selects nothing.
    m.do_selStone(0, 7);
    EXPECT_EQ(m.sel_pos, TPoint(-1, -1));
    // The middle of the top left cell. With Black at the bottom that cell is the board point (7 -
    // 0, 7 - 0) = (7, 7), where the white rook stands.
    const TPoint cell = m.transClickPosToLogicPos(unit / 2, unit / 2);
    m.do_selStone(cell.x(), cell.y());
    EXPECT_EQ(m.sel_pos, TPoint(7, 7));
    // The selected square itself comes first in the mark list, ahead of the squares the piece can
    // go to.
    EXPECT_EQ(m.MovMarkList.first(), TPoint(7, 7));
}

TEST_F(ChessView, MovesAndUndoDrawnSquareBySquareMatchAFullRedraw) {
    panel.resize(820, 700);
    // All four combinations of flat or solid pieces with and without slides, since each way of
    // drawing must end in the same picture.
    for (auto [solid, slide] : {std::pair{false, false}, std::pair{true, false},
                                std::pair{false, true}, std::pair{true, true}}) {
        s_res->IC_IsStone3D = solid;
        s_res->IC_StoneMove = slide;
        IC m(&panel, s_res);
        m.ini_Board();
        // e4, d5, exd5, Qxd5, Nc3: each side captures once, so both captured lists are used. The
        // knight move is there to be undone while the two captures still stand.
        const std::pair<TPoint, TPoint> line[] = {
            {{4, 6}, {4, 4}}, {{3, 1}, {3, 3}}, {{4, 4}, {3, 3}}, {{3, 0}, {3, 3}}, {{1, 7}, {2, 5}}};
        for (const auto& [from, to] : line) {
            ZQIC_MOVPOS move;
            move.src_pos = from;
            move.dst_pos = to;
            // Successful moves give a positive code; the 0 stands for no promotion.
            ASSERT_GT(m.dotrs_GoStoneOther(move, 0), 0) << solid;
            wait_Slide(*m.paint_ctrl);
        }
        ASSERT_TRUE(m.goBack_OneStepBase());
        ASSERT_EQ(m.deadlst_wt.size() + m.deadlst_bk.size(), 2);
        // A QImage held by value keeps its pixels when the layer is painted again. Held by
        // reference, it would be compared with itself after the redraw.
        const QImage drawn = m.paint_ctrl->layers.board();
        m.set_Resize();
        EXPECT_EQ(drawn, m.paint_ctrl->layers.board()) << solid;
        // Taking back the captures clears their places beside the board.
        ASSERT_TRUE(m.goBack_OneStepBase());
        ASSERT_TRUE(m.goBack_OneStepBase());
        EXPECT_TRUE(m.deadlst_wt.isEmpty() && m.deadlst_bk.isEmpty());
        const QImage undone = m.paint_ctrl->layers.board();
        m.set_Resize();
        EXPECT_EQ(undone, m.paint_ctrl->layers.board()) << solid;
    }
}

TEST_F(ChessView, ASelectionDuringTheCheckHighlightTakesTheKingsMarkAway) {
    panel.resize(820, 700);
    ICPlay game(&panel, s_res);
    IC& m = game.m;
    const QList<ZQIC_Stone> stones{{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_ROOK, {0, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_KING, {4, 0}, ZQIC_COL_BLACK},
                                   {ZQIC_ST_ROOK, {3, 1}, ZQIC_COL_BLACK}};
    // Replaces the opening that the ICPlay constructor set up.
    m.the_board->ini_BoardByAddStones(&stones);
    m.ini_StonesAndData();
    // The rook checks along the empty top row. Black's rook on {3, 1} can step to {3, 0} and
    // block, which is the reply selected further down.
    ASSERT_EQ(game.play({0, 7}, {0, 0}), ZQIC_MV_CHECK);
    // Waits for the highlight to be visible and not merely for its timer to run, so that there is
    // something for the selection to remove.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.square_Shows_Board(4, 0); }, 30000));
    ASSERT_TRUE(m.is_GentFlashing());
    const QPoint rook = game.pixel_Of({3, 1});
    const TPoint cell = m.transClickPosToLogicPos(rook.x(), rook.y());
    m.do_selStone(cell.x(), cell.y());
    // Selecting a piece ends the highlight at once, ahead of its ten ticks. The list then holds
    // the rook and its one legal square, and the king's mark is gone from it.
    EXPECT_FALSE(m.is_GentFlashing());
    EXPECT_EQ(m.MovMarkList, (QList<TPoint>{{3, 1}, {3, 0}}));
    EXPECT_TRUE(game.square_Shows_Board(4, 0));
}

TEST_F(ChessView, PeerMovesEndInStalemateOrCheckFromTheCastledRook) {
    panel.resize(820, 700);
    // Lends its cast_state to the positions below, which are built from single stones and so do
    // not show whether king and rook have moved.
    TZQICBoard opening;
    opening.ini_StoneToBoard();
    // On {6, 2} the queen covers {6, 0}, {6, 1} and {7, 1} but not the king on {7, 0}: stalemate,
    // with no highlight. In castling the rook lands on {5, 7}; a black king on {5, 0} is then in
    // check along the file and the result is the check, while one on {3, 0} leaves it a plain
    // castling.
    const struct {
        const char* name;
        QList<ZQIC_Stone> stones;
        TPoint from, to;
        int result;
        bool highlight;
    } cases[] = {
        {"stalemate",
         {{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
          {ZQIC_ST_QUEEN, {6, 5}, ZQIC_COL_WHITE},
          {ZQIC_ST_KING, {7, 0}, ZQIC_COL_BLACK}},
         {6, 5}, {6, 2}, ZQIC_MV_STALEMATE, false},
        {"castling with check",
         {{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
          {ZQIC_ST_ROOK, {7, 7}, ZQIC_COL_WHITE},
          {ZQIC_ST_KING, {5, 0}, ZQIC_COL_BLACK}},
         {4, 7}, {6, 7}, ZQIC_MV_CHECK, true},
        {"castling",
         {{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
          {ZQIC_ST_ROOK, {7, 7}, ZQIC_COL_WHITE},
          {ZQIC_ST_KING, {3, 0}, ZQIC_COL_BLACK}},
         {4, 7}, {6, 7}, ZQIC_MV_CASTLING, false},
    };
    for (const auto& c : cases) {
        IC m(&panel, s_res);
        m.the_board->ini_BoardByAddStones(&c.stones);
        m.the_board->cast_state = opening.cast_state;
        m.ini_StonesAndData();
        ZQIC_MOVPOS move;
        move.src_pos = c.from;
        move.dst_pos = c.to;
        EXPECT_EQ(m.dotrs_GoStoneOther(move, 0), c.result) << c.name;
        // Asked before the slide is waited for, as the highlight runs on a timer of its own and
        // could be over by then.
        EXPECT_EQ(m.is_GentFlashing(), c.highlight) << c.name;
        wait_Slide(*m.paint_ctrl);
    }
}

TEST_F(ChessView, WithoutSlidesACaptureSoundsAtOnceAndTheSwitchSilencesIt) {
    panel.resize(820, 700);
    s_res->IC_StoneMove = false;
    const QList<ZQIC_Stone> stones{{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_ROOK, {0, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_KNIGHT, {0, 2}, ZQIC_COL_BLACK},
                                   {ZQIC_ST_KING, {7, 0}, ZQIC_COL_BLACK}};
    // A new manager for each round, so the second capture starts from the same stones and an empty
    // captured list.
    for (bool sound : {true, false}) {
        IC m(&panel, s_res);
        m.set_StoneSoundAffect(sound);
        m.the_board->ini_BoardByAddStones(&stones);
        m.ini_StonesAndData();
        // Taken after the set-up, so that only the capture itself is counted.
        const std::size_t before = played().size();
        ZQIC_MOVPOS move;
        move.src_pos = {0, 7};
        move.dst_pos = {0, 2};
        EXPECT_EQ(m.dotrs_GoStoneOther(move, 0), ZQIC_MV_EAT);
        EXPECT_FALSE(m.paint_ctrl->is_Moving());
        // No wait is needed: without a slide the sound is handed to the device during the move.
        // With the sound switched off nothing new may be heard, although the capture is still
        // recorded.
        EXPECT_EQ(sounds_From(before),
                  sound ? std::vector<std::string>{"capture"} : std::vector<std::string>{});
        EXPECT_EQ(m.deadlst_bk.size(), 1);
    }
}

TEST_F(ChessView, TexturesUpTo400PixelsAreTiledWiderOnesStretched) {
    // The two widths lie on either side of the limit: 400 is the last that is tiled, 401 the first
    // that is stretched.
    for (int width : {400, 401}) {
        QImage texture(width, 10, QImage::Format_ARGB32_Premultiplied);
        texture.fill(Qt::black);
        for (int y = 0; y < 10; ++y)
            texture.setPixelColor(0, y, Qt::red);
        // Twice 401 wide, so the wider texture is stretched by exactly 2 and its red column stays
        // at the far left, well away from x = 401. The 400-pixel tile puts red at x = 400 again.
        QImage on(802, 10, QImage::Format_ARGB32_Premultiplied);
        on.fill(Qt::white);
        TZQChessPaintLayers::draw_Texture(on, texture, on.rect());
        // A tile starts again at x = width; a stretched picture has no red there.
        EXPECT_EQ(on.pixelColor(width, 5) == QColor(Qt::red), width == 400) << width;
    }
}

TEST_F(ChessView, MarksAndShadowsLeaveTheMovedPieceInSight) {
    panel.resize(820, 700);
    for (const bool standing : {false, true}) {
        s_res->IC_IsStone3D = standing;
        IC m(&panel, s_res);
        m.ini_Board();
        TZQICPaintCtrl& p = *m.paint_ctrl;
        const int unit = p.ST_UnitSz;
        // The white king's pawn moves; both squares of the move are marked.
        m.the_board->the_borad[4][4] = m.the_board->the_borad[4][6];
        // The pawn is moved by writing the cells directly, so no mark, sound or slide comes from
        // the manager and the picture holds only what the calls below draw.
        m.the_board->the_borad[4][6] = ZQIC_Stone();
        p.Draw_RepaintAll(*m.the_board, true);
        p.Draw_MouseMark(4, 6, ZQIC_MK_LASTSRC);
        p.Draw_MouseMark(4, 4, ZQIC_MK_LASTDST);
        const QRect square = p.get_SquareRect(4, 4);
        const QPoint centre = square.center();
        // The mark layer starts at the first square, without the border that get_SquareRect
        // includes, so positions on it are counted from the unit alone: 4 * 76 + 38 = 342 for flat
        // pieces.
        const QPoint markCentre(4 * unit + unit / 2, 4 * unit + unit / 2);
        const QPoint markCorner(4 * unit + 3, 4 * unit + 3);
        EXPECT_NE(p.layers.marks().pixelColor(markCorner).alpha(), 0) << standing;
        EXPECT_EQ(p.layers.marks().pixelColor(markCentre).alpha(), 0)
            << "the mark covers the piece, standing " << standing;
        // The pawn is drawn at its centre; the shadow under a standing piece
        // leaves the square's side as the board shows it.
        EXPECT_NE(p.layers.board().pixelColor(centre), p.layers.img_bgbmp.pixelColor(centre))
            << standing;
        // One pixel inside the left edge and a third of the way down, at 76 / 3 = 25, beside the
        // pawn. A shadow spread over the whole square would change this pixel.
        const QPoint side(square.left() + 1, square.top() + unit / 3);
        EXPECT_EQ(p.layers.board().pixelColor(side), p.layers.img_bgbmp.pixelColor(side))
            << standing;
    }
    s_res->IC_IsStone3D = false;
}

TEST_F(ChessView, TheHoverMarkFollowsTheMouseAndLeavesWithIt) {
    panel.resize(820, 700);
    IC ic(&panel, s_res);
    ic.ini_Board();
    const int unit = ic.paint_ctrl->ST_UnitSz;
    // A reference to the live layer, so each later look sees what the last mouse move drew.
    const QImage& icMarks = ic.paint_ctrl->layers.marks();
    const QPoint inCell(2 * unit + unit / 2, 5 * unit + unit / 2);
    // The hover mark is looked for at the edge of the cell. With a unit of 76 this is x = 153, one
    // pixel inside the left side of column 2.
    const QPoint cellEdge(2 * unit + 1, 5 * unit + unit / 2);
    ic.to_Paint_MouseMove(inCell.x(), inCell.y());
    // The manager remembers the cell under the mouse and not the pixel: (190, 418) becomes (2, 5).
    EXPECT_EQ(QPoint(ic.mouse_X, ic.mouse_Y), QPoint(2, 5));
    EXPECT_NE(icMarks.pixelColor(cellEdge).alpha(), 0);
    // The pair -1, -1 means that the mouse is over no cell; the old mark has to be wiped at the
    // same time.
    ic.to_Paint_MouseBaseMove(-1, -1);
    EXPECT_EQ(ic.mouse_X, -1);
    EXPECT_EQ(icMarks.pixelColor(cellEdge).alpha(), 0);

    panel.resize(700, 720);
    CC cc(&panel, s_res);
    cc.to_iniStones();
    const QRect cell = cc.paint_ctrl->get_CellRect(4, 4);
    const QImage& ccMarks = cc.paint_ctrl->layers.marks();
    const QPoint corner = cell.topLeft() + QPoint(cc.paint_ctrl->stone_pitch + 1, cc.paint_ctrl->stone_pitch + 1);
    cc.to_Paint_MouseMove(cell.center().x(), cell.center().y());
    EXPECT_NE(ccMarks.pixelColor(corner).alpha(), 0);
    // A position far from cell (4, 4), so its mark must go even though the mouse has not left the
    // board.
    cc.to_Paint_MouseMove(2, 2);
    EXPECT_EQ(ccMarks.pixelColor(corner).alpha(), 0);
}

TEST_F(ChessView, PeerMovesAreCheckedBeforeTheyChangeTheBoard) {
    panel.resize(820, 700);
    s_res->IC_StoneMove = false;
    IC m(&panel, s_res);
    const QList<ZQIC_Stone> stones{{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_PAWN, {0, 1}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_KING, {7, 3}, ZQIC_COL_BLACK}};
    m.the_board->ini_BoardByAddStones(&stones);
    m.ini_StonesAndData();
    ZQIC_MOVPOS move;
    move.src_pos = {0, 1};
    move.dst_pos = {0, 0};
    // A promotion code that names no piece: the pawn goes back.
    EXPECT_EQ(m.dotrs_GoStoneOther(move, 14), ZQIC_MV_ILLEGAL);
    // The refused move leaves no trace: the pawn stands on its old square, the last rank is empty
    // and no move was added to the history.
    EXPECT_EQ(m.the_board->cell({0, 1}).c_type, ZQIC_ST_PAWN);
    EXPECT_FALSE(m.the_board->is_Occupied({0, 0}));
    EXPECT_EQ(m.get_HisStoneMVCount(), 0);
    // go_LogicStone takes the promotion from the move itself, so a wrong code is tried by this way
    // as well.
    move.pwn_chg = 9;
    EXPECT_EQ(m.go_LogicStone(move), ZQIC_MV_ILLEGAL);
    EXPECT_EQ(m.the_board->cell({0, 1}).c_type, ZQIC_ST_PAWN);
    // A named piece is put on the square.
    EXPECT_EQ(m.dotrs_GoStoneOther(move, ZQIC_MV_TOROOK), ZQIC_MV_TOROOK);
    // The move still carries 9 in pwn_chg, yet the rook appears: for dotrs_GoStoneOther the second
    // argument decides.
    EXPECT_EQ(m.the_board->cell({0, 0}).c_type, ZQIC_ST_ROOK);
}

TEST_F(ChessView, ARoomClosedDuringThePromotionDialogEndsTheMoveThere) {
    // On the heap, because the timer below deletes it in the middle of the move.
    auto* host = new QWidget;
    host->resize(820, 700);
    host->show();
    // Owned apart from the host, so the manager outlives its panel and can finish the call it is
    // in.
    auto m = std::make_unique<IC>(host, s_res);
    const QList<ZQIC_Stone> stones{{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_PAWN, {0, 1}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_KING, {7, 3}, ZQIC_COL_BLACK}};
    m->the_board->ini_BoardByAddStones(&stones);
    m->ini_StonesAndData();
    // The network closes the room while the player still chooses.
    auto* poll = new QTimer;
    // Runs in the dialog's own event loop, while dotrs_GoStoneSelf is still waiting further up the
    // stack. The timer has no parent, so deleting the host does not take it along.
    QObject::connect(poll, &QTimer::timeout, [poll, host] {
        if (!QApplication::activeModalWidget())
            return;
        poll->deleteLater();
        poll->stop();
        delete host;
    });
    poll->start(10);
    ZQIC_MOVPOS move;
    move.src_pos = {0, 1};
    move.dst_pos = {0, 0};
    int pawnchg = 0;
    // The call must come back from the dialog although the panel is gone, and report the move as
    // not made, with no promotion chosen.
    EXPECT_EQ(m->dotrs_GoStoneSelf(move, pawnchg), ZQIC_MV_ILLEGAL);
    EXPECT_EQ(pawnchg, 0);
    // The manager is destroyed here, after its panel, so its clean-up must also work without the
    // widgets the host took with it.
    m.reset();
}

TEST_F(ChessView, CoordinatesComeAndGoWithTheCapturedPiecesKept) {
    panel.resize(820, 700);
    s_res->IC_StoneMove = false;
    IC m(&panel, s_res);
    m.ini_Board();
    // Two captures, one by each side, so that there are captured pieces beside the board for the
    // redraws to keep.
    const QList<std::pair<TPoint, TPoint>> line{{{4, 6}, {4, 4}}, {{3, 1}, {3, 3}}, {{4, 4}, {3, 3}},
                                                {{3, 0}, {3, 3}}};
    for (const auto& [from, to] : line) {
        ZQIC_MOVPOS move;
        move.src_pos = from;
        move.dst_pos = to;
        ASSERT_GT(m.dotrs_GoStoneOther(move, 0), 0);
    }
    const QImage plain = m.paint_ctrl->layers.board();
    // The strip at the left edge, where switching the coordinates on must change the picture.
    const QRect leftMargin(0, 0, 40, plain.height());
    m.to_PaintBoardCod();
    EXPECT_NE(m.paint_ctrl->layers.board().copy(leftMargin), plain.copy(leftMargin));
    m.to_PaintBoardCod();
    // The whole layer is compared, so the captured pieces beside the board must come back along
    // with the plain margins.
    EXPECT_EQ(m.paint_ctrl->layers.board(), plain);
    // A redraw keeps the coordinates that are on.
    m.to_PaintBoardCod();
    const QImage withCoordinates = m.paint_ctrl->layers.board();
    m.reset_GoImg();
    EXPECT_EQ(m.paint_ctrl->layers.board(), withCoordinates);
}

TEST_F(ChessView, ReplayedKingCaptureStaysACapturedKing) {
    panel.resize(820, 700);
    IC m(&panel, s_res);
    // The black king stands where the white queen takes it, and nothing else of black is left.
    const QList<ZQIC_Stone> stones{{ZQIC_ST_KING, {4, 7}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_QUEEN, {0, 0}, ZQIC_COL_WHITE},
                                   {ZQIC_ST_KING, {7, 0}, ZQIC_COL_BLACK}};
    m.the_board->ini_BoardByAddStones(&stones);
    ZQIC_MOVPOS move;
    move.src_pos = {0, 0};
    move.dst_pos = {7, 0};
    // Taking the king has a result of its own. Black has no piece left to move afterwards, and
    // that must not turn the result into a mate or a stalemate.
    EXPECT_EQ(m.go_LogicStone(move), ZQIC_MV_KINGTAKEN);
    EXPECT_EQ(m.deadlst_bk.size(), 1);
}

TEST_F(ChessView, ChineseBaseMatesMapsClicksAndHintsCoordinates) {
    panel.resize(700, 720);
    CC m(&panel, s_res);
    const QList<ZQCC_Stone> stones{{ZQCC_ST_JIANG, {4, 0}, ZQCC_COL_BLACK},
                                   {ZQCC_ST_JIANG, {3, 9}, ZQCC_COL_RED},
                                   {ZQCC_ST_CHE, {0, 3}, ZQCC_COL_RED},
                                   {ZQCC_ST_CHE, {8, 5}, ZQCC_COL_RED}};
    m.the_board->ini_BoardByAddStones(&stones);
    m.ini_StonesAndData();
    EXPECT_EQ(m.paint_ctrl->ST_UnitSz, 66);
    EXPECT_EQ(m.paint_ctrl->layers.ctl_board->size(), QSize(610, 676));

    const std::size_t before = played().size();
    // The first chariot takes row 1 and the second then checks along row 0. The black general on
    // {5, 0} can go neither sideways nor down, so the last move leaves Black without a reply.
    EXPECT_EQ(m.go_Stone({0, 3}, {0, 1}), ZQCC_MV_MOVE);
    EXPECT_EQ(m.go_Stone({4, 0}, {5, 0}), ZQCC_MV_MOVE);
    EXPECT_EQ(m.go_Stone({8, 5}, {8, 0}), ZQCC_MV_NOREPLY);
    EXPECT_EQ(m.last_MovPos.dst_pos, TPoint(8, 0));
    EXPECT_GT(played().size(), before);

    // The chariot is drawn on its new point and gone from the old one.
    const QRect to = m.paint_ctrl->get_StoneRect(8, 0), from = m.paint_ctrl->get_StoneRect(8, 5);
    TZQChessPaintLayers& layers = m.paint_ctrl->layers;
    EXPECT_NE(layers.board().copy(to), layers.img_bgbmp.copy(to));
    EXPECT_EQ(layers.board().copy(from), layers.img_bgbmp.copy(from));
    // Last-move marks on both points.
    EXPECT_NE(layers.marks().copy(m.paint_ctrl->get_CellRect(8, 5)),
              layers.marks().copy(m.paint_ctrl->get_CellRect(7, 5)));

    // The margin and the unit, from which the click positions below are built; the last one is the
    // middle of column 8 and row 9, the far corner of the 9 by 10 points.
    const int u = m.paint_ctrl->ST_UnitSz, p = m.paint_ctrl->board_preSize;
    const struct {
        bool precise;
        QPoint at;
        TPoint cell;
    } clicks[] = {
        {false, {p + 2, p + u / 2}, {0, 0}},   {true, {p + 2, p + u / 2}, {-1, -1}},
        {true, {p + u / 2, p + u / 2}, {0, 0}}, {false, {p, p + u / 2}, {-1, -1}},
        {true, {p, p + u / 2}, {-1, -1}},       {true, {p + 8 * u + u / 2, p + 9 * u + u / 2}, {8, 9}},
    };
    // Two pixels into a cell counts in the loose mode but is too far from the point in the precise
    // one. Exactly on the margin, at x = p, is outside in both, and {-1, -1} stands for no point.
    for (const auto& c : clicks) {
        s_res->is_mouseCrt = c.precise;
        EXPECT_EQ(m.transClickPosToLogicPos(c.at.x(), c.at.y()), c.cell) << c.at.x() << " " << c.precise;
    }

    m.show_CodHint(10, 10, {0, 0});
    EXPECT_TRUE(m.Label_Hint->isVisible());
    EXPECT_EQ(m.Label_Hint->text().trimmed(), QStringLiteral("A , 10"));
    m.show_CodHint(10, 10, {8, 9});
    EXPECT_EQ(m.Label_Hint->text().trimmed(), QStringLiteral("I , 1"));
    // Any click on the mark layer, which lies over the board, takes the hint away.
    QTest::mouseClick(layers.ctl_marks, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(m.Label_Hint->isVisible());

    // Undo puts the chariot back and the last move on the move before.
    EXPECT_TRUE(m.goBack_OneStepBase());
    EXPECT_EQ(m.the_board->cell({8, 5}).c_type, ZQCC_ST_CHE);
    EXPECT_EQ(layers.board().copy(to), layers.img_bgbmp.copy(to));
    // After the undo the last move is the general's step to {5, 0}, the move before the one taken
    // back.
    EXPECT_EQ(m.last_MovPos.dst_pos, TPoint(5, 0));
}

TEST_F(ChessView, ChineseCoordinatesAreWrittenWithAChineseFont) {
    // The numerals need a font with simplified Chinese; without one among the loaded fonts they
    // could not be drawn as such.
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    EXPECT_FALSE(families.isEmpty());
    panel.resize(700, 720);
    CC m(&panel, s_res);
    m.to_iniStones();
    // Copied by value, so it still has the old size when the coordinates have been drawn into the
    // background.
    const QImage plain = m.paint_ctrl->layers.img_bgbmp;
    m.to_PaintBoardCod();
    EXPECT_TRUE(m.paint_ctrl->is_drawcod());
    // The numerals of the bottom edge are written in blue.
    const QImage& bg = m.paint_ctrl->layers.img_bgbmp;
    // The lowest 20 pixels, as deep as the margin that the coordinates add.
    const QRect bottom(0, bg.height() - 20, bg.width(), 20);
    int blue = 0;
    for (int x = bottom.left(); x <= bottom.right(); ++x)
        for (int y = bottom.top(); y <= bottom.bottom(); ++y) {
            const QColor c = bg.pixelColor(x, y);
            // Adds 1 for each clearly blue pixel. The limits leave room for the blended edges of
            // the letters, and asking for more than 20 such pixels keeps a few stray ones from
            // passing as text.
            blue += c.blue() > 150 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_GT(blue, 20);
    EXPECT_NE(plain.size(), bg.size());
}

TEST_F(ChessView, PromotionDialogKeepsTheLastChoice) {
    {
        TDialogPawnChange dialog(s_dic, *s_res, nullptr, nullptr);
        EXPECT_EQ(dialog.change_type, ZQIC_ST_QUEEN);
        EXPECT_EQ(dialog.windowTitle(), s_dic->CAP_ICHST_PWCMSG);
        // Fires once exec runs its event loop. With the dialog as its context the call is dropped
        // if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
        dialog.exec();
        // Cancelling leaves the queen, the choice the dialog starts with.
        EXPECT_EQ(dialog.change_type, ZQIC_ST_QUEEN);
    }
    TDialogPawnChange dialog(s_dic, *s_res, nullptr, nullptr);
    QTest::mouseClick(dialog.Image_Knight, Qt::LeftButton);
    QTest::mouseClick(dialog.Image_Rook, Qt::LeftButton);
    EXPECT_EQ(dialog.change_type, ZQIC_ST_ROOK);
    // Only picture 3, the rook, may be framed: the second click must also have taken the frame off
    // the knight.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.get_ChoicePicture(i).pixelColor(0, 0) == QColor(Qt::red), i == 3) << i;
    // Black pieces are drawn once; asking for black again leaves the pictures alone.
    const QImage white = dialog.get_ChoicePicture(0);
    dialog.set_StoneCol(ZQIC_COL_BLACK);
    // The cache key of a QImage changes when its pixels are altered, so an equal key after the
    // second call shows that the picture was not drawn again. Comparing pixels alone could not
    // tell a repeated drawing from none.
    const qint64 drawn = dialog.get_ChoicePicture(0).cacheKey();
    EXPECT_NE(dialog.get_ChoicePicture(0), white);
    dialog.set_StoneCol(ZQIC_COL_BLACK);
    EXPECT_EQ(dialog.get_ChoicePicture(0).cacheKey(), drawn);
}
