#pragma once

// Where coins buy the hero's upgrades: over the darkened scenery of the level reached, three
// columns of tier buttons (one per upgrade line), the hero wearing what has been bought, the
// coin total and health bar of the level's HUD, "exit" and "free\ncoins" (a rewarded video).
// Opened from the title ("menu": exit returns there) or after a won level ("level": exit
// starts the level reached, the next one).

#include <string>
#include <vector>

#include "app/TZLayerWithPreloader.h"
#include "data/TZLevelInfo.h"
#include "engine/base/Vector.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class TZHero;
class TZLevelBg;
class TZLevelGui;
class TZUpgradeStack;

class TZShop : public TZLayerWithPreloader {
public:
    // A scene holding one shop; starts the title music. Callers wrap it in a fade.
    static engine::Scene* scene(const std::string& from);
    static TZShop* create(const std::string& from);

    TZShop();
    ~TZShop() override;

    virtual bool init(const std::string& from);
    void realInit() override;
    std::vector<std::string> dataNeeded() const override;
    bool buildsAfterFade() const override;
    // The first frame after realInit builds the columns, the hero and the HUD.
    void update(float dt) override;
    void addButtonsAfterInit();
    // Builds the three columns again from the stored tiers.
    void createUpgradeButtons();

    void exitBtnCallback(engine::Ref* sender);
    // Asks for a rewarded video; where no ads backend takes the request, a notice says so.
    void freeBtnCallback(engine::Ref* sender);
    static constexpr const char* kNoVideoText = "No video available now.\nTry again later!";
    // sender is a tier button; its tag is type × 10 + tier.
    void onUpgradeBtnPress(engine::Ref* sender);

    // The shop opened last, or null once it is gone; rewards show in its coin total.
    static TZShop* _instance;

    bool buttonsAdded = false;
    // Owned by the node tree; null until the first update.
    TZHero* hero = nullptr;
    TZLevelGui* hud = nullptr;
    // Holds the menu, the columns, the lantern and the hero; slides in from the right.
    engine::Node* content = nullptr;
    engine::Vector<TZUpgradeStack*> stacks;
    std::string from;
    // Null when the level catalogue has no entry for the level reached.
    TZLevelBg* background = nullptr;
    engine::Node* exitItem = nullptr;
    engine::Node* freeCoinsItem = nullptr;

private:
    // The scenery keeps a pointer into this catalogue for as long as it lives.
    std::vector<TZLevelInfo> levels;
};
