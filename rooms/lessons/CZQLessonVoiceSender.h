#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QWidget;
class TACMWaveIn;
class TMainForm;

// The teacher's microphone in a lesson room of any game: open while the room
// has voice, every second of GSM sound goes to the chosen route's relay as two
// datagrams, and a recording may take a copy. Nothing goes to the students'
// own endpoints; the relay passes the sound on.
class TZQLessonVoiceSender : public QObject {
public:
    // One second of sound as the microphone delivers it.
    static constexpr int VoiceBlockBytes = 1625;
    // The first datagram of a second; the rest follows in a second one.
    static constexpr int VoiceLeadBytes = 850;

    TZQLessonVoiceSender(TMainForm& main, QWidget* host);
    ~TZQLessonVoiceSender() override;

    // Opens the microphone for a room with voice; without voice it stays shut.
    void set_IsSound(bool issd);
    bool is_Sound() const { return m_sound; }

    // The microphone's data event: whole seconds are sent, then handed to OnBlock.
    void ACMWaveIn1Data(const void* data, int size);

    // A second of sound that was sent (for a running recording).
    std::function<void(QByteArrayView block)> OnBlock;
    // The machine has no sound device to record from.
    std::function<void()> OnNoDevice;

    // A child of the host; it may go before this object.
    QPointer<TACMWaveIn> ACWave_In;

private:
    TMainForm& m_main;
    bool m_sound = false;
};
