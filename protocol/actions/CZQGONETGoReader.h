#pragma once

#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"
#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGONETActionTable.h"

#include <QtCore/QList>

class TZQGoMainFormGoInterface;
class TZQGoTrsBeanInterface;

// Readers of the items that the Go messages share, and the Go receivers of a
// context. Each throws TZQGONETReadError on a missing or foreign item.
class TZQGONETGoReader {
public:
    static TZQGoMainFormGoInterface& go_Main(const TZQGONETActionContext& ctx);
    static TZQGoTrsBeanInterface& go_Bean(const TZQGONETActionContext& ctx);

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
    // The 12-item game information block of relayed and broadcast games at `from`.
    static ZQGO_GAMEINFO read_GameInfo(const TZQGONETBodyReader& body, qsizetype from);
};

// The Go message families, one row list per group.
namespace zqgo_rows {
std::vector<TZQGONETActionClass> play_Rows();
std::vector<TZQGONETActionClass> room_Rows();
std::vector<TZQGONETActionClass> record_Rows();
} // namespace zqgo_rows
