/*
 * Shows one user's chess records and asks the bean for more pages as the list needs them. The user
 * id and nick are shared state: the setters store them, later page requests send them, and the id
 * also goes into building the rows. Paged_List keeps the paging and the ids, while LstVw_UserSGF
 * displays them. A double click sends a record request and disables the view until set_ListEnable
 * or the next show frees it.
 */
#include "chess/lessons/CDlgChessUsQPList.h"

#include "chess/lessons/CZQChessRecordBean.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"
#include "client/CZQPagedRecordList.h"
#include "controls/CZQReportListView.h"
#include "shell/CZQGOLangDic.h"

#include <QtGui/QPalette>
#include <QtWidgets/QVBoxLayout>

namespace {

// A Windows colour value keeps red in its low byte: 9881800 is 0x96C8C8, which gives blue 0x96,
// green 0xC8 and red 0xC8.
const QColor UsQPListBackground(0xC8, 0xC8, 0x96); // 9881800 as a Windows colour value

} // namespace

template <TZQChessKind Kind>
TDlgChessUsQPList<Kind>::TDlgChessUsQPList(TMainForm& main)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      m_main(main) {
    setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TDlgIChsUsQPList")
                                                      : QStringLiteral("TDlgCChsUsQPList"));
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    setWindowTitle(d.CAP_SRVSGF);
    if (m_main.SFT_BIG)
        setFont(*m_main.SFT_BIG);
    Panel_Base = new QWidget(this);
    Panel_Base->setObjectName(QStringLiteral("Panel_Base"));
    // A plain child widget paints its palette's window colour only with this switched on; without
    // it the colour set below would not show.
    Panel_Base->setAutoFillBackground(true);
    QPalette pal = Panel_Base->palette();
    pal.setColor(QPalette::Window, UsQPListBackground);
    Panel_Base->setPalette(pal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel_Base);
    auto* inner = new QVBoxLayout(Panel_Base);
    inner->setContentsMargins(8, 8, 8, 8);
    LstVw_UserSGF = new TZQReportListView(Panel_Base);
    LstVw_UserSGF->setObjectName(QStringLiteral("LstVw_UserSGF"));
    LstVw_UserSGF->set_SmallImages(m_main.IMGLIST_ICONS);
    if (m_main.SFT_NORM)
        LstVw_UserSGF->setFont(*m_main.SFT_NORM);
    LstVw_UserSGF->set_Columns(TZQChessRecordRows<Kind>::game_Columns(d));
    inner->addWidget(LstVw_UserSGF);
    resize(694, 490);
    Paged_List = new TZQPagedRecordList(LstVw_UserSGF);
    // The server's pages are listed as they come, a repeated record included.
    Paged_List->Is_RepeatListed = true;
    Paged_List->OnNeedPage = [this](int pgidx) { dotrs_ReqMoreSGF(pgidx); };
    LstVw_UserSGF->OnDblClick = [this] { LstVw_UserSGFDblClick(); };
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::set_UserNick(const QString& usnick) {
    // An empty nick keeps the earlier nick and title.
    if (usnick.isEmpty())
        return;
    user_nick = usnick;
    setWindowTitle(m_main.LANG_DIC->CAP_SRVSGF + QStringLiteral(" : ") + usnick);
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::set_PageIndex(int pgidx) {
    Paged_List->set_PageIndex(pgidx);
    // Page 0 begins a new search, so the paging state is started afresh; a later page only moves
    // the index.
    if (pgidx == 0)
        ini_SearchInfo();
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::ini_SearchInfo() {
    Paged_List->ini_Search();
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::clr_allList() {
    Paged_List->clear();
}

template <TZQChessKind Kind>
void TDlgChessUsQPList<Kind>::add_SgfListInToLv(const QList<QPRow>& sgflist) {
    // An empty page leaves the request pending: the list asks for nothing more.
    if (sgflist.isEmpty())
        return;
    const TZQChessRecordTexts texts = TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC);
    // The rows are built with user_id, so set_UserID has to come before the page it belongs to.
    Paged_List->add_Page(TZQChessRecordRows<Kind>::game_Rows(sgflist, user_id, texts));
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::set_ListEnable(bool iseb) {
    LstVw_UserSGF->setEnabled(iseb);
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shown again after a record that never came, or after its study: usable again.
    set_ListEnable(true);
}

template <TZQChessKind Kind>
void TDlgChessUsQPList<Kind>::ask_UserRecords(const QString& usid, const QString& usnick) {
    // Asks for the first page with the ids given here and stores neither. Later pages are asked
    // for with user_id and user_nick, which the setters must have filled by then.
    if (auto* bean = chessRecord_Bean<Kind>(m_main))
        bean->dts_CChsAppUserQPList(usid, usnick, 0);
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::dotrs_ReqMoreSGF(int pgidx) {
    if (auto* bean = chessRecord_Bean<Kind>(m_main))
        bean->dts_CChsAppUserQPList(user_id, user_nick, pgidx);
    else
        Paged_List->end_Request();
}

template <TZQChessKind Kind> void TDlgChessUsQPList<Kind>::LstVw_UserSGFDblClick() {
    // The id comes from the list's own rows, never from a received text.
    const QString id = Paged_List->get_SelectedId();
    auto* bean = chessRecord_Bean<Kind>(m_main);
    // Nothing selected, an id the list does not hold or no bean: nothing is sent and the view
    // stays enabled.
    if (id.isEmpty() || !Paged_List->contains(id) || !bean)
        return;
    bean->dts_CChsAppUserQPInfo(id);
    // A disabled view takes no mouse input, so a second double click cannot ask again while the
    // record is on its way.
    set_ListEnable(false);
}

template class TDlgChessUsQPList<TZQChessKind::Chinese>;
template class TDlgChessUsQPList<TZQChessKind::International>;
