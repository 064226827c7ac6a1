// The in-memory wave player: which waves it plays, and how a new sound or a
// missing device is handled.

#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/audio/WavePlayer.h"

#include <QtCore/QByteArray>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace {

// WAV numbers are little-endian whatever the byte order of the machine.
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The defaults describe uncompressed mono sound with 8-bit samples and no data, so a test sets
// only the fields it is about.
struct WaveSpec {
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 8;
    QByteArray data;
    qint64 dataSizeDelta = 0; // a data chunk that claims more than it holds
    bool extraChunk = false;
};

// The body is built first because the RIFF size in front of it counts everything from "WAVE" on.
// No pad byte follows data of odd length.
QByteArray make_Wave(const WaveSpec& w) {
    QByteArray body("WAVE");
    body.append("fmt ");
    put32(body, 16);
    put16(body, w.tag);
    put16(body, w.channels);
    put32(body, w.rate);
    // Bytes per second, then bytes per frame: 22050 Hz with two 16-bit channels gives 88200 and 4.
    put32(body, w.rate * w.channels * w.bits / 8);
    put16(body, quint16(w.channels * w.bits / 8));
    put16(body, w.bits);
    if (w.extraChunk) {
        body.append("LIST");
        // The size leaves out the pad byte. A reader that skips 3 bytes instead of 4 would miss
        // the start of the next chunk.
        put32(body, 3);
        body.append("abc");
        body.append('\0'); // padding to an even length
    }
    body.append("data");
    put32(body, quint32(w.data.size() + w.dataSizeDelta));
    body.append(w.data);
    QByteArray wave("RIFF");
    put32(wave, quint32(body.size()));
    return wave + body;
}

class WavePlayerTest : public ::testing::Test {
protected:
    // The player's state is static and outlives a test, so it is stopped while the fixture's audio
    // system still exists.
    void TearDown() override { platform::WavePlayer::stop(); }
    platform::MemoryAudioSystem audio;
};

TEST_F(WavePlayerTest, PcmWavesOfEightAndSixteenBitsArePlayedAsTheirSamples) {
    WaveSpec eight;
    // The length is given because the zero byte would otherwise end the string.
    eight.data = QByteArray("\x80\xff\x00\x40", 4);
    eight.extraChunk = true;
    ASSERT_TRUE(platform::WavePlayer::play(make_Wave(eight)));
    ASSERT_NE(audio.output(), nullptr);
    // 8-bit samples are unsigned around 128 and are scaled by 256: 0xff gives 127 * 256 = 32512
    // and 0x40 gives -64 * 256 = -16384.
    EXPECT_EQ(audio.output()->playedSamples(), (std::vector<int16_t>{0, 32512, -32768, -16384}));
    EXPECT_EQ(audio.output()->format().sampleRate, 8000);

    WaveSpec sixteen;
    sixteen.bits = 16;
    sixteen.channels = 2;
    sixteen.rate = 22050;
    sixteen.data = QByteArray("\x01\x00\xff\xff\x00\x80\xff\x7f", 8);
    ASSERT_TRUE(platform::WavePlayer::play(make_Wave(sixteen)));
    // Pairs of bytes are read low byte first, so 00 80 is -32768 and ff 7f is 32767.
    EXPECT_EQ(audio.output()->playedSamples(), (std::vector<int16_t>{1, -1, -32768, 32767}));
    EXPECT_EQ(audio.output()->format().channels, 2);
    // The second wave has another format and needs a new output.
    EXPECT_EQ(audio.outputsOpened(), 2);
}

TEST_F(WavePlayerTest, UnreadableWavesStaySilent) {
    WaveSpec gsm;
    gsm.tag = 49;
    gsm.data = QByteArray(65, '\x10');
    WaveSpec longData;
    longData.data = QByteArray(10, '\x10');
    // The data chunk claims 11 bytes but holds 10.
    longData.dataSizeDelta = 1;
    WaveSpec wideSamples;
    wideSamples.bits = 24;
    wideSamples.data = QByteArray(6, '\x10');
    WaveSpec noSamples;
    const QByteArray valid = make_Wave(WaveSpec{.data = QByteArray(4, '\x10')});
    // The cut at 20 bytes falls right after the header of the "fmt " chunk, and the last wave
    // differs from the valid one only in its first four bytes.
    const QByteArray waves[] = {
        make_Wave(gsm), make_Wave(longData), make_Wave(wideSamples), make_Wave(noSamples),
        QByteArray(), valid.left(20), QByteArray("RIFX") + valid.mid(4),
    };
    for (const QByteArray& wave : waves) {
        EXPECT_FALSE(platform::WavePlayer::play(wave)) << wave.toHex().left(40).constData();
    }
    // Bad waves must be refused before a device is opened.
    EXPECT_EQ(audio.outputsOpened(), 0);
}

TEST_F(WavePlayerTest, ANewSoundCutsTheOneStillPlaying) {
    const auto wave_Of = [](char byte, int count) {
        WaveSpec spec;
        spec.data = QByteArray(count, byte);
        return make_Wave(spec);
    };
    ASSERT_TRUE(platform::WavePlayer::play(wave_Of('\x90', 3)));
    audio.output()->pause(); // the next sound is still playing when the third comes
    ASSERT_TRUE(platform::WavePlayer::play(wave_Of('\x70', 400)));
    ASSERT_TRUE(platform::WavePlayer::play(wave_Of('\x80', 2)));
    audio.output()->resume();
    // The 400 samples of the second sound would be -4096 each; none may appear, as it was cut
    // while paused. The first sound had already finished.
    EXPECT_EQ(audio.output()->playedSamples(), (std::vector<int16_t>{4096, 4096, 4096, 0, 0}));
    // All three waves share a format, so the output is reused.
    EXPECT_EQ(audio.outputsOpened(), 1);
    // A sound that cannot be played silences the one before it too.
    audio.output()->pause();
    ASSERT_TRUE(platform::WavePlayer::play(wave_Of('\x70', 4)));
    EXPECT_FALSE(platform::WavePlayer::play(QByteArray("RIFF")));
    EXPECT_EQ(audio.output(), nullptr);
}

TEST_F(WavePlayerTest, AMissingDeviceStaysSilent) {
    audio.setOpenResult(platform::WaveBadDeviceId);
    WaveSpec wave;
    wave.data = QByteArray(4, '\x90');
    EXPECT_FALSE(platform::WavePlayer::play(make_Wave(wave)));
    // A failed open must not stick: the next call tries the device again.
    audio.setOpenResult(platform::WaveOk);
    EXPECT_TRUE(platform::WavePlayer::play(make_Wave(wave)));
}

} // namespace
