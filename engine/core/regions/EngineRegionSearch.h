// Module 24: the region search. It lists the other side's stones inside a
// group's eye space, classifies their shape and keeps its own picture of the
// region on an overlay of the engine board, so the board never changes for good.
#pragma once

#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

#include <array>
#include <cstdint>

namespace engine::regionsearch {

constexpr int kRegionStoneSlots = 6;
constexpr int kRegionLibertySlots = 15;
constexpr int kMoveStackCapacity = 15;
constexpr int kStateStackCapacity = 12;
constexpr int kSavedBoardBytes = 380;
constexpr int kEyePointCapacity = 9;
constexpr int kRecordCapacity = 15;
constexpr int kBlockCapacity = 12;
constexpr int kBlockReferences = 4;
constexpr int kBlockContactCapacity = 8;
// One entry per region stone and reached eye-space point is all it can need.
constexpr int kFarContactCapacity = kRegionStoneSlots + kRegionLibertySlots;
constexpr int kCandidateCapacity = 80;
constexpr int kBestMoveCapacity = 62;
constexpr int kDepthLimit = kStateStackCapacity + 2;

constexpr uint16_t kOutOfPlay = 0x8000; // bit 15 of a region list point word
constexpr uint16_t kTakenMarks = 0xC000;
constexpr uint16_t kReached = 0xFFFF; // liberty entry reached by the block builder

// Stop reasons.
enum StopReason : uint8_t {
    kStopNone = 0,
    kStopListFull = 1,
    kStopNoBlock = 2,
    kStopBlockLoop = 3,
    kStopOccupied = 4,
    kStopNodeLoop = 5,
    kStopRegionShape = 6,
    kStopStoneCount = 7,
    kStopRecordConflict = 8,
    kStopAdjacentRecords = 9,
};

// Join kinds before classification.
constexpr uint8_t kJoinAtStart = 0x81;
constexpr uint8_t kJoinOnePoint = 0x82;
constexpr uint8_t kJoinTwoPoints = 0x83;
constexpr uint8_t kNotJoinable = 0x84;

constexpr uint8_t kStartPointCode = 0x34;

// South, east, north, west: the order in which the search steps to a point's sides.
inline constexpr int kSides[4] = {kFrameWidth, 1, -kFrameWidth, -1};

// Point word and centred coordinates (x-10 low byte, y-10 high byte).
struct RegionEntry {
    uint16_t point = 0;
    uint16_t coordinates = 0;
};

// One overlay move: the point and the stone value placed (0: emptied).
struct OverlayMove {
    uint16_t point = 0;
    uint8_t value = 0;
};

// A liberty that may still become an eye, with the point that spoils it.
struct EyePoint {
    uint16_t point = 0; // bit 15: filled
    int16_t partner = 0;
};

// Record heads: two block bytes, or one of these words.
constexpr uint16_t kDeadRecord = 0xFFFF;
constexpr uint16_t kSingleRecord = 0xFFFE;
constexpr uint16_t kSingleEdgeRecord = 0xFFFD;
constexpr uint16_t kAbsentPoint = 0x8000; // second point marked absent

struct Record {
    uint16_t head = 0;
    uint16_t first = 0;
    uint16_t contact = 0;
    uint16_t second = 0;
    uint8_t recordClass = 6;
    uint8_t flags = 0;
};

// A block's liberty references name entries of the picture by their place: an
// eye point list entry (its index + 1) or, after the eye point list, a record
// (kRecordReference + its number); bit 7 marks a reference used up. The setup
// enters the records of the block's contacts and every owner move attaches the
// eye points beside it, so a reference may be either; kept in place order, a
// block's eye points come before its records.
constexpr uint8_t kRecordReference = 0x10;
constexpr uint8_t kUsedUp = 0x80;
constexpr uint8_t EyeReference(int eye) {
    return static_cast<uint8_t>(eye + 1);
}
constexpr uint8_t RecordReference(int record) {
    return static_cast<uint8_t>(kRecordReference + record);
}

struct Block {
    uint8_t value = 0;
    uint8_t link = 0; // 0: a root block, else the block (number + 1) it joined
    uint8_t libertyCount = 0;
    uint8_t references[kBlockReferences] = {};
};

struct BlockContact {
    uint16_t point = 0;
    uint16_t partner = 0; // bit 15: taken by a move
};

// The part of the picture that every nested trial saves and restores as one.
struct SearchStateBlock {
    EyePoint eyes[kEyePointCapacity] = {};
    uint8_t eyeCount = 0;
    Record records[kRecordCapacity] = {};
    uint8_t recordCount = 0;
    Block blocks[kBlockCapacity] = {};
    uint8_t blockCount = 0;
    RegionEntry stones[kRegionStoneSlots] = {};
    RegionEntry liberties[kRegionLibertySlots] = {};
    bool direct[kRegionLibertySlots] = {}; // a direct liberty of the region stones
    uint8_t libertyEntries = 0;
    uint8_t libertyCount = 0;
    uint8_t areaCount = 0;
    uint16_t keyPoints[2] = {};
    uint16_t centre = 0;
    uint8_t status = 0;
    uint8_t secondStatus = 0;
    uint8_t stoneCount = 0;
    uint8_t shape = 0;
    uint8_t withPartner = 0;    // eye points with a positive partner
    uint8_t withoutPartner = 0; // and without
    uint8_t usedEye = 0;        // an owner move used up an eye point
    uint8_t keptTwelve = 0;     // the once-only class 12 rule has been applied
    BlockContact contacts[kBlockContactCapacity] = {};
    uint8_t contactCount = 0;
    uint8_t ownerMoveCount = 0;
    uint8_t ownerStoneValue = 0;
};

struct Candidate {
    uint16_t point = 0;
    uint16_t value = 0; // 0 fresh, 1 forced
};

struct RegionSearchData {
    SearchStateBlock state;
    uint8_t regionStoneValue = 0; // chain number of the first region stone
    uint32_t startPoint = 0;
    uint32_t joinPoints[2] = {};
    uint8_t joinKind = 0;
    uint8_t joinFlag = 0;
    std::array<uint8_t, kSavedBoardBytes> savedBoard{};
    int16_t valueAdjustment = 0;
    uint8_t stopReason = kStopNone;
    int16_t wideSearch = 1;
    OverlayMove moves[kMoveStackCapacity] = {};
    uint8_t moveCount = 0;
    SearchStateBlock stateStack[kStateStackCapacity] = {};
    uint8_t stateDepth = 0;
    uint16_t farContacts[kFarContactCapacity] = {};
    uint8_t farContactCount = 0;
    Candidate candidates[kCandidateCapacity] = {};
    uint8_t candidateCount = 0;
    uint8_t nodeStart = 0; // the current node's first candidate
    int depth = 0;
    uint16_t sideWord = 0; // 0x8000 while the region side is to move
    int8_t depthValues[kDepthLimit + 1] = {};
    uint16_t bestMoves[kBestMoveCapacity] = {};
    uint8_t bestMoveCount = 0;
};

extern RegionSearchData search;

// An empty game tree at its root, the region side not to move.
inline void ClearTree() {
    search.depth = 0;
    search.candidateCount = 0;
    search.nodeStart = 0;
    search.bestMoveCount = 0;
    search.sideWord = 0;
}

// Thrown by a limit at any depth; the entry catches it and cleans up.
struct SearchStop {
    uint8_t reason;
};
[[noreturn]] void Stop(uint8_t reason);

// The region colour bit is the low bit of the region stone value.
inline int RegionColourBit() {
    return search.regionStoneValue & 1;
}

// Overlay answers for a point.
enum class PointState { Border, Empty, Region, Owner };
uint8_t OverlayValue(int p);
PointState StateAt(int p);
inline bool OverlayEmpty(int p) {
    return StateAt(p) == PointState::Empty;
}

// Appends to the search move stack; a full stack stops the search.
void PushMove(int p, uint8_t value);
void SaveState();
void RestoreState();

// The listed region stone at p, in play and of the first stone's chain value.
bool IsRegionStoneAt(int p);
int RegionStoneIndex(int p);

// The region liberty list entry of p, or -1; the eye point list entry of p in
// play, or -1.
int LibertyIndex(int p);
int EyeIndex(int p);
bool InPlayLiberty(int i);

// The rounded centroid of the region stones in play.
uint16_t CentrePoint();
// Sets the shape code (and key points) from the stone count; may stop.
void ClassifyShape();

// The whole picture: liberties, eye points, blocks, records and contacts.
void SetUpPicture();
void OwnerMove(int p);
void RegionMove(int p);

struct EyeCount {
    int answer = 0;
    bool flag = false;
    uint16_t remembered[2] = {};
    uint16_t candidate = 0, candidateLiberty = 0, companion = 0;
    uint16_t doubles[2] = {};
    bool metCandidate = false;
};
EyeCount CountEyes();

struct Evaluation {
    int answer = 2;
    uint16_t keyPoint = 0;
    uint16_t remembered = 0;
    bool metCandidate = false;
};
Evaluation EvaluateStatically();

// Record classes, recomputed from a record on (0: all).
void ClassifyRecords(int from = 0);
bool IsLiveRecord(const Record& r);
bool IsSingleRecord(const Record& r);
int RootBlockCount();
int BlockLiberties(int block);
int FirstReferencePoint(int block);
bool InTwoBlockRecord(int block);
int BlockNumberAt(int p);
bool BlockContactRule(int p);

// The game tree.
void AppendCandidate(int p, uint16_t value);
void ForcedCandidates(const EyeCount& e);
void FullCandidates();
int NodeSearch(uint16_t move);
void WideSearch();
struct NarrowResult {
    int status = 2;
    uint16_t best = 0;
};
NarrowResult NarrowSearch(uint16_t move, bool withMove);

// Adds a result word; a point already listed keeps the higher grade.
void AddResult(int p, int grade);

EngineResult RegionSearch(EngineArgs groupPointCode);

} // namespace engine::regionsearch
