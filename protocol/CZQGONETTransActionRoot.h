#pragma once

#include "protocol/CZQGONETActionTable.h"

#include <memory>

// Routes send requests by transaction id and received messages by head code
// and message type to the action classes of the context's tables.
class TZQGONETTransActionRoot {
public:
    // Handles one received message; a positive result of its action goes to
    // the main window's opt_Error. A message no rule selects is ignored.
    static void do_ReceiveTrs(const TZQGONETActionContext& ctx, const TZQGONETSERMessage& rcmsg);
    // Builds and sends one message from the parameters, in the order of the
    // transaction. Nothing is sent unless the result is Sent; a parameter that
    // should be a number and is not is reported here, not thrown.
    static TZQGONETSendResult do_SendTrs(const TZQGONETActionContext& ctx, qint32 trsID,
                                         const QStringList& parmeters);
    // The requests that take no parameter list (the logout, 1002).
    static TZQGONETSendResult do_SendTrs(const TZQGONETActionContext& ctx, qint32 trsID);

    using BeanPtr = std::unique_ptr<TZQGONETTransActionBean>;
    static BeanPtr get_RecTrsBean(const TZQGONETActionTables& tables, qint32 msgtp, qint32 hdope);
    static BeanPtr get_CCHSRecTrsBean(const TZQGONETActionTables& tables, qint32 msgtp,
                                      qint32 hdope);
    static BeanPtr get_ICHSRecTrsBean(const TZQGONETActionTables& tables, qint32 msgtp,
                                      qint32 hdope);
    static BeanPtr get_SendTrsBean(const TZQGONETActionTables& tables, qint32 trsID);
    static BeanPtr get_CCHSSendTrsBean(const TZQGONETActionTables& tables, qint32 trsID);
    static BeanPtr get_ICHSSendTrsBean(const TZQGONETActionTables& tables, qint32 trsID);

private:
    static BeanPtr receive_Bean(const TZQGONETActionTables& tables, TZQGONETActionTables::Game game,
                                qint32 msgtp, qint32 hdope);
    static BeanPtr send_Bean(const TZQGONETActionTables& tables, TZQGONETActionTables::Game game,
                             qint32 trsID);
};
