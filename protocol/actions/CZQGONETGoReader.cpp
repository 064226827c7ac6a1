#include "protocol/actions/CZQGONETGoReader.h"

#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"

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
    const TZQGONETBodyReader clock = terms.at(1);
    const TZQGONETBodyReader game = terms.at(2);
    TZQGOGameRuleInfo rule;
    rule.time_base = clock.integer_At(0);
    rule.time_sec = clock.integer_At(1);
    rule.time_count = clock.integer_At(2);
    rule.game_type = game.integer_At(0);
    rule.game_rule = game.integer_At(1);
    rule.game_road = game.integer_At(2);
    rule.yield_count = game.integer_At(3);
    rule.regt_count = game.integer_At(4);
    rule.orbit_judge = game.boolean_At(5);
    rule.white_yield = game.integer_At(6);
    rule.stone_col = game.integer_At(7);
    return rule;
}

TZQGoStone TZQGONETGoReader::read_Stone(const TZQGONETBodyReader& stone) {
    TZQGoStone st;
    st.st_color = stone.integer_At(0);
    st.pos_x = stone.integer_At(1);
    st.pos_y = stone.integer_At(2);
    return st;
}

QList<TZQGoStone> TZQGONETGoReader::read_Stones(const TZQGONETBodyReader& stones) {
    QList<TZQGoStone> list;
    for (const auto& item : stones.to_Items())
        list.append(read_Stone(item));
    return list;
}

QChar TZQGONETGoReader::first_Char(const QString& text) {
    if (text.isEmpty())
        throw TZQGONETReadError("empty mark text");
    return text.front();
}

Stone_Mark TZQGONETGoReader::read_Mark(const TZQGONETBodyReader& mark) {
    Stone_Mark mk;
    mk.adchr = first_Char(mark.string_At(0));
    mk.x = mark.integer_At(1);
    mk.y = mark.integer_At(2);
    return mk;
}

QList<Stone_Mark> TZQGONETGoReader::read_Marks(const TZQGONETBodyReader& marks) {
    QList<Stone_Mark> list;
    for (const auto& item : marks.to_Items())
        list.append(read_Mark(item));
    return list;
}

ZQGO_GAMEINFO TZQGONETGoReader::read_GameInfo(const TZQGONETBodyReader& body, qsizetype from) {
    ZQGO_GAMEINFO info;
    info.bk_name = body.string_At(from);
    info.bk_faceid = body.string_At(from + 1);
    info.bk_level = body.string_At(from + 2);
    info.wt_name = body.string_At(from + 3);
    info.wt_faceid = body.string_At(from + 4);
    info.wt_level = body.string_At(from + 5);
    info.gm_name = body.string_At(from + 6);
    info.gm_lmttm = body.integer_At(from + 7);
    info.gm_lmtsec = body.integer_At(from + 8);
    info.gm_lmtsecct = body.integer_At(from + 9);
    info.gm_bkyet = body.string_At(from + 10);
    info.gm_otherinfo = body.string_At(from + 11);
    return info;
}
