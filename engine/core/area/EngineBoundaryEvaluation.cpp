// The boundary evaluation that JudgeGroups runs after applying the dead groups.
// Strongly owned points get eye values first; then every point with an area code
// is looked at through its neighbourhood code, and where a known boundary shape
// matches, the area behind it is measured by a capped flood count that becomes the
// point's new area code. Cells are those of the loaded neighbourhood code, seen
// with the owner of the point as colour 1.
#include "groups/EngineGroupLife.h"

#include <algorithm>
#include <utility>

namespace engine::life {

namespace {

constexpr int kFloodCap = 12;
constexpr int kSelf = 0xFF; // the cell of the loaded point itself

enum Content : int { kEmpty = 0, kOwn = 1, kOther = 2, kOffBoard = 255 };
enum ChainState : int { kOpenChain = 0, kSafeChain = 1, kDeadChain = 2 };

struct BoundaryWork {
    ValueMap evaluated; // boundary visit map
    ValueMap visited;   // flood visit map
    uint16_t stack[kWholeBoard] = {};
    int top = 0;
    int sum = 0;
    bool full = false; // the sum reached the cap: the flood ends at once
    int ownerGroup = 0;
    int point = 0;    // the loaded point
    bool hit = false; // pattern hit flag
    bool followUp = false;
};

BoundaryWork work;

// ---- Cells of the loaded code ---------------------------------------------------

int CellPoint(int cell) {
    return CallSlot(129, work.point, cell).value;
}
int ContentOf(int cell) {
    return CallSlot(150, work.point, cell).value;
}
bool IsStone(int cell) {
    const int content = ContentOf(cell);
    return content == kOwn || content == kOther;
}
int StateOf(int cell) {
    return IsStone(cell) ? CallSlot(136, work.point, cell).value2 : kOpenChain;
}
bool IsDead(int cell) {
    return StateOf(cell) == kDeadChain;
}
bool IsSafe(int cell) {
    return StateOf(cell) == kSafeChain;
}
int LibertiesOf(int cell) {
    return IsStone(cell) ? CallSlot(136, work.point, cell).value : 0;
}
bool HasStatus04(int cell) {
    const EngineResult r = CallSlot(150, work.point, cell);
    return (r.value == kOwn || r.value == kOther) && ((r.value2 >> 8) & 0x04) != 0;
}
int OwnInfluenceAt(int cell) {
    return CallSlot(138, work.point, cell).value;
}
int OwnAreaAt(int cell) {
    return CallSlot(141, work.point, cell).value;
}
void WriteArea(int cell, int value) {
    CallSlot(142, work.point, cell, value);
}
int GroupOf(int cell) {
    return CallSlot(145, work.point, cell).value;
}
bool IsDeadGroup(int g) {
    return IsGroup(g) && GroupDanger(g) == kDeadDanger;
}
bool IsOwnOrDeadGroup(int cell) {
    const int g = GroupOf(cell);
    return (g != 0 && g == work.ownerGroup) || IsDeadGroup(g);
}
uint32_t W1() {
    return eng.loadedCode.inner;
}
uint32_t W2() {
    return eng.loadedCode.outer;
}
bool Bits(uint32_t word, uint32_t bits) {
    return (word & bits) == bits;
}
bool Masked(uint32_t word, uint32_t mask, uint32_t value) {
    return (word & mask) == value;
}
uint8_t EyeFlags() {
    return eng.areaMark[work.point];
}
bool ContestedHere() {
    return (EyeFlags() & 0x03) != 0;
}

// ---- Flood count ----------------------------------------------------------------

bool OnBoard(int q) {
    return q >= 1 && q <= kLastPoint && eng.board[q] != kBorder;
}
bool Marked(int q) {
    return eng.board[q] == kBorder || work.visited[q] != 0;
}
void Mark(int q) {
    if (q >= 0 && q <= kLastPoint)
        work.visited[q] = 1;
}
void MarkCell(int cell) {
    Mark(CellPoint(cell));
}
void ClearFlood() {
    std::fill(work.visited.frame(), work.visited.frame() + kWholeBoard, 0);
    work.top = 0;
}
void Push(int q) {
    if (work.top < kWholeBoard)
        work.stack[work.top++] = static_cast<uint16_t>(q);
}
void Add(int q) {
    work.sum += eng.eyeValueMap[q];
    if (work.sum >= kFloodCap) {
        work.sum = kFloodCap;
        work.full = true;
        work.top = 0;
    }
}
bool OwnerOrDeadOther(int q) {
    const int g = eng.groupNumber[q];
    if (g == 0)
        return false;
    return g == work.ownerGroup || (IsDeadGroup(g) && !SameColourGroups(g, work.ownerGroup));
}
bool EmptyOutsideOwner(int q) {
    return OnBoard(q) && eng.board[q] == 0 && eng.groupNumber[q] != work.ownerGroup;
}

void NarrowVisit(int q) {
    if (work.full || !OnBoard(q) || Marked(q) || !OwnerOrDeadOther(q))
        return;
    Mark(q);
    Add(q);
    Push(q);
}

// The points around an empty point outside the owner group, then one step
// further where the way is open: from a far point (the point below q, the points
// beside q, and the point two rows above q) its two side neighbours, each through
// the corner diagonal to the far point on q's side. Above, the far point is two
// rows up, as the rule names it apart from the others: the diagonals above q are
// already reached from the points beside it, and the look above goes one row
// further (through those diagonals) instead of repeating them.
void LookAround(int q) {
    for (int offset : kNeighbourOffset)
        NarrowVisit(q + offset);
    for (int along : kNeighbourOffset) {
        const int far = along == -kFrameWidth ? q - 2 * kFrameWidth : q + along;
        if (!EmptyOutsideOwner(far))
            continue;
        for (int side : kNeighbourOffset) {
            if (side == along || side == -along)
                continue;
            if (EmptyOutsideOwner(far - along + side))
                NarrowVisit(far + side);
        }
    }
}

void Visit(int q) {
    if (work.full || !OnBoard(q) || Marked(q))
        return;
    Mark(q);
    const int g = eng.groupNumber[q];
    const bool empty = eng.board[q] == 0;
    if (g == 0) {
        if (empty) {
            Add(q);
            LookAround(q);
        }
    } else if (OwnerOrDeadOther(q)) {
        Add(q);
        Push(q);
    } else if (empty) {
        LookAround(q);
    }
}

// One flood from the point of a cell with a fresh sum; -1 when the start is off
// the board or already reached, else the flood value (sum / 2).
int FloodFrom(int cell) {
    const int s = CellPoint(cell);
    if (!OnBoard(s) || Marked(s))
        return -1;
    Mark(s);
    work.sum = 0;
    work.full = false;
    for (int offset : kNeighbourOffset)
        Visit(s + offset);
    while (work.top > 0 && !work.full) {
        const int q = work.stack[--work.top];
        for (int offset : kNeighbourOffset)
            Visit(q + offset);
    }
    work.top = 0;
    return work.sum / 2;
}

// The smaller half of floods from the cells (and of an earlier half, -1 for
// none); a zero half ends the count with 0.
int SmallestHalf(std::initializer_list<int> cells, int result = -1) {
    for (int cell : cells) {
        const int half = FloodFrom(cell);
        if (half < 0)
            continue;
        if (half == 0)
            return 0;
        result = result < 0 ? half : std::min(result, half);
    }
    return std::max(result, 0);
}

// Marks the chain at a cell and every point connected to it holding that chain.
void StoneFill(int cell) {
    const int start = CellPoint(cell);
    Mark(start);
    const uint8_t chain = StoneChain(start);
    if (chain == 0)
        return;
    const int base = work.top;
    Push(start);
    while (work.top > base) {
        const int q = work.stack[--work.top];
        for (int offset : kNeighbourOffset) {
            const int n = q + offset;
            if (eng.board[n] == chain && !Marked(n)) {
                Mark(n);
                Push(n);
            }
        }
    }
}

// The owner of the point being evaluated, as a colour of the board.
uint8_t ViewOwnerColour() {
    return eng.viewColourSwap ? 2 : 1;
}

void StartShape(int ownerCell) {
    ClearFlood();
    const int g = eng.groupNumber[work.point];
    work.ownerGroup = IsGroupOfColour(g, ViewOwnerColour()) ? g : GroupOf(ownerCell);
    Mark(work.point);
}

int ClosingWhenOpen(int value) {
    return ContestedHere() ? value : (value + 6) / 2;
}

void Result(int cell, int value) {
    work.hit = true;
    WriteArea(cell, value);
}

// The shape is decided and the point gets no value.
bool DecidedAtZero() {
    Result(kSelf, 0);
    return true;
}

// ---- Corner and first line ------------------------------------------------------

bool CornerShape() {
    if (!Bits(W1(), 0x04))
        return false;
    const bool west = Bits(W1(), 0x01), east = Bits(W1(), 0x10);
    if (west != east)
        return DecidedAtZero();
    StartShape(1);
    const bool towardsEast = eng.pointClass[CellPoint(6)] == 2;
    MarkCell(towardsEast ? 6 : 5);
    const int value = SmallestHalf({1, towardsEast ? 2 : 0});
    Result(kSelf, value != 0 && ContestedHere() ? (value + 6) / 2 : value);
    return true;
}

// One own side: the open side is blocked and the floods run from the north and
// the own side.
void OneSideShape(int openCell, int ownCell, uint32_t ownDiagonalBit) {
    const int influence = OwnInfluenceAt(openCell);
    if (!(influence == 1 || influence >= 3 || Bits(W1(), ownDiagonalBit))) {
        Result(kSelf, 0);
        return;
    }
    StartShape(1);
    MarkCell(openCell);
    const int first = FloodFrom(1);
    int value = std::max(first, 0);
    if (first != 0) {
        const int second = FloodFrom(ownCell);
        if (second >= 0)
            value = first < 0 ? second : std::min(value, second);
    }
    Result(kSelf, value == 0 ? 0 : ClosingWhenOpen(value));
}

void BlockOrStart(int diagonalCell, int partnerCell) {
    if (IsOwnOrDeadGroup(diagonalCell)) {
        MarkCell(partnerCell);
        Push(CellPoint(partnerCell));
    } else {
        MarkCell(diagonalCell);
    }
}

void TwoSideShape() {
    StartShape(1);
    BlockOrStart(5, 0);
    BlockOrStart(6, 2);
    int value = FloodFrom(1);
    if (value != 0) {
        value = std::max(value, 0);
        for (int cell : {0, 2}) {
            if (Marked(CellPoint(cell)))
                continue;
            const int half = FloodFrom(cell);
            if (half == 0) {
                value = 0;
                break;
            }
            if (half > 0)
                value = value == 0 ? half : std::min(value, half);
        }
    }
    Result(kSelf, value == 0 ? 0 : ClosingWhenOpen(value));
}

// One flank of the first-line point held: no value where its stone is dead or a
// live stone stands beside the open one; else the one-side shape.
bool OneFlankShape(int heldCell, int openCell, uint32_t besideBit, uint32_t ownDiagonalBit) {
    if (IsDead(heldCell) || (Bits(W1(), besideBit) && !IsDead(openCell)))
        Result(kSelf, 0);
    else
        OneSideShape(openCell, heldCell, ownDiagonalBit);
    return true;
}

bool FirstLineShape() {
    if (!Bits(W1(), 0x04))
        return false;
    if (IsDead(1))
        return DecidedAtZero();
    const bool west = Bits(W1(), 0x01), east = Bits(W1(), 0x10);
    if (!west && !east) {
        if ((Masked(W1(), 0x2C0F, 0x804) && IsSafe(5)) ||
            (Masked(W1(), 0x383C, 0x2004) && IsSafe(6)))
            return DecidedAtZero();
        return false;
    }
    if (west && !east)
        return OneFlankShape(0, 2, 0x20, 0x1000);
    if (east && !west)
        return OneFlankShape(2, 0, 0x02, 0x400);
    if (IsDead(0) || IsDead(2))
        return false;
    TwoSideShape();
    return true;
}

// ---- Second line ----------------------------------------------------------------

// Mark cell 3, fill the chain at the fill cell, flood from the flood cell and
// write half the sum at p.
void FillAndFlood(int fillCell, int floodCell) {
    StartShape(1);
    MarkCell(3);
    StoneFill(fillCell);
    Result(kSelf, std::max(FloodFrom(floodCell), 0));
}

struct SouthOwnRow {
    uint32_t mask1, value1, mask2, value2;
    int testedCell;
    bool needsFewLiberties;
    int fillCell, floodCell;
};

constexpr SouthOwnRow kSouthOwnRows[] = {
    {0x3CEFF, 0x28855, 0, 0, 8, false, 5, 0},  {0x30B3FF, 0x202255, 0, 0, 10, false, 6, 2},
    {0xCFFF, 0x8855, 0x0C, 8, 12, true, 5, 0}, {0xF3FF, 0x2255, 0x3000, 0x2000, 17, true, 6, 2},
    {0x3FEFF, 0x2A455, 0, 0, 8, false, 6, 0},  {0x30BFFF, 0x201A55, 0, 0, 10, false, 5, 2},
    {0xFFFF, 0xA455, 0x0C, 8, 12, true, 6, 0}, {0xFFFF, 0x1A55, 0x3000, 0x2000, 17, true, 5, 2},
};

void SouthOwnShapes() {
    for (const SouthOwnRow& row : kSouthOwnRows) {
        if (!Masked(W1(), row.mask1, row.value1) || !Masked(W2(), row.mask2, row.value2))
            continue;
        if (HasStatus04(row.testedCell))
            return;
        if (row.needsFewLiberties && LibertiesOf(row.testedCell) > 2)
            Result(kSelf, 0);
        else
            FillAndFlood(row.fillCell, row.floodCell);
        return;
    }
}

// ---- Second line, both sides own and the south point empty -------------------

uint32_t W3() {
    return eng.loadedCode.distance3;
}

// The first other stone of the cells decides: its group must not be dead. Holds
// when the first cell is off the board or none holds an other stone.
bool SideCheck(std::initializer_list<int> cells) {
    if (ContentOf(*cells.begin()) == kOffBoard)
        return true;
    for (int cell : cells)
        if (ContentOf(cell) == kOther)
            return !IsDeadGroup(GroupOf(cell));
    return true;
}
bool WestCheck() {
    return SideCheck({8, 12, 20});
}
bool EastCheck() {
    return SideCheck({10, 17, 22});
}
bool WestConditions() {
    return (ContentOf(4) == kOwn || OwnInfluenceAt(4) < 6) && WestCheck();
}
bool EastConditions() {
    return (ContentOf(7) == kOwn || OwnInfluenceAt(7) < 6) && EastCheck();
}

// The far cell decides what the near one must hold: nothing when it is empty.
bool FarCellAgrees(int farCell, int nearCell) {
    const int far = ContentOf(farCell);
    if (far == kEmpty)
        return false;
    return ContentOf(nearCell) == (far == kOther ? kOwn : kOther);
}

// Marks the cells, floods from cell 1 and writes half the sum into the target.
void MarkFloodInto(std::initializer_list<int> marks, int floodCell, int target) {
    StartShape(1);
    for (int cell : marks)
        MarkCell(cell);
    work.hit = true;
    WriteArea(target, std::max(FloodFrom(floodCell), 0));
}
void EastWrite() {
    MarkFloodInto({3, 7, 10, 16, 17}, 1, 10);
}
void WestWrite() {
    MarkFloodInto({3, 4, 8, 13, 12}, 1, 8);
}

bool ExactlyOne(uint32_t a, uint32_t b) {
    return Bits(W1(), a) != Bits(W1(), b);
}

// Evaluates the point at a cell first, keeping this evaluation's view.
void EvaluatePoint(int p);
bool Evaluable(int p);
void EvaluateCellFirst(int cell) {
    const int q = CellPoint(cell);
    if (q < 1 || q > kLastPoint || work.evaluated[q] != 0)
        return;
    work.evaluated[q] = 1;
    if (!Evaluable(q))
        return;
    const CodeWorkingForm code = eng.loadedCode;
    const uint8_t orientation = eng.viewOrientation, swap = eng.viewColourSwap;
    const int point = work.point;
    const bool hit = work.hit, followUp = work.followUp;
    EvaluatePoint(q);
    eng.loadedCode = code;
    eng.viewOrientation = orientation;
    eng.viewColourSwap = swap;
    work.point = point;
    work.hit = hit;
    work.followUp = followUp;
}

// A cut on one side, where the cell beside the south point holds an own stone.
bool CutBesideSouth(int sideCell, int target, bool (*check)()) {
    if (!ExactlyOne(0x400, 0x1000) || !ExactlyOne(0x800, 0x2000))
        return true;
    if (ContentOf(sideCell) != kOwn && (OwnInfluenceAt(sideCell) >= 6 || (EyeFlags() & 0x0F) != 0))
        return true;
    EvaluateCellFirst(target);
    const int code = OwnAreaAt(target);
    if (code == 0 || !check())
        return true;
    StartShape(1);
    MarkCell(3);
    MarkCell(target);
    work.hit = true;
    const int value = std::max(FloodFrom(1), 0);
    if (value < code)
        WriteArea(target, value);
    return true;
}

// An other stone on one southern diagonal with the line beyond it open.
void OpenCorner(int otherDiagonal, int farSide, int farSideBeside, int nearSide, int floodCell,
                int target) {
    if (ContentOf(nearSide) != kOwn && OwnInfluenceAt(nearSide) >= 6 &&
        ContentOf(farSideBeside) != kOther)
        return;
    if (IsDead(otherDiagonal))
        return;
    StartShape(1);
    MarkCell(3);
    MarkCell(nearSide);
    work.hit = true;
    int value = std::max(FloodFrom(floodCell), 0);
    const int beside = ContentOf(farSideBeside);
    if (OwnInfluenceAt(nearSide) >= 3 && beside != kOther &&
        (ContentOf(farSide) == kOwn || beside == kOwn))
        value = (value + 6) / 2;
    WriteArea(target, value);
}

bool Cell(int cell, int content) {
    return ContentOf(cell) == content;
}

void SouthOpenShapes() {
    const uint32_t w1 = W1(), w2 = W2(), w3 = W3();
    const bool cell22Empty = (w3 & 0x30) == 0, cell20Empty = (w3 & 0x03) == 0;
    // 1 and 2: an other stone beyond a diagonal, an own one on the far diagonal.
    if (Masked(w1, 0x3030FEFF, 0x10001815) && Masked(w2, 0x3C003C00, 0x4000800) && cell22Empty) {
        if (FarCellAgrees(52, 15) && WestConditions())
            EastWrite();
        return;
    }
    if (Masked(w1, 0xC03BFFF, 0x4002415) && Masked(w2, 0x3C003C, 0x100020) && cell20Empty) {
        if (FarCellAgrees(49, 14) && EastConditions())
            WestWrite();
        return;
    }
    // 3 and 4: an open side whose own far diagonal chain is short of liberties.
    if (Masked(w1, 0x3030FEFF, 0x10001815) && Masked(w2, 0x3C003C00, 0) && cell22Empty &&
        Cell(52, kOwn)) {
        if (OwnAreaAt(22) >= 6 && LibertiesOf(34) == 2 && WestConditions())
            EastWrite();
        return;
    }
    if (Masked(w1, 0xC03BFFF, 0x4002415) && Masked(w2, 0x3C003C, 0) && cell20Empty &&
        Cell(49, kOwn)) {
        if (OwnAreaAt(20) >= 6 && LibertiesOf(33) == 2 && EastConditions())
            WestWrite();
        return;
    }
    // 5 and 6: an own stone of two liberties beyond the open diagonal.
    if (Masked(w1, 0x3030FEFF, 0x10000815) && Masked(w2, 0x3C003F00, 0x4000100) && cell22Empty) {
        if (LibertiesOf(15) == 2 && WestConditions())
            EastWrite();
        return;
    }
    if (Masked(w1, 0xC03BFFF, 0x4002015) && Masked(w2, 0x3C00FC, 0x100040) && cell20Empty) {
        if (LibertiesOf(14) == 2 && EastConditions())
            WestWrite();
        return;
    }
    // 7 and 8: an other stone two points along the first line.
    if (Masked(w1, 0x30C2FF, 0x200015) && Masked(w2, 0x3000, 0x1000)) {
        CutBesideSouth(4, 7, WestCheck);
        return;
    }
    if (Masked(w1, 0x383FF, 0x20015) && Masked(w2, 0x0C, 4)) {
        CutBesideSouth(7, 4, EastCheck);
        return;
    }
    // 9 and 10: an other stone on a northern diagonal with the first line open.
    if (Masked(w1, 0x3AFFF, 0x815) && Masked(w2, 0xC003C, 0x10) && cell20Empty) {
        OpenCorner(5, 10, 17, 7, 2, 8);
        return;
    }
    if (Masked(w1, 0x30FAFF, 0x2015) && Masked(w2, 0x30003C00, 0x400) && cell22Empty)
        OpenCorner(6, 8, 12, 4, 0, 10);
}

// Both sides own: the hit flag is set once the entry conditions hold.
bool BothSidesSecondLine() {
    if (!Bits(W1(), 0x04) || IsDead(1) || IsDead(0) || IsDead(2) || ContestedHere())
        return false;
    work.hit = true;
    if (Bits(W1(), 0x80))
        return true;
    if (Bits(W1(), 0x40)) {
        if (!IsDead(3))
            SouthOwnShapes();
        return true;
    }
    SouthOpenShapes();
    return true;
}

// One-sided shapes, described for the west side; the east side maps each cell
// to its mirror image.
struct Side {
    int ownCell, openCell; // cells 0 and 2
    int edgeCell;          // cell 4 (west) or 7 (east)
    int diagonal;          // cell 5 or 6
    int far, farBeside, farther, far24, far36, near13;
    uint32_t entryMask, entryValue;
    uint32_t rowOneMask, rowOneValue;   // cell 4 empty, cell 8 other
    uint32_t rowTwoMask, rowTwoValue;   // cell 4 own
    uint32_t ownFarMask, ownFarValue;   // cell 4 empty, cell 8 own
    uint32_t openFarMask, openFarValue; // cells 4 and 8 empty
};

constexpr Side kWest = {0,      2,     4,       5,       8,       12,      20,
                        24,     36,    13,      0xC6FF,  0x05,    0x3C7FF, 0x20005,
                        0xC7FF, 0x105, 0x3C7FF, 0x10005, 0x3C7FF, 0x05};
constexpr Side kEast = {2,      0,      7,        6,        10,       17,       22,
                        29,     38,     16,       0x93FF,   0x14,     0x30D3FF, 0x200014,
                        0xD3FF, 0x4014, 0x30D3FF, 0x100014, 0x30D3FF, 0x14};

void SideFlood(const Side& side, bool markEdge, bool followUp) {
    work.followUp = followUp;
    const int content = ContentOf(side.diagonal);
    if (content == kEmpty) {
        const EngineResult trial = CallSlot(147, work.point, side.diagonal, kOther);
        const int influence = OwnInfluenceAt(side.diagonal);
        if (trial.refused || trial.value <= 1 || influence >= 3 || influence == 1)
            return;
    } else if (content == kOther) {
        if (IsDead(side.diagonal))
            return;
    }
    StartShape(1);
    if (markEdge)
        MarkCell(side.edgeCell);
    MarkCell(3);
    StoneFill(side.diagonal);
    MarkCell(1);
    int value = std::max(FloodFrom(side.ownCell), 0);
    if (!(content == kOther && IsSafe(side.diagonal)))
        value = value / 2 + 3;
    Result(kSelf, value);
    if (work.followUp)
        WriteArea(side.edgeCell, value);
}

// Answers whether a row matched; a matched row ends the shape even when it
// writes nothing.
bool OneSidedShapes(const Side& side) {
    if (!Masked(W1(), side.entryMask, side.entryValue))
        return false;
    if (Masked(W1(), side.rowOneMask, side.rowOneValue) && ContentOf(side.farBeside) == kEmpty) {
        if (!IsDeadGroup(GroupOf(side.far)))
            SideFlood(side, false, false);
        return true;
    }
    if (OwnAreaAt(kSelf) < 6)
        return false;
    if (Masked(W1(), side.rowTwoMask, side.rowTwoValue)) {
        SideFlood(side, false, false);
        return true;
    }
    if (Masked(W1(), side.ownFarMask, side.ownFarValue)) {
        const int beside = ContentOf(side.farBeside);
        if (beside == kOwn) {
            SideFlood(side, true, false);
            return true;
        }
        if (beside == kEmpty && ContentOf(side.farther) == kOther) {
            if (IsDeadGroup(GroupOf(side.farther)))
                return true;
            SideFlood(side, true, true);
            const bool weakFar24 = ContentOf(side.far24) != kOwn || LibertiesOf(side.far24) < 2;
            if (weakFar24 && LibertiesOf(side.ownCell) == 3)
                WriteArea(side.edgeCell, std::max(OwnAreaAt(side.edgeCell) - 3, 0));
            return true;
        }
        if (beside == kEmpty && ContentOf(side.far24) == kOther &&
            ContentOf(side.farther) == kOwn && ContentOf(side.far36) == kOther) {
            if (!IsDeadGroup(GroupOf(side.far36)))
                SideFlood(side, true, true);
            return true;
        }
    }
    if (!Masked(W1(), side.openFarMask, side.openFarValue) || ContentOf(side.near13) == kOwn)
        return false;
    SideFlood(side, true, true);
    return true;
}

bool OneSideSecondLine() {
    if (!Bits(W1(), 0x04) || IsDead(1))
        return false;
    const int west = ContentOf(0), east = ContentOf(2);
    if (west == kOwn && east == kEmpty && !IsDead(0))
        return (work.hit = OneSidedShapes(kWest) || work.hit);
    if (east == kOwn && west == kEmpty && !IsDead(2))
        return (work.hit = OneSidedShapes(kEast) || work.hit);
    return false;
}

bool SecondLineShape() {
    const bool west = Bits(W1(), 0x01), east = Bits(W1(), 0x10);
    if (west && east)
        return BothSidesSecondLine();
    if (west != east)
        return OneSideSecondLine();
    return false;
}

// ---- Centre ---------------------------------------------------------------------

void SouthAnchoredFlood() {
    work.hit = true;
    if (OwnInfluenceAt(kSelf) == 3) {
        Result(kSelf, 0);
        return;
    }
    ClearFlood();
    work.ownerGroup = GroupOf(3);
    Mark(work.point);
    if (IsStone(1)) {
        StoneFill(1);
    } else {
        if (Bits(W1(), 0x800))
            StoneFill(5);
        if (Bits(W1(), 0x2000))
            StoneFill(6);
    }
    BlockOrStart(4, 0);
    BlockOrStart(7, 2);
    const int value = SmallestHalf({3, 0, 2});
    Result(kSelf, value == 0 ? 0 : ClosingWhenOpen(value));
}

// One side of the four-way flood: an open diagonal lets the flood into the side
// cell, and with the next diagonal open on to cell 3 as well.
void FloodSide(int diagonal, int sideCell, int nextDiagonal) {
    const bool open = IsOwnOrDeadGroup(diagonal);
    if (open)
        MarkCell(sideCell), Push(CellPoint(sideCell));
    else
        MarkCell(diagonal);
    if (IsOwnOrDeadGroup(nextDiagonal)) {
        if (open && !Marked(CellPoint(3)))
            MarkCell(3), Push(CellPoint(3));
    } else {
        MarkCell(nextDiagonal);
    }
}

void FourWayFlood() {
    StartShape(1);
    FloodSide(5, 0, 4);
    FloodSide(6, 2, 7);
    const int north = FloodFrom(1);
    int value = 0;
    if (north != 0) {
        // A south flood of its own starts with the sides its open diagonals join
        // it to, as the north flood starts with those of the northern diagonals.
        if (!Marked(CellPoint(3)))
            for (const auto& [diagonal, sideCell] : {std::pair{4, 0}, std::pair{7, 2}})
                if (IsOwnOrDeadGroup(diagonal) && !Marked(CellPoint(sideCell)))
                    MarkCell(sideCell), Push(CellPoint(sideCell));
        value = SmallestHalf({3, 0, 2}, north);
    }
    Result(kSelf, value == 0 ? 0 : ClosingWhenOpen(value));
}

// A dead other stone east (or west) of p beside a safe other stone south-west
// (or south-east).
void CutOffStoneFlood(int deadCell, int safeCell, int secondFlood) {
    work.hit = true;
    if (!IsDead(deadCell) || !IsSafe(safeCell) || IsDeadGroup(GroupOf(safeCell)))
        return;
    StartShape(3);
    work.ownerGroup = GroupOf(3);
    StoneFill(deadCell);
    Result(kSelf, SmallestHalf({3, secondFlood}));
}

bool CentreShape() {
    if (!Bits(W1(), 0x40))
        return false;
    if (IsDead(3))
        return DecidedAtZero();
    const bool west = Bits(W1(), 0x01), east = Bits(W1(), 0x10);
    if (Bits(W1(), 0x04)) {
        if (IsDead(1))
            return DecidedAtZero();
        if (!west || !east)
            return false;
        if (IsDead(0) || IsDead(2))
            return DecidedAtZero();
        if ((EyeFlags() & 0x0F) == 0)
            return false;
        FourWayFlood();
        return true;
    }
    if (Bits(W1(), 0x08)) {
        if (!IsDead(1) || !west || !east)
            return false;
        SouthAnchoredFlood();
        return true;
    }
    if (west && east) {
        if ((EyeFlags() & 0x0F) == 0) {
            work.hit = true;
            return true;
        }
        if (OwnInfluenceAt(1) > 0)
            SouthAnchoredFlood();
        else
            Result(kSelf, 0);
        return true;
    }
    if (Masked(W1(), 0x3FF, 0x261)) {
        CutOffStoneFlood(2, 4, 0);
        return true;
    }
    if (Masked(W1(), 0xC0FF, 0x8052)) {
        CutOffStoneFlood(0, 7, 2);
        return true;
    }
    return false;
}

// ---- Point evaluation -----------------------------------------------------------

void Turn() {
    CallSlot(125);
    eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
}

template <typename Shape> bool TryOrientations(Shape&& shape) {
    eng.viewOrientation = 4;
    for (int view = 0; view < 4; ++view) {
        if (shape())
            return true;
        Turn();
    }
    eng.viewOrientation = 4;
    return false;
}

void EvaluatePoint(int p) {
    work.point = p;
    if (CallSlot(124, p).refused)
        return;
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    if (eng.workingArea[p] < 0)
        CallSlot(126);
    work.hit = false;
    const uint8_t pointClass = eng.pointClass[p];
    if (pointClass <= 1) {
        const bool corner = pointClass == 0;
        TryOrientations([corner] {
            if ((W1() & 0xFF) < 0xC0)
                return false;
            const bool hit = corner ? CornerShape() : FirstLineShape();
            return hit || !corner;
        });
        return;
    }
    if (pointClass == 2 &&
        TryOrientations([] { return ((W1() >> 16) & 0xFF) >= 0xC0 && SecondLineShape(); }))
        return;
    if (pointClass >= 2 && pointClass <= 4)
        TryOrientations(CentreShape);
}

bool Evaluable(int p) {
    if (eng.workingArea[p] == 0)
        return false;
    if (eng.board[p] == 0)
        return true;
    const uint8_t chain = StoneChain(p);
    return chain != 0 && (eng.chains.status[chain] & 0x04) != 0 && (eng.areaMark[p] & 0x03) != 0;
}

// ---- Eye values -----------------------------------------------------------------

int EyeWeightOfStrongPoint(int p, int sign) {
    int threes = 0, fives = 0;
    for (int offset : kNeighbourOffset) {
        const int q = p + offset;
        if (!OnBoard(q))
            continue;
        const int v = sign * eng.influence[q];
        if (v >= 6)
            return 6;
        if (v == 4)
            return 0;
        threes += v == 3 ? 1 : 0;
        fives += v == 5 ? 1 : 0;
    }
    if (threes <= fives)
        return 12;
    return threes == fives + 1 ? 9 : 6;
}

void SetEyeValues() {
    for (int p = kLastPoint; p >= 1; --p) {
        if (!OnBoard(p) || eng.eyeValueMap[p] != 0)
            continue;
        const int influence = eng.influence[p];
        if (influence == 6 || influence == -6) {
            eng.eyeValueMap[p] =
                static_cast<uint8_t>(EyeWeightOfStrongPoint(p, influence > 0 ? 1 : -1));
            continue;
        }
        const uint8_t chain = StoneChain(p);
        if (chain != 0 && chain < kFirstVirtualChain && (eng.chains.status[chain] & 0x04) != 0 &&
            (influence == 5 || influence == -5))
            eng.eyeValueMap[p] = 6;
    }
}

} // namespace

void EvaluateBoundaries() {
    SetEyeValues();
    std::fill(work.evaluated.frame(), work.evaluated.frame() + kWholeBoard, 0);
    for (int p = kLastPoint; p >= 1; --p) {
        if (!OnBoard(p) || work.evaluated[p] != 0)
            continue;
        work.evaluated[p] = 1;
        if (Evaluable(p))
            EvaluatePoint(p);
    }
}

} // namespace engine::life
