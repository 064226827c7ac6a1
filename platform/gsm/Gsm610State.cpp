/*
 * Owns a GSM codec state with WAV49 packing switched on.
 */
#include "platform/gsm/Gsm610State.h"

#include <gsm.h>

#include <new>

namespace platform::gsm610 {

namespace {

gsm_state* createWav49State() {
    gsm_state* state = gsm_create();
    if (!state)
        throw std::bad_alloc();
    int wav49 = 1;
    gsm_option(state, GSM_OPT_WAV49, &wav49);
    return state;
}

} // namespace

Wav49State::Wav49State() : state_(createWav49State()) {}

Wav49State::~Wav49State() {
    gsm_destroy(state_);
}

void Wav49State::reset() {
    // Creating first keeps the old state valid if creation throws; destroying first would leave
    // state_ dangling.
    gsm_state* fresh = createWav49State();
    gsm_destroy(state_);
    state_ = fresh;
}

} // namespace platform::gsm610
