// The password and question dialogs, run modally as their callers run them.

#include "tests/client/ClientSession.h"
#include "tests/client/PlaceholderPackTest.h"

#include "client/CDialogIptPwd.h"
#include "client/CDialogSysInfoQuery.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using RoomDialogs = PlaceholderPackTest;

// Runs the password dialog and the question dialog with the texts and images of the placeholder
// pack. Where behaviour counts, run_Modal opens the dialog, carries out the given user actions
// while it is up and returns its result. The question dialog's countdown is followed through
// Show_Time, Timer1 and the caption of the refuse button, and the tests shorten the timer's
// interval to keep the waiting brief.
TEST_F(RoomDialogs, PasswordDialogShowsItsTextsMasksTheEntryAndPaintsItsBackground) {
    TDialogIptPwdToRm dlg(*s_dic, *s_res, big);
    EXPECT_EQ(dlg.windowTitle(), s_dic->MSG_PWDRMIPT);
    EXPECT_EQ(dlg.Label_Pwd->text(), s_dic->CAP_PWD + " : ");
    EXPECT_TRUE(dlg.Label_Pwd->alignment() & Qt::AlignRight);
    EXPECT_EQ(dlg.Edit_Pwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.Btn_Ok->get_Caption(), s_dic->CAP_OK);
    EXPECT_EQ(dlg.Btn_Cancel->get_Caption(), s_dic->CAP_CANCEL);
    EXPECT_EQ(dlg.Edit_Pwd->font().pointSize(), 12);
    EXPECT_EQ(dlg.Btn_Ok->get_S_Font().pointSize(), 12);
    // The tile is read with at(10), which needs at least eleven entries.
    ASSERT_GT(s_res->bak_bmpList.size(), 10);
    const QImage shown = dlg.Image_FmBag->pixmap().toImage();
    EXPECT_EQ(shown.size(), dlg.size());
    const QImage tile = s_res->bak_bmpList.at(10);
    // The corner pixel of the painted background must be the corner pixel of that tile.
    EXPECT_EQ(shown.pixelColor(0, 0).rgb(), tile.pixelColor(0, 0).rgb());
}

TEST_F(RoomDialogs, PasswordDialogRefusesAnEmptyEntryAndTakesASpace) {
    platform::MessageBoxRecorder boxes;
    TDialogIptPwdToRm dlg(*s_dic, *s_res, big);
    bool stayedOpen = false;
    const int result = run_Modal(dlg, [&] {
        click(dlg.Btn_Ok);
        // Escape is sent to the entry and to the dialog itself, because QDialog would normally
        // reject on it. Neither may close the dialog.
        press_Key(dlg.Edit_Pwd, Qt::Key_Escape);
        press_Key(&dlg, Qt::Key_Escape);
        // A result of 0 shows that the dialog has not been finished in the meantime.
        stayedOpen = dlg.isVisible() && dlg.result() == 0;
        dlg.Edit_Pwd->setText(QStringLiteral(" "));
        click(dlg.Btn_Ok);
    });
    EXPECT_TRUE(stayedOpen);
    // One message in all: the empty entry causes it, while the Escape keys and the single blank
    // add none.
    EXPECT_EQ(boxes.texts(), QStringList{s_dic->ERR_PWDINPUTERROR});
    EXPECT_EQ(result, TDialogIptPwdToRm::ResultOk);
    EXPECT_EQ(dlg.Edit_Pwd->text(), " ");

    TDialogIptPwdToRm cancelled(*s_dic, *s_res, big);
    cancelled.Edit_Pwd->setText(QStringLiteral("pw"));
    EXPECT_EQ(run_Modal(cancelled, [&] { click(cancelled.Btn_Cancel); }),
              TDialogIptPwdToRm::ResultCancel);
}

TEST_F(RoomDialogs, QuestionCountsDownOnTheRefuseButtonAndRefusesWhenItRunsOut) {
    TDialogSysInfoQuery dlg(*s_dic, big);
    EXPECT_EQ(dlg.windowTitle(), s_dic->APP_TITLE);
    EXPECT_EQ(dlg.Show_Time, 24);
    EXPECT_TRUE(dlg.Auto_TM_Refuse);
    EXPECT_EQ(dlg.Btn_OK->text(), s_dic->GAME_AGREE);
    EXPECT_EQ(dlg.Btn_Cancel->text(), s_dic->CAP_REFUSE);
    EXPECT_EQ(dlg.Timer1->interval(), 1000);
    // The countdown must not run before the dialog is shown.
    EXPECT_FALSE(dlg.Timer1->isActive());
    dlg.set_ShowInfo(QStringLiteral("Quit?"));
    EXPECT_EQ(dlg.Label_Info->text(), "      Quit?");
    EXPECT_TRUE(dlg.Label_Info->wordWrap());

    dlg.set_CancelBtnCaption(QStringLiteral("No"));
    dlg.set_ShowTime(15);
    // Fast ticks instead of whole seconds; the count still goes down by one a tick.
    dlg.Timer1->setInterval(5);
    QStringList captions;
    // Qt calls slots in the order they were connected. The dialog's own handler comes first, so
    // each caption is read after its update, and the first one is 14, not 15.
    QObject::connect(dlg.Timer1, &QTimer::timeout, &dlg,
                     [&] { captions.append(dlg.Btn_Cancel->text()); });
    EXPECT_EQ(run_Modal(dlg, [] {}), TDialogSysInfoQuery::ResultCancel);
    // Fifteen visible seconds, then the sixteenth tick refuses.
    ASSERT_EQ(captions.size(), 16);
    // Starting from 15, tick 1 shows 14 and tick 15 shows 0. Tick 16 finds nothing left and
    // refuses.
    EXPECT_EQ(captions.first(), "No (14)");
    EXPECT_EQ(captions.at(14), "No (0)");
    EXPECT_FALSE(dlg.Timer1->isActive());
}

TEST_F(RoomDialogs, QuestionWithoutCountdownWaitsAndEnterNeitherConfirmsNorRefuses) {
    TDialogSysInfoQuery dlg(*s_dic, big);
    dlg.Auto_TM_Refuse = false;
    dlg.set_OkBtnCaption(QStringLiteral("Yes"));
    // With so short an interval, a countdown started by mistake would show within a few
    // milliseconds.
    dlg.Timer1->setInterval(1);
    bool waited = false;
    const int result = run_Modal(dlg, [&] {
        dlg.Btn_OK->setFocus();
        // Both Enter keys go to the dialog and to each button, since a push button or a default
        // button could otherwise take them as a click.
        for (QWidget* target : {static_cast<QWidget*>(&dlg), static_cast<QWidget*>(dlg.Btn_OK),
                                static_cast<QWidget*>(dlg.Btn_Cancel)}) {
            press_Key(target, Qt::Key_Return);
            press_Key(target, Qt::Key_Enter);
        }
        // A timer of the countdown's period started after the keys has ticked:
        // a countdown started by them would have ticked as often.
        int ticks = 0;
        QTimer after;
        after.setInterval(1);
        QObject::connect(&after, &QTimer::timeout, [&ticks] { ++ticks; });
        after.start();
        wait_Until([&ticks] { return ticks >= 3; }, 5000);
        // Show_Time must still be the initial 24, which shows that no tick was counted.
        waited = dlg.isVisible() && !dlg.Timer1->isActive() && dlg.Show_Time == 24;
        click(dlg.Btn_OK);
    });
    EXPECT_TRUE(waited);
    EXPECT_EQ(result, TDialogSysInfoQuery::ResultOk);
    EXPECT_EQ(dlg.Btn_OK->text(), "Yes");

    // With the countdown on, a button still answers at once and stops it.
    TDialogSysInfoQuery early(*s_dic, big);
    EXPECT_EQ(run_Modal(early,
                        [&] {
                            press_Key(&early, Qt::Key_Return);
                            // One tick by hand takes 24 to 23. The Return before it has not
                            // answered the question, and the caption keeps the count after the
                            // click on the refuse button.
                            early.Timer1Timer();
                            click(early.Btn_Cancel);
                        }),
              TDialogSysInfoQuery::ResultCancel);
    EXPECT_EQ(early.Btn_Cancel->text(), s_dic->CAP_REFUSE + " (23)");
    EXPECT_FALSE(early.Timer1->isActive());
}

} // namespace
