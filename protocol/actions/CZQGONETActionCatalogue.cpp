/*
 * Lists the action families and builds one routing table set from them on first use.
 */
#include "protocol/actions/CZQGONETActionCatalogue.h"

#include "protocol/actions/CZQGONETChessActions.h"
#include "protocol/actions/CZQGONETGeneralActions.h"
#include "protocol/actions/CZQGONETGoActions.h"

std::vector<const TZQGONETActionFamily*> TZQGONETActionCatalogue::get_Families() {
    return {&TZQGONETGeneralActions::get_Family(), &TZQGONETChessActions::get_CChsFamily(),
            &TZQGONETChessActions::get_IChsFamily(), &TZQGONETGoActions::get_Family()};
}

const TZQGONETActionTables& TZQGONETActionCatalogue::get_Tables() {
    // Initialised once, at the first call; later calls return the same object.
    static const TZQGONETActionTables tables(get_Families());
    return tables;
}
