/*
 * Looks up each request or reply in a constant table and lets a newly made action handle it. A row
 * pairs the key with the function that builds the action, so a new transaction needs a row as well
 * as an action class. The action is destroyed as soon as its call returns, so nothing can be kept
 * in it between messages.
 */
#include "updater/CZQGONETTransUpGradeRoot.h"

#include "updater/CZQGONTAct_SrvNotWork.h"
#include "updater/CZQGONTAct_UpgFileDown.h"
#include "updater/CZQGONTAct_UpgFileList.h"
#include "updater/CZQGONTAct_UpgReq.h"
#include "updater/CZQGONTAct_UpgReqFile.h"
#include "updater/CZQGoUpdtFormInterface.h"

#include <array>
#include <memory>

namespace {

using MakeAction = std::unique_ptr<TZQGONETUpGradeActionBean> (*)();

template <class Action> std::unique_ptr<TZQGONETUpGradeActionBean> make() {
    return std::make_unique<Action>();
}

struct SendRoute {
    int trsID;
    MakeAction make;
};

struct ReceiveRoute {
    qint32 head;
    qint32 type;
    MakeAction make;
};

constexpr std::array kSendRoutes{
    SendRoute{TZQGONETTransUpGradeRoot::TrsUpgReq, &make<TZQGONTAct_UpgReq>},
    SendRoute{TZQGONETTransUpGradeRoot::TrsUpgReqFile, &make<TZQGONTAct_UpgReqFile>},
};

constexpr std::array kReceiveRoutes{
    ReceiveRoute{200, 1, &make<TZQGONTAct_UpgFileList>},
    ReceiveRoute{400, 1, &make<TZQGONTAct_UpgFileDown>},
    ReceiveRoute{500, 1, &make<TZQGONTAct_SrvNotWork>},
};

} // namespace

void TZQGONETTransUpGradeRoot::do_SendTrs(TZQGoUpdtFormInterface& form, int trsID,
                                          const QStringList& parmeters) {
    // An id without a row sends nothing, and the caller is not told.
    for (const SendRoute& route : kSendRoutes) {
        if (route.trsID == trsID) {
            route.make()->do_SendTrs(form, parmeters);
            return;
        }
    }
}

void TZQGONETTransUpGradeRoot::do_ReceiveTrs(TZQGoUpdtFormInterface& form,
                                             const TZQGONETSERMessage& rcmsg) {
    const qint32 head = rcmsg.get_Head_Operation();
    // A message without a type object gets -1, which no row holds, so it is dropped like an
    // unknown type.
    const qint32 type = rcmsg.MSG_Type ? rcmsg.MSG_Type->get_Value() : -1;
    for (const ReceiveRoute& route : kReceiveRoutes) {
        if (route.head != head || route.type != type)
            continue;
        const int result = route.make()->do_ReceiveTrs(form, rcmsg);
        // ResultUnreadable (1001) is reported to the form; 0 stays silent.
        if (result > 0)
            form.opt_Error(result);
        return;
    }
}
