// The Go room bean over the real main window and the scripted game server:
// the tabs it opens through the room makers and the answers it routes to
// small test rooms.

#include "tests/client/ClientSession.h"
#include "tests/go/rooms/GoTestRooms.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "go/CZQGoSGFInfo.h"
#include "go/rooms/CZQGoTrsBean.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

// Logged in to the scripted server with test rooms as the makers of the
// viewer room and the play room.
struct BeanSession {
    MainFormSession session;

    ::testing::AssertionResult start() {
        const auto started = session.start(QStringLiteral("room_tabs.json"));
        if (!started)
            return started;
        TMainForm* form = session.form.get();
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.GoBocLkOnRoom = []() -> TZQGoFrameInterface* { return new TestViewerRoom; };
        makers.GoPlayRoom = [form]() -> TZQGoFrameInterface* {
            return new TestPlayRoom(
                [form](const QString& usid) { return form->frame_hall->get_UserInfo_InAll(usid); });
        };
        form->set_RoomMakers(makers);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        if (!wait_Until([&] { return !session.server.heads(2102).isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }
    template <class Room> Room* room(int number) const {
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    int tabs_Of(int number) const {
        int tabs = 0;
        for (TZQGoFrameInterface* frame : session.form->get_AllRoomFrame())
            tabs += frame->get_RoomNum() == number;
        return tabs;
    }
    TZQGoTrsBean& bean() const { return *TZQGoTrsBean::of(*session.form); }
};

// Answers the main window's modal questions in turn and notes their texts.
struct Answerer {
    QList<int> answers;
    QStringList asked;
    QTimer timer;

    Answerer() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* query = dynamic_cast<TDialogSysInfoQuery*>(QApplication::activeModalWidget());
            if (!query || answers.isEmpty())
                return;
            asked << query->Label_Info->text().trimmed();
            query->done(answers.takeFirst());
        });
        timer.start(10);
    }
};

const QJsonArray GoRule{0, QJsonArray{600, 30, 3}, QJsonArray{1, 1, 19, 0, 0, true, 0, 0}};

// QJsonValue keeps a lone inner list an element: compilers differ on whether
// QJsonArray{QJsonArray{...}} nests or copies.
QJsonArray viewer_Opening(int room) {
    return {57,
            room,
            "Black",
            "1",
            "3D",
            "White",
            "2",
            "4D",
            "Final",
            3600,
            30,
            3,
            "6.5",
            "other",
            2,
            "boc",
            "Boc",
            20,
            14,
            5,
            QJsonArray{},
            QJsonArray{},
            QJsonArray{"lin"},
            QJsonArray{QJsonValue(QJsonArray{1, 3, 3})},
            QJsonArray{},
            QJsonArray{100, 3},
            QJsonArray{200, 3},
            "B+R"};
}

} // namespace

TEST(GoRoomBean, OpensRoutesAndGuardsTheClose) {
    BeanSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    ScriptedServer& server = run.session.server;
    QTabWidget& pages = *form.PageControl_Main;
    const TZQGOLangDic& d = *form.LANG_DIC;

    // A broadcast viewer room opens as the last, active tab, set up with the
    // relayed game on a 19-line board without handicap and its result.
    server.push(1, 1158, viewer_Opening(60));
    ASSERT_TRUE(wait_Until([&] { return run.room<TestViewerRoom>(60); }, 5000));
    TestViewerRoom* viewer = run.room<TestViewerRoom>(60);
    EXPECT_EQ(pages.currentWidget(), viewer);
    EXPECT_EQ(pages.indexOf(viewer), pages.count() - 1);
    EXPECT_EQ(pages.tabText(pages.indexOf(viewer)),
              QString(d.ROOM_GOBDRM).replace("%1%", "60", Qt::CaseInsensitive));
    EXPECT_EQ(viewer->log, QStringList{"ini_FstSetInfo 57 60 game 19 0 Final B+R 2 1 moves 100 3 "
                                       "200 3 0 diagrams [lin] boc 14 5 0 moves 0 marks"});

    // A move reaches the room of its number only; chat and diagrams likewise,
    // after the blocked users' are dropped.
    server.push(1, 1124,
                QJsonArray{61, QJsonArray{1, 3, 4}, QJsonArray{100, 3}, QJsonArray{200, 3}});
    server.push(1, 1124,
                QJsonArray{60, QJsonArray{1, 3, 4}, QJsonArray{100, 3}, QJsonArray{200, 3}});
    server.push(2, 902, QJsonArray{-1, "lin", "to the hall"});
    server.push(2, 902, QJsonArray{60, "lin", "hi"});
    server.push(1, 931, QJsonArray{60, "d1", "mori", "(;)", "", "blocked"});
    server.push(1, 931, QJsonArray{60, "d2", "lin", "(;)", "", "shared"});
    server.push(1, 1158, viewer_Opening(60));
    ASSERT_TRUE(wait_Until([&] { return viewer->log.size() >= 4; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(viewer->log.mid(1),
              (QStringList{"ntRc_GmGoSt 3 4 1 100 3 200 3",
                           "add_ChatMsg " + form.get_ShowChatMsg("lin", "hi", ChessKindGo),
                           "rec_ScmDgmByUser diagram d2"}));
    // The second opening of room 60 made no second tab.
    EXPECT_EQ(run.tabs_Of(60), 1);
    EXPECT_EQ(pages.currentWidget(), viewer);

    // Watching a game in progress in a room the hall does not list; the
    // rival the hall does not know shows as disconnected.
    server.push(1, 905,
                QJsonArray{QJsonArray{77, QJsonArray{600, 30, 3}, GoRule[2]},
                           QJsonArray{QJsonArray{1, 3, 3}, QJsonArray{2, 15, 15}},
                           QJsonArray{"lin", "kai", "tester"}, "lin", "kai", "Lin", 21, "Kai", 19,
                           true, 500, 480, 3, 2});
    ASSERT_TRUE(wait_Until([&] { return run.room<TestPlayRoom>(77); }, 5000));
    TestPlayRoom* watched = run.room<TestPlayRoom>(77);
    EXPECT_EQ(pages.currentWidget(), watched);
    EXPECT_EQ(pages.tabText(pages.indexOf(watched)), "77" + d.USPOS_ROOMHD + d.USPOS_RMGM);
    EXPECT_EQ(watched->log,
              (QStringList{"set_RMType_GMLkOn", "set_LKIniInfo road 19 2 moves [lin,kai,tester]",
                           "add_user lin", "add_user tester",
                           "set_GmUsRmShowInfo lin kai Lin Kai 21 19 true", "set_LkOnInGming true",
                           "set_LKIniTimeInfo 500 3 480 2", "set_UserListGMOrder",
                           "dotrs_SomeOneDisConnect kai ''"}));
    EXPECT_TRUE(form.rm_IsInGming(77));

    // Coming back to an interrupted game opens a play room as a player.
    server.push(0, 1201,
                QJsonArray{88, QJsonArray{900, 3}, QJsonArray{850, 2}, "tester", true, "lin",
                           GoRule, QJsonArray{QJsonValue(QJsonArray{1, 4, 4})}, QJsonArray{"tester", "lin"}});
    ASSERT_TRUE(wait_Until([&] { return run.room<TestPlayRoom>(88); }, 5000));
    TestPlayRoom* resumed = run.room<TestPlayRoom>(88);
    EXPECT_EQ(resumed->get_RoomType(), RoomTypePlayer);
    EXPECT_EQ(resumed->log, (QStringList{"set_RMType_GMPlay",
                                         "dotm_ReContinueGameSelf 900 3 850 2 tester true lin "
                                         "road 19 1 moves [tester,lin]"}));

    // While that game runs, closing asks about it after the quit question; no
    // keeps the window and sends no logout.
    resumed->ingaming = true;
    Answerer answers;
    answers.answers = {TDialogSysInfoQuery::ResultOk, TDialogSysInfoQuery::ResultCancel};
    EXPECT_FALSE(form.close());
    EXPECT_EQ(answers.asked,
              (QStringList{d.MSG_SUREQUIT, d.MSG_QTRMINGMING + "  " + d.MSG_ACQSURE}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(run.session.ended);
    ASSERT_TRUE(round_Trip(form, server));
    EXPECT_TRUE(server.heads(2).isEmpty());
    EXPECT_EQ(run.tabs_Of(88), 1);
}

TEST(GoRoomBean, WatcherOpeningsFillThePlayRoomInTheirOrder) {
    BeanSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    TZQGoTrsBean& bean = run.bean();
    TZQGOGameRuleInfo rule;
    rule.game_road = 19;
    const QList<TZQGoStone> moves{TZQGoStone{}};
    const QStringList users{"lin", "tester"};
    const QList<Stone_Mark> marks{Stone_Mark{}};
    const QString result = TZQGoSGFInfo::get_GMResultSaveString("B", "3.5");
    // The rule and the players' panels come before the result and the record.
    const QStringList finished{"set_RMType_GMLkOn",
                               "set_LKIniInfo road 19 1 moves [lin,tester]",
                               "add_user tester",
                               "set_RMUserOwner lin",
                               "set_GmUsRmShowInfo lin '' Lin Tester 21 20 true",
                               "show_CminLkOnGmOver Lin Tester 21 20 B 3.5",
                               "set_SaveSGFFile " + result + " false"};
    const QStringList review{"set_ToDiscuss true", "fupan_RecToOwnDiscuss tester"};
    const QStringList over{"set_LkOnInGming false"};

    const struct {
        const char* what;
        std::function<void()> open;
        QStringList log;
    } openings[] = {
        {"waiting",
         [&] { bean.dotrs_GoCrtLkOnGmRmRDY(57, users, "lin"); },
         {"set_RMType_GMLkOn", "add_userList [lin,tester]", "add_user tester",
          "set_RMUserOwner lin", "set_LkOnInGming false"}},
        {"over",
         [&] {
             bean.dotrs_GoCrtLkOnGmRmOVR(57, rule, "Lin", "Tester", 21, 20, "B", "3.5", moves,
                                         users, "lin");
         },
         finished + over},
        {"review from the start",
         [&] {
             bean.dotrs_GoCrtLkOnGmRmRStdSng(57, rule, "Lin", "Tester", 21, 20, "B", "3.5", moves,
                                             users, "lin", "tester", -1);
         },
         finished + review + QStringList{"fupan_RecDSGoStart"} + over +
             QStringList{"stop_GameClock"}},
        {"review at move 30 with study moves",
         [&] {
             bean.dotrs_GoCrtLkOnGmRmRStdPly(57, rule, "Lin", "Tester", 21, 20, "B", "3.5", moves,
                                             users, "lin", "tester", 30, moves + moves, marks);
         },
         finished + review +
             QStringList{"fupan_RecDSGoJump 30", "fupan_RecDSToStudyPlay",
                         "fupan_StoneList 2 moves", "fupan_MarkList 1 marks"} +
             over + QStringList{"stop_GameClock"}},
    };
    for (const auto& o : openings) {
        o.open();
        TestPlayRoom* room = run.room<TestPlayRoom>(57);
        ASSERT_TRUE(room) << o.what;
        EXPECT_EQ(room->log, o.log) << o.what;
        form.WMCloseRoomNoSend(57);
    }

    // Rooms the hall does not list open only for a game in progress.
    bean.dotrs_GoCrtLkOnGmRmRDY(59, users, "lin");
    bean.dotrs_GoCrtLkOnGmRmOVR(59, rule, "Lin", "Tester", 21, 20, "B", "3.5", moves, users, "lin");
    EXPECT_FALSE(form.get_RoomFrame(59));

    // The agreed game for watchers: the owner plays white, so the other
    // player is black.
    bean.dotrs_GoCrtLkOnGmRmRDY(57, users, "lin");
    TestPlayRoom* room = run.room<TestPlayRoom>(57);
    ASSERT_TRUE(room);
    room->log.clear();
    bean.dotrs_GoRecGmConsultLKON(57, "tester", "lin", rule);
    EXPECT_EQ(room->log, (QStringList{"set_ChallengerId tester", "set_RMType_GMLkOn",
                                      "set_LkGMRule road 19 true", "set_UserListGMOrder",
                                      "set_GmUsRmShowInfo lin tester Tester Lin 20 21 false",
                                      "set_LkOnInGming true"}));

    // The notices from the server reach the open play room by number; the
    // verdict by the room's kind.
    room->log.clear();
    ScriptedServer& server = run.session.server;
    server.push(0, 1200, QJsonArray{57, "lin", "Lin"});
    server.push(0, 1204, QJsonArray{57, "lin", "Lin"});
    server.push(0, 1205, 57);
    server.push(1, 2007, QJsonArray{57, 3});
    server.push(1, 2007, QJsonArray{58, 3});
    ASSERT_TRUE(wait_Until([&] { return room->log.size() >= 4; }, 5000));
    room->set_RMType_GMPlay();
    bean.dotrs_GoGMRMNtMngResult(57, 2);
    EXPECT_EQ(
        room->log,
        (QStringList{"dotrs_SomeOneDisConnect lin Lin", "dotm_gmtmoverflow lin Lin", "dotm_gmfail",
                     "net_LkOnGMNTMngLoss 3", "set_RMType_GMPlay", "game_to_NtMngJudge 2"}));
}

TEST(GoRoomBean, ChatDiagramsAndRecordsGoByTheRoomsKind) {
    BeanSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    TZQGoTrsBean& bean = run.bean();
    auto* lecture = new TestLectureRoom;
    lecture->set_RoomNum(70);
    form.crt_RoomTab(lecture, QStringLiteral("70"), 0);
    auto* relay = new LoggingFrame(RoomTypeRelayOperator);
    relay->set_RoomNum(71);
    form.crt_RoomTab(relay, QStringLiteral("71"), 0);

    // A lecture room gets the sender's own text, to escape itself; a
    // relayed-game room shows no chat.
    form.dotrs_ShowChatMsg(70, "lin", "<b>hi</b>");
    form.dotrs_ShowChatMsg(70, "lin", 20203);
    form.dotrs_ShowChatMsg(70, "mori", "blocked");
    form.dotrs_ShowChatMsg(71, "lin", "hi");
    ZQMornaSmcDgm_Info diagram;
    diagram.sdgm_id = "d5";
    diagram.sdgm_usid = "lin";
    form.dts_RecSmcDgm(70, diagram);
    form.dts_RecSmcDgm(71, diagram);
    EXPECT_EQ(lecture->log,
              (QStringList{"add_ChatMsgByUsid lin <b>hi</b>", "add_ChatMsgByUsid lin 20203",
                           "rec_UsScmDgm diagram d5"}));
    EXPECT_TRUE(relay->log.isEmpty());

    // A server record reaches the lecture room that asked, when it parses.
    const QString record = QStringLiteral("(;GM[1]SZ[19];B[pd];W[dp])");
    bean.dts_GORspVRGmQPInfo(70, QStringLiteral("(;GM[1]SZ[large])"), {});
    bean.dts_GOSclRspQPINFO(71, record);
    bean.dts_GOSclRspQPINFO(70, record);
    bean.dts_GORspBocQPInfo(-102, record, {});
    EXPECT_EQ(lecture->log.mid(3), QStringList{"dotrs_LoadServerSGFString " + record});

    // A room kind without a maker opens nothing; an opening for a number
    // with a tab only shows that tab.
    const int tabs = form.PageControl_Main->count();
    bean.dts_GORspCrtVRGmRm(65);
    form.PageControl_Main->setCurrentIndex(0);
    bean.dotrs_GoCrtLkOnGmRmSAT(70, TZQGOGameRuleInfo(), {}, {"lin"}, "lin", "kai", "Lin", "Kai",
                                21, 19, true, 60, 60, 3, 3);
    EXPECT_EQ(form.PageControl_Main->count(), tabs);
    EXPECT_EQ(form.PageControl_Main->currentWidget(), lecture);
    EXPECT_EQ(lecture->log.size(), 4);
}
