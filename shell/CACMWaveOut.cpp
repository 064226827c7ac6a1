/*
 * Plays sound by queueing a private copy of each block on an output device and freeing it when
 * WaveOutDone hands it back. PlayBack needs an open device and otherwise drops the data. The
 * pause, speed and volume methods rest on the same device pointer and on the flags PlayBack sets,
 * and Close clears these so that the next opening starts afresh.
 */
#include "shell/CACMWaveOut.h"

#include "platform/audio/WaveOutDevice.h"
#include "platform/messagebox/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

struct OpenError {
    int result;
    const char* name;
};

// The failures that have a message. A result not listed here gets an empty text, and then both the
// recorder and the player fail without a box.
constexpr OpenError OpenErrors[] = {
    {platform::WaveAllocated, "MMSYSERR_ALLOCATED"},
    {platform::WaveBadDeviceId, "MMSYSERR_BADDEVICEID"},
    {platform::WaveNoDriver, "MMSYSERR_NODRIVER"},
    {platform::WaveNoMemory, "MMSYSERR_NOMEM"},
    {platform::WaveBadFormat, "WAVERR_BADFORMAT"},
};

// Normal speed as a fixed-point number with 16 fraction bits: 0x20000 is double speed, 0x8000
// half.
constexpr uint32_t NormalRate = 0x10000;

void showWaveOutMessage(const char* text) {
    platform::MessageBox::show(QString::fromLatin1(text));
}

} // namespace

QString acm_OpenErrorText(int result) {
    for (const OpenError& error : OpenErrors) {
        if (error.result == result)
            return QStringLiteral("Problem creating record handle  %1;%2")
                .arg(QLatin1String(error.name))
                .arg(result);
    }
    return {};
}

TACMWaveOut::TACMWaveOut(QWidget* owner) : QWidget(owner) {
    setFixedSize(1, 1);
    hide();
}

TACMWaveOut::~TACMWaveOut() {
    Close();
}

TGSM610 TACMWaveOut::getGSM610Formater() {
    TGSM610 format;
    format.wFormatTag = platform::WaveFormat::TagGsm610;
    format.nChannels = 1;
    format.nSamplesPerSec = 8000;
    // A GSM 6.10 block holds 320 samples in 65 bytes, so 8000 / 320 = 25 blocks a second make 25 *
    // 65 = 1625 bytes. TACMWaveIn sizes its buffers by this number, and the lesson voice sender
    // accepts only blocks of that size.
    format.nAvgBytesPerSec = 1625;
    format.nBlockAlign = 65;
    // Compressed sound has no fixed number of bits per sample. cbSize counts the two extra bytes
    // that wSamplesPerBlock takes.
    format.wBitsPerSample = 0;
    format.cbSize = 2;
    format.wSamplesPerBlock = 320;
    return format;
}

void TACMWaveOut::Open() {
    open_Device(getGSM610Formater());
}

void TACMWaveOut::open_OrTellNoDevice(const std::function<void()>& noDevice) {
    open_Device(getGSM610Formater(), noDevice);
}

void TACMWaveOut::OpenByWaveFormat() {
    TGSM610 format;
    format.wFormatTag = platform::WaveFormat::TagPcm;
    format.nChannels = 2;
    format.nSamplesPerSec = 22050;
    // Two channels of 2 bytes make 4 bytes per sample frame, and 22050 * 4 = 88200.
    format.nAvgBytesPerSec = 88200;
    format.nBlockAlign = 4;
    format.wBitsPerSample = 16;
    open_Device(format);
}

void TACMWaveOut::open_Device(const TGSM610& format, const std::function<void()>& noDevice) {
    // The first format wins: OpenByWaveFormat after Open changes nothing until Close has run.
    if (HWaveOut1)
        return;
    const int result = platform::WaveOutDevice::open(
        format, this, [this](platform::WaveBlock* block) { WaveOutDone(block); }, HWaveOut1);
    if (result != platform::WaveOk) {
        HWaveOut1.reset();
        if (result == platform::WaveBadDeviceId && noDevice)
            return noDevice();
        const QString text = acm_OpenErrorText(result);
        if (!text.isEmpty())
            platform::MessageBox::show(text);
        return;
    }
    closed = false;
    inpause = false;
}

void TACMWaveOut::PlayBack(const void* data, int size) {
    // A size of 0 passes even with null data and queues an empty block.
    if (!HWaveOut1 || size < 0 || (size > 0 && !data))
        return;
    auto block = std::make_unique<platform::WaveBlock>();
    const auto* bytes = static_cast<const uint8_t*>(data);
    block->data.assign(bytes, bytes + size);
    block->bytesRecorded = uint32_t(size);
    platform::WaveBlock& queued = *block;
    // Owned by the list before the device gets it, so that both the notice and the failure path
    // below can free it by its address.
    blocks.push_back(std::move(block));
    if (HWaveOut1->prepare(queued) != platform::WaveOk)
        showWaveOutMessage("WaveOutPrepareHeader error");
    if (HWaveOut1->write(queued) != platform::WaveOk) {
        showWaveOutMessage("WaveOutWrite error");
        // No notice will hand it back.
        free_Block(&queued);
    }
    // Stays set when the queue runs empty; get_QueuedBlocks tells whether anything is still
    // waiting.
    inplying = true;
    inpause = false;
}

void TACMWaveOut::WaveOutDone(platform::WaveBlock* block) {
    // Once Close has begun, the block is only freed and no longer unprepared here.
    if (!closed && HWaveOut1 && HWaveOut1->unprepare(*block) != platform::WaveOk) {
        showWaveOutMessage("WaveOutPrepareHeader error");
        inplying = false;
    }
    free_Block(block);
}

void TACMWaveOut::free_Block(platform::WaveBlock* block) {
    blocks.remove_if([block](const auto& owned) { return owned.get() == block; });
}

void TACMWaveOut::PlayPause() {
    if (!inplying || !HWaveOut1)
        return;
    HWaveOut1->pause();
    inpause = true;
}

void TACMWaveOut::PlayContinue() {
    if (!inpause || !HWaveOut1)
        return;
    inpause = false;
    HWaveOut1->restart();
}

void TACMWaveOut::PlayChangeSpeed(int sprate) {
    // A factor of 0 means no speed at all.
    if (!inplying || !HWaveOut1 || sprate == 0)
        return;
    // In 64 bits even the lowest int has an absolute value and the product cannot overflow. A
    // positive sprate multiplies and a negative one divides: 3 gives 0x30000, -4 gives 0x4000, and
    // both 1 and -1 give normal speed.
    const uint64_t factor = uint64_t(std::abs(int64_t(sprate)));
    const uint64_t rate = sprate > 0 ? factor * NormalRate : NormalRate / factor;
    // The device takes 32 bits, so factors from 65536 up are capped at the largest value.
    HWaveOut1->setPlaybackRate(
        uint32_t(std::min<uint64_t>(rate, std::numeric_limits<uint32_t>::max())));
}

bool TACMWaveOut::is_SupportSpeedChange() const {
    return (platform::WaveOutDevice::support() & platform::SupportPlaybackRate) != 0;
}

int TACMWaveOut::get_NowWOutValue() const {
    uint32_t volume = 0;
    if (!HWaveOut1 || HWaveOut1->volume(volume) != platform::WaveOk)
        return -1;
    // The low 16 bits are the left channel, the high 16 the right. Each is scaled to 0..100,
    // rounding down, and the mean is returned: 100 and 51 give 75.
    const int left = int((volume & 0xFFFF) * 100 / 0xFFFF);
    const int right = int((volume >> 16) * 100 / 0xFFFF);
    return (left + right) / 2;
}

void TACMWaveOut::set_NowWOutValue(int val) {
    if (!HWaveOut1)
        return;
    // Values outside 0..100 are clamped first. 50 becomes 50 * 65535 / 100 = 32767, set for both
    // channels.
    const uint32_t level = uint32_t(std::clamp(val, 0, 100)) * 0xFFFF / 100;
    HWaveOut1->setVolume(level | (level << 16));
}

void TACMWaveOut::Close() {
    if (!HWaveOut1)
        return;
    closed = true;
    inplying = false;
    inpause = false;
    // The blocks handed back by the reset only get freed: `closed` is set.
    HWaveOut1->reset();
    HWaveOut1.reset();
}
