#pragma once

#include "platform/audio/AudioSystem.h"

namespace platform {

// A microphone fed by the test: what it is given while started is captured.
class MemoryPcmInput : public PcmInput {
public:
    // openSlot is the system's pointer to the input opened last: it points
    // here while this input is open and the last one.
    MemoryPcmInput(MemoryPcmInput*& openSlot, const PcmFormat& format, Captured captured);
    ~MemoryPcmInput() override;

    int start() override;
    void stop() override;

    // Captures the samples when started; returns whether they were taken.
    bool feed(const std::vector<int16_t>& samples);
    const PcmFormat& format() const { return format_; }
    bool started() const { return started_; }
    void setStartResult(int result) { startResult_ = result; }

private:
    MemoryPcmInput*& openSlot_;
    PcmFormat format_;
    Captured captured_;
    bool started_ = false;
    int startResult_ = 0;
};

} // namespace platform
