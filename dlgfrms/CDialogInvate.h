#pragma once

#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

class QFont;
class QLabel;
class QProgressBar;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// The invitation to a game of any of the three kinds: who invites, a
// countdown bar, accept and refuse. Modal results: 1 accepted, 2 refused,
// 3 the countdown ran out.
class TDialogInvate : public QDialog {
public:
    static constexpr int ResultAccepted = 1;
    static constexpr int ResultRefused = 2;
    static constexpr int ResultTimedOut = 3;
    static constexpr int TickCount = 100;
    static constexpr int TickMs = 150;

    TDialogInvate(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& xbigFont,
                  const QFont& bigFont);

    // 1 Go, 2 Chinese chess, 3 international chess; anything else counts as Go.
    void set_InvateType(int ivtp);
    void set_UserInfo(const QString& us_id, const QString& us_info);
    int get_InvateType() const { return invate_type; }
    const QString& get_UserId() const { return userid; }
    // The countdown's tick, for tests.
    void set_TickInterval(int ms) { Timer1.setInterval(ms); }

    QLabel* Image_Bak = nullptr;
    QLabel* Image_Ivt = nullptr;
    QLabel* Label_Userinfo = nullptr;
    QProgressBar* PB1 = nullptr;
    TZQImgGdiBitBtn* But_OK = nullptr;
    TZQImgGdiBitBtn* But_CANCEL = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1Timer();
    void finish(int result);

    const TZQGOLangDic& m_lang;
    const TZQGoResourceMIX& m_res;
    QString userid;
    QString userinfo;
    int invate_type = 1;
};
