#pragma once

#include "protocol/ZQMornaSmcDgm_Info.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

// The shared variation diagrams users posted into a room, by diagram id. The
// id "-1" stands for no diagram and is never stored.
class TZQmcDgmListMng {
public:
    // 1 when stored; -1 for the id "-1" or an id already there (kept as it was).
    int add_SmcDgm(const ZQMornaSmcDgm_Info& newdgm);
    // 1 when removed; -1 when no entry has that id.
    int del_SmcDgm(const QString& sdgmid);
    void del_AllDgm();
    // A copy of the entry, or a record with the id "-1" and nothing else.
    ZQMornaSmcDgm_Info get_SmcDgm(const QString& sdgmid) const;
    QList<ZQMornaSmcDgm_Info> get_dgmlist() const;
    int get_size() const;

private:
    QHash<QString, ZQMornaSmcDgm_Info> SmcDgm_ListMap;
};

// The diagrams a commentator attached to the moves of a broadcast, by move
// index in arrival order. Ids are not compared: a lookup finds the first.
class TZQmcDgmBocListMng {
public:
    // The new length of the move's list.
    int add_SmcDgm(int stidx, const ZQMornaSmcDgm_Info& newdgm);
    // 1 when the first diagram with that id was removed; -1 when there is none.
    int del_SmcDgm(int stidx, const QString& sdgmid);
    void del_AllDgm();
    ZQMornaSmcDgm_Info get_SmcDgm(int stidx, const QString& sdgmid) const;
    // The container's own list of that move, or null when the move has none.
    const QList<ZQMornaSmcDgm_Info>* get_dgmlist(int stidx) const;
    // The number of moves that have diagrams.
    int get_size() const;

private:
    QHash<int, QList<ZQMornaSmcDgm_Info>> SmcDgm_Map;
};
