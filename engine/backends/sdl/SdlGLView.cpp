/*
 * Opens an SDL window, or an off-screen one when no display can be had, and turns SDL's event
 * queue into touches, key events and lifecycle calls. create() runs open(), which settles the
 * video driver, then the window, then the renderer; end() takes them down in the opposite order.
 * pollEvents() drains the queue into handleEvent(), which sends mouse and finger input through
 * sendTouch() to the Director's dispatcher and keys to _onKey, and offers what it has no case for
 * to the gamepads. Losing the window goes through goToBackground(), so touches and pad keys are
 * cancelled before the lifecycle callback hears of it.
 */
#include "engine/backends/sdl/SdlGLView.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Travels to sendTouch() as a plain int, so the class declaration does not need this type.
enum TouchPhase { Began, Moved, Ended, Cancelled };

// A null driver leaves the choice to SDL. A named one is set at override priority, so it also wins
// over the environment variable of the same hint. Each success has to be matched by one
// SDL_QuitSubSystem, which is what _videoInitialised keeps track of.
bool initVideo(const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// SDL lets go of every held key when the window loses the keyboard, with key-ups queued just
// before the window's focus event: those are not the player letting go.
bool windowLeavingInQueue() {
    SDL_Event queued[16];
    // Peeking leaves the events in the queue for pollEvents() to handle in their turn. On failure
    // n is negative, the loop does not run and the key-up counts as the player's own.
    const int n =
        SDL_PeepEvents(queued, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        const Uint8 what = queued[i].window.event;
        if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_HIDDEN ||
            what == SDL_WINDOWEVENT_MINIMIZED) {
            return true;
        }
    }
    return false;
}

KeyEvent toKeyEvent(const SDL_KeyboardEvent& e) {
    KeyEvent k;
    k.pressed = e.type == SDL_KEYDOWN;
    k.repeat = e.repeat != 0;
    const SDL_Keycode code = e.keysym.sym;
    switch (code) {
        case SDLK_LEFT:
            k.key = Key::Left;
            break;
        case SDLK_RIGHT:
            k.key = Key::Right;
            break;
        case SDLK_UP:
            k.key = Key::Up;
            break;
        case SDLK_DOWN:
            k.key = Key::Down;
            break;
        case SDLK_SPACE:
            k.key = Key::Space;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            k.key = Key::Enter;
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's Back is its Escape
            k.key = Key::Escape;
            break;
        case SDLK_BACKSPACE:
            k.key = Key::Backspace;
            break;
        case SDLK_TAB:
            k.key = Key::Tab;
            break;
        default:
            // SDL's codes for letters and digits are their ASCII values, without the shift state:
            // Shift+A arrives as 'a' too.
            if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
                k.key = Key::Character;
                k.character = static_cast<char>(code);
            } else if (code >= SDLK_F1 && code <= SDLK_F12) {
                // Relies on F1 to F12 being consecutive in Key as they are in SDL: SDLK_F3 is
                // SDLK_F1 + 2, so it becomes the value two after Key::F1.
                k.key = static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
            }
    }
    return k;
}

}  // namespace

SdlGLView* SdlGLView::create(const std::string& title, const Options& options) {
    auto* view = new SdlGLView();
    if (!view->open(title, options)) {
        // open() may give up at any step: the destructor runs end(), which releases only what was
        // really set up.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool SdlGLView::open(const std::string& title, const Options& options) {
    _size = options.size;
    // One bad side replaces both: 0 x 600 becomes 1280 x 720, not 1280 x 600.
    if (_size.width < 1 || _size.height < 1) _size = Size(1280, 720);
    const int w = static_cast<int>(_size.width);
    const int h = static_cast<int>(_size.height);

    // Fingers are reported as touches of their own; mouse and touch must not echo each other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    // SDL resets these attributes when video starts and reads them when a window is created, so
    // they have to be set between the two, again for each driver that is tried.
    auto applyGLAttributes = [&] {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    };

    _headless = options.headless;
    if (!_headless) {
        if (initVideo(nullptr)) {
            _videoInitialised = true;
            // Without a display SDL quietly settles for its off-screen driver: say so, and
            // take it as the off-screen surface.
            const char* driver = SDL_GetCurrentVideoDriver();
            const bool offscreen = driver && (std::strcmp(driver, "offscreen") == 0 ||
                                              std::strcmp(driver, "dummy") == 0);
            if (offscreen) {
                // SDL picks its driver when video starts; starting it again while it runs would
                // only raise a count. It has to be shut down before the off-screen driver can be
                // named below.
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
                _videoInitialised = false;
                log("view: no display; drawing off-screen");
            } else {
                applyGLAttributes();
                Uint32 flags = SDL_WINDOW_SHOWN;
                if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
                if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
                _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, w, h, flags);
                if (!_window) {
                    log("view: cannot open a window (%s); drawing off-screen", SDL_GetError());
                    SDL_QuitSubSystem(SDL_INIT_VIDEO);
                    _videoInitialised = false;
                }
            }
        } else {
            log("view: no display (%s); drawing off-screen", SDL_GetError());
        }
        // Every failed attempt above ends with a null _window, so this one test leads them all to
        // the off-screen path.
        _headless = _window == nullptr;
    }
    if (_headless) {
        if (!initVideo("offscreen")) {
            log("view: no off-screen video driver (%s)", SDL_GetError());
            return false;
        }
        _videoInitialised = true;
        applyGLAttributes();
        _window = SDL_CreateWindow(title.c_str(), 0, 0, w, h, 0);
        if (!_window) {
            log("view: cannot create an off-screen surface (%s)", SDL_GetError());
            return false;
        }
    }

    _renderer.reset(
        SdlRenderer::create(_window, _size, options.renderer, options.vsync && !_headless));
    if (_renderer && options.straightToWindow) _renderer->setDrawsStraightToWindow(true);
    if (!_renderer) return false;
    // A window a person plays in takes game controllers as well; off-screen runs take none.
    if (!_headless) _pads = std::make_unique<SdlGamepads>();
    return true;
}

SdlGLView::~SdlGLView() {
    end();
}

// The renderer draws into the window and the window belongs to the video subsystem, so the order
// matters. Each step leaves a null or false behind, which lets the destructor run this again after
// an explicit call. The pads go without sending releases for keys still held.
void SdlGLView::end() {
    _pads.reset();
    _renderer.reset();
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoInitialised) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoInitialised = false;
    }
    _shouldClose = true;
}

// Scales from the window's current size to the view's points and turns y upwards. With 1280 x 720
// points in a 640 x 360 window, (160, 90) doubles to (320, 180) and becomes (320, 540). A side
// reported as 0 uses a factor of 1 instead of dividing by zero.
Vec2 SdlGLView::toPoints(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float sx = ww > 0 ? _size.width / ww : 1.0f;
    const float sy = wh > 0 ? _size.height / wh : 1.0f;
    return Vec2(windowX * sx, _size.height - windowY * sy);
}

// The id is the slot's index plus one, since 0 is the mouse. Freed slots are taken before the list
// grows: with fingers 7 and 9 down as touches 1 and 2, lifting 7 lets the next finger be touch 1
// while 9 stays 2. Without `allocate` an unknown finger gives -1.
int SdlGLView::touchIdForFinger(int64_t finger, bool allocate) {
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == finger) return static_cast<int>(i) + 1;
    }
    if (!allocate) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == -1) {
            _fingers[i] = finger;
            return static_cast<int>(i) + 1;
        }
    }
    _fingers.push_back(finger);
    // Both lists share the slot index, so they must grow together.
    _fingerAt.emplace_back();
    return static_cast<int>(_fingers.size());
}

// Sends one touch per dispatch, in lists whose storage is reused. Without a dispatcher the touch
// is dropped, though the caller's record of what is down has already changed.
void SdlGLView::sendTouch(int phase, int id, const Vec2& point) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    _ids.assign(1, id);
    _points.assign(1, point);
    switch (phase) {
        case Began:
            dispatcher->handleTouchesBegan(_ids, _points);
            break;
        case Moved:
            dispatcher->handleTouchesMoved(_ids, _points);
            break;
        case Ended:
            dispatcher->handleTouchesEnded(_ids, _points);
            break;
        default:
            dispatcher->handleTouchesCancelled(_ids, _points);
            break;
    }
}

// Each touch is marked as up before its cancellation is sent, so a second call, as when minimising
// is followed by a loss of focus, finds nothing to cancel. Later motion or lifts of a cancelled
// finger find no slot and are ignored.
void SdlGLView::cancelTouches() {
    if (_mouseDown) {
        _mouseDown = false;
        sendTouch(Cancelled, 0, _lastMouse);
    }
    // SDL 2 never cancels a finger itself: once the window is gone its lift may never come.
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == -1) continue;
        _fingers[i] = -1;
        sendTouch(Cancelled, static_cast<int>(i) + 1, _fingerAt[i]);
    }
}

// Input is cancelled first so that the game sees it end before it is told of the background.
// Several window events can lead here for one departure, so the callback may get false more than
// once in a row.
void SdlGLView::goToBackground() {
    cancelTouches();
    if (_pads) _pads->releaseAll(_onKey);
    if (_onLifecycle) _onLifecycle(false);
}

void SdlGLView::pollEvents() {
    // After end() there is no window, and the queue is left alone.
    if (!_window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void SdlGLView::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Only raises the flag; the window stays until end().
            _shouldClose = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _shouldClose = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    goToBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (_onLifecycle) _onLifecycle(true);
                    break;
                default:
                    break;
            }
            break;
        // Mobile systems say so before they take the screen (a call, the home button).
        case SDL_APP_WILLENTERBACKGROUND:
            goToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (_onLifecycle) _onLifecycle(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from fingers are refused here as well as by the hint.
            // The _mouseDown test keeps a second press from beginning touch 0 twice.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                !_mouseDown) {
                _mouseDown = true;
                _lastMouse = toPoints(event.button.x, event.button.y);
                sendTouch(Began, 0, _lastMouse);
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement with the button up is hovering, which has no touch to move.
            if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                _lastMouse = toPoints(event.motion.x, event.motion.y);
                sendTouch(Moved, 0, _lastMouse);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release that follows cancelTouches() finds _mouseDown false, so the touch is not
            // ended a second time.
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                _lastMouse = toPoints(event.button.x, event.button.y);
                sendTouch(Ended, 0, _lastMouse);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            // Only a finger coming down may take a slot; motion or a lift from one that is not
            // known gives -1 and is dropped.
            const int id = touchIdForFinger(event.tfinger.fingerId, down);
            if (id <= 0) break;
            const size_t slot = static_cast<size_t>(id - 1);
            // SDL gives finger positions as fractions of the window with y downwards: (0.25, 0.25)
            // in 1280 x 720 points is (320, 540). toPoints() is for window coordinates and does
            // not fit here.
            _fingerAt[slot] =
                Vec2(event.tfinger.x * _size.width, (1.0f - event.tfinger.y) * _size.height);
            // The slot is freed before the dispatch, but the id and the last position are still at
            // hand for it.
            if (event.type == SDL_FINGERUP) _fingers[slot] = -1;
            sendTouch(down                         ? Began
                      : event.type == SDL_FINGERUP ? Ended
                                                   : Moved,
                      id, _fingerAt[slot]);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (_onKey) {
                KeyEvent k = toKeyEvent(event.key);
                // The queue is searched for key-ups only; a key going down is never marked as
                // cancelled.
                k.cancelled = event.type == SDL_KEYUP && windowLeavingInQueue();
                _onKey(k);
            }
            break;
        default:
            // Null when drawing off-screen, where controller events are ignored.
            if (_pads) _pads->handleEvent(event, _onKey);
            break;
    }
}

}  // namespace engine
