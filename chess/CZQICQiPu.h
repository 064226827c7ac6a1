/*
 * Hands the base class its first side's name and level, here kept as White's fields.
 */
#pragma once

#include "chess/CZQChessQiPu.h"

// The international-chess game record.
class TZQICQiPu : public TZQChessQiPu<TZQICQiPuKind> {
public:
    QString game_white;
    QString game_whitelevel;

protected:
    QString& first_Nick() override { return game_white; }
    QString& first_Level() override { return game_whitelevel; }
};
