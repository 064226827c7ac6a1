// Two real clients, "lin" here and "mori" in a child process, meet through the
// relaying scripted server: an invitation, the game terms going back and forth
// and the start, as the two users would do it.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"
#include "tests/client/TestPlayRoom.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int WaitMs = SecondClientWaitMs;

// Answers the client's modal dialogs in turn: each handler takes the first
// modal dialog of its kind that shows, from a timer, so it also runs while
// the dialog's own loop runs.
using ModalDriver = TestModalDriver;

} // namespace

// The test works lin's widgets directly, while mori runs a script in her own process and reports
// back step by step. Both sides meet in the scripted server, whose heads() gives the messages a
// user sent under one head number, oldest first. The waits follow the order of mori's script, so a
// step added there needs its place here too.
TEST(TwoClients, AnInvitationTermsBothWaysAndTheStart) {
    MainFormSession lin;
    ASSERT_TRUE(lin.serve(QStringLiteral("invitations.json")));
    ScriptedServer& server = lin.server;
    ASSERT_TRUE(lin.open(server.tcpPort, server.udpPort));
    TMainForm& form = *lin.form;
    TZQRoomMakers makers;
    // The maker has to be in place before any room opens: room 55 is later cast to TestPlayRoom,
    // which records the calls and the rule it was given.
    makers.GoPlayRoom = []() -> TZQGoFrameInterface* { return new TestPlayRoom; };
    form.set_RoomMakers(makers);
    show_Started(&form);
    type_Login(*form.frame_login, QStringLiteral("lin"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return form.Panel_FrameAll->isVisible(); }, WaitMs));

    // Mori starts working through these steps at once. The wait_signal step holds back her Return
    // key, so the invitation stays open until the busy answer to a third user has been checked.
    SecondClient mori;
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort,
                           QJsonArray{
                               QJsonObject{{"do", "login"}, {"id", "mori"}},
                               QJsonObject{{"do", "wait_invitation"}},
                               QJsonObject{{"do", "wait_signal"}, {"name", "answer"}},
                               QJsonObject{{"do", "key"}, {"key", "Return"}},
                               QJsonObject{{"do", "wait_room"}, {"room", 55}},
                               QJsonObject{{"do", "wait_terms"}},
                               QJsonObject{{"do", "choose"}, {"list", "time_base"}, {"text", "10"}},
                               QJsonObject{{"do", "press"}, {"button", "edit"}},
                               QJsonObject{{"do", "wait_start"}, {"room", 55}},
                           }));
    // An empty object means the step did not report in time. Her login has to be through before
    // lin can find her in the hall list.
    ASSERT_FALSE(mori.wait_Step("login", WaitMs).isEmpty());

    // lin opens the user menu on Mori and asks for a Go game.
    TFrameHall& hall = *form.frame_hall;
    ASSERT_TRUE(wait_Until([&] { return hall.ListView_UsInfo_All->find_Item(8, "mori"); }, WaitMs));
    hall.PgCtrl_User->setCurrentWidget(hall.TabSht_UserAll);
    // The selected row is the one the menu acts on, so tab and selection are set before
    // open_UserMenu is called directly, without a mouse event.
    hall.ListView_UsInfo_All->set_Selected(hall.ListView_UsInfo_All->find_Item(8, "mori"));
    hall.Is_InPage = true;
    hall.open_UserMenu(hall.ListView_UsInfo_All, QPoint(10, 10));
    hall.PopMenu_User->hide();
    // trigger() does nothing on a disabled action, so an entry wrongly switched off shows up as a
    // timeout in the wait that follows.
    hall.MenuUs_AplyGO->trigger();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(3, "lin").isEmpty(); }, WaitMs));
    EXPECT_EQ(server.heads(3, "lin")[0], (QJsonArray{0, 3, "mori"}));
    const TZQGOLangDic& d = *form.LANG_DIC;
    // The dictionary texts are escaped because they may hold characters with a meaning in a
    // pattern. The \s* on both sides accepts whatever spacing the pane puts around the name, which
    // is "Mori" here while the id is "mori".
    const QRegularExpression sent(QRegularExpression::escape(d.MSG_GMAPRECPRE) + "\\s*Mori\\s*" +
                                  QRegularExpression::escape(d.MSG_GMAPRECAFT));
    EXPECT_TRUE(wait_Until([&] { return hall.WBsw_HallInfo->toPlainText().contains(sent); }, WaitMs))
        << hall.WBsw_HallInfo->toPlainText().toStdString();

    // Mori's invitation counts down; a third user asking meanwhile is told she is busy.
    const QJsonObject invited = mori.wait_Step("wait_invitation", WaitMs);
    EXPECT_EQ(invited.value("from").toString(), "lin");
    EXPECT_TRUE(invited.value("counting").toBool());
    // The raw line makes the server deliver otto's request without a third client. The closing
    // newline ends the message.
    server.process.write(R"({"to": "mori", "msg": [0, 4, "otto"]})" "\n");
    ASSERT_TRUE(wait_Until([&] { return !server.heads(4, "mori").isEmpty(); }, WaitMs));
    EXPECT_EQ(server.heads(4, "mori")[0], (QJsonArray{1, 4, QJsonArray{5, "otto"}}));

    // Mori accepts with Enter; both get room 55 and lin, the owner, proposes.
    ModalDriver driver;
    // Both handlers wait for the same dialog type and are used in the order they are added: this
    // one makes lin's first proposal, the next one answers mori's changes. They are added before
    // mori is signalled, because the dialog runs its own loop once it shows.
    driver.on<TDialogGameRequest>([](TDialogGameRequest& dlg) {
        EXPECT_TRUE(dlg.get_FirstShow());
        EXPECT_TRUE(dlg.PageControl1->isTabVisible(TDialogGameRequest::PageContest));
        EXPECT_TRUE(dlg.PageControl1->isTabVisible(TDialogGameRequest::PageFriendly));
        EXPECT_TRUE(dlg.stone_col_CG->isEnabled());
        dlg.select_Page(TDialogGameRequest::PageFriendly);
        dlg.game_road->setCurrentText("13");
        // Index 1 travels as colour 2, the last number of lin's 601 message.
        dlg.stone_col->setCurrentIndex(1);
        dlg.Btn_AgreeClick();
    });
    driver.on<TDialogGameRequest>([&](TDialogGameRequest& dlg) {
        // Mori's changed terms, seen from lin's side.
        EXPECT_FALSE(dlg.get_FirstShow());
        // The colour in a message is the sender's own. Lin sends 2 and mori's dialog shows black;
        // mori sends 1 back and lin's dialog shows white.
        EXPECT_EQ(dlg.stone_col->currentText(), form.LANG_DIC->GAME_WHITE);
        EXPECT_EQ(dlg.time_base->currentText(), "10");
        dlg.Btn_AgreeClick();
    });
    mori.signal("answer");
    // The answer to otto stays in the list at index 0, so the acceptance is the second entry and
    // the wait asks for a size of 2.
    ASSERT_TRUE(wait_Until([&] { return !server.heads(4, "mori").isEmpty() &&
                                        server.heads(4, "mori").size() == 2; },
                           WaitMs));
    EXPECT_EQ(server.heads(4, "mori")[1], (QJsonArray{1, 4, QJsonArray{0, "lin"}}));
    ASSERT_TRUE(wait_Until([&] { return hall.WBsw_HallInfo->toPlainText().contains("Mori " + d.MSG_GAMEAPPLYOK); },
                           WaitMs));
    // The colour of the line is visible in the HTML but not in the plain text checked before.
    EXPECT_TRUE(hall.WBsw_HallInfo->toHtml().contains("#165208"));
    EXPECT_EQ(mori.wait_Step("wait_room", WaitMs).value("owner").toString(), "lin");

    ASSERT_TRUE(wait_Until([&] { return !server.heads(601, "lin").isEmpty(); }, WaitMs));
    // Lin's choices are in the terms: 13 for the road and 2 for the colour. The 20 at the front of
    // the time group is the value mori will change.
    EXPECT_EQ(server.heads(601, "lin")[0],
              (QJsonArray{0, 601,
                          QJsonArray{55, QJsonArray{20, 30, 3},
                                     QJsonArray{2, 1, 13, 0, 0, true, 0, 2}}}));
    const QJsonObject terms = mori.wait_Step("wait_terms", WaitMs);
    EXPECT_EQ(terms.value("pages").toString(), "friendly");
    EXPECT_EQ(terms.value("colour").toString(), form.LANG_DIC->GAME_BLACK);

    ASSERT_TRUE(wait_Until([&] { return !server.heads(602, "mori").isEmpty(); }, WaitMs));
    // The 2 in front marks an answer that carries changed terms. Compared with lin's proposal, the
    // time went from 20 to 10 and the colour from 2 to 1, now seen from mori's side; the rest came
    // back as it was.
    EXPECT_EQ(server.heads(602, "mori")[0],
              (QJsonArray{1, 602,
                          QJsonArray{2, QJsonArray{55, QJsonArray{10, 30, 3},
                                                   QJsonArray{2, 1, 13, 0, 0, true, 0, 1}}}}));
    ASSERT_TRUE(wait_Until([&] { return !server.heads(605, "lin").isEmpty(); }, WaitMs));
    // With 0 lin agrees to the changed terms and names just the room. value(0) gives an empty
    // value if the message is absent, so the check fails instead of reading past the end.
    EXPECT_EQ(server.heads(602, "lin").value(0), (QJsonArray{1, 602, QJsonArray{0, 55}}));
    EXPECT_EQ(server.heads(605, "lin")[0], (QJsonArray{0, 605, QJsonArray{55, "mori"}}));

    // Both rooms play 13 x 13 with ten minutes: lin white, mori black.
    const QJsonObject started = mori.wait_Step("wait_start", WaitMs);
    EXPECT_EQ(started.value("type").toInt(), RoomTypePlayer);
    EXPECT_EQ(started.value("time_base").toInt(), 10);
    EXPECT_EQ(started.value("road").toInt(), 13);
    EXPECT_EQ(started.value("colour").toInt(), 1);
    // The cast gives null if room 55 is absent or was made by another maker, and the assertion
    // stops the test before the pointer is used.
    auto* room = dynamic_cast<TestPlayRoom*>(form.get_RoomFrame(55));
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->calls.contains("start"));
    EXPECT_EQ(room->rule.time_base, 10);
    EXPECT_EQ(room->rule.game_road, 13);
    EXPECT_EQ(room->rule.stone_col, 2);
    EXPECT_TRUE(mori.finished(WaitMs));
    // A handler leaves the list when its dialog shows. An empty list therefore proves that both
    // dialogs came up and that the expectations inside them ran.
    EXPECT_TRUE(driver.handlers.isEmpty());
}
