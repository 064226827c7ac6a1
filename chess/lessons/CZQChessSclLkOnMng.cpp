/*
 * Repeats the teacher's board operations on a second board from plain values and can rebuild a
 * lesson already in progress. Received squares and pieces are checked here and then handed to the
 * inherited board methods. Rebuilding uses the same receiving methods in the order the lesson
 * went: base position, moves, then a study line with its marks. A refused move or mark is left out
 * and the rest goes on.
 */
#include "chess/lessons/CZQChessSclLkOnMng.h"

template <TZQChessKind Kind>
TZQChessSclLkOnMng<Kind>::TZQChessSclLkOnMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Core(Owner, resmix) {
    if constexpr (Game::RightButtonShowsHint) {
        // The handler is set only if the marks layer exists, and only in the game whose right
        // button shows the hint.
        if (TZQBoardPaintBox* layer = this->paint_ctrl->layers.ctl_marks)
            layer->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                        int y) { ShowCtrl_MouseDown(button, x, y); };
    }
}

template <TZQChessKind Kind>
void TZQChessSclLkOnMng<Kind>::ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y) {
    if constexpr (Game::RightButtonShowsHint) {
        const TPoint cell = this->transClickPosToLogicPos(x, y);
        if (button == Qt::RightButton && Core::is_OnBoard(cell.x(), cell.y()))
            this->show_CodHint(x, y, this->to_Screen(cell));
    }
}

// Entering a running lesson

template <TZQChessKind Kind>
void TZQChessSclLkOnMng<Kind>::play_Moves(const QList<Move>& moves) {
    // The result of each move is ignored: a refused one is skipped and the following ones are
    // still tried.
    for (const Move& m : moves)
        NtRec_GOSTEP(m.src_pos.x(), m.src_pos.y(), m.dst_pos.x(), m.dst_pos.y(),
                     Game::promotion_Of(m));
}

template <TZQChessKind Kind> void TZQChessSclLkOnMng<Kind>::add_Marks(const QList<Mark>& marks) {
    for (const Mark& mark : marks)
        NtRec_AdMark(mark.mk_pos.x(), mark.mk_pos.y(), mark.mk_val);
}

template <TZQChessKind Kind>
void TZQChessSclLkOnMng<Kind>::study_From(const QList<Move>& moves, const QList<Mark>& marks) {
    // The study has to begin before the moves are replayed, so that they belong to it and not to
    // the main line.
    set_ToStudy(true);
    play_Moves(moves);
    add_Marks(marks);
}

template <TZQChessKind Kind>
void TZQChessSclLkOnMng<Kind>::NtIniMng_ALL(int rmmode, const QString& qpinfo, int nowstpidx,
                                            const QList<Stone>& addstlist,
                                            const QList<Mark>& admklist,
                                            const QList<Move>& stplaymvlist,
                                            const QList<Move>& ststdymvlist,
                                            const QList<Mark>& stdymklist) {
    // The board is cleared first, whatever the mode, so that nothing of an earlier lesson remains;
    // an unknown mode then leaves it cleared.
    set_ClrBoardAll();
    switch (rmmode) {
    case ChsLessonSetup:
    case ChsLessonSetupPlay:
    case ChsLessonSetupStudy:
        // All three set-up modes begin in the set-up, because the pieces have to be placed before
        // play can start from them. The later modes then go on from there.
        this->Mng_Mode = ChsLessonSetup;
        for (const Stone& st : addstlist)
            NtRec_CBADST(st.c_pos.x(), st.c_pos.y(), st.c_col, st.c_type);
        add_Marks(admklist);
        if (rmmode == ChsLessonSetup)
            return;
        // Ends the placing, so that the moves after it are played from the finished set-up.
        set_MngModeToCBPlay();
        play_Moves(stplaymvlist);
        if (rmmode == ChsLessonSetupStudy)
            study_From(ststdymvlist, stdymklist);
        return;
    case ChsLessonOpeningPlay:
    case ChsLessonOpeningStudy:
        set_NewBoardAll();
        play_Moves(stplaymvlist);
        if (rmmode == ChsLessonOpeningStudy)
            study_From(ststdymvlist, stdymklist);
        return;
    case ChsLessonRecord:
    case ChsLessonRecordStudy:
        // Without a readable record there is no step to go to and no study to branch off.
        if (!doqp_LoadFromString(qpinfo))
            return;
        // Goes to the teacher's step before a study begins, since the study starts from the
        // position on the board.
        doqp_goJump(nowstpidx);
        if (rmmode == ChsLessonRecordStudy)
            study_From(ststdymvlist, stdymklist);
        return;
    default:
        return;
    }
}

// The teacher's operations

template <TZQChessKind Kind>
bool TZQChessSclLkOnMng<Kind>::NtRec_CBADST(int posx, int posy, int stcol, int sttype) {
    if (!Core::is_OnBoard(posx, posy) || !Core::is_Piece(sttype, stcol))
        return false;
    // The piece itself carries no square yet; the target is given to do_PlaceStone separately.
    this->add_stone = Stone{sttype, TPoint(-1, -1), stcol};
    return this->do_PlaceStone(TPoint(posx, posy));
}

template <TZQChessKind Kind>
bool TZQChessSclLkOnMng<Kind>::NtRec_AdMark(int posx, int posy, const QString& admk) {
    if (!Core::is_OnBoard(posx, posy) || admk.isEmpty())
        return false;
    // Only the first character is kept: a received "AB" becomes the mark A.
    this->do_AddMark(TPoint(posx, posy), admk.left(1));
    return true;
}

// Every board starts the play from the set-up alone, as the teacher's does.
template <TZQChessKind Kind> bool TZQChessSclLkOnMng<Kind>::set_MngModeToCBPlay() {
    this->do_SetupToPlay();
    return true;
}

template <TZQChessKind Kind> bool TZQChessSclLkOnMng<Kind>::set_NewBoardAll() {
    this->do_NewBoardAll();
    return true;
}

// A move of either colour, as the teacher plays both sides.
template <TZQChessKind Kind>
bool TZQChessSclLkOnMng<Kind>::NtRec_GOSTEP(int srcx, int srcy, int dstx, int dsty, int bgchg) {
    if (!Core::is_OnBoard(srcx, srcy) || !Core::is_OnBoard(dstx, dsty))
        return false;
    // The promotion code is checked before a move is built from it. The move is built twice: with
    // result 0 for playing it, and then with the result that the play returned, which is the one
    // kept.
    const int promotion = Game::checked_Promotion(bgchg);
    const Move move =
        Game::make_Move(TPoint(srcx, srcy), TPoint(dstx, dsty), promotion, 0);
    const int result = Game::play_Shown(*this, move);
    if (result < 0)
        return false;
    this->keep_Move(Game::make_Move(move.src_pos, move.dst_pos, promotion, result));
    return true;
}

template <TZQChessKind Kind> bool TZQChessSclLkOnMng<Kind>::set_ToStudy(bool isstdy) {
    return isstdy ? this->do_BeginStudy() : this->do_EndStudy();
}

template <TZQChessKind Kind> bool TZQChessSclLkOnMng<Kind>::doqp_LoadFromFile(const QString& fname) {
    typename Core::QiPu read;
    if (read.loadFromFile(fname) < 0) {
        this->show_Notice(&TZQGOLangDic::ERR_SGFERROR);
        return false;
    }
    if (!doqp_LoadFromString(read.qipu_cont))
        return false;
    // A record opened from a file is shown at its last move.
    doqp_goEnd();
    return true;
}

template <TZQChessKind Kind> bool TZQChessSclLkOnMng<Kind>::set_MoadToAdd(bool isadd) {
    if (Core::is_StudyMode(this->Mng_Mode)) {
        if (!isadd)
            this->add_mode = Core::AddNothing;
        return true;
    }
    // The set-up can be entered here only from an empty board and left only from the set-up
    // itself; other modes return false unchanged.
    if (isadd) {
        if (this->Mng_Mode != ChsLessonEmpty)
            return false;
        this->Mng_Mode = ChsLessonSetup;
        return true;
    }
    if (this->Mng_Mode != ChsLessonSetup)
        return false;
    set_MngModeToCBPlay();
    return true;
}

template class TZQChessSclLkOnMng<TZQChessKind::Chinese>;
template class TZQChessSclLkOnMng<TZQChessKind::International>;
