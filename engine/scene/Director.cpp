/*
 * Keeps one running scene and one pending scene, and steps the game around them. replaceScene
 * normally just records the pending scene; mainLoop later calls switchScene, so a scene is not
 * torn down in the middle of its own update. A playing fade is itself the running scene, and
 * completeTransition puts its incoming scene in its place. Both ways of leaving a scene set
 * _dropUnusedTextures, which mainLoop acts on after the autorelease pool is drained. The function
 * queue has its own mutex; the rest of the state is used without a lock.
 */
#include "engine/scene/Director.h"

#include <chrono>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/StatsOverlay.h"
#include "engine/scene/TransitionFade.h"

namespace engine {

namespace {

// The steady clock is not moved by changes of the system time, so differences between two calls
// are true durations. A single value means nothing by itself.
double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive main() still unregister themselves through it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _textureCache(new TextureCache()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    // Set before onEnter, so scene code that asks for the running scene while entering already
    // gets this one.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    _nextScene = scene;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionFade*>(_runningScene.get()) != nullptr;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size::ZERO;
}
Size Director::getWinSize() const {
    return _view ? _view->getFrameSize() : Size::ZERO;
}
Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2();
}

void Director::setAnimationInterval(double interval) {
    // Zero, negative and NaN intervals fail this test and leave the previous interval in place.
    if (interval > 0) _animationInterval = interval;
}

void Director::setOpenGLView(GLView* view) {
    _view = view;
    Renderer* renderer = view ? view->getRenderer() : nullptr;
    _textureCache->setMaxTextureSide(renderer ? renderer->maxTextureSide() : 0);
}

int Director::getDrawCallsLastFrame() const {
    Renderer* r = _view ? _view->getRenderer() : nullptr;
    return r ? r->drawCallsLastFrame() : 0;
}

void Director::performFunctionInMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(fn));
}

void Director::runMainThreadQueue() {
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        if (_queue.empty()) return;
        // Swapping under the lock and calling outside it lets a queued function queue another
        // without deadlocking on the mutex. The new one lands in _queue and waits for the next
        // frame.
        _running.swap(_queue);
    }
    for (auto& fn : _running) fn();
    _running.clear();
}

void Director::switchScene() {
    if (!_nextScene) return;
    RefPtr<Scene> next = _nextScene;
    // Cleared before any scene code runs, so a replaceScene called from the exit or enter calls
    // below is kept for the next frame.
    _nextScene.reset();

    // A switch asked for during a transition cuts the transition short first.
    completeTransition();

    RefPtr<Scene> old = _runningScene;
    if (auto* fade = dynamic_cast<TransitionFade*>(next.get())) {
        if (fade->getInScene() == old.get()) return;  // fading to the scene already shown
        // The old scene is handed to the fade instead of being exited here, because it is still
        // needed while the fade plays.
        fade->setOutScene(old.get());
        _runningScene = next;
        fade->onEnter();
        return;
    }
    // Without this, replacing a scene with itself would exit it and clean it up, then enter it
    // again.
    if (next == old) return;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    _runningScene = next;
    old.reset();  // the old scene's destructor runs here unless someone else holds it
    _dropUnusedTextures = true;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::completeTransition() {
    auto* fade = dynamic_cast<TransitionFade*>(_runningScene.get());
    if (!fade) return;
    // _runningScene may hold the last reference to the fade, and the next assignment drops it.
    // This one keeps the fade alive through onExit and cleanup.
    RefPtr<TransitionFade> keep(fade);
    _runningScene = fade->getInScene();
    fade->onExit();
    fade->cleanup();  // the old scene leaves and is let go here
    _dropUnusedTextures = true;
    _runningScene->onEnterTransitionDidFinish();
}

void Director::setDisplayStats(bool show) {
    _displayStats = show;
    // The overlay is built the first time it is shown and kept when the stats are turned off, so
    // turning them on again reuses it.
    if (show && !_stats) _stats = new StatsOverlay();
}

const char* Director::getStatsText() const {
    return _displayStats && _stats ? _stats->text() : "";
}

void Director::drawScene(float dt) {
    Renderer* renderer = _view ? _view->getRenderer() : nullptr;
    // Cleared before the renderer check, so a call without a renderer leaves an empty list and not
    // the geometry of an earlier frame.
    _drawList.clear();
    if (!renderer) return;
    DrawContext ctx(_drawList);
    if (_runningScene) {
        // Identity, 255 and white are the neutral starting values for transform, opacity and
        // colour.
        _runningScene->visit(ctx, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    }
    if (_displayStats && _stats) {
        // This frame has not been submitted yet, so the draw calls shown are those of the frame
        // before.
        _stats->tick(dt, renderer->drawCallsLastFrame());
        _stats->draw(ctx);
    }
    const double submitStart = secondsNow();
    renderer->beginFrame(Color4B::BLACK);
    renderer->submit(_drawList);
    renderer->endFrame();
    _view->swapBuffers();
    // Waiting for the frame's turn on the screen is neither drawing nor the game's work.
    _frameTimes.wait = renderer->lastPresentWait();
    // If submitting and presenting take 10 ms and 6 ms of that was waiting, render is 4 ms.
    _frameTimes.render = secondsNow() - submitStart - _frameTimes.wait;
}

void Director::mainLoop(float dt) {
    if (dt < 0) dt = 0;
    const double frameStart = secondsNow();
    // drawScene may be skipped or return early, and old values left here would be subtracted from
    // this frame's game time below.
    _frameTimes.render = 0;
    _frameTimes.wait = 0;
    // The frame's time advances now: what is scheduled from here on counts from this moment.
    _scheduler->beginFrame();
    _actionManager->beginFrame();
    runMainThreadQueue();
    switchScene();
    if (!_paused && !_ended) {
        if (auto* fade = dynamic_cast<TransitionFade*>(_runningScene.get())) {
            // The fade moves before the updates, so on the frame it finishes, the incoming scene
            // is already the running scene when updates and drawing happen.
            fade->advance(dt);
            if (fade->isFinished()) completeTransition();
        }
        _scheduler->update(dt);
        _actionManager->update(dt);
        _eventDispatcher->deliverQueuedCustomEvents();
        if (_drawing) drawScene(dt);
        ++_totalFrames;
        ++_frameSerial;
    }
    // A frame of 12 ms with 3 ms of render and 5 ms of wait leaves 4 ms for the game. Draining the
    // pool and dropping textures come after this and are not counted.
    _frameTimes.game = secondsNow() - frameStart - _frameTimes.render - _frameTimes.wait;
    AutoreleasePool::getInstance()->clear();
    // Pictures only the scene that just left showed (a zone's scenery, the title's art) go now,
    // once the pool has let the last of its nodes go, so one zone's pictures are resident at
    // a time.
    if (_dropUnusedTextures) {
        _dropUnusedTextures = false;
        _textureCache->removeUnusedTextures();
    }
}

void Director::end() {
    _ended = true;
    reset();
    // reset() sets _ended back to false, so it is set again here. The first assignment lets code
    // run by the exiting scenes see isEnded() as true.
    _ended = true;
}

void Director::reset() {
    _eventDispatcher->cancelAllTouches();
    _nextScene.reset();
    RefPtr<Scene> old = _runningScene;
    _runningScene.reset();
    if (auto* fade = dynamic_cast<TransitionFade*>(old.get())) {
        // A fade holds a second scene that _runningScene does not point to, so the incoming scene
        // is taken down first and the fade after it. The isRunning checks keep a scene that is not
        // running from getting exit calls.
        RefPtr<Scene> in = fade->getInScene();
        if (in->isRunning()) {
            in->onExitTransitionDidStart();
            in->onExit();
        }
        in->cleanup();
    }
    if (old) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        old.reset();
    }
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queue.clear();
    }
    // The pool is drained while the scheduler, actions and dispatcher still hold their state, so
    // nodes destroyed here can still unregister. Textures go after the nodes that showed them.
    AutoreleasePool::getInstance()->clear();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->resetState();
    _textureCache->removeAllTextures();
    _drawList.clear();
    _scheduler->setTimeScale(1.0f);
    _animationInterval = 1.0 / 60.0;
    _paused = false;
    _displayStats = false;
    _ended = false;
    _totalFrames = 0;
}

}  // namespace engine
