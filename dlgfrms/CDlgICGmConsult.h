#pragma once

#include "dlgfrms/CDlgChessGmConsult.h"

// The terms dialog of an international-chess game.
using TDlgICGmConsult = TDlgChessGmConsult<TZQChessKind::International>;
