#pragma once

#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QHash>
#include <QtCore/QList>

// Users keyed by user id, in the order they were added.
class TZQGoUserListManager {
public:
    // 1 when added, 0 when a user with that id is already present.
    int add_user(TZQGoUserInfoPtr newuser);
    // Forgets every entry; whoever else holds a user keeps it.
    void clear_alluser();
    TZQGoUserInfoPtr get_user(const QString& userid) const { return m_byId.value(userid); }
    const QList<TZQGoUserInfoPtr>& get_users() const { return m_users; }
    qsizetype count() const { return m_users.size(); }

private:
    QList<TZQGoUserInfoPtr> m_users;
    QHash<QString, TZQGoUserInfoPtr> m_byId;
};
