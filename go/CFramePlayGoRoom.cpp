/*
 * Builds and runs the window frame of one Go room: the board with its players column and tool
 * strip on the left, the information pane, user list, bet bar, chat and room buttons on the right.
 * The constructor makes the widgets first, then gives them fonts, captions and pictures, then
 * creates the game manager, and only then connects clicks, menus and timers to it. The board mode
 * lives in the manager, while the frame keeps the room type, the review flag and the ids of owner
 * and challenger. From these set_ButtonOpe works out which tools are enabled and get_MenuFacts
 * what the user menu may offer, so both have to run again after a change of state. Size changes
 * arrive through eventFilter, which lays out the side panels at once but leaves the board to the
 * next paint.
 */
#include "go/CFramePlayGoRoom.h"

#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQPlayRoomTitle.h"
#include "client/CZQRoomUserList.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoGamePlayManager.h"
#include "go/ZQGoBoardModes.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoUserInfo.h"
#include "rooms/bets/CFrameBetBar.h"
#include "rooms/bets/CZQPlayRoomStakes.h"
#include "rooms/play/CZQPlayersColumn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Counts twice: as the real width of the column and as part of BoardColumnNeed, so widening it
// also makes the right column shrink earlier.
constexpr int PlayersColumnWidth = 112;
// The widest the right column gets. crt_RoomButtons also derives the button widths from it, so a
// change here moves the point where two buttons fit side by side.
constexpr int RightColumnWidth = 260;
// The narrowest the column goes, which keeps a chat line to type in.
constexpr int RightColumnFloor = 190;
// The players and a 19-line board of 24-pixel cells with its margins.
constexpr int BoardColumnNeed = PlayersColumnWidth + 21 * 24;
constexpr int ResultInfoHeight = 203;
constexpr int ToolsHeight = 38;
// The review strip has two rows, 26 + 3 + 26 = 55 pixels with the gap between them, and so needs
// more height than the single row of game tools.
constexpr int ReviewToolsHeight = 62;
// Index into the background pictures of the resource set; set_PanelBtmSkin checks it against the
// list size before use.
constexpr int ToolBackground = 11;
constexpr int ButtonHeight = 26;
constexpr int ToolGap = 8;
constexpr int ToolButtonWidth = 60;
constexpr int PictureButton = 26;
constexpr int CornerButton = 18;
constexpr int ChatLength = 100;
// Put in front of each batch of lines that add_GameInfo writes, so that one report can be told
// from the next.
const QString InfoRule = QStringLiteral("----------");

QString number_Text(qint64 value) {
    return QString::number(value);
}

// "Nick ( level )", or nothing without a nickname.
QString player_Caption(const QString& nickname, int level) {
    // The empty result also reaches the window title, because get_FrameTitleInfo reads the players
    // back from the name labels.
    if (nickname.isEmpty())
        return {};
    // Nickname "Ann" with a level string of "3D" gives "Ann ( 3D )".
    return nickname + QStringLiteral(" ( ") + TZQGoUserInfo::getUserLevelString(level) +
           QStringLiteral(" )");
}

// Sets both roles because labels draw with WindowText and text fields with Text. It starts from
// the widget's own palette, so the other colours stay as they were.
void set_TextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

} // namespace

// The main form is kept by reference and has to outlive the frame. The order of the calls below
// matters, since each step uses what the earlier ones made.
TFramePlayGoRoom::TFramePlayGoRoom(TMainForm& main) : m_main(main) {
    setObjectName(QStringLiteral("TFramePlayGoRoom"));
    // Has to come first: everything after it goes through the widget pointers that are filled
    // here.
    crt_Controls();
    ini_FrameLook();
    // Needs Panel_Top to exist, and must itself exist before the event filters go in and before
    // set_ButtonOpe runs, as both reach into it without a null check.
    Mng_GamePlay = std::make_unique<TZQGoGamePlayManager>(Panel_Top, m_main.RES_MIX, 19);
    Is_PanelResize = false;
    Panel_Top->installEventFilter(this);
    Panel_LtTopBase->installEventFilter(this);
    Panel_Bottom->installEventFilter(this);
    // The two tool strips are watched for layout requests rather than for size, so that a button
    // shown, hidden or widened makes the strip wrap anew.
    for (QWidget* strip : {Panel_LeftBtomTools, Panel_ToDiscussBase})
        strip->installEventFilter(this);
    // The room starts as a player's room. The type is held here and in the manager, and the two
    // are set together to keep them equal, as in set_RMType_GMPlay.
    SFRM_TYPE = RoomTypePlayer;
    Mng_GamePlay->set_MNGType(RoomTypePlayer);
    set_ButtonOpe();
    set_RM_Bet(TFrameBetBar::StatusClosed);
    // The remaining steps attach the chat page, the clicks, the menus and the timers, which act on
    // the widgets and the manager made above.
    ini_ChatPage();
    connect_Buttons();
    connect_UserMenu();
    connect_GameButtons();
    connect_GameTimers();
    connect_ReviewButtons();
}

TFramePlayGoRoom::~TFramePlayGoRoom() {
    // The manager's layers live on the board panel; it goes before them.
    Mng_GamePlay.reset();
}

// Controls.

TZQImgGdiBitBtn* TFramePlayGoRoom::add_Button(QWidget* parent, const char* name, int width,
                                              int height) {
    // The parent owns the button through Qt. The width given is a starting value: ini_ButtonSkins
    // widens the captioned tools when their text needs more.
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, height);
    return button;
}

QLabel* TFramePlayGoRoom::add_Label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Nicknames and game texts go into these labels, so characters that look like markup have to
    // appear as they were typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void TFramePlayGoRoom::crt_Controls() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    crt_LeftColumn();
    crt_RightColumn();
    // The stretch of 1 gives the left side all the width that the held right column leaves over.
    root->addWidget(Panel_LeftBase, 1);
    root->addWidget(Panel_RightBase);
    crt_Menus();
    // The timers get their intervals here and are not started: 1000 ms makes one tick a second for
    // the first two, 30000 ms one every half minute for the third.
    Timer_Cal = new QTimer(this);
    Timer_Cal->setInterval(1000);
    Timer_DisCt = new QTimer(this);
    Timer_DisCt->setInterval(1000);
    Timer_HeatBeat = new QTimer(this);
    Timer_HeatBeat->setInterval(30000);
}

void TFramePlayGoRoom::crt_LeftColumn() {
    Panel_LeftBase = new QWidget(this);
    Panel_LeftBase->setObjectName(QStringLiteral("Panel_LeftBase"));
    auto* column = new QVBoxLayout(Panel_LeftBase);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The helper makes the area, its row and the players column in one go. The board panel is then
    // added to the same row with the stretch, so it takes what the fixed column leaves.
    const TZQPlayersColumn::Area area = TZQPlayersColumn::crt_Area(Panel_LeftBase, PlayersColumnWidth);
    Panel_LtTopBase = area.area;
    Panel_GMUsBase = area.column;
    crt_PlayersColumn();
    Panel_Top = new QWidget(Panel_LtTopBase);
    Panel_Top->setObjectName(QStringLiteral("Panel_Top"));
    // The corner buttons are children of the board panel but in no layout; Panel_TopResize2 puts
    // them in place whenever the panel changes size.
    Btn_ShowCodP = add_Button(Panel_Top, "Btn_ShowCodP", CornerButton, CornerButton);
    Btn_FullScreenP = add_Button(Panel_Top, "Btn_FullScreenP", CornerButton, CornerButton);
    Btn_ShowTools = add_Button(Panel_Top, "Btn_ShowTools", CornerButton, CornerButton);
    area.row->addWidget(Panel_Top, 1);

    crt_BottomTools();
    column->addWidget(Panel_LtTopBase, 1);
    column->addWidget(Panel_Bottom);
}

QWidget* TFramePlayGoRoom::crt_PlayerPanel(const char* name, QLabel*& face, QLabel*& nick,
                                           QLabel*& time, QLabel*& seconds, QLabel*& eaten,
                                           QLabel*& secondsCap, QLabel*& eatenCap) {
    // Both players share this builder, and the labels come back through the reference parameters,
    // so the caller's order of arguments decides which field gets which label.
    const TZQPlayersColumn::Panel made = TZQPlayersColumn::crt_Panel(Panel_GMUsBase, name);
    QWidget* panel = made.panel;
    QGridLayout* grid = made.grid;
    // Only "Panel_FstUser" gives the black set; any other name falls through to white.
    const QString prefix = QLatin1String(name) == QLatin1String("Panel_FstUser")
                               ? QStringLiteral("BK")
                               : QStringLiteral("WT");
    face = TZQPlayersColumn::crt_Face(panel, prefix == "BK" ? "Image_BKFace" : "Image_WTFace",
                                      m_main.RES_MIX);
    // The object names are spelled out in pairs because they do not follow one pattern: the stone
    // counts, for instance, are Label_BlackEAT and Label_WhiteEat.
    nick = add_Label(panel, prefix == "BK" ? "Label_BlackName" : "Label_WhiteName");
    nick->setWordWrap(true);
    time = add_Label(panel, prefix == "BK" ? "Label_BlackTime" : "Label_WhiteTime");
    secondsCap = add_Label(panel, prefix == "BK" ? "Lb_BkSctCtCap" : "Lb_WtSctCtCap");
    seconds = add_Label(panel, prefix == "BK" ? "Label_BlackSecCout" : "Label_WhiteSecCout");
    eatenCap = add_Label(panel, prefix == "BK" ? "Lb_BkEatCtCap" : "Lb_WtEatCtCap");
    eaten = add_Label(panel, prefix == "BK" ? "Label_BlackEAT" : "Label_WhiteEat");
    // Face, nickname and main time span both grid columns; below them the seconds and the eaten
    // stones each have a caption on the left and a value on the right.
    grid->addWidget(face, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(nick, 1, 0, 1, 2);
    grid->addWidget(time, 2, 0, 1, 2);
    grid->addWidget(secondsCap, 3, 0);
    grid->addWidget(seconds, 3, 1);
    grid->addWidget(eatenCap, 4, 0);
    grid->addWidget(eaten, 4, 1);
    panel->adjustSize();
    return panel;
}

void TFramePlayGoRoom::crt_PlayersColumn() {
    // The first panel is black's and the second white's, whoever owns the room; set_GmUsRmShowInfo
    // matches owner and challenger to the colours.
    Panel_FstUser = crt_PlayerPanel("Panel_FstUser", Image_BKFace, Label_BlackName,
                                    Label_BlackTime, Label_BlackSecCout, Label_BlackEAT,
                                    Lb_BkSctCtCap, Lb_BkEatCtCap);
    Panel_SctUser = crt_PlayerPanel("Panel_SctUser", Image_WTFace, Label_WhiteName,
                                    Label_WhiteTime, Label_WhiteSecCout, Label_WhiteEat,
                                    Lb_WtSctCtCap, Lb_WtEatCtCap);
    Panel_GmInfo = new QWidget(Panel_GMUsBase);
    Panel_GmInfo->setObjectName(QStringLiteral("Panel_GmInfo"));
    // Four pixels less than the column: 112 - 4 = 108.
    Panel_GmInfo->setFixedWidth(PlayersColumnWidth - 4);
    auto* info = new QVBoxLayout(Panel_GmInfo);
    info->setContentsMargins(2, 2, 2, 2);
    Label_LmtmInfo = add_Label(Panel_GmInfo, "Label_LmtmInfo");
    Label_SctTmInfo = add_Label(Panel_GmInfo, "Label_SctTmInfo");
    ShpLabel_DisCont = new TSShapeLabel(Panel_GmInfo);
    ShpLabel_DisCont->setObjectName(QStringLiteral("ShpLabel_DisCont"));
    ShpLabel_DisCont->setFixedHeight(30);
    info->addWidget(Label_LmtmInfo);
    info->addWidget(Label_SctTmInfo);
    info->addWidget(ShpLabel_DisCont);
    // The game's times wrap in the narrow column, which takes their height.
    for (QLabel* label : {Label_LmtmInfo, Label_SctTmInfo})
        label->setWordWrap(true);
    Panel_GmInfo->adjustSize();
    // The callback lays all three panels of the column out again, since a wrapped time text that
    // changes the height of this one also moves its neighbours.
    TZQFitColumn::hug(Panel_GmInfo, [this] { Panel_LtTopBaseResize(); });
}

void TFramePlayGoRoom::crt_BottomTools() {
    Panel_Bottom = new QWidget(Panel_LeftBase);
    Panel_Bottom->setObjectName(QStringLiteral("Panel_Bottom"));
    Panel_Bottom->setFixedHeight(ToolsHeight);
    // Created before the two strips because Qt stacks later siblings on top; made after them, the
    // background picture would cover the buttons.
    Image_LeftToolBase = add_Label(Panel_Bottom, "Image_LeftToolBase");

    Panel_LeftBtomTools = new QWidget(Panel_Bottom);
    Panel_LeftBtomTools->setObjectName(QStringLiteral("Panel_LeftBtomTools"));
    // The tools go on in a second line where the board's column is narrow;
    // the gap keeps one skinned caption clear of the next.
    auto* tools = new TZQFlowLayout(Panel_LeftBtomTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(ToolGap);
    // Each entry pairs the address of a member with its object name, so one loop can fill the
    // fields. The order of the table is also the order of the buttons on the strip.
    const std::pair<TZQImgGdiBitBtn**, const char*> gameTools[] = {
        {&Btn_Regret, "Btn_Regret"},       {&Btn_PassOne, "Btn_PassOne"},
        {&Btn_AppCalc, "Btn_AppCalc"},     {&Btn_SureDead, "Btn_SureDead"},
        {&Btn_CancelDead, "Btn_CancelDead"}, {&Btn_StandOff, "Btn_StandOff"},
        {&Btn_ToLoss, "Btn_ToLoss"},       {&Btn_BgDiscuss, "Btn_BgDiscuss"}};
    for (const auto& [field, name] : gameTools) {
        *field = add_Button(Panel_LeftBtomTools, name, ToolButtonWidth, ButtonHeight);
        tools->addWidget(*field);
    }
    Panel_LeftBtomTools->adjustSize();

    Panel_ToDiscussBase = new QWidget(Panel_Bottom);
    Panel_ToDiscussBase->setObjectName(QStringLiteral("Panel_ToDiscussBase"));
    // Two rows, each going on in a new line where the column is narrow.
    auto* rows = new QVBoxLayout(Panel_ToDiscussBase);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(3);
    auto* steps = new TZQFlowLayout;
    auto* review = new TZQFlowLayout;
    steps->setSpacing(3);
    review->setSpacing(ToolGap);
    rows->addLayout(steps);
    rows->addLayout(review);
    // Makes a picture button and appends it to the first row, so the order of the calls below is
    // the order on screen, with the jump field in between.
    const auto pictured = [&](const char* name) {
        TZQImgGdiBitBtn* button =
            add_Button(Panel_ToDiscussBase, name, PictureButton, PictureButton);
        steps->addWidget(button);
        return button;
    };
    // make_Steps asks for each step button by name; the number it passes along is not needed here,
    // because all pictures share one size.
    make_Steps([&](const char* name, int) { return pictured(name); });
    Edit_GoJump = new QLineEdit(Panel_ToDiscussBase);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setFixedWidth(40);
    Edit_GoJump->setMaxLength(4);
    // Takes digits only, at most four by the length limit above. The pattern also accepts an empty
    // field, so whoever reads the text has to expect one.
    Edit_GoJump->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), Edit_GoJump));
    steps->addWidget(Edit_GoJump);
    Btn_goJump = pictured("Btn_goJump");
    Btn_BKWTTrs = pictured("Btn_BKWTTrs");
    Btn_AddBlack = pictured("Btn_AddBlack");
    Btn_AddWhite = pictured("Btn_AddWhite");
    Btn_AddCht = pictured("Btn_AddCht");
    Btn_AddNum = pictured("Btn_AddNum");
    // The counterpart of pictured for the second row: it fills the field directly and uses the
    // minimum width, which the skinning may enlarge later.
    const auto captioned = [&](TZQImgGdiBitBtn*& field, const char* name) {
        field = add_Button(Panel_ToDiscussBase, name, ToolButtonWidth, ButtonHeight);
        review->addWidget(field);
    };
    captioned(Btn_ClearMark, "Btn_ClearMark");
    captioned(Btn_Study, "Btn_Study");
    captioned(Btn_Restore, "Btn_Restore");
    captioned(Btn_RecPower, "Btn_RecPower");
    captioned(Btn_DiscussOver, "Btn_DiscussOver");
    // Radio buttons with the same parent exclude one another, so checking one clears the other.
    // Black first is the starting choice.
    Rbt_BKFirst = new QRadioButton(Panel_ToDiscussBase);
    Rbt_BKFirst->setObjectName(QStringLiteral("Rbt_BKFirst"));
    Rbt_BKFirst->setChecked(true);
    Rbt_WTFirst = new QRadioButton(Panel_ToDiscussBase);
    Rbt_WTFirst->setObjectName(QStringLiteral("Rbt_WTFirst"));
    review->addWidget(Rbt_BKFirst);
    review->addWidget(Rbt_WTFirst);
    Label_ChgCap = add_Label(Panel_ToDiscussBase, "Label_ChgCap");
    Label_ChgUsNick = add_Label(Panel_ToDiscussBase, "Label_ChgUsNick");
    review->addWidget(Label_ChgCap);
    review->addWidget(Label_ChgUsNick);
    Panel_ToDiscussBase->adjustSize();
    // The frame opens with the game tools. set_PanelBtmSkin later shows one strip and hides the
    // other according to Is_Discuss.
    Panel_ToDiscussBase->hide();
}

void TFramePlayGoRoom::crt_RightColumn() {
    Panel_RightBase = new QWidget(this);
    Panel_RightBase->setObjectName(QStringLiteral("Panel_RightBase"));
    // Starts at full width; resizeEvent sets the real width once the frame's own size is known.
    TZQFitColumn::hold(Panel_RightBase, RightColumnWidth);
    auto* column = new QVBoxLayout(Panel_RightBase);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_RTTop = new QWidget(Panel_RightBase);
    Panel_RTTop->setObjectName(QStringLiteral("Panel_RTTop"));
    // With a height of zero the panel keeps its place at the top of the column without taking any
    // room.
    Panel_RTTop->setFixedHeight(0);

    Panel_RTMiddleBase = new QWidget(Panel_RightBase);
    Panel_RTMiddleBase->setObjectName(QStringLiteral("Panel_RTMiddleBase"));
    auto* middle = new QVBoxLayout(Panel_RTMiddleBase);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    Memo_ResultInfo = new QTextEdit(Panel_RTMiddleBase);
    Memo_ResultInfo->setObjectName(QStringLiteral("Memo_ResultInfo"));
    Memo_ResultInfo->setReadOnly(true);
    Memo_ResultInfo->setAcceptRichText(false);
    Memo_ResultInfo->setFixedHeight(ResultInfoHeight);
    // Lets the user share the height between the user list above and the bet bar and chat below;
    // the result pane stays outside it at a fixed height.
    Splitter2 = new QSplitter(Qt::Vertical, Panel_RTMiddleBase);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    ListView_RoomUser = new TZQReportListView(Splitter2);
    ListView_RoomUser->setObjectName(QStringLiteral("ListView_RoomUser"));
    auto* lower = new QWidget(Splitter2);
    auto* lowerColumn = new QVBoxLayout(lower);
    lowerColumn->setContentsMargins(0, 0, 0, 0);
    lowerColumn->setSpacing(0);
    // A plain widget in spite of its name: it offers no dragging and is simply the first item
    // above the chat pane.
    Splitter1 = new QWidget(lower);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    crt_BetBar();
    WBsw_ChatInfo = new platform::HtmlPane(lower);
    WBsw_ChatInfo->setObjectName(QStringLiteral("WBsw_ChatInfo"));
    lowerColumn->addWidget(Splitter1);
    lowerColumn->addWidget(WBsw_ChatInfo, 1);
    // Height is shared one to two between list and lower part, so 300 spare pixels go as 100 and
    // 200.
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 2);
    middle->addWidget(Memo_ResultInfo);
    middle->addWidget(Splitter2, 1);

    Panel_RTButtom = new QWidget(Panel_RightBase);
    Panel_RTButtom->setObjectName(QStringLiteral("Panel_RTButtom"));
    crt_RoomButtons(Panel_RTButtom);
    column->addWidget(Panel_RTTop);
    column->addWidget(Panel_RTMiddleBase, 1);
    column->addWidget(Panel_RTButtom);
}

void TFramePlayGoRoom::crt_RoomButtons(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    Edit_Chat = new QLineEdit(parent);
    Edit_Chat->setObjectName(QStringLiteral("Edit_Chat"));
    Edit_Chat->setMaxLength(ChatLength);
    Btn_PreChatMsg = add_Button(parent, "Btn_PreChatMsg", 46, ButtonHeight);
    Btn_ChatImgs = add_Button(parent, "Btn_ChatImgs", ButtonHeight, ButtonHeight);
    // The chat field spans three of the five grid columns and the two small buttons take one each;
    // the row of room buttons below spans all five.
    grid->addWidget(Edit_Chat, 0, 0, 1, 3);
    grid->addWidget(Btn_PreChatMsg, 0, 3);
    grid->addWidget(Btn_ChatImgs, 0, 4);
    // (260 - 8) / 2 = 126, so two buttons with the 2-pixel gap take 254 of the 256 pixels inside
    // the margins. At the floor of 190 only one fits on a line.
    const int width = (RightColumnWidth - 8) / 2;
    Btn_ROrbit = add_Button(parent, "Btn_ROrbit", width, ButtonHeight);
    Btn_RStudy = add_Button(parent, "Btn_RStudy", width, ButtonHeight);
    Btn_RShowNum = add_Button(parent, "Btn_RShowNum", width, ButtonHeight);
    Btn_RMenu = add_Button(parent, "Btn_RMenu", width, ButtonHeight);
    Btn_RExtRoom = add_Button(parent, "Btn_RExtRoom", width, ButtonHeight);
    // Two to a line in the column's own width (the captions of five do not
    // fit in one), one to a line where the column gives way to the board.
    auto* buttons = new TZQFlowLayout;
    buttons->setSpacing(2);
    for (TZQImgGdiBitBtn* button : {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu, Btn_RExtRoom})
        buttons->addWidget(button);
    grid->addLayout(buttons, 1, 0, 1, 5);
}

// The right column gives way before the board does: down to what its
// controls need, while the board's column is short of 24-pixel cells.
void TFramePlayGoRoom::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // BoardColumnNeed is 112 + 21 * 24 = 616. A frame 900 wide leaves 284, cut to 260; one of 850
    // leaves 234, used as it is; one of 780 leaves 164, raised to 190, and from there on the
    // board's side does the shrinking.
    TZQFitColumn::hold(Panel_RightBase, std::clamp(width() - BoardColumnNeed, RightColumnFloor,
                                                   RightColumnWidth));
}

void TFramePlayGoRoom::crt_Menus() {
    // Three menus are made here: one for a user in the list, one for the menu button of the room
    // and one for the chat pane. The frame owns them as their parent.
    PopMenu_User = new QMenu(this);
    PopMenu_User->setObjectName(QStringLiteral("PopMenu_User"));
    // Items are made without text; ini_Captions fills them in from the language dictionary, so a
    // new item needs an entry there as well.
    const auto item = [](QMenu* menu, QAction*& field, const char* name) {
        field = menu->addAction(QString());
        field->setObjectName(QLatin1String(name));
    };
    item(PopMenu_User, MenuUs_PlayApply, "MenuUs_PlayApply");
    item(PopMenu_User, MenuUs_Usinfo, "MenuUs_Usinfo");
    PopMenu_User->addSeparator();
    item(PopMenu_User, MenuUs_UsDisOwner, "MenuUs_UsDisOwner");
    PopMenu_User->addSeparator();
    item(PopMenu_User, MenuUs_UsAddFd, "MenuUs_UsAddFd");
    item(PopMenu_User, MenuUs_UsSetPris, "MenuUs_UsSetPris");
    PopMenu_User->addSeparator();
    item(PopMenu_User, MenuUs_SdMsg, "MenuUs_SdMsg");
    PopMenu_User->addSeparator();
    item(PopMenu_User, MenuUs_TrsMoney, "MenuUs_TrsMoney");
    PopMenu_User->addSeparator();
    item(PopMenu_User, MenuUs_TickOff, "MenuUs_TickOff");
    item(PopMenu_User, MenuUs_ForbidMsg, "MenuUs_ForbidMsg");
    item(PopMenu_User, MenuUs_PermitMsg, "MenuUs_PermitMsg");
    PopMenu_User->addSeparator();
    // A submenu's text and visibility belong to its menuAction, which is why other methods go
    // through that action instead of the menu itself.
    MenuUsMNG_FT = PopMenu_User->addMenu(QString());
    MenuUsMNG_FT->setObjectName(QStringLiteral("MenuUsMNG_FT"));
    item(MenuUsMNG_FT, MenuUsMNG_FBTAllChat, "MenuUsMNG_FBTAllChat");
    item(MenuUsMNG_FT, MenuUsMNG_FBTRmEnter, "MenuUsMNG_FBTRmEnter");
    item(MenuUsMNG_FT, MenuUsMNG_FBTPTCom, "MenuUsMNG_FBTPTCom");

    R_UsOptMenu = new QMenu(this);
    R_UsOptMenu->setObjectName(QStringLiteral("R_UsOptMenu"));
    Menu_CallMng = R_UsOptMenu->addMenu(QString());
    Menu_CallMng->setObjectName(QStringLiteral("Menu_CallMng"));
    item(Menu_CallMng, Menu_GmRogue, "Menu_GmRogue");
    item(Menu_CallMng, Menu_RmImpolite, "Menu_RmImpolite");
    Menu_MngJdgGmRes = R_UsOptMenu->addMenu(QString());
    Menu_MngJdgGmRes->setObjectName(QStringLiteral("Menu_MngJdgGmRes"));
    item(Menu_MngJdgGmRes, Menu_MngJdgBKWin, "Menu_MngJdgBKWin");
    item(Menu_MngJdgGmRes, Menu_MngJdgBKLoss, "Menu_MngJdgBKLoss");
    item(Menu_MngJdgGmRes, Menu_MngJdgHe, "Menu_MngJdgHe");

    PopMenu_WBOpe = new QMenu(this);
    PopMenu_WBOpe->setObjectName(QStringLiteral("PopMenu_WBOpe"));
    item(PopMenu_WBOpe, MnWBOpe_IncFtSz, "MnWBOpe_IncFtSz");
    item(PopMenu_WBOpe, MnWBOpe_DscFtSz, "MnWBOpe_DscFtSz");
    item(PopMenu_WBOpe, MnWBOpe_DftFtSz, "MnWBOpe_DftFtSz");
    item(PopMenu_WBOpe, MnWBOpe_ClrInfo, "MnWBOpe_ClrInfo");
}

// Look.

void TFramePlayGoRoom::ini_FrameLook() {
    // Any of the main form's fonts may be absent, in which case the default application font takes
    // its place.
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    for (QWidget* widget : {static_cast<QWidget*>(Label_BlackName),
                            static_cast<QWidget*>(Label_WhiteName),
                            static_cast<QWidget*>(Panel_GMUsBase),
                            static_cast<QWidget*>(Memo_ResultInfo),
                            static_cast<QWidget*>(ListView_RoomUser)})
        widget->setFont(normal);
    // The chat field, the review captions and the time texts get the larger font; the names, lists
    // and results above keep the normal one.
    for (QWidget* widget : {static_cast<QWidget*>(Edit_Chat), static_cast<QWidget*>(Label_ChgCap),
                            static_cast<QWidget*>(Label_ChgUsNick),
                            static_cast<QWidget*>(Label_LmtmInfo),
                            static_cast<QWidget*>(Label_SctTmInfo)})
        widget->setFont(big);
    set_TextColour(Label_ChgUsNick, Qt::red);
    QPalette memo = Memo_ResultInfo->palette();
    memo.setColor(QPalette::Text, Qt::white);
    memo.setColor(QPalette::Base, Qt::black);
    Memo_ResultInfo->setPalette(memo);
    // The font is copied before it is enlarged, so the main form's shared font stays as it is.
    QFont extra = m_main.SFT_XBIG ? *m_main.SFT_XBIG : QFont();
    extra.setPointSize(extra.pointSize() + 3);
    extra.setBold(true);
    ShpLabel_DisCont->setFont(extra);
    ShpLabel_DisCont->hide();
    // Captions have to be set before ini_ButtonSkins, which measures them to find the button
    // widths.
    ini_Captions();
    ini_UserList();
    ini_ButtonSkins();
    // The chat permission starts from the setting for the whole platform; set_RoomNum refines it
    // once the room is known.
    set_CanChat(m_main.IS_CanChatAll);
}

void TFramePlayGoRoom::ini_Captions() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // The table holds pointers to the dictionary's strings, so the texts are not copied on the way
    // to the buttons. The dictionary itself must be present, as it is used without a check.
    const std::pair<TZQImgGdiBitBtn*, const QString*> captioned[] = {
        {Btn_ROrbit, &d.CAP_ORBITJUDGE},    {Btn_RStudy, &d.CAP_STUDYGO},
        {Btn_RShowNum, &d.CAP_SHOWNUM},     {Btn_RMenu, &d.CAP_MENU},
        {Btn_RExtRoom, &d.CAP_EXITROOM},    {Btn_PreChatMsg, &d.PRECHAT_TITLE},
        {Btn_BgDiscuss, &d.CAP_BGDISCUSS},  {Btn_RecPower, &d.CAP_RECPOWER},
        {Btn_DiscussOver, &d.CAP_OVDISCUSS}, {Btn_Study, &d.CAP_STUDYPAUSE},
        {Btn_Restore, &d.CAP_STUDYRESTORE}, {Btn_ClearMark, &d.CAP_CLEARMARK},
        {Btn_Regret, &d.CAP_REGRET},        {Btn_PassOne, &d.CAP_PASSONE},
        {Btn_AppCalc, &d.CAP_APPCALC},      {Btn_SureDead, &d.CAP_SUREDEAD},
        {Btn_CancelDead, &d.CAP_CANCELDEAD}, {Btn_StandOff, &d.CAP_STANDOFF},
        {Btn_ToLoss, &d.CAP_TOLOSS}};
    for (const auto& [button, text] : captioned)
        button->set_Caption(*text);
    // Runs after the captions are set, because the hint of each room button is a copy of its
    // caption.
    for (TZQImgGdiBitBtn* button : {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu, Btn_RExtRoom})
        button->set_Hint(button->get_Caption());
    // These buttons show a picture or a sign instead of words, so the hint is the only text that
    // explains them.
    const std::pair<TZQImgGdiBitBtn*, const QString*> hinted[] = {
        {Btn_goStart, &d.HINT_GOSTART},     {Btn_goPres5, &d.HINT_GOPRES5},
        {Btn_goPres, &d.HINT_GOPRES},       {Btn_goNext, &d.HINT_GONEXT},
        {Btn_goNext5, &d.HINT_GONEXT5},     {Btn_goEnd, &d.HINT_GOEND},
        {Btn_goJump, &d.HINT_GOJUMP},       {Btn_BKWTTrs, &d.HINT_BKWTTRS},
        {Btn_AddBlack, &d.HINT_ADDBKSTONE}, {Btn_AddWhite, &d.HINT_ADDWTSTONE},
        {Btn_AddCht, &d.HINT_ADDCHT},       {Btn_AddNum, &d.HINT_ADDNUM},
        {Btn_ShowTools, &d.HINT_HIDETOOLBAR}, {Btn_ShowCodP, &d.HINT_BOARDCOD},
        {Btn_FullScreenP, &d.CAP_FULLSCREEN}};
    for (const auto& [button, text] : hinted)
        button->set_Hint(*text);
    Rbt_BKFirst->setText(d.CAP_STDOPE_BKFIRST);
    Rbt_WTFirst->setText(d.CAP_STDOPE_WTFIRST);
    // The blanks keep the caption apart from the number in the next grid column.
    const QString twoBlanks = QStringLiteral("  ");
    Lb_BkSctCtCap->setText(d.CAP_REMSECONDS + twoBlanks);
    Lb_WtSctCtCap->setText(d.CAP_REMSECONDS + twoBlanks);
    Lb_BkEatCtCap->setText(d.CAP_STONEDEADS + twoBlanks);
    Lb_WtEatCtCap->setText(d.CAP_STONEDEADS + twoBlanks);
    Label_ChgCap->setText(d.CAP_FUPANCHGNOWUS + QStringLiteral(" :"));

    // Submenus take part through their menuAction. Two entries can share a text: MENU_TICKOFFRM
    // serves both the owner's item and the manager's.
    const std::pair<QAction*, const QString*> items[] = {
        {MenuUs_PlayApply, &d.MENU_PLAYAPPLY},   {MenuUs_Usinfo, &d.MENU_USINFO},
        {MenuUs_UsAddFd, &d.MENU_ADDFD},         {MenuUs_UsSetPris, &d.MENU_ADDPRS},
        {MenuUs_SdMsg, &d.MENU_ZQDMSG},          {MenuUs_TrsMoney, &d.MENU_TRSMNY},
        {MenuUs_TickOff, &d.MENU_TICKOFFRM},     {MenuUs_ForbidMsg, &d.MENU_FORBIDMSG},
        {MenuUs_PermitMsg, &d.MENU_PERMITMSG},   {MenuUs_UsDisOwner, &d.CAP_GIVEPWOTHER},
        {MenuUsMNG_FT->menuAction(), &d.MENU_MNGOPCP},
        {MenuUsMNG_FBTAllChat, &d.MENU_FBTMSGALL}, {MenuUsMNG_FBTRmEnter, &d.MENU_TICKOFFRM},
        {MenuUsMNG_FBTPTCom, &d.MENU_TICKOFFPTFM},
        {Menu_MngJdgGmRes->menuAction(), &d.MENU_MNGOPCP},
        {Menu_MngJdgBKWin, &d.MENU_JDGBKWIN},    {Menu_MngJdgBKLoss, &d.MENU_JDGBKLOSS},
        {Menu_MngJdgHe, &d.MENU_JDGHE},          {Menu_CallMng->menuAction(), &d.MENU_CALLPTMNG},
        {Menu_GmRogue, &d.MENU_CMNG_GMROGUE},    {Menu_RmImpolite, &d.MENU_CMNG_RMIMPOLITE},
        {MnWBOpe_IncFtSz, &d.MENU_INCFTSIZE},    {MnWBOpe_DscFtSz, &d.MENU_DECFTSIZE},
        {MnWBOpe_DftFtSz, &d.MENU_DFTFTSIZE},    {MnWBOpe_ClrInfo, &d.MENU_CLRWBINFO}};
    for (const auto& [action, text] : items)
        action->setText(*text);
}

void TFramePlayGoRoom::ini_ButtonSkins() {
    // Without resources the buttons keep their captions and the widths they were made with.
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    for (TZQImgGdiBitBtn* button :
         {Btn_Regret, Btn_PassOne, Btn_AppCalc, Btn_SureDead, Btn_CancelDead, Btn_StandOff,
          Btn_ChatImgs, Btn_RecPower, Btn_Study, Btn_Restore, Btn_ClearMark, Btn_RStudy, Btn_ROrbit,
          Btn_RShowNum, Btn_RMenu})
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, normal, true, res);
    // Leaving the room and giving up the game get the second light skin and the larger font, which
    // sets them off from the ordinary tools.
    for (TZQImgGdiBitBtn* button : {Btn_RExtRoom, Btn_ToLoss})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, big, true, res);
    for (TZQImgGdiBitBtn* button : {Btn_BgDiscuss, Btn_DiscussOver})
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, normal, true, res);
    // White over its own dark picture: the column under it is pale.
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_PreChatMsg, normal, false, res);
    // Captions in their own font decide the width of the game tools.
    for (TZQImgGdiBitBtn* button : {Btn_Regret, Btn_PassOne, Btn_AppCalc, Btn_SureDead,
                                    Btn_CancelDead, Btn_StandOff, Btn_ToLoss, Btn_BgDiscuss,
                                    Btn_ClearMark, Btn_Study, Btn_Restore, Btn_RecPower,
                                    Btn_DiscussOver}) {
        // Measured with the font the skin has just set, so this loop has to follow the skinning. A
        // caption of 50 pixels gives 50 + 28 = 78, while one of 20 gives 48 and is raised to the
        // minimum of 60.
        const int caption = QFontMetrics(button->get_S_Font()).horizontalAdvance(button->get_Caption());
        button->setFixedWidth(qMax(ToolButtonWidth, caption + 28));
    }
    // Both strips take their size again now that the buttons have their final widths.
    Panel_LeftBtomTools->adjustSize();
    Panel_ToDiscussBase->adjustSize();

    const auto icon = &TZQGoDrawUtil::set_BtnIcon;
    icon(Btn_ChatImgs, res.BtnIconList, res.BtnIconAList, 2);
    icon(Btn_ShowTools, res.NormToolsBtnList, res.NormToolsBtnAList, 1);
    icon(Btn_ShowCodP, res.NormToolsBtnList, res.NormToolsBtnAList, 2);
    icon(Btn_FullScreenP, res.NormToolsBtnList, res.NormToolsBtnAList, 3);
    // The pictures are matched by position: the step buttons take 0 onwards in the order of
    // all_Steps, and the jump button takes the index that follows the last of them.
    int index = 0;
    for (TZQImgGdiBitBtn* button : all_Steps())
        icon(button, res.DirectBtnList, res.DirectBtnAList, index++);
    icon(Btn_goJump, res.DirectBtnList, res.DirectBtnAList, index);
    // The tool pictures run add black, add white, letter, number, then black and white in turn.
    index = 4;
    // Uses pictures 4 to 8 of the list whose pictures 1 to 3 went to the corner buttons above, so
    // the order of the buttons in this list has to match the pictures.
    for (TZQImgGdiBitBtn* button : {Btn_AddBlack, Btn_AddWhite, Btn_AddCht, Btn_AddNum, Btn_BKWTTrs})
        icon(button, res.NormToolsBtnList, res.NormToolsBtnAList, index++);
}

void TFramePlayGoRoom::ini_UserList() {
    User_List = std::make_unique<TZQRoomUserList>(m_main, *ListView_RoomUser, ChessKindGo);
    // After each sort of the list by the user, self, owner and challenger are handed over again
    // for the room's own order.
    User_List->OnSorted = [this] { set_UserListGMOrder(); };
    User_List->OnUserMenu = [this](const QString& usid, QPoint globalPos) {
        // Must be set before set_MenuOpe, which reads it for the menu facts; the item handlers
        // read it again when one of them is chosen.
        USID_SHOW = usid;
        set_MenuOpe();
        PopMenu_User->popup(globalPos);
    };
}

void TFramePlayGoRoom::connect_Buttons() {
    // The handlers look up the manager through this frame at the time of the click, so they hold
    // no pointer to it themselves.
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Mng_GamePlay->draw_boardcod(); };
    Btn_RShowNum->OnClick = [this](TZQImgGdiBitBtn*) { Mng_GamePlay->to_paintNum(); };
    Btn_ShowTools->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ShowToolsClick(); };
    Btn_RMenu->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RMenuClick(); };
    Btn_RStudy->OnClick = [this](TZQImgGdiBitBtn*) { crt_StudyWindow(); };
    Btn_ROrbit->OnClick = [this](TZQImgGdiBitBtn*) { to_ShowOrbitJudge(); };
    // The choice of who moves first takes effect only while moves are being tried; in a game or a
    // record the turn is left alone. The signal comes from the user's click and not from
    // setChecked in code.
    QObject::connect(Rbt_BKFirst, &QRadioButton::clicked, this, [this] {
        if (Mng_GamePlay->Now_Mod == GoModeTryMoves)
            Mng_GamePlay->Is_BlackTurn = true;
    });
    QObject::connect(Rbt_WTFirst, &QRadioButton::clicked, this, [this] {
        if (Mng_GamePlay->Now_Mod == GoModeTryMoves)
            Mng_GamePlay->Is_BlackTurn = false;
    });
}

// Layout.

bool TFramePlayGoRoom::eventFilter(QObject* watched, QEvent* event) {
    // Watched events are acted on here and then passed to the base class, so the panels still
    // handle them. On a resize event Qt has already given the widget its new size, so the handlers
    // can read it directly.
    if (watched == Panel_Top) {
        if (event->type() == QEvent::Resize)
            Panel_TopResize2();
        else if (event->type() == QEvent::Paint)
            Panel_TopPaint();
    } else if (watched == Panel_LtTopBase && event->type() == QEvent::Resize) {
        Panel_LtTopBaseResize();
    } else if (watched == Panel_Bottom && event->type() == QEvent::Resize) {
        set_PanelBtmSkin();
    } else if ((watched == Panel_LeftBtomTools || watched == Panel_ToDiscussBase) &&
               event->type() == QEvent::LayoutRequest) {
        // A tool shown, hidden or grown to its caption: the strip takes its lines again.
        set_PanelBtmSkin();
    }
    return QWidget::eventFilter(watched, event);
}

void TFramePlayGoRoom::Panel_TopPaint() {
    // Rebuilding the board waits for the paint: several resizes in a row, as when a window edge is
    // dragged, then cost one set_Resize instead of one each.
    if (!Is_PanelResize)
        return;
    // Cleared before the call, so that a further paint caused by set_Resize does not start the
    // work again.
    Is_PanelResize = false;
    Mng_GamePlay->set_Resize();
}

void TFramePlayGoRoom::Panel_TopResize2() {
    // The buttons move at once, while the board is only marked as out of date for Panel_TopPaint.
    TZQGoDrawUtil::place_BoardCornerButtons(Panel_Top, Btn_FullScreenP, Btn_ShowTools,
                                            Btn_ShowCodP);
    Is_PanelResize = true;
}

void TFramePlayGoRoom::Panel_LtTopBaseResize() {
    // Works from the current size of the whole area. It is called when that area is resized and
    // also from the callback set in crt_PlayersColumn, so it must not rely on a resize event being
    // under way.
    const int height = Panel_LtTopBase->height();
    TZQPlayersColumn::lay_Out(Panel_GMUsBase, PlayersColumnWidth, Panel_LtTopBase->width(), height,
                              height + 22, {Panel_FstUser, Panel_GmInfo, Panel_SctUser}, 2);
}

void TFramePlayGoRoom::set_PanelBtmSkin() {
    // Nothing is laid out while the tools are switched off. A change of Is_Discuss in that time is
    // picked up when Btn_ShowToolsClick shows the panel and calls this again. isHidden tests for
    // an explicit hide, so the layout also works before the window is on screen.
    if (Panel_Bottom->isHidden())
        return;
    QWidget* shown = Is_Discuss ? Panel_ToDiscussBase : Panel_LeftBtomTools;
    QWidget* hidden = Is_Discuss ? Panel_LeftBtomTools : Panel_ToDiscussBase;
    // This runs again on layout requests of the strips themselves; hiding a hidden widget or
    // showing a shown one changes nothing then.
    hidden->hide();
    shown->show();
    fit_ToolStrip(shown);
    // The background is optional: without resources, or with a list too short for the index, the
    // panel simply keeps its plain look.
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && ToolBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_LeftToolBase,
                                   QPixmap::fromImage(backgrounds->at(ToolBackground)));
}

void TFramePlayGoRoom::fit_ToolStrip(QWidget* strip) {
    TZQFlowLayout::place_Strip(strip, Panel_Bottom, 2, Is_Discuss ? ReviewToolsHeight : ToolsHeight);
    // Done after the strip has been placed, so the picture covers the panel at the size it has
    // then.
    Image_LeftToolBase->setGeometry(Panel_Bottom->rect());
}

void TFramePlayGoRoom::Btn_ShowToolsClick() {
    // isHidden is read before the call, so a hidden panel becomes visible and a visible one
    // hidden.
    Panel_Bottom->setVisible(Panel_Bottom->isHidden());
    set_PanelBtmSkin();
    // Passes the state after the switch, so that the button shows what a further click would do
    // from there.
    TZQGoDrawUtil::show_ToolsSwitch(Btn_ShowTools, *m_main.LANG_DIC, m_main.RES_MIX,
                                    !Panel_Bottom->isHidden());
}

void TFramePlayGoRoom::Btn_RMenuClick() {
    // Sets the visibility of both submenus first, as the test below depends on it. A manager who
    // is not looking on at a running game has neither, and then no menu opens.
    set_UserOptMenu();
    if (Menu_MngJdgGmRes->menuAction()->isVisible() || Menu_CallMng->menuAction()->isVisible())
        R_UsOptMenu->popup(Btn_RMenu->mapToGlobal(QPoint(0, -30)));
}

void TFramePlayGoRoom::open_StudyDialog(const std::function<void(TDialogGameLookOn&)>& fill) {
    // The inner lambda holds fill by reference, so it has to run before this method returns. The
    // room number is noted only when the dialog is really filled.
    TDialogGameLookOn::open_Held(m_main, get_RoomNum(), true, is_CanDgmMsg,
                                 [&](TDialogGameLookOn& dialog) {
                                     fill(dialog);
                                     m_main.study_PlayGmRoomNum = get_RoomNum();
                                 });
}

void TFramePlayGoRoom::crt_StudyWindow() {
    open_StudyDialog([this](TDialogGameLookOn& dialog) {
        // The dialog receives the moves as a text record, so it starts from the position at this
        // moment.
        dialog.ini_StonesInfo(get_GameSGFString());
        // Refreshing is offered to onlookers only: in a watcher's room while the game looked on at
        // is running, in a player's room to users who are neither owner nor challenger.
        if (SFRM_TYPE == RoomTypeWatcher ? Is_LkOnInGming : !is_SelfGmUser())
            dialog.set_CanRefresh();
    });
}

// The room-frame base.

void TFramePlayGoRoom::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_GamePlay->reset_GoImg(resmix);
}

int TFramePlayGoRoom::get_ChessType() {
    return ChessKindGo;
}

void TFramePlayGoRoom::game_goStone(int, int, int) {
    // What a stone sets off depends on the mode: in play it restarts the clocks, in counting it
    // shows the new count. The stone's coordinates and colour are not needed for either.
    if (get_BoardMode() == GoModePlaying)
        restart_Clocks();
    else if (get_BoardMode() == GoModeCounting)
        show_CountInfo();
    // Needed after every stone, since the turn has passed on and taking back a move may have
    // become possible or impossible.
    set_ButtonOpe();
}

void TFramePlayGoRoom::game_goMark(int, int, QChar) {}

void TFramePlayGoRoom::set_StoneSoundAffect(bool issd) {
    // The setting is kept in the frame as well as in the manager, and both copies have to change
    // together.
    IS_SDPLAY = issd;
    Mng_GamePlay->Is_SoundPlay = issd;
}

QString TFramePlayGoRoom::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Joins room and review state, the players with white first, and the terms of the game. The
    // names come from the labels and so include the level.
    return TZQPlayRoomTitle::get_Head(d, get_RoomNum(), d.CAP_CPGO_AB, Is_Discuss) +
           TZQPlayRoomTitle::get_Players(Label_WhiteName->text(), d.CAP_WHITE,
                                         Label_BlackName->text(), d.CAP_BLACK) +
           get_TermsTitle();
}

void TFramePlayGoRoom::set_RoomNum(int roomnum) {
    // The number is kept in the base class and in the manager, so changing it anywhere but here
    // would leave the two apart.
    TZQGoFrameInterface::set_RoomNum(roomnum);
    Mng_GamePlay->Room_ID = roomnum;
    const TZQGoRoomInfo* room = m_main.frame_hall->get_RoomInfo_InAll(roomnum);
    // A room that the hall does not know is given the bet value 1.
    set_RM_Bet(room ? room->is_bet : 1);
    // The owner is not subject to the list of rooms where chat is forbidden. This relies on
    // USER_ROOM, so the exception holds only if the owner has been set before the room number.
    if (!is_SelfOwner())
        set_CanChat(!m_main.is_InForbitChatRm(roomnum));
}

// Game states.

void TFramePlayGoRoom::set_GameReady() {
    set_ButtonOpe();
    Mng_GamePlay->Now_Mod = GoModeReady;
}

void TFramePlayGoRoom::set_GameArrange() {
    Mng_GamePlay->Now_Mod = GoModeArranging;
}

void TFramePlayGoRoom::set_RMType_GMPlay() {
    SFRM_TYPE = RoomTypePlayer;
    Mng_GamePlay->set_MNGType(RoomTypePlayer);
    set_ButtonOpe();
}

void TFramePlayGoRoom::set_Rule(const TZQGOGameRuleInfo& ruleinfo) {
    Mng_GamePlay->game_setRule(ruleinfo);
}

TZQGOGameRuleInfo TFramePlayGoRoom::get_Rule() {
    // Hands out a copy: changing it does not touch the running game, for which set_Rule is the
    // way.
    return *Mng_GamePlay->Game_Rule;
}

void TFramePlayGoRoom::set_GameCancel() {
    // Only the challenger goes and the owner stays, which lets the user menu offer the empty place
    // again once no game is running.
    USER_CHALLENGER.clear();
    add_GameInfo(m_main.LANG_DIC->MSG_GAMEPLAYCANCEL);
}

int TFramePlayGoRoom::get_BoardMode() const {
    return Mng_GamePlay->Now_Mod;
}

bool TFramePlayGoRoom::is_GameMode() const {
    // A paused game and one whose count has been accepted still count as running; ready,
    // arranging, record and trial modes do not.
    const int mode = get_BoardMode();
    return mode == GoModePlaying || mode == GoModeCounting || mode == GoModePaused ||
           mode == GoModeCountAccepted;
}

bool TFramePlayGoRoom::is_InGaming() {
    return is_GameMode();
}

bool TFramePlayGoRoom::is_SelfGmUser() const {
    // The tests for empty ids matter: without them a missing player would match a self id that is
    // itself still empty.
    return (!USER_ROOM.isEmpty() && is_SelfId(USER_ROOM)) ||
           (!USER_CHALLENGER.isEmpty() && is_SelfId(USER_CHALLENGER));
}

int TFramePlayGoRoom::get_GameStones() const {
    // Moves of a record under review are not reported as game stones, although the same history
    // holds them; get_GameStoneList makes no such distinction.
    if (!is_GameMode())
        return 0;
    return int(Mng_GamePlay->Logic_Board->play_history.stone_id.size());
}

int TFramePlayGoRoom::get_GameRoad() {
    return Mng_GamePlay->Go_Road;
}

int TFramePlayGoRoom::get_YieldSize() {
    return Mng_GamePlay->Game_Rule->yield_count;
}

QList<TZQGoStone> TFramePlayGoRoom::get_GameStoneList() {
    return Mng_GamePlay->Logic_Board->play_history.stone_id;
}

// Players.

bool TFramePlayGoRoom::is_SelfId(const QString& userid) const {
    return userid == m_main.get_SelfUserId();
}

bool TFramePlayGoRoom::is_SelfOwner() const {
    return !USER_ROOM.isEmpty() && is_SelfId(USER_ROOM);
}

const TZQGoUserInfo* TFramePlayGoRoom::get_KnownUser(const QString& userid) const {
    // Null means an empty id or a user the hall does not know, so callers have to test for it. The
    // own record comes from the main form and needs no hall entry. The pointer refers to a record
    // held there, which the caller must not delete.
    if (userid.isEmpty())
        return nullptr;
    if (is_SelfId(userid))
        return m_main.USER_INFO;
    return m_main.frame_hall->get_UserInfo_InAll(userid);
}

void TFramePlayGoRoom::set_GmUsRmShowInfo(const QString& ownerid, const QString& rivalid,
                                          const QString& bkusnick, const QString& wtusnick,
                                          int bklevel, int wtlevel, bool ownisblack) {
    // Someone may play here without being known to the hall. Such an id goes into
    // Unlisted_PlayerIds and the matching field stays empty, while the name label still shows the
    // nickname received. With a known owner and an unknown challenger, USER_CHALLENGER is empty
    // and the list holds one id.
    const TZQGoUserInfo* owner = get_KnownUser(ownerid);
    const TZQGoUserInfo* rival = get_KnownUser(rivalid);
    USER_ROOM = owner ? ownerid : QString();
    USER_CHALLENGER = rival ? rivalid : QString();
    // Emptied first, so that ids from an earlier pair of players do not linger.
    Unlisted_PlayerIds.clear();
    for (const auto& [usid, known] : {std::pair(ownerid, owner), std::pair(rivalid, rival)})
        if (!usid.isEmpty() && !known)
            Unlisted_PlayerIds << usid;
    bk_nickname_show = bkusnick;
    wt_nickname_show = wtusnick;
    bk_level_show = bklevel;
    wt_level_show = wtlevel;
    Label_BlackName->setText(player_Caption(bkusnick, bklevel));
    Label_WhiteName->setText(player_Caption(wtusnick, wtlevel));
    // Faces need the user record, so an unknown player's picture is left as it was. The rival
    // always has the colour opposite to the owner: with ownisblack false the owner's face goes to
    // white and the rival's to black.
    if (owner)
        set_UsFace(owner->user_faceid, ownisblack);
    if (rival)
        set_UsFace(rival->user_faceid, !ownisblack);
}

void TFramePlayGoRoom::set_UsFace(const QString& fcid, bool isblack) {
    TZQPlayersColumn::show_Face(isblack ? Image_BKFace : Image_WTFace, m_main.RES_MIX, fcid);
}

void TFramePlayGoRoom::add_Mainuser(const TZQGoUserInfo* room_us, const TZQGoUserInfo* chang_us) {
    // A null pointer clears the place, so both arguments describe the new state completely and not
    // just a change.
    USER_ROOM = room_us ? room_us->user_id : QString();
    USER_CHALLENGER = chang_us ? chang_us->user_id : QString();
    // Inserted at the top in turn, so the owner ends first.
    if (chang_us && !get_UserListItem(chang_us->user_id))
        User_List->add_user(chang_us, true);
    if (room_us && !get_UserListItem(room_us->user_id))
        User_List->add_user(room_us, true);
}

void TFramePlayGoRoom::add_userList(const QStringList& uslist) {
    if (uslist.isEmpty())
        return;
    // The first id in the list is the owner. If that user is unknown, USER_ROOM ends up empty,
    // while the others are still gone through.
    const TZQGoUserInfo* owner = get_KnownUser(uslist.first());
    USER_ROOM = owner ? owner->user_id : QString();
    if (owner)
        User_List->add_user(owner);
    for (qsizetype k = 1; k < uslist.size(); ++k)
        add_user(get_KnownUser(uslist[k]), false);
}

void TFramePlayGoRoom::set_RMUserOwner(const TZQGoUserInfo* usinfo) {
    USER_ROOM = usinfo ? usinfo->user_id : QString();
}

bool TFramePlayGoRoom::set_UserChallangeInRoom(const QString& usid) {
    // One cannot be one's own challenger. On this and on an unknown user the previous challenger
    // stays, and do_PlayApply sends nothing.
    if (is_SelfId(usid))
        return false;
    const TZQGoUserInfo* user = m_main.frame_hall->get_UserInfo_InAll(usid);
    if (!user)
        return false;
    USER_CHALLENGER = usid;
    return true;
}

// The user list.

TZQReportListView::Item* TFramePlayGoRoom::get_UserListItem(const QString& userid) const {
    return User_List->find_Row(userid);
}

void TFramePlayGoRoom::add_user(const TZQGoUserInfo* usinfo, bool) {
    // The flag in the signature is not used here; callers who need a user at the top of the list,
    // such as add_Mainuser, go to User_List directly.
    User_List->add_user(usinfo);
}

void TFramePlayGoRoom::update_user(const TZQGoUserInfo* usinfo) {
    User_List->update_user(usinfo);
}

void TFramePlayGoRoom::del_UserListItem(const QString& userid) {
    User_List->del_user(userid);
}

void TFramePlayGoRoom::del_user(const QString& userid) {
    del_UserListItem(userid);
    Unlisted_PlayerIds.removeAll(userid);
    // Both roles are worked out before any field is cleared, because is_SelfGmUser below reads the
    // same two fields.
    const bool owner = !USER_ROOM.isEmpty() && userid == USER_ROOM;
    const bool challenger = !USER_CHALLENGER.isEmpty() && userid == USER_CHALLENGER;
    // When either player leaves, the rest between games ends for this user too, but only if this
    // user is one of the two.
    if ((owner || challenger) && is_SelfGmUser())
        m_main.USIs_GmRsting = false;
    if (owner) {
        USER_ROOM.clear();
        // A review does not go on without its owner. USER_ROOM is already empty here, so
        // is_SelfOwner is false for whatever this call sets off.
        set_ToDiscuss(false);
    }
    if (challenger)
        USER_CHALLENGER.clear();
}

void TFramePlayGoRoom::set_UserListGMOrder() {
    // Passes the ids as they are now, so it has to run again after owner or challenger changes for
    // the order to follow.
    User_List->set_GMOrder(m_main.get_SelfUserId(), USER_ROOM, USER_CHALLENGER);
}

// The information pane.

void TFramePlayGoRoom::add_GameInfo(const QString& info) {
    add_GameInfo(QStringList{info});
}

void TFramePlayGoRoom::add_GameInfo(const QStringList& infolist) {
    // Without this check an empty list would still leave a lone rule in the pane.
    if (infolist.isEmpty())
        return;
    // Lines hold names and record texts from outside: never read as markup.
    QTextCursor end(Memo_ResultInfo->document());
    // A cursor of its own is used instead of the pane's, so text the user has selected stays
    // selected while lines are added.
    end.movePosition(QTextCursor::End);
    // A batch of two lines adds three paragraphs, the rule first.
    for (const QString& line : QStringList{InfoRule} + infolist) {
        // A new paragraph is opened before each line except in an empty document, which avoids a
        // blank line at the top and at the end.
        if (!Memo_ResultInfo->document()->isEmpty())
            end.insertBlock();
        end.insertText(line);
    }
    // Scrolls to the newest line even if the user had scrolled back.
    QScrollBar* bar = Memo_ResultInfo->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Tools.

void TFramePlayGoRoom::set_ButtonOpe() {
    // Derives every state anew instead of changing single buttons, so it can be called at any time
    // and as often as needed. It has to be called after a change of mode, turn, review, owner or
    // room type.
    const int mode = get_BoardMode();
    const bool player = SFRM_TYPE == RoomTypePlayer;
    const bool playing = player && mode == GoModePlaying;
    const bool ownTurn = playing && Mng_GamePlay->Game_Turn;
    const bool counting = player && mode == GoModeCounting;
    const bool orbit = Mng_GamePlay->Game_Rule->orbit_judge;
    const bool owner = is_SelfOwner();
    // Having the record in hand is separate from owning the room: the owner can be without it, and
    // Btn_RecPower is enabled in just that case.
    const bool controls = Is_Discuss && Mng_GamePlay->Is_DiscussOwner;
    // The two are never true together. While the record is shown one can step both ways and start
    // a trial; during a trial only stepping back remains, along with the stone and mark tools and
    // the way back to the record.
    const bool recordSteps = controls && mode == GoModeRecord;
    const bool trySteps = controls && mode != GoModeRecord;
    const bool watcher = SFRM_TYPE == RoomTypeWatcher;
    const bool showsMoves = Is_Discuss || watcher || playing;

    // Widget and condition stand side by side, so a new tool needs one line here. Of the game
    // tools only Btn_ToLoss is open on the opponent's turn; Btn_Regret needs remaining takebacks
    // as well as a move that can be taken back.
    const std::pair<QWidget*, bool> rules[] = {
        {Btn_ToLoss, playing},
        {Btn_Regret, ownTurn && Reg_Count > 0 && Mng_GamePlay->can_DoRegret()},
        {Btn_PassOne, ownTurn},
        {Btn_AppCalc, ownTurn},
        {Btn_StandOff, ownTurn},
        {Btn_SureDead, counting},
        {Btn_CancelDead, counting},
        {Btn_RShowNum, showsMoves},
        {Btn_ROrbit, Is_Discuss || ((watcher || playing) && orbit)},
        {Btn_RStudy, Is_Discuss || !is_InGaming()},
        {Btn_goStart, controls},
        {Btn_goPres5, controls},
        {Btn_goPres, controls},
        {Btn_goNext, recordSteps},
        {Btn_goNext5, recordSteps},
        {Btn_goEnd, recordSteps},
        {Btn_goJump, recordSteps},
        {Btn_Study, recordSteps},
        {Btn_Restore, trySteps},
        {Btn_BKWTTrs, trySteps},
        {Btn_AddBlack, trySteps},
        {Btn_AddWhite, trySteps},
        {Btn_AddCht, trySteps},
        {Btn_AddNum, trySteps},
        {Btn_ClearMark, trySteps},
        {Rbt_BKFirst, trySteps},
        {Rbt_WTFirst, trySteps},
        {Btn_BgDiscuss, owner && is_candiscuss && mode != GoModePlaying && mode != GoModeCounting},
        {Btn_DiscussOver, owner && Is_Discuss},
        {Btn_RecPower, owner && Is_Discuss && !Mng_GamePlay->Is_DiscussOwner},
    };
    for (const auto& [control, enabled] : rules)
        control->setEnabled(enabled);
    // Others do not see these tools at all. Showing or hiding them changes the strip's layout,
    // which eventFilter answers by wrapping the strip again.
    for (QWidget* ownerTool : {Btn_BgDiscuss, Btn_DiscussOver, Btn_RecPower})
        ownerTool->setVisible(owner);
}

// Menus.

TZQUserMenuFacts TFramePlayGoRoom::get_MenuFacts() const {
    // The list supplies the facts about the user; the lines after it add what only the room knows.
    TZQUserMenuFacts f = User_List->menu_Facts(USID_SHOW);
    // An empty USER_ROOM must not match an empty USID_SHOW, or nobody would pass for the owner.
    f.targetIsOwner = !USER_ROOM.isEmpty() && USID_SHOW == USER_ROOM;
    f.targetIsChallenger = !USER_CHALLENGER.isEmpty() && USID_SHOW == USER_CHALLENGER;
    f.selfOwnsRoom = is_SelfOwner();
    // A challenger can be taken only in a player's room with the place free and no game running,
    // paused or being counted.
    f.roomTakesChallenger = SFRM_TYPE == RoomTypePlayer && USER_CHALLENGER.isEmpty() &&
                            !is_GameMode();
    f.inReview = Is_Discuss;
    return f;
}

void TFramePlayGoRoom::set_MenuOpe() {
    // Notes room and user in the main form before the menu opens; on_UserItem does so again when
    // an item is chosen.
    m_main.UsOpeMenu_rec = {get_RoomNum(), USID_SHOW};
    TZQUserMenuRules::set_MenuOpe(menu_Items(), get_MenuFacts());
}

void TFramePlayGoRoom::set_UserOptMenu() {
    // Reads the own user record without a null check, so it must be present by the time the menu
    // is used.
    const bool manager = m_main.USER_INFO->user_type == TFrameHallLists::ManagerType;
    for (QMenu* submenu : {Menu_CallMng, Menu_MngJdgGmRes})
        submenu->menuAction()->setEnabled(true);
    // The submenus exclude each other: ordinary users can call a manager, and a manager can judge
    // the result, but only while looking on at a running game.
    Menu_CallMng->menuAction()->setVisible(!manager);
    Menu_MngJdgGmRes->menuAction()->setVisible(manager && Is_LkOnInGming);
}

void TFramePlayGoRoom::send_Trs(int trsid, const QStringList& params) const {
    // Without a connection the request is dropped silently; it is neither queued nor reported to
    // the caller.
    if (m_main.is_Connected())
        TZQGONETTransActionRoot::do_SendTrs(m_main.get_NetContext(), trsid, params);
}

void TFramePlayGoRoom::on_UserItem(QAction* item, std::function<void(const QString&)> action) {
    QObject::connect(item, &QAction::triggered, this, [this, action = std::move(action)] {
        // Read when the item is chosen and not when it is connected, so one connection serves
        // every user. The local copy keeps the id steady should USID_SHOW change while the action
        // runs.
        const QString usid = USID_SHOW;
        // The row or pane may name someone who has gone since the menu opened.
        if (usid.isEmpty() || (!get_UserListItem(usid) && !get_KnownUser(usid)))
            return;
        m_main.UsOpeMenu_rec = {get_RoomNum(), usid};
        action(usid);
    });
}

void TFramePlayGoRoom::do_PlayApply(const QString& usid) {
    // For a user on whom user_IsInPS is true no request goes out; the command is answered locally
    // through the main form instead.
    if (m_main.frame_hall->user_IsInPS(usid)) {
        m_main.do_ReceiveUsCmd(usid, QStringLiteral("ps_03"));
        return;
    }
    // The challenger is entered before the request is sent and before any answer to it. A refusal,
    // for oneself or an unknown user, sends nothing.
    if (set_UserChallangeInRoom(usid))
        send_Trs(1412, {number_Text(get_RoomNum()), usid});
}

void TFramePlayGoRoom::connect_UserMenu() {
    // The lambdas below capture the main form itself through this reference and not the local
    // name, so they stay valid after the method has returned.
    TMainForm& main = m_main;
    // Asks for the room number at each click, since these connections are made in the constructor,
    // before set_RoomNum has been called.
    const auto room = [this] { return get_RoomNum(); };
    on_UserItem(MenuUs_PlayApply, [this](const QString& usid) { do_PlayApply(usid); });
    on_UserItem(MenuUs_Usinfo, [&main](const QString& usid) { main.dotrs_ReqUserInfo(usid, true); });
    on_UserItem(MenuUs_UsDisOwner, [this](const QString& usid) { do_HandOverReview(usid); });
    on_UserItem(MenuUs_UsAddFd, [&main](const QString& usid) {
        main.dotrs_ReqAddUserToSAct(TFrameHall::UsersFriends, usid);
    });
    on_UserItem(MenuUs_UsSetPris, [&main](const QString& usid) {
        main.dotrs_ReqAddUserToSAct(TFrameHall::UsersBlocked, usid);
    });
    on_UserItem(MenuUs_SdMsg, [&main](const QString& usid) { main.dotrs_ShowReqSdMsgDlg(usid); });
    on_UserItem(MenuUs_TrsMoney, [&main](const QString& usid) {
        // No transfer is requested for a user on whom user_IsInPS is true; the click then has no
        // effect.
        if (!main.frame_hall->user_IsInPS(usid))
            main.dotrs_ReqAppTrsVirMoney(usid);
    });
    on_UserItem(MenuUs_TickOff, [&main, room](const QString& usid) {
        main.dotrs_UserReqTickOffRm(room(), usid);
    });
    on_UserItem(MenuUs_ForbidMsg, [&main, room](const QString& usid) {
        main.dotrs_UserReqForbidMsg(room(), usid);
    });
    on_UserItem(MenuUs_PermitMsg, [&main, room](const QString& usid) {
        main.dotrs_UserReqPermitMsg(room(), usid);
    });
    on_UserItem(MenuUsMNG_FBTAllChat, [&main](const QString& usid) {
        main.dotrs_UserReqForbidMsgPtFormByMng(usid);
    });
    on_UserItem(MenuUsMNG_FBTRmEnter, [&main, room](const QString& usid) {
        main.dotrs_UserReqTickOffRmByMng(room(), usid);
    });
    on_UserItem(MenuUsMNG_FBTPTCom, [&main](const QString& usid) {
        main.dotrs_UserReqTickOffPtFormByMng(usid);
    });
    const std::pair<QAction*, int> calls[] = {{Menu_GmRogue, 1}, {Menu_RmImpolite, 2}};
    // These items concern the room and not a chosen user, so they skip on_UserItem and its check.
    // The reason is captured by an initialiser because C++17 does not allow a structured binding
    // to be captured directly.
    for (const auto& [item, reason] : calls)
        QObject::connect(item, &QAction::triggered, this,
                         [&main, room, reason = reason] { main.dotrs_USCallNTMNG(room(), reason); });
    // The verdict is seen from black's side: 1 when black wins, 2 when black loses, 3 for the
    // remaining item.
    const std::pair<QAction*, int> verdicts[] = {
        {Menu_MngJdgBKWin, 1}, {Menu_MngJdgBKLoss, 2}, {Menu_MngJdgHe, 3}};
    for (const auto& [item, verdict] : verdicts)
        QObject::connect(item, &QAction::triggered, this, [&main, room, verdict = verdict] {
            main.dotrs_NTMngJdgGMLoss(room(), verdict);
        });
}
