#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

struct UserBet_Record {
    QString usid;
    QString usnick;
    QString usmoney; // a decimal integer
};

struct UserSCor_Record {
    QString us_nick;
    QString gm_result;
};

// All bets of one room, one stake per user and side, and the two players' standings.
// Amounts are decimal texts; sums are 64-bit and fail (nullopt / false) on an
// amount that is no decimal integer or on overflow.
class TZQGOBetInfo {
public:
    QMap<QString, UserBet_Record> black_BetInfo;
    QMap<QString, UserBet_Record> white_BetInfo;
    int bk_rank = 0;
    int bk_score = 0;
    int wt_rank = 0;
    int wt_score = 0;
    QString bk_curlevscr, bk_totalscr;
    QString wt_curlevscr, wt_totalscr;
    QList<UserSCor_Record> bk_ClrScore;
    QList<UserSCor_Record> wt_ClrScore;

    void set_BetInfo(const TZQGOBetInfo& usbet_info) { *this = usbet_info; }
    void clear_AllInfo();

    // A second stake of the same user is added to the first one, which keeps its
    // nickname; false (nothing changed) when an amount is not a decimal integer.
    bool add_BkBetMoney(const UserBet_Record& bkbt) { return add_Stake(black_BetInfo, bkbt); }
    bool add_WtBetMoney(const UserBet_Record& wtbt) { return add_Stake(white_BetInfo, wtbt); }

    QList<UserBet_Record> get_BkBetList() const { return black_BetInfo.values(); }
    QList<UserBet_Record> get_WtBetList() const { return white_BetInfo.values(); }
    std::optional<qint64> get_BkBetTotal() const { return sum_Stakes(black_BetInfo); }
    std::optional<qint64> get_WtBetTotal() const { return sum_Stakes(white_BetInfo); }
    std::optional<qint64> get_UserBkBetMoney(const QString& userid) const {
        return user_Stake(black_BetInfo, userid);
    }
    std::optional<qint64> get_UserWtBetMoney(const QString& userid) const {
        return user_Stake(white_BetInfo, userid);
    }

private:
    static bool add_Stake(QMap<QString, UserBet_Record>& side, const UserBet_Record& stake);
    static std::optional<qint64> sum_Stakes(const QMap<QString, UserBet_Record>& side);
    static std::optional<qint64> user_Stake(const QMap<QString, UserBet_Record>& side,
                                            const QString& userid);
};
