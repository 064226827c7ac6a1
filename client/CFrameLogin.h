#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TMainForm;
class TZQImgGdiBitBtn;

// The frame that fills the main window before login: id, password, the
// remembered-login box, and the server and route choice.
class TFrameLogin : public QWidget {
public:
    TFrameLogin(TMainForm& main, QWidget* parent);

    // Validates the inputs and asks the main window to connect.
    void to_Login();
    int get_ServerIndex() const;
    int get_RouteIndex() const;
    void set_InputsEnabled(bool enabled);
    // Fills the inputs from a remembered login and ticks the box.
    void put_Login(const QString& usname, const QString& uspwd);

    QLabel* Image_LoginBakground = nullptr;
    QWidget* Panel_LogBase = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit_UserID = nullptr;
    QLabel* Label_pwd = nullptr;
    QLineEdit* Edit_UserPWD = nullptr;
    QCheckBox* CheckBox_SavePwd = nullptr;
    QLabel* Label_IsSavePwd = nullptr;
    TZQImgGdiBitBtn* SBtn_HttpRegst = nullptr;
    TZQImgGdiBitBtn* SBtn_HttpFdPwd = nullptr;
    TZQImgGdiBitBtn* Btn_Login = nullptr;
    QLabel* Label_ServerNames = nullptr;
    QComboBox* ComboBox_ServList = nullptr;
    QLabel* Label_NtRount = nullptr;
    QComboBox* Cmbox_NtRount = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ini_LoginCaptions();
    void fill_Routes(int server);
    void open_Register() const;

    TMainForm& m_main;
};
