/*
 * Lays out six room buttons beside a money and a mail page, and opens rooms as tabs of the main
 * window. The program hands in room makers through set_RoomMaker, which enables the matching
 * button; a click goes to open_QVGmRoom, which shows the tab already open for that number or has
 * the maker build a frame. Mails enter through add_SysMail, and selecting, right-clicking or
 * double-clicking changes what the text box or the list shows. Mouse handling and part of the
 * sizing run through eventFilter, so both pages must exist before the filters are installed.
 */
#include "client/CFmQVArea.h"

#include "client/CZQGoFrameInterface.h"
#include "client/CZQMainFormFramesInterface.h"
#include "controls/CSShapeGroup.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QFont>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int AreaBackground = 3;
constexpr quint32 AreaMaroon = 0x000080;
constexpr quint32 AreaBlue = 0xFF0000;
// Top of the combo boxes, which layout_RightPanel places by hand. The grids start 26 lower, at 28
// + 26 = 54, to keep their rows clear of them.
constexpr int ListTop = 28;

QString group_Caption(const QString& text) {
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

QLineEdit* add_Field(QWidget* group, QGridLayout* grid, int row, const QString& caption) {
    auto* label = new QLabel(caption + QLatin1Char(' '), group);
    auto* edit = new QLineEdit(group);
    edit->setReadOnly(true);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

// A row's index is also its index in RoomButtons, while room_num is the key for makers and opened
// tabs. The loops that count to 6 must change with the table's size.
const TFmQVArea::AreaRoom TFmQVArea::Rooms[6] = {
    {"Button1", "围棋竞赛房", 100, 0},
    {"Button2", "围棋竞赛旁观房", 200, 0},
    {"Button3", "象棋竞赛房", 101, 1},
    {"Button4", "象棋竞赛旁观房", 201, 1},
    {"Button5", "国际象棋竞赛房", 102, 2},
    {"Button6", "国际象棋竞赛旁观房", 202, 2},
};

TFmQVArea::TFmQVArea(TZQMainFormFramesInterface& main, QWidget* parent)
    : QWidget(parent), m_main(main) {
    setObjectName(QStringLiteral("TFmQVArea"));
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Panel_LfBase = named(new QWidget(Splitter), "Panel_LfBase");
    Panel_RtBase = named(new QWidget(Splitter), "Panel_RtBase");
    // Created before the tab widget, so it lies beneath it: siblings stack in order of creation.
    Img_UsBase = new QLabel(Panel_RtBase);
    PgCtrl_UsCtrl = new QTabWidget(Panel_RtBase);
    build_RoomButtons();
    build_MoneyPage();
    build_MailPage();
    // Filters go in last: they reach every control built above.
    LstVw_SysMail->viewport()->installEventFilter(this);
    // Mouse events of a scroll area go to its viewport, but the resize that sizes the third column
    // is taken from the list itself, hence two filters.
    LstVw_SysMail->installEventFilter(this);
    Memo_MailCont->viewport()->installEventFilter(this);
    Panel_RtBase->installEventFilter(this);
}

void TFmQVArea::build_RoomButtons() {
    auto* column = new QVBoxLayout(Panel_LfBase);
    for (int i = 0; i < 6; ++i) {
        auto* button = named(new TZQImgGdiBitBtn(Panel_LfBase), Rooms[i].button);
        button->setFixedHeight(32);
        if (m_main.RES_MIX && m_main.SFT_BIG)
            TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, *m_main.SFT_BIG, false, *m_main.RES_MIX);
        button->set_Caption(QString::fromUtf8(Rooms[i].caption));
        const int roomnum = Rooms[i].room_num;
        button->OnClick = [this, roomnum](TZQImgGdiBitBtn*) { open_QVGmRoom(roomnum); };
        // Until the room kind is there, its button opens nothing.
        button->set_Enabled(false);
        column->addWidget(button);
        RoomButtons[i] = button;
    }
    column->addStretch(1);
}

void TFmQVArea::build_MoneyPage() {
    // LANG_DIC is used without a check and must be set before this widget is built; the fonts and
    // RES_MIX may be null, and the skin is then left out.
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    TbSht_UsMny = named(new QWidget(), "Panel_UsMny");
    if (m_main.SFT_BIG)
        TbSht_UsMny->setFont(*m_main.SFT_BIG);
    PgCtrl_UsCtrl->addTab(TbSht_UsMny, d.MNY_CAP);
    auto* page = new QVBoxLayout(TbSht_UsMny);
    const auto addGroup = [&](const QString& caption, quint32 colour) {
        auto* group = new TSShapeGroup(TbSht_UsMny);
        QFont bold = TbSht_UsMny->font();
        bold.setBold(true);
        group->set_Font(bold);
        group->set_Caption(group_Caption(caption));
        group->set_Caption_Color(colour);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(10, ListTop + 26, 10, 8);
        page->addWidget(group);
        return std::pair(group, grid);
    };
    const auto addButton = [&](QWidget* group, QGridLayout* grid, int row, const QString& caption) {
        auto* button = new TZQImgGdiBitBtn(group);
        button->setFixedSize(90, 26);
        if (m_main.RES_MIX && m_main.SFT_BIG)
            TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, *m_main.SFT_BIG, false, *m_main.RES_MIX);
        button->set_Caption(caption);
        grid->addWidget(button, row, 1, Qt::AlignRight);
        return button;
    };

    auto [owner, ownerGrid] = addGroup(d.MNY_USOWNER, AreaMaroon);
    SShp_UsOwMoney = owner;
    LbEdt_Gold = add_Field(owner, ownerGrid, 0, d.MNY_GOLD);
    LbEdt_Silver = add_Field(owner, ownerGrid, 1, d.MNY_SILVER);
    LbEdt_Copper = add_Field(owner, ownerGrid, 2, d.MNY_COPPER);
    Btn_RefshUsOwMny = addButton(owner, ownerGrid, 3, d.MNY_REFRESH);

    auto [exchange, exchangeGrid] = addGroup(d.MNY_TRANS, AreaBlue);
    SShp_UsTrsMny = exchange;
    Cbx_TsMny = new QComboBox(exchange);
    Cbx_TsMny->addItems({d.MNY_TRSGDTOSV, d.MNY_TRSSVTOGD, d.MNY_TRSGDTOCP, d.MNY_TRSSVTOCP});
    Cbx_TsMny->setCurrentIndex(0);
    LbEdt_TrsCount = add_Field(exchange, exchangeGrid, 0, d.MNY_TRANSCOUNT);
    Btn_TrsMny = addButton(exchange, exchangeGrid, 1, d.CAP_OK);

    auto [sender, senderGrid] = addGroup(d.MNY_SENDER, AreaMaroon);
    SShp_UsSendMny = sender;
    Cbx_SdMny = new QComboBox(sender);
    Cbx_SdMny->addItems({d.MNY_SDSIV, d.MNY_SDCOP});
    Cbx_SdMny->setCurrentIndex(0);
    LbEdt_SdUsid = add_Field(sender, senderGrid, 0, d.MNY_SDRCUSID);
    LbEdt_SdCount = add_Field(sender, senderGrid, 1, d.MNY_SDCOUNT);
    Btn_SdMny = addButton(sender, senderGrid, 2, d.CAP_OK);
    page->addStretch(1);
}

void TFmQVArea::build_MailPage() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    TbSht_SysMail = named(new QWidget(), "Panel_SysMail");
    PgCtrl_UsCtrl->addTab(TbSht_SysMail, d.SMIL_CAP);
    auto* page = new QVBoxLayout(TbSht_SysMail);
    LstVw_SysMail = new QTreeWidget(TbSht_SysMail);
    LstVw_SysMail->setRootIsDecorated(false);
    LstVw_SysMail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstVw_SysMail->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The order matters: LstVw_SysMailRightButton reads column 0, LstVw_SysMailSelectItem reads
    // column 2, and add_SysMail fills the columns in this order.
    LstVw_SysMail->setHeaderLabels({d.SMIL_SMID, d.SMIL_DATE, d.SMIL_CONT});
    LstVw_SysMail->header()->setDefaultAlignment(Qt::AlignCenter);
    LstVw_SysMail->setColumnWidth(0, 50);
    LstVw_SysMail->setColumnWidth(1, 100);
    connect(LstVw_SysMail, &QTreeWidget::itemSelectionChanged, this,
            [this] { LstVw_SysMailSelectItem(); });
    Memo_MailCont = new QPlainTextEdit(TbSht_SysMail);
    Memo_MailCont->setReadOnly(true);
    page->addWidget(LstVw_SysMail, 2);
    page->addWidget(Memo_MailCont, 1);
}

void TFmQVArea::set_RoomMaker(int roomnum, RoomMaker maker) {
    // The button is set before the move, since maker cannot be relied on afterwards. An empty
    // maker disables the button again, and open_QVGmRoom then returns null for that room.
    for (int i = 0; i < 6; ++i)
        if (Rooms[i].room_num == roomnum)
            RoomButtons[i]->set_Enabled(bool(maker));
    m_makers[roomnum] = std::move(maker);
}

TZQGoFrameInterface* TFmQVArea::open_QVGmRoom(int roomnum) {
    const auto maker = m_makers.find(roomnum);
    const AreaRoom* room = nullptr;
    for (const AreaRoom& r : Rooms)
        if (r.room_num == roomnum)
            room = &r;
    if (!room || maker == m_makers.end() || !maker->second)
        return nullptr;
    QTabWidget* tabs = m_main.PageControl_Main;
    // A second tab of the same number would hear nothing: the rooms are found
    // by number, and the first tab wins.
    if (TZQGoFrameInterface* open = m_opened[roomnum]; open && tabs->indexOf(open) >= 0) {
        // The QPointer turns null once the frame is destroyed, and indexOf catches a frame that
        // still lives but has lost its tab; in both cases a new one is built below.
        tabs->setCurrentWidget(open);
        m_main.update_FormCaption();
        return open;
    }
    TZQGoFrameInterface* frame = maker->second();
    if (!frame)
        return nullptr;
    // The number is set before the frame becomes a tab: TFmQVGmRoomFrame, for one, also takes its
    // chat permission in this call.
    frame->set_RoomNum(roomnum);
    m_opened[roomnum] = frame;
    QString caption = m_main.LANG_DIC->QVGM_RMTIT_ALLSMP;
    // The placeholder has a percent sign at both ends, so it is replaced as text; QString::arg
    // would take %1 and leave the last sign. For room 101 it becomes 101.
    caption.replace(QStringLiteral("%1%"), QString::number(roomnum));
    const QIcon icon = room->tab_picture < m_main.ImageList_HallRm.size()
                           ? QIcon(m_main.ImageList_HallRm[room->tab_picture])
                           : QIcon();
    // addTab makes the tab widget the frame's owner, which is why m_opened merely watches it
    // through a QPointer.
    const int page = tabs->addTab(frame, icon, caption);
    tabs->setCurrentIndex(page);
    m_main.update_FormCaption();
    return frame;
}

void TFmQVArea::add_SysMail(const QString& mailid, const QString& date, const QString& content) {
    // Giving the tree as parent appends the mail as the last row and hands the tree ownership.
    // Numbers are not checked for duplicates.
    new QTreeWidgetItem(LstVw_SysMail, {mailid, date, content});
}

void TFmQVArea::LstVw_SysMailSelectItem() {
    QTreeWidgetItem* current = LstVw_SysMail->currentItem();
    // A Ctrl-click can deselect the current row, and so does clearSelection; the text already
    // shown then stays.
    if (!current || !current->isSelected())
        return;
    Memo_MailCont->clear();
    Memo_MailCont->setPlainText(current->text(2));
}

void TFmQVArea::LstVw_SysMailRightButton() {
    if (LstVw_SysMail->topLevelItemCount() == 0 || LstVw_SysMail->selectedItems().isEmpty())
        return;
    QStringList numbers;
    // Walking the rows yields the numbers in list order, which selectedItems does not promise.
    // With 7, 8 and 9 listed and 7 and 9 selected, the box shows 7 and 9 on separate lines.
    for (int row = 0; row < LstVw_SysMail->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* mail = LstVw_SysMail->topLevelItem(row);
        if (mail->isSelected())
            numbers << mail->text(0);
    }
    Memo_MailCont->clear();
    Memo_MailCont->setPlainText(numbers.join(QLatin1Char('\n')));
}

void TFmQVArea::Memo_MailContDblClick() {
    LstVw_SysMail->setFocus();
    if (LstVw_SysMail->topLevelItemCount() == 0)
        return;
    // Single selection holds the highlight to one row while the first mail is made current;
    // extended mode is restored at the end so that several mails can be picked again.
    LstVw_SysMail->setSelectionMode(QAbstractItemView::SingleSelection);
    LstVw_SysMail->clearSelection();
    LstVw_SysMail->setCurrentItem(LstVw_SysMail->topLevelItem(0));
    // clearSelection leaves the current row in place, so the first mail may already be current;
    // selecting it explicitly covers that case.
    LstVw_SysMail->topLevelItem(0)->setSelected(true);
    LstVw_SysMail->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

bool TFmQVArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LstVw_SysMail->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        LstVw_SysMailRightButton();
        // The right button must not change the selection it reports.
        return true;
    }
    if (watched == Memo_MailCont->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Memo_MailContDblClick();
        return true;
    }
    // 155 is the starting width of the first two columns, 50 + 100, and 5 to spare: a list 400
    // wide gives the content 245, a narrower one than 155 gives it 0. The event is not consumed,
    // so the list still handles its own resize.
    if (watched == LstVw_SysMail && event->type() == QEvent::Resize)
        LstVw_SysMail->setColumnWidth(2, std::max(0, LstVw_SysMail->width() - 155));
    if (watched == Panel_RtBase && event->type() == QEvent::Resize)
        layout_RightPanel();
    return QWidget::eventFilter(watched, event);
}

void TFmQVArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Splitter->setGeometry(rect());
    // Worked out at every resize, so a handle the user dragged returns to the three-fifths split.
    // At width 1000 with a handle of 5 the sides get 600 and 395.
    const int left = width() * 3 / 5;
    Splitter->setSizes({left, std::max(0, width() - left - Splitter->handleWidth())});
}

void TFmQVArea::layout_RightPanel() {
    const int w = Panel_RtBase->width();
    const int h = Panel_RtBase->height();
    Img_UsBase->setGeometry(0, 0, std::max(0, w - 3), h);
    if (m_main.RES_MIX && AreaBackground < m_main.RES_MIX->bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(
            Img_UsBase, QPixmap::fromImage(m_main.RES_MIX->bak_bmpList[AreaBackground]));
    PgCtrl_UsCtrl->setGeometry(0, 0, w, h);
    // The combo boxes are in no layout and take their group's width less 10 at either side, so 300
    // gives 280; the clamp keeps a group under 20 from yielding a negative width.
    for (QComboBox* list : {Cbx_TsMny, Cbx_SdMny}) {
        const int margin = 10;
        list->setGeometry(margin, ListTop, std::max(0, list->parentWidget()->width() - 2 * margin),
                          list->sizeHint().height());
    }
}
