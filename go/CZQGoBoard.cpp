/*
 * Holds one Go position, applies the rules of capture, ko and suicide to each move, and counts the
 * board at the end. A move is put on the_board first, checked by recursive floods over the
 * neighbouring stones, and then either lifted again or completed, with its captures stored in
 * play_history so that undo_OneStep can restore them. The floods share visit_st and scratch fields
 * such as dead_group, deadcount and faldeadtemp, so the visits have to be cleared between them.
 * For counting, calc_Start must run first because it sizes board_calc and area_calc;
 * clear_CalcDead and mark_DBAlive then change marks and totals.
 */
#include "go/CZQGoBoard.h"

#include <limits>

namespace {
constexpr int NeighbourDx[4] = {-1, 1, 0, 0};
constexpr int NeighbourDy[4] = {0, 0, -1, 1};
const QPoint NoPoint{-1, -1};
} // namespace

TZQGoBoard::TZQGoBoard(int boardroad) {
    set_BoardRoad(boardroad);
}

// Hands fn just the neighbours that lie on the board, so callbacks can use color_At without a
// range check. The loop cannot be stopped from inside fn, which is why searches that have their
// answer test a flag such as !road instead.
template <typename Fn> void TZQGoBoard::for_Neighbours(int posx, int posy, Fn fn) const {
    for (int i = 0; i < 4; ++i) {
        const int nx = posx + NeighbourDx[i];
        const int ny = posy + NeighbourDy[i];
        if (is_OnBoard(nx, ny))
            fn(nx, ny);
    }
}

// A size of zero or less gives an empty board on which is_OnBoard refuses each point. board_calc
// and area_calc stay empty until calc_Start, so a caller can tell from their size that no count
// has begun.
void TZQGoBoard::set_BoardRoad(int boardroad) {
    clear_Board();
    board_road = boardroad > 0 ? boardroad : 0;
    const int points = board_road * board_road;
    the_board.fill(TZQGoStone(), points);
    for (int x = 0; x < board_road; ++x)
        for (int y = 0; y < board_road; ++y) {
            the_board[get_Index(x, y)].pos_x = x;
            the_board[get_Index(x, y)].pos_y = y;
        }
    visit_st.fill(0, points);
    // Has to differ from the 0 just filled in, or a fresh board would look fully visited.
    visit_generation = 1;
    rob_point = NoPoint;
    deadtemp = NoPoint;
    deadcount = 0;
    deadcolor = -1;
    dead_black = dead_white = 0;
    dead_clblack = dead_clwhite = 0;
    alive_double = area_black = area_white = 0;
    group_color = 0;
}

void TZQGoBoard::clear_Board() {
    play_history.clear_allcont();
    dead_group.clear();
    visit_st.clear();
    board_calc.clear();
    area_calc.clear();
    area_temp.clear();
    the_board.clear();
}

void TZQGoBoard::clear_Visits() {
    if (visit_generation < std::numeric_limits<int>::max()) {
        ++visit_generation;
        return;
    }
    // The counter cannot grow past the largest int, so the old stamps are wiped and the
    // generations start again at 1.
    visit_st.fill(0);
    visit_generation = 1;
}

// Both steps belong together: stale visits would make the next flood answer false at once, and
// stale points would be removed along with the wrong group.
void TZQGoBoard::clear_DeadGroup() {
    clear_Visits();
    dead_group.clear();
}

bool TZQGoBoard::is_Opposed(int posx, int posy, int mover) const {
    const int col = color_At(posx, posy);
    return col != GoColorEmpty && col != mover;
}

bool TZQGoBoard::is_HaveRoad(int posx, int posy) const {
    bool road = false;
    for_Neighbours(posx, posy,
                   [&](int nx, int ny) { road = road || color_At(nx, ny) == GoColorEmpty; });
    return road;
}

// Floods a group hostile to mover and stops at the first liberty, so deadcount is the group's size
// only when the result is false. A visited stone answers false because it adds no new liberty;
// with visits left from an earlier flood a living group would look dead.
bool TZQGoBoard::is_GroupHaveRoad(int posx, int posy, int mover) {
    if (is_Visited(posx, posy))
        return false;
    if (is_HaveRoad(posx, posy))
        return true;
    set_Visited(posx, posy);
    ++deadcount;
    // Ends as the last stone reached. For a group of one that is the stone itself, which is what
    // the ko test in set_Stone relies on.
    faldeadtemp = QPoint(posx, posy);
    deadcolor = go_OtherColor(mover);
    bool road = false;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        if (!road && is_Opposed(nx, ny, mover))
            road = is_GroupHaveRoad(nx, ny, mover);
    });
    return road;
}

bool TZQGoBoard::is_SelfGroupHaveRoad(int posx, int posy, int stcol) {
    if (is_Visited(posx, posy))
        return false;
    if (is_HaveRoad(posx, posy))
        return true;
    set_Visited(posx, posy);
    bool road = false;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        if (!road && color_At(nx, ny) == stcol)
            road = is_SelfGroupHaveRoad(nx, ny, stcol);
    });
    return road;
}

// The same flood as is_GroupHaveRoad, but it collects the points in dead_group. True means a
// liberty was found and the list is incomplete, so stones may be taken off only after false.
bool TZQGoBoard::remove_Dead(int posx, int posy, int st_vetcolor) {
    if (is_Visited(posx, posy))
        return false;
    if (is_HaveRoad(posx, posy))
        return true;
    set_Visited(posx, posy);
    dead_group.append(QPoint(posx, posy));
    bool road = false;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        if (!road && is_Opposed(nx, ny, st_vetcolor))
            road = remove_Dead(nx, ny, st_vetcolor);
    });
    return road;
}

// Asks which neighbouring groups would lose their last liberty to a stone of st_color here; visits
// must be clear on entry. A group touching the point on two sides is added to alldeadcuttemp
// twice, so the sum can exceed the number of prisoners. It is 1 exactly when a single stone is
// taken, because a lone stone touches on one side.
bool TZQGoBoard::is_KillOther(int posx, int posy, int st_color) {
    deadcount = 0;
    alldeadcuttemp = 0;
    deadtemp = NoPoint;
    bool kills = false;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        if (!is_Opposed(nx, ny, st_color))
            return;
        if (!is_GroupHaveRoad(nx, ny, st_color)) {
            kills = true;
            deadtemp = faldeadtemp;
            alldeadcuttemp += deadcount;
        }
        // Without this reset, stones counted in a living group before its liberty was found would
        // be added to the next group.
        deadcount = 0;
        faldeadtemp = NoPoint;
        clear_DeadGroup();
    });
    return kills;
}

bool TZQGoBoard::is_KillSelf(int posx, int posy, int st_color) {
    if (is_HaveRoad(posx, posy))
        return false;
    // Keeps the floods of the neighbouring groups from running back through the new stone.
    // Clearing the visits after each group wipes this mark too, so it is set again there.
    set_Visited(posx, posy);
    bool road = false;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        if (road || color_At(nx, ny) != st_color)
            return;
        road = is_SelfGroupHaveRoad(nx, ny, st_color);
        clear_Visits();
        set_Visited(posx, posy);
    });
    clear_Visits();
    return !road;
}

// The stone is placed, captures are looked for, and suicide is tested only if there are none, so
// filling one's own last liberty is legal when it captures. A refused move leaves colours, history
// and rob_point as they were, so a ko point stays closed after a failed try.
QList<QPoint> TZQGoBoard::set_Stone(int posx, int posy, int st_color) {
    const QList<QPoint> refused{NoPoint};
    if (!is_OnBoard(posx, posy) || color_At(posx, posy) != GoColorEmpty ||
        QPoint(posx, posy) == rob_point)
        return refused;

    TZQGoStone& point = the_board[get_Index(posx, posy)];
    point.st_color = st_color;
    clear_DeadGroup();
    if (!is_KillOther(posx, posy, st_color)) {
        clear_DeadGroup();
        if (is_KillSelf(posx, posy, st_color)) {
            point.st_color = GoColorEmpty;
            return refused;
        }
    }

    rob_point = NoPoint;
    // One stone was taken, so the recapture is tried out. The captured stone is still on the
    // board, so its point does not count as a liberty of the new stone. If the opponent playing
    // there would take exactly one stone, and that is the one just played, the point is closed for
    // the next move. A recapture of two stones leaves it open.
    if (alldeadcuttemp == 1) {
        const QPoint captured = deadtemp;
        clear_DeadGroup();
        if (is_KillOther(captured.x(), captured.y(), deadcolor) && alldeadcuttemp == 1 &&
            deadtemp == QPoint(posx, posy))
            rob_point = captured;
    }

    // History counts from 0 and the board from 1: the first move has st_num 0 in stone_id and 1 on
    // the_board.
    const int number = play_history.stone_id.size();
    TZQGoStone move(posx, posy, st_color);
    move.st_num = number;
    play_history.stone_id.append(move);
    point.st_num = number + 1;

    QList<QPoint> result{QPoint(1, 1)};
    QList<TZQGoStone> captures;
    clear_DeadGroup();
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        if (!is_Opposed(nx, ny, st_color))
            return;
        // A group that touches the new stone on two sides is taken once: after the first removal
        // its points are empty and is_Opposed skips them.
        if (!remove_Dead(nx, ny, st_color)) {
            for (const QPoint& dead : std::as_const(dead_group)) {
                TZQGoStone& stone = the_board[get_Index(dead.x(), dead.y())];
                ++(stone.st_color == GoColorBlack ? dead_black : dead_white);
                // Copied before colour and number are wiped, since undo_OneStep restores both from
                // this copy.
                captures.append(stone);
                stone.st_color = GoColorEmpty;
                stone.st_num = -1;
                result.append(dead);
            }
        }
        clear_DeadGroup();
    });
    // Added even when nothing was captured, because undo_OneStep takes one entry from each list
    // per move.
    play_history.dead_groups.append(captures);
    return result;
}

// The position (-1, -1) fails is_OnBoard, so undoing a pass changes no point. Passing also ends
// the ko ban.
void TZQGoBoard::pass_One(int stcol) {
    rob_point = NoPoint;
    TZQGoStone pass(-1, -1, stcol);
    pass.st_num = play_history.stone_id.size();
    play_history.stone_id.append(pass);
    play_history.dead_groups.append(QList<TZQGoStone>());
}

// The history must not be empty, as takeLast requires an element.
void TZQGoBoard::undo_OneStep() {
    const TZQGoStone last = play_history.stone_id.takeLast();
    const QList<TZQGoStone> captures = play_history.dead_groups.takeLast();
    if (is_OnBoard(last.pos_x, last.pos_y)) {
        TZQGoStone& point = the_board[get_Index(last.pos_x, last.pos_y)];
        point.st_color = GoColorEmpty;
        point.st_num = -1;
    }
    for (const TZQGoStone& stone : captures) {
        TZQGoStone& point = the_board[get_Index(stone.pos_x, stone.pos_y)];
        point.st_color = stone.st_color;
        point.st_num = stone.st_num;
        --(stone.st_color == GoColorBlack ? dead_black : dead_white);
    }
}

// The points are listed before the undo, which removes the records they are read from.
QList<QPoint> TZQGoBoard::play_Reback() {
    QList<QPoint> result;
    if (play_history.stone_id.isEmpty())
        return result;
    const TZQGoStone& last = play_history.stone_id.last();
    result.append(is_OnBoard(last.pos_x, last.pos_y) ? QPoint(last.pos_x, last.pos_y) : NoPoint);
    for (const TZQGoStone& stone : play_history.dead_groups.last())
        result.append(QPoint(stone.pos_x, stone.pos_y));

    if (play_history.stone_id.size() > 5) {
        // Replaying the move before rebuilds the ko point it left.
        const TZQGoStone before = play_history.stone_id[play_history.stone_id.size() - 2];
        undo_OneStep();
        undo_OneStep();
        // If the move taken back was a ko capture, the ban lies on the very point where the move
        // before it stood, and set_Stone would refuse to replay that move.
        rob_point = NoPoint;
        if (is_OnBoard(before.pos_x, before.pos_y))
            set_Stone(before.pos_x, before.pos_y, before.st_color);
        else
            pass_One(before.st_color);
    } else {
        undo_OneStep();
    }
    return result;
}

void TZQGoBoard::add_Stone(int posx, int posy, int st_color) {
    if (is_OnBoard(posx, posy))
        the_board[get_Index(posx, posy)].st_color = st_color;
}

int TZQGoBoard::get_StoneColor(int posx, int posy) const {
    return is_OnBoard(posx, posy) ? color_At(posx, posy) : GoColorEmpty;
}

QList<TZQGoStone> TZQGoBoard::get_NowBoardStones() const {
    QList<TZQGoStone> stones;
    for (const TZQGoStone& point : the_board)
        if (point.st_color == GoColorBlack || point.st_color == GoColorWhite)
            stones.append(TZQGoStone(point.pos_x, point.pos_y, point.st_color));
    return stones;
}

// Counting.

void TZQGoBoard::ini_Calc() {
    // Leaves board_calc alone so that clear_CalcDead can recount without losing the dead stones.
    // Shared marks live in area_calc and are lost with each recount.
    dead_clblack = dead_clwhite = alive_double = 0;
    group_color = -1;
    clear_Visits();
    area_calc.fill(-1, board_road * board_road);
}

void TZQGoBoard::calc_Start() {
    ini_Calc();
    board_calc.fill(-1, board_road * board_road);
    calc_Result();
}

// Spreads over empty points as well as stones of stcol and stops at the other colour, so separate
// groups joined by open space are marked together.
void TZQGoBoard::mark_CalcRegion(int posx, int posy, bool markDead, int stcol) {
    if (is_Visited(posx, posy))
        return;
    set_Visited(posx, posy);
    if (color_At(posx, posy) == stcol)
        board_calc[get_Index(posx, posy)] = markDead ? stcol : -1;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        const int col = color_At(nx, ny);
        if (col == GoColorEmpty || col == stcol)
            mark_CalcRegion(nx, ny, markDead, stcol);
    });
}

void TZQGoBoard::clear_CalcDead(int posx, int posy) {
    if (!is_OnBoard(posx, posy) || color_At(posx, posy) == GoColorEmpty)
        return;
    clear_Visits();
    const int stcol = color_At(posx, posy);
    // The clicked stone decides for the whole region: if it was alive, all stones reached become
    // dead, otherwise they are revived.
    const bool markDead = !is_MarkedDead(posx, posy);
    // Covers a stone shut in on all sides by the other colour, from which no flood starts.
    board_calc[get_Index(posx, posy)] = markDead ? stcol : -1;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        const int col = color_At(nx, ny);
        if (col == GoColorEmpty || col == stcol)
            mark_CalcRegion(nx, ny, markDead, stcol);
    });
    ini_Calc();
    calc_Result();
}

// Gathers empty points and dead stones in area_temp and reads the owner from the stones met. If
// the first is a living black one, group_color becomes 1; a living white one met later makes the
// result true, meaning neither side owns the region.
bool TZQGoBoard::calc_Group(int posx, int posy) {
    if (is_Visited(posx, posy))
        return false;
    set_Visited(posx, posy);
    area_temp.append(QPoint(posx, posy));
    bool both = false;
    for_Neighbours(posx, posy, [&](int nx, int ny) {
        const int col = color_At(nx, ny);
        const bool dead = col != GoColorEmpty && is_MarkedDead(nx, ny);
        if (col != GoColorEmpty) {
            if (group_color == -1)
                group_color = dead ? go_OtherColor(col) : col;
            else if (!dead && col != group_color)
                both = true;
        }
        // The recursion stands before || so that the flood covers the region even when both is
        // already true. A part left unvisited would be flooded later on its own and could be given
        // to one side.
        if (col == GoColorEmpty || dead)
            both = calc_Group(nx, ny) || both;
    });
    return both;
}

void TZQGoBoard::calc_Result() {
    for (int x = 0; x < board_road; ++x)
        for (int y = 0; y < board_road; ++y) {
            const int col = color_At(x, y);
            const bool dead = col != GoColorEmpty && is_MarkedDead(x, y);
            if ((col != GoColorEmpty && !dead) || is_Visited(x, y))
                continue;
            // A region entered at a dead stone belongs to the other colour from the start. On a
            // board without stones the owner stays -1 and the points count as neutral.
            group_color = dead ? go_OtherColor(col) : -1;
            if (!calc_Group(x, y))
                for (const QPoint& p : std::as_const(area_temp))
                    area_calc[get_Index(p.x(), p.y())] = group_color;
            group_color = -1;
            area_temp.clear();
        }
    calc_End();
}

// Each point raises exactly one of seven counters, so on a 9 x 9 board they add up to 81. Colour
// is tested before the area code, because the point of a dead stone can carry an area code too.
void TZQGoBoard::calc_End() {
    black_count = white_count = dead_clblack = dead_clwhite = 0;
    area_black = area_white = alive_double = 0;
    for (int i = 0; i < the_board.size(); ++i) {
        const int col = the_board[i].st_color;
        const bool dead = board_calc[i] != -1;
        if (col == GoColorBlack)
            ++(dead ? dead_clblack : black_count);
        else if (col == GoColorWhite)
            ++(dead ? dead_clwhite : white_count);
        else if (area_calc[i] == 1)
            ++area_black;
        else if (area_calc[i] == 2)
            ++area_white;
        else
            ++alive_double;
    }
}

namespace {
// One row of the shared-mark table: what a click does to a point's area code.
struct SharedMarkStep {
    int point;    // GoColorBlack/GoColorWhite living stone, GoColorEmpty empty point
    int areaFrom; // -2: any code other than -1
    int areaTo;
    int dBlack, dWhite, dDouble;
    int result;
};
constexpr int AnyButNone = -2;
// A click on an empty point of black area, code 1, gives code 5, takes one from area_black and
// adds one to alive_double; the next click finds 5 and reverses this.
constexpr SharedMarkStep SharedMarkSteps[] = {
    {GoColorBlack, -1, 8, 0, +1, +1, 7}, {GoColorBlack, AnyButNone, -1, 0, -1, -1, 10},
    {GoColorWhite, -1, 9, +1, 0, +1, 7}, {GoColorWhite, AnyButNone, -1, -1, 0, -1, 10},
    {GoColorEmpty, 1, 5, -1, 0, +1, 7},  {GoColorEmpty, 2, 6, 0, -1, +1, 7},
    {GoColorEmpty, 5, 1, +1, 0, -1, 1},  {GoColorEmpty, 6, 2, 0, +1, -1, 2},
};
} // namespace

int TZQGoBoard::mark_DBAlive(int posx, int posy) {
    if (!is_OnBoard(posx, posy))
        return -1;
    const int col = color_At(posx, posy);
    if (col != GoColorEmpty && is_MarkedDead(posx, posy))
        return -1;
    // Taken by reference, so the new code lands in area_calc. The totals are adjusted by the row's
    // steps because a recount would wipe the shared marks.
    int& area = area_calc[get_Index(posx, posy)];
    for (const SharedMarkStep& step : SharedMarkSteps) {
        const bool areaMatches = step.areaFrom == AnyButNone ? area != -1 : area == step.areaFrom;
        if (step.point != col || !areaMatches)
            continue;
        area = step.areaTo;
        area_black += step.dBlack;
        area_white += step.dWhite;
        alive_double += step.dDouble;
        return step.result;
    }
    // An empty neutral point, code -1, matches no row and is refused.
    return -1;
}
