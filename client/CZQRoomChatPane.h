#pragma once

#include "protocol/CZQMornaLogicDef.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class TZQMainFormFramesInterface;
class TZQGoFrameInterface;
class TZQImgGdiBitBtn;
namespace platform {
class HtmlPane;
}

// The chat of a room of any game: its HTML page of chat lines, tips and shared
// diagrams, the input line with the emoticon and preset-phrase buttons, and the
// page's menu. The room keeps the controls in its layout; the pane drives them.
// Ids the page reports back are accepted only when the room knows them.
class TZQRoomChatPane : public QObject {
public:
    struct Controls {
        platform::HtmlPane* pane = nullptr;
        QLineEdit* input = nullptr;
        TZQImgGdiBitBtn* faces = nullptr;
        TZQImgGdiBitBtn* phrases = nullptr;
        QMenu* paneMenu = nullptr;
        QAction* incFont = nullptr;
        QAction* decFont = nullptr;
        QAction* dftFont = nullptr;
        QAction* clear = nullptr;
        // Whether the room has the tool bar switch that the last tip names.
        bool toolsSwitch = true;
    };

    // chesstype picks the level texts of the diagram senders.
    TZQRoomChatPane(TZQMainFormFramesInterface& main, TZQGoFrameInterface& room, int chesstype,
                    const Controls& controls);
    ~TZQRoomChatPane() override;

    // The room-operation tips a room shows once: the full screen and
    // coordinates buttons, and the tool bar's switch where it has one.
    static QStringList get_OpeTips(const TZQMainFormFramesInterface& main, bool toolsSwitch);

    // Whether a user id the page reports belongs to someone the room or hall knows.
    std::function<bool(const QString& usid)> IsKnownUser;
    // A click on a user's name, after the check.
    std::function<void(const QString& usid)> OnUserClick;
    // A click on a shown diagram.
    std::function<void(const ZQMornaSmcDgm_Info& dgminfo)> OnDiagramClick;
    // While it answers true, arriving diagrams wait for the end of the game.
    std::function<bool()> IsHoldingDiagrams;
    // Off in rooms whose input row is shown but sends nothing.
    bool Is_InputActive = true;
    // On in rooms that tell the chat right at every setting, not only when it changes.
    bool Is_TipEverySetting = false;

    // An HTML fragment built by the escaping builders, at the end of the page.
    void add_ChatMsg(const QString& msg);
    // Sends a typed line, unless the word filter refuses it.
    void send_ChatMsg(const QString& msgstr);
    // Allowed only when the main window allows chat at all; answers what holds now.
    bool set_CanChat(bool canchat);
    bool get_CanChat() const { return is_CanChatMsg; }
    void reset_WebFont();
    // The program's normal font in the pane when the settings ask for it, else the page's own.
    static void apply_WebFont(platform::HtmlPane& pane, const TZQMainFormFramesInterface& main);
    // The page again, empty.
    void clear_ChatPage();
    void to_IncFontSize();
    void to_DecFontSize();
    void to_DftFontSize();

    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo);
    // Shows the diagrams held back during the game, in arrival order.
    void refresh_UsScmDgm();
    void show_ScmInfoToWeb(const ZQMornaSmcDgm_Info& dgminfo);
    // A shown diagram, or one with the id "-1".
    ZQMornaSmcDgm_Info get_ShownDgm(const QString& scmid) const;
    const QList<ZQMornaSmcDgm_Info>& get_HeldDgms() const { return List_HdDgm; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ini_ChatPage();
    void WBsw_ChatInfoDocumentComplete();
    void Edit_ChatSend();
    void Btn_ChatImgsClick();
    void Btn_PreChatMsgClick();
    void on_ChatUserClick();
    void on_ChatDgmClick();
    bool is_PaneEventSwallowed(QEvent* event) const;
    void click_PageElement(const char* id);
    bool is_KnownUser(const QString& usid) const;
    ZQMornaSmcDgm_Info with_SenderInfo(const ZQMornaSmcDgm_Info& dgminfo) const;
    void show_Dgm(const ZQMornaSmcDgm_Info& dgminfo);

    TZQMainFormFramesInterface& m_main;
    TZQGoFrameInterface& m_room;
    const int m_chessType;
    Controls m_ctrl;
    QPointer<platform::HtmlPane> m_pane;
    // Only compared with the watched object: the filter still sees the pane's
    // events while it is being destroyed, when it is no longer a pane.
    const QObject* m_paneWidget;
    const QObject* m_paneViewport;
    const QObject* m_inputWidget;
    TDHTMLEvent Hook_WBChatInfo;
    TDHTMLEvent Hook_WBScmDgmInfo;
    TZQmcDgmListMng List_ShowDgm;
    QList<ZQMornaSmcDgm_Info> List_HdDgm;
    bool is_CanChatMsg = true;
    bool is_AddSystpInfo = false;
};
