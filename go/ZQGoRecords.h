#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

// A board label; x and y are -1 when the label's value held no valid point.
struct Stone_Mark {
    int x = -1;
    int y = -1;
    QChar adchr;
    int imgindex = 0;

    friend bool operator==(const Stone_Mark&, const Stone_Mark&) = default;
};

// The information of a relayed or broadcast Go game.
struct ZQGO_GAMEINFO {
    QString bk_id, bk_name, bk_faceid, bk_level;
    QString wt_id, wt_name, wt_faceid, wt_level;
    QString gm_name;
    int gm_type = 0;
    int gm_rule = 0; // 1 Chinese, 2 Japanese
    int gm_lmttm = 0;
    int gm_lmtsec = 0;
    int gm_lmtsecct = 0;
    QString gm_bkyet; // komi text, shown as received
    int gm_road = 19;
    int gm_hdcap = 0;
    bool gm_canRegret = false;
    bool gm_canCalByCmp = false;
    QString gm_otherinfo;
    QString gm_result;
};

// One entry of a move's variation list as a page shows it; vary_id is
// "<move index>-<variation number>".
struct ZQGO_VARYINFO {
    QString vary_id;
    QString vary_text;
};

// One entry of a server list of a user's game records.
struct ZQGoSGF_Info {
    QString sgf_id;
    QString sgf_dt;
    QString sgf_wtuserid, sgf_wtnick;
    int sgf_wtlevel = 0;
    QString sgf_bkuserid, sgf_bknick;
    int sgf_bklevel = 0;
    int sgf_gmtype = 0;
    int sgf_gmmode = 0;
    QString sgf_result;
    int sgf_count = 0;
    int sgf_gmrule = 0;
};

// One entry of a server list of relayed-game or broadcast records.
struct ZQGoVRGmQPList_Info {
    QString sgf_id, sgf_dt, sgf_gmname;
    QString sgf_wtname, sgf_wtlevel, sgf_bkname, sgf_bklevel;
    QString sgf_result;
    int sgf_count = 0;
    int sgf_dgmcount = 0;
};
