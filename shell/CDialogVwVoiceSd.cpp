/*
 * Shows text lines in a list that the user can clear, pause and resume. Lines come in through
 * add_SdInfo, which checks can_Refsh, the flag that the pause and continue buttons flip. Lines
 * that arrive during a pause are dropped, not queued, so resuming goes on with the next new line.
 */
#include "shell/CDialogVwVoiceSd.h"

#include "controls/NamedWidget.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

constexpr int SendFormWidth = 517;
constexpr int SendFormHeight = 409;
constexpr int ListHeight = 364;
// The buttons start at 364 + 8 = 372 and, being 25 high, end at 397 of the form's 409 pixels.
constexpr int ButtonTop = ListHeight + 8;
constexpr int ButtonHeight = 25;

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int width) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, ButtonTop, width, ButtonHeight);
    return button;
}

} // namespace

TDialogVwVoiceSd::TDialogVwVoiceSd(QWidget* parent)
    : TDialogVoiceMonitor(parent, QStringLiteral("发送语音信息监控"), QStringLiteral("宋体"),
                          {SendFormWidth, SendFormHeight}) {

    Memo_SdInfo = named(new QPlainTextEdit(this), "Memo_SdInfo");
    Memo_SdInfo->setGeometry(0, 0, SendFormWidth, ListHeight);
    Memo_SdInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_SdInfo->setPlainText(QStringLiteral("Memo_SdInfo"));

    Btn_ClrInfo = makeButton(this, QStringLiteral("清空"), 8, 75);
    Btn_Pause = makeButton(this, QStringLiteral("暂停信息刷新"), 312, 105);
    Btn_Cont = makeButton(this, QStringLiteral("继续刷新"), 424, 85);
    // Refreshing starts switched on, so there is nothing to continue yet; the two click handlers
    // then swap which button of the pair is enabled.
    Btn_Cont->setEnabled(false);
    connect(Btn_ClrInfo, &QPushButton::clicked, this, [this] { Btn_ClrInfoClick(); });
    connect(Btn_Pause, &QPushButton::clicked, this, [this] { Btn_PauseClick(); });
    connect(Btn_Cont, &QPushButton::clicked, this, [this] { Btn_ContClick(); });

    // Must come after the widgets exist: it clears the list, which still holds its own name as
    // text.
    FormCreate();
}

void TDialogVwVoiceSd::FormCreate() {
    can_Refsh = true;
    clr_SdInfo();
}

void TDialogVwVoiceSd::add_SdInfo(const QString& sdinfo) {
    if (can_Refsh)
        Memo_SdInfo->appendPlainText(sdinfo);
}

void TDialogVwVoiceSd::clr_SdInfo() {
    Memo_SdInfo->clear();
}

void TDialogVwVoiceSd::Btn_ClrInfoClick() {
    clr_SdInfo();
}

void TDialogVwVoiceSd::Btn_PauseClick() {
    can_Refsh = false;
    Btn_Pause->setEnabled(false);
    Btn_Cont->setEnabled(true);
}

void TDialogVwVoiceSd::Btn_ContClick() {
    can_Refsh = true;
    Btn_Pause->setEnabled(true);
    Btn_Cont->setEnabled(false);
}
