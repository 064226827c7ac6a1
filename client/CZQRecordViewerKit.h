#pragma once

#include "client/CZQGoFrameInterface.h"
#include "controls/CZQRecordStepButtons.h"
#include "protocol/ZQGoRoomCodes.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QEvent;
class QHBoxLayout;
class QLabel;
class QMenu;
class QObject;
class QVBoxLayout;
class TMainForm;
class TZQImgGdiBitBtn;
class TZQStepDgmPane;
namespace platform {
class HtmlPane;
}

// What the record viewers of every game share: the room-frame calls a viewer
// ignores, the board's corner buttons, the step strip, the information column,
// the two menus and the room's layout. Each game's viewer adds its board, its
// own buttons and what the buttons do.
class TZQRecordViewerKit : public TZQGoFrameInterface, public TZQRecordStepButtons<> {
public:
    // A viewer has no players, chat or sound.
    void reset_WebFont() override {}
    int get_RoomType() override { return RoomTypeRecordViewer; }
    void add_user(const TZQGoUserInfo*, bool) override {}
    void del_user(const QString&) override {}
    void update_user(const TZQGoUserInfo*) override {}
    int get_ChessType() override { return m_gameKind; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    void add_ChatMsg(const QString&) override {}
    void exit_Room() override;
    void set_CanChat(bool) override {}
    void set_StoneSoundAffect(bool) override {}

    QWidget* Panel_BDBase = nullptr;
    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    TZQImgGdiBitBtn* Btn_ShowCodP = nullptr;
    TZQImgGdiBitBtn* Btn_FullScreenP = nullptr;
    QWidget* Panel_Bottom = nullptr;
    QLabel* Image_ToolBase = nullptr;
    QWidget* Panel_SpdToolsBase = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_LoadSGF = nullptr;
    QWidget* Panel_RtBase = nullptr;
    TZQImgGdiBitBtn* Btn_RExtRoom = nullptr;
    TZQImgGdiBitBtn* Btn_RMenu = nullptr;
    QLabel* Label_QPBsInfo = nullptr;
    TZQImgGdiBitBtn* Btn_ClrInfo = nullptr;
    platform::HtmlPane* WB_GMVaryMsg = nullptr;
    QMenu* PopMn_GetSGF = nullptr;
    QAction* Mnu_LocalSGF = nullptr;
    QAction* Mnu_ServerSGF = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;

protected:
    // gameKind is the room's game and picks the diagrams' board.
    TZQRecordViewerKit(TMainForm& main, int gameKind);
    ~TZQRecordViewerKit() override;

    TZQImgGdiBitBtn* add_Button(QWidget* parent, const char* name, int width) const;
    static void on_Click(TZQImgGdiBitBtn* button, std::function<void()> act);

    // The board panel with its three pictured corner buttons.
    void crt_BoardPanel();
    // The strip and its six step buttons; the viewer adds its own to the row,
    // then ends it with end_StepStrip.
    QHBoxLayout* crt_StepStrip();
    void end_StepStrip(QHBoxLayout* row);
    // The column's panel; the viewer adds its buttons, then fill_InfoColumn
    // the title, the memo it makes, the clear button and the diagram page.
    QVBoxLayout* crt_InfoColumn();
    void fill_InfoColumn(QVBoxLayout* column, const std::function<QWidget*(QWidget*)>& makeMemo);
    void crt_Menus(std::function<void()> loadLocal, std::function<void()> showServer);
    void lay_Room();
    void ini_SharedCaptions();
    void connect_SharedButtons();
    std::unique_ptr<TZQStepDgmPane> crt_DgmPane() const;

    // Brings the list dialog forward, or shows it centred.
    void show_ListDialog(QWidget* dialog) const;
    // The strip's layout and the page's menu; true where the event is used up.
    bool filter_SharedEvents(QObject* watched, QEvent* event);

    // The record's header lines, as the memo shows them.
    static QStringList memo_HeaderLines(const QStringList& lines);

    TMainForm& m_main;

private:
    void Panel_BottomResize();

    int m_gameKind;
};
