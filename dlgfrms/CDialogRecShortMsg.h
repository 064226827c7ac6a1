#pragma once

#include "dlgfrms/CDialogShortMsgBase.h"

// Shows a short message that arrived and lets the user reply to its sender.
class TDialogRecShortMsg : public TDialogShortMsgBase {
public:
    TDialogRecShortMsg(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                       const QFont& bigFont);

    // The text's carriage returns start new lines; a reply only when canrep.
    void set_UsInfo(const QString& usid, const QString& usnick, const QString& usmsg,
                    bool canrep);

    QPlainTextEdit* Memo_RecMsg = nullptr;
    QLabel* Label_ReplyHInt = nullptr;
};
