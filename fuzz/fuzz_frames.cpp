/*
 * Feeds arbitrary bytes in chunks to the network receive buffer; its sink reads the head operation
 * of a delivered message and ignores the other callbacks.
 */
#include "fuzz/FuzzByteStream.h"

#include <cstddef>
#include <cstdint>

namespace {

struct NullSink : TZQGoNetReceiveSink {
    void show_MsgRecLength(int, int, int) override {}
    void opt_netcommand(TZQGONETSERMessage& msg) override { msg.get_Head_Operation(); }
    void net_StreamBroken() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NullSink sink;
    TZQGoNetReceiveBuffer buffer(sink);
    feed_InChunks(buffer, data, size);
    return 0;
}
