/*
 * Sets up the window for writing a message: the base class gets its size and texts, the two
 * buttons get their captions, and set_UsInfo passes the addressee on to show_User.
 */
#include "dlgfrms/CDialogSendShortMsg.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "shell/CZQGOLangDic.h"

TDialogSendShortMsg::TDialogSendShortMsg(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                         const QFont& bigFont)
    : TDialogShortMsgBase(lang, res, bigFont, QSize(361, 216), lang.CAP_SHORTMSGSDHINT,
                          lang.MSG_SDMSGISEMP) {
    setObjectName(QStringLiteral("TDialogSendShortMsg"));
    Btn_OK->set_Caption(lang.CAP_SHORTMSGDO);
    Btn_Cancel->set_Caption(lang.CAP_CANCEL);
}

void TDialogSendShortMsg::set_UsInfo(const QString& usid, const QString& usnick) {
    show_User(usid, usnick);
}
