/*
 * Holds what characters have in common: facing and walking state, the looping footstep sound, the
 * figure with its shadow, and the way from damage to death. setDamage lets the fight rules apply
 * the blow and calls the virtual onDeath when they report a death.
 */
#include "level/TZCharacter.h"

#include "app/TZAppSettings.h"
#include "level/TZFightRules.h"
#include "level/TZLevel.h"
#include "level/TZShadow.h"
#include "skeletal/SkeletonNode.h"
#include "sound/TZSoundManager.h"

const char* const TZCharacter::kFightSheet = "fight";
const char* const TZCharacter::ANIM_IDLE_STR = "idle";
const char* const TZCharacter::ANIM_WALK_STR = "walk";
const char* const TZCharacter::ANIM_HIT_STR = "hit";
const char* const TZCharacter::ANIM_DEATH_STR = "death";

TZCharacter::~TZCharacter() = default;

bool TZCharacter::init() {
    return engine::Node::init();
}

void TZCharacter::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    x = position.x;
}

void TZCharacter::moveTo(Direction d) {
    // Flips the sign instead of setting a scale, so the size is kept; direction must therefore
    // always match the way the node faces.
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

void TZCharacter::holdFootsteps() {
    if (walkSoundId == 0) return;
    TZSoundManager::instance()->stopSound(static_cast<int>(walkSoundId));
    // Zero means no sound is held. Clearing the handle lets resumeFootsteps start a new loop, and
    // footstepsHeld records that one was cut off.
    walkSoundId = 0;
    footstepsHeld = true;
}

void TZCharacter::resumeFootsteps() {
    if (!footstepsHeld) return;
    footstepsHeld = false;
    // Checked again because the character may have stopped or died while the sound was held.
    if (isMoving && isAlive && walkSoundId == 0) {
        walkSoundId = TZSoundManager::instance()->playSound(TZSoundManager::SoundFootstep2, true);
    }
}

float TZCharacter::getSpeed() {
    return speed * 3.0f * TZAppSettings::instance()->scale;
}

void TZCharacter::setDamage(float damage) {
    if (fightrules::takeDamage(*this, damage)) onDeath();
}

void TZCharacter::addFigure(skeletal::SkeletonNode* figure) {
    skeleton = figure;
    addChild(figure);
    TZShadow* shadow = TZShadow::create(figure);
    addChild(shadow, -1);
    // In a level every shadow is drawn with the others, before the characters.
    if (TZLevel::_instance) TZLevel::_instance->drawShadow(shadow);
}

void TZCharacter::setBodyOffset(const engine::Vec2& offset) {
    _bodyOffset = offset;
    // Mirroring the node (turning) mirrors its children's places too, so the local offset is
    // worked out again each time and the children are moved by the difference.
    const float sx = getScaleX() == 0 ? 1.0f : getScaleX();
    // A zero scale is replaced by 1 to avoid dividing by zero.
    const float sy = getScaleY() == 0 ? 1.0f : getScaleY();
    const engine::Vec2 local(offset.x / sx, offset.y / sy);
    // For an offset of 10 at scale 2 the local offset is 5; after a turn to scale -2 it is -5, so
    // the children move by -10. Moving by the difference preserves their own placement and stops
    // repeated calls from adding up.
    const engine::Vec2 delta = local - _appliedLocalOffset;
    if (delta.x == 0 && delta.y == 0) return;
    for (engine::Node* child : getChildren()) child->setPosition(child->getPosition() + delta);
    _appliedLocalOffset = local;
}

void TZCharacter::flashHit() {
    if (skeleton) skeleton->flash(kFlashSeconds);
}

void TZCharacter::onDeath() {
    isAlive = false;
    currentState = Dead;
    stopMoving();
}
