// The stake dialog's limits, the bet bar's shares, and both in the own play
// room against the scripted game server.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/PlaceholderPackTest.h"
#include "tests/go/lessons/PanelPicture.h"
#include "tests/support/LayoutSettled.h"
#include "tests/support/PoorContrast.h"
#include "tests/support/WaitUntil.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/bets/CDialogToBet.h"
#include "rooms/bets/CFrameBetBar.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

#include <limits>

namespace {

class RoomBets : public PlaceholderPackTest {};

// An empty string means no stake on that side at all, which differs from a stake of "0": the
// side's list then stays empty. Black is staked by user a and white by user b.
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
    TFrameBetBar bar(*s_dic, *s_res, big, nullptr);
    EXPECT_EQ(bar.Label_BkBet->text(), QStringLiteral("0%"));
    EXPECT_FALSE(bar.isVisibleTo(nullptr));
    // The expected width equals the black percentage: 30 of 30 + 70 gives "30%" and 30 pixels.
    // Without any stake there is no share to work out, and the labels show a bare "0" without the
    // percent sign.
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
        // The same bar serves all the cases, so the call has to replace the earlier stakes. Were
        // they added up, the second case would show 30 of 600, or 5%, in place of 0%.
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
    // The same user stakes again here, but what counts is the last argument: the status carried by
    // the update replaces the bar's own, so the bar leaves the closed state again.
    bar.update_RM_BetInfo(1, "c", "C", "10", TFrameBetBar::StatusStakesClosed);
    EXPECT_EQ(bar.get_BetStatus(), TFrameBetBar::StatusStakesClosed);
    EXPECT_FALSE(bar.Btn_ToBet->isEnabled());
    // The cheer opens the stake dialog: closed with the stakes.
    EXPECT_FALSE(bar.Btn_Cheer->isEnabled());
    EXPECT_TRUE(bar.Btn_BetInfo->isEnabled());
}

// Stakes closed after a game: the disabled stake button's caption still reads
// on the bar's dark ground.
TEST_F(RoomBets, DisabledStakeButtonReadsOnTheBar) {
    TFrameBetBar bar(*s_dic, *s_res, big, nullptr);
    bar.set_RM_BetInfo(stakes("30", "70"), TFrameBetBar::StatusStakesClosed);
    // Grows the size hint to at least 380 wide and the open height, so that the bar is measured at
    // a realistic size.
    bar.resize(bar.sizeHint().expandedTo(QSize(380, TFrameBetBar::OpenHeight)));
    bar.show();
    // The contrast check looks at the drawn bar, so it waits until the button is both on screen
    // and disabled; an enabled caption would test the wrong colours.
    ASSERT_TRUE(wait_Until([&] { return bar.Btn_ToBet->isVisible() && !bar.Btn_ToBet->isEnabled(); }));
    const QStringList faint = find_PoorContrast(&bar);
    EXPECT_TRUE(faint.isEmpty()) << faint.join('\n').toStdString();
}

// The sides show the game's own pieces: Chinese chess's second side is red,
// no white Go stone; Go keeps the pack's stones.
TEST_F(RoomBets, StakeDialogShowsTheGamesSides) {
    // Counts the clearly red, nearly opaque pixels of a side's picture. A pixel of (200, 40, 40)
    // counts, white fails on green and blue, and half transparent edges are left out.
    const auto reddest = [](const QLabel* side) {
        const QImage shown = side->pixmap().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.alpha() > 200 && c.red() > 150 && c.green() < 90 && c.blue() < 90)
                    ++red;
            }
        return red;
    };
    TDialogToBet go(*s_dic, *s_res, big, nullptr);
    go.show_GameSides(ChessKindGo);
    // QImage treats pictures of different formats as unequal, so both are brought to ARGB32 before
    // they are compared.
    EXPECT_EQ(go.Image_WTWIN->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              s_res->BetImg_WT.convertToFormat(QImage::Format_ARGB32));
    TDialogToBet xiangqi(*s_dic, *s_res, big, nullptr);
    xiangqi.show_GameSides(ChessKindCChs);
    EXPECT_GT(reddest(xiangqi.Image_WTWIN), 20);
    EXPECT_EQ(reddest(xiangqi.Image_BKWIN), 0);
    // The drawn piece keeps the size of the stone it stands in for, so the dialog's layout need
    // not change between games.
    EXPECT_EQ(xiangqi.Image_WTWIN->pixmap().size(), s_res->BetImg_WT.size());
    // Taken before the choice of side 2, as choosing must visibly change the drawn piece too.
    const QImage plain = xiangqi.Image_WTWIN->pixmap().toImage();
    xiangqi.sel_BetColor(2);
    EXPECT_NE(xiangqi.Image_WTWIN->pixmap().toImage(), plain);
}

// The sides and the money on picture 0, the buttons on picture 2, with the
// divider and the money and tools pictures in place.
TEST_F(RoomBets, StakeDialogShowsItsPictures) {
    TDialogToBet dlg(*s_dic, *s_res, big, nullptr);
    dlg.show();
    // Positions and visibility are read below, which holds good only after the layout has come to
    // rest.
    ASSERT_LAYOUT_SETTLED(&dlg);
    const std::pair<const QLabel*, const QImage*> pictures[] = {
        {dlg.Image_SplitBet, &s_res->BetImg_Split},
        {dlg.Image_NowMoney, &s_res->BebBmp_NowMoney},
        {dlg.Image_NowTools, &s_res->BebBmp_NowTool}};
    for (const auto& [label, picture] : pictures) {
        // A missing picture has to stop the test here: a null image would equal the empty pixmap
        // of a label that shows nothing, and the comparison below would pass.
        ASSERT_FALSE(picture->isNull()) << label->objectName().toStdString();
        EXPECT_TRUE(label->isVisible()) << label->objectName().toStdString();
        EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  picture->convertToFormat(QImage::Format_ARGB32))
            << label->objectName().toStdString();
    }
    EXPECT_TRUE(dlg.Image_TopBak->isAncestorOf(dlg.Label_SelfMny));
    EXPECT_TRUE(dlg.Image_TopBak->isAncestorOf(dlg.Image_SplitBet));
    // The two backgrounds are probed at opposite ends, the panel near its top left corner and the
    // dialog itself near its bottom edge, where the buttons' ground shows.
    EXPECT_TRUE(shows_Tile(dlg.Image_TopBak, s_res->bak_bmpList.at(0), {QPoint(1, 1)}));
    EXPECT_TRUE(shows_Tile(&dlg, s_res->bak_bmpList.at(2), {QPoint(1, dlg.height() - 2)}));
}

TEST_F(RoomBets, StakeDialogStaysWithinTheMoney) {
    TDialogToBet dlg(*s_dic, *s_res, big, nullptr);
    // The money arrives as text and must parse as a number; the two names may be empty, as the
    // poorer dialog below shows.
    ASSERT_TRUE(dlg.ini_BetInfo(QStringLiteral("25000"), QStringLiteral("Bk"),
                                QStringLiteral("Wt")));
    EXPECT_FALSE(dlg.Btn_Steps[1]->isEnabled()); // no side yet
    dlg.sel_BetColor(1);
    EXPECT_TRUE(dlg.Btn_Steps[1]->isEnabled());
    // With 25,000 in hand this larger step is out of reach even after a side is chosen, and OK
    // stays off while the stake is still zero.
    EXPECT_FALSE(dlg.Btn_Steps[2]->isEnabled());
    EXPECT_FALSE(dlg.Btn_OK->isEnabled());
    // The dialog is never shown in this test, so the handler is called directly with the button as
    // its sender.
    dlg.Btn_Steps[1]->OnClick(dlg.Btn_Steps[1]);
    EXPECT_EQ(dlg.get_BetMoney(), 10000);
    EXPECT_EQ(dlg.Label_BkBet->text(), QStringLiteral("+10,000"));
    EXPECT_FALSE(dlg.Btn_Steps[1]->isEnabled());
    EXPECT_TRUE(dlg.Btn_OK->isEnabled());
    // Half refers to the money still left: 25,000 less 10,000 leaves 15,000, half of that is
    // 7,500, and in whole thousands 7,000 joins the stake.
    dlg.bet_HalfMoney();
    EXPECT_EQ(dlg.get_BetMoney(), 17000);
    // A change of side clears the stake.
    dlg.sel_BetColor(2);
    EXPECT_EQ(dlg.get_BetMoney(), 0);
    EXPECT_TRUE(dlg.Label_BkBet->text().isEmpty());
    EXPECT_TRUE(dlg.Label_WtBet->text().isEmpty());

    TDialogToBet poor(*s_dic, *s_res, big, nullptr);
    // 999 is a valid amount, so the call succeeds, yet it is too little for the smallest step, and
    // no button that builds or sends a stake may be enabled.
    ASSERT_TRUE(poor.ini_BetInfo(QStringLiteral("999"), {}, {}));
    poor.sel_BetColor(1);
    for (TZQImgGdiBitBtn* button :
         {poor.Btn_Steps[0], poor.Btn_All, poor.Btn_Half, poor.Btn_41, poor.Btn_OK})
        EXPECT_FALSE(button->isEnabled());
    TDialogToBet bad(*s_dic, *s_res, big, nullptr);
    EXPECT_FALSE(bad.ini_BetInfo(QStringLiteral("25k"), {}, {}));
}

namespace {

// The own play room 60 of the scripted server, whose hall record has betting open.
class RoomBetsInPlayRoom : public ::testing::Test {
protected:
    // Brings the client to its own room by the user's path: start the scripted session, log in,
    // wait for the hall's two rooms, then create one through the menu. Each stage waits for the
    // one before it, and a fatal failure ends the set-up early.
    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("user_operations.json")));
        form = session.form.get();
        TZQRoomMakers makers;
        // The maker has to be in place before the room is created, since the form builds the
        // room's frame through it.
        makers.GoPlayRoom = [this]() -> TZQGoFrameInterface* {
            return new TFramePlayGoRoom(*form);
        };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("secret"));
        ASSERT_TRUE(wait_Until(
            [&] { return form->frame_hall->ListView_RmInfo_Go->row_Count() == 2; }, 8000));
        // Queued before the menu action because the dialog is modal: trigger() does not return
        // until it closes, and the timer fires inside the dialog's own event loop to answer it.
        QTimer::singleShot(0, [] {
            if (auto* dialog = dynamic_cast<TDialogCrtNewRoom*>(QApplication::activeModalWidget())) {
                dialog->RdBtn_RmGm->click();
                dialog->Btn_OkClick();
            }
        });
        form->frame_hall->PopMenu_CrtRoom->actions().at(0)->trigger();
        ASSERT_TRUE(wait_Until([&] { return room() != nullptr; }, 5000));
    }
    void TearDown() override {
        // GoogleTest runs this even after a fatal failure in SetUp, when form may still be null.
        if (form)
            form->hide();
    }

    // Yields null while room 60 does not exist, which lets SetUp poll it as its wait condition.
    TFramePlayGoRoom* room() const {
        return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(60));
    }
    // The stakes message of the room: one stake on each side.
    void push_Stakes(const QString& black, const QString& white) {
        // Builds a list of stakes with one entry, for example [["a","A","30"]]. The append keeps
        // the nesting; brace initialisation from a single QJsonArray can be taken as a plain copy.
        const auto side = [](const QString& usid, const QString& money) {
            QJsonArray stake{usid, usid.toUpper(), money};
            QJsonArray stakes;
            stakes.append(stake);
            return stakes;
        };
        const QJsonArray player{0, 0, "", "", QJsonArray{}};
        session.server.push(2, 413,
                            QJsonArray{60, side("a", black), side("b", white), player, player});
    }
    // Chooses a side and one 10,000 step in the stake dialog, then OK.
    static std::function<void(TDialogToBet&)> stake_TenThousand(QLabel* TDialogToBet::*side) {
        // Holds the member pointer by value, so the function stays valid after this call returns.
        // The side is clicked first because the step buttons are off until one is chosen.
        return [side](TDialogToBet& dlg) {
            QTest::mouseClick(dlg.*side, Qt::LeftButton);
            click(dlg.Btn_Steps[1]);
            click(dlg.Btn_OK);
        };
    }

    // Owns the form; the raw pointer below merely borrows it and must not outlive the session.
    MainFormSession session;
    TMainForm* form = nullptr;
};

} // namespace

TEST_F(RoomBetsInPlayRoom, SharesTheStakeRequestAndTheStake) {
    TFramePlayGoRoom* own = room();
    TFrameBetBar* bar = own->Panel_Bet;
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(own->Splitter1->height(), TFrameBetBar::OpenHeight);
    push_Stakes(QStringLiteral("30"), QStringLiteral("70"));
    ASSERT_TRUE(wait_Until([&] { return bar->Label_BkBet->text() == QStringLiteral("30%"); }, 5000));
    EXPECT_EQ(bar->Label_WtBet->text(), QStringLiteral("70%"));

    // The server lets the user stake with 25,000: only steps within it are usable.
    bool sawDialog = false;
    // Declared after sawDialog, so it is destroyed first and its handler never refers to a dead
    // flag. The handler is registered before the click that leads to the dialog.
    TestModalDriver driver;
    driver.on<TDialogToBet>([&](TDialogToBet& dlg) {
        sawDialog = true;
        EXPECT_EQ(dlg.Label_SelfMny->text(), QStringLiteral("25,000"));
        QTest::mouseClick(dlg.Image_BKWIN, Qt::LeftButton);
        EXPECT_TRUE(dlg.Btn_Steps[1]->isEnabled());
        EXPECT_FALSE(dlg.Btn_Steps[2]->isEnabled());
        click(dlg.Btn_Steps[1]);
        click(dlg.Btn_OK);
    });
    click(bar->Btn_ToBet);
    // The button locks as soon as the request is out, which keeps a second request from starting;
    // it is free again once the stake has been sent.
    EXPECT_FALSE(bar->Btn_ToBet->isEnabled());
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(411).isEmpty(); }, 5000));
    EXPECT_TRUE(sawDialog);
    // Request 415 asks for leave to stake and carries just the room. The stake itself, 411, nests
    // room, side and amount, with 1 for black and the amount as plain digits without a thousands
    // separator.
    EXPECT_EQ(session.server.heads(415).value(0), (QJsonArray{0, 415, 60}));
    EXPECT_EQ(session.server.heads(411)[0], (QJsonArray{0, 411, QJsonArray{60, 1, "10000"}}));
    EXPECT_TRUE(bar->Btn_ToBet->isEnabled());
    const TZQGOLangDic& d = *form->LANG_DIC;
    // 25,000 less the stake of 10,000; this box shows the rest ungrouped, unlike the dialog's
    // "25,000".
    const QString taken = d.MSG_BETOK_RMMONEY + d.CAP_VRMONEY + QStringLiteral(" : 15000");
    EXPECT_TRUE(wait_Until([&] { return session.boxes.texts().contains(taken); }, 5000));
}

TEST_F(RoomBetsInPlayRoom, PlayerStakesOnlyOnHisOwnColour) {
    TFramePlayGoRoom* own = room();
    TestModalDriver driver;
    // A cancelled stake sends nothing and leaves the ask button usable.
    driver.on<TDialogToBet>([](TDialogToBet& dlg) { click(dlg.Btn_Cancel); });
    click(own->Panel_Bet->Btn_ToBet);
    // The list of handlers runs empty once the dialog has been met and cancelled, so the check of
    // the button cannot come too early.
    ASSERT_TRUE(wait_Until([&] { return driver.handlers.isEmpty(); }, 5000));
    EXPECT_TRUE(wait_Until([&] { return own->Panel_Bet->Btn_ToBet->isEnabled(); }, 2000));

    // With a challenger the owner plays black: a stake on white is refused.
    own->set_ChallengerId(QStringLiteral("lin"));
    // Works on a copy of the rule and hands it back, so the other settings of the room stay as
    // they were.
    TZQGOGameRuleInfo rule = own->get_Rule();
    rule.stone_col = 1;
    own->set_Rule(rule);
    driver.on<TDialogToBet>(stake_TenThousand(&TDialogToBet::Image_WTWIN));
    click(own->Panel_Bet->Btn_Cheer);
    const QString refused = form->LANG_DIC->MSG_CANNOT_BETOTHERWIN;
    // Waiting for the refusal first gives the next check its meaning: by then the stake has been
    // judged, and no 411 may have gone out.
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().contains(refused); }, 5000));
    EXPECT_TRUE(session.server.heads(411).isEmpty());
    // The own colour goes out, with the fixed money the direct button works with.
    driver.on<TDialogToBet>(stake_TenThousand(&TDialogToBet::Image_BKWIN));
    click(own->Panel_Bet->Btn_Cheer);
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(411).isEmpty(); }, 5000));
    EXPECT_EQ(session.server.heads(411)[0], (QJsonArray{0, 411, QJsonArray{60, 1, "10000"}}));
}
