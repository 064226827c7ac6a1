#pragma once

#include "platform/audio/AudioSystem.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Plays short sounds kept in memory as complete RIFF wave files, the way the
// client's stone, clock and invitation sounds are played: asynchronously, one
// at a time for the whole program, a new sound cutting the one still playing.
// A wave that cannot be read, or a missing device, stays silent.
class WavePlayer {
public:
    struct Sound {
        PcmFormat format;
        std::vector<int16_t> samples; // interleaved
    };

    // Starts the sound and returns at once; false when nothing is played.
    static bool play(const QByteArray& wave);
    // Cuts the sound that is playing and closes the device. Whoever replaces
    // the audio system stops the player before the old system goes.
    static void stop();

    // The samples of a PCM wave of 8 or 16 bits and one or two channels;
    // false for any other format or a chunk that runs past the end.
    static bool decode(const QByteArray& wave, Sound& sound);

private:
    // The device of the last sound, kept open for the next one of its format
    // so that a sound starts without waiting for a device.
    struct Device {
        std::unique_ptr<PcmOutput> output;
        AudioSystem* system = nullptr;
        PcmFormat format;
    };
    static Device& device();
    static PcmOutput* open_Device(const PcmFormat& format);
};

} // namespace platform
