/*
 * Keeps the state of a lesson board for both games, with Mng_Mode deciding which operations apply
 * and Game supplying what differs between them. A board goes from empty through set-up to play,
 * starts directly from the opening, or holds a loaded record; a study can branch off from play or
 * record and returns to it. Three lines of moves are kept apart: the record in Manul_Chs with
 * Index_QPStep, free play in Ply_AddMoves, and the study in St_AddMoves with Index_StdStep. Steps
 * of five moves change the model alone and finish with a single to_ResizeBdSize. The bool results
 * tell the caller whether the operation applied.
 */
#include "chess/lessons/CZQChessLessonMngBase.h"

#include "client/CMainForm.h"
#include "platform/messagebox/MessageBox.h"

template <TZQChessKind Kind>
TZQChessLessonMngBase<Kind>::TZQChessLessonMngBase(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Record(Owner, resmix) {
    this->Manul_Chs.initial_sgf();
    this->Mng_Mode = ChsLessonEmpty;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::is_StudyMode(int mode) {
    return mode == ChsLessonSetupStudy || mode == ChsLessonOpeningStudy ||
           mode == ChsLessonRecordStudy;
}

// The text is named by a pointer to a dictionary member, so callers need no dictionary of their
// own. Without a main window or dictionary the notice is dropped silently.
template <TZQChessKind Kind>
void TZQChessLessonMngBase<Kind>::show_Notice(QString TZQGOLangDic::*text) const {
    TMainForm* main = TMainForm::instance();
    if (!main || !main->LANG_DIC)
        return;
    // Queued, so a message received meanwhile is still handled.
    const QString shown = main->LANG_DIC->*text;
    // The lambda owns a copy of the text, so it stays valid after this method has returned.
    main->post_ModalRun([shown] { platform::MessageBox::show(shown); });
}

// Marks

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::clear_AddMark() {
    // Taken before the list is emptied, as both the callback and the result depend on it. The
    // layer is wiped in either case, because it may be showing the record's marks, which are not
    // in Add_Marks.
    const bool had = !this->Add_Marks.isEmpty();
    this->Add_Marks.clear();
    this->paint_ctrl->clrDraw_ChrNumMarks();
    if (had && on_MarksCleared)
        on_MarksCleared();
    return had;
}

template <TZQChessKind Kind>
void TZQChessLessonMngBase<Kind>::do_AddMark(const TPoint& at, const QString& text) {
    Mark mark;
    mark.mk_pos = at;
    mark.mk_val = text;
    this->Add_Marks.append(mark);
    // Only the new mark is passed on, since the earlier ones are already on the layer.
    this->draw_Marks({mark});
}

// The letter layer always shows what the mode shows, so it is drawn afresh.
template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::to_PaintAddMark() {
    this->paint_ctrl->clrDraw_ChrNumMarks();
    const int mode = this->Mng_Mode;
    // Stays null when the mode has no marks to show, as in opening play, and the layer is then
    // left empty. The record's own marks belong to its end: with 30 moves they appear at step 30
    // and not at step 12. A record without moves shows them at once.
    const QList<Mark>* shown = nullptr;
    if (mode == ChsLessonSetup || is_StudyMode(mode))
        shown = &this->Add_Marks;
    else if (mode == ChsLessonSetupPlay && this->get_HisStoneMVCount() == 0)
        shown = &this->Manul_Chs.add_marks;
    else if (mode == ChsLessonRecord && (this->record_Count() == 0 || at_RecordEnd()))
        shown = &this->Manul_Chs.add_marks;
    if (shown)
        this->draw_Marks(*shown);
}

// Pieces

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::draw_Piece(const TPoint& at) {
    const TPoint cell = this->to_Screen(at);
    // The two painters expect different coordinates: international chess takes the board point
    // with the board and its direction, Chinese chess takes the screen cell that to_Screen has
    // already worked out.
    if constexpr (Game::IsIChs)
        this->paint_ctrl->Draw_Stone(at.x(), at.y(), *this->the_board, this->is_FirstDown);
    else
        this->paint_ctrl->Draw_Stone(cell.x(), cell.y(), this->the_board->cell(at));
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::erase_Piece(const TPoint& at) {
    if constexpr (Game::IsIChs) {
        this->paint_ctrl->clrDraw_Stone(at.x(), at.y(), *this->the_board, this->is_FirstDown);
    } else {
        const TPoint cell = this->to_Screen(at);
        // Shadow and piece are cleaned separately here, so both calls are needed to leave the cell
        // empty.
        this->paint_ctrl->Dw_ClnShaDow(cell.x(), cell.y());
        this->paint_ctrl->Dw_ClnStone(cell.x(), cell.y());
    }
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_PlaceStone(const TPoint& at) {
    // With no valid piece chosen the click is ignored without a notice; only a refusal by the
    // board itself is reported.
    if (!this->is_Piece(this->add_stone.c_type, this->add_stone.c_col))
        return false;
    if (!this->the_board->add_OneStoneInBD(this->add_stone, at)) {
        show_Notice(Game::RefusedSetup);
        return false;
    }
    // Drawn only after the board has accepted the piece, because draw_Piece hands the painter the
    // board's contents.
    draw_Piece(at);
    return true;
}

// Modes

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::clear_Lists() {
    // Covers the marks, the study and the free play, but not Manul_Chs, which the callers reset
    // themselves.
    this->Add_Marks.clear();
    this->St_BoardStones.clear();
    this->St_AddMoves.clear();
    Ply_AddMoves.clear();
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_ClrBoardAll() {
    if (this->Mng_Mode == ChsLessonEmpty)
        return false;
    this->the_board->clear_Board();
    this->ini_StonesAndData();
    this->paint_ctrl->clrDraw_ChrNumMarks();
    this->Mng_Mode = ChsLessonEmpty;
    this->add_mode = this->AddNothing;
    // -1 means that there is no record to walk through: can_GoForward and go_Jump refuse a
    // negative Index_QPStep.
    this->Index_QPStep = this->Index_StdStep = -1;
    clear_Lists();
    this->Manul_Chs.initial_sgf();
    return true;
}

// Unlike do_ClrBoardAll this works from any mode, including a running study, and so has nothing to
// refuse.
template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::do_NewBoardAll() {
    this->the_board->clear_Board();
    Game::show_Opening(*this);
    this->paint_ctrl->clrDraw_ChrNumMarks();
    this->Mng_Mode = ChsLessonOpeningPlay;
    this->add_mode = this->AddNothing;
    this->Index_QPStep = this->Index_StdStep = -1;
    clear_Lists();
    this->Manul_Chs.initial_sgf();
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_EnterSetup() {
    // Only an empty board may enter the set-up, so placed pieces do not mix with those of a game
    // or record.
    if (this->Mng_Mode != ChsLessonEmpty)
        return false;
    this->Mng_Mode = ChsLessonSetup;
    this->St_BoardStones.clear();
    this->St_AddMoves.clear();
    Ply_AddMoves.clear();
    return true;
}

// The set-up becomes the lesson record the play starts from; the marks stay
// on the board until the first move.
template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::do_SetupToPlay() {
    // The record is reset first, since the pieces and marks are then put into it. The mode is not
    // tested here, so the caller has to be in the set-up already.
    this->Manul_Chs.initial_sgf();
    this->Manul_Chs.set_AddStList(&this->the_board->add_stones);
    // The marks go into the record as well because to_PaintAddMark reads them from there in this
    // mode as long as no move has been made.
    this->Manul_Chs.set_AddMarkList(&this->Add_Marks);
    Ply_AddMoves.clear();
    this->Index_QPStep = 0;
    this->Mng_Mode = ChsLessonSetupPlay;
    this->add_mode = this->AddNothing;
}

template <TZQChessKind Kind>
bool TZQChessLessonMngBase<Kind>::do_LoadFromString(const QString& qpstr) {
    // Parsed into a separate object, so a text that fails leaves the board, the mode and the
    // present record as they were.
    QiPu parsed;
    int read = -1;
    try {
        read = parsed.loadFromString(qpstr, false);
    } catch (const TZQChessRecordError&) {
        // An exception and a negative result are brought to the same value and share one notice.
        read = -1;
    }
    if (read < 0) {
        show_Notice(&TZQGOLangDic::ERR_SGFERROR);
        return false;
    }
    this->Manul_Chs.initial_sgf();
    this->Manul_Chs.set_QiPuAttrInfo(parsed);
    this->Add_Marks.clear();
    this->Index_QPStep = 0;
    this->Mng_Mode = ChsLessonRecord;
    this->add_mode = this->AddNothing;
    // Mode and index are set before this point because to_PaintAddMark chooses by them: at step 0
    // a record with moves shows no marks, one without moves shows them immediately.
    reset_ToRecordStart();
    to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::reset_ToRecordStart() {
    // A record without placed pieces starts from the game's normal opening position.
    if (!this->Manul_Chs.add_stones.isEmpty())
        this->the_board->ini_BoardByAddStones(&this->Manul_Chs.add_stones);
    else
        this->the_board->ini_StoneToBoard();
    this->ini_StonesAndData();
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::clear_Status() {
    this->drop_Selection();
    Game::clear_Targets(*this);
    this->repaint_Mark();
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_BeginStudy() {
    int study;
    switch (this->Mng_Mode) {
    case ChsLessonSetupPlay:
        study = ChsLessonSetupStudy;
        break;
    case ChsLessonOpeningPlay:
        study = ChsLessonOpeningStudy;
        break;
    case ChsLessonRecord:
        study = ChsLessonRecordStudy;
        break;
    default:
        return false;
    }
    this->St_BoardStones.clear();
    this->St_AddMoves.clear();
    clear_AddMark();
    // The position at the branching point. get_NowStdyDlgQPString later writes it as the set-up
    // from which the study moves start.
    this->St_BoardStones = this->the_board->get_NowBoardStones();
    // Index_QPStep is left alone, so after the study a record goes on from the step where it was
    // interrupted.
    this->Index_StdStep = 0;
    this->Mng_Mode = study;
    clear_Status();
    return true;
}

// The marks go in both games, with or without study moves, so every board
// leaves the study alike.
template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_EndStudy() {
    if (!is_StudyMode(this->Mng_Mode))
        return false;
    // Cleared here and not left to study_Start, which returns early when no study move was made.
    clear_AddMark();
    study_Start();
    // Relies on each study mode being numbered one above the mode it branches from. Renumbering
    // these constants without keeping that distance would return the board to the wrong mode.
    this->Mng_Mode -= 1;
    this->add_mode = this->AddNothing;
    this->Index_StdStep = 0;
    clear_Status();
    return true;
}

// Only books the move and does not touch the board. In record mode nothing is stored and just the
// marks go. During a study Index_StdStep equals the length of St_AddMoves, so the two must change
// together.
template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::keep_Move(const Move& move) {
    clear_AddMark();
    const int mode = this->Mng_Mode;
    if (mode == ChsLessonSetupPlay || mode == ChsLessonOpeningPlay) {
        Ply_AddMoves.append(move);
    } else if (is_StudyMode(mode)) {
        this->St_AddMoves.append(move);
        ++this->Index_StdStep;
    }
}

// Forward through the record

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::can_GoForward() {
    if (this->Mng_Mode != ChsLessonRecord || this->Index_QPStep < 0)
        return false;
    if (!has_Record())
        return false;
    if (!at_RecordEnd())
        return true;
    // Asking to go on at the end changes no position but draws the record's marks again.
    to_PaintAddMark();
    return false;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Next() {
    if (!can_GoForward())
        return false;
    // Index_QPStep is the number of moves already played and thus the index of the next one. At 3
    // this plays stone_id[3], the fourth move, and the index becomes 4.
    Game::play_Shown(*this, this->Manul_Chs.stone_id[this->Index_QPStep]);
    ++this->Index_QPStep;
    if (at_RecordEnd())
        to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Next5() {
    if (!can_GoForward())
        return false;
    // Stops early at the end: from step 7 of a 10-move record it plays moves 7, 8 and 9 and leaves
    // the index at 10.
    for (int step = 0; step < 5 && !at_RecordEnd(); ++step)
        Game::play_Model(*this, this->Manul_Chs.stone_id[this->Index_QPStep++]);
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_End() {
    if (!can_GoForward())
        return false;
    while (!at_RecordEnd())
        Game::play_Model(*this, this->Manul_Chs.stone_id[this->Index_QPStep++]);
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Jump(int stdx) {
    if (this->Index_QPStep < 0 || this->record_Count() == 0)
        return false;
    if (stdx == this->Index_QPStep)
        return true;
    // At most one of the two loops has work to do, and both stop at the record's limits. In a
    // 25-move record a target of 40 ends at 25 and a negative one at 0.
    while (this->Index_QPStep < stdx && !at_RecordEnd())
        Game::play_Model(*this, this->Manul_Chs.stone_id[this->Index_QPStep++]);
    while (stdx < this->Index_QPStep && this->Index_QPStep > 0) {
        --this->Index_QPStep;
        this->go_LogicBackOneStep();
    }
    this->to_ResizeBdSize();
    return true;
}

// Back, by mode

template <TZQChessKind Kind>
bool TZQChessLessonMngBase<Kind>::by_Mode(Step setup, Step play, Step record, Step study) {
    // Set-up play and opening play share a handler because both keep their moves in Ply_AddMoves.
    // An empty board reaches the default case and gives false.
    switch (this->Mng_Mode) {
    case ChsLessonSetup:
        return (this->*setup)();
    case ChsLessonSetupPlay:
    case ChsLessonOpeningPlay:
        return (this->*play)();
    case ChsLessonRecord:
        return (this->*record)();
    default:
        return is_StudyMode(this->Mng_Mode) && (this->*study)();
    }
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Pres() {
    return by_Mode(&TZQChessLessonMngBase::setup_Back, &TZQChessLessonMngBase::play_Back,
                   &TZQChessLessonMngBase::record_Back, &TZQChessLessonMngBase::study_Back);
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Pres5() {
    return by_Mode(&TZQChessLessonMngBase::setup_Back5, &TZQChessLessonMngBase::play_Back5,
                   &TZQChessLessonMngBase::record_Back5, &TZQChessLessonMngBase::study_Back5);
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Start() {
    return by_Mode(&TZQChessLessonMngBase::setup_Start, &TZQChessLessonMngBase::play_Start,
                   &TZQChessLessonMngBase::record_Start, &TZQChessLessonMngBase::study_Start);
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::setup_Back() {
    const Stone taken = this->the_board->del_LastAddOneStone();
    // A position off the board is the sign that there was no piece left to take.
    if (!is_OnBoard(taken.c_pos.x(), taken.c_pos.y()))
        return false;
    erase_Piece(taken.c_pos);
    return true;
}

// True whenever a piece came off, however few there were.
template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::setup_Back5() {
    bool taken = false;
    // setup_Back stands first in the expression so that it runs on each round; with taken in
    // front, the short circuit would stop after the first piece.
    for (int step = 0; step < 5; ++step)
        taken = setup_Back() || taken;
    return taken;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::setup_Start() {
    // The result concerns pieces only. The marks in Add_Marks survive, which is why they are drawn
    // again below.
    const bool had = !this->the_board->add_stones.isEmpty();
    this->the_board->clear_Board();
    this->ini_StonesAndData();
    to_PaintAddMark();
    return had;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::play_Back() {
    const int moves = this->get_HisStoneMVCount();
    if (moves <= 1)
        to_PaintAddMark();
    // The board steps back before the list is shortened, so a refused step leaves Ply_AddMoves in
    // agreement with the board.
    if (moves == 0 || Ply_AddMoves.isEmpty() || !this->goBack_OneStepBase())
        return false;
    Ply_AddMoves.removeLast();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::play_Back5() {
    if (this->get_HisStoneMVCount() == 0 || Ply_AddMoves.isEmpty())
        return false;
    // Ends after five moves, when the list is empty, or when the board refuses. With three moves
    // played, three are taken back.
    for (int step = 0; step < 5 && !Ply_AddMoves.isEmpty() && this->go_LogicBackOneStep(); ++step)
        Ply_AddMoves.removeLast();
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::play_Start() {
    if (this->get_HisStoneMVCount() == 0 || Ply_AddMoves.isEmpty())
        return false;
    // The condition does the work: it takes back one move per round until the board refuses.
    while (this->go_LogicBackOneStep()) {
    }
    Ply_AddMoves.clear();
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::has_Record() {
    if (this->record_Count() > 0)
        return true;
    // A record without moves has nothing to step through, but its marks are put back on the layer
    // before the caller gives up.
    to_PaintAddMark();
    return false;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::record_Back() {
    if (!has_Record())
        return false;
    if (this->Index_QPStep <= 0 || !this->goBack_OneStepBase())
        return false;
    // The marks shown belong to the record's end, and this step has left it.
    this->paint_ctrl->clrDraw_ChrNumMarks();
    --this->Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::record_Back5() {
    if (!has_Record())
        return false;
    if (this->Index_QPStep <= 0)
        return false;
    // The index alone limits the loop: from step 3 it makes three steps and ends at 0.
    for (int step = 0; step < 5 && this->Index_QPStep > 0; ++step) {
        --this->Index_QPStep;
        this->go_LogicBackOneStep();
    }
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::record_Start() {
    if (!has_Record())
        return false;
    if (this->Index_QPStep <= 0)
        return false;
    this->Index_QPStep = 0;
    // Sets up the starting position afresh instead of taking the moves back one by one.
    reset_ToRecordStart();
    // has_Record has ensured at least one move, so at step 0 this call just leaves the mark layer
    // empty.
    to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::study_Back() {
    // The step count keeps the study from going behind its branching point, though the board's
    // history also holds the earlier moves. After 12 moves of play and 2 of study, only those 2
    // can be taken back.
    if (this->Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0 || !this->goBack_OneStepBase())
        return false;
    this->St_AddMoves.removeLast();
    --this->Index_StdStep;
    clear_AddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::study_Back5() {
    if (this->Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
        return false;
    // Index and list shrink together, and only after the board has made its step.
    for (int step = 0; step < 5 && this->Index_StdStep > 0 && this->go_LogicBackOneStep(); ++step) {
        --this->Index_StdStep;
        this->St_AddMoves.removeLast();
    }
    clear_AddMark();
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::study_Start() {
    if (this->Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
        return false;
    // Only the index is counted down here; the list is emptied in one go after the loop.
    while (this->Index_StdStep > 0 && this->go_LogicBackOneStep())
        --this->Index_StdStep;
    this->Index_StdStep = 0;
    clear_AddMark();
    this->St_AddMoves.clear();
    this->to_ResizeBdSize();
    return true;
}

// The record of what the board shows, for the study dialog.

template <TZQChessKind Kind> QString TZQChessLessonMngBase<Kind>::get_NowStdyDlgQPString() const {
    // Built in an object of its own, so asking for the text changes neither the lesson's record
    // nor the board.
    QiPu shown;
    shown.initial_sgf();
    const QList<Stone>& setup = this->the_board->add_stones;
    switch (this->Mng_Mode) {
    case ChsLessonSetup:
        shown.set_AddStList(&setup);
        shown.set_AddMarkList(&this->Add_Marks);
        break;
    case ChsLessonSetupPlay:
        shown.set_AddStList(&setup);
        shown.set_AddMarkList(&this->Add_Marks);
        shown.set_StepList(&Ply_AddMoves);
        break;
    case ChsLessonOpeningPlay:
        // No pieces are given, which stands for the normal opening, as in reset_ToRecordStart.
        shown.set_StepList(&Ply_AddMoves);
        break;
    case ChsLessonRecord:
        shown.set_QiPuAttrInfo(this->Manul_Chs);
        break;
    case ChsLessonRecordStudy:
        // Adds the loaded record's base information and then continues like the other studies: the
        // text starts from the branching position and holds the study moves, not the record's.
        shown.set_QiPuBaseInfo(this->Manul_Chs);
        [[fallthrough]];
    case ChsLessonSetupStudy:
    case ChsLessonOpeningStudy:
        shown.set_AddStList(&this->St_BoardStones);
        shown.set_AddMarkList(&this->Add_Marks);
        shown.set_StepList(&this->St_AddMoves);
        break;
    default:
        break;
    }
    return shown.get_SaveQiPuString();
}

// The member definitions are visible only in this unit, so both games have to be instantiated here
// for other units to link.
template class TZQChessLessonMngBase<TZQChessKind::Chinese>;
template class TZQChessLessonMngBase<TZQChessKind::International>;
