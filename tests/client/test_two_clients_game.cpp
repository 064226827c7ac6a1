// Two real clients play a timed Go game to its end through the relaying
// scripted server: "lin" here, black, and "mori" in a child process, white.
// They replay a corpus game by clicks, with a take-back, counting, the
// result exchange and the saved records, which GNU Go and @sabaki/sgf check.

#include "tests/client/ClientSession.h"
#include "tests/client/GoPlayLogin.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"
#include "tests/go/GoBoardClick.h"
#include "tests/go/GtpEngine.h"
#include "tests/go/SabakiSgf.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogGameRequest.h"
#include "go/CFramePlayGoRoom.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/CZQGoSGFInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoBoardModes.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The limit for a single wait on either client; the waits end early once their condition holds.
// Only the whole replay in the first test gets a longer one, four times this value, because there
// one wait spans every turn of both players.
constexpr int GameWaitMs = SecondClientWaitMs;
// The number under which the game's room is looked up in all clients. Some expected message texts
// below spell it out as a literal 55, so a change here has to be made there too.
constexpr int GameRoom = 55;
// Mori asks to take back on her turn with this many moves on the board: her
// capture before it comes back.
constexpr int UndoAt = 37;

// The source directory comes as a string literal from the build, so the two literals join at
// compile time and the test does not depend on the working directory.
const QString CorpusGame = QStringLiteral(ZQ_GO_SOURCE_DIR "/tests/engine/corpus/game9-2.sgf");

// One recorded message. In msg, element 1 is the message number and element 2 the body, as in
// [0,3,"mori"], where 3 is the number and "mori" the body. The helpers below index it that way.
struct Sent {
    QString from;
    QJsonArray msg;
};

// What the relay recorded, in order, with the sender's id.
QList<Sent> relay_Record(const ScriptedServer& server) {
    // The file is read afresh on each call, so callers can poll it while the game runs. If it
    // cannot be opened the result is an empty list, which a polling caller takes as "nothing sent
    // yet".
    QList<Sent> found;
    QFile file(server.recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The relay may still be writing the last line. An unfinished or empty line does not
        // parse, gives an empty object without "tcp" and is skipped, then is picked up whole on a
        // later call.
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.contains("tcp"))
            found << Sent{entry.value("from").toString(), entry.value("tcp").toArray()};
    }
    return found;
}

// A message as text, for readable failures.
std::string json_Text(const QJsonArray& msg) {
    return QJsonDocument(msg).toJson(QJsonDocument::Compact).toStdString();
}

// The result keeps the order of the record even when several message numbers are asked for. With
// {701, 704} the last entry is therefore the sender's latest turn, whether it was a move or a
// pass.
QList<QJsonArray> sent_By(const ScriptedServer& server, const QString& user,
                          const QList<int>& heads) {
    QList<QJsonArray> found;
    for (const Sent& sent : relay_Record(server))
        if (sent.from == user && heads.contains(sent.msg.at(1).toInt()))
            found << sent.msg;
    return found;
}

// A move or pass message's main seconds.
int main_Seconds(const QJsonArray& msg) {
    // The body's element 1 holds the main seconds in both 701 and 704 messages, so callers need
    // not tell moves from passes first.
    return msg.at(2).toArray().at(1).toInt();
}

// A pass becomes (-1, -1) and keeps its place in the list, so the list index equals the number of
// moves on the board before that move. Callers recognise a pass by a negative x. The board size 9
// is fixed here and fits only the corpus game.
QList<QPoint> record_Moves(const TZQGoSGFInfo& game) {
    QList<QPoint> moves;
    for (const TZQGoStone& st : game.stone_id)
        moves << (st.is_OnBoard(9) ? QPoint(st.pos_x, st.pos_y) : QPoint(-1, -1));
    return moves;
}

// Each point becomes an [x, y] pair for a client script. Passes go through unchanged as [-1, -1],
// so the child's move index matches the one used here.
QJsonArray script_Points(const QList<QPoint>& points) {
    QJsonArray out;
    for (const QPoint& p : points) {
        QJsonArray xy;
        xy.append(p.x());
        xy.append(p.y());
        out.append(xy);
    }
    return out;
}

// GNU Go's dead stones of the corpus game's last position.
QList<QPoint> dead_Stones() {
    // A missing file yields an empty list, which the first test turns into a failure before it
    // starts any client.
    QFile file(QStringLiteral(ZQ_GO_SOURCE_DIR "/tests/engine/corpus/game9-2.gnugo"));
    QList<QPoint> dead;
    if (!file.open(QIODevice::ReadOnly))
        return dead;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("dead"))
            continue;
        // GTP letters leave out I, and rows count from the bottom while the board's y counts from
        // the top. J9 gives index 8 and 9 - 9, so (8, 0); A1 gives (0, 8). A "dead" line without
        // stones splits into one empty piece, which the check below drops.
        for (const QByteArray& vertex : line.mid(4).simplified().split(' '))
            if (!vertex.isEmpty())
                dead << QPoint(QByteArray("ABCDEFGHJ").indexOf(vertex[0]), 9 - vertex.mid(1).toInt());
    }
    return dead;
}

// A stone marked dead in counting.
bool game2_IsMarked(const TZQGoBoard& board, int x, int y) {
    // An entry of -1 means not marked; any other value counts as a mark, whichever colour the
    // stone has.
    return board.board_calc[board.get_Index(x, y)] != -1;
}


// A property that is absent gives an empty list, so value(0) on the result is an empty string
// instead of an access past the end.
QStringList sgf_Values(const QJsonObject& root, const char* key) {
    QStringList values;
    for (const QJsonValue& v : root.value(QLatin1String(key)).toArray())
        values << v.toString();
    return values;
}

// What both records must share, DT aside.
struct RecordFacts {
    QString black, white, result, size, komi, rule;
    QJsonArray moves;
    // The defaulted comparison covers every field, moves in order included. A field added here is
    // compared between the two records without further code, so it must be one that both clients
    // write alike.
    bool operator==(const RecordFacts&) const = default;
};

// The facts returned come from the independent parser; our own reader is only checked against
// them. The checks are EXPECTs because gtest's ASSERT macros return without a value and cannot be
// used in a function that returns one.
RecordFacts read_Back(const QString& path) {
    TZQGoSGFInfo ours;
    EXPECT_EQ(ours.loadFromFile(path), 1) << path.toStdString();
    const QJsonObject parsed = parse_WithSabaki(path);
    const QJsonObject root = parsed.value("root").toObject();
    RecordFacts facts{sgf_Values(root, "PB").value(0), sgf_Values(root, "PW").value(0),
                      sgf_Values(root, "RE").value(0), sgf_Values(root, "SZ").value(0),
                      sgf_Values(root, "KM").value(0), sgf_Values(root, "RU").value(0),
                      parsed.value("moves").toArray()};
    // Our reader reads what the independent one does.
    EXPECT_EQ(ours.game_black, facts.black);
    EXPECT_EQ(ours.game_white, facts.white);
    EXPECT_EQ(ours.game_result, facts.result);
    EXPECT_EQ(ours.game_bgmode, facts.komi);
    // Only the number of moves is compared between the two readers. The points themselves are
    // compared later, when the facts of both clients' records are matched.
    EXPECT_EQ(ours.stone_id.size(), facts.moves.size());
    return facts;
}

// Subfolders are searched as well, so callers need not know where below the folder a record is
// saved. QDirIterator promises no order, so the list should not be indexed until its size is known
// to be one.
QStringList record_Files(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sgf")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Lin in this process, logged in to the relay, with real Go rooms.
struct LinClient {
    // The session owns both the server and the main window, so it has to outlive every use of the
    // form pointer below and of any room reached through it.
    MainFormSession session;
    TMainForm* form = nullptr;

    ::testing::AssertionResult log_In() {
        // The server has to run before the window opens, because the window is given the ports the
        // server listens on. Each step returns its own failure text, so the test's ASSERT tells
        // which stage broke.
        if (!session.serve(QStringLiteral("invitations.json")))
            return ::testing::AssertionFailure() << "no server";
        if (!session.open(session.server.tcpPort, session.server.udpPort))
            return ::testing::AssertionFailure() << "no window";
        // Borrowed from the session. It stays null until this point, so room() and ask_Mori() may
        // be used only after log_In() has succeeded.
        form = session.form.get();
        form->resize(1100, 760);
        if (!log_InWithGoPlayRooms(*form, QStringLiteral("lin"), GameWaitMs))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }

    // Asks Mori for a game from the hall's user menu; the driver proposes
    // 9 x 9, Chinese counting, 1 minute and 30 seconds x 3, one undo, Lin
    // black, and the handicap stones asked for.
    ::testing::AssertionResult ask_Mori(TestModalDriver& driver, int handicap = 0) {
        TFrameHall& hall = *form->frame_hall;
        TZQReportListView& users = *hall.ListView_UsInfo_All;
        // Mori's own login can be finished before Lin's hall list shows her, so the row is awaited
        // before it is selected.
        if (!wait_Until([&] { return users.find_Item(8, "mori"); }, GameWaitMs))
            return ::testing::AssertionFailure() << "Mori is not in the hall";
        // The handler must be registered before the menu action further down opens the dialog. It
        // takes the handicap by value because it is stored in the driver and can outlast this call
        // if the dialog never appears.
        driver.on<TDialogGameRequest>([handicap](TDialogGameRequest& dlg) {
            dlg.select_Page(TDialogGameRequest::PageFriendly);
            dlg.game_road->setCurrentText("9");
            dlg.game_rule->setCurrentIndex(0);
            dlg.time_base->setCurrentText("1");
            dlg.time_sec->setCurrentText("30");
            dlg.time_count->setCurrentText("3");
            dlg.CkBox_Regret->setChecked(true);
            dlg.regret_count->setCurrentText("1");
            dlg.stone_col->setCurrentIndex(0);
            if (handicap > 0) {
                dlg.ChkBox_Yield->setChecked(true);
                // The combo box starts at one stone, so the index is one less than the count: a
                // handicap of 2 selects index 1. With 0 the box stays unchecked and the index is
                // left alone.
                dlg.ComBox_Yield->setCurrentIndex(handicap - 1);
            }
            dlg.Btn_AgreeClick();
        });
        hall.PgCtrl_User->setCurrentWidget(hall.TabSht_UserAll);
        users.set_Selected(users.find_Item(8, "mori"));
        hall.Is_InPage = true;
        hall.open_UserMenu(&users, QPoint(10, 10));
        // The popup is opened so that the hall prepares it for the selected user, then hidden, and
        // the action is triggered directly. That way the test needs no click at a menu position.
        hall.PopMenu_User->hide();
        hall.MenuUs_AplyGO->trigger();
        // The room exists only after Mori has accepted, so the null check comes first. Success
        // promises the callers that room() is not null and a game is running.
        if (!wait_Until([&] { return room() && room()->is_InGaming(); }, GameWaitMs))
            return ::testing::AssertionFailure() << "no game started";
        return ::testing::AssertionSuccess();
    }

    // The result is null while the hall has no such room, and also when the frame under that
    // number is not a Go room.
    TFramePlayGoRoom* room() const {
        return dynamic_cast<TFramePlayGoRoom*>(form->get_RoomFrame(GameRoom));
    }
};

// Mori's steps up to the start: she accepts the invitation and the terms.
QJsonArray mori_Meets() {
    // A step without "as" is awaited under its "do" name, for example wait_Step("login"). Scripts
    // that repeat an action give each one its own "as" so that the reports can be told apart.
    return QJsonArray{
        QJsonObject{{"do", "play_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "mori"}},
        QJsonObject{{"do", "wait_invitation"}},
        QJsonObject{{"do", "key"}, {"key", "Return"}},
        QJsonObject{{"do", "wait_room"}, {"room", GameRoom}},
        QJsonObject{{"do", "wait_terms"}},
        QJsonObject{{"do", "press"}, {"button", "agree"}},
        QJsonObject{{"do", "wait_start"}, {"room", GameRoom}},
    };
}

} // namespace

TEST(TwoClients, PlayATimedGoGameToItsEnd) {
    if (GtpEngine::find_Program().isEmpty())
        GTEST_SKIP() << "gnugo is not installed (tools/packages.txt installs it)";
    TZQGoSGFInfo game;
    ASSERT_EQ(game.loadFromFile(CorpusGame), 1);
    const QList<QPoint> record = record_Moves(game);
    // Later numbers rest on this length. Lin plays the even indexes 0 to 44 and Mori the odd ones
    // 1 to 45, 23 each, before counting what is replayed after the take-back.
    ASSERT_EQ(record.size(), 46);
    const QList<QPoint> dead = dead_Stones();
    ASSERT_FALSE(dead.isEmpty());

    LinClient lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;
    TMainForm& form = *lin.form;

    SecondClient mori;
    const QJsonArray moves = script_Points(record);
    QJsonArray script = mori_Meets();
    for (const QJsonValue& step : QJsonArray{
             QJsonObject{{"do", "room_timer"}, {"room", GameRoom}, {"name", "Timer_HeatBeat"}, {"ms", 200}},
            QJsonObject{{"do", "play"}, {"as", "play_to_undo"}, {"room", GameRoom}, {"record", moves},
                        {"upto", UndoAt}},
            QJsonObject{{"do", "room_button"}, {"room", GameRoom}, {"name", "Btn_Regret"}},
            QJsonObject{{"do", "play"}, {"room", GameRoom}, {"record", moves}},
            QJsonObject{{"do", "answer"}, {"as", "answer_count"}, {"yes", true}},
            QJsonObject{{"do", "mark_dead"}, {"room", GameRoom}, {"points", script_Points(dead)}},
            QJsonObject{{"do", "room_button"}, {"room", GameRoom}, {"name", "Btn_SureDead"}},
            QJsonObject{{"do", "answer"}, {"as", "answer_result"}, {"yes", true}},
            QJsonObject{{"do", "wait_over"}, {"room", GameRoom}},
         })
        script.append(step);
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, script));
    // Lin can only invite a user who is in the hall, so Mori's login is awaited before the request
    // is made.
    ASSERT_FALSE(mori.wait_Step("login", GameWaitMs).isEmpty());
    // Lin asks Mori for a game from the hall's user menu and proposes the terms.
    TestModalDriver driver;
    ASSERT_TRUE(lin.ask_Mori(driver));
    const auto room = [&] { return lin.room(); };
    TFramePlayGoRoom& r = *room();
    EXPECT_EQ(r.Mng_GamePlay->Now_Mod, GoModePlaying);
    // Both clocks are read straight after the start, before any further wait, because Lin's begins
    // to run down as soon as it is her turn.
    EXPECT_EQ(r.Label_BlackTime->text(), "00:01:00");
    EXPECT_EQ(r.Label_WhiteTime->text(), "00:01:00");
    // Mori's script sets the same interval on her side. Short beats make sure that a quick replay
    // still leaves some in the record, which the end of the test counts.
    r.Timer_HeatBeat->setInterval(200);
    // The relay records in another process, so its file can lag behind Lin's window. Once 605, the
    // last message of the opening exchange, is there, the earlier ones can be compared without
    // further waiting.
    ASSERT_TRUE(wait_Until([&] { return !sent_By(server, "lin", {605}).isEmpty(); }, GameWaitMs));
    EXPECT_EQ(json_Text(sent_By(server, "lin", {3}).value(0)), R"([0,3,"mori"])");
    EXPECT_EQ(json_Text(sent_By(server, "mori", {4}).value(0)), R"([1,4,[0,"lin"]])");
    EXPECT_EQ(json_Text(sent_By(server, "lin", {601}).value(0)),
              R"([0,601,[55,[1,30,3],[2,1,9,0,1,true,0,1]]])");
    EXPECT_EQ(json_Text(sent_By(server, "mori", {602}).value(0)), R"([1,602,[0,55]])");
    EXPECT_EQ(json_Text(sent_By(server, "lin", {605}).value(0)), R"([0,605,[55,"lin"]])");
    const QJsonObject joined = mori.wait_Step("wait_room", GameWaitMs);
    EXPECT_EQ(joined.value("owner").toString(), "lin");
    EXPECT_EQ(joined.value("challenger").toString(), "mori");
    const QJsonObject started = mori.wait_Step("wait_start", GameWaitMs);
    EXPECT_EQ(started.value("mode").toInt(), GoModePlaying);
    EXPECT_EQ(started.value("colour").toInt(), 2);
    EXPECT_EQ(started.value("black_time").toString(), "00:01:00");
    EXPECT_EQ(started.value("white_time").toString(), "00:01:00");
    EXPECT_EQ(started.value("road").toInt(), 9);
    // Otto logs in once Lin's clock has run two seconds, finds the running game
    // in his hall's room list and watches it to its end: he sees the clocks as
    // they stand, not as they stood at the start.
    ASSERT_TRUE(wait_Until([&] { return r.Time_BK_Base <= 58; }, GameWaitMs));
    SecondClient otto;
    const QJsonArray watcher{
        QJsonObject{{"do", "play_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "otto"}},
        QJsonObject{{"do", "watch_room"}, {"room", GameRoom}, {"as", "otto_in"}},
        QJsonObject{{"do", "watch_over"}, {"room", GameRoom}, {"as", "otto_over"}},
    };
    ASSERT_TRUE(otto.start(QStringLiteral("otto"), server.tcpPort, server.udpPort, watcher));
    const QJsonObject ottoIn = otto.wait_Step("otto_in", GameWaitMs);
    ASSERT_TRUE(ottoIn.value("ok").toBool());
    EXPECT_EQ(ottoIn.value("type").toInt(), RoomTypeWatcher);
    // Lin's clock goes on while Otto logs in, so 58 is an upper limit and not an exact value.
    // White still has the full 60, because Mori's first turn has not come.
    EXPECT_LE(ottoIn.value("black_base").toInt(), 58);
    EXPECT_EQ(ottoIn.value("white_base").toInt(), 60);

    // Lin plays black by clicks whenever it is her turn; the undo question is granted.
    bool undoAsked = false;
    driver.on<TDialogSysInfoQuery>([&](TDialogSysInfoQuery& dlg) {
        // The title is compared with the language table, not with a fixed text. If some other
        // question came first, undoAsked would stay false and the check after the replay would
        // fail.
        undoAsked = dlg.windowTitle() == form.LANG_DIC->MSG_GOREGRET;
        dlg.done(TDialogSysInfoQuery::ResultOk);
    });
    // Lin's moves and passes in order: the board index and the main seconds sent.
    QList<QPair<int, int>> linSends;
    const auto moves_On = [&] {
        return int(r.Mng_GamePlay->Logic_Board->play_history.stone_id.size());
    };
    // One polling step of the replay: it plays at most one move and returns false so that it is
    // called again. Only a board holding the whole record returns true. The next point is taken
    // from the board's own length, so after a take-back the replay falls back by itself.
    const auto play_Turn = [&] {
        const int n = moves_On();
        if (n >= record.size())
            return true;
        // No click is made while Mori is to move or a dialog is open. The undo question reaches
        // Lin as a modal box, and the board may only be clicked again once it is closed.
        if (r.Mng_GamePlay->Now_Mod != GoModePlaying || !r.Mng_GamePlay->Game_Turn ||
            QApplication::activeModalWidget())
            return false;
        // Mori's clock shows the seconds of her last move or pass.
        const QList<QJsonArray> hers = sent_By(server, "mori", {701, 704});
        // At Lin's first turn Mori has sent nothing yet, so there is no time to compare. Later her
        // clock stands still during Lin's turn and must show just what her latest message carried.
        if (n > 0 && !hers.isEmpty()) {
            EXPECT_EQ(r.Label_WhiteTime->text(),
                      TFramePlayGoRoom::get_ClockString(main_Seconds(hers.last())))
                << "at move " << n;
        }
        // The count is taken before the click. Waiting for it to grow makes sure that last() below
        // is this turn's message and not the one before.
        const qsizetype mine = sent_By(server, "lin", {701, 704}).size();
        if (record[n].x() < 0)
            click(r.Btn_PassOne);
        else
            click_GoPoint(*r.Mng_GamePlay->Ctrl_Show, record[n].x(), record[n].y());
        wait_Until([&] { return sent_By(server, "lin", {701, 704}).size() > mine; }, GameWaitMs);
        linSends.append({n, main_Seconds(sent_By(server, "lin", {701, 704}).last())});
        return false;
    };
    ASSERT_TRUE(wait_Until(play_Turn, 4 * GameWaitMs));
    EXPECT_TRUE(undoAsked);
    // Both moves taken back were played again: Lin's last before the undo twice.
    EXPECT_EQ(std::count_if(linSends.begin(), linSends.end(),
                            [](const QPair<int, int>& sent) { return sent.first == UndoAt - 1; }),
              2);

    // Every move names its mover and the record's point; main seconds never grow.
    const auto check_Moves = [&](const QString& user, const QList<int>& boardIndex) {
        const QList<QJsonArray> sent = sent_By(server, user, {701, 704});
        ASSERT_EQ(sent.size(), boardIndex.size()) << user.toStdString();
        // One minute is the main time agreed on, so the first message may not exceed it.
        int last = 60;
        for (qsizetype k = 0; k < sent.size(); ++k) {
            const QJsonArray body = sent[k].at(2).toArray();
            const QPoint expected = record[boardIndex[k]];
            if (sent[k].at(1).toInt() == 701) {
                const QJsonArray stone = body.at(3).toArray();
                EXPECT_EQ(stone.at(0).toInt(), user == "lin" ? 1 : 2);
                EXPECT_EQ(QPoint(stone.at(1).toInt(), stone.at(2).toInt()), expected)
                    << user.toStdString() << " move " << boardIndex[k];
            } else {
                // Only 701 and 704 were asked for, so this branch holds passes, and the record
                // must have a pass, a negative x, at that index.
                EXPECT_LT(expected.x(), 0) << user.toStdString() << " pass " << boardIndex[k];
            }
            // Equal values are allowed, as a move can take less than a second. Since replayed
            // moves are checked too, this also shows that a take-back returns no time.
            EXPECT_LE(body.at(1).toInt(), last);
            last = body.at(1).toInt();
        }
    };
    QList<int> linIndex;
    for (const QPair<int, int>& sent : std::as_const(linSends))
        linIndex << sent.first;
    check_Moves(QStringLiteral("lin"), linIndex);
    EXPECT_EQ(sent_By(server, "mori", {702}), (QList<QJsonArray>{{0, 702, GameRoom}}));
    EXPECT_EQ(sent_By(server, "lin", {703}), (QList<QJsonArray>{{1, 703, QJsonArray{GameRoom, true}}}));
    EXPECT_EQ(sent_By(server, "mori", {704}).size() + sent_By(server, "lin", {704}).size(), 3);

    // Mori's turns: Lin's clock shows her last move's seconds, and after the
    // take-back Mori cannot take back again.
    const QJsonObject beforeUndo = mori.wait_Step("play_to_undo", GameWaitMs);
    const QJsonObject afterUndo = mori.wait_Step("play", GameWaitMs);
    // The reports of both play steps are joined in playing order, so the walk below sees Mori's
    // turns from before and after the undo as one sequence.
    QJsonArray turns = beforeUndo.value("turns").toArray();
    for (const QJsonValue& turn : afterUndo.value("turns").toArray())
        turns.append(turn);
    // 46 / 2 gives her 23 regular turns; the move replayed after the take-back adds another.
    ASSERT_GE(turns.size(), record.size() / 2);
    // Each of Mori's turns ended in one click on the record's next point.
    QList<int> moriIndex;
    for (const QJsonValue& turn : std::as_const(turns))
        moriIndex << turn.toObject().value("moves").toInt();
    check_Moves(QStringLiteral("mori"), moriIndex);
    bool undone = false;
    qsizetype linSent = 0;
    for (const QJsonValue& value : turns) {
        const QJsonObject turn = value.toObject();
        const int n = turn.value("moves").toInt();
        if (turn.value("after_regret").toBool()) {
            undone = true;
            EXPECT_EQ(n, UndoAt - 2);
            // This turn is left out of the clock comparison: the board is back at 35 moves, but no
            // new move of Lin's came just before it.
            continue;
        }
        // Lin's move before this turn; a move played again after the undo
        // counts with its second sending.
        while (linSent < linSends.size() && linSends[linSent].first != n - 1)
            ++linSent;
        // With 37 moves on the board, n - 1 is 36, which linSends holds twice in a row at
        // positions 18 and 19. The loop steps on to 19, since the clock Mori sees then comes from
        // the second sending.
        while (linSent + 1 < linSends.size() && linSends[linSent + 1].first == n - 1)
            ++linSent;
        ASSERT_LT(linSent, linSends.size()) << "at move " << n;
        EXPECT_EQ(turn.value("rival_clock").toString(),
                  TFramePlayGoRoom::get_ClockString(linSends[linSent].second))
            << "at move " << n;
        ++linSent;
        if (undone) {
            // The terms allow a single take-back, so the button must stay disabled for the rest of
            // the game.
            EXPECT_FALSE(turn.value("regret").toBool()) << "at move " << n;
        }
    }
    EXPECT_TRUE(undone);

    // Lin asks to count; Mori agrees and marks her dead stones; both confirm.
    driver.on<TDialogSysInfoQuery>([&](TDialogSysInfoQuery& dlg) {
        dlg.done(TDialogSysInfoQuery::ResultOk);
    });
    click(r.Btn_AppCalc);
    ASSERT_TRUE(wait_Until([&] { return r.Mng_GamePlay->Now_Mod == GoModeCounting; }, GameWaitMs));
    EXPECT_EQ(sent_By(server, "lin", {801}), (QList<QJsonArray>{{0, 801, GameRoom}}));
    EXPECT_EQ(sent_By(server, "mori", {802}), (QList<QJsonArray>{{0, 802, QJsonArray{GameRoom, true}}}));
    const TZQGoBoard& board = *r.Mng_GamePlay->Logic_Board;
    // Mori's marks reach this board through the relay. The count below would be taken from a
    // half-marked position if it did not wait until all of them are in.
    ASSERT_TRUE(wait_Until(
        [&] {
            return std::all_of(dead.begin(), dead.end(),
                               [&](QPoint p) { return game2_IsMarked(board, p.x(), p.y()); });
        },
        GameWaitMs));
    EXPECT_FALSE(sent_By(server, "mori", {803}).isEmpty());
    // Taken before Lin's confirmation, while the board is still in counting mode. A first value
    // above zero means that black, Lin, is ahead; its size is the margin.
    const QList<float> count = r.Mng_GamePlay->game_calcResult();
    click(r.Btn_SureDead);
    ASSERT_TRUE(wait_Until([&] { return !r.is_InGaming(); }, GameWaitMs));

    // Lin, the owner, proposed the result; Mori accepted it.
    const QList<QJsonArray> proposals = sent_By(server, "lin", {805});
    ASSERT_EQ(proposals.size(), 1);
    const QJsonArray proposal = proposals[0].at(2).toArray();
    const QString margin = proposal.at(2).toString();
    EXPECT_EQ(proposal.at(0).toInt(), GameRoom);
    // The proposal names the winner by id and carries the margin as text without a sign, hence the
    // absolute value in the next check.
    EXPECT_EQ(proposal.at(1).toString(), count[0] > 0 ? "lin" : "mori");
    EXPECT_DOUBLE_EQ(margin.toDouble(), std::fabs(count[0]));
    EXPECT_EQ(sent_By(server, "mori", {806}), (QList<QJsonArray>{{0, 806, GameRoom}}));
    EXPECT_EQ(sent_By(server, "lin", {804}).size(), 1);
    EXPECT_EQ(sent_By(server, "mori", {804}).size(), 1);

    // GNU Go scores the same position for the same winner, in points.
    GtpEngine gtp(9, {"--chinese-rules"});
    ASSERT_TRUE(gtp.is_Running());
    gtp.ask(QStringLiteral("loadsgf ") + CorpusGame);
    // Sent after loadsgf so that no komi from the file remains in force. 7.5 points is twice the
    // 3.75 that the saved records carry.
    gtp.ask(QStringLiteral("komi 7.5"));
    const QString score = gtp.ask(QStringLiteral("final_score"));
    EXPECT_EQ(score.startsWith('B') ? "lin" : "mori", proposal.at(1).toString()) << score.toStdString();
    // The program counts in stones and GNU Go in points, two to a stone, so a margin of 2.25 would
    // have to match B+4.5. mid(2) cuts off the colour letter and the plus sign.
    EXPECT_DOUBLE_EQ(score.mid(2).toDouble(), 2 * margin.toDouble()) << score.toStdString();

    // Both panes end with the same result line.
    const QString result = r.get_GameOverString(6, count[0] > 0 ? 1 : 2, margin);
    const QStringList linInfo = r.Memo_ResultInfo->toPlainText().split('\n');
    EXPECT_TRUE(linInfo.contains(form.LANG_DIC->MSG_GAMEOVER));
    EXPECT_TRUE(linInfo.contains(result)) << result.toStdString();
    const QJsonObject over = mori.wait_Step("wait_over", GameWaitMs);
    const QStringList moriInfo = over.value("info").toVariant().toStringList();
    EXPECT_TRUE(moriInfo.contains(form.LANG_DIC->MSG_GAMEOVER));
    EXPECT_TRUE(moriInfo.contains(result));
    EXPECT_FALSE(over.value("heartbeat").toBool());
    EXPECT_FALSE(r.Timer_HeatBeat->isActive());
    // The watcher saw every move, the take-back and the count's end.
    const QJsonObject watched = otto.wait_Step("otto_over", GameWaitMs);
    ASSERT_TRUE(watched.value("ok").toBool());
    QJsonArray linMoves;
    // The history after the take-back holds each move once, so the watcher's list matches only if
    // he also removed the two moves and then followed the replay.
    for (const TZQGoStone& stone : r.Mng_GamePlay->Logic_Board->play_history.stone_id)
        linMoves.append(QJsonArray{stone.st_color, stone.pos_x, stone.pos_y});
    EXPECT_EQ(watched.value("moves").toArray(), linMoves);
    EXPECT_TRUE(watched.value("info").toVariant().toStringList().contains(form.LANG_DIC->MSG_GAMEOVER));
    // Counted here, after the end of the game, and compared again once Mori's script has finished.
    // A beat sent in between would change the number.
    const qsizetype linBeats = sent_By(server, "lin", {2100}).size();

    // One record in each program folder, alike but for the date.
    const QStringList linFiles = record_Files(form.get_QiPuRtPath_Go());
    ASSERT_EQ(linFiles.size(), 1);
    const QJsonArray moriFiles = over.value("records").toArray();
    ASSERT_EQ(moriFiles.size(), 1);
    // Mori's record arrives as text in her report. It is written to a file so that both records go
    // through the same reader and parser.
    const QString moriCopy = lin.session.dir.filePath(QStringLiteral("mori.sgf"));
    {
        // The inner block closes the file, and so flushes it, before read_Back opens it.
        QFile copy(moriCopy);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(moriFiles[0].toObject().value("text").toString().toUtf8());
    }
    const RecordFacts linRecord = read_Back(linFiles[0]);
    EXPECT_EQ(linRecord.size, "9");
    EXPECT_EQ(linRecord.komi, "3.75");
    EXPECT_EQ(linRecord.rule, "chn");
    EXPECT_EQ(linRecord.black, "Lin");
    EXPECT_EQ(linRecord.white, "Mori");
    EXPECT_EQ(linRecord.result, result);
    EXPECT_EQ(linRecord.moves.size(), record.size());
    EXPECT_TRUE(read_Back(moriCopy) == linRecord);

    // Heartbeats came from both during the game and none after its end.
    EXPECT_TRUE(mori.finished(GameWaitMs));
    EXPECT_EQ(sent_By(server, "lin", {2100}).size(), linBeats);
    EXPECT_GT(linBeats, 0);
    EXPECT_EQ(sent_By(server, "lin", {2100}).value(0), (QJsonArray{0, 2100, QJsonArray{GameRoom, "lin"}}));
    const QList<Sent> sent = relay_Record(server);
    bool moriEnded = false;
    int moriBeats = 0;
    for (const Sent& s : sent) {
        if (s.from != "mori")
            continue;
        // The record is in sending order, so a single pass is enough: 806, her acceptance of the
        // result, sets the flag, and any heartbeat found after it fails.
        moriEnded = moriEnded || s.msg.at(1).toInt() == 806;
        if (s.msg.at(1).toInt() == 2100) {
            EXPECT_FALSE(moriEnded);
            EXPECT_EQ(s.msg, (QJsonArray{0, 2100, QJsonArray{GameRoom, "mori"}}));
            ++moriBeats;
        }
    }
    EXPECT_GT(moriBeats, 0);
    // A handler left over would mean that a dialog Lin was expected to answer never appeared.
    EXPECT_TRUE(driver.handlers.isEmpty());
}

// After each game the relay offers another: first with the same colours and
// terms, then with the colours changed and no handicap; the third Mori
// refuses. Lin resigns each game here; Mori answers in her client and Otto
// watches the games.
TEST(TwoClients, ARegameKeepsOrChangesTheColoursForBothPlayersAndTheWatcher) {
    LinClient lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;
    TMainForm& form = *lin.form;
    const TZQGOLangDic& d = *form.LANG_DIC;
    // The first re-game keeps the colours, the second changes them.
    server.process.write(
        QJsonDocument(QJsonObject{{"relay", QJsonObject{{"go_regame", QJsonArray{2, 1}}}}})
            .toJson(QJsonDocument::Compact) +
        '\n');
    // QProcess::write only queues the bytes. They are pushed out here so that the relay gets the
    // setting well before the first game ends.
    server.process.waitForBytesWritten(GameWaitMs);

    SecondClient mori;
    QJsonArray script = mori_Meets();
    // In each round Mori waits for a signal before she answers. This lets the test hold back the
    // next game until the watcher has reported the end of the last one.
    for (const char* round : {"1", "2"})
        for (const QJsonValue& step : QJsonArray{
                 QJsonObject{{"do", "wait_over"}, {"room", GameRoom}, {"as", QString("over") + round}},
                 QJsonObject{{"do", "wait_signal"}, {"name", QString("again") + round}},
                 QJsonObject{{"do", "answer"}, {"yes", true}, {"as", QString("asked") + round}},
                 QJsonObject{{"do", "wait_start"}, {"room", GameRoom}, {"as", QString("start") + round}},
             })
            script.append(step);
    // After the third game she says no.
    script.append(QJsonObject{{"do", "wait_over"}, {"room", GameRoom}, {"as", "over3"}});
    script.append(QJsonObject{{"do", "answer"}, {"yes", false}, {"as", "asked3"}});
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, script));
    ASSERT_FALSE(mori.wait_Step("login", GameWaitMs).isEmpty());
    TestModalDriver driver;
    ASSERT_TRUE(lin.ask_Mori(driver, 2));
    ASSERT_TRUE(mori.wait_Step("wait_start", GameWaitMs).value("ok").toBool());
    TFramePlayGoRoom& r = *lin.room();

    SecondClient otto;
    QJsonArray watcher{QJsonObject{{"do", "play_rooms"}}, QJsonObject{{"do", "login"}, {"id", "otto"}},
                       QJsonObject{{"do", "watch_room"}, {"room", GameRoom}, {"as", "otto_in"}}};
    for (const char* round : {"1", "2"}) {
        watcher.append(QJsonObject{{"do", "watch_over"}, {"room", GameRoom}, {"as", QString("otto_over") + round}});
        watcher.append(QJsonObject{{"do", "watch_start"}, {"room", GameRoom}, {"as", QString("otto_start") + round}});
    }
    ASSERT_TRUE(otto.start(QStringLiteral("otto"), server.tcpPort, server.udpPort, watcher));
    ASSERT_TRUE(otto.wait_Step("otto_in", GameWaitMs).value("ok").toBool());

    // Each row gives what one round must show: the question put to both players, Lin's colour and
    // the handicap in the new game, the name at black and the message numbers of the two answers.
    // Keeping the colours keeps the 2 stones; changing them drops the handicap to 0.
    const struct {
        const char* round;
        QString question;
        int linColour, handicap;
        const char* black;
        int linAnswer, moriAnswer;
    } rounds[] = {
        {"1", d.MSG_REGM_BWSAME, GoColorBlack, 2, "Lin", 622, 624},
        {"2", d.MSG_REGM_BWTRS, GoColorWhite, 0, "Mori", 612, 614},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.round);
        const QString n = QLatin1String(round.round);
        QStringList linAsked;
        // Lin gets two boxes per round, and the second is the re-game question, read below as
        // linAsked.value(1). The handlers refer to linAsked, which lives only for this round, so
        // both must have run before the round ends.
        for (int k = 0; k < 2; ++k)
            driver.on<TDialogSysInfoQuery>([&](TDialogSysInfoQuery& dlg) {
                linAsked << dlg.Label_Info->text().trimmed();
                dlg.done(TDialogSysInfoQuery::ResultOk);
            });
        // The start messages are counted before she resigns, so that the check further down proves
        // exactly one new start for this round.
        const qsizetype starts = sent_By(server, "lin", {616}).size();
        click(r.Btn_ToLoss);
        ASSERT_TRUE(mori.wait_Step("over" + n, GameWaitMs).value("ok").toBool());
        ASSERT_TRUE(otto.wait_Step("otto_over" + n, GameWaitMs).value("ok").toBool());
        // Sent only after Mori and Otto have both reported the end. An earlier signal could start
        // the next game before the watcher had seen this one finish.
        mori.signal("again" + n);
        EXPECT_EQ(mori.wait_Step("asked" + n, GameWaitMs).value("text").toString(), round.question);
        const QJsonObject started = mori.wait_Step("start" + n, GameWaitMs);
        ASSERT_TRUE(started.value("ok").toBool());
        ASSERT_TRUE(wait_Until([&] { return r.is_InGaming(); }, GameWaitMs));
        EXPECT_EQ(linAsked.value(1), round.question);
        EXPECT_EQ(r.Mng_GamePlay->Game_Rule->stone_col, round.linColour);
        EXPECT_EQ(r.Mng_GamePlay->Game_Rule->yield_count, round.handicap);
        EXPECT_TRUE(r.Label_BlackName->text().startsWith(QLatin1String(round.black)));
        // Colours are 1 for black and 2 for white, so subtracting from 3 gives the opponent's: 1
        // becomes 2 and 2 becomes 1.
        EXPECT_EQ(started.value("colour").toInt(), 3 - round.linColour);
        EXPECT_EQ(started.value("handicap").toInt(), round.handicap);
        EXPECT_EQ(sent_By(server, "lin", {round.linAnswer}),
                  (QList<QJsonArray>{{1, round.linAnswer, QJsonArray{GameRoom, true}}}));
        EXPECT_EQ(sent_By(server, "mori", {round.moriAnswer}),
                  (QList<QJsonArray>{{1, round.moriAnswer, QJsonArray{GameRoom, true}}}));
        EXPECT_EQ(sent_By(server, "lin", {616}).size(), starts + 1);
        const QJsonObject watched = otto.wait_Step("otto_start" + n, GameWaitMs);
        ASSERT_TRUE(watched.value("ok").toBool());
        EXPECT_TRUE(watched.value("black").toString().startsWith(QLatin1String(round.black)));
    }

    // Mori refuses the next one: Lin is told, the room has no challenger and
    // no new game starts.
    for (int k = 0; k < 2; ++k)
        driver.on<TDialogSysInfoQuery>(
            [](TDialogSysInfoQuery& dlg) { dlg.done(TDialogSysInfoQuery::ResultOk); });
    click(r.Btn_ToLoss);
    ASSERT_TRUE(mori.wait_Step("asked3", GameWaitMs).value("ok").toBool());
    const QString denied = QStringLiteral("Mori ") + d.MSG_REGM_DENY;
    ASSERT_TRUE(wait_Until(
        [&] { return r.Memo_ResultInfo->toPlainText().split('\n').contains(denied); }, GameWaitMs));
    EXPECT_TRUE(r.get_ChallengerId().isEmpty());
    EXPECT_FALSE(r.is_InGaming());
    // Two in total, one for each re-game: the first game adds none, and neither does the refused
    // one.
    EXPECT_EQ(sent_By(server, "lin", {616}).size(), 2);
    EXPECT_TRUE(mori.finished(GameWaitMs));
    EXPECT_TRUE(otto.finished(GameWaitMs));
}

TEST(TwoClients, ADroppedOpponentIsWaitedForAndThenLosesOnTime) {
    LinClient lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;
    SecondClient mori;
    QJsonArray script = mori_Meets();
    // Nothing sends this signal, so her client stays connected with the game open until the test
    // ends the process.
    script.append(QJsonObject{{"do", "wait_signal"}, {"name", "never"}});
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, script));
    ASSERT_FALSE(mori.wait_Step("login", GameWaitMs).isEmpty());
    TestModalDriver driver;
    ASSERT_TRUE(lin.ask_Mori(driver));
    ASSERT_TRUE(mori.wait_Step("wait_start", GameWaitMs).value("ok").toBool());
    TFramePlayGoRoom& r = *lin.room();

    // Mori's connection drops: the relay tells Lin, whose room waits for her.
    mori.process.kill();
    ASSERT_TRUE(wait_Until([&] { return r.Timer_DisCt->isActive(); }, GameWaitMs));
    // While the room waits, the game is flagged as interrupted, and both the game clock and the
    // heartbeat stand still.
    EXPECT_TRUE(r.Mng_GamePlay->IS_INDISCONT);
    EXPECT_FALSE(r.Timer_Cal->isActive());
    EXPECT_FALSE(r.Timer_HeatBeat->isActive());
    ASSERT_TRUE(wait_Until([&] {
        return lin.session.boxes.texts().contains("mori(Mori)" + lin.form->LANG_DIC->MSG_DISCONNECTSONE);
    }, GameWaitMs));

    // After the wait Lin claims the game; the relay names Mori as the loser.
    for (int tick = 0; tick < 300; ++tick)
        r.dotm_disconnect();
    ASSERT_TRUE(wait_Until([&] { return !r.is_InGaming(); }, GameWaitMs));
    // The claim must have gone out exactly once, even though the tick ran 300 times.
    EXPECT_EQ(sent_By(server, "lin", {1203}), (QList<QJsonArray>{{0, 1203, GameRoom}}));
    const QStringList info = r.Memo_ResultInfo->toPlainText().split('\n');
    // Lin plays black, so the result line has to be the one for black winning on time.
    EXPECT_TRUE(info.contains(lin.form->LANG_DIC->MSG_BLACKTIMERWIN));
    // A game that ends through a lost connection is saved too, and only once.
    EXPECT_EQ(record_Files(lin.form->get_QiPuRtPath_Go()).size(), 1);
}
