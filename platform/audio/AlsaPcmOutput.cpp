/*
 * Plays queued chunks in order on a worker thread. write queues a chunk and wakes run, which
 * scales it, feeds it to the device through playChunk and reports its ticket. The mutex guards the
 * queue, flags, volume and generation, and is released while samples are written. reset raises the
 * generation, which tells the worker that the chunk in hand is obsolete.
 */
#include "platform/audio/AlsaPcmOutput.h"

#include "platform/audio/WaveFormat.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace platform {

namespace {

constexpr int OutputWaitMilliseconds = 50;

} // namespace

AlsaPcmOutput::AlsaPcmOutput(snd_pcm_t* pcm, const PcmFormat& format, Played played)
    : pcm_(pcm), format_(format), played_(std::move(played)) {
    snd_pcm_hw_params_t* params = nullptr;
    if (snd_pcm_hw_params_malloc(&params) == 0) {
        if (snd_pcm_hw_params_current(pcm_, params) == 0)
            canPause_ = snd_pcm_hw_params_can_pause(params) == 1;
        snd_pcm_hw_params_free(params);
    }
    // Started last, so that run already sees the final canPause_.
    worker_ = std::thread([this] { run(); });
}

AlsaPcmOutput::~AlsaPcmOutput() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
}

int AlsaPcmOutput::write(uint64_t ticket, std::vector<int16_t> samples) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({ticket, std::move(samples)});
    }
    wake_.notify_all();
    return WaveOk;
}

void AlsaPcmOutput::pause() {
    std::lock_guard lock(mutex_);
    // No wake-up is needed: the worker tests the flag in waitWhilePaused before each write.
    paused_ = true;
}

void AlsaPcmOutput::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    wake_.notify_all();
}

void AlsaPcmOutput::reset() {
    {
        std::lock_guard lock(mutex_);
        // Tickets dropped here are not reported through played_.
        queue_.clear();
        ++generation_;
    }
    wake_.notify_all();
}

int AlsaPcmOutput::volume(uint32_t& value) {
    std::lock_guard lock(mutex_);
    value = volume_;
    return WaveOk;
}

int AlsaPcmOutput::setVolume(uint32_t value) {
    std::lock_guard lock(mutex_);
    // Takes effect with the next chunk, as run reads the volume once per chunk.
    volume_ = value;
    return WaveOk;
}

int AlsaPcmOutput::setPlaybackRate(uint32_t) {
    return WaveNotSupported;
}

void AlsaPcmOutput::run() {
    uint64_t seenGeneration = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        // The generation is part of the condition so that a reset with an empty queue still
        // discards sound buffered in the device.
        wake_.wait(lock,
                   [&] { return stopping_ || !queue_.empty() || generation_ != seenGeneration; });
        if (stopping_)
            return;
        if (generation_ != seenGeneration) {
            seenGeneration = generation_;
            lock.unlock();
            snd_pcm_drop(pcm_);
            snd_pcm_prepare(pcm_);
            lock.lock();
            continue;
        }
        Chunk chunk = std::move(queue_.front());
        queue_.pop_front();
        const uint32_t volume = volume_;
        lock.unlock();
        applyVolume(chunk.samples, volume);
        // played_ runs without the mutex, so it may call write. It means that ALSA took the
        // samples, not that they have been heard.
        const bool finished = playChunk(chunk.samples, seenGeneration);
        if (finished)
            played_(chunk.ticket);
        lock.lock();
    }
}

bool AlsaPcmOutput::playChunk(std::vector<int16_t>& samples, uint64_t generation) {
    const snd_pcm_uframes_t frames = samples.size() / std::size_t(format_.channels);
    snd_pcm_uframes_t done = 0;
    while (done < frames) {
        if (!waitWhilePaused(generation))
            return false;
        const snd_pcm_sframes_t written =
            snd_pcm_writei(pcm_, samples.data() + done * format_.channels, frames - done);
        if (written == -EAGAIN) {
            if (snd_pcm_wait(pcm_, OutputWaitMilliseconds) < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(OutputWaitMilliseconds));
            continue;
        }
        if (written < 0) {
            // A device that cannot recover loses the rest of this chunk.
            if (snd_pcm_recover(pcm_, int(written), 1) < 0)
                return true;
            continue;
        }
        // The device may take fewer frames than offered; the loop continues with the rest.
        done += snd_pcm_uframes_t(written);
    }
    return true;
}

bool AlsaPcmOutput::waitWhilePaused(uint64_t generation) {
    std::unique_lock lock(mutex_);
    auto interrupted = [&] { return stopping_ || generation_ != generation; };
    if (paused_ && !interrupted()) {
        // Only a running device that supports it is paused; otherwise sound already buffered plays
        // on and just further writes wait.
        const bool holdDevice = canPause_ && snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING;
        if (holdDevice)
            snd_pcm_pause(pcm_, 1);
        wake_.wait(lock, [&] { return !paused_ || interrupted(); });
        if (holdDevice)
            snd_pcm_pause(pcm_, 0);
    }
    return !interrupted();
}

void AlsaPcmOutput::applyVolume(std::vector<int16_t>& samples, uint32_t volume) const {
    if (volume == 0xFFFFFFFF)
        return;
    // The low 16 bits scale the first channel, the high 16 bits the second; other channel counts
    // use the low half throughout.
    const int32_t gains[2] = {int32_t(volume & 0xFFFF), int32_t(volume >> 16)};
    const std::size_t channels = std::size_t(format_.channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int32_t gain = gains[channels == 2 ? i % 2 : 0];
        // Gain 32768 turns 10000 into 5000. The extreme product, -32768 * 65535 = -2147450880,
        // still fits int32_t.
        samples[i] = int16_t(samples[i] * gain / 0xFFFF);
    }
}

} // namespace platform
