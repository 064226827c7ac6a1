/*
 * Fixes, for both chess games, the record types and the set of operations through which decoded
 * messages reach a game's bean. The game kind is a template parameter: it selects the move and
 * list row types through TZQChessWireTypes and makes the remaining record types distinct per game.
 * The operations stand once, in the list macro ZQ_CHESS_BEAN_RECEIVERS, which the interface class
 * expands into pure virtual methods; another expansion can turn the same list into forwarding
 * calls. Requests from the main window and the hall are ordinary virtual methods with do-nothing
 * defaults, so a bean overrides just those it serves.
 */
#pragma once

#include "chess/CZQCCLogicDef.h"
#include "chess/CZQCChsGameRuleInfo.h"
#include "chess/CZQICLogicDef.h"
#include "chess/CZQIChsGameRuleInfo.h"
#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One entry of a list of recorded lessons.
template <TZQChessKind Kind> struct ZQChessVid_Info {
    // No member uses Kind. It is there to make the Chinese and the international entry two
    // unrelated types, so that a list of one game cannot be handed to a receiver of the other,
    // although their layouts match.
    QString vid_id;
    QString vid_usid;
    QString vid_name;
    QString vid_tpid;
    // Nothing here derives the name from vid_tpid; it stays a null string until whoever fills the
    // entry sets it.
    QString vid_tpname;
    // The numbers need explicit zeros because a plain integer member would otherwise start
    // undefined in a default-initialised entry, while a QString starts out null by itself.
    qint32 vid_lktp = 0;
    qint32 vid_lkprice = 0;
    // Takes part in the equality below, so two entries that differ in this text alone count as
    // different.
    QString vid_lkpwd;
    // Kept as text, so ordering entries by it compares characters and not moments: "9" would sort
    // after "10".
    QString vid_updatime;
    // The order from here on differs from ZQGoVid_Info, where the length and the language stand
    // before the lock fields. A positional initialiser written for one struct therefore does not
    // fit the other; copy between them by member name.
    QString vid_langug;
    // The one member without a counterpart in ZQChessSGFUN_Info, whose other ten fields match this
    // struct's in type and order under another prefix.
    qint32 vid_tmlength = 0;
    // Compares the members one after another in declaration order, so a field added above joins
    // the comparison without a change here. Both operands must be of the same Kind; comparing a
    // Chinese with an international entry does not compile.
    friend bool operator==(const ZQChessVid_Info&, const ZQChessVid_Info&) = default;
};
using ZQCCVid_Info = ZQChessVid_Info<TZQChessKind::Chinese>;
using ZQICVid_Info = ZQChessVid_Info<TZQChessKind::International>;

// One entry of a list of courseware.
template <TZQChessKind Kind> struct ZQChessSGFUN_Info {
    // As with the lesson entry, Kind serves to keep the two games' lists apart. The prefix differs
    // from the lesson entry's, so generic code cannot read both structs through the same member
    // names.
    QString qpun_id;
    QString qpun_usid;
    QString qpun_name;
    QString qpun_tpid;
    QString qpun_tpname;
    // Zero here cannot be told from a zero that was read from a message; the struct keeps no mark
    // of which fields were filled.
    qint32 qpun_lktp = 0;
    qint32 qpun_lkprice = 0;
    QString qpun_lkpwd;
    QString qpun_updatime;
    // Last here but placed before the lock fields in ZQGoSGFUN_Info, so a positional initialiser
    // cannot be shared between the two.
    QString qpun_langug;
    // Equality covers the whole entry and not the id alone. To find an entry again after one of
    // its texts or its price may have changed, compare qpun_id instead.
    friend bool operator==(const ZQChessSGFUN_Info&, const ZQChessSGFUN_Info&) = default;
};
using ZQCCSGFUN_Info = ZQChessSGFUN_Info<TZQChessKind::Chinese>;
using ZQICSGFUN_Info = ZQChessSGFUN_Info<TZQChessKind::International>;

// The records of one chess game as its messages carry them.
template <TZQChessKind Kind> struct TZQChessWireTypes;
// The primary template above is declared without a body, so using it with a kind that has no
// specialisation stops the build instead of picking wrong records. Both specialisations must offer
// the same five names, since generic code reads them without knowing the game. Stones, marks and
// rules are absent because those types are themselves templates on the kind.
template <> struct TZQChessWireTypes<TZQChessKind::Chinese> {
    using Move = ZQCC_MOVPOS;
    using QPRow = ZQCChsQPList_Info;
    using VRRow = ZQCCVRGmQPList_Info;
    // Matches the rule for the receivers that Chinese chess passes -1 as the promotion code. As a
    // compile-time constant it can steer an if constexpr, so that a branch for one game need not
    // be valid for the other when it depends on the template parameter.
    static constexpr bool HasPromotion = false;
    // Zero makes adding the offset a no-op for this game, so shared code can apply it to both
    // games without a special case.
    static constexpr qint32 NumberOffset = 0;
};
// The aliases carry the same names as in the Chinese specialisation but lead to unrelated types.
// Code written against Move, QPRow or VRRow therefore works for both games as long as it uses only
// members that both types have.
template <> struct TZQChessWireTypes<TZQChessKind::International> {
    using Move = ZQIC_MOVPOS;
    using QPRow = ZQIChsQPList_Info;
    using VRRow = ZQICVRGmQPList_Info;
    // The code travels as pwchg in dotrs_CChsGMGoStoneByOther and dts_CChsRecMoveStone_FP, and as
    // bgchg in dts_CChsSclRspGOSTEP, dts_CCRspBOCGoStep and dts_CCRspBOCMngGoStep. A change to how
    // it is passed has to cover all five.
    static constexpr bool HasPromotion = true;
    // Differs from the Chinese value, so code that is generic over the game must take the offset
    // from this trait and not write either number out.
    static constexpr qint32 NumberOffset = 10000;
};

// A running lesson as a student entering it is sent it, and as the bean hands
// it to the student room: the room and its voice, the teacher, the board's
// mode, record and step, the users, the set-up pieces and marks, the moves
// played and studied, the study's marks, and whether the lesson is under way.
#define ZQ_CHESS_LESSON_ENTRY_PARAMS                                                               \
    (int rmid, bool issound, const QString& owner_id, const QString& owner_nick, int owner_level,  \
     int rmmode, const QString& qpinfo, int nowstpidx, const QStringList& uslist,                  \
     const QList<Stone>& addstlist, const QList<Mark>& admklist, const QList<Move>& stplaymvlist,  \
     const QList<Move>& ststdymvlist, const QList<Mark>& stdymklist, bool isworking)
// Must name the same fifteen parameters in the same order as ZQ_CHESS_LESSON_ENTRY_PARAMS.
// Swapping stplaymvlist and ststdymvlist here would still compile, since both are lists of Move,
// and the played and the studied moves would change places. The outer parentheses belong to the
// expansion: they turn "name args" into a call and keep the commas together when the list is
// handed on to a further macro. Stone, Mark and Move in the parameter macro are looked up where it
// is expanded, so those names must be visible there.
#define ZQ_CHESS_LESSON_ENTRY_ARGS                                                                 \
    (rmid, issound, owner_id, owner_nick, owner_level, rmmode, qpinfo, nowstpidx, uslist,          \
     addstlist, admklist, stplaymvlist, ststdymvlist, stdymklist, isworking)

// The receivers of a chess transaction bean that the message catalogue calls:
// X(operation, (parameters), (arguments)). Both games have the same
// operations; the names are those of the Chinese-chess bean, where red is the
// side that moves first (white in international chess). Where international
// chess carries a promotion code (`pwchg`, `bgchg`), Chinese chess passes -1.
// Everything passed by reference belongs to the caller; a receiver copies
// what it keeps.
#define ZQ_CHESS_BEAN_RECEIVERS(X)                                                                 \
    /* Invitations, own rooms and terms */                                                         \
    X(dotrs_CChsRecGMApply, (const QString& userid), (userid))                                     \
    X(dotrs_CChsRecGMResponse, (int resint, const QString& useid), (resint, useid))                \
    X(dotrs_CrtCChsGameRoom,                                                                       \
      (int roomid, const QString& user_room, const QString& user_challenger),                      \
      (roomid, user_room, user_challenger))                                                        \
    X(dotrs_CChsCrtGmRm, (int roomid), (roomid))                                                   \
    X(dotrs_CChsSetGmRmRival, (int roomid, int isok), (roomid, isok))                              \
    X(dotrs_CChsRecGmConsult, (int roomid, const Rule& ruleinfo), (roomid, ruleinfo))              \
    X(dotrs_CChsRecGmConsultResult, (int roomid, bool rst), (roomid, rst))                         \
    X(dotrs_CChsRecEditGmConsult, (int roomid, const Rule& ruleinfo), (roomid, ruleinfo))          \
    X(dotrs_CChsRecStCol, (int roomid, const QString& firstuser), (roomid, firstuser))             \
    X(dotrs_CChsRecGmConsultLKON,                                                                  \
      (int roomid, const QString& rduserid, const QString& bkuserid, const Rule& ruleinfo),        \
      (roomid, rduserid, bkuserid, ruleinfo))                                                      \
    X(dotrs_CChsCrtLkOnGmRmRDY, (int roomid, const QStringList& uslist, const QString& usownerid), \
      (roomid, uslist, usownerid))                                                                 \
    X(dotrs_CChsCrtLkOnGmRmSAT,                                                                    \
      (int roomid, const Rule& gmrule, const QList<Move>& strec, const QStringList& uslist,        \
       const QString& rmowner, const QString& rmrival, const QString& rdnick,                      \
       const QString& bknick, int rdlev, int bklev, bool owisRed, int owlftm, int rvlftm),         \
      (roomid, gmrule, strec, uslist, rmowner, rmrival, rdnick, bknick, rdlev, bklev, owisRed,     \
       owlftm, rvlftm))                                                                            \
    X(dotrs_CChsCrtLkOnGmRmOVR,                                                                    \
      (int roomid, const Rule& gmrule, const QList<Move>& strec, const QStringList& uslist,        \
       const QString& rdnick, const QString& bknick, int rdlevel, int bklevel,                     \
       const QString& ovrst, const QString& usownerid),                                            \
      (roomid, gmrule, strec, uslist, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid))         \
    /* Moves and game end */                                                                       \
    X(dotrs_CChsGMGoStoneByOther,                                                                  \
      (int roomid, int lefttime, const TPoint& srcpt, const TPoint& dstpt, int pwchg),             \
      (roomid, lefttime, srcpt, dstpt, pwchg))                                                     \
    X(dotrs_CChsRecRegApp, (int roomid), (roomid))                                                 \
    X(dotrs_CChsRecRegApp, (int roomid, const QString& userid), (roomid, userid))                  \
    X(dotrs_CChsRecRegRst, (int roomid, bool isgree), (roomid, isgree))                            \
    X(dotrs_CChsRecRegRst, (int roomid, const QString& userid, bool isgree),                       \
      (roomid, userid, isgree))                                                                    \
    X(dotrs_CChsRecStdOffApp, (int roomid), (roomid))                                              \
    X(dotrs_CChsRecStdOffApp, (int roomid, const QString& userid), (roomid, userid))               \
    X(dotrs_CChsRecStdOffRst, (int roomid, bool isgree), (roomid, isgree))                         \
    X(dotrs_CChsRecStdOffRst, (int roomid, const QString& userid, bool isgree),                    \
      (roomid, userid, isgree))                                                                    \
    X(dotrs_CChsRecGmOver, (int roomid, const QString& userid, const QString& overrst),            \
      (roomid, userid, overrst))                                                                   \
    /* Return to a game and re-game */                                                             \
    X(dotrs_CChsUsCmBackToGmSelf,                                                                  \
      (int roomid, int rdlftm, int bklftm, const QString& ownerid, const QString& rivalid,         \
       bool ownisbk, int regrmct, const Rule& gmrule, const QList<Move>& strec,                    \
       const QStringList& uslist),                                                                 \
      (roomid, rdlftm, bklftm, ownerid, rivalid, ownisbk, regrmct, gmrule, strec, uslist))         \
    X(dotrs_CChsUsCmBackToGmOther,                                                                 \
      (int roomid, const QString& usid, bool usisown, bool ownisred, int rdlftm, int bklftm),      \
      (roomid, usid, usisown, ownisred, rdlftm, bklftm))                                           \
    X(dotrs_CChsRecQyReGm, (int rmid, int gmtp), (rmid, gmtp))                                     \
    X(dotrs_CChsRecRspReGm, (int rmid, bool isok), (rmid, isok))                                   \
    X(dotrs_CChsRecReGmStart, (int rmid), (rmid))                                                  \
    X(dotrs_CChsRecReGmStartLKOn,                                                                  \
      (int rmid, int gmtp, const QString& rdusid, const QString& bkusid),                          \
      (rmid, gmtp, rdusid, bkusid))                                                                \
    X(dotrs_CChsRecQyReGm_CT, (int rmid, const QString& redusid), (rmid, redusid))                 \
    X(dotrs_CChsRecRspReGm_CT, (int rmid, bool isok), (rmid, isok))                                \
    X(dotrs_CChsRecReGmStart_CT, (int rmid), (rmid))                                               \
    X(dotrs_CChsRecReGmStartLKOn_CT, (int rmid, const QString& rdusid, const QString& bkusid),     \
      (rmid, rdusid, bkusid))                                                                      \
    /* Lessons */                                                                                  \
    X(dotrs_CChsCrtSCLRm, (int roomid, bool issound), (roomid, issound))                           \
    X(dts_CChsSclRspCLBD, (int rmid), (rmid))                                                      \
    X(dts_CChsSclRspCBADMD, (int rmid), (rmid))                                                    \
    X(dts_CChsSclRspCBADST, (int rmid, int posx, int posy, int stcol, int sttype),                 \
      (rmid, posx, posy, stcol, sttype))                                                           \
    X(dts_CChsSclRspCBADMK, (int rmid, int posx, int posy, const QString& admk),                   \
      (rmid, posx, posy, admk))                                                                    \
    X(dts_CChsSclRspCBPYMD, (int rmid), (rmid))                                                    \
    X(dts_CChsSclRspNBPYMD, (int rmid), (rmid))                                                    \
    X(dts_CChsSclRspLDQP, (int rmid, const QString& qpstr), (rmid, qpstr))                         \
    X(dts_CChsSclRspGONEXT, (int rmid, int stpidx), (rmid, stpidx))                                \
    X(dts_CChsSclRspGONEXT5, (int rmid, int stpidx), (rmid, stpidx))                               \
    X(dts_CChsSclRspGOEND, (int rmid, int stpidx), (rmid, stpidx))                                 \
    X(dts_CChsSclRspGOPRES, (int rmid, int stpidx), (rmid, stpidx))                                \
    X(dts_CChsSclRspGOPRES5, (int rmid, int stpidx), (rmid, stpidx))                               \
    X(dts_CChsSclRspGOSTART, (int rmid, int stpidx), (rmid, stpidx))                               \
    X(dts_CChsSclRspGOSTEP, (int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg),         \
      (rmid, srcx, srcy, dstx, dsty, bgchg))                                                       \
    X(dts_CChsSclRspCLMK, (int rmid), (rmid))                                                      \
    X(dts_CChsSclRspSTDBG, (int rmid), (rmid))                                                     \
    X(dts_CChsSclRspSTDED, (int rmid), (rmid))                                                     \
    X(dts_CChsSclRspCMIN, ZQ_CHESS_LESSON_ENTRY_PARAMS, ZQ_CHESS_LESSON_ENTRY_ARGS)                \
    X(dts_CChsSclRspQPLIST, (const QString& usid, int rmid, const QList<QPRow>& sgflist),          \
      (usid, rmid, sgflist))                                                                       \
    X(dts_CChsSclRspQPINFO, (int rmid, const QString& qpinfo), (rmid, qpinfo))                     \
    X(dts_CChsRspUserQPList, (const QList<QPRow>& sgflist), (sgflist))                             \
    X(dts_CChsRspUserQPInfo, (const QString& sgfinfo), (sgfinfo))                                  \
    /* Post-game review */                                                                         \
    X(dts_CChsRecSvCFP_FP, (int rmid), (rmid))                                                     \
    X(dts_CChsRecStartFP_FP, (int rmid), (rmid))                                                   \
    X(dts_CChsRecBKOne_FP, (int rmid, int stdx), (rmid, stdx))                                     \
    X(dts_CChsRecBK5_FP, (int rmid, int stdx), (rmid, stdx))                                       \
    X(dts_CChsRecBKST_FP, (int rmid), (rmid))                                                      \
    X(dts_CChsRecFDOne_FP, (int rmid, int stdx), (rmid, stdx))                                     \
    X(dts_CChsRecFD5_FP, (int rmid, int stdx), (rmid, stdx))                                       \
    X(dts_CChsRecFDED_FP, (int rmid, int stdx), (rmid, stdx))                                      \
    X(dts_CChsRecStdyBgn_FP, (int rmid), (rmid))                                                   \
    X(dts_CChsRecStdyOvr_FP, (int rmid), (rmid))                                                   \
    X(dts_CChsRecSelDsChgUs_FP, (int rmid, const QString& usid), (rmid, usid))                     \
    X(dts_CChsRecWDChgPower_FP, (int rmid), (rmid))                                                \
    X(dts_CChsRecMoveStone_FP, (int rmid, const TPoint& srcpt, const TPoint& dstpt, int pwchg),    \
      (rmid, srcpt, dstpt, pwchg))                                                                 \
    X(dts_CChsRecAddMark_FP, (int rmid, const TPoint& srcpt, const QString& admk),                 \
      (rmid, srcpt, admk))                                                                         \
    X(dts_CChsRecClrMark_FP, (int rmid), (rmid))                                                   \
    X(dts_CChsRecEndFP_FP, (int rmid), (rmid))                                                     \
    X(dotrs_CChsCrtLkOnGmRmFP_Sgl,                                                                 \
      (int roomid, const Rule& gmrule, const QList<Move>& strec, const QStringList& uslist,        \
       const QString& rdnick, const QString& bknick, int rdlevel, int bklevel,                     \
       const QString& ovrst, const QString& usownerid, const QString& dschgusid, int stdx),        \
      (roomid, gmrule, strec, uslist, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid,          \
       dschgusid, stdx))                                                                           \
    X(dotrs_CChsCrtLkOnGmRmFP_Sty,                                                                 \
      (int roomid, const Rule& gmrule, const QList<Move>& strec, const QStringList& uslist,        \
       const QString& rdnick, const QString& bknick, int rdlevel, int bklevel,                     \
       const QString& ovrst, const QString& usownerid, const QString& dschgusid, int stdx,         \
       const QList<Move>& stdyrec, const QList<Mark>& mkrec),                                      \
      (roomid, gmrule, strec, uslist, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid,          \
       dschgusid, stdx, stdyrec, mkrec))                                                           \
    /* Relayed games */                                                                            \
    X(dts_CCRspCrtVRGmRm, (int rmid), (rmid))                                                      \
    X(dts_CCRspUPVRGmInfo, (int rmid, bool isok), (rmid, isok))                                    \
    X(dts_CCRspVRGmStart, (int rmid, bool isok), (rmid, isok))                                     \
    X(dts_CCRspVRGmOver, (int rmid, bool isok), (rmid, isok))                                      \
    X(dts_CCRspVRGmSvQP, (int rmid, bool isok), (rmid, isok))                                      \
    X(dts_CCRspVRGmAuzhBocUsid, (int rmid, const QString& usid), (rmid, usid))                     \
    X(dts_CCRspVRGmCmAgn,                                                                          \
      (int rmid, const QString& rdname, const QString& rdfcid, const QString& rdlevel,             \
       const QString& bkname, const QString& bkfcid, const QString& bklevel,                       \
       const QString& gmname, int lmtm, int lmstptm, int lmsec, int secct,                         \
       const QString& gmotherinfo, int gmstmod, bool qpsvd, const QString& gmresult,               \
       const QString& aubocusid, int rdtm, int rdsct, int bktm, int bksct,                         \
       const QList<Move>& strec),                                                                  \
      (rmid, rdname, rdfcid, rdlevel, bkname, bkfcid, bklevel, gmname, lmtm, lmstptm, lmsec,       \
       secct, gmotherinfo, gmstmod, qpsvd, gmresult, aubocusid, rdtm, rdsct, bktm, bksct, strec))  \
    /* Broadcast rooms */                                                                          \
    X(dts_CCCrtVRBocRoom,                                                                          \
      (int rlyrmid, int rmid, const QString& rdnick, const QString& rdfaceid,                      \
       const QString& rdlevel, const QString& bknick, const QString& bkfaceid,                     \
       const QString& bklevel, const QString& gmname, int gmlmtm, int gmstptm, int gmlmsec,        \
       int gmsecct, const QString& gmotherinfo, int gmnowstatus, const QList<Move>& strec,         \
       int rdlftm, int rdsct, int bklftm, int bksct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist), \
      (rlyrmid, rmid, rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm,        \
       gmstptm, gmlmsec, gmsecct, gmotherinfo, gmnowstatus, strec, rdlftm, rdsct, bklftm, bksct,   \
       bcsdgmlist))                                                                                \
    X(dts_CCRspBocMngCnBoc,                                                                        \
      (int rlyrmid, int rmid, const QString& rdnick, const QString& rdfaceid,                      \
       const QString& rdlevel, const QString& bknick, const QString& bkfaceid,                     \
       const QString& bklevel, const QString& gmname, int gmlmtm, int gmstptm, int gmlmsec,        \
       int gmsecct, const QString& gmotherinfo, const QString& gmrstinfo, int gmnowstatus,         \
       const QStringList& uslist, const QList<Move>& strec, int rdlftm, int rdsct, int bklftm,     \
       int bksct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),                                    \
      (rlyrmid, rmid, rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm,        \
       gmstptm, gmlmsec, gmsecct, gmotherinfo, gmrstinfo, gmnowstatus, uslist, strec, rdlftm,      \
       rdsct, bklftm, bksct, bcsdgmlist))                                                          \
    X(dts_CCCrtVRBocLkOnRoom,                                                                      \
      (int rlyrmid, int rmid, const QString& rdnick, const QString& rdfaceid,                      \
       const QString& rdlevel, const QString& bknick, const QString& bkfaceid,                     \
       const QString& bklevel, const QString& gmname, int gmlmtm, int gmstptm, int gmlmsec,        \
       int gmsecct, const QString& gmotherinfo, const QString& gmrstinfo, int gmnowstatus,         \
       const QString& bcmngid, const QString& bcmngnick, int bcmnglevel, int bcmngmod,             \
       int bcmngstidx, const QList<Move>& bcstlist, const QList<Mark>& mkrecd,                     \
       const QStringList& uslist, const QList<Move>& strec, int rdlftm, int rdsct, int bklftm,     \
       int bksct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),                                    \
      (rlyrmid, rmid, rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm,        \
       gmstptm, gmlmsec, gmsecct, gmotherinfo, gmrstinfo, gmnowstatus, bcmngid, bcmngnick,         \
       bcmnglevel, bcmngmod, bcmngstidx, bcstlist, mkrecd, uslist, strec, rdlftm, rdsct, bklftm,   \
       bksct, bcsdgmlist))                                                                         \
    X(dts_CCRspBOCMngCnBocLkOn, (int rmid, const QString& usid), (rmid, usid))                     \
    X(dts_CCRspBOCMngMtExtRm, (int rmid), (rmid))                                                  \
    X(dts_CCRspBOCMngDelExtRm, (int rmid), (rmid))                                                 \
    X(dts_CCRspBOCGmInfoChange,                                                                    \
      (int rmid, const QString& rdnick, const QString& rdfaceid, const QString& rdlevel,           \
       const QString& bknick, const QString& bkfaceid, const QString& bklevel,                     \
       const QString& gmname, int gmlmtm, int gmstptm, int gmlmsec, int gmsecct,                   \
       const QString& gmotherinfo),                                                                \
      (rmid, rdnick, rdfaceid, rdlevel, bknick, bkfaceid, bklevel, gmname, gmlmtm, gmstptm,        \
       gmlmsec, gmsecct, gmotherinfo))                                                             \
    X(dts_CCRspBOCGmStart, (int rmid), (rmid))                                                     \
    X(dts_CCRspBOCGoStep,                                                                          \
      (int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg, int rdlftm, int rdsct,         \
       int bklftm, int bksct),                                                                     \
      (rmid, srcx, srcy, dstx, dsty, bgchg, rdlftm, rdsct, bklftm, bksct))                         \
    X(dts_CCRspBOCRegtOne, (int rmid), (rmid))                                                     \
    X(dts_CCRspBocGmOver, (int rmid, const QString& gmrst, const QString& gmotherinfo),            \
      (rmid, gmrst, gmotherinfo))                                                                  \
    /* Broadcast boards */                                                                         \
    X(dts_CCRspBOCMngChgSts, (int rmid, int nowsts, int stidx), (rmid, nowsts, stidx))             \
    X(dts_CCRspBOCMngGoStep, (int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg),        \
      (rmid, srcx, srcy, dstx, dsty, bgchg))                                                       \
    X(dts_CCRspBOCMngAddMark, (int rmid, int posx, int posy, const QString& admk),                 \
      (rmid, posx, posy, admk))                                                                    \
    X(dts_CCRspBOCMngClrMark, (int rmid), (rmid))                                                  \
    X(dts_CCRspBOCMngBkOne, (int rmid, int stidx), (rmid, stidx))                                  \
    X(dts_CCRspBOCMngBk5, (int rmid, int stidx), (rmid, stidx))                                    \
    X(dts_CCRspBOCMngBkSt, (int rmid), (rmid))                                                     \
    X(dts_CCRspBOCMngGNOne, (int rmid, int stidx), (rmid, stidx))                                  \
    X(dts_CCRspBOCMngGN5, (int rmid, int stidx), (rmid, stidx))                                    \
    X(dts_CCRspBOCMngGNLst, (int rmid, int stidx), (rmid, stidx))                                  \
    X(dts_CCRspBOCMngJump, (int rmid, int stidx), (rmid, stidx))                                   \
    X(dts_CCRspBOCMngScmDgm, (int rmid, const ZQMornaSmcDgm_Info& sminfo), (rmid, sminfo))         \
    /* Record lists */                                                                             \
    X(dts_CCRspVIDLIST, (int srchkey, const QList<Vid>& vidlist), (srchkey, vidlist))              \
    X(dts_CCRspVIDINFO, (const QByteArray& vidinfo), (vidinfo))                                    \
    X(dts_CCRspSGFUNLIST, (int srchkey, const QList<SgfUn>& sgfunlist), (srchkey, sgfunlist))      \
    X(dts_CCRspSGFUNINFO, (const QString& sgfuninfo), (sgfuninfo))                                 \
    X(dts_CCRspVRGmQPList, (int rmid, const QList<VRRow>& sgflist), (rmid, sgflist))               \
    X(dts_CCRspBocQPList, (int rmid, const QList<VRRow>& sgflist), (rmid, sgflist))                \
    X(dts_CCRspVRGmQPInfo,                                                                         \
      (int rmid, const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),              \
      (rmid, qpinfo, bcsdgmlist))                                                                  \
    X(dts_CCRspBocQPInfo,                                                                          \
      (int rmid, const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),              \
      (rmid, qpinfo, bcsdgmlist))

// The chess transaction bean of one game, as the message catalogue sees it.
template <TZQChessKind Kind> class TZQChessTrsBeanInterface {
public:
    // Lets code that has only the bean type recover its game. The type names below must stay above
    // the receiver expansion, because the parameter lists of the methods use them and a class sees
    // only member types already declared at that point. Those looked up in TZQChessWireTypes need
    // typename, as they depend on Kind; the others name templates directly. ZQMornaSmcDgm_Info has
    // no alias here since both games use the same diagram record.
    static constexpr TZQChessKind GameKind = Kind;
    using Rule = TZQChessGameRuleInfo<Kind>;
    using Move = typename TZQChessWireTypes<Kind>::Move;
    using Stone = ZQChess_Stone<Kind>;
    using Mark = ZQChess_MARK<Kind>;
    using QPRow = typename TZQChessWireTypes<Kind>::QPRow;
    using VRRow = typename TZQChessWireTypes<Kind>::VRRow;
    using Vid = ZQChessVid_Info<Kind>;
    using SgfUn = ZQChessSGFUN_Info<Kind>;

    // Needed so that deleting a bean through a pointer to this interface also runs the destructor
    // of the derived class.
    virtual ~TZQChessTrsBeanInterface() = default;

    // What the main window asks of the bean by a room's game kind; a bean
    // that knows no rooms answers no game and drops the rest.
    virtual bool is_RoomInGming(int) const { return false; }
    // The default answers that no game is running, so a bean that does hold playing rooms must
    // override this together with is_RoomInGming, or the two answers can disagree.
    virtual bool is_HaveGmRoomPlaying() const { return false; }
    // This and the following defaults have empty bodies, so a call on a bean that does not
    // override them is dropped without any sign to the caller. Mark overrides with the override
    // keyword: a signature that differs slightly would otherwise declare a new method and leave
    // the empty one in effect.
    virtual void dts_ChsGMRMNtMngResult(int, int) {}
    // The diagram comes by reference, so an override that wants it after the call has to store a
    // copy.
    virtual void dts_RecSmcDgm(int, const ZQMornaSmcDgm_Info&) {}
    // The two overloads differ only in the type of the last argument. A derived class that
    // overrides just one of them hides the other for calls made through the derived type; override
    // both there or bring the names in with a using declaration. Calls through this interface see
    // both.
    virtual void dotrs_ShowChatMsg(int, const QString&, const QString&) {}
    virtual void dotrs_ShowChatMsg(int, const QString&, int) {}
    // Shares its parameter types with dotrs_CChsRecUsDisconTmFlow. The two strings are unnamed and
    // of one type, so exchanging them compiles; check the order against the override when adding a
    // call.
    virtual void dotrs_CChsSNDisConnect(int, const QString&, const QString&) {}
    virtual void dotrs_CChsRecUsDisconTmFlow(int, const QString&, const QString&) {}
    // Unlike the two disconnect calls above it carries no user, just one number, so an override
    // has to find anything else it needs in its own state.
    virtual void dotrs_CChsRecGmInvalidByDiscont(int) {}

    // What the hall sends through the bean: an invitation and the new rooms.
    virtual void dotrs_CChsGMApply(const QString&) {}
    // The owner of a waiting play room asks a user of the room to play.
    virtual void dotrs_CChsAppSetGmRmRival(int, const QString&) {}
    // Requests in this group run opposite to the receivers below: the hall calls them to have
    // something sent, whereas the receivers are called when a message has arrived. Mind the bool
    // between the strings: a string literal put in its place converts to true and still compiles.
    virtual void dotrs_CChsAppCrtGmRm(const QString&, bool, const QString&) {}
    // The two adjacent bool parameters can be exchanged without a compile error, so callers do
    // well to pass named variables instead of bare true and false.
    virtual void dotrs_CChsAppCrtSCLRM(const QString&, bool, bool, const QString&) {}
    // Nothing is returned, here or in the other requests of this group, so a caller cannot learn
    // from the call whether a bean acted on it or dropped it.
    virtual void dts_CCAppCrtVRGmRm(const QString&, const QString&) {}
    // The only request for a new room that takes a leading number; the other three begin with a
    // string.
    virtual void dts_CCAppCrtVRBocRoom(int, const QString&, bool, const QString&) {}

// Writes one pure virtual method per list entry. The entry (dts_CChsSclRspCLBD, (int rmid),
// (rmid)) becomes "virtual void dts_CChsSclRspCLBD (int rmid) = 0;", the parentheses coming from
// the entry itself. The third part is unused because a declaration passes no arguments; it serves
// expansions that forward a call. The semicolon is part of the macro, as the list puts none
// between its entries.
#define ZQ_CHESS_DECLARE_RECEIVER(name, params, args) virtual void name params = 0;
    // An operation added to the list becomes pure virtual here, so a bean cannot be instantiated
    // until it implements it; that is how a forgotten handler shows up at build time, unlike the
    // empty defaults above. Notes inside the list have to be block comments, since a line comment
    // would swallow every continued line after it. Watch the side flags when forwarding between
    // operations: dotrs_CChsUsCmBackToGmSelf takes ownisbk, but dotrs_CChsUsCmBackToGmOther takes
    // ownisred, which has the opposite sense.
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_CHESS_DECLARE_RECEIVER)
#undef ZQ_CHESS_DECLARE_RECEIVER
};
