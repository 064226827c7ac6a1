#include "fuzz/FuzzNullReceivers.h"
#include "protocol/CZQGONETSERCodeUtils.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"
#include "protocol/actions/CZQGONETChessActions.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <cstddef>
#include <cstdint>

namespace {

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
    void touchOne(int v) { seen += v & 1; }
    void touchOne(bool v) { seen += v; }
    void touchOne(const QString& v) { seen += v.size(); }
    void touchOne(const QByteArray& v) { seen += v.size(); }
    void touchOne(const QStringList& v) { seen += v.size(); }
    template <class T> void touchOne(const QList<T>& v) { seen += v.size(); }
    template <class T> void touchOne(const T&) { ++seen; }

#define ZQ_FUZZ_RECEIVER(name, params, args)                                                       \
    void name params override { touch(ZQ_FUZZ_UNPACK args); }
    ZQ_CHESS_BEAN_RECEIVERS(ZQ_FUZZ_RECEIVER)
#undef ZQ_FUZZ_RECEIVER
};

// Every head code of the two chess families.
const QList<qint32>& chessHeads() {
    static const QList<qint32> heads = [] {
        QList<qint32> all;
        for (const auto* family :
             {&TZQGONETChessActions::get_CChsFamily(), &TZQGONETChessActions::get_IChsFamily()}) {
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

// Bytes 0 and 1 pick a chess head code, byte 2 the message type, the rest is
// decoded as the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const auto& heads = chessHeads();
    const int pick = (data[0] << 8) | data[1];
    TZQGONETSERMessage msg;
    msg.MSG_Type = std::make_shared<TZQGONETSERIntegerObject>(qint32(data[2] % 3));
    msg.MSG_Head = std::make_shared<TZQGONETSERSequenceObject>(QList<TZQGONETSERObjectPtr>{
        std::make_shared<TZQGONETSERIntegerObject>(heads[pick % heads.size()])});
    msg.MSG_Body = TZQGONETSERCodeUtils::decodeSEROBJ(
        QByteArrayView(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3)));
    msg.MSG_Body_ATTTCH = std::make_shared<TZQGONETSERNullObject>();

    static fuzz_support::NullMain main;
    static TouchingBean<TZQCChsTrsBean> cchs;
    static TouchingBean<TZQIChsTrsBean> ichs;
    TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, nullptr};
    ctx.cchs = &cchs;
    ctx.ichs = &ichs;
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msg);
    return 0;
}
