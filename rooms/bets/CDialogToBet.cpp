/*
 * Lets the user pick one of two sides and put together a stake on it from fixed steps and from
 * shares of the money left. A click on a side's picture reaches sel_BetColor through eventFilter,
 * and the amount buttons end in bet_SomeMoney, the one place that raises bet_money. After each
 * change update_Buttons enables what the rest still allows. ini_BetInfo has to supply the money
 * before a stake is possible, and the caller reads side and amount once the dialog has closed with
 * ResultOk; Cancel does not reset them.
 */
#include "rooms/bets/CDialogToBet.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDialogTrsVirMoney.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Red is in the lowest byte: 0x00FFFF is blue 0, green 255, red 255.
constexpr quint32 Yellow = 0x00FFFF;
constexpr int TopBackground = 0;
constexpr int AllBackground = 2;

// For display only; the sums are kept as plain numbers and never read back from the labels.
QString grouped(qint64 money) {
    return TZQGoUtils::to_splitMoneyStr(QString::number(money));
}

// A game's piece on the ground of the bet pictures, ringed when its side is chosen.
QImage side_Picture(const QImage& piece, QSize size, bool chosen) {
    // An empty size, as from a missing bet picture, falls back to 48 by 48 so that there is
    // something to paint on.
    QImage side(size.isEmpty() ? QSize(48, 48) : size, QImage::Format_ARGB32);
    side.fill(Qt::transparent);
    QPainter painter(&side);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF all(side.rect());
    // The piece is scaled into the middle two thirds, which leaves room for the ring: at 48 by 48
    // it fills 32 by 32, 8 in from each edge.
    painter.drawImage(all.adjusted(all.width() / 6, all.height() / 6, -all.width() / 6, -all.height() / 6),
                      piece);
    if (chosen) {
        painter.setPen(QPen(QColor(40, 170, 60), all.width() / 10));
        painter.setBrush(Qt::NoBrush);
        // At 48 the ring's line is 4.8 wide and runs 3 in from the edge, so its outer half of 2.4
        // still fits inside the picture.
        painter.drawEllipse(all.adjusted(all.width() / 16, all.height() / 16, -all.width() / 16,
                                         -all.height() / 16));
    }
    return side;
}

QLabel* make_Value(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    // Nicknames are shown through these labels: markup in one must appear as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

QLabel* make_Picture(QWidget* parent, const char* name, const QImage& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap::fromImage(picture));
    return label;
}

} // namespace

// The pack is kept by reference and must outlive the dialog, while lang is used only during
// construction. The sides start with the pack's bet pictures, which stay unless show_GameSides
// replaces them.
TDialogToBet::TDialogToBet(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                           const QFont& bigFont, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_res(res), m_first(res.BetImg_BK), m_firstChosen(res.BetImg_BKS), m_second(res.BetImg_WT),
      m_secondChosen(res.BetImg_WTS) {
    setObjectName(QStringLiteral("TDialogToBet"));
    setWindowTitle(lang.CAP_ROOMBET);
    // The sides and the money stand on their own ground above the dialog's.
    TZQGoDrawUtil::set_PanelBakImg(this, res.bak_bmpList, AllBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(build_TopBak(lang, bigFont));

    auto* steps = new QHBoxLayout;
    Image_NowTools = make_Picture(this, "Image_NowTools", res.BebBmp_NowTool);
    steps->addWidget(Image_NowTools);
    for (size_t i = 0; i < Steps.size(); ++i) {
        Btn_Steps[i] = new TZQImgGdiBitBtn(this);
        TDialogTrsVirMoney::set_StripPicture(Btn_Steps[i], res.trs_virmoney, int(i), 80);
        // Captured by value, so each button keeps its own step after the loop has moved on.
        const qint64 step = Steps[i];
        Btn_Steps[i]->OnClick = [this, step](TZQImgGdiBitBtn*) { bet_SomeMoney(step); };
        steps->addWidget(Btn_Steps[i]);
    }
    Btn_Clr = new TZQImgGdiBitBtn(this);
    // Piece 5 of the strip follows the five steps, which use pieces 0 to 4.
    TDialogTrsVirMoney::set_StripPicture(Btn_Clr, res.trs_virmoney, 5, 80);
    Btn_Clr->OnClick = [this](TZQImgGdiBitBtn*) { bet_ClnMoney(); };
    steps->addWidget(Btn_Clr);
    layout->addLayout(steps);
    auto* shares = new QHBoxLayout;
    Btn_All = new TZQImgGdiBitBtn(this);
    Btn_Half = new TZQImgGdiBitBtn(this);
    Btn_41 = new TZQImgGdiBitBtn(this);
    int piece = 0;
    // The order here sets both the place on screen and the strip piece: 0 for all, 1 for half, 2
    // for Btn_41.
    for (TZQImgGdiBitBtn* button : {Btn_All, Btn_Half, Btn_41}) {
        TDialogTrsVirMoney::set_StripPicture(button, res.BebBmp_Money, piece++, 96);
        shares->addWidget(button);
    }
    Btn_All->OnClick = [this](TZQImgGdiBitBtn*) { bet_AllMoney(); };
    Btn_Half->OnClick = [this](TZQImgGdiBitBtn*) { bet_HalfMoney(); };
    Btn_41->OnClick = [this](TZQImgGdiBitBtn*) { bet_41Money(); };
    layout->addLayout(shares);

    auto* ends = new QHBoxLayout;
    ends->addStretch();
    Btn_OK = new TZQImgGdiBitBtn(this);
    Btn_Cancel = new TZQImgGdiBitBtn(this);
    TDialogTrsVirMoney::set_OkCancelLook(Btn_OK, Btn_Cancel, lang, res, bigFont);
    // Black captions over their own light pictures, not over the dark ground.
    for (TZQImgGdiBitBtn* button : {Btn_OK, Btn_Cancel})
        button->set_S_bkTransparent(false);
    ends->addWidget(Btn_OK);
    ends->addWidget(Btn_Cancel);
    Btn_OK->OnClick = [this](TZQImgGdiBitBtn*) { done(ResultOk); };
    Btn_Cancel->OnClick = [this](TZQImgGdiBitBtn*) { done(ResultCancel); };
    layout->addLayout(ends);
    // These two come last because they touch labels and buttons created above. With no side chosen
    // yet, they leave every amount button and OK disabled.
    show_Sides();
    update_Buttons();
}

QWidget* TDialogToBet::build_TopBak(const TZQGOLangDic& lang, const QFont& bigFont) {
    const TZQGoResourceMIX& res = m_res;
    Image_TopBak = new QWidget(this);
    Image_TopBak->setObjectName(QStringLiteral("Image_TopBak"));
    TZQGoDrawUtil::set_PanelBakImg(Image_TopBak, res.bak_bmpList, TopBackground);
    auto* top = new QVBoxLayout(Image_TopBak);
    Label_HowTo = new QLabel(lang.HINT_BETSEL_PMT, Image_TopBak);
    QFont bold = bigFont;
    bold.setBold(true);
    Label_HowTo->setFont(bold);
    QPalette pal = Label_HowTo->palette();
    pal.setColor(QPalette::WindowText, TZQGoDrawUtil::get_DfColor(Yellow));
    Label_HowTo->setPalette(pal);
    top->addWidget(Label_HowTo);
    auto* sides = new QGridLayout;
    Image_BKWIN = new QLabel(Image_TopBak);
    Image_WTWIN = new QLabel(Image_TopBak);
    Image_BKWIN->setObjectName(QStringLiteral("Image_BKWIN"));
    Image_WTWIN->setObjectName(QStringLiteral("Image_WTWIN"));
    for (QLabel* side : {Image_BKWIN, Image_WTWIN}) {
        side->setCursor(Qt::PointingHandCursor);
        // QLabel has no click signal, so the dialog watches the two pictures itself in
        // eventFilter.
        side->installEventFilter(this);
    }
    Image_SplitBet = make_Picture(Image_TopBak, "Image_SplitBet", res.BetImg_Split);
    Label_BkNick = make_Value(Image_TopBak, bigFont);
    Label_WtNick = make_Value(Image_TopBak, bigFont);
    Label_BkBet = make_Value(Image_TopBak, bigFont);
    Label_WtBet = make_Value(Image_TopBak, bigFont);
    sides->addWidget(Image_BKWIN, 0, 0);
    sides->addWidget(Image_SplitBet, 0, 1, Qt::AlignCenter);
    sides->addWidget(Image_WTWIN, 0, 2);
    sides->addWidget(Label_BkNick, 1, 0);
    sides->addWidget(Label_WtNick, 1, 2);
    sides->addWidget(Label_BkBet, 2, 0);
    sides->addWidget(Label_WtBet, 2, 2);
    top->addLayout(sides);
    auto* money = new QHBoxLayout;
    Image_NowMoney = make_Picture(Image_TopBak, "Image_NowMoney", res.BebBmp_NowMoney);
    Label_SelfMny = make_Value(Image_TopBak, bigFont);
    Label_SelfMny->setObjectName(QStringLiteral("Label_SelfMny"));
    money->addWidget(Image_NowMoney);
    money->addWidget(Label_SelfMny, 1);
    top->addLayout(money);
    return Image_TopBak;
}

// A failed parse returns before anything is changed. bet_money is not reset here, so call this
// before a stake is put together.
bool TDialogToBet::ini_BetInfo(const QString& sfmoney, const QString& bknick,
                               const QString& wtnick) {
    const auto money = TDialogTrsVirMoney::parse_Money(sfmoney);
    if (!money)
        return false;
    self_money = *money;
    Label_BkNick->setText(bknick);
    Label_WtNick->setText(wtnick);
    Label_SelfMny->setText(grouped(self_money));
    update_Buttons();
    return true;
}

// Sides are 1 for black and 2 for the other; other values are ignored, so a choice cannot be taken
// back to none. A click on the side already chosen keeps its stake.
void TDialogToBet::sel_BetColor(int stcol) {
    if (stcol == bet_sel || (stcol != 1 && stcol != 2))
        return;
    // A stake belongs to one side: with 5000 on black, a click on white starts again from 0 with
    // the whole money available.
    if (bet_sel != -1)
        bet_ClnMoney();
    bet_sel = stcol;
    show_Sides();
    update_Buttons();
}

// A kind that is not in the table, or whose piece set is too short, keeps the current pictures.
void TDialogToBet::show_GameSides(int chessKind) {
    // Piece sets in the pack's order: Chinese chess red general first, black at 7;
    // chess white king first, black at 6.
    const struct {
        int kind;
        const QList<QImage>* pieces;
        int black, other;
    } games[] = {{ChessKindCChs, m_res.CC_StoneList.isEmpty() ? nullptr : &m_res.CC_StoneList.first(), 7, 0},
                 {ChessKindIChs, &m_res.IC_NMStoneList, 6, 0}};
    for (const auto& game : games) {
        // The black piece has the higher index of the two, so this one size check covers both:
        // black at 7 needs at least 8 pieces.
        if (game.kind != chessKind || !game.pieces || game.pieces->size() <= game.black)
            continue;
        const QSize size = m_res.BetImg_BK.size();
        m_first = side_Picture(game.pieces->at(game.black), size, false);
        m_firstChosen = side_Picture(game.pieces->at(game.black), size, true);
        m_second = side_Picture(game.pieces->at(game.other), size, false);
        m_secondChosen = side_Picture(game.pieces->at(game.other), size, true);
    }
    show_Sides();
}

// Must run after each change of bet_sel or of the four pictures, as the labels hold their own
// pixmaps.
void TDialogToBet::show_Sides() {
    Image_BKWIN->setPixmap(QPixmap::fromImage(bet_sel == 1 ? m_firstChosen : m_first));
    Image_WTWIN->setPixmap(QPixmap::fromImage(bet_sel == 2 ? m_secondChosen : m_second));
}

// Compares with the rest and does not add first, so the sum cannot overflow and the stake cannot
// pass the user's money.
void TDialogToBet::bet_SomeMoney(qint64 tsmn) {
    // The buttons keep the stake within the money; a call past them does nothing.
    if (bet_sel == -1 || tsmn <= 0 || tsmn > get_Rest())
        return;
    bet_money += tsmn;
    show_Stake();
}

// Adds a share of what is left, cut down to whole thousands. Each caller passes 1000 times the
// divisor as least, so the result is at least 1000.
void TDialogToBet::add_Share(qint64 divisor, qint64 least) {
    const qint64 rest = get_Rest();
    if (rest < least)
        return;
    // With 7500 left, a quarter is 1875 and adds 1000, half is 3750 and adds 3000, and all adds
    // 7000 and leaves 500.
    bet_SomeMoney(rest / divisor / 1000 * 1000);
}

// Half of the rest, not of the whole money: from 8000, repeated clicks add 4000, 2000 and 1000,
// and then the last 1000 is too little.
void TDialogToBet::bet_HalfMoney() {
    add_Share(2, 2000);
}

void TDialogToBet::bet_41Money() {
    add_Share(4, 4000);
}

void TDialogToBet::bet_AllMoney() {
    add_Share(1, 1000);
}

// Clears both stake labels whichever side is chosen, which sel_BetColor uses when the side
// changes.
void TDialogToBet::bet_ClnMoney() {
    if (bet_sel == -1)
        return;
    bet_money = 0;
    Label_SelfMny->setText(grouped(self_money));
    Label_BkBet->clear();
    Label_WtBet->clear();
    update_Buttons();
}

// Called once bet_money has been raised: with 10000 in all and 3000 staked, the money label shows
// the 7000 left and the chosen side the 3000.
void TDialogToBet::show_Stake() {
    Label_SelfMny->setText(grouped(get_Rest()));
    QLabel* stake = bet_sel == 1 ? Label_BkBet : Label_WtBet;
    stake->setText(QStringLiteral("+") + grouped(bet_money));
    update_Buttons();
}

// Has to run after each change of side, stake or money, since the buttons do not follow these by
// themselves.
void TDialogToBet::update_Buttons() {
    const bool chosen = bet_sel != -1;
    const qint64 rest = get_Rest();
    Btn_OK->setEnabled(chosen && bet_money > 0);
    Btn_Clr->setEnabled(chosen && bet_money > 0);
    Btn_Steps[0]->setEnabled(chosen && rest >= Steps[0]);
    // Steps after the first need more than twice their amount left: a step of N is off at exactly
    // 2 * N and on from 2 * N + 1. bet_SomeMoney itself would take it down to a rest of N.
    for (size_t i = 1; i < Steps.size(); ++i)
        Btn_Steps[i]->setEnabled(chosen && rest > 2 * Steps[i]);
    // These limits match the least values passed to add_Share, so an enabled button always adds
    // something; change them together.
    Btn_All->setEnabled(chosen && rest >= 1000);
    Btn_Half->setEnabled(chosen && rest >= 2000);
    Btn_41->setEnabled(chosen && rest >= 4000);
}

// Only looks at the release of a mouse button and does not swallow it: the event goes on to the
// base class either way.
bool TDialogToBet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Image_BKWIN)
            sel_BetColor(1);
        else if (watched == Image_WTWIN)
            sel_BetColor(2);
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button end up here. QDialog's own version would finish with 0,
// which is neither of the two results callers expect.
void TDialogToBet::reject() {
    done(ResultCancel);
}
