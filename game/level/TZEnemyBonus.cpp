/*
 * Gives a dropped coin or health pack its sprite, value and sound, and copies the node's x into
 * the field the fight rules read. A pickup plays the sound for its type and then asks the level,
 * when there is one, to remove the bonus.
 */
#include "level/TZEnemyBonus.h"

#include "engine/scene/Sprite.h"
#include "level/TZLevel.h"
#include "sound/TZSoundManager.h"

TZEnemyBonus* TZEnemyBonus::create(Type type) {
    auto* bonus = new TZEnemyBonus();
    if (bonus->init(type)) {
        bonus->autorelease();
        return bonus;
    }
    delete bonus;
    return nullptr;
}

bool TZEnemyBonus::init(Type t) {
    if (!engine::Node::init()) return false;
    type = t;
    // Anything but a coin gets 20, which the rules add to the hero's hit points for a health pack.
    value = type == Coin ? 1 : 20;
    picture = engine::Sprite::create(type == Coin ? "textures/bonuses/coin.png"
                                                  : "textures/bonuses/health.png");
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    picture->setPosition(0, 0);
    addChild(picture);
    return true;
}

void TZEnemyBonus::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    x = position.x;
}

void TZEnemyBonus::onPickup() {
    isPickedUp = true;
    if (type == Coin) {
        TZSoundManager::instance()->playSound(TZSoundManager::SoundBonusCoin);
    } else if (type == Health) {
        TZSoundManager::instance()->playSound(TZSoundManager::SoundBonusHealth);
    }
    if (TZLevel::_instance) TZLevel::_instance->removeBonus(this);
}
