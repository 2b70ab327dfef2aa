#include "level/TZLevel.h"

// Index of this file:
//   - creation, destruction, layers and createLevelObjects
//   - the frame loop: contacts, pickups, scrolling, enemy movement, distance and spawning
//   - the fight: contacts, hits, power attacks, the jump attack, rage points, pickups, each
//     asking TZFightRules and having the nodes act on the answer
//   - control codes
// The start screen, pause, death, completion and win are in TZLevelOutcomes.cpp.

#include <algorithm>
#include <cmath>

#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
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
#include "level/TZShadow.h"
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

template <class T>
void eraseFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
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
    fightState = TZFightState();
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

std::vector<std::string> TZLevel::dataNeeded() const {
    return TZLoadingScreen::playDataOf(levelIndex);
}

bool TZLevel::buildsAfterFade() const {
    // A level of another zone than the scene it replaces (a replay from the map): that
    // scene's pictures go first.
    return !sceneryResident(levelIndex);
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
    const float levelLength = static_cast<float>(info.length);
    bg = TZLevelBg::create(bgLayer, fgLayer, info);
    // Over the characters, under the foreground.
    effects = TZHitEffects::create({bgLayer, charactersLayer, fgLayer});
    fgLayer->addChild(effects, -1);
    fightState.levelLength = levelLength;
    fightState.enemyEntries = info.enemies;
    fightState.nextEntry = 0;

    hero = TZHero::create(characterScale(bg->roadScale), TZHero::Play);
    hero->setPosition(visibleWidth() * 0.25f, bg->roadY);
    charactersLayer->addChild(hero);
    fightState.hero = hero;
    gui->updateHealth(hero);
    scheduleUpdate();
}

void TZLevel::drawShadow(TZShadow* shadow) {
    if (shadow && shadowLayer) shadow->drawOnLayer(shadowLayer);
}

void TZLevel::showHealth(TZHero* of) {
    if (gui) gui->updateHealth(of);
}

void TZLevel::showCoins() {
    if (gui) gui->updateCoins();
}

void TZLevel::enableSound() {
    TZSoundManager::instance()->preloadSoundsStop();
}

// ---- the frame loop ----

void TZLevel::update(float dt) {
    if (fightState.paused || !hero) return;
    if (!fightState.levelCompleted) fightState.playSeconds += dt;
    bg->update(0);
    const float scale = TZAppSettings::instance()->scale;

    // Who stops, who attacks, who walks on.
    for (size_t i = 0; i < enemies.size(); ++i) {
        TZEnemy* enemy = enemies.at(i);
        const fightrules::EnemyTurn turn = fightrules::enemyTurn(fightState, *enemy, scale);
        if (turn.stopsHero) hero->stopMoving();
        switch (turn.action) {
            case fightrules::EnemyTurn::Stop:
                enemy->stopMoving();
                break;
            case fightrules::EnemyTurn::Attack:
                enemy->attack();
                break;
            case fightrules::EnemyTurn::WalkOn:
                enemy->moveTo(enemy->direction);
                break;
            case fightrules::EnemyTurn::Nothing:
                break;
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
    const float W = visibleWidth();
    if (fightrules::walksOffByHimself(fightState)) hero->moveTo(TZCharacter::Right);
    const fightrules::HeroStep step = fightrules::heroStep(fightState, W);
    const float h = hero->getSpeed();
    switch (step) {
        case fightrules::HeroStep::Scroll:
            hero->setPositionX(W * 0.5f);
            passDistance(dt);
            for (TZEnemyBonus* bonus : bonuses) bonus->setPositionX(bonus->getPositionX() - h);
            bg->update(h);
            break;
        case fightrules::HeroStep::RightAndDone:
            onLevelComplete();
            hero->setPositionX(hero->getPositionX() + h);
            break;
        case fightrules::HeroStep::Right:
            hero->setPositionX(hero->getPositionX() + h);
            break;
        case fightrules::HeroStep::Left:
            hero->setPositionX(hero->getPositionX() - h);
            break;
        case fightrules::HeroStep::StopAtEdge:
            hero->stopMoving();
            break;
        case fightrules::HeroStep::Stand:
            break;
    }

    // The enemies walk, and on a scrolling frame the world carries them too.
    const bool scrolling = step == fightrules::HeroStep::Scroll;
    for (size_t i = 0; i < enemies.size(); ++i) {
        TZEnemy* enemy = enemies.at(i);
        enemy->setPositionX(
            fightrules::enemyXAfterStep(*enemy, enemy->getSpeed(), scrolling, hero->getSpeed()));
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
    const fightrules::RoadEvent event = fightrules::passDistance(fightState, hero->getSpeed(), dt);
    if (fightState.levelLength > 0) {
        gui->updateProgress(fightState.distance / fightState.levelLength);
    }
    if (event == fightrules::RoadEvent::Finish) {
        hero->moveTo(TZCharacter::Right);
    } else if (event == fightrules::RoadEvent::Spawn) {
        addNextEnemy();
    }
}

void TZLevel::reachFinish() {
    fightState.finishReached = true;
    if (hero) hero->moveTo(TZCharacter::Right);
}

void TZLevel::addNextEnemy() {
    if (fightState.nextEntry >= fightState.enemyEntries.size()) return;
    const TZLevelInfo::EnemyInfo entry = fightrules::takeNextEntry(fightState);
    spawnEnemy(entry);
}

TZEnemy* TZLevel::spawnEnemy(const TZLevelInfo::EnemyInfo& entry) {
    TZEnemy* enemy = TZEnemy::create(entry.name, characterScale(bg->roadScale));
    if (!enemy) {
        // A name the enemy catalogue does not know is a data error: skip the entry.
        engine::log("level: skipping unknown enemy \"%s\"", entry.name.c_str());
        return nullptr;
    }
    enemy->bonusType = static_cast<TZEnemyBonus::Type>(entry.bonus);
    enemy->moveTo(entry.direction == TZCharacter::Right ? TZCharacter::Right : TZCharacter::Left);
    const double W = visibleWidth();
    const float x = enemy->direction == TZCharacter::Left ? static_cast<float>(W * 1.1)
                                                          : static_cast<float>(-(W * 0.1));
    enemy->setPosition(x, bg->roadY);
    enemies.pushBack(enemy);
    fightState.enemies.push_back(enemy);
    charactersLayer->addChild(enemy);
    if (enemy->announcesItself) {
        TZSoundManager::instance()->playSound(TZSoundManager::SoundZombieAppear);
    }
    return enemy;
}

void TZLevel::removeEnemy(TZEnemy* enemy) {
    if (!enemies.contains(enemy)) return;
    // The enemy may be the one whose animation event is running; keep it alive until the
    // event returns.
    enemy->retain();
    charactersLayer->removeChild(enemy, true);
    enemies.eraseObject(enemy);
    eraseFrom(fightState.enemies, static_cast<TZEnemyFighter*>(enemy));
    enemy->autorelease();
}

// ---- the fight ----

bool TZLevel::heroContactsWithEnemy(TZEnemy* enemy) {
    return fightrules::heroTouches(fightState, *enemy, TZAppSettings::instance()->scale);
}

bool TZLevel::blocksHero(TZEnemy* enemy, TZCharacter::Direction way) {
    return fightrules::blocksHero(fightState, *enemy, way, TZAppSettings::instance()->scale);
}

bool TZLevel::heroBlockedTowards(TZCharacter::Direction way) {
    return fightrules::heroBlockedTowards(fightState, way, TZAppSettings::instance()->scale);
}

bool TZLevel::heroContactsWithBonus(TZEnemyBonus* bonus) {
    return fightrules::heroTouches(fightState, *bonus, TZAppSettings::instance()->scale);
}

void TZLevel::enemyAttacksHero(TZEnemy* enemy) {
    // A won level is over: a blow landing while the hero walks off or its stars show would
    // lay the death overlay over a level already saved as won.
    if (!hero || !hero->isAlive || fightState.levelCompleted) return;
    fightrules::enemyBlowLands(fightState);
    hero->setDamage(enemy->getDamage(), enemy->direction != hero->direction);
}

TZEnemy* TZLevel::blowTarget(fightrules::Blow blow) {
    TZEnemyFighter* target =
        fightrules::blowTarget(fightState, blow, TZAppSettings::instance()->scale);
    // Every fighter the state lists is one of this level's enemy nodes.
    return target ? static_cast<TZEnemy*>(target) : nullptr;
}

namespace {

float screenScale() {
    return TZAppSettings::instance()->visibleSize.height / 720.0f;
}

}  // namespace

// One landed punch or kick: the damage, the sound, the blood and what the rules give for it. A
// kick lands low (where its splash shows).
void TZLevel::landBlow(TZEnemy* enemy, float damage, TZSoundManager::SoundType sound, bool low) {
    engine::RefPtr<TZEnemy> keep(enemy);
    if (low) enemy->nextBlowHeight = TZEnemy::kShinHeight;
    enemy->setDamage(damage);
    TZSoundManager::instance()->playSound(sound);
    if (bg) bg->addBloodspool(enemy);
    if (fightrules::plainBlowLanded(fightState, *enemy) && gui) gui->updateSuperModePoints();
}

void TZLevel::landPowerBlow(TZEnemy* enemy) {
    engine::RefPtr<TZEnemy> keep(enemy);
    if (effects) effects->shake(TZHitEffects::kMaxShakeSeconds, kPowerShake * screenScale());
    enemy->setCriticalDamage();
    if (bg) bg->addBloodspool(enemy);
    if (fightrules::powerBlowLanded(fightState, *enemy) && gui) gui->updateSuperModePoints();
}

void TZLevel::heroPunch() {
    if (TZEnemy* enemy = blowTarget(fightrules::Blow::Punch)) {
        landBlow(enemy, hero->getAttackDamage(), TZSoundManager::SoundPunch, false);
    }
}

void TZLevel::heroKick() {
    if (TZEnemy* enemy = blowTarget(fightrules::Blow::Kick)) {
        landBlow(enemy, hero->getKickDamage(), TZSoundManager::SoundKick, true);
    }
}

void TZLevel::heroPowerPunch() {
    if (TZEnemy* enemy = blowTarget(fightrules::Blow::PowerPunch)) landPowerBlow(enemy);
}

void TZLevel::heroPowerKick() {
    if (TZEnemy* enemy = blowTarget(fightrules::Blow::PowerKick)) landPowerBlow(enemy);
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
    if (!fightrules::mayJump(fightState)) return;
    fightrules::spendJump(fightState);
    if (gui) gui->updateSuperModePoints();
    hero->startJump();
}

void TZLevel::addSuperModePoints(int points) {
    if (fightrules::addRage(fightState, points) && gui) gui->updateSuperModePoints();
}

void TZLevel::applyBonus(TZEnemyBonus* bonus) {
    // Once the level is won or lost its coins are settled: the old level still runs through
    // the fade to the shop (which has cleared levelCoins by then) and under the win overlay,
    // and a coin taken there would be lost, or shown nowhere yet spent.
    engine::RefPtr<TZEnemyBonus> keep(bonus);
    const TZPickup::Type taken = fightrules::takePickup(fightState, *bonus);
    if (taken == TZPickup::Coin) {
        TZPlayerInfo::instance()->addLevelCoins(bonus->value);
    } else if (taken == TZPickup::Health) {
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
    bonus->setPosition(fightrules::dropX(enemy->getPositionX(), visibleWidth()),
                       enemy->getPositionY());
    charactersLayer->addChild(bonus);
    bonuses.pushBack(bonus);
    fightState.pickups.push_back(bonus);
}

void TZLevel::removeBonus(TZEnemyBonus* bonus) {
    engine::RefPtr<TZEnemyBonus> keep(bonus);
    bonuses.eraseObject(bonus);
    eraseFrom(fightState.pickups, static_cast<TZPickup*>(bonus));
    charactersLayer->removeChild(bonus, true);
}

// ---- control codes ----

void TZLevel::control_onPressed(TZLevelGui::Controls control) {
    if (!hero || !hero->isAlive) return;
    // The HUD says "let go" once. A walking button let go under the pause cover must still end
    // the walk, or the hero walks on by himself once play resumes.
    if (fightState.paused && control != TZLevelGui::ControlStop) return;
    const bool idle = hero->currentState == TZCharacter::Idle;
    const float scale = TZAppSettings::instance()->scale;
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
            if (!fightState.finishReached && idle && !heldBack) hero->moveTo(way);
            break;
        }
        case TZLevelGui::ControlPunch:
            if (fightState.finishReached || !idle) break;
            if (fightrules::powerBlowReady(fightState, fightrules::Blow::Punch, scale)) {
                hero->startPowerPunch();
                fightState.hitCount = 0;
            } else {
                hero->startPunch();
            }
            break;
        case TZLevelGui::ControlKick:
            if (fightState.finishReached || !idle) break;
            if (fightrules::powerBlowReady(fightState, fightrules::Blow::Kick, scale)) {
                hero->startPowerKick();
                fightState.hitCount = 0;
            } else {
                hero->startKick();
            }
            break;
        case TZLevelGui::ControlStop:
            if (!fightState.finishReached && hero->isMoving) hero->stopMoving();
            break;
        case TZLevelGui::ControlPause:
            // A won level is on its way to the shop: a pause then would only let "main menu"
            // skip the shop and end the level a second time.
            if (!fightState.levelCompleted) onPause();
            break;
        default:
            break;
    }
}
