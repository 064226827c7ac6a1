// The stake dialog's limits and the bet bar's shares.

#include "tests/client/PlaceholderPackTest.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogToBet.h"
#include "go/CFrameBetBar.h"

#include <QtWidgets/QLabel>

#include <limits>

namespace {

class RoomBets : public PlaceholderPackTest {};

TZQGOBetInfo stakes(const QString& black, const QString& white) {
    TZQGOBetInfo bets;
    if (!black.isEmpty())
        bets.add_BkBetMoney({QStringLiteral("a"), QStringLiteral("A"), black});
    if (!white.isEmpty())
        bets.add_WtBetMoney({QStringLiteral("b"), QStringLiteral("B"), white});
    return bets;
}

} // namespace

TEST_F(RoomBets, BarShowsTheSharesOfTheStakes) {
    TFrameBetBar bar(*s_dic, *s_res, nullptr);
    EXPECT_EQ(bar.Label_BkBet->text(), QStringLiteral("0%"));
    EXPECT_FALSE(bar.isVisibleTo(nullptr));
    const struct {
        QString black, white, bkText, wtText;
        int bkWidth;
    } cases[] = {
        {"30", "70", "30%", "70%", 30},
        {"", "500", "0%", "100%", 0},
        {"", "", "0", "0", 0},
        // Totals near the 64-bit limit neither overflow nor leave 0 to 100.
        {"9223372036854775807", "9223372036854775807", "50%", "50%", 50},
    };
    for (const auto& c : cases) {
        bar.set_RM_BetInfo(stakes(c.black, c.white), TFrameBetBar::StatusOpen);
        EXPECT_EQ(bar.Label_BkBet->text(), c.bkText) << c.black.toStdString();
        EXPECT_EQ(bar.Label_WtBet->text(), c.wtText) << c.black.toStdString();
        EXPECT_EQ(bar.Shape_BkBet->width(), c.bkWidth) << c.black.toStdString();
    }
    EXPECT_EQ(bar.get_BetStatus(), TFrameBetBar::StatusOpen);
    EXPECT_TRUE(bar.Btn_ToBet->isEnabled());
    // A room the hall no longer lists closes the bar; stakes closed keep it shown.
    bar.update_RM_BetInfo(1, "c", "C", "10", 0);
    EXPECT_EQ(bar.get_BetStatus(), TFrameBetBar::StatusClosed);
    bar.update_RM_BetInfo(1, "c", "C", "10", TFrameBetBar::StatusStakesClosed);
    EXPECT_EQ(bar.get_BetStatus(), TFrameBetBar::StatusStakesClosed);
    EXPECT_FALSE(bar.Btn_ToBet->isEnabled());
    EXPECT_TRUE(bar.Btn_Cheer->isEnabled());
}

TEST_F(RoomBets, StakeDialogStaysWithinTheMoney) {
    TDialogToBet dlg(*s_dic, *s_res, big, nullptr);
    ASSERT_TRUE(dlg.ini_BetInfo(QStringLiteral("25000"), QStringLiteral("Bk"),
                                QStringLiteral("Wt")));
    EXPECT_FALSE(dlg.Btn_Steps[1]->isEnabled()); // no side yet
    dlg.sel_BetColor(1);
    EXPECT_TRUE(dlg.Btn_Steps[1]->isEnabled());
    EXPECT_FALSE(dlg.Btn_Steps[2]->isEnabled());
    EXPECT_FALSE(dlg.Btn_OK->isEnabled());
    dlg.Btn_Steps[1]->OnClick(dlg.Btn_Steps[1]);
    EXPECT_EQ(dlg.get_BetMoney(), 10000);
    EXPECT_EQ(dlg.Label_BkBet->text(), QStringLiteral("+10,000"));
    EXPECT_FALSE(dlg.Btn_Steps[1]->isEnabled());
    EXPECT_TRUE(dlg.Btn_OK->isEnabled());
    dlg.bet_HalfMoney();
    EXPECT_EQ(dlg.get_BetMoney(), 17000);
    // A change of side clears the stake.
    dlg.sel_BetColor(2);
    EXPECT_EQ(dlg.get_BetMoney(), 0);
    EXPECT_TRUE(dlg.Label_BkBet->text().isEmpty());
    EXPECT_TRUE(dlg.Label_WtBet->text().isEmpty());

    TDialogToBet poor(*s_dic, *s_res, big, nullptr);
    ASSERT_TRUE(poor.ini_BetInfo(QStringLiteral("999"), {}, {}));
    poor.sel_BetColor(1);
    for (TZQImgGdiBitBtn* button :
         {poor.Btn_Steps[0], poor.Btn_All, poor.Btn_Half, poor.Btn_41, poor.Btn_OK})
        EXPECT_FALSE(button->isEnabled());
    TDialogToBet bad(*s_dic, *s_res, big, nullptr);
    EXPECT_FALSE(bad.ini_BetInfo(QStringLiteral("25k"), {}, {}));
}
