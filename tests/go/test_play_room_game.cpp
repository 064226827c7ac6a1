// A timed game in a Go play room of a logged-in main window: the own user plays
// by clicks, the opponent's side arrives from the scripted server through the
// real protocol and the main window. Clocks tick only when a test ticks them.

#include "tests/client/ClientSession.h"
#include "tests/client/RemovalUnderQuestion.h"
#include "tests/go/GoRoomSession.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

namespace {

constexpr int Room = 58;

// Answers the query dialogs that open, in order, from a timer; with `ready`
// set, only once it holds.
struct QueryAnswers {
    QList<int> answers;
    QStringList asked;
    // Each question's two answers, "accept/refuse".
    QStringList buttons;
    std::function<bool()> ready;
    QTimer timer;

    QueryAnswers() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dlg = dynamic_cast<TDialogSysInfoQuery*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible() || answers.isEmpty() || (ready && !ready()))
                return;
            asked << dlg->windowTitle();
            buttons << dlg->Btn_OK->text() + QLatin1Char('/') + dlg->Btn_Cancel->text();
            dlg->done(answers.takeFirst());
        });
        timer.start();
    }
};

class PlayRoomGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_GoRoomSession(session, QStringLiteral("play_room.json"), 1));
        form = session.form.get();
        open_Room();
    }
    void open_Room() {
        // The own user owns the room, Lin challenges.
        // The terms are agreed by the test itself: the owner's terms dialog is refused.
        QTimer refuse;
        bool refused = false;
        refuse.setInterval(10);
        QObject::connect(&refuse, &QTimer::timeout, [&refused] {
            if (auto* dlg = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
                dlg->done(TDialogSysInfoQuery::ResultCancel);
                refused = true;
            }
        });
        refuse.start();
        server().push(2, 107, QJsonArray{Room, "tester", "lin"});
        ASSERT_TRUE(wait_Until([&] { return room(); }, 5000));
        ASSERT_TRUE(wait_Until([&] { return refused && !QApplication::activeModalWidget(); }, 5000));
        refuse.stop();
        room()->set_ChallengerId(QStringLiteral("lin"));
    }

    TFramePlayGoRoom* room() const {
        return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(Room));
    }
    ScriptedServer& server() { return session.server; }
    const TZQGOLangDic& dic() const { return *form->LANG_DIC; }

    // A 9 x 9 game under Chinese counting, 1 minute and 30 seconds x 3, one undo.
    void start_Game(const QString& blackid, int regret = 1, bool estimates = false,
                    int handicap = 0, int reverse = 0) {
        TZQGOGameRuleInfo rule;
        rule.yield_count = handicap;
        rule.white_yield = reverse;
        rule.game_road = 9;
        rule.game_rule = 1;
        rule.game_type = 2;
        rule.time_base = 1;
        rule.time_sec = 30;
        rule.time_count = 3;
        rule.regt_count = regret;
        rule.orbit_judge = estimates;
        room()->set_Rule(rule);
        room()->set_StoneSoundAffect(false);
        form->dotrs_GMBegin(Room, blackid, true);
        // The clock ticks only when a test ticks it.
        room()->Timer_Cal->setInterval(24 * 3600 * 1000);
        room()->Timer_Cal->start();
    }
    void click_Point(int x, int y) {
        TZQGoGamePlayManager& m = *room()->Mng_GamePlay;
        QTest::mouseClick(m.Ctrl_Show->ctl_codlayer, Qt::LeftButton, {},
                          m.Ctrl_Show->get_CellRect(x, y).center());
    }
    QJsonArray wait_Sent(int head, qsizetype n) {
        wait_Until([&] { return server().heads(head).size() >= n; }, 5000);
        const QList<QJsonArray> sent = server().heads(head);
        return sent.size() >= n ? sent[n - 1] : QJsonArray{"sent", int(sent.size())};
    }
    // The opponent's move, with his clock.
    void push_Move(int colour, int x, int y, int seconds, int periods = 3) {
        const qsizetype before = moves();
        server().push(0, 701, QJsonArray{Room, seconds, periods, QJsonArray{colour, x, y}});
        wait_Until([&] { return moves() > before; }, 2000);
    }
    qsizetype moves() const {
        return room()->Mng_GamePlay->Logic_Board->play_history.stone_id.size();
    }
    int mode() const { return room()->Mng_GamePlay->Now_Mod; }
    bool info_Has(const QString& line) const {
        return room()->Memo_ResultInfo->toPlainText().split('\n').contains(line);
    }
    QStringList records() const {
        QStringList files;
        QDirIterator it(form->get_QiPuRtPath_Go(), {"*.sgf"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }
    // Everything the server pushed before has been read (a chat line behind it
    // shows), and everything the room sent since has reached the server.
    void read_Pushes() {
        static int lines = 0;
        const QString marker = QStringLiteral("read-to-here-%1").arg(++lines);
        server().push(2, 902, QJsonArray{Room, "lin", marker});
        ASSERT_TRUE(wait_Until(
            [&] { return room()->WBsw_ChatInfo->toPlainText().contains(marker); }, 5000));
        ASSERT_TRUE(round_Trip(*form, server()));
    }
    // The ground a clock label is drawn on.
    static QColor clock_Ground(QLabel* label) {
        return QColor(label->grab().toImage().pixel(1, 1));
    }

    MainFormSession session;
    TMainForm* form = nullptr;
};

TEST_F(PlayRoomGame, MovesRunTheMoversClockAndTakeTheOpponentsClockFromTheServer) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    EXPECT_EQ(mode(), GoModePlaying);
    EXPECT_EQ(r.Label_BlackTime->text(), "00:01:00");
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:01:00");
    EXPECT_EQ(r.Label_BlackSecCout->text(), "3");
    EXPECT_TRUE(info_Has(dic().MSG_GAMEPLAYOK));
    EXPECT_TRUE(r.Timer_HeatBeat->isActive());
    // The tab's title names the players and the terms.
    const QString title = r.get_FrameTitleInfo();
    EXPECT_TRUE(title.contains("Lin") && title.contains("Tester")) << title.toStdString();
    EXPECT_TRUE(title.contains(dic().FMT_GMFD + "   ")) << title.toStdString();
    EXPECT_TRUE(room()->is_InGaming());

    // Only the mover's clock runs.
    for (int i = 0; i < 3; ++i)
        r.tick_GameTime();
    EXPECT_EQ(r.Label_BlackTime->text(), "00:00:57");
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:01:00");
    // The running clock on the dark ground, the waiting one on grey, as drawn.
    EXPECT_EQ(clock_Ground(r.Label_BlackTime), QColor(0, 0, 0));
    EXPECT_EQ(clock_Ground(r.Label_WhiteTime), QColor(128, 128, 128));

    click_Point(4, 4);
    EXPECT_EQ(wait_Sent(701, 1), (QJsonArray{0, 701, QJsonArray{Room, 57, 3, QJsonArray{1, 4, 4}}}));
    r.tick_GameTime();
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:00:59");
    EXPECT_EQ(r.Label_BlackTime->text(), "00:00:57");
    EXPECT_EQ(clock_Ground(r.Label_WhiteTime), QColor(0, 0, 0));
    EXPECT_EQ(clock_Ground(r.Label_BlackTime), QColor(128, 128, 128));

    push_Move(2, 2, 2, 51);
    EXPECT_EQ(moves(), 2);
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:00:51");
    EXPECT_TRUE(r.Mng_GamePlay->Game_Turn);

    // Out of turn, on a taken point, or a clock for the own colour: dropped.
    push_Move(2, 3, 3, 40);
    push_Move(1, 5, 5, 10);
    read_Pushes();
    EXPECT_EQ(moves(), 2);
    EXPECT_EQ(r.Label_BlackTime->text(), "00:00:57");
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:00:51");

    // The heartbeat names the room and the own user.
    r.Timer_HeatBeatTimer();
    EXPECT_EQ(wait_Sent(2100, 1), (QJsonArray{0, 2100, QJsonArray{Room, "tester"}}));
}

TEST_F(PlayRoomGame, ByoyomiPeriodsRunDownToTheOwnLossOnTime) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    // 60 seconds last 61 ticks; the first byo-yomi tick already takes a second.
    for (int i = 0; i < 61; ++i)
        r.tick_GameTime();
    EXPECT_EQ(r.Time_BK_Base, -1);
    r.tick_GameTime();
    EXPECT_EQ(r.Label_BlackTime->text(), "29");
    EXPECT_EQ(clock_Ground(r.Label_BlackTime), QColor(128, 0, 0));
    // Each period lasts 31 ticks; three are left.
    for (int i = 0; i < 30; ++i)
        r.tick_GameTime();
    EXPECT_EQ(r.Label_BlackSecCout->text(), "2");
    EXPECT_EQ(mode(), GoModePlaying);
    for (int i = 0; i < 2 * 31; ++i)
        r.tick_GameTime();
    EXPECT_EQ(r.Label_BlackSecCout->text(), "0");
    EXPECT_EQ(mode(), GoModeNoGame);
    EXPECT_FALSE(r.Timer_Cal->isActive());
    EXPECT_FALSE(r.Timer_HeatBeat->isActive());
    EXPECT_EQ(wait_Sent(712, 1), (QJsonArray{0, 712, Room}));
    EXPECT_TRUE(info_Has(dic().MSG_BLACKTIMERLOSS));
    ASSERT_EQ(records().size(), 1);
    EXPECT_TRUE(info_Has(TZQPlatformNotices::record_SavedIn(dic(), records()[0])));

    // A late loss of the opponent changes nothing.
    server().push(0, 712, Room);
    read_Pushes();
    EXPECT_EQ(records().size(), 1);
}

TEST_F(PlayRoomGame, ARecordThatCannotBeWrittenIsToldAndStaysInTheRoom) {
    // A file where the month's folder belongs: no one, root included, writes below it.
    const QDate today = QDate::currentDate();
    QFile blocker(QDir(form->get_QiPuRtPath_Go()).filePath(
        QStringLiteral("%1-%2").arg(today.year()).arg(today.month())));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    for (int i = 0; i < 61 + 3 * 31; ++i)
        r.tick_GameTime();
    ASSERT_EQ(mode(), GoModeNoGame);
    EXPECT_TRUE(records().isEmpty());
    EXPECT_TRUE(info_Has(
        TZQPlatformNotices::record_NotSaved(dic(), TZQPlatformNotices::CannotWriteRecord)));
    ASSERT_TRUE(r.Mng_GamePlay->SGF_Info);
    EXPECT_EQ(r.Mng_GamePlay->SGF_Info->game_black, "Tester");
    EXPECT_FALSE(r.Mng_GamePlay->SGF_Info->game_result.isEmpty());
}

TEST_F(PlayRoomGame, UndoCountingAndTheAcceptedResultEndInTheSavedRecord) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    QueryAnswers queries;

    click_Point(2, 2);
    push_Move(2, 6, 6, 58);
    click_Point(2, 6);
    push_Move(2, 6, 2, 57);

    // The opponent's undo, granted: two moves back. His clock stands while
    // he waits for the answer, as on his screen.
    bool clockStood = false;
    queries.ready = [&] {
        clockStood = !r.Timer_Cal->isActive();
        return true;
    };
    queries.answers << TDialogSysInfoQuery::ResultOk;
    server().push(0, 702, Room);
    EXPECT_EQ(wait_Sent(703, 1), (QJsonArray{1, 703, QJsonArray{Room, true}}));
    EXPECT_TRUE(clockStood);
    EXPECT_TRUE(r.Timer_Cal->isActive());
    queries.ready = nullptr;
    EXPECT_EQ(moves(), 2);
    EXPECT_TRUE(r.Mng_GamePlay->Game_Turn);
    click_Point(2, 6);
    push_Move(2, 6, 2, 56);

    // The own undo, granted: the allowance is used up.
    ASSERT_TRUE(r.Btn_Regret->isEnabled());
    click(r.Btn_Regret);
    EXPECT_EQ(wait_Sent(702, 1), (QJsonArray{0, 702, Room}));
    EXPECT_EQ(mode(), GoModePaused);
    server().push(1, 703, QJsonArray{Room, true});
    ASSERT_TRUE(wait_Until([&] { return mode() == GoModePlaying; }, 2000));
    EXPECT_EQ(moves(), 2);
    EXPECT_EQ(r.Reg_Count, 0);
    EXPECT_FALSE(r.Btn_Regret->isEnabled());
    EXPECT_TRUE(info_Has(dic().MSG_GOREGRETYES));
    click_Point(2, 6);
    push_Move(2, 6, 2, 55);
    EXPECT_FALSE(r.Btn_Regret->isEnabled());

    // Counting, both confirm, the owner proposes, the challenger accepts.
    click(r.Btn_AppCalc);
    EXPECT_EQ(wait_Sent(801, 1), (QJsonArray{0, 801, Room}));
    server().push(0, 802, QJsonArray{Room, true});
    ASSERT_TRUE(wait_Until([&] { return mode() == GoModeCounting; }, 2000));
    // The asker hears that counting begins, then that it was agreed: two boxes
    // one after the other, each saying its own.
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().contains(dic().MSG_GMAPPCALCOK); },
                           10000));
    const QStringList told = session.boxes.texts();
    EXPECT_EQ(told.mid(told.indexOf(dic().MSG_APPLYCALC)),
              (QStringList{dic().MSG_APPLYCALC, dic().MSG_GMAPPCALCOK}));
    EXPECT_NE(dic().MSG_GMAPPCALCOK, dic().MSG_APPLYCALC);
    EXPECT_EQ(session.boxes.mostOpenAtOnce(), 1);
    // No clock runs while the stones are counted: neither panel is marked as running.
    EXPECT_EQ(clock_Ground(r.Label_BlackTime), QColor(128, 128, 128));
    EXPECT_EQ(clock_Ground(r.Label_WhiteTime), QColor(128, 128, 128));
    click(r.Btn_SureDead);
    EXPECT_EQ(wait_Sent(804, 1), (QJsonArray{0, 804, Room}));
    EXPECT_EQ(mode(), GoModeCountAccepted);
    // The own confirmation names nobody.
    EXPECT_TRUE(info_Has(dic().MSG_GMCALCOVER));
    EXPECT_FALSE(info_Has("Tester  " + dic().MSG_GMCALCOVER));
    EXPECT_FALSE(r.Btn_SureDead->isEnabled());
    EXPECT_FALSE(r.Btn_CancelDead->isEnabled());
    read_Pushes();
    EXPECT_TRUE(server().heads(805).isEmpty());
    queries.answers << TDialogSysInfoQuery::ResultOk;
    server().push(0, 804, Room);
    const QJsonArray proposal = wait_Sent(805, 1);
    ASSERT_EQ(proposal.size(), 3);
    const QJsonArray body = proposal[2].toArray();
    const double margin = body[2].toString().toDouble();
    const QList<float> count = r.Mng_GamePlay->game_calcResult();
    EXPECT_EQ(body[1].toString(), count[0] > 0 ? "tester" : "lin");
    EXPECT_DOUBLE_EQ(margin, std::abs(count[0]));
    // The undo is asked yes or no; the count's result, a statement, is accepted or refused.
    EXPECT_EQ(queries.buttons, (QStringList{dic().CAP_STPUS_YES + "/" + dic().CAP_STPUS_NO,
                                            dic().GAME_AGREE + "/" + dic().CAP_REFUSE}));
    server().push(0, 806, Room);
    ASSERT_TRUE(wait_Until([&] { return mode() == GoModeNoGame; }, 2000));
    EXPECT_TRUE(info_Has(dic().MSG_GAMEOVER));
    EXPECT_FALSE(room()->is_InGaming());
    EXPECT_EQ(clock_Ground(r.Label_BlackTime), QColor(128, 128, 128));
    EXPECT_EQ(clock_Ground(r.Label_WhiteTime), QColor(128, 128, 128));

    ASSERT_EQ(records().size(), 1);
    TZQGoSGFInfo saved;
    ASSERT_EQ(saved.loadFromFile(records()[0]), 1);
    EXPECT_EQ(saved.game_road, 9);
    EXPECT_EQ(saved.game_bgmode, "3.75");
    EXPECT_EQ(saved.game_rule, "chn");
    EXPECT_EQ(saved.game_black, "Tester");
    EXPECT_EQ(saved.game_white, "Lin");
    EXPECT_EQ(saved.stone_id.size(), 4);
    EXPECT_EQ(saved.game_result, r.get_GameOverString(6, count[0] > 0 ? 1 : 2, body[2].toString()));
    // The players' result line names the winner as a watcher's record of the same count does.
    const QString recordWords = count[0] > 0 ? dic().GAME_RES_BKW : dic().GAME_RES_WTW;
    EXPECT_EQ(saved.game_result.section(' ', 0, 1), recordWords.section(' ', 0, 1));

    // Heartbeats stop with the game.
    EXPECT_FALSE(r.Timer_HeatBeat->isActive());
}

// Counting shows both countings, area and territory, whatever the game's rule,
// each with its own handicap line.
TEST_F(PlayRoomGame, TheCountShowsBothCountingsEachWithItsHandicapLine) {
    TFramePlayGoRoom& r = *room();
    const TZQGOLangDic& d = dic();
    const QString comma = QStringLiteral("\uFF0C");
    // [black, handicap, reverse komi]: the own user asks on his first turn.
    const struct {
        const char* black;
        int handicap;
        int reverse;
        QString chinese;
        QString japanese;
    } games[] = {
        {"tester", 0, 0, d.GAME_RULECHN, d.GAME_RULEJP + " "},
        {"lin", 3, 0, d.FMT_YD3 + comma + d.FMT_NODBT, d.FMT_YD3 + comma + d.FMT_NODBTJPN},
        {"tester", 0, 5, d.FMT_WTDB + " 2.5" + d.MSG_GAMEOVERCHN,
         d.FMT_WTDB + " 5 " + d.MSG_GAMEOVERJPN},
    };
    for (const auto& game : games) {
        start_Game(game.black, 1, false, game.handicap, game.reverse);
        ASSERT_TRUE(r.Btn_AppCalc->isEnabled()) << game.black;
        const qsizetype asked = server().heads(801).size();
        click(r.Btn_AppCalc);
        wait_Sent(801, asked + 1);
        server().push(0, 802, QJsonArray{Room, true});
        ASSERT_TRUE(wait_Until([&] { return mode() == GoModeCounting; }, 2000));
        const QStringList info = r.Memo_ResultInfo->toPlainText().split('\n');
        const qsizetype chinese = info.lastIndexOf(game.chinese);
        const qsizetype japanese = info.lastIndexOf(game.japanese);
        EXPECT_GE(chinese, 0) << game.chinese.toStdString();
        EXPECT_GT(japanese, chinese) << game.japanese.toStdString();
        // Each block names both scores and ends in its verdict.
        EXPECT_TRUE(info.value(chinese + 1).startsWith(d.CAP_BLACK + " : "));
        EXPECT_TRUE(info.value(japanese + 2).startsWith(d.CAP_WHITE + " : "));
        EXPECT_TRUE(info.value(japanese + 3).endsWith(d.MSG_GAMEOVERJPN) ||
                    info.value(japanese + 3) == d.MSG_GAMESTANDOFF);
        server().push(0, 706, Room);
        ASSERT_TRUE(wait_Until([&] { return mode() == GoModeNoGame; }, 2000));
    }
}

// The estimate button with the real engine beside the program: three lines
// whose lead agrees with the two scores, then a second click takes it away.
TEST_F(PlayRoomGame, EstimateButtonShowsTheEstimateWithItsLinesAndRemovesIt) {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libVantor5M.so"));
    if (!QFile::exists(beside)) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_VANTOR_LIBRARY), beside));
    }
    start_Game("tester", 1, true);
    TFramePlayGoRoom& r = *room();
    click_Point(2, 2);
    push_Move(2, 6, 6, 58);
    click_Point(2, 6);
    push_Move(2, 6, 2, 57);
    ASSERT_TRUE(r.Btn_ROrbit->isEnabled());

    click(r.Btn_ROrbit);
    ASSERT_TRUE(r.Mng_GamePlay->IsOrbit_Judge);
    const QStringList pane = r.Memo_ResultInfo->toPlainText().split('\n');
    ASSERT_GE(pane.size(), 3);
    const QStringList lines = pane.mid(pane.size() - 3);
    const TZQGOLangDic& d = dic();
    EXPECT_EQ(lines[0], d.CAP_SGFCOUNT + " : 4");
    const QRegularExpression scores("^" + QRegularExpression::escape(d.HINT_BLACKORBIT) +
                                    " :(\\d+); " + QRegularExpression::escape(d.HINT_WHITEORBIT) +
                                    " :(\\d+)$");
    const QRegularExpressionMatch match = scores.match(lines[1]);
    ASSERT_TRUE(match.hasMatch()) << lines[1].toStdString();
    const int black = match.captured(1).toInt();
    const int white = match.captured(2).toInt();
    EXPECT_GT(black + white, 0);
    const QString lead = black > white ? d.MSG_BLACKPRE + " : " + QString::number(black - white)
                                       : d.MSG_WHITEPRE + " : " + QString::number(white - black);
    EXPECT_EQ(lines[2], lead + "  " + d.MSG_GAMEOVERJPN);

    click(r.Btn_ROrbit);
    EXPECT_FALSE(r.Mng_GamePlay->IsOrbit_Judge);
    EXPECT_EQ(r.Memo_ResultInfo->toPlainText().split('\n'), pane);
    EXPECT_EQ(mode(), GoModePlaying);
}

TEST_F(PlayRoomGame, AChatFloodLeavesTheHeartbeatAndTheBoardAnswering) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    constexpr int BeatMs = 1000;
    r.Timer_HeatBeat->setInterval(BeatMs);
    ASSERT_TRUE(wait_Until([&] { return !server().heads(2100).isEmpty(); }, BeatMs + 5000));

    constexpr int Lines = 2000;
    for (int i = 0; i < Lines; ++i)
        server().push(2, 902,
                      QJsonArray{Room, "lin", QStringLiteral("flood %1 ").arg(i) + QString(60, u'w')});
    const QString last = QStringLiteral("flood %1 ").arg(Lines - 1);
    // Generous for a busy machine; laying out everything held per line took minutes.
    ASSERT_TRUE(wait_Until([&] { return r.WBsw_ChatInfo->toPlainText().contains(last); }, 120000));
    // The pane holds the newest lines only.
    EXPECT_FALSE(r.WBsw_ChatInfo->toPlainText().contains(QStringLiteral("flood 0 ")));

    // The heartbeat keeps its beat and a click goes out as a move.
    const qsizetype beats = server().heads(2100).size();
    EXPECT_TRUE(wait_Until([&] { return server().heads(2100).size() > beats; }, BeatMs + 10000));
    click_Point(4, 4);
    EXPECT_EQ(wait_Sent(701, 1), (QJsonArray{0, 701, QJsonArray{Room, 60, 3, QJsonArray{1, 4, 4}}}));
}

TEST_F(PlayRoomGame, AnAbsurdClockIsTakenWithinTheTermsAndNotedOnce) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    click_Point(4, 4);
    wait_Sent(701, 1);
    push_Move(2, 2, 2, 2147483647, 2147483);
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:01:00");
    EXPECT_EQ(r.Label_WhiteSecCout->text(), "3");
    click_Point(6, 6);
    wait_Sent(701, 2);
    push_Move(2, 2, 6, -90000, -4);
    EXPECT_EQ(r.Time_WT_Base, -1);
    EXPECT_EQ(r.Label_WhiteSecCout->text(), "0");
    const QStringList info = r.Memo_ResultInfo->toPlainText().split('\n');
    EXPECT_EQ(info.count(form->LANG_DIC->ERR_NETMSG), 1);
    // A clock within the terms is taken as it comes.
    click_Point(4, 6);
    wait_Sent(701, 3);
    push_Move(2, 6, 2, 41, 2);
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:00:41");
    EXPECT_EQ(r.Label_WhiteSecCout->text(), "2");
}

TEST_F(PlayRoomGame, ARepeatedQuestionOfThePeerIsAskedOnce) {
    // Lin owns the room and proposes the count; the own user answers.
    room()->add_Mainuser(form->frame_hall->get_UserInfo_InAll("lin"), form->USER_INFO);
    start_Game("lin");
    TFramePlayGoRoom& r = *room();
    QueryAnswers queries;
    push_Move(1, 4, 4, 58);
    const auto shown = [&](const QString& marker) {
        return r.WBsw_ChatInfo->toPlainText().contains(marker);
    };
    // Each request twice in a row, then a chat line: once it shows, both were read.
    const struct {
        int head;
        QJsonValue body;
        int answer;
    } repeats[] = {
        {702, Room, TDialogSysInfoQuery::ResultCancel},
        {708, Room, TDialogSysInfoQuery::ResultCancel},
        {801, Room, TDialogSysInfoQuery::ResultOk},
        {805, QJsonArray{Room, "lin", "5"}, TDialogSysInfoQuery::ResultOk},
    };
    int n = 0;
    for (const auto& repeat : repeats) {
        // The question stays open until the repeat behind it has been read.
        const QString marker = QStringLiteral("both-read-%1").arg(++n);
        queries.answers << repeat.answer;
        queries.ready = [&] { return shown(marker); };
        server().push(0, repeat.head, repeat.body);
        server().push(0, repeat.head, repeat.body);
        server().push(2, 902, QJsonArray{Room, "lin", marker});
        ASSERT_TRUE(wait_Until([&] { return shown(marker) && queries.answers.isEmpty(); }, 5000))
            << repeat.head;
        read_Pushes();
        EXPECT_EQ(queries.asked.size(), n) << repeat.head;
    }
    // One answer each, and the accepted count ends the game once.
    EXPECT_EQ(server().heads(703).size(), 1);
    EXPECT_EQ(server().heads(709).size(), 1);
    EXPECT_EQ(server().heads(802).size(), 1);
    ASSERT_TRUE(wait_Until([&] { return mode() == GoModeNoGame; }, 2000));
    EXPECT_EQ(server().heads(806).size(), 1);
    EXPECT_EQ(records().size(), 1);
}

TEST_F(PlayRoomGame, AnswersGoStaleAndPeerNoticesOutsideThePlayersAreDropped) {
    start_Game("lin");
    TFramePlayGoRoom& r = *room();
    QueryAnswers queries;
    push_Move(1, 4, 4, 58);
    click_Point(2, 2);
    wait_Sent(701, 1);
    push_Move(1, 6, 6, 57);

    // A question still waiting when the opponent resigns is never answered.
    queries.answers << TDialogSysInfoQuery::ResultOk;
    server().push(0, 702, Room);
    server().push(0, 706, Room);
    ASSERT_TRUE(wait_Until([&] { return mode() == GoModeNoGame; }, 2000));
    read_Pushes();
    EXPECT_TRUE(server().heads(703).isEmpty());
    EXPECT_EQ(moves(), 3);
    EXPECT_TRUE(info_Has(dic().MSG_OTHERSURREND + " " + dic().MSG_BLACKMIDLOSS));

    // After the end: a resignation, a loss on time and a disconnect of a watcher
    // change nothing.
    server().push(0, 706, Room);
    server().push(0, 712, Room);
    read_Pushes();
    r.dotrs_SomeOneDisConnect("mori", "Mori");
    r.dotrs_SomeOneDisConnect("tester", "Tester");
    EXPECT_FALSE(r.Timer_DisCt->isActive());
    EXPECT_EQ(records().size(), 1);
}

TEST_F(PlayRoomGame, TheOpponentsDisconnectWaitsThenClaims) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    r.dotrs_SomeOneDisConnect("lin", "Lin");
    EXPECT_TRUE(r.Timer_DisCt->isActive());
    // The test counts the seconds itself: the real one-second timer must not
    // add one of its own while the events settle on a busy machine.
    r.Timer_DisCt->setInterval(std::chrono::hours(1));
    EXPECT_FALSE(r.Timer_Cal->isActive());
    EXPECT_FALSE(r.Timer_HeatBeat->isActive());
    EXPECT_TRUE(r.Mng_GamePlay->IS_INDISCONT);
    r.dotm_disconnect();
    EXPECT_EQ(r.ShpLabel_DisCont->get_Caption(), "05 : 00");
    for (int i = 1; i < 299; ++i)
        r.dotm_disconnect();
    read_Pushes();
    EXPECT_TRUE(server().heads(1203).isEmpty());
    r.dotm_disconnect();
    EXPECT_FALSE(r.Timer_DisCt->isActive());
    EXPECT_EQ(wait_Sent(1203, 1).at(1), 1203);

    // The server's verdict for the absent player wins the game on time.
    r.dotm_gmtmoverflow("lin", "Lin");
    EXPECT_EQ(mode(), GoModeNoGame);
    EXPECT_TRUE(info_Has(dic().MSG_BLACKTIMERWIN));
}

TEST_F(PlayRoomGame, LeavingAfterMoreThanTenMovesAsksAndResigns) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    QueryAnswers queries;
    const int black[][2] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}, {2, 8}};
    const int white[][2] = {{8, 0}, {8, 2}, {8, 4}, {8, 6}, {8, 8}};
    for (int i = 0; i < 5; ++i) {
        click_Point(black[i][0], black[i][1]);
        push_Move(2, white[i][0], white[i][1], 50 - i);
    }
    // Ten moves: the question without resignation, refused here.
    queries.answers << TDialogSysInfoQuery::ResultCancel;
    click(r.Btn_RExtRoom);
    ASSERT_EQ(queries.asked.size(), 1);
    EXPECT_EQ(queries.asked[0], dic().MSG_QTRMINGMINGFAIL + "  " + dic().MSG_ACQSURE);
    ASSERT_TRUE(room());

    click_Point(black[5][0], black[5][1]);
    queries.answers << TDialogSysInfoQuery::ResultOk;
    click(r.Btn_RExtRoom);
    ASSERT_EQ(queries.asked.size(), 2);
    EXPECT_EQ(queries.asked[1], dic().MSG_QTRMINGMING + "  " + dic().MSG_ACQSURE);
    EXPECT_EQ(wait_Sent(706, 1), (QJsonArray{0, 706, Room}));
    EXPECT_FALSE(room());
}

TEST_F(PlayRoomGame, QuittingDuringAGameAsksToQuitThenAboutTheGame) {
    start_Game("tester");
    QueryAnswers queries;
    queries.answers << TDialogSysInfoQuery::ResultOk << TDialogSysInfoQuery::ResultCancel;
    form->close();
    // Questions are told apart by their caption: the quit question's is the program's title.
    const QString quit = dic().APP_TITLE;
    const QString question = dic().MSG_QTRMINGMING + "  " + dic().MSG_ACQSURE;
    EXPECT_EQ(queries.asked, (QStringList{quit, question}));
    ASSERT_TRUE(room());

    // Yes to both: the room goes without a question of its own, and a game of
    // no moves is left, not resigned.
    queries.answers << TDialogSysInfoQuery::ResultOk << TDialogSysInfoQuery::ResultOk;
    form->close();
    ASSERT_TRUE(wait_Until([&] { return session.ended; }, 5000));
    EXPECT_EQ(queries.asked, (QStringList{quit, question, quit, question}));
    EXPECT_FALSE(room());
    EXPECT_TRUE(server().heads(706).isEmpty());
}

// A manager's removal that arrives while a question of the room is open closes
// the room under it; the answer given afterwards finds no room, and the client
// goes on.
TEST_F(PlayRoomGame, AManagersRemovalUnderEachQuestionOfTheRoomLeavesTheClientRunning) {
    const struct {
        const char* question;
        std::function<void(TFramePlayGoRoom&)> ask;
    } cases[] = {
        {"own draw offer", [](TFramePlayGoRoom& r) { click(r.Btn_StandOff); }},
        {"own resignation", [](TFramePlayGoRoom& r) { click(r.Btn_ToLoss); }},
        {"leaving", [](TFramePlayGoRoom& r) { click(r.Btn_RExtRoom); }},
        {"opponent's undo", [this](TFramePlayGoRoom&) { server().push(0, 702, Room); }},
        {"opponent's draw offer", [this](TFramePlayGoRoom&) { server().push(0, 708, Room); }},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        if (!std::exchange(first, false))
            open_Room();
        start_Game("tester");
        ASSERT_TRUE(room()->Btn_StandOff->isEnabled());
        RemovalUnderQuestion removal(room(), [this] { server().push(1, 2001, Room); });
        c.ask(*room());
        ASSERT_TRUE(wait_Until([&] { return removal.answeredAfterTheRoom; }, 15000));
        ASSERT_TRUE(wait_Until([&] { return !QApplication::activeModalWidget(); }, 5000));
        EXPECT_FALSE(room());
        ASSERT_TRUE(round_Trip(*form, server()));
    }
    // Neither an answer nor a leave notice went out for the closed room.
    for (int head : {703, 706, 708, 990})
        EXPECT_TRUE(server().heads(head).isEmpty()) << head;
}

// Taken off the platform while the own question is open: the rooms close under
// it and the client ends as it should.
TEST_F(PlayRoomGame, RemovalFromThePlatformUnderTheOwnQuestionEndsTheClient) {
    start_Game("tester");
    RemovalUnderQuestion removal(room(), [this] { server().push(1, 2003, QJsonValue()); });
    click(room()->Btn_ToLoss);
    ASSERT_TRUE(wait_Until([&] { return removal.answeredAfterTheRoom; }, 15000));
    ASSERT_TRUE(wait_Until([&] { return session.ended; }, 5000));
    EXPECT_FALSE(room());
    EXPECT_TRUE(server().heads(1201).isEmpty());
}

} // namespace

namespace {

// A play room of the hall's list, as the server reports it.
QJsonArray hall_RoomRecord(int room) {
    return QJsonArray{room, 3, 1, 0, "Tester", "20", 0, "Lin", "21", 0, 1, "A game", false, false, 1};
}

QJsonArray clock_Pair(int seconds, int periods) {
    QJsonArray pair;
    pair.append(seconds);
    pair.append(periods);
    return pair;
}

} // namespace

TEST_F(PlayRoomGame, TheOpponentComesBackAndTheGameGoesOnFromTheOwnClocks) {
    start_Game("tester");
    TFramePlayGoRoom& r = *room();
    server().push(2, 108, hall_RoomRecord(Room));
    click_Point(4, 4);
    push_Move(2, 2, 2, 50);
    r.tick_GameTime();
    const QString blackClock = r.Label_BlackTime->text();

    server().push(0, 1200, QJsonArray{Room, "lin", "Lin"});
    ASSERT_TRUE(wait_Until([&] { return r.Timer_DisCt->isActive(); }, 2000));
    EXPECT_TRUE(r.Mng_GamePlay->IS_INDISCONT);
    EXPECT_TRUE(r.get_ChallengerId().isEmpty());
    for (int i = 0; i < 5; ++i)
        r.dotm_disconnect();

    // A user who is no player of the room takes no empty field twice.
    server().push(0, 1202, QJsonArray{Room, "tester", "lin", clock_Pair(5, 1), clock_Pair(6, 1), "lin"});
    ASSERT_TRUE(wait_Until([&] { return !r.Timer_DisCt->isActive(); }, 2000));
    EXPECT_FALSE(r.ShpLabel_DisCont->isVisible());
    EXPECT_FALSE(r.Mng_GamePlay->IS_INDISCONT);
    EXPECT_EQ(r.get_ChallengerId(), "lin");
    EXPECT_TRUE(r.Timer_Cal->isActive());
    EXPECT_TRUE(r.Timer_HeatBeat->isActive());
    EXPECT_EQ(r.time_discont, 300);
    // The clocks sent along are not taken.
    EXPECT_EQ(r.Label_BlackTime->text(), blackClock);
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:00:50");
    EXPECT_TRUE(r.Label_WhiteName->text().contains("Lin"));
    ASSERT_TRUE(wait_Until([&] { return session.boxes.texts().join('\n').contains(dic().MSG_DISCTCOMBACK); },
                           2000));
    EXPECT_TRUE(session.boxes.texts().contains("Lin(lin)" + dic().MSG_DISCTCOMBACK));
    server().push(0, 1202, QJsonArray{Room, "tester", "otto", clock_Pair(5, 1), clock_Pair(6, 1), "otto"});
    read_Pushes();
    EXPECT_EQ(r.get_ChallengerId(), "lin");
    EXPECT_FALSE(r.get_UserListItem("otto"));

    // The game goes on: the own move is sent with the own clock.
    click_Point(6, 6);
    const QJsonArray sent = wait_Sent(701, 2);
    EXPECT_EQ(sent.at(2).toArray().at(3), (QJsonArray{1, 6, 6}));
    // A return after the game changes no timer.
    r.game_to_Surrender(false);
    r.dotrs_SomeOneDisConnect("lin", "Lin");
    server().push(0, 1202, QJsonArray{Room, "tester", "lin", clock_Pair(5, 1), clock_Pair(6, 1), "lin"});
    read_Pushes();
    EXPECT_FALSE(r.Timer_HeatBeat->isActive());
    EXPECT_FALSE(r.Timer_Cal->isActive());
}

TEST_F(PlayRoomGame, TheOwnReturnOpensTheRunningGameInANewTab) {
    constexpr int Back = 59;
    const QJsonArray rule{Back, QJsonArray{1, 30, 3}, QJsonArray{2, 1, 9, 0, 1, true, 0, 2}};
    const QJsonArray moves{QJsonArray{1, 4, 4}, QJsonArray{2, 2, 2}, QJsonArray{1, 6, 6}};
    // Lin owns the room; the own user plays white and is to move.
    QElapsedTimer opened;
    opened.start();
    server().push(0, 1201,
                  QJsonArray{Back, clock_Pair(40, 3), clock_Pair(-1, 2), "tester", false, "lin",
                             rule, moves, QJsonArray{"lin", "tester", "mori"}});
    const auto back = [&] { return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(Back)); };
    ASSERT_TRUE(wait_Until([&] { return back(); }, 2000));
    TFramePlayGoRoom& r = *back();
    TZQGoGamePlayManager& m = *r.Mng_GamePlay;
    EXPECT_EQ(r.get_RoomType(), RoomTypePlayer);
    EXPECT_EQ(m.Now_Mod, GoModePlaying);
    EXPECT_TRUE(r.is_InGaming());
    EXPECT_EQ(r.get_RoomOwnerId(), "lin");
    EXPECT_EQ(r.get_ChallengerId(), "tester");
    EXPECT_TRUE(m.Game_Turn);
    EXPECT_FALSE(m.Is_BlackTurn);
    EXPECT_EQ(m.Logic_Board->play_history.stone_id.size(), 3);
    EXPECT_EQ(m.Logic_Board->get_StoneColor(6, 6), GoColorBlack);
    EXPECT_TRUE(r.Label_BlackName->text().contains("Lin"));
    EXPECT_TRUE(r.Label_WhiteName->text().contains("Tester"));
    EXPECT_EQ(r.Label_BlackTime->text(), "00:00:40");
    // White's byo-yomi runs from 30 s: a busy machine may have let it tick
    // since the room opened.
    const int whiteSeconds = r.Label_WhiteTime->text().toInt();
    EXPECT_LE(whiteSeconds, 30);
    EXPECT_GE(whiteSeconds, 30 - 1 - int(opened.elapsed() / 1000));
    EXPECT_EQ(r.Label_WhiteSecCout->text(), "2");
    EXPECT_TRUE(r.Timer_Cal->isActive());
    EXPECT_TRUE(r.Timer_HeatBeat->isActive());
    EXPECT_FALSE(r.Panel_Bottom->isHidden());
    EXPECT_TRUE(r.get_UserListItem("mori"));
    EXPECT_TRUE(form->get_ZQTitle().contains("Lin")) << form->get_ZQTitle().toStdString();

    // The own move goes out with the own clock, in byo-yomi.
    r.Timer_Cal->stop();
    QTest::mouseClick(m.Ctrl_Show->ctl_codlayer, Qt::LeftButton, {},
                      m.Ctrl_Show->get_CellRect(2, 6).center());
    EXPECT_EQ(wait_Sent(701, 1), (QJsonArray{0, 701, QJsonArray{Back, -1, 2, QJsonArray{2, 2, 6}}}));

    // Closing the rooms during the game asks about it first; a refusal keeps
    // the window.
    QueryAnswers queries;
    queries.answers << TDialogSysInfoQuery::ResultCancel;
    EXPECT_FALSE(form->close_AllRoomsQuery());
    ASSERT_EQ(queries.asked.size(), 1);
    EXPECT_EQ(queries.asked[0], dic().MSG_QTRMINGMING + "  " + dic().MSG_ACQSURE);
    EXPECT_TRUE(back());

    // A return naming a user the hall does not know opens nothing.
    server().push(0, 1201,
                  QJsonArray{60, clock_Pair(40, 3), clock_Pair(40, 3), "tester", true, "nobody",
                             rule, moves, QJsonArray{"tester"}});
    read_Pushes();
    auto* empty = dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(60));
    EXPECT_TRUE(!empty || !empty->is_InGaming());
}
