/*
 * Holds what the commentator's and the viewer's Go rooms share. Messages of the relayed game go
 * first to the small board, which shows the live position, and then to the large commentary board
 * that the derived room supplies through get_Board. Game information is kept in one structure that
 * feeds the title, the text pane and the road and handicap at the start of a game. The area
 * estimate is computed by the large board and shown in a dialog owned here.
 */
#include "go/rooms/CFrameGoBocRoom.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CDialogGameLookOn.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoBoard.h"
#include "go/rooms/CZQGoBocRecordMng.h"
#include "go/rooms/CZQGoBocSmallBdMng.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QPointer>

namespace {

constexpr int GoBocRoad = 19;
const QString GoBocNumberMark = QStringLiteral("%1%");

// Fills every mark in a copy of the text: "Room %1%" with "7" gives "Room 7".
QString goBoc_Filled(const QString& text, const QString& value) {
    return QString(text).replace(GoBocNumberMark, value, Qt::CaseInsensitive);
}

} // namespace

// The large board does not exist yet while this runs, so get_Board must not be called here. The
// estimate button may be wired already, as it asks for the board only when clicked.
template <class Receiver>
TFrameGoBocRoom<Receiver>::TFrameGoBocRoom(TMainForm& main, int roomtype)
    : TFrameBocRoomKit(main, ChessKindGo, roomtype) {
    Boc_SmallBdMng = std::make_unique<TZQGoBocSmallBdMng>(Panel_BocBd, m_main.RES_MIX, GoBocRoad);
    // The small board stays silent, so a live stone played on both boards does not sound twice.
    // The sound setting reaches only the large one.
    Boc_SmallBdMng->Is_SoundPlay = false;
    const QFont big = m_main.SFT_BIG ? *m_main.SFT_BIG : QFont();
    dlg_orbit = std::make_unique<TDialogOrbitJudgeShow>(*m_main.LANG_DIC, *m_main.RES_MIX, big,
                                                        this);
    Btn_ROrbit->OnClick = [this](TZQImgGdiBitBtn*) { toshow_OrbitJudge(); };
}

template <class Receiver> TFrameGoBocRoom<Receiver>::~TFrameGoBocRoom() {
    // The estimate panel is closed before the boards go.
    dlg_orbit.reset();
    Boc_SmallBdMng.reset();
}

template <class Receiver> void TFrameGoBocRoom<Receiver>::reset_GoImg(TZQGoResourceMIX* resmix) {
    Boc_SmallBdMng->reset_GoImg(resmix);
    get_Board()->reset_GoImg(resmix);
}

template <class Receiver> void TFrameGoBocRoom<Receiver>::set_StoneSoundAffect(bool issd) {
    get_Board()->Is_SoundPlay = issd;
}

// Needs the derived room's board, so it can be called only once that has been created.
template <class Receiver> void TFrameGoBocRoom<Receiver>::set_RoomNum(int roomnum) {
    TZQGoFrameInterface::set_RoomNum(roomnum);
    get_Board()->Room_ID = roomnum;
}

template <class Receiver> int TFrameGoBocRoom<Receiver>::get_BoardIndex() const {
    return get_Board()->St_Index;
}

template <class Receiver> int TFrameGoBocRoom<Receiver>::get_BoardMode() const {
    return get_Board()->Now_Mod;
}

template <class Receiver> void TFrameGoBocRoom<Receiver>::resize_Boards(bool commentary) {
    if (commentary)
        get_Board()->set_Resize();
    else
        Boc_SmallBdMng->set_Resize();
}

template <class Receiver> QString TFrameGoBocRoom<Receiver>::get_FrameTitleInfo() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QString title = goBoc_Filled(d.ROOM_GOBDRM, QString::number(get_RoomNum()));
    if (!Boc_GmInfo.gm_name.isEmpty())
        title += QStringLiteral("  ") + Boc_GmInfo.gm_name + QStringLiteral("  ");
    if (!Boc_GmInfo.bk_name.isEmpty() && !Boc_GmInfo.wt_name.isEmpty())
        title += Boc_GmInfo.wt_name + QStringLiteral("【") + d.CAP_WHITE +
                 QStringLiteral("】 VS  ") + Boc_GmInfo.bk_name + QStringLiteral("【") +
                 d.CAP_BLACK + QStringLiteral("】   ");
    // A result of one character or less counts as none: "B+R" is shown, while a lone "0" is not.
    if (Boc_GmInfo.gm_result.size() > 1)
        title += Boc_GmInfo.gm_result;
    return title;
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::show_BocGmInfo(const ZQGO_GAMEINFO& gminfo) {
    // The whole structure is replaced, so a caller who changes one field must start from a copy of
    // the current one.
    Boc_GmInfo = gminfo;
    // A relayed 13-line game with handicap 2 is kept here as 19 lines and handicap 0, and the
    // later start of the game uses those values.
    if (Is_Force19) {
        Boc_GmInfo.gm_road = GoBocRoad;
        Boc_GmInfo.gm_hdcap = 0;
    }
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const ZQGO_GAMEINFO& g = Boc_GmInfo;
    const QString rule = QStringLiteral("============");
    QStringList lines{rule,
                      g.gm_name,
                      d.GAME_BLACK + QStringLiteral(" : ") + g.bk_name + QStringLiteral(" , ") +
                          g.bk_level,
                      d.GAME_WHITE + QStringLiteral(" : ") + g.wt_name + QStringLiteral(" , ") +
                          g.wt_level,
                      goBoc_Filled(d.BOC_GMLMTM, TZQGoUtils::get_TimeStringShow(g.gm_lmttm)),
                      goBoc_Filled(d.BOC_GMLMSEC, QString::number(g.gm_lmtsec)),
                      goBoc_Filled(d.BOC_GMLMSCT, QString::number(g.gm_lmtsecct)),
                      goBoc_Filled(d.BOC_BKYETCT, g.gm_bkyet),
                      g.gm_otherinfo};
    if (g.gm_result.size() > 1)
        lines << g.gm_result;
    lines << rule;
    show_GameInfoText(g.bk_name, g.wt_name, lines);
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::ntRc_GmInfoChg(const ZQGO_GAMEINFO& gminfo) {
    show_BocGmInfo(gminfo);
    m_main.update_FormCaption();
}

// Road and handicap come from the stored game information, which must have been shown before. The
// buttons are refreshed after the large board has started, because they follow its mode.
template <class Receiver> void TFrameGoBocRoom<Receiver>::ntRc_GmStart() {
    TZQGOGameRuleInfo rule;
    rule.game_road = Boc_GmInfo.gm_road;
    rule.yield_count = Boc_GmInfo.gm_hdcap;
    gm_now_mode = 2;
    Boc_SmallBdMng->game_Start(Boc_GmInfo.gm_road, Boc_GmInfo.gm_hdcap);
    get_Board()->net_RmGoStart(rule);
    refresh_OpeButtons();
    add_BocVaryHtml(TZQGoUtils::get_HtmlBocVYDgmOnlyText(m_main.LANG_DIC->BOC_GMSTART));
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::ntRc_GmGoSt(int posx, int posy, int stcol, int, int, int, int) {
    // The commentary board takes only what the small board could play.
    const qsizetype before = Boc_SmallBdMng->get_BocRoomRealStoneList().size();
    Boc_SmallBdMng->game_NetGoStone(posx, posy, stcol);
    if (Boc_SmallBdMng->get_BocRoomRealStoneList().size() == before)
        return;
    get_Board()->net_RmGoStone(posx, posy, stcol);
    follow_LiveStep(false);
}

template <class Receiver> void TFrameGoBocRoom<Receiver>::ntRc_GmPassOne() {
    Boc_SmallBdMng->game_PassOne();
    get_Board()->net_RmGoPass();
    follow_LiveStep(false);
}

template <class Receiver> void TFrameGoBocRoom<Receiver>::ntRc_GmRegretOne() {
    Boc_SmallBdMng->game_Regret();
    get_Board()->net_RmRegret();
    // The flag marks this step as a taken-back move; stones and passes give false.
    follow_LiveStep(true);
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::ntRc_GmOver(const QString& gmrst, const QString& gmotherinfo) {
    gm_now_mode = 3;
    close_Stakes();
    // A copy keeps the names, time limits and other fields while the result is filled in.
    ZQGO_GAMEINFO info = Boc_GmInfo;
    info.gm_result = gmrst;
    show_BocGmInfo(info);
    Boc_SmallBdMng->game_Over();
    // The operator's texts: escaped before they join the page's markup.
    add_BocVaryHtml(TZQGoUtils::get_HtmlSystemTipsString(
        QString(), TZQGoUtils::to_HtmlEscaped(gmrst + QStringLiteral("。 ") + gmotherinfo)));
    refresh_OpeButtons();
    m_main.update_FormCaption();
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::rec_ScmDgmByUser(const ZQMornaSmcDgm_Info& dgminfo) {
    rec_UserDgm(dgminfo);
}

// Works as a switch. With an estimate on the board, a visible dialog is rejected, and if the
// dialog is hidden the estimate is cancelled directly. Otherwise a new one is computed, and fewer
// than six values open no dialog.
template <class Receiver> void TFrameGoBocRoom<Receiver>::toshow_OrbitJudge() {
    TZQGoBocRecordMng* board = get_Board();
    if (board->IsOrbit_Judge) {
        if (dlg_orbit->isVisible())
            dlg_orbit->reject();
        else
            toclose_OrbitJudge();
        return;
    }
    const QList<int> result = board->orbit_calc();
    if (result.size() < 6)
        return;
    // Places the dialog at the right edge, centred in height. In a room of 1000 by 800, a dialog
    // of 300 by 200 goes to x 698 and y 300, then converted to screen coordinates.
    dlg_orbit->move(mapToGlobal(
        QPoint(width() - dlg_orbit->width() - 2, (height() - dlg_orbit->height()) / 2)));
    dlg_orbit->set_OrbitInfo(result[2], result[3], result[4], result[5],
                             board->Logic_Board->dead_black, board->Logic_Board->dead_white);
    dlg_orbit->show();
}

// Does nothing without a board or a running estimate, so a repeated call is harmless. The repaint
// takes the cancelled estimate off the board.
template <class Receiver> void TFrameGoBocRoom<Receiver>::toclose_OrbitJudge() {
    TZQGoBocRecordMng* board = get_Board();
    if (board && board->IsOrbit_Judge) {
        board->orbit_cancel();
        board->to_Repaint();
    }
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::open_LookOn(bool cansave,
                                            const std::function<void(TDialogGameLookOn&)>& fill) {
    TDialogGameLookOn::open_Held(m_main, get_RoomNum(), cansave, is_CanDgmMsg, fill);
}

template <class Receiver>
void TFrameGoBocRoom<Receiver>::show_DgmDialog(const ZQMornaSmcDgm_Info& dgminfo) {
    // A diagram is opened with saving off.
    open_LookOn(false, [&dgminfo](TDialogGameLookOn& dialog) { dialog.ini_StonesInfo(dgminfo); });
}

// The template bodies live in this source file, so other units can link only against the receivers
// named here. A room with a new receiver needs its own line.
template class TFrameGoBocRoom<TZQGoBocRoomReceiver>;
template class TFrameGoBocRoom<TZQGoBocLkOnRoomReceiver>;
