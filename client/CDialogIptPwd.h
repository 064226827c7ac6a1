#pragma once

#include <QtWidgets/QDialog>

class QFont;
class QLabel;
class QLineEdit;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// Asks for a password: of a locked room before entering it, or, with another
// caption, of a protected courseware, recording or record. The caller shows it
// modally, centred, and reads Edit_Pwd after ResultOk.
class TDialogIptPwdToRm : public QDialog {
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    TDialogIptPwdToRm(const TZQGOLangDic& dic, const TZQGoResourceMIX& res, const QFont& bigFont,
                      QWidget* owner = nullptr);

    // Closes with ResultOk when something is typed, else tells the user and stays.
    void to_InputOk();

    QLabel* Image_FmBag = nullptr;
    QLabel* Label_Pwd = nullptr;
    QLineEdit* Edit_Pwd = nullptr;
    TZQImgGdiBitBtn* Btn_Ok = nullptr;
    TZQImgGdiBitBtn* Btn_Cancel = nullptr;

    // Closing by the window system counts as cancelling.
    void reject() override { done(ResultCancel); }

protected:
    // Keys have no meaning of their own here: Esc neither cancels nor closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_emptyPwdText;
};
