/*
 * Keeps two parallel name lists, one per colour, and turns names into indexes, indexes into names
 * and names into levels. An index carries no colour, so both lists must keep the same order. The
 * free functions at the end forward to one shared instance and give neutral answers until it is
 * set.
 */
#include "engine/record/CComputerNames.h"

#include "engine/record/GameTexts.h"

#include <algorithm>

namespace vantor {

namespace {
CComputerNames* g_computerNames = nullptr;

int IndexIn(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}
} // namespace

const std::vector<std::string>& CComputerNames::NamesOf(int colour) const {
    return colour == 1 ? namesOfColour1 : namesOfColour2;
}

// A name in both lists yields its index in the first.
int CComputerNames::Find(const std::string& name) const {
    const int index = IndexIn(namesOfColour1, name);
    return index >= 0 ? index : IndexIn(namesOfColour2, name);
}

int CComputerNames::Count() const { return static_cast<int>(namesOfColour1.size()); }

std::string CComputerNames::NameAt(int index, int colour) const {
    const auto& names = NamesOf(colour);
    // The first list's length bounds the index for both colours.
    if (index >= Count() || names.empty())
        return {};
    // A negative index gives the first name; with five names in the first list and three here,
    // index 4 gives the third.
    return names[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(names.size()) - 1))];
}

int CComputerNames::LevelOfName(const std::string& name) const {
    const int index = Find(name);
    // Index 0 is the placeholder name; an unknown name (-1) has no level to look up.
    return index > 0 && index <= Count() ? LevelOfIndex(index) : kUnknownRank;
}

void CComputerNames::FillComboBox(ComboSink& combo, int colour) const {
    combo.Empty();
    const auto& names = NamesOf(colour);
    const std::size_t shown = std::min<std::size_t>(names.size(), 5);
    for (std::size_t i = 0; i < shown; ++i)
        combo.AddText(names[i]);
}

CComputerNames* ComputerNames() { return g_computerNames; }

// Stores the bare pointer and leaves the previous object undeleted; null restores the fallbacks.
void SetComputerNames(CComputerNames* names) { g_computerNames = names; }

int FindComputerName(const std::string& name) { return g_computerNames ? g_computerNames->Find(name) : -1; }

int ComputerNameCount() { return g_computerNames ? g_computerNames->Count() : 0; }

std::string ComputerNameAt(int index, int colour) {
    return g_computerNames ? g_computerNames->NameAt(index, colour) : std::string();
}

} // namespace vantor
