#pragma once

#include "client/CZQGoBetRoomInterface.h"
#include "client/CZQGoFrameInterface.h"
#include "controls/CZQRecordStepButtons.h"
#include "controls/CZQReportListView.h"
#include "protocol/CZQMornaLogicDef.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class TFrameBetBar;
class TMainForm;
class TZQGoUserInfo;
class TZQImgGdiBitBtn;
class TZQRoomUserList;
class TZQRoomChatPane;
struct TZQBocCommentatorTools;
struct TZQBocViewerTools;
struct TZQUserMenuFacts;
namespace platform {
class HtmlPane;
}

// Whether a room's record dialog may send diagrams only while the room's chat
// is allowed: the client's fixed choice, kept in no settings file.
inline constexpr bool BocDiagramRightFollowsChat = true;

// What both sides of a broadcast room share, for any game: the panels around
// the two boards, the room's users, the chat pane, the commentary pane with
// the commentator's diagrams of the shown move, the bet bar, the game
// information tab and the menu buttons. The game's frames put their boards on
// Panel_LftTopBase and Panel_BocBd and answer the few questions below.
class TFrameBocRoomKit : public TZQGoFrameInterface,
                         public TZQGoBetRoomInterface,
                         public TZQRecordStepButtons<> {
public:
    // The commentator's board follows the live game in this mode, whatever the game.
    static constexpr int ModeFollowLive = 14;

    TFrameBocRoomKit(TMainForm& main, int chesstype, int roomtype);
    ~TFrameBocRoomKit() override;

    // The room-frame base.
    void reset_WebFont() override;
    int get_RoomType() override { return m_roomType; }
    int get_ChessType() override { return m_chessType; }
    void add_user(const TZQGoUserInfo* usinfo, bool isroom_user) override;
    void del_user(const QString& userid) override;
    void update_user(const TZQGoUserInfo* usinfo) override;
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString& msg) override;
    void set_CanChat(bool canchat) override;

    // Bets.
    void set_RM_Bet(int betstatus) override;
    // The relayed game is over: no more stakes on it.
    void close_Stakes();
    void set_RM_BetInfo(const TZQGOBetInfo& betinfo) override;
    void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                           const QString& betmoney) override;
    void begin_ToBet(const QString& usmoney) override;
    void show_RMBetInfo();

    // The commentary pane: the diagrams of move stidx (a negative index or the
    // shown one changes nothing).
    void show_StepDgms(int stidx, bool isregt);
    void add_BocVaryHtml(const QString& html);
    void open_BocDgm(const QString& scmid);
    void add_userList(const QStringList& uslist);

    // The own record for the own id, else the hall's; null when unknown.
    const TZQGoUserInfo* get_User(const QString& usid) const;
    bool has_UserRow(const QString& usid) const;
    QStringList get_UserIds() const;
    void ListView_RoomUserColumnClick(int column);
    const TZQGOBetInfo* get_BetInfo() const;
    const TZQmcDgmBocListMng& get_BocDgms() const { return ScmDgm_BOC; }
    TZQRoomChatPane* get_ChatPane() const { return Chat_Pane; }
    int get_NowStIdx() const { return Now_StIdx; }
    bool get_CanDgmMsg() const { return is_CanDgmMsg; }

    QWidget* Panel_LftTopBase = nullptr;
    QWidget* Panel_LftBtmBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    QWidget* Panel_BocBdBase = nullptr;
    QWidget* Panel_BocBd = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TbSht_GM = nullptr;
    QWidget* TbSht_RM = nullptr;
    QWidget* TbSht_GmInfo = nullptr;
    TFrameBetBar* Panel_Bet = nullptr;
    platform::HtmlPane* WB_GMVaryMsg = nullptr;
    TZQReportListView* ListView_RoomUser = nullptr;
    platform::HtmlPane* WB_ChatInfo = nullptr;
    QLineEdit* Edit_Chat = nullptr;
    TZQImgGdiBitBtn* Btn_ChatImgs = nullptr;
    TZQImgGdiBitBtn* Btn_PreChatMsg = nullptr;
    QLabel* Image_BKFace = nullptr;
    QLabel* Image_WTFace = nullptr;
    QLabel* Label_BlackName = nullptr;
    QLabel* Label_WhiteName = nullptr;
    QPlainTextEdit* Memo_GmInfo = nullptr;
    QWidget* Panel_MenuBtns = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    TZQImgGdiBitBtn* Btn_ROrbit = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_RStudy = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    // The tool strip's switch; only the commentator has a strip.
    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    QMenu* PMnu_RmMenu = nullptr;
    QAction* Mnu_ShowSmallBD = nullptr;
    QAction* Mnu_HideSmallBD = nullptr;
    QAction* Mnu_MnBDToBOC = nullptr;
    QAction* Mnu_MnBDToGM = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;
    QMenu* PopMenu_BocWBOpe = nullptr;
    // The commentary board's jump beside its step buttons, where the side puts them.
    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    QLineEdit* Edit_GoJump = nullptr;

    int get_GameState() const { return gm_now_mode; }
    int get_RelayRoom() const { return Relat_RMId; }

protected:
    // The game's part: what the commentary board shows, its mode, and the
    // record dialog for a diagram.
    virtual int get_BoardIndex() const = 0;
    virtual int get_BoardMode() const = 0;
    virtual void show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) = 0;
    // The user menu's facts particular to the side.
    virtual void add_UserMenuFacts(TZQUserMenuFacts& facts, const QString& usid) const = 0;
    // The board managers repaint after a resize of their panel.
    virtual void resize_Boards(bool commentary) = 0;

    // Once the entry state stands: the pane shows the diagrams of the board's step.
    void show_EntryDgms();
    // A live step of the game: the pane follows the board while it follows the game.
    void follow_LiveStep(bool isregt);
    // A commentator's diagram: sender filled in, kept, shown when of the shown move.
    void keep_BocDgm(const ZQMornaSmcDgm_Info& dgminfo);
    void rec_UserDgm(const ZQMornaSmcDgm_Info& dgminfo);
    ZQMornaSmcDgm_Info with_SenderInfo(const ZQMornaSmcDgm_Info& dgminfo) const;
    // The game information tab: names into the labels, lines into the memo (as text).
    void show_GameInfoText(const QString& bkname, const QString& wtname, const QStringList& lines);
    // Own row first, then the id named (the commentator) above it, when given.
    void set_UserListGMOrder();
    void open_UserMenu(const QString& usid);
    void add_SystemTips(const QString& text);
    TZQImgGdiBitBtn* crt_Button(QWidget* parent, const char* name, int width, int height);
    // The six step buttons, the jump field and its button, in a row of parent.
    void crt_StepButtons(QWidget* parent, QBoxLayout* row, int width, int height);
    // A viewer's tools: the step strip above the board with the status menu's
    // button at its end, the commentator's line below the board, and both
    // menus over their buttons. The status menu follows the commentator
    // (follow) or browses alone (alone); the study menu opens the live game's
    // record or the commentary's (record(true)).
    struct ViewerActions {
        std::function<void()> follow;
        std::function<void()> alone;
        std::function<void(bool ofCommentary)> record;
    };
    void build_ViewerTools(TZQBocViewerTools& tools, const ViewerActions& actions);
    // A commentator's tools on panel, added under the commentary board: the
    // step buttons, the study buttons (the mark clearer among them under its
    // own name) and the add-mark box in the row steps, then the variation note.
    void build_CommentatorTools(TZQBocCommentatorTools& tools, QWidget* panel, QBoxLayout* steps,
                                TZQImgGdiBitBtn*& clearMark, const char* clearMarkName);
    // The commentator's exit menu over the exit button: keep the room
    // (pause), or, once the game is over, end the broadcast (over).
    void build_CommentatorExit(TZQBocCommentatorTools& tools, bool separated,
                               const std::function<void()>& pause,
                               const std::function<void()>& over);
    // The commentator's tool panel shown or hidden, the button that does it to match.
    void show_ToolPanel(QWidget* panel, bool shown);
    // The study tools usable only during a study; the add-mark box unticked quietly.
    void enable_StudyTools(const TZQBocCommentatorTools& tools, TZQImgGdiBitBtn* clearMark,
                           bool study);
    // Each step button runs its step of the board (start, back five, back,
    // forward, forward five, end) and the pane follows the index it answers;
    // a board without a jump has no jump field.
    template <class Board>
    void connect_Steps(Board& board, const std::array<int (Board::*)(), 6>& steps,
                       int (Board::*jump)(int)) {
        std::size_t k = 0;
        for (TZQImgGdiBitBtn* button : all_Steps()) {
            const auto step = steps[k++];
            connect_Step(button, [&board, step] { return (board.*step)(); });
        }
        if (jump)
            connect_Jump([&board, jump](int number) { return (board.*jump)(number); });
        else
            connect_Jump({});
    }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leave_FullScreen();

    TMainForm& m_main;
    QVBoxLayout* Layout_GM = nullptr;
    QVBoxLayout* Layout_LftBtm = nullptr;
    TZQmcDgmBocListMng ScmDgm_BOC;
    int Now_StIdx = 0;
    bool Is_FirstShow = true;
    QString USID_SHOW;
    // The user kept above the own row (the viewer's commentator).
    QString Usid_ListTop;
    bool is_CanChatMsg = true;
    bool is_CanDgmMsg = true;
    bool Is_SmallPanelResize = false;
    bool Is_BocPanelResize = false;
    int Relat_RMId = 0;
    // A diagram entry links to its dialog only with a record text; else
    // marks alone link too.
    bool Link_NeedsRecord = false;
    // 1 not started, 2 playing, 3 over.
    int gm_now_mode = 1;

private:
    void build_Layout();
    QWidget* build_RightPanel();
    QWidget* build_GameTab();
    QWidget* build_RoomTab();
    QWidget* build_InfoTab();
    QWidget* build_MenuButtons();
    void build_Menus();
    void set_Captions();
    void ini_UserList();
    void ini_Panes();
    void show_SmallBoard(bool shown);
    void hook_BocPane();
    void show_BocDgmEntry(int dgmidx, const ZQMornaSmcDgm_Info& dgminfo);
    void connect_Step(TZQImgGdiBitBtn* button, const std::function<int()>& step);
    void connect_Jump(const std::function<int(int)>& jump);

    const int m_chessType;
    const int m_roomType;
    // The rows of ListView_RoomUser.
    std::unique_ptr<TZQRoomUserList> Users;
    TZQRoomChatPane* Chat_Pane = nullptr;
    TDHTMLEvent Hook_WBGmVaryInfo;
};
