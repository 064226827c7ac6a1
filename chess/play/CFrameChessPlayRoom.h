#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/CZQChessTrsBean.h"
#include "chess/play/CZQChessGMPlayMng.h"
#include "chess/play/CZQChessGameClock.h"
#include "client/CZQGoBetRoomInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "controls/CZQRecordStepButtons.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QColor>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QAction;
class TFrameBetBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QTimer;
class TMainForm;
class TSShapeLabel;
class TZQChessStudyDialogInterface;
class TZQImgGdiBitBtn;
class TZQPlayRoomStakes;
class TZQReportListView;
class TZQRoomChatPane;
class TZQRoomUserList;
struct ZQMornaSmcDgm_Info;
namespace platform {
class HtmlPane;
}

// The tab of a chess play room of either game: the board the room's two
// players play on (room type 2) or others watch (type 3), the players with
// their clocks, the game buttons, the information pane and the room's users.
// Users, owner and challenger are kept as ids and looked up in the hall.
template <TZQChessKind Kind>
class TFrameChessPlayRoom : public TZQGoFrameInterface,
                            public TZQChessPlayRoomReceiver<Kind>,
                            public TZQGoBetRoomInterface,
                            public TZQRecordStepButtons<QPushButton> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Mng = TZQChessGMPlayMng<Kind>;
    using Bean = TZQChessTrsBean<Kind>;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;
    static constexpr int OwnColourFirst = Mng::Traits::FirstColour;
    static constexpr int OwnColourBlack = Mng::Traits::BlackColour;

    explicit TFrameChessPlayRoom(TMainForm& main);
    ~TFrameChessPlayRoom() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override;
    int get_RoomType() override { return SFRM_TYPE; }
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void update_user(const TZQGoUserInfo* usinfo) override;
    int get_ChessType() override { return int(Kind); }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString& msg) override;
    void exit_Room() override;
    // The room's own game is lost by leaving; exit_Room itself never asks.
    QString get_LeaveWarning() override;
    void set_CanChat(bool canchat) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // The bean's play-room interface.
#define ZQ_CHESS_FRAME_OVERRIDE(name, params, args) void name params override;
    ZQ_CHESS_PLAY_ROOM_CALLS(ZQ_CHESS_FRAME_OVERRIDE)
#undef ZQ_CHESS_FRAME_OVERRIDE
    QString get_RoomOwnerId() override { return USER_ROOM; }
    QString get_ChallengerId() override { return USER_CHALLENGER; }
    bool has_GmRule() override { return Has_GmRule; }
    Rule get_GmRule() override { return GM_RuleInfo; }
    bool can_GmStart() override { return !USER_ROOM.isEmpty() && !USER_CHALLENGER.isEmpty(); }
    bool is_InGaming() override { return Is_InGaming; }
    bool is_InPlyGming() override { return SFRM_TYPE == RoomTypePlayer && Is_InGaming; }
    QString get_LastGmQPInfo() override;

    // Stakes on the game: the bar's state and stakes from the server, and the
    // stake dialog once the server lets the own user stake.
    void begin_ToBet(const QString& usmoney) override;
    void set_RM_Bet(int betstatus) override;
    void set_RM_BetInfo(const TZQGOBetInfo& betinfo) override;
    void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                           const QString& betmoney) override;

    // The terms into the information pane and the three limit labels.
    void show_GmInfoByRule(const Rule& ruinfo);
    // Pause and continue of the running game (undo, draw, claims).
    void set_GmPause();
    void set_GmContinue();
    // The clock of a player whose take-back or draw request waits for its answer.
    void hold_AskersClock();
    void resume_AskersClock();
    // One second of the running clock, from the monotonic clock.
    void tick_Clock();
    // One second of the wait for a disconnected player, from the monotonic clock.
    void opt_DisCtTimeDown();
    // The game heartbeat, every 30 s while the own game runs.
    void send_HeartBeat();
    // Game requests of the own player.
    void ask_Regret();
    void ask_StandOff();
    void do_Surrender();
    void do_GmRegret();

    bool is_SelfGmUser() const;
    void set_RMType_GMLkOn();
    void set_ToDiscuss(bool isdis);
    // The game-over animation of a result as the own colour (-1 watching) sees it.
    static int get_GmOverFlashID(const QString& ovrst, int owncol);
    // Owner, challenger, then the own user when not a player, then the rest.
    void set_UserListGMOrder();
    // The main window's user menu on one user of the list or the chat page.
    void open_UserMenu(const QString& usid, QPoint globalPos);
    // A shown diagram in the game's study dialog; unknown ids open nothing.
    void Show_UsScmDgmDlg(const QString& scmid);
    bool is_SelfRMOwner() const;
    bool is_SelfChgDiscuss() const;
    // The controlling user's letter marks in a study line.
    void set_AddMarkMode(bool isadd);
    void clear_OwnMarks();

    Mng& play_Manager() { return *Mng_GamePlay; }
    const TZQChessGameClock& game_Clock() const { return Game_Clock; }
    QString info_Text() const;
    // The record file the last game was saved to, empty when none.
    QString saved_RecordPath() const { return Saved_QPPath; }
    // Milliseconds of the monotonic clock; tests may step it.
    std::function<qint64()> NowMs;
    // Called after every change of the game on the board: start, moves, take-backs.
    std::function<void()> OnBoardChanged;

    // The players' column beside the board: a panel per side (the first side
    // white or red, then black) and the game's limits between them.
    QWidget* Panel_LtTopBase = nullptr;
    QWidget* Panel_GMUsBase = nullptr;
    QWidget* Panel_LeftTopBase = nullptr;
    QWidget *Panel_FstUser = nullptr, *Panel_SctUser = nullptr, *Panel_GmTimeInfo = nullptr;
    QLabel *Image_WTFace = nullptr, *Image_BKFace = nullptr;
    QLabel* Label_WTName = nullptr;
    QLabel* Label_BlackName = nullptr;
    // Each side's main time, time of the move and byo-yomi seconds.
    TSShapeLabel *SShp_WTRemTime = nullptr, *SShp_WTStepTime = nullptr;
    TSShapeLabel *SShp_BkRemTime = nullptr, *SShp_BkStepTime = nullptr;
    QLabel *Label_WTSecTime = nullptr, *Label_BKSecTime = nullptr;
    QLabel *Label_GmSecCap1 = nullptr, *Label_GmSecCap2 = nullptr;
    QLabel *Label_LmtmInfo = nullptr, *Label_StpTmInfo = nullptr, *Label_SctTmInfo = nullptr;
    // A face of the pack on a side's panel.
    void set_UsFace(const QString& fcid, bool isblack);
    // Clock colours of a side that moves and of one that waits.
    static inline const QColor ClockMainActive{0x9F, 0x00, 0x00};
    static inline const QColor ClockStepActive{0x07, 0x42, 0x7C};
    static inline const QColor ClockSecActive{0x80, 0x00, 0x00};
    static inline const QColor ClockIdle{0x80, 0x80, 0x80};
    // The column's width by the room's and the panels' order by the board's sides.
    void set_GmUsPanelLayout();
    QPushButton* Btn_Regret = nullptr;
    QPushButton* Btn_StandOff = nullptr;
    QPushButton* Btn_ToLoss = nullptr;
    QPushButton* Btn_RExtRoom = nullptr;
    QPushButton* Btn_RStudy = nullptr;
    // The room menu: calling a manager, and a manager's verdicts.
    QPushButton* Btn_RMenu = nullptr;
    QMenu* R_UsOptMenu = nullptr;
    QMenu *Menu_CallMng = nullptr, *Menu_MngJdgGmRes = nullptr;
    QAction *Menu_GmRogue = nullptr, *Menu_RmImpolite = nullptr, *Menu_MngJdgBKWin = nullptr,
            *Menu_MngJdgBKLoss = nullptr, *Menu_MngJdgHe = nullptr;
    void Btn_RMenuClick();
    // The board corner's buttons and the tool strip they show and hide.
    TZQImgGdiBitBtn *Btn_ShowTools = nullptr, *Btn_ShowCodP = nullptr, *Btn_TrsBoard = nullptr,
                    *Btn_FullScreenP = nullptr;
    QWidget* Panel_LeftBotmBase = nullptr;
    // The game tools, and the review tools shown instead while a review runs,
    // with the user who controls it.
    QWidget *Panel_LeftBtomTools = nullptr, *Panel_GmStudyTools = nullptr;
    QLabel *Label_ChgCap = nullptr, *Label_ChgUsNick = nullptr;
    QPushButton *Btn_BgDiscuss = nullptr, *Btn_Study = nullptr, *Btn_Restore = nullptr,
                *Btn_ClearMark = nullptr, *Btn_RecPower = nullptr, *Btn_DiscussOver = nullptr;
    QCheckBox* ChkBox_AddMark = nullptr;
    QTextEdit* Memo_ResultInfo = nullptr;
    // The strip above the chat that holds the bet bar.
    QWidget* Splitter1 = nullptr;
    TFrameBetBar* Panel_Bet = nullptr;
    std::unique_ptr<TZQPlayRoomStakes> Stakes;
    TZQReportListView* ListView_RoomUser = nullptr;
    // The rows of ListView_RoomUser: players on top, sorting, colours, the menu click.
    std::unique_ptr<TZQRoomUserList> User_List;
    // The chat: its page, the input row and the page's menu, driven by the pane.
    platform::HtmlPane* WBsw_ChatInfo = nullptr;
    QLineEdit* Edit_Chat = nullptr;
    TZQImgGdiBitBtn *Btn_PreChatMsg = nullptr, *Btn_ChatImgs = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;
    QAction *MnWBOpe_IncFtSz = nullptr, *MnWBOpe_DscFtSz = nullptr, *MnWBOpe_DftFtSz = nullptr,
            *MnWBOpe_ClrInfo = nullptr;
    TZQRoomChatPane* Chat_Pane = nullptr;
    QTimer* Timer_Cal = nullptr;
    QTimer* Timer_HeatBeat = nullptr;
    // The wait for a disconnected player: its count-down label and tick.
    TSShapeLabel* ShpLabel_DisCont = nullptr;
    QTimer* Timer_DisCt = nullptr;
    int time_discont = DisconnectWaitSeconds;
    static constexpr int DisconnectWaitSeconds = 300;

    QString USER_ROOM;
    QString USER_CHALLENGER;
    // The user the shared user menu was last opened on.
    QString USID_SHOW;
    Rule GM_RuleInfo;
    bool Has_GmRule = false;
    int SFRM_TYPE = RoomTypeWatcher;
    bool Is_InGaming = false;
    bool Is_BlackTurn = false;
    bool IS_SDPLAY = true;
    bool Is_CanChat = true;
    bool Is_Discuss = false;
    bool Is_CanDiscuss = false;
    QString DisChg_Usid;
    int Reg_Count = 0;
    QString gm_ovrst;
    QString gm_usid_first, gm_usid_bk;
    QString first_nickname_show, bk_nickname_show;
    int gm_uslv_first = 0, gm_uslv_bk = 0;

private:
    void ini_FrameUI();
    QWidget* crt_ChatBox(QWidget* parent);
    void ini_ChatPage();
    void add_GameInfo(const QStringList& lines);
    void send_Room(int cchsTrsId, const QStringList& rest = {}) const;
    int own_Side() const;
    int side_Of(int colour) const;
    int side_ToMove() const;
    void begin_SideMove(int side);
    void show_Clocks();
    void show_Players();
    void show_Players(const QString& firstnick, int firstlv, const QString& bknick, int bklv);
    void set_ButtonOpe();
    void send_Claim(int rst);
    bool accept_OtherMove(const TPoint& srcpt);
    void save_GmQiPu();
    void show_GmOverInfo(const QString& rdnick, const QString& bknick, int rdlevel, int bklevel,
                         const QString& ovrst);
    bool enter_Review(const Rule& gmrule, const QList<Move>& strec, const QString& rdnick,
                      const QString& bknick, int rdlevel, int bklevel, const QString& ovrst,
                      const QString& usownerid, bool needsowner);
    TZQChessRecordTexts record_Texts() const;
    void stop_DisCt();
    void wait_ForPlayer(const QString& usid, const QString& usnick);
    void post_Notice(const QString& text);
    void show_Notices();
    void withdraw_Notice(const QString& text);
    void tell_BoardChanged();
    void crt_BetBar(QWidget* parent);
    bool may_Stake(int side) const;
    void crt_PlayersColumn();
    QWidget* crt_PlayerPanel(const char* name, bool first, QLabel*& face, QLabel*& nick,
                             TSShapeLabel*& rem, TSShapeLabel*& step, QLabel*& sec,
                             QLabel*& secCap);
    void crt_GameLimits();
    void show_Clock(int side, TSShapeLabel* rem, TSShapeLabel* step, QLabel* sec);
    void show_Faces();
    void show_ToolStrip();
    const TZQGoUserInfo* user_Of(const QString& usid) const;
    void crt_CornerButtons();
    void crt_RoomMenu();
    void toggle_ToolStrip();
    void reveal_ToolStrip();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The current game as a record: terms, players, result and the board's moves.
    typename Mng::QiPu crt_NowQiPu() const;
    // Opens the main window's study dialog of the game with the current game.
    void crt_StudyWindow();
    void open_StudyDialog(const std::function<bool(TZQChessStudyDialogInterface&)>& fill);
    void ask_Modal(const QString& text, const std::function<void(bool)>& answer);
    // Asked while the user plays; on yes, with the game still on, it is paused
    // and paused runs.
    void ask_InGame(const QString& question, const std::function<void()>& paused);
    QString nick_Of(const QString& usid) const;
    int level_Of(const QString& usid) const;
    void set_DisChgUser(const QString& usid);
    void do_ReviewStep(bool (Mng::*step)(), bool backwards,
                       const std::function<void(Bean&, int)>& tell);
    Bean* bean() const;

    TMainForm& m_main;
    std::unique_ptr<Mng> Mng_GamePlay;
    TZQChessGameClock Game_Clock;
    QElapsedTimer m_monotonic;
    qint64 m_discontStartMs = 0;
    // The text of the box that tells a player of his opponent's absence, while it is true.
    QString Away_Notice;
    // The player's boxes waiting their turn, the one open, and whether a showing is posted.
    QStringList Notices;
    QString Shown_Notice;
    bool Notice_Posted = false;
    QString Saved_QPPath;
};

using TFrameICHSPlayRoom = TFrameChessPlayRoom<TZQChessKind::International>;
using TFrameCCHSPlayRoom = TFrameChessPlayRoom<TZQChessKind::Chinese>;

extern template class TFrameChessPlayRoom<TZQChessKind::Chinese>;
extern template class TFrameChessPlayRoom<TZQChessKind::International>;
