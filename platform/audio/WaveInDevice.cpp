/*
 * Records sound into buffers the caller lends. Each capture of the back end, on whatever thread it
 * comes, is posted to guard_, so encoding and storing happen on the thread that opened the device;
 * nothing is locked, so the other methods belong on that thread too. There onCaptured encodes for
 * GSM 6.10 or passes PCM through, store fills the front buffer of the queue, and handBack posts
 * the notice. A buffer has to be prepared before it is queued and cannot be unprepared while it is
 * queued.
 */
#include "platform/audio/WaveInDevice.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cstring>

namespace platform {

int WaveInDevice::open(const WaveFormat& format, QObject* receiver, Data data,
                       std::unique_ptr<WaveInDevice>& device) {
    if (!format.isGsm610() && !format.isPcm16())
        return WaveBadFormat;
    // The capture callback keeps a raw pointer to this object, so it is on the heap before the
    // input opens. When opening fails it is destroyed here and `device` is left untouched.
    std::unique_ptr<WaveInDevice> opened(new WaveInDevice(format, receiver, std::move(data)));
    const PcmFormat pcm{format.nChannels, int(format.nSamplesPerSec)};
    WaveInDevice* self = opened.get();
    // Qt discards calls still pending for guard_ when guard_ is destroyed, so a late capture does
    // not reach a deleted device.
    auto captured = [self](std::vector<int16_t> samples) {
        QMetaObject::invokeMethod(
            &self->guard_, [self, samples = std::move(samples)] { self->onCaptured(samples); },
            Qt::QueuedConnection);
    };
    if (int result = AudioSystem::current().openInput(pcm, captured, opened->input_))
        return result;
    device = std::move(opened);
    return WaveOk;
}

WaveInDevice::WaveInDevice(const WaveFormat& format, QObject* receiver, Data data)
    : receiver_(receiver), data_(std::move(data)), format_(format) {
    if (format.isGsm610())
        encoder_ = std::make_unique<Gsm610Encoder>();
}

WaveInDevice::~WaveInDevice() {
    reset();
    // The input goes while guard_ still exists, because its callback posts there.
    input_.reset();
}

int WaveInDevice::prepare(WaveBlock& block) {
    block.prepared = true;
    return WaveOk;
}

int WaveInDevice::unprepare(WaveBlock& block) {
    if (block.inQueue)
        return WaveStillPlaying;
    block.prepared = false;
    return WaveOk;
}

int WaveInDevice::addBuffer(WaveBlock& block) {
    if (!block.prepared)
        return WaveUnprepared;
    if (block.inQueue)
        return WaveStillPlaying;
    block.inQueue = true;
    block.done = false;
    block.bytesRecorded = 0;
    buffers_.push_back(&block);
    return WaveOk;
}

int WaveInDevice::start() {
    if (running_)
        return WaveOk;
    if (int result = input_->start())
        return result;
    running_ = true;
    return WaveOk;
}

int WaveInDevice::stop() {
    if (running_) {
        input_->stop();
        running_ = false;
    }
    // Buffers that hold nothing yet stay queued for the next start.
    if (!buffers_.empty() && buffers_.front()->bytesRecorded > 0)
        handBackFront();
    return WaveOk;
}

int WaveInDevice::reset() {
    // input_ is still empty when the destructor runs after a failed open.
    if (input_ && running_)
        input_->stop();
    running_ = false;
    if (encoder_)
        encoder_->reset();
    while (!buffers_.empty())
        handBackFront();
    return WaveOk;
}

void WaveInDevice::onCaptured(const std::vector<int16_t>& samples) {
    // A capture posted before a stop can arrive after it; it is dropped.
    if (!running_)
        return;
    if (encoder_) {
        std::vector<uint8_t> encoded;
        encoder_->encode(samples.data(), samples.size(), encoded);
        store(encoded.data(), encoded.size());
        return;
    }
    store(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t));
}

void WaveInDevice::store(const uint8_t* bytes, std::size_t size) {
    // Only whole blocks go into a buffer; a block that does not fit starts the
    // next one. Sound for which no buffer is waiting is lost.
    const std::size_t align = format_.nBlockAlign;
    while (size > 0 && !buffers_.empty()) {
        WaveBlock* block = buffers_.front();
        // The usable room is a multiple of the block size: a 200-byte buffer with GSM blocks of 65
        // takes 195 bytes. A buffer smaller than one block has room 0 and goes back empty at once.
        const std::size_t room = block->data.size() - block->data.size() % align;
        const std::size_t take = std::min(size, room - block->bytesRecorded);
        std::memcpy(block->data.data() + block->bytesRecorded, bytes, take);
        block->bytesRecorded += take;
        bytes += take;
        size -= take;
        if (block->bytesRecorded == room)
            handBackFront();
    }
}

void WaveInDevice::handBackFront() {
    WaveBlock* block = buffers_.front();
    buffers_.pop_front();
    handBack(block);
}

void WaveInDevice::handBack(WaveBlock* block) {
    // The flags change at once, even without a receiver; the notice follows later with its own
    // copy of the callback, so it can outlive the device.
    block->inQueue = false;
    block->done = true;
    if (!receiver_)
        return;
    QMetaObject::invokeMethod(
        receiver_.data(), [data = data_, block] { data(block); }, Qt::QueuedConnection);
}

} // namespace platform
