#pragma once

#include <cstddef>
#include <map>
#include <utility>

#include "data/TZUpgrade.h"

// The player's progress: coin purses, the level reached, the game-started flag and the
// upgrade tiers, kept in the engine's key-value store. Every operation that writes the store
// has flushed it before it returns.
//
// Coins live in three purses: levelCoins (picked up in the current attempt, memory only),
// coins (saved) and boughtCoins (saved, from rewarded videos, spent last and kept by reset).
// Everything shown or checked uses totalCoins().
class TZPlayerInfo {
public:
    using UpgradeType = TZUpgrade::UpgradeType;
    using Tier = TZUpgrade::Tier;

    // Created on first use with empty purses, every tier at 1 and the price table; reads
    // nothing from the store until init().
    static TZPlayerInfo* instance();

    // Loads the purses and tiers from the store. A stored value out of range (a negative
    // purse, a tier outside 1 to 4, a reached level outside the level catalogue) is clamped
    // to the nearest valid one and written back, with one log line each, so that from then on
    // the game plays exactly as from a sound save. From here on rewarded videos are paid
    // into boughtCoins.
    void init();
    // A new game: level 0, no saved coins, no stars, every tier 1, not started. boughtCoins
    // stay.
    void reset();

    void addLevelCoins(int n);
    void resetLevelCoins();
    // Moves nothing out of levelCoins: the next level start or shop opening clears them.
    // Neither saved purse is ever left below zero, whatever is added.
    void saveLevelCoins();
    // A won level (0-based) of a catalogue of levelCount: the run's coins are saved, its
    // rating kept when it beats the best, and the level after it becomes the reached one
    // unless a later one is reached already (a level played again never lowers it) or it was
    // the last. One write, so that no crash can keep the one without the other.
    void levelWon(int level, int stars, std::size_t levelCount);
    void addBoughtCoins(int n);
    // Spends coins first, then boughtCoins. False, spending nothing, when the two saved
    // purses together do not hold n (levelCoins are never spent): no purse goes negative.
    bool removeCoins(int n);
    // Raises the line to tier and pays its price as removeCoins would, in one write: no crash
    // can keep the tier without taking the coins, or the reverse. False, changing nothing,
    // when the saved purses do not cover the price.
    bool buyUpgrade(UpgradeType type, Tier tier);

    bool isGameStarted();
    void isGameStarted(bool started);

    // The 0-based catalogue position of the level reached, read from the store on each call.
    int lastOpenedLevel();
    void lastOpenedLevel(int level);
    // lastOpenedLevel() kept inside a catalogue of levelCount levels (0 when it is empty):
    // what a caller indexes the catalogue with, since the store may have been damaged or
    // edited.
    int playableLevel(std::size_t levelCount);

    // The most stars a win of the level (0-based) has earned; 0 before its first win, and for
    // a store written before levels were rated.
    int bestStars(int level);

    int getUpgradePrice(UpgradeType type, Tier tier) const;
    void setUpgradeTier(UpgradeType type, Tier tier);
    Tier getUpgradeTier(UpgradeType type) const;

    int totalCoins() const;
    // What removeCoins can take: coins + boughtCoins.
    int spendableCoins() const;

    int levelCoins = 0;
    int coins = 0;
    int boughtCoins = 0;
    std::map<std::pair<UpgradeType, Tier>, int> upgradePrices;
    std::map<UpgradeType, Tier> upgradeTiers;

private:
    TZPlayerInfo();
    // Levels of the catalogue init() read: the ratings a new game clears.
    std::size_t catalogueLevels = 0;
    // removeCoins without the write: the purses and their keys in the store's memory.
    bool takeCoins(int n);
    TZPlayerInfo(const TZPlayerInfo&) = delete;
    TZPlayerInfo& operator=(const TZPlayerInfo&) = delete;
};
