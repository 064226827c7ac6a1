#pragma once

#include "dlgfrms/CDlgChessGmConsult.h"

// The terms dialog of a Chinese-chess game.
using TDlgCCGmConsult = TDlgChessGmConsult<TZQChessKind::Chinese>;
