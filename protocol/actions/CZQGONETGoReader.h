#pragma once

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGONETActionTable.h"
#include "protocol/CZQGONETFieldReader.h"
#include "protocol/actions/CZQGONETReceivers.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

#include <QtCore/QList>

class TZQGoMainFormGoInterface;
class TZQGoTrsBeanInterface;

// Readers of the items that the Go messages share, and the Go receivers of a
// context. Each throws TZQGONETReadError on a missing or foreign item.
class TZQGONETGoReader {
public:
    static TZQGoMainFormGoInterface& go_Main(const TZQGONETActionContext& ctx);
    static TZQGoTrsBeanInterface& go_Bean(const TZQGONETActionContext& ctx);

    // Receivers of the main window's Go part or of the Go room bean, called
    // with the body's items 0, 1, ... or with the whole body.
    template <class Object, class... Args>
    static TZQGONETReceiveFn items(void (Object::*op)(Args...)) {
        return TZQGONETReceivers::items<&receiver_Of<Object>>(op);
    }
    template <class Object, class Arg> static TZQGONETReceiveFn whole(void (Object::*op)(Arg)) {
        return TZQGONETReceivers::whole<&receiver_Of<Object>>(op);
    }
    template <class Object> static Object& receiver_Of(const TZQGONETActionContext& ctx) {
        if constexpr (std::is_same_v<Object, TZQGoTrsBeanInterface>)
            return go_Bean(ctx);
        else
            return go_Main(ctx);
    }

    // The game-terms sequence [room, clock, terms] into a rule record.
    static TZQGOGameRuleInfo read_Rule(const TZQGONETBodyReader& terms);
    // [colour, x, y]
    static TZQGoStone read_Stone(const TZQGONETBodyReader& stone);
    static QList<TZQGoStone> read_Stones(const TZQGONETBodyReader& stones);
    // [mark text, x, y]; the mark is the text's first character, so an
    // empty text is refused.
    static Stone_Mark read_Mark(const TZQGONETBodyReader& mark);
    static QList<Stone_Mark> read_Marks(const TZQGONETBodyReader& marks);
    static QChar first_Char(const QString& text);

    // [room, [a, x, y]] handed on as room, x, y and a: the colour of a stone,
    // or the character of a mark when the receiver takes one.
    template <class Object, class Last>
    static TZQGONETReceiveFn room_And_Point(void (Object::*op)(int, int, int, Last)) {
        return [op](const TZQGONETActionContext& ctx, const TZQGONETReceived& rc) {
            const int room = rc.body.integer_At(0);
            if constexpr (std::is_same_v<Last, QChar>) {
                const Stone_Mark mk = read_Mark(rc.body.at(1));
                (receiver_Of<Object>(ctx).*op)(room, mk.x, mk.y, mk.adchr);
            } else {
                const TZQGoStone st = read_Stone(rc.body.at(1));
                (receiver_Of<Object>(ctx).*op)(room, st.pos_x, st.pos_y, st.st_color);
            }
            return 0;
        };
    }

    // The clock pairs [time, count] of black and of white.
    struct Clocks {
        int bkTime, bkCount, wtTime, wtCount;
        Clocks(const TZQGONETBodyReader& black, const TZQGONETBodyReader& white)
            : bkTime(black.integer_At(0)), bkCount(black.integer_At(1)),
              wtTime(white.integer_At(0)), wtCount(white.integer_At(1)) {}
    };

    // The 12-item game information block of relayed and broadcast games at `from`.
    static ZQGO_GAMEINFO read_GameInfo(const TZQGONETBodyReader& body, qsizetype from);
};

// The Go message families, one row list per group.
namespace zqgo_rows {
// Short names the Go row files share.
namespace names {
using namespace zqnet_rows;
using Cls = TZQGONETActionClass;
using G = TZQGONETGoReader;
using M = TZQGoMainFormGoInterface;
using Bean = TZQGoTrsBeanInterface;
} // namespace names

std::vector<TZQGONETActionClass> play_Rows();
std::vector<TZQGONETActionClass> room_Rows();
std::vector<TZQGONETActionClass> record_Rows();
} // namespace zqgo_rows
