// Move results, undo, set-up and the special rules of both boards, beyond
// what the engine cross-checks see (they compare move sets, not results).

#include "chess/CZQCChsGameRuleInfo.h"
#include "tests/chess/ChessPerft.h"

#include <gtest/gtest.h>

using namespace chesstest;

namespace {

// Points count files from the left and rows from the top, both from zero, matching the reading
// order of a FEN. In "4k4/..." the black general therefore stands on (4, 0), and the red or white
// side has its home row at y = 9 or y = 7.
TPoint P(int x, int y) {
    return TPoint(x, y);
}

// Flattens a position into one string so that before and after can be compared at once. It holds
// only point, colour and type for each stone: history, king flags and castling rights are not in
// it, so tests that care about those compare them separately.
template <class Board> QString board_Text(const Board& b) {
    QString t;
    for (const auto& st : b.get_NowBoardStones())
        t += QStringLiteral("%1%2:%3%4 ")
                 .arg(st.c_pos.x())
                 .arg(st.c_pos.y())
                 .arg(st.c_col)
                 .arg(st.c_type);
    return t;
}

// Takes back one move and drops the details; false means there was nothing to take back.
bool cc_Undo(TZQCCBoard& b) {
    TPoint d, s;
    ZQCC_Stone ds, ss;
    ZQCC_MOVPOS last;
    return b.go_OneBackSt(d, s, ds, ss, last);
}

// The stone handed out through dscche is the rook when a castling move is undone. It is written
// even if the undo fails, so read it only after a true result.
bool ic_Undo(TZQICBoard& b, ZQIC_Stone* dscche = nullptr) {
    TPoint d, s;
    ZQIC_Stone ds, ss, dc, sc;
    ZQIC_MOVPOS last;
    const bool ok = b.go_OneBackSt(d, s, ds, ss, last, dc, sc);
    if (dscche)
        *dscche = dc;
    return ok;
}

// For tests that need only the result code; those that look at the captured stone call go_Stone
// themselves.
int ic_Go(TZQICBoard& b, TPoint s, TPoint d) {
    ZQIC_Stone eat;
    return b.go_Stone(s, d, eat);
}

} // namespace

TEST(ChineseBoard, MoveResults) {
    // Codes used here: -1 refused, 1 plain move, 2 capture, 3 check, 4 general taken, 6 no legal
    // reply. The stronger outcome wins: the chariot taking on (3, 8) opens file 3 to the general
    // on (3, 0), so it returns 3 and not 2. In the last row one chariot holds row 1 while the
    // other checks along row 0, which leaves no reply.
    struct Case {
        const char* name;
        const char* fen;
        TPoint src, dst;
        int result;
        bool checkFlag;
    } cases[] = {
        {"soldier one step", CcStartFen, P(4, 6), P(4, 5), 1, false},
        {"soldier two steps", CcStartFen, P(4, 6), P(4, 4), -1, false},
        {"soldier sideways before the river", CcStartFen, P(4, 6), P(3, 6), -1, false},
        {"cannon over a screen", CcStartFen, P(1, 7), P(1, 0), 2, false},
        {"cannon takes without a screen", "4k4/9/9/9/9/9/9/1c7/9/1C2K4 w", P(1, 9), P(1, 7), -1,
         false},
        {"cannon onto empty over a screen", CcStartFen, P(1, 7), P(1, 1), -1, false},
        {"elephant over the river", "4k4/9/9/9/9/4B4/9/9/9/4K4 w", P(4, 5), P(2, 3), -1, false},
        {"elephant with a blocked eye", "4k4/9/9/9/9/9/9/2B6/3P5/4K4 w", P(2, 7), P(4, 9), -1,
         false},
        {"horse with a blocked leg", CcStartFen, P(1, 9), P(0, 7), 1, false},
        {"horse leg blocked", "4k4/9/9/9/9/9/9/9/1P7/1N2K4 w", P(1, 9), P(2, 7), -1, false},
        {"generals would face", "4k4/9/9/9/9/9/9/9/4A4/3AK4 w", P(4, 8), P(5, 7), -1, false},
        {"capture that gives check", "3k5/9/9/9/9/9/9/9/3p5/3R1K3 w", P(3, 9), P(3, 8), 3, true},
        {"uncovered check", "3k5/9/9/9/9/9/3N5/9/9/3R1K3 w", P(3, 6), P(4, 4), 3, true},
        {"general taken", "4k4/9/9/9/9/9/9/9/9/3KR4 w", P(4, 9), P(4, 0), 4, false},
        {"no legal reply", "4k4/R8/9/9/9/8R/9/9/9/5K3 w", P(8, 5), P(8, 0), 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZQCCBoard b;
        setup_CC(b, QString::fromLatin1(c.fen));
        const QString before = board_Text(b);
        // Read before the move, because go_Stone changes the board the target list is built from.
        const bool listed = b.get_StoneTargets(c.src).contains(c.dst);
        EXPECT_EQ(b.go_Stone(c.src, c.dst), c.result);
        // A refusal must leave no trace: same stones, and no history entry that a later undo would
        // take back.
        if (c.result == -1) {
            EXPECT_FALSE(listed);
            EXPECT_EQ(board_Text(b), before);
            EXPECT_EQ(b.play_history.count(), 0);
            continue;
        }
        ASSERT_EQ(b.play_history.count(), 1);
        // The check flag is not compared once the general is gone, so the false in that row of the
        // table makes no claim.
        if (c.result != 4) {
            EXPECT_EQ(b.play_history.stone_movs[0].is_chk, c.checkFlag);
        }
        EXPECT_TRUE(cc_Undo(b));
        EXPECT_EQ(board_Text(b), before);
        // Taking back a captured general must also set its presence flag again, which the board
        // text would not show.
        EXPECT_TRUE(b.Have_King_B && b.Have_King_R);
    }
}

// Losing a general blocks further moves through the Have_King flags' state, and only the undo
// reopens play. The refused chariot-side move below is an ordinary general's step that succeeds
// once the capture is taken back.
TEST(ChineseBoard, TakenGeneralStopsPlayUntilUndone) {
    TZQCCBoard b;
    setup_CC(b, "4k4/9/9/9/9/9/9/9/9/3KR4 w");
    ASSERT_EQ(b.go_Stone(P(4, 9), P(4, 0)), 4);
    EXPECT_FALSE(b.Have_King_B);
    EXPECT_EQ(b.play_history.dead_rec[0].c_type, ZQCC_ST_JIANG);
    EXPECT_EQ(b.go_Stone(P(3, 9), P(3, 8)), -1);
    ASSERT_TRUE(cc_Undo(b));
    EXPECT_TRUE(b.Have_King_B);
    // The general steps aside, yet the result is 3: check is judged on the position after the
    // move, not on the stone that moved. The chariot on (4, 9) still looks up file 4 at (4, 0).
    EXPECT_EQ(b.go_Stone(P(3, 9), P(3, 8)), 3); // the chariot still checks
    EXPECT_TRUE(cc_Undo(b));
    // The capture was undone earlier and the step just now, so the history is empty and a further
    // undo reports false.
    EXPECT_TRUE(cc_Undo(b) == false);
}

TEST(ChineseBoard, PerpetualCheckVerdict) {
    // The red chariot checks on files 4 and 3 while the black general steps aside.
    const TPoint chariotA(4, 5), chariotB(3, 5), generalA(4, 0), generalB(3, 0);
    // Even plies are black's, odd plies red's, and i / 2 picks the direction. Red goes A to B on
    // plies 1, 5 and 9 and B to A on plies 3 and 7, so the twelfth ply would be B to A for the
    // third time. ASSERT_EQ leaves only this lambda on failure, not the calling test.
    auto play_Eleven = [&](TZQCCBoard& b) {
        setup_CC(b, "4k4/9/9/9/9/4R4/9/9/9/5K3 b");
        for (int i = 0; i < 11; ++i) {
            const bool black = i % 2 == 0;
            const bool out = (i / 2) % 2 == 0;
            const int r = black ? b.go_Stone(out ? generalA : generalB, out ? generalB : generalA)
                                : b.go_Stone(out ? chariotA : chariotB, out ? chariotB : chariotA);
            ASSERT_EQ(r, black ? 1 : 3) << "ply " << i;
        }
    };
    TZQCCBoard b;
    play_Eleven(b);
    // The chariot now stands on chariotB, so the pair asked about here is the reverse of the move
    // that is due.
    EXPECT_FALSE(b.is_LoopThird(chariotA, chariotB));
    EXPECT_TRUE(b.is_SingleStepChk(chariotB, chariotA));
    EXPECT_EQ(b.go_Stone(chariotB, chariotA), 5);
    // Unlike -1, the result 5 is a verdict on a move that has been carried out.
    EXPECT_EQ(b.cell(chariotA).c_type, ZQCC_ST_CHE); // the move stays

    TZQCCBoard quiet;
    play_Eleven(quiet);
    // Index 3 is red's first B to A move. Clearing its stored flag is enough to turn the verdict
    // from 5 into a plain check, so the rule relies on the recorded flags of earlier moves.
    quiet.play_history.stone_movs[3].is_chk = false; // one of the mover's moves gave no check
    EXPECT_EQ(quiet.go_Stone(chariotB, chariotA), 3);

    TZQCCBoard shortHistory;
    setup_CC(shortHistory, "4k4/9/9/9/9/4R4/9/9/9/5K3 b");
    // With no moves recorded there is nothing to repeat, and the query must cope with the empty
    // history.
    EXPECT_FALSE(shortHistory.is_LoopThird(chariotB, chariotA));
}

TEST(ChineseBoard, SetUpRules) {
    TZQCCBoard b;
    // The stone's own position stays empty; the target point is passed separately and is stored in
    // the stone when it is placed.
    auto add = [&b](int type, int col, TPoint p) {
        return b.add_OneStoneInBD(ZQCC_Stone{type, {}, col}, p);
    };
    // -2 means a general is missing; -1, further down, means the two generals face each other on
    // an open file.
    EXPECT_EQ(b.is_ValidAddStones(), -2);
    EXPECT_TRUE(add(ZQCC_ST_JIANG, ZQCC_COL_BLACK, P(4, 0)));
    EXPECT_FALSE(add(ZQCC_ST_JIANG, ZQCC_COL_BLACK, P(3, 1)));
    EXPECT_FALSE(add(ZQCC_ST_SHI, ZQCC_COL_BLACK, P(4, 0)));
    // Inside the palace but not on an advisor's point: those are the centre (4, 1) and the four
    // corners.
    EXPECT_FALSE(add(ZQCC_ST_SHI, ZQCC_COL_BLACK, P(4, 2)));
    EXPECT_TRUE(add(ZQCC_ST_SHI, ZQCC_COL_BLACK, P(4, 1)));
    // Before the river a red soldier can only be on an even file, on row 6 or 5. Row 8 lies behind
    // its start and is refused, while (3, 2) is across the river, where odd files are reachable
    // too.
    EXPECT_FALSE(add(ZQCC_ST_BING, ZQCC_COL_RED, P(1, 6)));
    EXPECT_TRUE(add(ZQCC_ST_BING, ZQCC_COL_RED, P(0, 6)));
    EXPECT_FALSE(add(ZQCC_ST_BING, ZQCC_COL_RED, P(0, 5))); // its pair point is taken
    EXPECT_FALSE(add(ZQCC_ST_BING, ZQCC_COL_RED, P(2, 8)));
    EXPECT_TRUE(add(ZQCC_ST_BING, ZQCC_COL_RED, P(3, 2)));
    // Row 4 is already beyond the river for red, and elephants cannot cross.
    EXPECT_FALSE(add(ZQCC_ST_XIANG, ZQCC_COL_RED, P(2, 4)));
    EXPECT_FALSE(add(ZQCC_ST_MA, ZQCC_COL_RED, P(4, 0))); // occupied
    EXPECT_FALSE(add(ZQCC_ST_MA, 3, P(5, 5)));
    EXPECT_FALSE(add(ZQCC_ST_MA, ZQCC_COL_RED, P(9, 5)));
    EXPECT_TRUE(add(ZQCC_ST_JIANG, ZQCC_COL_RED, P(4, 9)));
    EXPECT_EQ(b.is_ValidAddStones(), 1); // the advisor stands between the generals
    // Two generals, one advisor and two soldiers were accepted; refused stones must not enter the
    // list.
    EXPECT_EQ(b.add_stones.size(), 5);
    // Removing a general has to reset its flag and its remembered position along with the cell, or
    // a new general could not be placed cleanly.
    const ZQCC_Stone last = b.del_LastAddOneStone();
    EXPECT_EQ(last, (ZQCC_Stone{ZQCC_ST_JIANG, P(4, 9), ZQCC_COL_RED}));
    EXPECT_FALSE(b.Have_King_R);
    EXPECT_EQ(b.REDJIANG_POS, P(-1, -1));
    EXPECT_EQ(b.cell(P(4, 9)).c_type, 0);

    TZQCCBoard facing;
    EXPECT_TRUE(facing.add_OneStoneInBD(ZQCC_Stone{ZQCC_ST_JIANG, {}, ZQCC_COL_BLACK}, P(4, 0)));
    EXPECT_TRUE(facing.add_OneStoneInBD(ZQCC_Stone{ZQCC_ST_JIANG, {}, ZQCC_COL_RED}, P(4, 9)));
    EXPECT_EQ(facing.is_ValidAddStones(), -1);
    TZQCCBoard empty;
    // An empty list yields a marker stone with -1 in its fields instead of failing.
    EXPECT_EQ(empty.del_LastAddOneStone(), (ZQCC_Stone{-1, P(-1, -1), -1}));
}

TEST(ChessDefs, FlipsAndRules) {
    // The Chinese flip is (8 - x, 9 - y), the international one (7 - x, 7 - y), so (0, 7) becomes
    // (8, 2) or (7, 0). Points off the board give (0, 0), which is also the flip of the far
    // corner, so the result alone does not reveal bad input.
    struct Flip {
        TPoint in, cc, ic;
    } flips[] = {
        {P(0, 0), P(8, 9), P(7, 7)},  {P(4, 9), P(4, 0), P(0, 0)}, {P(9, 0), P(0, 0), P(0, 0)},
        {P(-1, 3), P(0, 0), P(0, 0)}, {P(0, 7), P(8, 2), P(7, 0)}, {P(8, 8), P(0, 1), P(0, 0)},
    };
    for (const Flip& f : flips) {
        EXPECT_EQ(flip_CCPos(f.in), f.cc) << f.in.x() << "," << f.in.y();
        EXPECT_EQ(flip_ICPos(f.in), f.ic) << f.in.x() << "," << f.in.y();
    }
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(flip_CCPos(flip_CCPos(P(x, y))), P(x, y));
            // The smaller board covers only part of this loop; beyond it the flip gives (0, 0) and
            // cannot be reversed.
            if (x < 8 && y < 8) {
                EXPECT_EQ(flip_ICPos(flip_ICPos(P(x, y))), P(x, y));
            }
        }
    TPoint out;
    flip_ICPos(1, 2, out);
    EXPECT_EQ(out, P(6, 5));

    TZQCChsGameRuleInfo rule, copy;
    rule.time_base = 10;
    rule.stone_col = 2;
    rule.regt_count = 3;
    copy.time_sec = 30;
    // A null rule leaves the target untouched, whereas a real one overwrites time_sec too,
    // replacing the 30 with the source's 0.
    copy.set_Rule(nullptr);
    EXPECT_EQ(copy.time_sec, 30);
    copy.set_Rule(&rule);
    EXPECT_EQ(copy.time_base, 10);
    EXPECT_EQ(copy.stone_col, 2);
    EXPECT_EQ(copy.time_sec, 0);
    TZQCCHistory h;
    h.clear_allcont();
    EXPECT_EQ(h.count(), 0);
    EXPECT_TRUE(h.is_Consistent());
}

TEST(InternationalBoard, CastlingRules) {
    // 8 marks a castling move. Only the squares the king stands on, crosses or reaches must be
    // free from attack: the black rook on file 1 does not matter on the queen side, but a piece on
    // b1 does, since the rook has to pass there.
    struct Case {
        const char* name;
        const char* fen;
        TPoint kingTo;
        int result;
    } cases[] = {
        {"king side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", P(6, 7), 8},
        {"queen side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq", P(2, 7), 8},
        {"black queen side", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq", P(2, 0), 8},
        {"queen side with b1 attacked", "1r2k3/8/8/8/8/8/8/R3K3 w Q", P(2, 7), 8},
        {"queen side with b1 taken", "4k3/8/8/8/8/8/8/RN2K3 w Q", P(2, 7), -1},
        {"through an attacked square", "5rk1/8/8/8/8/8/8/4K2R w K", P(6, 7), -1},
        {"out of check", "4r1k1/8/8/8/8/8/8/4K2R w K", P(6, 7), -1},
        {"no right", "4k3/8/8/8/8/8/8/4K2R w -", P(6, 7), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZQICBoard b;
        setup_IC(b, QString::fromLatin1(c.fen));
        const TPoint king = c.kingTo.y() == 7 ? P(4, 7) : P(4, 0);
        const QString before = board_Text(b);
        const ZQIC_CastState state = b.cast_state;
        // The move list and the move itself must agree, for allowed and refused castling alike.
        EXPECT_EQ(b.CanMove_Stone(king).contains(c.kingTo), c.result == 8);
        EXPECT_EQ(ic_Go(b, king, c.kingTo), c.result);
        if (c.result != 8) {
            EXPECT_EQ(board_Text(b), before);
            continue;
        }
        const bool queenSide = c.kingTo.x() == 2;
        // The rook jumps to the square the king crossed: from file 0 to 3 on the queen side, from
        // 7 to 5 on the king side.
        EXPECT_EQ(b.KCMOV_Che.src_pos, P(queenSide ? 0 : 7, king.y()));
        EXPECT_EQ(b.KCMOV_Che.dst_pos, P(queenSide ? 3 : 5, king.y()));
        EXPECT_EQ(b.cell(b.KCMOV_Che.dst_pos).c_type, ZQIC_ST_ROOK);
        EXPECT_TRUE(b.play_history.stone_movs.last().is_kcmv);
        ZQIC_Stone rookBack;
        ASSERT_TRUE(ic_Undo(b, &rookBack));
        EXPECT_EQ(rookBack.c_type, ZQIC_ST_ROOK);
        EXPECT_EQ(board_Text(b), before);
        // The rights are not part of the board text, so their return is checked on its own.
        EXPECT_EQ(b.cast_state, state);
    }

    // Once the king has moved, even back home, castling is gone; a refused
    // king move does not count as a move.
    TZQICBoard b;
    setup_IC(b, "3rk3/8/8/8/8/8/8/4K2R w K");
    // The rook on (3, 0) attacks d1, so the step is refused and the move counter must stay at
    // zero.
    EXPECT_EQ(ic_Go(b, P(4, 7), P(3, 7)), -1);
    EXPECT_EQ(b.cast_state.Lst_MvCt[1], 0);
    EXPECT_EQ(ic_Go(b, P(4, 7), P(5, 7)), 1);
    // White moves twice running and both are accepted: go_Stone does not insist on alternating
    // sides, so the refusal that follows comes from the lost right.
    EXPECT_EQ(ic_Go(b, P(5, 7), P(4, 7)), 1);
    EXPECT_EQ(ic_Go(b, P(4, 7), P(6, 7)), -1);

    // A position laid out piece by piece has no castling.
    TZQICBoard laid;
    const QList<ZQIC_Stone> stones = {
        {ZQIC_ST_KING, P(4, 7), 1}, {ZQIC_ST_ROOK, P(7, 7), 1}, {ZQIC_ST_KING, P(4, 0), 2}};
    laid.ini_BoardByAddStones(&stones);
    EXPECT_FALSE(laid.CanMove_Stone(P(4, 7)).contains(P(6, 7)));
}

TEST(InternationalBoard, CapturedRookLosesItsRightAndUndoRestoresIt) {
    // The black bishop takes the h1 rook and leaves; a promoted rook comes to h1.
    TZQICBoard b;
    setup_IC(b, "4k3/7P/8/8/4b3/8/8/4K2R b K");
    const ZQIC_CastState before = b.cast_state;
    ZQIC_Stone eat;
    // The bishop runs down the diagonal from (4, 4) to (7, 7), and the eaten rook is reported with
    // the square it stood on.
    ASSERT_EQ(b.go_Stone(P(4, 4), P(7, 7), eat), 2);
    EXPECT_EQ(eat, (ZQIC_Stone{ZQIC_ST_ROOK, P(7, 7), 1}));
    ASSERT_TRUE(ic_Undo(b));
    EXPECT_EQ(b.cast_state, before);
    EXPECT_EQ(ic_Go(b, P(4, 7), P(6, 7)), 8); // the right came back with the rook
    ASSERT_TRUE(ic_Undo(b));

    ASSERT_EQ(ic_Go(b, P(4, 4), P(7, 7)), 2);
    ASSERT_EQ(ic_Go(b, P(7, 7), P(0, 0)), 1);
    ASSERT_EQ(ic_Go(b, P(7, 1), P(7, 0)), 9);
    // Result 9 leaves the promotion open; this call puts the chosen piece on the board, after
    // which it can move as a rook.
    b.do_PawnChange(P(7, 0), ZQIC_Stone{ZQIC_ST_ROOK, P(7, 0), 1});
    ASSERT_EQ(ic_Go(b, P(7, 0), P(7, 7)), 1);
    // King and rook look ready to castle again, but the right went with the captured rook, and a
    // different one on its square does not bring it back.
    EXPECT_EQ(ic_Go(b, P(4, 7), P(6, 7)), -1);
    EXPECT_FALSE(b.CanMove_Stone(P(4, 7)).contains(P(6, 7)));
}

TEST(InternationalBoard, EnPassant) {
    TZQICBoard b;
    setup_IC(b, "4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    const QString before = board_Text(b);
    ZQIC_Stone eat;
    ASSERT_EQ(b.go_Stone(P(4, 3), P(3, 2), eat), 2);
    // The eaten pawn stood beside the capturer on (3, 3), not on the target square (3, 2), so its
    // position must come from the pawn itself for undo to restore it properly.
    EXPECT_EQ(eat, (ZQIC_Stone{ZQIC_ST_PAWN, P(3, 3), 2}));
    EXPECT_EQ(b.cell(P(3, 3)).c_type, 0);
    ASSERT_TRUE(ic_Undo(b));
    EXPECT_EQ(board_Text(b), before);
    // One move later it is gone.
    ASSERT_EQ(ic_Go(b, P(4, 7), P(4, 6)), 1);
    ASSERT_EQ(ic_Go(b, P(4, 0), P(4, 1)), 1);
    EXPECT_EQ(ic_Go(b, P(4, 3), P(3, 2)), -1);

    // Refused because it would open the rank to the king: the pawn stays.
    TZQICBoard pinned;
    setup_IC(pinned, "8/8/8/K2pP2r/8/8/8/4k3 w - d6");
    // Both pawns would leave row 3 at once, clearing the line from the rook on (7, 3) to the king
    // on (0, 3).
    EXPECT_EQ(ic_Go(pinned, P(4, 3), P(3, 2)), -1);
    EXPECT_EQ(pinned.cell(P(3, 3)).c_type, ZQIC_ST_PAWN);
    EXPECT_EQ(pinned.cell(P(4, 3)).c_type, ZQIC_ST_PAWN);
}

TEST(InternationalBoard, PromotionChecksAndVerdicts) {
    TZQICBoard b;
    setup_IC(b, "8/P7/8/8/8/8/8/k1K5 w");
    ASSERT_EQ(ic_Go(b, P(0, 1), P(0, 0)), 9);
    b.do_PawnChange(P(0, 0), ZQIC_Stone{ZQIC_ST_KNIGHT, P(0, 0), 1});
    // The choice is recorded in the move's history entry as well as on the board.
    EXPECT_EQ(b.play_history.stone_movs.last().pwn_chg, 12);
    EXPECT_EQ(b.cell(P(0, 0)).c_type, ZQIC_ST_KNIGHT);
    TPoint d, s;
    ZQIC_Stone ds, ss, dc, sc;
    ZQIC_MOVPOS last;
    // Called directly because ic_Undo drops the moved stone, which must come back as a pawn and
    // not as the knight it became.
    ASSERT_TRUE(b.go_OneBackSt(d, s, ds, ss, last, dc, sc));
    EXPECT_EQ(ss.c_type, ZQIC_ST_PAWN);
    EXPECT_EQ(b.cell(P(0, 1)).c_type, ZQIC_ST_PAWN);
    EXPECT_EQ(b.cell(P(0, 0)).c_type, 0);

    TZQICBoard uncovered;
    setup_IC(uncovered, "4k3/8/6N1/7B/8/8/8/K7 w");
    // From (4, 3) the knight does not attack the king; the check comes from the bishop on (7, 3),
    // whose diagonal through (6, 2) is now open.
    EXPECT_EQ(ic_Go(uncovered, P(6, 2), P(4, 3)), 3);
    EXPECT_TRUE(uncovered.play_history.stone_movs.last().is_chk);

    struct Verdict {
        const char* fen;
        bool check, noMove;
    } verdicts[] = {
        {"7k/5Q2/6K1/8/8/8/8/8 b", false, true},
        {"7k/6Q1/6K1/8/8/8/8/8 b", true, true},
        {"7k/8/6K1/8/8/8/8/6Q1 b", false, false},
    };
    // is_WillLose answers whether the side is in check, is_BiHe whether it has no legal move.
    // Stalemate sets only the second and mate sets both. In the last row the white king blocks its
    // own queen's file, so black can still go to (6, 0).
    for (const Verdict& v : verdicts) {
        TZQICBoard vb;
        setup_IC(vb, v.fen);
        EXPECT_EQ(vb.is_WillLose(ZQIC_COL_BLACK), v.check) << v.fen;
        EXPECT_EQ(vb.is_BiHe(ZQIC_COL_BLACK), v.noMove) << v.fen;
    }

    // The game verdict of a move: mate after the queen's move, a taken king stays 4.
    TZQICBoard mate;
    setup_IC(mate, "7k/8/5K2/8/8/8/8/6Q1 w");
    // The move is played while the argument is evaluated, so get_Verdict sees the finished
    // position. The queen on (6, 1) is guarded by the king on (5, 2), which raises the result to
    // 7.
    EXPECT_EQ(mate.get_Verdict(ic_Go(mate, P(6, 7), P(6, 1)), ZQIC_COL_WHITE), 7);
    TZQICBoard taken;
    setup_IC(taken, "4k3/8/8/8/8/8/8/4R1K1 w");
    EXPECT_EQ(taken.get_Verdict(ic_Go(taken, P(4, 7), P(4, 0)), ZQIC_COL_WHITE), 4);
    EXPECT_FALSE(taken.Have_King_B);
    // With a king gone, moves are refused and no targets are listed, even for the side that won.
    EXPECT_EQ(ic_Go(taken, P(6, 7), P(6, 6)), -1);
    EXPECT_TRUE(taken.CanMove_Stone(P(6, 7)).isEmpty());
}

TEST(InternationalBoard, SetUpRules) {
    TZQICBoard b;
    auto add = [&b](int type, int col, TPoint p) {
        return b.add_OneStoneInBD(ZQIC_Stone{type, {}, col}, p);
    };
    // The argument selects the side: true asks for white, colour 1, and false for black, colour 2.
    EXPECT_TRUE(b.can_AddKing(true));
    EXPECT_TRUE(add(ZQIC_ST_KING, 1, P(4, 7)));
    EXPECT_FALSE(b.can_AddKing(true));
    EXPECT_FALSE(add(ZQIC_ST_KING, 1, P(3, 7)));
    // Neither end row accepts a pawn, its own side's back row included.
    EXPECT_FALSE(add(ZQIC_ST_PAWN, 2, P(0, 7)));
    EXPECT_FALSE(add(ZQIC_ST_PAWN, 2, P(0, 0)));
    EXPECT_FALSE(add(ZQIC_ST_ROOK, 1, P(8, 0)));
    EXPECT_FALSE(add(ZQIC_ST_ROOK, 0, P(1, 0)));
    EXPECT_EQ(b.is_ValidAddStones(), -2);
    EXPECT_TRUE(add(ZQIC_ST_KING, 2, P(4, 0)));
    EXPECT_EQ(b.is_ValidAddStones(), 1);
    EXPECT_EQ(b.del_LastAddOneStone(), (ZQIC_Stone{ZQIC_ST_KING, P(4, 0), 2}));
    EXPECT_TRUE(b.can_AddKing(false));
    EXPECT_TRUE(b.get_OneColAllStone(2).isEmpty());
    // A side without stones has no legal move, so the answer is true even on a board without its
    // king.
    EXPECT_TRUE(b.is_BiHe(2));
    // The source square is empty, and asking about it must simply give false.
    EXPECT_FALSE(b.is_Violation(P(0, 0), P(1, 1)));
}
