#include "platform/audio/MemoryPcmInput.h"

#include "platform/audio/MemoryAudioSystem.h"

namespace platform {

MemoryPcmInput::MemoryPcmInput(MemoryAudioSystem& system, const PcmFormat& format,
                               Captured captured)
    : system_(system), format_(format), captured_(std::move(captured)) {
    system_.input_ = this;
}

MemoryPcmInput::~MemoryPcmInput() {
    if (system_.input_ == this)
        system_.input_ = nullptr;
}

int MemoryPcmInput::start() {
    if (startResult_ != 0)
        return startResult_;
    started_ = true;
    return 0;
}

void MemoryPcmInput::stop() {
    started_ = false;
}

bool MemoryPcmInput::feed(const std::vector<int16_t>& samples) {
    if (!started_)
        return false;
    captured_(samples);
    return true;
}

} // namespace platform
