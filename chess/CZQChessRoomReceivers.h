/*
 * Declares the abstract calls through which a chess transaction bean drives the rooms and dialogs
 * of both games. Most operations are written once in a list macro, and expanding the list with a
 * generating macro turns each entry into a pure virtual method. Most receivers are templates over
 * the game and take their record types from it; those whose signatures are alike in both games can
 * be plain classes. The two lesson rooms share a chat base and the two broadcast rooms a base for
 * the relayed game. A change to a list therefore changes every class that implements it.
 */
#pragma once

#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQChessTrsBeanInterface.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What a chess transaction bean calls in each kind of chess room and record
// dialog, beside the room-frame base. A room frame derives from
// TZQGoFrameInterface and from the receiver of its kind; the bean finds it by
// number, kind and game, then casts. Both games share each receiver: the side
// that moves first is named red (white in international chess), and where
// international chess carries a promotion code Chinese chess passes -1. Lists
// and records passed in are the caller's: a receiver copies what it keeps.
// Each list is X(operation, (parameters), (arguments)), so that a stand-in can
// implement every operation with one macro.

// The records of one chess game beside those its messages carry.
template <TZQChessKind Kind> struct TZQChessRoomTypes;
// The general template is only declared, so a game without a specialisation fails to compile
// instead of getting wrong types. Only the bean and the game information are chosen here; move and
// row types come from TZQChessWireTypes.
template <> struct TZQChessRoomTypes<TZQChessKind::Chinese> {
    using Bean = TZQCChsTrsBean;
    using GameInfo = ZQCC_GAMEINFO;
};
// Receivers of the two games are unrelated types, and their GameInfo differs too, so a cast has to
// name the right kind. Bean is not among the names that ZQ_CHESS_RECEIVER_TYPES hands on; code
// that needs it asks this template directly.
template <> struct TZQChessRoomTypes<TZQChessKind::International> {
    using Bean = TZQIChsTrsBean;
    using GameInfo = ZQIC_GAMEINFO;
};

// Gives a receiver short names for the records of its game, so that one call list serves both. It
// has to be expanded inside a template whose parameter is called Kind, and ahead of the list that
// uses the names. The last line already ends in a semicolon, so none is written after a use.
#define ZQ_CHESS_RECEIVER_TYPES                                                                    \
    using Rule = TZQChessGameRuleInfo<Kind>;                                                       \
    using Move = typename TZQChessWireTypes<Kind>::Move;                                           \
    using Stone = ZQChess_Stone<Kind>;                                                             \
    using Mark = ZQChess_MARK<Kind>;                                                               \
    using QPRow = typename TZQChessWireTypes<Kind>::QPRow;                                         \
    using VRRow = typename TZQChessWireTypes<Kind>::VRRow;                                         \
    using Vid = ZQChessVid_Info<Kind>;                                                             \
    using GameInfo = typename TZQChessRoomTypes<Kind>::GameInfo;

// Turns one list entry into a pure virtual method. The parameters arrive in their own parentheses,
// so the commas in (int posx, int posy) do not split them into several macro arguments. The third
// argument is for generators that forward a call and need the bare names. The result type is fixed
// as void, so calls that return a value are declared by hand in the classes.
#define ZQ_CHESS_PURE_CALL(name, params, args) virtual void name params = 0;

// A receiver of one game kind: the calls of the list, each pure virtual.
#define ZQ_CHESS_KIND_RECEIVER(name, calls)                                                        \
    template <TZQChessKind Kind> class name {                                                      \
    public:                                                                                        \
        ZQ_CHESS_RECEIVER_TYPES                                                                    \
        virtual ~name() = default;                                                                 \
        calls(ZQ_CHESS_PURE_CALL)                                                                  \
    };

// The play room (kinds 2 and 3): set-up, terms, the game, re-games and review.
// Users are handed over by id; the room looks them up in the hall's registry.
#define ZQ_CHESS_PLAY_ROOM_CALLS(X)                                                                \
    X(add_userList, (const QStringList& uslist), (uslist))                                         \
    X(set_RMUserOwner, (const QString& usid), (usid))                                              \
    X(add_Mainuser, (const QString& ownerid, const QString& challengerid),                         \
      (ownerid, challengerid))                                                                     \
    X(set_ChallengerId, (const QString& usid), (usid))                                             \
    X(set_ModeWait, (), ())                                                                        \
    X(set_ModeConsult, (), ())                                                                     \
    X(set_GmRule, (const Rule& rule), (rule))                                                      \
    X(set_GmConsultFalse, (bool isself), (isself))                                                 \
    X(set_RMType_GMPlay, (), ())                                                                   \
    X(set_GmStart, (), ())                                                                         \
    X(add_GameInfo, (const QString& text), (text))                                                 \
    X(rec_UsScmDgm, (const ZQMornaSmcDgm_Info& dgminfo), (dgminfo))                                \
    X(ini_RmInfo_SAT,                                                                              \
      (const Rule& gmrule, const QList<Move>& strec, const QString& rmowner,                       \
       const QString& rmrival, const QString& rdnick, const QString& bknick, int rdlev, int bklev, \
       bool owisRed, int owlftm, int rvlftm),                                                      \
      (gmrule, strec, rmowner, rmrival, rdnick, bknick, rdlev, bklev, owisRed, owlftm, rvlftm))    \
    X(ini_RmInfo_OVR,                                                                              \
      (const Rule& gmrule, const QList<Move>& strec, const QString& rdnick, const QString& bknick, \
       int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid),                  \
      (gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid))                         \
    X(ini_RmInfo_FPSingle,                                                                         \
      (const Rule& gmrule, const QList<Move>& strec, const QString& rdnick, const QString& bknick, \
       int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid,                   \
       const QString& dschgusid, int stdx),                                                        \
      (gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid, dschgusid, stdx))        \
    X(ini_RmInfo_FUStudy,                                                                          \
      (const Rule& gmrule, const QList<Move>& strec, const QString& rdnick, const QString& bknick, \
       int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid,                   \
       const QString& dschgusid, int stdx, const QList<Move>& stdyrec, const QList<Mark>& mkrec),  \
      (gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid, dschgusid, stdx,         \
       stdyrec, mkrec))                                                                            \
    X(ini_RmInfo_BegLkOn, (const QString& rdusid, const QString& bkusid, const Rule& rule),        \
      (rdusid, bkusid, rule))                                                                      \
    X(dotm_ReCCmBackToGmSelf,                                                                      \
      (int rdlftm, int bklftm, const QString& ownerid, const QString& rivalid, bool ownisbk,       \
       int regrmct, const Rule& gmrule, const QList<Move>& strec, const QStringList& uslist),      \
      (rdlftm, bklftm, ownerid, rivalid, ownisbk, regrmct, gmrule, strec, uslist))                 \
    X(dotm_ReCCmBackToGmOther,                                                                     \
      (const QString& usid, bool usisown, bool ownisred, int rdlftm, int bklftm),                  \
      (usid, usisown, ownisred, rdlftm, bklftm))                                                   \
    X(doself_GoStone, (const TPoint& srcpt, const TPoint& dstpt, int pwchg, int rst),              \
      (srcpt, dstpt, pwchg, rst))                                                                  \
    X(doother_GoStone, (const TPoint& srcpt, const TPoint& dstpt, int lefttime, int pwchg),        \
      (srcpt, dstpt, lefttime, pwchg))                                                             \
    X(do_RecRegApp, (), ())                                                                        \
    X(do_RecRegApp, (const QString& userid), (userid))                                             \
    X(do_RecRegRsp, (bool isgree), (isgree))                                                       \
    X(do_RecRegRsp, (bool isgree, const QString& userid), (isgree, userid))                        \
    X(do_RecStdOffApp, (), ())                                                                     \
    X(do_RecStdOffApp, (const QString& userid), (userid))                                          \
    X(do_RecStdOffRsp, (bool isgree), (isgree))                                                    \
    X(do_RecStdOffRsp, (bool isgree, const QString& userid), (isgree, userid))                     \
    X(do_RecGmOverRst, (const QString& userid, const QString& overrst), (userid, overrst))         \
    X(dotrs_SOneDisConnect, (const QString& usid, const QString& usnick), (usid, usnick))          \
    X(dotm_gmtmoverflow, (const QString& usid, const QString& usnick), (usid, usnick))             \
    X(dotm_gmfail, (), ())                                                                         \
    X(fp_RecCanDs, (), ())                                                                         \
    X(fp_Begin, (), ())                                                                            \
    X(fp_goPres, (), ())                                                                           \
    X(fp_goPres5, (), ())                                                                          \
    X(fp_goStart, (), ())                                                                          \
    X(fp_goNext, (), ())                                                                           \
    X(fp_goNext5, (), ())                                                                          \
    X(fp_goEnd, (), ())                                                                            \
    X(fp_BgStudy, (), ())                                                                          \
    X(fp_EdStudy, (), ())                                                                          \
    X(fp_SelChgUser, (const QString& usid), (usid))                                                \
    X(fp_OwnRecDsPower, (), ())                                                                    \
    X(fp_RecMoveStone, (const TPoint& srcpt, const TPoint& dstpt, int pwchg),                      \
      (srcpt, dstpt, pwchg))                                                                       \
    X(fp_RecAddMark, (const TPoint& srcpt, const QString& admk), (srcpt, admk))                    \
    X(fp_RecClrMark, (), ())                                                                       \
    X(fp_End, (bool bynet), (bynet))

// Operations come from the list and return nothing; the queries after it are how a caller learns
// the state of the room. The calls do_RecRegApp, do_RecRegRsp, do_RecStdOffApp and do_RecStdOffRsp
// each exist with and without a user id, and a room has to implement both forms. Several entries
// have runs of int or QString parameters, where the compiler cannot notice two swapped arguments,
// so check each call against the order in the list.
template <TZQChessKind Kind> class TZQChessPlayRoomReceiver {
public:
    // The list below uses Rule, Move and Mark out of the eight names this brings in, and
    // get_GmRule needs Rule as well.
    ZQ_CHESS_RECEIVER_TYPES
    virtual ~TZQChessPlayRoomReceiver() = default;
    // The entry X(fp_SelChgUser, (const QString& usid), (usid)) becomes virtual void
    // fp_SelChgUser(const QString& usid) = 0, and X(fp_Begin, (), ()) becomes a method without
    // parameters. Each generated method brings its own semicolon. Overriding methods must repeat
    // the parameter types exactly; marking them override lets the compiler report a signature that
    // has drifted from the list.
    ZQ_CHESS_PLAY_ROOM_CALLS(ZQ_CHESS_PURE_CALL)
    // Empty: none.
    virtual QString get_RoomOwnerId() = 0;
    // Gives an id and not a user object, in keeping with set_ChallengerId and add_Mainuser, which
    // take ids too. A caller that needs the user has to look the id up.
    virtual QString get_ChallengerId() = 0;
    // The room holds the terms of a game (GM_RuleInfo).
    virtual bool has_GmRule() = 0;
    // Ask has_GmRule first, since that is the query which tells whether there are terms to return.
    // The result comes by value, so the caller gets an object of its own; changed terms go back to
    // the room through set_GmRule.
    virtual Rule get_GmRule() = 0;
    // The calls of the list return void, so set_GmStart cannot report whether a start was
    // possible. This query gives that answer separately and has to be asked beforehand.
    virtual bool can_GmStart() = 0;
    // The game flag (Is_InGaming), and whether a game is being played.
    virtual bool is_InGaming() = 0;
    // Not interchangeable with is_InGaming: nothing in this interface ties the two answers
    // together, so a caller must pick the one it means.
    virtual bool is_InPlyGming() = 0;
    // The record text of the room's current game.
    virtual QString get_LastGmQPInfo() = 0;
};

// Chat and diagrams of both lesson rooms; the chat text is the sender's own,
// which the room escapes.
#define ZQ_CHESS_LECTURE_CALLS(X)                                                                  \
    X(set_IsSound, (bool issd), (issd))                                                            \
    X(add_ChatMsgByUsid, (const QString& usid, const QString& msg), (usid, msg))                   \
    X(add_ChatMsgByUsid, (const QString& usid, int msgid), (usid, msgid))                          \
    X(rec_UsScmDgm, (const ZQMornaSmcDgm_Info& dgminfo), (dgminfo))

// A plain class, because chat, sound and diagrams have the same types in both games. Code that
// only delivers these can hold this type for the teacher's and the student's room of either game.
// The two forms of add_ChatMsgByUsid differ only in the second parameter, so the type of the
// argument, a text or a number, decides which one runs.
class TZQChessLectureRoomReceiver {
public:
    // Virtual so that a room can be destroyed through this base. The teacher and student receivers
    // inherit it and declare none of their own.
    virtual ~TZQChessLectureRoomReceiver() = default;
    // ZQ_CHESS_RECEIVER_TYPES is not needed ahead of this list and could not be used, as this
    // class has no Kind. An entry with a game-dependent type therefore belongs in the lists of the
    // derived templates.
    ZQ_CHESS_LECTURE_CALLS(ZQ_CHESS_PURE_CALL)
};

// The lesson room, teacher side (kind 1): a record from the server record
// dialog, and the operations that enter a running lesson recording.
#define ZQ_CHESS_SCHOOL_ROOM_CALLS(X)                                                              \
    X(NtRc_SvSingQP, (const QString& qpstr), (qpstr))                                              \
    X(rmAct_SetMdCBDAdd, (), ())                                                                   \
    X(rmAct_SetMdCBDPlay, (), ())                                                                  \
    X(rmAct_AddOneStone, (int posx, int posy, int stcol, int sttype), (posx, posy, stcol, sttype)) \
    X(rmAct_AddMark, (int posx, int posy, const QString& admk), (posx, posy, admk))                \
    X(rmAct_PlayStep, (int srcx, int srcy, int dstx, int dsty, int bgchg),                         \
      (srcx, srcy, dstx, dsty, bgchg))

// Adds the board operations to the inherited chat calls. Kind appears in no signature here, yet it
// keeps the receivers of the two games distinct types, so a dynamic_cast to one game does not
// match a room of the other.
template <TZQChessKind Kind> class TZQChessSclRoomReceiver : public TZQChessLectureRoomReceiver {
public:
    // Squares come as separate int values, x before y and source before target, where the play
    // room takes TPoint values. The compiler cannot notice a swapped pair. These entries need none
    // of the short type names, so the class does without them.
    ZQ_CHESS_SCHOOL_ROOM_CALLS(ZQ_CHESS_PURE_CALL)
};

// The lesson room, student side (kind 4): the teacher's operations.
#define ZQ_CHESS_STUDENT_ROOM_CALLS(X)                                                             \
    X(set_RmOwnerUser, (const QString& usid), (usid))                                              \
    X(NtRec_IniRmInfo, ZQ_CHESS_LESSON_ENTRY_PARAMS, ZQ_CHESS_LESSON_ENTRY_ARGS)                   \
    X(NtRec_CLBD, (), ())                                                                          \
    X(NtRec_CBADMD, (), ())                                                                        \
    X(NtRec_CBADST, (int posx, int posy, int stcol, int sttype), (posx, posy, stcol, sttype))      \
    X(NtRec_AdMark, (int posx, int posy, const QString& admk), (posx, posy, admk))                 \
    X(NtRec_CBPYMD, (), ())                                                                        \
    X(NtRec_NBPYMD, (), ())                                                                        \
    X(NtRec_LDQP, (const QString& qpstr), (qpstr))                                                 \
    X(NtRec_GONEXT, (int stpidx), (stpidx))                                                        \
    X(NtRec_GONEXT5, (int stpidx), (stpidx))                                                       \
    X(NtRec_GOEND, (int stpidx), (stpidx))                                                         \
    X(NtRec_GOPRES, (int stpidx), (stpidx))                                                        \
    X(NtRec_GOPRES5, (int stpidx), (stpidx))                                                       \
    X(NtRec_GOSTART, (int stpidx), (stpidx))                                                       \
    X(NtRec_GOSTEP, (int srcx, int srcy, int dstx, int dsty, int bgchg),                           \
      (srcx, srcy, dstx, dsty, bgchg))                                                             \
    X(NtRec_CLMK, (), ())                                                                          \
    X(NtRec_STDBG, (), ())                                                                         \
    X(NtRec_STDED, (), ())

// The counterpart on the student's side, with the same chat base. The six calls from NtRec_GONEXT
// to NtRec_GOSTART all carry a step index, even those for the end and the start, so the room is
// handed an index with each of them. The broadcast viewer's list differs in this: its
// ntRc_BC_Start has no parameter.
template <TZQChessKind Kind>
class TZQChessSclLkOnRoomReceiver : public TZQChessLectureRoomReceiver {
public:
    // NtRec_IniRmInfo takes its parameters from ZQ_CHESS_LESSON_ENTRY_PARAMS, which must be
    // defined before this class. The type names brought in here are then visible to that parameter
    // list. A change to that macro changes this method as well, and ZQ_CHESS_LESSON_ENTRY_ARGS has
    // to name the same parameters in the same order for generators that forward the call.
    ZQ_CHESS_RECEIVER_TYPES
    ZQ_CHESS_STUDENT_ROOM_CALLS(ZQ_CHESS_PURE_CALL)
};

// The relayed game as both broadcast rooms follow it.
#define ZQ_CHESS_BOC_LIVE_CALLS(X)                                                                 \
    X(ntRc_GmInfoChg, (const GameInfo& gminfo), (gminfo))                                          \
    X(ntRc_GmStart, (), ())                                                                        \
    X(ntRc_GmGoSt,                                                                                 \
      (int scx, int scy, int dsx, int dsy, int bgchg, int rdlftm, int rdsct, int bklftm,           \
       int bksct),                                                                                 \
      (scx, scy, dsx, dsy, bgchg, rdlftm, rdsct, bklftm, bksct))                                   \
    X(ntRc_GmRegretOne, (), ())                                                                    \
    X(ntRc_GmOver, (const QString& ovinfo, const QString& otherinfo), (ovinfo, otherinfo))         \
    X(rec_ScmDgmByBoc, (const ZQMornaSmcDgm_Info& dgminfo), (dgminfo))                             \
    X(rec_ScmDgmByUser, (const ZQMornaSmcDgm_Info& dgminfo), (dgminfo))

// Makes a class template with the type names, a virtual destructor and one pure method for each
// entry. Both broadcast receivers derive from it, so a relayed move or result can be delivered
// through this type without knowing which side the room is on. ntRc_GmGoSt takes nine int values
// in a row, and a wrong order among them compiles without complaint.
ZQ_CHESS_KIND_RECEIVER(TZQChessBocLiveReceiver, ZQ_CHESS_BOC_LIVE_CALLS)

// The broadcast room, commentator side (kind 5).
#define ZQ_CHESS_BOC_ROOM_CALLS(X)                                                                 \
    X(ini_FstSetInfo,                                                                              \
      (int rlrmid, int rmid, const GameInfo& gminfo, int gmode, const QList<Move>& stlist,         \
       int rdlftm, int rdsct, int bklftm, int bksct, const QList<ZQMornaSmcDgm_Info>& vylist),     \
      (rlrmid, rmid, gminfo, gmode, stlist, rdlftm, rdsct, bklftm, bksct, vylist))                 \
    X(add_userList, (const QStringList& uslist), (uslist))

template <TZQChessKind Kind> class TZQChessBocRoomReceiver : public TZQChessBocLiveReceiver<Kind> {
public:
    // Repeated although the base has the same names. The base depends on Kind, and a plain name
    // used in a template is not looked up in such a base, so GameInfo and Move in the list would
    // not compile without this line.
    ZQ_CHESS_RECEIVER_TYPES
    ZQ_CHESS_BOC_ROOM_CALLS(ZQ_CHESS_PURE_CALL)
};

// The broadcast room, viewer side (kind 6): the relayed game and the
// commentator's board, whose step index the viewer receives unchanged.
#define ZQ_CHESS_BOC_VIEWER_CALLS(X)                                                               \
    X(ini_FstSetInfo,                                                                              \
      (int rlrmid, int rmid, const GameInfo& gminfo, int gmode, const QList<Move>& stlist,         \
       int rdlftm, int rdsct, int bklftm, int bksct, const QList<ZQMornaSmcDgm_Info>& vylist,      \
       const QStringList& uslist, const QString& bcmngusid, const QString& bcmngnick,              \
       int bcmnglevel, int bcmngmode, int bcmngstdidx, const QList<Move>& bcmngstlist,             \
       const QList<Mark>& bcmngmklist),                                                            \
      (rlrmid, rmid, gminfo, gmode, stlist, rdlftm, rdsct, bklftm, bksct, vylist, uslist,          \
       bcmngusid, bcmngnick, bcmnglevel, bcmngmode, bcmngstdidx, bcmngstlist, bcmngmklist))        \
    X(ntRc_BC_ChgMngMode, (int chgmode, int stdidx), (chgmode, stdidx))                            \
    X(ntRc_BC_GoStone, (int srcx, int srcy, int dstx, int dsty, int bgchg),                        \
      (srcx, srcy, dstx, dsty, bgchg))                                                             \
    X(ntRc_BC_AddMark, (int px, int py, QChar addchr), (px, py, addchr))                           \
    X(ntRc_BC_ClrMark, (), ())                                                                     \
    X(ntRc_BC_Next, (int mngstidx), (mngstidx))                                                    \
    X(ntRc_BC_Next5, (int mngstidx), (mngstidx))                                                   \
    X(ntRc_BC_End, (int mngstidx), (mngstidx))                                                     \
    X(ntRc_BC_Pres, (int mngstidx), (mngstidx))                                                    \
    X(ntRc_BC_Pres5, (int mngstidx), (mngstidx))                                                   \
    X(ntRc_BC_Start, (), ())                                                                       \
    X(ntRc_BC_ToNum, (int num), (num))                                                             \
    X(ntRc_BC_extRmBocPause, (), ())                                                               \
    X(ntRc_BC_extRmBocOver, (), ())                                                                \
    X(ntRc_BC_UsCminCtnMng, (const QString& usid), (usid))

// Its ini_FstSetInfo begins with the ten parameters of the commentator's version and adds eight:
// the user list, then the commentator's id, nickname, level, mode, step index, steps and marks.
// The commentator's room gets its user list through add_userList instead. As the two entry calls
// differ, neither is in the shared base, and a caller has to know which side it is filling.
template <TZQChessKind Kind>
class TZQChessBocLkOnRoomReceiver : public TZQChessBocLiveReceiver<Kind> {
public:
    // Needed again for the same reason as in the commentator's receiver, and here for Mark too.
    // The viewer follows two boards: ntRc_GmGoSt of the base moves in the relayed game,
    // ntRc_BC_GoStone on the commentator's board, and likewise stlist and bcmngstlist are separate
    // step lists. A mark arrives as one QChar here, while the lesson and play rooms take it as a
    // QString.
    ZQ_CHESS_RECEIVER_TYPES
    ZQ_CHESS_BOC_VIEWER_CALLS(ZQ_CHESS_PURE_CALL)
};

// The relayed-game room, operator side (kind 7).
#define ZQ_CHESS_VRGM_ROOM_CALLS(X)                                                                \
    X(ini_VRGmInfo,                                                                                \
      (const QString& rdname, const QString& rdfcid, const QString& rdlevel,                       \
       const QString& bkname, const QString& bkfcid, const QString& bklevel,                       \
       const QString& gmname, int lmtm, int lmstptm, int lmsec, int secct,                         \
       const QString& gmotherinfo, int gmstmod, bool qpsvd, const QString& gmresult,               \
       const QString& aubocusid, int rdtm, int rdsct, int bktm, int bksct,                         \
       const QList<Move>& strec),                                                                  \
      (rdname, rdfcid, rdlevel, bkname, bkfcid, bklevel, gmname, lmtm, lmstptm, lmsec, secct,      \
       gmotherinfo, gmstmod, qpsvd, gmresult, aubocusid, rdtm, rdsct, bktm, bksct, strec))         \
    X(dotrs_NRvGmInfo, (bool isok), (isok))                                                        \
    X(dts_NRvGmStart, (bool isok), (isok))                                                         \
    X(dts_NRvGmOver, (bool isok), (isok))                                                          \
    X(dts_NRvSvSaveQP, (bool isok), (isok))                                                        \
    X(dts_NRvAuthBocUser, (bool isok, const QString& bcusid), (isok, bcusid))

// Five of the six calls carry isok, so a refusal arrives through the same call as a success and
// the room has to test the flag before it acts. ini_VRGmInfo has 21 parameters and opens with
// seven texts in a row. The levels are texts there, unlike the int levels of the play room.
ZQ_CHESS_KIND_RECEIVER(TZQChessVRGmRoomReceiver, ZQ_CHESS_VRGM_ROOM_CALLS)

// Chat of both competition-area rooms (kinds 20 and 21); the text is the sender's own.
#define ZQ_CHESS_QV_ROOM_CALLS(X)                                                                  \
    X(dts_RecChatMsg, (const QString& userid, const QString& msg), (userid, msg))                  \
    X(dts_RecChatMsg, (const QString& userid, int msgid), (userid, msgid))

class TZQChessQVRoomReceiver {
public:
    // This class has no base, so its own virtual destructor is what allows a room to be destroyed
    // through it.
    virtual ~TZQChessQVRoomReceiver() = default;
    // As in the lesson rooms, a message comes either as the sender's text or as a number, told
    // apart by the type of the second argument. Both forms are pure, so a room has to implement
    // both.
    ZQ_CHESS_QV_ROOM_CALLS(ZQ_CHESS_PURE_CALL)
};

// The record review room (kind 10, the game's local record-viewer number).
#define ZQ_CHESS_QPPC_ROOM_CALLS(X)                                                                \
    X(rec_QVGmQPListInfo, (const QString& usid, const QList<QPRow>& sgflist), (usid, sgflist))     \
    X(rec_VRGmQPListInfo, (const QList<VRRow>& sgflist), (sgflist))                                \
    X(rec_BocQPListInfo, (const QList<VRRow>& sgflist), (sgflist))                                 \
    X(rec_QVGmQPInfo, (const QString& qpinfo), (qpinfo))                                           \
    X(rec_VRGmQPInfo, (const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),        \
      (qpinfo, bcsdgmlist))                                                                        \
    X(rec_BocQPInfo, (const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),         \
      (qpinfo, bcsdgmlist))

// Lists and single records arrive through separate calls: three bring rows, three bring the text
// of one record. Only rec_QVGmQPListInfo names a user and uses QPRow; the other two sources use
// VRRow and send diagrams along with the record text. The calls for those two sources have the
// same signatures, so mixing them up still compiles.
ZQ_CHESS_KIND_RECEIVER(TZQChessQPPcReceiver, ZQ_CHESS_QPPC_ROOM_CALLS)

// The recorded-lesson player (kinds 40 and 42): a lesson record file image.
class TZQChessRecdLkOnReceiver {
public:
    // Neither game appears in this type, so one pointer to it can serve players of both kinds,
    // destruction included.
    virtual ~TZQChessRecdLkOnReceiver() = default;
    // Takes the whole image in one call. The bytes are the caller's and may be gone after the
    // return, so a player that reads on later has to keep its own QByteArray, which is cheap
    // because Qt shares the data until one side changes it. The interface has no result, so a
    // failure to read the image cannot be reported back through this call.
    virtual void Load_RecData(const QByteArray& vddata) = 0;
};

// The main window's server record dialog; disabled it waits for an answer.
#define ZQ_CHESS_SVQP_DIALOG_CALLS(X)                                                              \
    X(set_OpeCtrlEnable, (bool isenb), (isenb))                                                    \
    X(set_RoomID, (int rmid), (rmid))                                                              \
    X(add_SgfListInfo, (const QString& usid, const QList<QPRow>& sgflist), (usid, sgflist))        \
    X(add_VRGmQPListInfo, (const QList<VRRow>& sgflist), (sgflist))                                \
    X(add_BocQPListInfo, (const QList<VRRow>& sgflist), (sgflist))

// Takes the same three kinds of rows as the review room, under names that begin with add. The list
// has no call that ends the waiting by itself, so whoever passes false to set_OpeCtrlEnable must
// see to it that true follows, or the dialog stays disabled.
ZQ_CHESS_KIND_RECEIVER(TZQChessSvQPDialogReceiver, ZQ_CHESS_SVQP_DIALOG_CALLS)

// The dialog of one user's game records, page by page.
#define ZQ_CHESS_USQP_DIALOG_CALLS(X)                                                              \
    X(set_UserID, (const QString& usid), (usid))                                                   \
    X(set_UserNick, (const QString& usnick), (usnick))                                             \
    X(set_PageIndex, (int pgidx), (pgidx))                                                         \
    X(clr_allList, (), ())                                                                         \
    X(add_SgfListInToLv, (const QList<QPRow>& sgflist), (sgflist))                                 \
    X(set_ListEnable, (bool iseb), (iseb))

ZQ_CHESS_KIND_RECEIVER(TZQChessUsQPDialogReceiver, ZQ_CHESS_USQP_DIALOG_CALLS)

// The recorded-lesson list dialog.
template <TZQChessKind Kind> class TZQChessRcdListDialogReceiver {
public:
    using Vid = ZQChessVid_Info<Kind>;
    // Written out by hand and not made by ZQ_CHESS_KIND_RECEIVER, as there is a single call and
    // Vid is the only short type name it needs.
    virtual ~TZQChessRcdListDialogReceiver() = default;
    // This receiver has no call for emptying the list, unlike the dialog of a user's records with
    // its clr_allList. The rows belong to the caller, so the dialog has to copy those it goes on
    // showing.
    virtual void add_UnListInfoToList(int srchkey, const QList<Vid>& unlist) = 0;
};
