#pragma once

#include "shell/CACMWaveOut.h"

#include <functional>
#include <list>
#include <memory>

namespace platform {
class WaveInDevice;
}

// The data event: the recorded bytes, valid only during the call.
using TOnData = std::function<void(const void* data, int size)>;

// Records compressed voice into three circulating one-second buffers and hands
// each filled second to `OnData`. An invisible 1 by 1 control; the device's
// notices and `OnData` run on the main thread.
class TACMWaveIn : public QWidget {
public:
    explicit TACMWaveIn(QWidget* owner = nullptr);
    ~TACMWaveIn() override;

    void Open();
    void Open(const TGSM610& format);
    // Opens as Open does; where the machine has no sound device at all,
    // noDevice runs instead of the box, which other failures keep.
    void open_OrTellNoDevice(const std::function<void()>& noDevice);
    void Close();
    bool is_Open() const { return HWaveIn1 != nullptr; }

    TOnData OnData;

private:
    static constexpr int BufferCount = 3;

    void open_Device(const TGSM610& format, const std::function<void()>& noDevice);
    void add_Buffer(platform::WaveBlock& block);
    void WaveInData(platform::WaveBlock* block);
    void free_Buffer(platform::WaveBlock* block);

    bool closed = false;
    int sizebuf = 0;
    std::unique_ptr<platform::WaveInDevice> HWaveIn1;
    std::list<std::unique_ptr<platform::WaveBlock>> buffers;
};
