/*
 * Runs one update from server choice to client start, driven by timer, ping and socket callbacks
 * on the event loop. The constructor finishes an earlier run and reads the texts; the first show
 * then starts pinging, connecting, requesting the list and requesting the files. m_stage records
 * which reply is due, and a reply of another kind is refused. m_ended is the shared stop flag:
 * callbacks check it, and the first ending decides the outcome. Files are only staged as they
 * arrive, and are committed together after the last one.
 */
#include "updater/CZQGoUpdtForm.h"

#include "platform/messagebox/MessageBox.h"
#include "platform/peres/PeResourceFile.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/profile/ProfileFile.h"
#include "platform/programfiles/ProgramFiles.h"
#include "protocol/CZQGONETUtils.h"
#include "updater/CZQGONETTransUpGradeRoot.h"
#include "updater/CZQGONETUpGradeActionBean.h"
#include "updater/CZQGoUpServerChoice.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcUpdater, "zq.updater", QtInfoMsg)

constexpr int ClientWidth = 600;
// The rows laid out in build_Controls fill this height: picture to 136, bar from 137 to 151,
// button from 155 to 185.
constexpr int ClientHeight = 190;
// The number is 220 in each of three bytes: 220 * 65536 + 220 * 256 + 220.
const QColor Background(220, 220, 220); // 14474460
const QString ErrorText = QStringLiteral("error");
const QString DefaultDownloadAddress = QStringLiteral("http://127.0.0.1/");

// The member pointer lets read_UpLangIni fill the texts in one loop, so a further text needs only
// a field and a table row.
struct TextKey {
    const char* key;
    QString TZQGoUpdtForm::*field;
    const char* fallback;
};

const TextKey kTextKeys[] = {
    {"UP_NETADDROFFICAL", &TZQGoUpdtForm::OFFICAL_NETADDRESS, "1"},
    {"LNG_UPLV", &TZQGoUpdtForm::LNG_UPLV, "1"},
    {"UP_CHECK", &TZQGoUpdtForm::LNG_UPCHECK, ""},
    {"UP_UPPRG", &TZQGoUpdtForm::LNG_UPUPPRG, ""},
    {"UP_CONTING", &TZQGoUpdtForm::LNG_UPCONTING, ""},
    {"UP_CONTED", &TZQGoUpdtForm::LNG_UPCONTED, ""},
    {"UP_CANCEL", &TZQGoUpdtForm::LNG_UPCANCEL, ""},
    {"UP_DOWNING", &TZQGoUpdtForm::LNG_UPDOWNING, ""},
    {"UP_NETERROR", &TZQGoUpdtForm::LNG_UPNETERROR, ""},
};

QPixmap title_Picture(const QString& caption) {
    QPixmap picture(ClientWidth, 136);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 136);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(150, 190, 230));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(28);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed or
// short write leaves an existing file as it was.
bool write_File(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// build_Controls comes first because the control pointers hold no value until then. Every early
// return has already queued the close through end_Updater, so the caller has to look at
// is_Ended().
TZQGoUpdtForm::TZQGoUpdtForm(const QString& programFolder, QWidget* parent)
    : QWidget(parent), m_folder(programFolder), m_installer(programFolder) {
    setObjectName(QStringLiteral("TZQGoUpdtForm"));
    build_Controls();
    NetTrans_Util = std::make_unique<TZQGoUpGradeUtils>(*this);
    // What an earlier run left half done is finished before anything else.
    if (!m_installer.recover()) {
        // The texts are not read yet, so the fixed word is used instead of a LNG_ field, which
        // would still be empty.
        end_With(ErrorText);
        return;
    }
    // After a failed extraction the texts are still looked for, so that a
    // missing texts file is named as well.
    const bool extracted = ext_ResIniFiles();
    // read_UpLangIni has to stay the left operand: with the two swapped, a failed extraction would
    // skip it. Both functions show their own message, so only end_Updater follows.
    if (!read_UpLangIni() || !extracted) {
        end_Updater();
        return;
    }
    setWindowTitle(LNG_UPCHECK);
    Image_Title->setPixmap(title_Picture(LNG_UPCHECK));
    Button1->setText(LNG_UPCANCEL);
    Label1->setText(LNG_UPCONTING);
    UpSrv_List = zqupgrade::TZQGoServerListDic(m_folder).UpSrv_List;
}

// Ended before the network stops, so that callbacks set off by closing find the flag set and open
// no message box during destruction.
TZQGoUpdtForm::~TZQGoUpdtForm() {
    m_ended = true;
    stop_Network();
}

void TZQGoUpdtForm::build_Controls() {
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Background);
    setPalette(colours);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(14);
    setFont(font);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // Centres on the area free of task bars: a work area of 1920 x 1040 at 0, 0 gives 660,
        // 425.
        move(work.left() + (work.width() - width()) / 2,
             work.top() + (work.height() - height()) / 2);
    }
    Image_Title = new QLabel(this);
    Image_Title->setGeometry(0, 0, ClientWidth, 136);
    Image_Title->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter catches the mouse release.
    Image_Title->installEventFilter(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(0, 137, ClientWidth, 14);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Plain text, because the label shows file names from the server, and markup in them would
    // otherwise be rendered.
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(7, 164, 490, 18);
    Button1 = new QPushButton(this);
    Button1->setGeometry(502, 155, 91, 30);
    Button1->setFocusPolicy(Qt::NoFocus);
    connect(Button1, &QPushButton::clicked, this, [this] { close(); });

    Timer1.setSingleShot(true);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] { to_StartUpGrade(); });
    m_replyTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        qCInfo(lcUpdater) << "the update server took too long";
        end_With(LNG_UPNETERROR);
    });
    m_trickleTimer.setSingleShot(true);
    connect(&m_trickleTimer, &QTimer::timeout, this, [this] { judge_Trickle(); });
    Client_Socket.OnConnect = [this] { Client_SocketConnect(); };
    Client_Socket.OnRead = [this] { Client_SocketRead(); };
    Client_Socket.OnError = [this](int) { Client_SocketLost(); };
    Client_Socket.OnDisconnect = [this] { Client_SocketLost(); };
    IdIcmpClient_Ping.ReceiveTimeoutMs = 1000;
    IdIcmpClient_Ping.PacketSize = 1024;
    // pingidx still names the server being pinged here, since only OnFinished moves it on. Several
    // replies from one server leave its lowest time.
    IdIcmpClient_Ping.OnReply = [this](const platform::IcmpEchoClient::Report& report) {
        svpingitval[pingidx] =
            TZQGoUpServerChoice::take_Time(svpingitval[pingidx], report.milliseconds);
    };
    IdIcmpClient_Ping.OnFinished = [this] {
        ++pingidx;
        ping_Next();
    };
}

// Unpacks two raw resources of the library: 200 becomes servnet.ini and 400 becomes uplang.ini. It
// stops at the first failure after showing a message, so servnet.ini may already be replaced when
// false is returned.
bool TZQGoUpdtForm::ext_ResIniFiles() {
    const QString library = m_folder + QStringLiteral("VAZUZ.dll");
    platform::PeResourceFile resources;
    if (!resources.load(library)) {
        show_Message(library + QStringLiteral("Not Found!"));
        return false;
    }
    const QString servers = m_folder + QStringLiteral("servnet.ini");
    const auto serverFile = resources.rawData(200);
    if (!serverFile) {
        show_Message(library + QStringLiteral(" have error please redown"));
        return false;
    }
    if (!write_File(servers, *serverFile)) {
        show_Message(servers + QStringLiteral(" cannot be written"));
        return false;
    }
    const auto textFile = resources.rawData(400);
    if (!textFile) {
        show_Message(servers + QStringLiteral(" have error please redown"));
        return false;
    }
    const QString texts = m_folder + QStringLiteral("uplang.ini");
    if (!write_File(texts, *textFile)) {
        show_Message(texts + QStringLiteral(" cannot be written"));
        return false;
    }
    return true;
}

bool TZQGoUpdtForm::read_UpLangIni() {
    const QString path = m_folder + QStringLiteral("uplang.ini");
    if (!QFile::exists(path)) {
        show_Message(QStringLiteral("File [uplang.ini] not exist,try to down it from ") +
                     get_DownloadAddress());
        return false;
    }
    const platform::ProfileFile ini(path);
    for (const TextKey& text : kTextKeys)
        this->*text.field = ini.readString(QStringLiteral("UPPRG"), QLatin1String(text.key),
                                           QLatin1String(text.fallback));
    // Removed once read, so that a later start whose extraction fails reports the missing file
    // instead of using old texts.
    QFile::remove(path);
    // Requests carry it as an Integer.
    if (!TZQGONETUtils::to_Decimal(LNG_UPLV))
        LNG_UPLV = QStringLiteral("1");
    return true;
}

QString TZQGoUpdtForm::get_DownloadAddress() const {
    const platform::ProfileFile settings(
        m_folder + platform::ProgramFiles::linuxName(QStringLiteral("ZQGoUpGrade.exe")) +
        QStringLiteral(".INI"));
    return settings.readString(QStringLiteral("UPPRG"), QStringLiteral("DOWNADDRESS"),
                               DefaultDownloadAddress);
}

// A window can be shown repeatedly; isshow lets only the first showing start the update. m_ended
// covers a constructor that has already given up.
void TZQGoUpdtForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isshow && !m_ended) {
        isshow = true;
        Timer1.start();
    }
}

void TZQGoUpdtForm::to_StartUpGrade() {
    if (m_ended)
        return;
    sel_UpServer();
}

// An empty list ends as a network error, and a single server is used without pinging. Otherwise
// the servers are pinged one after another.
void TZQGoUpdtForm::sel_UpServer() {
    minidx = 0;
    if (UpSrv_List.isEmpty()) {
        end_With(LNG_UPNETERROR);
        return;
    }
    if (UpSrv_List.size() == 1) {
        con_UpServer();
        return;
    }
    m_stage = Stage::Choosing;
    // A server that never answers keeps 10000 and loses to any that did: 10000, 45, 30 chooses
    // index 2. If none answers, index 0 is tried.
    svpingitval = QList<int>(UpSrv_List.size(), TZQGoUpServerChoice::NoAnswer);
    pingidx = 0;
    ping_Next();
}

// Called once by sel_UpServer and then after each finished ping. When pingidx reaches the list's
// size, every server has had its turn and the choice is made.
void TZQGoUpdtForm::ping_Next() {
    if (m_ended)
        return;
    if (pingidx < UpSrv_List.size()) {
        IdIcmpClient_Ping.start(UpSrv_List[pingidx].Up_Addr);
        return;
    }
    minidx = TZQGoUpServerChoice::choose(svpingitval);
    con_UpServer();
}

void TZQGoUpdtForm::con_UpServer() {
    m_stage = Stage::Connecting;
    const zqupgrade::UpServer_Info& server = UpSrv_List[minidx];
    qCInfo(lcUpdater) << "update server" << server.Up_Addr << server.Up_Port;
    m_replyTimer.start(ConnectTimeoutMs);
    Client_Socket.Host = server.Up_Addr;
    // Clamped before narrowing, since quint16 alone would turn 70000 into 4464; here it becomes
    // 65535.
    Client_Socket.Port = quint16(qBound(0, server.Up_Port, 65535));
    Client_Socket.Open();
}

void TZQGoUpdtForm::Client_SocketConnect() {
    Label1->setText(LNG_UPCONTED);
    // The stage is set before the request goes out, because set_LastFileList refuses a list in any
    // other stage. This also replaces the connect wait with the silence wait.
    await_Reply(Stage::AwaitingList);
    to_ReqUpGrade();
}

void TZQGoUpdtForm::to_ReqUpGrade() {
    TZQGONETTransUpGradeRoot::do_SendTrs(*this, TZQGONETTransUpGradeRoot::TrsUpgReq, {LNG_UPLV});
}

void TZQGoUpdtForm::Client_SocketRead() {
    if (m_ended)
        return;
    // Only a running wait is extended, so a late read cannot restart one that stop_Network has
    // stopped.
    if (m_replyTimer.isActive())
        m_replyTimer.start(SilenceTimeoutMs);
    const QByteArray bytes = Client_Socket.ReceiveBuf();
    m_trickleBytes += bytes.size();
    // Handling the bytes can end the updater, for instance through net_StreamBroken, which is why
    // watch_Trickle checks m_ended again.
    NetTrans_Util->trs_NetReceive(bytes);
    watch_Trickle();
}

void TZQGoUpdtForm::watch_Trickle() {
    // Only a reply under way is measured: between replies the silence wait rules.
    if (m_ended || NetTrans_Util->get_NetBytesLength() == 0) {
        m_trickleTimer.stop();
        return;
    }
    if (!m_trickleTimer.isActive()) {
        // The bytes that opened the window are dropped from the count; only what arrives during
        // the window is judged.
        m_trickleBytes = 0;
        m_trickleTimer.start(TrickleWindowMs);
    }
}

// Needed because every read restarts the silence wait, so single bytes could hold the updater
// forever. With the defaults the least is 64 * 60000 / 1000 = 3840 bytes: 3839 ends the update,
// 3840 opens a new window.
void TZQGoUpdtForm::judge_Trickle() {
    const qint64 least = qint64(TrickleBytesPerSecond) * TrickleWindowMs / 1000;
    if (m_trickleBytes < least) {
        qCInfo(lcUpdater) << "the update server trickles" << m_trickleBytes << "bytes in"
                          << TrickleWindowMs << "ms";
        end_With(LNG_UPNETERROR);
        return;
    }
    m_trickleBytes = 0;
    m_trickleTimer.start(TrickleWindowMs);
}

void TZQGoUpdtForm::Client_SocketLost() {
    // A server that goes before its last reply leaves nothing to wait for.
    if (!m_ended)
        end_With(LNG_UPNETERROR);
}

void TZQGoUpdtForm::await_Reply(Stage stage) {
    m_stage = stage;
    m_replyTimer.start(SilenceTimeoutMs);
}

void TZQGoUpdtForm::net_SendMsg(const QByteArray& Buf) {
    Client_Socket.SendBuf(Buf);
}

void TZQGoUpdtForm::opt_netcommand(TZQGONETSERMessage& msginfo) {
    // Once the updater ends, what is still queued is dropped.
    if (!m_ended)
        TZQGONETTransUpGradeRoot::do_ReceiveTrs(*this, msginfo);
}

void TZQGoUpdtForm::show_FrameProgress(int msgsize, int recsize) {
    if (msgsize > 0)
        set_UpDateProgess(float(recsize) / float(msgsize));
}

void TZQGoUpdtForm::net_StreamBroken() {
    opt_Error(TZQGONETUpGradeActionBean::ResultUnreadable);
}

// At a maximum of 100, 0.125 gives 12.5 and so shows 12. Values from 1 upwards are held at the
// maximum.
void TZQGoUpdtForm::set_UpDateProgess(float pgval) {
    const int maximum = ProgressBar1->maximum();
    // nearbyint rounds halves to even.
    ProgressBar1->setValue(pgval >= 1.0f ? maximum : int(std::nearbyint(pgval * float(maximum))));
}

void TZQGoUpdtForm::set_UpDateFileName(const QString& fname) {
    Label1->setText(fname);
}

// The code goes only to the log; the user sees "error", followed by the text that set_ReplaceFile
// kept, if there is one.
void TZQGoUpdtForm::opt_Error(int errorcode) {
    qCInfo(lcUpdater) << "unreadable or refused reply" << errorcode << m_refusedText;
    end_With(m_refusedText.isEmpty() ? ErrorText : ErrorText + QStringLiteral(": ") + m_refusedText);
}

// The equal lengths are checked first because both lists are read with one index. One bad name
// refuses the whole list before any file is requested.
void TZQGoUpdtForm::set_LastFileList(const QStringList& fnmlist, const QStringList& fvnlist) {
    if (m_stage != Stage::AwaitingList || fnmlist.size() != fvnlist.size())
        throw TZQGoUpGradeRefused("a file list that was not asked for");
    FileNM_List.clear();
    m_listedVersions.clear();
    QStringList targets;
    for (qsizetype i = 0; i < fnmlist.size(); ++i) {
        const QString target = TZQGoUpGradeInstaller::get_TargetName(fnmlist[i]);
        if (target.isEmpty())
            throw TZQGoUpGradeRefused("a listed name outside the program folder");
        // Different names can stand for the same installed file; the first one listed counts and
        // later ones are skipped.
        if (targets.contains(target))
            continue;
        targets << target;
        const auto installed = m_installer.get_InstalledVersion(fnmlist[i]);
        // Versions are compared as text for equality, not by order: with 1.2 installed and 1.1
        // listed, the file is fetched.
        if (!installed || *installed != fvnlist[i]) {
            FileNM_List << fnmlist[i];
            m_listedVersions << fvnlist[i];
        }
    }
    opt_ToDownFile();
}

void TZQGoUpdtForm::opt_ToDownFile() {
    Count_NeedDown = int(FileNM_List.size());
    if (Count_NeedDown == 0) {
        to_RunZQGo();
        return;
    }
    // The staging set must exist before the requests go out, since stage() checks each reply
    // against it.
    m_installer.begin(FileNM_List, m_listedVersions);
    setWindowTitle(LNG_UPUPPRG);
    set_UpDateFileName(FileNM_List.front() + QStringLiteral("  ") + LNG_UPDOWNING);
    await_Reply(Stage::AwaitingFiles);
    // All requests are sent at once without waiting for replies; Count_NeedDown tells when the
    // last file has been staged.
    for (const QString& name : std::as_const(FileNM_List))
        TZQGONETTransUpGradeRoot::do_SendTrs(*this, TZQGONETTransUpGradeRoot::TrsUpgReqFile,
                                             {name, LNG_UPLV});
}

void TZQGoUpdtForm::set_ReplaceFile(const QString& fname, const QByteArray& fcont) {
    if (m_stage != Stage::AwaitingFiles)
        throw TZQGoUpGradeRefused("a file that was not asked for");
    try {
        m_installer.stage(fname, fcont);
    } catch (const TZQGoUpGradeRefused& refused) {
        // Kept here because opt_Error receives only a number and could not show the text
        // otherwise.
        m_refusedText = refused.shown;
        throw;
    }
    --Count_NeedDown;
    if (Count_NeedDown > 0) {
        // Picks the next name by count, not by fname: with three files, after the first one 2
        // remain and index 3 - 2 = 1 is shown.
        set_UpDateFileName(FileNM_List[FileNM_List.size() - Count_NeedDown] + QStringLiteral("  ") +
                           LNG_UPDOWNING);
        return;
    }
    // The connection is closed before the commit, so neither a timeout nor a lost server can
    // interfere with the renaming.
    stop_Network();
    if (!m_installer.commit()) {
        // No discard here: the journal has to stay so that recover() can complete the renames at
        // the next start.
        end_Updater();
        return;
    }
    to_RunZQGo();
}

void TZQGoUpdtForm::to_RecServNotWork(const QString& msg) {
    end_With(msg);
}

void TZQGoUpdtForm::to_RunZQGo() {
    m_ended = true;
    stop_Network();
    const QString client = m_folder + platform::ProgramFiles::linuxName(QStringLiteral("ZQGo.exe"));
    if (!platform::ProcessLauncher::startProgram(client, {QStringLiteral("-NP")}))
        show_Message(client + QStringLiteral("Not Found!"));
    end_Updater();
}

// May be called repeatedly and at any stage, as every way out passes through it.
void TZQGoUpdtForm::stop_Network() {
    m_replyTimer.stop();
    m_trickleTimer.stop();
    Timer1.stop();
    IdIcmpClient_Ping.cancel();
    // Closing tells of the disconnection; m_ended keeps that from counting as a failure.
    const bool ended = std::exchange(m_ended, true);
    Client_Socket.Close();
    // Restored rather than left true, because set_ReplaceFile stops the network while the update
    // still runs, and end_With would otherwise ignore a later failure.
    m_ended = ended;
}

// Only the first call has an effect, so an error followed by a disconnection shows one box. The
// staging set is dropped before the box opens, not when the user answers it.
void TZQGoUpdtForm::end_With(const QString& text) {
    if (m_ended)
        return;
    m_ended = true;
    // Nothing more is read or written while the box is open.
    stop_Network();
    m_installer.discard();
    show_Message(text);
    end_Updater();
}

// The close is queued because callers may be inside the constructor or a socket callback. With
// m_ended set, closeEvent then just accepts.
void TZQGoUpdtForm::end_Updater() {
    m_ended = true;
    m_stage = Stage::Finished;
    // Closing ends the program once the window was shown; before that, main sees is_Ended().
    QTimer::singleShot(0, this, [this] { close(); });
}

void TZQGoUpdtForm::show_Message(const QString& text) {
    platform::MessageBox::show({text, LNG_UPCHECK});
}

void TZQGoUpdtForm::closeEvent(QCloseEvent* event) {
    // Cancel and the close box: nothing staged is put in place and the client is not started.
    if (!m_ended) {
        m_ended = true;
        stop_Network();
        m_installer.discard();
        m_stage = Stage::Finished;
    }
    event->accept();
}

// The event is passed on to the base class, so the label still handles the release itself.
bool TZQGoUpdtForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image_Title && event->type() == QEvent::MouseButtonRelease)
        Image_TitleClick();
    return QWidget::eventFilter(watched, event);
}

void TZQGoUpdtForm::Image_TitleClick() {
    platform::ProcessLauncher::openUrl(QUrl(OFFICAL_NETADDRESS));
}
