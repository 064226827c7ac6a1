/*
 * Builds one terms dialog for two chess games, with the differing texts, pictures and level field
 * chosen per kind at compile time. The offered numbers sit in the lists as item data, so the code
 * never has to parse the shown texts. Changes in the lists run two rules: the three times must fit
 * together, and the players' difference in level can fix the colour or the game type. For a
 * received proposal set_RuleInfo must come before showing, because showEvent fills the controls
 * from Rule_Info; read_Controls goes the other way when the dialog closes with the terms of the
 * controls.
 */
#include "dlgfrms/CDlgChessGmConsult.h"

#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/CZQGoUserInfo.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace {

// These are minutes, while StepTimes and SecTimes are seconds; check_Times multiplies by 60 before
// it compares.
constexpr std::array<int, 13> AllTimes{0, 1, 2, 5, 10, 15, 20, 25, 30, 45, 60, 120, 180};
constexpr std::array<int, 10> StepTimes{5, 10, 20, 30, 60, 120, 300, 600, 1200, 1800};
// The smallest value must not exceed the smallest in StepTimes, so that check_Times finds a
// fitting entry for every time per move.
constexpr std::array<int, 5> SecTimes{5, 10, 20, 30, 60};
constexpr std::array<int, 3> RegCounts{1, 3, 5};
constexpr int DefaultRegCount = 3;

// What differs between the two games' dialogs.
struct ChessKindLook {
    // Pointers to members, not values: d.*look.game takes look.game first and then reads that
    // member from the dictionary d, so the look itself can be a compile-time constant.
    const QString TZQGOLangDic::*firstColour;
    const char* ornament;
    const QString TZQGOLangDic::*game;
    const QImage TZQGoResourceMIX::*formBackground;
    const QImage TZQGoResourceMIX::*titleBackground;
    int TZQGoUserInfo::*level;
};

// The else branch serves every kind that is not Chinese, so a further kind would silently get the
// international look until it has a branch here.
template <TZQChessKind Kind> constexpr ChessKindLook LookOf() {
    if constexpr (Kind == TZQChessKind::Chinese)
        return {&TZQGOLangDic::GAME_RED, "※", &TZQGOLangDic::CAP_CPCCHS,
                &TZQGoResourceMIX::bgimg_cccstbase, &TZQGoResourceMIX::bgimg_cccstvs,
                &TZQGoUserInfo::us_cchs_level};
    else
        return {&TZQGOLangDic::GAME_WHITE, "◆", &TZQGOLangDic::CAP_CPICHS,
                &TZQGoResourceMIX::bgimg_iccstbase, &TZQGoResourceMIX::bgimg_iccstvs,
                &TZQGoUserInfo::us_ichs_level};
}

// Adds one grid row of caption, list and unit, and keeps each number as the item's data. The
// preselected value must be among the values: otherwise findData gives -1 and the list starts with
// nothing chosen.
template <std::size_t N>
QComboBox* add_Values(QWidget* parent, QGridLayout* grid, int row, const QString& caption,
                      const std::array<int, N>& values, int preselected, const QString& unit,
                      const std::function<QString(int)>& text) {
    // Without a caption the cell stays free for the caller's own control.
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption + QStringLiteral(" :"), parent), row, 0);
    auto* list = new QComboBox(parent);
    for (int value : values)
        list->addItem(text(value), value);
    list->setCurrentIndex(list->findData(preselected));
    grid->addWidget(list, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, parent), row, 2);
    return list;
}

// A value that is not offered falls back to the first entry: 2 take-backs, for example, would show
// as 1, the first of RegCounts.
void select_Value(QComboBox* list, int value) {
    list->setCurrentIndex(0);
    const int at = list->findData(value);
    if (at >= 0)
        list->setCurrentIndex(at);
}

// With nothing selected the data is an invalid QVariant and the result is 0, the same number as a
// real entry of 0.
int value_Of(const QComboBox* list) {
    return list->currentData().toInt();
}

} // namespace

// Keeps a reference to self, whose level is read again at each colour check, so that object must
// outlive the dialog.
template <TZQChessKind Kind>
TDlgChessGmConsult<Kind>::TDlgChessGmConsult(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                             const TZQGoUserInfo& self, const QFont& xbigFont,
                                             const QFont& bigFont)
    : TDialogGameTerms(lang, xbigFont, bigFont), m_self(self) {
    constexpr ChessKindLook look = LookOf<Kind>();
    const TZQGOLangDic& d = lang;
    const QString ornament = QString::fromUtf8(look.ornament);
    setWindowTitle(d.GAME_REQTITLE + QStringLiteral("  ") + ornament + QStringLiteral("  ") +
                   d.*look.game + QStringLiteral("  ") + ornament);
    paint_Background(this, res.*look.formBackground);
    OnShowMessage = [](const QString& text) { platform::MessageBox::show(text); };

    paint_Background(Panel_Title, res.*look.titleBackground);

    auto* sheet = named(new QWidget(), "TbSht_Contest");
    PageControl1->addTab(sheet, d.GAME_REQTITLE);
    auto* rows = new QVBoxLayout(sheet);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(d.CAP_GMTYPE + QStringLiteral(" :"), sheet));
    CBox_GmType = new QComboBox(sheet);
    CBox_GmType->addItem(d.GAME_TPCONT, 1);
    CBox_GmType->addItem(d.GAME_TPFDSP, 2);
    typeRow->addWidget(CBox_GmType);
    rows->addLayout(typeRow);

    const auto number = [](int value) { return QString::number(value); };
    auto* times = new QGroupBox(d.GAME_TIMESET, sheet);
    auto* timeGrid = new QGridLayout(times);
    CBox_AllTime = add_Values(times, timeGrid, 0, d.GAME_TIMEBASE, AllTimes, 10, d.GAME_TIMEMINS,
                              number);
    // The text changes unit at 60 but the data stays in seconds: 30 shows as 30 seconds, and 120
    // shows as 2 minutes while value_Of still returns 120.
    CBox_StepTime = add_Values(times, timeGrid, 1, d.GAME_ONESTEPTIME, StepTimes, 120, QString(),
                               [&d](int seconds) {
                                   return seconds < 60 ? QString::number(seconds) + " " +
                                                             d.GAME_TIMESECS
                                                       : QString::number(seconds / 60) + " " +
                                                             d.GAME_TIMEMINS;
                               });
    CBox_SecTime = add_Values(times, timeGrid, 2, d.GAME_TIMESECST, SecTimes, 20, d.GAME_TIMESECS,
                              number);
    rows->addWidget(times);

    auto* base = new QGroupBox(d.GAME_BASESET, sheet);
    auto* baseGrid = new QGridLayout(base);
    baseGrid->addWidget(new QLabel(d.GAME_STSELECT + QStringLiteral(" :"), base), 0, 0);
    CBox_StCol = new QComboBox(base);
    CBox_StCol->addItem(d.*look.firstColour, ColourFirst);
    CBox_StCol->addItem(d.GAME_BLACK, ColourBlack);
    CBox_StCol->addItem(d.GAME_RANDOM, ColourRandom);
    CBox_StCol->setCurrentIndex(2);
    baseGrid->addWidget(CBox_StCol, 0, 1);
    CkBox_Regret = new QCheckBox(d.GAME_PMTREGRET + QStringLiteral(" :"), base);
    // The empty caption leaves column 0 of row 1 free for the take-back check box, which is placed
    // there below.
    CBox_RegCount = add_Values(base, baseGrid, 1, QString(), RegCounts, DefaultRegCount,
                                d.GAME_COUNTCAP, number);
    baseGrid->addWidget(CkBox_Regret, 1, 0);
    // Matches the check box, which starts unticked; from then on the toggled signal keeps the two
    // in step.
    CBox_RegCount->setEnabled(false);
    rows->addWidget(base);
    add_Buttons(res, bigFont);

    // The signals are connected after the lists are filled and preselected, so building the dialog
    // triggers neither the colour rule nor the time check.
    QObject::connect(CkBox_Regret, &QCheckBox::toggled, CBox_RegCount, &QComboBox::setEnabled);
    QObject::connect(CBox_GmType, &QComboBox::currentIndexChanged, this,
                     [this] { apply_ColourRule(); });
    for (QComboBox* list : {CBox_AllTime, CBox_StepTime, CBox_SecTime})
        QObject::connect(list, &QComboBox::currentIndexChanged, this,
                         [this, list] { check_Times(list); });
}

// Takes over a proposal as seen from the other side of the board: 1 and 2 change places and
// anything else becomes 0, random. A proposer who chose to move first (1) thus gives the receiver
// black (2). Null leaves the present terms alone.
template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::set_RuleInfo(const Rule* ruif) {
    if (!ruif)
        return;
    Rule_Info = *ruif;
    Rule_Info.stone_col = ruif->stone_col == 1 ? 2 : ruif->stone_col == 2 ? 1 : 0;
}

// Index 1 is the entry with data 2. If the index really changes, the signal runs apply_ColourRule
// before the list is disabled.
template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::set_GmTypeOnly(int gmtype) {
    CBox_GmType->setCurrentIndex(gmtype == 2 ? 1 : 0);
    CBox_GmType->setEnabled(false);
}

// Received terms are filled in first and their game type is locked. The colour rule must come
// after that, since it depends on the chosen type and may replace the colour just filled in.
template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::showEvent(QShowEvent* event) {
    if (!Is_FirstShow) {
        fill_FromRule();
        set_GmTypeOnly(Rule_Info.game_type);
    }
    apply_ColourRule();
    QDialog::showEvent(event);
}

template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::fill_FromRule() {
    const Rule& r = Rule_Info;
    // The lists are set together; the time check would judge a half-filled state.
    m_checking = true;
    // m_checking holds back just the time check. A changed type still runs apply_ColourRule from
    // here, and showEvent runs it again once the colour is filled in.
    CBox_GmType->setCurrentIndex(r.game_type == 2 ? 1 : 0);
    select_Value(CBox_AllTime, r.time_base);
    select_Value(CBox_StepTime, r.time_step);
    select_Value(CBox_SecTime, r.time_sec);
    m_checking = false;
    CkBox_Regret->setChecked(r.regt_count > 0);
    CBox_RegCount->setCurrentIndex(0);
    // Terms without take-backs show the greyed count the proposer's dialog showed.
    select_Value(CBox_RegCount, r.regt_count > 0 ? r.regt_count : DefaultRegCount);
    // Any stored colour other than black or random shows as the first colour, so findData has an
    // entry to find.
    CBox_StCol->setCurrentIndex(CBox_StCol->findData(r.stone_col == ColourBlack    ? ColourBlack
                                                     : r.stone_col == ColourRandom ? ColourRandom
                                                                                   : ColourFirst));
}

template <TZQChessKind Kind>
int TDlgChessGmConsult<Kind>::level_Of(const TZQGoUserInfo& user) const {
    return user.*LookOf<Kind>().level;
}

// Starts by unlocking the colour, so that a lock set for a contest goes away when the type changes
// to friendly. Without another player, or with equal levels, the choice stays free.
template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::apply_ColourRule() {
    CBox_StCol->setEnabled(true);
    if (!user_other)
        return;
    const int difference = level_Of(m_self) - level_Of(*user_other);
    if (difference == 0)
        return;
    // One level apart fixes the colour in a contest, and the player with the higher number gets
    // black: own level 5 against 4 gives 1 and black, own level 4 against 5 gives -1 and the first
    // colour.
    if (difference == 1 || difference == -1) {
        if (value_Of(CBox_GmType) != 1)
            return;
        CBox_StCol->setCurrentIndex(CBox_StCol->findData(difference > 0 ? ColourBlack : ColourFirst));
        CBox_StCol->setEnabled(false);
        return;
    }
    // Two or more levels apart allow only the friendly type. A change of index here calls this
    // method once more through the signal; that inner call finds the type already at 2, so no
    // further signal follows.
    set_GmTypeOnly(2);
}

// Compares the three times in seconds and corrects the lists when they clash. Setting a list emits
// the signal that leads back here, so m_checking makes those nested calls return at once and the
// user sees one message.
template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::check_Times(QComboBox*) {
    if (m_checking)
        return;
    m_checking = true;
    const int total = value_Of(CBox_AllTime) * 60;
    const int step = value_Of(CBox_StepTime);
    const int count = value_Of(CBox_SecTime);
    if (count > step) {
        // Searches for the last countdown that fits, relying on ascending values. With 10 seconds
        // per move and a countdown of 20, index 1 (10) is chosen.
        int largest = 0;
        for (int i = 0; i < CBox_SecTime->count(); ++i)
            if (CBox_SecTime->itemData(i).toInt() <= step)
                largest = i;
        CBox_SecTime->setCurrentIndex(largest);
        OnShowMessage(m_lang.ERR_STEPTIMEEXCEDALLTIME);
    } else if (count < step && total < step) {
        // Reached when one move may take longer than the whole game: 1 minute in total is 60, less
        // than 120 per move. Both shorter times drop to 5 seconds, and a total of 0 is raised to 1
        // minute so that it covers them.
        OnShowMessage(m_lang.ERR_STEPTIMEEXCEDALLTIME);
        CBox_StepTime->setCurrentIndex(0);
        CBox_SecTime->setCurrentIndex(0);
        if (value_Of(CBox_AllTime) == 0)
            select_Value(CBox_AllTime, 1);
    }
    m_checking = false;
}

template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::read_Controls() {
    Rule& r = Rule_Info;
    r.game_type = value_Of(CBox_GmType) == 2 ? 2 : 1;
    r.time_base = value_Of(CBox_AllTime);
    r.time_step = value_Of(CBox_StepTime);
    r.time_sec = value_Of(CBox_SecTime);
    // The list keeps a number even while greyed, so the check box alone decides whether take-backs
    // count; 0 stands for none.
    r.regt_count = CkBox_Regret->isChecked() ? value_Of(CBox_RegCount) : 0;
    r.stone_col = value_Of(CBox_StCol);
}

template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::Btn_AgreeClick() {
    // Agreeing to received terms keeps them as they came.
    if (Is_FirstShow)
        read_Controls();
    done(ResultAgree);
}

// Unlike agreeing, this reads the controls on a received proposal too, so the changed terms
// replace the received ones.
template <TZQChessKind Kind> void TDlgChessGmConsult<Kind>::Btn_EditClick() {
    read_Controls();
    done(ResultEdit);
}

// The member definitions are visible only in this file, so each kind in use must be instantiated
// here, matching the extern declarations in the header.
template class TDlgChessGmConsult<TZQChessKind::Chinese>;
template class TDlgChessGmConsult<TZQChessKind::International>;
