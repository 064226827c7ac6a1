/*
 * Binds each game kind, at compile time, to its own board, painter, move and stone types and its
 * flip function, so shared code can name them through one template. A kind without a
 * specialisation does not compile.
 */
#pragma once

#include "chess/CZQCCBoard.h"
#include "chess/CZQCCPaintCtrl.h"
#include "chess/CZQICBoard.h"
#include "chess/CZQICPaintCtrl.h"

// What differs between the two games for the shared part of their board managers.
template <TZQChessKind Kind> struct TZQChessViewKind;

template <> struct TZQChessViewKind<TZQChessKind::International> {
    using Board = TZQICBoard;
    using Painter = TZQICPaintCtrl;
    using Move = ZQIC_MOVPOS;
    using Stone = ZQIC_Stone;
    static TPoint flip(const TPoint& p) { return flip_ICPos(p); }
};

template <> struct TZQChessViewKind<TZQChessKind::Chinese> {
    using Board = TZQCCBoard;
    using Painter = TZQCCPaintCtrl;
    using Move = ZQCC_MOVPOS;
    using Stone = ZQCC_Stone;
    static TPoint flip(const TPoint& p) { return flip_CCPos(p); }
};
