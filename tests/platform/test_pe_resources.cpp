/*
 * Checks PeResourceFile against the placeholder DLLs, a library built on the spot and damaged
 * bytes. The resource listing is compared with that of the external wrestool program, while
 * strings, bitmaps, custom data and cursors are compared with known contents. A test loads a file
 * first and then asks for resources by number, where a missing one gives an empty result. Both
 * load and loadBytes report failure through their return value.
 */
#include "platform/peres/PeResourceFile.h"
#include "tests/shell/PeTestLibrary.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using platform::PeResourceFile;

namespace {

const QStringList kLibraries = {"ZQGOA", "ZQGOB", "ZQGOBN", "ZQMGP", "ZQGOC", "ZQGOD", "VAZUZ",
                                "ZQGOF", "ZQGOK", "ZQGOP",  "ZQGOS", "ZQCCS", "ZQICS"};

QString programFile(const QString& name) {
    return QStringLiteral(ZQ_TEST_PROGRAM_DIR) + QLatin1Char('/') + name;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names are put in quotes and numbers left bare, so that the text can be compared directly with
// what wrestool prints.
QString describe(const PeResourceFile::Name& name) {
    return name.text.isEmpty() ? QString::number(name.id) : QLatin1Char('\'') + name.text + '\'';
}

// The listing of wrestool, which reads PE resources on its own, in our words.
QStringList wrestoolListing(const QString& path) {
    QProcess tool;
    tool.start("wrestool", {"-l", path});
    // The message takes the place of the listing, so a missing or hanging tool shows up in the
    // failed comparison instead of as an empty list.
    if (!tool.waitForFinished(30000))
        return {"wrestool did not finish"};
    QStringList lines;
    const QRegularExpression line(R"(--type=(\S+) --name=(\S+) --language=(\d+) \[.*size=(\d+)\])");
    for (const QString& text : QString::fromLocal8Bit(tool.readAllStandardOutput()).split('\n')) {
        const auto m = line.match(text);
        // Output lines that do not have this form are skipped.
        if (m.hasMatch())
            lines << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4)}.join(
                ' ');
    }
    return lines;
}

} // namespace

TEST(PeResourceFile, ListsWhatAnIndependentReaderListsInEveryPlaceholderLibrary) {
    for (const QString& lib : kLibraries) {
        const QString path = programFile(lib + ".dll");
        PeResourceFile pe;
        ASSERT_TRUE(pe.load(path)) << qPrintable(path + ": " + pe.errorText());
        QStringList ours;
        for (const PeResourceFile::Entry& e : pe.entries())
            ours << QStringList{describe(e.type), describe(e.name), QString::number(e.language),
                                QString::number(e.size)}
                        .join(' ');
        const QStringList theirs = wrestoolListing(path);
        // Without this check, two empty listings would count as agreement. The comparison after it
        // also covers the order of the entries.
        EXPECT_FALSE(theirs.isEmpty()) << qPrintable(lib);
        EXPECT_EQ(ours, theirs) << qPrintable(lib);
    }
}

TEST(PeResourceFile, ReadsStringsWithTheCallersBuffer) {
    PeResourceFile pe;
    ASSERT_TRUE(pe.load(programFile("ZQGOF.dll")));
    EXPECT_EQ(pe.string(301, 101), "Faces 1");
    // The second argument counts the terminating null as a Windows buffer size does: 4 leaves room
    // for the three characters "Fac", and 1 leaves room for none.
    EXPECT_EQ(pe.string(301, 4), "Fac");
    EXPECT_EQ(pe.string(301, 1), "");
    EXPECT_EQ(pe.string(100, 10), "2");
    EXPECT_EQ(pe.string(999, 10), "");
    // String resources are stored in blocks of 16. 100 / 16 and 110 / 16 are both 6, so the two
    // numbers share the block that covers 96 to 111.
    EXPECT_EQ(pe.string(110, 10), "") << "same block as 100, unused slot";
}

TEST(PeResourceFile, CompletesBitmapsAndFindsCustomTypesByName) {
    PeResourceFile pe;
    ASSERT_TRUE(pe.load(programFile("ZQGOC.dll")));
    const auto bmp = pe.bitmapFile(1111);
    ASSERT_TRUE(bmp);
    // A bitmap resource is stored without the file header that a BMP file starts with, so Qt can
    // read it only if bitmapFile has put one in front.
    const QImage strip = QImage::fromData(*bmp, "BMP");
    EXPECT_EQ(strip.size(), QSize(112, 28));
    EXPECT_FALSE(pe.bitmapFile(1112));
    EXPECT_FALSE(pe.rawData(4000)) << "a bitmap is no raw data";

    PeResourceFile sounds;
    ASSERT_TRUE(sounds.load(programFile("ZQGOD.dll")));
    const auto wave = sounds.customData("wave", 6000);
    ASSERT_TRUE(wave);
    EXPECT_TRUE(wave->startsWith("RIFF"));
    EXPECT_FALSE(sounds.customData("WAVE", 7007));
}

TEST(PeResourceFile, RebuildsAGroupCursorAsACursorFile) {
    // A 32 x 32 cursor of 1 bit per pixel with its hot spot at (5, 7).
    QByteArray image;
    // Appends the low byte first, as the cursor format requires; u32 below builds on it and writes
    // its low half first.
    const auto u16 = [&](int v) { image.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto u32 = [&](quint32 v) {
        u16(int(v & 0xffff));
        u16(int(v >> 16));
    };
    // From here to the second colour the calls write a 40-byte bitmap header and a palette of two
    // entries, so their order is the file layout.
    u32(40);
    u32(32);
    // The height is twice the 32 visible rows because the colour bits and the mask are stacked in
    // one image.
    u32(64);
    u16(1);
    u16(1);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    u32(2);
    u32(0);
    u32(0x000000);
    u32(0xffffff);
    // A row of 32 pixels at 1 bit takes 4 bytes, so 32 rows make 128 bytes here and again for the
    // mask.
    image.append(QByteArray(32 * 4, '\x55')); // colour bits
    image.append(QByteArray(32 * 4, '\0'));   // mask: all opaque
    QByteArray cur;
    const auto c16 = [&](int v) { cur.append(char(v & 0xff)).append(char(v >> 8)); };
    c16(0);
    c16(2);
    c16(1);
    cur.append(char(32)).append(char(32)).append(char(2)).append('\0');
    c16(5);
    c16(7);
    const quint32 size = quint32(image.size());
    // Only the low 16 bits of the size are written, which is enough: 40 + 8 + 128 + 128 = 304
    // bytes, or 0x0130.
    cur.append(char(size & 0xff)).append(char((size >> 8) & 0xff)).append('\0').append('\0');
    // The image starts at 22, after the 6-byte file header and one 16-byte directory entry.
    cur.append(char(22)).append('\0').append('\0').append('\0');
    cur.append(image);

    QTemporaryDir dir;
    const QString dll = pe_test::buildLibrary(dir.path(), "cursor.dll", "5001 CURSOR \"a.cur\"\n",
                                              {{"a.cur", cur}});
    ASSERT_FALSE(dll.isEmpty());
    PeResourceFile pe;
    ASSERT_TRUE(pe.load(dll));
    const auto file = pe.cursorFile(5001);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->left(6), QByteArray::fromHex("000002000100"));
    EXPECT_EQ(file->mid(10, 4), QByteArray::fromHex("05000700")) << "hot spot";
    EXPECT_EQ(file->mid(22), image);
    EXPECT_FALSE(pe.cursorFile(5002));
}

TEST(PeResourceFile, RefusesDamagedFilesWithoutReadingOutsideThem) {
    const QByteArray good = readAll(programFile("ZQGOF.dll"));
    ASSERT_FALSE(good.isEmpty());
    PeResourceFile pe;
    ASSERT_TRUE(pe.loadBytes(good));
    const quint32 lastEnd = [&] {
        quint32 end = 0;
        for (const auto& e : pe.entries())
            end = qMax(end, e.fileOffset + e.size);
        return end;
    }();
    // Every cut that loses resource bytes must fail; none may crash.
    for (qsizetype cut = 0; cut < good.size(); cut += 61) {
        PeResourceFile truncated;
        const bool loaded = truncated.loadBytes(good.left(cut));
        // Bytes after the end of the last resource may be lost without harm, so for longer cuts
        // the outcome is left open and only a crash would fail the test.
        if (cut < qsizetype(lastEnd)) {
            EXPECT_FALSE(loaded) << cut;
        }
    }
    const QByteArray garbage[] = {
        QByteArray(),
        QByteArray("MZ"),
        QByteArray(4096, '\xff'),
        QByteArray("MZ") + QByteArray(4094, '\x7f'),
    };
    for (const QByteArray& bytes : garbage)
        EXPECT_FALSE(pe.loadBytes(bytes));
    // pe held the good file before the loop, so this shows that a failed load also discards the
    // earlier contents.
    EXPECT_FALSE(pe.isLoaded());
    EXPECT_FALSE(pe.rawData(1100));
    EXPECT_FALSE(pe.load(programFile("no-such.dll")));
}
