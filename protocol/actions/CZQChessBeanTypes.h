#pragma once

// The record types of a chess bean under their short names, for a class
// template working on the bean: the names of a dependent base or member are
// not found by their short names otherwise.
#define ZQ_CHESS_BEAN_TYPES(Bean)                                                                  \
    using Rule = typename Bean::Rule;                                                              \
    using Move = typename Bean::Move;                                                              \
    using Stone = typename Bean::Stone;                                                            \
    using Mark = typename Bean::Mark;                                                              \
    using QPRow = typename Bean::QPRow;                                                            \
    using VRRow = typename Bean::VRRow;                                                            \
    using Vid = typename Bean::Vid;                                                                \
    using SgfUn = typename Bean::SgfUn;
