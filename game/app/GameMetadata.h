#pragma once

#include "app/StartupConfig.h"

// What the game tells the services kit at launch.
namespace gamemetadata {

constexpr const char* GAME_NAME = "Gravel Havoc";

// The start-up settings, read on first use (StartupConfig::load) and never changed after.
const StartupConfig& config();

// Starts the hosted-service wrappers: core, cloud, social profile, then level progress with
// the game's levels all opened.
void initSkServices();
// Initialises the ad networks of the ads bridge; the game only uses its rewarded videos.
void initSkAds();

}  // namespace gamemetadata
