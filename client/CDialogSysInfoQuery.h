#pragma once

#include <QtWidgets/QDialog>

class QFont;
class QLabel;
class QPushButton;
class QTimer;
class TZQGOLangDic;

// A yes/no question that, unless told otherwise, refuses by itself when its
// countdown runs out. The caller shows it modally, centred, and reads the result.
class TDialogSysInfoQuery : public QDialog {
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    TDialogSysInfoQuery(const TZQGOLangDic& dic, const QFont& bigFont, QWidget* owner = nullptr);

    void set_ShowInfo(const QString& shifstr);
    void set_ShowTime(int showtm) { Show_Time = showtm; }
    void set_OkBtnCaption(const QString& okbtcap);
    void set_CancelBtnCaption(const QString& cancelbtcap);

    // One countdown step: the seconds left on Btn_Cancel, or the refusal.
    void Timer1Timer();

    QLabel* Label_Info = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QTimer* Timer1 = nullptr;

    int Show_Time = 24;
    QString OKBtn_Caption;
    QString CanCelBtn_Caption;
    // Whether the countdown runs; set before showing.
    bool Auto_TM_Refuse = true;

    void done(int result) override;
    // Closing by the window system counts as refusing.
    void reject() override { done(ResultCancel); }

protected:
    void showEvent(QShowEvent* event) override;
    // Swallows Enter wherever the focus is: it neither confirms nor refuses.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
