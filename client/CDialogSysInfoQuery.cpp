/*
 * Asks a two-button question and refuses by itself when a countdown runs out. Showing the dialog
 * starts a one-second timer if Auto_TM_Refuse is set, and the ticks rewrite the caption of
 * Btn_Cancel until Show_Time falls below zero. Both buttons, closing the window and the timeout
 * end in done, which stops the timer. Auto_TM_Refuse has to be set before showing, since showEvent
 * reads it.
 */
#include "client/CDialogSysInfoQuery.h"

#include "controls/NamedWidget.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

bool is_EnterKey(const QEvent* event) {
    // These three types arrive as QKeyEvent, which makes the cast below valid.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TDialogSysInfoQuery::TDialogSysInfoQuery(const TZQGOLangDic& dic, const QFont& bigFont,
                                         QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      OKBtn_Caption(dic.GAME_AGREE), CanCelBtn_Caption(dic.CAP_REFUSE) {
    setObjectName(QStringLiteral("TDialogSysInfoQuery"));
    setWindowTitle(dic.APP_TITLE);
    setFont(bigFont);
    setFixedSize(400, 170);

    Label_Info = named(new QLabel(this), "Label_Info");
    Label_Info->setTextFormat(Qt::PlainText);
    Label_Info->setWordWrap(true);
    Label_Info->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label_Info->setGeometry(16, 10, 368, 100);
    Label_Info->setFont(bigFont);

    Btn_OK = named(new QPushButton(OKBtn_Caption, this), "Btn_OK");
    Btn_OK->setGeometry(70, 122, 120, 32);
    Btn_Cancel = named(new QPushButton(CanCelBtn_Caption, this), "Btn_Cancel");
    Btn_Cancel->setGeometry(210, 122, 120, 32);
    // With no default button QDialog has nothing to press on Enter, and the filter stops the key
    // at a button that holds the focus.
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(this);
    }
    connect(Btn_OK, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { done(ResultCancel); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

// The plain-text format keeps the six leading spaces as a first-line indent and shows markup
// literally.
void TDialogSysInfoQuery::set_ShowInfo(const QString& shifstr) {
    Label_Info->setText(QStringLiteral("      ") + shifstr);
}

void TDialogSysInfoQuery::set_OkBtnCaption(const QString& okbtcap) {
    OKBtn_Caption = okbtcap;
    Btn_OK->setText(okbtcap);
}

void TDialogSysInfoQuery::set_CancelBtnCaption(const QString& cancelbtcap) {
    // Kept apart from the button's text, because Timer1Timer builds that text anew from it.
    CanCelBtn_Caption = cancelbtcap;
    Btn_Cancel->setText(cancelbtcap);
}

void TDialogSysInfoQuery::Timer1Timer() {
    // Counting comes before the test: from 2 the ticks show 1 and 0 and the third one refuses, so
    // the wait is Show_Time + 1 seconds.
    --Show_Time;
    if (Show_Time < 0) {
        done(ResultCancel);
        return;
    }
    Btn_Cancel->setText(CanCelBtn_Caption + QStringLiteral(" (") + QString::number(Show_Time) +
                        QLatin1Char(')'));
}

void TDialogSysInfoQuery::done(int result) {
    Timer1->stop();
    QDialog::done(result);
}

// Show_Time is not reset here: a dialog shown again counts on from where it stopped unless
// set_ShowTime is called first.
void TDialogSysInfoQuery::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Auto_TM_Refuse)
        Timer1->start();
    else
        Timer1->stop();
}

bool TDialogSysInfoQuery::eventFilter(QObject* watched, QEvent* event) {
    if (is_EnterKey(event)) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDialogSysInfoQuery::keyPressEvent(QKeyEvent* event) {
    if (is_EnterKey(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
