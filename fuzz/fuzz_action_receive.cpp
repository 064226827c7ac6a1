/*
 * Turns the input into a message carrying one of the catalogue's head codes and sends it through
 * do_ReceiveTrs, with receivers that keep nothing; input that MessageOf turns down ends the run
 * early.
 */
#include "fuzz/FuzzCatalogueInput.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"

// Any head code of the catalogue with any body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QList<qint32> heads =
        fuzz_support::HeadsOf(TZQGONETActionCatalogue::get_Families());
    TZQGONETSERMessage msg;
    if (!fuzz_support::MessageOf(heads, 4, data, size, msg))
        return 0;
    static fuzz_support::NullMain main;
    static fuzz_support::NullHall hall;
    const TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, &hall};
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msg);
    return 0;
}
