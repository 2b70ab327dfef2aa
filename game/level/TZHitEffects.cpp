/*
 * Shows blood splashes and jolts a set of layers, both advanced by update(). splash() and shake()
 * only set the starting state; update() then ages each active splash, hides it after its last
 * frame, and moves the layers around their saved places until the shake runs out. While a shake
 * runs, it overwrites any position given to those layers from elsewhere.
 */
#include "level/TZHitEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace {

const char* const kSplashSheet = "textures/effects/splash.png";
// Where the blow meets the body in a frame of the sheet, as a share of the frame (x from the
// left, y from the bottom).
const float kImpactX = 0.32f;
const float kImpactY = 0.54f;

}  // namespace

TZHitEffects* TZHitEffects::create(const std::vector<engine::Node*>& shaken) {
    auto* effects = new TZHitEffects();
    if (effects->init(shaken)) {
        effects->autorelease();
        return effects;
    }
    delete effects;
    return nullptr;
}

bool TZHitEffects::init(const std::vector<engine::Node*>& shaken) {
    if (!engine::Node::init()) return false;
    _shaken = shaken;
    // Sized once here, so shake() and placeShaken() can index both lists alike.
    _rest.resize(_shaken.size());
    for (Splash& s : _pool) {
        // A missing sheet gives one log line from the first sprite and splashes that draw
        // nothing; the blows still land.
        s.sprite = engine::Sprite::create(kSplashSheet);
        s.sprite->setVisible(false);
        addChild(s.sprite);
    }
    scheduleUpdate();
    return true;
}

void TZHitEffects::showFrame(Splash& s, int frame) {
    if (!s.sprite->getTexture()) return;
    s.sprite->setTextureRect(
        engine::Rect(static_cast<float>(frame) * kFrameSize, 0, kFrameSize, kFrameSize));
}

void TZHitEffects::splash(const engine::Vec2& at, bool towardsLeft, float size) {
    Splash* slot = nullptr;
    for (Splash& s : _pool) {
        if (!s.active) {
            slot = &s;
            break;
        }
        // Reached only while no free slot has turned up; the first pass always sets slot, so it is
        // not null after the loop.
        if (!slot || s.age > slot->age) slot = &s;
    }
    slot->active = true;
    slot->age = 0;
    engine::Sprite* sprite = slot->sprite;
    showFrame(*slot, 0);
    sprite->setFlippedX(towardsLeft);
    // Mirroring puts the impact point at 1 - 0.32 = 0.68 from the left, so the anchor follows it
    // and the point stays on `at`.
    sprite->setAnchorPoint(engine::Vec2(towardsLeft ? 1 - kImpactX : kImpactX, kImpactY));
    sprite->setScale(size);
    sprite->setPosition(at);
    sprite->setVisible(true);
}

int TZHitEffects::activeSplashes() const {
    return static_cast<int>(std::count_if(std::begin(_pool), std::end(_pool),
                                          [](const Splash& s) { return s.active; }));
}

void TZHitEffects::shake(float seconds, float amplitude) {
    seconds = std::min(seconds, kMaxShakeSeconds);
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    // A shake that interrupts another keeps the saved places; saving again mid-shake would take a
    // jolted position for the rest and leave the layers displaced.
    if (_shakeLeft <= 0) {
        for (size_t i = 0; i < _shaken.size(); ++i) _rest[i] = _shaken[i]->getPosition();
    }
    _shakeLeft = _shakeLength = seconds;
    _shakeAmplitude = amplitude;
    _shakeClock = 0;
}

void TZHitEffects::placeShaken(float dx, float dy) {
    for (size_t i = 0; i < _shaken.size(); ++i) {
        // Offsets start from the rest place, not the current one, so they do not add up over
        // frames.
        _shaken[i]->setPosition(_rest[i].x + dx, _rest[i].y + dy);
    }
}

void TZHitEffects::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (Splash& s : _pool) {
        if (!s.active) continue;
        s.age += dt;
        // At age 0.1 this is 0.1 / 0.045, cut to frame 2; the splash ends at about 0.27 s.
        const int frame = static_cast<int>(s.age / kFrameSeconds);
        if (frame >= kFrames) {
            s.active = false;
            s.sprite->setVisible(false);
        } else {
            showFrame(s, frame);
        }
    }
    if (_shakeLeft > 0) {
        _shakeLeft = std::max(0.0f, _shakeLeft - dt);
        _shakeClock += dt;
        if (_shakeLeft <= 0) {
            placeShaken(0, 0);
            return;
        }
        // Two unrelated wobbles, so the world jolts rather than swings; the last of it fades.
        const float fade = _shakeLeft / _shakeLength;
        const float a = _shakeAmplitude * fade;
        placeShaken(a * std::sin(_shakeClock * 95.0f),
                    a * 0.6f * std::sin(_shakeClock * 71.0f + 1.3f));
    }
}
