#pragma once

#include "protocol/actions/CZQChessTrsBeanInterface.h"

// The Chinese-chess transaction bean: the one instance of the game, holding no state.
class TZQCChsTrsBean : public TZQChessTrsBeanInterface<TZQChessKind::Chinese> {};
