/*
 * Drives the voice player TACMWaveOut and the recorder TACMWaveIn against in-memory devices, with
 * message boxes recorded instead of shown. Bytes given to PlayBack are decoded and played as
 * samples, while samples fed to the input come out through OnData as one-second GSM packets.
 * Buffers are handed back by posted notices, so a test must call pump() before it checks freed
 * blocks or received seconds. SoX acts as an independent codec for comparing samples. The sizes
 * rest on one GSM block: 65 bytes hold 320 samples, so a second at 8000 Hz is 25 blocks or 1625
 * bytes.
 */
#include "shell/CACMWaveIn.h"
#include "shell/CACMWaveOut.h"

#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/MemoryPcmInput.h"
#include "platform/audio/MemoryPcmOutput.h"
#include "platform/gsm/Gsm610Decoder.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "tests/support/GsmSox.h"

#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace {

using platform::MemoryAudioSystem;
using platform::MessageBoxRecorder;

// No event loop runs between the test's statements, so posted notices wait until this call. That
// lets a test look at the state both before and after they are handled.
void pump() {
    // Notices may post further notices; a few rounds drain them all.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

// Uses a fresh decoder for each call because GSM decoding carries filter state from frame to
// frame; leftovers from earlier data would change the first samples.
std::vector<int16_t> decodeOurs(const QByteArray& gsm) {
    platform::Gsm610Decoder decoder;
    std::vector<int16_t> samples;
    decoder.decode(reinterpret_cast<const uint8_t*>(gsm.constData()), std::size_t(gsm.size()),
                   samples);
    return samples;
}

using gsmsox::Sox;
using gsmsox::tone;
using gsmsox::wav49Data;
using gsmsox::wav49File;

// The two fakes are never passed to the components, which find them by themselves. They must
// therefore exist before a component opens a device; as base members they also outlive the test's
// locals and the recorder in the derived fixture.
class VoiceTest : public ::testing::Test {
protected:
    MemoryAudioSystem audio;
    MessageBoxRecorder boxes;
};

// ---- playback ------------------------------------------------------------

TEST_F(VoiceTest, CallsWithoutAnOpenDeviceOrQueueDoNothing) {
    TACMWaveOut out;
    const char block[65] = {};
    out.PlayBack(block, sizeof block);
    out.PlayPause();
    out.PlayContinue();
    out.PlayChangeSpeed(2);
    out.set_NowWOutValue(50);
    out.Close();
    EXPECT_EQ(out.get_NowWOutValue(), -1);
    EXPECT_FALSE(out.is_InPlaying());
    EXPECT_EQ(audio.outputsOpened(), 0);

    // Even with a device open, pausing has no effect until something has been queued.
    out.Open();
    out.PlayPause();
    out.PlayContinue();
    EXPECT_FALSE(out.is_InPause());
    EXPECT_FALSE(audio.output()->paused());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(VoiceTest, FailedOpensShowTheirFixedTextsAndLeaveNoDevice) {
    // Codes 1 and 5 fail silently, with no text at all; the device stays closed just the same.
    const std::vector<std::pair<int, QString>> cases = {
        {4, QStringLiteral("Problem creating record handle  MMSYSERR_ALLOCATED;4")},
        {2, QStringLiteral("Problem creating record handle  MMSYSERR_BADDEVICEID;2")},
        {6, QStringLiteral("Problem creating record handle  MMSYSERR_NODRIVER;6")},
        {7, QStringLiteral("Problem creating record handle  MMSYSERR_NOMEM;7")},
        {32, QStringLiteral("Problem creating record handle  WAVERR_BADFORMAT;32")},
        {1, QString()},
        {5, QString()},
    };
    for (const auto& [result, text] : cases) {
        SCOPED_TRACE(result);
        audio.setOpenResult(result);
        // Player and recorder show the same wording, so each failure is expected twice, once from
        // each Open.
        const QStringList expected = text.isEmpty() ? QStringList() : QStringList{text, text};
        TACMWaveOut out;
        TACMWaveIn in;
        out.Open();
        in.Open();
        EXPECT_EQ(boxes.texts(), expected);
        EXPECT_FALSE(out.is_Open());
        EXPECT_FALSE(in.is_Open());
        out.PlayBack("x", 1);
        EXPECT_EQ(out.get_QueuedBlocks(), 0);
        // The recorder collects texts across rounds; without clearing, the next comparison would
        // see the old ones too.
        boxes.clear();
    }
}

TEST_F(VoiceTest, OneSecondInTwoDatagramsPlaysEightThousandSamplesAndFreesEveryBlock) {
    Sox sox;
    const std::vector<int16_t> source = tone(8000);
    QByteArray raw(reinterpret_cast<const char*>(source.data()), qsizetype(source.size() * 2));
    Sox::write(sox.path(QStringLiteral("tone.raw")), raw);
    // The raw file has no header, so its encoding, width, channel count and rate must be spelled
    // out before its name. The options after it describe the output.
    ASSERT_TRUE(
        sox.run({QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                 QStringLiteral("signed-integer"), QStringLiteral("-b"), QStringLiteral("16"),
                 QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-r"),
                 QStringLiteral("8000"), sox.path("tone.raw"), QStringLiteral("-e"),
                 QStringLiteral("gsm-full-rate"), sox.path("sox.wav")}));
    const QByteArray second = wav49Data(Sox::read(sox.path("sox.wav")));
    ASSERT_EQ(second.size(), 1625);

    TACMWaveOut out;
    out.Open();
    // The cut falls inside a GSM block on purpose: 850 bytes are 13 blocks and 5 bytes. Those 5
    // must be kept and joined to the next 775, giving 12 more blocks, or everything after the cut
    // would decode wrongly.
    out.PlayBack(second.constData(), 850);
    out.PlayBack(second.constData() + 850, 775);
    EXPECT_EQ(out.get_QueuedBlocks(), 2);
    pump();

    EXPECT_EQ(out.get_QueuedBlocks(), 0);
    // Running out of blocks does not end playing; the state remains until Close.
    EXPECT_TRUE(out.is_InPlaying());
    const std::vector<int16_t>& played = audio.output()->playedSamples();
    EXPECT_EQ(played.size(), 8000u);
    EXPECT_EQ(audio.output()->format().channels, 1);
    EXPECT_EQ(audio.output()->format().sampleRate, 8000);
    // Both decoders start from the same file, so the samples must agree bit for bit, not just
    // roughly.
    EXPECT_EQ(played, sox.decode(sox.path("sox.wav")));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(VoiceTest, PauseHoldsBlocksAndCloseFreesThemAll) {
    TACMWaveOut out;
    out.Open();
    const QByteArray blocks(65 * 3, '\0');
    out.PlayBack(blocks.constData(), 65);
    pump();
    out.PlayPause();
    EXPECT_TRUE(out.is_InPause());
    EXPECT_TRUE(audio.output()->paused());
    // Two GSM blocks in one call count as one queued block. While the device is paused, the sample
    // count stays at the 320 of the first call.
    out.PlayBack(blocks.constData(), 130);
    pump();
    EXPECT_EQ(audio.output()->playedSamples().size(), 320u);
    EXPECT_EQ(out.get_QueuedBlocks(), 1);

    // Queuing clears the pause mark but leaves the device paused.
    EXPECT_FALSE(out.is_InPause());
    // PlayPause comes first to set the pause mark again, then PlayContinue resumes the device. The
    // 65 and 130 bytes together make 3 * 320 = 960 samples.
    out.PlayPause();
    out.PlayContinue();
    pump();
    EXPECT_EQ(audio.output()->playedSamples().size(), 320u * 3);
    EXPECT_EQ(out.get_QueuedBlocks(), 0);

    out.PlayPause();
    out.PlayBack(blocks.constData(), 65);
    out.PlayBack(blocks.constData(), 65);
    EXPECT_EQ(out.get_QueuedBlocks(), 2);
    // Close with two blocks still waiting in a paused device: playing ends at once, and after the
    // notices are handled no block may remain queued.
    out.Close();
    EXPECT_FALSE(out.is_InPlaying());
    pump();
    EXPECT_EQ(out.get_QueuedBlocks(), 0);
    EXPECT_EQ(audio.output(), nullptr);

    // The component opens again after a close.
    out.Open();
    out.PlayBack(blocks.constData(), 65);
    pump();
    // The new device counts from zero, so only the block queued after reopening shows up.
    EXPECT_EQ(audio.output()->playedSamples().size(), 320u);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(VoiceTest, VolumeIsTheMeanOfBothChannelsInPercent) {
    TACMWaveOut out;
    out.Open();
    platform::MemoryPcmOutput& device = *audio.output();
    // The volume word holds one channel in each 16-bit half. One full and one silent channel give
    // exactly 50, so the mean must not be rounded down before scaling. Two halves of 0x7FFF are
    // just under 50 percent and truncate to 49.
    const std::vector<std::pair<uint32_t, int>> reads = {
        {0x0000FFFF, 50}, {0xFFFFFFFF, 100}, {0, 0}, {0x7FFF7FFF, 49}};
    for (const auto& [word, percent] : reads) {
        device.setVolumeWord(word);
        EXPECT_EQ(out.get_NowWOutValue(), percent) << std::hex << word;
    }
    device.setVolumeReadable(false);
    EXPECT_EQ(out.get_NowWOutValue(), -1);

    // Percentages are clamped to 0..100 and scaled with truncation: 65535 * 50 / 100 = 32767, or
    // 0x7FFF. Setting 50 therefore reads back as 49.
    const std::vector<std::pair<int, uint32_t>> writes = {
        {50, 0x7FFF7FFF}, {100, 0xFFFFFFFF}, {0, 0}, {150, 0xFFFFFFFF}, {-5, 0}};
    for (const auto& [percent, word] : writes) {
        out.set_NowWOutValue(percent);
        EXPECT_EQ(device.volumeWord(), word) << percent;
    }
}

TEST_F(VoiceTest, PlaybackRateIsAFixedPointFactorWhilePlaying) {
    TACMWaveOut out;
    out.Open();
    // Before the first PlayBack a speed change is ignored, so the rate stays at 0x10000, which is
    // 1.0 in 16.16 fixed point.
    out.PlayChangeSpeed(2);
    EXPECT_EQ(audio.output()->playbackRate(), 0x10000u);
    // An empty block is enough to enter the playing state that speed changes require.
    out.PlayBack("", 0);
    // Positive factors multiply and negative ones divide: -3 gives 65536 / 3 = 21845, truncated. 0
    // means normal speed, so no division by zero can arise.
    const std::vector<std::pair<int, uint32_t>> cases = {
        {2, 131072}, {-2, 32768}, {1, 65536}, {0, 65536}, {-3, 21845}};
    for (const auto& [factor, rate] : cases) {
        out.PlayChangeSpeed(factor);
        EXPECT_EQ(audio.output()->playbackRate(), rate) << factor;
    }
    EXPECT_TRUE(out.is_SupportSpeedChange());
    // The answer follows what the device reports now, not what it reported at Open.
    audio.setOutputSupport(platform::SupportVolume);
    EXPECT_FALSE(out.is_SupportSpeedChange());
}

TEST_F(VoiceTest, ARefusedBlockIsReportedAndFreed) {
    TACMWaveOut out;
    out.Open();
    // No notice will come for a block the device refused, so it has to be freed at once; hence the
    // count is checked without pump().
    audio.output()->setRefuseWrites(true);
    out.PlayBack("abc", 3);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("WaveOutWrite error")});
    EXPECT_EQ(out.get_QueuedBlocks(), 0);
    EXPECT_TRUE(out.is_InPlaying());
}

TEST_F(VoiceTest, PlainPcmKeepsSplitFramesForTheNextBlock) {
    TACMWaveOut out;
    out.OpenByWaveFormat();
    ASSERT_NE(audio.output(), nullptr);
    EXPECT_EQ(audio.output()->format().channels, 2);
    EXPECT_EQ(audio.output()->format().sampleRate, 22050);
    const int16_t frames[] = {1, -1, 2, -2, 3, -3};
    const char* bytes = reinterpret_cast<const char*>(frames);
    // A stereo 16-bit frame takes 4 bytes. The first 5 bytes are one frame and a spare byte, which
    // joins the next 7 to form two more; losing it would shift every later sample.
    out.PlayBack(bytes, 5);
    out.PlayBack(bytes + 5, 7);
    pump();
    EXPECT_EQ(audio.output()->playedSamples(), std::vector<int16_t>(frames, frames + 6));
    EXPECT_EQ(out.get_QueuedBlocks(), 0);
}

// ---- recording -----------------------------------------------------------

class RecordingTest : public VoiceTest {
protected:
    RecordingTest() {
        in.OnData = [this](const void* data, int size) {
            // Copies the bytes, so the stored seconds do not depend on the recorder's buffer after
            // the handler returns.
            seconds.append(QByteArray(static_cast<const char*>(data), size));
        };
    }

    // Sends the samples in pieces without pumping, so notices pile up until the caller handles
    // them. The last piece may be shorter: 8000 samples in pieces of 777 end with one of 230. The
    // piece size must not be 0, or the loop would never advance.
    void feed(const std::vector<int16_t>& samples, std::size_t piece) {
        for (std::size_t at = 0; at < samples.size(); at += piece) {
            const auto end = samples.begin() + qsizetype(std::min(samples.size(), at + piece));
            audio.input()->feed(std::vector<int16_t>(samples.begin() + qsizetype(at), end));
        }
    }

    TACMWaveIn in;
    QList<QByteArray> seconds;
};

TEST_F(RecordingTest, ARecordedSecondIsOneEventOfGsmThatSoxDecodesAsWeDo) {
    in.Open();
    ASSERT_TRUE(in.is_Open());
    // 777 is no multiple of the 320-sample block, so the packet must come out right however the
    // input is cut.
    feed(tone(8000), 777);
    pump();
    ASSERT_EQ(seconds.size(), 1);
    ASSERT_EQ(seconds[0].size(), 1625);

    Sox sox;
    const QString wav = sox.path(QStringLiteral("ours.wav"));
    // The packet is bare GSM data; SoX needs the WAV header around it to know the format.
    Sox::write(wav, wav49File(seconds[0]));
    const std::vector<int16_t> ours = decodeOurs(seconds[0]);
    EXPECT_EQ(ours.size(), 8000u);
    EXPECT_EQ(sox.decode(wav), ours);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(RecordingTest, ThreeBuffersCirculateOneSecondPerEvent) {
    in.Open();
    // A second Open on an open recorder must not open another device.
    in.Open();
    EXPECT_EQ(audio.inputsOpened(), 1);
    EXPECT_EQ(audio.input()->format().channels, 1);
    EXPECT_EQ(audio.input()->format().sampleRate, 8000);

    // Five seconds plus a bit, with the events handled as they come.
    const std::vector<int16_t> sound = tone(8000 * 5 + 1000);
    for (std::size_t at = 0; at < sound.size(); at += 1000) {
        audio.input()->feed(std::vector<int16_t>(sound.begin() + qsizetype(at),
                                                 sound.begin() + qsizetype(at + 1000)));
        pump();
    }
    // The last 1000 samples do not fill a second, so they raise no event.
    ASSERT_EQ(seconds.size(), 5);
    for (const QByteArray& second : seconds)
        EXPECT_EQ(second.size(), 1625);

    // Without handling the events the three buffers fill and the rest is lost.
    seconds.clear();
    feed(tone(8000 * 5), 8000);
    pump();
    EXPECT_EQ(seconds.size(), 3);
}

TEST_F(RecordingTest, LateNoticesAfterCloseOnlyFreeTheirBuffers) {
    in.Open();
    // Two full seconds are waiting as unhandled notices when Close runs. They must not reach
    // OnData afterwards, nor disturb the recording started below.
    feed(tone(8000 * 2), 4000);
    in.Close();
    EXPECT_FALSE(in.is_Open());
    pump();
    EXPECT_TRUE(seconds.isEmpty());
    EXPECT_EQ(audio.input(), nullptr);

    in.Open();
    feed(tone(8000), 8000);
    pump();
    EXPECT_EQ(seconds.size(), 1);
}

TEST_F(RecordingTest, AHandlerThatClosesTheDeviceEndsTheRotation) {
    // Replaces the fixture's handler. Both seconds are fed before any notice is handled, so the
    // second one is still pending when the first closes the device from inside the callback. The
    // recorder must then neither raise it nor give the buffer back to the device.
    in.OnData = [this](const void*, int size) {
        seconds.append(QByteArray(size, '\0'));
        in.Close();
    };
    in.Open();
    feed(tone(8000 * 2), 8000);
    pump();
    EXPECT_EQ(seconds.size(), 1);
    EXPECT_FALSE(in.is_Open());
}

TEST_F(RecordingTest, AFailedStartIsReported) {
    audio.setInputStartResult(platform::WaveError);
    in.Open();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Start error")});
    // Unlike a failed open, a failed start leaves the device open, so the caller still has to
    // close it.
    EXPECT_TRUE(in.is_Open());
    in.Close();
}

} // namespace
