// The broadcast boards over a logged-in main window and the scripted game
// server: the live small board, the commentator's board with what it sends
// for each of its changes, and the viewer's mirror of it.

#include "tests/client/ClientSession.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/ZQGoBoardModes.h"
#include "go/rooms/CZQGoBocLkOnMng.h"
#include "go/rooms/CZQGoBocPSDMng.h"
#include "go/rooms/CZQGoBocSmallBdMng.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Set as Room_ID on the commentator's board, so it is the first item in the bodies the tests
// expect, as in "1127 [60,15,7]".
constexpr int BocRoom = 60;
// A request the tests send after an action: what came before it is the action's.
constexpr int SentinelRoom = 999;
// The same head as the commentator's own step to the start ("1139 60"), so a sentinel is told
// apart by its room number, 999 against 60, and not by the head alone.
constexpr int SentinelHead = 1139;
// Both ends of the range are included when sent_Messages filters what the server received.
constexpr int FirstCommentatorHead = 1127;
constexpr int LastCommentatorHead = 1149;

// Live moves without captures.
const QList<TZQGoStone> LiveMoves = {
    {3, 3, GoColorBlack},  {15, 15, GoColorWhite}, {3, 15, GoColorBlack},
    {15, 3, GoColorWhite}, {9, 9, GoColorBlack},   {9, 3, GoColorWhite},
    {3, 9, GoColorBlack},  {15, 9, GoColorWhite},  {9, 15, GoColorBlack},
    {5, 5, GoColorWhite},  {13, 13, GoColorBlack},
};

// The colours alternate from black, so an odd n ends on a black move and an even n on a white one:
// 3 ends on black (3, 15), 8 on white (15, 9). An n beyond the list's eleven moves gives just the
// eleven.
QList<TZQGoStone> first_Moves(int n) {
    return LiveMoves.mid(0, n);
}

// Logs a real client in before each test and hands out boards that use its resources. The
// commentator's requests are read back from what the scripted server received, while live events
// and the viewer's input are direct calls on the boards. The tests keep their boards as locals, so
// these are gone before the parent widget and the session are torn down.
class BroadcastBoards : public ::testing::Test {
protected:
    // The login has to finish first: the boards take their resources from the form, and the
    // login's own traffic should not mix with a test's requests. A failed assertion here keeps the
    // test body from running.
    void SetUp() override {
        ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
        TMainForm* form = session.form.get();
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        ASSERT_TRUE(wait_Until([form] { return form->is_LoggedIn(); }, 5000));
        parent.resize(500, 460);
    }

    TZQGoResourceMIX* res() const { return session.form->RES_MIX; }

    // Room_ID is set before the board is given a game, because each request it sends names the
    // room.
    std::unique_ptr<TZQGoBocPSDMng> make_Commentator() {
        auto board = std::make_unique<TZQGoBocPSDMng>(&parent, res(), 19);
        board->Is_SoundPlay = false;
        board->Room_ID = BocRoom;
        return board;
    }
    // No room number is set: the viewer's board is only fed by direct calls, and nothing it sends
    // is looked at.
    std::unique_ptr<TZQGoBocLkOnMng> make_Viewer() {
        auto board = std::make_unique<TZQGoBocLkOnMng>(&parent, res(), 19);
        board->Is_SoundPlay = false;
        return board;
    }

    // The commentator's requests the action sent, as the server got them:
    // everything up to a request of our own sent after it.
    QList<QJsonArray> sent_Messages(const std::function<void()>& action) {
        // Runs to its end before the sentinel goes out, so on one connection its requests come
        // ahead of the sentinel.
        action();
        const auto sentinels = [this] {
            const QList<QJsonArray> sent = session.server.heads(SentinelHead);
            return std::count_if(sent.begin(), sent.end(), [](const QJsonArray& msg) {
                return msg.at(2).toInt() == SentinelRoom;
            });
        };
        // Earlier calls have left their sentinels in the server's list, so the wait is for one
        // more than before; waiting for just any sentinel would end at once from the second call
        // on.
        const auto before = sentinels();
        session.form->get_GoTrsBean()->dts_GOAppBOCMngBkSt(SentinelRoom);
        wait_Until([&] { return sentinels() > before; }, 5000);
        QList<QJsonArray> sent;
        const QList<QJsonArray> tcp = session.server.tcp();
        // Starts where the previous call stopped, so a request is handed to one action only.
        for (qsizetype k = m_seen; k < tcp.size(); ++k) {
            // Moved on before the checks below, so the sentinel that ends the loop counts as read
            // and the next call begins right after it.
            m_seen = k + 1;
            const int head = tcp[k].at(1).toInt();
            // The room is compared too; otherwise an action that steps to the start, which sends
            // 1139 for room 60, would cut its own list short.
            if (head == SentinelHead && tcp[k].at(2).toInt() == SentinelRoom)
                break;
            // Only the commentator's requests; the client's own chatter goes.
            if (head >= FirstCommentatorHead && head <= LastCommentatorHead)
                sent << tcp[k];
        }
        return sent;
    }
    // The same as "head body" joined by " | ".
    std::string sent_By(const std::function<void()>& action) {
        QStringList texts;
        for (const QJsonArray& msg : sent_Messages(action)) {
            // A bare room number stands as it is, a body in its brackets.
            const QString inArray = QString::fromUtf8(
                QJsonDocument(QJsonArray{msg.at(2)}).toJson(QJsonDocument::Compact));
            // A JSON document holds an array or an object at its top, not a bare number, so the
            // body was wrapped in an array and the outer brackets are cut off here: [60] becomes
            // 60, and [[60,15,7]] becomes [60,15,7].
            texts << QString::number(msg.at(1).toInt()) + " " + inArray.mid(1, inArray.size() - 2);
        }
        // An action that sent nothing gives an empty string, which is what the rows with an empty
        // expectation rely on.
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    // An empty action still sends a sentinel and reads up to it, which throws away whatever the
    // preparation of a test has sent.
    void skip_Sent() { sent_By([] {}); }

    // Declared before the parent widget and so destroyed after it, as members go in reverse order.
    MainFormSession session;
    QWidget parent;

private:
    // Index of the first server message not yet read; it only grows, and starts at 0 with each
    // test's new fixture.
    qsizetype m_seen = 0;
};

// The small board.

TEST_F(BroadcastBoards, SmallBoardLoadsTheLiveGameAndKeepsTheSideToMove) {
    struct Case {
        const char* name;
        int handicap;
        QList<TZQGoStone> moves;
        // Without moves the handicap decides: black begins at 0, white at 2. Otherwise it is the
        // opposite of the last move that was kept.
        bool blackToMove;
        // Passes count as moves, dropped entries do not.
        int historyMoves;
    };
    const QList<TZQGoStone> withPass = {{3, 3, GoColorBlack}, {-1, -1, GoColorWhite}};
    // Coordinates on a 19-line board run from 0 to 18, so 19 is just outside. The pass at the end
    // has no colour and is dropped, unlike the white pass above; only the first black stone is
    // left, hence white to move and one move of history.
    const QList<TZQGoStone> withBadMoves = {
        {3, 3, GoColorBlack}, {19, 2, GoColorWhite}, {4, 4, 3}, {-1, -1, 0}};
    const Case cases[] = {
        {"empty, no handicap", 0, {}, true, 0},
        {"empty, handicap 2", 2, {}, false, 0},
        {"last move black", 0, first_Moves(3), false, 3},
        {"last move a white pass", 0, withPass, true, 2},
        {"moves off the board or of no colour dropped", 0, withBadMoves, false, 1},
    };
    // One board takes all the cases in turn, so loading a game must also clear what the game
    // before it left, such as the handicap of 2.
    TZQGoBocSmallBdMng small(&parent, res(), 19);
    small.Is_SoundPlay = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        small.ini_StonesInfo(19, c.handicap, c.moves);
        EXPECT_EQ(small.Game_State, 2);
        EXPECT_EQ(small.Is_BlackTurn, c.blackToMove);
        EXPECT_EQ(small.get_BocRoomRealStoneList().size(), c.historyMoves);
    }
}

TEST_F(BroadcastBoards, SmallBoardFollowsLiveMovesPassesAndTakeBacks) {
    TZQGoBocSmallBdMng small(&parent, res(), 19);
    small.Is_SoundPlay = false;
    small.game_Start(19, 0);
    // Black captures the white stone at (1, 0) and takes the move back.
    for (const TZQGoStone& st : QList<TZQGoStone>{{0, 0, GoColorBlack}, {1, 0, GoColorWhite},
                                                  {2, 0, GoColorBlack}, {10, 10, GoColorWhite},
                                                  {1, 1, GoColorBlack}})
        small.game_NetGoStone(st.pos_x, st.pos_y, st.st_color);
    // A stone at (1, 0) on the edge has three neighbours: (0, 0), (2, 0) and (1, 1). Black's fifth
    // move fills the last of them.
    EXPECT_EQ(small.Logic_Board->get_StoneColor(1, 0), GoColorEmpty);
    small.game_NetGoStone(40, 1, GoColorWhite); // off the board: dropped
    small.game_NetGoStone(6, 6, 7);             // no colour: dropped
    // Still the five real moves: the two dropped ones neither count nor change the turn.
    EXPECT_EQ(small.get_NowStoneIndex(), 5);
    small.game_Regret();
    // Taking back the capturing move must also put the captured stone back, not just remove the
    // black one.
    EXPECT_EQ(small.Logic_Board->get_StoneColor(1, 0), GoColorWhite);
    EXPECT_EQ(small.get_NowStoneIndex(), 4);
    // Four moves: an uncoloured pass is black's.
    small.game_PassOne();
    // Indices start at 0, so 4 is the fifth move, the pass just made.
    EXPECT_EQ(small.get_BocRoomRealStone(4).st_color, GoColorBlack);
    EXPECT_FALSE(small.Is_BlackTurn);
    // One past the end and below zero both answer with an empty stone, so a caller can ask without
    // checking the range first.
    EXPECT_EQ(small.get_BocRoomRealStone(5).st_color, GoColorEmpty);
    EXPECT_EQ(small.get_BocRoomRealStone(-1).st_color, GoColorEmpty);
    // Takes back two moves where game_Regret takes one: the pass and white's (10, 10) go, and five
    // moves become three.
    small.game_NetGmRegret();
    EXPECT_EQ(small.get_NowStoneIndex(), 3);
    const std::unique_ptr<TZQGoSGFInfo> record = small.get_NowStudyDlgSgfObj();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->stone_id.size(), 3);
    EXPECT_EQ(record->game_road, 19);
    small.game_Over();
    EXPECT_EQ(small.Game_State, 3);
    small.game_Start(19, 0);
    // A started game without moves has no record to study, so the result is null and a caller has
    // to test it.
    EXPECT_FALSE(small.get_NowStudyDlgSgfObj());
}

TEST_F(BroadcastBoards, SmallBoardMarksTheLastMoveWhateverNumbersTheUserChose) {
    TZQGoBocSmallBdMng small(&parent, res(), 19);
    // The fourth move is white's (15, 3) and the third black's (3, 15). The points mirror each
    // other, so mixed-up x and y would put the ink in the wrong cell.
    small.ini_StonesInfo(19, 0, first_Moves(4));
    for (int choice : {GoMarkLastMove, GoMarkAllNumbers, GoMarkLastNumber}) {
        SCOPED_TRACE(choice);
        small.Mark_Last = choice;
        // The mark layer is drawn again for the new choice before its picture is read.
        small.to_Repaint();
        const QImage& marks = small.Ctrl_Show->ctl_marks->picture();
        // Only the last move's cell carries anything on the mark layer.
        const QRect last = small.Ctrl_Show->get_CellRect(15, 3);
        const QRect earlier = small.Ctrl_Show->get_CellRect(3, 15);
        bool lastInk = false;
        bool earlierInk = false;
        for (int x = 0; x < marks.width(); ++x)
            for (int y = 0; y < marks.height(); ++y)
                if (qAlpha(marks.pixel(x, y)) > 0) {
                    // Any pixel that is not fully transparent counts as ink, whatever its colour.
                    // Ink outside the two cells is not judged.
                    lastInk |= last.contains(x, y);
                    earlierInk |= earlier.contains(x, y);
                }
        EXPECT_TRUE(lastInk);
        EXPECT_FALSE(earlierInk);
    }
}

// The commentator's board: each row runs from a live game of eight moves.

struct CommentatorRow {
    const char* name;
    // Brings the board to the row's starting point; what it sends is thrown away before the
    // action.
    std::function<void(TZQGoBocPSDMng&)> before;
    std::function<int(TZQGoBocPSDMng&)> action;
    // What the action returns, which differs by row: a step's own return value, a count of study
    // stones or marks, a number of moves, or a constant 0.
    int result;
    int mode;
    // The move of the record the board stands on. Study stones lie on top and do not change it, so
    // it stays 8 in a study begun at move 8.
    int index;
    // In the form sent_By gives; empty means that the action must send nothing.
    std::string sent;
};

// From live on move 8 this leaves the board in mode 15 on move 8 - n. In a study the same call
// would take study stones instead.
void step_Back(TZQGoBocPSDMng& b, int n) {
    for (int k = 0; k < n; ++k)
        b.rmw_go_Pres();
}

TEST_F(BroadcastBoards, CommentatorStepsChangeModesAndTellTheViewers) {
    // Study stones are played at these points, through the same path as a click.
    const auto study = [](TZQGoBocPSDMng& b, int count) {
        b.set_Mode_ToStudy();
        for (int k = 0; k < count; ++k) {
            const QPoint at = b.Ctrl_Show->get_CellRect(k, 18).center();
            b.ShowCtrl_MouseDown(Qt::LeftButton, {}, at.x(), at.y());
        }
    };
    const auto none = [](TZQGoBocPSDMng&) {};
    // Leaving live takes two requests, the mode change and then the step: back five from move 8
    // gives 1127 with mode 15 and move 3, then 1137 with 3. Further steps send the step alone. A
    // step that lands on the last move sends only the change to mode 14, even a jump to 20, which
    // is held to 8.
    const QList<CommentatorRow> rows = {
        {"back one from live", none, [](auto& b) { return b.rmw_go_Pres(); }, 7, 15, 7,
         "1127 [60,15,7] | 1135 [60,7]"},
        {"back five from live", none, [](auto& b) { return b.rmw_go_Pres5(); }, 3, 15, 3,
         "1127 [60,15,3] | 1137 [60,3]"},
        {"to the start from live", none, [](auto& b) { return b.rmw_go_Start(); }, 0, 15, 0,
         "1127 [60,15,0] | 1139 60"},
        {"jump from live", none, [](auto& b) { return b.rmw_go_ToNum(4); }, 4, 15, 4,
         "1127 [60,15,4] | 1147 [60,4]"},
        {"forward refused while live", none, [](auto& b) { return b.rmw_go_Next(); }, -1, 14, 8, ""},
        {"back one more", [](auto& b) { step_Back(b, 2); },
         [](auto& b) { return b.rmw_go_Pres(); }, 5, 15, 5, "1135 [60,5]"},
        {"forward one", [](auto& b) { step_Back(b, 2); },
         [](auto& b) { return b.rmw_go_Next(); }, 7, 15, 7, "1141 [60,7]"},
        {"forward onto the last move goes live", [](auto& b) { step_Back(b, 1); },
         [](auto& b) { return b.rmw_go_Next(); }, 8, 14, 8, "1127 [60,14,8]"},
        {"forward five", [](auto& b) { b.rmw_go_Start(); },
         [](auto& b) { return b.rmw_go_Next5(); }, 5, 15, 5, "1143 [60,5]"},
        {"to the end", [](auto& b) { b.rmw_go_Start(); },
         [](auto& b) { return b.rmw_go_End(); }, 8, 14, 8, "1127 [60,14,8]"},
        {"jump onto the last move goes live", [](auto& b) { b.rmw_go_Start(); },
         [](auto& b) { return b.rmw_go_ToNum(20); }, 8, 14, 8, "1127 [60,14,8]"},
        {"into a study", [](auto& b) { step_Back(b, 2); },
         [](auto& b) {
             // The mode request carries the move shown, 8 - 2 = 6, so the viewers put the study on
             // the same position.
             b.set_Mode_ToStudy();
             return 0;
         },
         0, 16, 6, "1127 [60,16,6]"},
        {"a study stone", [](auto& b) { b.set_Mode_ToStudy(); },
         [](auto& b) {
             const QPoint at = b.Ctrl_Show->get_CellRect(4, 4).center();
             b.ShowCtrl_MouseDown(Qt::LeftButton, {}, at.x(), at.y());
             // The request names the stone as colour, x, y, hence [1,4,4].
             return int(b.St_AddStones.size());
         },
         1, 16, 8, "1129 [60,[1,4,4]]"},
        {"a study stone on a stone is refused", [](auto& b) { b.set_Mode_ToStudy(); },
         [](auto& b) {
             // The first live move stands on (3, 3), so the click adds no stone and the viewers
             // hear nothing.
             const QPoint at = b.Ctrl_Show->get_CellRect(3, 3).center();
             b.ShowCtrl_MouseDown(Qt::LeftButton, {}, at.x(), at.y());
             return int(b.St_AddStones.size());
         },
         0, 16, 8, ""},
        {"letter marks A then B", [](auto& b) { b.set_Mode_ToStudy(); },
         [](auto& b) {
             // From here on a click places a letter instead of a stone; the letter goes up by
             // itself from A to B.
             b.set_MarkMode(true);
             for (int x : {4, 5}) {
                 const QPoint at = b.Ctrl_Show->get_CellRect(x, 4).center();
                 b.ShowCtrl_MouseDown(Qt::LeftButton, {}, at.x(), at.y());
             }
             return int(b.St_Marks.size());
         },
         2, 16, 8, "1131 [60,[\"A\",4,4]] | 1131 [60,[\"B\",5,4]]"},
        {"back one in a study takes one stone", [&](auto& b) { study(b, 5); },
         [](auto& b) { return b.rmw_go_Pres(); }, -1, 16, 8, "1135 [60,8]"},
        {"back five with six stones takes five", [&](auto& b) { study(b, 6); },
         [](auto& b) {
             // With more than five stones the step stays inside the study: 6 - 5 leaves one, and
             // 1137 is sent.
             b.rmw_go_Pres5();
             return int(b.St_AddStones.size());
         },
         1, 16, 8, "1137 [60,8]"},
        {"back five with five stones goes to the start", [&](auto& b) { study(b, 5); },
         [](auto& b) {
             // Five stones less five leaves none, so this goes out as a step to the start, 1139,
             // and not as 1137. The record stays on move 8 either way.
             b.rmw_go_Pres5();
             return int(b.St_AddStones.size());
         },
         0, 16, 8, "1139 60"},
        {"to the start of a study without stones clears the marks",
         [](auto& b) {
             // A mark but no stone: the step to the start then has only marks to clear. It returns
             // -1 and still sends 1133, so -1 alone does not mean that nothing happened.
             b.set_Mode_ToStudy();
             b.set_MarkMode(true);
             const QPoint at = b.Ctrl_Show->get_CellRect(4, 4).center();
             b.ShowCtrl_MouseDown(Qt::LeftButton, {}, at.x(), at.y());
         },
         [](auto& b) { return b.rmw_go_Start(); }, -1, 16, 8, "1133 60"},
        {"to the start of a study without stones or marks", [](auto& b) { b.set_Mode_ToStudy(); },
         [](auto& b) { return b.rmw_go_Start(); }, -1, 16, 8, ""},
        {"ending a study at the last move goes live", [&](auto& b) { study(b, 3); },
         [](auto& b) {
             // The three study stones go with the study: 8 is returned, not 11. As 8 is also the
             // last move of the record, the board goes live.
             b.set_Mode_ToStudyOver();
             return b.get_NowStoneIndex();
         },
         8, 14, 8, "1127 [60,14,8]"},
        {"ending a study earlier", [&](auto& b) {
             // Here the study rests on move 5 of 8, so its end leads back to stepping, mode 15,
             // and not to live.
             step_Back(b, 3);
             study(b, 2);
         },
         [](auto& b) {
             b.set_Mode_ToStudyOver();
             return b.get_NowStoneIndex();
         },
         5, 15, 5, "1127 [60,15,5]"},
        {"a live take-back while standing on the last move goes live",
         [](auto& b) {
             // Nine moves with the board on the eighth. The take-back below shortens the record to
             // 8, which makes the shown move the last one.
             b.net_RmGoStone(9, 15, GoColorBlack);
             b.rmw_go_Pres();
         },
         [](auto& b) {
             b.net_RmRegret();
             return b.get_NowStoneIndex();
         },
         8, 14, 8, "1127 [60,14,8]"},
        {"a live take-back beyond the shown move changes nothing",
         [](auto& b) { step_Back(b, 3); },
         [](auto& b) {
             // The record shrinks from 8 to 7 while move 5 is shown, so neither the position nor
             // the viewers are touched.
             b.net_RmRegret();
             return b.get_RecordMoves();
         },
         7, 15, 5, ""},
        {"a live take-back in a study, then its end", [&](auto& b) { study(b, 2); },
         [](auto& b) {
             // The study was begun on move 8, which no longer exists afterwards. Its end has to
             // fall back to move 7, and the one request sent carries that number.
             b.net_RmRegret();
             b.set_Mode_ToStudyOver();
             return b.get_NowStoneIndex();
         },
         7, 14, 7, "1127 [60,14,7]"},
        {"a live move while stepping only grows the record", [](auto& b) { step_Back(b, 1); },
         [](auto& b) {
             // The shown move stays 7 while the record grows to 9; the commentator does not pass
             // live moves on.
             b.net_RmGoStone(9, 15, GoColorBlack);
             return b.get_RecordMoves();
         },
         9, 15, 7, ""},
    };
    for (const CommentatorRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto board = make_Commentator();
        // With 2 as the first argument the board comes up live on the eight moves; the test below
        // passes 1 and gets GoModeNoGame.
        board->ini_StonesInfo(2, 19, 0, first_Moves(8));
        row.before(*board);
        skip_Sent();
        int result = 0;
        // The action runs inside this call and sets the result, so the checks below must come
        // after it.
        EXPECT_EQ(sent_By([&] { result = row.action(*board); }), row.sent);
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(board->Now_Mod, row.mode);
        EXPECT_EQ(board->St_Index, row.index);
    }
}

TEST_F(BroadcastBoards, CommentatorBeforeTheGameDoesNothingUntilItStarts) {
    auto board = make_Commentator();
    board->ini_StonesInfo(1, 19, 0, {});
    EXPECT_EQ(board->Now_Mod, GoModeNoGame);
    skip_Sent();
    EXPECT_TRUE(sent_By([&] {
                    for (const auto& step : {&TZQGoBocPSDMng::rmw_go_Start,
                                             &TZQGoBocPSDMng::rmw_go_Pres,
                                             &TZQGoBocPSDMng::rmw_go_Pres5,
                                             &TZQGoBocPSDMng::rmw_go_Next,
                                             &TZQGoBocPSDMng::rmw_go_Next5,
                                             &TZQGoBocPSDMng::rmw_go_End})
                        EXPECT_EQ(((*board).*step)(), -1);
                    // Takes a move number, so it cannot stand in the list of steps above.
                    EXPECT_EQ(board->rmw_go_ToNum(3), -1);
                    board->set_Mode_ToStudy();
                })
                    .empty());
    TZQGOGameRuleInfo rule;
    rule.game_road = 19;
    board->net_RmGoStart(rule);
    EXPECT_EQ(board->Now_Mod, GoModeBroadcastLive);
    board->net_RmGoStone(3, 3, GoColorBlack);
    // The pass comes without a colour; after black's move it is recorded as white's, and it counts
    // as a move.
    board->net_RmGoPass();
    EXPECT_EQ(board->get_RecordMoves(), 2);
    EXPECT_EQ(board->SGF_Info->stone_id.last().st_color, GoColorWhite);
    EXPECT_EQ(board->get_NowStoneIndex(), 2);
}

TEST_F(BroadcastBoards, CommentatorDiagramHoldsTheShownPositionAndTheStudy) {
    auto board = make_Commentator();
    board->ini_StonesInfo(2, 19, 0, first_Moves(8));
    step_Back(*board, 2);
    board->set_Mode_ToStudy();
    // A study without stones has nothing to send as a diagram, so the text is empty.
    EXPECT_TRUE(board->get_NowScmDgm().sdgm_qpinfo.isEmpty());
    for (int x : {5, 6}) {
        const QPoint at = board->Ctrl_Show->get_CellRect(x, 5).center();
        board->ShowCtrl_MouseDown(Qt::LeftButton, {}, at.x(), at.y());
    }
    const ZQMornaSmcDgm_Info dgm = board->get_NowScmDgm();
    EXPECT_EQ(dgm.sdgm_stdidx, 6);
    TZQGoSGFInfo read;
    ASSERT_EQ(read.loadFromString(dgm.sdgm_qpinfo, false), 1);
    // The six moves shown become the set-up position, and the two study stones the moves played on
    // it. The live moves 7 and 8 lie beyond the shown position and are left out.
    EXPECT_EQ(read.add_stones.size(), 6);
    ASSERT_EQ(read.stone_id.size(), 2);
    // Move 6 was white's, so the study begins with black.
    EXPECT_EQ(read.stone_id[0], TZQGoStone(5, 5, GoColorBlack));
}

} // namespace

namespace {

// The viewer's board: each row runs from following a live game of eight moves.

struct ViewerRow {
    const char* name;
    std::function<void(TZQGoBocLkOnMng&)> before;
    std::function<int(TZQGoBocLkOnMng&)> action;
    int result;
    int mode;
    // What the viewer remembers of the commentator's mode. It can differ from the viewer's own,
    // above all while he browses alone.
    int commentatorMode;
    int index;
    // The commentator's place in the record, kept apart so that the viewer can return to it after
    // browsing.
    int commentatorIndex;
};

void add_StudyStones(TZQGoBocLkOnMng& v, int count) {
    for (int k = 0; k < count; ++k)
        v.rmw_sty_AddStone(k, 18, k % 2 == 0 ? GoColorBlack : GoColorWhite);
}

TEST_F(BroadcastBoards, ViewerMirrorsTheCommentatorAndBrowsesAlone) {
    const auto none = [](TZQGoBocLkOnMng&) {};
    const auto stones = [](TZQGoBocLkOnMng& v) { return v.get_NowStoneIndex(); };
    // The same pair of calls that the commentator's first step back from live leads to: the mode,
    // then the step.
    const auto stepped_Back = [](TZQGoBocLkOnMng& v) {
        v.rmw_change_mode(15, 7);
        v.rmw_go_Pres(7);
    };
    const QList<ViewerRow> rows = {
        {"the commentator steps back", none,
         [](auto& v) {
             v.rmw_change_mode(15, 7);
             return v.rmw_go_Pres(7);
         },
         7, 15, 15, 7, 7},
        {"a live move while following moves the board", none,
         [](auto& v) {
             v.net_RmGoStone(9, 15, GoColorBlack);
             return v.get_NowStoneIndex();
         },
         9, 14, 14, 9, 9},
        {"a live move while he steps back only grows the record", stepped_Back,
         [](auto& v) {
             v.net_RmGoStone(9, 15, GoColorBlack);
             return v.get_RecordMoves();
         },
         9, 15, 15, 7, 7},
        {"a live take-back while he stands on the last move follows the game",
         [](auto& v) {
             // Record of nine, commentator on 8. After the take-back the viewer goes to mode 14 by
             // himself, while the remembered mode stays 15 because this row delivers no mode
             // request.
             v.net_RmGoStone(9, 15, GoColorBlack);
             v.rmw_change_mode(15, 8);
             v.rmw_go_Pres(8);
         },
         [](auto& v) {
             v.net_RmRegret();
             return v.get_NowStoneIndex();
         },
         8, 14, 15, 8, 8},
        {"a live take-back beyond his move changes nothing",
         [&](auto& v) {
             stepped_Back(v);
             v.rmw_go_Pres(6);
         },
         [](auto& v) {
             v.net_RmRegret();
             return v.get_NowStoneIndex();
         },
         6, 15, 15, 6, 6},
        {"study stones on the shown position", [](auto& v) { v.rmw_change_mode(16, 8); },
         [](auto& v) {
             // The count includes the study, 8 + 3 = 11, while the place in the record stays 8.
             add_StudyStones(v, 3);
             return v.get_NowStoneIndex();
         },
         11, 16, 16, 8, 8},
        {"study stones and marks off the board or of no colour are dropped",
         [](auto& v) { v.rmw_change_mode(16, 8); },
         [](auto& v) {
             v.rmw_sty_AddStone(19, 0, GoColorBlack);
             v.rmw_sty_AddStone(0, 0, 3);
             v.rmw_sty_AddMark(-1, 2, QLatin1Char('A'));
             return int(v.St_AddStones.size() + v.St_Marks.size());
         },
         0, 16, 16, 8, 8},
        {"a study stone outside a study is dropped", none,
         [](auto& v) {
             v.rmw_sty_AddStone(0, 0, GoColorBlack);
             return v.get_NowStoneIndex();
         },
         8, 14, 14, 8, 8},
        {"unknown modes and negative indices are dropped", none,
         [](auto& v) {
             // Neither 12 nor 17 is taken from a mode request, although 17 is a mode the board can
             // be in; a known mode with a negative index is dropped as well.
             v.rmw_change_mode(12, 3);
             v.rmw_change_mode(17, 3);
             v.rmw_change_mode(15, -1);
             return v.rmw_go_Pres(-4);
         },
         -1, 14, 14, 8, 8},
        {"one step back in a study of five takes the last stone",
         [](auto& v) {
             v.rmw_change_mode(16, 8);
             add_StudyStones(v, 5);
         },
         [](auto& v) {
             v.rmw_go_Pres(8);
             return v.get_NowStoneIndex();
         },
         12, 16, 16, 8, 8},
        {"a step back over a refused study stone keeps the record's moves",
         [](auto& v) { v.rmw_change_mode(16, 8); },
         [](auto& v) {
             // The point holds the first live move, so no study stone is added. The step back then
             // finds an empty study and must not eat into the record.
             v.rmw_sty_AddStone(LiveMoves[0].pos_x, LiveMoves[0].pos_y, GoColorBlack);
             v.rmw_go_Pres(8);
             return v.get_NowStoneIndex();
         },
         8, 16, 16, 8, 8},
        {"five steps back in a study of five take them all",
         [](auto& v) {
             v.rmw_change_mode(16, 8);
             add_StudyStones(v, 5);
         },
         [](auto& v) {
             // The commentator's board sends 1139 in this case, but the viewer also copes with
             // 1137 when just five stones are there.
             v.rmw_go_Pres5(8);
             return v.get_NowStoneIndex();
         },
         8, 16, 16, 8, 8},
        {"a live take-back in a study, then its end",
         [](auto& v) {
             v.rmw_change_mode(16, 8);
             add_StudyStones(v, 2);
         },
         [](auto& v) {
             v.net_RmRegret();
             v.rmw_change_mode(14, 7);
             return v.get_NowStoneIndex();
         },
         7, 14, 14, 7, 7},
        {"browsing alone starts at the start", none,
         [](auto& v) { return int(v.to_LkOnGmQPMode()); }, 1, 18, 14, 0, 8},
        {"alone, his steps are only remembered", [](auto& v) { v.to_LkOnGmQPMode(); },
         [](auto& v) {
             // Mode and move are stored, 15 and 7, but the step returns -1 and the viewer's own
             // board stays at 0.
             v.rmw_change_mode(15, 7);
             return v.rmw_go_Pres(7);
         },
         -1, 18, 15, 0, 7},
        {"alone, the viewer steps", [](auto& v) { v.to_LkOnGmQPMode(); },
         [](auto& v) {
             v.cli_go_Next5();
             return v.cli_go_Next();
         },
         6, 18, 14, 6, 8},
        {"following, the viewer's steps do nothing", none,
         [](auto& v) { return v.cli_go_Pres(); }, -1, 14, 14, 8, 8},
        {"back from alone: his study with two of four stones left and his marks",
         [](auto& v) { v.to_LkOnGmQPMode(); },
         [](auto& v) {
             // The study reaches him while he is alone and must be kept for later. Two of four
             // stones remain and one mark, so the result is (8 + 2) * 10 + 1 = 101; his own step
             // to the end in between has no effect on it.
             v.rmw_change_mode(16, 8);
             add_StudyStones(v, 4);
             v.rmw_go_Pres(8);
             v.rmw_go_Pres(8);
             v.rmw_sty_AddMark(5, 5, QLatin1Char('A'));
             v.cli_go_End();
             v.to_RefreshWithTeacher();
             return v.get_NowStoneIndex() * 10 + int(v.St_Marks.size());
         },
         101, 16, 16, 8, 8},
        {"back from alone: seven stones, five steps back, two left",
         [](auto& v) { v.to_LkOnGmQPMode(); },
         [](auto& v) {
             v.rmw_change_mode(16, 8);
             // 7 - 5 leaves two stones on move 8, which makes 10.
             add_StudyStones(v, 7);
             v.rmw_go_Pres5(8);
             v.to_RefreshWithTeacher();
             return v.get_NowStoneIndex();
         },
         10, 16, 16, 8, 8},
        {"after the broadcast ended the return goes to the end and stays",
         [](auto& v) {
             v.to_LkOnGmQPMode();
             v.RMW_MODE = GoModeBroadcastEnded;
         },
         [](auto& v) {
             // No commentator is left to follow: the board goes to the last move, 8, and a later
             // live move no longer changes it.
             v.to_RefreshWithTeacher();
             v.net_RmGoStone(9, 15, GoColorBlack);
             return v.get_NowStoneIndex();
         },
         8, 17, 17, 8, 8},
        {"entering at an earlier move",
         [](auto& v) { v.ini_StonesInfo(19, 0, first_Moves(8), 5); }, stones, 5, 15, 15, 5, 5},
        {"entering during a study",
         [](auto& v) {
             // The position is move 6, not 8, with two study stones and a mark: (6 + 2) * 10 + 1 =
             // 81.
             v.ini_StonesInfo(19, 0, first_Moves(8), 6,
                              {{0, 18, GoColorBlack}, {1, 18, GoColorWhite}},
                              {{4, 4, QLatin1Char('A'), -1}});
         },
         [](auto& v) { return v.get_NowStoneIndex() * 10 + int(v.St_Marks.size()); }, 81, 16,
         16, 6, 6},
    };
    for (const ViewerRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto viewer = make_Viewer();
        // A common start for the rows; the two entering rows load the game a second time over it.
        viewer->ini_StonesInfo(19, 0, first_Moves(8));
        row.before(*viewer);
        EXPECT_EQ(row.action(*viewer), row.result);
        EXPECT_EQ(viewer->Now_Mod, row.mode);
        EXPECT_EQ(viewer->RMW_MODE, row.commentatorMode);
        EXPECT_EQ(viewer->St_Index, row.index);
        EXPECT_EQ(viewer->StdIdx_Mng, row.commentatorIndex);
    }
}

TEST_F(BroadcastBoards, ViewerRecordForTheDialogIsWhatTheCommentatorShows) {
    auto viewer = make_Viewer();
    // No game has been loaded yet, so there is no record.
    EXPECT_FALSE(viewer->get_NowStudyDlgSgfObj());
    viewer->ini_StonesInfo(19, 0, first_Moves(8));
    std::unique_ptr<TZQGoSGFInfo> record = viewer->get_NowStudyDlgSgfObj();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->stone_id, first_Moves(8));
    // The record still has eight moves, but the commentator now stands on 6.
    viewer->rmw_change_mode(16, 6);
    viewer->rmw_sty_AddStone(0, 18, GoColorBlack);
    viewer->rmw_sty_AddMark(4, 4, QLatin1Char('A'));
    record = viewer->get_NowStudyDlgSgfObj();
    ASSERT_TRUE(record);
    // Exactly his six moves as the position, then his study.
    EXPECT_EQ(record->add_stones.size(), 6);
    // Index 6 is the seventh move, the first one after the position he shows.
    EXPECT_FALSE(record->add_stones.contains(LiveMoves[6]));
    EXPECT_EQ(record->stone_id, QList<TZQGoStone>({{0, 18, GoColorBlack}}));
    EXPECT_EQ(record->add_marks.size(), 1);
}

} // namespace

namespace {

// What a viewer's room does with each of the commentator's requests as the
// server passes it on: the body is the request's own.
void pass_To(TZQGoBocLkOnMng& viewer, const QJsonArray& msg) {
    const QJsonValue body = msg.at(2);
    // The bodies of 1133 and 1139 are a bare room number, which gives an empty array here; their
    // cases read nothing from it. In the others item 0 is the room, so the values begin at 1.
    const QJsonArray items = body.toArray();
    const auto at = [&items](int k) { return items.at(k).toInt(); };
    switch (msg.at(1).toInt()) {
    case 1127: viewer.rmw_change_mode(at(1), at(2)); break;
    case 1129: {
        const QJsonArray st = items.at(1).toArray();
        // The request has colour, x, y, the method wants x, y, colour.
        viewer.rmw_sty_AddStone(st.at(1).toInt(), st.at(2).toInt(), st.at(0).toInt());
        break;
    }
    case 1131: {
        const QJsonArray mark = items.at(1).toArray();
        // The letter comes first in the request and last in the call.
        viewer.rmw_sty_AddMark(mark.at(1).toInt(), mark.at(2).toInt(), mark.at(0).toString().at(0));
        break;
    }
    case 1133: viewer.rmw_sty_ClearMark(); break;
    case 1135: viewer.rmw_go_Pres(at(1)); break;
    case 1137: viewer.rmw_go_Pres5(at(1)); break;
    case 1139: viewer.rmw_go_Start(); break;
    case 1141: viewer.rmw_go_Next(at(1)); break;
    case 1143: viewer.rmw_go_Next5(at(1)); break;
    case 1145: viewer.rmw_go_End(at(1)); break;
    case 1147: viewer.rmw_go_ToNum(at(1)); break;
    // A head inside the filter's range without a case here, such as 1149, fails the test instead
    // of being lost.
    default: ADD_FAILURE() << "unexpected request " << msg.at(1).toInt(); break;
    }
}

TEST_F(BroadcastBoards, ViewerBoardEqualsTheCommentatorsThroughTheirRequests) {
    auto commentator = make_Commentator();
    auto viewer = make_Viewer();
    TZQGoBocSmallBdMng small(&parent, res(), 19);
    TZQGoBocSmallBdMng viewerSmall(&parent, res(), 19);
    small.Is_SoundPlay = viewerSmall.Is_SoundPlay = false;
    skip_Sent();
    // Each step: the commentator acts, his requests reach the viewer, and
    // both boards hold the same stones unless the viewer browses alone.
    const auto step = [&](const char* what, const std::function<void()>& action) {
        SCOPED_TRACE(what);
        // The requests are delivered after the whole action is over, so live events inside it
        // reach the viewer before them.
        for (const QJsonArray& msg : sent_Messages(action))
            pass_To(*viewer, msg);
        if (viewer->Now_Mod != GoModeBroadcastViewerOwn) {
            EXPECT_EQ(viewer->Logic_Board->get_NowBoardStones(),
                      commentator->Logic_Board->get_NowBoardStones());
        }
    };
    // Live events go to each board by itself, since the commentator's requests do not carry them.
    const auto live = [&](const TZQGoStone& st) {
        commentator->net_RmGoStone(st.pos_x, st.pos_y, st.st_color);
        viewer->net_RmGoStone(st.pos_x, st.pos_y, st.st_color);
        small.game_NetGoStone(st.pos_x, st.pos_y, st.st_color);
        viewerSmall.game_NetGoStone(st.pos_x, st.pos_y, st.st_color);
    };
    const auto click = [&](int x, int y) {
        const QPoint p = commentator->Ctrl_Show->get_CellRect(x, y).center();
        commentator->ShowCtrl_MouseDown(Qt::LeftButton, {}, p.x(), p.y());
    };
    TZQGOGameRuleInfo rule;
    rule.game_road = 19;
    step("the game starts", [&] {
        commentator->net_RmGoStart(rule);
        viewer->net_RmGoStart(rule);
        small.game_Start(19, 0);
        viewerSmall.game_Start(19, 0);
    });
    for (int k = 0; k < 8; ++k)
        step("a live move", [&] { live(LiveMoves[k]); });
    step("back one", [&] { commentator->rmw_go_Pres(); });
    step("back one more", [&] { commentator->rmw_go_Pres(); });
    // Both boards stand on move 6, so the ninth move only lengthens their records.
    step("live move 9", [&] { live(LiveMoves[8]); });
    EXPECT_EQ(commentator->get_NowStoneIndex(), 6);
    EXPECT_EQ(viewer->get_RecordMoves(), 9);
    EXPECT_EQ(commentator->get_RecordMoves(), 9);
    step("a study", [&] { commentator->set_Mode_ToStudy(); });
    step("three study stones", [&] {
        click(0, 18);
        click(1, 18);
        click(2, 18);
    });
    step("marks A and B", [&] {
        commentator->set_MarkMode(true);
        click(4, 4);
        click(5, 4);
        // Back to placing stones, so that a later click would not set a letter.
        commentator->set_MarkMode(false);
    });
    EXPECT_EQ(viewer->St_Marks, commentator->St_Marks);
    // From nine moves to eight, still beyond the move 6 that the study rests on.
    step("a live take-back", [&] {
        commentator->net_RmRegret();
        viewer->net_RmRegret();
        small.game_Regret();
        viewerSmall.game_Regret();
    });
    ASSERT_TRUE(viewer->to_LkOnGmQPMode());
    // The viewer's steps, 5 + 1 = 6, are his own; the commentator's two requests arrive while he
    // is alone and are not shown yet.
    step("one study stone back while the viewer browses", [&] {
        viewer->cli_go_Next5();
        commentator->rmw_go_Pres();
        viewer->cli_go_Next();
        commentator->rmw_clrAllMark();
    });
    EXPECT_EQ(viewer->get_NowStoneIndex(), 6);
    step("the viewer returns", [&] { ASSERT_TRUE(viewer->to_RefreshWithTeacher()); });
    // Equality here shows that the stone taken back and the cleared marks were remembered and
    // applied on his return.
    EXPECT_EQ(viewer->St_AddStones, commentator->St_AddStones);
    EXPECT_EQ(viewer->St_Marks, commentator->St_Marks);
    // Taken while the study is still there, as ending it drops the stones.
    const ZQMornaSmcDgm_Info dgm = commentator->get_NowScmDgm();
    step("the study ends", [&] { commentator->set_Mode_ToStudyOver(); });
    // Nine live moves less one take-back; stepping and studying never reach the small boards.
    EXPECT_EQ(small.get_NowStoneIndex(), 8);
    EXPECT_EQ(viewerSmall.Logic_Board->get_NowBoardStones(),
              small.Logic_Board->get_NowBoardStones());
    TZQGoSGFInfo read;
    ASSERT_EQ(read.loadFromString(dgm.sdgm_qpinfo, false), 1);
    EXPECT_EQ(read.add_stones.size(), 6);
    // Three study stones were placed and one was taken back, on a position of six moves.
    EXPECT_EQ(read.stone_id.size(), 2);
}

} // namespace
