/*
 * Keeps the purses and tiers in memory and mirrors each change into the engine's key-value store,
 * while the reached level and the star ratings are read from the store each time they are asked
 * for. init() must run before progress is used: it loads and repairs the saved values and
 * remembers the catalogue's size for reset(). Spending goes through takeCoins, which changes
 * memory and keys but leaves the flush to its caller, so a purchase and its payment reach the disk
 * together. Sums are made in long long and clamped back to int.
 */
#include "data/TZPlayerInfo.h"

#include <climits>
#include <string>
#include <vector>

#include "app/SceneLinks.h"
#include "app/TZVideoRewards.h"
#include "data/TLLevelLoader.h"
#include "data/TZStars.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

namespace {

constexpr const char* kCoins = "coins";
constexpr const char* kBoughtCoins = "boughtCoins";
constexpr const char* kGameStarted = "isGameStarted";
constexpr const char* kLastOpenedLevel = "lastOpenedLevel";

// Level 3 is kept under "stars3"; the number is the 0-based catalogue position, so reordering the
// catalogue would hand ratings to other levels.
std::string starsKey(int level) {
    return "stars" + std::to_string(level);
}

std::string upgradeKey(int type) {
    return "upgrade" + std::to_string(type);
}

// Purses saturate instead of wrapping: a store edited to huge values must not turn into
// negative coin counts or undefined arithmetic.
int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int addSaturated(int a, int b) {
    // Widening one operand first makes the sum exact: INT_MAX + 1 is formed without overflow and
    // then clamped to INT_MAX.
    return clampToInt(static_cast<long long>(a) + b);
}

// A saved purse never holds a debt, whatever amount it is handed.
int addToPurse(int purse, int n) {
    // A negative n is allowed: a purse of 5 handed -8 sums to -3 and ends at 0.
    const int sum = addSaturated(purse, n);
    return sum < 0 ? 0 : sum;
}

TZUpgrade::Tier nearestTier(int stored) {
    if (stored < TZUpgrade::Tier1) return TZUpgrade::Tier1;
    if (stored > TZUpgrade::Tier4) return TZUpgrade::Tier4;
    return static_cast<TZUpgrade::Tier>(stored);
}

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

}  // namespace

TZPlayerInfo* TZPlayerInfo::instance() {
    // Allocated once and never deleted, so the pointer stays valid until the process ends.
    static TZPlayerInfo* info = new TZPlayerInfo();
    return info;
}

TZPlayerInfo::TZPlayerInfo() {
    for (int t = 0; t < TZUpgrade::kTypeCount; ++t) {
        const auto type = static_cast<UpgradeType>(t);
        upgradeTiers[type] = TZUpgrade::Tier1;
        // Tier 1 gets no entry because every line starts there; getUpgradePrice answers 0 for a
        // pair that is absent.
        upgradePrices[{type, TZUpgrade::Tier2}] = 5;
        upgradePrices[{type, TZUpgrade::Tier3}] = 7;
        upgradePrices[{type, TZUpgrade::Tier4}] = 9;
    }
}

void TZPlayerInfo::init() {
    bool repaired = false;
    // Reads key, keeps it inside [lowest, highest] and writes a clamped value back.
    auto load = [&repaired](const std::string& key, int fallback, int lowest, int highest) {
        // An absent key yields the fallback, which lies inside the range at each call here, so a
        // fresh store is neither logged as damaged nor written.
        const int stored = store()->getIntegerForKey(key, fallback);
        const int kept = stored < lowest ? lowest : stored > highest ? highest : stored;
        if (kept != stored) {
            engine::log("player progress: stored %s %d is out of range; using %d", key.c_str(),
                        stored, kept);
            store()->setIntegerForKey(key, kept);
            repaired = true;
        }
        return kept;
    };
    coins = load(kCoins, 0, 0, INT_MAX);
    boughtCoins = load(kBoughtCoins, 0, 0, INT_MAX);
    for (int t = 0; t < TZUpgrade::kTypeCount; ++t) {
        upgradeTiers[static_cast<UpgradeType>(t)] =
            nearestTier(load(upgradeKey(t), TZUpgrade::Tier1, TZUpgrade::Tier1, TZUpgrade::Tier4));
    }
    // Completing a level raises the reached level by one up to the catalogue's last, so
    // nothing else ever stores a value outside it. Without a readable catalogue only the
    // lower end is known.
    std::vector<TZLevelInfo> catalogue;
    TLLevelLoader::loadInto(catalogue);
    const int last =
        catalogue.empty() ? INT_MAX : clampToInt(static_cast<long long>(catalogue.size()) - 1);
    // The result is dropped on purpose: the call is made for its write-back, since
    // lastOpenedLevel() reads the store itself.
    load(kLastOpenedLevel, 0, 0, last);
    // reset() clears this many ratings; until init() has run the count is 0 and reset() would
    // leave the stars in place.
    catalogueLevels = catalogue.size();
    for (size_t level = 0; level < catalogueLevels; ++level) {
        load(starsKey(static_cast<int>(level)), 0, 0, TZStars::kMost);
    }
    // One flush covers all the repairs, and a save with nothing to repair costs no write.
    if (repaired) store()->flush();
    // Comes after the purses are loaded: a reward added earlier would be summed onto 0 and stored
    // over the saved boughtCoins.
    TZVideoRewards::listen();
}

void TZPlayerInfo::reset() {
    store()->setBoolForKey(kGameStarted, false);
    store()->setIntegerForKey(kLastOpenedLevel, 0);
    store()->setIntegerForKey(kCoins, 0);
    coins = 0;
    // Called once coins is 0, so the refresh it triggers already sees both purses empty.
    resetLevelCoins();
    for (int t = 0; t < TZUpgrade::kTypeCount; ++t) {
        store()->setIntegerForKey(upgradeKey(t), TZUpgrade::Tier1);
        upgradeTiers[static_cast<UpgradeType>(t)] = TZUpgrade::Tier1;
    }
    for (size_t level = 0; level < catalogueLevels; ++level) {
        store()->deleteValueForKey(starsKey(static_cast<int>(level)));
    }
    store()->flush();
}

void TZPlayerInfo::addLevelCoins(int n) {
    levelCoins = addSaturated(levelCoins, n);
    scenelinks::refreshCoins();
}

void TZPlayerInfo::resetLevelCoins() {
    levelCoins = 0;
    scenelinks::refreshCoins();
}

void TZPlayerInfo::saveLevelCoins() {
    // levelCoins is left as it was, so call this once per run: with 100 saved and 30 picked up, a
    // first call gives 130 and a second would give 160.
    coins = addToPurse(coins, levelCoins);
    store()->setIntegerForKey(kCoins, coins);
    store()->flush();
}

void TZPlayerInfo::levelWon(int level, int stars, std::size_t levelCount) {
    const long long next = static_cast<long long>(level) + 1;
    // Winning level 4 of 10 with level 4 reached stores 5. Winning level 9 stores nothing, as 10
    // is past the end, and replaying level 2 stores nothing, as 3 is not above what is reached.
    if (next < static_cast<long long>(levelCount) && next > lastOpenedLevel()) {
        store()->setIntegerForKey(kLastOpenedLevel, static_cast<int>(next));
    }
    if (level >= 0 && stars > bestStars(level)) {
        store()->setIntegerForKey(starsKey(level), stars > TZStars::kMost ? TZStars::kMost : stars);
    }
    // Must stay last: its flush is the one that writes the level and star keys set above.
    saveLevelCoins();
}

int TZPlayerInfo::bestStars(int level) {
    // Clamped on reading as well, because init() repairs only the ratings of levels in the
    // catalogue it read.
    const int stored = store()->getIntegerForKey(starsKey(level), 0);
    return stored < 0 ? 0 : stored > TZStars::kMost ? TZStars::kMost : stored;
}

void TZPlayerInfo::addBoughtCoins(int n) {
    boughtCoins = addToPurse(boughtCoins, n);
    store()->setIntegerForKey(kBoughtCoins, boughtCoins);
    store()->flush();
    scenelinks::refreshCoins();
}

bool TZPlayerInfo::removeCoins(int n) {
    if (!takeCoins(n)) return false;
    store()->flush();
    return true;
}

bool TZPlayerInfo::buyUpgrade(UpgradeType type, Tier tier) {
    // The payment comes first, so a refusal returns before the tier is touched; the flush below
    // then writes purses and tier together.
    if (!takeCoins(getUpgradePrice(type, tier))) return false;
    upgradeTiers[type] = tier;
    store()->setIntegerForKey(upgradeKey(static_cast<int>(type)), static_cast<int>(tier));
    store()->flush();
    return true;
}

bool TZPlayerInfo::takeCoins(int n) {
    // A negative n is refused because subtracting it would add coins.
    if (n < 0 || spendableCoins() < n) {
        engine::log("player progress: %d coins asked for, %d saved; nothing spent", n,
                    spendableCoins());
        return false;
    }
    if (coins >= n) {
        coins = clampToInt(static_cast<long long>(coins) - n);
    } else {
        // With 10 coins, 20 bought coins and n = 25, rest is 15: boughtCoins drops to 5 and coins
        // to 0. The check above guarantees that rest never exceeds boughtCoins.
        const long long rest = static_cast<long long>(n) - coins;
        boughtCoins = clampToInt(static_cast<long long>(boughtCoins) - rest);
        store()->setIntegerForKey(kBoughtCoins, boughtCoins);
        coins = 0;
    }
    store()->setIntegerForKey(kCoins, coins);
    return true;
}

bool TZPlayerInfo::isGameStarted() {
    return store()->getBoolForKey(kGameStarted, false);
}

void TZPlayerInfo::isGameStarted(bool started) {
    store()->setBoolForKey(kGameStarted, started);
    store()->flush();
}

int TZPlayerInfo::lastOpenedLevel() {
    return store()->getIntegerForKey(kLastOpenedLevel, 0);
}

void TZPlayerInfo::lastOpenedLevel(int level) {
    store()->setIntegerForKey(kLastOpenedLevel, level);
    store()->flush();
}

int TZPlayerInfo::playableLevel(std::size_t levelCount) {
    const int stored = lastOpenedLevel();
    // Must precede the subtraction below: levelCount is unsigned, so 0 - 1 would wrap to a huge
    // value.
    if (levelCount == 0) return 0;
    const int last =
        levelCount > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(levelCount - 1);
    int level = stored;
    if (level < 0) level = 0;
    // In a catalogue of 5 levels a stored 9 gives 4. Only the returned value is corrected; the
    // store keeps what it had.
    if (level > last) level = last;
    if (level != stored) {
        engine::log("player progress: stored %s is outside the catalogue; playing level %d",
                    kLastOpenedLevel, level);
    }
    return level;
}

int TZPlayerInfo::getUpgradePrice(UpgradeType type, Tier tier) const {
    auto it = upgradePrices.find({type, tier});
    return it == upgradePrices.end() ? 0 : it->second;
}

void TZPlayerInfo::setUpgradeTier(UpgradeType type, Tier tier) {
    upgradeTiers[type] = tier;
    store()->setIntegerForKey(upgradeKey(static_cast<int>(type)), static_cast<int>(tier));
    store()->flush();
}

TZPlayerInfo::Tier TZPlayerInfo::getUpgradeTier(UpgradeType type) const {
    auto it = upgradeTiers.find(type);
    return it == upgradeTiers.end() ? TZUpgrade::Tier1 : it->second;
}

int TZPlayerInfo::spendableCoins() const {
    // levelCoins is left out, so coins of an unfinished run can be shown in the total but not
    // spent.
    return addSaturated(coins, boughtCoins);
}

int TZPlayerInfo::totalCoins() const {
    return addSaturated(addSaturated(coins, levelCoins), boughtCoins);
}
