#pragma once

#include "chess/CZQChessDef.h"

using TZQIChsGameRuleInfo = TZQChessGameRuleInfo<TZQChessKind::International>;
