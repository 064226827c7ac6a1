#pragma once

#include "protocol/CZQGONETTransActionBean.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

// The rows of the message catalogue. A catalogue is a list of families; each
// family is a list of action classes; a class names the transaction ids it
// sends, the forms of its messages, the receive rules that select it and the
// call that reads a received body. Classes whose behaviour rows cannot hold
// bring their own bean through `create`.

// One value of a message built from the parameter list.
struct TZQGONETSendItem {
    enum class Kind {
        Integer,      // the parameter as a decimal number
        String,       // the parameter unchanged
        Boolean,      // false only for the text "0"
        BooleanOne,   // true only for the text "1"
        Null,         // a Null value, no parameter
        FixedInteger, // a constant, no parameter
        SelfUserId,   // the main window's own user id, no parameter
        Sequence,     // the items in order
    };

    Kind kind = Kind::Null;
    int param = -1;
    qint32 fixed = 0;
    std::vector<TZQGONETSendItem> items = {};

    static TZQGONETSendItem integer(int param) { return {Kind::Integer, param}; }
    static TZQGONETSendItem string(int param) { return {Kind::String, param}; }
    static TZQGONETSendItem boolean(int param) { return {Kind::Boolean, param}; }
    static TZQGONETSendItem booleanOne(int param) { return {Kind::BooleanOne, param}; }
    static TZQGONETSendItem null() { return {Kind::Null}; }
    static TZQGONETSendItem fixedInteger(qint32 value) { return {Kind::FixedInteger, -1, value}; }
    static TZQGONETSendItem selfUserId() { return {Kind::SelfUserId}; }
    static TZQGONETSendItem sequence(std::vector<TZQGONETSendItem> items) {
        return {Kind::Sequence, -1, 0, std::move(items)};
    }
    // The highest parameter position read, or -1.
    int highest_Param() const;
};

// One message shape of a sender; the first form whose count range holds the
// list's size is built.
struct TZQGONETSendForm {
    static constexpr int Unbounded = INT_MAX;

    qint32 msgType = 0;
    qint32 head = 0;
    TZQGONETSendItem body = {};
    int minCount = 0;
    int maxCount = Unbounded;
};

// A send that takes no parameter list at all (the logout).
struct TZQGONETBareSend {
    qint32 trsId = 0;
    TZQGONETSendForm form = {};
};

// Selects a class for a received message by head code and message type.
struct TZQGONETReceiveRule {
    static constexpr qint32 AnyType = INT_MIN;

    std::vector<qint32> codes = {};
    qint32 msgType = AnyType;
    // A body that is no Sequence or holds fewer items is ignored (result 0).
    int ignoreBelow = 0;
};

// A received message as the reading call sees it.
struct TZQGONETReceived {
    qint32 head = -1;
    qint32 type = -1;
    TZQGONETBodyReader body = {};
};

// Reads the body and calls the receiver; returns 0 or a server code. A read
// error or any other exception becomes 1001.
using TZQGONETReceiveFn = std::function<int(const TZQGONETActionContext&, const TZQGONETReceived&)>;
using TZQGONETBeanFactory = std::function<std::unique_ptr<TZQGONETTransActionBean>()>;

struct TZQGONETActionClass {
    QString name = {};
    std::vector<qint32> sendIds = {};
    std::vector<TZQGONETSendForm> sends = {};
    std::vector<TZQGONETReceiveRule> rules = {};
    TZQGONETReceiveFn receive = {};
    std::vector<TZQGONETBareSend> bareSends = {};
    TZQGONETBeanFactory create = {};
};

struct TZQGONETActionFamily {
    QString name = {};
    std::vector<TZQGONETActionClass> classes = {};
};

// The bean of a table row.
class TZQGONETTableActionBean : public TZQGONETTransActionBean {
public:
    TZQGONETTableActionBean(const TZQGONETActionClass& cls, const TZQGONETReceiveRule* rule)
        : m_class(cls), m_rule(rule) {}

    int do_ReceiveTrs(const TZQGONETActionContext& ctx, const TZQGONETSERMessage& recmsg) override;
    TZQGONETSendResult do_SendTrs(const TZQGONETActionContext& ctx,
                                  const QStringList& parmeters) override;

    // Builds and sends one form; shared with the bare sends.
    static TZQGONETSendResult send_Form(const TZQGONETActionContext& ctx,
                                        const TZQGONETSendForm& form, const QStringList& parmeters);
    // The body of a form, or null with *result set when it cannot be built.
    static TZQGONETSERObjectPtr build_Item(const TZQGONETActionContext& ctx,
                                           const TZQGONETSendItem& item,
                                           const QStringList& parmeters,
                                           TZQGONETSendResult* result);

private:
    const TZQGONETActionClass& m_class;
    const TZQGONETReceiveRule* m_rule;
};

// The six routing maps built from a catalogue: receive rules by head code and
// senders by transaction id, for each number range. Ids and head codes share
// numbers, so they never share a map.
class TZQGONETActionTables {
public:
    // The number ranges: below 20000 Go and game-independent, up to 29999
    // Chinese chess, above that international chess.
    enum Game { Go = 0, CChs = 1, IChs = 2 };
    static constexpr int GameCount = 3;
    static Game game_Of(qint32 number);

    struct ReceiveEntry {
        const TZQGONETActionClass* cls = nullptr;
        const TZQGONETReceiveRule* rule = nullptr;
    };
    struct BareEntry {
        const TZQGONETActionClass* cls = nullptr;
        const TZQGONETBareSend* send = nullptr;
    };
    struct Totals {
        int classes = 0;     // classes selected by receive rules
        int rules = 0;       // receive rules
        int codes = 0;       // head codes those rules cover
        int ids = 0;         // transaction ids
        int sendClasses = 0; // classes those ids select

        bool operator==(const Totals&) const = default;
    };

    explicit TZQGONETActionTables(std::vector<const TZQGONETActionFamily*> families);
    TZQGONETActionTables(const TZQGONETActionTables&) = delete;
    TZQGONETActionTables& operator=(const TZQGONETActionTables&) = delete;

    // The rule for this head code when it accepts the message type.
    const ReceiveEntry* find_Receive(Game game, qint32 msgtp, qint32 hdope) const;
    const TZQGONETActionClass* find_Send(Game game, qint32 trsID) const;
    const BareEntry* find_BareSend(qint32 trsID) const;

    // Totals of one table, over every family or over the named one.
    Totals get_Totals(Game game, const QString& family = {}) const;
    // Rows that contradict each other or their range: a head code in two
    // rules, an id in two classes, a rule spanning two ranges, a form that
    // reads a parameter its minimum does not guarantee.
    const QStringList& get_Faults() const { return m_faults; }
    const std::vector<const TZQGONETActionFamily*>& get_Families() const { return m_families; }

private:
    void add_Class(const TZQGONETActionFamily& family, const TZQGONETActionClass& cls);

    std::vector<const TZQGONETActionFamily*> m_families;
    QHash<qint32, ReceiveEntry> m_receive[GameCount];
    QHash<qint32, const TZQGONETActionClass*> m_send[GameCount];
    QHash<qint32, BareEntry> m_bare;
    QHash<const TZQGONETActionClass*, QString> m_familyOf;
    QStringList m_faults;
};
