/*
 * Acts as a temporary scene that fades the outgoing scene into a solid colour and then reveals the
 * incoming one. onEnter() resets the clock and starts the incoming scene, advance() moves the
 * clock, and visit() draws whichever scene belongs to the current half under the colour. Leaving
 * or cleaning up ends in finish(), which shuts down and releases the outgoing scene.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, scene, color)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene || !Scene::init()) return false;
    _duration = duration > 0 ? duration : 0;
    _inScene = scene;
    _color = color;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    _elapsed = 0;
    _started = false;
    _finished = _duration <= 0;
    if (_outScene && _outScene->isRunning()) _outScene->onExitTransitionDidStart();
    // The check avoids entering a scene that is already running a second time.
    if (!_inScene->isRunning()) _inScene->onEnter();
}

void TransitionFade::advance(float dt) {
    if (_finished) return;
    if (!_started) {
        _started = true;  // the fade began after this frame's time advanced
    } else {
        _elapsed += dt;
    }
    // The epsilon lets a sum of frame times that lands just short of the duration finish now
    // instead of one frame later.
    if (_elapsed + kTransitionEpsilon >= _duration) _finished = true;
}

void TransitionFade::finish() {
    if (_outScene) {
        // The local reference keeps the scene alive through onExit() and cleanup(). Clearing the
        // member first makes any later or nested finish() do nothing, so onExit() and cleanup()
        // can both call it.
        RefPtr<Scene> out = _outScene;
        _outScene.reset();
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out.reset();
    }
}

void TransitionFade::onExit() {
    Scene::onExit();
    finish();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    finish();
}

void TransitionFade::visit(DrawContext& ctx, const AffineTransform& parentToWorld,
                           uint8_t parentOpacity, const Color3B& parentColor) {
    // For a 1 second fade, cover is 0.5 at 0.25 seconds, reaches 1 at 0.5, where the scenes swap
    // unseen, and is back to 0.5 at 0.75. A cover of 0.5 rounds to alpha 128. The half <= 0 case
    // below keeps a zero duration from dividing by zero.
    double half = _duration * 0.5;
    bool firstHalf = _elapsed < half && !_finished;
    Scene* shown = firstHalf ? _outScene.get() : _inScene.get();
    double cover;  // 0 clear, 1 solid colour
    if (_finished || half <= 0) {
        cover = 0;
    } else if (firstHalf) {
        cover = _elapsed / half;
    } else {
        cover = 1.0 - (_elapsed - half) / half;
    }
    if (cover < 0) cover = 0;
    if (cover > 1) cover = 1;
    if (shown) shown->visit(ctx, parentToWorld, parentOpacity, parentColor);
    auto alpha = static_cast<uint8_t>(std::lround(cover * 255.0));
    if (alpha > 0) {
        Size size = Director::getInstance()->getWinSize();
        ctx.addColorRect(Rect(0, 0, size.width, size.height), parentToWorld,
                         Color4B(_color, alpha));
    }
}

}  // namespace engine
