// The main window's layout and shared operations: the skin range check, full
// screen, the menus and icons, the forced quit from the server.

#include "tests/client/ClientSession.h"
#include "tests/support/LayoutSettled.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogFlashCtrl.h"
#include "platform/flashplayer/FlashPlayer.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A started main window in a program folder of its own.
struct Window {
    // Members go in reverse order of declaration: the form is destroyed first, while the box
    // recorder and the program folder it may still use exist, and the folder is deleted last.
    QTemporaryDir dir;
    QString folder;
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> form;
    bool ended = false;

    // Makes the folder, points the settings at it, then creates the form; false means there is no
    // usable window, so tests assert on it before touching form. Tests that need no server leave
    // both ports at 1.
    bool start(int tcpPort = 1, int udpPort = 1) {
        folder = dir.path() + QLatin1Char('/');
        if (!make_ProgramFolder(folder, tcpPort, udpPort))
            return false;
        // The file name is set on the class, not on one object, so it has to point into this
        // test's folder before the form is created.
        TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));
        form = TMainForm::create_MainForm(folder);
        if (!form)
            return false;
        // The callback holds this object's address, so a started Window must stay where it is and
        // not be copied or moved.
        form->OnProgramEnd = [this] { ended = true; };
        return true;
    }
};

// Lists object names instead of captions, with "-" for a separator, so the result does not depend
// on the language texts: a phrase menu starts "pcmsg_20301", "-", "pcmsg_20302".
QStringList item_Names(const QMenu& menu) {
    QStringList names;
    for (const QAction* item : menu.actions())
        names << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    return names;
}

} // namespace

TEST(MainFormWindow, SkinChoicesOutsideThePackAreReplaced) {
    Window window;
    ASSERT_TRUE(window.start());
    const TZQGoResourceMIX& res = *window.form->RES_MIX;
    // The limits are counted from the loaded pack, so the cases follow it when images are added. A
    // count is also the first index out of range: with 12 boards, 11 is the last choice and 12 is
    // not one.
    const int boards = int(res.img_bg.size());
    // A stone choice needs an entry in both lists, so the shorter one sets the limit: with 10 and
    // 8 entries the first refused choice is 8.
    const int stones = int(std::min(res.imgstone_bk.size(), res.imgstone_wt.size()));
    const int ccStones = int(res.CC_StoneList.size());
    const int icBoards = int(res.IC_BoardList.size());
    // Without a board, index 0 below would be out of range itself and the case boards - 1 would
    // turn into -1.
    ASSERT_GT(boards, 0);

    using S = TZQGOSettingInfoDic;
    const struct {
        // A pointer to member lets one table drive different int fields through the same loop.
        int S::*setting;
        int value;
        // An index in range comes back unchanged, one outside gives that field's own default:
        // shadow 9 stays 9, while shadow 10 becomes 5.
        int expected;
    } cases[] = {
        {&S::INFO_SKIN_BOARD, boards, 3}, {&S::INFO_SKIN_BOARD, boards - 1, boards - 1},
        {&S::INFO_SKIN_BOARD, -1, 3},     {&S::INFO_SKIN_STONE, stones, 1},
        {&S::INFO_SKIN_SHADOW, 10, 5},    {&S::INFO_SKIN_SHADOW, 9, 9},
        {&S::INFO_SKIN_BOARD3D, 10, 3},   {&S::INFO_CCSKIN_STONE, ccStones, 0},
        {&S::INFO_CCSKIN_SHADOW, 5, 4},   {&S::INFO_CCSKIN_SHADOW, 0, 0},
        {&S::INFO_CCSKIN_BOARD3D, 10, 7}, {&S::INFO_ICSKIN_BOARD, icBoards, 2},
    };
    for (const auto& c : cases) {
        S settings;
        // Keeps the Go board in range while another field is tested, as a bad one changes a second
        // setting too. It must come before the next line, which overwrites it in the board cases.
        settings.INFO_SKIN_BOARD = 0;
        settings.*c.setting = c.value;
        TMainForm::check_SettingInfo(&settings, &res);
        EXPECT_EQ(settings.*c.setting, c.expected) << c.value;
    }

    // The Chinese-chess board goes back to its default with the Go board only.
    S settings;
    settings.INFO_SKIN_BOARD = boards;
    settings.INFO_CCSKIN_BOARD = 0;
    TMainForm::check_SettingInfo(&settings, &res);
    EXPECT_EQ(settings.INFO_CCSKIN_BOARD, 11);
    // The call above has brought INFO_SKIN_BOARD back into range, so this time the 0 is a choice
    // to keep and must not become 11.
    settings.INFO_CCSKIN_BOARD = 0;
    TMainForm::check_SettingInfo(&settings, &res);
    EXPECT_EQ(settings.INFO_CCSKIN_BOARD, 0);

    // International-chess pieces are checked against the kind that is chosen.
    for (const bool standing : {true, false}) {
        // The two kinds have lists of their own, so the same index can be valid for one and past
        // the end of the other. The list's size is the first index past its end.
        const int sets = int(standing ? res.IC_3DStoneList.size() : res.IC_PtStoneList.size());
        settings.INFO_ICSKIN_STONE3D = standing;
        settings.INFO_ICSKIN_STONE = sets;
        TMainForm::check_SettingInfo(&settings, &res);
        EXPECT_EQ(settings.INFO_ICSKIN_STONE, 0) << standing;
    }
    // These two calls have no expectation: a null on either side only has to be survived.
    TMainForm::check_SettingInfo(nullptr, &res);
    TMainForm::check_SettingInfo(&settings, nullptr);
}

TEST(MainFormWindow, StartShowsTheLoginWithMenusIconsAndToolColumnBuilt) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    // Without an animation player the client goes on, and nothing stands
    // before the login (the hall tells it after the first login).
    EXPECT_FALSE(form.dlg_showflash);
    // Called while dlg_showflash is empty, so the request has to be dropped quietly; a box it
    // raised would show up in the check below.
    form.showDlg_Flash(1);
    show_Started(&form);
    form.hide();
    // Shown again after a hide, since the second showing must not bring up a message box either.
    show_Started(&form);
    // Boxes can be queued to open after the caller returns, so an empty list proves something only
    // once the pending events have run.
    QApplication::processEvents();
    EXPECT_TRUE(window.boxes.texts().isEmpty());
    // No keyring here: the password box is off and says why.
    const TFrameLogin& login = *form.frame_login;
    EXPECT_FALSE(login.CheckBox_SavePwd->isEnabled());
    EXPECT_FALSE(login.CheckBox_SavePwd->isChecked());
    EXPECT_FALSE(login.CheckBox_SavePwd->toolTip().isEmpty());
    EXPECT_TRUE(login.Label_NoKeyring->isVisible());
    // Its caption dims with it, where the captions of the inputs stay yellow.
    const auto yellowPixels = [](QWidget* label) {
        const QImage drawn = label->grab().toImage();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // The comparison adds 0 or 1. Pure yellow (255, 255, 0) counts; white fails on
                // blue and a mid grey on red and green.
                count += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        return count;
    };
    // This is the control for the next check: it shows that the count does find yellow on a lit
    // caption, so a 0 means a dimmed one.
    EXPECT_GT(yellowPixels(login.Label_pwd), 0);
    EXPECT_EQ(yellowPixels(login.Label_IsSavePwd), 0);
    EXPECT_TRUE(form.frame_login->isVisible());
    EXPECT_FALSE(form.PageControl_Main->isVisible());
    EXPECT_FALSE(form.PageControl_Main->isTabVisible(1));
    EXPECT_EQ(form.IMGLIST_ICONS.size(), 316);
    EXPECT_EQ(form.ImageList_HallRm.size(), 5);
    EXPECT_EQ(form.Panel_RightTools->width(), form.get_RightToolsWidth());

    // Eight phrase groups with separators between them, six phrases each.
    const QList<QAction*> groups = form.PMnu_PreChatMsg->actions();
    // Eight groups and the seven separators between them make 15, with groups at even and
    // separators at odd positions. It is an assertion because position 4 is read below.
    ASSERT_EQ(groups.size(), 15);
    QStringList expected;
    for (int phrase = 1; phrase <= 6; ++phrase)
        expected << QStringLiteral("pcmsg_%1").arg(20300 + phrase) << QStringLiteral("-");
    // The loop puts a separator after the last phrase as well; without it the list is six names
    // and five separators.
    expected.removeLast();
    for (int i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i]->isSeparator(), i % 2 == 1) << i;
        if (i % 2 == 0) {
            // Rows of CHAT_PRMSG are used from 1, and column 0 holds the group's caption: position
            // 4 is the third group, 4 / 2 + 1 = 3. Its phrases start at column 1.
            EXPECT_EQ(groups[i]->text(), form.LANG_DIC->CHAT_PRMSG[i / 2 + 1][0]);
        }
    }
    ASSERT_TRUE(groups[4]->menu());
    EXPECT_EQ(item_Names(*groups[4]->menu()), expected);
    EXPECT_EQ(groups[4]->menu()->actions()[0]->text(), form.LANG_DIC->CHAT_PRMSG[3][1]);

    // The tools menu: three entries with one item per game.
    const QList<QAction*> tools = form.PMnu_AssTol->actions();
    ASSERT_EQ(tools.size(), 3);
    EXPECT_EQ(tools[2]->text(), form.LANG_DIC->QP_QPAPPC);
    ASSERT_TRUE(tools[2]->menu());
    ASSERT_EQ(tools[2]->menu()->actions().size(), 3);
    EXPECT_EQ(tools[2]->menu()->actions()[1]->text(), form.LANG_DIC->CAP_CPCCHS);
}

// Each choice of help, the forum or registration says once that no browser
// opened its page, whichever came first.
TEST(MainFormWindow, EveryWebLinkThatNoBrowserOpensSaysSo) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    show_Started(&form);
    const TZQGOLangDic& d = *form.LANG_DIC;
    // The offscreen platform has no browser to hand an address to.
    click(form.Btn_BaseTools_1);
    click(form.Btn_BaseTools_4);
    // The registration button's handler is called directly, with the button itself as the
    // argument, where the others are clicked.
    form.frame_login->SBtn_HttpRegst->OnClick(form.frame_login->SBtn_HttpRegst);
    // The forum is chosen a second time, with another link in between, to show that an earlier
    // notice does not silence a later one.
    click(form.Btn_BaseTools_4);
    // The wanted text comes from the client's own function, so the test checks which addresses
    // were told and in what order, not the wording.
    const auto told = [](const QString& address) { return TZQPlatformNotices::link_NotOpened(address); };
    EXPECT_EQ(window.boxes.texts(), (QStringList{told(d.NTURL_WBHELP), told(d.NTURL_USBBS),
                                                 told(d.NTURL_USREG), told(d.NTURL_USBBS)}));
}

TEST(MainFormWindow, FullScreenPushesTheFrameOutOfSightAndBack) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    show_Started(&form);
    const QRect normal = form.Panel_FrameAll->geometry();
    EXPECT_EQ(normal.size(), QSize(form.width(), form.height() - TMainForm::TitleHeight));

    // The same call enters and leaves full screen; Is_FullScreen tells which state it has reached.
    form.opt_FullScreen();
    EXPECT_TRUE(form.Is_FullScreen);
    const QRect work = form.screen()->availableGeometry();
    const QRect full = form.Panel_FrameAll->geometry();
    EXPECT_EQ(full.topLeft(), QPoint(0, 0));
    // The frame starts at the origin and must exceed the work area by the tool column's width and
    // the tab height. With a work area 1920 wide and a column of 100, it is at least 2020 wide.
    EXPECT_GE(full.width(), work.width() + form.get_RightToolsWidth());
    EXPECT_GE(full.height(), work.height() + TMainForm::TabHeight);
    // geometry() is relative to the direct parent only; mapping to the form also catches an offset
    // in a parent between them.
    EXPECT_EQ(form.Panel_FrameAll->mapTo(&form, QPoint(0, 0)), QPoint(0, 0));

    form.opt_FullScreen();
    EXPECT_FALSE(form.Is_FullScreen);
    EXPECT_EQ(form.Panel_FrameAll->geometry().size(),
              QSize(form.width(), form.height() - TMainForm::TitleHeight));
}

TEST(MainFormWindow, ServerForcedQuitEndsTheClientAfterTheReceiveDrain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedServer server;
    ASSERT_TRUE(server.start(QStringLiteral("game_quit.json"), dir.path() + "/record.jsonl"));
    // Declared after the server, so the client is destroyed first and the server is still there
    // while it goes.
    Window window;
    ASSERT_TRUE(window.start(server.tcpPort, server.udpPort));
    TMainForm& form = *window.form;
    bool drainingAtEnd = true;
    // This replaces the callback that start() installed, so it has to set ended itself. The drain
    // flag is read in here because its value after the wait would say nothing about the moment of
    // ending.
    form.OnProgramEnd = [&] {
        window.ended = true;
        drainingAtEnd = form.NetTrans_Util->is_Draining();
    };
    show_Started(&form);
    // Drops whatever was shown during start, so the last check sees only the box that belongs to
    // the forced quit.
    window.boxes.clear();
    type_Login(*form.frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return window.ended; }, 8000));
    EXPECT_FALSE(drainingAtEnd);
    EXPECT_EQ(window.boxes.texts(), QStringList{form.LANG_DIC->ERR_CONNECT});
}

TEST(MainFormWindow, ServerCodesShowTheirTextAndCode1000ClosesWithoutAsking) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    const TZQGOLangDic& dic = *form.LANG_DIC;
    const struct {
        int code;
        // An empty list means that no box may open, which holds for -1, 0 and 1 and for a code
        // without a text, such as 4242.
        QStringList texts;
    } cases[] = {
        {-1, {}},
        {0, {}},
        {1, {}},
        {1001, {dic.ERR_NETMSG}},
        {3001, {dic.ERR_LOGINED}},
        {3002, {dic.ERR_UNPWD}},
        {9001, {dic.ERR_RMFLOW}},
        {9013, {dic.ERR_GMOVERBOCNO}},
        {14001, {dic.ERR_DSTREJECTSHTMSG}},
        {4242, {}},
    };
    for (const auto& c : cases) {
        window.boxes.clear();
        // The box opens once the caller has returned, one for a repeated code.
        form.opt_Error(c.code);
        form.opt_Error(c.code);
        EXPECT_TRUE(window.boxes.texts().isEmpty()) << c.code;
        QApplication::processEvents();
        EXPECT_EQ(window.boxes.texts(), c.texts) << c.code;
    }
    EXPECT_FALSE(window.ended);
    // Different codes in a row share one box.
    window.boxes.clear();
    // The first code decides the text: 1001 queues its box, and the codes that arrive before it
    // opens add nothing.
    for (int code : {1001, 9004, 13001, 1001})
        form.opt_Error(code);
    QApplication::processEvents();
    EXPECT_EQ(window.boxes.texts(), QStringList{dic.ERR_NETMSG});

    // 1000: the text, then the window closes without asking, also when it came
    // while another box was open.
    show_Started(&form);
    window.boxes.clear();
    form.opt_Error(1001);
    form.opt_Error(1000);
    // Nothing closes inside opt_Error itself; the end arrives through the event loop, which the
    // next line runs for up to two seconds.
    EXPECT_FALSE(window.ended);
    ASSERT_TRUE(wait_Until([&] { return window.ended; }, 2000));
    // The form can still be asked, because closing only hides it here and window.form goes on
    // owning it.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(window.boxes.texts(), (QStringList{dic.ERR_NETMSG, dic.ERR_CONNECT}));
}

TEST(MainFormWindow, ModalDialogsRunCentredWithTheLongLivedDialogsOffTop) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    show_Started(&form);
    // One window is visible and one is not, because Qt hides a window when its flags change:
    // putting the hint back has to show the first again without bringing up the second.
    QWidget stayOnTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    QWidget hidden(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    stayOnTop.show();
    form.UsInfo_DLG = &stayOnTop;
    form.dlg_unlist = &hidden;

    QDialog dialog;
    dialog.resize(200, 100);
    bool onTopWhileModal = true;
    QRect shownAt;
    // The call below returns only when the dialog closes, so the timer does its work inside the
    // dialog's own event loop. Without done(1) the test would hang; the 1 is what the call must
    // return.
    QTimer::singleShot(0, &dialog, [&] {
        onTopWhileModal = stayOnTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        shownAt = dialog.frameGeometry();
        dialog.done(1);
    });
    EXPECT_EQ(form.showModelDlg_InCenter(&dialog), 1);
    EXPECT_FALSE(onTopWhileModal);
    EXPECT_TRUE(stayOnTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(stayOnTop.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    const QRect work = form.screen()->availableGeometry();
    // The free space is split in half on both axes: in a work area of 800 by 600 at the origin, a
    // dialog of 200 by 100 stands at (300, 250).
    EXPECT_EQ(shownAt.topLeft(), QPoint(work.left() + (work.width() - 200) / 2,
                                        work.top() + (work.height() - 100) / 2));

    // Dialogs that take their layout's size and are never resized, modal and not.
    // Centred to the pixel, whatever frame the window system adds.
    const auto centred = [&](const QRect& shown) {
        // Two pixels of slack cover integer rounding: QRect puts the centre of 800 columns
        // starting at 0 at 399, not 400.
        return std::abs(shown.center().x() - work.center().x()) <= 2 &&
               std::abs(shown.center().y() - work.center().y()) <= 2;
    };
    const auto laid_Out = [](QDialog& box) {
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(new QLabel(QStringLiteral("A question of a few words"), &box));
        layout->addWidget(new QLineEdit(&box));
    };
    QDialog modal;
    laid_Out(modal);
    QTimer::singleShot(0, &modal, [&] {
        shownAt = modal.frameGeometry();
        modal.done(1);
    });
    form.showModelDlg_InCenter(&modal);
    EXPECT_TRUE(centred(shownAt)) << shownAt.x() << "," << shownAt.y();
    QDialog modeless;
    laid_Out(modeless);
    form.showDlg_InCenter(&modeless);
    // showDlg_InCenter returns with the dialog still open, so its position is read only after the
    // layout has come to rest.
    EXPECT_EQ(wait_LayoutSettled(&modeless), QString());
    EXPECT_TRUE(centred(modeless.frameGeometry()))
        << modeless.frameGeometry().x() << "," << modeless.frameGeometry().y();
}

namespace {

// An animation player that notes what it was given to play.
class RecordingPlayer : public platform::FlashPlayer {
public:
    // The player is handed over to the dialog, so it writes into the caller's list, which the test
    // can still read. That list must exist whenever setMovie is called.
    explicit RecordingPlayer(QStringList& played) : m_played(played) {}
    void setMovie(const QString& file) override { m_played << file; }
    void setLoop(bool) override {}
    void setTransparentMode() override {}
    void play() override {}
    void stop() override {}
    bool isPlaying() const override { return true; }
    void paintFrame(QPainter&, const QRect&) override {}

private:
    QStringList& m_played;
};

} // namespace

TEST(MainFormWindow, ResultAnimationsPlayBesideTheWindowWhenTheSettingAllows) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    QStringList played;
    form.dlg_showflash =
        std::make_unique<TDialogFlashCtrl>(std::make_unique<RecordingPlayer>(played));

    form.SETTING_DIC->INFO_USER_IsOverFlash = false;
    form.showDlg_Flash(1);
    EXPECT_TRUE(played.isEmpty());

    form.SETTING_DIC->INFO_USER_IsOverFlash = true;
    // The setting is on now, so an empty list here shows that 42 has no animation, not that
    // playing is switched off.
    form.showDlg_Flash(42);
    EXPECT_TRUE(played.isEmpty());
    form.showDlg_Flash(5);
    // A single entry, though 1 and 42 were asked for earlier; the path is built from the program
    // folder.
    EXPECT_EQ(played, QStringList{window.folder + QStringLiteral("other/flash/wtfail.swf")});
    EXPECT_EQ(form.dlg_showflash->pos(),
              TDialogFlashCtrl::get_ShowPos(form.geometry(), form.dlg_showflash->size()));
    EXPECT_EQ(form.get_FlashFilePath(7), window.folder + QStringLiteral("other/flash/he.swf"));
}

TEST(MainFormWindow, EnterOnTheLoginPanelStartsTheLogin) {
    Window window;
    ASSERT_TRUE(window.start());
    TMainForm& form = *window.form;
    show_Started(&form);
    window.boxes.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers before it returns, so the boxes can be checked on the next line.
    QApplication::sendEvent(form.frame_login->Edit_UserPWD, &enter);
    // Empty inputs: the login ran and refused them.
    EXPECT_EQ(window.boxes.texts(), QStringList{form.LANG_DIC->ERR_USERPWDINPUTERROR});

    // With the hall showing Enter starts nothing.
    form.Show_Hall();
    window.boxes.clear();
    // The keypad's Enter has a key code of its own, and this event goes to the form itself. The
    // inputs are still empty, so a login started by mistake would leave its refusal text in the
    // list.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QApplication::sendEvent(&form, &again);
    EXPECT_TRUE(window.boxes.texts().isEmpty());
}
