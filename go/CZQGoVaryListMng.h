#pragma once

#include "go/CZQGoVaryObj.h"

#include <map>
#include <memory>
#include <vector>

// The variations of a broadcast game by move index, in the order they were added.
class TZQGoVaryListMng {
public:
    using VaryList = std::vector<std::unique_ptr<TZQGoVaryObj>>;

    // 0 for a null object; otherwise the manager takes it and answers 1.
    int add_varyobj(std::unique_ptr<TZQGoVaryObj> newobj) {
        if (!newobj)
            return 0;
        const int index = newobj->stone_index;
        VaryObj_ListMap[index].push_back(std::move(newobj));
        return 1;
    }
    // The variations of one move, or null when it has none; the manager keeps them.
    const VaryList* get_varyobj(int stidx) const {
        const auto it = VaryObj_ListMap.find(stidx);
        return it == VaryObj_ListMap.end() ? nullptr : &it->second;
    }
    void delete_allvaryobj() { clear_allvaryobj(); }
    void clear_allvaryobj() { VaryObj_ListMap.clear(); }

private:
    std::map<int, VaryList> VaryObj_ListMap;
};
