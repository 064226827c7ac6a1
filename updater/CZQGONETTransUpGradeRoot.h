#pragma once

#include "protocol/CZQGONETSERMessage.h"

#include <QtCore/QStringList>

class TZQGoUpdtFormInterface;

// Routes the updater's few transactions: the two requests by transaction id,
// the three replies by head code and message type. Class operations only.
class TZQGONETTransUpGradeRoot {
public:
    static constexpr int TrsUpgReq = 6002;
    static constexpr int TrsUpgReqFile = 6003;

    static void do_SendTrs(TZQGoUpdtFormInterface& form, int trsID, const QStringList& parmeters);
    // Every other head and type is ignored; a reply that cannot be read goes to opt_Error.
    static void do_ReceiveTrs(TZQGoUpdtFormInterface& form, const TZQGONETSERMessage& rcmsg);
};
