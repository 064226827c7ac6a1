#pragma once

#include "client/CZQGoPlayRoomInterface.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The play room derives from this beside the room-frame base; the Go room
// bean finds it by number and kind, then casts. Lists and records passed in
// are the caller's: the room copies what it keeps.

// The Go play room (kinds 2 and 3) as the bean opens and feeds it.
class TZQGoPlayRoomReceiver : public TZQGoPlayRoomInterface {
public:
    virtual void set_RMType_GMLkOn() = 0;
    // The first id is the owner; the others are added.
    virtual void add_userList(const QStringList& uslist) = 0;
    virtual void set_LKIniInfo(const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                               const QStringList& uslist) = 0;
    virtual void set_LKIniTimeInfo(int bkbstm, int bksecct, int wtbstm, int wtsecct) = 0;
    // The room looks owner and challenger up in the hall and keeps them by id.
    virtual void set_GmUsRmShowInfo(const QString& ownerid, const QString& rivalid,
                                    const QString& bkusnick, const QString& wtusnick, int bklevel,
                                    int wtlevel, bool ownisblack) = 0;
    virtual void set_LkOnInGming(bool ingaming) = 0;
    // Stops the room's game clock.
    virtual void stop_GameClock() = 0;
    virtual void show_CminLkOnGmOver(const QString& bknick, const QString& wtnick, int bklevel,
                                     int wtlevel, const QString& winner,
                                     const QString& winscor) = 0;
    virtual void set_SaveSGFFile(const QString& resultdesc, bool tofile) = 0;
    virtual void set_ToDiscuss(bool isdis) = 0;
    virtual void fupan_StoneList(const QList<TZQGoStone>& strecd) = 0;
    virtual void fupan_MarkList(const QList<Stone_Mark>& mkrecd) = 0;
    virtual void set_UserListGMOrder() = 0;
    virtual void set_LkGMRule(const TZQGOGameRuleInfo& gmrule, bool iniboard) = 0;
    virtual void dotm_ReContinueGameSelf(int bkltm, int bklsct, int wtltm, int wtlsct,
                                         const QString& turnuser, bool isowner,
                                         const QString& tgtuser, const TZQGOGameRuleInfo& gmrule,
                                         const QList<TZQGoStone>& strec,
                                         const QStringList& uslist) = 0;
    virtual void dotm_ReContinueGameOther(int bkltm, int bklsct, int wtltm, int wtlsct,
                                          const QString& rmowner, const QString& uslogin,
                                          const QString& turnuser) = 0;
    virtual void dotrs_SomeOneDisConnect(const QString& usid, const QString& usnick) = 0;
    virtual void dotm_gmtmoverflow(const QString& usid, const QString& usnick) = 0;
    virtual void dotm_gmfail() = 0;
    virtual void net_LkOnGMNTMngLoss(int resid) = 0;
    virtual void game_to_NtMngJudge(int resid) = 0;
    virtual void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) = 0;
};
