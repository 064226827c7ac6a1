/*
 * Builds a small fixed-size password prompt with a caption, a masked edit line and two buttons,
 * and turns each way out into a result code. OK goes through to_InputOk(), which refuses an empty
 * line, while Cancel ends the dialog directly. The typed text is not handed over: it stays in
 * Edit_Pwd, so the caller has to read it before the dialog is destroyed.
 */
#include "client/CDialogIptPwd.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

constexpr int BackgroundIndex = 10;

} // namespace

TDialogIptPwdToRm::TDialogIptPwdToRm(const TZQGOLangDic& dic, const TZQGoResourceMIX& res,
                                     const QFont& bigFont, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_emptyPwdText(dic.ERR_PWDINPUTERROR) {
    setObjectName(QStringLiteral("TDialogIptPwdToRm"));
    setFixedSize(300, 120);
    setWindowTitle(dic.MSG_PWDRMIPT);

    Image_FmBag = named(new QLabel(this), "Image_FmBag");
    Image_FmBag->setGeometry(rect());
    // A picture list with ten entries or fewer has no index 10; the label then stays blank and the
    // rest is built as usual.
    if (BackgroundIndex < res.bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(Image_FmBag,
                                   QPixmap::fromImage(res.bak_bmpList.at(BackgroundIndex)));

    Label_Pwd = named(new QLabel(this), "Label_Pwd");
    Label_Pwd->setTextFormat(Qt::PlainText);
    Label_Pwd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Pwd->setGeometry(10, 24, 95, 26);
    Label_Pwd->setFont(bigFont);
    Label_Pwd->setText(dic.CAP_PWD + QStringLiteral(" : "));

    Edit_Pwd = named(new QLineEdit(this), "Edit_Pwd");
    Edit_Pwd->setEchoMode(QLineEdit::Password);
    Edit_Pwd->setGeometry(110, 24, 170, 26);
    Edit_Pwd->setFont(bigFont);

    Btn_Ok = named(new TZQImgGdiBitBtn(this), "Btn_Ok");
    Btn_Ok->setGeometry(60, 72, 80, 28);
    Btn_Cancel = named(new TZQImgGdiBitBtn(this), "Btn_Cancel");
    Btn_Cancel->setGeometry(160, 72, 80, 28);
    for (TZQImgGdiBitBtn* button : {Btn_Ok, Btn_Cancel})
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(button, bigFont, false, res);
    Btn_Ok->set_Caption(dic.CAP_OK);
    Btn_Cancel->set_Caption(dic.CAP_CANCEL);
    Btn_Ok->OnClick = [this](TZQImgGdiBitBtn*) { to_InputOk(); };
    Btn_Cancel->OnClick = [this](TZQImgGdiBitBtn*) { done(ResultCancel); };

    Edit_Pwd->setFocus();
}

void TDialogIptPwdToRm::to_InputOk() {
    // The text is not trimmed, so a single space counts as typed.
    if (Edit_Pwd->text().isEmpty()) {
        platform::MessageBox::show(m_emptyPwdText);
        return;
    }
    done(ResultOk);
}

// QDialog answers Esc by calling reject(), which here would end with ResultCancel, so the key is
// accepted and dropped before the base class sees it.
void TDialogIptPwdToRm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
