/*
 * Turns the level's orders into animations, sounds and states, and the skeleton's events back into
 * blows. A start method sets attackKind and the Attack state; when the animation reports its
 * impact, onAnimEvent calls the matching TZLevel method, and a later event returns the hero to
 * Idle. The stored upgrade tiers pick the attachments he wears, the damage of plain blows and, at
 * init, his hit points.
 */
#include "level/TZHero.h"

#include <cstdlib>
#include <cstring>

#include "app/TZAppSettings.h"
#include "data/TZPlayerInfo.h"
#include "engine/base/Log.h"
#include "level/TZFightRules.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "skeletal/Event.h"
#include "skeletal/SkeletonCache.h"
#include "skeletal/SkeletonNode.h"
#include "sound/TZSoundManager.h"

namespace {

// The slot's name is also the stem of its attachments' names.
struct EquipmentSlot {
    TZUpgrade::UpgradeType line;
    const char* slot;
};

// Each line's slots, in the order their attachments are set.
const EquipmentSlot kEquipment[] = {
    {TZUpgrade::Attack, "arm_right_3"}, {TZUpgrade::Attack, "arm_left_3"},
    {TZUpgrade::Kick, "leg_right_2"},   {TZUpgrade::Kick, "leg_left_2"},
    {TZUpgrade::Kick, "leg_right_3"},   {TZUpgrade::Kick, "leg_left_3"},
    {TZUpgrade::Armor, "head"},         {TZUpgrade::Armor, "body_1"},
    {TZUpgrade::Armor, "body_2"},       {TZUpgrade::Armor, "belt"},
    {TZUpgrade::Armor, "arm_left_1"},   {TZUpgrade::Armor, "arm_left_2"},
    {TZUpgrade::Armor, "arm_right_1"},  {TZUpgrade::Armor, "arm_right_2"},
};

bool endsWith(const std::string& s, const char* suffix) {
    // The size test comes first because s.size() - n is unsigned and would wrap round for a
    // shorter string.
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

TZSoundManager* sounds() {
    return TZSoundManager::instance();
}

}  // namespace

TZHero::TZHero() {
    speed = 2.0f;
    hp = 100;
    maxHp = 100;
    hitAreaWidth = 60;
}

// TZLevel::readAhead calls this under the loading screen with the scale it later gives to create,
// so init asks the cache for the same data.
std::shared_ptr<const skeletal::SkeletonData> TZHero::preload(float scale) {
    return skeletal::SkeletonCache::getInstance()->load(
        "animations/vavez.json", "animations/vavez.atlas", scale, kFightSheet);
}

TZHero* TZHero::create(float scale, Mode mode) {
    auto* hero = new TZHero();
    if (hero->init(scale, mode)) {
        hero->autorelease();
        return hero;
    }
    delete hero;
    return nullptr;
}

// The top value must stay equal to the health bar's full scale (190), or the best armour would no
// longer fill the bar exactly.
float TZHero::hitPointsForTier(Tier tier) {
    switch (tier) {
        case TZUpgrade::Tier2:
            return 130;
        case TZUpgrade::Tier3:
            return 160;
        case TZUpgrade::Tier4:
            return 190;
        default:
            return 100;
    }
}

bool TZHero::init(float scale, Mode m) {
    if (!TZCharacter::init()) return false;
    mode = m;
    auto* figure = skeletal::SkeletonNode::createWithData(preload(scale));
    figure->setSkin("Vavez");
    if (mode == Play) figure->prepareFlash();
    // The figure goes in before the next two calls, since playAnim and setParamState do nothing
    // without a skeleton.
    addFigure(figure);
    playAnim(ANIM_IDLE_STR, true);
    applyStoredTiers();
    // Read after applyStoredTiers, which sets armorState; before it every hero would get the 100
    // of Tier1.
    maxHp = hp = hitPointsForTier(armorState);
    return true;
}

void TZHero::applyStoredTiers() {
    TZPlayerInfo* player = TZPlayerInfo::instance();
    setAttackState(player->getUpgradeTier(TZUpgrade::Attack));
    setArmorState(player->getUpgradeTier(TZUpgrade::Armor));
    setKickState(player->getUpgradeTier(TZUpgrade::Kick));
}

// Tier1 uses the bare slot name, so "head" stays "head", and each higher tier appends an
// underscore and its number. Setting Tier1 again therefore brings the plain look back.
void TZHero::setParamState(UpgradeType type, Tier tier) {
    if (type < TZUpgrade::Attack || type > TZUpgrade::Armor) return;
    if (tier < TZUpgrade::Tier1 || tier > TZUpgrade::Tier4) return;
    if (!skeleton) return;
    for (const EquipmentSlot& piece : kEquipment) {
        if (piece.line != type) continue;
        std::string attachment = piece.slot;
        // The belt changes only with the last armour tier.
        const bool belt = std::strcmp(piece.slot, "belt") == 0;
        if (tier > TZUpgrade::Tier1 && !(belt && tier < TZUpgrade::Tier4)) {
            attachment += "_" + std::to_string(static_cast<int>(tier));
        }
        skeleton->setAttachment(piece.slot, attachment);
    }
}

void TZHero::setAttackState(Tier tier) {
    setParamState(TZUpgrade::Attack, tier);
    attackState = tier;
}

void TZHero::setKickState(Tier tier) {
    setParamState(TZUpgrade::Kick, tier);
    kickState = tier;
}

void TZHero::setArmorState(Tier tier) {
    setParamState(TZUpgrade::Armor, tier);
    armorState = tier;
}

// The enum's number is the damage itself and also the attachment suffix, so renumbering the tiers
// would change both.
float TZHero::damageForTier(Tier tier) {
    return static_cast<float>(tier);
}

float TZHero::getAttackDamage() const {
    return damageForTier(attackState);
}

float TZHero::getKickDamage() const {
    return damageForTier(kickState);
}

// Every animation goes on track 0, so a new one takes the place of the last, and its events are
// routed to onAnimEvent.
void TZHero::playAnim(const std::string& name, bool loop) {
    engine::logDebug("play anim: %s", name.c_str());
    if (!skeleton) return;
    skeleton->setAnimation(0, name, loop);
    skeleton->setEventListener([this](const skeletal::Event& event) { onAnimEvent(event); });
}

void TZHero::startPunch() {
    // Must come first here and in the other start methods: stopMoving sets Idle and plays the idle
    // animation, which would undo the attack if called later.
    stopMoving();
    attackKind = 0;
    // Picks one of three looks, attack1_b to attack3_b; a remainder of 2 gives attack3_b. The
    // damage is the same for each.
    const long pick = lrand48() % 3 + 1;
    playAnim("attack" + std::to_string(pick) + "_b", false);
    currentState = TZCharacter::Attack;
    sounds()->playSound(TZSoundManager::SoundHeroPunch);
}

void TZHero::startKick() {
    stopMoving();
    attackKind = 1;
    playAnim("kick1_b", false);
    currentState = TZCharacter::Attack;
    sounds()->playSound(TZSoundManager::SoundHeroKick);
}

void TZHero::startPowerPunch() {
    stopMoving();
    attackKind = 2;
    playAnim("attack5_b", false);
    currentState = TZCharacter::Attack;
    sounds()->playSound(TZSoundManager::SoundPunch);
}

void TZHero::startPowerKick() {
    stopMoving();
    // The animation is the plain kick's, so only attackKind tells onAnimEvent that this is the
    // power kick.
    attackKind = 3;
    playAnim("kick1_b", false);
    currentState = TZCharacter::Attack;
    sounds()->playSound(TZSoundManager::SoundKick);
}

// The level has already spent the rage in heroStartJump; the kills wait for the impact event.
void TZHero::startJump() {
    stopMoving();
    attackKind = 4;
    playAnim("super_attack", false);
    currentState = TZCharacter::Attack;
    sounds()->playSound(TZSoundManager::SoundHeroJump);
}

void TZHero::moveTo(Direction d) {
    // A walking hero keeps his direction until he has been stopped.
    if (currentState != Idle || isMoving) return;
    TZCharacter::moveTo(d);
    playAnim(ANIM_WALK_STR, true);
    currentState = Idle;
    // The footsteps loop until stopped, so their id is kept.
    walkSoundId = sounds()->playSound(TZSoundManager::SoundFootstep2, true);
}

// Also cuts short an attack: with the state back at Idle, onAnimEvent no longer passes on an
// impact.
void TZHero::stopMoving() {
    TZCharacter::stopMoving();
    currentState = Idle;
    playAnim(ANIM_IDLE_STR, true);
}

// TZLevel::update adds this to x once per frame without dt: 2 * 3 = 6 points a frame at scale 1.
float TZHero::getSpeed() {
    return speed * 3.0f * TZAppSettings::instance()->scale;
}

void TZHero::setDamage(float damage, bool showHit) {
    if (!fightrules::heroTakesBlows(*this)) return;
    TZCharacter::setDamage(damage);
    flashHit();
    // Shown before the return below, so that a fatal blow also reaches the bar.
    if (TZLevel::_instance) TZLevel::_instance->showHealth(this);
    // A dead hero must not recoil, or the hit animation would replace the death animation started
    // by onDeath.
    if (!isAlive) return;
    if (showHit) {
        // Lasts until an event of the hit animation brings onAnimEvent to its last lines; blows
        // are dropped until then.
        currentState = Hit;
        playAnim(ANIM_HIT_STR, false);
    }
    sounds()->playSound(TZSoundManager::SoundHeroHit);
}

void TZHero::onDeath() {
    TZCharacter::onDeath();
    playAnim(ANIM_DEATH_STR, false);
}

void TZHero::addHp(int amount) {
    fightrules::heal(*this, amount);
}

// The order of the tests matters: the shop's model never reaches the level, and a dead hero
// neither lands a blow nor goes back to idling.
void TZHero::onAnimEvent(const skeletal::Event& event) {
    const std::string& name = event.name;
    engine::logDebug("onAnimEvent: %s, mode: %d, isAlive: %d", name.c_str(), static_cast<int>(mode),
                     isAlive ? 1 : 0);
    if (mode == Showcase) {
        // The shop's model picks up tiers bought since it was built.
        if (name == "start") applyStoredTiers();
        return;
    }
    TZLevel* level = TZLevel::_instance;
    // Whatever the event's name, it tells the level that the death animation has reached its mark.
    if (!isAlive) {
        if (level) level->onHeroDeath();
        return;
    }
    // The level looks for a target only now, at the impact, so an enemy that has moved out of
    // reach since the button was pressed is missed.
    if (currentState == TZCharacter::Attack && endsWith(name, "_hit")) {
        if (!level) return;
        switch (attackKind) {
            case 0:
                level->heroPunch();
                break;
            case 1:
                level->heroKick();
                break;
            case 2:
                level->heroPowerPunch();
                break;
            case 3:
                level->heroPowerKick();
                break;
            case 4:
                level->heroJump();
                break;
            default:
                break;
        }
        // The state stays Attack after the impact, so no new attack can start until the closing
        // event.
        return;
    }
    // Without this, an event of the walk would put a walking hero into the idle animation, and one
    // of the idle would restart it.
    if (name == ANIM_WALK_STR || name == ANIM_IDLE_STR) return;
    // The end of an attack or of a recoil.
    currentState = Idle;
    playAnim(ANIM_IDLE_STR, true);
}
