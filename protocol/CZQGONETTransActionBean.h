#pragma once

#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGONETSERMessage.h"

#include <QtCore/QStringList>

// What became of a send request; nothing is sent unless Sent.
enum class TZQGONETSendResult {
    Sent,
    UnknownTransaction,  // no action answers this transaction id
    WrongParameterCount, // too few parameters, or a count no form of the action takes
    NotDecimal,          // an Integer parameter is not a decimal number
    NoConnection,        // nobody to hand the frame to
};

// The base of every action class. An action holds no state: the root makes one
// for one message and destroys it when the call returns.
class TZQGONETTransActionBean {
public:
    // The message cannot be read: an item is missing or of another kind, or
    // the receiver failed.
    static constexpr int ResultUnreadable = 1001;

    virtual ~TZQGONETTransActionBean() = default;
    // Decodes one received message and calls its receiver: 0, 1001, or a
    // code the server sent.
    virtual int do_ReceiveTrs(const TZQGONETActionContext& ctx,
                              const TZQGONETSERMessage& recmsg) = 0;
    // Builds one message from the parameters and sends its frame.
    virtual TZQGONETSendResult do_SendTrs(const TZQGONETActionContext& ctx,
                                          const QStringList& parmeters) = 0;
};
