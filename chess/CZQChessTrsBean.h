/*
 * Declares the client end of the chess requests once for both games, as a template on the game
 * kind. Two macro lists generate many of the method declarations: the sender table defined here,
 * and the receiver list from the included header. Requests go out through the private send
 * helpers. Answers arrive through the overridden methods, which use the room lookups to reach a
 * receiver or crt_RoomTab to open a new tab. The only data member is a reference to the main
 * window, so a method that needs to remember something between a request and its answer has to
 * keep it there or in a room.
 */
#pragma once

#include "chess/CZQChessRoomReceivers.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// These types appear below only by pointer or reference, so forward declarations are enough and
// including this header stays cheap. Code that calls through them needs their full headers.
class QWidget;
class TMainForm;
class TZQGoFrameInterface;
class TZQGoUserInfo;

// The senders whose list is their parameters in order: X(operation, Chinese-
// chess transaction id, (parameters), (values)). International chess sends
// the same id plus 10000. Integers go as decimal text, flags as "1" or "0".
#define ZQ_CHESS_PLAIN_SENDERS(X)                                                                  \
    /* Invitations, re-games and the wait for a disconnected player */                             \
    X(dotrs_CChsSdRspGMApply, 20002, (int resint, const QString& userid), (resint, userid))        \
    X(dotrs_CChsRmOwnerRspReGm, 20031, (int rmid, bool isok), (rmid, isok))                        \
    X(dotrs_CChsRmRivalRspReGm, 20032, (int rmid, bool isok), (rmid, isok))                        \
    X(dotrs_CChsReqReGmStart, 20033, (int rmid), (rmid))                                           \
    X(dotrs_CChsRmOwnerRspReGm_CT, 20034, (int rmid, bool isok), (rmid, isok))                     \
    X(dotrs_CChsRmRivalRspReGm_CT, 20035, (int rmid, bool isok), (rmid, isok))                     \
    X(dotrs_CChsReqReGmStart_CT, 20036, (int rmid), (rmid))                                        \
    /* Post-game review */                                                                         \
    X(dts_CChsAppStartFP_FP, 20045, (int rmid), (rmid))                                            \
    X(dts_CChsAppBKOne_FP, 20046, (int rmid, int stdx), (rmid, stdx))                              \
    X(dts_CChsAppBK5_FP, 20047, (int rmid, int stdx), (rmid, stdx))                                \
    X(dts_CChsAppBKST_FP, 20048, (int rmid), (rmid))                                               \
    X(dts_CChsAppFDOne_FP, 20049, (int rmid, int stdx), (rmid, stdx))                              \
    X(dts_CChsAppFD5_FP, 20050, (int rmid, int stdx), (rmid, stdx))                                \
    X(dts_CChsAppFDED_FP, 20051, (int rmid, int stdx), (rmid, stdx))                               \
    X(dts_CChsAppStdyBgn_FP, 20052, (int rmid), (rmid))                                            \
    X(dts_CChsAppStdyOvr_FP, 20053, (int rmid), (rmid))                                            \
    X(dts_CChsAppSelDsChgUs_FP, 20054, (int rmid, const QString& usid), (rmid, usid))              \
    X(dts_CChsAppWDChgPower_FP, 20055, (int rmid), (rmid))                                         \
    X(dts_CChsAppClrMark_FP, 20058, (int rmid), (rmid))                                            \
    X(dts_CChsAppEndFP_FP, 20059, (int rmid), (rmid))                                              \
    /* Broadcast rooms */                                                                          \
    X(dts_CCAppBOCMngChgSts, 20131, (int rmid, int nowsts, int stidx), (rmid, nowsts, stidx))      \
    X(dts_CCAppBOCMngAddMark, 20133, (int rmid, int posx, int posy, const QString& admk),          \
      (rmid, admk, posx, posy))                                                                    \
    X(dts_CCAppBOCMngClrMark, 20134, (int rmid), (rmid))                                           \
    X(dts_CCAppBOCMngBkOne, 20135, (int rmid, int stidx), (rmid, stidx))                           \
    X(dts_CCAppBOCMngBk5, 20136, (int rmid, int stidx), (rmid, stidx))                             \
    X(dts_CCAppBOCMngBkSt, 20137, (int rmid), (rmid))                                              \
    X(dts_CCAppBOCMngGNOne, 20138, (int rmid, int stidx), (rmid, stidx))                           \
    X(dts_CCAppBOCMngGN5, 20139, (int rmid, int stidx), (rmid, stidx))                             \
    X(dts_CCAppBOCMngGNLst, 20140, (int rmid, int stidx), (rmid, stidx))                           \
    X(dts_CCAppBOCMngJump, 20141, (int rmid, int stidx), (rmid, stidx))                            \
    X(dts_CCAppBOCMngScmDgm, 20142, (int rmid, const ZQMornaSmcDgm_Info& sminfo),                  \
      (rmid, sminfo.sdgm_stdidx, sminfo.sdgm_usid, sminfo.sdgm_qpinfo, sminfo.sdgm_admkinfo,       \
       sminfo.sdgm_note))                                                                          \
    X(dts_CCAppBOCMngMtExtRm, 20143, (int vrrmid, int rmid), (vrrmid, rmid))                       \
    X(dts_CCAppBOCMngDelExtRm, 20144, (int vrrmid, int rmid), (vrrmid, rmid))                      \
    X(dts_CCBocNmUserAppExtRm, 20145, (int vrrmid, int rmid), (vrrmid, rmid))                      \
    X(dts_CCTsBocNmUserAppExtRm, 20146, (int bocrmid, int rmid), (bocrmid, rmid))                  \
    /* Relayed-game rooms */                                                                       \
    X(dts_CCAppUPVRGmInfo, 20112,                                                                  \
      (int rmid, const QString& rdname, const QString& rdfcid, const QString& rdlevel,             \
       const QString& bkname, const QString& bkfcid, const QString& bklevel,                       \
       const QString& gmname, int lmtm, int lmstptm, int lmsec, int secct,                         \
       const QString& gmotherinfo),                                                                \
      (rmid, rdname, rdfcid, rdlevel, bkname, bkfcid, bklevel, gmname, lmtm, lmstptm, lmsec,       \
       secct, gmotherinfo))                                                                        \
    X(dts_CCAppVRGmStart, 20113, (int rmid), (rmid))                                               \
    X(dts_CCAppVRGmPst, 20115, (int rmid), (rmid))                                                 \
    X(dts_CCAppVRGmMidInfo, 20117, (int rmid, int stidx, const QString& midinfo),                  \
      (rmid, stidx, midinfo))                                                                      \
    X(dts_CCAppVRGmOver, 20118, (int rmid, const QString& overinfo, const QString& otherinfo),     \
      (rmid, overinfo, otherinfo))                                                                 \
    X(dts_CCAppVRGmSvQP, 20119, (int rmid), (rmid))                                                \
    X(dts_CCAppVRGmExtRmMtRm, 20120, (int rmid), (rmid))                                           \
    X(dts_CCAppVRGmExtRmDelRm, 20121, (int rmid), (rmid))                                          \
    X(dts_CCAppVRGmAuzhBocUsid, 20122, (int rmid, const QString& usid), (rmid, usid))              \
    /* Lesson rooms, teacher side; the starred ones of the recording are apart */                  \
    X(dts_CChsSclAppCLBD, 20070, (int rmid), (rmid))                                               \
    X(dts_CChsSclAppNBPYMD, 20075, (int rmid), (rmid))                                             \
    X(dts_CChsSclAppLDQP, 20076, (int rmid, const QString& qpstr), (rmid, qpstr))                  \
    X(dts_CChsSclAppGONEXT, 20077, (int rmid, int stpidx), (rmid, stpidx))                         \
    X(dts_CChsSclAppGONEXT5, 20078, (int rmid, int stpidx), (rmid, stpidx))                        \
    X(dts_CChsSclAppGOEND, 20079, (int rmid, int stpidx), (rmid, stpidx))                          \
    X(dts_CChsSclAppGOPRES, 20080, (int rmid, int stpidx), (rmid, stpidx))                         \
    X(dts_CChsSclAppGOPRES5, 20081, (int rmid, int stpidx), (rmid, stpidx))                        \
    X(dts_CChsSclAppGOSTART, 20082, (int rmid, int stpidx), (rmid, stpidx))                        \
    X(dts_CChsSclAppCLMK, 20084, (int rmid), (rmid))                                               \
    X(dts_CChsSclAppSTDBG, 20085, (int rmid), (rmid))                                              \
    X(dts_CChsSclAppSTDED, 20086, (int rmid), (rmid))                                              \
    /* Record lists and recorded lessons */                                                        \
    X(dts_CChsAppUserQPInfo, 20061, (const QString& sgfnum), (sgfnum))                             \
    X(dts_CChsSclAppQPLIST, 20087, (int srchkey, const QString& srchdata, int rmid, int pgidx),    \
      (srchkey, srchdata, rmid, pgidx))                                                            \
    X(dts_CCAppVRGmQPList, 20150, (int srchkey, const QString& srchdata, int rmid, int pgidx),     \
      (srchkey, srchdata, rmid, pgidx))                                                            \
    X(dts_CCAppBocQPList, 20151, (int srchkey, const QString& srchdata, int rmid, int pgidx),      \
      (srchkey, srchdata, rmid, pgidx))                                                            \
    X(dts_CCReqVIDLIST, 20102, (int srchkey, const QString& srchdata, int pageindex),              \
      (srchkey, srchdata, pageindex))                                                              \
    X(dts_CCReqVIDINFO, 20103, (const QString& seqid, const QString& pwd), (seqid, pwd))

// The chess transaction bean of one game: the client end of every chess room
// request. It keeps no state of its own: it reads and writes the main
// window's, finds the room an answer is meant for and calls it, or opens the
// tab an answer opens through the room makers. An answer for a room that is
// not open, or open as another kind or game, is dropped without a word.
template <TZQChessKind Kind> class TZQChessTrsBean : public TZQChessRoomTypes<Kind>::Bean {
public:
    using Base = typename TZQChessRoomTypes<Kind>::Bean;
    // The base class depends on Kind, so plain lookup inside this template does not find its
    // member types. A type name used unqualified below, such as Rule, GameInfo or VRRow, must
    // therefore be declared in this class or at namespace scope.
    ZQ_CHESS_RECEIVER_TYPES
    using SgfUn = ZQChessSGFUN_Info<Kind>;
    using PlayRoom = TZQChessPlayRoomReceiver<Kind>;
    using SclRoom = TZQChessSclRoomReceiver<Kind>;
    using SclLkOnRoom = TZQChessSclLkOnRoomReceiver<Kind>;
    using BocLive = TZQChessBocLiveReceiver<Kind>;
    using BocRoom = TZQChessBocRoomReceiver<Kind>;
    using BocLkOnRoom = TZQChessBocLkOnRoomReceiver<Kind>;
    using VRGmRoom = TZQChessVRGmRoomReceiver<Kind>;
    using QPPcRoom = TZQChessQPPcReceiver<Kind>;
    using SvQPDialog = TZQChessSvQPDialogReceiver<Kind>;
    // The kind as a plain integer, fixed at compile time for each instantiation, for comparing
    // with kinds that are held as int.
    static constexpr int GameKind = int(Kind);

    explicit TZQChessTrsBean(TMainForm& main);

    // Room lookups: the open room of that number, kind and game, or null.
    PlayRoom* get_CChsGamePlayRoom(int roomid) const;
    // The receiver type is itself a template on Kind, so a lesson room of the other game has a
    // different, unrelated C++ type. As with the other lookups, test the pointer before use, since
    // null is a normal outcome here and not an error.
    SclRoom* get_CChsSclRoom(int roomid) const;
    SclLkOnRoom* get_CChsSclLkOnRoom(int roomid) const;
    BocRoom* get_CCVRBocRm(int roomid) const;
    BocLkOnRoom* get_CCVRBocLkOnRm(int roomid) const;
    VRGmRoom* get_CCVRGmRoom(int roomid) const;
    // Unlike the receivers above, this type is not a template on Kind. The compiler therefore
    // cannot tell a room of one game from a room of the other, and only the lookup itself keeps
    // them apart. The next method returns the same type too, so mixing up the two lookups compiles
    // without complaint.
    TZQChessQVRoomReceiver* get_CCQVGmRm(int roomid) const;
    TZQChessQVRoomReceiver* get_CCQVGmLKOnRm(int roomid) const;
    // Takes no room number, so a caller that holds an answer for a particular room cannot use this
    // lookup to tell whether the result is that room.
    QPPcRoom* get_CCQPPcRm() const;
    // Also without a room number, and also returning a type that is not bound to Kind, so the game
    // has to be checked by the lookup.
    TZQChessRecdLkOnReceiver* get_CCRoomVdLkOn() const;

    // What the main window asks and hands over.
    bool is_HaveGmRoomPlaying() const override;
    // For callers that already hold the frame. The overload by number below overrides the base
    // method, so it is the one that can be reached without knowing which game the bean serves.
    bool is_RoomInGming(TZQGoFrameInterface* rm) const;
    bool is_RoomInGming(int roomid) const override;
    QString get_CChsGmRmLastQPInfo(int roomid) const;
    void dts_ChsGMRMNtMngResult(int rmid, int resid) override;
    // Takes the diagram as one struct, whereas dts_CCAppBOCMngScmDgm spreads the same struct over
    // six list entries: the room number and then five fields. A field added to the struct is not
    // sent until it is added to that row of the table as well.
    void dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) override;
    // Chat comes either as text, here, or as a message number, in the next overload. The type of
    // the third argument alone selects between them, and route_Chat is a template on the message
    // type so that one routine can serve both.
    void dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) override;
    void dotrs_CChsSNDisConnect(int roomid, const QString& usid, const QString& usnick) override;
    void dotrs_CChsRecUsDisconTmFlow(int roomid, const QString& usid,
                                     const QString& usnick) override;
    void dotrs_CChsRecGmInvalidByDiscont(int roomid) override;

// The parameter list arrives with its parentheses, so putting it straight after the name gives a
// complete declaration. The third argument is not needed for a declaration and is ignored.
#define ZQ_CHESS_BEAN_OVERRIDE(name, params, args) void name params override;
    // Because every generated line says override, an entry that matches no virtual method of the
    // base, in name or in parameters, stops the build instead of quietly declaring a new method
    // that nobody calls.
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_CHESS_BEAN_OVERRIDE)
#undef ZQ_CHESS_BEAN_OVERRIDE

    // Senders of the hall.
    void dotrs_CChsGMApply(const QString& userid) override;
    // The flag and the password are separate arguments, so a caller has to keep them consistent
    // with each other.
    void dotrs_CChsAppCrtGmRm(const QString& dsc, bool islock, const QString& rmpwd) override;
    // The two flags stand side by side and are both bool, so swapping them compiles. Keep to the
    // order issd, then islock.
    void dotrs_CChsAppCrtSCLRM(const QString& dsc, bool issd, bool islock,
                               const QString& rmpwd) override;
    void dts_CCAppCrtVRGmRm(const QString& rmdsc, const QString& pwd) override;
    // This request names a room by number, unlike dts_CCAppCrtVRGmRm above, which passes only a
    // description and a password.
    void dts_CCAppCrtVRBocRoom(int rmid, const QString& rmdesc, bool islock,
                               const QString& pwd) override;

    // Senders of the rooms, their board managers and the record dialogs.
#define ZQ_CHESS_DECLARE_SENDER(name, trsid, params, values) void name params;
    // Each table row becomes one declaration: the row with id 20031 turns into
    // dotrs_CChsRmOwnerRspReGm(int rmid, bool isok). The id and the values are unused in this
    // expansion. The values, not the parameters, fix the order in the transaction list, and the
    // two can differ: dts_CCAppBOCMngAddMark takes posx, posy, admk but lists admk before the
    // coordinates. Reordering a row's values therefore changes what is sent although every caller
    // still compiles.
    ZQ_CHESS_PLAIN_SENDERS(ZQ_CHESS_DECLARE_SENDER)
#undef ZQ_CHESS_DECLARE_SENDER
    void dotrs_CChsAppSetGmRmRival(int roomid, const QString& usid) override;
    // The senders from here on are declared by hand, because a table row can only describe a
    // request by a parameter list and a plain list of values. A new request that fits that form
    // belongs in the table.
    void dotrs_CChsAppUsDisconTmFlow(int roomid);
    // Source and destination come as points, each of which holds two coordinates, so the
    // parameters do not map one to one onto list entries as they do in the table. Both points have
    // the same type, so take care to pass the source first.
    void dotrs_CChsGMGoStoneBySelf(int roomid, const TPoint& srcpt, const TPoint& dstpt, int pwchg,
                                   int rst);
    void dts_CChsAppMoveStone_FP(int rmid, const TPoint& srcpt, const TPoint& dstpt, int pwchg);
    void dts_CChsAppAddMark_FP(int rmid, const TPoint& srcpt, const QString& admk);
    // Takes loose coordinates where dts_CChsAppMoveStone_FP takes points. The order is x before y
    // and source before destination, the same as in move_Texts.
    void dts_CCAppBOCMngGoStep(int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg);
    // All ten parameters are plain integers, so the compiler cannot notice a swapped pair. Check
    // calls against the order: room, source, destination, bgchg, then the rd pair and the bk pair.
    void dts_CCAppVRGmGoSt(int rmid, int srx, int sry, int dsx, int dsy, int bgchg, int rdtm,
                           int rdsct, int bktm, int bksct);
    void dts_CChsSclAppCBADMD(int rmid);
    // The position comes before colour and type, and all five arguments are integers, so a wrong
    // order shows up only at run time.
    void dts_CChsSclAppCBADST(int rmid, int posx, int posy, int stcol, int sttype);
    void dts_CChsSclAppCBADMK(int rmid, int posx, int posy, const QString& admk);
    void dts_CChsSclAppCBPYMD(int rmid);
    void dts_CChsSclAppGOSTEP(int rmid, int srcx, int srcy, int dstx, int dsty, int bgchg);
    void dts_CChsAppUserQPList(const QString& usid, const QString& usnick, int pgidx);
    void dts_CChsSclAppQPINFO(int rmid, const QString& qpnum);
    void dts_CCAppVRGmQPInfo(int rmid, const QString& qpnum);
    void dts_CCAppBocQPInfo(int rmid, const QString& qpnum);
    // Lesson units have no transaction: nothing is sent.
    void dts_CCReqSGFUNLIST(int srchkey, const QString& srchdata, int pageindex);
    // As nothing is sent, no answer will follow a call to this or to the list request above, and a
    // caller must not wait for one.
    void dts_CCReqSGFUNINFO(const QString& seqid, const QString& pwd);

    // Negotiation steps that both sides use.
    void dotrs_CChsFirstShowGmConsultDlg(int roomid, const QString& userother);
    // Carries only the room number, so whatever else the step needs has to be found through the
    // room or the main window.
    void dotrs_GMPlayStart(int roomid);
    void dotrs_CChsGMBegin(int roomid, const QString& firstuser);

private:
    // Being a template, it keeps each value's own type until it is turned into text, which is what
    // lets a bool become a flag and an int become digits. For example dotrs_CChsRmOwnerRspReGm(12,
    // true) stands for the list "12", "1" under id 20031, or 30031 in international chess. Pass
    // the Chinese-chess id here, and do not convert a bool to int beforehand unless the text stays
    // the same.
    template <typename... Values> void send_Trs(int cchsTrsId, const Values&... values) const;
    // For requests whose list is put together beforehand, where the entries are text already and
    // no conversion by type is possible.
    void send_List(int trsId, const QStringList& list) const;
    // The id is a parameter, so different requests that carry a room's terms can share one way of
    // writing them out.
    void send_Terms(int cchsTrsId, int roomid, const Rule& rule) const;
    // Keeps the text form of a move in one place for the senders that need it. All five arguments
    // are integers, so the order source, destination, bgchg has to be watched by the caller.
    QStringList move_Texts(int srcx, int srcy, int dstx, int dsty, int bgchg) const;

    // The two finders below differ when two tabs share a number. If room 7 is open first as type A
    // and then as type B, a search for B with find_ByTabs reaches the second tab, while
    // find_ByNumber stops at the first tab and gives null.
    TZQGoFrameInterface* get_KindFrame(int roomid) const;
    // By walking the tabs: the first room of that number of one of the types.
    TZQGoFrameInterface* find_ByTabs(int roomid, std::initializer_list<int> types) const;
    // Through the main window: the first room of that number, if of that type.
    TZQGoFrameInterface* find_ByNumber(int roomid, int type, bool ofGame) const;
    // The receiver type cannot be deduced from the argument, so callers have to name it, as in
    // room_As<PlayRoom>(frame). The result is a pointer and has to be tested before use.
    template <class Receiver> Receiver* room_As(TZQGoFrameInterface* frame) const;
    bool is_PlayingFrame(TZQGoFrameInterface* frame, bool flagCounts) const;
    // The commentator room of that number, else its viewer room.
    BocLive* get_BocLiveRoom(int roomid) const;

    // Opens a tab with a new frame from the game's maker of that room type and
    // fills it; null when there is no maker or the number already has a tab
    // (which is then made active instead).
    template <class Receiver>
    Receiver* crt_RoomTab(int roomType, int rmid, const QString& caption, bool setNumber,
                          const std::function<void(Receiver&)>& fill);
    // A broadcast room's tab, either side, captioned with the broadcast and its number.
    template <class Receiver>
    void crt_BocRoomTab(int roomType, int rmid, const std::function<void(Receiver&)>& fill);
    QString get_ServerRoomCaption(int rmid, const QString& kindword) const;
    QString get_KindCaption(const QString& text, int rmid) const;
    // Takes the frame by reference, so a caller that got a pointer must rule out null first.
    void ini_OwnUser(TZQGoFrameInterface& frame) const;
    // The line is passed as a callable rather than as finished text, so the work of building it
    // can be left out where no line is wanted. Whatever it captures by reference has to live until
    // this call returns.
    template <class Message>
    void route_Chat(int roomid, const QString& userid, const Message& msg,
                    const std::function<QString()>& line);
    // After the room number, the parameters of dts_CCAppUPVRGmInfo come in this same order, with
    // the result added at the end. The first seven are all strings, so an exchange of the rd and
    // bk groups would compile and show the players the wrong way round.
    GameInfo fill_GameInfo(const QString& rdnick, const QString& rdfaceid, const QString& rdlevel,
                           const QString& bknick, const QString& bkfaceid, const QString& bklevel,
                           const QString& gmname, int gmlmtm, int gmstptm, int gmlmsec, int gmsecct,
                           const QString& gmotherinfo, const QString& result) const;

    // Invitations and terms.
    bool is_Blocked(const QString& userid) const;
    QString get_SelfId() const;
    QString get_PlayerLabel(const QString& userid) const;
    QString get_LevelText(const TZQGoUserInfo& user) const;
    void show_GMApplyDialog(const QString& userid, const QString& text);
    void run_FirstConsult(int roomid, const TZQGoUserInfo& other, const QString& ownLabel,
                          const QString& otherLabel);
    // Both this method and run_Terms receive the rule by constant reference, so changed terms have
    // to be put in a new object and not written back into the one received.
    void rec_Terms(int roomid, const Rule& ruleinfo, bool edited);
    void run_Terms(int roomid, const Rule& ruleinfo, const TZQGoUserInfo& other,
                   const QString& ownerLabel, const QString& challengerLabel);
    void refuse_Terms(int roomid);
    // A play room with owner, challenger and terms, as a re-game needs.
    PlayRoom* get_ReGmRoom(int rmid) const;
    // Type and colour handling are chosen by the two trailing flags, so that one routine can serve
    // the different re-game questions. Both are bool, so keep them in order.
    void ask_ReGm(int rmid, const QString& text, int colour, int gmtp, bool changeType,
                  bool colourChoice);
    void rsp_ReGm(int rmid, bool isok, bool colourChoice);

    // Record lists.
    template <class Dialog> Dialog* get_Dialog(QWidget* widget) const;
    // Returns a pointer, and null has to be expected when no such dialog can take the data.
    SvQPDialog* get_EnabledSvQPDialog() const;
    // The caller hands over only the step that adds its rows. It gets the dialog by reference, so
    // it can run only once a dialog exists and need not test for one itself.
    void show_SvQPPage(const std::function<void(SvQPDialog&)>& add, int rmid) const;
    // The two member pointers name the method to call on a review room and on the dialog. Lists
    // with the same row type, such as the answers to 20150 and 20151, can thus share one route and
    // differ only in the methods passed. A method used here must match the signature exactly.
    void route_VRList(int rmid, const QList<VRRow>& sgflist,
                      void (QPPcRoom::*review)(const QList<VRRow>&),
                      void (SvQPDialog::*add)(const QList<VRRow>&));
    // Works like route_VRList, with a method for the review room only, since the signature has no
    // place for a dialog method.
    void route_VRInfo(int rmid, const QString& qpinfo, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist,
                      void (QPPcRoom::*review)(const QString&, const QList<ZQMornaSmcDgm_Info>&));
    void load_SvRecord(int rmid, const QString& qpinfo) const;
    void show_IfHidden(QWidget* dialog) const;

    // A reference cannot be reseated or null, so the main window must outlive the bean, and the
    // bean cannot be assigned to.
    TMainForm& m_main;
};

// These two lines stop every including file from instantiating the whole bean again. In return,
// one source file must hold the matching explicit instantiations, or the link fails.
extern template class TZQChessTrsBean<TZQChessKind::Chinese>;
extern template class TZQChessTrsBean<TZQChessKind::International>;
