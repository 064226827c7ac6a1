/*
 * Shows a voice diagnosis window: two running logs on the left and a fixed help text on the right.
 * The constructor builds all three boxes, so the add methods can write at once. Each log grows
 * until clr_Info empties both.
 */
#include "shell/CDialogVoiceDict.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace {

constexpr int DictFormWidth = 594;
constexpr int DictFormHeight = 520;
constexpr int LeftPanelWidth = 327;

// One entry is one displayed line, so sentences run on across entries; a changed wording has to be
// broken into lines again by hand. The text tells the user how to read the logs on the left.
const char16_t* const HelpLines[] = {
    u"      本窗口仅仅诊断在进入他人开",
    u"启的语音讲解房内作用",
    u"-----------------------",
    u"      如果左边数据量一直为空，或",
    u"者显示接收的数据包只有750或者850，",
    u"没有出现音频播放，则表示网络传输有",
    u"问题！请退出程序，重新登录！",
    u"",
    u"      如果左边数据有显示接收到音",
    u"频数据包750，850，并且显示有",
    u"“音频播放”，如果没有声音，请安装",
    u"声音解码补丁程序。",
    u"",
    u"      如果出现“播放异常”，则后面",
    u"会出现问题的具体方式！",
    u"",
    u"      如果都正常还没有声音，则与",
    u"您机器的声卡安装或者操作系统有关系",
    u"！",
};

// The label and the box are made without a parent; adding them to a column already set on its
// panel gives them one, and the panel then deletes them.
QPlainTextEdit* addList(QVBoxLayout* column, const QString& caption, const QString& name) {
    column->addWidget(new QLabel(caption));
    auto* list = new QPlainTextEdit;
    list->setObjectName(name);
    list->setReadOnly(true);
    // Stretch 1 gives the box the height its caption leaves, so the two logs on the left share
    // their panel equally.
    column->addWidget(list, 1);
    return list;
}

} // namespace

TDialogVoiceDict::TDialogVoiceDict(QWidget* parent)
    : TDialogVoiceMonitor(parent, QStringLiteral("语音诊断"), QStringLiteral("新宋体"),
                          {DictFormWidth, DictFormHeight}) {

    auto* leftPanel = new QWidget(this);
    leftPanel->setGeometry(0, 0, LeftPanelWidth, DictFormHeight);
    auto* leftColumn = new QVBoxLayout(leftPanel);
    Memo_NtRec = addList(leftColumn, QStringLiteral("音频数据栏："), QStringLiteral("Memo_NtRec"));
    Memo_UdpNat =
        addList(leftColumn, QStringLiteral("发送握手数据栏："), QStringLiteral("Memo_UdpNat"));

    auto* rightPanel = new QWidget(this);
    // The right panel takes the rest of the width, 594 - 327 = 267. Both panels have set geometry
    // and do not follow a resize of the window.
    rightPanel->setGeometry(LeftPanelWidth, 0, DictFormWidth - LeftPanelWidth, DictFormHeight);
    auto* rightColumn = new QVBoxLayout(rightPanel);
    Memo2 = addList(rightColumn, QStringLiteral("说明："), QStringLiteral("Memo2"));
    QStringList help;
    for (const char16_t* line : HelpLines)
        help.append(QString::fromUtf16(line));
    Memo2->setPlainText(help.join(QLatin1Char('\n')));
}

void TDialogVoiceDict::add_Info(const QString& info) {
    Memo_NtRec->appendPlainText(info);
}

void TDialogVoiceDict::add_SdInfo(const QString& info) {
    Memo_UdpNat->appendPlainText(info);
}

void TDialogVoiceDict::clr_Info() {
    // Memo2 is left alone, as its help text is filled in only once, by the constructor.
    Memo_NtRec->clear();
    Memo_UdpNat->clear();
}
