/*
 * Lets diagrams be laid out, records stepped through and variations tried on one Go board, and
 * turns the result back into a record. The base class moves stones and draws; the methods here
 * decide when marks go, which mark character is next and who begins a try. Now_Mod governs this:
 * stones and marks are accepted in GoModeTryMoves and GoModeFreeBoard, and get_SaveSGFObj picks
 * what to save by it. Mark_Mode and Char_Add carry the mark series from one click to the next.
 */
#include "go/lessons/CZQGoSGFMakerRMMng.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtWidgets/QLabel>

#include <algorithm>
#include <functional>

namespace {

// The stones on the board column by column, as a saved diagram lists them.
QList<TZQGoStone> maker_BoardStones(const TZQGoBoard& board) {
    QList<TZQGoStone> stones = board.get_NowBoardStones();
    // Stones at (3,5), (2,9) and (3,1) come out as (2,9), (3,1), (3,5): x decides first, y only
    // between equal x.
    std::stable_sort(stones.begin(), stones.end(), [](const TZQGoStone& a, const TZQGoStone& b) {
        return a.pos_x != b.pos_x ? a.pos_x < b.pos_x : a.pos_y < b.pos_y;
    });
    return stones;
}

} // namespace

TZQGoSGFMakerRMMng::TZQGoSGFMakerRMMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoLessonBoardMng(owner, resmix, goroad) {
    bind_Mouse(std::bind_front(&TZQGoSGFMakerRMMng::ShowCtrl_MouseDown, this),
               std::bind_front(&TZQGoSGFMakerRMMng::ShowCtrl_MouseMove, this));
}

// Edit modes and marks.

void TZQGoSGFMakerRMMng::set_MarkMode(int mkmd) {
    // Outside a try or the free board the requested mode is dropped for the alternating one, and
    // Char_Add stays as it was.
    if (Now_Mod != GoModeTryMoves && Now_Mod != GoModeFreeBoard) {
        Mark_Mode = GoEditAlternate;
        return;
    }
    Mark_Mode = mkmd;
    // Needs the new Mark_Mode, which get_FirstMarkChar reads. Choosing the same mode again also
    // restarts the series.
    Char_Add = get_FirstMarkChar();
}

// A null character means that the current mode places no marks; edit_Mark relies on this to
// refuse.
QChar TZQGoSGFMakerRMMng::get_FirstMarkChar() const {
    if (Mark_Mode == GoEditNumberMark)
        return QLatin1Char('1');
    if (Mark_Mode == GoEditLetterMark)
        return QLatin1Char('A');
    return QChar();
}

void TZQGoSGFMakerRMMng::set_IsBlackFirst(bool bkfirst) {
    if (Now_Mod == GoModeTryMoves)
        Is_BlackTurn = bkfirst;
}

// After nine number marks Char_Add has run past '9' and edit_Mark refuses further clicks; clearing
// brings it back to '1'. With no marks to clear, the series goes on where it was.
int TZQGoSGFMakerRMMng::clear_Marks(bool) {
    if (!clear_ModeMarks())
        return 0;
    // A cleared board starts its marks again, so a mark click is never lost.
    Char_Add = get_FirstMarkChar();
    return 1;
}

int TZQGoSGFMakerRMMng::clear_RMBoard(bool) {
    reset_FreeBoard();
    return 1;
}

// Records.

int TZQGoSGFMakerRMMng::load_SGFFile(const QString& filname) {
    // Read into a local first, so a failed read cannot leave SGF_Info half filled. The failure
    // still ends on an empty free board, not on the earlier record.
    TZQGoSGFInfo loaded;
    if (loaded.loadFromFile(filname) != 1) {
        clear_RMBoard(false);
        if (TMainForm* main = TMainForm::instance())
            show_SGFError(*main);
        return -1;
    }
    return load_SGFObject(&loaded);
}

int TZQGoSGFMakerRMMng::load_SGFObject(const TZQGoSGFInfo* sgfobj) {
    if (!sgfobj)
        return -1;
    // The record must be in SGF_Info before show_RecordSetup puts it on the board. load_SGFFile
    // passes the address of a local, so sgfobj must not be kept after the return.
    SGF_Info->setSGFObj(*sgfobj);
    show_RecordSetup(true);
    return 1;
}

// Navigation.

int TZQGoSGFMakerRMMng::go_Next(bool) {
    return step_Next();
}

int TZQGoSGFMakerRMMng::go_Next5() {
    int moved = 0;
    // The maximum keeps a 1 from any step: results 1, 1, 0, 0, 0 give 1, though the last steps
    // found nothing to do.
    step_FiveSoundingLast([&] { moved = std::max(moved, step_Next()); });
    return moved;
}

int TZQGoSGFMakerRMMng::go_Pres(bool) {
    // Free-board marks go before a stone is taken back. With no moves in the history they stay.
    if (Now_Mod == GoModeFreeBoard && !Logic_Board->play_history.stone_id.isEmpty())
        clear_Marks(false);
    return step_Pres();
}

int TZQGoSGFMakerRMMng::go_Pres5() {
    int moved = 0;
    // Goes through go_Pres, not step_Pres, so that free-board marks are cleared here too.
    for (int k = 0; k < StepsOfFive; ++k)
        moved = std::max(moved, go_Pres(false));
    return moved;
}

int TZQGoSGFMakerRMMng::go_Start(bool) {
    if (Now_Mod == GoModeFreeBoard && !Logic_Board->play_history.stone_id.isEmpty())
        clear_Marks(false);
    return step_Start();
}

int TZQGoSGFMakerRMMng::go_End() {
    return jump_ToEnd();
}

int TZQGoSGFMakerRMMng::go_ToNum(int num) {
    // Move 0 and negative numbers are refused; go_Start is the way back to the beginning.
    if (num < 1)
        return 0;
    return jump_ToNum(num);
}

// Try moves.

int TZQGoSGFMakerRMMng::set_ToStudyPlay() {
    if (Now_Mod != GoModeRecord)
        return 0;
    const QList<TZQGoStone>& history = Logic_Board->play_history.stone_id;
    // Taken as a value before begin_Study, so the study cannot alter the answer. With St_Index 3
    // and a black last move, white begins; with St_Index 0 and Yd_index 0, black does.
    const bool lastBlack = !history.isEmpty() && history.last().st_color == GoColorBlack;
    begin_Study();
    // The side that did not make the last move goes on; after the setup alone, white.
    Is_BlackTurn = !((St_Index > 0 && lastBlack) || (St_Index == 0 && Yd_index == 1));
    return 1;
}

int TZQGoSGFMakerRMMng::set_ToStudyOnly() {
    return end_Study() ? 1 : 0;
}

// What is saved.

std::unique_ptr<TZQGoSGFInfo> TZQGoSGFMakerRMMng::get_NewRecord(const QString& infoname,
                                                                const QString& infores) const {
    auto record = std::make_unique<TZQGoSGFInfo>();
    // Runs before the fields are filled, so whatever it sets gives way to the values below.
    record->initial_sgf();
    record->game_name = infoname;
    record->game_result = infores;
    record->game_road = Go_Road;
    record->setAddMarks(get_ModeMarks());
    return record;
}

std::unique_ptr<TZQGoSGFInfo> TZQGoSGFMakerRMMng::get_SaveSGFObj(const QString& infoname,
                                                                 const QString& infores) const {
    switch (Now_Mod) {
    case GoModeFreeBoard: {
        auto record = get_NewRecord(infoname, infores);
        // The position is saved as setup stones, so the order in which they were played is not
        // kept.
        record->setAddStones(maker_BoardStones(*Logic_Board));
        return record;
    }
    case GoModeTryMoves: {
        auto record = get_NewRecord(infoname, infores);
        // The position the try started from becomes the setup, and the tried stones become the
        // moves that follow it.
        record->setAddStones(NowBdStones);
        record->setStones(St_AddStones);
        return record;
    }
    case GoModeRecord: {
        // The caller owns a separate record object, and infoname and infores are not applied to
        // it.
        auto record = std::make_unique<TZQGoSGFInfo>();
        record->setSGFObj(*SGF_Info);
        return record;
    }
    default:
        return nullptr;
    }
}

QString TZQGoSGFMakerRMMng::get_SaveSGFString(const QString& infoname,
                                              const QString& infores) const {
    const std::unique_ptr<TZQGoSGFInfo> record = get_SaveSGFObj(infoname, infores);
    // A mode with nothing to save gives an empty string instead of a null record.
    return record ? record->create_SgfString() : QString();
}

// Stones and marks from the mouse.

void TZQGoSGFMakerRMMng::edit_Stone(int x, int y, int col, bool alternate) {
    // The last argument of place_Stone keeps the turn, hence the negation: only alternating play
    // passes it on. A refused stone leaves the marks alone.
    if (place_Stone(x, y, col, !alternate))
        clear_Marks(false);
}

void TZQGoSGFMakerRMMng::edit_Mark(int x, int y) {
    const QChar first = get_FirstMarkChar();
    // '1' plus 8 is '9', and 'A' plus 25 is 'Z'.
    const QChar last = QChar(first.unicode() + (Mark_Mode == GoEditNumberMark ? 8 : 25));
    // The null test is needed: with a null first character the range would be 0 to 25, and a null
    // Char_Add would pass.
    if (first.isNull() || Char_Add < first || Char_Add > last || !Logic_Board->is_OnBoard(x, y))
        return;
    place_Mark(x, y, Char_Add);
    Char_Add = QChar(Char_Add.unicode() + 1);
}

bool TZQGoSGFMakerRMMng::is_Editing() const {
    return Now_Mod == GoModeTryMoves || Now_Mod == GoModeFreeBoard;
}

void TZQGoSGFMakerRMMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                            int Y) {
    // edit_ByPress stands first so that the click is handled even when no callback is set.
    if (edit_ByPress(Button, X, Y, is_Editing()) && OnBoardEdited)
        OnBoardEdited();
}

void TZQGoSGFMakerRMMng::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    track_EditCursor(X, Y, is_Editing());
}
