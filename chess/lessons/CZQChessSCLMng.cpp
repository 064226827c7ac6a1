/*
 * Runs the teacher's side of a chess lesson, applying each operation to the local board and then
 * sending it through the game's bean. The inherited board methods make the change and report
 * whether something happened, and the announce helpers send only when it did. Mouse clicks take
 * different paths by mode: placing in the set-up, marking in a study, selecting and moving in
 * play. With no bean available the board still changes and nothing is sent.
 */
#include "chess/lessons/CZQChessSCLMng.h"

#include "chess/CZQChessTrsBean.h"
#include "client/CMainForm.h"

template <TZQChessKind Kind>
TZQChessSCLMng<Kind>::TZQChessSCLMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Core(Owner, resmix) {
    // Marks can be cleared inside the base class, so the message for it hangs on this hook instead
    // of on one of the methods here.
    this->on_MarksCleared = [this] { announce(true, &Bean::dts_CChsSclAppCLMK); };
    this->route_MarkMouse(this, &TZQChessSCLMng::ShowCtrl_MouseDown,
                          &TZQChessSCLMng::ShowCtrl_MouseMove,
                          &TZQChessSCLMng::ShowCtrl_MouseLeave);
}

// Returns null when there is no main window or its bean is not of this game's type. Callers test
// for it and then skip the sending.
template <TZQChessKind Kind> typename TZQChessSCLMng<Kind>::Bean* TZQChessSCLMng<Kind>::bean() const {
    TMainForm* main = TMainForm::instance();
    if (!main)
        return nullptr;
    if constexpr (Game::IsIChs)
        return dynamic_cast<Bean*>(&main->get_IChsTrsBean());
    else
        return dynamic_cast<Bean*>(&main->get_CChsTrsBean());
}

// The argument is evaluated before the call, so the board has already changed when the message
// goes out. The flag is handed back so that callers can return it directly.
template <TZQChessKind Kind>
bool TZQChessSCLMng<Kind>::announce(bool changed, void (Bean::*sender)(int)) {
    if (changed)
        if (Bean* b = bean())
            (b->*sender)(this->Room_ID);
    return changed;
}

// Index_QPStep is read after the step was made, so the message carries the position reached, not
// the one left.
template <TZQChessKind Kind>
bool TZQChessSCLMng<Kind>::announce_Step(bool changed, void (Bean::*sender)(int, int)) {
    if (changed)
        if (Bean* b = bean())
            (b->*sender)(this->Room_ID, this->Index_QPStep);
    return changed;
}

// Modes

template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::set_ClrBoardAll() {
    return announce(this->do_ClrBoardAll(), &Bean::dts_CChsSclAppCLBD);
}

template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::set_NewBoardAll() {
    this->do_NewBoardAll();
    return announce(true, &Bean::dts_CChsSclAppNBPYMD);
}

// In a study this only switches marking off; a request to switch it on returns true and leaves
// add_mode as the room wrote it. Elsewhere true enters the set-up, and false leaves it, which
// works only while the mode is the set-up.
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::set_MoadToAdd(bool isadd) {
    if (Core::is_StudyMode(this->Mng_Mode)) {
        // In a study the frame switches between moving and marking.
        if (!isadd)
            this->add_mode = Core::AddNothing;
        return true;
    }
    if (isadd)
        return announce(this->do_EnterSetup(), &Bean::dts_CChsSclAppCBADMD);
    return this->Mng_Mode == ChsLessonSetup && leave_Setup();
}

// Checks the placed pieces before play may start from them. Code -2 refuses in both games; code -1
// refuses in Chinese chess only, and international chess goes on with it. After a refusal the
// board stays in the set-up and nothing is sent.
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::leave_Setup() {
    const int valid = this->the_board->is_ValidAddStones();
    if (valid == -2) {
        this->show_Notice(Game::KingMissing);
        return false;
    }
    if constexpr (!Game::IsIChs) {
        if (valid == -1) {
            this->show_Notice(&TZQGOLangDic::MSG_CCKINGCNOTFCIN);
            return false;
        }
    }
    this->do_SetupToPlay();
    return announce(true, &Bean::dts_CChsSclAppCBPYMD);
}

template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::set_ToStudy(bool isstdy) {
    if (isstdy)
        return announce(this->do_BeginStudy(), &Bean::dts_CChsSclAppSTDBG);
    return announce(this->do_EndStudy(), &Bean::dts_CChsSclAppSTDED);
}

// Records

template <TZQChessKind Kind>
bool TZQChessSCLMng<Kind>::doqp_LoadFromString(const QString& qpstr, bool needNtSend) {
    // The text must be accepted by the own board first; a rejected record is never sent on.
    if (!this->do_LoadFromString(qpstr))
        return false;
    if (needNtSend)
        if (Bean* b = bean())
            b->dts_CChsSclAppLDQP(this->Room_ID, qpstr);
    return true;
}

// The record reader decodes the file by its byte-order mark; the students get
// the decoded text.
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_LoadFromFile(const QString& fname) {
    // Read into a separate record, so a file that cannot be read leaves the lesson board as it
    // was.
    typename Core::QiPu read;
    if (read.loadFromFile(fname) < 0) {
        this->show_Notice(&TZQGOLangDic::ERR_SGFERROR);
        return false;
    }
    return doqp_LoadFromString(read.qipu_cont, true);
}

template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_goNext() {
    return announce_Step(this->go_Next(), &Bean::dts_CChsSclAppGONEXT);
}
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_goNext5() {
    return announce_Step(this->go_Next5(), &Bean::dts_CChsSclAppGONEXT5);
}
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_goEnd() {
    return announce_Step(this->go_End(), &Bean::dts_CChsSclAppGOEND);
}
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_goPres() {
    return announce_Step(this->go_Pres(), &Bean::dts_CChsSclAppGOPRES);
}
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_goPres5() {
    return announce_Step(this->go_Pres5(), &Bean::dts_CChsSclAppGOPRES5);
}
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::doqp_goStart() {
    return announce_Step(this->go_Start(), &Bean::dts_CChsSclAppGOSTART);
}

// Placing

template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::to_AddMark(const TPoint& at) {
    if (this->Add_Marks.size() >= Core::MaxLetterMarks)
        return false;
    const QString letter(QChar(char16_t(u'A' + this->Add_Marks.size())));
    this->do_AddMark(at, letter);
    if (Bean* b = bean())
        b->dts_CChsSclAppCBADMK(this->Room_ID, at.x(), at.y(), letter);
    return true;
}

// A refused placing sends nothing. The message takes colour and type from add_stone, the same
// piece the board was just given.
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::to_AddStone(const TPoint& at) {
    if (!this->do_PlaceStone(at))
        return false;
    if (Bean* b = bean())
        b->dts_CChsSclAppCBADST(this->Room_ID, at.x(), at.y(), this->add_stone.c_col,
                                this->add_stone.c_type);
    return true;
}

// Clicks

template <TZQChessKind Kind>
void TZQChessSCLMng<Kind>::ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y) {
    const TPoint cell = this->transClickPosToLogicPos(x, y);
    // A click beside the board gives a cell outside it and ends here, before that cell is used to
    // look anything up.
    if (!Core::is_OnBoard(cell.x(), cell.y()))
        return;
    // Two coordinates are in use from here on: cell is the raw square of the click, at is that
    // square passed through to_Screen.
    const TPoint at = this->to_Screen(cell);
    if constexpr (Game::RightButtonShowsHint) {
        if (button == Qt::RightButton)
            return this->show_CodHint(x, y, at);
    }
    const int mode = this->Mng_Mode;
    if (mode == ChsLessonEmpty)
        return;
    if (mode == ChsLessonSetup) {
        if (this->add_mode == Core::AddMark)
            to_AddMark(at);
        else if (this->add_mode == Core::AddPiece)
            to_AddStone(at);
        return;
    }
    // A loaded record is moved through by its step buttons, so clicks do not play on it.
    if (Game::is_Busy(*this) || mode == ChsLessonRecord)
        return;
    if (Core::is_StudyMode(mode) && this->add_mode == Core::AddMark) {
        to_AddMark(at);
        return;
    }
    // A selection outside the board means that no piece is selected. The first click therefore
    // picks an occupied square, and the next one is taken as the target of the move.
    if (!Core::is_OnBoard(this->sel_pos.x(), this->sel_pos.y())) {
        if (this->the_board->is_Occupied(at))
            Game::select_Piece(*this, Game::IsIChs ? cell : at);
        return;
    }
    do_OwnMove(at);
}

template <TZQChessKind Kind> void TZQChessSCLMng<Kind>::do_OwnMove(const TPoint& target) {
    // Copied before playing, so that the message and the kept move use the starting square
    // whatever the play does to sel_pos.
    const TPoint source = this->sel_pos;
    int promotion = -1;
    const int result = Game::play_Own(*this, source, target, promotion);
    // A negative result is a move that was not made: it is neither sent nor kept.
    if (result < 0)
        return;
    if (Bean* b = bean())
        b->dts_CChsSclAppGOSTEP(this->Room_ID, source.x(), source.y(), target.x(), target.y(),
                                promotion);
    this->keep_Move(Game::make_Move(source, target, promotion, result));
    show_Result(result);
}

template <TZQChessKind Kind> void TZQChessSCLMng<Kind>::show_Result(int result) const {
    // Chinese chess names a mate by the code international chess uses for stalemate.
    struct Verdict {
        int result;
        QString TZQGOLangDic::*text;
    };
    static constexpr Verdict IChsVerdicts[] = {{ZQIC_MV_KINGTAKEN, &TZQGOLangDic::MSG_CHSKILLKING},
                                               {ZQIC_MV_MATE, &TZQGOLangDic::MSG_CHSKINGBEDD},
                                               {ZQIC_MV_STALEMATE, &TZQGOLangDic::MSG_CHSBIHE}};
    static constexpr Verdict CChsVerdicts[] = {{ZQCC_MV_KINGTAKEN, &TZQGOLangDic::MSG_CHSKILLKING},
                                               {ZQCC_MV_NOREPLY, &TZQGOLangDic::MSG_CHSKINGBEDD}};
    // A result without an entry in the game's table shows nothing.
    const auto show = [&](const auto& verdicts) {
        for (const Verdict& v : verdicts)
            if (v.result == result)
                this->show_Notice(v.text);
    };
    if constexpr (Game::IsIChs)
        show(IChsVerdicts);
    else
        show(CChsVerdicts);
}

// Hover painting belongs to the modes in which a move can be played; set-up, plain record and
// empty board have none.
template <TZQChessKind Kind> bool TZQChessSCLMng<Kind>::takes_Hover() const {
    const int mode = this->Mng_Mode;
    return mode == ChsLessonSetupPlay || mode == ChsLessonOpeningPlay || Core::is_StudyMode(mode);
}

template <TZQChessKind Kind> void TZQChessSCLMng<Kind>::ShowCtrl_MouseMove(int x, int y) {
    if (takes_Hover())
        this->to_Paint_MouseMove(x, y);
}

template <TZQChessKind Kind> void TZQChessSCLMng<Kind>::ShowCtrl_MouseLeave() {
    // The point (-1, -1) is no square, so the hover painting gets no square to show once the mouse
    // has left.
    if (takes_Hover())
        this->to_Paint_MouseMove(-1, -1);
}

template class TZQChessSCLMng<TZQChessKind::Chinese>;
template class TZQChessSCLMng<TZQChessKind::International>;
