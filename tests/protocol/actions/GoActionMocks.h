/*
 * Replaces two Go interfaces with Google Mock objects, so that a test can state which receiver a
 * message must reach and with which values. Expectations have to be set before the code under test
 * runs, and a plain mock merely warns about a call nobody expected, so wrap it in StrictMock where
 * a stray call must fail. Two bean methods have more parameters than a mock method can take; their
 * overrides fold the arguments into lists and forward them to VRGmCmAgn and VRBocLkOn, and
 * expectations belong on those two. The override marks tie the other signatures to the interfaces
 * at compile time.
 */
#pragma once

#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"

#include <gmock/gmock.h>

// Mocks of the Go receivers of the main window and of the Go room bean.
class MockGoMainForm : public TZQGoMainFormGoInterface {
public:
    MOCK_METHOD(void, dotrs_RecGMApply, (const QString& userid), (override));
    MOCK_METHOD(void, dotrs_RecGMResponse, (int resint, const QString& useid), (override));
    MOCK_METHOD(void, dts_RecUsCNotRspGmAppByRmOvFw, (const QString& useid), (override));
    MOCK_METHOD(void, dts_RecRmOvFwByGmApp, (const QString& useid, int chesstype), (override));
    // This overload and the next differ in their number of arguments. An expectation must
    // therefore spell out an argument list, even if it holds just wildcards, since the bare method
    // name is ambiguous.
    MOCK_METHOD(void, dotrs_CrtGameRoom, (int roomid), (override));
    MOCK_METHOD(void, dotrs_CrtGameRoom,
                (int roomid, const QString& user_room, const QString& user_challenger), (override));
    // isok is an int here, unlike the bool answers further down, so a value such as 2 reaches the
    // matcher unchanged instead of collapsing to true.
    MOCK_METHOD(void, dotrs_SetGmRmChallanger, (int roomid, int isok), (override));
    // Matching ruleinfo as a whole needs an operator== for its type. Without one, match single
    // members, for instance with testing::Field.
    MOCK_METHOD(void, dotrs_ShowGmReqDlg, (int roomid, const TZQGOGameRuleInfo& ruleinfo),
                (override));
    MOCK_METHOD(void, dotrs_GMPlayOK, (int roomid), (override));
    MOCK_METHOD(void, dotrs_GMPlayCancel, (int roomid), (override));
    MOCK_METHOD(void, dotrs_GMBegin, (int roomid, const QString& black_userid, bool isnet),
                (override));
    // The position and colour come before the two clock values here, while net_LKONGoStone takes
    // the clock values first. Since these are plain ints, the compiler does not notice a swap;
    // give each argument its own number in a test.
    MOCK_METHOD(void, dotrs_PlayGoStone,
                (int roomid, int posx, int posy, int stcol, int bstime, int secct), (override));
    MOCK_METHOD(void, dotrs_PlayPassOne, (int roomid, int bstime, int secct), (override));
    MOCK_METHOD(void, dotrs_GMTimeFlow, (int roomid), (override));
    MOCK_METHOD(void, dotrs_GMRegRequest, (int roomid), (override));
    MOCK_METHOD(void, dotrs_GMRegResponse, (int roomid, bool isagree), (override));
    MOCK_METHOD(void, dotrs_GMStdOffRequest, (int roomid), (override));
    MOCK_METHOD(void, dotrs_GMStdOffResponse, (int roomid, bool isagree), (override));
    MOCK_METHOD(void, dotrs_GMAPPCalcReq, (int rmid), (override));
    MOCK_METHOD(void, dotrs_GMAPPCalcRsp, (int roomid, bool isagree), (override));
    MOCK_METHOD(void, dotrs_GMSurrend, (int roomid), (override));
    MOCK_METHOD(void, dotrs_GMNotValid, (int rmid), (override));
    // Has the same parameters as dotrs_GMCalcDBAlive, so nothing but the method name separates the
    // two outcomes. A test for one should also make sure that the other is not called.
    MOCK_METHOD(void, dotrs_GMCalcDeadStone, (int roomid, int posx, int posy, int stcol),
                (override));
    MOCK_METHOD(void, dotrs_GMCalcDBAlive, (int roomid, int posx, int posy, int stcol), (override));
    MOCK_METHOD(void, dotrs_GMCalOVERReq, (int rmid), (override));
    // Two texts in a row, the winner first and the score second; exchanged arguments still
    // compile.
    MOCK_METHOD(void, dotrs_GMCalResultReq, (int rmid, const QString& winner, const QString& score),
                (override));
    MOCK_METHOD(void, dotrs_GMCalAgreeRst, (int rmid), (override));
    MOCK_METHOD(void, dotrs_GMContinue, (int roomid), (override));
    MOCK_METHOD(void, dts_AbnormalDisConnect, (), (override));
    MOCK_METHOD(void, dotrs_DisConnectSomeOne,
                (int rmid, const QString& usid, const QString& usnick), (override));
    MOCK_METHOD(void, dotrs_DisConnectUserGmLose,
                (int rmid, const QString& loseusid, const QString& loseusnick), (override));
    MOCK_METHOD(void, dotrs_GmFailByDisconnect, (int rmid), (override));
    MOCK_METHOD(void, dotrs_RecRMReGMQuery, (int rmid, int regmstus), (override));
    MOCK_METHOD(void, dotrs_RecCHRspReGM, (int rmid, bool isagree), (override));
    // The overloads are told apart by their argument count: the room alone, or the room with
    // blackuser.
    MOCK_METHOD(void, dotrs_RspReGM, (int rmid), (override));
    MOCK_METHOD(void, dotrs_RspReGM, (int rmid, const QString& blackuser), (override));
    // The amount is text here and in the other betting calls that carry one directly, so an
    // expectation compares strings: "100" and "100.0" are different values.
    MOCK_METHOD(void, dotrs_RspAppBet, (int rmid, const QString& usmoney), (override));
    MOCK_METHOD(void, dotrs_ResToBet, (int rmid, const QString& usmoney), (override));
    MOCK_METHOD(void, dotrs_GetRmBetInfo, (int rmid, const TZQGOBetInfo& btinfo), (override));
    MOCK_METHOD(void, dotrs_GetRmBetInfoUpdt,
                (int rmid, int stcol, const QString& usid, const QString& usnick,
                 const QString& betmoney),
                (override));
    // Clock values first, then position and colour, which is the reverse of dotrs_PlayGoStone. An
    // expectation copied from that method has to be reordered.
    MOCK_METHOD(void, net_LKONGoStone,
                (int rmid, int lefttime, int secct, int posx, int posy, int stcol), (override));
    // Where dotrs_GMRegRequest gets by with the room number, this one also names the user. The
    // same difference runs through the net_LKON methods for passing, surrender, draw and counting
    // requests, so the two groups cannot share one argument list.
    MOCK_METHOD(void, net_LKONAppRegRet, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONRespRegRet, (int rmid, const QString& usid, bool isagree),
                (override));
    // usid stands between the room and the clock values, whereas dotrs_PlayPassOne has the clock
    // values directly after the room.
    MOCK_METHOD(void, net_LKONGoPass, (int rmid, const QString& usid, int bstime, int secct),
                (override));
    MOCK_METHOD(void, net_LKONGMSurrend, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONAppStdOff, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONRespStdOff, (int rmid, const QString& usid, bool isagree),
                (override));
    MOCK_METHOD(void, net_LKONGMTimeFlow, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONAPPCalc, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONRespCalc, (int rmid, const QString& usid, bool isagree), (override));
    // Takes the same four ints as net_LKONStoneMarkDBAlive; again the method name alone carries
    // the meaning of the mark.
    MOCK_METHOD(void, net_LKONStoneMarkDead, (int rmid, int posx, int posy, int stcol), (override));
    MOCK_METHOD(void, net_LKONCalcOver, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONCalcResult,
                (int rmid, const QString& winner, const QString& winscore), (override));
    MOCK_METHOD(void, net_LKONCancelCalc, (int rmid, const QString& usid), (override));
    MOCK_METHOD(void, net_LKONStoneMarkDBAlive, (int rmid, int posx, int posy, int stcol),
                (override));
    MOCK_METHOD(void, fupan_RecCanDiscuss, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecToDiscuss, (int rmnum, bool isdis), (override));
    MOCK_METHOD(void, fupan_RecDSGoPres, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecDSGoPres5, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecDSGoStart, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecDSGoNext, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecDSGoNext5, (int rmnum), (override));
    // Carries a target index, unlike the stepping calls around it, which pass just the room and
    // leave the receiver to work out the new position.
    MOCK_METHOD(void, fupan_RecDSGoJump, (int rmnum, int stdx), (override));
    MOCK_METHOD(void, fupan_RecDSToStudyPlay, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecDSToStudyOnly, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecDSAddStone, (int rmnum, int x, int y, int col), (override));
    // The mark is a single QChar, while the bean's dts_GORspBOCMngAddMark takes a QString. A
    // matcher written for one type does not fit the other.
    MOCK_METHOD(void, fupan_RecDSAddMark, (int rmnum, int x, int y, QChar chr), (override));
    MOCK_METHOD(void, fupan_RecDSClrMarks, (int rmnum), (override));
    MOCK_METHOD(void, fupan_RecToOwnDiscuss, (int rmnum, const QString& usid), (override));
    MOCK_METHOD(void, fupan_RecUsOwnerRecPower, (int rmnum), (override));
    MOCK_METHOD(void, dotrs_CrtSchoolRoom, (int roomid, bool issound), (override));
    MOCK_METHOD(void, dotrs_CmUserToSCLRM, (int roomid, const QString& usid, int usport),
                (override));
    // The four overloads of this name take 7, 9, 8 and 10 arguments in the order they stand here.
    // As the counts differ, a list of wildcards of the right length is enough to choose one;
    // adding a parameter to one of them can make it collide with its neighbour.
    MOCK_METHOD(void, dotrs_CrtStudyLookOnRM,
                (int roomid, bool issound, const QString& sgfstring, const QString& user_room,
                 int usport, const QStringList& uslist, int sdindex),
                (override));
    // The seven arguments of the overload above come first and unchanged, followed by the stone
    // list and the mark list.
    MOCK_METHOD(void, dotrs_CrtStudyLookOnRM,
                (int roomid, bool issound, const QString& sgfstring, const QString& user_room,
                 int usport, const QStringList& uslist, int sdindex,
                 const QList<TZQGoStone>& strecd, const QList<Stone_Mark>& mkrecd),
                (override));
    // The third argument is the board size as an int where the two overloads above have the record
    // text, and no sdindex follows the user list.
    MOCK_METHOD(void, dotrs_CrtStudyLookOnRM,
                (int roomid, bool issound, int bdsize, const QString& user_room, int usport,
                 const QStringList& uslist, const QList<TZQGoStone>& strecd,
                 const QList<Stone_Mark>& mkrecd),
                (override));
    // The lists alternate in kind: stones, stones, marks, marks. Within each pair the element
    // types are equal, so exchanged lists compile and show up only if the test gives them
    // different contents.
    MOCK_METHOD(void, dotrs_CrtStudyLookOnRM,
                (int roomid, bool issound, int bdsize, const QString& user_room, int usport,
                 const QStringList& uslist, const QList<TZQGoStone>& strecd,
                 const QList<TZQGoStone>& stdystlist, const QList<Stone_Mark>& mkrecd,
                 const QList<Stone_Mark>& stdymklist),
                (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoStone, (int rmid, int x, int y, int col), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoMark, (int rmid, int x, int y, QChar chr), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmClrMark, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoPres, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoPres5, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoStart, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoNext, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoNext5, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmGoJump, (int rmid, int stnum), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmRBdSz, (int rmid, int bdsz), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmLoadSGF, (int rmid, const QString& sgfstring), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmBgPlay, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmEndPlay, (int rmid), (override));
    MOCK_METHOD(void, dotrs_SclLkOnRmClrSGF, (int rmid), (override));
    // No room number comes with this answer or with dotrs_GetRspUserSGFInfoSingle, so a test can
    // tell two replies apart only by their contents.
    MOCK_METHOD(void, dotrs_GetRspUserSGFListSingle, (const QList<ZQGoSGF_Info>& sgflist),
                (override));
    MOCK_METHOD(void, dotrs_GetRspUserSGFInfoSingle, (const QString& sgfinfo), (override));
    // srchkey comes back ahead of the list, as in dotrs_RspSRVVIDLIST. An expectation should pin
    // it as well as the list, because an empty list alone says nothing about which search was
    // answered.
    MOCK_METHOD(void, dotrs_RspSRVSGFUNLIST, (int srchkey, const QList<ZQGoSGFUN_Info>& sgfunlist),
                (override));
    MOCK_METHOD(void, dotrs_RspSRVVIDLIST, (int srchkey, const QList<ZQGoVid_Info>& vidlist),
                (override));
    MOCK_METHOD(void, dotrs_RspSRVSGFUNINFO, (const QString& sgfuninfo), (override));
    // The data arrives as a QByteArray, unlike the QString of dotrs_RspSRVSGFUNINFO, so bytes that
    // are not valid text can be compared exactly.
    MOCK_METHOD(void, dotrs_RspSRVVIDINFO, (const QByteArray& vidinfo), (override));
};

class MockGoTrsBean : public TZQGoTrsBeanInterface {
public:
    // Returns a reference, for which Google Mock has no built-in default. A test that lets this be
    // called must supply one, normally with ReturnRef and a context that outlives the mock's use.
    MOCK_METHOD(const TZQGONETActionContext&, get_NetContext, (), (const, override));
    MOCK_METHOD(void, dotrs_GoCrtLkOnGmRmRDY,
                (int roomid, const QStringList& uslist, const QString& ownid), (override));
    // Fifteen arguments, the most that MOCK_METHOD takes; one more would need the folding used for
    // VRGmCmAgn. The clock values are grouped by kind, both times and then both counts, with black
    // before white in each group.
    MOCK_METHOD(void, dotrs_GoCrtLkOnGmRmSAT,
                (int roomid, const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                 const QStringList& uslist, const QString& rmowner, const QString& rmrival,
                 const QString& bknick, const QString& wtnick, int bklevel, int wtlevel,
                 bool owisBlack, int bkbstm, int wtbstm, int bksecct, int wtsecct),
                (override));
    MOCK_METHOD(void, dotrs_GoCrtLkOnGmRmOVR,
                (int roomid, const TZQGOGameRuleInfo& gmrule, const QString& bknick,
                 const QString& wtnick, int bklevel, int wtlevel, const QString& winner,
                 const QString& winscor, const QList<TZQGoStone>& strec, const QStringList& uslist,
                 const QString& ownid),
                (override));
    // Thirteen arguments that end with the owner, bdchuser and the index.
    // dotrs_GoCrtLkOnGmRmRStdPly repeats them in the same order before its own lists, so a change
    // to one usually concerns both.
    MOCK_METHOD(void, dotrs_GoCrtLkOnGmRmRStdSng,
                (int roomid, const TZQGOGameRuleInfo& gmrule, const QString& bknick,
                 const QString& wtnick, int bklevel, int wtlevel, const QString& winner,
                 const QString& winscor, const QList<TZQGoStone>& strec, const QStringList& uslist,
                 const QString& rmowner, const QString& bdchuser, int stidx),
                (override));
    // Also at the limit of fifteen arguments. strec and strecd are both lists of TZQGoStone, the
    // ninth and the fourteenth argument, and need different contents in a test to prove that they
    // were not mixed up.
    MOCK_METHOD(void, dotrs_GoCrtLkOnGmRmRStdPly,
                (int roomid, const TZQGOGameRuleInfo& gmrule, const QString& bknick,
                 const QString& wtnick, int bklevel, int wtlevel, const QString& winner,
                 const QString& winscor, const QList<TZQGoStone>& strec, const QStringList& uslist,
                 const QString& rmowner, const QString& bdchuser, int stidx,
                 const QList<TZQGoStone>& strecd, const QList<Stone_Mark>& mkrecd),
                (override));
    MOCK_METHOD(void, dotrs_GoRecGmConsultLKON,
                (int roomid, const QString& bkuserid, const QString& wtuserid,
                 const TZQGOGameRuleInfo& gmrule),
                (override));
    // The clock values are grouped by side, black's time and count before white's, unlike
    // dotrs_GoCrtLkOnGmRmSAT, which groups them by kind. Values such as 1, 2, 3, 4 expose a mix-up
    // that equal values would hide.
    MOCK_METHOD(void, dotrs_GoUsCmBackToGmSelf,
                (int rmid, int bkltm, int bklsct, int wtltm, int wtlsct, const QString& turnuser,
                 bool isowner, const QString& tgtuser, const TZQGOGameRuleInfo& gmrule,
                 const QList<TZQGoStone>& strec, const QStringList& uslist),
                (override));
    // turnuser is the last of three user texts here, but the first text after the clock values in
    // dotrs_GoUsCmBackToGmSelf.
    MOCK_METHOD(void, dotrs_GoUsCmBackToGmOther,
                (int rmid, int bkltm, int bklsct, int wtltm, int wtlsct, const QString& rmowner,
                 const QString& uslogin, const QString& turnuser),
                (override));
    // Has no isok flag, unlike the four answers that follow; the room number is the whole result.
    MOCK_METHOD(void, dts_GORspCrtVRGmRm, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspUPVRGmInfo, (int rmid, bool isok), (override));
    MOCK_METHOD(void, dts_GORspVRGmStart, (int rmid, bool isok), (override));
    MOCK_METHOD(void, dts_GORspVRGmOver, (int rmid, bool isok), (override));
    MOCK_METHOD(void, dts_GORspVRGmSvQP, (int rmid, bool isok), (override));
    MOCK_METHOD(void, dts_GORspVRGmAuzhBocUsid, (int rmid, const QString& usid), (override));
    // Past the mock's argument limit: texts in order, then the numbers in order.
    MOCK_METHOD(void, VRGmCmAgn,
                (int rmid, const QStringList& texts, const QList<int>& numbers, bool qpsvd,
                 const QList<TZQGoStone>& strec));
    // Takes 22 arguments and hands them on as five. Nothing is dropped or changed, so a test on
    // VRGmCmAgn still sees each value the bean received.
    void dts_GORspVRGmCmAgn(int rmid, const QString& bkname, const QString& bkfcid,
                            const QString& bklevel, const QString& wtname, const QString& wtfcid,
                            const QString& wtlevel, const QString& gmname, int lmtm, int lmsec,
                            int secct, const QString& bkyet, const QString& gmotherinfo,
                            int gmstmod, bool qpsvd, const QString& gmresult,
                            const QString& aubocusid, int bktm, int bksct, int wttm, int wtsct,
                            const QList<TZQGoStone>& strec) override {
        // Items in the lists are found by position. Texts run from bkname at 0 to gmname at 6,
        // then bkyet 7, gmotherinfo 8, gmresult 9 and aubocusid 10; numbers are lmtm 0, lmsec 1,
        // secct 2, gmstmod 3 and the four clock values at 4 to 7. The levels are texts here. A
        // parameter inserted in the middle shifts the positions in existing expectations.
        VRGmCmAgn(rmid,
                  {bkname, bkfcid, bklevel, wtname, wtfcid, wtlevel, gmname, bkyet, gmotherinfo,
                   gmresult, aubocusid},
                  {lmtm, lmsec, secct, gmstmod, bktm, bksct, wttm, wtsct}, qpsvd, strec);
    }
    // Two room numbers lead the list, rlyrmid and then rmid. Both are ints, so use different
    // numbers, such as 31 and 41, to catch an exchange.
    MOCK_METHOD(void, dts_GOCrtVRBocRoom,
                (int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                 const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm, int wtsct,
                 const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),
                (override));
    // Equal to dts_GOCrtVRBocRoom except for uslist, which is inserted before the stones and moves
    // the later arguments by one.
    MOCK_METHOD(void, dts_GORspBocMngCnBoc,
                (int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                 const QStringList& uslist, const QList<TZQGoStone>& strec, int bklftm, int bksct,
                 int wtlftm, int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),
                (override));
    // Past the mock's argument limit: the numbers and texts in order.
    MOCK_METHOD(void, VRBocLkOn,
                (int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, const QList<int>& numbers,
                 const QStringList& mng, const QList<TZQGoStone>& bcstlist,
                 const QList<Stone_Mark>& mkrecd, const QStringList& uslist,
                 const QList<TZQGoStone>& strec, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist));
    // Folds 18 arguments into ten. The clock values arrive near the end of this signature but
    // travel in the same list as the status numbers.
    void dts_GOCrtVRBocLkOnRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                                const QString& bcmngid, const QString& bcmngnick, int bcmnglevel,
                                int bcmngmod, int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                const QList<Stone_Mark>& mkrecd, const QStringList& uslist,
                                const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                                int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override {
        // The number list holds gmnowstatus at 0, bcmnglevel 1, bcmngmod 2, bcmngstidx 3 and the
        // clock values at 4 to 7; the text list holds the id and then the nick. bcstlist stays the
        // sixth argument and strec the ninth, both lists of stones, so that they can be checked
        // separately.
        VRBocLkOn(rlyrmid, rmid, gminfo,
                  {gmnowstatus, bcmnglevel, bcmngmod, bcmngstidx, bklftm, bksct, wtlftm, wtsct},
                  {bcmngid, bcmngnick}, bcstlist, mkrecd, uslist, strec, bcsdgmlist);
    }
    MOCK_METHOD(void, dts_GORspBOCGmInfoChange, (int rmid, const ZQGO_GAMEINFO& gminfo),
                (override));
    MOCK_METHOD(void, dts_GORspBOCGmStart, (int rmid), (override));
    // Clock values are grouped by side after the colour. dts_GORspBOCMngGoStep has the same first
    // four arguments and no clock values.
    MOCK_METHOD(void, dts_GORspBOCGoStep,
                (int rmid, int posx, int posy, int stcol, int bklftm, int bksct, int wtlftm,
                 int wtsct),
                (override));
    MOCK_METHOD(void, dts_GORspBOCRegtOne, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspBOCPassOne, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspBocGmOver,
                (int rmid, const QString& gmrst, const QString& gmotherinfo), (override));
    // The status comes before the index; both are ints and easy to exchange.
    MOCK_METHOD(void, dts_GORspBOCMngChgSts, (int rmid, int nowsts, int stidx), (override));
    MOCK_METHOD(void, dts_GORspBOCMngGoStep, (int rmid, int posx, int posy, int stcol), (override));
    MOCK_METHOD(void, dts_GORspBOCMngAddMark, (int rmid, int posx, int posy, const QString& admk),
                (override));
    MOCK_METHOD(void, dts_GORspBOCMngClrMark, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspBOCMngBkOne, (int rmid, int stidx), (override));
    MOCK_METHOD(void, dts_GORspBOCMngBk5, (int rmid, int stidx), (override));
    // Passes no index, unlike the other navigation calls of this group, because going back to the
    // start names its target by itself.
    MOCK_METHOD(void, dts_GORspBOCMngBkSt, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspBOCMngGNOne, (int rmid, int stidx), (override));
    MOCK_METHOD(void, dts_GORspBOCMngGN5, (int rmid, int stidx), (override));
    MOCK_METHOD(void, dts_GORspBOCMngGNLst, (int rmid, int stidx), (override));
    MOCK_METHOD(void, dts_GORspBOCMngJump, (int rmid, int stidx), (override));
    MOCK_METHOD(void, dts_GORspBOCMngScmDgm, (int rmid, const ZQMornaSmcDgm_Info& sminfo),
                (override));
    MOCK_METHOD(void, dts_GORspBOCMngMtExtRm, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspBOCMngDelExtRm, (int rmid), (override));
    MOCK_METHOD(void, dts_GORspBOCMngCnBocLkOn, (int rmid, const QString& usid), (override));
    // The user comes before the room here, while the neighbouring answers begin with rmid.
    MOCK_METHOD(void, dts_GOSclRspQPLIST,
                (const QString& usid, int rmid, const QList<ZQGoSGF_Info>& sgflist), (override));
    MOCK_METHOD(void, dts_GOSclRspQPINFO, (int rmid, const QString& qpinfo), (override));
    // Shares its parameters with dts_GORspBocQPList, so an expectation proves the choice between
    // the two lists by method name alone. The same holds for the two QPInfo methods below.
    MOCK_METHOD(void, dts_GORspVRGmQPList, (int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist),
                (override));
    MOCK_METHOD(void, dts_GORspBocQPList, (int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist),
                (override));
    MOCK_METHOD(void, dts_GORspVRGmQPInfo,
                (int rmid, const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),
                (override));
    MOCK_METHOD(void, dts_GORspBocQPInfo,
                (int rmid, const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist),
                (override));
};
