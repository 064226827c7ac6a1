// Module 6: the move trial. A candidate move is played for real, the readers of
// modules 7, 8, 16 and 18 decide what becomes of the new chain and its
// neighbours, the outcome becomes a value and per-point marks, and the saved
// position comes back (slot 96). Nothing is undone move by move.
#include "board/EngineBoard.h"
#include "board/EngineFixedList.h"
#include "reading/EngineChainSearch.h"
#include "tactics/EngineTactics.h"

#include <algorithm>

namespace engine {

namespace {

// Plays a candidate move on the live board, lets reading settle the chain statuses around it, and
// turns the resulting balance into a value for the side that moved. TryMove leads to RunTrial,
// which branches on the new chain's liberties: none refuses the move, one enters the self-atari
// path, more go on to TrialTail. Valuing has a fixed order: reading records set statuses, the area
// update turns statuses into a balance, and slot 101 turns the gain into a value. The steps share
// eng.trial, so BeginTrial and the trial stone must come before any of them. TryRescueMove uses
// the same steps for a rescue, and TrialResult packs both outcomes.
constexpr uint8_t kCandidate = 0x10;
constexpr uint8_t kMarkedPoint = 0x20;
constexpr uint8_t kLost = 0x1F, kSafe = 0xF1, kInAtari = 0x81;
constexpr int kCollectedGroupCapacity = 16;

TrialReading& T() { return eng.trial; }

// One bit per colour in pointFlags. MarkAndFinish sets it, EvaluatePointBothSides takes it as a
// request to value the point again, and it is cleared when that happens.
uint8_t ReEvaluationBit(uint8_t colour) { return colour == 1 ? 0x01 : 0x02; }
// The two masks share no bit. Each takes one bit from the pairs 0x03, 0x30 and 0xC0, and
// RaiseTacticalValue tests afterwards which pair the surviving bits belong to.
uint8_t SideMarkBits(uint8_t colour) { return colour == 1 ? 0x51 : 0xA2; }
// The mark map of the position before the trial, as the judgement left it.
uint8_t JudgedMark(int p) { return eng.saved.areaMark[p]; }
// The range test comes first so that the board is not read outside its points; 0, used here for no
// point, fails it too.
bool OnBoard(int p) { return p >= 1 && p <= kLastPoint && eng.board[p] != kBorder; }

int Evaluation() { return TrialBalanceGain(); }


// A side's area word: how much the last area update changed the side's area score
// from the saved position's.
int AreaChange(uint8_t side) {
    // The words lie crosswise: side 2 reads word 1 and side 1 reads word 2.
    const int word = side == 2 ? 1 : 2;
    return static_cast<int16_t>(eng.header.groupTotalWords[word] -
                                eng.savedGroups.groupTotalWords[word]);
}

// The area update and the balance word it leaves; returns the area gain word.
int UpdateArea() {
    // The update must run before Evaluation, which reads the totals it leaves. The clamp matters
    // at one end: a change of -0x8000 seen from side 2 becomes 0x8000, which no signed word holds,
    // so it is stored as 0x7FFF.
    const int gain = CallSlot(228).value;
    T().balanceWord = static_cast<int16_t>(std::clamp(Evaluation(), -0x8000, 0x7FFF));
    return gain;
}

// The value maps hold signed bytes: a combined value past a byte keeps the top
// of the range instead of turning into a penalty.
void RaiseSigned(uint8_t& entry, int value) {
    // The entry can only rise. An entry of 0xFE reads as -2, so a value of 0 replaces it while -5
    // leaves it alone.
    if (value > static_cast<int8_t>(entry))
        entry = static_cast<uint8_t>(std::clamp(value, -128, 127));
}

void RaiseTacticalToBase(int p, uint8_t colour) {
    RaiseSigned(TacticalEntry(p, colour), static_cast<int8_t>(colour == 1 ? eng.baseValueMap1[p]
                                                                         : eng.baseValueMap2[p]));
}

int BaseOf(int p, uint8_t colour) {
    return static_cast<int8_t>(colour == 1 ? eng.baseValueMap1[p] : eng.baseValueMap2[p]);
}

void ClearNegativeTactical(int p) {
    for (uint8_t colour : {uint8_t{1}, uint8_t{2}})
        if (static_cast<int8_t>(TacticalEntry(p, colour)) < 0)
            TacticalEntry(p, colour) = 0;
}

// Resets what a trial gathers, but not mode, resolved or startStatus: the callers set those.
// Setting readingRecordEnd to 0 drops the records of the trial before, so ReadingPartner sees only
// those made during this one.
void BeginTrial(int p, uint8_t side) {
    TrialReading& t = T();
    t.side = side;
    t.otherSide = OtherColour(side);
    t.readerSide = side;
    t.point = static_cast<uint16_t>(p);
    t.chain = 0;
    t.firstReply = t.secondReply = 0;
    t.secondCaptureCount = 0;
    t.resultStatus = 0;
    t.pendingPairFlag = 0;
    eng.currentSide = side;
    eng.readingRecordEnd = 0;
}

// Must run after the last play of the trial stone and before any other play, because later plays
// reuse eng.play and the capture count. NoValue and RestoreTrialLists bring these copies back.
void SaveTrialLists() {
    TrialReading& t = T();
    t.savedLists = eng.play;
    t.savedCaptureCount = eng.header.captureCount;
    t.liberties = eng.playResultLiberties;
}

void SaveTrialStatus() {
    // The trial chain's own entry comes from resultStatus, which can differ from the live status.
    // Chain 0 means there is no trial chain to correct.
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), eng.trialStatus);
    if (T().chain != 0)
        eng.trialStatus[T().chain] = T().resultStatus;
}

// All three copies change together. ApplyReadingRecords starts again from startStatus, so setting
// the live status alone would be lost at the next valuing.
void SetTrialStatus(uint8_t status) {
    eng.chains.status[T().chain] = status;
    T().startStatus = T().resultStatus = status;
}

bool PlayTrialStone() { return !CallSlot(40, T().point, T().side).refused; }

// Back to the trial position: the saved position with the trial stone on it.
void ReplayTrialMove() {
    // The ko is cleared between the restore and the stone, so the replay runs with no ko in force.
    // The chain number is then read from the board again, with the top bit masked off.
    CallSlot(96);
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    PlayTrialStone();
    T().chain = eng.board[T().point] & 0x7F;
}

// ---- Reading records -------------------------------------------------------

struct RecordEntry {
    uint16_t point;
    uint8_t count;
};

// Calls f(entry) for the entries of a module-16 record (count, partner, then
// entries of a point word and a count byte).
template <typename F> void ForEachRecordEntry(int record, F f) {
    // A record at offset 10 with a count of 2 has its partner at 11 and its entries at 12 and 15,
    // each a two-byte point followed by its count byte. Offset 0 or below means no record.
    const auto& area = eng.reading.records;
    if (record <= 0)
        return;
    const int count = ByteAt(area, record);
    for (int i = 0; i < count; ++i) {
        const int at = record + 2 + 3 * i;
        // An entry that would run past the end of the area ends the walk before it is read,
        // whatever the count byte says.
        if (at + 3 > kRecordAreaBytes)
            return;
        f(RecordEntry{WordAt(area, at), ByteAt(area, at + 2)});
    }
}

uint8_t RecordPartner(int record) { return record > 0 ? ByteAt(eng.reading.records, record + 1) : 0; }

// The trial side attacks the other colour's chains and defends its own, so the chain's colour
// picks the record.
int ChainRecord(uint8_t chain) {
    const bool opposing = ChainColour(chain) != T().side;
    return opposing ? eng.reading.attackRecord[chain] : eng.reading.defenceRecord[chain];
}

// Bit 0x04 blocks the change. Both 0x1F and 0x1D carry it, so a chain already marked lost is not
// revived by a later record. Number 0 and chains without stones are skipped as well.
void MarkSafeUnlessDead(uint8_t chain) {
    if (chain != 0 && chain < kChainCount && eng.chains.stones[chain] != 0 &&
        !(eng.chains.status[chain] & 0x04))
        eng.chains.status[chain] = kSafe;
}

// The entries of the chain's record at the trial point; true when one acted.
bool ApplyChainRecords(uint8_t chain) {
    TrialReading& t = T();
    const int record = ChainRecord(chain);
    const uint8_t partner = RecordPartner(record);
    bool acted = false;
    ForEachRecordEntry(record, [&](const RecordEntry& entry) {
        if (entry.point != t.point || entry.count == 0xFF)
            return;
        // This count value only sets the chain to 0x11, and only when the trial is for the side
        // not to move. It does not count as acting, so it creates no pending pair.
        if (entry.count == 0xFE) {
            if (t.side != eng.sideToMove && eng.chains.stones[chain] != 0)
                eng.chains.status[chain] = 0x11;
            return;
        }
        // A count of 1 survives only if the chain stood at 0x11 before the trial; otherwise it is
        // raised to 2. The smallest count over all records ends in replyCode, and a replyCode of
        // exactly 1 later earns an extra step of urgency in RaiseTacticalValue.
        const int count = eng.saved.chains.status[chain] == 0x11 ? entry.count
                                                                 : std::max<int>(entry.count, 2);
        t.replyCode = static_cast<uint8_t>(std::min<int>(t.replyCode, count));
        acted = true;
        // A point that acts on an opposing chain kills it and frees the partner; on an own chain
        // it saves both.
        if (ChainColour(chain) != t.side) {
            eng.chains.status[chain] = kLost;
            MarkChainsAround(chain);
        } else {
            MarkSafeUnlessDead(chain);
        }
        MarkSafeUnlessDead(partner);
    });
    return acted;
}

void ApplyReadingRecords() {
    TrialReading& t = T();
    // Every pass starts from the same status, so a repeated valuing does not build on the result
    // of the pass before.
    if (t.chain != 0)
        eng.chains.status[t.chain] = t.startStatus;
    const int highest = std::min<int>(eng.chains.stones[0], kFirstVirtualChain - 1);
    for (int c = 1; c <= highest; ++c) {
        const auto chain = static_cast<uint8_t>(c);
        const bool opposing = ChainColour(chain) != t.side;
        const uint8_t partner = RecordPartner(ChainRecord(chain));
        // The first opposing chain whose record acts becomes the pending pair, and later opposing
        // chains are passed over. In a second pass the pair is already set, so it alone is applied
        // among the opposing chains. With pairDropped set and the pair cleared, none of them is.
        const bool held = t.pendingPair[0] == chain;
        const bool ownPair = !opposing && eng.saved.chains.status[chain] >= 0x20 &&
                             eng.saved.chains.status[partner] >= 0x20;
        if (opposing && t.pendingPair[0] == 0 && t.pairDropped == 0) {
            if (ApplyChainRecords(chain)) {
                t.pendingPair[0] = chain;
                t.pendingPair[1] = partner;
            }
        } else if (held || ownPair) {
            ApplyChainRecords(chain);
        }
    }
    if (t.chain == 0)
        return;
    // A lost result stands unless the records made the chain live. With a start status of 0x40 and
    // a result of 0x1F, the status becomes 0x1F; if a record set it to 0xF1 meanwhile, the result
    // becomes 0xF1 instead.
    if ((t.resultStatus & 0x0C) && !(eng.chains.status[t.chain] & 0x80))
        eng.chains.status[t.chain] = t.resultStatus;
    else
        t.resultStatus = eng.chains.status[t.chain];
}

// ---- The value step --------------------------------------------------------

struct Urgency {
    int u = 0xFB;
    int best = 0;  // the best base value of the reply points
    uint8_t groups[kCollectedGroupCapacity] = {};
    int groupCount = 0;
};

void CollectGroup(Urgency& urgency, int g) {
    if (g == 0 || eng.savedGroups.groups.status[g] == 0)
        return;
    AppendOnce(urgency.groups, urgency.groupCount, kCollectedGroupCapacity, g);
}

// Groups of the other colour than the chain on or beside the points next to its
// saved stones.
void CollectGroupsAround(Urgency& urgency, uint8_t chain) {
    for (int p = 1; p <= kLastPoint; ++p) {
        if (eng.saved.board[p] != chain)
            continue;
        for (int i = 0; i < 4; ++i) {
            const int q = p + kRelativeOffset[i];
            // The step -1 tests the neighbour itself and the other four test the points around it,
            // so the search reaches two steps from each stone. Only r is checked against the board
            // edge, since q may lie outside while one of its neighbours does not.
            for (int j = -1; j < 4; ++j) {
                const int r = j < 0 ? q : q + kRelativeOffset[j];
                if (!OnBoard(r))
                    continue;
                const int g = eng.savedGroups.groupNumber[r];
                // The lowest bit of a number tells its colour for groups and chains alike: group 3
                // and chain 4 are opposed, group 3 and chain 5 are not.
                if (g != 0 && ((g & 1) != (chain & 1)))
                    CollectGroup(urgency, g);
            }
        }
    }
}

int FirstSavedPoint(uint8_t chain) {
    for (int p = 1; p <= kLastPoint; ++p)
        if (eng.saved.board[p] == chain)
            return p;
    return 0;
}

void ValueChain(Urgency& urgency, uint8_t chain) {
    const uint8_t side = T().side;
    const bool opposing = ChainColour(chain) != side;
    const uint8_t savedStatus = eng.saved.chains.status[chain];
    const int savedStones = eng.saved.chains.stones[chain];
    // These chains count in full: three stones add 9. An own chain that already stood at 0x50 or
    // more adds only a share of its stones, so the same three add 1, and it contributes neither
    // reply points nor groups.
    if (opposing || savedStatus < 0x50) {
        for (int record : {eng.reading.attackRecord[chain], eng.reading.defenceRecord[chain]})
            ForEachRecordEntry(record, [&](const RecordEntry& entry) {
                if (OnBoard(entry.point))
                    urgency.best = std::max(urgency.best, BaseOf(entry.point, side));
            });
        CollectGroupsAround(urgency, chain);
        urgency.u += savedStones + 6;
    } else {
        // The urgency of step 3 decides the halving: from 0x60 on it counts a quarter.
        urgency.u += urgency.u >= 0x60 ? savedStones / 4 : savedStones / 2;
    }
}

void ValueChains(Urgency& urgency) {
    const uint8_t side = T().side;
    for (int c = std::min<int>(eng.saved.chains.stones[0], kFirstVirtualChain - 1); c >= 1; --c) {
        const auto chain = static_cast<uint8_t>(c);
        // Judges only chains that were still open before the trial. Those with 0x80 or 0x08 in the
        // saved status were already decided, so the trial gets no credit for them.
        if (eng.saved.chains.liberties[c] == 0 || (eng.saved.chains.status[c] & 0x88))
            continue;
        // A chain that joined another may have lost its number. It is then looked up through its
        // first saved point, and whatever chain stands there now gives the status. An empty point
        // there means it was captured.
        uint8_t x = eng.chains.stones[c] != 0 ? chain : 0;
        if (x == 0) {
            const int first = FirstSavedPoint(chain);
            x = first != 0 && HasStone(eng.board[first]) ? eng.board[first] : 0;
        }
        const uint8_t status = x != 0 ? eng.chains.status[x] : 0;
        const bool lost = x == 0 || (status & 0x08);
        // Two outcomes earn credit: an opposing chain that is now lost, and an own chain that is
        // now live. An own chain going from 0x21 to 0xF1 counts; one that was 0xF1 all along was
        // skipped above.
        if (lost ? ChainColour(chain) != side : ((status & 0x80) && ChainColour(chain) == side))
            ValueChain(urgency, chain);
    }
}

bool HasJudgedMarkBesideSide(int p) { return (JudgedMark(p) & 0xF3) != 0; }

// Steps 3 to 6: the trial's urgency raises the side's tactical value at p.
void RaiseTacticalValue(int p) {
    TrialReading& t = T();
    const uint8_t side = t.side;
    Urgency urgency;
    const uint8_t marks = JudgedMark(p) & SideMarkBits(side);
    // The 0x30 pair outranks the 0xC0 pair. For side 1 a mark of 0x41 starts the urgency at 0x10
    // and weighs the groups with 0x30, while 0x51 starts at 0 with 0x20.
    if (marks != 0) {
        urgency.u = (marks & 0x30) ? 0 : (marks & 0xC0) ? 0x10 : urgency.u;
        urgency.u += SavedUrgencyAround(p, (marks & 0x30) ? 0x20 : (marks & 0xC0) ? 0x30 : 0x18);
    }
    urgency.best = BaseOf(p, side);
    ValueChains(urgency);
    const bool pending = t.pendingPair[0] != 0;
    int u = urgency.u;
    if (u >= 0xFB) {
        u = 0;
        // No record acted and no pair is pending, so the trial proved nothing tactical. The entry
        // is raised to the base value if the point carries no judged mark outside 0x04 and 0x08,
        // and is otherwise left as it is.
        if (t.replyCode == 0xFF && !pending) {
            if (!HasJudgedMarkBesideSide(p))
                RaiseTacticalToBase(p, side);
            return;
        }
    } else {
        const int captured = eng.header.captureCount;
        // An urgency of 22 with two captures gives 11 + 6 + 2 = 19, and a quarter of that is 4.
        // The cap of 0x20 limits this part to 8.
        u = std::min(u / 2 + (captured != 0 ? captured + 4 : 0) + 2, 0x20) / 4;
        if (urgency.groupCount >= 2 || t.replyCode == 1)
            ++u;
        if (urgency.groupCount > 0) {
            // Several groups start from a higher weight than one. A single group of weight 0x20
            // gives 8 + 32 - 16 = 24 and adds 3; light groups can pull the sum below 0, which then
            // adds nothing.
            int w = urgency.groupCount == 1 ? 8 : 0x18;
            for (int i = 0; i < urgency.groupCount; ++i)
                w = std::min(w + eng.savedGroups.groups.weight[urgency.groups[i]] - 0x10, 0xFC);
            u += std::max(w, 0) / 8;
        }
    }
    const int t0 = BaseOf(p, side);
    const int t1 = pending ? std::max(t0, 4) : t0;
    int value;
    // The result must exceed the base, so a combination that adds nothing still gives base plus
    // one. A pending pair lifts the base to at least 4 first, even where it was negative.
    if (t0 >= 0 || pending) {
        value = CombineValues(t1, u);
        if (value <= t1)
            value = t1 + 1;
    } else {
        // On a negative base the penalty shrinks by what the best reply point is itself below
        // zero. A base of -6 with a best of -2 and an urgency of 7 gives -4 + 7 = 3; the result
        // does not fall below 0.
        value = std::max(std::min(t0 - std::min(urgency.best, 0), 0) + u, 0);
    }
    RaiseSigned(TacticalEntry(p, side), value);
}

// The records must be applied before the area update, which needs the final statuses. The capture
// count is put back first so that the update sees the captures of the trial stone rather than
// those of reading.
int ValueOnce() {
    TrialReading& t = T();
    ApplyReadingRecords();
    SaveTrialStatus();
    eng.header.captureCount = t.savedCaptureCount;
    int a = CallSlot(101, UpdateArea()).value;
    // With a ko point open, a value just short of 0x20 is lifted to it, which keeps the move off
    // the path for values below 0x20 in TailFromValue.
    if ((a == 0x1E || a == 0x1F) && eng.header.koPoint != 0)
        a = 0x20;
    t.value = static_cast<uint8_t>(a);
    TrialValueEntry(t.point, t.side) = t.value;
    return a;
}

} // namespace

// The stored word counts in favour of side 1, so the sign turns for side 2: a change of -30 is a
// gain of 30 there.
int TrialBalanceGain() {
    const int gain = static_cast<int16_t>(eng.header.groupTotalWords[0] -
                                          eng.savedGroups.groupTotalWords[0]);
    return T().side == 2 ? -gain : gain;
}

EngineResult ValueTrialMove(EngineArgs) {
    TrialReading& t = T();
    t.replyCode = 0xFF;
    t.pendingPair[0] = t.pendingPair[1] = 0;
    t.pairDropped = 0;
    // Taken before reading changes any status, because the replays below must start from the same
    // statuses as the first pass. They are copied back by chain number, which relies on the replay
    // numbering the chains as the first play did.
    std::copy(std::begin(eng.chains.status), std::end(eng.chains.status), t.statusCopy);
    int a = ValueOnce();
    const int p = t.point;
    // Runs on the outcome of the first pass, before a replay can drop the pair, so a pending pair
    // found there still raises the tactical value.
    if (t.mode == kTrialOrdinary && (eng.pointFlags[p] & kCandidate))
        RaiseTacticalValue(p);
    if (t.pendingPair[0] != 0) {
        const int balance = t.balanceWord;
        auto replay = [&t] {
            ReplayTrialMove();
            std::copy(std::begin(t.statusCopy), std::end(t.statusCopy), eng.chains.status);
        };
        replay();
        a = ValueOnce();
        // The pair stays only if knowing it from the start gives a strictly better balance. With
        // 40 in the first pass, 41 keeps it while 40 drops it and leads to a third pass. The
        // caller then sees no pair and takes the ordinary route.
        if (t.balanceWord <= balance) {
            // Valued without the pair: the records that made it stay unread.
            t.pendingPair[0] = t.pendingPair[1] = 0;
            t.pairDropped = 1;
            // pairDropped has to be set during this pass, or the cleared pair would be found again
            // at once. It is lowered afterwards.
            replay();
            a = ValueOnce();
            t.pairDropped = 0;
        }
    }
    return Accepted(a);
}

namespace {

// ---- The trial tail --------------------------------------------------------

int Finish(int a) {
    // Once this has run the trial board is gone, so anything needed from it must already be in the
    // value passed in or in eng.trial.
    CallSlot(96);
    return a;
}

// The value the trial ends with decides the mark, not the trial value the
// shaping step may have raised since.
int MarkAndFinish(int a) {
    if (eng.header.level >= 6 && a != 1)
        eng.pointFlags[T().point] |= ReEvaluationBit(T().side);
    return Finish(a);
}

// The stored value of a settled trial.
int StoreResolved() {
    TrialReading& t = T();
    TrialValueEntry(t.point, t.side) = t.value;
    // Lets EvaluatePointBothSides go on to the other colour and write its maps; left in the
    // marked-point mode, it would return after this side.
    if (t.mode == kTrialMarkedPoint)
        t.mode = kTrialOrdinary;
    return t.resolved == 1 ? Finish(t.value) : MarkAndFinish(t.value);
}

void LibertyRule() {
    TrialReading& t = T();
    // The count comes from the trial play itself, not from the board as it stands after reading.
    if (t.liberties >= 4) {
        SetTrialStatus(kSafe);
        return;
    }
    if (eng.chains.status[t.chain] & 0x08)
        return;
    const int pointClass = eng.pointClass[t.point];
    // On class 0 exactly two liberties qualify and on class 1 exactly three. The status set here
    // contains 0x08, so the chain is then treated as lost.
    if (pointClass <= 1 && eng.chains.liberties[t.chain] == pointClass + 2 &&
        CallSlot(237, t.point).value >= 5)
        SetTrialStatus(0x1D);
}

// The trial chain in a live reading record: the partner of a double threat.
uint8_t ReadingPartner() {
    // The trial chain can stand on either side of the pair, so both fields are compared. Only
    // entries with the top bit set count, and 0 means that no partner was found.
    const uint8_t chain = T().chain;
    for (int i = 0; i < eng.readingRecordEnd && i < kReadingRecordCapacity; ++i) {
        const ReadingRecord& r = eng.readingRecords[i];
        if ((r.chain & 0x80) && (r.chain & 0x7F) == chain)
            return r.second;
        if ((r.chain & 0x80) && r.second == chain)
            return r.chain & 0x7F;
    }
    return 0;
}

void LostWithNeighbours() {
    SetTrialStatus(kLost);
    MarkChainsAround(T().chain);
}

void StatusByStart() {
    TrialReading& t = T();
    const uint8_t start = t.startStatus;
    // The start status is split into ranges: below 0x20 the chain is lost, 0x50 to 0x5F gives up
    // its partner to live, and 0x60 to 0x6F is left as it stands. The rest, and trials without a
    // refresh, go by liberties.
    if (t.mode == kTrialNoRefresh || (start >= 0x20 && start <= 0x4F) || start >= 0x70) {
        LibertyRule();
    } else if (start < 0x20) {
        LostWithNeighbours();
    } else if (start >= 0x50 && start <= 0x5F) {
        const uint8_t partner = ReadingPartner();
        SetTrialStatus(kSafe);
        if (partner != 0 && partner < kChainCount) {
            eng.chains.status[partner] = 0x1D;
            MarkChainsAround(partner);
        }
    }
}

void ApplyAreaDeltas() {
    TrialReading& t = T();
    const uint8_t toMove = eng.sideToMove;
    const int d1 = static_cast<int16_t>(toMove == 1 ? eng.territoryCount1 : eng.territoryCount2);
    const int d2 = static_cast<int16_t>(toMove == 1 ? eng.territoryCount2 : eng.territoryCount1);
    ValueMap& first = toMove == 1 ? eng.areaGainMap1 : eng.areaGainMap2;
    ValueMap& second = toMove == 1 ? eng.areaGainMap2 : eng.areaGainMap1;
    auto add = [p = t.point](ValueMap& map, int v) {
        map[p] = static_cast<uint8_t>(std::clamp(map[p] + v, 0, 0xFF));
    };
    // With side 1 to move and trying the point, counts of 5 and -3 add 5 to its own map and 3 to
    // the other's. In a trial for the other side only that side's gain and the loss it inflicts
    // are added. Entries stay within 0 to 255.
    if (t.side == toMove) {
        add(first, d1);
        if (d2 < 0)
            add(second, -d2);
    } else {
        if (d1 < 0)
            add(first, -d1);
        if (d2 > 0)
            add(second, d2);
    }
}

int CheckStep(int a) {
    TrialReading& t = T();
    // A low value is kept for the side not to move and for a start status of 0x21. Otherwise the
    // chain needs a start status of 0x70 or more and a group status other than 0xFF, or the value
    // becomes 0 and no re-evaluation bit is set.
    if (t.side != eng.sideToMove || t.startStatus == 0x21)
        return MarkAndFinish(a);
    if (t.startStatus < 0x70)
        return Finish(0);
    if (eng.groups.status[eng.groupNumber[t.point]] == 0xFF)
        return Finish(0);
    if (t.pendingPairFlag == 0 || t.balanceWord > -64)
        return MarkAndFinish(a);
    return Finish(t.pendingPair[0] != 0 ? a : 0);
}

// ---- Quadrant shaping ------------------------------------------------------

// Empty cells (relative codes) that open a quadrant, with its near and far point.
struct QuadrantRow {
    int8_t edgeCell;  // -1 inside the board; else the cell that must be off board
    int8_t empty[9];
    int8_t near[2], far[2];
};

// A near point of {-1, 1} lies one column back and one frame row on. The first eight rows serve
// points inside the board and the last eight come in pairs, two for each edge cell. The -1 cells
// are padding that QuadrantOpen skips.
constexpr QuadrantRow kQuadrantRows[] = {
    {-1, {0, 3, 4, 8, 11, 32, 12, 19, -1}, {-1, 1}, {-2, 2}},
    {-1, {0, 1, 5, 8, 9, 33, 13, 14, -1}, {-1, -1}, {-2, -2}},
    {-1, {1, 2, 6, 9, 10, 34, 15, 16, -1}, {1, -1}, {2, -2}},
    {-1, {2, 3, 7, 10, 11, 35, 17, 18, -1}, {1, 1}, {2, 2}},
    {-1, {0, 4, 5, 8, 12, 13, 24, 25, 20}, {-2, 0}, {-3, 0}},
    {-1, {1, 5, 6, 9, 14, 15, 26, 27, 21}, {0, -2}, {0, -3}},
    {-1, {2, 6, 7, 10, 16, 17, 28, 29, 22}, {2, 0}, {3, 0}},
    {-1, {3, 4, 7, 11, 18, 19, 30, 31, 23}, {0, 2}, {0, 3}},
    {0, {1, 6, 9, 15, 27, 21, -1, -1, -1}, {0, -2}, {0, -3}},
    {0, {3, 7, 11, 18, 30, 23, -1, -1, -1}, {0, 2}, {0, 3}},
    {1, {0, 4, 8, 12, 24, 20, -1, -1, -1}, {-2, 0}, {-3, 0}},
    {1, {2, 7, 10, 17, 29, 22, -1, -1, -1}, {2, 0}, {3, 0}},
    {2, {1, 5, 9, 14, 26, 21, -1, -1, -1}, {0, -2}, {0, -3}},
    {2, {3, 4, 11, 19, 31, 23, -1, -1, -1}, {0, 2}, {0, 3}},
    {3, {0, 5, 8, 13, 25, 20, -1, -1, -1}, {-2, 0}, {-3, 0}},
    {3, {2, 6, 10, 16, 28, 22, -1, -1, -1}, {2, 0}, {3, 0}},
};

struct Quadrants {
    int cappedInfluence = 0;
    int bestBase = 0;
    int bestGain = 0;
    int trialSecondValue = 0;  // of the group at the trial point, after the trial's update
};

// Reads the live groups, so the answer depends on when it is called: once after the trial for the
// reference, then after each follow-up to measure the rise.
int SecondValueAtTrialPoint() {
    const int g = eng.groupNumber[T().point];
    return IsGroup(g) ? eng.groups.second[g] : 0;
}

bool QuadrantOpen(const QuadrantRow& row) {
    const CodeWorkingForm& code = eng.loadedCode;
    if (row.edgeCell >= 0 && code.Cell(row.edgeCell) != 3)
        return false;
    for (int cell : row.empty)
        if (cell >= 0 && code.Cell(cell) != 0)
            return false;
    return true;
}

int JudgedFor(int q) { return eng.influenceSnapshot[q]; }

void TryQuadrantPoint(Quadrants& quadrants, int near, int far) {
    TrialReading& t = T();
    const int n = JudgedFor(near), f = JudgedFor(far);
    // Side 1 gains as influence falls. With a cap of -2, a near point at -3 and a far one at -4
    // open the quadrant, while a far one at -1 does not. Side 2 uses the same test with the signs
    // turned.
    const bool opens = t.side == 1 ? n < quadrants.cappedInfluence && f <= n
                                   : n > quadrants.cappedInfluence && f >= n;
    if (!opens || !OnBoard(near) || eng.board[near] != 0)
        return;
    CallSlot(234, near);
    if (CallSlot(40, near, t.side).refused)
        return;
    CallSlot(99);
    CallSlot(111, AreaUpdateValue(), near);
    const int rise = SecondValueAtTrialPoint() - quadrants.trialSecondValue;
    // Area counts only as a penalty, by half of any shortfall against areaBaseWord. A balance of
    // 40, an area 10 short and a rise of 2 give 40 - 5 + 6 = 41.
    const int d = Evaluation() + std::min(0, AreaChange(t.side) - eng.areaBaseWord) / 2 + 3 * rise;
    if (d > 0) {
        const int gain = CallSlot(258, d).value - quadrants.bestBase;
        quadrants.bestGain = std::max(quadrants.bestGain, gain);
    }
    // The trial stone goes back on the board so that the next row again starts from the trial
    // position and not from this follow-up.
    CallSlot(95);
    PlayTrialStone();
}

// Flattens large gains in two steps: 4 stays 4, 5 becomes 4, 9 becomes 6, and 15 becomes first 9
// and then 7.
int Squeezed(int k) {
    if (k >= 5)
        k -= (k - 3) / 2;
    if (k >= 7)
        k = 5 + (k - 5) / 2;
    return k;
}

// A zero entry stays zero. A positive entry never drops, and a negative one recovers more slowly
// the deeper it is: with k at 9, -1 gains 8 but -2 gains only 2. The shift is held to 31 to stay
// defined.
void AddShapeGain(int p, uint8_t side, int k) {
    uint8_t& entry = TacticalEntry(p, side);
    const int old = static_cast<int8_t>(entry);
    if (old == 0)
        return;
    int added;
    if (old > 0)
        added = std::max(CombineValues(old, k) - old, 0);
    else
        added = old == -1 ? k - 1 : k >> std::min(-old, 31);
    entry = static_cast<uint8_t>(std::clamp(old + added, -128, 127));
}

bool QuadrantsWanted(int p) {
    const TrialReading& t = T();
    const int influence = eng.influence[p];
    const int pointClass = eng.pointClass[p];
    // A replyCode still at 0xFF means that no reading record acted, so the point is open ground
    // and not a tactical move. A class 1 point must also have no influence at all.
    return t.liberties >= 3 && influence >= -2 && influence <= 2 && t.replyCode == 0xFF &&
           pointClass != 0 && (pointClass != 1 || influence == 0) &&
           eng.groups.status[eng.groupNumber[p]] < 0x5F;
}

// A trial stone on open ground: the best follow-up towards an open quadrant adds
// to the trial's value and the side's tactical value.
void QuadrantShaping() {
    TrialReading& t = T();
    const int p = t.point;
    if (!QuadrantsWanted(p))
        return;
    const int judged = JudgedFor(p);
    // Ground that already leans this far towards the side leaves nothing for a follow-up to add.
    if (t.side == 1 ? judged <= -6 : judged >= 6)
        return;
    int gain = Evaluation();
    if (gain <= 0)
        return;
    // The bar is set a sixteenth above the trial's own balance, rounded up: 40 becomes 43. A
    // follow-up has to beat this bar, or the trial's value if that is higher.
    gain += (gain + 15) / 16;
    Quadrants quadrants;
    quadrants.cappedInfluence = t.side == 1 ? std::min(judged, 0) : std::max(judged, 0);
    quadrants.bestBase = std::max<int>(CallSlot(258, gain).value, t.value);
    quadrants.trialSecondValue = SecondValueAtTrialPoint();
    for (const QuadrantRow& row : kQuadrantRows) {
        // Loaded again for every row, because the follow-up tried in the row before has gone over
        // the board. A refusal leaves at once, and the gains found so far are not added.
        if (CallSlot(124, p).refused)
            return;
        eng.viewOrientation = 4;
        // Edge rows apply only to class 1 points and inner rows only to the others.
        if ((row.edgeCell >= 0) != (eng.pointClass[p] == 1) || !QuadrantOpen(row))
            continue;
        TryQuadrantPoint(quadrants, p + row.near[0] + kFrameWidth * row.near[1],
                         p + row.far[0] + kFrameWidth * row.far[1]);
    }
    // The first 12 points of gain do not reach the tactical value: a gain of 28 on a value of 64
    // gives 16 * 8 / 64 = 2. The test for zero also guards the division.
    if (quadrants.bestGain > 12 && t.value != 0) {
        const int k = Squeezed((quadrants.bestGain - 12) * 8 / t.value);
        if (k > 0)
            AddShapeGain(p, t.side, k);
    }
    t.value = static_cast<uint8_t>(std::min(t.value + quadrants.bestGain, 0xFF));
}

// From step 4 on: value, area deltas, module 8 and the checks.
int TailFromValue() {
    TrialReading& t = T();
    int a = ValueTrialMove({}).value;
    ApplyAreaDeltas();
    // A pending pair already explains the move's worth, so shaping and module 8 are both passed
    // over.
    if (t.pendingPair[0] != 0) {
        if (a == 0)
            return Finish(0);
        return a < 0x20 ? CheckStep(a) : MarkAndFinish(a);
    }
    if (a == 0)
        return Finish(0);
    if (eng.header.level >= 6)
        QuadrantShaping();
    if (a < 0x20) {
        // Slot 120 gets a chance to lift a low value. Below 0x20 its answer is discarded and the
        // unraised value goes on to the checks.
        const int raised = CallSlot(120, a).value;
        if (raised < 0x20)
            return CheckStep(a);
        t.value = static_cast<uint8_t>(raised);
        return MarkAndFinish(raised);
    }
    if (t.resolved == 0) {
        const uint16_t point = t.point;
        CallSlot(119, a);
        // Module 8 must leave the trial point alone; with the checks off, reload it.
        if (t.point != point && (eng.optionFlags & 0x80) == 0)
            CallSlot(4);
        t.point = point;
    }
    // Read again because shaping or slot 119 may have changed it. From here on resolved decides: 1
    // ends without a re-evaluation bit, 2 ends with it.
    a = t.value;
    if (a == 0 || t.resolved == 1)
        return Finish(a);
    if (t.resolved == 2 || a >= 0x20)
        return MarkAndFinish(a);
    return CheckStep(a);
}

int TrialTail() {
    TrialReading& t = T();
    if (t.resolved != 0)
        return StoreResolved();
    if (t.mode == kTrialMarkedPoint)
        return Finish(0);
    if (eng.chains.status[t.chain] & 0x08) {
        t.startStatus = t.resultStatus = kLost;
        return TailFromValue();
    }
    // In the no-refresh mode slot 225 is not called, and the start status given by the caller
    // stands.
    if (t.mode != kTrialNoRefresh) {
        CallSlot(225, t.point);
        t.startStatus = t.resultStatus = eng.chains.status[t.chain];
    }
    const uint8_t mark = JudgedMark(t.point) & 0x0C;
    if (mark == 0x04 || mark == 0x08) {
        // The mark 0x04 belongs to side 1 and 0x08 to side 2; both or neither leaves the decision
        // to the start status. On the other side's mark the chain is lost, and resolved set to 2
        // keeps slot 119 out of it.
        if ((mark == 0x04 ? 1 : 2) == t.side) {
            SetTrialStatus(kSafe);
        } else {
            t.resolved = 2;
            LostWithNeighbours();
        }
    } else {
        StatusByStart();
    }
    return TailFromValue();
}

// ---- Self-atari ------------------------------------------------------------

// The other side answers at q (already played when `played`); the answer's
// value, or -1 for a refusal.
int CaptureReply(int q, bool played) {
    TrialReading& t = T();
    const uint8_t other = OtherColour(t.side);
    if (!played && CallSlot(40, q, other).refused)
        return t.value;
    t.firstReply = static_cast<uint16_t>(q);
    const int answerCaptures = eng.header.captureCount;
    const uint8_t reply = eng.board[q] & 0x7F;
    // The answering chain is itself in atari with no ko in the way, so the trial side gets a
    // second reply on its last liberty before the balance is taken.
    if (eng.chains.liberties[reply] == 1 && eng.header.koPoint == 0) {
        CallSlot(234, q);
        const EngineResult liberty = CallSlot(206, reply, 1);
        if (!liberty.refused) {
            t.secondReply = static_cast<uint16_t>(liberty.value);
            const uint8_t before = eng.saved.board[t.secondReply];
            CallSlot(224, t.secondReply, t.side);
            if (HasStone(before) && eng.chains.liberties[reply] != 0)
                eng.chains.status[reply] = eng.saved.chains.status[before];
            eng.header.captureCount =
                static_cast<uint8_t>(answerCaptures - eng.header.captureCount);
        }
    }
    CallSlot(228);
    const int d = Evaluation();
    if (d <= 0)
        return t.value;
    if (d > t.balanceWord)
        return -1;
    eng.header.captureCount = t.savedCaptureCount;
    // The balance left after the answer is both the value the group balance
    // starts from and the floor it keeps (half of it).
    int a = CallSlot(101, CallSlot(258, t.balanceWord - d).value).value;
    // The caller turns -1 into NoValue, as it does with any value up to 0x1E, so a sacrifice that
    // falls short here is dropped altogether.
    if (a < 0x20)
        return -1;
    // A second reply is worth half as much again, rounded up: 33 becomes 50. Past a byte the
    // trial's own value is returned, and the end of the function does not let the answer exceed it
    // either.
    if (t.secondReply != 0) {
        a += (a + 1) / 2;
        if (a > 0xFF)
            return t.value;
    }
    if (t.value < 0x20)
        return -1;
    return std::min<int>(a, t.value);
}

int NoValue() {
    TrialReading& t = T();
    CallSlot(96);
    if (t.mode == kTrialRescue && t.savedLists.joinedCount > 0) {
        // The rescue walk starts from the trial point along the own chains the
        // trial stone joined: the probe lists of the trial play come back first.
        eng.play = t.savedLists;
        const EngineResult found = CallSlot(103, t.point, t.side, t.savedLists.joinedCount);
        // Bit 0x10000 tells a point from a value. Point 0x52 leaves as 0x10052, and TrialResult
        // hands it on as 0x100 with 0x52 beside it.
        if (!found.refused && (found.value & 0x7FFF) != 0)
            return 0x10000 | (found.value & 0x7FFF);
    }
    return 0;
}

// A self-atari that works as a sacrifice: its value, kept below an even balance.
int SettleSelfAtari(int value) {
    TrialReading& t = T();
    if (value <= 0x1E)
        return NoValue();
    if (value == 0x1F || value == 0x20)
        value = 0x1E;
    t.value = static_cast<uint8_t>(value);
    // The sacrifice works, so an earlier penalty on the point must not count against it for either
    // colour.
    ClearNegativeTactical(t.point);
    return MarkAndFinish(value);
}

// The other side takes the stone in atari, or answers it, and the trial values
// the answer.
int ReplyToSelfAtari(int a) {
    TrialReading& t = T();
    t.value = static_cast<uint8_t>(a);
    const uint8_t chain = eng.board[t.point] & 0x7F;
    const EngineResult liberty = CallSlot(206, chain, 1);
    if (liberty.refused)
        return NoValue();
    const int q = liberty.value;
    int value;
    // A two-stone chain that captured nothing has its answer played here, because the capturing
    // stone must have at least two liberties for the answer to be valued. CaptureReply is told so
    // and does not play it twice.
    if (eng.chains.stones[chain] == 2 && t.savedCaptureCount == 0) {
        const bool refused = CallSlot(40, q, OtherColour(t.side)).refused;
        if (refused || eng.playResultLiberties < 2) {
            eng.currentSide = t.side;
            return NoValue();
        }
        value = CaptureReply(q, true);
    } else {
        value = CaptureReply(q, false);
    }
    // The answer was a play for the other side, so the side on move is put back before the trial
    // ends.
    eng.currentSide = t.side;
    return SettleSelfAtari(value);
}

int SelfAtariTrial() {
    TrialReading& t = T();
    // RunTrial stores the side number as the mode when the ko restriction is lifted for this move,
    // which is how 1 and 2 arise there.
    if (t.mode == 1 || t.mode == 2)
        eng.chains.status[t.chain] = kInAtari;
    const uint16_t koPoint = eng.header.koPoint;
    const uint8_t koColour = eng.header.koColour;
    // Slot 113 works on the same play lists and ko fields, so the ko and the joined chains are
    // kept here and put back afterwards. A failed rescue and later steps still need them.
    const PlayScratch lists = eng.play;
    CallSlot(113, t.point);
    eng.header.koPoint = koPoint;
    eng.header.koColour = koColour;
    std::copy(std::begin(lists.joined), std::end(lists.joined), eng.play.joined);
    eng.play.joinedCount = lists.joinedCount;
    if (t.resolved != 0)
        return StoreResolved();
    if (t.mode == kTrialMarkedPoint)
        return Finish(0);
    const bool captured = t.savedCaptureCount != 0;
    // Set as a starting assumption before the readers are asked. Captures, or an answer of 0x21,
    // call for the full reading by slot 225.
    eng.chains.status[t.chain] = kSafe;
    if (captured || CallSlot(221, t.chain).value == 0x21)
        CallSlot(225, t.point);
    t.startStatus = t.resultStatus = eng.chains.status[t.chain];
    if ((t.startStatus & 0x80) || t.startStatus == 0x21)
        return TailFromValue();
    if (captured) {
        SetTrialStatus(0x11);
        return TailFromValue();
    }
    // Lost, but the start status stays the reader's: it decides below whether
    // the sacrifice is valued at all.
    eng.chains.status[t.chain] = t.resultStatus = kLost;
    // Opposing chains go back to their status before the trial, since the stone in atari no longer
    // threatens them. Those already lost keep that status.
    for (int c = 1; c < kFirstVirtualChain; ++c)
        if (ChainColour(static_cast<uint8_t>(c)) != t.side && eng.chains.stones[c] != 0 &&
            !(eng.chains.status[c] & 0x08))
            eng.chains.status[c] = eng.saved.chains.status[c];
    MarkChainsAround(t.chain);
    const int a = ValueTrialMove({}).value;
    if ((JudgedMark(t.point) & 0xF3) != 0)
        return CheckStep(a);
    // Only 0x40 can match here, because a start status with 0x80 took the ordinary tail above.
    // Such a chain is settled as a sacrifice without trying the other side's answer.
    if (t.startStatus & 0xC0)
        return SettleSelfAtari(a);
    // A value this low survives only if a reading record revived the chain in the meantime;
    // otherwise the self-atari has failed.
    if (a < 0x20)
        return (t.resultStatus & 0xC0) ? MarkAndFinish(a) : NoValue();
    return ReplyToSelfAtari(a);
}

// ---- Ko --------------------------------------------------------------------

// The move took a ko: record the answers to the chains the ko threatens, then
// play it again with the ko lifted.
void KoTrialPairs() {
    TrialReading& t = T();
    // The captured chain exists only in the saved position, so that must come back before its
    // neighbours can be listed.
    CallSlot(96);
    for (int i = 0; i < 4; ++i) {
        const uint8_t chain = eng.board[t.point + kRelativeOffset[i]];
        if (!HasStone(chain) || eng.chains.liberties[chain] != 1)
            continue;
        const EngineResult listed = CallSlot(100, chain, 1);
        const int count = listed.refused ? 0 : std::clamp(listed.value, 0, kChainCount);
        uint8_t chains[kChainCount + 1] = {};
        // Copied first, since the slots called in the loop may write the shared list again.
        std::copy(eng.adjacentChainList, eng.adjacentChainList + count, chains);
        for (int k = 0; k < count; ++k) {
            const EngineResult liberty = CallSlot(206, chains[k], 1);
            if (!liberty.refused)
                CallSlot(82, t.point, liberty.value);
        }
        // Only the first neighbouring chain in atari is handled.
        break;
    }
    eng.header.koPoint = 0;
    eng.header.koColour = 0;
    PlayTrialStone();
}

int RefuseTrial() {
    TrialReading& t = T();
    CallSlot(96);
    if (t.mode == kTrialOrdinary && (eng.pointFlags[t.point] & kCandidate))
        RaiseTacticalToBase(t.point, t.side);
    return -1;
}

int RunTrial(int p, uint8_t side, int entryValue) {
    TrialReading& t = T();
    t.replyCode = 0;
    // A move the ko forbids is tried as if the ko were lifted.
    if (p == eng.header.koPoint && side == eng.header.koColour) {
        eng.header.koPoint = 0;
        eng.header.koColour = 0;
        t.mode = side;
    }
    BeginTrial(p, side);
    // A point that is no candidate is searched instead of going through the trial tail, and its
    // re-evaluation bit is cleared because this answers the request.
    if (!(eng.pointFlags[p] & kCandidate)) {
        t.value = static_cast<uint8_t>(entryValue);
        const int value = SearchTrialMove(p, entryValue);
        CallSlot(96);
        eng.pointFlags[p] &= static_cast<uint8_t>(~ReEvaluationBit(side));
        return value;
    }
    if (!PlayTrialStone())
        return RefuseTrial();
    // Kept before KoTrialPairs clears the ko fields and plays the stone again.
    t.koPoint = eng.header.koPoint;
    t.koColour = eng.header.koColour;
    t.captureCount = eng.header.captureCount;
    if (eng.header.koPoint != 0)
        KoTrialPairs();
    t.startStatus = kSafe;
    if (eng.playResultLiberties == 0) {
        for (int q = 1; q <= kLastPoint; ++q)
            eng.emptyPoint[q] = 0;
        return RefuseTrial();
    }
    // Read only now, because the ko step may have replaced the stone. The lists saved next belong
    // to that last play as well.
    t.chain = eng.board[p] & 0x7F;
    t.resolved = 0;
    SaveTrialLists();
    if (eng.playResultLiberties == 1)
        return SelfAtariTrial();
    eng.trialStatus[0] = 0;
    CallSlot(112, p);
    return TrialTail();
}

EngineResult TrialResult(int value) {
    if (value < 0)
        return Refused();
    if (value & 0x10000)
        return Accepted(0x100, value & 0xFFFF);
    return Accepted(std::clamp(value, 0, 0xFF));
}

bool ValidTrial(int p, int side) {
    return OnBoard(p) && (side == 1 || side == 2);
}

} // namespace

EngineResult TryMove(EngineArgs in) {
    if (!ValidTrial(in.a, in.b))
        return Refused();
    return TrialResult(RunTrial(in.a, static_cast<uint8_t>(in.b), in.c));
}

EngineResult EvaluatePointBothSides(EngineArgs in) {
    const int p = in.a;
    if (!OnBoard(p))
        return Refused();
    TrialReading& t = T();
    t.mode = kTrialOrdinary;
    CallSlot(9);
    const uint8_t s = eng.sideToMove;
    const bool candidate = (eng.pointFlags[p] & kCandidate) != 0;
    uint8_t values[3] = {};
    // The side to move goes first. If its marked-point trial ends without being resolved, the
    // function returns before the other colour is tried and before the move maps are written.
    for (const uint8_t side : {s, OtherColour(s)}) {
        int value = MoveMapEntry(p, side);
        if (candidate) {
            if (side == s && (eng.pointFlags[p] & kMarkedPoint))
                t.mode = kTrialMarkedPoint;
            const EngineResult tried = TryMove({p, side, value});
            value = tried.refused ? 0 : tried.value;
        } else if (eng.pointFlags[p] & ReEvaluationBit(side)) {
            eng.pointFlags[p] &= static_cast<uint8_t>(~ReEvaluationBit(side));
            const EngineResult tried = TryMove({p, side, value});
            value = tried.refused ? 0 : tried.value;
        }
        values[side] = static_cast<uint8_t>(std::min(value, 0xFF));
        if (t.mode == kTrialMarkedPoint)
            return Accepted(eng.pointFlags[p]);
        t.mode = kTrialOrdinary;
    }
    for (const uint8_t colour : {uint8_t{1}, uint8_t{2}}) {
        uint8_t& entry = MoveMapEntry(p, colour);
        // A candidate's fresh value replaces the entry. For other points it can only lower it: an
        // entry of 80 becomes 60 on a value of 60 but stays 80 on 90.
        entry = candidate ? values[colour] : std::min(entry, values[colour]);
    }
    if (p == eng.header.koPoint)
        ClearNegativeTactical(p);
    return Accepted(eng.pointFlags[p]);
}

EngineResult RestoreTrialLists(EngineArgs) {
    eng.play = T().savedLists;
    eng.header.captureCount = T().savedCaptureCount;
    return Accepted();
}

namespace {

// Every own chain the rescue joins must already be settled; with none joined
// the new chain must have exactly two liberties.
bool RescueJoinsSettledChains() {
    const PlayScratch& lists = T().savedLists;
    // The lists are those of the trial play, while the statuses are from before it, so a joined
    // chain counts as settled only if it was so without the rescue stone.
    if (lists.joinedCount == 0)
        return T().liberties == 2;
    for (int i = 0; i < lists.joinedCount; ++i)
        if (!(eng.saved.chains.status[lists.joined[i].chain] & 0x80))
            return false;
    return true;
}

// Module 16 on the trial chain: positive when it lives. For two liberties the
// double-threat steps (slots 212 and 213, as that module defines them) may find
// a saving point; a non-negative result counts as living there.
int ReadRescue(uint16_t& savingPoint) {
    const uint8_t chain = T().chain;
    savingPoint = 0;
    if (CallSlot(203, chain).refused)
        return -1;
    const int lives = static_cast<int8_t>(CallSlot(210).value);
    // The double-threat steps are tried only when the plain reading fails and exactly two
    // liberties are left.
    if (lives > 0 || eng.chains.liberties[chain] != 2)
        return lives;
    CallSlot(212, chain);
    const EngineResult defence = CallSlot(213, chain);
    // Called before the refusal is looked at, so slot 215 follows the two steps on both outcomes.
    CallSlot(215);
    if (defence.refused)
        return lives;
    savingPoint = static_cast<uint16_t>(defence.value2 > 0 && defence.value2 <= kLastPoint ? defence.value2 : 0);
    return static_cast<int8_t>(defence.value) >= 0 ? 1 : lives;
}

// The chain reader answers with how the chain lives (a result kind of 1 to 3),
// not with a value of its own that could cap the balance's; the balance's value
// stands for the reading's estimate and is drawn back towards an even balance.
int RescueValue(int value) {
    if (value == 0x20)
        return 0x1F;
    // Three quarters of the surplus is kept: 0x28 gives 31 + 6 = 37. 0x20 and 0x21 both end at
    // 0x1F, and lower values pass unchanged.
    if (value > 0x20)
        return 0x1F + 3 * (value - 0x20) / 4;
    return value;
}

int RunRescue(int p, uint8_t side) {
    TrialReading& t = T();
    t.mode = kTrialRescue;
    BeginTrial(p, side);
    // A refused rescue returns 0 rather than a negative number, so the caller receives an accepted
    // result of no value.
    if (!PlayTrialStone()) {
        CallSlot(96);
        return 0;
    }
    t.captureCount = eng.header.captureCount;
    t.chain = eng.board[p] & 0x7F;
    t.startStatus = kSafe;
    t.resolved = 0;
    SaveTrialLists();
    const PlayScratch& lists = t.savedLists;
    // A rescue must touch or join something and leave one to three liberties. With four or more
    // the chain is not in need of one.
    if (t.liberties == 0 || (lists.joinedCount == 0 && lists.touchedCount == 0) ||
        !RescueJoinsSettledChains() || t.liberties > 3)
        return Finish(0);
    if (t.liberties == 1)
        return SelfAtariTrial();
    uint16_t saving = 0;
    if (ReadRescue(saving) > 0) {
        t.firstReply = saving;
        ApplyReadingRecords();
        MarkChainsAroundRescue(t.chain);
        SaveTrialStatus();
        const int value = CallSlot(101, UpdateArea()).value;
        // The move itself is worth too little, but the reading found a point that saves the chain,
        // so that point is returned in place of a value.
        if (value < 0x20 && saving != 0) {
            CallSlot(96);
            return 0x10000 | saving;
        }
        return Finish(RescueValue(value));
    }
    // The rescue failed: a capture by the chain's own side may still save it.
    ReplayTrialMove();
    if (ReadChainRescue(t.chain) > 0 && OnBoard(t.capturePoint)) {
        CallSlot(96);
        return 0x10000 | t.capturePoint;
    }
    // With no way out found the result is fixed: 0x20 is drawn back to 0x1F, just below even.
    return Finish(RescueValue(0x20));
}

} // namespace

EngineResult TryRescueMove(EngineArgs in) {
    if (!ValidTrial(in.a, in.b))
        return Refused();
    return TrialResult(RunRescue(in.a, static_cast<uint8_t>(in.b)));
}

// A second-line point the saved position left without influence is valued
// without the groups' eye terms.
int SavedUrgencyAround(int p, int w) {
    const bool withEyeTerm = !(eng.pointClass[p] == 2 && eng.saved.influence[p] == 0);
    const int g = eng.savedGroups.groupNumber[p];
    int best = GroupUrgencyIn(eng.savedGroups.groups, g, w, withEyeTerm);
    for (int k = 0; k < 4; ++k) {
        const int q = p + kRelativeOffset[k];
        if (q > 0 && q <= kLastPoint)
            best = std::max(best, GroupUrgencyIn(eng.savedGroups.groups,
                                                 eng.savedGroups.groupNumber[q], w, withEyeTerm));
    }
    // The most urgent group on the point or beside it counts, less a margin of 5: 12 gives 7, and
    // 5 or below gives 0.
    return std::max(best - 5, 0);
}

} // namespace engine
