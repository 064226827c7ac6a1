/*
 * Turns the positional items of received messages into user, room, position, setting and diagram
 * records. The diagram readers share one helper for the common tail and differ in where it starts,
 * whether a user id is present and whether a move index comes first. No state is kept between
 * calls.
 */
#include "protocol/actions/CZQGONETRecordReader.h"

#include "protocol/CZQGONETFieldReader.h"

namespace {

using F = TZQGONETFieldReader;
using Dgm = ZQMornaSmcDgm_Info;

// The items from `first` on: id, then the user id when `withUser`, record, marks, note.
void read_DiagramTail(const TZQGONETBodyReader& diagram, qsizetype first, bool withUser,
                      Dgm& info) {
    // The user id moves the later items by one. With first = 1 the record is item 3 when it is
    // present and item 2 when it is not.
    if (withUser)
        F::read_Members(diagram, first, info, &Dgm::sdgm_id, &Dgm::sdgm_usid, &Dgm::sdgm_qpinfo,
                        &Dgm::sdgm_admkinfo, &Dgm::sdgm_note);
    else
        F::read_Members(diagram, first, info, &Dgm::sdgm_id, &Dgm::sdgm_qpinfo, &Dgm::sdgm_admkinfo,
                        &Dgm::sdgm_note);
}

} // namespace

TZQGoUserInfoPtr TZQGONETRecordReader::read_UserInfo(const TZQGONETBodyReader& record) {
    using U = TZQGoUserInfo;
    auto user = std::make_shared<U>();
    // The order of the member pointers is the wire order, from item 0 to 19. Reordering them would
    // put values into the wrong fields.
    F::read_Members(record, 0, *user, &U::user_id, &U::user_nickname, &U::user_level, &U::user_wins,
                    &U::user_fails, &U::is_invated, &U::us_cchs_level, &U::us_cchs_wins,
                    &U::us_cchs_fails, &U::us_cchs_isinvated, &U::us_ichs_level, &U::us_ichs_wins,
                    &U::us_ichs_fails, &U::us_ichs_isinvated, &U::user_act, &U::user_type,
                    &U::user_countryid, &U::user_orgid, &U::user_ip, &U::user_faceid);
    return user;
}

TZQGoRoomInfoPtr TZQGONETRecordReader::read_RoomInfo(const TZQGONETBodyReader& record) {
    using Rm = TZQGoRoomInfo;
    auto room = std::make_shared<Rm>();
    // Fifteen members for items 0 to 14, again matched purely by their order here.
    F::read_Members(record, 0, *room, &Rm::room_num, &Rm::room_type, &Rm::room_users,
                    &Rm::chess_type, &Rm::room_bknickname, &Rm::room_bklevel, &Rm::room_bkorgid,
                    &Rm::room_wtnickname, &Rm::room_wtlevel, &Rm::room_wtorgid, &Rm::room_status,
                    &Rm::room_msg, &Rm::is_lock, &Rm::is_sound, &Rm::is_bet);
    return room;
}
UserPos_Info TZQGONETRecordReader::read_UserPos4(const TZQGONETBodyReader& record) {
    return {record.integer_At(0), record.integer_At(1), record.integer_At(2), record.integer_At(3)};
}

UserPos_Info TZQGONETRecordReader::read_UserPos3(const TZQGONETBodyReader& record) {
    // The 0 fills the missing game kind, so wire items 1 and 2 land in the third and fourth
    // fields, as in the four-item form.
    return {record.integer_At(0), 0, record.integer_At(1), record.integer_At(2)};
}

USER_SETTING TZQGONETRecordReader::read_UserSetting(const TZQGONETBodyReader& flags) {
    return {flags.boolean_At(0), flags.boolean_At(1), flags.boolean_At(2), flags.boolean_At(3),
            flags.boolean_At(4), flags.boolean_At(5), flags.boolean_At(6), flags.boolean_At(7)};
}

ZQMornaSmcDgm_Info TZQGONETRecordReader::read_SmcDgmReceived(const TZQGONETBodyReader& diagram) {
    ZQMornaSmcDgm_Info info;
    // Item 0, the room, is skipped, and sdgm_stdidx is not set because this form has no move
    // index.
    read_DiagramTail(diagram, 1, true, info);
    return info;
}

ZQMornaSmcDgm_Info
TZQGONETRecordReader::read_SmcDgmBroadcastRow(const TZQGONETBodyReader& diagram) {
    ZQMornaSmcDgm_Info info;
    info.sdgm_stdidx = diagram.integer_At(0);
    read_DiagramTail(diagram, 1, false, info);
    return info;
}

ZQMornaSmcDgm_Info TZQGONETRecordReader::read_SmcDgmFull(const TZQGONETBodyReader& diagram,
                                                         qsizetype from) {
    ZQMornaSmcDgm_Info info;
    // With from = 1 the index is item 1 and the tail runs from 2 to 6.
    info.sdgm_stdidx = diagram.integer_At(from);
    read_DiagramTail(diagram, from + 1, true, info);
    return info;
}

QList<ZQMornaSmcDgm_Info>
TZQGONETRecordReader::read_SmcDgmBroadcastRows(const TZQGONETBodyReader& rows) {
    QList<ZQMornaSmcDgm_Info> diagrams;
    // Rows keep their order, and an exception from one row abandons the whole list.
    for (const auto& row : rows.to_Items())
        diagrams.append(read_SmcDgmBroadcastRow(row));
    return diagrams;
}
