#pragma once

#include "platform/icmp/IcmpEchoClient.h"
#include "platform/socket/ClientSocket.h"
#include "protocol/CZQGoNetReceiveSink.h"
#include "updater/CZQGoServerListDic.h"
#include "updater/CZQGoUpGradeInstaller.h"
#include "updater/CZQGoUpGradeUtils.h"
#include "updater/CZQGoUpdtFormInterface.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// The updater's one window: it picks the update server, asks for the file list,
// downloads what differs from the installed files, puts it in place and starts
// the client again.
class TZQGoUpdtForm : public QWidget, public TZQGoUpdtFormInterface, public TZQGoNetReceiveSink {
public:
    static constexpr const char* MutexName = "DBLY049GMIUJZK770kw";

    // programFolder ends with a separator.
    explicit TZQGoUpdtForm(const QString& programFolder, QWidget* parent = nullptr);
    ~TZQGoUpdtForm() override;

    // The window's protocol side.
    void to_StartUpGrade();
    void to_ReqUpGrade();
    void net_SendMsg(const QByteArray& Buf) override;
    void opt_Error(int errorcode) override;
    void set_LastFileList(const QStringList& fnmlist, const QStringList& fvnlist) override;
    void opt_ToDownFile();
    void set_ReplaceFile(const QString& fname, const QByteArray& fcont) override;
    void set_UpDateProgess(float pgval);
    void set_UpDateFileName(const QString& fname);
    void to_RecServNotWork(const QString& msg) override;
    void to_RunZQGo();

    // The bar follows every frame, however short, so the head code is not needed.
    void show_MsgRecLength(int, int, int) override {}
    void show_FrameProgress(int msgsize, int recsize) override;
    void opt_netcommand(TZQGONETSERMessage& msginfo) override;
    void net_StreamBroken() override;

    // The updater has ended (or asked to end) and contacts nobody any more.
    bool is_Ended() const { return m_ended; }
    TZQGoUpGradeInstaller& get_Installer() { return m_installer; }

    QLabel* Image_Title;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
    QPushButton* Button1;
    platform::ClientSocket Client_Socket;
    platform::IcmpEchoClient IdIcmpClient_Ping;
    QTimer Timer1;

    // Waits that count as a socket error; tests shorten them.
    int ConnectTimeoutMs = 15000;
    int SilenceTimeoutMs = 30000;
    // A reply that brings fewer bytes a second than this over a window counts
    // as silence, however often a byte comes.
    int TrickleWindowMs = 60000;
    int TrickleBytesPerSecond = 64;

    int pingidx = 0;
    int minidx = 0;
    QList<int> svpingitval;
    bool isshow = false;
    QString LNG_UPLV, LNG_UPCHECK, LNG_UPUPPRG, LNG_UPCONTING, LNG_UPCONTED, LNG_UPCANCEL,
        LNG_UPDOWNING, LNG_UPNETERROR;
    QString OFFICAL_NETADDRESS;
    QStringList FileNM_List;
    std::unique_ptr<TZQGoUpGradeUtils> NetTrans_Util;
    int Count_NeedDown = 0;
    QList<zqupgrade::UpServer_Info> UpSrv_List;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stage { Starting, Choosing, Connecting, AwaitingList, AwaitingFiles, Finished };

    void build_Controls();
    bool ext_ResIniFiles();
    bool read_UpLangIni();
    void sel_UpServer();
    void ping_Next();
    void con_UpServer();
    void Client_SocketConnect();
    void Client_SocketRead();
    void Client_SocketLost();
    void watch_Trickle();
    void judge_Trickle();
    void Image_TitleClick();
    void await_Reply(Stage stage);
    void stop_Network();
    void end_With(const QString& text);
    void end_Updater();
    void show_Message(const QString& text);
    QString get_DownloadAddress() const;

    QString m_folder;
    TZQGoUpGradeInstaller m_installer;
    // What the last refused file is shown as behind "error"; empty when it has no more to say.
    QString m_refusedText;
    QStringList m_listedVersions;
    QTimer m_replyTimer;
    QTimer m_trickleTimer;
    qint64 m_trickleBytes = 0;
    Stage m_stage = Stage::Starting;
    bool m_ended = false;
};
