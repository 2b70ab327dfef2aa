#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/TZCharacter.h"
#include "level/TZEnemyBonus.h"
#include "sound/TZSoundManager.h"

namespace skeletal {
class Event;
class SkeletonData;
}  // namespace skeletal

class TZWindUpMark;

// An opponent built from a name of the enemy catalogue: the catalogue gives its figures, a
// fixed table of kinds its skeleton, skin, attacks and sounds.
class TZEnemy : public TZCharacter, public TZEnemyFighter {
public:
    // Null when the catalogue has no such name.
    static TZEnemy* create(const std::string& name, float scale);
    // Reads the skeleton an enemy of that name wears at that scale (and its picture) into the
    // shared cache, so the first one to come on does not read it; null for an unknown name.
    static std::shared_ptr<const skeletal::SkeletonData> preload(const std::string& name,
                                                                 float scale);
    virtual bool init(const std::string& name, float scale);

    void moveTo(Direction d) override;
    void stopMoving() override;
    void setDamage(float damage) override;
    void onDeath() override;

    // Starts one attack if the enemy is alive, idle and standing.
    virtual void attack();
    // minDamage + 1 to minDamage + the whole part of damageRandomRange, in whole steps, by the
    // next random draw.
    float getDamage();
    // Dies at once with its critical death animation; hp is not changed.
    virtual void setCriticalDamage();
    void playAnim(const std::string& name, bool loop);
    // A splash of blood where a blow meets the body; power blows throw a bigger one.
    void showSplash(float strength = 1.0f);
    static constexpr float kPowerSplash = 1.5f;
    // Where on a standing body (a share of its height) the next blow lands, for its splash;
    // back at the chest after each splash. Low bodies are struck in the middle.
    float nextBlowHeight = kChestHeight;
    static constexpr float kChestHeight = 0.62f;
    static constexpr float kShinHeight = 0.24f;
    void onAnimEvent(const skeletal::Event& event);

    std::string name;
    TZSoundManager::SoundType attackSound = TZSoundManager::SoundZombieAttack;
    TZSoundManager::SoundType hitSound = TZSoundManager::SoundZombieOnHit;
    TZSoundManager::SoundType deathSound = TZSoundManager::SoundZombieDeath;
    std::vector<std::string> attackAnims;
    // Points the fallen body is raised to lie on the road (0 for most kinds).
    float lyingLift = 0;
    // A power blow fells it in its plain death animation (it has no critical one).
    bool plainCriticalDeath = false;
    // Its appearance sound plays when it comes on.
    bool announcesItself = false;
    // A standing enemy struck recoils (and its attack is cut short), unless this is off.
    bool flinches = true;
    // Time from the blow to the body on the ground, in the death animations.
    static constexpr float kFallSeconds = 0.62f;
    // When it stopped at the hero (the level's count), 0 while it walks.
    unsigned standOrder = 0;
    // Width (points) of the body as drawn, and how far its middle lies from the node's origin
    // along the screen's x, as measureBody() last saw them. A file of enemies is spaced by
    // what is seen, not by the hit area, which for some kinds (the long animals) is far
    // narrower than their pictures.
    float bodyWidth = 0;
    float bodyMiddle = 0;
    void measureBody();
    // The warning shown before each of its blows (a child; null if it could not be made).
    TZWindUpMark* windUp = nullptr;

protected:
    TZEnemy() = default;
    ~TZEnemy() override;

private:
    void dropBonus();
    void liftCorpse();
};
