// Watching a game in the Go play room and the review after it, over a
// logged-in main window and the scripted game server: a double click in the
// hall opens the running game, the server's notices move it on and end it, and
// the review runs on the watcher's side and on the owner's.

#include "tests/client/ModalDriver.h"
#include "tests/go/GoRoomSession.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The helpers act on this room unless given another number. The scripted game stands at two moves
// when it opens, black on (3, 3) and white on (15, 3), and the move counts in the tests build on
// that.
constexpr int Watched = 101;
// A running game of two players the hall does not list.
constexpr int Unlisted = 105;
// The room owned by the logged-in user, "tester". It is opened by a server push, not from the hall
// list.
constexpr int Owned = 60;
// Time limit in milliseconds given to the waits of these tests.
constexpr int WatchWaitMs = 5000;

// Fixture with a fresh session for every test. The helpers look the room up by number on each call
// and keep no pointer, so they follow a room that closes and opens again under the same number.
class WatchRoom : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can use form without
        // checking it.
        ASSERT_TRUE(start_GoRoomSession(session, QStringLiteral("play_room_watch.json"), 2));
        form = session.form.get();
    }

    // Null while no Go room of that number is open. The tests wait on this both for a room to
    // appear and for one to go; the helpers below dereference it unchecked and need an open room.
    TFramePlayGoRoom* room(int number = Watched) const {
        return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(number));
    }
    ScriptedServer& server() { return session.server; }
    const TZQGOLangDic& dic() const { return *form->LANG_DIC; }
    TZQGoGamePlayManager& board(int number = Watched) const { return *room(number)->Mng_GamePlay; }
    // Length of the logic board's history. A pass counts as a move, and in a review the number
    // follows the position shown: after a jump to index 2 it is 2, though the record holds four.
    qsizetype moves(int number = Watched) const {
        return board(number).Logic_Board->play_history.stone_id.size();
    }
    // Coordinates count from 0, so a 19-line board ends at 18.
    int stone(int x, int y) const { return board().Logic_Board->get_StoneColor(x, y); }
    QString page() const { return room()->WBsw_ChatInfo->toPlainText(); }
    // Compares whole lines, so blanks count and a part of a line does not match. A line left from
    // an earlier step also satisfies it, so it cannot prove that a line was written twice.
    bool info_Has(const QString& line, int number = Watched) const {
        return room(number)->Memo_ResultInfo->toPlainText().split('\n').contains(line);
    }
    // Gives the n-th message, counted from 1, that the client sent under this head. On a timeout
    // it returns ["sent", count] instead, which matches no expected message, so the failed
    // comparison prints how many did arrive: ["sent", 0] if there was none.
    QJsonArray wait_Sent(int head, qsizetype n) {
        wait_Until([&] { return server().heads(head).size() >= n; }, WatchWaitMs);
        const QList<QJsonArray> sent = server().heads(head);
        return sent.size() >= n ? sent[n - 1] : QJsonArray{"sent", int(sent.size())};
    }
    // Pushes a message and waits until the client has taken it in: a hall chat
    // line pushed after it shows.
    void push_Settled(int type, int head, const QJsonValue& body) {
        // The order matters: the chat line must go out behind the message, since its showing is
        // the proof that the message before it was handled.
        server().push(type, head, body);
        // The running number makes every mark new, as the hall keeps its earlier lines. The
        // closing dash keeps one mark from being found inside another: "settled-1-" is not part of
        // "settled-10-", while "settled-1" would be.
        const QString mark = QStringLiteral("settled-%1-").arg(++pushes);
        server().push(2, 902, QJsonArray{-1, "lin", mark});
        EXPECT_TRUE(wait_Until(
            [&] { return form->frame_hall->WBsw_HallInfo->toPlainText().contains(mark); },
            WatchWaitMs))
            << head;
    }

    // The room list's row of the watched room, double-clicked.
    void open_Watched(int number = Watched) {
        // The row is found by the room number as text, so the script must list the room in the
        // hall.
        TZQReportListView& rooms = *form->frame_hall->ListView_RmInfo_Go;
        TZQReportListView::Item* row = rooms.find_Item(0, QString::number(number));
        ASSERT_TRUE(row);
        rooms.set_Selected(row);
        QTreeWidget* tree = rooms.tree();
        // The click goes to the viewport because visualItemRect gives viewport coordinates; on the
        // tree itself the header would shift the point.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                           tree->visualItemRect(row).center());
        ASSERT_TRUE(wait_Until([&] { return room(number); }, WatchWaitMs));
        // The clock ticks only when a test ticks it.
        room(number)->Timer_Cal->setInterval(24 * 3600 * 1000);
        room(number)->set_StoneSoundAffect(false);
    }
    // White's move, white's pass and white's resignation end the game.
    void watch_ToTheEnd() {
        // Leaves a record of four moves: the two of the script, black's stone on (15, 15) and
        // white's pass. The resignation adds none. The review test counts its steps on these four.
        open_Watched();
        // The body is room, seconds left, periods left, then colour, x and y. Colour 1 is black, 2
        // is white. The pass below carries the same clock values, with the player's id in place of
        // the point.
        push_Settled(2, 721, QJsonArray{Watched, 1690, 3, QJsonArray{1, 15, 15}});
        push_Settled(2, 724, QJsonArray{Watched, 1600, 2, "sala"});
        push_Settled(2, 726, QJsonArray{Watched, "sala"});
    }

    MainFormSession session;
    // Borrowed from session, which owns the window.
    TMainForm* form = nullptr;
    int pushes = 0;
};

// Names of the enabled tools in the order given, so an expected list must keep that order. An
// empty result means that the whole group is disabled, and a failed comparison names the tools
// that are not.
QStringList enabled_Of(const QList<QWidget*>& tools) {
    QStringList names;
    for (QWidget* tool : tools)
        if (tool->isEnabled())
            names << tool->objectName();
    return names;
}

// The tools a watcher must not have while the game runs. Btn_goNext and Btn_Study belong to the
// review group too, so they are checked in both phases.
QList<QWidget*> game_Tools(TFramePlayGoRoom& r) {
    return {r.Btn_PassOne,  r.Btn_Regret, r.Btn_AppCalc,   r.Btn_SureDead, r.Btn_CancelDead,
            r.Btn_StandOff, r.Btn_ToLoss, r.Btn_BgDiscuss, r.Btn_goNext,   r.Btn_Study};
}

// The tools that go with control of the review: enabled for the user who leads it, disabled for
// the others.
QList<QWidget*> review_Steps(TFramePlayGoRoom& r) {
    return {r.Btn_goStart, r.Btn_goPres5, r.Btn_goPres, r.Btn_goNext,
            r.Btn_goNext5, r.Btn_goEnd,   r.Btn_goJump, r.Btn_Study};
}

TEST_F(WatchRoom, ADoubleClickOpensTheRunningGameAndItsMovesFollowTheirClocks) {
    // Started before the room opens, so the elapsed time is never shorter than the time the clock
    // may have run.
    QElapsedTimer opened;
    opened.start();
    open_Watched();
    EXPECT_EQ(wait_Sent(904, 1), (QJsonArray{0, 904, QJsonArray{Watched, ""}}));
    TFramePlayGoRoom& r = *room();
    EXPECT_EQ(r.get_RoomType(), RoomTypeWatcher);
    EXPECT_EQ(stone(3, 3), GoColorBlack);
    EXPECT_EQ(stone(15, 3), GoColorWhite);
    EXPECT_EQ(board().Go_Road, 19);
    EXPECT_TRUE(r.Label_BlackName->text().startsWith("Mori"));
    EXPECT_TRUE(r.Label_WhiteName->text().startsWith("Sala"));
    // 27 minutes 30 seconds are the 1650 s that Time_WT_Base holds below.
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:27:30");
    // Black's clock runs from the server's 1700 s: a busy machine may have
    // let it tick since the room opened.
    EXPECT_LE(r.Time_BK_Base, 1700);
    // The timer can tick at its own pace until open_Watched slows it. The lower bound allows one
    // tick for each full second and one more for rounding: after 2300 ms the base may be down to
    // 1700 - 1 - 2 = 1697.
    EXPECT_GE(r.Time_BK_Base, 1700 - 1 - int(opened.elapsed() / 1000));
    EXPECT_EQ(r.Label_BlackSecCout->text(), "3");
    EXPECT_TRUE(r.is_LkOnInGming());
    EXPECT_EQ(enabled_Of(game_Tools(r)), QStringList{});
    EXPECT_TRUE(r.Btn_RShowNum->isEnabled());
    EXPECT_EQ(r.get_RoomOwnerId(), "mori");
    EXPECT_EQ(r.get_ChallengerId(), "sala");

    // Black's move sets black's clock only; both periods start anew.
    r.Time_WT_Sec = 7;
    push_Settled(2, 721, QJsonArray{Watched, 1690, 3, QJsonArray{1, 15, 15}});
    EXPECT_EQ(stone(15, 15), GoColorBlack);
    EXPECT_EQ(r.Time_BK_Base, 1690);
    EXPECT_EQ(r.Time_WT_Base, 1650);
    EXPECT_EQ(r.Time_WT_Sec, 30);
    // 1690 s are 28 minutes 10 seconds.
    EXPECT_EQ(r.Label_BlackTime->text(), "00:28:10");

    // An occupied point, the colour not to move, a point off the board: dropped, clocks kept.
    const QJsonArray dropped[] = {QJsonArray{2, 3, 3}, QJsonArray{1, 10, 10}, QJsonArray{2, 19, 4},
                                  QJsonArray{3, 10, 10}};
    // Each dropped move carries 100 s and one period, so a clock taken from it would show in the
    // checks after the loop.
    for (const QJsonArray& move : dropped)
        push_Settled(2, 721, QJsonArray{Watched, 100, 1, move});
    EXPECT_EQ(moves(), 3);
    EXPECT_EQ(r.Time_WT_Base, 1650);
    EXPECT_EQ(r.Time_BK_Base, 1690);

    // White's pass takes white's clock.
    push_Settled(2, 724, QJsonArray{Watched, 1600, 2, "sala"});
    // The pass enters the history as the fourth move and hands the turn to black.
    EXPECT_EQ(moves(), 4);
    EXPECT_EQ(r.Time_WT_Base, 1600);
    EXPECT_EQ(r.Time_WT_Ct, 2);
    EXPECT_EQ(r.Time_BK_Base, 1690);
    // The pass word follows the nickname as it stands, so it carries the blank between them.
    EXPECT_TRUE(info_Has("Sala" + dic().CAP_PASSONE));
    // The literal text pins the wording, which a comparison built from the dictionary alone would
    // leave open.
    EXPECT_TRUE(info_Has("Sala Pass"));
    EXPECT_TRUE(board().Is_BlackTurn);

    // Only the clock of the side to move ticks.
    r.tick_GameTime();
    EXPECT_EQ(r.Time_BK_Base, 1689);
    EXPECT_EQ(r.Time_WT_Base, 1600);
}

// Neither player of the watched game is in the hall: each is told as gone,
// and the room waits for their return.
TEST_F(WatchRoom, PlayersTheHallDoesNotKnowAreEachToldAsGone) {
    open_Watched(Unlisted);
    TFramePlayGoRoom& r = *room(Unlisted);
    // The line is made from the player's id with empty brackets, "kai()", while the labels below
    // show the name that comes with the game, "Kai".
    for (const char* player : {"kai", "ivo"})
        EXPECT_TRUE(info_Has(QLatin1String(player) + "()" + dic().MSG_DISCONNECTSONE, Unlisted))
            << player;
    // While the players are away the waiting timer runs in place of the game clock.
    EXPECT_TRUE(r.Timer_DisCt->isActive());
    // isVisibleTo asks whether the label would show inside the room, so the answer does not depend
    // on the room itself being on screen.
    EXPECT_TRUE(r.ShpLabel_DisCont->isVisibleTo(&r));
    EXPECT_FALSE(r.Timer_Cal->isActive());
    EXPECT_TRUE(r.Label_BlackName->text().startsWith("Kai"));
    EXPECT_TRUE(r.Label_WhiteName->text().startsWith("Ivo"));
}

TEST_F(WatchRoom, AResignationEndsTheWatchedGameWithItsRecord) {
    open_Watched();
    TFramePlayGoRoom& r = *room();
    // A diagram shared during the game waits for its end.
    const QString diagram = dic().CAP_SCMDGM + "-d1";
    // The diagram arrives while the game runs and must not reach the chat pane yet; the same text
    // is looked for again after the resignation.
    push_Settled(1, 931, QJsonArray{Watched, "d1", "lin", "(;SZ[19];B[aa])", "", "held"});
    EXPECT_FALSE(page().contains(diagram));
    push_Settled(2, 721, QJsonArray{Watched, 1690, 3, QJsonArray{1, 15, 15}});
    push_Settled(2, 724, QJsonArray{Watched, 1600, 2, "sala"});
    push_Settled(2, 726, QJsonArray{Watched, "sala"});
    EXPECT_TRUE(page().contains(diagram));
    EXPECT_TRUE(info_Has("Sala  " + dic().MSG_SURRENDER + " ! " + dic().MSG_BLACKMIDWIN));
    EXPECT_TRUE(info_Has(dic().MSG_GAMEOVER));
    EXPECT_FALSE(r.is_LkOnInGming());
    EXPECT_FALSE(r.Timer_Cal->isActive());
    // A pixel near the corner is taken to read the panel's ground and not its digits. Grey 128 on
    // both labels means that neither clock is marked as running.
    for (QLabel* clock : {r.Label_BlackTime, r.Label_WhiteTime})
        EXPECT_EQ(QColor(clock->grab().toImage().pixel(1, 1)), QColor(128, 128, 128));
    EXPECT_EQ(board().Now_Mod, GoModeNoGame);
    const TZQGoSGFInfo& record = *board().SGF_Info;
    // The sign is black's: white resigned, so black won. When black resigns, the result is "BM-".
    EXPECT_EQ(record.game_result, "BM+");
    EXPECT_EQ(record.stone_id.size(), 4);
    EXPECT_EQ(record.game_black, "Mori");
    EXPECT_EQ(record.game_white, "Sala");

    // The study window takes the whole record, and offers no refresh after the end.
    r.crt_StudyWindow();
    auto* study = dynamic_cast<TDialogGameLookOn*>(form->user_sgfsddlg.data());
    ASSERT_TRUE(study);
    const TZQGoSGFInfo& copy = *study->Mng_LookOn->SGF_Info;
    EXPECT_EQ(copy.stone_id.size(), 4);
    EXPECT_EQ(copy.game_black, "Mori");
    EXPECT_EQ(copy.game_white, "Sala");
    EXPECT_EQ(copy.game_rule, "chn");
    EXPECT_TRUE(study->Btn_ReFresh->isHidden());
    study->close();

    // After the end the game's notices change nothing.
    const QString info = r.Memo_ResultInfo->toPlainText();
    push_Settled(2, 721, QJsonArray{Watched, 100, 1, QJsonArray{2, 10, 10}});
    push_Settled(2, 726, QJsonArray{Watched, "mori"});
    EXPECT_EQ(moves(), 4);
    EXPECT_EQ(r.Memo_ResultInfo->toPlainText(), info);
    EXPECT_EQ(board().SGF_Info->game_result, "BM+");
}

TEST_F(WatchRoom, TheEndsOfAWatchedGameGiveTheirLinesAndResults) {
    // One ending: the call that brings it about, the complete line it must write and the result
    // the record must then hold.
    struct Case {
        const char* name;
        std::function<void(TFramePlayGoRoom&)> end;
        QString line;
        QString result;
    };
    const TZQGOLangDic& d = dic();
    // In the results + is a win for black and - a loss. A count of "0" is a draw whoever is named,
    // and text that is no number counts as -1, hence "BC+-1". An unknown player leaves the name
    // blank and the result empty. When players are missing, the game ends with a line but without
    // a result.
    const Case cases[] = {
        {"black on time", [](TFramePlayGoRoom& r) { r.net_LkOnGMTimeFlow("mori"); },
         "Mori  " + d.MSG_BLACKTIMERLOSS, "BT-"},
        {"white on time", [](TFramePlayGoRoom& r) { r.net_LkOnGMTimeFlow("sala"); },
         "Sala  " + d.MSG_BLACKTIMERWIN, "BT+"},
        {"black resigns", [](TFramePlayGoRoom& r) { r.net_LkOnGMSurrend("mori"); },
         "Mori  " + d.MSG_SURRENDER + " ! " + d.MSG_BLACKMIDLOSS, "BM-"},
        {"unknown resigns", [](TFramePlayGoRoom& r) { r.net_LkOnGMSurrend("nobody"); },
         "  " + d.MSG_SURRENDER + " ! ", ""},
        {"verdict black", [](TFramePlayGoRoom& r) { r.net_LkOnGMNTMngLoss(1); },
         d.MSG_NTMNGBLACKMIDWIN, "BJ+"},
        {"verdict white", [](TFramePlayGoRoom& r) { r.net_LkOnGMNTMngLoss(2); },
         d.MSG_NTMNGBLACKMIDLOSS, "BJ-"},
        {"verdict draw", [](TFramePlayGoRoom& r) { r.net_LkOnGMNTMngLoss(3); }, d.MSG_NTMNGSTANDOFF,
         "SJT"},
        {"agreed draw", [](TFramePlayGoRoom& r) { r.net_LkOnRespStdOff("sala", true); },
         "Sala  " + d.MSG_AGREESTDOFF, "ST"},
        {"count black", [](TFramePlayGoRoom& r) { r.net_LkOnCalcResult("mori", "6.5"); },
         d.MSG_BLACKWIN + " ( Mori )  6.5 " + d.MSG_GAMEOVERCHN, "BC+6.5"},
        {"count white", [](TFramePlayGoRoom& r) { r.net_LkOnCalcResult("sala", "2"); },
         d.MSG_BLACKLOSS + " ( Sala )  2 " + d.MSG_GAMEOVERCHN, "BC-2"},
        {"count draw", [](TFramePlayGoRoom& r) { r.net_LkOnCalcResult("sala", "0"); },
         d.MSG_GAMESTANDOFF, "ST"},
        {"count no number", [](TFramePlayGoRoom& r) { r.net_LkOnCalcResult("mori", "x"); },
         d.MSG_BLACKWIN + " ( Mori )  -1 " + d.MSG_GAMEOVERCHN, "BC+-1"},
        {"void", [](TFramePlayGoRoom& r) { r.net_RecGmNotValid(); }, d.MSG_GAMINGNOTVLD, "NOUSE"},
        {"both gone", [](TFramePlayGoRoom& r) { r.dotm_gmfail(); }, d.MSG_DISCTDOUBLOSE, ""},
        {"absent black", [](TFramePlayGoRoom& r) { r.dotm_gmtmoverflow("mori", "Mori"); },
         d.MSG_BLACKTIMERLOSS, ""},
    };
    open_Watched();
    TFramePlayGoRoom& r = *room();
    // Setting the rule again starts a new running game for each case; without it the second case
    // would find the game already over. It also has to clear the last result: "both gone" expects
    // an empty one right after "void" has set "NOUSE".
    TZQGOGameRuleInfo rule = r.get_Rule();
    for (const Case& c : cases) {
        r.set_LkGMRule(rule, true);
        // Keeps clock ticks out of the case, so that the ending comes from its own call.
        r.Timer_Cal->stop();
        ASSERT_TRUE(r.is_LkOnInGming()) << c.name;
        c.end(r);
        EXPECT_FALSE(r.is_LkOnInGming()) << c.name;
        EXPECT_TRUE(info_Has(c.line)) << c.name << ": " << c.line.toStdString();
        EXPECT_EQ(board().SGF_Info->game_result, c.result) << c.name;
    }
    // A count under the Chinese rule with reverse komi heads its result with the komi.
    rule.white_yield = 3;
    r.set_LkGMRule(rule, true);
    r.net_LkOnCalcResult("mori", "1");
    EXPECT_TRUE(info_Has(d.FMT_WTDB + " 1.5" + d.MSG_GAMEOVERCHN));
}

TEST_F(WatchRoom, JoiningAFinishedGameShowsItsResultLine) {
    open_Watched();
    TFramePlayGoRoom& r = *room();
    const TZQGOLangDic& d = dic();
    // Zero is a draw, and the negative codes choose a fixed wording, with -1 and -3 sharing one. A
    // positive number is the margin and is shown with the unit of the rule. An unknown code or
    // plain text leaves the winner's name alone on the line.
    const std::pair<const char*, QString> scores[] = {
        {"0", "Mori " + d.MSG_GAMESTANDOFF},
        {"-1", "Mori " + d.MSG_BLACKMIDWIN},
        {"-3", "Mori " + d.MSG_BLACKMIDWIN},
        {"-2", "Mori " + d.MSG_BLACKTIMERWIN},
        {"-4", "Mori " + d.MSG_DISCTDOUBLOSE},
        {"-5", "Mori " + d.MSG_GAMINGNOTVLD},
        {"-6", "Mori " + d.MSG_NTMNGSTANDOFF},
        {"7.5", "Mori " + d.MSG_BLACKWIN + " 7.5" + d.MSG_GAMEOVERCHN},
        {"-9", "Mori"},
        {"many", "Mori"},
    };
    for (const auto& [score, line] : scores) {
        // The arguments are both names, both levels, the winner's colour and the score. The line
        // begins with the winner, so "b" puts Mori there and "W" further down puts Sala.
        r.show_CminLkOnGmOver("Mori", "Sala", 19, 30, "b", score);
        EXPECT_TRUE(info_Has(line)) << score << ": " << line.toStdString();
    }
    r.show_CminLkOnGmOver("Mori", "Sala", 19, 30, "W", "-1");
    EXPECT_TRUE(info_Has("Sala " + d.MSG_BLACKMIDLOSS));
    EXPECT_TRUE(info_Has("Mori(" + d.CAP_BLACK + "," + TZQGoUserInfo::getUserLevelString(19) +
                         ") -- Sala(" + d.CAP_WHITE + "," + TZQGoUserInfo::getUserLevelString(30) +
                         ")"));
}

TEST_F(WatchRoom, ThePlayersRequestsAnswersAndCountingShowAsLines) {
    open_Watched();
    TFramePlayGoRoom& r = *room();
    const TZQGOLangDic& d = dic();
    push_Settled(2, 821, QJsonArray{Watched, "mori"});
    EXPECT_TRUE(info_Has("Mori  " + d.CAP_APPCALC));
    // The last field of an answer is the consent. A refusal writes its line and leaves the board
    // in watching mode; consent moves it to counting and stops the clock.
    push_Settled(2, 822, QJsonArray{Watched, "sala", false});
    EXPECT_TRUE(info_Has("Sala  " + d.MSG_REFUSECALCNO));
    EXPECT_EQ(board().Now_Mod, GoModeWatching);
    push_Settled(2, 822, QJsonArray{Watched, "sala", true});
    EXPECT_TRUE(info_Has("Sala  " + d.MSG_AGREECALC + " ; " + d.MSG_GMAPPCALCOK));
    EXPECT_EQ(board().Now_Mod, GoModeWatcherCounting);
    EXPECT_FALSE(r.Timer_Cal->isActive());
    // Neither clock runs while the stones are counted, and neither panel says so.
    const auto ground = [](QLabel* label) { return QColor(label->grab().toImage().pixel(1, 1)); };
    EXPECT_EQ(ground(r.Label_BlackTime), QColor(128, 128, 128));
    EXPECT_EQ(ground(r.Label_WhiteTime), QColor(128, 128, 128));

    // Dead and seki marks count only on stones: each taken one shows the count again.
    const auto info = [&] { return r.Memo_ResultInfo->toPlainText(); };
    QString before = info();
    // Two empty points and one off the board must leave the text as it was. White's stone on (15,
    // 3) is then accepted, and the text only has to grow, since the wording of the count is not
    // fixed here.
    push_Settled(2, 823, QJsonArray{Watched, QJsonArray{2, 10, 10}});
    push_Settled(2, 828, QJsonArray{Watched, QJsonArray{2, 11, 10}});
    push_Settled(2, 823, QJsonArray{Watched, QJsonArray{2, 40, 3}});
    EXPECT_EQ(info(), before);
    push_Settled(2, 823, QJsonArray{Watched, QJsonArray{2, 15, 3}});
    EXPECT_GT(info().size(), before.size());

    push_Settled(2, 824, QJsonArray{Watched, "mori"});
    EXPECT_TRUE(info_Has("Mori  " + d.MSG_GMCALCOVER));
    // Play goes on after the count: the marks are cancelled with a line of their own, the board
    // returns to watching and the clock starts again.
    push_Settled(2, 827, QJsonArray{Watched, "sala"});
    EXPECT_TRUE(info_Has("Sala  " + d.MSG_GMCONTINUE));
    EXPECT_TRUE(info_Has(d.CAP_CANCELDEAD));
    EXPECT_EQ(board().Now_Mod, GoModeWatching);
    EXPECT_TRUE(r.Timer_Cal->isActive());

    // A request stops the asker's clock until its answer, as on his screen.
    push_Settled(2, 728, QJsonArray{Watched, "mori"});
    EXPECT_TRUE(info_Has("Mori  " + d.CAP_STANDOFF));
    EXPECT_FALSE(r.Timer_Cal->isActive());
    push_Settled(2, 729, QJsonArray{Watched, "sala", false});
    EXPECT_TRUE(info_Has("Sala  " + d.MSG_REFUSESTDOFF));
    EXPECT_TRUE(r.is_LkOnInGming());
    EXPECT_TRUE(r.Timer_Cal->isActive());

    // An agreed take-back removes two moves.
    push_Settled(2, 722, QJsonArray{Watched, "sala"});
    EXPECT_TRUE(info_Has("Sala  " + d.MSG_APPREGRET));
    EXPECT_FALSE(r.Timer_Cal->isActive());
    push_Settled(2, 723, QJsonArray{Watched, "mori", true});
    EXPECT_TRUE(info_Has("Mori  " + d.MSG_AGREEREGRET));
    EXPECT_TRUE(r.Timer_Cal->isActive());
    // Only the two opening moves stood on the board, so taking back two empties it and black is to
    // move again. That is why black's stone on (4, 4) is accepted next.
    EXPECT_EQ(moves(), 0);
    EXPECT_EQ(stone(3, 3), GoColorEmpty);
    EXPECT_EQ(stone(15, 3), GoColorEmpty);
    push_Settled(2, 721, QJsonArray{Watched, 1690, 3, QJsonArray{1, 4, 4}});
    EXPECT_EQ(stone(4, 4), GoColorBlack);
}

TEST_F(WatchRoom, ANewGameInTheWatchedRoomStartsAFreshBoard) {
    watch_ToTheEnd();
    TFramePlayGoRoom& r = *room();
    // The player named here takes black, so the colours change and Sala's name moves to the black
    // label. The clocks go back to the full time of the rule and the old result is cleared.
    push_Settled(0, 618, QJsonArray{Watched, "sala"});
    EXPECT_TRUE(r.is_LkOnInGming());
    EXPECT_EQ(moves(), 0);
    EXPECT_EQ(board().Now_Mod, GoModeWatching);
    EXPECT_TRUE(r.Label_BlackName->text().startsWith("Sala"));
    EXPECT_EQ(r.Time_BK_Base, 30 * 60);
    EXPECT_EQ(board().SGF_Info->game_result, "");
    push_Settled(2, 721, QJsonArray{Watched, 1790, 3, QJsonArray{1, 9, 9}});
    EXPECT_EQ(stone(9, 9), GoColorBlack);
    EXPECT_EQ(r.Time_BK_Base, 1790);

    // Terms agreed for the next game end a review and set up a fresh board of their size.
    push_Settled(2, 726, QJsonArray{Watched, "mori"});
    push_Settled(1, 1251, Watched);
    ASSERT_TRUE(r.Is_Discuss);
    // The body names black, then white, then the terms. The 10 is the main time in minutes,
    // checked below as 600 s, and the 13 is the board size.
    push_Settled(2, 607,
                 QJsonArray{"mori", "sala",
                            QJsonArray{Watched, QJsonArray{10, 20, 2},
                                       QJsonArray{2, 1, 13, 0, 1, true, 0, 1}}});
    EXPECT_FALSE(r.Is_Discuss);
    EXPECT_TRUE(r.is_LkOnInGming());
    EXPECT_EQ(board().Go_Road, 13);
    EXPECT_EQ(moves(), 0);
    EXPECT_EQ(r.Time_WT_Base, 10 * 60);
    EXPECT_TRUE(r.Label_BlackName->text().startsWith("Mori"));

    // With two handicap stones white moves first.
    TZQGOGameRuleInfo rule = r.get_Rule();
    rule.yield_count = 2;
    r.set_LkGMRule(rule, true);
    EXPECT_FALSE(board().Is_BlackTurn);

    // Without a challenger there is no new game to watch: the room closes.
    push_Settled(2, 726, QJsonArray{Watched, "sala"});
    // Emptied by hand so that the same notice that began a game above now finds no challenger.
    // After the wait the room is gone and r must not be used.
    r.set_ChallengerId(QString());
    push_Settled(0, 618, QJsonArray{Watched, "sala"});
    EXPECT_TRUE(wait_Until([&] { return !room(); }, WatchWaitMs));
}

TEST_F(WatchRoom, JoiningAReviewInTryMovesPutsTheBoardWhereTheReviewStands) {
    const QJsonArray rule{Watched, QJsonArray{30, 30, 3}, QJsonArray{2, 1, 19, 0, 1, true, 0, 1}};
    const QJsonArray moves{QJsonArray{1, 3, 3}, QJsonArray{2, 15, 3}, QJsonArray{1, 15, 15}};
    QJsonArray trial;
    // Appended because a single array inside braces may be taken as a copy of the inner one, which
    // would give three numbers in place of one move.
    trial.append(QJsonArray{1, 10, 10});
    QJsonArray marks;
    marks.append(QJsonArray{"A", 4, 4});
    marks.append(QJsonArray{"%", 5, 5});
    // This message opens the room by itself, without a double click. After the users come the
    // owner, the user in control, the index in the record, the try moves and the marks.
    push_Settled(1, 1281,
                 QJsonArray{rule, "Mori", 19, "Sala", 30, "B", "-1", moves,
                            QJsonArray{"mori", "sala", "tester"}, "mori", "sala", 2, trial, marks});
    ASSERT_TRUE(room());
    TFramePlayGoRoom& r = *room();
    EXPECT_EQ(r.get_RoomType(), RoomTypeWatcher);
    EXPECT_TRUE(r.Is_Discuss);
    EXPECT_FALSE(r.is_LkOnInGming());
    EXPECT_FALSE(r.Timer_Cal->isActive());
    EXPECT_EQ(board().Now_Mod, GoModeTryMoves);
    // The record has three moves and the review stands at 2, so black's third stone on (15, 15) is
    // absent. The try stone on (10, 10) lies on top of that position.
    EXPECT_EQ(board().St_Index, 2);
    EXPECT_EQ(stone(15, 15), GoColorEmpty);
    EXPECT_EQ(stone(10, 10), GoColorBlack);
    // Only a letter or digit makes a mark.
    EXPECT_EQ(board().St_Marks.size(), 1);
    EXPECT_EQ(r.Label_ChgUsNick->text(), "Sala");
    EXPECT_EQ(enabled_Of(review_Steps(r)), QStringList{});
    EXPECT_TRUE(info_Has("Mori " + dic().MSG_BLACKMIDWIN));
    EXPECT_EQ(board().SGF_Info->game_result, TZQGoSGFInfo::get_GMResultSaveString("B", "-1"));
}

TEST_F(WatchRoom, JoiningAFinishedGameOrItsReviewWordsTheMarginByItsRuleAndRecordsThePlayers) {
    // The game over, its review in record navigation, its review with try moves;
    // the rule is [game type, rule, size, handicap, undos, estimate, reverse komi, colour].
    const struct {
        int head;
        int rule;
        const char* margin;
        QString unit;
    } joins[] = {{908, 1, "2.25", dic().MSG_GAMEOVERCHN},
                 {1280, 1, "3.75", dic().MSG_GAMEOVERCHN},
                 {1281, 0, "6.5", dic().MSG_GAMEOVERJPN}};
    // The three messages share their first ten fields. The review heads add the user in control
    // and an index, and 1281 also adds try moves and marks, both left empty here.
    for (const auto& join : joins) {
        const QJsonArray rule{Watched, QJsonArray{30, 30, 3},
                              QJsonArray{2, join.rule, 19, 0, 1, true, 0, 1}};
        // Filled with append, as a braced list with one array in it may collapse into that array.
        QJsonArray moves;
        moves.append(QJsonArray{1, 3, 3});
        const QJsonArray users{"mori", "sala", "tester"};
        QJsonArray body{rule, "Mori", 19, "Sala", 30, "B", join.margin, moves, users, "mori"};
        if (join.head != 908)
            body << "sala" << 1;
        if (join.head == 1281)
            body << QJsonArray{} << QJsonArray{};
        push_Settled(1, join.head, body);
        ASSERT_TRUE(room()) << join.head;
        EXPECT_TRUE(info_Has("Mori " + dic().MSG_BLACKWIN + " " + join.margin + join.unit))
            << join.head << ": " << room()->Memo_ResultInfo->toPlainText().toStdString();
        EXPECT_EQ(board().SGF_Info->game_black, "Mori") << join.head;
        EXPECT_EQ(board().SGF_Info->game_white, "Sala") << join.head;
        // The next join uses the same number. If this room stayed open, the checks would find it
        // at once and read its old lines.
        form->WMCloseRoom(Watched);
        ASSERT_TRUE(wait_Until([&] { return !room(); }, WatchWaitMs));
    }
}

TEST_F(WatchRoom, AWatcherFollowsTheReviewAndStepsWhenGivenControl) {
    watch_ToTheEnd();
    TFramePlayGoRoom& r = *room();
    // Compared at the end to show that the client did send during the review, so the empty lists
    // of the owner's messages are not due to a silent connection.
    const qsizetype sent = server().tcp().size();
    push_Settled(1, 1251, Watched);
    EXPECT_TRUE(r.Is_Discuss);
    EXPECT_EQ(board().Now_Mod, GoModeRecord);
    EXPECT_EQ(r.Label_ChgUsNick->text(), "Mori");
    EXPECT_EQ(enabled_Of(review_Steps(r)), QStringList{});
    EXPECT_TRUE(r.Btn_RStudy->isEnabled());
    // A watcher is told of the start and must not send a start of his own.
    EXPECT_TRUE(server().heads(1250).isEmpty());

    // Sets up index 2, from which the jump past the end and the single step below are counted.
    push_Settled(1, 1263, QJsonArray{Watched, 2});
    EXPECT_EQ(board().St_Index, 2);
    EXPECT_EQ(moves(), 2);
    // A jump beyond the record stops at its end.
    push_Settled(1, 1263, QJsonArray{Watched, 99});
    EXPECT_EQ(board().St_Index, 4);
    push_Settled(1, 1263, QJsonArray{Watched, 2});

    // "tester" is the logged-in user, so this hands control to the client under test and its
    // review tools come on.
    push_Settled(1, 1275, QJsonArray{Watched, "tester"});
    EXPECT_EQ(r.Label_ChgUsNick->text(), "Tester");
    EXPECT_TRUE(page().contains("Tester  " + dic().MSG_BESELEDFUPAN)) << page().toStdString();
    EXPECT_EQ(enabled_Of(review_Steps(r)),
              (QStringList{"Btn_goStart", "Btn_goPres5", "Btn_goPres", "Btn_goNext", "Btn_goNext5",
                           "Btn_goEnd", "Btn_goJump", "Btn_Study"}));
    // Taking control back is for the room's owner, so a watcher does not see the button even while
    // he leads.
    EXPECT_FALSE(r.Btn_RecPower->isVisible());

    // The client moves its own board from 2 to 3 at once and then tells the server. The echo has
    // to be ignored while this user leads, or the board would go on to 4.
    click(r.Btn_goNext);
    EXPECT_EQ(wait_Sent(1258, 1), (QJsonArray{0, 1258, Watched}));
    EXPECT_EQ(board().St_Index, 3);
    // The server's echo of the own step moves nothing.
    push_Settled(1, 1259, Watched);
    EXPECT_EQ(board().St_Index, 3);

    // Try moves: a stone, then back to the record.
    click(r.Btn_Study);
    EXPECT_EQ(wait_Sent(1264, 1), (QJsonArray{0, 1264, Watched}));
    EXPECT_EQ(board().Now_Mod, GoModeTryMoves);
    // The third move of the record is black's, so the try moves begin with white. The record steps
    // stay off until the user returns to the record.
    EXPECT_TRUE(r.Rbt_WTFirst->isChecked());
    EXPECT_TRUE(r.Btn_Restore->isEnabled());
    EXPECT_FALSE(r.Btn_goNext->isEnabled());

    // The owner takes control back.
    push_Settled(1, 1277, Watched);
    EXPECT_FALSE(board().Is_DiscussOwner);
    EXPECT_TRUE(page().contains(dic().MSG_RMOWNERRCFPPW));
    EXPECT_EQ(r.Label_ChgUsNick->text(), "Mori");
    EXPECT_EQ(enabled_Of(review_Steps(r)), QStringList{});

    // The owner's steps arrive: out of try moves, a step back.
    push_Settled(1, 1267, Watched);
    EXPECT_EQ(board().Now_Mod, GoModeRecord);
    push_Settled(1, 1253, Watched);
    EXPECT_EQ(board().St_Index, 2);

    push_Settled(1, 1279, Watched);
    EXPECT_FALSE(r.Is_Discuss);
    EXPECT_EQ(board().Now_Mod, GoModeNoGame);
    // These heads start the review, hand control over, take it back and end it. They are the
    // owner's to send, and the watcher's client has sent none of them.
    for (int head : {1250, 1274, 1276, 1278})
        EXPECT_TRUE(server().heads(head).isEmpty()) << head;
    EXPECT_GT(server().tcp().size(), sent);
}

TEST_F(WatchRoom, TheOwnerStartsTheReviewHandsItOverAndTakesItBack) {
    // The own room 60 with Lin: the terms dialog is left to the test.
    TestModalDriver driver;
    // Cancels the dialog that comes up with the room. The test goes on once the handler is used up
    // and no modal window is left, as an open one would block the clicks below.
    driver.on<QDialog>([](QDialog& dlg) { dlg.done(TDialogSysInfoQuery::ResultCancel); });
    server().push(2, 107, QJsonArray{Owned, "tester", "lin"});
    ASSERT_TRUE(wait_Until([&] { return room(Owned) && driver.handlers.isEmpty(); }, WatchWaitMs));
    ASSERT_TRUE(wait_Until([&] { return !QApplication::activeModalWidget(); }, WatchWaitMs));
    TFramePlayGoRoom& r = *room(Owned);
    // With the dialog cancelled no terms were agreed, so the opponent and the rule are set by hand
    // before the game begins.
    r.set_ChallengerId("lin");
    TZQGOGameRuleInfo rule;
    rule.game_road = 9;
    rule.time_base = 1;
    rule.time_sec = 30;
    rule.time_count = 3;
    r.set_Rule(rule);
    r.set_StoneSoundAffect(false);
    form->dotrs_GMBegin(Owned, "lin", true);
    // One stone on the small board is enough: it gives the review a record with a single step.
    push_Settled(0, 701, QJsonArray{Owned, 58, 3, QJsonArray{1, 4, 4}});
    push_Settled(0, 706, Owned);
    ASSERT_EQ(board(Owned).Now_Mod, GoModeNoGame);
    EXPECT_FALSE(r.Btn_BgDiscuss->isEnabled());

    // The end of the game alone does not let the owner start a review; the button comes on with
    // this notice.
    push_Settled(0, 1249, Owned);
    ASSERT_TRUE(r.Btn_BgDiscuss->isEnabled());
    click(r.Btn_BgDiscuss);
    EXPECT_EQ(wait_Sent(1250, 1), (QJsonArray{0, 1250, Owned}));
    EXPECT_TRUE(r.Is_Discuss);
    // The owner leads from the start, so there is nothing to take back and Btn_RecPower stays off.
    EXPECT_TRUE(board(Owned).Is_DiscussOwner);
    EXPECT_EQ(r.Label_ChgUsNick->text(), "Tester");
    EXPECT_TRUE(r.Btn_DiscussOver->isEnabled());
    EXPECT_FALSE(r.Btn_RecPower->isEnabled());
    // The server's echo of the start changes nothing.
    push_Settled(1, 1251, Owned);
    EXPECT_TRUE(board(Owned).Is_DiscussOwner);

    // Control to Lin from the user menu: the own tools go at once.
    r.USID_SHOW = "lin";
    r.set_MenuOpe();
    ASSERT_TRUE(r.MenuUs_UsDisOwner->isEnabled());
    r.MenuUs_UsDisOwner->trigger();
    EXPECT_EQ(wait_Sent(1274, 1), (QJsonArray{0, 1274, QJsonArray{Owned, "lin"}}));
    // Checked before the server answers: the owner's client gives up its step buttons and offers
    // the take-back straight away. The confirmation that follows must leave this as it is.
    EXPECT_TRUE(r.Btn_RecPower->isEnabled());
    EXPECT_FALSE(r.Btn_goNext->isEnabled());
    EXPECT_EQ(r.Label_ChgUsNick->text(), "Lin");
    push_Settled(1, 1275, QJsonArray{Owned, "lin"});
    EXPECT_TRUE(r.Btn_RecPower->isEnabled());
    // Lin's step reaches the owner's board.
    push_Settled(1, 1259, Owned);
    EXPECT_EQ(board(Owned).St_Index, 1);

    click(r.Btn_RecPower);
    EXPECT_EQ(wait_Sent(1276, 1), (QJsonArray{0, 1276, Owned}));
    // The tools are checked after the server's confirmation, which returns control to the owner.
    push_Settled(1, 1277, Owned);
    EXPECT_TRUE(board(Owned).Is_DiscussOwner);
    EXPECT_TRUE(r.Btn_goNext->isEnabled());
    EXPECT_FALSE(r.Btn_RecPower->isEnabled());

    // The owner's side ends the review with the click itself; the checks below do not wait for a
    // notice from the server.
    click(r.Btn_DiscussOver);
    EXPECT_EQ(wait_Sent(1278, 1), (QJsonArray{0, 1278, Owned}));
    EXPECT_FALSE(r.Is_Discuss);
    EXPECT_FALSE(board(Owned).Is_DiscussOwner);
}

} // namespace
