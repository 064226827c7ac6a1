#include "models/lessons/CZQGoRecdUtils.h"

#include <cstddef>
#include <cstdint>

namespace {

void read_Image(QByteArrayView image) {
    TZQGoRecdUtils::checkDataType(image);
    TZQGoRecdUtils::get_RecTmVal(image);
    TZQGoRecdUtils::get_SoundData(image);
    for (const TZQGONETSERMessage& m : TZQGoRecdUtils::get_MSGData(image))
        m.get_Head_Operation();
}

} // namespace

// Any bytes as a lesson record file image and as a record image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    read_Image(bytes);
    try {
        read_Image(TZQGoRecdUtils::crt_DeCompsMsgData(bytes));
    } catch (const TZQGoRecdError&) {
    }
    return 0;
}
