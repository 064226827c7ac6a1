// The server's Go record lists against the scripted game server: one user's
// records, page by page, and a record opened on a look-on board; the record
// viewer with its own list dialog, a relayed record and its diagrams.

#include "tests/client/ClientSession.h"
#include "tests/client/ReportListInput.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPagedRecordList.h"
#include "client/CZQRoomMakers.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/GoLangText.h"
#include "go/rooms/CDialogServSGF.h"
#include "go/rooms/CDialogUserSGF.h"
#include "go/rooms/CFMGOQPPc.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The tests push this as the answer to an opened record row. Its PB and PW names return in the
// look-on board's caption, so a change here must be matched in the caption check of
// PagesColoursAndTheOpenedRecord.
const QString RecordListsSgf =
    QStringLiteral("(;GM[1]FF[4]SZ[19]PB[Kaz]PW[Lin]RE[W+R];B[pd];W[dp];B[pp];W[dd])");

// One game row of the wire: lin plays white against kaz.
QJsonArray game_RowOnWire(int number, const QString& result) {
    // The order of the fields is the wire format. The list arranges them differently: lin's level
    // 21 is the fifth field here, but the test reads it back from list column 3.
    return QJsonArray{QStringLiteral("R%1").arg(number), "2026-12-01", "lin", "Lin", 21, "kaz",
                      "Kaz", 18, 1, 1, result, 100 + number, 0};
}

// The number picks the result as well as the id: 0 gives "WM+", 2 gives "ST" and any other number
// "BM+". Rows 0, 1 and 2 of a page starting at 0 therefore cover the three colours the lists use.
QJsonArray game_PageOnWire(const QList<int>& numbers) {
    // Rows are appended one at a time so that each stays a nested element. Braces around a lone
    // QJsonArray may copy the inner array instead, which would turn a page of one row into a flat
    // list of fields.
    QJsonArray page;
    for (int number : numbers)
        page.append(game_RowOnWire(number, number == 0 ? "WM+" : number == 2 ? "ST" : "BM+"));
    return page;
}

// Counts up from first: numbers_From(0, 28) gives 0 to 27, so the row index and the number in the
// record id agree on a first page.
QList<int> numbers_From(int first, int count) {
    QList<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers << first + i;
    return numbers;
}

// A logged-in main window with the record dialogs, the record viewer and the
// look-on board as the program hands them over.
class RecordListsTest : public ::testing::Test {
protected:
    void SetUp() override { start(QStringLiteral("server_records.json")); }
    // Takes the scenario as a parameter so that a fixture can run the same preparation against
    // another script. A failed assertion leaves only this function, so an overriding SetUp that
    // goes on afterwards has to check for it.
    void start(const QString& scenario) {
        ASSERT_TRUE(session.start(scenario));
        form = session.form.get();
        // As the program does: record texts from the window's dictionary.
        gotext::set_Lookup([dic = form->LANG_DIC](const QString& key) {
            // The lookup is global to gotext and holds this window's dictionary pointer, which is
            // why TearDown replaces it with an empty one before the session goes away.
            return dic->get_TextByKey(key);
        });
        // The makers are handed over before the window is shown and the login typed.
        // UserRecordList takes the dialog from USSGF_DLG as soon as start returns, without opening
        // it first. The lambdas read form when they are called, not when they are stored.
        TZQRoomMakers makers;
        makers.GoUserSGFDialog = [this]() -> QWidget* { return new TDialogUserSGF(*form); };
        makers.GoQPPcRoom = [this]() -> TZQGoFrameInterface* { return new TFMGOQPPc(*form); };
        makers.GoStudyDialog = [this]() -> QWidget* { return new TDialogGameLookOn(*form); };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("secret"));
        // The login is answered through the event loop, so the tests begin only once the hall can
        // find lin, whose records they ask for.
        ASSERT_TRUE(wait_Until(
            [&] { return form->frame_hall->get_UserInfo_InAll(QStringLiteral("lin")); }, 8000));
    }
    // GoogleTest runs this even when SetUp failed, so form may still be null here. The window is
    // hidden while the session that owns it is still alive.
    void TearDown() override {
        gotext::set_Lookup({});
        if (form)
            form->hide();
    }
    // Looks the tab up anew on each call and gives null when there is no viewer tab or the frame
    // is of another type. Tests assert the result before they dereference it.
    TFMGOQPPc* viewer() const {
        return dynamic_cast<TFMGOQPPc*>(form->get_RoomFrame(LocalRoomRecordViewerGo));
    }

    MainFormSession session;
    // Borrowed from session.form, which owns the window; null until the session has started.
    TMainForm* form = nullptr;
};

class UserRecordList : public RecordListsTest {
protected:
    void SetUp() override {
        // The base preparation may have stopped at a failed assertion with form still null, hence
        // the check before form is used below.
        RecordListsTest::SetUp();
        if (HasFatalFailure())
            return;
        dialog = dynamic_cast<TDialogUserSGF*>(form->USSGF_DLG.data());
        ASSERT_TRUE(dialog);
    }
    // Whole messages with head 125, in the order they came, so an entry compares against the full
    // array: 0, the head, then the user id and the page number.
    QList<QJsonArray> requests() const { return session.server.heads(125); }

    TDialogUserSGF* dialog = nullptr;
};

} // namespace

// Follows one user's list from the first request to an opened record: page 0 is pushed and
// checked, scrolling fetches page 1, a short page ends the paging, and a double click swaps the
// dialog for the look-on board. The steps build on each other's rows and request counts, so their
// order matters.
TEST_F(UserRecordList, PagesColoursAndTheOpenedRecord) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    form->dotrs_ReqUserSGFListSingle(QStringLiteral("lin"), QStringLiteral("Lin"), 0);
    ASSERT_TRUE(wait_Until([&] { return !requests().isEmpty(); }, 5000));
    EXPECT_EQ(requests()[0], (QJsonArray{0, 125, QJsonArray{"lin", 0}}));
    // 28 rows leave the list open for another page, whereas the five rows pushed later complete
    // it.
    session.server.push(1, 126, game_PageOnWire(numbers_From(0, 28)));
    ASSERT_TRUE(wait_Until([&] { return dialog->isVisible(); }, 5000));
    EXPECT_EQ(dialog->windowTitle(), d.CAP_SRVSGF + QStringLiteral(" : Lin"));
    TZQReportListView* list = dialog->LstVw_UserSGF;
    // Taken from the list's own palette, since the shade of disabled text depends on the platform
    // style.
    ASSERT_EQ(list->row_Count(), 28);
    // Lin played white: black losing is his win, a draw is blue, the rest grey.
    const QColor grey = list->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(list->cell_Color(list->item_At(0), 0), QColor(128, 0, 0));
    EXPECT_EQ(list->cell_Color(list->item_At(1), 0), grey);
    EXPECT_EQ(list->cell_Color(list->item_At(2), 0), QColor(0, 0, 255));
    EXPECT_EQ(list->get_Cell(list->item_At(0), 3), TZQGoUserInfo::getUserLevelString(21));
    // The type, mode and result the server sends are shown in words.
    for (int column : {6, 7, 8})
        EXPECT_FALSE(list->get_Cell(list->item_At(0), column).isEmpty()) << column;

    // The scroll bar at its end asks for page 1 once.
    QScrollBar* bar = list->tree()->verticalScrollBar();
    // Fewer rows than a page fit, so the list can scroll.
    dialog->resize(dialog->width(), 200);
    // The new size takes effect in the scroll range only after events are processed. Without the
    // wait the bar could still have a maximum of 0 and no end to scroll to.
    ASSERT_TRUE(wait_Until([&] { return bar->maximum() > 0; }, 2000));
    bar->setValue(bar->maximum());
    turn_WheelOver(list);
    ASSERT_TRUE(wait_Until([&] { return requests().size() == 2; }, 5000));
    EXPECT_EQ(requests()[1], (QJsonArray{0, 125, QJsonArray{"lin", 1}}));
    // A short page that repeats a listed record adds the others and ends the paging.
    const qsizetype boxesBefore = session.boxes.texts().size();
    // R3 is already listed, so 28 + 5 - 1 gives the 32 rows awaited next.
    session.server.push(1, 126, game_PageOnWire({3, 28, 29, 30, 31}));
    ASSERT_TRUE(wait_Until([&] { return list->row_Count() == 32; }, 5000));
    EXPECT_TRUE(dialog->get_Pages().is_Complete());
    bar->setValue(bar->maximum());
    turn_WheelOver(list);
    // Nothing visible marks a request that is not sent. The round trip gives a wrongly sent one
    // time to reach the server before the count is compared; otherwise the check could pass too
    // early.
    ASSERT_TRUE(round_Trip(*form, session.server));
    EXPECT_EQ(requests().size(), 2);
    EXPECT_EQ(session.boxes.texts().size(), boxesBefore);

    // A double click asks for the record; its answer opens the look-on board.
    open_Row(list, 17);
    ASSERT_TRUE(wait_Until([&] { return !session.server.heads(128).isEmpty(); }, 5000));
    EXPECT_EQ(session.server.heads(128)[0], (QJsonArray{0, 128, "R17"}));
    // The list stays disabled while the record is on its way and is enabled again once the answer
    // has come, even though the dialog is hidden by then.
    EXPECT_FALSE(list->isEnabled());
    session.server.push(1, 129, RecordListsSgf);
    // The look-on dialog may not exist until the answer arrives, so the pointer is tested before
    // its visibility.
    ASSERT_TRUE(wait_Until([&] { return form->user_sgfsddlg && form->user_sgfsddlg->isVisible(); },
                           5000));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(list->isEnabled());
    // Its caption names both players and the result.
    auto* study = dynamic_cast<TDialogGameLookOn*>(form->user_sgfsddlg.data());
    ASSERT_TRUE(study);
    // The result is read from the board itself rather than written out as "W+R", because the
    // caption shows the board's own wording.
    EXPECT_EQ(study->windowTitle(), QStringLiteral("Kaz (") + d.CAP_BLACK + QStringLiteral(")--Lin (") +
                                        d.CAP_WHITE + QStringLiteral(")   ") + d.CAP_SGFRESULT +
                                        QStringLiteral(" : ") + study->get_ResultString());
}

// The answer is pushed without a request before it, so the message must come from the empty page
// alone. The dialog, which a filled page would show, stays hidden.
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

namespace {

// Relayed-game rows of the wire.
QJsonArray relay_PageOnWire(const QList<int>& numbers) {
    QJsonArray page;
    for (int number : numbers)
        page.append(QJsonArray{QStringLiteral("R%1").arg(number), "2026-11-30", "Title match",
                               "Lin", "9d", "Kaz", "8d", "B+R", 60});
    return page;
}

// 60 moves that capture nothing: black on rows 3 and 4, white on rows 16 and 17.
QString record_OfSixtyMoves() {
    QString record = QStringLiteral("(;GM[1]FF[4]SZ[19]PB[Kaz]BR[8d]PW[Lin]WR[9d]RE[B+R]");
    // Each turn adds a black and a white move, 60 in all. Turn 0 gives B[ac] and W[ap]; turn 15
    // returns to column a one row further with B[ad] and W[aq]; turn 29 ends with B[od] and W[oq].
    // The colours never touch, so every stone stays on the board.
    for (int i = 0; i < 30; ++i) {
        const QChar column(u'a' + i % 15);
        record += QStringLiteral(";B[%1%2]").arg(column).arg(QChar(u'c' + i / 15));
        record += QStringLiteral(";W[%1%2]").arg(column).arg(QChar(u'p' + i / 15));
    }
    return record + QLatin1Char(')');
}

class RecordViewer : public RecordListsTest {};

class RecordViewerDemo : public RecordListsTest {
protected:
    // Replaces the base SetUp rather than extending it, so the window starts only once, with the
    // demo scenario.
    void SetUp() override { start(QStringLiteral("demo_login.json")); }
};

} // namespace

// Takes the viewer from an empty tab to a relayed record, then to one of that record's diagrams on
// the look-on board. Each stage needs the one before: the list must hold R17 before it is opened,
// and the board must stand at move 12 before D12 can be chosen.
TEST_F(RecordViewer, ListsRelayedRecordsAndShowsOneWithItsDiagrams) {
    ScriptedServer& server = session.server;
    const TZQGOLangDic& d = *form->LANG_DIC;
    QAction* openViewer = form->Mnu_QPPC->actions().at(0);
    openViewer->trigger();
    ASSERT_TRUE(viewer());
    TFMGOQPPc& room = *viewer();
    EXPECT_EQ(form->PageControl_Main->currentWidget(), &room);
    EXPECT_EQ(form->PageControl_Main->tabText(form->PageControl_Main->currentIndex()), d.QP_QPAPPC);
    EXPECT_EQ(room.get_FrameTitleInfo(), d.QP_QPAPPC);
    // With no record loaded there is nothing to step through. The start button is checked again,
    // enabled, after the record has arrived.
    for (TZQImgGdiBitBtn* step : {room.Btn_goStart, room.Btn_goPres5, room.Btn_goPres,
                                  room.Btn_goNext, room.Btn_goNext5, room.Btn_goEnd,
                                  room.Btn_goJump})
        EXPECT_FALSE(step->isEnabled()) << step->objectName().toStdString();
    // A second choice shows the same tab.
    form->PageControl_Main->setCurrentIndex(0);
    openViewer->trigger();
    EXPECT_EQ(form->PageControl_Main->currentWidget(), &room);
    EXPECT_EQ(form->get_AllRoomFrame().size(), 1);

    // The room's own list dialog, with the broadcast tab, asks for the own records.
    room.Mnu_ServerSGF->trigger();
    TDialogServSGF& lists = *room.get_ListDialog();
    ASSERT_TRUE(lists.isVisible());
    EXPECT_TRUE(lists.PgCtrl_SgfList->isTabVisible(TDialogServSGF::BocList));
    ASSERT_TRUE(wait_Until([&] { return !server.heads(130).isEmpty(); }, 5000));
    // The last value is the page number, which becomes 1 in the later request for relayed records.
    // The answers pushed below repeat the -102 of the request.
    EXPECT_EQ(server.heads(130)[0], (QJsonArray{0, 130, QJsonArray{1001, "tester", -102, 0}}));
    server.push(1, 131, QJsonArray{"tester", -102, game_PageOnWire({0, 1})});
    ASSERT_TRUE(wait_Until([&] { return !lists.is_InRequest(); }, 5000));
    EXPECT_EQ(lists.LstVw_Lists[TDialogServSGF::SelfList]->row_Count(), 2);

    // All relayed-game records, page by page.
    lists.CmBox_QPType->setCurrentIndex(1);
    lists.SBtn_SrhUserIdClick();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(1400).isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(1400)[0], (QJsonArray{0, 1400, QJsonArray{1003, "", -102, 0}}));
    server.push(1, 1401, QJsonArray{-102, relay_PageOnWire(numbers_From(0, 28))});
    TZQReportListView* relayed = lists.LstVw_Lists[TDialogServSGF::VrGmList];
    ASSERT_TRUE(wait_Until([&] { return relayed->row_Count() == 28; }, 5000));
    EXPECT_EQ(lists.PgCtrl_SgfList->currentIndex(), int(TDialogServSGF::VrGmList));
    lists.resize(lists.width(), 220);
    QScrollBar* bar = relayed->tree()->verticalScrollBar();
    ASSERT_TRUE(wait_Until([&] { return bar->maximum() > 0; }, 2000));
    bar->setValue(bar->maximum());
    turn_WheelOver(relayed);
    ASSERT_TRUE(wait_Until([&] { return server.heads(1400).size() == 2; }, 5000));
    EXPECT_EQ(server.heads(1400)[1], (QJsonArray{0, 1400, QJsonArray{1003, "", -102, 1}}));
    const qsizetype boxesBefore = session.boxes.texts().size();
    // Works as in the single user's dialog: the repeated R3 is skipped, giving 32 rows, and the
    // short page ends the paging. The second scroll must therefore leave the count of 1400
    // requests at 2.
    server.push(1, 1401, QJsonArray{-102, relay_PageOnWire({3, 28, 29, 30, 31})});
    ASSERT_TRUE(wait_Until([&] { return relayed->row_Count() == 32; }, 5000));
    bar->setValue(bar->maximum());
    turn_WheelOver(relayed);
    ASSERT_TRUE(round_Trip(*form, server));
    EXPECT_EQ(server.heads(1400).size(), 2);
    EXPECT_EQ(session.boxes.texts().size(), boxesBefore);

    // The record with diagrams at moves 12 and 40.
    open_Row(relayed, 17);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(1408).isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(1408)[0], (QJsonArray{0, 1408, QJsonArray{-102, "R17"}}));
    // The first value is the move the diagram belongs to, the second the id that the note page
    // hands back, the third its record and the last the commentator's note.
    const QJsonArray atTwelve{12, "D12", "(;GM[1]SZ[19];B[jj];W[kk])", "", "A <b>fight</b>"};
    const QJsonArray atForty{40, "D40", "(;GM[1]SZ[19];B[dd])", "", "Later"};
    QJsonArray diagrams;
    diagrams.append(atTwelve);
    diagrams.append(atForty);
    server.push(1, 1409, QJsonArray{-102, record_OfSixtyMoves(), diagrams});
    // A loaded record is shown at its last move, so index 60 proves that all the moves of
    // record_OfSixtyMoves were played.
    ASSERT_TRUE(wait_Until([&] { return room.get_Board().St_Index == 60; }, 5000));
    EXPECT_FALSE(lists.isVisible());
    EXPECT_TRUE(room.Memo_QPInfo->toPlainText().contains(QStringLiteral(" ==============")));
    EXPECT_TRUE(room.get_FrameTitleInfo().contains(QStringLiteral("Lin")));
    EXPECT_TRUE(room.get_FrameTitleInfo().contains(QStringLiteral("Kaz")));
    EXPECT_TRUE(room.Btn_goStart->isEnabled());

    room.Edit_GoJump->setText(QStringLiteral("12"));
    click(room.Btn_goJump);
    EXPECT_EQ(room.get_Board().St_Index, 12);
    // The note is the commentator's text, shown as text.
    EXPECT_TRUE(room.WB_GMVaryMsg->toPlainText().contains(QStringLiteral("A <b>fight</b>")));
    // Only this move's diagram ids are taken from the page.
    EXPECT_FALSE(room.WB_GMVaryMsg->setElementValue(QStringLiteral("hd_scdgmpt"), "D40") &&
                 room.WB_GMVaryMsg->clickElement(QStringLiteral("hd_scdgevent")) &&
                 form->user_sgfsddlg);
    // A choice takes two steps on the page: the id is put in one element, then a click on the
    // other reports it. D40 was tried just before and must open nothing, as it belongs to move 40
    // while the board stands at 12.
    ASSERT_TRUE(room.WB_GMVaryMsg->setElementValue(QStringLiteral("hd_scdgmpt"), "D12"));
    room.WB_GMVaryMsg->clickElement(QStringLiteral("hd_scdgevent"));
    auto* study = dynamic_cast<TDialogGameLookOn*>(form->user_sgfsddlg.data());
    ASSERT_TRUE(study && study->isVisible());
    const TZQGoBoard& board = *study->Mng_LookOn->Logic_Board;
    // In SGF letters counted from 0, j is 9 and k is 10, so B[jj] and W[kk] of D12 land on these
    // points. Colour 1 is black and 2 is white. Both points lie on the diagonal, so swapping
    // column and row would not change the result.
    EXPECT_EQ(board.get_StoneColor(9, 9), 1);
    EXPECT_EQ(board.get_StoneColor(10, 10), 2);
}

TEST_F(RecordViewer, LocalFileAddsItsHeaderAndABadFileKeepsTheRecord) {
    form->Mnu_QPPC->actions().at(0)->trigger();
    ASSERT_TRUE(viewer());
    TFMGOQPPc& room = *viewer();
    // The handler below reads this variable by reference, so giving it a new path later changes
    // which file the next dialog returns without installing another handler.
    QString answer = QStringLiteral(ZQ_FIXTURES_DIR "/go/club_game.sgf");
    platform::FileDialog::Request asked;
    const auto previous = platform::FileDialog::setHandler([&](const auto& request) {
        asked = request;
        return answer;
    });
    room.Mnu_LocalSGF->trigger();
    EXPECT_EQ(asked.folder, form->get_QiPuRtPath_Go());
    EXPECT_EQ(asked.filter, form->LANG_DIC->MSG_SGFFILE + QStringLiteral(" (*.sgf)"));
    EXPECT_EQ(room.get_Board().St_Index, 12);
    EXPECT_TRUE(room.get_FrameTitleInfo().contains(QStringLiteral("Sala")));
    const QString memo = room.Memo_QPInfo->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("Club game")));
    // Every value under its caption.
    const QStringList lines = memo.split(QLatin1Char('\n'));
    const TZQGOLangDic& d = *form->LANG_DIC;
    // Whole lines are compared, not fragments, so a value printed under the wrong caption fails.
    // The 12 moves agree with the board index checked above.
    for (const QString& line : {" " + d.CAP_BLACK + ": Mori( 5k )", " " + d.CAP_WHITE + ": Sala( 3k )",
                                " " + d.CAP_SGFCOUNT + ": 12"})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << memo.toStdString();
    const QString resultCaption = " " + d.CAP_SGFRESULT + ": ";
    // The wording of the result is left open: the line only has to start with its caption and have
    // something after it. The assertion that follows guards the dereference of the iterator.
    const auto result = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return l.startsWith(resultCaption); });
    ASSERT_NE(result, lines.end());
    EXPECT_GT(result->size(), resultCaption.size());
    // A file that is no record leaves the shown one; header lines pile up until cleared.
    QTemporaryDir folder;
    answer = folder.filePath(QStringLiteral("broken.sgf"));
    QFile broken(answer);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The property value is never closed, so the text cannot be read as a record. Closing the file
    // writes the bytes out before the viewer opens it.
    broken.write("(;B[");
    broken.close();
    room.Mnu_LocalSGF->trigger();
    EXPECT_EQ(room.get_Board().St_Index, 12);
    // The entire memo is compared, so the failed load may neither clear the old header nor add
    // lines of its own.
    EXPECT_EQ(room.Memo_QPInfo->toPlainText(), memo);
    answer = QStringLiteral(ZQ_FIXTURES_DIR "/go/club_game.sgf");
    room.Mnu_LocalSGF->trigger();
    // Loading the same file again appends its header below the first, hence two titles until the
    // clear button is used.
    EXPECT_EQ(room.Memo_QPInfo->toPlainText().count(QStringLiteral("Club game")), 2);
    click(room.Btn_ClrInfo);
    EXPECT_TRUE(room.Memo_QPInfo->toPlainText().isEmpty());
    // Try moves: back steps only, and the way back to the record.
    click(room.Btn_Study);
    EXPECT_TRUE(room.Btn_goPres->isEnabled());
    EXPECT_FALSE(room.Btn_goNext->isEnabled());
    EXPECT_FALSE(room.Btn_Study->isEnabled());
    EXPECT_TRUE(room.Btn_Restore->isEnabled());
    click(room.Btn_Restore);
    // The next button comes back although a freshly loaded record stands at its last move; leaving
    // the try moves is enough to enable it.
    EXPECT_TRUE(room.Btn_goNext->isEnabled());
    EXPECT_FALSE(room.Btn_Restore->isEnabled());
    // Puts back the handler that was there before, since this one refers to local variables of the
    // test.
    platform::FileDialog::setHandler(previous);
}

// No answer is pushed here: the demo scenario has to reply to the requests by itself. The checks
// on its data are mostly lower bounds, so the demo lists and records can grow without breaking the
// test.
TEST_F(RecordViewerDemo, TheDemoServerGivesTheViewerRecordsAndDiagrams) {
    form->Mnu_QPPC->actions().at(0)->trigger();
    TFMGOQPPc* room = viewer();
    ASSERT_TRUE(room);
    room->Mnu_ServerSGF->trigger();
    TDialogServSGF& lists = *room->get_ListDialog();
    ASSERT_TRUE(wait_Until([&] { return !lists.is_InRequest(); }, 5000));
    EXPECT_GT(lists.LstVw_Lists[TDialogServSGF::SelfList]->row_Count(), 0);
    lists.CmBox_QPType->setCurrentIndex(1);
    lists.SBtn_SrhUserIdClick();
    TZQReportListView* relayed = lists.LstVw_Lists[TDialogServSGF::VrGmList];
    // Rows alone are not enough; the request must also be over before one of them is opened.
    ASSERT_TRUE(wait_Until([&] { return relayed->row_Count() > 0 && !lists.is_InRequest(); }, 5000));
    open_Row(relayed, 0);
    ASSERT_TRUE(wait_Until([&] { return room->is_BocRecord(); }, 5000));
    EXPECT_GT(room->get_Board().St_Index, 30);
    room->Edit_GoJump->setText(QStringLiteral("12"));
    click(room->Btn_goJump);
    EXPECT_TRUE(room->WB_GMVaryMsg->toPlainText().contains(QStringLiteral("The cut at the centre")));
}

TEST_F(RecordViewer, SearchesTheOwnAndOtherRecords) {
    ScriptedServer& server = session.server;
    const TZQGOLangDic& d = *form->LANG_DIC;
    form->Mnu_QPPC->actions().at(0)->trigger();
    ASSERT_TRUE(viewer());
    viewer()->Mnu_ServerSGF->trigger();
    TDialogServSGF& lists = *viewer()->get_ListDialog();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(130).isEmpty(); }, 5000));
    // An empty own page completes the list and tells the user.
    server.push(1, 131, QJsonArray{"tester", -102, QJsonArray{}});
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().contains(d.MSG_NOQPLISTINFO); }, 5000));
    // An empty page counts as the last one, so the own list is complete with no rows at all.
    EXPECT_TRUE(lists.get_Pages(TDialogServSGF::SelfList).is_Complete());

    // A key that needs a text asks for one; the own id goes to the own tab.
    lists.ComboBox_SchKey->setCurrentIndex(1); // user id
    lists.SBtn_SrhUserIdClick();
    EXPECT_TRUE(session.boxes.texts().contains(d.MSG_INPUT_ERROR + QStringLiteral(" : ") +
                                               d.CAP_USERID));
    // Moves away from the own tab first; otherwise the switch back to it could not be seen.
    lists.PgCtrl_SgfList->setCurrentIndex(TDialogServSGF::VrGmList);
    lists.Edit_UserId->setText(QStringLiteral("tester"));
    lists.SBtn_SrhUserIdClick();
    EXPECT_EQ(lists.PgCtrl_SgfList->currentIndex(), int(TDialogServSGF::SelfList));
    EXPECT_TRUE(lists.Edit_UserId->text().isEmpty());
    // The own list was already completed by the empty page, so searching for the own id only shows
    // its tab and the count stays at 1.
    EXPECT_EQ(server.heads(130).size(), 1);

    // Another user's records, coloured for him: lin played white, black lost.
    lists.Edit_UserId->setText(QStringLiteral("lin"));
    lists.SBtn_SrhUserIdClick();
    ASSERT_TRUE(wait_Until([&] { return server.heads(130).size() == 2; }, 5000));
    EXPECT_EQ(server.heads(130)[1], (QJsonArray{0, 130, QJsonArray{1001, "lin", -102, 0}}));
    server.push(1, 131, QJsonArray{"lin", -102, game_PageOnWire({0, 1})});
    TZQReportListView* other = lists.LstVw_Lists[TDialogServSGF::OtherList];
    ASSERT_TRUE(wait_Until([&] { return other->row_Count() == 2; }, 5000));
    EXPECT_EQ(lists.PgCtrl_SgfList->currentIndex(), int(TDialogServSGF::OtherList));
    // Row 0 carries "WM+", a win for lin as white, so it gets the win colour although the
    // logged-in user is tester.
    EXPECT_EQ(other->cell_Color(other->item_At(0), 0), QColor(128, 0, 0));
    // Two rows make a short page, so this list is complete after page 0 without a further request.
    EXPECT_TRUE(lists.get_Pages(TDialogServSGF::OtherList).is_Complete());
}
