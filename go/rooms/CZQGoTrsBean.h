#pragma once

#include "go/rooms/CZQGoRoomReceivers.h"
#include "protocol/CZQGoTrsBeanInterface.h"

#include <functional>

class TMainForm;
class TZQGoFrameInterface;

// The Go game kind's one transaction object: it finds the open Go room an
// answer is meant for and calls it, or opens the tab an answer opens. It
// keeps no state; an answer for a room that is not open, or open as another
// kind or game, is dropped without a word.
class TZQGoTrsBean : public TZQGoTrsBeanInterface {
public:
    explicit TZQGoTrsBean(TMainForm& main);

    // The bean of the main window, or null before the program handed it one.
    static TZQGoTrsBean* of(const TMainForm& main);

    const TZQGONETActionContext& get_NetContext() const override;

    // Room lookups: the open Go room of that number and kind, or null.
    TZQGoVRGmRoomReceiver* get_GoVRGmRoom(int roomid) const;
    TZQGoBocRoomReceiver* get_GoVRBocRm(int roomid) const;
    TZQGoBocLkOnRoomReceiver* get_GoVRBocLkOnRm(int roomid) const;
    TZQGoQVGmRoomReceiver* get_GoQVGmRm(int roomid) const;
    TZQGoQVGmLKOnRoomReceiver* get_GoQVGmLKOnRm(int roomid) const;
    TZQGoQPPcReceiver* get_GoQPPcRm() const;
    TZQGoPlayRoomReceiver* get_GoGamePlayRoom(int roomid) const;

    // What the main window asks and hands over.
    bool is_HaveGmRoomPlaying() const override;
    bool is_RoomInGming(TZQGoFrameInterface* rm) const;
    bool is_RoomInGming(int roomid) const override;
    void dotrs_GoGMRMNtMngResult(int rmid, int resid) override;
    void dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) override;
    void dotrs_GoSNDisConnect(int roomid, const QString& usid, const QString& usnick) override;
    void dotrs_GoRecUsDisconTmFlow(int roomid, const QString& usid, const QString& usnick) override;
    void dotrs_GoRecGmInvalidByDiscont(int roomid) override;

    // Watching a play room
    void dotrs_GoCrtLkOnGmRmRDY(int roomid, const QStringList& uslist,
                                const QString& ownid) override;
    void dotrs_GoCrtLkOnGmRmSAT(int roomid, const TZQGOGameRuleInfo& gmrule,
                                const QList<TZQGoStone>& strec, const QStringList& uslist,
                                const QString& rmowner, const QString& rmrival,
                                const QString& bknick, const QString& wtnick, int bklevel,
                                int wtlevel, bool owisBlack, int bkbstm, int wtbstm, int bksecct,
                                int wtsecct) override;
    void dotrs_GoCrtLkOnGmRmOVR(int roomid, const TZQGOGameRuleInfo& gmrule, const QString& bknick,
                                const QString& wtnick, int bklevel, int wtlevel,
                                const QString& winner, const QString& winscor,
                                const QList<TZQGoStone>& strec, const QStringList& uslist,
                                const QString& ownid) override;
    void dotrs_GoCrtLkOnGmRmRStdSng(int roomid, const TZQGOGameRuleInfo& gmrule,
                                    const QString& bknick, const QString& wtnick, int bklevel,
                                    int wtlevel, const QString& winner, const QString& winscor,
                                    const QList<TZQGoStone>& strec, const QStringList& uslist,
                                    const QString& rmowner, const QString& bdchuser,
                                    int stidx) override;
    void dotrs_GoCrtLkOnGmRmRStdPly(int roomid, const TZQGOGameRuleInfo& gmrule,
                                    const QString& bknick, const QString& wtnick, int bklevel,
                                    int wtlevel, const QString& winner, const QString& winscor,
                                    const QList<TZQGoStone>& strec, const QStringList& uslist,
                                    const QString& rmowner, const QString& bdchuser, int stidx,
                                    const QList<TZQGoStone>& strecd,
                                    const QList<Stone_Mark>& mkrecd) override;
    void dotrs_GoRecGmConsultLKON(int roomid, const QString& bkuserid, const QString& wtuserid,
                                  const TZQGOGameRuleInfo& gmrule) override;

    // Coming back to an interrupted game
    void dotrs_GoUsCmBackToGmSelf(int rmid, int bkltm, int bklsct, int wtltm, int wtlsct,
                                  const QString& turnuser, bool isowner, const QString& tgtuser,
                                  const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                                  const QStringList& uslist) override;
    void dotrs_GoUsCmBackToGmOther(int rmid, int bkltm, int bklsct, int wtltm, int wtlsct,
                                   const QString& rmowner, const QString& uslogin,
                                   const QString& turnuser) override;

    // Relayed-game room
    void dts_GORspCrtVRGmRm(int rmid) override;
    void dts_GORspUPVRGmInfo(int rmid, bool isok) override;
    void dts_GORspVRGmStart(int rmid, bool isok) override;
    void dts_GORspVRGmOver(int rmid, bool isok) override;
    void dts_GORspVRGmSvQP(int rmid, bool isok) override;
    void dts_GORspVRGmAuzhBocUsid(int rmid, const QString& usid) override;
    void dts_GORspVRGmCmAgn(int rmid, const QString& bkname, const QString& bkfcid,
                            const QString& bklevel, const QString& wtname, const QString& wtfcid,
                            const QString& wtlevel, const QString& gmname, int lmtm, int lmsec,
                            int secct, const QString& bkyet, const QString& gmotherinfo,
                            int gmstmod, bool qpsvd, const QString& gmresult,
                            const QString& aubocusid, int bktm, int bksct, int wttm, int wtsct,
                            const QList<TZQGoStone>& strec) override;

    // Broadcast rooms
    void dts_GOCrtVRBocRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                            const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                            int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void dts_GORspBocMngCnBoc(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                              const QStringList& uslist, const QList<TZQGoStone>& strec, int bklftm,
                              int bksct, int wtlftm, int wtsct,
                              const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void dts_GOCrtVRBocLkOnRoom(int rlyrmid, int rmid, const ZQGO_GAMEINFO& gminfo, int gmnowstatus,
                                const QString& bcmngid, const QString& bcmngnick, int bcmnglevel,
                                int bcmngmod, int bcmngstidx, const QList<TZQGoStone>& bcstlist,
                                const QList<Stone_Mark>& mkrecd, const QStringList& uslist,
                                const QList<TZQGoStone>& strec, int bklftm, int bksct, int wtlftm,
                                int wtsct, const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void dts_GORspBOCGmInfoChange(int rmid, const ZQGO_GAMEINFO& gminfo) override;
    void dts_GORspBOCGmStart(int rmid) override;
    void dts_GORspBOCGoStep(int rmid, int posx, int posy, int stcol, int bklftm, int bksct,
                            int wtlftm, int wtsct) override;
    void dts_GORspBOCRegtOne(int rmid) override;
    void dts_GORspBOCPassOne(int rmid) override;
    void dts_GORspBocGmOver(int rmid, const QString& gmrst, const QString& gmotherinfo) override;
    void dts_GORspBOCMngChgSts(int rmid, int nowsts, int stidx) override;
    void dts_GORspBOCMngGoStep(int rmid, int posx, int posy, int stcol) override;
    void dts_GORspBOCMngAddMark(int rmid, int posx, int posy, const QString& admk) override;
    void dts_GORspBOCMngClrMark(int rmid) override;
    void dts_GORspBOCMngBkOne(int rmid, int stidx) override;
    void dts_GORspBOCMngBk5(int rmid, int stidx) override;
    void dts_GORspBOCMngBkSt(int rmid) override;
    void dts_GORspBOCMngGNOne(int rmid, int stidx) override;
    void dts_GORspBOCMngGN5(int rmid, int stidx) override;
    void dts_GORspBOCMngGNLst(int rmid, int stidx) override;
    void dts_GORspBOCMngJump(int rmid, int stidx) override;
    void dts_GORspBOCMngScmDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) override;
    void dts_GORspBOCMngMtExtRm(int rmid) override;
    void dts_GORspBOCMngDelExtRm(int rmid) override;
    void dts_GORspBOCMngCnBocLkOn(int rmid, const QString& usid) override;

    // Record lists
    void dts_GOSclRspQPLIST(const QString& usid, int rmid,
                            const QList<ZQGoSGF_Info>& sgflist) override;
    void dts_GOSclRspQPINFO(int rmid, const QString& qpinfo) override;
    void dts_GORspVRGmQPList(int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist) override;
    void dts_GORspBocQPList(int rmid, const QList<ZQGoVRGmQPList_Info>& sgflist) override;
    void dts_GORspVRGmQPInfo(int rmid, const QString& qpinfo,
                             const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;
    void dts_GORspBocQPInfo(int rmid, const QString& qpinfo,
                            const QList<ZQMornaSmcDgm_Info>& bcsdgmlist) override;

    // The competition-area game room's moves and marks have no transaction:
    // these accept what the room hands over and send nothing.
    void dts_GoQVGm_AppGoStone(int rmid, int posx, int posy, int stcol, int lefttime, int secct);
    void dts_GoQVGm_AppCalcDdStn(int rmid, int posx, int posy, int stcol);
    void dts_GoQVGm_AppCalcDBAlive(int rmid, int posx, int posy, int stcol);
    void dts_GoQVGm_AppTmFlow(int rmid);

private:
    TZQGoFrameInterface* get_GoRoom(int roomid, int roomType) const;
    template <class Receiver> Receiver* get_GoRoomAs(int roomid, int roomType) const;
    // The commentator room of that number, else its viewer room.
    TZQGoBocLiveReceiver* get_GoBocLiveRoom(int roomid) const;

    // Opens a room tab with a new frame from the maker; null when the maker
    // is missing, makes no such room, or the number already has a tab (which
    // is then made active instead).
    template <class Receiver>
    Receiver* crt_GoRoomTab(const std::function<TZQGoFrameInterface*()>& maker, int rmid,
                            const QString& caption,
                            const std::function<void(Receiver&)>& initialise);
    QString get_KindCaption(const QString& text, int rmid) const;
    // A play room watched from the hall: the hall must list the room, except
    // for a game in progress.
    TZQGoPlayRoomReceiver* crt_WatcherRoom(int roomid, bool needsHallRoom,
                                           const std::function<void(TZQGoPlayRoomReceiver&)>& fill);
    // Watching a finished game or its review: what every one of them shows.
    void fill_FinishedGame(TZQGoPlayRoomReceiver& room, const TZQGOGameRuleInfo& gmrule,
                           const QString& bknick, const QString& wtnick, int bklevel, int wtlevel,
                           const QString& winner, const QString& winscor,
                           const QList<TZQGoStone>& strec, const QStringList& uslist,
                           const QString& ownid);
    void fill_Review(TZQGoPlayRoomReceiver& room, const QString& bdchuser, int stidx);
    void add_HallUser(TZQGoPlayRoomReceiver& room, const QString& usid);
    bool is_OwnerBlack(const QString& ownid, const QString& bknick) const;
    // Calls hand with the open Go room of that number and its kind.
    void by_GoRoomKind(int roomid,
                       const std::function<void(TZQGoFrameInterface*, int)>& hand) const;
    void route_Chat(int roomid, const QString& display,
                    const std::function<void(TZQGoLectureRoomReceiver&)>& lecture,
                    const std::function<void(TZQGoQVRoomReceiver&)>& area);
    // The server record list dialog, re-enabled; null when the main window has none.
    TZQGoServSGFDialogReceiver* get_EnabledServSGFDialog() const;
    void show_ServSGFPage(int rmid, const std::function<void(TZQGoServSGFDialogReceiver&)>& add);
    void load_ServerRecord(int rmid, const QString& qpinfo);

    TMainForm& m_main;
};
