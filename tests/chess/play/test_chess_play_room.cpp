// The chess play room of both games over the real main window, bean and
// scripted game server: a timed game by board clicks to its result, peers'
// moves checked by turn and colour, the clock running out, and the record.

#include "tests/chess/play/ChessBoardClick.h"
#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"
#include "tests/client/RemovalUnderQuestion.h"

#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CDlgChessQPStudy.h"
#include "chess/play/CFrameChessPlayRoom.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "client/CZQRoomUserList.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "dlgfrms/CDlgChessGmConsult.h"
#include "platform/audio/MemoryAudioSystem.h"
#include "platform/audio/WavePlayer.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/bets/CDialogToBet.h"
#include "rooms/bets/CFrameBetBar.h"
#include "dlgfrms/CDialogRecShortMsg.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "rooms/play/CZQPlayersColumn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"
#include "tests/support/CutCaptions.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Opening half-moves of each game on board points: first side, reply, and a
// reply made with the first side's piece (which a peer may not send).
template <TZQChessKind K> struct PlayRoomGame;
template <> struct PlayRoomGame<TZQChessKind::International> {
    static constexpr TZQChessKind Kind = TZQChessKind::International;
    static constexpr TPoint first[2] = {TPoint(4, 6), TPoint(4, 4)};
    static constexpr TPoint reply[2] = {TPoint(4, 1), TPoint(4, 3)};
    static constexpr TPoint wrongColour[2] = {TPoint(3, 6), TPoint(3, 4)};
    static constexpr TPoint secondReply[2] = {TPoint(3, 1), TPoint(3, 3)};
    static constexpr TPoint secondFirst[2] = {TPoint(3, 6), TPoint(3, 4)};
    static constexpr int Offset = 10000;
    static constexpr const char* Ext = "*.icf";
    // Lin's level, wins and losses in this game (tests/peers/chess_rooms.json).
    static constexpr int linRecord[3] = {6, 4, 1};
};
template <> struct PlayRoomGame<TZQChessKind::Chinese> {
    static constexpr TZQChessKind Kind = TZQChessKind::Chinese;
    static constexpr TPoint first[2] = {TPoint(2, 6), TPoint(2, 5)};
    static constexpr TPoint reply[2] = {TPoint(2, 3), TPoint(2, 4)};
    static constexpr TPoint wrongColour[2] = {TPoint(6, 6), TPoint(6, 5)};
    static constexpr TPoint secondReply[2] = {TPoint(6, 3), TPoint(6, 4)};
    static constexpr TPoint secondFirst[2] = {TPoint(6, 6), TPoint(6, 5)};
    static constexpr int Offset = 0;
    static constexpr const char* Ext = "*.ccf";
    static constexpr int linRecord[3] = {5, 3, 2};
};

template <class Game> class ChessPlayRoom : public ::testing::Test {
protected:
    using Room = TFrameChessPlayRoom<Game::Kind>;
    using Rule = typename Room::Rule;
    static constexpr int GameKind = int(Game::Kind);

    MainFormSession session;
    platform::MemoryAudioSystem audio;
    TestModalDriver modal;
    Room* room = nullptr;
    qint64 nowMs = 0;
    // Further makers a test registers before the room opens.
    std::function<void(TMainForm&, TZQRoomMakers&)> more_Makers;

    void TearDown() override { platform::WavePlayer::stop(); }

    // Logged in as "tester", in room 301 of the owner with the challenger.
    ::testing::AssertionResult enter_Room(const QString& owner = QStringLiteral("lin"),
                                          const QString& challenger = QStringLiteral("tester")) {
        // The owner is asked for terms first; these tests give them directly.
        const bool ownRoom = owner == QStringLiteral("tester");
        if (ownRoom)
            modal.template on<TDlgChessGmConsult<Game::Kind>>(
                [](TDlgChessGmConsult<Game::Kind>& terms) { terms.reject(); });
        const auto loggedIn = log_In(QStringLiteral("chess_rooms.json"), QStringLiteral("tester"));
        if (!loggedIn)
            return loggedIn;
        TMainForm* form = session.form.get();
        if (!wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000))
            return ::testing::AssertionFailure() << "no hall";
        session.server.push(1, 30007 - 10000 + Game::Offset, QJsonArray{301, owner, challenger});
        if (!wait_Until([&] { return dynamic_cast<Room*>(form->get_RoomFrame(301)); }, 5000))
            return ::testing::AssertionFailure() << "no room";
        room = dynamic_cast<Room*>(form->get_RoomFrame(301));
        if (ownRoom && !wait_Until([&] { return modal.handlers.isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no terms dialog";
        room->NowMs = [this] { return nowMs; };
        return ::testing::AssertionSuccess();
    }
    // The main window with both beans and this game's play room, logged in as user.
    ::testing::AssertionResult log_In(const QString& scenario, const QString& user) {
        const auto started = open_Window(scenario);
        if (started)
            type_Login(*session.form->frame_login, user, QStringLiteral("pw"));
        return started;
    }
    // The server and the main window with both beans and this game's play room, before the login.
    ::testing::AssertionResult open_Window(const QString& scenario) {
        const auto started = session.start(scenario);
        if (!started)
            return started;
        TMainForm* form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.ChessRooms[{GameKind, RoomTypePlayer}] = [form]() -> TZQGoFrameInterface* {
            return new Room(*form);
        };
        if (more_Makers)
            more_Makers(*form, makers);
        form->set_RoomMakers(makers);
        // Moves land at once, so that the next click is not swallowed by an animation.
        form->RES_MIX->IC_StoneMove = false;
        show_Started(form);
        return ::testing::AssertionSuccess();
    }
    // Terms as the bean leaves them: the own colour and one undo.
    void start_Game(int base, int step, int sec, int colour) {
        Rule rule;
        rule.time_base = base;
        rule.time_step = step;
        rule.time_sec = sec;
        rule.stone_col = colour;
        rule.game_type = 1;
        rule.regt_count = 1;
        room->set_GmRule(rule);
        room->set_GmStart();
    }
    int head(int ichs) const { return ichs - 10000 + Game::Offset; }
    QList<QJsonArray> sent(int ichsHead) const { return session.server.heads(head(ichsHead)); }
    bool wait_Sent(int ichsHead, int count = 1) {
        return wait_Until([&] { return sent(ichsHead).size() >= count; }, 5000);
    }
    void push_Move(const TPoint (&move)[2], int lefttime) {
        QJsonArray body{301, lefttime, move[0].x(), move[0].y(), move[1].x(), move[1].y()};
        if constexpr (Game::Kind == TZQChessKind::International)
            body.append(0);
        session.server.push(0, head(30101), body);
    }
    static QJsonArray move_Json(const TPoint (&move)[2]) {
        QJsonArray items{move[0].x(), move[0].y(), move[1].x(), move[1].y()};
        if constexpr (Game::Kind == TZQChessKind::International)
            items.append(0);
        return items;
    }
    // The scripted pair of players (tests/peers/chess_players.py) on this
    // session's server: the first move, the reply too when asked, then options.
    void start_Players(QProcess& players, bool withReply, const QStringList& options = {}) {
        QJsonArray moves;
        moves.append(move_Json(Game::first));
        if (withReply)
            moves.append(move_Json(Game::reply));
        players.start(QStringLiteral("python3"),
                      QStringList{qEnvironmentVariable("ZQ_SOURCE_DIR") +
                                      QStringLiteral("/tests/peers/chess_players.py"),
                                  QString::number(session.server.tcpPort), QString::number(Game::Offset),
                                  QString::fromUtf8(QJsonDocument(moves).toJson(QJsonDocument::Compact))} +
                          options);
    }
    // The room number the players' script prints once their room is made; -1 when none comes.
    int read_PlayersRoom(QProcess& players) {
        if (!wait_Until([&] { return players.canReadLine(); }, 10000))
            return -1;
        return players.readLine().trimmed().split(' ').value(1).toInt();
    }
    // The players' room entered from the hall once the hall lists it; null when it does not open.
    Room* watch_PlayersRoom(int roomNumber) {
        TMainForm& form = *session.form;
        if (!wait_Until([&] { return form.frame_hall->get_RoomInfo_InAll(roomNumber); }, 5000))
            return nullptr;
        form.dotrs_AppComInRoom(roomNumber);
        wait_Until([&] { return dynamic_cast<Room*>(form.get_RoomFrame(roomNumber)); }, 5000);
        return dynamic_cast<Room*>(form.get_RoomFrame(roomNumber));
    }
    // A click in the middle of the board point's screen cell.
    void click_RoomPoint(const TPoint& model) {
        EXPECT_TRUE(click_ChessPoint(room->play_Manager(), model)) << "no pixel for the point";
    }
    void click_Move(const TPoint (&move)[2]) {
        click_RoomPoint(move[0]);
        click_RoomPoint(move[1]);
    }
};

using PlayRoomGames =
    ::testing::Types<PlayRoomGame<TZQChessKind::Chinese>, PlayRoomGame<TZQChessKind::International>>;
TYPED_TEST_SUITE(ChessPlayRoom, PlayRoomGames);

TYPED_TEST(ChessPlayRoom, TimedGameByClicksToTheResultAndTheSavedRecord) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    EXPECT_EQ(room->get_RoomType(), RoomTypePlayer);
    EXPECT_TRUE(room->is_InPlyGming());
    // The terms in the information pane and the limit labels.
    const QString info = room->info_Text();
    EXPECT_TRUE(info.contains("  " + d.GAME_TPCONT + "\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("  " + d.GAME_TIMEBASE + " :1" + d.GAME_TIMEMINS + " ; " +
                              d.GAME_ONESTEPTIME + " :30" + d.GAME_TIMESECS + " ; " +
                              d.GAME_TIMESECST + " :10" + d.GAME_TIMESECS))
        << info.toStdString();
    EXPECT_TRUE(info.contains("  " + d.GAME_PMTREGRET + " :1" + d.GAME_COUNTCAP)) << info.toStdString();
    EXPECT_EQ(room->Label_StpTmInfo->text(), QString(d.GAME_LMSTPTMCAP).replace("%S1%", "30"));

    // Five seconds of thinking, then the own move carries the main time left.
    this->nowMs = 5000;
    room->tick_Clock();
    this->click_Move(TypeParam::first);
    ASSERT_TRUE(this->wait_Sent(30101));
    QJsonArray body = this->sent(30101)[0][2].toArray();
    EXPECT_EQ(body[0].toInt(), 301);
    EXPECT_EQ(body[1].toInt(), 55);
    EXPECT_EQ(body[2].toInt(), TypeParam::first[0].x());
    EXPECT_EQ(body[5].toInt(), TypeParam::first[1].y());
    EXPECT_EQ(body.size(), TypeParam::Kind == TZQChessKind::International ? 7 : 6);

    // A peer's move with the own colour's piece is dropped with a line; the
    // right reply is played and the own clock runs again.
    const int lines = int(room->info_Text().size());
    this->push_Move(TypeParam::wrongColour, 50);
    ASSERT_TRUE(wait_Until([&] { return int(room->info_Text().size()) > lines; }, 5000));
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 1);
    this->push_Move(TypeParam::reply, 50);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideBlack).Base, 50);
    EXPECT_TRUE(room->play_Manager().Game_Turn);
    // On the own turn a peer's move is dropped, however sound on the board.
    const int before = int(room->info_Text().size());
    this->push_Move(TypeParam::secondReply, 45);
    ASSERT_TRUE(wait_Until([&] { return int(room->info_Text().size()) > before; }, 5000));
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 2);

    // The server's result: the information pane, a record file that reads
    // back, and the challenger's room becomes watched.
    this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", "WM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    EXPECT_TRUE(room->info_Text().contains(d.MSG_GAMEOVER));
    EXPECT_EQ(room->get_RoomType(), RoomTypeWatcher);
    const QString path = room->saved_RecordPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(room->info_Text().contains(TZQPlatformNotices::record_SavedIn(d, path)));
    typename TestFixture::Room::Mng::QiPu record;
    ASSERT_EQ(record.loadFromFile(path), 1);
    EXPECT_EQ(record.stone_id.size(), 2);
    EXPECT_EQ(record.game_result, "WM+");

    // The owner's review reaches the challenger: it starts and steps back.
    this->session.server.push(1, this->head(30242), 301);
    ASSERT_TRUE(wait_Until([&] { return room->Is_Discuss; }, 5000));
    EXPECT_FALSE(room->is_SelfChgDiscuss());
    this->session.server.push(1, this->head(30244), QJsonArray{301, 1});
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().Index_QPStep == 1; }, 5000));
    EXPECT_FALSE(room->Btn_goPres->isEnabled());
}

TYPED_TEST(ChessPlayRoom, OwnerReviewsTheFinishedGameWithAStudyLineAndAMark) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("tester"), QStringLiteral("lin")));
    auto* room = this->room;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    this->click_Move(TypeParam::first);
    ASSERT_TRUE(this->wait_Sent(30101));
    this->push_Move(TypeParam::reply, 50);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    this->session.server.push(1, this->head(30116), QJsonArray{301, "tester", "WM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    // The owner's room stays a play room; the review waits for the server.
    EXPECT_EQ(room->get_RoomType(), RoomTypePlayer);
    EXPECT_FALSE(room->Btn_BgDiscuss->isEnabled());
    this->session.server.push(0, this->head(30240), 301);
    ASSERT_TRUE(wait_Until([&] { return room->Btn_BgDiscuss->isEnabled(); }, 5000));

    click(room->Btn_BgDiscuss);
    ASSERT_TRUE(this->wait_Sent(30241));
    EXPECT_TRUE(room->is_SelfChgDiscuss());
    // The review tools stand in for the game tools and name who controls.
    EXPECT_EQ(room->Label_ChgUsNick->text(), QStringLiteral("Tester"));
    EXPECT_TRUE(room->Panel_GmStudyTools->isVisibleTo(room));
    EXPECT_FALSE(room->Panel_LeftBtomTools->isVisibleTo(room));
    // Every review tool shows its whole caption, in a second line if need be.
    const auto captionsFit = [room] {
        for (QAbstractButton* tool : room->Panel_GmStudyTools->template findChildren<QAbstractButton*>())
            if (!tool->text().isEmpty() && tool->width() < tool->sizeHint().width())
                return false;
        return true;
    };
    EXPECT_TRUE(wait_Until(captionsFit, 5000));
    click(room->Btn_goPres);
    ASSERT_TRUE(this->wait_Sent(30243));
    EXPECT_EQ(this->sent(30243)[0][2].toArray(), (QJsonArray{301, 1}));
    click(room->Btn_Study);
    ASSERT_TRUE(this->wait_Sent(30255));
    EXPECT_FALSE(room->Btn_goNext->isEnabled());
    // A study move with the reply's piece, then a letter mark on a point.
    this->click_Move(TypeParam::reply);
    ASSERT_TRUE(this->wait_Sent(30263));
    room->ChkBox_AddMark->setChecked(true);
    this->click_RoomPoint(TypeParam::first[0]);
    ASSERT_TRUE(this->wait_Sent(30265));
    const QJsonArray mark = this->sent(30265)[0][2].toArray();
    EXPECT_EQ(mark[0].toInt(), 301);
    EXPECT_EQ(mark[1].toArray()[0].toString(), "A");
    EXPECT_EQ(mark[1].toArray()[1].toInt(), TypeParam::first[0].x());
}

TYPED_TEST(ChessPlayRoom, TitleNamesGamePlayersColoursTypeReviewAndResult) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    const QString game = ichs ? d.CAP_CPICHS_AB : d.CAP_CPCCHS_AB;
    const QString first = ichs ? d.CAP_WHITE : d.CAP_RED;
    const QString head = "301" + d.USPOS_ROOMHD + game + d.USPOS_RMGM + "   ";
    EXPECT_EQ(room->get_FrameTitleInfo(), head);
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    const QString players = room->Label_BlackName->text() + "【" + d.CAP_BLACK + "】 VS  " +
                            room->Label_WTName->text() + "【" + first + "】   ";
    EXPECT_TRUE(room->Label_BlackName->text().startsWith("Lin ( ")) << room->Label_BlackName->text().toStdString();
    EXPECT_EQ(room->get_FrameTitleInfo(), head + players + d.FMT_GMCT + "  ");
    this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", ichs ? "WM+" : "RM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    EXPECT_EQ(room->get_FrameTitleInfo(),
              head + players + d.FMT_GMCT + "  " + (ichs ? d.MSG_GMOVWTW_M : d.MSG_GMOVRDW_M));
    // The owner's review: marked in the title; its owner's buttons are not
    // there for the challenger.
    this->session.server.push(1, this->head(30242), 301);
    ASSERT_TRUE(wait_Until([&] { return room->Is_Discuss; }, 5000));
    EXPECT_TRUE(room->get_FrameTitleInfo().startsWith(head + d.FMT_FUPAN + "   " + players));
    EXPECT_TRUE(this->session.form->windowTitle().contains(d.FMT_FUPAN)) << this->session.form->windowTitle().toStdString();
    for (QPushButton* owned : {room->Btn_BgDiscuss, room->Btn_RecPower, room->Btn_DiscussOver})
        EXPECT_FALSE(owned->isVisibleTo(room)) << owned->text().toStdString();
    // A rule of no known game type ends the title after the players.
    typename TestFixture::Rule rule = room->get_GmRule();
    rule.game_type = 0;
    room->set_GmRule(rule);
    EXPECT_TRUE(room->get_FrameTitleInfo().endsWith(players));
}

TYPED_TEST(ChessPlayRoom, EnteringSetsTheRoomsChatBanAndTheBoardsSound) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_rooms.json"), QStringLiteral("tester")));
    TMainForm* form = this->session.form.get();
    ASSERT_TRUE(wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000));
    using Room = typename TestFixture::Room;
    const auto boardSound = [](Room* room) {
        if constexpr (TypeParam::Kind == TZQChessKind::International)
            return room->play_Manager().get_StoneSoundAffect();
        else
            return room->play_Manager().get_IsPlaySound();
    };
    const TZQGOLangDic& d = *form->LANG_DIC;
    const auto tips = [](Room* room, const QString& text) {
        return room->WBsw_ChatInfo->toPlainText().count(text);
    };
    // The sound scope of the settings: none, then every room.
    const struct {
        int room;
        int scope;
        bool forbidden;
        bool sound;
    } entries[] = {{301, 0, true, false}, {302, 3, false, true}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.room);
        form->SETTING_DIC->INFO_STSDAFFECT = e.scope;
        if (e.forbidden)
            form->FbdRm_ChatList.append(e.room);
        this->session.server.push(1, this->head(30007), QJsonArray{e.room, "lin", "kai"});
        ASSERT_TRUE(wait_Until([&] { return dynamic_cast<Room*>(form->get_RoomFrame(e.room)); }, 5000));
        auto* room = dynamic_cast<Room*>(form->get_RoomFrame(e.room));
        EXPECT_EQ(boardSound(room), e.sound);
        EXPECT_EQ(room->Edit_Chat->isEnabled(), !e.forbidden);
        // Entering tells the right once, also the right every room starts with.
        EXPECT_EQ(tips(room, d.MSG_FORBIDMSG_SHOW), e.forbidden ? 1 : 0);
        EXPECT_EQ(tips(room, d.MSG_PERMITMSG_SHOW), e.forbidden ? 0 : 1);
    }
}

TYPED_TEST(ChessPlayRoom, ARematchStartsWithoutTheLastGamesResult) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    TMainForm* form = this->session.form.get();
    const TZQGOLangDic& d = *form->LANG_DIC;
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    const QString result = ichs ? d.MSG_GMOVWTW_M : d.MSG_GMOVRDW_M;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", ichs ? "WM+" : "RM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    ASSERT_TRUE(room->get_FrameTitleInfo().endsWith(result));
    // The owner started the new game; the challenger hears of it.
    this->session.server.push(0, this->head(30226), 301);
    ASSERT_TRUE(wait_Until([&] { return room->is_InGaming(); }, 5000));
    EXPECT_FALSE(room->get_FrameTitleInfo().contains(result)) << room->get_FrameTitleInfo().toStdString();
    EXPECT_FALSE(form->windowTitle().contains(result)) << form->windowTitle().toStdString();
}

// A rematch question: its caption and text are kept, and it is answered yes or no.
void answer_Rematch(TestModalDriver& modal, QStringList& asked, bool yes) {
    modal.on<TDialogSysInfoQuery>([&asked, yes](TDialogSysInfoQuery& q) {
        asked << q.windowTitle() << q.Label_Info->text().trimmed();
        (yes ? q.Btn_OK : q.Btn_Cancel)->click();
    });
}

template <TZQChessKind Kind> QString rematch_Caption(const TZQGOLangDic& d) {
    return d.MSG_REGM + QStringLiteral("( 301 ") + d.*TZQChessBeanTraits<Kind>::RoomGameName +
           QStringLiteral(" )");
}

TYPED_TEST(ChessPlayRoom, TheRivalsRematchChangesColoursAndARefusalLeavesNoGame) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    using Room = typename TestFixture::Room;
    TMainForm* form = this->session.form.get();
    const TZQGOLangDic& d = *form->LANG_DIC;
    const QString caption = rematch_Caption<TypeParam::Kind>(d);
    const auto gameOver = [&] {
        this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", "ST"});
        return wait_Until([&] { return !room->is_InGaming(); }, 5000);
    };
    this->start_Game(1, 30, 10, Room::OwnColourBlack);
    ASSERT_TRUE(gameOver());

    // The same game type: black becomes the first side, answered as the rival.
    QStringList asked;
    answer_Rematch(this->modal, asked, true);
    this->session.server.push(0, this->head(30222), QJsonArray{301, 1});
    ASSERT_TRUE(this->wait_Sent(30223));
    EXPECT_EQ(asked, (QStringList{caption, d.MSG_REGM_BWTRS}));
    EXPECT_EQ(this->sent(30223)[0][2].toArray(), (QJsonArray{301, true}));
    EXPECT_TRUE(this->sent(30221).isEmpty());
    EXPECT_EQ(room->get_GmRule().stone_col, Room::OwnColourFirst);
    this->session.server.push(0, this->head(30226), 301);
    ASSERT_TRUE(wait_Until([&] { return room->is_InGaming(); }, 5000));
    EXPECT_TRUE(room->play_Manager().Game_Turn);

    // The server names the first side: lin, so the own side is black.
    ASSERT_TRUE(gameOver());
    asked.clear();
    answer_Rematch(this->modal, asked, true);
    this->session.server.push(0, this->head(30232), QJsonArray{301, "lin"});
    ASSERT_TRUE(this->wait_Sent(30233));
    EXPECT_EQ(asked, (QStringList{caption, d.MSG_REGM_SELFYD}));
    EXPECT_EQ(this->sent(30233)[0][2].toArray(), (QJsonArray{301, true}));
    EXPECT_EQ(room->get_GmRule().stone_col, Room::OwnColourBlack);
    this->session.server.push(0, this->head(30236), 301);
    ASSERT_TRUE(wait_Until([&] { return room->is_InGaming(); }, 5000));
    EXPECT_FALSE(room->play_Manager().Game_Turn);

    // Another game type is named, and refused: the challenger is gone, so the
    // owner's start that follows begins nothing.
    ASSERT_TRUE(gameOver());
    asked.clear();
    answer_Rematch(this->modal, asked, false);
    this->session.server.push(0, this->head(30222), QJsonArray{301, 2});
    ASSERT_TRUE(this->wait_Sent(30223, 2));
    EXPECT_EQ(asked, (QStringList{caption, d.MSG_REGM_COLGMTPCG}));
    EXPECT_EQ(this->sent(30223)[1][2].toArray(), (QJsonArray{301, false}));
    EXPECT_TRUE(room->get_ChallengerId().isEmpty());
    EXPECT_EQ(room->get_GmRule().game_type, 1);
    this->session.server.push(0, this->head(30226), 301);
    // Messages are handled in order: once the next room stands, the start was seen.
    this->session.server.push(1, this->head(30201), 302);
    ASSERT_TRUE(wait_Until([&] { return form->get_RoomFrame(302); }, 5000));
    EXPECT_FALSE(room->is_InGaming());
}

TYPED_TEST(ChessPlayRoom, TheOwnerStartsAnAgreedRematchAndHearsOfARefusal) {
    using Room = typename TestFixture::Room;
    using Terms = TDlgChessGmConsult<TypeParam::Kind>;
    this->modal.template on<Terms>([](Terms& terms) { terms.Btn_AgreeClick(); });
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_rooms.json"), QStringLiteral("tester")));
    TMainForm* form = this->session.form.get();
    const TZQGOLangDic& d = *form->LANG_DIC;
    ASSERT_TRUE(wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000));
    this->session.server.push(1, this->head(30007), QJsonArray{301, "tester", "lin"});
    ASSERT_TRUE(this->wait_Sent(30051));
    auto* room = dynamic_cast<Room*>(form->get_RoomFrame(301));
    ASSERT_TRUE(room);
    room->NowMs = [this] { return this->nowMs; };
    // Lin agrees to the owner's terms: the owner starts the first game.
    this->session.server.push(1, this->head(30053), QJsonArray{0, 301});
    ASSERT_TRUE(wait_Until([&] { return room->is_InGaming(); }, 5000));
    const int played = room->get_GmRule().stone_col;
    const int otherType = room->get_GmRule().game_type == 2 ? 1 : 2;
    const auto gameOver = [&] {
        this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", "ST"});
        return wait_Until([&] { return !room->is_InGaming(); }, 5000);
    };
    ASSERT_TRUE(gameOver());

    QStringList asked;
    answer_Rematch(this->modal, asked, true);
    this->session.server.push(0, this->head(30220), QJsonArray{301, otherType});
    ASSERT_TRUE(this->wait_Sent(30221));
    EXPECT_EQ(asked, (QStringList{rematch_Caption<TypeParam::Kind>(d), d.MSG_REGM_COLGMTPCG}))
        << asked.join('|').toStdString();
    EXPECT_EQ(this->sent(30221)[0][2].toArray(), (QJsonArray{301, true}));
    EXPECT_EQ(room->get_GmRule().stone_col,
              played == Room::OwnColourBlack ? Room::OwnColourFirst : Room::OwnColourBlack);
    EXPECT_EQ(room->get_GmRule().game_type, otherType);
    // Both agreed: the owner asks for the start and plays.
    this->session.server.push(1, this->head(30224), QJsonArray{301, true});
    ASSERT_TRUE(this->wait_Sent(30225));
    EXPECT_EQ(this->sent(30225)[0][2].toInt(), 301);
    EXPECT_TRUE(room->is_InGaming());

    // Lin refuses the next one: the owner is told and has no challenger left.
    ASSERT_TRUE(gameOver());
    answer_Rematch(this->modal, asked, true);
    this->session.server.push(0, this->head(30220), QJsonArray{301, otherType});
    ASSERT_TRUE(this->wait_Sent(30221, 2));
    this->session.server.push(1, this->head(30224), QJsonArray{301, false});
    const QString denied = QStringLiteral("Lin ") + d.MSG_REGM_DENY;
    ASSERT_TRUE(wait_Until([&] { return room->info_Text().contains(denied); }, 5000))
        << room->info_Text().toStdString();
    EXPECT_TRUE(room->get_ChallengerId().isEmpty());
    EXPECT_EQ(this->sent(30225).size(), 1);
}

TYPED_TEST(ChessPlayRoom, LeavingTheRoomLeavesFullScreen) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("lin"), QStringLiteral("kai")));
    TMainForm* form = this->session.form.get();
    click(this->room->Btn_FullScreenP);
    ASSERT_TRUE(form->Is_FullScreen);
    click(this->room->Btn_RExtRoom);
    ASSERT_TRUE(wait_Until([&] { return !form->get_RoomFrame(301); }, 5000));
    EXPECT_FALSE(form->Is_FullScreen);
}

TYPED_TEST(ChessPlayRoom, TheBlackOwnersReviewTurnsTheBoardAndItsPanelsTogether) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("tester"), QStringLiteral("lin")));
    auto* room = this->room;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourBlack);
    // The lower panel belongs to the side at the bottom of the board.
    const auto panelsFollowBoard = [room] {
        const bool firstLower = room->Panel_FstUser->y() > room->Panel_SctUser->y();
        return firstLower == room->play_Manager().get_FirstDown();
    };
    EXPECT_FALSE(room->play_Manager().get_FirstDown());
    EXPECT_TRUE(panelsFollowBoard());
    this->session.server.push(1, this->head(30116), QJsonArray{301, "tester", "ST"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    this->session.server.push(0, this->head(30240), 301);
    ASSERT_TRUE(wait_Until([&] { return room->Btn_BgDiscuss->isEnabled(); }, 5000));
    click(room->Btn_BgDiscuss);
    ASSERT_TRUE(room->Is_Discuss);
    EXPECT_TRUE(room->play_Manager().get_FirstDown());
    EXPECT_TRUE(panelsFollowBoard());
    click(room->Btn_DiscussOver);
    ASSERT_FALSE(room->Is_Discuss);
    EXPECT_TRUE(panelsFollowBoard());
}

TYPED_TEST(ChessPlayRoom, ComingBackIntoAnUnfinishedGameTakesTheSideTheServerNames) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_rooms.json"), QStringLiteral("tester")));
    TMainForm* form = this->session.form.get();
    ASSERT_TRUE(wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000));
    using Room = typename TestFixture::Room;
    const auto first = TypeParam::first;
    QJsonArray move{first[0].x(), first[0].y(), first[1].x(), first[1].y()};
    if constexpr (TypeParam::Kind == TZQChessKind::International)
        move.append(0);
    QJsonArray moves;
    moves.append(move);
    // The owner lin plays the first side; the rule's colour is lin's, not the own one.
    const QJsonArray rule{302, QJsonArray{1, 30, 10}, QJsonArray{1, 1, 1}};
    const auto back = [&](int room, const QString& owner) {
        this->session.server.push(1, this->head(30215),
                                  QJsonArray{room, 40, 55, owner, "tester", false, 1, rule, moves,
                                             QJsonArray{owner, "tester", "kai"}});
    };
    // Either player unknown: the room goes again.
    back(303, "nobody");
    back(302, "lin");
    ASSERT_TRUE(wait_Until([&] { return dynamic_cast<Room*>(form->get_RoomFrame(302)); }, 5000));
    EXPECT_TRUE(wait_Until([&] { return !form->get_RoomFrame(303); }, 5000));
    auto* room = dynamic_cast<Room*>(form->get_RoomFrame(302));
    EXPECT_EQ(room->get_GmRule().stone_col, Room::OwnColourBlack);
    EXPECT_EQ(room->get_RoomType(), RoomTypePlayer);
    EXPECT_TRUE(room->is_InPlyGming());
    EXPECT_TRUE(room->play_Manager().Game_Turn);
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 1);
    EXPECT_EQ(room->game_Clock().running_Side(), TZQChessGameClock::SideBlack);
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideFirst).Base, 40);
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideBlack).Base, 55);
    EXPECT_TRUE(room->Btn_ToLoss->isEnabled());
    EXPECT_TRUE(room->Panel_LeftBotmBase->isVisibleTo(room));
    EXPECT_TRUE(room->Timer_HeatBeat->isActive());
    EXPECT_TRUE(room->info_Text().contains(form->LANG_DIC->GAME_TPCONT)) << room->info_Text().toStdString();
    EXPECT_TRUE(room->User_List->find_Row("tester"));
    EXPECT_TRUE(room->User_List->find_Row("kai"));
    // The opponent goes and comes back while the box of his absence is open:
    // that box goes, and the box of his return is the only one open.
    const QString away = "lin(Lin)" + form->LANG_DIC->MSG_DISCONNECTSONE;
    const QString told = "Lin(lin)" + form->LANG_DIC->MSG_DISCTCOMBACK;
    auto& boxes = this->session.boxes;
    bool returned = false;
    boxes.holdOpen(
        [&] {
            if (!returned && boxes.texts().contains(away)) {
                returned = true;
                this->session.server.push(1, this->head(30216),
                                          QJsonArray{302, "lin", true, true, 40, 55});
            }
            return boxes.texts().contains(told);
        },
        10000);
    this->session.server.push(0, 1200, QJsonArray{302, "lin", "Lin"});
    ASSERT_TRUE(wait_Until([&] { return boxes.texts().contains(told); }, 10000));
    boxes.holdOpen({}, 0);
    EXPECT_EQ(boxes.texts(), (QStringList{away, told}));
    EXPECT_EQ(boxes.withdrawn(), QStringList{away});
    EXPECT_EQ(boxes.mostOpenAtOnce(), 1);
    EXPECT_TRUE(room->Timer_Cal->isActive());
    EXPECT_FALSE(room->Timer_DisCt->isActive());
    EXPECT_FALSE(room->ShpLabel_DisCont->isVisibleTo(room));
    EXPECT_FALSE(room->play_Manager().Is_InDiscont);
    EXPECT_FALSE(room->info_Text().contains(told));
}

TYPED_TEST(ChessPlayRoom, WatchersClockStopsWhileAPlayerIsAwayAndThePaneTellsOfHisReturn) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("lin"), QStringLiteral("kai")));
    auto* room = this->room;
    typename TestFixture::Rule rule;
    rule.time_base = 1;
    rule.time_step = 30;
    rule.time_sec = 10;
    rule.game_type = 1;
    room->ini_RmInfo_BegLkOn(QStringLiteral("lin"), QStringLiteral("kai"), rule);
    ASSERT_TRUE(room->Timer_Cal->isActive());
    this->session.server.push(0, 1200, QJsonArray{301, "kai", "Kai"});
    ASSERT_TRUE(wait_Until([&] { return room->Timer_DisCt->isActive(); }, 5000));
    EXPECT_FALSE(room->Timer_Cal->isActive());
    // Time that passes meanwhile is nobody's.
    this->nowMs = 20000;
    this->session.server.push(1, this->head(30216), QJsonArray{301, "kai", false, true, 60, 60});
    ASSERT_TRUE(wait_Until([&] { return room->Timer_Cal->isActive(); }, 5000));
    this->nowMs = 21000;
    room->tick_Clock();
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideFirst).Step, 29);
    EXPECT_TRUE(room->info_Text().contains("Kai(kai)" + this->session.form->LANG_DIC->MSG_DISCTCOMBACK))
        << room->info_Text().toStdString();
}

TYPED_TEST(ChessPlayRoom, EnteringAFinishedGameShowsItsRecordLinesWithoutTheDate) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("lin"), QStringLiteral("kai")));
    auto* room = this->room;
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    typename TestFixture::Rule rule;
    rule.time_base = 1;
    rule.time_step = 30;
    rule.time_sec = 10;
    rule.game_type = 2;
    rule.regt_count = 2;
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    room->ini_RmInfo_OVR(rule, {}, QStringLiteral("Lin"), QStringLiteral("Kai"), 12, 0,
                         ichs ? QStringLiteral("WR+") : QStringLiteral("RR+"), QStringLiteral("lin"));
    const QStringList lines = room->info_Text().split('\n');
    const QString result = d.CAP_SGFRESULT + " : " + (ichs ? d.MSG_GMOVWTW_R : d.MSG_GMOVRDW_R);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last(), result) << room->info_Text().toStdString();
    EXPECT_EQ(lines.at(lines.size() - 2), d.GAME_PMTREGRET + " : 2 " + d.GAME_COUNTCAP);
    EXPECT_FALSE(room->info_Text().contains(d.CAP_SGFDATE)) << room->info_Text().toStdString();
    EXPECT_EQ(room->play_Manager().Manul_Chs.game_location, d.APP_TITLE);
    EXPECT_FALSE(room->play_Manager().Manul_Chs.game_datetime.isEmpty());
    EXPECT_EQ(room->Label_BlackName->text(), "Kai (  )");
    EXPECT_EQ(room->get_RoomOwnerId(), "lin");
    EXPECT_EQ(room->get_RoomType(), RoomTypeWatcher);
}

TYPED_TEST(ChessPlayRoom, AReviewEnteredWithoutAKnownOwnerIsLeftWhereTheGameSaysSo) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_rooms.json"), QStringLiteral("tester")));
    TMainForm* form = this->session.form.get();
    ASSERT_TRUE(wait_Until([&] { return form->frame_hall->user_IsInPS("kai"); }, 5000));
    const auto finished = [](int room, const QString& owner) {
        return QJsonArray{QJsonArray{room, QJsonArray{1, 30, 10}, QJsonArray{1, 0, 1}}, QJsonArray{},
                          QJsonArray{"kai"}, "Lin", 5, "Kai", 5, "ST", owner};
    };
    QJsonArray single = finished(302, "nobody");
    single << "kai" << 0;
    QJsonArray study = finished(303, "nobody");
    study << "kai" << 0 << QJsonArray{} << QJsonArray{};
    this->session.server.push(1, this->head(30205), single);
    this->session.server.push(1, this->head(30206), study);
    this->session.server.push(1, this->head(30204), finished(304, "lin"));
    ASSERT_TRUE(wait_Until([&] { return form->get_RoomFrame(304); }, 5000));
    // A review of one line stays open without its owner in chess only; one in
    // a study line never does.
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    EXPECT_EQ(form->get_RoomFrame(302) != nullptr, ichs);
    EXPECT_FALSE(form->get_RoomFrame(303));
}

TYPED_TEST(ChessPlayRoom, UndoAskedByTheOpponentAndGrantedTakesTwoHalfMovesBack) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    this->click_Move(TypeParam::first);
    ASSERT_TRUE(this->wait_Sent(30101));
    this->push_Move(TypeParam::reply, 50);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    this->modal.template on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    this->session.server.push(1, this->head(30102), 301);
    ASSERT_TRUE(this->wait_Sent(30103));
    EXPECT_EQ(this->sent(30103)[0][2].toArray()[0].toInt(), 301);
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 0);
    // The own side is to move again, from the start.
    EXPECT_TRUE(room->play_Manager().Game_Turn);
    this->click_Move(TypeParam::first);
    ASSERT_TRUE(this->wait_Sent(30101, 2));
}

TYPED_TEST(ChessPlayRoom, WatcherTakesEachSidesMovesInTurnOnly) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("lin"), QStringLiteral("kai")));
    auto* room = this->room;
    // The server tells the watcher of the start: first mover, black, terms.
    this->session.server.push(2, this->head(30058),
                              QJsonArray{"lin", "kai", QJsonArray{301, QJsonArray{1, 30, 10}, QJsonArray{1, 0, 1}}});
    ASSERT_TRUE(wait_Until([&] { return room->is_InGaming(); }, 5000));
    EXPECT_EQ(room->get_RoomType(), RoomTypeWatcher);
    // His clicks move nothing and send nothing, before a move and after it.
    const QString opening = chess_BoardText(room->play_Manager());
    this->click_Move(TypeParam::first);
    EXPECT_EQ(chess_BoardText(room->play_Manager()), opening);
    // The terms, the first side at the bottom, and no game buttons but the study.
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    EXPECT_TRUE(room->info_Text().contains(d.GAME_TIMEBASE + " :1")) << room->info_Text().toStdString();
    if constexpr (TypeParam::Kind == TZQChessKind::International)
        EXPECT_TRUE(room->play_Manager().get_IsWhiteDown());
    else
        EXPECT_TRUE(room->play_Manager().get_IsRedDown());
    EXPECT_FALSE(room->Btn_ToLoss->isEnabled());
    EXPECT_FALSE(room->Btn_StandOff->isEnabled());
    EXPECT_TRUE(room->Btn_RStudy->isEnabled());
    EXPECT_TRUE(room->Label_WTName->text().startsWith("Lin ( ")) << room->Label_WTName->text().toStdString();
    this->push_Move(TypeParam::first, 58);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 1; }, 5000));
    EXPECT_TRUE(room->Is_BlackTurn);
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideFirst).Base, 58);
    this->click_Move(TypeParam::wrongColour);
    this->click_Move(TypeParam::reply);
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 1);
    EXPECT_TRUE(this->sent(30101).isEmpty());
    const int lines = int(room->info_Text().size());
    this->push_Move(TypeParam::wrongColour, 57);
    ASSERT_TRUE(wait_Until([&] { return int(room->info_Text().size()) > lines; }, 5000));
    this->push_Move(TypeParam::reply, 55);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    EXPECT_FALSE(room->Is_BlackTurn);
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideBlack).Base, 55);
    // The result leaves a watcher's record unsaved.
    this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", "WM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    EXPECT_TRUE(room->saved_RecordPath().isEmpty());
}

TYPED_TEST(ChessPlayRoom, ARecordThatCannotBeWrittenIsToldInTheInformationPane) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TMainForm& form = *this->session.form;
    // A file where the month's folder belongs: no one, root included, writes below it.
    const QDate today = QDate::currentDate();
    const QString root = TypeParam::Kind == TZQChessKind::International
                             ? form.get_QiPuRtPath_IChs()
                             : form.get_QiPuRtPath_CChs();
    QFile blocker(QDir(root).filePath(QStringLiteral("%1-%2").arg(today.year()).arg(today.month())));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", "WM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    EXPECT_TRUE(room->saved_RecordPath().isEmpty());
    EXPECT_TRUE(room->info_Text().contains(
        TZQPlatformNotices::record_NotSaved(*form.LANG_DIC, "cannot create the record folder")))
        << room->info_Text().toStdString();
}

TYPED_TEST(ChessPlayRoom, ResignationIsAskedFirst) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    QString asked;
    this->modal.template on<TDialogSysInfoQuery>([&asked](TDialogSysInfoQuery& q) {
        asked = q.Label_Info->text().trimmed();
        q.Btn_Cancel->click();
    });
    click(room->Btn_ToLoss);
    ASSERT_TRUE(wait_Until([&] { return this->modal.handlers.isEmpty(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(asked, d.MSG_ACQSURRD);
    EXPECT_TRUE(this->sent(30106).isEmpty());
    EXPECT_EQ(room->play_Manager().Mng_Mode, TestFixture::Room::Mng::ModePlaying);
    this->modal.template on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    click(room->Btn_ToLoss);
    ASSERT_TRUE(this->wait_Sent(30106));
    EXPECT_EQ(this->sent(30106)[0][2].toInt(), 301);
    EXPECT_FALSE(room->Btn_ToLoss->isEnabled());
    EXPECT_FALSE(room->Timer_Cal->isActive());
}

// A manager's removal that arrives while a question of the room is open closes
// the room under it; the answer given afterwards finds no room, and the client
// goes on. Taken off the platform, the client ends.
TYPED_TEST(ChessPlayRoom, ARemovalUnderEachQuestionOfTheRoomLeavesNoRoomAndNoAnswer) {
    ASSERT_TRUE(this->enter_Room());
    TMainForm& form = *this->session.form;
    ScriptedServer& server = this->session.server;
    using Room = typename TestFixture::Room;
    const struct {
        const char* question;
        std::function<void(Room&)> ask;
    } cases[] = {
        {"own draw offer", [](Room& r) { click(r.Btn_StandOff); }},
        {"own resignation", [](Room& r) { click(r.Btn_ToLoss); }},
        {"leaving", [](Room& r) { click(r.Btn_RExtRoom); }},
        {"opponent's undo", [&](Room&) { server.push(1, this->head(30102), 301); }},
        {"opponent's draw offer", [&](Room&) { server.push(1, this->head(30108), 301); }},
    };
    const auto open_Room = [&] {
        server.push(1, this->head(30007), QJsonArray{301, "lin", "tester"});
        return wait_Until([&] { return form.get_RoomFrame(301); }, 5000);
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        if (!std::exchange(first, false)) {
            ASSERT_TRUE(open_Room());
        }
        auto* room = dynamic_cast<Room*>(form.get_RoomFrame(301));
        ASSERT_TRUE(room);
        this->room = room;
        this->start_Game(1, 30, 10, Room::OwnColourFirst);
        ASSERT_TRUE(room->Btn_StandOff->isEnabled());
        RemovalUnderQuestion removal(room, [&] { server.push(1, 2001, 301); });
        c.ask(*room);
        ASSERT_TRUE(wait_Until([&] { return removal.answeredAfterTheRoom; }, 15000));
        ASSERT_TRUE(wait_Until([&] { return !QApplication::activeModalWidget(); }, 5000));
        EXPECT_FALSE(form.get_RoomFrame(301));
        ASSERT_TRUE(round_Trip(form, server));
    }
    for (int ichsHead : {30103, 30106, 30108, 30109})
        EXPECT_TRUE(this->sent(ichsHead).isEmpty()) << ichsHead;
    EXPECT_TRUE(server.heads(990).isEmpty());

    ASSERT_TRUE(open_Room());
    auto* room = dynamic_cast<Room*>(form.get_RoomFrame(301));
    ASSERT_TRUE(room);
    this->room = room;
    this->start_Game(1, 30, 10, Room::OwnColourFirst);
    RemovalUnderQuestion removal(room, [&] { server.push(1, 2003, QJsonValue()); });
    click(room->Btn_ToLoss);
    ASSERT_TRUE(wait_Until([&] { return removal.answeredAfterTheRoom; }, 15000));
    ASSERT_TRUE(wait_Until([&] { return this->session.ended; }, 5000));
    EXPECT_TRUE(this->sent(30106).isEmpty());
}

TYPED_TEST(ChessPlayRoom, AgreedDrawStopsTheClocksUntilTheResult) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    using Mng = typename TestFixture::Room::Mng;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    // The opponent offers on the own turn: agreeing stops the own clock.
    this->modal.template on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    this->session.server.push(1, this->head(30108), 301);
    ASSERT_TRUE(this->wait_Sent(30109));
    EXPECT_EQ(this->sent(30109)[0][2].toArray(), (QJsonArray{301, true}));
    EXPECT_EQ(room->play_Manager().Mng_Mode, Mng::ModePaused);
    EXPECT_FALSE(room->Timer_Cal->isActive());
    // The own offer agreed: the line, and the game stays paused.
    this->session.server.push(1, this->head(30109), QJsonArray{301, true});
    ASSERT_TRUE(wait_Until([&] { return room->info_Text().contains(d.MSG_STDOFFOK); }, 5000));
    EXPECT_EQ(room->play_Manager().Mng_Mode, Mng::ModePaused);
    EXPECT_FALSE(room->Timer_Cal->isActive());
}

TYPED_TEST(ChessPlayRoom, TermsRefusedByTheOwnerShowALineAndFreeTheChallenger) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    room->set_RMType_GMPlay();
    this->session.server.push(1, this->head(30053), QJsonArray{1, 301});
    ASSERT_TRUE(wait_Until([&] { return room->info_Text().contains(d.MSG_GAMEPLAYCANCEL); }, 5000));
    EXPECT_TRUE(room->get_ChallengerId().isEmpty());
    EXPECT_EQ(room->get_RoomType(), RoomTypeWatcher);
    EXPECT_FALSE(this->session.form->USIs_GmRsting);
}

TYPED_TEST(ChessPlayRoom, RoomMenuCallsAManagerAndTheBoardCornerActs) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    room->resize(900, 640);
    room->show();
    // A user who is no manager may only call one.
    click(room->Btn_RMenu);
    ASSERT_TRUE(room->R_UsOptMenu->isVisible());
    EXPECT_TRUE(room->Menu_CallMng->menuAction()->isVisible());
    EXPECT_FALSE(room->Menu_MngJdgGmRes->menuAction()->isVisible());
    room->R_UsOptMenu->hide();
    room->Menu_GmRogue->trigger();
    ASSERT_TRUE(wait_Until([&] { return !this->session.server.heads(2008).isEmpty(); }, 5000));
    EXPECT_EQ(this->session.server.heads(2008)[0], (QJsonArray{0, 2008, QJsonArray{301, "tester", 1, ""}}));

    // The corner: the tool strip hides and shows, the board turns round.
    QWidget* board = room->Panel_LeftTopBase;
    ASSERT_TRUE(wait_Until([&] { return room->Btn_FullScreenP->x() > board->width() / 2; }, 5000));
    EXPECT_LT(room->Btn_ShowCodP->y(), room->Btn_ShowTools->y());
    EXPECT_LT(room->Btn_TrsBoard->y(), room->Btn_ShowCodP->y());
    EXPECT_TRUE(room->Panel_LeftBotmBase->isVisible());
    click(room->Btn_ShowTools);
    EXPECT_FALSE(room->Panel_LeftBotmBase->isVisible());
    // Leaving, the menu and the study stay in the row under the chat, whole.
    for (QPushButton* own : {room->Btn_RStudy, room->Btn_RMenu, room->Btn_RExtRoom}) {
        EXPECT_TRUE(own->isVisible()) << own->text().toStdString();
        EXPECT_GE(own->width(), own->sizeHint().width()) << own->text().toStdString();
        EXPECT_GT(own->mapTo(room, QPoint(0, 0)).y(), room->Edit_Chat->mapTo(room, QPoint(0, 0)).y());
        EXPECT_GE(own->mapTo(room, QPoint(0, 0)).x(), room->Edit_Chat->mapTo(room, QPoint(0, 0)).x());
    }
    click(room->Btn_ShowTools);
    EXPECT_TRUE(room->Panel_LeftBotmBase->isVisible());
    const auto firstDown = [room] {
        if constexpr (TypeParam::Kind == TZQChessKind::International)
            return room->play_Manager().get_IsWhiteDown();
        else
            return room->play_Manager().get_IsRedDown();
    };
    const bool before = firstDown();
    click(room->Btn_TrsBoard);
    EXPECT_NE(firstDown(), before);
}

// Whether a widget, drawn as it stands, has a pixel of the colour.
bool draws_Colour(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

TYPED_TEST(ChessPlayRoom, PlayerPanelsShowFacesTheTimesApartAndWhoseClockRuns) {
    using Room = typename TestFixture::Room;
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const TZQGoResourceMIX& res = *this->session.form->RES_MIX;
    room->resize(1100, 720);
    room->show();
    // The own user plays black against the owner Lin, who has another face.
    this->start_Game(1, 30, 10, Room::OwnColourBlack);
    const auto shows = [](const QLabel* image, const QString& faceid, const TZQGoResourceMIX& pack) {
        const QImage* face = pack.get_UsFace(faceid);
        return face && image->pixmap().toImage() == QPixmap::fromImage(*face).toImage();
    };
    EXPECT_TRUE(shows(room->Image_WTFace, "3", res));
    EXPECT_TRUE(shows(room->Image_BKFace, "1", res));
    EXPECT_FALSE(shows(room->Image_BKFace, "3", res));
    // The board's own side below: black's panel at the bottom, the limits between.
    ASSERT_TRUE(wait_Until([&] { return room->Panel_SctUser->y() > room->Panel_GmTimeInfo->y(); }, 5000));
    EXPECT_LT(room->Panel_FstUser->y(), room->Panel_GmTimeInfo->y());
    EXPECT_GE(room->Panel_GMUsBase->width(), room->Panel_FstUser->width());

    struct Clock {
        TSShapeLabel *main, *step;
        QLabel* sec;
    };
    const Clock first{room->SShp_WTRemTime, room->SShp_WTStepTime, room->Label_WTSecTime};
    const Clock black{room->SShp_BkRemTime, room->SShp_BkStepTime, room->Label_BKSecTime};
    const auto expect_Clock = [](const Clock& c, int base, int step, int sec, bool running) {
        EXPECT_EQ(c.main->get_Caption(), TZQGoUtils::get_TimeStringShow(base));
        EXPECT_EQ(c.step->get_Caption(), TZQGoUtils::get_TimeStringShow(step));
        EXPECT_EQ(c.sec->text(), QString::number(sec));
        EXPECT_EQ(c.main->get_OutBrush().color(), running ? Room::ClockMainActive : Room::ClockIdle);
        EXPECT_EQ(c.step->get_OutBrush().color(), running ? Room::ClockStepActive : Room::ClockIdle);
        // Colours as drawn: the tabs' style sheet hides palettes.
        EXPECT_TRUE(draws_Colour(c.sec, running ? Room::ClockSecActive : Room::ClockIdle));
        EXPECT_TRUE(draws_Colour(c.main, Qt::white));
    };
    expect_Clock(first, 60, 30, 10, true);
    expect_Clock(black, 60, 30, 10, false);
    // Lin moves with 55 s left: black's clock runs, the first side's waits.
    this->push_Move(TypeParam::first, 55);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 1; }, 5000));
    expect_Clock(first, 55, 30, 10, false);
    expect_Clock(black, 60, 30, 10, true);
    // The move's time runs down; the main time is booked when the move is made.
    this->nowMs = 4000;
    room->tick_Clock();
    expect_Clock(black, 60, 26, 10, true);
    // Names with levels, faces and clocks fit the column.
    const QStringList cut = find_CutCaptions(room->Panel_GMUsBase);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();

    // Turning the board turns the panels with it.
    click(room->Btn_TrsBoard);
    EXPECT_GT(room->Panel_FstUser->y(), room->Panel_SctUser->y());
    // Once the game is over neither clock is marked as running.
    this->session.server.push(1, this->head(30116), QJsonArray{301, "lin", "WM+"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    for (const Clock& c : {first, black})
        EXPECT_EQ(c.main->get_OutBrush().color(), Room::ClockIdle);
}

TEST(PlayersColumn, WidensByAThirdOfWhatTheBoardLeavesAndKeepsThePanelsToItsEdge) {
    QWidget column;
    QWidget top(&column), middle(&column), bottom(&column);
    for (QWidget* panel : {&top, &middle, &bottom})
        panel->resize(96, 120);
    const struct {
        int areaWidth, areaHeight, boardWidth, width, left;
    } cases[] = {
        {500, 400, 400, 100, 2},   // the board takes all but the column
        {400, 400, 400, 100, 2},   // narrower than board and column
        {800, 400, 400, 200, 102}, // 300 unused: a third of it, panels to the right edge
        {503, 400, 400, 101, 3},
    };
    for (const auto& c : cases) {
        TZQPlayersColumn::lay_Out(&column, 100, c.areaWidth, c.areaHeight, c.boardWidth,
                                  {&top, &middle, &bottom}, 3);
        EXPECT_EQ(column.width(), c.width) << c.areaWidth;
        EXPECT_EQ(bottom.x(), c.left) << c.areaWidth;
        EXPECT_EQ(top.y(), 3);
        EXPECT_EQ(middle.y(), (c.areaHeight - 120) / 2);
        EXPECT_EQ(bottom.y(), c.areaHeight - 120 - 2);
    }
}

TYPED_TEST(ChessPlayRoom, GameOverAnimationByResultAndOwnColour) {
    using Room = typename TestFixture::Room;
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    const QString first = ichs ? QStringLiteral("W") : QStringLiteral("R");
    const int firstWins = ichs ? 2 : 3, firstLoses = ichs ? 5 : 6;
    const struct {
        QString result;
        int watcher, first, black;
    } cases[] = {
        {"NOUSE", -1, -1, -1},
        {"st", 7, 7, 7},
        {"SJT", 7, 7, 7},
        {first + "M+", firstWins, firstWins, 4},
        {first + "J+", firstWins, firstWins, 4},
        {first + "T-", 1, firstLoses, 1},
        {first + "R-", 1, firstLoses, 1},
        {"REVOKE", 1, firstLoses, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Room::get_GmOverFlashID(c.result, -1), c.watcher) << c.result.toStdString();
        EXPECT_EQ(Room::get_GmOverFlashID(c.result, Room::OwnColourFirst), c.first) << c.result.toStdString();
        EXPECT_EQ(Room::get_GmOverFlashID(c.result, Room::OwnColourBlack), c.black) << c.result.toStdString();
    }
    // Stalemate draws only in international chess.
    EXPECT_EQ(Room::get_GmOverFlashID("WH+", -1), ichs ? 7 : 1);
}

TYPED_TEST(ChessPlayRoom, OwnClockRunningOutClaimsOnceAndLateTicksCatchUp) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    // No main time: both sides count down 3 s a move.
    this->start_Game(0, 30, 3, TestFixture::Room::OwnColourFirst);
    this->nowMs = 2000;
    room->tick_Clock();
    EXPECT_EQ(room->game_Clock().side(TZQChessGameClock::SideFirst).Sec, 1);
    EXPECT_TRUE(this->sent(30112).isEmpty());
    // One late tick covers the rest and claims the time-out.
    this->nowMs = 6000;
    room->tick_Clock();
    ASSERT_TRUE(this->wait_Sent(30112));
    this->nowMs = 9000;
    room->tick_Clock();
    EXPECT_EQ(this->sent(30112).size(), 1);
    EXPECT_EQ(this->sent(30112)[0][2].toInt(), 301);
}

TYPED_TEST(ChessPlayRoom, TheOpponentsClockThatRanOutHereRunsAgainOnceHisMoveComes) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    const int black = TZQChessGameClock::SideBlack;
    // No main time: 3 s a move; the opponent's clock runs out on this client.
    this->start_Game(0, 30, 3, TestFixture::Room::OwnColourFirst);
    this->click_Move(TypeParam::first);
    ASSERT_TRUE(this->wait_Sent(30101));
    this->nowMs = 5000;
    room->tick_Clock();
    EXPECT_EQ(room->game_Clock().side(black).Sec, -1);
    EXPECT_TRUE(this->sent(30112).isEmpty());
    // His move still comes: his clock is reset and counts down at his next move.
    this->push_Move(TypeParam::reply, -1);
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    EXPECT_EQ(room->game_Clock().side(black).Sec, 3);
    this->nowMs = 6000;
    this->click_Move(TypeParam::secondFirst);
    ASSERT_TRUE(this->wait_Sent(30101, 2));
    this->nowMs = 8000;
    room->tick_Clock();
    EXPECT_EQ(room->game_Clock().running_Side(), black);
    EXPECT_EQ(room->game_Clock().side(black).Sec, 1);
    EXPECT_EQ(room->SShp_BkRemTime->get_Caption(), TZQGoUtils::get_TimeStringShow(0));
    EXPECT_EQ(room->Label_BKSecTime->text(), "1");
}

} // namespace

TYPED_TEST(ChessPlayRoom, OwnerAsksAUserToPlayFromTheSharedUserMenu) {
    ASSERT_TRUE(this->enter_Room(QStringLiteral("tester"), QStringLiteral("lin")));
    TMainForm& form = *this->session.form;
    // The owner withdrew the first terms: the invitation is offered again.
    this->room->open_UserMenu(QStringLiteral("lin"), QPoint(10, 10));
    form.PopMenu_User->hide();
    EXPECT_TRUE(form.MenuUs_PlayApply->isEnabled());
    EXPECT_TRUE(this->room->get_ChallengerId().isEmpty());
    // A user the hall does not know is not asked; one it knows becomes the
    // challenger and goes out as the rival.
    form.UsOpeMenu_rec = {301, QStringLiteral("nobody")};
    form.MenuUs_PlayApply->trigger();
    form.UsOpeMenu_rec = {301, QStringLiteral("mori")};
    form.MenuUs_PlayApply->trigger();
    ASSERT_TRUE(this->wait_Sent(30212));
    EXPECT_EQ(this->sent(30212), (QList<QJsonArray>{{0, this->head(30212), QJsonArray{301, "mori"}}}));
    EXPECT_EQ(this->room->get_ChallengerId(), "mori");
    // The challenger leaving during the negotiation leaves the owner free.
    form.USIs_GmRsting = true;
    this->room->del_user(QStringLiteral("mori"));
    EXPECT_FALSE(form.USIs_GmRsting);
    EXPECT_TRUE(this->room->get_ChallengerId().isEmpty());
}

TYPED_TEST(ChessPlayRoom, DrawOfferIsConfirmedFirstAndOnlyOnTheOwnTurn) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    ASSERT_TRUE(room->Btn_StandOff->isEnabled());
    // No: nothing goes out and the game runs on.
    this->modal.template on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_Cancel->click(); });
    click(room->Btn_StandOff);
    ASSERT_TRUE(wait_Until([&] { return this->modal.handlers.isEmpty(); }, 5000));
    QApplication::processEvents();
    EXPECT_TRUE(this->sent(30108).isEmpty());
    EXPECT_EQ(room->play_Manager().Mng_Mode, TestFixture::Room::Mng::ModePlaying);
    // Yes: the offer goes out and the game waits for the answer.
    this->modal.template on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    click(room->Btn_StandOff);
    ASSERT_TRUE(this->wait_Sent(30108));
    EXPECT_EQ(this->sent(30108)[0][2].toInt(), 301);
    EXPECT_EQ(room->play_Manager().Mng_Mode, TestFixture::Room::Mng::ModePaused);
    // Refused: play goes on, and after the own move it is the opponent's turn to offer.
    this->session.server.push(1, this->head(30109), QJsonArray{301, false});
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().Mng_Mode == TestFixture::Room::Mng::ModePlaying; }, 5000));
    this->click_Move(TypeParam::first);
    ASSERT_TRUE(this->wait_Sent(30101));
    EXPECT_FALSE(room->Btn_StandOff->isEnabled());
}

TYPED_TEST(ChessPlayRoom, DisconnectedOpponentIsWaitedForFiveMinutesThenClaimedOnce) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    this->start_Game(1, 30, 10, TestFixture::Room::OwnColourFirst);
    this->session.server.push(0, 1200, QJsonArray{301, "lin", "Lin"});
    ASSERT_TRUE(wait_Until([&] { return room->Timer_DisCt->isActive(); }, 5000));
    EXPECT_TRUE(room->ShpLabel_DisCont->isVisibleTo(room));
    EXPECT_TRUE(room->play_Manager().Is_InDiscont);
    // The count-down shows whole, larger than the big font, within its panel.
    const QWidget* countdown = room->ShpLabel_DisCont;
    EXPECT_GT(countdown->height(), QFontMetrics(*this->session.form->SFT_XBIG).height());
    EXPECT_EQ(countdown->height(), countdown->minimumHeight());
    EXPECT_LE(countdown->geometry().bottom(), room->Panel_GmTimeInfo->height());
    // Late ticks neither stretch nor shorten the wait.
    this->nowMs = 299500;
    room->opt_DisCtTimeDown();
    EXPECT_EQ(room->time_discont, 1);
    EXPECT_TRUE(this->sent(2150).isEmpty());
    this->nowMs = 300000;
    room->opt_DisCtTimeDown();
    room->opt_DisCtTimeDown();
    ASSERT_TRUE(wait_Until([&] { return !this->session.server.heads(1203).isEmpty(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(this->session.server.heads(1203), (QList<QJsonArray>{{0, 1203, 301}}));
    EXPECT_FALSE(room->ShpLabel_DisCont->isVisibleTo(room));
    // The owner, black here, stayed away: the first side wins on time.
    this->session.server.push(0, 1204, QJsonArray{301, "lin", "Lin"});
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    EXPECT_EQ(room->gm_ovrst, ichs ? "WT+" : "RT+");
    const TZQGOLangDic& d = *this->session.form->LANG_DIC;
    EXPECT_TRUE(room->info_Text().contains(ichs ? d.MSG_GMOVWTW_T : d.MSG_GMOVRDW_T))
        << room->info_Text().toStdString();
}

TYPED_TEST(ChessPlayRoom, ChatLinesGoOutAsTypedAndArriveEscaped) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    ScriptedServer& server = this->session.server;
    room->Edit_Chat->setText(QStringLiteral("hi <b>all</b>"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(room->Edit_Chat, &enter);
    ASSERT_TRUE(wait_Until([&] { return server.heads(902).size() == 1; }, 5000));
    EXPECT_EQ(server.heads(902)[0], (QJsonArray{2, 902, QJsonArray{301, "tester", "hi <b>all</b>"}}));
    EXPECT_TRUE(room->Edit_Chat->text().isEmpty());
    // A peer's markup shows as the text it is.
    server.push(2, 902, QJsonArray{301, "lin", "<i>x</i> & y"});
    ASSERT_TRUE(wait_Until([&] { return room->WBsw_ChatInfo->toPlainText().contains("<i>x</i> & y"); }, 5000))
        << room->WBsw_ChatInfo->toPlainText().toStdString();
}

TYPED_TEST(ChessPlayRoom, UserListShowsTheGamesRecordsWithThePlayersOnTop) {
    // Watching kai's game against lin: the players first, then the own user.
    ASSERT_TRUE(this->enter_Room(QStringLiteral("kai"), QStringLiteral("lin")));
    auto* room = this->room;
    TMainForm& form = *this->session.form;
    TZQReportListView& list = *room->ListView_RoomUser;
    const auto order = [&list] {
        QStringList ids;
        for (int row = 0; row < list.row_Count(); ++row)
            ids << list.get_Cell(list.item_At(row), TZQRoomUserList::ColumnId);
        return ids;
    };
    room->add_user(form.frame_hall->get_UserInfo_InAll(QStringLiteral("mori")), false);
    room->add_user(form.USER_INFO, false);
    EXPECT_EQ(order(), (QStringList{"kai", "lin", "tester", "mori"}));
    EXPECT_EQ(list.get_ColumnCaption(0), form.LANG_DIC->USER_ROOMUSER + "(4)");
    const auto& lin = TypeParam::linRecord;
    using Traits = TZQChessBeanTraits<TypeParam::Kind>;
    EXPECT_EQ(list.get_Texts(list.item_At(1)),
              (QStringList{"Lin", Traits::level_Text(lin[0]), QString::number(lin[1]),
                           QString::number(lin[2]), "lin"}));
    EXPECT_EQ(list.OnCellColor(list.item_At(1), TZQRoomUserList::ColumnLevel),
              TZQGoDrawUtil::get_DfColor(TZQUserGameFields::of_Game(TestFixture::GameKind)
                                             .levelColour(lin[0])));

    // Sorting by wins puts the own user (more wins than mori) first among the
    // others, never above the players; nickname and id headers do not sort.
    list.OnColumnClick(TZQRoomUserList::ColumnWins);
    list.OnColumnClick(TZQRoomUserList::ColumnWins);
    EXPECT_EQ(order().mid(0, 2), (QStringList{"kai", "lin"}));
    const bool direction = room->User_List->Sort_FQ;
    list.OnColumnClick(TZQRoomUserList::ColumnNick);
    list.OnColumnClick(TZQRoomUserList::ColumnId);
    EXPECT_EQ(room->User_List->Sort_FQ, direction);

    // The challenger leaving loses his row and his place.
    room->del_user(QStringLiteral("lin"));
    EXPECT_TRUE(room->USER_CHALLENGER.isEmpty());
    EXPECT_EQ(list.get_ColumnCaption(0), form.LANG_DIC->USER_ROOMUSER + "(3)");
}

TYPED_TEST(ChessPlayRoom, UserMenuOpensFromAListRowAndAChatName) {
    ASSERT_TRUE(this->enter_Room());
    auto* room = this->room;
    TMainForm& form = *this->session.form;
    TZQReportListView& list = *room->ListView_RoomUser;
    // A right press on a selected row.
    const auto right_Click = [&](const QString& usid) {
        list.set_Selected(room->User_List->find_Row(usid));
        list.OnMouseDown(Qt::RightButton, QPoint(40, 40));
    };
    // With no row selected nothing opens.
    list.OnMouseDown(Qt::RightButton, QPoint(40, 40));
    EXPECT_FALSE(form.PopMenu_User->isVisible());
    // Another user's row: the shared menu on him, in this room.
    right_Click(QStringLiteral("lin"));
    ASSERT_TRUE(form.PopMenu_User->isVisible());
    EXPECT_EQ(form.UsOpeMenu_rec.OPE_USERID, "lin");
    EXPECT_EQ(form.UsOpeMenu_rec.ROOM_ID, 301);
    EXPECT_TRUE(form.MenuUs_Usinfo->isEnabled());
    EXPECT_TRUE(form.MenuUs_SdMsg->isEnabled());
    form.PopMenu_User->hide();
    // The own row offers only the user information.
    right_Click(QStringLiteral("tester"));
    ASSERT_TRUE(form.PopMenu_User->isVisible());
    EXPECT_TRUE(form.MenuUs_Usinfo->isEnabled());
    EXPECT_FALSE(form.MenuUs_SdMsg->isEnabled());
    EXPECT_FALSE(form.MenuUs_PlayApply->isEnabled());
    form.PopMenu_User->hide();

    // A name in the chat page opens it too; an id nobody knows opens nothing.
    platform::HtmlPane& page = *room->WBsw_ChatInfo;
    page.setElementValue(QStringLiteral("hd_pmt"), QStringLiteral("ghost"));
    page.clickElement(QStringLiteral("hd_event"));
    EXPECT_FALSE(form.PopMenu_User->isVisible());
    ASSERT_TRUE(page.setElementValue(QStringLiteral("hd_pmt"), QStringLiteral("lin")));
    page.clickElement(QStringLiteral("hd_event"));
    EXPECT_TRUE(form.PopMenu_User->isVisible());
    EXPECT_EQ(room->USID_SHOW, "lin");
    form.PopMenu_User->hide();
}

TYPED_TEST(ChessPlayRoom, SharedDiagramLinkOpensTheStudyDialogOnlyForAStoredDiagram) {
    // The program's study dialogs.
    this->more_Makers = [](TMainForm& main, TZQRoomMakers& makers) {
        makers.ChessStudyDialogs[ChessKindIChs] = [&main]() -> QWidget* { return new TDlgIChsQPStudy(main); };
        makers.ChessStudyDialogs[ChessKindCChs] = [&main]() -> QWidget* { return new TDlgCChsQPStudy(main); };
    };
    ASSERT_TRUE(this->enter_Room(QStringLiteral("lin"), QStringLiteral("kai")));
    auto* room = this->room;
    TMainForm* form = this->session.form.get();
    ZQMornaSmcDgm_Info diagram;
    diagram.sdgm_id = QStringLiteral("D12");
    diagram.sdgm_usid = QStringLiteral("lin");
    diagram.sdgm_qpinfo = room->get_LastGmQPInfo();
    diagram.sdgm_note = QStringLiteral("<b>line</b>");
    room->rec_UsScmDgm(diagram);
    platform::HtmlPane& page = *room->WBsw_ChatInfo;
    const auto dialog = [form]() -> QWidget* {
        return TestFixture::GameKind == ChessKindIChs ? form->user_ichsqpdlg.data()
                                                      : form->user_cchsqpdlg.data();
    };
    // An id that names no stored diagram opens nothing.
    page.setElementValue(QStringLiteral("hd_scdgmpt"), QStringLiteral("D40"));
    page.clickElement(QStringLiteral("hd_scdgevent"));
    EXPECT_FALSE(dialog());
    ASSERT_TRUE(page.setElementValue(QStringLiteral("hd_scdgmpt"), QStringLiteral("D12")));
    page.clickElement(QStringLiteral("hd_scdgevent"));
    auto* study = dynamic_cast<TDlgChessQPStudy<TypeParam::Kind>*>(dialog());
    ASSERT_TRUE(study);
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->Room_Num, 301);
    // A watcher may refresh the room's record; the note shows as text.
    EXPECT_TRUE(study->Btn_ReFresh->isVisible());
    EXPECT_EQ(study->Memo_ScmDgm->toPlainText(), "<b>line</b>");
    study->close();
}

TYPED_TEST(ChessPlayRoom, ThirdClientWatchesTheRelayedPairsGame) {
    this->more_Makers = [](TMainForm& main, TZQRoomMakers& makers) {
        makers.ChessStudyDialogs[ChessKindIChs] = [&main]() -> QWidget* { return new TDlgIChsQPStudy(main); };
        makers.ChessStudyDialogs[ChessKindCChs] = [&main]() -> QWidget* { return new TDlgCChsQPStudy(main); };
    };
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_pair.json"), QStringLiteral("otto")));
    TMainForm& form = *this->session.form;
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_UserInfo_InAll("lin"); }, 5000));
    // Two players over the same relay: the first move is made before otto comes in.
    QProcess players;
    this->start_Players(players, true);
    ASSERT_TRUE(wait_Until([&] { return players.canReadLine(); }, 10000));
    const int roomNumber = players.readLine().trimmed().split(' ').value(1).toInt();
    // The room is listed in the hall, and entering it shows the game as it stands.
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_RoomInfo_InAll(roomNumber); }, 5000));
    // The hall shows the room playing.
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_RoomInfo_InAll(roomNumber)->room_status == 3; },
                           5000));
    form.dotrs_AppComInRoom(roomNumber);
    using Room = typename TestFixture::Room;
    ASSERT_TRUE(wait_Until([&] { return dynamic_cast<Room*>(form.get_RoomFrame(roomNumber)); }, 5000));
    auto* room = dynamic_cast<Room*>(form.get_RoomFrame(roomNumber));
    EXPECT_EQ(room->get_RoomType(), RoomTypeWatcher);
    EXPECT_TRUE(room->is_InGaming());
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 1);
    EXPECT_EQ(room->USER_ROOM, "lin");
    EXPECT_EQ(room->USER_CHALLENGER, "mori");
    // Lin, named the first mover, plays the first side whatever the terms left to the draw.
    EXPECT_TRUE(room->Label_WTName->text().startsWith(QStringLiteral("Lin")));
    EXPECT_TRUE(room->User_List->find_Row(QStringLiteral("otto")));
    // The watcher studies the game; the next move reaches him too, and the
    // study's refresh reads the game as it now stands.
    click(room->Btn_RStudy);
    auto* study = dynamic_cast<TDlgChessQPStudy<TypeParam::Kind>*>(
        TestFixture::GameKind == ChessKindIChs ? form.user_ichsqpdlg.data() : form.user_cchsqpdlg.data());
    ASSERT_TRUE(study);
    EXPECT_EQ(study->Mng_QPStudy->Manul_Chs.stone_id.size(), 1);
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    click(study->Btn_ReFresh);
    EXPECT_EQ(study->Mng_QPStudy->Manul_Chs.stone_id.size(), 2);
    study->close();
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

TYPED_TEST(ChessPlayRoom, AWatcherSeesTheResultOfTheSideThatResigned) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_pair.json"), QStringLiteral("otto")));
    TMainForm& form = *this->session.form;
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_UserInfo_InAll("lin"); }, 5000));
    // Mori moves first, so the owner lin plays black and resigns.
    QProcess players;
    this->start_Players(players, false, {QStringLiteral("mori_first"), QStringLiteral("resign")});
    const int roomNumber = this->read_PlayersRoom(players);
    auto* room = this->watch_PlayersRoom(roomNumber);
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->is_InGaming());
    EXPECT_TRUE(room->Label_WTName->text().startsWith(QStringLiteral("Mori")));
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    EXPECT_EQ(room->gm_ovrst, ichs ? "WR+" : "RR+");
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

// A take-back request stops the asker's clock on his own screen until the
// answer; a watcher's screen holds it too, so both show the same clock after.
TYPED_TEST(ChessPlayRoom, AWatchersClockOfAPlayerAskingATakeBackStandsUntilTheAnswer) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_pair.json"), QStringLiteral("otto")));
    TMainForm& form = *this->session.form;
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_UserInfo_InAll("lin"); }, 5000));
    QProcess players;
    this->start_Players(players, true, {QStringLiteral("undo")});
    const int roomNumber = this->read_PlayersRoom(players);
    auto* room = this->watch_PlayersRoom(roomNumber);
    ASSERT_TRUE(room);
    room->NowMs = [this] { return this->nowMs; };
    const int first = TZQChessGameClock::SideFirst;
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 2; }, 5000));
    this->nowMs = 4000;
    room->tick_Clock();
    const int asked = room->game_Clock().side(first).Step;
    EXPECT_EQ(asked, 30 - 4);
    // The first side asks; nine seconds pass before the answer.
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return !room->Timer_Cal->isActive(); }, 5000));
    this->nowMs = 13000;
    room->tick_Clock();
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return room->play_Manager().get_HisStoneMVCount() == 0; }, 5000));
    EXPECT_TRUE(room->Timer_Cal->isActive());
    EXPECT_EQ(room->game_Clock().running_Side(), first);
    EXPECT_EQ(room->game_Clock().side(first).Step, asked);
    this->nowMs = 15000;
    room->tick_Clock();
    EXPECT_EQ(room->game_Clock().side(first).Step, asked - 2);
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

// A watcher who comes in after the end sees the finished game, follows the
// owner's review, and coming in again during it finds it at its move.
TYPED_TEST(ChessPlayRoom, AWatcherEnteringAfterTheEndSeesTheGameAndItsReview) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_pair.json"), QStringLiteral("otto")));
    TMainForm& form = *this->session.form;
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_UserInfo_InAll("lin"); }, 5000));
    QProcess players;
    this->start_Players(players, true, {QStringLiteral("resign"), QStringLiteral("review")});
    ASSERT_TRUE(wait_Until([&] { return players.canReadLine(); }, 10000));
    const int roomNumber = players.readLine().trimmed().split(' ').value(1).toInt();
    players.write("\n\n");
    ASSERT_TRUE(wait_Until(
        [&] {
            const TZQGoRoomInfo* listed = form.frame_hall->get_RoomInfo_InAll(roomNumber);
            return listed && listed->room_status == 4;
        },
        10000));
    using Room = typename TestFixture::Room;
    const auto enter = [&]() -> Room* {
        form.dotrs_AppComInRoom(roomNumber);
        if (!wait_Until([&] { return dynamic_cast<Room*>(form.get_RoomFrame(roomNumber)); }, 5000))
            return nullptr;
        auto* room = dynamic_cast<Room*>(form.get_RoomFrame(roomNumber));
        return wait_Until([&] { return !room->gm_ovrst.isEmpty(); }, 5000) ? room : nullptr;
    };
    Room* room = enter();
    ASSERT_TRUE(room);
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    // Lin, the first side, resigned.
    EXPECT_EQ(room->gm_ovrst, ichs ? "WR-" : "RR-");
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 2);
    EXPECT_TRUE(room->Label_WTName->text().startsWith(QStringLiteral("Lin")));
    EXPECT_TRUE(room->Label_BlackName->text().startsWith(QStringLiteral("Mori")));
    EXPECT_FALSE(room->is_InGaming());
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return room->Is_Discuss && room->play_Manager().Index_QPStep == 1; }, 5000));
    room->exit_Room();
    ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(roomNumber); }, 5000));
    room = enter();
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->Is_Discuss);
    EXPECT_EQ(room->play_Manager().Index_QPStep, 1);
    EXPECT_EQ(room->DisChg_Usid, "lin");
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

// A watcher's stake on the side that wins is paid and told; the room's next
// game, the colours changed, opens without the last game's stakes.
TYPED_TEST(ChessPlayRoom, AWonStakeIsPaidAndTheNextGameOpensWithoutIt) {
    ASSERT_TRUE(this->log_In(QStringLiteral("chess_pair.json"), QStringLiteral("otto")));
    TMainForm& form = *this->session.form;
    ASSERT_TRUE(wait_Until([&] { return form.frame_hall->get_UserInfo_InAll("lin"); }, 5000));
    QProcess players;
    this->start_Players(players, true, {QStringLiteral("resign"), QStringLiteral("again")});
    const int roomNumber = this->read_PlayersRoom(players);
    auto* room = this->watch_PlayersRoom(roomNumber);
    ASSERT_TRUE(room);
    // Otto stakes 10,000 on black, Mori, who wins when Lin resigns.
    ASSERT_TRUE(wait_Until([&] { return room->Panel_Bet->Btn_ToBet->isEnabled(); }, 5000));
    this->modal.template on<TDialogToBet>([](TDialogToBet& dlg) {
        dlg.sel_BetColor(1);
        click(dlg.Btn_Steps[1]);
        click(dlg.Btn_OK);
    });
    click(room->Panel_Bet->Btn_ToBet);
    ASSERT_TRUE(wait_Until([&] { return room->Panel_Bet->Label_BkBet->text() == "100%"; }, 5000));
    players.write("\n\n");
    ASSERT_TRUE(wait_Until([&] { return !room->gm_ovrst.isEmpty(); }, 5000));
    ASSERT_TRUE(wait_Until([&] { return form.MsgDlg_List.count() == 1; }, 5000));
    const auto* told = dynamic_cast<TDialogRecShortMsg*>(form.MsgDlg_List.get_Dlg(0));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->Memo_RecMsg->toPlainText(),
              QStringLiteral("Room %1: your stake of 10000 won, 10000 paid; money 50000").arg(roomNumber));
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return room->is_InGaming(); }, 5000));
    EXPECT_TRUE(room->Label_WTName->text().startsWith(QStringLiteral("Mori")));
    ASSERT_TRUE(wait_Until([&] { return room->Panel_Bet->Label_BkBet->text() == "0"; }, 5000))
        << room->Panel_Bet->Label_BkBet->text().toStdString();
    EXPECT_EQ(room->Panel_Bet->Label_WtBet->text(), "0");
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

TYPED_TEST(ChessPlayRoom, APlayerComingBackAfterHisGameEndedEntersItsFinishedGame) {
    ASSERT_TRUE(this->open_Window(QStringLiteral("chess_pair.json")));
    QProcess players;
    this->start_Players(players, false, {QStringLiteral("drop"), QStringLiteral("claim")});
    // Mori stayed away and lin claimed the game: READY, AWAY, CLAIMED.
    QByteArray told;
    ASSERT_TRUE(wait_Until([&] {
        while (players.canReadLine())
            told = players.readLine();
        return told.startsWith("CLAIMED");
    }, 10000));
    const int roomNumber = told.trimmed().split(' ').value(1).toInt();
    TMainForm& mori = *this->session.form;
    type_Login(*mori.frame_login, QStringLiteral("mori"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([&] { return mori.frame_hall->get_RoomInfo_InAll(roomNumber); }, 10000));
    mori.dotrs_AppComInRoom(roomNumber);
    using Room = typename TestFixture::Room;
    ASSERT_TRUE(wait_Until([&] { return dynamic_cast<Room*>(mori.get_RoomFrame(roomNumber)); }, 10000));
    auto* room = dynamic_cast<Room*>(mori.get_RoomFrame(roomNumber));
    ASSERT_TRUE(wait_Until([&] { return !room->gm_ovrst.isEmpty(); }, 5000));
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    // Lin, the first side, won on time.
    EXPECT_EQ(room->gm_ovrst, ichs ? "WT+" : "RT+");
    EXPECT_FALSE(room->is_InGaming());
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 1);
    EXPECT_EQ(room->get_RoomOwnerId(), "lin");
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

TYPED_TEST(ChessPlayRoom, APlayerWhoLogsInAgainGetsHisRoomWithItsStakesBar) {
    ASSERT_TRUE(this->open_Window(QStringLiteral("chess_pair.json")));
    QProcess players;
    this->start_Players(players, true,
                        {QStringLiteral("probe:%1").arg(this->session.server.udpPort),
                         QStringLiteral("drop"), QStringLiteral("watcher")});
    ASSERT_TRUE(wait_Until([&] { return players.canReadLine(); }, 10000));
    players.readLine();
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return players.canReadLine(); }, 10000));
    const int roomNumber = players.readLine().trimmed().split(' ').value(1).toInt();
    ASSERT_GT(roomNumber, 0);
    // Mori, who dropped, logs in again.
    TMainForm& mori = *this->session.form;
    type_Login(*mori.frame_login, QStringLiteral("mori"), QStringLiteral("pw"));
    using Room = typename TestFixture::Room;
    ASSERT_TRUE(wait_Until([&] { return dynamic_cast<Room*>(mori.get_RoomFrame(roomNumber)); }, 10000));
    auto* room = dynamic_cast<Room*>(mori.get_RoomFrame(roomNumber));
    EXPECT_TRUE(room->is_InPlyGming());
    EXPECT_EQ(room->play_Manager().get_HisStoneMVCount(), 2);
    // Lin was named the first mover: mori plays black, whatever the terms left to the draw.
    EXPECT_EQ(room->get_GmRule().stone_col, Room::OwnColourBlack);
    EXPECT_FALSE(room->play_Manager().get_FirstDown());
    EXPECT_TRUE(room->Label_BlackName->text().startsWith(QStringLiteral("Mori")));
    EXPECT_EQ(room->Panel_Bet->get_BetStatus(), TFrameBetBar::StatusOpen);
    EXPECT_TRUE(room->Panel_Bet->isVisibleTo(room));
    EXPECT_TRUE(room->Panel_Bet->Btn_Cheer->isEnabled());
    EXPECT_TRUE(room->Panel_Bet->Btn_BetInfo->isEnabled());
    // His UDP channel, confirmed before he went, is confirmed again.
    EXPECT_TRUE(wait_Until([&] { return !mori.is_UdpProbing(); }, 10000));
    // A watcher who comes in, and then loses the connection, leaves the list.
    players.write("\n");
    ASSERT_TRUE(wait_Until([&] { return room->User_List->find_Row(QStringLiteral("otto")); }, 10000));
    players.write("\n");
    EXPECT_TRUE(wait_Until([&] { return !room->User_List->find_Row(QStringLiteral("otto")); }, 10000));
    EXPECT_TRUE(room->is_InPlyGming());
    // Mori resigns: the first side, lin, wins by resignation.
    this->modal.template on<TDialogSysInfoQuery>([](TDialogSysInfoQuery& q) { q.Btn_OK->click(); });
    click(room->Btn_ToLoss);
    ASSERT_TRUE(wait_Until([&] { return !room->is_InGaming(); }, 5000));
    const bool ichs = TypeParam::Kind == TZQChessKind::International;
    EXPECT_EQ(room->gm_ovrst, ichs ? "WR+" : "RR+");
    players.closeWriteChannel();
    players.waitForFinished(5000);
}

