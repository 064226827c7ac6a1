#pragma once

#include "protocol/CZQGONETActionTable.h"
#include "protocol/CZQGONETFieldReader.h"
#include "protocol/actions/CZQGONETRecordReader.h"

#include <type_traits>

// The reading calls of the common body shapes. `Target` finds the receiver
// in the context (the main window's Go part, a room bean, a chess bean).
class TZQGONETReceivers {
public:
    using Ctx = TZQGONETActionContext;
    using Rc = TZQGONETReceived;
    using Body = TZQGONETBodyReader;

    // The items 0, 1, ... read as the receiver's parameters' kinds.
    template <auto Target, class Object, class... Args>
    static TZQGONETReceiveFn items(void (Object::*receiver)(Args...)) {
        return [receiver](const Ctx& ctx, const Rc& rc) {
            TZQGONETFieldReader::call_With_Items(Target(ctx), receiver, rc.body);
            return 0;
        };
    }
    // The whole body as the one parameter.
    template <auto Target, class Object, class Arg>
    static TZQGONETReceiveFn whole(void (Object::*receiver)(Arg)) {
        return [receiver](const Ctx& ctx, const Rc& rc) {
            (Target(ctx).*receiver)(
                TZQGONETFieldReader::value_Of<std::remove_cvref_t<Arg>>(rc.body));
            return 0;
        };
    }
    // [number, rows]: a room or search key and the rows read by `read`.
    template <auto Target, class Object, class Row>
    static TZQGONETReceiveFn numberAndRows(void (Object::*receiver)(int, const QList<Row>&),
                                           Row (*read)(const Body&)) {
        return [receiver, read](const Ctx& ctx, const Rc& rc) {
            const int number = rc.body.integer_At(0);
            const auto rows = TZQGONETFieldReader::read_List(rc.body.at(1), read);
            (Target(ctx).*receiver)(number, rows);
            return 0;
        };
    }
    // [room, record text, diagram rows] of a relayed or broadcast game.
    template <auto Target, class Object>
    static TZQGONETReceiveFn recordWithDiagrams(
        void (Object::*receiver)(int, const QString&, const QList<ZQMornaSmcDgm_Info>&)) {
        return [receiver](const Ctx& ctx, const Rc& rc) {
            const int room = rc.body.integer_At(0);
            const QString record = rc.body.string_At(1);
            const QList<ZQMornaSmcDgm_Info> diagrams =
                TZQGONETRecordReader::read_SmcDgmBroadcastRows(rc.body.at(2));
            (Target(ctx).*receiver)(room, record, diagrams);
            return 0;
        };
    }
};
