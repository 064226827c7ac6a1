#pragma once

#include "protocol/CZQGONETBodyReader.h"
#include "protocol/CZQGONETSERMessage.h"

#include <QtCore/QStringList>

#include <exception>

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

protected:
    // A reply without a body is taken as nothing to do (0); read's result
    // otherwise, or ResultUnreadable when reading the body fails.
    template <class Read>
    static int read_PresentBody(const TZQGONETSERMessage& recmsg, Read&& read) {
        const TZQGONETBodyReader body(recmsg.MSG_Body);
        if (!body.is_Present() || body.is_Null())
            return 0;
        try {
            return read(body);
        } catch (const std::exception&) {
            return ResultUnreadable;
        }
    }
};
