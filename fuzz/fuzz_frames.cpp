#include "protocol/CZQGoNetReceiveBuffer.h"

#include <cstddef>
#include <cstdint>

namespace {

struct NullSink : TZQGoNetReceiveSink {
    void show_MsgRecLength(int, int, int) override {}
    void opt_netcommand(TZQGONETSERMessage& msg) override { msg.get_Head_Operation(); }
    void net_StreamBroken() override {}
};

} // namespace

// The first byte picks the chunk size, the rest is the stream fed in those chunks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t chunk = size_t(data[0]) + 1;
    NullSink sink;
    TZQGoNetReceiveBuffer buffer(sink);
    for (size_t at = 1; at < size; at += chunk)
        buffer.trs_NetReceive(reinterpret_cast<const char*>(data + at),
                              qsizetype(std::min(chunk, size - at)));
    return 0;
}
