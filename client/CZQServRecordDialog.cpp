/*
 * Lists the game records a server keeps, page by page on four tabs, with a search panel below
 * them. A paged list that needs rows calls ask_Page through OnNeedPage; once the subclass's
 * send_PageRequest has sent the request, set_OpeCtrlEnable(false) locks the lists and the search
 * button. They stay locked until set_OpeCtrlEnable(true) is called. A search's key and text stay
 * in Search_States, so its later pages repeat them. The type box decides which search keys are
 * offered and which tab a search fills.
 */
#include "client/CZQServRecordDialog.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int ServRecordBackground = 5;
const QColor ServRecordLabelColour(255, 255, 144);
// Search keys by position in the key box: game records, then relayed and broadcast ones.
const QList<int> ServRecordGameKeys{TZQServRecordDialog::KeyAll, TZQServRecordDialog::KeyUserId,
                                    TZQServRecordDialog::KeyName,
                                    TZQServRecordDialog::KeyRecordId};
// There is no user id key here, so position 1 means KeyName, while among the game keys it means
// KeyUserId. Both orders have to match the captions CmBox_QPTypeChange adds.
const QList<int> ServRecordRelayKeys{TZQServRecordDialog::KeyAll, TZQServRecordDialog::KeyName,
                                     TZQServRecordDialog::KeyRecordId};

QLabel* servRecord_Label(QWidget* parent, const QString& text, const char* name) {
    auto* label = named(new QLabel(text + QStringLiteral(" : "), parent), name);
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ServRecordLabelColour);
    label->setPalette(pal);
    return label;
}

} // namespace

TZQServRecordDialog::TZQServRecordDialog(TMainForm& main, Qt::WindowFlags flags,
                                         const QList<TZQReportListView::Column>& gameColumns,
                                         const QList<TZQReportListView::Column>& relayColumns)
    : QDialog(nullptr, flags), m_main(main) {
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The order counts: crt_SearchPanel makes the type box that the tab handler below reads, and
    // adding the first tab already changes the current tab, so the handler is connected last.
    crt_Lists(gameColumns, relayColumns);
    layout->addWidget(PgCtrl_SgfList, 1);
    crt_SearchPanel();
    // The record type follows the tab, so that a search starts from the list shown.
    connect(PgCtrl_SgfList, &QTabWidget::currentChanged, this, [this](int tab) {
        // The own and search tabs share type 0, so moving between them keeps the key and the
        // keyword; tab 2 gives type 1 and tab 3 type 2. Without the broadcast type the box has two
        // entries and type 2 is refused.
        const int type = tab <= OtherList ? 0 : tab == VrGmList ? 1 : 2;
        if (type < CmBox_QPType->count() && type != CmBox_QPType->currentIndex())
            CmBox_QPType->setCurrentIndex(type);
    });
    set_ServQPAll(false);
    resize(820, 460);
}

void TZQServRecordDialog::crt_Lists(const QList<TZQReportListView::Column>& gameColumns,
                                    const QList<TZQReportListView::Column>& relayColumns) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PgCtrl_SgfList = named(new QTabWidget(this), "PgCtrl_SgfList");
    // The entries follow the order of List, since i is cast to it and also indexes Tbsht_Lists,
    // LstVw_Lists and Paged_Lists.
    const struct {
        const char* tab;
        const char* list;
        const QString* caption;
    } lists[] = {{"Tbsht_SelfSgf", "LstVw_SelfSGF", &d.CAP_SELSGF},
                 {"Tbsht_SrchSgf", "LstVw_OtherSGF", &d.QP_QVGMQP},
                 {"Tbsht_VrGmQP", "LstVw_VrGMQP", &d.QP_VRGMQP},
                 {"Tbsht_BocQP", "LstVw_BocQP", &d.QP_BOCQP}};
    for (int i = 0; i < 4; ++i) {
        const List list = List(i);
        auto* view = TZQReportListView::add_TabPage(PgCtrl_SgfList, lists[i].tab, lists[i].list,
                                                    *lists[i].caption);
        view->set_SmallImages(m_main.IMGLIST_ICONS);
        view->set_Columns(list <= OtherList ? gameColumns : relayColumns);
        auto* pages = new TZQPagedRecordList(view);
        pages->OnNeedPage = [this, list](int pgidx) { ask_Page(list, pgidx); };
        view->OnDblClick = [this, list] { open_Record(list); };
        Tbsht_Lists[i] = view->parentWidget();
        LstVw_Lists[i] = view;
        Paged_Lists[i] = pages;
    }
}

void TZQServRecordDialog::crt_SearchPanel() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* panel = named(new QWidget(this), "Panel_Bottom");
    Image_SrchBak = named(new QLabel(panel), "Image_SrchBak");
    auto* row = new QHBoxLayout(panel);
    CmBox_QPType = named(new QComboBox(panel), "CmBox_QPType");
    ComboBox_SchKey = named(new QComboBox(panel), "ComboBox_SchKey");
    Edit_UserId = named(new QLineEdit(panel), "Edit_UserId");
    SBtn_SrhUserId = named(new TZQImgGdiBitBtn(panel), "SBtn_SrhUserId");
    SBtn_SrhUserId->setFixedSize(72, 24);
    SBtn_SrhUserId->set_Caption(d.CAP_SEARCH);
    row->addWidget(servRecord_Label(panel, d.QP_QPTYPE, "Label_QPType"));
    row->addWidget(CmBox_QPType);
    row->addWidget(servRecord_Label(panel, d.CAP_SRCHKEYTYPE, "Label_SrchSelCap"));
    row->addWidget(ComboBox_SchKey);
    row->addWidget(servRecord_Label(panel, d.CAP_SRCHKEYWORD, "Label_SrchDataCap"));
    row->addWidget(Edit_UserId, 1);
    row->addWidget(SBtn_SrhUserId);
    layout()->addWidget(panel);
    connect(CmBox_QPType, &QComboBox::currentIndexChanged, this, [this] { CmBox_QPTypeChange(); });
    connect(ComboBox_SchKey, &QComboBox::currentIndexChanged, this,
            [this] { ComboBox_SchKeyChange(); });
    SBtn_SrhUserId->OnClick = [this](TZQImgGdiBitBtn*) { SBtn_SrhUserIdClick(); };
}

void TZQServRecordDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    QWidget* panel = Image_SrchBak->parentWidget();
    Image_SrchBak->setGeometry(panel->rect());
    Image_SrchBak->lower();
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    // Index 5 needs at least six images; with fewer, or without RES_MIX, no picture is drawn here.
    if (backgrounds && ServRecordBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_SrchBak,
                                   QPixmap::fromImage(backgrounds->at(ServRecordBackground)));
}

void TZQServRecordDialog::set_ServQPAll(bool isallqp) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QStringList types{d.QP_QVGMQP, d.QP_VRGMQP};
    if (isallqp)
        types << d.QP_BOCQP;
    CmBox_QPType->clear();
    CmBox_QPType->addItems(types);
    PgCtrl_SgfList->setTabVisible(BocList, isallqp);
    CmBox_QPType->setCurrentIndex(0);
    // Setting index 0 when it is already current emits no signal, so the key box is rebuilt by a
    // direct call.
    CmBox_QPTypeChange();
}

void TZQServRecordDialog::set_OpeCtrlEnable(bool isenable) {
    SBtn_SrhUserId->setEnabled(isenable);
    for (TZQReportListView* view : LstVw_Lists)
        view->setEnabled(isenable);
    // open_Record and showEvent test this flag, so neither starts a request while an answer is
    // awaited.
    is_inreq = !isenable;
    // One request at a time: enabled again, none is pending any more, even
    // when its page was dropped (its room had closed) and the list can ask again.
    if (isenable)
        for (TZQPagedRecordList* pages : Paged_Lists)
            pages->end_Request();
}

QList<int> TZQServRecordDialog::get_TypeKeys() const {
    return CmBox_QPType->currentIndex() <= 0 ? ServRecordGameKeys : ServRecordRelayKeys;
}

// The key depends on both boxes: position 1 is KeyUserId under type 0 but KeyName under type 1 or
// 2. An emptied key box has index -1, for which value() falls back to KeyAll.
int TZQServRecordDialog::get_SelectedKey() const {
    return get_TypeKeys().value(ComboBox_SchKey->currentIndex(), KeyAll);
}

void TZQServRecordDialog::CmBox_QPTypeChange() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    ComboBox_SchKey->clear();
    if (CmBox_QPType->currentIndex() <= 0)
        ComboBox_SchKey->addItems({d.CAP_UNVDALL, d.CAP_USERID, d.CAP_USNICK, d.CAP_SGFID});
    else
        ComboBox_SchKey->addItems({d.CAP_UNVDALL, d.QP_GMUSNAME, d.CAP_SGFID});
    ComboBox_SchKey->setCurrentIndex(0);
    Edit_UserId->clear();
    Edit_UserId->setEnabled(false);
}

void TZQServRecordDialog::ComboBox_SchKeyChange() {
    Edit_UserId->setEnabled(get_SelectedKey() != KeyAll);
}

void TZQServRecordDialog::SBtn_SrhUserIdClick() {
    const QString text = Edit_UserId->text();
    const int key = get_SelectedKey();
    if (text.isEmpty() && key != KeyAll) {
        platform::MessageBox::show(m_main.LANG_DIC->MSG_INPUT_ERROR + QStringLiteral(" : ") +
                                   ComboBox_SchKey->currentText());
        return;
    }
    const int type = CmBox_QPType->currentIndex();
    if (type <= 0) {
        const TZQGoUserInfo& self = *m_main.USER_INFO;
        // The own records have their own tab.
        if ((key == KeyUserId && text == self.user_id) ||
            (key == KeyName && text == self.user_nickname)) {
            // Only the tab changes; no search is stored or sent. get_GameList sorts by user id, so
            // a page for the own id would belong to SelfList anyway.
            PgCtrl_SgfList->setCurrentIndex(SelfList);
            Edit_UserId->clear();
            return;
        }
        return start_Search(OtherList, text, key);
    }
    start_Search(type == 1 ? VrGmList : BocList, text, key);
}

void TZQServRecordDialog::start_Search(List list, const QString& text, int key) {
    Paged_Lists[list]->clear();
    // Stored before the first page is asked for, because ask_Page reads the key and text from
    // here. A user id search for abc leaves {abc, 1001} in Search_States[OtherList].
    Search_States[list] = {text, key};
    PgCtrl_SgfList->setCurrentIndex(list);
    Paged_Lists[list]->request_FirstPage();
}

void TZQServRecordDialog::ask_Page(List list, int pgidx) {
    // The own list has no stored search: it is a user id search for the id now in USER_INFO.
    const SearchState own{m_main.USER_INFO->user_id, KeyUserId};
    const SearchState& search = list == SelfList ? own : Search_States[list];
    // If nothing could be sent, no answer will come, so the list's request is ended and the
    // controls stay usable.
    if (!send_PageRequest(list, search.key, search.text, pgidx))
        return Paged_Lists[list]->end_Request();
    set_OpeCtrlEnable(false);
}

void TZQServRecordDialog::open_Record(List list) {
    // The id comes from the dialog's own rows, never from a received text.
    const QString id = Paged_Lists[list]->get_SelectedId();
    if (id.isEmpty() || !Paged_Lists[list]->contains(id) || is_inreq)
        return;
    // Locked only when the request was sent, since otherwise no answer would unlock the dialog.
    if (send_RecordRequest(list, id))
        set_OpeCtrlEnable(false);
}

TZQServRecordDialog::List TZQServRecordDialog::get_GameList(const QString& usid) const {
    return usid == m_main.USER_INFO->user_id ? SelfList : OtherList;
}

// For a search this is the keyword as typed, which is a user id only under KeyUserId; under KeyAll
// it may be empty.
QString TZQServRecordDialog::get_ListedUser(List list) const {
    return list == SelfList ? m_main.USER_INFO->user_id : Search_States[list].text;
}

// True means the page was empty and is dealt with here. Marking the list complete also keeps
// showEvent from asking again for an own list without rows.
bool TZQServRecordDialog::take_EmptyPage(List list, bool empty) {
    if (!empty)
        return false;
    Paged_Lists[list]->end_Request();
    Paged_Lists[list]->set_Complete();
    const QString text = m_main.LANG_DIC->MSG_NOQPLISTINFO;
    // The posted call holds its own copy of the text and nothing of the dialog, so it does not
    // depend on the dialog's lifetime.
    m_main.post_ModalRun([text] { platform::MessageBox::show(text); });
    return true;
}

// Only the two game-record lists are emptied; the relayed and broadcast ones keep their rows and
// searches.
void TZQServRecordDialog::clr_allList() {
    Paged_Lists[SelfList]->clear();
    Paged_Lists[OtherList]->clear();
    Search_States[OtherList] = {};
}

// The own records load on showing rather than in the constructor, where the subclass's
// send_PageRequest could not yet be reached. Rows, a completed list or a pending request each
// prevent a repeat.
void TZQServRecordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TZQPagedRecordList& own = *Paged_Lists[SelfList];
    if (own.view()->row_Count() == 0 && !own.is_Complete() && !is_inreq)
        own.request_FirstPage();
}
