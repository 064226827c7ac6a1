/*
 * Connects the paged record dialog to the Go room bean. A request leaves through one of three bean
 * calls chosen by the tab, with ROOM_ID naming the room it is for, and the answer comes back
 * through the add methods, which turn the records into rows for that tab's pages. ROOM_ID
 * therefore has to be set before the first request.
 */
#include "go/rooms/CDialogServSGF.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/rooms/CZQGoRecordRows.h"
#include "go/rooms/CZQGoTrsBean.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

namespace {

constexpr int ServSGFIdWidth = 60;
constexpr int ServSGFLevelWidth = 65;

} // namespace

TDialogServSGF::TDialogServSGF(TMainForm& main)
    : TZQServRecordDialog(main,
                          Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint,
                          TZQGoRecordRows::game_Columns(*main.LANG_DIC, main.LANG_DIC->CAP_WHITE,
                                                        main.LANG_DIC->CAP_BLACK, ServSGFIdWidth,
                                                        ServSGFLevelWidth),
                          TZQGoRecordRows::relay_Columns(*main.LANG_DIC)) {
    setObjectName(QStringLiteral("TDialogServSGF"));
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    setWindowTitle(QStringLiteral(" 【 ") + d.CAP_CPGO + QStringLiteral(" 】   ") + d.CAP_SRVSGF);
    // Without the shared pictures the search button just keeps its plain look.
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(SBtn_SrhUserId, font(), false, *m_main.RES_MIX);
    SBtn_SrhUserId->set_Caption(d.CAP_SEARCH);
}

bool TDialogServSGF::send_PageRequest(List list, int key, const QString& text, int pgidx) {
    TZQGoTrsBean* bean = TZQGoTrsBean::of(m_main);
    if (!bean)
        return false;
    // The own and the searched user's records share one request; the comparison relies on both
    // tabs standing no higher than OtherList in the List order.
    if (list <= OtherList)
        bean->dts_GOSclAppQPLIST(key, text, pgidx, ROOM_ID);
    else if (list == VrGmList)
        bean->dts_GOAppVRGmQPList(key, text, pgidx, ROOM_ID);
    else
        bean->dts_GOAppBocQPList(key, text, pgidx, ROOM_ID);
    return true;
}

bool TDialogServSGF::send_RecordRequest(List list, const QString& id) {
    TZQGoTrsBean* bean = TZQGoTrsBean::of(m_main);
    // False tells the caller that nothing was sent, so no answer will come.
    if (!bean)
        return false;
    if (list <= OtherList)
        bean->dts_GOSclAppQPINFO(ROOM_ID, id);
    else if (list == VrGmList)
        bean->dts_GOAppVRGmQPInfo(ROOM_ID, id);
    else
        bean->dts_GOAppBocQPInfo(ROOM_ID, id);
    return true;
}

void TDialogServSGF::add_SgfListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) {
    // The answer names a user and not a tab, so the tab is worked out from the id.
    const List list = get_GameList(usid);
    // An empty page is handled by take_EmptyPage; rows are added only when it returns false.
    if (!take_EmptyPage(list, sgflist.isEmpty()))
        get_Pages(list).add_Page(TZQGoRecordRows::game_Rows(sgflist, get_ListedUser(list)));
}

void TDialogServSGF::add_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) {
    if (!take_EmptyPage(VrGmList, sgflist.isEmpty()))
        get_Pages(VrGmList).add_Page(TZQGoRecordRows::relay_Rows(sgflist));
}

void TDialogServSGF::add_BocQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) {
    if (!take_EmptyPage(BocList, sgflist.isEmpty()))
        get_Pages(BocList).add_Page(TZQGoRecordRows::relay_Rows(sgflist));
}
