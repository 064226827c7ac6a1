// The commentary board of a chess broadcast's viewer on the placeholder pack:
// following the commentator through a review and a study, own navigation and
// coming back, live moves and take-backs under each mode, and what it refuses
// of the server's input.

#include "tests/client/PlaceholderPackTest.h"

#include "chess/rooms/CZQChessVRGmBocLkOnMng.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace {

using IChsLkOn = TZQICVRGmBocLkOnMng;
using CChsLkOn = TZQCCVRGmBocLkOnMng;

struct LkOnSquare {
    int x, y;
};

template <class Mng> typename Mng::Move lkOn_Move(LkOnSquare from, LkOnSquare to) {
    return Mng::Game::make_Move(TPoint(from.x, from.y), TPoint(to.x, to.y), -1, 0);
}

// International squares: file a..h is x 0..7, rank 8..1 is y 0..7.
constexpr LkOnSquare E2{4, 6}, E4{4, 4}, E7{4, 1}, E5{4, 3}, E6{4, 2}, D2{3, 6}, D4{3, 4};

class ChessBocLkOnBoard : public PlaceholderPackTest {
protected:
    void SetUp() override {
        PlaceholderPackTest::SetUp();
        // Moves land at once: the board is read right after each step.
        s_res->IC_StoneMove = false;
        panel.resize(560, 560);
        panel.show();
    }
    template <class Mng> std::unique_ptr<Mng> make_Board() {
        return std::make_unique<Mng>(&panel, s_res);
    }
    // The piece type on a square, 0 for none.
    template <class Mng> static int type_At(const Mng& m, LkOnSquare at) {
        const auto& piece = m.the_board->cell(TPoint(at.x, at.y));
        return piece.is_Occupied() ? piece.c_type : 0;
    }
    // The board after 1.e4 e5 with the commentator where the entry says.
    std::unique_ptr<IChsLkOn> entered_IChs(int mode, int step) {
        auto m = make_Board<IChsLkOn>();
        m->set_MngIniInfo(true, mode, step, {lkOn_Move<IChsLkOn>(E2, E4), lkOn_Move<IChsLkOn>(E7, E5)},
                          {}, {});
        return m;
    }

    QWidget panel;
};

TEST_F(ChessBocLkOnBoard, FollowsTheCommentatorIntoAStudyKeepsItWhileAloneAndShowsItOnReturn) {
    auto m = entered_IChs(IChsLkOn::ModeLive, 2);
    EXPECT_EQ(m->Index_QPStep, 2);
    EXPECT_EQ(m->StdIdx_Mng, 2);
    EXPECT_EQ(type_At(*m, E5), ZQIC_ST_PAWN);

    // Back one, into a study, black's e7-e6 and the letter A on d4.
    EXPECT_EQ(m->rmw_change_mode(IChsLkOn::ModeReview, 2), 0);
    EXPECT_EQ(m->rmw_go_Pres(1), 1);
    EXPECT_EQ(type_At(*m, E5), 0);
    EXPECT_EQ(type_At(*m, E7), ZQIC_ST_PAWN);
    m->rmw_change_mode(IChsLkOn::ModeStudy, 1);
    EXPECT_EQ(m->rmw_sty_AddStone(E7.x, E7.y, E6.x, E6.y, -1), 1);
    EXPECT_EQ(m->rmw_sty_AddMark(D4.x, D4.y, QChar(u'A')), 1);
    EXPECT_EQ(type_At(*m, E6), ZQIC_ST_PAWN);
    ASSERT_EQ(m->Add_Marks.size(), 1);

    // The study dialog's record: the live position after one move, then the study.
    {
        const auto record = m->get_NowStdyDlgQPString();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->stone_id.size(), 1);
        EXPECT_EQ(record->add_marks.size(), 1);
        EXPECT_EQ(record->add_stones.size(), 32);
        bool e4Pawn = false;
        for (const auto& stone : record->add_stones)
            e4Pawn |= stone.c_pos == TPoint(E4.x, E4.y) && stone.c_type == ZQIC_ST_PAWN;
        EXPECT_TRUE(e4Pawn);
    }

    // Alone: the board goes to move 0; a further study move is stored, not drawn.
    ASSERT_TRUE(m->to_LkOnGmQPMode());
    EXPECT_FALSE(m->to_LkOnGmQPMode());
    EXPECT_EQ(m->Index_QPStep, 0);
    EXPECT_EQ(type_At(*m, E4), 0);
    EXPECT_EQ(m->rmw_sty_AddStone(D2.x, D2.y, D4.x, D4.y, -1), 0);
    EXPECT_EQ(type_At(*m, D4), 0);
    EXPECT_EQ(m->cli_go_Next(), 1);
    EXPECT_EQ(type_At(*m, E4), ZQIC_ST_PAWN);

    // Back with the commentator: his branch with both study moves and the mark.
    ASSERT_TRUE(m->to_RefreshWithTeacher());
    EXPECT_EQ(m->Mng_Mode, IChsLkOn::ModeStudy);
    EXPECT_EQ(m->cli_go_Next(), -1);
    EXPECT_EQ(type_At(*m, E4), ZQIC_ST_PAWN);
    EXPECT_EQ(type_At(*m, E6), ZQIC_ST_PAWN);
    EXPECT_EQ(type_At(*m, D4), ZQIC_ST_PAWN);
    EXPECT_EQ(type_At(*m, E5), 0);
    EXPECT_EQ(m->St_AddMoves.size(), 2);
    EXPECT_EQ(m->Add_Marks.size(), 1);

    // The study ends: the board goes back to the commentator's live end.
    m->rmw_change_mode(IChsLkOn::ModeLive, 2);
    EXPECT_EQ(m->Index_QPStep, 2);
    EXPECT_EQ(type_At(*m, E5), ZQIC_ST_PAWN);
    EXPECT_EQ(type_At(*m, E6), 0);
    EXPECT_EQ(type_At(*m, D4), 0);
    EXPECT_TRUE(m->St_AddMoves.isEmpty());
    EXPECT_TRUE(m->Add_Marks.isEmpty());
}

TEST_F(ChessBocLkOnBoard, AStudyFromTheFirstPositionLeavesForTheViewersOwnStepsAndComesBackWhole) {
    // The commentator studies 1.d4 from the record's move 0.
    auto m = entered_IChs(IChsLkOn::ModeStudy, 0);
    ASSERT_EQ(m->Index_QPStep, 0);
    EXPECT_EQ(m->rmw_sty_AddStone(D2.x, D2.y, D4.x, D4.y, -1), 1);
    EXPECT_EQ(type_At(*m, D4), ZQIC_ST_PAWN);

    // Alone at move 0: the study's piece is gone from his board.
    ASSERT_TRUE(m->to_LkOnGmQPMode());
    EXPECT_EQ(type_At(*m, D4), 0);
    EXPECT_EQ(type_At(*m, D2), ZQIC_ST_PAWN);
    EXPECT_EQ(m->cli_go_Pres(), -1);

    // Back with the commentator: the stored study on the board again, and his
    // take-back takes it off.
    ASSERT_TRUE(m->to_RefreshWithTeacher());
    EXPECT_EQ(type_At(*m, D4), ZQIC_ST_PAWN);
    EXPECT_EQ(type_At(*m, D2), 0);
    ASSERT_EQ(m->St_AddMoves.size(), 1);
    m->rmw_go_Pres(0);
    EXPECT_TRUE(m->St_AddMoves.isEmpty());
    EXPECT_EQ(type_At(*m, D4), 0);
    EXPECT_EQ(type_At(*m, D2), ZQIC_ST_PAWN);
}

TEST_F(ChessBocLkOnBoard, RefusesMarksMovesAndLiveMovesTheBoardCannotTake) {
    auto m = entered_IChs(IChsLkOn::ModeStudy, 2);
    struct Refused {
        const char* what;
        std::function<int(IChsLkOn&)> step;
    };
    const Refused refused[] = {
        {"mark off the board", [](IChsLkOn& b) { return b.rmw_sty_AddMark(9, 9, QChar(u'B')); }},
        {"mark left of the board", [](IChsLkOn& b) { return b.rmw_sty_AddMark(-1, 3, QChar(u'B')); }},
        {"mark without a letter", [](IChsLkOn& b) { return b.rmw_sty_AddMark(3, 3, QChar()); }},
        {"study move off the board", [](IChsLkOn& b) { return b.rmw_sty_AddStone(4, 6, 4, 8, -1); }},
        {"study move the rules refuse", [](IChsLkOn& b) { return b.rmw_sty_AddStone(4, 6, 4, 3, -1); }},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(r.step(*m), -1) << r.what;
        EXPECT_TRUE(m->Add_Marks.isEmpty()) << r.what;
        EXPECT_TRUE(m->St_AddMoves.isEmpty()) << r.what;
    }
    // Live moves: white is to move after 1.e4 e5, and only on-board legal moves count.
    EXPECT_FALSE(m->net_RmGoStone(3, 1, 3, 2, -1)); // black's pawn
    EXPECT_FALSE(m->net_RmGoStone(3, 6, 3, 2, -1)); // three squares
    EXPECT_FALSE(m->net_RmGoStone(3, 6, 3, 9, -1)); // off the board
    EXPECT_EQ(m->Manul_Chs.stone_id.size(), 2);
    // A legal one is recorded, but a study on screen does not move.
    EXPECT_TRUE(m->net_RmGoStone(D2.x, D2.y, D4.x, D4.y, -1));
    EXPECT_EQ(m->Manul_Chs.stone_id.size(), 3);
    EXPECT_EQ(type_At(*m, D4), 0);
}

TEST_F(ChessBocLkOnBoard, BeforeTheGameStepsAreIgnoredAndTheStartResetsEverything) {
    auto m = make_Board<IChsLkOn>();
    m->set_MngIniInfo(false, IChsLkOn::ModeReview, 3, {lkOn_Move<IChsLkOn>(E2, E4)}, {}, {});
    EXPECT_EQ(m->Mng_Mode, IChsLkOn::ModeNone);
    EXPECT_EQ(m->rmw_go_Next(1), -1);
    EXPECT_EQ(m->rmw_go_Start(), -1);
    EXPECT_EQ(m->rmw_change_mode(IChsLkOn::ModeStudy, 1), 0);
    EXPECT_EQ(m->RMW_MODE, IChsLkOn::ModeNone);
    EXPECT_FALSE(m->to_LkOnGmQPMode());
    EXPECT_FALSE(m->get_NowStdyDlgQPString());
    // Study content is taken even now, and the start clears it.
    EXPECT_EQ(m->rmw_sty_AddMark(2, 2, QChar(u'A')), 1);
    m->net_RmGoStart();
    EXPECT_EQ(m->Mng_Mode, IChsLkOn::ModeLive);
    EXPECT_TRUE(m->Add_Marks.isEmpty());
    EXPECT_TRUE(m->net_RmGoStone(E2.x, E2.y, E4.x, E4.y, -1));
    EXPECT_EQ(m->Index_QPStep, 1);
    EXPECT_EQ(m->StdIdx_Mng, 1);
    EXPECT_EQ(type_At(*m, E4), ZQIC_ST_PAWN);
}

TEST_F(ChessBocLkOnBoard, ALiveTakeBackDuringAStudyIsCountedAndUndoneAtTheNextModeChange) {
    auto m = entered_IChs(IChsLkOn::ModeStudy, 2);
    ASSERT_EQ(m->rmw_sty_AddStone(D2.x, D2.y, D4.x, D4.y, -1), 1);
    m->net_RmRegret();
    EXPECT_EQ(m->VRGM_REGCT, 1);
    EXPECT_EQ(type_At(*m, D4), ZQIC_ST_PAWN);
    EXPECT_EQ(type_At(*m, E5), ZQIC_ST_PAWN);
    // The commentator reviews at move 1: study and the taken-back move are gone.
    m->rmw_change_mode(IChsLkOn::ModeReview, 1);
    EXPECT_EQ(m->Index_QPStep, 1);
    EXPECT_EQ(m->VRGM_REGCT, 0);
    EXPECT_EQ(type_At(*m, D4), 0);
    EXPECT_EQ(type_At(*m, E5), 0);
    EXPECT_EQ(type_At(*m, E4), ZQIC_ST_PAWN);
    // Reviewing, a take-back of the shown move brings the board alone to live.
    m->net_RmRegret();
    EXPECT_EQ(m->Mng_Mode, IChsLkOn::ModeLive);
    EXPECT_EQ(m->RMW_MODE, IChsLkOn::ModeReview);
    EXPECT_EQ(m->Index_QPStep, 0);
    EXPECT_EQ(type_At(*m, E4), 0);
}

TEST_F(ChessBocLkOnBoard, ChineseChessFollowsLiveMovesAndStepsAloneThroughTheRecord) {
    auto m = make_Board<CChsLkOn>();
    // Red's cannon to the centre, black's horse out.
    const LkOnSquare cannon{1, 7}, centre{4, 7}, horse{1, 0}, horseTo{2, 2};
    m->set_MngIniInfo(true, CChsLkOn::ModeLive, 0, {lkOn_Move<CChsLkOn>(cannon, centre)}, {}, {});
    EXPECT_EQ(m->Index_QPStep, 1);
    EXPECT_NE(type_At(*m, centre), 0);
    EXPECT_FALSE(m->net_RmGoStone(centre.x, centre.y, 4, 3, -1)); // red again
    EXPECT_TRUE(m->net_RmGoStone(horse.x, horse.y, horseTo.x, horseTo.y, -1));
    EXPECT_NE(type_At(*m, horseTo), 0);
    ASSERT_TRUE(m->to_LkOnGmQPMode());
    EXPECT_EQ(type_At(*m, centre), 0);
    EXPECT_EQ(m->cli_go_End(), 2);
    EXPECT_NE(type_At(*m, horseTo), 0);
    // A live move arrives while alone: recorded, and shown on the way back.
    EXPECT_TRUE(m->net_RmGoStone(7, 7, 7, 6, -1));
    EXPECT_EQ(type_At(*m, {7, 6}), 0);
    ASSERT_TRUE(m->to_RefreshWithTeacher());
    EXPECT_EQ(m->Index_QPStep, 3);
    EXPECT_NE(type_At(*m, {7, 6}), 0);
}

} // namespace
