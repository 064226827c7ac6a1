// Module 2: new-game setup, point conversions, the move list and saved copies.
#include "board/EngineBoard.h"

#include <algorithm>

namespace engine {

namespace {

// Two entries per liberty count, one for each colour, in the order of VirtualChainNumber, which
// goes up by 2 for each liberty.
constexpr uint8_t kVirtualLiberties[6] = {2, 2, 3, 3, 4, 4};
constexpr uint8_t kVirtualStatus[6] = {0x33, 0x33, 0xD3, 0xD3, 0xF1, 0xF1};

int Margin() { return 9 - eng.header.sizeCode; }

bool OnBoard(int x, int y) {
    const int m = Margin();
    return x >= 1 + m && x <= 19 - m && y >= 1 + m && y <= 19 - m;
}

uint8_t PointClass(int x, int y) {
    const int m = Margin();
    const int size = 19 - 2 * m;
    // Counts lines from the nearer edge: on a full board x = 17 gives min(17, 3) = 3, which with a
    // central y makes class 3.
    const int lineX = std::min(x - m, size + 1 - (x - m));
    const int lineY = std::min(y - m, size + 1 - (y - m));
    if (lineX == 1 && lineY == 1)
        return 0;
    const int line = std::min(lineX, lineY);
    return line == 1 ? 1 : line == 2 ? 2 : line <= 4 ? 3 : 4;
}

template <typename Fn> void ForEachFramePoint(Fn fn) {
    for (int p = 0; p < kFramePoints; ++p)
        fn(p, PointX(p), PointY(p));
}

void SetUpTimeControl() {
    // Comes to 450 / 3 * 16 = 2400.
    eng.time.phaseTimeBudget = ((3600 / 8) / 3) * 16;
    eng.time.phaseMoveBudget = 160;
    eng.time.timeUsed = 0;
    eng.time.margin = 0;
    eng.time.phase = 0;
    eng.time.perMoveTime = 0;
}

void ClearEvaluationState() {
    for (int p = 1; p <= kLastPoint; ++p) {
        eng.influence[p] = 0;
        eng.workingArea[p] = 0;
    }
    eng.stoneCounter = 0;
    eng.capturedColour1 = 0;
    eng.capturedColour2 = 0;
    eng.score = 0;
    eng.passPendingCount = 0;
    eng.selfAtariCount = 0xFF;
}

// Reads eng.board for the codes, so the board must have been laid out first.
void BuildPointMaps() {
    ForEachFramePoint([](int p, int x, int y) {
        const bool on = x != 0 && OnBoard(x, y);
        eng.pointFlags[p] = on ? 0 : 0xFF;
        eng.pointClass[p] = on ? PointClass(x, y) : kBorder;
    });
    eng.codes = CodeTable{};
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.board[p] != 0)
            continue;
        uint8_t cells[kRelativeCodes];
        BuildBorderCellsInto(p, cells);
        CodeEntry& entry = eng.codes[static_cast<std::size_t>(CodeEntryIndex(p))];
        entry.fill(0);
        // Four cells share a byte, two bits each, and a non-zero cell sets both bits: c = 5 puts
        // 0x0C into entry byte 1.
        for (int c = 0; c < kCodeCells; ++c)
            if (cells[c] != 0)
                entry[static_cast<std::size_t>(c >> 2)] |= static_cast<uint8_t>(3 << ((c & 3) * 2));
    }
    eng.emptyBoardCodes = eng.codes;
}

// Works from pointClass, so it has to follow BuildPointMaps.
void BuildMoveMaps() {
    static constexpr uint8_t kByClass[5] = {0, 0, 0, 0x38, 0x2D};
    ForEachFramePoint([](int p, int, int) {
        const uint8_t cls = eng.pointClass[p];
        eng.moveMap2[p] = cls <= 4 ? kByClass[cls] : 0x80;
    });
    static constexpr int kCornerPoints[8][2] = {{3, 3}, {4, 3}, {5, 3}, {3, 4},
                                                {4, 4}, {5, 4}, {3, 5}, {4, 5}};
    static constexpr int kRightPoints[8][2] = {{15, 3}, {16, 3}, {17, 3}, {15, 4},
                                               {16, 4}, {17, 4}, {16, 5}, {17, 5}};
    for (const auto* group : {kCornerPoints, kRightPoints})
        for (int i = 0; i < 8; ++i) {
            // The lists hold only upper points; 20 - y adds the mirrored lower one, so (3,3) also
            // sets (3,17).
            const int x = group[i][0], y = group[i][1];
            eng.moveMap2[PointIndex(x, y)] = 0x4A;
            eng.moveMap2[PointIndex(x, 20 - y)] = 0x4A;
        }
    for (int p = 1; p <= kLastPoint; ++p)
        eng.moveMap1[p] = eng.moveMap2[p];
}

} // namespace

void ResetChainTablesAndBoard() {
    EngineHeader& h = eng.header;
    h.groupTotalBytes[0] = h.groupTotalBytes[1] = 0;
    h.groupTotalWords[0] = h.groupTotalWords[1] = h.groupTotalWords[2] = 0;
    h.koPoint = 0;
    h.koColour = 0;
    h.captureCount = 0;
    ChainTables& t = eng.chains;
    std::fill(std::begin(t.liberties), std::end(t.liberties), 0);
    std::fill(std::begin(t.stones), std::end(t.stones), 0);
    std::fill(std::begin(t.status), std::end(t.status), kStatusFree);
    // Must follow the fills above, which would otherwise wipe these fixed one-stone entries.
    for (int i = 0; i < 6; ++i) {
        t.liberties[kFirstVirtualChain + i] = kVirtualLiberties[i];
        t.stones[kFirstVirtualChain + i] = 1;
        t.status[kFirstVirtualChain + i] = kVirtualStatus[i];
    }
    t.stones[0] = 1;
    ForEachFramePoint([](int p, int x, int y) {
        // Column 0 of the frame is border whatever the board size.
        eng.board[p] = x != 0 && OnBoard(x, y) ? 0 : kBorder;
    });
}

void ResetOpeningData() {
    std::fill(std::begin(eng.bookPointers), std::end(eng.bookPointers), 0);
    std::fill(std::begin(eng.bookWords), std::end(eng.bookWords), 0);
}

EngineResult SetUpBoard(EngineArgs) {
    SetUpTimeControl();
    ClearEvaluationState();
    // The order matters from here: the saved copy and the point maps read the board, the move maps
    // read the point classes, and MarkFullBoardPoints adds its bit to flags that BuildPointMaps
    // assigns afresh.
    ResetChainTablesAndBoard();
    eng.sideToMove = 2;
    eng.currentSide = 2;
    eng.saved.board = eng.board;
    BuildPointMaps();
    BuildMoveMaps();
    ResetOpeningData();
    MarkFullBoardPoints({});
    ResetReadingCache({});
    return Accepted();
}

EngineResult ResetReadingCache(EngineArgs) {
    eng.readingRecordCounter = 2;
    std::fill(std::begin(eng.readingResultTable), std::end(eng.readingResultTable), 0);
    for (int p = 0; p < kFramePoints; ++p)
        eng.readingCache[p] = 0;
    eng.generatorChosenPoint = 0;
    return Accepted();
}

EngineResult MarkFullBoardPoints(EngineArgs) {
    // Size code 9 is the 19 by 19 board; on smaller boards the flags stay as they are.
    if (eng.header.sizeCode == 9)
        for (int p = 1; p <= kLastPoint; ++p)
            if (eng.board[p] != kBorder)
                eng.pointFlags[p] |= 0x40;
    return Accepted();
}

uint16_t PointOfCoordinates(uint16_t coordinates) {
    // Both bytes are signed offsets from the centre, column low and row high. Offsets -9 and -9
    // give 1 + 0 = point 1, the first corner.
    const int u = static_cast<int8_t>(coordinates & 0xFF);
    const int v = static_cast<int8_t>(coordinates >> 8);
    return static_cast<uint16_t>((u + 10) + kFrameWidth * (v + 9));
}

uint16_t CoordinatesOfPoint(int p) {
    if (p < 1 || p > kLastPoint)
        return 0;
    // Undoes PointOfCoordinates; the casts keep negative offsets as two's complement bytes.
    const auto u = static_cast<uint8_t>(PointX(p) - 10);
    const auto v = static_cast<uint8_t>(PointY(p) - 10);
    return static_cast<uint16_t>((v << 8) | u);
}

EngineResult PointOfMove(EngineArgs in) {
    return Accepted(PointOfCoordinates(static_cast<uint16_t>(in.a)));
}

EngineResult MoveOfPoint(EngineArgs in) { return Accepted(CoordinatesOfPoint(in.a)); }

EngineResult AppendMoveEntry(EngineArgs in) {
    // The length counts bytes while the list holds 16-bit entries, hence the halved index and the
    // step of 2. A full list refuses the entry and stays unchanged.
    if (eng.moveListLength < 0 || eng.moveListLength >= kMoveListCapacityBytes)
        return Refused();
    eng.moveList[eng.moveListLength / 2] = static_cast<uint16_t>(in.a);
    eng.moveListLength = static_cast<int16_t>(eng.moveListLength + 2);
    return Accepted();
}

EngineResult AppendMoveOfColour(EngineArgs in) {
    // The colour goes above the low twelve bits: colour 2 at point 0x4A becomes 0x204A.
    return AppendMoveEntry({(in.a << 12) | in.b});
}

EngineResult SaveBoardState(EngineArgs) {
    eng.saved.header = eng.header;
    eng.saved.chains = eng.chains;
    eng.saved.board = eng.board;
    eng.saved.influence = eng.influence;
    return Accepted();
}

EngineResult SaveFullState(EngineArgs) {
    // Adds the code table to the board copy; SaveBoardState alone leaves the saved codes as they
    // were.
    SaveBoardState({});
    eng.saved.codes = eng.codes;
    return Accepted();
}

EngineResult ChainTouchesPoint(EngineArgs in) {
    for (int offset : kNeighbourOffset)
        if (eng.board[in.b + offset] == in.a)
            return Accepted(1);
    // A refusal here simply means that no neighbour of the point belongs to the chain.
    return Refused();
}

EngineResult InvalidateReadingCache(EngineArgs in) {
    struct Step {
        int dx, dy;
    };
    // Together with their mirror images these offsets cover the 5 by 5 square around p without its
    // four corners, 21 points counting p itself.
    static constexpr Step kNorth[6] = {{-1, -2}, {0, -2}, {1, -2}, {-1, -1}, {0, -1}, {1, -1}};
    static constexpr Step kWest[4] = {{-2, 0}, {-1, 0}, {-2, -1}, {-2, 1}};
    const int p = in.a;
    eng.currentDepth = eng.readingDepth;
    eng.readingCache[p] = 0xFF;
    auto mark = [p](int dx, int dy) { eng.readingCache[p + dx + kFrameWidth * dy] = 0xFF; };
    // Each side is marked only if the next point that way is not border, which keeps the two-step
    // offsets from running past the frame at the edge.
    if (eng.board[p - kFrameWidth] != kBorder)
        for (const Step& s : kNorth)
            mark(s.dx, s.dy);
    if (eng.board[p + kFrameWidth] != kBorder)
        for (const Step& s : kNorth)
            mark(s.dx, -s.dy);
    if (eng.board[p - 1] != kBorder)
        for (const Step& s : kWest)
            mark(s.dx, s.dy);
    if (eng.board[p + 1] != kBorder)
        for (const Step& s : kWest)
            mark(-s.dx, s.dy);
    return Accepted();
}

} // namespace engine
