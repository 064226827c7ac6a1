#include "client/CMainForm.h"

#include "client/CFrameHall.h"
#include "client/CFrameLogin.h"
#include "dlgfrms/CDialogWaitSvInfo.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/secret/SecretStore.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQGoUtils.h"
#include "shell/CZQWordShield.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>
#include <QtWidgets/QTabWidget>

#include <array>
#include <utility>

TMainForm* TMainForm::s_instance = nullptr;

namespace {

constexpr int UdpReceiveBuffer = 1024;
constexpr int VoiceLeadLength = 850;
constexpr int VoiceMinLength = 100;

// Server codes with a text of their own; code 1000 also closes the window.
constexpr std::array<std::pair<int, QString TZQGOLangDic::*>, 13> ErrorTexts{{
    {1000, &TZQGOLangDic::ERR_CONNECT},
    {1001, &TZQGOLangDic::ERR_NETMSG},
    {3001, &TZQGOLangDic::ERR_LOGINED},
    {3002, &TZQGOLangDic::ERR_UNPWD},
    {9001, &TZQGOLangDic::ERR_RMFLOW},
    {9002, &TZQGOLangDic::ERR_RMUserFLOW},
    {9003, &TZQGOLangDic::ERR_RMUNPWD},
    {9004, &TZQGOLangDic::ERR_RMNOTEXIST},
    {9010, &TZQGOLangDic::ERR_NOVDUSBYBOC},
    {9012, &TZQGOLangDic::ERR_BOCBEENCREATE},
    {9013, &TZQGOLangDic::ERR_GMOVERBOCNO},
    {13001, &TZQGOLangDic::ERR_USERNOTEXISTMSG},
    {14001, &TZQGOLangDic::ERR_DSTREJECTSHTMSG},
}};

const platform::SecretStore& login_Store() {
    static const platform::SecretStore store(QStringLiteral("ZQGo"));
    return store;
}

} // namespace

std::unique_ptr<TMainForm> TMainForm::create_MainForm(const QString& programFolder) {
    std::unique_ptr<TMainForm> form(new TMainForm(programFolder));
    if (!form->FormCreate())
        return nullptr;
    return form;
}

TMainForm::TMainForm(const QString& programFolder) : m_folder(programFolder) {
    s_instance = this;
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(800, 600);
    resize(792, 560 + TitleHeight);
    OnProgramEnd = [] { QCoreApplication::exit(0); };
}

TMainForm::~TMainForm() {
    // Our own teardown closes the socket; that is no lost connection.
    is_autoclose = true;
    Client_Socket.OnDisconnect = nullptr;
    Client_Socket.OnError = nullptr;
    Client_Socket.Close();
    if (UDPSv_Sys)
        UDPSv_Sys->close();
    delete SW_DLG;
    if (ACWave_Out)
        ACWave_Out->Close();
    delete WORDSHIELD_DIC;
    delete SETTING_DIC;
    delete RES_MIX;
    delete LANG_DIC;
    delete SERVLIST_DIC;
    delete USER_INFO;
    delete NetTrans_Util;
    delete SFT_SMALL;
    delete SFT_NORM;
    delete SFT_BIG;
    delete SFT_XBIG;
    if (s_instance == this)
        s_instance = nullptr;
}

bool TMainForm::FormCreate() {
    RES_MIX = new TZQGoResourceMIX(m_folder);
    if (!RES_MIX->res_OK) {
        platform::MessageBox::show(QStringLiteral("fetal error,please redownload the program!"));
        return false;
    }
    LANG_DIC = new TZQGOLangDic(m_folder);
    SERVLIST_DIC = new TZQGoServerListDic(m_folder);
    if (SERVLIST_DIC->Server_List.isEmpty()) {
        show_Text(LANG_DIC->ERR_SERVERLIST);
        return false;
    }
    WORDSHIELD_DIC = new TZQWordShield(m_folder);
    SETTING_DIC = new TZQGOSettingInfoDic(true);
    USER_INFO = new TZQGoUserInfo();
    NetTrans_Util = new TZQGoUtils(*this);
    SFT_SMALL = new QFont(SETTING_DIC->INFO_FONT_NAME, 9);
    SFT_NORM = new QFont(SETTING_DIC->INFO_FONT_NAME, 10);
    SFT_BIG = new QFont(SETTING_DIC->INFO_FONT_NAME, 11);
    SFT_XBIG = new QFont(SETTING_DIC->INFO_FONT_NAME, 14);
    setFont(*SFT_BIG);

    m_ctx.tables = &TZQGONETActionCatalogue::get_Tables();
    m_ctx.main = this;

    build_Layout();
    m_ctx.hall = frame_hall;
    ini_Sockets();
    Set_ZQTitle(LANG_DIC->APP_TITLE);
    setWindowTitle(LANG_DIC->APP_TITLE);
    Show_LoginFrame();
    return true;
}

void TMainForm::build_Layout() {
    m_body = new QWidget(this);
    Panel_FrameLogin = new QWidget(m_body);
    Panel_FrameLogin->setObjectName(QStringLiteral("Panel_FrameLogin"));
    frame_login = new TFrameLogin(*this, Panel_FrameLogin);

    Panel_FrameAll = new QWidget(m_body);
    Panel_FrameAll->setObjectName(QStringLiteral("Panel_FrameAll"));
    PageControl_Main = new QTabWidget(Panel_FrameAll);
    PageControl_Main->setObjectName(QStringLiteral("PageControl_Main"));
    PageControl_Main->setTabPosition(QTabWidget::South);
    PageControl_Main->setFont(*SFT_NORM);
    frame_hall = new TFrameHall(*this);
    PageControl_Main->addTab(frame_hall, LANG_DIC->CAP_HALLNAME);
    // The area page exists from the start; its frame comes with the area.
    auto* area = new QWidget();
    area->setObjectName(QStringLiteral("TabSheet_QVArea"));
    PageControl_Main->addTab(area, LANG_DIC->CAP_QVAREA);
    PageControl_Main->setTabVisible(1, false);
    Panel_FrameAll->hide();

    SW_DLG = new TDialogWaitSvInfo(this, *SFT_BIG, LANG_DIC->MSG_WSSVUDPINFO);
}

void TMainForm::ini_Sockets() {
    Client_Socket.OnConnect = [this] { Client_SocketConnect(); };
    Client_Socket.OnRead = [this] { Client_SocketRead(); };
    Client_Socket.OnDisconnect = [this] { Client_SocketDisconnect(); };
    Client_Socket.OnError = [this](int code) { Client_SocketError(code); };

    Timer_NMHtBt.setInterval(HeartBeatInterval);
    Timer_NMNetDisct.setInterval(WatchdogInterval);
    Timer_SysUdp.setInterval(UdpProbeInterval);
    connect(&Timer_NMHtBt, &QTimer::timeout, this, [this] { dts_SdHeartBeatToServer(); });
    connect(&Timer_NMNetDisct, &QTimer::timeout, this, [this] { Timer_NMNetDisctTimer(); });
    connect(&Timer_SysUdp, &QTimer::timeout, this, [this] { Timer_SysUdpTimer(); });

    UDPSv_Sys = new QUdpSocket(this);
    UDPSv_Sys->bind(QHostAddress::AnyIPv4, 0);
    UDPSv_Sys->setReadBufferSize(UdpReceiveBuffer);
    connect(UDPSv_Sys, &QUdpSocket::readyRead, this, [this] { UDPSv_SysRead(); });

    ACWave_Out = new TACMWaveOut(this);
    ACWave_Out->hide();
    OnPlayVoice = [this](const QByteArray& voice) {
        if (!ACWave_Out->is_Open())
            ACWave_Out->Open();
        if (ACWave_Out->is_Open())
            ACWave_Out->PlayBack(voice.constData(), int(voice.size()));
    };
}

void TMainForm::set_NetIntervals(int heartbeat, int watchdog, int udpProbe) {
    m_heartBeatInterval = heartbeat;
    m_watchdogInterval = watchdog;
    Timer_SysUdp.setInterval(udpProbe);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    TZQForm::resizeEvent(event);
    if (!m_body)
        return;
    m_body->setGeometry(0, TitleHeight, width(), height() - TitleHeight);
    const QRect client(QPoint(0, 0), m_body->size());
    Panel_FrameLogin->setGeometry(client);
    Panel_FrameAll->setGeometry(client);
    PageControl_Main->setGeometry(client);
    frame_login->setGeometry(client);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && Panel_FrameLogin->isVisible()) {
        frame_login->to_Login();
        return;
    }
    TZQForm::keyPressEvent(event);
}

void TMainForm::center_Widget(QWidget* widget) const {
    if (!widget)
        return;
    const QRect frame = geometry();
    widget->move(frame.left() + (frame.width() - widget->width()) / 2,
                 frame.top() + (frame.height() - widget->height()) / 2);
}

void TMainForm::show_Text(const QString& text) const {
    platform::MessageBox::show(text);
}

// Connection and login

void TMainForm::opt_Login() {
    is_autoclose = true;
    Client_Socket.Close();
    SERVLIST_DIC->Server_Index = frame_login->get_ServerIndex();
    SERVLIST_DIC->SrvRount_Index = frame_login->get_RouteIndex();
    const int server = SERVLIST_DIC->Server_Index;
    const int route = SERVLIST_DIC->SrvRount_Index;
    if (server < 0 || server >= SERVLIST_DIC->Server_List.size()) {
        is_autoclose = false;
        return;
    }
    const auto& routes = SERVLIST_DIC->Server_List[server].Server_Rount;
    if (route < 0 || route >= routes.size()) {
        is_autoclose = false;
        return;
    }
    const SrvRount_Info& info = routes[route];
    Client_Socket.Host = info.SRount_IP;
    Client_Socket.Port = quint16(info.SRount_PORT);
    Sv_UdpIp = info.SRount_IP;
    Sv_UdpPort = info.SRount_UdpPt;
    Client_Socket.Open();
    is_autoclose = false;
}

void TMainForm::Client_SocketConnect() {
    dotrs_Login();
}

void TMainForm::Client_SocketRead() {
    const QByteArray bytes = Client_Socket.ReceiveBuf();
    if (!bytes.isEmpty())
        NetTrans_Util->trs_NetReceive(bytes);
}

void TMainForm::Client_SocketDisconnect() {
    if (!is_autoclose)
        end_ByLostConnection();
}

void TMainForm::Client_SocketError(int) {
    end_ByLostConnection();
}

void TMainForm::end_ByLostConnection() {
    if (m_ended)
        return;
    is_autoclose = true;
    Client_Socket.Close();
    Timer_NMHtBt.stop();
    Timer_NMNetDisct.stop();
    show_Text(LANG_DIC->ERR_CONNECT);
    end_Program();
}

void TMainForm::end_Program() {
    if (m_ended)
        return;
    m_ended = true;
    Is_TerminaForm = true;
    Timer_NMHtBt.stop();
    Timer_NMNetDisct.stop();
    Timer_SysUdp.stop();
    if (OnProgramEnd)
        OnProgramEnd();
}

void TMainForm::dotrs_Login() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1001, {USER_INFO->user_id, USER_INFO->user_pwd});
}

void TMainForm::dotrs_LogOut() {
    if (Client_Socket.Active())
        TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1002);
}

void TMainForm::dotrs_ReqUserSetInfo() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1810, {USER_INFO->user_id});
}

void TMainForm::dotrs_LoginOk() {
    frame_hall->update_MainUser(*USER_INFO);
    dotrs_ReqUserSetInfo();
    dotrs_PreCntSvByUdp();
}

void TMainForm::dotrs_LoginFail() {
    frame_login->set_InputsEnabled(true);
}

void TMainForm::dotrs_RecInfoOver() {
    SW_DLG->hide();
    Show_Hall();
}

void TMainForm::Show_LoginFrame() {
    if (SETTING_DIC->INFO_SYS_AUTOUSPWD) {
        QString usname, uspwd;
        auto_GetUsPwd(usname, uspwd);
        frame_login->put_Login(usname, uspwd);
    }
    Panel_FrameAll->hide();
    Panel_FrameLogin->show();
}

void TMainForm::Show_Hall() {
    dts_SdHeartBeatToServer();
    Timer_NMHtBt.setInterval(m_heartBeatInterval);
    Timer_NMNetDisct.setInterval(m_watchdogInterval);
    Timer_NMHtBt.start();
    Timer_NMNetDisct.start();
    frame_hall->ini_WebBrowserCtrl();
    const int server = SERVLIST_DIC->Server_Index;
    const QString serverName = server >= 0 && server < SERVLIST_DIC->Server_List.size()
                                   ? SERVLIST_DIC->Server_List[server].Server_Name
                                   : QString();
    frame_hall->show_Server(server, serverName);
    const QString title = LANG_DIC->APP_TITLE + QStringLiteral("    [ ") + serverName +
                          QStringLiteral(" ]") + QStringLiteral("  ") + LANG_DIC->CAP_HALLNAME;
    Set_ZQTitle(title);
    setWindowTitle(title);
    Panel_FrameLogin->hide();
    Panel_FrameAll->show();
    frame_hall->ini_UpVidPage(*USER_INFO);
}

void TMainForm::auto_GetUsPwd(QString& usname, QString& uspwd) const {
    const auto login = login_Store().load();
    usname = login ? login->user : QString();
    uspwd = login ? login->password : QString();
}

void TMainForm::auto_SaveUsPwd(const QString& usname, const QString& uspwd) {
    login_Store().save({usname, uspwd});
}

void TMainForm::auto_DeleteUsPwd() {
    login_Store().remove();
}

void TMainForm::net_SendMsg(const QByteArray& Buf) {
    Client_Socket.SendBuf(Buf);
}

void TMainForm::show_MsgRecLength(int msghd, int msgsize, int recsize) {
    if (msghd == 2103)
        dts_RecServerHeartBeatInfo();
    // The download progress of the record and courseware lists comes with
    // those dialogs.
    Q_UNUSED(msgsize);
    Q_UNUSED(recsize);
}

void TMainForm::opt_netcommand(TZQGONETSERMessage& msginfo) {
    TZQGONETTransActionRoot::do_ReceiveTrs(m_ctx, msginfo);
}

void TMainForm::net_StreamBroken() {
    // A stream that cannot be framed any more is a lost connection.
    end_ByLostConnection();
}

void TMainForm::dts_SdHeartBeatToServer() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1951, {});
}

void TMainForm::dts_RecServerHeartBeatInfo() {
    Timer_NMNetDisct.stop();
    Timer_NMNetDisct.setInterval(m_watchdogInterval);
    Timer_NMNetDisct.start();
}

void TMainForm::dts_SdNMNetDisconnectSelf() {
    TZQGONETTransActionRoot::do_SendTrs(m_ctx, 1952, {});
}

void TMainForm::Timer_NMNetDisctTimer() {
    Timer_NMNetDisct.stop();
    dts_SdNMNetDisconnectSelf();
    end_ByLostConnection();
}

void TMainForm::dts_AbnormalDisConnect() {
    end_ByLostConnection();
}

void TMainForm::opt_Error(int errorcode) {
    if (errorcode < 0)
        return;
    for (const auto& [code, text] : ErrorTexts) {
        if (code != errorcode)
            continue;
        show_Text(LANG_DIC->*text);
        if (code == 1000)
            terminate_Form();
        else if (code == 9001)
            frame_hall->auto_AppGmStop();
        return;
    }
}

QString TMainForm::get_SelfUserId() const {
    return USER_INFO ? USER_INFO->user_id : QString();
}

void TMainForm::terminate_Form() {
    Is_TerminaForm = true;
    close();
}

// Closing

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!Is_TerminaForm) {
        platform::MessageBox::Request ask{LANG_DIC->MSG_SUREQUIT, LANG_DIC->APP_TITLE,
                                          platform::MessageBox::Buttons::YesNo,
                                          platform::MessageBox::Icon::Question};
        if (platform::MessageBox::show(ask) != platform::MessageBox::Answer::Yes) {
            event->ignore();
            return;
        }
    }
    if (!close_AllRoomsAndLogOut()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_ended) {
        m_ended = true;
        if (OnProgramEnd)
            OnProgramEnd();
    }
}

bool TMainForm::close_AllRoomsAndLogOut() {
    if (!close_AllRoomsQuery())
        return false;
    dotrs_LogOut();
    return true;
}

bool TMainForm::close_AllRoomsQuery() {
    // Room pages come after the hall and the area; their frames and the game
    // beans that tell a game in play arrive with the rooms.
    constexpr int FirstRoomPage = 2;
    return PageControl_Main->count() <= FirstRoomPage;
}

// UDP channel

void TMainForm::dotrs_PreCntSvByUdp() {
    Timer_SysUdp.start();
    center_Widget(SW_DLG);
    SW_DLG->show();
}

void TMainForm::dotrs_UDPOK() {
    Timer_SysUdp.stop();
}

void TMainForm::Timer_SysUdpTimer() {
    to_SendUdpMsg(Sv_UdpIp, Sv_UdpPort, USER_INFO->user_id.toUtf8());
}

void TMainForm::to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff) {
    to_SendUdpMsg(dstip, dstport, sdbuff, 0, int(sdbuff.size()));
}

void TMainForm::to_SendUdpMsg(const QString& dstip, int dstport, const QByteArray& sdbuff,
                              int bgpos, int sdsize) {
    if (bgpos < 0 || sdsize < 0 || bgpos > sdbuff.size() || sdsize > sdbuff.size() - bgpos)
        return;
    if (dstport <= 0 || dstport > 65535)
        return;
    const QHostAddress address(dstip);
    if (address.isNull())
        return;
    UDPSv_Sys->writeDatagram(sdbuff.constData() + bgpos, sdsize, address, quint16(dstport));
}

quint16 TMainForm::get_UdpLocalPort() const {
    return UDPSv_Sys ? UDPSv_Sys->localPort() : 0;
}

void TMainForm::UDPSv_SysRead() {
    while (UDPSv_Sys->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = UDPSv_Sys->receiveDatagram(UdpReceiveBuffer);
        QHostAddress sender = datagram.senderAddress();
        bool isV4 = false;
        const quint32 v4 = sender.toIPv4Address(&isV4);
        if (isV4)
            sender = QHostAddress(v4);
        UDPSv_SysUDPRead(datagram.data(), sender.toString(), datagram.senderPort());
    }
}

void TMainForm::UDPSv_SysUDPRead(const QByteArray& data, const QString& sender, int senderPort) {
    // Only the relay of the chosen route may feed the voice.
    if (QHostAddress(sender) != QHostAddress(Sv_UdpIp) || senderPort != Sv_UdpPort)
        return;
    if (data.size() < VoiceMinLength)
        return;
    if (data.size() == VoiceLeadLength) {
        Rec_Bytes = data;
        return;
    }
    if (Rec_Bytes.isEmpty())
        return;
    Rec_Bytes += data;
    const QByteArray voice = std::exchange(Rec_Bytes, QByteArray());
    if (OnPlayVoice)
        OnPlayVoice(voice);
}

bool TMainForm::Is_HaveVoiceRm() const {
    // Lesson rooms and recorded-lesson players arrive with the rooms.
    return false;
}

// Receivers whose owners (hall lists, rooms, dialogs) come later: they do
// nothing until then.

void TMainForm::dotrs_UsInfoUpdate(TZQGoUserInfoPtr) {}
int TMainForm::dotrs_RmInfoUpdate(TZQGoRoomInfoPtr) {
    return -1;
}
void TMainForm::dotrs_UserEnterRoom(int, const QString&) {}
void TMainForm::dotrs_UserExitRoom(int, const QString&) {}
void TMainForm::dotrs_RecServDelRoom(int) {}
void TMainForm::do_ReceiveUsCmd(const QString&, const QString&) {}
void TMainForm::dotrs_ShowChatMsg(int, const QString&, const QString&) {}
void TMainForm::dotrs_ShowChatMsg(int, const QString&, int) {}
void TMainForm::dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo&, const QList<UserPos_Info>&) {}
void TMainForm::dotrs_GetRspUserPostion(const QString&, const QString&, const QString&, int,
                                        const QList<UserPos_Info>&) {}
void TMainForm::dotrs_RspAddUserToSAct(int, TZQGoUserInfoPtr) {}
void TMainForm::dotrs_RspDelUserToSAct(int, const QString&) {}
void TMainForm::dotrs_RspAppTrsVirMoney(const QString&, const QString&, const QString&,
                                        const QString&) {}
void TMainForm::dotrs_RspTrsVirMoney(const QString&) {}
void TMainForm::dotrs_RspUserSetInfo(const USER_SETTING&) {}
void TMainForm::dotrs_UserRecSendShortMsg(const QString&, const QString&) {}
void TMainForm::dotrs_UserRecTickOffRm(int, bool) {}
void TMainForm::dotrs_UserRecForbidMsg(int, bool) {}
void TMainForm::dotrs_UserRecPermitMsg(int) {}
void TMainForm::dotrs_UserBeTickOffPtForm() {}
void TMainForm::dotrs_UserBeForbitMsgAll() {}
void TMainForm::net_GMRMNtMngResult(int, int) {}
void TMainForm::dotrs_NtMngBeCalled(int, const QString&, int) {}
void TMainForm::dts_RecSmcDgm(int, const ZQMornaSmcDgm_Info&) {}
