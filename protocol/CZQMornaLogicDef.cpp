/*
 * Stores shared diagrams in two containers, one mapping a diagram id to its record, the other
 * mapping a move index to a list in arrival order. Both answer a failed lookup with a placeholder
 * record whose id is "-1", so a caller tests the returned id.
 */
#include "protocol/CZQMornaLogicDef.h"

#include <algorithm>

namespace {

const QString NoDiagramId = QStringLiteral("-1");

ZQMornaSmcDgm_Info no_Diagram() {
    ZQMornaSmcDgm_Info none;
    none.sdgm_id = NoDiagramId;
    return none;
}

} // namespace

int TZQmcDgmListMng::add_SmcDgm(const ZQMornaSmcDgm_Info& newdgm) {
    // A stored "-1" could not be told from a failed lookup, so it is refused along with
    // duplicates.
    if (newdgm.sdgm_id == NoDiagramId || SmcDgm_ListMap.contains(newdgm.sdgm_id))
        return -1;
    SmcDgm_ListMap.insert(newdgm.sdgm_id, newdgm);
    return 1;
}

int TZQmcDgmListMng::del_SmcDgm(const QString& sdgmid) {
    return SmcDgm_ListMap.remove(sdgmid) ? 1 : -1;
}

void TZQmcDgmListMng::del_AllDgm() {
    SmcDgm_ListMap.clear();
}

ZQMornaSmcDgm_Info TZQmcDgmListMng::get_SmcDgm(const QString& sdgmid) const {
    const auto found = SmcDgm_ListMap.constFind(sdgmid);
    return found == SmcDgm_ListMap.cend() ? no_Diagram() : *found;
}

QList<ZQMornaSmcDgm_Info> TZQmcDgmListMng::get_dgmlist() const {
    // The order is that of the hash, not the order of adding.
    return SmcDgm_ListMap.values();
}

int TZQmcDgmListMng::get_size() const {
    return int(SmcDgm_ListMap.size());
}

int TZQmcDgmBocListMng::add_SmcDgm(int stidx, const ZQMornaSmcDgm_Info& newdgm) {
    // The subscript creates an empty list for a new index, so the first diagram of a move returns
    // 1.
    QList<ZQMornaSmcDgm_Info>& list = SmcDgm_Map[stidx];
    list.append(newdgm);
    return int(list.size());
}

int TZQmcDgmBocListMng::del_SmcDgm(int stidx, const QString& sdgmid) {
    // Unlike the subscript, find adds no empty list when the index is unknown.
    const auto found = SmcDgm_Map.find(stidx);
    if (found == SmcDgm_Map.end())
        return -1;
    QList<ZQMornaSmcDgm_Info>& list = *found;
    const auto first = std::find_if(
        list.begin(), list.end(), [&](const ZQMornaSmcDgm_Info& d) { return d.sdgm_id == sdgmid; });
    if (first == list.end())
        return -1;
    list.erase(first);
    return 1;
}

void TZQmcDgmBocListMng::del_AllDgm() {
    SmcDgm_Map.clear();
}

ZQMornaSmcDgm_Info TZQmcDgmBocListMng::get_SmcDgm(int stidx, const QString& sdgmid) const {
    if (const QList<ZQMornaSmcDgm_Info>* list = get_dgmlist(stidx))
        for (const ZQMornaSmcDgm_Info& dgm : *list)
            if (dgm.sdgm_id == sdgmid)
                return dgm;
    return no_Diagram();
}

const QList<ZQMornaSmcDgm_Info>* TZQmcDgmBocListMng::get_dgmlist(int stidx) const {
    const auto found = SmcDgm_Map.constFind(stidx);
    // The pointer leads into the hash itself, so do not keep it across a call that adds, removes
    // or clears diagrams.
    return found == SmcDgm_Map.cend() ? nullptr : &*found;
}

int TZQmcDgmBocListMng::get_size() const {
    return int(SmcDgm_Map.size());
}
