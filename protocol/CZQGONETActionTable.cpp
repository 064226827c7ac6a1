/*
 * Routes messages by number to the action classes that handle or send them. TZQGONETActionTables
 * indexes the classes of its families once, in its constructor, by game and number, and gathers
 * conflicts as fault texts instead of stopping. TZQGONETTableActionBean then acts for one class:
 * it passes a received message to the class's handler, or picks a send form by parameter count and
 * builds the body from the form's item tree.
 */
#include "protocol/CZQGONETActionTable.h"

#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERStringObject.h"
#include "protocol/CZQGONETUtils.h"
#include "protocol/CZQGoMainFormInterface.h"

#include <QtCore/QSet>

#include <algorithm>

// Walks the item tree for the largest parameter index it reads. A sequence whose children read
// parameters 0 and 2 gives 2, so its form needs at least three parameters; add_Class() checks
// this.
int TZQGONETSendItem::highest_Param() const {
    int highest = param;
    for (const auto& item : items)
        highest = std::max(highest, item.highest_Param());
    return highest;
}

int TZQGONETTableActionBean::do_ReceiveTrs(const TZQGONETActionContext& ctx,
                                           const TZQGONETSERMessage& recmsg) {
    if (!m_class.receive)
        return 0;
    // A message without a type is handed on with type -1.
    TZQGONETReceived received{recmsg.get_Head_Operation(),
                              recmsg.MSG_Type ? recmsg.MSG_Type->get_Value() : -1,
                              TZQGONETBodyReader(recmsg.MSG_Body)};
    // Bodies that are no sequence, or a shorter one than the rule asks for, are dropped quietly
    // with 0: with ignoreBelow 3, a body of two items never reaches the handler. An ignoreBelow of
    // 0 turns the check off.
    if (m_rule && m_rule->ignoreBelow > 0 &&
        (!received.body.is_Sequence() || received.body.count() < m_rule->ignoreBelow))
        return 0;
    try {
        return m_class.receive(ctx, received);
    } catch (const std::exception&) {
        // Handlers may throw on a body they cannot read; no std::exception of theirs goes past
        // this point to the caller.
        return ResultUnreadable;
    }
}

TZQGONETSendResult TZQGONETTableActionBean::do_SendTrs(const TZQGONETActionContext& ctx,
                                                       const QStringList& parmeters) {
    const auto count = parmeters.size();
    // The first form whose range holds the count wins, so the order of the forms matters where
    // ranges overlap.
    for (const auto& form : m_class.sends) {
        if (count >= form.minCount && count <= form.maxCount)
            return send_Form(ctx, form, parmeters);
    }
    return TZQGONETSendResult::WrongParameterCount;
}

TZQGONETSendResult TZQGONETTableActionBean::send_Form(const TZQGONETActionContext& ctx,
                                                      const TZQGONETSendForm& form,
                                                      const QStringList& parmeters) {
    // Checked before the body is built, because build_Item() uses ctx.main without a check for
    // SelfUserId.
    if (!ctx.main)
        return TZQGONETSendResult::NoConnection;
    TZQGONETSendResult result = TZQGONETSendResult::Sent;
    TZQGONETSERObjectPtr body = build_Item(ctx, form.body, parmeters, &result);
    // A null body means that build_Item() has already put the reason in result.
    if (!body)
        return result;
    ctx.main->net_SendMsg(TZQGONETUtils::crt_Frame(form.msgType, form.head, std::move(body)));
    return TZQGONETSendResult::Sent;
}

// Builds one item and, for a sequence, its children by recursion. A null return means failure,
// with the reason in *result; it ends the sequences around it too, so a half-built body is never
// sent.
TZQGONETSERObjectPtr TZQGONETTableActionBean::build_Item(const TZQGONETActionContext& ctx,
                                                         const TZQGONETSendItem& item,
                                                         const QStringList& parmeters,
                                                         TZQGONETSendResult* result) {
    using Kind = TZQGONETSendItem::Kind;
    // A negative index marks an item that takes no parameter; its text is then empty.
    const bool readsParam = item.param >= 0;
    if (readsParam && item.param >= parmeters.size()) {
        *result = TZQGONETSendResult::WrongParameterCount;
        return nullptr;
    }
    const QString text = readsParam ? parmeters[item.param] : QString();
    switch (item.kind) {
    case Kind::Integer: {
        const auto value = TZQGONETUtils::to_Decimal(text);
        if (!value) {
            *result = TZQGONETSendResult::NotDecimal;
            return nullptr;
        }
        return std::make_shared<TZQGONETSERIntegerObject>(*value);
    }
    case Kind::String:
        return std::make_shared<TZQGONETSERStringObject>(text);
    case Kind::Boolean:
        return std::make_shared<TZQGONETSERBooleanObject>(TZQGONETUtils::is_TrueText(text));
    // Stricter than Boolean: only the exact text "1" is true, while Boolean leaves the decision to
    // is_TrueText().
    case Kind::BooleanOne:
        return std::make_shared<TZQGONETSERBooleanObject>(text == QLatin1String("1"));
    case Kind::Null:
        return std::make_shared<TZQGONETSERNullObject>();
    case Kind::FixedInteger:
        return std::make_shared<TZQGONETSERIntegerObject>(item.fixed);
    case Kind::SelfUserId:
        return std::make_shared<TZQGONETSERStringObject>(ctx.main->get_SelfUserId());
    case Kind::Sequence: {
        auto seq = std::make_shared<TZQGONETSERSequenceObject>();
        for (const auto& child : item.items) {
            TZQGONETSERObjectPtr value = build_Item(ctx, child, parmeters, result);
            if (!value)
                return nullptr;
            seq->add_Item(std::move(value));
        }
        return seq;
    }
    }
    return nullptr;
}

// The number alone decides the game: 19999 is Go, 20000 to 29999 is CChs, and 30000 and up is
// IChs.
TZQGONETActionTables::Game TZQGONETActionTables::game_Of(qint32 number) {
    if (number < 20000)
        return Go;
    return number < 30000 ? CChs : IChs;
}

// The tables keep pointers into the families' classes and rules, so the families must outlive them
// and their class lists must not change. The order of the families decides which class keeps a
// number claimed twice.
TZQGONETActionTables::TZQGONETActionTables(std::vector<const TZQGONETActionFamily*> families)
    : m_families(std::move(families)) {
    for (const auto* family : m_families) {
        for (const auto& cls : family->classes)
            add_Class(*family, cls);
    }
}

// Enters one class in the receive, send and bare tables. A number already taken stays with its
// first owner, and the later claim becomes a fault text while the rest of the class is still
// entered.
void TZQGONETActionTables::add_Class(const TZQGONETActionFamily& family,
                                     const TZQGONETActionClass& cls) {
    m_familyOf.insert(&cls, family.name);
    for (const auto& rule : cls.rules) {
        if (rule.codes.empty())
            m_faults.append(cls.name + ": a receive rule without a head code");
        // The first code picks the table for the whole rule. With codes 19999 and 20001, both go
        // into the Go table and the second is reported. The fallback to Go is never used for an
        // entry, as a rule without codes skips the loop.
        const Game game = rule.codes.empty() ? Go : game_Of(rule.codes.front());
        for (const qint32 code : rule.codes) {
            if (game_Of(code) != game)
                m_faults.append(cls.name +
                                QStringLiteral(": rule spans two ranges at %1").arg(code));
            if (m_receive[game].contains(code)) {
                m_faults.append(cls.name + QStringLiteral(": head %1 already taken by ").arg(code) +
                                m_receive[game][code].cls->name);
                continue;
            }
            m_receive[game].insert(code, {&cls, &rule});
        }
    }
    for (const qint32 id : cls.sendIds) {
        auto& table = m_send[game_Of(id)];
        if (table.contains(id)) {
            m_faults.append(cls.name +
                            QStringLiteral(": transaction %1 already taken by ").arg(id) +
                            table[id]->name);
            continue;
        }
        table.insert(id, &cls);
    }
    // A class with its own create needs no send form.
    if (!cls.sendIds.empty() && cls.sends.empty() && !cls.create)
        m_faults.append(cls.name + ": transaction ids without a send form");
    for (const auto& form : cls.sends) {
        // Indexes start at 0, so a form that accepts two parameters may read only 0 and 1; reading
        // 2 is a fault.
        if (form.body.highest_Param() >= form.minCount)
            m_faults.append(cls.name +
                            QStringLiteral(": head %1 reads beyond its minimum").arg(form.head));
    }
    for (const auto& bare : cls.bareSends) {
        // A bare transaction must be free both among the bare ones and among the send ids entered
        // so far.
        if (m_bare.contains(bare.trsId) || m_send[game_Of(bare.trsId)].contains(bare.trsId))
            m_faults.append(cls.name +
                            QStringLiteral(": bare transaction %1 taken").arg(bare.trsId));
        else
            m_bare.insert(bare.trsId, {&cls, &bare});
    }
}

const TZQGONETActionTables::ReceiveEntry*
TZQGONETActionTables::find_Receive(Game game, qint32 msgtp, qint32 hdope) const {
    const auto it = m_receive[game].constFind(hdope);
    if (it == m_receive[game].cend())
        return nullptr;
    // A known head with the wrong message type gives the same null as an unknown head, unless the
    // rule takes any type.
    const qint32 wanted = it->rule->msgType;
    if (wanted != TZQGONETReceiveRule::AnyType && wanted != msgtp)
        return nullptr;
    // Points into the table itself, so it holds only while the table is unchanged.
    return &*it;
}

const TZQGONETActionClass* TZQGONETActionTables::find_Send(Game game, qint32 trsID) const {
    return m_send[game].value(trsID, nullptr);
}

const TZQGONETActionTables::BareEntry* TZQGONETActionTables::find_BareSend(qint32 trsID) const {
    const auto it = m_bare.constFind(trsID);
    return it == m_bare.cend() ? nullptr : &*it;
}

// Counts what was really entered for one game, so numbers refused as duplicates are left out, and
// so are bare transactions. An empty family name counts all families.
TZQGONETActionTables::Totals TZQGONETActionTables::get_Totals(Game game,
                                                              const QString& family) const {
    const auto counted = [&](const TZQGONETActionClass* cls) {
        return family.isEmpty() || m_familyOf.value(cls) == family;
    };
    Totals totals;
    // The table has one entry per code, so sets are needed to count each class and rule once: a
    // rule with three codes adds 3 to codes but 1 to rules.
    QSet<const TZQGONETActionClass*> classes;
    QSet<const TZQGONETReceiveRule*> rules;
    for (const auto& entry : m_receive[game]) {
        if (!counted(entry.cls))
            continue;
        classes.insert(entry.cls);
        rules.insert(entry.rule);
        ++totals.codes;
    }
    totals.classes = int(classes.size());
    totals.rules = int(rules.size());
    // Kept apart from the receiving classes, since one class may do both and counts once on each
    // side.
    QSet<const TZQGONETActionClass*> senders;
    for (const auto* cls : m_send[game]) {
        if (!counted(cls))
            continue;
        senders.insert(cls);
        ++totals.ids;
    }
    totals.sendClasses = int(senders.size());
    return totals;
}
