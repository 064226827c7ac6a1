/*
 * Plays blocks the caller lends and returns them in order. write turns a block into samples, gives
 * them to the back end under a rising ticket and remembers the pair in queued_. The back end's
 * report of a played ticket is posted to guard_, so onPlayed runs on the thread that opened the
 * device and hands back the blocks up to that ticket. The queue has no lock, so the other methods
 * belong on that thread as well.
 */
#include "platform/audio/WaveOutDevice.h"

#include "platform/audio/AudioSystem.h"

#include <cstring>

namespace platform {

int WaveOutDevice::open(const WaveFormat& format, QObject* receiver, Done done,
                        std::unique_ptr<WaveOutDevice>& device) {
    if (!format.isGsm610() && !format.isPcm16())
        return WaveBadFormat;
    std::unique_ptr<WaveOutDevice> opened(new WaveOutDevice(format, receiver, std::move(done)));
    const PcmFormat pcm{format.nChannels, int(format.nSamplesPerSec)};
    WaveOutDevice* self = opened.get();
    auto played = [self](uint64_t ticket) {
        QMetaObject::invokeMethod(
            &self->guard_, [self, ticket] { self->onPlayed(ticket); }, Qt::QueuedConnection);
    };
    // A failed open destroys the new object and leaves `device` as it was; its destructor then
    // runs with output_ empty, which is why reset tests it.
    if (int result = AudioSystem::current().openOutput(pcm, played, opened->output_))
        return result;
    device = std::move(opened);
    return WaveOk;
}

uint32_t WaveOutDevice::support() {
    return AudioSystem::current().outputSupport();
}

WaveOutDevice::WaveOutDevice(const WaveFormat& format, QObject* receiver, Done done)
    : receiver_(receiver), done_(std::move(done)), format_(format) {
    if (format.isGsm610())
        decoder_ = std::make_unique<Gsm610Decoder>();
}

WaveOutDevice::~WaveOutDevice() {
    reset();
    output_.reset();
}

int WaveOutDevice::prepare(WaveBlock& block) {
    block.prepared = true;
    return WaveOk;
}

int WaveOutDevice::unprepare(WaveBlock& block) {
    if (block.inQueue)
        return WaveStillPlaying;
    block.prepared = false;
    return WaveOk;
}

int WaveOutDevice::write(WaveBlock& block) {
    if (!block.prepared)
        return WaveUnprepared;
    if (block.inQueue)
        return WaveStillPlaying;
    // A failed write uses up its ticket too. The gap does no harm, since onPlayed compares by
    // order and does not expect consecutive numbers.
    const uint64_t ticket = nextTicket_++;
    if (int result = output_->write(ticket, toSamples(block)))
        return result;
    block.inQueue = true;
    block.done = false;
    // The block joins the queue only after the back end has accepted it, so a rejected block stays
    // with the caller and gets no notice.
    queued_.push_back({ticket, &block});
    return WaveOk;
}

// Converts a block to 16-bit samples, carrying state from one call to the next, so blocks have to
// pass through in playing order. The result may be empty when a block completes no frame; it is
// still written, so that its ticket is reported in turn.
std::vector<int16_t> WaveOutDevice::toSamples(const WaveBlock& block) {
    std::vector<int16_t> samples;
    if (decoder_) {
        decoder_->decode(block.data.data(), block.data.size(), samples);
        return samples;
    }
    // 16-bit PCM; a byte or frame split across blocks waits for the next one.
    std::vector<uint8_t> bytes = std::move(pcmRemainder_);
    bytes.insert(bytes.end(), block.data.begin(), block.data.end());
    // For stereo a frame is 4 bytes: 10 bytes give 8 whole ones, that is 4 samples, and 2 are
    // kept.
    const std::size_t whole = bytes.size() - bytes.size() % format_.nBlockAlign;
    samples.resize(whole / 2);
    std::memcpy(samples.data(), bytes.data(), whole);
    pcmRemainder_.assign(bytes.begin() + whole, bytes.end());
    return samples;
}

int WaveOutDevice::pause() {
    output_->pause();
    return WaveOk;
}

int WaveOutDevice::restart() {
    output_->resume();
    return WaveOk;
}

int WaveOutDevice::reset() {
    // The back end does not report dropped chunks, so the loop below hands their blocks back
    // itself.
    if (output_)
        output_->reset();
    if (decoder_)
        decoder_->reset();
    // Sound written after the reset must not be joined to the tail of what was dropped.
    pcmRemainder_.clear();
    while (!queued_.empty()) {
        WaveBlock* block = queued_.front().block;
        queued_.pop_front();
        handBack(block);
    }
    return WaveOk;
}

int WaveOutDevice::volume(uint32_t& value) {
    return output_->volume(value);
}

int WaveOutDevice::setVolume(uint32_t value) {
    return output_->setVolume(value);
}

int WaveOutDevice::setPlaybackRate(uint32_t rate) {
    return output_->setPlaybackRate(rate);
}

void WaveOutDevice::onPlayed(uint64_t ticket) {
    // Reports of chunks dropped by a reset carry tickets already handed back.
    while (!queued_.empty() && queued_.front().ticket <= ticket) {
        WaveBlock* block = queued_.front().block;
        queued_.pop_front();
        handBack(block);
    }
}

void WaveOutDevice::handBack(WaveBlock* block) {
    // The block is free as soon as the flags change, but the posted notice still points to it, so
    // it has to stay alive until the notice has run.
    block->inQueue = false;
    block->done = true;
    if (!receiver_)
        return;
    QMetaObject::invokeMethod(
        receiver_.data(), [done = done_, block] { done(block); }, Qt::QueuedConnection);
}

} // namespace platform
