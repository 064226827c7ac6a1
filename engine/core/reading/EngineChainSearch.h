// The chain reading search of module 16: the reading tree's node layout, the
// helpers that fill a node, and the entry points the move generators and the
// double-threat reading of this module share with it.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <algorithm>

namespace engine {

// Reading results, always from the side to move at a node.
constexpr uint8_t kReadSuccess = 1;
constexpr uint8_t kReadKoFirst = 2;  // success by taking a ko first
constexpr uint8_t kReadKoRetake = 3; // success only through a ko the mover must retake
constexpr uint8_t kReadFailure = 0xFF;
constexpr uint8_t kReadUndecided = 0xF9;
constexpr uint8_t kReadExhausted = 0xF8; // depth limit or tree budget reached
constexpr uint16_t kPassMove = 0xFFFF;

// A node: parent word, result, candidate count, explored count, then entries of a
// move word and a child node word.
constexpr int kNodeParent = 0;
constexpr int kNodeResult = 2;
constexpr int kNodeCount = 3;
constexpr int kNodeExplored = 4;
constexpr int kNodeHeaderBytes = 5;
constexpr int kChildBytes = 4;
constexpr int kChildAreaLimit = 8192; // entries start only below this offset
constexpr int kMaxReadingDepth = 70;

// Limits of the record area.
constexpr int kRecordStartLimit = 1008;
constexpr int kRecordEntryLimit = 1022;

// The chains of the chain tables, below the virtual chains, and the highest in use.
inline bool IsTableChain(int chain) {
    return chain >= 1 && chain < kFirstVirtualChain;
}
inline int HighestChain() {
    return std::min<int>(eng.chains.stones[0], kFirstVirtualChain - 1);
}

// Little-endian words in a byte buffer; reads past the end give 0, writes past
// it are dropped.
template <std::size_t N> uint16_t WordAt(const std::array<uint8_t, N>& buffer, int offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) + 2 > N)
        return 0;
    return static_cast<uint16_t>(buffer[static_cast<std::size_t>(offset)] |
                                 buffer[static_cast<std::size_t>(offset) + 1] << 8);
}
template <std::size_t N>
void SetWordAt(std::array<uint8_t, N>& buffer, int offset, uint16_t value) {
    if (offset < 0 || static_cast<std::size_t>(offset) + 2 > N)
        return;
    buffer[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(value);
    buffer[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}
template <std::size_t N> uint8_t ByteAt(const std::array<uint8_t, N>& buffer, int offset) {
    return offset < 0 || static_cast<std::size_t>(offset) >= N
               ? 0
               : buffer[static_cast<std::size_t>(offset)];
}
template <std::size_t N> void SetByteAt(std::array<uint8_t, N>& buffer, int offset, uint8_t value) {
    if (offset >= 0 && static_cast<std::size_t>(offset) < N)
        buffer[static_cast<std::size_t>(offset)] = value;
}

// The live reading tree.
inline int TreeSize() {
    return WordAt(eng.reading.tree, 0);
}
inline void SetTreeSize(int size) {
    SetWordAt(eng.reading.tree, 0, static_cast<uint16_t>(size));
}
inline int ChildCount(int node) {
    return ByteAt(eng.reading.tree, node + kNodeCount);
}
inline int ExploredCount(int node) {
    return ByteAt(eng.reading.tree, node + kNodeExplored);
}
inline uint8_t NodeResult(int node) {
    return ByteAt(eng.reading.tree, node + kNodeResult);
}
inline int ChildEntry(int node, int index) {
    return node + kNodeHeaderBytes + kChildBytes * index;
}
inline uint16_t ChildPoint(int node, int index) {
    return WordAt(eng.reading.tree, ChildEntry(node, index));
}
inline int ChildNode(int node, int index) {
    return WordAt(eng.reading.tree, ChildEntry(node, index) + 2);
}

// The other side's result seen from this side: success and failure swap, the two
// ko results swap, 0 and the undecided codes stay.
uint8_t ConvertResult(uint8_t result);

// Candidate entries of a node. A node's entries may only grow while its first free
// entry lies below the child area limit and inside the tree; an entry that does
// not fit is dropped and the call answers false.
int FindChild(int node, uint16_t point); // index or -1
bool AppendChild(int node, uint16_t point);
bool InsertChild(int node, int index, uint16_t point);
void RemoveChild(int node, int index);
void MoveChild(int node, int from, int to); // shifts the entries in between

// Takes and restores the reading snapshot (ko state, chain tables, board; the
// side is kept in the snapshot but restored only by callers that want it). The
// search restores it before every replay, so a status meant to last for the
// rest of a search goes into the snapshot's status table as well.
void TakeReadingSnapshot(ReadingSnapshot& snapshot);
void RestoreReadingSnapshot(const ReadingSnapshot& snapshot);
// To be called by any other write into eng.reading.snapshot during a search.
void ReadingSnapshotWritten();

// Starts a tree for `chain` with `side` to move: `zeroBytes` zero bytes from
// offset 2, the root header (chain, side), the tree size at the root offset, the
// budgets and depth of a new search and a fresh history map. Returns the root
// offset, where the first search slot called next builds its node.
int StartReadingTree(uint8_t chain, uint8_t side, int zeroBytes);

// Starts the attack on `chain` (a fresh snapshot, the attacker to move) and the
// defence after an attack that gave `attackResult` (the owner to move, the
// snapshot kept), each over a new tree whose root slot 215 builds.
void StartAttackReading(uint8_t chain);
void StartDefenceReading(uint8_t chain, uint8_t attackResult);

// Opposing chains with at most three liberties in contact with `chain` (slot
// 100), into `list` (kChainCount + 1 entries, zero-terminated); their count.
int ShortNeighbours(uint8_t chain, uint8_t* list);
// A chain not yet marked dead or safe whose neighbours short of liberties are
// all larger table chains that can be attacked wins the race against them.
bool WinsTheRace(uint8_t chain);

// Copies the explored part of the tree rooted at `root` in `tree` into the tree
// store (a link word, the root header, the nodes with rebased child offsets);
// returns the store offset of the copy, or 0 when the store has no room (the
// store is then left where it stood).
uint16_t CopyTreeToStore(const std::array<uint8_t, kReadingTreeBytes>& tree, int root);
// The root node of a stored copy.
inline int StoredTreeRoot(uint16_t copy) {
    return copy + 4;
}

// Root searches: each builds its node at the current tree size (parent 0) for
// the reading chain with the reading side to move, leaves the result in the node
// and returns it. Every line is undone by replay, so the board, the chain tables
// and the ko point are as they were on return.
uint8_t SearchAttackOneLiberty();
uint8_t SearchDefendOneLiberty();
uint8_t SearchDefendOneLibertyNode();
uint8_t SearchAttackChain();
uint8_t SearchDefendChain();
// The weak-chain defence over the neighbour list in eng.reading.weakNeighbours.
uint8_t SearchDefendWeakChain();
// The result of a searched node from its explored children (undecided ones
// skipped, the smallest code otherwise, with a budget or depth stop kept apart
// from a failure in the judging pass); the child that gave it moves to the
// first entry.
uint8_t ChooseNodeResult(int node);
// The capture test of a one-liberty chain: 3, 2, 1 or 0xFF.
uint8_t TestDirectCapture(uint8_t chain);
// Copies the used part of the reading tree into the saved attack tree.
void SaveAttackTree();

// Trial placement (slot 39) that keeps the ko point, ko colour and capture count;
// the liberties of the stone's chain, or -1 when refused.
int TrialLiberties(int point, uint8_t colour);

void RegisterChainSearchSlots();

// The move generators and the double-threat reading install themselves here when
// their module part registers; until then no node gets a candidate and no double
// threat is found.
struct ReadingGenerators {
    // Each fills eng.reading.node with candidates for the reading chain; the
    // one-liberty defence starts with the extension at the only liberty, which
    // the search adds itself while no generator is installed.
    void (*attackCandidates)() = nullptr;
    void (*defenceCandidates)() = nullptr;
    void (*oneLibertyDefenceCandidates)() = nullptr;
    void (*weakChainCandidates)() = nullptr;
    // Fills eng.reading.extensions and their liberties from the reading chain's
    // liberties in the liberty list (count given), best first.
    void (*rankExtensions)(int liberties) = nullptr;
    uint8_t (*orderingScore)(int point) = nullptr;
    // The double-threat test after a failed direct attack on a two-liberty chain
    // (its tree still in the reading tree): the threat point, or 0 for none.
    uint16_t (*readDoubleThreat)() = nullptr;
};
extern ReadingGenerators readingGenerators;

} // namespace engine
