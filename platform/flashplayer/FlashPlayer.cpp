/*
 * Reports that no player exists, by returning null from create().
 */
#include "platform/flashplayer/FlashPlayer.h"

namespace platform {

std::unique_ptr<FlashPlayer> FlashPlayer::create() {
    return nullptr;
}

} // namespace platform
