// The user menus of the Go and chess rooms as a user opens them, by a click
// on a name in the room's chat, over the demo scenario: what the room owner,
// a player who does not own the room, a watcher, a manager and a commentator
// are offered on another user.

#include "tests/client/ClientSession.h"
#include "tests/client/ModalDriver.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CFrameChessSCLRm.h"
#include "chess/play/CFrameChessPlayRoom.h"
#include "chess/rooms/CFrameChessVRBocRm.h"
#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CFrameLogin.h"
#include "client/CMainForm.h"
#include "dlgfrms/CDlgChessGmConsult.h"
#include "go/CFramePlayGoRoom.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/rooms/CFrameBocRoom.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/lessons/CZQLessonRoomKit.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using MenuChessRoom = TFrameChessPlayRoom<TZQChessKind::Chinese>;
// Head of the message that opens a chess play room. Its content is the room number, the owner and
// the challenger, which is how chess_Room picks the own user's role.
constexpr int MenuChessCreated = 20007;
constexpr int MenuWaitMs = 5000;

// How the menu shows one entry as it opens.
QString menu_StateOf(QAction* item) {
    // Visibility is asked first, so a hidden entry reads "hidden" whether or not it is enabled. A
    // null action counts as hidden too.
    if (!item || !item->isVisible())
        return QStringLiteral("hidden");
    return item->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
}

// Holds the entries of one menu without owning them. shown() reads their state at the moment of
// the call, so it has to follow the opening of the menu.
struct MenuEntries {
    QAction *tickOff, *forbid, *permit, *playApply, *trsMoney;
    QMenu* managers;

    // The entries a wrong rule or opening handler would show or hide.
    std::string shown() const {
        // The order of the words is fixed, and the expected texts depend on it: "on on on off on
        // hidden" means remove, forbid and permit usable, the invitation greyed out, money usable
        // and no managers' menu.
        QStringList out;
        for (QAction* item : {tickOff, forbid, permit})
            out << menu_StateOf(item);
        // A submenu appears in its parent through its menuAction. Asking the QMenu itself would
        // tell whether it is popped up, not whether it is offered.
        out << menu_StateOf(playApply) << menu_StateOf(trsMoney) << menu_StateOf(managers->menuAction());
        return out.join(QLatin1Char(' ')).toStdString();
    }
};

// Works for whatever class has members of these names, here the Go play room with its own menu and
// the main form with the shared one. The values are matched to the fields of MenuEntries by
// position, so two swapped actions would still compile and be reported under the wrong word.
template <class Members> MenuEntries entries_Of(const Members& m) {
    return {m.MenuUs_TickOff,   m.MenuUs_ForbidMsg, m.MenuUs_PermitMsg,
            m.MenuUs_PlayApply, m.MenuUs_TrsMoney,  m.MenuUsMNG_FT};
}

// A user's click on a name in a room's chat page.
void click_ChatName(platform::HtmlPane& page, const QString& usid) {
    // The id has to be stored before the click, because the click itself does not say which user
    // was meant.
    page.setElementValue(QStringLiteral("hd_pmt"), usid);
    page.clickElement(QStringLiteral("hd_event"));
}

// Logs a user in over the demo scenario and opens rooms in a chosen role. The order is start(),
// then go_Room or chess_Room, then a click on a name; form() may not be used before start() has
// made the main form.
struct UserMenuSession {
    MainFormSession session;
    TestModalDriver modals;

    TMainForm& form() const { return *session.form; }

    ::testing::AssertionResult start(const QString& user) {
        // The failed result is passed on as it is, so ASSERT_TRUE in the test prints the reason
        // from the session.
        if (auto started = session.start(QStringLiteral("demo_login.json")); !started)
            return started;
        TMainForm* form = session.form.get();
        form->set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(*form),
                                std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(*form));
        // This is a copy of the makers, so the additions take effect with set_RoomMakers, and
        // makers already present are kept. The lambdas capture the form pointer by value, as they
        // are still called after start() has returned.
        TZQRoomMakers makers = form->get_RoomMakers();
        makers.GoPlayRoom = [form]() -> TZQGoFrameInterface* { return new TFramePlayGoRoom(*form); };
        makers.GoBocRoom = [form]() -> TZQGoFrameInterface* { return new TFrameBocRoom(*form); };
        // Chess makers are found by kind and room type together. This one covers the Chinese play
        // room, the type that chess_Room waits for.
        makers.ChessRooms[{int(TZQChessKind::Chinese), RoomTypePlayer}] =
            [form]() -> TZQGoFrameInterface* { return new MenuChessRoom(*form); };
        TFmICVRBocRm::register_Maker(makers, *form);
        form->set_RoomMakers(makers);
        form->resize(1100, 760);
        show_Started(form);
        type_Login(*form->frame_login, user, QStringLiteral("pw"));
        // Being logged in is not enough: the tests click on lin and watch game 101, so both have
        // to be in the hall lists first.
        if (!wait_Until([&] { return form->is_LoggedIn() && form->frame_hall->get_UserInfo_InAll("lin") &&
                                   form->frame_hall->get_RoomInfo_InAll(101); },
                        MenuWaitMs))
            return ::testing::AssertionFailure() << "no hall";
        return ::testing::AssertionSuccess();
    }
    template <class Room> Room* room(int number) const {
        // Null if the room does not exist or is of another type.
        return dynamic_cast<Room*>(session.form->get_RoomFrame(number));
    }
    template <class Room> Room* wait_Room(int number) const {
        // The result of the wait is not needed. After a timeout the second lookup gives null, so
        // callers have to assert the pointer before using it.
        wait_Until([&] { return room<Room>(number); }, MenuWaitMs);
        return room<Room>(number);
    }
    // The Go play room 57 as its owner, 58 as the owner's challenger, the
    // watched game 101.
    TFramePlayGoRoom* go_Room(const char* role) {
        const QString r = QLatin1String(role);
        // A text other than "owner" or "player" ends in the watcher's branch. The three roles use
        // different room numbers, so their rooms can stay open side by side in one session.
        if (r == "owner") {
            session.server.push(1, 913, 57);
            return wait_Room<TFramePlayGoRoom>(57);
        }
        if (r == "player") {
            // Mori comes first as the owner and the own user second as the challenger, which makes
            // him a player who does not own the room.
            session.server.push(2, 107, QJsonArray{58, "mori", form().get_SelfUserId()});
            return wait_Room<TFramePlayGoRoom>(58);
        }
        form().dotrs_AppComInRoom(101);
        return wait_Room<TFramePlayGoRoom>(101);
    }
    // The Chinese-chess play room 401 of the own user, 402 of Mori with the
    // own user as challenger, 403 of Ana and Mori.
    MenuChessRoom* chess_Room(const char* role) {
        const QString r = QLatin1String(role);
        const QString self = form().get_SelfUserId();
        if (r == "owner") {
            // The owner is asked for terms first; he withdraws them.
            modals.on<TDlgChessGmConsult<TZQChessKind::Chinese>>(
                [](TDlgChessGmConsult<TZQChessKind::Chinese>& terms) { terms.reject(); });
            // The handler above has to be there before this message, since the terms dialog is
            // modal and comes up as the room opens.
            session.server.push(1, MenuChessCreated, QJsonArray{401, self, "mori"});
            MenuChessRoom* made = wait_Room<MenuChessRoom>(401);
            // Waits until the terms dialog has been dealt with, so that it does not stand in the
            // way of the click on the chat that follows.
            wait_Until([&] { return modals.handlers.isEmpty(); }, MenuWaitMs);
            return made;
        }
        if (r == "player") {
            session.server.push(1, MenuChessCreated, QJsonArray{402, "mori", self});
            return wait_Room<MenuChessRoom>(402);
        }
        session.server.push(1, MenuChessCreated, QJsonArray{403, "ana", "mori"});
        return wait_Room<MenuChessRoom>(403);
    }
};

// Shown as "remove forbid permit | invite money | managers".
// Lin is not in the room, so he cannot be asked to play there.
constexpr const char* MenuOwnerOnOther = "on on on off on hidden";

} // namespace

// One session goes through the three roles, and in each opens the menu on lin in a Go room and in
// a chess room. The Go room has a menu of its own, while the chess room uses the one of the main
// form. Remove, forbid and permit are expected for the owner alone; the other three entries read
// the same in all roles.
TEST(UserMenuOpened, TheOwnersItemsAreOnlyTheOwnersInGoAndChessPlayRooms) {
    UserMenuSession s;
    ASSERT_TRUE(s.start(QStringLiteral("tester")));
    const struct {
        const char* role;
        const char* go;
        const char* chess;
    } cases[] = {
        // The owner of a room without a game or challenger.
        {"owner", MenuOwnerOnOther, MenuOwnerOnOther},
        {"player", "hidden hidden hidden off on hidden", "hidden hidden hidden off on hidden"},
        {"watcher", "hidden hidden hidden off on hidden", "hidden hidden hidden off on hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        TFramePlayGoRoom* go = s.go_Room(c.role);
        ASSERT_TRUE(go);
        click_ChatName(*go->WBsw_ChatInfo, QStringLiteral("lin"));
        ASSERT_TRUE(go->PopMenu_User->isVisible());
        EXPECT_EQ(entries_Of(*go).shown(), c.go) << "Go";
        go->PopMenu_User->hide();

        MenuChessRoom* chess = s.chess_Room(c.role);
        ASSERT_TRUE(chess);
        click_ChatName(*chess->WBsw_ChatInfo, QStringLiteral("lin"));
        ASSERT_TRUE(s.form().PopMenu_User->isVisible());
        EXPECT_EQ(entries_Of(s.form()).shown(), c.chess) << "chess";
        // The same menu serves the next role. Left open, it would satisfy the next visibility
        // check even if the click did nothing.
        s.form().PopMenu_User->hide();
    }
}

TEST(UserMenuOpened, AManagerGetsHisItemsOnOthersAndACommentatorKeepsOrderInHisRoom) {
    UserMenuSession s;
    ASSERT_TRUE(s.start(QStringLiteral("op")));
    TMainForm& form = s.form();
    // The expected texts hold for a manager, so the test stops here if the scenario gives this
    // user another type.
    ASSERT_EQ(form.USER_INFO->user_type, TFrameHallLists::ManagerType);

    // Watching a Go game and a chess game.
    TFramePlayGoRoom* go = s.go_Room("watcher");
    ASSERT_TRUE(go);
    MenuChessRoom* chess = s.chess_Room("watcher");
    ASSERT_TRUE(chess);
    // The functions put off the access to menu and entries until a case runs, which lets Go and
    // chess cases share one loop although their menus belong to different objects.
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<QMenu*()> menu;
        std::function<MenuEntries()> entries;
        const char* shown;
    } cases[] = {
        {"Go room, another user", [&] { click_ChatName(*go->WBsw_ChatInfo, "lin"); },
         [&] { return go->PopMenu_User; }, [&] { return entries_Of(*go); },
         "hidden hidden hidden off off on"},
        {"Go room, himself", [&] { click_ChatName(*go->WBsw_ChatInfo, "op"); },
         [&] { return go->PopMenu_User; }, [&] { return entries_Of(*go); },
         "hidden hidden hidden off off hidden"},
        {"chess room, another user", [&] { click_ChatName(*chess->WBsw_ChatInfo, "lin"); },
         [&] { return form.PopMenu_User; }, [&] { return entries_Of(form); },
         "hidden hidden hidden hidden hidden on"},
        {"chess room, himself", [&] { click_ChatName(*chess->WBsw_ChatInfo, "op"); },
         [&] { return form.PopMenu_User; }, [&] { return entries_Of(form); },
         "hidden hidden hidden hidden hidden hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(c.menu()->isVisible());
        // In both rooms a click on himself differs from a click on another user in the last word,
        // as the managers' menu goes from "on" to "hidden". Invitation and money are greyed out in
        // the Go room but hidden in the chess room.
        EXPECT_EQ(c.entries().shown(), c.shown);
        c.menu()->hide();
    }

    // As the commentator of a Go and a chess broadcast he removes, forbids
    // and permits with the room's own items.
    s.session.server.push(1, 1121,
                          QJsonArray{57, 60, "Kaz", "", "8d", "Lin", "", "9d", "Title match", 3600,
                                     30, 3, "6.5", "game 3", 1, QJsonArray{}, QJsonArray{0, 0},
                                     QJsonArray{0, 0}, QJsonArray{}});
    // The second number of each broadcast message is the room to wait for: 60 in the Go message
    // above, 131 in this one.
    s.session.server.push(1, 31121,
                          QJsonArray{130, 131, "Carla", "1", "", "Boris", "2", "", "Final", 1800,
                                     60, 30, 3, "", 1, QJsonArray{}, QJsonArray{1800, 3},
                                     QJsonArray{1800, 3}, QJsonArray{}});
    TFrameBocRoom* goBoc = s.wait_Room<TFrameBocRoom>(60);
    TFmICVRBocRm* chessBoc = s.wait_Room<TFmICVRBocRm>(131);
    ASSERT_TRUE(goBoc && chessBoc);
    // The shared base class lets one loop check both rooms. It also allows the comparison with
    // goBoc further down, which tells the Go pass from the chess pass.
    for (TFrameBocRoomKit* boc : {static_cast<TFrameBocRoomKit*>(goBoc),
                                  static_cast<TFrameBocRoomKit*>(chessBoc)}) {
        SCOPED_TRACE(boc->get_RoomNum());
        click_ChatName(*boc->WB_ChatInfo, QStringLiteral("lin"));
        ASSERT_TRUE(form.PopMenu_User->isVisible());
        // As a watcher the same manager had the managers' menu and no owner's items. In the room
        // he comments it is the other way round.
        EXPECT_EQ(entries_Of(form).shown(), "on on on hidden hidden hidden");
        form.PopMenu_User->hide();
        click_ChatName(*boc->WB_ChatInfo, QStringLiteral("op"));
        ASSERT_TRUE(form.PopMenu_User->isVisible());
        // On himself the three items stay in sight but cannot be used, so they read "off" and not
        // "hidden".
        EXPECT_EQ(entries_Of(form).shown(), "off off off hidden hidden hidden");
        form.PopMenu_User->hide();
        // Bo is blocked: no messages to him; the Go commentator may still
        // befriend him, the chess commentator's menu stops at the block.
        click_ChatName(*boc->WB_ChatInfo, QStringLiteral("bo"));
        ASSERT_TRUE(form.PopMenu_User->isVisible());
        EXPECT_FALSE(form.MenuUs_SdMsg->isEnabled());
        for (QAction* befriend : {form.MenuUs_UsAddFd, form.MenuUs_UsSetPris})
            EXPECT_EQ(befriend->isEnabled(), boc == goBoc) << befriend->objectName().toStdString();
        form.PopMenu_User->hide();
    }
}

TEST(UserMenuOpened, AManagerWhoTeachesKeepsOrderWithTheTeachersItems) {
    UserMenuSession s;
    ASSERT_TRUE(s.start(QStringLiteral("op")));
    TMainForm& form = s.form();
    ASSERT_EQ(form.USER_INFO->user_type, TFrameHallLists::ManagerType);
    // Adds the lesson rooms to the makers that start() installed. This has to happen before the
    // messages that open rooms 70 and 71.
    TZQRoomMakers makers = form.get_RoomMakers();
    makers.GoSchoolRoom = [&form]() -> TZQGoFrameInterface* { return new TFrameSchoolRoom(form); };
    TFrameICHSSCLRm::register_Maker(makers, form);
    form.set_RoomMakers(makers);

    // His Go and chess lessons, each with Lin among the students.
    s.session.server.push(1, 1024, QJsonArray{70, false});
    s.session.server.push(1, 30211, QJsonArray{71, false});
    auto* go = s.wait_Room<TFrameSchoolRoom>(70);
    auto* chess = s.wait_Room<TFrameICHSSCLRm>(71);
    ASSERT_TRUE(go && chess);
    for (TZQLessonRoomFrame* room : {static_cast<TZQLessonRoomFrame*>(go),
                                     static_cast<TZQLessonRoomFrame*>(chess)}) {
        SCOPED_TRACE(room->get_RoomNum());
        TZQLessonRoomKit& kit = *room->get_Kit();
        // Lin enters by a message of his own for each room. The click waits until the room knows
        // him, so that the menu opens on a student who is present.
        s.session.server.push(1, 907, QJsonArray{room->get_RoomNum(), "lin"});
        ASSERT_TRUE(wait_Until([&] { return kit.has_User(QStringLiteral("lin")); }, MenuWaitMs));
        click_ChatName(*kit.WB_ChatInfo, QStringLiteral("lin"));
        ASSERT_TRUE(form.PopMenu_User->isVisible());
        // The same result as for a commentator: in a room he leads, the manager gets the three
        // room items and no managers' menu.
        EXPECT_EQ(entries_Of(form).shown(), "on on on hidden hidden hidden");
        EXPECT_TRUE(form.MenuUs_SdMsg->isEnabled());
        form.PopMenu_User->hide();
    }
}
