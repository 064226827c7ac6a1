/*
 * Keeps a few sound buffers going round between the recording device and OnData. Opening hands
 * them to the device; each comes back through WaveInData, is copied out to the handler and queued
 * again until Close. The list owns the blocks while the device works on references to them, so a
 * block may leave the list only once the device is done with it. The closed flag makes a late
 * notice free its block instead of queueing it.
 */
#include "shell/CACMWaveIn.h"

#include "platform/audio/WaveInDevice.h"
#include "platform/messagebox/MessageBox.h"

namespace {

void showWaveInMessage(const char* text) {
    platform::MessageBox::show(QString::fromLatin1(text));
}

} // namespace

TACMWaveIn::TACMWaveIn(QWidget* owner) : QWidget(owner) {
    setFixedSize(1, 1);
    hide();
}

TACMWaveIn::~TACMWaveIn() {
    Close();
}

void TACMWaveIn::Open() {
    Open(TACMWaveOut::getGSM610Formater());
}

void TACMWaveIn::Open(const TGSM610& format) {
    open_Device(format, {});
}

void TACMWaveIn::open_OrTellNoDevice(const std::function<void()>& noDevice) {
    open_Device(TACMWaveOut::getGSM610Formater(), noDevice);
}

void TACMWaveIn::open_Device(const TGSM610& format, const std::function<void()>& noDevice) {
    // An open device is left as it is: a second call neither changes the format nor runs noDevice.
    if (HWaveIn1)
        return;
    // Each buffer holds one second of sound.
    sizebuf = int(format.nAvgBytesPerSec);
    const int result = platform::WaveInDevice::open(
        format, this, [this](platform::WaveBlock* block) { WaveInData(block); }, HWaveIn1);
    if (result != platform::WaveOk) {
        // Emptied before noDevice or the box runs, so is_Open already answers false there.
        HWaveIn1.reset();
        if (result == platform::WaveBadDeviceId && noDevice)
            return noDevice();
        const QString text = acm_OpenErrorText(result);
        if (!text.isEmpty())
            platform::MessageBox::show(text);
        return;
    }
    // Must be cleared before buffers go out: left set by an earlier Close, it would make
    // WaveInData free each filled buffer, and recording would run dry.
    closed = false;
    for (int i = 0; i < BufferCount; ++i) {
        auto block = std::make_unique<platform::WaveBlock>();
        block->data.resize(std::size_t(sizebuf));
        platform::WaveBlock& added = *block;
        // The list takes the block before the device does, because a failing add_Buffer frees it
        // through the list. The reference stays valid, as only the pointer moves.
        buffers.push_back(std::move(block));
        add_Buffer(added);
    }
    if (HWaveIn1->start() != platform::WaveOk)
        showWaveInMessage("Start error");
}

void TACMWaveIn::add_Buffer(platform::WaveBlock& block) {
    if (HWaveIn1->prepare(block) != platform::WaveOk)
        showWaveInMessage("In Prepare error");
    if (HWaveIn1->addBuffer(block) != platform::WaveOk) {
        showWaveInMessage("Add buffer error");
        // Lost to the rotation: no notice will hand it back.
        free_Buffer(&block);
    }
}

void TACMWaveIn::WaveInData(platform::WaveBlock* block) {
    if (closed || !HWaveIn1) {
        free_Buffer(block);
        return;
    }
    if (HWaveIn1->unprepare(*block) != platform::WaveOk)
        showWaveInMessage("In Un Prepare error");
    if (OnData) {
        // The handler gets a copy; whatever it keeps it copies during the call.
        const std::vector<uint8_t> recorded(block->data.begin(),
                                            block->data.begin() + block->bytesRecorded);
        OnData(recorded.data(), int(recorded.size()));
    }
    // The handler may have closed the device.
    if (closed || !HWaveIn1) {
        free_Buffer(block);
        return;
    }
    block->bytesRecorded = 0;
    block->done = false;
    add_Buffer(*block);
}

void TACMWaveIn::free_Buffer(platform::WaveBlock* block) {
    buffers.remove_if([block](const auto& owned) { return owned.get() == block; });
}

void TACMWaveIn::Close() {
    if (!HWaveIn1)
        return;
    closed = true;
    // The buffers handed back by the reset are freed by their notices.
    HWaveIn1->reset();
    // The line above resets the device itself; this one destroys it and makes is_Open false.
    HWaveIn1.reset();
}
