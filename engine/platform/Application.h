#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameStepper.h"

namespace engine {

class GLView;

// The game's entry: one subclass per game, one instance per process. The host constructs it
// and calls run(), which asks for the view attributes, launches the game and drives the frame
// loop until the window closes, the Director ends or the frame budget is spent.
//
//     class MyGame : public engine::Application {
//         bool applicationDidFinishLaunching() override { ...; return true; }
//         void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation();
//         } void applicationWillEnterForeground() override {
//         Director::getInstance()->startAnimation(); }
//     };
//     int main() { MyGame game; return game.run(); }
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The instance being constructed or run; null when there is none.
    static Application* getInstance();

    // Called before any view exists: the place for GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Builds the first scene. Returning false ends run() with exit code 1.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // What the host does with a window; the game reaches it through createGLView.
    using ViewFactory = std::function<GLView*(const std::string& title)>;
    // The host sets this before run(), with the window of its backend; without one the game
    // gets a view that draws nothing.
    static void setViewFactory(ViewFactory factory);
    // A new view (autoreleased) as the host configured it; never null: when no window can be
    // opened the view draws nothing (one log line).
    static GLView* createGLView(const std::string& title);

    // A frame below is one step of the game: one animation interval of its time. Where frames
    // are shown at the display's rate, a shown frame runs as many steps as real time asks for
    // (see FrameStepper) and draws once.
    struct RunOptions {
        // Stop after this many frames (0: run until the window closes).
        uint64_t frames = 0;
        // One step per shown frame, without waiting between frames and whatever the clock says.
        bool fixedStep = false;
        // Called after each frame with its number (1-based); returning false stops the loop.
        std::function<bool(uint64_t frame)> afterFrame;
        // Called once after the last frame, while the scene and the view still exist.
        std::function<void()> atEnd;
        // What run() paces frames and measures their time by (tests); empty: the system's.
        FramePacer::Clock clock;
    };
    // Returns the process exit code. The Director, the view, the audio and the key-value store
    // (flushed) are shut down before it returns.
    int run(const RunOptions& options);
    int run() { return run(RunOptions()); }

    // The same loop in pieces, for hosts whose frames are called by someone else (a browser's
    // animation frames, at whatever rate the screen has): begin launches the game and opens the
    // view (false: launch failed, exit code 1), each step is one shown frame, with the steps of
    // the game the time since the last one asks for (none, one or a few), and says whether to go
    // on; finish ends the run as run() does.
    //
    // run() is begin, frames until one says stop, finish. Unless the step is fixed it shows
    // each frame on the next deadline of a steady grid (see FramePacer), one step each: the
    // renderer waits for it just before presenting, so the time a frame takes to draw does not
    // move the moment it is seen. Where the present itself waits for the display (vsync), the
    // display sets the rate and the steps follow real time as in step(); a frame that comes
    // before any step is due sleeps until one is, so nothing is drawn twice.
    bool begin(const RunOptions& options);
    bool step() { return frame(Pace::Outside); }
    int finish();

    // Window minimised or focus lost / restored: each calls its handler once per change, however
    // many window events report the same thing. Going to the background first cancels every
    // touch still down and holds all sound; coming back lets the sound go on after the handler.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

private:
    enum class Pace {
        Fixed,    // one step, no wait
        Grid,     // one step, shown on the pacer's grid
        Display,  // steps by real time; sleeps when none is due
        Outside,  // steps by real time; none when none is due
    };
    // One shown frame; false when the run ends.
    bool frame(Pace pace);
    // Runs `steps` steps of the game, drawing only the last; false when the run ends.
    bool runSteps(int steps, float dt);
    // Lets the renderer wait for each frame's deadline before presenting (on), or not.
    void pacePresents(bool on);
    bool presentsWaitForDisplay() const;

    bool _inBackground = false;
    RunOptions _run;
    uint64_t _frame = 0;
    double _lastStart = 0;
    FramePacer _pacer;
    FrameStepper _stepper;
};

}  // namespace engine
