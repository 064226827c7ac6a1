/*
 * Shows how a room's stakes divide between black and white, as two filled tracks with percentages,
 * and enables three buttons by the bet status. The state is Bet_Status plus the stakes in
 * rm_BetInfo, which stays null until the first full set arrives. New stakes go into rm_BetInfo
 * first, then after_Stakes settles the status through set_RM_Bet, which redraws the shares and
 * sets visibility, height and buttons. Clicks leave through hooks that the host sets after
 * construction; an empty hook is skipped.
 */
#include "rooms/bets/CFrameBetBar.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

// One pixel more than 100: show_BetRateInfo scales by the track width less one, so each percent is
// one pixel.
constexpr int BetTrackWidth = 101;
constexpr int BetShapeHeight = 8;
constexpr int BetButtonWidth = 52;
constexpr int BetButtonHeight = 42;
constexpr int BetBackground = 1;
constexpr int CheerIcon = 10;
// The three buttons' captions stand over the bar's dark ground.
constexpr quint32 CheerCaptionColour = 0x0090FFFF;
constexpr quint32 CheerHotColour = 128;
// Disabled, in pale grey rather than the pale yellow of the enabled captions.
constexpr quint32 BarDisabledColour = 0x00EEEEEE;

// A plain widget paints its palette's Window colour only with autoFillBackground on, so both
// settings are needed for the coloured bar.
QWidget* make_BetShape(QWidget* parent, QColor colour, int width) {
    auto* shape = new QWidget(parent);
    shape->setAutoFillBackground(true);
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, colour);
    shape->setPalette(pal);
    shape->setFixedSize(width, BetShapeHeight);
    return shape;
}

QLabel* make_BetLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(34);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

} // namespace

// Keeps res by reference for the background drawn on later resizes, so it must outlive the bar;
// lang is read only during construction.
TFrameBetBar::TFrameBetBar(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                           const QFont& font, QWidget* parent)
    : QWidget(parent), m_res(res) {
    setObjectName(QStringLiteral("Panel_Bet"));
    Image_BetBsBg = new QLabel(this);
    Image_BetBsBg->setObjectName(QStringLiteral("Image_BetBsBg"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(4);
    Shape_BkBetBase = make_BetShape(this, Qt::darkGray, BetTrackWidth);
    Shape_WtBetBase = make_BetShape(this, Qt::darkGray, BetTrackWidth);
    // The fills are children of their tracks and stay out of the grid, so they start at the
    // track's left edge and their widths can be set freely.
    Shape_BkBet = make_BetShape(Shape_BkBetBase, Qt::black, 2);
    Shape_WtBet = make_BetShape(Shape_WtBetBase, Qt::white, 2);
    Label_BkBet = make_BetLabel(this, "Label_BkBet");
    Label_WtBet = make_BetLabel(this, "Label_WtBet");
    grid->addWidget(Shape_BkBetBase, 0, 0);
    grid->addWidget(Label_BkBet, 0, 1);
    grid->addWidget(Shape_WtBetBase, 1, 0);
    grid->addWidget(Label_WtBet, 1, 1);
    // The buttons must exist before the row is filled, the clicks are connected and set_RM_Bet
    // enables or disables them.
    crt_Buttons(lang, font);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (TZQImgGdiBitBtn* button : {Btn_Cheer, Btn_BetInfo, Btn_ToBet})
        buttons->addWidget(button);
    grid->addLayout(buttons, 0, 2, 2, 1);
    connect_Buttons();
    // Starts hidden. No hook is set yet, so the host hears of a height only from later status
    // changes.
    set_RM_Bet(StatusClosed);
}

void TFrameBetBar::crt_Buttons(const TZQGOLangDic& lang, const QFont& font) {
    const struct {
        TZQImgGdiBitBtn** made;
        const char* name;
        const QString* caption;
    } buttons[] = {{&Btn_Cheer, "Btn_Cheer", &lang.CAP_BETASSHINT},
                   {&Btn_BetInfo, "Btn_BetInfo", &lang.CAP_BETINFOHINT},
                   {&Btn_ToBet, "Btn_ToBet", &lang.CAP_ROOMBET}};
    // The icon index follows the table order: 10 for Btn_Cheer, 11 for Btn_BetInfo, 12 for
    // Btn_ToBet. Reordering the table changes the icons too.
    int icon = CheerIcon;
    for (const auto& b : buttons) {
        auto* button = new TZQImgGdiBitBtn(this);
        button->setObjectName(QLatin1String(b.name));
        button->setFixedSize(BetButtonWidth, BetButtonHeight);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, font, true, m_res);
        button->set_Caption(*b.caption);
        button->set_S_ShowPicLayout(TZQImgGdiBitBtn::LayoutTop);
        TZQGoDrawUtil::set_BtnIcon(button, m_res.BtnIconList, m_res.BtnIconAList, icon++);
        *b.made = button;
    }
    for (TZQImgGdiBitBtn* button : {Btn_Cheer, Btn_BetInfo, Btn_ToBet}) {
        button->set_S_FontColor(CheerCaptionColour);
        button->set_S_HotFontColor(CheerHotColour);
        button->set_S_DisableFontColor(BarDisabledColour);
    }
}

void TFrameBetBar::connect_Buttons() {
    Btn_ToBet->OnClick = [this](TZQImgGdiBitBtn*) {
        // Blocks a second request while the first is pending; end_BetRequest or a new set_RM_Bet
        // with StatusOpen enables the button again.
        Btn_ToBet->setEnabled(false);
        if (OnAppBet)
            OnAppBet();
    };
    Btn_BetInfo->OnClick = [this](TZQImgGdiBitBtn*) {
        if (rm_BetInfo && OnShowBetInfo)
            OnShowBetInfo();
    };
    // The cheer opens the stake dialog at once, with the fixed money.
    Btn_Cheer->OnClick = [this](TZQImgGdiBitBtn*) {
        if (OnBeginBet)
            OnBeginBet(CheerMoney);
    };
}

void TFrameBetBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background is in no layout, so it is stretched here by hand and lowered beneath the
    // tracks and buttons.
    Image_BetBsBg->setGeometry(rect());
    Image_BetBsBg->lower();
    if (BetBackground < m_res.bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(Image_BetBsBg,
                                   QPixmap::fromImage(m_res.bak_bmpList[BetBackground]));
}

TFrameBetBar::~TFrameBetBar() = default;

// The one place where the status changes. The shares are redrawn at every call, even when the
// status stays the same, because after_Stakes relies on it to show new stakes.
void TFrameBetBar::set_RM_Bet(int betstatus) {
    Bet_Status = betstatus;
    show_BetRateInfo();
    // A status outside 1 to 3 is stored and the shares are redrawn, but visibility, height and
    // buttons stay as they were.
    if (betstatus < StatusClosed || betstatus > StatusStakesClosed)
        return;
    // StatusStakesClosed counts as open here: the bar stays visible at 48 pixels with the stakes
    // list usable, while both stake buttons are off.
    const bool open = betstatus != StatusClosed;
    setVisible(open);
    if (OnHeightChange)
        OnHeightChange(open ? OpenHeight : ClosedHeight);
    // Both stake buttons only while stakes are taken.
    Btn_Cheer->setEnabled(betstatus == StatusOpen);
    Btn_BetInfo->setEnabled(open);
    Btn_ToBet->setEnabled(betstatus == StatusOpen);
}

void TFrameBetBar::close_Stakes() {
    if (Bet_Status == StatusOpen)
        set_RM_Bet(StatusStakesClosed);
}

// Opens the bar first, then lets the hall correct it: 0 closes it, 3 shows it without stake
// buttons, other values leave it open. With 0 the host's height hook therefore gets 48 and then 8.
void TFrameBetBar::after_Stakes(int hallBetState) {
    set_RM_Bet(StatusOpen);
    if (hallBetState == 0)
        set_RM_Bet(StatusClosed);
    else if (hallBetState == StatusStakesClosed)
        set_RM_Bet(StatusStakesClosed);
}

void TFrameBetBar::set_RM_BetInfo(const TZQGOBetInfo& betinfo, int hallBetState) {
    // Created once and refilled afterwards, so a pointer from get_BetInfo stays the same as long
    // as the bar lives.
    if (!rm_BetInfo)
        rm_BetInfo = std::make_unique<TZQGOBetInfo>();
    rm_BetInfo->set_BetInfo(betinfo);
    after_Stakes(hallBetState);
}

void TFrameBetBar::update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                                     const QString& betmoney, int hallBetState) {
    // A single stake adds to a known set; before the first set_RM_BetInfo it is dropped and the
    // status stays unchanged.
    if (!rm_BetInfo)
        return;
    const UserBet_Record stake{usid, usnick, betmoney};
    if (stcol == 1)
        rm_BetInfo->add_BkBetMoney(stake);
    else if (stcol == 2)
        rm_BetInfo->add_WtBetMoney(stake);
    after_Stakes(hallBetState);
}

void TFrameBetBar::end_BetRequest() {
    // An answer that arrives after stakes closed must not enable the button again.
    if (Bet_Status == StatusOpen)
        Btn_ToBet->setEnabled(true);
}

// Rounds down: 300 on black and 600 on white give 30000 / 900 = 33. A missing or negative total on
// either side gives nullopt.
std::optional<int> TFrameBetBar::get_BlackShare(const TZQGOBetInfo& bets) {
    const auto black = bets.get_BkBetTotal();
    const auto white = bets.get_WtBetTotal();
    if (!black || !white || *black < 0 || *white < 0)
        return std::nullopt;
    // Both totals are non-negative 64-bit numbers: their sum fits unsigned.
    const quint64 sum = quint64(*black) + quint64(*white);
    if (sum == 0)
        return std::nullopt;
    // The product with 100 would overflow 64 bits from a black total of about 1.8e17, so it is
    // formed in 128 bits.
    const unsigned __int128 share = (unsigned __int128)(quint64(*black)) * 100 / sum;
    return int(std::min<unsigned __int128>(share, 100));
}

void TFrameBetBar::show_BetRateInfo() {
    const auto set_Widths = [this](int black, int white) {
        Shape_BkBet->setFixedWidth(black);
        Shape_WtBet->setFixedWidth(white);
    };
    // Before any stakes arrive both fills are two pixel stubs beside "0%"; known stakes without a
    // usable share get empty tracks and a bare "0".
    if (!rm_BetInfo) {
        set_Widths(2, 2);
        Label_BkBet->setText(QStringLiteral("0%"));
        Label_WtBet->setText(QStringLiteral("0%"));
        return;
    }
    const auto share = get_BlackShare(*rm_BetInfo);
    if (!share) {
        set_Widths(0, 0);
        Label_BkBet->setText(QStringLiteral("0"));
        Label_WtBet->setText(QStringLiteral("0"));
        return;
    }
    const int d = *share;
    Label_BkBet->setText(QString::number(d) + QLatin1Char('%'));
    // White gets the remainder rather than its own division, so the labels add up to 100: a share
    // of 33 shows 33% and 67%, with fills 33 and 67 pixels wide on tracks of 101.
    Label_WtBet->setText(QString::number(100 - d) + QLatin1Char('%'));
    set_Widths(d * (Shape_BkBetBase->width() - 1) / 100,
               (100 - d) * (Shape_WtBetBase->width() - 1) / 100);
}
