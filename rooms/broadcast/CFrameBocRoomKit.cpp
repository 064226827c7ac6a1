/*
 * Builds and runs what the viewer's and the commentator's broadcast rooms share: panels, tabs,
 * menus, chat, user list, bets and the commentary pane. Arriving diagrams are stored per step in
 * ScmDgm_BOC, and the pane shows those of the step in Now_StIdx; moving to another step loads a
 * new page and hooks it again. Board movement, board sizing and the diagram dialog are reached
 * through methods that this code calls but does not define here. The tool builders add to the
 * finished layout, so they run after the constructor.
 */
#include "rooms/broadcast/CFrameBocRoomKit.h"

#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "client/CZQRoomUserList.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/bets/CDialogBetInfo.h"
#include "rooms/bets/CFrameBetBar.h"
#include "rooms/bets/CZQPlayRoomStakes.h"
#include "rooms/broadcast/CZQBocCommentatorTools.h"
#include "rooms/broadcast/CZQBocViewerTools.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QIntValidator>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

#include <tuple>
#include <utility>

namespace {

constexpr int BocKitRightWidth = 330;
constexpr int BocKitSmallBoard = 322;
constexpr int BocKitButtonHeight = 22;
// Menus open with their top left corner this many pixels above the top of their button.
constexpr int BocKitMenuLift = 68;
constexpr int BocKitChatMaxLength = 100;
// The side's tools under or over the commentary board.
constexpr int BocViewerStepWidth = 24;
constexpr int BocCommentatorStepWidth = 26;
constexpr int BocCommentatorButtonHeight = 24;
constexpr int BocToolWidth = 70;
constexpr int BocCommentatorNoteHeight = 48;

} // namespace

// The order matters: captions need the buttons and menu items, the user list needs its view from
// the layout, the chat pane needs both widgets and PopMenu_WBOpe, and the last three calls need
// the list, the bar and the chat pane.
TFrameBocRoomKit::TFrameBocRoomKit(TMainForm& main, int chesstype, int roomtype)
    : m_main(main), m_chessType(chesstype), m_roomType(roomtype) {
    build_Layout();
    build_Menus();
    set_Captions();
    ini_UserList();
    ini_Panes();
    Users->add_user(m_main.USER_INFO, true);
    Panel_Bet->set_RM_Bet(TFrameBetBar::StatusClosed);
    set_CanChat(m_main.IS_CanChatAll);
}

// Child widgets are destroyed only after this body and the members, so hooks that reach into this
// object are taken off here.
TFrameBocRoomKit::~TFrameBocRoomKit() {
    // The panes are children and go after this body: they must not keep our hooks.
    WB_GMVaryMsg->setElementClickHandler(QStringLiteral("hd_scdgevent"), nullptr);
    // Deleted by hand while the widgets it was given still exist.
    delete Chat_Pane;
    Chat_Pane = nullptr;
}

TZQImgGdiBitBtn* TFrameBocRoomKit::crt_Button(QWidget* parent, const char* name, int width,
                                              int height) {
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, height);
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    // Without resources the button stays unskinned but works; the icon calls elsewhere in the kit
    // are guarded the same way.
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, *m_main.RES_MIX);
    return button;
}

// Adds the viewer's step row, status button, commentator line and two menus. The widgets belong to
// the game tab and the menus to the room; tools only receives the pointers. The actions are copied
// into the connections, so the caller's struct need not live on.
void TFrameBocRoomKit::build_ViewerTools(TZQBocViewerTools& tools, const ViewerActions& actions) {
    tools.Panel_LBTlsBase = new QWidget(TbSht_GM);
    tools.Panel_LBTlsBase->setObjectName(QStringLiteral("Panel_LBTlsBase"));
    auto* row = new QHBoxLayout(tools.Panel_LBTlsBase);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    crt_StepButtons(tools.Panel_LBTlsBase, row, BocViewerStepWidth, BocKitButtonHeight);
    TZQImgGdiBitBtn* status = crt_Button(tools.Panel_LBTlsBase, "Btn_RefreshWithRmOwner",
                                         BocToolWidth, BocKitButtonHeight);
    tools.Btn_RefreshWithRmOwner = status;
    row->addStretch(1);
    row->addWidget(status);
    QLabel* line = new QLabel(TbSht_GM);
    tools.Label_BocMngUserInfo = line;
    line->setObjectName(QStringLiteral("Label_BocMngUserInfo"));
    // The commentator's nickname comes from the server: text only.
    line->setTextFormat(Qt::PlainText);
    QPalette maroon = line->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    line->setPalette(maroon);
    // Index 1 is just below the bet bar, which build_GameTab added first. The tab then reads bet
    // bar, tools, commentary pane, commentator line.
    Layout_GM->insertWidget(1, tools.Panel_LBTlsBase);
    Layout_GM->addWidget(line);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    status->set_Caption(d.BOC_LKONCAP);

    QMenu* statusMenu = new QMenu(this);
    tools.PMnu_BocStatus = statusMenu;
    tools.Mnu_SynVRGm = statusMenu->addAction(d.BOC_SYNBOCSTDY);
    tools.Mnu_QPStudy = statusMenu->addAction(d.BOC_LKONBOCHIS);
    // The two items share no action group, so checking one does not uncheck the other; the follow
    // and alone actions have to keep the marks in step.
    for (QAction* item : {tools.Mnu_SynVRGm, tools.Mnu_QPStudy})
        item->setCheckable(true);
    // Following the broadcast is the initial state. setChecked does not emit triggered, so
    // actions.follow is not run by this.
    tools.Mnu_SynVRGm->setChecked(true);
    connect(tools.Mnu_SynVRGm, &QAction::triggered, this, actions.follow);
    connect(tools.Mnu_QPStudy, &QAction::triggered, this, actions.alone);
    QMenu* studyMenu = new QMenu(this);
    tools.PMnu_QPStudy = studyMenu;
    tools.Mnu_GmQP = studyMenu->addAction(d.BOC_VRGMQP);
    tools.Mnu_BocQP = studyMenu->addAction(d.BOC_BOCQP);
    // The flag passed on tells the two records apart: false for Mnu_GmQP, true for Mnu_BocQP.
    connect(tools.Mnu_GmQP, &QAction::triggered, this, [record = actions.record] { record(false); });
    connect(tools.Mnu_BocQP, &QAction::triggered, this, [record = actions.record] { record(true); });

    status->OnClick = [statusMenu, status](TZQImgGdiBitBtn*) {
        statusMenu->popup(status->mapToGlobal(QPoint(0, -BocKitMenuLift)));
    };
    // Gives the shared study button its viewer meaning: here it opens the menu of the two records.
    Btn_RStudy->OnClick = [this, studyMenu](TZQImgGdiBitBtn*) {
        studyMenu->popup(Btn_RStudy->mapToGlobal(QPoint(0, -BocKitMenuLift)));
    };
}

// Fills the panel under the large board with two lines, tools above and the note below. steps
// comes from the caller and may already hold items of the game. clearMark is a reference to the
// caller's own pointer, because that button and its name differ between games.
void TFrameBocRoomKit::build_CommentatorTools(TZQBocCommentatorTools& tools, QWidget* panel,
                                              QBoxLayout* steps, TZQImgGdiBitBtn*& clearMark,
                                              const char* clearMarkName) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);
    // The buttons get panel as their parent directly, so they can go into steps before that layout
    // is itself added to the column.
    crt_StepButtons(panel, steps, BocCommentatorStepWidth, BocCommentatorButtonHeight);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The table holds addresses of the pointers to fill, and its order is the order on screen,
    // after the step buttons and the jump field.
    const std::tuple<TZQImgGdiBitBtn**, const char*, const QString*> studyButtons[] = {
        {&tools.Btn_Study, "Btn_Study", &d.CAP_STUDYPAUSE},
        {&tools.Btn_Restore, "Btn_Restore", &d.CAP_STUDYRESTORE},
        {&clearMark, clearMarkName, &d.CAP_CLEARMARK},
        {&tools.Btn_UpChange, "Btn_UpChange", &d.BOC_UPBOCSTDY}};
    for (const auto& [button, name, caption] : studyButtons) {
        *button = crt_Button(panel, name, BocToolWidth, BocCommentatorButtonHeight);
        (*button)->set_Caption(*caption);
        steps->addWidget(*button);
    }
    tools.ChkBox_Add = new QCheckBox(d.BOC_ADDCHART, panel);
    tools.ChkBox_Add->setObjectName(QStringLiteral("ChkBox_Add"));
    steps->addWidget(tools.ChkBox_Add);
    steps->addStretch(1);
    auto* note = new QHBoxLayout;
    QLabel* caption = new QLabel(d.BOC_VRYDGMNTCAP, panel);
    tools.Label_VryDgmNoteCap = caption;
    caption->setObjectName(QStringLiteral("Label_VryDgmNoteCap"));
    QPalette maroon = caption->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    caption->setPalette(maroon);
    tools.Memo_GmVaryText = new QPlainTextEdit(panel);
    tools.Memo_GmVaryText->setObjectName(QStringLiteral("Memo_GmVaryText"));
    tools.Memo_GmVaryText->setFixedHeight(BocCommentatorNoteHeight);
    note->addWidget(caption);
    note->addWidget(tools.Memo_GmVaryText, 1);
    // From here the column owns both lines, so the caller must not delete steps.
    column->addLayout(steps);
    column->addLayout(note);
    Layout_LftBtm->addWidget(panel);
}

// Turns the exit button into a menu with two ways out: pause leaves through the first item, over
// through the second. Both callbacks are copied into the connections.
void TFrameBocRoomKit::build_CommentatorExit(TZQBocCommentatorTools& tools, bool separated,
                                             const std::function<void()>& pause,
                                             const std::function<void()>& over) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QMenu* menu = new QMenu(this);
    tools.PMU_ExtRm = menu;
    tools.Mnu_ExtMtnRm = menu->addAction(d.BOC_EXTMTRM);
    if (separated)
        menu->addSeparator();
    QAction* end = menu->addAction(d.BOC_EXTDSRM);
    tools.Mnu_ExtDelRm = end;
    end->setEnabled(false);
    connect(tools.Mnu_ExtMtnRm, &QAction::triggered, this, pause);
    // The mode is tested again at the click because it can change while the menu is open.
    connect(end, &QAction::triggered, this, [this, over] {
        // Ending the broadcast is offered only once its game is over.
        if (gm_now_mode == 3)
            over();
    });
    Btn_RExtRoom->OnClick = [this, menu, end](TZQImgGdiBitBtn*) {
        // Refreshed at each opening, so a change of gm_now_mode needs no call to update the menu.
        end->setEnabled(gm_now_mode == 3);
        menu->popup(Btn_RExtRoom->mapToGlobal(QPoint(0, -BocKitMenuLift)));
    };
}

// Keeps panel, hint and icon in agreement: a visible panel gets the hide hint with icon 1, a
// hidden one the show hint with icon 0. Changing the panel's visibility elsewhere would leave the
// button wrong.
void TFrameBocRoomKit::show_ToolPanel(QWidget* panel, bool shown) {
    panel->setVisible(shown);
    Btn_ShowTools->set_Hint(shown ? m_main.LANG_DIC->HINT_HIDETOOLBAR
                                  : m_main.LANG_DIC->HINT_SHOWTOOLBAR);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_ShowTools, m_main.RES_MIX->NormToolsBtnList,
                                   m_main.RES_MIX->NormToolsBtnAList, shown ? 1 : 0);
}

// Switches what is usable during a study only. Btn_Study is left alone, so its state is up to the
// caller.
void TFrameBocRoomKit::enable_StudyTools(const TZQBocCommentatorTools& tools,
                                         TZQImgGdiBitBtn* clearMark, bool study) {
    for (TZQImgGdiBitBtn* button : {tools.Btn_Restore, tools.Btn_UpChange, clearMark})
        button->setEnabled(study);
    {
        // Unchecking must not look like a click by the user, so the signals are held back; the
        // inner block ends the blocking before the box is enabled or disabled.
        const QSignalBlocker quiet(tools.ChkBox_Add);
        tools.ChkBox_Add->setChecked(false);
    }
    tools.ChkBox_Add->setEnabled(study);
    tools.Memo_GmVaryText->setReadOnly(!study);
}

void TFrameBocRoomKit::leave_FullScreen() {
    // Btn_FullScreenP makes the same call to enter full screen, so it is made here only while the
    // flag says full screen is on.
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
}

// Creates the step buttons and the jump field for either kind of tool strip. The members they set
// are shared, so one room should build one strip.
void TFrameBocRoomKit::crt_StepButtons(QWidget* parent, QBoxLayout* row, int width,
                                       int height) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const auto hints = d.step_Hints();
    // The step number selects both the hint and the icon, so the numbers from make_Steps must stay
    // within the hints.
    make_Steps([&](const char* name, int step) {
        TZQImgGdiBitBtn* button = crt_Button(parent, name, width, height);
        button->set_Hint(*hints[step]);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(button, m_main.RES_MIX->DirectBtnList,
                                       m_main.RES_MIX->DirectBtnAList, step);
        row->addWidget(button);
        return button;
    });
    Edit_GoJump = new QLineEdit(parent);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setFixedWidth(40);
    // Limits typing to whole numbers of up to four digits; the click handler still checks the
    // value itself.
    Edit_GoJump->setValidator(new QIntValidator(0, 9999, Edit_GoJump));
    Btn_goJump = crt_Button(parent, "Btn_goJump", width, height);
    Btn_goJump->set_Hint(d.HINT_GOJUMP);
    // The jump icon comes right after the step icons in the list, hence the number of hints as its
    // index.
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_goJump, m_main.RES_MIX->DirectBtnList,
                                   m_main.RES_MIX->DirectBtnAList, int(hints.size()));
    row->addWidget(Edit_GoJump);
    row->addWidget(Btn_goJump);
}

// step moves the board and returns the index reached. show_StepDgms ignores a negative index or
// the one already shown, so a button pressed at either end of the game causes no reload.
void TFrameBocRoomKit::connect_Step(TZQImgGdiBitBtn* button, const std::function<int()>& step) {
    button->OnClick = [this, step](TZQImgGdiBitBtn*) { show_StepDgms(step(), false); };
}

// An empty function means that the room offers no jump, and the field and its button are hidden.
void TFrameBocRoomKit::connect_Jump(const std::function<int(int)>& jump) {
    Btn_goJump->setVisible(bool(jump));
    Edit_GoJump->setVisible(bool(jump));
    if (!jump)
        return;
    Btn_goJump->OnClick = [this, jump](TZQImgGdiBitBtn*) {
        bool ok = false;
        const int number = Edit_GoJump->text().trimmed().toInt(&ok);
        // The validator lets 0 and an empty field through, and both are refused here. Typing 12
        // calls jump(12) and shows the diagrams of the index it returns.
        if (ok && number > 0)
            show_StepDgms(jump(number), false);
    };
}

// Layout: the commentary board at the left over the game's tool strip; the
// small board, the three tabs and the menu buttons at the right.

void TFrameBocRoomKit::build_Layout() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    Panel_LftTopBase = new QWidget(this);
    Panel_LftTopBase->setObjectName(QStringLiteral("Panel_LftTopBase"));
    // The filter is how the kit learns of the panel's size. The three corner buttons are in no
    // layout and are placed from there.
    Panel_LftTopBase->installEventFilter(this);
    Btn_FullScreenP = crt_Button(Panel_LftTopBase, "Btn_FullScreenP", 18, 18);
    Btn_ShowCodP = crt_Button(Panel_LftTopBase, "Btn_ShowCodP", 18, 18);
    Btn_ShowTools = crt_Button(Panel_LftTopBase, "Btn_ShowTools", 18, 18);
    Panel_LftBtmBase = new QWidget(this);
    Panel_LftBtmBase->setObjectName(QStringLiteral("Panel_LftBtmBase"));
    Layout_LftBtm = new QVBoxLayout(Panel_LftBtmBase);
    Layout_LftBtm->setContentsMargins(0, 0, 0, 0);
    left->addWidget(Panel_LftTopBase, 1);
    left->addWidget(Panel_LftBtmBase);
    // The left side takes all spare width, as the right panel is added without stretch.
    root->addLayout(left, 1);
    root->addWidget(build_RightPanel());
}

QWidget* TFrameBocRoomKit::build_RightPanel() {
    Panel_RightBase = new QWidget(this);
    Panel_RightBase->setObjectName(QStringLiteral("Panel_RightBase"));
    TZQFitColumn::hold(Panel_RightBase, BocKitRightWidth);
    auto* column = new QVBoxLayout(Panel_RightBase);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    Panel_BocBdBase = new QWidget(Panel_RightBase);
    Panel_BocBdBase->setObjectName(QStringLiteral("Panel_BocBdBase"));
    Panel_BocBdBase->setFixedHeight(BocKitSmallBoard);
    auto* boardBox = new QHBoxLayout(Panel_BocBdBase);
    boardBox->setContentsMargins(0, 0, 0, 0);
    Panel_BocBd = new QWidget(Panel_BocBdBase);
    Panel_BocBd->setObjectName(QStringLiteral("Panel_BocBd"));
    Panel_BocBd->setFixedSize(BocKitSmallBoard, BocKitSmallBoard);
    // Watched separately from the large panel, so each board is resized on its own.
    Panel_BocBd->installEventFilter(this);
    boardBox->addWidget(Panel_BocBd, 0, Qt::AlignCenter);
    PageControl1 = new QTabWidget(Panel_RightBase);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs start untitled. set_Captions names them by index, so the order of these three calls
    // must match it. addTab takes ownership of the parentless pages.
    PageControl1->addTab(build_GameTab(), QString());
    PageControl1->addTab(build_RoomTab(), QString());
    PageControl1->addTab(build_InfoTab(), QString());
    column->addWidget(Panel_BocBdBase);
    column->addWidget(PageControl1, 1);
    column->addWidget(build_MenuButtons());
    return Panel_RightBase;
}

// Builds bet bar over commentary pane. build_ViewerTools inserts at a fixed index, so the bar must
// stay first in Layout_GM.
QWidget* TFrameBocRoomKit::build_GameTab() {
    TbSht_GM = new QWidget;
    TbSht_GM->setObjectName(QStringLiteral("TbSht_GM"));
    Layout_GM = new QVBoxLayout(TbSht_GM);
    Layout_GM->setContentsMargins(1, 1, 1, 1);
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    // No OnHeightChange is set here: the bar sits in the tab's layout, which gives its space to
    // the pane when the bar hides itself.
    Panel_Bet = new TFrameBetBar(*m_main.LANG_DIC, *m_main.RES_MIX, normal, TbSht_GM);
    Panel_Bet->setObjectName(QStringLiteral("Panel_Bet"));
    Panel_Bet->OnAppBet = [this] { m_main.dotrs_AppBet(get_RoomNum()); };
    Panel_Bet->OnShowBetInfo = [this] { show_RMBetInfo(); };
    Panel_Bet->OnBeginBet = [this](const QString& usmoney) { begin_ToBet(usmoney); };
    WB_GMVaryMsg = new platform::HtmlPane(TbSht_GM);
    WB_GMVaryMsg->setObjectName(QStringLiteral("WB_GMVaryMsg"));
    // A scroll area gets its mouse events on the viewport, so the right click has to be caught
    // there, not on the pane.
    WB_GMVaryMsg->viewport()->installEventFilter(this);
    Layout_GM->addWidget(Panel_Bet);
    Layout_GM->addWidget(WB_GMVaryMsg, 1);
    return TbSht_GM;
}

QWidget* TFrameBocRoomKit::build_RoomTab() {
    TbSht_RM = new QWidget;
    TbSht_RM->setObjectName(QStringLiteral("TbSht_RM"));
    auto* column = new QVBoxLayout(TbSht_RM);
    column->setContentsMargins(1, 1, 1, 1);
    ListView_RoomUser = new TZQReportListView(TbSht_RM);
    ListView_RoomUser->setObjectName(QStringLiteral("ListView_RoomUser"));
    WB_ChatInfo = new platform::HtmlPane(TbSht_RM);
    WB_ChatInfo->setObjectName(QStringLiteral("WB_ChatInfo"));
    auto* line = new QHBoxLayout;
    Edit_Chat = new QLineEdit(TbSht_RM);
    Edit_Chat->setObjectName(QStringLiteral("Edit_Chat"));
    Edit_Chat->setMaxLength(BocKitChatMaxLength);
    Btn_ChatImgs = crt_Button(TbSht_RM, "Btn_ChatImgs", 24, BocKitButtonHeight);
    Btn_PreChatMsg = crt_Button(TbSht_RM, "Btn_PreChatMsg", 60, BocKitButtonHeight);
    line->addWidget(Edit_Chat, 1);
    line->addWidget(Btn_ChatImgs);
    line->addWidget(Btn_PreChatMsg);
    column->addWidget(ListView_RoomUser, 2);
    column->addWidget(WB_ChatInfo, 3);
    column->addLayout(line);
    return TbSht_RM;
}

QWidget* TFrameBocRoomKit::build_InfoTab() {
    TbSht_GmInfo = new QWidget;
    TbSht_GmInfo->setObjectName(QStringLiteral("TbSht_GmInfo"));
    auto* column = new QVBoxLayout(TbSht_GmInfo);
    auto* faces = new QHBoxLayout;
    // Builds one player's column and returns the two labels through the reference parameters, so
    // both sides look alike.
    const auto player = [this, faces](const char* face, const char* name, QLabel*& image,
                                      QLabel*& label) {
        auto* box = new QVBoxLayout;
        image = new QLabel(TbSht_GmInfo);
        image->setObjectName(QLatin1String(face));
        image->setFixedSize(64, 64);
        // A stock face stands in at first, if the resources have one.
        if (m_main.RES_MIX && m_main.RES_MIX->get_UsFace())
            image->setPixmap(QPixmap::fromImage(*m_main.RES_MIX->get_UsFace()));
        // Names come from the operator: shown as text only.
        label = new QLabel(TbSht_GmInfo);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        box->addWidget(image, 0, Qt::AlignCenter);
        box->addWidget(label, 0, Qt::AlignCenter);
        faces->addLayout(box);
    };
    player("Image_BKFace", "Label_BlackName", Image_BKFace, Label_BlackName);
    player("Image_WTFace", "Label_WhiteName", Image_WTFace, Label_WhiteName);
    Memo_GmInfo = new QPlainTextEdit(TbSht_GmInfo);
    Memo_GmInfo->setObjectName(QStringLiteral("Memo_GmInfo"));
    Memo_GmInfo->setReadOnly(true);
    column->addLayout(faces);
    column->addWidget(Memo_GmInfo, 1);
    return TbSht_GmInfo;
}

QWidget* TFrameBocRoomKit::build_MenuButtons() {
    Panel_MenuBtns = new QWidget(Panel_RightBase);
    Panel_MenuBtns->setObjectName(QStringLiteral("Panel_MenuBtns"));
    // The buttons go on in a second line rather than widen the column, which
    // would narrow the commentary board below the small one.
    auto* row = new TZQFlowLayout(Panel_MenuBtns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const std::pair<TZQImgGdiBitBtn**, const char*> buttons[] = {
        {&Btn_RMenu, "Btn_RMenu"},       {&Btn_ROrbit, "Btn_ROrbit"},
        {&Btn_RShowNum, "Btn_RShowNum"}, {&Btn_RStudy, "Btn_RStudy"},
        {&Btn_RExtRoom, "Btn_RExtRoom"}};
    for (const auto& [button, name] : buttons) {
        *button = crt_Button(Panel_MenuBtns, name, 62, 26);
        row->addWidget(*button);
    }
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
    // PMnu_RmMenu does not exist yet at this point; the lambda reads the member at the click,
    // after build_Menus has run.
    Btn_RMenu->OnClick = [this](TZQImgGdiBitBtn*) {
        PMnu_RmMenu->popup(Btn_RMenu->mapToGlobal(QPoint(0, -BocKitMenuLift)));
    };
    return Panel_MenuBtns;
}

void TFrameBocRoomKit::build_Menus() {
    PMnu_RmMenu = new QMenu(this);
    Mnu_ShowSmallBD = PMnu_RmMenu->addAction(QString());
    Mnu_HideSmallBD = PMnu_RmMenu->addAction(QString());
    Mnu_ShowSmallBD->setCheckable(true);
    Mnu_HideSmallBD->setCheckable(true);
    Mnu_ShowSmallBD->setChecked(true);
    Mnu_MnBDToBOC = PMnu_RmMenu->addAction(QString());
    Mnu_MnBDToGM = PMnu_RmMenu->addAction(QString());
    // Both items for swapping the large board's content start hidden.
    Mnu_MnBDToBOC->setVisible(false);
    Mnu_MnBDToGM->setVisible(false);
    connect(Mnu_ShowSmallBD, &QAction::triggered, this, [this] { show_SmallBoard(true); });
    connect(Mnu_HideSmallBD, &QAction::triggered, this, [this] { show_SmallBoard(false); });
    // The chat pane's menu, driven by the chat pane; the commentary pane has its own.
    PopMenu_WBOpe = new QMenu(this);
    PopMenu_BocWBOpe = new QMenu(this);
    // Each entry pairs a caption with the id of an element in the loaded page. Choosing the item
    // clicks that element, so the page's own script changes the font size.
    const std::pair<QString TZQGOLangDic::*, const char*> items[] = {
        {&TZQGOLangDic::MENU_INCFTSIZE, "inc_ftsize"},
        {&TZQGOLangDic::MENU_DECFTSIZE, "dec_ftsize"},
        {&TZQGOLangDic::MENU_DFTFTSIZE, "dft_ftsize"}};
    for (const auto& [caption, element] : items) {
        const QString id = QLatin1String(element);
        connect(PopMenu_BocWBOpe->addAction(m_main.LANG_DIC->*caption), &QAction::triggered,
                this, [this, id] { WB_GMVaryMsg->clickElement(id); });
    }
}

// Sets both marks each time because Qt toggles a checkable item when it is chosen: picking the
// checked item again would otherwise leave neither marked. setChecked does not emit triggered, so
// this does not call itself.
void TFrameBocRoomKit::show_SmallBoard(bool shown) {
    Panel_BocBdBase->setVisible(shown);
    Mnu_ShowSmallBD->setChecked(shown);
    Mnu_HideSmallBD->setChecked(!shown);
}

void TFrameBocRoomKit::set_Captions() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_ROrbit, &d.CAP_ORBITJUDGE}, {Btn_RStudy, &d.VRGM_QPSTUDY},
        {Btn_RShowNum, &d.CAP_SHOWNUM},  {Btn_RMenu, &d.CAP_MENU},
        {Btn_RExtRoom, &d.CAP_EXITROOM}, {Btn_PreChatMsg, &d.PRECHAT_TITLE}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    Btn_ShowCodP->set_Hint(d.HINT_BOARDCOD);
    Btn_FullScreenP->set_Hint(d.CAP_FULLSCREEN);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BoardCornerIcons(*m_main.RES_MIX, Btn_FullScreenP, Btn_ShowCodP);
    // The indexes follow the order of addTab in build_RightPanel: game, room, information.
    PageControl1->setTabText(0, d.CAP_GMINFOHINT);
    PageControl1->setTabText(1, d.CAP_RMINFOHINT);
    PageControl1->setTabText(2, d.BOC_GMCLRINFO);
    Mnu_ShowSmallBD->setText(d.BOC_SHOWSMALLBD);
    Mnu_HideSmallBD->setText(d.BOC_HIDESMALLBD);
    Mnu_MnBDToBOC->setText(d.BOC_MBDSHBOC);
    Mnu_MnBDToGM->setText(d.BOC_MBDSHGM);
}

void TFrameBocRoomKit::ini_Panes() {
    // Members in a braced list are evaluated in order, so the addAction calls also fix the order
    // of the menu: larger, smaller, default font, clear.
    Chat_Pane = new TZQRoomChatPane(
        m_main, *this, m_chessType,
        {.pane = WB_ChatInfo, .input = Edit_Chat, .faces = Btn_ChatImgs,
         .phrases = Btn_PreChatMsg, .paneMenu = PopMenu_WBOpe,
         .incFont = PopMenu_WBOpe->addAction(m_main.LANG_DIC->MENU_INCFTSIZE),
         .decFont = PopMenu_WBOpe->addAction(m_main.LANG_DIC->MENU_DECFTSIZE),
         .dftFont = PopMenu_WBOpe->addAction(m_main.LANG_DIC->MENU_DFTFTSIZE),
         .clear = PopMenu_WBOpe->addAction(m_main.LANG_DIC->MENU_CLRWBINFO),
         // The viewers' rooms have no tool strip to show or hide.
         .toolsSwitch = m_roomType != RoomTypeBroadcastViewer});
    // Both sides tell the chat right at every setting, entering included.
    Chat_Pane->Is_TipEverySetting = true;
    // A user counts as known with a row in this room's list or when the main window can find the
    // id.
    Chat_Pane->IsKnownUser = [this](const QString& usid) {
        return has_UserRow(usid) || get_User(usid);
    };
    Chat_Pane->OnUserClick = [this](const QString& usid) { open_UserMenu(usid); };
    Chat_Pane->OnDiagramClick = [this](const ZQMornaSmcDgm_Info& dgm) {
        // A diagram without a record has nothing to replay, so the click is ignored.
        if (!dgm.sdgm_qpinfo.isEmpty())
            show_DgmDialog(dgm);
    };
    // The empty page comes first: add_BocVaryHtml drops text while the pane has no page, and the
    // hooks are set after each load.
    WB_GMVaryMsg->loadPage(TZQGoUtils::get_HtmlPageString());
    hook_BocPane();
}

// Both panes take the font from the main window, so they must be refreshed together.
void TFrameBocRoomKit::reset_WebFont() {
    Chat_Pane->reset_WebFont();
    TZQRoomChatPane::apply_WebFont(*WB_GMVaryMsg, m_main);
}

// A resize only sets a flag, and the next paint resizes the board. Several resizes before one
// paint, as when the window is dragged, thus cost a single rebuild. These events still go on to
// the base class.
bool TFrameBocRoomKit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_LftTopBase) {
        if (event->type() == QEvent::Resize) {
            TZQGoDrawUtil::place_BoardCornerButtons(Panel_LftTopBase, Btn_FullScreenP, Btn_ShowTools,
                                                    Btn_ShowCodP);
            Is_BocPanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_BocPanelResize) {
            // Cleared before the call, so a resize caused by resize_Boards sets the flag again and
            // is not lost.
            Is_BocPanelResize = false;
            resize_Boards(true);
        }
    } else if (watched == Panel_BocBd) {
        // The small board follows the same scheme with its own flag; the argument of resize_Boards
        // tells large (true) from small (false).
        if (event->type() == QEvent::Resize) {
            Is_SmallPanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_SmallPanelResize) {
            Is_SmallPanelResize = false;
            resize_Boards(false);
        }
    } else if (watched == WB_GMVaryMsg->viewport() && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopMenu_BocWBOpe->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Consumes the right press so that the pane does not handle it as well.
        return true;
    }
    return TZQGoFrameInterface::eventFilter(watched, event);
}

// Chat.

void TFrameBocRoomKit::add_ChatMsg(const QString& msg) {
    Chat_Pane->add_ChatMsg(msg);
}

void TFrameBocRoomKit::set_CanChat(bool canchat) {
    // A user kept from chat sends no diagrams from the record dialog either.
    is_CanChatMsg = Chat_Pane->set_CanChat(canchat);
    // Follows is_CanChatMsg, the right the chat pane returned, not the canchat that was asked for.
    // With the constant off, diagrams are allowed whatever the chat right is.
    is_CanDgmMsg = BocDiagramRightFollowsChat ? is_CanChatMsg : true;
}

// Tips go to the commentary pane, not the chat. The text is escaped first, so its characters
// cannot act as markup.
void TFrameBocRoomKit::add_SystemTips(const QString& text) {
    add_BocVaryHtml(TZQGoUtils::get_HtmlSystemTipsString(QString(),
                                                         TZQGoUtils::to_HtmlEscaped(text)));
}

void TFrameBocRoomKit::rec_UserDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    Chat_Pane->rec_UsScmDgm(dgminfo);
}

// Works on a copy and fills in nickname and level from the user's current record; a sender who
// cannot be found keeps the values that came with the diagram.
ZQMornaSmcDgm_Info TFrameBocRoomKit::with_SenderInfo(const ZQMornaSmcDgm_Info& dgminfo) const {
    ZQMornaSmcDgm_Info dgm = dgminfo;
    if (const TZQGoUserInfo* user = get_User(dgm.sdgm_usid)) {
        dgm.sdgm_usnick = user->user_nickname;
        dgm.sdgm_uslvstr = TZQUserGameFields::of_Game(m_chessType).level_Text(*user);
    }
    return dgm;
}

// The commentary pane.

void TFrameBocRoomKit::show_StepDgms(int stidx, bool isregt) {
    // Staying on the same step keeps the page, with the system tips added to it. A reload would
    // bring back only the diagrams stored for that step.
    if (stidx < 0 || stidx == Now_StIdx)
        return;
    // Set before the page and hooks, because the value check and the click handler look diagrams
    // up under this step.
    Now_StIdx = stidx;
    const TZQGoHtmlTexts texts(*m_main.LANG_DIC);
    WB_GMVaryMsg->loadPage(TZQGoUtils::get_HtmlPageString_Boc(
        texts, m_chessType, stidx, ScmDgm_BOC.get_dgmlist(stidx), isregt));
    // The font and handlers are applied again after each load.
    hook_BocPane();
}

void TFrameBocRoomKit::hook_BocPane() {
    // The page loads at once: what a finished load does follows here.
    TZQRoomChatPane::apply_WebFont(*WB_GMVaryMsg, m_main);
    // Accepts an id only if the current step really holds that diagram. With Now_StIdx at 30, an
    // id stored under step 12 finds no match and is refused.
    WB_GMVaryMsg->setValueCheck(QStringLiteral("hd_scdgmpt"), [this](const QString& id) {
        return ScmDgm_BOC.get_SmcDgm(Now_StIdx, id).sdgm_id == id;
    });
    // The page puts the clicked diagram's id into one element and fires the other; the handler
    // reads the id from the first and opens that diagram.
    WB_GMVaryMsg->setElementClickHandler(
        QStringLiteral("hd_scdgevent"), Hook_WBGmVaryInfo.HookEventHandler([this](TDHTMLEvent*) {
            open_BocDgm(WB_GMVaryMsg->elementValue(QStringLiteral("hd_scdgmpt")));
        }));
}

void TFrameBocRoomKit::show_EntryDgms() {
    // The pane's first page shows the step the room was entered at.
    if (!std::exchange(Is_FirstShow, false))
        return;
    show_StepDgms(get_BoardIndex(), false);
}

void TFrameBocRoomKit::add_BocVaryHtml(const QString& html) {
    // Without a loaded page the fragment is dropped, not queued. Diagrams are still in ScmDgm_BOC
    // for the next load, but a tip is gone.
    if (WB_GMVaryMsg->hasPage())
        WB_GMVaryMsg->appendFragment(html);
}

void TFrameBocRoomKit::show_BocDgmEntry(int dgmidx, const ZQMornaSmcDgm_Info& dgminfo) {
    // An entry becomes a link if it has a record, or if it has marks alone and Link_NeedsRecord is
    // false. Otherwise just its note is shown.
    const bool linked = !dgminfo.sdgm_qpinfo.isEmpty() ||
                        (!Link_NeedsRecord && !dgminfo.sdgm_admkinfo.isEmpty());
    if (!linked) {
        add_BocVaryHtml(TZQGoUtils::get_HtmlBocVYDgmOnlyText(dgminfo.sdgm_note));
        return;
    }
    const TZQGoHtmlTexts texts(*m_main.LANG_DIC);
    add_BocVaryHtml(TZQGoUtils::get_HtmlBocVYDgmShow(texts, dgmidx, dgminfo.sdgm_id,
                                                     dgminfo.sdgm_note));
}

// Stores each diagram under its own step, whichever step is on screen. One for the current step is
// also appended to the page at once; the others appear when show_StepDgms loads their step.
void TFrameBocRoomKit::keep_BocDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    if (dgminfo.sdgm_stdidx < 0)
        return;
    const ZQMornaSmcDgm_Info dgm = with_SenderInfo(dgminfo);
    // The count after adding serves as the number of the new entry.
    const int count = ScmDgm_BOC.add_SmcDgm(dgm.sdgm_stdidx, dgm);
    if (dgm.sdgm_stdidx == Now_StIdx)
        show_BocDgmEntry(count, dgm);
}

void TFrameBocRoomKit::open_BocDgm(const QString& scmid) {
    const ZQMornaSmcDgm_Info dgm = ScmDgm_BOC.get_SmcDgm(Now_StIdx, scmid);
    // The lookup returns a record even without a match, so comparing the ids is what tells a hit
    // from a miss.
    if (dgm.sdgm_id != scmid || dgm.sdgm_qpinfo.isEmpty())
        return;
    show_DgmDialog(dgm);
}

void TFrameBocRoomKit::follow_LiveStep(bool isregt) {
    // Someone studying alone is left on their step; only a board in ModeFollowLive carries the
    // pane along.
    if (get_BoardMode() == ModeFollowLive)
        show_StepDgms(get_BoardIndex(), isregt);
}

// Game information.

void TFrameBocRoomKit::show_GameInfoText(const QString& bkname, const QString& wtname,
                                         const QStringList& lines) {
    // These labels are also where the stake dialog and the stakes list read the players' names, so
    // they have to be set before either opens.
    Label_BlackName->setText(bkname);
    Label_WhiteName->setText(wtname);
    Memo_GmInfo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Users.

void TFrameBocRoomKit::ini_UserList() {
    // The last value takes two fifths of the column less 3 pixels: (330 - 3) * 2 / 5 = 130 in
    // whole numbers.
    Users = std::make_unique<TZQRoomUserList>(
        m_main, *ListView_RoomUser, m_chessType,
        TZQUserRowOptions::of_Kit(true, (BocKitRightWidth - 3) * 2 / 5));
    // A sort rearranges the rows, so the special order is applied again after it.
    Users->OnSorted = [this] { set_UserListGMOrder(); };
    Users->OnUserMenu = [this](const QString& usid, QPoint) { open_UserMenu(usid); };
}

const TZQGoUserInfo* TFrameBocRoomKit::get_User(const QString& usid) const {
    return TZQRoomUserList::find_User(m_main, usid);
}

bool TFrameBocRoomKit::has_UserRow(const QString& usid) const {
    return !usid.isEmpty() && Users->find_Row(usid);
}

QStringList TFrameBocRoomKit::get_UserIds() const {
    return Users->get_UserIds();
}

// Adding a user who already has a row refreshes that row, so repeated announcements make no
// duplicates. The second argument has no effect here.
void TFrameBocRoomKit::add_user(const TZQGoUserInfo* usinfo, bool) {
    if (!usinfo)
        return;
    if (has_UserRow(usinfo->user_id))
        Users->update_user(usinfo);
    else
        Users->append_Row(*usinfo, false);
}

void TFrameBocRoomKit::update_user(const TZQGoUserInfo* usinfo) {
    Users->update_user(usinfo);
}

void TFrameBocRoomKit::del_user(const QString& userid) {
    if (!userid.isEmpty())
        Users->del_user(userid);
}

// Takes ids alone and gets each user from the hall; an id the hall does not know is skipped, and
// without a hall nothing is added.
void TFrameBocRoomKit::add_userList(const QStringList& uslist) {
    for (const QString& usid : uslist)
        if (m_main.frame_hall)
            if (const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(usid))
                add_user(user, false);
}

void TFrameBocRoomKit::set_UserListGMOrder() {
    // Passes the own user and Usid_ListTop; without own user information the first id is empty.
    Users->set_GMOrder(m_main.USER_INFO ? m_main.USER_INFO->user_id : QString(), Usid_ListTop,
                       QString());
}

void TFrameBocRoomKit::ListView_RoomUserColumnClick(int column) {
    Users->sort_ByColumn(column);
}

// Collects the facts about the target and the own user, lets the room add its own, and then has
// the main window set up its shared menu and open it at the cursor.
void TFrameBocRoomKit::open_UserMenu(const QString& usid) {
    // Recorded before the checks, so it changes even when no menu opens.
    USID_SHOW = usid;
    if (usid.isEmpty() || !m_main.PopMenu_User)
        return;
    // The menu belongs to the main window, so the room and user it is for are noted there before
    // it opens.
    m_main.UsOpeMenu_rec = {get_RoomNum(), usid};
    const TZQGoUserInfo* target = get_User(usid);
    TZQUserMenuFacts f;
    f.targetKnown = target != nullptr;
    f.targetIsManager = target && target->user_type == TFrameHallLists::ManagerType;
    f.targetIsSelf = m_main.USER_INFO && usid == m_main.USER_INFO->user_id;
    f.targetBlocked = m_main.frame_hall->user_IsInPS(usid);
    f.targetFriend = m_main.frame_hall->get_UserInfo_InFD(usid) != nullptr;
    f.targetListed = has_UserRow(usid);
    f.selfIsManager =
        m_main.USER_INFO && m_main.USER_INFO->user_type == TFrameHallLists::ManagerType;
    // Must come before set_UserMenuOpe, which works from the completed facts.
    add_UserMenuFacts(f, usid);
    m_main.set_UserMenuOpe(f);
    m_main.PopMenu_User->popup(QCursor::pos());
}

// Bets.

void TFrameBocRoomKit::set_RM_Bet(int betstatus) {
    Panel_Bet->set_RM_Bet(betstatus);
}

void TFrameBocRoomKit::close_Stakes() {
    Panel_Bet->close_Stakes();
}

void TFrameBocRoomKit::set_RM_BetInfo(const TZQGOBetInfo& betinfo) {
    // The bar does not know the hall, so the room's state there is read anew at each call and
    // passed along.
    Panel_Bet->set_RM_BetInfo(betinfo, TZQPlayRoomStakes::hall_BetState(m_main, get_RoomNum()));
}

void TFrameBocRoomKit::update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                         const QString& betmoney) {
    Panel_Bet->update_RM_BetInfo(stcol, usid, usnick, betmoney,
                                 TZQPlayRoomStakes::hall_BetState(m_main, get_RoomNum()));
}

const TZQGOBetInfo* TFrameBocRoomKit::get_BetInfo() const {
    return Panel_Bet->get_BetInfo();
}

// The names are copies of the label texts and last until ask_Stake returns, so a change during the
// dialog does not affect it.
void TFrameBocRoomKit::begin_ToBet(const QString& usmoney) {
    // Anyone in a broadcast room may stake on either side.
    TZQPlayRoomStakes::ask_Stake(m_main, *this, *Panel_Bet, usmoney, Label_BlackName->text(),
                                 Label_WhiteName->text(), [](int) { return true; });
}

void TFrameBocRoomKit::show_RMBetInfo() {
    const TZQGOBetInfo* bets = Panel_Bet->get_BetInfo();
    // The bar's button checks for stakes already, but a direct call of this method may come before
    // any have arrived.
    if (!bets)
        return;
    TDialogBetInfo::show_For(m_main, Label_BlackName->text(), Label_WhiteName->text(), *bets);
}
