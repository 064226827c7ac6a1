/*
 * Shows the bets placed on one game in a dialog with two pages, one for the stakes and one that
 * compares the two players. The constructor builds the widgets through the two page builders, and
 * only then can set_BtInfo fill them, since it writes to the labels and lists they create.
 * set_BtInfo stores the bets in dlg_btinfo and fills both pages from there, sending the totals
 * through set_BetRate to get_Shares for the percentages and the share bar. Header clicks on the
 * stake lists go to sort_Stakes, which reorders the rows shown and leaves dlg_btinfo as it is.
 */
#include "rooms/bets/CDialogBetInfo.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace {

// The frame and the two bars inside it share this height, so the bars cover the frame from top to
// bottom.
constexpr int BetInfoBarHeight = 14;
const QColor BetInfoHintColour(Qt::white);
const QColor BetInfoValueColour(Qt::yellow);
// Desktop colour values, red in the lowest byte.
const QColor BetInfoNameColour = TZQGoDrawUtil::get_DfColor(10942463);
// From the top byte down, 16080126 is blue 245, green 92 and red 254, a pink.
const QColor BetInfoLastGamesColour = TZQGoDrawUtil::get_DfColor(16080126);

// Makes a flat coloured strip. A plain child QWidget shows its parent's ground unless autofill is
// on, so without it the palette colour would not appear.
QWidget* betInfo_Bar(QWidget* parent, const char* name, const QColor& colour) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, colour);
    bar->setPalette(pal);
    bar->setFixedHeight(BetInfoBarHeight);
    return bar;
}

// The two sides' lists share the page's whole width, so that both of their
// columns show.
QLayout* side_BySide(QWidget* black, QWidget* white) {
    auto* row = new QHBoxLayout;
    row->addWidget(black, 1);
    row->addWidget(white, 1);
    return row;
}

} // namespace

// LANG_DIC must be set on the main window before this runs. SFT_BIG, SFT_NORM and RES_MIX may be
// null, which leaves the default font or button look.
TDialogBetInfo::TDialogBetInfo(TMainForm& main) : QDialog(&main), m_main(main) {
    setObjectName(QStringLiteral("TDialogBetInfo"));
    setWindowTitle(m_main.LANG_DIC->CAP_BETCLRINFO);
    setFixedSize(478, 578);
    if (m_main.SFT_BIG)
        setFont(*m_main.SFT_BIG);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x30, 0x40, 0x60));
    setPalette(pal);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The dialog has no layout, so the places must be kept apart by hand: the tabs end at y 502
    // (12 + 490), 6 above the button at 508.
    PageControl1->setGeometry(8, 12, 455, 490);
    // Each builder also sets its TbSht_ member, which the loop below needs.
    PageControl1->addTab(build_StakesTab(), m_main.LANG_DIC->CAP_BETUSERINFO);
    PageControl1->addTab(build_CompareTab(), m_main.LANG_DIC->CAP_USERGMDBINFO);
    // The white and yellow captions and the white share bar stand on the
    // dialog's own dark ground, not on the tab pane's pale one.
    for (QWidget* page : {TbSht_BtInfo, TbSht_CpInfo}) {
        page->setAutoFillBackground(true);
        // pal still carries the dialog's ground. The share bars keep their own colours, because a
        // role set on a widget itself wins over one inherited from its page.
        page->setPalette(pal);
    }
    Btn_Close = new TZQImgGdiBitBtn(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    // (478 - 90) / 2 puts the left edge at 194 and leaves 194 on the right.
    Btn_Close->setGeometry((478 - 90) / 2, 508, 90, 30);
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(Btn_Close, normal, false, *m_main.RES_MIX);
    Btn_Close->set_Caption(m_main.LANG_DIC->CAP_CLOSE);
    Btn_Close->OnClick = [this](TZQImgGdiBitBtn*) { done(1); };
}

TDialogBetInfo::~TDialogBetInfo() = default;

// The dialog lives on the stack and is gone when this returns, so nothing may keep a pointer to
// it. It is filled before it is shown, so it does not come up with blank labels.
void TDialogBetInfo::show_For(TMainForm& main, const QString& bknick, const QString& wtnick,
                              const TZQGOBetInfo& btinfo) {
    TDialogBetInfo dialog(main);
    dialog.set_BtInfo(bknick, wtnick, btinfo);
    main.showModelDlg_InCenter(&dialog);
}

QLabel* TDialogBetInfo::crt_Label(QWidget* parent, const char* name, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Nicknames and amounts come from the server: text only.
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

// Stake and score lists are both built here with two columns. The cells handed to add_Item must
// keep this order, and sort_Stakes relies on the amount being in column 1.
TZQReportListView* TDialogBetInfo::crt_List(QWidget* parent, const char* name,
                                            const QString& first, const QString& second) {
    auto* list = new TZQReportListView(parent);
    list->setObjectName(QLatin1String(name));
    list->set_Columns({{first, 120}, {second, 80}});
    list->set_SmallImages(m_main.IMGLIST_ICONS);
    return list;
}

QWidget* TDialogBetInfo::build_StakesTab() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    // Made without a parent: addTab in the constructor hands the page to PageControl1, which then
    // owns it along with its children.
    TbSht_BtInfo = new QWidget;
    TbSht_BtInfo->setObjectName(QStringLiteral("TbSht_BtInfo"));
    auto* grid = new QGridLayout(TbSht_BtInfo);
    // For captions whose text stays fixed. They get no member, as set_BtInfo has nothing to write
    // to them.
    const auto hint = [this](const char* name, const QString& text) {
        QLabel* label = crt_Label(TbSht_BtInfo, name, BetInfoHintColour);
        label->setText(text);
        return label;
    };
    Label_BkNick = crt_Label(TbSht_BtInfo, "Label_BkNick", BetInfoNameColour);
    Label_WtNick = crt_Label(TbSht_BtInfo, "Label_WtNick", BetInfoNameColour);
    Label_BkTotal = crt_Label(TbSht_BtInfo, "Label_BkTotal", BetInfoValueColour);
    Label_WtTotal = crt_Label(TbSht_BtInfo, "Label_WtTotal", BetInfoValueColour);
    Label_CmpBk = crt_Label(TbSht_BtInfo, "Label_CmpBk", BetInfoValueColour);
    Label_CmpWt = crt_Label(TbSht_BtInfo, "Label_CmpWt", BetInfoValueColour);
    Label_BkSelfBet = crt_Label(TbSht_BtInfo, "Label_BkSelfBet", BetInfoValueColour);
    Label_WtSelfBet = crt_Label(TbSht_BtInfo, "Label_WtSelfBet", BetInfoValueColour);
    Label_TotalNum = crt_Label(TbSht_BtInfo, "Label_TotalNum", BetInfoHintColour);
    Label_BkBetCt = crt_Label(TbSht_BtInfo, "Label_BkBetCt", BetInfoValueColour);
    Label_WtBetCt = crt_Label(TbSht_BtInfo, "Label_WtBetCt", BetInfoValueColour);
    Shape_BetAllocBase = betInfo_Bar(TbSht_BtInfo, "Shape_BetAllocBase", Qt::darkGray);
    // White has to be created before black: later siblings lie on top, and set_BetRate counts on
    // black covering white.
    Image_WtRate = betInfo_Bar(Shape_BetAllocBase, "Image_WtRate", Qt::white);
    Image_BkRate = betInfo_Bar(Shape_BetAllocBase, "Image_BkRate", Qt::black);
    // With a fixed width, width() returns 300 at once, so set_BetRate can size the bars before the
    // layout has ever run.
    Shape_BetAllocBase->setFixedWidth(300);
    LstView_BkBet = crt_List(TbSht_BtInfo, "LstView_BkBet", d.USER_ROOMUSER, d.CAP_BETCTNUM);
    LstView_WtBet = crt_List(TbSht_BtInfo, "LstView_WtBet", d.USER_ROOMUSER, d.CAP_BETCTNUM);
    // Each list passes itself along, so one sort_Stakes serves both. The score lists on the other
    // page get no handler and stay in the order they were filled.
    LstView_BkBet->OnColumnClick = [this](int column) { sort_Stakes(LstView_BkBet, column); };
    LstView_WtBet->OnColumnClick = [this](int column) { sort_Stakes(LstView_WtBet, column); };
    // Column 0 holds black's values, column 1 the caption both sides share, column 2 white's
    // values. Whatever concerns both sides together spans all three.
    grid->addWidget(Label_BkNick, 0, 0);
    grid->addWidget(Label_WtNick, 0, 2);
    grid->addWidget(hint("Label_SptTotalHint", d.CAP_BETINFO), 1, 1);
    grid->addWidget(Label_BkTotal, 1, 0);
    grid->addWidget(Label_WtTotal, 1, 2);
    grid->addWidget(hint("Label_AllotHint", d.CAP_BETRATE), 2, 1);
    grid->addWidget(Label_CmpBk, 2, 0);
    grid->addWidget(Label_CmpWt, 2, 2);
    grid->addWidget(Shape_BetAllocBase, 3, 0, 1, 3, Qt::AlignCenter);
    grid->addWidget(hint("Label_SelfBetHint", d.CAP_BETMYSELF), 4, 1);
    grid->addWidget(Label_BkSelfBet, 4, 0);
    grid->addWidget(Label_WtSelfBet, 4, 2);
    grid->addWidget(Label_TotalNum, 5, 0, 1, 3, Qt::AlignCenter);
    grid->addWidget(hint("Label_BetUserHint", d.USER_ROOMUSER), 6, 1);
    grid->addWidget(Label_BkBetCt, 6, 0);
    grid->addWidget(Label_WtBetCt, 6, 2);
    grid->addLayout(side_BySide(LstView_BkBet, LstView_WtBet), 7, 0, 1, 3);
    // The lists' row takes the spare height, so the text rows above stay compact.
    grid->setRowStretch(7, 1);
    return TbSht_BtInfo;
}

// Uses the same three columns as the stakes page. The value labels stay blank until set_BtInfo
// fills them.
QWidget* TDialogBetInfo::build_CompareTab() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    TbSht_CpInfo = new QWidget;
    TbSht_CpInfo->setObjectName(QStringLiteral("TbSht_CpInfo"));
    auto* grid = new QGridLayout(TbSht_CpInfo);
    const auto hint = [this](const char* name, const QString& text, const QColor& colour) {
        QLabel* label = crt_Label(TbSht_CpInfo, name, colour);
        label->setText(text);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    const auto value = [this](const char* name) {
        return crt_Label(TbSht_CpInfo, name, BetInfoValueColour);
    };
    Label_BkNick_TB2 = crt_Label(TbSht_CpInfo, "Label_BkNick_TB2", BetInfoNameColour);
    Label_WtNick_TB2 = crt_Label(TbSht_CpInfo, "Label_WtNick_TB2", BetInfoNameColour);
    Label_Seq_BK = value("Label_Seq_BK");
    Label_BKScore = value("Label_BKScore");
    Label_BKcurlevscr = value("Label_BKcurlevscr");
    Label_BKtotalscr = value("Label_BKtotalscr");
    Label_Seq_WT = value("Label_Seq_WT");
    Label_WTScore = value("Label_WTScore");
    Label_WTcurlevscr = value("Label_WTcurlevscr");
    Label_WTtotalscr = value("Label_WTtotalscr");
    LstView_BkScore = crt_List(TbSht_CpInfo, "LstView_BkScore", d.CAP_GMOTHER, d.CAP_SGFRESULT);
    LstView_WtScore = crt_List(TbSht_CpInfo, "LstView_WtScore", d.CAP_GMOTHER, d.CAP_SGFRESULT);
    grid->addWidget(Label_BkNick_TB2, 0, 0);
    grid->addWidget(Label_WtNick_TB2, 0, 2);
    // rows and values run in parallel: entry k of each makes one line of the grid. A further line
    // needs an entry in both arrays, a higher loop bound and higher row numbers for the caption
    // and lists beneath.
    const std::pair<const char*, const QString*> rows[] = {
        {"Label_SeqHint", &d.USER_HALLSEQ},
        {"Label_UsLevCtHint", &d.CAP_USERLEVELCTNUM},
        {"Label_UsCurScrHint", &d.CAP_USSCORENOW},
        {"Label_UsTotalScrHint", &d.CAP_USSCORETOTAL}};
    const std::pair<QLabel*, QLabel*> values[] = {{Label_Seq_BK, Label_Seq_WT},
                                                  {Label_BKScore, Label_WTScore},
                                                  {Label_BKcurlevscr, Label_WTcurlevscr},
                                                  {Label_BKtotalscr, Label_WTtotalscr}};
    // Row 0 holds the nicknames, hence k + 1: k = 0 puts the two Label_Seq labels in row 1, and k
    // = 3 ends at row 4, just above the caption in row 5.
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(values[k].first, k + 1, 0);
        grid->addWidget(hint(rows[k].first, *rows[k].second, BetInfoValueColour), k + 1, 1,
                        Qt::AlignCenter);
        grid->addWidget(values[k].second, k + 1, 2);
    }
    // The 20 is part of the caption only; fill_Scores shows as many results as it is given.
    grid->addWidget(hint("Label_LastGmScrHint",
                         d.CAP_LASTGMHEAD + QStringLiteral("20") + d.CAP_LASTGMTAIL,
                         BetInfoLastGamesColour),
                    5, 0, 1, 3, Qt::AlignCenter);
    grid->addLayout(side_BySide(LstView_BkScore, LstView_WtScore), 6, 0, 1, 3);
    grid->setRowStretch(6, 1);
    return TbSht_CpInfo;
}

// With 1 on black and 2 on white, 2 * 100 / 3 gives white 66 and leaves black 34. Because only the
// larger side is truncated, a side with any stake gets at least 1: totals of 1 and 999999 yield 1
// and 99.
std::optional<std::pair<int, int>> TDialogBetInfo::get_Shares(qint64 bktotal, qint64 wttotal) {
    // A negative total counts as nothing staked; left as it is, it would wrap to a huge number in
    // the unsigned sum.
    bktotal = std::max<qint64>(bktotal, 0);
    wttotal = std::max<qint64>(wttotal, 0);
    // Two non-negative 64-bit totals: their sum fits unsigned, the share times 100 in 128 bits.
    const quint64 sum = quint64(bktotal) + quint64(wttotal);
    // This also keeps the division below from dividing by zero.
    if (sum == 0)
        return std::nullopt;
    const quint64 larger = quint64(std::max(bktotal, wttotal));
    const int share = int((unsigned __int128)larger * 100 / sum);
    // The larger share has to go back to the side it came from. A tie takes this branch and gives
    // 50 and 50.
    if (bktotal >= wttotal)
        return std::make_pair(share, 100 - share);
    return std::make_pair(100 - share, share);
}

// Writes both percentages and sizes the bars. With shares of 75 and 25, black is 300 * 75 / 100 =
// 225 wide, and white stays visible from there to the right edge.
void TDialogBetInfo::set_BetRate(qint64 bktotal, qint64 wttotal) {
    const auto shares = get_Shares(bktotal, wttotal);
    // Without shares both sides read 0%, the one case in which the two do not add up to 100.
    const int black = shares ? shares->first : 0;
    const int white = shares ? shares->second : 0;
    Label_CmpBk->setText(QString::number(black) + QLatin1Char('%'));
    Label_CmpWt->setText(QString::number(white) + QLatin1Char('%'));
    const int width = Shape_BetAllocBase->width();
    // White fills the bar; black is drawn over it from the left. Nothing staked: empty bars.
    Image_WtRate->setVisible(white > 0);
    Image_WtRate->setGeometry(1, 0, width - 1, BetInfoBarHeight);
    Image_BkRate->setVisible(black > 0);
    // get_Shares gives any stake at least 1, so a 0 for white means there is no white stake and
    // black may take the length of 299. When black is 0 as well, this bar is hidden and its size
    // does not matter.
    Image_BkRate->setGeometry(0, 0, white == 0 ? width - 1 : width * black / 100,
                              BetInfoBarHeight);
}

// The list and the count are cleared first, so a second filling does not add to the first. With no
// stakes the count stays blank and does not read 0.
void TDialogBetInfo::fill_Stakes(TZQReportListView* list, QLabel* count,
                                 const QList<UserBet_Record>& stakes) {
    list->clear_Items();
    count->clear();
    if (stakes.isEmpty())
        return;
    count->setText(QString::number(stakes.size()));
    for (const UserBet_Record& stake : stakes)
        list->add_Item({stake.usnick, stake.usmoney});
}

// Results go in as they come, in the order received; an empty list just leaves the view cleared.
void TDialogBetInfo::fill_Scores(TZQReportListView* list, const QList<UserSCor_Record>& scores) {
    list->clear_Items();
    for (const UserSCor_Record& score : scores)
        list->add_Item({score.us_nick, score.gm_result});
}

// May be called again for other bets: each label is overwritten and each list cleared first. Only
// the sort direction in Sort_FQ carries over, and the refilled lists start unsorted.
void TDialogBetInfo::set_BtInfo(const QString& bknick, const QString& wtnick,
                                const TZQGOBetInfo& btinfo) {
    if (!dlg_btinfo)
        dlg_btinfo = std::make_unique<TZQGOBetInfo>();
    dlg_btinfo->set_BetInfo(btinfo);
    // From here on the dialog's own copy is read, so the caller's object need not outlive this
    // call.
    const TZQGOBetInfo& bets = *dlg_btinfo;
    for (QLabel* label : {Label_BkNick, Label_BkNick_TB2})
        label->setText(bknick);
    for (QLabel* label : {Label_WtNick, Label_WtNick_TB2})
        label->setText(wtnick);
    // A missing total counts as 0, so the page reads 0 and 0% where it would otherwise be blank.
    const qint64 black = bets.get_BkBetTotal().value_or(0);
    const qint64 white = bets.get_WtBetTotal().value_or(0);
    Label_BkTotal->setText(QString::number(black));
    Label_WtTotal->setText(QString::number(white));
    set_BetRate(black, white);
    // Two totals the server accepted; their sum is shown without overflow.
    Label_TotalNum->setText(m_main.LANG_DIC->CAP_BETTOTAL + QStringLiteral(" : ") +
                            QString::number(quint64(std::max<qint64>(black, 0)) +
                                            quint64(std::max<qint64>(white, 0))));
    Label_BkSelfBet->clear();
    Label_WtSelfBet->clear();
    const QString self = m_main.get_SelfUserId();
    const qint64 ownBlack = bets.get_UserBkBetMoney(self).value_or(0);
    const qint64 ownWhite = bets.get_UserWtBetMoney(self).value_or(0);
    // At most one of the two labels is filled: an own stake on white shows only when there is none
    // on black.
    if (ownBlack > 0)
        Label_BkSelfBet->setText(QString::number(ownBlack));
    else if (ownWhite > 0)
        Label_WtSelfBet->setText(QString::number(ownWhite));
    fill_Stakes(LstView_BkBet, Label_BkBetCt, bets.get_BkBetList());
    fill_Stakes(LstView_WtBet, Label_WtBetCt, bets.get_WtBetList());
    // Ranks and the first score are numbers and are converted; the curlevscr and totalscr values
    // are already text and are shown unchanged.
    Label_Seq_BK->setText(QString::number(bets.bk_rank));
    Label_BKScore->setText(QString::number(bets.bk_score));
    Label_BKcurlevscr->setText(bets.bk_curlevscr);
    Label_BKtotalscr->setText(bets.bk_totalscr);
    Label_Seq_WT->setText(QString::number(bets.wt_rank));
    Label_WTScore->setText(QString::number(bets.wt_score));
    Label_WTcurlevscr->setText(bets.wt_curlevscr);
    Label_WTtotalscr->setText(bets.wt_totalscr);
    fill_Scores(LstView_BkScore, bets.bk_ClrScore);
    fill_Scores(LstView_WtScore, bets.wt_ClrScore);
}

// A click on the name column, or on a list with fewer than two rows, changes nothing and does not
// flip Sort_FQ either.
void TDialogBetInfo::sort_Stakes(TZQReportListView* list, int column) {
    if (column != 1 || list->row_Count() < 2)
        return;
    // Flipped before use: as it starts out true, the first click puts the largest amount on top
    // and the next one the smallest. Both lists share the flag, so a click on one also decides the
    // direction of the next click on the other.
    Sort_FQ = !Sort_FQ;
    const bool ascending = Sort_FQ;
    // Amounts are decimal texts: compared as numbers, so that 900 comes before 1000.
    list->sort_Items([list, ascending](const TZQReportListView::Item* a,
                                       const TZQReportListView::Item* b) {
        // toLongLong gives 0 for a text that is no number, so such a row sorts among the zero
        // amounts.
        const qint64 x = list->get_Cell(a, 1).toLongLong();
        const qint64 y = list->get_Cell(b, 1).toLongLong();
        const int order = x < y ? -1 : x > y ? 1 : 0;
        // Negating the result turns the order round, while equal amounts still compare as 0.
        return ascending ? order : -order;
    });
}
