// Bitmaps: BMP files written by Qt and made by hand, named bitmaps, drawing
// compared with Qt's own reading and scaling, and files that are refused
// before anything is allocated for them.
#include "engine/record/CDIB.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Running total for the whole process. Test code, Qt and the test framework allocate as well, so
// only the difference between two readings around a call means anything.
std::atomic<long> g_allocations{0};
}

// Counts the allocations of the whole test program.
void* operator new(std::size_t size) {
    // The request is counted before malloc is tried, so one that fails counts too. Size 0 is asked
    // for as one byte because malloc(0) may return null, which would end in bad_alloc here.
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both the plain and the sized delete
// must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vantor {
namespace {

// Without the environment variable the path is relative to the working directory, so the tests
// must then start in the source root.
std::string FixturePath(const char* name) {
    const char* source = std::getenv("ZQ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/engine/record/" + name;
}

// A file that cannot be opened gives an empty array.
QByteArray ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites four bytes in place, lowest byte first as BMP headers store numbers: 257 becomes 01
// 01 00 00. The array must already reach to at + 4.
void Put32(QByteArray& bytes, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The surface only borrows the image's pixels, so the image must outlive it and be in a 32-bit
// format. The non-const bits() detaches shared data first, so drawing changes this image alone.
PixelSurface SurfaceOf(QImage& image) {
    return PixelSurface{image.width(), image.height(), image.bytesPerLine(), reinterpret_cast<uint32_t*>(image.bits())};
}

// The odd fill colour makes pixels that drawing left untouched show up in a comparison.
QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    return image;
}

// The first differing pixel, or an empty text.
std::string FirstDifference(const QImage& drawn, const QImage& expected) {
    // Sizes come first, so that the loops below never read outside the expected image.
    if (drawn.size() != expected.size())
        return "sizes differ";
    // Only the low 24 bits are compared, since the top byte carries no colour here.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if ((drawn.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

// Writes two sample pictures afresh for each test. The width of 13 is no multiple of four, so an
// 8-bit row of 13 bytes is padded to 16 in the file, and a reader that ignores padding would draw
// slanted rows.
struct BitmapFiles : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QImage indexed(13, 25, QImage::Format_Indexed8);
        indexed.setColorCount(256);
        // Red equals the index, so no two entries share a colour and a wrong index cannot go
        // unnoticed.
        for (int i = 0; i < 256; ++i)
            indexed.setColor(i, qRgb(i, 255 - i, (i * 7) % 256));
        // Neighbouring pixels get different indices, which reveals shifted or flipped rows. The
        // remainder keeps them in a byte: x 12, y 24 gives 348, stored as 92.
        for (int y = 0; y < indexed.height(); ++y)
            for (int x = 0; x < indexed.width(); ++x)
                indexed.setPixel(x, y, static_cast<uint>((x * 19 + y * 5) % 256));
        QImage colour(13, 25, QImage::Format_RGB32);
        // Red tells the column (at most 228) and green the row (at most 240), so mirrored or
        // swapped axes are visible.
        for (int y = 0; y < colour.height(); ++y)
            for (int x = 0; x < colour.width(); ++x)
                colour.setPixel(x, y, qRgb(x * 19, y * 10, (x * y) % 256));
        eightBit = Saved(indexed, "indexed.bmp");
        trueColour = Saved(colour, "colour.bmp");
    }
    // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value.
    std::string Saved(const QImage& image, const char* name) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "BMP"));
        return path.toStdString();
    }
    // The file object closes on return, so the bytes are on disk before the caller loads the path.
    std::string WithBytes(const QByteArray& bytes, const char* name) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }
    // Deletes the folder with its files when the fixture ends.
    QTemporaryDir folder;
    std::string eightBit, trueColour;
};

TEST_F(BitmapFiles, DrawsAsQtReadsAndScalesThem) {
    for (const std::string& path :
         {eightBit, trueColour, FixturePath("dib_1bit.bmp"), FixturePath("dib_4bit.bmp")}) {
        SCOPED_TRACE(path);
        CDIB dib;
        ASSERT_EQ(dib.LoadFile(path), 1);
        // Qt's own reading is the reference, brought to RGB32 so that palette files compare pixel
        // by pixel too.
        const QImage qt = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(dib.Width(), qt.width());
        ASSERT_EQ(dib.Height(), qt.height());

        QImage same = Blank(qt.width(), qt.height());
        PixelSurface surface = SurfaceOf(same);
        EXPECT_EQ(dib.Draw(surface, DibRect{0, 0, qt.width(), qt.height()}), qt.height());
        EXPECT_EQ(FirstDifference(same, qt), "");

        // At twice the size each source pixel should become a 2 x 2 block, which is what Qt's
        // fast, unsmoothed scaling gives.
        QImage twice = Blank(2 * qt.width(), 2 * qt.height());
        PixelSurface large = SurfaceOf(twice);
        dib.Draw(large, DibRect{0, 0, twice.width(), twice.height()});
        EXPECT_EQ(FirstDifference(twice, qt.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)), "");
    }
}

TEST_F(BitmapFiles, PaletteComesFromTheColourTable) {
    QByteArray bytes = ReadBytes(eightBit);
    // The info header follows the 14-byte file header and holds its colour count at offset 32.
    // Zero there stands for the full table, 256 entries at 8 bits.
    Put32(bytes, 14 + 32, 0);
    CDIB dib;
    ASSERT_EQ(dib.LoadFile(WithBytes(bytes, "unsized.bmp")), 1);
    ASSERT_EQ(dib.Palette().size(), 256u);
    // Entry 200 was set to red 200, green 55 and blue 1400 % 256 = 120. The file stores blue
    // first, so exchanged channels would fail here.
    EXPECT_EQ(dib.Palette()[200], (PaletteEntry{200, 55, (200 * 7) % 256, 0}));

    CDIB colour;
    ASSERT_EQ(colour.LoadFile(trueColour), 1);
    EXPECT_TRUE(colour.Palette().empty());
    CDIB mono;
    ASSERT_EQ(mono.LoadFile(FixturePath("dib_1bit.bmp")), 1);
    EXPECT_EQ(mono.Palette(), (std::vector<PaletteEntry>{{10, 20, 30, 0}, {200, 150, 100, 0}}));
    CDIB sixteen;
    ASSERT_EQ(sixteen.LoadFile(FixturePath("dib_4bit.bmp")), 1);
    EXPECT_EQ(sixteen.Palette().size(), 16u);
}

TEST_F(BitmapFiles, DrawFromTopCountsTheSourceFromThePicturesTop) {
    CDIB dib;
    ASSERT_EQ(dib.LoadFile(eightBit), 1);
    const int w = dib.Width();
    // Ten of the 25 rows, so a source counted from the bottom would show picture rows 15 to 24
    // instead of 0 to 9.
    QImage strip = Blank(w, 10);
    PixelSurface surface = SurfaceOf(strip);
    EXPECT_EQ(dib.DrawFromTop(surface, DibRect{0, 0, w, 10}, DibRect{0, 0, w, 10}), 10);
    const QImage qt = QImage(QString::fromStdString(eightBit)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(strip, qt.copy(0, 0, w, 10)), "");

    // Drawing past the surface's edges clips; an empty rectangle draws nothing.
    QImage small = Blank(4, 4);
    PixelSurface clipped = SurfaceOf(small);
    // The result is the height of the rectangle asked for, 30 - (-3) = 33, not the four rows that
    // fit.
    EXPECT_EQ(dib.Draw(clipped, DibRect{-3, -3, 30, 30}), 33);
    // Left equals right, so the width is zero although the height is 7.
    EXPECT_EQ(dib.Draw(clipped, DibRect{2, 2, 2, 9}), 0);
}

TEST_F(BitmapFiles, BadFilesGiveZeroWithNothingAllocated) {
    const QByteArray good = ReadBytes(eightBit);
    // Each bad file is a copy of the good one with one thing changed. Writing to a copy detaches
    // it, so the good bytes stay as they were.
    QByteArray notBm = good;
    notBm[0] = 'X';
    QByteArray tall = good;
    // 100000 rows of 16 bytes need 1600000 bytes, far more than the 400 that the 25 real rows
    // take.
    Put32(tall, 14 + 8, 100000);
    QByteArray deep = good;
    deep[14 + 14] = 2;
    QByteArray manyColours = good;
    // One colour more than 8 bits can index.
    Put32(manyColours, 14 + 32, 257);
    QByteArray packed = good;
    Put32(packed, 14 + 16, 1);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {{"not-bm.bmp", notBm},
                          {"truncated.bmp", good.left(good.size() / 2)},
                          {"header-only.bmp", good.left(20)},
                          {"tall.bmp", tall},
                          {"depth-2.bmp", deep},
                          {"257-colours.bmp", manyColours},
                          {"run-length.bmp", packed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WithBytes(c.bytes, c.name);
        CDIB dib;
        // Read after the path and the file are made, since those allocate. Only the load and its
        // check lie between the two readings.
        const long before = g_allocations;
        EXPECT_EQ(dib.LoadFile(path), 0);
        EXPECT_EQ(g_allocations - before, 0);
        EXPECT_TRUE(dib.IsEmpty());
    }
    CDIB missing;
    EXPECT_EQ(missing.LoadFile(folder.filePath(QStringLiteral("none.bmp")).toStdString()), 0);
}

// A bitmap as a named one is stored: a plain info header, then its masks or
// colour table (as 0x00RRGGBB words), then the bits, rows padded already.
std::vector<uint8_t> MakeDib(int depth, int height, uint32_t compression, const std::vector<uint32_t>& table,
                             const std::vector<uint8_t>& bits) {
    // Starts zeroed, so header fields not written below stay 0.
    std::vector<uint8_t> dib(40);
    const auto put = [&dib](std::size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            dib[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 40, 4);
    // The width is fixed at two pixels, and callers must supply bits that fit it.
    put(4, 2, 4);
    // A negative height keeps its two's complement bits: -2 is stored as 0xFFFFFFFE and means
    // top-down rows.
    put(8, static_cast<uint32_t>(height), 4);
    put(12, 1, 2);
    put(14, static_cast<uint32_t>(depth), 2);
    put(16, compression, 4);
    // With bit fields the table words are masks, not colours, so the count stays 0.
    put(32, compression == 0 ? static_cast<uint32_t>(table.size()) : 0, 4);
    for (uint32_t word : table)
        for (int i = 0; i < 4; ++i)
            dib.push_back(static_cast<uint8_t>(word >> (8 * i)));
    dib.insert(dib.end(), bits.begin(), bits.end());
    return dib;
}

TEST(NamedBitmaps, LoadFromTheTableWithTheirBitFields) {
    struct Case {
        const char* name;
        std::vector<uint8_t> dib;
        uint32_t first, second;
    };
    // In rgb565 the bytes 00 F8 read as 0xF800, which fills the red mask and gives full red. In
    // bgr32 the masks put red in the lowest byte, so 11 22 33 gives 0x112233, where the usual
    // order would give 0x332211.
    const Case cases[] = {
        {"rgb565", MakeDib(16, 1, 3, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xFF, 0xFF}), 0xFF0000, 0xFFFFFF},
        {"bgr32", MakeDib(32, 1, 3, {0xFF, 0xFF00, 0xFF0000}, {0x11, 0x22, 0x33, 0, 0xFF, 0, 0, 0}), 0x112233,
         0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterBitmapResource(c.name, c.dib);
        CDIB dib;
        ASSERT_EQ(dib.LoadResource(c.name), 1);
        EXPECT_TRUE(dib.FromResource());
        EXPECT_EQ(dib.LoadResource(c.name), 0) << "a bitmap is held already";
        uint32_t pixels[2] = {};
        // The stride is in bytes: two pixels of four bytes each.
        PixelSurface surface{2, 1, 8, pixels};
        EXPECT_EQ(dib.Draw(surface, DibRect{0, 0, 2, 1}), 1);
        EXPECT_EQ(pixels[0] & 0xFFFFFF, c.first);
        EXPECT_EQ(pixels[1] & 0xFFFFFF, c.second);
        dib.Free();
        EXPECT_TRUE(dib.IsEmpty());
    }
    // One object serves all three failures. As a held bitmap also makes a load return 0, the last
    // check shows that none of them left one behind.
    CDIB none;
    EXPECT_EQ(none.LoadResource("not registered"), 0);
    // The eight bytes are a full row, 6 bytes padded to 8, so the data is not too short; bit
    // fields at 24 bits are what is refused.
    RegisterBitmapResource("bitfields-24", MakeDib(24, 1, 3, {0xFF, 0xFF00, 0xFF0000}, std::vector<uint8_t>(8)));
    EXPECT_EQ(none.LoadResource("bitfields-24"), 0);
    // All zero, so even the header's own size field reads 0 instead of 40.
    RegisterBitmapResource("broken", std::vector<uint8_t>(40, 0));
    EXPECT_EQ(none.LoadResource("broken"), 0);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(NamedBitmaps, RowsStoredTopDownKeepTheirOrientation) {
    // Two rows of two 8-bit pixels: the first row stored holds colour 0.
    const std::vector<uint8_t> bits{0, 0, 0, 0, 1, 1, 0, 0};
    const std::vector<uint32_t> colours{0x102030, 0xA0B0C0};
    struct Case {
        const char* name;
        int height;
        uint32_t top;
    };
    // With height 2 the first stored row is the bottom one, so colour 1 is on top; with -2 it is
    // the top one. XOR of the top colour with both colours leaves the other colour, the one
    // expected in the lower row.
    for (const Case& c : {Case{"bottom-up", 2, 0xA0B0C0}, Case{"top-down", -2, 0x102030}}) {
        SCOPED_TRACE(c.name);
        RegisterBitmapResource(c.name, MakeDib(8, c.height, 0, colours, bits));
        CDIB dib;
        ASSERT_EQ(dib.LoadResource(c.name), 1);
        EXPECT_EQ(dib.Height(), 2);
        uint32_t pixels[2 * 2] = {};
        PixelSurface surface{2, 2, 8, pixels};
        dib.Draw(surface, DibRect{0, 0, 2, 2});
        EXPECT_EQ(pixels[0] & 0xFFFFFF, c.top);
        EXPECT_EQ(pixels[2] & 0xFFFFFF, c.top ^ 0x102030 ^ 0xA0B0C0);
        // Source row 1 counted from the top is the lower row for either storage order, and it
        // overwrites the first surface row.
        dib.DrawFromTop(surface, DibRect{0, 0, 2, 1}, DibRect{0, 1, 2, 2});
        EXPECT_EQ(pixels[0] & 0xFFFFFF, c.top ^ 0x102030 ^ 0xA0B0C0) << "the lower row, from the top";
    }
}

} // namespace
} // namespace vantor
