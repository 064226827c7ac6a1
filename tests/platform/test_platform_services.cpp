/*
 * Covers four small platform services: JPEG decoding, loading of shared libraries, translation of
 * program file names and recording of message boxes. The tests do not depend on each other. The
 * JPEG comes out of a placeholder DLL through PeResourceFile, so the decoder test also needs that
 * library in place.
 */
#include "platform/jpeg/JpegDecoder.h"
#include "platform/library/SharedLibrary.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "platform/peres/PeResourceFile.h"
#include "platform/programfiles/ProgramFiles.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QByteArray firstBoardJpeg() {
    platform::PeResourceFile pe;
    if (!pe.load(QStringLiteral(ZQ_TEST_PROGRAM_DIR "/ZQGOA.dll")))
        return {};
    // A library that does not load and a missing picture both give an empty array, which the
    // caller's assertion catches.
    return pe.rawData(3000).value_or(QByteArray());
}

} // namespace

TEST(JpegDecoder, AgreesWithQtsReaderAndRefusesDamage) {
    const QByteArray jpeg = firstBoardJpeg();
    ASSERT_FALSE(jpeg.isEmpty());
    const QImage ours = platform::JpegDecoder::decode(jpeg);
    const QImage qt = QImage::fromData(jpeg, "JPG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(ours.isNull());
    ASSERT_EQ(ours.size(), qt.size());
    int worst = 0;
    for (int y = 0; y < ours.height(); y += 7) {
        for (int x = 0; x < ours.width(); x += 7) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = qt.pixel(x, y);
            // Keeps the largest difference of a single colour channel over a grid of every seventh
            // pixel. A gap of up to 2 is accepted, since two decoders may round differently.
            worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                              qAbs(qBlue(a) - qBlue(b))});
            ASSERT_EQ(qAlpha(a), 255);
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_TRUE(platform::JpegDecoder::decode({}).isNull());
    EXPECT_TRUE(platform::JpegDecoder::decode(jpeg.left(40)).isNull());
    EXPECT_TRUE(platform::JpegDecoder::decode(QByteArray(500, 'x')).isNull());
    // A picture cut short is filled in by libjpeg; it must only not crash.
    platform::JpegDecoder::decode(jpeg.left(jpeg.size() / 2));
}

TEST(SharedLibrary, LoadsByAbsolutePathOnly) {
    platform::SharedLibrary lib;
    EXPECT_TRUE(lib.load(ZQ_ENGINE_STUB)) << qPrintable(lib.errorText());
    EXPECT_NE(lib.symbol("NewEvent"), nullptr);
    EXPECT_EQ(lib.symbol("CalcTerritory"), nullptr);
    lib.unload();
    EXPECT_FALSE(lib.isLoaded());
    EXPECT_FALSE(lib.load("libm.so.6")) << "a bare name would go through the search path";
    EXPECT_FALSE(lib.load("/no/such/libVantor5M.so"));
    // The text has to survive the failed load so that a caller can still show it.
    EXPECT_FALSE(lib.errorText().isEmpty());
}

TEST(ProgramFiles, MapsTheProgramFilesOnly) {
    using platform::ProgramFiles;
    EXPECT_EQ(ProgramFiles::linuxName("Vantor5M.dll"), "libVantor5M.so");
    EXPECT_EQ(ProgramFiles::linuxName("ZQGo.exe"), "ZQGo");
    EXPECT_EQ(ProgramFiles::linuxName("ZQGoUpGrade.exe"), "ZQGoUpGrade");
    // Only the engine library and the two programs get new names; a resource DLL keeps its own,
    // and so does a known name with another extension.
    EXPECT_EQ(ProgramFiles::linuxName("ZQGOA.dll"), "ZQGOA.dll");
    EXPECT_EQ(ProgramFiles::linuxName("ZQGoUpGrade.bak"), "ZQGoUpGrade.bak");
}

TEST(MessageBoxRecorder, RecordsAndAnswersWithoutBlocking) {
    using platform::MessageBox;
    platform::MessageBoxRecorder recorder(MessageBox::Answer::No);
    // A queued answer is used up before the default from the constructor, so the first box gets
    // Yes and the second falls back to No.
    recorder.queueAnswer(MessageBox::Answer::Yes);
    EXPECT_EQ(MessageBox::show({"first?", "t", MessageBox::Buttons::YesNo}),
              MessageBox::Answer::Yes);
    EXPECT_EQ(MessageBox::show({"second?", "t", MessageBox::Buttons::YesNo}),
              MessageBox::Answer::No);
    MessageBox::show(QStringLiteral("plain"));
    EXPECT_EQ(recorder.texts(), (QStringList{"first?", "second?", "plain"}));
    {
        // While inner exists it takes the messages. When its scope ends, the outer recorder
        // receives them again, with its earlier texts still there.
        platform::MessageBoxRecorder inner;
        MessageBox::show(QStringLiteral("inner"));
        EXPECT_EQ(inner.texts(), QStringList{"inner"});
    }
    MessageBox::show(QStringLiteral("outer again"));
    EXPECT_EQ(recorder.texts().last(), "outer again");
}
