/*
 * Opens in-memory streams and is the current audio system from construction on. The streams keep
 * references to output_ and input_, so this object must outlive them.
 */
#include "platform/audio/MemoryAudioSystem.h"

#include "platform/audio/MemoryPcmInput.h"
#include "platform/audio/MemoryPcmOutput.h"

namespace platform {

MemoryAudioSystem::MemoryAudioSystem() {
    AudioSystem::install(this);
}

MemoryAudioSystem::~MemoryAudioSystem() {
    // A system installed later stays in place when this one is destroyed.
    if (&AudioSystem::current() == this)
        AudioSystem::install(nullptr);
}

int MemoryAudioSystem::openOutput(const PcmFormat& format, PcmOutput::Played played,
                                  std::unique_ptr<PcmOutput>& output) {
    if (openResult_ != WaveOk)
        return openResult_;
    output = std::make_unique<MemoryPcmOutput>(*this, output_, format, std::move(played));
    ++outputsOpened_;
    return WaveOk;
}

int MemoryAudioSystem::openInput(const PcmFormat& format, PcmInput::Captured captured,
                                 std::unique_ptr<PcmInput>& input) {
    if (openResult_ != WaveOk)
        return openResult_;
    auto opened = std::make_unique<MemoryPcmInput>(input_, format, std::move(captured));
    // Copied at opening, so a later setInputStartResult does not affect this input.
    opened->setStartResult(inputStartResult_);
    input = std::move(opened);
    ++inputsOpened_;
    return WaveOk;
}

} // namespace platform
