// Room tabs made through the room makers, found, closed and fed by the main
// window's forwarders; the shared user menu and the dialog registry.

#include "tests/client/ClientSession.h"
#include "tests/client/TestPlayRoom.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "client/CZQDlgListMng.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoPlayRoomInterface.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

quint32 packed(int x, int y, int low) {
    return quint32(x) << 16 | quint32(y) << 8 | quint32(low);
}

struct RoomSession {
    MainFormSession session;
    QList<QPointer<TestPlayRoom>> made;

    ::testing::AssertionResult start() {
        const auto started = session.start(QStringLiteral("room_tabs.json"));
        if (!started)
            return started;
        TZQRoomMakers makers;
        makers.GoPlayRoom = [this]() -> TZQGoFrameInterface* {
            auto* room = new TestPlayRoom;
            made << room;
            return room;
        };
        session.form->set_RoomMakers(makers);
        show_Started(session.form.get());
        type_Login(*session.form->frame_login, QStringLiteral("tester"), QStringLiteral("pw"));
        if (!wait_Until([&] { return !session.server.heads(2102).isEmpty(); }, 5000))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }
    TestPlayRoom* room(int number) const {
        return dynamic_cast<TestPlayRoom*>(session.form->get_RoomFrame(number));
    }
};

} // namespace

TEST(RoomTabs, ServerRoomsOpenTabsThatAreFoundFedAndClosed) {
    RoomSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    ScriptedServer& server = run.session.server;
    QTabWidget& pages = *form.PageControl_Main;
    const TZQGOLangDic& d = *form.LANG_DIC;

    // The answer to the own create request: the own user owns a ready room.
    server.push(1, 913, 57);
    ASSERT_TRUE(wait_Until([&] { return run.room(57); }, 5000));
    TestPlayRoom* own = run.room(57);
    EXPECT_EQ(pages.currentWidget(), own);
    EXPECT_EQ(pages.tabText(pages.indexOf(own)), "57" + d.USPOS_ROOMHD + d.USPOS_RMGM);
    EXPECT_FALSE(pages.tabIcon(pages.indexOf(own)).isNull());
    EXPECT_EQ(own->calls, (QStringList{"ready", "add tester", "owner tester"}));

    // Users entering and leaving reach the room; unknown users do not.
    server.push(1, 907, QJsonArray{57, "lin"});
    server.push(1, 907, QJsonArray{57, "nobody"});
    server.push(0, 990, QJsonArray{57, "lin"});
    ASSERT_TRUE(wait_Until([&] { return own->calls.contains("del lin"); }, 5000));
    EXPECT_TRUE(own->calls.contains("add lin"));
    EXPECT_FALSE(own->calls.contains("add nobody"));

    // An arranged game: the hall's record of the owner, the own record as challenger.
    server.push(2, 107, QJsonArray{58, "lin", "tester"});
    ASSERT_TRUE(wait_Until([&] { return run.room(58); }, 5000));
    TestPlayRoom* arranged = run.room(58);
    EXPECT_EQ(arranged->calls, (QStringList{"main lin tester", "ready", "arrange"}));
    EXPECT_EQ(pages.currentWidget(), arranged);

    // Moves and review events by room number, watcher events only in a watched room.
    form.WMGoStone(58, packed(3, 15, 2));
    form.fupan_RecDSAddStone(58, 4, 5, 1);
    form.net_LKONGMSurrend(58, QStringLiteral("lin"));
    EXPECT_EQ(arranged->calls.mid(3), (QStringList{"stone 3 15 2", "review stone 4 5 1"}));
    arranged->type = RoomTypeWatcher;
    form.net_LKONGoStone(58, 50, 2, 6, 7, 1);
    EXPECT_EQ(arranged->calls.mid(5), (QStringList{"watched stone 6 7 1", "watched time 1 50 2"}));

    // Whether a game runs is the Go rule: a play room played or watched.
    EXPECT_FALSE(form.rm_IsInGming(57));
    own->playing = true;
    EXPECT_TRUE(form.rm_IsInGming(57));
    EXPECT_FALSE(form.rm_IsInGming(59));

    // Leaving removes the tab at once, tells the server and shows the hall.
    QPointer<TestPlayRoom> gone = arranged;
    form.WMCloseRoom(58);
    EXPECT_FALSE(run.room(58));
    EXPECT_EQ(pages.currentIndex(), 0);
    ASSERT_TRUE(wait_Until([&] { return !server.heads(990).isEmpty(); }, 5000));
    EXPECT_EQ(server.heads(990)[0], (QJsonArray{0, 990, QJsonArray{58, "tester"}}));
    QApplication::processEvents();
    form.WMGoStone(58, packed(1, 1, 1));
    form.fupan_RecCanDiscuss(58);

    // A second server room under an open number replaces the first silently.
    QPointer<TestPlayRoom> first = own;
    server.push(1, 913, 57);
    ASSERT_TRUE(wait_Until([&] { return run.room(57) && run.room(57) != first; }, 5000));
    int rooms57 = 0;
    for (TZQGoFrameInterface* room : form.get_AllRoomFrame())
        rooms57 += room->get_RoomNum() == 57;
    EXPECT_EQ(rooms57, 1);
    EXPECT_EQ(server.heads(990).size(), 1);

    // Entering an open room from the hall activates it and asks nothing.
    pages.setCurrentIndex(0);
    form.dotrs_AppComInRoom(57);
    EXPECT_EQ(pages.currentWidget(), run.room(57));
    QApplication::processEvents();
    EXPECT_TRUE(server.heads(904).isEmpty());
}

// However many rooms are open, the hall's tab and every room's tab stay in
// the bar, the newest room active.
TEST(RoomTabs, TheHallsTabStaysInSightWhenManyRoomsAreOpen) {
    RoomSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    QTabWidget& pages = *form.PageControl_Main;
    QTabBar& bar = *pages.tabBar();
    const struct {
        QSize window;
        int rooms;
    } cases[] = {{{1024, 768}, 6}, {{1400, 1000}, 9}, {{1024, 768}, 16}};
    int next = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rooms);
        form.resize(c.window);
        ASSERT_TRUE(close_AllRooms(form));
        for (int k = 0; k < c.rooms; ++k)
            run.session.server.push(1, 913, next++);
        ASSERT_TRUE(wait_Until([&] { return run.room(next - 1); }, 5000));
        ASSERT_EQ(pages.count(), 2 + c.rooms);
        const auto allInSight = [&] {
            for (int page = 0; page < pages.count(); ++page)
                if (pages.isTabVisible(page) && !bar.rect().contains(bar.tabRect(page)))
                    return false;
            return true;
        };
        EXPECT_TRUE(wait_Until(allInSight, 2000));
        EXPECT_EQ(pages.currentWidget(), run.room(next - 1));
        const int last = pages.count() - 1;
        EXPECT_EQ(bar.tabToolTip(last), pages.tabText(last));
    }
}

TEST(RoomTabs, UserMenuActsOnTheUserAndRoomItWasOpenedOn) {
    RoomSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    ScriptedServer& server = run.session.server;
    server.push(1, 913, 57);
    ASSERT_TRUE(wait_Until([&] { return run.room(57); }, 5000));

    // A challenger the room takes goes out as 1412; one it refuses sends nothing.
    form.UsOpeMenu_rec = {57, QStringLiteral("mori")};
    form.MenuUs_PlayApply->trigger();
    form.UsOpeMenu_rec = {57, QStringLiteral("lin")};
    form.MenuUs_PlayApply->trigger();
    form.UsOpeMenu_rec = {0, QStringLiteral("lin")};
    form.MenuUs_PlayApply->trigger();
    form.MenuUs_Usinfo->trigger();
    form.UsOpeMenu_rec = {57, QString()};
    form.MenuUs_Usinfo->trigger();
    ASSERT_TRUE(wait_Until([&] { return !server.heads(120).isEmpty(); }, 5000));
    QApplication::processEvents();
    ASSERT_EQ(server.heads(910).size(), 1);
    EXPECT_EQ(server.heads(910)[0], (QJsonArray{0, 910, QJsonArray{57, "lin"}}));
    ASSERT_EQ(server.heads(120).size(), 1);
    EXPECT_EQ(server.heads(120)[0], (QJsonArray{0, 120, QJsonArray{1001, "lin"}}));

    // Blocked users get no short message or money; managers see their own items.
    form.UsOpeMenu_rec = {57, QStringLiteral("mori")};
    form.PopMenu_UserPopup();
    EXPECT_FALSE(form.MenuUs_SdMsg->isEnabled());
    EXPECT_FALSE(form.MenuUs_TrsMoney->isEnabled());
    EXPECT_FALSE(form.MenuUsMNG_FT->menuAction()->isVisible());
    EXPECT_TRUE(form.MenuUs_PlayApply->isVisible());
}

TEST(RoomTabs, TheOwnerStartsWithTheColourOfTheTermsOrTheCoin) {
    RoomSession run;
    ASSERT_TRUE(run.start());
    TMainForm& form = *run.session.form;
    ScriptedServer& server = run.session.server;
    // The own room with Lin taken as challenger.
    server.push(1, 913, 58);
    ASSERT_TRUE(wait_Until([&] { return run.room(58); }, 5000));
    TestPlayRoom* room = run.room(58);
    room->challenger = QStringLiteral("lin");
    // The coin: 0 gives the owner black, 1 white; fixed terms need no coin.
    const struct {
        int colour, coin;
        QString black;
    } cases[] = {{0, 0, "tester"}, {0, 1, "lin"}, {1, 1, "tester"}, {2, 0, "lin"}};
    for (const auto& c : cases) {
        room->rule.stone_col = c.colour;
        TZQGoUtils::set_RandomSource([&] { return c.coin; });
        form.dotrs_GMStart(58);
        EXPECT_EQ(room->rule.stone_col, c.black == "tester" ? 1 : 2);
    }
    TZQGoUtils::set_RandomSource(nullptr);
    ASSERT_TRUE(wait_Until([&] { return server.heads(605).size() == 4; }, 5000));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(server.heads(605)[i], (QJsonArray{0, 605, QJsonArray{58, cases[i].black}}));
    // A start that names neither player starts nothing.
    const int starts = int(room->calls.count("start"));
    form.dotrs_GMBegin(58, QStringLiteral("otto"), true);
    EXPECT_EQ(room->calls.count("start"), starts);
}

TEST(DialogRegistry, IdsCountUpAndStartAgainOnceEmpty) {
    TZQDlgListMng registry;
    QPointer<QWidget> a = new QWidget, b = new QWidget;
    EXPECT_EQ(registry.add_Dlg(a), 0);
    EXPECT_EQ(registry.add_Dlg(b), 1);
    registry.del_Dlg(0);
    QPointer<QWidget> c = new QWidget;
    EXPECT_EQ(registry.add_Dlg(c), 2);
    registry.del_Dlg(7);
    EXPECT_EQ(registry.count(), 2);
    registry.del_Dlg(1);
    registry.del_Dlg(2);
    EXPECT_EQ(registry.add_Dlg(new QWidget), 0);
    // Removed dialogs go once their own events are over.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    // Emptying frees every dialog and leaves the registry usable.
    registry.del_AllDlg();
    registry.del_AllDlg();
    EXPECT_EQ(registry.count(), 0);
    EXPECT_EQ(registry.add_Dlg(new QWidget), 1);
}
