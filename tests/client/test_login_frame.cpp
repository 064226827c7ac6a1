// The login frame over a list of two servers: the route list follows the
// chosen server, the login goes out over the chosen route exactly as typed,
// and the box sits in the middle of the window over its own backgrounds.

#include "tests/client/ClientSession.h"
#include "tests/support/LayoutSettled.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoServerListDic.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

QStringList items(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// Three servers: the first with a route nobody listens on and one to the
// scripted server, the second with a single route, the third with a route
// that names no port.
QByteArray two_Servers(int tcpPort, int udpPort) {
    const QByteArray tcp = QByteArray::number(tcpPort);
    const QByteArray udp = QByteArray::number(udpPort);
    return "SERVERCOUNT=3\nSERVERID1=1\nSEVNAME1=North\nSEVRTCT1=2\n"
           "SEVRTNAME1_1=Dead route\nSEVADDRESS1_1=127-0-0-1\nSEVPORT1_1=1\nSEVUDPPORT1_1=1\n"
           "SEVRTNAME1_2=Live route\nSEVADDRESS1_2=127-0-0-1\nSEVPORT1_2=" +
           tcp + "\nSEVUDPPORT1_2=" + udp +
           "\n"
           "SERVERID2=2\nSEVNAME2=South\nSEVRTCT2=1\n"
           "SEVRTNAME2_1=Only route\nSEVADDRESS2_1=127-0-0-1\nSEVPORT2_1=1\nSEVUDPPORT2_1=1\n"
           "SERVERID3=3\nSEVNAME3=Nowhere\nSEVRTCT3=1\n"
           "SEVRTNAME3_1=Portless\nSEVADDRESS3_1=127-0-0-1\n";
}

} // namespace

TEST(LoginFrame, RoutesFollowTheServerAndTheLoginGoesOutOverTheChosenRouteAsTyped) {
    MainFormSession session;
    ASSERT_TRUE(session.serve(QStringLiteral("main_window.json")));
    ScriptedServer& server = session.server;
    ASSERT_TRUE(
        session.open(server.tcpPort, server.udpPort, two_Servers(server.tcpPort, server.udpPort)));
    platform::MessageBoxRecorder& boxes = session.boxes;
    std::unique_ptr<TMainForm>& form = session.form;
    show_Started(form.get());
    boxes.clear();
    TFrameLogin& login = *form->frame_login;

    // The box in the middle of the whole window, its halves painted.
    const auto boxPlace = [&] {
        return QPoint((form->width() - login.Panel_LogBase->width()) / 2,
                      (form->height() - login.Panel_LogBase->height()) / 2 -
                          TMainForm::TitleHeight);
    };
    EXPECT_EQ(login.Panel_LogBase->pos(), boxPlace());
    form->resize(form->width() + 101, form->height() + 51);
    ASSERT_LAYOUT_SETTLED(form.get());
    EXPECT_EQ(login.Panel_LogBase->pos(), boxPlace());
    EXPECT_FALSE(login.Image_BG1->pixmap().isNull());
    EXPECT_FALSE(login.Image_BG2->pixmap().isNull());
    // No page is loaded beside the inputs, and the pane says so.
    EXPECT_EQ(login.WebBrowser1->toPlainText().trimmed(), TZQPlatformNotices::page_NotShown({}));
    EXPECT_EQ(login.Label_ServerNames->y(), login.ComboBox_ServList->y() + 3);

    // Every server, and the routes of the chosen one from its first.
    EXPECT_EQ(items(*login.ComboBox_ServList), (QStringList{"North", "South", "Nowhere"}));
    EXPECT_EQ(items(*login.Cmbox_NtRount), (QStringList{"Dead route", "Live route"}));
    EXPECT_EQ(login.Cmbox_NtRount->currentIndex(), 0);
    login.Cmbox_NtRount->setCurrentIndex(1);
    login.ComboBox_ServList->setCurrentIndex(1);
    EXPECT_EQ(items(*login.Cmbox_NtRount), QStringList{"Only route"});
    EXPECT_EQ(login.Cmbox_NtRount->currentIndex(), 0);

    // A route without a port cannot be reached: the login says so and gives
    // the inputs back.
    login.ComboBox_ServList->setCurrentIndex(2);
    type_Login(login, QStringLiteral("tester"), QStringLiteral("pw"));
    EXPECT_EQ(boxes.texts(), QStringList{form->LANG_DIC->ERR_SERVERLIST});
    EXPECT_TRUE(login.Btn_Login->isEnabled());
    EXPECT_TRUE(login.ComboBox_ServList->isEnabled());
    boxes.clear();

    login.ComboBox_ServList->setCurrentIndex(0);
    EXPECT_EQ(login.Cmbox_NtRount->currentIndex(), 0);
    login.Cmbox_NtRount->setCurrentIndex(1);

    // Blanks are an id and a password like any other.
    type_Login(login, QStringLiteral("  "), QStringLiteral(" "));
    ASSERT_TRUE(wait_Until([&] { return form->PageControl_Main->isVisible(); }, 5000));
    ASSERT_EQ(server.heads(1).size(), 1);
    EXPECT_EQ(server.heads(1)[0], (QJsonArray{0, 1, QJsonArray{"  ", " "}}));
    EXPECT_EQ(form->SERVLIST_DIC->Server_Index, 0);
    EXPECT_EQ(form->SERVLIST_DIC->SrvRount_Index, 1);
    EXPECT_TRUE(form->get_ZQTitle().contains(QStringLiteral("[ North ]")));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The keyboard is where a person types next: the id when the frame shows and
// after a refused login, the password (its text selected) when the id came
// from a remembered login; Tab goes on to the login button.
TEST(LoginFrame, FocusStartsInTheIdAndComesBackAfterARefusal) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("login_refused.json")));
    std::unique_ptr<TMainForm>& form = session.form;
    show_Started(form.get());
    TFrameLogin& login = *form->frame_login;
    EXPECT_EQ(form->focusWidget(), login.Edit_UserID);

    // Tab goes id, password, login button.
    const auto tab = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(form->focusWidget(), &press);
        return form->focusWidget();
    };
    EXPECT_EQ(tab(), login.Edit_UserPWD);
    EXPECT_EQ(tab(), login.Btn_Login);
    login.Edit_UserID->setFocus();

    session.boxes.clear();
    type_Login(login, QStringLiteral("tester"), QStringLiteral("wrong"));
    ASSERT_TRUE(wait_Until([&] { return !session.boxes.texts().isEmpty(); }, 5000));
    ASSERT_TRUE(login.Edit_UserID->isEnabled());
    EXPECT_EQ(form->focusWidget(), login.Edit_UserID);
    EXPECT_EQ(login.Edit_UserID->selectedText(), QStringLiteral("tester"));

    login.put_Login(QStringLiteral("tester"), QStringLiteral("remembered"));
    login.set_InputsEnabled(true);
    EXPECT_EQ(form->focusWidget(), login.Edit_UserPWD);
    EXPECT_EQ(login.Edit_UserPWD->selectedText(), QStringLiteral("remembered"));
}
