#pragma once

#include "chess/CZQICLogicDef.h"

// The move history of an international-chess board; each entry keeps the
// castling state from before its move, so undo restores it exactly.
using TZQICHistory = TZQChessHistory<ZQIC_MOVPOS, ZQIC_Stone, ZQIC_CastState>;
