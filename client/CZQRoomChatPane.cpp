/*
 * Runs one room's chat by joining the HTML page, the input row and the server. Lines, tips and
 * diagram entries reach the page through add_ChatMsg. Typed text goes from eventFilter through
 * Edit_ChatSend and send_ChatMsg to the server and is not written to the page on the way. Clicks
 * in the page come back as element values, which are checked against known users or recorded
 * diagrams before a callback runs. Every page load goes through ini_ChatPage, which then sets the
 * font and the click sinks.
 */
#include "client/CZQRoomChatPane.h"

#include "client/CZQGoFrameInterface.h"
#include "client/CZQMainFormFramesInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoUtils.h"
#include "shell/CZQWordShield.h"

#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <utility>

namespace {

// Of the room-operation tips, the ones a room shows; the last names the tool bar's switch.
constexpr int ChatPaneOpeTips = 3;
// The phrase menu stands this far above its button.
constexpr int ChatPanePhraseGap = 2;
// Compared with the id of whatever get_ShownDgm returns, which is how an unknown diagram is told
// from a recorded one.
const QString ChatPaneNoDiagram = QStringLiteral("-1");

} // namespace

// The room becomes the QObject parent and so deletes the pane. controls.pane must not be null, as
// its viewport is read in the initialiser list. The public callbacks are still empty while this
// runs, so the lambdas below look them up only when called.
TZQRoomChatPane::TZQRoomChatPane(TZQMainFormFramesInterface& main, TZQGoFrameInterface& room,
                                 int chesstype, const Controls& controls)
    : QObject(&room), m_main(main), m_room(room), m_chessType(chesstype), m_ctrl(controls),
      m_pane(controls.pane), m_paneWidget(controls.pane), m_paneViewport(controls.pane->viewport()),
      m_inputWidget(controls.input) {
    // The widget's own context menu is off because is_PaneEventSwallowed opens paneMenu on a right
    // press.
    m_pane->setContextMenuPolicy(Qt::NoContextMenu);
    // In a Qt scroll area the mouse events arrive at the viewport and the keys at the widget
    // itself, so both need the filter.
    for (QObject* watched : {static_cast<QObject*>(m_pane.data()),
                             static_cast<QObject*>(m_pane->viewport()),
                             static_cast<QObject*>(m_ctrl.input)})
        watched->installEventFilter(this);
    m_pane->setValueCheck(QStringLiteral("hd_pmt"),
                          [this](const QString& usid) { return is_KnownUser(usid); });
    m_pane->setValueCheck(QStringLiteral("hd_scdgmpt"), [this](const QString& scmid) {
        return get_ShownDgm(scmid).sdgm_id != ChatPaneNoDiagram;
    });
    m_ctrl.faces->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ChatImgsClick(); };
    m_ctrl.phrases->OnClick = [this](TZQImgGdiBitBtn*) { Btn_PreChatMsgClick(); };
    const std::pair<QAction*, void (TZQRoomChatPane::*)()> items[] = {
        {m_ctrl.incFont, &TZQRoomChatPane::to_IncFontSize},
        {m_ctrl.decFont, &TZQRoomChatPane::to_DecFontSize},
        {m_ctrl.dftFont, &TZQRoomChatPane::to_DftFontSize},
        {m_ctrl.clear, &TZQRoomChatPane::clear_ChatPage}};
    // The copy run = run is needed because a lambda may not portably capture a structured binding
    // by name. Passing this as context ends the connection with the pane.
    for (const auto& [item, run] : items)
        connect(item, &QAction::triggered, this, [this, run = run] { (this->*run)(); });
    ini_ChatPage();
}

// m_pane is a QPointer, so it reads null if the widget was destroyed first and there is then
// nothing to unhook.
TZQRoomChatPane::~TZQRoomChatPane() {
    // The pane may outlive the sinks it holds.
    if (m_pane)
        for (const char* id : {"hd_event", "hd_scdgevent"})
            m_pane->setElementClickHandler(QLatin1String(id), nullptr);
}

// The page

void TZQRoomChatPane::ini_ChatPage() {
    m_pane->loadPage(TZQGoUtils::get_HtmlPageString());
    // The page is taken as ready when loadPage returns, so the completion step is called directly
    // rather than from a signal.
    WBsw_ChatInfoDocumentComplete();
}

// Clearing is a full reload. Tips already shown do not return, but if the setting was off until
// now and is on, this load adds them.
void TZQRoomChatPane::clear_ChatPage() {
    ini_ChatPage();
}

void TZQRoomChatPane::WBsw_ChatInfoDocumentComplete() {
    reset_WebFont();
    m_pane->setElementClickHandler(
        QStringLiteral("hd_event"),
        Hook_WBChatInfo.HookEventHandler([this](TDHTMLEvent*) { on_ChatUserClick(); }));
    m_pane->setElementClickHandler(
        QStringLiteral("hd_scdgevent"),
        Hook_WBScmDgmInfo.HookEventHandler([this](TDHTMLEvent*) { on_ChatDgmClick(); }));
    if (!m_main.SETTING_DIC->INFO_USER_IsRmOpeTips || is_AddSystpInfo)
        return;
    // Stays set for the pane's life, so later loads skip the tips.
    is_AddSystpInfo = true;
    for (const QString& tip : get_OpeTips(m_main, m_ctrl.toolsSwitch))
        add_ChatMsg(tip);
}

QStringList TZQRoomChatPane::get_OpeTips(const TZQMainFormFramesInterface& main,
                                        bool toolsSwitch) {
    // With the switch the first three tips are taken, without it the first two. A shorter list
    // simply yields what it has.
    return main.SysOpeTipInfo_RmOpe.mid(0, toolsSwitch ? ChatPaneOpeTips : ChatPaneOpeTips - 1);
}

void TZQRoomChatPane::reset_WebFont() {
    apply_WebFont(*m_pane, m_main);
}

void TZQRoomChatPane::apply_WebFont(platform::HtmlPane& pane,
                                    const TZQMainFormFramesInterface& main) {
    if (!pane.hasPage())
        return;
    // The font is read, changed and written back so that only its families are replaced and its
    // size and style stay.
    QFont font = pane.document()->defaultFont();
    if (main.SETTING_DIC->INFO_USER_IsWebFontEqPrgFont && main.SFT_NORM)
        font.setFamilies({main.SFT_NORM->family()});
    else
        font.setFamilies({});
    pane.document()->setDefaultFont(font);
}

void TZQRoomChatPane::add_ChatMsg(const QString& msg) {
    if (!m_pane->hasPage())
        return;
    m_pane->appendFragment(msg);
    // Clicked after the append, so that the page's own scrolling element acts on a page that
    // already holds the new line.
    click_PageElement("auto_scroll");
}

// Font size and scrolling are left to elements inside the page. This class stores no size, so the
// three size commands are just clicks on different ids.
void TZQRoomChatPane::click_PageElement(const char* id) {
    m_pane->clickElement(QLatin1String(id));
}

void TZQRoomChatPane::to_IncFontSize() {
    click_PageElement("inc_ftsize");
}

void TZQRoomChatPane::to_DecFontSize() {
    click_PageElement("dec_ftsize");
}

void TZQRoomChatPane::to_DftFontSize() {
    click_PageElement("dft_ftsize");
}

// Typing and sending

void TZQRoomChatPane::send_ChatMsg(const QString& msgstr) {
    // A refused line leaves only a local tip in the page and never reaches the server. Without a
    // dictionary nothing is filtered.
    if (m_main.WORDSHIELD_DIC && m_main.WORDSHIELD_DIC->Is_InWordShield(msgstr)) {
        add_ChatMsg(m_main.get_SysTipsWordCivility());
        return;
    }
    // The own line comes back from the server like everyone else's.
    m_main.dotrs_SendChatTxtMsg(m_room.get_RoomNum(), msgstr);
}

void TZQRoomChatPane::Edit_ChatSend() {
    if (!Is_InputActive)
        return;
    QLineEdit* input = m_ctrl.input;
    input->setFocus();
    const QString text = input->text();
    if (text.isEmpty())
        return;
    send_ChatMsg(text);
    // The field is emptied even when the word filter refused the text, since send_ChatMsg reports
    // no result.
    input->clear();
}

void TZQRoomChatPane::Btn_ChatImgsClick() {
    if (!Is_InputActive)
        return;
    m_main.add_FaceToChat(m_ctrl.input, m_ctrl.faces);
}

void TZQRoomChatPane::Btn_PreChatMsgClick() {
    QMenu* menu = m_main.PMnu_PreChatMsg;
    if (!menu || !Is_InputActive)
        return;
    // The menu belongs to the main window, so it is told this room's number before it opens.
    m_main.preMsg_SetRmNum(m_room.get_RoomNum());
    // popup places the menu's top left corner, so its height is subtracted first: a hint of 120
    // puts the top 122 pixels above the button. The hint is used because the menu may not have
    // been laid out yet.
    const int above = menu->sizeHint().height() + ChatPanePhraseGap;
    menu->popup(m_ctrl.phrases->mapToGlobal(QPoint(0, -above)));
}

bool TZQRoomChatPane::set_CanChat(bool canchat) {
    const bool allowed = canchat && m_main.IS_CanChatAll;
    for (QWidget* control : {static_cast<QWidget*>(m_ctrl.input),
                             static_cast<QWidget*>(m_ctrl.faces),
                             static_cast<QWidget*>(m_ctrl.phrases)})
        control->setEnabled(allowed);
    // The tip tells of a change; a room that opens as it was says nothing,
    // unless the room tells the right at every setting.
    const bool told = Is_TipEverySetting || allowed != is_CanChatMsg;
    // Stored only after told has compared old and new, or a change could never be seen. As the
    // flag starts true, a first call that allows chat is silent and one that forbids it gives the
    // tip.
    is_CanChatMsg = allowed;
    if (told) {
        const TZQGOLangDic& d = *m_main.LANG_DIC;
        add_ChatMsg(TZQGoUtils::get_HtmlSystemTipsString(
            d.CAP_SYSTIPSHEAD, allowed ? d.MSG_PERMITMSG_SHOW : d.MSG_FORBIDMSG_SHOW));
    }
    return allowed;
}

// What the page reports

bool TZQRoomChatPane::is_KnownUser(const QString& usid) const {
    if (usid.isEmpty())
        return false;
    // The room's check replaces the hall lookup entirely: when it answers false, the hall is not
    // asked.
    if (IsKnownUser)
        return IsKnownUser(usid);
    return m_main.get_HallUserInfo(usid);
}

void TZQRoomChatPane::on_ChatUserClick() {
    const QString usid = m_pane->elementValue(QStringLiteral("hd_pmt"));
    if (OnUserClick && is_KnownUser(usid))
        OnUserClick(usid);
}

void TZQRoomChatPane::on_ChatDgmClick() {
    // The receiver gets the recorded copy, so the page supplies nothing but the id.
    const ZQMornaSmcDgm_Info shown =
        get_ShownDgm(m_pane->elementValue(QStringLiteral("hd_scdgmpt")));
    if (OnDiagramClick && shown.sdgm_id != ChatPaneNoDiagram)
        OnDiagramClick(shown);
}

bool TZQRoomChatPane::is_PaneEventSwallowed(QEvent* event) const {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        m_ctrl.paneMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    // Qt reports the second press of a quick pair as a double click, not a press, so the right
    // button needs this case as well.
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The page is never reloaded by the user.
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5;
    default:
        return false;
    }
}

bool TZQRoomChatPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_inputWidget) {
        // The type is tested first because the cast is valid only for key events. Key_Return is
        // the main key and Key_Enter the keypad's.
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (enter || event->type() == QEvent::MouseButtonDblClick) {
            Edit_ChatSend();
            // The event is consumed even if Edit_ChatSend had nothing to send.
            return true;
        }
        return false;
    }
    if (watched == m_paneWidget || watched == m_paneViewport)
        return is_PaneEventSwallowed(event);
    return false;
}

// Shared diagrams

ZQMornaSmcDgm_Info TZQRoomChatPane::with_SenderInfo(const ZQMornaSmcDgm_Info& dgminfo) const {
    ZQMornaSmcDgm_Info copy = dgminfo;
    const TZQGoUserInfo* sender = m_main.get_HallUserInfo(dgminfo.sdgm_usid);
    copy.sdgm_usnick = sender ? sender->user_nickname : QString();
    copy.sdgm_uslvstr =
        sender ? TZQMainFormFramesInterface::get_UserLevelText(*sender, m_chessType) : QString();
    return copy;
}

void TZQRoomChatPane::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    // The sender is looked up on arrival, before any holding, so a diagram shown after the game
    // still carries the name and level of someone who has left the hall since. A sender not found
    // gives empty texts.
    const ZQMornaSmcDgm_Info copy = with_SenderInfo(dgminfo);
    if (IsHoldingDiagrams && IsHoldingDiagrams()) {
        List_HdDgm.append(copy);
        return;
    }
    show_Dgm(copy);
}

void TZQRoomChatPane::refresh_UsScmDgm() {
    // The list is emptied before anything is shown, so a diagram held during the loop stays for
    // the next call. IsHoldingDiagrams is not asked here; the caller decides when holding ends.
    const QList<ZQMornaSmcDgm_Info> held = std::exchange(List_HdDgm, {});
    for (const ZQMornaSmcDgm_Info& dgm : held)
        show_Dgm(dgm);
}

void TZQRoomChatPane::show_Dgm(const ZQMornaSmcDgm_Info& dgminfo) {
    // A repeated id keeps its first record but is listed in the page again.
    List_ShowDgm.add_SmcDgm(dgminfo);
    show_ScmInfoToWeb(dgminfo);
}

void TZQRoomChatPane::show_ScmInfoToWeb(const ZQMornaSmcDgm_Info& dgminfo) {
    add_ChatMsg(TZQGoUtils::get_HtmlUsScmDgmMsgString(
        TZQGoHtmlTexts(*m_main.LANG_DIC), dgminfo.sdgm_id, dgminfo.sdgm_usid,
        dgminfo.sdgm_usnick, dgminfo.sdgm_uslvstr, dgminfo.sdgm_note, false));
}

ZQMornaSmcDgm_Info TZQRoomChatPane::get_ShownDgm(const QString& scmid) const {
    return List_ShowDgm.get_SmcDgm(scmid);
}
