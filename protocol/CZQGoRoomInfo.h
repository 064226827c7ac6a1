#pragma once

#include <QtCore/QString>

#include <memory>

// One room of the hall; the wire record fills all but room_icon.
class TZQGoRoomInfo {
public:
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
