#include "chess/lessons/CZQChessLessonMngBase.h"

#include "client/CMainForm.h"
#include "platform/messagebox/MessageBox.h"

template <TZQChessKind Kind>
TZQChessLessonMngBase<Kind>::TZQChessLessonMngBase(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {
    Manul_Chs.initial_sgf();
    this->Mng_Mode = ChsLessonEmpty;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::is_StudyMode(int mode) {
    return mode == ChsLessonSetupStudy || mode == ChsLessonOpeningStudy ||
           mode == ChsLessonRecordStudy;
}

template <TZQChessKind Kind>
void TZQChessLessonMngBase<Kind>::show_Notice(QString TZQGOLangDic::*text) const {
    TMainForm* main = TMainForm::instance();
    if (!main || !main->LANG_DIC)
        return;
    // Queued, so a message received meanwhile is still handled.
    const QString shown = main->LANG_DIC->*text;
    main->post_ModalRun([shown] { platform::MessageBox::show(shown); });
}

// Marks

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::draw_Mark(const Mark& mark) {
    if (!is_OnBoard(mark.mk_pos.x(), mark.mk_pos.y()))
        return;
    const TPoint cell = this->to_Screen(mark.mk_pos);
    this->paint_ctrl->Draw_ChrMark(cell.x(), cell.y(), mark.mk_val);
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::clear_AddMark() {
    const bool had = !Add_Marks.isEmpty();
    Add_Marks.clear();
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
    Add_Marks.append(mark);
    draw_Mark(mark);
}

// The letter layer always shows what the mode shows, so it is drawn afresh.
template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::to_PaintAddMark() {
    this->paint_ctrl->clrDraw_ChrNumMarks();
    const int mode = this->Mng_Mode;
    const QList<Mark>* shown = nullptr;
    if (mode == ChsLessonSetup || is_StudyMode(mode))
        shown = &Add_Marks;
    else if (mode == ChsLessonSetupPlay && this->get_HisStoneMVCount() == 0)
        shown = &Manul_Chs.add_marks;
    else if (mode == ChsLessonRecord && (record_Count() == 0 || at_RecordEnd()))
        shown = &Manul_Chs.add_marks;
    if (shown)
        for (const Mark& mark : *shown)
            draw_Mark(mark);
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::to_ResizeBdSize() {
    Base::to_ResizeBdSize();
    to_PaintAddMark();
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::to_PaintBoardCod() {
    Base::to_PaintBoardCod();
    to_PaintAddMark();
}

// Pieces

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::set_AddToBoardStone(const Stone& st) {
    if (!is_Piece(st.c_type, st.c_col))
        return false;
    add_stone = st;
    return true;
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::draw_Piece(const TPoint& at) {
    const TPoint cell = this->to_Screen(at);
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
        this->paint_ctrl->Dw_ClnShaDow(cell.x(), cell.y());
        this->paint_ctrl->Dw_ClnStone(cell.x(), cell.y());
    }
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_PlaceStone(const TPoint& at) {
    if (!is_Piece(add_stone.c_type, add_stone.c_col))
        return false;
    if (!this->the_board->add_OneStoneInBD(add_stone, at)) {
        show_Notice(Game::RefusedSetup);
        return false;
    }
    draw_Piece(at);
    return true;
}

// Modes

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::clear_Lists() {
    Add_Marks.clear();
    St_BoardStones.clear();
    St_AddMoves.clear();
    Ply_AddMoves.clear();
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_ClrBoardAll() {
    if (this->Mng_Mode == ChsLessonEmpty)
        return false;
    this->the_board->clear_Board();
    this->ini_StonesAndData();
    this->paint_ctrl->clrDraw_ChrNumMarks();
    this->Mng_Mode = ChsLessonEmpty;
    add_mode = AddNothing;
    Index_QPStep = Index_StdStep = -1;
    clear_Lists();
    Manul_Chs.initial_sgf();
    return true;
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::do_NewBoardAll() {
    this->the_board->clear_Board();
    Game::show_Opening(*this);
    this->paint_ctrl->clrDraw_ChrNumMarks();
    this->Mng_Mode = ChsLessonOpeningPlay;
    add_mode = AddNothing;
    Index_QPStep = Index_StdStep = -1;
    clear_Lists();
    Manul_Chs.initial_sgf();
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_EnterSetup() {
    if (this->Mng_Mode != ChsLessonEmpty)
        return false;
    this->Mng_Mode = ChsLessonSetup;
    St_BoardStones.clear();
    St_AddMoves.clear();
    Ply_AddMoves.clear();
    return true;
}

// The set-up becomes the lesson record the play starts from; the marks stay
// on the board until the first move.
template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::do_SetupToPlay() {
    Manul_Chs.initial_sgf();
    Manul_Chs.set_AddStList(&this->the_board->add_stones);
    Manul_Chs.set_AddMarkList(&Add_Marks);
    Ply_AddMoves.clear();
    Index_QPStep = 0;
    this->Mng_Mode = ChsLessonSetupPlay;
    add_mode = AddNothing;
}

template <TZQChessKind Kind>
bool TZQChessLessonMngBase<Kind>::do_LoadFromString(const QString& qpstr) {
    QiPu parsed;
    int read = -1;
    try {
        read = parsed.loadFromString(qpstr, false);
    } catch (const TZQChessRecordError&) {
        read = -1;
    }
    if (read < 0) {
        show_Notice(&TZQGOLangDic::ERR_SGFERROR);
        return false;
    }
    Manul_Chs.initial_sgf();
    Manul_Chs.set_QiPuAttrInfo(parsed);
    Add_Marks.clear();
    Index_QPStep = 0;
    this->Mng_Mode = ChsLessonRecord;
    add_mode = AddNothing;
    reset_ToRecordStart();
    to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::reset_ToRecordStart() {
    if (!Manul_Chs.add_stones.isEmpty())
        this->the_board->ini_BoardByAddStones(&Manul_Chs.add_stones);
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
    St_BoardStones.clear();
    St_AddMoves.clear();
    clear_AddMark();
    St_BoardStones = this->the_board->get_NowBoardStones();
    Index_StdStep = 0;
    this->Mng_Mode = study;
    clear_Status();
    return true;
}

// The marks go in both games, with or without study moves, so every board
// leaves the study alike.
template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::do_EndStudy() {
    if (!is_StudyMode(this->Mng_Mode))
        return false;
    clear_AddMark();
    study_Start();
    this->Mng_Mode -= 1;
    add_mode = AddNothing;
    Index_StdStep = 0;
    clear_Status();
    return true;
}

template <TZQChessKind Kind> void TZQChessLessonMngBase<Kind>::keep_Move(const Move& move) {
    clear_AddMark();
    const int mode = this->Mng_Mode;
    if (mode == ChsLessonSetupPlay || mode == ChsLessonOpeningPlay) {
        Ply_AddMoves.append(move);
    } else if (is_StudyMode(mode)) {
        St_AddMoves.append(move);
        ++Index_StdStep;
    }
}

// Forward through the record

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Next() {
    if (this->Mng_Mode != ChsLessonRecord || Index_QPStep < 0)
        return false;
    if (record_Count() == 0 || at_RecordEnd()) {
        to_PaintAddMark();
        return false;
    }
    Game::play_Shown(*this, Manul_Chs.stone_id[Index_QPStep]);
    ++Index_QPStep;
    if (at_RecordEnd())
        to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Next5() {
    if (this->Mng_Mode != ChsLessonRecord || Index_QPStep < 0)
        return false;
    if (record_Count() == 0 || at_RecordEnd()) {
        to_PaintAddMark();
        return false;
    }
    for (int step = 0; step < 5 && !at_RecordEnd(); ++step)
        Game::play_Model(*this, Manul_Chs.stone_id[Index_QPStep++]);
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_End() {
    if (this->Mng_Mode != ChsLessonRecord || Index_QPStep < 0)
        return false;
    if (record_Count() == 0 || at_RecordEnd()) {
        to_PaintAddMark();
        return false;
    }
    while (!at_RecordEnd())
        Game::play_Model(*this, Manul_Chs.stone_id[Index_QPStep++]);
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::go_Jump(int stdx) {
    if (Index_QPStep < 0 || record_Count() == 0)
        return false;
    if (stdx == Index_QPStep)
        return true;
    while (Index_QPStep < stdx && !at_RecordEnd())
        Game::play_Model(*this, Manul_Chs.stone_id[Index_QPStep++]);
    while (stdx < Index_QPStep && Index_QPStep > 0) {
        --Index_QPStep;
        this->go_LogicBackOneStep();
    }
    to_ResizeBdSize();
    return true;
}

// Back, by mode

template <TZQChessKind Kind>
bool TZQChessLessonMngBase<Kind>::by_Mode(Step setup, Step play, Step record, Step study) {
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
    if (!is_OnBoard(taken.c_pos.x(), taken.c_pos.y()))
        return false;
    erase_Piece(taken.c_pos);
    return true;
}

// True whenever a piece came off, however few there were.
template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::setup_Back5() {
    bool taken = false;
    for (int step = 0; step < 5; ++step)
        taken = setup_Back() || taken;
    return taken;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::setup_Start() {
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
    if (moves == 0 || Ply_AddMoves.isEmpty() || !this->goBack_OneStepBase())
        return false;
    Ply_AddMoves.removeLast();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::play_Back5() {
    if (this->get_HisStoneMVCount() == 0 || Ply_AddMoves.isEmpty())
        return false;
    for (int step = 0; step < 5 && !Ply_AddMoves.isEmpty() && this->go_LogicBackOneStep(); ++step)
        Ply_AddMoves.removeLast();
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::play_Start() {
    if (this->get_HisStoneMVCount() == 0 || Ply_AddMoves.isEmpty())
        return false;
    while (this->go_LogicBackOneStep()) {
    }
    Ply_AddMoves.clear();
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::record_Back() {
    if (record_Count() == 0) {
        to_PaintAddMark();
        return false;
    }
    if (Index_QPStep <= 0 || !this->goBack_OneStepBase())
        return false;
    this->paint_ctrl->clrDraw_ChrNumMarks();
    --Index_QPStep;
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::record_Back5() {
    if (record_Count() == 0) {
        to_PaintAddMark();
        return false;
    }
    if (Index_QPStep <= 0)
        return false;
    for (int step = 0; step < 5 && Index_QPStep > 0; ++step) {
        --Index_QPStep;
        this->go_LogicBackOneStep();
    }
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::record_Start() {
    if (record_Count() == 0) {
        to_PaintAddMark();
        return false;
    }
    if (Index_QPStep <= 0)
        return false;
    Index_QPStep = 0;
    reset_ToRecordStart();
    to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::study_Back() {
    if (Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0 || !this->goBack_OneStepBase())
        return false;
    St_AddMoves.removeLast();
    --Index_StdStep;
    clear_AddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::study_Back5() {
    if (Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
        return false;
    for (int step = 0; step < 5 && Index_StdStep > 0 && this->go_LogicBackOneStep(); ++step) {
        --Index_StdStep;
        St_AddMoves.removeLast();
    }
    clear_AddMark();
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessLessonMngBase<Kind>::study_Start() {
    if (Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
        return false;
    while (Index_StdStep > 0 && this->go_LogicBackOneStep())
        --Index_StdStep;
    Index_StdStep = 0;
    clear_AddMark();
    St_AddMoves.clear();
    to_ResizeBdSize();
    return true;
}

// The record of what the board shows, for the study dialog.

template <TZQChessKind Kind> QString TZQChessLessonMngBase<Kind>::get_NowStdyDlgQPString() const {
    QiPu shown;
    shown.initial_sgf();
    const QList<Stone>& setup = this->the_board->add_stones;
    switch (this->Mng_Mode) {
    case ChsLessonSetup:
        shown.set_AddStList(&setup);
        shown.set_AddMarkList(&Add_Marks);
        break;
    case ChsLessonSetupPlay:
        shown.set_AddStList(&setup);
        shown.set_AddMarkList(&Add_Marks);
        shown.set_StepList(&Ply_AddMoves);
        break;
    case ChsLessonOpeningPlay:
        shown.set_StepList(&Ply_AddMoves);
        break;
    case ChsLessonRecord:
        shown.set_QiPuAttrInfo(Manul_Chs);
        break;
    case ChsLessonRecordStudy:
        shown.set_QiPuBaseInfo(Manul_Chs);
        [[fallthrough]];
    case ChsLessonSetupStudy:
    case ChsLessonOpeningStudy:
        shown.set_AddStList(&St_BoardStones);
        shown.set_AddMarkList(&Add_Marks);
        shown.set_StepList(&St_AddMoves);
        break;
    default:
        break;
    }
    return shown.get_SaveQiPuString();
}

template class TZQChessLessonMngBase<TZQChessKind::Chinese>;
template class TZQChessLessonMngBase<TZQChessKind::International>;
