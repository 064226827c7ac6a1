#pragma once

#include "client/CZQGoBetRoomInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "client/CZQGoGameEventsInterface.h"
#include "client/CZQUserMenuMembers.h"
#include "controls/CZQRecordStepButtons.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoPlayRoomReceiver.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSplitter;
class QTextEdit;
class QTimer;
class TDialogGameLookOn;
class TMainForm;
class TFrameBetBar;
class TSShapeLabel;
class TZQGOGameRuleInfo;
class TZQGoSGFInfo;
class TZQGoGamePlayManager;
class TZQImgGdiBitBtn;
class TZQPlayRoomStakes;
class TZQRoomChatPane;
class TZQReportListView;
class TZQRoomUserList;
struct TZQUserMenuFacts;
namespace platform {
class HtmlPane;
}

// The tab of a Go game room: one board played by the room's two players
// (room type 2) or watched (type 3), the players' panels, the game and review
// tools, the information pane, the room's users with their menu, the chat pane
// and the bet panel.
//
// The owner, the challenger and the user a menu is about are kept as user ids
// with what is shown of them; their records are looked up in the hall when
// needed, since the hall drops users who go offline.
class TFramePlayGoRoom : public TZQGoFrameInterface,
                         public TZQGoPlayRoomReceiver,
                         public TZQGoGameEventsInterface,
                         public TZQGoBetRoomInterface,
                         public TZQRecordStepButtons<>,
                         public TZQUserMenuMembers {
public:
    explicit TFramePlayGoRoom(TMainForm& main);
    ~TFramePlayGoRoom() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override;
    int get_RoomType() override { return SFRM_TYPE; }
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void update_user(const TZQGoUserInfo* usinfo) override;
    int get_ChessType() override;
    void game_goStone(int px, int py, int stcol) override;
    void game_goMark(int px, int py, QChar addmark) override;
    void add_ChatMsg(const QString& msg) override;
    void exit_Room() override;
    QString get_LeaveWarning() override;
    void exit_RoomAsked() override { exit_Room2(); }
    void set_CanChat(bool canchat) override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;
    void set_RoomNum(int roomnum) override;

    // Game states without a game.
    void set_GameReady() override;
    void set_GameArrange() override;
    // Leaves the room: the tab closes and the server is told.
    void exit_Room2();
    void set_RMType_GMPlay() override;
    void set_Rule(const TZQGOGameRuleInfo& ruleinfo) override;
    TZQGOGameRuleInfo get_Rule() override;
    void set_GameStart() override;
    void set_GameCancel() override;
    void game_to_NtMngJudge(int resid) override;
    bool is_InGaming() override;
    bool is_LkOnInGming() override { return Is_LkOnInGming; }
    bool is_SelfGmUser() const;
    int get_GameStones() const;
    int get_GameRoad() override;
    int get_YieldSize() override;
    QList<TZQGoStone> get_GameStoneList() override;

    // Players and users.
    void set_GmUsRmShowInfo(const QString& ownerid, const QString& rivalid, const QString& bkusnick,
                            const QString& wtusnick, int bklevel, int wtlevel,
                            bool ownisblack) override;
    void add_Mainuser(const TZQGoUserInfo* room_us, const TZQGoUserInfo* chang_us) override;
    void add_userList(const QStringList& uslist) override;
    void set_RMUserOwner(const TZQGoUserInfo* usinfo) override;
    bool set_UserChallangeInRoom(const QString& usid) override;
    void set_UserListGMOrder() override;
    void set_UsFace(const QString& fcid, bool isblack);
    TZQReportListView::Item* get_UserListItem(const QString& userid) const;
    void del_UserListItem(const QString& userid);
    QString get_RoomOwnerId() override { return USER_ROOM; }
    QString get_ChallengerId() override { return USER_CHALLENGER; }
    void set_ChallengerId(const QString& usid) override { USER_CHALLENGER = usid; }

    // The information pane.
    void add_GameInfo(const QString& info);
    void add_GameInfo(const QStringList& infolist);

    // Which tools and menu entries are usable now.
    void set_ButtonOpe();
    void set_MenuOpe();
    void set_UserOptMenu();
    void set_PanelBtmSkin();
    void fit_ToolStrip(QWidget* strip);
    // The study window on the room's game, one for the whole client.
    void crt_StudyWindow();

    // Post-game review and discussion (CFramePlayGoRoomReview.cpp).
    void fupan_RecCanDiscuss() override;
    void fupan_RecToDiscuss(bool isdis) override;
    void fupan_RecToOwnDiscuss(const QString& usid) override;
    void fupan_RecUsOwnerRecPower() override;
    void fupan_RecDSAddStone(int px, int py, int stcol) override;
    void fupan_RecDSAddMark(int px, int py, QChar addmark) override;
    void fupan_RecDSClrMarks() override;
    void fupan_RecDSGoJump(int stdx) override;
    void fupan_RecDSGoNext() override;
    void fupan_RecDSGoNext5() override;
    void fupan_RecDSGoPres() override;
    void fupan_RecDSGoPres5() override;
    void fupan_RecDSGoStart() override;
    void fupan_RecDSToStudyOnly() override;
    void fupan_RecDSToStudyPlay() override;
    void set_ToDiscuss(bool isdis) override;
    void fupan_StoneList(const QList<TZQGoStone>& strecd) override;
    void fupan_MarkList(const QList<Stone_Mark>& mkrecd) override;
    void set_IsCanDiscuss(bool candis);
    void fupan_NtSdToDiscuss(bool isdis);
    void fupan_NtSdToSendPower(const QString& usid);
    void fupan_NtSdToRecPower();
    // The owner's menu entry: control to that user, here at once.
    void do_HandOverReview(const QString& usid);

    // A watched game (CFramePlayGoRoomLookOn.cpp).
    void net_LkOnAPPCalc(const QString& usid) override;
    void net_LkOnAppRegRet(const QString& usid) override;
    void net_LkOnAppStdOff(const QString& usid) override;
    void net_LkOnCalcOver(const QString& usid) override;
    void net_LkOnCalcResult(const QString& winner, const QString& winscore) override;
    void net_LkOnCancelCalc(const QString& usid) override;
    void net_LkOnGMSurrend(const QString& usid) override;
    void net_LkOnGMTimeFlow(const QString& usid) override;
    void net_LkOnGoPass(const QString& usid, int bstime, int secct) override;
    void net_LkOnGoStone(int posx, int posy, int stcol) override;
    void game_LkOnsetTime(int stcol, int bstime, int secct) override;
    void net_LkOnRespCalc(const QString& usid, bool isagree) override;
    void net_LkOnRespRegRet(const QString& usid, bool isagree) override;
    void net_LkOnRespStdOff(const QString& usid, bool isagree) override;
    void net_LkOnStoneMarkDBAlive(int posx, int posy, int stcol) override;
    void net_LkOnStoneMarkDead(int posx, int posy, int stcol) override;
    void set_RMType_GMLkOn() override;
    void set_LKIniInfo(const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                       const QStringList& uslist) override;
    void set_LKIniTimeInfo(int bkbstm, int bksecct, int wtbstm, int wtsecct) override;
    void set_LkOnInGming(bool ingaming) override { Is_LkOnInGming = ingaming; }
    void show_CminLkOnGmOver(const QString& bknick, const QString& wtnick, int bklevel,
                             int wtlevel, const QString& winner, const QString& winscor) override;
    void set_LkGMRule(const TZQGOGameRuleInfo& gmrule, bool iniboard) override;
    void net_LkOnGMNTMngLoss(int resid) override;
    // The end of the watched game: 1 black won, 2 white won, 3 draw, else no winner.
    void net_LkOnGmOver(int isbkwin);
    void net_LkGmOverNotValid();
    void game_LkOnDoCalc();
    void game_LkOnDoCancelCalc();
    // A watcher's clock again once a player's request was answered.
    void resume_LkOnClock();
    // The absent player did not come back: his loss on time.
    void lkOn_DisconTimeFlow(const QString& usnick);

    // Clocks, disconnects and the return of a player.
    void stop_GameClock() override;
    void dotm_ReContinueGameSelf(int bkltm, int bklsct, int wtltm, int wtlsct,
                                 const QString& turnuser, bool isowner, const QString& tgtuser,
                                 const TZQGOGameRuleInfo& gmrule, const QList<TZQGoStone>& strec,
                                 const QStringList& uslist) override;
    void dotm_ReContinueGameOther(int bkltm, int bklsct, int wtltm, int wtlsct,
                                  const QString& rmowner, const QString& uslogin,
                                  const QString& turnuser) override;
    void dotrs_SomeOneDisConnect(const QString& usid, const QString& usnick) override;
    void dotm_gmtmoverflow(const QString& usid, const QString& usnick) override;
    void dotm_gmfail() override;

    void set_SaveSGFFile(const QString& resultdesc, bool tofile) override;
    // The game on the board as SGF text, without a result.
    QString get_GameSGFString() const;

    // The game flow: moves, passes, requests and their answers, counting, the ends.
    void net_GoStone(int posx, int posy, int stcol) override;
    void game_to_GamePass(bool isfromnet) override;
    void net_StoneMarkDead(int posx, int posy, int stcol) override;
    void net_StoneMarkDBAlive(int posx, int posy, int stcol) override;
    void set_GamePause();
    void set_GameContinue();
    void set_GameOver(int resultdsc, int resultid = -1, const QString& rsthowmuch = {});
    void game_to_AppRegret();
    void game_ShowRegret() override;
    void game_setRegret(bool isagree) override;
    void game_DoRegret();
    void game_to_AppStandOff();
    void game_ShowStandOff() override;
    void game_setStandOff(bool isagree) override;
    void game_DoStandOff();
    void game_to_AppCalc();
    void game_ShowReqCalc() override;
    void game_setAppCalc(bool isagree) override;
    void game_DoCalc();
    void game_to_AppCalcOver();
    void game_ShowCalcOver() override;
    void game_DoCalcOver();
    void game_to_SendCalcResult();
    void game_ShowCalcResult(const QString& winner, const QString& winscore) override;
    void game_ShowAgreeCalc() override;
    void game_calc_gmover(const QString& winner, const QString& winscore);
    void game_to_AppCancelCalc();
    void game_ShowCancelCalc() override;
    void game_DoCancelCalc();
    void game_to_Surrender(bool isfromnet) override;
    void game_to_TimeFlow(bool isfromnet) override;
    void net_RecGmNotValid() override;
    // Re-game.
    void dotrs_RecQueryReGame(int regmstus) override;
    bool show_ReGameQueryDlg(int regmstus);
    void dotrs_RspReGame(bool isagree);
    void dotrs_RecRspReGame(bool isagree) override;
    void dotrs_ReqReGm();
    void dotrs_RecReGm() override;
    void dotrs_RecReGm_LKON(const QString& bkuser) override;
    void set_GameReAgain();

    // Clocks and the game heartbeat.
    void game_setTime(int stcol, int bstime, int secct) override;
    void game_setTime(int bstime, int secct) override;
    void get_BsTimeAndSctCt(int& basetime, int& seccount) const;
    static QString get_ClockString(int secs);
    void tick_GameTime();
    void tick_BlackTime(bool withsound);
    void tick_WhiteTime(bool withsound);
    void show_BlackTime();
    void show_WhiteTime();
    void show_GameTimes();
    void Timer_HeatBeatTimer();
    void dotm_disconnect();
    void dotm_stopdisconnect();

    // Result texts and the record.
    QString get_GameOverString(int resultdsc, int resultid, const QString& rsthowmuch) const;
    static int get_GameOverFlashId(int resultdsc, int resultid, int stonecol);
    QStringList get_GameRuleInfoStrs(const TZQGOGameRuleInfo& gmrule) const;
    QString get_GameTimeString(int min, int sec, int secct) const;
    static QString get_NowDatetimeString();
    static QString get_NumberText(double value);
    void show_CountInfo();
    // Shows the territory estimate with its three lines, or removes it.
    void to_ShowOrbitJudge();

    // The chat pane and the shared diagrams (CFramePlayGoRoomChat.cpp).
    void send_ChatMsg(const QString& msgstr);
    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) override;
    // Shows the diagrams held back while the game ran; the game's end calls it.
    void refresh_UsScmDgm();
    void Show_UsScmDgmDlg(const QString& scmid);
    void on_ChatUserClick(const QString& usid);
    TZQRoomChatPane* Chat_Pane = nullptr;

    // Room bets (CFramePlayGoRoomBet.cpp).
    void set_RM_Bet(int betstatus) override;
    void set_RM_BetInfo(const TZQGOBetInfo& betinfo) override;
    void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                           const QString& betmoney) override;
    void begin_ToBet(const QString& usmoney) override;
    // A player of a game with both players may stake only on his own colour.
    bool is_StakeAllowed(int stcol) const;

    // Controls, by area.
    QWidget* Panel_LeftBase = nullptr;
    QWidget* Panel_LtTopBase = nullptr;
    QWidget* Panel_GMUsBase = nullptr;
    QWidget* Panel_Top = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    QWidget* Panel_Bottom = nullptr;
    QLabel* Image_LeftToolBase = nullptr;

    QWidget* Panel_FstUser = nullptr;
    QLabel* Image_BKFace = nullptr;
    QLabel* Label_BlackName = nullptr;
    QLabel* Label_BlackTime = nullptr;
    QLabel* Label_BlackSecCout = nullptr;
    QLabel* Label_BlackEAT = nullptr;
    QLabel* Lb_BkSctCtCap = nullptr;
    QLabel* Lb_BkEatCtCap = nullptr;
    QWidget* Panel_GmInfo = nullptr;
    QLabel* Label_LmtmInfo = nullptr;
    QLabel* Label_SctTmInfo = nullptr;
    TSShapeLabel* ShpLabel_DisCont = nullptr;
    QWidget* Panel_SctUser = nullptr;
    QLabel* Image_WTFace = nullptr;
    QLabel* Label_WhiteName = nullptr;
    QLabel* Label_WhiteTime = nullptr;
    QLabel* Label_WhiteSecCout = nullptr;
    QLabel* Label_WhiteEat = nullptr;
    QLabel* Lb_WtSctCtCap = nullptr;
    QLabel* Lb_WtEatCtCap = nullptr;

    QWidget* Panel_LeftBtomTools = nullptr;
    TZQImgGdiBitBtn* Btn_Regret = nullptr;
    TZQImgGdiBitBtn* Btn_PassOne = nullptr;
    TZQImgGdiBitBtn* Btn_AppCalc = nullptr;
    TZQImgGdiBitBtn* Btn_SureDead = nullptr;
    TZQImgGdiBitBtn* Btn_CancelDead = nullptr;
    TZQImgGdiBitBtn* Btn_StandOff = nullptr;
    TZQImgGdiBitBtn* Btn_ToLoss = nullptr;
    TZQImgGdiBitBtn* Btn_BgDiscuss = nullptr;

    QWidget* Panel_ToDiscussBase = nullptr;
    QLineEdit* Edit_GoJump = nullptr;
    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    TZQImgGdiBitBtn* Btn_BKWTTrs = nullptr;
    TZQImgGdiBitBtn* Btn_AddBlack = nullptr;
    TZQImgGdiBitBtn* Btn_AddWhite = nullptr;
    TZQImgGdiBitBtn* Btn_AddCht = nullptr;
    TZQImgGdiBitBtn* Btn_AddNum = nullptr;
    TZQImgGdiBitBtn* Btn_ClearMark = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_RecPower = nullptr;
    TZQImgGdiBitBtn* Btn_DiscussOver = nullptr;
    QRadioButton* Rbt_BKFirst = nullptr;
    QRadioButton* Rbt_WTFirst = nullptr;
    QLabel* Label_ChgCap = nullptr;
    QLabel* Label_ChgUsNick = nullptr;

    QWidget* Panel_RightBase = nullptr;
    QWidget* Panel_RTTop = nullptr;
    QWidget* Panel_RTMiddleBase = nullptr;
    QTextEdit* Memo_ResultInfo = nullptr;
    QSplitter* Splitter2 = nullptr;
    TZQReportListView* ListView_RoomUser = nullptr;
    // The rows of ListView_RoomUser: order, sorting, colours and the menu click.
    std::unique_ptr<TZQRoomUserList> User_List;
    QWidget* Splitter1 = nullptr;
    platform::HtmlPane* WBsw_ChatInfo = nullptr;
    QWidget* Panel_RTButtom = nullptr;
    QLineEdit* Edit_Chat = nullptr;
    TZQImgGdiBitBtn* Btn_PreChatMsg = nullptr;
    TZQImgGdiBitBtn* Btn_ChatImgs = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;

    // The bet bar on Splitter1, with its labels and buttons, and the stakes it shows.
    TFrameBetBar* Panel_Bet = nullptr;
    std::unique_ptr<TZQPlayRoomStakes> Stakes;

    QTimer* Timer_Cal = nullptr;
    QTimer* Timer_DisCt = nullptr;
    QTimer* Timer_HeatBeat = nullptr;

    QMenu* PopMenu_User = nullptr;
    QMenu* R_UsOptMenu = nullptr;
    QMenu* Menu_CallMng = nullptr;
    QAction* Menu_GmRogue = nullptr;
    QAction* Menu_RmImpolite = nullptr;
    QMenu* Menu_MngJdgGmRes = nullptr;
    QAction* Menu_MngJdgBKWin = nullptr;
    QAction* Menu_MngJdgBKLoss = nullptr;
    QAction* Menu_MngJdgHe = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;
    QAction* MnWBOpe_IncFtSz = nullptr;
    QAction* MnWBOpe_DscFtSz = nullptr;
    QAction* MnWBOpe_DftFtSz = nullptr;
    QAction* MnWBOpe_ClrInfo = nullptr;

    // State.
    bool Is_PanelResize = false;
    int Reg_Count = 0;
    int Time_BK_Base = -1, Time_BK_Sec = -1, Time_BK_Ct = -1;
    int Time_WT_Base = -1, Time_WT_Sec = -1, Time_WT_Ct = -1;
    bool CLOver_Self = false;
    bool CLOver_Other = false;
    QString Winner_User, Winner_Score;
    int SFRM_TYPE = RoomTypePlayer;
    QString USID_SHOW;
    int time_discont = 0;
    bool is_candiscuss = false;
    bool is_HeatBeat = true;
    std::unique_ptr<TZQGoGamePlayManager> Mng_GamePlay;
    // The owner's and the challenger's user ids; empty while absent.
    QString USER_ROOM, USER_CHALLENGER;
    QString bk_nickname_show, wt_nickname_show;
    int bk_level_show = 0, wt_level_show = 0;
    bool IS_SDPLAY = true;
    bool IS_SDSCT = true;
    int REGM_STUS = -1;
    bool Is_Discuss = false;
    bool Is_LkOnInGming = false;
    bool is_CanChatMsg = true;
    bool is_CanDgmMsg = true;
    bool Is_CanChat = true;
    // The player whose return the room waits for.
    QString Discont_UserId;
    // The players the panels show whom the hall did not know: they hold no
    // player field, yet they can still break off.
    QStringList Unlisted_PlayerIds;
    // The opponent's last move or pass was played; his clock may follow.
    bool Net_StepTaken = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show_SideTime(int base, int sec, int count, QLabel* time, QLabel* periods, bool black);
    // The study window made anew for this room, fill loading it; nothing
    // while one is showing.
    void open_StudyDialog(const std::function<void(TDialogGameLookOn&)>& fill);
    void crt_Controls();
    void crt_LeftColumn();
    void crt_PlayersColumn();
    QWidget* crt_PlayerPanel(const char* name, QLabel*& face, QLabel*& nick, QLabel*& time,
                             QLabel*& seconds, QLabel*& eaten, QLabel*& secondsCap,
                             QLabel*& eatenCap);
    void crt_BottomTools();
    void crt_RightColumn();
    void crt_RoomButtons(QWidget* parent);
    void crt_BetBar();
    void crt_Menus();
    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, int width, int height);
    QLabel* add_Label(QWidget* parent, const char* name);
    void ini_FrameLook();
    void ini_Captions();
    void ini_ButtonSkins();
    void ini_UserList();
    void ini_ChatPage();
    void connect_Buttons();
    void connect_UserMenu();

    void Panel_TopResize2();
    void Panel_LtTopBaseResize();
    void Panel_TopPaint();
    void Btn_ShowToolsClick();
    void Btn_RMenuClick();
    const TZQGoUserInfo* get_KnownUser(const QString& userid) const;
    TZQUserMenuFacts get_MenuFacts() const;
    bool is_SelfId(const QString& userid) const;
    bool is_SelfOwner() const;
    int get_BoardMode() const;
    // Board modes 2 to 5: a game is played.
    bool is_GameMode() const;
    // Sends through the main window's connection; nothing when offline.
    void send_Trs(int trsid, const QStringList& params) const;
    // Runs a menu item on USID_SHOW when it is still in this room or known to the hall.
    void on_UserItem(QAction* item, std::function<void(const QString&)> action);
    void do_PlayApply(const QString& usid);

    // Game flow helpers.
    bool is_BlackLocal() const;
    QString get_RivalId() const;
    QString get_UserNick(const QString& userid) const;
    // A query dialog; true for yes.
    bool ask_Query(const QString& caption, const QString& text, bool statement = false);
    // The questions a peer can raise; each is asked once at a time.
    enum class PeerQuestion { Regret = 1, StandOff = 2, ReqCalc = 4, CalcResult = 8 };
    // Asks after the receiver returned, and answers only while the room lives and
    // its board is still in one of the modes the question was about. A question
    // of a kind already waiting or open is dropped: the open one answers it.
    void post_Question(PeerQuestion kind, QList<int> modes, QString caption, QString text,
                       std::function<void(bool)> answer);
    int Open_Questions = 0;
    void send_RoomTrs(int trsid, const QStringList& more) const;
    void connect_GameButtons();
    void connect_GameTimers();
    void Btn_StandOffClick();
    void Btn_ToLossClick();
    bool is_StillInMode(const QList<int>& modes) const;
    void show_Message(const QString& text) const;
    // Moves sent by the play manager carry the local player's clock.
    void connect_MoveClock();
    // The clock, the heartbeat and the wait after a player came back.
    void resume_GameTimers();
    // Both clocks at the rule's full time, no captures, the rule's clock captions.
    void ini_RuleClocks(const TZQGOGameRuleInfo& rule);
    void restart_Clocks();
    // A clock from the server taken within the game's terms; the first value
    // outside them in a game is noted in the information pane.
    void keep_ClockInTerms(int& bstime, int& secct);
    bool Clock_Kept_Noted = false;
    void tick_Clock(bool isblack, bool withsound);
    void play_Wave(QByteArray TZQGoResourceMIX::*wave) const;
    void play_ByoyomiVoice(int secsleft, int periodsleft);
    void set_ClockPanelColors(bool blackrunning);
    void paint_ClockPanel(QLabel* label, bool running, bool maintime = true);
    QString get_ChineseScoreString(double x) const;
    QString get_YieldString(int n) const;
    QString get_KomiString() const;
    QString get_KomiLine(const TZQGOGameRuleInfo& rule) const;
    QStringList get_CountSideLines(bool black, const QList<float>& count) const;
    QStringList get_CountVerdictLines(const QList<float>& count, bool chinese) const;
    QString get_MarginText(double margin, const QString& sep) const;
    // The game's kind, handicap, komi and result for the tab's title.
    QString get_TermsTitle() const;
    void fill_GameRecord(TZQGoSGFInfo& record, const QString& resultdesc) const;

    // Watching.
    struct LkOnSideEnd {
        QString text;
        QString result;
        int outcome;
    };
    void hide_BottomTools();
    void set_RecordResult(const QString& result);
    bool is_WatchedMoveTurn(int stcol) const;
    void set_LkOnClock(bool isblack, int bstime, int secct);
    void add_LkOnUserLine(const QString& usid, const QString& text);
    bool is_LkOnCountStone(int posx, int posy) const;
    // A player's resignation or loss on time; the ends by the loser's colour.
    void end_LkOnByPlayer(const QString& usid, const QString& lead, const LkOnSideEnd& blackLost,
                          const LkOnSideEnd& whiteLost);
    // The rule or komi line over a count result.
    QString get_CountRuleLine(const TZQGOGameRuleInfo& rule) const;
    QString get_LkOnScoreText(bool blackWon, const QString& winscor) const;

    // Review.
    void connect_ReviewButtons();
    void set_ReviewController(const QString& usid);
    void Btn_RecPowerClick();
    // A review runs and someone else holds its control.
    bool is_ReviewFollower() const;
    void follow_ReviewStep(void (TZQGoGamePlayManager::*step)());
    void Btn_goJumpClick();
    void Btn_StudyClick();
    void Btn_RestoreClick();
    QList<TZQImgGdiBitBtn*> get_ReviewEditButtons() const;
    void select_ReviewEditButton(TZQImgGdiBitBtn* pressed);
    void set_TryFirstColour(bool black);

    TMainForm& m_main;
};
