/*
 * Lists one user's Go records and fetches further pages as the list asks for them. The paged list
 * calls dotrs_ReqMoreSGF, the main window sends the request, and the records return through
 * add_SgfListInfo. The user's id has to be set first, because both the requests and the rows are
 * built with it.
 */
#include "go/rooms/CDialogUserSGF.h"

#include "client/CMainForm.h"
#include "client/CZQPagedRecordList.h"
#include "controls/CZQReportListView.h"
#include "go/rooms/CZQGoRecordRows.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int UserSGFIdWidth = 90;
constexpr int UserSGFLevelWidth = 45;

} // namespace

TDialogUserSGF::TDialogUserSGF(TMainForm& main)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint),
      m_main(main) {
    setObjectName(QStringLiteral("TDialogUserSGF"));
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    setWindowTitle(d.CAP_SRVSGF);
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    Panel_Base = new QWidget(this);
    Panel_Base->setObjectName(QStringLiteral("Panel_Base"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel_Base);
    auto* inner = new QVBoxLayout(Panel_Base);
    inner->setContentsMargins(2, 2, 2, 2);
    LstVw_UserSGF = new TZQReportListView(Panel_Base);
    LstVw_UserSGF->setObjectName(QStringLiteral("LstVw_UserSGF"));
    LstVw_UserSGF->set_SmallImages(m_main.IMGLIST_ICONS);
    LstVw_UserSGF->set_Columns(TZQGoRecordRows::game_Columns(d, d.GAME_WHITE, d.GAME_BLACK,
                                                             UserSGFIdWidth, UserSGFLevelWidth));
    inner->addWidget(LstVw_UserSGF);
    resize(760, 420);
    Paged_List = new TZQPagedRecordList(LstVw_UserSGF);
    Paged_List->OnNeedPage = [this](int pgidx) { dotrs_ReqMoreSGF(pgidx); };
    LstVw_UserSGF->OnDblClick = [this] { LstVw_UserSGFDblClick(); };
}

void TDialogUserSGF::set_UserNick(const QString& usnick) {
    // An empty nick keeps the earlier nick and title.
    if (usnick.isEmpty())
        return;
    user_nick = usnick;
    setWindowTitle(m_main.LANG_DIC->CAP_SRVSGF + QStringLiteral(" : ") + usnick);
}

void TDialogUserSGF::set_PageIndex(int pgidx) {
    Paged_List->set_PageIndex(pgidx);
    // Page 0 means a new search, so the search state starts afresh; a later page only moves the
    // index.
    if (pgidx == 0)
        ini_SearchInfo();
}

void TDialogUserSGF::ini_SearchInfo() {
    Paged_List->ini_Search();
}

void TDialogUserSGF::clr_allList() {
    Paged_List->clear();
}

void TDialogUserSGF::add_SgfListInfo(const QList<ZQGoSGF_Info>& sgflist) {
    // An empty page leaves the request pending: the list asks for nothing more.
    if (sgflist.isEmpty())
        return;
    Paged_List->add_Page(TZQGoRecordRows::game_Rows(sgflist, user_id));
}

void TDialogUserSGF::set_ListEnable(bool iseb) {
    LstVw_UserSGF->setEnabled(iseb);
}

void TDialogUserSGF::dotrs_ReqMoreSGF(int pgidx) {
    // Refused while a study window is shown: the page is asked for again later.
    if (!m_main.dotrs_ReqUserSGFListSingle(user_id, user_nick, pgidx)) {
        // Undoes the step to the refused page: if page 3 was refused, the index goes back to 2 and
        // the pending mark is lifted. Without both, the list would skip that page or wait for an
        // answer that never comes.
        Paged_List->set_PageIndex(pgidx - 1);
        Paged_List->end_Request();
    }
}

void TDialogUserSGF::LstVw_UserSGFDblClick() {
    const QString id = Paged_List->get_SelectedId();
    // No record is selected, for instance after a double click in an empty list.
    if (id.isEmpty())
        return;
    m_main.dotrs_ReqUserSGFInfoSingle(id);
    // Locks the list so that a second double click cannot ask for another record meanwhile;
    // set_ListEnable(true) opens it again.
    set_ListEnable(false);
}
