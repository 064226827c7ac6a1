// User information, money transfers, positions, faces and bets against the
// scripted game server, as a user meets them from the hall.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CDialogIptPwd.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogFaceImgs.h"
#include "dlgfrms/CDialogTrsVirMoney.h"
#include "dlgfrms/CDialogUserInfo.h"
#include "dlgfrms/CDialogUserPosition.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoRoomInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "tests/support/CutCaptions.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Fixture that puts a logged-in client in front of the scripted server before a test body runs. A
// test drives the hall and its dialogs through their controls, lets the server speak with
// session.server.push, and reads what the client sent with session.server.heads(code), whose
// entries are whole messages such as [0, 140, "lin"]. Replies arrive through the event loop, so
// their effects are awaited with wait_Until rather than read right after the action.
class UserOperations : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp early and gtest skips the test body, but TearDown still
    // runs. That is why form and hall start as null.
    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("user_operations.json")));
        form = session.form.get();
        form->LANG_DIC->NTURL_WBBOC.clear();
        form->LANG_DIC->NTURL_WBADV.clear();
        form->show();
        hall = form->frame_hall;
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("secret"));
        // Both conditions matter: the hall can be on screen before its user list is filled, and
        // choose_OnUser needs the row of lin to select it.
        ASSERT_TRUE(wait_Until(
            [&] { return hall->isVisible() && hall->get_UserInfo_InAll(QStringLiteral("lin")); },
            8000));
    }
    // form is still null when the session did not start, hence the test before hiding it.
    void TearDown() override {
        if (form)
            form->hide();
    }

    // Opens the hall's user menu on a user of the online list and chooses item.
    void choose_OnUser(const QString& usid, QAction* TFrameHall::*item) {
        // The item is passed as a pointer to member, so one helper serves any QAction of the hall.
        // The page and the row are chosen first because the menu acts on the selected user. The
        // popup is hidden again at once; trigger() needs no visible menu, only an enabled action.
        hall->PgCtrl_User->setCurrentWidget(hall->TabSht_UserAll);
        TZQReportListView* all = hall->ListView_UsInfo_All;
        all->set_Selected(all->find_Item(8, usid));
        hall->Is_InPage = true;
        hall->open_UserMenu(all, QPoint(10, 10));
        hall->PopMenu_User->hide();
        // In a helper, ASSERT_TRUE returns from the helper alone. The calling test records the
        // failure and runs on, so later waits there may time out as a consequence.
        ASSERT_TRUE((hall->*item)->isEnabled());
        (hall->*item)->trigger();
    }

    // The top-level dialog of that class once it shows.
    template <class Dialog> Dialog* wait_Dialog(int ms = 5000) {
        // Stays null if no such dialog shows within ms, so callers must test the result. Searching
        // by dynamic_cast finds the dialog without knowing which member of the form holds it; with
        // several visible ones the last in Qt's list wins.
        Dialog* found = nullptr;
        wait_Until(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* dlg = dynamic_cast<Dialog*>(top); dlg && dlg->isVisible())
                        found = dlg;
                return found != nullptr;
            },
            ms);
        return found;
    }

    // Owns the main form. The two pointers below are borrowed from it and must not be deleted or
    // used after the session ends.
    MainFormSession session;
    TMainForm* form = nullptr;
    TFrameHall* hall = nullptr;
};

// Gathers one score row into a list, so a test compares four cells at once and a failure prints
// the whole row.
QStringList row_Texts(const std::array<QLineEdit*, 4>& row) {
    QStringList texts;
    for (const QLineEdit* edit : row)
        texts << edit->text();
    return texts;
}

} // namespace

// Follows one information dialog through its life: request, contents, friend request, replacement
// by a newer answer, and closing when a room is entered.
TEST_F(UserOperations, UserInformationFromTheHallMenu) {
    choose_OnUser(QStringLiteral("lin"), &TFrameHall::MenuUs_Usinfo);
    ASSERT_TRUE(wait_Until([&] { return form->UsInfo_DLG && form->UsInfo_DLG->isVisible(); }, 5000));
    // value(0) yields an empty array when nothing was sent, so a missing request fails the
    // comparison instead of indexing past the end.
    EXPECT_EQ(session.server.heads(120).value(0), (QJsonArray{0, 120, QJsonArray{1001, "lin"}}));
    auto* dlg = dynamic_cast<TDialogUserInfo*>(form->UsInfo_DLG.data());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->Edit_UsNick->text(), QStringLiteral("Lin"));
    EXPECT_EQ(dlg->Edit_VrMoney->text(), QStringLiteral("1,234,567"));
    // Result pictures of the first four slots. They are copied into vectors below because plain
    // arrays would be compared by address.
    const int shown[] = {dlg->get_UsScrImg(TDialogUserInfo::Go, 0),
                         dlg->get_UsScrImg(TDialogUserInfo::Go, 1),
                         dlg->get_UsScrImg(TDialogUserInfo::Go, 2),
                         dlg->get_UsScrImg(TDialogUserInfo::Go, 3)};
    EXPECT_EQ(std::vector<int>(std::begin(shown), std::end(shown)), (std::vector<int>{2, 2, 1, 0}));
    // The fifth slot of five is drawn empty, the sixth untouched.
    const auto& results = dlg->Pages[TDialogUserInfo::Go].Img_UsScr;
    EXPECT_FALSE(results[4]->pixmap().isNull());
    EXPECT_TRUE(results[5]->pixmap().isNull());
    const auto& score = dlg->Pages[TDialogUserInfo::Go].Edit_Score;
    EXPECT_EQ(row_Texts(score[0]), (QStringList{"10", "6", "3", "1"}));
    EXPECT_EQ(row_Texts(score[1]), (QStringList{"12", "7", "3", "2"}));
    // The scripted user sits in a single room, 102. The same row is used further down to enter
    // that room.
    ASSERT_EQ(dlg->ListView_UsPos->row_Count(), 1);
    EXPECT_EQ(dlg->ListView_UsPos->get_Cell(dlg->ListView_UsPos->item_At(0), 0), "102");
    EXPECT_EQ(dlg->ListView_UsPos->get_CellImage(dlg->ListView_UsPos->item_At(0), 1), 9);
    // No row is selected yet. Selecting one in the second dialog below is what enables this
    // button.
    EXPECT_FALSE(dlg->SBtn_ReqCmRm->isEnabled());

    // Adding to the friends list sends 1801 and disables both list buttons.
    ASSERT_TRUE(dlg->SBtn_ReqMkFriend->isEnabled());
    click(dlg->SBtn_ReqMkFriend);
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(140).isEmpty(); }, 5000));
    // The friend request carries the bare user id, whereas the information request above wraps its
    // arguments in an inner array.
    EXPECT_EQ(session.server.heads(140)[0], (QJsonArray{0, 140, "lin"}));
    EXPECT_FALSE(dlg->SBtn_ReqMkFriend->isEnabled());
    EXPECT_FALSE(dlg->SBtn_ReqPrison->isEnabled());
    EXPECT_TRUE(dlg->isVisible());

    // A second answer replaces the dialog.
    QPointer<QWidget> first = dlg;
    choose_OnUser(QStringLiteral("lin"), &TFrameHall::MenuUs_Usinfo);
    ASSERT_TRUE(wait_Until([&] { return !first && form->UsInfo_DLG; }, 5000));
    // Counts visible information dialogs over the whole application, which would expose a leftover
    // one that the form no longer points to. Each match adds true, that is 1.
    int shownDialogs = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        shownDialogs += dynamic_cast<TDialogUserInfo*>(top) && top->isVisible();
    EXPECT_EQ(shownDialogs, 1);

    // Entering a listed room closes the dialog.
    auto* second = dynamic_cast<TDialogUserInfo*>(form->UsInfo_DLG.data());
    // The selection has to come first, since the button stays disabled without a chosen room.
    second->ListView_UsPos->set_Selected(second->ListView_UsPos->item_At(0));
    ASSERT_TRUE(second->SBtn_ReqCmRm->isEnabled());
    click(second->SBtn_ReqCmRm);
    // Checked with no wait: the dialog has to be gone by the time the click returns.
    EXPECT_FALSE(second->isVisible());
}

// A new answer about a user replaces the dialog while its enter-room button
// still asks for the locked room's password; the entry goes on without it.
TEST_F(UserOperations, AnAnswerArrivingUnderTheRoomPasswordReplacesTheDialogSafely) {
    // Announces room 102 anew as a locked one. The wait that follows is needed because the
    // password is asked for on the strength of the hall's own record, and a click before the
    // update would enter without asking.
    session.server.push(2, 108, QJsonArray{102, 3, 2, 0, "Lin", "21", 0, "Kaz", "18", 0, 3,
                                           "lin plays", true, false, 1});
    ASSERT_TRUE(wait_Until(
        [&] {
            const TZQGoRoomInfo* room = hall->get_RoomInfo_InAll(102);
            return room && room->is_lock;
        },
        5000));
    choose_OnUser(QStringLiteral("lin"), &TFrameHall::MenuUs_Usinfo);
    ASSERT_TRUE(wait_Until([&] { return form->UsInfo_DLG && form->UsInfo_DLG->isVisible(); }, 5000));
    // Held weakly on purpose. The dialog is expected to die while its own button click is still
    // running, and both the handler and the checks must be able to see that.
    QPointer<TDialogUserInfo> first = dynamic_cast<TDialogUserInfo*>(form->UsInfo_DLG.data());
    ASSERT_TRUE(first);

    TestModalDriver driver;
    bool asked = false;
    // The handler refuses with false as long as it is not ready, which leaves the password dialog
    // open and the handler in place for another try. True marks it as done and lets the driver
    // drop it.
    driver.handlers << [&](QWidget* modal) {
        auto* password = dynamic_cast<TDialogIptPwdToRm*>(modal);
        if (!password)
            return false;
        // The handler can run several times for the same password dialog; std::exchange makes only
        // the first run request the information again.
        if (!std::exchange(asked, true))
            choose_OnUser(QStringLiteral("lin"), &TFrameHall::MenuUs_Usinfo);
        // While the old dialog lives, the new answer has not taken effect. Typing the password now
        // would finish the entry too early and miss the case under test.
        if (first)
            return false;
        password->Edit_Pwd->setText(QStringLiteral("rook"));
        password->done(TDialogIptPwdToRm::ResultOk);
        return true;
    };
    first->ListView_UsPos->set_Selected(first->ListView_UsPos->item_At(0));
    click(first->SBtn_ReqCmRm);
    // An empty handler list means that the password dialog was answered, so the checks below do
    // not run in the middle of the exchange.
    ASSERT_TRUE(wait_Until([&] { return driver.handlers.isEmpty(); }, 10000));
    EXPECT_FALSE(first);
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(904).isEmpty(); }, 5000));
    // The room number and password must survive the death of the dialog that started the entry.
    EXPECT_EQ(session.server.heads(904)[0], (QJsonArray{0, 904, QJsonArray{102, "rook"}}));
    // The new answer's dialog stays, as any other would.
    ASSERT_TRUE(form->UsInfo_DLG);
    EXPECT_TRUE(form->UsInfo_DLG->isVisible());
}

// The whole exchange: the menu sends 401 with the user, the server's answer opens the dialog, and
// Ok sends 403 with the user and the amount.
TEST_F(UserOperations, MoneyTransferFromTheHallMenu) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    bool sawDialog = false;
    TestModalDriver driver;
    // Runs while the dialog is modal. The checks belong here because the dialog may be gone once
    // the menu action has returned.
    driver.on<TDialogTrsVirMoney>([&](TDialogTrsVirMoney& dlg) {
        sawDialog = true;
        click(dlg.Btn_Max);
        // The largest offer is 49,000 and the own balance then reads 51,000, so the giver started
        // with 100,000 and keeps the larger part.
        EXPECT_EQ(dlg.get_TrsMoney(), 49000);
        EXPECT_EQ(dlg.Edit_SelfVrMoney->text(), QStringLiteral("51,000"));
        click(dlg.Btn_Ok);
    });
    choose_OnUser(QStringLiteral("lin"), &TFrameHall::MenuUs_TrsMoney);
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(403).isEmpty(); }, 8000));
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(session.server.heads(401).value(0), (QJsonArray{0, 401, "lin"}));
    // The amount travels as plain digits in a string, without the grouping commas that the dialog
    // shows.
    EXPECT_EQ(session.server.heads(403)[0], (QJsonArray{0, 403, QJsonArray{"lin", "49000"}}));
    // The closing message must state the same remainder that the dialog promised before Ok.
    const QString remain = d.MSG_TRSSELFREMAIN + QStringLiteral(" : 51,000");
    EXPECT_TRUE(wait_Until([&] { return session.boxes.texts().contains(remain); }, 5000));
}

// Balances of thirteen digits and a long nickname: after the largest amount
// every number, the name and both ends of every button row are in view.
TEST_F(UserOperations, MoneyDialogKeepsEveryNumberAndButtonInView) {
    bool sawDialog = false;
    TestModalDriver driver;
    driver.on<TDialogTrsVirMoney>([&](TDialogTrsVirMoney& dlg) {
        sawDialog = true;
        click(dlg.Btn_Max);
        // Half of 9,000,000,000,000 less 1,000 is 4,499,999,999,000. The giver keeps
        // 4,500,000,001,000 and so stays 2,000 ahead.
        EXPECT_EQ(dlg.Label_Rec_Add->text(), QStringLiteral("+ 4,499,999,999,000"));
        EXPECT_TRUE(find_CutCaptions(&dlg).isEmpty()) << find_CutCaptions(&dlg).join('\n').toStdString();
        for (QWidget* part : dlg.findChildren<QWidget*>()) {
            // Children may be nested in other widgets, so their origin is mapped into the dialog's
            // coordinates before the comparison. An unmapped geometry would be relative to the
            // direct parent.
            const QRect place(part->mapTo(&dlg, QPoint()), part->size());
            EXPECT_TRUE(dlg.rect().contains(place)) << part->objectName().toStdString();
        }
        // Centred in the screen's work area, whole.
        const QRect work = dlg.screen()->availableGeometry();
        EXPECT_TRUE(work.contains(dlg.geometry()));
        // A few pixels of slack allow for rounding when halving odd sizes; the distance is the sum
        // of the horizontal and vertical offsets.
        EXPECT_LE((dlg.geometry().center() - work.center()).manhattanLength(), 8);
        // A line edit scrolls text that is too long instead of marking it as cut, so the width of
        // the digits is measured against the field itself.
        for (QLineEdit* edit : {dlg.Edit_SelfVrMoney, dlg.Edit_OtherVrMoney})
            EXPECT_GE(edit->contentsRect().width(),
                      edit->fontMetrics().horizontalAdvance(edit->text()));
        click(dlg.Btn_Cancel);
    });
    // Pushing 402 directly opens the dialog without the menu and lets the test choose the
    // balances.
    session.server.push(1, 402, QJsonArray{"9000000000000", "lin", "Lin of the evening club", "0"});
    EXPECT_TRUE(wait_Until([&] { return sawDialog; }, 5000));
    // Cancel must not send a transfer, even though an amount had been filled in.
    EXPECT_TRUE(session.server.heads(403).isEmpty());
}

// Balances a server may send near the ends of the 64-bit range: the largest
// amount comes at once, and leaves the giver 1 to 2,000 ahead.
TEST_F(UserOperations, TheLargestAmountOfHugeBalancesComesAtOnce) {
    // Balances are strings because a JSON number, held as a double, could not keep this many
    // digits. In the second case the difference is 18,000,000,000,000,000,000, more than a signed
    // 64-bit value holds. Half of it less 1,000 is the amount; the giver ends at 1,000 and the
    // other at -1,000, a lead of 2,000.
    const struct {
        const char* own;
        const char* other;
        qint64 amount;
        const char* ownAfter;
    } cases[] = {
        {"9000000000000000000", "0", 4499999999999999000, "4,500,000,000,000,001,000"},
        {"9000000000000000000", "-9000000000000000000", 8999999999999999000, "1,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        bool sawDialog = false;
        TestModalDriver driver;
        driver.on<TDialogTrsVirMoney>([&](TDialogTrsVirMoney& dlg) {
            sawDialog = true;
            click(dlg.Btn_Max);
            EXPECT_EQ(dlg.get_TrsMoney(), c.amount);
            EXPECT_EQ(dlg.Edit_SelfVrMoney->text(), QLatin1String(c.ownAfter));
            // Once the maximum is filled in there is nothing more to add, and the button shows
            // that by being disabled.
            EXPECT_FALSE(dlg.Btn_Max->isEnabled());
            click(dlg.Btn_Cancel);
        });
        session.server.push(1, 402, QJsonArray{c.own, "lin", "Lin", c.other});
        EXPECT_TRUE(wait_Until([&] { return sawDialog; }, 5000));
    }
    EXPECT_TRUE(session.server.heads(403).isEmpty());
}

TEST_F(UserOperations, TransferAnswerWithABadBalanceOpensNothing) {
    // The trailing letter makes the balance unreadable as a number, and the answer has to be
    // dropped as a whole rather than read as 12.
    session.server.push(1, 402, QJsonArray{"12x", "lin", "Lin", "0"});
    session.server.push(1, 121, QJsonArray{}); // a later message shows the queue went on
    // A check for absence has to sit out its full time, so the limit is far shorter than the
    // default of wait_Dialog.
    EXPECT_FALSE(wait_Dialog<TDialogTrsVirMoney>(800));
    EXPECT_TRUE(session.server.heads(403).isEmpty());
}

// Here the server sends the position unasked. The dialog lists two rooms, and entering the first
// must lead to the same 904 request as from the information dialog.
TEST_F(UserOperations, PushedPositionOffersTheRoomsOfTheUser) {
    bool sawDialog = false;
    TestModalDriver driver;
    driver.on<TDialogUserPosition>([&](TDialogUserPosition& dlg) {
        sawDialog = true;
        EXPECT_EQ(dlg.Edit_UsNick->text(), QStringLiteral("Lin"));
        EXPECT_TRUE(dlg.SBtn_ReqGm->isEnabled());
        EXPECT_TRUE(dlg.SBtn_ReqMkFriend->isEnabled());
        // Disabled until a row is selected, as the click at the end of this handler relies on.
        EXPECT_FALSE(dlg.SBtn_ReqCmRm->isEnabled());
        ASSERT_EQ(dlg.ListView_UsPos->row_Count(), 2);
        // An unknown room kind and activity leave their words out.
        EXPECT_EQ(dlg.ListView_UsPos->get_CellImage(dlg.ListView_UsPos->item_At(1), 1), -1);
        EXPECT_TRUE(dlg.ListView_UsPos->get_Cell(dlg.ListView_UsPos->item_At(1), 1)
                        .endsWith(QStringLiteral(" ()")));
        dlg.ListView_UsPos->set_Selected(dlg.ListView_UsPos->item_At(0));
        click(dlg.SBtn_ReqCmRm);
    });
    // The inner arrays are the list rows, in order: room 102 becomes row 0 and room 7, with its
    // unknown values, row 1.
    session.server.push(
        1, 123,
        QJsonArray{"lin", "Lin", 21, "1", QJsonArray{QJsonArray{102, 3, 3}, QJsonArray{7, 9, 9}}});
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(904).isEmpty(); }, 5000));
    EXPECT_TRUE(sawDialog);
    // No password is asked for here, so the request carries an empty one, against "rook" for the
    // locked room.
    EXPECT_EQ(session.server.heads(904)[0], (QJsonArray{0, 904, QJsonArray{102, ""}}));
}

TEST_F(UserOperations, HallFaceButtonPutsThePickedFaceIntoTheChat) {
    hall->Edit_Chat->setText(QStringLiteral("hi"));
    // The picker's own loop runs under the click; the click on a face ends it.
    QTimer::singleShot(100, form, [&] {
        TDialogFaceImgs* picker = form->DLG_IMGFACES;
        ASSERT_TRUE(picker && picker->isVisible());
        // A value the page does not show is refused.
        EXPECT_FALSE(picker->WB_Faces->setElementValue(QStringLiteral("hd_pmt"), "9999") &&
                     picker->WB_Faces->clickElement(QStringLiteral("hd_event")) &&
                     !picker->isVisible());
        ASSERT_TRUE(picker->WB_Faces->setElementValue(QStringLiteral("hd_pmt"), "1102"));
        picker->WB_Faces->clickElement(QStringLiteral("hd_event"));
    });
    click(hall->Btn_ChatImgs);
    // The face is appended to the text already typed, as three slashes and its number.
    EXPECT_EQ(hall->Edit_Chat->text(), QStringLiteral("hi///1102"));
    EXPECT_EQ(form->DLG_IMGFACES->get_SelImg(), QStringLiteral("1102"));
}

TEST_F(UserOperations, ServerSettingsSetTheFlagsAndTheOwnRecord) {
    // The eight values are told apart by position alone, and the array of flags below lists the
    // settings in that same order.
    session.server.push(1, 203, QJsonArray{true, false, true, true, false, false, true, false});
    const TZQGOSettingInfoDic& s = *form->SETTING_DIC;
    // Watches the last flag, which the message sets to false. This signals the arrival only while
    // that flag starts out true; with a false default the wait would end at once.
    ASSERT_TRUE(wait_Until([&] { return !s.INFO_USER_IsRcBetMsg; }, 5000));
    const bool flags[] = {s.INFO_USER_IsGmInvate,      s.INFO_USER_CCHSInvate,
                          s.INFO_USER_ICHSInvate,      s.INFO_USER_IsRMInvate,
                          s.INFO_USER_IsRMInvate_CChs, s.INFO_USER_IsRMInvate_IChs,
                          s.INFO_USER_IsDrtMsg,        s.INFO_USER_IsRcBetMsg};
    EXPECT_EQ(std::vector<bool>(std::begin(flags), std::end(flags)),
              (std::vector<bool>{true, false, true, true, false, false, true, false}));
    // The first three values are also copied into the user's own record, so both places must agree
    // after the message.
    EXPECT_TRUE(form->USER_INFO->is_invated);
    EXPECT_FALSE(form->USER_INFO->us_cchs_isinvated);
    EXPECT_TRUE(form->USER_INFO->us_ichs_isinvated);
}
