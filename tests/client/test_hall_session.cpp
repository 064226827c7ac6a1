// The hall against the scripted game server: the lists after login, updates
// pushed by the server, sorting, auto match and the hall chat.

#include "tests/client/ClientSession.h"
#include "tests/support/LayoutSettled.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CDialogIptPwd.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBoxRecorder.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

namespace {

// A logged-in client in its own program folder against hall_lists.json.
class HallSession : public ::testing::Test {
protected:
    // The order matters: the server's ports exist only once it has started and go into the program
    // folder, and the settings name must point there before the form is created. Login needs the
    // shown form. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(server.start(QStringLiteral("hall_lists.json"), folder + "record.jsonl"));
        ASSERT_TRUE(make_ProgramFolder(folder, server.tcpPort, server.udpPort));
        // The name is static state shared by the whole process, so each test sets it again for its
        // own temporary folder.
        TZQGOSettingInfoDic::set_SettingFileName(folder + QStringLiteral("ZQGo.INI"));
        form = TMainForm::create_MainForm(folder);
        ASSERT_TRUE(form);
        // An empty handler, so that nothing happens to the test process when the form reports the
        // end of the program.
        form->OnProgramEnd = [] {};
        // No page of the service is fetched in a test.
        form->LANG_DIC->NTURL_WBBOC.clear();
        form->LANG_DIC->NTURL_WBADV.clear();
        form->show();
        hall = form->frame_hall;
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("secret"));
        // Login is answered over the network, so the event loop must run until the hall is shown
        // and its pane has a page. The lists may still be on their way; each test waits for the
        // rows or records it needs.
        ASSERT_TRUE(
            wait_Until([&] { return hall->isVisible() && hall->WBsw_HallInfo->hasPage(); }, 8000));
    }

    // The form is null when SetUp stopped before creating it, hence the check.
    void TearDown() override {
        // A closed window is hidden before it goes, as at the end of the program.
        if (form)
            form->hide();
    }

    // Sends a server message to the client.
    void push(int type, int head, const QJsonValue& body) {
        // The scripted server reads messages from its standard input, one per line, as [type,
        // head, body]. Compact JSON is needed because the indented form would spread one message
        // over several lines. The call returns before the client has seen anything, so a test must
        // wait for the effect.
        const QJsonArray msg{type, head, body};
        server.process.write(QJsonDocument(msg).toJson(QJsonDocument::Compact) + '\n');
    }

    // Reads the cells from top to bottom as the view shows them, so a comparison checks the order
    // of the rows as well as their contents.
    QStringList column(TZQReportListView* view, int col) const {
        QStringList texts;
        for (int row = 0; row < view->row_Count(); ++row)
            texts << view->get_Cell(view->item_At(row), col);
        return texts;
    }

    // Looks the tab up by its page, so the result does not depend on the position of the tab or on
    // hidden neighbours.
    QString tab_Text(QWidget* page) const {
        return hall->PgCtrl_Room->tabText(hall->PgCtrl_Room->indexOf(page));
    }

    // Members are destroyed in reverse order: the form goes first, while the box recorder, the
    // server and the folder with its files still exist. Keep the form below them.
    QTemporaryDir dir;
    ScriptedServer server;
    platform::MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> form;
    // Points into the form, which owns the frame; valid only while the form lives.
    TFrameHall* hall = nullptr;
};

// Builds a room record in the server's element order. Tests patch single elements by index: 8 is
// the second player's level and 12 the lock flag. Type 3 is listed by its game, where chess 0 is
// Go and 2 goes to ListView_RmInfo_IChs; type 9 is a relayed room.
QJsonArray room(int num, int type, int users, int chess, const QString& bklevel, int status) {
    return {num, type, users, chess, "Kaz", bklevel, 0, "", "", 0, status, "note", false, false, 1};
}

} // namespace

// Follows one set of rooms through several server messages. Every step builds on the rows left by
// the step before, so the expected numbers and counts are only right in this order.
TEST_F(HallSession, ListsFollowTheServer) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    ASSERT_TRUE(wait_Until([&] { return hall->ListView_RmInfo_Go->row_Count() == 3; }, 5000));
    EXPECT_EQ(tab_Text(hall->TabSht_RmGo), d.ROOM_ARGO + QStringLiteral(" ( 3 ) "));
    EXPECT_EQ(tab_Text(hall->TabSht_RmCChs), d.ROOM_ARCCHS + QStringLiteral(" ( 1 ) "));
    // Room 21 is the one Chinese chess room; the relayed room 91 is missing here although the hall
    // knows it.
    EXPECT_EQ(column(hall->ListView_RmInfo_All, 0), (QStringList{"11", "12", "13", "21"}));
    // The relayed room is known but listed only for managers.
    EXPECT_TRUE(hall->get_RoomInfo_InAll(91));
    EXPECT_EQ(hall->ListView_VRRm_ALL->row_Count(), 1);
    EXPECT_FALSE(hall->PgCtrl_Room->isTabVisible(hall->PgCtrl_Room->indexOf(hall->TabSht_VRRm)));
    // Numeric levels arrive as level texts.
    EXPECT_EQ(hall->ListView_RmInfo_Go->get_Cell(hall->ListView_RmInfo_Go->item_At(0), 4),
              QStringLiteral("18K"));

    // The own user heads the online list, filled from the list's own record.
    EXPECT_EQ(column(hall->ListView_UsInfo_All, 8),
              (QStringList{"tester", "kaz", "far", "lee", "busy"}));
    // Compares the objects and not their contents: a lookup of the own id must give the form's own
    // record, so that a change made through either is seen by both.
    EXPECT_EQ(hall->get_UserInfo_InAll(QStringLiteral("tester")), form->USER_INFO);
    EXPECT_EQ(form->USER_INFO->user_level, 19);

    // A second list updates the known room and adds a new one.
    // QJsonValue keeps the inner list an element: compilers differ on
    // whether QJsonArray{QJsonArray{...}} nests or copies.
    push(
        2, 102,
        QJsonArray{QJsonValue(QJsonArray{room(12, 3, 7, 0, "1D", 3), room(14, 3, 1, 0, "2D", 1)})});
    // Two rooms arrive but the list grows only from 3 to 4, because room 12 is already listed and
    // keeps its one row.
    ASSERT_TRUE(wait_Until([&] { return hall->ListView_RmInfo_Go->row_Count() == 4; }, 5000));
    TZQReportListView::Item* row12 = hall->ListView_RmInfo_Go->find_Item(0, QStringLiteral("12"));
    ASSERT_TRUE(row12);
    EXPECT_EQ(hall->ListView_RmInfo_Go->get_Cell(row12, 2), QStringLiteral("7"));
    // The last argument of room() is the status; 3 is shown as a game being played.
    EXPECT_EQ(hall->ListView_RmInfo_Go->get_Cell(row12, 7), d.ROOM_GMPLAY);
    EXPECT_EQ(tab_Text(hall->TabSht_RmGo), d.ROOM_ARGO + QStringLiteral(" ( 4 ) "));

    // A room that turns into a relayed room, or changes its game, moves with its rows.
    push(2, 102,
         QJsonArray{QJsonValue(QJsonArray{room(13, 9, 0, 0, "", 1), room(21, 3, 1, 2, "3", 1)})});
    // Room 91 was there before, and room 13 joins it because its type is now 9.
    ASSERT_TRUE(wait_Until([&] { return hall->ListView_VRRm_ALL->row_Count() == 2; }, 5000));
    // Relayed rooms are kept apart from the others, so room 13 must leave this manager and not
    // merely its row.
    EXPECT_FALSE(hall->ListMng_Room_All.get_room(13));
    EXPECT_EQ(column(hall->ListView_RmInfo_Go, 0), (QStringList{"11", "12", "14"}));
    // Room 21 changed its game but not its place: a known room keeps its row in the list of all
    // rooms, and 14 stays last.
    EXPECT_EQ(column(hall->ListView_RmInfo_All, 0), (QStringList{"11", "12", "21", "14"}));
    EXPECT_EQ(hall->ListView_RmInfo_CChs->row_Count(), 0);
    EXPECT_EQ(column(hall->ListView_RmInfo_IChs, 0), QStringList{"21"});
    // A tab without rooms shows its bare name, not a count of zero.
    EXPECT_EQ(tab_Text(hall->TabSht_RmCChs), d.ROOM_ARCCHS);

    // A user who leaves loses his row.
    push(2, 106, QStringLiteral("far"));
    // Waiting for the record to go is enough, since the row is expected to be gone with it in the
    // same step.
    ASSERT_TRUE(wait_Until([&] { return !hall->get_UserInfo_InAll(QStringLiteral("far")); }, 5000));
    EXPECT_FALSE(hall->ListView_UsInfo_All->find_Item(8, QStringLiteral("far")));

    // Rooms the server deletes go with their rows and the count.
    hall->roomAll_Delete(14);
    // Room 13 is a relayed room by now, so the same call must also find rooms outside the ordinary
    // lists. These calls act directly on the hall, so no wait is needed before the checks.
    hall->roomAll_Delete(13);
    EXPECT_EQ(column(hall->ListView_RmInfo_Go, 0), (QStringList{"11", "12"}));
    EXPECT_EQ(tab_Text(hall->TabSht_RmGo), d.ROOM_ARGO + QStringLiteral(" ( 2 ) "));
    EXPECT_FALSE(hall->get_RoomInfo_InAll(13));
    EXPECT_EQ(hall->ListView_VRRm_ALL->row_Count(), 1);
}

// Levels must be compared by strength and not as text. Sorted as text in descending order the
// three would read 5K, 1D, 18K; by level they read 1D, 5K, 18K, since a dan level stands above
// every kyu level.
TEST_F(HallSession, LevelHeaderSortsByLevel) {
    TZQReportListView* go = hall->ListView_RmInfo_Go;
    ASSERT_TRUE(wait_Until([&] { return go->row_Count() == 3; }, 5000));
    QHeaderView* header = go->tree()->header();
    // The first click sorts descending, the next ascending, on any list.
    emit header->sectionClicked(4);
    EXPECT_EQ(column(go, 4), (QStringList{"1D", "5K", "18K"}));
    emit hall->ListView_RmInfo_All->tree()->header()->sectionClicked(0);
    emit header->sectionClicked(4);
    // The click on the list of all rooms takes part in the alternation. If each list kept a
    // direction of its own, this second click on the Go list would already sort ascending.
    EXPECT_EQ(column(go, 4), (QStringList{"1D", "5K", "18K"}));
    emit header->sectionClicked(4);
    EXPECT_EQ(column(go, 4), (QStringList{"18K", "5K", "1D"}));

    // Sorting the online list keeps the own user first.
    emit hall->ListView_UsInfo_All->tree()->header()->sectionClicked(0);
    // The own user is not sorted with the others: his row stays on top whatever column and
    // direction are chosen.
    EXPECT_EQ(column(hall->ListView_UsInfo_All, 8).first(), QStringLiteral("tester"));
}

// One menu choice starts a chain: the hall asks the first candidate, each refusal asks the next,
// and after the last one the pane says that no game was found and the button is released.
TEST_F(HallSession, AutoMatchAsksEachCandidateThenGivesUp) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    // The manager holds the four other users; the own user has a row in the online list but is not
    // counted here. Starting earlier could leave out candidates.
    ASSERT_TRUE(wait_Until([&] { return hall->ListMng_User_All.count() == 4; }, 5000));
    hall->PopMenu_AutpAppGm->actions().at(0)->trigger();
    // The button is locked while the chain runs, so a second one cannot be started on top of it.
    EXPECT_FALSE(hall->Btn_AutoReq->isEnabled());
    // The server refuses for each candidate in turn; each answer asks the next.
    ASSERT_TRUE(wait_Until(
        [&] { return hall->WBsw_HallInfo->toPlainText().contains(d.MSG_GMAUTOAPPFAIL); }, 5000));
    // Messages the client sent with head 3, in order of arrival. Only kaz and lee are asked, each
    // once.
    EXPECT_EQ(server.heads(3), (QList<QJsonArray>{{0, 3, "kaz"}, {0, 3, "lee"}}));
    const QString pane = hall->WBsw_HallInfo->toPlainText();
    EXPECT_TRUE(pane.contains(QStringLiteral("Kaz ") + d.MSG_GAMEAPPLYREFUSE));
    EXPECT_TRUE(pane.contains(QStringLiteral("Lee ") + d.MSG_GAMEAPPLYOVERTIME));
    // The message that ends the chain must come once, not once for each candidate.
    EXPECT_EQ(pane.count(d.MSG_GMAUTOAPPFAIL), 1);
    EXPECT_TRUE(hall->Btn_AutoReq->isEnabled());
    EXPECT_FALSE(hall->is_AutoApping());
    // A full exchange with the server brings in whatever the client may still have sent, so the
    // count below would show a late third request.
    ASSERT_TRUE(round_Trip(*form, server));
    EXPECT_EQ(server.heads(3).size(), 2);
}

// The chat field serves two purposes: a slash followed by a room number enters that room, and
// other text is spoken to the hall.
TEST_F(HallSession, ChatEntersARoomOrSpeaksToTheHall) {
    ASSERT_TRUE(wait_Until([&] { return hall->get_RoomInfo_InAll(12); }, 5000));
    // Types a line and presses Return. sendEvent delivers the key at once, so the client has
    // handled the line when this returns.
    const auto say = [&](const QString& text) {
        hall->Edit_Chat->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(hall->Edit_Chat, &enter);
    };
    say(QStringLiteral("/12"));
    ASSERT_TRUE(wait_Until([&] { return server.heads(904).size() == 1; }, 5000));
    // The body is the room number and a password, which is empty because room 12 is not locked.
    EXPECT_EQ(server.heads(904)[0], (QJsonArray{0, 904, QJsonArray{12, ""}}));
    EXPECT_TRUE(hall->Edit_Chat->text().isEmpty());
    for (const QString& text : {QStringLiteral("/"), QStringLiteral("/0"), QStringLiteral("/ab")})
        say(text);
    // None of these is a usable room number: nothing after the slash, zero, and letters. All three
    // are spoken as plain text.
    ASSERT_TRUE(wait_Until([&] { return server.heads(902).size() == 3; }, 5000));
    // The -1 in front addresses the hall; a line for a room carries the room number there.
    EXPECT_EQ(server.heads(902)[2], (QJsonArray{2, 902, QJsonArray{-1, "tester", "/ab"}}));
    EXPECT_EQ(server.heads(904).size(), 1);

    // A blocked word is not sent; the pane asks for polite words instead.
    say(QStringLiteral("such a badword"));
    EXPECT_TRUE(
        hall->WBsw_HallInfo->toPlainText().contains(form->LANG_DIC->CAP_SYSWORDCIVILITYPLS));
    // Without this exchange a wrongly sent line could still be under way, and the unchanged count
    // would prove nothing.
    ASSERT_TRUE(round_Trip(*form, server));
    EXPECT_EQ(server.heads(902).size(), 3);

    // The tool column beside the tabs hides and shows again.
    QWidget* tools = form->Panel_RightTools;
    click(hall->Btn_HSRightTBar);
    // isVisibleTo asks whether the column itself is hidden, whatever the state of the windows
    // above it.
    EXPECT_FALSE(tools->isVisibleTo(tools->parentWidget()));
    EXPECT_EQ(hall->Btn_HSRightTBar->get_Caption(), form->LANG_DIC->CAP_SHOWRIGHTTOOLBAR);
    click(hall->Btn_HSRightTBar);
    EXPECT_TRUE(tools->isVisibleTo(tools->parentWidget()));
}

// The same menu is opened for an offline friend, for an online friend and from the pane. Which
// items are enabled, and whether one of them adds or removes a friend, depends on the user and on
// where the menu was opened.
TEST_F(HallSession, UserMenuFollowsWhereItOpens) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    TZQReportListView* friends = hall->ListView_Us_FdList;
    ASSERT_TRUE(wait_Until([&] { return hall->ListMng_User_PS.count() == 1; }, 5000));
    ASSERT_EQ(friends->row_Count(), 2);

    // A friend who leaves stays listed, offline and grey, without his picture.
    push(2, 106, QStringLiteral("kaz"));
    ASSERT_TRUE(wait_Until([&] { return !hall->get_UserInfo_InAll(QStringLiteral("kaz")); }, 5000));
    TZQReportListView::Item* kaz = friends->find_Item(8, QStringLiteral("kaz"));
    ASSERT_TRUE(kaz);
    EXPECT_EQ(friends->get_Cell(kaz, 7), d.USER_PSNOT);
    // Column 1 carries both the colour and the picture of the name; -1 below means that no picture
    // is set.
    EXPECT_EQ(friends->cell_Color(kaz, 1), QColor(128, 128, 128));
    EXPECT_EQ(friends->get_CellImage(kaz, 1), -1);

    // Opens the menu on a friend's row, found by the id in column 8. Is_InPage is set by hand
    // because the menu is opened by a direct call. Hiding the menu leaves the texts and enabled
    // states of its items in place, so they can be checked afterwards.
    const auto open_On = [&](const QString& id) {
        hall->PgCtrl_User->setCurrentWidget(hall->TabSht_UserFdList);
        friends->set_Selected(friends->find_Item(8, id));
        hall->Is_InPage = true;
        hall->open_UserMenu(friends, QPoint(10, 10));
        hall->PopMenu_User->hide();
    };
    open_On(QStringLiteral("kaz"));
    EXPECT_TRUE(hall->MenuUs_PlayApply->isEnabled());
    EXPECT_TRUE(hall->MenuUs_Usinfo->isEnabled());
    // What needs the other user to be online is off: the three game requests, the friend item,
    // messages and money.
    for (QAction* item : {hall->MenuUs_AplyGO, hall->MenuUs_AplyCCHS, hall->MenuUs_AplyICHS,
                          hall->MenuUs_UsAddFd, hall->MenuUs_SdMsg, hall->MenuUs_TrsMoney})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();

    // An online friend can be dropped from the friends page, not from the pane.
    open_On(QStringLiteral("lee"));
    EXPECT_EQ(hall->MenuUs_UsAddFd->text(), d.MENU_DELFD);
    EXPECT_TRUE(hall->MenuUs_UsAddFd->isEnabled());
    EXPECT_TRUE(hall->MenuUs_AplyGO->isEnabled());
    hall->MenuUs_UsAddFd->trigger();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(142).isEmpty(); }, 5000));
    // The request carries only the user id; the friend is dropped when the server answers.
    EXPECT_EQ(server.heads(142)[0], (QJsonArray{0, 142, "lee"}));

    // A name clicked in the pane opens the menu for that user, also after clearing.
    hall->clear_HallInfo();
    ASSERT_TRUE(
        hall->WBsw_HallInfo->setElementValue(QStringLiteral("hd_pmt"), QStringLiteral("lee")));
    // The page hands a name over in two steps: hd_pmt holds the user id, then a click on hd_event
    // tells the hall to read it. The value must therefore be set first.
    ASSERT_TRUE(hall->WBsw_HallInfo->clickElement(QStringLiteral("hd_event")));
    EXPECT_TRUE(hall->PopMenu_User->isVisible());
    hall->PopMenu_User->hide();
    EXPECT_EQ(hall->USID_SHOW, QStringLiteral("lee"));
    EXPECT_TRUE(hall->Is_InWeb);
    // For the same user who could just be dropped, the pane offers only adding, and that is
    // disabled.
    EXPECT_EQ(hall->MenuUs_UsAddFd->text(), d.MENU_ADDFD);
    EXPECT_FALSE(hall->MenuUs_UsAddFd->isEnabled());

    // The search names what is missing, else asks for the user by id or nickname.
    boxes.clear();
    hall->Edit_SearchName->setText(QStringLiteral("  "));
    click(hall->Btn_SearchByUserNick);
    // A name of blanks counts as empty, so the box names the missing field and no request is sent.
    EXPECT_EQ(boxes.texts(), QStringList{d.MSG_INPUT_ERROR + QStringLiteral(" : ") + d.CAP_USNICK});
    hall->Edit_SearchName->setText(QStringLiteral(" Kaz "));
    click(hall->Btn_SearchByUserNick);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(120).isEmpty(); }, 5000));
    // The blanks around the name are cut off before it is sent, and the field is emptied
    // afterwards.
    EXPECT_EQ(server.heads(120)[0], (QJsonArray{0, 120, QJsonArray{1004, "Kaz"}}));
    EXPECT_TRUE(hall->Edit_SearchName->text().isEmpty());

    // A right click in the pane opens the pane menu.
    QWidget* pane = hall->WBsw_HallInfo->viewport();
    // The event goes to the viewport because a scrolling widget gets its mouse events there and
    // not on its outer frame.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), pane->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &right);
    EXPECT_TRUE(hall->PopMenu_WBOpe->isVisible());
    hall->PopMenu_WBOpe->hide();
}

// The own user becomes a manager while logged in, through a new user list. Tabs, button and
// picture must follow at once, without a new login.
TEST_F(HallSession, ManagerSeesRelayedRoomsAndNoAutoMatch) {
    ASSERT_TRUE(wait_Until([&] { return hall->ListMng_User_All.count() == 4; }, 5000));
    EXPECT_TRUE(hall->Btn_AutoReq->isEnabled());
    // The lists need pictures before a cell can carry a picture index, which the last check reads.
    hall->set_IconLists(QList<QPixmap>(12, QPixmap(16, 16)), QList<QPixmap>(5, QPixmap(16, 16)));
    // The own record in the server's element order. The -1 at index 15 becomes user_type and marks
    // a manager; the helper user() further down has 0 there.
    QJsonArray self{"tester", "Tester", 19, 0,    0, true, 0, 0, 0,           true,
                    0,        0,        0,  true, 1, -1,   0, 0, "127.0.0.1", "1"};
    push(2, 101, QJsonArray{QJsonValue(QJsonArray{QJsonValue(self)})});
    ASSERT_TRUE(wait_Until([&] { return form->USER_INFO->user_type == -1; }, 5000));
    EXPECT_TRUE(hall->PgCtrl_Room->isTabVisible(hall->PgCtrl_Room->indexOf(hall->TabSht_VRRm)));
    EXPECT_FALSE(hall->Btn_AutoReq->isEnabled());
    // The end of an auto match releases the button for an ordinary user; for a manager it must
    // stay locked.
    hall->auto_AppGmStop();
    EXPECT_FALSE(hall->Btn_AutoReq->isEnabled());
    EXPECT_EQ(hall->ListView_UsInfo_All->get_CellImage(hall->ListView_UsInfo_All->item_At(0), 1),
              TFrameHallLists::ImageManager);
}

// Checks the upload page before anything is sent. The choices follow the teacher's levels, and
// then each click on the upload button meets exactly one more field filled than the click before.
TEST_F(HallSession, UploadPageChecksItsInputs) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    // Only a Go level and a Chinese chess level are set, so the third game cannot be chosen.
    TZQGoUserInfo teacher;
    teacher.user_level = 23;
    teacher.us_cchs_level = 14;
    hall->ini_UpVidPage(teacher);
    EXPECT_TRUE(hall->PgCtrl_WBBs->isTabVisible(1));
    EXPECT_TRUE(hall->RdBtn_GO->isChecked());
    EXPECT_FALSE(hall->RdBtn_IC->isEnabled());
    EXPECT_TRUE(hall->CBox_GdorGn->isEnabled());
    hall->RdBtn_CC->click();
    // The choice between recording and courseware exists for Go alone. With another game it falls
    // back to index 0 and is locked.
    EXPECT_FALSE(hall->CBox_GdorGn->isEnabled());
    EXPECT_EQ(hall->CBox_GdorGn->currentIndex(), 0);

    // Each empty field is named in turn and nothing goes out.
    const QString recording = dir.path() + QStringLiteral("/go.sgd");
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        TZQGoRecdUtils::crt_MornaRecData(TZQGoRecdUtils::TypeGo, QByteArray(10, 's'), {}, 42));
    file.close();
    // The order of this table is the order in which the page checks its fields. A field checked
    // earlier must stand earlier, or the expected error would not be the first one found.
    const struct {
        QLineEdit* edit;
        QString text;
        QString error;
    } steps[] = {{hall->Edit_VdName, QStringLiteral(" Openings "), d.ERR_NAMECNTEMPTY},
                 {hall->Edit_LGSD, QStringLiteral("Kaz"), d.ERR_LGSDCNTEMPTY},
                 {hall->Edit_FileSel, recording, d.ERR_UPFECNTEMPTY}};
    for (const auto& step : steps) {
        boxes.clear();
        // The click comes before the field is filled, so in the first round all three fields are
        // empty, in the second only the name is present, and in the third only the file is
        // missing.
        click(hall->Btn_SureUpLoad);
        EXPECT_EQ(boxes.texts(), QStringList{step.error});
        step.edit->setText(step.text);
    }
    // A Go recording does not go up as Chinese chess.
    boxes.clear();
    // All fields are filled now, but Chinese chess is still selected from above while the file was
    // written as a Go recording. The page must look into the file to notice this.
    click(hall->Btn_SureUpLoad);
    EXPECT_EQ(boxes.texts(), QStringList{d.ERR_VDFILEERROR});
    EXPECT_TRUE(hall->Btn_SureUpLoad->isEnabled());
    EXPECT_FALSE(hall->ProgressBar1->isVisible());
}

// Runs a complete upload against a small web server and then reads back what that server received.
TEST_F(HallSession, UploadPagePostsTheRecordingWithItsDescriptor) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    QProcess page;
    const QString record = dir.path() + QStringLiteral("/posts.jsonl");
    page.start(
        QStringLiteral("python3"),
        {qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/peers/upload_server.py"),
         QStringLiteral("--record"), record, QStringLiteral("--answer"), QStringLiteral("70012")});
    // The server prints its port as the first line of its output. Waiting for that line also makes
    // sure it is listening before the page posts.
    ASSERT_TRUE(page.waitForReadyRead(10000));
    const int port = page.readLine().trimmed().toInt();
    // toInt gives 0 for text that is no number, so this also catches an error message in place of
    // the port.
    ASSERT_GT(port, 0);
    form->LANG_DIC->NTURL_USUPSGN = QStringLiteral("http://127.0.0.1:%1/up").arg(port);
    QFile settings(TZQGOSettingInfoDic::get_SettingFileName());
    // The section is appended after the form was created, so its value can reach the post only if
    // the page reads the settings when uploading.
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("\r\n[UPLOAD]\r\nTOKEN=A1b2C3d4E5\r\n");
    settings.close();

    TZQGoUserInfo teacher;
    teacher.user_level = 23;
    hall->ini_UpVidPage(teacher);
    const QString recording = dir.path() + QStringLiteral("/lesson.sgd");
    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        TZQGoRecdUtils::crt_MornaRecData(TZQGoRecdUtils::TypeGo, QByteArray(10, 's'), {}, 42));
    file.close();
    hall->Edit_VdName->setText(QStringLiteral(" Openings "));
    hall->Edit_LGSD->setText(QStringLiteral("Kaz"));
    hall->Edit_FileSel->setText(recording);
    hall->CBox_UsType->setCurrentIndex(1);
    click(hall->Btn_SureUpLoad);
    // Checked straight after the click: the upload runs in the event loop, which has not turned
    // yet, and the button is locked until the answer is in.
    EXPECT_FALSE(hall->Btn_SureUpLoad->isEnabled());
    ASSERT_TRUE(wait_Until([&] { return hall->Btn_SureUpLoad->isEnabled(); }, 10000));
    EXPECT_EQ(hall->Label_RestShow->text(), d.ZQREC_MSGUPOK);
    // The number the server was told to answer with is shown to the user as it came.
    EXPECT_EQ(hall->Label_SucNum->text(), QStringLiteral("70012"));
    EXPECT_FALSE(hall->ProgressBar1->isVisible());

    QFile posts(record);
    ASSERT_TRUE(posts.open(QIODevice::ReadOnly));
    // The server records each post as one JSON object on a line of its own; there was one post, so
    // the first line is enough.
    const QJsonObject post = QJsonDocument::fromJson(posts.readLine()).object();
    const QJsonArray parts = post.value(QStringLiteral("parts")).toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].toObject().value(QStringLiteral("name")).toString(), "u_baseinfo");
    EXPECT_EQ(parts[1].toObject().value(QStringLiteral("name")).toString(), "u_data");
    // The first part describes the upload as lines of key=value, and the record keeps the data in
    // base64.
    const QByteArray descriptor = QByteArray::fromBase64(
        parts[0].toObject().value(QStringLiteral("data")).toString().toLatin1());
    // The name arrives without its blanks, and u_time is the 42 written into the recording, not
    // the time of the upload. Every line, the last included, ends with a newline.
    const QString expected = QStringLiteral("t=A1b2C3d4E5\nu_type=2\nu_name=Openings\nu_lang=Kaz\n"
                                            "content_type=") +
                             d.HDSTR_ZQGOREC +
                             QStringLiteral("10001\nu_g_type=1\nauth_type=2\nu_user=tester\n"
                                            "u_time=42\n");
    EXPECT_EQ(QString::fromUtf8(descriptor), expected);
    page.closeWriteChannel();
    page.waitForFinished(3000);
}

// A post that fails, or cannot start, goes to the program's error report
// with its reason; the page is ready for the next try.
TEST_F(HallSession, UploadFailuresAreReported) {
    QProcess page;
    const QString record = dir.path() + QStringLiteral("/posts.jsonl");
    page.start(
        QStringLiteral("python3"),
        {qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/peers/upload_server.py"),
         QStringLiteral("--record"), record});
    ASSERT_TRUE(page.waitForReadyRead(10000));
    const int port = page.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);
    // Listening on a free port and closing it again gives a port number where nobody answers, so
    // the second case fails to connect.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const int nobody = closed.serverPort();
    closed.close();

    TZQGoUserInfo teacher;
    teacher.user_level = 23;
    hall->ini_UpVidPage(teacher);
    hall->CBox_GdorGn->setCurrentIndex(1);
    const QString courseware = dir.path() + QStringLiteral("/joseki.sgn");
    // The four cases fail at different points: the server answers with an error, no server is
    // there, the address has the wrong scheme, and the file is gone. The last two are refused by
    // the program itself, so their wording is fixed and can be compared.
    const struct {
        QString address;
        bool fileGone;
        QString reason; // empty: any reason the network gives
    } cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/up?status=500").arg(port), false, QString()},
        {QStringLiteral("http://127.0.0.1:%1/up").arg(nobody), false, QString()},
        {QStringLiteral("ftp://127.0.0.1/up"), false,
         QStringLiteral("the upload address is not http or https")},
        {QStringLiteral("http://127.0.0.1:%1/up").arg(port), true,
         QStringLiteral("the file does not exist")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // The file is written anew in each round, so that only the round that removes it runs
        // without one.
        QFile file(courseware);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("(;GM[1]SZ[19])");
        file.close();
        form->LANG_DIC->NTURL_USUPSGN = c.address;
        hall->Edit_VdName->setText(QStringLiteral("Joseki"));
        hall->Edit_LGSD->setText(QStringLiteral("Kaz"));
        hall->Edit_FileSel->setText(courseware);
        // Removed after its path went into the field: the page then has a complete form but finds
        // no file when it starts to post.
        if (c.fileGone)
            QFile::remove(courseware);
        boxes.clear();
        click(hall->Btn_SureUpLoad);
        ASSERT_TRUE(wait_Until([&] { return !boxes.texts().isEmpty(); }, 10000));
        // One failure gives one report; a second box would mean that the same error was passed on
        // twice.
        ASSERT_EQ(boxes.texts().size(), 1);
        if (c.reason.isEmpty())
            EXPECT_FALSE(boxes.texts()[0].isEmpty());
        else
            EXPECT_EQ(boxes.texts()[0], c.reason);
        EXPECT_TRUE(hall->Btn_SureUpLoad->isEnabled());
        EXPECT_FALSE(hall->ProgressBar1->isVisible());
        EXPECT_TRUE(hall->Label_RestShow->text().isEmpty());
    }
    page.closeWriteChannel();
    page.waitForFinished(3000);
}

// Two ways into a room from the lists: a double click on a row, and the room menu, which has to
// remember the list it was opened on.
TEST_F(HallSession, RoomRowsEnterTheirRoom) {
    TZQReportListView* go = hall->ListView_RmInfo_Go;
    ASSERT_TRUE(wait_Until([&] { return go->row_Count() == 3; }, 5000));
    // Without a selected row nothing is asked.
    hall->ListView_RmInfo_DblClick(go);
    go->set_Selected(go->find_Item(0, QStringLiteral("13")));
    // The hall keeps the selected row of the Go list for itself, so this must follow each change
    // of the selection.
    EXPECT_EQ(hall->Sel_Item_RoomGo, go->selected_Item());
    hall->ListView_RmInfo_DblClick(go);
    // Exactly one request also shows that the double click without a selected row sent nothing.
    ASSERT_TRUE(wait_Until([&] { return server.heads(904).size() == 1; }, 5000));
    EXPECT_EQ(server.heads(904)[0], (QJsonArray{0, 904, QJsonArray{13, ""}}));

    // The room menu enters the room selected in the list it was opened on.
    TZQReportListView* all = hall->ListView_RmInfo_All;
    all->set_Selected(all->find_Item(0, QStringLiteral("21")));
    all->OnMouseDown(Qt::RightButton, QPoint(10, 10));
    // Room 13 is still selected in the Go list. Only this remembered origin makes the menu enter
    // room 21, the selection in the list of all rooms.
    EXPECT_EQ(hall->RmPopMn_Sel, TFrameHall::RoomMenuAll);
    hall->PopMenu_Room->hide();
    hall->MenuRm_Comin->trigger();
    ASSERT_TRUE(wait_Until([&] { return server.heads(904).size() == 2; }, 5000));
    EXPECT_EQ(server.heads(904)[1], (QJsonArray{0, 904, QJsonArray{21, ""}}));
}

// At 1024 x 768, the smallest window a person may pick, the search field
// shows a typed id whole, and the create-room dialog's OK and Cancel carry
// pictures that can be told from each other and from a blank, as tall as
// their captions' line.
TEST_F(HallSession, SearchFieldAndCreateRoomPicturesReadAt1024x768) {
    form->resize(1024, 768);
    const QString id = QStringLiteral("202612270042");
    hall->Edit_SearchName->setText(id);
    // An empty string means that the layout has come to rest. Measuring earlier could give the
    // width from before the resize.
    ASSERT_EQ(wait_LayoutSettled(form.get()), QString());
    const QLineEdit& field = *hall->Edit_SearchName;
    // The style's frame and the edit's own two pixels on either side.
    const int shown = field.width() - 2 * (field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2);
    EXPECT_GE(shown, field.fontMetrics().horizontalAdvance(id)) << "the field is " << field.width() << " px";

    TDialogCrtNewRoom dialog(*form->LANG_DIC, form->RES_MIX, form->SFT_BIG);
    QList<QImage> pictures;
    for (QPushButton* button : {dialog.Btn_Ok, dialog.Btn_Cancel}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->iconSize().height(), button->fontMetrics().height());
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        // Leaves the test here if the button has no picture; the share below would otherwise
        // divide by zero.
        ASSERT_FALSE(picture.isNull());
        int clear = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                clear += qAlpha(picture.pixel(x, y)) == 0;
        // The share of fully transparent pixels. A filled square gives 0 and an empty picture
        // gives 1, so both fall outside the limits. For 16 x 16 pixels the limits allow from 65 to
        // 230 clear ones.
        const double share = double(clear) / (picture.width() * picture.height());
        // A shape on a see-through ground, neither a filled square nor nothing.
        EXPECT_GT(share, 0.25);
        EXPECT_LT(share, 0.9);
        pictures << picture;
    }
    EXPECT_NE(pictures.value(0), pictures.value(1));
}

TEST_F(HallSession, CreateRoomOffersTheHallsRelayedGames) {
    ASSERT_TRUE(wait_Until([&] { return hall->get_RoomInfo_InAll(91); }, 5000));
    // Stays at -1 if the dialog never opened, which tells that case from a dialog offering no
    // rooms.
    int relayedOffered = -1;
    // The trigger below blocks while the dialog is open, so the answer must be arranged first. The
    // timer fires inside the dialog's own event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TDialogCrtNewRoom*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->RdBtn_RmBdBoc->click();
        relayedOffered = dialog->CmBox_AllVRRm->count();
        dialog->Btn_OkClick();
    });
    // A dialog that is still open later is closed, so the test cannot hang.
    QTimer guard;
    // A local timer, unlike the static singleShot, ends with the test and cannot close a dialog
    // afterwards.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(5000);
    hall->PopMenu_CrtRoom->actions().at(0)->trigger();
    // The dialog offers room 91, the only relayed room the hall knows, and the request below
    // carries its number.
    EXPECT_EQ(relayedOffered, 1);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(1120).isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(1120)[0].at(2), (QJsonArray{91, "", false, ""}));
}

namespace {

// Builds a user record in the server's element order; act, at index 14, is what the user is doing,
// where 3 means playing.
QJsonArray user(const QString& id, const QString& nick, int level, int act) {
    return {id, nick, level, 0,    0,   true, 0, 0, 0,           true,
            0,  0,    0,     true, act, 0,    0, 0, "127.0.0.1", "1"};
}

// Answers the next modal dialog of type T with answer(dialog); a dialog still
// open after 5 s is closed, so the test cannot hang.
template <typename T> void answer_NextDialog(const std::function<void(T*)>& answer) {
    // Must be called before the code that opens the dialog, since that call blocks. The answer is
    // captured by copy because this function has returned by the time the timer fires. Without a
    // dialog of type T nothing happens.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget()))
            answer(dialog);
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace

// Single updates, in contrast to whole lists: one user, one room or one deletion per message.
// Messages are handled in the order sent, so waiting for the last of a group covers those before
// it.
TEST_F(HallSession, ServerUpdatesChangeAndRemoveRows) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    TZQReportListView* go = hall->ListView_RmInfo_Go;
    TZQReportListView* online = hall->ListView_UsInfo_All;
    ASSERT_TRUE(wait_Until([&] { return hall->ListMng_User_PS.count() == 1; }, 5000));
    ASSERT_EQ(go->row_Count(), 3);

    // A known user's record changes his rows in the online and friends lists;
    // a new user gets a row and the count.
    push(2, 105, user("kaz", "Kaz", 25, 3));
    push(2, 105, user("neo", "Neo", 10, 1));
    ASSERT_TRUE(wait_Until([&] { return hall->get_UserInfo_InAll(QStringLiteral("neo")); }, 5000));
    for (TZQReportListView* view : {online, hall->ListView_Us_FdList}) {
        TZQReportListView::Item* kaz = view->find_Item(8, QStringLiteral("kaz"));
        ASSERT_TRUE(kaz);
        // Level 25 is shown as 7D: the dan levels begin at 19 with 1D, so 25 is six steps higher.
        EXPECT_EQ(view->get_Cell(kaz, 1), QStringLiteral("7D"));
        EXPECT_EQ(view->get_Cell(kaz, 7), d.USER_PSGMING);
    }
    // Five rows before, the own user included, and one more for neo; kaz was changed in place.
    EXPECT_EQ(online->row_Count(), 6);
    EXPECT_EQ(online->get_ColumnCaption(0), d.USER_HALLTIT + QStringLiteral("(6)"));

    // A room update rewrites the known row only; a new room is listed.
    QJsonArray update12 = room(12, 3, 7, 0, "1", 3);
    // Element 8 is the second player's level, shown in column 6, while the level passed to room()
    // is shown in column 4. So 19 appears as 1D and 1 as 18K.
    update12[8] = "19";
    push(2, 108, update12);
    push(2, 108, room(15, 3, 1, 0, "19", 1));
    ASSERT_TRUE(wait_Until([&] { return go->row_Count() == 4; }, 5000));
    TZQReportListView::Item* row12 = go->find_Item(0, QStringLiteral("12"));
    ASSERT_TRUE(row12);
    EXPECT_EQ(go->get_Cell(row12, 2), QStringLiteral("7"));
    EXPECT_EQ(go->get_Cell(row12, 4), QStringLiteral("18K"));
    EXPECT_EQ(go->get_Cell(row12, 6), QStringLiteral("1D"));
    EXPECT_EQ(go->get_Cell(row12, 7), d.ROOM_GMPLAY);
    // The four rooms from the login and room 15; the update of room 12 adds no row.
    EXPECT_EQ(hall->ListView_RmInfo_All->row_Count(), 5);
    EXPECT_EQ(tab_Text(hall->TabSht_RmGo), d.ROOM_ARGO + QStringLiteral(" ( 4 ) "));

    // Rooms the server deletes lose their rows; the count follows.
    push(0, 991, 12);
    // The deletion works for relayed rooms too. As it is sent last, room 12 has been handled once
    // room 91 is gone.
    push(0, 991, 91);
    ASSERT_TRUE(wait_Until([&] { return !hall->get_RoomInfo_InAll(91); }, 5000));
    EXPECT_FALSE(go->find_Item(0, QStringLiteral("12")));
    EXPECT_FALSE(hall->ListView_RmInfo_All->find_Item(0, QStringLiteral("12")));
    EXPECT_EQ(hall->ListView_VRRm_ALL->row_Count(), 0);
    // Only room 12 counted on this tab, so the number drops from 4 to 3.
    EXPECT_EQ(tab_Text(hall->TabSht_RmGo), d.ROOM_ARGO + QStringLiteral(" ( 3 ) "));

    // The server's answers to the own list requests change those lists.
    push(1, 141, user("far", "Far", 21, 1));
    push(1, 143, QStringLiteral("lee"));
    // The removal of lee is the second message, so far has been added by the time it takes effect.
    ASSERT_TRUE(wait_Until([&] { return !hall->get_UserInfo_InFD(QStringLiteral("lee")); }, 5000));
    EXPECT_TRUE(hall->get_UserInfo_InFD(QStringLiteral("far")));
    EXPECT_EQ(column(hall->ListView_Us_FdList, 8), (QStringList{"kaz", "far"}));
}

TEST_F(HallSession, HallChatLinesReachThePane) {
    ASSERT_TRUE(wait_Until([&] { return hall->ListMng_User_PS.count() == 1; }, 5000));
    // Lines of blocked users and lines for rooms stay out of the hall pane.
    push(2, 902, QJsonArray{-1, "busy", "blocked words"});
    push(2, 902, QJsonArray{7, "kaz", "room words"});
    push(2, 902, QJsonArray{-1, "kaz", "<b>hello</b> hall"});
    // This message carries the number of a prepared phrase instead of text, and the client turns
    // the number into words. It is sent last, so its arrival shows that the three lines before it
    // were handled.
    push(2, 901, QJsonArray{-1, "lee", 20101});
    const QString phrase = form->preMsg_TrsCmdToStr(20101);
    // Needed because every text contains the empty string; the wait below would then succeed at
    // once.
    ASSERT_FALSE(phrase.isEmpty());
    ASSERT_TRUE(
        wait_Until([&] { return hall->WBsw_HallInfo->toPlainText().contains(phrase); }, 5000));
    const QString pane = hall->WBsw_HallInfo->toPlainText();
    // Tags typed by a user appear as characters in the plain text, so they were not taken as
    // markup by the page.
    EXPECT_TRUE(pane.contains(QStringLiteral("<b>hello</b> hall")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Kaz")));
    EXPECT_FALSE(pane.contains(QStringLiteral("blocked words")));
    EXPECT_FALSE(pane.contains(QStringLiteral("room words")));
}

// Goes through the reasons that keep a user out of a room, in turn: banned, unknown, relayed and
// occupied, locked. Up to the last step no request to enter may reach the server.
TEST_F(HallSession, EnteringRoomsFollowsTheirKindAndLock) {
    const TZQGOLangDic& d = *form->LANG_DIC;
    ASSERT_TRUE(wait_Until([&] { return hall->get_RoomInfo_InAll(91); }, 5000));
    // A room the own user was removed from is refused until the server deletes it.
    form->FbdRm_EnterList.append(12);
    boxes.clear();
    hall->to_SendHallChat(QStringLiteral("/12"));
    EXPECT_EQ(boxes.texts(),
              QStringList{d.USER_HALLRMCD + QStringLiteral(":12>") + d.MSG_TICKOFFRM_SHOW});
    // Deleting the room lifts the ban as well, so a later room with the same number can be
    // entered.
    push(0, 991, 12);
    ASSERT_TRUE(wait_Until([&] { return form->FbdRm_EnterList.isEmpty(); }, 5000));

    // A number the hall does not list is no room, and that is said.
    boxes.clear();
    hall->to_SendHallChat(QStringLiteral("/999"));
    EXPECT_EQ(boxes.texts(), QStringList{d.ERR_RMNOTEXIST});

    // A relayed room with users is refused.
    boxes.clear();
    push(2, 108, room(91, 9, 2, 0, "", 1));
    ASSERT_TRUE(wait_Until([&] { return hall->get_RoomInfo_InAll(91)->room_users == 2; }, 5000));
    hall->to_SendHallChat(QStringLiteral("/91"));
    EXPECT_EQ(boxes.texts(), QStringList{d.MSG_VRRMHASUSMNG});

    // A locked room asks for its password; cancelling sends nothing.
    QJsonArray locked = room(13, 3, 1, 0, "5", 1);
    // Element 12 is the lock flag, which room() leaves false.
    locked[12] = true;
    push(2, 108, locked);
    ASSERT_TRUE(wait_Until([&] { return hall->get_RoomInfo_InAll(13)->is_lock; }, 5000));
    // Arranged before the chat line is sent, because that call does not return until the password
    // dialog is closed.
    answer_NextDialog<TDialogIptPwdToRm>([](TDialogIptPwdToRm* dialog) { dialog->reject(); });
    hall->to_SendHallChat(QStringLiteral("/13"));
    answer_NextDialog<TDialogIptPwdToRm>([](TDialogIptPwdToRm* dialog) {
        dialog->Edit_Pwd->setText(QStringLiteral("4321"));
        dialog->to_InputOk();
    });
    hall->to_SendHallChat(QStringLiteral("/13"));
    ASSERT_TRUE(wait_Until([&] { return !server.heads(904).isEmpty(); }, 5000));
    ASSERT_TRUE(round_Trip(*form, server));
    // Two attempts and one request: the cancelled dialog sent nothing, and neither did the
    // refusals above.
    ASSERT_EQ(server.heads(904).size(), 1);
    EXPECT_EQ(server.heads(904)[0], (QJsonArray{0, 904, QJsonArray{13, "4321"}}));
}

// The server is told to hold back its answer, so the window closes while a post is certainly open.
// The page must drop the upload and be usable again without waiting for the reply.
TEST_F(HallSession, ClosingTheWindowCancelsTheUpload) {
    QProcess page;
    const QString record = dir.path() + QStringLiteral("/posts.jsonl");
    page.start(
        QStringLiteral("python3"),
        {qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tests/peers/upload_server.py"),
         QStringLiteral("--record"), record, QStringLiteral("--answer"), QStringLiteral("70012"),
         QStringLiteral("--delay"), QStringLiteral("20")});
    ASSERT_TRUE(page.waitForReadyRead(10000));
    const int port = page.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);
    form->LANG_DIC->NTURL_USUPSGN = QStringLiteral("http://127.0.0.1:%1/up").arg(port);

    TZQGoUserInfo teacher;
    teacher.user_level = 23;
    hall->ini_UpVidPage(teacher);
    hall->CBox_GdorGn->setCurrentIndex(1);
    const QString courseware = dir.path() + QStringLiteral("/joseki.sgn");
    QFile file(courseware);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("(;GM[1]SZ[19])");
    file.close();
    hall->Edit_VdName->setText(QStringLiteral("Joseki"));
    hall->Edit_LGSD->setText(QStringLiteral("Kaz"));
    hall->Edit_FileSel->setText(courseware);
    click(hall->Btn_SureUpLoad);
    ASSERT_TRUE(hall->is_UpLoading());
    // The page has the post and thinks; the window closes meanwhile.
    ASSERT_TRUE(wait_Until(
        [&] {
            // The file appears only with the first post, so a failed open just means not yet. It
            // is opened anew each time to see what was added since.
            QFile posts(record);
            return posts.open(QIODevice::ReadOnly) && !posts.readAll().isEmpty();
        },
        10000));
    form->terminate_Form();
    // Checked without waiting: the upload must be over when terminate_Form returns.
    EXPECT_FALSE(hall->is_UpLoading());
    EXPECT_TRUE(hall->Btn_SureUpLoad->isEnabled());
    EXPECT_TRUE(hall->Label_RestShow->text().isEmpty());
    page.closeWriteChannel();
    // The server may still be holding its answer back, so closing its input alone might not end it
    // in time.
    page.kill();
    page.waitForFinished(3000);
}

// With nobody to ask, the chain ends before it starts: no request goes out and the button is free
// again at once.
TEST_F(HallSession, AutoMatchWithoutCandidatesGivesUpAtOnce) {
    const QString fail = form->LANG_DIC->MSG_GMAUTOAPPFAIL;
    ASSERT_TRUE(wait_Until([&] { return hall->ListMng_User_All.count() == 4; }, 5000));
    // Of the users within one level, kaz and lee start playing, busy plays already.
    push(2, 105, user("kaz", "Kaz", 18, 3));
    push(2, 105, user("lee", "Lee", 20, 3));
    // The update for lee was sent second, so when it shows, kaz is marked as playing too.
    ASSERT_TRUE(wait_Until(
        [&] { return hall->get_UserInfo_InAll(QStringLiteral("lee"))->user_act == 3; }, 5000));
    hall->PopMenu_AutpAppGm->actions().at(0)->trigger();
    // Read directly after the trigger, since no answer from the server is needed to find that
    // there is no candidate.
    EXPECT_EQ(hall->WBsw_HallInfo->toPlainText().count(fail), 1);
    EXPECT_TRUE(hall->Btn_AutoReq->isEnabled());
    EXPECT_FALSE(hall->is_AutoApping());
    // Gives a request that should not exist the time to arrive before its absence is checked.
    ASSERT_TRUE(round_Trip(*form, server));
    EXPECT_TRUE(server.heads(3).isEmpty());
}

// Changing makes sense only for a server other than the one in use, which is entry 0 here, so the
// button follows the selection.
TEST_F(HallSession, ServerListEnablesTheChangeButtonForAnotherServer) {
    QComboBox* servers = hall->ComboBox_ServList;
    EXPECT_FALSE(hall->Btn_ChangeServer->isEnabled());
    servers->addItem(QStringLiteral("Other"));
    servers->setCurrentIndex(1);
    EXPECT_TRUE(hall->Btn_ChangeServer->isEnabled());
    servers->setCurrentIndex(0);
    EXPECT_FALSE(hall->Btn_ChangeServer->isEnabled());
    // Showing the hall selects the server in use.
    servers->setCurrentIndex(1);
    // Selecting by program must lock the button just as a choice by the user does. The label shows
    // the name given here.
    hall->show_Server(0, QStringLiteral("North"));
    EXPECT_EQ(servers->currentIndex(), 0);
    EXPECT_FALSE(hall->Btn_ChangeServer->isEnabled());
    EXPECT_EQ(hall->Label_ServName->text(), QStringLiteral("North"));
}
