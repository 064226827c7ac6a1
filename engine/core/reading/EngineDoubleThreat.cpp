// Double-threat reading: when a two-liberty chain cannot be captured directly, a
// move at one of its liberties may still win a second chain of the same colour.
#include "reading/EngineReadingMoves.h"

#include <algorithm>

namespace engine {

namespace {

// Must agree with the layout of the attack tree the status reading has just built: the replies to
// a threat are looked up in that tree, not searched for again.
constexpr int kAttackRootOffset = 8;
// With two zero bytes the related chain's tree has its root at 4 + 2 = 6, the offset that is
// handed over when the tree is stored.
constexpr int kRelatedZeroBytes = 2;
// The first word of the record area holds the offset where the next record goes, so records
// themselves begin at 2.
constexpr int kRecordAreaStart = 2;
constexpr int kEscapedLiberties = 5;

ChainReading& R() {
    return eng.reading;
}
ReadingMoveScratch& S() {
    return eng.readingMoves;
}

// Results 1 to 3 count as captures, ko results among them. A smaller number is better for the
// attacker.
bool IsCaptureResult(int result) {
    return result >= 1 && result <= 3;
}

struct ThreatPair {
    uint16_t threat = 0;
    uint16_t reply = 0;
};

// The owner's answer to the attacker's move at `liberty`, from the attack tree.
uint16_t ReplyFromTree(int root, uint16_t liberty) {
    // Looks for the move among the explored root children and takes the first move of its node as
    // the owner's answer. It gives 0 when the move was not explored or has no answer on the board.
    const int explored = std::min(ExploredCount(root), ChildCount(root));
    for (int i = 0; i < explored; ++i) {
        if (ChildPoint(root, i) != liberty)
            continue;
        const int child = ChildNode(root, i);
        // A child lies behind its parent in the tree, so an offset at or before the root, 0
        // included, is no node; neither is one past the used size.
        if (child <= root || child >= TreeSize() || ChildCount(child) == 0)
            return 0;
        const uint16_t reply = ChildPoint(child, 0);
        return IsBoardPoint(reply) ? reply : 0;
    }
    return 0;
}

ThreatPair TestThreat(uint8_t chain, uint16_t liberty, int root) {
    if (liberty == 0 || liberty == eng.header.koPoint)
        return {};
    const TrialOutcome trial = TrialPlace(liberty, OtherColour(ChainColour(chain)));
    // The attacker's stone must not be left in atari, unless it captures exactly one chain.
    if (!trial.legal || !(trial.liberties > 1 || trial.capturedChains == 1))
        return {};
    // A threat has to touch a second chain besides the one under attack, otherwise there is
    // nothing else to win.
    bool touchesOther = false;
    for (int i = 0; i < trial.touchedCount; ++i)
        touchesOther = touchesOther || trial.touched[i].chain != chain;
    if (!touchesOther)
        return {};
    const uint16_t reply = ReplyFromTree(root, liberty);
    // Without a known answer the threat cannot be judged. An answer on the ko point the threat has
    // just created is ruled out as well, because the owner may not retake there at once.
    if (reply == 0 || (trial.koPoint != 0 && reply == trial.koPoint))
        return {};
    return {liberty, reply};
}

// Tests both liberties of the chain; the higher one's pair is returned, the lower
// one's is left in the threat and reply points.
bool FindThreatMoves(uint8_t chain, int root, ThreatPair& higher) {
    // The side is left set to the attacker even when the chain does not have exactly two liberties
    // and the function gives up.
    R().side = OtherColour(ChainColour(chain));
    uint16_t liberties[4] = {};
    if (ListChainLiberties(chain, liberties) != 2)
        return false;
    // Both liberties are tested against the tree before anything is read, because reading a
    // related chain rebuilds the tree.
    higher = TestThreat(chain, liberties[1], root);
    const ThreatPair lower = TestThreat(chain, liberties[0], root);
    S().threatPoint = lower.threat;
    S().replyPoint = lower.reply;
    return true;
}

// ---- Reading the related chains --------------------------------------------------

void RecordDoubleThreat(uint8_t result);

uint8_t ReadOneRelated(uint8_t related, uint8_t attacker) {
    const int liberties = LibertiesOf(related);
    // Chain 0, virtual chains and liberty counts outside 1 to 3 fail at once, for instance when
    // the reply has brought the related chain to four liberties.
    if (related == 0 || related >= kFirstVirtualChain || liberties < 1 || liberties > 3)
        return kReadFailure;
    // The snapshot now has to be the position with threat and reply on the board, since the search
    // goes back to it. The position before them waits in the second snapshot.
    TakeReadingSnapshot(R().snapshot);
    StartReadingTree(related, attacker, kRelatedZeroBytes);
    const auto result = static_cast<uint8_t>(CallSlot(liberties == 1 ? 207 : 210).value);
    // Trees are kept only for callers with flag 0; a status refresh sets a nonzero flag. If no
    // copy could be stored, the related chain's old entry stays.
    if (R().callerFlag == 0) {
        const uint16_t copy = CopyTreeToStore(R().tree, 4 + kRelatedZeroBytes);
        if (copy != 0)
            R().attackTree[related] = copy;
    }
    return result;
}

// Plays threat and reply, reads the attack on the related chains and puts the
// position back; the result of the first one captured, or failure.
uint8_t ReadRelated() {
    ReadingMoveScratch& s = S();
    const uint8_t chain = R().chain;
    const uint8_t owner = ChainColour(chain), attacker = OtherColour(owner);
    const uint8_t lastPlay = eng.lastPlayResult;
    const uint8_t interest = eng.chainOfInterest;
    // Taken before the threat is played; the snapshot the search itself uses is overwritten for
    // each related chain.
    TakeReadingSnapshot(R().secondSnapshot);
    const uint8_t first = s.relatedChain, second = s.secondRelatedChain;
    uint8_t result = kReadFailure, captured = 0;
    try {
        if (!CallSlot(41, s.threatPoint, attacker).refused) {
            if (s.replyPoint != 0)
                CallSlot(41, s.replyPoint, owner);
            // The two numbers were copied out first because relatedChain is overwritten inside the
            // loop. If both name the same chain it is read once.
            for (const uint8_t related : {first, second}) {
                // While the related chain is read it is the reading chain.
                R().chain = related;
                s.relatedChain = chain;
                result = ReadOneRelated(related, attacker);
                if (IsCaptureResult(result)) {
                    captured = related;
                    break;
                }
                if (second == first)
                    break;
            }
        }
    } catch (const EngineAbandoned&) {
        // A play found no chain number left on a crowded board: no threat.
        captured = 0;
        eng.chainOfInterest = interest;
    }

    // The order matters: the original position comes back first, then the search snapshot is
    // retaken from it. AddEscapingCaptures restores from that snapshot and would otherwise bring
    // back the threat and reply stones.
    RestoreReadingSnapshot(R().secondSnapshot);
    R().side = R().secondSnapshot.side;
    TakeReadingSnapshot(R().snapshot);
    R().chain = chain;
    s.relatedChain = first;
    s.secondRelatedChain = second;
    eng.lastPlayResult = lastPlay;
    if (captured == 0)
        return kReadFailure;
    // Recording reads the chain and the related chain from the shared fields, so both must be set
    // to their final values before the call.
    s.relatedChain = captured;
    // Every capture read is recorded, also one a later common-neighbour check
    // refutes: the records still name the related chain's weakness.
    RecordDoubleThreat(result);
    return result;
}

// Picks up to two related chains among the owner's chains the threat touches.
uint8_t FindRelatedAndRead() {
    ReadingMoveScratch& s = S();
    const uint8_t chain = R().chain;
    const TrialOutcome trial = TrialPlace(s.threatPoint, OtherColour(ChainColour(chain)));
    if (!trial.legal)
        return kReadFailure;
    ChainRef kept[4] = {};
    int count = trial.touchedCount;
    std::copy(trial.touched, trial.touched + count, kept);
    // A dropped entry is overwritten by the last one. Going downwards makes that correct, because
    // the entry moved in has already been tested.
    for (int i = count - 1; i >= 0; --i) {
        const ChainRef& c = kept[i];
        // Besides the attacked chain itself and chains with more than three liberties, a chain
        // that the owner's reply touches is dropped: the reply may already rescue it.
        const bool drop = c.chain == chain || c.chain >= kFirstVirtualChain || c.liberties == 0 ||
                          c.liberties > 3 || (s.replyPoint != 0 && Touches(s.replyPoint, c.chain));
        if (drop)
            kept[i] = kept[--count];
    }
    if (count == 0)
        return kReadFailure;
    // Of the first two, the chain with fewer liberties is read first and a tie goes to the first.
    // Liberties 2 and 3 give kept[0] first and kept[1] second. With a single chain both fields
    // name it.
    s.relatedChain =
        count >= 2 && kept[1].liberties < kept[0].liberties ? kept[1].chain : kept[0].chain;
    s.secondRelatedChain = kept[count - 1].chain;
    return ReadRelated();
}

// ---- Records ---------------------------------------------------------------

struct RecordWriter {
    int start = 0;
    int end = 0;

    bool Holds(uint16_t point) const {
        const int count = ByteAt(R().records, start);
        for (int i = 0; i < count; ++i)
            if (WordAt(R().records, start + 2 + 3 * i) == point)
                return true;
        return false;
    }
    void Begin(int at, uint8_t related, uint16_t point, uint8_t result) {
        start = at;
        end = at + 2;
        SetByteAt(R().records, start, 0);
        SetByteAt(R().records, start + 1, related);
        Add(point, result);
    }
    void Add(uint16_t point, uint8_t result) {
        // Points off the board, points already present and points beyond the size limit are
        // skipped without notice, so callers may offer the same point from several sources.
        if (!IsBoardPoint(point) || end >= kRecordEntryLimit || Holds(point))
            return;
        SetWordAt(R().records, end, point);
        SetByteAt(R().records, end + 2, result);
        end += 3;
        // The count is raised after the entry is written, and Holds relies on it to know how far
        // to look.
        SetByteAt(R().records, start, static_cast<uint8_t>(ByteAt(R().records, start) + 1));
        eng.pointFlags[point] |= 0x10;
    }
};

// A stone identifies the chain after a move, when a capture or connection may have given the chain
// another number.
int StoneOf(uint8_t chain) {
    for (int p = kLastPoint; p >= 1; --p)
        if (eng.board[p] == chain)
            return p;
    return 0;
}

// Adds liberties of the related chain where an owner stone would end up with at least five
// liberties, which is taken as having escaped.
void AddEscapingLiberties(RecordWriter& record, uint8_t related, uint8_t owner) {
    for (int p = kLastPoint; p >= 1; --p)
        if (eng.board[p] == 0 && Touches(p, related)) {
            const TrialOutcome trial = TrialPlace(p, owner, true);
            if (trial.legal && trial.liberties >= kEscapedLiberties)
                record.Add(static_cast<uint16_t>(p), kReadSuccess);
        }
}

void AddEscapingCaptures(RecordWriter& record, uint8_t related, uint8_t owner) {
    const int stone = StoneOf(related);
    uint8_t list[kChainCount];
    const int count = ListWeakNeighbours(related, 1, list);
    const uint8_t lastPlay = eng.lastPlayResult;
    for (int i = 0; i < count && stone != 0; ++i) {
        const uint16_t liberty = FirstLiberty(list[i]);
        if (liberty == 0)
            continue;
        // The ko is cleared so that a ban left in the header cannot refuse the capture. The
        // restore below brings the header's position back before the next candidate.
        eng.header.koPoint = 0;
        eng.header.koColour = 0;
        int liberties = 0;
        try {
            // The liberties are counted for whatever chain now holds the remembered stone, and a
            // capture that leaves it fewer than five is not recorded.
            if (!CallSlot(41, liberty, owner).refused)
                liberties = LibertiesOf(eng.board[stone]);
        } catch (const EngineAbandoned&) {
            liberties = 0;
        }
        RestoreReadingSnapshot(R().snapshot);
        if (liberties >= kEscapedLiberties)
            record.Add(liberty, kReadSuccess);
    }
    eng.lastPlayResult = lastPlay;
}

void AddThreatNeighbours(RecordWriter& record, uint16_t threat, uint8_t owner) {
    const int w = threat - 1, n = threat - kFrameWidth, e = threat + 1, s = threat + kFrameWidth;
    const int firstThree = (eng.board[w] == 0) + (eng.board[n] == 0) + (eng.board[e] == 0);
    // Lets the threat through only if at least two of its four neighbours are empty: with none of
    // W, N and E empty there is at most S, and with one of them S must be empty too.
    if (firstThree == 0 || (firstThree == 1 && eng.board[s] != 0))
        return;
    int taken = 0;
    for (int q : {w, n, e, s}) {
        // At most two empty neighbours are tried, in the order W, N, E, S. If all four are empty,
        // just W and N are considered.
        if (eng.board[q] != 0 || taken == 2)
            continue;
        ++taken;
        const TrialOutcome trial = TrialPlace(q, owner);
        if (trial.legal && trial.liberties > 1)
            record.Add(static_cast<uint16_t>(q), kReadSuccess);
    }
}

void RecordDoubleThreat(uint8_t result) {
    const ReadingMoveScratch& s = S();
    const uint8_t chain = R().chain, related = s.relatedChain;
    // This entry is written for every caller, because the status refresh tells the kinds of double
    // threat apart by it. The 0x80 bits serve as marks, so chain numbers have to stay below 0x80.
    if (eng.readingRecordEnd < kReadingRecordCapacity)
        eng.readingRecords[eng.readingRecordEnd++] = {
            s.threatPoint, static_cast<uint8_t>(chain | 0x80),
            static_cast<uint8_t>(related | (result == kReadSuccess ? 0 : 0x80))};
    int counter = WordAt(R().records, 0);
    // The longer records are written only for caller flag 0 and while the area still has room to
    // start one.
    if (R().callerFlag != 0 || counter >= kRecordStartLimit)
        return;
    counter = std::max(counter, kRecordAreaStart);
    const uint8_t owner = ChainColour(chain);

    RecordWriter attack;
    // With an empty area the attack record starts at 2 and ends at 7, and the defence record
    // starts right there. Its first point sits at 9 and its reply ends it at 15, unless further
    // points are added.
    attack.Begin(counter, related, s.threatPoint, result);
    R().attackRecord[chain] = static_cast<uint16_t>(attack.start);

    RecordWriter defence;
    defence.Begin(attack.end, related, s.threatPoint, kReadSuccess);
    defence.Add(s.replyPoint, kReadSuccess);
    AddEscapingLiberties(defence, related, owner);
    AddEscapingCaptures(defence, related, owner);
    AddThreatNeighbours(defence, s.threatPoint, owner);
    R().defenceRecord[chain] = static_cast<uint16_t>(defence.start);
    // Publishing the end of the defence record makes the next pair start behind it, so records
    // already referred to by chain are not overwritten.
    SetWordAt(R().records, 0, static_cast<uint16_t>(defence.end));
}

// ---- The test as a whole -----------------------------------------------------------

// After a success: an owner capture that touches both chains may save the
// related chain; the larger (worse for the attacker) result stands.
uint8_t CheckCommonNeighbour(uint8_t result) {
    ReadingMoveScratch& s = S();
    uint8_t ofChain[kChainCount], ofRelated[kChainCount];
    const int chainCount = ListWeakNeighbours(R().chain, 1, ofChain);
    const int relatedCount = ListWeakNeighbours(s.relatedChain, 1, ofRelated);
    for (int i = 0; i < relatedCount; ++i) {
        // Only an attacking chain in atari next to both chains matters: capturing it could relieve
        // the two at once.
        if (std::find(ofChain, ofChain + chainCount, ofRelated[i]) == ofChain + chainCount)
            continue;
        const uint16_t liberty = FirstLiberty(ofRelated[i]);
        // If its last liberty is the threat point, the attacker's own move has already filled it
        // and the owner cannot capture there.
        if (liberty == 0 || liberty == s.threatPoint)
            continue;
        const uint16_t reply = s.replyPoint;
        const uint8_t related = s.relatedChain, second = s.secondRelatedChain;
        // The capture takes the place of the owner's reply and the related chains are read afresh.
        // Only the first usable common neighbour is tried, since each path below returns.
        s.replyPoint = liberty;
        const uint8_t again = ReadRelated();
        if (!IsCaptureResult(again))
            return kReadFailure;
        // The owner picks the better answer, so the larger number stands. First result 3 and now 1
        // keeps 3 and puts the original reply back; first 1 and now 3 returns 3 and leaves the
        // capture as the reply.
        if (again < result) {
            s.replyPoint = reply;
            s.relatedChain = related;
            s.secondRelatedChain = second;
            return result;
        }
        return again;
    }
    return result;
}

// Zero arguments stand for the current reading chain and the usual attack root. The higher
// liberty's pair is returned, while the lower one's is to be fetched from the shared threat and
// reply points.
EngineResult FindThreatMovesSlot(EngineArgs in) {
    const int number = in.a != 0 ? in.a : R().chain;
    ThreatPair higher;
    if (number <= 0 || number >= kFirstVirtualChain ||
        !FindThreatMoves(static_cast<uint8_t>(number), in.b != 0 ? in.b : kAttackRootOffset,
                         higher))
        return Refused();
    return Accepted(higher.threat, higher.reply);
}

// A capture the reading found (and recorded); anything else is refused.
EngineResult RecordedCapture(uint8_t result) {
    if (!IsCaptureResult(result))
        return Refused();
    return Accepted(result);
}

EngineResult FindRelatedChainsSlot(EngineArgs) {
    return RecordedCapture(FindRelatedAndRead());
}

EngineResult ReadRelatedChainSlot(EngineArgs) {
    return RecordedCapture(ReadRelated());
}

} // namespace

// Returns the winning threat point, or 0. On success the shared reply and related chain describe
// the same threat, so a caller can take the second chain from there.
uint16_t ReadDoubleThreat() {
    const uint8_t chain = R().chain;
    if (chain == 0 || chain >= kFirstVirtualChain)
        return 0;
    ThreatPair higher;
    if (!FindThreatMoves(chain, kAttackRootOffset, higher))
        return 0;
    // Copied out because the loop below reuses the shared threat and reply points for the pair
    // being read.
    const ThreatPair lower{S().threatPoint, S().replyPoint};
    for (const ThreatPair& pair : {lower, higher}) {
        if (pair.threat == 0)
            continue;
        S().threatPoint = pair.threat;
        S().replyPoint = pair.reply;
        const uint8_t result = FindRelatedAndRead();
        if (!IsCaptureResult(result))
            continue;
        // A threat refuted through a common neighbour ends the test; the other liberty is not
        // tried after it.
        if (!IsCaptureResult(CheckCommonNeighbour(result)))
            return 0;
        return S().threatPoint;
    }
    return 0;
}

// These slots build on shared state: 213 needs the threat and reply points, which 212 leaves for
// the lower liberty, and 214 also needs the related chains that 213 selects.
void RegisterDoubleThreatSlots() {
    static constexpr SlotEntry kEntries[] = {
        {212, FindThreatMovesSlot},
        {213, FindRelatedChainsSlot},
        {214, ReadRelatedChainSlot},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
