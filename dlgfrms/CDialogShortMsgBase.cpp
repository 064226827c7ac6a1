/*
 * Builds the window that the short-message dialogs have in common and handles sending and closing.
 * The constructor lays out the user's id and nickname, an empty grid for a derived dialog's own
 * rows, the memo and the two buttons. A click on OK and Alt+Enter both end in Btn_OKClick(), which
 * passes the text to OnSend and then closes. Cancel, Esc and a finished send all go through
 * close(), so closeEvent() is the one place that tells the owner.
 */
#include "dlgfrms/CDialogShortMsgBase.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int ShortMsgBackground = 7;
constexpr int ShortMsgMemoLines = 4;

QLabel* short_MsgLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Enter on the numeric keypad carries KeypadModifier as well, so that bit is masked out first: Alt
// with keypad Enter leaves just AltModifier and counts.
bool is_SendKey(const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Alt alone: with Ctrl or Shift as well the keys do nothing here.
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

} // namespace

// The window has no parent, so Qt does not free it with another widget; its controls are its
// children and go with it.
TDialogShortMsgBase::TDialogShortMsgBase(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                         const QFont& bigFont, QSize clientSize,
                                         const QString& idHint, const QString& emptyText)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang), m_emptyText(emptyText) {
    setWindowTitle(lang.CAP_SHORTMSG);
    setFont(bigFont);
    setFixedSize(clientSize);
    Image_FmBG = named(new QLabel(this), "Image_FmBG");
    Image_FmBG->setGeometry(rect());
    // With a shorter picture list the label stays empty and the dialog works without a background.
    if (ShortMsgBackground < res.bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(Image_FmBG,
                                   QPixmap::fromImage(res.bak_bmpList[ShortMsgBackground]));

    auto* column = new QVBoxLayout(this);
    auto* user = new QGridLayout;
    Label_SdID = short_MsgLabel(this, "Label_SdID", idHint + QStringLiteral(": "));
    Edit_SdID = add_ReadOnlyLine("Edit_SdID");
    Label_SdNick = short_MsgLabel(this, "Label_SdNick", lang.CAP_USNICK + QStringLiteral(": "));
    Edit_SdNick = add_ReadOnlyLine("Edit_SdNick");
    user->addWidget(Label_SdID, 0, 0);
    user->addWidget(Edit_SdID, 0, 1);
    user->addWidget(Label_SdNick, 1, 0);
    user->addWidget(Edit_SdNick, 1, 1);
    column->addLayout(user);
    // Left empty here; a derived dialog fills it, and its rows then appear above the memo because
    // the layout is added first.
    m_rows = new QGridLayout;
    column->addLayout(m_rows);
    Memo_SdMsg = add_Memo("Memo_SdMsg");
    // A focused memo gets the keys before the window does and would take Enter as text, so the
    // send and close keys are caught ahead of it.
    Memo_SdMsg->installEventFilter(this);
    m_sendMemo = Memo_SdMsg;
    column->addWidget(Memo_SdMsg, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_OK = named(new TZQImgGdiBitBtn(this), "Btn_OK");
    Btn_Cancel = named(new TZQImgGdiBitBtn(this), "Btn_Cancel");
    for (TZQImgGdiBitBtn* button : {Btn_OK, Btn_Cancel}) {
        button->setFixedSize(90, 28);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, bigFont, true, res);
        buttons->addWidget(button);
    }
    Btn_OK->OnClick = [this](TZQImgGdiBitBtn*) { Btn_OKClick(); };
    Btn_Cancel->OnClick = [this](TZQImgGdiBitBtn*) { close(); };
    column->addLayout(buttons);
    Image_FmBG->lower();
}

QLineEdit* TDialogShortMsgBase::add_ReadOnlyLine(const char* name) {
    auto* line = named(new QLineEdit(this), name);
    line->setReadOnly(true);
    return line;
}

QPlainTextEdit* TDialogShortMsgBase::add_Memo(const char* name) {
    auto* memo = named(new QPlainTextEdit(this), name);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * ShortMsgMemoLines);
    limit_MemoLength(memo);
    return memo;
}

// Counts UTF-16 units, as QString does. The memo is also the connection's context, so the
// connection ends with it. Setting the shortened text fires textChanged again; that nested call
// finds the length within the limit and returns. For 105 pasted units keep is 100, or 99 if the
// unit at index 99 opens a surrogate pair.
void TDialogShortMsgBase::limit_MemoLength(QPlainTextEdit* memo) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString text = memo->toPlainText();
        if (text.size() <= MaxMsgLength)
            return;
        // Never half of a surrogate pair.
        const int keep = text.at(MaxMsgLength - 1).isHighSurrogate() ? MaxMsgLength - 1
                                                                      : MaxMsgLength;
        // setPlainText() puts the caret back at the start, so its position is saved before and
        // restored after, clamped to the shortened text.
        const int caret = memo->textCursor().position();
        memo->setPlainText(text.left(keep));
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(qMin(caret, keep));
        memo->setTextCursor(cursor);
    });
}

// Fills the two lines only. The recipient used by Btn_OKClick() is sdus_id, which has to be set
// separately.
void TDialogShortMsgBase::show_User(const QString& usid, const QString& usnick) {
    Edit_SdID->setText(usid);
    Edit_SdNick->setText(usnick);
}

void TDialogShortMsgBase::Btn_OKClick() {
    // Alt+Enter arrives here without passing through the button, so a disabled OK has to be
    // checked for here too.
    if (!Btn_OK->isEnabled())
        return;
    bool hasText = false;
    const QString text = TZQGoUtils::get_MemoLinesString(Memo_SdMsg, hasText);
    if (!hasText) {
        platform::MessageBox::show(m_emptyText);
        return;
    }
    // Sending comes before closing, because the owner learns of the close through OnClosed and may
    // then drop the dialog. Without a handler the dialog still closes.
    if (OnSend)
        OnSend(sdus_id, text);
    close();
}

bool TDialogShortMsgBase::eventFilter(QObject* watched, QEvent* event) {
    // The memo as a plain object: its events come here while it is destroyed, too.
    if (watched == m_sendMemo && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (is_SendKey(key)) {
            Btn_OKClick();
            // Returning true keeps the key from the memo, which would otherwise process it as
            // well.
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDialogShortMsgBase::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_closeTold)
        return;
    // Set before the call, so that a close() made from within OnClosed is not told again. It is
    // not reset, so a dialog shown a second time closes without notice.
    m_closeTold = true;
    // The owner may free the dialog: nothing here touches it afterwards.
    if (OnClosed)
        OnClosed(dlg_id);
}

// Gets the keys that the focused control leaves unhandled, for instance when the focus is outside
// the memo.
void TDialogShortMsgBase::keyPressEvent(QKeyEvent* event) {
    if (is_SendKey(*event))
        Btn_OKClick();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
