// The engine facade: translates points and colours between the library and the
// engine and calls the glue entries. The exports hold the busy event around their
// calls; the inspections below wait for it themselves, and the worker operations
// hold it on a thread of their own.
#pragma once

#include "engine/CComputerInterface.h"
#include "engine/CJudgeBoard.h"

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace vantor {

class CThinkInterface : public CComputerInterface {
public:
    static constexpr int kVerdictColour1 = 10013;
    static constexpr int kVerdictColour2 = 10014;
    static constexpr int kVerdictMarked = 10010;

    CThinkInterface() = default;
    // Waits for the worker operations still running.
    ~CThinkInterface() override;
    CThinkInterface(const CThinkInterface&) = delete;
    CThinkInterface& operator=(const CThinkInterface&) = delete;

    void Initialize() override;
    int NewGame(int size) override;
    // A new game of the size on the engine as it was loaded, but for the level.
    void NewEvent(int size, uint8_t level);
    void EmptyHook2() override {}
    int Play(int point, int colour) override;
    void TakeBack() override;
    void RemoveStone(int point) override;
    void SetLevel(int level) override;
    int AlwaysTrue(int, int) override { return 1; }

    // Worker operations: each returns at once; its thread holds the engine, does
    // the work, and the owner gets the done notice. Think and suggestion notices
    // carry the colour and the point, the territory notice the tag; the territory
    // goes to the facade maps, the toggled verdicts to facade map 1.
    void ThinkAsync(int colour) override;
    void SuggestAsync(int colour) override;
    void TerritoryAsync(int tag) override;
    void ToggleAtPointAsync(int point) override;

    XY Think(XY& pointOut, int colour);
    XY Suggest(XY& pointOut, int colour);
    void FillOwnerCodes(CJudgeBoard& map);
    void GetTerritoryMap(CJudgeBoard& map1, CJudgeBoard& map2, CJudgeBoard& map3);

    // Inspections no export reaches; their results go to the facade maps.
    // GetBoardMap: map 1 gets each point's stone colour (0 empty).
    void GetBoardMap() override;
    // Mode 1: map 2 gets the engine board bytes, map 1 the stone colours; a
    // border byte inside the board is reported. Another mode: 0, nothing written.
    int CheckBoard(int mode, int unused) override;
    static CJudgeBoard& FacadeMap(int k);
    // How the facade shows a message; the library has no windows, so the text
    // goes to standard error unless a host installs its own.
    static inline std::function<void(const std::string&)> showMessage;

    // Library point to engine point index (0 stays 0) and back.
    static uint16_t ToEngineIndex(XY point);
    static XY FromEngineIndex(uint16_t index);
    static int VerdictOfOwner(uint8_t owner);

private:
    void StartWorker(std::function<void()> work);
    // Facade map 1 from the owner map.
    static void WriteVerdicts(CJudgeBoard& map);

    int territoryTag = 0;
    XY togglePoint;
    std::mutex workersLock;
    std::vector<std::future<void>> workers;
};

} // namespace vantor
