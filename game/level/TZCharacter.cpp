#include "level/TZCharacter.h"

#include "app/TZAppSettings.h"
#include "level/TZShadow.h"
#include "skeletal/SkeletonNode.h"
#include "sound/TZSoundManager.h"

const char* const TZCharacter::ANIM_IDLE_STR = "idle";
const char* const TZCharacter::ANIM_WALK_STR = "walk";
const char* const TZCharacter::ANIM_HIT_STR = "hit";
const char* const TZCharacter::ANIM_DEATH_STR = "death";

TZCharacter::~TZCharacter() = default;

bool TZCharacter::init() {
    return engine::Node::init();
}

void TZCharacter::moveTo(Direction d) {
    if (d != direction) setScaleX(-getScaleX());
    direction = d;
    isMoving = true;
    currentState = Idle;
}

void TZCharacter::stopMoving() {
    if (!isMoving) return;
    currentState = Idle;
    isMoving = false;
    // The handle is kept: the subclasses decide when it is forgotten.
    TZSoundManager::instance()->stopSound(static_cast<int>(walkSoundId));
}

float TZCharacter::getSpeed() {
    return speed * 3.0f * TZAppSettings::instance()->scale;
}

void TZCharacter::setDamage(float damage) {
    hp -= damage;
    if (hp <= 0) onDeath();
}

void TZCharacter::addFigure(skeletal::SkeletonNode* figure) {
    skeleton = figure;
    addChild(figure);
    addChild(TZShadow::create(figure), -1);
}

void TZCharacter::flashHit() {
    if (skeleton) skeleton->flash(kFlashSeconds);
}

void TZCharacter::onDeath() {
    isAlive = false;
    currentState = Dead;
    stopMoving();
}
