/*
 * Records on a worker thread: start launches run, which hands each portion of interleaved samples
 * to the callback until stop sets the flag and joins. The callback runs on that worker, so it must
 * not call stop, which would make the thread join itself.
 */
#include "platform/audio/AlsaPcmInput.h"

#include "platform/audio/AlsaResult.h"
#include "platform/audio/WaveFormat.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace platform {

namespace {

constexpr int InputWaitMilliseconds = 50;
// About a tenth of a second per hand-over.
constexpr int ChunksPerSecond = 10;

} // namespace

AlsaPcmInput::AlsaPcmInput(snd_pcm_t* pcm, const PcmFormat& format, Captured captured)
    : pcm_(pcm), format_(format), captured_(std::move(captured)) {}

AlsaPcmInput::~AlsaPcmInput() {
    stop();
    snd_pcm_close(pcm_);
}

int AlsaPcmInput::start() {
    if (worker_.joinable())
        return WaveOk;
    const int error = snd_pcm_start(pcm_);
    if (error < 0)
        return AlsaResult::toWaveResult(error);
    // Cleared before the thread exists; a flag left over from an earlier stop would end run at
    // once.
    stopping_ = false;
    worker_ = std::thread([this] { run(); });
    return WaveOk;
}

void AlsaPcmInput::stop() {
    if (!worker_.joinable())
        return;
    stopping_ = true;
    worker_.join();
    // Only after the join, when no read can be in progress. Preparing the device then allows
    // another start.
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
}

void AlsaPcmInput::run() {
    // At 8000 Hz this is 800 frames, or 1600 samples in stereo.
    const snd_pcm_uframes_t frames = snd_pcm_uframes_t(format_.sampleRate / ChunksPerSecond);
    std::vector<int16_t> buffer(frames * std::size_t(format_.channels));
    while (!stopping_) {
        const snd_pcm_sframes_t got = snd_pcm_readi(pcm_, buffer.data(), frames);
        if (got == -EAGAIN) {
            if (snd_pcm_wait(pcm_, InputWaitMilliseconds) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(InputWaitMilliseconds));
            continue;
        }
        if (got < 0) {
            // Recovering from an overrun only prepares the device, so capture is started again
            // explicitly.
            if (snd_pcm_recover(pcm_, int(got), 1) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(InputWaitMilliseconds));
            else
                snd_pcm_start(pcm_);
            continue;
        }
        captured_(std::vector<int16_t>(buffer.begin(), buffer.begin() + got * format_.channels));
    }
}

} // namespace platform
