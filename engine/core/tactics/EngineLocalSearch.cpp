// Module 6: the local tactical search behind the trial of a point that is no
// candidate. A small alpha-beta search over the replies around the last moves;
// every node rebuilds its position from the saved one and replays its path.
#include "board/EngineBoard.h"
#include "movegen/EngineMoveValue.h"
#include "tactics/EngineTactics.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

// Gives w in full when spaceValue is 18, the eye term 0 and half the status 63, and falls to 0
// once either distance reaches 12; the larger distance decides. Status 96, space 20, eye value 1
// and w = 6 give d = 8, e = 1 and (48 + 12) / 24 = 2.
int GroupUrgencyIn(const GroupTables& t, int g, int w, bool withEyeTerm) {
    if (g == 0 || g >= kGroupLimit || t.status[g] == 0 || t.status[g] >= 0xFD)
        return 0;
    const int d = 2 * (std::abs(t.spaceValue[g] - 18) + (withEyeTerm ? 2 * t.eyeValue[g] : 0));
    if (d >= 12)
        return 0;
    int e = std::abs(t.status[g] / 2 - 63) / 8;
    e += e / 2;
    if (e >= 12)
        return 0;
    const int m = std::max(d, e);
    return ((12 - m) * w * 2 + 12) / 24;
}

namespace {

// Word 0 of the buffer is the free offset. The root at 4 takes a header of 6 bytes and one entry
// of 4, which puts the trial node at 14.
constexpr int kRootNode = 4;
constexpr int kTrialNode = 14;
constexpr int kNodeHeader = 6;  // parent word, value word, child count, current child
constexpr int kEntryBytes = 4;  // point word, then priority (high byte) or node offset
constexpr int kGenerationLimit = 0x3FFC;
constexpr int kExpansionLimit = 0x3FF2;
// Indexed by about half the depth, so the search narrows as it goes deeper.
constexpr int kCellsScanned[10] = {56, 56, 36, 20, 12, 8, 4, 4, 4, 4};
constexpr int kChildrenKept[10] = {10, 10, 8, 6, 5, 4, 3, 3, 3, 3};
// Indexed by depth. The demand rises as the search goes down, and an even depth asks no more than
// the odd one before it.
constexpr int kAcceptance[15] = {0, 1, 1, 3, 2, 6, 5, 10, 9, 15, 14, 21, 20, 28, 27};

LocalSearch& S() { return eng.search; }
// The current depth; module 3 reads it to know that a search is running.
int8_t& Depth() { return eng.localSearchDepth; }

// ---- The node buffer -------------------------------------------------------

uint16_t Word(int offset) {
    // The bound is one below the buffer size because a word also covers offset + 1; the low byte
    // comes first.
    CheckTableIndex(offset, kSearchNodeBytes - 1);
    const auto& n = S().nodes;
    return static_cast<uint16_t>(n[static_cast<std::size_t>(offset)] |
                                 n[static_cast<std::size_t>(offset) + 1] << 8);
}

void SetWord(int offset, int value) {
    CheckTableIndex(offset, kSearchNodeBytes - 1);
    auto& n = S().nodes;
    n[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(value);
    n[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}

uint8_t NodeByte(int offset) { return Checked(S().nodes, offset); }
void SetNodeByte(int offset, int value) { Checked(S().nodes, offset) = static_cast<uint8_t>(value); }

int FreeOffset() { return Word(0); }
void SetFreeOffset(int offset) { SetWord(0, offset); }

int ChildCount(int node) { return NodeByte(node + 4); }
int Entry(int node, int index) { return node + kNodeHeader + kEntryBytes * index; }
int EntryPoint(int node, int index) { return Word(Entry(node, index)); }
// The priority is the high byte of the word that later holds the child's node offset, so it can be
// read only until that child is opened or its word cleared.
int EntryPriority(int node, int index) { return static_cast<int8_t>(NodeByte(Entry(node, index) + 3)); }
int EntryNode(int node, int index) { return Word(Entry(node, index) + 2); }

void SetEntry(int node, int index, int point, int second) {
    SetWord(Entry(node, index), point);
    SetWord(Entry(node, index) + 2, second);
}

void StartNode(int node, int parent) {
    SetWord(node, parent);
    SetWord(node + 2, 0);
    SetNodeByte(node + 4, 0);
    SetNodeByte(node + 5, 0);
}

int ClampedDepth(int d) { return std::clamp(d, 0, kSearchDepths - 1); }

// ---- Positions -------------------------------------------------------------

uint16_t LastGameMove() {
    const int count = eng.moveListLength / 2;
    if (count <= 0)
        return 0;
    const uint16_t entry = eng.moveList[count - 1];
    return (entry & 0xCC00) != 0 ? 0 : static_cast<uint16_t>(entry & kEntryPointMask);
}

// The saved position with the path down to the current depth played again.
void SetUpSearchPosition() {
    // Follows each node's current child from the root, so Depth and the current child bytes must
    // be right before the call. Sides alternate from the trial's side, and a child word of 0 ends
    // the path early.
    const SavedPosition& saved = eng.saved;
    eng.header = saved.header;
    eng.chains = saved.chains;
    for (int p = 1; p <= kLastPoint; ++p) {
        eng.board[p] = saved.board[p];
        eng.influence[p] = saved.influence[p];
        eng.workingArea[p] = saved.workingArea[p];
    }
    eng.codes = saved.codes;
    uint8_t side = eng.trial.side;
    int node = kRootNode;
    for (int level = 0; level < Depth() && node != 0; ++level) {
        const int current = NodeByte(node + 5);
        const int point = EntryPoint(node, current);
        Checked(S().path, level) = static_cast<uint16_t>(point);
        if (point != 0) {
            // Each replayed move starts without a ko left over from the move before.
            eng.header.koPoint = 0;
            eng.header.koColour = 0;
            CallSlot(40, point, side);
            CallSlot(234, point);
            CallSlot(222, point);
            // Level 1 is the first reply. If its point carries the saved mark of one colour only,
            // 0x04 for colour 1 or 0x08 for colour 2, and the other colour plays there, the new
            // chain gets status 0x1F.
            if (level == 1) {
                const uint8_t mark = eng.saved.areaMark[point] & 0x0C;
                if ((mark == 0x04 || mark == 0x08) && (mark == 0x04 ? 1 : 2) != side &&
                    HasStone(eng.board[point]))
                    eng.chains.status[eng.board[point] & 0x7F] = 0x1F;
            }
        }
        side = OtherColour(side);
        node = EntryNode(node, current);
    }
}

// ---- Candidate values ------------------------------------------------------

struct Gain {
    int g = 0;
    bool capture = false;
};

bool DiffersFromSaved(uint8_t chain) {
    return eng.chains.stones[chain] != eng.saved.chains.stones[chain] ||
           eng.chains.liberties[chain] != eng.saved.chains.liberties[chain] ||
           (eng.chains.status[chain] & 0x88) != (eng.saved.chains.status[chain] & 0x88);
}

int ChainsInAtariBeside(uint8_t chain, uint8_t* list) {
    const EngineResult found = CallSlot(100, chain, 1);
    const int count = found.refused ? 0 : std::clamp(found.value, 0, kChainCount);
    std::copy(eng.adjacentChainList, eng.adjacentChainList + count, list);
    return count;
}

void ChainGain(Gain& gain, uint8_t chain, bool opposing) {
    const uint8_t status = eng.chains.status[chain];
    if (status == 0xF1 || (status & 0x0F) == 0x0F)
        return;
    // Callers pass chains with one liberty. A chain that has changed size or had another liberty
    // count before scores 3 more and sets capture: 3 stones brought down from two liberties give 3
    // + 2 + 2 = 7 before the neighbours count.
    if (eng.chains.stones[chain] != eng.saved.chains.stones[chain] ||
        eng.saved.chains.liberties[chain] != 1) {
        gain.g += 3;
        gain.capture = true;
    } else if (status & 0x08) {
        return;
    }
    gain.g += 2 + (eng.chains.stones[chain] + 1) / 2;
    uint8_t list[kChainCount];
    const int count = ChainsInAtariBeside(chain, list);
    for (int i = 0; i < count; ++i) {
        const uint8_t n = list[i];
        if ((eng.chains.status[n] & 0x88) & 0x80)
            continue;
        gain.g += (opposing ? 2 : 0) + (eng.chains.stones[n] + 1) / 2;
        if (DiffersFromSaved(n)) {
            gain.g += 1 + (opposing ? 2 : 0);
            gain.capture = true;
        }
    }
}

Gain CaptureGain(int liberties, int captured) {
    Gain gain;
    if (liberties == 0 || (liberties == 1 && captured == 0))
        return gain;
    const PlayScratch play = eng.play;
    for (int i = play.touchedCount - 1; i >= 0; --i) {
        const uint8_t c = play.touched[i].chain;
        if (!HasStone(c))
            continue;
        const int libs = eng.chains.liberties[c];
        if (libs == 1) {
            ChainGain(gain, c, true);
        } else if (libs == 2 && !(eng.chains.status[c] & 0x08)) {
            gain.g += 2;
            if (eng.chains.liberties[c] != eng.saved.chains.liberties[c] ||
                eng.chains.stones[c] != eng.saved.chains.stones[c])
                gain.g += 3;
            uint8_t list[kChainCount];
            const int count = ChainsInAtariBeside(c, list);
            // Each listed neighbour takes off twice its stones plus 2. The floor of 0 applies to
            // the whole gain gathered so far, not just to this chain's share.
            for (int k = 0; k < count; ++k)
                gain.g = std::max(gain.g - (2 * eng.chains.stones[list[k]] + 2), 0);
        }
    }
    for (int i = play.joinedCount - 1; i >= 0; --i) {
        const uint8_t c = play.joined[i].chain;
        if (HasStone(c) && eng.chains.liberties[c] == 1)
            ChainGain(gain, c, false);
    }
    return gain;
}

int GroupUrgency(int g, int w) { return GroupUrgencyIn(eng.groups, g, w, true); }

} // namespace

// Counts distinct groups of the other colour that touch the chain or an empty point beside it. It
// stops at 2, as RecordCandidates tells only 0, 1 and 2 apart. Groups with status 0 are left out.
int CountContestingGroups(uint8_t chain) {
    uint8_t counted[16] = {};
    int count = 0;
    auto otherGroup = [chain](int q) {
        const int g = eng.groupNumber[q];
        return g != 0 && (g & 1) != (chain & 1);
    };
    auto consider = [&](int q) {
        const int g = eng.groupNumber[q];
        if (!otherGroup(q) || eng.groups.status[g] == 0)
            return;
        for (int i = 0; i < count; ++i)
            if (counted[i] == g)
                return;
        counted[count++] = static_cast<uint8_t>(g);
    };
    for (int p = kLastPoint; p >= 1 && count < 2; --p) {
        if (eng.board[p] == chain || eng.board[p] == kBorder)
            continue;
        bool touches = false;
        for (int i = 0; i < 4; ++i)
            touches |= eng.board[p + kRelativeOffset[i]] == chain;
        if (!touches)
            continue;
        // An empty point the other side's group has taken in speaks for that group
        // alone, whatever stands around it.
        if (otherGroup(p)) {
            consider(p);
        } else if (eng.board[p] == 0) {
            for (int i = 0; i < 4 && count < 2; ++i)
                consider(p + kRelativeOffset[i]);
        }
    }
    return count;
}

namespace {

// A border cell is not 0, so points on the edge fail.
bool EightAroundEmpty(int p) {
    for (int i = 0; i < 8; ++i)
        if (eng.board[p + kRelativeOffset[i]] != 0)
            return false;
    return true;
}

uint8_t SideMarks(uint8_t side) { return side == 1 ? 0x51 : 0xA2; }

// Flattens high values in two steps: 13 becomes 9 and then 8, while values up to 5 stay.
int Squeeze(int r) {
    if (r > 5)
        r = 5 + (r - 5) / 2;
    if (r > 7)
        r = 7 + (r - 7) / 2;
    return r;
}

// The priority of a candidate, or -128 when it is rejected.
constexpr int kRejected = -128;

int AcceptanceValue(int i, int A, int s, int g, int b, int m) {
    // A near cell with A of 2 or more keeps A uncut and ignores s. An A above b also stays uncut,
    // but s is reduced by half of m; otherwise both are reduced. Far cells, index 12 and up, with
    // low A and s are left with g alone. With i = 10, A = 3, b = 5, s = 6, m = 4 and g = 0, a
    // becomes 0, s becomes 4 and the result is 2.
    int a = A;
    enum { First, Second, Last } from = First;
    if (i < 8 && A >= 2)
        from = Last;
    else if (A > 0 && (b <= 0 || A > b))
        from = Second;
    else if (!(s > 4 && (m <= 0 || s > m)) && i >= 12 && A < 4 && s < 8)
        return g != 0 ? g : kRejected;
    if (from == First && b > 0)
        a -= (b + 1) / 2;
    if (from != Last) {
        if (m > 0)
            s -= (m + 1) / 2;
        if (s >= 0)
            a = std::max(a, (s + 1) / 2);
        if (g == 0 && a < 0)
            return kRejected;
    }
    return std::max(a, g);
}

// i is the cell index of x relative to the move that produced it, also when x
// carries a side mark.
int ScoreSearchCandidate(int x, int i) {
    const uint8_t side = S().side;
    const TrialPlayOutcome trial = TrialPlayKeepingKo(x, side);
    const int liberties = trial.liberties;
    const int captured = trial.captured;
    if (liberties == 0)
        return kRejected;
    // A play left with one liberty is dropped unless it captures or its point has an area mark
    // other than 0x04 and 0x08.
    if (liberties == 1 && (eng.areaMark[x] & 0xF3) == 0 && captured == 0)
        return kRejected;
    Gain gain = CaptureGain(liberties, captured);
    const uint8_t marks = eng.areaMark[x] & SideMarks(side);
    if (marks != 0) {
        const int w = (marks & 0xC0) ? 8 : (marks & 0x30) ? 6 : 4;
        int u = 0;
        if (eng.groupNumber[x] != 0)
            u = GroupUrgency(eng.groupNumber[x], w);
        else
            for (int k = 0; k < 4; ++k)
                u = std::max(u, GroupUrgency(eng.groupNumber[x + kRelativeOffset[k]], w));
        gain.g = std::max(gain.g, u);
    }
    // Slot 79 runs with the searching side as evaluatedColour; the former value is put back at
    // once.
    const uint8_t evaluated = eng.evaluatedColour;
    eng.evaluatedColour = side;
    const EngineResult shape = CallSlot(79, x);
    eng.evaluatedColour = evaluated;
    const int A = static_cast<int8_t>(shape.value), B = static_cast<int8_t>(shape.value2);
    const int bonus = (EightAroundEmpty(x) ? 2 : 0) | S().quietBonus;
    const int s = (A + B) >> 1;
    int r = std::max({gain.g, A, s >> 1});
    if (gain.capture)
        r += (r + 1) / 2;
    r = Squeeze(r);
    if (r < 1)
        return kRejected;
    // Gains with the capture flag skip the acceptance test; other points must reach the threshold
    // of their depth.
    if (gain.capture)
        return r;
    const int b = BaseValue(x, side) + bonus;
    const int m = (b + BaseValue(x, OtherColour(side)) + bonus + 1) / 2;
    const int a = AcceptanceValue(i, A, s, gain.g, b, m);
    if (a == kRejected)
        return kRejected;
    const int d = Depth();
    int threshold = kAcceptance[std::clamp(d, 1, 14)];
    if (d > 1 && (d & 1) && side == eng.sideToMove)
        --threshold;
    // The cap keeps the priority inside the signed byte it is stored in.
    return a >= threshold ? std::min(r, 127) : kRejected;
}

} // namespace

// ---- Candidate lists -------------------------------------------------------

void AddSearchCandidate(int node, int point, int priority) {
    const int count = ChildCount(node);
    // The list runs from high to low priority, equal ones in order of arrival. A point found twice
    // keeps the higher priority and moves up.
    for (int k = 0; k < count; ++k) {
        if (EntryPoint(node, k) != point)
            continue;
        if (priority <= EntryPriority(node, k))
            return;
        int at = k;
        while (at > 0 && EntryPriority(node, at - 1) < priority) {
            SetEntry(node, at, EntryPoint(node, at - 1), Word(Entry(node, at - 1) + 2));
            --at;
        }
        SetEntry(node, at, point, (priority & 0xFF) << 8);
        return;
    }
    int at = count;
    while (at > 0 && EntryPriority(node, at - 1) < priority)
        --at;
    for (int k = count; k > at; --k)
        SetEntry(node, k, EntryPoint(node, k - 1), Word(Entry(node, k - 1) + 2));
    SetEntry(node, at, point, (priority & 0xFF) << 8);
    SetNodeByte(node + 4, count + 1);
    // Valid only while this node is the last one in the buffer, since the free offset is set to
    // the end of its list.
    SetFreeOffset(Entry(node, count + 1));
}

void TrimSearchCandidates(int node, int kept) {
    // Half the level is the number of entries spared the width test, though the cap of kept still
    // holds. Further entries must lie within the width of the last spared one: at level 10 with
    // width 6 and a fifth priority of 9, those below 3 go.
    const int h = eng.header.level / 2;
    int count = ChildCount(node);
    if (count <= h || h < 1)
        return;
    count = std::min(count, kept);
    const int pivot = EntryPriority(node, std::min(h, count) - 1);
    if (static_cast<uint8_t>(pivot) > S().width) {
        const int limit = pivot - S().width;
        while (count > h && EntryPriority(node, count - 1) < limit)
            --count;
    }
    SetNodeByte(node + 4, count);
    SetFreeOffset(Entry(node, count));
}

namespace {

void TryCandidate(int node, int q, int i) {
    if (eng.board[q] != 0 || q == eng.header.koPoint)
        return;
    const int priority = ScoreSearchCandidate(q, i);
    if (priority != kRejected && FreeOffset() < kGenerationLimit)
        AddSearchCandidate(node, q, priority);
}

bool InFirstCells(int m, int q, int cells, const uint8_t* border) {
    for (int i = 0; i < cells; ++i)
        if (border[i] != 0xFF && m + kRelativeOffset[i] == q)
            return true;
    return false;
}

bool ChangedAtThisDepth(uint8_t chain, uint8_t& recorded) {
    const StatusRefresh& r = eng.statusRefresh;
    // The changes of one depth lie between two neighbouring starts; the first entry for the chain
    // supplies the recorded status.
    const int d = Depth();
    for (int k = r.plyChangeStart[d]; k < r.plyChangeStart[d + 1] && k < kStatusChangeCapacity; ++k)
        if (r.changeChain[k] == chain) {
            recorded = r.changeStatus[k];
            return true;
        }
    return false;
}

void RecordCandidates(int node) {
    const uint8_t side = S().side;
    for (int k = 0; k < eng.readingRecordEnd && k < kReadingRecordCapacity; ++k) {
        const ReadingRecord& record = eng.readingRecords[k];
        const int point = record.point;
        if (point == 0xFFFF || point == eng.header.koPoint || point < 1 || point > kLastPoint ||
            eng.board[point] != 0)
            continue;
        if (TrialPlayKeepingKo(point, side).liberties == 0)
            continue;
        const uint8_t a = record.chain, b = record.second;
        const uint8_t chain = a & 0x7F;
        int priority, contest;
        // Without the top bit the record concerns one chain: a high nibble in b turns the colour,
        // and only records for the searching side count. With it there are two chains, and the
        // lower of their contesting counts is used.
        if (!(a & 0x80)) {
            uint8_t colour = ChainColour(chain);
            if (b & 0xF0)
                colour = OtherColour(colour);
            if (colour != side)
                continue;
            priority = (b == 1 || b == 0x10) ? 0 : -1;
            contest = CountContestingGroups(chain);
        } else {
            priority = (b & 0x80) ? -1 : 0;
            contest = std::min(CountContestingGroups(b & 0x7F), CountContestingGroups(chain));
        }
        // Contesting groups weigh most: b = 1 with two groups gives 8, and a change in bits 0x88
        // at this depth adds 3, making 11. An unchanged chain needs a priority above 0.
        priority += contest == 1 ? 4 : contest == 2 ? 8 : 0;
        uint8_t recorded = 0;
        if (ChangedAtThisDepth(chain, recorded)) {
            priority += 2 + ((eng.chains.status[chain] & 0x88) != (recorded & 0x88) ? 1 : 0);
        } else if (DiffersFromSaved(chain)) {
            priority += 2;
        } else if (priority <= 0) {
            continue;
        }
        if (FreeOffset() >= kGenerationLimit)
            return;
        AddSearchCandidate(node, point, priority);
    }
}

void GenerateSearchMoves(int node, int m, int previous, int cells, int kept) {
    uint8_t border[kRelativeCodes];
    BuildBorderCellsInto(m, border);
    for (int i = 0; i < cells; ++i) {
        if (border[i] == 0xFF)
            continue;
        // A full buffer in this first pass empties the node, which then falls back on its standing
        // value.
        if (FreeOffset() >= kGenerationLimit) {
            SetNodeByte(node + 4, 0);
            SetFreeOffset(Entry(node, 0));
            return;
        }
        TryCandidate(node, m + kRelativeOffset[i], i);
    }
    // Trimming after each pass also frees the dropped entries' bytes for the next one.
    TrimSearchCandidates(node, kept);
    if (previous != 0 && m != 0) {
        uint8_t previousBorder[kRelativeCodes];
        BuildBorderCellsInto(previous, previousBorder);
        for (int i = 0; i < cells && FreeOffset() < kGenerationLimit; ++i) {
            const int q = previous + kRelativeOffset[i];
            // Cells already tried around m are left out, so they are not scored twice.
            if (previousBorder[i] == 0xFF || eng.board[q] != 0 || InFirstCells(m, q, cells, border))
                continue;
            TryCandidate(node, q, i);
        }
        TrimSearchCandidates(node, kept);
    }
    RecordCandidates(node);
    TrimSearchCandidates(node, kept);
}

// ---- Node evaluation -------------------------------------------------------

int QuietPointScale(int delta) {
    const int entry = S().entryValue;
    int lead = eng.leadLevel;
    if (eng.currentSide == 1)
        lead = -lead;
    // f counts sixteenths of delta and grows with lead and with an entry value under 4. With lead
    // 0, entry value 40 and level 8, f = 4 and a delta of 32 gives 8.
    int f = 4 + lead;
    if (entry < 4)
        f += 2 * (4 - entry);
    if (eng.header.level < 7)
        f += 2;
    return ((delta * static_cast<uint8_t>(f) + 8) / 16) & 0xFF;
}

int EvaluateSearchNode(int x) {
    LocalSearch& s = S();
    const int d = ClampedDepth(Depth());
    CallSlot(9);
    eng.searchPly = static_cast<uint8_t>(d);
    eng.reading.side = s.side;
    CallSlot(223, x);
    Checked(s.path, d) = static_cast<uint16_t>(x);
    Checked(s.captures, d) = x != 0 ? eng.header.captureCount : 0;
    if (d == 0 && (eng.trial.mode == 1 || eng.trial.mode == 2) && HasStone(eng.board[x]))
        eng.chains.status[eng.board[x] & 0x7F] = 0x81;
    int captures = 0, moves = 0;
    // Even depths belong to the trial's side and count plus, odd ones minus. Captures of 2, 1 and
    // 0 give a net 1, which is stored in one byte and read as signed by GroupBalance.
    for (int j = 0; j <= d; ++j) {
        const int sign = (j & 1) ? -1 : 1;
        captures += sign * Checked(s.captures, j);
        moves += Checked(s.path, j) != 0 ? sign : 0;
    }
    eng.header.captureCount = static_cast<uint8_t>(captures);
    eng.lastPlayResult = 0xFF;
    CallSlot(99);
    eng.currentSide = x != 0 ? OtherColour(s.side) : s.side;
    const int gain = CallSlot(228).value;
    int value;
    // Above 0 the trial's side has played one move more than the other, passes not counted.
    // Otherwise otherSide becomes the current side and the balance also goes through slot 121.
    if (moves > 0) {
        eng.trial.otherSide = OtherColour(eng.currentSide);
        value = CallSlot(101, gain).value;
    } else {
        eng.trial.otherSide = eng.currentSide;
        value = CallSlot(121, CallSlot(101, gain).value).value;
    }
    eng.currentSide = s.side;
    Checked(s.value, d) = static_cast<uint8_t>(value);
    const int entry = s.entryValue;
    int result;
    if (d == 0) {
        result = entry;
    } else {
        const int previous = Checked(s.value, d - 1);
        // Damps the swing against the depth above, more strongly the deeper the node. With
        // maxDepth 7, depth 3, value 60 and 40 above it, c = 61 / 7 = 8 and the correction is -8.
        // The corrections of all depths on the path are added up.
        const int c = (std::abs(value - previous) * d + d / 2) / std::max<int>(s.maxDepth, 1);
        Checked(s.correction, d) = static_cast<int8_t>(value >= previous ? -c : c);
        result = value;
        for (int j = 1; j <= d; ++j)
            result += Checked(s.correction, j);
        result &= 0xFF;
        // A result at or above the entry value becomes the entry value. Below it, 0 is raised to
        // 1, and a result under 0x20 is lifted toward the uncorrected value, up to 0x20.
        if (result >= entry) {
            result = entry;
        } else {
            if (result == 0)
                result = 1;
            if (result < 0x20 && result < value)
                result = std::min(value, 0x20);
            if (d + 1 != s.maxDepth && s.quietBonus != 0)
                result = std::min(result + QuietPointScale(entry - result), 0xFF);
        }
    }
    s.currentValue = static_cast<uint8_t>(result);
    return result;
}

// ---- Expansion -------------------------------------------------------------

void RestoreDepthStatuses() {
    const StatusRefresh& r = eng.statusRefresh;
    const int d = Depth();
    for (int k = r.plyChangeStart[d]; k < r.plyChangeStart[d + 1] && k < kStatusChangeCapacity; ++k)
        if (r.changeChain[k] < kChainCount)
            eng.chains.status[r.changeChain[k]] = r.changeStatus[k];
}

// Odd depths, where the trial's opponent moves, look for the lowest value and even depths for the
// highest.
bool Beats(int x, int best, int depth) { return (depth & 1) ? x < best : x > best; }

int ExpandSearchNode(int node, int m);

void LeaveNode(int m) {
    if (m != 0)
        CallSlot(222, m);
    // The order matters: the status log is read at the old depth, while the position is replayed
    // for the new one. No replay is made at depth 0.
    RestoreDepthStatuses();
    --Depth();
    if (Depth() != 0)
        SetUpSearchPosition();
    S().side = OtherColour(S().side);
}

// A child's result against the best so far; true when the node is cut.
bool TakeChildResult(int node, int child, int y, int& best) {
    const int depth = Depth();
    const int childNode = EntryNode(node, child);
    if (!Beats(y, best, depth)) {
        // The rejected child's buffer space is used again, and the 0 in its entry marks it as
        // closed.
        SetFreeOffset(childNode);
        SetWord(Entry(node, child) + 2, 0);
        return false;
    }
    SetWord(node + 2, y);
    // Compares y with the other side's bests at shallower depths, two apart. If one is already at
    // least as good for that side, the node is cut: clearing the parent's entry tells
    // ExpandSearchNode one level up to ignore the returned value.
    for (int j = depth - 1; j >= ((depth & 1) ? 2 : 1); j -= 2)
        if ((depth & 1) ? y <= Checked(S().best, j) : y >= Checked(S().best, j)) {
            const int parent = Word(node);
            SetWord(Entry(parent, NodeByte(parent + 5)) + 2, 0);
            SetFreeOffset(node);
            best = y;
            return true;
        }
    best = y;
    return false;
}

// Starts from the standing value that EvaluateSearchNode left in currentValue and returns it when
// no child improves on it. A child is first judged by its static value and opened only if that
// beats the best so far. Depth and side are advanced here, and LeaveNode undoes this on both ways
// out.
int ExpandSearchNode(int node, int m) {
    LocalSearch& s = S();
    SetNodeByte(node + 4, 0);
    ++Depth();
    s.side = OtherColour(s.side);
    const int depth = Depth();
    // At depth 1 the game's last move, whichever colour played it.
    const int previous = depth == 1 ? LastGameMove() : Checked(s.path, ClampedDepth(depth - 2));
    if (FreeOffset() < kGenerationLimit && depth < s.maxDepth) {
        // Depth 3 at level 7 gives k = 2 + 1 = 3: 20 cells scanned and 6 children kept. Levels
        // below 8 start one step narrower.
        const int k = std::clamp((depth + 1) / 2 + (eng.header.level < 8 ? 1 : 0), 1, 9);
        GenerateSearchMoves(node, m, previous, kCellsScanned[k], kChildrenKept[k]);
    }
    int best = s.currentValue;
    Checked(s.best, depth) = static_cast<uint8_t>(best);
    for (int child = 0; child < ChildCount(node); ++child) {
        SetNodeByte(node + 5, child);
        const int point = EntryPoint(node, child);
        const int x = EvaluateSearchNode(point);
        // Without room for a node, or with a value no better, the child is closed and this depth's
        // position rebuilt for the next one.
        if (FreeOffset() >= kExpansionLimit || !Beats(x, best, depth)) {
            SetUpSearchPosition();
            SetWord(Entry(node, child) + 2, 0);
            continue;
        }
        const int childNode = FreeOffset();
        StartNode(childNode, node);
        SetWord(Entry(node, child) + 2, childNode);
        SetFreeOffset(childNode + kNodeHeader);
        const EngineHeader ko = eng.header;
        const int y = ExpandSearchNode(childNode, point);
        eng.header.koPoint = ko.koPoint;
        eng.header.koColour = ko.koColour;
        if (EntryNode(node, child) == 0)
            continue;
        if (TakeChildResult(node, child, y, best)) {
            LeaveNode(m);
            return y;
        }
        Checked(s.best, depth) = static_cast<uint8_t>(best);
    }
    LeaveNode(m);
    return best;
}

} // namespace

// Levels below 5 search as level 5: the depth formula would wrap below zero.
int SearchTrialMove(int p, int entryValue) {
    // eng.saved must hold the position before p, because rebuilding starts from it, while p is
    // first played on the board as it stands.
    LocalSearch& s = S();
    TrialReading& t = eng.trial;
    s.side = t.side;
    s.entryValue = static_cast<uint8_t>(entryValue);
    s.quietBonus = EightAroundEmpty(p) ? 2 : 0;
    const int tactical = static_cast<int8_t>(TacticalEntry(p, t.side)) - 8;
    if (tactical > 0 && tactical > s.quietBonus)
        s.quietBonus = static_cast<uint8_t>(std::min(tactical, 0xFF));
    // Level 7 gives a maxDepth of 5. Level 5 gives 1, at which no replies are generated and the
    // entry value comes back, or 1 if it is 0.
    const int level = std::clamp<int>(eng.header.level, 5, 12);
    s.maxDepth = static_cast<uint8_t>(std::min(2 * (level - 5) + 1, kSearchDepths - 2));
    s.width = eng.header.level >= 8 ? 6 : 3;
    // The root gets the trial point as its only child, so a replay treats p like the moves below
    // it.
    SetFreeOffset(kTrialNode + kNodeHeader);
    StartNode(kRootNode, 0);
    SetNodeByte(kRootNode + 4, 1);
    SetEntry(kRootNode, 0, p, kTrialNode);
    StartNode(kTrialNode, kRootNode);
    Depth() = 0;
    s.currentValue = 0;
    eng.statusRefresh.plyChangeStart[0] = 0;
    EvaluateSearchNode(p);
    int value = ExpandSearchNode(kTrialNode, p);
    for (int q = 0; q < kLastPoint; ++q)
        eng.emptyPoint[q] = 0;
    eng.localSearchDepth = 0;
    return value == 0 ? 1 : std::clamp(value, 1, 0xFF);
}

} // namespace engine
