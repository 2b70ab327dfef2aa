#include "menus/TZUpgradeStack.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "data/TZEnemyDataLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace {

// A picture 120 high wanted at 60 gets 60 / 120 = 0.5. A size of zero gives 1, which avoids the
// division and leaves the node unscaled.
float ratio(float wanted, float size) {
    return size > 0 ? wanted / size : 1.0f;
}

float scaledWidth(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

float scaledHeight(const engine::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

// The picture scaled to height, centred in a container of its scaled size.
engine::Node* framed(const std::string& file, float height, engine::Sprite** picture) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setScale(ratio(height, sprite->getContentSize().height));
    engine::Node* container = engine::Node::create();
    // The container stays at scale 1 and takes the scaled size, so whatever is added to it later
    // is measured in the column's units and is not shrunk with the picture.
    container->setContentSize(engine::Size(scaledWidth(sprite), scaledHeight(sprite)));
    sprite->setPosition(scaledWidth(sprite) * 0.5f, scaledHeight(sprite) * 0.5f);
    container->addChild(sprite);
    if (picture) *picture = sprite;
    return container;
}

std::string iconFor(TZHero::UpgradeType type, TZHero::Tier tier) {
    const std::string folder = "textures/gui/shop/icons/";
    // The file number is one below the tier value, so a tier value of 3 picks fist2.png. A type
    // outside the three cases gets hp.png.
    switch (type) {
        case TZHero::Attack:
            return folder + "fist" + std::to_string(tier - 1) + ".png";
        case TZHero::Kick:
            return folder + "boot" + std::to_string(tier - 1) + ".png";
        case TZHero::Armor:
            // The armour the hero wears at that tier, like the other lines.
            return folder + "armor" + std::to_string(tier - 1) + ".png";
    }
    return folder + "hp.png";
}

// The kinds a line's caption may speak of, in the order it looks for one, with the name a player
// knows them by. Punches reach only the standing; a kick reaches everyone, but a boot is bought
// for the low ones.
struct Foe {
    const char* kind;
    const char* called;
};
const std::vector<Foe> kPunched = {{"zombie", "zombie"}, {"zombie2", "green"}};
const std::vector<Foe> kKicked = {{"cat", "cat"}, {"dog", "dog"}, {"zombie", "zombie"}};

// Blows of `damage` that floor an enemy of `hp`. After three landed blows in a row a punch at a
// standing enemy or a kick at a low one is a power blow that kills, so those never take more
// than four.
int blowsToFloor(float hp, float damage, bool powerFourth) {
    if (damage <= 0) return 0;
    const int blows = static_cast<int>(std::ceil(hp / damage));
    return powerFourth && blows > 4 ? 4 : blows;
}

}  // namespace

const char* TZUpgradeStack::titleFor(TZHero::UpgradeType type) {
    switch (type) {
        case TZHero::Attack:
            return "Punch damage";
        case TZHero::Kick:
            return "Kick damage";
        case TZHero::Armor:
            return "Hit Points";
    }
    return "";
}

std::string TZUpgradeStack::gainFor(TZHero::UpgradeType type, TZHero::Tier tier) {
    if (type == TZHero::Armor) {
        return "max health " + std::to_string(static_cast<int>(TZHero::hitPointsForTier(tier)));
    }
    const int more =
        static_cast<int>(TZHero::damageForTier(tier) - TZHero::damageForTier(TZHero::Tier1));
    // More damage says little by itself; what it changes is how many blows an enemy takes.
    // The caption names the first kind that now falls to fewer than with the tier below.
    const auto before = static_cast<TZHero::Tier>(tier - 1);
    // The shop may open from the title before any level has read the catalogue.
    TZEnemyDataLoader::shared()->load();
    const bool punch = type == TZHero::Attack;
    for (const Foe& foe : punch ? kPunched : kKicked) {
        const EnemyData* data = TZEnemyDataLoader::shared()->getEnemyData(foe.kind);
        if (!data) continue;
        const bool powerFourth = (data->positionsType == 0) == punch;
        const int now = blowsToFloor(data->hp, TZHero::damageForTier(tier), powerFourth);
        if (now > 0 && now < blowsToFloor(data->hp, TZHero::damageForTier(before), powerFourth)) {
            return "+" + std::to_string(more) + ": " + foe.called + " in " + std::to_string(now);
        }
    }
    return "+" + std::to_string(more) + " damage";
}

TZUpgradeStack* TZUpgradeStack::create(TZHero::UpgradeType type, TZShop* shop, Callback callback) {
    auto* stack = new TZUpgradeStack();
    // Only a stack that initialised goes to the autorelease pool; a failed one is deleted here and
    // the caller gets nullptr.
    if (stack->init(type, shop, callback)) {
        stack->autorelease();
        return stack;
    }
    delete stack;
    return nullptr;
}

bool TZUpgradeStack::init(TZHero::UpgradeType type, TZShop* shop, Callback callback) {
    if (!engine::Node::init()) return false;
    TZAppSettings* settings = TZAppSettings::instance();
    const float H = settings->visibleSize.height;
    // Sized for the design window, so the columns keep clear of the shop's items on any window.
    const float h = settings->designLength(TZAppSettings::kDesignHeight * 0.15f);

    const float fontSize = static_cast<float>(static_cast<int>(H / 12));
    engine::Label* title =
        engine::Label::createWithTTF(titleFor(type), settings->fontName, fontSize,
                                     engine::Size::ZERO, engine::TextHAlignment::CENTER);
    title->setColor(engine::Color3B(255, 255, 255));
    title->setScale(ratio(settings->designLength(TZAppSettings::kDesignHeight * 0.065f),
                          title->getContentSize().height));
    title->setPosition(h * 0.75f + kTierSpacing * h, h * 1.25f);
    addChild(title);

    engine::MenuItem* tier2 = createUpgradeButton(type, TZHero::Tier2, h, shop, callback);
    tier2->setPosition(h * 0.75f, h * 0.5f);
    engine::MenuItem* tier3 = createUpgradeButton(type, TZHero::Tier3, h, shop, callback);
    tier3->setPosition(h * 0.75f + kTierSpacing * h, h * 0.5f);
    engine::MenuItem* tier4 = createUpgradeButton(type, TZHero::Tier4, h, shop, callback);
    tier4->setPosition(h * 0.75f + 2 * kTierSpacing * h, h * 0.5f);

    engine::Menu* menu = engine::Menu::create(tier2, tier3, tier4);
    menu->setPosition(0, 0);
    addChild(menu);

    // Under each button, in the gap above the next column's title, what the tier gives.
    const TZHero::Tier tiers[] = {TZHero::Tier2, TZHero::Tier3, TZHero::Tier4};
    const engine::MenuItem* buttons[] = {tier2, tier3, tier4};
    for (int i = 0; i < 3; ++i) {
        engine::Label* gain =
            engine::Label::createWithTTF(gainFor(type, tiers[i]), settings->fontName, fontSize,
                                         engine::Size::ZERO, engine::TextHAlignment::CENTER);
        gain->setColor(engine::Color3B(255, 222, 120));
        // As high as the others unless that would reach into the next button's caption.
        gain->setScale(std::min(ratio(h * kCaptionHeight, gain->getContentSize().height),
                                ratio(h * kTierSpacing * 0.92f, gain->getContentSize().width)));
        gain->setPosition(buttons[i]->getPositionX(), -h * (kCaptionHeight * 0.5f + 0.05f));
        addChild(gain);
    }
    return true;
}

engine::MenuItem* TZUpgradeStack::createUpgradeButton(TZHero::UpgradeType type, TZHero::Tier tier,
                                                      float height, TZShop* shop,
                                                      Callback callback) {
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int current = player->getUpgradeTier(type);
    // With a stored tier of 2, tier value 2 is owned, 3 is buyable and 4 is locked because 2 < 3.
    // So buyable holds for just the one step above the stored tier.
    const bool locked = current < tier - 1;
    const bool buyable = !locked && current < tier;

    engine::Node* image = nullptr;
    if (locked) {
        image = framed("textures/gui/shop/lock.png", height, nullptr);
    } else {
        engine::Sprite* button = nullptr;
        image = framed("textures/gui/shop/shop_button.png", height, &button);
        // Everything on the button is placed by its drawn size. At a width of 200 the icon sits at
        // 60, the price at 130 and the coin at 170.
        const float bw = scaledWidth(button);
        const float bh = scaledHeight(button);

        engine::Sprite* icon = engine::Sprite::create(iconFor(type, tier));
        icon->setScale(ratio(height * 0.6f, icon->getContentSize().height));
        icon->setPosition(bw * 0.3f, bh * 0.5f);
        image->addChild(icon);

        if (buyable) {
            engine::Sprite* coin = engine::Sprite::create("textures/gui/shop/coin.png");
            coin->setScale(ratio(bh * 0.37f, coin->getContentSize().height));
            coin->setPosition(bw * 0.85f, bh * 0.5f);
            image->addChild(coin);

            const float fontSize = static_cast<float>(
                static_cast<int>(TZAppSettings::instance()->visibleSize.height / 12));
            engine::Label* price =
                engine::Label::createWithTTF(std::to_string(player->getUpgradePrice(type, tier)),
                                             TZAppSettings::instance()->fontName, fontSize,
                                             engine::Size::ZERO, engine::TextHAlignment::CENTER);
            price->setColor(engine::Color3B(0, 0, 0));
            price->setScale(ratio(bh * 0.37f, price->getContentSize().height));
            price->setPosition(bw * 0.65f, bh * 0.5f);
            image->addChild(price);
        } else {
            engine::Sprite* check = engine::Sprite::create("textures/gui/shop/check.png");
            check->setScale(ratio(bh * 0.7f, check->getContentSize().height));
            check->setPosition(bw * 0.75f, bh * 0.5f);
            image->addChild(check);
        }
    }

    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        image, nullptr, [shop, callback](engine::Ref* sender) { (shop->*callback)(sender); });
    // The tag packs both values: type 1 and tier 3 give 13. Tier values must stay below 10, or
    // buttons of different lines could share a tag.
    item->setTag(type * 10 + tier);
    // Only the next tier can be bought: a locked button shows no price, so pressing it must
    // not spend coins.
    item->setEnabled(buyable);
    return item;
}
