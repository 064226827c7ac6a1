/*
 * Checks the plain records behind a Go game, with no window or server: the rule record with its
 * defaults and captions, the variations kept by move number, and the stakes laid on the two
 * colours. The caption tests put up a GoTestTexts before they ask for text, and the expected
 * strings hold text names in angle brackets in place of real wording. The stake tests feed amounts
 * in as strings and read sums back as optional numbers, so a failed sum differs from a sum of
 * zero.
 */
#include "GoTestTexts.h"
#include "go/CZQGOGameRuleInfo.h"
#include "go/CZQGoVaryListMng.h"
#include "models/bets/CZQGOBetInfo.h"

#include <gtest/gtest.h>

TEST(GoRuleInfo, DefaultsKeepClockAndColour) {
    TZQGOGameRuleInfo rule;
    rule.time_base = 30;
    rule.time_sec = 20;
    rule.time_count = 3;
    rule.stone_col = 2;
    // Both start above zero, so the zero sum below shows that the defaults cleared them; a
    // surviving handicap would leave 4.
    rule.yield_count = 4;
    rule.white_yield = 7;
    TZQGOGameRuleInfo::set_Default_GMRule(rule);
    EXPECT_EQ(rule.game_rule, 1);
    EXPECT_EQ(rule.game_type, 4);
    EXPECT_EQ(rule.game_road, 19);
    EXPECT_EQ(rule.yield_count + rule.white_yield + rule.regt_count, 0);
    EXPECT_FALSE(rule.orbit_judge);
    EXPECT_EQ(rule.time_base, 30);
    EXPECT_EQ(rule.stone_col, 2);

    // Runs on the record the first call left, so orbit_judge must turn from false to true and
    // stone_col from 2 to 0, while the clock passes through both calls untouched.
    TZQGOGameRuleInfo::set_Default_GMLkOnRule(rule);
    EXPECT_TRUE(rule.orbit_judge);
    EXPECT_EQ(rule.stone_col, 0);
    EXPECT_EQ(rule.time_count, 3);

    // Copying a fresh record overwrites the clock as well, which the two default calls leave
    // alone.
    rule.set_Rule(TZQGOGameRuleInfo());
    EXPECT_EQ(rule.time_base + rule.game_road + rule.game_type + rule.time_count, 0);
}

TEST(GoRuleInfo, QuarterStoneCaptions) {
    GoTestTexts texts;
    // A half is a word after the unit, while quarters stand as a fraction before it: 2.5 gives
    // "2", unit, half, but 3.75 gives "3", joining text, "3/4", unit. Multiples of a quarter are
    // exact in a float, so no rounding blurs the cases.
    struct Case {
        float res;
        const char* caption;
    } const cases[] = {
        {0, ""},
        {2, "2<MSG_GAMEOVERCHN>"},
        {0.25f, "1/4<MSG_GAMEOVERCHN>"},
        {0.5f, "<MSG_CHNRESHALF><MSG_GAMEOVERCHN>"},
        {2.5f, "2<MSG_GAMEOVERCHN><MSG_CHNRESHALF>"},
        {3.75f, "3<MSG_CHNRESPREOVER>3/4<MSG_GAMEOVERCHN>"},
        {1.25f, "1<MSG_CHNRESPREOVER>1/4<MSG_GAMEOVERCHN>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TZQGOGameRuleInfo::get_ChineseResultCaption(c.res), QString::fromUtf8(c.caption))
            << c.res;
}

TEST(GoRuleInfo, HandicapAndKomiCaptions) {
    // A reverse yield wins over a handicap. Under rule 1 it is halved, so 5 shows as 2.5; under
    // rule 2 it stays 5. With neither set, the caption falls back to 3.75 or 6.5 for the other
    // side. Level "0" writes decimals, "1" and "2" the worded fractions.
    struct Case {
        int rule, handicap, reverse;
        const char* appLevel;
        const char* caption;
    } const cases[] = {
        {1, 3, 0, "0", "<FMT_NODBT>"},
        {2, 3, 0, "0", "<FMT_NODBTJPN>"},
        {2, 3, 5, "0", "<FMT_WTDB> 5<MSG_GAMEOVERJPN>"},
        {1, 0, 5, "0", "<FMT_WTDB> 2.5<MSG_GAMEOVERCHN>"},
        {1, 0, 5, "1", "<FMT_WTDB> 2<MSG_GAMEOVERCHN><MSG_CHNRESHALF>"},
        {2, 0, 0, "0", "<FMT_BKDB> 6.5<MSG_GAMEOVERJPN>"},
        {1, 0, 0, "0", "<FMT_BKDB> 3.75<MSG_GAMEOVERCHN>"},
        {1, 0, 0, "2", "<FMT_BKDB> 3<MSG_CHNRESPREOVER>3/4<MSG_GAMEOVERCHN>"},
    };
    for (const Case& c : cases) {
        // Built anew in each round because the level differs, and before the caption is asked for.
        GoTestTexts texts({{"APP_LV", c.appLevel}});
        TZQGOGameRuleInfo rule;
        rule.game_rule = c.rule;
        rule.yield_count = c.handicap;
        rule.white_yield = c.reverse;
        EXPECT_EQ(TZQGOGameRuleInfo::get_GmRuleYieldShowStr(&rule), QString::fromUtf8(c.caption));
    }
    EXPECT_TRUE(TZQGOGameRuleInfo::get_GmRuleYieldShowStr(nullptr).isEmpty());
}

TEST(GoVaryRecords, VariationsByMoveInOrder) {
    TZQGoVaryListMng list;
    EXPECT_EQ(list.add_varyobj(nullptr), 0);
    EXPECT_EQ(list.get_varyobj(4), nullptr);

    QList<TZQGoStone> stones{TZQGoStone(3, 3, GoColorBlack)};
    QList<Stone_Mark> marks{Stone_Mark{1, 2, QLatin1Char('A'), 0}};
    // The constructor takes pointers to the lists, and null stands for an empty list, as the
    // second variation shows.
    auto first = std::make_unique<TZQGoVaryObj>(4, QStringLiteral("first"), &stones, &marks);
    stones.clear(); // the variation keeps its own copies
    marks.clear();
    EXPECT_EQ(list.add_varyobj(std::move(first)), 1);
    EXPECT_EQ(list.add_varyobj(
                  std::make_unique<TZQGoVaryObj>(4, QStringLiteral("second"), nullptr, nullptr)),
              1);

    const TZQGoVaryListMng::VaryList* move4 = list.get_varyobj(4);
    ASSERT_NE(move4, nullptr);
    // Fatal on purpose: the lines below index both entries.
    ASSERT_EQ(move4->size(), 2u);
    EXPECT_EQ((*move4)[0]->vary_textinfo, QStringLiteral("first"));
    EXPECT_EQ((*move4)[0]->vary_stlist, (QList<TZQGoStone>{TZQGoStone(3, 3, GoColorBlack)}));
    EXPECT_EQ((*move4)[0]->vary_mklist.size(), 1);
    EXPECT_TRUE((*move4)[1]->vary_stlist.isEmpty());
    EXPECT_TRUE((*move4)[1]->vary_mklist.isEmpty());
    EXPECT_EQ(list.get_varyobj(3), nullptr);

    list.delete_allvaryobj();
    EXPECT_EQ(list.get_varyobj(4), nullptr);
}

TEST(GoBetInfo, StakesOfOneUserAreSummed) {
    TZQGOBetInfo bets;
    EXPECT_TRUE(bets.add_BkBetMoney({"u1", "first nick", "1000"}));
    EXPECT_TRUE(bets.add_BkBetMoney({"u1", "second nick", "2500"}));
    EXPECT_TRUE(bets.add_BkBetMoney({"u2", "other", "500"}));
    ASSERT_EQ(bets.black_BetInfo.size(), 2);
    EXPECT_EQ(bets.black_BetInfo["u1"].usnick, QStringLiteral("first nick"));
    // 1000 + 2500 for the same id; the nick of the first stake stays.
    EXPECT_EQ(bets.get_UserBkBetMoney("u1"), 3500);
    EXPECT_EQ(bets.get_BkBetTotal(), 4000);
    EXPECT_EQ(bets.get_UserBkBetMoney("nobody"), 0);
    EXPECT_TRUE(bets.get_WtBetList().isEmpty());
    EXPECT_EQ(bets.get_WtBetTotal(), 0);

    // Sums pass 32 bits without wrapping.
    EXPECT_TRUE(bets.add_WtBetMoney({"u3", "big", "2147483647"}));
    EXPECT_TRUE(bets.add_WtBetMoney({"u3", "big", "2147483647"}));
    EXPECT_EQ(bets.get_UserWtBetMoney("u3"), 4294967294LL);
    // Accepted as the first stake of u4; the overflow shows up once the total adds it to u3's
    // 4294967294.
    EXPECT_TRUE(bets.add_WtBetMoney({"u4", "x", "9223372036854775807"}));
    EXPECT_EQ(bets.get_WtBetTotal(), std::nullopt); // overflow is an error, not a wrap
}

TEST(GoBetInfo, AmountsThatAreNoNumbersFail) {
    TZQGOBetInfo bets;
    EXPECT_TRUE(bets.add_BkBetMoney({"u1", "n", "12x"})); // a first stake is kept as it is
    // Adding needs the stored "12x" as a number, so even a valid 100 is refused and the old text
    // stays.
    EXPECT_FALSE(bets.add_BkBetMoney({"u1", "n", "100"}));
    EXPECT_EQ(bets.black_BetInfo["u1"].usmoney, QStringLiteral("12x"));
    EXPECT_EQ(bets.get_BkBetTotal(), std::nullopt);
    EXPECT_EQ(bets.get_UserBkBetMoney("u1"), std::nullopt);
}

TEST(GoBetInfo, SetBetInfoCopiesExactlyTheSource) {
    TZQGOBetInfo source;
    source.add_WtBetMoney({"a", "A", "10"});
    source.bk_rank = 3;
    source.wt_totalscr = QStringLiteral("99");
    source.bk_ClrScore.append({QStringLiteral("nick"), QStringLiteral("won")});
    TZQGOBetInfo target;
    // Stakes of other users on both sides, which the copy must remove and not merge with the
    // source.
    target.add_WtBetMoney({"b", "B", "20"});
    target.add_BkBetMoney({"c", "C", "30"});
    target.set_BetInfo(source);
    EXPECT_EQ(target.white_BetInfo.keys(), QStringList{"a"});
    EXPECT_TRUE(target.black_BetInfo.isEmpty());
    EXPECT_EQ(target.bk_rank, 3);
    EXPECT_EQ(target.wt_totalscr, QStringLiteral("99"));
    EXPECT_EQ(target.bk_ClrScore.size(), 1);
}
