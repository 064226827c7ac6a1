#pragma once

#include <QtCore/QString>

// One entry of the server's list of recorded lessons. The category name and
// the password never travel in the list.
struct ZQGoVid_Info {
    QString govid_id;
    QString govid_usid;
    QString govid_name;
    QString govid_tpid;
    QString govid_tpname;
    int govid_tmlength = 0;
    QString govid_langug;
    int govid_lktp = 0;
    int govid_lkprice = 0;
    QString govid_lkpwd;
    QString govid_updatime;

    bool operator==(const ZQGoVid_Info&) const = default;
};
