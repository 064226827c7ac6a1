#pragma once

#include <QtCore/QString>

// The terms of one Go game: clock, colour, rule, size, handicap, reverse komi,
// takeback allowance and whether territory estimates are allowed.
class TZQGOGameRuleInfo {
public:
    static constexpr int RuleChinese = 1;
    static constexpr int RuleJapanese = 2;

    int time_base = 0; // main time in minutes
    int time_sec = 0;  // seconds of one byo-yomi period
    int time_count = 0;
    int stone_col = 0; // 1 black, 2 white, 0 not fixed
    int game_rule = 0;
    int game_road = 0;
    int game_type = 0; // 1 contest, 2 friendly, 4 competition area
    int regt_count = 0;
    int yield_count = 0;
    int white_yield = 0; // half stones (Chinese rule) or points (Japanese rule)
    bool orbit_judge = false;

    void set_Rule(const TZQGOGameRuleInfo& ruleinfo) { *this = ruleinfo; }

    static void set_Default_GMRule(TZQGOGameRuleInfo& ruleinfo);
    static void set_Default_GMLkOnRule(TZQGOGameRuleInfo& ruleinfo);
    // A non-negative count of stones in quarter-stone wording.
    static QString get_ChineseResultCaption(float res);
    static QString get_GmRuleYieldShowStr(const TZQGOGameRuleInfo* gmrule);
};
