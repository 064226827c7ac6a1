/*
 * Selects the audio system in use: the installed one, or the default when the pointer is null.
 */
#include "platform/audio/AudioSystem.h"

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
    return defaultAudioSystem();
}

void AudioSystem::install(AudioSystem* system) {
    // Assigns through the reference returned by installed.
    installed() = system;
}

} // namespace platform
