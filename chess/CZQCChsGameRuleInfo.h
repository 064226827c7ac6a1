#pragma once

#include "chess/CZQChessDef.h"

using TZQCChsGameRuleInfo = TZQChessGameRuleInfo<TZQChessKind::Chinese>;
