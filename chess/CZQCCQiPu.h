/*
 * Lends the red player's name and level to the shared record code as the first player's.
 */
#pragma once

#include "chess/CZQChessQiPu.h"

// The Chinese-chess game record.
class TZQCCQiPu : public TZQChessQiPu<TZQCCQiPuKind> {
public:
    QString game_red;
    QString game_redlevel;

protected:
    QString& first_Nick() override { return game_red; }
    QString& first_Level() override { return game_redlevel; }
};
