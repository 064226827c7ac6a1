/*
 * Mirrors a live game on a small board and keeps the game's state in Now_Mod. set_MngIniInfo or
 * game_Start first puts the board into a known position, after which rec_GoStone plays the
 * arriving moves against the board's own move count. The study record is built from the board's
 * history, not from Manul_Chs.
 */
#include "chess/rooms/CZQChessSmallBDMng.h"

template <TZQChessKind Kind>
TZQChessSmallBDMng<Kind>::TZQChessSmallBDMng(QWidget* Owner, TZQGoResourceMIX* resmix)
    : Base(Owner, resmix, true) {
    set_FirstDown();
    if constexpr (Game::IsIChs)
        this->set_StoneSoundAffect(false);
    else
        this->set_IsPlaySound(false);
}

template <TZQChessKind Kind> void TZQChessSmallBDMng<Kind>::set_FirstDown() {
    if constexpr (Game::IsIChs)
        this->set_IsWhiteDown(true);
    else
        this->set_IsRedDown(true);
}

template <TZQChessKind Kind>
void TZQChessSmallBDMng<Kind>::set_MngIniInfo(int gmmod, const QList<Move>& strec) {
    Now_Mod = gmmod;
    // Before the start nothing but the mode changes; the board keeps what it showed.
    if (gmmod == LiveNotStarted)
        return;
    set_FirstDown();
    Manul_Chs.initial_sgf();
    if (!strec.isEmpty())
        return ini_BoardByStList(strec);
    this->the_board->ini_StoneToBoard();
    this->ini_StonesAndData();
}

template <TZQChessKind Kind>
void TZQChessSmallBDMng<Kind>::ini_BoardByStList(const QList<Move>& strec) {
    chessLive_ShowList<Kind>(*this, Manul_Chs, strec);
}

template <TZQChessKind Kind> void TZQChessSmallBDMng<Kind>::game_Start() {
    Manul_Chs.initial_sgf();
    set_FirstDown();
    Now_Mod = LivePlaying;
    this->the_board->clear_Board();
    Game::show_Opening(*this);
}

template <TZQChessKind Kind>
int TZQChessSmallBDMng<Kind>::rec_GoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg) {
    // The turn follows from the count of moves shown: after 3 moves 3 % 2 is 1, so the piece on
    // srcpt has to be BlackColour. A wrong side, an empty source or one off the board gives -1.
    if (!chessLive_IsSideToMove(*this->the_board, srcpt, this->get_HisStoneMVCount(),
                                Game::FirstColour, Game::BlackColour))
        return -1;
    const int result =
        Game::play_Shown(*this, Game::make_Move(srcpt, dstpt, Game::checked_Promotion(pwchg), 0));
    this->sel_pos = TPoint(-1, -1);
    return result;
}

template <TZQChessKind Kind>
std::unique_ptr<typename TZQChessSmallBDMng<Kind>::QiPu>
TZQChessSmallBDMng<Kind>::get_NowStdyDlgQPString() const {
    if (this->get_HisStoneMVCount() == 0)
        return nullptr;
    auto record = std::make_unique<QiPu>();
    record->set_StepList(&this->the_board->play_history.stone_movs);
    return record;
}

template class TZQChessSmallBDMng<TZQChessKind::Chinese>;
template class TZQChessSmallBDMng<TZQChessKind::International>;
