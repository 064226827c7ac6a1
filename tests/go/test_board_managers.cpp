// The Go room managers and the study window over a logged-in main window and
// the scripted game server: a game replayed and counted on the players' board
// against GNU Go's score, the discussion steps, the study window's count,
// diagram, saving and buttons.

#include "tests/client/ClientSession.h"
#include "tests/go/GtpEngine.h"
#include "tests/go/SabakiSgf.h"

#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoLookOnStudyMng.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "platform/filedialog/FileDialog.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/board/CZQBoardImageLayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The record and the .gnugo verdict read by dead_OfGame share one base name and must stay a pair:
// the dead stones listed there fit only the last position of this game.
const QString GamePath = QStringLiteral(ZQ_JUDGE_CORPUS_DIR "/game9-2.sgf");
// make_Player and the study window's set_DlgRoomNum take this number, and the expected messages
// carry it as the first element of their payload.
constexpr int Room = 57;

// GNU Go's dead stones of the game's last position, as its verdict file lists them.
QSet<QPoint> dead_OfGame() {
    // A file that can't be opened gives an empty set, the same as a file without a "dead " line.
    // The caller asserts that the set isn't empty, so neither case can pass as a game without dead
    // stones.
    QFile file(QStringLiteral(ZQ_JUDGE_CORPUS_DIR "/game9-2.gnugo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first line that starts with "dead " decides the result. mid(5) cuts off that
    // five-character prefix, and the GtpEngine for a 9-line board turns the rest into board
    // points.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("dead "))
            return GtpEngine(9).points(QString::fromLatin1(line.mid(5)));
    return {};
}

// Any pixel that isn't fully transparent counts, so a faint edge is ink too. QRect's right() and
// bottom() are the last pixels inside the rectangle, hence the <= in both loops. The cell must lie
// within the picture.
bool has_Ink(const QImage& picture, const QRect& cell) {
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (qAlpha(picture.pixel(x, y)) > 0)
                return true;
    return false;
}

// board_calc holds -1 for a point without a dead mark, and any other value is taken as a mark. The
// point must be on the board, since it goes straight into the index.
bool is_Marked(const TZQGoBoard& board, QPoint p) {
    return board.board_calc[board.get_Index(p.x(), p.y())] != -1;
}

// The tests share one logged-in session, and the server's message lists keep growing from test to
// test. A test must therefore take the count of a head before it acts and compare with that, not
// with zero. The parent widget, by contrast, is new for each test.
class GoBoardManagers : public ::testing::Test {
protected:
    // When the start fails this returns with s_ready still false. SetUp then fails each test with
    // a fatal assertion, and GoogleTest doesn't run the body, so main() isn't used on a window
    // that never came up.
    static void SetUpTestSuite() {
        s_session = new MainFormSession;
        if (!s_session->start(QStringLiteral("main_window.json")))
            return;
        show_Started(s_session->form.get());
        type_Login(*s_session->form->frame_login, QStringLiteral("tester"),
                   QStringLiteral("pw"));
        // The login counts as done once the server has received a message with head 2102. If none
        // comes within five seconds, s_ready becomes false.
        s_ready = wait_Until([] { return !s_session->server.heads(2102).isEmpty(); }, 5000);
    }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_ready) << "no login against the scripted server";
        parent.resize(460, 460);
        parent.show();
    }

    static TMainForm& main() { return *s_session->form; }
    static ScriptedServer& server() { return s_session->server; }
    static const TZQGOLangDic& dic() { return *main().LANG_DIC; }

    // Builds a 9-line board for the local player of the given colour and starts a game on it. The
    // rule must be set before game_Start. The caller owns the manager and holds it in a local, so
    // it goes before the fixture's parent widget.
    std::unique_ptr<TZQGoGamePlayManager> make_Player(int colour) {
        auto m = std::make_unique<TZQGoGamePlayManager>(&parent, main().RES_MIX, 9);
        m->Is_SoundPlay = false;
        m->Room_ID = Room;
        TZQGOGameRuleInfo rule;
        rule.game_road = 9;
        // The Chinese rule has to match the --chinese-rules option given to GNU Go, or the two
        // scores of the replayed game couldn't be compared.
        rule.game_rule = TZQGOGameRuleInfo::RuleChinese;
        rule.stone_col = colour;
        m->game_setRule(rule);
        m->game_Start();
        return m;
    }

    // Sends a real mouse click to the coordinate layer at the middle of the point's cell, so the
    // move passes through the manager's own input handling and its refusals, unlike a direct call
    // of game_GoStone.
    static void click_Point(TZQGoShowManager& m, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(m.Ctrl_Show->ctl_codlayer, b, {},
                          m.Ctrl_Show->get_CellRect(p.x(), p.y()).center());
    }
    // Waits for the n-th message of a head and gives the last one.
    static QJsonArray wait_Sent(int head, qsizetype n) {
        // The wait ends as soon as n messages are there, and n counts from the start of the
        // session, earlier tests included. After a timeout the code goes on and lets the size
        // check below report the shortfall.
        wait_Until([&] { return server().heads(head).size() >= n; }, 5000);
        const QList<QJsonArray> sent = server().heads(head);
        // A wrong number of messages gives a marker array in place of the message. If 13 are
        // expected and 14 came, the result is ["sent", 14], so the caller's comparison fails and
        // prints the real count. This catches a message sent twice as well as a missing one.
        return sent.size() == n ? sent.last() : QJsonArray{"sent", int(sent.size())};
    }

    static inline MainFormSession* s_session = nullptr;
    static inline bool s_ready = false;
    QWidget parent;
};

// The local player is White: black moves from the record are fed in as the opponent's, white ones
// are clicked and must reach the server. The final position is then counted three ways, by the
// player's board, by GNU Go and by the study window, with the same dead stones.
TEST_F(GoBoardManagers, PlayersBoardReplaysAndCountsAGameAsGnuGoScoresIt) {
    TZQGoSGFInfo game;
    ASSERT_EQ(game.loadFromFile(GamePath), 1);
    auto play = make_Player(GoColorWhite);
    const qsizetype movesBefore = server().heads(701).size();
    // Goes up by one with each white stone clicked. Passes and refused clicks leave it alone, so
    // the comparison after the counting also shows that none of them sent a 701 message.
    qsizetype sent = movesBefore;
    bool checkedRefusals = false;
    for (const TZQGoStone& st : std::as_const(game.stone_id)) {
        const QPoint p(st.pos_x, st.pos_y);
        // A pass is stored in the record as a stone whose position is off the board.
        const bool pass = !st.is_OnBoard(9);
        const qsizetype entries = play->Logic_Board->play_history.stone_id.size();
        if (st.st_color == GoColorBlack) {
            if (pass) {
                // The argument true marks the pass as received from the opponent. The local
                // player's own pass further down gives false.
                play->game_PassOne(true);
                continue;
            }
            // A move fed in the local colour is dropped.
            play->game_GoStone(p.x(), p.y(), GoColorWhite);
            EXPECT_EQ(play->Logic_Board->play_history.stone_id.size(), entries);
            play->game_GoStone(p.x(), p.y(), GoColorBlack);
            ASSERT_EQ(play->Logic_Board->get_StoneColor(p.x(), p.y()), GoColorBlack);
            continue;
        }
        if (pass) {
            play->game_PassOne(false);
            continue;
        }
        // The refusals are tried once, on White's first turn with a stone to play. They use the
        // point p of the coming move, so a refusal that failed would fill the very point the next
        // click needs.
        if (!checkedRefusals) {
            checkedRefusals = true;
            // On the local turn a fed move, and a received pass, are dropped.
            play->game_GoStone(p.x(), p.y(), GoColorBlack);
            play->game_PassOne(true);
            EXPECT_EQ(play->Logic_Board->play_history.stone_id.size(), entries);
            // Clicks on an occupied point and while the opponent is away send nothing.
            const TZQGoStone& last = play->Logic_Board->play_history.stone_id.last();
            // The last stone played is certain to be occupied, but this needs a move in the
            // history already, or last() has nothing to return.
            click_Point(*play, QPoint(last.pos_x, last.pos_y));
            play->IS_INDISCONT = true;
            click_Point(*play, p);
            // The flag must be cleared before the real click below, which would otherwise be
            // ignored like this one.
            play->IS_INDISCONT = false;
            EXPECT_EQ(play->Logic_Board->get_StoneColor(p.x(), p.y()), GoColorEmpty);
        }
        click_Point(*play, p);
        ASSERT_EQ(play->Logic_Board->get_StoneColor(p.x(), p.y()), GoColorWhite);
        // The expected message holds the room, then the stone as colour, column and row. The 2
        // goes with White here, as the 1 goes with Black in the try-move message of the discussion
        // test.
        EXPECT_EQ(wait_Sent(701, ++sent),
                  (QJsonArray{0, 701, QJsonArray{Room, 0, 0, QJsonArray{2, p.x(), p.y()}}}));
        // Tried once, right after White's first stone. Besides the board check, a message sent by
        // mistake would upset the count at White's next stone.
        if (sent == movesBefore + 1) {
            // Out of turn: black is to move.
            const QPoint empty(8, 0);
            ASSERT_EQ(play->Logic_Board->get_StoneColor(empty.x(), empty.y()), GoColorEmpty);
            click_Point(*play, empty);
            EXPECT_EQ(play->Logic_Board->get_StoneColor(empty.x(), empty.y()), GoColorEmpty);
        }
    }
    // Passes are entries of the history too, so its length must equal that of the record, not the
    // number of stones played.
    EXPECT_EQ(play->Logic_Board->play_history.stone_id.size(), game.stone_id.size());

    // Counting: the white player marks his own dead stones with clicks.
    play->set_ModeSingleCalc();
    const QSet<QPoint> dead = dead_OfGame();
    // With an empty set the loops over the dead stones would run zero times and check nothing.
    ASSERT_FALSE(dead.isEmpty());
    qsizetype marks = server().heads(803).size();
    for (const QPoint& p : dead) {
        // One click can mark more than the clicked stone, and a click on a marked stone takes the
        // marks off again. Stones already marked by an earlier click must therefore be skipped.
        // Each click that is made sends one message.
        if (is_Marked(*play->Logic_Board, p))
            continue;
        // White can mark only his own stones, so the method works for this game only while its
        // unmarked dead stones are all white.
        ASSERT_EQ(play->Logic_Board->get_StoneColor(p.x(), p.y()), GoColorWhite);
        // The opponent's mark of a white stone is dropped.
        EXPECT_EQ(play->game_NetmarkDead(p.x(), p.y(), GoColorWhite), -1);
        click_Point(*play, p);
        EXPECT_EQ(wait_Sent(803, ++marks),
                  (QJsonArray{0, 803, QJsonArray{Room, QJsonArray{2, p.x(), p.y()}}}));
    }
    for (const QPoint& p : dead)
        EXPECT_TRUE(is_Marked(*play->Logic_Board, p)) << p.x() << "," << p.y();
    // A click on a black stone marks nothing; the opponent's marks of it, in
    // black's name only, come and go.
    const QPoint black(4, 4);
    ASSERT_EQ(play->Logic_Board->get_StoneColor(black.x(), black.y()), GoColorBlack);
    // A copy, not a reference: it is compared after the refused click and again after the
    // opponent's mark has come and gone, which also shows that the count below starts from the
    // right marks.
    const QList<int> calcBefore = play->Logic_Board->board_calc;
    click_Point(*play, black);
    EXPECT_EQ(play->Logic_Board->board_calc, calcBefore);
    EXPECT_EQ(play->game_NetmarkDead(black.x(), black.y(), GoColorWhite), -1);
    EXPECT_EQ(play->game_NetmarkDead(black.x(), black.y(), GoColorBlack), 1);
    EXPECT_TRUE(is_Marked(*play->Logic_Board, black));
    // The result is 1 for taking the mark off as well as for setting it, so the return value alone
    // doesn't tell the two apart. The board comparison that follows does.
    EXPECT_EQ(play->game_NetmarkDead(black.x(), black.y(), GoColorBlack), 1);
    EXPECT_EQ(play->Logic_Board->board_calc, calcBefore);

    const QList<float> count = play->game_calcResult();
    GtpEngine gtp(9, {"--chinese-rules"});
    ASSERT_TRUE(gtp.is_Running());
    gtp.ask(QStringLiteral("loadsgf ") + GamePath);
    gtp.ask(QStringLiteral("komi 7.5"));
    const QString score = gtp.ask(QStringLiteral("final_score"));
    // GNU Go answers "B+3.5", "W+7.5" or "0". The first two characters are cut off and a white win
    // is made negative: "W+7.5" becomes -7.5, so a positive margin is a win for Black.
    const double margin = score == QLatin1String("0") ? 0.0
                          : score.startsWith(QLatin1Char('B')) ? score.mid(2).toDouble()
                                                              : -score.mid(2).toDouble();
    // The first count value is in stones, half the margin in points. With 184 to 177 and a komi of
    // 7.5, Black is 0.5 points behind and the value is -0.25, so it is doubled before the
    // comparison.
    EXPECT_DOUBLE_EQ(2.0 * count[0], margin) << score.toStdString();
    // Neither the opponent's marks nor the click on a black stone may have sent a dead-mark
    // message.
    EXPECT_EQ(server().heads(803).size(), marks);
    EXPECT_EQ(server().heads(701).size(), sent);

    // The study window counts the same position with the same dead stones.
    TDialogGameLookOn dialog(main());
    main().user_sgfsddlg = &dialog;
    dialog.show();
    ASSERT_TRUE(dialog.Mng_LookOn->load_SGFFile(GamePath));
    // The record was loaded through the manager, not through the dialog, so the dialog's buttons
    // are brought up to date by hand.
    dialog.set_DlgButtonOpe();
    EXPECT_EQ(dialog.Mng_LookOn->St_Index, game.stone_id.size());
    dialog.Btn_CalcStart->OnClick(dialog.Btn_CalcStart);
    ASSERT_EQ(dialog.Mng_LookOn->Now_Mod, GoModeCounting);
    // As on the player's board, a second click inside a marked group would unmark it, so marked
    // points are passed over.
    for (const QPoint& p : dead)
        if (!is_Marked(*dialog.Mng_LookOn->Logic_Board, p))
            click_Point(*dialog.Mng_LookOn, p);
    EXPECT_FLOAT_EQ(dialog.Mng_LookOn->game_calcResult()[0], count[0]);
    // The wording gives the size of the margin without its sign, because the choice between win
    // and loss already tells it. A count of exactly zero would take the loss wording.
    const QString wording = (count[0] > 0 ? dic().MSG_BLACKWIN : dic().MSG_BLACKLOSS) +
                            QStringLiteral(" : ") + QString::number(std::fabs(count[0])) +
                            QStringLiteral("  ") + dic().MSG_GAMEOVERCHN;
    const QStringList pane = dialog.Memo_Orbit->toPlainText().split(QLatin1Char('\n'));
    // The pane can hold the lines of several counts, one block after another. Only the block after
    // the last separator is searched, so the line of an earlier count with fewer marks can't
    // satisfy the check.
    const QStringList last = pane.mid(pane.lastIndexOf(QStringLiteral(" ----------")));
    EXPECT_TRUE(last.contains(QLatin1Char(' ') + wording)) << wording.toStdString();
}

// A is half the difference of B and W, less half the komi: (184 - 177) / 2 - 3.75 = -0.25. A
// reverse komi of 5 replaces the komi and adds half of itself to A: 3.5 + 2.5 = 6. A handicap of 3
// takes 1.5 from Black and gives it to White, so A is (182.5 - 178.5) / 2 = 2. T is -6.5 from the
// komi alone, 5 with the reverse komi, and 0 with a handicap.
TEST_F(GoBoardManagers, CountsTakeKomiHandicapAndReverseKomi) {
    const struct {
        int black, white, yield, whiteYield;
        float a, t, b, w;
    } cases[] = {
        {184, 177, 0, 0, -0.25f, -6.5f, 184.0f, 177.0f}, // white wins by a quarter stone
        {184, 177, 0, 5, 6.0f, 5.0f, 184.0f, 177.0f},    // no komi, reverse komi added
        {184, 177, 3, 0, 2.0f, 0.0f, 182.5f, 178.5f},    // handicap moves A, B and W only
        {184, 177, 1, 0, 3.5f, 0.0f, 184.0f, 177.0f},    // a handicap of one: no komi either
    };
    for (const auto& c : cases) {
        TZQGoBoard board(19);
        // Only the stone counts are filled in. No territory or prisoners are added, so T shows
        // just what komi and reverse komi do to it.
        board.black_count = c.black;
        board.white_count = c.white;
        const QList<float> r = TZQGoGamePlayManager::get_CountResult(board, c.yield, c.whiteYield);
        // The list must have exactly six values, and the last two are zero in each of these cases.
        EXPECT_EQ(r, (QList<float>{c.a, c.t, c.b, c.w, 0.0f, 0.0f})) << c.yield << c.whiteYield;
    }
}

// make_Player has already started a game without handicap, so setting the rule and starting again
// also checks that a restart lays out the board afresh. The four handicap stones are on the board
// before a move is made, and it is the local player's turn only if he is White.
TEST_F(GoBoardManagers, WithHandicapWhiteMovesFirst) {
    TZQGOGameRuleInfo rule;
    rule.game_road = 9;
    rule.yield_count = 4;
    for (const int colour : {GoColorBlack, GoColorWhite}) {
        rule.stone_col = colour;
        auto play = make_Player(colour);
        play->game_setRule(rule);
        play->game_Start();
        EXPECT_FALSE(play->Is_BlackTurn);
        EXPECT_EQ(play->Game_Turn, colour == GoColorWhite);
        EXPECT_EQ(play->Logic_Board->get_NowBoardStones().size(), 4);
    }
}

TEST_F(GoBoardManagers, WatchersAndSharedMarksTakeOnlyWhatFits) {
    auto watch = make_Player(GoColorBlack);
    watch->set_MNGType(RoomTypeWatcher);
    // make_Player leaves a game running, and it is ended before the watched position is put in.
    watch->game_Over();
    watch->ini_StonesInfo(9, 0, {TZQGoStone(2, 2, 1), TZQGoStone(6, 6, 2)});
    EXPECT_TRUE(watch->Is_BlackTurn);
    // The colour 3 is neither Black nor White and must be dropped without passing the turn, or the
    // black stone on the same point in the next line wouldn't be taken.
    watch->game_LkOnNetGoStone(4, 4, 3);
    watch->game_LkOnNetGoStone(4, 4, GoColorBlack);
    EXPECT_EQ(watch->Logic_Board->get_StoneColor(4, 4), GoColorBlack);
    EXPECT_FALSE(watch->Is_BlackTurn);
    watch->game_LkOnPassOne(GoColorWhite);
    EXPECT_TRUE(watch->Is_BlackTurn);
    // The first takeback undoes White's pass, the second the stone at (4, 4). A pass counts as a
    // move of its own.
    watch->game_LkOnRegret();
    watch->game_LkOnRegret();
    EXPECT_EQ(watch->Logic_Board->get_StoneColor(4, 4), GoColorEmpty);

    // A watcher's shared mark on a stone, and taking it off again, show on the territory layer.
    EXPECT_EQ(watch->game_LkOnNetmarkDBLive(2, 2, GoColorBlack), -1); // before counting
    watch->set_LkOnModeSingleCalc();
    EXPECT_EQ(watch->Now_Mod, GoModeWatcherCounting);
    // Bound by reference so that later drawing on the layer is seen. A copy would go on showing
    // the empty picture and the ink checks below would fail.
    const QImage& territory = watch->Ctrl_Show->ctl_rctmarks->picture();
    const QRect cell = watch->Ctrl_Show->get_CellRect(2, 2);
    ASSERT_FALSE(has_Ink(territory, cell));
    // As with dead marks, the same call sets the mark the first time and takes it off the second,
    // with the result 1 both times.
    EXPECT_EQ(watch->game_LkOnNetmarkDBLive(2, 2, GoColorBlack), 1);
    EXPECT_TRUE(has_Ink(territory, cell));
    EXPECT_EQ(watch->game_LkOnNetmarkDBLive(2, 2, GoColorBlack), 1);
    EXPECT_FALSE(has_Ink(territory, cell));

    // The opponent's shared marks: only in his name and on his side.
    auto play = make_Player(GoColorWhite);
    play->game_GoStone(2, 2, GoColorBlack);
    click_Point(*play, {6, 6});
    ASSERT_EQ(play->Logic_Board->get_StoneColor(6, 6), GoColorWhite);
    EXPECT_EQ(play->game_NetmarkDBLive(2, 2, GoColorBlack), -1); // not counting yet
    play->set_ModeSingleCalc();
    // Both conditions are tried apart: (6, 6) is refused in Black's name because the stone is
    // White's own, and (2, 2) is refused in White's name because the opponent is Black. Only (2,
    // 2) in Black's name goes through.
    EXPECT_EQ(play->game_NetmarkDBLive(6, 6, GoColorBlack), -1);
    EXPECT_EQ(play->game_NetmarkDBLive(2, 2, GoColorWhite), -1);
    EXPECT_EQ(play->game_NetmarkDBLive(2, 2, GoColorBlack), 1);
    EXPECT_EQ(play->Logic_Board->area_calc[play->Logic_Board->get_Index(2, 2)], 8);
}

TEST_F(GoBoardManagers, TakebackRedrawsTheMarkAndTryMarksStopAtTheNextStone) {
    auto play = make_Player(GoColorBlack);
    const QImage& marks = play->Ctrl_Show->ctl_marks->picture();
    const auto cell = [&](int x, int y) { return play->Ctrl_Show->get_CellRect(x, y); };
    click_Point(*play, {2, 2});
    play->game_GoStone(4, 4, GoColorWhite);
    // The mark of the last move has gone on to the stone at (4, 4). This must hold before the
    // takeback, or finding ink at (2, 2) afterwards would prove nothing.
    ASSERT_FALSE(has_Ink(marks, cell(2, 2)));
    play->game_RegretOne();
    EXPECT_EQ(play->Logic_Board->get_StoneColor(4, 4), GoColorEmpty);
    EXPECT_TRUE(has_Ink(marks, cell(2, 2)));
    EXPECT_FALSE(has_Ink(marks, cell(4, 4)));
    EXPECT_FALSE(play->Is_BlackTurn);

    // The discussion of a finished game: try moves with letter marks.
    play->game_Over();
    // The record is filled by hand with one stone of each colour. go_End then plays both, so the
    // try moves start from a position with Black to move.
    play->SGF_Info->game_road = 9;
    play->SGF_Info->setStones({TZQGoStone(2, 2, 1), TZQGoStone(6, 6, 2)});
    ASSERT_TRUE(play->set_ToDiscuss());
    play->set_IsDiscussOwner(true);
    play->go_End();
    ASSERT_EQ(play->set_ToStudyPlay(), 1);
    EXPECT_TRUE(play->Is_BlackTurn);
    play->set_MarkMode(GoEditLetterMark);
    const qsizetype marksSent = server().heads(1270).size();
    const QList<QPoint> points{{1, 1}, {1, 2}, {1, 3}};
    for (const QPoint& p : points)
        click_Point(*play, p);
    // The letters follow the order of the clicks, A, B, C, so the third message carries C at (1,
    // 3). Waiting for all three also gives the count of messages a fixed end.
    const QJsonArray lastMark = wait_Sent(1270, marksSent + 3);
    EXPECT_EQ(lastMark, (QJsonArray{0, 1270, QJsonArray{Room, QJsonArray{"C", 1, 3}}}));
    ASSERT_EQ(play->St_Marks.size(), 3);
    EXPECT_EQ(play->St_Marks[1], (Stone_Mark{1, 2, QLatin1Char('B'), -1}));

    play->set_MarkMode(GoEditAlternate);
    const qsizetype stonesSent = server().heads(1268).size();
    click_Point(*play, {5, 5});
    EXPECT_EQ(wait_Sent(1268, stonesSent + 1),
              (QJsonArray{0, 1268, QJsonArray{Room, QJsonArray{1, 5, 5}}}));
    // A try stone clears the letters from the list and from the picture.
    EXPECT_TRUE(play->St_Marks.isEmpty());
    EXPECT_FALSE(has_Ink(marks, cell(1, 1)));
    // Writing the field directly puts the mode back without the work of set_MarkMode. The click
    // then adds no mark, which shows that after a stone the letters stay off until the mode is
    // chosen again through set_MarkMode. Lettering then starts over at A.
    play->Mark_Mode = GoEditLetterMark;
    click_Point(*play, {0, 0});
    EXPECT_TRUE(play->St_Marks.isEmpty());
    play->set_MarkMode(GoEditLetterMark);
    click_Point(*play, {0, 0});
    ASSERT_EQ(play->St_Marks.size(), 1);
    EXPECT_EQ(play->St_Marks[0].adchr, QLatin1Char('A'));

    // Received steps off the board or in no colour are dropped.
    const qsizetype tries = play->St_AddStones.size();
    // On a 9-line board the columns run from 0 to 8, so 9 is the first one outside. The next call
    // has a valid point but the colour 3, and the last a negative column.
    play->go_RecAddStone(9, 0, GoColorBlack);
    play->go_RecAddStone(0, 8, 3);
    play->go_RecAddMark(-1, 0, QLatin1Char('A'));
    EXPECT_EQ(play->St_AddStones.size(), tries);
    EXPECT_EQ(play->St_Marks.size(), 1);
}

TEST_F(GoBoardManagers, RecordNavigationWithSetupStonesAndTheTwoJumpCuts) {
    QString text = QStringLiteral("(;GM[1]FF[4]SZ[9]AB[aa][ia]AW[ai]LB[ee:A]");
    // The points keep clear of the setup corners and of the marked point ee, and no move captures.
    // Each move adds exactly one stone, so the stone counts below are simply three plus the moves
    // played.
    const char* moves[] = {"cc", "gg", "cg", "gc", "dd", "ff", "df", "fd", "ec", "eg"};
    // Even k gives Black and odd k White: the text goes on with ;B[cc];W[gg];B[cg]. Counted from
    // one, the odd moves are Black's.
    for (int k = 0; k < 10; ++k)
        text += QLatin1String(k % 2 ? ";W[" : ";B[") + QLatin1String(moves[k]) +
                QLatin1Char(']');
    text += QLatin1Char(')');

    auto play = make_Player(GoColorBlack);
    play->game_Over();
    ASSERT_EQ(play->SGF_Info->loadFromString(text, false), 1);
    ASSERT_TRUE(play->set_ToDiscuss());
    const auto stones = [](const TZQGoShowManager& m) {
        return m.Logic_Board->get_NowBoardStones().size();
    };
    // The discussion opens on the three setup stones with no move played.
    EXPECT_EQ(stones(*play), 3);
    EXPECT_EQ(play->go_Start(false), 1);
    // Going to the start takes the setup stones off too, so the first step forward brings back
    // only them and leaves St_Index at 0. go_ToNum(1) from the same empty board puts down the
    // setup and the first move, four stones.
    EXPECT_EQ(stones(*play), 0);
    EXPECT_EQ(play->go_Next(false), 1); // the setup alone
    EXPECT_EQ(stones(*play), 3);
    EXPECT_EQ(play->St_Index, 0);
    play->go_Start(false);
    EXPECT_EQ(play->go_ToNum(1), 1);
    EXPECT_EQ(stones(*play), 4);
    // A number beyond the end is cut to the last move, 10. Asking for 10 again changes nothing and
    // gives 0.
    EXPECT_EQ(play->go_ToNum(99), 1);
    EXPECT_EQ(play->St_Index, 10);
    EXPECT_EQ(play->go_ToNum(10), 0);
    // A received jump to 0 is ignored, while a jump to 3 is followed.
    play->go_RecJump(0);
    EXPECT_EQ(play->St_Index, 10);
    play->go_RecJump(3);
    EXPECT_EQ(play->St_Index, 3);

    // The study board cuts a jump one short of the end, where its marks show.
    TZQGoLookOnStudyMng study(&parent, main().RES_MIX, 19);
    study.Is_SoundPlay = false;
    // The board was made with 19 lines and takes its size from the record, which the check of
    // board_road further down relies on.
    ASSERT_TRUE(study.ini_StonesInfo(text));
    EXPECT_EQ(study.St_Index, 10);
    const QImage& marks = study.Ctrl_Show->ctl_marks->picture();
    const QRect markCell = study.Ctrl_Show->get_CellRect(4, 4);
    EXPECT_TRUE(has_Ink(marks, markCell));
    study.go_Pres();
    EXPECT_FALSE(has_Ink(marks, markCell));
    study.go_ToNum(10);
    EXPECT_EQ(study.St_Index, 9);
    study.go_End();
    EXPECT_EQ(study.St_Index, 10);
    EXPECT_TRUE(has_Ink(marks, markCell));
    study.go_Start();
    EXPECT_EQ(study.St_Index, 0);
    // Unlike the room manager, the study board keeps the setup stones at the start.
    EXPECT_EQ(stones(study), 3);

    // Try moves after a black move start with white.
    study.go_ToNum(3);
    // The third move is Black's, cg, so White is next. Leaving the try moves goes back to the
    // record at the same move 3.
    study.set_ToStudyPlay();
    EXPECT_FALSE(study.Is_BlackTurn);
    study.set_ToStudyOnly();
    EXPECT_EQ(study.Now_Mod, GoModeRecord);
    EXPECT_EQ(study.St_Index, 3);

    // A file that cannot be read leaves the record and the board as they were.
    QTemporaryDir dir;
    // One file is a short record without moves, the other names a board of 21 lines. Both must be
    // refused before the loaded record, the board size or the current move is touched.
    const struct {
        const char* name;
        QByteArray bytes;
    } unreadable[] = {{"short.sgf", "(;SZ[9])\n"}, {"size.sgf", "(;GM[1]SZ[21];B[aa])"}};
    for (const auto& file : unreadable) {
        QFile out(dir.filePath(QLatin1String(file.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        // Closed before loading, so that the bytes are in the file when the study board reads it.
        out.close();
        EXPECT_FALSE(study.load_SGFFile(out.fileName())) << file.name;
        EXPECT_EQ(study.SGF_Info->stone_id.size(), 10) << file.name;
        EXPECT_EQ(study.Logic_Board->board_road, 9) << file.name;
        EXPECT_EQ(study.St_Index, 3) << file.name;
    }
    EXPECT_FALSE(study.load_SGFFile(dir.filePath(QStringLiteral("missing.sgf"))));

    // A room's position with a single setup stone shows none; two are shown.
    study.ini_StonesInfo(9, {TZQGoStone(0, 0, 1)}, {TZQGoStone(4, 4, 2)}, {});
    // The one stone is the white move, and the single setup stone is left out. With two setup
    // stones the next case shows both and the move, three in all.
    EXPECT_EQ(stones(study), 1);
    study.ini_StonesInfo(9, {TZQGoStone(0, 0, 1), TZQGoStone(1, 1, 2)}, {TZQGoStone(4, 4, 2)}, {});
    EXPECT_EQ(stones(study), 3);
}

TEST_F(GoBoardManagers, StudyWindowSharesTryMovesAndSavesTheRecord) {
    TDialogGameLookOn dialog(main());
    dialog.show();
    // Nothing to save yet.
    s_session->boxes.clear();
    dialog.Btn_SaveSGF->OnClick(dialog.Btn_SaveSGF);
    EXPECT_EQ(s_session->boxes.texts(), QStringList{dic().ERR_NOSGFINFOTOSAVE});

    TZQGoSGFInfo game;
    ASSERT_EQ(game.loadFromFile(GamePath), 1);
    dialog.ini_StonesInfo(game);
    TZQGoLookOnStudyMng& study = *dialog.Mng_LookOn;
    // Taken before the try moves: the diagram must give exactly these stones as its setup and the
    // try stones as its moves.
    const QList<TZQGoStone> position = study.Logic_Board->get_NowBoardStones();
    dialog.Btn_Study->OnClick(dialog.Btn_Study);
    ASSERT_EQ(study.Now_Mod, GoModeTryMoves);
    const QPoint first(8, 8), second(0, 0), markA(4, 0), markB(5, 0);
    ASSERT_EQ(study.Logic_Board->get_StoneColor(first.x(), first.y()), GoColorEmpty);
    ASSERT_EQ(study.Logic_Board->get_StoneColor(second.x(), second.y()), GoColorEmpty);
    click_Point(study, first);
    click_Point(study, second);
    // A real click on the edit button switches from stones to letters, so the two clicks that
    // follow add marks and not stones.
    QTest::mouseClick(dialog.Btn_AddCht, Qt::LeftButton);
    click_Point(study, markA);
    click_Point(study, markB);
    ASSERT_EQ(study.St_AddStones.size(), 2);
    ASSERT_EQ(study.St_Marks.size(), 2);

    const ZQMornaSmcDgm_Info diagram = study.get_NowScmDgm();
    EXPECT_EQ(diagram.sdgm_usid, main().USER_INFO->user_id);
    TZQGoSGFInfo back;
    ASSERT_EQ(back.loadFromString(diagram.sdgm_qpinfo, false), 1);
    // The equal size together with the search for each stone shows that the two positions are the
    // same, whatever the order of the stones.
    EXPECT_EQ(back.add_stones.size(), position.size());
    for (const TZQGoStone& st : position)
        EXPECT_TRUE(back.add_stones.contains(st)) << st.pos_x << "," << st.pos_y;
    // The first try stone's colour depends on who is to move at the end of the record, so it is
    // read from the study board. The second must be the other colour.
    EXPECT_EQ(back.stone_id,
              (QList<TZQGoStone>{TZQGoStone(first.x(), first.y(), study.St_AddStones[0].st_color),
                                 TZQGoStone(second.x(), second.y(),
                                            go_OtherColor(study.St_AddStones[0].st_color))}));
    ASSERT_EQ(back.add_marks.size(), 2);
    EXPECT_EQ(QPoint(back.add_marks[0].x, back.add_marks[0].y), markA);
    EXPECT_EQ(back.add_marks[0].adchr, QLatin1Char('A'));
    EXPECT_EQ(QPoint(back.add_marks[1].x, back.add_marks[1].y), markB);
    EXPECT_EQ(back.add_marks[1].adchr, QLatin1Char('B'));
    // Column first, then row, with a for 0: (4, 0) becomes ea and (5, 0) becomes fa.
    EXPECT_EQ(diagram.sdgm_admkinfo, QStringLiteral("LB[ea:A][fa:B]"));

    // Sent to the room with the note's lines joined by carriage returns.
    dialog.set_DlgRoomNum(Room);
    dialog.Memo_ScmDgm->setPlainText(QStringLiteral("one\ntwo\nthree"));
    const qsizetype diagrams = server().heads(930).size();
    dialog.Btn_SdScmDgm->OnClick(dialog.Btn_SdScmDgm);
    EXPECT_EQ(wait_Sent(930, diagrams + 1),
              (QJsonArray{0, 930, QJsonArray{Room, diagram.sdgm_usid, diagram.sdgm_qpinfo,
                                             diagram.sdgm_admkinfo, "one\rtwo\rthree"}}));

    // The diagram opens in another study window with its note and its try moves.
    ZQMornaSmcDgm_Info received = diagram;
    received.sdgm_note = QStringLiteral("one\rtwo\rthree");
    TDialogGameLookOn other(main());
    other.ini_StonesInfo(received);
    EXPECT_EQ(other.Memo_ScmDgm->toPlainText(), QStringLiteral("one\ntwo\nthree"));
    // The window opens with both try moves played on top of the setup, yet in record mode, so they
    // can be stepped through.
    EXPECT_EQ(other.Mng_LookOn->Logic_Board->get_NowBoardStones().size(), position.size() + 2);
    EXPECT_EQ(other.Mng_LookOn->Now_Mod, GoModeRecord);

    // Saving goes through the file dialog; the file reads back to the same moves.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.sgf"));
    platform::FileDialog::Request asked;
    // setHandler gives back the handler it replaces. It must be put back after the click, because
    // this one holds references to locals of the test and would outlive them.
    const platform::FileDialog::Handler previous =
        platform::FileDialog::setHandler([&](const platform::FileDialog::Request& request) {
            asked = request;
            return path;
        });
    dialog.Btn_SaveSGF->OnClick(dialog.Btn_SaveSGF);
    platform::FileDialog::setHandler(previous);
    EXPECT_EQ(asked.kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(asked.proposedName, game.get_NoDateProposedName());
    EXPECT_EQ(asked.folder, main().get_QiPuRtPath_Go());
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("sgf"));
    // Built from the record alone, so the try stones and letters made in the window must not show
    // up in the saved file. A stone at (3, 5) becomes "df", and a pass becomes "tt".
    QJsonArray expected;
    for (const TZQGoStone& st : std::as_const(game.stone_id)) {
        const QString point = st.is_OnBoard(9) ? QString(QChar(u'a' + st.pos_x)) +
                                                     QChar(u'a' + st.pos_y)
                                               : QStringLiteral("tt");
        expected.append(QJsonArray{st.st_color == GoColorBlack ? "B" : "W", point});
    }
    // The file is read by Sabaki's parser and not by TZQGoSGFInfo, so a mistake shared by the
    // program's own writer and reader would still show.
    EXPECT_EQ(parse_WithSabaki(path).value(QStringLiteral("moves")).toArray(), expected);

    // A file below a plain file cannot be written, not even by root: the box says so.
    const QString below = path + QStringLiteral("/again.sgf");
    const platform::FileDialog::Handler kept = platform::FileDialog::setHandler(
        [&](const platform::FileDialog::Request&) { return below; });
    s_session->boxes.clear();
    dialog.Btn_SaveSGF->OnClick(dialog.Btn_SaveSGF);
    platform::FileDialog::setHandler(kept);
    EXPECT_EQ(s_session->boxes.texts(),
              QStringList{TZQPlatformNotices::record_NotSaved(
                  dic(), TZQPlatformNotices::CannotWriteRecord)});
}

TEST_F(GoBoardManagers, ADiagramOfAHandicapGameCountsTheRecordsHandicap) {
    TZQGoLookOnStudyMng study(&parent, main().RES_MIX, 19);
    study.Is_SoundPlay = false;
    // Two handicap stones and two moves make four stones. The diagram made from here stores all
    // four as setup, which is why the handicap has to travel as a number of its own.
    study.ini_StonesInfo(9, 2, {TZQGoStone(4, 4, GoColorWhite), TZQGoStone(4, 2, GoColorBlack)});
    study.set_ToStudyPlay();
    click_Point(study, {6, 4});
    TZQGoLookOnStudyMng shown(&parent, main().RES_MIX, 19);
    shown.ini_StonesInfo(study.get_NowScmDgm());
    ASSERT_EQ(shown.SGF_Info->add_stones.size(), 4); // the whole position at the try start
    EXPECT_EQ(shown.SGF_Info->game_hate, 2);
    shown.set_ModeSingleCalc();
    const TZQGoBoard& board = *shown.Logic_Board;
    EXPECT_EQ(shown.game_calcResult(), TZQGoGamePlayManager::get_CountResult(board, 2, 0));
    // Taking the four setup stones for the handicap would shift two stones from Black to White
    // instead of one. This line makes sure the two results really differ, so that the comparison
    // above can tell them apart.
    EXPECT_NE(shown.game_calcResult(), TZQGoGamePlayManager::get_CountResult(board, 4, 0));
}

TEST_F(GoBoardManagers, StudyWindowEstimateComesAndGoesAndItsLinesStay) {
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libVantor5M.so"));
    // QFile::copy fails when the target exists, so the library is copied only if it isn't there
    // yet. A copy left by an earlier run is used as it is.
    if (!QFile::exists(beside)) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZQ_VANTOR_LIBRARY), beside));
    }
    TDialogGameLookOn dialog(main());
    dialog.show();
    ASSERT_TRUE(dialog.Mng_LookOn->load_SGFFile(GamePath));
    dialog.set_DlgButtonOpe();
    dialog.Btn_Orbit->OnClick(dialog.Btn_Orbit);
    ASSERT_TRUE(dialog.Mng_LookOn->IsOrbit_Judge);
    // While the estimate is shown the other work is locked, but its own button has to stay usable,
    // since a second click on it is the way back.
    EXPECT_FALSE(dialog.Btn_Study->isEnabled());
    EXPECT_TRUE(dialog.Btn_Orbit->isEnabled());
    const QString lines = dialog.Memo_Orbit->toPlainText();
    EXPECT_TRUE(lines.startsWith(QStringLiteral(" ---------\n ") + dic().HINT_BLACKORBIT +
                                 QStringLiteral(" :")));
    EXPECT_TRUE(lines.contains(dic().HINT_WHITEORBIT));
    EXPECT_TRUE(lines.endsWith(QStringLiteral("  ") + dic().MSG_GAMEOVERJPN));
    dialog.Btn_Orbit->OnClick(dialog.Btn_Orbit);
    EXPECT_FALSE(dialog.Mng_LookOn->IsOrbit_Judge);
    EXPECT_TRUE(dialog.Btn_Study->isEnabled());
    // Switching the estimate off leaves its text in the pane unchanged.
    EXPECT_EQ(dialog.Memo_Orbit->toPlainText(), lines);
}

TEST_F(GoBoardManagers, StudyWindowButtonsFollowTheMode) {
    TDialogGameLookOn dialog(main());
    dialog.show();
    // The order of this list is the order of the 21 digits in the strings below. A control added
    // or moved here needs the same change in each of them.
    const QList<QWidget*> controls{
        dialog.Btn_goStart,   dialog.Btn_goPres5,   dialog.Btn_goPres,   dialog.Btn_goNext,
        dialog.Btn_goNext5,   dialog.Btn_goEnd,     dialog.Btn_goJump,   dialog.Edit_GoJump,
        dialog.Btn_ShowCod,   dialog.Btn_Study,     dialog.Btn_Restore,  dialog.Btn_ShowNum,
        dialog.Btn_Orbit,     dialog.Btn_CalcStart, dialog.Btn_CalcOver, dialog.Btn_BKWTTrs,
        dialog.Btn_AddBlack,  dialog.Btn_AddWhite,  dialog.Btn_AddCht,   dialog.Btn_SdScmDgm,
        dialog.Btn_ClearMark};
    const auto states = [&] {
        QString flags;
        for (QWidget* control : controls)
            flags += control->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    };
    // Calls the handler directly, so it runs even if the button is disabled. The edit buttons
    // below get real mouse clicks instead, because there the pressed state matters.
    const auto click_Button = [](TZQImgGdiBitBtn* button) { button->OnClick(button); };
    // Columns: 7 steps, jump field, coordinates, study, restore, numbers, estimate,
    // count start and end, 4 edit modes, diagram, clear marks.
    const struct {
        // The steps run in order and each starts from the state the one before left behind, so
        // they can't be reordered or run singly. Counting starts from the try moves and returns to
        // them, which is why the row after it equals the row before it.
        const char* what;
        std::function<void()> act;
        const char* enabled;
    } steps[] = {
        {"nothing loaded", [] {}, "0000000" "0" "0000" "0" "11" "0000" "0" "1"},
        {"record", [&] { dialog.ini_StonesInfo(QStringLiteral("(;SZ[9];B[cc];W[gg];B[cg])")); },
         "1111111" "1" "1101" "1" "10" "0000" "0" "0"},
        {"try moves", [&] { click_Button(dialog.Btn_Study); },
         "1110000" "0" "1011" "1" "10" "1111" "1" "1"},
        {"try moves without diagrams", [&] { dialog.set_CanSdDgm(false); },
         "1110000" "0" "1011" "1" "10" "1111" "0" "1"},
        {"counting", [&] { click_Button(dialog.Btn_CalcStart); },
         "0000000" "0" "0001" "0" "01" "0000" "0" "1"},
        {"counting over", [&] { click_Button(dialog.Btn_CalcOver); },
         "1110000" "0" "1011" "1" "10" "1111" "0" "1"},
        {"estimate shown",
         [&] {
             // The flag is set by hand, so this step needs no estimate to be computed. The buttons
             // must then be refreshed explicitly.
             dialog.Mng_LookOn->IsOrbit_Judge = true;
             dialog.set_DlgButtonOpe();
         },
         "0000000" "0" "0001" "1" "10" "0000" "0" "0"},
    };
    // Checked apart from the table, since states() reads whether a control is enabled and says
    // nothing about whether it is shown.
    EXPECT_TRUE(dialog.Btn_SdScmDgm->isHidden());
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(states(), QLatin1String(step.enabled)) << step.what;
    }
    dialog.Mng_LookOn->IsOrbit_Judge = false;
    dialog.set_DlgButtonOpe();

    // One edit button is always down, whichever is clicked.
    const QList<TZQImgGdiBitBtn*> edits{dialog.Btn_BKWTTrs, dialog.Btn_AddBlack,
                                        dialog.Btn_AddWhite, dialog.Btn_AddCht};
    const auto downs = [&] {
        QString flags;
        for (TZQImgGdiBitBtn* button : edits)
            flags += button->get_Down() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    };
    EXPECT_EQ(downs(), QStringLiteral("1000"));
    QTest::mouseClick(dialog.Btn_AddWhite, Qt::LeftButton);
    EXPECT_EQ(downs(), QStringLiteral("0010"));
    EXPECT_EQ(dialog.Mng_LookOn->Mark_Mode, GoEditWhite);
    // A second click on the button that is already down must not release it, or no edit mode would
    // be chosen.
    QTest::mouseClick(dialog.Btn_AddWhite, Qt::LeftButton);
    EXPECT_EQ(downs(), QStringLiteral("0010"));

    // The jump field takes digits only.
    click_Button(dialog.Btn_Restore);
    // The letter is typed after the digit, so the field has to drop it without losing the 2.
    QTest::keyClicks(dialog.Edit_GoJump, QStringLiteral("2x"));
    EXPECT_EQ(dialog.Edit_GoJump->text(), QStringLiteral("2"));
    click_Button(dialog.Btn_goJump);
    // The record has three moves and the study board cuts a jump one short of the end, so 2 is the
    // furthest move a jump can reach here.
    EXPECT_EQ(dialog.Mng_LookOn->St_Index, 2);

    // Closing hides the window.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
