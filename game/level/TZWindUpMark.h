#pragma once

// The warning over an enemy whose blow is coming: a red burst above its head that grows and
// brightens, and a warm tint over its body, from kLeadSeconds before the blow lands until it
// lands. A player who sees it has that long to strike first (a hero in the middle of his own
// blow or recoil takes no damage, and a struck enemy's attack is cut short) or to step away.
//
// Only a picture: it reads the enemy, the hero and the level and changes none of them, so when
// a blow lands and what it does are the same with or without it. The bursts of all enemies are
// drawn together over the characters, from one picture, so they cost one draw call and never
// split the batch of the fighters' figures.
//
// When the blow comes is worked out from what the rules will do: an enemy in reach that stands
// idle attacks on the next frame, one that is attacking lands at its animation's impact event,
// one in recoil or past its impact attacks again once that animation ends, and one walking up
// is in reach no sooner than its and the hero's top speeds can close the gap. Each of these is
// the earliest the blow can come, so the mark is never late; a blow that then does not come
// (the enemy was struck, the hero stepped away) lets the mark go.

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class TZEnemy;
class TZLevel;

class TZWindUpMark : public engine::Node {
public:
    // `enemy` is the node this mark is added to (it lives as long as the mark).
    static TZWindUpMark* create(TZEnemy* enemy);
    bool init(TZEnemy* enemy);

    // Reads the picture ahead, under a level's loading screen.
    static void preload();

    // Seconds until the enemy's next blow can land at the earliest; a large number when none
    // is coming (dead, out of reach and not walking up, no hero).
    float secondsToBlow() const;
    bool isShowing() const { return _showing; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    static constexpr float kLeadSeconds = 0.35f;
    static constexpr float kNever = 1.0e6f;

private:
    TZWindUpMark() = default;
    void show(float strength);
    void hide();

    TZEnemy* _enemy = nullptr;
    // Drawn on the level's layer of bursts; kept here while the enemy is off the scene.
    engine::RefPtr<engine::Sprite> _burst;
    // The earliest impact of the enemy's attack animations, from their start.
    float _firstImpact = 0;
    float _baseScale = 1;
    bool _showing = false;
};
