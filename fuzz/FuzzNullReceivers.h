// Main-window and hall receivers for the catalogue fuzz targets: they only
// touch what they are given.
#pragma once

#include "protocol/CZQGoFrameHallInterface.h"
#include "protocol/CZQGoMainFormInterface.h"

namespace fuzz_support {

// Implements the main-window interface with mostly empty bodies, so an event delivered during a
// fuzz run leaves nothing behind for the next input. The user and room updates are the exceptions:
// they read through the pointer they are handed.
struct NullMain : TZQGoMainFormInterface {
    void net_SendMsg(const QByteArray&) override {}
    void opt_Error(int) override {}
    QString get_SelfUserId() const override { return {}; }
    void dotrs_LoginOk() override {}
    void dotrs_LoginFail() override {}
    void dotrs_RecInfoOver() override {}
    // Needs a live, non-null user: asking for the id's size follows the pointer, so a null or
    // dangling one shows up here in the fuzz run. The cast only discards the size.
    void dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) override { (void)newuser->user_id.size(); }
    // The room must be non-null too. The answer follows the low bit of its number, so callers meet
    // both results: room 7 gives 1, room 12 gives 2.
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
    // Counting makes the call touch the list it was given; the number itself is dropped.
    void user_Add(int, const TZQGoUserListManager& userlist) override { (void)userlist.count(); }
    void user_Delete(int, const QString&) override {}
    // Hands the list's length back as the result, narrowed to int, so an empty list answers 0.
    int roomAll_Add(const TZQGoRoomListManager& roomlist) override { return int(roomlist.count()); }
};

} // namespace fuzz_support
