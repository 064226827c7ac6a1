// The eye clusters of a region pass: the region point list is peeled into compact
// clusters, one-point eyes are valued at once, and the points around a cluster
// are classified by their eye shape into the eye list and scored into the
// group's life value.
#include "regions/EngineRegionPass.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace engine::region {

namespace {

// Code of a one-point eye held by an opposing stone. It is even, like the codes
// EyeShapeTest::Outcome gives, and lies below 0x20, so the list sorts it behind shapes with two or
// more links.
constexpr uint8_t kSingleEyeCode = 0x0C;
constexpr uint8_t kFullLife = 30;
constexpr int kPointToCoordinatesSlot = 53;
constexpr int kMoveTestSlot = 131;

// Cells of kAround.
constexpr int W = 0, N = 1, E = 2, S = 3, SW = 4, NW = 5, NE = 6, SE = 7;

// The sign of the influence is dropped, so a stone counts whichever side the 6 belongs to.
bool IsSixStone(int p) { return IsStone(p) && std::abs(eng.influence[p]) == 6; }

// Adds an entry to the eye list, sorted by code and then value byte, both
// descending, after its equals. A full list gives the group the value of an eye
// space too large to analyse.
bool InsertEye(int g, int p, uint8_t code, uint8_t neighbours, uint8_t value) {
    // A false return means the list was full and the life value has already been set to 30.
    // Callers must then stop the pass and add nothing more.
    RegionPassData& pass = eng.region;
    if (pass.eyeCount >= kEyeListCapacity) {
        Life(g) = kFullLife;
        return false;
    }
    // The code sits above the point number, and a point above 255 reaches into bit 8. That works
    // because the codes in use are even; the sort drops the bit with >> 9, and Score masks the
    // code with 0xFE.
    const EyeListEntry entry{static_cast<uint16_t>(code << 8 | p), neighbours, value};
    int at = pass.eyeCount;
    for (int i = 0; i < pass.eyeCount; ++i) {
        const int listed = pass.eyes[i].word >> 9, added = entry.word >> 9;
        // A strict comparison puts an equal entry behind those already listed. Code 0x24 compares
        // as 0x12 and goes before 0x0C, which compares as 0x06.
        if (listed < added || (listed == added && pass.eyes[i].value < value)) {
            at = i;
            break;
        }
    }
    // Shifting runs from the back, so no entry is overwritten before it has been copied. The
    // capacity test above guarantees the free slot at the end.
    for (int i = pass.eyeCount; i > at; --i)
        pass.eyes[i] = pass.eyes[i - 1];
    pass.eyes[at] = entry;
    ++pass.eyeCount;
    return true;
}

// Keeps Analyse from entering a point twice when a later round centres on the same place.
bool InEyeList(int p) {
    for (int i = 0; i < eng.region.eyeCount; ++i)
        if ((eng.region.eyes[i].word & kEntryPointMask) == p)
            return true;
    return false;
}

// The single-eye tally of an empty point: 12, less for weak neighbours, more for
// claimed ones, with 0x40 marking a neighbour at 10; never below 6.
uint8_t SingleEyeTally(int p, int g) {
    uint8_t tally = 12;
    for (int k = 0; k < 4; ++k) {
        const int n = p + kAround[k];
        // Border cells and the group's own stones leave the tally as it is.
        if (!IsEmpty(n) && !IsOtherStone(n, g))
            continue;
        const int w = PointValue(n, g);
        if (w <= 3)
            tally = static_cast<uint8_t>(tally - 3);
        else if (w == 10)
            tally |= 0x40;
        else if (w == 12)
            tally = static_cast<uint8_t>(tally - 6);
        else if (w == 5)
            tally = static_cast<uint8_t>(tally + 4);
    }
    // The tally is unsigned, so the floor needs a signed reading: four neighbours at 12 give 12 -
    // 24, stored as 244 and read here as -12, which becomes 6.
    if (static_cast<int8_t>(tally) < 6)
        tally = 6;
    return tally;
}

// Values an empty one-point eye and, for a weak one, also raises the escape value, so it must be
// called once per eye. An untouched tally of 12 gives 9, and only a neighbour at 10 lifts it to
// 12. Two neighbours at 3 or less give 6, which returns 7 and adds 3 to the escape value.
int SingleEyeValue(int p, int g) {
    const uint8_t tally = SingleEyeTally(p, g);
    const int value = tally & 0x3F;
    if (((tally & 0x40) != 0 && value >= 12) || value >= 16)
        return 12;
    if (value >= 9)
        return 9;
    AddCapped(eng.region.escapeValue, 3);
    return value + 1;
}

struct Mean {
    int value = 0;
    int remainder = 0;  // its sign tells on which side the exact mean lies
};

// Rounded to nearest, an exact half toward 0.
Mean RoundedMean(int sum, int n) {
    // Division truncates toward 0 and the remainder takes the sign of the sum. For 5 over 3 this
    // starts as 1 remainder 2 and is corrected to 2 remainder -1, meaning the exact mean lies
    // below 2. The count must not be 0.
    Mean mean{sum / n, sum % n};
    if (2 * std::abs(mean.remainder) > n) {
        const int step = sum < 0 ? -1 : 1;
        mean.value += step;
        mean.remainder -= step * n;
    }
    return mean;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// The result of one shape test, default-constructed as a refusal. Codes of 0x20 and above stand
// for two or more links, and Score chooses its rules by that limit.
struct EyeShape {
    bool accepted = false;
    uint8_t code = 0;
    // Bit k stands for the cell kAround[k], with sides in bits 0 to 3 and corners in bits 4 to 7.
    // Score walks the same table to find these points again.
    uint8_t neighbours = 0;
    uint8_t value = 0;  // value tally with the eye value in the low nibble
};

// Classifies an empty point or other stone q by the eyes and links around it.
class EyeShapeTest {
public:
    EyeShapeTest(int g, int q) : g_(g), q_(q), stoneQ_(IsStone(q)) {}

    // Walks the ring around q clockwise from west, counting links as it goes. The order is fixed:
    // each turn reads the link of the side before it and the mark left by the corner before that,
    // and the south-west corner closes the ring last. An object serves one run, since its tallies
    // are not reset.
    EyeShape Run() {
        const int w = Toward(q_, g_);
        if (w < 0 || w == 15)
            return {};
        if (!SideTest(W))
            return {};
        if (Link(W))
            ++links_;
        if (!NorthStep() || !TurnStep(E, N, NE, kM2, kM3) || !TurnStep(S, E, SE, kM3, kM4) ||
            !SouthWestStep())
            return {};
        return Outcome(w);
    }

private:
    // The kM bits carry a link past a corner to the next step: kM1 and kM2 come from the north
    // step, kM3 from east, kM4 from south. Their positions matter, because SouthWestStep overlays
    // them with the link count and link bits.
    static constexpr uint8_t kPreviousClosed = 0x01, kWestClosed = 0x02, kSupported = 0x04,
                             kWeakToggle = 0x08, kM4 = 0x10, kM3 = 0x20, kM2 = 0x40, kM1 = 0x80;

    int At(int cell) const { return q_ + kAround[cell]; }
    bool Link(int side) const { return (linkBits_ & (1 << side)) != 0; }
    bool Open(int cell) const { return !IsBorder(At(cell)) && !IsOwnStone(At(cell), g_); }
    bool Six(int cell) const { return examined_[cell] && value_[cell] == 6; }

    // False when the neighbour refuses q.
    bool Classify(int cell, bool diagonal, bool& eye) {
        // Tallies one neighbour of q. A value of 6 adds to the high nibble, sides also to the low
        // one. An opposing stone at 5 is an eye neighbour too, but adds to the low nibble only,
        // and only as a side.
        const int n = At(cell);
        const int v = Toward(n, g_);
        // What counts as a weak neighbour depends on q: beside a stone it is another stone at 5 or
        // a marked empty point, beside an empty point it is a value of 1 or less.
        const bool flip = stoneQ_ ? (IsStone(n) && v == 5) || (IsEmpty(n) && (eng.areaMark[n] & 0x03) != 0)
                                  : v <= 1;
        if (flip) {
            // One weak neighbour is tolerated and leaves the bit set for Outcome. The second
            // refuses q, so a completed walk has the bit set exactly when there was one.
            state_ ^= kWeakToggle;
            if (++flips_ == 2)
                return false;
        }
        if (v < 0)
            return false;
        eye = false;
        if (v == 6) {
            eye = true;
            tally_ = static_cast<uint8_t>(tally_ + (diagonal ? 0x10 : 0x11));
            if (!diagonal && IsStone(n))
                stoneEyeNeighbour_ = true;
        } else if (IsStone(n) && v == 5) {
            eye = true;
            if (!diagonal)
                tally_ = static_cast<uint8_t>(tally_ + 0x01);
        } else if (IsEmpty(n) && v == 5 && Supports(n)) {
            state_ |= kSupported;
        }
        return true;
    }

    // An empty neighbour supports q when at least two of its own four sides are border or stones
    // of the group.
    bool Supports(int n) const {
        int closedSides = 0;
        for (int k = 0; k < 4; ++k)
            if (IsBorder(n + kAround[k]) || IsOwnStone(n + kAround[k], g_))
                ++closedSides;
        return closedSides >= 2;
    }

    bool SideTest(int side) {
        const int n = At(side);
        // A closed side is never classified, so border and own stones cannot add to the tally or
        // refuse q.
        bool closed = IsBorder(n) || IsOwnStone(n, g_);
        if (!closed) {
            bool eye = false;
            if (!Classify(side, false, eye))
                return false;
            if (eye)
                eyeBits_ |= static_cast<uint8_t>(1 << side);
            const int v = Toward(n, g_);
            // A value of 15 closes the side as well, but only after Classify has run, so its
            // effect on the tallies stays.
            closed = v == 15;
            // An empty q links only to sides at 6. A stone also links to sides at 8, 10, 12 or 14.
            if (!closed && (v == 6 || (stoneQ_ && v % 2 == 0 && v >= 7 && v <= 14)))
                linkBits_ |= static_cast<uint8_t>(1 << side);
        }
        closed_[side] = closed;
        state_ = static_cast<uint8_t>(closed ? state_ | kPreviousClosed : state_ & ~kPreviousClosed);
        if (side == W && closed)
            state_ |= kWestClosed;
        return true;
    }

    // The caller must have found the corner open. Its value is kept because the step goes on to
    // ask whether it is 6, and examined_ tells a stored value from the initial 0.
    bool Corner(int cell) {
        examined_[cell] = true;
        value_[cell] = Toward(At(cell), g_);
        bool eye = false;
        if (!Classify(cell, true, eye))
            return false;
        if (eye)
            eyeBits_ |= static_cast<uint8_t>(1 << cell);
        return true;
    }

    bool NorthStep() {
        if (!SideTest(N))
            return false;
        if (closed_[N])
            return true;
        // The corner matters only when both sides next to it are open; otherwise north is counted
        // by its own link alone.
        if (!closed_[W] && Open(NW)) {
            if (!Corner(NW))
                return false;
            const bool six = value_[NW] == 6, west = Link(W), north = Link(N);
            // A corner at 6 between two unlinked sides is a link of its own.
            if (six && !west && !north) {
                ++links_;
                return true;
            }
            if (six && west)
                state_ |= kM1;
            if (!west && !north)
                return true;
            // West was counted before this step. North joins it around the corner, so the count
            // stays at one and the marks record the joined run.
            if (west && north) {
                state_ |= kM1 | kM2;
                return true;
            }
        }
        if (Link(N))
            ++links_;
        if (Six(NW))
            state_ |= kM2;
        return true;
    }

    // East (after north) and south (after east): the side, the corner between
    // it and the side before, and the side's count.
    bool TurnStep(int side, int before, int corner, uint8_t markBefore, uint8_t mark) {
        // The marks decide whether a run goes on. With west, north and east linked and both
        // corners open, west counts 1, north adds none but sets kM2, and east then finds that mark
        // and counts again, giving 2.
        if (!SideTest(side))
            return false;
        if (closed_[side])
            return true;
        if (!closed_[before] && Open(corner)) {
            if (!Corner(corner))
                return false;
            const bool six = value_[corner] == 6, early = Link(before), late = Link(side);
            if (six && !early && !late) {
                ++links_;
                return true;
            }
            // The corner extends the link of the side before. It counts anew only if that side was
            // already marked as part of a run.
            if (six && early && !late) {
                if ((state_ & markBefore) != 0)
                    ++links_;
                return true;
            }
            if ((state_ & markBefore) == 0) {
                if (!early && !late)
                    return true;
                if (early && late) {
                    state_ |= mark;
                    return true;
                }
            }
        }
        if (Link(side))
            ++links_;
        if (Six(corner))
            state_ |= mark;
        return true;
    }

    // Closes the ring between south and west, the first and last sides counted. It can therefore
    // take a link back as well as add one.
    bool SouthWestStep() {
        if (closed_[S] || closed_[W] || !Open(SW))
            return true;
        if (!Corner(SW))
            return false;
        const bool six = value_[SW] == 6;
        if ((state_ & (kM1 | kM4)) != 0) {
            // The mask keeps kM1, kM4 and bits 0 and 3, where the west and south links lie. An odd
            // link count also falls on the bit of kM4, and the weak toggle on bit 3. With two
            // links, kM1 set and only west linked, the result is 0x81 and a corner at 6 counts.
            const int shape = ((16 * links_ + linkBits_) | state_) & 0x99;
            if (six && (shape == 0x81 || shape == 0x18))
                ++links_;
        } else if (!Link(W) && !Link(S)) {
            if (six)
                ++links_;
        } else if (Link(W) && Link(S)) {
            // South and west were each counted, but they meet at this open corner: with north and
            // east closed the count goes from 2 back to 1.
            --links_;
        }
        return true;
    }

    EyeShape Outcome(int w) {
        EyeShape shape;
        // Both nibbles are read before q's own 6 is added below, so the value rules see neighbours
        // only, while the stored byte includes q.
        const int eyes = tally_ & 0x0F, tallied = tally_ & 0xF0;
        const bool toggled = (state_ & kWeakToggle) != 0;
        int code = 0, value = 0;
        if (stoneQ_) {
            // For a stone with two or more links the number of eye neighbours changes only the
            // code, never the value of 12.
            if (links_ >= 2) {
                code = eyes == 0 ? 0x24 : eyes == 1 ? 0x26 : 0x44;
                value = 12;
            } else if (w >= 6) {
                code = 16 * links_ + 0x0C;
                value = links_ == 0 && toggled ? 6 : 12;
            } else {
                if (toggled)
                    return shape;
                code = 16 * links_;
                value = 6;
            }
        } else if (links_ >= 2) {
            if (!EmptyManyLinks(w, eyes, tallied, code, value))
                return shape;
        } else {
            // With fewer than two links an empty point must itself stand at 6 to be an eye shape.
            if (w != 6)
                return shape;
            code = 16 * links_;
            value = EmptyFewLinks(tallied, code);
        }
        // Score compares this byte with 0x60, that is six points at 6 with q among them.
        if (w == 6)
            tally_ = static_cast<uint8_t>(tally_ + 0x10);
        shape.accepted = true;
        shape.code = static_cast<uint8_t>(code);
        shape.neighbours = eyeBits_;
        shape.value = static_cast<uint8_t>((tally_ & 0xF0) | (value & 0x0F));
        return shape;
    }

    // Chooses code and value for an empty point with two or more links. Values run from 0 to 6
    // because Score adds 12 to them: 6 becomes 18, the full worth, and anything lower also raises
    // the escape value.
    bool EmptyManyLinks(int w, int eyes, int tallied, int& code, int& value) const {
        if (eyes < 2) {
            code = 0x22;
        } else if (w < 6 && !stoneEyeNeighbour_) {
            code = 0x40;
            value = 3;
            return true;
        } else {
            code = w < 9 ? 0x28 : w == 9 ? 0x3C : 0x2C;
        }
        // The codes for w of 9 or more need a point where the group could really play. If it
        // cannot, the code drops to 0x34, with 4 when the point is enclosed or is the group's ko,
        // else 0.
        if ((code == 0x3C || code == 0x2C) && !HoldsAsMove()) {
            const uint8_t colour = GroupColour(g_);
            const bool koForColour = eng.header.koPoint == q_ && eng.header.koColour == colour;
            code = 0x34;
            value = Surrounded() || koForColour ? 4 : 0;
            return true;
        }
        // Bit 0x04 is set in 0x3C and 0x2C, so those codes skip the tally of the sides.
        if (tallied >= 0x30 || (code & 0x04) != 0) {
            value = w < 6 ? 3 : 6;
            return true;
        }
        const int low = SingleEyeTally(q_, g_) & 0x3F;
        value = w < 6 ? 3 : low == 12 ? 6 : low == 16 ? 5 : low == 9 ? 4 : 3;
        return true;
    }

    int EmptyFewLinks(int tallied, int& code) const {
        // One link, a supported neighbour and three points at 6 give 15, the most the low nibble
        // can hold.
        if (links_ == 1 && (state_ & kSupported) != 0 && tallied >= 0x30) {
            code += 8;
            return 15;
        }
        if (tallied >= 0x20)
            return 12;
        const uint8_t t = SingleEyeTally(q_, g_);
        const int low = t & 0x3F;
        // 76 is 0x40 + 12: a neighbour at 10 together with a tally of at least 12, the same limit
        // SingleEyeValue uses.
        if (t >= 76 || low >= 16)
            return 12;
        if (low >= 10)
            return t >= 12 && tallied >= 0x10 ? 12 : 9;
        if (links_ == 1)
            return 9;
        return low >= 1 && low <= 8 ? low + 1 : low;
    }

    // A stone of the group's colour at q would stand with two or more liberties.
    bool HoldsAsMove() const {
        const EngineResult move = CallSlot(kMoveTestSlot, q_, GroupColour(g_));
        return !move.refused && (move.order > 0 || eng.header.koPoint != 0) && !Surrounded();
    }

    bool Surrounded() const {
        for (int k = 0; k < 4; ++k)
            if (!IsBorder(At(k)) && !IsOwnStone(At(k), g_))
                return false;
        return true;
    }

    int g_;
    int q_;
    bool stoneQ_;
    uint8_t eyeBits_ = 0;
    uint8_t linkBits_ = 0;
    int links_ = 0;
    uint8_t tally_ = 0;  // value tally T high, eye neighbour count e low
    uint8_t state_ = 0;
    bool stoneEyeNeighbour_ = false;
    int flips_ = 0;
    bool closed_[4] = {};
    bool examined_[8] = {};
    int value_[8] = {};
};

// Ended means the point has been dealt with, GoOn that it was worth nothing, and Stop that the eye
// list is full and the pass must end.
enum class SingleEnd { Ended, GoOn, Stop };

// The remaining region point list is [0, end); the cluster being worked on is
// [start, end), the points peeled off it lie in front.
class ClusterWork {
public:
    // The bounds live here and pointCount is never written back, but the shared points and
    // coordinates arrays are reordered in place.
    explicit ClusterWork(int g) : g_(g), end_(eng.region.pointCount) {}

    // Each round starts from all remaining points, so those peeled off earlier come back as the
    // next cluster. A round must take at least one point off the list or return; that is what
    // makes the loop end.
    ClusterEnd Run() {
        for (int round = 0; round <= kRegionPointCapacity; ++round) {
            start_ = 0;
            const int n = end_;
            if (n == 0)
                return ClusterEnd::Normal;
            if (n == 1) {
                const SingleEnd single = SingleEye(0);
                if (single == SingleEnd::Stop)
                    return ClusterEnd::WholePass;
                if (single == SingleEnd::Ended)
                    return ClusterEnd::Normal;
            }
            if (eng.header.level < 3) {
                // Low levels skip the shape analysis and value the region by size alone: four
                // points give 18, six give 21. A single point reaches this line only after
                // SingleEye returned GoOn, and adds 0.
                AddCapped(Life(g_), n >= 6 ? 21 : n >= 3 ? 18 : n == 2 ? 12 : 0);
                return ClusterEnd::WholePass;
            }
            Peel();
            // Peel takes one extreme line, or one point, only while the opposite line is at least
            // three away, so it leaves a point behind. This branch guards that rule.
            if (start_ == end_) {
                Trap();
                return ClusterEnd::Short;
            }
            if (end_ - start_ == 1) {
                if (SingleEye(start_) == SingleEnd::Stop)
                    return ClusterEnd::WholePass;
                // The point goes whether it was valued or not, since keeping it would repeat the
                // round.
                Remove(start_);
            } else {
                bool removed = false;
                if (!Analyse(removed))
                    return ClusterEnd::WholePass;
                // With nothing taken off, the next round would build the same cluster again.
                if (!removed) {
                    Trap();
                    return ClusterEnd::Short;
                }
            }
            if (Life(g_) >= kFullLife)
                return ClusterEnd::Short;
        }
        return ClusterEnd::Short;
    }

private:
    // An empty cluster keeps these starting bounds, which make its width -38, so Peel returns
    // before dividing by a count of 0.
    struct Extent {
        int count = 0, sumX = 0, sumY = 0;
        int maxX = -19, maxY = -19, minX = 19, minY = 19;
    };

    // Each coordinate is a signed byte, x low and y high, and the array runs parallel to the
    // points.
    int X(int i) const { return static_cast<int8_t>(eng.region.coordinates[i] & 0xFF); }
    int Y(int i) const { return static_cast<int8_t>(eng.region.coordinates[i] >> 8); }
    int Point(int i) const { return eng.region.points[i]; }

    Extent Measure() const {
        Extent extent;
        for (int i = start_; i < end_; ++i) {
            ++extent.count;
            extent.sumX += X(i);
            extent.sumY += Y(i);
            extent.maxX = std::max(extent.maxX, X(i));
            extent.maxY = std::max(extent.maxY, Y(i));
            extent.minX = std::min(extent.minX, X(i));
            extent.minY = std::min(extent.minY, Y(i));
        }
        return extent;
    }

    // Points and coordinates must move together, or the measures would describe other points.
    void Swap(int i, int j) {
        std::swap(eng.region.points[i], eng.region.points[j]);
        std::swap(eng.region.coordinates[i], eng.region.coordinates[j]);
    }

    // Moves a cluster point to the front, out of the cluster.
    void MoveOut(int i) { Swap(i, start_++); }

    // Takes a point off the remaining list.
    void Remove(int i) {
        // A peeled point is first moved to the edge of the front part, which then shrinks by one,
        // so the cluster stays in one piece. With start 3 and end 7, removing index 1 leaves the
        // cluster at 2 to 6, still four points.
        if (i < start_) {
            Swap(i, start_ - 1);
            i = --start_;
        }
        Swap(i, end_ - 1);
        --end_;
    }

    int IndexOf(int p) const {
        for (int i = 0; i < end_; ++i)
            if (Point(i) == p)
                return i;
        return -1;
    }

    // Searches the peeled points as well as the cluster, and returns false for a point no longer
    // listed.
    bool RemovePoint(int p) {
        const int i = IndexOf(p);
        if (i < 0)
            return false;
        Remove(i);
        return true;
    }

    // Peels lines off the cluster until its bounding box is at most 3 by 3.
    void Peel() {
        for (int step = 0; step < kRegionPointCapacity; ++step) {
            const Extent extent = Measure();
            const int width = extent.maxX - extent.minX, height = extent.maxY - extent.minY;
            if (std::max(width, height) < 3)
                return;
            const bool byX = width >= height;
            const int low = byX ? extent.minX : extent.minY, high = byX ? extent.maxX : extent.maxY;
            const Mean mean = RoundedMean(byX ? extent.sumX : extent.sumY, extent.count);
            // Twice the mean is compared with the sum of the bounds to avoid halves. For x values
            // 0, 1, 1, 3 the mean is 1 and 2 - 3 is negative, so the far line at 3 goes. If the
            // two agree, the remainder shows which way the points lean.
            int side = Sign(2 * mean.value - (low + high));
            if (side == 0)
                side = Sign(mean.remainder);
            if (side > 0)
                PeelLine(byX, low);
            else if (side < 0)
                PeelLine(byX, high);
            else
                PeelBest(byX, low, high);
        }
    }

    void PeelLine(bool byX, int line) {
        // MoveOut brings an already tested point to index i, so the sweep can go on without
        // looking there again.
        for (int i = start_; i < end_; ++i)
            if ((byX ? X(i) : Y(i)) == line)
                MoveOut(i);
    }

    // On a tie the most telling point of the two extreme lines goes.
    void PeelBest(bool byX, int low, int high) {
        // Only one point goes, which upsets the balance for the next measure. An influence of 5 on
        // either side ranks first, then stones, then empty points; among equals the first in the
        // list wins.
        int best = -1, bestPriority = 0;
        for (int i = start_; i < end_ && bestPriority < 3; ++i) {
            const int c = byX ? X(i) : Y(i);
            if (c != low && c != high)
                continue;
            const int p = Point(i);
            const int priority = std::abs(eng.influence[p]) == 5 ? 3 : IsStone(p) ? 2 : 1;
            if (priority > bestPriority) {
                best = i;
                bestPriority = priority;
            }
        }
        if (best >= 0)
            MoveOut(best);
    }

    // A one-point eye at list index i.
    SingleEnd SingleEye(int i) {
        const int p = Point(i);
        AppendCandidate(p);
        if (!IsStone(p)) {
            const int value = SingleEyeValue(p, g_);
            AddCapped(Life(g_), value);
            eng.eyeValueMap[p] = static_cast<uint8_t>(value);
            return SingleEnd::Ended;
        }
        const uint8_t chain = eng.board[p];
        const bool firm = PointValue(p, g_) == 6 ||
                          (eng.chains.stones[chain] == 1 && (eng.areaMark[p] & 0x0C) == 0);
        // A firm stone starts at 12, others at 6, and one weakening neighbour costs 6. A stone
        // that is not firm can thus reach 0, which leaves the eye unvalued with GoOn.
        int tally = firm ? 12 : 6;
        // A chain on its last liberty skips the test for weakening neighbours and keeps its full
        // tally.
        if (eng.chains.liberties[chain] != 1) {
            int toggles = 0;
            for (int k = 0; k < 4; ++k) {
                const int n = p + kAround[k];
                const bool weakens = (IsOwnStone(n, g_) && Toward(n, chain) == 5) ||
                                     (IsEmpty(n) && (eng.areaMark[n] & 0x03) != 0);
                if (weakens && ++toggles == 2)
                    return SingleEnd::Ended;
            }
            if (toggles == 1)
                tally -= 6;
        }
        if (tally == 0)
            return SingleEnd::GoOn;
        // The entry goes in before life is raised, because a full list sets the life value itself.
        if (!InsertEye(g_, p, kSingleEyeCode, 0, static_cast<uint8_t>(tally)))
            return SingleEnd::Stop;
        AddCapped(Life(g_), tally);
        eng.eyeValueMap[p] = static_cast<uint8_t>(tally);
        return SingleEnd::Ended;
    }

    // The points examined around the cluster's centre, by where its mean lies.
    int ExaminedOffsets(const Extent& extent, const Mean& mx, const Mean& my, int (&offsets)[9]) const {
        // These steps point from the rounded mean toward the exact one. They are used only on an
        // axis whose remainder is not 0.
        const int h = mx.remainder > 0 ? 1 : -1;
        const int k = my.remainder > 0 ? kFrameWidth : -kFrameWidth;
        int count = 0;
        auto add = [&](std::initializer_list<int> list) {
            for (int offset : list)
                offsets[count++] = offset;
        };
        add({0});
        if (mx.remainder == 0 && my.remainder == 0) {
            // An exact mean equal to the maximum means that all points share one column, so only
            // the cells above and below the centre are added. The next test does the same for a
            // row.
            if (mx.value == extent.maxX)
                add({-kFrameWidth, kFrameWidth});
            else if (my.value == extent.maxY)
                add({-1, 1});
            else
                for (int offset : kAround)
                    add({offset});
        } else if (my.remainder == 0) {
            add({h});
            if (my.value != extent.maxY)
                add({-kFrameWidth, kFrameWidth, h - kFrameWidth, h + kFrameWidth});
        } else if (mx.remainder == 0) {
            add({k});
            if (mx.value != extent.maxX)
                add({-1, 1, k - 1, k + 1});
        } else {
            // With both means inexact the true centre lies between four points, and that two by
            // two block is examined.
            add({h, k, h + k});
        }
        return count;
    }

    // False when a full eye list has ended the pass.
    bool Analyse(bool& removed) {
        // Runs in two passes: first it tests the points around the centre and lists the accepted
        // shapes, then it scores list entries. Both passes can take points off, reported through
        // removed.
        const Extent extent = Measure();
        const Mean mx = RoundedMean(extent.sumX, extent.count);
        const Mean my = RoundedMean(extent.sumY, extent.count);
        // The casts to a byte keep a negative x from spreading into the y half: -1 becomes 0xFF.
        const auto coordinates = static_cast<uint16_t>(static_cast<uint8_t>(my.value) << 8 |
                                                       static_cast<uint8_t>(mx.value));
        // Packed coordinates go in here, and the returned value is used as a board point.
        const int centre = CallSlot(kPointToCoordinatesSlot, coordinates).value;
        int offsets[9] = {};
        const int examined = ExaminedOffsets(extent, mx, my, offsets);
        const int oldLength = eng.region.eyeCount;
        for (int i = 0; i < examined; ++i) {
            const int q = centre + offsets[i];
            if (!OnBoardIndex(q) || InEyeList(q) || IsBorder(q) || IsOwnStone(q, g_))
                continue;
            const EyeShape shape = EyeShapeTest(g_, q).Run();
            if (!shape.accepted) {
                // RemovePoint stands first so that it runs even when removed is already true; the
                // same order is used for Score below.
                removed = RemovePoint(q) || removed;
                continue;
            }
            if (!InsertEye(g_, q, shape.code, shape.neighbours, shape.value))
                return false;
        }
        uint8_t earlier = 0;
        for (int i = oldLength; i < eng.region.eyeCount; ++i) {
            const EyeListEntry entry = eng.region.eyes[i];
            // Once the cluster is used up, further entries with a code below 0x20 are passed over.
            // The first entry is scored in any case.
            if (i > oldLength && start_ == end_ && ((entry.word >> 8) & 0xFE) < 0x20)
                continue;
            removed = Score(entry, earlier) || removed;
            // Bits from different centres are mixed here, which is harmless because Score only
            // asks whether any are set.
            earlier |= entry.neighbours;
        }
        return true;
    }

    // Scores one eye list entry; true when it took points off the cluster.
    bool Score(const EyeListEntry& entry, uint8_t earlier) {
        const int q = entry.word & kEntryPointMask;
        const int code = (entry.word >> 8) & 0xFE;
        const uint8_t b = entry.value;
        int h = b & 0x0F;
        const int w = PointValue(q, g_);
        const bool stone = IsStone(q);

        int removedCount = 0, sixesRemoved = 0, sixesOutside = 0;
        int removedNeighbours[8] = {}, neighbourCount = 0;
        // Takes a point off and counts what it was. A stone at 6 that was no longer listed is
        // counted apart, since ScoreEmpty treats it as support from outside.
        auto cover = [&](int c, bool neighbour) {
            const bool six = IsSixStone(c);
            if (RemovePoint(c)) {
                ++removedCount;
                sixesRemoved += six ? 1 : 0;
                if (neighbour)
                    removedNeighbours[neighbourCount++] = c;
            } else if (six) {
                ++sixesOutside;
            }
        };
        if (w == 6 || (w == 5 && stone))
            cover(q, false);
        for (int k = 0; k < 8; ++k)
            if ((entry.neighbours & (1 << k)) != 0)
                cover(q + kAround[k], true);
        // r is 0 when nothing was taken, 1 when no stone at 6 was among the points, 3 for one such
        // stone and 5 for two. It is fixed before the extra removals below, which do not change
        // the score.
        const int r = (removedCount > 0 ? 1 : 0) + 2 * sixesRemoved;
        if (!stone && r == 3)
            for (int i = 0; i < neighbourCount; ++i)
                for (int k = 0; k < 4; ++k) {
                    const int m = removedNeighbours[i] + kAround[k];
                    if (IsSixStone(m) && RemovePoint(m))
                        ++removedCount;
                }

        bool scored = false;
        if (code < 0x20) {
            // A shape with fewer than two links is worth nothing unless it takes a point off the
            // list.
            if (r == 0)
                return removedCount > 0;
            if (stone) {
                if (earlier != 0)
                    h /= 2;
                scored = true;
            } else {
                scored = ScoreEmpty(h, code, b, w, r, sixesOutside, earlier);
            }
        } else if (stone) {
            if (earlier != 0) {
                scored = r > 0 || b >= 0x60;
            } else {
                // The low bit of the board value gives the sign. Neighbours at 10 for that side
                // are raised to 12, and -10 becomes -12.
                const int claimed = (eng.board[q] & 1) == 0 ? 10 : -10;
                for (int offset : kNeighbourOffset)
                    if (eng.influence[q + offset] == claimed)
                        eng.influence[q + offset] = static_cast<int8_t>(claimed / 10 * 12);
                scored = true;
            }
        } else {
            h += 12;
            if (h != 18)
                AddCapped(eng.region.escapeValue, 3);
            scored = ScoreEmpty(h, code, b, w, r, sixesOutside, earlier);
        }
        if (scored) {
            AddCapped(Life(g_), h);
            eng.eyeValueMap[q] = static_cast<uint8_t>(h);
        }
        return removedCount > 0;
    }

    // Settles the worth of an empty point; false means it adds nothing. After an earlier shape
    // with eye neighbours the worth is capped at 12 and may be halved twice: 18 with code 0x22, r
    // of 1, w of 6 and no stones outside goes to 12, 6 and 3.
    static bool ScoreEmpty(int& h, int code, uint8_t b, int w, int r, int sixesOutside, uint8_t earlier) {
        if (earlier == 0) {
            if (w == 12)
                h /= 2;
            return true;
        }
        h = std::min(h, 12);
        if (sixesOutside > 4)
            return true;
        if (sixesOutside != 4 && (code & 0x02) != 0)
            h /= 2;
        if (r > 1)
            return true;
        if (r == 1 || (r == 0 && b >= 0x60)) {
            if (w < 9)
                h /= 2;
            return true;
        }
        return false;
    }

    int g_;
    int start_ = 0;
    int end_ = 0;
};

} // namespace

// The region's points, coordinates and count must be filled in before the call. The results go to
// the life value, the escape value, the eye list and the eye value map.
ClusterEnd WorkEyeClusters(int g) { return ClusterWork(g).Run(); }

} // namespace engine::region
