/*
 * Keeps the record of a broadcast game and walks a board through it, as the base of the broadcast
 * boards. Live moves are checked and appended to SGF_Info without touching the board; stepping
 * then plays or takes back record moves, with St_Index counting the moves shown and Yd_index
 * telling whether the setup stones have been dealt with. The visible steps draw as they go, while
 * the logic steps stay undrawn so that a long jump is painted once at its end.
 */
#include "go/rooms/CZQGoBocRecordMng.h"

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"

#include <QtWidgets/QLabel>

#include <algorithm>

TZQGoBocRecordMng::TZQGoBocRecordMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad), SGF_Info(std::make_unique<TZQGoSGFInfo>()),
      Game_Rule(std::make_unique<TZQGOGameRuleInfo>()) {
    Now_Mod = GoModeBroadcastNoInfo;
    SGF_Info->initial_sgf();
}

TZQGoBocRecordMng::~TZQGoBocRecordMng() = default;

bool TZQGoBocRecordMng::is_LiveMove(int posx, int posy, int stcol, int road) {
    if (stcol != GoColorBlack && stcol != GoColorWhite)
        return false;
    // A pass is kept as a move at (-1, -1), so it counts in the record and in St_Index like a
    // stone.
    const bool pass = posx == -1 && posy == -1;
    return pass || TZQGoStone(posx, posy, stcol).is_OnBoard(road);
}

bool TZQGoBocRecordMng::append_LiveMove(int posx, int posy, int stcol) {
    if (!is_LiveMove(posx, posy, stcol, SGF_Info->game_road))
        return false;
    SGF_Info->setStone(TZQGoStone(posx, posy, stcol));
    return true;
}

bool TZQGoBocRecordMng::is_StudyStone(int posx, int posy, int stcol) const {
    // Unlike a live move, a study stone has no pass form and needs a point on the board.
    return (stcol == GoColorBlack || stcol == GoColorWhite) && Logic_Board->is_OnBoard(posx, posy);
}

bool TZQGoBocRecordMng::is_StudyMark(int posx, int posy, QChar addchr) const {
    return addchr.isPrint() && !addchr.isSpace() && Logic_Board->is_OnBoard(posx, posy);
}

void TZQGoBocRecordMng::reset_Record(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    // The reset comes first because append_LiveMove checks the moves against the record's road and
    // leaves out those that do not fit.
    if (reset_RecordBoard(*SGF_Info, gmroad, ydsize))
        Yd_index = 1;
    for (const TZQGoStone& st : stids)
        append_LiveMove(st.pos_x, st.pos_y, st.st_color);
}

int TZQGoBocRecordMng::drop_LiveMove() {
    // The result is the number of moves left, so 0 means the only move was removed and -1 that
    // there was none.
    if (get_RecordMoves() == 0)
        return -1;
    SGF_Info->removeLastStone();
    return get_RecordMoves();
}

void TZQGoBocRecordMng::net_RmGoPass() {
    net_RmGoPass(get_PassColor());
}

void TZQGoBocRecordMng::net_RmGoPass(int stcol) {
    // Passes take the same virtual path as stones, so a derived board handles both in one place.
    net_RmGoStone(-1, -1, stcol);
}

void TZQGoBocRecordMng::game_setRule(const TZQGOGameRuleInfo& ruleinfo) {
    *Game_Rule = ruleinfo;
}

int TZQGoBocRecordMng::get_RecordMoves() const {
    return int(SGF_Info->stone_id.size());
}

int TZQGoBocRecordMng::get_PassColor() const {
    // Without a handicap Black is to move after 0, 2 or 4 moves. With game_hate above 1 White
    // begins and the parity flips: 0 moves gives White, 1 gives Black.
    const bool even = get_RecordMoves() % 2 == 0;
    const bool handicap = SGF_Info->game_hate > 1;
    return even != handicap ? GoColorBlack : GoColorWhite;
}

// Stepping.

bool TZQGoBocRecordMng::has_SetupToPlace() const {
    return Yd_index == 0 && !SGF_Info->add_stones.isEmpty();
}

void TZQGoBocRecordMng::put_SetupStones() {
    Yd_index = 1;
    place_SetupStones(SGF_Info->add_stones);
}

void TZQGoBocRecordMng::play_RecordMove(const TZQGoStone& st, bool drawn) {
    if (drawn)
        show_RecordMove(st);
    else
        place_RecordMove(st);
}

void TZQGoBocRecordMng::go_LogicNext() {
    // Placing the setup stones uses up a whole call and leaves St_Index alone, so callers loop on
    // St_Index instead of counting calls.
    if (has_SetupToPlace()) {
        put_SetupStones();
        return;
    }
    Yd_index = 1;
    if (St_Index >= get_RecordMoves())
        return;
    play_RecordMove(SGF_Info->stone_id[St_Index], false);
    ++St_Index;
}

void TZQGoBocRecordMng::go_LogicPres() {
    if (St_Index <= 0 || get_RecordMoves() == 0)
        return;
    Logic_Board->play_Reback();
    --St_Index;
}

// The index of the move just played, 0 for the setup stones.
int TZQGoBocRecordMng::go_Next() {
    if (has_SetupToPlace()) {
        put_SetupStones();
        return 0;
    }
    Yd_index = 1;
    if (St_Index >= get_RecordMoves())
        return -1;
    play_RecordMove(SGF_Info->stone_id[St_Index], true);
    // The result is the index before the increment: playing the third move returns 2 and leaves
    // St_Index at 3.
    return St_Index++;
}

// The move count when the end was within five moves.
int TZQGoBocRecordMng::go_Next5() {
    const int n = get_RecordMoves();
    const int old = St_Index;
    if (old >= n)
        return -1;
    int fifth = 0;
    step_FiveSoundingLast([&] { fifth = go_Next(); });
    // Past the end go_Next returns -1, so the count is returned instead: from 8 of 10 the result
    // is 10. From 2 of 10 the fifth move played has index 6, while St_Index is then 7.
    return old >= n - StepsOfFive ? n : fifth;
}

int TZQGoBocRecordMng::go_End() {
    const int n = get_RecordMoves();
    if (St_Index >= n)
        return -1;
    // This ends because the setup stones take at most one turn and the other turns advance
    // St_Index.
    while (St_Index < n)
        go_LogicNext();
    to_Repaint();
    return n;
}

// The new index.
int TZQGoBocRecordMng::go_Pres() {
    if (St_Index <= 0 || get_RecordMoves() == 0)
        return -1;
    go_Regret();
    return --St_Index;
}

// 0 when fewer than five moves were left to go back.
int TZQGoBocRecordMng::go_Pres5() {
    const int old = St_Index;
    if (old <= 0)
        return -1;
    for (int k = 0; k < StepsOfFive - 1; ++k)
        go_Pres();
    const int fifth = go_Pres();
    // From move 3 the last calls return -1, so 0 is reported; from move 8 the result is 3.
    return old < StepsOfFive ? 0 : fifth;
}

int TZQGoBocRecordMng::go_Start() {
    if (St_Index == 0 && Yd_index == 0)
        return -1;
    // The start is rebuilt by a reset instead of taking moves back. put_SetupStones then leaves
    // Yd_index at 1, so the next forward step plays a move.
    game_resetRoad(SGF_Info->game_road);
    St_Index = 0;
    Yd_index = 0;
    put_SetupStones();
    return 0;
}

// The new index; -1 when the board already shows that move.
int TZQGoBocRecordMng::go_ToNum(int num) {
    const int n = get_RecordMoves();
    if (n == 0 || num < 0)
        return -1;
    const int target = std::min(num, n);
    if (target == St_Index)
        return -1;
    while (St_Index < target)
        go_LogicNext(); // the setup stones may take one turn of their own
    while (St_Index > target)
        go_LogicPres();
    to_Repaint();
    play_StoneSound();
    return St_Index;
}

void TZQGoBocRecordMng::go_PassOne(int stcol) {
    pass_AndUnmark(stcol);
}

void TZQGoBocRecordMng::go_Regret() {
    // St_Index is not lowered here: study stones are undone this way too, and go_Pres adjusts the
    // index itself.
    show_TakeBack(false);
}

// Drawing.

void TZQGoBocRecordMng::to_Repaint() {
    Ctrl_Show->draw_AllStones(*Logic_Board, Mark_Last);
    // Study numbers and letters are drawn after the stones they belong to.
    if (Now_Mod == GoModeBroadcastStudy) {
        to_RepaintNum();
        draw_StudyLetters();
    }
    if (IsOrbit_Judge)
        draw_orbit();
}

void TZQGoBocRecordMng::to_paintNum() {
    if (Now_Mod == GoModeBroadcastNoInfo)
        return;
    if (Now_Mod != GoModeBroadcastStudy) {
        TZQGoShowManager::to_paintNum();
        return;
    }
    step_MarkLast();
    to_RepaintNum();
    draw_StudyLetters();
}

// The study stones numbered from 1, or the last move marked.
void TZQGoBocRecordMng::to_RepaintNum() {
    draw_TryNumbers(int(St_AddStones.size()));
}

void TZQGoBocRecordMng::keep_NumberDisplay() {
    // Without a record nothing is drawn, and the display must not move.
    if (Now_Mod != GoModeBroadcastNoInfo)
        redraw_Numbers();
}

void TZQGoBocRecordMng::draw_StudyLetters() {
    if (Now_Mod != GoModeBroadcastStudy)
        return;
    for (const Stone_Mark& mark : std::as_const(St_Marks))
        Ctrl_Show->Draw_AddChrt(mark.x, mark.y, mark.adchr);
}

// Mouse.

void TZQGoBocRecordMng::show_CodHint(Qt::MouseButton Button, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    // The button is checked here as well, so a handler may forward any press.
    if (Button == Qt::RightButton && p.x() >= 0)
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
}

void TZQGoBocRecordMng::hide_CodHint() {
    if (Label_Hint)
        Label_Hint->hide();
}
