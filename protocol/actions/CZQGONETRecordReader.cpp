#include "protocol/actions/CZQGONETRecordReader.h"

TZQGoUserInfoPtr TZQGONETRecordReader::read_UserInfo(const TZQGONETBodyReader& record) {
    auto user = std::make_shared<TZQGoUserInfo>();
    user->user_id = record.string_At(0);
    user->user_nickname = record.string_At(1);
    user->user_level = record.integer_At(2);
    user->user_wins = record.integer_At(3);
    user->user_fails = record.integer_At(4);
    user->is_invated = record.boolean_At(5);
    user->us_cchs_level = record.integer_At(6);
    user->us_cchs_wins = record.integer_At(7);
    user->us_cchs_fails = record.integer_At(8);
    user->us_cchs_isinvated = record.boolean_At(9);
    user->us_ichs_level = record.integer_At(10);
    user->us_ichs_wins = record.integer_At(11);
    user->us_ichs_fails = record.integer_At(12);
    user->us_ichs_isinvated = record.boolean_At(13);
    user->user_act = record.integer_At(14);
    user->user_type = record.integer_At(15);
    user->user_countryid = record.integer_At(16);
    user->user_orgid = record.integer_At(17);
    user->user_ip = record.string_At(18);
    user->user_faceid = record.string_At(19);
    return user;
}

TZQGoRoomInfoPtr TZQGONETRecordReader::read_RoomInfo(const TZQGONETBodyReader& record) {
    auto room = std::make_shared<TZQGoRoomInfo>();
    room->room_num = record.integer_At(0);
    room->room_type = record.integer_At(1);
    room->room_users = record.integer_At(2);
    room->chess_type = record.integer_At(3);
    room->room_bknickname = record.string_At(4);
    room->room_bklevel = record.string_At(5);
    room->room_bkorgid = record.integer_At(6);
    room->room_wtnickname = record.string_At(7);
    room->room_wtlevel = record.string_At(8);
    room->room_wtorgid = record.integer_At(9);
    room->room_status = record.integer_At(10);
    room->room_msg = record.string_At(11);
    room->is_lock = record.boolean_At(12);
    room->is_sound = record.boolean_At(13);
    room->is_bet = record.integer_At(14);
    return room;
}

UserPos_Info TZQGONETRecordReader::read_UserPos4(const TZQGONETBodyReader& record) {
    return {record.integer_At(0), record.integer_At(1), record.integer_At(2), record.integer_At(3)};
}

UserPos_Info TZQGONETRecordReader::read_UserPos3(const TZQGONETBodyReader& record) {
    return {record.integer_At(0), 0, record.integer_At(1), record.integer_At(2)};
}

USER_SETTING TZQGONETRecordReader::read_UserSetting(const TZQGONETBodyReader& flags) {
    return {flags.boolean_At(0), flags.boolean_At(1), flags.boolean_At(2), flags.boolean_At(3),
            flags.boolean_At(4), flags.boolean_At(5), flags.boolean_At(6), flags.boolean_At(7)};
}

ZQMornaSmcDgm_Info TZQGONETRecordReader::read_SmcDgmReceived(const TZQGONETBodyReader& diagram) {
    ZQMornaSmcDgm_Info info;
    info.sdgm_id = diagram.string_At(1);
    info.sdgm_usid = diagram.string_At(2);
    info.sdgm_qpinfo = diagram.string_At(3);
    info.sdgm_admkinfo = diagram.string_At(4);
    info.sdgm_note = diagram.string_At(5);
    return info;
}

ZQMornaSmcDgm_Info
TZQGONETRecordReader::read_SmcDgmBroadcastRow(const TZQGONETBodyReader& diagram) {
    ZQMornaSmcDgm_Info info;
    info.sdgm_stdidx = diagram.integer_At(0);
    info.sdgm_id = diagram.string_At(1);
    info.sdgm_qpinfo = diagram.string_At(2);
    info.sdgm_admkinfo = diagram.string_At(3);
    info.sdgm_note = diagram.string_At(4);
    return info;
}

ZQMornaSmcDgm_Info TZQGONETRecordReader::read_SmcDgmFull(const TZQGONETBodyReader& diagram) {
    ZQMornaSmcDgm_Info info;
    info.sdgm_stdidx = diagram.integer_At(0);
    info.sdgm_id = diagram.string_At(1);
    info.sdgm_usid = diagram.string_At(2);
    info.sdgm_qpinfo = diagram.string_At(3);
    info.sdgm_admkinfo = diagram.string_At(4);
    info.sdgm_note = diagram.string_At(5);
    return info;
}

QList<ZQMornaSmcDgm_Info>
TZQGONETRecordReader::read_SmcDgmBroadcastRows(const TZQGONETBodyReader& rows) {
    QList<ZQMornaSmcDgm_Info> diagrams;
    for (const auto& row : rows.to_Items())
        diagrams.append(read_SmcDgmBroadcastRow(row));
    return diagrams;
}
