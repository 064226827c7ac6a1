#pragma once

#include "protocol/CZQGoRoomInfo.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

// Rooms keyed by room number, in the order they were added; records are
// shared as in the user registry.
class TZQGoRoomListManager {
public:
    // 1 when added, 0 when that room number is already present (or none is given).
    int add_room(TZQGoRoomInfoPtr newroom);
    TZQGoRoomInfoPtr get_room(int roomnum) const { return m_byNum.value(roomnum); }
    // 1 when the number was present and is gone, else 0.
    int delete_room(int roomid, bool isDelete = true);
    // Every record in registry order; none at all when the registry is empty.
    std::optional<QList<TZQGoRoomInfoPtr>> get_roomlist() const;
    int get_size() const { return int(m_rooms.size()); }
    // Forgets every entry; whoever else holds a room keeps it.
    void clear_allroom();
    void delete_allroom() { clear_allroom(); }

    const QList<TZQGoRoomInfoPtr>& get_rooms() const { return m_rooms; }
    qsizetype count() const { return m_rooms.size(); }

private:
    QList<TZQGoRoomInfoPtr> m_rooms;
    QHash<int, TZQGoRoomInfoPtr> m_byNum;
};
