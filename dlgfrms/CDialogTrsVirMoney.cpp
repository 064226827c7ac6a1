/*
 * Lets the user choose how much virtual money to give to another user, and ends with ResultOk or
 * ResultCancel. set_trsInfo() stores both balances; the buttons then work on the copies tp_sfmn
 * and tp_thmn, with the sum moved so far in trs_money. Every change ends in show_Money(), which
 * rewrites the amounts and decides which buttons stay enabled. The giver has to stay ahead of the
 * receiver, so a step is allowed only while the difference exceeds twice its amount.
 */
#include "dlgfrms/CDialogTrsVirMoney.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Colours are written with red in the lowest byte: 0x7CDFE4 has red 0xE4, green 0xDF and blue
// 0x7C.
constexpr quint32 PaleYellow = 0x7CDFE4; // (228, 223, 124)
constexpr quint32 MoneyWhite = 0xFFFFFF;
constexpr quint32 Yellow = 0x00FFFF;
// The first limit trs_MaxMoney() works with; a move is half the limit, so its largest single move
// is 10,000,000.
constexpr qint64 MaxRoundLimit = 20000000;

QString grouped(qint64 money) {
    return TZQGoUtils::to_splitMoneyStr(QString::number(money));
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they are.
void set_MoneyColour(QWidget* widget, QPalette::ColorRole role, quint32 colour) {
    QPalette pal = widget->palette();
    pal.setColor(role, TZQGoDrawUtil::get_DfColor(colour));
    widget->setPalette(pal);
}

QLineEdit* make_Balance(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    set_MoneyColour(edit, QPalette::Base, PaleYellow);
    return edit;
}

QLabel* make_Label(QWidget* parent, quint32 colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    set_MoneyColour(label, QPalette::WindowText, colour);
    return label;
}

} // namespace

// Cuts piece number index out of a row of equally wide pictures: index 2 at width 80 takes the
// columns 160 to 239. The same piece serves all four button states. A null strip gives a null
// picture, but the button still gets its size.
void TDialogTrsVirMoney::set_StripPicture(TZQImgGdiBitBtn* button, const QImage& strip, int index,
                                          int pieceWidth) {
    const QPixmap piece = QPixmap::fromImage(
        strip.copy(index * pieceWidth, 0, pieceWidth, strip.isNull() ? 0 : strip.height()));
    button->setFixedSize(pieceWidth, 40);
    button->set_S_BKNormPic(piece);
    button->set_S_BKHotPic(piece);
    button->set_S_BKPressPic(piece);
    button->set_S_BKDisablePic(piece);
}

// The title bar is customised without a close button, so the dialog is left through its two end
// buttons or through reject().
TDialogTrsVirMoney::TDialogTrsVirMoney(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                       const QFont& bigFont, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TDialogTrsVirMoney"));
    setWindowTitle(lang.CAP_TRSVIRMONEY);
    setFont(bigFont);
    setAutoFillBackground(true);
    set_MoneyColour(this, QPalette::Window, 0x503010);
    TZQGoDrawUtil::set_PanelBakImg(this, res.bak_bmpList, 10);
    auto* layout = new QVBoxLayout(this);
    // The receiver's side over picture 4, the giver's over picture 2.
    auto* Panel_Rec = named(new QWidget(this), "Panel_Rec");
    TZQGoDrawUtil::set_PanelBakImg(Panel_Rec, res.bak_bmpList, 4);
    auto* receiver = new QGridLayout(Panel_Rec);
    Label_HintRecive = make_Label(Panel_Rec, PaleYellow);
    Label_HintRecive->setText(lang.CAP_VMNRECIVER + QStringLiteral(":"));
    Label_RecUserIDNICK = make_Label(Panel_Rec, MoneyWhite);
    Edit_OtherVrMoney = make_Balance(Panel_Rec);
    Label_Rec_Add = make_Label(Panel_Rec, Yellow);
    // The nickname follows its hint; the amounts keep a column of their own.
    receiver->addWidget(Label_HintRecive, 0, 0);
    receiver->addWidget(Label_RecUserIDNICK, 0, 1, 1, 2);
    receiver->addWidget(Edit_OtherVrMoney, 1, 0, 1, 2);
    receiver->addWidget(Label_Rec_Add, 1, 2);
    receiver->setColumnStretch(1, 1);
    layout->addWidget(Panel_Rec);
    auto* Panel_SD = named(new QWidget(this), "Panel_SD");
    TZQGoDrawUtil::set_PanelBakImg(Panel_SD, res.bak_bmpList, 2);
    auto* giver = new QGridLayout(Panel_SD);
    Edit_SelfVrMoney = make_Balance(Panel_SD);
    Label_Sd_Dte = make_Label(Panel_SD, Yellow);
    giver->addWidget(Edit_SelfVrMoney, 0, 0);
    giver->addWidget(Label_Sd_Dte, 0, 1);
    layout->addWidget(Panel_SD);

    auto* amounts = new QHBoxLayout;
    for (size_t i = 0; i < Steps.size(); ++i) {
        Btn_Steps[i] = new TZQImgGdiBitBtn(this);
        set_StripPicture(Btn_Steps[i], res.trs_virmoney, int(i), 80);
        // Copied for the handler to capture by value, as it runs long after the loop has ended.
        const qint64 step = Steps[i];
        Btn_Steps[i]->OnClick = [this, step](TZQImgGdiBitBtn*) { trs_SomeMoney(step); };
        amounts->addWidget(Btn_Steps[i]);
    }
    // Must keep the order of Steps and hold a name for each entry, since the loop below indexes it
    // up to Steps.size().
    const char* names[] = {"Btn_TH", "Btn_WN", "Btn_SW", "Btn_BW", "Btn_QW"};
    for (size_t i = 0; i < Steps.size(); ++i)
        Btn_Steps[i]->setObjectName(QLatin1String(names[i]));
    Btn_Clr = named(new TZQImgGdiBitBtn(this), "Btn_Clr");
    // Piece 5 of the strip follows those taken by the step buttons, so a sixth step would share
    // its picture.
    set_StripPicture(Btn_Clr, res.trs_virmoney, 5, 80);
    Btn_Clr->OnClick = [this](TZQImgGdiBitBtn*) { trs_ClnMoney(); };
    amounts->addWidget(Btn_Clr);
    Btn_Max = named(new TZQImgGdiBitBtn(this), "Btn_Max");
    // This picture is used whole, so its own width sets the button's; 80 stands in when it is
    // null.
    set_StripPicture(Btn_Max, res.trs_vmnmax, 0, res.trs_vmnmax.isNull() ? 80 : res.trs_vmnmax.width());
    Btn_Max->OnClick = [this](TZQImgGdiBitBtn*) { trs_MaxMoney(); };
    amounts->addWidget(Btn_Max);
    layout->addLayout(amounts);

    auto* ends = new QHBoxLayout;
    ends->addStretch();
    Btn_Ok = new TZQImgGdiBitBtn(this);
    Btn_Cancel = new TZQImgGdiBitBtn(this);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    set_OkCancelLook(Btn_Ok, Btn_Cancel, lang, res, bigFont);
    ends->addWidget(Btn_Ok);
    ends->addWidget(Btn_Cancel);
    Btn_Ok->OnClick = [this](TZQImgGdiBitBtn*) { done(ResultOk); };
    Btn_Cancel->OnClick = [this](TZQImgGdiBitBtn*) { done(ResultCancel); };
    layout->addLayout(ends);
    // The dialog takes the room its texts need, whatever the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Has to come after all controls exist, because show_Money() writes to the balances, labels
    // and buttons made above. It also leaves OK disabled until an amount is moved.
    trs_ClnMoney();
}

// Room for the widest texts the balances allow, reserved before the dialog
// shows, so that no step makes a number outgrow its place.
void TDialogTrsVirMoney::reserve_Widths() {
    // The most that can move is half the difference, or nothing if the giver is not ahead. With
    // 50,000 against 10,000 that is 20,000, so the giver's text runs from 50,000 to 30,000 and the
    // receiver's from 10,000 to 30,000. Measuring both ends of each range is enough, as no number
    // in between has more characters.
    const qint64 largest = std::max<qint64>(get_Difference() / 2, 0);
    const auto wider = [](qint64 a, qint64 b) {
        const QString x = grouped(a), y = grouped(b);
        return x.size() >= y.size() ? x : y;
    };
    const auto fit = [](QWidget* widget, const QString& text, int extra) {
        widget->setMinimumWidth(widget->fontMetrics().horizontalAdvance(text) + extra);
    };
    // Line edits add their frame and text margins to the text.
    constexpr int EditMargins = 16;
    for (QLabel* label : {Label_Rec_Add, Label_Sd_Dte})
        fit(label, QStringLiteral("+ ") + grouped(largest), 0);
    fit(Edit_SelfVrMoney, wider(self_money, self_money - largest), EditMargins);
    fit(Edit_OtherVrMoney, wider(other_money, other_money + largest), EditMargins);
    Label_RecUserIDNICK->setMinimumWidth(
        Label_RecUserIDNICK->fontMetrics().horizontalAdvance(trs_usnick));
}

void TDialogTrsVirMoney::set_OkCancelLook(TZQImgGdiBitBtn* ok, TZQImgGdiBitBtn* cancel,
                                          const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                          const QFont& font) {
    for (auto [button, caption, glyph] : {std::tuple{ok, &lang.CAP_OK, &res.bmp_OK},
                                          std::tuple{cancel, &lang.CAP_CANCEL, &res.bmp_NO}}) {
        button->setFixedSize(90, 28);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, font, true, res);
        button->set_Caption(*caption);
        button->set_S_ShowPic(QPixmap::fromImage(*glyph));
    }
}

// Stricter than toLongLong(), which accepts surrounding blanks and a leading plus. "500" and "-5"
// pass; " 500", "+500", "1,000", an empty text and numbers beyond 64 bits give nullopt.
std::optional<qint64> TDialogTrsVirMoney::parse_Money(const QString& text) {
    bool ok = false;
    const qint64 money = text.toLongLong(&ok);
    if (!ok || text.trimmed() != text || text.startsWith(u'+'))
        return std::nullopt;
    return money;
}

bool TDialogTrsVirMoney::set_trsInfo(const QString& sfmoney, const QString& othusid,
                                     const QString& othusnick, const QString& othmoney) {
    const auto own = parse_Money(sfmoney);
    const auto other = parse_Money(othmoney);
    // Both texts are parsed before anything is stored, so a failed call leaves the dialog as it
    // was.
    if (!own || !other)
        return false;
    self_money = *own;
    other_money = *other;
    trs_usid = othusid;
    trs_usnick = othusnick;
    Label_RecUserIDNICK->setText(othusnick);
    // Must run before reserve_Widths(), which takes the difference from the working copies this
    // call refreshes.
    trs_ClnMoney();
    reserve_Widths();
    return true;
}

// Computed wide: two 64-bit balances may lie further apart than 64 bits hold.
qint64 TDialogTrsVirMoney::get_Difference() const {
    const __int128 d = __int128(tp_sfmn) - __int128(tp_thmn);
    // Clamping does not disturb the callers: they compare with small amounts or halve the result
    // to reserve width.
    if (d > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (d < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

// Keeps the sum of both balances unchanged and narrows their difference by twice the amount. It
// neither checks the amount nor refreshes the display; the callers do both.
void TDialogTrsVirMoney::move_Money(qint64 amount) {
    tp_sfmn -= amount;
    tp_thmn += amount;
    trs_money += amount;
}

void TDialogTrsVirMoney::trs_SomeMoney(qint64 tsmn) {
    // A button is offered only while the step keeps the giver ahead.
    if (get_Difference() <= 2 * tsmn)
        return;
    move_Money(tsmn);
    show_Money();
}

// Example with a difference of 45,000,000: the rounds move 20,000,000, then 2,000,000, 400,000,
// 90,000 and 9,000. That is 22,499,000 in all and leaves a difference of 2,000, at which the last
// round stops.
void TDialogTrsVirMoney::trs_MaxMoney() {
    // Each round moves half its limit for as long as the difference stays
    // above the limit. The number of moves is worked out at once: balances
    // near the 64-bit range would take hundreds of billions of them.
    __int128 difference = __int128(tp_sfmn) - __int128(tp_thmn);
    for (qint64 limit = MaxRoundLimit; limit >= 2000; limit /= 10) {
        if (difference <= limit)
            continue;
        // Subtracting 1 makes an exact multiple stop at the limit rather than at zero: 40,000,000
        // with a limit of 20,000,000 gives one move, not two.
        const __int128 moves = (difference - 1) / limit;
        // The product is below half the difference, so it fits 64 bits even when the difference
        // itself does not.
        move_Money(qint64(moves * (limit / 2)));
        difference -= moves * limit;
    }
    show_Money();
}

// Takes back all moves at once by copying the stored balances again.
void TDialogTrsVirMoney::trs_ClnMoney() {
    tp_sfmn = self_money;
    tp_thmn = other_money;
    trs_money = 0;
    show_Money();
}

void TDialogTrsVirMoney::show_Money() {
    Edit_SelfVrMoney->setText(grouped(tp_sfmn));
    Edit_OtherVrMoney->setText(grouped(tp_thmn));
    Label_Rec_Add->setText(QStringLiteral("+ ") + grouped(trs_money));
    Label_Sd_Dte->setText(QStringLiteral("- ") + grouped(trs_money));
    update_TrsButtons();
}

// Uses the same comparison as trs_SomeMoney(); change both together, or an enabled button would do
// nothing when clicked. OK and clear need a moved amount, so OK cannot be clicked for a transfer
// of zero.
void TDialogTrsVirMoney::update_TrsButtons() {
    const qint64 d = get_Difference();
    Btn_Ok->setEnabled(trs_money > 0);
    Btn_Clr->setEnabled(trs_money > 0);
    Btn_Max->setEnabled(d > 2 * Steps[0]);
    for (size_t i = 0; i < Steps.size(); ++i)
        Btn_Steps[i]->setEnabled(d > 2 * Steps[i]);
}

// Qt calls this for Esc; overriding it gives the caller the same result code as a click on
// Btn_Cancel.
void TDialogTrsVirMoney::reject() {
    done(ResultCancel);
}
