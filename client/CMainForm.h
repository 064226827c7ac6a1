#pragma once

#include "controls/CZQForm.h"
#include "platform/socket/ClientSocket.h"
#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGoMainFormInterface.h"
#include "protocol/CZQGoNetReceiveSink.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

class QFont;
class QStackedWidget;
class QTabWidget;
class QUdpSocket;
class TACMWaveOut;
class TDialogWaitSvInfo;
class TFrameHall;
class TFrameLogin;
class TZQGOLangDic;
class TZQGOSettingInfoDic;
class TZQGoResourceMIX;
class TZQGoServerListDic;
class TZQGoUserInfo;
class TZQGoUtils;
class TZQWordShield;

// The client's one main window: owner of the connection, the UDP endpoint, the
// timers, the shared services, the own user record, and the login and hall
// frames. Every loss of the connection ends the client after ERR_CONNECT.
class TMainForm : public TZQForm, public TZQGoMainFormInterface, public TZQGoNetReceiveSink {
public:
    static constexpr int HeartBeatInterval = 120000;
    static constexpr int WatchdogInterval = 240000;
    static constexpr int UdpProbeInterval = 1000;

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

    // Shared services.
    TZQGoResourceMIX* RES_MIX = nullptr;
    TZQGOLangDic* LANG_DIC = nullptr;
    TZQGoServerListDic* SERVLIST_DIC = nullptr;
    TZQWordShield* WORDSHIELD_DIC = nullptr;
    TZQGOSettingInfoDic* SETTING_DIC = nullptr;
    TZQGoUserInfo* USER_INFO = nullptr;
    TZQGoUtils* NetTrans_Util = nullptr;
    QFont* SFT_SMALL = nullptr;
    QFont* SFT_NORM = nullptr;
    QFont* SFT_BIG = nullptr;
    QFont* SFT_XBIG = nullptr;

    TFrameLogin* frame_login = nullptr;
    TFrameHall* frame_hall = nullptr;
    TDialogWaitSvInfo* SW_DLG = nullptr;
    QTabWidget* PageControl_Main = nullptr;

    // Connection and login.
    void opt_Login();
    void dotrs_Login();
    void dotrs_LogOut();
    void dotrs_ReqUserSetInfo();
    void Show_LoginFrame();
    void Show_Hall();
    void auto_GetUsPwd(QString& usname, QString& uspwd) const;
    void auto_SaveUsPwd(const QString& usname, const QString& uspwd);
    void auto_DeleteUsPwd();
    void dts_SdHeartBeatToServer();
    void dts_RecServerHeartBeatInfo();
    void dts_SdNMNetDisconnectSelf();
    void dts_AbnormalDisConnect();
    // Closes the window without the quit question (rooms closed, logout sent).
    void terminate_Form();
    bool is_Connected() const { return Client_Socket.Connected(); }

    // UDP channel.
    void dotrs_PreCntSvByUdp();
    void to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff);
    void to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff, int bgpos,
                       int sdsize);
    // One datagram from sender:port; only the chosen route's relay is heard.
    void UDPSv_SysUDPRead(const QByteArray& data, const QString& sender, int senderPort);
    bool Is_HaveVoiceRm() const;
    bool is_UdpProbing() const { return Timer_SysUdp.isActive(); }
    quint16 get_UdpLocalPort() const;
    // Voice playback goes here; by default the wave-out component.
    std::function<void(const QByteArray&)> OnPlayVoice;

    // Closing.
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
    void dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) override;
    int dotrs_RmInfoUpdate(TZQGoRoomInfoPtr newrm) override;
    void dotrs_UserEnterRoom(int roomid, const QString& usid) override;
    void dotrs_UserExitRoom(int roomid, const QString& usid) override;
    void dotrs_RecServDelRoom(int rmid) override;
    void dotrs_UDPOK() override;
    void do_ReceiveUsCmd(const QString& userid, const QString& cmdmsg) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, const QString& msg) override;
    void dotrs_ShowChatMsg(int roomid, const QString& userid, int msgid) override;
    void dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo& usinfo,
                                 const QList<UserPos_Info>& posinfo) override;
    void dotrs_GetRspUserPostion(const QString& usid, const QString& usnick, const QString& usposid,
                                 int uslevel, const QList<UserPos_Info>& posinfo) override;
    void dotrs_RspAddUserToSAct(int usertype, TZQGoUserInfoPtr usinfo) override;
    void dotrs_RspDelUserToSAct(int usertype, const QString& usid) override;
    void dotrs_RspAppTrsVirMoney(const QString& usid, const QString& usnick,
                                 const QString& selfmoney, const QString& othermoney) override;
    void dotrs_RspTrsVirMoney(const QString& selfmoney) override;
    void dotrs_RspUserSetInfo(const USER_SETTING& ust_info) override;
    void dotrs_UserRecSendShortMsg(const QString& usid, const QString& shdmsg) override;
    void dotrs_UserRecTickOffRm(int rmid, bool isrmowner) override;
    void dotrs_UserRecForbidMsg(int rmid, bool isrmowner) override;
    void dotrs_UserRecPermitMsg(int rmid) override;
    void dotrs_UserBeTickOffPtForm() override;
    void dotrs_UserBeForbitMsgAll() override;
    void net_GMRMNtMngResult(int rmid, int resid) override;
    void dotrs_NtMngBeCalled(int rmid, const QString& usid, int callrst) override;
    void dts_RecSmcDgm(int rmid, const ZQMornaSmcDgm_Info& sminfo) override;

    // Centres a dialog or frame over the main window.
    void center_Widget(QWidget* widget) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit TMainForm(const QString& programFolder);
    bool FormCreate();
    void build_Layout();
    void ini_Sockets();
    void Client_SocketConnect();
    void Client_SocketRead();
    void Client_SocketDisconnect();
    void Client_SocketError(int errorCode);
    void Timer_NMNetDisctTimer();
    void Timer_SysUdpTimer();
    void UDPSv_SysRead();
    // Shows ERR_CONNECT once and ends the client.
    void end_ByLostConnection();
    void end_Program();
    void show_Text(const QString& text) const;

    static TMainForm* s_instance;

    QString m_folder;
    QWidget* m_body = nullptr;
    QWidget* Panel_FrameLogin = nullptr;
    QWidget* Panel_FrameAll = nullptr;

    platform::ClientSocket Client_Socket;
    QUdpSocket* UDPSv_Sys = nullptr;
    TACMWaveOut* ACWave_Out = nullptr;
    QTimer Timer_NMHtBt;
    QTimer Timer_NMNetDisct;
    QTimer Timer_SysUdp;
    int m_heartBeatInterval = HeartBeatInterval;
    int m_watchdogInterval = WatchdogInterval;

    TZQGONETActionContext m_ctx;
    QString Sv_UdpIp;
    int Sv_UdpPort = 0;
    QByteArray Rec_Bytes;
    bool is_autoclose = false;
    bool Is_TerminaForm = false;
    bool m_ended = false;
};
