// Module 17: the first-line shape test. For a first-line candidate with an
// opposing stone directly inward and both edge points beside it empty, the points
// along the edge become further candidates of the move generator.
#include "board/EngineState.h"
#include "commands/EngineDispatch.h"

namespace engine {

namespace {

// Contents of a code cell once the colours are read from the side to move.
constexpr uint8_t kEmpty = 0, kOwn = 1, kOther = 2, kOff = 3;

// Cells of the turned frame, with the edge below the point.
constexpr int kW = 0, kN = 1, kE = 2, kS = 3;
constexpr int kNW = 5, kNE = 6;
constexpr int kW2 = 8, kE2 = 10;
constexpr int kKnightW = 13, kKnightE = 16; // (-2,-1) and (+2,-1)
constexpr int kW3 = 20, kE3 = 22;

constexpr uint16_t kOrdinaryMark = 0xFE00;
constexpr uint16_t kShapeMark = 0x7E00;

constexpr uint8_t kCornerClass = 0, kFirstLineClass = 1;

// Only the cells out to distance 3 are read from the code.
uint8_t CellContent(int k) {
    return k < 24 ? eng.loadedCode.Cell(k) : kOff;
}

bool OtherOrOff(int k) {
    return CellContent(k) == kOther || CellContent(k) == kOff;
}

void Turn() {
    CallSlot(125);
    eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
}

int CellPoint(int p, int k) {
    return CallSlot(130, p, k).value;
}

// Liberties of the chain at a cell; an empty cell or the edge gives 0.
int Probe(int p, int k) {
    const EngineResult content = CallSlot(150, p, k);
    return content.order > 0 ? (content.value2 & 0xFF) : 0;
}

bool StrongOther(int p, int k) {
    return CellContent(k) == kOther && Probe(p, k) > 2;
}

bool GroupWithoutDanger(int p, int k) {
    return CallSlot(146, p, k).order < 0;
}

void Propose(int p, int k, uint16_t mark) {
    if (eng.answerCount >= kAnswerListCapacity)
        return;
    const auto point = static_cast<uint16_t>(CellPoint(p, k) & 0x1FF);
    eng.answerList[eng.answerCount++] = static_cast<uint16_t>(point | mark);
}

// Proposes the edge point on one side when the far side of the shape is closed:
// the knight point, the point three along, or a group out of danger at the diagonal.
void ProposeSide(int p, int side, int knight, int three, int diagonal) {
    if (OtherOrOff(knight))
        Propose(p, side, OtherOrOff(three) ? kShapeMark : kOrdinaryMark);
    else if (OtherOrOff(three) || GroupWithoutDanger(p, diagonal))
        Propose(p, side, kOrdinaryMark);
}

void LeftSide(int p) {
    if (CellContent(kNW) != kOwn || Probe(p, kNW) < 2)
        return;
    if (StrongOther(p, kW2))
        return;
    ProposeSide(p, kW, kKnightW, kW3, kNW);
}

void TestShape(int p) {
    if (CellContent(kW) != kEmpty || CellContent(kN) != kOther || CellContent(kE) != kEmpty)
        return;
    if (Probe(p, kN) < 2)
        return;
    if (CellContent(kNE) == kOwn) {
        const int ne = Probe(p, kNE);
        if (ne < 2)
            return;
        if (ne == 2) {
            if (CellContent(kNW) == kOwn) {
                if (Probe(p, kNW) < 2)
                    return;
                if (CellContent(kW2) != kOff)
                    Propose(p, kW, kOrdinaryMark);
            }
            if (CellContent(kE2) != kOff)
                Propose(p, kE, kOrdinaryMark);
            return;
        }
        if (!StrongOther(p, kE2))
            ProposeSide(p, kE, kKnightE, kE3, kNE);
        LeftSide(p);
        return;
    }
    if (CellContent(kNW) != kOwn)
        return;
    const int nw = Probe(p, kNW);
    if (nw < 2)
        return;
    if (nw == 2) {
        if (CellContent(kW2) != kOff)
            Propose(p, kW, kOrdinaryMark);
        return;
    }
    LeftSide(p);
}

EngineResult TestFirstLineShape(EngineArgs in) {
    const int p = in.a;
    if (p < 1 || p > kLastPoint)
        return Accepted();
    if (eng.sideToMove == 2)
        CallSlot(126);
    eng.viewOrientation = 4;
    const uint8_t pointClass = eng.pointClass[p];
    if (pointClass == kCornerClass)
        return Accepted();
    if (pointClass != kFirstLineClass) {
        for (int turn = 0; turn < 4; ++turn)
            Turn();
        return Accepted();
    }
    // A first-line point whose code shows no edge in any orientation has no shape.
    for (int turn = 0; CellContent(kS) != kOff; ++turn) {
        if (turn == 3)
            return Accepted();
        Turn();
    }
    TestShape(p);
    return Accepted();
}

} // namespace

void RegisterEngineModule17() {
    static constexpr SlotEntry kEntries[] = {
        {219, TestFirstLineShape},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
