#pragma once

// TZLevel: the scene in which the game is played.
//   - construction, layers, what is read ahead, createLevelObjects and the frame loop
//     (TZLevel.cpp)
//   - the fight's operations, which ask the rules (TZFightRules) and have the characters,
//     the HUD and the effects act on the answer, and the control codes (TZLevel.cpp)
//   - the start screen, pause, death, completion and win (TZLevelOutcomes.cpp)
//
// The fight's state (TZFightState) and its rules (TZFightRules) stand apart from the scene: the
// level owns the state, draws it and routes the controls to it. Everything in a level reaches
// the level through TZLevel::_instance and asks it through its operations. During a fade from
// one level to the next both exist for a moment; the new one has already taken _instance by
// then.

#include <memory>
#include <string>
#include <vector>

#include "app/TZLayerWithPreloader.h"
#include "data/TZLevelInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/render/Texture.h"
#include "level/TZCharacter.h"
#include "level/TZFightRules.h"
#include "level/TZFightState.h"
#include "level/TZLevelGui.h"
#include "sound/TZSoundManager.h"

namespace engine {
class Node;
class Ref;
class Scene;
}  // namespace engine

namespace skeletal {
class SkeletonData;
}

class TZEnemy;
class TZEnemyBonus;
class TZHero;
class TZHitEffects;
class TZLevelBg;
class TZShadow;
class TZShadowLayer;

class TZLevel : public TZLayerWithPreloader {
public:
    // The level scene for catalogue position levelIndex: the level is its only child, tag 0.
    static engine::Scene* scene(int levelIndex);
    static TZLevel* create(int levelIndex);

    void update(float dt) override;
    void realInit() override;
    std::vector<std::string> dataNeeded() const override;
    bool buildsAfterFade() const override;
    virtual bool init(int levelIndex);

    // Builds the HUD, the background and the hero and starts the frame loop (1.0 s after
    // realInit, from the start screen).
    void createLevelObjects();
    void passDistance(float dt);
    void addNextEnemy();
    // Brings on one enemy of the catalogue as the road brings the next entry: at the edge it
    // walks in from, walking. Null (with a log line) for a name the catalogue does not know.
    TZEnemy* spawnEnemy(const TZLevelInfo::EnemyInfo& entry);
    // The end of the road: from here the hero walks off to the right by himself.
    void reachFinish();
    // Called by an enemy when its death animation is over; unknown enemies are ignored.
    void removeEnemy(TZEnemy* enemy);
    // Effects back to full volume after the sound preload.
    void enableSound();

    // ---- the fight ----
    bool heroContactsWithEnemy(TZEnemy* enemy);
    // A living enemy in contact that faces against the way the hero walks holds him back.
    bool blocksHero(TZEnemy* enemy, TZCharacter::Direction way);
    bool heroBlockedTowards(TZCharacter::Direction way);
    bool heroContactsWithBonus(TZEnemyBonus* bonus);
    void applyBonus(TZEnemyBonus* bonus);
    void addEnemyBonus(TZEnemy* enemy);
    void removeBonus(TZEnemyBonus* bonus);
    void enemyAttacksHero(TZEnemy* enemy);
    // The moments of impact of the hero's attacks.
    void heroPunch();
    void heroKick();
    void heroPowerPunch();
    void heroPowerKick();
    void heroJump();
    // Asked for by the rage gauge; the level checks the points and the hero's state.
    void heroStartJump();
    void addSuperModePoints(int points);
    void control_onPressed(TZLevelGui::Controls control);

    // ---- how a level begins and ends ----
    void showStartScreen();
    void onPause();
    // Quiets (or brings back) the footsteps of everyone walking while a cover holds the level.
    void holdFootsteps(bool hold);
    void onPauseBtnPressed(engine::Ref* sender);
    void onHeroDeath();
    void onDeathBtnPressed(engine::Ref* sender);
    void onLevelComplete();
    void onWin();
    // The stars of the run, over the level at height y, as it is left.
    void showEarnedStars(float y);
    // How long the stars show before the shop comes.
    static constexpr float kStarsSeconds = 1.2f;

    // The level being played, or null.
    static TZLevel* _instance;
    // The shared level catalogue, filled once by TZAppSettings::gotoLevel.
    static std::vector<TZLevelInfo>& _levels;

    // The fight's state: the road, the counters and the fighters in it, in step with the nodes
    // below. The operations above keep it consistent; a test or a benchmark may set a case up
    // in it directly.
    TZFightState& fight() { return fightState; }
    const TZFightState& fight() const { return fightState; }

    // What the level is made of, for those who draw beside it, watch it or drive it. Every
    // node is owned by the node tree and lives as long as the level's scene; the hero, the HUD,
    // the background and the effects are null until createLevelObjects.
    int getLevelIndex() const { return levelIndex; }
    // The stars this run earned, once the level is won (0 before).
    int earnedStars = 0;
    TZHero* getHero() const { return hero; }
    TZLevelGui* getGui() const { return gui; }
    // In spawn order, and in the order they were dropped.
    const engine::Vector<TZEnemy*>& getEnemies() const { return enemies; }
    const engine::Vector<TZEnemyBonus*>& getBonuses() const { return bonuses; }
    TZLevelBg* getBackground() const { return bg.get(); }
    TZHitEffects* getEffects() const { return effects; }
    // The layers, bottom to top; they exist from realInit.
    engine::Node* getBgLayer() const { return bgLayer; }
    engine::Node* getCharactersLayer() const { return charactersLayer; }
    engine::Node* getFgLayer() const { return fgLayer; }
    engine::Node* getGuiLayer() const { return guiLayer; }
    engine::Node* getOverlayLayer() const { return overlayLayer; }
    // The pause screen while it is up (its "resume" is tagged 0), else null. The keyboard's
    // pause key presses that "resume".
    engine::Node* getPauseOverlay() const { return pauseOverlay; }
    // Whether the death screen is up: a blow that lands during the pause opens it over the
    // pause screen, whose "resume" then lies under its "restart".
    bool deathShown() const { return _deathShown; }

    // A character's shadow is drawn with the others, below every figure.
    void drawShadow(TZShadow* shadow);
    // The HUD follows the hero's hit points and the run's coins.
    void showHealth(TZHero* hero);
    void showCoins();

    // Below every character and pickup in charactersLayer, whatever order they stand in.
    static constexpr int kShadowLayerZ = -1000000;
    // Rage needed for the jump attack, and what it costs; the gauge shows points / 190.
    static constexpr int kJumpThreshold = fightrules::kJumpThreshold;
    static constexpr int kJumpCost = fightrules::kJumpCost;
    static constexpr int kSuperModeFull = fightrules::kSuperModeFull;
    static constexpr int kPowerAttackPoints = fightrules::kPowerAttackPoints;
    // How far (points at a 720-point-high screen) the world jolts on a power blow and on the
    // jump attack's landing.
    static constexpr float kPowerShake = 6;
    // In a file of enemies standing at the hero, the middle of each body stands at least
    // kFileFront of the width of the one in front plus kFileBack of its own width behind the
    // middle of that one, and up the road by kFileDepth of that step.
    static constexpr float kFileFront = 0.5f;
    static constexpr float kFileBack = 0.3f;
    static constexpr float kFileDepth = 0.2f;
    static constexpr float kJumpShake = 9;
    // The hero walks left no further than this share of the width; drops lie no further left.
    static constexpr float kHeroLeftEdge = fightrules::kHeroLeftEdge;
    static constexpr float kDropLeftEdge = fightrules::kDropLeftEdge;

protected:
    TZLevel();
    ~TZLevel() override;

private:
    TZFightState fightState;
    int levelIndex = 0;
    TZHero* hero = nullptr;
    TZLevelGui* gui = nullptr;
    engine::Vector<TZEnemy*> enemies;
    engine::Vector<TZEnemyBonus*> bonuses;
    engine::Node* overlayLayer = nullptr;
    engine::Node* guiLayer = nullptr;
    engine::Node* bgLayer = nullptr;
    engine::Node* fgLayer = nullptr;
    engine::Node* charactersLayer = nullptr;
    // The characters' shadows, drawn first in charactersLayer.
    TZShadowLayer* shadowLayer = nullptr;
    TZHitEffects* effects = nullptr;  // splashes and shakes, in fgLayer
    engine::RefPtr<TZLevelBg> bg;
    engine::Node* pauseOverlay = nullptr;
    bool _deathShown = false;
    // The pickups as they lay at the start of this frame's pickup walk; kept between frames so
    // the walk allocates nothing.
    std::vector<engine::RefPtr<TZEnemyBonus>> pickupWalk;
    // Enemies standing at the hero, by side, in the order they stopped; kept between frames.
    std::vector<TZEnemy*> standing[2];
    // Enemies walking up to the hero, by side; kept between frames.
    std::vector<TZEnemy*> coming[2];
    // What readAhead read, held for the level's life so nothing lets it go before it shows.
    std::vector<engine::RefPtr<engine::Texture>> readPictures;
    std::vector<std::shared_ptr<const skeletal::SkeletonData>> readSkeletons;
    unsigned standCount = 0;  // stamps the order in which enemies stop at the hero

    // Reads the pictures and skeletons the level will show, while its loading screen is up.
    void readAhead();
    // Spreads the enemies that stand at the hero on one side into a file (see the .cpp).
    void placeStandingBodies();

    // The enemy node a blow of the hero reaches, or null.
    TZEnemy* blowTarget(fightrules::Blow blow);
    void landBlow(TZEnemy* enemy, float damage, TZSoundManager::SoundType sound, bool low);
    void landPowerBlow(TZEnemy* enemy);
    // The labels and the buttons every overlay is made of, over makeCover or makeModalCover.
    engine::Node* makeOverlayLabel(const std::string& text);
    engine::Node* makeOverlayButton(const std::string& text, int tag, float x, float y,
                                    void (TZLevel::*callback)(engine::Ref*));
    // A covered overlay with two buttons side by side, tagged 0 (first) and 1 (second), both
    // calling back to callback; the caller adds it.
    engine::Node* makeChoiceOverlay(const std::string& first, const std::string& second,
                                    void (TZLevel::*callback)(engine::Ref*));
};
