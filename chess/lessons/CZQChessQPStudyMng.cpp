/*
 * Runs a board on which a chess record is stepped through, studied with own moves, or set up piece
 * by piece. Mng_Mode selects between these: loading enters record mode, clear_Board enters set-up,
 * and do_BeginStudy and do_EndStudy lead into and out of a study. Index_QPStep counts the record
 * moves played on the board, Index_StdStep the study moves kept in St_AddMoves. Board, index and
 * move list have to change together, because stepping back relies on their agreement. Clicks are
 * turned into board points and then become pieces, letters or study moves.
 */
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
    // The two games have their own result codes and tables of different length, three entries
    // against two, so the array type is deduced separately for each game.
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
    : Record(Owner, resmix) {
    // Until a record is loaded or the board is cleared, placing, hover and steps back do nothing
    // in this mode, and Index_QPStep at -1 holds off the forward steps.
    this->Mng_Mode = ModeNone;
    this->route_MarkMouse(this, &TZQChessQPStudyMng::ShowCtrl_MouseDown,
                          &TZQChessQPStudyMng::ShowCtrl_MouseMove,
                          &TZQChessQPStudyMng::ShowCtrl_MouseLeave);
}

// Loading

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::Load_QPFile(const QString& filename) {
    // Reading into a local record keeps the current one, with its step and mode, when the file is
    // refused. After success the board stays at the starting position, whereas Load_QPString goes
    // on to the last move.
    QiPu loaded;
    if (loaded.loadFromFile(filename) < 0)
        return false;
    this->Manul_Chs = std::move(loaded);
    this->Index_QPStep = 0;
    this->Mng_Mode = ModeRecord;
    reset_ToRecordStart();
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::Load_QPString(const QString& qpstr) {
    // Texts from other users: the reader refuses whatever is no record.
    QiPu loaded;
    // The reader can refuse a text by a negative result or by throwing; both end in false before
    // any member has changed.
    try {
        if (loaded.loadFromString(qpstr, false) < 0)
            return false;
    } catch (const TZQChessRecordError&) {
        return false;
    }
    this->Manul_Chs = std::move(loaded);
    this->Add_Marks.clear();
    this->Index_QPStep = 0;
    this->Mng_Mode = ModeRecord;
    this->add_mode = this->AddNothing;
    reset_ToRecordStart();
    // The result is ignored on purpose: a record without moves makes doqp_goEnd return false, yet
    // it has been loaded.
    doqp_goEnd();
    return true;
}

template <TZQChessKind Kind>
bool TZQChessQPStudyMng<Kind>::Load_QPScmDmInfo(const ZQMornaSmcDgm_Info& scminfo) {
    return Load_QPString(scminfo.sdgm_qpinfo);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::reset_ToRecordStart() {
    // A record with its own set-up pieces starts from them, any other from the board's default
    // position. Only the board is reset here, so callers set Index_QPStep to 0 themselves, and
    // Manul_Chs must already hold the new record.
    if (!this->Manul_Chs.add_stones.isEmpty())
        this->the_board->ini_BoardByAddStones(&this->Manul_Chs.add_stones);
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
    if (this->Index_QPStep < 0 || this->record_Count() == 0)
        return false;
    // The index is that of the next move to play. With 6 moves it runs from 0 to 6, and 6 means
    // the end, where the record's own letters are shown.
    if (past_RecordEnd()) {
        to_PaintAddMark();
        return false;
    }
    const Move move = this->Manul_Chs.stone_id.at(this->Index_QPStep);
    // A move the board refuses would leave the index ahead of the board.
    if (Game::play_Shown(*this, move) < 0)
        return false;
    ++this->Index_QPStep;
    if (past_RecordEnd())
        to_PaintAddMark();
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goNext5() {
    if (this->Index_QPStep < 0 || this->record_Count() == 0)
        return false;
    // Fewer than five moves are played near the end: from step 4 of 6 the loop plays moves 4 and 5
    // and stops at 6. A refused move also stops it, with the index still matching the board. The
    // redraw after the loop shows the result and, at the end, the record's letters.
    for (int k = 0; k < 5 && !past_RecordEnd(); ++k) {
        if (Game::play_Model(*this, this->Manul_Chs.stone_id.at(this->Index_QPStep)) < 0)
            break;
        ++this->Index_QPStep;
    }
    this->to_ResizeBdSize();
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goEnd() {
    if (this->Index_QPStep < 0)
        return false;
    // An empty record is at its end already, since 0 > -1, so its letters belong on the starting
    // position and are painted here.
    if (this->record_Count() == 0) {
        to_PaintAddMark();
        return false;
    }
    while (!past_RecordEnd()) {
        if (Game::play_Model(*this, this->Manul_Chs.stone_id.at(this->Index_QPStep)) < 0)
            break;
        ++this->Index_QPStep;
    }
    this->to_ResizeBdSize();
    return true;
}

// Stepping back: a record move, a study move or a set-up piece, by mode.

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::doqp_goPres() {
    switch (this->Mng_Mode) {
    case ModeRecord:
        if (this->Index_QPStep <= 0 || this->record_Count() == 0)
            return false;
        this->goBack_OneStepBase();
        --this->Index_QPStep;
        clear_AddMark();
        return true;
    case ModeStudy:
        if (this->Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
            return false;
        this->goBack_OneStepBase();
        // The undone move leaves the list as well, so that a diagram taken now holds just the
        // moves still on the board.
        if (!this->St_AddMoves.isEmpty())
            this->St_AddMoves.removeLast();
        --this->Index_StdStep;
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
        if (this->Index_QPStep <= 0 || this->record_Count() == 0)
            return false;
        for (int k = 0; k < 5 && this->Index_QPStep > 0; ++k) {
            --this->Index_QPStep;
            this->go_LogicBackOneStep();
        }
        this->to_ResizeBdSize();
        return true;
    case ModeStudy:
        if (this->Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
            return false;
        for (int k = 0; k < 5 && this->Index_StdStep > 0; ++k) {
            --this->Index_StdStep;
            this->go_LogicBackOneStep();
            if (!this->St_AddMoves.isEmpty())
                this->St_AddMoves.removeLast();
        }
        // The letters were set for the position being left. Emptying the list before the redraw
        // gives to_PaintAddMark nothing to bring back.
        clear_AddMark();
        this->to_ResizeBdSize();
        return true;
    case ModeSetup: {
        // True whenever a piece was taken back, in both games.
        bool taken = false;
        // setup_BackOne has to stand on the left: with taken first, the short circuit would stop
        // the removals after one piece. With 3 pieces on the board, three calls succeed, two
        // return false, and the result is still true.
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
        this->Index_QPStep = 0;
        reset_ToRecordStart();
        to_PaintAddMark();
        return true;
    case ModeStudy:
        if (this->Index_StdStep <= 0 || this->get_HisStoneMVCount() == 0)
            return false;
        // Takes back the moves on the board one by one; the list is emptied in one go afterwards.
        // The study's starting position is thereby reached without resetting the record.
        while (this->Index_StdStep > 0) {
            this->go_LogicBackOneStep();
            --this->Index_StdStep;
        }
        clear_AddMark();
        this->St_AddMoves.clear();
        this->to_ResizeBdSize();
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
        this->St_BoardStones = this->the_board->add_stones;
        QiPu start;
        start.set_AddStList(&this->St_BoardStones);
        // The set-up passes through the text form and the normal loader, so it meets the same
        // checks as any record. On refusal the board stays in set-up mode.
        if (!Load_QPString(start.get_SaveQiPuString()))
            return false;
        doqp_goEnd();
        this->St_AddMoves.clear();
        // Marks placed during the set-up do not pass into the study.
        clear_AddMark();
        // Must follow the load, which switches to ModeRecord.
        this->Mng_Mode = ModeStudy;
        this->Index_StdStep = 0;
        return true;
    }
    if (this->Mng_Mode != ModeRecord)
        return false;
    this->Mng_Mode = ModeStudy;
    this->add_mode = this->AddNothing;
    this->St_AddMoves.clear();
    // Keeps the position from which the study starts, for get_NowScmDgm. Index_QPStep is left
    // alone, so the record's place is still known when the study ends.
    this->St_BoardStones = this->the_board->get_NowBoardStones();
    clear_AddMark();
    this->Index_StdStep = 0;
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::do_EndStudy() {
    if (this->Mng_Mode != ModeStudy)
        return false;
    // Letters and marks of the study go in both games, whatever was studied.
    clear_AddMark();
    clear_StatusMarks();
    // Has to run while the mode is still ModeStudy, where it undoes just the study moves. In
    // ModeRecord the same call would throw the record back to step 0.
    doqp_goStart();
    this->Mng_Mode = ModeRecord;
    this->add_mode = this->AddNothing;
    this->Index_StdStep = 0;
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
    this->add_mode = this->AddNothing;
    // The old record stays in Manul_Chs; the index of -1 is what makes the forward steps refuse to
    // play it on the set-up board.
    this->Index_QPStep = -1;
    this->Index_StdStep = -1;
    this->Add_Marks.clear();
    this->St_BoardStones.clear();
    this->St_AddMoves.clear();
    show_Position();
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::clear_AddMark() {
    this->Add_Marks.clear();
    this->paint_ctrl->clrDraw_ChrNumMarks();
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::add_SetupPiece(const TPoint& at) {
    // Guards against a click before a piece was chosen. The upper limit of the type is checked in
    // set_AddToBoardStone.
    if (this->add_stone.c_type < 1 || !Base::Board::is_Colour(this->add_stone.c_col))
        return false;
    if (!this->the_board->add_OneStoneInBD(this->add_stone, at)) {
        show_Notice(Game::RefusedSetup);
        return false;
    }
    if constexpr (IsIChs) {
        this->paint_ctrl->Draw_Stone(at.x(), at.y(), *this->the_board, this->is_FirstDown);
    } else {
        // This painter wants a screen square, while the international one takes the board point
        // together with the board's direction.
        const TPoint screen = this->to_Screen(at);
        this->paint_ctrl->Draw_Stone(screen.x(), screen.y(), this->the_board->cell(at));
    }
    return true;
}

template <TZQChessKind Kind> bool TZQChessQPStudyMng<Kind>::setup_BackOne() {
    const Stone taken = this->the_board->del_LastAddOneStone();
    const TPoint at = taken.c_pos;
    // A negative position means there was no set-up piece to take back.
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
    // Letters follow the count of marks: after three marks the next is D, and the 26th is Z. A
    // further one is refused, as the alphabet has run out.
    if (this->Add_Marks.size() >= this->MaxLetterMarks)
        return false;
    Mark mark;
    mark.mk_pos = at;
    mark.mk_val = QString(QChar(u'A' + int(this->Add_Marks.size())));
    this->Add_Marks.append(mark);
    this->draw_Marks({mark});
    return true;
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::to_PaintAddMark() {
    // Clearing first lets this be called after any redraw without letters piling up. Study and
    // set-up show the user's own letters; a record shows its own, and only at its end.
    this->paint_ctrl->clrDraw_ChrNumMarks();
    if (this->Mng_Mode == ModeStudy || this->Mng_Mode == ModeSetup)
        this->draw_Marks(this->Add_Marks);
    else if (this->Mng_Mode == ModeRecord && past_RecordEnd())
        this->draw_Marks(this->Manul_Chs.add_marks);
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
    // The diagram takes its attributes from the record but starts at the study's position. A study
    // of 3 moves begun at step 12 is saved as that position plus 3 moves, without the 12 before
    // it.
    study.set_QiPuAttrInfo(this->Manul_Chs);
    study.set_AddStList(&this->St_BoardStones);
    study.set_StepList(&this->St_AddMoves);
    study.set_AddMarkList(&this->Add_Marks);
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
    // to_Screen works in both directions, as turning the board twice restores it: here it makes a
    // board point from a screen square, and in add_SetupPiece the reverse.
    const TPoint at = this->to_Screen(screen);
    if constexpr (Game::RightButtonShowsHint) {
        if (button == Qt::RightButton)
            return this->show_CodHint(x, y, at);
    }
    if (this->Mng_Mode == ModeSetup) {
        if (this->add_mode == this->AddMark)
            add_LetterMark(at);
        else if (this->add_mode == this->AddPiece)
            add_SetupPiece(at);
    } else if (this->Mng_Mode == ModeStudy) {
        study_Click(screen, at);
    }
}

template <TZQChessKind Kind>
void TZQChessQPStudyMng<Kind>::study_Click(const TPoint& screen, const TPoint& at) {
    // Nothing is accepted while the game reports itself busy, neither a letter nor a move.
    if (Game::is_Busy(*this))
        return;
    if (this->add_mode == this->AddMark) {
        add_LetterMark(at);
        return;
    }
    // A negative sel_pos means no piece is selected. The first click then selects an occupied
    // point, and the next one is tried as that piece's move.
    if (this->sel_pos.x() < 0 || this->sel_pos.y() < 0) {
        // The international base selects by screen square, the Chinese one by point.
        if (this->the_board->is_Occupied(at))
            Game::select_Piece(*this, IsIChs ? screen : at);
        return;
    }
    study_Move(at);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::study_Move(const TPoint& at) {
    // Copied beforehand because playing the move may change sel_pos, and the stored move still
    // needs its starting point.
    const TPoint from = this->sel_pos;
    int promotion = -1;
    const int result = Game::play_Own(*this, from, at, promotion);
    // A refused move is not stored, which keeps Index_StdStep equal to the length of St_AddMoves.
    if (result < 0)
        return;
    this->St_AddMoves.append(Game::make_Move(from, at, promotion, result));
    ++this->Index_StdStep;
    show_MoveNotice(result);
}

template <TZQChessKind Kind> void TZQChessQPStudyMng<Kind>::show_MoveNotice(int result) const {
    // Results without an entry in the table pass silently, as ordinary moves do.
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
    // The point (-1, -1) lies off the board, so no square counts as hovered any more.
    if (this->Mng_Mode == ModeStudy)
        this->to_Paint_MouseMove(-1, -1);
}

// The member bodies are visible only here, and the header declares both instances extern; without
// these lines other users of the class would not link.
template class TZQChessQPStudyMng<TZQChessKind::Chinese>;
template class TZQChessQPStudyMng<TZQChessKind::International>;
