// The invitation dialog and the game terms dialogs of Go and both chess games,
// run modally as their callers run them.

#include "tests/client/PlaceholderPackTest.h"

#include "chess/CZQIChsGameRuleInfo.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "dlgfrms/CDialogInvate.h"
#include "dlgfrms/CDlgCCGmConsult.h"
#include "dlgfrms/CDlgICGmConsult.h"
#include "protocol/CZQGoUserInfo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabWidget>
#include <QtTest/QTest>

namespace {

using GameDialogs = PlaceholderPackTest;

// Each way of ending the invitation has its own result: Return accepts, Escape refuses, and with
// no key the countdown ends it.
TEST_F(GameDialogs, InvitationAnswersByKeyOrRunsOut) {
    const struct {
        int key; // 0: left alone
        int result;
    } cases[] = {
        {Qt::Key_Return, TDialogInvate::ResultAccepted},
        {Qt::Key_Escape, TDialogInvate::ResultRefused},
        {0, TDialogInvate::ResultTimedOut},
    };
    for (const auto& c : cases) {
        TDialogInvate dlg(*s_dic, *s_res, big, big);
        dlg.set_InvateType(7);
        dlg.set_UserInfo(QStringLiteral("lin"), QStringLiteral("<b>Lin</b> (3D)"));
        // The shortest interval lets the untouched case run through its TickCount ticks quickly.
        dlg.set_TickInterval(1);
        const int result = run_Modal(dlg, [&] {
            if (c.key)
                press_Key(&dlg, c.key);
        });
        EXPECT_EQ(result, c.result) << c.key;
        // The timer must be stopped however the dialog ended, or a later tick could act on an
        // invitation already answered.
        EXPECT_FALSE(dlg.Timer1.isActive());
        if (!c.key) {
            // Only the run-out case has a known bar position: the full TickCount.
            EXPECT_EQ(dlg.PB1->value(), TDialogInvate::TickCount);
        }
        // An unknown kind counts as Go; the inviter's text stays plain.
        EXPECT_EQ(dlg.get_InvateType(), 1);
        EXPECT_EQ(dlg.windowTitle(), s_dic->GAME_REQCAP + "  --  " + s_dic->CAP_CPGO);
        // The text set above contains <b> tags, which a label on automatic format would render as
        // markup.
        EXPECT_EQ(dlg.Label_Userinfo->textFormat(), Qt::PlainText);
    }
}

TEST_F(GameDialogs, GoTermsAreReadFromThePageAndReceivedColoursAreSwapped) {
    // The owner's first proposal with a fixed colour on the contest page.
    TDialogGameRequest first(*s_dic, *s_res, big, big);
    first.set_FirstShow(true);
    first.set_PageOnly(3);
    // Fixes the colour to 2: the colour box is disabled, yet the value must still arrive in
    // Rule_Info.stone_col below.
    first.set_OnlyCol(2);
    EXPECT_FALSE(first.Btn_Edit->isVisible());
    EXPECT_EQ(first.Btn_Agree->get_Caption(), s_dic->GAME_REQ);
    EXPECT_FALSE(first.stone_col_CG->isEnabled());
    EXPECT_EQ(first.Label_CG_HINT->text(), s_dic->MSG_CONTYIELDGAMEHINT);
    // Btn_AgreeClick reads the controls of the page into Rule_Info before the dialog closes, so
    // the checks below see the page's preset terms.
    EXPECT_EQ(run_Modal(first, [&] { first.Btn_AgreeClick(); }), TDialogGameRequest::ResultAgree);
    // Page numbers and game types differ: page 3, the contest page, yields type 1, while page 2
    // yields type 2.
    EXPECT_EQ(first.Rule_Info.game_type, 1);
    EXPECT_EQ(first.Rule_Info.game_road, 19);
    EXPECT_EQ(first.Rule_Info.stone_col, 2);
    EXPECT_EQ(first.Rule_Info.time_base, 20);
    EXPECT_EQ(first.Rule_Info.time_sec, 30);
    EXPECT_EQ(first.Rule_Info.time_count, 3);
    EXPECT_EQ(first.Rule_Info.regt_count, 0);
    EXPECT_TRUE(first.Rule_Info.orbit_judge);

    // The friendly page: size, handicap locking 19, and the reverse komi cap.
    const struct {
        // The text as typed. "200" is cut to the cap of 150 and an empty edit means 0. The twenty
        // nines overflow even a 64-bit integer and must still give 150, not 0 or a wrapped value.
        QString wy;
        int expected;
    } komi[] = {{"200", 150}, {"", 0}, {"99999999999999999999", 150}, {"40", 40}};
    for (const auto& k : komi) {
        TDialogGameRequest friendly(*s_dic, *s_res, big, big);
        friendly.set_PageOnly(2);
        friendly.game_road->setCurrentIndex(0);
        friendly.Edit_WY->setText(k.wy);
        // Called without showing the dialog; the handler alone fills Rule_Info.
        friendly.Btn_AgreeClick();
        EXPECT_EQ(friendly.Rule_Info.game_type, 2);
        EXPECT_EQ(friendly.Rule_Info.game_road, 9);
        EXPECT_EQ(friendly.Rule_Info.white_yield, k.expected) << k.wy.toStdString();
        // Without a call to set_OnlyCol the dialog reports -1, meaning no fixed colour.
        EXPECT_EQ(friendly.get_OnlyCol(), -1);
    }

    // A received friendly proposal with a handicap: the colour seen from this
    // side, size 19 locked, changed terms sent back.
    TZQGOGameRuleInfo received;
    received.game_type = 2;
    received.game_rule = 2;
    // Chosen to clash with the handicap of 3 below: the dialog must show 19 and lock the size,
    // whatever size was received.
    received.game_road = 13;
    received.time_base = 10;
    received.time_sec = 60;
    received.time_count = 5;
    received.regt_count = 1;
    received.yield_count = 3;
    received.white_yield = 7;
    received.stone_col = 1;
    received.orbit_judge = false;
    TDialogGameRequest answer(*s_dic, *s_res, big, big);
    answer.set_FirstShow(false);
    answer.set_PageOnly(2);
    // FirstShow and the page are set before the rule. set_Rule turns the colour round to this
    // side's view, so the sender's 1 becomes 2 here.
    answer.set_Rule(received);
    EXPECT_EQ(answer.Rule_Info.stone_col, 2);
    const int result = run_Modal(answer, [&] {
        EXPECT_EQ(answer.stone_col->currentText(), s_dic->GAME_WHITE);
        EXPECT_EQ(answer.game_road->currentText(), "19");
        EXPECT_FALSE(answer.game_road->isEnabled());
        EXPECT_EQ(answer.ComBox_Yield->currentIndex(), 2);
        EXPECT_TRUE(answer.CkBox_Regret->isChecked());
        EXPECT_EQ(answer.Edit_WY->text(), "7");
        // Only the base time is changed; the handicap, rule and colour checked afterwards must
        // come through the edit untouched.
        answer.time_base->setCurrentText("30");
        answer.Btn_EditClick();
    });
    EXPECT_EQ(result, TDialogGameRequest::ResultEdit);
    EXPECT_EQ(answer.Rule_Info.time_base, 30);
    EXPECT_EQ(answer.Rule_Info.yield_count, 3);
    EXPECT_EQ(answer.Rule_Info.game_rule, 2);
    // Still 2: reading the controls back does not swap the colour a second time.
    EXPECT_EQ(answer.Rule_Info.stone_col, 2);
    // Pairs of the colour sent and the colour seen here. 1 and 2 trade places, 0 stays 0, and an
    // unknown 5 falls back to 0.
    for (const auto& [sent, shown] : {std::pair{1, 2}, {2, 1}, {0, 0}, {5, 0}}) {
        TZQGOGameRuleInfo rule;
        rule.stone_col = sent;
        answer.set_Rule(rule);
        EXPECT_EQ(answer.Rule_Info.stone_col, shown) << sent;
    }
}

// Shared by both chess dialogs, which have the same box names. It changes the time boxes and
// leaves them at 5 seconds, 5 seconds and 1 minute, so a caller continues from those values.
template <typename Dialog> void check_ChessTimes(Dialog& dlg, const TZQGOLangDic& dic) {
    QStringList shown;
    dlg.OnShowMessage = [&](const QString& text) { shown << text; };
    // A countdown above the time per move falls to the largest one below it.
    dlg.CBox_StepTime->setCurrentIndex(dlg.CBox_StepTime->findData(30));
    dlg.CBox_SecTime->setCurrentIndex(dlg.CBox_SecTime->findData(60));
    EXPECT_EQ(dlg.CBox_SecTime->currentData().toInt(), 30);
    // Exactly one message: correcting the box from within its own handler must not report again.
    EXPECT_EQ(shown, QStringList{dic.ERR_STEPTIMEEXCEDALLTIME});
    // A total below one move's time: both back to 5 seconds, 0 minutes to 1.
    dlg.CBox_SecTime->setCurrentIndex(dlg.CBox_SecTime->findData(5));
    // Drops the first message so that the next check counts only its own. The move time is still
    // 30 seconds here, more than a total of 0 minutes.
    shown.clear();
    dlg.CBox_AllTime->setCurrentIndex(dlg.CBox_AllTime->findData(0));
    EXPECT_EQ(shown, QStringList{dic.ERR_STEPTIMEEXCEDALLTIME});
    EXPECT_EQ(dlg.CBox_StepTime->currentData().toInt(), 5);
    EXPECT_EQ(dlg.CBox_SecTime->currentData().toInt(), 5);
    EXPECT_EQ(dlg.CBox_AllTime->currentData().toInt(), 1);
}

TEST_F(GameDialogs, ChessTermsCheckTheTimesAndFixTheColourByLevel) {
    TZQGoUserInfo self, other;
    self.us_cchs_level = 5;
    other.us_cchs_level = 4;
    TDlgCCGmConsult cc(*s_dic, *s_res, self, big, big);
    check_ChessTimes(cc, *s_dic);
    EXPECT_EQ(cc.CBox_StCol->itemText(0), s_dic->GAME_RED);
    // One level apart in a contest: the stronger side takes black, locked;
    // the friendly type unlocks it.
    cc.user_other = &other;
    const int result = run_Modal(cc, [&] {
        EXPECT_EQ(cc.CBox_StCol->currentData().toInt(), TDlgCCGmConsult::ColourBlack);
        EXPECT_FALSE(cc.CBox_StCol->isEnabled());
        // Index 1 is the friendly type, which Rule_Info reports as game_type 2 after agreeing.
        cc.CBox_GmType->setCurrentIndex(1);
        EXPECT_TRUE(cc.CBox_StCol->isEnabled());
        cc.Btn_AgreeClick();
    });
    EXPECT_EQ(result, TDlgCCGmConsult::ResultAgree);
    EXPECT_EQ(cc.Rule_Info.game_type, 2);

    // Two levels apart: friendly only. A received proposal keeps its terms on agree.
    TZQGoUserInfo far;
    far.us_ichs_level = 9;
    TDlgICGmConsult ic(*s_dic, *s_res, self, big, big);
    EXPECT_EQ(ic.CBox_StCol->itemText(0), s_dic->GAME_WHITE);
    ic.user_other = &far;
    TZQIChsGameRuleInfo received;
    received.game_type = 1;
    received.time_base = 15;
    received.time_step = 60;
    received.time_sec = 60;
    received.stone_col = 2;
    ic.set_FirstShow(false);
    ic.set_RuleInfo(&received);
    // A null rule is ignored: the colour stays 1, turned round from the 2 received just before.
    ic.set_RuleInfo(nullptr);
    EXPECT_EQ(ic.Rule_Info.stone_col, 1);
    run_Modal(ic, [&] {
        // The box shows the friendly type because of the level gap, although the proposal said 1.
        EXPECT_EQ(ic.CBox_GmType->currentData().toInt(), 2);
        EXPECT_FALSE(ic.CBox_GmType->isEnabled());
        EXPECT_EQ(ic.CBox_StCol->currentData().toInt(), TDlgICGmConsult::ColourFirst);
        // Moves the total time away from the received 15. Agreeing must still return 15 and type
        // 1, since it accepts the proposal and not what the boxes show.
        ic.CBox_AllTime->setCurrentIndex(ic.CBox_AllTime->findData(60));
        ic.Btn_AgreeClick();
    });
    EXPECT_EQ(ic.Rule_Info.time_base, 15);
    EXPECT_EQ(ic.Rule_Info.game_type, 1);
}

// Terms without take-backs or reverse komi show the same greyed count and
// the same komi in the proposer's fresh dialog and in the receiver's.
TEST_F(GameDialogs, TermsWithoutTakeBacksOrKomiLookAlikeOnBothSides) {
    TZQGoUserInfo self;
    // Runs a dialog, reads the take-back count while it is greyed out, and closes it again. With
    // received set, it first loads terms whose count is 0, as the other side would get them.
    const auto greyedCount = [&](auto& dlg, bool received) {
        if (received) {
            // The rule type is taken from the dialog itself, after stripping the reference that
            // decltype adds, so one lambda serves both chess dialogs.
            typename std::remove_reference_t<decltype(dlg)>::Rule rule;
            rule.regt_count = 0;
            dlg.set_FirstShow(false);
            dlg.set_RuleInfo(&rule);
        }
        int shown = -1;
        run_Modal(dlg, [&] {
            EXPECT_FALSE(dlg.CBox_RegCount->isEnabled());
            shown = dlg.CBox_RegCount->currentData().toInt();
            dlg.Btn_CancelClick();
        });
        return shown;
    };
    // Two separate dialogs, so the terms loaded into the receiver's cannot affect what the fresh
    // one shows.
    TDlgCCGmConsult ccFresh(*s_dic, *s_res, self, big, big), ccReceived(*s_dic, *s_res, self, big, big);
    EXPECT_EQ(greyedCount(ccReceived, true), greyedCount(ccFresh, false));
    TDlgICGmConsult icFresh(*s_dic, *s_res, self, big, big), icReceived(*s_dic, *s_res, self, big, big);
    EXPECT_EQ(greyedCount(icReceived, true), greyedCount(icFresh, false));

    TDialogGameRequest fresh(*s_dic, *s_res, big, big), received(*s_dic, *s_res, big, big);
    fresh.set_FirstShow(true);
    TZQGOGameRuleInfo friendly;
    friendly.game_type = 2;
    friendly.white_yield = 0;
    received.set_FirstShow(false);
    received.set_Rule(friendly);
    QString freshKomi, receivedKomi;
    run_Modal(fresh, [&] {
        // The fresh dialog has to be turned to the friendly page by hand; the received one was
        // given terms of type 2.
        fresh.select_Page(TDialogGameRequest::PageFriendly);
        freshKomi = fresh.Edit_WY->text();
        fresh.Btn_CancelClick();
    });
    run_Modal(received, [&] {
        receivedKomi = received.Edit_WY->text();
        received.Btn_CancelClick();
    });
    // Pins the value itself, because two blank edits would also be equal.
    EXPECT_EQ(receivedKomi, "0");
    EXPECT_EQ(freshKomi, receivedKomi);
}

// A mouse click lands on whatever lies on top at that point, so the click goes
// to the dialog's topmost child there, as a real click would.
TEST_F(GameDialogs, ChessTakeBackBoxTicksByMouse) {
    TZQGoUserInfo self;
    TDlgICGmConsult ic(*s_dic, *s_res, self, big, big);
    run_Modal(ic, [&] {
        QCheckBox* box = ic.CkBox_Regret;
        // A point 8 pixels in from the left edge at half height, over the tick square, converted
        // to the dialog's coordinates because childAt expects those.
        const QPoint at = box->mapTo(&ic, QPoint(8, box->height() / 2));
        QWidget* top = ic.childAt(at);
        ASSERT_NE(top, nullptr);
        // On failure the class name tells which widget covers the box.
        EXPECT_EQ(top, box) << top->metaObject()->className();
        // The click goes to whatever was found on top, in that widget's own coordinates, so a
        // covering widget would swallow it and leave the box unticked.
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(&ic, at));
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(ic.CBox_RegCount->isEnabled());
        ic.Btn_CancelClick();
    });
}

} // namespace
