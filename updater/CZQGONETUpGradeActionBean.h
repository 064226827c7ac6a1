#pragma once

#include "protocol/CZQGONETSERMessage.h"

#include <QtCore/QStringList>

class TZQGoUpdtFormInterface;

// The base of the updater's actions: stateless, made for one message and
// destroyed right after.
class TZQGONETUpGradeActionBean {
public:
    static constexpr int ResultUnreadable = 1001;

    virtual ~TZQGONETUpGradeActionBean() = default;
    // 0, or ResultUnreadable when the message or its handling failed.
    virtual int do_ReceiveTrs(TZQGoUpdtFormInterface& form, const TZQGONETSERMessage& recmsg) = 0;
    virtual void do_SendTrs(TZQGoUpdtFormInterface& form, const QStringList& parmeters) = 0;
};
