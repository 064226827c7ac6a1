#pragma once

#include "shell/CDialogVoiceMonitor.h"

class QPlainTextEdit;
class QPushButton;

// Always-on-top monitor of the voice a teacher's lesson room sends: one line
// per sent packet, with refreshing that can be paused.
class TDialogVwVoiceSd : public TDialogVoiceMonitor {
public:
    explicit TDialogVwVoiceSd(QWidget* parent = nullptr);

    void add_SdInfo(const QString& sdinfo);
    void clr_SdInfo();

    QPlainTextEdit* Memo_SdInfo = nullptr;
    QPushButton* Btn_ClrInfo = nullptr;
    QPushButton* Btn_Pause = nullptr;
    QPushButton* Btn_Cont = nullptr;

    bool can_Refsh = true;

private:
    void FormCreate();
    void Btn_ClrInfoClick();
    void Btn_PauseClick();
    void Btn_ContClick();
};
