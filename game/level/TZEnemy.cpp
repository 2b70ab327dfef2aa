#include "level/TZEnemy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/TZEnemyDataLoader.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "level/TZFightRules.h"
#include "level/TZBoss.h"
#include "level/TZHitEffects.h"
#include "level/TZLevel.h"
#include "level/TZWindUpMark.h"
#include "skeletal/Event.h"
#include "skeletal/SkeletonCache.h"
#include "skeletal/SkeletonNode.h"

namespace {

enum KindTrait : unsigned {
    NoTraits = 0,
    // Drawn facing left in its skeleton (the animals); mirrored once so every kind starts
    // facing right.
    DrawnFacingLeft = 1u << 0,
    // Falls to a power blow in its plain death, having no critical one of its own.
    PlainCriticalDeath = 1u << 1,
    // Heard as it comes on.
    AnnouncesItself = 1u << 2,
};

struct EnemyKind {
    const char* name;
    const char* skeleton;
    const char* skin;
    std::vector<std::string> attacks;
    TZSoundManager::SoundType attackSound;
    TZSoundManager::SoundType hitSound;
    TZSoundManager::SoundType deathSound;
    // How far (points at scale 1) the fallen body is raised so that it lies on the road rather
    // than in it: a skin thicker than the skeleton's animations were posed for, or an animal
    // whose death pose rolls it onto its back below the line its paws stood on.
    float lyingLift;
    unsigned traits;  // KindTrait bits
};

// Looks and sounds of every kind the catalogue may name. The green zombie wears a skin of the
// hero's own skeleton and fights with his punches.
const EnemyKind kKinds[] = {
    {"zombie",
     "zombie1",
     "Zombie1",
     {"attack"},
     TZSoundManager::SoundZombieAttack,
     TZSoundManager::SoundZombieOnHit,
     TZSoundManager::SoundZombieDeath,
     0.0f,
     AnnouncesItself},
    {"fat",
     "zombie1",
     "Fat",
     {"attack"},
     TZSoundManager::SoundZombieAttack,
     TZSoundManager::SoundZombieOnHit,
     TZSoundManager::SoundZombieDeath,
     16.0f,
     NoTraits},
    {"dog",
     "cat",
     "Dog",
     {"attack"},
     TZSoundManager::SoundDogAttack,
     TZSoundManager::SoundDogHit,
     TZSoundManager::SoundDogDeath,
     15.8f,
     DrawnFacingLeft},
    {"cat",
     "cat",
     "Cat",
     {"attack"},
     TZSoundManager::SoundCatAttack,
     TZSoundManager::SoundCatHit,
     TZSoundManager::SoundCatDeath,
     14.1f,
     DrawnFacingLeft},
    {"zombie2",
     "vavez",
     "Zombie3",
     {"attack1_b", "attack2_b", "attack3_b"},
     TZSoundManager::SoundHeroPunch,
     TZSoundManager::SoundGreenHit,
     TZSoundManager::SoundGreenDeath,
     5.0f,
     NoTraits},
    {"zombie4",
     "zombie4",
     "Zombie4",
     {"attack"},
     TZSoundManager::SoundZombie4Attack,
     TZSoundManager::SoundZombie4Hit,
     TZSoundManager::SoundZombie4Death,
     7.0f,
     PlainCriticalDeath},
    // The zone bosses (TZBoss), one skin each.
    {"boss1", "boss", "Boss1", {"smash", "swipe"}, TZSoundManager::SoundZombie4Attack,
     TZSoundManager::SoundZombie4Hit, TZSoundManager::SoundZombie4Death, 8.0f, PlainCriticalDeath},
    {"boss2", "boss", "Boss2", {"smash", "swipe"}, TZSoundManager::SoundZombie4Attack,
     TZSoundManager::SoundZombie4Hit, TZSoundManager::SoundZombie4Death, 8.0f, PlainCriticalDeath},
    {"boss3", "boss", "Boss3", {"smash", "swipe"}, TZSoundManager::SoundZombie4Attack,
     TZSoundManager::SoundZombie4Hit, TZSoundManager::SoundZombie4Death, 8.0f, PlainCriticalDeath},
};

const EnemyKind* kindNamed(const std::string& name) {
    for (const EnemyKind& k : kKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

std::shared_ptr<const skeletal::SkeletonData> skeletonOf(const EnemyKind& kind, float scale) {
    const std::string base = std::string("animations/") + kind.skeleton;
    return skeletal::SkeletonCache::getInstance()->load(base + ".json", base + ".atlas", scale,
                                                        TZCharacter::kFightSheet);
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool startsWith(const std::string& s, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return s.size() >= n && s.compare(0, n, prefix) == 0;
}

TZSoundManager* sounds() {
    return TZSoundManager::instance();
}

}  // namespace

std::shared_ptr<const skeletal::SkeletonData> TZEnemy::preload(const std::string& name,
                                                               float scale) {
    const EnemyKind* kind = kindNamed(name);
    if (!kind) return nullptr;
    TZWindUpMark::preload();
    return skeletonOf(*kind, scale);
}

TZEnemy* TZEnemy::create(const std::string& name, float scale) {
    if (TZBoss::isBossName(name)) return TZBoss::create(name, scale);
    auto* enemy = new TZEnemy();
    if (enemy->init(name, scale)) {
        enemy->autorelease();
        return enemy;
    }
    delete enemy;
    return nullptr;
}

TZEnemy::~TZEnemy() {
    if (walkSoundId != 0) sounds()->stopSound(static_cast<int>(walkSoundId));
}

bool TZEnemy::init(const std::string& enemyName, float scale) {
    if (!TZCharacter::init()) return false;
    name = enemyName;
    const EnemyData* data = TZEnemyDataLoader::shared()->getEnemyData(name);
    if (!data) return false;
    positionsType = data->positionsType;
    speed = data->speed;
    hp = maxHp = data->hp;
    minDamage = data->minDamage;
    damageRandomRange = data->damageRandomRange;
    hitAreaWidth = data->hitAreaWidth * scale;
    superModePoints = data->superModePoints;

    const EnemyKind* kind = kindNamed(name);
    if (!kind) {
        // A catalogue record that no kind gives looks to would be an invisible fighter; the
        // level skips it like an unknown name.
        engine::log("enemy: no skeleton for the kind \"%s\"", name.c_str());
        return false;
    }
    attackSound = kind->attackSound;
    hitSound = kind->hitSound;
    deathSound = kind->deathSound;
    attackAnims = kind->attacks;

    auto* figure = skeletal::SkeletonNode::createWithData(skeletonOf(*kind, scale));
    figure->setSkin(kind->skin);
    if ((kind->traits & DrawnFacingLeft) != 0) setScaleX(-1);
    plainCriticalDeath = (kind->traits & PlainCriticalDeath) != 0;
    announcesItself = (kind->traits & AnnouncesItself) != 0;
    figure->prepareFlash();
    lyingLift = kind->lyingLift * scale;
    addFigure(figure);
    windUp = TZWindUpMark::create(this);
    if (windUp) addChild(windUp, 1);
    return true;
}

void TZEnemy::moveTo(Direction d) {
    if (isMoving || currentState != Idle) return;
    TZCharacter::moveTo(d);
    if (walkSoundId != 0) {
        sounds()->stopSound(static_cast<int>(walkSoundId));
        walkSoundId = 0;
    }
    playAnim(ANIM_WALK_STR, true);
    currentState = Idle;
    // Only the upright kinds have footsteps.
    if (positionsType == 0) walkSoundId = sounds()->playSound(TZSoundManager::SoundFootstep2, true);
}

void TZEnemy::stopMoving() {
    TZCharacter::stopMoving();
    if (positionsType == 0) {
        sounds()->stopSound(static_cast<int>(walkSoundId));
        walkSoundId = 0;
    }
}

void TZEnemy::attack() {
    stopMoving();
    if (!isAlive || currentState != Idle || isMoving) return;
    if (attackAnims.empty()) return;
    currentState = TZCharacter::Attack;
    const long pick = lrand48() % static_cast<long>(attackAnims.size());
    playAnim(attackAnims[static_cast<size_t>(pick)], false);
    sounds()->playSound(attackSound);
}

float TZEnemy::getDamage() {
    return fightrules::enemyBlowDamage(*this, lrand48());
}

void TZEnemy::setDamage(float damage) {
    TZCharacter::setDamage(damage);
    flashHit();
    if (hp > 0 && positionsType == 0 && flinches) {
        // Also cuts an attack short: its impact can no longer reach the hero.
        currentState = Hit;
        playAnim(ANIM_HIT_STR, false);
        sounds()->playSound(hitSound);
    }
    showSplash();
}

void TZEnemy::dropBonus() {
    if (bonusType != TZEnemyBonus::None && TZLevel::_instance) {
        TZLevel::_instance->addEnemyBonus(this);
    }
}

void TZEnemy::measureBody() {
    if (!skeleton) return;
    const engine::Rect body = skeleton->getSkeletonBounds();
    bodyWidth = body.size.width;
    bodyMiddle = body.getMidX() * getScaleX();
}

void TZEnemy::liftCorpse() {
    if (!skeleton || lyingLift <= 0) return;
    // Rising as it falls: most of the way in the second half of the fall. Relative, so a
    // body drawn back in a file of enemies falls where it stood.
    skeleton->runAction(engine::EaseIn::create(
        engine::MoveBy::create(kFallSeconds, engine::Vec2(0, lyingLift)), 2.0f));
}

void TZEnemy::onDeath() {
    TZCharacter::onDeath();
    dropBonus();
    playAnim(ANIM_DEATH_STR, false);
    liftCorpse();
    sounds()->playSound(deathSound);
}

void TZEnemy::setCriticalDamage() {
    TZCharacter::onDeath();
    dropBonus();
    const bool plainDeath = positionsType == 1 || plainCriticalDeath;
    playAnim(plainDeath ? ANIM_DEATH_STR : "death2", false);
    liftCorpse();
    sounds()->playSound(deathSound);
    flashHit();
    showSplash(kPowerSplash);
}

void TZEnemy::playAnim(const std::string& anim, bool loop) {
    if (!skeleton) return;
    skeleton->setAnimation(0, anim, loop);
    skeleton->setEventListener([this](const skeletal::Event& event) { onAnimEvent(event); });
}

void TZEnemy::showSplash(float strength) {
    const float share = positionsType == 0 ? nextBlowHeight : 0.5f;
    nextBlowHeight = kChestHeight;
    TZLevel* level = TZLevel::_instance;
    if (!level || !level->getEffects() || !skeleton) return;
    // Where a blow from the side it faces meets the body: on a standing body at the chest or,
    // for a kick, the shin; on a low one in its middle. Thrown on the way the blow goes.
    const float height = skeleton->getSkeletonBounds().size.height;
    const float facing = direction == Right ? 1.0f : -1.0f;
    const engine::Vec2 at(getPositionX() + facing * hitAreaWidth * 0.5f,
                          getPositionY() + height * share);
    const float size = std::min(1.3f, std::max(0.55f, height / 210.0f)) * strength;
    level->getEffects()->splash(at, direction == Right, size);
}

void TZEnemy::onAnimEvent(const skeletal::Event& event) {
    TZLevel* level = TZLevel::_instance;
    if (isAlive) {
        if (currentState == TZCharacter::Attack && endsWith(event.name, "_hit")) {
            if (level) level->enemyAttacksHero(this);
            return;
        }
        // The end of an attack or of a recoil.
        currentState = Idle;
        playAnim(ANIM_IDLE_STR, false);
        return;
    }
    if (startsWith(event.name, "death") && level) level->removeEnemy(this);
}
