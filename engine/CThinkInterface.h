// The engine facade: translates points and colours between the library and the
// engine and calls the glue entries. Callers hold the busy lock.
#pragma once

#include "engine/CComputerInterface.h"
#include "engine/CJudgeBoard.h"

#include <cstdint>

namespace vantor {

class CThinkInterface : public CComputerInterface {
public:
    static constexpr int kVerdictColour1 = 10013;
    static constexpr int kVerdictColour2 = 10014;
    static constexpr int kVerdictMarked = 10010;

    void Initialize() override;
    int NewGame(int size) override;
    int Play(int point, int colour) override;
    void TakeBack() override;
    void RemoveStone(int point) override;
    void SetLevel(int level) override;

    XY Think(XY& pointOut, int colour);
    XY Suggest(XY& pointOut, int colour);
    void FillOwnerCodes(CJudgeBoard& map);
    void GetTerritoryMap(CJudgeBoard& map1, CJudgeBoard& map2, CJudgeBoard& map3);

    // Library point to engine point index (0 stays 0) and back.
    static uint16_t ToEngineIndex(XY point);
    static XY FromEngineIndex(uint16_t index);
    static int VerdictOfOwner(uint8_t owner);
};

} // namespace vantor
