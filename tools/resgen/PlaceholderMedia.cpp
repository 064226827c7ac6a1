/*
 * Draws small test pictures and writes several file formats byte by byte. The PNG, JPEG and BMP
 * writers hand a picture to Qt's encoders through one in-memory buffer, while the GIF, WAV, icon
 * and SWF writers build their headers themselves with two little-endian helpers. Both GIF
 * functions differ only in how they choose a palette index for a pixel and share one encoder.
 * Nothing here keeps state between calls, so equal arguments give equal headers and samples.
 */
#include "tools/resgen/PlaceholderMedia.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

#include <climits>
#include <functional>

namespace placeholder {
namespace {

// Seeds must not be negative, or the remainders would leave their ranges. Seed 5 gives hue 235,
// saturation 185 and value 205; saturation stays within 120 to 219 and value within 170 to 249, so
// the colour is never too pale or too dark.
QColor colourOf(int seed) {
    const int hue = (seed * 47) % 360;
    return QColor::fromHsv(hue, 120 + (seed * 13) % 100, 170 + (seed * 7) % 80);
}

// A quality of -1 leaves the choice to the format's own default.
QByteArray encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

void putU16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void putU32(QByteArray& out, quint32 v) {
    putU16(out, int(v & 0xffff));
    putU16(out, int(v >> 16));
}

// Codes of `bits` width packed from the lowest bit up, as GIF wants them.
class BitWriter {
public:
    // The bits of a code may straddle two bytes. Codes 4, 1 and 2 at three bits each fill the
    // first byte with 0x8c and leave one bit for the next.
    void put(int code, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (code & (1 << i))
                current_ |= 1 << used_;
            if (++used_ == 8)
                flush();
        }
    }
    // Pads the last partial byte with zero bits; call it once, after the last code.
    QByteArray finish() {
        if (used_ > 0)
            flush();
        return bytes_;
    }

private:
    void flush() {
        bytes_.append(char(current_));
        current_ = 0;
        used_ = 0;
    }
    QByteArray bytes_;
    int current_ = 0;
    int used_ = 0;
};

} // namespace

QImage panel(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The half-pixel inset below puts the one-pixel border on whole pixels, so that antialiasing
    // does not smear it over two.
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = colourOf(seed);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    painter.setPen(QPen(colour.lighter(140), 1));
    painter.drawLine(QPointF(2, 2), QPointF(width - 3, 2));
    return image;
}

QImage disc(int side, QColor fill, QColor ring, int seed) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    painter.setPen(QPen(colourOf(seed), 2));
    painter.drawEllipse(QRectF(side * 0.3, side * 0.3, side * 0.4, side * 0.4));
    return image;
}

QByteArray png(const QImage& image) {
    return encode(image, "PNG");
}

QByteArray jpeg(const QImage& image) {
    // JPEG has no alpha channel, so transparency is dropped before encoding.
    return encode(image.convertToFormat(QImage::Format_RGB32), "JPG", 85);
}

QByteArray bmp(const QImage& image) {
    return encode(image.convertToFormat(QImage::Format_RGB32), "BMP");
}

namespace {

// A one-frame GIF of four colours whose pixels `indexAt` gives.
QByteArray gifOf(int width, int height, const std::array<QColor, 4>& palette,
                 const std::function<int(int, int)>& indexAt) {
    QByteArray out("GIF89a");
    putU16(out, width);
    putU16(out, height);
    out.append(char(0x91)); // global table of 4 colours
    out.append('\0');
    out.append('\0');
    for (const QColor& c : palette) {
        out.append(char(c.red()));
        out.append(char(c.green()));
        out.append(char(c.blue()));
    }
    out.append(QByteArray::fromHex("21f90401000000"
                                   "00")); // colour 0 transparent
    out.append(char(0x2c));
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, width);
    putU16(out, height);
    out.append('\0');

    // Literal codes only, with a clear code after every two pixels so that the
    // code width stays at three bits.
    constexpr int kMinCodeSize = 2;
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    BitWriter bits;
    // Starting at 2 makes the stream open with a clear code, before the first pixel.
    int sinceClear = 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sinceClear == 2) {
                bits.put(kClear, 3);
                sinceClear = 0;
            }
            bits.put(indexAt(x, y) & 3, 3);
            ++sinceClear;
        }
    }
    bits.put(kEnd, 3);
    const QByteArray data = bits.finish();
    out.append(char(kMinCodeSize));
    // GIF data travels in blocks of at most 255 bytes, each led by its length, and a zero length
    // ends them. A 32 by 32 picture takes 1537 codes, or 577 bytes, in blocks of 255, 255 and 67.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(';');
    return out;
}

int nearest(const std::array<QColor, 4>& palette, QRgb pixel) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 4; ++i) {
        const int dr = palette[i].red() - qRed(pixel);
        const int dg = palette[i].green() - qGreen(pixel);
        const int db = palette[i].blue() - qBlue(pixel);
        const int d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lower index win a tie, so a pixel equally near to colour
        // 0 and another turns transparent.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

QByteArray gif(int width, int height, const std::array<QColor, 4>& palette, int seed) {
    const int cx = width / 2;
    const int cy = height / 2;
    const int radius = qMin(width, height) / 2 - 1;
    return gifOf(width, height, palette, [=](int x, int y) {
        const int dx = x - cx;
        const int dy = y - cy;
        const int d2 = dx * dx + dy * dy;
        int index = 0;
        // Diagonal stripes four pixels wide fill the disc, and a core of a third of the radius
        // covers them. At 32 by 32 the radius is 15 and the core 5.
        if (d2 <= radius * radius)
            index = ((x + y + seed) / 4) % 2 ? 1 : 2;
        if (d2 <= (radius / 3) * (radius / 3))
            index = 3;
        return index;
    });
}

QByteArray gif(const QImage& picture, const std::array<QColor, 4>& palette) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    return gifOf(rgb.width(), rgb.height(), palette,
                 [&](int x, int y) { return nearest(palette, rgb.pixel(x, y)); });
}

QByteArray ico(const QImage& image) {
    const QByteArray picture = png(image);
    QByteArray out;
    putU16(out, 0);
    putU16(out, 1);
    putU16(out, 1);
    // A side of 256 wraps to 0, which is how the icon format writes 256.
    out.append(char(image.width() & 0xff));
    out.append(char(image.height() & 0xff));
    out.append('\0');
    out.append('\0');
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, quint32(picture.size()));
    // The picture starts after the 6-byte header and one 16-byte entry.
    putU32(out, 22);
    return out + picture;
}

QByteArray wave(int pitch, int milliseconds) {
    constexpr int kRate = 8000;
    const int samples = kRate * milliseconds / 1000;
    QByteArray data;
    // The period is a whole number of samples, so the tone is only near `pitch`: 300 gives 26
    // samples, about 307 Hz. The limits avoid a division by zero and keep at least four samples to
    // a wave.
    const int period = qMax(4, kRate / qMax(1, pitch));
    for (int i = 0; i < samples; ++i) {
        // A triangle wave that fades out, in integers so that every build writes the same bytes.
        const int phase = i % period;
        const int triangle = phase < period / 2 ? phase * 4 * 48 / period - 48
                                                : 48 - (phase - period / 2) * 4 * 48 / period;
        const int fade = samples - i;
        // Unsigned 8-bit samples rest at 128. The swing of 48 keeps them between 80 and 176 and
        // shrinks evenly towards the end.
        data.append(char(128 + triangle * fade / samples));
    }
    QByteArray out("RIFF");
    // The 36 covers the form name, the whole format chunk and the header of the data chunk.
    putU32(out, quint32(36 + data.size()));
    out.append("WAVEfmt ");
    putU32(out, 16);
    putU16(out, 1);     // PCM
    putU16(out, 1);     // mono
    putU32(out, kRate); // samples a second
    putU32(out, kRate); // bytes a second
    putU16(out, 1);     // block align
    putU16(out, 8);     // bits a sample
    out.append("data");
    putU32(out, quint32(data.size()));
    return out + data;
}

QByteArray swf() {
    QByteArray body;
    body.append('\0');     // an empty frame rectangle
    putU16(body, 12 << 8); // 12 frames a second
    putU16(body, 1);       // one frame
    // A tag holds its code above six bits of length, so this is code 1 with no content.
    putU16(body, 1 << 6);  // show frame
    putU16(body, 0);       // end
    QByteArray out("FWS");
    out.append(char(6));
    // The length counts the 8 header bytes too, which makes 17 here.
    putU32(out, quint32(8 + body.size()));
    return out + body;
}

} // namespace placeholder
