#pragma once

#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQChessBeanTypes.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <tuple>

// A chess bean until that game's rooms come: no such room is ever open, so
// every receiver does nothing, as a receiver does for a room that is not open.
template <class Bean> class TZQChessNoRoomTrsBean : public Bean {
public:
    ZQ_CHESS_BEAN_TYPES(Bean)

#define ZQ_CHESS_IGNORE_RECEIVER(name, params, args)                                               \
    void name params override {                                                                    \
        std::ignore = std::forward_as_tuple args;                                                  \
    }
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_CHESS_IGNORE_RECEIVER)
#undef ZQ_CHESS_IGNORE_RECEIVER
};
