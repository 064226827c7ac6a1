// Sounds come from the resource libraries beside the program: any bytes must
// decode to whole frames of samples, or to nothing.
#include "platform/audio/WavePlayer.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QByteArray wave = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                    qsizetype(size));
    platform::WavePlayer::Sound sound;
    if (!platform::WavePlayer::decode(wave, sound))
        return 0;
    if (sound.samples.empty() || sound.format.channels < 1 || sound.format.channels > 2 ||
        sound.samples.size() % std::size_t(sound.format.channels) != 0 ||
        sound.samples.size() > size)
        std::abort();
    return 0;
}
