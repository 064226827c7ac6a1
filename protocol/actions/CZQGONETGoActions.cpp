/*
 * Joins the play, room and record rows, in that order, into one family that is built on the first
 * call and shared afterwards.
 */
#include "protocol/actions/CZQGONETGoActions.h"

#include "protocol/actions/CZQGONETGoReader.h"

const TZQGONETActionFamily& TZQGONETGoActions::get_Family() {
    static const TZQGONETActionFamily family = [] {
        TZQGONETActionFamily go{QStringLiteral("Go"), {}};
        for (auto part : {zqgo_rows::play_Rows(), zqgo_rows::room_Rows(), zqgo_rows::record_Rows()})
            go.classes.insert(go.classes.end(), part.begin(), part.end());
        return go;
    }();
    return family;
}
