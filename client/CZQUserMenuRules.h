#pragma once

#include <QtCore/QString>

class QAction;
class QMenu;

// The entries of a user menu opened on one user, whoever holds them: a play
// room's own menu or the main window's shared one. Entries a menu lacks stay null.
struct TZQUserMenuItems {
    QAction* PlayApply = nullptr;
    QAction* Usinfo = nullptr;
    QAction* UsAddFd = nullptr;
    QAction* UsSetPris = nullptr;
    QAction* SdMsg = nullptr;
    QAction* TrsMoney = nullptr;
    QAction* TickOff = nullptr;
    QAction* ForbidMsg = nullptr;
    QAction* PermitMsg = nullptr;
    QAction* UsDisOwner = nullptr;
    QMenu* ManagerMenu = nullptr;
};

// What the menu's rules ask about the target, the own user and the room.
struct TZQUserMenuFacts {
    // The target is known to the hall (or is the own user).
    bool targetKnown = false;
    bool targetIsManager = false;
    bool targetIsSelf = false;
    bool targetIsOwner = false;
    bool targetIsChallenger = false;
    bool targetBlocked = false;
    bool targetFriend = false;
    // The target has a row in the room's user list.
    bool targetListed = false;
    bool selfIsManager = false;
    bool selfOwnsRoom = false;
    // The own user comments the room's game: he keeps order in it with the
    // room's own items, whatever his account, and no manager items show there.
    bool selfComments = false;
    // A players' room (type 2) with no challenger and no game on its board.
    bool roomTakesChallenger = false;
    bool inReview = false;
    // The room offers friendship also to a blocked user: only messages stay closed to him.
    bool befriendsBlocked = false;
};

// Which user-menu entries are usable and shown for one target.
class TZQUserMenuRules {
public:
    static void set_MenuOpe(const TZQUserMenuItems& items, const TZQUserMenuFacts& facts);
};
