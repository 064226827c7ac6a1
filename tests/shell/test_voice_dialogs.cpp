/*
 * Drives two voice dialogs by clicking buttons and adding lines, then reads their text memos back
 * through lines(). Each test first pins how its dialog opens (size, staying on top, starting
 * contents), then what the memos keep, drop or clear. The expected sizes and line counts are
 * exact, so a deliberate change of layout or help text has to be made here too.
 */
#include "shell/CDialogVoiceDict.h"
#include "shell/CDialogVwVoiceSd.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

QStringList lines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // Splitting an empty string gives a list of one empty string, so without this case a cleared
    // memo would count as one line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

TEST(VoiceDialogs, MonitorDropsLinesWhilePausedAndShowsLaterOnes) {
    TDialogVwVoiceSd dialog;
    dialog.show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.size(), QSize(517, 409));
    EXPECT_TRUE(lines(dialog.Memo_SdInfo).isEmpty());
    EXPECT_TRUE(dialog.Btn_Pause->isEnabled());
    EXPECT_FALSE(dialog.Btn_Cont->isEnabled());

    dialog.add_SdInfo(QStringLiteral("850"));
    dialog.Btn_Pause->click();
    EXPECT_FALSE(dialog.Btn_Pause->isEnabled());
    EXPECT_TRUE(dialog.Btn_Cont->isEnabled());
    // Added between the two clicks, this line must be lost, not held back: the list below goes
    // from the first line straight to the third.
    dialog.add_SdInfo(QStringLiteral("775"));
    dialog.Btn_Cont->click();
    EXPECT_TRUE(dialog.Btn_Pause->isEnabled());
    EXPECT_FALSE(dialog.Btn_Cont->isEnabled());
    // The tags must come back as typed, which fails if the memo takes added lines for markup.
    dialog.add_SdInfo(QStringLiteral("<b>850</b>"));
    EXPECT_EQ(lines(dialog.Memo_SdInfo),
              (QStringList{QStringLiteral("850"), QStringLiteral("<b>850</b>")}));

    dialog.Btn_ClrInfo->click();
    EXPECT_TRUE(lines(dialog.Memo_SdInfo).isEmpty());
}

TEST(VoiceDialogs, DiagnosisListsGrowUntilCleared) {
    TDialogVoiceDict dialog;
    dialog.show();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.size(), QSize(594, 520));
    const QStringList help = lines(dialog.Memo2);
    ASSERT_EQ(help.size(), 19);
    EXPECT_EQ(help.first(), QStringLiteral("      本窗口仅仅诊断在进入他人开"));
    EXPECT_EQ(help.last(), QStringLiteral("！"));
    EXPECT_TRUE(help[7].isEmpty());
    EXPECT_TRUE(dialog.Memo_NtRec->isReadOnly() && dialog.Memo_UdpNat->isReadOnly());

    for (int i = 0; i < 3; ++i) {
        dialog.add_Info(QStringLiteral("rec %1").arg(i));
        dialog.add_SdInfo(QStringLiteral("nat %1").arg(i));
    }
    EXPECT_EQ(lines(dialog.Memo_NtRec).size(), 3);
    EXPECT_EQ(lines(dialog.Memo_UdpNat).last(), QStringLiteral("nat 2"));

    dialog.clr_Info();
    EXPECT_TRUE(lines(dialog.Memo_NtRec).isEmpty());
    EXPECT_TRUE(lines(dialog.Memo_UdpNat).isEmpty());
    // Clearing empties the two lists but leaves the help text whole.
    EXPECT_EQ(lines(dialog.Memo2).size(), 19);
}

} // namespace
