/*
 * Declares the outgoing side of the main window: rooms and dialogs call these methods instead of
 * building parameter lists themselves. The number behind each method is its transaction id. All of
 * them lie below 20000, the range the action root serves from its first table. Every method
 * returns void, so a caller does not learn here whether anything was sent.
 */
#pragma once

#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QString>

// The main window's requests of the game-independent messages, for the rooms
// and dialogs that ask it to send; each puts its parameters in the fixed order
// of its transaction after the main window's own checks.
class TZQGoMainFormRequests {
public:
    // Lets an implementation be deleted through a pointer to this interface.
    virtual ~TZQGoMainFormRequests() = default;

    virtual void dotrs_Login() = 0;                                              // 1001
    virtual void dotrs_LogOut() = 0;                                             // 1002
    virtual void do_SendUsCmd(const QString& userid, const QString& cmdmsg) = 0; // 1010
    virtual void dts_SdHeartBeatToServer() = 0;                                  // 1951
    virtual void dts_SdNMNetDisconnectSelf() = 0;                                // 1952
    virtual void dotrs_AppComInRoom(int roomid) = 0;                             // 1410
    virtual void dotrs_CloseCurRoom(int roomid, bool ntsd) = 0;                  // 1400

    virtual void dotrs_SendChatTxtMsg(int rmid, const QString& sdmsg) = 0;      // 1402
    // Takes no room number, unlike dotrs_SendChatTxtMsg, so the room is not the caller's choice.
    virtual void dotrs_SendPreChatMsg(int msgid) = 0;                           // 1401
    virtual void dotrs_ReqUserInfo(const QString& usid, bool isusid) = 0;       // 1601
    virtual void dotrs_ReqUserPostion(const QString& usid, bool isusid) = 0;    // 1602
    // One method stands for two transactions, and usertype is the only argument that can tell them
    // apart.
    virtual void dotrs_ReqAddUserToSAct(int usertype, const QString& usid) = 0; // 1801, 1802
    virtual void dotrs_ReqDelUserToSAct(int usertype, const QString& usid) = 0; // 1803, 1804
    virtual void dotrs_ReqAppTrsVirMoney(const QString& usid) = 0;              // 1805
    // Both arguments are texts, the user id first and the amount second.
    virtual void dotrs_ReqTrsVirMoney(const QString& usid, const QString& trsmoney) = 0;    // 1806
    virtual void dotrs_ReqUserSetInfo() = 0;                                                // 1810
    virtual void dotrs_ReqUpdateUserSetInfo(const USER_SETTING& ustinfo) = 0;               // 1811
    virtual void dotrs_UserReqSendShortMsg(const QString& usid, const QString& shdmsg) = 0; // 1650
    virtual void dotrs_UserReqTickOffRm(int rmid, const QString& usid) = 0;                 // 1651
    virtual void dotrs_UserReqForbidMsg(int rmid, const QString& usid) = 0;                 // 1652
    virtual void dotrs_UserReqPermitMsg(int rmid, const QString& usid) = 0;                 // 1653

    // Manager accounts only (own user_type -1), except the call of a manager.
    virtual void dotrs_UserReqTickOffRmByMng(int rmid, const QString& usid) = 0; // 2200
    // No room number: this and 2202 concern the user, not one room.
    virtual void dotrs_UserReqTickOffPtFormByMng(const QString& usid) = 0;       // 2201
    virtual void dotrs_UserReqForbidMsgPtFormByMng(const QString& usid) = 0;     // 2202
    // Room and result are both ints, so exchanged arguments would compile.
    virtual void dotrs_NTMngJdgGMLoss(int rmid, int resid) = 0;                  // 2203
    virtual void dotrs_USCallNTMNG(int rmid, int callrsint) = 0;                 // 2204

    virtual void dts_SdSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) = 0; // 1403
};
