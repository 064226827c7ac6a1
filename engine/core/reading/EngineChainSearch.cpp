// The chain reading search: a depth-first search on the live board that keeps
// the explored tree in a fixed buffer and undoes every line by replay.
#include "reading/EngineChainSearch.h"

#include "board/EngineBoard.h"
#include "board/EnginePointSet.h"

#include <algorithm>
#include <cstring>

namespace engine {

ReadingGenerators readingGenerators;

uint8_t ConvertResult(uint8_t result) {
    switch (result) {
    case kReadSuccess:
        return kReadFailure;
    case kReadFailure:
        return kReadSuccess;
    case kReadKoFirst:
        return kReadKoRetake;
    case kReadKoRetake:
        return kReadKoFirst;
    default:
        return result;
    }
}

namespace {
// Whether a node's entries all lie inside the tree buffer, so that they can be
// read and written without a bounds test each.
bool EntriesInBuffer(int node, int count) {
    return ChildEntry(node, 0) >= 0 && ChildEntry(node, count) <= kReadingTreeBytes;
}
} // namespace

int FindChild(int node, uint16_t point) {
    const int count = ChildCount(node);
    if (!EntriesInBuffer(node, count)) {
        for (int i = 0; i < count; ++i)
            if (ChildPoint(node, i) == point)
                return i;
        return -1;
    }
    const uint8_t* entry = eng.reading.tree.data() + ChildEntry(node, 0);
    for (int i = 0; i < count; ++i, entry += kChildBytes)
        if ((entry[0] | entry[1] << 8) == point)
            return i;
    return -1;
}

bool InsertChild(int node, int index, uint16_t point) {
    auto& tree = eng.reading.tree;
    const int count = ChildCount(node);
    const int end = ChildEntry(node, count);
    if (index < 0 || index > count || count >= 255 || end >= kChildAreaLimit ||
        end + kChildBytes > kReadingTreeBytes)
        return false;
    const int at = ChildEntry(node, index);
    uint8_t* data = tree.data();
    if (at < end)
        std::memmove(data + at + kChildBytes, data + at, static_cast<std::size_t>(end - at));
    data[at] = static_cast<uint8_t>(point);
    data[at + 1] = static_cast<uint8_t>(point >> 8);
    data[at + 2] = 0;
    data[at + 3] = 0;
    SetByteAt(tree, node + kNodeCount, static_cast<uint8_t>(count + 1));
    if (TreeSize() < end + kChildBytes)
        SetTreeSize(end + kChildBytes);
    return true;
}

bool AppendChild(int node, uint16_t point) {
    return InsertChild(node, ChildCount(node), point);
}

void RemoveChild(int node, int index) {
    auto& tree = eng.reading.tree;
    const int count = ChildCount(node);
    if (index < 0 || index >= count)
        return;
    const int end = ChildEntry(node, count);
    std::copy(tree.begin() + ChildEntry(node, index + 1), tree.begin() + end,
              tree.begin() + ChildEntry(node, index));
    SetByteAt(tree, node + kNodeCount, static_cast<uint8_t>(count - 1));
    if (TreeSize() == end)
        SetTreeSize(end - kChildBytes);
}

void MoveChild(int node, int from, int to) {
    const int count = ChildCount(node);
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    auto& tree = eng.reading.tree;
    const auto first = tree.begin() + ChildEntry(node, std::min(from, to));
    const auto last = tree.begin() + ChildEntry(node, std::max(from, to) + 1);
    if (from < to)
        std::rotate(first, first + kChildBytes, last);
    else
        std::rotate(first, last - kChildBytes, last);
}

namespace {
// Whether the reading snapshot was found to be the one the kept replays start
// from. Inside a root search only this module writes the snapshot, and every
// write drops the finding; outside one the engine may be copied whole, so a
// root search starts and ends without it.
bool snapshotChecked = false;

struct SnapshotCheckScope {
    SnapshotCheckScope() { snapshotChecked = false; }
    ~SnapshotCheckScope() { snapshotChecked = false; }
    SnapshotCheckScope(const SnapshotCheckScope&) = delete;
    SnapshotCheckScope& operator=(const SnapshotCheckScope&) = delete;
};
} // namespace

namespace {
// The pad rows around a board's frame are never written and hold the fill in
// every map, so copies and comparisons of boards take the frame alone.
void CopyFrame(ByteMap& to, const ByteMap& from) {
    std::memcpy(to.frame(), from.frame(), kFramePoints);
}
bool SameFrame(const ByteMap& a, const ByteMap& b) {
    return std::memcmp(a.frame(), b.frame(), kFramePoints) == 0;
}
} // namespace

void ReadingSnapshotWritten() {
    snapshotChecked = false;
}

namespace {
// The line whose replay a played move was just kept as, taken from the board and
// chain tables as they stand, while the search has neither played, replayed nor
// restored since. Between the two, a node is only filled: its generators' trials
// leave the board, liberties and stones as they found them and their marks go
// into the status table alone, so the first move of the node below compares the
// status table with its kept line's and takes the rest as the same.
int untouchedLine = -1;
uint64_t untouchedStamp = 0;

void ReadingBoardWritten() {
    untouchedLine = -1;
}
} // namespace

void TakeReadingSnapshot(ReadingSnapshot& snapshot) {
    if (&snapshot == &eng.reading.snapshot)
        ReadingSnapshotWritten();
    snapshot.koPoint = eng.header.koPoint;
    snapshot.koColour = eng.header.koColour;
    snapshot.captureCount = eng.header.captureCount;
    snapshot.side = eng.reading.side;
    snapshot.chains = eng.chains;
    CopyFrame(snapshot.board, eng.board);
}

void RestoreReadingSnapshot(const ReadingSnapshot& snapshot) {
    ReadingBoardWritten();
    eng.header.koPoint = snapshot.koPoint;
    eng.header.koColour = snapshot.koColour;
    eng.header.captureCount = snapshot.captureCount;
    eng.chains = snapshot.chains;
    CopyFrame(eng.board, snapshot.board);
}

namespace {
void ResetHistory() {
    eng.reading.history.cells.fill(4);
}
} // namespace

int StartReadingTree(uint8_t chain, uint8_t side, int zeroBytes) {
    ChainReading& r = eng.reading;
    r.chain = chain;
    r.side = side;
    for (int i = 0; i < zeroBytes; ++i)
        SetByteAt(r.tree, 2 + i, 0);
    SetByteAt(r.tree, 2 + zeroBytes, chain);
    SetByteAt(r.tree, 3 + zeroBytes, side);
    const int root = 4 + zeroBytes;
    SetTreeSize(root);
    r.nodeByteLimit = 4 * (root + eng.readingBudget);
    r.childByteLimit = r.nodeByteLimit;
    r.depth = 0;
    ResetHistory();
    return root;
}

void StartAttackReading(uint8_t chain) {
    ChainReading& r = eng.reading;
    r.side = OtherColour(ChainColour(chain)); // the snapshot keeps the side
    TakeReadingSnapshot(r.snapshot);
    StartReadingTree(chain, r.side, 4);
    CallSlot(215);
}

void StartDefenceReading(uint8_t chain, uint8_t attackResult) {
    eng.reading.rootAttackResult = attackResult;
    StartReadingTree(chain, ChainColour(chain), 2);
    CallSlot(215);
}

namespace {

// A node is a valid source when it lies inside the used tree; children always
// come after their parent, which bounds the walk.
bool IsTreeNode(const std::array<uint8_t, kReadingTreeBytes>& tree, int node) {
    return node >= 4 && node + kNodeHeaderBytes <= WordAt(tree, 0);
}

struct CopyStep {
    uint16_t source;
    uint16_t parent;  // store offset of the parent copy
    uint16_t patchAt; // store offset of the parent's child word
};
constexpr int kMaxCopySteps = kReadingTreeBytes / kNodeHeaderBytes + 1;

} // namespace

uint16_t CopyTreeToStore(const std::array<uint8_t, kReadingTreeBytes>& tree, int root) {
    auto& store = eng.reading.store;
    const int start = WordAt(store, 0);
    if (!IsTreeNode(tree, root) || start < 2)
        return 0;
    int free = start;
    auto fits = [&](int bytes) { return free + bytes < kTreeStoreBytes; }; // offsets stay 16-bit
    if (!fits(4))
        return 0;
    SetWordAt(store, free, 0);
    SetByteAt(store, free + 2, ByteAt(tree, root - 2));
    SetByteAt(store, free + 3, ByteAt(tree, root - 1));
    free += 4;
    // Every copy lies below the store's end once it fits, so it is written in place.
    uint8_t* out = store.data();
    const auto put = [out](int at, uint16_t word) {
        out[at] = static_cast<uint8_t>(word);
        out[at + 1] = static_cast<uint8_t>(word >> 8);
    };
    const int treeSize = WordAt(tree, 0);
    static CopyStep steps[kMaxCopySteps];
    int pending = 0;
    steps[pending++] = {static_cast<uint16_t>(root), 0, 0};
    while (pending > 0) {
        const CopyStep step = steps[--pending];
        const int node = step.source;
        const int explored =
            std::min(ByteAt(tree, node + kNodeExplored), ByteAt(tree, node + kNodeCount));
        const int bytes = kNodeHeaderBytes + kChildBytes * explored;
        if (!fits(bytes))
            return 0;
        const int copy = free;
        free += bytes;
        if (step.patchAt != 0)
            put(step.patchAt, static_cast<uint16_t>(copy));
        put(copy + kNodeParent, step.parent);
        out[copy + kNodeResult] = ByteAt(tree, node + kNodeResult);
        out[copy + kNodeCount] = static_cast<uint8_t>(explored);
        out[copy + kNodeExplored] = static_cast<uint8_t>(explored);
        const bool inTree = node + bytes <= kReadingTreeBytes;
        for (int i = 0; i < explored; ++i) {
            const int entry = node + kNodeHeaderBytes + kChildBytes * i;
            const int target = copy + kNodeHeaderBytes + kChildBytes * i;
            const uint8_t* in = tree.data() + entry;
            const int point = inTree ? in[0] | in[1] << 8 : WordAt(tree, entry);
            const int child = inTree ? in[2] | in[3] << 8 : WordAt(tree, entry + 2);
            put(target, static_cast<uint16_t>(point));
            put(target + 2, 0);
            if (child > node && child + kNodeHeaderBytes <= treeSize && pending < kMaxCopySteps)
                steps[pending++] = {static_cast<uint16_t>(child), static_cast<uint16_t>(copy),
                                    static_cast<uint16_t>(target + 2)};
        }
    }
    SetWordAt(store, 0, static_cast<uint16_t>(free));
    return static_cast<uint16_t>(start);
}

int TrialLiberties(int point, uint8_t colour) {
    const uint16_t koPoint = eng.header.koPoint;
    const uint8_t koColour = eng.header.koColour;
    const uint8_t captureCount = eng.header.captureCount;
    const EngineResult trial = CallSlot(39, point, colour);
    eng.header.koPoint = koPoint;
    eng.header.koColour = koColour;
    eng.header.captureCount = captureCount;
    return trial.refused ? -1 : eng.playResultLiberties;
}

void SaveAttackTree() {
    const int used = std::clamp(TreeSize(), 0, kReadingTreeBytes);
    std::copy(eng.reading.tree.begin(), eng.reading.tree.begin() + used,
              eng.reading.savedAttackTree.begin());
}

namespace {

enum class NodeKind { Attack, Defence, WeakDefence };

// The moves of the line from the root to the current node, for the replay.
uint16_t pathPoint[kMaxReadingDepth + 1];
uint8_t pathSide[kMaxReadingDepth + 1];

// Every move written into the line stamps the line up to it afresh, so a kept
// replay that carries the stamp the line's first n moves have now was kept on
// these very moves. A stamp tells only for the moves written in order since the
// last write below them (a depth set from outside skips some); where it cannot
// tell, the kept replay is not used and the line is replayed.
uint64_t pathStamp[kMaxReadingDepth + 1];
uint64_t lastPathStamp = 0;
int stampedMoves = 0;

void SetPathMove(int index, uint16_t point, uint8_t side) {
    pathPoint[index] = point;
    pathSide[index] = side;
    pathStamp[index + 1] = ++lastPathStamp;
    if (index <= stampedMoves)
        stampedMoves = index + 1;
}

bool StampedLine(uint64_t stamp, int moves) {
    return moves <= stampedMoves && stamp == pathStamp[moves];
}

bool IsJudgingRoot() {
    return eng.reading.depth == 0 && eng.reading.callerFlag == 0;
}

int ReadingLiberties() {
    const uint8_t chain = eng.reading.chain;
    return IsTableChain(chain) ? eng.chains.liberties[chain] : 0;
}

// The ko point binds only the side whose retake it forbids; the capturer may
// still fill it.
bool IsForbiddenKo(uint16_t point, uint8_t side) {
    return eng.header.koPoint != 0 && point == eng.header.koPoint && side == eng.header.koColour;
}

void ClearKo() {
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
}

// Plays for the reading with the reading chain as the chain of interest, so that
// a merge keeps its number; the replay plays the same way and so rebuilds the
// same numbers.
bool PlayReadingMove(uint16_t point, uint8_t side) {
    ReadingBoardWritten();
    if (point == kPassMove) {
        ClearKo();
        return true;
    }
    const uint8_t interest = eng.chainOfInterest;
    eng.chainOfInterest = eng.reading.chain;
    const EngineResult play = CallSlot(41, point, side);
    eng.chainOfInterest = interest;
    return !play.refused && eng.playResultLiberties > 0;
}

void ReplayLine();

// A move of the search on a crowded board may find no chain number left; the
// play then stops half done, so the line is rebuilt and the move counts as
// refused rather than abandoning the whole judgement.
bool PlaySearchMove(uint16_t point, uint8_t side) {
    const uint8_t interest = eng.chainOfInterest;
    try {
        return PlayReadingMove(point, side);
    } catch (const EngineAbandoned&) {
        eng.chainOfInterest = interest;
        ReplayLine();
        return false;
    }
}

// What a replay of the line's first moves leaves, kept by their count: a node
// replays its line after every child and a child's line starts with its
// parent's, so a replay starts from the longest kept start of the line and plays
// only the rest. A kept replay holds while the snapshot, its moves and what a
// play reads besides the board and chains stay the same; it holds everything a
// reading play writes.
struct ReplayedLine {
    bool kept = false;
    bool played = false; // a move was played, not only passed
    uint64_t stamp = 0; // the stamp of its moves when it was kept
    uint8_t chain = 0, origin = 0, mode = 0, sizeCode = 0;
    uint16_t koPoint = 0;
    uint8_t koColour = 0, captureCount = 0;
    ChainTables chains;
    ByteMap board;
    PlayScratch play;
    uint8_t playResultLiberties = 0, lastPlayResult = 0, trialFlag = 0, updateCodesFlag = 0;
};

ReplayedLine replayed[kMaxReadingDepth + 1];
ReadingSnapshot replayedFrom; // the snapshot the kept replays start from
// The line length whose kept replay the last replay left on the board, or -1.
int replayLeftLine = -1;

// The chain tables are plain bytes, so each comparison is one pass over memory.
static_assert(sizeof(ChainTables) == 3 * kChainCount);
bool SameChainsAndBoard(const ChainTables& chains, const ByteMap& board, const ChainTables& other,
                        const ByteMap& otherBoard) {
    return std::memcmp(&chains, &other, sizeof chains) == 0 && SameFrame(board, otherBoard);
}

bool SameSnapshot(const ReadingSnapshot& a, const ReadingSnapshot& b) {
    return a.koPoint == b.koPoint && a.koColour == b.koColour && a.captureCount == b.captureCount &&
           SameChainsAndBoard(a.chains, a.board, b.chains, b.board);
}

// Inline: the replay tries it on every shorter line until one holds.
[[gnu::always_inline]] inline bool HoldsFor(const ReplayedLine& line, int moves) {
    return line.kept && line.chain == eng.reading.chain && line.origin == eng.playOriginFlag &&
           line.mode == eng.header.mode && line.sizeCode == eng.header.sizeCode &&
           StampedLine(line.stamp, moves);
}

void KeepReplay(int moves, bool played) {
    ReplayedLine& line = replayed[moves];
    line.stamp = pathStamp[moves];
    line.chain = eng.reading.chain;
    line.origin = eng.playOriginFlag;
    line.mode = eng.header.mode;
    line.sizeCode = eng.header.sizeCode;
    line.koPoint = eng.header.koPoint;
    line.koColour = eng.header.koColour;
    line.captureCount = eng.header.captureCount;
    line.chains = eng.chains;
    CopyFrame(line.board, eng.board);
    line.played = played;
    line.play = eng.play;
    line.playResultLiberties = eng.playResultLiberties;
    line.lastPlayResult = eng.lastPlayResult;
    line.trialFlag = eng.trialFlag;
    line.updateCodesFlag = eng.updateCodesFlag;
    line.kept = true;
}

void KeepPlayResults(ReplayedLine& line, const ReplayedLine& from) {
    line.play = from.play;
    line.playResultLiberties = from.playResultLiberties;
    line.lastPlayResult = from.lastPlayResult;
    line.trialFlag = from.trialFlag;
    line.updateCodesFlag = from.updateCodesFlag;
}

void RestoreReplay(const ReplayedLine& line, bool withBoard) {
    if (withBoard) {
        eng.header.koPoint = line.koPoint;
        eng.header.koColour = line.koColour;
        eng.header.captureCount = line.captureCount;
        eng.chains = line.chains;
        CopyFrame(eng.board, line.board);
    }
    if (!line.played)
        return;
    eng.play = line.play;
    eng.playResultLiberties = line.playResultLiberties;
    eng.lastPlayResult = line.lastPlayResult;
    eng.trialFlag = line.trialFlag;
    eng.updateCodesFlag = line.updateCodesFlag;
}

// The kept replays start from the reading snapshot; another snapshot drops them.
void KeepReplaysFromSnapshot() {
    if (snapshotChecked)
        return;
    snapshotChecked = true;
    if (SameSnapshot(eng.reading.snapshot, replayedFrom))
        return;
    for (ReplayedLine& line : replayed)
        line.kept = false;
    replayedFrom = eng.reading.snapshot;
}

// The moves being read below the current node, counted from the root search.
// Inside one, a node's last replay is followed at once by its parent's, which
// sets the board, chains and ko whole: a kept replay then only needs to leave
// its play results, which the parent's replay reads.
int movesBeingRead = 0;

struct MoveBeingRead {
    MoveBeingRead() { ++movesBeingRead; }
    ~MoveBeingRead() { --movesBeingRead; }
    MoveBeingRead(const MoveBeingRead&) = delete;
    MoveBeingRead& operator=(const MoveBeingRead&) = delete;
};

struct RootSearch {
    const int outer = movesBeingRead;
    RootSearch() { movesBeingRead = 0; }
    ~RootSearch() { movesBeingRead = outer; }
    RootSearch(const RootSearch&) = delete;
    RootSearch& operator=(const RootSearch&) = delete;
};

void ReplayLine(bool parentReplaysNext) {
    ReadingBoardWritten();
    const int moves = std::min<int>(eng.reading.depth, kMaxReadingDepth);
    // Plays from outside the search write the move list, which a kept replay
    // would not do again.
    const bool keep = eng.playOriginFlag == 0;
    if (keep || moves > 0)
        KeepReplaysFromSnapshot();
    int start = keep ? moves : 0;
    while (start > 0 && !HoldsFor(replayed[start], start))
        --start;
    bool played = false;
    const bool boardLeft = parentReplaysNext && start == moves && movesBeingRead > 0;
    if (start > 0) {
        RestoreReplay(replayed[start], !boardLeft);
        played = replayed[start].played;
    } else {
        RestoreReadingSnapshot(eng.reading.snapshot);
    }
    for (int d = start; d < moves; ++d) {
        PlayReadingMove(pathPoint[d], pathSide[d]);
        played = played || pathPoint[d] != kPassMove;
    }
    if (keep && start < moves)
        KeepReplay(moves, played);
    replayLeftLine = keep && !boardLeft ? moves : -1;
}

void ReplayLine() {
    ReplayLine(false);
}

// A stone's play sets the capture count before it reads it, and a refused play
// is never kept, so the count left by the generators' trials matters only to a
// pass, which keeps it.
template <typename Line> bool SameKo(const Line& line, uint16_t move) {
    return line.koPoint == eng.header.koPoint && line.koColour == eng.header.koColour &&
           (move != kPassMove || line.captureCount == eng.header.captureCount);
}

template <typename Line> bool SameBoardAndChains(const Line& line, uint16_t move) {
    return SameKo(line, move) && SameChainsAndBoard(line.chains, line.board, eng.chains, eng.board);
}

// Whether the board, chains and ko are those of the kept replay of the line so
// far, as far as `move` reads them: a node's first move is played on what its
// search left, not on a replay.
bool OnKeptLine(uint16_t move) {
    const int moves = eng.reading.depth;
    if (eng.playOriginFlag != 0)
        return false;
    KeepReplaysFromSnapshot();
    if (moves == 0)
        return SameBoardAndChains(eng.reading.snapshot, move);
    if (!HoldsFor(replayed[moves], moves))
        return false;
    const ReplayedLine& line = replayed[moves];
    if (untouchedLine == moves && untouchedStamp == pathStamp[moves])
        return SameKo(line, move) &&
               std::memcmp(line.chains.status, eng.chains.status, sizeof line.chains.status) == 0;
    return SameBoardAndChains(line, move);
}

// A move played on the board of the kept replay of its line leaves what the
// replay of the longer line would, which the node below would otherwise make
// again: it is kept as that replay. A pass only clears the ko, so its replay
// leaves the play results of the shorter line's replay, not those of the
// generators' trials now in the scratch.
void KeepPlayedMove(uint16_t move) {
    if (eng.playOriginFlag != 0)
        return;
    const int moves = eng.reading.depth;
    untouchedLine = moves + 1;
    untouchedStamp = pathStamp[moves + 1];
    if (move != kPassMove) {
        KeepReplay(moves + 1, true);
        return;
    }
    const bool played = moves > 0 && replayed[moves].played;
    KeepReplay(moves + 1, played);
    if (played)
        KeepPlayResults(replayed[moves + 1], replayed[moves]);
}

// Writes an empty node at the tree size; 0 when the tree has no room for it.
// Inline: every child searched takes one.
[[gnu::always_inline]] inline int AllocateNode(int parent) {
    const int node = TreeSize();
    if (node < 4 || node + kNodeHeaderBytes > kReadingTreeBytes)
        return 0;
    auto& tree = eng.reading.tree;
    SetWordAt(tree, node + kNodeParent, static_cast<uint16_t>(parent));
    SetByteAt(tree, node + kNodeResult, 0);
    SetByteAt(tree, node + kNodeCount, 0);
    SetByteAt(tree, node + kNodeExplored, 0);
    SetTreeSize(node + kNodeHeaderBytes);
    return node;
}

uint8_t Finish(int node, uint8_t result) {
    SetByteAt(eng.reading.tree, node + kNodeResult, result);
    return result;
}

void PrepareNode(int node) {
    eng.reading.node = static_cast<uint16_t>(node);
    eng.reading.prioritySlots = 0;
}

// Runs a move generator for the node. A generator's own play may find no chain
// number left on a crowded board; the node then keeps no candidate and is
// inconclusive, and the line is rebuilt from the snapshot.
bool Generate(void (*generator)(), int node) {
    if (generator == nullptr)
        return true;
    const uint8_t interest = eng.chainOfInterest;
    try {
        generator();
        return true;
    } catch (const EngineAbandoned&) {
        eng.chainOfInterest = interest;
        ReplayLine();
        SetByteAt(eng.reading.tree, node + kNodeCount, 0);
        SetTreeSize(node + kNodeHeaderBytes);
        return false;
    }
}

// The budget check on entry to a searcher that expands children.
bool OverBudget(int node) {
    return eng.reading.depth >= kMaxReadingDepth ||
           node + kNodeHeaderBytes >= eng.reading.childByteLimit;
}

// Bytes the next child may use; false when the node has no room left.
bool AssignChildBudget(int count, int index) {
    ChainReading& r = eng.reading;
    if (IsJudgingRoot()) {
        const int base = eng.readingBudget;
        const int share = count > 4 ? std::min((1024 / count) * 32, base) : base;
        r.childByteLimit = std::min(TreeSize() + share, r.nodeByteLimit);
        return true;
    }
    const int room = r.nodeByteLimit - kNodeHeaderBytes - TreeSize();
    if (room < 0)
        return false;
    if (room < 512) {
        r.childByteLimit = r.nodeByteLimit;
        return true;
    }
    const int remaining = count - index;
    const int held = remaining > 2 ? room / 2 : remaining == 2 ? room / 3 : 0;
    r.childByteLimit = r.nodeByteLimit - held;
    return true;
}

// Deep in the tree a quiet move is only played when it has worked before or lies
// next to the fight.
bool PassesHistory(int point) {
    const ChainReading& r = eng.reading;
    if (r.history[point] > 0)
        return true;
    const uint8_t owner = ChainColour(r.chain);
    for (int offset : kNeighbourOffset) {
        const uint8_t value = eng.board[point + offset];
        if (!IsChainValue(value))
            continue;
        if (value == r.chain || ChainColour(value) == owner)
            return true;
        if (ChainColour(value) != r.side && IsTableChain(value) && eng.chains.liberties[value] == 1)
            return true;
    }
    return false;
}

void CountHistory(uint16_t point, uint8_t result) {
    if (point == kPassMove || point < 1 || point > kLastPoint)
        return;
    int8_t& mark = eng.reading.history[point];
    if ((result & 0x80) == 0) {
        if (mark < 127)
            ++mark;
    } else if (mark > -128) {
        --mark;
    }
}

uint8_t ParentView(int node, int index) {
    const int child = ChildNode(node, index);
    return child == 0 ? kReadUndecided : ConvertResult(NodeResult(child));
}

void SwapChildren(int node, int a, int b) {
    auto& tree = eng.reading.tree;
    const int ea = ChildEntry(node, a), eb = ChildEntry(node, b);
    std::swap_ranges(tree.begin() + ea, tree.begin() + ea + kChildBytes, tree.begin() + eb);
}

uint8_t AttackChainAt(int node);
uint8_t DefendChainAt(int node);
uint8_t DefendOneLibertyAt(int node, bool root);

// Plays one candidate and runs the other side's search; the result is in this
// node's view.
uint8_t SearchMove(int child, uint16_t move, NodeKind kind, bool afterReplay) {
    ChainReading& r = eng.reading;
    const bool attack = kind == NodeKind::Attack;
    if (move != kPassMove && IsForbiddenKo(move, r.side))
        return kReadKoRetake;
    if (r.depth >= kMaxReadingDepth)
        return kReadExhausted;
    if (move != kPassMove && (move < 1 || move > kLastPoint))
        return kReadFailure;
    if (move != kPassMove && !PassesHistory(move))
        return attack ? kReadFailure : kReadUndecided;
    // After a replay the board is that replay's; before the first, it is checked.
    const bool onKeptLine = afterReplay ? replayLeftLine == r.depth : OnKeptLine(move);
    if (!PlaySearchMove(move, r.side))
        return kReadFailure;
    SetPathMove(r.depth, move, r.side);
    const int liberties = ReadingLiberties();
    if (!attack) {
        if (liberties < 2)
            return kReadFailure;
        if (liberties >= 4 || (liberties == 3 && r.depth > eng.readingDepth))
            return kReadSuccess;
    }
    // Only a node that reads on replays its line.
    if (onKeptLine)
        KeepPlayedMove(move);
    const MoveBeingRead reading;
    ++r.depth;
    r.side = OtherColour(r.side);
    const uint8_t result = !attack         ? AttackChainAt(child)
                           : liberties < 2 ? DefendOneLibertyAt(child, false)
                                           : DefendChainAt(child);
    r.side = OtherColour(r.side);
    --r.depth;
    return ConvertResult(result);
}

uint8_t SearchChildren(int node, NodeKind kind) {
    ChainReading& r = eng.reading;
    const int count = ChildCount(node);
    // Candidates that did not fit are dropped as though never generated: a node
    // left without any fails like one that had none.
    if (count == 0)
        return Finish(node, kReadFailure);
    const bool searchAll = IsJudgingRoot() || kind == NodeKind::WeakDefence;
    for (int k = 0; k < count; ++k) {
        if (!AssignChildBudget(count, k))
            return Finish(node, kReadExhausted);
        if (r.depth < 4)
            ResetHistory();
        const int child = AllocateNode(node);
        if (child == 0)
            return Finish(node, kReadExhausted);
        SetWordAt(r.tree, ChildEntry(node, k) + 2, static_cast<uint16_t>(child));
        SetByteAt(r.tree, node + kNodeExplored, static_cast<uint8_t>(k));
        const uint16_t move = ChildPoint(node, k);
        const uint8_t result = SearchMove(child, move, kind, k > 0);
        SetByteAt(r.tree, child + kNodeResult, ConvertResult(result));
        SetByteAt(r.tree, node + kNodeExplored, static_cast<uint8_t>(k + 1));
        CountHistory(move, result);
        const bool last = k == count - 1 || (result == kReadSuccess && !searchAll);
        ReplayLine(last);
        if (last)
            break;
    }
    return Finish(node, ChooseNodeResult(node));
}

bool JoinsReadingChain() {
    const PlayScratch& play = eng.play;
    for (int i = 0; i < play.joinedCount && i < 4; ++i)
        if (play.joined[i].chain == eng.reading.chain)
            return true;
    return false;
}

// The reading chain's liberties after the move just tried. A move that does not join
// the chain stands on none of its liberties; it can only add the points of the chains
// it captures that lie beside the chain.
int ReadingLibertiesAfterTrial(int trialLiberties, int before) {
    if (JoinsReadingChain())
        return trialLiberties;
    const PlayScratch& play = eng.play;
    int gained = 0;
    PointSet beside; // the points next to the reading chain, once a capture needs them
    bool besideFound = false;
    for (int i = 0; i < play.touchedCount && i < 4; ++i) {
        const uint8_t captured = play.touched[i].chain;
        if (play.touched[i].liberties != 0 || IsVirtualChain(captured))
            continue;
        if (!besideFound) {
            beside = PointsTouching(eng.board, eng.reading.chain);
            besideFound = true;
        }
        PointSet taken = PointsHolding(eng.board, captured);
        taken &= beside;
        gained += taken.Count();
    }
    return before + gained;
}

// Drops the defender's moves that cannot help before the node is expanded.
void FilterDefenceCandidates(int node) {
    const ChainReading& r = eng.reading;
    const int before = ReadingLiberties();
    const int escape = r.depth > eng.readingDepth ? 3 : 4;
    for (int i = 0; i < ChildCount(node);) {
        const uint16_t point = ChildPoint(node, i);
        if (point == kPassMove || IsForbiddenKo(point, r.side)) {
            ++i;
            continue;
        }
        const int liberties = TrialLiberties(point, r.side);
        if (liberties <= 0) {
            RemoveChild(node, i);
            continue;
        }
        const bool joins = JoinsReadingChain();
        if (joins && liberties == 1) {
            if (before == 1) {
                RemoveChild(node, i);
                continue;
            }
            const auto follow = static_cast<uint16_t>(CallSlot(104, point, r.side).value);
            if (follow == 0) {
                ++i;
                continue;
            }
            RemoveChild(node, i);
            if (FindChild(node, follow) < 0) {
                InsertChild(node, 0, follow);
                ++i;
            }
            continue;
        }
        if (r.depth >= 1 && ReadingLibertiesAfterTrial(liberties, before) >= escape) {
            MoveChild(node, i, 0);
            break;
        }
        ++i;
    }
}

// Runs `body` with the parent's child budget as this node's budget.
template <typename Body> uint8_t WithNodeBudget(Body body) {
    ChainReading& r = eng.reading;
    const int32_t saved = r.nodeByteLimit;
    r.nodeByteLimit = r.childByteLimit;
    const uint8_t result = body();
    r.nodeByteLimit = saved;
    return result;
}

uint8_t AttackChainAt(int node) {
    ChainReading& r = eng.reading;
    if (OverBudget(node))
        return Finish(node, kReadExhausted);
    return WithNodeBudget([&] {
        r.escapeLimit = r.depth >= eng.readingDepth ? 3 : 4;
        CallSlot(9);
        PrepareNode(node);
        const int liberties = std::clamp(ReadingLiberties(), 1, 4);
        CallSlot(206, r.chain, liberties);
        r.extensionCount = 0;
        if (readingGenerators.rankExtensions)
            readingGenerators.rankExtensions(liberties);
        const auto escapes = [&](int i) {
            return i<r.extensionCount&& static_cast<int8_t>(r.extensionLiberties[i])> r.escapeLimit;
        };
        if (r.depth > 0 && escapes(1))
            return Finish(node, kReadFailure);
        if (r.depth > 0 && escapes(0))
            AppendChild(node, r.extensions[0]);
        else if (!Generate(readingGenerators.attackCandidates, node))
            return Finish(node, kReadExhausted);
        return SearchChildren(node, NodeKind::Attack);
    });
}

uint8_t DefendChainAt(int node) {
    ChainReading& r = eng.reading;
    if (OverBudget(node))
        return Finish(node, kReadExhausted);
    return WithNodeBudget([&] {
        CallSlot(9);
        PrepareNode(node);
        r.escapeLimit = r.depth > eng.readingDepth ? 3 : 4;
        if (!Generate(readingGenerators.defenceCandidates, node))
            return Finish(node, kReadExhausted);
        if (r.depth > 0 || (r.callerFlag == 0 && r.rootAttackResult == kReadKoRetake))
            AppendChild(node, kPassMove);
        FilterDefenceCandidates(node);
        return SearchChildren(node, NodeKind::Defence);
    });
}

void OrderByScore(int node) {
    const int count = ChildCount(node);
    if (count < 2 || !readingGenerators.orderingScore)
        return;
    uint8_t scores[256];
    for (int i = 0; i < count; ++i) {
        const uint16_t point = ChildPoint(node, i);
        scores[i] = point == kPassMove ? 0 : readingGenerators.orderingScore(point);
    }
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && scores[j] > scores[j - 1]; --j) {
            std::swap(scores[j], scores[j - 1]);
            SwapChildren(node, j, j - 1);
        }
}

uint8_t DefendOneLibertyBody(int node, bool root) {
    ChainReading& r = eng.reading;
    if (!root)
        CallSlot(9);
    PrepareNode(node);
    if (ReadingLiberties() == 0)
        return Finish(node, kReadFailure);
    if (readingGenerators.oneLibertyDefenceCandidates) {
        if (!Generate(readingGenerators.oneLibertyDefenceCandidates, node))
            return Finish(node, kReadExhausted);
    } else {
        const EngineResult liberty = CallSlot(206, r.chain, 1);
        if (!liberty.refused && AppendChild(node, static_cast<uint16_t>(liberty.value)))
            r.prioritySlots = 1;
    }
    if (root)
        OrderByScore(node);
    FilterDefenceCandidates(node);
    return SearchChildren(node, NodeKind::Defence);
}

uint8_t DefendOneLibertyAt(int node, bool root) {
    if (root)
        return DefendOneLibertyBody(node, true);
    if (OverBudget(node))
        return Finish(node, kReadExhausted);
    return WithNodeBudget([&] { return DefendOneLibertyBody(node, false); });
}

uint8_t DefendWeakChainAt(int node) {
    ChainReading& r = eng.reading;
    return WithNodeBudget([&] {
        CallSlot(9);
        PrepareNode(node);
        if (!Generate(readingGenerators.weakChainCandidates, node))
            return Finish(node, kReadExhausted);
        const bool koAttack = IsTableChain(r.chain) && (eng.chains.status[r.chain] >> 4) == 3;
        if (r.depth > 0 || koAttack)
            AppendChild(node, kPassMove);
        FilterDefenceCandidates(node);
        return SearchChildren(node, NodeKind::WeakDefence);
    });
}

uint8_t AttackOneLibertyAt(int node) {
    const ChainReading& r = eng.reading;
    PrepareNode(node);
    const EngineResult liberty = CallSlot(206, r.chain, 1);
    if (liberty.refused)
        return Finish(node, kReadFailure);
    const uint8_t result = TestDirectCapture(r.chain);
    if (AppendChild(node, static_cast<uint16_t>(liberty.value))) {
        const int child = AllocateNode(node);
        if (child != 0) {
            SetWordAt(eng.reading.tree, ChildEntry(node, 0) + 2, static_cast<uint16_t>(child));
            SetByteAt(eng.reading.tree, child + kNodeResult, ConvertResult(result));
            SetByteAt(eng.reading.tree, node + kNodeExplored, 1);
        }
    }
    return Finish(node, result);
}

// A root search builds its node at the tree size; 0xF8 when the tree is full.
template <typename Search> uint8_t AtRoot(Search search) {
    const SnapshotCheckScope scope;
    ReadingBoardWritten();
    const RootSearch root;
    const int node = AllocateNode(0);
    return node == 0 ? kReadExhausted : search(node);
}

int CountJoinedNeighbours(int stone) {
    const PlayScratch& play = eng.play;
    int count = 0;
    for (int offset : kNeighbourOffset) {
        const uint8_t value = eng.board[stone + offset];
        for (int i = 0; i < play.joinedCount && i < 4; ++i)
            if (IsChainValue(value) && play.joined[i].chain == value) {
                ++count;
                break;
            }
    }
    return count;
}

} // namespace

uint8_t ChooseNodeResult(int node) {
    const bool strict = eng.reading.callerFlag < 2;
    bool held = false;
    uint8_t value = kReadUndecided;
    const int explored = ExploredCount(node);
    for (int i = 0; i < explored; ++i) {
        const uint8_t result = ParentView(node, i);
        if (result == kReadUndecided)
            continue;
        if (held) {
            if (result >= value)
                continue;
            if (strict &&
                (result == kReadExhausted || (result == kReadFailure && value == kReadExhausted)))
                continue;
        }
        held = true;
        value = result;
        if (i != 0)
            SwapChildren(node, 0, i);
    }
    return value;
}

uint8_t TestDirectCapture(uint8_t chain) {
    if (!IsTableChain(chain) || eng.chains.liberties[chain] == 0)
        return kReadFailure;
    const EngineResult found = CallSlot(206, chain, 1);
    if (found.refused)
        return kReadFailure;
    const int liberty = found.value;
    const uint8_t attacker = OtherColour(ChainColour(chain));
    if (IsForbiddenKo(static_cast<uint16_t>(liberty), attacker))
        return kReadKoRetake;
    if (eng.chains.stones[chain] > 1)
        return kReadSuccess;
    int stone = 0;
    for (int offset : kNeighbourOffset)
        if (eng.board[liberty + offset] == chain)
            stone = liberty + offset;
    const int liberties = TrialLiberties(liberty, attacker);
    if (liberties < 0 || stone == 0)
        return kReadFailure;
    if (liberties > 1)
        return kReadSuccess;
    if (eng.play.joinedCount == 0)
        return kReadKoFirst;
    const int held = CountJoinedNeighbours(stone);
    if (held == 0)
        return kReadSuccess;
    if (held == 1) {
        // Played out and taken back from a copy of its own, so that a caller
        // without a current reading snapshot keeps its board.
        ReadingSnapshot before;
        TakeReadingSnapshot(before);
        PlayReadingMove(static_cast<uint16_t>(liberty), attacker);
        RestoreReadingSnapshot(before);
    }
    return kReadFailure;
}

uint8_t SearchAttackOneLiberty() {
    return AtRoot(AttackOneLibertyAt);
}
uint8_t SearchDefendOneLiberty() {
    return AtRoot([](int node) { return DefendOneLibertyAt(node, true); });
}
uint8_t SearchDefendOneLibertyNode() {
    return AtRoot([](int node) { return DefendOneLibertyAt(node, false); });
}
uint8_t SearchAttackChain() {
    return AtRoot(AttackChainAt);
}
uint8_t SearchDefendChain() {
    return AtRoot(DefendChainAt);
}
uint8_t SearchDefendWeakChain() {
    return AtRoot(DefendWeakChainAt);
}

namespace {

EngineResult StartReadingFromModule(EngineArgs in, bool attack) {
    ChainReading& r = eng.reading;
    const int number = in.a != 0 ? in.a : r.chain;
    if (!IsTableChain(number))
        return Refused();
    const auto chain = static_cast<uint8_t>(number);
    r.callerFlag |= 1;
    const uint8_t owner = ChainColour(chain);
    r.chain = chain;
    r.side = attack ? OtherColour(owner) : owner;
    TakeReadingSnapshot(r.snapshot);
    return Accepted(StartReadingTree(chain, r.side, 0));
}

EngineResult StartAttackReading(EngineArgs in) {
    return StartReadingFromModule(in, true);
}
EngineResult StartDefenceReading(EngineArgs in) {
    return StartReadingFromModule(in, false);
}

EngineResult RestoreEvaluationMaps(EngineArgs) {
    eng.influence = eng.savedGroups.influence;
    eng.workingArea = eng.savedGroups.workingArea;
    std::copy(std::begin(eng.saved.chains.status), std::end(eng.saved.chains.status),
              eng.chains.status);
    return Accepted();
}

template <uint8_t (*Search)()> EngineResult SearchSlot(EngineArgs) {
    const uint8_t result = Search();
    return Accepted(result);
}

EngineResult TestDirectCaptureSlot(EngineArgs in) {
    if (!IsTableChain(in.a))
        return Accepted(kReadFailure, 0);
    return Accepted(TestDirectCapture(static_cast<uint8_t>(in.a)), eng.libertyWords[0]);
}

EngineResult SaveAttackTreeSlot(EngineArgs) {
    SaveAttackTree();
    return Accepted();
}

} // namespace

void RegisterChainSearchSlots() {
    static constexpr SlotEntry kEntries[] = {
        {203, StartAttackReading},
        {204, StartDefenceReading},
        {205, RestoreEvaluationMaps},
        {207, SearchSlot<SearchAttackOneLiberty>},
        {208, SearchSlot<SearchDefendOneLiberty>},
        {209, SearchSlot<SearchDefendOneLibertyNode>},
        {210, SearchSlot<SearchAttackChain>},
        {211, SearchSlot<SearchDefendChain>},
        {217, TestDirectCaptureSlot},
        {218, SaveAttackTreeSlot},
    };
    RegisterSlots(kEntries);
}

int ShortNeighbours(uint8_t chain, uint8_t* list) {
    const EngineResult found = CallSlot(100, chain, 3);
    const int count = found.refused ? 0 : std::clamp(found.value, 0, kChainCount);
    std::copy(eng.adjacentChainList, eng.adjacentChainList + count, list);
    list[count] = 0;
    return count;
}

bool WinsTheRace(uint8_t chain) {
    uint8_t list[kChainCount + 1];
    if ((eng.chains.status[chain] & 0xC0) != 0 || ShortNeighbours(chain, list) == 0)
        return false;
    for (int i = 0; list[i] != 0; ++i)
        if (!IsTableChain(list[i]) || (eng.chains.status[list[i]] & 0x08) == 0 ||
            eng.chains.stones[list[i]] <= eng.chains.stones[chain])
            return false;
    return true;
}

} // namespace engine
