#include "engine/CThinkInterface.h"

#include "engine/EngineGlue.h"
#include "engine/core/EngineState.h"

namespace vantor {

using engine::eng;

namespace {

// Centring offset of a smaller board on the engine's 20-column frame.
int CentringOffset() {
    switch (eng.header.sizeCode) {
    case 4:
        return 5;
    case 6:
        return 3;
    default:
        return 0;
    }
}

uint8_t EngineSide(int colour) { return static_cast<uint8_t>(3 - colour); }

template <typename Fn> void ForEachPoint(Fn fn) {
    const int size = BoardGeometry::size;
    for (int y = 1; y <= size; ++y)
        for (int x = 1; x <= size; ++x)
            fn(XY::At(x, y));
}

} // namespace

uint16_t CThinkInterface::ToEngineIndex(XY point) {
    if (point.IsPass())
        return 0;
    const int d = CentringOffset();
    return static_cast<uint16_t>(point.x() + d + engine::kFrameWidth * (point.y() + d - 1));
}

XY CThinkInterface::FromEngineIndex(uint16_t index) {
    if (index == 0)
        return XY();
    const int d = CentringOffset();
    return XY::At(static_cast<uint8_t>(index % engine::kFrameWidth - d),
                  static_cast<uint8_t>(index / engine::kFrameWidth + 1 - d));
}

int CThinkInterface::VerdictOfOwner(uint8_t owner) {
    switch (owner) {
    case 1:
        return kVerdictColour2;
    case 2:
        return kVerdictColour1;
    case 0x81:
    case 0x82:
        return kVerdictMarked;
    default:
        return 0;
    }
}

void CThinkInterface::Initialize() {
    eng.header.mode = 0;
    EngineStart();
}

int CThinkInterface::NewGame(int size) {
    eng.header.sizeCode = static_cast<uint8_t>((size - 1) >> 1);
    EngineNewGame();
    return 1;
}

int CThinkInterface::Play(int point, int colour) {
    const XY p(static_cast<uint16_t>(point));
    if (p.IsNone())
        return 0;
    const uint16_t index = ToEngineIndex(p);
    eng.chosenPoint = index;
    return EnginePlay(EngineSide(colour), index);
}

void CThinkInterface::TakeBack() { EngineTakeBack(); }

void CThinkInterface::RemoveStone(int point) {
    const uint16_t index = ToEngineIndex(XY(static_cast<uint16_t>(point)));
    eng.chosenPoint = index;
    EngineRemoveStone(index);
}

void CThinkInterface::SetLevel(int level) {
    // The record header's level is the ceiling the time control raises back to.
    eng.header.level = static_cast<uint8_t>(level);
    eng.gameRecordHeader[4] = static_cast<uint8_t>(level);
}

XY CThinkInterface::Think(XY& pointOut, int colour) {
    pointOut = FromEngineIndex(EngineThink(EngineSide(colour)));
    return pointOut;
}

XY CThinkInterface::Suggest(XY& pointOut, int colour) {
    const uint16_t index = EngineSuggest(EngineSide(colour));
    // The generator found no point: that is no point, not a pass.
    pointOut = index == 0xFFFF ? XY(XY::kNone) : FromEngineIndex(index);
    return pointOut;
}

void CThinkInterface::FillOwnerCodes(CJudgeBoard& map) {
    map.ClearPoints();
    JudgeTerritory();
    ForEachPoint([&map](XY p) { map.At(p) = VerdictOfOwner(eng.owner[ToEngineIndex(p)]); });
}

void CThinkInterface::GetTerritoryMap(CJudgeBoard& map1, CJudgeBoard& map2, CJudgeBoard& map3) {
    FillOwnerCodes(map1);
    // The two further maps are engine maps that no routine fills.
    ForEachPoint([&](XY p) {
        map2.At(p) = 0;
        map3.At(p) = 0;
    });
}

} // namespace vantor
