/*
 * Supplies the users, panes, menus and chat line of a lesson room as widgets of the host, which
 * lays them out. The constructor builds all but the room menu; the host calls crt_RoomMenu and
 * ini_ChatPages itself. Chat, notices and tips end in append_To, which drops text until a pane has
 * a page. USID_RMOWNER decides whether a message goes to the teacher's page or the common chat,
 * and a shared diagram is put in List_ShowDgm before its link is shown, because clicks are checked
 * against that list.
 */
#include "rooms/lessons/CZQLessonRoomKit.h"

#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "client/CZQRoomChatPane.h"
#include "client/CZQRoomUserList.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoRoomInfo.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"
#include "shell/CZQWordShield.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <utility>

namespace {

constexpr int KitChatMaxLength = 100;
// Pixels between the top of the menu button and the top of the menu opened above it.
constexpr int KitRoomMenuAbove = 30;
constexpr int KitChatButtonSide = 22;
constexpr int KitChatFacesPicture = 2;

} // namespace

// build_PaneMenu needs the two panes and so must come after build_Panes.
TZQLessonRoomKit::TZQLessonRoomKit(TMainForm& main, QWidget* host, int gamekind)
    : QObject(host), m_main(main), m_kind(gamekind) {
    build_UserList(host);
    build_Panes(host);
    build_ChatLine(host);
    build_PaneMenu(host);
}

// The button is at least 44 by 24 pixels and wider if the caption needs it. The name is read as
// Latin-1.
TZQImgGdiBitBtn* TZQLessonRoomKit::crt_Button(QWidget* host, const char* name,
                                              const QString& caption) {
    auto* button = new TZQImgGdiBitBtn(host);
    button->setObjectName(QLatin1String(name));
    button->set_Caption(caption);
    button->set_S_DisableFontColor(TZQGoDrawUtil::DisabledOnPale);
    button->setMinimumSize(44, 24);
    fit_Caption(button);
    return button;
}

// The positions are counted from the board's corner, so the buttons should be its children, and
// the call must be repeated whenever the board changes size. On a board of 400 by 300 they land at
// (380, 3) and (378, 278).
void TZQLessonRoomKit::place_CornerButtons(const QWidget* board, QWidget* fullScreen,
                                           QWidget* showCoordinates) {
    fullScreen->move(board->width() - 20, 3);
    showCoordinates->move(board->width() - 22, board->height() - 22);
    fullScreen->raise();
    showCoordinates->raise();
}

// The minimum width only grows: a 50 pixel caption turns a minimum of 44 into 62, while one of 20
// needs just 32 and leaves 44. A shorter caption set later does not shrink the button.
void TZQLessonRoomKit::fit_Caption(TZQImgGdiBitBtn* button) {
    const int width = QFontMetrics(button->get_DrawFont(false)).horizontalAdvance(button->get_Caption());
    button->setMinimumWidth(qMax(button->minimumWidth(), width + 12));
}

TZQLessonRoomKit::~TZQLessonRoomKit() {
    // The panes are the host's widgets and outlive the kit: they must not hold
    // its hooks when they go.
    for (platform::HtmlPane* pane : {WB_ChatInfo, WB_RmOwnerMsg}) {
        if (!pane)
            continue;
        pane->setElementClickHandler(QStringLiteral("hd_scdgevent"), nullptr);
        pane->setElementClickHandler(QStringLiteral("hd_event"), nullptr);
    }
}

// The room menu.

void TZQLessonRoomKit::crt_RoomMenu(QWidget* host) {
    // Must run before popup_RoomMenu, which uses the menu and its items without a null test.
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    R_UsOptMenu = new QMenu(host);
    R_UsOptMenu->setObjectName(QStringLiteral("R_UsOptMenu"));
    Menu_CallMng = R_UsOptMenu->addMenu(d.MENU_CALLPTMNG);
    Menu_RmImpolite = Menu_CallMng->addAction(d.MENU_CMNG_RMIMPOLITE);
    R_UsOptMenu->addSeparator();
    Menu_SaveSGF = R_UsOptMenu->addAction(d.CAP_SGFSAVE);
    // Room_Num is read at the click, so a number set after the menu was built still counts.
    QObject::connect(Menu_RmImpolite, &QAction::triggered, this,
                     [this] { m_main.dotrs_USCallNTMNG(Room_Num, 2); });
    // The hook is also looked up at the click, which lets the room set OnSaveRecord after this
    // call.
    QObject::connect(Menu_SaveSGF, &QAction::triggered, this, [this] {
        if (OnSaveRecord)
            OnSaveRecord();
    });
}

// A manager gets the call submenu disabled; as long as the own user's data is missing, the user
// counts as no manager. cansave is the caller's judgement at this moment, so it is passed at each
// opening.
void TZQLessonRoomKit::popup_RoomMenu(QWidget* button, bool cansave) {
    const bool manager =
        m_main.USER_INFO && m_main.USER_INFO->user_type == TFrameHallLists::ManagerType;
    Menu_CallMng->setEnabled(!manager);
    Menu_SaveSGF->setEnabled(cansave);
    R_UsOptMenu->popup(button->mapToGlobal(QPoint(0, -KitRoomMenuAbove)));
}

// Users.

const TZQGoUserInfo* TZQLessonRoomKit::get_User(const QString& usid) const {
    // Asks the main window, whereas has_User asks this room's list, so a user may be known here
    // without having a row.
    return TZQRoomUserList::find_User(m_main, usid);
}

QString TZQLessonRoomKit::get_LevelText(const TZQGoUserInfo& user) const {
    return TZQUserGameFields::of_Game(m_kind).level_Text(user);
}

// The list reports back through two hooks that capture the kit. After a sort the places of the own
// user and the owner are set again, and the position given with a menu request is ignored because
// the menu opens at the cursor.
void TZQLessonRoomKit::build_UserList(QWidget* host) {
    ListView_RoomUser = new TZQReportListView(host);
    ListView_RoomUser->setObjectName(QStringLiteral("ListView_RoomUser"));
    // The room's game: its level (coloured, sorted by value), wins and losses.
    Users = std::make_unique<TZQRoomUserList>(m_main, *ListView_RoomUser, m_kind,
                                              TZQUserRowOptions::of_Kit(false));
    Users->OnSorted = [this] { set_UserListGMOrder(); };
    Users->OnUserMenu = [this](const QString& usid, QPoint) { open_UserMenu(usid); };
}

bool TZQLessonRoomKit::has_User(const QString& userid) const {
    return Users->find_Row(userid) != nullptr;
}

QStringList TZQLessonRoomKit::get_UserIds() const {
    return Users->get_UserIds();
}

void TZQLessonRoomKit::add_user(const TZQGoUserInfo* usinfo) {
    Users->add_user(usinfo);
}

void TZQLessonRoomKit::update_user(const TZQGoUserInfo* usinfo) {
    Users->update_user(usinfo);
}

void TZQLessonRoomKit::del_user(const QString& userid) {
    Users->del_user(userid);
}

// Without own user data an empty id is passed in its place; the owner's id is passed as it stands.
// Called after each sort.
void TZQLessonRoomKit::set_UserListGMOrder() {
    Users->set_GMOrder(m_main.USER_INFO ? m_main.USER_INFO->user_id : QString(), USID_RMOWNER,
                       QString());
}

void TZQLessonRoomKit::open_UserMenu(const QString& usid) {
    if (usid.isEmpty() || !m_main.PopMenu_User)
        return;
    // The menu belongs to the main window, so the room and user it is opened for are stored there
    // before it pops up.
    m_main.UsOpeMenu_rec = {Room_Num, usid};
    // May be null: an unknown user still gets the menu, with targetKnown and targetIsManager
    // false.
    const TZQGoUserInfo* target = get_User(usid);
    const bool self = m_main.USER_INFO && usid == m_main.USER_INFO->user_id;
    TZQUserMenuFacts f;
    f.targetKnown = target != nullptr;
    f.targetIsManager = target && target->user_type == TFrameHallLists::ManagerType;
    f.targetIsSelf = self;
    // The id is not empty at this point, so an owner id that is still empty matches nobody.
    f.targetIsOwner = usid == USID_RMOWNER;
    f.targetBlocked = m_main.frame_hall->user_IsInPS(usid);
    f.targetFriend = m_main.frame_hall->get_UserInfo_InFD(usid) != nullptr;
    f.targetListed = has_User(usid);
    f.selfIsManager = m_main.USER_INFO && m_main.USER_INFO->user_type == TFrameHallLists::ManagerType;
    f.selfOwnsRoom = m_main.USER_INFO && m_main.USER_INFO->user_id == USID_RMOWNER;
    f.selfComments = Is_TeacherSide;
    m_main.set_UserMenuOpe(f);
    m_main.PopMenu_User->popup(QCursor::pos());
}

// Panes.

void TZQLessonRoomKit::build_Panes(QWidget* host) {
    const auto make = [host](const char* name) {
        auto* pane = new platform::HtmlPane(host);
        pane->setObjectName(QLatin1String(name));
        return pane;
    };
    WB_ChatInfo = make("WB_ChatInfo");
    WB_RmOwnerMsg = make("WB_RmOwnerMsg");
    // Ids a click reports are only those of the room's users and diagrams.
    WB_ChatInfo->setValueCheck(QStringLiteral("hd_pmt"),
                               [this](const QString& id) { return has_User(id); });
    for (platform::HtmlPane* pane : {WB_ChatInfo, WB_RmOwnerMsg})
        pane->setValueCheck(QStringLiteral("hd_scdgmpt"), [this](const QString& id) {
            // An entry with id -1 stands for no diagram found, so ids pass only once rec_UsScmDgm
            // has added them to the list.
            return List_ShowDgm.get_SmcDgm(id).sdgm_id != QStringLiteral("-1");
        });
}

// One menu serves both panes. The right click notes its pane in is_TeacherWeb, and each item asks
// get_MenuPane for it when chosen, not when the menu is built.
void TZQLessonRoomKit::build_PaneMenu(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PopMenu_WBOpe = new QMenu(host);
    const QList<std::pair<QString, const char*>> steps{{d.MENU_INCFTSIZE, "inc_ftsize"},
                                                       {d.MENU_DECFTSIZE, "dec_ftsize"},
                                                       {d.MENU_DFTFTSIZE, "dft_ftsize"}};
    for (const auto& step : steps) {
        // Copied into the lambda by value, since the click comes long after this loop has ended.
        const QString element = QLatin1String(step.second);
        QObject::connect(PopMenu_WBOpe->addAction(step.first), &QAction::triggered, this,
                         [this, element] { get_MenuPane()->clickElement(element); });
    }
    PopMenu_WBOpe->addSeparator();
    QObject::connect(PopMenu_WBOpe->addAction(d.MENU_CLRWBINFO), &QAction::triggered, this,
                     [this] {
                         platform::HtmlPane* pane = get_MenuPane();
                         // The fresh page replaces all lines shown so far. hook_Pane must follow,
                         // as it does in ini_ChatPages, because it sets the font on the page just
                         // loaded.
                         pane->loadPage(TZQGoUtils::get_HtmlPageString());
                         // True only for the chat pane, the one whose user names can be clicked.
                         hook_Pane(pane, pane == WB_ChatInfo);
                         // The teacher's page always opens with the room's notice.
                         if (pane == WB_RmOwnerMsg && Shows_RoomNotice)
                             show_RoomNotice();
                     });
    for (platform::HtmlPane* pane : {WB_ChatInfo, WB_RmOwnerMsg}) {
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](QPoint at) {
            // Set before the popup, as the chosen item reads it to find its pane.
            is_TeacherWeb = pane == WB_RmOwnerMsg;
            PopMenu_WBOpe->popup(pane->mapToGlobal(at));
        });
    }
}

platform::HtmlPane* TZQLessonRoomKit::get_MenuPane() const {
    return is_TeacherWeb ? WB_RmOwnerMsg : WB_ChatInfo;
}

// Changes only the font families on a copy of the document's font, so the size stays. With the
// setting off or no program font, an empty family list leaves the choice to Qt. Without a page it
// does nothing, so hook_Pane applies the font again after each load.
void TZQLessonRoomKit::apply_WebFont(platform::HtmlPane* pane) {
    if (!pane->hasPage())
        return;
    QFont font = pane->document()->defaultFont();
    if (m_main.SETTING_DIC->INFO_USER_IsWebFontEqPrgFont && m_main.SFT_NORM)
        font.setFamilies({m_main.SFT_NORM->family()});
    else
        font.setFamilies({});
    pane->document()->setDefaultFont(font);
}

void TZQLessonRoomKit::reset_WebFont() {
    apply_WebFont(WB_ChatInfo);
    apply_WebFont(WB_RmOwnerMsg);
}

// Sets the font and click handlers of a pane whose page has just been loaded. Each pane has its
// own diagram hook object, so the handler of one does not replace that of the other.
void TZQLessonRoomKit::hook_Pane(platform::HtmlPane* pane, bool withUsers) {
    apply_WebFont(pane);
    TDHTMLEvent& dgmHook = withUsers ? Hook_ScmDgmInfo : Hook_ScmDgmInfoRmOwner;
    pane->setElementClickHandler(QStringLiteral("hd_scdgevent"),
                                 dgmHook.HookEventHandler([this, pane](TDHTMLEvent*) {
                                     const QString id =
                                         pane->elementValue(QStringLiteral("hd_scdgmpt"));
                                     // The click counts only if the list returns an entry of the
                                     // same id: an unlisted 7 comes back as -1 and is ignored.
                                     if (OnDiagramClick && List_ShowDgm.get_SmcDgm(id).sdgm_id == id)
                                         OnDiagramClick(id);
                                 }));
    if (!withUsers)
        return;
    pane->setElementClickHandler(QStringLiteral("hd_event"),
                                 Hook_WBChatInfo.HookEventHandler([this, pane](TDHTMLEvent*) {
                                     const QString id = pane->elementValue(QStringLiteral("hd_pmt"));
                                     // Checked again at the click, because the user may have left
                                     // since the line was written.
                                     if (has_User(id))
                                         open_UserMenu(id);
                                 }));
}

// Both pages are loaded before the tips, which would otherwise be dropped. The flag keeps the tips
// to one showing however often the pages are set up, and it is set only when the setting is on, so
// switching that on later still brings them at the next call.
void TZQLessonRoomKit::ini_ChatPages() {
    WB_ChatInfo->loadPage(TZQGoUtils::get_HtmlPageString());
    hook_Pane(WB_ChatInfo, true);
    WB_RmOwnerMsg->loadPage(TZQGoUtils::get_HtmlPageString());
    hook_Pane(WB_RmOwnerMsg, false);
    if (!is_AddSystpInfo && m_main.SETTING_DIC->INFO_USER_IsRmOpeTips) {
        is_AddSystpInfo = true;
        for (const QString& tip : TZQRoomChatPane::get_OpeTips(m_main, Has_ToolsSwitch))
            add_SysInfo(tip);
    }
}

// Text for a pane without a page is lost, not kept for later. The scroll element is clicked after
// the append so that the page can follow the new line.
void TZQLessonRoomKit::append_To(platform::HtmlPane* pane, const QString& html) {
    if (!pane->hasPage() || html.isEmpty())
        return;
    pane->appendFragment(html);
    pane->clickElement(QStringLiteral("auto_scroll"));
}

// Takes finished HTML: nothing is escaped on the way to the pane, so callers must do that. The
// same holds for add_ChatMsgByOwner and add_SysInfo.
void TZQLessonRoomKit::add_ChatMsg(const QString& html) {
    append_To(WB_ChatInfo, html);
}

void TZQLessonRoomKit::add_ChatMsgByOwner(const QString& html) {
    append_To(WB_RmOwnerMsg, html);
}

// The flag is set even when the room is not found or has no notice, so clearing the teacher's page
// looks again and shows a notice that has come since. A notice of blanks alone counts as none.
void TZQLessonRoomKit::show_RoomNotice() {
    Shows_RoomNotice = true;
    const TZQGoRoomInfo* room =
        m_main.frame_hall ? m_main.frame_hall->get_RoomInfo_InAll(Room_Num) : nullptr;
    if (room && !room->room_msg.trimmed().isEmpty())
        add_ChatMsgByOwner(m_main.get_ShowChatMsg(room->room_msg.trimmed()));
}

void TZQLessonRoomKit::add_SysInfo(const QString& msg) {
    append_To(WB_ChatInfo, msg);
}

void TZQLessonRoomKit::tell_NoSoundDevice() {
    // The exchange returns the old flag and sets it in one step: the first call gets false and
    // tells, later ones get true and return.
    if (std::exchange(Told_NoSoundDevice, true))
        return;
    add_SysInfo(TZQPlatformNotices::no_SoundDeviceHtml(*m_main.LANG_DIC));
}

// The owner's words go to the teacher's page without a sender id; others go to the chat with the
// id and game kind. The test for an empty owner id keeps a message with an empty sender from
// passing as the teacher's while no owner is known.
void TZQLessonRoomKit::add_ChatMsgByUsid(const QString& usid, const QString& msg) {
    if (!USID_RMOWNER.isEmpty() && usid == USID_RMOWNER)
        add_ChatMsgByOwner(m_main.get_ShowChatMsg(msg));
    else
        add_ChatMsg(m_main.get_ShowChatMsg(usid, msg, m_kind));
}

// The same choice of pane for a message given by its number instead of its text.
void TZQLessonRoomKit::add_ChatMsgByUsid(const QString& usid, int msgid) {
    if (!USID_RMOWNER.isEmpty() && usid == USID_RMOWNER)
        add_ChatMsgByOwner(m_main.get_ShowChatMsg(msgid));
    else
        add_ChatMsg(m_main.get_ShowChatMsg(usid, msgid, m_kind));
}

// The room's permission counts only together with the main window's: with canchat true but
// IS_CanChatAll false, the three controls are disabled and the forbidding text is shown. The
// diagram flag follows the same result.
void TZQLessonRoomKit::set_CanChat(bool canchat) {
    const bool allowed = canchat && m_main.IS_CanChatAll;
    is_CanChatMsg = allowed;
    is_CanDgmMsg = allowed;
    for (QWidget* control : {static_cast<QWidget*>(Edit_Chat), static_cast<QWidget*>(Btn_ChatImgs),
                             static_cast<QWidget*>(Btn_PreChatMsg)})
        control->setEnabled(allowed);
    // Every setting is told, also one that changes nothing.
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Both texts are escaped here because add_SysInfo inserts its argument as markup.
    add_SysInfo(TZQGoUtils::get_HtmlSystemTipsString(
        TZQGoUtils::to_HtmlEscaped(d.CAP_SYSTIPSHEAD),
        TZQGoUtils::to_HtmlEscaped(allowed ? d.MSG_PERMITMSG_SHOW : d.MSG_FORBIDMSG_SHOW)));
}

// Text caught by the word filter is not sent and brings a tip in the own chat pane instead; with
// no filter loaded the check is skipped. OnOwnChatSent runs only for text handed on for sending.
void TZQLessonRoomKit::send_ChatMsg(const QString& msgstr) {
    if (m_main.WORDSHIELD_DIC && m_main.WORDSHIELD_DIC->Is_InWordShield(msgstr)) {
        add_SysInfo(m_main.get_SysTipsWordCivility());
        return;
    }
    m_main.dotrs_SendChatTxtMsg(Room_Num, msgstr);
    if (OnOwnChatSent)
        OnOwnChatSent(msgstr);
}

// The chat line.

void TZQLessonRoomKit::build_ChatLine(QWidget* host) {
    Edit_Chat = new QLineEdit(host);
    Edit_Chat->setObjectName(QStringLiteral("Edit_Chat"));
    Edit_Chat->setMaxLength(KitChatMaxLength);
    QObject::connect(Edit_Chat, &QLineEdit::returnPressed, this, [this] { Edit_ChatSubmit(); });
    // Lets eventFilter see double clicks on the line.
    Edit_Chat->installEventFilter(this);
    Btn_ChatImgs = new TZQImgGdiBitBtn(host);
    Btn_ChatImgs->setObjectName(QStringLiteral("Btn_ChatImgs"));
    Btn_ChatImgs->OnClick = [this](TZQImgGdiBitBtn*) { m_main.add_FaceToChat(Edit_Chat); };
    Btn_PreChatMsg = new TZQImgGdiBitBtn(host);
    Btn_PreChatMsg->setObjectName(QStringLiteral("Btn_PreChatMsg"));
    Btn_PreChatMsg->set_Caption(m_main.LANG_DIC->PRECHAT_TITLE);
    // Picture buttons have no size of their own.
    Btn_PreChatMsg->setMinimumHeight(KitChatButtonSide);
    Btn_ChatImgs->setFixedSize(KitChatButtonSide, KitChatButtonSide);
    // Without the resources both buttons still work, only without icon and skin.
    if (const TZQGoResourceMIX* res = m_main.RES_MIX) {
        TZQGoDrawUtil::set_BtnIcon(Btn_ChatImgs, res->BtnIconList, res->BtnIconAList,
                                   KitChatFacesPicture);
        if (m_main.SFT_SMALL)
            TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_PreChatMsg, *m_main.SFT_SMALL, false, *res);
    }
    // Measured after the skin is set, as that is given the font the caption may be drawn in.
    fit_Caption(Btn_PreChatMsg);
    Btn_PreChatMsg->OnClick = [this](TZQImgGdiBitBtn* button) {
        // The ready-made messages come from a menu of the main window, which must know the room
        // before it opens.
        m_main.preMsg_SetRmNum(Room_Num);
        if (m_main.PMnu_PreChatMsg)
            m_main.PMnu_PreChatMsg->popup(button->mapToGlobal(QPoint(0, 0)));
    };
}

// A double click in the chat line sends it just as Enter does. Returning true ends the event
// there, so the line edit does not also select a word.
bool TZQLessonRoomKit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit_Chat && event->type() == QEvent::MouseButtonDblClick) {
        Edit_ChatSubmit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TZQLessonRoomKit::Edit_ChatSubmit() {
    const QString text = Edit_Chat->text();
    if (text.isEmpty())
        return;
    // Cleared before sending, with the text already copied, so a message the word filter refuses
    // is gone from the line too. Only an empty line is held back here; one of spaces goes on.
    Edit_Chat->clear();
    send_ChatMsg(text);
}

// Shared diagrams.

void TZQLessonRoomKit::rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    // The nickname and level that came with the diagram are not shown: they are replaced by those
    // of the known author, or cleared if the author is unknown. The other fields stay.
    ZQMornaSmcDgm_Info shown = dgminfo;
    if (const TZQGoUserInfo* author = get_User(dgminfo.sdgm_usid)) {
        shown.sdgm_usnick = author->user_nickname;
        shown.sdgm_uslvstr = get_LevelText(*author);
    } else {
        shown.sdgm_usnick.clear();
        shown.sdgm_uslvstr.clear();
    }
    // Listed before it is shown, since the pane's value check and the click handler both look the
    // id up there.
    List_ShowDgm.add_SmcDgm(shown);
    show_ScmInfoToWeb(shown);
}

void TZQLessonRoomKit::show_ScmInfoToWeb(const ZQMornaSmcDgm_Info& dgminfo) {
    // When the room sets Is_OwnerPoster, that alone decides; otherwise the poster must match an
    // owner id that is not empty. The one result picks both the markup and the pane, so the two
    // agree.
    const bool byOwner = Is_OwnerPoster
                             ? Is_OwnerPoster(dgminfo.sdgm_usid)
                             : !USID_RMOWNER.isEmpty() && dgminfo.sdgm_usid == USID_RMOWNER;
    const QString html = TZQGoUtils::get_HtmlUsScmDgmMsgString(
        TZQGoHtmlTexts(*m_main.LANG_DIC), dgminfo.sdgm_id, dgminfo.sdgm_usid, dgminfo.sdgm_usnick,
        dgminfo.sdgm_uslvstr, dgminfo.sdgm_note, byOwner);
    append_To(byOwner ? WB_RmOwnerMsg : WB_ChatInfo, html);
}
