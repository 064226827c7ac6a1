// The engine keeps exactly one game in global state: fixed tables on a 20-column
// frame, byte tables by chain number and packed neighbourhood codes. Every engine
// module reads and writes this one object directly.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int kFrameWidth = 20;
constexpr int kFramePoints = 400;   // indexes 0..399; board points 1..379
constexpr int kLastPoint = 379;
constexpr int kWholeBoard = 380;   // points 0..379, for tables by point
constexpr int kChainCount = 128;
constexpr int kCodeEntries = 361;
constexpr int kCodeBytes = 9;
constexpr int kRelativeCodes = 56;
constexpr int kCodeCells = 36;
constexpr int kMoveListCapacityBytes = 0x44F8;
constexpr int kMoveListEntries = kMoveListCapacityBytes / 2;

constexpr uint8_t kBorder = 0xFF;
constexpr uint8_t kFirstVirtualChain = 0x7A;
constexpr uint8_t kFirstReservedChain = 0x78;
constexpr uint8_t kOutsideChainLimit = 0x70; // plays from outside the search
constexpr uint8_t kSearchChainLimit = 0x7A;  // search plays
constexpr uint8_t kStatusFree = 0xF0;
constexpr uint8_t kStatusOpen = 0xF1;

// Move-list entry bits.
constexpr uint16_t kEntryPointMask = 0x01FF;
constexpr uint16_t kEntryColourMask = 0x3000;
constexpr uint16_t kEntryRemoval = 0x4000;
constexpr uint16_t kEntryCapture = 0x8000;
constexpr uint16_t kEntryHandicap = 0x0800;
constexpr uint16_t kEntryCommand = 0x0400;

// A per-point map of the frame. Reads a few rows before and after the frame stay
// inside the object and see the map's fill value, so a neighbour read of any board
// point sees border where the frame has none.
template <typename T, T Fill> struct FrameMap {
    static constexpr int kPad = 100;
    std::array<T, kPad + kFramePoints + kPad> cells;

    constexpr FrameMap() { cells.fill(Fill); }
    T& operator[](int p) { return cells[static_cast<std::size_t>(p + kPad)]; }
    const T& operator[](int p) const { return cells[static_cast<std::size_t>(p + kPad)]; }
    T* frame() { return cells.data() + kPad; }
    const T* frame() const { return cells.data() + kPad; }
};

using ByteMap = FrameMap<uint8_t, 0xFF>;
using ValueMap = FrameMap<uint8_t, 0>;
using SignedMap = FrameMap<int8_t, 0>;

struct EngineHeader {
    uint8_t mode = 0;          // engine mode byte: 1 selects the variant rules
    uint8_t side = 1;          // engine side byte
    uint8_t handicapCount = 0;
    uint8_t sizeCode = 9;      // 4 (9x9), 6 (13x13), 9 (19x19)
    uint8_t level = 7;
    uint8_t groupTotalBytes[2] = {0, 0};
    uint16_t groupTotalWords[3] = {0, 0, 0};
    uint16_t koPoint = 0;
    uint8_t koColour = 0;
    uint8_t captureCount = 0;  // read signed in mode 1: minus the own stones removed
};

struct ChainTables {
    uint8_t liberties[kChainCount] = {};   // 0: number free; entry 0 a removal counter
    uint8_t stones[kChainCount] = {};      // entry 0: highest number allocated
    uint8_t status[kChainCount] = {};
};

using CodeEntry = std::array<uint8_t, kCodeBytes>;
using CodeTable = std::array<CodeEntry, kCodeEntries>;

// One chain met by a play, with its liberty count; for a virtual stone also its point.
struct ChainRef {
    uint8_t chain = 0;
    uint8_t liberties = 0;
    uint16_t point = 0;
};

struct PlayScratch {
    ChainRef joined[4];
    uint8_t joinedCount = 0;
    ChainRef touched[4];
    uint8_t touchedCount = 0;
    uint16_t absorbedPoints[4] = {};
    uint8_t absorbedCount = 0;
    uint8_t oneLibertyFriends = 0;
    uint8_t enemyVirtualStones = 0;
};

// Copies taken by the save routines and read by the change detection and restores.
struct SavedPosition {
    EngineHeader header;
    ChainTables chains;
    ByteMap board;
    SignedMap influence;
    CodeTable codes{};
    ValueMap areaMark;
    SignedMap workingArea;
};

// One record of the chain reader: a point word and two chain bytes.
struct ReadingRecord {
    uint16_t point = 0;
    uint8_t chain = 0;
    uint8_t second = 0;
};
constexpr int kReadingRecordCapacity = 512;
constexpr int kKeyPointCapacity = 256;
constexpr int kAnswerListCapacity = 144;

// The working form of a neighbourhood code, as the pattern modules read it.
struct CodeWorkingForm {
    uint32_t inner = 0;  // distance-1, diagonal, distance-2 and (2,2) rings
    uint32_t outer = 0;  // knight and (3,1) rings, each half turned by one cell
    uint8_t distance3 = 0;

    // The content (0..3) of cell k of the code's 36, ring by ring.
    uint8_t Cell(int k) const {
        if (k < 12)
            return static_cast<uint8_t>((inner >> (2 * k)) & 3);
        if (k < 20)
            return static_cast<uint8_t>((outer >> (2 * ((k - 12 + 1) & 7))) & 3);
        if (k < 24)
            return static_cast<uint8_t>((distance3 >> (2 * (k - 20))) & 3);
        if (k < 32)
            return static_cast<uint8_t>((outer >> (16 + 2 * ((k - 24 + 1) & 7))) & 3);
        return static_cast<uint8_t>((inner >> (24 + 2 * (k - 32))) & 3);
    }
};

// Group numbers stay below this limit: odd 1..79 for colour 1, even 2..78 for colour 2.
constexpr int kGroupLimit = 80;

// A group number of the tables (1 to 79); 0 means no group, 255 off the board.
inline bool IsGroup(int g) {
    return g > 0 && g < kGroupLimit;
}
inline uint8_t GroupColour(int g) {
    return static_cast<uint8_t>(2 - (g & 1));
}
inline bool IsGroupOfColour(int g, uint8_t colour) {
    return IsGroup(g) && GroupColour(g) == colour;
}
inline bool SameColourGroups(int g, int h) {
    return ((g ^ h) & 1) == 0;
}

// Per-group byte tables of the group evaluation, indexed by group number.
struct GroupTables {
    uint8_t size[256] = {};  // entry 0: the group count
    uint8_t status[256] = {};
    uint8_t second[256] = {};
    uint8_t third[256] = {};
    uint8_t fourth[256] = {};
    uint8_t eyeValue[256] = {};
    uint8_t weight[256] = {};
    uint8_t spaceValue[256] = {};
    // Groups of chains (module 20); the danger, stake and stone tables are status,
    // second and third above.
    uint8_t eyeWeight[256] = {};
    uint8_t outsideWeight[256] = {};
    uint8_t status1[256] = {};  // liberty measure
    uint8_t status2[256] = {};  // area count
    uint8_t status3[256] = {};  // liberty and outside measure
    uint8_t savedDanger[256] = {};
    uint8_t savedStake[256] = {};
    uint8_t escape[256] = {};
    uint8_t moveGeneration1[256] = {};
    uint8_t moveGeneration2[256] = {};
    // Bit h of row g set: groups g and h touch.
    uint8_t adjacency[kGroupLimit][kGroupLimit / 8] = {};
};

// Two groups of one colour meeting at a point where the opponent could still cut.
struct GroupLink {
    uint8_t low = 0;
    uint8_t high = 0;
    uint16_t point = 0;
};
constexpr int kGroupLinkCapacity = 32;
constexpr int kGroupWorkCapacity = 16;

// Copies of the group and area state taken before a move search.
struct SavedGroups {
    uint8_t groupTotalBytes[2] = {};
    uint16_t groupTotalWords[3] = {};
    SignedMap influence;
    SignedMap workingArea;
    ValueMap groupNumber;
    uint8_t chainGroup[kChainCount] = {};
    GroupTables groups;
};

struct TimeControl {
    uint8_t phase = 0;
    uint16_t phaseMoveBudget = 0;
    uint16_t phaseTimeBudget = 0;
    uint16_t totalMoves = 360;
    uint16_t totalTime = 3600;
    uint16_t timeUsed = 0;
    uint16_t margin = 0;
    uint8_t perMoveTime = 0;
    uint8_t remainingMoveEstimate = 0;
};

// Chain life and the chain reading search.
constexpr int kReadingTreeBytes = 32784;
constexpr int kTreeStoreBytes = 0x10000;
constexpr int kRecordAreaBytes = 1024;

// What a reading restores before every replay: ko state, chain tables and board.
struct ReadingSnapshot {
    uint16_t koPoint = 0;
    uint8_t koColour = 0;
    uint8_t captureCount = 0;
    uint8_t side = 0;
    ChainTables chains;
    ByteMap board;
};

struct ChainReading {
    std::array<uint8_t, kReadingTreeBytes> tree{};            // word 0: the tree size
    std::array<uint8_t, kReadingTreeBytes> savedAttackTree{};
    std::array<uint8_t, kTreeStoreBytes> store{};             // word 0: next free offset
    uint16_t attackTree[kChainCount] = {};                    // store offsets, 0 for none
    uint16_t defenceTree[kChainCount] = {};
    std::array<uint8_t, kRecordAreaBytes> records{};          // word 0: record counter
    uint16_t attackRecord[kChainCount] = {};                  // record offsets, 0 for none
    uint16_t defenceRecord[kChainCount] = {};
    SignedMap history;                                        // move history map
    uint8_t chain = 0;          // the chain under reading
    uint8_t side = 0;           // colour to move at the current node
    uint8_t depth = 0;          // 0 at the root
    uint8_t callerFlag = 0;     // bit 0: entered from another module
    uint8_t prioritySlots = 0;  // leading candidates that are forced moves
    uint8_t escapeLimit = 4;
    uint8_t lastMover = 0;
    uint8_t rootAttackResult = 0;  // the attack result a judging defence search follows
    uint16_t node = 0;             // the node whose children are being generated
    int32_t nodeByteLimit = 0;
    int32_t childByteLimit = 0;
    ReadingSnapshot snapshot;
    ReadingSnapshot secondSnapshot;
    uint8_t weakNeighbours[kChainCount + 1] = {};  // zero-terminated, for the weak-chain search
    uint16_t extensions[4] = {};  // the reading chain's liberties, best extension first
    uint8_t extensionLiberties[4] = {};  // the owner's liberties there; bit 7 on captures
    uint8_t extensionCount = 0;
};

// Reading move generators and double-threat reading (module 16).
constexpr int kVisitListCapacity = 51;
constexpr int kSafePointCapacity = 6;

struct ReadingMoveScratch {
    uint8_t visitChains[kVisitListCapacity] = {};  // chains a friendly-chain defence handled
    uint8_t visitDepths[kVisitListCapacity] = {};
    uint8_t visitCount = 0;
    uint8_t visitDepth = 0;
    uint8_t visitDepthStart = 0;
    uint16_t safePoints[kSafePointCapacity] = {};
    uint8_t safePointCount = 0;
    uint8_t relatedChain = 0;
    uint8_t secondRelatedChain = 0;
    uint16_t threatPoint = 0;
    uint16_t replyPoint = 0;
};

// Chain status recomputation while the move search plays (module 18).
constexpr int kStatusChangeCapacity = 240;
constexpr int kPlyCount = 256;  // every value of the search ply byte

struct StatusRefresh {
    uint8_t preRefresh[kChainCount] = {};  // the status table after the last invalidation
    uint16_t savedKoPoint = 0;             // ko point of the last move played here
    uint16_t plyMove[kPlyCount] = {};      // 0 for a pass
    uint8_t plyCapture[kPlyCount] = {};
    uint8_t plyChangeStart[kPlyCount + 1] = {};  // entry index; the next ply's start ends it
    uint8_t plyStatusCopy[kChainCount] = {};     // the status table before this ply's refresh
    uint8_t changeChain[kStatusChangeCapacity] = {};
    uint8_t changeStatus[kStatusChangeCapacity] = {};  // the status before the change
};

// Region passes (module 23): the eye space of one group. The callers read the
// eye list, the escape and outside values and the candidate list after a pass.
constexpr int kRegionPointCapacity = 8;
constexpr int kEyeListCapacity = 10;
constexpr int kNeighbourChainCapacity = 8;
constexpr int kRegionCandidateCapacity = 20;
constexpr int kRegionResultCapacity = 20;

// Point in bits 0-8 and eye code in bits 9-15 of the word (the high byte is the
// code byte, its bit 0 the point's bit 8); bit k of the neighbour bits names cell k
// of the neighbour offset table.
struct EyeListEntry {
    uint16_t word = 0;
    uint8_t neighbours = 0;
    uint8_t value = 0;  // value tally in the high nibble, eye value in the low one
};

struct RegionPassData {
    uint16_t coordinates[kRegionPointCapacity] = {};  // centred x low byte, y high byte
    uint16_t points[kRegionPointCapacity] = {};
    uint8_t pointCount = 0;
    EyeListEntry eyes[kEyeListCapacity] = {};
    uint8_t eyeCount = 0;
    uint8_t neighbourChains[kNeighbourChainCapacity] = {};  // 0x80: first seen at value 1
    uint8_t neighbourChainCount = 0;
    uint16_t candidates[kRegionCandidateCapacity] = {};
    uint8_t candidateCount = 0;
    uint8_t candidatesWanted = 0;  // 0: the caller passed no list
    uint8_t outsideValue = 0;
    uint8_t escapeValue = 0;
    uint8_t strongCount = 0;
    uint8_t openCount = 0;
    uint8_t valueFiveCount = 0;
    uint8_t higherEvenCount = 0;
    uint8_t newChainCount = 0;
    uint8_t weakNeighbourTally = 0;
    uint32_t splitGroup = 0;  // the trial result group: 0, or the group split off
    ValueMap groupNumberCopy;
};

// The region search's result list (module 24): point in bits 0-8, grade in 9-15.
struct RegionSearchResults {
    uint16_t words[kRegionResultCapacity] = {};
    uint8_t count = 0;
};

// Group life (module 21): the work words of the judgement, its saved sets and
// the move generator's copies it takes.
constexpr int kGroupPairCapacity = 16;
constexpr int kMoveGeneratorBlockBytes = 224;

struct GroupLifeData {
    int16_t scoreDifferenceWork = 0;  // colour 1 sum minus colour 2 sum, in sixths
    int16_t differenceReference = 0;
    int16_t differenceChange = 0;
    int16_t adjustedScore = 0;        // the score change ScoreToValue last valued
    int16_t prisonerTotals[2] = {};   // colour 1, colour 2
    int16_t areaSum2 = 0;
    int16_t areaSum1 = 0;
    uint8_t pairs[kGroupPairCapacity + 1] = {};  // the group under trial first, zero-terminated
    uint8_t pairCount = 0;
    // Base set and trial set.
    uint8_t baseStatus[kChainCount] = {};
    SignedMap baseInfluence;
    uint8_t trialStatus[kChainCount] = {};
    SignedMap trialInfluence;
    SignedMap trialWorkingArea;
    ValueMap trialEyeFlags;
    ValueMap eyeFlagCopy;          // taken when a judgement with pass flag 0 starts
    SignedMap keptInfluence;       // read by move generation
    SignedMap keptWorkingArea;
    ValueMap savedGroupNumber;     // the dead trial's copy
    // Move generation data the judgement copies or resets.
    ValueMap shapePointMap;
    uint8_t moveGeneratorBlock[kMoveGeneratorBlockBytes] = {};
    uint8_t savedMoveGeneratorBlock[kMoveGeneratorBlockBytes] = {};
    uint16_t regionWord = 0;
    uint8_t regionFlag = 0;
    int8_t keptLastCapture = 0;    // the last capture as move generation kept it
    ValueMap savedEyeValueMap;
    ValueMap savedPointSearchMarks;
};

// Opening move choice (module 3): the first-move table's mirror answers, the
// look-ahead list and the corner survey. The weighted candidates share the
// answer list.
constexpr int kPreparedAnswerCount = 5;
constexpr int kLookAheadCapacity = 32;
constexpr int kSurveyRegions = 16;

struct LookAheadEntry {
    uint16_t point = 0;
    uint8_t flags = 0;  // low nibble the weight, high nibble the record corner's sides
    uint8_t value = 0;
};

struct OpeningChoice {
    uint8_t mirrorAnswer = 0;
    uint16_t preparedAnswers[kPreparedAnswerCount] = {};
    uint8_t candidateValue = 0;  // returned with the choice
    LookAheadEntry lookAhead[kLookAheadCapacity] = {};
    uint8_t lookAheadCount = 0;
    uint8_t lookAheadBest = 0;
    uint8_t cornerBits = 0;      // corners with a record valued 25 or more
    uint8_t bookColour = 0;      // the colour the current lookup is for
    uint8_t cornerBonus[4][2] = {};
    uint8_t survey[kSurveyRegions] = {};
};

// The move trial's reading state (module 6), shared with the tactical pattern
// frame (module 7) and the follow-up evaluator (module 8).
constexpr uint8_t kTrialOrdinary = 0xFF;
constexpr uint8_t kTrialMarkedPoint = 0xFC;
constexpr uint8_t kTrialRescue = 0xFE;
constexpr uint8_t kTrialNoRefresh = 0xFD;

struct TrialReading {
    uint8_t side = 0;         // plays the trial move
    uint8_t otherSide = 0;    // kept apart: readers flip the current side
    uint8_t readerSide = 0;   // module 16's copy
    uint16_t point = 0;
    uint8_t chain = 0;
    uint8_t value = 0;        // 0x20 and above: the move works
    uint8_t resolved = 0;     // 1 settled; 2 settled and the point is marked
    uint16_t firstReply = 0;
    uint16_t secondReply = 0;
    uint8_t secondCaptureCount = 0;
    uint8_t resultStatus = 0;
    uint8_t startStatus = kStatusOpen;
    uint8_t replyCode = 0xFF;       // smallest reply count of the reading records
    uint8_t pendingPair[2] = {};    // chain bytes; 0 none
    int16_t balanceWord = 0;        // of the last area update
    uint8_t pendingPairFlag = 0;    // set by the group balance
    uint8_t pairDropped = 0;        // the value step gave its pair up: take none
    uint8_t mode = kTrialOrdinary;
    uint8_t liberties = 0;          // the new chain's, from the saved lists
    // The trial play lists as the move left them, for slot 102.
    PlayScratch savedLists;
    uint8_t savedCaptureCount = 0;
    // The ko state just after the trial move.
    uint16_t koPoint = 0;
    uint8_t koColour = 0;
    uint8_t captureCount = 0;
    uint8_t statusCopy[kChainCount] = {};  // taken by the value step
    // Module 7: the first move of the last successful reading, and its copy.
    uint16_t capturePoint = 0;
    uint16_t savedCapturePoint = 0;
};

// The local tactical search behind a trial (module 6): its node buffer of words
// addressed by byte offset and its per-depth arrays.
constexpr int kSearchNodeBytes = 0x4000;
constexpr int kSearchDepths = 16;

struct LocalSearch {
    std::array<uint8_t, kSearchNodeBytes> nodes{};  // word 0: the free offset
    uint8_t best[kSearchDepths] = {};
    uint16_t path[kSearchDepths] = {};
    uint8_t captures[kSearchDepths] = {};
    uint8_t value[kSearchDepths] = {};
    int8_t correction[kSearchDepths] = {};
    uint8_t maxDepth = 1;
    uint8_t width = 3;
    uint8_t quietBonus = 0;
    uint8_t currentValue = 0;
    uint8_t entryValue = 0;
    uint8_t side = 0;
};

// The move pair list (answers recorded for a move) and the answer mode.
constexpr int kMovePairBytes = 0x1000;
constexpr int kMovePairCapacity = kMovePairBytes / 4;

struct MovePair {
    uint16_t point = 0;
    uint16_t answer = 0;  // point in the low nine bits, kind in the high byte
};

struct EngineState {
    EngineHeader header;
    ChainTables chains;

    // Engine point maps.
    ValueMap groupNumber;
    ByteMap pointClass;
    ByteMap board;
    SignedMap influence;
    ValueMap moveMap2;   // colour-2 move map
    ValueMap moveMap1;   // colour-1 move map
    ValueMap emptyPoint;
    ByteMap pointFlags;
    SignedMap workingArea;
    SignedMap areaCode;
    ValueMap owner;
    SignedMap influenceSnapshot;
    ValueMap readingCache;
    uint8_t judgedChainStatus[kChainCount] = {};

    CodeTable codes{};
    CodeTable emptyBoardCodes{};
    CodeWorkingForm loadedCode;
    uint8_t borderCells[kRelativeCodes] = {};  // 0xFF where a relative point is off the board

    GroupTables groups;
    uint8_t chainGroup[kChainCount] = {};
    ValueMap areaMark;
    ValueMap groupRegion;
    uint8_t groupRegionTable[32] = {};
    // The group evaluation's own copies, kept with its judgement.
    ValueMap keptGroupRegion;
    uint8_t keptGroupRegionTable[32] = {};
    // Groups of chains (module 20).
    uint8_t groupShare[kGroupLimit] = {};
    GroupLink groupLinks[kGroupLinkCapacity] = {};
    uint8_t groupLinkCount = 0;
    uint8_t groupWork[kGroupWorkCapacity] = {};
    uint8_t groupWorkCount = 0;
    ValueMap savedShapePointMap;  // move generation's copy, shaped when no group exists

    // Empty-point evaluator results and its per-point scratch.
    ValueMap eyeValueMap;
    uint8_t evaluatedMarks[kLastPoint + 1] = {};
    uint8_t keyPoints[kKeyPointCapacity * 4] = {};  // point word, group, kind
    uint16_t keyPointEnd = 0;                        // write position in bytes
    uint8_t flankLibertiesW = 0;
    uint8_t flankLibertiesE = 0;
    uint8_t flankLibertiesN = 0;
    uint8_t flankLibertiesS = 0;
    uint8_t doneFlag = 0;

    // Chain reading support.
    uint8_t trialStatus[kChainCount] = {};
    ReadingRecord readingRecords[kReadingRecordCapacity] = {};
    uint16_t readingRecordEnd = 0;
    ReadingRecord savedReadingRecords[kReadingRecordCapacity] = {};
    uint16_t savedReadingRecordEnd = 0;
    uint8_t adjacentContactCounts[kChainCount] = {};
    uint16_t libertyWords[4] = {};
    uint8_t readingChain = 0;

    uint16_t moveList[kMoveListEntries] = {};
    int16_t moveListLength = 0;  // in bytes, two per entry; negative blocks appends
    uint8_t gameRecordHeader[6] = {0, 1, 0, 9, 7, 16};

    SavedPosition saved;
    SavedGroups savedGroups;
    ValueMap savedMoveMap1;
    ValueMap savedMoveMap2;

    // Per-point values of the move generator, one map per colour.
    ValueMap baseValueMap1;
    ValueMap baseValueMap2;
    ValueMap tacticalValueMap1;
    ValueMap tacticalValueMap2;
    ValueMap attackMap1;
    ValueMap attackMap2;
    uint8_t ownMoveMapColour = 0;  // the current side's move map is the own one
    int8_t leadLevel = 0;
    int8_t leadLevelForSide = 0;
    PlayScratch play;
    TimeControl time;

    // Shared scalars.
    uint8_t sideToMove = 2;
    uint8_t currentSide = 0;
    uint16_t stoneCounter = 0;
    uint8_t capturedColour1 = 0;
    uint8_t capturedColour2 = 0;
    uint8_t lastPlayResult = 0;
    uint8_t evaluatedColour = 0;
    uint8_t playResultLiberties = 0;
    uint8_t chainOfInterest = 0;
    uint8_t trialFlag = 0;
    uint8_t updateCodesFlag = 0;
    uint8_t playOriginFlag = 0;
    uint16_t currentMove = 0xFA07;  // (7, -6)
    uint16_t chosenPoint = 0;
    int16_t score = 0;
    uint8_t optionFlags = 7;
    uint8_t gameOverFlag = 0;
    uint8_t viewOrientation = 0;
    uint8_t viewColourSwap = 0;
    int8_t candidateValueA = 0;
    int8_t candidateValueB = 0;
    uint8_t adjacentChainList[kChainCount + 1] = {};
    uint16_t lastChangedPoint = 0;
    uint8_t typicalMoveValue = 25;
    uint8_t bestValue = 25;
    uint8_t selfAtariCount = 0xFF;
    uint16_t readingBudget = 0x2000;
    uint8_t readingDepth = 11;
    uint8_t currentDepth = 11;
    uint8_t readingRecordCounter = 0;
    uint8_t readingResultTable[256] = {};
    uint16_t generatorChosenPoint = 0;
    // What the move generator keeps from one call to the next.
    struct {
        uint8_t bestKind = 0;        // 1 the book move; 0x03 a scanned point; 0x80 second pass
        uint16_t rejectedPoint = 0;  // low nine bits the point, retries in steps of 0x1000
        uint16_t bookPoint = 0;
        int16_t bestValue = 0;
    } generator;
    // The command layer's memory: the side a board command remembered and the
    // position a variation started from.
    struct {
        uint8_t rememberedSide = 0;
        uint8_t variationPrisoners[2] = {};
        uint16_t variationLastMove = 0;
        uint16_t variationLength = 0xFFFF;  // in bytes; 0xFFFF none
    } commands;

    // Chain life and the chain reading search; the tactical point list is
    // readingRecords with readingRecordEnd entries.
    ChainReading reading;
    ReadingMoveScratch readingMoves;
    StatusRefresh statusRefresh;
    uint8_t searchPly = 0;          // ply of the move search
    uint16_t lastPatternPoint = 0;  // point kept by the pattern evaluator of slot 88

    // Area evaluation (module 19): the reach table of the point being valued, one
    // byte per relative cell (0xFF beyond the edge, 0x40 shadowed, flank marks).
    uint8_t reachTable[kRelativeCodes] = {};
    uint8_t patternColour = 0;    // the side to move, kept by the area pass
    uint8_t tacticResult = 0;     // the result byte of slot 101 after the group rating
    // Group evaluation data the area pass clears or reads.
    ValueMap pointSearchMarks;
    uint8_t focusGroup = 0;
    uint8_t deadGroupCount = 0;

    // Command layer and glue cells.
    uint16_t lastMoveCoordinates = 0;
    uint8_t passPendingCount = 0;
    uint8_t extraHandicapCount = 0;
    uint16_t removalMark = 0;
    uint16_t replayPosition = 0;
    uint8_t engineColourCell = 0;
    uint16_t engineScoreWord = 0;
    uint16_t territoryCount1 = 0;
    uint16_t territoryCount2 = 0;
    uint8_t highChainFlag = 0;

    // Opening data of the book module: four book pointers and ten words. The
    // pointers are the corners' cursors (offsets of a list in the book, -1 once the
    // corner has left it); words 0 to 3 hold the corners' flags.
    int32_t bookPointers[4] = {};
    uint16_t bookWords[10] = {};
    OpeningChoice opening;
    int8_t localSearchDepth = 0;  // depth of the local tactical search; 0 when none runs

    // The engine clock as last read.
    int32_t clockSeconds = 0;
    int32_t clockMilliseconds = 0;

    // Move values: one cached word per point (valid while bit 0x04 or 0x08 of the
    // point flag map is set), and the flags of the value in progress.
    int16_t moveValueCache[kFramePoints] = {};
    uint8_t koVariantFlag = 0;
    uint8_t ownRaisedMark = 0;
    // Per-colour values of the move trial and its threats.
    ValueMap trialValueMap1;
    ValueMap trialValueMap2;
    ValueMap threatValueMap1;
    ValueMap threatValueMap2;
    ValueMap areaGainMap1;
    ValueMap areaGainMap2;
    // Floors of the recorded threat values; the move generator sets them.
    uint8_t threatFloors[2] = {};
    uint8_t threatScratch = 0;  // the threat map's entry before the last record
    // Written by no routine: the group balance adds it and the quadrant trial
    // measures the side's area word against it, so both read 0.
    int16_t areaBaseWord = 0;
    TrialReading trial;
    LocalSearch search;
    MovePair movePairs[kMovePairCapacity] = {};
    uint16_t movePairBytes = 0;
    int8_t answerMode = 0;

    // The move generator's answer list of candidate words (mark high, point in the
    // low nine bits), shared with the shape tests that propose further candidates.
    uint16_t answerList[kAnswerListCapacity] = {};
    uint16_t answerCount = 0;

    // Region passes (module 23) and the region search's results they apply.
    RegionPassData region;
    RegionSearchResults regionSearch;

    // Group life (module 21).
    GroupLifeData groupLife;
};

// The one engine state. Load-time values are the member initialisers.
extern EngineState eng;

// Puts every engine table back to its load-time values.
void ResetEngineState();

// Relative point table.
// (dx, dy) of every relative code, ring by ring; within a ring a quarter turn
// advances one place (4-point rings) or two places (8-point rings).
inline constexpr int8_t kRelativeDx[kRelativeCodes] = {
    -1, 0,  1,  0,                      // distance 1
    -1, -1, 1,  1,                      // diagonal
    -2, 0,  2,  0,                      // distance 2
    -2, -2, -1, 1,  2,  2,  1,  -1,     // knight
    -3, 0,  3,  0,                      // distance 3
    -3, -3, -1, 1,  3,  3,  1,  -1,     // (3,1)
    -2, -2, 2,  2,                      // (2,2)
    -4, 0,  4,  0,                      // distance 4
    -4, -4, -1, 1,  4,  4,  1,  -1,     // (4,1)
    -3, -3, -2, 2,  3,  3,  2,  -2,     // (3,2)
};
inline constexpr int8_t kRelativeDy[kRelativeCodes] = {
    0,  -1, 0,  1,
    1,  -1, -1, 1,
    0,  -2, 0,  2,
    1,  -1, -2, -2, -1, 1,  2,  2,
    0,  -3, 0,  3,
    1,  -1, -3, -3, -1, 1,  3,  3,
    2,  -2, -2, 2,
    0,  -4, 0,  4,
    1,  -1, -4, -4, -1, 1,  4,  4,
    2,  -2, -3, -3, -2, 2,  3,  3,
};

inline constexpr std::array<int16_t, kRelativeCodes> kRelativeOffset = [] {
    std::array<int16_t, kRelativeCodes> offsets{};
    for (int i = 0; i < kRelativeCodes; ++i)
        offsets[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(kRelativeDx[i] + kFrameWidth * kRelativeDy[i]);
    return offsets;
}();

// West, north, east, south: the order in which plays examine the neighbours, and
// the first four cells of the relative offset table.
inline constexpr int kNeighbourOffset[4] = {-1, -kFrameWidth, 1, kFrameWidth};
// The four neighbours, then the diagonals SW, NW, NE, SE: the first eight cells.
inline constexpr int kAroundOffset[8] = {
    -1,              -kFrameWidth,     1,                kFrameWidth,
    kFrameWidth - 1, -kFrameWidth - 1, -kFrameWidth + 1, kFrameWidth + 1};

inline uint8_t OtherColour(uint8_t colour) { return static_cast<uint8_t>(colour ^ 3); }
inline uint8_t ChainColour(uint8_t chain) { return static_cast<uint8_t>(2 - (chain & 1)); }
inline int PointX(int p) { return p % kFrameWidth; }
inline int PointY(int p) { return p / kFrameWidth + 1; }
inline int PointIndex(int x, int y) { return x + kFrameWidth * (y - 1); }

// A side of p lies in group g.
inline bool TouchesGroup(int p, int g) {
    for (int offset : kNeighbourOffset)
        if (eng.groupNumber[p + offset] == g)
            return true;
    return false;
}

} // namespace engine
