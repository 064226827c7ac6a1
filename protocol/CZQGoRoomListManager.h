#pragma once

#include "protocol/CZQGoRoomInfo.h"

#include <QtCore/QHash>
#include <QtCore/QList>

// Rooms keyed by room number, in the order they were added.
class TZQGoRoomListManager {
public:
    // 1 when added, 0 when that room number is already present.
    int add_room(TZQGoRoomInfoPtr newroom);
    // Forgets every entry; whoever else holds a room keeps it.
    void clear_allroom();
    TZQGoRoomInfoPtr get_room(int roomnum) const { return m_byNum.value(roomnum); }
    const QList<TZQGoRoomInfoPtr>& get_rooms() const { return m_rooms; }
    qsizetype count() const { return m_rooms.size(); }

private:
    QList<TZQGoRoomInfoPtr> m_rooms;
    QHash<int, TZQGoRoomInfoPtr> m_byNum;
};
