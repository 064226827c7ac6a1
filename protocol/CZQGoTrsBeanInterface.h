/*
 * Declares the two directions of Go room traffic in one abstract class. Incoming messages arrive
 * through virtual receivers that a concrete bean overrides, and outgoing requests are ordinary
 * methods that share the private send. The two halves meet in get_NetContext, which the concrete
 * bean supplies and through which each request leaves. Receivers with an empty body are optional,
 * while the pure ones must be implemented before a bean can be created. Many neighbouring
 * parameters share a type, so their order needs care when a call or an override is changed.
 */
#pragma once

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "protocol/CZQGONETTransActionBean.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The Go room transaction bean as the protocol sees it: the receivers that
// the Go action classes call, and the requests of the watching, relayed-game,
// broadcast and record-list rooms. A receiver finds its room by number and
// does nothing when it is not open; it copies what it keeps. The requests put
// their parameters in the order of their transaction and send them through
// the bean's network context.
class TZQGoTrsBeanInterface {
public:
    // Virtual, so a bean can be deleted through a pointer to this interface.
    virtual ~TZQGoTrsBeanInterface() = default;

    // The context the requests are sent through.
    virtual const TZQGONETActionContext& get_NetContext() const = 0;

    // What the main window asks of the bean by a room's game kind; a bean
    // that knows no rooms answers no game and drops the rest.
    virtual bool is_RoomInGming(int) const { return false; }
    // Takes no room number: the answer covers the bean as a whole, where is_RoomInGming asks about
    // one room.
    virtual bool is_HaveGmRoomPlaying() const { return false; }
    // The parameters of these defaults are unnamed because the bodies ignore them. An override
    // must repeat the types exactly, and marking it override lets the compiler check that.
    virtual void dotrs_GoGMRMNtMngResult(int, int) {}
    virtual void dts_RecSmcDgm(int, const ZQMornaSmcDgm_Info&) {}
    virtual void dotrs_ShowChatMsg(int, const QString&, const QString&) {}
    // Differs from the overload above only in the type of its last parameter. A derived class that
    // overrides just one of the two hides the other for calls made through the derived type.
    virtual void dotrs_ShowChatMsg(int, const QString&, int) {}
    virtual void dotrs_GoSNDisConnect(int, const QString&, const QString&) {}
    // Has the same parameter list as dotrs_GoSNDisConnect, so the compiler cannot tell when a
    // caller picks the wrong one.
    virtual void dotrs_GoRecUsDisconTmFlow(int, const QString&, const QString&) {}
    virtual void dotrs_GoRecGmInvalidByDiscont(int) {}

    // Watching a play room
    virtual void dotrs_GoCrtLkOnGmRmRDY(int roomid, const QStringList& uslist,
                                        const QString& ownid) = 0;
    // Carries a game with its clocks. Each pair has the bk value before the wt value: nicknames,
    // levels, bstm and then secct. Levels are numbers here, while the relayed-game receivers take
    // them as text.
    virtual void dotrs_GoCrtLkOnGmRmSAT(int roomid, const TZQGOGameRuleInfo& gmrule,
                                        const QList<TZQGoStone>& strec, const QStringList& uslist,
                                        const QString& rmowner, const QString& rmrival,
                                        const QString& bknick, const QString& wtnick, int bklevel,
                                        int wtlevel, bool owisBlack, int bkbstm, int wtbstm,
                                        int bksecct, int wtsecct) = 0;
    // Has winner and winscor where dotrs_GoCrtLkOnGmRmSAT has clock values, and the stone list
    // comes after them rather than straight after the rule.
    virtual void dotrs_GoCrtLkOnGmRmOVR(int roomid, const TZQGOGameRuleInfo& gmrule,
                                        const QString& bknick, const QString& wtnick, int bklevel,
                                        int wtlevel, const QString& winner, const QString& winscor,
                                        const QList<TZQGoStone>& strec, const QStringList& uslist,
                                        const QString& ownid) = 0;
    // Follows dotrs_GoCrtLkOnGmRmOVR up to uslist. Then rmowner stands in the place of ownid, and
    // bdchuser and stidx are added.
    virtual void dotrs_GoCrtLkOnGmRmRStdSng(int roomid, const TZQGOGameRuleInfo& gmrule,
                                            const QString& bknick, const QString& wtnick,
                                            int bklevel, int wtlevel, const QString& winner,
                                            const QString& winscor, const QList<TZQGoStone>& strec,
                                            const QStringList& uslist, const QString& rmowner,
                                            const QString& bdchuser, int stidx) = 0;
    // Extends dotrs_GoCrtLkOnGmRmRStdSng with a second stone list and a mark list. strec and
    // strecd have the same type, so exchanging them would compile.
    virtual void dotrs_GoCrtLkOnGmRmRStdPly(int roomid, const TZQGOGameRuleInfo& gmrule,
                                            const QString& bknick, const QString& wtnick,
                                            int bklevel, int wtlevel, const QString& winner,
                                            const QString& winscor, const QList<TZQGoStone>& strec,
                                            const QStringList& uslist, const QString& rmowner,
                                            const QString& bdchuser, int stidx,
                                            const QList<TZQGoStone>& strecd,
                                            const QList<Stone_Mark>& mkrecd) = 0;
    // Comes with no stones and no clock values, so an override cannot fill a board from this call
    // alone.
    virtual void dotrs_GoRecGmConsultLKON(int roomid, const QString& bkuserid,
                                          const QString& wtuserid,
                                          const TZQGOGameRuleInfo& gmrule) = 0;

    // Coming back to an interrupted game
    virtual void dotrs_GoUsCmBackToGmSelf(int rmid, int bkltm, int bklsct, int wtltm, int wtlsct,
                                          const QString& turnuser, bool isowner,
                                          const QString& tgtuser, const TZQGOGameRuleInfo& gmrule,
                                          const QList<TZQGoStone>& strec,
                                          const QStringList& uslist) = 0;
    // Brings clock values and users but no rule, stones or user list, which only the Self variant
    // carries. A receiver has to rely on what its open room already holds for those.
    virtual void dotrs_GoUsCmBackToGmOther(int rmid, int bkltm, int bklsct, int wtltm, int wtlsct,
                                           const QString& rmowner, const QString& uslogin,
                                           const QString& turnuser) = 0;

    // Relayed-game room
    virtual void dts_GORspCrtVRGmRm(int rmid) = 0;
    // The outcome comes in isok, so an override has to deal with false as well as true. The Start,
    // Over and SvQP answers work the same way.
    virtual void dts_GORspUPVRGmInfo(int rmid, bool isok) = 0;
    virtual void dts_GORspVRGmStart(int rmid, bool isok) = 0;
    virtual void dts_GORspVRGmOver(int rmid, bool isok) = 0;
    virtual void dts_GORspVRGmSvQP(int rmid, bool isok) = 0;
    // Has no isok, unlike the answers above it; the room and the user id are all there is to go
    // by.
    virtual void dts_GORspVRGmAuzhBocUsid(int rmid, const QString& usid) = 0;
    // The first thirteen parameters are those of dts_GOAppUPVRGmInfo in the same order. The game's
    // state, four clock values and the stones follow, so one call carries enough to fill the room
    // again.
    virtual void dts_GORspVRGmCmAgn(int rmid, const QString& bkname, const QString& bkfcid,
                                    const QString& bklevel, const QString& wtname,
                                    const QString& wtfcid, const QString& wtlevel,
                                    const QString& gmname, int lmtm, int lmsec, int secct,
                                    const QString& bkyet, const QString& gmotherinfo, int gmstmod,
                                    bool qpsvd, const QString& gmresult, const QString& aubocusid,
                                    int bktm, int bksct, int wttm, int wtsct,
                                    const QList<TZQGoStone>& strec) = 0;

    // Broadcast rooms. The game information is the relayed game's: names,
    // face ids, levels, game name, clock settings, komi and other text.
    virtual void dts_GOCrtVRBocRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                    int gmnowstatus, const QList<TZQGoStone>& strec, int bklftm,
                                    int bksct, int wtlftm, int wtsct,
                                    const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    // Takes the parameters of dts_GOCrtVRBocRoom plus uslist, which is placed before the stones.
    // rlyrmid comes before rmid in both, and the two are easily exchanged.
    virtual void dts_GORspBocMngCnBoc(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                      int gmnowstatus, const QStringList& uslist,
                                      const QList<TZQGoStone>& strec, int bklftm, int bksct,
                                      int wtlftm, int wtsct,
                                      const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    // Carries two stone lists of one type: bcstlist, which comes with the marks in mkrecd, and
    // strec, which comes with the clock values. They sit on either side of uslist and must not be
    // mixed up.
    virtual void dts_GOCrtVRBocLkOnRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo,
                                        int gmnowstatus, const QString& bcmngid,
                                        const QString& bcmngnick, int bcmnglevel, int bcmngmod,
                                        int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                        const QList<Stone_Mark>& mkrecd, const QStringList& uslist,
                                        const QList<TZQGoStone>& strec, int bklftm, int bksct,
                                        int wtlftm, int wtsct,
                                        const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    // Replaces names and settings only; neither stones nor clock values come with it.
    virtual void dts_GORspBOCGmInfoChange(int rmid, const ZQGO_GAMEINFO& gminfo) = 0;
    virtual void dts_GORspBOCGmStart(int rmid) = 0;
    // Brings four clock values with the stone, which dts_GORspBOCMngGoStep lacks. The position
    // comes before the colour, the reverse of dts_GOAppVRGmGoSt.
    virtual void dts_GORspBOCGoStep(int rmid, int posx, int posy, int stcol, int bklftm, int bksct,
                                    int wtlftm, int wtsct) = 0;
    virtual void dts_GORspBOCRegtOne(int rmid) = 0;
    virtual void dts_GORspBOCPassOne(int rmid) = 0;
    // Receives the result and the other text as separate strings, where dts_GORspVRGmOver gets
    // only a flag.
    virtual void dts_GORspBocGmOver(int rmid, const QString& gmrst, const QString& gmotherinfo) = 0;
    // From here to dts_GORspBOCMngScmDgm the receivers take the same parameters in the same order
    // as the requests dts_GOAppBOCMng of the same ending, so a change to one side usually concerns
    // the other.
    virtual void dts_GORspBOCMngChgSts(int rmid, int nowsts, int stidx) = 0;
    virtual void dts_GORspBOCMngGoStep(int rmid, int posx, int posy, int stcol) = 0;
    // admk is never empty: the action refuses an empty mark text.
    virtual void dts_GORspBOCMngAddMark(int rmid, int posx, int posy, const QString& admk) = 0;
    virtual void dts_GORspBOCMngClrMark(int rmid) = 0;
    virtual void dts_GORspBOCMngBkOne(int rmid, int stidx) = 0;
    virtual void dts_GORspBOCMngBk5(int rmid, int stidx) = 0;
    // The only one of the step receivers down to dts_GORspBOCMngJump that gets no stidx.
    virtual void dts_GORspBOCMngBkSt(int rmid) = 0;
    virtual void dts_GORspBOCMngGNOne(int rmid, int stidx) = 0;
    virtual void dts_GORspBOCMngGN5(int rmid, int stidx) = 0;
    virtual void dts_GORspBOCMngGNLst(int rmid, int stidx) = 0;
    virtual void dts_GORspBOCMngJump(int rmid, int stidx) = 0;
    // The record is passed by reference for the length of the call, so an override that keeps it
    // needs its own copy.
    virtual void dts_GORspBOCMngScmDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) = 0;
    // Gets one room number, although the matching request sends two, vrrmid and rmid. The same
    // holds for dts_GORspBOCMngDelExtRm.
    virtual void dts_GORspBOCMngMtExtRm(int rmid) = 0;
    virtual void dts_GORspBOCMngDelExtRm(int rmid) = 0;
    virtual void dts_GORspBOCMngCnBocLkOn(int rmid, const QString& usid) = 0;

    // Record lists; a negative room is the record viewer's
    virtual void dts_GOSclRspQPLIST(const QString& usid, int rmid,
                                    const QList<ZQGoSGF_Info>& sgflist) = 0;
    // Has no user id, unlike dts_GOSclRspQPLIST, so only the room number tells where the text
    // belongs.
    virtual void dts_GOSclRspQPINFO(int rmid, const QString& qpinfo) = 0;
    // Uses another entry type than dts_GOSclRspQPLIST and carries no user id. dts_GORspBocQPList
    // has the same signature, so the method called is what tells the two lists apart.
    virtual void dts_GORspVRGmQPList(int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist) = 0;
    virtual void dts_GORspBocQPList(int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist) = 0;
    // Adds a list of diagram records to the text that dts_GOSclRspQPINFO gets alone.
    virtual void dts_GORspVRGmQPInfo(int rmid, const QString& qpinfo,
                                     const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;
    virtual void dts_GORspBocQPInfo(int rmid, const QString& qpinfo,
                                    const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) = 0;

    // Requests of the relayed-game room
    TZQGONETSendResult dts_GOAppCrtVRGmRm(const QString& rmdsc, const QString& pwd);
    // Seven strings stand in a row after the room number, black's three before white's three and
    // then gmname, so a swapped pair passes the compiler unnoticed.
    TZQGONETSendResult dts_GOAppUPVRGmInfo(int rmid, const QString& bkname, const QString& bkfcid,
                                           const QString& bklevel, const QString& wtname,
                                           const QString& wtfcid, const QString& wtlevel,
                                           const QString& gmname, int lmtm, int lmsec, int secct,
                                           const QString& bkyet, const QString& gmotherinfo);
    TZQGONETSendResult dts_GOAppVRGmStart(int rmid);
    // Both clock values of a side stay together: bktm and bksct, then wttm and wtsct.
    TZQGONETSendResult dts_GOAppVRGmGoSt(int rmid, int stcol, int px, int py, int bktm, int bksct,
                                         int wttm, int wtsct);
    TZQGONETSendResult dts_GOAppVRGmRegOne(int rmid);
    TZQGONETSendResult dts_GOAppVRGmPst(int rmid);
    // The step index goes before the text, and both are sent in this order.
    TZQGONETSendResult dts_GOAppVRGmMidInfo(int rmid, int stidx, const QString& midinfo);
    TZQGONETSendResult dts_GOAppVRGmOver(int rmid, const QString& overinfo,
                                         const QString& otherinfo);
    TZQGONETSendResult dts_GOAppVRGmSvQP(int rmid);
    TZQGONETSendResult dts_GOAppVRGmExtRmMtRm(int rmid);
    TZQGONETSendResult dts_GOAppVRGmExtRmDelRm(int rmid);
    TZQGONETSendResult dts_GOAppVRGmAuzhBocUsid(int rmid, const QString& usid);

    // Requests of the broadcast rooms
    TZQGONETSendResult dts_GoAppCrtVRBocRoom(int rmid, const QString& rmdesc, bool islock,
                                             const QString& pwd);
    TZQGONETSendResult dts_GOAppBOCMngChgSts(int rmid, int nowsts, int stidx);
    // stcol is last here but goes out directly after the room number. Callers follow this
    // signature, not the sent order.
    TZQGONETSendResult dts_GOAppBOCMngGoStep(int rmid, int posx, int posy, int stcol);
    // admk is last here as well and is sent ahead of the position. The receiving side refuses an
    // empty mark text.
    TZQGONETSendResult dts_GOAppBOCMngAddMark(int rmid, int posx, int posy, const QString& admk);
    TZQGONETSendResult dts_GOAppBOCMngClrMark(int rmid);
    TZQGONETSendResult dts_GOAppBOCMngBkOne(int rmid, int stidx);
    TZQGONETSendResult dts_GOAppBOCMngBk5(int rmid, int stidx);
    TZQGONETSendResult dts_GOAppBOCMngBkSt(int rmid);
    TZQGONETSendResult dts_GOAppBOCMngGNOne(int rmid, int stidx);
    TZQGONETSendResult dts_GOAppBOCMngGN5(int rmid, int stidx);
    TZQGONETSendResult dts_GOAppBOCMngGNLst(int rmid, int stidx);
    TZQGONETSendResult dts_GOAppBOCMngJump(int rmid, int stidx);
    // Takes the whole record and sends five of its fields, so these must be filled in beforehand.
    TZQGONETSendResult dts_GOAppBOCMngScmDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo);
    // The first number is vrrmid, the second rmid, and they are sent in that order.
    TZQGONETSendResult dts_GOAppBOCMngMtExtRm(int vrrmid, int rmid);
    TZQGONETSendResult dts_GOAppBOCMngDelExtRm(int vrrmid, int rmid);
    TZQGONETSendResult dts_GOBocNmUserAppExtRm(int vrrmid, int rmid);
    // Takes bocrmid where dts_GOBocNmUserAppExtRm takes vrrmid, and uses a transaction of its own.
    TZQGONETSendResult dts_GOTsBocNmUserAppExtRm(int bocrmid, int rmid);

    // Requests of the record lists; a negative room asks for the record viewer
    TZQGONETSendResult dts_GOSclAppQPLIST(int srchkey, const QString& srchdata, int pgidx,
                                          int rmid);
    // The sign of rmid also selects the transaction, so a caller must not replace a negative
    // number with zero, which counts as a room.
    TZQGONETSendResult dts_GOSclAppQPINFO(int rmid, const QString& qpnum);
    TZQGONETSendResult dts_GOAppVRGmQPList(int srchkey, const QString& srchdata, int pgidx,
                                           int rmid);
    // All three list requests take the page before the room, though the room is sent first.
    TZQGONETSendResult dts_GOAppBocQPList(int srchkey, const QString& srchdata, int pgidx,
                                          int rmid);
    // Switches transaction on a negative room like dts_GOSclAppQPINFO, and works for both kinds of
    // room.
    TZQGONETSendResult dts_GOAppVRGmQPInfo(int rmid, const QString& qpnum);
    // Only the record viewer (a negative room) asks for a broadcast's record.
    TZQGONETSendResult dts_GOAppBocQPInfo(int rmid, const QString& qpnum);

private:
    // The single way out for the requests. A new request formats its values in the order of its
    // transaction and calls this; being private, it keeps raw transaction numbers out of derived
    // beans.
    TZQGONETSendResult send(qint32 trsID, const QStringList& parmeters) const;
};
