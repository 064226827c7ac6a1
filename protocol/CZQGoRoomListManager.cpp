/*
 * Keeps the rooms in a list, which holds the order of adding, and in an index by room number.
 * Adding, deleting and clearing change both, so a lookup and the list agree.
 */
#include "protocol/CZQGoRoomListManager.h"

int TZQGoRoomListManager::add_room(TZQGoRoomInfoPtr newroom) {
    if (!newroom || m_byNum.contains(newroom->room_num))
        return 0;
    m_byNum.insert(newroom->room_num, newroom);
    m_rooms.append(std::move(newroom));
    return 1;
}

void TZQGoRoomListManager::clear_allroom() {
    m_rooms.clear();
    m_byNum.clear();
}

int TZQGoRoomListManager::delete_room(int roomid, bool) {
    const TZQGoRoomInfoPtr room = m_byNum.take(roomid);
    if (!room)
        return 0;
    m_rooms.removeOne(room);
    return 1;
}

std::optional<QList<TZQGoRoomInfoPtr>> TZQGoRoomListManager::get_roomlist() const {
    if (m_rooms.isEmpty())
        return std::nullopt;
    return m_rooms;
}
