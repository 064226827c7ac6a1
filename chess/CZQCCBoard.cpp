/*
 * Keeps a Chinese chess position and applies the rules of play to it, with black at the top (rows
 * 0 to 4) and red at the bottom (rows 5 to 9). A move passes through chk_Move, which asks
 * chk_Geometry about the shape of the step, and go_Stone then rejects it if the mover's own
 * general is left exposed. The positions and flags of the two generals are stored apart from the
 * cells and must change together with them. Accepted moves go into play_history, which the
 * repetition test and the undo read. A position can also be set up stone by stone, with add_stones
 * remembering the order.
 */
#include "chess/CZQCCBoard.h"

#include <cstdlib>

namespace {

// Columns 3 to 5, with rows 7 to 9 for red and 0 to 2 for the other colour.
bool in_Palace(const TPoint& p, int col) {
    if (p.x() < 3 || p.x() > 5)
        return false;
    return col == ZQCC_COL_RED ? p.y() >= 7 && p.y() <= 9 : p.y() >= 0 && p.y() <= 2;
}

// The river lies between rows 4 and 5. Only the row is tested, so the point must already be known
// to be on the board.
bool in_OwnHalf(const TPoint& p, int col) {
    return col == ZQCC_COL_RED ? p.y() >= 5 : p.y() <= 4;
}

int ccForward_Of(int col) {
    return col == ZQCC_COL_RED ? -1 : 1;
}

// The kinds that can reach the enemy general. The others are held to their own palace or half by
// chk_Geometry, and generals facing each other are tested by is_MianJiang.
bool is_Attacker(int kind) {
    return kind == ZQCC_ST_BING || kind == ZQCC_ST_PAO || kind == ZQCC_ST_CHE || kind == ZQCC_ST_MA;
}

bool same_Move(const ZQCC_MOVPOS& m, const TPoint& s, const TPoint& d) {
    return m.src_pos == s && m.dst_pos == d;
}

} // namespace

void TZQCCBoard::clear_Board() {
    add_stones.clear();
    clear_Cells();
    play_history.clear_allcont();
    // The point (-1, -1) stands for a general that is not on the board; can_PlaceSetup compares
    // with it.
    BKJIANG_POS = REDJIANG_POS = TPoint(-1, -1);
    Have_King_R = Have_King_B = false;
}

// The starting stones are not entered in add_stones, so del_LastAddOneStone cannot take them away.
void TZQCCBoard::ini_StoneToBoard() {
    clear_Board();
    static constexpr int backRow[ZQCC_BOARD_W] = {ZQCC_ST_CHE,   ZQCC_ST_MA,    ZQCC_ST_XIANG,
                                                  ZQCC_ST_SHI,   ZQCC_ST_JIANG, ZQCC_ST_SHI,
                                                  ZQCC_ST_XIANG, ZQCC_ST_MA,    ZQCC_ST_CHE};
    auto put = [this](int x, int y, int type, int col) {
        the_borad[x][y] = ZQCC_Stone{type, TPoint(x, y), col};
    };
    for (int x = 0; x < ZQCC_BOARD_W; ++x) {
        put(x, 0, backRow[x], ZQCC_COL_BLACK);
        put(x, 9, backRow[x], ZQCC_COL_RED);
    }
    for (int x : {1, 7}) {
        put(x, 2, ZQCC_ST_PAO, ZQCC_COL_BLACK);
        put(x, 7, ZQCC_ST_PAO, ZQCC_COL_RED);
    }
    for (int x = 0; x < ZQCC_BOARD_W; x += 2) {
        put(x, 3, ZQCC_ST_BING, ZQCC_COL_BLACK);
        put(x, 6, ZQCC_ST_BING, ZQCC_COL_RED);
    }
    BKJIANG_POS = TPoint(4, 0);
    REDJIANG_POS = TPoint(4, 9);
    Have_King_R = Have_King_B = true;
}

void TZQCCBoard::ini_BoardByAddStones(const QList<ZQCC_Stone>* stlist) {
    clear_Board();
    // Position and flag of a general are recorded while the stones are written, because go_Stone
    // refuses to move until both flags are set.
    write_Stones(stlist, [this](const ZQCC_Stone& st) {
        if (st.c_type == ZQCC_ST_JIANG && is_Colour(st.c_col)) {
            general_Pos(st.c_col) = st.c_pos;
            general_Flag(st.c_col) = true;
        }
    });
}

QList<TPoint> TZQCCBoard::get_OneColAllStone(int stcol) const {
    return colour_Points(stcol, ZQCC_ST_BING);
}

// Counts the stones strictly between two points, leaving out both ends. The points must share a
// row, a column or a diagonal, or the walk never meets d; callers test this first. From (0, 0) to
// (0, 3) it looks at (0, 1) and (0, 2).
int TZQCCBoard::count_Between(const TPoint& s, const TPoint& d) const {
    const int dx = (d.x() > s.x()) - (d.x() < s.x());
    const int dy = (d.y() > s.y()) - (d.y() < s.y());
    int n = 0;
    for (TPoint p(s.x() + dx, s.y() + dy); p != d; p += TPoint(dx, dy))
        n += is_Occupied(p) ? 1 : 0;
    return n;
}

// Tests the shape of a step and what blocks it, but not whose stone stands on the target or
// whether the mover's general is exposed. Equal points must be ruled out before, since a CHE would
// pass with a distance of zero.
bool TZQCCBoard::chk_Geometry(int kind, const TPoint& s, const TPoint& d, int col) const {
    const int dx = d.x() - s.x();
    const int dy = d.y() - s.y();
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    auto isBlank = [this](const TPoint& p) { return cell(p).c_type <= 0 && cell(p).c_col <= 0; };
    switch (kind) {
    case ZQCC_ST_JIANG:
        return ax + ay == 1 && in_Palace(d, col);
    case ZQCC_ST_SHI:
        return ax == 1 && ay == 1 && in_Palace(d, col);
    case ZQCC_ST_XIANG:
        // The midpoint must be empty: from (2, 9) to (4, 7) that is (3, 8). The target may not lie
        // across the river.
        return ax == 2 && ay == 2 && isBlank(TPoint(s.x() + dx / 2, s.y() + dy / 2)) &&
               in_OwnHalf(d, col);
    // The blocking point is the neighbour of the start along the longer leg. From (1, 9) to (2, 7)
    // it is (1, 8).
    case ZQCC_ST_MA:
        if (ax == 2 && ay == 1)
            return isBlank(TPoint(s.x() + dx / 2, s.y()));
        if (ax == 1 && ay == 2)
            return isBlank(TPoint(s.x(), s.y() + dy / 2));
        return false;
    case ZQCC_ST_CHE:
        return (ax == 0 || ay == 0) && count_Between(s, d) == 0;
    // Moves along an open line to an empty point, but captures only with exactly one stone in
    // between.
    case ZQCC_ST_PAO: {
        if (ax != 0 && ay != 0)
            return false;
        const int screens = count_Between(s, d);
        if (screens == 0)
            return !is_Occupied(d);
        return screens == 1 && is_Occupied(d);
    }
    case ZQCC_ST_BING: {
        // Judged from the starting point, so the step that crosses the river does not yet allow a
        // sideways one. A red BING on row 5 can only go to row 4, and from there also sideways.
        const bool crossed = !in_OwnHalf(s, col);
        if (ax == 0 && dy == ccForward_Of(col))
            return true;
        return crossed && ay == 0 && ax == 1;
    }
    default:
        return false;
    }
}

// Classifies a move and, with apply set, also carries it out. It does not look at the safety of
// the mover's own general; go_Stone and get_StoneTargets do that afterwards. An illegal result
// leaves the board unchanged.
int TZQCCBoard::chk_Move(int kind, const TPoint& s, const TPoint& d, bool apply) {
    if (!is_CorctPos(s) || !is_CorctPos(d) || s == d)
        return ZQCC_MV_ILLEGAL;
    ZQCC_Stone& src = cell(s);
    ZQCC_Stone& dst = cell(d);
    const int col = src.c_col;
    if (src.c_type != kind || col <= 0 || dst.c_col == col)
        return ZQCC_MV_ILLEGAL;
    if (!chk_Geometry(kind, s, d, col))
        return ZQCC_MV_ILLEGAL;
    // Returned before anything is applied, even when apply is set, so go_Stone makes this capture
    // itself. is_WillLose relies on the same result to recognise an attack on a general.
    if (dst.c_type == ZQCC_ST_JIANG && dst.c_col == other_Col(col))
        return ZQCC_MV_KINGTAKEN;
    // Must be read before the move, since dst refers to the live cell and is overwritten below.
    const bool captures = dst.c_type != 0 && dst.c_col != 0;
    if (apply) {
        dst.c_type = kind;
        dst.c_col = col;
        src.c_type = src.c_col = 0;
        if (kind == ZQCC_ST_JIANG)
            general_Pos(col) = d;
        // Asks whether the moved stone could now take the enemy general from its new point. A
        // check opened by moving out of another stone's line is not seen here; go_Stone finds it
        // through is_WillLose. The inner call does not apply, so it goes no deeper.
        if (is_Attacker(kind) &&
            chk_Move(kind, d, general_Pos(other_Col(col)), false) == ZQCC_MV_KINGTAKEN)
            return ZQCC_MV_CHECK;
    }
    return captures ? ZQCC_MV_EAT : ZQCC_MV_MOVE;
}

// Takes the kind from the board and never changes a cell; kinds that cannot attack a general are
// refused.
int TZQCCBoard::chk_CanTake(const TPoint& from, const TPoint& to) {
    if (!is_CorctPos(from) || !is_Attacker(cell(from).c_type))
        return ZQCC_MV_ILLEGAL;
    return chk_Move(cell(from).c_type, from, to, false);
}

// True when a stone of the other side could take this general now. Generals facing each other do
// not count here, so callers that judge a move test is_MianJiang as well.
bool TZQCCBoard::is_WillLose(int jgcol) {
    if (!is_Colour(jgcol))
        return false;
    const TPoint g = general_Pos(jgcol);
    // Also covers a general that is not on the board, whose column is -1.
    if (g.x() < 3 || g.x() > 5)
        return false;
    const int enemy = other_Col(jgcol);
    for (int x = 0; x < ZQCC_BOARD_W; ++x)
        for (int y = 0; y < ZQCC_BOARD_H; ++y) {
            const ZQCC_Stone& c = the_borad[x][y];
            if (c.c_col == enemy && is_Attacker(c.c_type) &&
                chk_CanTake(TPoint(x, y), g) == ZQCC_MV_KINGTAKEN)
                return true;
        }
    return false;
}

// True when both generals stand in one column with nothing between them. With generals at (4, 0)
// and (4, 9) it scans rows 1 to 8. The lower bounds rule out a missing general at (-1, -1).
bool TZQCCBoard::is_MianJiang() const {
    const TPoint r = REDJIANG_POS;
    const TPoint b = BKJIANG_POS;
    if (r.x() < 3 || r.y() < 7 || b.x() < 3 || b.y() < 0 || r.x() != b.x() || b.y() >= r.y())
        return false;
    for (int y = b.y() + 1; y < r.y(); ++y)
        if (the_borad[r.x()][y].is_Occupied())
            return false;
    return true;
}

// Lists the points a stone may go to without exposing its own general. Candidates are generated
// broadly, even off the board or backwards, and chk_Move removes what does not fit. An empty point
// gives an empty list.
QList<TPoint> TZQCCBoard::get_StoneTargets(const TPoint& pos) {
    QList<TPoint> out;
    if (!is_CorctPos(pos) || cell(pos).c_col <= 0 || cell(pos).c_type <= 0)
        return out;
    const int kind = cell(pos).c_type;
    const int col = cell(pos).c_col;
    QList<TPoint> cand;
    auto steps = [&](std::initializer_list<std::pair<int, int>> deltas) {
        for (auto [dx, dy] : deltas)
            cand.append(pos + TPoint(dx, dy));
    };
    switch (kind) {
    case ZQCC_ST_BING:
    case ZQCC_ST_JIANG:
        steps({{1, 0}, {-1, 0}, {0, 1}, {0, -1}});
        break;
    case ZQCC_ST_SHI:
        steps({{1, 1}, {-1, 1}, {1, -1}, {-1, -1}});
        break;
    case ZQCC_ST_XIANG:
        steps({{2, 2}, {-2, 2}, {2, -2}, {-2, -2}});
        break;
    case ZQCC_ST_MA:
        steps({{2, 1}, {-2, 1}, {2, -1}, {-2, -1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}});
        break;
    case ZQCC_ST_CHE:
    case ZQCC_ST_PAO:
        for (int x = pos.x() + 1; x < ZQCC_BOARD_W; ++x)
            cand.append(TPoint(x, pos.y()));
        for (int x = pos.x() - 1; x >= 0; --x)
            cand.append(TPoint(x, pos.y()));
        for (int y = pos.y() + 1; y < ZQCC_BOARD_H; ++y)
            cand.append(TPoint(pos.x(), y));
        for (int y = pos.y() - 1; y >= 0; --y)
            cand.append(TPoint(pos.x(), y));
        break;
    default:
        return out;
    }
    for (const TPoint& d : cand) {
        if (chk_Move(kind, pos, d, false) == ZQCC_MV_ILLEGAL)
            continue;
        // Tried on the live board and put back exactly.
        const ZQCC_Stone savedSrc = cell(pos);
        const ZQCC_Stone savedDst = cell(d);
        const TPoint savedGeneral = general_Pos(col);
        cell(d).c_type = kind;
        cell(d).c_col = col;
        cell(pos).c_type = cell(pos).c_col = 0;
        // is_WillLose and is_MianJiang read the stored position, so it has to follow the general
        // during the trial.
        if (kind == ZQCC_ST_JIANG)
            general_Pos(col) = d;
        if (!is_WillLose(col) && !is_MianJiang())
            out.append(d);
        cell(pos) = savedSrc;
        cell(d) = savedDst;
        general_Pos(col) = savedGeneral;
    }
    return out;
}

// True whether or not the side is in check, and also when it has no stones. Stops at the first
// stone that can move.
bool TZQCCBoard::has_NoLegalMove(int stcol) {
    for (const TPoint& p : get_OneColAllStone(stcol))
        if (!get_StoneTargets(p).isEmpty())
            return false;
    return true;
}

// Plays a move for the colour found on scpos; whose turn it is is not checked here. The order of
// the tests matters: capture of the general, exposure of the own one, no reply left, repeated
// check, then plain check. Accepted moves are recorded once, and a refused move leaves board and
// history as they were.
int TZQCCBoard::go_Stone(const TPoint& scpos, const TPoint& dstpos) {
    if (!Have_King_R || !Have_King_B || !is_CorctPos(scpos) || cell(scpos).c_col <= 0 ||
        cell(scpos).c_type <= 0)
        return ZQCC_MV_ILLEGAL;
    const int col = cell(scpos).c_col;
    const int enemy = other_Col(col);
    const ZQCC_Stone savedSrc = cell(scpos);
    // The target may lie off the board, so it is read only after the test; chk_Move then refuses
    // the move.
    const ZQCC_Stone savedDst = is_CorctPos(dstpos) ? cell(dstpos) : ZQCC_Stone{};
    const TPoint savedGeneral = general_Pos(col);
    int result = chk_Move(savedSrc.c_type, scpos, dstpos, true);
    if (result == ZQCC_MV_ILLEGAL)
        return result;
    const ZQCC_Stone captured{savedDst.c_type, dstpos, savedDst.c_col};
    ZQCC_MOVPOS mv{scpos, dstpos, false, {}};
    // Comes before the exposure test, so taking the general counts even if the own one is left
    // open. The cleared flag blocks further moves, while the stored position stays for the undo.
    if (result == ZQCC_MV_KINGTAKEN) {
        cell(scpos).c_type = cell(scpos).c_col = 0;
        cell(dstpos).c_type = savedSrc.c_type;
        cell(dstpos).c_col = col;
        general_Flag(enemy) = false;
        play_history.add_Step(mv, captured);
        return result;
    }
    // chk_Move has already changed the cells, so both of them and the general's position are put
    // back.
    if (is_MianJiang() || is_WillLose(col)) {
        cell(scpos) = savedSrc;
        cell(dstpos) = savedDst;
        general_Pos(col) = savedGeneral;
        return ZQCC_MV_ILLEGAL;
    }
    if (has_NoLegalMove(enemy)) {
        // Tells a side that is mated in check from one that merely cannot move; the result is the
        // same for both.
        mv.is_chk = is_WillLose(enemy);
        play_history.add_Step(mv, captured);
        return ZQCC_MV_NOREPLY;
    }
    // Has to run before add_Step, because the test counts back from the end of a history without
    // the new move. The move still stands and is recorded; only the result differs.
    if (result == ZQCC_MV_CHECK && is_SingleStepChk(scpos, dstpos)) {
        mv.is_chk = true;
        play_history.add_Step(mv, captured);
        return ZQCC_MV_PERPETUAL;
    }
    // The second test catches a check given by a stone other than the one moved. The mark is
    // stored because later repetition tests read it.
    if (result == ZQCC_MV_CHECK || is_WillLose(enemy)) {
        mv.is_chk = true;
        result = ZQCC_MV_CHECK;
    }
    play_history.add_Step(mv, captured);
    return result;
}

// Tells whether the move about to be recorded completes a third round of both sides shuttling
// between two points. Of the last 11 moves the odd distances from the end are the opponent's and
// the even ones the mover's. The new move must equal those at 4 and 8, making this its third time,
// and be the reverse of those at 2, 6 and 10.
bool TZQCCBoard::is_LoopThird(const TPoint& scpos, const TPoint& dstpos) const {
    const auto& m = play_history.stone_movs;
    const qsizetype n = m.size();
    // The furthest look back is 11, so a shorter history cannot hold the pattern.
    if (n < 11 || play_history.dead_rec.size() != n)
        return false;
    const ZQCC_MOVPOS& s1 = m[n - 1];
    for (int k : {5, 9})
        if (!same_Move(m[n - k], s1.src_pos, s1.dst_pos))
            return false;
    for (int k : {3, 7, 11})
        if (!same_Move(m[n - k], s1.dst_pos, s1.src_pos))
            return false;
    const ZQCC_MOVPOS& s2 = m[n - 2];
    for (int k : {6, 10})
        if (!same_Move(m[n - k], s2.src_pos, s2.dst_pos))
            return false;
    for (int k : {4, 8})
        if (!same_Move(m[n - k], scpos, dstpos))
            return false;
    return scpos == s2.dst_pos && dstpos == s2.src_pos;
}

// Narrows the repetition to one side checking: the mover's last five moves all gave check and none
// of the opponent's six did. is_LoopThird must come first, as it ensures that 11 moves exist.
bool TZQCCBoard::is_SingleStepChk(const TPoint& scpos, const TPoint& dstpos) const {
    if (!is_LoopThird(scpos, dstpos))
        return false;
    const auto& m = play_history.stone_movs;
    const qsizetype n = m.size();
    for (int k : {1, 3, 5, 7, 9, 11})
        if (m[n - k].is_chk)
            return false;
    for (int k : {2, 4, 6, 8, 10})
        if (!m[n - k].is_chk)
            return false;
    return true;
}

// Takes back the last move and reports both points and both stones for redrawing. Returns false
// with the outputs untouched when there is nothing to undo or the history is inconsistent.
bool TZQCCBoard::go_OneBackSt(TPoint& dstpos, TPoint& srspos, ZQCC_Stone& dstst, ZQCC_Stone& srcst,
                              ZQCC_MOVPOS& lstmv) {
    if (play_history.count() == 0 || !play_history.is_Consistent())
        return false;
    // Copied rather than referenced, because del_LastStep removes the entries.
    const ZQCC_MOVPOS mv = play_history.stone_movs.last();
    const ZQCC_Stone dead = play_history.dead_rec.last();
    play_history.del_LastStep();
    dstpos = mv.dst_pos;
    srspos = mv.src_pos;
    dstst = dead;
    // Read before the target cell is overwritten with the captured stone. Its position is the
    // point it is leaving, not the one it returns to.
    srcst = ZQCC_Stone{cell(dstpos).c_type, dstpos, cell(dstpos).c_col};
    // After a move without capture the kind and colour are 0, which empties the point.
    cell(dstpos).c_type = dead.c_type;
    cell(dstpos).c_col = dead.c_col;
    cell(srspos).c_type = srcst.c_type;
    cell(srspos).c_col = srcst.c_col;
    if (srcst.c_type == ZQCC_ST_JIANG && is_Colour(srcst.c_col))
        general_Pos(srcst.c_col) = srspos;
    // Only the flag needs restoring, since go_Stone left the position of the taken general alone.
    if (dead.c_type == ZQCC_ST_JIANG && is_Colour(dead.c_col))
        general_Flag(dead.c_col) = true;
    // After the first move is undone no earlier one exists, and lstmv keeps the caller's value.
    if (play_history.count() > 0)
        lstmv = play_history.stone_movs.last();
    return true;
}

// Decides whether a kind may stand on a point during setup. Board limits and occupied points are
// left to add_OneStoneInBD, and only the JIANG is limited in number.
bool TZQCCBoard::can_PlaceSetup(const ZQCC_Stone& st, const TPoint& pos) const {
    const int x = pos.x();
    const int y = pos.y();
    const bool black = st.c_col == ZQCC_COL_BLACK;
    switch (st.c_type) {
    case ZQCC_ST_JIANG: {
        const bool flag = black ? Have_King_B : Have_King_R;
        const TPoint at = black ? BKJIANG_POS : REDJIANG_POS;
        return in_Palace(pos, st.c_col) && !flag && at == TPoint(-1, -1);
    }
    case ZQCC_ST_SHI: {
        // The top row of the palace. The five allowed points are its corners and its centre: for
        // black (3, 0), (5, 0), (4, 1), (3, 2) and (5, 2).
        const int base = black ? 0 : 7;
        return (pos == TPoint(3, base) || pos == TPoint(5, base) || pos == TPoint(4, base + 1) ||
                pos == TPoint(3, base + 2) || pos == TPoint(5, base + 2));
    }
    case ZQCC_ST_XIANG: {
        const bool rowOk = black ? (y == 0 || y == 2 || y == 4) : (y == 5 || y == 7 || y == 9);
        return x % 2 == 0 && rowOk;
    }
    case ZQCC_ST_BING: {
        // Soldiers start on the two ranks before the river; past it anywhere.
        const int startA = black ? 3 : 5;
        const int startB = black ? 4 : 6;
        if (black ? y >= 5 : y <= 4)
            return true;
        if (y != startA && y != startB)
            return false;
        if (x % 2 != 0)
            return false;
        // Before the river a BING cannot leave its column, so the two starting points of a column
        // can hold only one of a colour. A black one on (2, 3) rules out another on (2, 4).
        const ZQCC_Stone& other = the_borad[x][y == startA ? startB : startA];
        return !(other.c_type == ZQCC_ST_BING && other.c_col == st.c_col);
    }
    case ZQCC_ST_MA:
    case ZQCC_ST_CHE:
    case ZQCC_ST_PAO:
        return true;
    default:
        return false;
    }
}

// All tests come before the first write, so a refusal changes nothing. The stored stone takes its
// position from pos, not from st, and del_LastAddOneStone later finds it by that.
bool TZQCCBoard::add_OneStoneInBD(const ZQCC_Stone& st, const TPoint& pos) {
    if (!is_CorctPos(pos) || st.c_type <= 0 || !is_Colour(st.c_col) || is_Occupied(pos) ||
        !can_PlaceSetup(st, pos))
        return false;
    const ZQCC_Stone placed{st.c_type, pos, st.c_col};
    cell(pos) = placed;
    add_stones.append(placed);
    if (st.c_type == ZQCC_ST_JIANG) {
        general_Pos(st.c_col) = pos;
        general_Flag(st.c_col) = true;
    }
    return true;
}

// Removes setup stones in reverse order of placing. It clears the recorded point whatever stands
// there now, so it belongs before play starts.
ZQCC_Stone TZQCCBoard::del_LastAddOneStone() {
    if (add_stones.isEmpty())
        return no_Stone();
    const ZQCC_Stone st = add_stones.takeLast();
    if (is_CorctPos(st.c_pos)) {
        cell(st.c_pos) = ZQCC_Stone{};
        if (st.c_type == ZQCC_ST_JIANG && is_Colour(st.c_col)) {
            // Flag and position are both reset, since can_PlaceSetup wants both clear before it
            // accepts this general again.
            general_Flag(st.c_col) = false;
            general_Pos(st.c_col) = TPoint(-1, -1);
        }
    }
    return st;
}

// Gives -2 when a general is missing, -1 when the two face each other and 1 otherwise. The flags
// go first because is_MianJiang is also false without a general. A side standing in check is not
// reported.
int TZQCCBoard::is_ValidAddStones() const {
    if (!Have_King_R || !Have_King_B)
        return -2;
    return is_MianJiang() ? -1 : 1;
}
