/*
 * Carries out operations called from outside on the local board by handing them to the base class,
 * and sends nothing on. The bool parameters of the clearing and stepping methods are unused, and
 * several results are dropped, so a caller cannot always tell whether the board changed. An
 * accepted stone clears the marks here, while the stepping methods leave that to a separate
 * clear_Marks call.
 */
#include "go/lessons/CZQGoStudyRMLookOnMng.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "rooms/board/CZQBoardPaintBox.h"


#include <functional>

TZQGoStudyRMLookOnMng::TZQGoStudyRMLookOnMng(QWidget* owner, TZQGoResourceMIX* resmix,
                                             int goroad)
    : TZQGoLessonBoardMng(owner, resmix, goroad) {
    bind_Mouse(std::bind_front(&TZQGoStudyRMLookOnMng::ShowCtrl_MouseDown, this));
}

TZQGoStudyRMLookOnMng::~TZQGoStudyRMLookOnMng() = default;

void TZQGoStudyRMLookOnMng::add_Stone(int x, int y, int col, bool isadd) {
    // A refused stone leaves the marks as they are.
    if (place_Stone(x, y, col, isadd))
        clear_ModeMarks();
}

void TZQGoStudyRMLookOnMng::add_CNMark(int x, int y, QChar addchr) {
    if (Logic_Board->is_OnBoard(x, y))
        place_Mark(x, y, addchr);
}

void TZQGoStudyRMLookOnMng::clear_Marks(bool) {
    clear_ModeMarks();
}

void TZQGoStudyRMLookOnMng::clear_RMBoard(bool) {
    reset_FreeBoard();
}

int TZQGoStudyRMLookOnMng::load_SGFString(const QString& sgfstr) {
    TZQGoSGFInfo loaded;
    // Parsed into a local, so SGF_Info is replaced only after a good read; a bad one leaves an
    // empty free board.
    if (loaded.loadFromString(sgfstr, false) != 1) {
        reset_FreeBoard();
        if (TMainForm* main = TMainForm::instance())
            show_SGFError(*main);
        return -1;
    }
    SGF_Info->setSGFObj(loaded);
    show_RecordSetup(true);
    return 1;
}

int TZQGoStudyRMLookOnMng::go_Next(bool) {
    return step_Next();
}

void TZQGoStudyRMLookOnMng::go_Next5() {
    step_FiveSoundingLast([this] { step_Next(); });
}

int TZQGoStudyRMLookOnMng::go_Pres(bool) {
    return step_Pres();
}

void TZQGoStudyRMLookOnMng::go_Pres5() {
    for (int k = 0; k < StepsOfFive; ++k)
        step_Pres();
}

void TZQGoStudyRMLookOnMng::go_Start(bool) {
    step_Start();
}

void TZQGoStudyRMLookOnMng::go_End() {
    jump_ToEnd();
}

void TZQGoStudyRMLookOnMng::go_ToNum(int num) {
    jump_ToNum(num);
}

void TZQGoStudyRMLookOnMng::set_ToStudyPlay() {
    // The side to move stays as begin_Study leaves it; no turn is worked out here.
    begin_Study();
}

void TZQGoStudyRMLookOnMng::set_ToStudyOnly() {
    end_Study();
}

void TZQGoStudyRMLookOnMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers,
                                               int X, int Y) {
    // Only the hint: the students' board follows the teacher's.
    edit_ByPress(Button, X, Y, false);
}
