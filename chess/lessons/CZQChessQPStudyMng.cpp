#include "chess/lessons/CZQChessQPStudyMng.h"

#include "client/CMainForm.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <utility>

namespace {

struct StudyMoveNotice {
    int result;
    QString TZQGOLangDic::*text;
};

// What a study move that ends the game tells the user.
template <TZQChessKind Kind> constexpr auto studyMng_MoveNotices() {
    if constexpr (Kind == TZQChessKind::International)
        return std::array{StudyMoveNotice{ZQIC_MV_KINGTAKEN, &TZQGOLangDic::MSG_CHSKILLKING},
                          StudyMoveNotice{ZQIC_MV_MATE, &TZQGOLangDic::MSG_CHSKINGBEDD},
                          StudyMoveNotice{ZQIC_MV_STALEMATE, &TZQGOLangDic::MSG_CHSBIHE}};
    else
        return std::array{StudyMoveNotice{ZQCC_MV_NOREPLY, &TZQGOLangDic::MSG_CHSKINGBEDD},
                          StudyMoveNotice{ZQCC_MV_KINGTAKEN, &TZQGOLangDic::MSG_CHSKILLKING}};
}

} // namespace

template <TZQChessKind Kind>
TZQChessQPStudyMng<Kind>::TZQChessQPStudyMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix) {
    this->Mng_Mode = ModeNone;
    TZQBoardPaintBox* marks = this->paint_ctrl->layers.ctl_marks;
    if (!marks)
        return;
    marks->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        ShowCtrl_MouseDown(button, x, y);
    };
    marks->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { ShowCtrl_MouseMove(x, y); };
    // The Chinese-chess board keeps its hover when the mouse leaves.
    if constexpr (IsIChs)
        marks->OnMouseLeave = [this] { ShowCtrl_MouseLeave(); };
}

// Loading

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::Load_QPFile(const QString& filename) {
    QiPu loaded;
    if (loaded.loadFromFile(filename) < 0)
        return false;
    Manul_Chs = std::move(loaded);
    Index_QPStep = 0;
    this->Mng_Mode = ModeRecord;
    reset_ToRecordStart();
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::Load_QPString(const QString& qpstr) {
    // Texts from other users: the reader refuses whatever is no record.
    QiPu loaded;
    try {
        if (loaded.loadFromString(qpstr, false) < 0)
            return false;
    } catch (const TZQChessRecordError&) {
        return false;
    }
    Manul_Chs = std::move(loaded);
    Add_Marks.clear();
    Index_QPStep = 0;
    this->Mng_Mode = ModeRecord;
    add_mode = AddNothing;
    reset_ToRecordStart();
    doqp_goEnd();
    return true;
}

template <TZQChessKind Kind>
bool TZQChessQPStudyMng<Kind>::Load_QPScmDmInfo(const ZQMornaSmcDgm_Info& scminfo) {
    return Load_QPString(scminfo.sdgm_qpinfo);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::reset_ToRecordStart() {
    if (!Manul_Chs.add_stones.isEmpty())
        this->the_board->ini_BoardByAddStones(&Manul_Chs.add_stones);
    else
        this->the_board->ini_StoneToBoard();
    show_Position();
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::show_Position() {
    this->ini_StonesAndData();
    this->paint_ctrl->clrDraw_ChrNumMarks();
    this->repaint_Mark();
}

// Record navigation

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goNext() {
    if (Index_QPStep < 0 || record_Count() == 0)
        return false;
    if (past_RecordEnd()) {
        to_PaintAddMark();
        return false;
    }
    const Move move = Manul_Chs.stone_id.at(Index_QPStep);
    // A move the board refuses would leave the index ahead of the board.
    if (Game::play_Shown(*this, move) < 0)
        return false;
    ++Index_QPStep;
    if (past_RecordEnd())
        to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goNext5() {
    if (Index_QPStep < 0 || record_Count() == 0)
        return false;
    for (int k = 0; k < 5 && !past_RecordEnd(); ++k) {
        if (Game::play_Model(*this, Manul_Chs.stone_id.at(Index_QPStep)) < 0)
            break;
        ++Index_QPStep;
    }
    to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goEnd() {
    if (Index_QPStep < 0)
        return false;
    if (record_Count() == 0) {
        to_PaintAddMark();
        return false;
    }
    while (!past_RecordEnd()) {
        if (Game::play_Model(*this, Manul_Chs.stone_id.at(Index_QPStep)) < 0)
            break;
        ++Index_QPStep;
    }
    to_ResizeBdSize();
    return true;
}

// Stepping back: a record move, a study move or a set-up piece, by mode.

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goPres() {
    switch (this->Mng_Mode) {
    case ModeRecord:
        if (Index_QPStep <= 0 || record_Count() == 0)
            return false;
        this->goBack_OneStepBase();
        --Index_QPStep;
        clear_AddMark();
        return true;
    case ModeStudy:
        if (Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
            return false;
        this->goBack_OneStepBase();
        if (!St_AddMoves.isEmpty())
            St_AddMoves.removeLast();
        --Index_StdStep;
        clear_AddMark();
        return true;
    case ModeSetup:
        return setup_BackOne();
    default:
        return false;
    }
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goPres5() {
    switch (this->Mng_Mode) {
    case ModeRecord:
        if (Index_QPStep <= 0 || record_Count() == 0)
            return false;
        for (int k = 0; k < 5 && Index_QPStep > 0; ++k) {
            --Index_QPStep;
            this->go_LogicBackOneStep();
        }
        to_ResizeBdSize();
        return true;
    case ModeStudy:
        if (Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
            return false;
        for (int k = 0; k < 5 && Index_StdStep > 0; ++k) {
            --Index_StdStep;
            this->go_LogicBackOneStep();
            if (!St_AddMoves.isEmpty())
                St_AddMoves.removeLast();
        }
        clear_AddMark();
        to_ResizeBdSize();
        return true;
    case ModeSetup: {
        // True whenever a piece was taken back, in both games.
        bool taken = false;
        for (int k = 0; k < 5; ++k)
            taken = setup_BackOne() || taken;
        return taken;
    }
    default:
        return false;
    }
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goStart() {
    switch (this->Mng_Mode) {
    case ModeRecord:
        Index_QPStep = 0;
        reset_ToRecordStart();
        to_PaintAddMark();
        return true;
    case ModeStudy:
        if (Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
            return false;
        while (Index_StdStep > 0) {
            this->go_LogicBackOneStep();
            --Index_StdStep;
        }
        clear_AddMark();
        St_AddMoves.clear();
        to_ResizeBdSize();
        return true;
    case ModeSetup:
        this->the_board->clear_Board();
        show_Position();
        return true;
    default:
        return false;
    }
}

// Study

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::do_BeginStudy() {
    if (this->Mng_Mode == ModeSetup) {
        // The set-up becomes a record without moves from which the study starts.
        St_BoardStones = this->the_board->add_stones;
        QiPu start;
        start.set_AddStList(&St_BoardStones);
        if (!Load_QPString(start.get_SaveQiPuString()))
            return false;
        doqp_goEnd();
        St_AddMoves.clear();
        // Marks placed during the set-up do not pass into the study.
        clear_AddMark();
        this->Mng_Mode = ModeStudy;
        Index_StdStep = 0;
        return true;
    }
    if (this->Mng_Mode != ModeRecord)
        return false;
    this->Mng_Mode = ModeStudy;
    add_mode = AddNothing;
    St_AddMoves.clear();
    St_BoardStones = this->the_board->get_NowBoardStones();
    clear_AddMark();
    Index_StdStep = 0;
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::do_EndStudy() {
    if (this->Mng_Mode != ModeStudy)
        return false;
    // Letters and marks of the study go in both games, whatever was studied.
    clear_AddMark();
    clear_StatusMarks();
    doqp_goStart();
    this->Mng_Mode = ModeRecord;
    add_mode = AddNothing;
    Index_StdStep = 0;
    this->drop_Selection();
    Game::clear_Targets(*this);
    this->repaint_Mark();
    to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::clear_StatusMarks() {
    if constexpr (IsIChs)
        this->paint_ctrl->clrDraw_StsMarkLayer();
    else
        this->paint_ctrl->clrDraw_MarkLayer();
}

// Set-up

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::clear_Board() {
    this->the_board->clear_Board();
    set_FirstDown(true);
    this->Mng_Mode = ModeSetup;
    add_mode = AddNothing;
    Index_QPStep = -1;
    Index_StdStep = -1;
    Add_Marks.clear();
    St_BoardStones.clear();
    St_AddMoves.clear();
    show_Position();
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::clear_AddMark() {
    Add_Marks.clear();
    this->paint_ctrl->clrDraw_ChrNumMarks();
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::set_AddToBoardStone(const Stone& st) {
    if (st.c_type <= 0 || st.c_type > Game::PieceTypes || !Base::Board::is_Colour(st.c_col))
        return false;
    add_stone = st;
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::add_SetupPiece(const TPoint& at) {
    if (add_stone.c_type < 1 || !Base::Board::is_Colour(add_stone.c_col))
        return false;
    if (!this->the_board->add_OneStoneInBD(add_stone, at)) {
        show_Notice(Game::RefusedSetup);
        return false;
    }
    if constexpr (IsIChs) {
        this->paint_ctrl->Draw_Stone(at.x(), at.y(), *this->the_board, this->is_FirstDown);
    } else {
        const TPoint screen = this->to_Screen(at);
        this->paint_ctrl->Draw_Stone(screen.x(), screen.y(), this->the_board->cell(at));
    }
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::setup_BackOne() {
    const Stone taken = this->the_board->del_LastAddOneStone();
    const TPoint at = taken.c_pos;
    if (at.x() < 0 || at.y() < 0)
        return false;
    if constexpr (IsIChs) {
        this->paint_ctrl->clrDraw_Stone(at.x(), at.y(), *this->the_board, this->is_FirstDown);
    } else {
        const TPoint screen = this->to_Screen(at);
        this->paint_ctrl->Dw_ClnShaDow(screen.x(), screen.y());
        this->paint_ctrl->Dw_ClnStone(screen.x(), screen.y());
    }
    return true;
}

// Letter marks

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::add_LetterMark(const TPoint& at) {
    if (Add_Marks.size() >= MaxLetterMarks)
        return false;
    Mark mark;
    mark.mk_pos = at;
    mark.mk_val = QString(QChar(u'A' + int(Add_Marks.size())));
    Add_Marks.append(mark);
    draw_Marks({mark});
    return true;
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::draw_Marks(const QList<Mark>& marks) {
    for (const Mark& mark : marks) {
        // Marks of a record come from outside: one off the board is none.
        if (!Base::Board::is_CorctPos(mark.mk_pos))
            continue;
        const TPoint screen = this->to_Screen(mark.mk_pos);
        this->paint_ctrl->Draw_ChrMark(screen.x(), screen.y(), mark.mk_val);
    }
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::to_PaintAddMark() {
    this->paint_ctrl->clrDraw_ChrNumMarks();
    if (this->Mng_Mode == ModeStudy || this->Mng_Mode == ModeSetup)
        draw_Marks(Add_Marks);
    else if (this->Mng_Mode == ModeRecord && past_RecordEnd())
        draw_Marks(Manul_Chs.add_marks);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::to_ResizeBdSize() {
    Base::to_ResizeBdSize();
    to_PaintAddMark();
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::to_PaintBoardCod() {
    Base::to_PaintBoardCod();
    to_PaintAddMark();
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::set_FirstDown(bool firstdown) {
    if constexpr (IsIChs)
        this->set_IsWhiteDown(firstdown);
    else
        this->set_IsRedDown(firstdown);
}

// The diagram

template <TZQChessKind Kind> ZQMornaSmcDgm_Info TZQChessQPStudyMng<Kind>::get_NowScmDgm() const {
    QiPu study;
    study.set_QiPuAttrInfo(Manul_Chs);
    study.set_AddStList(&St_BoardStones);
    study.set_StepList(&St_AddMoves);
    study.set_AddMarkList(&Add_Marks);
    ZQMornaSmcDgm_Info diagram;
    const TMainForm* main = TMainForm::instance();
    if (main && main->USER_INFO)
        diagram.sdgm_usid = main->USER_INFO->user_id;
    diagram.sdgm_qpinfo = study.get_SaveQiPuString();
    return diagram;
}

// Clicks and hover

template <TZQChessKind Kind>
void TZQChessQPStudyMng<Kind>::ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y) {
    const TPoint screen = this->transClickPosToLogicPos(x, y);
    if (!Base::Board::is_CorctPos(screen))
        return;
    const TPoint at = this->to_Screen(screen);
    if constexpr (Game::RightButtonShowsHint) {
        if (button == Qt::RightButton)
            return this->show_CodHint(x, y, at);
    }
    if (this->Mng_Mode == ModeSetup) {
        if (add_mode == AddMark)
            add_LetterMark(at);
        else if (add_mode == AddPiece)
            add_SetupPiece(at);
    } else if (this->Mng_Mode == ModeStudy) {
        study_Click(screen, at);
    }
}

template <TZQChessKind Kind>
void TZQChessQPStudyMng<Kind>::study_Click(const TPoint& screen, const TPoint& at) {
    if (Game::is_Busy(*this))
        return;
    if (add_mode == AddMark) {
        add_LetterMark(at);
        return;
    }
    if (this->sel_pos.x() < 0 || this->sel_pos.y() < 0) {
        // The international base selects by screen square, the Chinese one by point.
        if (this->the_board->is_Occupied(at))
            Game::select_Piece(*this, IsIChs ? screen : at);
        return;
    }
    study_Move(at);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::study_Move(const TPoint& at) {
    const TPoint from = this->sel_pos;
    int promotion = -1;
    const int result = Game::play_Own(*this, from, at, promotion);
    if (result < 0)
        return;
    St_AddMoves.append(Game::make_Move(from, at, promotion, result));
    ++Index_StdStep;
    show_MoveNotice(result);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::show_MoveNotice(int result) const {
    for (const StudyMoveNotice& notice : studyMng_MoveNotices<Kind>())
        if (notice.result == result)
            return show_Notice(notice.text);
}

template <TZQChessKind Kind>
void TZQChessQPStudyMng<Kind>::show_Notice(QString TZQGOLangDic::*text) const {
    const TMainForm* main = TMainForm::instance();
    if (main && main->LANG_DIC)
        platform::MessageBox::show(main->LANG_DIC->*text);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::ShowCtrl_MouseMove(int x, int y) {
    if (this->Mng_Mode == ModeStudy)
        this->to_Paint_MouseMove(x, y);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::ShowCtrl_MouseLeave() {
    if (this->Mng_Mode == ModeStudy)
        this->to_Paint_MouseMove(-1, -1);
}

template class TZQChessQPStudyMng<TZQChessKind::Chinese>;
template class TZQChessQPStudyMng<TZQChessKind::International>;
