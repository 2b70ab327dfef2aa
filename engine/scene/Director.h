#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TextureCache;
class StatsOverlay;
class TransitionFade;

// Runs scenes frame by frame. Main thread only, except performFunctionInMainThread.
//
// mainLoop(dt), once per frame:
//   1. functions queued with performFunctionInMainThread
//   2. a scene switch asked for since the last frame
//   3. node updates and timers (Scheduler)
//   4. actions (ActionManager)
//   5. queued custom events delivered (EventDispatcher)
//   6. draw (skipped without a renderer)
//   7. the autorelease pool drained
// While the animation is stopped, only 1, 2 and 7 run.
class Director {
public:
    static Director* getInstance();

    // Starts the first scene at once (it enters before this returns).
    void runWithScene(Scene* scene);
    // Switches at the start of the next frame: a plain scene is a cut (old scene exits and is
    // released, new one enters); a TransitionFade fades. The last call before the frame wins.
    void replaceScene(Scene* scene);
    // The scene being run; a TransitionFade while one is playing.
    Scene* getRunningScene() const { return _runningScene.get(); }
    // True while a transition plays.
    bool isInTransition() const;
    // A scene asked for by replaceScene is waiting for the next frame to take over.
    bool isSceneChangePending() const { return _nextScene != nullptr; }

    Size getVisibleSize() const;
    Size getWinSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame time the host aims for, in seconds (default 1/60).
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _paused = true; }
    void startAnimation() { _paused = false; }
    bool isAnimationPaused() const { return _paused; }
    // Frames per second and draw calls in the bottom-left corner.
    void setDisplayStats(bool show);
    // Off: frames run without drawing (a host stepping many frames at once draws only the
    // last of them). On by default.
    void setDrawing(bool on) { _drawing = on; }

    // Where the last frame's time went, in seconds: the game's own work (the main-thread queue,
    // the schedulers and actions, the events and building the draw list) and the renderer's
    // (handing the draw list to the backend and presenting it); apart from both, how long the
    // present waited for the frame's turn on the screen.
    struct FrameTimes {
        double game = 0;
        double render = 0;
        double wait = 0;
    };
    const FrameTimes& getLastFrameTimes() const { return _frameTimes; }
    bool isDisplayStats() const { return _displayStats; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    TextureCache* getTextureCache() const { return _textureCache; }
    GLView* getOpenGLView() const { return _view.get(); }
    // The Director keeps a reference to the view.
    void setOpenGLView(GLView* view);

    void mainLoop(float dt);
    // Thread-safe: fn runs on the main thread at the start of the next mainLoop.
    void performFunctionInMainThread(std::function<void()> fn);

    uint64_t getTotalFrames() const { return _totalFrames; }
    // Frames run since the process started: unlike getTotalFrames, never set back by reset(),
    // so a number once seen is never seen again.
    uint64_t getFrameSerial() const { return _frameSerial; }
    // What the stats corner shows ("" while it is off).
    const char* getStatsText() const;
    // Draw calls of the last drawn frame (0 when nothing drew).
    int getDrawCallsLastFrame() const;
    // The last frame's geometry (tests, benchmarks).
    const DrawList& getLastDrawList() const { return _drawList; }

    // Asks the host to quit (isEnded() turns true); scenes are dropped.
    void end();
    bool isEnded() const { return _ended; }
    // Back to a fresh state (tests): every scene exits and is released, queued work and events,
    // schedules, actions, listeners and cached textures are dropped; the view stays.
    void reset();

private:
    Director();
    ~Director();
    void switchScene();
    void completeTransition();
    void drawScene(float dt);
    void runMainThreadQueue();

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    RefPtr<GLView> _view;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    TextureCache* _textureCache;
    DrawList _drawList;
    double _animationInterval = 1.0 / 60.0;
    bool _paused = false;
    bool _displayStats = false;
    bool _drawing = true;
    FrameTimes _frameTimes;
    StatsOverlay* _stats = nullptr;
    bool _ended = false;
    bool _dropUnusedTextures = false;  // a scene has left since the last frame
    uint64_t _totalFrames = 0;
    uint64_t _frameSerial = 0;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;
};

}  // namespace engine
