// The library's own Go board beside the engine: a bordered integer board with
// flood fills that mark cells by adding 10, captures, a simple ko rule and undo.
#pragma once

#include "engine/ROAD.h"

#include <array>

namespace vantor {

class CJudgeBoard {
public:
    static constexpr int kCells = 421;
    static constexpr int kOff = -1;
    static constexpr int kMark = 10;

    CJudgeBoard() { Reset(); }

    static void SetSize(int size);
    void Reset();
    void ClearPoints();
    void CopyTo(CJudgeBoard& other) const { other = *this; }
    void Assign(const CJudgeBoard& other) { *this = other; }
    int CountDifferences(const CJudgeBoard& other) const;
    void SwapColours();

    void Play(ROAD& record);
    void Undo(const ROAD& record);
    int IsLegal(XY p, int colour);
    int TryMove(XY p, int colour);

    int CountIfCaptured(XY p);
    int IsCapturable(XY p);
    int MarkChain(XY p);
    int ChainSizeAt(XY p);
    int MarkChainAndLiberties(XY p);
    int ClearMarks();
    int CountLiberties(XY p);
    int CountLiberties(const XYList& chain);
    int CollectLiberties(XY p, CGroup& out);
    int CollectLiberties(const XYList& chain, CGroup& out);
    int CaptureAround(XY p, CGroup& out);
    int CollectMarked(XYList& out);
    int RemoveStones(const XYList& points);
    int FillPoints(const XYList& points, int value);
    void FillEmpty(const CGroup& group);

    int CountNeighbours(XY p, int value) const;
    int CountDiagonals(XY p, int value) const;
    int CountAround(XY p, int value) const;
    int CountAroundOrEdge(XY p, int value) const;
    int CountNeighboursWithEdges(XY p, int value) const;
    bool HasOnlyOwnEyeLiberty(XY p) const;
    int MaxValue() const;
    int MinValue() const;

    int& At(XY p) { return cells[static_cast<std::size_t>(p.Cell())]; }
    int At(XY p) const { return cells[static_cast<std::size_t>(p.Cell())]; }

    std::array<int, kCells> cells{};
    XY koPoint;
    int koTryFlag = 0;
    int floodColour = 0;

private:
    // The cells one flood marked, at most every cell: kept on the stack, as most
    // floods stop at their first liberty.
    struct FloodTrail {
        std::array<XY, kCells> cells;
        int count = 0;
    };

    int CountIfCapturedFrom(XY p, FloodTrail& visited);
    template <typename Fn> void ForEachPlayable(Fn fn) const;
};

} // namespace vantor
