#pragma once

#include <QtCore/QString>

#include <memory>

// One room of the hall; the wire record fills all but room_icon.
class TZQGoRoomInfo {
public:
    // Hall room kinds (room_type).
    static constexpr int HallRoomLesson = 1; // lesson room with voice
    static constexpr int HallRoomGameA = 3;
    static constexpr int HallRoomGameB = 4;
    static constexpr int HallRoomBroadcast = 5;
    static constexpr int HallRoomRelayed = 9;
    // Games as the hall counts them (chess_type).
    static constexpr int HallGameGo = 0;
    static constexpr int HallGameCChs = 1;
    static constexpr int HallGameIChs = 2;
    // Betting states (is_bet).
    static constexpr int BetNone = 1;
    static constexpr int BetOpen = 2;
    static constexpr int BetClosed = 3;

    // Copies every field of rminfo but the room number; nothing for none.
    void update_RoomInfo(const TZQGoRoomInfo* rminfo) {
        if (!rminfo)
            return;
        const int ownNum = room_num;
        *this = *rminfo;
        room_num = ownNum;
    }

    int room_num = 0;
    int room_type = 0;
    int room_users = 0;
    int chess_type = 0; // 0 Go, 1 Chinese chess, 2 international chess
    QString room_bknickname;
    QString room_bklevel;
    int room_bkorgid = 0;
    QString room_wtnickname;
    QString room_wtlevel;
    int room_wtorgid = 0;
    int room_status = 0;
    QString room_msg;
    bool is_lock = false;
    bool is_sound = false;
    int is_bet = 0;
    int room_icon = 0;

    bool operator==(const TZQGoRoomInfo&) const = default;
};

using TZQGoRoomInfoPtr = std::shared_ptr<TZQGoRoomInfo>;
