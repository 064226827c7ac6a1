/*
 * Turns the body items of received Go messages into records, and supplies the receivers those
 * records are handed to. Each record reader works from fixed item positions, and the two list
 * readers pass the matching single-record reader to read_List. go_Main and go_Bean throw while the
 * context holds no such pointer, so callers get a reference and need no null check of their own.
 */
#include "protocol/actions/CZQGONETGoReader.h"

#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"

namespace {
using F = TZQGONETFieldReader;
}

TZQGoMainFormGoInterface& TZQGONETGoReader::go_Main(const TZQGONETActionContext& ctx) {
    if (!ctx.goMain)
        throw TZQGONETReadError("no Go receivers of the main window");
    return *ctx.goMain;
}

TZQGoTrsBeanInterface& TZQGONETGoReader::go_Bean(const TZQGONETActionContext& ctx) {
    if (!ctx.goBean)
        throw TZQGONETReadError("no Go room bean");
    return *ctx.goBean;
}

TZQGOGameRuleInfo TZQGONETGoReader::read_Rule(const TZQGONETBodyReader& terms) {
    using Rule = TZQGOGameRuleInfo;
    Rule rule;
    // Item 0 of the terms is not read here; the clock comes from item 1 and the rest from item 2.
    // The members are listed in item order, so swapping two of them would silently exchange their
    // values.
    F::read_Members(terms.at(1), 0, rule, &Rule::time_base, &Rule::time_sec, &Rule::time_count);
    F::read_Members(terms.at(2), 0, rule, &Rule::game_type, &Rule::game_rule, &Rule::game_road,
                    &Rule::yield_count, &Rule::regt_count, &Rule::orbit_judge, &Rule::white_yield,
                    &Rule::stone_col);
    return rule;
}

TZQGoStone TZQGONETGoReader::read_Stone(const TZQGONETBodyReader& stone) {
    TZQGoStone st;
    F::read_Members(stone, 0, st, &TZQGoStone::st_color, &TZQGoStone::pos_x, &TZQGoStone::pos_y);
    return st;
}

QList<TZQGoStone> TZQGONETGoReader::read_Stones(const TZQGONETBodyReader& stones) {
    return F::read_List(stones, &read_Stone);
}

QChar TZQGONETGoReader::first_Char(const QString& text) {
    if (text.isEmpty())
        throw TZQGONETReadError("empty mark text");
    return text.front();
}

Stone_Mark TZQGONETGoReader::read_Mark(const TZQGONETBodyReader& mark) {
    Stone_Mark mk;
    // Only the first character is kept, so a mark text "12" gives '1'. The coordinates follow from
    // item 1.
    mk.adchr = first_Char(mark.string_At(0));
    F::read_Members(mark, 1, mk, &Stone_Mark::x, &Stone_Mark::y);
    return mk;
}

QList<Stone_Mark> TZQGONETGoReader::read_Marks(const TZQGONETBodyReader& marks) {
    return F::read_List(marks, &read_Mark);
}

ZQGO_GAMEINFO TZQGONETGoReader::read_GameInfo(const TZQGONETBodyReader& body, qsizetype from) {
    using Info = ZQGO_GAMEINFO;
    Info info;
    // Twelve members take consecutive items, so with from = 2 they use items 2 to 13.
    F::read_Members(body, from, info, &Info::bk_name, &Info::bk_faceid, &Info::bk_level,
                    &Info::wt_name, &Info::wt_faceid, &Info::wt_level, &Info::gm_name,
                    &Info::gm_lmttm, &Info::gm_lmtsec, &Info::gm_lmtsecct, &Info::gm_bkyet,
                    &Info::gm_otherinfo);
    return info;
}
