// The engine facade: translates points and colours between the library and the
// engine and calls the glue entries. The exports hold the busy event around their
// calls; the inspections below wait for it themselves.
#pragma once

#include "engine/CComputerInterface.h"
#include "engine/CJudgeBoard.h"

#include <cstdint>
#include <functional>
#include <string>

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

    // Inspections no export reaches; their results go to the facade maps.
    // GetBoardMap: map 1 gets each point's stone colour (0 empty).
    void GetBoardMap();
    // Mode 1: map 2 gets the engine board bytes, map 1 the stone colours; a
    // border byte inside the board is reported. Another mode: 0, nothing written.
    int CheckBoard(int mode, int unused);
    static CJudgeBoard& FacadeMap(int k);
    // How the facade shows a message; the library has no windows, so the text
    // goes to standard error unless a host installs its own.
    static inline std::function<void(const std::string&)> showMessage;

    // Library point to engine point index (0 stays 0) and back.
    static uint16_t ToEngineIndex(XY point);
    static XY FromEngineIndex(uint16_t index);
    static int VerdictOfOwner(uint8_t owner);
};

} // namespace vantor
