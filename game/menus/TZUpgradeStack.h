#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "level/TZHero.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

class TZShop;

// One column of the shop: the line's title over its tier 2, 3 and 4 buttons. Each button shows
// the lock (a tier beyond the next one), the price (the next tier, pressable) or the check (an
// owned tier), and carries the tag type × 10 + tier; under each button a caption says what the
// tier gives. The column is built from the tiers stored
// at the moment it is created; the shop rebuilds all columns after a purchase.
class TZUpgradeStack : public engine::Node {
public:
    // What every button of the column calls on the shop with itself as sender.
    using Callback = void (TZShop::*)(engine::Ref* sender);

    static TZUpgradeStack* create(TZHero::UpgradeType type, TZShop* shop, Callback callback);
    virtual bool init(TZHero::UpgradeType type, TZShop* shop, Callback callback);

    // A button of the given height. The shop must outlive it.
    engine::MenuItem* createUpgradeButton(TZHero::UpgradeType type, TZHero::Tier tier, float height,
                                          TZShop* shop, Callback callback);

    static const char* titleFor(TZHero::UpgradeType type);
    // What a tier gives, in the hero's own figures and in blows to floor an enemy of the
    // catalogue: "+1: zombie in 2" (punches), "+2 damage" when no kind falls sooner,
    // "max health 130".
    static std::string gainFor(TZHero::UpgradeType type, TZHero::Tier tier);

    // In button heights: from one tier's middle to the next, wide enough for the longest
    // caption side by side; and the captions' line height, which keeps them readable on a
    // phone's small screen.
    static constexpr float kTierSpacing = 2.7f;
    static constexpr float kCaptionHeight = 0.43f;

protected:
    TZUpgradeStack() = default;
};
