// The local users with their ranks, kept in section "Users" of the profile file.
// Indexes outside the lists throw std::out_of_range.
#pragma once

#include "engine/record/ComboSink.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class CUsers {
public:
    static constexpr char kSection[] = "Users";

    // Appends the users of the profile file; a file that cannot be read changes nothing.
    void Load();
    // The same over profile text.
    void LoadText(std::string_view text);
    // False, and nothing changed, for a name that cannot be a profile key.
    bool Add(const std::string& name, int rank);
    void SetCurrentRank(int rank);
    int CurrentRank() const;
    const std::string& CurrentName() const;
    int RankOf(const std::string& name) const;
    int IndexOf(const std::string& name) const;
    // Removes the user and their line of the profile file; returns the name.
    std::string Remove(int index);
    std::string DisplayText(int index) const;
    void FillComboBox(ComboSink& combo) const;

    // A name that stays one key of its section.
    static bool IsUsableName(std::string_view name);
    // The profile text without the first line of the section naming the user;
    // every other line is kept byte for byte.
    static std::string WithoutUser(std::string_view text, std::string_view name);

    std::vector<std::string> names;
    std::vector<int> ranks;
    int current = -1;
};

} // namespace vantor
