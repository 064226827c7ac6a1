#include "engine/LibraryEntries.h"

#include "board/EngineState.h"
#include "engine/CThinkInterface.h"

#include <atomic>
#include <vector>

namespace {

using vantor::CJudgeBoard;
using vantor::CRoadArr;
using vantor::CThinkInterface;
using vantor::ROAD;
using vantor::XY;

struct Library {
    CThinkInterface facade;
    CJudgeBoard board;
    CRoadArr history;
    // Whether the engine took each history move, so a takeback stays in step.
    std::vector<bool> engineTookMove;
    std::atomic<bool> inGame = false;  // SetLevel reads it without holding the engine
};

Library& Lib() {
    static Library library;
    return library;
}

CThinkInterface::Held HoldEngine() { return CThinkInterface::Held(Lib().facade); }

XY PointOf(int point) { return XY(static_cast<uint16_t>(point)); }

// A pass or a point of the board; anything else would address cells off the board.
bool IsPlayable(XY p) { return p.IsPass() || p.IsOnBoard(); }

void ReportCaptures(const ROAD& record, int* count, uint16_t* points) {
    const auto& captured = record.captured.points;
    *count = static_cast<int>(captured.size());
    for (std::size_t i = 0; i < captured.size(); ++i)
        points[i] = captured[i].value;
}

void RecordMove(XY p, int colour, bool engineTook, int* count, uint16_t* points) {
    Library& lib = Lib();
    ROAD record;
    record.point = p;
    record.colour = colour;
    lib.board.Play(record);
    lib.history.push_back(record);
    lib.engineTookMove.push_back(engineTook);
    ReportCaptures(record, count, points);
}

int CodeOfVerdict(int verdict, int cell) {
    switch (verdict) {
    case CThinkInterface::kVerdictColour1:
        return 1;
    case CThinkInterface::kVerdictColour2:
        return 2;
    case CThinkInterface::kVerdictMarked:
        return cell == 1 || cell == 2 ? 3 : 0;
    case 0:
        return cell == 0 ? 0 : (cell == 1 ? 1 : 2);
    default:
        return 0;
    }
}

CJudgeBoard FreshMap() {
    CJudgeBoard map;
    map.Reset();
    return map;
}

void WriteCodes(const CJudgeBoard& verdicts, int* codes) {
    const Library& lib = Lib();
    const int size = vantor::BoardGeometry::size;
    for (int y = 1; y <= size; ++y)
        for (int x = 1; x <= size; ++x) {
            const XY p = XY::At(x, y);
            codes[(y - 1) * size + (x - 1)] = CodeOfVerdict(verdicts.At(p), lib.board.At(p));
        }
}

void WriteMap(const CJudgeBoard& map, int* out) {
    const int size = vantor::BoardGeometry::size;
    for (int y = 1; y <= size; ++y)
        for (int x = 1; x <= size; ++x)
            out[(y - 1) * size + (x - 1)] = map.At(XY::At(x, y));
}

// The territory codes, and with them the second and third maps.
int WriteTerritory(int* codes, int* second, int* third, bool withMaps) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    if (!lib.inGame)
        return 0;
    CJudgeBoard map1 = FreshMap(), map2 = FreshMap(), map3 = FreshMap();
    lib.facade.GetTerritoryMap(map1, map2, map3);
    WriteCodes(map1, codes);
    if (withMaps) {
        WriteMap(map2, second);
        WriteMap(map3, third);
    }
    return 1;
}

} // namespace

namespace vantor::library {

const CJudgeBoard& JudgingBoard() { return Lib().board; }

CThinkInterface& Facade() { return Lib().facade; }


int NewEvent(int size) {
    if (size != 9 && size != 13 && size != 19)
        return 0;
    auto busy = HoldEngine();
    Library& lib = Lib();
    // Each judgement starts from the engine as it was loaded, but for the level a
    // host set: the level the time control comes back to, not one it lowered.
    const uint8_t level = engine::eng.gameRecordHeader[4];
    // The hooks and slots; the engine cells it writes the new event makes again.
    lib.facade.Initialize();
    CJudgeBoard::SetSize(size);
    lib.board.Reset();
    lib.history.clear();
    lib.engineTookMove.clear();
    lib.facade.NewEvent(size, level);
    lib.inGame = true;
    return 1;
}

int SetMove(int point, int colour, int* capturedCount, uint16_t* capturedPoints) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    const XY p = PointOf(point);
    if (!lib.inGame || (colour != 1 && colour != 2) || !IsPlayable(p))
        return 0;
    const bool engineTook = lib.facade.Play(point, colour) == 1 || p.IsPass();
    RecordMove(p, colour, engineTook, capturedCount, capturedPoints);
    return 1;
}

int UnMove(int* capturedCount, uint16_t* capturedPoints) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    if (!lib.inGame || lib.history.empty())
        return 0;
    if (lib.engineTookMove.back())
        lib.facade.TakeBack();
    const ROAD& last = lib.history.back();
    ReportCaptures(last, capturedCount, capturedPoints);
    lib.board.Undo(last);
    lib.history.pop_back();
    lib.engineTookMove.pop_back();
    return 1;
}

int DeleteStone(int point) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    if (!lib.inGame || !PointOf(point).IsOnBoard())
        return 0;
    lib.facade.RemoveStone(point);
    return 1;
}

int CanGo(int point, int colour) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    const XY p = PointOf(point);
    if (!lib.inGame || !IsPlayable(p))
        return 0;
    return lib.board.IsLegal(p, colour);
}

// Never waits for a running call: the level is written at once when the engine
// is free, else by the call that holds it, as it lets it go.
int SetLevel(unsigned int level) {
    if (!Lib().inGame || level > 4)
        return 0;
    CThinkInterface& facade = Lib().facade;
    const int engineLevel = static_cast<int>(level + 1);
    facade.WriteWhenFree([&facade, engineLevel] { facade.SetLevel(engineLevel); });
    return 1;
}

int EndEvent() {
    auto busy = HoldEngine();
    return Lib().inGame ? 1 : 0;
}

int CalcTerritory(int* codes) {
    return WriteTerritory(codes, nullptr, nullptr, false);
}

int CalcTerritoryMaps(int* codes, int* second, int* third) {
    return WriteTerritory(codes, second, third, true);
}

int GetSuggestion(int colour, uint16_t* pointOut) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    if (!lib.inGame || (colour != 1 && colour != 2))
        return 0;
    XY suggested;
    lib.facade.Suggest(suggested, colour);
    *pointOut = suggested.value;
    return 1;
}

int ThinkMove(int colour, uint16_t* pointOut, int* capturedCount, uint16_t* capturedPoints) {
    auto busy = HoldEngine();
    Library& lib = Lib();
    if (!lib.inGame || (colour != 1 && colour != 2))
        return 0;
    XY chosen;
    lib.facade.Think(chosen, colour);
    // Only after an illegal SetMove or a DeleteStone can the engine choose a
    // point the judging board refuses; the engine takes it back and passes
    // instead, so that the history's pass is one the engine holds too and a later
    // UnMove takes back that pass, not an earlier move.
    if (!chosen.IsPass() && (!chosen.IsOnBoard() || !lib.board.IsLegal(chosen, colour))) {
        lib.facade.TakeBack();
        chosen = XY(static_cast<uint16_t>(0));
        lib.facade.Play(chosen.value, colour);
    }
    *pointOut = chosen.value;
    RecordMove(chosen, colour, true, capturedCount, capturedPoints);
    return 1;
}

} // namespace vantor::library
