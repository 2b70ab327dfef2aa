#pragma once

// The boss at the end of a zone: an enemy of the catalogue (boss1 to boss3) drawn on the boss
// skeleton, with its own bar on the HUD while it lives.
//
// Plain blows do not make it recoil, so an attack it has begun lands unless a power blow knocks
// it back. It fights by a pattern instead of at random: the overhead smash, slow and plain to read,
// while it holds more than half its health; past half it is enraged, walks half as fast again and
// alternates the quick backhand swipe with the smash. It is too big to fall to one blow: a power
// blow takes kPowerBlow of its points and no blow takes more than kMostPerBlow (the jump attack
// hurts it, no more). Its fall ends the level: the hero walks off the road.

#include <string>

#include "engine/base/RefPtr.h"
#include "level/TZEnemy.h"

class TZBossBar;

class TZBoss : public TZEnemy {
public:
    static bool isBossName(const std::string& name);
    static TZBoss* create(const std::string& name, float scale);
    bool init(const std::string& name, float scale) override;

    void setDamage(float damage) override;
    void setCriticalDamage() override;
    void attack() override;
    void onDeath() override;
    void onEnter() override;
    void onExit() override;

    bool enraged() const { return _enraged; }
    // The blow the next attack will be.
    const std::string& nextAttack() const;
    TZBossBar* bar() const { return _bar.get(); }

    static constexpr float kPowerBlow = 6.0f;
    static constexpr float kMostPerBlow = 8.0f;
    static constexpr float kEnragedSpeed = 1.5f;
    static const std::string kSmash;
    static const std::string kSwipe;

protected:
    TZBoss() = default;

private:
    void updateBar();
    bool _enraged = false;
    int _enragedAttacks = 0;
    engine::RefPtr<TZBossBar> _bar;
};
