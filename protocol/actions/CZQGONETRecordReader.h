#pragma once

#include "protocol/CZQGONETBodyReader.h"
#include "protocol/CZQGoRoomInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QList>

// Readers of the records that several messages carry. Each reads its items
// by position and kind and throws TZQGONETReadError on a missing or foreign one.
class TZQGONETRecordReader {
public:
    static constexpr int UserRecordItems = 20;
    static constexpr int RoomRecordItems = 15;

    static TZQGoUserInfoPtr read_UserInfo(const TZQGONETBodyReader& record);
    static TZQGoRoomInfoPtr read_RoomInfo(const TZQGONETBodyReader& record);
    // A position record of a user-information answer (4 items) or of a
    // whereabouts answer (3 items, no game kind).
    static UserPos_Info read_UserPos4(const TZQGONETBodyReader& record);
    static UserPos_Info read_UserPos3(const TZQGONETBodyReader& record);
    static USER_SETTING read_UserSetting(const TZQGONETBodyReader& flags);

    // The wire forms of a shared diagram that are received:
    // [room, id, user id, record, marks, note] (the room is the caller's);
    static ZQMornaSmcDgm_Info read_SmcDgmReceived(const TZQGONETBodyReader& diagram);
    // [move index, id, record, marks, note];
    static ZQMornaSmcDgm_Info read_SmcDgmBroadcastRow(const TZQGONETBodyReader& diagram);
    // [move index, id, user id, record, marks, note], here from the item `from` on.
    static ZQMornaSmcDgm_Info read_SmcDgmFull(const TZQGONETBodyReader& diagram,
                                              qsizetype from = 0);
    static QList<ZQMornaSmcDgm_Info> read_SmcDgmBroadcastRows(const TZQGONETBodyReader& rows);
};
