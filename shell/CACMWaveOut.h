#pragma once

#include "platform/audio/WaveBlock.h"
#include "platform/audio/WaveFormat.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

#include <list>
#include <memory>

namespace platform {
class WaveOutDevice;
}

// The wave format record of the voice components.
using TGSM610 = platform::WaveFormat;

// The message a failed device open shows for its result; empty when that
// result shows nothing.
QString acm_OpenErrorText(int result);

// Plays compressed voice: every block handed over is copied, queued on the
// output device and freed when the device has played it. An invisible 1 by 1
// control; the device's notices arrive on the main thread.
class TACMWaveOut : public QWidget {
public:
    explicit TACMWaveOut(QWidget* owner = nullptr);
    ~TACMWaveOut() override;

    void Open();
    // Opens as Open does; where the machine has no sound device at all,
    // noDevice runs instead of the box, which other failures keep.
    void open_OrTellNoDevice(const std::function<void()>& noDevice);
    void OpenByWaveFormat();
    void PlayBack(const void* data, int size);
    void PlayPause();
    void PlayContinue();
    void PlayChangeSpeed(int sprate);
    bool is_InPlaying() const { return inplying; }
    bool is_InPause() const { return inpause; }
    bool is_Open() const { return HWaveOut1 != nullptr; }
    bool is_SupportSpeedChange() const;
    int get_NowWOutValue() const;
    void set_NowWOutValue(int val);
    void Close();
    static TGSM610 getGSM610Formater();

    // Blocks handed to the device and not yet handed back.
    int get_QueuedBlocks() const { return int(blocks.size()); }

private:
    void open_Device(const TGSM610& format, const std::function<void()>& noDevice = {});
    void WaveOutDone(platform::WaveBlock* block);
    void free_Block(platform::WaveBlock* block);

    std::unique_ptr<platform::WaveOutDevice> HWaveOut1;
    bool closed = false;
    bool inplying = false;
    bool inpause = false;
    std::list<std::unique_ptr<platform::WaveBlock>> blocks;
};
