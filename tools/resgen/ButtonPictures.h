#pragma once

#include <QtGui/QImage>

// The small pictures on the set's picture buttons and in its icon lists,
// drawn as shapes so that each says what its button does. Like the other
// pictures they are drawn from integers only, so every build is the same.
namespace placeholder {

// Record steps, by list index: 0 first, 1 back five, 2 back, 3 forward (also
// continue), 4 forward five, 5 last, 6 jump, 7 pause, 8 replay.
QImage directionIcon(int side, int index, bool enabled);
// Room tools, by list index: 0 show and 1 hide the tool bar, 2 coordinates,
// 3 full screen, 4 add black, 5 add white, 6 letter, 7 number, 8 black and
// white in turn, 9 red and 10 black Chinese-chess piece, 11 white and 12
// black chess piece.
QImage toolIcon(int side, int index, bool enabled);
// Icons beside button captions: 2 faces, 10 cheer, 11 bet information, 12
// bet; the others are not shown by any button and stay plain.
QImage buttonIcon(int side, int index, bool enabled);
// The stake dialog's pictures: 0 the money left, 1 beside the amount
// buttons (money to add), 2 the divider between the two sides ("VS").
QImage betDecoration(int side, int index);
// A side of a bet: the player's stone, ringed when it is the side chosen.
QImage betSide(int side, bool black, bool chosen);
// The room-icon strip: `count` icons of `side` pixels side by side on the
// colour of its bottom-left pixel, which the client draws transparent. 0
// locked, 1 lesson, 2 broadcast, 3 betting open, 4 betting closed, 5
// manager, 6 voice, 7 no voice, 9 Go, 10 Chinese chess, 11 chess.
QImage roomIconStrip(int side, int count);
// The confirm and refuse pictures of the dialogs' OK and Cancel: a tick, the
// tick disabled, a cross, the cross disabled, each `side` pixels, on a key
// colour as the room icons are.
QImage confirmStrip(int side);
// The user-type sheet: `rows` of `columns` organisation badges, on a key
// colour as the room icons are.
QImage userTypeSheet(int side, int columns, int rows);

} // namespace placeholder
