// The Go play room's chat pane and the diagrams users share into the room.

#include "go/CFramePlayGoRoom.h"

#include "client/CFrameHall.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGoSGFInfo.h"

#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

// Builds the pane and wires its hooks. Until this has run, the forwarding methods below do nothing
// and set_CanChat only stores the right.
void TFramePlayGoRoom::ini_ChatPage() {
    Chat_Pane = new TZQRoomChatPane(
        m_main, *this, ChessKindGo,
        {.pane = WBsw_ChatInfo, .input = Edit_Chat, .faces = Btn_ChatImgs,
         .phrases = Btn_PreChatMsg, .paneMenu = PopMenu_WBOpe, .incFont = MnWBOpe_IncFtSz,
         .decFont = MnWBOpe_DscFtSz, .dftFont = MnWBOpe_DftFtSz, .clear = MnWBOpe_ClrInfo});
    Chat_Pane->IsKnownUser = [this](const QString& usid) {
        return get_UserListItem(usid) || get_KnownUser(usid);
    };
    Chat_Pane->OnUserClick = [this](const QString& usid) { on_ChatUserClick(usid); };
    Chat_Pane->OnDiagramClick = [this](const ZQMornaSmcDgm_Info& dgm) {
        Show_UsScmDgmDlg(dgm.sdgm_id);
    };
    // Diagrams wait while a game is played or watched.
    Chat_Pane->IsHoldingDiagrams = [this] { return Is_LkOnInGming || is_GameMode(); };
    // The chat right is told at every setting, entering included.
    Chat_Pane->Is_TipEverySetting = true;
    // Hands over the right that set_CanChat may have stored before the pane existed. It comes
    // after Is_TipEverySetting, so this first setting is told too.
    set_CanChat(Is_CanChat);
}

void TFramePlayGoRoom::reset_WebFont() {
    if (Chat_Pane)
        Chat_Pane->reset_WebFont();
}

void TFramePlayGoRoom::add_ChatMsg(const QString& msg) {
    if (Chat_Pane)
        Chat_Pane->add_ChatMsg(msg);
}

void TFramePlayGoRoom::send_ChatMsg(const QString& msgstr) {
    if (Chat_Pane)
        Chat_Pane->send_ChatMsg(msgstr);
}

void TFramePlayGoRoom::set_CanChat(bool canchat) {
    Is_CanChat = canchat;
    // Until the pane exists only the wish is kept.
    if (!Chat_Pane)
        return;
    // What the pane returns, not the value asked for, decides whether messages and diagrams may be
    // sent.
    is_CanChatMsg = Chat_Pane->set_CanChat(canchat);
    is_CanDgmMsg = is_CanChatMsg;
}

void TFramePlayGoRoom::on_ChatUserClick(const QString& usid) {
    // popup() returns at once, so the clicked id is kept in a field instead of being passed along.
    USID_SHOW = usid;
    set_MenuOpe();
    PopMenu_User->popup(QCursor::pos());
}

void TFramePlayGoRoom::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    if (Chat_Pane)
        Chat_Pane->rec_UsScmDgm(dgminfo);
}

void TFramePlayGoRoom::refresh_UsScmDgm() {
    if (Chat_Pane)
        Chat_Pane->refresh_UsScmDgm();
}

void TFramePlayGoRoom::Show_UsScmDgmDlg(const QString& scmid) {
    if (!Chat_Pane)
        return;
    const ZQMornaSmcDgm_Info dgm = Chat_Pane->get_ShownDgm(scmid);
    // The id "-1" stands for no diagram.
    if (dgm.sdgm_id == QLatin1String("-1"))
        return;
    // A record the reader refuses opens nothing.
    TZQGoSGFInfo check;
    // The check object is thrown away; only a return of 1 lets the dialog open.
    if (check.loadFromString(dgm.sdgm_qpinfo, false) != 1)
        return;
    // dgm is captured by reference, so the set-up has to run before this method returns.
    open_StudyDialog([&dgm](TDialogGameLookOn& dialog) {
        dialog.ini_StonesInfo(dgm);
        dialog.set_CanRefresh();
    });
}
