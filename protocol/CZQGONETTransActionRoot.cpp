/*
 * Finds the action for a transaction id or a received message, runs it once and passes the outcome
 * on. In both directions game_Of picks the game from the code, that game's table is searched, and
 * make_Bean builds a short-lived object for the one call. The send without parameters makes no
 * object and sends the entry's form directly. Nothing is kept between calls: tables and main
 * window come in through the context, and either may be null.
 */
#include "protocol/CZQGONETTransActionRoot.h"

#include "protocol/CZQGoMainFormInterface.h"

#include <QtCore/QDebug>

namespace {

using Game = TZQGONETActionTables::Game;

// A class with its own factory is built by it and gets no rule. Any other class runs on the
// generic table bean, whose rule is null when send_Bean asks.
TZQGONETTransActionRoot::BeanPtr make_Bean(const TZQGONETActionClass& cls,
                                           const TZQGONETReceiveRule* rule) {
    if (cls.create)
        return cls.create();
    return std::make_unique<TZQGONETTableActionBean>(cls, rule);
}

// Logs the NotDecimal case alone; the other failures reach the caller only as the returned value.
void report_Unsent(qint32 trsID, TZQGONETSendResult result) {
    // Parameter values are not logged: some of them are passwords.
    if (result == TZQGONETSendResult::NotDecimal)
        qWarning("transaction %d not sent: a number parameter is not decimal", int(trsID));
}

} // namespace

// Null when no rule matches, which do_ReceiveTrs takes as a message to ignore.
TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::receive_Bean(const TZQGONETActionTables& tables, Game game, qint32 msgtp,
                                      qint32 hdope) {
    const auto* entry = tables.find_Receive(game, msgtp, hdope);
    return entry ? make_Bean(*entry->cls, entry->rule) : nullptr;
}

TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::send_Bean(const TZQGONETActionTables& tables, Game game, qint32 trsID) {
    const auto* cls = tables.find_Send(game, trsID);
    return cls ? make_Bean(*cls, nullptr) : nullptr;
}

// The getters from here on fix the game themselves: the code passed in is not checked with
// game_Of, so the caller must already know the game.
TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::get_RecTrsBean(const TZQGONETActionTables& tables, qint32 msgtp,
                                        qint32 hdope) {
    return receive_Bean(tables, TZQGONETActionTables::Go, msgtp, hdope);
}

TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::get_CCHSRecTrsBean(const TZQGONETActionTables& tables, qint32 msgtp,
                                            qint32 hdope) {
    return receive_Bean(tables, TZQGONETActionTables::CChs, msgtp, hdope);
}

TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::get_ICHSRecTrsBean(const TZQGONETActionTables& tables, qint32 msgtp,
                                            qint32 hdope) {
    return receive_Bean(tables, TZQGONETActionTables::IChs, msgtp, hdope);
}

TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::get_SendTrsBean(const TZQGONETActionTables& tables, qint32 trsID) {
    return send_Bean(tables, TZQGONETActionTables::Go, trsID);
}

TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::get_CCHSSendTrsBean(const TZQGONETActionTables& tables, qint32 trsID) {
    return send_Bean(tables, TZQGONETActionTables::CChs, trsID);
}

TZQGONETTransActionRoot::BeanPtr
TZQGONETTransActionRoot::get_ICHSSendTrsBean(const TZQGONETActionTables& tables, qint32 trsID) {
    return send_Bean(tables, TZQGONETActionTables::IChs, trsID);
}

void TZQGONETTransActionRoot::do_ReceiveTrs(const TZQGONETActionContext& ctx,
                                            const TZQGONETSERMessage& rcmsg) {
    if (!ctx.tables)
        return;
    // -1 stands for a head without a readable code and, being below 20000,
    // goes to the first table like every error notice.
    const qint32 hdope = rcmsg.get_Head_Operation();
    // A missing type is looked up as -1 instead of dereferencing a null pointer.
    const qint32 msgtp = rcmsg.MSG_Type ? rcmsg.MSG_Type->get_Value() : -1;
    BeanPtr bean = receive_Bean(*ctx.tables, TZQGONETActionTables::game_Of(hdope), msgtp, hdope);
    if (!bean)
        return;
    const int result = bean->do_ReceiveTrs(ctx, rcmsg);
    // The action is gone before opt_Error runs, which may end the client (1000).
    bean.reset();
    // For example 1001 from an unreadable message is shown, while 0 and negative results are
    // dropped.
    if (result > 0 && ctx.main)
        ctx.main->opt_Error(result);
}

TZQGONETSendResult TZQGONETTransActionRoot::do_SendTrs(const TZQGONETActionContext& ctx,
                                                       qint32 trsID, const QStringList& parmeters) {
    if (!ctx.tables)
        return TZQGONETSendResult::UnknownTransaction;
    BeanPtr bean = send_Bean(*ctx.tables, TZQGONETActionTables::game_Of(trsID), trsID);
    if (!bean)
        return TZQGONETSendResult::UnknownTransaction;
    const TZQGONETSendResult result = bean->do_SendTrs(ctx, parmeters);
    report_Unsent(trsID, result);
    return result;
}

TZQGONETSendResult TZQGONETTransActionRoot::do_SendTrs(const TZQGONETActionContext& ctx,
                                                       qint32 trsID) {
    // Looked up by id alone, without game_Of; absent tables and an unknown id give the same
    // result.
    const auto* entry = ctx.tables ? ctx.tables->find_BareSend(trsID) : nullptr;
    if (!entry)
        return TZQGONETSendResult::UnknownTransaction;
    const TZQGONETSendResult result =
        TZQGONETTableActionBean::send_Form(ctx, entry->send->form, {});
    report_Unsent(trsID, result);
    return result;
}
