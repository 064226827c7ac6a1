/*
 * Passes fed samples straight to the capture callback, on the caller's thread, while started.
 */
#include "platform/audio/MemoryPcmInput.h"

namespace platform {

MemoryPcmInput::MemoryPcmInput(MemoryPcmInput*& openSlot, const PcmFormat& format,
                               Captured captured)
    : openSlot_(openSlot), format_(format), captured_(std::move(captured)) {
    openSlot_ = this;
}

MemoryPcmInput::~MemoryPcmInput() {
    // A newer input may have taken the slot, which must then keep pointing to it.
    if (openSlot_ == this)
        openSlot_ = nullptr;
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
