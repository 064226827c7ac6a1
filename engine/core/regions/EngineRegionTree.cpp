// The region search's game tree: the owner of an eye space and the side of the
// stones inside it play on the region's liberties and key points, on the
// overlay of the picture, until one side's aim is settled.
#include "regions/EngineRegionSearch.h"

#include <cstdlib>

namespace engine::regionsearch {

namespace {

// Settles by trial play whether the owner of an eye space or the side inside it prevails.
// WideSearch handles the root: it gathers candidates, tries them for both sides and folds the
// results into a status pair and a list of best moves. NodeSearch plays one move and hands the
// position to NodeBody, which settles it from the eye count and the static evaluation or recurses;
// values run from 0, best for the region side, to 2, best for the owner. NarrowSearch is a
// separate line that lowers a status step by step. All share the one search object, so every save
// needs its restore.
constexpr uint16_t kRegionMoveBit = 0x8000;
constexpr int kNewCandidatesKept = 5;
constexpr int kNodeLoopRounds = 16;

// Each node lists a point once among its own candidates.
int CandidateIndex(int p) {
    // The scan starts at nodeStart, so a point already listed by an ancestor node may be listed
    // again by this one.
    for (int i = search.nodeStart; i < search.candidateCount; ++i)
        if (search.candidates[i].point == p)
            return i;
    return -1;
}

bool InPlayEyeWithoutPartner(int p) {
    const int e = EyeIndex(p);
    return e >= 0 && search.state.eyes[e].partner <= 0;
}

bool DirectInPlay(int p) {
    const int l = LibertyIndex(p);
    return l >= 0 && InPlayLiberty(l) && search.state.direct[l];
}

bool FurtherInPlay(int p) {
    const int l = LibertyIndex(p);
    return l >= 0 && InPlayLiberty(l) && !search.state.direct[l];
}

bool SingleRecordWithFirst() {
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.recordCount; ++i)
        if (IsSingleRecord(s.records[i]) && s.records[i].first != 0)
            return true;
    return false;
}

void AppendBest(uint16_t word) {
    // The write below has no bounds check of its own and relies on Stop not coming back.
    if (search.bestMoveCount >= kBestMoveCapacity)
        Stop(kStopListFull);
    search.bestMoves[search.bestMoveCount++] = word;
}

// The point between a further eye-space point and the centre.
int RelatedPoint(int c) {
    const int centre = search.state.centre;
    // Two steps away in a straight line, the point between is the mean of the two indices: centre
    // + 2 gives centre + 1, and two rows further gives centre + kFrameWidth.
    const int dx = PointX(c) - PointX(centre), dy = PointY(c) - PointY(centre);
    if ((std::abs(dx) == 2 && dy == 0) || (dx == 0 && std::abs(dy) == 2))
        return (c + centre) / 2;
    if (std::abs(dx) == 1 && std::abs(dy) == 1) {
        // The corner of the 2 by 2 square in the lower row, or the other one.
        const int lower = dy > 0 ? centre + dy * kFrameWidth : centre + dx;
        const int other = dy > 0 ? centre + dx : centre + dy * kFrameWidth;
        // For a diagonal with dx 1 and dy -1, lower is centre + 1 and other is centre -
        // kFrameWidth. The corner in the lower row is preferred unless its class is above 1.
        return eng.pointClass[lower] > 1 ? other : lower;
    }
    // The centre itself and its direct neighbours end here too; 0 tells RegionTry that no extra
    // stone goes in.
    return 0;
}

} // namespace

// Callers may pass 0 for a missing point, which is dropped. A repeated point keeps its first
// value, so a forced candidate entered with 1 stays at 1 when the eye count names it again with 0.
void AppendCandidate(int p, uint16_t value) {
    if (p <= 0 || CandidateIndex(p) >= 0)
        return;
    if (search.candidateCount >= kCandidateCapacity)
        Stop(kStopListFull);
    search.candidates[search.candidateCount++] = Candidate{static_cast<uint16_t>(p), value};
}

// Looks only at single records whose first is 0 and enters their contact with value 1. A liberty
// count above two forces the point outright. With two or fewer, an eye answer of at least 4
// together with two or more stones rules it out; otherwise a count of exactly two, or one suitable
// neighbour of the contact, is enough.
void ForcedCandidates(const EyeCount& e) {
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.recordCount; ++i) {
        const Record& r = s.records[i];
        if (!IsSingleRecord(r) || r.first != 0)
            continue;
        const int c = r.contact;
        bool forced = s.libertyCount > 2;
        if (!forced && !(e.answer >= 4 && s.stoneCount >= 2)) {
            forced = s.libertyCount == 2;
            for (int step : kSides) {
                if (forced)
                    break;
                const int n = c + step;
                if (OverlayEmpty(n)) {
                    forced = true;
                } else if (StateAt(n) == PointState::Owner && eng.board[n] != 0 &&
                           eng.board[n] < kChainCount) {
                    // A false here does not reject the contact: the loop goes on to the next side,
                    // and one neighbour that passes is sufficient.
                    forced = BlockNumberAt(n) != 0 && eng.chains.liberties[eng.board[n]] > 1;
                }
            }
        }
        if (forced)
            AppendCandidate(c, 1);
    }
}

// The lists take their points as the rules name them: a point already occupied
// on the overlay is not left out here but stops the search when it is tried.
void FullCandidates() {
    // The classes must be current before the first loop reads recordClass. The order of the rules
    // below matters as well: NodeBody keeps only the first five new candidates, so points named by
    // the later rules are the first to be lost.
    ClassifyRecords();
    const SearchStateBlock& s = search.state;
    for (int i = 0; i < s.recordCount; ++i) {
        const Record& r = s.records[i];
        if (!IsLiveRecord(r))
            continue;
        if ((IsSingleRecord(r) && r.first != 0) || (!IsSingleRecord(r) && r.recordClass == 6))
            AppendCandidate(r.contact, 0);
    }
    for (int i = 0; i < s.contactCount; ++i)
        if (OverlayEmpty(s.contacts[i].point))
            AppendCandidate(s.contacts[i].partner & kEntryPointMask, 0);
    const int centreClass = eng.pointClass[s.centre];
    // The three branches exclude one another. Shape 0x11 reaches the last one only with centre
    // class 2, since the first branch takes it at class 1 or below, and shape 0x43 enters none of
    // them.
    if (s.shape <= 0x21 && centreClass <= 1) {
        for (int i = 0; i < s.libertyEntries; ++i) {
            const int q = s.liberties[i].point & kEntryPointMask;
            if (FurtherInPlay(q) && !InPlayEyeWithoutPartner(q))
                AppendCandidate(q, 0);
        }
    } else if (s.shape > 0x21 && s.shape != 0x43) {
        for (uint16_t key : s.keyPoints)
            if (key != 0)
                AppendCandidate(key, 0);
    } else if (s.shape == 0x11 && centreClass == 2) {
        int edge[2] = {}, n = 0;
        for (int step : kSides) {
            const int q = s.centre + step;
            if (eng.pointClass[q] == 1 && n < 2)
                edge[n++] = q;
        }
        // The pair is listed as a whole or not at all: if one of the two points is occupied,
        // neither is entered.
        if (n == 2 && OverlayEmpty(edge[0]) && OverlayEmpty(edge[1])) {
            AppendCandidate(edge[0], 0);
            AppendCandidate(edge[1], 0);
        }
    }
    for (int i = 0; i < s.libertyEntries; ++i) {
        const int l = s.liberties[i].point & kEntryPointMask;
        if (!DirectInPlay(l) || EyeIndex(l) >= 0 || CandidateIndex(l) >= 0)
            continue;
        bool wanted = false;
        for (int j = 0; j < s.recordCount && !wanted; ++j)
            wanted = IsSingleRecord(s.records[j]) && s.records[j].first == l;
        int blocks[4] = {}, n = 0;
        for (int step : kSides) {
            const int b = BlockNumberAt(l + step);
            // Block number 0 means no block and is treated as already seen, so n counts the
            // different blocks this liberty touches. Touching two is reason enough to list it.
            bool seen = b == 0;
            for (int k = 0; k < n; ++k)
                seen = seen || blocks[k] == b;
            if (!seen)
                blocks[n++] = b;
            if (FurtherInPlay(l + step) && InPlayEyeWithoutPartner(l + step))
                wanted = true;
        }
        if (wanted || n >= 2)
            AppendCandidate(l, 0);
    }
    if (s.stoneCount >= 3)
        for (int i = 0; i < s.eyeCount; ++i)
            if ((s.eyes[i].point & kOutOfPlay) == 0 && s.eyes[i].partner > 0)
                AppendCandidate(s.eyes[i].partner, 0);
}

namespace {

// The owner plays the single liberty of every root block short of liberties;
// the evaluation after the last such move, or answer 2 with no move.
struct BlockLoop {
    bool ran = false;
    Evaluation last;
};
// Every round looks at every block again: one the owner's fill left at one
// liberty is answered once more, and one it left at none ends the loop.
BlockLoop NodeBlockLoop() {
    BlockLoop loop;
    for (int round = 1;; ++round) {
        bool any = false;
        const SearchStateBlock& s = search.state;
        for (int b = 1; b <= s.blockCount; ++b) {
            // Only root blocks, those with link 0, are answered. Block numbers start at 1, so
            // block b is stored at index b - 1.
            if (s.blocks[b - 1].link != 0 || InTwoBlockRecord(b) || BlockLiberties(b) > 1)
                continue;
            // Fifteen rounds may play moves; a sixteenth that still finds a short block stops the
            // search. A round that finds none ends the loop normally.
            if (round >= kNodeLoopRounds)
                Stop(kStopNodeLoop);
            any = true;
            loop.ran = true;
            const int liberty = FirstReferencePoint(b);
            // With no empty liberty to play, answer 0 makes both callers count the position as
            // lost for the owner.
            if (liberty == 0 || !OverlayEmpty(liberty)) {
                loop.last = Evaluation{};
                loop.last.answer = 0;
                return loop;
            }
            // These moves stay on the overlay when the loop returns, so FullCandidates and the
            // tries after it start from the position they leave. Inside the tree, the restore at
            // the end of NodeSearch takes them back.
            OwnerMove(liberty);
            loop.last = EvaluateStatically();
            if (loop.last.answer != 2)
                return loop;
        }
        if (!any)
            return loop;
    }
}

// A try of the region side at c through the node filter; 2 when skipped.
int RegionTry(int c, bool& skipped) {
    skipped = false;
    const int l = LibertyIndex(c);
    // A point outside the liberty list carries the full kTakenMarks, which NodeSearch hands on to
    // RegionMove together with the point.
    if (l < 0)
        return NodeSearch(static_cast<uint16_t>(c | kTakenMarks));
    if (search.state.direct[l]) {
        if (EyeIndex(c) >= 0) {
            skipped = true;
            return 2;
        }
        return NodeSearch(static_cast<uint16_t>(c | kRegionMoveBit));
    }
    if (InPlayEyeWithoutPartner(c)) {
        skipped = true;
        return 2;
    }
    const int r = RelatedPoint(c);
    if (r == 0 || !OverlayEmpty(r))
        return NodeSearch(static_cast<uint16_t>(c | kRegionMoveBit));
    // The region side gets two stones here, first r and then c. NodeSearch saves and restores
    // around c itself, so this outer pair is needed to take back r.
    const uint8_t moves = search.moveCount;
    SaveState();
    RegionMove(r);
    const int value = NodeSearch(static_cast<uint16_t>(c | kRegionMoveBit));
    RestoreState();
    search.moveCount = moves;
    return value;
}

// Compares value with the best results stored one, three, five and more levels up, where the
// opposite side is to move. If the region side at depth 4 finds 1 while the owner already holds 1
// at depth 3 or depth 1, the owner gains nothing from this branch and the remaining candidates can
// be dropped. At depth 1 there is nothing to compare, so the answer is false.
bool CutOff(int value, bool regionToMove) {
    for (int d = search.depth - 1; d >= 1; d -= 2) {
        const int stored = search.depthValues[d];
        if (regionToMove ? value <= stored : value >= stored)
            return true;
    }
    return false;
}

// Values the position after the move NodeSearch has just played. The answers that need no tries
// come first: forced points, the eye count, then the static evaluation. Only when these leave it
// open are candidates tried, the owner raising best from 0 and the region side lowering it from 2.
int NodeBody() {
    const bool regionToMove = search.sideWord == kRegionMoveBit;
    const int firstNew = search.candidateCount;
    search.nodeStart = static_cast<uint8_t>(firstNew);
    const EyeCount e = CountEyes();
    ForcedCandidates(e);
    const bool forced = search.candidateCount > firstNew;
    // A forced point with the region side to move is a loss for the owner at once, without a try.
    if (forced && regionToMove)
        return 0;
    if (!forced && e.answer == 4)
        return 2;
    if (e.answer == 3) {
        AppendCandidate(e.remembered[0], 0);
        AppendCandidate(e.remembered[1], 0);
    } else if (!forced) {
        Evaluation ev = EvaluateStatically();
        BlockLoop loop;
        // The block loop runs only from an evaluation of 2 and only while no single record has a
        // first point. Its last evaluation replaces ev only if the answer moved away from 2.
        if (ev.answer == 2 && !SingleRecordWithFirst()) {
            loop = NodeBlockLoop();
            if (loop.ran && loop.last.answer != 2)
                ev = loop.last;
        }
        if (ev.answer == 0)
            return 0;
        if (ev.answer == 1) {
            if (regionToMove)
                return 0;
            AppendCandidate(ev.keyPoint, 0);
            AppendCandidate(ev.remembered, 0);
        } else {
            FullCandidates();
            if (search.candidateCount == firstNew) {
                // With nothing left to try, the value is 1 or 2 if the block loop played and 0 or
                // 1 if it did not; the higher one applies when the evaluation concerned met a
                // candidate.
                const int small = ev.metCandidate ? 1 : 0;
                return loop.ran ? 1 + (loop.last.metCandidate ? 1 : 0) : small;
            }
            if (search.candidateCount > firstNew + kNewCandidatesKept)
                search.candidateCount = static_cast<uint8_t>(firstNew + kNewCandidatesKept);
        }
    }
    // Each side starts from its own worst value. If there are no candidates, or the region side
    // skips all of them, that starting value is the result.
    int best = regionToMove ? 2 : 0;
    search.depthValues[search.depth] = static_cast<int8_t>(best);
    const int end = search.candidateCount;
    for (int i = firstNew; i < end && i < search.candidateCount; ++i) {
        const int c = search.candidates[i].point;
        if (regionToMove) {
            bool skipped = false;
            const int value = RegionTry(c, skipped);
            if (skipped)
                continue;
            if (value == 0)
                return 0;
            if (value < best) {
                best = value;
                search.depthValues[search.depth] = static_cast<int8_t>(best);
                if (CutOff(value, true))
                    return value;
            }
        } else {
            const int value = NodeSearch(static_cast<uint16_t>(c));
            if (value == 2)
                return 2;
            if (value > best) {
                best = value;
                search.depthValues[search.depth] = static_cast<int8_t>(best);
                if (CutOff(value, false))
                    return value;
            }
        }
    }
    return best;
}

} // namespace

// The marks in move name the side: with kRegionMoveBit the region side plays, without it the
// owner. sideWord is then set for the side that answers, in the form NodeBody tests. The returned
// value is always on the owner's scale, whichever side moved.
int NodeSearch(uint16_t move) {
    const uint8_t moves = search.moveCount, candidates = search.candidateCount,
                  nodeStart = search.nodeStart;
    const uint16_t side = search.sideWord;
    const bool region = (move & kRegionMoveBit) != 0;
    const int point = move & kEntryPointMask;
    if (search.depth >= kDepthLimit)
        Stop(kStopListFull);
    ++search.depth;
    search.sideWord = region ? 0 : kRegionMoveBit;
    SaveState();
    if (!OverlayEmpty(point))
        Stop(kStopOccupied);
    if (region)
        RegionMove((move & kTakenMarks) == kTakenMarks ? (point | kTakenMarks) : point);
    else
        OwnerMove(point);
    const int value = NodeBody();
    search.sideWord = side;
    --search.depth;
    // Takes back this move and whatever the block loop added under it. The counts are members of
    // search, not of search.state, and are put back by hand; resetting candidateCount discards
    // this node's list and leaves the parent's as it was.
    RestoreState();
    search.moveCount = moves;
    search.candidateCount = candidates;
    search.nodeStart = nodeStart;
    return value;
}

// Writes its verdict to s.status and s.secondStatus. Some positions need no tries: an eye answer
// of 4 with nothing forced gives 2 and 2, and an evaluation of 0 gives 0 and 0. Unlike NodeBody,
// it tries the full candidate list without cutting it to five.
void WideSearch() {
    SearchStateBlock& s = search.state;
    ClearTree();
    s.ownerMoveCount = 0;
    const EyeCount e = CountEyes();
    ForcedCandidates(e);
    if (search.candidateCount == 0 && e.answer == 4) {
        s.status = 2;
        s.secondStatus = 2;
        return;
    }
    if (e.answer == 3) {
        AppendCandidate(e.remembered[0], 0);
        AppendCandidate(e.remembered[1], 0);
    }
    if (search.candidateCount == 0) {
        Evaluation ev = EvaluateStatically();
        BlockLoop loop;
        if (ev.answer == 2) {
            loop = NodeBlockLoop();
            if (loop.ran && loop.last.answer != 2)
                ev = loop.last;
        }
        if (ev.answer == 0) {
            s.status = 0;
            s.secondStatus = 0;
            return;
        }
        if (ev.answer == 1) {
            AppendCandidate(ev.keyPoint, 1);
            AppendCandidate(ev.remembered, 1);
        } else {
            FullCandidates();
            if (search.candidateCount == 0) {
                const int small =
                    loop.ran ? 1 + (loop.last.metCandidate ? 1 : 0) : (ev.metCandidate ? 1 : 0);
                s.status = 2;
                s.secondStatus = static_cast<uint8_t>(small - 1);
                return;
            }
        }
    }
    int status = 0, second = 2;
    const int count = search.candidateCount;
    for (int i = 0; i < count; ++i) {
        const Candidate c = search.candidates[i];
        int r;
        // Candidates entered with value 1, that is the forced ones and the two points of an answer
        // 1, count as a success for the region side without a try, hence r is 0.
        if (c.value > 0) {
            AppendBest(c.point);
            second = 0;
            r = 0;
        } else {
            bool skipped = false;
            r = RegionTry(c.point, skipped);
            if (r == 0) {
                AppendBest(c.point);
                second = 0;
            } else if (r == 1 && second > 1) {
                second = 1;
            }
        }
        const int o = NodeSearch(c.point);
        // The word records how the point fared: kRegionMoveBit if the region side succeeds there
        // as well, the bare point if the owner alone reaches 2, and kTakenMarks for an owner value
        // of 1, which the pass below still has to judge.
        if (o >= 1) {
            status = o > status ? o : status;
            AppendBest(static_cast<uint16_t>(c.point | (r == 0   ? kRegionMoveBit
                                                        : o == 2 ? 0
                                                                 : kTakenMarks)));
        }
    }
    // Words marked with kTakenMarks are provisional. They are kept, stripped to the point, only if
    // the region side reached 0 with some candidate. The list is compacted in place, which works
    // because kept never runs ahead of i.
    int kept = 0;
    for (int i = 0; i < search.bestMoveCount; ++i) {
        uint16_t word = search.bestMoves[i];
        if ((word & kTakenMarks) == kTakenMarks) {
            if (second > 0)
                continue;
            word &= kEntryPointMask;
        }
        search.bestMoves[kept++] = word;
    }
    search.bestMoveCount = static_cast<uint8_t>(kept);
    // So far status is the owner's highest value when moving first and second the region side's
    // lowest. If the region side never reached 0, the result is 2 and 1 for an owner value of 2,
    // else 2 and 0. If it did, an owner value of 2 becomes 1 and 1, while 1 stays 1 and 0, and 0
    // stays 0 and 0.
    if (second > 0) {
        second = 1;
        if (status != 2) {
            second = 0;
            status = 2;
        }
    } else if (status == 2) {
        status = 1;
        second = 1;
    }
    s.status = static_cast<uint8_t>(status);
    s.secondStatus = static_cast<uint8_t>(second);
}

namespace {

// Plays the key point of an answer 1 (or takes its remembered point) for the
// owner; false when the position after the key point is not settled.
bool AnswerOne(const Evaluation& ev, uint16_t& best) {
    if (ev.keyPoint != 0 && OverlayEmpty(ev.keyPoint)) {
        OwnerMove(ev.keyPoint);
        best = ev.keyPoint;
        return EvaluateStatically().answer == 2;
    }
    // Without a playable key point no stone is put down, and the caller carries on from the
    // unchanged position.
    best = ev.remembered;
    return true;
}

// A status of 1 sends the same move through the search once more, and only a final 2 is recorded
// as a result.
bool TwoStepTest(int p) {
    if (!OverlayEmpty(p))
        return false;
    int r = NarrowSearch(static_cast<uint16_t>(p), true).status;
    if (r == 1)
        r = NarrowSearch(static_cast<uint16_t>(p), true).status;
    if (r != 2)
        return false;
    AddResult(p, 2);
    return true;
}

// Tests the low four bits of the shape: 0x21 has 1 there and passes, while 0x20 would fail and cut
// the later stages short.
bool HasKeyNibble() {
    return (search.state.shape & 0x0F) != 0;
}

bool IsRegionListPoint(int p) {
    for (const RegionEntry& e : search.state.stones)
        if ((e.point & kEntryPointMask) == p)
            return true;
    return false;
}

int FreeLiberty(int block) {
    return block != 0 && search.state.blocks[block - 1].link != 0 ? FirstReferencePoint(block) : 0;
}

// Narrow search body; false when the search ended (status 0 or settled).
struct Narrow {
    int status = 2;
    uint16_t best = 0;

    // From a start at 2, the first setback leaves 1 and the search goes on; the second reaches 0
    // and ends it.
    bool Lower() { return --status > 0; }

    bool Evaluate() {
        const Evaluation ev = EvaluateStatically();
        if (ev.answer == 0) {
            status = 0;
            return false;
        }
        if (ev.answer == 1) {
            if (!Lower())
                return false;
            // If the key point does not bring the evaluation back to 2, the status falls straight
            // to 0 and not by a single step.
            if (!AnswerOne(ev, best)) {
                status = 0;
                return false;
            }
        }
        return true;
    }

    bool Blocks() {
        for (int round = 0;; ++round) {
            // False ends Run with the status as it stands, so leaving here is no setback in
            // itself.
            if (!HasKeyNibble())
                return false;
            if (RootBlockCount() == 1)
                return true;
            bool any = false;
            const SearchStateBlock& s = search.state;
            // A block left to its liberty is one in no two-block record, as in the
            // node's loop: every liberty of a block is a live record of its own, so
            // leaving out the blocks of every live record would leave only blocks
            // without liberties.
            for (int b = 1; b <= s.blockCount; ++b) {
                if (s.blocks[b - 1].link != 0 || InTwoBlockRecord(b) || BlockLiberties(b) > 1)
                    continue;
                const int liberty = FirstReferencePoint(b);
                if (liberty == 0 || BlockLiberties(b) == 0) {
                    status = 0;
                    return false;
                }
                if (!OverlayEmpty(liberty))
                    continue;
                if (round > 15)
                    Stop(kStopBlockLoop);
                AddResult(liberty, 1);
                OwnerMove(liberty);
                any = true;
                const Evaluation ev = EvaluateStatically();
                if (ev.answer == 0) {
                    status = 0;
                    return false;
                }
                if (ev.answer == 1) {
                    AnswerOne(ev, best);
                    if (!Lower())
                        return false;
                }
            }
            if (!any)
                return true;
        }
    }

    // Returns 1 to go on, 0 when the whole search ends, 2 on a success.
    int Records() {
        ClassifyRecords();
        SearchStateBlock& s = search.state;
        for (int i = 0; i < s.recordCount; ++i) {
            if (!HasKeyNibble())
                return 1;
            Record r = s.records[i];
            if (!IsLiveRecord(r) || r.recordClass != 6 || IsRegionListPoint(r.contact))
                continue;
            bool lost = IsSingleRecord(r);
            // A record of two blocks can still escape the loss: if the owner holds status 2 by
            // playing one of the collected points, the whole search ends in success. A region move
            // at first that brings status 0 skips those tests.
            if (!lost) {
                AddResult(r.contact, 5);
                lost = true;
                uint16_t points[3] = {};
                int n = 0;
                const int p1 = r.first;
                bool early = false;
                if (p1 != 0) {
                    if (EyeIndex(p1) < 0 && OverlayEmpty(p1) &&
                        NarrowSearch(static_cast<uint16_t>(p1 | kRegionMoveBit), true).status == 0)
                        early = true;
                    points[n++] = static_cast<uint16_t>(p1);
                }
                // With second absent, the two block numbers packed in head, one in each byte,
                // supply the points instead. Together with first that makes three at most, the
                // size of the array.
                if (r.second == kAbsentPoint) {
                    points[n++] = static_cast<uint16_t>(FreeLiberty(r.head >> 8));
                    points[n++] = static_cast<uint16_t>(FreeLiberty(r.head & 0xFF));
                } else if (r.second != 0 && r.second != p1) {
                    points[n++] = r.second;
                }
                for (int k = 0; k < n && !early; ++k)
                    if (points[k] != 0 && TwoStepTest(points[k]))
                        return 2;
            }
            // Every record that gets this far costs one step. The owner then takes its contact for
            // good, and an evaluation other than 2 afterwards drops the status to 0.
            if (!Lower())
                return 0;
            best = r.contact;
            s.records[i].recordClass = 5;
            if (OverlayEmpty(r.contact))
                OwnerMove(r.contact);
            ClassifyRecords(i + 1);
            if (EvaluateStatically().answer != 2) {
                status = 0;
                return 0;
            }
        }
        return 1;
    }

    // Lets the region side play each empty neighbour in a nested search. Where that brings status
    // 0, the owner takes the point and the status falls by one. The owner's stone stays, so the
    // remaining sides are judged with it in place.
    bool AroundStone(int centre) {
        for (int step : kSides) {
            const int q = centre + step;
            if (!OverlayEmpty(q))
                continue;
            if (NarrowSearch(static_cast<uint16_t>(q | kRegionMoveBit), true).status == 0) {
                if (!Lower())
                    return false;
                best = static_cast<uint16_t>(q);
                OwnerMove(q);
            }
        }
        return true;
    }

    // Each stage works on the position the stages before it left, including the owner's added
    // stones, so their order affects the result.
    void Run() {
        if (!Evaluate() || !Blocks())
            return;
        const int records = Records();
        if (records != 1)
            return;
        const int centre = search.state.centre;
        if (!AroundStone(centre))
            return;
        if (search.state.shape == 0x21) {
            const int first = search.state.stones[0].point & kEntryPointMask;
            // Neither list position is fixed for the centre, so the second stone is whichever of
            // the two entries is not the centre.
            const int other =
                first == centre ? search.state.stones[1].point & kEntryPointMask : first;
            AroundStone(other);
        }
    }
};

} // namespace

// With a move, the search starts at status 2 and takes everything back at the end, which lets
// TwoStepTest, Records and AroundStone nest it. Without one, it starts from the status in the
// state block and its moves stay on the overlay.
NarrowResult NarrowSearch(uint16_t move, bool withMove) {
    const uint8_t moves = search.moveCount;
    Narrow narrow;
    if (withMove) {
        SaveState();
        const int point = move & kEntryPointMask;
        if (!OverlayEmpty(point))
            Stop(kStopOccupied);
        if ((move & kRegionMoveBit) != 0) {
            RegionMove(point);
        } else {
            SearchStateBlock& s = search.state;
            for (int i = 0; i < s.recordCount; ++i)
                if (IsLiveRecord(s.records[i]) && s.records[i].contact == point)
                    s.records[i].recordClass = 8;
            OwnerMove(point);
        }
    } else {
        narrow.status = search.state.status;
    }
    narrow.Run();
    // A start from a stored status of 0 can be lowered to -1, so the result is brought back into
    // range.
    if (narrow.status < 0)
        narrow.status = 0;
    if (withMove) {
        RestoreState();
        search.moveCount = moves;
    }
    return NarrowResult{narrow.status, narrow.best};
}

} // namespace engine::regionsearch
