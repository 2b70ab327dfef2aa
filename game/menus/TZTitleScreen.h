#pragma once

// The main menu: the scenery of the level the player will play next, the logo dropping in, the
// hero and a zombie standing idle, a column of text items sliding in one after the other, the
// music and sound toggles top right and two share buttons bottom left.

#include <vector>

#include "app/TZLayerWithPreloader.h"
#include "data/TZLevelInfo.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
class Scene;
}  // namespace engine

class TZLevelBg;
class TZSoundButton;

class TZTitleScreen : public TZLayerWithPreloader {
public:
    // Stored as each item's tag.
    enum ButtonType { Continue = 0, NewGame = 1, Shop = 6, Levels = 7 };

    static constexpr const char* kShareMessage = "Check out this brutal action game!";

    // A scene holding one title screen (tag 0). The caller picks the transition.
    static engine::Scene* scene();
    static TZTitleScreen* create();

    TZTitleScreen();
    ~TZTitleScreen() override;

    bool init() override;
    void realInit() override;
    std::vector<std::string> dataNeeded() const override;
    bool buildsAfterFade() const override;

    // One text item, placed by how many items came before it (counter, incremented here).
    engine::MenuItem* createItemSprite(const char* text, ButtonType type, int& counter);
    void menuBtn_onPress(engine::Ref* sender);

    // Owned by the node tree; null until realInit.
    engine::Menu* menu = nullptr;
    TZSoundButton* soundButton = nullptr;
    TZSoundButton* musicButton = nullptr;
    // Null when the level catalogue has no entry for the level reached.
    TZLevelBg* background = nullptr;
    engine::Node* logo = nullptr;
    engine::Node* hero = nullptr;
    engine::Node* zombie = nullptr;
    engine::Node* facebookButton = nullptr;
    engine::Node* twitterButton = nullptr;

private:
    // The scenery keeps a pointer into this catalogue for as long as it lives.
    std::vector<TZLevelInfo> levels;
};
