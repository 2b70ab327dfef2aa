/*
 * Layers a fixed attack pattern, a damage cap and a HUD bar over the ordinary enemy. Damage drives
 * it: setDamage caps the blow, may switch on the rage that changes nextAttack and speed, then
 * redraws the bar. The bar is created in init but joins the HUD only while the boss is in the
 * scene.
 */
#include "level/TZBoss.h"

#include <algorithm>

#include "app/TZAppSettings.h"
#include "level/TZBossBar.h"
#include "level/TZLevel.h"

const std::string TZBoss::kSmash = "smash";
const std::string TZBoss::kSwipe = "swipe";

bool TZBoss::isBossName(const std::string& name) {
    // A name shorter than four characters simply compares unequal; any longer name with this
    // prefix counts as a boss.
    return name.compare(0, 4, "boss") == 0;
}

TZBoss* TZBoss::create(const std::string& name, float scale) {
    auto* boss = new TZBoss();
    if (boss->init(name, scale)) {
        boss->autorelease();
        return boss;
    }
    delete boss;
    return nullptr;
}

bool TZBoss::init(const std::string& bossName, float scale) {
    if (!TZEnemy::init(bossName, scale)) return false;
    // Plain blows do not stop it: once its wind-up has begun, the blow comes.
    flinches = false;
    _bar = TZBossBar::create();
    return _bar != nullptr;
}

const std::string& TZBoss::nextAttack() const {
    if (!_enraged) return kSmash;
    // The count starts at 0, so the first enraged blow is the swipe, the second the smash, and so
    // on.
    return _enragedAttacks % 2 == 0 ? kSwipe : kSmash;
}

void TZBoss::attack() {
    attackAnims.assign(1, nextAttack());
    TZEnemy::attack();
    // Counted only if the base class really entered the attack state; otherwise a refused attack
    // would skip a step of the pattern.
    if (currentState == TZCharacter::Attack && _enraged) ++_enragedAttacks;
}

void TZBoss::setDamage(float damage) {
    TZEnemy::setDamage(std::min(damage, kMostPerBlow));
    // The _enraged test lets the speed be multiplied once only, and a blow that kills does not
    // enrage.
    if (isAlive && !_enraged && hp <= maxHp * 0.5f) {
        _enraged = true;
        speed *= kEnragedSpeed;
    }
    updateBar();
}

void TZBoss::setCriticalDamage() {
    // A power blow knocks it back, out of any attack.
    flinches = true;
    setDamage(kPowerBlow);
    flinches = false;
}

void TZBoss::onDeath() {
    TZEnemy::onDeath();
    updateBar();
    if (TZLevel* level = TZLevel::_instance) {
        if (!level->fight().finishReached) level->reachFinish();
    }
}

void TZBoss::onEnter() {
    TZEnemy::onEnter();
    TZLevel* level = TZLevel::_instance;
    engine::Node* hud = level ? level->getGuiLayer() : nullptr;
    // The parent check keeps a bar that is already on the HUD from being added twice.
    if (_bar && hud && !_bar->getParent()) {
        const engine::Size visible = TZAppSettings::instance()->visibleSize;
        _bar->placeOn(visible.width, visible.height);
        hud->addChild(_bar.get());
        updateBar();
    }
}

void TZBoss::onExit() {
    if (_bar) _bar->removeFromParent();
    TZEnemy::onExit();
}

void TZBoss::updateBar() {
    if (_bar) _bar->showShare(maxHp > 0 ? std::max(0.0f, hp) / maxHp : 0.0f);
}
