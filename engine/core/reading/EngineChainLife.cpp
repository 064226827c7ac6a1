// Life and death of chains: every chain short of liberties is read twice, once
// with the attacker and once with the owner to move, and the two answers are
// packed into its status byte. The board is the same on return as on entry.
#include "board/EngineBoard.h"
#include "reading/EngineChainSearch.h"
#include "reading/EngineReadingSlots.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kAttackRoot = 8;  // four zero bytes and the root header
constexpr int kDefenceRoot = 6; // two zero bytes and the root header
constexpr int kTreeRecordStartLimit = 1020;
constexpr int kRecordEntryBytes = 3;

void WriteStatus(uint8_t chain, uint8_t status) {
    eng.chains.status[chain] = status;
    eng.saved.chains.status[chain] = status;
}

int RecordCounter() {
    return WordAt(eng.reading.records, 0);
}
void SetRecordCounter(int offset) {
    SetWordAt(eng.reading.records, 0, static_cast<uint16_t>(offset));
}

void FlagPoint(uint16_t point) {
    if (point >= 1 && point <= kLastPoint)
        eng.pointFlags[point] |= 0x10;
}

// A record of the successful first moves of a tree: the root's result on the
// first entry, each move's own result on the others. Returns its offset and
// sets `count`; 0 when the area has no room to start one.
template <std::size_t N>
int WriteTreeRecord(const std::array<uint8_t, N>& tree, int root, uint8_t related, int& count) {
    count = 0;
    auto& area = eng.reading.records;
    const int start = RecordCounter();
    if (start < 2 || start >= kRecordStartLimit || start >= kTreeRecordStartLimit)
        return 0;
    int free = start + 2;
    const int explored =
        std::min(ByteAt(tree, root + kNodeExplored), ByteAt(tree, root + kNodeCount));
    for (int i = 0; i < explored; ++i) {
        const int entry = root + kNodeHeaderBytes + kChildBytes * i;
        const int child = WordAt(tree, entry + 2);
        const uint8_t result = child == 0 ? 0 : ConvertResult(ByteAt(tree, child + kNodeResult));
        if (result == 0 || (result & 0x80) != 0)
            continue;
        if (free >= kRecordEntryLimit || free + kRecordEntryBytes > kRecordAreaBytes)
            break;
        const uint16_t point = WordAt(tree, entry);
        SetWordAt(area, free, point);
        SetByteAt(area, free + 2, count == 0 ? ByteAt(tree, root + kNodeResult) : result);
        FlagPoint(point);
        free += kRecordEntryBytes;
        ++count;
    }
    SetByteAt(area, start, static_cast<uint8_t>(count));
    SetByteAt(area, start + 1, related);
    SetRecordCounter(free);
    return start;
}

// The chain's attack record from `attack` and defence record from the reading
// tree's defence root; both indexes stay 0 unless both records have entries.
template <std::size_t N>
void WriteChainRecords(uint8_t chain, const std::array<uint8_t, N>& attack, int attackRoot) {
    ChainReading& r = eng.reading;
    const int before = RecordCounter();
    int attackCount = 0, defenceCount = 0;
    const int attackOffset = WriteTreeRecord(attack, attackRoot, 0, attackCount);
    const int defenceOffset = WriteTreeRecord(r.tree, kDefenceRoot, 0, defenceCount);
    if (attackOffset != 0 && defenceOffset != 0 && attackCount > 0 && defenceCount > 0) {
        r.attackRecord[chain] = static_cast<uint16_t>(attackOffset);
        r.defenceRecord[chain] = static_cast<uint16_t>(defenceOffset);
        return;
    }
    r.attackRecord[chain] = 0;
    r.defenceRecord[chain] = 0;
    SetRecordCounter(before);
}

// Both trees of a chain into the store, each copy starting with a link to the
// end of the chain's copies; on a full store nothing of the chain stays.
void StoreChainTrees(uint8_t chain) {
    ChainReading& r = eng.reading;
    const int start = WordAt(r.store, 0);
    const uint16_t attack = CopyTreeToStore(r.savedAttackTree, kAttackRoot);
    const uint16_t defence = attack == 0 ? 0 : CopyTreeToStore(r.tree, kDefenceRoot);
    if (attack == 0 || defence == 0) {
        SetWordAt(r.store, 0, static_cast<uint16_t>(start));
        r.attackTree[chain] = 0;
        r.defenceTree[chain] = 0;
        return;
    }
    const uint16_t end = WordAt(r.store, 0);
    SetWordAt(r.store, attack, end);
    SetWordAt(r.store, defence, end);
    r.attackTree[chain] = attack;
    r.defenceTree[chain] = defence;
}

// A defence tree of a root alone with the given result, and at most one move.
void WriteDefenceRoot(uint8_t chain, uint8_t result, uint16_t move) {
    const int root = StartReadingTree(chain, ChainColour(chain), 2);
    auto& tree = eng.reading.tree;
    SetWordAt(tree, root + kNodeParent, 0);
    SetByteAt(tree, root + kNodeResult, result);
    SetByteAt(tree, root + kNodeCount, 0);
    SetByteAt(tree, root + kNodeExplored, 0);
    SetTreeSize(root + kNodeHeaderBytes);
    if (move == 0)
        return;
    SetWordAt(tree, root + kNodeHeaderBytes, move);
    SetWordAt(tree, root + kNodeHeaderBytes + 2, 0);
    SetByteAt(tree, root + kNodeCount, 1);
    SetByteAt(tree, root + kNodeExplored, 1);
    SetTreeSize(root + kNodeHeaderBytes + kChildBytes);
}

// The searches go through their slots, as every caller of them does.
uint8_t Search(int slot) {
    return static_cast<uint8_t>(CallSlot(slot).value);
}

// The status of both answers; when neither side succeeded the defence's failure
// decides the attack nibble too.
uint8_t Compose(uint8_t attack, uint8_t defence) {
    if ((attack & 0x80) != 0 && (defence & 0x80) != 0)
        attack = static_cast<uint8_t>(-defence);
    return static_cast<uint8_t>(((attack << 4) & 0xF0) | (defence & 0x0F));
}

void Settle(uint8_t chain, uint8_t attack, uint8_t defence) {
    const uint8_t status = Compose(attack, defence);
    WriteStatus(chain, status);
    StoreChainTrees(chain);
    if ((status & 0x0F) < 0x0F && status < kStatusFree) {
        WriteChainRecords(chain, eng.reading.savedAttackTree, kAttackRoot);
        CallSlot(226, chain, status >> 4);
    }
    CallSlot(97);
}

void ReadOneLiberty(uint8_t chain) {
    StartAttackReading(chain);
    const uint8_t attack = Search(207);
    CallSlot(218);
    if (attack == kReadFailure) {
        WriteStatus(chain, kStatusOpen);
        WriteDefenceRoot(chain, kReadSuccess, 0);
        StoreChainTrees(chain);
        return;
    }
    StartDefenceReading(chain, attack);
    Settle(chain, attack, Search(208));
}

// The double-threat test; its plays may find no chain number left on a crowded
// board, which then counts as no threat, from the position as it was.
uint16_t ReadThreat(uint8_t chain) {
    if (readingGenerators.readDoubleThreat == nullptr)
        return 0;
    const uint8_t interest = eng.chainOfInterest;
    try {
        return readingGenerators.readDoubleThreat();
    } catch (const EngineAbandoned&) {
        eng.chainOfInterest = interest;
        CallSlot(97);
        eng.reading.chain = chain;
        TakeReadingSnapshot(eng.reading.snapshot);
        return 0;
    }
}

void ReadTwoLiberties(uint8_t chain) {
    StartAttackReading(chain);
    const uint8_t attack = Search(210);
    CallSlot(218);
    if (attack == kReadSuccess || attack == kReadKoFirst || attack == kReadKoRetake) {
        StartDefenceReading(chain, attack);
        Settle(chain, attack, Search(211));
        return;
    }
    const uint16_t threat = ExploredCount(kAttackRoot) > 0 ? ReadThreat(chain) : 0;
    if (threat != 0) {
        WriteStatus(chain, static_cast<uint8_t>(((attack << 4) & 0xF0) | kReadSuccess));
        WriteDefenceRoot(chain, kReadSuccess, threat);
        StoreChainTrees(chain);
        CallSlot(97);
        return;
    }
    if (attack == kReadFailure) {
        WriteStatus(chain, kStatusOpen);
        return;
    }
    StartDefenceReading(chain, attack);
    Settle(chain, attack, Search(211));
}

void ReadThreeLiberties(uint8_t chain) {
    StartAttackReading(chain);
    const uint8_t attack = Search(210);
    if (attack == kReadFailure) {
        WriteStatus(chain, kStatusOpen);
        return;
    }
    CallSlot(218);
    StartDefenceReading(chain, attack);
    Settle(chain, attack, Search(211));
}

// A chain keeps only the failure marks of its entry status before it is read.
uint8_t FailureMarks(uint8_t status) {
    const bool defenceFailed = (status & 0x08) != 0, attackFailed = (status & 0x80) != 0;
    if (defenceFailed && attackFailed)
        return 0xFF;
    if (defenceFailed)
        return status & 0x0F;
    if (attackFailed)
        return status & 0xF0;
    return 0;
}

void FirstStatusPass() {
    for (int c = HighestChain(); c >= 1; --c) {
        const uint8_t liberties = eng.chains.liberties[c];
        const auto chain = static_cast<uint8_t>(c);
        if (liberties >= 4)
            WriteStatus(chain, kStatusOpen);
        else if (liberties == 0)
            WriteStatus(chain, kStatusFree);
        else
            WriteStatus(chain, FailureMarks(eng.chains.status[c]));
    }
}

bool AwaitsReading(uint8_t status) {
    return status == 0xFF || (status & 0x0F) == 0 || (status & 0xF0) == 0;
}

void ReadShortChains() {
    using Reader = void (*)(uint8_t);
    static constexpr Reader kReaders[3] = {ReadOneLiberty, ReadTwoLiberties, ReadThreeLiberties};
    for (int liberties = 1; liberties <= 3; ++liberties)
        for (int c = HighestChain(); c >= 1; --c)
            if (eng.chains.liberties[c] == liberties && AwaitsReading(eng.chains.status[c]))
                kReaders[liberties - 1](static_cast<uint8_t>(c));
}

void ReadWeakChain(uint8_t chain) {
    ChainReading& r = eng.reading;
    const int count = ShortNeighbours(chain, r.weakNeighbours);
    const uint8_t liberties = eng.chains.liberties[chain];
    bool attackable = false;
    for (int i = 0; i < count && !attackable; ++i) {
        const uint8_t n = r.weakNeighbours[i];
        attackable = IsTableChain(n) && (eng.chains.status[n] & 0x80) == 0 &&
                     (eng.chains.liberties[n] > liberties ||
                      (eng.chains.liberties[n] == liberties && n < chain));
    }
    if (!attackable)
        return;
    r.chain = chain;
    r.side = ChainColour(chain);
    TakeReadingSnapshot(r.snapshot);
    StartDefenceReading(chain, static_cast<uint8_t>(eng.chains.status[chain] >> 4));
    const uint8_t defence = SearchDefendWeakChain();
    if ((defence & 0x80) == 0) {
        WriteStatus(chain,
                    static_cast<uint8_t>((eng.chains.status[chain] & 0xF0) | (defence & 0x0F)));
        const uint16_t copy = CopyTreeToStore(r.tree, kDefenceRoot);
        if (copy != 0)
            SetWordAt(r.store, copy, WordAt(r.store, 0));
        r.defenceTree[chain] = copy;
        if (RecordCounter() < kRecordStartLimit && r.attackTree[chain] != 0)
            WriteChainRecords(chain, r.store, StoredTreeRoot(r.attackTree[chain]));
    }
    CallSlot(97);
}

void ReadWeakChains() {
    for (int c = HighestChain(); c >= 1; --c)
        if ((eng.chains.status[c] & 0x08) != 0 && eng.chains.liberties[c] >= 2)
            ReadWeakChain(static_cast<uint8_t>(c));
}

// A chain that can be attacked but touches only larger indefensible chains
// short of liberties is taken as safe: it wins the race.
void ApplyRaceRule() {
    for (int c = HighestChain(); c >= 1; --c) {
        const auto chain = static_cast<uint8_t>(c);
        if (!WinsTheRace(chain))
            continue;
        WriteStatus(chain, 0x81);
        eng.reading.attackRecord[c] = 0;
        eng.reading.defenceRecord[c] = 0;
    }
}

void MergeRelatedChains() {
    const ChainReading& r = eng.reading;
    for (int c = HighestChain(); c >= 1; --c) {
        const int record = r.attackRecord[c];
        if (record == 0)
            continue;
        const uint8_t related = ByteAt(r.records, record + 1);
        if (related == 0)
            continue;
        const uint8_t result = ByteAt(r.records, record + 4);
        const auto high = static_cast<uint8_t>((0x40 | (result << 4)) & 0xF0);
        for (const int x : {c, static_cast<int>(related)}) {
            if (!IsTableChain(x) || eng.chains.status[x] < 0x60)
                continue;
            WriteStatus(static_cast<uint8_t>(x),
                        static_cast<uint8_t>(high | (eng.chains.status[x] & 0x0F)));
        }
    }
}

void ResetReadingArea() {
    ChainReading& r = eng.reading;
    SetTreeSize(2);
    SetRecordCounter(2);
    SetWordAt(r.store, 0, 2);
    eng.readingRecordEnd = 0;
    std::fill(std::begin(r.attackRecord), std::end(r.attackRecord), 0);
    std::fill(std::begin(r.defenceRecord), std::end(r.defenceRecord), 0);
    std::fill(std::begin(r.attackTree), std::end(r.attackTree), 0);
    std::fill(std::begin(r.defenceTree), std::end(r.defenceTree), 0);
    r.callerFlag = 0;
}

EngineResult JudgeChainLife(EngineArgs) {
    ChainReading& r = eng.reading;
    const EngineHeader header = eng.header;
    const uint8_t chain = r.chain, side = r.side;
    r.lastMover = OtherColour(eng.sideToMove);
    CallSlot(62);
    ResetReadingArea();
    FirstStatusPass();
    ReadShortChains();
    ReadWeakChains();
    CallSlot(97);
    ApplyRaceRule();
    MergeRelatedChains();
    eng.header.koPoint = header.koPoint;
    eng.header.koColour = header.koColour;
    eng.header.captureCount = header.captureCount;
    std::copy(std::begin(header.groupTotalWords), std::end(header.groupTotalWords),
              eng.header.groupTotalWords);
    r.chain = chain;
    r.side = side;
    return Accepted();
}

} // namespace

void RegisterChainLifeSlots() {
    engineDispatchTable[202] = JudgeChainLife;
    RegisterChainSearchSlots();
}

} // namespace engine
