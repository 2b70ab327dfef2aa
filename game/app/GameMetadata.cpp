/*
 * Passes the start-up settings to the services kit and the ad bridge. Both start-up functions read
 * the one object behind config(), which is loaded by whichever call comes first and is constant
 * afterwards, so an edited settings file takes effect at the next launch.
 */
#include "app/GameMetadata.h"

#include "sk/Ads.h"
#include "sk/SWCore.h"
#include "sk/SWHighway.h"
#include "sk/SWLevelUp.h"
#include "sk/SWProfile.h"

namespace gamemetadata {

namespace {
// Every level is open in the level-progress service; which one the player plays is decided
// by the player's progress.
constexpr unsigned int kLevelCount = 9;
}  // namespace

const StartupConfig& config() {
    static const StartupConfig loaded = StartupConfig::load();
    return loaded;
}

void initSkServices() {
    const StartupConfig& c = config();
    sk::SWCore::shared()->init(c.CORE_CUSTOM_SECRET, GAME_NAME);
    sk::SWHighway::shared()->init(c.CLOUD_GAME_KEY, c.CLOUD_ENV_KEY);
    sk::SWProfile::shared()->init(c.SOCIAL_CONSUMER_KEY, c.SOCIAL_CONSUMER_SECRET);
    sk::SWLevelUp::shared()->init(kLevelCount);
    sk::SWLevelUp::shared()->forceOpenAllLevels();
}

void initSkAds() {
    const StartupConfig& c = config();
    auto ads = sk::Ads::shared();

    // Each parameter record is a local passed by address, so that pointer is valid only until this
    // function returns. Nothing is checked here: a setting no file supplied goes to its network
    // with the default from StartupConfig.
    sk::AdMobParams admob;
    admob.unitId1 = c.ADMOB_PARAMS.unitId1;
    admob.unitId2 = c.ADMOB_PARAMS.unitId2;
    admob.flag1 = c.ADMOB_PARAMS.flag1;
    admob.flag2 = c.ADMOB_PARAMS.flag2;
    ads->initNetwork(sk::AdMob, &admob);

    sk::ChartboostParams chartboost;
    chartboost.appId = c.CHARTBOOST_PARAMS.appId;
    chartboost.appSignature = c.CHARTBOOST_PARAMS.appSignature;
    ads->initNetwork(sk::Chartboost, &chartboost);

    sk::AppLovinParams applovin;
    applovin.sdkKey = c.APPLOVIN_PARAMS.sdkKey;
    ads->initNetwork(sk::AppLovin, &applovin);

    sk::AdColonyParams adcolony;
    adcolony.appId = c.ADCOLONY_PARAMS.appId;
    adcolony.zoneId = c.ADCOLONY_PARAMS.zoneId;
    ads->initNetwork(sk::AdColony, &adcolony);
}

}  // namespace gamemetadata
