#include "protocol/CZQGONETSERMessage.h"

#include <cstddef>
#include <cstdint>

// Any bytes as one frame: decoding must not fail, and what decodes encodes again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TZQGONETSERMessage message(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (message.is_Decoded()) {
        message.get_Head_Operation();
        message.create_NETMessage();
    }
    return 0;
}
