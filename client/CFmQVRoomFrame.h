#pragma once

#include "client/CZQGoFrameInterface.h"

#include <QtCore/QSize>
#include <QtCore/QString>

#include <initializer_list>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QVBoxLayout;
class TMainForm;
class TSShapeLabel;
class TZQGOLangDic;
class TZQImgGdiBitBtn;
class TZQRoomChatPane;
namespace platform {
class HtmlPane;
}

// What the game kind changes in a competition-area room.
struct TZQQVRoomGame {
    int chessKind;
    // The room's caption, "%1%" the room number.
    QString TZQGOLangDic::*title;
    // The board's side for a left area of that height.
    int (*boardSide)(int height);
    // The first player's panel sits at the bottom (chess) or at the top (Go).
    bool firstAtBottom;
    // The first and second player's colour words.
    QString TZQGOLangDic::*firstColour;
    QString TZQGOLangDic::*secondColour;
};

// The parts every competition-area room shares, of every game: the players'
// panel beside the board panel, the game-information memo, the chat pane with
// its input row and page menu, and the room buttons. No game runs in these
// rooms and they send nothing; the game's own room puts its board manager on
// Panel_BoardBase.
class TFmQVRoomFrame : public TZQGoFrameInterface {
public:
    // One player's panel.
    struct PlayerPanel {
        QWidget* panel = nullptr;
        QLabel* face = nullptr;
        QLabel* name = nullptr;
        TSShapeLabel* clock = nullptr;
        QLabel* periodsCaption = nullptr;
        QLabel* periods = nullptr;
        QLabel* capturesCaption = nullptr;
        QLabel* captures = nullptr;
    };
    // Where the players' panel and its three parts go for a left area of w x h.
    struct PlayersLayout {
        int width;
        int left;
        int infoTop;
        int firstTop;
        int secondTop;
    };
    static PlayersLayout get_PlayersLayout(const TZQQVRoomGame& game, QSize area,
                                           int playerWidth, int usersHeight, int infoHeight,
                                           int bottomHeight);

    static const TZQQVRoomGame GameGo;
    static const TZQQVRoomGame GameCChs;
    static const TZQQVRoomGame GameIChs;

    TFmQVRoomFrame(TMainForm& main, int roomtype, const TZQQVRoomGame& game);
    ~TFmQVRoomFrame() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX*) override {}
    void reset_WebFont() override {}
    int get_RoomType() override { return m_roomType; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return m_game.chessKind; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString& msg) override;
    void exit_Room() override;
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override;

    // A chat line of the room, built by the main window's escaping builder;
    // shown when the room shows that sender's lines.
    void show_RecChatMsg(const QString& usid, const QString& msg);
    void show_RecChatMsg(const QString& usid, int msgid);

    TZQRoomChatPane& get_ChatPane() const { return *Chat_Pane; }
    const TZQQVRoomGame& get_Game() const { return m_game; }

    QWidget* Panel_LftBase = nullptr;
    QWidget* Panel_GMUsBase = nullptr;
    PlayerPanel FstUser, SctUser;
    QWidget* Panel_GmInfo = nullptr;
    QLabel* Label_LmtmInfo = nullptr;
    QLabel* Label_SctTmInfo = nullptr;
    TSShapeLabel* ShpLabel_DisCont = nullptr;
    QWidget* Panel_BoardBase = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    QWidget* Panel_RgtBase = nullptr;
    QPlainTextEdit* Memo_GmInfo = nullptr;
    platform::HtmlPane* WBsw_ChatInfo = nullptr;
    QLineEdit* Edit_Chat = nullptr;
    TZQImgGdiBitBtn* Btn_ChatImgs = nullptr;
    TZQImgGdiBitBtn* Btn_PreChatMsg = nullptr;
    QWidget* Panel_RoomButtons = nullptr;
    TZQImgGdiBitBtn* Btn_RShowNum = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;
    QAction* MnWBOpe_IncFtSz = nullptr;
    QAction* MnWBOpe_DscFtSz = nullptr;
    QAction* MnWBOpe_DftFtSz = nullptr;
    QAction* MnWBOpe_ClrInfo = nullptr;
    // The user id of the last name clicked in the chat pane.
    QString USID_SHOW;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether a chat line of that sender shows here.
    virtual bool is_ChatShown(const QString& usid) const;
    // The board's coordinates on or off; the room's board manager does it.
    virtual void show_BoardCoordinates() {}
    // Places the board panel's picture buttons after a resize.
    virtual void place_BoardButtons();
    // A picture button of the room in its skin; the room lays it out.
    TZQImgGdiBitBtn* add_RoomButton(QWidget* parent, const char* name,
                                    QString TZQGOLangDic::*caption);
    // The room-button row gets these after the three shared ones.
    void add_RoomButtons(std::initializer_list<TZQImgGdiBitBtn*> buttons);

    TMainForm& m_main;
    const TZQQVRoomGame& m_game;
    TZQRoomChatPane* Chat_Pane = nullptr;
    // The left column holds Panel_LftBase; a room may add a tool strip below it.
    QVBoxLayout* m_leftColumn = nullptr;
    // The right column's lower part holds the chat pane; a room may add beside it.
    QVBoxLayout* m_chatColumn = nullptr;

private:
    void crt_LeftSide();
    PlayerPanel crt_PlayerPanel(const char* name, QString TZQGOLangDic::*colour);
    void crt_GameInfo();
    void crt_RightSide();
    void crt_Menus();
    void ini_Captions();
    void layout_Players();
    void open_UserMenu(const QString& usid);

    const int m_roomType;
};
