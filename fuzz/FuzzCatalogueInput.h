// What the catalogue fuzz targets share: the message an input stands for, and
// main-window and hall receivers that only touch what they are given.
#pragma once

#include "protocol/CZQGONETActionTable.h"
#include "protocol/CZQGONETSERCodeUtils.h"
#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGoFrameHallInterface.h"
#include "protocol/CZQGoMainFormInterface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz_support {

// Every head code some receive rule of the families names.
inline QList<qint32> HeadsOf(const std::vector<const TZQGONETActionFamily*>& families) {
    // Codes named by several rules stay in the list several times, which makes them more likely to
    // be picked. The order follows the tables, so an input keeps its head only while the tables
    // stay the same.
    QList<qint32> all;
    for (const TZQGONETActionFamily* family : families)
        for (const auto& cls : family->classes)
            for (const auto& rule : cls.rules)
                all.append(QList<qint32>(rule.codes.begin(), rule.codes.end()));
    return all;
}

// Bytes 0 and 1 pick one of the heads, byte 2 the message type (modulo
// typeCount), the rest is decoded as the body. False for inputs too short.
inline bool MessageOf(const QList<qint32>& heads, int typeCount, const uint8_t* data,
                      size_t size, TZQGONETSERMessage& msg) {
    // An empty head list must stop here, because the pick below takes a remainder by its size.
    // Exactly three bytes pass and give an empty body. On false the message is left untouched.
    if (size < 3 || heads.isEmpty())
        return false;
    // High byte first: bytes 1 and 2 give 258, which picks head 58 out of 100. Two bytes reach up
    // to 65536 heads.
    const int pick = (data[0] << 8) | data[1];
    // typeCount must not be 0. With 3 types, a byte of 7 gives type 1.
    msg.MSG_Type = std::make_shared<TZQGONETSERIntegerObject>(qint32(data[2] % typeCount));
    // The head is a sequence even for a single code, so the picked integer is wrapped in a list of
    // one.
    msg.MSG_Head = std::make_shared<TZQGONETSERSequenceObject>(QList<TZQGONETSERObjectPtr>{
        std::make_shared<TZQGONETSERIntegerObject>(heads[pick % heads.size()])});
    // The view borrows the input bytes without copying them, and size - 3 cannot wrap after the
    // check above. Whatever the decoder returns becomes the body, and the message still counts as
    // usable.
    msg.MSG_Body = TZQGONETSERCodeUtils::decodeSEROBJ(
        QByteArrayView(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3)));
    // An explicit null object rather than an empty pointer, so that reading the attachment finds
    // an object.
    msg.MSG_Body_ATTTCH = std::make_shared<TZQGONETSERNullObject>();
    return true;
}

struct NullMain : TZQGoMainFormInterface {
    void net_SendMsg(const QByteArray&) override {}
    void opt_Error(int) override {}
    QString get_SelfUserId() const override { return {}; }
    void dotrs_LoginOk() override {}
    void dotrs_LoginFail() override {}
    void dotrs_RecInfoOver() override {}
    // Reads through the pointer, so a handler that passes an empty one fails here instead of going
    // unnoticed.
    void dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) override { (void)newuser->user_id.size(); }
    // The & binds before the ?, so odd rooms return 1 and even rooms 2: room 7 gives 1, room 8
    // gives 2. Callers thus meet both results, depending on the input.
    int dotrs_RmInfoUpdate(TZQGoRoomInfoPtr newrm) override { return newrm->room_num & 1 ? 1 : 2; }
    void dotrs_UserEnterRoom(int, const QString&) override {}
    void dotrs_UserExitRoom(int, const QString&) override {}
    void dotrs_RecServDelRoom(int) override {}
    void dotrs_UDPOK() override {}
    void do_ReceiveUsCmd(const QString&, const QString&) override {}
    void dotrs_ShowChatMsg(int, const QString&, const QString&) override {}
    void dotrs_ShowChatMsg(int, const QString&, int) override {}
    void dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo&, const QList<UserPos_Info>&) override {}
    void dotrs_GetRspUserPostion(const QString&, const QString&, const QString&, int,
                                 const QList<UserPos_Info>&) override {}
    void dotrs_RspAddUserToSAct(int, TZQGoUserInfoPtr) override {}
    void dotrs_RspDelUserToSAct(int, const QString&) override {}
    void dotrs_RspAppTrsVirMoney(const QString&, const QString&, const QString&,
                                 const QString&) override {}
    void dotrs_RspTrsVirMoney(const QString&) override {}
    void dotrs_RspUserSetInfo(const USER_SETTING&) override {}
    void dotrs_UserRecSendShortMsg(const QString&, const QString&) override {}
    void dotrs_UserRecTickOffRm(int, bool) override {}
    void dotrs_UserRecForbidMsg(int, bool) override {}
    void dotrs_UserRecPermitMsg(int) override {}
    void dotrs_UserBeTickOffPtForm() override {}
    void dotrs_UserBeForbitMsgAll() override {}
    void net_GMRMNtMngResult(int, int) override {}
    void dotrs_NtMngBeCalled(int, const QString&, int) override {}
    void dts_RecSmcDgm(int, const ZQMornaSmcDgm_Info&) override {}
};

struct NullHall : TZQGoFrameHallInterface {
    // The count is taken just to touch the list and is then dropped.
    void user_Add(int, const TZQGoUserListManager& userlist) override { (void)userlist.count(); }
    void user_Delete(int, const QString&) override {}
    int roomAll_Add(const TZQGoRoomListManager& roomlist) override { return int(roomlist.count()); }
};

} // namespace fuzz_support
