#pragma once

#include "client/CZQUserMenuRules.h"

class QAction;
class QMenu;

// The entries of a user menu as members of the window or room that builds the
// menu, under the names its style sheet and its users know them by.
struct TZQUserMenuMembers {
    QAction* MenuUs_PlayApply = nullptr;
    QAction* MenuUs_Usinfo = nullptr;
    QAction* MenuUs_UsAddFd = nullptr;
    QAction* MenuUs_UsSetPris = nullptr;
    QAction* MenuUs_SdMsg = nullptr;
    QAction* MenuUs_TrsMoney = nullptr;
    QAction* MenuUs_TickOff = nullptr;
    QAction* MenuUs_ForbidMsg = nullptr;
    QAction* MenuUs_PermitMsg = nullptr;
    QAction* MenuUs_UsDisOwner = nullptr;
    QMenu* MenuUsMNG_FT = nullptr;
    QAction* MenuUsMNG_FBTAllChat = nullptr;
    QAction* MenuUsMNG_FBTRmEnter = nullptr;
    QAction* MenuUsMNG_FBTPTCom = nullptr;

    // The entries the menu's rules show, hide and enable.
    TZQUserMenuItems menu_Items() const {
        return {.PlayApply = MenuUs_PlayApply,
                .Usinfo = MenuUs_Usinfo,
                .UsAddFd = MenuUs_UsAddFd,
                .UsSetPris = MenuUs_UsSetPris,
                .SdMsg = MenuUs_SdMsg,
                .TrsMoney = MenuUs_TrsMoney,
                .TickOff = MenuUs_TickOff,
                .ForbidMsg = MenuUs_ForbidMsg,
                .PermitMsg = MenuUs_PermitMsg,
                .UsDisOwner = MenuUs_UsDisOwner,
                .ManagerMenu = MenuUsMNG_FT};
    }
};
