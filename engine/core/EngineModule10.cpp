// Module 10: the empty-point evaluator. Every empty point that leans to one side is
// looked at in up to four views of its neighbourhood code; the local eye shape gives
// an eye value per point, rewritten influence and key points per group.
// Built so far: the frame, the shared procedures, the corner evaluator and the inner
// evaluator (its weak-side and liberty rows and the one-open-knight mouth case still
// find nothing). First-line points find nothing yet, and second-line points are left
// to the evaluator until their own rows exist.
#include "engine/core/EngineDispatch.h"
#include "engine/core/EngineState.h"

namespace engine {

namespace {

// Cell contents in the view.
constexpr uint8_t kEmpty = 0, kOwn = 1, kOther = 2, kOff = 3;
constexpr uint8_t kSelf = 0xFF;  // the relative code of the point itself

// Point classes.
constexpr uint8_t kCornerClass = 0, kFirstLineClass = 1, kSecondLineClass = 2;

// Chain states of dispatch slot 136.
constexpr int32_t kSettled = 1, kMarked = 2;

// Area mark fields: each one bit per colour.
constexpr uint8_t kFieldA = 0x03, kFieldB = 0x0C, kFieldC = 0x30, kFieldD = 0xC0;

// The relative code of (a, b) in the view: a steps right, b steps up.
constexpr uint8_t CodeOf(int a, int b) {
    for (int k = 0; k < kRelativeCodes; ++k)
        if (kRelativeDx[k] == a && kRelativeDy[k] == -b)
            return static_cast<uint8_t>(k);
    return kSelf;
}

// A position relative to the evaluated point, mirrored left-right when m is -1.
struct Pos {
    int a, b;
};

class View {
public:
    explicit View(int p, int mirror = 1) : p_(p), m_(mirror) {}

    uint8_t Code(Pos q) const { return CodeOf(q.a * m_, q.b); }
    int Point(Pos q) const { return CallSlot(129, p_, Code(q)).value; }
    int P() const { return p_; }
    int Mirror() const { return m_; }

    // The content of a code cell (positions within the 36 cells of the code).
    uint8_t Cell(Pos q) const {
        const int k = Code(q);
        const CodeWorkingForm& form = eng.loadedCode;
        if (k < 12)
            return static_cast<uint8_t>((form.inner >> (2 * k)) & 3);
        if (k < 20)
            return static_cast<uint8_t>((form.outer >> (2 * ((k - 12 + 1) & 7))) & 3);
        if (k < 24)
            return static_cast<uint8_t>((form.distance3 >> (2 * (k - 20))) & 3);
        if (k < 32)
            return static_cast<uint8_t>((form.outer >> (16 + 2 * ((k - 24 + 1) & 7))) & 3);
        if (k < 36)
            return static_cast<uint8_t>((form.inner >> (24 + 2 * (k - 32))) & 3);
        return kOff;
    }
    bool Is(Pos q, uint8_t content) const { return Cell(q) == content; }
    bool Own(Pos q) const { return Is(q, kOwn); }
    bool Other(Pos q) const { return Is(q, kOther); }
    bool Empty(Pos q) const { return Is(q, kEmpty); }
    bool Off(Pos q) const { return Is(q, kOff); }
    bool OwnOrOff(Pos q) const { return Own(q) || Off(q); }
    bool OtherOrOff(Pos q) const { return Other(q) || Off(q); }
    bool EmptyOrOther(Pos q) const { return Empty(q) || Other(q); }
    bool EmptyOrOwn(Pos q) const { return Empty(q) || Own(q); }

    int Infl(Pos q) const { return CallSlot(138, p_, Code(q)).value; }
    int StoredInfl(Pos q) const { return CallSlot(137, p_, Code(q)).value; }
    int Libs(Pos q) const { return CallSlot(135, p_, Code(q)).value; }
    int Stones(Pos q) const { return CallSlot(134, p_, Code(q)).value; }
    int32_t State(Pos q) const { return CallSlot(136, p_, Code(q)).value2; }
    uint8_t Group(Pos q) const { return static_cast<uint8_t>(CallSlot(145, p_, Code(q)).value); }
    uint8_t Class(Pos q) const { return static_cast<uint8_t>(CallSlot(144, p_, Code(q)).value); }
    uint8_t Marks(Pos q) const { return eng.areaMark[Point(q)]; }
    bool Field(Pos q, uint8_t field) const { return (Marks(q) & field) != 0; }
    // A play of the own (1) or the other (2) side in the view.
    EngineResult Play(Pos q, int colour) const { return CallSlot(147, p_, Code(q), colour); }

private:
    int p_;
    int m_;
};

constexpr Pos kP{0, 0};

// Outcome bundles.
void SetInf(int point, int value) { CallSlot(143, point, kSelf, value); }
void SetEye(int point, uint8_t value) {
    if (point >= 0 && point <= kLastPoint)
        eng.eyeValueMap[point] = value;
}
void Mark(int point) {
    if (point >= 0 && point <= kLastPoint)
        eng.evaluatedMarks[point] = 1;
}
void Full(int point) { SetInf(point, 8); SetEye(point, 12); }
void ThreeQuarter(int point) { SetInf(point, 7); SetEye(point, 9); }
void Half(int point) { SetInf(point, 4); SetEye(point, 6); }
void Quarter(int point) { SetInf(point, 4); SetEye(point, 4); }

bool RecordsFit(int count) {
    return eng.keyPointEnd + 4 * count <= 4 * kKeyPointCapacity;
}

void WriteKey(int point, uint8_t group, uint8_t kind) {
    uint8_t* record = eng.keyPoints + eng.keyPointEnd;
    record[0] = static_cast<uint8_t>(point & 0xFF);
    record[1] = static_cast<uint8_t>((point >> 8) & 0xFF);
    record[2] = group;
    record[3] = kind;
    eng.keyPointEnd = static_cast<uint16_t>(eng.keyPointEnd + 4);
}

void Key(int point, uint8_t group, uint8_t kind) {
    if (RecordsFit(1))
        WriteKey(point, group, kind);
}

// Two records written together, or none.
bool KeyPair(int first, uint8_t firstKind, int second, uint8_t secondKind, uint8_t group) {
    if (!RecordsFit(2))
        return false;
    WriteKey(first, group, firstKind);
    WriteKey(second, group, secondKind);
    return true;
}

// The eye value by fields C and D once field A and B are known clear.
void SettleUnhalved(int point) {
    const uint8_t marks = eng.areaMark[point];
    if (marks & kFieldC) {
        SetEye(point, 8);
        SetInf(point, 4);
    } else if (marks & kFieldD) {
        SetEye(point, 9);
        SetInf(point, 7);
    } else {
        Full(point);
    }
}

void SettleHalved(int point) {
    const uint8_t marks = eng.areaMark[point];
    SetInf(point, 4);
    SetEye(point, (marks & kFieldC) ? 4 : (marks & kFieldD) ? 5 : 6);
}

void SettleEyePoint(int point) {
    const uint8_t marks = eng.areaMark[point];
    if (marks & kFieldA)
        return;
    if (marks & kFieldB)
        SettleHalved(point);
    else
        SettleUnhalved(point);
}

// The other stone of a two-stone chain: west, north, east, else south.
int OtherStoneOf(int y) {
    const uint8_t chain = eng.board[y];
    for (int offset : {-1, -kFrameWidth, 1})
        if (eng.board[y + offset] == chain)
            return y + offset;
    return y + kFrameWidth;
}

// An opponent stone at y next to P; twoLiberties handles a single stone with the
// liberties P and one more.
template <typename TwoLiberties>
void CaptureStoneShape(const View& v, Pos y, TwoLiberties twoLiberties) {
    if (v.State(y) != kMarked)
        return;
    const int stones = v.Stones(y);
    const int libs = v.Libs(y);
    const int point = v.Point(y);
    if (stones > 2)
        return;
    if (stones == 2) {
        if (libs == 1)
            SettleEyePoint(v.Infl(y) == 9 ? OtherStoneOf(point) : point);
        return;
    }
    if (libs == 1)
        SettleEyePoint(point);
    else if (libs == 2)
        twoLiberties();
}

int LibertiesOfPoint(int point) { return eng.chains.liberties[eng.board[point] & 0x7F]; }

// Opponent stone y with the liberties P and l; d the own stone beyond l, s2 the own
// chain beside P, g the group of the keys.
void TwoLibertyCapture(const View& v, Pos y, Pos l, Pos d, Pos s2, uint8_t g) {
    const int lp = v.Point(l), pp = v.P(), yp = v.Point(y);
    Mark(lp);
    const bool lField = (eng.areaMark[lp] & kFieldA) != 0;
    const bool pField = (eng.areaMark[pp] & kFieldA) != 0;
    const bool s2Strong = LibertiesOfPoint(v.Point(s2)) >= 2;
    const bool dStrong = LibertiesOfPoint(v.Point(d)) >= 2;
    if (!lField && !pField) {
        Full(yp);
        return;
    }
    // L keeps a key unless P alone is exposed and S2 is weak; P likewise with D.
    const bool keyL = (lField && !pField) || s2Strong;
    const bool keyP = (pField && !lField) || dStrong;
    if (!keyL && !keyP) {
        SetInf(yp, 9);
        return;
    }
    if (keyL && keyP)
        KeyPair(lp, 0x22, pp, 0x22, g);
    else
        Key(keyL ? lp : pp, g, 0x22);
    Half(yp);
}

// The simple form: a key at L when its field A is set, else a full eye at Y.
void SimpleTwoLibertyCapture(const View& v, Pos y, Pos l) {
    const int lp = v.Point(l), yp = v.Point(y);
    Mark(lp);
    if (eng.areaMark[lp] & kFieldA) {
        Half(yp);
        Key(lp, v.Group(y), 0x22);
    } else {
        Full(yp);
    }
}

enum class Exposure { Open, HalfOpen, Closed };

// How open the right-hand side of P is (mirrored with the view).
Exposure SideExposure(const View& v, bool withZeroStep) {
    const int infl = v.Infl({1, 0});
    if (withZeroStep && infl == 0)
        return Exposure::Open;
    if (infl >= 3 || v.OwnOrOff({2, 1}))
        return Exposure::Closed;
    if (v.Other({2, 1}))
        return v.State({2, 1}) == kSettled ? Exposure::Open : Exposure::Closed;
    if (v.OtherOrOff({3, 1}))
        return v.State({3, 1}) == kSettled ? Exposure::Open : Exposure::Closed;
    if (v.OwnOrOff({2, 2}) && v.Libs({2, 2}) >= 2)
        return Exposure::Closed;
    return Exposure::HalfOpen;
}

// ---- Corner evaluator ----------------------------------------------------------

void CornerEmptyBeside(const View& v) {
    const int p = v.P();
    const int beside = v.Point({1, 0});
    auto keyBeside = [&](uint8_t group, uint8_t kind) { Key(beside, group, kind); };
    if (v.Other({1, 1}))
        return;
    if (v.Own({1, 1})) {
        if (v.Own({2, 0})) {
            Mark(beside);
            if (v.Field({1, 0}, kFieldA))
                Quarter(p);
            else
                Full(p);
            return;
        }
        if (v.Empty({2, 0}) && v.Own({2, 1}) && v.Own({3, 0})) {
            const int far = v.Point({2, 0});
            Mark(beside);
            Mark(far);
            if (!v.Field({2, 0}, kFieldA) && v.StoredInfl({2, 0}) != 0) {
                SettleEyePoint(far);
                if (!v.Field({2, 0}, kFieldB))
                    keyBeside(v.Group({1, 0}), 0x22);
                Half(p);
            } else {
                Full(p);
            }
            return;
        }
        if (v.Empty({2, 0})) {
            Mark(beside);
            if (v.Infl({2, 0}) >= 6)
                return;
            if (v.OwnOrOff({2, 1})) {
                Full(p);
                return;
            }
            switch (SideExposure(v, false)) {
            case Exposure::Open: Half(p); break;
            case Exposure::HalfOpen: ThreeQuarter(p); break;
            case Exposure::Closed:
                if (v.Infl({2, 1}) >= 3)
                    break;
                if (v.OwnOrOff({3, 1}) || v.OwnOrOff({3, 0}))
                    Quarter(p);
                else
                    Full(p);
                break;
            }
            return;
        }
        if (v.Other({2, 0})) {
            Mark(beside);
            const int stones = v.Stones({2, 0});
            const int infl = v.Infl({2, 0});
            if (v.State({2, 0}) == kSettled || stones == 1)
                Half(p);
            else if (infl != 6)
                Full(p);
            else if (stones == 2 && v.Libs({2, 0}) == 1)
                Half(p);
        }
        return;
    }
    // (1,1) empty.
    if (!(v.Own({1, 2}) && v.Own({2, 1})))
        return;
    const int diagonal = v.Point({1, 1});
    auto closedDiagonal = [&] {
        Mark(beside);
        Mark(diagonal);
        if (v.Field({1, 1}, kFieldA) || v.StoredInfl({1, 1}) == 0) {
            Full(p);
            return;
        }
        SettleEyePoint(diagonal);
        Half(p);
        if (!v.Field({1, 1}, kFieldB))
            keyBeside(v.Group(kP), 0x22);
    };
    if (v.Own({2, 0})) {
        closedDiagonal();
        return;
    }
    if (!v.Empty({2, 0}))
        return;
    const int infl = v.Infl({2, 0});
    if (infl >= 6)
        return;
    if (infl >= 3) {
        closedDiagonal();
        return;
    }
    Mark(beside);
    Mark(diagonal);
    if (v.Field({1, 1}, kFieldA) || v.StoredInfl({1, 1}) == 0) {
        ThreeQuarter(p);
    } else if (v.Field({1, 1}, kFieldB)) {
        Full(p);
    } else {
        SetInf(p, 7);
        Half(diagonal);
        SetEye(p, 9);
        keyBeside(v.Group(kP), 0x33);
    }
}

// Stated for the view with (-1,0) off the board; mirrored when (1,0) is.
void EvaluateCorner(const View& v) {
    const int p = v.P();
    const Pos above{0, 1}, beside{1, 0};
    if (v.Own(above) && v.Own(beside)) {
        eng.doneFlag = 1;
        if (v.Play(kP, 2).refused)
            SettleEyePoint(p);
        return;
    }
    if (v.Other(above)) {
        if (v.State(above) == kMarked && v.Empty(beside) && v.Own({1, 1}) && v.Own({0, 2}) &&
            v.Own({2, 0}) && v.Other({1, 2}) && v.Own({2, 1}) && v.Other({3, 1}) &&
            v.State({1, 2}) == kSettled) {
            SetInf(p, 9);
            Half(v.Point(beside));
            Mark(v.Point(beside));
            Key(p, v.Group(kP), 0x22);
        }
        return;
    }
    if (!v.Own(above))
        return;
    if (v.Other(beside)) {
        eng.doneFlag = 1;
        CaptureStoneShape(v, beside, [&] {
            if (v.Empty({2, 0})) {
                if (v.Own({1, 1}) && v.Own({2, 1}) && v.Own({3, 0}))
                    SimpleTwoLibertyCapture(v, beside, {2, 0});
            } else if (v.Empty({1, 1}) && v.Own({2, 0}) && v.Own({1, 2}) && v.Own({2, 1})) {
                SimpleTwoLibertyCapture(v, beside, {1, 1});
            }
        });
        return;
    }
    if (v.Empty(beside)) {
        eng.doneFlag = 1;
        CornerEmptyBeside(v);
    }
}

// ---- Inner evaluator -------------------------------------------------------------

void InnerCaptureRows(const View& v) {
    const int p = v.P();
    const Pos y{0, 1};
    const bool pFieldA = v.Field(kP, kFieldA);
    // Y with no own stone beyond its other liberty l.
    auto openCapture = [&](int l) {
        Mark(l);
        if (pFieldA) {
            Half(v.Point(y));
            Key(p, v.Group(y), 0x22);
        } else {
            Full(v.Point(y));
        }
    };
    CaptureStoneShape(v, y, [&] {
        if (v.Empty({0, 2})) {
            if (v.Own({-1, 1}) && v.Own({1, 1}) && v.Own({-1, 2}) && v.Own({1, 2})) {
                if (v.Own({0, 3}))
                    TwoLibertyCapture(v, y, {0, 2}, {0, 3}, {0, -1}, v.Group({-1, 0}));
                else if (v.Off({0, 3}))
                    openCapture(v.Point({0, 2}));
            }
            return;
        }
        auto sideShape = [&](const View& w) {
            return w.Own({-1, 1}) && w.Empty({1, 1}) && w.Own({0, 2}) && w.Own({1, 2});
        };
        const View views[2] = {View(p, 1), View(p, -1)};
        for (const View& w : views)
            if (sideShape(w) && w.Own({2, 1})) {
                TwoLibertyCapture(w, y, {1, 1}, {2, 1}, {0, -1}, w.Group({-1, 0}));
                return;
            }
        for (const View& w : views)
            if (sideShape(w) && w.Off({2, 1})) {
                openCapture(w.Point({1, 1}));
                return;
            }
    });
}

// Settle P halved with the mouth's key, when the mouth is not already held.
void MouthKeyUnlessHeld(const View& v) {
    if (v.Infl({0, 1}) > 3 || v.Field(kP, kFieldA | kFieldB))
        return;
    SettleHalved(v.P());
    Key(v.Point({0, 1}), v.Group({0, -1}), 0x22);
}

// An opponent chain at q beside the mouth, (0,1) already marked: settles P, keys the
// mouth, or leaves it; keyGroup is the group of the key.
void MouthOpponentChain(const View& v, Pos q, uint8_t keyGroup) {
    Mark(v.Point({0, 1}));
    const int stones = v.Stones(q);
    const int infl = v.Infl(q);
    const bool settled = v.State(q) == kSettled;
    const bool goOn = settled || stones == 1 || (stones == 2 && infl == 6 && v.Libs(q) == 1);
    if (!goOn) {
        if (stones >= 2 && infl != 6)
            SettleEyePoint(v.P());
        return;
    }
    if (v.Field(kP, kFieldB))
        return;
    SettleHalved(v.P());
    if (settled || v.Field(q, kFieldA))
        Key(v.Point({0, 1}), keyGroup, 0x22);
}

void MouthBothDiagonals(const View& v) {
    const int p = v.P();
    const Pos mouth{0, 1}, far{0, 2};
    const bool pFieldB = v.Field(kP, kFieldB);
    if (v.Own(far)) {
        if (!pFieldB) {
            if (v.Field(mouth, kFieldA)) {
                Mark(v.Point(mouth));
                SettleHalved(p);
            } else if (!v.Field(mouth, kFieldB)) {
                Mark(v.Point(mouth));
                SettleUnhalved(p);
            }
            return;
        }
        Mark(v.Point(mouth));
        if (v.Field(mouth, kFieldA))
            SetInf(p, 3);
        // The weak-side and liberty rows find nothing yet.
        return;
    }
    if (v.Empty(far) && v.Own({-1, 2}) && v.Own({1, 2}) && v.Own({0, 3})) {
        const int farPoint = v.Point(far);
        if (v.StoredInfl(far) == 0 || v.Field(far, kFieldA)) {
            Mark(farPoint);
            SettleEyePoint(p);
        } else if (v.Field(far, kFieldB)) {
            Mark(farPoint);
            Full(v.Point(mouth));
            Mark(v.Point(mouth));
        } else if (!pFieldB) {
            Mark(farPoint);
        }
        return;
    }
    if (v.Other(far)) {
        MouthOpponentChain(v, far, v.Group({-1, 0}));
        return;
    }
    if (!v.Empty(far) || v.Infl(far) == 6)
        return;
    const Pos left{-1, 2}, right{1, 2};
    const bool leftHeld = v.OwnOrOff(left), rightHeld = v.OwnOrOff(right);
    if ((leftHeld && rightHeld) || (leftHeld && v.Empty(right)) || (rightHeld && v.Empty(left))) {
        SettleEyePoint(p);
        return;
    }
    if (v.Empty(left) && v.Empty(right)) {
        if (v.Infl(far) >= 6 || v.Infl(left) >= 6 || v.Infl(right) >= 6)
            return;
        if (!pFieldB)
            ThreeQuarter(p);
        return;
    }
    for (int m : {1, -1}) {
        const View w(p, v.Mirror() * m);
        if (!(w.Other(left) && w.OwnOrOff(right)))
            continue;
        Mark(w.Point(mouth));
        const uint8_t flank = w.Mirror() == 1 ? eng.flankLibertiesW : eng.flankLibertiesE;
        const EngineResult play = w.Play(far, 2);
        if (flank == 2 && !play.refused && play.value > 2) {
            if (pFieldB) {
                SetInf(p, 3);
            } else {
                SettleHalved(p);
                Key(w.Point(mouth), w.Group({-1, 0}), 0x22);
            }
        } else {
            SettleEyePoint(p);
        }
        return;
    }
    // One knight point opponent and the other empty: not built yet, finds nothing.
}

void MouthRows(const View& v) {
    const int p = v.P();
    const Pos left{-1, 1}, right{1, 1};
    if (!v.Own(left) && !v.Own(right)) {
        if (v.EmptyOrOther(left) && v.EmptyOrOther(right))
            MouthKeyUnlessHeld(v);
        return;
    }
    if (v.Own(left) && v.Own(right)) {
        MouthBothDiagonals(v);
        return;
    }
    for (int m : {1, -1}) {
        const View w(p, v.Mirror() * m);
        if (!w.Own(left))
            continue;
        if (w.Other(right)) {
            if (w.Own({0, 2}))
                MouthOpponentChain(w, right, w.Group({-1, 0}));
            else
                MouthKeyUnlessHeld(w);
            return;
        }
        if (w.Empty(right)) {
            if (w.Own({0, 2}) && w.Own({1, 2}) && w.Own({2, 1})) {
                const int diagonal = w.Point(right);
                if (w.StoredInfl(right) == 0 || w.Field(right, kFieldA)) {
                    Mark(diagonal);
                    SettleEyePoint(p);
                } else if (w.Field(right, kFieldB)) {
                    Mark(diagonal);
                    Full(w.Point({0, 1}));
                    Mark(w.Point({0, 1}));
                } else if (!w.Field(kP, kFieldB)) {
                    Mark(diagonal);
                }
            } else if (w.Own({0, 2}) && w.Infl(right) < 6) {
                SettleEyePoint(p);
            }
            return;
        }
    }
}

void EvaluateInner(const View& v) {
    const Pos below{0, -1}, left{-1, 0}, above{0, 1}, right{1, 0};
    if (!v.Own(below) || v.State(below) == kMarked)
        return;
    eng.flankLibertiesS = static_cast<uint8_t>(v.Libs(below));
    if (v.Own(left) && v.Own(above) && v.Own(right)) {
        eng.doneFlag = 1;
        SettleEyePoint(v.P());
        return;
    }
    if (!(v.Own(left) && v.Own(right)))
        return;
    eng.doneFlag = 1;
    if (v.State(left) == kMarked || v.State(right) == kMarked)
        return;
    eng.flankLibertiesW = static_cast<uint8_t>(v.Libs(left));
    eng.flankLibertiesE = static_cast<uint8_t>(v.Libs(right));
    if (v.Other(above))
        InnerCaptureRows(v);
    else if (v.Empty(above) && !v.Field(kP, kFieldA))
        MouthRows(v);
}

// ---- Entry ---------------------------------------------------------------------

void Turn() {
    CallSlot(125);
    eng.viewOrientation = static_cast<uint8_t>(eng.viewOrientation - 1);
}

// Runs an evaluator in up to four views; true when one of them set the done flag.
template <typename Evaluate> bool RunViews(int p, Evaluate evaluate) {
    for (int view = 0; view < 4; ++view) {
        evaluate(View(p));
        if (eng.doneFlag)
            return true;
        Turn();
    }
    return false;
}

void EvaluatePoint(int p) {
    CallSlot(124, p);
    eng.viewOrientation = 4;
    eng.viewColourSwap = 0;
    eng.doneFlag = 0;
    if (eng.influence[p] < 0)
        CallSlot(126);
    const uint8_t pointClass = eng.pointClass[p];
    if (pointClass == kCornerClass) {
        RunViews(p, [](const View& v) {
            if (!v.Off({0, -1}))
                return;
            if (v.Off({-1, 0}))
                EvaluateCorner(v);
            else if (v.Off({1, 0}))
                EvaluateCorner(View(v.P(), -1));
        });
        return;
    }
    // First-line and second-line rows are not built yet: those points find nothing.
    if (pointClass == kFirstLineClass || pointClass == kSecondLineClass)
        return;
    RunViews(p, [](const View& v) { EvaluateInner(v); });
}

EngineResult EvaluateEmptyPoints(EngineArgs) {
    for (uint8_t& mark : eng.evaluatedMarks)
        mark = 0;
    eng.keyPointEnd = 0;
    for (int p = kLastPoint; p >= 1; --p) {
        if (eng.board[p] != 0)
            continue;
        const uint8_t covered = eng.evaluatedMarks[p];
        eng.evaluatedMarks[p] = 1;
        const int8_t influence = eng.influence[p];
        if (covered || influence == 0 || influence == 2 || influence == -2)
            continue;
        EvaluatePoint(p);
    }
    return Accepted();
}

} // namespace

void RegisterEngineModule10() {
    static constexpr SlotEntry kEntries[] = {
        {152, EvaluateEmptyPoints},
    };
    RegisterSlots(kEntries);
}

} // namespace engine
