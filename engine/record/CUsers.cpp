/*
 * Holds users in two parallel vectors, names and ranks, with current as an index into both, so
 * adding or removing must touch both. LoadText appends what it finds in the profile text; Add and
 * SetCurrentRank change the vectors and then write the one key, while Remove rewrites the file
 * from its own text. Searches by name take the first match, and access through current throws
 * while it is -1.
 */
#include "engine/record/CUsers.h"

#include "engine/record/GameTexts.h"
#include "engine/record/ProfileStore.h"
#include "engine/record/RecordEnvironment.h"
#include "engine/record/RecordText.h"

#include <algorithm>
#include <stdexcept>

namespace vantor {

namespace {
constexpr std::string_view kSectionLine = "[Users]";

std::size_t CheckedUserIndex(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw std::out_of_range("user index outside the list");
    return static_cast<std::size_t>(index);
}

// Splits text into lines that keep their line ends.
template <typename Fn> void ForEachLine(std::string_view text, Fn fn) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without a line end is passed on as it is, so the pieces joined together give
        // the text again; WithoutUser relies on that.
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        fn(text.substr(0, length));
        text.remove_prefix(length);
    }
}

// With an unsigned argument, bytes from 0x80 up are not taken for negative values below 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
} // namespace

void CUsers::Load() {
    if (const auto text = ReadWholeFile(ProfilePath(), ProfileStore::kMaxFileSize))
        LoadText(*text);
}

void CUsers::LoadText(std::string_view text) {
    bool inSection = false;
    bool done = false;
    ForEachLine(text, [&](std::string_view rawLine) {
        const std::string_view line = TrimWhiteSpace(rawLine);
        if (done)
            return;
        if (!inSection) {
            inSection = line == kSectionLine;
            return;
        }
        if (line.starts_with('[')) {
            // ForEachLine cannot be stopped, so this flag makes the remaining lines do nothing; a
            // later section of the same name is not read.
            done = true;
            return;
        }
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos)
            return;
        // Ann=5 gives the name Ann. Duplicates are not looked for, so loading the same text twice
        // lists its users twice.
        names.emplace_back(line.substr(0, equals));
        ranks.push_back(NumberInText(line.substr(equals + 1)));
    });
}

// An equals sign would end the key early, a leading bracket would pass for a section header, a
// line break would split the line, and LoadText would trim outer blanks away.
bool CUsers::IsUsableName(std::string_view name) {
    if (name.size() > ProfileStore::kMaxValueLength || TrimBlanks(name) != name)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '=' || c == '[' || c == ']' || IsControl(static_cast<unsigned char>(c));
    });
}

bool CUsers::Add(const std::string& name, int rank) {
    if (!IsUsableName(name))
        return false;
    names.push_back(name);
    ranks.push_back(rank);
    WriteProfileInteger(kSection, name, rank);
    return true;
}

void CUsers::SetCurrentRank(int rank) {
    // Throws before anything is stored when current is outside the list.
    const std::size_t at = CheckedUserIndex(current, ranks.size());
    ranks[at] = rank;
    WriteProfileInteger(kSection, CurrentName(), rank);
}

int CUsers::CurrentRank() const { return ranks[CheckedUserIndex(current, ranks.size())]; }

const std::string& CUsers::CurrentName() const {
    return names[CheckedUserIndex(current, names.size())];
}

int CUsers::RankOf(const std::string& name) const {
    const int index = IndexOf(name);
    return index < 0 ? kUnknownRank : ranks[CheckedUserIndex(index, ranks.size())];
}

int CUsers::IndexOf(const std::string& name) const {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string CUsers::Remove(int index) {
    const std::size_t at = CheckedUserIndex(index, std::min(names.size(), ranks.size()));
    // Taken out before the erase, as the file step below still needs it. current keeps its value:
    // if it was 2 and entry 0 goes, it now names the user who was at 3.
    std::string name = std::move(names[at]);
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
    ranks.erase(ranks.begin() + static_cast<std::ptrdiff_t>(at));
    if (const auto text = ReadWholeFile(ProfilePath(), ProfileStore::kMaxFileSize))
        ReplaceFile(ProfilePath(), WithoutUser(*text, name));
    return name;
}

std::string CUsers::WithoutUser(std::string_view text, std::string_view name) {
    enum class Scan { BeforeSection, InSection, Done };
    Scan scan = Scan::BeforeSection;
    std::string kept;
    kept.reserve(text.size());
    ForEachLine(text, [&](std::string_view rawLine) {
        const std::string_view line = TrimWhiteSpace(rawLine);
        if (scan == Scan::BeforeSection && line == kSectionLine) {
            scan = Scan::InSection;
        } else if (scan == Scan::InSection) {
            const std::size_t equals = line.find('=');
            if (line.starts_with('[')) {
                scan = Scan::Done;
            } else if (equals != std::string_view::npos && line.substr(0, equals) == name) {
                // Ends the search at the first match, and the return skips the append. Removing
                // Ann from Ann=5, Bob=3, Ann=7 leaves Bob=3 and Ann=7.
                scan = Scan::Done;
                return;
            }
        }
        kept.append(rawLine);
    });
    return kept;
}

std::string CUsers::DisplayText(int index) const {
    const std::size_t at = CheckedUserIndex(index, std::min(names.size(), ranks.size()));
    return names[at] + " (" + RankText(ranks[at]) + ")";
}

void CUsers::FillComboBox(ComboSink& combo) const {
    // Emptied first so that filling again does not double the texts, which follow in the order of
    // names.
    combo.Empty();
    for (const std::string& name : names)
        combo.AddText(name);
}

} // namespace vantor
