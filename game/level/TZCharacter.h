#pragma once

// The common base of everything that walks and fights: the hero and the enemies. Its numbers
// (TZFighter) are what the level's rules read and change every frame; the node plays the
// animations and sounds that go with them. The level, not the character, moves it.

#include "engine/scene/Node.h"
#include "level/TZFightState.h"

namespace skeletal {
class SkeletonNode;
}

class TZCharacter : public engine::Node, public virtual TZFighter {
public:
    static const char* const ANIM_IDLE_STR;
    static const char* const ANIM_WALK_STR;
    static const char* const ANIM_HIT_STR;
    static const char* const ANIM_DEATH_STR;

    bool init() override;
    // Keeps the rules' x (TZFighter::x) equal to the node's.
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    // Starts walking in d, mirroring the node when it turns.
    virtual void moveTo(Direction d);
    virtual void stopMoving();
    // Under a cover that holds the level (pause, death) a walking character's footsteps go
    // quiet, and come back when the level goes on with him still walking.
    void holdFootsteps();
    void resumeFootsteps();
    // Points per frame.
    virtual float getSpeed();
    virtual void setDamage(float damage);
    virtual void onDeath();
    // The struck character lights up white for a moment (only its picture changes).
    void flashHit();

    static constexpr float kFlashSeconds = 0.1f;
    // The texture sheet of the fighting figures: their skeletons' pages with the white copies
    // their flashes show. Kinds stand interleaved on the road, and from pictures of their own
    // every change of kind and every flash cost a draw call.
    static const char* const kFightSheet;

    unsigned int walkSoundId = 0;
    bool footstepsHeld = false;
    skeletal::SkeletonNode* skeleton = nullptr;  // a child, owned by the node tree

    // Moves what is drawn of the character (its children) by `offset` in the level's
    // coordinates, away from the node's own position, which the rules keep reading.
    void setBodyOffset(const engine::Vec2& offset);
    const engine::Vec2& bodyOffset() const { return _bodyOffset; }

protected:
    // Puts the figure in, over a ground shadow that follows it.
    void addFigure(skeletal::SkeletonNode* figure);

    TZCharacter() = default;
    ~TZCharacter() override;

private:
    engine::Vec2 _bodyOffset;
    engine::Vec2 _appliedLocalOffset;  // the same in the node's own (mirrored) coordinates
};
