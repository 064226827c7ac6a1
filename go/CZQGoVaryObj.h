#pragma once

#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One variation attached to a move of a broadcast game; it keeps its own copies.
class TZQGoVaryObj {
public:
    int stone_index = 0;
    QString vary_textinfo;
    QList<TZQGoStone> vary_stlist;
    QList<Stone_Mark> vary_mklist;

    TZQGoVaryObj(int stindex, const QString& stinfo, const QList<TZQGoStone>* strecd,
                 const QList<Stone_Mark>* mkrecd) {
        set_VaryObj(stindex, stinfo, strecd, mkrecd);
    }

    // Either list may be absent, which leaves that list empty.
    void set_VaryObj(int stindex, const QString& stinfo, const QList<TZQGoStone>* strecd,
                     const QList<Stone_Mark>* mkrecd) {
        stone_index = stindex;
        vary_textinfo = stinfo;
        clear_Objs();
        if (strecd)
            vary_stlist = *strecd;
        if (mkrecd)
            vary_mklist = *mkrecd;
    }
    void clear_Objs() {
        vary_stlist.clear();
        vary_mklist.clear();
    }
};
