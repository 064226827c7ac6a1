// One chain of stones taken from a judging board, with its colour.
#pragma once

#include "engine/CGroup.h"
#include "engine/CJudgeBoard.h"

namespace vantor {

struct CStrn : CGroup {
    CStrn() = default;
    CStrn(CJudgeBoard& board, XY stone) { Take(board, stone); }
    // The point must hold a stone; otherwise std::out_of_range.
    void Take(CJudgeBoard& board, XY stone);
};

} // namespace vantor
