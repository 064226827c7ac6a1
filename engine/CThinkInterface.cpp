/*
 * Carries calls from the library's points and colours to the engine, and brings results back as
 * points, verdicts or facade maps. The engine is one shared state guarded by one event: Hold takes
 * and frees it, and the worker operations hold it on their own threads and report through
 * PostToOwner. Direct calls such as Play and Think do not take the event, so their caller has to
 * hold it.
 */
#include "engine/CThinkInterface.h"

#include "board/EngineBoard.h"
#include "board/EngineState.h"
#include "engine/EngineGlue.h"
#include "engine/EngineJournal.h"
#include "engine/EngineTerritory.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <utility>

namespace vantor {

using engine::eng;

namespace {

// Centring offset of a smaller board on the engine's 20-column frame.
int CentringOffset() {
    // Codes 4 and 6 are what SizeCode gives for sizes 9 and 13. The offset is half the difference
    // to 19: (19 - 9) / 2 = 5 and (19 - 13) / 2 = 3.
    switch (eng.header.sizeCode) {
    case 4:
        return 5;
    case 6:
        return 3;
    default:
        return 0;
    }
}

// The engine numbers the sides the other way round: library colour 1 is its side 2, and colour 2
// its side 1.
uint8_t EngineSide(int colour) { return static_cast<uint8_t>(3 - colour); }

// Walks the library's board size, while ToEngineIndex centres by the engine's size code. The two
// are set separately and must describe the same board.
template <typename Fn> void ForEachPoint(Fn fn) {
    const int size = BoardGeometry::size;
    for (int y = 1; y <= size; ++y)
        for (int x = 1; x <= size; ++x)
            fn(XY::At(x, y));
}

// The per-point map the board map is read from: the side of each stone in the
// engine's own numbering, 0 for an empty point.
uint8_t EngineSideAt(XY p) {
    const uint8_t b = eng.board[CThinkInterface::ToEngineIndex(p)];
    return engine::IsChainValue(b) ? engine::ChainColour(b) : 0;
}

// Turns engine sides back into library colours: 2 becomes 1, and 1 falls to the default and
// becomes 2.
int BoardMapValue(uint8_t value) {
    switch (value) {
    case 0:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return 2;
    }
}

void ShowMessage(const std::string& text) {
    // Calling an empty std::function would throw, so the fallback is chosen here.
    if (CThinkInterface::showMessage)
        CThinkInterface::showMessage(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace

// One set of maps serves all fronts, so a later operation overwrites earlier results. k runs from
// 1 to 3; at() throws for anything else.
CJudgeBoard& CThinkInterface::FacadeMap(int k) {
    static std::array<CJudgeBoard, 3> maps;
    return maps.at(static_cast<std::size_t>(k - 1));
}

void CThinkInterface::GetBoardMap() {
    // A thread that already holds the event must not come here, as it would wait for itself.
    WaitIdle();
    CJudgeBoard& map = FacadeMap(1);
    map.ClearPoints();
    EngineListBookMoves(1);
    ForEachPoint([&map](XY p) { map.At(p) = BoardMapValue(EngineSideAt(p)); });
}

int CThinkInterface::CheckBoard(int mode, int /*unused*/) {
    WaitIdle();
    if (mode != 1)
        return 0;
    ForEachPoint([](XY p) {
        const uint8_t b = eng.board[ToEngineIndex(p)];
        FacadeMap(2).At(p) = b;
        // Even bytes are library colour 1, odd ones colour 2. A border byte leaves the point in
        // map 1 as it was.
        if (b == 0)
            FacadeMap(1).At(p) = 0;
        else if (b == 0xFF)
            ShowMessage(std::to_string(p.x()) + "," + std::to_string(p.y()) + "wrong in border");
        else
            FacadeMap(1).At(p) = b % 2 == 0 ? 1 : 2;
    });
    return 1;
}

uint16_t CThinkInterface::ToEngineIndex(XY point) {
    if (point.IsPass())
        return 0;
    const int d = CentringOffset();
    // On a 9 board d is 5, so point (3,4) becomes 3 + 5 + 20 * (4 + 5 - 1) = 168.
    return static_cast<uint16_t>(point.x() + d + engine::kFrameWidth * (point.y() + d - 1));
}

XY CThinkInterface::FromEngineIndex(uint16_t index) {
    if (index == 0)
        return XY();
    const int d = CentringOffset();
    // Reverses ToEngineIndex: on a 9 board 168 gives x = 8 - 5 = 3 and y = 8 + 1 - 5 = 4.
    return XY::At(static_cast<uint8_t>(index % engine::kFrameWidth - d),
                  static_cast<uint8_t>(index / engine::kFrameWidth + 1 - d));
}

// Owner 1 yields the verdict for colour 2 because the engine's sides are swapped. The two marked
// codes share one verdict, whichever side they belong to.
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

// Takes nothing, so another thread may enter the engine right after the return; work that must not
// overlap needs Hold.
void CComputerInterface::WaitIdle() {
    std::unique_lock lock(eventLock);
    signalledChanged.wait(lock, [this] { return signalled; });
}

// Not recursive: a holder that takes again waits for itself. Each take needs one release, which
// Held also gives when an exception leaves the scope.
void CComputerInterface::Hold(bool take) {
    std::unique_lock lock(eventLock);
    if (take) {
        signalledChanged.wait(lock, [this] { return signalled; });
        signalled = false;
        return;
    }
    // Still held: no one else can enter the engine while the waiting write runs.
    if (writeOnRelease) {
        const std::function<void()> write = std::move(writeOnRelease);
        // A moved-from std::function has unspecified content, so it is cleared explicitly;
        // otherwise the same write could run again at the next release.
        writeOnRelease = nullptr;
        // Runs under eventLock, so the write must not call this front's Hold, WaitIdle, IsBusy or
        // WriteWhenFree.
        write();
    }
    signalled = true;
    lock.unlock();
    // Waiters that only wait leave it signalled, so every waiter gets to look.
    signalledChanged.notify_all();
}

// An immediate write also runs under eventLock, which keeps takers out until it is finished.
void CComputerInterface::WriteWhenFree(std::function<void()> write) {
    const std::lock_guard lock(eventLock);
    if (signalled)
        write();
    else
        writeOnRelease = std::move(write);
}

int CComputerInterface::IsBusy() {
    const std::lock_guard lock(eventLock);
    return signalled ? 0 : 1;
}

void CThinkInterface::Initialize() {
    eng.header.mode = 0;
    EngineStart();
}

namespace {
// Meant for odd sizes: 19 gives 9 and 9 gives 4, but 10 would give 4 as well.
uint8_t SizeCode(int size) { return static_cast<uint8_t>((size - 1) >> 1); }
} // namespace

int CThinkInterface::NewGame(int size) {
    // Set before the run, because the new game copies the header, size code included, into the
    // game record.
    eng.header.sizeCode = SizeCode(size);
    EngineNewGame();
    return 1;
}

// The engine entry takes the level first. Both arguments are bytes, so exchanging them would still
// compile.
void CThinkInterface::NewEvent(int size, uint8_t level) { EngineNewEvent(level, SizeCode(size)); }

// Returns 1 when the engine made the play and 0 when it refused or abandoned it. A pass goes
// through as engine index 0.
int CThinkInterface::Play(int point, int colour) {
    const XY p(static_cast<uint16_t>(point));
    if (p.IsNone())
        return 0;
    return EnginePlay(EngineSide(colour), ToEngineIndex(p));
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
    // The same slot a new game fills from the header. EngineRestartGame reads the level back from
    // it, so without this write a restart would bring back the old one.
    eng.gameRecordHeader[4] = static_cast<uint8_t>(level);
    Journal().CellsWrittenOutside();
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

void CThinkInterface::WriteVerdicts(CJudgeBoard& map) {
    ForEachPoint([&map](XY p) { map.At(p) = VerdictOfOwner(eng.owner[ToEngineIndex(p)]); });
}

void CThinkInterface::FillOwnerCodes(CJudgeBoard& map) {
    map.ClearPoints();
    // Has to come before WriteVerdicts, which merely translates the owner codes the judgement left
    // in the engine.
    JudgeTerritory();
    WriteVerdicts(map);
}

void CThinkInterface::GetTerritoryMap(CJudgeBoard& map1, CJudgeBoard& map2, CJudgeBoard& map3) {
    FillOwnerCodes(map1);
    // The two further maps are engine maps that no routine fills.
    ForEachPoint([&](XY p) {
        map2.At(p) = 0;
        map3.At(p) = 0;
    });
}

// A notice already on its way may still reach the previous sink after this returns, since
// PostToOwner calls a copy.
void CGoInterface::SetOwner(NoticeSink sink) {
    const std::lock_guard lock(ownerLock);
    owner = std::move(sink);
}

void CGoInterface::PostToOwner(const EngineNotice& notice) {
    NoticeSink sink;
    {
        const std::lock_guard lock(ownerLock);
        // Copied under the lock but called outside it, so a sink may itself call SetOwner without
        // blocking.
        sink = owner;
    }
    if (sink)
        sink(notice);
}

CThinkInterface::~CThinkInterface() {
    std::vector<std::future<void>> running;
    {
        const std::lock_guard lock(workersLock);
        // The list is taken out so that the lock is free during the waits; a worker's sink that
        // starts another operation needs it. The waits keep this object alive while workers still
        // use it.
        running.swap(workers);
    }
    for (std::future<void>& worker : running)
        worker.wait();
}

void CThinkInterface::StartWorker(std::function<void()> work) {
    const std::lock_guard lock(workersLock);
    // Finished workers are dropped here so the list does not grow. Destroying an unfinished
    // std::async future would block, hence the test with a zero wait.
    std::erase_if(workers, [](const std::future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The async policy forces a thread of its own; a deferred task would not run until someone
    // waited for it.
    workers.push_back(std::async(std::launch::async, std::move(work)));
}

void CThinkInterface::ThinkAsync(int colour) {
    thinkColour = colour;
    StartWorker([this, colour] {
        XY chosen;
        {
            // The event is taken on the worker's thread, so operations started close together may
            // enter the engine in either order.
            const Held held(*this);
            Think(chosen, colour);
        }
        // Posted after the guard has ended, so the sink may take the engine itself.
        PostToOwner({EngineNotice::kThinkDone, static_cast<uint32_t>(colour), chosen.value});
    });
}

void CThinkInterface::SuggestAsync(int colour) {
    thinkColour = colour;
    StartWorker([this, colour] {
        XY suggested;
        {
            const Held held(*this);
            Suggest(suggested, colour);
        }
        PostToOwner({EngineNotice::kSuggestionDone, static_cast<uint32_t>(colour), suggested.value});
    });
}

// The event is free again once the map is made; signalling it a second time could
// only free it under a caller that took it meanwhile.
void CThinkInterface::TerritoryAsync(int tag) {
    territoryTag = tag;
    StartWorker([this, tag] {
        {
            const Held held(*this);
            GetTerritoryMap(FacadeMap(1), FacadeMap(2), FacadeMap(3));
        }
        PostToOwner({EngineNotice::kTerritoryDone, static_cast<uint32_t>(tag), 0});
    });
}

// The notice goes out while the engine is still held: a sink that reads map 1
// there sees this toggle's verdicts and no later operation's.
void CThinkInterface::ToggleAtPointAsync(int point) {
    togglePoint = XY(static_cast<uint16_t>(point));
    // The point is copied into the worker, so a later call that changes togglePoint does not
    // affect this one.
    StartWorker([this, p = togglePoint] {
        const Held held(*this);
        CJudgeBoard& map = FacadeMap(1);
        map.ClearPoints();
        EngineToggleJudgement(ToEngineIndex(p));
        WriteVerdicts(map);
        // As the event is still held, a sink that calls Hold or GetBoardMap on this thread would
        // wait forever.
        PostToOwner({EngineNotice::kToggleDone, 0, 0});
    });
}

} // namespace vantor
