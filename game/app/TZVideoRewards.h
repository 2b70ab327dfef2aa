#pragma once

#include "sk/AdsObserver.h"

// The one observer of the ads bridge that pays rewarded videos. A reward goes to the
// bought-coins purse exactly once, with the coin sound, whichever scenes exist when it
// arrives: during a fade both the leaving and the arriving scene are alive, and a scene that
// paid rewards itself would pay them twice. Scenes show the new total through the coin
// displays the purse refreshes (scenelinks::refreshCoins).
class TZVideoRewards : public sk::AdsObserver {
public:
    // Registers the single instance with the ads bridge; calling it again changes nothing.
    // The player's progress does it once its stored purses are loaded, so that no reward is
    // credited to a purse that loading would then overwrite.
    static void listen();

    void onVideoRewardReceived(sk::RewardedVideoNetworks network, unsigned int amount) override;
};
