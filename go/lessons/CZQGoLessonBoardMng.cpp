/*
 * Runs a lesson's Go board in four modes: a free board, a loaded record, and a study begun from
 * either of them. In a record, Yd_index tells whether the setup has been passed and St_Index how
 * many moves have been played, while Play_Index counts the stones of a study. The step and jump
 * methods return 1 when a step was taken and 0 when there was none to take. Mouse presses run
 * through edit_ByPress to edit_AtPoint, which picks the edit by Mark_Mode.
 */
#include "go/lessons/CZQGoLessonBoardMng.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QLabel>

#include <functional>

namespace {

// The size of a record that has none of its own.
constexpr int LessonDefaultRoad = 19;

} // namespace

// Starts as a free board with an empty record. The board itself has goroad lines; the record's own
// size is set apart from it and counts once a record is shown.
TZQGoLessonBoardMng::TZQGoLessonBoardMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoShowManager(owner, resmix, goroad), SGF_Info(std::make_unique<TZQGoSGFInfo>()) {
    Now_Mod = GoModeFreeBoard;
    Mark_Mode = GoEditAlternate;
    SGF_Info->initial_sgf();
    SGF_Info->game_road = LessonDefaultRoad;
}

TZQGoLessonBoardMng::~TZQGoLessonBoardMng() = default;

bool TZQGoLessonBoardMng::is_StudyMode() const {
    return Now_Mod == GoModeTryMoves || Now_Mod == GoModeFreeTry;
}

bool TZQGoLessonBoardMng::is_EditMode() const {
    return is_StudyMode() || Now_Mod == GoModeFreeBoard;
}

int TZQGoLessonBoardMng::get_RecordMoves() const {
    return int(SGF_Info->stone_id.size());
}

bool TZQGoLessonBoardMng::has_RecordSetup() const {
    return !SGF_Info->add_stones.isEmpty() || !SGF_Info->add_marks.isEmpty();
}

// The free board has its own list of marks; the record and both studies share St_Marks. Now_Mod
// must already hold the right mode when this is called, or the wrong list is changed.
QList<Stone_Mark>& TZQGoLessonBoardMng::get_ModeMarks() {
    return Now_Mod == GoModeFreeBoard ? SgPlay_Marks : St_Marks;
}

const QList<Stone_Mark>& TZQGoLessonBoardMng::get_ModeMarks() const {
    return Now_Mod == GoModeFreeBoard ? SgPlay_Marks : St_Marks;
}

void TZQGoLessonBoardMng::play_StoneSound() {
    if (Is_SoundPlay)
        PlaySoundOfGo();
}

void TZQGoLessonBoardMng::show_SGFError(TMainForm& main) {
    const QString text = main.LANG_DIC->ERR_SGFERROR;
    // The text is captured by value, so the message still has it when it runs after this function
    // has returned.
    main.post_ModalRun([text] { platform::MessageBox::show(text); });
}

// Marks and the board.

bool TZQGoLessonBoardMng::clear_ModeMarks() {
    QList<Stone_Mark>& marks = get_ModeMarks();
    if (marks.isEmpty())
        return false;
    marks.clear();
    // The numbers of the style in force, drawn again without the marks.
    redraw_Numbers();
    return true;
}

void TZQGoLessonBoardMng::draw_ModeMarks() {
    // A mark that lies off the present board stays in its list but is not drawn.
    for (const Stone_Mark& mark : std::as_const(get_ModeMarks()))
        if (Logic_Board->is_OnBoard(mark.x, mark.y))
            Ctrl_Show->Draw_AddChrt(mark.x, mark.y, mark.adchr);
}

bool TZQGoLessonBoardMng::reset_FreeBoard() {
    // The mode is set first so that clear_ModeMarks works on the free board's marks; St_Marks is
    // emptied separately below. The result therefore tells about the free board's marks alone.
    Now_Mod = GoModeFreeBoard;
    Mark_Mode = GoEditAlternate;
    SGF_Info->initial_sgf();
    SGF_Info->game_road = LessonDefaultRoad;
    Char_Add = QChar();
    const bool hadMarks = clear_ModeMarks();
    St_Marks.clear();
    St_AddStones.clear();
    NowBdStones.clear();
    SingleStoneList.clear();
    Play_Index = 0;
    Yd_index = 0;
    St_Index = 0;
    // The board keeps its present size: a 13-line board is emptied and stays at 13, although the
    // record's size is back at 19.
    game_resetRoad(Go_Road);
    Is_BlackTurn = true;
    return hadMarks;
}

void TZQGoLessonBoardMng::empty_BoardAtRecordSize() {
    game_resetRoad(SGF_Info->game_road > 0 ? SGF_Info->game_road : LessonDefaultRoad);
}

// Stones off the board are left out, but the result follows the list: it is true as soon as the
// record names a setup stone.
bool TZQGoLessonBoardMng::put_SetupStones() {
    for (const TZQGoStone& st : std::as_const(SGF_Info->add_stones))
        if (st.is_OnBoard(Go_Road))
            add_BoardStone(st.pos_x, st.pos_y, st.st_color);
    return !SGF_Info->add_stones.isEmpty();
}

// Refills St_Marks from the record, so to_Repaint can draw the setup marks again later.
bool TZQGoLessonBoardMng::put_SetupMarks() {
    St_Marks.clear();
    for (const Stone_Mark& mark : std::as_const(SGF_Info->add_marks))
        if (Logic_Board->is_OnBoard(mark.x, mark.y)) {
            St_Marks.append(Stone_Mark{mark.x, mark.y, mark.adchr, -1});
            Ctrl_Show->Draw_AddChrt(mark.x, mark.y, mark.adchr);
        }
    return !SGF_Info->add_marks.isEmpty();
}

// Puts the record at its setup, before the first move. If nothing was set up, Yd_index stays 0 and
// the next step_Next looks at the setup itself. With withMarks false and a setup made of marks
// alone, that step is the one that shows them.
void TZQGoLessonBoardMng::show_RecordSetup(bool withMarks) {
    St_Marks.clear();
    SgPlay_Marks.clear();
    St_AddStones.clear();
    NowBdStones.clear();
    SingleStoneList.clear();
    Play_Index = 0;
    Now_Mod = GoModeRecord;
    Mark_Mode = GoEditAlternate;
    empty_BoardAtRecordSize();
    Yd_index = 0;
    St_Index = 0;
    Is_BlackTurn = true;
    bool setup = put_SetupStones();
    if (withMarks)
        setup = put_SetupMarks() || setup;
    if (setup)
        Yd_index = 1;
}

// Record steps.

void TZQGoLessonBoardMng::put_RecordMove(const TZQGoStone& st) {
    if (!st.is_OnBoard(Go_Road))
        go_PassOne(st.st_color);
    else
        game_StepOne(st.pos_x, st.pos_y, st.st_color);
}

// The setup is a step of its own. For a setup and 2 moves, Yd_index and St_Index go from 0,0 to
// 1,0, then 1,1 and 1,2, and the next call returns 0. Without a setup the first call falls through
// and plays move 1 at once.
int TZQGoLessonBoardMng::step_Next() {
    if (Now_Mod != GoModeRecord)
        return 0;
    if (Yd_index == 0) {
        Yd_index = 1;
        const bool stones = put_SetupStones();
        const bool marks = put_SetupMarks();
        if (stones || marks)
            return 1;
    }
    if (St_Index >= get_RecordMoves())
        return 0;
    put_RecordMove(SGF_Info->stone_id[St_Index]);
    ++St_Index;
    clear_ModeMarks();
    return 1;
}

// Moves the record on without drawing the setup here; the jump methods repaint once at the end.
// Placing setup stones uses up a call without raising St_Index, so reaching move 3 from the start
// takes four calls with a setup and three without.
void TZQGoLessonBoardMng::go_LogicNext() {
    if (Yd_index == 0) {
        Yd_index = 1;
        bool placed = false;
        for (const TZQGoStone& st : std::as_const(SGF_Info->add_stones))
            if (st.is_OnBoard(Go_Road)) {
                Logic_Board->add_Stone(st.pos_x, st.pos_y, st.st_color);
                placed = true;
            }
        if (placed)
            return;
    }
    if (St_Index >= get_RecordMoves())
        return;
    place_RecordMove(SGF_Info->stone_id[St_Index]);
    ++St_Index;
}

// Takes back one move, or the setup once no move is left. It needs a record with moves to lower
// St_Index, which jump_ToNum makes sure of before its loop.
void TZQGoLessonBoardMng::go_LogicPres() {
    if (St_Index > 0 && get_RecordMoves() > 0) {
        Logic_Board->play_Reback();
        --St_Index;
    } else if (St_Index == 0 && Yd_index == 1) {
        Yd_index = 0;
        empty_BoardAtRecordSize();
    }
}

void TZQGoLessonBoardMng::go_PassOne(int stcol) {
    pass_AndUnmark(stcol);
}

void TZQGoLessonBoardMng::game_Regret() {
    show_TakeBack(true);
}

int TZQGoLessonBoardMng::jump_ToEnd() {
    const int n = get_RecordMoves();
    if (Now_Mod != GoModeRecord || n == 0 || St_Index >= n)
        return 0;
    while (St_Index < n)
        go_LogicNext();
    St_Marks.clear();
    to_Repaint();
    play_StoneSound();
    return 1;
}

// A number past the end is cut to the last move: 500 in a record of 120 moves goes to 120. Going
// back to 0 takes back the moves but leaves the setup stones, since the loop stops before
// go_LogicPres reaches its setup branch.
int TZQGoLessonBoardMng::jump_ToNum(int num) {
    const int n = get_RecordMoves();
    if (Now_Mod != GoModeRecord || n == 0 || num < 0)
        return 0;
    const int target = std::min(num, n);
    if (target == St_Index)
        return 0;
    while (St_Index < target)
        go_LogicNext();
    while (St_Index > target)
        go_LogicPres();
    St_Marks.clear();
    to_Repaint();
    play_StoneSound();
    return 1;
}

int TZQGoLessonBoardMng::step_Pres() {
    switch (Now_Mod) {
    case GoModeFreeBoard:
        if (Logic_Board->play_history.stone_id.isEmpty())
            return 0;
        clear_ModeMarks();
        game_Regret();
        Is_BlackTurn = !Is_BlackTurn;
        return 1;
    case GoModeTryMoves:
    case GoModeFreeTry:
        // Play_Index is the limit here, so the position the study began from cannot be taken back.
        if (Play_Index < 1)
            return 0;
        game_Regret();
        --Play_Index;
        if (!St_AddStones.isEmpty())
            St_AddStones.removeLast();
        Is_BlackTurn = !Is_BlackTurn;
        to_RepaintNum();
        return 1;
    case GoModeRecord:
        if (St_Index > 0 && get_RecordMoves() > 0) {
            game_Regret();
            --St_Index;
            // Back at the setup, its marks return; step_Next had removed them with the first move.
            // One more step back then empties the board and sets Yd_index to 0.
            if (Yd_index == 1 && St_Index == 0)
                put_SetupMarks();
            return 1;
        }
        if (St_Index == 0 && Yd_index == 1) {
            Yd_index = 0;
            St_Marks.clear();
            empty_BoardAtRecordSize();
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

int TZQGoLessonBoardMng::step_Start() {
    switch (Now_Mod) {
    case GoModeFreeBoard:
        if (Logic_Board->play_history.stone_id.isEmpty())
            return 0;
        clear_ModeMarks();
        game_resetRoad(Go_Road);
        Is_BlackTurn = true;
        return 1;
    case GoModeTryMoves:
    case GoModeFreeTry:
        if (Play_Index < 1)
            return 0;
        // The stones are taken back one by one, because emptying the board would also remove the
        // position under the study.
        while (Play_Index > 0) {
            game_Regret();
            --Play_Index;
        }
        St_AddStones.clear();
        return 1;
    case GoModeRecord:
        if (St_Index == 0 && Yd_index == 0)
            return 0;
        // Goes back to before the setup, so the next step_Next places the setup again.
        St_Index = 0;
        Yd_index = 0;
        St_Marks.clear();
        empty_BoardAtRecordSize();
        return 1;
    default:
        return 0;
    }
}

// Stones and marks.

bool TZQGoLessonBoardMng::place_Stone(int x, int y, int col, bool isadd) {
    if (col != GoColorBlack && col != GoColorWhite)
        return false;
    if (game_StepOne(x, y, col) != 1)
        return false;
    if (!isadd)
        Is_BlackTurn = !Is_BlackTurn;
    // Raised before mark_TryStone, so the first stone of a study gets number 1. The count and the
    // list grow on a free board too; begin_Study sets both back.
    ++Play_Index;
    St_AddStones.append(TZQGoStone(x, y, col));
    if (is_StudyMode())
        mark_TryStone(x, y, col, Play_Index);
    return true;
}

void TZQGoLessonBoardMng::place_Mark(int x, int y, QChar mark) {
    get_ModeMarks().append(Stone_Mark{x, y, mark, -1});
    Ctrl_Show->Draw_AddChrt(x, y, mark);
}

// Studies.

bool TZQGoLessonBoardMng::begin_Study() {
    if (Now_Mod != GoModeRecord && Now_Mod != GoModeFreeBoard)
        return false;
    // Taken before the first study stone: get_NowStudyDlgSgfObj uses this position as the setup of
    // the study's record.
    NowBdStones = Logic_Board->get_NowBoardStones();
    SingleStoneList = Logic_Board->play_history.stone_id;
    Now_Mod = Now_Mod == GoModeRecord ? GoModeTryMoves : GoModeFreeTry;
    Is_BlackTurn = true;
    Play_Index = 0;
    St_AddStones.clear();
    St_Marks.clear();
    Ctrl_Show->ini_MarkLayer();
    return true;
}

bool TZQGoLessonBoardMng::end_Study() {
    if (!is_StudyMode())
        return false;
    // Must run while Now_Mod is still a study mode, where it takes back the study's stones. After
    // the mode change below it would empty the record's or the free board's position instead.
    step_Start();
    St_AddStones.clear();
    St_Marks.clear();
    Now_Mod = Now_Mod == GoModeTryMoves ? GoModeRecord : GoModeFreeBoard;
    NowBdStones.clear();
    SingleStoneList.clear();
    // begin_Study dropped the record's marks. They belong to the setup, so they come back if no
    // move has been played since; at a later move the list stays empty.
    if (Now_Mod == GoModeRecord && Yd_index == 1 && St_Index < 1) {
        for (const Stone_Mark& mark : std::as_const(SGF_Info->add_marks))
            if (Logic_Board->is_OnBoard(mark.x, mark.y))
                St_Marks.append(Stone_Mark{mark.x, mark.y, mark.adchr, -1});
    }
    redraw_Numbers();
    return true;
}

// The study dialog's record.

std::unique_ptr<TZQGoSGFInfo> TZQGoLessonBoardMng::get_NowStudyDlgSgfObj() const {
    auto record = std::make_unique<TZQGoSGFInfo>();
    record->initial_sgf();
    switch (Now_Mod) {
    case GoModeFreeBoard:
        record->game_road = Go_Road;
        record->game_hate = 0;
        record->setStones(Logic_Board->play_history.stone_id);
        break;
    case GoModeFreeTry:
        record->game_road = Go_Road;
        record->game_hate = 0;
        record->setAddStones(NowBdStones);
        record->setStones(St_AddStones);
        break;
    case GoModeRecord:
        record->setSGFObj(*SGF_Info);
        break;
    case GoModeTryMoves:
        // The loaded record goes in first, so that the two calls after it replace its setup stones
        // and moves.
        record->setSGFObj(*SGF_Info);
        record->setAddStones(NowBdStones);
        record->setStones(St_AddStones);
        break;
    default:
        return nullptr;
    }
    return record;
}

// Drawing.

void TZQGoLessonBoardMng::to_Repaint() {
    Ctrl_Show->draw_AllStones(*Logic_Board, Mark_Last);
    if (IsOrbit_Judge)
        draw_orbit();
    if (is_StudyMode())
        to_RepaintNum();
    draw_ModeMarks();
}

void TZQGoLessonBoardMng::to_paintNum() {
    if (Now_Mod == GoModeRecord) {
        TZQGoShowManager::to_paintNum();
        draw_ModeMarks();
        return;
    }
    step_MarkLast();
    if (is_StudyMode())
        to_RepaintNum();
    else if (Now_Mod == GoModeFreeBoard)
        Ctrl_Show->draw_AllNums(*Logic_Board, Mark_Last);
    draw_ModeMarks();
}

void TZQGoLessonBoardMng::to_RepaintNum() {
    draw_TryNumbers(Play_Index);
}

void TZQGoLessonBoardMng::to_DrawLastMark(int px, int py, int stcol, int index,
                                          bool isnormcolor) {
    if (is_StudyMode())
        draw_LastMarkOrNumber(px, py, stcol, index, isnormcolor);
}

// Ends the hint that a right press opened in edit_ByPress.
void TZQGoLessonBoardMng::ShowCtrl_MNGMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (Label_Hint)
        Label_Hint->hide();
}

void TZQGoLessonBoardMng::bind_Mouse(TZQBoardPaintBox::MouseButtonHook down,
                                     TZQBoardPaintBox::MouseMoveHook move) {
    TZQBoardPaintBox* layer = Ctrl_Show->ctl_codlayer;
    layer->OnMouseDown = std::move(down);
    // An empty move hook leaves the layer's present one in place, whereas the press hook is
    // replaced in any case.
    if (move)
        layer->OnMouseMove = std::move(move);
    // The hook holds a plain pointer to this manager, so it must not be called after the manager
    // is gone.
    layer->OnMouseUp = std::bind_front(&TZQGoLessonBoardMng::ShowCtrl_MNGMouseUp, this);
}

// Returns true when the press was handed to edit_AtPoint. A negative x means the press missed the
// board. The right button is handled before editing is looked at, so the hint also works while
// editing is off.
bool TZQGoLessonBoardMng::edit_ByPress(Qt::MouseButton Button, int X, int Y, bool editing) {
    const QPoint p = get_BoardPoint(X, Y);
    if (p.x() < 0)
        return false;
    if (Button == Qt::RightButton) {
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
        return false;
    }
    if (!editing)
        return false;
    edit_AtPoint(p);
    return true;
}

void TZQGoLessonBoardMng::track_EditCursor(int X, int Y, bool editing) {
    const QPoint p = get_BoardPoint(X, Y);
    if (p.x() < 0) {
        set_BoardCursor(CursorNoMove);
        forget_MousePoint();
        return;
    }
    // A hint that is already open follows the mouse; moving alone does not open one.
    if (Label_Hint && Label_Hint->isVisible())
        show_PointHint(p, X, Y, QStringLiteral(" "), QStringLiteral("  "));
    // The stone under the mouse is shown for alternate play alone; the other tools get the default
    // cursor.
    if (!editing || Mark_Mode != GoEditAlternate) {
        set_BoardCursor(editing ? CursorDefault : CursorNoMove);
        forget_MousePoint();
        return;
    }
    show_MoveCursor(p);
}

// Alternate play takes its colour from Is_BlackTurn, while the black and white tools keep theirs
// whatever the turn.
void TZQGoLessonBoardMng::edit_AtPoint(QPoint p) {
    switch (Mark_Mode) {
    case GoEditAlternate:
        edit_Stone(p.x(), p.y(), Is_BlackTurn ? GoColorBlack : GoColorWhite, true);
        // The stone to play would cover the stone just played.
        forget_MousePoint();
        break;
    case GoEditBlack:
        edit_Stone(p.x(), p.y(), GoColorBlack, false);
        break;
    case GoEditWhite:
        edit_Stone(p.x(), p.y(), GoColorWhite, false);
        break;
    case GoEditNumberMark:
    case GoEditLetterMark:
        edit_Mark(p.x(), p.y());
        break;
    default:
        break;
    }
}

// Does nothing at this level; place_Stone has the steps for an edit that puts a stone.
void TZQGoLessonBoardMng::edit_Stone(int, int, int, bool) {}

// Empty like edit_Stone; place_Mark stores and draws a mark.
void TZQGoLessonBoardMng::edit_Mark(int, int) {}
