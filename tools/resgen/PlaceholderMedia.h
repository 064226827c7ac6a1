#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <array>

// Small deterministic pictures and sounds for the placeholder resource set.
namespace placeholder {

// A plain picture: a rounded panel in a colour taken from `seed`, optionally with
// a disc in the middle (stones, pieces) on a transparent ground.
QImage panel(int width, int height, int seed);
QImage disc(int side, QColor fill, QColor ring, int seed);

QByteArray png(const QImage& image);
QByteArray jpeg(const QImage& image);
QByteArray bmp(const QImage& image);
// A one-frame GIF in four colours; colour 0 is transparent.
QByteArray gif(int width, int height, const std::array<QColor, 4>& palette, int seed);
// The same from a picture: each pixel becomes the nearest palette colour.
QByteArray gif(const QImage& picture, const std::array<QColor, 4>& palette);
// An icon file holding one PNG picture.
QByteArray ico(const QImage& image);
// A short 8-bit mono tone at 8000 samples a second.
QByteArray wave(int pitch, int milliseconds);
// A one-frame, empty animation file.
QByteArray swf();

} // namespace placeholder
