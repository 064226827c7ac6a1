/*
 * Plays without a thread: write and resume run playWaiting, which appends each chunk to the kept
 * samples and reports its ticket before the call returns. While paused, chunks gather in the
 * queue.
 */
#include "platform/audio/MemoryPcmOutput.h"

#include "platform/audio/WaveFormat.h"

namespace platform {

MemoryPcmOutput::MemoryPcmOutput(AudioSystem& system, MemoryPcmOutput*& openSlot,
                                 const PcmFormat& format, Played played)
    : system_(system), openSlot_(openSlot), format_(format), played_(std::move(played)) {
    openSlot_ = this;
}

MemoryPcmOutput::~MemoryPcmOutput() {
    // If a newer output holds the slot, it is left alone.
    if (openSlot_ == this)
        openSlot_ = nullptr;
}

int MemoryPcmOutput::write(uint64_t ticket, std::vector<int16_t> samples) {
    if (refuseWrites_)
        return WaveError;
    waiting_.push_back({ticket, std::move(samples)});
    playWaiting();
    return WaveOk;
}

void MemoryPcmOutput::pause() {
    paused_ = true;
}

void MemoryPcmOutput::resume() {
    paused_ = false;
    playWaiting();
}

void MemoryPcmOutput::reset() {
    // Dropped chunks are never reported; samples already played stay.
    waiting_.clear();
}

int MemoryPcmOutput::volume(uint32_t& value) {
    if (!volumeReadable_)
        return WaveError;
    value = volume_;
    return WaveOk;
}

int MemoryPcmOutput::setVolume(uint32_t value) {
    volume_ = value;
    return WaveOk;
}

int MemoryPcmOutput::setPlaybackRate(uint32_t rate) {
    // Asked on each call, so a test can change the support after opening.
    if (!(system_.outputSupport() & SupportPlaybackRate))
        return WaveNotSupported;
    rate_ = rate;
    return WaveOk;
}

void MemoryPcmOutput::playWaiting() {
    while (!paused_ && !waiting_.empty()) {
        Chunk chunk = std::move(waiting_.front());
        // Removed before played_ runs, because the callback may call write and so enter this
        // method again.
        waiting_.pop_front();
        playedSamples_.insert(playedSamples_.end(), chunk.samples.begin(), chunk.samples.end());
        played_(chunk.ticket);
    }
}

} // namespace platform
