/*
 * Turns a wave file in memory into 16-bit samples and plays it on a single output shared by the
 * whole program. play decodes first, then takes the open device if format and audio system still
 * match or opens another, and cuts the old sound before writing the new one. The shared state is
 * the static in device(), which has no lock, so calls must not overlap.
 */
#include "platform/audio/WavePlayer.h"

#include "platform/audio/WaveFormat.h"

#include <QtCore/QtEndian>

#include <algorithm>

namespace platform {

namespace {

constexpr qsizetype RiffHeaderSize = 12;
constexpr qsizetype ChunkHeaderSize = 8;
constexpr qsizetype PcmFormatSize = 16;

uint16_t read16(const char* at) {
    return qFromLittleEndian<uint16_t>(at);
}

uint32_t read32(const char* at) {
    return qFromLittleEndian<uint32_t>(at);
}

struct Chunks {
    const char* format = nullptr;
    qsizetype formatSize = 0;
    const char* data = nullptr;
    qsizetype dataSize = 0;
};

// Finds the format and data chunks; every chunk must lie inside the wave.
bool find_Chunks(const QByteArray& wave, Chunks& chunks) {
    if (wave.size() < RiffHeaderSize || !wave.startsWith("RIFF") ||
        wave.mid(8, 4) != QByteArrayLiteral("WAVE"))
        return false;
    qsizetype at = RiffHeaderSize;
    while (at + ChunkHeaderSize <= wave.size()) {
        const char* header = wave.constData() + at;
        const uint32_t size = read32(header + 4);
        // The size is compared with what is left, not added to the position, so a huge value
        // cannot wrap. The loop condition keeps the difference from going negative.
        if (size > uint64_t(wave.size() - at - ChunkHeaderSize))
            return false;
        const char* body = header + ChunkHeaderSize;
        if (std::equal(header, header + 4, "fmt ")) {
            chunks.format = body;
            chunks.formatSize = size;
        } else if (std::equal(header, header + 4, "data")) {
            chunks.data = body;
            chunks.dataSize = size;
        }
        // Chunks start at even offsets: one of 5 bytes takes 8 + 5 + 1 = 14. If a chunk name
        // occurs twice, the later one counts.
        at += ChunkHeaderSize + qsizetype(size) + (size & 1);
    }
    return chunks.format && chunks.data;
}

// Accepts the format or leaves `format` unchanged; `bits` may be overwritten even on failure.
bool read_Format(const Chunks& chunks, PcmFormat& format, int& bits) {
    if (chunks.formatSize < PcmFormatSize)
        return false;
    const char* f = chunks.format;
    const uint16_t tag = read16(f);
    const uint16_t channels = read16(f + 2);
    const uint32_t rate = read32(f + 4);
    bits = read16(f + 14);
    if (tag != WaveFormat::TagPcm || channels < 1 || channels > 2 || rate < 1000 ||
        rate > 192000 || (bits != 8 && bits != 16))
        return false;
    format.channels = channels;
    format.sampleRate = int(rate);
    return true;
}

} // namespace

bool WavePlayer::decode(const QByteArray& wave, Sound& sound) {
    Chunks chunks;
    int bits = 0;
    if (!find_Chunks(wave, chunks) || !read_Format(chunks, sound.format, bits))
        return false;
    const auto* data = reinterpret_cast<const uint8_t*>(chunks.data);
    const qsizetype frameBytes = qsizetype(bits / 8) * sound.format.channels;
    // Only whole frames count: 7 bytes of 16-bit stereo, at 4 bytes a frame, give one frame, that
    // is 2 values.
    const qsizetype values = chunks.dataSize / frameBytes * sound.format.channels;
    sound.samples.resize(std::size_t(values));
    // Samples of 8 bits are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512. Those of 16 bits are already signed and only need their byte order read.
    for (qsizetype i = 0; i < values; ++i)
        sound.samples[std::size_t(i)] =
            bits == 8 ? int16_t((int(data[i]) - 128) * 256)
                      : int16_t(read16(chunks.data + 2 * i));
    return !sound.samples.empty();
}

bool WavePlayer::play(const QByteArray& wave) {
    Sound sound;
    if (!decode(wave, sound)) {
        // An unreadable wave also cuts the sound that is playing.
        stop();
        return false;
    }
    PcmOutput* output = open_Device(sound.format);
    if (!output)
        return false;
    // A reused device may still be playing; without the reset the new sound would queue behind the
    // old one.
    output->reset();
    // The ticket can be the same each time, because the played callback ignores it.
    if (output->write(1, std::move(sound.samples)) == WaveOk)
        return true;
    stop();
    return false;
}

PcmOutput* WavePlayer::open_Device(const PcmFormat& format) {
    Device& open = device();
    AudioSystem& system = AudioSystem::current();
    if (open.output && open.system == &system && open.format.channels == format.channels &&
        open.format.sampleRate == format.sampleRate)
        return open.output.get();
    // The old device is closed before another is opened, so after a failed open there is none.
    stop();
    std::unique_ptr<PcmOutput> opened;
    if (system.openOutput(format, [](uint64_t) {}, opened) != WaveOk || !opened)
        return nullptr;
    open = {std::move(opened), &system, format};
    return open.output.get();
}

void WavePlayer::stop() {
    Device& open = device();
    if (open.output) {
        open.output->reset();
        open.output.reset();
    }
    open.system = nullptr;
}

WavePlayer::Device& WavePlayer::device() {
    static Device open;
    return open;
}

} // namespace platform
