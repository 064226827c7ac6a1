#include "fuzz/FuzzNullReceivers.h"
#include "protocol/CZQGONETSERCodeUtils.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"

#include <cstddef>
#include <cstdint>

namespace {

// Every head code some rule of the catalogue names, so that most inputs reach a reader.
const QList<qint32>& catalogueHeads() {
    static const QList<qint32> heads = [] {
        QList<qint32> all;
        for (const auto* family : TZQGONETActionCatalogue::get_Families()) {
            for (const auto& cls : family->classes) {
                for (const auto& rule : cls.rules)
                    all.append(QList<qint32>(rule.codes.begin(), rule.codes.end()));
            }
        }
        return all;
    }();
    return heads;
}

} // namespace

// Bytes 0 and 1 pick a head code of the catalogue, byte 2 the message type,
// the rest is decoded as the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const auto& heads = catalogueHeads();
    const int pick = (data[0] << 8) | data[1];
    TZQGONETSERMessage msg;
    msg.MSG_Type = std::make_shared<TZQGONETSERIntegerObject>(qint32(data[2] % 4));
    msg.MSG_Head = std::make_shared<TZQGONETSERSequenceObject>(QList<TZQGONETSERObjectPtr>{
        std::make_shared<TZQGONETSERIntegerObject>(heads[pick % heads.size()])});
    msg.MSG_Body = TZQGONETSERCodeUtils::decodeSEROBJ(
        QByteArrayView(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3)));
    msg.MSG_Body_ATTTCH = std::make_shared<TZQGONETSERNullObject>();

    static fuzz_support::NullMain main;
    static fuzz_support::NullHall hall;
    const TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, &hall};
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msg);
    return 0;
}
