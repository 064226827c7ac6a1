/*
 * Declares the calls by which decoded Go messages reach the main window; it holds no state and no
 * code. Every receiver returns void, so it cannot report a failure back to the action that called
 * it. Calls about a room take its number first. Neighbouring parameters often share a type, so
 * swapped arguments still compile and their order is part of the contract. In the
 * dotrs_CrtStudyLookOnRM overloads a text as third argument means a record and an int a free
 * board; the longer one of each pair adds the lists of the study.
 */
#pragma once

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "models/bets/CZQGOBetInfo.h"
#include "protocol/ZQGoSGFUN_Info.h"
#include "protocol/ZQGoVid_Info.h"

#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the Go action classes need of the main window: the receivers of the Go
// play, arrangement, connection, bet, look-on, review, lesson and record list
// messages. Each finds its room by number and does nothing when the room is
// not open. Everything passed is the caller's; a receiver copies what it keeps.
class TZQGoMainFormGoInterface {
public:
    // Makes it valid to delete an implementation through a pointer to this interface.
    virtual ~TZQGoMainFormGoInterface() = default;

    // Game request and arrangement
    virtual void dotrs_RecGMApply(const QString& userid) = 0;
    // Carries a user id but no room number, so there is no room to look up. The answer is an int,
    // not a bool like isagree below, and can hold more than two outcomes.
    virtual void dotrs_RecGMResponse(int resint, const QString& useid) = 0;
    virtual void dts_RecUsCNotRspGmAppByRmOvFw(const QString& useid) = 0;
    virtual void dts_RecRmOvFwByGmApp(const QString& useid, int chesstype) = 0;
    virtual void dotrs_CrtGameRoom(int roomid) = 0;
    // Both overloads are pure, so an implementation that leaves one out stays abstract. The two
    // ids are both texts: the room's user comes first, the challenger second.
    virtual void dotrs_CrtGameRoom(int roomid, const QString& user_room,
                                   const QString& user_challenger) = 0;
    // isok is an int, so a bool passed here arrives as 0 or 1 without a warning.
    virtual void dotrs_SetGmRmChallanger(int roomid, int isok) = 0;
    // The rule info belongs to the caller, so a dialog that outlives this call needs its own copy.
    virtual void dotrs_ShowGmReqDlg(int roomid, const TZQGOGameRuleInfo& ruleinfo) = 0;
    virtual void dotrs_GMPlayOK(int roomid) = 0;
    virtual void dotrs_GMPlayCancel(int roomid) = 0;
    // Only Black's user id is passed; nothing in this call names White.
    virtual void dotrs_GMBegin(int roomid, const QString& black_userid, bool isnet) = 0;

    // Moves, clock and game end
    virtual void dotrs_PlayGoStone(int roomid, int posx, int posy, int stcol, int bstime,
                                   int secct) = 0;
    // Carries the same two clock values as a move, in the same order, but no point and no colour.
    virtual void dotrs_PlayPassOne(int roomid, int bstime, int secct) = 0;
    virtual void dotrs_GMTimeFlow(int roomid) = 0;
    virtual void dotrs_GMRegRequest(int roomid) = 0;
    virtual void dotrs_GMRegResponse(int roomid, bool isagree) = 0;
    virtual void dotrs_GMStdOffRequest(int roomid) = 0;
    virtual void dotrs_GMStdOffResponse(int roomid, bool isagree) = 0;
    virtual void dotrs_GMAPPCalcReq(int rmid) = 0;
    virtual void dotrs_GMAPPCalcRsp(int roomid, bool isagree) = 0;
    virtual void dotrs_GMSurrend(int roomid) = 0;
    virtual void dotrs_GMNotValid(int rmid) = 0;
    // Has the same parameters as dotrs_GMCalcDBAlive, so only the choice of method tells the two
    // marks apart.
    virtual void dotrs_GMCalcDeadStone(int roomid, int posx, int posy, int stcol) = 0;
    virtual void dotrs_GMCalcDBAlive(int roomid, int posx, int posy, int stcol) = 0;
    virtual void dotrs_GMCalOVERReq(int rmid) = 0;
    // Winner and score are both texts; exchanging them would go unnoticed by the compiler.
    virtual void dotrs_GMCalResultReq(int rmid, const QString& winner, const QString& score) = 0;
    virtual void dotrs_GMCalAgreeRst(int rmid) = 0;
    virtual void dotrs_GMContinue(int roomid) = 0;

    // Connection, continuation and re-game. The server lost this client's
    // game connection: show the connection error and ask the event loop to
    // quit through a queued call; never end the program from inside the
    // receive drain that calls this.
    virtual void dts_AbnormalDisConnect() = 0;
    // The user id comes before the nickname, here and in the other calls that pass both.
    virtual void dotrs_DisConnectSomeOne(int rmid, const QString& usid, const QString& usnick) = 0;
    virtual void dotrs_DisConnectUserGmLose(int rmid, const QString& loseusid,
                                            const QString& loseusnick) = 0;
    virtual void dotrs_GmFailByDisconnect(int rmid) = 0;
    virtual void dotrs_RecRMReGMQuery(int rmid, int regmstus) = 0;
    virtual void dotrs_RecCHRspReGM(int rmid, bool isagree) = 0;
    virtual void dotrs_RspReGM(int rmid) = 0;
    // Adds Black's user id; the shorter overload leaves the colours unsaid.
    virtual void dotrs_RspReGM(int rmid, const QString& blackuser) = 0;

    // Bets; amounts are decimal texts
    virtual void dotrs_RspAppBet(int rmid, const QString& usmoney) = 0;
    virtual void dotrs_ResToBet(int rmid, const QString& usmoney) = 0;
    // Delivers the room's bet info as one object, whereas dotrs_GetRmBetInfoUpdt passes a single
    // user's bet as separate values.
    virtual void dotrs_GetRmBetInfo(int rmid, const TZQGOBetInfo& btinfo) = 0;
    // The amount stays a text, so it is not bound to the range of an int; a receiver must convert
    // it before calculating.
    virtual void dotrs_GetRmBetInfoUpdt(int rmid, int stcol, const QString& usid,
                                        const QString& usnick, const QString& betmoney) = 0;

    // Watchers' copies of the players' events (watched play rooms only)
    virtual void net_LKONGoStone(int rmid, int lefttime, int secct, int posx, int posy,
                                 int stcol) = 0;
    // Unlike dotrs_GMRegRequest this names the user, since a watcher follows both players and the
    // room number alone would not say who asked.
    virtual void net_LKONAppRegRet(int rmid, const QString& usid) = 0;
    virtual void net_LKONRespRegRet(int rmid, const QString& usid, bool isagree) = 0;
    // The clock values come last here, but net_LKONGoStone puts them before the point, the reverse
    // of dotrs_PlayGoStone. In room 7, a stone of colour 1 at 3, 15 with clock values 600 and 2 is
    // (7, 600, 2, 3, 15, 1) there and (7, 3, 15, 1, 600, 2) in dotrs_PlayGoStone.
    virtual void net_LKONGoPass(int rmid, const QString& usid, int bstime, int secct) = 0;
    virtual void net_LKONGMSurrend(int rmid, const QString& usid) = 0;
    virtual void net_LKONAppStdOff(int rmid, const QString& usid) = 0;
    virtual void net_LKONRespStdOff(int rmid, const QString& usid, bool isagree) = 0;
    virtual void net_LKONGMTimeFlow(int rmid, const QString& usid) = 0;
    virtual void net_LKONAPPCalc(int rmid, const QString& usid) = 0;
    virtual void net_LKONRespCalc(int rmid, const QString& usid, bool isagree) = 0;
    // Names no user, only the point and colour, like dotrs_GMCalcDeadStone.
    virtual void net_LKONStoneMarkDead(int rmid, int posx, int posy, int stcol) = 0;
    virtual void net_LKONCalcOver(int rmid, const QString& usid) = 0;
    virtual void net_LKONCalcResult(int rmid, const QString& winner, const QString& winscore) = 0;
    virtual void net_LKONCancelCalc(int rmid, const QString& usid) = 0;
    virtual void net_LKONStoneMarkDBAlive(int rmid, int posx, int posy, int stcol) = 0;

    // Post-game review
    virtual void fupan_RecCanDiscuss(int rmnum) = 0;
    virtual void fupan_RecToDiscuss(int rmnum, bool isdis) = 0;
    // The stepping calls pass only the room number, so their effect depends on the step the
    // receiver is at, and they must be handled in the order they arrive. fupan_RecDSGoJump passes
    // a number of its own.
    virtual void fupan_RecDSGoPres(int rmnum) = 0;
    virtual void fupan_RecDSGoPres5(int rmnum) = 0;
    virtual void fupan_RecDSGoStart(int rmnum) = 0;
    virtual void fupan_RecDSGoNext(int rmnum) = 0;
    virtual void fupan_RecDSGoNext5(int rmnum) = 0;
    virtual void fupan_RecDSGoJump(int rmnum, int stdx) = 0;
    virtual void fupan_RecDSToStudyPlay(int rmnum) = 0;
    virtual void fupan_RecDSToStudyOnly(int rmnum) = 0;
    virtual void fupan_RecDSAddStone(int rmnum, int x, int y, int col) = 0;
    // A QChar is one UTF-16 unit, so a mark is a single such character and not a longer label.
    virtual void fupan_RecDSAddMark(int rmnum, int x, int y, QChar chr) = 0;
    virtual void fupan_RecDSClrMarks(int rmnum) = 0;
    virtual void fupan_RecToOwnDiscuss(int rmnum, const QString& usid) = 0;
    virtual void fupan_RecUsOwnerRecPower(int rmnum) = 0;

    // Lesson rooms
    virtual void dotrs_CrtSchoolRoom(int roomid, bool issound) = 0;
    virtual void dotrs_CmUserToSCLRM(int roomid, const QString& usid, int usport) = 0;
    // A teacher showing a record at a step (a negative step: the record's start).
    virtual void dotrs_CrtStudyLookOnRM(int roomid, bool issound, const QString& sgfstring,
                                        const QString& user_room, int usport,
                                        const QStringList& uslist, int sdindex) = 0;
    // The same, studying variations.
    virtual void dotrs_CrtStudyLookOnRM(int roomid, bool issound, const QString& sgfstring,
                                        const QString& user_room, int usport,
                                        const QStringList& uslist, int sdindex,
                                        const QList<TZQGoStone>& strecd,
                                        const QList<Stone_Mark>& mkrecd) = 0;
    // A free board.
    virtual void dotrs_CrtStudyLookOnRM(int roomid, bool issound, int bdsize,
                                        const QString& user_room, int usport,
                                        const QStringList& uslist, const QList<TZQGoStone>& strecd,
                                        const QList<Stone_Mark>& mkrecd) = 0;
    // A free board under study.
    virtual void dotrs_CrtStudyLookOnRM(int roomid, bool issound, int bdsize,
                                        const QString& user_room, int usport,
                                        const QStringList& uslist, const QList<TZQGoStone>& strecd,
                                        const QList<TZQGoStone>& stdystlist,
                                        const QList<Stone_Mark>& mkrecd,
                                        const QList<Stone_Mark>& stdymklist) = 0;
    // Takes the same parameters as fupan_RecDSAddStone, but serves the watched lesson room instead
    // of the review, so the two are not interchangeable.
    virtual void dotrs_SclLkOnRmGoStone(int rmid, int x, int y, int col) = 0;
    virtual void dotrs_SclLkOnRmGoMark(int rmid, int x, int y, QChar chr) = 0;
    virtual void dotrs_SclLkOnRmClrMark(int rmid) = 0;
    // As in the review, these steps are relative to what the room shows; dotrs_SclLkOnRmGoJump
    // passes its number.
    virtual void dotrs_SclLkOnRmGoPres(int rmid) = 0;
    virtual void dotrs_SclLkOnRmGoPres5(int rmid) = 0;
    virtual void dotrs_SclLkOnRmGoStart(int rmid) = 0;
    virtual void dotrs_SclLkOnRmGoNext(int rmid) = 0;
    virtual void dotrs_SclLkOnRmGoNext5(int rmid) = 0;
    virtual void dotrs_SclLkOnRmGoJump(int rmid, int stnum) = 0;
    virtual void dotrs_SclLkOnRmRBdSz(int rmid, int bdsz) = 0;
    virtual void dotrs_SclLkOnRmLoadSGF(int rmid, const QString& sgfstring) = 0;
    virtual void dotrs_SclLkOnRmBgPlay(int rmid) = 0;
    virtual void dotrs_SclLkOnRmEndPlay(int rmid) = 0;
    virtual void dotrs_SclLkOnRmClrSGF(int rmid) = 0;

    // Record lists
    virtual void dotrs_GetRspUserSGFListSingle(const QList<ZQGoSGF_Info>& sgflist) = 0;
    // Brings neither a room number nor a key, so the receiver cannot tell from the arguments which
    // request this answers.
    virtual void dotrs_GetRspUserSGFInfoSingle(const QString& sgfinfo) = 0;
    // Returns a search key beside the list, which dotrs_GetRspUserSGFListSingle lacks. The list is
    // the caller's; copying it is cheap through Qt's implicit sharing.
    virtual void dotrs_RspSRVSGFUNLIST(int srchkey, const QList<ZQGoSGFUN_Info>& sgfunlist) = 0;
    virtual void dotrs_RspSRVVIDLIST(int srchkey, const QList<ZQGoVid_Info>& vidlist) = 0;
    virtual void dotrs_RspSRVSGFUNINFO(const QString& sgfuninfo) = 0;
    // The whole lesson recording file, as its bytes travelled.
    virtual void dotrs_RspSRVVIDINFO(const QByteArray& vidinfo) = 0;
};
