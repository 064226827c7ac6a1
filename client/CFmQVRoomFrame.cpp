/*
 * Builds the widgets of a room frame for one of three game descriptions and keeps them placed as
 * the window changes size. The constructor makes the left side, the right side and the menus in
 * that order, then hands the finished controls to the chat pane, so later steps rely on pointers
 * set by earlier ones. Resize events of the left panel and the board panel arrive through
 * eventFilter and drive the placement, whose arithmetic sits in a static function that touches no
 * widget. Received chat lines and clicks on names pass through the chat pane, while the main
 * window supplies the line builder and the shared user menu.
 */
#include "client/CFmQVRoomFrame.h"

#include "client/CFrameHall.h"
#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "client/CZQUserMenuRules.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtGui/QColor>
#include <QtGui/QCursor>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

constexpr int QVPlayersMinWidth = 112;
// 112 - 4 = 108, which leaves QVPlayersEdge (2) free on both sides when the column has its minimum
// width.
constexpr int QVPlayerWidth = QVPlayersMinWidth - 4;
constexpr int QVPlayersEdge = 2;
constexpr int QVTopPlayerTop = 3;
constexpr int QVRightWidth = 260;
constexpr int QVButtonHeight = 26;
constexpr int QVCornerButton = 18;
constexpr int QVChatLength = 100;
// These are positions in picture lists. The first two index NormToolsBtnList and QVChatFacesIcon
// indexes BtnIconList, so the two equal values of 2 select different pictures.
constexpr int QVShowCodPicture = 2;
constexpr int QVFullScreenPicture = 3;
constexpr int QVChatFacesIcon = 2;
const QColor QVMemoColour(236, 244, 236);

int qv_GoBoardSide(int height) {
    return height + 22;
}

// The division comes first and drops the remainder, so the side grows in steps of 9. A height of
// 605 gives 60 * 9 + 22 = 562, where multiplying first would give 566.
int qv_CChsBoardSide(int height) {
    return height / 10 * 9 + 22;
}

// Same scheme with 9 and 8: a height of 605 gives 67 * 8 + 22 = 558.
int qv_IChsBoardSide(int height) {
    return height / 9 * 8 + 22;
}

// Plain text format keeps names and captions from being read as markup. The label belongs to its
// parent.
QLabel* qv_Label(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The values follow the field order of TZQQVRoomGame. Captions are stored as member pointers, so
// the words are looked up in the dictionary when a room needs them. A frame keeps a reference to
// its description, which therefore has to outlive it.
const TZQQVRoomGame TFmQVRoomFrame::GameGo{ChessKindGo,        &TZQGOLangDic::QVGM_RMTIT_GO,
                                           qv_GoBoardSide,     false,
                                           &TZQGOLangDic::CAP_BLACK, &TZQGOLangDic::CAP_WHITE};
// Here the first player's panel goes to the bottom, and the black word that names Go's first
// player names the second one.
const TZQQVRoomGame TFmQVRoomFrame::GameCChs{ChessKindCChs,     &TZQGOLangDic::QVGM_RMTIT_CC,
                                             qv_CChsBoardSide,  true,
                                             &TZQGOLangDic::CAP_RED, &TZQGOLangDic::CAP_BLACK};
const TZQQVRoomGame TFmQVRoomFrame::GameIChs{ChessKindIChs,     &TZQGOLangDic::QVGM_RMTIT_IC,
                                             qv_IChsBoardSide,  true,
                                             &TZQGOLangDic::CAP_WHITE, &TZQGOLangDic::CAP_BLACK};

// Splits the width left over beside the board: a third widens the players' column and the rest
// stays with the board panel. The caller passes as bottomHeight the height of whichever player
// panel ends up at the bottom.
TFmQVRoomFrame::PlayersLayout TFmQVRoomFrame::get_PlayersLayout(const TZQQVRoomGame& game,
                                                                QSize area, int playerWidth,
                                                                int usersHeight, int infoHeight,
                                                                int bottomHeight) {
    // For Go in an area of 1000 x 600 this is 1000 - 112 - 622 = 266. The column becomes 266 / 3 +
    // 112 = 200 wide, and panels of 108 start at 200 - 108 - 2 = 90, against the column's right
    // edge. At 700 x 600 the result is negative, so the column keeps its minimum of 112 and the
    // panels start at 2.
    const int spare = area.width() - QVPlayersMinWidth - game.boardSide(area.height());
    PlayersLayout at{QVPlayersMinWidth, QVPlayersEdge, 0, 0, 0};
    if (spare > 0) {
        at.width = spare / 3 + QVPlayersMinWidth;
        at.left = at.width - playerWidth - QVPlayersEdge;
    }
    // Centres the information panel: 600 high with a panel of 100 gives 250. The value turns
    // negative when the panel is taller than the column.
    at.infoTop = (usersHeight - infoHeight) / 2;
    // With a column of 600 and a bottom panel of 180 the panel starts at 418, ending 2 pixels
    // above the edge.
    const int bottom = usersHeight - bottomHeight - QVPlayersEdge;
    at.firstTop = game.firstAtBottom ? bottom : QVTopPlayerTop;
    at.secondTop = game.firstAtBottom ? QVTopPlayerTop : bottom;
    return at;
}

TFmQVRoomFrame::TFmQVRoomFrame(TMainForm& main, int roomtype, const TZQQVRoomGame& game)
    : m_main(main), m_game(game), m_roomType(roomtype) {
    // Child widgets inherit this font unless they set their own, and ini_Captions falls back on it
    // when SFT_XBIG is missing.
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The two calls create m_leftColumn and Panel_RgtBase, which go into the root layout next, so
    // they have to run before it.
    crt_LeftSide();
    crt_RightSide();
    root->addLayout(m_leftColumn, 1);
    root->addWidget(Panel_RgtBase);
    crt_Menus();
    ini_Captions();
    // The filters go in after both sides are complete, because the handlers use the player panels,
    // Panel_GmInfo and the corner buttons without testing for null.
    Panel_LftBase->installEventFilter(this);
    Panel_BoardBase->installEventFilter(this);
    // Initialised by position, so the order must match the fields of Controls. The menu and its
    // four actions come from crt_Menus and would still be null before that call.
    TZQRoomChatPane::Controls chat{WBsw_ChatInfo,   Edit_Chat,       Btn_ChatImgs,
                                   Btn_PreChatMsg,  PopMenu_WBOpe,   MnWBOpe_IncFtSz,
                                   MnWBOpe_DscFtSz, MnWBOpe_DftFtSz, MnWBOpe_ClrInfo};
    Chat_Pane = new TZQRoomChatPane(m_main, *this, m_game.chessKind, chat);
    // The input row is shown, but these rooms send nothing.
    Chat_Pane->Is_InputActive = false;
    Chat_Pane->OnUserClick = [this](const QString& usid) { open_UserMenu(usid); };
    // The lambda makes the virtual call at click time, so a derived room's show_BoardCoordinates
    // runs although the handler is set in the base constructor.
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { show_BoardCoordinates(); };
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
}

// The panels are children that the QWidget base deletes after this body. With the filters removed,
// their late events no longer come here once the members are gone.
TFmQVRoomFrame::~TFmQVRoomFrame() {
    Panel_LftBase->removeEventFilter(this);
    Panel_BoardBase->removeEventFilter(this);
}

// Controls

TZQImgGdiBitBtn* TFmQVRoomFrame::add_RoomButton(QWidget* parent, const char* name,
                                                QString TZQGOLangDic::*caption) {
    auto* button = named(new TZQImgGdiBitBtn(parent), name);
    button->setFixedHeight(QVButtonHeight);
    if (m_main.RES_MIX && m_main.SFT_BIG)
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, *m_main.SFT_BIG, true, *m_main.RES_MIX);
    if (caption)
        button->set_Caption(m_main.LANG_DIC->*caption);
    return button;
}

// Panel_GMUsBase gets a fixed width and the board panel takes the rest of the row. The players'
// column has no layout of its own, so its children stay where layout_Players moves them.
void TFmQVRoomFrame::crt_LeftSide() {
    m_leftColumn = new QVBoxLayout;
    m_leftColumn->setContentsMargins(0, 0, 0, 0);
    m_leftColumn->setSpacing(0);
    Panel_LftBase = named(new QWidget(this), "Panel_LftBase");
    auto* row = new QHBoxLayout(Panel_LftBase);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Panel_GMUsBase = named(new QWidget(Panel_LftBase), "Panel_GMUsBase");
    Panel_GMUsBase->setFixedWidth(QVPlayersMinWidth);
    Panel_GMUsBase->setAutoFillBackground(true);
    Panel_GMUsBase->setBackgroundRole(QPalette::Button);
    // The player panels and the information panel are parented to Panel_GMUsBase, which therefore
    // has to exist first.
    FstUser = crt_PlayerPanel("Panel_FstUser", m_game.firstColour);
    SctUser = crt_PlayerPanel("Panel_SctUser", m_game.secondColour);
    crt_GameInfo();
    Panel_BoardBase = named(new QWidget(Panel_LftBase), "Panel_BoardBase");
    // Makes a small picture button straight on the board panel, outside any layout;
    // place_BoardButtons gives it its position.
    const auto corner = [this](const char* name, int picture, QString TZQGOLangDic::*hint) {
        auto* button = named(new TZQImgGdiBitBtn(Panel_BoardBase), name);
        button->setFixedSize(QVCornerButton, QVCornerButton);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(button, m_main.RES_MIX->NormToolsBtnList,
                                       m_main.RES_MIX->NormToolsBtnAList, picture);
        button->set_Hint(m_main.LANG_DIC->*hint);
        return button;
    };
    Btn_ShowCodP = corner("Btn_ShowCodP", QVShowCodPicture, &TZQGOLangDic::HINT_BOARDCOD);
    Btn_FullScreenP = corner("Btn_FullScreenP", QVFullScreenPicture, &TZQGOLangDic::CAP_FULLSCREEN);
    row->addWidget(Panel_GMUsBase);
    row->addWidget(Panel_BoardBase, 1);
    m_leftColumn->addWidget(Panel_LftBase, 1);
}

// Returns a plain set of pointers. The widgets are owned through their Qt parents, so copying the
// struct transfers nothing.
TFmQVRoomFrame::PlayerPanel TFmQVRoomFrame::crt_PlayerPanel(const char* name,
                                                            QString TZQGOLangDic::*colour) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PlayerPanel p;
    p.panel = named(new QWidget(Panel_GMUsBase), name);
    p.panel->setFixedWidth(QVPlayerWidth);
    auto* grid = new QGridLayout(p.panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    // The prefix keeps object names of the two players apart, for example Panel_FstUser_Clock and
    // Panel_SctUser_Clock.
    const QString prefix = QLatin1String(name);
    p.face = qv_Label(p.panel, prefix + QStringLiteral("_Face"));
    p.face->setFixedSize(64, 64);
    p.face->setScaledContents(true);
    // Without resources or a face picture the label stays empty but keeps its 64 x 64 place.
    if (const QImage* face = m_main.RES_MIX ? m_main.RES_MIX->get_UsFace() : nullptr)
        p.face->setPixmap(QPixmap::fromImage(*face));
    p.face->setToolTip(d.*colour);
    p.name = qv_Label(p.panel, prefix + QStringLiteral("_Name"));
    p.name->setWordWrap(true);
    p.clock = new TSShapeLabel(p.panel);
    p.clock->setObjectName(prefix + QStringLiteral("_Clock"));
    p.clock->setMinimumHeight(24);
    p.clock->set_Caption(QStringLiteral("00:00:00"));
    const QString blanks = QStringLiteral("  ");
    p.periodsCaption = qv_Label(p.panel, prefix + QStringLiteral("_PeriodsCap"),
                                d.CAP_REMSECONDS + blanks);
    p.periods = qv_Label(p.panel, prefix + QStringLiteral("_Periods"), QStringLiteral("0"));
    p.capturesCaption = qv_Label(p.panel, prefix + QStringLiteral("_CapturesCap"),
                                 d.CAP_STONEDEADS + blanks);
    p.captures = qv_Label(p.panel, prefix + QStringLiteral("_Captures"), QStringLiteral("0"));
    // Face, name and clock span both grid columns; below them the captions sit left of their
    // values.
    grid->addWidget(p.face, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(p.name, 1, 0, 1, 2);
    grid->addWidget(p.clock, 2, 0, 1, 2);
    grid->addWidget(p.periodsCaption, 3, 0);
    grid->addWidget(p.periods, 3, 1);
    grid->addWidget(p.capturesCaption, 4, 0);
    grid->addWidget(p.captures, 4, 1);
    // No layout sizes this panel, so it takes its size here. layout_Players later reads its height
    // to place the bottom panel.
    p.panel->adjustSize();
    return p;
}

void TFmQVRoomFrame::crt_GameInfo() {
    Panel_GmInfo = named(new QWidget(Panel_GMUsBase), "Panel_GmInfo");
    Panel_GmInfo->setFixedWidth(QVPlayerWidth);
    auto* column = new QVBoxLayout(Panel_GmInfo);
    column->setContentsMargins(2, 2, 2, 2);
    Label_LmtmInfo = qv_Label(Panel_GmInfo, QStringLiteral("Label_LmtmInfo"));
    Label_SctTmInfo = qv_Label(Panel_GmInfo, QStringLiteral("Label_SctTmInfo"));
    ShpLabel_DisCont = named(new TSShapeLabel(Panel_GmInfo), "ShpLabel_DisCont");
    ShpLabel_DisCont->setFixedHeight(30);
    ShpLabel_DisCont->set_Caption(QStringLiteral("05:00"));
    // A hidden widget takes no room in a Qt layout, so the adjustSize below measures the panel
    // without it.
    ShpLabel_DisCont->hide();
    if (m_main.SFT_BIG)
        for (QLabel* label : {Label_LmtmInfo, Label_SctTmInfo})
            label->setFont(*m_main.SFT_BIG);
    column->addWidget(Label_LmtmInfo);
    column->addWidget(Label_SctTmInfo);
    column->addWidget(ShpLabel_DisCont);
    Panel_GmInfo->adjustSize();
}

void TFmQVRoomFrame::crt_RightSide() {
    Panel_RgtBase = named(new QWidget(this), "Panel_RgtBase");
    TZQFitColumn::hold(Panel_RgtBase, QVRightWidth);
    auto* column = new QVBoxLayout(Panel_RgtBase);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Memo_GmInfo = named(new QPlainTextEdit(Panel_RgtBase), "Memo_GmInfo");
    Memo_GmInfo->setReadOnly(true);
    Memo_GmInfo->setFixedHeight(120);
    // Changes a copy of the palette and sets it back, so the other colours of the memo stay as
    // they were.
    QPalette memo = Memo_GmInfo->palette();
    memo.setColor(QPalette::Base, QVMemoColour);
    Memo_GmInfo->setPalette(memo);
    // Made without a parent; column->addLayout adopts it at the end of this method.
    m_chatColumn = new QVBoxLayout;
    m_chatColumn->setContentsMargins(0, 0, 0, 0);
    m_chatColumn->setSpacing(0);
    WBsw_ChatInfo = named(new platform::HtmlPane(Panel_RgtBase), "WBsw_ChatInfo");
    m_chatColumn->addWidget(WBsw_ChatInfo, 1);

    auto* input = new QHBoxLayout;
    input->setContentsMargins(2, 2, 2, 2);
    input->setSpacing(2);
    Edit_Chat = named(new QLineEdit(Panel_RgtBase), "Edit_Chat");
    Edit_Chat->setMaxLength(QVChatLength);
    Btn_PreChatMsg = add_RoomButton(Panel_RgtBase, "Btn_PreChatMsg", &TZQGOLangDic::PRECHAT_TITLE);
    // The null caption leaves room for the picture alone, in a square of 26 x 26.
    Btn_ChatImgs = add_RoomButton(Panel_RgtBase, "Btn_ChatImgs", nullptr);
    Btn_ChatImgs->setFixedWidth(QVButtonHeight);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(Btn_ChatImgs, m_main.RES_MIX->BtnIconList,
                                   m_main.RES_MIX->BtnIconAList, QVChatFacesIcon);
    input->addWidget(Edit_Chat, 1);
    input->addWidget(Btn_PreChatMsg);
    input->addWidget(Btn_ChatImgs);

    Panel_RoomButtons = named(new QWidget(Panel_RgtBase), "Panel_RoomButtons");
    // add_RoomButtons casts the panel's layout to QGridLayout without a check, so the layout type
    // must stay the same.
    new QGridLayout(Panel_RoomButtons);
    Btn_RShowNum = add_RoomButton(Panel_RoomButtons, "Btn_RShowNum", &TZQGOLangDic::CAP_SHOWNUM);
    Btn_RMenu = add_RoomButton(Panel_RoomButtons, "Btn_RMenu", &TZQGOLangDic::CAP_MENU);
    Btn_RExtRoom = add_RoomButton(Panel_RoomButtons, "Btn_RExtRoom", &TZQGOLangDic::CAP_EXITROOM);
    add_RoomButtons({Btn_RShowNum, Btn_RMenu, Btn_RExtRoom});
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };

    column->addWidget(Memo_GmInfo);
    // The chat column has the stretch, so extra height goes to the chat and the memo keeps its
    // 120.
    column->addLayout(m_chatColumn, 1);
    column->addLayout(input);
    column->addWidget(Panel_RoomButtons);
}

void TFmQVRoomFrame::add_RoomButtons(std::initializer_list<TZQImgGdiBitBtn*> buttons) {
    // Two to a row: five captions do not fit in the column's width.
    auto* grid = static_cast<QGridLayout*>(Panel_RoomButtons->layout());
    for (TZQImgGdiBitBtn* button : buttons) {
        // The number of buttons already placed is the next free place, so later calls go on where
        // this one stops. After the three shared buttons the fourth has place 3, row 1 column 1,
        // and the fifth goes to row 2 column 0.
        const int place = grid->count();
        grid->addWidget(button, place / 2, place % 2);
    }
}

// The actions get no handlers here; the constructor passes them to the chat pane in its Controls.
void TFmQVRoomFrame::crt_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PopMenu_WBOpe = named(new QMenu(this), "PopMenu_WBOpe");
    MnWBOpe_IncFtSz = PopMenu_WBOpe->addAction(d.MENU_INCFTSIZE);
    PopMenu_WBOpe->addSeparator();
    MnWBOpe_DscFtSz = PopMenu_WBOpe->addAction(d.MENU_DECFTSIZE);
    PopMenu_WBOpe->addSeparator();
    MnWBOpe_DftFtSz = PopMenu_WBOpe->addAction(d.MENU_DFTFTSIZE);
    PopMenu_WBOpe->addSeparator();
    MnWBOpe_ClrInfo = PopMenu_WBOpe->addAction(d.MENU_CLRWBINFO);
}

void TFmQVRoomFrame::ini_Captions() {
    // Works on a copy, so bold and the larger size below do not reach the shared SFT_XBIG.
    QFont big = m_main.SFT_XBIG ? *m_main.SFT_XBIG : font();
    big.setBold(true);
    for (const PlayerPanel* player : {&FstUser, &SctUser})
        player->clock->set_Font(big);
    // The clocks have their font already, so the extra 3 points affect ShpLabel_DisCont alone: 14
    // becomes 17.
    big.setPointSize(big.pointSize() + 3);
    ShpLabel_DisCont->set_Font(big);
}

// Layout

bool TFmQVRoomFrame::eventFilter(QObject* watched, QEvent* event) {
    // The resize is observed, not consumed: it still goes to the base and on to the panel.
    if (event->type() == QEvent::Resize) {
        if (watched == Panel_LftBase)
            layout_Players();
        else if (watched == Panel_BoardBase)
            place_BoardButtons();
    }
    return TZQGoFrameInterface::eventFilter(watched, event);
}

void TFmQVRoomFrame::layout_Players() {
    // The height passed last belongs to the panel that goes to the bottom: the first player's in
    // chess, the second player's in Go.
    const PlayersLayout at =
        get_PlayersLayout(m_game, Panel_LftBase->size(), QVPlayerWidth, Panel_LftBase->height(),
                          Panel_GmInfo->height(),
                          (m_game.firstAtBottom ? FstUser : SctUser).panel->height());
    // A new width here makes the row layout resize Panel_BoardBase, and that resize in turn brings
    // place_BoardButtons into play.
    Panel_GMUsBase->setFixedWidth(at.width);
    Panel_GmInfo->move(at.left, at.infoTop);
    FstUser.panel->move(at.left, at.firstTop);
    SctUser.panel->move(at.left, at.secondTop);
}

void TFmQVRoomFrame::place_BoardButtons() {
    const int width = Panel_BoardBase->width();
    // A button of 18 placed at width - 20 leaves 2 pixels at the right: in a panel of 500 it
    // covers 480 to 498. The lower one ends 7 pixels above the bottom.
    Btn_FullScreenP->move(width - 20, 3);
    Btn_ShowCodP->move(width - 20, Panel_BoardBase->height() - 25);
    // Raising keeps the buttons above a board widget that was put on the same panel after them.
    Btn_FullScreenP->raise();
    Btn_ShowCodP->raise();
}

// The room-frame base

void TFmQVRoomFrame::add_ChatMsg(const QString& msg) {
    // Adds the line without asking is_ChatShown; the show_RecChatMsg overloads make that test
    // first.
    Chat_Pane->add_ChatMsg(msg);
}

void TFmQVRoomFrame::exit_Room() {
    // The full-screen button makes this same call from the normal view, hence the test before it.
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    // Nothing goes to the server: it never knew of the room.
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

QString TFmQVRoomFrame::get_FrameTitleInfo() {
    // The title is copied, so the placeholder in the dictionary survives. In room 205 the text
    // "%1%" becomes "205".
    QString title = m_main.LANG_DIC->*m_game.title;
    return title.replace(QStringLiteral("%1%"), QString::number(get_RoomNum()));
}

// Chat

bool TFmQVRoomFrame::is_ChatShown(const QString&) const {
    return true;
}

// The sender is tested before the line is built, so a hidden sender costs no formatting. The game
// kind goes along to the main window's builder.
void TFmQVRoomFrame::show_RecChatMsg(const QString& usid, const QString& msg) {
    if (is_ChatShown(usid))
        add_ChatMsg(m_main.get_ShowChatMsg(usid, msg, m_game.chessKind));
}

// Same route for a message given by number; the main window's builder receives the number in place
// of a text.
void TFmQVRoomFrame::show_RecChatMsg(const QString& usid, int msgid) {
    if (is_ChatShown(usid))
        add_ChatMsg(m_main.get_ShowChatMsg(usid, msgid, m_game.chessKind));
}

void TFmQVRoomFrame::open_UserMenu(const QString& usid) {
    // Recorded even when there is no menu to open.
    USID_SHOW = usid;
    if (!m_main.PopMenu_User)
        return;
    // The shared menu acts on the user it was opened on, with the entries his
    // rights allow, as in every other room.
    m_main.UsOpeMenu_rec = {get_RoomNum(), usid};
    // Null when the hall does not find the user. The menu then still opens, with targetKnown and
    // targetIsManager false.
    const TZQGoUserInfo* target = m_main.frame_hall->get_UserInfo_InAll(usid);
    const TZQGoUserInfo* self = m_main.USER_INFO;
    TZQUserMenuFacts f;
    f.targetKnown = target != nullptr;
    f.targetIsManager = target && target->user_type == TFrameHallLists::ManagerType;
    f.targetIsSelf = self && usid == self->user_id;
    f.targetBlocked = m_main.frame_hall->user_IsInPS(usid);
    f.targetFriend = m_main.frame_hall->get_UserInfo_InFD(usid) != nullptr;
    f.selfIsManager = self && self->user_type == TFrameHallLists::ManagerType;
    // The entries are set before popup, which returns at once. What the menu acts on later must
    // therefore be in UsOpeMenu_rec and not in locals of this method.
    m_main.set_UserMenuOpe(f);
    m_main.PopMenu_User->popup(QCursor::pos());
}
