// The remembered login in a real Secret Service keyring: this executable runs
// inside a private D-Bus session with its own keyring daemon (see CMakeLists).

#include "tests/client/ClientSession.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "platform/secret/SecretStore.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

using Login = platform::SecretStore::Login;

// Tests the remembered login first on SecretStore itself, by saving, loading and removing entries,
// and then through the login frame. The frame test starts three main forms in turn on one program
// folder, and what each leaves in the keyring and the settings decides what the next one shows, so
// their order must stay. Logins are compared by user and password, and an empty load counts as
// different from any login.
bool same(const std::optional<Login>& got, const Login& want) {
    return got && got->user == want.user && got->password == want.password;
}

} // namespace

TEST(RememberedLogin, KeyringEntryIsWrittenReplacedReadAndRemoved) {
    const platform::SecretStore store(QStringLiteral("ZQGo-store-test"));
    const platform::SecretStore other(QStringLiteral("ZQGo-other-test"));
    // Clears what an earlier run may have left. Removing succeeds even when there is no entry, as
    // the last line of the test confirms.
    ASSERT_TRUE(store.remove());
    EXPECT_FALSE(store.load());

    // Separators, blanks and non-Latin text survive the packing.
    const Login first{QStringLiteral("a:b c"), QStringLiteral("p:w=密码\n")};
    ASSERT_TRUE(store.save(first));
    EXPECT_TRUE(same(store.load(), first));
    // Entries are kept apart by the name given to the store, so the other store finds nothing.
    EXPECT_FALSE(other.load());

    // An empty password is still a login: the entry must load and not pass for a missing one.
    const Login second{QStringLiteral("next"), QString()};
    ASSERT_TRUE(store.save(second));
    EXPECT_TRUE(same(store.load(), second));

    EXPECT_TRUE(store.remove());
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.remove());
}

TEST(RememberedLogin, LoginFrameRemembersForgetsAndFillsOnlyWhenAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    ScriptedServer server;
    ASSERT_TRUE(server.start(QStringLiteral("login_refused.json"), folder + "record.jsonl"));
    ASSERT_TRUE(make_ProgramFolder(folder, server.tcpPort, server.udpPort));
    // Set before the first form is created, so that all three forms share a settings file in the
    // temporary folder.
    TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));
    platform::MessageBoxRecorder boxes;

    const auto start = [&] {
        std::unique_ptr<TMainForm> form = TMainForm::create_MainForm(folder);
        if (form)
            form->OnProgramEnd = [] {};
        return form;
    };
    // The recorder is cleared first, or a box from an earlier attempt would end the wait at once.
    // The scripted server refuses the login, so a message box is the sign that the attempt is
    // over.
    const auto refused = [&](TMainForm& form, const QString& pwd, bool remember) {
        boxes.clear();
        form.frame_login->CheckBox_SavePwd->setChecked(remember);
        type_Login(*form.frame_login, QStringLiteral("tester"), pwd);
        return wait_Until([&] { return !boxes.texts().isEmpty(); }, 5000);
    };

    {
        std::unique_ptr<TMainForm> form = start();
        ASSERT_TRUE(form);
        // Starts from an empty keyring, so the entry read below can only come from this attempt.
        form->auto_DeleteUsPwd();
        ASSERT_TRUE(refused(*form, QStringLiteral("wrong"), true));
        QString id, pwd;
        // The login is remembered although the server refused it.
        form->auto_GetUsPwd(id, pwd);
        EXPECT_EQ(id, QStringLiteral("tester"));
        EXPECT_EQ(pwd, QStringLiteral("wrong"));
    }
    {
        // The next start fills the frame from the keyring.
        std::unique_ptr<TMainForm> form = start();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->frame_login->Edit_UserID->text(), QStringLiteral("tester"));
        EXPECT_EQ(form->frame_login->Edit_UserPWD->text(), QStringLiteral("wrong"));
        EXPECT_TRUE(form->frame_login->CheckBox_SavePwd->isChecked());
        EXPECT_TRUE(form->frame_login->can_RememberLogin());
        EXPECT_TRUE(form->frame_login->Label_NoKeyring->isHidden());

        // Not remembering removes the entry and switches the filling off.
        ASSERT_TRUE(refused(*form, QStringLiteral("wrong"), false));
        QString id, pwd;
        form->auto_GetUsPwd(id, pwd);
        EXPECT_TRUE(id.isEmpty());
        EXPECT_TRUE(pwd.isEmpty());
        // Writes an entry behind the frame's back while the setting is off. The next form then has
        // a login it could fill in, and empty fields prove that the setting is respected.
        form->auto_SaveUsPwd(QStringLiteral("kept"), QStringLiteral("pw"));
    }
    {
        // With the setting off a remembered login is left unused.
        std::unique_ptr<TMainForm> form = start();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->frame_login->Edit_UserID->text().isEmpty());
        EXPECT_TRUE(form->frame_login->Edit_UserPWD->text().isEmpty());
        form->auto_DeleteUsPwd();
    }
}
