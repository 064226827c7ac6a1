// Module 2: move value arithmetic. The move generator ranks points by one signed
// word per point, computed from the two colours' move maps (0x20 neutral) and the
// tactical, base, threat and trial value maps of each colour.
#pragma once

#include "commands/EngineDispatch.h"

#include <cstdint>

namespace engine {

constexpr uint8_t kNeutralValue = 0x20;
// Point flag map bits of the two move-value caches.
constexpr uint8_t kMoveValueCached = 0x04;
constexpr uint8_t kDeepMoveValueCached = 0x08;

struct ValueModifierSet {
    int m1 = 0;
    int m2 = 0;
    int bias = 0;
};

int ScaleUp(int v, int m);
int ScaleDown(int v, int m, int bias);
int ScaleValue(int v, int m, int bias);
// ScaleValue of (a, m1), the ko variant flag cleared, then of (b, m2).
void ScaleValuePair(int a, int m1, int b, int m2, int bias, int& first, int& second);
int MixValues(int x, int y);

int MoveValue(int p);
int DeepMoveValue(int p);
int KoMoveValue(int p, int given);

// The side's own move-map value at p after a trial play there for the side.
int SelfAtariAdjust(int p, uint8_t side, int own);
// The own value raised towards the side's threat value at p, and the other
// colour's value raised towards its threat value.
int RaiseOwn(int p, uint8_t side, int own, int other);
int RaiseOther(int p, uint8_t side, int own, int other);
ValueModifierSet ValueModifiers(int p, uint8_t side);
ValueModifierSet InfluenceModifiers(int p, uint8_t side);
// ValueModifiers from its inputs: the tactical values x (own) and mixed, whether
// the point dropped below its base value, with the saved-influence penalty read
// at `penaltyPoint`.
ValueModifierSet ComposeModifiers(int p, uint8_t side, int x, int mixed, bool dropped,
                                  int penaltyPoint);

// The last step of every move value: the value of the move's best answer pair
// (EngineAnswerCheck.cpp).
int AnswerCheck(int p, int value);
EngineResult AddCandidatePairFlagged(EngineArgs firstAndSecond);
EngineResult AddCandidatePair(EngineArgs firstSecondAndKind);

// Signed per-colour views of the value maps.
int OwnMoveMapValue(int p, uint8_t side);
int TacticalValue(int p, uint8_t colour);
int BaseValue(int p, uint8_t colour);
// The saved influence at p from the colour's side: 4 or more with an odd number
// of set bits marks a point the side should not fill.
int SavedInfluenceFor(int p, uint8_t colour);
bool OddStrongInfluence(int i);

EngineResult ScaleValuePairSlot(EngineArgs valuesAndModifiers);
EngineResult ScaleDownSlot(EngineArgs valueModifierAndBias);

} // namespace engine
