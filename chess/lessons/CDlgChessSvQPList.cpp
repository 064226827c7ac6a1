#include "chess/lessons/CDlgChessSvQPList.h"

#include "chess/lessons/CZQChessRecordBean.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"
#include "client/CZQPagedRecordList.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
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

constexpr int ChsSvQPBackground = 5;
const QColor ChsSvQPLabelColour(255, 255, 144);

QLabel* chsSvQP_Label(QWidget* parent, const QString& text, const char* name) {
    auto* label = new QLabel(text + QStringLiteral(" : "), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ChsSvQPLabelColour);
    label->setPalette(pal);
    return label;
}

} // namespace

template <TZQChessKind Kind>
TDlgChessSvQPList<Kind>::TDlgChessSvQPList(TMainForm& main)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_main(main) {
    constexpr bool ichs = Kind == TZQChessKind::International;
    setObjectName(ichs ? QStringLiteral("TDlgIChsSvQPList") : QStringLiteral("TDlgCChsSvQPList"));
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    setWindowTitle(QStringLiteral("  ◆  ") + (ichs ? d.CAP_CPICHS : d.CAP_CPCCHS) +
                   QStringLiteral("  ◆    ") + d.CAP_SRVSGF);
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    crt_Lists();
    layout->addWidget(PgCtrl_SgfList, 1);
    crt_SearchPanel();
    set_ServQPAll(false);
    resize(820, 460);
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::crt_Lists() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PgCtrl_SgfList = new QTabWidget(this);
    PgCtrl_SgfList->setObjectName(QStringLiteral("PgCtrl_SgfList"));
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
        QWidget* tab = new QWidget(PgCtrl_SgfList);
        tab->setObjectName(QLatin1String(lists[i].tab));
        auto* tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto* view = new TZQReportListView(tab);
        view->setObjectName(QLatin1String(lists[i].list));
        view->set_SmallImages(m_main.IMGLIST_ICONS);
        view->set_Columns(list <= OtherList ? TZQChessRecordRows<Kind>::game_Columns(d)
                                            : TZQChessRecordRows<Kind>::relay_Columns(d));
        tabLayout->addWidget(view);
        PgCtrl_SgfList->addTab(tab, *lists[i].caption);
        auto* pages = new TZQPagedRecordList(view);
        pages->OnNeedPage = [this, list](int pgidx) { send_PageRequest(list, pgidx); };
        view->OnDblClick = [this, list] { open_Record(list); };
        LstVw_Lists[i] = view;
        Paged_Lists[i] = pages;
    }
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::crt_SearchPanel() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Bottom"));
    if (m_main.SFT_BIG)
        panel->setFont(*m_main.SFT_BIG);
    Image_SrchBak = new QLabel(panel);
    Image_SrchBak->setObjectName(QStringLiteral("Image_SrchBak"));
    auto* row = new QHBoxLayout(panel);
    CmBox_QPType = new QComboBox(panel);
    CmBox_QPType->setObjectName(QStringLiteral("CmBox_QPType"));
    ComboBox_SchKey = new QComboBox(panel);
    ComboBox_SchKey->setObjectName(QStringLiteral("ComboBox_SchKey"));
    Edit_SrchData = new QLineEdit(panel);
    Edit_SrchData->setObjectName(Kind == TZQChessKind::International
                                     ? QStringLiteral("LbEdit_SrchData")
                                     : QStringLiteral("Edit_UserId"));
    SBtn_SrhUserId = new TZQImgGdiBitBtn(panel);
    SBtn_SrhUserId->setObjectName(QStringLiteral("SBtn_SrhUserId"));
    SBtn_SrhUserId->setFixedSize(72, 24);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(SBtn_SrhUserId, panel->font(), false,
                                             *m_main.RES_MIX);
    SBtn_SrhUserId->set_Caption(d.CAP_SEARCH);
    row->addWidget(chsSvQP_Label(panel, d.QP_QPTYPE, "Label_QPType"));
    row->addWidget(CmBox_QPType);
    row->addWidget(chsSvQP_Label(panel, d.CAP_SRCHKEYTYPE, "Label_SrchSelCap"));
    row->addWidget(ComboBox_SchKey);
    row->addWidget(chsSvQP_Label(panel, d.CAP_SRCHKEYWORD, "Label_SrchDataCap"));
    row->addWidget(Edit_SrchData, 1);
    row->addWidget(SBtn_SrhUserId);
    layout()->addWidget(panel);
    connect(CmBox_QPType, &QComboBox::currentIndexChanged, this, [this] { CmBox_QPTypeChange(); });
    connect(ComboBox_SchKey, &QComboBox::currentIndexChanged, this,
            [this] { ComboBox_SchKeyChange(); });
    SBtn_SrhUserId->OnClick = [this](TZQImgGdiBitBtn*) { SBtn_SrhUserIdClick(); };
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    QWidget* panel = Image_SrchBak->parentWidget();
    Image_SrchBak->setGeometry(panel->rect());
    Image_SrchBak->lower();
    const QList<QImage>* backgrounds = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (backgrounds && ChsSvQPBackground < backgrounds->size())
        TZQGoDrawUtil::draw_BakImg(Image_SrchBak,
                                   QPixmap::fromImage(backgrounds->at(ChsSvQPBackground)));
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::set_ServQPAll(bool isallqp) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    QStringList types{d.QP_QVGMQP, d.QP_VRGMQP};
    if (isallqp)
        types << d.QP_BOCQP;
    CmBox_QPType->clear();
    CmBox_QPType->addItems(types);
    PgCtrl_SgfList->setTabVisible(BocList, isallqp);
    CmBox_QPType->setCurrentIndex(0);
    CmBox_QPTypeChange();
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::set_OpeCtrlEnable(bool isenb) {
    SBtn_SrhUserId->setEnabled(isenb);
    for (TZQReportListView* view : LstVw_Lists)
        view->setEnabled(isenb);
    is_inreq = !isenb;
}

template <TZQChessKind Kind> QList<int> TDlgChessSvQPList<Kind>::get_TypeKeys() const {
    if (CmBox_QPType->currentIndex() <= 0)
        return {KeyAll, KeyUserId, KeyName, KeyRecordId};
    return {KeyAll, KeyName, KeyRecordId};
}

template <TZQChessKind Kind> int TDlgChessSvQPList<Kind>::get_SelectedKey() const {
    return get_TypeKeys().value(ComboBox_SchKey->currentIndex(), KeyAll);
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::CmBox_QPTypeChange() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    ComboBox_SchKey->clear();
    if (CmBox_QPType->currentIndex() <= 0)
        ComboBox_SchKey->addItems({d.CAP_UNVDALL, d.CAP_USERID, d.CAP_USNICK, d.CAP_SGFID});
    else
        ComboBox_SchKey->addItems({d.CAP_UNVDALL, d.QP_GMUSNAME, d.CAP_SGFID});
    ComboBox_SchKey->setCurrentIndex(0);
    Edit_SrchData->clear();
    Edit_SrchData->setEnabled(false);
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::ComboBox_SchKeyChange() {
    Edit_SrchData->setEnabled(get_SelectedKey() != KeyAll);
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::SBtn_SrhUserIdClick() {
    const QString text = Edit_SrchData->text();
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
            PgCtrl_SgfList->setCurrentIndex(SelfList);
            Edit_SrchData->clear();
            return;
        }
        return start_Search(OtherList, text, key);
    }
    start_Search(type == 1 ? VrGmList : BocList, text, key);
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::start_Search(List list, const QString& text, int key) {
    Paged_Lists[list]->clear();
    Search_States[list] = {text, key};
    PgCtrl_SgfList->setCurrentIndex(list);
    Paged_Lists[list]->request_FirstPage();
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::send_PageRequest(List list, int pgidx) {
    auto* bean = chessRecord_Bean<Kind>(m_main);
    if (!bean)
        return Paged_Lists[list]->end_Request();
    const SearchState own{m_main.USER_INFO->user_id, KeyUserId};
    const SearchState& search = list == SelfList ? own : Search_States[list];
    set_OpeCtrlEnable(false);
    if (list <= OtherList)
        bean->dts_CChsSclAppQPLIST(search.key, search.text, ROOM_ID, pgidx);
    else if (list == VrGmList)
        bean->dts_CCAppVRGmQPList(search.key, search.text, ROOM_ID, pgidx);
    else
        bean->dts_CCAppBocQPList(search.key, search.text, ROOM_ID, pgidx);
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::open_Record(List list) {
    // The id comes from the dialog's own rows, never from a received text.
    const QString id = Paged_Lists[list]->get_SelectedId();
    auto* bean = chessRecord_Bean<Kind>(m_main);
    if (id.isEmpty() || !Paged_Lists[list]->contains(id) || !bean || is_inreq)
        return;
    set_OpeCtrlEnable(false);
    if (list <= OtherList)
        bean->dts_CChsSclAppQPINFO(ROOM_ID, id);
    else if (list == VrGmList)
        bean->dts_CCAppVRGmQPInfo(ROOM_ID, id);
    else
        bean->dts_CCAppBocQPInfo(ROOM_ID, id);
}

template <TZQChessKind Kind> bool TDlgChessSvQPList<Kind>::take_EmptyPage(List list, bool empty) {
    if (!empty)
        return false;
    Paged_Lists[list]->end_Request();
    Paged_Lists[list]->set_Complete();
    const QString text = m_main.LANG_DIC->MSG_NOQPLISTINFO;
    m_main.post_ModalRun([text] { platform::MessageBox::show(text); });
    return true;
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::add_SgfListInfo(const QString& usid, const QList<QPRow>& sgflist) {
    const bool own = usid == m_main.USER_INFO->user_id;
    const List list = own ? SelfList : OtherList;
    if (take_EmptyPage(list, sgflist.isEmpty()))
        return;
    const QString listed = own ? usid : Search_States[OtherList].text;
    Paged_Lists[list]->add_Page(TZQChessRecordRows<Kind>::game_Rows(
        sgflist, listed, TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC)));
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::add_VRGmQPListInfo(const QList<VRRow>& sgflist) {
    if (!take_EmptyPage(VrGmList, sgflist.isEmpty()))
        Paged_Lists[VrGmList]->add_Page(TZQChessRecordRows<Kind>::relay_Rows(sgflist));
}

template <TZQChessKind Kind>
void TDlgChessSvQPList<Kind>::add_BocQPListInfo(const QList<VRRow>& sgflist) {
    if (!take_EmptyPage(BocList, sgflist.isEmpty()))
        Paged_Lists[BocList]->add_Page(TZQChessRecordRows<Kind>::relay_Rows(sgflist));
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::clr_allList() {
    Paged_Lists[SelfList]->clear();
    Paged_Lists[OtherList]->clear();
    Search_States[OtherList] = {};
}

template <TZQChessKind Kind> void TDlgChessSvQPList<Kind>::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A request the server never answered gives the controls back.
    if (is_inreq) {
        for (TZQPagedRecordList* pages : Paged_Lists)
            pages->end_Request();
        set_OpeCtrlEnable(true);
    }
    TZQPagedRecordList& own = *Paged_Lists[SelfList];
    if (own.view()->row_Count() == 0 && !own.is_Complete())
        own.request_FirstPage();
}

template class TDlgChessSvQPList<TZQChessKind::Chinese>;
template class TDlgChessSvQPList<TZQChessKind::International>;
