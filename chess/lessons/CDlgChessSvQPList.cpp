/*
 * Lists one game's server records on the shared record dialog, which holds the pages and the
 * controls. The base calls send_PageRequest and send_RecordRequest, and these pick the bean's call
 * by list and pass the bound ROOM_ID, so the room has to be set before anything is asked. Answers
 * arrive through the three add functions, which convert the received records to rows and add them
 * to the pages of their list.
 */
#include "chess/lessons/CDlgChessSvQPList.h"

#include "chess/lessons/CZQChessRecordBean.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QLineEdit>

template <TZQChessKind Kind>
TDlgChessSvQPList<Kind>::TDlgChessSvQPList(TMainForm& main)
    : TZQServRecordDialog(main,
                          Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                          TZQChessRecordRows<Kind>::game_Columns(*main.LANG_DIC),
                          TZQChessRecordRows<Kind>::relay_Columns(*main.LANG_DIC)) {
    constexpr bool ichs = Kind == TZQChessKind::International;
    setObjectName(ichs ? QStringLiteral("TDlgIChsSvQPList") : QStringLiteral("TDlgCChsSvQPList"));
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    setWindowTitle(QStringLiteral("  ◆  ") + (ichs ? d.CAP_CPICHS : d.CAP_CPCCHS) +
                   QStringLiteral("  ◆    ") + d.CAP_SRVSGF);
    if (ichs)
        Edit_UserId->setObjectName(QStringLiteral("LbEdit_SrchData"));
    // The panel is reached through the search button's parent. Its font is set before the skin
    // below, which reads it back from the panel.
    QWidget* panel = SBtn_SrhUserId->parentWidget();
    if (m_main.SFT_BIG)
        panel->setFont(*m_main.SFT_BIG);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(SBtn_SrhUserId, panel->font(), false,
                                             *m_main.RES_MIX);
    SBtn_SrhUserId->set_Caption(d.CAP_SEARCH);
}

template <TZQChessKind Kind>
bool TDlgChessSvQPList<Kind>::send_PageRequest(List list, int key, const QString& text,
                                               int pgidx) {
    auto* bean = chessRecord_Bean<Kind>(m_main);
    if (!bean)
        return false;
    // Relies on the order of the List enumerators: values up to OtherList share one call, VrGmList
    // has its own, and whatever remains is asked for as BocList.
    if (list <= OtherList)
        bean->dts_CChsSclAppQPLIST(key, text, ROOM_ID, pgidx);
    else if (list == VrGmList)
        bean->dts_CCAppVRGmQPList(key, text, ROOM_ID, pgidx);
    else
        bean->dts_CCAppBocQPList(key, text, ROOM_ID, pgidx);
    // True says that a request went out; false, returned above when there is no bean, says that
    // nothing was sent.
    return true;
}

template <TZQChessKind Kind>
bool TDlgChessSvQPList<Kind>::send_RecordRequest(List list, const QString& id) {
    auto* bean = chessRecord_Bean<Kind>(m_main);
    if (!bean)
        return false;
    if (list <= OtherList)
        bean->dts_CChsSclAppQPINFO(ROOM_ID, id);
    else if (list == VrGmList)
        bean->dts_CCAppVRGmQPInfo(ROOM_ID, id);
    else
        bean->dts_CCAppBocQPInfo(ROOM_ID, id);
    return true;
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::add_SgfListInfo(const QString& usid, const QList<QPRow>& sgflist) {
    // The answer carries a user id, not a list, so the list is worked out from it. When
    // take_EmptyPage returns true the page is dealt with and no rows are added.
    const List list = get_GameList(usid);
    if (take_EmptyPage(list, sgflist.isEmpty()))
        return;
    get_Pages(list).add_Page(TZQChessRecordRows<Kind>::game_Rows(
        sgflist, get_ListedUser(list), TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC)));
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::add_VRGmQPListInfo(const QList<VRRow>& sgflist) {
    if (!take_EmptyPage(VrGmList, sgflist.isEmpty()))
        get_Pages(VrGmList).add_Page(TZQChessRecordRows<Kind>::relay_Rows(sgflist));
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::add_BocQPListInfo(const QList<VRRow>& sgflist) {
    if (!take_EmptyPage(BocList, sgflist.isEmpty()))
        get_Pages(BocList).add_Page(TZQChessRecordRows<Kind>::relay_Rows(sgflist));
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::showEvent(QShowEvent* event) {
    // A request the server never answered gives the controls back.
    if (is_InRequest()) {
        // The waiting list is not singled out: all four end their request before the controls come
        // back and the base shows the dialog.
        for (List list : {SelfList, OtherList, VrGmList, BocList})
            get_Pages(list).end_Request();
        set_OpeCtrlEnable(true);
    }
    TZQServRecordDialog::showEvent(event);
}

template class TDlgChessSvQPList<TZQChessKind::Chinese>;
template class TDlgChessSvQPList<TZQChessKind::International>;
