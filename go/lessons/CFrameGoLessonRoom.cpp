/*
 * Builds the widgets that Go lesson rooms share and passes the room's events on to a board manager
 * that arrives later through set_Board. Until then m_board is null, so the buttons, the title and
 * the room setters test it, while show_SGFInfo and Menu_SaveSGFClick read the board's record
 * directly and need a board. Study positions and shared diagrams both go through open_StudyDialog,
 * which fills the one study dialog the client holds.
 */
#include "go/lessons/CFrameGoLessonRoom.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoRecordSaveAsk.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CZQGoLessonBoardMng.h"
#include "go/lessons/CZQLessonOrbitJudge.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/CZQGoUserInfo.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QEvent>
#include <QtGui/QFont>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

TFrameGoLessonRoom::TFrameGoLessonRoom(TMainForm& main, int roomtype)
    : TZQLessonRoomFrame(main, TZQLessonRoomKit::KindGo, roomtype) {
    build_Layout();
    Kit->OnDiagramClick = [this](const QString& id) { Show_UsScmDgmDlg(id); };
    dlg_orbit = std::make_unique<TDialogOrbitJudgeShow>(
        *main.LANG_DIC, *main.RES_MIX, main.SFT_BIG ? *main.SFT_BIG : font(), this);
    // Started last, when the layout, the diagram callback and the estimate dialog exist.
    start_Chat();
}

TFrameGoLessonRoom::~TFrameGoLessonRoom() {
    if (dlg_orbit)
        dlg_orbit->hide();
    // The estimate dialog goes before the board manager that toshow_OrbitJudge uses it with.
    dlg_orbit.reset();
    // The board's layers are children of Panel_Top: the manager goes first.
    m_owned.reset();
}

void TFrameGoLessonRoom::build_Layout() {
    QVBoxLayout* column = begin_Layout(QSize(300, 300));
    Btn_FullScreenP = TZQLessonRoomKit::crt_Button(Panel_Top, "Btn_FullScreenP", QString());
    Btn_ShowCodP = TZQLessonRoomKit::crt_Button(Panel_Top, "Btn_ShowCodP", QString());
    Btn_FullScreenP->setFixedSize(16, 16);
    Btn_ShowCodP->setFixedSize(16, 16);
    Btn_FullScreenP->set_Hint(m_main.LANG_DIC->CAP_FULLSCREEN);
    Btn_ShowCodP->set_Hint(m_main.LANG_DIC->HINT_BOARDCOD);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BoardCornerIcons(*m_main.RES_MIX, Btn_FullScreenP, Btn_ShowCodP);

    QWidget* right = get_RightPanel();
    // The Kit's panes are moved into the right panel. The three share the spare height 2:2:3, so
    // 700 spare pixels give them about 200, 200 and 300, while the memo has no stretch and stops
    // at 110.
    Kit->ListView_RoomUser->setParent(right);
    column->addWidget(Kit->ListView_RoomUser, 2);
    Kit->WB_RmOwnerMsg->setParent(right);
    column->addWidget(Kit->WB_RmOwnerMsg, 2);
    Kit->WB_ChatInfo->setParent(right);
    column->addWidget(Kit->WB_ChatInfo, 3);
    Memo_SGFInfo = new QPlainTextEdit(right);
    Memo_SGFInfo->setObjectName(QStringLiteral("Memo_SGFInfo"));
    Memo_SGFInfo->setReadOnly(true);
    Memo_SGFInfo->setMaximumHeight(110);
    column->addWidget(Memo_SGFInfo);
    add_Row(column, {Kit->Edit_Chat, Kit->Btn_ChatImgs, Kit->Btn_PreChatMsg});
    // Must run before the next row is added, because that list copies the button pointers, which
    // are null until then.
    build_Buttons(right);
    add_Row(column, {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu, Btn_RExtRoom});
}

void TFrameGoLessonRoom::build_Buttons(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Btn_ROrbit = TZQLessonRoomKit::crt_Button(host, "Btn_ROrbit", d.CAP_ORBITJUDGE);
    Btn_RStudy = TZQLessonRoomKit::crt_Button(host, "Btn_RStudy", d.CAP_STUDYGO);
    Btn_RShowNum = TZQLessonRoomKit::crt_Button(host, "Btn_RShowNum", d.CAP_SHOWNUM);
    Btn_RMenu = TZQLessonRoomKit::crt_Button(host, "Btn_RMenu", d.CAP_MENU);
    Btn_RExtRoom = TZQLessonRoomKit::crt_Button(host, "Btn_RExtRoom", d.CAP_EXITROOM);
    if (m_main.RES_MIX) {
        const TZQGoResourceMIX& res = *m_main.RES_MIX;
        for (TZQImgGdiBitBtn* button : {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu})
            TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, font(), false, res);
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_RExtRoom, m_main.SFT_BIG ? *m_main.SFT_BIG : font(),
                                             false, res);
    }
    // Needs the buttons made above. Btn_RStudy, Btn_RMenu and Btn_RExtRoom get no handler of their
    // own in this method.
    bind_RoomButtons();
    Btn_ROrbit->OnClick = [this](TZQImgGdiBitBtn*) { toshow_OrbitJudge(); };
    // The board is set only after the buttons are built, so these handlers read m_board at each
    // click instead of capturing it.
    Btn_RShowNum->OnClick = [this](TZQImgGdiBitBtn*) {
        if (m_board)
            m_board->to_paintNum();
    };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) {
        if (m_board)
            m_board->draw_boardcod();
    };
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
}

void TFrameGoLessonRoom::Btn_RMenuClick() {
    // The save item finds out itself whether the record has anything to save.
    Kit->popup_RoomMenu(Btn_RMenu, true);
}

bool TFrameGoLessonRoom::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only watched, not consumed: the event still goes on to the base filter.
    if (watched == Panel_Top && event->type() == QEvent::Resize)
        place_Corners();
    return TZQGoFrameInterface::eventFilter(watched, event);
}

void TFrameGoLessonRoom::place_Corners() {
    TZQLessonRoomKit::place_CornerButtons(Panel_Top, Btn_FullScreenP, Btn_ShowCodP);
}

void TFrameGoLessonRoom::set_Board(std::unique_ptr<TZQGoLessonBoardMng> board) {
    // m_owned holds the manager and m_board is a plain view of it. A manager set earlier is
    // destroyed by this assignment, so pointers taken from get_Board before it no longer hold.
    m_owned = std::move(board);
    m_board = m_owned.get();
    // The new board's layers are children of the same panel and would otherwise lie over the
    // corner buttons.
    Btn_FullScreenP->raise();
    Btn_ShowCodP->raise();
}

// The room-frame base.

void TFrameGoLessonRoom::reset_GoImg(TZQGoResourceMIX* resmix) {
    if (m_board)
        m_board->reset_GoImg(resmix);
}

int TFrameGoLessonRoom::get_ChessType() {
    return ChessKindGo;
}

void TFrameGoLessonRoom::add_SysInfo(const QString& msg) {
    Kit->add_SysInfo(msg);
}

void TFrameGoLessonRoom::set_StoneSoundAffect(bool issd) {
    if (m_board)
        m_board->Is_SoundPlay = issd;
}

void TFrameGoLessonRoom::set_RoomNum(int roomnum) {
    TZQLessonRoomFrame::set_RoomNum(roomnum);
    // The board must already be set to get the number here, as set_Board does not pass it on.
    if (m_board)
        m_board->Room_ID = roomnum;
}

QString TFrameGoLessonRoom::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QString title = get_RoomTitle(d.CAP_CPGO_AB);
    // The players and the result are added only while a record is stepped through or try moves are
    // made on it; in other modes, or with no board, the plain room title is enough.
    if (!m_board || (m_board->Now_Mod != GoModeRecord && m_board->Now_Mod != GoModeTryMoves))
        return title;
    const TZQGoSGFInfo& r = *m_board->SGF_Info;
    // White comes first: players A of level 5 and B of level 4 give "A ( 5 )【white】 VS  B ( 4
    // )【black】" with the dictionary's colour words, then the handicap text and the result.
    return get_StudiedTitle(title) + r.game_white + QStringLiteral(" ( ") + r.game_whitelevel +
           QStringLiteral(" )【") + d.CAP_WHITE + QStringLiteral("】 VS  ") + r.game_black +
           QStringLiteral(" ( ") + r.game_blacklevel + QStringLiteral(" )【") + d.CAP_BLACK +
           QStringLiteral("】   ") + TZQGoSGFInfo::get_GmYieldShowStr(r.game_hate) +
           QStringLiteral("   ") + r.get_ResultString();
}

// The record memo.

void TFrameGoLessonRoom::clear_SGFInfo() {
    Memo_SGFInfo->clear();
    m_main.update_FormCaption();
}

void TFrameGoLessonRoom::show_SGFInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Needs a board with a record; neither pointer is tested here.
    const TZQGoSGFInfo& r = *m_board->SGF_Info;
    const QString rule = QStringLiteral("=============");
    QStringList lines;
    if (Memo_Framed)
        lines.append(rule);
    lines.append(d.CAP_BLACK + QStringLiteral(": ") + r.game_black + QStringLiteral("( ") +
                 r.game_blacklevel + QStringLiteral(" )"));
    lines.append(d.CAP_WHITE + QStringLiteral(": ") + r.game_white + QStringLiteral("( ") +
                 r.game_whitelevel + QStringLiteral(" )"));
    lines.append(TZQGoSGFInfo::get_GMRuleShowString(r.game_rule));
    // A game_hate of 3 gives the handicap caption, " : 3" and the closing dictionary text; 0 or
    // less counts as a game without handicap.
    lines.append(r.game_hate > 0 ? d.GAME_YIELDCAP + QStringLiteral(" : ") +
                                       QString::number(r.game_hate) + d.MSG_GAMEOVERCHN
                                 : d.GAME_RANDOM);
    lines.append(d.CAP_SGFCOUNT + QStringLiteral(": ") + QString::number(r.stone_id.size()));
    lines.append(d.CAP_SGFRESULT + QStringLiteral(": ") + r.get_ResultString());
    if (Memo_Framed)
        lines.append(rule);
    // Plain text: the names come from the record.
    Memo_SGFInfo->setPlainText(lines.join(QLatin1Char('\n')));
    // The window caption is refreshed with the memo because get_FrameTitleInfo quotes the same
    // record.
    m_main.update_FormCaption();
}

void TFrameGoLessonRoom::Menu_SaveSGFClick() {
    TZQGoRecordSaveAsk::save(m_main, *m_board->SGF_Info, this, m_main.LANG_DIC->APP_TITLE);
}

// Study dialog and shared diagrams.

void TFrameGoLessonRoom::show_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    Kit->rec_UsScmDgm(dgminfo);
}

void TFrameGoLessonRoom::open_StudyDialog(const std::function<void(TDialogGameLookOn&)>& fill) {
    // The callers' fill functions capture local variables by reference, so fill has to run before
    // open_Held returns.
    TDialogGameLookOn::open_Held(m_main, get_RoomNum(), false, Kit->is_CanDgmMsg, fill);
}

void TFrameGoLessonRoom::Show_UsScmDgmDlg(const QString& scmid) {
    const ZQMornaSmcDgm_Info diagram = Kit->List_ShowDgm.get_SmcDgm(scmid);
    // An id of "-1" is taken as no such diagram. While a study dialog is already shown the request
    // is dropped, so the position the user is studying is not replaced.
    if (diagram.sdgm_id == QStringLiteral("-1") || TDialogGameLookOn::is_HeldShown(m_main))
        return;
    open_StudyDialog([&diagram](TDialogGameLookOn& dialog) { dialog.ini_StonesInfo(diagram); });
}

void TFrameGoLessonRoom::Btn_RStudyClick() {
    if (!m_board || TDialogGameLookOn::is_HeldShown(m_main))
        return;
    // The manager hands over a record object of its own, which lives until this method ends; when
    // it gives null, no dialog opens.
    const std::unique_ptr<TZQGoSGFInfo> record = m_board->get_NowStudyDlgSgfObj();
    if (record)
        open_StudyDialog([&record](TDialogGameLookOn& dialog) { dialog.ini_StonesInfo(*record); });
}

// The territory estimate.

void TFrameGoLessonRoom::toshow_OrbitJudge() {
    if (m_board)
        TZQLessonOrbitJudge::toggle(*m_board, *dlg_orbit, *this);
}

void TFrameGoLessonRoom::toclose_OrbitJudge() {
    if (m_board)
        TZQLessonOrbitJudge::close(*m_board);
}
