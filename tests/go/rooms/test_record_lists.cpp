// The server's Go record lists against the scripted game server: one user's
// records, page by page, and a record opened on a look-on board.

#include "tests/client/ClientSession.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPagedRecordList.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQReportListView.h"
#include "go/CDialogGameLookOn.h"
#include "go/rooms/CDialogUserSGF.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString RecordListsSgf =
    QStringLiteral("(;GM[1]FF[4]SZ[19]PB[Kaz]PW[Lin]RE[W+R];B[pd];W[dp];B[pp];W[dd])");

// One game row of the wire: lin plays white against kaz.
QJsonArray game_RowOnWire(int number, const QString& result) {
    return QJsonArray{QStringLiteral("R%1").arg(number), "2026-12-01", "lin", "Lin", 21, "kaz",
                      "Kaz", 18, 1, 1, result, 100 + number, 0};
}

QJsonArray game_PageOnWire(const QList<int>& numbers) {
    QJsonArray page;
    for (int number : numbers)
        page.append(game_RowOnWire(number, number == 0 ? "WM+" : number == 2 ? "ST" : "BM+"));
    return page;
}

QList<int> numbers_From(int first, int count) {
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers << first + i;
    return numbers;
}

class UserRecordList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("server_records.json")));
        form = session.form.get();
        TZQRoomMakers makers;
        makers.GoUserSGFDialog = [this]() -> QWidget* { return new TDialogUserSGF(*form); };
        makers.GoStudyDialog = [this]() -> QWidget* { return new TDialogGameLookOn(*form); };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("secret"));
        ASSERT_TRUE(wait_Until(
            [&] { return form->frame_hall->get_UserInfo_InAll(QStringLiteral("lin")); }, 8000));
        dialog = dynamic_cast<TDialogUserSGF*>(form->USSGF_DLG.data());
        ASSERT_TRUE(dialog);
    }
    void TearDown() override {
        if (form)
            form->hide();
    }
    QList<QJsonArray> requests() const { return session.server.heads(125); }
    // A wheel turn over the list.
    void turn_Wheel() {
        QWidget* viewport = dialog->LstVw_UserSGF->tree()->viewport();
        QWheelEvent turn(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(viewport, &turn);
        QApplication::processEvents();
    }

    MainFormSession session;
    TMainForm* form = nullptr;
    TDialogUserSGF* dialog = nullptr;
};

} // namespace

TEST_F(UserRecordList, PagesColoursAndTheOpenedRecord) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    form->dotrs_ReqUserSGFListSingle(QStringLiteral("lin"), QStringLiteral("Lin"), 0);
    ASSERT_TRUE(wait_Until([&] { return !requests().isEmpty(); }, 5000));
    EXPECT_EQ(requests()[0], (QJsonArray{0, 125, QJsonArray{"lin", 0}}));
    session.server.push(1, 126, game_PageOnWire(numbers_From(0, 28)));
    ASSERT_TRUE(wait_Until([&] { return dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->windowTitle(), d.CAP_SRVSGF + QStringLiteral(" : Lin"));
    TZQReportListView* list = dialog->LstVw_UserSGF;
    ASSERT_EQ(list->row_Count(), 28);
    // Lin played white: black losing is his win, a draw is blue, the rest grey.
    const QColor grey = list->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(list->cell_Color(list->item_At(0), 0), QColor(128, 0, 0));
    EXPECT_EQ(list->cell_Color(list->item_At(1), 0), grey);
    EXPECT_EQ(list->cell_Color(list->item_At(2), 0), QColor(0, 0, 255));
    EXPECT_EQ(list->get_Cell(list->item_At(0), 3), TZQGoUserInfo::getUserLevelString(21));

    // The scroll bar at its end asks for page 1 once.
    QScrollBar* bar = list->tree()->verticalScrollBar();
    // Fewer rows than a page fit, so the list can scroll.
    dialog->resize(dialog->width(), 200);
    ASSERT_TRUE(wait_Until([&] { return bar->maximum() > 0; }, 2000));
    bar->setValue(bar->maximum());
    turn_Wheel();
    ASSERT_TRUE(wait_Until([&] { return requests().size() == 2; }, 5000));
    EXPECT_EQ(requests()[1], (QJsonArray{0, 125, QJsonArray{"lin", 1}}));
    // A short page that repeats a listed record adds the others and ends the paging.
    const qsizetype boxesBefore = session.boxes.texts().size();
    session.server.push(1, 126, game_PageOnWire({3, 28, 29, 30, 31}));
    ASSERT_TRUE(wait_Until([&] { return list->row_Count() == 32; }, 5000));
    EXPECT_TRUE(dialog->get_Pages().is_Complete());
    bar->setValue(bar->maximum());
    turn_Wheel();
    QTest::qWait(100);
    EXPECT_EQ(requests().size(), 2);
    EXPECT_EQ(session.boxes.texts().size(), boxesBefore);

    // A double click asks for the record; its answer opens the look-on board.
    QTreeWidget* tree = list->tree();
    QTreeWidgetItem* row = list->item_At(17);
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(128).isEmpty(); }, 5000));
    EXPECT_EQ(session.server.heads(128)[0], (QJsonArray{0, 128, "R17"}));
    EXPECT_FALSE(list->isEnabled());
    session.server.push(1, 129, RecordListsSgf);
    ASSERT_TRUE(wait_Until([&] { return form->user_sgfsddlg && form->user_sgfsddlg->isVisible(); },
                           5000));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(UserRecordList, EmptyAnswerTellsTheUserAndLeavesTheList) {
    const QString none = form->LANG_DIC->MSG_NOQPLISTINFO;
    session.server.push(1, 126, QJsonArray{});
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().contains(none); }, 5000));
    EXPECT_FALSE(dialog->isVisible());
    // An empty nickname keeps the caption.
    dialog->set_UserNick(QStringLiteral("Lin"));
    dialog->set_UserNick(QString());
    EXPECT_EQ(dialog->windowTitle(), form->LANG_DIC->CAP_SRVSGF + QStringLiteral(" : Lin"));
}
