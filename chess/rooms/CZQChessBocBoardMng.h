#pragma once

#include "chess/CZQChessMngKind.h"

#include <QtCore/QList>

// What both commentary boards of a chess broadcast share over the game's board:
// their copy of the relayed record and the step shown, the study line and its
// letter marks, the first side at the bottom and the sound switch.
template <TZQChessKind Kind> class TZQChessBocBoardMng : public TZQChessMngKind<Kind>::Base {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = typename Game::Base;
    using QiPu = typename Game::QiPu;
    using Move = typename Game::Move;
    using Mark = typename Game::Mark;
    // Both boards' study mode, in which the letter marks are shown.
    static constexpr int StudyMode = 16;

    TZQChessBocBoardMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    void to_ResizeBdSize();
    void to_PaintBoardCod();
    void set_Sound(bool issd);

    QList<Move> St_AddMoves;
    QList<Mark> Add_Marks;
    int VRGM_REGCT = 0;
    QiPu Manul_Chs;
    int Index_QPStep = -1;

protected:
    int record_Count() const { return int(Manul_Chs.stone_id.size()); }
    // A live move onto the record; false when the rules or the side to move refuse it.
    bool add_LiveMove(int srcx, int srcy, int dstx, int dsty, int bgchg);
    // The record's last live move taken back: the moves left, or -1 when
    // there was none.
    int drop_LiveMove();
    // Plays the record's moves on the model up to step, stopping at one the rules refuse.
    void play_RecordTo(int step);
    // Takes the shown moves back down to step, stopping where the board cannot.
    void back_RecordTo(int step);
    // The record's first position on the board, at step 0.
    void show_RecordOpening();
    void draw_Mark(const Mark& mark);
    void draw_StudyMarks();

private:
    void set_FirstDown();
};

extern template class TZQChessBocBoardMng<TZQChessKind::Chinese>;
extern template class TZQChessBocBoardMng<TZQChessKind::International>;
