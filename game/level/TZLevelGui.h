#pragma once

// The level's heads-up display: coin counter top left, health bar top right with the sound,
// music and pause buttons beside it, a thin line of the road walked between them, and at the bottom
// the walking buttons, the punch and kick buttons and the rage gauge. The shop builds it without
// controls (coins and health only).

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class TZHealthBar;
class TZHero;
class TZLevelHints;
class TZProgressLine;
class TZSoundButton;
class TZSuperModeIndicator;
class TZTouchableSprite;

class TZLevelGui : public engine::Node {
public:
    // The codes the HUD sends to TZLevel::control_onPressed.
    enum Controls {
        ControlLeft = 0,   // every frame while the left button is held
        ControlRight = 1,  // every frame while the right button is held
        ControlPunch = 2,
        ControlKick = 3,
        ControlStop = 4,  // a held walking button was let go
        ControlPause = 5,
    };

    static TZLevelGui* create(bool withControls);
    virtual bool init(bool withControls);
    // Reads the walking buttons (only with controls): the held one walks, the one pressed last
    // when both are held; letting go, or a change of way, sends one ControlStop.
    void update(float dt) override;

    void addControlButtons();
    void addTopGuiElements();
    // The punch, kick and pause buttons: sends the button's tag to the level.
    void controlBtnCallback(engine::Ref* sender);

    // "%d" of the player's coin total.
    void updateCoins();
    // The hero's hp (0 when negative) against his maxHp.
    void updateHealth(TZHero* hero);
    void updateHealth(float current, float max);
    // The level's rage points / 190.
    void updateSuperModePoints();
    // The part of the level's road behind the hero, 0 to 1 (only with controls).
    void updateProgress(float fraction);
    // The first level's hints for a new player (only with controls; once).
    void addFirstLevelHints();

    TZTouchableSprite* leftButton = nullptr;
    engine::Sprite* leftPressedLook = nullptr;
    TZTouchableSprite* rightButton = nullptr;
    engine::Sprite* rightPressedLook = nullptr;
    bool leftPressed = false;
    bool rightPressed = false;
    // The walking code sent on the last frame (ControlStop: none), and which button went down
    // last: of two held buttons that one wins.
    Controls walking = ControlStop;
    Controls lastWalkPressed = ControlLeft;
    engine::Label* coinsLabel = nullptr;
    TZHealthBar* healthBar = nullptr;
    TZSuperModeIndicator* superModeIndicator = nullptr;
    engine::Sprite* coinPanel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    TZSoundButton* soundButton = nullptr;
    TZSoundButton* musicButton = nullptr;
    engine::MenuItem* pauseButton = nullptr;
    TZProgressLine* progressLine = nullptr;  // only with controls
    TZLevelHints* hints = nullptr;           // null unless addFirstLevelHints was called
    bool withControls = false;
};
