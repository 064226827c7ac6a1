#pragma once

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoPlayRoomReceiver.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the Go room bean calls in each kind of room, beside the room-frame
// base. A room frame derives from TZQGoFrameInterface and from the class of its
// kind; the bean finds it by number, kind and game, then casts. Lists and
// records passed in are the caller's: a room copies what it keeps.

// Chat and diagrams of both lecture rooms; the chat text is the sender's own,
// which the room escapes.
class TZQGoLectureRoomReceiver {
public:
    virtual ~TZQGoLectureRoomReceiver() = default;
    virtual void add_ChatMsgByUsid(const QString& usid, const QString& msg) = 0;
    virtual void add_ChatMsgByUsid(const QString& usid, int msgid) = 0;
    virtual void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) = 0;
};

// The lecture room, teacher side (kind 1).
class TZQGoSchoolRoomReceiver : public TZQGoLectureRoomReceiver {
public:
    virtual void dotrs_LoadServerSGFString(const QString& sgfstring) = 0;
};

// The lecture room, student side (kind 4).
class TZQGoStudyLookOnReceiver : public TZQGoLectureRoomReceiver {};

// The relayed-game operator room (kind 7).
class TZQGoVRGmRoomReceiver {
public:
    virtual ~TZQGoVRGmRoomReceiver() = default;
    virtual void ini_VRGmInfo(int rmid, const QString& bkname, const QString& bkfcid,
                              const QString& bklevel, const QString& wtname, const QString& wtfcid,
                              const QString& wtlevel, const QString& gmname, int lmtm, int lmsec,
                              int secct, const QString& bkyet, const QString& gmotherinfo,
                              int gmstmod, bool qpsvd, const QString& gmresult,
                              const QString& aubocusid, int bktm, int bksct, int wttm, int wtsct,
                              const QList<TZQGoStone>& strec) = 0;
    virtual void dts_NRvGmInfo(bool isok) = 0;
    virtual void dts_NRvGmStart(bool isok) = 0;
    virtual void dts_NRvGmOver(bool isok) = 0;
    virtual void dts_NRvSvSaveQP(bool isok) = 0;
    virtual void dts_NRvAuthBocUser(bool isok, const QString& usid) = 0;
};

// The relayed game as both broadcast rooms follow it.
class TZQGoBocLiveReceiver {
public:
    virtual ~TZQGoBocLiveReceiver() = default;
    virtual void ntRc_GmInfoChg(const ZQGO_GAMEINFO& gminfo) = 0;
    virtual void ntRc_GmStart() = 0;
    virtual void ntRc_GmGoSt(int posx, int posy, int stcol, int bklftm, int bksct, int wtlftm,
                             int wtsct) = 0;
    virtual void ntRc_GmRegretOne() = 0;
    virtual void ntRc_GmPassOne() = 0;
    virtual void ntRc_GmOver(const QString& gmrst, const QString& gmotherinfo) = 0;
    virtual void rec_ScmDgmByBoc(const ZQMornaSmcDgm_Info& dgminfo) = 0;
    virtual void rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& dgminfo) = 0;
};

// The broadcast room, commentator side (kind 5).
class TZQGoBocRoomReceiver : public TZQGoBocLiveReceiver {
public:
    virtual void ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                                const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                                int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    virtual void add_userList(const QStringList& uslist) = 0;
};

// The broadcast room, viewer side (kind 6): the relayed game and the
// commentator's board.
class TZQGoBocLkOnRoomReceiver : public TZQGoBocLiveReceiver {
public:
    virtual void ini_FstSetInfo(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                                const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                                int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist,
                                const QStringList& uslist, const QString& bcmngid,
                                const QString& bcmngnick, int bcmnglevel, int bcmngmod,
                                int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                const QList<Stone_Mark>& mkrecd) = 0;
    virtual void ntRc_BC_ChgMngMode(int nowsts, int stidx) = 0;
    virtual void ntRc_BC_GoStone(int posx, int posy, int stcol) = 0;
    virtual void ntRc_BC_AddMark(int posx, int posy, QChar admk) = 0;
    virtual void ntRc_BC_ClrMark() = 0;
    virtual void ntRc_BC_Pres(int stidx) = 0;
    virtual void ntRc_BC_Pres5(int stidx) = 0;
    virtual void ntRc_BC_Start() = 0;
    virtual void ntRc_BC_Next(int stidx) = 0;
    virtual void ntRc_BC_Next5(int stidx) = 0;
    virtual void ntRc_BC_End(int stidx) = 0;
    virtual void ntRc_BC_ToNum(int stidx) = 0;
    virtual void ntRc_BC_extRmBocPause() = 0;
    virtual void ntRc_BC_extRmBocOver() = 0;
    virtual void ntRc_BC_UsCminCtnMng(const QString& usid) = 0;
};

// The Go record viewer (kind 10, room -102).
class TZQGoQPPcReceiver {
public:
    virtual ~TZQGoQPPcReceiver() = default;
    virtual void rec_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) = 0;
    virtual void rec_BocQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) = 0;
    virtual void rec_QVGmQPListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) = 0;
    virtual void rec_VRGmQPInfo(const QString& qpinfo,
                                const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    virtual void rec_BocQPInfo(const QString& qpinfo,
                               const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    virtual void rec_QVGmQPInfo(const QString& qpinfo) = 0;
};

// Chat of both competition-area rooms; the text is the sender's own.
class TZQGoQVRoomReceiver {
public:
    virtual ~TZQGoQVRoomReceiver() = default;
    virtual void dts_RecChatMsg(const QString& usid, const QString& msg) = 0;
    virtual void dts_RecChatMsg(const QString& usid, int msgid) = 0;
};

// The competition-area game room (kind 20).
class TZQGoQVGmRoomReceiver : public TZQGoQVRoomReceiver {};

// The competition-area watching room (kind 21).
class TZQGoQVGmLKOnRoomReceiver : public TZQGoQVRoomReceiver {};

// The main window's server record list dialog.
class TZQGoServSGFDialogReceiver {
public:
    virtual ~TZQGoServSGFDialogReceiver() = default;
    virtual void set_OpeCtrlEnable(bool isenable) = 0;
    virtual void set_RoomID(int rmid) = 0;
    virtual void add_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) = 0;
    virtual void add_BocQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) = 0;
    virtual void add_SgfListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) = 0;
};
