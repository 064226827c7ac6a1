// The names of the computer players by level, one list per colour. The library
// only holds a pointer to such an object and never creates one; without one,
// the lookups below answer as for an empty list.
#pragma once

#include "engine/record/ComboSink.h"

#include <string>
#include <vector>

namespace vantor {

class CComputerNames {
public:
    virtual ~CComputerNames() = default;

    virtual int Find(const std::string& name) const;
    virtual int Count() const;
    virtual std::string NameAt(int index, int colour) const;
    virtual int LevelOfName(const std::string& name) const;
    virtual int LevelOfIndex(int index) const = 0;

    void FillComboBox(ComboSink& combo, int colour) const;

    std::vector<std::string> namesOfColour1;
    std::vector<std::string> namesOfColour2;

private:
    const std::vector<std::string>& NamesOf(int colour) const;
};

// The object the game information uses; not owned, none by default.
CComputerNames* ComputerNames();
void SetComputerNames(CComputerNames* names);

int FindComputerName(const std::string& name);
int ComputerNameCount();
std::string ComputerNameAt(int index, int colour);

} // namespace vantor
