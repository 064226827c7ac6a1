// The chain reading search: a depth-first search on the live board that keeps
// the explored tree in a fixed buffer and undoes every line by replay.
#include "engine/core/EngineChainSearch.h"

#include "engine/core/EngineBoard.h"

#include <algorithm>

namespace engine {

// Edits the byte tree that holds the moves of a chain reading, and saves and restores the position
// around it. A node is a header followed by its child entries, each a point word and a word for
// the child node's offset, 0 while there is none. StartReadingTree resets the buffer and returns
// the root offset, the child helpers then change a node's list in place, and CopyTreeToStore packs
// the explored part into the store. Tree, limits and store are shared through eng.reading.
ReadingGenerators readingGenerators;

// Gives the result as the opposite side sees it; applying it twice gives the original back.
uint8_t ConvertResult(uint8_t result) {
    switch (result) {
    case kReadSuccess: return kReadFailure;
    case kReadFailure: return kReadSuccess;
    case kReadKoFirst: return kReadKoRetake;
    case kReadKoRetake: return kReadKoFirst;
    default: return result;
    }
}

int FindChild(int node, uint16_t point) {
    for (int i = 0; i < ChildCount(node); ++i)
        if (ChildPoint(node, i) == point)
            return i;
    return -1;
}

// Shifts the later entries up to open a gap at index. The list grows in place, so the node must be
// the last one in the tree, or the shift overwrites what follows. A refusal, for a bad index too,
// sets entriesDropped and leaves the tree unchanged.
bool InsertChild(int node, int index, uint16_t point) {
    auto& tree = eng.reading.tree;
    const int count = ChildCount(node);
    const int end = ChildEntry(node, count);
    if (index < 0 || index > count || count >= 255 || end >= kChildAreaLimit ||
        end + kChildBytes > kReadingTreeBytes) {
        eng.reading.entriesDropped = 1;
        return false;
    }
    const int at = ChildEntry(node, index);
    std::copy_backward(tree.begin() + at, tree.begin() + end, tree.begin() + end + kChildBytes);
    SetWordAt(tree, at, point);
    SetWordAt(tree, at + 2, 0);
    SetByteAt(tree, node + kNodeCount, static_cast<uint8_t>(count + 1));
    if (TreeSize() < end + kChildBytes)
        SetTreeSize(end + kChildBytes);
    return true;
}

bool AppendChild(int node, uint16_t point) { return InsertChild(node, ChildCount(node), point); }

void RemoveChild(int node, int index) {
    auto& tree = eng.reading.tree;
    const int count = ChildCount(node);
    if (index < 0 || index >= count)
        return;
    const int end = ChildEntry(node, count);
    std::copy(tree.begin() + ChildEntry(node, index + 1), tree.begin() + end,
              tree.begin() + ChildEntry(node, index));
    SetByteAt(tree, node + kNodeCount, static_cast<uint8_t>(count - 1));
    // The size shrinks only when this list ends the tree; otherwise the freed bytes stay as a gap.
    if (TreeSize() == end)
        SetTreeSize(end - kChildBytes);
}

// Rotates just the entries between the two positions: with A B C, from 0 to 2 gives B C A, and
// from 2 to 0 gives C A B.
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

void TakeReadingSnapshot(ReadingSnapshot& snapshot) {
    snapshot.koPoint = eng.header.koPoint;
    snapshot.koColour = eng.header.koColour;
    snapshot.captureCount = eng.header.captureCount;
    snapshot.side = eng.reading.side;
    snapshot.chains = eng.chains;
    snapshot.board = eng.board;
}

void RestoreReadingSnapshot(const ReadingSnapshot& snapshot) {
    eng.header.koPoint = snapshot.koPoint;
    eng.header.koColour = snapshot.koColour;
    eng.header.captureCount = snapshot.captureCount;
    eng.chains = snapshot.chains;
    eng.board = snapshot.board;
}

void ResetHistory() { eng.reading.history.cells.fill(4); }

int StartReadingTree(uint8_t chain, uint8_t side, int zeroBytes) {
    ChainReading& r = eng.reading;
    r.chain = chain;
    r.side = side;
    for (int i = 0; i < zeroBytes; ++i)
        SetByteAt(r.tree, 2 + i, 0);
    SetByteAt(r.tree, 2 + zeroBytes, chain);
    SetByteAt(r.tree, 3 + zeroBytes, side);
    // The size word, the zero bytes, chain and side come first, so with zeroBytes 0 the root is at
    // 4, and a budget of 100 gives a limit of 4 * 104 = 416.
    const int root = 4 + zeroBytes;
    SetTreeSize(root);
    r.nodeByteLimit = 4 * (root + eng.readingBudget);
    r.childByteLimit = r.nodeByteLimit;
    r.depth = 0;
    r.entriesDropped = 0;
    ResetHistory();
    return root;
}

namespace {

// A node is a valid source when it lies inside the used tree; children always
// come after their parent, which bounds the walk.
bool IsTreeNode(const std::array<uint8_t, kReadingTreeBytes>& tree, int node) {
    return node >= 4 && node + kNodeHeaderBytes <= WordAt(tree, 0);
}

struct CopyStep {
    uint16_t source;
    uint16_t parent;   // store offset of the parent copy
    uint16_t patchAt;  // store offset of the parent's child word
};
constexpr int kMaxCopySteps = kReadingTreeBytes / kNodeHeaderBytes + 1;

} // namespace

// Returns the record's offset, or 0 when the root is invalid or space runs out. The store's first
// word is the next free offset and moves only at the end, so a copy broken off midway leaves
// earlier records intact and its own bytes free for reuse.
uint16_t CopyTreeToStore(const std::array<uint8_t, kReadingTreeBytes>& tree, int root) {
    auto& store = eng.reading.store;
    const int start = WordAt(store, 0);
    if (!IsTreeNode(tree, root) || start < 2)
        return 0;
    int free = start;
    auto fits = [&](int bytes) { return free + bytes < kTreeStoreBytes; };  // offsets stay 16-bit
    if (!fits(4))
        return 0;
    SetWordAt(store, free, 0);
    // Chain and side, which StartReadingTree puts right before the root.
    SetByteAt(store, free + 2, ByteAt(tree, root - 2));
    SetByteAt(store, free + 3, ByteAt(tree, root - 1));
    free += 4;
    static CopyStep steps[kMaxCopySteps];
    int pending = 0;
    steps[pending++] = {static_cast<uint16_t>(root), 0, 0};
    while (pending > 0) {
        const CopyStep step = steps[--pending];
        const int node = step.source;
        const int explored = std::min(ByteAt(tree, node + kNodeExplored),
                                      ByteAt(tree, node + kNodeCount));
        const int bytes = kNodeHeaderBytes + kChildBytes * explored;
        if (!fits(bytes))
            return 0;
        const int copy = free;
        free += bytes;
        if (step.patchAt != 0)
            SetWordAt(store, step.patchAt, static_cast<uint16_t>(copy));
        SetWordAt(store, copy + kNodeParent, step.parent);
        SetByteAt(store, copy + kNodeResult, ByteAt(tree, node + kNodeResult));
        SetByteAt(store, copy + kNodeCount, static_cast<uint8_t>(explored));
        SetByteAt(store, copy + kNodeExplored, static_cast<uint8_t>(explored));
        for (int i = 0; i < explored; ++i) {
            const int entry = node + kNodeHeaderBytes + kChildBytes * i;
            const int target = copy + kNodeHeaderBytes + kChildBytes * i;
            const int child = WordAt(tree, entry + 2);
            SetWordAt(store, target, WordAt(tree, entry));
            SetWordAt(store, target + 2, 0);
            // A child must lie beyond its parent, so a 0 or a backward link is skipped and its
            // copied word stays 0.
            if (child > node && IsTreeNode(tree, child) && pending < kMaxCopySteps)
                steps[pending++] = {static_cast<uint16_t>(child), static_cast<uint16_t>(copy),
                                    static_cast<uint16_t>(target + 2)};
        }
    }
    SetWordAt(store, 0, static_cast<uint16_t>(free));
    return static_cast<uint16_t>(start);
}

} // namespace engine
