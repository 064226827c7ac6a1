#pragma once

#include "platform/audio/PcmInput.h"
#include "platform/audio/WaveBlock.h"
#include "platform/audio/WaveFormat.h"
#include "platform/gsm/Gsm610Encoder.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <deque>
#include <functional>
#include <memory>

namespace platform {

// The wave input device: fills the buffers it was given, in order, with sound
// in the format it was opened for (GSM 6.10 or 16-bit PCM) and hands each
// full buffer back through a notice that runs later on the thread of the
// notice receiver.
class WaveInDevice {
public:
    using Data = std::function<void(WaveBlock* block)>;

    // Opens the default input. `receiver` gets the notices; when it is gone
    // they are dropped.
    static int open(const WaveFormat& format, QObject* receiver, Data data,
                    std::unique_ptr<WaveInDevice>& device);

    ~WaveInDevice();
    WaveInDevice(const WaveInDevice&) = delete;
    WaveInDevice& operator=(const WaveInDevice&) = delete;

    int prepare(WaveBlock& block);
    int unprepare(WaveBlock& block);
    // Queues a prepared buffer; its `data` size is the room it offers.
    int addBuffer(WaveBlock& block);
    int start();
    // Stops recording; a partly filled buffer is handed back as it is.
    int stop();
    // Stops recording and hands every buffer back.
    int reset();

private:
    WaveInDevice(const WaveFormat& format, QObject* receiver, Data data);
    void onCaptured(const std::vector<int16_t>& samples);
    void store(const uint8_t* bytes, std::size_t size);
    void handBack(WaveBlock* block);
    void handBackFront();

    QObject guard_;
    QPointer<QObject> receiver_;
    Data data_;
    WaveFormat format_;
    std::unique_ptr<Gsm610Encoder> encoder_;
    std::deque<WaveBlock*> buffers_;
    bool running_ = false;
    std::unique_ptr<PcmInput> input_;
};

} // namespace platform
