// The chess competition-area rooms of both games, opened from the area frame
// of the real main window logged in to the scripted game server: their tabs,
// controls, chat through the chess beans, the room tips and leaving, without a
// word to the server.

#include "tests/client/ClientSession.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/rooms/CFmChessQVGmLKOnRm.h"
#include "chess/rooms/CFmChessQVGmRm.h"
#include "client/CFmQVArea.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QJsonDocument>
#include <QtGui/QAction>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

struct ChessAreaSession {
    MainFormSession session;

    ::testing::AssertionResult start() {
        if (auto started = session.start(QStringLiteral("area_rooms.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        TZQRoomMakers makers = form->get_RoomMakers();
        TFmICQVGmRm::register_Maker(makers, *form);
        TFmCCQVGmRm::register_Maker(makers, *form);
        TFmICQVGmLKOnRm::register_Maker(makers, *form);
        TFmCCQVGmLKOnRm::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        form->resize(1100, 760);
        show_Started(form);
        type_Login(*form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        // The last request of the login: after it the client is quiet.
        if (!wait_Until([&] { return !session.server.heads(2102).isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no settings request";
        return ::testing::AssertionSuccess();
    }
    TMainForm& form() const { return *session.form; }
    TFmQVArea& area() const { return *session.form->frame_area; }
    // The area button that opens the room of that number.
    TZQImgGdiBitBtn* button_Of(int number) const {
        for (int i = 0; i < 6; ++i)
            if (TFmQVArea::Rooms[i].room_num == number)
                return area().RoomButtons[i];
        return nullptr;
    }
    int tabs_Of(int number) const {
        int tabs = 0;
        for (TZQGoFrameInterface* frame : form().get_AllRoomFrame())
            tabs += frame->get_RoomNum() == number;
        return tabs;
    }
};

QString chessArea_PaneText(const TFmQVRoomFrame& room) {
    return room.WBsw_ChatInfo->toPlainText();
}

QString chessArea_Numbered(QString text, int number) {
    return text.replace(QStringLiteral("%1%"), QString::number(number));
}

} // namespace

TEST(ChessAreaRooms, AllFourOpenFromTheAreaAsTheirGameShowTheirChatAndLeaveSilently) {
    ChessAreaSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = run.form();
    const TZQGOLangDic& d = *form.LANG_DIC;
    QTabWidget& pages = *form.PageControl_Main;
    ScriptedServer& server = run.session.server;
    const int sentBefore = int(server.tcp().size());
    // A ban on every room's chat, which the game rooms have no right to tell of.
    server.push(1, 2005, QJsonValue());
    ASSERT_TRUE(wait_Until([&] { return !form.IS_CanChatAll; }, 5000));

    struct Case {
        int number, roomType, chessKind;
        QString TZQGOLangDic::*title;
    };
    const Case cases[] = {
        {101, RoomTypeAreaGame, ChessKindCChs, &TZQGOLangDic::QVGM_RMTIT_CC},
        {201, RoomTypeAreaWatch, ChessKindCChs, &TZQGOLangDic::QVGM_RMTIT_CC},
        {102, RoomTypeAreaGame, ChessKindIChs, &TZQGOLangDic::QVGM_RMTIT_IC},
        {202, RoomTypeAreaWatch, ChessKindIChs, &TZQGOLangDic::QVGM_RMTIT_IC},
    };
    for (const Case& c : cases) {
        TZQImgGdiBitBtn* button = run.button_Of(c.number);
        ASSERT_TRUE(button && button->isEnabled()) << c.number;
        click(button);
        TZQGoFrameInterface* room = form.get_RoomFrame(c.number);
        ASSERT_TRUE(room) << c.number;
        EXPECT_EQ(pages.currentWidget(), room) << c.number;
        EXPECT_EQ(pages.tabText(pages.indexOf(room)), chessArea_Numbered(d.QVGM_RMTIT_ALLSMP, c.number));
        EXPECT_EQ(room->get_RoomType(), c.roomType) << c.number;
        EXPECT_EQ(room->get_ChessType(), c.chessKind) << c.number;
        EXPECT_EQ(room->get_FrameTitleInfo(), chessArea_Numbered(d.*c.title, c.number));
    }
    auto* cchsGame = dynamic_cast<TFmCCQVGmRm*>(form.get_RoomFrame(101));
    auto* ichsGame = dynamic_cast<TFmICQVGmRm*>(form.get_RoomFrame(102));
    auto* cchsWatch = dynamic_cast<TFmCCQVGmLKOnRm*>(form.get_RoomFrame(201));
    auto* ichsWatch = dynamic_cast<TFmICQVGmLKOnRm*>(form.get_RoomFrame(202));
    ASSERT_TRUE(cchsGame && ichsGame && cchsWatch && ichsWatch);

    // A second press brings the open tab to the front instead of a duplicate.
    const int pageCount = pages.count();
    click(run.button_Of(102));
    EXPECT_EQ(pages.count(), pageCount);
    EXPECT_EQ(run.tabs_Of(102), 1);
    EXPECT_EQ(pages.currentWidget(), ichsGame);

    // The game room's own buttons are there and idle: no game runs here.
    QStringList tools;
    for (TZQImgGdiBitBtn* tool : ichsGame->Tool_Buttons) {
        tools << tool->objectName();
        EXPECT_FALSE(tool->isEnabled()) << tool->objectName().toStdString();
    }
    EXPECT_EQ(tools, (QStringList{QStringLiteral("Btn_ToLoss"), QStringLiteral("Btn_ToStdOff")}));
    EXPECT_EQ(ichsWatch->Btn_TrsBoard->toolTip(), d.HINT_TRSBOARD);

    // Chat reaches the rooms through the chess beans: the game rooms show
    // manager accounts only, the watching rooms everybody; lines come in order.
    server.push(2, 902, QJsonArray{102, "mgr", "good luck <b>both</b>"});
    server.push(2, 902, QJsonArray{101, "lin", "lin in the game room"});
    server.push(2, 902, QJsonArray{201, "lin", "lin watching red"});
    server.push(2, 902, QJsonArray{202, "lin", "evening from lin"});
    ASSERT_TRUE(wait_Until([&] { return chessArea_PaneText(*ichsWatch).contains("evening from lin"); },
                           5000));
    EXPECT_TRUE(chessArea_PaneText(*ichsGame).contains(QStringLiteral("good luck <b>both</b>")));
    EXPECT_FALSE(chessArea_PaneText(*cchsGame).contains(QStringLiteral("lin in the game room")));
    EXPECT_TRUE(chessArea_PaneText(*cchsWatch).contains(QStringLiteral("lin watching red")));
    EXPECT_FALSE(chessArea_PaneText(*ichsWatch).contains(QStringLiteral("good luck")));
    // Nor does a chess game room tell a chat right, as the Go one does.
    for (TFmQVRoomFrame* game : {static_cast<TFmQVRoomFrame*>(cchsGame),
                                 static_cast<TFmQVRoomFrame*>(ichsGame)})
        for (const QString& right : {d.MSG_PERMITMSG_SHOW, d.MSG_FORBIDMSG_SHOW})
            EXPECT_FALSE(chessArea_PaneText(*game).contains(right)) << game->get_RoomNum();

    for (const Case& c : cases) {
        auto* room = dynamic_cast<TFmQVRoomFrame*>(form.get_RoomFrame(c.number));
        ASSERT_TRUE(room);
        click(room->Btn_RExtRoom);
        ASSERT_TRUE(wait_Until([&] { return !form.get_RoomFrame(c.number); }, 2000)) << c.number;
    }
    for (const QJsonArray& message : server.tcp().mid(sentBefore))
        ADD_FAILURE() << "sent: " << QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();
}

TEST(ChessAreaRooms, TheInternationalWatchingRoomShowsTheRoomTipsOnceAfterItsPageLoaded) {
    ChessAreaSession run;
    ASSERT_TRUE(run.start());
    run.form().SETTING_DIC->INFO_USER_IsRmOpeTips = true;
    click(run.button_Of(202));
    auto* watch = dynamic_cast<TFmICQVGmLKOnRm*>(run.form().get_RoomFrame(202));
    ASSERT_TRUE(watch);
    QApplication::processEvents();

    const QStringList& tips = run.form().SysOpeTipInfo_RmOpe;
    ASSERT_GE(tips.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QString tip = QTextDocumentFragment::fromHtml(tips[k]).toPlainText().trimmed();
        ASSERT_FALSE(tip.isEmpty());
        EXPECT_EQ(chessArea_PaneText(*watch).count(tip), 1) << k;
    }
    // A cleared page does not bring them back.
    watch->MnWBOpe_ClrInfo->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(chessArea_PaneText(*watch).trimmed().isEmpty());
}
