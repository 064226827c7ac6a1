#pragma once

#include "dlgfrms/CDialogShortMsgBase.h"

// Composes a short message to one user.
class TDialogSendShortMsg : public TDialogShortMsgBase {
public:
    TDialogSendShortMsg(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                        const QFont& bigFont);

    void set_UsInfo(const QString& usid, const QString& usnick);
};
