/*
 * Drives a Go board from the mouse and from navigation calls, and reports its changes as numbered
 * transactions so that other boards can follow. The netSD_ methods build the messages and send_Trs
 * delivers them. Where a method takes ntsd, false holds back its own message; the five-step
 * methods use this to send one message for the whole group. Messages about cleared marks can go
 * out even then. Navigation changes the local board first and reports only if something changed,
 * while beginning a study is reported beforehand.
 */
#include "go/lessons/CZQGoStudyRMMng.h"

#include "client/CMainForm.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QLabel>

namespace {

QString teacher_Number(int n) {
    return QString::number(n);
}

} // namespace

TZQGoStudyRMMng::TZQGoStudyRMMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad)
    : TZQGoLessonBoardMng(owner, resmix, goroad) {
    bind_Mouse(std::bind_front(&TZQGoStudyRMMng::ShowCtrl_MouseDown, this),
               std::bind_front(&TZQGoStudyRMMng::ShowCtrl_MouseMove, this));
}

// Sending.

void TZQGoStudyRMMng::send_Trs(int trsid, QStringList params) {
    // The room number leads each message: in room 7, a stone of colour c at (3,4) is sent as 7, c,
    // 3, 4. The list is passed by value, so the caller's copy is untouched.
    params.prepend(teacher_Number(Room_ID));
    // A set OnSendTrs takes the place of the network: nothing goes to the connection as well.
    if (OnSendTrs) {
        OnSendTrs(trsid, params);
        return;
    }
    TMainForm* main = TMainForm::instance();
    // Without a main window or a connection the message is dropped and the caller is not told,
    // though the local board may already have changed.
    if (main && main->is_Connected())
        TZQGONETTransActionRoot::do_SendTrs(main->get_NetContext(), trsid, params);
}

void TZQGoStudyRMMng::netSD_GoStone(int x, int y, int col) {
    // The colour goes ahead of the coordinates, unlike in the parameter list.
    send_Trs(1502, {teacher_Number(col), teacher_Number(x), teacher_Number(y)});
}

void TZQGoStudyRMMng::netSD_GoMark(int x, int y, QChar mk) {
    send_Trs(1503, {QString(mk), teacher_Number(x), teacher_Number(y)});
}

void TZQGoStudyRMMng::netSD_ClearMark() { send_Trs(1504); }
void TZQGoStudyRMMng::netSD_GoBack() { send_Trs(1505); }
void TZQGoStudyRMMng::netSD_GoBack5() { send_Trs(1506); }
void TZQGoStudyRMMng::netSD_GoStart() { send_Trs(1507); }
void TZQGoStudyRMMng::netSD_GoNext() { send_Trs(1508); }
void TZQGoStudyRMMng::netSD_GoNext5() { send_Trs(1509); }
void TZQGoStudyRMMng::netSD_BGStudy() { send_Trs(1513); }
void TZQGoStudyRMMng::netSD_EndStudy() { send_Trs(1514); }

void TZQGoStudyRMMng::netSD_GoJump(int sdnum) {
    send_Trs(1510, {teacher_Number(sdnum)});
}

void TZQGoStudyRMMng::netSD_LoadSGF(int stnum, bool isaddsts, const QString& sgfstr) {
    // The setup flag is sent before the move count, the reverse of the parameter order. For 120
    // moves with setup stones the message holds the room, 1, 120 and the record text.
    send_Trs(1512, {QLatin1String(isaddsts ? "1" : "0"), teacher_Number(stnum), sgfstr});
}

void TZQGoStudyRMMng::netSD_ClrSGF(int bdsz) {
    send_Trs(1515, {teacher_Number(bdsz)});
}

void TZQGoStudyRMMng::netSD_BDResize(int bdsz) {
    send_Trs(1511, {teacher_Number(bdsz)});
}

// Marks and the board.

void TZQGoStudyRMMng::set_MarkMode(int mkmd) {
    choose_EditMode(mkmd, is_EditMode(), true, Mark_Mode, Char_Add);
}

int TZQGoStudyRMMng::clear_Marks(bool ntsd) {
    if (!clear_ModeMarks())
        return 0;
    if (ntsd)
        netSD_ClearMark();
    return 1;
}

int TZQGoStudyRMMng::clear_RMBoard(bool ntsd) {
    // The mark message depends on whether marks were removed, not on ntsd, and goes ahead of the
    // board message.
    if (reset_FreeBoard())
        netSD_ClearMark();
    if (ntsd)
        netSD_ClrSGF(Go_Road);
    return 1;
}

// Records.

int TZQGoStudyRMMng::fail_Load() {
    // With false the board-clearing message is held back; only the one for removed marks can go
    // out.
    clear_RMBoard(false);
    if (TMainForm* main = TMainForm::instance())
        show_SGFError(*main);
    return -1;
}

int TZQGoStudyRMMng::show_LoadedForStudents() {
    show_RecordSetup(true);
    // Sent after SGF_Info is filled, since the count, the flag and the text are all taken from it.
    netSD_LoadSGF(get_RecordMoves(), !SGF_Info->add_stones.isEmpty(),
                  SGF_Info->create_SgfString());
    return 1;
}

int TZQGoStudyRMMng::load_SGFFile(const QString& filname) {
    TZQGoSGFInfo loaded;
    if (loaded.loadFromFile(filname) != 1)
        return fail_Load();
    SGF_Info->setSGFObj(loaded);
    return show_LoadedForStudents();
}

int TZQGoStudyRMMng::load_SGFObject(const TZQGoSGFInfo* sgfobj) {
    // A null record gives -1 with no error box and leaves the board as it was, unlike fail_Load.
    if (!sgfobj)
        return -1;
    SGF_Info->setSGFObj(*sgfobj);
    return show_LoadedForStudents();
}

int TZQGoStudyRMMng::load_SGFString(const QString& sgfstr) {
    TZQGoSGFInfo loaded;
    if (loaded.loadFromString(sgfstr, false) != 1)
        return fail_Load();
    SGF_Info->setSGFObj(loaded);
    // The server shows it to the students itself.
    show_RecordSetup(false);
    return 1;
}

// Navigation.

int TZQGoStudyRMMng::go_Next(bool ntsd) {
    const int done = step_Next();
    if (done == 1 && ntsd)
        netSD_GoNext();
    return done;
}

int TZQGoStudyRMMng::go_Next5() {
    if (Now_Mod != GoModeRecord)
        return 0;
    bool moved = false;
    // The call stands to the left of the || on purpose: the other way round, the first successful
    // step would stop the remaining ones from being made.
    step_FiveSoundingLast([&] { moved = go_Next(false) == 1 || moved; });
    if (!moved)
        return 0;
    netSD_GoNext5();
    return 1;
}

int TZQGoStudyRMMng::go_Pres(bool ntsd) {
    // Free-board marks go first, and the students hear of it.
    if (Now_Mod == GoModeFreeBoard && !Logic_Board->play_history.stone_id.isEmpty())
        clear_Marks(true);
    const int done = step_Pres();
    if (done == 1 && ntsd)
        netSD_GoBack();
    return done;
}

int TZQGoStudyRMMng::go_Pres5() {
    bool moved = false;
    // With two moves left, only the first two steps change the board, yet one five-step message is
    // still sent. Free-board marks are reported by go_Pres before it.
    for (int k = 0; k < StepsOfFive; ++k)
        moved = go_Pres(false) == 1 || moved;
    if (!moved)
        return 0;
    netSD_GoBack5();
    return 1;
}

int TZQGoStudyRMMng::go_Start(bool ntsd) {
    // Marks are cleared and reported before the stones go, whatever ntsd says; without moves in
    // the history they stay.
    if (Now_Mod == GoModeFreeBoard && !Logic_Board->play_history.stone_id.isEmpty())
        clear_Marks(true);
    const int done = step_Start();
    if (done == 1 && ntsd)
        netSD_GoStart();
    return done;
}

int TZQGoStudyRMMng::go_End() {
    if (jump_ToEnd() != 1)
        return 0;
    // St_Index is read after the jump, so the message carries the move reached, not the number of
    // steps taken.
    netSD_GoJump(St_Index);
    return 1;
}

int TZQGoStudyRMMng::go_ToNum(int num) {
    // Move 0 is no jump on the teacher's board: the start button goes there.
    if (num < 1)
        return 0;
    // Clamped here so that the message names a move the record has: asking for 999 in a record of
    // 150 moves sends 150.
    const int target = std::min(num, get_RecordMoves());
    if (jump_ToNum(target) != 1)
        return 0;
    netSD_GoJump(target);
    return 1;
}

// Studies.

int TZQGoStudyRMMng::set_ToStudyPlay() {
    // begin_Study refuses inside a study, so the mode is checked before the message goes out.
    if (Now_Mod != GoModeRecord && Now_Mod != GoModeFreeBoard)
        return 0;
    netSD_BGStudy();
    // The count and the last colour are taken before begin_Study, so its changes cannot affect
    // them.
    const int moves = int(Logic_Board->play_history.stone_id.size());
    const bool lastBlack = moves > 0 &&
                           Logic_Board->play_history.stone_id.last().st_color == GoColorBlack;
    begin_Study();
    // begin_Study has changed Now_Mod by now: GoModeTryMoves means that the study came from a
    // record, otherwise from the free board. On the free board the move count decides: after 7
    // moves white goes on, after 8 black.
    if (Now_Mod == GoModeTryMoves)
        Is_BlackTurn = !((St_Index > 0 && lastBlack) || (St_Index == 0 && Yd_index == 1));
    else
        Is_BlackTurn = moves % 2 == 0;
    return 1;
}

int TZQGoStudyRMMng::set_ToStudyOnly() {
    if (!end_Study())
        return 0;
    netSD_EndStudy();
    return 1;
}

// Stones and marks from the mouse.

void TZQGoStudyRMMng::edit_Stone(int x, int y, int col, bool alternate) {
    if (!place_Stone(x, y, col, !alternate))
        return;
    // The marks are cleared and reported before the stone is, so the messages keep that order. A
    // refused stone sends nothing.
    clear_Marks(true);
    netSD_GoStone(x, y, col);
    if (TMainForm* main = TMainForm::instance())
        main->WMGoStone(Room_ID, TZQGoUtils::get_GoStoneMsgLongInt(x, y, col));
}

// Past '9' or 'Z' no mark is placed until Char_Add is set again. Every mode other than the number
// one is held to the letter range.
bool TZQGoStudyRMMng::is_MarkCharValid() const {
    if (Mark_Mode == GoEditNumberMark)
        return Char_Add >= QLatin1Char('1') && Char_Add <= QLatin1Char('9');
    return Char_Add >= QLatin1Char('A') && Char_Add <= QLatin1Char('Z');
}

void TZQGoStudyRMMng::edit_Mark(int x, int y) {
    if (!is_MarkCharValid() || !Logic_Board->is_OnBoard(x, y))
        return;
    // Kept because Char_Add moves on before the messages are built: placing 'C' leaves 'D' for the
    // next click, while 'C' is sent.
    const QChar mark = Char_Add;
    place_Mark(x, y, mark);
    Char_Add = QChar(mark.unicode() + 1);
    netSD_GoMark(x, y, mark);
    if (TMainForm* main = TMainForm::instance())
        main->WMGoMark(Room_ID, TZQGoUtils::get_GoMarkMsgLongInt(x, y, mark));
}

// Mouse.

void TZQGoStudyRMMng::ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
                                         int Y) {
    // The result is not needed, as edit_Stone and edit_Mark send their own messages.
    edit_ByPress(Button, X, Y, is_EditMode());
}

void TZQGoStudyRMMng::ShowCtrl_MouseMove(Qt::KeyboardModifiers, int X, int Y) {
    track_EditCursor(X, Y, is_EditMode());
}
