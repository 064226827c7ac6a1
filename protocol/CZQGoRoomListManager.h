#pragma once

#include "protocol/CZQGoKeyedRegistry.h"
#include "protocol/CZQGoRoomInfo.h"

#include <QtCore/QList>

#include <optional>

// Rooms keyed by room number, in the order they were added; records are
// shared as in the user registry.
class TZQGoRoomListManager
    : public TZQGoKeyedRegistry<TZQGoRoomInfo, int, &TZQGoRoomInfo::room_num> {
public:
    // 1 when added, 0 when that room number is already present (or none is given).
    int add_room(TZQGoRoomInfoPtr newroom) { return add_record(std::move(newroom)); }
    TZQGoRoomInfoPtr get_room(int roomnum) const { return get_record(roomnum); }
    // 1 when the number was present and is gone, else 0.
    int delete_room(int roomid, bool = true) { return delete_record(roomid); }
    std::optional<QList<TZQGoRoomInfoPtr>> get_roomlist() const { return get_list(); }
    // Forgets every entry; whoever else holds a room keeps it.
    void clear_allroom() { clear_records(); }
    void delete_allroom() { clear_records(); }
    const QList<TZQGoRoomInfoPtr>& get_rooms() const { return records(); }
};
