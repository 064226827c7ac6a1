#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>

// The pictures of the placeholder set that a player reads: boards, stones,
// pieces, marks, faces and the grounds captions stand on. Every picture is
// drawn from integers and the two fonts below, so every build is the same.
namespace placeholder {

// Loads the chess-figure font and the Chinese font; false when either is missing.
bool loadFonts(const QString& figureFont, const QString& chineseFont);

// Light wood with a faint grain, for the Go and Chinese-chess boards and the
// international-chess margins.
QImage wood(int width, int height, int seed);
// One square of the international-chess board, light or dark.
QImage chessSquare(int side, bool light, int seed);
// A calm ground for panels and dialogs, picked by the panel number so that
// the captions each number carries read on it. Tiles without seams.
QImage backdrop(int width, int height, int seed);
// A larger picture for login and dialog backgrounds: a soft diagonal wash in
// the mid-dark tones, where white and yellow captions read.
QImage scene(int width, int height, int seed);

// A Go stone with soft shading; `set` varies the light.
QImage stone(int side, bool black, int set);
// A Chinese-chess piece: a wooden disc with the piece's character in red or black.
QImage chinesePiece(int side, const QString& character, bool red, int set);
// An international-chess figure; `piece` 0 king, 1 queen, 2 bishop, 3 knight,
// 4 rook, 5 pawn; `solid` gives the shaded set.
QImage chessFigure(int side, int piece, bool white, bool solid, int set);
// The outline of `text` in the bold figure font, scaled and centred into `box`.
QPainterPath letters(const QString& text, const QRectF& box);
// Text in the Chinese font on a transparent ground (the river inscriptions).
QImage inscription(int width, int height, const QString& text, QColor ink);

// Marks laid over or under a square, transparent where they do not draw.
QImage cornerMarks(int side, QColor colour, int pen);
QImage outline(int side, QColor colour, int pen);
QImage targetRing(int side, QColor colour);
// The soft shadow under a standing piece, at the picture's foot.
QImage footShadow(int side);

// A user picture: a head and shoulders on a ground of its own colour, with
// the face number in a corner, so that every face number looks different.
QImage portrait(int side, int number);
// A chat face in the four colours of `gif`: 0 transparent, 1 face, 2 shade, 3 ink.
QImage chatFace(int side, int number);
// A button ground: `tone` 0 dark (white captions), 1 light A, 2 light B
// (black captions), 3 disabled; `state` 0 normal, 1 hot, 2 pressed.
QImage buttonGround(int width, int height, int tone, int state);

// A game result: a coloured plate with its word (win green, loss red, draw grey).
QImage resultPlate(int width, int height, const QString& word, QColor colour);
// Button faces side by side, each `faceWidth` wide, each with its label.
QImage labelledStrip(const QStringList& labels, int faceWidth, int height);

} // namespace placeholder
