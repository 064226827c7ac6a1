#pragma once

#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

// Users keyed by user id (compared exactly), in the order they were added.
// Records are shared: emptying the registry never ends a record that someone
// else still holds, so the freeing and the forgetting operations agree.
class TZQGoUserListManager {
public:
    // 1 when added, 0 when a user with that id is already present (or none is given).
    int add_user(TZQGoUserInfoPtr newuser);
    TZQGoUserInfoPtr get_user(const QString& userid) const { return m_byId.value(userid); }
    // 1 when the id was present and is gone, else 0; the record lives on while
    // someone holds it, whatever isDelete says.
    int delete_user(const QString& userid, bool isDelete = true);
    // Every record in registry order; none at all when the registry is empty.
    std::optional<QList<TZQGoUserInfoPtr>> get_userlist() const;
    int get_size() const { return int(m_users.size()); }
    // Forgets every entry; whoever else holds a user keeps it.
    void clear_alluser();
    void delete_alluser() { clear_alluser(); }

    const QList<TZQGoUserInfoPtr>& get_users() const { return m_users; }
    qsizetype count() const { return m_users.size(); }

private:
    QList<TZQGoUserInfoPtr> m_users;
    QHash<QString, TZQGoUserInfoPtr> m_byId;
};
