/*
 * Builds the login box in code and turns what is typed there into a login attempt. The constructor
 * lays out the inputs from two row tables, takes the captions from the language dictionary and
 * fills the server list, whose changes refill the route list. A login stores id and password in
 * the shared user info, locks the inputs, updates the remembered login and hands over to opt_Login
 * of the main window. The main window unlocks the inputs through set_InputsEnabled when the
 * attempt fails. It reads server and route as bare list positions, so both combo boxes must keep
 * the order of Server_List and Server_Rount.
 */
#include "client/CFrameLogin.h"

#include "client/CZQMainFormFramesInterface.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQForm.h"
#include "controls/CZQFormRows.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QUrl>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <array>
#include <utility>

namespace {

// The left part is 600 - 180 = 420 wide and the server strip takes its lowest 76 pixels, so the
// strip starts at y = 230 - 76 = 154. Label_NoKeyring ends at 138 + 16 = 154, right above it; a
// taller label or strip would overlap.
constexpr int LoginBoxWidth = 600;
constexpr int LoginBoxHeight = 230;
constexpr int RightBaseWidth = 180;
constexpr int LeftBottomHeight = 76;
// Positions in the pack's bak_bmpList; paint_Backgrounds leaves a label bare when the list is too
// short for its position.
constexpr int LeftBackground = 5;
constexpr int BottomBackground = 7;

// Why the password box is disabled: the short line under the inputs, the
// longer text on the box and its caption.
const QString NoKeyringLine = QStringLiteral("Passwords are not remembered: no keyring is running.");
const QString NoKeyringTip = QStringLiteral(
    "No Secret Service keyring (such as GNOME Keyring or KWallet) runs in this desktop session, "
    "so the password cannot be kept safely. Nothing is stored; start a keyring to have the "
    "login remembered.");

using LoginRow = TZQFormRow<TFrameLogin, QLabel, QLineEdit, QCheckBox, TZQImgGdiBitBtn, QComboBox>;

// The inputs over the left background, in tab order.
const LoginRow LoginInputRows[] = {
    {&TFrameLogin::Label1, "Label1", {20, 20, 90, 24}},
    {&TFrameLogin::Edit_UserID, "Edit_UserID", {115, 20, 180, 24}},
    {&TFrameLogin::Label_pwd, "Label_pwd", {20, 54, 90, 24}},
    {&TFrameLogin::Edit_UserPWD, "Edit_UserPWD", {115, 54, 180, 24}},
    {&TFrameLogin::CheckBox_SavePwd, "CheckBox_SavePwd", {115, 86, 20, 20}},
    {&TFrameLogin::Label_IsSavePwd, "Label_IsSavePwd", {138, 86, 160, 20}},
    {&TFrameLogin::Btn_Login, "Btn_Login", {310, 20, 90, 58}},
    {&TFrameLogin::SBtn_HttpRegst, "SBtn_HttpRegst", {115, 114, 100, 24}},
    {&TFrameLogin::SBtn_HttpFdPwd, "SBtn_HttpFdPwd", {225, 114, 140, 24}},
    {&TFrameLogin::Label_NoKeyring, "Label_NoKeyring", {20, 138, 390, 16}},
};

// The server and route choice at the bottom of the left half.
const LoginRow LoginServerRows[] = {
    {&TFrameLogin::Label_ServerNames, "Label_ServerNames", {20, 8, 90, 24}},
    {&TFrameLogin::ComboBox_ServList, "ComboBox_ServList", {115, 8, 180, 24}},
    {&TFrameLogin::Label_NtRount, "Label_NtRount", {20, 42, 90, 24}},
    {&TFrameLogin::Cmbox_NtRount, "Cmbox_NtRount", {115, 42, 180, 24}},
};

} // namespace

TFrameLogin::TFrameLogin(TZQMainFormFramesInterface& main, QWidget* parent)
    : QWidget(parent), m_main(main) {
    setObjectName(QStringLiteral("frame_login"));
    Image_LoginBakground = named(new QLabel(this), "Image_LoginBakground");
    Image_LoginBakground->setScaledContents(true);
    Panel_LogBase = named(new QWidget(this), "Panel_LogBase");
    Panel_LogBase->resize(LoginBoxWidth, LoginBoxHeight);

    // The right half holds a browser pane that no page is loaded into, and
    // says so; the left half the inputs over its own background, with the
    // server choice at its bottom.
    Panel_RightBase = named(new QWidget(Panel_LogBase), "Panel_RightBase");
    Panel_RightBase->setGeometry(LoginBoxWidth - RightBaseWidth, 0, RightBaseWidth, LoginBoxHeight);
    WebBrowser1 = named(new platform::HtmlPane(Panel_RightBase), "WebBrowser1");
    WebBrowser1->setGeometry(Panel_RightBase->rect());
    // The notice is plain text going into markup, so it is escaped before it is put between the
    // tags.
    WebBrowser1->loadPage(QStringLiteral("<p style=\"color: #505050\">%1</p>")
                              .arg(TZQGoUtils::to_HtmlEscaped(TZQPlatformNotices::page_NotShown({}))));
    Panel_LeftBase = named(new QWidget(Panel_LogBase), "Panel_LeftBase");
    Panel_LeftBase->setGeometry(0, 0, LoginBoxWidth - RightBaseWidth, LoginBoxHeight);
    Image_BG1 = named(new QLabel(Panel_LeftBase), "Image_BG1");
    Image_BG1->setGeometry(Panel_LeftBase->rect());
    QWidget* left = Panel_LeftBase;

    // This fills the member pointers named in the rows, so Label1 and the other inputs can be used
    // only from here on.
    build_FormRows(*this, left, std::span<const LoginRow>(LoginInputRows));
    Label1->setText(QStringLiteral("ID :"));
    Edit_UserPWD->setEchoMode(QLineEdit::Password);
    Label_NoKeyring->setTextFormat(Qt::PlainText);
    Label_NoKeyring->setStyleSheet(QStringLiteral("color: yellow; font-size: 11px"));
    Label_NoKeyring->hide();

    Panel_LeftBottom = named(new QWidget(left), "Panel_LeftBottom");
    Panel_LeftBottom->setGeometry(0, LoginBoxHeight - LeftBottomHeight, left->width(),
                                  LeftBottomHeight);
    Image_BG2 = named(new QLabel(Panel_LeftBottom), "Image_BG2");
    Image_BG2->setGeometry(Panel_LeftBottom->rect());
    // The rows are placed relative to the strip: the server box at y = 8 stands at 154 + 8 = 162
    // in the left panel.
    build_FormRows(*this, Panel_LeftBottom, std::span<const LoginRow>(LoginServerRows));

    ini_LoginCaptions();
    ini_TabOrder();

    // The items go in without sorting or filtering, which makes the position in the box the
    // position in Server_List.
    for (const TZQGoServerInfo& server : m_main.SERVLIST_DIC->Server_List)
        ComboBox_ServList->addItem(server.Server_Name);
    ComboBox_ServList->setCurrentIndex(0);
    // The change signal is connected only below, so the routes of the first server are filled in
    // by hand.
    fill_Routes(0);
    connect(ComboBox_ServList, &QComboBox::currentIndexChanged, this,
            [this](int index) { fill_Routes(index); });
    Btn_Login->OnClick = [this](TZQImgGdiBitBtn*) { to_Login(); };
    SBtn_HttpRegst->OnClick = [this](TZQImgGdiBitBtn*) { open_Register(); };
    SBtn_HttpFdPwd->OnClick = [this](TZQImgGdiBitBtn*) { open_Register(); };

    const QList<QImage>& pictures = m_main.RES_MIX->bkimg_login;
    if (!pictures.isEmpty()) {
        // The clock picks one of four pictures, for example 1003 % 4 = 3. A pack with fewer
        // pictures shows none when the pick lies past its end.
        const int pick = TZQGoUtils::get_NowSec() % 4;
        if (pick < pictures.size())
            Image_LoginBakground->setPixmap(QPixmap::fromImage(pictures[pick]));
    }
}

void TFrameLogin::ini_LoginCaptions() {
    const TZQGOLangDic& dic = *m_main.LANG_DIC;
    const QFont& big = *m_main.SFT_BIG;
    // Children without a font of their own inherit this one, so the labels and inputs of the left
    // half need no setFont each.
    Panel_LeftBase->setFont(big);
    // A caption whose control is off dims with it.
    for (QLabel* label : {Label1, Label_pwd, Label_IsSavePwd}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::yellow);
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xb4, 0xb4, 0xa0));
        label->setPalette(pal);
    }
    SBtn_HttpRegst->set_Caption(dic.CAP_REGIS);
    SBtn_HttpFdPwd->set_Caption(dic.CAP_SRCHPWD);
    Label_pwd->setText(dic.CAP_PWD + QStringLiteral(" :"));
    Btn_Login->set_Caption(dic.CAP_LOGIN);
    Label_IsSavePwd->setText(dic.CAP_SAVEPWD);
    Label_ServerNames->setText(dic.CAP_LABSEVNAMES + QStringLiteral(" : "));
    Label_NtRount->setText(dic.CAP_NETROUTE + QStringLiteral(" : "));
    for (QLabel* label : {Label1, Label_pwd, Label_IsSavePwd, Label_ServerNames, Label_NtRount})
        label->setTextFormat(Qt::PlainText);
    for (TZQImgGdiBitBtn* button : {Btn_Login, SBtn_HttpRegst, SBtn_HttpFdPwd})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, big, false, *m_main.RES_MIX);
    paint_Backgrounds();
    // Moves the label 3 pixels below the top of the server box, 8 + 3 = 11, so that its text lines
    // up with the text in the box.
    Label_ServerNames->move(Label_ServerNames->x(), ComboBox_ServList->y() + 3);
}

void TFrameLogin::ini_TabOrder() {
    // Id, password, then the login button; the rest of the box follows.
    Btn_Login->setFocusPolicy(Qt::TabFocus);
    QWidget* const order[] = {Edit_UserID,      Edit_UserPWD,      Btn_Login,
                              CheckBox_SavePwd, ComboBox_ServList, Cmbox_NtRount};
    // setTabOrder links just two widgets, so the chain is built pair by pair and must run from the
    // first to the last.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// A remembered id leaves the password as the next thing to type. The flag comes from put_Login,
// which therefore has to run before the frame is shown.
void TFrameLogin::focus_FirstInput() {
    QLineEdit* input = m_idRemembered ? Edit_UserPWD : Edit_UserID;
    input->setFocus(Qt::OtherFocusReason);
    // What is there already is replaced by what the person types.
    input->selectAll();
}

void TFrameLogin::paint_Backgrounds() {
    const QList<QImage>& pictures = m_main.RES_MIX->bak_bmpList;
    const std::array<std::pair<QLabel*, int>, 2> backgrounds{
        {{Image_BG1, LeftBackground}, {Image_BG2, BottomBackground}}};
    for (const auto& [image, index] : backgrounds)
        if (index < pictures.size())
            TZQGoDrawUtil::draw_BakImg(image, QPixmap::fromImage(pictures.at(index)));
}

// A combo box without a selection reports -1. The route list then stays empty, get_RouteIndex
// gives -1 as well, and opt_Login refuses the attempt.
void TFrameLogin::fill_Routes(int server) {
    Cmbox_NtRount->clear();
    const auto& servers = m_main.SERVLIST_DIC->Server_List;
    if (server < 0 || server >= servers.size())
        return;
    for (const SrvRount_Info& route : servers[server].Server_Rount)
        Cmbox_NtRount->addItem(route.SRount_Name);
    Cmbox_NtRount->setCurrentIndex(0);
}

int TFrameLogin::get_ServerIndex() const {
    return ComboBox_ServList->currentIndex();
}

int TFrameLogin::get_RouteIndex() const {
    return Cmbox_NtRount->currentIndex();
}

// The save box is left out on purpose of the list: show_NoKeyring may have disabled it for good,
// and enabling it here would undo that. Unlocking also sets the focus again, because a disabled
// field loses it.
void TFrameLogin::set_InputsEnabled(bool enabled) {
    Btn_Login->set_Enabled(enabled);
    for (QWidget* input : std::initializer_list<QWidget*>{Edit_UserID, Edit_UserPWD,
                                                          ComboBox_ServList, Cmbox_NtRount})
        input->setEnabled(enabled);
    if (enabled)
        focus_FirstInput();
}

// Both strings may be empty, when the setting asks for a remembered login but none is stored. The
// box is ticked all the same, and the focus goes to the id field.
void TFrameLogin::put_Login(const QString& usname, const QString& uspwd) {
    CheckBox_SavePwd->setChecked(true);
    Edit_UserID->setText(usname);
    Edit_UserPWD->setText(uspwd);
    m_idRemembered = !usname.isEmpty();
}

void TFrameLogin::show_NoKeyring() {
    CheckBox_SavePwd->setChecked(false);
    // The disabled state is also the flag that can_RememberLogin reads, so nothing else may enable
    // or disable this box.
    CheckBox_SavePwd->setEnabled(false);
    Label_IsSavePwd->setEnabled(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{CheckBox_SavePwd, Label_IsSavePwd,
                                                           Label_NoKeyring})
        widget->setToolTip(NoKeyringTip);
    Label_NoKeyring->setText(NoKeyringLine);
    Label_NoKeyring->show();
}

bool TFrameLogin::can_RememberLogin() const {
    return CheckBox_SavePwd->isEnabled();
}

void TFrameLogin::to_Login() {
    // The main window calls this on the Enter key too, so a locked button is what stops a second
    // attempt while one is running.
    if (!Btn_Login->isEnabled())
        return;
    const QString id = Edit_UserID->text();
    const QString pwd = Edit_UserPWD->text();
    if (id.isEmpty() || pwd.isEmpty()) {
        platform::MessageBox::show(m_main.LANG_DIC->ERR_USERPWDINPUTERROR);
        return;
    }
    // dotrs_Login sends these two once the socket is connected, so they must be in place before
    // opt_Login.
    m_main.USER_INFO->user_id = id;
    m_main.USER_INFO->user_pwd = pwd;
    // Locked before opt_Login, which unlocks the inputs at once when the route is unusable.
    // Locking after it would leave the box dead.
    set_InputsEnabled(false);
    // With a keyring the tick decides: set, the pair is saved and the flag raised; cleared, the
    // flag falls and the stored pair is removed.
    if (!can_RememberLogin()) {
        // Nothing to keep it in; the choice stays for a start with a keyring.
    } else if (CheckBox_SavePwd->isChecked()) {
        m_main.auto_SaveUsPwd(id, pwd);
        m_main.SETTING_DIC->INFO_SYS_AUTOUSPWD = true;
    } else {
        m_main.SETTING_DIC->INFO_SYS_AUTOUSPWD = false;
        m_main.auto_DeleteUsPwd();
    }
    // Written before the connection is tried, so the choice is kept even when the login fails.
    m_main.SETTING_DIC->saveSettingInfo();
    m_main.opt_Login();
}

void TFrameLogin::open_Register() const {
    m_main.open_WebLink(m_main.LANG_DIC->NTURL_USREG);
}

void TFrameLogin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    focus_FirstInput();
}

void TFrameLogin::resizeEvent(QResizeEvent*) {
    Image_LoginBakground->setGeometry(rect());
    // Centred on the whole main window, title bar included.
    const QWidget& main = m_main.main_Widget();
    // The frame starts below the title bar, so the bar's height is taken off the centre of the
    // window. In a window of 800 by 600 the box goes to x = (800 - 600) / 2 = 100 and y = (600 -
    // 230) / 2 = 185, less TitleHeight.
    Panel_LogBase->move((main.width() - Panel_LogBase->width()) / 2,
                        (main.height() - Panel_LogBase->height()) / 2 - TZQForm::TitleHeight);
}
