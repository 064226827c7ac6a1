/*
 * Builds each chess game's family from play, lesson and broadcast classes, in that order, and
 * keeps it in a function-local static.
 */
#include "protocol/actions/CZQGONETChessActions.h"

#include "protocol/actions/CZQGONETChessRows.h"

namespace {

template <TZQChessKind Kind> TZQGONETActionFamily chess_Family(const char* name) {
    TZQGONETActionFamily family{name, chess_PlayClasses<Kind>()};
    for (auto* group : {&chess_LessonClasses<Kind>, &chess_BroadcastClasses<Kind>}) {
        auto more = group();
        family.classes.insert(family.classes.end(), more.begin(), more.end());
    }
    return family;
}

} // namespace

const TZQGONETActionFamily& TZQGONETChessActions::get_CChsFamily() {
    // Built on the first call and never moved, so the catalogue can hold this family's address.
    static const TZQGONETActionFamily family = chess_Family<TZQChessKind::Chinese>("Chinese chess");
    return family;
}

const TZQGONETActionFamily& TZQGONETChessActions::get_IChsFamily() {
    static const TZQGONETActionFamily family =
        chess_Family<TZQChessKind::International>("International chess");
    return family;
}
