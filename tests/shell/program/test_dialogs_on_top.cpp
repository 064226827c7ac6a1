// The main window's long-lived dialogs while a modal dialog runs: they leave
// the top for it and come back after, shown and in the state they were in,
// as the program puts them together.

#include "tests/client/ClientSession.h"

#include "chess/lessons/CDlgChessRcdList.h"
#include "chess/lessons/CDlgChessUsQPList.h"
#include "client/CDialogServItemList.h"
#include "client/CMainForm.h"
#include "client/CZQServRecordDialog.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/program/ZQProgramRooms.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <array>

namespace {

// Counts the showings and hidings of the widgets it watches.
struct ShowCounter : QObject {
    // Shows and hides share one count per widget, so a hide followed by a show adds 2.
    QHash<QObject*, int> events;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            ++events[watched];
        // False passes the event on, so watching does not change how the dialog behaves.
        return false;
    }
};

// Asks both the widget's flags and its native window's, since one can be changed without the
// other. The widget must already have a window handle, which showing it creates.
bool on_Top(const QWidget* dialog) {
    return dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           dialog->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Not the negation of on_Top: both flags must be clear, so a dialog whose widget and window
// disagree is neither on nor off the top.
bool off_Top(const QWidget* dialog) {
    return !dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           !dialog->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

// Builds the dialogs, shows them on top and puts some in a busy state, then runs a modal dialog
// whose timer samples them while it is open. After the run the same dialogs are checked for
// visibility, flags, show and hide events, and the busy state set before.
TEST(DialogsOnTop, AModalRunKeepsEveryLongLivedDialogShownAndInItsState) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
    TMainForm& form = *session.form;
    set_ProgramRooms(form);
    show_Started(&form);
    const TZQRoomMakers& makers = form.get_RoomMakers();

    // All fifteen, made as the program makes them.
    ZQGoUserAllInfo lin;
    lin.usid = QStringLiteral("lin");
    lin.usnick = QStringLiteral("Lin");
    form.dotrs_GetRspUserAllInfo(lin, {});
    click(form.Btn_BaseTools_2);
    form.user_sgfsddlg = makers.GoStudyDialog();
    form.user_cchsqpdlg = makers.ChessStudyDialogs.at(ChessKindCChs)();
    form.user_ichsqpdlg = makers.ChessStudyDialogs.at(ChessKindIChs)();
    form.get_ServListDlg(TDialogServItemList::Recording, true);
    form.get_ServListDlg(TDialogServItemList::Courseware, true);
    form.dlg_cc_vdlist = new TDlgCChsRcdList(form);
    form.dlg_ic_vdlist = new TDlgIChsRcdList(form);
    // Holds the addresses of the form's own QPointer members, so a dialog deleted along the way
    // reads as null here instead of dangling.
    const std::array<QPointer<QWidget>*, 15> dialogs{
        &form.UsInfo_DLG,     &form.UsSetting_DLG, &form.USSGF_DLG,     &form.USCCHS_QPDLG,
        &form.USICHS_QPDLG,   &form.SVSGF_DLG,     &form.SVQPDLG_CCHS,  &form.SVQPDLG_ICHS,
        &form.user_sgfsddlg,  &form.user_cchsqpdlg, &form.user_ichsqpdlg, &form.dlg_vdlist,
        &form.dlg_cc_vdlist,  &form.dlg_ic_vdlist, &form.dlg_unlist};
    ShowCounter counter;
    for (QPointer<QWidget>* held : dialogs) {
        ASSERT_TRUE(*held);
        QWidget* dialog = held->data();
        // Set before the dialog is shown, because setWindowFlag hides a visible widget.
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        form.showDlg_InCenter(dialog);
        ASSERT_TRUE(dialog->isVisible());
        // Installed after the first showing, so that showing is not counted and the count starts
        // at 0.
        dialog->installEventFilter(&counter);
    }

    // Each in the middle of its work: downloads under way, record pages asked for.
    QList<TDialogServItemList*> downloading;
    for (QPointer<QWidget>* held : {&form.dlg_vdlist, &form.dlg_unlist, &form.dlg_cc_vdlist,
                                    &form.dlg_ic_vdlist}) {
        auto* list = dynamic_cast<TDialogServItemList*>(held->data());
        ASSERT_TRUE(list);
        list->set_SrchCtrlEnableForAll(false);
        downloading << list;
    }
    QList<TZQServRecordDialog*> asking;
    for (QPointer<QWidget>* held : {&form.SVSGF_DLG, &form.SVQPDLG_CCHS, &form.SVQPDLG_ICHS}) {
        auto* list = dynamic_cast<TZQServRecordDialog*>(held->data());
        ASSERT_TRUE(list);
        list->set_OpeCtrlEnable(false);
        asking << list;
    }
    auto* userRecords = dynamic_cast<TDlgChessUsQPList<TZQChessKind::Chinese>*>(form.USCCHS_QPDLG.data());
    ASSERT_TRUE(userRecords);
    userRecords->set_ListEnable(false);

    QDialog modal;
    int offTopWhileModal = 0;
    // A zero timer fires only once an event loop runs, here that of the modal run, so the lambda
    // sees the dialogs while the modal is open. Its done(1) is what ends the run.
    QTimer::singleShot(0, &modal, [&] {
        // Each dialog adds 1 only if it is both visible and off the top, so a total of 15 means
        // that all of them were.
        for (QPointer<QWidget>* held : dialogs)
            offTopWhileModal += held->data()->isVisible() && off_Top(held->data());
        modal.done(1);
    });
    // The 1 is the code given to done(), so this also checks that the modal's result reaches the
    // caller.
    EXPECT_EQ(form.showModelDlg_InCenter(&modal), 1);
    EXPECT_EQ(offTopWhileModal, 15);

    for (int i = 0; i < int(dialogs.size()); ++i) {
        QWidget* dialog = dialogs[i]->data();
        SCOPED_TRACE(i);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(on_Top(dialog));
        // isVisible() alone would miss a dialog hidden and shown again during the run; that would
        // count 2 here.
        EXPECT_EQ(counter.events.value(dialog), 0);
    }
    for (TDialogServItemList* list : downloading) {
        EXPECT_TRUE(list->Panel_ShowInfo->isVisible());
        EXPECT_FALSE(list->SBtn_ToSearch->isEnabled());
    }
    for (TZQServRecordDialog* list : asking) {
        EXPECT_TRUE(list->is_InRequest());
        EXPECT_FALSE(list->SBtn_SrhUserId->isEnabled());
    }
    EXPECT_FALSE(userRecords->LstVw_UserSGF->isEnabled());
    // Hidden only after the checks, since the counter is still installed and each hide adds to it.
    for (QPointer<QWidget>* held : dialogs)
        if (*held)
            held->data()->hide();
}
