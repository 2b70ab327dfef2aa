#pragma once

#include <memory>
#include <string>

#include "data/TZUpgrade.h"
#include "level/TZCharacter.h"

namespace skeletal {
class Event;
class SkeletonData;
}  // namespace skeletal

// The player's character. Three upgrade lines (punch, kick, armour) in four tiers each choose
// the equipment it wears; in a level it walks, attacks, recoils and dies, and at the moment of
// impact of each attack it tells the level, which decides whom the blow hits. In the shop the
// same class shows the bought equipment (Showcase).
class TZHero : public TZCharacter {
public:
    enum Mode { Play = 0, Showcase = 1 };
    // The upgrade lines and tiers, shared with the progress store. Inside the hero, Attack
    // names the punch line; the character state of the same name is TZCharacter::Attack.
    using UpgradeType = TZUpgrade::UpgradeType;
    using Tier = TZUpgrade::Tier;
    static constexpr UpgradeType Attack = TZUpgrade::Attack;
    static constexpr UpgradeType Kick = TZUpgrade::Kick;
    static constexpr UpgradeType Armor = TZUpgrade::Armor;
    static constexpr Tier Tier1 = TZUpgrade::Tier1;
    static constexpr Tier Tier2 = TZUpgrade::Tier2;
    static constexpr Tier Tier3 = TZUpgrade::Tier3;
    static constexpr Tier Tier4 = TZUpgrade::Tier4;

    static TZHero* create(float scale, Mode mode);
    // Reads the hero's skeleton at that scale (and its picture) into the shared cache.
    static std::shared_ptr<const skeletal::SkeletonData> preload(float scale);
    virtual bool init(float scale, Mode mode);

    void moveTo(Direction d) override;
    void stopMoving() override;
    float getSpeed() override;
    void onDeath() override;
    using TZCharacter::setDamage;
    // A blow; showHit makes the hero recoil. Dropped while he attacks, recoils or is dead.
    virtual void setDamage(float damage, bool showHit);

    // The equipment of one line; a type or tier out of range changes nothing.
    void setParamState(UpgradeType type, Tier tier);
    // Equipment and tier only: hit points follow the armour tier from the next init.
    void setAttackState(Tier tier);
    void setKickState(Tier tier);
    void setArmorState(Tier tier);
    float getAttackDamage() const;
    float getKickDamage() const;

    void playAnim(const std::string& name, bool loop);
    // Attacks; the level checks beforehand whether one may start.
    void startPunch();
    void startKick();
    void startPowerPunch();
    void startPowerKick();
    void startJump();
    // Heals up to maxHp. The caller updates the HUD.
    void addHp(int amount);
    void onAnimEvent(const skeletal::Event& event);

    // Hit points set by init for each armour tier.
    static float hitPointsForTier(Tier tier);
    // What one punch (punch line) or kick (kick line) of that tier takes off.
    static float damageForTier(Tier tier);

    Tier attackState = Tier1;
    Tier armorState = Tier1;
    Tier kickState = Tier1;
    int attackKind = 0;  // 0 punch, 1 kick, 2 power punch, 3 power kick, 4 jump
    Mode mode = Play;

protected:
    TZHero();

private:
    void applyStoredTiers();
};
