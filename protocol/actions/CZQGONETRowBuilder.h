#pragma once

#include "protocol/CZQGONETActionTable.h"

// Short forms for writing catalogue rows.
class TZQGONETRowBuilder {
public:
    using Item = TZQGONETSendItem;
    static constexpr qint32 AnyType = TZQGONETReceiveRule::AnyType;
    static constexpr int Unbounded = TZQGONETSendForm::Unbounded;
    // International chess numbers are the Chinese-chess ones plus this.
    static constexpr qint32 TwinOffset = 10000;

    static Item I(int param) { return Item::integer(param); }
    static Item S(int param) { return Item::string(param); }
    static Item B(int param) { return Item::boolean(param); }
    static Item B1(int param) { return Item::booleanOne(param); }
    static Item Seq(std::vector<Item> items) { return Item::sequence(std::move(items)); }

    static TZQGONETSendForm form(qint32 msgType, qint32 head, Item body, int minCount,
                                 int maxCount = Unbounded) {
        return {msgType, head, std::move(body), minCount, maxCount};
    }
    static TZQGONETReceiveRule on(qint32 code, qint32 msgType, int ignoreBelow = 0) {
        return {{code}, msgType, ignoreBelow};
    }
    // A class of one id that sends one form and is selected by one rule.
    static TZQGONETActionClass sendAndReceive(QString name, qint32 trsId, TZQGONETSendForm send,
                                              TZQGONETReceiveRule rule, TZQGONETReceiveFn receive) {
        return {.name = std::move(name),
                .sendIds = {trsId},
                .sends = {std::move(send)},
                .rules = {std::move(rule)},
                .receive = std::move(receive)};
    }
    static TZQGONETActionClass receiveOnly(QString name, TZQGONETReceiveRule rule,
                                           TZQGONETReceiveFn receive) {
        return {.name = std::move(name), .rules = {std::move(rule)}, .receive = std::move(receive)};
    }
    static TZQGONETActionClass sendOnly(QString name, qint32 trsId, TZQGONETSendForm send) {
        return {.name = std::move(name), .sendIds = {trsId}, .sends = {std::move(send)}};
    }

    // [room, [a, x, y]] from the parameters room, a, x, y; `a` is the colour
    // of a stone or the text of a mark.
    static Item roomAndPoint(Item first) { return Seq({I(0), Seq({std::move(first), I(2), I(3)})}); }

    // Parameters sent in order as the given kinds (I, S or B); only a list of
    // exactly that many items is sent.
    static TZQGONETSendForm exactly(qint32 head, const char* kinds) {
        std::vector<Item> items;
        for (int i = 0; kinds[i]; ++i)
            items.push_back(kinds[i] == 'I' ? I(i) : kinds[i] == 'B' ? B(i) : S(i));
        const int count = int(items.size());
        return form(0, head, Seq(std::move(items)), count, count);
    }

    // The international-chess twin of a Chinese-chess class: every id and head
    // code moved by TwinOffset, its own name and reading call.
    static TZQGONETActionClass twin(const TZQGONETActionClass& cchs, const QString& name,
                                    TZQGONETReceiveFn receive) {
        TZQGONETActionClass ichs = cchs;
        ichs.name = name;
        ichs.receive = std::move(receive);
        for (auto& id : ichs.sendIds)
            id += TwinOffset;
        for (auto& form : ichs.sends)
            form.head += TwinOffset;
        for (auto& rule : ichs.rules) {
            for (auto& code : rule.codes)
                code += TwinOffset;
        }
        for (auto& bare : ichs.bareSends) {
            bare.trsId += TwinOffset;
            bare.form.head += TwinOffset;
        }
        return ichs;
    }
};

// Short names the row files share.
namespace zqnet_rows {
using R = TZQGONETRowBuilder;
using Ctx = TZQGONETActionContext;
using Rc = TZQGONETReceived;
using Body = TZQGONETBodyReader;
} // namespace zqnet_rows
