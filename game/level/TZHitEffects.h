#pragma once

// What a landed blow looks like beyond the struck one's own recoil and flash: a splash of blood
// where the blow meets the body, and a short shake of the world for the heaviest blows. Changes
// nothing the rules read: no character moves, no timing changes.
//
// The splashes come from a fixed pool of sprites made once, so a blow allocates nothing; when
// every one is in flight the oldest is taken over.

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class TZHitEffects : public engine::Node {
public:
    // `shaken`: the layers a shake moves together (they must outlive this node, e.g. its
    // parent and siblings). Their positions are restored when a shake ends.
    static TZHitEffects* create(const std::vector<engine::Node*>& shaken);
    bool init(const std::vector<engine::Node*>& shaken);

    // A splash at `at` (this node's parent's space) thrown towards +x, or -x when `towardsLeft`;
    // `size` scales the picture (1: an ordinary blow of a character drawn at scale 1).
    void splash(const engine::Vec2& at, bool towardsLeft, float size);
    // Moves the shaken layers a few points about their place for `seconds`, fading.
    void shake(float seconds, float amplitude);
    bool isShaking() const { return _shakeLeft > 0; }
    // Splashes now showing.
    int activeSplashes() const;

    void update(float dt) override;

    static constexpr int kPoolSize = 8;
    static constexpr int kFrames = 6;
    static constexpr float kFrameSeconds = 0.045f;
    static constexpr float kFrameSize = 128;
    // The heaviest shake the game asks for.
    static constexpr float kMaxShakeSeconds = 0.12f;

protected:
    TZHitEffects() = default;

private:
    struct Splash {
        engine::Sprite* sprite = nullptr;  // a child of this node
        float age = 0;
        bool active = false;
    };
    void showFrame(Splash& s, int frame);
    void placeShaken(float dx, float dy);

    Splash _pool[kPoolSize];
    std::vector<engine::Node*> _shaken;
    std::vector<engine::Vec2> _rest;  // the shaken layers' places before the shake
    float _shakeLeft = 0;
    float _shakeLength = 0;
    float _shakeAmplitude = 0;
    float _shakeClock = 0;
};
