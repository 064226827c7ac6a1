#pragma once

#include "shell/CDialogVoiceMonitor.h"

class QLabel;
class QPlainTextEdit;

// Always-on-top voice diagnosis window of a student: the audio data received
// and its playback results on one list, the sent UDP handshake on another,
// and a fixed help text beside them.
class TDialogVoiceDict : public TDialogVoiceMonitor {
public:
    explicit TDialogVoiceDict(QWidget* parent = nullptr);

    void add_Info(const QString& info);
    void add_SdInfo(const QString& info);
    void clr_Info();

    QPlainTextEdit* Memo_NtRec = nullptr;
    QPlainTextEdit* Memo_UdpNat = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
};
