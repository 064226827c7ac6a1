/*
 * Lays out the frame a derived terms dialog fills: the two players, a tab control and a row of
 * buttons, from top to bottom. The constructor makes the first two, the derived constructor adds
 * its pages and then calls add_Buttons. Until that call the buttons are null, so set_FirstShow
 * must not be used earlier. Clicks on agree and edit go to the derived class, while cancel ends
 * the dialog directly.
 */
#include "dlgfrms/CDialogGameTerms.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// These values carry red in the lowest byte and blue in the highest, the reverse of QRgb;
// set_TextColour passes them through get_DfColor.
constexpr quint32 RequesterMaroon = 0x000080;
constexpr quint32 AcceptorBlue = 0xFF0000;

} // namespace

TDialogGameTerms::TDialogGameTerms(const TZQGOLangDic& lang, const QFont& xbigFont,
                                   const QFont& bigFont)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang) {
    m_column = new QVBoxLayout(this);
    Panel_Title = new QWidget(this);
    auto* title = new QHBoxLayout(Panel_Title);
    Label_Req = new QLabel(Panel_Title);
    Label_Acp = new QLabel(Panel_Title);
    Label_Acp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {Label_Req, Label_Acp}) {
        // Nicknames are outside text.
        label->setTextFormat(Qt::PlainText);
        label->setFont(xbigFont);
        title->addWidget(label);
    }
    set_TextColour(Label_Req, RequesterMaroon);
    set_TextColour(Label_Acp, AcceptorBlue);
    m_column->addWidget(Panel_Title);

    PageControl1 = new QTabWidget(this);
    PageControl1->setFont(bigFont);
    m_column->addWidget(PageControl1);
}

void TDialogGameTerms::add_Buttons(const TZQGoResourceMIX& res, const QFont& bigFont) {
    auto* buttons = new QHBoxLayout;
    Btn_Agree = new TZQImgGdiBitBtn(this);
    Btn_Edit = new TZQImgGdiBitBtn(this);
    Btn_Cancel = new TZQImgGdiBitBtn(this);
    for (TZQImgGdiBitBtn* button : {Btn_Agree, Btn_Edit, Btn_Cancel}) {
        button->setFixedSize(110, 30);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, bigFont, true, res);
        buttons->addWidget(button);
    }
    Btn_Edit->set_Caption(m_lang.GAME_REREQ);
    Btn_Cancel->set_Caption(m_lang.GAME_CANCEL);
    // The virtual call is resolved at the click, when the object is complete, so it reaches the
    // derived dialog's method.
    Btn_Agree->OnClick = [this](TZQImgGdiBitBtn*) { Btn_AgreeClick(); };
    Btn_Edit->OnClick = [this](TZQImgGdiBitBtn*) { Btn_EditClick(); };
    Btn_Cancel->OnClick = [this](TZQImgGdiBitBtn*) { Btn_CancelClick(); };
    m_column->addLayout(buttons);
    // Gives the agree button its caption and hides the edit button, which is possible only now
    // that both exist.
    set_FirstShow(true);
}

void TDialogGameTerms::set_FirstShow(bool isfirst) {
    Is_FirstShow = isfirst;
    Btn_Agree->set_Caption(isfirst ? m_lang.GAME_REQ : m_lang.GAME_AGREE);
    // A first proposal has no received terms to change, so sending changed terms is not offered.
    Btn_Edit->setVisible(!isfirst);
}

void TDialogGameTerms::set_User(const QString& user_reqinfo, const QString& user_acpinfo) {
    Label_Req->setText(user_reqinfo);
    Label_Acp->setText(user_acpinfo);
}

void TDialogGameTerms::set_TextColour(QLabel* label, quint32 colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, TZQGoDrawUtil::get_DfColor(colour));
    label->setPalette(pal);
}

void TDialogGameTerms::paint_Background(QWidget* widget, const QImage& picture) {
    if (picture.isNull())
        return;
    // A child widget does not paint its palette's Window brush by itself; without this flag the
    // picture would not show.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::Window, QBrush(picture));
    widget->setPalette(pal);
}
