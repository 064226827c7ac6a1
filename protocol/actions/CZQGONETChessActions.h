#pragma once

#include "protocol/CZQGONETActionTable.h"

// The chess messages: one family per chess game, both built from one table
// whose international-chess rows are the Chinese-chess ones moved by 10000,
// with the promotion code in every move and the stalemate claim added.
class TZQGONETChessActions {
public:
    static const TZQGONETActionFamily& get_CChsFamily();
    static const TZQGONETActionFamily& get_IChsFamily();
};
