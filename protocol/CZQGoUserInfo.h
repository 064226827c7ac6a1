#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// A desktop colour: red in the low byte, then green, then blue.
constexpr quint32 zq_DfColor(int red, int green, int blue) {
    return quint32(red) | (quint32(green) << 8) | (quint32(blue) << 16);
}

// One user as the hall and the rooms know him; the wire record fills all but
// user_pwd and user_seq.
class TZQGoUserInfo {
public:
    // Level colours as desktop colours (red in the low byte).
    static constexpr quint32 LevelColorBlack = zq_DfColor(0, 0, 0);
    static constexpr quint32 LevelColorDarkGreen = zq_DfColor(0, 99, 0);
    static constexpr quint32 LevelColorBrown = zq_DfColor(169, 89, 1);
    static constexpr quint32 LevelColorBlue = zq_DfColor(0, 0, 255);
    static constexpr quint32 LevelColorRed = zq_DfColor(255, 0, 0);
    static constexpr quint32 LevelColorPurple = zq_DfColor(128, 0, 128);

    // Copies every field of usinfo but the password, which only the own record holds.
    void update_User(const TZQGoUserInfo& usinfo);

    // Go levels: 1 to 18 are 18K to 1K, 19 to 27 are 1D to 9D, above that P1 on.
    static QString getUserLevelString(int userlevel);
    static quint32 getUserLevelColor(int userlevel);
    static quint32 getUserLevelColorByString(const QString& userlevelstr);
    // The level a Go text stands for, or -1.
    static int getUsGoLevIntVal(const QString& levelstr);
    // The 36 Go level texts from 18K to P9.
    static QStringList getUserLevelStringList();

    // Chess levels: 1 to 9 count down with the lower rank word, 10 to 18 up
    // with the higher one. The words come from the language dictionary.
    static void set_ChessRankWords(const QString& cchsLower, const QString& cchsHigher,
                                   const QString& ichsLower, const QString& ichsHigher);
    static QString getUserCCHSLevelString(int userlevel);
    static QString getUserICHSLevelString(int userlevel);
    static quint32 getUserCChsLevelColor(int userlevel);
    static quint32 getUserIChsLevelColor(int userlevel);
    static quint32 getUserCChsLevelColorByString(const QString& userlevelstr);
    static quint32 getUserIChsLevelColorByString(const QString& userlevelstr);
    static int getUsCChsLevIntVal(const QString& levelstr);
    static int getUsIChsLevIntVal(const QString& levelstr);

    // Upload rights by level.
    bool can_UpLoad_Go() const { return user_level >= 23; }
    bool can_UpLoad_CC() const { return us_cchs_level >= 14; }
    bool can_UpLoad_IC() const { return us_ichs_level >= 14; }
    bool can_UpLoadVod() const { return can_UpLoad_Go() || can_UpLoad_CC() || can_UpLoad_IC(); }
    // "1" or "0" for Go, Chinese chess and international chess, each "1" from
    // level 23 on, as the upload query takes it.
    QString get_CanUsUpLoadQyStr() const;

    QString user_id;
    QString user_nickname;
    int user_level = 0;
    int user_wins = 0;
    int user_fails = 0;
    bool is_invated = false;
    int us_cchs_level = 0;
    int us_cchs_wins = 0;
    int us_cchs_fails = 0;
    bool us_cchs_isinvated = false;
    int us_ichs_level = 0;
    int us_ichs_wins = 0;
    int us_ichs_fails = 0;
    bool us_ichs_isinvated = false;
    int user_act = 0;
    int user_type = 0; // -1 a manager account
    int user_countryid = 0;
    int user_orgid = 0;
    QString user_ip;
    QString user_faceid;
    QString user_pwd;
    int user_seq = 0;

    bool operator==(const TZQGoUserInfo&) const = default;
};

using TZQGoUserInfoPtr = std::shared_ptr<TZQGoUserInfo>;

// One place where a user is.
struct UserPos_Info {
    int uspos_roomid = 0;
    int uspos_chesstype = 0;
    int uspos_roomtype = 0;
    int uspos_actn = 0;

    bool operator==(const UserPos_Info&) const = default;
};

// The user's own settings kept on the server, in wire order.
struct USER_SETTING {
    bool IS_RCGMINVAT = false;
    bool IS_RCCCHSGMINVAT = false;
    bool IS_RCICHSGMINVAT = false;
    bool IS_RCRMINVAT = false;
    bool IS_RCRMINVAT_CCHS = false;
    bool IS_RCRMINVAT_ICHS = false;
    bool IS_DRTRDMSG = false;
    bool IS_RCBETMSG = false;

    bool operator==(const USER_SETTING&) const = default;
};

// The answer to a user-information request, in wire order; the positions
// travel beside it.
struct ZQGoUserAllInfo {
    QString usid, usnick, grpname, faceid, lastlgdt, virmoney;
    int golevel = 0, gomaxct = 0;
    QString gonowsc, gonowlvsc, goctsc, gofdsc;
    int cchslevel = 0, cchsmaxct = 0;
    QString cchsnowsc, cchsnowlvsc, cchsctsc, cchsfdsc;
    int ichslevel = 0, ichsmaxct = 0;
    QString ichsnowsc, ichsnowlvsc, ichsctsc, ichsfdsc;
    QString usposid;

    bool operator==(const ZQGoUserAllInfo&) const = default;
};
