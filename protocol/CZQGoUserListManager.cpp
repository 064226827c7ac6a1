/*
 * Keeps each user in an insertion-ordered list and in an index by id; adding, deleting and
 * clearing change both, so the two hold the same records.
 */
#include "protocol/CZQGoUserListManager.h"

int TZQGoUserListManager::add_user(TZQGoUserInfoPtr newuser) {
    if (!newuser || m_byId.contains(newuser->user_id))
        return 0;
    // The index copies the pointer before the list moves it away; in the other order a null would
    // be indexed.
    m_byId.insert(newuser->user_id, newuser);
    m_users.append(std::move(newuser));
    return 1;
}

void TZQGoUserListManager::clear_alluser() {
    m_users.clear();
    m_byId.clear();
}

int TZQGoUserListManager::delete_user(const QString& userid, bool) {
    const TZQGoUserInfoPtr user = m_byId.take(userid);
    if (!user)
        return 0;
    m_users.removeOne(user);
    return 1;
}

std::optional<QList<TZQGoUserInfoPtr>> TZQGoUserListManager::get_userlist() const {
    if (m_users.isEmpty())
        return std::nullopt;
    return m_users;
}
