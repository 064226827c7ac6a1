/*
 * Keeps the stakes of the users on two sides and works out their sums. Stakes of one user merge on
 * entry, while totals are computed anew from the stored texts at each call.
 */
#include "models/bets/CZQGOBetInfo.h"

namespace {
std::optional<qint64> to_Amount(const QString& text) {
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(amount) : std::nullopt;
}

std::optional<qint64> add_Amounts(std::optional<qint64> a, std::optional<qint64> b) {
    qint64 sum = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &sum))
        return std::nullopt;
    return sum;
}
} // namespace

void TZQGOBetInfo::clear_AllInfo() {
    black_BetInfo.clear();
    white_BetInfo.clear();
    bk_ClrScore.clear();
    wt_ClrScore.clear();
}

bool TZQGOBetInfo::add_Stake(QMap<QString, UserBet_Record>& side, const UserBet_Record& stake) {
    const auto it = side.find(stake.usid);
    if (it == side.end()) {
        side.insert(stake.usid, stake);
        return true;
    }
    // The sum is complete before the record is touched, so a failed addition leaves the old stake
    // as it was.
    const std::optional<qint64> sum = add_Amounts(to_Amount(it->usmoney), to_Amount(stake.usmoney));
    if (!sum)
        return false;
    it->usmoney = QString::number(*sum);
    return true;
}

std::optional<qint64> TZQGOBetInfo::sum_Stakes(const QMap<QString, UserBet_Record>& side) {
    std::optional<qint64> total = 0;
    // An empty side totals 0; once one amount fails, the total stays nullopt to the end of the
    // loop.
    for (const UserBet_Record& stake : side)
        total = add_Amounts(total, to_Amount(stake.usmoney));
    return total;
}

std::optional<qint64> TZQGOBetInfo::user_Stake(const QMap<QString, UserBet_Record>& side,
                                               const QString& userid) {
    const auto it = side.find(userid);
    // A user without a stake has 0, while nullopt means a stored text that does not parse.
    return it == side.end() ? std::optional<qint64>(0) : to_Amount(it->usmoney);
}
