#include "platform/audio/AudioSystem.h"

#include "platform/audio/AlsaAudioSystem.h"

namespace platform {

namespace {

AudioSystem*& installed() {
    static AudioSystem* system = nullptr;
    return system;
}

} // namespace

AudioSystem& AudioSystem::current() {
    if (AudioSystem* system = installed())
        return *system;
    static AlsaAudioSystem alsa;
    return alsa;
}

void AudioSystem::install(AudioSystem* system) {
    installed() = system;
}

} // namespace platform
