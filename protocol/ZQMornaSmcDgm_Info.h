#pragma once

#include <QtCore/QString>

// A shared variation diagram. Nickname and level never travel; the rooms fill
// them from their user lists.
struct ZQMornaSmcDgm_Info {
    int sdgm_stdidx = 0;
    QString sdgm_id;
    QString sdgm_usid;
    QString sdgm_usnick;
    QString sdgm_uslvstr;
    QString sdgm_qpinfo;
    QString sdgm_admkinfo;
    QString sdgm_note;

    bool operator==(const ZQMornaSmcDgm_Info&) const = default;
};
