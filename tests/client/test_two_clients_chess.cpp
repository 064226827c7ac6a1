// Two real clients play timed chess games to their end through the relaying
// scripted server, while a third watches: "lin" here, who invites and plays
// white (red), "mori" and the watcher "otto" in child processes.
// International chess by clicks with castling, en passant, a granted
// take-back, a promotion to a knight and a mate, every board change the same
// on all three, then the review, handed to the watcher; then Chinese chess:
// refused terms, a game to a mate with a diagram held until its end, a
// resignation asked first, and a time-out of an opponent who is gone. The
// games' moves were checked by Stockfish and Fairy-Stockfish.

#include "tests/chess/play/ChessBoardClick.h"
#include "tests/chess/play/ChessPlayRooms.h"
#include "tests/client/ClientSession.h"
#include "tests/client/GoPlayLogin.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/SecondClient.h"

#include "chess/lessons/CDlgChessQPStudy.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDialogInvate.h"
#include "dlgfrms/CDlgChessGmConsult.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/bets/CDialogToBet.h"
#include "rooms/bets/CFrameBetBar.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

constexpr int ChessWaitMs = SecondClientWaitMs;

// White castles kingside (e1g1), takes en passant (e5d6), promotes to a
// knight (c7c8n) and mates with the queen (h5f7).
const QStringList IChsGame = {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6", "b7b6", "d6c7",
                              "c8d7", "c7c8n", "a6a5", "f1c4", "a5a4", "g1h3", "h7h6",
                              "e1g1", "a8a7", "d1h5", "a7a8", "h5f7"};
// Mori asks to take back on her turn with this many moves on the board.
constexpr int IChsUndoAt = 11;
// Red's rook mates (a2d2).
const QStringList CChsGame = {"g4g5", "e7e6", "h1g3", "e6e5", "b3e3", "a10a9", "e4e5", "g10e8",
                              "e5e6", "i10i8", "h3h10", "e10e9", "g3f5", "a9a10", "e6e7", "a10a9",
                              "e7e8", "e9e8", "f5e7", "e8d8", "a1a2", "a9a10", "a2d2"};

// What the relay recorded from one user with one head, in order.
QList<QJsonArray> chessPair_Sent(const ScriptedServer& server, const QString& user, int head) {
    return server.heads(head, user);
}

std::string chessPair_Text(const QJsonArray& msg) {
    return QJsonDocument(msg).toJson(QJsonDocument::Compact).toStdString();
}

// Everything the clients sent but heartbeats, for readable failures.
std::string chessPair_Traffic(const ScriptedServer& server) {
    std::string out;
    for (const QJsonArray& msg : server.tcp())
        if (msg.at(1).toInt() != 2102)
            out += chessPair_Text(msg) + "\n";
    return out;
}

// The record's moves as the game's texts ("e2e4", "c7c8n").
template <TZQChessKind Kind> QStringList chessPair_RecordMoves(const QString& path, QString* result) {
    typename TZQChessGMPlayMng<Kind>::QiPu record;
    QStringList moves;
    if (record.loadFromFile(path) != 1)
        return moves;
    constexpr int height = TZQChessGMPlayMng<Kind>::Traits::Height;
    const auto square = [](const TPoint& p) {
        return QString(QChar('a' + p.x())) + QString::number(height - p.y());
    };
    for (const auto& move : record.stone_id) {
        QString text = square(move.src_pos) + square(move.dst_pos);
        if constexpr (Kind == TZQChessKind::International)
            if (move.pwn_chg >= ZQIC_MV_TOQUEEN)
                text += QStringLiteral("qrnb")[move.pwn_chg - ZQIC_MV_TOQUEEN];
        moves << text;
    }
    *result = record.game_result;
    return moves;
}

// The child's record, written where this process can read it.
QString chessPair_SaveChildRecord(const QTemporaryDir& dir, const QJsonObject& over, const char* ext) {
    const QString path = dir.filePath(QStringLiteral("mori.") + QLatin1String(ext));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QByteArray::fromBase64(over.value("record").toString().toLatin1()));
    return path;
}

QJsonArray chessPair_Texts(const QStringList& texts) {
    QJsonArray out;
    for (const QString& text : texts)
        out.append(text);
    return out;
}

// Mori accepts the invitation and answers the terms with the button, once
// the signal (when named) has come.
QJsonArray mori_Terms(const char* game, int room, const QString& button, const QString& signal = {}) {
    QJsonArray steps{
        QJsonObject{{"do", "wait_invitation"}, {"as", QStringLiteral("%1_invitation_%2").arg(game).arg(room)}},
        QJsonObject{{"do", "key"}, {"key", "Return"}},
    };
    if (!signal.isEmpty())
        steps.append(QJsonObject{{"do", "wait_signal"}, {"name", signal}});
    steps.append(QJsonObject{{"do", "chess_terms"}, {"game", game}, {"room", room}, {"button", button},
                             {"as", QStringLiteral("%1_terms_%2").arg(game).arg(room)}});
    return steps;
}

// Mori's steps of one game: she accepts the invitation and the terms, plays
// her moves, and waits for the end.
QJsonArray mori_ChessGame(const char* game, int room, const QStringList& record, int undoAt,
                          const QString& signal = {}) {
    const QJsonArray moves = chessPair_Texts(record);
    QJsonArray steps = mori_Terms(game, room, QStringLiteral("agree"), signal);
    steps.append(QJsonObject{{"do", "chess_wait_start"}, {"game", game}, {"room", room},
                             {"as", QStringLiteral("%1_start").arg(game)}});
    if (undoAt > 0) {
        steps.append(QJsonObject{{"do", "chess_play"}, {"game", game}, {"room", room}, {"record", moves},
                                 {"upto", undoAt}, {"as", QStringLiteral("%1_to_undo").arg(game)}});
        steps.append(QJsonObject{{"do", "chess_button"}, {"game", game}, {"room", room}, {"name", "Btn_Regret"}});
    }
    steps.append(QJsonObject{{"do", "chess_play"}, {"game", game}, {"room", room}, {"record", moves},
                             {"as", QStringLiteral("%1_play").arg(game)}});
    steps.append(QJsonObject{{"do", "chess_wait_over"}, {"game", game}, {"room", room},
                             {"as", QStringLiteral("%1_over").arg(game)}});
    return steps;
}

// Lin in this process, logged in to the relay, with real chess rooms.
struct ChessPairLin {
    MainFormSession session;
    TMainForm* form = nullptr;
    TestModalDriver driver;

    ::testing::AssertionResult log_In(const QString& scenario = QStringLiteral("chess_pair.json")) {
        if (!session.serve(scenario))
            return ::testing::AssertionFailure() << "no server";
        if (!session.open(session.server.tcpPort, session.server.udpPort))
            return ::testing::AssertionFailure() << "no window";
        form = session.form.get();
        form->resize(1100, 760);
        if (!log_InWithGoPlayRooms(*form, QStringLiteral("lin"), ChessWaitMs))
            return ::testing::AssertionFailure() << "no hall";
        use_RealChessPlayRooms(*form);
        return ::testing::AssertionSuccess();
    }

    // The terms lin proposes: white (red), 1 minute, 30 s a move, 10 s
    // count-down, one take-back.
    template <TZQChessKind Kind> void propose_Terms() {
        driver.on<TDlgChessGmConsult<Kind>>([](TDlgChessGmConsult<Kind>& dlg) {
            const auto pick = [](QComboBox* list, int value) { list->setCurrentIndex(list->findData(value)); };
            pick(dlg.CBox_StCol, TDlgChessGmConsult<Kind>::ColourFirst);
            pick(dlg.CBox_AllTime, 1);
            pick(dlg.CBox_StepTime, 30);
            pick(dlg.CBox_SecTime, 10);
            dlg.CkBox_Regret->setChecked(true);
            pick(dlg.CBox_RegCount, 1);
            dlg.Btn_AgreeClick();
        });
    }

    // Asks Mori for a game from the hall's user menu.
    ::testing::AssertionResult ask_Mori(QAction* TFrameHall::*game) {
        TFrameHall& hall = *form->frame_hall;
        TZQReportListView& users = *hall.ListView_UsInfo_All;
        if (!wait_Until([&] { return users.find_Item(8, "mori"); }, ChessWaitMs))
            return ::testing::AssertionFailure() << "Mori is not in the hall";
        hall.PgCtrl_User->setCurrentWidget(hall.TabSht_UserAll);
        users.set_Selected(users.find_Item(8, "mori"));
        hall.Is_InPage = true;
        hall.open_UserMenu(&users, QPoint(10, 10));
        hall.PopMenu_User->hide();
        if (!(hall.*game)->isEnabled())
            return ::testing::AssertionFailure() << "the game's invitation is not offered";
        (hall.*game)->trigger();
        return ::testing::AssertionSuccess();
    }

    template <TZQChessKind Kind> TFrameChessPlayRoom<Kind>* room(int number) const {
        return dynamic_cast<TFrameChessPlayRoom<Kind>*>(form->get_RoomFrame(number));
    }

    // The room's board at every change of its game, as the other clients log it.
    QJsonArray boards;
    template <TZQChessKind Kind> void log_Boards(TFrameChessPlayRoom<Kind>& r) {
        r.OnBoardChanged = [this, &r] {
            const auto& mng = r.play_Manager();
            boards.append(QJsonObject{{"moves", mng.get_HisStoneMVCount()}, {"board", chess_BoardText(mng)}});
        };
    }

    // Opens the room's user menu on the user, as a right click does.
    template <TZQChessKind Kind> void open_Menu(TFrameChessPlayRoom<Kind>& r, const QString& usid) {
        r.open_UserMenu(usid, QPoint(10, 10));
        form->PopMenu_User->hide();
    }

    // Plays lin's moves of the record on each of his turns until the board
    // holds `upto` moves.
    template <TZQChessKind Kind>
    ::testing::AssertionResult play(TFrameChessPlayRoom<Kind>& r, const QStringList& record, int upto) {
        using Mng = TZQChessGMPlayMng<Kind>;
        auto& mng = r.play_Manager();
        bool clicked = true;
        const bool done = wait_Until(
            [&] {
                const int moves = mng.get_HisStoneMVCount();
                if (moves >= upto || !clicked)
                    return true;
                if (mng.Mng_Mode == Mng::ModePlaying && mng.Game_Turn && !QApplication::activeModalWidget()) {
                    const ChessTextMove move = chess_TextMove(record.at(moves), Mng::Traits::Height);
                    clicked = click_ChessPoint(mng, move.src) && click_ChessPoint(mng, move.dst);
                }
                return false;
            },
            ChessWaitMs * 3);
        if (!clicked)
            return ::testing::AssertionFailure() << "no click at move " << mng.get_HisStoneMVCount();
        if (!done)
            return ::testing::AssertionFailure() << "stuck at move " << mng.get_HisStoneMVCount();
        return ::testing::AssertionSuccess();
    }
};

// Each side's main time as its moves carry it: at most the minute, never rising.
void expect_MainTimesFall(const ScriptedServer& server, const QString& user, int head) {
    int last = 60;
    const QList<QJsonArray> moves = chessPair_Sent(server, user, head);
    EXPECT_FALSE(moves.isEmpty()) << user.toStdString();
    for (const QJsonArray& move : moves) {
        const int seconds = move.at(2).toArray().at(1).toInt();
        EXPECT_LE(seconds, last) << user.toStdString() << " " << chessPair_Text(move);
        last = seconds;
    }
}

} // namespace

TEST(TwoClients, PlayChessWatchedAndChineseChessToEachEnd) {
    using IRoom = TFrameICHSPlayRoom;
    constexpr int IChsRoom = 301, RefusedRoom = 302, CChsRoom = 303, ResignRoom = 304, GoneRoom = 305;
    ChessPairLin lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;
    const TZQGOLangDic& d = *lin.form->LANG_DIC;
    {
        TZQRoomMakers makers = lin.form->get_RoomMakers();
        TMainForm* main = lin.form;
        makers.ChessStudyDialogs[ChessKindCChs] = [main]() -> QWidget* { return new TDlgCChsQPStudy(*main); };
        lin.form->set_RoomMakers(makers);
    }
    // The result letters as the server sends them and the texts read them.
    EXPECT_EQ(TZQICQiPu::get_GameOverString("WM+", {[&d](const QString& k) { return d.get_TextByKey(k); }, {}}),
              d.MSG_GMOVWTW_M);
    EXPECT_TRUE(d.MSG_GMOVWTW_M.contains("checkmate")) << d.MSG_GMOVWTW_M.toStdString();
    EXPECT_TRUE(d.MSG_GMOVRDW_R.contains("resignation")) << d.MSG_GMOVRDW_R.toStdString();
    EXPECT_TRUE(d.MSG_GMOVRDW_T.contains("on time")) << d.MSG_GMOVRDW_T.toStdString();

    const int reviewIndex = int(IChsGame.size()) - 3;
    SecondClient mori;
    QJsonArray script{QJsonObject{{"do", "chess_rooms"}}, QJsonObject{{"do", "login"}, {"id", "mori"}}};
    for (const QJsonValue& step : mori_ChessGame("ichs", IChsRoom, IChsGame, IChsUndoAt, "otto_in"))
        script.append(step);
    script.append(QJsonObject{{"do", "chess_wait_review"}, {"room", IChsRoom}, {"index", reviewIndex},
                              {"marks", 1}, {"as", "ichs_review"}});
    script.append(QJsonObject{{"do", "chess_wait_review"}, {"room", IChsRoom}, {"index", 1},
                              {"study", false}, {"as", "ichs_followed"}});
    for (const QJsonValue& step : mori_Terms("cchs", RefusedRoom, "cancel"))
        script.append(step);
    for (const QJsonValue& step : mori_ChessGame("cchs", CChsRoom, CChsGame, 0))
        script.append(step);
    script.append(QJsonObject{
        {"do", "chess_bets"}, {"game", "cchs"}, {"room", CChsRoom}, {"first", "100%"}, {"as", "cchs_bets"}});
    // A resignation, asked first; then a game she leaves by going away.
    for (const QJsonValue& step : mori_Terms("cchs", ResignRoom, "agree"))
        script.append(step);
    script.append(QJsonObject{{"do", "chess_play"}, {"game", "cchs"}, {"room", ResignRoom},
                              {"record", chessPair_Texts(CChsGame)}, {"upto", 2}});
    script.append(QJsonObject{{"do", "chess_button"}, {"game", "cchs"}, {"room", ResignRoom},
                              {"name", "Btn_ToLoss"}, {"as", "resign_clicked"}});
    script.append(QJsonObject{{"do", "wait_signal"}, {"name", "resign"}});
    script.append(QJsonObject{{"do", "answer"}, {"yes", true}, {"as", "resign_asked"}});
    script.append(QJsonObject{{"do", "chess_wait_over"}, {"game", "cchs"}, {"room", ResignRoom},
                              {"as", "resign_over"}});
    for (const QJsonValue& step : mori_Terms("cchs", GoneRoom, "agree"))
        script.append(step);
    script.append(QJsonObject{{"do", "chess_play"}, {"game", "cchs"}, {"room", GoneRoom},
                              {"record", chessPair_Texts(CChsGame)}, {"upto", 2}, {"as", "gone_played"}});
    script.append(QJsonObject{{"do", "wait_signal"}, {"name", "never"}});
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, script));

    // Otto watches the chess room from before its start, follows the review
    // and takes it over.
    SecondClient otto;
    const QJsonArray watcher{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "otto"}},
        QJsonObject{{"do", "chess_watch"}, {"room", IChsRoom}, {"as", "otto_in"}},
        QJsonObject{{"do", "chess_wait_over"}, {"room", IChsRoom}, {"as", "otto_over"}},
        QJsonObject{{"do", "chess_wait_review"}, {"room", IChsRoom}, {"control", true}, {"study", false},
                    {"as", "otto_control"}},
        QJsonObject{{"do", "chess_button"}, {"room", IChsRoom}, {"name", "Btn_goStart"}},
        QJsonObject{{"do", "chess_button"}, {"room", IChsRoom}, {"name", "Btn_goNext"}},
        QJsonObject{{"do", "chess_wait_review"}, {"room", IChsRoom}, {"index", 1}, {"as", "otto_stepped"}},
    };
    ASSERT_TRUE(otto.start(QStringLiteral("otto"), server.tcpPort, server.udpPort, watcher));
    // Two sanitized clients start at once: on a busy machine that takes a while.
    ASSERT_TRUE(mori.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());
    ASSERT_TRUE(otto.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());

    // Lin invites Mori from the hall and proposes the terms; he promotes to a
    // knight in the dialog and grants Mori's take-back after nine seconds, in
    // which her clock stands on his screen as on hers.
    qint64 linNow = 0;
    int moriStepAsked = -1, moriStepGranted = -1;
    const auto moriStep = [&lin] {
        return lin.room<TZQChessKind::International>(IChsRoom)->game_Clock().side(TZQChessGameClock::SideBlack).Step;
    };
    lin.propose_Terms<TZQChessKind::International>();
    lin.driver.on<TDialogPawnChange>([](TDialogPawnChange& dlg) { choose_Promotion(dlg, ZQIC_MV_TOKNIGHT); });
    lin.driver.on<TDialogSysInfoQuery>([&](TDialogSysInfoQuery& q) {
        moriStepAsked = moriStep();
        linNow += 9000;
        lin.room<TZQChessKind::International>(IChsRoom)->tick_Clock();
        q.Btn_OK->click();
    });
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyICHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::International>(IChsRoom); }, ChessWaitMs))
        << chessPair_Traffic(server);
    IRoom& room = *lin.room<TZQChessKind::International>(IChsRoom);
    room.NowMs = [&linNow] { return linNow; };
    lin.log_Boards(room);
    {
        const auto logged = room.OnBoardChanged;
        room.OnBoardChanged = [&, logged] {
            logged();
            if (moriStepAsked >= 0 && moriStepGranted < 0)
                moriStepGranted = moriStep();
        };
    }
    // Otto comes in before the start; Mori agrees once he is there.
    const QJsonObject ottoIn = otto.wait_Step("otto_in", ChessWaitMs);
    ASSERT_TRUE(ottoIn.value("ok").toBool());
    EXPECT_EQ(ottoIn.value("type").toInt(), RoomTypeWatcher);
    EXPECT_FALSE(ottoIn.value("gaming").toBool());
    mori.signal(QStringLiteral("otto_in"));
    ASSERT_TRUE(wait_Until([&] { return room.is_InGaming(); }, ChessWaitMs));
    // The halls list the running room with black, Mori, before the first mover.
    TZQReportListView& chessRooms = *lin.form->frame_hall->ListView_RmInfo_IChs;
    EXPECT_TRUE(wait_Until(
        [&] {
            const TZQReportListView::Item* row = chessRooms.find_Item(0, QString::number(IChsRoom));
            const QStringList texts = row ? chessRooms.get_Texts(row) : QStringList();
            return texts.contains("Mori") && texts.indexOf("Mori") < texts.indexOf("Lin");
        },
        ChessWaitMs));
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "lin", 30003).value(0)), R"([0,30003,"mori"])");
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "mori", 30005).value(0)), R"([0,30005,[0,"lin"]])");
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "lin", 30051).value(0)),
              R"([0,30051,[301,[1,30,10],[1,1,1]]])");
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "lin", 30056).value(0)), R"([0,30056,[301,"lin"]])");
    const QJsonObject terms = mori.wait_Step("ichs_terms_301", ChessWaitMs);
    EXPECT_EQ(terms.value("time_base").toInt(), 1);
    EXPECT_EQ(terms.value("time_step").toInt(), 30);
    EXPECT_EQ(terms.value("time_sec").toInt(), 10);
    EXPECT_TRUE(terms.value("regret_on").toBool());
    const QJsonObject started = mori.wait_Step("ichs_start", ChessWaitMs);
    EXPECT_EQ(started.value("owner").toString(), "lin");
    EXPECT_EQ(started.value("challenger").toString(), "mori");
    EXPECT_EQ(started.value("colour").toInt(), 2);
    EXPECT_EQ(started.value("regret").toInt(), 1);
    EXPECT_EQ(room.get_GmRule().stone_col, 1);

    ASSERT_TRUE(lin.play(room, IChsGame, int(IChsGame.size())));
    ASSERT_TRUE(wait_Until([&] { return !room.is_InGaming(); }, ChessWaitMs));
    EXPECT_TRUE(lin.driver.handlers.isEmpty()) << "the promotion or the take-back was not asked";
    // Mori's take-back went two half-moves back on both boards; the seconds
    // lin took to grant it were not taken from her move's time.
    EXPECT_GT(moriStepAsked, 0);
    EXPECT_EQ(moriStepGranted, moriStepAsked);
    EXPECT_EQ(chessPair_Sent(server, "mori", 30102).size(), 1);
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "lin", 30103).value(0)), R"([0,30103,[301,true]])");
    EXPECT_EQ(chessPair_Sent(server, "lin", 30101).size(), int(IChsGame.size() + 1) / 2 + 1);
    EXPECT_EQ(chessPair_Sent(server, "mori", 30101).size(), int(IChsGame.size()) / 2 + 1);
    expect_MainTimesFall(server, "lin", 30101);
    expect_MainTimesFall(server, "mori", 30101);
    // The mate is claimed after the mating move; the server's result reaches all three.
    ASSERT_EQ(chessPair_Sent(server, "lin", 30114).size(), 1);
    EXPECT_EQ(chessPair_Sent(server, "lin", 30114)[0].at(2).toInt(), IChsRoom);
    const QList<QJsonArray> traffic = server.tcp();
    const auto lastOf = [&](int head) {
        for (qsizetype at = traffic.size() - 1; at >= 0; --at)
            if (traffic[at].at(1).toInt() == head)
                return at;
        return qsizetype(-1);
    };
    EXPECT_GT(lastOf(30114), lastOf(30101)) << "the claim came before the mating move";
    const QJsonObject over = mori.wait_Step("ichs_over", ChessWaitMs);
    ASSERT_TRUE(over.value("ok").toBool());
    const QJsonObject watched = otto.wait_Step("otto_over", ChessWaitMs);
    ASSERT_TRUE(watched.value("ok").toBool());
    EXPECT_EQ(over.value("result").toString(), "WM+");
    EXPECT_EQ(watched.value("result").toString(), "WM+");
    EXPECT_EQ(room.gm_ovrst, "WM+");
    for (const QString& info : {room.info_Text(), over.value("info").toString(), watched.value("info").toString()}) {
        EXPECT_TRUE(info.contains(d.MSG_GAMEOVER)) << info.toStdString();
        EXPECT_TRUE(info.contains(d.MSG_GMOVWTW_M)) << info.toStdString();
    }
    EXPECT_EQ(room.get_RoomType(), RoomTypePlayer);
    EXPECT_EQ(over.value("type").toInt(), RoomTypeWatcher);
    // Every change of the game, the take-back too, left the same board on all three.
    const QJsonArray linBoards = lin.boards;
    ASSERT_EQ(linBoards.size(), int(IChsGame.size()) + 4) << "start, every move, the take-back and the moves again";
    EXPECT_EQ(linBoards.at(IChsUndoAt + 1).toObject().value("moves").toInt(), IChsUndoAt - 2);
    EXPECT_EQ(over.value("boards").toArray(), linBoards);
    EXPECT_EQ(watched.value("boards").toArray(), linBoards);

    // Both records hold the game as played and read back.
    QString linResult, moriResult;
    const QStringList linMoves =
        chessPair_RecordMoves<TZQChessKind::International>(room.saved_RecordPath(), &linResult);
    const QString moriPath = chessPair_SaveChildRecord(lin.session.dir, over, "icf");
    const QStringList moriMoves =
        chessPair_RecordMoves<TZQChessKind::International>(moriPath, &moriResult);
    EXPECT_EQ(linMoves, IChsGame);
    EXPECT_EQ(moriMoves, linMoves);
    EXPECT_EQ(linResult, "WM+");
    EXPECT_EQ(moriResult, "WM+");

    // The review: lin steps back three moves, plays a study move and marks a
    // point; Mori's board shows the same.
    ASSERT_TRUE(wait_Until([&] { return room.Btn_BgDiscuss->isEnabled(); }, ChessWaitMs));
    click(room.Btn_BgDiscuss);
    for (int back = 0; back < 3; ++back)
        click(room.Btn_goPres);
    EXPECT_EQ(room.play_Manager().Index_QPStep, reviewIndex);
    click(room.Btn_Study);
    auto& mng = room.play_Manager();
    const ChessTextMove study = chess_TextMove("d1h5", 8);
    ASSERT_TRUE(click_ChessPoint(mng, study.src) && click_ChessPoint(mng, study.dst));
    room.ChkBox_AddMark->setChecked(true);
    ASSERT_TRUE(click_ChessPoint(mng, chess_TextMove("f7f7", 8).src));
    ASSERT_EQ(mng.Add_Marks.size(), 1);
    EXPECT_EQ(mng.Add_Marks[0].mk_val, "A");
    const QJsonObject review = mori.wait_Step("ichs_review", ChessWaitMs);
    ASSERT_TRUE(review.value("ok").toBool());
    EXPECT_TRUE(review.value("study").toBool());
    EXPECT_FALSE(review.value("control").toBool());
    EXPECT_EQ(review.value("board").toString(), chess_BoardText(mng));

    // Lin ends the study line and hands the review to Otto from the user
    // menu; Otto's steps lead all three boards.
    click(room.Btn_Restore);
    lin.open_Menu(room, QStringLiteral("otto"));
    ASSERT_TRUE(lin.form->MenuUs_UsDisOwner->isEnabled());
    lin.form->MenuUs_UsDisOwner->trigger();
    EXPECT_EQ(room.DisChg_Usid, "otto");
    EXPECT_FALSE(room.Btn_goNext->isEnabled());
    EXPECT_TRUE(room.Btn_RecPower->isEnabled());
    const QJsonObject control = otto.wait_Step("otto_control", ChessWaitMs);
    ASSERT_TRUE(control.value("ok").toBool());
    const QJsonObject stepped = otto.wait_Step("otto_stepped", ChessWaitMs);
    ASSERT_TRUE(stepped.value("ok").toBool());
    const QJsonObject followed = mori.wait_Step("ichs_followed", ChessWaitMs);
    ASSERT_TRUE(followed.value("ok").toBool());
    ASSERT_TRUE(wait_Until([&] { return mng.Index_QPStep == 1; }, ChessWaitMs));
    EXPECT_EQ(stepped.value("board").toString(), chess_BoardText(mng));
    EXPECT_EQ(followed.value("board").toString(), chess_BoardText(mng));
    click(room.Btn_DiscussOver);

    // Chinese chess. Mori refuses the terms: the line shows, she is free and
    // the owner may ask someone again.
    lin.propose_Terms<TZQChessKind::Chinese>();
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyCCHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::Chinese>(RefusedRoom); }, ChessWaitMs));
    TFrameCCHSPlayRoom& refused = *lin.room<TZQChessKind::Chinese>(RefusedRoom);
    ASSERT_TRUE(wait_Until([&] { return refused.info_Text().contains(d.MSG_GAMEPLAYCANCEL); }, ChessWaitMs))
        << refused.info_Text().toStdString();
    EXPECT_TRUE(refused.get_ChallengerId().isEmpty());
    EXPECT_EQ(refused.get_RoomType(), RoomTypeWatcher);
    EXPECT_FALSE(lin.form->USIs_GmRsting);
    lin.open_Menu(refused, QStringLiteral("mori"));
    EXPECT_TRUE(lin.form->MenuUs_PlayApply->isEnabled());
    refused.exit_Room();

    // The same pair to red's mate; a diagram shared meanwhile waits for the end.
    lin.propose_Terms<TZQChessKind::Chinese>();
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyCCHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::Chinese>(CChsRoom); }, ChessWaitMs));
    TFrameCCHSPlayRoom& chinese = *lin.room<TZQChessKind::Chinese>(CChsRoom);
    ASSERT_TRUE(wait_Until([&] { return chinese.is_InGaming(); }, ChessWaitMs));
    const QString diagramRecord = chinese.get_LastGmQPInfo();
    server.process.write(QJsonDocument(QJsonObject{
                             {"to", "lin"},
                             {"msg", QJsonArray{1, 931, QJsonArray{CChsRoom, "D7", "mori", diagramRecord, "",
                                                                   "look at this line"}}}})
                             .toJson(QJsonDocument::Compact) +
                         "\n");
    ASSERT_TRUE(wait_Until([&] { return chinese.Chat_Pane->get_HeldDgms().size() == 1; }, ChessWaitMs));
    EXPECT_FALSE(chinese.WBsw_ChatInfo->toPlainText().contains("look at this line"));
    // The room takes stakes from its start: lin stakes 10,000 on red through
    // the bet bar, and the server's stake reaches both bars.
    ASSERT_TRUE(wait_Until([&] { return chinese.Panel_Bet->Btn_ToBet->isEnabled(); }, ChessWaitMs));
    lin.driver.on<TDialogToBet>([](TDialogToBet& dlg) {
        QTest::mouseClick(dlg.Image_WTWIN, Qt::LeftButton);
        click(dlg.Btn_Steps[1]);
        click(dlg.Btn_OK);
    });
    click(chinese.Panel_Bet->Btn_ToBet);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(411, "lin").isEmpty(); }, ChessWaitMs));
    EXPECT_EQ(server.heads(415, "lin").value(0), (QJsonArray{0, 415, CChsRoom}));
    EXPECT_EQ(server.heads(411, "lin")[0], (QJsonArray{0, 411, QJsonArray{CChsRoom, 2, "10000"}}));
    ASSERT_TRUE(wait_Until([&] { return chinese.Panel_Bet->Label_WtBet->text() == "100%"; }, ChessWaitMs));
    const QString taken = d.MSG_BETOK_RMMONEY + d.CAP_VRMONEY + QStringLiteral(" : 40000");
    EXPECT_TRUE(wait_Until([&] { return lin.session.boxes.texts().contains(taken); }, ChessWaitMs));
    ASSERT_TRUE(lin.play(chinese, CChsGame, int(CChsGame.size())));
    ASSERT_TRUE(wait_Until([&] { return !chinese.is_InGaming(); }, ChessWaitMs));
    ASSERT_EQ(chessPair_Sent(server, "lin", 20114).size(), 1);
    const QJsonObject chineseOver = mori.wait_Step("cchs_over", ChessWaitMs);
    ASSERT_TRUE(chineseOver.value("ok").toBool());
    EXPECT_EQ(chineseOver.value("result").toString(), "RM+");
    EXPECT_EQ(chinese.gm_ovrst, "RM+");
    EXPECT_TRUE(chinese.info_Text().contains(d.MSG_GMOVRDW_M));
    const QString moriChinese = chessPair_SaveChildRecord(lin.session.dir, chineseOver, "ccf");
    QString chineseResult, moriChineseResult;
    const QStringList chineseMoves =
        chessPair_RecordMoves<TZQChessKind::Chinese>(chinese.saved_RecordPath(), &chineseResult);
    EXPECT_EQ(chineseMoves, CChsGame);
    EXPECT_EQ(chessPair_RecordMoves<TZQChessKind::Chinese>(moriChinese, &moriChineseResult), chineseMoves);
    EXPECT_EQ(chineseResult, "RM+");
    EXPECT_EQ(moriChineseResult, "RM+");
    const QJsonObject moriBets = mori.wait_Step("cchs_bets", ChessWaitMs);
    ASSERT_TRUE(moriBets.value("ok").toBool());
    EXPECT_EQ(moriBets.value("first").toString(), "100%");
    EXPECT_EQ(moriBets.value("black").toString(), "0%");
    // The held diagram shows now and opens in the study dialog.
    EXPECT_TRUE(chinese.Chat_Pane->get_HeldDgms().isEmpty());
    EXPECT_TRUE(chinese.WBsw_ChatInfo->toPlainText().contains("look at this line"));
    chinese.Show_UsScmDgmDlg(QStringLiteral("D7"));
    ASSERT_TRUE(lin.form->user_cchsqpdlg);
    EXPECT_TRUE(lin.form->user_cchsqpdlg->isVisible());
    lin.form->user_cchsqpdlg->close();

    // Mori resigns, but only once she has said yes to the question.
    lin.propose_Terms<TZQChessKind::Chinese>();
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyCCHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::Chinese>(ResignRoom); }, ChessWaitMs));
    TFrameCCHSPlayRoom& resigned = *lin.room<TZQChessKind::Chinese>(ResignRoom);
    ASSERT_TRUE(wait_Until([&] { return resigned.is_InGaming(); }, ChessWaitMs));
    ASSERT_TRUE(lin.play(resigned, CChsGame, 2));
    ASSERT_TRUE(mori.wait_Step("resign_clicked", ChessWaitMs).value("ok").toBool());
    EXPECT_TRUE(chessPair_Sent(server, "mori", 20106).isEmpty());
    EXPECT_TRUE(resigned.is_InGaming());
    mori.signal(QStringLiteral("resign"));
    const QJsonObject asked = mori.wait_Step("resign_asked", ChessWaitMs);
    ASSERT_TRUE(asked.value("ok").toBool());
    EXPECT_EQ(asked.value("text").toString(), d.MSG_ACQSURRD);
    ASSERT_TRUE(wait_Until([&] { return !resigned.is_InGaming(); }, ChessWaitMs));
    EXPECT_EQ(chessPair_Sent(server, "mori", 20106).size(), 1);
    EXPECT_EQ(resigned.gm_ovrst, "RR+");
    EXPECT_TRUE(resigned.info_Text().contains(d.MSG_GMOVRDW_R)) << resigned.info_Text().toStdString();
    const QJsonObject resignOver = mori.wait_Step("resign_over", ChessWaitMs);
    EXPECT_TRUE(resignOver.value("info").toString().contains(d.MSG_GMOVRDW_R));

    // Mori goes away in the middle of a game and does not come back: after
    // the five minutes' wait red wins on time.
    lin.propose_Terms<TZQChessKind::Chinese>();
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyCCHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::Chinese>(GoneRoom); }, ChessWaitMs));
    TFrameCCHSPlayRoom& gone = *lin.room<TZQChessKind::Chinese>(GoneRoom);
    ASSERT_TRUE(wait_Until([&] { return gone.is_InGaming(); }, ChessWaitMs));
    ASSERT_TRUE(lin.play(gone, CChsGame, 2));
    ASSERT_TRUE(mori.wait_Step("gone_played", ChessWaitMs).value("ok").toBool());
    mori.process.kill();
    ASSERT_TRUE(wait_Until([&] { return gone.Timer_DisCt->isActive(); }, ChessWaitMs));
    gone.NowMs = [] { return qint64(24) * 3600 * 1000; };
    gone.opt_DisCtTimeDown();
    ASSERT_TRUE(wait_Until([&] { return !gone.is_InGaming(); }, ChessWaitMs)) << chessPair_Traffic(server);
    EXPECT_EQ(server.heads(1203, "lin").size(), 1);
    EXPECT_EQ(gone.gm_ovrst, "RT+");
    EXPECT_TRUE(gone.info_Text().contains(d.MSG_GMOVRDW_T)) << gone.info_Text().toStdString();
}

// Lin and Mori play chess while Otto watches; the relay acts as a real
// server would: Mori drops out and comes back into the unfinished game on
// her side and clock while both the others wait for her, a draw agreed ends
// the game on all three screens, Mori leaving is told to the watcher too, and
// Lin's invitation from the room makes Otto his next opponent.
TEST(TwoClients, ChessReturnDrawLeaveAndAnInvitationFromTheRoom) {
    using IRoom = TFrameICHSPlayRoom;
    constexpr int Room = 301;
    const QStringList opening = {"e2e4", "e7e5"};
    ChessPairLin lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;
    const TZQGOLangDic& d = *lin.form->LANG_DIC;
    const QString back = QStringLiteral("Mori(mori)") + d.MSG_DISCTCOMBACK;

    SecondClient mori;
    QJsonArray first{QJsonObject{{"do", "chess_rooms"}}, QJsonObject{{"do", "login"}, {"id", "mori"}}};
    for (const QJsonValue& step : mori_Terms("ichs", Room, QStringLiteral("agree"), "otto_in"))
        first.append(step);
    first.append(QJsonObject{{"do", "chess_play"}, {"room", Room}, {"record", chessPair_Texts(opening)},
                             {"upto", 2}, {"as", "played"}});
    first.append(QJsonObject{{"do", "wait_signal"}, {"name", "never"}});
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, first));
    SecondClient otto;
    const QJsonArray watcher{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "otto"}},
        QJsonObject{{"do", "chess_watch"}, {"room", Room}, {"as", "otto_in"}},
        QJsonObject{{"do", "chess_wait_room"}, {"room", Room}, {"away", true}, {"clock", false}, {"as", "otto_away"}},
        QJsonObject{{"do", "chess_wait_room"}, {"room", Room}, {"away", false}, {"clock", true}, {"info", back},
                    {"as", "otto_back"}},
        QJsonObject{{"do", "chess_wait_over"}, {"room", Room}, {"as", "otto_draw"}},
        QJsonObject{{"do", "chess_wait_room"}, {"room", Room}, {"gone", "mori"}, {"challenger", ""},
                    {"as", "otto_left"}},
        QJsonObject{{"do", "chess_terms"}, {"room", Room}, {"button", "agree"}, {"as", "otto_terms"}},
        QJsonObject{{"do", "chess_wait_start"}, {"room", Room}, {"as", "otto_start"}},
        // Otto stays: a client that ends is a player gone from the game.
        QJsonObject{{"do", "wait_signal"}, {"name", "never"}},
    };
    ASSERT_TRUE(otto.start(QStringLiteral("otto"), server.tcpPort, server.udpPort, watcher));
    ASSERT_TRUE(mori.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());
    ASSERT_TRUE(otto.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());

    lin.propose_Terms<TZQChessKind::International>();
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyICHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::International>(Room); }, ChessWaitMs));
    IRoom& room = *lin.room<TZQChessKind::International>(Room);
    ASSERT_TRUE(otto.wait_Step("otto_in", ChessWaitMs).value("ok").toBool());
    mori.signal(QStringLiteral("otto_in"));
    ASSERT_TRUE(wait_Until([&] { return room.is_InGaming(); }, ChessWaitMs));
    ASSERT_TRUE(lin.play(room, opening, 2));
    ASSERT_TRUE(mori.wait_Step("played", ChessWaitMs).value("ok").toBool());

    // Mori's connection goes: Lin and Otto wait for her, neither clock runs.
    mori.process.kill();
    ASSERT_TRUE(wait_Until([&] { return room.Timer_DisCt->isActive(); }, ChessWaitMs));
    EXPECT_FALSE(room.Timer_Cal->isActive());
    ASSERT_TRUE(otto.wait_Step("otto_away", ChessWaitMs).value("ok").toBool());

    // She logs in again: the game as it stands, black, White to move, White's clock running.
    SecondClient again;
    const QJsonArray second{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "mori"}},
        QJsonObject{{"do", "chess_wait_start"}, {"room", Room}, {"as", "back"}},
        QJsonObject{{"do", "answer"}, {"yes", true}, {"as", "draw_asked"}},
        QJsonObject{{"do", "chess_wait_over"}, {"room", Room}, {"as", "draw_over"}},
        QJsonObject{{"do", "chess_button"}, {"room", Room}, {"name", "Btn_RExtRoom"}, {"as", "left"}},
    };
    ASSERT_TRUE(again.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, second));
    const QJsonObject resumed = again.wait_Step("back", ChessWaitMs * 3);
    ASSERT_TRUE(resumed.value("ok").toBool()) << chessPair_Traffic(server);
    EXPECT_EQ(resumed.value("type").toInt(), RoomTypePlayer);
    EXPECT_EQ(resumed.value("owner").toString(), "lin");
    EXPECT_EQ(resumed.value("challenger").toString(), "mori");
    EXPECT_EQ(resumed.value("colour").toInt(), ZQIC_COL_BLACK);
    EXPECT_EQ(resumed.value("moves").toInt(), 2);
    EXPECT_FALSE(resumed.value("turn").toBool());
    EXPECT_EQ(resumed.value("running").toInt(), TZQChessGameClock::SideFirst);
    EXPECT_EQ(resumed.value("time_step").toInt(), 30);
    ASSERT_TRUE(wait_Until([&] { return !room.Timer_DisCt->isActive(); }, ChessWaitMs));
    EXPECT_TRUE(room.Timer_Cal->isActive());
    EXPECT_EQ(room.get_ChallengerId(), "mori");
    EXPECT_TRUE(wait_Until([&] { return lin.session.boxes.texts().contains(back); }, ChessWaitMs));
    ASSERT_TRUE(otto.wait_Step("otto_back", ChessWaitMs).value("ok").toBool());

    // Lin offers a draw, Mori agrees: the server's result reaches all three.
    lin.driver.on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    ASSERT_TRUE(wait_Until([&] { return room.Btn_StandOff->isEnabled(); }, ChessWaitMs));
    click(room.Btn_StandOff);
    const QJsonObject asked = again.wait_Step("draw_asked", ChessWaitMs);
    ASSERT_TRUE(asked.value("ok").toBool());
    EXPECT_EQ(asked.value("text").toString(), d.MSG_APPSTDOFF);
    ASSERT_TRUE(wait_Until([&] { return !room.is_InGaming(); }, ChessWaitMs)) << chessPair_Traffic(server);
    const QString drawn = TZQICQiPu::get_GameOverString(
        "ST", {[&d](const QString& k) { return d.get_TextByKey(k); }, {}});
    const QJsonObject moriOver = again.wait_Step("draw_over", ChessWaitMs);
    const QJsonObject ottoOver = otto.wait_Step("otto_draw", ChessWaitMs);
    ASSERT_TRUE(moriOver.value("ok").toBool());
    ASSERT_TRUE(ottoOver.value("ok").toBool());
    EXPECT_EQ(room.gm_ovrst, "ST");
    for (const QJsonObject& over : {moriOver, ottoOver})
        EXPECT_EQ(over.value("result").toString(), "ST");
    for (const QString& info : {room.info_Text(), moriOver.value("info").toString(), ottoOver.value("info").toString()})
        EXPECT_TRUE(info.contains(d.MSG_GAMEOVER) && info.contains(drawn)) << info.toStdString();
    // The watcher's line names the offer as the button does, and reads as a line.
    EXPECT_TRUE(ottoOver.value("info").toString().contains(QStringLiteral("Lin  Draw offer")))
        << ottoOver.value("info").toString().toStdString();
    EXPECT_EQ(room.Btn_StandOff->text(), d.CAP_STANDOFF);
    // The owner may review the drawn game.
    EXPECT_TRUE(wait_Until([&] { return room.Btn_BgDiscuss->isEnabled(); }, ChessWaitMs));

    // Mori leaves: Lin and the watcher see her go.
    ASSERT_TRUE(again.wait_Step("left", ChessWaitMs).value("ok").toBool());
    ASSERT_TRUE(wait_Until([&] { return room.get_ChallengerId().isEmpty(); }, ChessWaitMs));
    ASSERT_TRUE(otto.wait_Step("otto_left", ChessWaitMs).value("ok").toBool());

    // Lin asks Otto from the room's user menu; Otto takes the terms and plays.
    lin.propose_Terms<TZQChessKind::International>();
    lin.open_Menu(room, QStringLiteral("otto"));
    ASSERT_TRUE(lin.form->MenuUs_PlayApply->isEnabled());
    lin.form->MenuUs_PlayApply->trigger();
    ASSERT_TRUE(otto.wait_Step("otto_terms", ChessWaitMs).value("ok").toBool()) << chessPair_Traffic(server);
    const QJsonObject started = otto.wait_Step("otto_start", ChessWaitMs);
    ASSERT_TRUE(started.value("ok").toBool());
    EXPECT_EQ(started.value("type").toInt(), RoomTypePlayer);
    EXPECT_EQ(started.value("owner").toString(), "lin");
    EXPECT_EQ(started.value("challenger").toString(), "otto");
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "lin", 30212).value(0)), R"([0,30212,[301,"otto"]])");
    ASSERT_TRUE(wait_Until([&] { return room.is_InGaming(); }, ChessWaitMs));
    EXPECT_EQ(room.get_ChallengerId(), "otto");
}

// Mori invites Lin to Chinese chess, so the room is hers and she plays black:
// she drops out and comes back as its owner on her side, Lin resigns, and the
// relay lets the owner, not Lin, review the game, which she leads on both boards.
TEST(TwoClients, ChineseChessInARoomMoriOwnsHerReturnAsBlackAndHerReview) {
    using CRoom = TFrameCCHSPlayRoom;
    constexpr int Room = 301;
    ChessPairLin lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;
    const TZQGOLangDic& d = *lin.form->LANG_DIC;

    SecondClient mori;
    const QJsonArray first{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "mori"}},
        QJsonObject{{"do", "chess_invite"}, {"game", "cchs"}, {"user", "lin"}},
        QJsonObject{{"do", "chess_terms"}, {"game", "cchs"}, {"room", Room}, {"button", "agree"},
                    {"colour", ZQCC_COL_BLACK}},
        QJsonObject{{"do", "chess_play"}, {"game", "cchs"}, {"room", Room}, {"record", chessPair_Texts(CChsGame)},
                    {"upto", 2}, {"as", "played"}},
        QJsonObject{{"do", "wait_signal"}, {"name", "never"}},
    };
    lin.driver.on<TDialogInvate>([](TDialogInvate& dlg) { QTest::keyClick(&dlg, Qt::Key_Return); });
    lin.driver.on<TDlgChessGmConsult<TZQChessKind::Chinese>>(
        [](TDlgChessGmConsult<TZQChessKind::Chinese>& dlg) { dlg.Btn_AgreeClick(); });
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, first));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::Chinese>(Room); }, ChessWaitMs * 3))
        << chessPair_Traffic(server);
    CRoom& room = *lin.room<TZQChessKind::Chinese>(Room);
    ASSERT_TRUE(wait_Until([&] { return room.is_InGaming(); }, ChessWaitMs)) << chessPair_Traffic(server);
    EXPECT_EQ(room.get_RoomOwnerId(), "mori");
    EXPECT_EQ(room.get_GmRule().stone_col, ZQCC_COL_RED);
    ASSERT_TRUE(lin.play(room, CChsGame, 2));
    ASSERT_TRUE(mori.wait_Step("played", ChessWaitMs).value("ok").toBool());
    mori.process.kill();
    ASSERT_TRUE(wait_Until([&] { return room.Timer_DisCt->isActive(); }, ChessWaitMs));

    SecondClient again;
    const QJsonArray second{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "mori"}},
        QJsonObject{{"do", "chess_wait_start"}, {"game", "cchs"}, {"room", Room}, {"as", "back"}},
        QJsonObject{{"do", "chess_wait_over"}, {"game", "cchs"}, {"room", Room}, {"as", "over"}},
        QJsonObject{{"do", "chess_button"}, {"game", "cchs"}, {"room", Room}, {"name", "Btn_BgDiscuss"}},
        QJsonObject{{"do", "chess_wait_review"}, {"game", "cchs"}, {"room", Room}, {"control", true},
                    {"as", "leads"}},
        QJsonObject{{"do", "chess_button"}, {"game", "cchs"}, {"room", Room}, {"name", "Btn_goPres"}},
        QJsonObject{{"do", "chess_wait_review"}, {"game", "cchs"}, {"room", Room}, {"index", 1},
                    {"as", "stepped"}},
        QJsonObject{{"do", "chess_button"}, {"game", "cchs"}, {"room", Room}, {"name", "Btn_Study"}},
        QJsonObject{{"do", "wait_signal"}, {"name", "lin_marked"}},
        QJsonObject{{"do", "chess_wait_review"}, {"game", "cchs"}, {"room", Room}, {"study", true},
                    {"as", "study_seen"}},
        QJsonObject{{"do", "wait_signal"}, {"name", "never"}},
    };
    ASSERT_TRUE(again.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, second));
    const QJsonObject resumed = again.wait_Step("back", ChessWaitMs * 3);
    ASSERT_TRUE(resumed.value("ok").toBool()) << chessPair_Traffic(server);
    EXPECT_EQ(resumed.value("owner").toString(), "mori");
    EXPECT_EQ(resumed.value("challenger").toString(), "lin");
    EXPECT_EQ(resumed.value("colour").toInt(), ZQCC_COL_BLACK);
    EXPECT_EQ(resumed.value("moves").toInt(), 2);
    EXPECT_FALSE(resumed.value("turn").toBool());
    EXPECT_EQ(resumed.value("running").toInt(), TZQChessGameClock::SideFirst);
    ASSERT_TRUE(wait_Until([&] { return !room.Timer_DisCt->isActive() && room.Btn_ToLoss->isEnabled(); },
                           ChessWaitMs));

    // Lin resigns; the review is Mori's to open and to lead.
    lin.driver.on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    click(room.Btn_ToLoss);
    ASSERT_TRUE(wait_Until([&] { return !room.is_InGaming(); }, ChessWaitMs)) << chessPair_Traffic(server);
    EXPECT_EQ(room.gm_ovrst, "RR-");
    EXPECT_EQ(again.wait_Step("over", ChessWaitMs).value("result").toString(), "RR-");
    ASSERT_TRUE(again.wait_Step("leads", ChessWaitMs).value("ok").toBool()) << chessPair_Traffic(server);
    ASSERT_TRUE(wait_Until([&] { return room.Is_Discuss; }, ChessWaitMs));
    EXPECT_EQ(room.DisChg_Usid, "mori");
    EXPECT_TRUE(room.get_FrameTitleInfo().contains(d.FMT_FUPAN));
    for (QPushButton* owned : {room.Btn_BgDiscuss, room.Btn_RecPower, room.Btn_DiscussOver})
        EXPECT_FALSE(owned->isVisibleTo(&room));
    ASSERT_TRUE(again.wait_Step("stepped", ChessWaitMs).value("ok").toBool());
    EXPECT_TRUE(wait_Until([&] { return room.play_Manager().Index_QPStep == 1; }, ChessWaitMs));

    // In Mori's study line Lin marks his own board and clears it again; his
    // marks stay his: Mori's board shows none and nothing of them goes out.
    auto& mng = room.play_Manager();
    ASSERT_TRUE(wait_Until([&] { return mng.Mng_Mode == CRoom::Mng::ModeStudy; }, ChessWaitMs));
    EXPECT_FALSE(room.Btn_Restore->isEnabled());
    ASSERT_TRUE(room.ChkBox_AddMark->isEnabled());
    ASSERT_TRUE(room.Btn_ClearMark->isEnabled());
    click(room.ChkBox_AddMark);
    ASSERT_TRUE(room.ChkBox_AddMark->isChecked());
    for (const char* square : {"e1e1", "e10e10"})
        ASSERT_TRUE(click_ChessPoint(mng, chess_TextMove(square, 10).src));
    ASSERT_EQ(mng.Add_Marks.size(), 2);
    EXPECT_EQ(mng.Add_Marks[1].mk_val, "B");
    click(room.Btn_ClearMark);
    EXPECT_TRUE(mng.Add_Marks.isEmpty());
    ASSERT_TRUE(click_ChessPoint(mng, chess_TextMove("a1a1", 10).src));
    ASSERT_EQ(mng.Add_Marks.size(), 1);
    EXPECT_EQ(mng.Add_Marks[0].mk_val, "A");
    room.Edit_Chat->setText(QStringLiteral("marked"));
    QTest::keyClick(room.Edit_Chat, Qt::Key_Return);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(902, "lin").isEmpty(); }, ChessWaitMs));
    again.signal(QStringLiteral("lin_marked"));
    const QJsonObject seen = again.wait_Step("study_seen", ChessWaitMs);
    ASSERT_TRUE(seen.value("ok").toBool());
    // Marks are the board text's words that begin with their letter.
    for (const QString& word : seen.value("board").toString().split(' '))
        EXPECT_FALSE(word.front().isLetter()) << word.toStdString();
    EXPECT_TRUE(server.heads(20265, "lin").isEmpty());
    EXPECT_TRUE(server.heads(20267, "lin").isEmpty());
}

// Terms changed on the way, as a real server takes them: the start counts
// only once a player accepted the last proposal. In Chinese chess Mori
// changes Lin's terms, Lin changes hers and Mori accepts; Otto, in the room
// before the start, clicks his board and nothing moves or goes out. In chess
// Mori changes the terms and Lin, the owner, accepts them.
TEST(TwoClients, ChessCounterProposalsStartTheGameOnceAcceptedAndTheWatcherOnlyWatches) {
    constexpr int CChsRoom = 301, IChsRoom = 302;
    ChessPairLin lin;
    ASSERT_TRUE(lin.log_In());
    ScriptedServer& server = lin.session.server;

    SecondClient mori;
    const QJsonArray moriSteps{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "mori"}},
        QJsonObject{{"do", "wait_invitation"}},
        QJsonObject{{"do", "key"}, {"key", "Return"}},
        QJsonObject{{"do", "wait_signal"}, {"name", "otto_in"}},
        QJsonObject{{"do", "chess_terms"}, {"game", "cchs"}, {"room", CChsRoom}, {"button", "edit"},
                    {"time_step", 60}},
        QJsonObject{{"do", "chess_terms"}, {"game", "cchs"}, {"room", CChsRoom}, {"button", "agree"},
                    {"as", "cchs_lins_change"}},
        QJsonObject{{"do", "chess_wait_start"}, {"game", "cchs"}, {"room", CChsRoom}, {"as", "cchs_start"}},
        QJsonObject{{"do", "chess_wait_over"}, {"game", "cchs"}, {"room", CChsRoom}},
        QJsonObject{{"do", "wait_invitation"}},
        QJsonObject{{"do", "key"}, {"key", "Return"}},
        QJsonObject{{"do", "chess_terms"}, {"room", IChsRoom}, {"button", "edit"}, {"time_step", 60}},
        QJsonObject{{"do", "chess_wait_start"}, {"room", IChsRoom}, {"as", "ichs_start"}},
        QJsonObject{{"do", "wait_signal"}, {"name", "never"}},
    };
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, moriSteps));
    // Otto tries red's first move before it is made and red's second on
    // black's turn.
    SecondClient otto;
    const QJsonArray ottoSteps{
        QJsonObject{{"do", "chess_rooms"}},
        QJsonObject{{"do", "login"}, {"id", "otto"}},
        QJsonObject{{"do", "chess_watch"}, {"game", "cchs"}, {"room", CChsRoom}, {"as", "otto_in"}},
        QJsonObject{{"do", "chess_click_move"}, {"game", "cchs"}, {"room", CChsRoom}, {"at", 0},
                    {"move", CChsGame[0]}, {"as", "otto_first"}},
        QJsonObject{{"do", "chess_click_move"}, {"game", "cchs"}, {"room", CChsRoom}, {"at", 1},
                    {"move", CChsGame[2]}, {"as", "otto_second"}},
        QJsonObject{{"do", "wait_signal"}, {"name", "never"}},
    };
    ASSERT_TRUE(otto.start(QStringLiteral("otto"), server.tcpPort, server.udpPort, ottoSteps));
    ASSERT_TRUE(mori.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());
    ASSERT_TRUE(otto.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());

    // Lin proposes, and answers Mori's change with one of his own: 20 s a move.
    lin.propose_Terms<TZQChessKind::Chinese>();
    int linSaw = 0;
    lin.driver.on<TDlgChessGmConsult<TZQChessKind::Chinese>>([&linSaw](TDlgChessGmConsult<TZQChessKind::Chinese>& dlg) {
        linSaw = dlg.CBox_StepTime->currentData().toInt();
        dlg.CBox_StepTime->setCurrentIndex(dlg.CBox_StepTime->findData(20));
        dlg.Btn_EditClick();
    });
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyCCHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::Chinese>(CChsRoom); }, ChessWaitMs));
    TFrameCCHSPlayRoom& chinese = *lin.room<TZQChessKind::Chinese>(CChsRoom);
    ASSERT_TRUE(otto.wait_Step("otto_in", ChessWaitMs).value("ok").toBool());
    mori.signal(QStringLiteral("otto_in"));
    const QJsonObject moriSaw = mori.wait_Step("cchs_lins_change", ChessWaitMs);
    ASSERT_TRUE(moriSaw.value("ok").toBool()) << chessPair_Traffic(server);
    EXPECT_EQ(linSaw, 60);
    EXPECT_EQ(moriSaw.value("time_step").toInt(), 20);
    ASSERT_TRUE(wait_Until([&] { return chinese.is_InGaming(); }, ChessWaitMs)) << chessPair_Traffic(server);
    const QString opening = chess_BoardText(chinese.play_Manager());
    EXPECT_EQ(chinese.get_GmRule().time_step, 20);
    const QJsonObject cchsStart = mori.wait_Step("cchs_start", ChessWaitMs);
    EXPECT_EQ(cchsStart.value("time_step").toInt(), 20);
    EXPECT_EQ(cchsStart.value("colour").toInt(), ZQCC_COL_BLACK);
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "mori", 20053).value(0)), R"([1,20053,[0,301]])");

    // Otto's clicks leave his board as Lin's and send nothing.
    const QJsonObject ottoFirst = otto.wait_Step("otto_first", ChessWaitMs);
    ASSERT_TRUE(ottoFirst.value("ok").toBool());
    EXPECT_EQ(ottoFirst.value("moves").toInt(), 0);
    EXPECT_EQ(ottoFirst.value("board").toString().toStdString(), opening.toStdString());
    ASSERT_TRUE(lin.play(chinese, CChsGame, 1));
    const QJsonObject ottoSecond = otto.wait_Step("otto_second", ChessWaitMs);
    ASSERT_TRUE(ottoSecond.value("ok").toBool());
    EXPECT_EQ(ottoSecond.value("moves").toInt(), 1);
    EXPECT_EQ(ottoSecond.value("board").toString().toStdString(), chess_BoardText(chinese.play_Manager()).toStdString());

    lin.driver.on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    click(chinese.Btn_ToLoss);
    ASSERT_TRUE(wait_Until([&] { return !chinese.is_InGaming(); }, ChessWaitMs)) << chessPair_Traffic(server);
    EXPECT_TRUE(chessPair_Sent(server, "otto", 20101).isEmpty());

    // Chess: Lin, the owner, accepts Mori's change and answers it as any terms.
    lin.propose_Terms<TZQChessKind::International>();
    lin.driver.on<TDlgChessGmConsult<TZQChessKind::International>>(
        [&linSaw](TDlgChessGmConsult<TZQChessKind::International>& dlg) {
            linSaw = dlg.CBox_StepTime->currentData().toInt();
            dlg.Btn_AgreeClick();
        });
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyICHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::International>(IChsRoom); }, ChessWaitMs));
    TFrameICHSPlayRoom& chess = *lin.room<TZQChessKind::International>(IChsRoom);
    const QJsonObject ichsStart = mori.wait_Step("ichs_start", ChessWaitMs);
    ASSERT_TRUE(ichsStart.value("ok").toBool()) << chessPair_Traffic(server);
    EXPECT_EQ(ichsStart.value("time_step").toInt(), 60);
    ASSERT_TRUE(wait_Until([&] { return chess.is_InGaming(); }, ChessWaitMs));
    EXPECT_EQ(linSaw, 60);
    EXPECT_EQ(chess.get_GmRule().time_step, 60);
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "mori", 30054).value(0)),
              R"([1,30054,[302,[1,60,10],[1,1,2]]])");
    const QList<QJsonArray> traffic = server.tcp();
    const auto firstOf = [&](int head) {
        for (qsizetype at = 0; at < traffic.size(); ++at)
            if (traffic[at].at(1).toInt() == head)
                return at;
        return qsizetype(-1);
    };
    EXPECT_EQ(chessPair_Text(chessPair_Sent(server, "lin", 30053).value(0)), R"([1,30053,[0,302]])");
    EXPECT_LT(firstOf(30053), firstOf(30056)) << chessPair_Traffic(server);
}

// Once Mori has resigned the relay asks both for another game: Lin says no
// (as when the question runs out), Mori yes. Each hears that no game follows,
// Mori that it is Lin who did not want one; Lin may review the game and ask
// someone to play again.
TEST(TwoClients, ARefusedRematchIsToldOnBothSides) {
    constexpr int Room = 301;
    ChessPairLin lin;
    ASSERT_TRUE(lin.log_In(QStringLiteral("chess_pair_rematch.json")));
    ScriptedServer& server = lin.session.server;
    const TZQGOLangDic& d = *lin.form->LANG_DIC;
    SecondClient mori;
    QJsonArray script{QJsonObject{{"do", "chess_rooms"}}, QJsonObject{{"do", "login"}, {"id", "mori"}}};
    for (const QJsonValue& step : mori_Terms("ichs", Room, QStringLiteral("agree")))
        script.append(step);
    const QString linSaidNo = QStringLiteral("Lin ") + d.MSG_REGM_DENY;
    for (const QJsonObject& step : {
             QJsonObject{{"do", "chess_wait_start"}, {"room", Room}},
             QJsonObject{{"do", "chess_play"}, {"room", Room}, {"record", QJsonArray{"e2e4"}}, {"upto", 1}},
             QJsonObject{{"do", "chess_button"}, {"room", Room}, {"name", "Btn_ToLoss"}},
             QJsonObject{{"do", "answer"}, {"yes", true}},
             QJsonObject{{"do", "chess_wait_over"}, {"room", Room}},
             QJsonObject{{"do", "answer"}, {"yes", true}, {"as", "rematch_asked"}},
             QJsonObject{{"do", "chess_wait_room"}, {"room", Room}, {"info", linSaidNo}, {"as", "told"}},
             QJsonObject{{"do", "wait_signal"}, {"name", "never"}}})
        script.append(step);
    ASSERT_TRUE(mori.start(QStringLiteral("mori"), server.tcpPort, server.udpPort, script));
    ASSERT_TRUE(mori.wait_Step("login", ChessWaitMs * 3).value("ok").toBool());

    lin.propose_Terms<TZQChessKind::International>();
    ASSERT_TRUE(lin.ask_Mori(&TFrameHall::MenuUs_AplyICHS));
    ASSERT_TRUE(wait_Until([&] { return lin.room<TZQChessKind::International>(Room); }, ChessWaitMs));
    TFrameICHSPlayRoom& room = *lin.room<TZQChessKind::International>(Room);
    ASSERT_TRUE(wait_Until([&] { return room.is_InGaming(); }, ChessWaitMs));
    QString asked;
    lin.driver.on<TDialogSysInfoQuery>([&asked](TDialogSysInfoQuery& q) {
        asked = q.Label_Info->text().trimmed();
        q.Btn_Cancel->click();
    });
    ASSERT_TRUE(lin.play(room, {"e2e4"}, 1));
    const QJsonObject moriAsked = mori.wait_Step("rematch_asked", ChessWaitMs);
    ASSERT_TRUE(moriAsked.value("ok").toBool()) << chessPair_Traffic(server);
    EXPECT_EQ(moriAsked.value("text").toString(), d.MSG_REGM_BWTRS);
    ASSERT_TRUE(wait_Until([&] { return lin.driver.handlers.isEmpty(); }, ChessWaitMs));
    EXPECT_EQ(asked, d.MSG_REGM_BWTRS);
    ASSERT_TRUE(mori.wait_Step("told", ChessWaitMs).value("ok").toBool()) << chessPair_Traffic(server);
    EXPECT_TRUE(room.info_Text().contains(d.MSG_GAMEPLAYCANCEL)) << room.info_Text().toStdString();
    EXPECT_TRUE(room.get_ChallengerId().isEmpty());
    lin.open_Menu(room, QStringLiteral("mori"));
    EXPECT_TRUE(lin.form->MenuUs_PlayApply->isEnabled());
    EXPECT_TRUE(wait_Until([&] { return room.Btn_BgDiscuss->isEnabled(); }, ChessWaitMs));
}
