// Which entries of a user menu are usable and shown for one target.

#include "client/CZQUserMenuRules.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds a real QMenu with one action for each entry the rules can set, so a test can let
// TZQUserMenuRules work on it and read the outcome from Qt itself. The actions belong to the menu,
// while handles and items point to them: handles is what the rules receive, items gives the names
// for the comparison. The menu is never shown, since enabled and visible states can be read
// without that.
struct Menu {
    QMenu menu;
    std::map<QString, QAction*> items;
    TZQUserMenuItems handles;

    Menu() {
        // The field is taken by reference, so the new action lands in handles and in items at
        // once. The name has to match the one used in the expected lists.
        const auto add = [this](QAction*& field, const char* name) {
            field = menu.addAction(QLatin1String(name));
            items[QLatin1String(name)] = field;
        };
        add(handles.PlayApply, "PlayApply");
        add(handles.Usinfo, "Usinfo");
        add(handles.UsDisOwner, "UsDisOwner");
        add(handles.UsAddFd, "UsAddFd");
        add(handles.UsSetPris, "UsSetPris");
        add(handles.SdMsg, "SdMsg");
        add(handles.TrsMoney, "TrsMoney");
        add(handles.TickOff, "TickOff");
        add(handles.ForbidMsg, "ForbidMsg");
        add(handles.PermitMsg, "PermitMsg");
        // The submenu is left out of items, so enabled() does not report it; manager_MenuShown()
        // covers it instead.
        handles.ManagerMenu = menu.addMenu(QStringLiteral("Managers"));
    }
    QStringList enabled() const {
        QStringList names;
        // The map runs through its keys in sorted order, which is why the test sorts its expected
        // names before comparing.
        for (const auto& [name, item] : items)
            if (item->isEnabled())
                names << name;
        return names;
    }
    bool owner_ItemsShown() const {
        // One hidden entry of the three is enough to make this false.
        return handles.TickOff->isVisible() && handles.ForbidMsg->isVisible() &&
               handles.PermitMsg->isVisible();
    }
    bool manager_MenuShown() const { return handles.ManagerMenu->menuAction()->isVisible(); }
};

TZQUserMenuFacts other_User() {
    TZQUserMenuFacts f;
    // The plain starting case: a known user who is in the list, with all other facts left at their
    // defaults.
    f.targetKnown = true;
    f.targetListed = true;
    return f;
}

} // namespace

TEST(UserMenuRules, EntriesFollowTheTargetTheOwnUserAndTheRoom) {
    const TZQUserMenuFacts other = other_User();
    TZQUserMenuFacts unknown = other;
    unknown.targetKnown = false;
    TZQUserMenuFacts manager = other;
    manager.targetIsManager = true;
    TZQUserMenuFacts asManager = other;
    asManager.selfIsManager = true;
    // Facts are copied from one another and add up. This case keeps selfIsManager and adds the
    // friendship, which takes UsAddFd and UsSetPris away and leaves Usinfo.
    TZQUserMenuFacts asManagerOnFriend = asManager;
    asManagerOnFriend.targetFriend = true;
    const TZQUserMenuFacts watcherOnOther = other;
    TZQUserMenuFacts ownerOnChallenger = other;
    ownerOnChallenger.selfOwnsRoom = true;
    // Against a challenger TickOff is not usable, although it stays in sight with the owner's
    // other items.
    ownerOnChallenger.targetIsChallenger = true;
    TZQUserMenuFacts ownerOnSelf = other;
    ownerOnSelf.selfOwnsRoom = true;
    ownerOnSelf.targetIsSelf = true;
    ownerOnSelf.targetIsOwner = true;
    TZQUserMenuFacts ownerOnFree = other;
    ownerOnFree.selfOwnsRoom = true;
    // This fact brings in PlayApply. The copies below lose it again when the target is blocked or
    // not in the list.
    ownerOnFree.roomTakesChallenger = true;
    TZQUserMenuFacts ownerOnBlocked = ownerOnFree;
    ownerOnBlocked.targetBlocked = true;
    TZQUserMenuFacts ownerOnUnlisted = ownerOnFree;
    ownerOnUnlisted.targetListed = false;
    // A manager commenting his broadcast keeps order with the room's items.
    TZQUserMenuFacts commentatorManager = asManager;
    // These two facts turn the manager's case around: messages, money and the owner's items become
    // usable and the managers' menu goes.
    commentatorManager.selfOwnsRoom = true;
    commentatorManager.selfComments = true;
    TZQUserMenuFacts commentatorOnHimself = commentatorManager;
    commentatorOnHimself.targetIsSelf = true;
    // Broadcast rooms offer friendship to a blocked user too.
    TZQUserMenuFacts commentatorOnBlocked = commentatorManager;
    commentatorOnBlocked.targetBlocked = true;
    commentatorOnBlocked.befriendsBlocked = true;
    TZQUserMenuFacts viewerOnBlocked = other;
    viewerOnBlocked.targetBlocked = true;
    viewerOnBlocked.befriendsBlocked = true;
    TZQUserMenuFacts ownerInReview = other;
    ownerInReview.selfOwnsRoom = true;
    ownerInReview.inReview = true;

    // What an owner can use on an ordinary user. PlayApply and UsDisOwner are added in the cases
    // whose facts call for them.
    const QStringList onOther{"Usinfo", "UsAddFd", "UsSetPris", "SdMsg",
                              "TrsMoney", "TickOff", "ForbidMsg", "PermitMsg"};
    // The two flags tell what is visible, apart from what is enabled. An owner on himself can use
    // Usinfo alone, yet the owner's items are still shown.
    const struct {
        const char* what;
        TZQUserMenuFacts facts;
        QStringList enabled;
        bool ownerItems, managerMenu;
    } cases[] = {
        {"unknown target", unknown, {}, false, false},
        {"manager target", manager, {}, false, false},
        {"manager on a user", asManager, {"Usinfo", "UsAddFd", "UsSetPris"}, false, true},
        {"manager on a friend", asManagerOnFriend, {"Usinfo"}, false, true},
        // The owner's entries are hidden, and a hidden entry cannot be chosen.
        {"another user on a user", watcherOnOther,
         {"Usinfo", "UsAddFd", "UsSetPris", "SdMsg", "TrsMoney"}, false, false},
        {"owner on the challenger", ownerOnChallenger,
         {"Usinfo", "UsAddFd", "UsSetPris", "SdMsg", "TrsMoney", "ForbidMsg", "PermitMsg"}, true,
         false},
        {"owner on himself", ownerOnSelf, {"Usinfo"}, true, false},
        {"owner on a free user", ownerOnFree, onOther + QStringList{"PlayApply"}, true, false},
        {"owner on a blocked user", ownerOnBlocked,
         {"Usinfo", "TrsMoney", "TickOff", "ForbidMsg", "PermitMsg"}, true, false},
        {"owner on someone not in the list", ownerOnUnlisted, onOther, true, false},
        {"owner during a review", ownerInReview, onOther + QStringList{"UsDisOwner"}, true, false},
        {"commentator manager on a user", commentatorManager, onOther, true, false},
        {"commentator manager on himself", commentatorOnHimself, {"Usinfo"}, true, false},
        {"commentator on a blocked user", commentatorOnBlocked,
         {"Usinfo", "UsAddFd", "UsSetPris", "TrsMoney", "TickOff", "ForbidMsg", "PermitMsg"}, true,
         false},
        {"viewer on a blocked user", viewerOnBlocked, {"Usinfo", "UsAddFd", "UsSetPris", "TrsMoney"},
         false, false},
    };
    for (const auto& c : cases) {
        // A new menu for each case keeps the states set by one case out of the next.
        Menu menu;
        TZQUserMenuRules::set_MenuOpe(menu.handles, c.facts);
        QStringList expected = c.enabled;
        expected.sort();
        EXPECT_EQ(menu.enabled(), expected) << c.what;
        EXPECT_EQ(menu.owner_ItemsShown(), c.ownerItems) << c.what;
        EXPECT_EQ(menu.manager_MenuShown(), c.managerMenu) << c.what;
    }
}

TEST(UserMenuRules, AMenuWithoutSomeEntriesKeepsTheRules) {
    Menu menu;
    // The copy points to the same actions, so clearing two of its pointers hides them from the
    // rules while menu.handles can still reach them.
    TZQUserMenuItems partial = menu.handles;
    partial.UsDisOwner = nullptr;
    partial.ManagerMenu = nullptr;
    TZQUserMenuFacts f = other_User();
    f.selfOwnsRoom = true;
    f.roomTakesChallenger = true;
    TZQUserMenuRules::set_MenuOpe(partial, f);
    EXPECT_TRUE(menu.handles.PlayApply->isEnabled());
    // A new action is enabled by default, and without its pointer the rules cannot change it. With
    // the full set the same facts would switch UsDisOwner off, as the case "owner on a free user"
    // shows.
    EXPECT_TRUE(menu.handles.UsDisOwner->isEnabled());
}
