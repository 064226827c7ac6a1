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
