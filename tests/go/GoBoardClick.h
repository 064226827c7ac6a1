// A left click on a point of a Go board, as the mouse gives it.
#pragma once

#include "tests/client/ClientSession.h"

#include "go/CZQGoShowLayerCtrl.h"
#include "rooms/board/CZQBoardPaintBox.h"

inline void click_GoPoint(TZQGoShowLayerCtrl& show, int x, int y) {
    click_At(show.ctl_codlayer, show.get_CellRect(x, y).center());
}
