#pragma once

#include "chess/CZQChessMngKind.h"

#include <QtCore/QList>

#include <memory>

// The small board of both broadcast rooms of either chess game: it plays the
// relayed live game as it arrives, silent and without input, whatever the
// commentator does on his own board.
template <TZQChessKind Kind> class TZQChessSmallBDMng : public TZQChessMngKind<Kind>::Base {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = typename Game::Base;
    using QiPu = typename Game::QiPu;
    using Move = typename Game::Move;
    enum LiveMode { LiveNotStarted = 1, LivePlaying = 2, LiveOver = 3 };

    TZQChessSmallBDMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    void set_MngIniInfo(int gmmod, const QList<Move>& strec);
    void game_Start();
    void game_Over() { Now_Mod = LiveOver; }
    // A live move: refused (-1, nothing changes) when the rules or the side
    // to move of the game so far refuse it.
    int rec_GoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg);
    // A record of the moves on the board, or none while there is none.
    std::unique_ptr<QiPu> get_NowStdyDlgQPString() const;

    int Now_Mod = LiveNotStarted;
    QiPu Manul_Chs;

private:
    void set_FirstDown();
    void ini_BoardByStList(const QList<Move>& strec);
};

// Whether a live move may be played on a board showing count moves: the
// piece on its source is of the side whose turn it is.
template <class Board>
bool chessLive_IsSideToMove(const Board& board, const TPoint& src, int count, int first,
                            int second) {
    if (!Board::is_CorctPos(src))
        return false;
    const auto& piece = board.cell(src);
    return piece.is_Occupied() && piece.c_col == (count % 2 ? second : first);
}

// One accepted live move played on a board of its own, a promotion to the
// named piece; false when the board refuses it.
template <TZQChessKind Kind, class Board>
bool chessLive_Replay(Board& board, const typename TZQChessMngKind<Kind>::Move& move) {
    if constexpr (TZQChessMngKind<Kind>::IsIChs) {
        typename TZQChessMngKind<Kind>::Stone eaten;
        const int result = board.go_Stone(move.src_pos, move.dst_pos, eaten);
        if (result == ZQIC_MV_PROMOTING) {
            const int type = ZQIC_PromotionType(move.pwn_chg);
            board.cell(move.dst_pos).c_type = type;
            return type > 0;
        }
        return result >= 0;
    } else {
        return board.go_Stone(move.src_pos, move.dst_pos) >= 0;
    }
}

// Whether the live game so far (record) takes move next: the side to move
// and the rules checked on a board of its own. The live messages are
// outside input, and the board model leaves the turn to its caller.
template <TZQChessKind Kind>
bool chessLive_Accepts(const QList<typename TZQChessMngKind<Kind>::Move>& record,
                       const typename TZQChessMngKind<Kind>::Move& next) {
    using Game = TZQChessMngKind<Kind>;
    using Board = typename Game::Base::Board;
    Board board;
    board.ini_StoneToBoard();
    const auto play = [&board](const typename Game::Move& move, int count) {
        if (!Board::is_CorctPos(move.dst_pos) ||
            !chessLive_IsSideToMove(board, move.src_pos, count, Game::FirstColour,
                                    Game::BlackColour))
            return false;
        return chessLive_Replay<Kind>(board, move);
    };
    for (int k = 0; k < record.size(); ++k)
        if (!play(record[k], k))
            return false;
    return play(next, int(record.size()));
}

// The moves of a received list up to the first one the live game refuses.
template <TZQChessKind Kind>
QList<typename TZQChessMngKind<Kind>::Move>
chessLive_KeptMoves(const QList<typename TZQChessMngKind<Kind>::Move>& strec) {
    QList<typename TZQChessMngKind<Kind>::Move> kept;
    for (const auto& move : strec) {
        if (!chessLive_Accepts<Kind>(kept, move))
            break;
        kept.append(move);
    }
    return kept;
}

// A received live game on the board of mng from its first position. The
// server's list is outside input: record keeps only the moves the rules take,
// up to the first refused one.
template <TZQChessKind Kind, class Mng>
void chessLive_ShowList(Mng& mng, typename TZQChessMngKind<Kind>::QiPu& record,
                        const QList<typename TZQChessMngKind<Kind>::Move>& strec) {
    const auto kept = chessLive_KeptMoves<Kind>(strec);
    record.set_StepList(&kept);
    mng.the_board->ini_StoneToBoard();
    mng.ini_StonesAndData();
    for (const auto& move : kept)
        TZQChessMngKind<Kind>::play_Model(mng, move);
    mng.to_ResizeBdSize();
}

using TZQICSmallBDMng = TZQChessSmallBDMng<TZQChessKind::International>;
using TZQCCSmallBDMng = TZQChessSmallBDMng<TZQChessKind::Chinese>;

extern template class TZQChessSmallBDMng<TZQChessKind::Chinese>;
extern template class TZQChessSmallBDMng<TZQChessKind::International>;
