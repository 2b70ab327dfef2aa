#include "app/TZVideoRewards.h"

#include <limits>

#include "data/TZPlayerInfo.h"
#include "sk/Ads.h"
#include "sound/TZSoundManager.h"

void TZVideoRewards::listen() {
    // Never destroyed: the bridge may hold it until the very end of the process.
    static TZVideoRewards* rewards = new TZVideoRewards();
    sk::Ads::shared()->addObserver(rewards);
}

void TZVideoRewards::onVideoRewardReceived(sk::RewardedVideoNetworks, unsigned int amount) {
    TZSoundManager::instance()->playSound(TZSoundManager::SoundBonusCoin);
    // The amount comes from the ad network; one beyond int must not turn into a debit.
    const unsigned int most = static_cast<unsigned int>(std::numeric_limits<int>::max());
    TZPlayerInfo::instance()->addBoughtCoins(static_cast<int>(amount > most ? most : amount));
}
