#include "client/CZQUserMenuRules.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <functional>
#include <utility>

namespace {

using Rule = std::function<bool(const TZQUserMenuFacts&)>;

// Nothing is usable on an unknown target or on a manager account.
bool usable(const TZQUserMenuFacts& f) {
    return f.targetKnown && !f.targetIsManager;
}

// A manager account acts with the manager items, except where it comments.
bool asManager(const TZQUserMenuFacts& f) {
    return f.selfIsManager && !f.selfComments;
}

// Friendship is offered to another user who is no friend yet; a blocked one
// only to a manager or where the room offers it.
bool befriendable(const TZQUserMenuFacts& f) {
    return usable(f) && !f.targetIsSelf && !f.targetFriend &&
           (asManager(f) || f.befriendsBlocked || !f.targetBlocked);
}

// A user acting on another user, neither of them a manager.
bool onOther(const TZQUserMenuFacts& f) {
    return usable(f) && !asManager(f) && !f.targetIsSelf;
}

} // namespace

void TZQUserMenuRules::set_MenuOpe(const TZQUserMenuItems& m, const TZQUserMenuFacts& facts) {
    const std::pair<QAction*, Rule> enabled[] = {
        {m.Usinfo, [](const auto& f) { return usable(f) && !(asManager(f) && f.targetIsSelf); }},
        {m.UsAddFd, befriendable},
        {m.UsSetPris, befriendable},
        {m.SdMsg, [](const auto& f) { return onOther(f) && !f.targetBlocked; }},
        {m.TrsMoney, onOther},
        {m.ForbidMsg, onOther},
        {m.PermitMsg, onOther},
        {m.TickOff, [](const auto& f) { return onOther(f) && !f.targetIsChallenger; }},
        {m.UsDisOwner, [](const auto& f) {
             return usable(f) && !asManager(f) && f.selfOwnsRoom && f.inReview &&
                    !f.targetIsOwner;
         }},
        {m.PlayApply, [](const auto& f) {
             return onOther(f) && f.selfOwnsRoom && f.roomTakesChallenger && f.targetListed &&
                    !f.targetBlocked;
         }},
    };
    // The commentator's items stay in his menu, usable or not.
    const auto ownerItem = [](const auto& f) {
        return f.selfComments || (usable(f) && !f.selfIsManager && f.selfOwnsRoom);
    };
    const std::pair<QAction*, Rule> visible[] = {
        {m.TickOff, ownerItem},
        {m.ForbidMsg, ownerItem},
        {m.PermitMsg, ownerItem},
        {m.ManagerMenu ? m.ManagerMenu->menuAction() : nullptr,
         [](const auto& f) { return usable(f) && asManager(f) && !f.targetIsSelf; }},
    };
    for (const auto& [item, rule] : enabled)
        if (item)
            item->setEnabled(rule(facts));
    for (const auto& [item, rule] : visible)
        if (item)
            item->setVisible(rule(facts));
}
