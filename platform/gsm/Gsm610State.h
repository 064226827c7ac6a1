#pragma once

struct gsm_state;

namespace platform::gsm610 {

// One codec state set up for the WAV49 packing, freed with its owner.
class Wav49State {
public:
    Wav49State();
    ~Wav49State();
    Wav49State(const Wav49State&) = delete;
    Wav49State& operator=(const Wav49State&) = delete;

    // Starts over with a fresh state.
    void reset();
    gsm_state* get() const { return state_; }

private:
    gsm_state* state_ = nullptr;
};

} // namespace platform::gsm610
