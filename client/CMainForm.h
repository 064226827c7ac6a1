#pragma once

#include "client/CZQDlgListMng.h"
#include "client/CZQMainFormFramesInterface.h"
#include "client/CZQRoomMakers.h"
#include "client/CZQUserMenuMembers.h"
#include "client/ZQUserPopMenuOpe.h"
#include "controls/CZQForm.h"
#include "platform/socket/ClientSocket.h"
#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoNetReceiveSink.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QPixmap>

#include <functional>
#include <map>
#include <memory>

class QAction;
struct TZQUserMenuFacts;
class QDialog;
class QFont;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QUdpSocket;
class TACMWaveOut;
class TDialogServItemList;
class TDialogFaceImgs;
class TZQGoBetRoomInterface;
class TZQUserSGFDialogInterface;
class TDialogFlashCtrl;
class TDialogVoiceDict;
class TDialogWaitSvInfo;
class TFmQVArea;
class TFrameHall;
class TFrameLogin;
class TZQGOLangDic;
class TZQGOSettingInfoDic;
class TZQGoResourceMIX;
class TZQGoServerListDic;
class TZQGoUserInfo;
class TZQGoStudyLookOnInterface;
class TZQGoGameEventsInterface;
class TZQGoUtils;
class TZQImgGdiBitBtn;
class TZQWordShield;
class TZQGoTrsBeanInterface;
class TDialogGameRequest;
class TZQGoFrameInterface;
class TZQGoPlayRoomInterface;
class TZQCChsTrsBean;
class TZQIChsTrsBean;
struct TZQChessStudyOpening;

// The client's one main window: owner of the connection, the UDP endpoint, the
// timers, the shared services, the own user record, and the login and hall
// frames. Every loss of the connection ends the client after ERR_CONNECT.
class TMainForm : public TZQForm,
                  public TZQMainFormFramesInterface,
                  public TZQGoMainFormGoInterface,
                  public TZQGoNetReceiveSink,
                  public TZQUserMenuMembers {
public:
    static constexpr int HeartBeatInterval = 120000;
    static constexpr int WatchdogInterval = 240000;
    static constexpr int UdpProbeInterval = 1000;
    // From opening the socket until the hall shows, at most this long.
    static constexpr int LoginWaitInterval = 60000;

    // Builds the window from the program folder (ending with "/"); null when
    // the resources or the server list are unusable (after the message).
    static std::unique_ptr<TMainForm> create_MainForm(const QString& programFolder);
    ~TMainForm() override;

    // The global main-window reference.
    static TMainForm* instance() { return s_instance; }

    // How the client ends after a lost connection; by default the application
    // leaves its event loop. Tests replace it.
    std::function<void()> OnProgramEnd;
    // Intervals of the heartbeat, watchdog and UDP probe, for tests.
    void set_NetIntervals(int heartbeat, int watchdog, int udpProbe);
    void set_LoginWait(int ms) { m_loginWaitInterval = ms; }

    // The shared services are those of TZQMainFormFramesInterface.
    QWidget& main_Widget() override { return *this; }

    // Layout.
    TFrameLogin* frame_login = nullptr;
    TFrameHall* frame_hall = nullptr;
    // Page 1, whose tab stays hidden.
    TFmQVArea* frame_area = nullptr;
    TDialogWaitSvInfo* SW_DLG = nullptr;
    QWidget* Panel_FrameLogin = nullptr;
    QWidget* Panel_FrameAll = nullptr;
    QWidget* Panel_FrameAll_Upper = nullptr;
    QLabel* Image_HallBagup = nullptr;
    QLabel* Image_HallBagup2 = nullptr;
    TZQImgGdiBitBtn* Btn_BaseTools_1 = nullptr; // help
    TZQImgGdiBitBtn* Btn_BaseTools_2 = nullptr; // settings
    TZQImgGdiBitBtn* Btn_BaseTools_3 = nullptr; // tools menu
    TZQImgGdiBitBtn* Btn_BaseTools_4 = nullptr; // forum
    static constexpr int RightToolsWidth = 45;
    int get_RightToolsWidth() const;
    // Pages 0 and 1 are the hall and the area; rooms follow.
    static constexpr int FirstRoomPage = 2;
    static constexpr int TabHeight = 26;

    // Board cursors registered as screen cursors 3, 4 and 5.
    const QCursor* get_ScreenCursor(int id) const;

    // Menus: preset phrases, the user menu (its entries are the
    // TZQUserMenuMembers) and the tools menu.
    QMenu* PopMenu_User = nullptr;
    QMenu* PMnu_AssTol = nullptr;
    QMenu* Mnu_CrtSgfMaker = nullptr;
    QMenu* Mnu_CrtVdLkOn = nullptr;
    QMenu* Mnu_QPPC = nullptr;

    // The voice diagnosis window, owned by the hall frame.
    TDialogVoiceDict* dlg_vcdct = nullptr;
    // The result-animation popup; null without an animation player.
    std::unique_ptr<TDialogFlashCtrl> dlg_showflash;
    // The long-lived dialogs, created on demand by their owners; the main
    // window only switches their stay-on-top style around its modal dialogs.
    QPointer<QWidget> UsInfo_DLG, UsSetting_DLG, USSGF_DLG, USCCHS_QPDLG, USICHS_QPDLG, SVSGF_DLG,
        SVQPDLG_CCHS, SVQPDLG_ICHS, user_sgfsddlg, user_cchsqpdlg, user_ichsqpdlg, dlg_vdlist,
        dlg_cc_vdlist, dlg_ic_vdlist, dlg_unlist;

    // Room and game state shared with the rooms and dialogs.
    QList<int> FbdRm_EnterList;
    QList<int> FbdRm_ChatList;
    int RMNUM_CHATMSG = 0;
    bool Is_FullScreen = false;
    bool USIs_GmApping = false;
    bool USIs_GmRsting = false;
    bool UsIs_GmPlying = false;
    int study_PlayGmRoomNum = 0;

    // Dialogs and display.
    void showDlg_InCenter(QWidget* dlg);
    // Queues the text's box, then runs after; the boxes show one at a time,
    // each after the one in front has closed. False (and nothing queued)
    // while the same text is open or waiting.
    bool post_Notice(const QString& text, std::function<void()> after = {});
    // Runs a modal box or dialog that a receiver wants once the receiver has
    // returned, so the receive queue keeps draining while it is up. By then
    // anything may have changed: the call looks up again what it needs.
    void post_ModalRun(std::function<void()> run);
    int showModelDlg_InCenter(QDialog* dlg) override;
    void set_SmDlgsOnTop(bool isontop);
    void showDlg_Flash(int flashid);
    QString get_FlashFilePath(int flashid) const;
    void opt_FullScreen();
    void update_FormCaption() override;
    void update_RoomSoundAffect();
    void apply_SelfSetting();
    void set_SelfSysSetting();
    // Opens the settings dialog afresh, unless it is showing.
    void show_SettingDialog();
    void set_ResSkins();
    // Replaces every skin choice outside what the resource pack delivered.
    static void check_SettingInfo(TZQGOSettingInfoDic* settings, const TZQGoResourceMIX* res);
    const QString& get_ProgramFolder() const { return m_folder; }

    // Connection and login.
    void opt_Login() override;
    void dotrs_Login() override;
    void dotrs_LogOut() override;
    void dotrs_ReqUserSetInfo() override;
    void Show_LoginFrame();
    void Show_Hall();
    void auto_GetUsPwd(QString& usname, QString& uspwd) const;
    void auto_SaveUsPwd(const QString& usname, const QString& uspwd) override;
    void auto_DeleteUsPwd() override;
    void dts_SdHeartBeatToServer() override;
    void dts_RecServerHeartBeatInfo();
    void dts_SdNMNetDisconnectSelf() override;
    // The server's notice that the connection is broken: ERR_CONNECT and the
    // end, queued so that the receive drain that delivers it finishes first.
    void dts_AbnormalDisConnect() override;
    // Closes the window without the quit question (rooms closed, logout sent).
    void terminate_Form();
    bool is_Connected() const override { return Client_Socket.Connected(); }
    // The server accepted the login (the hall may still be waiting for its lists).
    bool is_LoggedIn() const override {
        return m_loginStage == LoginStage::LoggedIn || m_loginStage == LoginStage::InHall;
    }

    // UDP channel.
    void dotrs_PreCntSvByUdp();
    void to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff);
    void to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff, int bgpos,
                       int sdsize);
    // One datagram from sender:port; only the chosen route's relay is heard.
    void UDPSv_SysUDPRead(const QByteArray& data, const QString& sender, int senderPort);
    bool Is_HaveVoiceRm() const override;
    bool is_UdpProbing() const { return Timer_SysUdp.isActive(); }
    quint16 get_UdpLocalPort() const;
    // The chosen route's voice relay, where a teacher's microphone goes.
    const QString& get_SvUdpIp() const { return Sv_UdpIp; }
    int get_SvUdpPort() const { return Sv_UdpPort; }
    // Voice playback goes here; by default the wave-out component.
    std::function<void(const QByteArray&)> OnPlayVoice;
    // The live lesson voice's output; the lesson rooms open and close it.
    TACMWaveOut* ACWave_Out = nullptr;

    // Chat lines, preset phrases and user-state notices.
    QString get_ShowChatMsg(const QString& userid, const QString& msg, int cstype) const;
    QString get_ShowChatMsg(const QString& msg) const;
    QString get_ShowChatMsg(const QString& userid, int msgid, int cstype) const;
    QString get_ShowChatMsg(int msgid) const;
    QString parse_RecChatMsg(const QString& msg) const;
    QString get_SysTipsWordCivility() const override;
    TZQGoUserInfo* get_HallUserInfo(const QString& userid) const override;
    QStringList get_SysChsRmOpeInfos() const;
    bool is_ChineseApp() const;
    static int preMsg_TrsToCmd(int group, int index);
    QString preMsg_TrsCmdToStr(int cmd) const;
    void preMsg_SetRmNum(int rmnum) override { RMNUM_CHATMSG = rmnum; }
    void PreChatMenuItemClick(QAction* item);
    QString build_UserStateText(const QString& userid, const QString& nickname,
                                const QString& statekey) const;
    void do_SendUsCmd(const QString& userid, const QString& cmdmsg) override;
    void dotrs_SendPreChatMsg(int msgid) override;
    void dotrs_ReqUpdateUserSetInfo(const USER_SETTING& ustinfo) override;

    // Rooms (CMainFormRooms.cpp).
    void set_RoomMakers(TZQRoomMakers makers);
    const TZQRoomMakers& get_RoomMakers() const { return m_makers; }
    // The Go room bean, handed over by the program; none until then.
    void set_GoTrsBean(std::unique_ptr<TZQGoTrsBeanInterface> bean);
    TZQGoTrsBeanInterface* get_GoTrsBean() const { return m_goBean.get(); }
    // The chess beans, handed over by the program; until then beans that know no room.
    void set_ChessTrsBeans(std::unique_ptr<TZQCChsTrsBean> cchs, std::unique_ptr<TZQIChsTrsBean> ichs);
    TZQCChsTrsBean& get_CChsTrsBean() const override { return *m_cchsBean; }
    TZQIChsTrsBean& get_IChsTrsBean() const override { return *m_ichsBean; }
    const TZQGONETActionContext& get_NetContext() const { return m_ctx; }
    TZQGoFrameInterface* get_RoomFrame(int roomid, int& tbindex) const;
    TZQGoFrameInterface* get_RoomFrame(int roomid) const;
    QList<TZQGoFrameInterface*> get_AllRoomFrame() const;
    TZQGoFrameInterface* get_NowOpenRoomFrame() const;
    // A Go frame of room type 2 or 3 with that number.
    TZQGoPlayRoomInterface* get_GamePlayRoom(int roomid) const;
    // The play room of that number as the receiver of its game's events.
    TZQGoGameEventsInterface* get_GameEventsRoom(int roomid) const;
    TZQGoFrameInterface* get_RoomSchool(int& tbindex) const;
    TZQGoFrameInterface* get_RoomVdLkOn() const;
    bool rm_IsInGming(int rmid) const;
    bool is_InForbitEnterRm(int rmid) const { return FbdRm_EnterList.contains(rmid); }
    bool is_InForbitChatRm(int rmid) const { return FbdRm_ChatList.contains(rmid); }
    bool can_CrtPlayRoom() const { return true; }
    // The one tab maker: the frame becomes the last, active page.
    int crt_RoomTab(TZQGoFrameInterface* frame, const QString& caption, int picture);
    void game_Ready(int roomid);
    void game_Arrange(int roomid);
    void dotrs_FirstShowGmReqDlg(int roomid, const QString& user_challenger);
    void game_goStone(int px, int py, int stcol, int roomid);
    void game_goMark(int px, int py, int roomid, QChar addmark);
    // Window messages 2024 to 2030, as direct calls.
    void WMCloseRoom(int roomid);
    void WMGoStone(int roomid, quint32 packed);
    void WMGoMark(int roomid, quint32 packed);
    void WMLookOnMarkDead(quint32 packed);
    void WMDelMsgDlg(int dlgid);
    void WMCloseRoomNoSend(int roomid);
    // A list dialog closed (1 courseware, 2 recordings): a fresh hidden one
    // takes its place and its room may open it again.
    void WMRenewListDlg(int kind) override;
    // The Go courseware (1) or recording (2) list dialog; created hidden when
    // asked to and there is none.
    TDialogServItemList* get_ServListDlg(int kind, bool create);
    // That dialog, made when missing and shown centred when hidden.
    TDialogServItemList* show_ServListDlg(int kind);
    // The download progress of a courseware (head 173) or recording answer
    // (183, and 30357 / 20357 of the chess games).
    void show_ListDlgProgress(int msghd, int msgsize, int recsize);
    // The Go recorded-lesson player in its tab: one at a time, never beside a voice room.
    void dotrs_CrtRecoreViewRoom();
    // The chess recorded-lesson players, -300 and -200, from their menu
    // entries: one at a time, never beside a voice room.
    void dotrs_CrtIChsRecoreViewRoom();
    void dotrs_CrtCChsRecoreViewRoom();
    void crt_ChessRecdLkOnRm(int chesskind);
    void connect_ChessVdLkOnMenus();
    QString get_QiPuRtPath_Go() const;
    QString get_QiPuRtPath_CChs() const;
    QString get_QiPuRtPath_IChs() const;
    void set_RmDlgCanSdDgm(int room_num, bool cansd);
    void forbid_AllDlgSdDgm();
    void do_ShowUserSGFDialog(const QString& sgfinfo);
    // The one way to open a chess game's record study dialog (game kind 2 or 3):
    // nothing while that game's dialog is shown, otherwise a new one takes the
    // place of the hidden one. False when nothing opened.
    bool open_ChessStudyDialog(int chesskind, const TZQChessStudyOpening& opening);
    // A record from a user's record list that opened no study dialog: the
    // list is usable again (enableList), and the user sees why: the study
    // dialog already shown (shownStudy) comes to the front, or else the
    // record did not read.
    void tell_StudyRefused(QWidget* shownStudy, const std::function<void()>& enableList);
    // The Go record viewer from the tools menu; a second choice shows the open tab.
    void dotrs_CrtQPPcRm_GO();
    // The chess record review rooms, -302 and -202: a second use activates the tab.
    void dotrs_CrtQPPcRm_IC();
    void dotrs_CrtQPPcRm_CC();
    // The Go record maker from the tools menu; a second choice shows the open tab.
    void dotrs_CrtSGFMakerRoom();
    void refresh_PlayGoRoomSGF();
    void PopMenu_UserPopup();
    // Whoever opens PopMenu_User on a user prepares its entries with the
    // rules every user menu follows.
    void set_UserMenuOpe(const TZQUserMenuFacts& facts);
    void dotrs_ShowReqSdMsgDlg(const QString& usid) override;
    // Who and where the user menu was opened on.
    USER_POPMENUOPE UsOpeMenu_rec;
    // What the room told the rules when it last opened the menu.
    TZQUserMenuFacts UsOpeMenu_facts;
    QAction* MenuUs_MoneySeparator = nullptr;
    QAction* MenuUs_ManagerSeparator = nullptr;
    // The open short-message dialogs.
    TZQDlgListMng MsgDlg_List;

    void dotrs_UserEnterRoom(int roomid, const QString& usid) override;
    void dotrs_UserExitRoom(int roomid, const QString& usid) override;
    void net_GMRMNtMngResult(int rmid, int resid) override;
    void dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) override;
    void dotrs_CloseCurRoom(int roomid, bool ntsd) override;
    void dts_SdSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) override;
    void dts_RecUsCNotRspGmAppByRmOvFw(const QString& useid) override;
    void dts_RecRmOvFwByGmApp(const QString& useid, int chesstype) override;
    void dotrs_CrtGameRoom(int roomid) override;
    void dotrs_CrtGameRoom(int roomid, const QString& user_room,
                           const QString& user_challenger) override;
    void fupan_RecCanDiscuss(int rmnum) override;
    void fupan_RecToDiscuss(int rmnum, bool isdis) override;
    void fupan_RecToOwnDiscuss(int rmnum, const QString& usid) override;
    void fupan_RecUsOwnerRecPower(int rmnum) override;
    void fupan_RecDSAddStone(int rmnum, int px, int py, int stcol) override;
    void fupan_RecDSAddMark(int rmnum, int px, int py, QChar mark) override;
    void fupan_RecDSClrMarks(int rmnum) override;
    void fupan_RecDSGoJump(int rmnum, int stdx) override;
    void fupan_RecDSGoNext(int rmnum) override;
    void fupan_RecDSGoNext5(int rmnum) override;
    void fupan_RecDSGoPres(int rmnum) override;
    void fupan_RecDSGoPres5(int rmnum) override;
    void fupan_RecDSGoStart(int rmnum) override;
    void fupan_RecDSToStudyOnly(int rmnum) override;
    void fupan_RecDSToStudyPlay(int rmnum) override;
    void net_LKONAPPCalc(int rmid, const QString& usid) override;
    void net_LKONAppRegRet(int rmid, const QString& usid) override;
    void net_LKONAppStdOff(int rmid, const QString& usid) override;
    void net_LKONCalcOver(int rmid, const QString& usid) override;
    void net_LKONCalcResult(int rmid, const QString& winner, const QString& winscore) override;
    void net_LKONCancelCalc(int rmid, const QString& usid) override;
    void net_LKONGMSurrend(int rmid, const QString& usid) override;
    void net_LKONGMTimeFlow(int rmid, const QString& usid) override;
    void net_LKONGoPass(int rmid, const QString& usid, int bstime, int secct) override;
    void net_LKONGoStone(int rmid, int lefttime, int secct, int posx, int posy, int stcol) override;
    void net_LKONRespCalc(int rmid, const QString& usid, bool isagree) override;
    void net_LKONRespRegRet(int rmid, const QString& usid, bool isagree) override;
    void net_LKONRespStdOff(int rmid, const QString& usid, bool isagree) override;
    void net_LKONStoneMarkDBAlive(int rmid, int posx, int posy, int stcol) override;
    void net_LKONStoneMarkDead(int rmid, int posx, int posy, int stcol) override;

    // Game invitations, terms and the start (CMainFormGame.cpp).
    void dotrs_GMApply(const QString& userid) override;
    void dotrs_RecGMApply(const QString& userid) override;
    void dotrs_SetGmRmChallanger(int roomid, int isok) override;
    void dotrs_ShowGmReqDlg(int roomid, const TZQGOGameRuleInfo& ruleinfo) override;
    void dotrs_EditGameArrange(int roomid, const TZQGOGameRuleInfo& ruleinfo);
    void dotrs_GMPlayOK(int roomid) override;
    void dotrs_GMPlayCancel(int roomid) override;
    void dotrs_GMStart(int roomid);
    void dotrs_GMBegin(int roomid, const QString& black_userid, bool isnet) override;
    // The invitation's countdown tick in ms (0: the dialog's own), for tests.
    int InvateTickMs = 0;

    void open_WebLink(const QString& address) override;

    // Closing. Whether a game of any kind is being played in a room.
    bool is_GameInPlay() const;
    bool close_AllRoomsQuery();
    bool close_AllRoomsAndLogOut();

    // TZQGoNetFrameSender
    void net_SendMsg(const QByteArray& Buf) override;
    // TZQGoNetReceiveSink
    void show_MsgRecLength(int msghd, int msgsize, int recsize) override;
    void opt_netcommand(TZQGONETSERMessage& msginfo) override;
    void net_StreamBroken() override;

    // TZQGoMainFormInterface
    void opt_Error(int errorcode) override;
    QString get_SelfUserId() const override;
    void dotrs_LoginOk() override;
    void dotrs_LoginFail() override;
    void dotrs_RecInfoOver() override;
    void dotrs_UDPOK() override;
    void do_ReceiveUsCmd(const QString& userid, const QString& cmdmsg) override;

    // The hall's lists, information pane and requests (CMainFormHall.cpp).
    void dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) override;
    int dotrs_RmInfoUpdate(TZQGoRoomInfoPtr newrm) override;
    void dotrs_RecServDelRoom(int rmid) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) override;
    void dotrs_RspAddUserToSAct(int usertype, TZQGoUserInfoPtr usinfo) override;
    void dotrs_RspDelUserToSAct(int usertype, const QString& usid) override;
    void dotrs_AppComInRoom(int roomid) override;
    void dotrs_SendChatTxtMsg(int rmid, const QString& sdmsg) override;
    void dotrs_ReqUserInfo(const QString& usid, bool isusid) override;
    void dotrs_ReqAddUserToSAct(int usertype, const QString& usid) override;
    void dotrs_ReqDelUserToSAct(int usertype, const QString& usid) override;
    void dotrs_ReqAppTrsVirMoney(const QString& usid) override;
    void dotrs_UserReqTickOffPtFormByMng(const QString& usid) override;
    void dotrs_UserReqForbidMsgPtFormByMng(const QString& usid) override;
    void dotrs_RecGMResponse(int resint, const QString& useid) override;

    // User information, positions, money transfers and bets (CMainFormUsers.cpp).
    void dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo& usinfo,
                                 const QList<UserPos_Info>& posinfo) override;
    // A user's Go records: the list dialog USSGF_DLG and one record on a look-on board.
    TZQUserSGFDialogInterface* get_UserSGFDialog() const;
    // False, with nothing sent, while the Go study window is shown.
    bool dotrs_ReqUserSGFListSingle(const QString& usid, const QString& usnick, int pageindex);
    void dotrs_GetRspUserSGFListSingle(const QList<ZQGoSGF_Info>& sgflist) override;
    void dotrs_ReqUserSGFInfoSingle(const QString& sgfnum);
    void dotrs_GetRspUserSGFInfoSingle(const QString& sgfinfo) override;
    // Not the own user, and in neither the friends nor the blocked list.
    bool can_AddToOwnLists(const QString& usid) const;
    void dotrs_RspAppTrsVirMoney(const QString& usid, const QString& usnick,
                                 const QString& selfmoney, const QString& othermoney) override;
    void dotrs_ReqTrsVirMoney(const QString& usid, const QString& trsmoney) override;
    void dotrs_RspTrsVirMoney(const QString& selfmoney) override;
    void dotrs_ReqUserPostion(const QString& usid, bool isusid) override;
    void dotrs_GetRspUserPostion(const QString& usid, const QString& usnick,
                                 const QString& usposid, int uslevel,
                                 const QList<UserPos_Info>& posinfo) override;
    // The face picker, made on first use; a face picked goes to the end of
    // input. It opens at the widget given, else at the input.
    TDialogFaceImgs* DLG_IMGFACES = nullptr;
    TDialogFaceImgs* get_FaceDialog();
    void add_FaceToChat(QLineEdit* input, QWidget* at = nullptr) override;
    // A Go room of that number that takes stakes; null otherwise.
    TZQGoBetRoomInterface* get_BetRoom(int rmid) const;
    void dotrs_AppBet(int rmid);
    void dotrs_ReqToBet(int rmid, int stcol, qint64 betmoney);
    void dotrs_RspAppBet(int rmid, const QString& usmoney) override;
    void dotrs_ResToBet(int rmid, const QString& usmoney) override;
    void dotrs_GetRmBetInfo(int rmid, const TZQGOBetInfo& btinfo) override;
    void dotrs_GetRmBetInfoUpdt(int rmid, int stcol, const QString& usid, const QString& usnick,
                                const QString& betmoney) override;
    // The own invitation, message and bet flags kept by the server.
    void dotrs_RspUserSetInfo(const USER_SETTING& ust_info) override;

    // Short messages, moderation of the own user and the manager call
    // (CMainFormSocial.cpp).
    void dotrs_UserRecSendShortMsg(const QString& usid, const QString& shdmsg) override;
    void dotrs_ShowRecSdMsgDlg(const QString& usid, const QString& shdmsg);
    void dotrs_UserRecTickOffRm(int rmid, bool isrmowner) override;
    void dotrs_UserRecForbidMsg(int rmid, bool isrmowner) override;
    void dotrs_UserRecPermitMsg(int rmid) override;
    void dotrs_UserBeTickOffPtForm() override;
    void dotrs_UserBeForbitMsgAll() override;
    void dotrs_NtMngBeCalled(int rmid, const QString& usid, int callrst) override;
    // A system line in an open Go room: the play rooms and the lesson rooms.
    void dotrs_ShowSysInfoInRoom(int roomid, const QString& msg);
    void dotrs_UserReqSendShortMsg(const QString& usid, const QString& shdmsg) override;
    void dotrs_UserReqTickOffRm(int rmid, const QString& usid) override;
    void dotrs_UserReqForbidMsg(int rmid, const QString& usid) override;
    void dotrs_UserReqPermitMsg(int rmid, const QString& usid) override;
    void dotrs_UserReqTickOffRmByMng(int rmid, const QString& usid) override;
    void dotrs_NTMngJdgGMLoss(int rmid, int resid) override;
    void dotrs_USCallNTMNG(int rmid, int callrsint) override;
    // The countdown of the manager-call question in seconds.
    static constexpr int ManagerCallSeconds = 15;
    // The level text of a user in a game: 1 Go, 2 Chinese chess, 3 international chess.

    // TZQGoMainFormGoInterface: the Go play rooms, their watchers, reviews,
    // bets, lessons and record lists come later; until then the receivers
    // below do nothing.
    void dotrs_PlayGoStone(int roomid, int posx, int posy, int stcol, int bstime,
                           int secct) override;
    void dotrs_PlayPassOne(int roomid, int bstime, int secct) override;
    void dotrs_GMTimeFlow(int roomid) override;
    void dotrs_GMRegRequest(int roomid) override;
    void dotrs_GMRegResponse(int roomid, bool isagree) override;
    void dotrs_GMStdOffRequest(int roomid) override;
    void dotrs_GMStdOffResponse(int roomid, bool isagree) override;
    void dotrs_GMAPPCalcReq(int roomid) override;
    void dotrs_GMAPPCalcRsp(int roomid, bool isagree) override;
    void dotrs_GMSurrend(int roomid) override;
    void dotrs_GMNotValid(int roomid) override;
    void dotrs_GMCalcDeadStone(int roomid, int posx, int posy, int stcol) override;
    void dotrs_GMCalcDBAlive(int roomid, int posx, int posy, int stcol) override;
    void dotrs_GMCalOVERReq(int roomid) override;
    void dotrs_GMCalResultReq(int roomid, const QString& winner, const QString& score) override;
    void dotrs_GMCalAgreeRst(int roomid) override;
    void dotrs_GMContinue(int roomid) override;
    void dotrs_DisConnectSomeOne(int roomid, const QString& usid, const QString& usnick) override;
    void dotrs_DisConnectUserGmLose(int roomid, const QString& loseusid,
                                    const QString& loseusnick) override;
    void dotrs_GmFailByDisconnect(int roomid) override;
    void dotrs_RecRMReGMQuery(int roomid, int regmstus) override;
    void dotrs_RecCHRspReGM(int roomid, bool isagree) override;
    void dotrs_RspReGM(int roomid) override;
    void dotrs_RspReGM(int roomid, const QString& blackuser) override;
    // Go lessons (CMainFormLessons.cpp): the two lecture rooms opened, joined and fed.
    void dotrs_CrtSchoolRoom(int roomid, bool issound) override;
    void dotrs_CmUserToSCLRM(int roomid, const QString& usid, int usport) override;
    void dotrs_CrtStudyLookOnRM(int roomid, bool issound, const QString& sgfstr,
                                const QString& rmowner, int usport, const QStringList& uslist,
                                int stepindex) override;
    void dotrs_CrtStudyLookOnRM(int roomid, bool issound, const QString& sgfstr,
                                const QString& rmowner, int usport, const QStringList& uslist,
                                int stepindex, const QList<TZQGoStone>& ststones,
                                const QList<Stone_Mark>& stmarks) override;
    void dotrs_CrtStudyLookOnRM(int roomid, bool issound, int bdsize, const QString& rmowner,
                                int usport, const QStringList& uslist,
                                const QList<TZQGoStone>& stones,
                                const QList<Stone_Mark>& marks) override;
    void dotrs_CrtStudyLookOnRM(int roomid, bool issound, int bdsize, const QString& rmowner,
                                int usport, const QStringList& uslist,
                                const QList<TZQGoStone>& stones,
                                const QList<TZQGoStone>& ststones, const QList<Stone_Mark>& marks,
                                const QList<Stone_Mark>& stmarks) override;
    void dotrs_SclLkOnRmGoStone(int roomid, int posx, int posy, int stcol) override;
    void dotrs_SclLkOnRmGoMark(int roomid, int posx, int posy, QChar mark) override;
    void dotrs_SclLkOnRmClrMark(int roomid) override;
    void dotrs_SclLkOnRmGoPres(int roomid) override;
    void dotrs_SclLkOnRmGoPres5(int roomid) override;
    void dotrs_SclLkOnRmGoStart(int roomid) override;
    void dotrs_SclLkOnRmGoNext(int roomid) override;
    void dotrs_SclLkOnRmGoNext5(int roomid) override;
    void dotrs_SclLkOnRmGoJump(int roomid, int stepindex) override;
    void dotrs_SclLkOnRmRBdSz(int roomid, int bdsize) override;
    void dotrs_SclLkOnRmLoadSGF(int roomid, const QString& sgfstr) override;
    void dotrs_SclLkOnRmBgPlay(int roomid) override;
    void dotrs_SclLkOnRmEndPlay(int roomid) override;
    void dotrs_SclLkOnRmClrSGF(int roomid) override;
    // The students' room of that number; null for any other room.
    TZQGoStudyLookOnInterface* get_StudyLookOnRoom(int roomid) const;
    void dotrs_RspSRVSGFUNLIST(int srchkey, const QList<ZQGoSGFUN_Info>& sgfunlist) override;
    void dotrs_RspSRVVIDLIST(int srchkey, const QList<ZQGoVid_Info>& vidlist) override;
    void dotrs_RspSRVSGFUNINFO(const QString& sgfuninfo) override;
    void dotrs_RspSRVVIDINFO(const QByteArray& vidinfo) override;
    // The server's courseware and recording lists: a page, and one item.
    void dotrs_ReqSRVSGFUNLIST(int srchkey, const QString& srchtext, int pgidx);
    void dotrs_ReqSRVSGFUNINFO(const QString& unid, const QString& pwd);
    void dotrs_ReqSRVVIDLIST(int srchkey, const QString& srchtext, int pgidx);
    void dotrs_ReqSRVVIDINFO(const QString& vidid, const QString& pwd);

    // Centres a dialog or frame over the main window.
    void center_Widget(QWidget* widget) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void send_GMApplyAnswer(int code, const QString& userid);
    void show_GMApplyDialog(const QString& userid, const QString& text);
    QString get_PlayerLabel(const TZQGoUserInfo& user) const;
    TZQGOGameRuleInfo take_DialogTerms(const TDialogGameRequest& dialog) const;
    void refuse_Arrangement(int roomid);
    TZQRoomMakers m_makers;
    QString get_ServerRoomCaption(int roomid, const QString& kindword) const;
    TZQGoPlayRoomInterface* crt_GoPlayRoomTab(int roomid);
    TZQGoPlayRoomInterface* get_WatchedGoRoom(int rmid) const;
    // Hands a room's chat line to the bean of the room's game.
    void dotrs_RoomChatMsg(int roomid, const QString& userid, const QString& msg);
    void dotrs_RoomChatMsg(int roomid, const QString& userid, int msgid);
    QString get_QiPuRtPath(const QString& game) const;
    QList<QWidget*> get_StudyDialogs() const;
    void connect_UserMenu();
    // The chess entries of the record review menu, and the chess record lists held from the start.
    void connect_ChessQPPcMenus();
    // A chess entry of a tools menu, named, opening its room by game kind.
    void connect_ChessToolItem(QMenu* menu, int item, const char* name, int chesskind,
                               void (TMainForm::*open)(int));
    void hold_ChessRecordDialogs();
    void crt_ChessQPPcRm(int chesskind);
    explicit TMainForm(const QString& programFolder);
    bool FormCreate();
    void ini_Fonts();
    void build_Layout();
    void build_RightTools();
    void build_Menus();
    void ini_ScreenCursors();
    void ini_HallRmImages();
    void ini_RoomIconList();
    void ini_UserIconList();
    void ini_PreChatMenu();
    void ini_FormCaptions();
    void ini_Sockets();
    void layout_Body();
    QMargins get_PageMargins() const;
    void PageControl_MainChange();
    void draw_Backgrounds();
    void Btn_BaseToolsClick(int button);
    // The room frames of pages 2 and up.
    QList<QWidget*> get_RoomPages() const;
    // The own record or a user the hall knows; null for anyone else.
    const TZQGoUserInfo* find_User(const QString& userid) const;
    int ask_Question(const QString& caption, const QString& text);
    void Client_SocketConnect();
    void Client_SocketRead();
    void Client_SocketDisconnect();
    void Client_SocketError(int errorCode);
    void Timer_NMNetDisctTimer();
    void Timer_SysUdpTimer();
    void Timer_LoginWaitTimer();
    // Back to the login inputs after a refused or timed-out login.
    void back_ToLoginInputs();
    void play_Voice(const QByteArray& voice);
    void UDPSv_SysRead();
    // Shows ERR_CONNECT once and ends the client.
    void end_ByLostConnection();
    void end_Program();
    void show_Text(const QString& text) const;
    // Shows the notice in front, from a queued call.
    void show_FrontNotice();

    static TMainForm* s_instance;

    QString m_folder;
    QWidget* m_body = nullptr;
    std::map<int, QCursor> m_screenCursors;

    platform::ClientSocket Client_Socket;
    QUdpSocket* UDPSv_Sys = nullptr;
    QTimer Timer_NMHtBt;
    QTimer Timer_NMNetDisct;
    QTimer Timer_SysUdp;
    QTimer Timer_LoginWait;
    int m_loginWaitInterval = LoginWaitInterval;
    enum class LoginStage { Idle, Connecting, LoggedIn, InHall };
    LoginStage m_loginStage = LoginStage::Idle;
    // Error codes whose box is open or about to open.
    bool m_errorBoxOpen = false;
    bool m_endAfterErrorBox = false;
    // Notices whose box is open (the first) or waiting.
    struct PendingNotice {
        QString text;
        std::function<void()> after;
    };
    QList<PendingNotice> m_notices;
    // The main window tried the voice output since a room last had it open.
    bool m_voiceOutTried = false;
    int m_heartBeatInterval = HeartBeatInterval;
    int m_watchdogInterval = WatchdogInterval;

    TZQGONETActionContext m_ctx;
    // The three games' transaction beans.
    std::unique_ptr<TZQCChsTrsBean> m_cchsBean;
    std::unique_ptr<TZQIChsTrsBean> m_ichsBean;
    std::unique_ptr<TZQGoTrsBeanInterface> m_goBean;
    QString Sv_UdpIp;
    int Sv_UdpPort = 0;
    QByteArray Rec_Bytes;
    bool is_autoclose = false;
    bool Is_TerminaForm = false;
    bool m_ended = false;
    bool m_closing = false;
};
