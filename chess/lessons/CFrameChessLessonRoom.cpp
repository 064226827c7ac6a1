#include "chess/lessons/CFrameChessLessonRoom.h"

#include "client/CFrameHallLists.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/lessons/CZQLessonRoomKit.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

constexpr int ChsLessonRightWidth = 300;
constexpr int ChsLessonMenuAbove = 30;

} // namespace

TFrameChessLessonRoom::TFrameChessLessonRoom(TMainForm& main, int chesskind, int roomtype)
    : m_main(main), m_chessKind(chesskind), m_roomType(roomtype) {
    // The kit numbers the chess games as the chess kinds do.
    Kit = new TZQLessonRoomKit(main, this, chesskind);
    build_Layout();
    Kit->OnDiagramClick = [this](const QString& id) { open_Diagram(id); };
    Kit->ini_ChatPages();
    Kit->set_CanChat(main.IS_CanChatAll);
}

TFrameChessLessonRoom::~TFrameChessLessonRoom() {
    Panel_Top->removeEventFilter(this);
}

void TFrameChessLessonRoom::build_Layout() {
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    m_left = new QVBoxLayout;
    m_left->setContentsMargins(0, 0, 0, 0);
    Panel_Top = new QWidget(this);
    Panel_Top->setObjectName(QStringLiteral("Panel_Top"));
    Panel_Top->setMinimumSize(360, 400);
    Panel_Top->installEventFilter(this);
    m_left->addWidget(Panel_Top, 1);
    body->addLayout(m_left, 1);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("Panel_RightBase_All"));
    TZQFitColumn::hold(right, ChsLessonRightWidth);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    m_rightHeader = new QVBoxLayout;
    column->addLayout(m_rightHeader);
    for (auto [pane, stretch] : {std::pair<QWidget*, int>{Kit->ListView_RoomUser, 2},
                                 {Kit->WB_RmOwnerMsg, 2},
                                 {Kit->WB_ChatInfo, 3}}) {
        pane->setParent(right);
        column->addWidget(pane, stretch);
    }
    auto* chat = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Kit->Edit_Chat), static_cast<QWidget*>(Kit->Btn_ChatImgs),
                       static_cast<QWidget*>(Kit->Btn_PreChatMsg)}) {
        w->setParent(right);
        chat->addWidget(w, w == Kit->Edit_Chat ? 1 : 0);
    }
    column->addLayout(chat);
    build_Buttons(right);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {Btn_RStudy, Btn_RMenu, Btn_RExtRoom})
        buttons->addWidget(w);
    column->addLayout(buttons);
    body->addWidget(right);
}

bool TFrameChessLessonRoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_Top && event->type() == QEvent::Resize)
        resize_Board();
    return TZQGoFrameInterface::eventFilter(watched, event);
}

void TFrameChessLessonRoom::build_Buttons(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Btn_RStudy = TZQLessonRoomKit::crt_Button(host, "Btn_RStudy", d.CAP_STUDYGO);
    Btn_RMenu = TZQLessonRoomKit::crt_Button(host, "Btn_RMenu", d.CAP_MENU);
    Btn_RExtRoom = TZQLessonRoomKit::crt_Button(host, "Btn_RExtRoom", d.CAP_EXITROOM);
    R_UsOptMenu = new QMenu(this);
    QMenu* callMng = R_UsOptMenu->addMenu(d.MENU_CALLPTMNG);
    Menu_RmImpolite = callMng->addAction(d.MENU_CMNG_RMIMPOLITE);
    QObject::connect(Menu_RmImpolite, &QAction::triggered, this,
                     [this] { m_main.dotrs_USCallNTMNG(get_RoomNum(), 2); });
    Btn_RStudy->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RStudyClick(); };
    Btn_RMenu->OnClick = [this](TZQImgGdiBitBtn*) {
        const bool manager =
            m_main.USER_INFO && m_main.USER_INFO->user_type == TFrameHallLists::ManagerType;
        Menu_RmImpolite->setEnabled(!manager);
        R_UsOptMenu->popup(Btn_RMenu->mapToGlobal(QPoint(0, -ChsLessonMenuAbove)));
    };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

void TFrameChessLessonRoom::Btn_RStudyClick() {
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    opening.can_send = Kit->is_CanDgmMsg;
    const QString record = get_StudyRecord();
    opening.fill = [record](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(record);
    };
    m_main.open_ChessStudyDialog(m_chessKind, opening);
}

void TFrameChessLessonRoom::open_Diagram(const QString& scmid) {
    const ZQMornaSmcDgm_Info diagram = Kit->List_ShowDgm.get_SmcDgm(scmid);
    if (diagram.sdgm_id != scmid)
        return;
    TZQChessStudyOpening opening;
    opening.room_num = get_RoomNum();
    opening.can_send = Kit->is_CanDgmMsg;
    opening.fill = [diagram](TZQChessStudyDialogInterface& dialog) {
        return dialog.ini_QUInfo(diagram);
    };
    m_main.open_ChessStudyDialog(m_chessKind, opening);
}

void TFrameChessLessonRoom::reset_WebFont() {
    Kit->reset_WebFont();
}

void TFrameChessLessonRoom::add_user(const TZQGoUserInfo* usinfo, bool) {
    Kit->add_user(usinfo);
}

void TFrameChessLessonRoom::del_user(const QString& userid) {
    Kit->del_user(userid);
}

void TFrameChessLessonRoom::update_user(const TZQGoUserInfo* usinfo) {
    Kit->update_user(usinfo);
}

void TFrameChessLessonRoom::add_ChatMsg(const QString& msg) {
    Kit->add_ChatMsg(msg);
}

void TFrameChessLessonRoom::set_CanChat(bool canchat) {
    Kit->set_CanChat(canchat);
}

void TFrameChessLessonRoom::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    Kit->Room_Num = roomnum;
}

QString TFrameChessLessonRoom::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    return QString::number(get_RoomNum()) + d.USPOS_ROOMHD + d.USPOS_RMCLASS;
}

void TFrameChessLessonRoom::exit_Room() {
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    const QPointer<TFrameChessLessonRoom> self(this);
    TMainForm& main = m_main;
    const int roomnum = get_RoomNum();
    before_Exit();
    // A dialog before leaving lets events run: the room may be gone by now.
    if (self)
        main.WMCloseRoom(roomnum);
}
