// The chess broadcast's viewer room over the real main window, chess bean and
// relaying scripted server: one client holds the commentator room and the
// watching room of the same game, and the commentator's review, study move
// and letter reach the watching room's commentary board while its small board
// keeps the live game; the viewer steps alone and comes back; the room leaves
// with its one notice.

#include "tests/client/ClientSession.h"

#include "chess/rooms/CFrameChessVRBocLkOnRm.h"
#include "chess/rooms/CFrameChessVRBocRm.h"
#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

constexpr int ViewerRelayRoom = 130;
constexpr int ViewerCommentRoom = 131;
constexpr int ViewerWatchRoom = 132;

using ViewerCommentator = TFmICVRBocRm;
using ViewerRoom = TFmICVRBocLKOnRm;

QJsonArray viewerInts(std::initializer_list<int> values) {
    QJsonArray out;
    for (int value : values)
        out.append(value);
    return out;
}

QJsonArray viewerList(std::initializer_list<QJsonValue> values) {
    QJsonArray out;
    for (const QJsonValue& value : values)
        out.append(value);
    return out;
}

// Clicks the middle of a board point on a chess board with white at the bottom.
template <class Mng> bool viewerClick_Point(Mng& mng, const TPoint& model) {
    const QWidget* layer = mng.paint_ctrl->layers.ctl_marks.data();
    for (int y = 0; y < layer->height(); y += 2)
        for (int x = 0; x < layer->width(); x += 2)
            if (mng.transClickPosToLogicPos(x, y) == model &&
                mng.transClickPosToLogicPos(x + 6, y + 6) == model) {
                mng.ShowCtrl_MouseDown(Qt::LeftButton, x + 3, y + 3);
                return true;
            }
    return false;
}

// The pieces of a board, in an order independent of how they were listed.
template <class Mng> QStringList viewer_Pieces(const Mng& mng) {
    QStringList out;
    for (const ZQIC_Stone& s : mng.the_board->get_NowBoardStones())
        out << QStringLiteral("%1%2@%3,%4").arg(s.c_col).arg(s.c_type).arg(s.c_pos.x()).arg(
                   s.c_pos.y());
    out.sort();
    return out;
}

template <class Mng> int viewer_TypeAt(const Mng& mng, int x, int y) {
    const auto& piece = mng.the_board->cell(TPoint(x, y));
    return piece.is_Occupied() ? piece.c_type : 0;
}

struct ViewerSession {
    MainFormSession session;

    ::testing::AssertionResult start() {
        if (auto started = session.start(QStringLiteral("demo_login.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        ViewerCommentator::register_Maker(makers, *form);
        ViewerRoom::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        form->RES_MIX->IC_StoneMove = false;
        relay_CommentatorToViewer();
        return login_DemoManager(*form);
    }
    // The server relays the commentator's board messages to the watching room.
    void relay_CommentatorToViewer() {
        QJsonArray forward;
        for (const auto& [in, out] : {std::pair{31135, 31136}, std::pair{31127, 31128},
                                      std::pair{31129, 31130}, std::pair{31131, 31132}}) {
            QJsonObject rule;
            rule[QStringLiteral("on")] = viewerInts({0, in});
            rule[QStringLiteral("send")] = viewerInts({1, out});
            QJsonObject rooms;
            rooms[QString::number(ViewerCommentRoom)] = ViewerWatchRoom;
            rule[QStringLiteral("rooms")] = rooms;
            rule[QStringLiteral("to")] = QStringLiteral("all");
            forward.append(rule);
        }
        QJsonObject relay;
        relay[QStringLiteral("forward")] = forward;
        QJsonObject line;
        line[QStringLiteral("relay")] = relay;
        session.server.process.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        session.server.process.waitForBytesWritten(5000);
    }
    TMainForm& form() const { return *session.form; }
    template <class Room> Room* room(int number) const {
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    qsizetype count(int head) const { return session.server.heads(head).size(); }
    // The live game 1.e4 e5 into the room of that number.
    void play_Opening(int roomnum) {
        ScriptedServer& server = session.server;
        for (const QJsonArray& move : {viewerInts({4, 6, 4, 4, -1}), viewerInts({4, 1, 4, 3, -1})})
            server.push(1, 31124,
                        viewerList({roomnum, move, viewerInts({1800, 3}), viewerInts({1800, 3})}));
    }
};

} // namespace

TEST(ChessBroadcastViewer, FollowsTheCommentatorsStudyStepsAloneComesBackAndLeavesWithOneNotice) {
    ViewerSession s;
    ASSERT_TRUE(s.start());
    ScriptedServer& server = s.session.server;
    const QString self = s.form().USER_INFO->user_id;

    // The commentator's room, as the server answers its creation, on the live game 1.e4 e5.
    server.push(1, 31121,
                viewerList({ViewerRelayRoom, ViewerCommentRoom, "Lin", "1", "", "Mori", "2", "",
                            "Club final", 1800, 60, 30, 3, "Round 1", 1, QJsonArray(),
                            viewerInts({1800, 3}), viewerInts({1800, 3}), QJsonArray()}));
    ASSERT_TRUE(wait_Until([&] { return s.room<ViewerCommentator>(ViewerCommentRoom); }, 10000));
    ViewerCommentator& commentator = *s.room<ViewerCommentator>(ViewerCommentRoom);
    auto& commentBoard = *commentator.get_Board();
    server.push(1, 31123, ViewerCommentRoom);
    s.play_Opening(ViewerCommentRoom);
    ASSERT_TRUE(wait_Until([&] { return commentBoard.Index_QPStep == 2; }, 5000));

    // The watching room: the commentator live at move 2 and among the users.
    server.push(1, 31158,
                viewerList({ViewerRelayRoom, ViewerWatchRoom, "Lin", "1", "", "Mori", "2", "",
                            "Club final", 1800, 60, 30, 3, "Round 1", 2, self, "Op", 20, 14, 2,
                            QJsonArray(), QJsonArray(), viewerList({self}),
                            viewerList({viewerInts({4, 6, 4, 4, -1}), viewerInts({4, 1, 4, 3, -1})}),
                            QJsonArray(), viewerInts({1800, 3}), viewerInts({1800, 3}), ""}));
    ASSERT_TRUE(wait_Until([&] { return s.room<ViewerRoom>(ViewerWatchRoom); }, 10000));
    ViewerRoom& viewer = *s.room<ViewerRoom>(ViewerWatchRoom);
    auto& board = *viewer.get_Board();
    auto& small = *viewer.get_SmallBoard();
    EXPECT_EQ(viewer.get_RelayRoom(), ViewerRelayRoom);
    EXPECT_EQ(board.Mng_Mode, 14);
    EXPECT_EQ(board.Index_QPStep, 2);
    EXPECT_EQ(viewer.get_RmOwner(), self);
    EXPECT_TRUE(viewer.has_UserRow(self));
    EXPECT_FALSE(viewer.Btn_goPres->isEnabled());

    // Back one, study, e7-e6 and the letter A on d4, relayed to the watching room.
    click(commentator.Btn_goPres);
    ASSERT_TRUE(wait_Until([&] { return board.RMW_MODE == 15 && board.Index_QPStep == 1; }, 5000));
    EXPECT_EQ(server.heads(31135).last().at(2).toArray(), viewerInts({ViewerCommentRoom, 1}));
    click(commentator.Btn_Study);
    ASSERT_TRUE(wait_Until([&] { return board.RMW_MODE == 16; }, 5000));
    ASSERT_TRUE(viewerClick_Point(commentBoard, TPoint(4, 1)));
    ASSERT_TRUE(viewerClick_Point(commentBoard, TPoint(4, 2)));
    ASSERT_TRUE(wait_Until([&] { return board.St_AddMoves.size() == 1; }, 5000));
    commentator.ChkBox_Add->setChecked(true);
    ASSERT_TRUE(viewerClick_Point(commentBoard, TPoint(3, 4)));
    ASSERT_TRUE(wait_Until([&] { return board.Add_Marks.size() == 1; }, 5000));
    EXPECT_EQ(board.Add_Marks.first().mk_val, QStringLiteral("A"));
    EXPECT_EQ(board.Add_Marks.first().mk_pos, TPoint(3, 4));
    EXPECT_EQ(viewer_Pieces(board), viewer_Pieces(commentBoard));
    EXPECT_EQ(small.get_HisStoneMVCount(), 2);
    EXPECT_EQ(viewer_TypeAt(small, 4, 3), ZQIC_ST_PAWN);
    EXPECT_EQ(viewer_TypeAt(board, 4, 3), 0);

    // Alone: move 0 with the step buttons; the commentator's next move is kept.
    viewer.Mnu_QPStudy->trigger();
    EXPECT_EQ(board.Index_QPStep, 0);
    EXPECT_TRUE(viewer.Btn_goNext->isEnabled());
    EXPECT_TRUE(viewer.Mnu_QPStudy->isChecked());
    commentator.ChkBox_Add->setChecked(false);
    ASSERT_TRUE(viewerClick_Point(commentBoard, TPoint(3, 6)));
    ASSERT_TRUE(viewerClick_Point(commentBoard, TPoint(3, 4)));
    ASSERT_TRUE(wait_Until([&] { return board.St_AddMoves.size() == 2; }, 5000));
    EXPECT_EQ(viewer_TypeAt(board, 3, 6), ZQIC_ST_PAWN);
    EXPECT_EQ(viewer_TypeAt(board, 4, 4), 0);

    // Back with the commentator: his branch with both study moves and the letter.
    viewer.Mnu_SynVRGm->trigger();
    EXPECT_FALSE(viewer.Btn_goNext->isEnabled());
    EXPECT_EQ(viewer_Pieces(board), viewer_Pieces(commentBoard));
    EXPECT_EQ(viewer_TypeAt(board, 3, 4), ZQIC_ST_PAWN);
    EXPECT_EQ(viewer_TypeAt(board, 4, 2), ZQIC_ST_PAWN);
    EXPECT_EQ(board.Add_Marks.size(), 1);

    // A letter with no text and one off the board change nothing; then the pause.
    server.push(1, 31132, viewerList({ViewerWatchRoom, viewerList({"", 2, 2})}));
    server.push(1, 31132, viewerList({ViewerWatchRoom, viewerList({"B", 9, 9})}));
    server.push(1, 31154, ViewerWatchRoom);
    const QString paused = s.form().LANG_DIC->BOC_MODEPAUSE;
    ASSERT_TRUE(wait_Until([&] { return viewer.Label_BocMngUserInfo->text() == paused; }, 5000));
    EXPECT_EQ(board.Add_Marks.size(), 1);
    EXPECT_FALSE(viewer.has_UserRow(self));

    // Leaving: the one notice with the relayed room first, no common leave.
    const qsizetype leaves = s.count(31160);
    const qsizetype commonLeaves = s.count(1400);
    click(viewer.Btn_RExtRoom);
    ASSERT_TRUE(wait_Until([&] { return s.count(31160) == leaves + 1; }, 5000));
    EXPECT_EQ(server.heads(31160).last().at(2).toArray(),
              viewerInts({ViewerRelayRoom, ViewerWatchRoom}));
    ASSERT_TRUE(wait_Until([&] { return !s.form().get_RoomFrame(ViewerWatchRoom); }, 5000));
    EXPECT_EQ(s.count(1400), commonLeaves);
}

// The demo: entering the hall's chess broadcast room 106 opens the watching
// room on a game in progress that the commentator is reviewing.
TEST(ChessBroadcastViewer, DemoRoom106OpensOnAGameTheCommentatorReviews) {
    MainFormSession session;
    ASSERT_TRUE(session.start(QStringLiteral("demo_login.json")));
    TMainForm* form = session.form.get();
    form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                            std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
    TZQRoomMakers makers = form->get_RoomMakers();
    ViewerRoom::register_Maker(makers, *form);
    form->set_RoomMakers(makers);
    show_Started(form);
    type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
    ASSERT_TRUE(wait_Until([form] { return form->is_LoggedIn(); }, 5000));
    TFrameHall& hall = *form->frame_hall;
    TZQReportListView& rooms = *hall.ListView_RmInfo_IChs;
    ASSERT_TRUE(wait_Until([&] { return rooms.find_Item(0, QStringLiteral("106")); }, 5000));
    rooms.set_Selected(rooms.find_Item(0, QStringLiteral("106")));
    hall.ListView_RmInfo_DblClick(&rooms);
    ASSERT_TRUE(wait_Until([&] { return dynamic_cast<ViewerRoom*>(form->get_RoomFrame(106)); },
                           5000));
    ViewerRoom& room = *dynamic_cast<ViewerRoom*>(form->get_RoomFrame(106));
    EXPECT_EQ(room.get_RelayRoom(), ViewerRelayRoom);
    EXPECT_EQ(room.get_RmOwner(), QStringLiteral("otto"));
    EXPECT_TRUE(room.Label_BocMngUserInfo->text().contains(QStringLiteral("Otto")));
    EXPECT_EQ(room.get_SmallBoard()->get_HisStoneMVCount(), 4);
    EXPECT_EQ(room.get_Board()->RMW_MODE, 15);
    EXPECT_EQ(room.get_Board()->Index_QPStep, 2);
    EXPECT_EQ(room.Label_WhiteName->text(), QStringLiteral("Carla"));
    EXPECT_TRUE(room.Btn_RStudy->isEnabled());
}

// Entering at move 2: both sides' comment panes open on move 2's caption and
// its published diagrams, a diagram of letters alone as its note without a
// link; the viewer names the commentator from the entry's user list.
TEST(ChessBroadcastViewer, EntryAtAMoveShowsItsDiagramsAndNamesTheCommentatorFromTheList) {
    ViewerSession s;
    ASSERT_TRUE(s.start());
    ScriptedServer& server = s.session.server;
    const TZQGOLangDic& d = *s.form().LANG_DIC;
    const QString self = s.form().USER_INFO->user_id;
    const QString caption = QString(d.BOC_VYDGMNTCAP_IC).replace("%1%", " 2 ").simplified();
    const QString link1 = d.CAP_SCMDGM + QStringLiteral("-1");
    const QString link2 = d.CAP_SCMDGM + QStringLiteral("-2");
    const QJsonArray opening =
        viewerList({viewerInts({4, 6, 4, 4, -1}), viewerInts({4, 1, 4, 3, -1})});
    const QJsonArray diagrams =
        viewerList({viewerList({2, "E1", "(record)", "", "Central pawns"}),
                    viewerList({2, "E2", "", "A,3,4", "Letters alone"}),
                    viewerList({1, "E0", "(record)", "", "Earlier move"})});
    const auto pane = [](TFrameBocRoomKit& room) {
        return room.WB_GMVaryMsg->toPlainText().simplified();
    };

    // The commentator's room on a running game.
    server.push(1, 31121,
                viewerList({ViewerRelayRoom, ViewerCommentRoom, "Lin", "1", "", "Mori", "2", "",
                            "Club final", 1800, 60, 30, 3, "Round 1", 2, opening,
                            viewerInts({1800, 3}), viewerInts({1800, 3}), diagrams}));
    ASSERT_TRUE(wait_Until([&] { return s.room<ViewerCommentator>(ViewerCommentRoom); }, 10000));
    ViewerCommentator& commentator = *s.room<ViewerCommentator>(ViewerCommentRoom);
    EXPECT_EQ(commentator.get_Board()->Index_QPStep, 2);
    EXPECT_TRUE(pane(commentator).contains(caption)) << pane(commentator).toStdString();
    EXPECT_TRUE(pane(commentator).contains(QStringLiteral("Central pawns")));
    EXPECT_FALSE(pane(commentator).contains(QStringLiteral("Earlier move")));
    // Entering tells the chat right, also the one every room starts with.
    const auto chat = [](TFrameBocRoomKit& room) { return room.WB_ChatInfo->toPlainText(); };
    EXPECT_TRUE(chat(commentator).contains(d.MSG_PERMITMSG_SHOW));

    // Watching rooms whose commentator is listed and known, listed and
    // unknown to the hall, or not listed at all.
    const struct {
        int room;
        const char* commentator;
        bool listed;
        const char* owner; // "$": the own user
        QString line;
    } entries[] = {
        {ViewerWatchRoom, "", true, "$", d.BOC_MNGUSCAP},
        {ViewerWatchRoom + 1, "nobody", true, "", d.BOC_MODEPAUSE},
        {ViewerWatchRoom + 2, "nobody", false, "nobody", QString()},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.room);
        const QString boss = *e.commentator ? QString::fromLatin1(e.commentator) : self;
        const QJsonArray users = e.listed ? viewerList({self, boss}) : viewerList({self});
        server.push(1, 31158,
                    viewerList({ViewerRelayRoom, e.room, "Lin", "1", "", "Mori", "2", "",
                                "Club final", 1800, 60, 30, 3, "Round 1", 2, boss, "Op", 20, 14,
                                2, QJsonArray(), QJsonArray(), users, opening, diagrams,
                                viewerInts({1800, 3}), viewerInts({1800, 3}), ""}));
        ASSERT_TRUE(wait_Until([&] { return s.room<ViewerRoom>(e.room); }, 10000));
        ViewerRoom& viewer = *s.room<ViewerRoom>(e.room);
        EXPECT_EQ(viewer.get_RmOwner(), *e.owner == '$' ? self : QString::fromLatin1(e.owner));
        if (e.line.isEmpty())
            EXPECT_TRUE(viewer.Label_BocMngUserInfo->text().isEmpty());
        else
            EXPECT_TRUE(viewer.Label_BocMngUserInfo->text().startsWith(e.line))
                << viewer.Label_BocMngUserInfo->text().toStdString();
        EXPECT_TRUE(chat(viewer).contains(d.MSG_PERMITMSG_SHOW));
        const QString text = pane(viewer);
        EXPECT_TRUE(text.contains(caption)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Central pawns")));
        EXPECT_TRUE(text.contains(QStringLiteral("Letters alone")));
        EXPECT_FALSE(text.contains(QStringLiteral("Earlier move")));
        EXPECT_TRUE(text.contains(link1));
        EXPECT_FALSE(text.contains(link2));
    }

    // A live diagram of letters alone at the shown move: its note, no link.
    ViewerRoom& viewer = *s.room<ViewerRoom>(ViewerWatchRoom);
    server.push(1, 31150, viewerList({ViewerWatchRoom, 2, "E3", self, "", "B,5,5", "More letters"}));
    ASSERT_TRUE(wait_Until([&] { return pane(viewer).contains(QStringLiteral("More letters")); },
                           5000));
    EXPECT_FALSE(pane(viewer).contains(d.CAP_SCMDGM + QStringLiteral("-3")));
}
