#pragma once

#include "platform/audio/PcmOutput.h"
#include "platform/audio/WaveBlock.h"
#include "platform/audio/WaveFormat.h"
#include "platform/gsm/Gsm610Decoder.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <deque>
#include <functional>
#include <memory>

namespace platform {

// The wave output device: takes blocks in the format it was opened for (GSM
// 6.10 or 16-bit PCM), plays them in order and hands each block back through
// a notice that runs later on the thread of the notice receiver.
class WaveOutDevice {
public:
    using Done = std::function<void(WaveBlock* block)>;

    // Opens the default output. `receiver` gets the notices; when it is gone
    // they are dropped.
    static int open(const WaveFormat& format, QObject* receiver, Done done,
                    std::unique_ptr<WaveOutDevice>& device);
    // WaveOutSupport bits of the default output.
    static uint32_t support();

    ~WaveOutDevice();
    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;

    int prepare(WaveBlock& block);
    int unprepare(WaveBlock& block);
    // Queues a prepared block; its `data` is played whole.
    int write(WaveBlock& block);
    int pause();
    int restart();
    // Stops playing and hands every queued block back.
    int reset();
    int volume(uint32_t& value);
    int setVolume(uint32_t value);
    int setPlaybackRate(uint32_t rate);

private:
    WaveOutDevice(const WaveFormat& format, QObject* receiver, Done done);
    std::vector<int16_t> toSamples(const WaveBlock& block);
    void onPlayed(uint64_t ticket);
    void handBack(WaveBlock* block);

    struct Queued {
        uint64_t ticket;
        WaveBlock* block;
    };

    // Back-end reports are posted here, so they die with the device.
    QObject guard_;
    QPointer<QObject> receiver_;
    Done done_;
    WaveFormat format_;
    std::unique_ptr<Gsm610Decoder> decoder_;
    std::vector<uint8_t> pcmRemainder_;
    std::deque<Queued> queued_;
    uint64_t nextTicket_ = 1;
    std::unique_ptr<PcmOutput> output_;
};

} // namespace platform
