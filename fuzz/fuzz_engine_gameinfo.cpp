// The game information's readers of record texts and the texts made from what
// they read, on arbitrary bytes, with and without computer names.
#include "engine/record/CComputerNames.h"
#include "engine/record/GameInfo.h"
#include "engine/record/GameTexts.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// The lists differ in length, three names against one, so index 2 exists for the first colour but
// lies past the end for the second.
struct FuzzNames : vantor::CComputerNames {
    FuzzNames() {
        namesOfColour1 = {"-", "one", "two"};
        namesOfColour2 = {"-"};
    }
    int LevelOfIndex(int index) const override { return index; }
};

// Setters come first so that the text makers and level queries work on whatever the same text left
// in info.
void ReadEveryField(vantor::GameInfo& info, const std::string& text) {
    info.SetDate(text);
    info.SetSize(text);
    info.SetRule(text);
    info.SetTime(text);
    info.SetHandicap(text);
    info.SetKomi(text);
    info.SetResult(text);
    info.SetPlayerName(1, text);
    info.SetPlayerName(2, text);
    info.DateText();
    info.RuleText();
    info.TimeText();
    info.TimeNumberText();
    info.HandicapText();
    info.ResultCode();
    info.ResultWords();
    info.PlayerDisplayName(1);
    info.ComputerLevel();
    info.ComputerLevelCode();
    info.HumanMargin();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static FuzzNames names;
    // The first byte steers the run and the rest is text. With 0x2D, bit 0 turns the names on, the
    // next two bits give 2 for MarginText, and the low five give 13 for PaddedNumber.
    const bool withNames = data[0] & 1;
    vantor::SetComputerNames(withNames ? &names : nullptr);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    vantor::GameInfo info;
    ReadEveryField(info, text);
    const int halfPoints = vantor::ParseHalfPoints(text);
    vantor::MarginText(halfPoints, data[0] >> 1 & 3);
    vantor::HalfPointsText(halfPoints);
    info.SetResultMargin(halfPoints);
    const int rank = vantor::ParseRank(text);
    vantor::RankText(rank);
    vantor::RankShortText(rank);
    vantor::ClockText(halfPoints);
    vantor::PaddedHex(halfPoints, data[0]);
    vantor::PaddedNumber(halfPoints, data[0] & 31);
    // Ends only if each call shortens a non-empty string, so a call that takes nothing shows up as
    // a hang.
    for (std::string words = text; !words.empty();)
        vantor::TakeFirstWord(words);
    for (std::string lines = text; !lines.empty();)
        vantor::TakeFirstLine(lines);
    // Unregisters the names so the setting does not carry over into the next input.
    vantor::SetComputerNames(nullptr);
    return 0;
}
