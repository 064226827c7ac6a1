// A game against the scripted GNU Go opponent through the relay, on the demo
// scenario that ./run.sh serves: the user asks GNU Go from the hall's user
// menu, plays, takes a move back, passes until both have passed, and the
// opponent's request to count ends in the saved record.

#include "tests/client/ClientSession.h"
#include "tests/client/GoPlayLogin.h"
#include "tests/client/ModalDriver.h"
#include "tests/go/GoBoardClick.h"
#include "tests/go/GtpEngine.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

constexpr int OpponentWaitMs = 30000;
// The relay's first room in the demo scenario.
constexpr int OpponentRoom = 500;

// The opponent process, ended with the test.
struct GnuGoPeer {
    QProcess process;
    QStringList lines;

    bool start(int port) {
        process.start(QStringLiteral("python3"),
                      {QStringLiteral(ZQ_GO_SOURCE_DIR "/tests/peers/gnugo_peer.py"),
                       QStringLiteral("--port"), QString::number(port)});
        return process.waitForStarted(10000) && said(QStringLiteral("READY"), OpponentWaitMs);
    }
    bool said(const QString& line, int ms) {
        return wait_Until(
            [&] {
                while (process.canReadLine())
                    lines << QString::fromUtf8(process.readLine()).trimmed();
                return lines.contains(line);
            },
            ms);
    }
    ~GnuGoPeer() {
        process.kill();
        process.waitForFinished(5000);
    }
};


} // namespace

TEST(GnuGoOpponent, PlaysATimedGameThroughTheRelayToTheCount) {
    if (GtpEngine::find_Program().isEmpty())
        GTEST_SKIP() << "gnugo is not installed (tools/packages.txt installs it)";
    MainFormSession user;
    ASSERT_TRUE(user.serve(QStringLiteral("demo_login.json")));
    GnuGoPeer gnugo;
    ASSERT_TRUE(gnugo.start(user.server.tcpPort));
    ASSERT_TRUE(user.open(user.server.tcpPort, user.server.udpPort));
    TMainForm& form = *user.form;
    form.resize(1100, 760);
    ASSERT_TRUE(log_InWithGoPlayRooms(form, QStringLiteral("tester"), OpponentWaitMs));

    // GNU Go is in the hall under its nickname, beside the scenario's users.
    TFrameHall& hall = *form.frame_hall;
    TZQReportListView& users = *hall.ListView_UsInfo_All;
    ASSERT_TRUE(wait_Until([&] { return users.find_Item(8, "gnugo"); }, OpponentWaitMs));
    EXPECT_EQ(users.find_Item(8, "gnugo")->text(0), "GNU Go");
    EXPECT_TRUE(users.find_Item(8, "mori"));

    TestModalDriver driver;
    driver.on<TDialogGameRequest>([](TDialogGameRequest& dlg) {
        dlg.select_Page(TDialogGameRequest::PageFriendly);
        dlg.game_road->setCurrentText("9");
        dlg.time_base->setCurrentText("1");
        dlg.CkBox_Regret->setChecked(true);
        dlg.regret_count->setCurrentText("1");
        dlg.stone_col->setCurrentIndex(0);
        dlg.Btn_AgreeClick();
    });
    hall.PgCtrl_User->setCurrentWidget(hall.TabSht_UserAll);
    users.set_Selected(users.find_Item(8, "gnugo"));
    hall.Is_InPage = true;
    hall.open_UserMenu(&users, QPoint(10, 10));
    hall.PopMenu_User->hide();
    hall.MenuUs_AplyGO->trigger();
    const auto room = [&] {
        return dynamic_cast<TFramePlayGoRoom*>(form.get_RoomFrame(OpponentRoom));
    };
    ASSERT_TRUE(wait_Until([&] { return room() && room()->is_InGaming(); }, OpponentWaitMs));
    TFramePlayGoRoom& r = *room();
    r.set_StoneSoundAffect(false);
    TZQGoGamePlayManager& play = *r.Mng_GamePlay;
    const auto moves = [&] { return play.Logic_Board->play_history.stone_id.size(); };
    const auto own_Turn = [&] {
        return play.Now_Mod == GoModePlaying && play.Game_Turn && !QApplication::activeModalWidget();
    };

    // A move, GNU Go's answer, and both taken back on request.
    click_GoPoint(*play.Ctrl_Show, 4, 4);
    ASSERT_TRUE(wait_Until([&] { return moves() == 2 && own_Turn(); }, OpponentWaitMs));
    EXPECT_EQ(play.Logic_Board->get_StoneColor(4, 4), GoColorBlack);
    click(r.Btn_Regret);
    ASSERT_TRUE(wait_Until([&] { return moves() == 0 && own_Turn(); }, OpponentWaitMs));
    EXPECT_EQ(play.Logic_Board->get_StoneColor(4, 4), GoColorEmpty);
    EXPECT_FALSE(r.Btn_Regret->isEnabled());

    // A few stones, then passes until GNU Go passes too and asks to count.
    driver.on<TDialogSysInfoQuery>([&form](TDialogSysInfoQuery& dlg) {
        EXPECT_EQ(dlg.windowTitle(), form.LANG_DIC->MSG_GMAPPCALC);
        dlg.done(TDialogSysInfoQuery::ResultOk);
    });
    const QList<QPoint> stones{{2, 2}, {6, 6}, {2, 6}, {6, 2}};
    qsizetype played = 0;
    ASSERT_TRUE(wait_Until(
        [&] {
            if (play.Now_Mod == GoModeCounting)
                return true;
            if (!own_Turn())
                return false;
            const auto before = moves();
            while (played < stones.size() &&
                   play.Logic_Board->get_StoneColor(stones[played].x(), stones[played].y()) !=
                       GoColorEmpty)
                ++played;
            if (played < stones.size()) {
                click_GoPoint(*play.Ctrl_Show, stones[played].x(), stones[played].y());
                ++played;
            } else {
                click(r.Btn_PassOne);
            }
            EXPECT_GT(moves(), before);
            return false;
        },
        4 * OpponentWaitMs));
    EXPECT_TRUE(driver.handlers.isEmpty());

    // GNU Go has marked and confirmed; our confirmation ends the count, and
    // GNU Go accepts the owner's result.
    driver.on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& dlg) {
        dlg.done(TDialogSysInfoQuery::ResultOk);
    });
    ASSERT_TRUE(wait_Until([&] { return r.CLOver_Other; }, OpponentWaitMs));
    click(r.Btn_SureDead);
    ASSERT_TRUE(wait_Until([&] { return !r.is_InGaming(); }, OpponentWaitMs));
    EXPECT_TRUE(gnugo.said(QStringLiteral("OVER %1").arg(OpponentRoom), OpponentWaitMs));
    const QList<QJsonArray> heard = user.server.heads(806);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0], (QJsonArray{0, 806, OpponentRoom}));
    EXPECT_TRUE(r.Memo_ResultInfo->toPlainText().split('\n').contains(form.LANG_DIC->MSG_GAMEOVER));

    // The saved record names GNU Go as white.
    QStringList files;
    QDirIterator it(form.get_QiPuRtPath_Go(), {QStringLiteral("*.sgf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    ASSERT_EQ(files.size(), 1);
    TZQGoSGFInfo saved;
    ASSERT_EQ(saved.loadFromFile(files[0]), 1);
    EXPECT_EQ(saved.game_white, "GNU Go");
    EXPECT_EQ(saved.game_black, "Tester");
    EXPECT_EQ(saved.game_road, 9);
    EXPECT_EQ(saved.stone_id.size(), moves());
}
