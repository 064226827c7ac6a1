/*
 * Builds the two pages of the Go terms and moves the terms between their controls and Rule_Info.
 * For received terms, set_Rule and set_FirstShow(false) must come before the show: showEvent then
 * fills the page that fits the game type. Agree and edit read the active page back into Rule_Info
 * and differ only in their result. Building, filling and reading share one code path for both
 * pages through page_Controls, and the friendly page adds board size, handicap and reverse komi at
 * its end.
 */
#include "dlgfrms/CDialogGameRequest.h"

#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>


namespace {

// A dark red: the pure one does not read on the pale competition ground.
constexpr quint32 Red = 0x0000B0;

// The entries of these number lists are matched by text in select_Text and turned back with toInt
// in read_Page, so they must stay plain decimal numbers. The preselected values are also looked up
// by text: without "20" here, indexOf would give -1 and the list would start with nothing
// selected.
const QStringList TimeBases{"0", "1", "5", "10", "15", "20", "30", "60", "180"};
const QStringList TimeSeconds{"10", "30", "60"};
const QStringList Counts{"1", "3", "5"};
const QStringList Roads{"9", "13", "19"};
// Positions in the colour list, in the order build_Page adds the items. Rule_Info.stone_col uses
// other codes: 1 black, 2 white, 0 random.
constexpr int ColourBlack = 0, ColourWhite = 1, ColourRandom = 2;

QComboBox* add_List(QWidget* parent, QGridLayout* grid, int row, const QString& caption,
                    const QStringList& items, int preselected, const QString& unit = {}) {
    grid->addWidget(new QLabel(caption, parent), row, 0);
    auto* list = new QComboBox(parent);
    list->addItems(items);
    list->setCurrentIndex(preselected);
    grid->addWidget(list, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, parent), row, 2);
    return list;
}

// Selects the item with that text, else the fallback text.
void select_Text(QComboBox* list, int value, const QString& fallback) {
    // findText gives -1 for a value the list does not offer. A base time of 25 is not among
    // TimeBases, so fill_Page's fallback "15" is selected rather than no item.
    const int at = list->findText(QString::number(value));
    list->setCurrentIndex(at >= 0 ? at : list->findText(fallback));
}

} // namespace

TDialogGameRequest::TDialogGameRequest(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                       const QFont& xbigFont, const QFont& bigFont)
    : TDialogGameTerms(lang, xbigFont, bigFont) {
    setObjectName(QStringLiteral("TDialogGameRequest"));
    setWindowTitle(lang.GAME_REQTITLE + QStringLiteral(" 【 ") + lang.CAP_CPGO +
                   QStringLiteral(" 】"));
    if (!res.bgimg_gocstbase.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(res.bgimg_gocstbase));
        setPalette(pal);
    }
    Panel_Title->setAutoFillBackground(true);
    paint_Background(Panel_Title, res.bgimg_gocstvs);

    TbSht_Contest = build_Page(PageContest);
    TbSht_FriendShip = build_Page(PageFriendly);
    // The tabs must be added in this order, because PageContest (0) and PageFriendly (1) serve
    // directly as tab indexes.
    PageControl1->addTab(TbSht_Contest, lang.GAME_TPCONT);
    PageControl1->addTab(TbSht_FriendShip, lang.GAME_TPFDSP);
    add_Buttons(res, bigFont);
}

QWidget* TDialogGameRequest::build_Page(int page) {
    const TZQGOLangDic& d = m_lang;
    const bool friendly = page == PageFriendly;
    auto* sheet = new QWidget();
    auto* rows = new QVBoxLayout(sheet);
    const auto label = [](const QString& text) { return text + QStringLiteral(" :"); };

    // The struct holds references to the member pointers, so an assignment such as c.rule = ...
    // sets game_rule_CG or game_rule itself. That works although c is const, since only the
    // references belong to c.
    const PageControls c = page_Controls(page);

    auto* base = new QGroupBox(d.GAME_BASESET, sheet);
    auto* baseGrid = new QGridLayout(base);
    c.rule = add_List(base, baseGrid, 0, friendly ? label(d.GAME_RULE) : d.GAME_RULE + ":",
                      {d.GAME_RULECHN, d.GAME_RULEJP}, 0);
    c.colour = add_List(base, baseGrid, 1, label(d.GAME_STSELECT),
                        {d.GAME_BLACK, d.GAME_WHITE, d.GAME_RANDOM}, ColourRandom);
    c.regret = new QCheckBox(label(d.GAME_PMTREGRET), base);
    c.regretCount = new QComboBox(base);
    c.regretCount->addItems(Counts);
    // Index 1 preselects 3. The list starts disabled to match the unticked box, and the toggled
    // connection below keeps the two in step from then on.
    c.regretCount->setCurrentIndex(1);
    c.regretCount->setEnabled(false);
    baseGrid->addWidget(c.regret, 2, 0);
    baseGrid->addWidget(c.regretCount, 2, 1);
    baseGrid->addWidget(new QLabel(d.GAME_COUNTCAP, base), 2, 2);
    c.orbit = new QCheckBox(d.MSG_IFORBITJUDGE, base);
    c.orbit->setChecked(true);
    baseGrid->addWidget(c.orbit, 3, 0, 1, 3);
    connect(c.regret, &QCheckBox::toggled, c.regretCount, &QComboBox::setEnabled);

    auto* times = new QGroupBox(d.GAME_TIMESET, sheet);
    auto* timeGrid = new QGridLayout(times);
    c.timeBase = add_List(times, timeGrid, 0, label(d.GAME_TIMEBASE), TimeBases,
                          TimeBases.indexOf("20"), d.GAME_TIMEMINS);
    c.timeSec = add_List(times, timeGrid, 1, label(d.GAME_TIMESECST), TimeSeconds,
                         TimeSeconds.indexOf("30"), d.GAME_TIMESECS);
    c.timeCount = add_List(times, timeGrid, 2, label(d.GAME_TIMESECCTST), Counts,
                           Counts.indexOf("3"), d.GAME_COUNTCAP);
    rows->addWidget(times);
    rows->addWidget(base);

    // The contest page ends here, so the board size, handicap and reverse komi controls exist
    // once, for the friendly page. Code shared by both pages must check the page before it uses
    // them.
    if (!friendly) {
        Label_CG_HINT = new QLabel(d.MSG_CONTGAMEHINT, sheet);
        Label_CG_HINT->setWordWrap(true);
        set_TextColour(Label_CG_HINT, Red);
        rows->addWidget(Label_CG_HINT);
        return sheet;
    }
    game_road = add_List(base, baseGrid, 4, label(d.GAME_ROAD), Roads, Roads.indexOf("19"));
    ChkBox_Yield = new QCheckBox(label(d.GAME_YIELDCAP), base);
    ComBox_Yield = new QComboBox(base);
    // Item n - 1 stands for a handicap of n; fill_Page and read_Page convert by one, so the order
    // of the items matters.
    ComBox_Yield->addItems({d.GAME_YIELDONE, d.GAME_YIELDTWO, d.GAME_YIELDTHREE, d.GAME_YIELDFOUR,
                            d.GAME_YIELDFIVE, d.GAME_YIELDSIX, d.GAME_YIELDSEVEN, d.GAME_YIELDEIGHT,
                            d.GAME_YIELDNINE});
    ComBox_Yield->setEnabled(false);
    baseGrid->addWidget(ChkBox_Yield, 5, 0);
    baseGrid->addWidget(ComBox_Yield, 5, 1);
    // Unlike the box above, this one goes through a method, because a handicap also fixes the
    // board size.
    connect(ChkBox_Yield, &QCheckBox::toggled, this, [this] { ChkBox_YieldClick(); });
    baseGrid->addWidget(new QLabel(label(d.GAME_WHITEYDCT), base), 6, 0);
    Edit_WY = new QLineEdit(base);
    // The pattern accepts an empty text and any number of digits; read_WhiteYield deals with both
    // and with the upper limit.
    Edit_WY->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), Edit_WY));
    // No reverse komi reads 0, as received terms show it.
    Edit_WY->setText(QStringLiteral("0"));
    baseGrid->addWidget(Edit_WY, 6, 1);
    Label_WY = new QLabel(QStringLiteral("0~%1").arg(MaxWhiteYield), base);
    baseGrid->addWidget(Label_WY, 6, 2);
    return sheet;
}

// The initialisers follow the member order of PageControls. Several neighbours have the same type,
// so a swapped pair would still compile and quietly mix up two controls.
TDialogGameRequest::PageControls TDialogGameRequest::page_Controls(int page) {
    if (page == PageContest)
        return {game_rule_CG, time_base_CG, time_sec_CG, time_count_CG, regret_count_CG,
                stone_col_CG, CkBox_Regret_CG, ChkBox_Orbit_CG};
    return {game_rule, time_base, time_sec, time_count, regret_count, stone_col, CkBox_Regret,
            ChkBox_Orbit};
}

// The marks are one higher than the tab indexes: mark 2 hides tab 0 and selects tab 1. With 3 both
// tabs stay and the contest page comes first.
void TDialogGameRequest::set_PageOnly(int pagemark) {
    m_pageOnly = pagemark;
    PageControl1->setTabVisible(PageContest, pagemark != 2);
    PageControl1->setTabVisible(PageFriendly, pagemark != 1);
    PageControl1->setCurrentIndex(pagemark == 2 ? PageFriendly : PageContest);
}

int TDialogGameRequest::get_ActivePage() const {
    return PageControl1->currentIndex() == PageFriendly ? PageFriendly : PageContest;
}

// A request for a hidden tab is ignored, so the game type of received terms cannot bring up a page
// that set_PageOnly has taken away.
void TDialogGameRequest::select_Page(int page) {
    if (PageControl1->isTabVisible(page))
        PageControl1->setCurrentIndex(page);
}

// The first steps undo an earlier restriction, so the method can be called again on the same
// dialog. Only 1 and 2 then lock the list; read_Page still takes the colour from the locked list.
void TDialogGameRequest::set_OnlyCol(int col) {
    Only_Col = col;
    stone_col_CG->setEnabled(true);
    Label_CG_HINT->setText(m_lang.MSG_CONTGAMEHINT);
    if (col != 1 && col != 2)
        return;
    stone_col_CG->setEnabled(false);
    Label_CG_HINT->setText(m_lang.MSG_CONTYIELDGAMEHINT);
    stone_col_CG->setCurrentIndex(col == 1 ? ColourBlack : ColourWhite);
    // fill_Page sets the colour list from Rule_Info, so the forced colour has to be stored there
    // too. A later set_Rule replaces it.
    Rule_Info.stone_col = col;
}

// The colour arrives as the sender's own: a sender who takes black (1) leaves white (2) to the
// receiver, and the reverse. Random, 0, is the same for both sides.
void TDialogGameRequest::set_Rule(const TZQGOGameRuleInfo& ruleinfo) {
    Rule_Info = ruleinfo;
    Rule_Info.stone_col = ruleinfo.stone_col == 1 ? 2 : ruleinfo.stone_col == 2 ? 1 : 0;
}

void TDialogGameRequest::showEvent(QShowEvent* event) {
    // A first proposal keeps the values build_Page preselected. Otherwise type 1 goes to the
    // contest page and any other type to the friendly one.
    if (!Is_FirstShow)
        fill_Page(Rule_Info.game_type == 1 ? PageContest : PageFriendly);
    QDialog::showEvent(event);
}

void TDialogGameRequest::fill_Page(int page) {
    const TZQGOGameRuleInfo& r = Rule_Info;
    const PageControls c = page_Controls(page);
    c.rule->setCurrentIndex(r.game_rule == TZQGOGameRuleInfo::RuleChinese ? 0 : 1);
    select_Text(c.timeBase, r.time_base, QStringLiteral("15"));
    select_Text(c.timeSec, r.time_sec, QStringLiteral("60"));
    select_Text(c.timeCount, r.time_count, QStringLiteral("5"));
    if (r.regt_count > 0) {
        // Ticking the box also enables the count list through the toggled signal.
        c.regret->setChecked(true);
        select_Text(c.regretCount, r.regt_count, QStringLiteral("5"));
    }
    c.colour->setCurrentIndex(r.stone_col == 1   ? ColourBlack
                              : r.stone_col == 2 ? ColourWhite
                                                 : ColourRandom);
    c.orbit->setChecked(r.orbit_judge);
    select_Page(page);
    if (page != PageFriendly)
        return;
    select_Text(game_road, r.game_road, QStringLiteral("19"));
    if (r.yield_count > 0) {
        ChkBox_Yield->setChecked(true);
        // A handicap of 3 selects index 2; 12 is cut to 9 and selects index 8, the last item.
        ComBox_Yield->setCurrentIndex(std::min(r.yield_count, 9) - 1);
        // setChecked sends no signal when the box was ticked already, while the board size has
        // just been set from the terms. This call puts the board back to 19 and locks it in that
        // case too.
        ChkBox_YieldClick();
    }
    Edit_WY->setText(QString::number(r.white_yield));
}

// A handicap is tied to the 19 board. Unticking the box frees the size list again but leaves 19
// selected.
void TDialogGameRequest::ChkBox_YieldClick() {
    const bool handicap = ChkBox_Yield->isChecked();
    if (handicap)
        game_road->setCurrentIndex(Roads.indexOf("19"));
    game_road->setEnabled(!handicap);
    ComBox_Yield->setEnabled(handicap);
}

int TDialogGameRequest::read_WhiteYield() const {
    // Digits only; a string too long for a number is as far beyond the cap as any.
    bool ok = false;
    const qlonglong value = Edit_WY->text().toLongLong(&ok);
    // An empty text also fails to convert, so it must be sorted out before the next test, which
    // would make it 150. Traced: "" gives 0, "80" gives 80, "151" gives 150, and twenty nines
    // overflow, clear ok and give 150.
    if (Edit_WY->text().isEmpty())
        return 0;
    if (!ok || value > MaxWhiteYield)
        return MaxWhiteYield;
    return int(value);
}

void TDialogGameRequest::read_Page(int page) {
    TZQGOGameRuleInfo& r = Rule_Info;
    const PageControls c = page_Controls(page);
    r.game_type = page == PageContest ? 1 : 2;
    r.game_rule = c.rule->currentIndex() == 0 ? TZQGOGameRuleInfo::RuleChinese
                                              : TZQGOGameRuleInfo::RuleJapanese;
    // The contest page has no size list, so its board is the constant 19.
    r.game_road = page == PageContest ? 19 : game_road->currentText().toInt();
    r.time_base = c.timeBase->currentText().toInt();
    r.time_sec = c.timeSec->currentText().toInt();
    r.time_count = c.timeCount->currentText().toInt();
    // The reverse of the mapping in fill_Page: list indexes 0, 1 and 2 become the codes 1, 2 and
    // 0.
    r.stone_col = c.colour->currentIndex() == ColourBlack   ? 1
                  : c.colour->currentIndex() == ColourWhite ? 2
                                                            : 0;
    // An unticked box is stored as 0, whatever count the disabled list shows; the handicap below
    // follows the same rule.
    r.regt_count = c.regret->isChecked() ? c.regretCount->currentText().toInt() : 0;
    r.orbit_judge = c.orbit->isChecked();
    if (page != PageFriendly)
        return;
    r.yield_count = ChkBox_Yield->isChecked() ? ComBox_Yield->currentIndex() + 1 : 0;
    r.white_yield = read_WhiteYield();
}

void TDialogGameRequest::Btn_AgreeClick() {
    // The terms must be in Rule_Info before done ends the dialog, as the caller reads them after
    // that. Cancel skips this step and leaves Rule_Info as it was.
    read_Page(get_ActivePage());
    done(ResultAgree);
}

void TDialogGameRequest::Btn_EditClick() {
    read_Page(get_ActivePage());
    done(ResultEdit);
}
