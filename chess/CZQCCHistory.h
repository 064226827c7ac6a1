#pragma once

#include "chess/CZQCCLogicDef.h"

// The move history of a Chinese-chess board.
using TZQCCHistory = TZQChessHistory<ZQCC_MOVPOS, ZQCC_Stone>;
