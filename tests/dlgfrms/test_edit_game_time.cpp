// The dialog that corrects both clocks of a relayed game, for every game kind.

#include "dlgfrms/CDlgEditGmTime.h"

#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The captions are filled in before the dialog is built from them. The dialog is the last member,
// so it is destroyed before the dictionary, the recorder and the folder.
struct EditTimeDialog {
    QTemporaryDir folder;
    TZQGOLangDic lang{folder.path() + "/"};
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TDlgEditGmTime> dialog;

    EditTimeDialog() {
        lang.ERR_TIMEVALERROR = "Bad time";
        lang.VRGM_EDBKTMINFO = "Black";
        lang.VRGM_EDWTTMINFO = "White";
        lang.VRGM_EDRDTMINFO = "Red";
        dialog = std::make_unique<TDlgEditGmTime>(lang, QFont());
    }
    // OK pressed: true when the dialog closed with result 1.
    bool press_OK() {
        // Boxes and result are reset first, so that neither a message nor an OK from an earlier
        // press can be taken for the outcome of this one.
        boxes.clear();
        dialog->setResult(0);
        dialog->Btn_OK->click();
        return dialog->result() == TDlgEditGmTime::ResultOk;
    }
};

TEST(EditGameTime, SideNamesByGameKind) {
    EditTimeDialog d;
    const struct {
        int kind;
        const char *first, *second;
    } cases[] = {{1, "Black", "White"}, {2, "Red", "Black"}, {3, "White", "Black"}};
    for (const auto& c : cases) {
        // The arguments after the kind are the first side's time and count, then the second
        // side's.
        d.dialog->ini_TmShowInfo(c.kind, 60, 1, 60, 1);
        EXPECT_EQ(d.dialog->Label_FstTmInfo->text(), QLatin1String(c.first)) << c.kind;
        EXPECT_EQ(d.dialog->Label_SctTmInfo->text(), QLatin1String(c.second)) << c.kind;
    }
}

TEST(EditGameTime, ShowsClocksItReadsBackUnchanged) {
    EditTimeDialog d;
    // The second time is -1: a time below zero is shown as 00:00:00 and therefore read back as 0.
    d.dialog->ini_TmShowInfo(1, 0, 3, -1, 0);
    EXPECT_EQ(d.dialog->Edit_FSTTIME->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(d.dialog->Edit_SCTTIME->text(), QStringLiteral("00:00:00"));
    ASSERT_TRUE(d.press_OK());
    EXPECT_EQ(d.dialog->Fst_Time, 0);
    EXPECT_EQ(d.dialog->Sct_Time, 0);
    EXPECT_EQ(d.dialog->Fst_SecCt, 3);
    EXPECT_EQ(d.dialog->Sct_SecCt, 0);
}

TEST(EditGameTime, OkTakesOnlyWholeClockTextsAndCounts) {
    EditTimeDialog d;
    d.dialog->ini_TmShowInfo(1, 3600, 3, 3600, 3);
    const struct {
        const char* time;
        const char* count;
        bool accepted;
    } cases[] = {{"01:30:00", "3", true}, {"1:30:00", "3", false}, {"01:60:00", "3", false},
                 {"0", "3", false},       {"01:30:00", "-2", false}, {"01:30:00", "", false},
                 {"01:30:00", "0", true}};
    for (const auto& c : cases) {
        // Only the first side changes. The second keeps its valid 3600 and 3, so a refusal comes
        // from the texts set here.
        d.dialog->Edit_FSTTIME->setText(QLatin1String(c.time));
        d.dialog->Edit_FSTSECCT->setText(QLatin1String(c.count));
        EXPECT_EQ(d.press_OK(), c.accepted) << c.time << " " << c.count;
        // A refusal shows exactly one message and leaves the dialog's result unset; an accepted
        // press shows none.
        EXPECT_EQ(d.boxes.texts(), c.accepted ? QStringList{} : QStringList{"Bad time"}) << c.time;
    }
    // The last accepted text, 01:30:00, is 3600 + 30 * 60 seconds.
    EXPECT_EQ(d.dialog->Fst_Time, 5400);
}

// Unlike a time, a count below zero is shown as given, and OK refuses it until it is corrected,
// even if the user never touched the field.
TEST(EditGameTime, ACountGivenBelowZeroMustBeCorrected) {
    EditTimeDialog d;
    d.dialog->ini_TmShowInfo(1, 60, -2, 60, 1);
    EXPECT_EQ(d.dialog->Edit_FSTSECCT->text(), QStringLiteral("-2"));
    EXPECT_FALSE(d.press_OK());
    d.dialog->Edit_FSTSECCT->setText(QStringLiteral("0"));
    EXPECT_TRUE(d.press_OK());
}

TEST(EditGameTime, CancelAndClosingAreNotOk) {
    EditTimeDialog d;
    d.dialog->Btn_Cancel->click();
    EXPECT_EQ(d.dialog->result(), TDlgEditGmTime::ResultCancel);
    d.dialog->setResult(0);
    // The path Esc takes in a QDialog; it has to end with the same result as the Cancel button.
    d.dialog->reject();
    EXPECT_EQ(d.dialog->result(), TDlgEditGmTime::ResultCancel);
}

} // namespace
