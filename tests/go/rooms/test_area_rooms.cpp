// The Go competition-area rooms, opened from the area frame of the real main
// window logged in to the scripted game server: tabs, chat, title, leaving,
// and that nothing of theirs ever reaches the server.

#include "tests/client/ClientSession.h"
#include "tests/go/GoRoomSession.h"
#include "tests/support/LayoutSettled.h"

#include "client/CFmQVArea.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoShowLayerCtrl.h"
#include "go/rooms/CFmGOQVGmLKOnRm.h"
#include "go/rooms/CFmGOQVGmRm.h"
#include "go/rooms/CZQGoQVGmMng.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QJsonDocument>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

struct AreaRoomsSession {
    MainFormSession session;

    ::testing::AssertionResult start() {
        const auto started =
            start_GoRoomSession(session, QStringLiteral("area_rooms.json"), 1);
        if (!started)
            return started;
        TMainForm* form = session.form.get();
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.AreaRooms[100] = [form]() -> TZQGoFrameInterface* { return new TFmGOQVGmRm(*form); };
        makers.AreaRooms[200] = [form]() -> TZQGoFrameInterface* {
            return new TFmGOQVGmLKOnRm(*form);
        };
        form->set_RoomMakers(makers);
        // The last request of the login: after it the client is quiet.
        if (!wait_Until([&] { return !session.server.heads(2102).isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no settings request";
        return ::testing::AssertionSuccess();
    }
    TMainForm& form() const { return *session.form; }
    TFmQVArea& area() const { return *session.form->frame_area; }
    QString caption_Of(int number) const {
        QString caption = form().LANG_DIC->QVGM_RMTIT_ALLSMP;
        return caption.replace(QStringLiteral("%1%"), QString::number(number));
    }
    int tabs_Of(int number) const {
        int tabs = 0;
        for (TZQGoFrameInterface* frame : form().get_AllRoomFrame())
            tabs += frame->get_RoomNum() == number;
        return tabs;
    }
};

QString area_PaneText(const TFmQVRoomFrame& room) {
    return room.WBsw_ChatInfo->toPlainText();
}

void area_RightMouse(QWidget* target, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::RightButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(GoAreaRooms, OpenFromTheAreaShowTheirChatAndLeaveWithoutAWordToTheServer) {
    AreaRoomsSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = run.form();
    QTabWidget& pages = *form.PageControl_Main;
    ScriptedServer& server = run.session.server;
    ASSERT_TRUE(run.area().RoomButtons[0]->isEnabled());
    ASSERT_TRUE(run.area().RoomButtons[1]->isEnabled());
    const int sentBefore = int(server.tcp().size());

    click(run.area().RoomButtons[0]);
    auto* game = dynamic_cast<TFmGOQVGmRm*>(form.get_RoomFrame(100));
    ASSERT_TRUE(game);
    EXPECT_EQ(pages.currentWidget(), game);
    EXPECT_EQ(pages.tabText(pages.indexOf(game)), run.caption_Of(100));
    EXPECT_EQ(game->get_RoomType(), RoomTypeAreaGame);

    click(run.area().RoomButtons[1]);
    auto* watch = dynamic_cast<TFmGOQVGmLKOnRm*>(form.get_RoomFrame(200));
    ASSERT_TRUE(watch);
    EXPECT_EQ(pages.currentWidget(), watch);
    EXPECT_EQ(pages.tabText(pages.indexOf(watch)), run.caption_Of(200));
    EXPECT_EQ(watch->get_RoomType(), RoomTypeAreaWatch);

    // Again: the open tab comes to the front; a second one would hear nothing.
    const int pageCount = pages.count();
    click(run.area().RoomButtons[0]);
    EXPECT_EQ(pages.count(), pageCount);
    EXPECT_EQ(run.tabs_Of(100), 1);
    EXPECT_EQ(pages.currentWidget(), game);

    const TZQGOLangDic& d = *form.LANG_DIC;
    QString title = d.QVGM_RMTIT_GO;
    title.replace(QStringLiteral("%1%"), QStringLiteral("100"));
    TZQGOGameRuleInfo noTerms;
    const QString expected = title + QStringLiteral("   VS    ") + d.FMT_YD0 +
                             QStringLiteral("  ") +
                             TZQGOGameRuleInfo::get_GmRuleYieldShowStr(&noTerms) +
                             QStringLiteral("  ") + d.QVGM_GMREADYMSG;
    EXPECT_EQ(game->get_FrameTitleInfo(), expected);
    EXPECT_TRUE(form.get_ZQTitle().endsWith(expected));

    // Manager accounts speak in the game room, other users do not; the
    // watching room shows whoever speaks. Lines arrive in order, so the last
    // one seen means the ones before it were handled.
    server.push(2, 902, QJsonArray{100, "mgr", "hello <b>all</b>"});
    server.push(2, 902, QJsonArray{100, "lin", "hi from lin"});
    server.push(2, 902, QJsonArray{200, "lin", "evening from lin"});
    ASSERT_TRUE(wait_Until([&] { return area_PaneText(*watch).contains("evening from lin"); }, 5000));
    EXPECT_TRUE(area_PaneText(*game).contains(QStringLiteral("hello <b>all</b>")));
    EXPECT_FALSE(area_PaneText(*game).contains(QStringLiteral("hi from lin")));
    EXPECT_FALSE(area_PaneText(*watch).contains(QStringLiteral("hello <b>all</b>")));

    // The input row is there but sends nothing.
    game->Edit_Chat->setText(QStringLiteral("typed"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(game->Edit_Chat, &enter);

    // Leaving needs no game; each exit closes its own tab.
    ASSERT_TRUE(game->Btn_RExtRoom->isEnabled());
    click(game->Btn_RExtRoom);
    ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(100); }, 2000));
    EXPECT_TRUE(form.get_RoomFrame(200));
    click(watch->Btn_RExtRoom);
    ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(200); }, 2000));

    // Opened again after leaving: a new tab, not the closed one.
    click(run.area().RoomButtons[0]);
    auto* again = dynamic_cast<TFmGOQVGmRm*>(form.get_RoomFrame(100));
    ASSERT_TRUE(again);
    EXPECT_EQ(pages.currentWidget(), again);
    again->exit_Room();
    ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(100); }, 2000));

    const QList<QJsonArray> sent = server.tcp().mid(sentBefore);
    for (const QJsonArray& message : sent)
        ADD_FAILURE() << "sent: " << QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();
}

TEST(GoAreaRooms, TheGameRoomShowsTipsOnceKeepsItsGameButtonsIdleAndNamesPointsOnARightPress) {
    AreaRoomsSession run;
    ASSERT_TRUE(run.start());
    run.form().SETTING_DIC->INFO_USER_IsRmOpeTips = true;
    click(run.area().RoomButtons[0]);
    auto* game = dynamic_cast<TFmGOQVGmRm*>(run.form().get_RoomFrame(100));
    ASSERT_TRUE(game);
    ASSERT_LAYOUT_SETTLED(&run.form());

    // The room-operation tips come with the first page only.
    const QStringList& tips = run.form().SysOpeTipInfo_RmOpe;
    ASSERT_GE(tips.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QString tip = QTextDocumentFragment::fromHtml(tips[k]).toPlainText().trimmed();
        ASSERT_FALSE(tip.isEmpty());
        EXPECT_TRUE(area_PaneText(*game).contains(tip)) << k;
    }
    // Entering tells the chat right, also the one every room starts with.
    EXPECT_TRUE(area_PaneText(*game).contains(run.form().LANG_DIC->MSG_PERMITMSG_SHOW));
    game->MnWBOpe_ClrInfo->trigger();
    EXPECT_TRUE(area_PaneText(*game).trimmed().isEmpty());
    ASSERT_EQ(game->Tool_Buttons.size(), 5);
    for (TZQImgGdiBitBtn* tool : game->Tool_Buttons)
        EXPECT_FALSE(tool->isEnabled()) << tool->objectName().toStdString();
    EXPECT_FALSE(game->Btn_RShowNum->isEnabled());

    const TZQGOLangDic& d = *run.form().LANG_DIC;
    ASSERT_FALSE(game->Panel_LftBtmToolBase->isHidden());
    click(game->Btn_ShowTools);
    EXPECT_TRUE(game->Panel_LftBtmToolBase->isHidden());
    EXPECT_EQ(game->Btn_ShowTools->toolTip(), d.HINT_SHOWTOOLBAR);
    click(game->Btn_ShowTools);
    EXPECT_FALSE(game->Panel_LftBtmToolBase->isHidden());
    EXPECT_EQ(game->Btn_ShowTools->toolTip(), d.HINT_HIDETOOLBAR);

    // A right press names the point until the button is let go; nothing is played.
    TZQGoQVGmMng& board = game->get_Board();
    TZQGoShowLayerCtrl& show = *board.Ctrl_Show;
    const QPoint at = show.get_CellRect(2, 4).center();
    area_RightMouse(show.ctl_codlayer, QEvent::MouseButtonPress, at);
    ASSERT_TRUE(board.Label_Hint);
    EXPECT_TRUE(board.Label_Hint->isVisible());
    EXPECT_EQ(board.Label_Hint->text(), QStringLiteral(" C , 5  "));
    area_RightMouse(show.ctl_codlayer, QEvent::MouseButtonRelease, at);
    EXPECT_FALSE(board.Label_Hint->isVisible());
    click_At(show.ctl_codlayer, at);
    EXPECT_EQ(board.get_NowStoneIndex(), 0);
}

TEST(GoAreaRooms, ThePlayersPanelWidensWithTheSpareWidthBesideTheBoard) {
    using Frame = TFmQVRoomFrame;
    struct Case {
        const TZQQVRoomGame* game;
        QSize area;
        int width, left, firstTop, secondTop;
    };
    // Player panels 108 wide and 150 high, the information panel 60 high.
    const Case cases[] = {
        // Go's board side is the height plus 22: 800 - 112 - 562 leaves 126.
        {&Frame::GameGo, {800, 540}, 154, 44, 3, 388},
        {&Frame::GameGo, {600, 540}, 112, 2, 3, 388},
        {&Frame::GameGo, {674, 540}, 112, 2, 3, 388},
        // International chess: 540 div 9 x 8 + 22 = 502, white at the bottom.
        {&Frame::GameIChs, {800, 540}, 174, 64, 388, 3},
        {&Frame::GameIChs, {600, 540}, 112, 2, 388, 3},
        // Chinese chess: 540 div 10 x 9 + 22 = 508.
        {&Frame::GameCChs, {800, 540}, 172, 62, 388, 3},
    };
    for (const Case& c : cases) {
        const Frame::PlayersLayout at =
            Frame::get_PlayersLayout(*c.game, c.area, 108, c.area.height(), 60, 150);
        EXPECT_EQ(at.width, c.width) << c.game->chessKind << " " << c.area.width();
        EXPECT_EQ(at.left, c.left) << c.game->chessKind << " " << c.area.width();
        EXPECT_EQ(at.infoTop, 240);
        EXPECT_EQ(at.firstTop, c.firstTop) << c.game->chessKind;
        EXPECT_EQ(at.secondTop, c.secondTop) << c.game->chessKind;
    }
}
