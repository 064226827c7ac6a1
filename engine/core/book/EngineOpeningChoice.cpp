// Module 3: choosing an opening move (slot 85). A fixed answer for the engine's
// first move, prepared answers while the opponent mirrors through the centre, and
// otherwise a weighted draw among the best book moves of the four corners.
#include "board/EngineClock.h"
#include "book/EngineBook.h"

#include <algorithm>

namespace engine {

namespace {

constexpr uint8_t kCertainValue = 0x7F;
constexpr uint8_t kCandidateMark = 0x20;  // point flag map: a book line may use it
constexpr int kLookAheadValue = 12;       // records worth a look-ahead
constexpr int kCornerValue = 25;          // records that mark their corner
// Sides of each corner in a look-ahead entry: upper, left, lower, right.
constexpr uint8_t kCornerSides[4] = {0xC0, 0x90, 0x60, 0x30};
constexpr uint16_t kPreparedTable[kPreparedAnswerCount] = {43, 65, 70, 184, 190};
constexpr int kMirrorSum = 380;  // a move and its turn through the centre point

bool FullBoard() { return eng.header.sizeCode == 9; }

uint8_t ClockVariation() {
    ClockAnswer answer;
    EngineGetTime(kGetTimeRequest, answer);
    return static_cast<uint8_t>(answer.seconds + answer.hundredths);
}

// ---- The weighted candidate list (it shares the answer list) ---------------

void AddWeighted(uint16_t point, int weight) {
    for (int i = 0; i < weight && eng.answerCount < kAnswerListCapacity; ++i)
        Checked(eng.answerList, eng.answerCount++) = point;
}

EngineResult Pick() {
    const int n = eng.answerCount;
    if (n == 0)
        return Refused();
    const uint16_t point = Checked(eng.answerList, ClockVariation() % n);
    if (eng.board[point] != 0)
        return Refused();
    return Accepted(point, eng.opening.candidateValue);
}

// ---- The first move and the mirror answers ---------------------------------

void PrepareMirrorAnswers(uint8_t t) {
    uint16_t* table = eng.opening.preparedAnswers;
    std::copy(std::begin(kPreparedTable), std::end(kPreparedTable), table);
    const bool bit2 = (t & 4) != 0;
    if (t & 1)
        table[0] = static_cast<uint16_t>(table[0] + (bit2 ? 1 : 20));
    if (t & 2)
        table[1] = static_cast<uint16_t>(table[1] + (bit2 ? 39 : 1));
    else if (bit2)
        table[1] = static_cast<uint16_t>(table[1] + 19);
    if (t & 8)
        table[2] = static_cast<uint16_t>(table[2] + 1);
    if (t & 16)
        table[3] = static_cast<uint16_t>(table[3] + 20);
}

EngineResult FirstMove() {
    static constexpr struct {
        int x, y, weight;
    } kFirstMoves[] = {{17, 3, 1}, {17, 4, 3}, {16, 4, 2}, {16, 5, 1}, {17, 5, 1}};
    const int m = 9 - eng.header.sizeCode;
    eng.answerCount = 0;
    eng.opening.candidateValue = kCertainValue;
    for (const auto& move : kFirstMoves)
        AddWeighted(static_cast<uint16_t>(PointIndex(move.x - m, move.y + m)), move.weight);
    eng.opening.mirrorAnswer = FullBoard() ? 1 : 0;
    if (FullBoard())
        PrepareMirrorAnswers(ClockVariation());
    return Pick();
}

bool OpponentMirrored() {
    const int count = eng.moveListLength / 2;
    if (count < 2)
        return false;
    const int sum = eng.moveList[count - 1] + eng.moveList[count - 2];
    return sum % 512 == kMirrorSum;
}

// The prepared answer for this move; refused once the opponent stops mirroring
// or the table is used up, which ends the mirror answers for the game.
EngineResult MirrorAnswer() {
    const int entry = eng.stoneCounter / 2 - 1;
    if (FullBoard() && OpponentMirrored() && entry >= 0 && entry < kPreparedAnswerCount)
        return Accepted(eng.opening.preparedAnswers[entry], kCertainValue);
    eng.opening.mirrorAnswer = 0;
    return Refused();
}

// ---- Corner survey ---------------------------------------------------------

// For each corner: its 6x6 block, the two sides beside it and the block towards
// the centre, each scanned outward from the corner. A region byte holds the owner
// of the first stone of influence 3 or more met there (bits 6-7) and its ring.
void SurveyCorners() {
    uint8_t* survey = eng.opening.survey;
    if (!FullBoard()) {
        std::fill(survey, survey + kSurveyRegions, 0xFF);
        return;
    }
    static constexpr struct {
        int firstA, lastA, firstB, lastB;
    } kRegions[4] = {{1, 6, 1, 6}, {7, 9, 1, 6}, {1, 6, 7, 9}, {7, 9, 7, 9}};
    for (int corner = 0; corner < 4; ++corner)
        for (int r = 0; r < 4; ++r) {
            uint8_t& found = survey[corner * 4 + r];
            found = 0;
            for (int ring = 1; ring <= 9 && found == 0; ++ring)
                for (int a = kRegions[r].firstA; a <= kRegions[r].lastA && found == 0; ++a)
                    for (int b = kRegions[r].firstB; b <= kRegions[r].lastB && found == 0; ++b) {
                        if (std::max(a, b) != ring)
                            continue;
                        const int p = CornerPoint(corner, a, b);
                        const uint8_t stone = eng.board[p];
                        if (stone == 0 || stone >= 0x80 || std::abs(eng.influence[p]) < 3)
                            continue;
                        found = static_cast<uint8_t>(ChainColour(stone) << 6 | ring);
                    }
        }
}

// ---- Gathering the book candidates -----------------------------------------

bool NeighboursEmpty(int p) {
    for (int i = 0; i < 8; ++i)
        if (eng.board[p + kRelativeOffset[i]] != 0)
            return false;
    return true;
}

void MarkCandidate(int p) {
    eng.pointFlags[p] |= kCandidateMark;
    if (eng.pointClass[p] != 2)
        return;
    for (int i = 0; i < 4; ++i) {
        const int q = p + kRelativeOffset[i];
        if (eng.pointClass[q] <= 1)
            eng.pointFlags[q] |= kCandidateMark;
    }
}

void MarkWithNeighbours(int p) {
    MarkCandidate(p);
    for (int i = 0; i < 8; ++i) {
        const int q = p + kRelativeOffset[i];
        if (eng.board[q] != kBorder && (eng.pointFlags[q] & kBookRegionFlag))
            MarkCandidate(q);
    }
}

// The record's point and every point its line may still use.
void MarkBookLine(const BookRecord& record, int corner, uint8_t flags) {
    MarkWithNeighbours(BookRecordPoint(record, corner, flags));
    WalkBookLines(record.child, static_cast<uint8_t>(flags ^ record.flags),
                  [corner](const BookRecord& below, uint8_t at) {
                      MarkWithNeighbours(BookRecordPoint(below, corner, at));
                      return BookWalk::Descend;
                  });
}

struct Gathering {
    int weightedBest = -1;
};

void OfferWeighted(Gathering& g, const BookRecord& record, int value, uint16_t point) {
    if (value < g.weightedBest)
        return;
    if (value > g.weightedBest) {
        g.weightedBest = value;
        eng.answerCount = 0;
        eng.opening.candidateValue =
            static_cast<uint8_t>(record.offset < kTopLevelBookBytes ? value : 0);
    }
    AddWeighted(point, record.flags & kBookWeightMask);
}

int LookAheadMargin() {
    const uint8_t level = eng.header.level;
    return level > 8 ? 2 : level == 8 ? 1 : 0;
}

void OfferLookAhead(const BookRecord& record, int corner, int value, uint16_t point) {
    OpeningChoice& o = eng.opening;
    const int margin = LookAheadMargin();
    if (value >= kCornerValue)
        o.cornerBits = static_cast<uint8_t>(o.cornerBits | 1 << corner);
    if (o.lookAheadCount > 0 && value < o.lookAheadBest - margin)
        return;
    if (o.lookAheadCount == 0 || value > o.lookAheadBest + margin) {
        o.lookAheadCount = 0;
        o.lookAheadBest = static_cast<uint8_t>(value);
    } else if (value > o.lookAheadBest) {
        o.lookAheadBest = static_cast<uint8_t>(value);
        const int lowestKept = o.lookAheadBest - margin;
        const auto kept = std::remove_if(o.lookAhead, o.lookAhead + o.lookAheadCount,
                                         [lowestKept](const LookAheadEntry& entry) {
                                             return entry.value < lowestKept;
                                         });
        o.lookAheadCount = static_cast<uint8_t>(kept - o.lookAhead);
    }
    if (o.lookAheadCount >= kLookAheadCapacity)
        return;
    uint8_t flags = static_cast<uint8_t>(record.flags & kBookWeightMask);
    if (eng.localSearchDepth == 0)
        flags = static_cast<uint8_t>(flags | kCornerSides[corner]);
    Checked(o.lookAhead, o.lookAheadCount++) = {point, flags, static_cast<uint8_t>(value)};
}

bool CandidateAllowed(const BookRecord& record, int corner, uint8_t flags, int p) {
    if (eng.board[p] != 0)
        return false;
    if (!FullBoard())
        return NeighboursEmpty(p);
    return (eng.pointFlags[p] & kBookRegionFlag) != 0 &&
           CheckBookLine(record.child, corner, static_cast<uint8_t>(flags ^ record.flags));
}

void GatherCorner(Gathering& g, int corner, uint8_t colour) {
    const uint8_t flags = CornerFlags(corner);
    const int32_t cursor = eng.bookPointers[corner];
    if (cursor == kOutOfBook || (flags & DoneMark(colour)))
        return;
    ForEachBookRecord(cursor, [&](const BookRecord& record) {
        if (!BookRecordApplies(record, colour, flags))
            return false;
        const int p = BookRecordPoint(record, corner, flags);
        if (!CandidateAllowed(record, corner, flags, p))
            return false;
        if (FullBoard() && eng.localSearchDepth <= 0)
            MarkBookLine(record, corner, flags);
        int value = std::abs(record.value);
        if (record.offset < kBonusBookBytes)
            value += eng.opening.cornerBonus[corner][colour - 1];
        OfferWeighted(g, record, value, static_cast<uint16_t>(p));
        if (FullBoard() && value >= kLookAheadValue)
            OfferLookAhead(record, corner, value, static_cast<uint16_t>(p));
        return false;
    });
}

// ---- Look-ahead ------------------------------------------------------------

// The balance word of the group evaluation, from the side's view.
int EvaluatedBalance(uint8_t side) {
    CallSlot(228);
    const int balance = static_cast<int16_t>(eng.header.groupTotalWords[0]);
    return side == 2 ? -balance : balance;
}

// Plays each entry for the side to move, follows the book and evaluates the area;
// the gain of the evaluation balance is the entry's value. Everything the plays
// and evaluations touch comes back from a copy of the whole engine state, so the
// position, the book state, the point flag map and the generator's saved copies
// are as they were.
void ValueLookAheadEntries() {
    static EngineState before;
    before = eng;
    const uint8_t side = eng.sideToMove;
    const int base = EvaluatedBalance(side);
    uint8_t values[kLookAheadCapacity] = {};
    const int count = eng.opening.lookAheadCount;
    for (int i = 0; i < count; ++i) {
        eng = before;
        const uint16_t point = Checked(before.opening.lookAhead, i).point;
        ++eng.localSearchDepth;
        if (CallSlot(40, point, side).refused)
            continue;
        eng.evaluatedColour = side;
        CallSlot(86, point, side);
        const int gain = EvaluatedBalance(side) - base;
        values[i] = static_cast<uint8_t>(std::clamp(CallSlot(258, gain).value, 1, 255));
    }
    eng = before;
    for (int i = 0; i < count; ++i)
        Checked(eng.opening.lookAhead, i).value = values[i];
}

// The weighted list from the entries the look-ahead valued highest.
void ChooseByLookAhead() {
    OpeningChoice& o = eng.opening;
    ValueLookAheadEntries();
    uint8_t best = 0;
    for (int i = 0; i < o.lookAheadCount; ++i)
        best = std::max(best, Checked(o.lookAhead, i).value);
    eng.answerCount = 0;
    for (int i = 0; i < o.lookAheadCount; ++i) {
        const LookAheadEntry& entry = Checked(o.lookAhead, i);
        if (entry.value == best)
            AddWeighted(entry.point, entry.flags & kBookWeightMask);
    }
}

EngineResult ChooseFromBook() {
    const uint8_t colour = eng.sideToMove;
    eng.currentSide = colour;
    eng.evaluatedColour = colour;
    eng.opening.bookColour = colour;
    SurveyCorners();
    OpeningChoice& o = eng.opening;
    eng.answerCount = 0;
    o.lookAheadCount = 0;
    o.lookAheadBest = 0;
    o.cornerBits = 0;
    o.candidateValue = 0;
    Gathering g;
    for (int corner = 0; corner < 4; ++corner)
        GatherCorner(g, corner, colour);
    // The fuseki evaluation of an open board adds no candidates of its own here.
    if (o.candidateValue == 0 && o.lookAheadCount >= 2)
        ChooseByLookAhead();
    return Pick();
}

} // namespace

EngineResult ChooseOpeningMove(EngineArgs) {
    if ((eng.optionFlags & 0x80) && eng.sideToMove == 2) {
        if (eng.stoneCounter == 0)
            return FirstMove();
        if (eng.opening.mirrorAnswer) {
            const EngineResult answer = MirrorAnswer();
            if (!answer.refused)
                return answer;
        }
    }
    return ChooseFromBook();
}

} // namespace engine
