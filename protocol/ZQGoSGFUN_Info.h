#pragma once

#include <QtCore/QString>

// One entry of the server's courseware list. The category name and the
// password never travel in the list.
struct ZQGoSGFUN_Info {
    QString sgfun_id;
    QString sgfun_usid;
    QString sgfun_name;
    QString sgfun_tpid;
    QString sgfun_tpname;
    QString sgfun_langug;
    int sgfun_lktp = 0;
    int sgfun_lkprice = 0;
    QString sgfun_lkpwd;
    QString sgfun_updatime;

    bool operator==(const ZQGoSGFUN_Info&) const = default;
};
