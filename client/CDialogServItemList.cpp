/*
 * Shows a server list of courseware or recordings and sends the requests that fill it. A double
 * click in the tree or a search first stores the wish, then do_ReqUnByType() or do_ReqUnByOther()
 * makes it the current query, clears the old rows and asks a pager for the first page; the pager's
 * OnNeedPage callback passes the query on to the game's ReqList. Answers come back through
 * add_UnListInfoToList(), which picks the pager by search key. Browsing is locked after a request,
 * until a timer or the answer releases it. A double click on a row requests the item and brings up
 * the progress panel.
 */
#include "client/CDialogServItemList.h"

#include "client/CDialogIptPwd.h"
#include "client/CZQMainFormFramesInterface.h"
#include "client/CZQPagedRecordList.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QMovie>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <cmath>

namespace {

constexpr int ServListTreeIndent = 26;
constexpr int ServListIconLevel = 12;
constexpr int ServListIconLevelOpen = 13;
constexpr int ServListIconCategory = 15;
// An item's lktp is 1 for free and 2 for VIP; every other value is treated as private.
constexpr int ServListLockFree = 1;
constexpr int ServListLockVip = 2;
// Positions of the lock text in the cells built by get_Cells(). Recordings have two extra cells
// before it, hence 6 instead of 4. A change of the cell order must be followed here, or the
// password question for private items looks at the wrong column.
constexpr int ServListLockColumnCourseware = 4;
constexpr int ServListLockColumnRecording = 6;
constexpr int ServListProgressBackground = 7;

// Works on its own copy of the text, so the dictionary's template keeps its markers for the next
// call.
QString replace_Marker(QString text, const QString& marker, qint64 value) {
    return text.replace(marker, QString::number(value), Qt::CaseInsensitive);
}

template <class Info, class Fill>
QList<TZQServListItem> servList_Convert(const QList<Info>& items, Fill fill) {
    QList<TZQServListItem> out;
    out.reserve(items.size());
    for (const Info& info : items)
        out.append(fill(info));
    return out;
}

} // namespace

// Minutes are not split into hours and seconds are not padded: 3725 gives s = 5 and m = (3725 - 5)
// / 60 = 62.
QString format_MinSecText(const TZQGOLangDic& dic, qint64 seconds) {
    const qint64 s = seconds % 60;
    const qint64 m = (seconds - s) / 60;
    return replace_Marker(replace_Marker(dic.ZQREC_TMDSC, QStringLiteral("%1%"), m),
                          QStringLiteral("%2%"), s);
}

QList<TZQServListItem> to_ServListItems(const QList<ZQGoVid_Info>& items) {
    return servList_Convert(items, [](const ZQGoVid_Info& v) {
        // The values are matched to TZQServListItem by position, so they must keep the order in
        // which its fields are declared.
        return TZQServListItem{v.govid_id,   v.govid_usid,   v.govid_name,
                               v.govid_tpid, v.govid_tmlength, v.govid_langug,
                               v.govid_lktp, v.govid_lkprice, v.govid_updatime};
    });
}

QList<TZQServListItem> to_ServListItems(const QList<ZQGoSGFUN_Info>& items) {
    return servList_Convert(items, [](const ZQGoSGFUN_Info& u) {
        // Courseware has no playing time; the 0 holds the place of tmlength so that the later
        // fields stay in position.
        return TZQServListItem{u.sgfun_id,   u.sgfun_usid, u.sgfun_name,
                               u.sgfun_tpid, 0,            u.sgfun_langug,
                               u.sgfun_lktp, u.sgfun_lkprice, u.sgfun_updatime};
    });
}

// LANG_DIC must be set, as it is used unchecked, whereas the fonts may be null. The main window is
// kept by reference and has to outlive the dialog. The left column's layout must exist before
// crt_SearchLine() runs, because that method adds itself to it, and the tree goes in first to
// stand above the search line.
TDialogServItemList::TDialogServItemList(TZQMainFormFramesInterface& main, Kind kind,
                                         TZQServListGameTraits traits)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_main(main), m_kind(kind), m_traits(std::move(traits)) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    setObjectName(kind == Recording ? QStringLiteral("TDialogServVied")
                                    : QStringLiteral("TDialogServSGFUN"));
    setWindowTitle(kind == Recording ? d.CAP_VIDLIST + QStringLiteral(" - ") + m_traits.gameCaption
                                     : d.CAP_SGFUNLIST);
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(2, 2, 2, 2);
    auto* left = named(new QWidget(this), "Panel_LeftBase");
    left->setFixedWidth(210);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    crt_Tree();
    Tvw_Tips->setParent(left);
    leftColumn->addWidget(Tvw_Tips, 1);
    crt_SearchLine(left);
    body->addWidget(left);
    crt_Lists();
    body->addWidget(PgCtrl_All, 1);
    // The panel belongs to no layout and floats over the lists at its own fixed place.
    crt_ProgressPanel();
    Timer_SCtrl.setInterval(LockMs);
    connect(&Timer_SCtrl, &QTimer::timeout, this, [this] { Timer_SCtrlTimer(); });
    resize(kind == Recording ? 960 : 900, 480);
}

TDialogServItemList::~TDialogServItemList() {
    Timer_SCtrl.stop();
}

// Titles and widths must match get_Cells() one for one: seven columns for courseware, nine for
// recordings.
QList<TZQReportListView::Column> TDialogServItemList::get_Columns() const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    if (m_kind == Courseware)
        return {{d.CAP_SGFUTNUM, 50}, {d.CAP_BETOUSERID, 90}, {d.CAP_SGFUTNAME, 175},
                {d.CAP_SGFTYPE, 160}, {d.CAP_LKTYPE, 65},     {d.CAP_LKPRICE, 65},
                {d.CAP_UPLDTIME, 140}};
    return {{d.CAP_SGFUTNUM, 50},   {d.CAP_BETOUSERID, 90}, {d.CAP_SGFUTNAME, 135},
            {d.CAP_SGFTYPE, 90},    {d.ZQREC_TMLENGTH, 80}, {d.ZQREC_FILELGSD, 80},
            {d.CAP_LKTYPE, 40},     {d.CAP_LKPRICE, 40},    {d.CAP_UPLDTIME, 140}};
}

QString TDialogServItemList::get_LockText(int lktp) const {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    return lktp == ServListLockFree ? d.CAP_LKFREE : lktp == ServListLockVip ? d.CAP_LKVIP
                                                                             : d.CAP_LKPRVIT;
}

QStringList TDialogServItemList::get_Cells(const TZQServListItem& item) const {
    // Without a caption function the raw category key is shown.
    const QString category =
        m_traits.categoryCaption ? m_traits.categoryCaption(item.tpid) : item.tpid;
    // A price counts only for VIP items; a free or private one shows 0 whatever lkprice holds.
    const QString price = QString::number(item.lktp == ServListLockVip ? item.lkprice : 0);
    QStringList cells{item.id, item.usid, item.name, category};
    if (m_kind == Recording)
        cells << format_MinSecText(*m_main.LANG_DIC, item.tmlength) << item.langug;
    cells << get_LockText(item.lktp) << price << item.updatime;
    return cells;
}

void TDialogServItemList::crt_Lists() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PgCtrl_All = named(new QTabWidget(this), "PgCtrl_All");
    if (m_main.SFT_BIG)
        PgCtrl_All->setFont(*m_main.SFT_BIG);
    // The rows stand in the order of the Tab enum, because the loop index serves both this table
    // and LstViews, which is later indexed by Tab values.
    const struct {
        const char* tab;
        const char* list;
        const QString* caption;
    } tabs[] = {{"TbSht_All", "LstView_All", &d.CAP_SGFTYPE},
                {"TbSht_ScrhResult", "LstView_ScrResult", &d.CAP_SEARCH},
                {"TbSht_Free", "LstView_Free", &d.CAP_LKFREE},
                {"TbSht_Vip", "LstView_Vip", &d.CAP_LKVIP},
                {"TbSht_Private", "LstView_Privt", &d.CAP_LKPRVIT}};
    for (int i = 0; i < int(LstViews.size()); ++i) {
        auto* view =
            TZQReportListView::add_TabPage(PgCtrl_All, tabs[i].tab, tabs[i].list, *tabs[i].caption);
        if (m_main.SFT_NORM)
            view->setFont(*m_main.SFT_NORM);
        view->set_SmallImages(m_main.IMGLIST_ICONS);
        view->set_Columns(get_Columns());
        // Each list passes itself along, so one handler serves all five tabs.
        view->OnDblClick = [this, view] { LstView_AllDblClick(view); };
        LstViews[i] = view;
    }
    // These three lists are hidden but still filled and cleared along with the category list.
    for (int hidden : {TabFree, TabVip, TabPrivate})
        PgCtrl_All->setTabVisible(hidden, false);
    Pages_All = new TZQPagedRecordList(LstViews[TabAll]);
    Pages_Srch = new TZQPagedRecordList(LstViews[TabSearch]);
    for (TZQPagedRecordList* pages : {Pages_All, Pages_Srch})
        pages->view()->OnItemColor = nullptr; // no game results to colour
    // Sends the accepted category, not the one last clicked, so further pages belong to the rows
    // already shown. The lock is set here as well because a page asked for by scrolling does not
    // pass through do_ReqUnByType().
    Pages_All->OnNeedPage = [this](int pgidx) {
        if (m_traits.ReqList)
            m_traits.ReqList(KeyCategory, srch_type_data, pgidx);
        if (m_traits.LockUntilAnswer)
            lock_Controls();
    };
    // Uses the accepted search pair for the same reason; text typed since then has no effect on
    // paging.
    Pages_Srch->OnNeedPage = [this](int pgidx) {
        if (m_traits.ReqList)
            m_traits.ReqList(srch_oth_tp, srch_oth_data, pgidx);
        if (m_traits.LockUntilAnswer)
            lock_Controls();
    };
}

void TDialogServItemList::crt_Tree() {
    Tvw_Tips = named(new QTreeWidget(this), "Tvw_Tips");
    Tvw_Tips->setHeaderHidden(true);
    Tvw_Tips->setIndentation(ServListTreeIndent);
    // A double click is reserved for choosing a category, so it must not fold the tree as well.
    Tvw_Tips->setExpandsOnDoubleClick(false);
    Tvw_Tips->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QList<QPixmap>& icons = m_main.IMGLIST_ICONS;
    // An index beyond the icon list gives an empty icon. The expand and collapse handlers below
    // keep copies of this lambda, which still refer to the main window's list.
    const auto icon = [&icons](int at) { return at < icons.size() ? QIcon(icons[at]) : QIcon(); };
    for (int t = 0; t < m_traits.categoryTexts.size(); ++t) {
        const QStringList& row = m_traits.categoryTexts[t];
        if (row.isEmpty())
            continue;
        auto* level = new QTreeWidgetItem(Tvw_Tips, {row.first()});
        level->setIcon(0, icon(ServListIconLevel));
        // Texts and keys share their index: entry 0 is the level itself, so with texts {"A", "B",
        // "C"} and keys {0, 11, 12}, "B" gets 11 and "C" gets 12. A missing key becomes 0.
        const QList<int> keys = m_traits.categoryKeys.value(t);
        for (int u = 1; u < row.size(); ++u) {
            auto* category = new QTreeWidgetItem(level, {row[u]});
            category->setIcon(0, icon(ServListIconCategory));
            category->setData(0, Qt::UserRole, keys.value(u));
        }
    }
    connect(Tvw_Tips, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { Tvw_TipsDblClick(node); });
    connect(Tvw_Tips, &QTreeWidget::itemExpanded, this,
            [icon](QTreeWidgetItem* node) { node->setIcon(0, icon(ServListIconLevelOpen)); });
    connect(Tvw_Tips, &QTreeWidget::itemCollapsed, this,
            [icon](QTreeWidgetItem* node) { node->setIcon(0, icon(ServListIconLevel)); });
}

void TDialogServItemList::crt_SearchLine(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* bottom = named(new QWidget(host), "Panel_LeftBottom");
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(2, 2, 2, 2);
    Label_SrchKeyType = new QLabel(d.CAP_SRCHKEYTYPE + QStringLiteral(" : "), bottom);
    Label_SrchKeyType->setTextFormat(Qt::PlainText);
    ComboBox_SchKey = named(new QComboBox(bottom), "ComboBox_SchKey");
    // The first entry is the preselected one: recordings start with the search for all, courseware
    // with the user id, which needs a text.
    const QList<std::pair<const QString*, int>> keys =
        m_kind == Recording ? QList<std::pair<const QString*, int>>{{&d.CAP_UNVDALL, KeyAll},
                                                                     {&d.CAP_USERID, KeyUserId},
                                                                     {&d.CAP_SGFUTNUM, KeyItemId}}
                            : QList<std::pair<const QString*, int>>{{&d.CAP_USERID, KeyUserId},
                                                                     {&d.CAP_SGFUTNUM, KeyItemId},
                                                                     {&d.CAP_UNVDALL, KeyAll}};
    for (const auto& [caption, key] : keys) {
        ComboBox_SchKey->addItem(*caption);
        // Kept parallel to the combo box, so that its current index leads straight to the search
        // key.
        srch_oth_tpkey.append(key);
    }
    ComboBox_SchKey->setCurrentIndex(0);
    Edit_SchText = named(new QLineEdit(bottom), "Edit_SchText");
    if (m_main.SFT_BIG)
        Edit_SchText->setFont(*m_main.SFT_BIG);
    SBtn_ToSearch = named(new TZQImgGdiBitBtn(bottom), "SBtn_ToSearch");
    SBtn_ToSearch->setFixedSize(72, 24);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(SBtn_ToSearch, font(), false, *m_main.RES_MIX);
    SBtn_ToSearch->set_Caption(d.CAP_SEARCH);
    SBtn_ToSearch->OnClick = [this](TZQImgGdiBitBtn*) { SBtn_ToSearchClick(); };
    for (QWidget* w : {static_cast<QWidget*>(Label_SrchKeyType),
                       static_cast<QWidget*>(ComboBox_SchKey), static_cast<QWidget*>(Edit_SchText),
                       static_cast<QWidget*>(SBtn_ToSearch)})
        column->addWidget(w);
    // The host must already have its layout, otherwise this dereferences null.
    host->layout()->addWidget(bottom);
}

void TDialogServItemList::crt_ProgressPanel() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_ShowInfo = named(new QWidget(this), "Panel_ShowInfo");
    Panel_ShowInfo->setAutoFillBackground(true);
    Panel_ShowInfo->setGeometry(300, 150, 360, 150);
    Image_Bg = named(new QLabel(Panel_ShowInfo), "Image_Bg");
    Image_Bg->setGeometry(Panel_ShowInfo->rect());
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && ServListProgressBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_Bg,
                                   QPixmap::fromImage(backgrounds->at(ServListProgressBackground)));
    auto* column = new QVBoxLayout(Panel_ShowInfo);
    Image1 = named(new QLabel(Panel_ShowInfo), "Image1");
    if (m_main.RES_MIX && !m_main.RES_MIX->atimg_wait.isEmpty()) {
        // QMovie reads from the buffer while it plays and does not own it, so both are made
        // children of the label and live as long as it does. If the data is no valid animation,
        // the label has no movie, which set_SrchCtrlEnableForAll() checks for.
        auto* bytes = new QBuffer(Image1);
        bytes->setData(m_main.RES_MIX->atimg_wait);
        auto* movie = new QMovie(bytes, QByteArray(), Image1);
        if (movie->isValid())
            Image1->setMovie(movie); // runs while the panel shows
    }
    column->addWidget(Image1, 0, Qt::AlignHCenter);
    Label_ShowInfo = named(new QLabel(d.MSG_SDTDOWNING, Panel_ShowInfo), "Label_ShowInfo");
    Label_ShowInfo->setTextFormat(Qt::PlainText);
    Label_ShowInfo->setStyleSheet(QStringLiteral("color: red;"));
    if (m_main.SFT_BIG)
        Label_ShowInfo->setFont(*m_main.SFT_BIG);
    ProgressBar1 = named(new QProgressBar(Panel_ShowInfo), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    column->addWidget(Label_ShowInfo);
    column->addWidget(ProgressBar1);
    Panel_ShowInfo->hide();
}

// Browsing.

void TDialogServItemList::Tvw_TipsDblClick(QTreeWidgetItem* node) {
    // Only sub-categories can be requested; a top-level row has no parent and carries no key.
    if (!node || node != Tvw_Tips->currentItem() || !node->parent())
        return;
    const QString prefix =
        m_kind == Recording ? m_traits.recordPrefix : m_traits.coursewarePrefix;
    // The category text is the prefix followed by the key, for example "X" and 12 give "X12".
    srch_type_seldata = prefix + QString::number(node->data(0, Qt::UserRole).toInt());
    do_ReqUnByType();
}

// Does nothing when the category is already the current one, when none was chosen, or while a page
// is still awaited. A choice made during that wait is not sent later by itself; it takes another
// call.
void TDialogServItemList::do_ReqUnByType() {
    if (srch_type_seldata == srch_type_data || Pages_All->is_Pending() ||
        srch_type_seldata.isEmpty())
        return;
    // Must be set before the first page is requested, because the OnNeedPage callback reads it.
    srch_type_data = srch_type_seldata;
    Pages_All->clear();
    // The pager covers only the category list, so the lists by lock type are emptied here;
    // otherwise rows of the former category would remain among the new ones.
    for (int lock : {TabFree, TabVip, TabPrivate})
        LstViews[lock]->clear_Items();
    Pages_All->request_FirstPage();
    lock_Controls();
}

void TDialogServItemList::SBtn_ToSearchClick() {
    // With no current entry the index is -1 and the key falls back to KeyAll.
    const int key = srch_oth_tpkey.value(ComboBox_SchKey->currentIndex(), KeyAll);
    const QString text = Edit_SchText->text().trimmed();
    if (text.isEmpty() && key != KeyAll) {
        platform::MessageBox::show(m_main.LANG_DIC->MSG_SRCHDATA_NOTEMPTY);
        return;
    }
    srch_oth_ustp = key;
    srch_oth_usdata = text;
    do_ReqUnByOther();
}

// Repeating the last accepted search sends nothing. The initial key 0 lies below KeyCategory and
// is refused too, and an empty text passes only with KeyAll.
void TDialogServItemList::do_ReqUnByOther() {
    const int key = srch_oth_ustp;
    const QString& text = srch_oth_usdata;
    if ((key == srch_oth_tp && text == srch_oth_data) || key < KeyCategory ||
        (text.isEmpty() && key != KeyAll))
        return;
    srch_oth_tp = key;
    srch_oth_data = text;
    Pages_Srch->clear();
    Pages_Srch->request_FirstPage();
    lock_Controls();
}

// Without LockUntilAnswer the controls come back after LockMs whether or not an answer has
// arrived, so a lost answer cannot block the dialog. With it, only add_UnListInfoToList() or an
// explicit call frees them.
void TDialogServItemList::lock_Controls() {
    set_BrowseEnabled(false);
    if (!m_traits.LockUntilAnswer)
        Timer_SCtrl.start();
}

void TDialogServItemList::Timer_SCtrlTimer() {
    // The timer repeats by default; stopping it here makes each lock a single tick.
    Timer_SCtrl.stop();
    set_BrowseEnabled(true);
}

void TDialogServItemList::set_BrowseEnabled(bool isenable) {
    Tvw_Tips->setEnabled(isenable);
    SBtn_ToSearch->setEnabled(isenable);
    PgCtrl_All->setEnabled(isenable);
    // The search key box is locked for recordings only; the search text stays editable for both
    // kinds.
    if (m_kind == Recording)
        ComboBox_SchKey->setEnabled(isenable);
}

// False starts a download display: browsing is locked and the panel comes up with its bar at 0.
// True takes it all back, so whoever ends a download, successfully or not, has to call it.
void TDialogServItemList::set_SrchCtrlEnableForAll(bool isenable) {
    set_BrowseEnabled(isenable);
    Panel_ShowInfo->setVisible(!isenable);
    if (QMovie* waiting = Image1->movie())
        isenable ? waiting->stop() : waiting->start();
    if (!isenable) {
        Label_ShowInfo->setText(m_main.LANG_DIC->MSG_SDTDOWNING);
        ProgressBar1->setValue(0);
        Panel_ShowInfo->raise();
    }
}

void TDialogServItemList::add_UnListInfoToList(int srchkey, const QList<TZQServListItem>& unlist) {
    // The answer ends the lock first, before the early return below, so an empty page frees the
    // controls too.
    if (m_traits.LockUntilAnswer)
        set_BrowseEnabled(true);
    TZQPagedRecordList* pages = srchkey == KeyCategory ? Pages_All : Pages_Srch;
    // The pager must be told that its request is over even though no rows came, or it would go on
    // waiting. The current tab is left as it is. Without TellNoMore an empty answer goes to
    // add_Page() like any other.
    if (unlist.isEmpty() && m_traits.TellNoMore) {
        pages->end_Request();
        m_traits.TellNoMore();
        return;
    }
    QList<TZQPagedRecordList::Row> rows;
    for (const TZQServListItem& item : unlist)
        rows.append({item.id, get_Cells(item), TZQPagedRecordList::ResultOther});
    if (srchkey == KeyCategory) {
        pages->add_Page(rows);
        // Each row goes a second time into the list of its lock type; rows and unlist share the
        // same index.
        for (int i = 0; i < unlist.size(); ++i) {
            const int lktp = unlist[i].lktp;
            const Tab lock = lktp == ServListLockFree  ? TabFree
                             : lktp == ServListLockVip ? TabVip
                                                       : TabPrivate;
            LstViews[lock]->add_Item(rows[i].cells);
        }
        PgCtrl_All->setCurrentIndex(TabAll);
        return;
    }
    // Frees the search button at once, while in timer mode the tree and the tabs wait for the
    // tick.
    SBtn_ToSearch->setEnabled(true);
    pages->add_Page(rows);
    PgCtrl_All->setCurrentIndex(TabSearch);
}

// Choosing and downloading.

bool TDialogServItemList::ask_Password(QString& pwd) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Without pictures or the large font the prompt cannot be built, and the caller sees the same
    // false as for a cancel. In both cases pwd is left untouched.
    if (!m_main.RES_MIX || !m_main.SFT_BIG)
        return false;
    TDialogIptPwdToRm dialog(d, *m_main.RES_MIX, *m_main.SFT_BIG);
    dialog.setWindowTitle(m_kind == Recording ? d.MSG_VIDNDPWD : d.MSG_SGFUNNDPWD);
    if (m_main.showModelDlg_InCenter(&dialog) != TDialogIptPwdToRm::ResultOk)
        return false;
    pwd = dialog.Edit_Pwd->text();
    return true;
}

void TDialogServItemList::LstView_AllDblClick(TZQReportListView* view) {
    const TZQReportListView::Item* row = view->selected_Item();
    if (view->row_Count() == 0 || !row)
        return;
    // Copied before the password prompt, because the row may be gone by the time it closes.
    const QString id = view->get_Cell(row, 0);
    const int lockColumn =
        m_kind == Recording ? ServListLockColumnRecording : ServListLockColumnCourseware;
    QString pwd;
    // An answer arriving while the password is asked may renew (delete) this list.
    const QPointer<TDialogServItemList> self(this);
    // Private items are told by the displayed lock text, so the cell and this comparison must use
    // the same dictionary entry. The self check comes after the prompt on purpose: its event loop
    // is where the dialog can be deleted, and then no member may be used any more.
    if (view->get_Cell(row, lockColumn) == m_main.LANG_DIC->CAP_LKPRVIT &&
        (!ask_Password(pwd) || !self))
        return;
    if (m_traits.ReqItem)
        m_traits.ReqItem(id, pwd);
    set_SrchCtrlEnableForAll(false);
}

// For 512000 of 2048000 bytes the bar goes to 100 * 0.25 = 25 and the text reads 500K / 2000K. An
// unknown total (0 or less) or a complete transfer fills the bar and leaves the text alone, which
// also keeps the division away from zero.
void TDialogServItemList::set_UpDateProgess(qint64 allsz, qint64 recsz) {
    const int top = ProgressBar1->maximum();
    if (allsz <= 0 || recsz >= allsz) {
        ProgressBar1->setValue(top);
        return;
    }
    ProgressBar1->setValue(int(std::nearbyint(double(top) * double(recsz) / double(allsz))));
    Label_ShowInfo->setText(m_main.LANG_DIC->MSG_SDTDOWNING + QStringLiteral(" ( ") +
                            QString::number(recsz / 1024) + QStringLiteral("K / ") +
                            QString::number(allsz / 1024) + QStringLiteral("K )"));
}

// The main window is told last, once the base class has handled the event, so nothing here uses
// the dialog after that call.
void TDialogServItemList::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    m_main.WMRenewListDlg(m_kind);
}
