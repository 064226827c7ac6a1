#pragma once

#include <QtCore/QString>

#include <memory>

// One user as the hall and the rooms know him; the wire record fills all but
// user_pwd and user_seq.
class TZQGoUserInfo {
public:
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
