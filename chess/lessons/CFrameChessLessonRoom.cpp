/*
 * Builds the window parts that the chess lesson rooms share and handles their common actions. The
 * constructor lays out the panels, connects diagram links and then starts the chat. Whatever
 * concerns the board goes through virtual functions that a derived room supplies. The study button
 * and a clicked diagram both end in the game's study dialog, each with a callback that fills it.
 * The board's mode decides whether the title names only the room or also the record.
 */
#include "chess/lessons/CFrameChessLessonRoom.h"

#include "chess/lessons/CZQChessLessonMngBase.h"
#include "client/CMainForm.h"
#include "client/CZQChessStudyDialogInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/htmlpane/HtmlPane.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

namespace {

constexpr int ChsLessonCornerSize = 18;
constexpr int ChsLessonTabHeight = 22;
// These three pick the corner buttons' pictures from the normal and the active tool image lists,
// so they must follow the order of those lists.
constexpr int ChsLessonCodPicture = 2;
constexpr int ChsLessonFullScreenPicture = 3;
constexpr int ChsLessonHideToolsPicture = 1;
const QString ChsLessonMemoRule = QStringLiteral("=============");

} // namespace

TFrameChessLessonRoom::TFrameChessLessonRoom(TMainForm& main, int chesskind, int roomtype)
    // The kit numbers the chess games as the chess kinds do.
    : TZQLessonRoomFrame(main, chesskind, roomtype), m_chessKind(chesskind) {
    build_Layout();
    Kit->OnDiagramClick = [this](const QString& id) { open_Diagram(id); };
    start_Chat();
}

// By now the derived room is gone. A resize event that still reached eventFilter would call
// resize_Board, which no longer has a body to run, so the filter comes off first.
TFrameChessLessonRoom::~TFrameChessLessonRoom() {
    Panel_Top->removeEventFilter(this);
    Kit->OnSaveRecord = nullptr;
}

// begin_Layout comes first because it supplies the column. build_Buttons has to run before the
// last add_Row, since it sets the three button pointers that the row takes. The info pages alone
// get a stretch and so take the spare height.
void TFrameChessLessonRoom::build_Layout() {
    QVBoxLayout* column = begin_Layout(QSize(360, 400));
    build_CornerButtons();
    column->addWidget(build_InfoPages(get_RightPanel()), 1);
    add_Row(column, {Kit->Btn_PreChatMsg, Kit->Edit_Chat, Kit->Btn_ChatImgs});
    build_Buttons(get_RightPanel());
    add_Row(column, {Btn_RStudy, Btn_RMenu, Btn_RExtRoom});
}

void TFrameChessLessonRoom::build_CornerButtons() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Each row holds the address of the member to fill, so one loop can make a button and store it
    // in its place.
    const struct {
        TZQImgGdiBitBtn** made;
        const char* name;
        const QString* hint;
        int picture;
    } corners[] = {
        {&Btn_FullScreenP, "Btn_FullScreenP", &d.CAP_FULLSCREEN, ChsLessonFullScreenPicture},
        {&Btn_ShowCodP, "Btn_ShowCodP", &d.HINT_BOARDCOD, ChsLessonCodPicture},
        {&Btn_ShowTools, "Btn_ShowTools", &d.HINT_HIDETOOLBAR, ChsLessonHideToolsPicture},
    };
    for (const auto& corner : corners) {
        auto* button = TZQLessonRoomKit::crt_Button(Panel_Top, corner.name, QString());
        button->setMinimumSize(0, 0);
        button->setFixedSize(ChsLessonCornerSize, ChsLessonCornerSize);
        button->set_Hint(*corner.hint);
        // Without a resource set the buttons are still made and stored, only without pictures.
        if (const TZQGoResourceMIX* res = m_main.RES_MIX) {
            TZQGoDrawUtil::set_BtnIcon(button, res->NormToolsBtnList, res->NormToolsBtnAList,
                                       corner.picture);
            button->set_S_BKHotPic(QPixmap::fromImage(res->BTNBKLGTB_HOT));
            button->set_S_BKPressPic(QPixmap::fromImage(res->BTNBKLGTB_PRS));
        }
        *corner.made = button;
    }
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { paint_Coordinates(); };
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
}

QWidget* TFrameChessLessonRoom::build_InfoPages(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PageControl1 = new QTabWidget(host);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: %1px; }").arg(ChsLessonTabHeight));
    TbSht_RmInfo = new QWidget(PageControl1);
    TbSht_RmInfo->setObjectName(QStringLiteral("TbSht_RmInfo"));
    auto* info = new QVBoxLayout(TbSht_RmInfo);
    info->setContentsMargins(0, 0, 0, 0);
    // This layout stays empty here. Derived rooms reach it through get_InfoHeader, and what they
    // add appears above the panes because it is inserted first.
    m_infoHeader = new QVBoxLayout;
    info->addLayout(m_infoHeader);
    // The kit made these panes; here they only get a new parent and a share of the height. The
    // stretches add up to 7, so of 700 free pixels they take about 200, 200 and 300.
    for (auto [pane, stretch] : {std::pair<QWidget*, int>{Kit->WB_RmOwnerMsg, 2},
                                 {Kit->ListView_RoomUser, 2},
                                 {Kit->WB_ChatInfo, 3}}) {
        pane->setParent(TbSht_RmInfo);
        info->addWidget(pane, stretch);
    }
    PageControl1->addTab(TbSht_RmInfo, d.CAP_RMINFOHINT);
    TbSht_QPInfo = new QWidget(PageControl1);
    TbSht_QPInfo->setObjectName(QStringLiteral("TbSht_QPInfo"));
    auto* record = new QVBoxLayout(TbSht_QPInfo);
    record->setContentsMargins(0, 0, 0, 0);
    Memo_QPInfo = new QPlainTextEdit(TbSht_QPInfo);
    Memo_QPInfo->setObjectName(QStringLiteral("Memo_QPInfo"));
    Memo_QPInfo->setReadOnly(true);
    if (m_main.SFT_BIG)
        Memo_QPInfo->setFont(*m_main.SFT_BIG);
    record->addWidget(Memo_QPInfo);
    PageControl1->addTab(TbSht_QPInfo, d.CAP_QPUNINFO);
    return PageControl1;
}

// The board takes its new size before the corner buttons are placed over it. The event is not
// swallowed but goes on to the base filter.
bool TFrameChessLessonRoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_Top && event->type() == QEvent::Resize) {
        resize_Board();
        // Above the board's layers, which the board makes after the buttons.
        TZQGoDrawUtil::place_BoardCornerButtons(Panel_Top, Btn_FullScreenP, Btn_ShowTools,
                                                Btn_ShowCodP);
    }
    return TZQGoFrameInterface::eventFilter(watched, event);
}

void TFrameChessLessonRoom::build_Buttons(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Btn_RStudy = TZQLessonRoomKit::crt_Button(host, "Btn_RStudy", d.CAP_STUDYGO);
    Btn_RMenu = TZQLessonRoomKit::crt_Button(host, "Btn_RMenu", d.CAP_MENU);
    Btn_RExtRoom = TZQLessonRoomKit::crt_Button(host, "Btn_RExtRoom", d.CAP_EXITROOM);
    if (const TZQGoResourceMIX* res = m_main.RES_MIX) {
        const QFont norm = m_main.SFT_NORM ? *m_main.SFT_NORM : font();
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_RStudy, norm, false, *res);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_RMenu, norm, false, *res);
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_RExtRoom, norm, false, *res);
    }
    for (TZQImgGdiBitBtn* button : {Btn_RStudy, Btn_RMenu, Btn_RExtRoom})
        TZQLessonRoomKit::fit_Caption(button);
    bind_RoomButtons();
}

void TFrameChessLessonRoom::Btn_RMenuClick() {
    Kit->popup_RoomMenu(Btn_RMenu, is_RecordMode());
}

bool TFrameChessLessonRoom::is_RecordMode() const {
    const int mode = get_BoardMode();
    return mode == ChsLessonRecord || mode == ChsLessonRecordStudy;
}

// The record is read at the click and copied into the callback, so moves made on the board
// afterwards do not change what the dialog is filled with.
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
    // The result of the lookup counts only if it bears the id asked for; otherwise the click opens
    // nothing.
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

// The record's description.

void TFrameChessLessonRoom::show_QPInfo(const QStringList& lines) {
    // With no lines the previous text stays and the caption is not refreshed; clear_QPInfo is the
    // way to empty the page.
    if (lines.isEmpty())
        return;
    // Plain text: the players' names come from the record.
    Memo_QPInfo->setPlainText(
        QStringList{ChsLessonMemoRule, lines.join(QLatin1Char('\n')), ChsLessonMemoRule}.join(
            QLatin1Char('\n')));
    // In record mode the title is built from the record, so the caption is refreshed whenever the
    // description changes.
    m_main.update_FormCaption();
}

void TFrameChessLessonRoom::clear_QPInfo() {
    Memo_QPInfo->clear();
    m_main.update_FormCaption();
}

QString TFrameChessLessonRoom::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const bool ichs = m_chessKind == int(TZQChessKind::International);
    const QString title = get_RoomTitle(ichs ? d.CAP_CPICHS_AB : d.CAP_CPCCHS_AB);
    if (!is_RecordMode())
        return title;
    // The first player (white or red), black, the game type and the result.
    const QStringList l = get_RecordLines(true);
    // Entry 7 is the highest one read below, so a shorter list falls back to the plain room title.
    if (l.size() < 8)
        return title;
    // Black is put first although the list starts with the other player. With l[0] = "A" and l[1]
    // = "B" in international chess, the players' part reads B【black】 VS  A【white】, with the words
    // taken from the dictionary.
    return get_StudiedTitle(title) + l[1] + QStringLiteral("【") + d.CAP_BLACK +
           QStringLiteral("】 VS  ") + l[0] + QStringLiteral("【") +
           (ichs ? d.CAP_WHITE : d.CAP_RED) + QStringLiteral("】   ") + l[2] +
           QStringLiteral("   ") + l[7];
}
