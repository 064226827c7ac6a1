#pragma once

#include "protocol/CZQGoNetFrameSender.h"
#include "protocol/CZQGoRoomInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What the action classes of the game-independent messages need of the main
// window: its connection, its own user, its error display and the receivers.
// Records handed over as pointers are the receiver's to keep; everything else
// is the caller's, and a receiver copies what it keeps.
class TZQGoMainFormInterface : public TZQGoNetFrameSender {
public:
    // Shows the dictionary text of a known error code; 1000 ends the client.
    virtual void opt_Error(int errorcode) = 0;
    // The user id of the main window's own user record.
    virtual QString get_SelfUserId() const = 0;

    // Login, hall and rooms
    virtual void dotrs_LoginOk() = 0;
    virtual void dotrs_LoginFail() = 0;
    virtual void dotrs_RecInfoOver() = 0;
    virtual void dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) = 0;
    // 1 the hall keeps the room, 2 an existing entry was updated from it, -1 nothing done.
    virtual int dotrs_RmInfoUpdate(TZQGoRoomInfoPtr newrm) = 0;
    virtual void dotrs_UserEnterRoom(int roomid, const QString& usid) = 0;
    virtual void dotrs_UserExitRoom(int roomid, const QString& usid) = 0;
    virtual void dotrs_RecServDelRoom(int rmid) = 0;
    virtual void dotrs_UDPOK() = 0;
    virtual void do_ReceiveUsCmd(const QString& userid, const QString& cmdmsg) = 0;

    // Chat, users, money, settings and moderation
    virtual void dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) = 0;
    virtual void dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) = 0;
    virtual void dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo& usinfo,
                                         const QList<UserPos_Info>& posinfo) = 0;
    virtual void dotrs_GetRspUserPostion(const QString& usid, const QString& usnick,
                                         const QString& usposid, int uslevel,
                                         const QList<UserPos_Info>& posinfo) = 0;
    virtual void dotrs_RspAddUserToSAct(int usertype, TZQGoUserInfoPtr usinfo) = 0;
    virtual void dotrs_RspDelUserToSAct(int usertype, const QString& usid) = 0;
    virtual void dotrs_RspAppTrsVirMoney(const QString& usid, const QString& usnick,
                                         const QString& selfmoney, const QString& othermoney) = 0;
    virtual void dotrs_RspTrsVirMoney(const QString& selfmoney) = 0;
    virtual void dotrs_RspUserSetInfo(const USER_SETTING& ust_info) = 0;
    virtual void dotrs_UserRecSendShortMsg(const QString& usid, const QString& shdmsg) = 0;
    virtual void dotrs_UserRecTickOffRm(int rmid, bool isrmowner) = 0;
    virtual void dotrs_UserRecForbidMsg(int rmid, bool isrmowner) = 0;
    virtual void dotrs_UserRecPermitMsg(int rmid) = 0;
    virtual void dotrs_UserBeTickOffPtForm() = 0;
    virtual void dotrs_UserBeForbitMsgAll() = 0;
    virtual void net_GMRMNtMngResult(int rmid, int resid) = 0;
    virtual void dotrs_NtMngBeCalled(int rmid, const QString& usid, int callrst) = 0;

    // Shared variation diagrams
    virtual void dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) = 0;
};
