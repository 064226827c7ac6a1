/*
 * Shows the clocks of two sides as text and turns the edited text back into numbers.
 * ini_TmShowInfo names the sides by the kind of game, keeps the given numbers and fills the four
 * fields. Btn_OKClick lets read_Fields parse them again and closes the dialog only if all are
 * valid. The numbers live in public members that read_Fields overwrites one after the other, so a
 * caller should take them only after ResultOk.
 */
#include "dlgfrms/CDlgEditGmTime.h"

#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QFont>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <optional>

namespace {

constexpr int EditTimeWidth = 337;
constexpr int EditTimeHeight = 183;
// Used for the clock and the count fields alike, so the two rows line up.
constexpr int EditTimeColumn = 100;
const QString ClockZero = QStringLiteral("00:00:00");

QLineEdit* clock_Edit(QWidget* parent, const char* name, const QString& text) {
    auto* edit = named(new QLineEdit(text, parent), name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(EditTimeColumn);
    return edit;
}

// The validator also lets an empty field or a lone minus stand while typing; read_Count turns both
// down later.
QLineEdit* count_Edit(QWidget* parent, const char* name) {
    QLineEdit* edit = clock_Edit(parent, name, QStringLiteral("0"));
    // Digits only, with a leading minus so that a count given below zero can show.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
    return edit;
}

QLabel* plain_Label(QWidget* parent, const char* name, const QString& text, Qt::Alignment align) {
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    return label;
}

// Shown as its own check reads it back: 0 and below as a zero clock.
QString clock_Text(int seconds) {
    return seconds > 0 ? TZQGoUtils::get_TimeStringShow(seconds) : ClockZero;
}

// Returns nothing for text that is no number or does not fit an int, which keeps a failed reading
// apart from a real 0.
std::optional<int> read_Count(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// Keeps a reference to lang for the side names and the error text, so the dictionary must outlive
// the dialog.
TDlgEditGmTime::TDlgEditGmTime(const TZQGOLangDic& lang, const QFont& bigFont, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang) {
    setObjectName(QStringLiteral("TDlgEditGmTime"));
    setFont(bigFont);
    setWindowTitle(lang.VRGM_EDITTIME);
    setFixedSize(EditTimeWidth, EditTimeHeight);
    Label_FstTmInfo = plain_Label(this, "Label_FstTmInfo", {}, Qt::AlignLeft | Qt::AlignVCenter);
    Label_SctTmInfo = plain_Label(this, "Label_SctTmInfo", {}, Qt::AlignRight | Qt::AlignVCenter);
    Edit_FSTTIME = clock_Edit(this, "Edit_FSTTIME", ClockZero);
    Edit_SCTTIME = clock_Edit(this, "Edit_SCTTIME", ClockZero);
    Edit_FSTSECCT = count_Edit(this, "Edit_FSTSECCT");
    Edit_SCTSECCT = count_Edit(this, "Edit_SCTSECCT");
    Label_GMMTTM = plain_Label(this, "Label_GMMTTM", lang.VRGM_GMTIME, Qt::AlignCenter);
    Label_GMMTSCT = plain_Label(this, "Label_GMMTSCT", lang.VRGM_LMTSECCT, Qt::AlignCenter);
    Btn_OK = named(new QPushButton(lang.CAP_OK, this), "Btn_OK");
    Btn_Cancel = named(new QPushButton(lang.CAP_CANCEL, this), "Btn_Cancel");
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
        // Click focus keeps the Tab key among the edit fields. Without auto-default there is no
        // default button, so Enter in a field does not press OK or Cancel.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(false);
    }

    auto* grid = new QGridLayout(this);
    // Column 0 belongs to the first side, column 2 to the second, and column 1 holds the captions
    // shared by both.
    grid->addWidget(Label_FstTmInfo, 0, 0);
    grid->addWidget(Label_SctTmInfo, 0, 2);
    grid->addWidget(Edit_FSTTIME, 1, 0);
    grid->addWidget(Label_GMMTTM, 1, 1);
    grid->addWidget(Edit_SCTTIME, 1, 2);
    grid->addWidget(Edit_FSTSECCT, 2, 0);
    grid->addWidget(Label_GMMTSCT, 2, 1);
    grid->addWidget(Edit_SCTSECCT, 2, 2);
    grid->addWidget(Btn_OK, 3, 0);
    grid->addWidget(Btn_Cancel, 3, 2);
    // Wider where the captions need more than the dialog's own size.
    setFixedSize(QSize(EditTimeWidth, EditTimeHeight).expandedTo(grid->minimumSize()));
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

// Call this before showing. The members take the numbers as given while the fields show them as
// text: a time of -1 stays -1 in Fst_Time but appears as 00:00:00.
void TDlgEditGmTime::ini_TmShowInfo(int chesstype, int fsrmtm, int fssct, int scrmtm, int scsct) {
    struct SideNames {
        int chessType;
        QString TZQGOLangDic::*first;
        QString TZQGOLangDic::*second;
    };
    static const SideNames names[] = {
        {1, &TZQGOLangDic::VRGM_EDBKTMINFO, &TZQGOLangDic::VRGM_EDWTTMINFO},
        {2, &TZQGOLangDic::VRGM_EDRDTMINFO, &TZQGOLangDic::VRGM_EDBKTMINFO},
    };
    // Starts with the names for international chess, white first, which remain when no row
    // matches. Type 1 replaces them with black and white, type 2 with red and black; a type of 3
    // matches neither row.
    SideNames chosen{0, &TZQGOLangDic::VRGM_EDWTTMINFO, &TZQGOLangDic::VRGM_EDBKTMINFO};
    for (const SideNames& row : names)
        if (row.chessType == chesstype)
            chosen = row;
    Label_FstTmInfo->setText(m_lang.*chosen.first);
    Label_SctTmInfo->setText(m_lang.*chosen.second);
    Fst_Time = fsrmtm;
    Fst_SecCt = fssct;
    Sct_Time = scrmtm;
    Sct_SecCt = scsct;
    Edit_FSTTIME->setText(clock_Text(fsrmtm));
    Edit_SCTTIME->setText(clock_Text(scrmtm));
    // Counts are shown unchanged, so -1 appears as -1, and OK refuses it until the user corrects
    // it.
    Edit_FSTSECCT->setText(QString::number(fssct));
    Edit_SCTSECCT->setText(QString::number(scsct));
}

// Reads both clocks, then both counts, and stops at the first field that cannot be read; members
// after that point keep their former values.
bool TDlgEditGmTime::read_Fields() {
    Fst_Time = TZQGoUtils::get_TimeStringToIntVal(Edit_FSTTIME->text());
    // -1 is taken as the sign of an unreadable clock text, so it cannot serve as a time.
    if (Fst_Time == -1)
        return false;
    Sct_Time = TZQGoUtils::get_TimeStringToIntVal(Edit_SCTTIME->text());
    if (Sct_Time == -1)
        return false;
    const std::optional<int> first = read_Count(Edit_FSTSECCT);
    if (!first)
        return false;
    Fst_SecCt = *first;
    const std::optional<int> second = read_Count(Edit_SCTSECCT);
    if (!second)
        return false;
    Sct_SecCt = *second;
    // Text such as -3 is a readable number, so negative counts are turned down here; 0 is
    // accepted.
    return Fst_SecCt >= 0 && Sct_SecCt >= 0;
}

// When a field is refused, done() is not called: the dialog stays open with the typed text for
// correction.
void TDlgEditGmTime::Btn_OKClick() {
    if (read_Fields())
        done(ResultOk);
    else
        platform::MessageBox::show(m_lang.ERR_TIMEVALERROR);
}
