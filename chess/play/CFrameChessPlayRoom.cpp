/*
 * Drives one chess play room for players and watchers: clocks, moves, undo and draw requests,
 * disconnections, game end, review, chat and stakes. Moves of the own user come from the board
 * manager, are charged to the clock and sent; received moves are checked, played and then passed
 * to the clock. Is_InGaming, SFRM_TYPE, Is_Discuss and the manager's mode hold the state, and
 * set_ButtonOpe derives the buttons from them, so it has to follow a change. Questions and notices
 * let events run, so their continuations first check that the room still exists.
 */
#include "chess/play/CFrameChessPlayRoom.h"

#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessTrsBean.h"
#include "client/CDialogSysInfoQuery.h"
#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "client/CZQPlatformNotices.h"
#include "client/CZQPlayRoomTitle.h"
#include "client/CZQRoomChatPane.h"
#include "client/CZQRoomUserList.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "models/bets/CZQGOBetInfo.h"
#include "platform/audio/WavePlayer.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoRoomInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/bets/CFrameBetBar.h"
#include "rooms/bets/CZQPlayRoomStakes.h"
#include "rooms/play/CZQPlayersColumn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QPen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// What differs between the two games' play rooms beyond the bean's traits.
template <TZQChessKind Kind> struct ChessPlayRoomKind;
// The cast gives null if the main window's bean is of another type, and the room then does not
// send through it. In Claims the first number is the manager's move result and the second the
// transaction that reports it.
template <> struct ChessPlayRoomKind<TZQChessKind::International> {
    static constexpr QString TZQGOLangDic::*GameCap = &TZQGOLangDic::CAP_CPICHS_AB;
    static constexpr QString TZQGOLangDic::*FirstCap = &TZQGOLangDic::CAP_WHITE;
    static QString record_Root(const TMainForm& m) { return m.get_QiPuRtPath_IChs(); }
    static TZQChessTrsBean<TZQChessKind::International>* bean(TMainForm& m) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::International>*>(&m.get_IChsTrsBean());
    }
    // Own move results that end the game: king taken or mate, stalemate, rule violation.
    static constexpr std::array<std::pair<int, int>, 4> Claims{
        {{4, 20027}, {7, 20027}, {6, 20028}, {5, 20030}}};
};
// Result 6 is reported differently in the two games: 20028 in international chess, but 20027 here,
// the same number as for a taken general.
template <> struct ChessPlayRoomKind<TZQChessKind::Chinese> {
    static constexpr QString TZQGOLangDic::*GameCap = &TZQGOLangDic::CAP_CPCCHS_AB;
    static constexpr QString TZQGOLangDic::*FirstCap = &TZQGOLangDic::CAP_RED;
    static QString record_Root(const TMainForm& m) { return m.get_QiPuRtPath_CChs(); }
    static TZQChessTrsBean<TZQChessKind::Chinese>* bean(TMainForm& m) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>*>(&m.get_CChsTrsBean());
    }
    // General taken or no legal move left, and perpetual check.
    static constexpr std::array<std::pair<int, int>, 3> Claims{{{4, 20027}, {6, 20027}, {5, 20030}}};
};

// The main window's game-over animations shared by both games; the first
// side's are 2 white and 3 red winning, 5 white and 6 red losing.
constexpr int ChessFlashBlackWins = 1;
// Losing numbers are the winning ones plus three: black 1 and 4, white 2 and 5, red 3 and 6.
constexpr int ChessFlashBlackLoses = 4;
constexpr int ChessFlashDraw = 7;

constexpr int ChessClockTickMs = 1000;
constexpr int CornerButtonSize = 16;
// The clocks' white figures stand on a dark plate.
const QColor ClockGround(40, 48, 64);
constexpr int PlayersColumnWidth = 112;
constexpr int RightColumnWidth = 260;
constexpr int ReviewStepWidth = 36;
// The room menu opens this far above its button.
constexpr int RoomMenuAbove = 30;
constexpr int ChessHeartBeatMs = 30000;
constexpr int ChessHeartBeatTrs = 1950;
// send_Room adds the game's NumberOffset to these numbers, so the constants are written without
// it. The heartbeat number above is sent as it stands.
constexpr int ChessOwnMoveTrs = 20020;
constexpr int ChessRegretTrs = 20021;
constexpr int ChessRegretAnswerTrs = 20022;
constexpr int ChessSurrenderTrs = 20023;
constexpr int ChessStandOffTrs = 20024;
constexpr int ChessStandOffAnswerTrs = 20025;
constexpr int ChessTimeOverTrs = 20026;

// The count-down voices of the resource pack by second.
QByteArray TZQGoResourceMIX::* chessRoom_Voice(int seconds) {
    // Built once on first use. It holds member pointers instead of sounds, so the same table
    // serves whichever resource pack is loaded.
    static const QHash<int, QByteArray TZQGoResourceMIX::*> voices{
        {1, &TZQGoResourceMIX::WAVEHANDLE_S1},    {2, &TZQGoResourceMIX::WAVEHANDLE_S2},
        {3, &TZQGoResourceMIX::WAVEHANDLE_S3},    {4, &TZQGoResourceMIX::WAVEHANDLE_S4},
        {5, &TZQGoResourceMIX::WAVEHANDLE_S5},    {6, &TZQGoResourceMIX::WAVEHANDLE_S6},
        {7, &TZQGoResourceMIX::WAVEHANDLE_S7},    {8, &TZQGoResourceMIX::WAVEHANDLE_S8},
        {9, &TZQGoResourceMIX::WAVEHANDLE_S9},    {10, &TZQGoResourceMIX::WAVEHANDLE_S10M},
        {20, &TZQGoResourceMIX::WAVEHANDLE_S20M}, {30, &TZQGoResourceMIX::WAVEHANDLE_S30M},
        {40, &TZQGoResourceMIX::WAVEHANDLE_S40M}};
    // A second without a voice gives a null member pointer, which the caller has to test before
    // using it.
    return voices.value(seconds, nullptr);
}

// The main window's tabs carry a style sheet, under which a palette's text
// colour does not show: text colours go by sheet, set only when they change.
void chessRoom_TextColour(QWidget* widget, const QColor& colour) {
    // The comparison matters because the clocks call this on every tick, and setting a style sheet
    // makes Qt style the widget again even if the text is the same.
    const QString sheet = QStringLiteral("color: %1;").arg(colour.name());
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// A review step shows its direction picture, greyed while it cannot be
// pressed; the sign stays when the set has no picture for it.
void chessRoom_StepPicture(QPushButton* button, const TZQGoResourceMIX* res, int step) {
    // The step is an index into both picture lists, so both are checked; a pack with too few
    // pictures leaves the button with its text sign.
    if (!res || step >= res->DirectBtnList.size() || step >= res->DirectBtnAList.size())
        return;
    QIcon icon(QPixmap::fromImage(res->DirectBtnList[step]));
    icon.addPixmap(QPixmap::fromImage(res->DirectBtnAList[step]), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(res->DirectBtnList[step].size());
    button->setText(QString());
}

} // namespace

template <TZQChessKind Kind>
TFrameChessPlayRoom<Kind>::TFrameChessPlayRoom(TMainForm& main) : m_main(main) {
    // Times for the clocks and the disconnection wait are milliseconds counted from this start.
    // They are read through NowMs, so one function supplies the time for both.
    m_monotonic.start();
    NowMs = [this] { return m_monotonic.elapsed(); };
    // The widgets come first, because the manager is given Panel_LeftTopBase as its owner. Layout
    // code that can run before the manager exists therefore tests for it.
    ini_FrameUI();
    Mng_GamePlay = std::make_unique<Mng>(Panel_LeftTopBase, m_main.RES_MIX);
    Mng_GamePlay->Mng_Mode = Mng::ModeNone;
    Mng_GamePlay->OnGoStoneBySelf = [this](int, const TPoint& s, const TPoint& d, int pw, int rst) {
        doself_GoStone(s, d, pw, rst);
    };
    // The manager decides whether a study move or a mark is to be reported; the room only forwards
    // it and drops it when there is no bean.
    Mng_GamePlay->OnStudyMove = [this](int rmid, const TPoint& s, const TPoint& d, int pw) {
        if (auto* b = bean())
            b->dts_CChsAppMoveStone_FP(rmid, s, d, pw);
    };
    Mng_GamePlay->OnAddMark = [this](int rmid, const TPoint& at, const QString& mk) {
        if (auto* b = bean())
            b->dts_CChsAppAddMark_FP(rmid, at, mk);
    };
    // The three timers are created stopped. Timer_Cal runs with a side's clock, Timer_HeatBeat
    // only for a player in a running game, and Timer_DisCt only while the room waits for a player
    // who is gone.
    Timer_Cal = new QTimer(this);
    Timer_Cal->setInterval(ChessClockTickMs);
    QObject::connect(Timer_Cal, &QTimer::timeout, this, [this] { tick_Clock(); });
    Timer_HeatBeat = new QTimer(this);
    Timer_HeatBeat->setInterval(ChessHeartBeatMs);
    QObject::connect(Timer_HeatBeat, &QTimer::timeout, this, [this] { send_HeartBeat(); });
    Timer_DisCt = new QTimer(this);
    Timer_DisCt->setInterval(ChessClockTickMs);
    QObject::connect(Timer_DisCt, &QTimer::timeout, this, [this] { opt_DisCtTimeDown(); });
    // Needs the chat widgets and the user list from ini_FrameUI. The buttons are set last, once
    // the manager and the widgets they depend on exist.
    ini_ChatPage();
    set_ButtonOpe();
}

template <TZQChessKind Kind> TFrameChessPlayRoom<Kind>::~TFrameChessPlayRoom() {
    // The chat pane asks this room about users: it goes while the room is whole.
    delete Chat_Pane;
    Chat_Pane = nullptr;
    // The manager draws on a child panel: it goes before the panel does.
    Mng_GamePlay.reset();
}

// Builds the room in an order that later steps rely on. The board panel precedes its corner
// buttons, the menu button precedes crt_RoomMenu, and the review buttons precede the table that
// connects them. The right column is created last, as its chat box takes over three of the buttons
// made here.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::ini_FrameUI() {
    const TZQGOLangDic& dic = *m_main.LANG_DIC;
    auto* rows = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    const TZQPlayersColumn::Area area = TZQPlayersColumn::crt_Area(this, PlayersColumnWidth);
    Panel_LtTopBase = area.area;
    Panel_GMUsBase = area.column;
    crt_PlayersColumn();
    Panel_LeftTopBase = new QWidget(Panel_LtTopBase);
    Panel_LeftTopBase->setObjectName(QStringLiteral("Panel_LeftTopBase"));
    Panel_LeftTopBase->setMinimumSize(360, 360);
    area.row->addWidget(Panel_LeftTopBase, 1);
    // A resize of this area lays the players' column out again, in eventFilter.
    Panel_LtTopBase->installEventFilter(this);
    left->addWidget(Panel_LtTopBase, 1);
    // Regret, draw, surrender and review start go into the tool strip below. Exit, study and menu
    // are only created here and get their place in crt_ChatBox.
    Btn_Regret = new QPushButton(dic.CAP_REGRET, this);
    Btn_StandOff = new QPushButton(dic.CAP_STANDOFF, this);
    Btn_ToLoss = new QPushButton(dic.CAP_TOLOSS, this);
    Btn_BgDiscuss = new QPushButton(dic.CAP_BGDISCUSS, this);
    Btn_RExtRoom = new QPushButton(dic.CAP_EXITROOM, this);
    Btn_RStudy = new QPushButton(dic.CAP_STUDYGO, this);
    Btn_RMenu = new QPushButton(dic.CAP_MENU, this);
    Btn_RMenu->setToolTip(dic.CAP_MENU);
    // The tool strip, which the board corner's button shows and hides: the
    // game tools or, while a review runs, the review tools.
    Panel_LeftBotmBase = new QWidget(this);
    auto* strip = new QVBoxLayout(Panel_LeftBotmBase);
    strip->setContentsMargins(0, 0, 0, 0);
    Panel_LeftBtomTools = new QWidget(Panel_LeftBotmBase);
    auto* tools = new QHBoxLayout(Panel_LeftBtomTools);
    tools->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {Btn_Regret, Btn_StandOff, Btn_ToLoss, Btn_BgDiscuss})
        tools->addWidget(b);
    tools->addStretch(1);
    strip->addWidget(Panel_LeftBtomTools);
    left->addWidget(Panel_LeftBotmBase);
    Panel_GmStudyTools = new QWidget(Panel_LeftBotmBase);
    auto* study = new QVBoxLayout(Panel_GmStudyTools);
    study->setContentsMargins(0, 0, 0, 0);
    auto* control = new QHBoxLayout;
    Label_ChgCap = new QLabel(dic.CAP_FUPANCHGNOWUS + (IsIChs ? QStringLiteral(" :") : QStringLiteral(" : ")),
                              Panel_GmStudyTools);
    Label_ChgUsNick = new QLabel(Panel_GmStudyTools);
    for (QLabel* label : {Label_ChgCap, Label_ChgUsNick}) {
        label->setTextFormat(Qt::PlainText);
        if (m_main.SFT_BIG)
            label->setFont(*m_main.SFT_BIG);
    }
    chessRoom_TextColour(Label_ChgUsNick, ClockSecActive);
    control->addWidget(Label_ChgCap);
    control->addWidget(Label_ChgUsNick);
    control->addStretch(1);
    // The steps and the study's tools go on in a second line in a narrow window.
    auto* review = new TZQFlowLayout;
    make_Steps([&](const char*, int step) {
        auto* button = new QPushButton(QLatin1String(StepSigns[step]), Panel_GmStudyTools);
        // The steps are short signs: narrow buttons keep the strip within the board's width.
        button->setFixedWidth(ReviewStepWidth);
        chessRoom_StepPicture(button, m_main.RES_MIX, step);
        review->addWidget(button);
        return button;
    });
    const std::pair<QPushButton**, QString> reviewButtons[] = {{&Btn_Study, dic.CAP_STUDYPAUSE},
                                                               {&Btn_Restore, dic.CAP_STUDYRESTORE},
                                                               {&Btn_ClearMark, dic.CAP_CLEARMARK}};
    // The table holds the addresses of the member pointers, so creating a button and storing it in
    // its member is one step.
    for (const auto& [button, caption] : reviewButtons) {
        *button = new QPushButton(caption, Panel_GmStudyTools);
        review->addWidget(*button);
    }
    ChkBox_AddMark = new QCheckBox(dic.CAP_ADDMARK, Panel_GmStudyTools);
    review->addWidget(ChkBox_AddMark);
    Btn_RecPower = new QPushButton(dic.CAP_RECPOWER, Panel_GmStudyTools);
    Btn_DiscussOver = new QPushButton(dic.CAP_OVDISCUSS, Panel_GmStudyTools);
    control->addWidget(Btn_RecPower);
    control->addWidget(Btn_DiscussOver);
    study->addLayout(control);
    study->addLayout(review);
    strip->addWidget(Panel_GmStudyTools);
    // Hidden until a review starts; from then on show_ToolStrip switches between the two tool
    // sets.
    Panel_GmStudyTools->hide();
    crt_CornerButtons();
    crt_RoomMenu();
    rows->addLayout(left, 1);
    auto* right = new QSplitter(Qt::Vertical, this);
    // The board takes what the room's column leaves, as in the Go room.
    right->setFixedWidth(RightColumnWidth);
    Memo_ResultInfo = new QTextEdit(right);
    Memo_ResultInfo->setReadOnly(true);
    Memo_ResultInfo->setAcceptRichText(false);
    ListView_RoomUser = new TZQReportListView(right);
    // The kind is passed as a plain number, since the list class is shared and not a template over
    // the game.
    User_List = std::make_unique<TZQRoomUserList>(m_main, *ListView_RoomUser, int(Kind));
    // Sorting by a column would scatter the players, so the room puts its own order back each
    // time.
    User_List->OnSorted = [this] { set_UserListGMOrder(); };
    User_List->OnUserMenu = [this](const QString& usid, QPoint globalPos) {
        open_UserMenu(usid, globalPos);
    };
    crt_BetBar(right);
    crt_ChatBox(right);
    rows->addWidget(right);
    QObject::connect(Btn_Regret, &QPushButton::clicked, this, [this] { ask_Regret(); });
    QObject::connect(Btn_StandOff, &QPushButton::clicked, this, [this] { ask_StandOff(); });
    QObject::connect(Btn_ToLoss, &QPushButton::clicked, this, [this] { do_Surrender(); });
    QObject::connect(Btn_RStudy, &QPushButton::clicked, this, [this] { crt_StudyWindow(); });
    // The table copies the button pointers, so it has to come after all of these buttons have been
    // created.
    const std::pair<QPushButton*, void (TFrameChessPlayRoom::*)()> reviewActions[] = {
        {Btn_BgDiscuss, &TFrameChessPlayRoom::fp_Begin}, {Btn_goStart, &TFrameChessPlayRoom::fp_goStart},
        {Btn_goPres5, &TFrameChessPlayRoom::fp_goPres5}, {Btn_goPres, &TFrameChessPlayRoom::fp_goPres},
        {Btn_goNext, &TFrameChessPlayRoom::fp_goNext},   {Btn_goNext5, &TFrameChessPlayRoom::fp_goNext5},
        {Btn_goEnd, &TFrameChessPlayRoom::fp_goEnd},     {Btn_Study, &TFrameChessPlayRoom::fp_BgStudy},
        {Btn_Restore, &TFrameChessPlayRoom::fp_EdStudy}, {Btn_ClearMark, &TFrameChessPlayRoom::clear_OwnMarks},
        {Btn_RecPower, &TFrameChessPlayRoom::fp_OwnRecDsPower}};
    for (const auto& entry : reviewActions) {
        // Captured by value in the lambda, because the table itself ends with this function while
        // the connection lives on.
        const auto action = entry.second;
        QObject::connect(entry.first, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    }
    // True means that the owner's click is also sent; endings caused by other events pass false.
    QObject::connect(Btn_DiscussOver, &QPushButton::clicked, this, [this] { fp_End(true); });
    QObject::connect(ChkBox_AddMark, &QCheckBox::toggled, this,
                     [this](bool on) { set_AddMarkMode(on); });
    QObject::connect(Btn_RExtRoom, &QPushButton::clicked, this, [this] {
        // An empty warning lets the user leave at once. Otherwise the question is asked first and
        // the room is left only after a yes.
        const QString warning = get_LeaveWarning();
        if (warning.isEmpty())
            return exit_Room();
        ask_Modal(warning + QStringLiteral("  ") + m_main.LANG_DIC->MSG_ACQSURE, [this](bool yes) {
            if (yes)
                exit_Room();
        });
    });
}

// --- the players' column ---

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::crt_PlayersColumn() {
    // Chinese chess keeps the room's font for the players.
    if (IsIChs && m_main.SFT_NORM)
        Panel_GMUsBase->setFont(*m_main.SFT_NORM);
    // The panel function fills the members through references, so both sides share one layout
    // while each keeps its own widgets.
    Panel_FstUser = crt_PlayerPanel("Panel_FstUser", true, Image_WTFace, Label_WTName,
                                    SShp_WTRemTime, SShp_WTStepTime, Label_WTSecTime,
                                    Label_GmSecCap1);
    Panel_SctUser = crt_PlayerPanel("Panel_SctUser", false, Image_BKFace, Label_BlackName,
                                    SShp_BkRemTime, SShp_BkStepTime, Label_BKSecTime,
                                    Label_GmSecCap2);
    crt_GameLimits();
    // The callback lays the whole column out again, since the height of one panel decides the
    // place of the others.
    for (QWidget* panel : {Panel_FstUser, Panel_SctUser, Panel_GmTimeInfo})
        TZQFitColumn::hug(panel, [this] { set_GmUsPanelLayout(); });
}

// One side's panel: face, nickname with level, main time, time of the move
// and the byo-yomi seconds under their caption.
template <TZQChessKind Kind>
QWidget* TFrameChessPlayRoom<Kind>::crt_PlayerPanel(const char* name, bool first, QLabel*& face,
                                                    QLabel*& nick, TSShapeLabel*& rem,
                                                    TSShapeLabel*& step, QLabel*& sec,
                                                    QLabel*& secCap) {
    const TZQPlayersColumn::Panel made = TZQPlayersColumn::crt_Panel(Panel_GMUsBase, name);
    QWidget* panel = made.panel;
    QGridLayout* grid = made.grid;
    face = TZQPlayersColumn::crt_Face(panel, first ? "Image_WTFace" : "Image_BKFace", m_main.RES_MIX);
    nick = new QLabel(panel);
    nick->setObjectName(QLatin1String(first ? "Label_WTName" : "Label_BlackName"));
    nick->setWordWrap(true);
    QFont clockFont = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    clockFont.setBold(true);
    // The height follows the font that is really used, plus six pixels, so that a larger interface
    // font is not cut off.
    const int clockHeight = QFontMetrics(clockFont).height() + 6;
    // Main time and move time have the same look; the plate's colour is set again in show_Clock
    // depending on whose move it is.
    const auto clock = [&](const char* shapeName) {
        auto* shape = new TSShapeLabel(panel);
        shape->setObjectName(QLatin1String(shapeName));
        shape->setFont(clockFont);
        shape->setFixedHeight(clockHeight);
        shape->set_OutShape(ShapeWidget::Kind::RoundRect);
        shape->set_OutPen(QPen(Qt::NoPen));
        shape->set_OutBrush(QBrush(ClockGround));
        chessRoom_TextColour(shape, Qt::white);
        shape->set_Caption(QStringLiteral("00:00:00"));
        return shape;
    };
    rem = clock(first ? "SShp_WTRemTime" : "SShp_BkRemTime");
    step = clock(first ? "SShp_WTStepTime" : "SShp_BkStepTime");
    secCap = new QLabel(m_main.LANG_DIC->CAP_REMSECONDS, panel);
    secCap->setObjectName(QLatin1String(first ? "Label_GmSecCap1" : "Label_GmSecCap2"));
    sec = new QLabel(QStringLiteral("0"), panel);
    sec->setObjectName(QLatin1String(first ? "Label_WTSecTime" : "Label_BKSecTime"));
    sec->setFont(clockFont);
    // Nicknames are chosen by other users. As plain text they show literally, where a label left
    // to detect the format could take them for markup.
    for (QLabel* label : {nick, secCap, sec})
        label->setTextFormat(Qt::PlainText);
    grid->addWidget(face, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(nick, 1, 0, 1, 2);
    grid->addWidget(rem, 2, 0, 1, 2);
    grid->addWidget(step, 3, 0, 1, 2);
    grid->addWidget(secCap, 4, 0);
    grid->addWidget(sec, 4, 1, Qt::AlignRight);
    panel->adjustSize();
    return panel;
}

// The game's limits and the wait for a player who lost the connection.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::crt_GameLimits() {
    Panel_GmTimeInfo = new QWidget(Panel_GMUsBase);
    Panel_GmTimeInfo->setObjectName(QStringLiteral("Panel_GmTimeInfo"));
    // With a column of 112 pixels this panel is 108 wide.
    Panel_GmTimeInfo->setFixedWidth(PlayersColumnWidth - 4);
    auto* info = new QVBoxLayout(Panel_GmTimeInfo);
    info->setContentsMargins(2, 2, 2, 2);
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    const std::pair<QLabel**, const char*> limits[] = {{&Label_LmtmInfo, "Label_LmtmInfo"},
                                                       {&Label_StpTmInfo, "Label_StpTmInfo"},
                                                       {&Label_SctTmInfo, "Label_SctTmInfo"}};
    // Like the review buttons, the labels are stored through the addresses of their members.
    for (const auto& [label, name] : limits) {
        *label = new QLabel(Panel_GmTimeInfo);
        (*label)->setObjectName(QLatin1String(name));
        (*label)->setTextFormat(Qt::PlainText);
        (*label)->setWordWrap(true);
        (*label)->setFont(big);
        info->addWidget(*label);
    }
    ShpLabel_DisCont = new TSShapeLabel(Panel_GmTimeInfo);
    ShpLabel_DisCont->setObjectName(QStringLiteral("ShpLabel_DisCont"));
    QFont extra = m_main.SFT_XBIG ? *m_main.SFT_XBIG : QFont();
    // Three points larger; a font sized in pixels grows by the four pixels they are.
    if (extra.pointSize() > 0)
        extra.setPointSize(extra.pointSize() + 3);
    else
        extra.setPixelSize(extra.pixelSize() + 4);
    extra.setBold(true);
    ShpLabel_DisCont->setFont(extra);
    ShpLabel_DisCont->setFixedHeight(QFontMetrics(extra).height() + 6);
    chessRoom_TextColour(ShpLabel_DisCont, Qt::white);
    ShpLabel_DisCont->set_OutBrush(QBrush(ClockIdle));
    // Shows the full wait as a start value. The label is hidden until wait_ForPlayer shows it.
    ShpLabel_DisCont->set_Caption(TZQGoUtils::get_TimeMidSecStringShow(DisconnectWaitSeconds));
    // The panel keeps the count-down's room while it is hidden, so that the
    // count-down shows whole at once when a player goes.
    QSizePolicy keep = ShpLabel_DisCont->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ShpLabel_DisCont->setSizePolicy(keep);
    info->addWidget(ShpLabel_DisCont);
    ShpLabel_DisCont->hide();
    Panel_GmTimeInfo->adjustSize();
}

// The board's lower side's panel stands at the bottom, the other at the top.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_GmUsPanelLayout() {
    const int width = Panel_LtTopBase->width(), height = Panel_LtTopBase->height();
    // Until the manager exists the first side is taken to be at the bottom.
    const bool firstDown = !Mng_GamePlay || Mng_GamePlay->get_FirstDown();
    QWidget* lower = firstDown ? Panel_FstUser : Panel_SctUser;
    QWidget* upper = firstDown ? Panel_SctUser : Panel_FstUser;
    // The division comes first and drops the remainder: a height of 605 gives 60 * 9 + 22 = 562.
    TZQPlayersColumn::lay_Out(Panel_GMUsBase, PlayersColumnWidth, width, height,
                              height / 10 * 9 + 22, {upper, Panel_GmTimeInfo, lower}, 3);
}

template <TZQChessKind Kind>
const TZQGoUserInfo* TFrameChessPlayRoom<Kind>::user_Of(const QString& usid) const {
    // An empty id is nobody. The own user comes from the main window's record, so he is found
    // whatever the hall's list holds; for others the result is null when the hall does not know
    // them.
    if (usid.isEmpty())
        return nullptr;
    if (usid == m_main.USER_INFO->user_id)
        return m_main.USER_INFO;
    return m_main.frame_hall->get_UserInfo_InAll(usid);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::set_UsFace(const QString& fcid, bool isblack) {
    TZQPlayersColumn::show_Face(isblack ? Image_BKFace : Image_WTFace, m_main.RES_MIX, fcid);
}

// The players' faces by their records; a user the hall does not know keeps the face shown.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::show_Faces() {
    if (const TZQGoUserInfo* first = user_Of(gm_usid_first))
        set_UsFace(first->user_faceid, false);
    if (const TZQGoUserInfo* black = user_Of(gm_usid_bk))
        set_UsFace(black->user_faceid, true);
}

// The board corner: tool strip, coordinates, turning the board, full screen.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::crt_CornerButtons() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The turn button has icon -1, which skips the numbered pictures; its look is set after the
    // loop. Each entry also points at the member that receives the button.
    const struct {
        TZQImgGdiBitBtn** made;
        const char* name;
        const QString* hint;
        int icon;
    } corners[] = {{&Btn_ShowTools, "Btn_ShowTools", &d.HINT_HIDETOOLBAR, 1},
                   {&Btn_ShowCodP, "Btn_ShowCodP", &d.HINT_BOARDCOD, 2},
                   {&Btn_TrsBoard, "Btn_TrsBoard", &d.HINT_TRSBOARD, -1},
                   {&Btn_FullScreenP, "Btn_FullScreenP", &d.CAP_FULLSCREEN, 3}};
    for (const auto& c : corners) {
        auto* button = new TZQImgGdiBitBtn(Panel_LeftTopBase);
        button->setObjectName(QLatin1String(c.name));
        button->setFixedSize(CornerButtonSize, CornerButtonSize);
        button->set_Hint(*c.hint);
        if (m_main.RES_MIX && c.icon >= 0)
            TZQGoDrawUtil::set_BtnIcon(button, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnAList, c.icon);
        *c.made = button;
    }
    if (m_main.SFT_NORM && m_main.RES_MIX)
        TZQGoDrawUtil::set_TurnBoardLook(Btn_TrsBoard, *m_main.SFT_NORM, *m_main.RES_MIX);
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) { toggle_ToolStrip(); };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Mng_GamePlay->to_PaintBoardCod(); };
    Btn_TrsBoard->OnClick = [this](TZQImgGdiBitBtn*) {
        // Turning the board swaps which side is at the bottom, so the players' panels have to be
        // placed again.
        Mng_GamePlay->to_TrsBoard();
        set_GmUsPanelLayout();
    };
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
    // Installed once the four buttons exist, because the resize branch of eventFilter moves them
    // without testing for null.
    Panel_LeftTopBase->installEventFilter(this);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::toggle_ToolStrip() {
    // isVisibleTo asks whether the strip would show if the room did. Plain isVisible would be
    // false in a room whose tab is in the background, and the toggle would then go the wrong way.
    const bool shown = !Panel_LeftBotmBase->isVisibleTo(this);
    Panel_LeftBotmBase->setVisible(shown);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Btn_ShowTools->set_Hint(shown ? d.HINT_HIDETOOLBAR : d.HINT_SHOWTOOLBAR);
    // Icon 1 stands with the hint for hiding, icon 0 with the one for showing, so picture and hint
    // change together.
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_ShowTools, m_main.RES_MIX->NormToolsBtnList,
                                   m_main.RES_MIX->NormToolsBtnAList, shown ? 1 : 0);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::reveal_ToolStrip() {
    // Opens a hidden strip and leaves an open one alone, so it can be called whenever the tools
    // matter.
    if (!Panel_LeftBotmBase->isVisibleTo(this))
        toggle_ToolStrip();
}

template <TZQChessKind Kind>
bool TFrameChessPlayRoom<Kind>::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_LeftTopBase && event->type() == QEvent::Resize) {
        const int w = Panel_LeftTopBase->width(), h = Panel_LeftTopBase->height();
        // The edge is 16 + 4 = 20 pixels. On a board panel of 400 by 400 full screen stands at
        // (380, 3), the tool button at (380, 380), coordinates at (380, 354) and turning at (380,
        // 328).
        constexpr int edge = CornerButtonSize + 4, gap = 26;
        Btn_FullScreenP->move(w - edge, 3);
        Btn_ShowTools->move(w - edge, h - edge);
        Btn_ShowCodP->move(w - edge, h - edge - gap);
        Btn_TrsBoard->move(w - edge, h - edge - 2 * gap);
        // Raised above the panel's other children, among which they would otherwise be covered.
        for (QWidget* corner : {Btn_FullScreenP, Btn_ShowTools, Btn_ShowCodP, Btn_TrsBoard})
            corner->raise();
    }
    if (watched == Panel_LtTopBase && event->type() == QEvent::Resize)
        set_GmUsPanelLayout();
    // Both branches only react to the resize; the event still goes to the base class and is not
    // consumed.
    return TZQGoFrameInterface::eventFilter(watched, event);
}

// Calling a manager, and a manager's verdict on a running game.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::crt_RoomMenu() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    R_UsOptMenu = new QMenu(this);
    Menu_CallMng = R_UsOptMenu->addMenu(d.MENU_CALLPTMNG);
    Menu_MngJdgGmRes = R_UsOptMenu->addMenu(d.MENU_MNGOPCP);
    // The actions read Room_Num when they are triggered, not when the menu is built, as the room
    // gets its number later. The verdict codes are 1 for black winning, 2 for black losing and 3
    // for a draw.
    const struct {
        QAction** made;
        QMenu* menu;
        const QString* caption;
        std::function<void()> run;
    } items[] = {
        {&Menu_GmRogue, Menu_CallMng, &d.MENU_CMNG_GMROGUE, [this] { m_main.dotrs_USCallNTMNG(Room_Num, 1); }},
        {&Menu_RmImpolite, Menu_CallMng, &d.MENU_CMNG_RMIMPOLITE,
         [this] { m_main.dotrs_USCallNTMNG(Room_Num, 2); }},
        {&Menu_MngJdgBKWin, Menu_MngJdgGmRes, &d.MENU_JDGBKWIN,
         [this] { m_main.dotrs_NTMngJdgGMLoss(Room_Num, 1); }},
        {&Menu_MngJdgBKLoss, Menu_MngJdgGmRes, &d.MENU_JDGBKLOSS,
         [this] { m_main.dotrs_NTMngJdgGMLoss(Room_Num, 2); }},
        {&Menu_MngJdgHe, Menu_MngJdgGmRes, &d.MENU_JDGHE, [this] { m_main.dotrs_NTMngJdgGMLoss(Room_Num, 3); }},
    };
    for (const auto& item : items) {
        *item.made = item.menu->addAction(*item.caption);
        QObject::connect(*item.made, &QAction::triggered, this, item.run);
    }
    QObject::connect(Btn_RMenu, &QPushButton::clicked, this, [this] { Btn_RMenuClick(); });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::Btn_RMenuClick() {
    // A manager sees the verdicts and everyone else the calls for a manager. Since verdicts need a
    // running game, a manager in an idle room has neither submenu, and then no menu opens.
    const bool manager = m_main.USER_INFO->user_type == TFrameHallLists::ManagerType;
    for (QMenu* submenu : {Menu_CallMng, Menu_MngJdgGmRes})
        submenu->menuAction()->setEnabled(true);
    Menu_CallMng->menuAction()->setVisible(!manager);
    Menu_MngJdgGmRes->menuAction()->setVisible(manager && Is_InGaming);
    // The point is taken from the button's upper left corner, 30 pixels higher.
    if (Menu_CallMng->menuAction()->isVisible() || Menu_MngJdgGmRes->menuAction()->isVisible())
        R_UsOptMenu->popup(Btn_RMenu->mapToGlobal(QPoint(0, -RoomMenuAbove)));
}

// --- the room-frame base ---

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    Mng_GamePlay->to_ResizeBdSize();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::add_user(const TZQGoUserInfo* usinfo, bool) {
    User_List->add_user(usinfo);
    // The own user stands right after the players.
    if (usinfo && usinfo->user_id == m_main.get_SelfUserId())
        set_UserListGMOrder();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::del_user(const QString& userid) {
    User_List->del_user(userid);
    if (userid.isEmpty())
        return;
    // Both answers are taken before the ids are cleared below, as they could not be told
    // afterwards.
    const bool owner = userid == USER_ROOM, challenger = userid == USER_CHALLENGER;
    // A negotiation with the one who left is over: the own user is free for
    // other invitations.
    if ((owner || challenger) && is_SelfGmUser())
        m_main.USIs_GmRsting = false;
    // A review depends on its owner, so it ends with him. The false keeps this ending local to the
    // room.
    if (owner) {
        USER_ROOM.clear();
        if (Is_Discuss)
            fp_End(false);
    }
    if (challenger)
        USER_CHALLENGER.clear();
    set_ButtonOpe();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::update_user(const TZQGoUserInfo* usinfo) {
    User_List->update_user(usinfo);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_UserListGMOrder() {
    User_List->set_GMOrder(m_main.get_SelfUserId(), USER_ROOM, USER_CHALLENGER);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::open_UserMenu(const QString& usid, QPoint globalPos) {
    USID_SHOW = usid;
    if (!m_main.PopMenu_User)
        return;
    // Remembers which room and which user the menu was opened for, so that the chosen menu item
    // can refer to them.
    m_main.UsOpeMenu_rec = {get_RoomNum(), usid};
    // The list supplies the facts about the user, and the room adds what it alone knows: roles, a
    // free challenger's place and a running review. The empty checks keep an empty role from
    // matching an empty id.
    TZQUserMenuFacts f = User_List->menu_Facts(usid);
    f.targetIsOwner = !USER_ROOM.isEmpty() && usid == USER_ROOM;
    f.targetIsChallenger = !USER_CHALLENGER.isEmpty() && usid == USER_CHALLENGER;
    f.selfOwnsRoom = is_SelfRMOwner();
    // A chess room waits for its challenger as a watched room.
    f.roomTakesChallenger = USER_CHALLENGER.isEmpty() && !Is_InGaming;
    f.inReview = Is_Discuss;
    m_main.set_UserMenuOpe(f);
    // Opened only after set_UserMenuOpe has received the facts for this user.
    m_main.PopMenu_User->popup(globalPos);
}

// --- chat ---

template <TZQChessKind Kind> QWidget* TFrameChessPlayRoom<Kind>::crt_ChatBox(QWidget* parent) {
    constexpr int buttonHeight = 22;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    WBsw_ChatInfo = new platform::HtmlPane(box);
    column->addWidget(WBsw_ChatInfo, 1);
    auto* input = new QHBoxLayout;
    Edit_Chat = new QLineEdit(box);
    Btn_PreChatMsg = new TZQImgGdiBitBtn(box);
    Btn_PreChatMsg->setObjectName(QStringLiteral("Btn_PreChatMsg"));
    Btn_PreChatMsg->setFixedSize(46, buttonHeight);
    Btn_ChatImgs = new TZQImgGdiBitBtn(box);
    Btn_ChatImgs->setObjectName(QStringLiteral("Btn_ChatImgs"));
    Btn_ChatImgs->setFixedSize(buttonHeight, buttonHeight);
    Btn_PreChatMsg->set_Caption(m_main.LANG_DIC->PRECHAT_TITLE);
    // Without a resource pack the buttons stay plain but work; each skin also needs its font.
    if (const TZQGoResourceMIX* res = m_main.RES_MIX) {
        constexpr int FacesIcon = 2;
        // White over its own dark picture: the column under it is pale.
        if (m_main.SFT_SMALL)
            TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_PreChatMsg, *m_main.SFT_SMALL, false, *res);
        if (m_main.SFT_NORM)
            TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_ChatImgs, *m_main.SFT_NORM, true, *res);
        TZQGoDrawUtil::set_BtnIcon(Btn_ChatImgs, res->BtnIconList, res->BtnIconAList, FacesIcon);
    }
    input->addWidget(Edit_Chat, 1);
    input->addWidget(Btn_PreChatMsg);
    input->addWidget(Btn_ChatImgs);
    column->addLayout(input);
    // The room's own buttons stay under the chat whether the tools show or not.
    auto* roomButtons = new TZQFlowLayout;
    // The buttons were created as children of the room. Adding them to this layout moves them into
    // the chat box, outside the strip that can be hidden.
    for (QPushButton* b : {Btn_RStudy, Btn_RMenu, Btn_RExtRoom})
        roomButtons->addWidget(b);
    column->addLayout(roomButtons);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PopMenu_WBOpe = new QMenu(this);
    // The actions are only created here; ini_ChatPage hands them to the chat pane, which serves
    // them.
    MnWBOpe_IncFtSz = PopMenu_WBOpe->addAction(d.MENU_INCFTSIZE);
    MnWBOpe_DscFtSz = PopMenu_WBOpe->addAction(d.MENU_DECFTSIZE);
    MnWBOpe_DftFtSz = PopMenu_WBOpe->addAction(d.MENU_DFTFTSIZE);
    MnWBOpe_ClrInfo = PopMenu_WBOpe->addAction(d.MENU_CLRWBINFO);
    return box;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::ini_ChatPage() {
    // The pane gets the widgets of crt_ChatBox by name and the room's knowledge through the
    // callbacks set below, so it needs nothing of the game itself.
    Chat_Pane = new TZQRoomChatPane(
        m_main, *this, int(Kind),
        {.pane = WBsw_ChatInfo, .input = Edit_Chat, .faces = Btn_ChatImgs,
         .phrases = Btn_PreChatMsg, .paneMenu = PopMenu_WBOpe, .incFont = MnWBOpe_IncFtSz,
         .decFont = MnWBOpe_DscFtSz, .dftFont = MnWBOpe_DftFtSz, .clear = MnWBOpe_ClrInfo});
    // A user counts as known if he has a row in this room's list or the list can find him by id.
    Chat_Pane->IsKnownUser = [this](const QString& usid) {
        return User_List->find_Row(usid) || User_List->find_User(usid);
    };
    Chat_Pane->OnUserClick = [this](const QString& usid) { open_UserMenu(usid, QCursor::pos()); };
    Chat_Pane->OnDiagramClick = [this](const ZQMornaSmcDgm_Info& dgm) {
        Show_UsScmDgmDlg(dgm.sdgm_id);
    };
    // Diagrams wait while the game runs.
    Chat_Pane->IsHoldingDiagrams = [this] { return Is_InGaming; };
    // The platform's right first; from the room's number on every setting is
    // told in the page.
    set_CanChat(m_main.IS_CanChatAll);
    Chat_Pane->Is_TipEverySetting = true;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::reset_WebFont() {
    if (Chat_Pane)
        Chat_Pane->reset_WebFont();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_CanChat(bool canchat) {
    // The wish is stored first, so that it stands while there is no pane yet. Once there is one,
    // its answer replaces the wish, since the pane may decide otherwise.
    Is_CanChat = canchat;
    if (Chat_Pane)
        Is_CanChat = Chat_Pane->set_CanChat(canchat);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::add_ChatMsg(const QString& msg) {
    if (Chat_Pane)
        Chat_Pane->add_ChatMsg(msg);
}

template <TZQChessKind Kind> QString TFrameChessPlayRoom<Kind>::get_LeaveWarning() {
    // An empty text tells the caller that leaving needs no question.
    return is_InPlyGming() ? m_main.LANG_DIC->MSG_QTRMINGMING : QString();
}

// Leaves the room for good. A player who goes during a running game gives it up, and that message
// is sent while the room still has its number. Stopping the timers keeps ticks and heartbeats from
// going on until the frame is freed.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::exit_Room() {
    if (is_SelfGmUser())
        m_main.USIs_GmRsting = false;
    if (is_InPlyGming())
        send_Room(ChessSurrenderTrs);
    Timer_Cal->stop();
    Timer_HeatBeat->stop();
    // Full screen belongs to the main window, so it is switched back before the room's tab closes.
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    // The main window closes the tab and frees the frame later.
    m_main.WMCloseRoom(Room_Num);
}

template <TZQChessKind Kind> QString TFrameChessPlayRoom<Kind>::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    using K = ChessPlayRoomKind<Kind>;
    // The names are taken from the labels, so the title shows them with their levels, black first.
    QString title = TZQPlayRoomTitle::get_Head(d, Room_Num, d.*K::GameCap, Is_Discuss) +
                    TZQPlayRoomTitle::get_Players(Label_BlackName->text(), d.CAP_BLACK,
                                                  Label_WTName->text(), d.*K::FirstCap);
    const QString gametype = TZQPlayRoomTitle::get_GameType(d, GM_RuleInfo.game_type);
    // Before the rule names a known game type the title ends after the players.
    if (gametype.isEmpty())
        return title;
    title += gametype + QStringLiteral("  ");
    // The result is read from the manager's record. It is cleared at a game's start and filled in
    // when the game ends, so a running game shows none.
    const QString& result = Mng_GamePlay->Manul_Chs.game_result;
    if (!result.isEmpty())
        title += Mng::QiPu::get_GameOverString(result, record_Texts());
    return title;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    // The manager keeps its own copy of the number, which has to be set together with the room's.
    Mng_GamePlay->Room_ID = roomnum;
    // The hall knows whether the room takes stakes; unknown rooms do not.
    const int hallBet = Stakes->hall_BetState();
    // Only a positive state from the hall is taken over; zero and negative ones leave the stakes
    // closed.
    set_RM_Bet(hallBet > 0 ? hallBet : TFrameBetBar::StatusClosed);
    // The room's chat ban does not bind its owner.
    if (!is_SelfRMOwner())
        set_CanChat(!m_main.is_InForbitChatRm(roomnum));
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_StoneSoundAffect(bool issd) {
    IS_SDPLAY = issd;
    if constexpr (IsIChs)
        Mng_GamePlay->set_StoneSoundAffect(issd);
    else
        Mng_GamePlay->set_IsPlaySound(issd);
}

// --- stakes ---

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::crt_BetBar(QWidget* parent) {
    Splitter1 = new QWidget(parent);
    Splitter1->setFixedHeight(TFrameBetBar::ClosedHeight);
    // The stakes get may_Stake as a callback, so the question which side a user may stake on is
    // answered from the room's state at that moment.
    Stakes = std::make_unique<TZQPlayRoomStakes>(
        m_main, *this, Splitter1, bk_nickname_show, first_nickname_show,
        [this](int side) { return may_Stake(side); });
    Panel_Bet = Stakes->bar();
    // The first side's share in its colour: red in Chinese chess.
    if constexpr (!IsIChs) {
        QPalette red = Panel_Bet->Shape_WtBet->palette();
        red.setColor(QPalette::Window, Qt::red);
        Panel_Bet->Shape_WtBet->setPalette(red);
    }
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_RM_Bet(int betstatus) {
    Stakes->set_RM_Bet(betstatus);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::set_RM_BetInfo(const TZQGOBetInfo& betinfo) {
    Stakes->set_RM_BetInfo(betinfo);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::update_RM_BetInfo(int stcol, const QString& usid,
                                                  const QString& usnick, const QString& betmoney) {
    Stakes->update_RM_BetInfo(stcol, usid, usnick, betmoney);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::begin_ToBet(const QString& usmoney) {
    Stakes->begin_ToBet(usmoney);
}

// The stake's sides are 1 black and 2 the first side; a player of a game with
// both players and colours stakes only on his own.
template <TZQChessKind Kind> bool TFrameChessPlayRoom<Kind>::may_Stake(int side) const {
    // A player with the black pieces may stake on side 1 and is refused on side 2. Watchers may
    // choose freely, and so may players while there is no challenger or the colour is still 0.
    const int colour = side == 1 ? OwnColourBlack : OwnColourFirst;
    return !is_SelfGmUser() || USER_CHALLENGER.isEmpty() || GM_RuleInfo.stone_col == 0 ||
           colour == GM_RuleInfo.stone_col;
}

// --- helpers ---

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::send_Room(int cchsTrsId, const QStringList& rest) const {
    // The room number is always the first field, followed by the fields of the message. The offset
    // turns the shared number into the one of this game.
    TZQGONETTransActionRoot::do_SendTrs(m_main.get_NetContext(),
                                        cchsTrsId + TZQChessWireTypes<Kind>::NumberOffset,
                                        QStringList{QString::number(Room_Num)} + rest);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::add_GameInfo(const QStringList& lines) {
    // Each block gets a dividing line of its own, so an empty block must not write one.
    if (lines.isEmpty())
        return;
    Memo_ResultInfo->append(QStringLiteral("----------"));
    for (const QString& line : lines)
        Memo_ResultInfo->append(line);
}

template <TZQChessKind Kind> QString TFrameChessPlayRoom<Kind>::info_Text() const {
    return Memo_ResultInfo->toPlainText();
}

template <TZQChessKind Kind> bool TFrameChessPlayRoom<Kind>::is_SelfRMOwner() const {
    // Without the first test, an empty room owner would equal an own id that is empty too.
    return !USER_ROOM.isEmpty() && USER_ROOM == m_main.USER_INFO->user_id;
}

template <TZQChessKind Kind> bool TFrameChessPlayRoom<Kind>::is_SelfGmUser() const {
    const QString& self = m_main.USER_INFO->user_id;
    return !self.isEmpty() && (self == USER_ROOM || self == USER_CHALLENGER);
}

template <TZQChessKind Kind>
QString TFrameChessPlayRoom<Kind>::nick_Of(const QString& usid) const {
    // Asks the hall only; an unknown user has an empty nickname, which show_Players takes as a
    // sign to keep the label.
    const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(usid);
    return user ? user->user_nickname : QString();
}

template <TZQChessKind Kind> int TFrameChessPlayRoom<Kind>::level_Of(const QString& usid) const {
    const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(usid);
    // The trait names the level field of this game, since a user has one level for each; unknown
    // users count as level 0.
    return user ? user->*TZQChessBeanTraits<Kind>::Level : 0;
}

template <TZQChessKind Kind> int TFrameChessPlayRoom<Kind>::side_Of(int colour) const {
    // Every colour but black counts as the first side, including a colour of 0 that has not been
    // settled.
    return colour == OwnColourBlack ? TZQChessGameClock::SideBlack : TZQChessGameClock::SideFirst;
}

template <TZQChessKind Kind> int TFrameChessPlayRoom<Kind>::own_Side() const {
    return side_Of(GM_RuleInfo.stone_col);
}

// The side whose clock runs: by the turn the manager keeps for a player, by
// the moves seen for a watcher.
template <TZQChessKind Kind> int TFrameChessPlayRoom<Kind>::side_ToMove() const {
    // A watcher has no own side, so his turn flag is kept by the room as moves come in. For a
    // player the manager's Game_Turn is the source.
    if (SFRM_TYPE != RoomTypePlayer)
        return Is_BlackTurn ? TZQChessGameClock::SideBlack : TZQChessGameClock::SideFirst;
    const int own = own_Side();
    // The other side is 1 minus the own one, which works only while the two side constants are 0
    // and 1.
    return Mng_GamePlay->Game_Turn ? own : 1 - own;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::begin_SideMove(int side) {
    // Starts the move's time from now; time that passed before this call is charged to nobody.
    Game_Clock.begin_Move(side, NowMs());
    show_Clocks();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::show_Clocks() {
    show_Clock(TZQChessGameClock::SideFirst, SShp_WTRemTime, SShp_WTStepTime, Label_WTSecTime);
    show_Clock(TZQChessGameClock::SideBlack, SShp_BkRemTime, SShp_BkStepTime, Label_BKSecTime);
}

// A side's times, in its colours while its move runs and grey while it waits.
template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::show_Clock(int side, TSShapeLabel* rem, TSShapeLabel* step,
                                           QLabel* sec) {
    const TZQChessGameClock::Side& s = Game_Clock.side(side);
    // Remainders can fall below zero between two ticks and are shown as zero.
    rem->set_Caption(TZQGoUtils::get_TimeStringShow(qMax(0, s.Base)));
    step->set_Caption(TZQGoUtils::get_TimeStringShow(qMax(0, s.Step)));
    sec->setText(QString::number(qMax(0, s.Sec)));
    const bool active = Game_Clock.running_Side() == side;
    rem->set_OutBrush(QBrush(active ? ClockMainActive : ClockIdle));
    step->set_OutBrush(QBrush(active ? ClockStepActive : ClockIdle));
    chessRoom_TextColour(sec, active ? ClockSecActive : ClockIdle);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::show_Players() {
    // Works from ids alone: nickname and level are looked up in the hall, and for an unknown user
    // they come back empty and 0.
    show_Players(nick_Of(gm_usid_first), level_Of(gm_usid_first), nick_Of(gm_usid_bk),
                 level_Of(gm_usid_bk));
}

// Each player's nickname with the level after it; faces by the players' records.
template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::show_Players(const QString& firstnick, int firstlv,
                                             const QString& bknick, int bklv) {
    // These members also feed the game record, so they are stored even if the labels stay
    // unchanged.
    first_nickname_show = firstnick;
    bk_nickname_show = bknick;
    gm_uslv_first = firstlv;
    gm_uslv_bk = bklv;
    const auto shown = [](const QString& nick, int level) {
        return nick.isEmpty() ? QString()
                              : nick + QStringLiteral(" ( ") +
                                    TZQChessBeanTraits<Kind>::level_Text(level) +
                                    QStringLiteral(" )");
    };
    // An empty nickname keeps the label as it was, so a player the hall no longer knows stays
    // visible by name.
    if (!firstnick.isEmpty())
        Label_WTName->setText(shown(firstnick, firstlv));
    if (!bknick.isEmpty())
        Label_BlackName->setText(shown(bknick, bklv));
    show_Faces();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_ButtonOpe() {
    // Derives the buttons from the room's state each time instead of switching single ones, so it
    // can be called after any change and in any order. A button changed by hand elsewhere lasts
    // only until the next call.
    show_ToolStrip();
    const bool playing = is_InPlyGming() && Mng_GamePlay->Mng_Mode == Mng::ModePlaying;
    // An undo takes back two half-moves, so it needs at least two of them. It also needs the own
    // turn and an undo left in Reg_Count.
    Btn_Regret->setEnabled(playing && Mng_GamePlay->Game_Turn && Reg_Count > 0 &&
                           Mng_GamePlay->get_HisStoneMVCount() > 1);
    Btn_StandOff->setEnabled(playing && Mng_GamePlay->Game_Turn);
    Btn_ToLoss->setEnabled(playing);
    // The players of a running game study it afterwards.
    Btn_RStudy->setEnabled(Is_Discuss || !(is_InPlyGming() && is_SelfGmUser()));
    // Only the owner sees the review's own buttons.
    for (QPushButton* owned : {Btn_BgDiscuss, Btn_RecPower, Btn_DiscussOver})
        owned->setVisible(is_SelfRMOwner());
    // Is_CanDiscuss is set by fp_RecCanDs and dropped when a game starts or ends, so a finished
    // game alone does not open the review.
    Btn_BgDiscuss->setEnabled(is_SelfRMOwner() && Is_CanDiscuss && !Is_Discuss && !Is_InGaming);
    const bool owner = Is_Discuss && is_SelfRMOwner();
    Btn_RecPower->setEnabled(owner);
    Btn_DiscussOver->setEnabled(owner);
    // Control of the review can be passed on, so the step buttons follow the controlling user and
    // not the owner.
    const bool control = Is_Discuss && is_SelfChgDiscuss();
    const bool study = control && Mng_GamePlay->Mng_Mode == Mng::ModeStudy;
    // Going back works in a study line too, whereas the forward steps and a further study are off
    // until the line is left.
    for (QPushButton* back : back_Steps())
        back->setEnabled(control);
    for (QPushButton* forward : forward_Steps() + QList<QPushButton*>{Btn_Study})
        forward->setEnabled(control && !study);
    Btn_Restore->setEnabled(study);
    // Everyone in the review marks his own board in a study line; only the
    // controlling user's marks go to the others.
    const bool marks = Is_Discuss && Mng_GamePlay->Mng_Mode == Mng::ModeStudy;
    Btn_ClearMark->setEnabled(marks);
    ChkBox_AddMark->setEnabled(marks);
    // Unchecking also runs the toggled handler, so the manager leaves its marking mode together
    // with the box.
    if (!marks)
        ChkBox_AddMark->setChecked(false);
}

// The review tools stand in for the game tools while a review runs.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::show_ToolStrip() {
    Panel_GmStudyTools->setVisible(Is_Discuss);
    Panel_LeftBtomTools->setVisible(!Is_Discuss);
}

// A question asked once the caller has returned; the answer is acted on only
// while the room still exists. The room may close while it is open, so the
// question belongs to the main window, not to the room.
template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ask_Modal(const QString& text,
                                          const std::function<void(bool)>& answer) {
    // The pointer turns null when the room is deleted, which can happen while the dialog is open.
    QPointer<QWidget> self(this);
    // With the room as context object, Qt drops the call if the room is destroyed before it runs.
    QTimer::singleShot(0, this, [this, self, text, answer] {
        TDialogSysInfoQuery dialog(*m_main.LANG_DIC, *m_main.SFT_BIG, &m_main);
        dialog.set_ShowInfo(text);
        // Every question of the room asks yes or no, and is answered so.
        dialog.set_OkBtnCaption(m_main.LANG_DIC->CAP_STPUS_YES);
        dialog.set_CancelBtnCaption(m_main.LANG_DIC->CAP_STPUS_NO);
        // exec runs its own event loop, so moves, results and the closing of the room can all
        // arrive before it returns. Callers therefore have to look at the game's state again in
        // their answer function.
        const bool yes = dialog.exec() == TDialogSysInfoQuery::ResultOk;
        if (self)
            answer(yes);
    });
}

// --- set-up and players ---

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::add_userList(const QStringList& uslist) {
    if (uslist.isEmpty())
        return;
    // The first id is the owner's; unknown ids are skipped.
    const TZQGoUserInfo* owner = User_List->find_User(uslist.first());
    // An owner who cannot be found leaves the room without one, instead of keeping an id nobody
    // can look up.
    USER_ROOM = owner ? owner->user_id : QString();
    for (const QString& usid : uslist)
        User_List->add_user(User_List->find_User(usid));
    set_UserListGMOrder();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_RMUserOwner(const QString& usid) {
    // Unlike add_userList this keeps the id as given, even if the list does not find the user.
    USER_ROOM = usid;
    User_List->add_user(User_List->find_User(usid));
    set_UserListGMOrder();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::add_Mainuser(const QString& ownerid, const QString& challengerid) {
    USER_ROOM = ownerid;
    USER_CHALLENGER = challengerid;
    // Inserted at the top in turn, so the owner ends first.
    User_List->add_user(User_List->find_User(challengerid), true);
    User_List->add_user(User_List->find_User(ownerid), true);
    set_UserListGMOrder();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_ChallengerId(const QString& usid) {
    USER_CHALLENGER = usid;
    set_UserListGMOrder();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_ModeWait() {
    Mng_GamePlay->Mng_Mode = Mng::ModeWait;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_ModeConsult() {
    Mng_GamePlay->Mng_Mode = Mng::ModeConsult;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_GmRule(const Rule& rule) {
    GM_RuleInfo = rule;
    // Tells a rule that was received from the default one the room starts with.
    Has_GmRule = true;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_GmConsultFalse(bool isself) {
    // The challenger is free again and the owner may ask someone else.
    Mng_GamePlay->Mng_Mode = Mng::ModeWait;
    // Cleared before the room changes its type, because set_RMType_GMLkOn refreshes the buttons
    // from the ids.
    USER_CHALLENGER.clear();
    set_RMType_GMLkOn();
    if (!isself)
        add_GameInfo(QStringList{m_main.LANG_DIC->MSG_GAMEPLAYCANCEL});
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_RMType_GMPlay() {
    SFRM_TYPE = RoomTypePlayer;
    set_ButtonOpe();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_RMType_GMLkOn() {
    SFRM_TYPE = RoomTypeWatcher;
    set_ButtonOpe();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::add_GameInfo(const QString& text) {
    add_GameInfo(QStringList{text});
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    if (Chat_Pane)
        Chat_Pane->rec_UsScmDgm(dgminfo);
}

// --- the game ---

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_GmStart() {
    // A review still open belongs to the game before. It is ended locally, which also gives the
    // board back to the manager's normal modes.
    if (Is_Discuss)
        fp_End(false);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    m_main.USIs_GmRsting = false;
    Mng_GamePlay->Is_InDiscont = false;
    Is_CanDiscuss = false;
    stop_DisCt();
    // The manager works with its own copy of the rule and needs it before game_Start.
    Mng_GamePlay->GM_RuleInfo = GM_RuleInfo;
    show_GmInfoByRule(GM_RuleInfo);
    const bool ownFirst = GM_RuleInfo.stone_col == OwnColourFirst;
    const QString self = m_main.USER_INFO->user_id;
    // The opponent is whichever of the two seats the own user does not hold.
    const QString other = self == USER_ROOM ? USER_CHALLENGER : USER_ROOM;
    gm_usid_first = ownFirst ? self : other;
    gm_usid_bk = ownFirst ? other : self;
    show_Players();
    add_GameInfo(QStringList{ownFirst ? d.GAME_READYGO : d.GAME_READYOTHERGO});
    SFRM_TYPE = RoomTypePlayer;
    Is_InGaming = true;
    // Undos are counted per game, so the count starts again from the rule.
    Reg_Count = GM_RuleInfo.regt_count;
    gm_ovrst.clear();
    Saved_QPPath.clear();
    // The last game's result stays out of the new game's title.
    Mng_GamePlay->Manul_Chs.game_result.clear();
    // Has to come before tell_BoardChanged: the layout asks the manager which side is at the
    // bottom, and that is settled here from the own colour.
    Mng_GamePlay->game_Start(GM_RuleInfo.stone_col);
    tell_BoardChanged();
    // The clock takes the rule's limits first; only then can a side's move begin. The first side
    // moves first in both games.
    Game_Clock.start(GM_RuleInfo.time_base, GM_RuleInfo.time_step, GM_RuleInfo.time_sec);
    begin_SideMove(TZQChessGameClock::SideFirst);
    Timer_Cal->start();
    Timer_HeatBeat->start();
    // Called once turn, mode and undo count are in place, since the buttons are worked out from
    // them.
    set_ButtonOpe();
    reveal_ToolStrip();
    // The title contains players and game type, so it is refreshed after both are known.
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::show_GmInfoByRule(const Rule& ruinfo) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString gap = QStringLiteral("  ");
    const auto number = [](int value) { return QString::number(value); };
    // Writes three lines: the kind of game, the three time limits, and the number of undos or the
    // statement that there are none.
    add_GameInfo(QStringList{
        gap + (ruinfo.game_type == 2 ? d.GAME_TPFDSP : d.GAME_TPCONT),
        gap + d.GAME_TIMEBASE + " :" + number(ruinfo.time_base) + d.GAME_TIMEMINS + " ; " +
            d.GAME_ONESTEPTIME + " :" + number(ruinfo.time_step) + d.GAME_TIMESECS + " ; " +
            d.GAME_TIMESECST + " :" + number(ruinfo.time_sec) + d.GAME_TIMESECS,
        ruinfo.regt_count > 0
            ? gap + d.GAME_PMTREGRET + " :" + number(ruinfo.regt_count) + d.GAME_COUNTCAP
            : gap + d.GAME_NOTPMTREGRET});
    // replace changes the string it is called on, so each text is copied first; otherwise the
    // number of this game would remain in the dictionary. The mark %S1% is what gets replaced.
    const std::pair<QLabel*, QString> limits[] = {
        {Label_LmtmInfo, QString(d.GAME_LMTMCAP).replace("%S1%", number(ruinfo.time_base))},
        {Label_StpTmInfo, QString(d.GAME_LMSTPTMCAP).replace("%S1%", number(ruinfo.time_step))},
        {Label_SctTmInfo, QString(d.GAME_LMSCSCAP).replace("%S1%", number(ruinfo.time_sec))}};
    for (const auto& [label, text] : limits)
        label->setText(text);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::tick_Clock() {
    // A paused clock (undo, draw, claims) does not run.
    if (!Is_InGaming || !Timer_Cal->isActive() || Game_Clock.running_Side() < 0)
        return;
    // Read before the tick, so that a time-out found by it is charged to the side whose clock was
    // running.
    const int side = Game_Clock.running_Side();
    const TZQChessGameClock::Tick events = Game_Clock.tick(NowMs());
    TZQGoResourceMIX* res = m_main.RES_MIX;
    if (IS_SDPLAY && res) {
        // One tick can report several seconds, for instance when the timer came late, and those
        // without a voice are passed over.
        for (int seconds : events.voices)
            if (auto voice = chessRoom_Voice(seconds))
                platform::WavePlayer::play(res->*voice);
        if (events.enteredSec)
            platform::WavePlayer::play(res->WAVEHANDLE_BGSCT);
    }
    show_Clocks();
    // A time-out is reported only by the client whose own clock ran out. The opponent and the
    // watchers just show zero and wait for the result.
    const bool ownClock = SFRM_TYPE == RoomTypePlayer && side == own_Side();
    if (events.timedOut && ownClock) {
        // Pausing stops the timer before the message goes out, so the next second cannot report
        // the same time-out again.
        set_GmPause();
        send_Room(ChessTimeOverTrs);
        if (IS_SDPLAY && res)
            platform::WavePlayer::play(res->WAVEHANDLE_CSPF);
    }
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::send_HeartBeat() {
    // Only a player in a running game sends it, and not while the room waits for someone who is
    // gone. The number is sent without the game's offset, with the user's id after the room
    // number.
    if (SFRM_TYPE == RoomTypePlayer && Is_InGaming && !Mng_GamePlay->Is_InDiscont)
        TZQGONETTransActionRoot::do_SendTrs(
            m_main.get_NetContext(), ChessHeartBeatTrs,
            QStringList{QString::number(Room_Num), m_main.USER_INFO->user_id});
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::doself_GoStone(const TPoint& srcpt, const TPoint& dstpt, int pwchg,
                                               int rst) {
    // A result of -1 means the board refused the move; nothing is charged or sent for it.
    if (rst == -1 || !is_InPlyGming())
        return;
    const int own = own_Side();
    // The tick brings the clock up to this moment. Without it the time since the last timer tick
    // would be missing from the remaining time that is sent.
    Game_Clock.tick(NowMs());
    const int lefttime = Game_Clock.own_MoveDone(own);
    // The opponent's time starts at once on this screen, without waiting for an answer from the
    // server.
    begin_SideMove(1 - own);
    Timer_Cal->start();
    set_ButtonOpe();
    // The fields are remaining time, starting square, target square and, in international chess
    // only, the promotion. Chinese chess has no promotion field.
    QStringList move{QString::number(lefttime), QString::number(srcpt.x()),
                     QString::number(srcpt.y()), QString::number(dstpt.x()),
                     QString::number(dstpt.y())};
    if constexpr (IsIChs)
        move << QString::number(pwchg);
    send_Room(ChessOwnMoveTrs, move);
    tell_BoardChanged();
    // Sent after the move, because the claim is about the position that the move created.
    send_Claim(rst);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::send_Claim(int rst) {
    for (const auto& [result, trsid] : ChessPlayRoomKind<Kind>::Claims)
        if (result == rst) {
            // The game stands still from here until the server's result arrives. A result that is
            // not in the table neither pauses nor sends.
            set_GmPause();
            send_Room(trsid);
            return;
        }
}

// A peer's move counts only on the opponent's turn (for a watcher, the side
// to move) and with a piece of that side.
template <TZQChessKind Kind> bool TFrameChessPlayRoom<Kind>::accept_OtherMove(const TPoint& srcpt) {
    using Traits = typename Mng::Traits;
    // The square comes from the network, so it is checked against the board before the piece on it
    // is looked up.
    if (!Is_InGaming || srcpt.x() < 0 || srcpt.y() < 0 || srcpt.x() >= Traits::Width ||
        srcpt.y() >= Traits::Height)
        return false;
    const int mover = side_ToMove();
    const bool player = SFRM_TYPE == RoomTypePlayer;
    // A player accepts a move only in playing mode and while it is not his own turn; this keeps a
    // move that comes twice or late from being played for him.
    if (player && (Mng_GamePlay->Mng_Mode != Mng::ModePlaying || Mng_GamePlay->Game_Turn))
        return false;
    const int colour = Mng_GamePlay->the_board->cell(srcpt).c_col;
    // The piece on the starting square has to belong to the side to move.
    return colour == (mover == TZQChessGameClock::SideBlack ? OwnColourBlack : OwnColourFirst);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::doother_GoStone(const TPoint& srcpt, const TPoint& dstpt,
                                                int lefttime, int pwchg) {
    // Taken before the move is played, because playing it passes the turn on and side_ToMove would
    // then name the other side.
    const int mover = side_ToMove();
    const int rst = accept_OtherMove(srcpt) ? Mng_GamePlay->rec_GoStone(srcpt, dstpt, pwchg) : -1;
    // A refused move is noted in the game information with its coordinates, and board, clock and
    // turn stay as they were.
    if (rst == -1) {
        add_GameInfo(QStringList{QStringLiteral("? (%1,%2)-(%3,%4)")
                                     .arg(srcpt.x())
                                     .arg(srcpt.y())
                                     .arg(dstpt.x())
                                     .arg(dstpt.y())});
        return;
    }
    tell_BoardChanged();
    // The mover's own client measured this time, so it replaces the value counted on this screen.
    Game_Clock.other_MoveDone(mover, lefttime);
    // When the first side has moved, black is next. Only a watcher's side_ToMove reads the flag.
    Is_BlackTurn = mover == TZQChessGameClock::SideFirst;
    begin_SideMove(1 - mover);
    Timer_Cal->start();
    set_ButtonOpe();
    // Results 4 to 7 are the ones that end a game, so a player stops here and waits. The claim
    // itself comes from the client that made the move.
    if (SFRM_TYPE == RoomTypePlayer && rst >= 4 && rst <= 7)
        set_GmPause();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_GmPause() {
    // The manager is paused before the buttons are refreshed, because they depend on its mode.
    Mng_GamePlay->set_GmPause();
    Timer_Cal->stop();
    set_ButtonOpe();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_GmContinue() {
    Mng_GamePlay->set_GmContinue();
    if (Is_InGaming) {
        // Paused time does not count against the side to move.
        begin_SideMove(side_ToMove());
        Timer_Cal->start();
    }
    set_ButtonOpe();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::ask_Regret() {
    // The button's state already holds the conditions for an undo, so it is used as the check here
    // as well.
    if (!Btn_Regret->isEnabled())
        return;
    // The asker's game stands still until do_RecRegRsp brings the answer and continues it.
    set_GmPause();
    send_Room(ChessRegretTrs);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ask_InGame(const QString& question,
                                           const std::function<void()>& paused) {
    // Checked here so that no question is opened without a running game, and again after the
    // answer.
    if (!is_InPlyGming())
        return;
    ask_Modal(question, [this, paused](bool yes) {
        // The game may have ended while the user was asked.
        if (!yes || !is_InPlyGming())
            return;
        set_GmPause();
        // The caller's action runs with the game already paused, so the own user can make no move
        // between the decision and the message.
        paused();
    });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::ask_StandOff() {
    ask_InGame(m_main.LANG_DIC->MSG_ASAPPSTDOFF, [this] {
        set_ButtonOpe();
        send_Room(ChessStandOffTrs);
    });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_Surrender() {
    ask_InGame(m_main.LANG_DIC->MSG_ACQSURRD, [this] {
        send_Room(ChessSurrenderTrs);
        // Switched off by hand so that the surrender is not sent twice; it holds until
        // set_ButtonOpe works the buttons out again.
        Btn_ToLoss->setEnabled(false);
    });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_GmRegret() {
    if (Mng_GamePlay->get_HisStoneMVCount() <= 1)
        return;
    // Two half-moves go back, the asker's move and the reply to it, so that the asker is to move
    // again. A history of five becomes three, and with fewer than two nothing is taken back.
    Mng_GamePlay->goBack_OneStep();
    Mng_GamePlay->goBack_OneStep();
    // The side to move is the one it was two half-moves ago.
    begin_SideMove(side_ToMove());
    tell_BoardChanged();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::tell_BoardChanged() {
    // The panels are placed before others hear of the change, and OnBoardChanged may be unset.
    set_GmUsPanelLayout();
    if (OnBoardChanged)
        OnBoardChanged();
}

// A player's request stops his clock on his own screen until its answer: the
// others hold it too, so that every screen shows the clock his next move sends.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::hold_AskersClock() {
    if (!Timer_Cal->isActive())
        return;
    // Charges the time up to this moment. It has to come before the stop, since tick_Clock does
    // nothing once the timer is inactive.
    tick_Clock();
    Timer_Cal->stop();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::resume_AskersClock() {
    // A watcher's clock depends only on the running game, a player's also on the manager being in
    // playing mode.
    const bool playing = SFRM_TYPE != RoomTypePlayer || Mng_GamePlay->Mng_Mode == Mng::ModePlaying;
    // A pause or the wait for an absent player outranks the resumption, and a clock that already
    // runs is not started over.
    if (!Is_InGaming || !playing || Timer_DisCt->isActive() || Timer_Cal->isActive())
        return;
    // Starts the move's time again from now, so the time spent on the answer is not charged.
    begin_SideMove(side_ToMove());
    Timer_Cal->start();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_RecRegApp() {
    // Kept for the answer, so that it names the room in which the question was raised.
    const int room = Room_Num;
    hold_AskersClock();
    // The opponent's side of an undo. After a yes the moves go back before the clock resumes, so
    // that it runs for the side that is to move afterwards. Yes and no are both sent, as 1 and 0,
    // since the asker's game is paused until one of them arrives.
    ask_Modal(m_main.LANG_DIC->MSG_GOREGRET, [this, room](bool yes) {
        if (yes && Is_InGaming)
            do_GmRegret();
        resume_AskersClock();
        TZQGONETTransActionRoot::do_SendTrs(
            m_main.get_NetContext(), ChessRegretAnswerTrs + TZQChessWireTypes<Kind>::NumberOffset,
            QStringList{QString::number(room), yes ? QStringLiteral("1") : QStringLiteral("0")});
    });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_RecRegApp(const QString& userid) {
    // The watcher's side of the same request: his clock is held and the request is noted, with no
    // question to answer.
    hold_AskersClock();
    add_GameInfo(QStringList{nick_Of(userid) + QStringLiteral("  ") + m_main.LANG_DIC->MSG_APPREGRET});
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_RecRegRsp(bool isgree) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Ends the pause set by ask_Regret, and does so for both answers. The undo follows on a board
    // that is playing again.
    set_GmContinue();
    add_GameInfo(QStringList{isgree ? d.MSG_GOREGRETYES : d.MSG_GOREGRETNO});
    if (!isgree)
        return;
    do_GmRegret();
    // Only a granted undo is counted, so a refusal costs the asker nothing.
    --Reg_Count;
    set_ButtonOpe();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::do_RecRegRsp(bool isgree, const QString& userid) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    add_GameInfo(QStringList{nick_Of(userid) + QStringLiteral("  ") +
                             (isgree ? d.MSG_AGREEREGRET : d.MSG_REFUSEREGRET)});
    if (isgree) {
        do_GmRegret();
        // The turn follows from the number of moves left: four mean the first side is to move,
        // five mean black.
        Is_BlackTurn = Mng_GamePlay->get_HisStoneMVCount() % 2 == 1;
    }
    // After a refusal the clock simply goes on; after an undo the call changes something only if
    // the clock is still held.
    resume_AskersClock();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_RecStdOffApp() {
    const int room = Room_Num;
    // The asker's clock is held during the question. A no lets it go on, and a yes keeps
    // everything stopped through set_GmPause.
    hold_AskersClock();
    ask_Modal(m_main.LANG_DIC->MSG_APPSTDOFF, [this, room](bool yes) {
        // Agreed, the game stops until the server's result arrives.
        if (yes && is_InPlyGming())
            set_GmPause();
        else
            resume_AskersClock();
        TZQGONETTransActionRoot::do_SendTrs(
            m_main.get_NetContext(),
            ChessStandOffAnswerTrs + TZQChessWireTypes<Kind>::NumberOffset,
            QStringList{QString::number(room), yes ? QStringLiteral("1") : QStringLiteral("0")});
    });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_RecStdOffApp(const QString& userid) {
    // A watcher only holds the clock and reads who offered the draw.
    hold_AskersClock();
    add_GameInfo(QStringList{nick_Of(userid) + QStringLiteral("  ") + m_main.LANG_DIC->CAP_STANDOFF});
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::do_RecStdOffRsp(bool isgree) {
    // Agreed: the game stays paused until the result arrives.
    if (!isgree)
        set_GmContinue();
    // The line is written for either answer, whereas the game continues only after a refusal.
    add_GameInfo(QStringList{isgree ? m_main.LANG_DIC->MSG_STDOFFOK : m_main.LANG_DIC->MSG_STDOFFNO});
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::do_RecStdOffRsp(bool isgree, const QString& userid) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    add_GameInfo(QStringList{nick_Of(userid) + QStringLiteral("  ") +
                             (isgree ? d.MSG_AGREESTDOFF : d.MSG_REFUSESTDOFF)});
    if (!isgree)
        resume_AskersClock();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::do_RecGmOverRst(const QString&, const QString& overrst) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Stored first, since the record built further down takes the result from this member.
    gm_ovrst = overrst;
    Is_InGaming = false;
    Is_CanDiscuss = false;
    Timer_Cal->stop();
    Timer_HeatBeat->stop();
    stop_DisCt();
    // Neither clock is marked as running once the game is over.
    Game_Clock.stop();
    show_Clocks();
    Mng_GamePlay->game_Over();
    add_GameInfo(QStringList{d.MSG_GAMEOVER, Mng::QiPu::get_GameOverString(overrst, record_Texts())});
    // A watcher has no colour, so -1 is passed and the animation shows who won rather than an own
    // loss.
    const int flash = get_GmOverFlashID(
        overrst, SFRM_TYPE == RoomTypePlayer ? GM_RuleInfo.stone_col : -1);
    if (flash > 0)
        m_main.showDlg_Flash(flash);
    set_ButtonOpe();
    // Must come before the room turns into a watched one: the record is written to disk only while
    // SFRM_TYPE is still that of a player.
    save_GmQiPu();
    // The challenger stays on as a watcher, while the owner keeps his type.
    if (!is_SelfRMOwner())
        set_RMType_GMLkOn();
    // Diagrams were held back while Is_InGaming was set and can be shown now.
    if (Chat_Pane)
        Chat_Pane->refresh_UsScmDgm();
    // The manager's record now holds the result, so the title can show it.
    m_main.update_FormCaption();
}

// Draws, the first side (white or red) winning, else black winning, each as
// the own colour sees it; a watcher passes -1.
template <TZQChessKind Kind>
int TFrameChessPlayRoom<Kind>::get_GmOverFlashID(const QString& ovrst, int owncol) {
    // Traced with WT+ in international chess: the side W, a T among the known causes and the plus
    // make a win for white, so black sees 4 and everyone else 2. The Chinese game needs R in front
    // and gives 4 or 3.
    const QString code = ovrst.toUpper();
    // This code is a game without a result; -1 shows no animation.
    if (code == QStringLiteral("NOUSE"))
        return -1;
    // International chess has two draw codes more than Chinese chess.
    QStringList draws{QStringLiteral("ST"), QStringLiteral("SJT")};
    if constexpr (IsIChs)
        draws << QStringLiteral("WH+") << QStringLiteral("WH-");
    if (draws.contains(code))
        return ChessFlashDraw;
    const QChar side = IsIChs ? u'W' : u'R';
    const bool firstWon = code.size() == 3 && code[0] == side &&
                          QStringLiteral("LMTRJ").contains(code[1]) && code[2] == u'+';
    if (firstWon)
        return owncol == OwnColourBlack ? ChessFlashBlackLoses : (IsIChs ? 2 : 3);
    // Whatever is neither a draw nor a win of the first side counts as a win for black: the first
    // side sees 5 or 6, black and the watchers see 1.
    return owncol == OwnColourFirst ? (IsIChs ? 5 : 6) : ChessFlashBlackWins;
}

// The record's texts in the room's language, with the game's level texts.
template <TZQChessKind Kind> TZQChessRecordTexts TFrameChessPlayRoom<Kind>::record_Texts() const {
    // The function captures the dictionary pointer and not the room, so the texts do not depend on
    // the room's life.
    const TZQGOLangDic* dic = m_main.LANG_DIC;
    return {[dic](const QString& key) { return dic->get_TextByKey(key); },
            [](int level) { return TZQChessBeanTraits<Kind>::level_Text(level); }};
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::save_GmQiPu() {
    const TZQGOLangDic* dic = m_main.LANG_DIC;
    const TZQChessRecordTexts texts = record_Texts();
    auto& record = Mng_GamePlay->Manul_Chs;
    // The record is rebuilt for watchers too, because the window title reads the result from it.
    // Only a player goes on to write it to a file.
    record = crt_NowQiPu();
    if (SFRM_TYPE != RoomTypePlayer)
        return;
    try {
        // The path is kept for the finished game and cleared when the next one starts.
        Saved_QPPath = record.saveToFile(ChessPlayRoomKind<Kind>::record_Root(m_main), texts,
                                         QDate::currentDate());
        add_GameInfo(QStringList{TZQPlatformNotices::record_SavedIn(*dic, Saved_QPPath)});
    } catch (const TZQChessRecordError& error) {
        // The rest of the game's end goes on without the file.
        add_GameInfo(
            QStringList{TZQPlatformNotices::record_NotSaved(*dic, QString::fromUtf8(error.what()))});
    }
}

template <TZQChessKind Kind>
typename TFrameChessPlayRoom<Kind>::Mng::QiPu TFrameChessPlayRoom<Kind>::crt_NowQiPu() const {
    typename Mng::QiPu record;
    // Levels go in as plain numbers and the result as its code. While a game runs gm_ovrst is
    // empty, so the record has no result yet.
    record.set_QiPuAttrInfo(&GM_RuleInfo,
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                            m_main.LANG_DIC->APP_TITLE, first_nickname_show,
                            QString::number(gm_uslv_first), bk_nickname_show,
                            QString::number(gm_uslv_bk), gm_ovrst, QString());
    // The moves come straight from the board's history, so after an undo the record shows what
    // remains.
    record.set_StepList(&Mng_GamePlay->the_board->play_history.stone_movs);
    return record;
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::open_StudyDialog(
    const std::function<bool(TZQChessStudyDialogInterface&)>& fill) {
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    // The room's two players get a study window that cannot be refreshed from the room.
    opening.can_refresh = !is_SelfGmUser();
    // Diagrams may be sent from it only while the room lets the own user chat.
    opening.can_send = Chat_Pane ? Chat_Pane->get_CanChat() : Is_CanChat;
    // The window is filled through this callback, so a room record and a diagram can use the same
    // opening.
    opening.fill = fill;
    m_main.open_ChessStudyDialog(int(Kind), opening);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::crt_StudyWindow() {
    const QString text = crt_NowQiPu().get_SaveQiPuString();
    // The callback refers to the local text instead of copying it, so it has to be called before
    // this function returns.
    open_StudyDialog([&text](TZQChessStudyDialogInterface& dialog) { return dialog.ini_QUInfo(text); });
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::Show_UsScmDgmDlg(const QString& scmid) {
    const ZQMornaSmcDgm_Info dgm = Chat_Pane->get_ShownDgm(scmid);
    // The pane answers with the id -1 when it has no such diagram, and then no window opens.
    if (dgm.sdgm_id == QStringLiteral("-1"))
        return;
    open_StudyDialog([&dgm](TZQChessStudyDialogInterface& dialog) { return dialog.ini_QUInfo(dgm); });
}

// Built fresh, so that a running game is read as it stands.
template <TZQChessKind Kind> QString TFrameChessPlayRoom<Kind>::get_LastGmQPInfo() {
    return crt_NowQiPu().get_SaveQiPuString();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::dotrs_SOneDisConnect(const QString& usid, const QString& usnick) {
    // Losing the connection matters only for a player of a running game. Anyone else is removed
    // from the room like a user who left.
    const bool player = usid == USER_ROOM || usid == USER_CHALLENGER;
    if (!player || !Is_InGaming) {
        del_user(usid);
        return;
    }
    wait_ForPlayer(usid, usnick);
}

// The game waits five minutes for a player who is gone.
template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::wait_ForPlayer(const QString& usid, const QString& usnick) {
    Mng_GamePlay->Is_InDiscont = true;
    // No heartbeat goes out during the wait; it starts again when the player returns.
    Timer_HeatBeat->stop();
    // Neither a player's nor a watcher's clock runs while a player is away.
    if (SFRM_TYPE == RoomTypePlayer)
        set_GmPause();
    else
        Timer_Cal->stop();
    // Removes the user and with him his seat, which dotm_ReCCmBackToGmOther fills again. The ids
    // of the two sides stay, so the game still knows who played which colour.
    del_user(usid);
    time_discont = DisconnectWaitSeconds;
    // The start is kept as a time, since the countdown is worked out from it and not by counting
    // ticks.
    m_discontStartMs = NowMs();
    ShpLabel_DisCont->set_Caption(TZQGoUtils::get_TimeMidSecStringShow(time_discont));
    ShpLabel_DisCont->show();
    Timer_DisCt->start();
    const QString text = usid + QStringLiteral("(") + usnick + QStringLiteral(")") +
                         m_main.LANG_DIC->MSG_DISCONNECTSONE;
    if (SFRM_TYPE == RoomTypePlayer) {
        // Remembered word for word, so that stop_DisCt can take back exactly this notice.
        Away_Notice = text;
        post_Notice(text);
    } else {
        add_GameInfo(QStringList{text});
    }
}

// A player's boxes come one after the other, never one over another.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::post_Notice(const QString& text) {
    Notices.append(text);
    // With a box open or a run already requested, adding to the queue is enough: the loop in
    // show_Notices takes the text when its turn comes.
    if (Notice_Posted || !Shown_Notice.isEmpty())
        return;
    Notice_Posted = true;
    QPointer<QWidget> self(this);
    m_main.post_ModalRun([this, self] {
        // The main window runs this later, when the room may be gone already.
        if (self)
            show_Notices();
    });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::show_Notices() {
    // Reset before the loop. During the loop Shown_Notice takes over the task of keeping a second
    // run away.
    Notice_Posted = false;
    QPointer<QWidget> self(this);
    while (!Notices.isEmpty()) {
        Shown_Notice = Notices.takeFirst();
        platform::MessageBox::show(Shown_Notice);
        // The box lets events run, so the room can be deleted behind it. Nothing of the room may
        // be touched after that, not even the queue.
        if (!self)
            return;
        Shown_Notice.clear();
    }
}

// A notice that became untrue goes, shown or still waiting.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::withdraw_Notice(const QString& text) {
    // Texts still in the queue are removed first, so they do not open after the shown box has been
    // withdrawn.
    Notices.removeAll(text);
    // Without the test for empty text, having no notice and showing none would count as a match.
    if (!text.isEmpty() && Shown_Notice == text)
        platform::MessageBox::withdraw(text);
}

// The wait counts the seconds since the disconnection, so that late ticks do
// not stretch it; at its end a player claims the game.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::opt_DisCtTimeDown() {
    if (!Timer_DisCt->isActive())
        return;
    // Whole seconds since the disconnection: 12700 milliseconds count as 12. Once the wait is
    // exceeded the remainder stays at 0 and does not turn negative.
    const qint64 passed = (NowMs() - m_discontStartMs) / 1000;
    time_discont = int(std::max<qint64>(0, DisconnectWaitSeconds - passed));
    ShpLabel_DisCont->set_Caption(TZQGoUtils::get_TimeMidSecStringShow(time_discont));
    if (time_discont >= 1)
        return;
    // The timer is stopped before the claim, so the claim goes out once.
    stop_DisCt();
    // A player reports the end of the wait; a watcher's countdown ends without a message.
    if (SFRM_TYPE == RoomTypePlayer)
        if (auto* b = bean())
            b->dotrs_CChsAppUsDisconTmFlow(Room_Num);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::stop_DisCt() {
    // Called when a game starts or ends and when a player returns, so it has to cope with no wait
    // being active; the remembered text is then empty and nothing is withdrawn.
    Timer_DisCt->stop();
    ShpLabel_DisCont->hide();
    // The wait is over: its box no longer tells the truth.
    withdraw_Notice(std::exchange(Away_Notice, QString()));
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::dotm_gmtmoverflow(const QString& usid, const QString&) {
    // Names the player who is still here: wait_ForPlayer has emptied the seat of the other one.
    // The winner follows from the absent id, and the last argument is true when it is not the
    // first side's.
    const QString who = USER_ROOM.isEmpty() ? USER_CHALLENGER : USER_ROOM;
    // The player who did not come back loses on time.
    do_RecGmOverRst(who, chess_ResultCode(Kind, TZQChessResultCause::Time, usid != gm_usid_first));
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::dotm_gmfail() {
    // Ends the game with the code that stands for no result, so no animation is shown.
    do_RecGmOverRst(USER_ROOM.isEmpty() ? USER_CHALLENGER : USER_ROOM, QStringLiteral("NOUSE"));
}

// --- entering and returning ---

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ini_RmInfo_BegLkOn(const QString& rdusid, const QString& bkusid,
                                                   const Rule& rule) {
    if (Is_Discuss)
        fp_End(false);
    // Watching needs the owner as one of the two players, so there is nothing to set up without
    // him.
    if (USER_ROOM.isEmpty()) {
        // A Chinese-chess watcher without an owner has nothing to watch.
        if constexpr (!IsIChs)
            exit_Room();
        return;
    }
    // The owner plays the first side unless the server names another user.
    const bool ownerFirst = rdusid.isEmpty() || rdusid == USER_ROOM;
    // If the server names the owner or nobody as the first side, the challenger is black;
    // otherwise the named user is the challenger and has the first side.
    USER_CHALLENGER = ownerFirst ? bkusid : rdusid;
    // Names and levels are read from the hall, so both players have to be known there or the room
    // is left.
    if (!m_main.frame_hall->get_UserInfo_InAll(USER_ROOM) ||
        !m_main.frame_hall->get_UserInfo_InAll(USER_CHALLENGER))
        return exit_Room();
    set_GmRule(rule);
    gm_usid_first = ownerFirst ? USER_ROOM : USER_CHALLENGER;
    gm_usid_bk = ownerFirst ? USER_CHALLENGER : USER_ROOM;
    show_Players();
    show_GmInfoByRule(rule);
    set_RMType_GMLkOn();
    Is_InGaming = true;
    // A new game begins with the first side, and for a watcher this flag is what side_ToMove
    // reads.
    Is_BlackTurn = false;
    gm_ovrst.clear();
    Mng_GamePlay->GM_RuleInfo = rule;
    // Puts the board up for watching before the layout asks which side is at the bottom.
    Mng_GamePlay->game_Watch();
    tell_BoardChanged();
    Game_Clock.start(rule.time_base, rule.time_step, rule.time_sec);
    begin_SideMove(TZQChessGameClock::SideFirst);
    Timer_Cal->start();
    set_ButtonOpe();
    set_UserListGMOrder();
    // The title must not show the result of the game before, so this goes ahead of its refresh.
    Mng_GamePlay->Manul_Chs.game_result.clear();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ini_RmInfo_SAT(const Rule& gmrule, const QList<Move>& strec,
                                               const QString& rmowner, const QString& rmrival,
                                               const QString& rdnick, const QString& bknick,
                                               int rdlev, int bklev, bool owisRed, int owlftm,
                                               int rvlftm) {
    if (Is_Discuss)
        fp_End(false);
    set_GmRule(gmrule);
    const bool ownerKnown = m_main.frame_hall->get_UserInfo_InAll(rmowner);
    const bool rivalKnown = m_main.frame_hall->get_UserInfo_InAll(rmrival);
    // A player the hall does not know loses his seat here, though his id is still used for the
    // side he plays.
    USER_ROOM = ownerKnown ? rmowner : QString();
    USER_CHALLENGER = rivalKnown ? rmrival : QString();
    // With both players gone there is no game left to watch.
    if (!ownerKnown && !rivalKnown)
        return exit_Room();
    gm_usid_first = owisRed ? rmowner : rmrival;
    gm_usid_bk = owisRed ? rmrival : rmowner;
    // Names and levels come with the message, so they show even for a player who is away.
    show_Players(rdnick, rdlev, bknick, bklev);
    show_GmInfoByRule(gmrule);
    Mng_GamePlay->GM_RuleInfo = gmrule;
    // Loads the moves made so far. It comes before the clock and the turn, which have to fit that
    // position.
    Mng_GamePlay->ini_QPAllInfo(gmrule, QString(), QString(), rdnick, QString::number(rdlev),
                                bknick, QString::number(bklev), QString(), &strec);
    Mng_GamePlay->set_FirstDown(true);
    tell_BoardChanged();
    set_RMType_GMLkOn();
    Is_InGaming = true;
    // After seven moves black is to move, after eight the first side.
    Is_BlackTurn = strec.size() % 2 == 1;
    // The clock wants the first side's time before black's, while the message has the owner's
    // before the rival's; they change places when the owner is black.
    Game_Clock.start_From(gmrule.time_step, gmrule.time_sec, owisRed ? owlftm : rvlftm,
                          owisRed ? rvlftm : owlftm);
    // Needs Is_BlackTurn from above, since the room is already a watched one and reads the turn
    // from it.
    begin_SideMove(side_ToMove());
    set_ButtonOpe();
    set_UserListGMOrder();
    m_main.update_FormCaption();
    // The clock runs only with both players present. Otherwise the watcher joins in the same wait
    // that a disconnection starts.
    if (ownerKnown && rivalKnown)
        Timer_Cal->start();
    else
        // The missing player is as one who lost the connection.
        wait_ForPlayer(ownerKnown ? rmrival : rmowner, QString());
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ini_RmInfo_OVR(const Rule& gmrule, const QList<Move>& strec,
                                               const QString& rdnick, const QString& bknick,
                                               int rdlevel, int bklevel, const QString& ovrst,
                                               const QString& usownerid) {
    // An owner the hall does not know leaves the room without one; whether that is acceptable is
    // decided by the caller, as in enter_Review.
    USER_ROOM = user_Of(usownerid) ? usownerid : QString();
    set_UserListGMOrder();
    set_GmRule(gmrule);
    // Loads the moves together with the result, which is why the lines shown further down can be
    // taken from the manager's record.
    Mng_GamePlay->ini_QPAllInfo(gmrule, TZQGoUtils::get_NowDatetimeString(),
                                m_main.LANG_DIC->APP_TITLE, rdnick, QString::number(rdlevel),
                                bknick, QString::number(bklevel), ovrst, &strec);
    Mng_GamePlay->game_Over();
    tell_BoardChanged();
    show_GmOverInfo(rdnick, bknick, rdlevel, bklevel, ovrst);
    // Sets the type directly, because the buttons are refreshed at the end, once Is_InGaming is
    // right too.
    SFRM_TYPE = RoomTypeWatcher;
    Is_InGaming = false;
    Timer_Cal->stop();
    set_ButtonOpe();
}

// The finished game's players and the record's lines, without its date and
// with the take-backs before the result.
template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::show_GmOverInfo(const QString& rdnick, const QString& bknick,
                                                int rdlevel, int bklevel, const QString& ovrst) {
    show_Players(rdnick, rdlevel, bknick, bklevel);
    gm_ovrst = ovrst;
    QStringList lines = Mng_GamePlay->Manul_Chs.get_QPInfoShowStrList(record_Texts());
    // The line to be removed has index 3, so a shorter list is shown as it is.
    if (lines.size() < 4)
        return add_GameInfo(lines);
    constexpr int DateLine = 3;
    lines.removeAt(DateLine);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const int regret = GM_RuleInfo.regt_count;
    // The last line is the result and stays last. From eight lines seven remain after the removal;
    // the undo line goes in at index 6 and the result moves to 7.
    lines.insert(lines.size() - 1, regret > 0 ? d.GAME_PMTREGRET + QStringLiteral(" : ") +
                                                    QString::number(regret) + QStringLiteral(" ") +
                                                    d.GAME_COUNTCAP
                                              : d.GAME_NOTPMTREGRET);
    add_GameInfo(lines);
}

// Entering a review: the finished game, then who controls it and where it stands.
template <TZQChessKind Kind>
bool TFrameChessPlayRoom<Kind>::enter_Review(const Rule& gmrule, const QList<Move>& strec,
                                             const QString& rdnick, const QString& bknick,
                                             int rdlevel, int bklevel, const QString& ovrst,
                                             const QString& usownerid, bool needsowner) {
    // The finished game is loaded first, since the review works on its moves.
    ini_RmInfo_OVR(gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid);
    // A false return means that the room is being left, so the caller must stop there.
    if (needsowner && USER_ROOM.isEmpty()) {
        exit_Room();
        return false;
    }
    set_ToDiscuss(true);
    Mng_GamePlay->fupan_Begin();
    // Starting the review can change which side is at the bottom, so the panels follow the board.
    set_GmUsPanelLayout();
    return true;
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ini_RmInfo_FPSingle(const Rule& gmrule, const QList<Move>& strec,
                                                    const QString& rdnick, const QString& bknick,
                                                    int rdlevel, int bklevel, const QString& ovrst,
                                                    const QString& usownerid,
                                                    const QString& dschgusid, int stdx) {
    // Only the Chinese-chess room leaves a review without its owner.
    if (!enter_Review(gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid, !IsIChs))
        return;
    // Goes to the step the others have reached before the controlling user is set, which then
    // refreshes the buttons for that state.
    Mng_GamePlay->fupan_Mid_Single(stdx);
    set_DisChgUser(dschgusid);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::ini_RmInfo_FUStudy(
    const Rule& gmrule, const QList<Move>& strec, const QString& rdnick, const QString& bknick,
    int rdlevel, int bklevel, const QString& ovrst, const QString& usownerid,
    const QString& dschgusid, int stdx, const QList<Move>& stdyrec, const QList<Mark>& mkrec) {
    if (!enter_Review(gmrule, strec, rdnick, bknick, rdlevel, bklevel, ovrst, usownerid, true))
        return;
    // Brings the step of the main line, the study moves from there and the marks. The buttons are
    // refreshed afterwards in set_DisChgUser, when the mode is settled.
    Mng_GamePlay->fupan_Mid_Study(stdx, stdyrec, mkrec);
    set_DisChgUser(dschgusid);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::dotm_ReCCmBackToGmSelf(int rdlftm, int bklftm,
                                                       const QString& ownerid,
                                                       const QString& rivalid, bool ownisbk,
                                                       int regrmct, const Rule& gmrule,
                                                       const QList<Move>& strec,
                                                       const QStringList& uslist) {
    // The own user comes back into his running game. Both players have to be known, as the
    // opponent's name and level are looked up by id.
    if (!user_Of(ownerid) || !user_Of(rivalid))
        return exit_Room();
    for (const QString& usid : uslist)
        User_List->add_user(User_List->find_User(usid));
    // The own user is added explicitly, so he is in the list even if the received ids leave him
    // out.
    User_List->add_user(m_main.USER_INFO);
    USER_ROOM = ownerid;
    USER_CHALLENGER = rivalid;
    // The server names the owner's colour; the challenger has the other.
    const bool ownerBlack = ownisbk;
    // With a black owner the returning challenger has the first side; if the owner himself returns
    // he has black.
    const bool selfBlack = is_SelfRMOwner() ? ownerBlack : !ownerBlack;
    // The received rule is constant and its colour need not be the own one, so a copy gets the
    // colour worked out here.
    Rule rule = gmrule;
    rule.stone_col = selfBlack ? OwnColourBlack : OwnColourFirst;
    set_GmRule(rule);
    Mng_GamePlay->GM_RuleInfo = rule;
    show_GmInfoByRule(rule);
    gm_usid_first = ownerBlack ? rivalid : ownerid;
    gm_usid_bk = ownerBlack ? ownerid : rivalid;
    show_Players();
    Is_InGaming = true;
    SFRM_TYPE = RoomTypePlayer;
    // The undos left come from the server, since some may have been used before the connection was
    // lost.
    Reg_Count = regrmct;
    // Rebuilds the board from the moves with the own colour, which also settles whose turn it is.
    // The clock below relies on that.
    Mng_GamePlay->ini_QPAllInfoByCtnGm(rule, TZQGoUtils::get_NowDatetimeString(),
                                       m_main.LANG_DIC->APP_TITLE, first_nickname_show,
                                       QString::number(gm_uslv_first), bk_nickname_show,
                                       QString::number(gm_uslv_bk), QString(), &strec,
                                       rule.stone_col);
    tell_BoardChanged();
    // The remaining times stand in the message by colour, the first side's before black's, so they
    // need no exchange here.
    Game_Clock.start_From(rule.time_step, rule.time_sec, rdlftm, bklftm);
    // For a player the side comes from the manager's turn, so the board has to be loaded before
    // this.
    begin_SideMove(side_ToMove());
    Timer_Cal->start();
    Timer_HeatBeat->start();
    set_ButtonOpe();
    set_UserListGMOrder();
    reveal_ToolStrip();
    set_GmUsPanelLayout();
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::dotm_ReCCmBackToGmOther(const QString& usid, bool usisown,
                                                        bool ownisfirst, int, int) {
    // The returning user must be known to the hall; otherwise the wait goes on as it was.
    const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(usid);
    if (!user)
        return;
    (usisown ? USER_ROOM : USER_CHALLENGER) = usid;
    // The seat was filled just before this, so the test covers both players at once.
    if (!user_Of(USER_ROOM) || !user_Of(USER_CHALLENGER))
        return exit_Room();
    add_user(user, true);
    gm_usid_first = ownisfirst ? USER_ROOM : USER_CHALLENGER;
    gm_usid_bk = ownisfirst ? USER_CHALLENGER : USER_ROOM;
    show_Players();
    // Ends the countdown and takes back the box about the absence, shown or still waiting.
    stop_DisCt();
    time_discont = DisconnectWaitSeconds;
    Mng_GamePlay->Is_InDiscont = false;
    const bool player = SFRM_TYPE == RoomTypePlayer;
    // The clocks go on from where they stood; the times sent along are not applied.
    if (player && Is_InGaming) {
        // Sends heartbeats again and lifts the pause that wait_ForPlayer set; set_GmContinue
        // starts the move's time from now.
        Timer_HeatBeat->start();
        set_GmContinue();
    } else if (Is_InGaming && !Timer_Cal->isActive()) {
        // A watcher had no pause to lift, so his clock is started directly, and only if it is not
        // running.
        begin_SideMove(side_ToMove());
        Timer_Cal->start();
    }
    // No active window means the user is working in another program, so the main window is brought
    // forward.
    if (!QApplication::activeWindow()) {
        m_main.raise();
        m_main.activateWindow();
    }
    const QString text = user->user_nickname + QStringLiteral("(") + usid + QStringLiteral(")") +
                         m_main.LANG_DIC->MSG_DISCTCOMBACK;
    // A player gets the news in a box, a watcher as a line of the game information, the same way
    // as the absence was told.
    if (player)
        post_Notice(text);
    else
        add_GameInfo(QStringList{text});
    set_UserListGMOrder();
}

// --- post-game review ---

template <TZQChessKind Kind> bool TFrameChessPlayRoom<Kind>::is_SelfChgDiscuss() const {
    // Without an owner nobody controls the review, even if a controlling id is still stored.
    return !USER_ROOM.isEmpty() && DisChg_Usid == m_main.USER_INFO->user_id;
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_DisChgUser(const QString& usid) {
    DisChg_Usid = usid;
    // For an id that cannot be looked up the label keeps the name it had, though the control
    // itself has changed.
    if (const TZQGoUserInfo* user = user_Of(usid))
        Label_ChgUsNick->setText(user->user_nickname);
    // Only the user who controls the review moves on the board.
    Mng_GamePlay->Is_ChgDiscuss = is_SelfChgDiscuss();
    set_ButtonOpe();
}

// The review's tools in the strip, and its mark in the window's title.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_ToDiscuss(bool isdis) {
    Is_Discuss = isdis;
    set_ButtonOpe();
    m_main.update_FormCaption();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_RecCanDs() {
    // Permission to review is of use only to the owner, whose button depends on it.
    if (!is_SelfRMOwner())
        return;
    Is_CanDiscuss = true;
    set_ButtonOpe();
    reveal_ToolStrip();
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_Begin() {
    // A review is run by the owner, so without one the room is left.
    if (USER_ROOM.isEmpty())
        return exit_Room();
    set_ToDiscuss(true);
    Mng_GamePlay->fupan_Begin();
    // The review shows the first side at the bottom: the panels go with the board.
    set_GmUsPanelLayout();
    // Control starts with the owner, who can then hand it to others.
    set_DisChgUser(USER_ROOM);
    // Only the owner's client sends the start, so a client that is merely told about it does not
    // send it back.
    if (is_SelfRMOwner())
        if (auto* b = bean())
            b->dts_CChsAppStartFP_FP(Room_Num);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_End(bool bynet) {
    // Marks belong to the review and must not remain on the board when the normal mode returns.
    Mng_GamePlay->clear_AddMark();
    set_ToDiscuss(false);
    Mng_GamePlay->fupan_End();
    set_ButtonOpe();
    // Sent only for an ending that the owner asked for himself. Endings forced by a new game or by
    // the owner leaving pass false.
    if (bynet && is_SelfRMOwner())
        if (auto* b = bean())
            b->dts_CChsAppEndFP_FP(Room_Num);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_OwnRecDsPower() {
    if (USER_ROOM.isEmpty())
        return;
    // The control is taken back on the own screen first; afterwards the owner tells the others,
    // and anyone else just reads a line in the chat.
    set_DisChgUser(USER_ROOM);
    if (is_SelfRMOwner()) {
        if (auto* b = bean())
            b->dts_CChsAppWDChgPower_FP(Room_Num);
        return;
    }
    add_ChatMsg(TZQGoUtils::get_HtmlSystemInfoString(m_main.LANG_DIC->MSG_RMOWNERRCFPPW,
                                                     QStringLiteral("#0000ff")));
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_SelChgUser(const QString& usid) {
    // Outside a review, or for a user the hall does not know, the control stays where it is.
    if (!Is_Discuss || !m_main.frame_hall->get_UserInfo_InAll(usid))
        return;
    set_DisChgUser(usid);
    if (is_SelfRMOwner()) {
        // The owner choosing himself changes only his own screen here; nothing is sent for it.
        if (usid != USER_ROOM)
            if (auto* b = bean())
                b->dts_CChsAppSelDsChgUs_FP(Room_Num, usid);
        return;
    }
    // The line is built as HTML for the chat page, the name and the text as two separately
    // coloured parts.
    add_ChatMsg(QStringLiteral("<div width=\"100%\" align=\"left\">") +
                TZQGoUtils::get_HtmlSystemInfoClipStr(nick_Of(usid), QStringLiteral("#800000"), true) +
                QStringLiteral("&nbsp;&nbsp;") +
                TZQGoUtils::get_HtmlSystemInfoClipStr(m_main.LANG_DIC->MSG_BESELEDFUPAN,
                                                      QStringLiteral("#0000ff"), false) +
                QStringLiteral("</div>"));
}

// One review step: made by the manager, then told by the controlling user.
template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::do_ReviewStep(bool (Mng::*step)(), bool backwards,
                                              const std::function<void(Bean&, int)>& tell) {
    if (!Is_Discuss)
        return;
    // Going back leaves the position the marks were put on, so they are cleared even if the step
    // itself turns out to be impossible.
    if (backwards)
        Mng_GamePlay->clear_AddMark();
    // At either end of the line the manager reports no step, and then nothing is told.
    if (!((*Mng_GamePlay).*step)())
        return;
    // Steps received from others run through the same method, and this test keeps them from being
    // sent out again.
    if (!is_SelfChgDiscuss())
        return;
    const bool study = Mng_GamePlay->Mng_Mode == Mng::ModeStudy;
    // A step back inside a study line is sent as -1, because the index belongs to the main record
    // and does not describe the study's position. Other steps send the index reached.
    const int index = backwards && study ? -1 : Mng_GamePlay->Index_QPStep;
    if (auto* b = bean())
        tell(*b, index);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_goPres() {
    do_ReviewStep(&Mng::doqp_goPres, true,
                  [this](Bean& b, int i) { b.dts_CChsAppBKOne_FP(Room_Num, i); });
}
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_goPres5() {
    do_ReviewStep(&Mng::doqp_goPres5, true,
                  [this](Bean& b, int i) { b.dts_CChsAppBK5_FP(Room_Num, i); });
}
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_goStart() {
    // The start is the same place for everyone, so this message carries no index.
    do_ReviewStep(&Mng::doqp_goStart, true,
                  [this](Bean& b, int) { b.dts_CChsAppBKST_FP(Room_Num); });
}
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_goNext() {
    do_ReviewStep(&Mng::doqp_goNext, false,
                  [this](Bean& b, int i) { b.dts_CChsAppFDOne_FP(Room_Num, i); });
}
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_goNext5() {
    do_ReviewStep(&Mng::doqp_goNext5, false,
                  [this](Bean& b, int i) { b.dts_CChsAppFD5_FP(Room_Num, i); });
}
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_goEnd() {
    do_ReviewStep(&Mng::doqp_goEnd, false,
                  [this](Bean& b, int i) { b.dts_CChsAppFDED_FP(Room_Num, i); });
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_BgStudy() {
    // The manager decides whether a study can begin at this point; if it refuses, neither the
    // buttons nor the others are touched.
    if (!Is_Discuss || !Mng_GamePlay->do_BeginStudy())
        return;
    set_ButtonOpe();
    // The study is told to the others only by the user in control, after his own board has entered
    // it.
    if (is_SelfChgDiscuss())
        if (auto* b = bean())
            b->dts_CChsAppStdyBgn_FP(Room_Num);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_EdStudy() {
    if (!Is_Discuss || !Mng_GamePlay->do_EndStudy())
        return;
    // The marks were made on the study's position, so they go when the board returns to the
    // record.
    Mng_GamePlay->clear_AddMark();
    set_ButtonOpe();
    if (is_SelfChgDiscuss())
        if (auto* b = bean())
            b->dts_CChsAppStdyOvr_FP(Room_Num);
}

// Letter marks by board clicks in a study line.
template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::set_AddMarkMode(bool isadd) {
    // Only the manager's click mode changes; the marks already on the board stay.
    Mng_GamePlay->dofp_setAddCharMode(isadd);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::clear_OwnMarks() {
    // With no marks there is nothing to clear, and an empty message to the others is avoided.
    if (Mng_GamePlay->Add_Marks.isEmpty())
        return;
    Mng_GamePlay->clear_AddMark();
    if (is_SelfChgDiscuss())
        if (auto* b = bean())
            b->dts_CChsAppClrMark_FP(Room_Num);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::fp_RecMoveStone(const TPoint& srcpt, const TPoint& dstpt,
                                                int pwchg) {
    // A study move that arrives after the review has ended is dropped.
    if (Is_Discuss)
        Mng_GamePlay->dofp_recGoStone(srcpt, dstpt, pwchg);
}

template <TZQChessKind Kind>
void TFrameChessPlayRoom<Kind>::fp_RecAddMark(const TPoint& srcpt, const QString& admk) {
    using Traits = typename Mng::Traits;
    // The square is received from the network, so it is checked against this game's board size;
    // the two games have different ones.
    if (Is_Discuss && srcpt.x() >= 0 && srcpt.y() >= 0 && srcpt.x() < Traits::Width &&
        srcpt.y() < Traits::Height)
        Mng_GamePlay->AddMark_ToBoard(srcpt.x(), srcpt.y(), admk);
}

template <TZQChessKind Kind> void TFrameChessPlayRoom<Kind>::fp_RecClrMark() {
    Mng_GamePlay->clear_AddMark();
}

template <TZQChessKind Kind>
typename TFrameChessPlayRoom<Kind>::Bean* TFrameChessPlayRoom<Kind>::bean() const {
    // Looked up on each call instead of being stored, and the result can be null, so callers test
    // it.
    return ChessPlayRoomKind<Kind>::bean(m_main);
}

// Both rooms are generated in this source file, because the method bodies are not visible to other
// sources that include the header.
template class TFrameChessPlayRoom<TZQChessKind::Chinese>;
template class TFrameChessPlayRoom<TZQChessKind::International>;
