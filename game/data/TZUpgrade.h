#pragma once

// The hero's three upgrade lines and their tiers. The hero class takes these names into its
// own scope (TZHero::Attack, TZHero::Tier4, TZHero::UpgradeType) by deriving from this; the
// progress store and the shop use them through either name.
struct TZUpgrade {
    enum UpgradeType { Attack = 0, Kick = 1, Armor = 2 };
    enum Tier { Tier1 = 1, Tier2 = 2, Tier3 = 3, Tier4 = 4 };

    static constexpr int kTypeCount = 3;
};
