#pragma once

#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <tuple>

// A chess bean until that game's rooms come: no such room is ever open, so
// every receiver does nothing, as a receiver does for a room that is not open.
template <class Bean> class TZQChessNoRoomTrsBean : public Bean {
public:
    using Rule = typename Bean::Rule;
    using Move = typename Bean::Move;
    using Stone = typename Bean::Stone;
    using Mark = typename Bean::Mark;
    using QPRow = typename Bean::QPRow;
    using VRRow = typename Bean::VRRow;
    using Vid = typename Bean::Vid;
    using SgfUn = typename Bean::SgfUn;

#define ZQ_CHESS_IGNORE_RECEIVER(name, params, args)                                               \
    void name params override {                                                                    \
        std::ignore = std::forward_as_tuple args;                                                  \
    }
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_CHESS_IGNORE_RECEIVER)
#undef ZQ_CHESS_IGNORE_RECEIVER
};
