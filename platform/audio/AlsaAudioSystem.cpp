/*
 * Opens the default ALSA device for playback or capture and wraps its handle in a stream object.
 * Both open calls go through openPcm, which either returns a configured handle or leaves nothing
 * open. On success the stream object takes over the handle and closes it in its destructor; on
 * failure the caller's pointer stays untouched.
 */
#include "platform/audio/AlsaAudioSystem.h"

#include "platform/audio/AlsaPcmInput.h"
#include "platform/audio/AlsaPcmOutput.h"
#include "platform/audio/AlsaResult.h"
#include "platform/audio/WaveFormat.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <mutex>

namespace platform {

AudioSystem& defaultAudioSystem() {
    // Built on the first call, which C++ makes thread-safe for local statics.
    static AlsaAudioSystem alsa;
    return alsa;
}

namespace {

// A missing sound card is reported through the open result; the library's
// own lines on standard error would only repeat it.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned LatencyMicroseconds = 200000;

int openPcm(snd_pcm_t*& pcm, snd_pcm_stream_t stream, const PcmFormat& format) {
    // The ALSA error handler applies to the whole process, so it is set once, ahead of the first
    // open.
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(quietAlsaErrors); });
    // Non-blocking, so a missing or busy device never holds up the caller.
    int error = snd_pcm_open(&pcm, "default", stream, SND_PCM_NONBLOCK);
    if (error < 0)
        return AlsaResult::toWaveResult(error);
    // The 1 lets ALSA resample in software when the card lacks the requested rate. The latency of
    // 200000 microseconds is 0.2 seconds.
    error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                               unsigned(format.channels), unsigned(format.sampleRate), 1,
                               LatencyMicroseconds);
    // No stream object owns the handle yet, so it must be closed here.
    if (error < 0) {
        snd_pcm_close(pcm);
        pcm = nullptr;
        return WaveBadFormat;
    }
    return WaveOk;
}

} // namespace

int AlsaAudioSystem::openOutput(const PcmFormat& format, PcmOutput::Played played,
                                std::unique_ptr<PcmOutput>& output) {
    snd_pcm_t* pcm = nullptr;
    if (int result = openPcm(pcm, SND_PCM_STREAM_PLAYBACK, format))
        return result;
    output = std::make_unique<AlsaPcmOutput>(pcm, format, std::move(played));
    return WaveOk;
}

int AlsaAudioSystem::openInput(const PcmFormat& format, PcmInput::Captured captured,
                               std::unique_ptr<PcmInput>& input) {
    snd_pcm_t* pcm = nullptr;
    if (int result = openPcm(pcm, SND_PCM_STREAM_CAPTURE, format))
        return result;
    input = std::make_unique<AlsaPcmInput>(pcm, format, std::move(captured));
    return WaveOk;
}

uint32_t AlsaAudioSystem::outputSupport() {
    // Leaves out SupportPlaybackRate, in line with AlsaPcmOutput::setPlaybackRate.
    return SupportVolume | SupportLeftRightVolume;
}

} // namespace platform
