// The settings dialog opened from the main window's tool column, what OK
// stores and sends, its previews, and the area frame's mail list.

#include "tests/client/ClientSession.h"
#include "tests/support/LayoutSettled.h"

#include "client/CFmQVArea.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQGoFrameInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogSetting.h"
#include "platform/profile/ProfileFile.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Every key of the settings file the dialog writes, shortcut off so that no
// desktop file is made, and no remembered login.
const QByteArray PreparedSettings = "[SKIN]\nBOARD=3\nSTONE=1\nSHADOW=5\nBOARD3D=0\nMOUSEDTIMG=3\n"
                                    "[CCHSSKIN]\nBOARD=2\nSTONE=1\nSHADOW=4\nBOARD3D=7\n"
                                    "[ICHSSKIN]\nSTONE3D=0\nSTONE=0\nBOARD=2\nSTMVAVI=1\n"
                                    "[SYS]\nSHORTCUT=0\nMOUSECRT=1\nATUP=0\nFNT_NAME=Arial\n"
                                    "FNT_CHRST=1\nFNT_SIZE=9\nFNT_HEIGHT=-12\nRMSD_AFFECT=3\n"
                                    "[USER]\nFGMSG=1\nOVFLASH=1\nWEBFONT=1\nRMOPTIP=1\n";

// A file that cannot be opened reads as empty bytes, the same result as an empty file. A caller
// that must tell the two apart has to check for the file itself.
QByteArray read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Brings one client from an empty folder to the hall with PreparedSettings as its settings. A test
// calls start() first and wraps it in ASSERT_TRUE, so that the failing stage is reported and
// nothing after it touches a form that was not opened.
struct LoggedIn {
    MainFormSession session;
    QString iniPath;

    ::testing::AssertionResult start() {
        // The order of the steps matters. serve() comes before the settings file is written, and
        // the file has to be complete before open(), so that the client finds these values and not
        // its defaults when it reads its settings.
        const auto served = session.serve(QStringLiteral("main_window.json"));
        if (!served)
            return served;
        // The folder and the file name are joined without a separator, so session.folder has to
        // end with one.
        iniPath = session.folder + QStringLiteral("ZQGo.INI");
        QFile ini(iniPath);
        if (!ini.open(QIODevice::WriteOnly) || ini.write(PreparedSettings) < 0)
            return ::testing::AssertionFailure() << "no settings file";
        // QFile buffers what is written. Closing here puts the bytes on disk before the client
        // opens the same path.
        ini.close();
        const auto opened = session.open(session.server.tcpPort, session.server.udpPort);
        if (!opened)
            return opened;
        show_Started(session.form.get());
        type_Login(*session.form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // heads(n) lists the messages with that number which the server has received. The first
        // 2102 is taken as the sign that the login went through and the hall is up.
        if (!wait_Until([&] { return !session.server.heads(2102).isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }

    // Looks the dialog up afresh on each call and gives null when there is none or when it is of
    // another class. Tests call it again after reopening, because a pointer kept from before
    // belongs to the earlier dialog.
    TFormSetting* dialog() const {
        return dynamic_cast<TFormSetting*>(session.form->UsSetting_DLG.data());
    }
};

// The last column at which two previews differ, and the last row.
QPoint last_Difference(const QImage& a, const QImage& b) {
    // Column and row are maximised separately, so the result need not be a pixel that differs:
    // differences at (9, 2) and (4, 7) give (9, 7). Equal images leave (-1, -1). The loops run
    // over the size of a, so b must be at least as large.
    QPoint last(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                last = QPoint(std::max(last.x(), x), std::max(last.y(), y));
    return last;
}

} // namespace

// The dialog stays on top of the main window, which keeps the focus; resting
// the pointer on the box that is off still shows why it is off.
TEST(SettingsDialog, TheAnimationsBoxThatIsOffTellsWhyUnderThePointer) {
    LoggedIn run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    // The disabled box is what this test is about, so it stops here if the client does report an
    // animation player.
    ASSERT_FALSE(form.dlg_showflash);
    click(form.Btn_BaseTools_2);
    TFormSetting* dialog = run.dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    // Qt by default shows tool tips just for widgets of the active window. Taking the activation
    // away from the dialog makes this the hard case, in which the dialog must have asked for tips
    // in an inactive window as well.
    form.activateWindow();
    ASSERT_TRUE(wait_Until([&] { return form.isActiveWindow() && !dialog->isActiveWindow(); }, 5000));
    QCheckBox* box = dialog->CkBox_IsOvFlash;
    ASSERT_FALSE(box->isEnabled());
    // The pointer comes into the dialog, then rests on the box.
    QTest::mouseMove(dialog->windowHandle(), QPoint(1, 1));
    // The move goes to the window handle and therefore needs window coordinates. mapTo turns the
    // centre of the box from its own coordinates into the dialog's.
    QTest::mouseMove(dialog->windowHandle(), box->mapTo(dialog, box->rect().center()));
    // The tip comes up after a delay of the style, hence a wait and not an immediate check.
    EXPECT_TRUE(wait_Until(
        [&] { return QToolTip::isVisible() && QToolTip::text() == form.LANG_DIC->ERR_FLASHACTXNO; },
        5000));
}

// The Chinese-chess page speaks of pieces, and the game has one name in the
// tabs, the lists and the column headers.
TEST(SettingsDialog, TheChessPagesNameTheirPiecesAndTheirGameOneWay) {
    LoggedIn run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    const TZQGOLangDic& d = *form.LANG_DIC;
    click(form.Btn_BaseTools_2);
    TFormSetting* dialog = run.dialog();
    ASSERT_TRUE(dialog);
    // The label is found by its object name, so renaming it in the dialog stops the test at the
    // next line.
    const auto* pieces = dialog->findChild<QLabel*>(QStringLiteral("Label_CChsStone"));
    ASSERT_TRUE(pieces);
    EXPECT_FALSE(pieces->text().contains(QStringLiteral("stone"), Qt::CaseInsensitive))
        << pieces->text().toStdString();
    // The AB form of the caption may carry padding blanks. Apart from those, it must be the same
    // name.
    EXPECT_EQ(d.CAP_CPCCHS_AB.trimmed(), d.CAP_CPCCHS);
    EXPECT_EQ(dialog->PageControl1->tabText(dialog->PageControl1->indexOf(dialog->TabSheet_CChsSkin)),
              d.CAP_CPCCHS);
}

// Goes through three stages on one client: open and compare with PreparedSettings, cancel after
// choosing a font, then reopen, change and confirm. Cancelling has to come before the confirmed
// round, since its checks rely on an untouched file and on no message 201 having been sent yet.
TEST(SettingsDialog, OpensFromTheToolColumnAndOkStoresAndSendsTheChoice) {
    LoggedIn run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    ScriptedServer& server = run.session.server;
    // Noted before the dialog opens, so that the last checks can tell whether OK altered the
    // choice to remember the login.
    const bool remembered = form.SETTING_DIC->INFO_SYS_AUTOUSPWD;

    click(form.Btn_BaseTools_2);
    TFormSetting* dialog = run.dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(dialog->parentWidget());
    // The lists show the file's skins.
    EXPECT_EQ(dialog->CmbBox_Board->currentIndex(), 3);
    // List positions equal the stored numbers: STONE=1 and SHADOW=5 from [SKIN], while the 7
    // further down is BOARD3D of [CCHSSKIN] and not the 0 that [SKIN] holds under the same key.
    EXPECT_EQ(dialog->CmbBox_Stone->currentIndex(), 1);
    EXPECT_EQ(dialog->CmbBox_Shadow->currentIndex(), 5);
    EXPECT_EQ(dialog->CmbBox_CChsBoard3D->currentIndex(), 7);
    // STONE3D=0 selects the flat pieces, and the list belonging to the other radio button is
    // disabled. RMSD_AFFECT=3 selects the last button checked here.
    EXPECT_TRUE(dialog->Rbtn_IChs2DStone->isChecked());
    EXPECT_FALSE(dialog->CmbBox_IChs3DStone->isEnabled());
    EXPECT_TRUE(dialog->RBtn_SDAFT_AllRm->isChecked());
    // No animation player here: the box says why it is off, and keeps the choice.
    ASSERT_FALSE(form.dlg_showflash);
    EXPECT_FALSE(dialog->CkBox_IsOvFlash->isEnabled());
    EXPECT_FALSE(dialog->CkBox_IsOvFlash->isChecked());
    EXPECT_EQ(dialog->CkBox_IsOvFlash->toolTip(), form.LANG_DIC->ERR_FLASHACTXNO);
    // The box is unticked because it is disabled, not because the user chose so. create_SetInfo
    // therefore has to hand back the loaded flag; reading the box would lose the stored choice
    // with the next OK.
    EXPECT_EQ(dialog->create_SetInfo()->INFO_USER_IsOverFlash,
              form.SETTING_DIC->INFO_USER_IsOverFlash);
    // A second press while it shows changes nothing.
    click(form.Btn_BaseTools_2);
    EXPECT_EQ(run.dialog(), dialog);

    // A font chosen and then cancelled leaves the file alone and sends nothing.
    const QByteArray before = read_File(run.iniPath);
    // Earlier boxes are dropped so that the next check can compare the whole list with a single
    // text.
    run.session.boxes.clear();
    // Replaces the font dialog, which would wait for a user, by a function that picks Serif 14 and
    // reports acceptance by returning true. The hook is static and outlives the dialog, so it is
    // taken out again at the end of the test.
    TFormSetting::set_FontChooser([](QFont& font, QWidget*) {
        font = QFont(QStringLiteral("Serif"), 14);
        return true;
    });
    click(dialog->SBtn_FontSet);
    EXPECT_EQ(run.session.boxes.texts(), QStringList{form.LANG_DIC->HINT_FONTSET_PMT});
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    click(dialog->Btn_Cancel);
    EXPECT_FALSE(dialog->isVisible());
    // Lets queued events run first, so that a write or a message triggered late by the cancel
    // would still be noticed below.
    QApplication::processEvents();
    EXPECT_EQ(read_File(run.iniPath), before);
    EXPECT_TRUE(server.heads(1811).isEmpty());
    EXPECT_TRUE(server.heads(201).isEmpty());

    // Opened again: a new dialog over the stored settings.
    click(form.Btn_BaseTools_2);
    dialog = run.dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->CmbBox_Board->setCurrentIndex(1);
    dialog->CmbBox_Shadow->setCurrentIndex(9);
    dialog->CmbBox_Board3D->setCurrentIndex(3);
    dialog->RdBtn_MsImg_RCT->setChecked(true);
    dialog->RBtn_GmVtNO->setChecked(true);
    // click() also emits clicked(), which setChecked() does not, so this takes the same path as a
    // user's press. The two piece lists must swap their enabled states at once.
    dialog->Rbtn_IChs3DStone->click();
    EXPECT_TRUE(dialog->CmbBox_IChs3DStone->isEnabled());
    EXPECT_FALSE(dialog->CmbBox_IChs2DStone->isEnabled());
    dialog->CmbBox_IChs3DStone->setCurrentIndex(1);
    dialog->RBtn_SDAFT_OneRm->setChecked(true);
    // The shadow offset is the list position plus 6, here 9 + 6 = 15. Both getters follow the
    // lists as they stand now, before anything is stored.
    EXPECT_EQ(dialog->get_GoShadowOffset(), 15);
    EXPECT_EQ(dialog->get_GoRelief(), 45);
    click(dialog->Btn_OK);
    EXPECT_FALSE(dialog->isVisible());

    ASSERT_TRUE(wait_Until([&] { return !server.heads(201).isEmpty(); }, 5000));
    // Eight flags travel in one array. The single false comes from RBtn_GmVtNO; the other choices
    // made above concern the file. The extra parentheses keep the macro from splitting the braces
    // at their commas.
    EXPECT_EQ(server.heads(201)[0],
              (QJsonArray{0, 201, QJsonArray{false, true, true, true, true, true, true, true}}));
    // Read from disk after OK. The default of -1 differs from each expected value, so a missing
    // key fails too.
    platform::ProfileFile ini(run.iniPath);
    EXPECT_EQ(ini.readInteger("SKIN", "BOARD", -1), 1);
    EXPECT_EQ(ini.readInteger("SKIN", "SHADOW", -1), 9);
    EXPECT_EQ(ini.readInteger("SKIN", "BOARD3D", -1), 3);
    // RdBtn_MsImg_RCT is stored as 2, replacing the 3 of the prepared file. In the same way
    // RBtn_SDAFT_OneRm turns RMSD_AFFECT from 3 into 2.
    EXPECT_EQ(ini.readInteger("SKIN", "MOUSEDTIMG", -1), 2);
    EXPECT_EQ(ini.readInteger("ICHSSKIN", "STONE3D", -1), 1);
    EXPECT_EQ(ini.readInteger("ICHSSKIN", "STONE", -1), 1);
    EXPECT_EQ(ini.readInteger("SYS", "RMSD_AFFECT", -1), 2);
    EXPECT_EQ(ini.readInteger("SYS", "ATUP", -1), remembered ? 1 : 0);
    EXPECT_EQ(form.SETTING_DIC->INFO_SYS_AUTOUSPWD, remembered);
    // The server keeps the eight flags; the file never holds them.
    const QByteArray written = read_File(run.iniPath);
    // The text is put into upper case first, so a key written in any other case is caught as well.
    for (const char* serverFlag : {"GMINVATE", "ISRMINVATE", "DRTMSG", "BETMSG"})
        EXPECT_FALSE(written.toUpper().contains(serverFlag)) << serverFlag;
    // The board skin reaches the resource pack at once.
    EXPECT_EQ(form.RES_MIX->get_BoardImg(), &form.RES_MIX->img_bg[1]);
    TFormSetting::set_FontChooser(nullptr);
}

// With the shortcut box on, the confirmed dialog leaves a launcher on the
// desktop whose command is a program of the installation: the updater, which
// starts the client.
TEST(SettingsDialog, TheDesktopShortcutStartsTheInstalledUpdater) {
    LoggedIn run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    // The updater is expected beside the test program, so it has to be built before this test
    // runs.
    const QString updater = QCoreApplication::applicationDirPath() + QStringLiteral("/ZQGoUpGrade");
    ASSERT_TRUE(QFileInfo(updater).isExecutable()) << "the updater is not built";
    // session.folder plays the installation folder. QFile::copy takes the permissions along, which
    // keeps the copy executable.
    ASSERT_TRUE(QFile::copy(updater, run.session.folder + QStringLiteral("ZQGoUpGrade")));
    // The user's desktop folder, as the desktop's own settings name it.
    QTemporaryDir home;
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    QFile dirs(home.filePath(QStringLiteral("user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // This is the line format of the freedesktop user-dirs file, looked up in XDG_CONFIG_HOME. It
    // wants a quoted absolute path, which the temporary folder supplies.
    dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
    dirs.close();
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives empty bytes both for an unset variable and for one set to nothing. The
    // separate flag lets the restore below tell the two apart.
    const bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());

    click(form.Btn_BaseTools_2);
    TFormSetting* dialog = run.dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    // PreparedSettings has SHORTCUT=0, so the box starts unticked and must be switched on here.
    dialog->CkBox_CrtShotCut->setChecked(true);
    click(dialog->Btn_OK);
    // The environment belongs to the whole process and is put back right after the press, ahead of
    // assertions that could leave the test early. The launcher must thus be placed while OK is
    // being handled.
    if (hadConfigHome)
        qputenv("XDG_CONFIG_HOME", configHome);
    else
        qunsetenv("XDG_CONFIG_HOME");

    const QStringList launchers = QDir(desktop).entryList({QStringLiteral("*.desktop")});
    ASSERT_EQ(launchers.size(), 1);
    QString command;
    // "Exec=" is five characters long, so mid(5) keeps the command. If several lines matched, the
    // last would count.
    for (const QString& line :
         QString::fromUtf8(read_File(QDir(desktop).filePath(launchers[0]))).split(u'\n'))
        if (line.startsWith(QLatin1String("Exec=")))
            command = line.mid(5);
    // Takes off one pair of quotes: a quoted /a/b is six characters, and mid(1, 4) leaves /a/b.
    // The remainder is used as one path, so a command with arguments would fail the isFile check.
    if (command.startsWith(u'"') && command.endsWith(u'"'))
        command = command.mid(1, command.size() - 2);
    const QFileInfo program(command);
    EXPECT_TRUE(program.isFile() && program.isExecutable()) << command.toStdString();
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares equal.
    EXPECT_EQ(program.canonicalFilePath(),
              QFileInfo(run.session.folder + QStringLiteral("ZQGoUpGrade")).canonicalFilePath());
}

// Works without a login: the form just lends its language, pack and font tables to a dialog on the
// stack, which is filled and read through inictrl_BySetInfo and create_SetInfo directly.
TEST(SettingsDialog, PreviewsFollowShadowLevelsAndStoredValuesOutsideTheLists) {
    MainFormSession session;
    ASSERT_TRUE(session.serve(QStringLiteral("main_window.json")));
    ASSERT_TRUE(session.open(1, 1));
    TMainForm& form = *session.form;
    TFormSetting dialog(*form.LANG_DIC, *form.RES_MIX, *form.SFT_BIG);
    TZQGOSettingInfoDic settings;
    settings.INFO_SKIN_BOARD = 0;
    settings.INFO_SKIN_STONE = 0;
    settings.INFO_SKIN_SHADOW = 0;
    dialog.inictrl_BySetInfo(settings);
    const QImage flat = dialog.get_GoPreview();

    // Shadows reach (c - 6) past the stone's corner plus their offset: the
    // stone furthest right and down stands at x = 5, y = 6 of 34-pixel cells.
    for (const int level : {9, 1}) {
        // The larger level comes first on purpose of the check: if the preview kept remains of the
        // previous shadow, level 1 would still show the reach of level 9.
        dialog.CmbBox_Shadow->setCurrentIndex(level);
        const int s = level + 6;
        const QPoint last = last_Difference(flat, dialog.get_GoPreview());
        // Level 9 gives s = 15 and a last column of 170 + 3 + 15 + 34 - 6 - 1 = 215, with 249 as
        // last row. Level 1 gives s = 7, hence 207 and 241. The final -1 turns an extent into the
        // index of its last pixel.
        EXPECT_EQ(last.x(), 5 * 34 + 3 + s + 34 - 6 - 1) << level;
        EXPECT_EQ(last.y(), 6 * 34 + 3 + s + 34 - 6 - 1) << level;
    }
    // Position 4 gives 11 here, where the rule of the Go list, position plus 6, would give 10. The
    // two lists cannot share one formula.
    dialog.CmbBox_CChsShadow->setCurrentIndex(4);
    EXPECT_EQ(dialog.get_CChsShadowOffset(), 11);

    // Stored choices outside their lists: item 0 or nothing, never past the end,
    // and the record never stores -1.
    settings.INFO_CCSKIN_BOARD = int(form.RES_MIX->img_bg.size());
    // The board above is set to the size of the image list, the first position past its end. 99
    // lies far outside and -3 lies below zero, so both ends are tried.
    settings.INFO_CCSKIN_STONE = 99;
    settings.INFO_ICSKIN_STONE3D = true;
    settings.INFO_ICSKIN_STONE = 7;
    settings.INFO_ICSKIN_BOARD = -3;
    settings.INFO_SKIN_MOUSEDTIMG = 9;
    settings.INFO_STSDAFFECT = 0;
    dialog.inictrl_BySetInfo(settings);
    EXPECT_EQ(dialog.CmbBox_CChsBoard->currentIndex(), 0);
    EXPECT_EQ(dialog.CmbBox_IChs3DStone->currentIndex(), 0);
    // Radio buttons fall back to a particular button, not to item 0: 9 ends at RdBtn_MsImg_ST,
    // which is stored as 3, and 0 ends at RBtn_SDAFT_No, stored as 1.
    EXPECT_TRUE(dialog.RdBtn_MsImg_ST->isChecked());
    EXPECT_TRUE(dialog.RBtn_SDAFT_No->isChecked());
    // Nothing is touched between loading and reading back, so these values are the corrected ones.
    // A combo box without a choice reports -1, which has to become 0 on the way into the record.
    const auto stored = dialog.create_SetInfo();
    EXPECT_EQ(stored->INFO_CCSKIN_BOARD, 0);
    EXPECT_EQ(stored->INFO_CCSKIN_STONE, 0);
    EXPECT_EQ(stored->INFO_ICSKIN_STONE, 0);
    EXPECT_EQ(stored->INFO_SKIN_MOUSEDTIMG, 3);
    EXPECT_EQ(stored->INFO_STSDAFFECT, 1);
    // The hidden flags travel through unchanged.
    settings.INFO_USER_IsFdMsg = false;
    settings.INFO_USER_IsRcBetMsg = false;
    dialog.inictrl_BySetInfo(settings);
    // The dialog must carry these flags from inictrl_BySetInfo to create_SetInfo by itself;
    // otherwise pressing OK would reset settings the user cannot see here.
    EXPECT_FALSE(dialog.create_SetInfo()->INFO_USER_IsFdMsg);
    EXPECT_FALSE(dialog.create_SetInfo()->INFO_USER_IsRcBetMsg);
}

TEST(AreaFrame, MailsShowTheirContentAndARightClickListsTheSelectedNumbers) {
    MainFormSession session;
    ASSERT_TRUE(session.serve(QStringLiteral("main_window.json")));
    ASSERT_TRUE(session.open(1, 1));
    TMainForm& form = *session.form;
    TFmQVArea& area = *form.frame_area;
    EXPECT_FALSE(form.PageControl_Main->isTabVisible(1));
    // The frame gets a size of its own and a settled layout, because the rectangle of a list row
    // is used further down to aim a mouse press.
    area.resize(800, 500);
    area.show();
    area.PgCtrl_UsCtrl->setCurrentWidget(area.TbSht_SysMail);
    ASSERT_LAYOUT_SETTLED(&area);
    // The arguments are number, date and content. The content appears in the memo when a mail is
    // chosen, the number in the list made by a right click.
    area.add_SysMail(QStringLiteral("11"), QStringLiteral("2026-12-01"), QStringLiteral("first"));
    area.add_SysMail(QStringLiteral("12"), QStringLiteral("2026-12-02"), QStringLiteral("second"));
    area.add_SysMail(QStringLiteral("13"), QStringLiteral("2026-12-03"), QStringLiteral("third"));
    area.add_SysMail(QStringLiteral("14"), QStringLiteral("2026-12-04"), QStringLiteral("fourth"));
    QTreeWidget& list = *area.LstVw_SysMail;

    // A right click with nothing selected leaves the memo alone.
    area.Memo_MailCont->setPlainText(QStringLiteral("as it was"));
    // Called directly with an empty selection. The text put in beforehand would reveal a memo that
    // was cleared or refilled.
    area.LstVw_SysMailRightButton();
    EXPECT_EQ(area.Memo_MailCont->toPlainText(), QStringLiteral("as it was"));

    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_EQ(area.Memo_MailCont->toPlainText(), QStringLiteral("second"));
    // Selects rows 0 and 3 and makes sure row 2 is not selected. Together with row 1 below, the
    // gap shows that the selection is listed and not a range.
    for (int row : {0, 2, 3})
        list.topLevelItem(row)->setSelected(row != 2);
    list.topLevelItem(1)->setSelected(true);
    // A real right button press on the list.
    const QRect cell = list.visualItemRect(list.topLevelItem(1));
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates too. The press lands on a row already selected and must keep the other two
    // selected, or the memo would show 12 alone.
    QMouseEvent press(QEvent::MouseButtonPress, cell.center(), list.viewport()->mapToGlobal(cell.center()),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    EXPECT_EQ(area.Memo_MailCont->toPlainText(), QStringLiteral("11\n12\n14"));

    // Leads back from the list of numbers to a mail: 11, the first line, becomes the sole
    // selection, and its content replaces the numbers.
    area.Memo_MailContDblClick();
    EXPECT_EQ(list.selectedItems(), QList<QTreeWidgetItem*>{list.topLevelItem(0)});
    EXPECT_EQ(area.Memo_MailCont->toPlainText(), QStringLiteral("first"));
}

TEST(AreaFrame, RoomButtonsOpenTheirRoomOnceTheRoomIsThereAndThenShowItsTab) {
    MainFormSession session;
    ASSERT_TRUE(session.serve(QStringLiteral("main_window.json")));
    ASSERT_TRUE(session.open(1, 1));
    TMainForm& form = *session.form;
    TFmQVArea& area = *form.frame_area;
    // No room maker is registered yet, so no button may be pressed.
    for (TZQImgGdiBitBtn* button : area.RoomButtons)
        EXPECT_FALSE(button->isEnabled());

    // The smallest room the frame interface allows. Its title text is what the main window's title
    // is checked against below.
    struct AreaRoom : TZQGoFrameInterface {
        void reset_GoImg(TZQGoResourceMIX*) override {}
        void reset_WebFont() override {}
        int get_RoomType() override { return 0; }
        void add_user(const TZQGoUserInfo*, bool) override {}
        void del_user(const QString&) override {}
        void update_user(const TZQGoUserInfo*) override {}
        int get_ChessType() override { return 1; }
        void game_goStone(int, int, int) override {}
        void game_goMark(int, int, QChar) override {}
        void add_ChatMsg(const QString&) override {}
        void exit_Room() override {}
        void set_CanChat(bool) override {}
        void set_StoneSoundAffect(bool) override {}
        QString get_FrameTitleInfo() override { return QStringLiteral("area room"); }
    };
    // Registering a maker for room 101 enables the button at position 2 and leaves the one at
    // position 0 disabled. The maker returns a new room on each call, so a second tab would mean a
    // second call.
    area.set_RoomMaker(101, [] { return new AreaRoom; });
    EXPECT_TRUE(area.RoomButtons[2]->isEnabled());
    EXPECT_FALSE(area.RoomButtons[0]->isEnabled());
    QTabWidget& pages = *form.PageControl_Main;
    // Tabs are added at the end, so the old count is also the position of the new tab.
    const int before = pages.count();
    click(area.RoomButtons[2]);
    ASSERT_EQ(pages.count(), before + 1);
    QString caption = form.LANG_DIC->QVGM_RMTIT_ALLSMP;
    // The placeholder is the three characters %1%. QString::arg would replace %1 and leave the
    // last percent sign standing, hence the plain replace.
    caption.replace(QStringLiteral("%1%"), QStringLiteral("101"));
    auto* room = dynamic_cast<TZQGoFrameInterface*>(pages.widget(before));
    ASSERT_TRUE(room);
    // The maker passes no number to the room, so whoever opens the tab has to set it.
    EXPECT_EQ(room->get_RoomNum(), 101);
    EXPECT_EQ(pages.tabText(before), caption);
    EXPECT_EQ(pages.currentIndex(), before);
    EXPECT_TRUE(form.get_ZQTitle().endsWith(QStringLiteral("area room")));
    // A second press shows the open tab instead of a second one that no
    // message would reach.
    pages.setCurrentIndex(0);
    // With tab 0 in front, the press has to bring the room's tab forward again while the count
    // stays the same.
    click(area.RoomButtons[2]);
    EXPECT_EQ(pages.count(), before + 1);
    EXPECT_EQ(pages.currentIndex(), before);
}
