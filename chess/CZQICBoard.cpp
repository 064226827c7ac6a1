/*
 * Keeps an international chess position and applies the rules to it: set-up, move checking,
 * playing, taking back and verdicts. chk_Move tests how a piece moves and can write the move.
 * go_Stone then rejects a move that leaves the mover's own king attacked and records the others in
 * play_history, from which go_OneBackSt restores the position. Attacks are found by is_WillLose,
 * on which castling, CanMove_Stone and the verdict build. The cells, the king positions and flags
 * and cast_state describe one position and have to change together. Cells are indexed [x][y], with
 * black's back rank at y 0 and white's at y 7.
 */
#include "chess/CZQICBoard.h"

#include <climits>
#include <cstdlib>
#include <span>

namespace {

// These six numbers index both Lst_Pst and Lst_MvCt in cast_state. ini_StoneToBoard fills the
// start squares in this same order, so a change here must be made there too.
constexpr int TrQueenRookW = 0;
constexpr int TrKingW = 1;
constexpr int TrKingRookW = 2;
constexpr int TrQueenRookB = 3;
constexpr int TrKingB = 4;
constexpr int TrKingRookB = 5;

int king_Tracker(int col) {
    return col == ZQIC_COL_WHITE ? TrKingW : TrKingB;
}
int queenRook_Tracker(int col) {
    return col == ZQIC_COL_WHITE ? TrQueenRookW : TrQueenRookB;
}
int kingRook_Tracker(int col) {
    return col == ZQIC_COL_WHITE ? TrKingRookW : TrKingRookB;
}
int back_Rank(int col) {
    return col == ZQIC_COL_WHITE ? 7 : 0;
}
// White starts at the high y values and so advances towards 0, black towards 7. Pawn moves are
// tested in multiples of this step.
int icForward_Of(int col) {
    return col == ZQIC_COL_WHITE ? -1 : 1;
}
int pawn_Home(int col) {
    return col == ZQIC_COL_WHITE ? 6 : 1;
}
// The rank on which the capturing pawn itself must stand. A black pawn's double step goes from y 1
// to y 3, so a white pawn can take it en passant only from y 3.
int enPassant_Rank(int col) {
    return col == ZQIC_COL_WHITE ? 3 : 4;
}

// The king is left out because it can never give check itself. chk_Move uses this for direct
// checks by the moved piece only.
bool checks_After(int kind) {
    return kind == ZQIC_ST_PAWN || kind == ZQIC_ST_ROOK || kind == ZQIC_ST_KNIGHT ||
           kind == ZQIC_ST_BISHOP || kind == ZQIC_ST_QUEEN;
}

// Marks a king or rook tracker without a square. It lies off the board, so is_CorctPos rejects it
// and it can never equal a corner.
const TPoint Unset(-1, -1);

} // namespace

void TZQICBoard::clear_Board() {
    add_stones.clear();
    clear_Cells();
    play_history.clear_allcont();
    BKJIANG_POS = WHITEJIANG_POS = Unset;
    Have_King_W = Have_King_B = false;
    // With the rook trackers unset, chk_Castling refuses both sides. Only ini_StoneToBoard puts
    // the start squares in, so a position built from added stones allows no castling.
    cast_state.Lst_Pst.fill(Unset);
    cast_state.Lst_MvCt.fill(0);
    KCMOV_Che = ZQIC_MOVPOS{Unset, Unset, false, false, 0, {}};
}

void TZQICBoard::ini_StoneToBoard() {
    clear_Board();
    static constexpr int backRow[ZQIC_BOARD_W] = {ZQIC_ST_ROOK,   ZQIC_ST_KNIGHT, ZQIC_ST_BISHOP,
                                                  ZQIC_ST_QUEEN,  ZQIC_ST_KING,   ZQIC_ST_BISHOP,
                                                  ZQIC_ST_KNIGHT, ZQIC_ST_ROOK};
    for (int x = 0; x < ZQIC_BOARD_W; ++x) {
        the_borad[x][0] = ZQIC_Stone{backRow[x], TPoint(x, 0), ZQIC_COL_BLACK};
        the_borad[x][1] = ZQIC_Stone{ZQIC_ST_PAWN, TPoint(x, 1), ZQIC_COL_BLACK};
        the_borad[x][6] = ZQIC_Stone{ZQIC_ST_PAWN, TPoint(x, 6), ZQIC_COL_WHITE};
        the_borad[x][7] = ZQIC_Stone{backRow[x], TPoint(x, 7), ZQIC_COL_WHITE};
    }
    BKJIANG_POS = TPoint(4, 0);
    WHITEJIANG_POS = TPoint(4, 7);
    Have_King_W = Have_King_B = true;
    // Order as in the tracker constants: white's queen rook, king and king rook, then the same for
    // black. The move counts are already zero from clear_Board.
    cast_state.Lst_Pst = {TPoint(0, 7), TPoint(4, 7), TPoint(7, 7),
                          TPoint(0, 0), TPoint(4, 0), TPoint(7, 0)};
}

// Builds a position from a list of stones. The kings have to be picked out on the way, because
// clear_Board has reset their positions and flags, and go_Stone refuses every move until both
// flags are set.
void TZQICBoard::ini_BoardByAddStones(const QList<ZQIC_Stone>* stlist) {
    clear_Board();
    write_Stones(stlist, [this](const ZQIC_Stone& st) {
        if (st.c_type == ZQIC_ST_KING && is_Colour(st.c_col)) {
            king_Pos(st.c_col) = st.c_pos;
            king_Flag(st.c_col) = true;
        }
    });
}

QList<TPoint> TZQICBoard::get_OneColAllStone(int stcol) const {
    return colour_Points(stcol, INT_MAX);
}

// Looks only at the squares strictly between s and d, so an enemy on d can still be captured: from
// (0,7) to (7,7) it tests x 1 to 6. The two squares must share a rank, file or diagonal, otherwise
// the walk would miss d and not end. chk_Geometry makes sure of that by testing the direction
// first.
bool TZQICBoard::path_Clear(const TPoint& s, const TPoint& d) const {
    const TPoint step((d.x() > s.x()) - (d.x() < s.x()), (d.y() > s.y()) - (d.y() < s.y()));
    for (TPoint p = s + step; p != d; p += step)
        if (is_Occupied(p))
            return false;
    return true;
}

// Saves a square before it is overwritten, so that go_Stone can undo the move. The limit of four
// fits the largest case, castling, with two squares for the king and two for the rook. A null
// trail means that no undo is wanted.
void TZQICBoard::remember(MoveTrail* trail, const TPoint& p, const ZQIC_Stone& st) {
    if (!trail || trail->count >= 4)
        return;
    trail->cells[trail->count] = p;
    trail->saved[trail->count] = st;
    ++trail->count;
}

// Tests the full right to castle, including attacked squares. It moves the king on the live board
// for a while, but puts back the cells and king_Pos before it returns.
bool TZQICBoard::chk_Castling(int col, const TPoint& d) {
    const int rank = back_Rank(col);
    if (cast_state.Lst_MvCt[king_Tracker(col)] != 0 || d.y() != rank || (d.x() != 2 && d.x() != 6))
        return false;
    const bool queenSide = d.x() == 2;
    const TPoint corner(queenSide ? 0 : 7, rank);
    const int own = queenSide ? queenRook_Tracker(col) : kingRook_Tracker(col);
    const int other = queenSide ? kingRook_Tracker(col) : queenRook_Tracker(col);
    // The rook must be the tracked one for this side and must never have moved. A rook that left
    // the corner and came back fails on its count, and the other rook standing in that corner
    // fails on its tracker.
    if (cast_state.Lst_Pst[own] != corner || cast_state.Lst_MvCt[own] != 0 ||
        cast_state.Lst_Pst[other] == corner || cell(corner).c_type != ZQIC_ST_ROOK ||
        cell(corner).c_col != col)
        return false;
    // Squares that must be empty, then the squares the king crosses.
    static constexpr int emptyQueen[] = {1, 2, 3}, emptyKing[] = {5, 6};
    // On the queen's side x 1 must be empty but may be attacked, because only the rook passes it.
    // The king crosses 3 and 2 only.
    static constexpr int walkQueen[] = {3, 2}, walkKing[] = {5, 6};
    for (int x : queenSide ? std::span<const int>(emptyQueen) : std::span<const int>(emptyKing))
        if (the_borad[x][rank].c_type > 0 || the_borad[x][rank].c_col > 0)
            return false;
    // Refuses castling out of check, and covers a king that is not on its start square.
    const TPoint home(4, rank);
    if (king_Pos(col) != home || cell(home).c_type != ZQIC_ST_KING || is_WillLose(col))
        return false;
    // The king walks the squares it crosses; none may be attacked.
    const ZQIC_Stone king = cell(home);
    cell(home) = ZQIC_Stone{};
    bool safe = true;
    for (int x : queenSide ? std::span<const int>(walkQueen) : std::span<const int>(walkKing)) {
        const TPoint p(x, rank);
        const ZQIC_Stone saved = cell(p);
        // Both the stone and king_Pos have to move, because is_WillLose probes the square in
        // king_Pos and chk_Move reports a taken king only if a king really stands there.
        cell(p) = king;
        king_Pos(col) = p;
        safe = !is_WillLose(col);
        cell(p) = saved;
        if (!safe)
            break;
    }
    cell(home) = king;
    king_Pos(col) = home;
    return safe;
}

// Tests the movement pattern and the squares on the way. Apart from castling, it does not ask
// whether the mover's king ends up attacked. The caller must already have excluded s equal to d
// and a destination held by the mover's own colour. enPassant is written only when the move is
// such a capture.
bool TZQICBoard::chk_Geometry(int kind, const TPoint& s, const TPoint& d, int col,
                              ZQIC_Stone* enPassant) {
    const int dx = d.x() - s.x();
    const int dy = d.y() - s.y();
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    switch (kind) {
    case ZQIC_ST_ROOK:
        return (ax == 0 || ay == 0) && path_Clear(s, d);
    case ZQIC_ST_BISHOP:
        return ax == ay && path_Clear(s, d);
    case ZQIC_ST_QUEEN:
        return (ax == 0 || ay == 0 || ax == ay) && path_Clear(s, d);
    case ZQIC_ST_KNIGHT:
        return (ax == 1 && ay == 2) || (ax == 2 && ay == 1);
    case ZQIC_ST_KING:
        if (ax <= 1 && ay <= 1)
            return true;
        return ay == 0 && ax == 2 && chk_Castling(col, d);
    case ZQIC_ST_PAWN: {
        const int fwd = icForward_Of(col);
        auto isBlank = [this](const TPoint& p) {
            return cell(p).c_type <= 0 && cell(p).c_col <= 0;
        };
        // Straight pawn moves never capture, so the destination has to be blank. For a white pawn
        // going from (4,6) to (4,4), dy is -2 and both (4,5) and (4,4) are tested.
        if (dx == 0) {
            if (dy == fwd)
                return isBlank(d);
            return dy == 2 * fwd && s.y() == pawn_Home(col) &&
                   isBlank(TPoint(s.x(), s.y() + fwd)) && isBlank(d);
        }
        if (ax != 1 || dy != fwd)
            return false;
        // A diagonal step onto a stone needs an enemy there. An empty square is left to the en
        // passant test below.
        if (is_Occupied(d))
            return cell(d).c_col == other_Col(col);
        // En passant: the enemy pawn beside us has just made its double step.
        const TPoint victim(d.x(), s.y());
        if (s.y() != enPassant_Rank(col) || play_history.count() == 0)
            return false;
        // Relies on the last history entry being the enemy's move. Example: black has just played
        // (3,1) to (3,3) and a white pawn on (4,3) goes to (3,2). The victim is then (3,3), level
        // with the attacker and not on the destination.
        const ZQIC_MOVPOS& last = play_history.stone_movs.last();
        if (last.src_pos != TPoint(d.x(), pawn_Home(other_Col(col))) || last.dst_pos != victim ||
            cell(victim).c_type != ZQIC_ST_PAWN || cell(victim).c_col != other_Col(col))
            return false;
        if (enPassant)
            *enPassant = ZQIC_Stone{ZQIC_ST_PAWN, victim, other_Col(col)};
        return true;
    }
    default:
        return false;
    }
}

// Classifies a move and, if apply is set, writes it to the board. Without apply the board ends up
// as it was, and check or promotion is not reported. It does not test whether the mover's own king
// is left attacked; go_Stone and CanMove_Stone do that.
int TZQICBoard::chk_Move(int kind, const TPoint& s, const TPoint& d, bool apply, MoveTrail* trail) {
    if (!is_CorctPos(s) || !is_CorctPos(d) || s == d)
        return ZQIC_MV_ILLEGAL;
    const int col = cell(s).c_col;
    if (cell(s).c_type != kind || col <= 0 || cell(d).c_col == col)
        return ZQIC_MV_ILLEGAL;
    ZQIC_Stone enPassant{};
    if (!chk_Geometry(kind, s, d, col, &enPassant))
        return ZQIC_MV_ILLEGAL;
    // Filled in for probes as well, since CanMove_Stone needs to know which pawn an en passant
    // capture would remove.
    if (trail)
        trail->enPassant = enPassant;
    // Comes before any write, even with apply set, so go_Stone has to make this move itself.
    // is_WillLose depends on this result to recognise an attack.
    if (cell(d).c_type == ZQIC_ST_KING && cell(d).c_col == other_Col(col))
        return ZQIC_MV_KINGTAKEN;
    const bool castling = kind == ZQIC_ST_KING && std::abs(d.x() - s.x()) == 2;
    const bool captures = is_Occupied(d) || enPassant.c_type > 0;
    if (!apply)
        return castling ? ZQIC_MV_CASTLING : captures ? ZQIC_MV_EAT : ZQIC_MV_MOVE;

    // Both squares are saved before either is changed, so the trail always holds the contents from
    // before the move.
    remember(trail, s, cell(s));
    remember(trail, d, cell(d));
    cell(d) = ZQIC_Stone{kind, d, col};
    cell(s) = ZQIC_Stone{};
    // The rook's half of the move: on the queen's side it goes from x 0 to 3 while the king goes
    // from 4 to 2, on the king's side from 7 to 5. KCMOV_Che keeps the rook's squares.
    if (castling) {
        const int rank = d.y();
        const bool queenSide = d.x() == 2;
        const TPoint rookFrom(queenSide ? 0 : 7, rank);
        const TPoint rookTo(queenSide ? 3 : 5, rank);
        remember(trail, rookFrom, cell(rookFrom));
        remember(trail, rookTo, cell(rookTo));
        cell(rookTo) = ZQIC_Stone{ZQIC_ST_ROOK, rookTo, col};
        cell(rookFrom) = ZQIC_Stone{};
        follow_Rook(col, rookFrom, rookTo);
        cast_state.Lst_Pst[king_Tracker(col)] = d;
        ++cast_state.Lst_MvCt[king_Tracker(col)];
        king_Pos(col) = d;
        KCMOV_Che = ZQIC_MOVPOS{rookFrom, rookTo, false, false, 0, {}};
        return ZQIC_MV_CASTLING;
    }
    switch (kind) {
    case ZQIC_ST_ROOK:
        follow_Rook(col, s, d);
        break;
    case ZQIC_ST_KING:
        cast_state.Lst_Pst[king_Tracker(col)] = d;
        ++cast_state.Lst_MvCt[king_Tracker(col)];
        king_Pos(col) = d;
        return captures ? ZQIC_MV_EAT : ZQIC_MV_MOVE; // a king never reports check
    case ZQIC_ST_PAWN:
        if (enPassant.c_type > 0) {
            remember(trail, enPassant.c_pos, cell(enPassant.c_pos));
            cell(enPassant.c_pos) = ZQIC_Stone{};
        }
        // Returns before the check test, because the stone is still a pawn until do_PawnChange
        // replaces it.
        if (d.y() == 0 || d.y() == 7)
            return ZQIC_MV_PROMOTING;
        break;
    default:
        break;
    }
    // Asks whether the moved piece, from its new square, could take the enemy king. Checks
    // uncovered by moving out of a line are found later in go_Stone.
    if (checks_After(kind) &&
        chk_Move(kind, d, king_Pos(other_Col(col)), false, nullptr) == ZQIC_MV_KINGTAKEN)
        return ZQIC_MV_CHECK;
    return captures ? ZQIC_MV_EAT : ZQIC_MV_MOVE;
}

// Moves the tracker of the rook that stood on the from square and counts the move, which ends
// castling with it. A rook that no tracker points to, such as a promoted one, changes nothing.
void TZQICBoard::follow_Rook(int col, const TPoint& from, const TPoint& to) {
    for (int t : {queenRook_Tracker(col), kingRook_Tracker(col)})
        if (cast_state.Lst_Pst[t] == from) {
            cast_state.Lst_Pst[t] = to;
            ++cast_state.Lst_MvCt[t];
            return;
        }
}

void TZQICBoard::retire_Rook(const ZQIC_Stone& captured) {
    // A captured rook loses its castling right for good, wherever it stood.
    if (captured.c_type != ZQIC_ST_ROOK || !is_Colour(captured.c_col))
        return;
    // Without this a tracker would stay on the corner with a count of zero, and another rook
    // arriving there later, such as a promoted one, could pass for the original.
    for (int t : {queenRook_Tracker(captured.c_col), kingRook_Tracker(captured.c_col)})
        if (cast_state.Lst_Pst[t] == captured.c_pos)
            cast_state.Lst_Pst[t] = Unset;
}

// Probes a move without playing it. It ignores whether the mover's own king becomes exposed, which
// is what an attack test needs: a pinned piece still gives check.
int TZQICBoard::go_VirtualStone(const TPoint& scpos, const TPoint& dstpos) {
    if (!is_CorctPos(scpos) || cell(scpos).c_type <= 0 || cell(scpos).c_col <= 0)
        return ZQIC_MV_ILLEGAL;
    return chk_Move(cell(scpos).c_type, scpos, dstpos, false, nullptr);
}

// Tells whether the king of this colour is attacked, by probing each enemy piece onto its square.
// A colour without a king position counts as not attacked.
bool TZQICBoard::is_WillLose(int jgcol) {
    if (!is_Colour(jgcol))
        return false;
    const TPoint k = king_Pos(jgcol);
    if (!is_CorctPos(k))
        return false;
    const int enemy = other_Col(jgcol);
    for (int x = 0; x < ZQIC_BOARD_W; ++x)
        for (int y = 0; y < ZQIC_BOARD_H; ++y)
            if (the_borad[x][y].c_col == enemy && the_borad[x][y].c_type > 0 &&
                go_VirtualStone(TPoint(x, y), k) == ZQIC_MV_KINGTAKEN)
                return true;
    return false;
}

// Lists the legal destinations of one stone. It first collects rough candidates, some of them off
// the board or blocked, then lets chk_Move filter them, and finally tries each one for an exposed
// king. Without both kings the list is empty.
QList<TPoint> TZQICBoard::CanMove_Stone(const TPoint& scpos) {
    QList<TPoint> out;
    if (!Have_King_W || !Have_King_B || !is_CorctPos(scpos) || cell(scpos).c_col <= 0 ||
        cell(scpos).c_type <= 0)
        return out;
    const int kind = cell(scpos).c_type;
    const int col = cell(scpos).c_col;
    const int y = scpos.y();
    QList<TPoint> cand;
    auto steps = [&](std::initializer_list<std::pair<int, int>> deltas) {
        for (auto [dx, dy] : deltas)
            cand.append(scpos + TPoint(dx, dy));
    };
    auto rays = [&](std::initializer_list<std::pair<int, int>> dirs) {
        for (auto [dx, dy] : dirs)
            for (TPoint p = scpos + TPoint(dx, dy); is_CorctPos(p); p += TPoint(dx, dy))
                cand.append(p);
    };
    const auto rookDirs = {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}};
    const auto bishopDirs = {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1},
                             std::pair{-1, -1}};
    switch (kind) {
    case ZQIC_ST_PAWN: {
        const int f = icForward_Of(col);
        steps({{0, f}, {-1, f}, {1, f}, {0, 2 * f}});
        break;
    }
    case ZQIC_ST_ROOK:
        rays(rookDirs);
        break;
    case ZQIC_ST_BISHOP:
        rays(bishopDirs);
        break;
    case ZQIC_ST_QUEEN:
        rays(rookDirs);
        rays(bishopDirs);
        break;
    case ZQIC_ST_KNIGHT:
        steps({{-1, 2}, {1, 2}, {-1, -2}, {1, -2}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}});
        break;
    case ZQIC_ST_KING:
        steps({{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}});
        // Castling is offered only from the start square. chk_Castling decides the rest.
        if ((col == ZQIC_COL_BLACK && scpos == TPoint(4, 0)) ||
            (col == ZQIC_COL_WHITE && scpos == TPoint(4, 7))) {
            cand.append(TPoint(2, y));
            cand.append(TPoint(6, y));
        }
        break;
    default:
        return out;
    }
    for (const TPoint& d : cand) {
        MoveTrail probe;
        if (chk_Move(kind, scpos, d, false, &probe) == ZQIC_MV_ILLEGAL)
            continue;
        // Tried on the live board and put back exactly.
        const ZQIC_Stone savedSrc = cell(scpos);
        const ZQIC_Stone savedDst = cell(d);
        const TPoint savedKing = king_Pos(col);
        // The captured pawn has to go too, since it may be shielding the king. Example: white king
        // (0,3), black pawn (3,3), white pawn (4,3), black rook (7,3). Capturing to (3,2) empties
        // the whole rank between rook and king, so the move must be refused.
        const TPoint victim = probe.enPassant.c_type > 0 ? probe.enPassant.c_pos : Unset;
        const ZQIC_Stone savedVictim = is_CorctPos(victim) ? cell(victim) : ZQIC_Stone{};
        cell(d) = savedSrc;
        cell(scpos) = ZQIC_Stone{};
        // In castling only the king is moved for this trial; chk_Castling has already tested the
        // squares it crosses.
        if (kind == ZQIC_ST_KING)
            king_Pos(col) = d;
        if (is_CorctPos(victim))
            cell(victim) = ZQIC_Stone{};
        if (!is_WillLose(col))
            out.append(d);
        if (is_CorctPos(victim))
            cell(victim) = savedVictim;
        cell(scpos) = savedSrc;
        cell(d) = savedDst;
        king_Pos(col) = savedKing;
    }
    return out;
}

// True when no stone of this colour has a legal move. That is also the result when the colour has
// no stones or when either king is missing, so it means mate or stalemate only in a complete
// position.
bool TZQICBoard::is_BiHe(int stcol) {
    for (const TPoint& p : get_OneColAllStone(stcol))
        if (!CanMove_Stone(p).isEmpty())
            return false;
    return true;
}

// Turns the result of a move into mate or stalemate if the opponent cannot move, and otherwise
// returns it unchanged. It reads the board as it stands after the move, so in a promotion the new
// piece counts only once do_PawnChange has placed it.
int TZQICBoard::get_Verdict(int result, int movercol) {
    if (result == ZQIC_MV_ILLEGAL || result == ZQIC_MV_KINGTAKEN || !is_Colour(movercol))
        return result;
    const int other = other_Col(movercol);
    if (!is_BiHe(other))
        return result;
    return is_WillLose(other) ? ZQIC_MV_MATE : ZQIC_MV_STALEMATE;
}

// Plays a move for good. On return eatpos names the captured stone and its square, or has type 0
// if nothing was taken. An illegal result can still leave the stone of dstpos in it, so look at
// the result first.
int TZQICBoard::go_Stone(const TPoint& scpos, const TPoint& dstpos, ZQIC_Stone& eatpos) {
    if (!Have_King_W || !Have_King_B || !is_CorctPos(scpos) || cell(scpos).c_col <= 0 ||
        cell(scpos).c_type <= 0 || !is_CorctPos(dstpos)) {
        eatpos = ZQIC_Stone{};
        return ZQIC_MV_ILLEGAL;
    }
    const ZQIC_Stone mover = cell(scpos);
    const int col = mover.c_col;
    eatpos = ZQIC_Stone{cell(dstpos).c_type, dstpos, cell(dstpos).c_col};
    // Taken before chk_Move, which changes the trackers, the king positions and KCMOV_Che. The
    // same copy of cast_state serves the undo below and the history entry.
    const ZQIC_CastState savedState = cast_state;
    const TPoint savedKings[2] = {WHITEJIANG_POS, BKJIANG_POS};
    const ZQIC_MOVPOS savedRookMove = KCMOV_Che;
    MoveTrail trail;
    int result = chk_Move(mover.c_type, scpos, dstpos, true, &trail);
    if (result == ZQIC_MV_ILLEGAL)
        return result;
    ZQIC_MOVPOS mv{scpos, dstpos, false, false, 0, {}};
    if (result == ZQIC_MV_KINGTAKEN) {
        // The cleared flag blocks further moves in go_Stone and CanMove_Stone. king_Pos keeps the
        // lost king's square, so go_OneBackSt only has to set the flag again.
        king_Flag(other_Col(col)) = false;
        play_history.add_Step(mv, eatpos, savedState);
        cell(scpos) = ZQIC_Stone{};
        cell(dstpos) = ZQIC_Stone{mover.c_type, dstpos, col};
        return result;
    }
    // Here a pinned piece, or a king stepping into attack, is refused. The saved squares are
    // written back, last saved first, and nothing enters the history.
    if (is_WillLose(col)) {
        for (int i = trail.count - 1; i >= 0; --i)
            cell(trail.cells[i]) = trail.saved[i];
        cast_state = savedState;
        WHITEJIANG_POS = savedKings[0];
        BKJIANG_POS = savedKings[1];
        KCMOV_Che = savedRookMove;
        return ZQIC_MV_ILLEGAL;
    }
    // The pawn taken en passant stood beside the mover, not on dstpos. Its real square goes into
    // the history so that go_OneBackSt can put it back there.
    if (trail.enPassant.c_type > 0)
        eatpos = trail.enPassant;
    // Catches checks uncovered by the move, including those behind a moving king. Castling and
    // promotion keep their own result even if they give check.
    if ((result == ZQIC_MV_MOVE || result == ZQIC_MV_EAT) && is_WillLose(other_Col(col)))
        result = ZQIC_MV_CHECK;
    retire_Rook(eatpos);
    mv.is_kcmv = result == ZQIC_MV_CASTLING;
    mv.is_chk = result == ZQIC_MV_CHECK;
    play_history.add_Step(mv, eatpos, savedState);
    return result;
}

// Second half of a promotion, after go_Stone has returned ZQIC_MV_PROMOTING. The code stored in
// the last move tells go_OneBackSt to put a pawn back, so call this before another move is
// recorded.
void TZQICBoard::do_PawnChange(const TPoint& dstpos, const ZQIC_Stone& chgstone) {
    if (!is_CorctPos(dstpos))
        return;
    cell(dstpos) = ZQIC_Stone{chgstone.c_type, dstpos, chgstone.c_col};
    const int code = ZQIC_PromotionResult(chgstone.c_type);
    if (play_history.count() > 0 && code > 0)
        play_history.stone_movs.last().pwn_chg = code;
}

// Takes back the last move and reports what changed: dstst is the captured stone, srcst the mover,
// and dscche and srcche the castled rook's two squares, empty for other moves. Returns false, with
// the arguments untouched, if there is no move or the history is inconsistent.
bool TZQICBoard::go_OneBackSt(TPoint& dstpos, TPoint& srspos, ZQIC_Stone& dstst, ZQIC_Stone& srcst,
                              ZQIC_MOVPOS& lstmv, ZQIC_Stone& dscche, ZQIC_Stone& srcche) {
    if (play_history.count() == 0 || !play_history.is_Consistent())
        return false;
    const ZQIC_MOVPOS mv = play_history.stone_movs.last();
    const ZQIC_Stone dead = play_history.dead_rec.last();
    const ZQIC_CastState before = play_history.state_rec.last();
    play_history.del_LastStep();
    dstpos = mv.dst_pos;
    srspos = mv.src_pos;
    dstst = dead;
    srcst = ZQIC_Stone{cell(dstpos).c_type, dstpos, cell(dstpos).c_col};
    // A promoted piece goes back as the pawn it was.
    if (mv.pwn_chg > 0)
        srcst.c_type = ZQIC_ST_PAWN;
    dscche = srcche = ZQIC_Stone{};

    // Brings back the move counts and the rook trackers, including that of a rook captured by this
    // move. King positions are not part of this state and are set separately.
    cast_state = before;
    if (srcst.c_type == ZQIC_ST_KING && is_Colour(srcst.c_col))
        king_Pos(srcst.c_col) = srspos;
    // Usually the captured stone's square is dstpos, and writing an empty record there clears the
    // mover. After en passant they differ: the pawn returns to (3,3) while dstpos (3,2) has to be
    // cleared on its own.
    const TPoint deadAt = is_CorctPos(dead.c_pos) ? dead.c_pos : dstpos;
    cell(deadAt) = ZQIC_Stone{dead.c_type, deadAt, dead.c_col};
    if (deadAt != dstpos)
        cell(dstpos) = ZQIC_Stone{};
    cell(srspos) = ZQIC_Stone{srcst.c_type, srspos, srcst.c_col};

    if (srcst.c_type == ZQIC_ST_KING && std::abs(dstpos.x() - srspos.x()) == 2) {
        const int rank = srspos.y();
        const bool queenSide = dstpos.x() == 2;
        const TPoint rookHome(queenSide ? 0 : 7, rank);
        const TPoint rookCastled(queenSide ? 3 : 5, rank);
        cell(rookCastled) = ZQIC_Stone{};
        cell(rookHome) = ZQIC_Stone{ZQIC_ST_ROOK, rookHome, srcst.c_col};
        dscche = ZQIC_Stone{ZQIC_ST_ROOK, rookCastled, srcst.c_col};
        srcche = ZQIC_Stone{ZQIC_ST_ROOK, rookHome, srcst.c_col};
    }
    // If this was the first move there is no earlier one, and lstmv keeps the value the caller
    // gave it.
    if (play_history.count() > 0)
        lstmv = play_history.stone_movs.last();
    if (dead.c_type == ZQIC_ST_KING && is_Colour(dead.c_col))
        king_Flag(dead.c_col) = true;
    return true;
}

// Tests flag and position together. A king taken in play loses its flag but keeps its position, so
// it cannot be replaced by setting up a new one.
bool TZQICBoard::can_AddKing(bool iswhite) const {
    return iswhite ? !Have_King_W && WHITEJIANG_POS == Unset : !Have_King_B && BKJIANG_POS == Unset;
}

// Places a stone while setting up a position. It refuses an occupied square, a second king of one
// colour and a pawn on either end rank. Each stone placed is kept in add_stones, so that
// del_LastAddOneStone can remove them in reverse order.
bool TZQICBoard::add_OneStoneInBD(const ZQIC_Stone& st, const TPoint& pos) {
    if (!is_CorctPos(pos) || st.c_type <= 0 || !is_Colour(st.c_col) || is_Occupied(pos))
        return false;
    if (st.c_type == ZQIC_ST_KING && !can_AddKing(st.c_col == ZQIC_COL_WHITE))
        return false;
    if (st.c_type == ZQIC_ST_PAWN && (pos.y() == 0 || pos.y() == 7))
        return false;
    const ZQIC_Stone placed{st.c_type, pos, st.c_col};
    cell(pos) = placed;
    add_stones.append(placed);
    if (st.c_type == ZQIC_ST_KING) {
        king_Pos(st.c_col) = pos;
        king_Flag(st.c_col) = true;
    }
    return true;
}

ZQIC_Stone TZQICBoard::del_LastAddOneStone() {
    if (add_stones.isEmpty())
        return no_Stone();
    const ZQIC_Stone st = add_stones.takeLast();
    if (is_CorctPos(st.c_pos)) {
        cell(st.c_pos) = ZQIC_Stone{};
        if (st.c_type == ZQIC_ST_KING && is_Colour(st.c_col)) {
            // The flag and the position both have to be reset, otherwise can_AddKing would refuse
            // to place this king again.
            king_Flag(st.c_col) = false;
            king_Pos(st.c_col) = Unset;
        }
    }
    return st;
}
