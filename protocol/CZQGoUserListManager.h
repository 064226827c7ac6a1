#pragma once

#include "protocol/CZQGoKeyedRegistry.h"
#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QList>

#include <optional>

// Users keyed by user id (compared exactly), in the order they were added.
// Records are shared: emptying the registry never ends a record that someone
// else still holds, so the freeing and the forgetting operations agree.
class TZQGoUserListManager
    : public TZQGoKeyedRegistry<TZQGoUserInfo, QString, &TZQGoUserInfo::user_id> {
public:
    // 1 when added, 0 when a user with that id is already present (or none is given).
    int add_user(TZQGoUserInfoPtr newuser) { return add_record(std::move(newuser)); }
    TZQGoUserInfoPtr get_user(const QString& userid) const { return get_record(userid); }
    // 1 when the id was present and is gone, else 0; the record lives on while
    // someone holds it, whatever isDelete says.
    int delete_user(const QString& userid, bool = true) { return delete_record(userid); }
    std::optional<QList<TZQGoUserInfoPtr>> get_userlist() const { return get_list(); }
    // Forgets every entry; whoever else holds a user keeps it.
    void clear_alluser() { clear_records(); }
    void delete_alluser() { clear_records(); }
    const QList<TZQGoUserInfoPtr>& get_users() const { return records(); }
};
