/*
 * Runs synthetic audio through the GSM 6.10 encoder and decoder and checks sizes, buffering and
 * likeness to the source. Both codecs keep an unfinished block between calls and append finished
 * output to the caller's vector. The helpers therefore use one codec object for a whole stream,
 * cut the input at chosen places, and the tests demand the same result as from a single call.
 */
#include "platform/gsm/Gsm610.h"
#include "platform/gsm/Gsm610Decoder.h"
#include "platform/gsm/Gsm610Encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using platform::Gsm610Decoder;
using platform::Gsm610Encoder;
namespace gsm610 = platform::gsm610;

std::vector<int16_t> tone(std::size_t count, double hertz = 440.0, double amplitude = 8000.0) {
    std::vector<int16_t> samples(count);
    // The conversion to int16_t drops the fraction, and the amplitude must stay within 32767 for
    // the value to fit.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = int16_t(
            amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / gsm610::SampleRate));
    return samples;
}

std::vector<uint8_t> encodeInPieces(const std::vector<int16_t>& samples,
                                    const std::vector<std::size_t>& pieces) {
    Gsm610Encoder encoder;
    std::vector<uint8_t> out;
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
        encoder.encode(samples.data() + at, piece, out);
        at += piece;
    }
    // Whatever the listed pieces leave over goes in one last call, so an empty list means a single
    // call. The pieces must not add up to more than the input, because the unsigned subtraction
    // would wrap. Samples short of a full block stay in the encoder and are not in the result.
    encoder.encode(samples.data() + at, samples.size() - at, out);
    return out;
}

std::vector<int16_t> decodeInPieces(const std::vector<uint8_t>& bytes,
                                    const std::vector<std::size_t>& pieces) {
    Gsm610Decoder decoder;
    std::vector<int16_t> out;
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
        decoder.decode(bytes.data() + at, piece, out);
        at += piece;
    }
    decoder.decode(bytes.data() + at, bytes.size() - at, out);
    return out;
}

TEST(Gsm610, OneSecondIsTwentyFiveBlocksWhateverTheArrival) {
    const std::vector<int16_t> second = tone(gsm610::SampleRate);
    const std::vector<uint8_t> whole = encodeInPieces(second, {});
    ASSERT_EQ(whole.size(), std::size_t(gsm610::BytesPerSecond));

    // Pieces that end inside a block, at a frame boundary and exactly on blocks.
    const std::vector<std::vector<std::size_t>> samplePieces = {
        {1, 159, 160, 1}, {7, 333, 2999}, {320, 320}, {4000}};
    for (const auto& pieces : samplePieces)
        EXPECT_EQ(encodeInPieces(second, pieces), whole);

    const std::vector<int16_t> decoded = decodeInPieces(whole, {});
    ASSERT_EQ(decoded.size(), second.size());
    // With blocks of 65 bytes, 850 stops 5 bytes into the fourteenth block (13 * 65 = 845) and 775
    // completes the 1625 bytes. The zero in the last list checks that an empty call changes
    // nothing.
    const std::vector<std::vector<std::size_t>> bytePieces = {
        {850, 775}, {1, 32, 1, 31}, {64}, {33, 32}, {65, 0, 65}};
    for (const auto& pieces : bytePieces)
        EXPECT_EQ(decodeInPieces(whole, pieces), decoded);
}

TEST(Gsm610, PartialBlocksWaitForTheRest) {
    const std::vector<int16_t> samples = tone(gsm610::BlockSamples + 100);
    Gsm610Encoder encoder;
    std::vector<uint8_t> bytes;
    encoder.encode(samples.data(), samples.size(), bytes);
    EXPECT_EQ(bytes.size(), gsm610::BlockBytes);
    EXPECT_EQ(encoder.pendingSamples(), 100u);
    // The reset drops the 100 waiting samples; the block already written to bytes is still used
    // below.
    encoder.reset();
    EXPECT_EQ(encoder.pendingSamples(), 0u);

    Gsm610Decoder decoder;
    std::vector<int16_t> out;
    decoder.decode(bytes.data(), 5, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(decoder.pendingBytes(), 5u);
    decoder.decode(bytes.data() + 5, bytes.size() - 5, out);
    EXPECT_EQ(out.size(), gsm610::BlockSamples);
    EXPECT_EQ(decoder.pendingBytes(), 0u);
}

TEST(Gsm610, DecodedToneFollowsTheOriginal) {
    const std::vector<int16_t> second = tone(gsm610::SampleRate);
    const std::vector<int16_t> decoded = decodeInPieces(encodeInPieces(second, {}), {});
    ASSERT_EQ(decoded.size(), second.size());
    // Lossy, but a steady tone keeps its shape once the codec has settled.
    double dot = 0, a2 = 0, b2 = 0;
    for (std::size_t i = gsm610::BlockSamples; i < second.size(); ++i) {
        dot += double(second[i]) * decoded[i];
        a2 += double(second[i]) * second[i];
        b2 += double(decoded[i]) * decoded[i];
    }
    // This is the cosine similarity of the two signals. It ignores loudness: doubling the decoded
    // samples doubles dot and also sqrt(a2 * b2). A shift in time would lower it.
    EXPECT_GT(dot / std::sqrt(a2 * b2), 0.9);
}

TEST(Gsm610, AnyBytesDecodeToTheirFullLength) {
    std::vector<uint8_t> noise(gsm610::BlockBytes * 4);
    uint32_t x = 12345;
    for (uint8_t& b : noise) {
        x = x * 1103515245 + 12345;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. The fixed seed gives the same bytes on every run.
        b = uint8_t(x >> 24);
    }
    EXPECT_EQ(decodeInPieces(noise, {3}).size(), 4 * gsm610::BlockSamples);
}

} // namespace
