/*
 * Builds the window for a received message on top of the shared base: a read-only text box and a
 * reply hint go into the base's grid, and the two base buttons get captions that fit. set_UsInfo
 * then fills the window for one sender, and it can be called again for the next message because it
 * clears the old text first.
 */
#include "dlgfrms/CDialogRecShortMsg.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

TDialogRecShortMsg::TDialogRecShortMsg(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                       const QFont& bigFont)
    : TDialogShortMsgBase(lang, res, bigFont, QSize(360, 368), lang.CAP_SHORTMSGRECHINT,
                          lang.MSG_REPMSGISEMP) {
    setObjectName(QStringLiteral("TDialogRecShortMsg"));
    Memo_RecMsg = add_Memo("Memo_RecMsg");
    Memo_RecMsg->setReadOnly(true);
    Label_ReplyHInt =
        named(new QLabel(lang.CAP_SHORTMSGREDO + QStringLiteral(" : "), this), "Label_ReplyHInt");
    Label_ReplyHInt->setTextFormat(Qt::PlainText);
    QPalette maroon = Label_ReplyHInt->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label_ReplyHInt->setPalette(maroon);
    m_rows->addWidget(Memo_RecMsg, 0, 0);
    m_rows->addWidget(Label_ReplyHInt, 1, 0);
    Btn_OK->set_Caption(lang.CAP_SHORTMSGREDO);
    Btn_Cancel->set_Caption(lang.CAP_CLOSE);
}

void TDialogRecShortMsg::set_UsInfo(const QString& usid, const QString& usnick,
                                    const QString& usmsg, bool canrep) {
    show_User(usid, usnick);
    Memo_RecMsg->clear();
    TZQGoUtils::put_StringsToMemo(usmsg, Memo_RecMsg);
    // Set on every call, so a refusal for one message does not carry over to the next.
    Btn_OK->setEnabled(canrep);
}
