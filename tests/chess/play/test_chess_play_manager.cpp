// The play manager of both chess games on the placeholder resources: clicks by
// turn and mode, the opponent's moves, pause and continue, resuming a game,
// the review's navigation, study moves and letter marks.

#include "chess/play/CZQChessGMPlayMng.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/WavePlayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "tests/client/PlaceholderPackTest.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Moves of each game: two opening half-moves, then one more for the first side.
template <TZQChessKind K> struct PlayMngGame;
// Board points are (column, row) with row 0 on the black side, so the first side's pawns stand on
// row 6 and move to smaller rows: e2-e4 runs from (4, 6) to (4, 4).
template <> struct PlayMngGame<TZQChessKind::International> {
    static constexpr TZQChessKind Kind = TZQChessKind::International;
    static constexpr TPoint first[2] = {TPoint(4, 6), TPoint(4, 4)};  // e2-e4
    static constexpr TPoint reply[2] = {TPoint(4, 1), TPoint(4, 3)};  // e7-e5
    static constexpr TPoint second[2] = {TPoint(3, 6), TPoint(3, 4)}; // d2-d4
};
// The same scheme on the Chinese board: soldiers advance one row, the first side's from row 6 to 5
// and the reply from row 3 to 4. No move here captures, so the three can be played one after
// another.
template <> struct PlayMngGame<TZQChessKind::Chinese> {
    static constexpr TZQChessKind Kind = TZQChessKind::Chinese;
    static constexpr TPoint first[2] = {TPoint(2, 6), TPoint(2, 5)};
    static constexpr TPoint reply[2] = {TPoint(2, 3), TPoint(2, 4)};
    static constexpr TPoint second[2] = {TPoint(6, 6), TPoint(6, 5)};
};

struct SentMove {
    int room;
    TPoint src, dst;
};

template <class Game> class ChessPlayMng : public PlaceholderPackTest {
protected:
    using Mng = TZQChessGMPlayMng<Game::Kind>;
    using Move = typename Mng::Move;
    using Traits = typename Mng::Traits;

    // Wires the manager's callbacks to lists, so a test can count what would be sent. Room 77 is
    // set here only to be found again in those records.
    void SetUp() override {
        PlaceholderPackTest::SetUp();
        // Without the move animation a test can click again, and read the board, straight after a
        // move.
        s_res->IC_StoneMove = false;
        panel.resize(600, 600);
        panel.show();
        mng = std::make_unique<Mng>(&panel, s_res);
        mng->Room_ID = 77;
        mng->OnGoStoneBySelf = [this](int room, const TPoint& s, const TPoint& d, int, int) {
            own << SentMove{room, s, d};
        };
        mng->OnStudyMove = [this](int room, const TPoint& s, const TPoint& d, int) {
            study << SentMove{room, s, d};
        };
        mng->OnAddMark = [this](int room, const TPoint& at, const QString& mark) {
            marks << QStringLiteral("%1 (%2,%3) %4").arg(room).arg(at.x()).arg(at.y()).arg(mark);
        };
    }
    // Runs before the fixture's members are destroyed, so the player is stopped while the audio
    // system still exists.
    void TearDown() override { platform::WavePlayer::stop(); }

    // A click in the middle of the screen cell.
    void click_Cell(const TPoint& cell, Qt::MouseButton button = Qt::LeftButton) {
        // Scans the marks layer in steps of two pixels for a spot where both the pixel and the one
        // 6 further right and down belong to the cell, then clicks 3 pixels in, between the two.
        // This keeps the click off the cell's edge without knowing the cell size.
        const QWidget* layer = mng->paint_ctrl->layers.ctl_marks.data();
        for (int y = 0; y < layer->height(); y += 2)
            for (int x = 0; x < layer->width(); x += 2)
                if (mng->transClickPosToLogicPos(x, y) == cell &&
                    mng->transClickPosToLogicPos(x + 6, y + 6) == cell)
                    return mng->ShowCtrl_MouseDown(button, x + 3, y + 3);
        // Ends only this function: click_Move would still make its second click, and the test goes
        // on with the failure recorded.
        FAIL() << "no pixel for the cell";
    }
    // A move from board point to board point, clicked where they are drawn.
    void click_Move(const TPoint (&move)[2]) {
        click_Cell(screen_Of(move[0]));
        click_Cell(screen_Of(move[1]));
    }
    // Clicks need screen cells, while the moves are given as board points. The two agree while the
    // first side is at the bottom; otherwise the point is flipped.
    TPoint screen_Of(const TPoint& model) const {
        const bool firstDown = [&] {
            if constexpr (Game::Kind == TZQChessKind::International)
                return mng->get_IsWhiteDown();
            else
                return mng->get_IsRedDown();
        }();
        return firstDown ? model : TZQChessViewKind<Game::Kind>::flip(model);
    }
    QList<Move> opening() const {
        Move a, b;
        a.src_pos = Game::first[0];
        a.dst_pos = Game::first[1];
        b.src_pos = Game::reply[0];
        b.dst_pos = Game::reply[1];
        return {a, b};
    }

    // Declared before mng, which holds a pointer to it, so that mng is destroyed first.
    QWidget panel;
    platform::MemoryAudioSystem audio;
    std::unique_ptr<Mng> mng;
    QList<SentMove> own, study;
    QStringList marks;
};

using PlayMngGames =
    ::testing::Types<PlayMngGame<TZQChessKind::Chinese>, PlayMngGame<TZQChessKind::International>>;
TYPED_TEST_SUITE(ChessPlayMng, PlayMngGames);

TYPED_TEST(ChessPlayMng, ClicksMoveOnlyOnTheOwnTurnAndTheOpponentGivesItBack) {
    auto& m = *this->mng;
    m.game_Start(TestFixture::Traits::FirstColour);
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModePlaying);
    EXPECT_TRUE(m.Game_Turn);
    this->click_Move(TypeParam::first);
    ASSERT_EQ(this->own.size(), 1);
    EXPECT_EQ(this->own[0].room, 77);
    EXPECT_EQ(this->own[0].src, TypeParam::first[0]);
    EXPECT_EQ(this->own[0].dst, TypeParam::first[1]);
    EXPECT_FALSE(m.Game_Turn);

    // Out of turn nothing moves; the opponent's move gives the turn back.
    this->click_Move(TypeParam::second);
    EXPECT_EQ(this->own.size(), 1);
    EXPECT_GE(m.rec_GoStone(TypeParam::reply[0], TypeParam::reply[1], -1), 0);
    EXPECT_TRUE(m.Game_Turn);

    // While the opponent is away, or paused, clicks do nothing.
    m.Is_InDiscont = true;
    // It is the own turn again and this move is playable, so only the flag can hold it back.
    this->click_Move(TypeParam::second);
    // Cleared before the pause, so that the next clicks test the pause alone.
    m.Is_InDiscont = false;
    m.set_GmPause();
    this->click_Move(TypeParam::second);
    EXPECT_EQ(this->own.size(), 1);

    // A second pause keeps the saved mode: the continue resumes play.
    m.set_GmPause();
    m.set_GmContinue();
    EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModePlaying);
    if constexpr (TypeParam::Kind == TZQChessKind::Chinese) {
        // The right button only names the square.
        this->click_Cell(this->screen_Of(TypeParam::second[0]), Qt::RightButton);
        // A negative x means that no piece is selected.
        EXPECT_LT(m.sel_pos.x(), 0);
    }
    this->click_Move(TypeParam::second);
    EXPECT_EQ(this->own.size(), 2);
}

TYPED_TEST(ChessPlayMng, ResumingAGameGivesTheTurnByTheMovesPlayed) {
    auto& m = *this->mng;
    const int first = TestFixture::Traits::FirstColour, black = TestFixture::Traits::BlackColour;
    QList<typename TestFixture::Move> three = this->opening();
    // Only the number of moves matters here: three and four repeat the opening's moves although
    // their source points are empty by then. After three half-moves black is to move, after four
    // or none the first side.
    three << three[0];
    QList<typename TestFixture::Move> four = three;
    four << three[1];
    const struct {
        const QList<typename TestFixture::Move>* moves;
        int colour;
        bool turn;
    } cases[] = {{&three, black, true},
                 {&four, first, true},
                 {nullptr, first, true},
                 {&three, first, false}};
    for (const auto& c : cases) {
        // The same manager is loaded again for each case, so every call must replace the mode,
        // colour and turn left by the one before.
        m.ini_QPAllInfoByCtnGm({}, "dt", "here", "f", "1", "b", "2", "", c.moves, c.colour);
        EXPECT_EQ(m.Game_Turn, c.turn);
        EXPECT_EQ(m.Mng_Mode, TestFixture::Mng::ModePlaying);
        EXPECT_EQ(m.self_color, c.colour);
    }
}

TYPED_TEST(ChessPlayMng, ReviewStepsStudyMovesAndLetterMarks) {
    using Mng = typename TestFixture::Mng;
    auto& m = *this->mng;
    const QList<typename TestFixture::Move> moves = this->opening();
    m.ini_QPAllInfo({}, "dt", "here", "f", "1", "b", "2", "ST", &moves);
    m.fupan_Begin();
    EXPECT_EQ(m.Mng_Mode, Mng::ModeReview);
    // The review opens at the end of the two half-moves, which is why going to the end returns
    // false next.
    EXPECT_EQ(m.Index_QPStep, 2);
    EXPECT_FALSE(m.doqp_goEnd());
    EXPECT_TRUE(m.doqp_goStart());
    EXPECT_EQ(m.get_HisStoneMVCount(), 0);
    EXPECT_TRUE(m.doqp_goJump(1));
    // A jump to the step already shown still succeeds.
    EXPECT_TRUE(m.doqp_goJump(1));
    EXPECT_EQ(m.Index_QPStep, 1);
    // Five steps from step 1 stop at the last one, 2. Called again there it still returns true,
    // unlike doqp_goEnd.
    EXPECT_TRUE(m.doqp_goNext5());
    EXPECT_EQ(m.Index_QPStep, 2);
    EXPECT_TRUE(m.doqp_goNext5());
    EXPECT_TRUE(m.doqp_goPres());
    EXPECT_TRUE(m.doqp_goNext());
    EXPECT_EQ(m.get_HisStoneMVCount(), 2);

    // Letter marks in study, with black at the bottom: the bottom-left cell
    // is the top-right board point.
    ASSERT_TRUE(m.do_BeginStudy());
    // The game's own steps are locked while a study line is open.
    EXPECT_FALSE(m.doqp_goJump(0));
    m.Is_ChgDiscuss = true;
    m.dofp_setAddCharMode(true);
    m.to_TrsBoard();
    const int w = TestFixture::Traits::Width, h = TestFixture::Traits::Height;
    // On the 8 by 8 board the clicked cell (0, 7) is board point (7, 0), and the callback must
    // report the board point.
    this->click_Cell(TPoint(0, h - 1));
    ASSERT_EQ(this->marks, QStringList{QStringLiteral("77 (%1,0) A").arg(w - 1)});
    // The click used up A and 29 more marks are asked for, but the letters end at Z: the surplus
    // calls add no mark and call nobody. Columns wrap at the board's width, so points repeat and a
    // point marked before still takes the next letter.
    for (int i = 1; i < 30; ++i)
        m.AddMark_ToBoard(i % w, 3);
    EXPECT_EQ(m.Add_Marks.size(), Mng::MaxLetterMarks);
    EXPECT_EQ(m.Add_Marks.last().mk_val, "Z");
    EXPECT_EQ(this->marks.size(), Mng::MaxLetterMarks);
    m.to_TrsBoard();

    // A study move is sent and clears the marks without a word; leaving the
    // study takes it back.
    m.dofp_setAddCharMode(false);
    this->click_Move(TypeParam::second);
    ASSERT_EQ(this->study.size(), 1);
    EXPECT_EQ(this->study[0].src, TypeParam::second[0]);
    EXPECT_TRUE(m.Add_Marks.isEmpty());
    EXPECT_EQ(this->marks.size(), Mng::MaxLetterMarks);
    // Study moves have their own counter, while the history holds both: two game moves and one
    // study move make 3. Ending the study brings it back to 2.
    EXPECT_EQ(m.Index_StdStep, 1);
    EXPECT_EQ(m.get_HisStoneMVCount(), 3);
    EXPECT_TRUE(m.do_EndStudy());
    EXPECT_EQ(m.Mng_Mode, Mng::ModeReview);
    EXPECT_EQ(m.get_HisStoneMVCount(), 2);

    // A received study line is replayed on top of the position.
    typename TestFixture::Move line;
    line.src_pos = TypeParam::second[0];
    line.dst_pos = TypeParam::second[1];
    ZQChess_MARK<TypeParam::Kind> mark;
    mark.mk_pos = TPoint(1, 1);
    mark.mk_val = "Q";
    // Step 1 of the game plus one study move gives a history of 2. The line is a first-side move
    // although black would be next after one half-move, and it is still expected to be replayed.
    m.fupan_Mid_Study(1, {line}, {mark});
    EXPECT_EQ(m.Mng_Mode, Mng::ModeStudy);
    EXPECT_EQ(m.Index_QPStep, 1);
    EXPECT_EQ(m.Index_StdStep, 1);
    EXPECT_EQ(m.get_HisStoneMVCount(), 2);
    EXPECT_EQ(m.Add_Marks.size(), 1);
    // Ends the review straight from the study, with no do_EndStudy before it.
    m.fupan_End();
    EXPECT_EQ(m.Mng_Mode, Mng::ModeWait);
}

} // namespace
