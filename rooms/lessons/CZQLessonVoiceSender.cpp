#include "rooms/lessons/CZQLessonVoiceSender.h"

#include "client/CMainForm.h"
#include "shell/CACMWaveIn.h"

#include <QtCore/QByteArray>

TZQLessonVoiceSender::TZQLessonVoiceSender(TMainForm& main, QWidget* host)
    : QObject(host), m_main(main) {
    ACWave_In = new TACMWaveIn(host);
    ACWave_In->OnData = [this](const void* data, int size) { ACMWaveIn1Data(data, size); };
}

TZQLessonVoiceSender::~TZQLessonVoiceSender() {
    // The microphone is the host's child and may outlive this object by a moment.
    if (!ACWave_In)
        return;
    ACWave_In->OnData = nullptr;
    ACWave_In->Close();
}

void TZQLessonVoiceSender::set_IsSound(bool issd) {
    m_sound = issd;
    if (!ACWave_In)
        return;
    if (issd)
        ACWave_In->open_OrTellNoDevice([this] {
            if (OnNoDevice)
                OnNoDevice();
        });
    else
        ACWave_In->Close();
}

void TZQLessonVoiceSender::ACMWaveIn1Data(const void* data, int size) {
    // The split is defined for whole seconds only: a short block (a device
    // handing back a partly filled buffer) is neither sent nor recorded.
    if (!data || size != VoiceBlockBytes)
        return;
    const QByteArray block(static_cast<const char*>(data), size);
    const QString& relay = m_main.get_SvUdpIp();
    const int port = m_main.get_SvUdpPort();
    m_main.to_SendUdpMsg(relay, port, block, 0, VoiceLeadBytes);
    m_main.to_SendUdpMsg(relay, port, block, VoiceLeadBytes, size - VoiceLeadBytes);
    if (OnBlock)
        OnBlock(block);
}
