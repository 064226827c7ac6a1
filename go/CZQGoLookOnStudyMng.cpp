/*
 * Steps a Go board through a stored record, branches off into try moves and counts the shown
 * position. Each form of loading fills SGF_Info and goes through show_LoadedRecord, which rebuilds
 * the board and plays to the last move. Now_Mod decides which actions are accepted: stepping in
 * record mode, stones and letters in try mode, dead and shared marks in counting. St_Index counts
 * the record moves on the board and Play_Index the try moves above them, so both must change
 * together with Logic_Board. set_ToStudyOnly takes the try moves back before record stepping
 * resumes.
 */
#include "go/CZQGoLookOnStudyMng.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QLabel>

#include <functional>

namespace {

// Sent in place of a stone colour when a shared point is marked, so the receiver can tell it from
// a dead stone.
constexpr int NoColour = -1;

// Packs point and colour into one integer for the main form. Without a main form the mark stays on
// this board only.
void notify_MarkDead(int x, int y, int col) {
    if (TMainForm* main = TMainForm::instance())
        main->WMLookOnMarkDead(TZQGoUtils::get_GoStoneMsgLongInt(x, y, col));
}

} // namespace

TZQGoLookOnStudyMng::TZQGoLookOnStudyMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad), SGF_Info(std::make_unique<TZQGoSGFInfo>()) {
    // Stepping, try stones and marks all test the mode, so they do nothing until a record is
    // loaded.
    Now_Mod = GoModeNoGame;
    SGF_Info->initial_sgf();
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    // The callbacks hold a plain pointer to this object, so the layer must not fire them once it
    // is destroyed.
    layer->OnMouseDown = std::bind_front(&TZQGoLookOnStudyMng::ShowCtrl_MouseDown, this);
    layer->OnMouseMove = std::bind_front(&TZQGoLookOnStudyMng::ShowCtrl_MouseMove, this);
    layer->OnMouseUp = std::bind_front(&TZQGoLookOnStudyMng::ShowCtrl_MNGMouseUp, this);
}

// Defined here, not in the header, because unique_ptr needs the full TZQGoSGFInfo type to delete
// it and the header only declares it.
TZQGoLookOnStudyMng::~TZQGoLookOnStudyMng() = default;

// Loading.

bool TZQGoLookOnStudyMng::load_SGFFile(const QString& filname) {
    // Read into a record of its own, so that a bad file leaves the board and
    // its record as they were.
    TZQGoSGFInfo loaded;
    if (loaded.loadFromFile(filname) != 1)
        return false;
    SGF_Info->setSGFObj(loaded);
    show_LoadedRecord();
    return true;
}

// Reads straight into SGF_Info and shows the result even on failure, so unlike load_SGFFile a bad
// text does not leave the old board standing.
bool TZQGoLookOnStudyMng::ini_StonesInfo(const QString& sgfstring) {
    const bool read = SGF_Info->loadFromString(sgfstring, false) == 1;
    show_LoadedRecord();
    return read;
}

void TZQGoLookOnStudyMng::ini_StonesInfo(const TZQGoSGFInfo& sgfobj) {
    SGF_Info->setSGFObj(sgfobj);
    show_LoadedRecord();
}

void TZQGoLookOnStudyMng::ini_StonesInfo(const ZQMornaSmcDgm_Info& scminfo) {
    // The overload called next leaves St_Marks alone, so the letters of the earlier diagram have
    // to go here.
    St_Marks.clear();
    ini_StonesInfo(scminfo.sdgm_qpinfo);
}

void TZQGoLookOnStudyMng::ini_StonesInfo(int gmroad, const QList<TZQGoStone>& addsts,
                                         const QList<TZQGoStone>& stids,
                                         const QList<Stone_Mark>& addmks) {
    St_Marks.clear();
    SGF_Info->initial_sgf();
    SGF_Info->game_road = gmroad;
    // A single stone is no position of its own.
    if (addsts.size() >= 2)
        SGF_Info->setAddStones(addsts);
    SGF_Info->setStones(stids);
    SGF_Info->setAddMarks(addmks);
    show_LoadedRecord();
}

void TZQGoLookOnStudyMng::ini_StonesInfo(int gmroad, int sgfhate, const QList<TZQGoStone>& addsts,
                                         const QList<TZQGoStone>& stids,
                                         const QList<Stone_Mark>& addmks) {
    ini_StonesInfo(gmroad, addsts, stids, addmks);
    // Set after the call, because that call starts the record afresh. Only game_calcResult reads
    // the handicap here, so showing the record first does no harm.
    SGF_Info->game_hate = sgfhate;
}

void TZQGoLookOnStudyMng::ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids) {
    reset_RecordBoard(*SGF_Info, gmroad, ydsize);
    SGF_Info->setStones(stids);
    St_Marks.clear();
    show_LoadedRecord();
}

// The order matters: the counters go to zero with the emptied board, and record mode must be on
// before go_End, which refuses to run in any other mode.
void TZQGoLookOnStudyMng::show_LoadedRecord() {
    game_resetRoad(SGF_Info->game_road);
    St_Index = 0;
    Yd_index = 0;
    Now_Mod = GoModeRecord;
    Mark_Mode = GoEditAlternate;
    put_SetupStones();
    go_End();
}

int TZQGoLookOnStudyMng::get_RecordMoves() const {
    return int(SGF_Info->stone_id.size());
}

bool TZQGoLookOnStudyMng::is_AtLastMove() const {
    return St_Index >= get_RecordMoves();
}

bool TZQGoLookOnStudyMng::has_SetupToPlace() const {
    return Yd_index == 0 && !SGF_Info->add_stones.isEmpty();
}

void TZQGoLookOnStudyMng::put_SetupStones() {
    // Set even when the record has no setup stones: it says the setup step is done, not that
    // stones were placed.
    Yd_index = 1;
    place_SetupStones(SGF_Info->add_stones);
}

// Record navigation.

void TZQGoLookOnStudyMng::go_Next() {
    if (Now_Mod != GoModeRecord)
        return;
    // Placing the setup is a step of its own, and St_Index stays where it is. With 3 moves and an
    // unplaced setup, four calls reach the last move.
    if (has_SetupToPlace()) {
        put_SetupStones();
        return;
    }
    if (St_Index < get_RecordMoves()) {
        show_RecordMove(SGF_Info->stone_id[St_Index]);
        ++St_Index;
        if (!is_AtLastMove())
            return;
    }
    // Reached on arriving at the last move, and again by a further call at the end, which only
    // redraws the marks.
    draw_AddMarks();
}

void TZQGoLookOnStudyMng::go_Next5() {
    step_FiveSoundingLast([this] { go_Next(); });
}

void TZQGoLookOnStudyMng::go_Pres() {
    if (Now_Mod == GoModeRecord && St_Index > 0 && get_RecordMoves() > 0) {
        // Must run before St_Index drops: clear_RecMarks acts only while the last move is shown,
        // which is where the record's marks are drawn.
        clear_RecMarks();
        game_Regret();
        --St_Index;
    } else if (Now_Mod == GoModeTryMoves && Play_Index > 0) {
        // Try letters belong to the position they were put on, so they go when it changes.
        to_ClearAddMks();
        game_Regret();
        // The stone list, counter and turn step back together with the board. If one lagged, the
        // numbering, the shared diagram or the next colour would no longer match. At Play_Index 0
        // nothing happens, so the record position below is never undone.
        St_AddStones.removeLast();
        --Play_Index;
        Is_BlackTurn = !Is_BlackTurn;
        to_RepaintNum();
    }
}

void TZQGoLookOnStudyMng::go_Pres5() {
    for (int k = 0; k < StepsOfFive; ++k)
        go_Pres();
}

void TZQGoLookOnStudyMng::go_Start() {
    // In try mode the start is the position where the try moves began, so only those are taken
    // back and St_Index is untouched.
    if (Now_Mod == GoModeTryMoves) {
        to_ClearAddMks();
        while (Play_Index > 0) {
            game_Regret();
            --Play_Index;
        }
        clear_AddStones();
        return;
    }
    if (Now_Mod != GoModeRecord)
        return;
    // The start of a record here is its setup position, not the empty board.
    St_Index = 0;
    game_resetRoad(SGF_Info->game_road);
    put_SetupStones();
}

void TZQGoLookOnStudyMng::go_End() {
    if (Now_Mod != GoModeRecord || (get_RecordMoves() == 0 && SGF_Info->add_stones.isEmpty()))
        return;
    if (has_SetupToPlace())
        put_SetupStones();
    // Noted before the loop, which makes the condition false. The sound is then played once for
    // the whole run, and not at all if the last move was already shown.
    const bool moves = St_Index < get_RecordMoves();
    while (St_Index < get_RecordMoves())
        go_LogicNext();
    to_Repaint();
    if (moves)
        play_StoneSound();
}

void TZQGoLookOnStudyMng::go_ToNum(int num) {
    const int n = get_RecordMoves();
    if (Now_Mod != GoModeRecord || n < 1 || num < 1)
        return;
    // The target is capped one below the move count: in a record of 100 moves, 150 becomes 99.
    // go_End is the way to the last move.
    num = std::min(num, n - 1);
    if (num == St_Index)
        return;
    step_RecordTo(St_Index, num, [this] { go_LogicNext(); }, [this] { go_LogicPres(); });
}

void TZQGoLookOnStudyMng::go_LogicNext() {
    if (Now_Mod != GoModeRecord || St_Index >= get_RecordMoves())
        return;
    // This call places the setup and no move, so a loop over it needs one extra turn unless the
    // setup was placed beforehand, as go_End does.
    if (has_SetupToPlace()) {
        put_SetupStones();
        return;
    }
    place_RecordMove(SGF_Info->stone_id[St_Index]);
    ++St_Index;
}

void TZQGoLookOnStudyMng::go_LogicPres() {
    if (Now_Mod != GoModeRecord || get_RecordMoves() == 0 || St_Index <= 0)
        return;
    Logic_Board->play_Reback();
    --St_Index;
}

void TZQGoLookOnStudyMng::go_PassOne(int stcol) {
    pass_AndUnmark(stcol);
}

// Try mode shows the user's letters, record mode the record's own marks and those at the last move
// only. While counting, neither is drawn.
void TZQGoLookOnStudyMng::draw_AddMarks() {
    if (Now_Mod == GoModeTryMoves) {
        for (const Stone_Mark& mark : std::as_const(St_Marks))
            Ctrl_Show->Draw_AddChrt(mark.x, mark.y, mark.adchr);
        return;
    }
    if (Now_Mod != GoModeRecord || !is_AtLastMove())
        return;
    for (const Stone_Mark& mark : std::as_const(SGF_Info->add_marks))
        if (Logic_Board->is_OnBoard(mark.x, mark.y))
            Ctrl_Show->Draw_AddChrt(mark.x, mark.y, mark.adchr);
}

void TZQGoLookOnStudyMng::clear_RecMarks() {
    if (Now_Mod != GoModeRecord || get_RecordMoves() == 0 || !is_AtLastMove())
        return;
    // Marks come from the record and may lie off the board, so each point is checked just as when
    // drawing.
    for (const Stone_Mark& mark : std::as_const(SGF_Info->add_marks))
        if (Logic_Board->is_OnBoard(mark.x, mark.y))
            Ctrl_Show->Draw_ClearMark(mark.x, mark.y);
}

// Try moves.

void TZQGoLookOnStudyMng::set_ToStudyPlay() {
    Now_Mod = GoModeTryMoves;
    St_Marks.clear();
    clear_BoardStones();
    clear_AddStones();
    // Keeps the position under the try moves, which get_NowScmDgm later passes on with the added
    // stones. It must be taken before the first try stone is played.
    St_BoardStones = Logic_Board->get_NowBoardStones();
    Play_Index = 0;
    // Yd_index alone is not enough, as it is also 1 for a record without setup stones, so the list
    // is tested too.
    set_TryTurn(St_Index, Yd_index > 0 && !SGF_Info->add_stones.isEmpty());
}

void TZQGoLookOnStudyMng::set_ToStudyOnly() {
    if (Now_Mod != GoModeTryMoves)
        return;
    // Must come before the mode changes: in record mode go_Start would rewind the record to its
    // setup instead of taking back the try moves.
    go_Start();
    to_ClearAddMks();
    clear_AddStones();
    Now_Mod = GoModeRecord;
    to_Repaint();
}

void TZQGoLookOnStudyMng::set_MarkMode(int mkmd) {
    choose_EditMode(mkmd, Now_Mod == GoModeTryMoves, false, Mark_Mode, Char_Add);
}

void TZQGoLookOnStudyMng::add_StudyStone(int x, int y, bool isadd, int col) {
    if (play_TryStone(x, y, col, isadd, Play_Index, St_AddStones))
        to_ClearAddMks();
}

void TZQGoLookOnStudyMng::add_ChrtMark(int x, int y) {
    // Also ends the run of letters: after Z the next character is '[', which is refused here, as
    // is the null character left by to_ClearAddMks.
    if (Char_Add < QLatin1Char('A') || Char_Add > QLatin1Char('Z'))
        return;
    St_Marks.append(Stone_Mark{x, y, Char_Add, -1});
    Ctrl_Show->Draw_AddChrt(x, y, Char_Add);
    Char_Add = QChar(Char_Add.unicode() + 1);
}

void TZQGoLookOnStudyMng::to_ClearAddMks() {
    if (St_Marks.isEmpty())
        return;
    St_Marks.clear();
    Char_Add = QChar();
    redraw_Numbers();
}

void TZQGoLookOnStudyMng::clear_AddStones() {
    St_AddStones.clear();
}

void TZQGoLookOnStudyMng::clear_BoardStones() {
    St_BoardStones.clear();
}

// Counting.

void TZQGoLookOnStudyMng::set_ModeSingleCalc() {
    enter_Counting(temp_mod);
}

void TZQGoLookOnStudyMng::set_ModeSingleCalcCanCel() {
    leave_Counting(temp_mod);
}

int TZQGoLookOnStudyMng::game_markDead(int x, int y) {
    if (Now_Mod != GoModeCounting || !Logic_Board->is_OnBoard(x, y))
        return -1;
    // An empty point is refused before anything is marked or reported. The colour is kept for the
    // notice.
    const int colour = Logic_Board->get_StoneColor(x, y);
    if (colour == GoColorEmpty)
        return -1;
    Logic_Board->clear_CalcDead(x, y);
    show_DeadCalc();
    notify_MarkDead(x, y, colour);
    return 1;
}

int TZQGoLookOnStudyMng::game_markDBLive(int x, int y) {
    if (Now_Mod != GoModeCounting)
        return -1;
    const int r = Logic_Board->mark_DBAlive(x, y);
    if (r == -1)
        return -1;
    draw_SharedMark(x, y, r);
    notify_MarkDead(x, y, NoColour);
    return 1;
}

QList<float> TZQGoLookOnStudyMng::game_calcResult() const {
    // The record's handicap, not its setup stones: a diagram's setup is the
    // whole position where its try moves began.
    return TZQGoGamePlayManager::get_CountResult(*Logic_Board, SGF_Info->game_hate, 0);
}

void TZQGoLookOnStudyMng::game_Regret() {
    show_TakeBack(true);
}

// Display.

void TZQGoLookOnStudyMng::to_paintNum() {
    if (Now_Mod == GoModeRecord || Now_Mod == GoModeCounting)
        TZQGoShowManager::to_paintNum();
    else if (Now_Mod == GoModeTryMoves)
        step_TryNumbers(Play_Index);
    else
        return;
    draw_AddMarks();
}

void TZQGoLookOnStudyMng::to_RepaintNum() {
    draw_TryNumbers(Play_Index);
}

void TZQGoLookOnStudyMng::to_Repaint() {
    // Stones come first, then numbers, marks and the judgement drawing, so that repainting the
    // stones does not wipe out the later ones.
    if (!repaint_BoardStones())
        return;
    if (Now_Mod == GoModeTryMoves)
        to_RepaintNum();
    draw_AddMarks();
    if (IsOrbit_Judge)
        draw_orbit();
}

// The shared diagram.

ZQMornaSmcDgm_Info TZQGoLookOnStudyMng::get_NowScmDgm() const {
    return get_UserDiagram(*SGF_Info, St_BoardStones, St_AddStones, St_Marks);
}

// Mouse.

void TZQGoLookOnStudyMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers,
                                             int X, int Y) {
    // A negative x means the click hit no board point, so it is dropped before any mode sees it.
    const QPoint p = get_BoardPoint(X, Y);
    if (p.x() < 0)
        return;
    if (Now_Mod == GoModeCounting) {
        if (Button == Qt::RightButton)
            game_markDBLive(p.x(), p.y());
        else if (Button == Qt::LeftButton)
            game_markDead(p.x(), p.y());
        return;
    }
    if (Button == Qt::RightButton) {
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
        return;
    }
    if (Now_Mod != GoModeTryMoves)
        return;
    const auto stone = [this](int x, int y, int col, bool isadd) {
        // The last two arguments change places between the callback and add_StudyStone. Both
        // orders compile, since bool and int convert silently, so take care when editing.
        add_StudyStone(x, y, isadd, col);
        // The stone to play would cover the stone just played.
        if (!isadd)
            forget_MousePoint();
    };
    const auto letter = [this](int x, int y, bool numbers) {
        // Number marks are ignored on this board; only letters are placed.
        if (!numbers)
            add_ChrtMark(x, y);
    };
    click_EditMode(Mark_Mode, p, Is_BlackTurn ? GoColorBlack : GoColorWhite, {stone, letter});
}

void TZQGoLookOnStudyMng::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    const QPoint p = get_BoardPoint(X, Y);
    if (!track_PointHint(p, X, Y, QStringLiteral(" - "), QStringLiteral(" - ")))
        return;
    // The stone cursor is for alternate play only, where the next colour follows from the turn.
    // Elsewhere the remembered point is dropped so no stale preview stays.
    if (Now_Mod != GoModeTryMoves || Mark_Mode != GoEditAlternate) {
        set_BoardCursor(Now_Mod == GoModeTryMoves ? CursorDefault : CursorNoMove);
        forget_MousePoint();
        return;
    }
    show_MoveCursor(p);
}
