/*
 * Shows how the money staked in a room divides between black and white, as two strips with
 * percentages, beside buttons that hand requests to the owner through callbacks. Stakes arrive as
 * a whole through set_RM_BetInfo or singly through update_RM_BetInfo, and both end in
 * after_Stakes, which turns the hall's state into a status. set_RM_Bet then redraws the strips and
 * derives visibility, height and enabled buttons from that status.
 */
#include "go/CFrameBetBar.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace {

// One more than a hundred, because show_BetRateInfo scales by the width minus one: each percent is
// then exactly one pixel.
constexpr int TrackWidth = 101;
constexpr int BarHeight = 8;

QWidget* make_Shape(QWidget* parent, QColor colour, int width) {
    auto* shape = new QWidget(parent);
    shape->setAutoFillBackground(true);
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, colour);
    shape->setPalette(pal);
    shape->setFixedSize(width, BarHeight);
    return shape;
}

} // namespace

TFrameBetBar::TFrameBetBar(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_Bet"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    Shape_BkBetBase = make_Shape(this, Qt::darkGray, TrackWidth);
    Shape_WtBetBase = make_Shape(this, Qt::darkGray, TrackWidth);
    // The coloured strips are children of the grey tracks and stay out of the grid, so they start
    // at the track's left edge and change width without disturbing the layout.
    Shape_BkBet = make_Shape(Shape_BkBetBase, Qt::black, 2);
    Shape_WtBet = make_Shape(Shape_WtBetBase, Qt::white, 2);
    Label_BkBet = new QLabel(this);
    Label_WtBet = new QLabel(this);
    grid->addWidget(Shape_BkBetBase, 0, 0);
    grid->addWidget(Label_BkBet, 0, 1);
    grid->addWidget(Shape_WtBetBase, 1, 0);
    grid->addWidget(Label_WtBet, 1, 1);
    auto* buttons = new QHBoxLayout;
    const QString* captions[] = {&lang.CAP_ROOMBET, &lang.CAP_VRMONEY, &lang.CAP_ROOMBET};
    // The three arrays are matched by index, so a button added or moved in one must change in the
    // others and in the loop's bound.
    TZQImgGdiBitBtn** made[] = {&Btn_ToBet, &Btn_BetInfo, &Btn_Cheer};
    const char* names[] = {"Btn_ToBet", "Btn_BetInfo", "Btn_Cheer"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new TZQImgGdiBitBtn(this);
        button->setObjectName(QLatin1String(names[i]));
        button->setFixedSize(56, 22);
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(button, font(), false, res);
        button->set_Caption(*captions[i]);
        buttons->addWidget(button);
        *made[i] = button;
    }
    grid->addLayout(buttons, 0, 2, 2, 1);
    Btn_ToBet->OnClick = [this](TZQImgGdiBitBtn*) {
        // Disabled at once so that a second click cannot send another request while one is
        // pending; end_BetRequest or a new open status enables it again.
        Btn_ToBet->setEnabled(false);
        if (OnAppBet)
            OnAppBet();
    };
    Btn_BetInfo->OnClick = [this](TZQImgGdiBitBtn*) {
        if (rm_BetInfo && OnShowBetInfo)
            OnShowBetInfo();
    };
    Btn_Cheer->OnClick = [this](TZQImgGdiBitBtn*) {
        if (OnBeginBet)
            OnBeginBet(CheerMoney);
    };
    // Has to come last, since it touches the strips, labels and buttons made above.
    set_RM_Bet(StatusClosed);
}

TFrameBetBar::~TFrameBetBar() = default;

void TFrameBetBar::set_RM_Bet(int betstatus) {
    Bet_Status = betstatus;
    show_BetRateInfo();
    // A status outside the range is still stored and the rates are redrawn, but visibility, height
    // and buttons stay as they were.
    if (betstatus < StatusClosed || betstatus > StatusStakesClosed)
        return;
    const bool open = betstatus != StatusClosed;
    setVisible(open);
    if (OnHeightChange)
        OnHeightChange(open ? 48 : 8);
    Btn_Cheer->setEnabled(open);
    Btn_BetInfo->setEnabled(open);
    Btn_ToBet->setEnabled(betstatus == StatusOpen);
}

// Opens the bar first and then narrows it, so a hall state other than these two leaves betting
// open. For state 0 the owner's height callback runs twice, with 48 and then 8.
void TFrameBetBar::after_Stakes(int hallBetState) {
    set_RM_Bet(StatusOpen);
    if (hallBetState == 0)
        set_RM_Bet(StatusClosed);
    else if (hallBetState == StatusStakesClosed)
        set_RM_Bet(StatusStakesClosed);
}

void TFrameBetBar::set_RM_BetInfo(const TZQGOBetInfo& betinfo, int hallBetState) {
    if (!rm_BetInfo)
        rm_BetInfo = std::make_unique<TZQGOBetInfo>();
    rm_BetInfo->set_BetInfo(betinfo);
    after_Stakes(hallBetState);
}

void TFrameBetBar::update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                     const QString& betmoney, int hallBetState) {
    // A single stake can only be added to a record that set_RM_BetInfo has already created; before
    // that it is dropped.
    if (!rm_BetInfo)
        return;
    const UserBet_Record stake{usid, usnick, betmoney};
    if (stcol == 1)
        rm_BetInfo->add_BkBetMoney(stake);
    else if (stcol == 2)
        rm_BetInfo->add_WtBetMoney(stake);
    after_Stakes(hallBetState);
}

// A request that ends after betting has closed must not bring the button back, hence the test of
// the status.
void TFrameBetBar::end_BetRequest() {
    if (Bet_Status == StatusOpen)
        Btn_ToBet->setEnabled(true);
}

// Black's percentage of all stakes, rounded down, or nothing when a total is missing or negative
// or both are zero, which would otherwise divide by zero. Stakes of 200 and 100 give 66.
std::optional<int> TFrameBetBar::get_BlackShare(const TZQGOBetInfo& bets) {
    const auto black = bets.get_BkBetTotal();
    const auto white = bets.get_WtBetTotal();
    if (!black || !white || *black < 0 || *white < 0)
        return std::nullopt;
    // Both totals are non-negative 64-bit numbers: their sum fits unsigned.
    const quint64 sum = quint64(*black) + quint64(*white);
    if (sum == 0)
        return std::nullopt;
    // Multiplying a 64-bit total by 100 could overflow 64 bits, so the product is formed in 128.
    const unsigned __int128 share = (unsigned __int128)(quint64(*black)) * 100 / sum;
    return int(std::min<unsigned __int128>(share, 100));
}

void TFrameBetBar::show_BetRateInfo() {
    const auto set_Widths = [this](int black, int white) {
        Shape_BkBet->setFixedWidth(black);
        Shape_WtBet->setFixedWidth(white);
    };
    if (!rm_BetInfo) {
        set_Widths(2, 2);
        Label_BkBet->setText(QStringLiteral("0%"));
        Label_WtBet->setText(QStringLiteral("0%"));
        return;
    }
    const auto share = get_BlackShare(*rm_BetInfo);
    // A record without a usable share empties both strips and shows a bare 0, unlike the two-pixel
    // stubs and 0% shown before any record exists.
    if (!share) {
        set_Widths(0, 0);
        Label_BkBet->setText(QStringLiteral("0"));
        Label_WtBet->setText(QStringLiteral("0"));
        return;
    }
    const int d = *share;
    Label_BkBet->setText(QString::number(d) + QLatin1Char('%'));
    // White takes the remainder instead of its own rounded share, so the two labels add up to 100:
    // a black share of 66 leaves 34, with strips 66 and 34 pixels wide.
    Label_WtBet->setText(QString::number(100 - d) + QLatin1Char('%'));
    set_Widths(d * (Shape_BkBetBase->width() - 1) / 100,
               (100 - d) * (Shape_WtBetBase->width() - 1) / 100);
}
