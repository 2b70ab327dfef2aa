#include "level/TZLevel.h"

// Index of this file:
//   - creation, destruction, layers and createLevelObjects
//   - the frame loop: contacts, pickups, scrolling, enemy movement, distance and spawning
//   - the fight: contacts, hits, power attacks, the jump attack, rage points, pickups
//   - control codes
// The start screen, pause, death, completion and win are in TZLevelOutcomes.cpp.

#include <algorithm>
#include <cmath>

#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/TZEnemy.h"
#include "level/TZEnemyBonus.h"
#include "level/TZHero.h"
#include "level/TZHitEffects.h"
#include "level/TZLevelBg.h"
#include "level/TZLevelGui.h"
#include "level/TZShadowLayer.h"
#include "sound/TZSoundManager.h"

TZLevel* TZLevel::_instance = nullptr;
std::vector<TZLevelInfo>& TZLevel::_levels = TLLevelLoader::sharedLevels();

namespace {

float visibleWidth() {
    return TZAppSettings::instance()->visibleSize.width;
}

// Every character of a level is drawn at this scale of its road's.
float characterScale(float roadScale) {
    return static_cast<float>(static_cast<double>(roadScale) * 0.9);
}

// Setting a z-order also makes the node the latest among its equals, so only a change is set.
void setZOrderIfChanged(engine::Node* node, int z) {
    if (node->getLocalZOrder() != z) node->setLocalZOrder(z);
}

// A step of a body towards its place in a file: quick, but not a jump.
engine::Vec2 easeTowards(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Vec2 step = (to - from) * 0.25f;
    if (std::fabs(to.x - from.x) < 0.5f && std::fabs(to.y - from.y) < 0.5f) return to;
    return from + step;
}

}  // namespace

// ---- creation, destruction, layers ----

engine::Scene* TZLevel::scene(int levelIndex) {
    engine::Scene* scene = engine::Scene::create();
    TZLevel* level = create(levelIndex);
    if (level) {
        level->setTag(0);
        scene->addChild(level);
    }
    return scene;
}

TZLevel* TZLevel::create(int levelIndex) {
    auto* level = new TZLevel();
    if (level->init(levelIndex)) {
        level->autorelease();
        return level;
    }
    delete level;
    return nullptr;
}

TZLevel::TZLevel() = default;

TZLevel::~TZLevel() {
    enemies.clear();
    bonuses.clear();
    unscheduleUpdate();
    bg.reset(nullptr);
    TZSoundManager::instance()->stopAllSounds();
    if (_instance == this) _instance = nullptr;
}

bool TZLevel::init(int index) {
    if (!TZLayerWithPreloader::init()) return false;
    levelIndex = index;
    _instance = this;
    TZAppSettings::instance()->recalcVisibleSize();
    TZPlayerInfo* player = TZPlayerInfo::instance();
    if (!player->isGameStarted()) player->isGameStarted(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                       engine::CallFunc::create([this]() { enableSound(); }),
                                       nullptr));
    setTouchEnabled(true);
    return true;
}

void TZLevel::realInit() {
    TZLayerWithPreloader::realInit();
    bgLayer = engine::Node::create();
    charactersLayer = engine::Node::create();
    fgLayer = engine::Node::create();
    guiLayer = engine::Node::create();
    overlayLayer = engine::Node::create();
    for (engine::Node* layer : {bgLayer, charactersLayer, fgLayer, guiLayer, overlayLayer}) {
        addChild(layer, 0);
    }
    shadowLayer = TZShadowLayer::create();
    charactersLayer->addChild(shadowLayer, kShadowLayerZ);
    readAhead();
    showStartScreen();
    // The level music starts from the start screen.
    TZSoundManager::instance()->stopMusic(true);
}

void TZLevel::readAhead() {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= _levels.size()) return;
    const TZLevelInfo& info = _levels[static_cast<size_t>(levelIndex)];
    // Read under the loading screen what the level shows later (the scenery that scrolls in,
    // the blood pools, the hero's and every enemy's skeleton), not on the frame each first comes
    // on: reading a skeleton or a picture mid-fight costs that frame 5 to 20 ms.
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (const TZLevelInfo::BgAssetInfo& asset : info.bgAssets) {
        if (asset.isAnimation) continue;
        if (engine::Texture* t = cache->addImage(asset.texturePath)) readPictures.emplace_back(t);
    }
    if (engine::Texture* t = cache->addImage(TZLevelBg::kBloodPools)) readPictures.emplace_back(t);
    const float scale = characterScale(TZLevelBg::roadScaleFor(info));
    readSkeletons.push_back(TZHero::preload(scale));
    for (const TZLevelInfo::EnemyInfo& entry : info.enemies) {
        auto data = TZEnemy::preload(entry.name, scale);
        if (data &&
            std::find(readSkeletons.begin(), readSkeletons.end(), data) == readSkeletons.end()) {
            readSkeletons.push_back(std::move(data));
        }
    }
}

void TZLevel::createLevelObjects() {
    gui = TZLevelGui::create(true);
    guiLayer->addChild(gui);
    // A new player learns here to walk, and which blow reaches whom.
    if (levelIndex == 0) gui->addFirstLevelHints();
    TZPlayerInfo::instance()->resetLevelCoins();

    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= _levels.size()) {
        // Callers keep the index inside the catalogue; an empty catalogue cannot be played.
        engine::log("level: no level %d in a catalogue of %d", levelIndex,
                    static_cast<int>(_levels.size()));
        return;
    }
    TZLevelInfo& info = _levels[static_cast<size_t>(levelIndex)];
    levelLength = static_cast<float>(info.length);
    bg = TZLevelBg::create(bgLayer, fgLayer, info);
    // Over the characters, under the foreground.
    effects = TZHitEffects::create({bgLayer, charactersLayer, fgLayer});
    fgLayer->addChild(effects, -1);
    enemyEntries = info.enemies;
    nextEntry = 0;

    hero = TZHero::create(characterScale(bg->roadScale), TZHero::Play);
    hero->setPosition(visibleWidth() * 0.25f, bg->roadY);
    charactersLayer->addChild(hero);
    gui->updateHealth(hero);
    scheduleUpdate();
}

void TZLevel::enableSound() {
    TZSoundManager::instance()->preloadSoundsStop();
}

// ---- the frame loop ----

void TZLevel::update(float dt) {
    if (paused || !hero) return;
    bg->update(0);

    // Who stops, who attacks, who walks on.
    for (size_t i = 0; i < enemies.size(); ++i) {
        TZEnemy* enemy = enemies.at(i);
        if (!enemy->isAlive) continue;
        if (heroContactsWithEnemy(enemy)) {
            // A walking hero cannot pass an enemy that faces him, except on his way off the
            // road after the finish.
            if (hero->isMoving && !finishReached && blocksHero(enemy, hero->direction)) {
                hero->stopMoving();
            }
            if (enemy->isMoving) {
                enemy->stopMoving();
            } else if (enemy->currentState == TZCharacter::Idle && hero->isAlive) {
                enemy->attack();
            }
        } else if (!enemy->isMoving && enemy->currentState == TZCharacter::Idle) {
            enemy->moveTo(enemy->direction);
        }
    }
    placeStandingBodies();

    // Pickups: a taken pickup leaves `bonuses` at once, so walk the list as it was.
    if (!bonuses.empty()) {
        pickupWalk.assign(bonuses.begin(), bonuses.end());
        for (const engine::RefPtr<TZEnemyBonus>& bonus : pickupWalk) {
            if (heroContactsWithBonus(bonus.get())) applyBonus(bonus.get());
        }
        pickupWalk.clear();
    }

    // The hero walks; past the middle of the screen the world scrolls instead.
    bool scrolling = false;
    const float W = visibleWidth();
    // After the finish every walking control is ignored, so a hero stopped by an enemy that
    // reached him on that very frame would stand there until he died: he walks on by himself.
    if (finishReached && !levelCompleted && hero->isAlive && !hero->isMoving &&
        hero->currentState == TZCharacter::Idle) {
        hero->moveTo(TZCharacter::Right);
    }
    if (hero->isAlive && hero->isMoving) {
        const float h = hero->getSpeed();
        if (hero->direction == TZCharacter::Right) {
            if (!finishReached && hero->getPositionX() >= W * 0.5f) {
                hero->setPositionX(W * 0.5f);
                passDistance(dt);
                for (TZEnemyBonus* bonus : bonuses) bonus->setPositionX(bonus->getPositionX() - h);
                bg->update(h);
                scrolling = true;
            } else {
                if (finishReached && !levelCompleted) onLevelComplete();
                hero->setPositionX(hero->getPositionX() + h);
            }
        } else if (hero->getPositionX() >= W * kHeroLeftEdge) {
            hero->setPositionX(hero->getPositionX() - h);
        } else {
            hero->stopMoving();
        }
    }

    // The enemies walk; on a scrolling frame the world carries them left as well, except a
    // living enemy that stands facing left, which holds its place on the screen.
    const float h = hero->getSpeed();
    for (size_t i = 0; i < enemies.size(); ++i) {
        TZEnemy* enemy = enemies.at(i);
        const float e = enemy->getSpeed();
        float x = enemy->getPositionX();
        if (enemy->isMoving) {
            x += enemy->direction == TZCharacter::Left ? -e : e;
            if (scrolling) x -= h;
        } else if (scrolling && (enemy->direction == TZCharacter::Right || !enemy->isAlive)) {
            x -= h;
        }
        enemy->setPositionX(x);
    }
}

// Enemies that stop at the hero from one side all stop at the same contact distance and would
// be drawn on top of each other, one body with several heads. Each one that stopped later
// stands further back and up the road, drawn behind those in front, in the order they arrived;
// when one in front falls the others close up. The step is measured from the body in front and
// by the widths of the pictures, so a cat that stops behind a fat zombie (whose wider reach
// holds it further off) still shows. One still walking up to a file waits at its end, walking
// on the spot, instead of walking through the bodies in front. Only the pictures move: who is
// in reach is still decided by the node's x.
void TZLevel::placeStandingBodies() {
    for (std::vector<TZEnemy*>& side : standing) side.clear();
    for (std::vector<TZEnemy*>& side : coming) side.clear();
    auto sideOf = [this](const TZEnemy* enemy) {
        return enemy->getPositionX() >= hero->getPositionX() ? 1 : 0;
    };
    auto walksUp = [&sideOf](const TZEnemy* enemy) {
        return enemy->isMoving &&
               enemy->direction == (sideOf(enemy) == 1 ? TZCharacter::Left : TZCharacter::Right);
    };
    for (TZEnemy* enemy : enemies) {
        if (!enemy->isAlive) continue;  // the dead lie where they fell
        const int side = sideOf(enemy);
        if (enemy->isMoving || !heroContactsWithEnemy(enemy)) {
            enemy->standOrder = 0;
            if (walksUp(enemy)) {
                if (enemy->bodyWidth <= 0) enemy->measureBody();
                coming[side].push_back(enemy);
            }
        } else {
            if (enemy->standOrder == 0) {
                enemy->standOrder = ++standCount;
                // In the pose it stopped in: an attack's lunge or a recoil would make the file
                // sway.
                enemy->measureBody();
            }
            standing[side].push_back(enemy);
        }
    }
    for (int side = 0; side < 2; ++side) {
        std::vector<TZEnemy*>& file = standing[side];
        std::sort(file.begin(), file.end(),
                  [](const TZEnemy* a, const TZEnemy* b) { return a->standOrder < b->standOrder; });
        const size_t stood = file.size();
        // Those walking up queue behind, the nearest first.
        std::vector<TZEnemy*>& walkers = coming[side];
        const float heroX = hero->getPositionX();
        std::sort(walkers.begin(), walkers.end(), [heroX](const TZEnemy* a, const TZEnemy* b) {
            return std::fabs(a->getPositionX() - heroX) < std::fabs(b->getPositionX() - heroX);
        });
        // Walking together on the way in is no file yet: only a standing one starts one.
        if (stood > 0) file.insert(file.end(), walkers.begin(), walkers.end());
        // Distances away from the hero, along the road, of the body's middle.
        const float away = side == 1 ? 1.0f : -1.0f;
        float frontMiddle = 0;
        float frontWidth = 0;
        float depth = 0;
        for (size_t rank = 0; rank < file.size(); ++rank) {
            TZEnemy* enemy = file[rank];
            const float ownMiddle = (enemy->getPositionX() - heroX + enemy->bodyMiddle) * away;
            float shift = 0;
            if (rank > 0) {
                const float step = kFileFront * frontWidth + kFileBack * enemy->bodyWidth;
                shift = std::max(0.0f, frontMiddle + step - ownMiddle);
                depth += step * kFileDepth;
            }
            frontMiddle = ownMiddle + shift;
            frontWidth = enemy->bodyWidth;
            setZOrderIfChanged(enemy, -static_cast<int>(rank));
            const engine::Vec2 place(shift * away, rank < stood || shift > 0 ? depth : 0.0f);
            if (rank >= stood && shift > enemy->bodyOffset().x * away) {
                // A walker held back by the file: at once, or it would step into the one in
                // front before catching up.
                enemy->setBodyOffset(
                    engine::Vec2(place.x, easeTowards(enemy->bodyOffset(), place).y));
            } else {
                enemy->setBodyOffset(easeTowards(enemy->bodyOffset(), place));
            }
        }
    }
    for (TZEnemy* enemy : enemies) {
        const bool queued = walksUp(enemy) && !standing[sideOf(enemy)].empty();
        if (enemy->isAlive && enemy->standOrder == 0 && !queued) {
            setZOrderIfChanged(enemy, 0);
            enemy->setBodyOffset(easeTowards(enemy->bodyOffset(), engine::Vec2(0, 0)));
        }
    }
}

void TZLevel::passDistance(float dt) {
    distance += hero->getSpeed() * dt * 10.0f;
    if (levelLength > 0) gui->updateProgress(distance / levelLength);
    if (!finishReached && distance >= levelLength) {
        finishReached = true;
        hero->moveTo(TZCharacter::Right);
        return;
    }
    if (!enemyEntries.empty() && nextEntry < enemyEntries.size() &&
        distance >= enemyEntries[nextEntry].distance) {
        addNextEnemy();
    }
}

void TZLevel::addNextEnemy() {
    const TZLevelInfo::EnemyInfo entry = enemyEntries[nextEntry];
    ++nextEntry;
    TZEnemy* enemy = TZEnemy::create(entry.name, characterScale(bg->roadScale));
    if (!enemy) {
        // A name the enemy catalogue does not know is a data error: skip the entry.
        engine::log("level: skipping unknown enemy \"%s\"", entry.name.c_str());
        return;
    }
    enemy->bonusType = static_cast<TZEnemyBonus::Type>(entry.bonus);
    enemy->moveTo(entry.direction == TZCharacter::Right ? TZCharacter::Right : TZCharacter::Left);
    const double W = visibleWidth();
    const float x = enemy->direction == TZCharacter::Left ? static_cast<float>(W * 1.1)
                                                          : static_cast<float>(-(W * 0.1));
    enemy->setPosition(x, bg->roadY);
    enemies.pushBack(enemy);
    charactersLayer->addChild(enemy);
    if (enemy->name == "zombie") {
        TZSoundManager::instance()->playSound(TZSoundManager::SoundZombieAppear);
    }
}

void TZLevel::removeEnemy(TZEnemy* enemy) {
    if (!enemies.contains(enemy)) return;
    // The enemy may be the one whose animation event is running; keep it alive until the
    // event returns.
    enemy->retain();
    charactersLayer->removeChild(enemy, true);
    enemies.eraseObject(enemy);
    enemy->autorelease();
}

// ---- the fight ----

bool TZLevel::heroContactsWithEnemy(TZEnemy* enemy) {
    if (!hero || !enemy->isAlive) return false;
    const float scale = TZAppSettings::instance()->scale;
    const float dx = enemy->getPositionX() - hero->getPositionX();
    const float reach = enemy->hitAreaWidth * scale + hero->hitAreaWidth * scale;
    return std::fabs(dx) <= std::fabs(reach);
}

bool TZLevel::blocksHero(TZEnemy* enemy, TZCharacter::Direction way) {
    return enemy->direction != way && heroContactsWithEnemy(enemy);
}

bool TZLevel::heroBlockedTowards(TZCharacter::Direction way) {
    for (TZEnemy* enemy : enemies) {
        if (blocksHero(enemy, way)) return true;
    }
    return false;
}

bool TZLevel::heroContactsWithBonus(TZEnemyBonus* bonus) {
    if (!hero || bonus->isPickedUp) return false;
    const float scale = TZAppSettings::instance()->scale;
    const float dx = bonus->getPositionX() - hero->getPositionX();
    const float reach = bonus->hitAreaWidth * scale + hero->hitAreaWidth * scale;
    return std::fabs(dx) <= std::fabs(reach);
}

void TZLevel::enemyAttacksHero(TZEnemy* enemy) {
    if (!hero || !hero->isAlive) return;
    hitCount = 0;
    hero->setDamage(enemy->getDamage(), enemy->direction != hero->direction);
}

TZEnemy* TZLevel::firstTargetInReach(int positionsType, bool anyPosition, bool mustBeAlive) {
    if (!hero) return nullptr;
    for (TZEnemy* enemy : enemies) {
        if (mustBeAlive && !enemy->isAlive) continue;
        if (!heroContactsWithEnemy(enemy)) continue;
        if (enemy->direction == hero->direction) continue;
        if (!anyPosition && enemy->positionsType != positionsType) continue;
        return enemy;
    }
    return nullptr;
}

namespace {

// One landed punch or kick: the damage, the count, the sound, the blood and the rage. A kick
// lands low (where its splash shows).
void landBlow(TZLevel* level, TZEnemy* enemy, float damage, TZSoundManager::SoundType sound,
              bool low) {
    engine::RefPtr<TZEnemy> keep(enemy);
    if (low) enemy->nextBlowHeight = TZEnemy::kShinHeight;
    enemy->setDamage(damage);
    level->hitCount += 1;
    TZSoundManager::instance()->playSound(sound);
    if (level->bg) level->bg->addBloodspool(enemy);
    if (!enemy->isAlive) level->addSuperModePoints(enemy->superModePoints);
}

float screenScale() {
    return TZAppSettings::instance()->visibleSize.height / 720.0f;
}

void landPowerBlow(TZLevel* level, TZEnemy* enemy) {
    engine::RefPtr<TZEnemy> keep(enemy);
    if (level->effects) {
        level->effects->shake(TZHitEffects::kMaxShakeSeconds, TZLevel::kPowerShake * screenScale());
    }
    enemy->setCriticalDamage();
    level->addSuperModePoints(TZLevel::kPowerAttackPoints);
    if (level->bg) level->bg->addBloodspool(enemy);
    if (!enemy->isAlive) level->addSuperModePoints(enemy->superModePoints);
}

}  // namespace

void TZLevel::heroPunch() {
    if (TZEnemy* enemy = firstTargetInReach(0, false, false)) {
        landBlow(this, enemy, hero->getAttackDamage(), TZSoundManager::SoundPunch, false);
    }
}

void TZLevel::heroKick() {
    if (TZEnemy* enemy = firstTargetInReach(0, true, false)) {
        landBlow(this, enemy, hero->getKickDamage(), TZSoundManager::SoundKick, true);
    }
}

void TZLevel::heroPowerPunch() {
    if (TZEnemy* enemy = firstTargetInReach(0, false, true)) landPowerBlow(this, enemy);
}

void TZLevel::heroPowerKick() {
    if (TZEnemy* enemy = firstTargetInReach(0, true, true)) landPowerBlow(this, enemy);
}

void TZLevel::heroJump() {
    // Every living enemy dies, on screen or not yet; no rage for these kills. Walk a copy:
    // a death may drop a pickup or end in removal.
    if (effects) effects->shake(TZHitEffects::kMaxShakeSeconds, kJumpShake * screenScale());
    engine::Vector<TZEnemy*> present = enemies;
    for (TZEnemy* enemy : present) {
        if (!enemy->isAlive) continue;
        enemy->setDamage(enemy->hp);
        if (bg) bg->addBloodspool(enemy);
    }
}

void TZLevel::heroStartJump() {
    if (!hero || !hero->isAlive) return;
    if (superModePoints <= kJumpThreshold || hero->currentState != TZCharacter::Idle) return;
    superModePoints -= kJumpCost;
    if (gui) gui->updateSuperModePoints();
    hero->startJump();
}

void TZLevel::addSuperModePoints(int points) {
    // Tested before adding, so the gauge may pass 190 by one award.
    if (superModePoints >= kSuperModeFull) return;
    superModePoints += points;
    if (gui) gui->updateSuperModePoints();
}

void TZLevel::applyBonus(TZEnemyBonus* bonus) {
    // Once the level is won or lost its coins are settled: the old level still runs through
    // the fade to the shop (which has cleared levelCoins by then) and under the win overlay,
    // and a coin taken there would be lost, or shown nowhere yet spent.
    if (levelCompleted || !hero || !hero->isAlive) return;
    engine::RefPtr<TZEnemyBonus> keep(bonus);
    if (bonus->type == TZEnemyBonus::Coin) {
        TZPlayerInfo::instance()->addLevelCoins(bonus->value);
    } else if (bonus->type == TZEnemyBonus::Health) {
        hero->addHp(bonus->value);
        if (gui) gui->updateHealth(hero);
    } else {
        return;
    }
    bonus->onPickup();
}

void TZLevel::addEnemyBonus(TZEnemy* enemy) {
    TZEnemyBonus* bonus = TZEnemyBonus::create(enemy->bonusType);
    if (!bonus) return;
    bonus->setScale(bg ? bg->roadScale : 1.0f);
    // An enemy that fell behind the hero may die off the left edge (the jump attack kills
    // everyone), where the hero can never walk; its drop lies at the edge instead. Ahead, the
    // road scrolls whatever lies there into reach.
    const float nearestReachable = visibleWidth() * kDropLeftEdge;
    bonus->setPosition(std::max(enemy->getPositionX(), nearestReachable), enemy->getPositionY());
    charactersLayer->addChild(bonus);
    bonuses.pushBack(bonus);
}

void TZLevel::removeBonus(TZEnemyBonus* bonus) {
    engine::RefPtr<TZEnemyBonus> keep(bonus);
    bonuses.eraseObject(bonus);
    charactersLayer->removeChild(bonus, true);
}

// ---- control codes ----

void TZLevel::control_onPressed(TZLevelGui::Controls control) {
    if (!hero || !hero->isAlive) return;
    // The HUD says "let go" once. A walking button let go under the pause cover must still end
    // the walk, or the hero walks on by himself once play resumes.
    if (paused && control != TZLevelGui::ControlStop) return;
    const bool idle = hero->currentState == TZCharacter::Idle;
    switch (control) {
        case TZLevelGui::ControlLeft:
        case TZLevelGui::ControlRight: {
            // A button held against an enemy that faces the hero keeps him standing: walking
            // off only to be stopped again would restart the walk and its footsteps each frame.
            // Turned the other way, the press still turns him to face it (and the enemy stops
            // him at once), or an enemy at his back could never be fought.
            const TZCharacter::Direction way =
                control == TZLevelGui::ControlLeft ? TZCharacter::Left : TZCharacter::Right;
            const bool heldBack = hero->direction == way && heroBlockedTowards(way);
            if (!finishReached && idle && !heldBack) hero->moveTo(way);
            break;
        }
        case TZLevelGui::ControlPunch:
            if (finishReached || !idle) break;
            if (hitCount > 2 && firstTargetInReach(0, false, false)) {
                hero->startPowerPunch();
                hitCount = 0;
            } else {
                hero->startPunch();
            }
            break;
        case TZLevelGui::ControlKick:
            if (finishReached || !idle) break;
            if (hitCount > 2 && firstTargetInReach(1, false, false)) {
                hero->startPowerKick();
                hitCount = 0;
            } else {
                hero->startKick();
            }
            break;
        case TZLevelGui::ControlStop:
            if (!finishReached && hero->isMoving) hero->stopMoving();
            break;
        case TZLevelGui::ControlPause:
            onPause();
            break;
        default:
            break;
    }
}
