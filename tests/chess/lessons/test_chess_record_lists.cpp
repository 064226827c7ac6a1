// The chess record lists and the record review room over the real main
// window, its menus, the chess beans and the scripted server: the own list
// paged, a broadcast record opened with its diagrams, and one user's records
// opening the study dialog in place of the list.

#include "tests/client/ClientSession.h"
#include "tests/client/ReportListInput.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CDlgChessQPStudy.h"
#include "chess/lessons/CDlgChessSvQPList.h"
#include "chess/lessons/CDlgChessUsQPList.h"
#include "chess/lessons/CFMChessQPPc.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQChessUserRecordsInterface.h"
#include "client/CZQPagedRecordList.h"
#include "client/CZQRoomMakers.h"
#include "client/CZQStepDgmPane.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "platform/audio/WavePlayer.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One platform record of the wire: lin plays white against kaz.
QJsonArray chsRecList_GameRow(const QString& id, const QString& result) {
    return QJsonArray{id, "2026-12-01", "lin", "Lin", 7, "kaz", "Kaz", 6, 1, result};
}

QJsonArray chsRecList_GamePage(int first, int count) {
    QJsonArray page;
    for (int k = first; k < first + count; ++k)
        page.append(chsRecList_GameRow(QStringLiteral("Q%1").arg(k), QStringLiteral("WL-")));
    return page;
}

QJsonArray chsRecList_RelayRow(const QString& id) {
    return QJsonArray{id, "2026-11-30", "Title match", "Kaz", "GM", "Lin", "IM", "1-0"};
}

QString chsRecList_Fixture() {
    QFile file(qEnvironmentVariable("ZQ_SOURCE_DIR") +
               QStringLiteral("/tests/fixtures/chess/twelve_moves.icf"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The list's scroll bar at its end, as a drag of the bar leaves it.
void chsRecList_ScrollToEnd(TZQReportListView* list) {
    QScrollBar* bar = list->tree()->verticalScrollBar();
    bar->setValue(bar->minimum());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
}

// A logged-in main window with the chess beans, study dialogs, review rooms
// and record lists as the program hands them over.
class ChessRecordLists : public ::testing::Test {
protected:
    MainFormSession session;
    TMainForm* form = nullptr;

    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("chess_rooms.json")));
        form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.ChessStudyDialogs[ChessKindIChs] = [this]() -> QWidget* {
            return new TDlgIChsQPStudy(*form);
        };
        TFMICQPPc::register_Maker(makers, *form);
        TFMCCQPPc::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        form->RES_MIX->IC_StoneMove = false;
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        ASSERT_TRUE(wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000));
    }
    void TearDown() override { platform::WavePlayer::stop(); }

    QList<QJsonArray> sent(int head) const { return session.server.heads(head); }
    bool wait_Sent(int head, int count) const {
        return wait_Until([&] { return sent(head).size() >= count; }, 5000);
    }
    TFMICQPPc* review() const {
        return dynamic_cast<TFMICQPPc*>(form->get_RoomFrame(LocalRoomRecordViewerIChs));
    }
};

} // namespace

TEST_F(ChessRecordLists, ReviewRoomPagesItsListsAndFollowsABroadcastRecordsDiagrams) {
    // The menu entry opens the room once; a second use only activates its tab.
    QAction* entry = form->findChild<QAction*>(QStringLiteral("Mnu_QPPC_IC"));
    ASSERT_TRUE(entry);
    const int tabs = form->PageControl_Main->count();
    entry->trigger();
    TFMICQPPc* room = review();
    ASSERT_TRUE(room);
    EXPECT_EQ(form->PageControl_Main->count(), tabs + 1);
    form->PageControl_Main->setCurrentIndex(0);
    entry->trigger();
    EXPECT_EQ(form->PageControl_Main->count(), tabs + 1);
    int page = -1;
    ASSERT_EQ(form->get_RoomFrame(LocalRoomRecordViewerIChs, page), room);
    EXPECT_EQ(form->PageControl_Main->currentIndex(), page);
    EXPECT_FALSE(room->Btn_goNext->isEnabled());
    EXPECT_TRUE(room->Btn_LoadSGF->isEnabled());

    // Showing the list asks for the own records.
    room->Mnu_ServerSGF->trigger();
    TDlgIChsSvQPList& lists = *room->get_ListDialog();
    ASSERT_TRUE(wait_Sent(30336, 1));
    EXPECT_EQ(sent(30336)[0], (QJsonArray{0, 30336, QJsonArray{1001, "tester", -302, 0}}));
    EXPECT_FALSE(lists.SBtn_SrhUserId->isEnabled());
    session.server.push(1, 30337, QJsonArray{"tester", -302, chsRecList_GamePage(0, 28)});
    TZQReportListView* own = lists.LstVw_Lists[TZQServRecordDialog::SelfList];
    ASSERT_TRUE(wait_Until([&] { return own->row_Count() == 28; }, 5000));
    EXPECT_TRUE(own->isEnabled());
    EXPECT_EQ(own->get_Cell(own->item_At(0), 2), QStringLiteral("Lin"));
    EXPECT_EQ(own->get_Cell(own->item_At(0), 4), QStringLiteral("Kaz"));

    // The end of the list asks for page 1 once; a 27-row page ends the paging.
    lists.resize(lists.width(), 260);
    ASSERT_TRUE(wait_Until([&] { return own->tree()->verticalScrollBar()->maximum() > 0; }, 2000));
    chsRecList_ScrollToEnd(own);
    ASSERT_TRUE(wait_Sent(30336, 2));
    EXPECT_EQ(sent(30336)[1], (QJsonArray{0, 30336, QJsonArray{1001, "tester", -302, 1}}));
    chsRecList_ScrollToEnd(own);
    session.server.push(1, 30337, QJsonArray{"tester", -302, chsRecList_GamePage(28, 27)});
    ASSERT_TRUE(wait_Until([&] { return own->row_Count() == 55; }, 5000));
    EXPECT_TRUE(lists.get_Pages(TZQServRecordDialog::SelfList).is_Complete());
    chsRecList_ScrollToEnd(own);
    ASSERT_TRUE(round_Trip(*form, session.server));
    EXPECT_EQ(sent(30336).size(), 2);

    // A broadcast search for all; a repeated id in the answer is listed once.
    lists.CmBox_QPType->setCurrentIndex(2);
    lists.SBtn_SrhUserIdClick();
    ASSERT_TRUE(wait_Sent(31402, 1));
    EXPECT_EQ(sent(31402)[0], (QJsonArray{0, 31402, QJsonArray{1003, "", -302, 0}}));
    QJsonArray broadcasts;
    for (const char* id : {"B1", "B2", "B1"})
        broadcasts.append(chsRecList_RelayRow(QLatin1String(id)));
    session.server.push(1, 31403, QJsonArray{-302, broadcasts});
    TZQReportListView* bocs = lists.LstVw_Lists[TZQServRecordDialog::BocList];
    ASSERT_TRUE(wait_Until([&] { return bocs->row_Count() == 2 && bocs->isEnabled(); }, 5000));
    // White's name first on screen; black's came first on the wire.
    EXPECT_EQ(bocs->get_Cell(bocs->item_At(0), 3), QStringLiteral("Lin"));
    EXPECT_EQ(bocs->get_Cell(bocs->item_At(0), 5), QStringLiteral("Kaz"));
    open_Row(bocs, 1);
    ASSERT_TRUE(wait_Sent(31410, 1));
    EXPECT_EQ(sent(31410)[0], (QJsonArray{0, 31410, QJsonArray{-302, "B2"}}));

    // The record with diagrams on moves 3 and 10 opens at its last move.
    const QString record = chsRecList_Fixture();
    ASSERT_FALSE(record.isEmpty());
    QJsonArray diagrams;
    diagrams.append(QJsonArray{3, "D3", record, "", "A <b>pin</b> here"});
    diagrams.append(QJsonArray{10, "D10", record, "", "Later"});
    session.server.push(1, 31411, QJsonArray{-302, record, diagrams});
    TZQICQPStudyMng& board = room->get_Board();
    ASSERT_TRUE(wait_Until([&] { return board.Index_QPStep == 12; }, 5000));
    EXPECT_FALSE(lists.isVisible());
    EXPECT_TRUE(room->is_BocRecord());
    EXPECT_TRUE(room->Memo_QPInfo->toPlainText().startsWith(QStringLiteral(" ==============")));
    EXPECT_TRUE(room->get_FrameTitleInfo().contains(QStringLiteral("Kaz")));
    EXPECT_TRUE(room->Btn_goNext->isEnabled());

    click(room->Btn_goStart);
    for (int k = 0; k < 3; ++k)
        click(room->Btn_goNext);
    ASSERT_EQ(board.Index_QPStep, 3);
    // The note is shown as text, with the link to its diagram.
    EXPECT_TRUE(room->WB_GMVaryMsg->toPlainText().contains(QStringLiteral("A <b>pin</b> here")));
    EXPECT_TRUE(room->WB_GMVaryMsg->hasElement(QStringLiteral("hd_scdgevent")));
    click(room->Btn_goPres);
    EXPECT_FALSE(room->WB_GMVaryMsg->toPlainText().contains(QStringLiteral("pin")));
    click(room->Btn_goNext);
    // Only this move's diagram ids are taken from the page.
    EXPECT_FALSE(room->WB_GMVaryMsg->setElementValue(QStringLiteral("hd_scdgmpt"), "D10") &&
                 room->WB_GMVaryMsg->clickElement(QStringLiteral("hd_scdgevent")) &&
                 form->user_ichsqpdlg);
    ASSERT_TRUE(room->WB_GMVaryMsg->setElementValue(QStringLiteral("hd_scdgmpt"), "D3"));
    room->WB_GMVaryMsg->clickElement(QStringLiteral("hd_scdgevent"));
    auto* study = dynamic_cast<TDlgIChsQPStudy*>(form->user_ichsqpdlg.data());
    ASSERT_TRUE(study);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->Room_Num, -302);
    EXPECT_TRUE(study->Memo_ScmDgm->toPlainText().contains(QStringLiteral("pin")));
    EXPECT_FALSE(study->Btn_SdScmDgm->isVisible());
    study->close();

    // Study mode leaves only the way back; the record buttons return after it.
    click(room->Btn_Study);
    EXPECT_TRUE(room->Btn_Restore->isEnabled());
    EXPECT_FALSE(room->Btn_goNext->isEnabled());
    click(room->Btn_Restore);
    EXPECT_TRUE(room->Btn_goNext->isEnabled());
    EXPECT_FALSE(room->Btn_Restore->isEnabled());

    // Leaving closes the tab and says nothing to the server.
    const qsizetype before = session.server.tcp().size();
    click(room->Btn_RExtRoom);
    ASSERT_TRUE(wait_Until([&] { return !review(); }, 5000));
    ASSERT_TRUE(round_Trip(*form, session.server));
    EXPECT_EQ(session.server.tcp().size(), before);
}

TEST_F(ChessRecordLists, TheChineseChessEntryOpensItsOwnReviewRoom) {
    form->findChild<QAction*>(QStringLiteral("Mnu_QPPC_CC"))->trigger();
    auto* room = dynamic_cast<TFMCCQPPc*>(form->get_RoomFrame(LocalRoomRecordViewerCChs));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->get_ChessType(), ChessKindCChs);
    EXPECT_FALSE(review());
    room->show_ServerList();
    ASSERT_TRUE(wait_Sent(20336, 1));
    EXPECT_EQ(sent(20336)[0], (QJsonArray{0, 20336, QJsonArray{1001, "tester", -202, 0}}));
    EXPECT_TRUE(sent(30336).isEmpty());
}

TEST_F(ChessRecordLists, AnUnansweredRequestGivesTheControlsBackWhenTheListIsShownAgain) {
    form->findChild<QAction*>(QStringLiteral("Mnu_QPPC_IC"))->trigger();
    TFMICQPPc* room = review();
    ASSERT_TRUE(room);
    room->show_ServerList();
    TDlgIChsSvQPList& lists = *room->get_ListDialog();
    ASSERT_TRUE(wait_Sent(30336, 1));
    session.server.push(1, 30337, QJsonArray{"tester", -302, chsRecList_GamePage(0, 3)});
    ASSERT_TRUE(wait_Until([&] { return !lists.is_InRequest(); }, 5000));
    // A relayed-game search the server never answers.
    lists.CmBox_QPType->setCurrentIndex(1);
    lists.SBtn_SrhUserIdClick();
    ASSERT_TRUE(wait_Sent(31400, 1));
    EXPECT_TRUE(lists.is_InRequest());
    EXPECT_FALSE(lists.SBtn_SrhUserId->isEnabled());
    lists.hide();
    room->show_ServerList();
    EXPECT_FALSE(lists.is_InRequest());
    EXPECT_TRUE(lists.SBtn_SrhUserId->isEnabled());
    EXPECT_TRUE(lists.LstVw_Lists[TZQServRecordDialog::VrGmList]->isEnabled());
    // The complete own list asks nothing again.
    ASSERT_TRUE(round_Trip(*form, session.server));
    EXPECT_EQ(sent(30336).size(), 1);
}

TEST_F(ChessRecordLists, UserRecordsOpenTheStudyDialogInPlaceOfTheList) {
    auto* list = dynamic_cast<TDlgIChsUsQPList*>(form->USICHS_QPDLG.data());
    ASSERT_TRUE(list);
    ASSERT_TRUE(dynamic_cast<TDlgCChsUsQPList*>(form->USCCHS_QPDLG.data()));
    ASSERT_TRUE(dynamic_cast<TDlgIChsSvQPList*>(form->SVQPDLG_ICHS.data()));
    // As the user information dialog asks it: through the list, to the bean.
    auto* asked = dynamic_cast<TZQChessUserRecordsInterface*>(form->USICHS_QPDLG.data());
    ASSERT_TRUE(asked);
    asked->ask_UserRecords(QStringLiteral("lin"), QStringLiteral("Lin"));
    ASSERT_TRUE(wait_Sent(30280, 1));
    EXPECT_EQ(sent(30280)[0], (QJsonArray{0, 30280, QJsonArray{"lin", 0}}));
    QJsonArray page;
    page.append(chsRecList_GameRow("U1", "WL+"));
    page.append(chsRecList_GameRow("U2", "WL-"));
    page.append(chsRecList_GameRow("U3", "ST"));
    // A record the page repeats is listed again; both rows take the later result.
    page.append(chsRecList_GameRow("U4", "ST"));
    page.append(chsRecList_GameRow("U4", "WL-"));
    session.server.push(1, 30281, page);
    ASSERT_TRUE(wait_Until([&] { return list->isVisible(); }, 5000));
    TZQReportListView* rows = list->LstVw_UserSGF;
    ASSERT_EQ(rows->row_Count(), 5);
    EXPECT_EQ(list->windowTitle(), form->LANG_DIC->CAP_SRVSGF + QStringLiteral(" : Lin"));
    const QColor grey = rows->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(rows->cell_Color(rows->item_At(0), 0), QColor(128, 0, 0));
    EXPECT_EQ(rows->cell_Color(rows->item_At(1), 0), grey);
    EXPECT_EQ(rows->cell_Color(rows->item_At(2), 0), QColor(0, 0, 255));
    EXPECT_EQ(rows->get_Cell(rows->item_At(3), 0), QStringLiteral("U4"));
    EXPECT_EQ(rows->cell_Color(rows->item_At(3), 0), grey);
    EXPECT_EQ(rows->cell_Color(rows->item_At(4), 0), grey);
    EXPECT_TRUE(list->get_Pages().is_Complete());

    open_Row(rows, 1);
    ASSERT_TRUE(wait_Sent(30282, 1));
    EXPECT_EQ(sent(30282)[0], (QJsonArray{0, 30282, "U2"}));
    EXPECT_FALSE(rows->isEnabled());
    session.server.push(1, 30283, chsRecList_Fixture());
    ASSERT_TRUE(wait_Until([&] { return !list->isVisible(); }, 5000));
    auto* study = dynamic_cast<TDlgIChsQPStudy*>(form->user_ichsqpdlg.data());
    ASSERT_TRUE(study);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->parentWidget(), list);
    EXPECT_EQ(study->Mng_QPStudy->Index_QPStep, 12);
    study->close();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(rows->isEnabled());
    EXPECT_EQ(rows->row_Count(), 5);
}

// The listed user's result from black's result code, in each game's codes.
TEST(ChessRecordRows, ResultIsTheListedUsersSide) {
    using R = TZQPagedRecordList;
    struct ResultCase {
        const char* code;
        const char* listed;
        R::Result result;
    };
    // kaz played black.
    const ResultCase international[] = {
        {"WL-", "kaz", R::ResultWon}, {"WL-", "lin", R::ResultOther}, {"WL+", "lin", R::ResultWon},
        {"WH+", "kaz", R::ResultDraw}, {"ST", "lin", R::ResultDraw}, {"WL-", "", R::ResultWon}};
    const ResultCase chinese[] = {
        {"RL-", "kaz", R::ResultWon}, {"RJ-", "lin", R::ResultOther}, {"RL+", "lin", R::ResultWon},
        {"SJT", "kaz", R::ResultDraw}, {"RM-", "", R::ResultWon}};
    for (const ResultCase& c : international) {
        SCOPED_TRACE(std::string(c.code) + " " + c.listed);
        EXPECT_EQ(TZQICRecordRows::get_ListedResult(c.code, "kaz", c.listed), c.result);
    }
    for (const ResultCase& c : chinese) {
        SCOPED_TRACE(std::string(c.code) + " " + c.listed);
        EXPECT_EQ(TZQCCRecordRows::get_ListedResult(c.code, "kaz", c.listed), c.result);
    }
}

// A record that opens no study dialog gives the list back at once: with a
// text that does not read the user is told so, and with a study dialog
// already shown that one stays and comes to the front.
TEST_F(ChessRecordLists, AUserRecordThatOpensNoStudyGivesTheListBack) {
    auto* list = dynamic_cast<TDlgIChsUsQPList*>(form->USICHS_QPDLG.data());
    ASSERT_TRUE(list);
    list->ask_UserRecords(QStringLiteral("lin"), QStringLiteral("Lin"));
    ASSERT_TRUE(wait_Sent(30280, 1));
    session.server.push(1, 30281, chsRecList_GamePage(0, 3));
    ASSERT_TRUE(wait_Until([&] { return list->isVisible(); }, 5000));
    TZQReportListView* rows = list->LstVw_UserSGF;
    session.boxes.clear();

    // A record text that does not read.
    open_Row(rows, 0);
    ASSERT_TRUE(wait_Sent(30282, 1));
    EXPECT_FALSE(rows->isEnabled());
    session.server.push(1, 30283, QStringLiteral("not a record"));
    const QString error = form->LANG_DIC->ERR_SGFERROR;
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().contains(error); }, 5000));
    EXPECT_TRUE(rows->isEnabled());
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(form->user_ichsqpdlg);

    // A study dialog some room opened is on the screen.
    TZQChessStudyOpening opening;
    const QString record = chsRecList_Fixture();
    opening.fill = [record](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(record);
    };
    ASSERT_TRUE(form->open_ChessStudyDialog(ChessKindIChs, opening));
    QPointer<QWidget> shown = form->user_ichsqpdlg;
    ASSERT_TRUE(shown && shown->isVisible());
    session.boxes.clear();
    open_Row(rows, 1);
    ASSERT_TRUE(wait_Sent(30282, 2));
    session.server.push(1, 30283, record);
    ASSERT_TRUE(wait_Until([&] { return rows->isEnabled(); }, 5000));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(form->user_ichsqpdlg.data(), shown.data());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(session.boxes.texts().isEmpty());
}

// The demo's server answers every list of the Chinese-chess review room, and
// its broadcast record opens at its last move.
TEST(ChessRecordListsDemo, TheChineseChessListsAreAnsweredAndARecordOpens) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
    TMainForm* form = session.form.get();
    form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                            std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
    TZQRoomMakers makers = form->get_RoomMakers();
    TFMCCQPPc::register_Maker(makers, *form);
    form->set_RoomMakers(makers);
    form->RES_MIX->IC_StoneMove = false;
    show_Started(form);
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form->is_LoggedIn(); }, 5000));

    form->findChild<QAction*>(QStringLiteral("Mnu_QPPC_CC"))->trigger();
    auto* room = dynamic_cast<TFMCCQPPc*>(form->get_RoomFrame(LocalRoomRecordViewerCChs));
    ASSERT_TRUE(room);
    room->Mnu_ServerSGF->trigger();
    TDlgCChsSvQPList& lists = *room->get_ListDialog();
    const struct {
        int type;
        TZQServRecordDialog::List list;
        int rows;
    } cases[] = {{0, TZQServRecordDialog::SelfList, 4},
                 {1, TZQServRecordDialog::VrGmList, 1},
                 {2, TZQServRecordDialog::BocList, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.type > 0) {
            lists.CmBox_QPType->setCurrentIndex(c.type);
            lists.SBtn_SrhUserIdClick();
        }
        TZQReportListView* view = lists.LstVw_Lists[c.list];
        EXPECT_TRUE(wait_Until([&] { return view->row_Count() == c.rows && view->isEnabled(); },
                               5000));
    }
    open_Row(lists.LstVw_Lists[TZQServRecordDialog::BocList], 0);
    EXPECT_TRUE(wait_Until([&] { return room->get_Board().Index_QPStep == 4; }, 5000));
    EXPECT_TRUE(room->is_BocRecord());
}
