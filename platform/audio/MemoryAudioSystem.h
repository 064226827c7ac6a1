#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/audio/WaveFormat.h"

namespace platform {

class MemoryPcmInput;
class MemoryPcmOutput;

// Sound devices in memory for tests: what is played is kept, what is recorded
// is fed by the test. While installed it replaces the machine's devices.
class MemoryAudioSystem : public AudioSystem {
public:
    MemoryAudioSystem();
    ~MemoryAudioSystem() override;
    MemoryAudioSystem(const MemoryAudioSystem&) = delete;
    MemoryAudioSystem& operator=(const MemoryAudioSystem&) = delete;

    int openOutput(const PcmFormat& format, PcmOutput::Played played,
                   std::unique_ptr<PcmOutput>& output) override;
    int openInput(const PcmFormat& format, PcmInput::Captured captured,
                  std::unique_ptr<PcmInput>& input) override;
    uint32_t outputSupport() override { return support_; }

    // What the next opens answer; WaveOk opens a device.
    void setOpenResult(int result) { openResult_ = result; }
    void setOutputSupport(uint32_t bits) { support_ = bits; }
    // What starting the inputs opened from now on answers.
    void setInputStartResult(int result) { inputStartResult_ = result; }

    // The streams opened last, while they are open.
    MemoryPcmOutput* output() const { return output_; }
    MemoryPcmInput* input() const { return input_; }
    int outputsOpened() const { return outputsOpened_; }
    int inputsOpened() const { return inputsOpened_; }

private:
    int openResult_ = WaveOk;
    int inputStartResult_ = WaveOk;
    uint32_t support_ = SupportVolume | SupportLeftRightVolume | SupportPlaybackRate;
    MemoryPcmOutput* output_ = nullptr;
    MemoryPcmInput* input_ = nullptr;
    int outputsOpened_ = 0;
    int inputsOpened_ = 0;
};

} // namespace platform
