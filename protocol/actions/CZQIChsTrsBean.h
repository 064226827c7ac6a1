#pragma once

#include "protocol/actions/CZQChessTrsBeanInterface.h"

// The international-chess transaction bean: the one instance of the game, holding no state.
class TZQIChsTrsBean : public TZQChessTrsBeanInterface<TZQChessKind::International> {};
