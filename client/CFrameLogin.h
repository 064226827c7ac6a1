#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TZQMainFormFramesInterface;
class TZQImgGdiBitBtn;
namespace platform {
class HtmlPane;
}

// The frame that fills the main window before login: id, password, the
// remembered-login box, and the server and route choice.
class TFrameLogin : public QWidget {
public:
    TFrameLogin(TZQMainFormFramesInterface& main, QWidget* parent);

    // Validates the inputs and asks the main window to connect.
    void to_Login();
    int get_ServerIndex() const;
    int get_RouteIndex() const;
    void set_InputsEnabled(bool enabled);
    // Fills the inputs from a remembered login and ticks the box.
    void put_Login(const QString& usname, const QString& uspwd);
    // No keyring to keep a password safely: the box is unticked, disabled and
    // says why, and logins leave the remembered-login setting as it was.
    void show_NoKeyring();
    bool can_RememberLogin() const;

    QLabel* Image_LoginBakground = nullptr;
    QWidget* Panel_LogBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    // Stays empty: nothing is ever loaded into it.
    platform::HtmlPane* WebBrowser1 = nullptr;
    QWidget* Panel_LeftBase = nullptr;
    QLabel* Image_BG1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit_UserID = nullptr;
    QLabel* Label_pwd = nullptr;
    QLineEdit* Edit_UserPWD = nullptr;
    QCheckBox* CheckBox_SavePwd = nullptr;
    QLabel* Label_IsSavePwd = nullptr;
    // The one line under the inputs that says why nothing is remembered.
    QLabel* Label_NoKeyring = nullptr;
    TZQImgGdiBitBtn* SBtn_HttpRegst = nullptr;
    TZQImgGdiBitBtn* SBtn_HttpFdPwd = nullptr;
    TZQImgGdiBitBtn* Btn_Login = nullptr;
    QWidget* Panel_LeftBottom = nullptr;
    QLabel* Image_BG2 = nullptr;
    QLabel* Label_ServerNames = nullptr;
    QComboBox* ComboBox_ServList = nullptr;
    QLabel* Label_NtRount = nullptr;
    QComboBox* Cmbox_NtRount = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ini_LoginCaptions();
    void ini_TabOrder();
    // Puts the keyboard in the field a person types into next.
    void focus_FirstInput();
    void fill_Routes(int server);
    void open_Register() const;
    void paint_Backgrounds();

    TZQMainFormFramesInterface& m_main;
    bool m_idRemembered = false;
};
