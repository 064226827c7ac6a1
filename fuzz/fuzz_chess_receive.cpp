/*
 * Sends messages of the two chess families through the common receive entry, with one bean per
 * game attached to the context. The beans' overrides are generated from a macro list, and each
 * hands its arguments to touch, which picks a reader by type and adds to a running count.
 */
#include "fuzz/FuzzCatalogueInput.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "protocol/actions/CZQGONETChessActions.h"
#include "protocol/actions/CZQIChsTrsBean.h"

namespace {

// Strips the parentheses around an argument list, which travels as one macro argument despite its
// commas: (a, b) becomes a, b.
#define ZQ_FUZZ_UNPACK(...) __VA_ARGS__

// Touches every value it is given, so that a bad read shows up under the sanitizers.
template <class Base> struct TouchingBean : Base {
    using typename Base::Mark;
    using typename Base::Move;
    using typename Base::QPRow;
    using typename Base::Rule;
    using typename Base::SgfUn;
    using typename Base::Stone;
    using typename Base::Vid;
    using typename Base::VRRow;
    qsizetype seen = 0;

    template <class... Args> void touch(const Args&... args) { (touchOne(args), ...); }
    // Adds only the low bit, so large values cannot overflow the sum: 6 adds 0, 7 adds 1.
    void touchOne(int v) { seen += v & 1; }
    void touchOne(bool v) { seen += v; }
    void touchOne(const QString& v) { seen += v.size(); }
    void touchOne(const QByteArray& v) { seen += v.size(); }
    void touchOne(const QStringList& v) { seen += v.size(); }
    template <class T> void touchOne(const QList<T>& v) { seen += v.size(); }
    // Takes types without a closer overload and only counts them; their fields are not read.
    template <class T> void touchOne(const T&) { ++seen; }

#define ZQ_FUZZ_RECEIVER(name, params, args)                                                       \
    void name params override { touch(ZQ_FUZZ_UNPACK args); }
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_FUZZ_RECEIVER)
#undef ZQ_FUZZ_RECEIVER
};

} // namespace

// Any head code of the two chess families with any body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QList<qint32> heads = fuzz_support::HeadsOf(
        {&TZQGONETChessActions::get_CChsFamily(), &TZQGONETChessActions::get_IChsFamily()});
    TZQGONETSERMessage msg;
    if (!fuzz_support::MessageOf(heads, 3, data, size, msg))
        return 0;
    static fuzz_support::NullMain main;
    static TouchingBean<TZQCChsTrsBean> cchs;
    static TouchingBean<TZQIChsTrsBean> ichs;
    TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, nullptr};
    // Both beans must be attached before the dispatch below, since the initialiser sets only
    // tables, main window and a null hall.
    ctx.cchs = &cchs;
    ctx.ichs = &ichs;
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msg);
    return 0;
}
