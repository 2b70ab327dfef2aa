/*
 * Builds the shop in two steps and sells upgrades in it. realInit lays down the scenery, a dark
 * shade and a hidden content node with the menu, and the first update then adds the upgrade
 * columns, the hero and the HUD and slides them in. A tier button's tag carries the upgrade line
 * and the tier to onUpgradeBtnPress, which pays, changes the hero and the HUD and builds the
 * columns again. The hero and the HUD exist only after that first update, as do the buttons that
 * lead to code using them.
 */
#include "menus/TZShop.h"

#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
#include "app/TZNotice.h"
#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "level/TZHero.h"
#include "level/TZLevelBg.h"
#include "level/TZLevelGui.h"
#include "menus/TZTitleScreen.h"
#include "menus/TZTouchArea.h"
#include "menus/TZUpgradeStack.h"
#include "sk/Ads.h"
#include "sound/TZSoundManager.h"

namespace {

// Scale that brings `size` to `wanted`, or 1 where the size is 0. It takes a double because the
// item heights are worked out in double.
float ratio(double wanted, float size) {
    return size > 0 ? static_cast<float>(wanted / size) : 1.0f;
}

const engine::Color3B kItemColor(18, 189, 224);
// The upgrade columns end at about 0.71 of the width.
constexpr double kItemColumnX = 0.86;

}  // namespace

// The title music starts here and not in init, so a shop made through create alone leaves the
// music as it is.
engine::Scene* TZShop::scene(const std::string& from) {
    engine::Scene* scene = engine::Scene::create();
    if (TZShop* shop = create(from)) scene->addChild(shop);
    TZSoundManager::instance()->playMusic(TZSoundManager::MusicTitle);
    return scene;
}

TZShop* TZShop::create(const std::string& from) {
    auto* shop = new TZShop();
    if (shop->init(from)) {
        shop->autorelease();
        return shop;
    }
    delete shop;
    return nullptr;
}

TZShop* TZShop::_instance = nullptr;

// Set before init runs, so _instance can point to a shop whose hero, hud and content are still
// null.
TZShop::TZShop() {
    _instance = this;
}

TZShop::~TZShop() {
    unscheduleUpdate();
    // Another shop may have been constructed before this one is destroyed. The pointer then names
    // the newer shop and has to survive.
    if (_instance == this) _instance = nullptr;
    stacks.clear();
}

bool TZShop::init(const std::string& openedFrom) {
    from = openedFrom;
    // realInit and the later building steps read visibleSize without working it out again, so it
    // is brought up to date before the base class begins.
    TZAppSettings::instance()->recalcVisibleSize();
    TZLayerWithPreloader::init();
    return true;
}

// Asks for what playing the level reached needs, more than the title's sceneryOf: the shop also
// shows the hero and the level's HUD.
std::vector<std::string> TZShop::dataNeeded() const {
    return TZLoadingScreen::playDataOf(TZPlayerInfo::instance()->lastOpenedLevel());
}

bool TZShop::buildsAfterFade() const {
    // After a zone's last level the shop shows the next zone: the fight's pictures go first.
    return !sceneryResident(TZPlayerInfo::instance()->lastOpenedLevel());
}

void TZShop::realInit() {
    TZLayerWithPreloader::realInit();
    const engine::Size visible = TZAppSettings::instance()->visibleSize;
    const float W = visible.width;
    const float H = visible.height;
    TZPlayerInfo* player = TZPlayerInfo::instance();
    player->resetLevelCoins();

    // Must be filled before the background is created and left alone afterwards: loading or
    // growing the vector again could move the entry the scenery points to.
    TLLevelLoader::loadInto(levels);
    const int reached = player->lastOpenedLevel();
    // The sign is tested first, since a negative level cast to size_t would become a huge index.
    if (reached >= 0 && static_cast<size_t>(reached) < levels.size()) {
        background = TZLevelBg::create(this, this, levels[static_cast<size_t>(reached)]);
        if (background) addChild(background);
    } else {
        engine::log("shop: no level %d in a catalogue of %zu, shown without scenery", reached,
                    levels.size());
    }

    // One small picture stretched over the screen. Opacity 175 of 255 covers the scenery with
    // about 69% black; what is added after it stays bright.
    engine::Sprite* shade = engine::Sprite::create("textures/pixel.png");
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setScale(ratio(W, shade->getContentSize().width),
                    ratio(H, shade->getContentSize().height));
    shade->setOpacity(175);
    shade->setAnchorPoint(engine::Vec2(0, 0));
    shade->setPosition(0, 0);
    addChild(shade);

    content = engine::Node::create();
    addChild(content);

    const float fontSize = static_cast<float>(static_cast<int>(H / 12));
    const std::string& font = TZAppSettings::instance()->fontName;
    // `height` is the height of the whole item as drawn, over all its lines, whatever the font
    // size. The callback is a member of this shop, called with the item as sender.
    auto makeItem = [&](const char* text, double height, void (TZShop::*callback)(engine::Ref*)) {
        engine::Label* label = engine::Label::createWithTTF(
            text, font, fontSize, engine::Size::ZERO, engine::TextHAlignment::CENTER);
        label->setColor(kItemColor);
        auto* item = engine::MenuItemLabel::create(
            label, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
        item->setScale(ratio(height, item->getContentSize().height));
        return item;
    };
    // Both items stand in the free column right of the upgrade columns, "exit" at the bottom:
    // in the middle of the screen the hit-points column would cover "exit", and at the bottom
    // edge the second line of "free\ncoins" would fall off the screen.
    const double itemHeight =
        TZAppSettings::instance()->designLength(TZAppSettings::kDesignHeight * 0.075f);
    engine::MenuItemLabel* exit = makeItem("exit", itemHeight, &TZShop::exitBtnCallback);
    exit->setPosition(static_cast<float>(W * kItemColumnX), static_cast<float>(H * 0.15));
    // Two lines share 1.5 times the height of "exit": 81 design points against 54, so each line is
    // drawn somewhat smaller.
    engine::MenuItemLabel* freeCoins =
        makeItem("free\ncoins", itemHeight * 1.5, &TZShop::freeBtnCallback);
    freeCoins->setPosition(static_cast<float>(W * kItemColumnX), static_cast<float>(H * 0.42));
    // On a phone "exit" is drawn shorter than a fingertip; each takes half the way to the other.
    const float between = (freeCoins->getPositionY() - exit->getPositionY()) * 0.5f;
    growTouchArea(exit, between, kNoNeighbour);
    growTouchArea(freeCoins, kNoNeighbour, between);
    exitItem = exit;
    freeCoinsItem = freeCoins;

    engine::Menu* menu = engine::Menu::create(exit, freeCoins);
    menu->setPosition(0, 0);
    content->addChild(menu);
    // Stays hidden until addButtonsAfterInit has filled it and moved it off the right edge;
    // otherwise the two items would show in their final places for a frame.
    content->setVisible(false);

    removeLoadingScreen();
    scheduleUpdate();
}

void TZShop::update(float) {
    if (buttonsAdded) return;
    // Set before the build, which must run once: a second run would add another lantern, hero and
    // HUD.
    buttonsAdded = true;
    addButtonsAfterInit();
}

void TZShop::addButtonsAfterInit() {
    const engine::Size visible = TZAppSettings::instance()->visibleSize;
    const float W = visible.width;
    const float H = visible.height;
    createUpgradeButtons();

    // The hero's size in a level, where the road picture is 128 pixels high.
    const float s = H * 0.185f / 128.0f;
    // Stands on the hero's spot and is added before him, so he is drawn in front of it.
    engine::Sprite* lantern = engine::Sprite::create("textures/levels/1/lantern.png");
    lantern->setScale(s);
    lantern->setAnchorPoint(engine::Vec2(0.5f, 0.05f));
    lantern->setPosition(W * 0.25f, H * 0.15f);
    content->addChild(lantern);

    hero = TZHero::create(s, TZHero::Showcase);
    hero->setPosition(W * 0.25f, H * 0.15f);
    content->addChild(hero);

    // Put one screen width to the right while still hidden, then shown and moved to x = 0 in 0.75
    // seconds.
    content->setPositionX(W);
    content->runAction(engine::EaseOut::create(
        engine::MoveTo::create(0.75f, engine::Vec2(0, content->getPositionY())), 3.0f));
    content->setVisible(true);
    TZSoundManager::instance()->playSound(TZSoundManager::SoundScreenTween);

    // Added to the shop and not to content, so it drops in from above on its own instead of
    // sliding from the right. The hero has to exist by now, as the health bar is read from him.
    hud = TZLevelGui::create(false);
    hud->setPositionY(H * 1.3f);
    addChild(hud);
    hud->updateCoins();
    hud->updateHealth(hero);
    hud->runAction(engine::EaseOut::create(engine::MoveTo::create(1.0f, engine::Vec2(0, 0)), 3.0f));
}

// Runs once when the shop fills and again after each purchase. The old columns leave the tree
// before the list lets go of them, so the new ones do not pile up on top.
void TZShop::createUpgradeButtons() {
    for (TZUpgradeStack* stack : stacks) stack->removeFromParent();
    stacks.clear();
    const engine::Size visible = TZAppSettings::instance()->visibleSize;
    const float W = visible.width;
    const float H = visible.height;
    // Indexed by the upgrade type's number: type 0 is placed at 0.6 of the height and type 2 at
    // 0.1. A new type needs an entry here.
    const float rows[TZUpgrade::kTypeCount] = {0.6f, 0.35f, 0.1f};
    for (int type = 0; type < TZUpgrade::kTypeCount; ++type) {
        TZUpgradeStack* stack = TZUpgradeStack::create(static_cast<TZHero::UpgradeType>(type), this,
                                                       &TZShop::onUpgradeBtnPress);
        stack->setPosition(W * 0.34f, H * rows[type]);
        stack->setScale(0.75f);
        content->addChild(stack);
        stacks.pushBack(stack);
    }
}

void TZShop::exitBtnCallback(engine::Ref*) {
    if (from == "menu") {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(0.5f, TZTitleScreen::scene()));
        return;
    }
    // Any origin other than "menu" leads on to the level reached.
    TZAppSettings::instance()->gotoLevel();
}

void TZShop::freeBtnCallback(engine::Ref*) {
    // Without ad networks the tap would otherwise do nothing the player can see.
    if (!sk::Ads::shared()->showRewardedVideo(static_cast<sk::RewardedVideoNetworks>(3))) {
        TZNotice::show(this, kNoVideoText);
    }
}

void TZShop::onUpgradeBtnPress(engine::Ref* sender) {
    // Tag 12 means type 1, tier 2. Tiers have to stay below 10, or they would run into the type.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    const auto type = static_cast<TZHero::UpgradeType>(tag / 10);
    const auto tier = static_cast<TZHero::Tier>(tag % 10);
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int price = player->getUpgradePrice(type, tier);
    // Only the saved purses pay: coins picked up in a level are not money until the level
    // is won, and a price they covered would be taken from boughtCoins.
    if (player->spendableCoins() < price || !player->buyUpgrade(type, tier)) return;

    switch (type) {
        case TZHero::Kick:
            hero->setKickState(tier);
            break;
        case TZHero::Armor:
            hero->setArmorState(tier);
            break;
        case TZHero::Attack:
            hero->setAttackState(tier);
            break;
    }
    // Armor is the line that changes the hit points, so the bar is set to the new tier's amount,
    // with the same figure for both values.
    if (type == TZHero::Armor) {
        const float m = TZHero::hitPointsForTier(tier);
        hud->updateHealth(m, m);
    }
    TZSoundManager::instance()->playSound(TZSoundManager::SoundInjecting);
    hud->updateCoins();
    // Last, because it removes the column holding the button just pressed; `sender` must not be
    // used after it.
    createUpgradeButtons();
}
