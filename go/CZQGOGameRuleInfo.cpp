/*
 * Fills a rule record with defaults and words its komi and Chinese scores. The komi text looks at
 * white_yield first, then at yield_count, and falls back to the fixed komi of an even game.
 * Chinese values are spelled in quarters in the Chinese edition and as plain numbers elsewhere.
 */
#include "go/CZQGOGameRuleInfo.h"

#include "go/GoLangText.h"

#include <cmath>

// The time fields and stone_col are not touched, so a fresh record needs them set elsewhere.
void TZQGOGameRuleInfo::set_Default_GMRule(TZQGOGameRuleInfo& ruleinfo) {
    ruleinfo.game_rule = RuleChinese;
    ruleinfo.game_type = 4;
    ruleinfo.regt_count = 0;
    ruleinfo.yield_count = 0;
    ruleinfo.orbit_judge = false;
    ruleinfo.white_yield = 0;
    ruleinfo.game_road = 19;
}

void TZQGOGameRuleInfo::set_Default_GMLkOnRule(TZQGOGameRuleInfo& ruleinfo) {
    set_Default_GMRule(ruleinfo);
    ruleinfo.orbit_judge = true;
    ruleinfo.stone_col = 0;
}

// Meant for values from zero up, as floor would take -0.25 to -1. Fractions drop to the quarter
// below: 3.75 gives 3, the joining word and 3/4, while 0.25 gives 1/4 without a leading 0. Zero
// gives no text.
QString TZQGOGameRuleInfo::get_ChineseResultCaption(float res) {
    if (res == 0)
        return QString();
    const float whole = std::floor(res);
    const float fraction = res - whole;
    const int n = static_cast<int>(whole);
    const QString stones = gotext::get("MSG_GAMEOVERCHN");
    const QString number = QString::number(n);
    const QString before = n > 0 ? number + gotext::get("MSG_CHNRESPREOVER") : QString();
    if (fraction < 0.25f)
        return number + stones;
    if (fraction < 0.5f)
        return before + QStringLiteral("1/4") + stones;
    if (fraction < 0.75f)
        return n > 0 ? number + stones + gotext::get("MSG_CHNRESHALF")
                     : gotext::get("MSG_CHNRESHALF") + stones;
    return before + QStringLiteral("3/4") + stones;
}

namespace {
QString chinese_Wording(double value) {
    if (gotext::is_ChineseEdition())
        return TZQGOGameRuleInfo::get_ChineseResultCaption(static_cast<float>(value));
    return QString::number(value) + gotext::get("MSG_GAMEOVERCHN");
}
} // namespace

QString TZQGOGameRuleInfo::get_GmRuleYieldShowStr(const TZQGOGameRuleInfo* gmrule) {
    if (!gmrule)
        return QString();
    const bool chinese = gmrule->game_rule == RuleChinese;
    if (gmrule->white_yield > 0) {
        // Only the Chinese komi is halved: 5 gives 2.5 there and stays 5 in a Japanese game.
        const QString komi =
            chinese ? chinese_Wording(gmrule->white_yield / 2.0)
                    : QString::number(gmrule->white_yield) + gotext::get("MSG_GAMEOVERJPN");
        return gotext::get("FMT_WTDB") + QLatin1Char(' ') + komi;
    }
    if (gmrule->yield_count > 0)
        return gotext::get(chinese ? "FMT_NODBT" : "FMT_NODBTJPN");
    const QString komi =
        chinese ? chinese_Wording(3.75) : QStringLiteral("6.5") + gotext::get("MSG_GAMEOVERJPN");
    return gotext::get("FMT_BKDB") + QLatin1Char(' ') + komi;
}
