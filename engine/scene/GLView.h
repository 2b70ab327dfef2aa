#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/GLContextAttrs.h"

namespace engine {

class Renderer;

// The window the game draws into (or a headless stand-in). Sizes are in points; a backend with
// more pixels than points scales in its renderer. The Director owns the view it is given.
class GLView : public Ref {
public:
    // Asked for before any view is created; backends read them when opening a window.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual Size getFrameSize() const = 0;
    // The part of the frame the game can use; the whole frame unless a backend says otherwise.
    virtual Size getVisibleSize() const { return getFrameSize(); }
    virtual Vec2 getVisibleOrigin() const { return Vec2(); }
    // Null when nothing draws (the Director then skips drawing).
    virtual Renderer* getRenderer() = 0;
    virtual bool isOpenGLReady() const = 0;
    // Reads window and input events and feeds them to the Director's EventDispatcher.
    virtual void pollEvents() = 0;
    virtual bool windowShouldClose() const = 0;
    virtual void swapBuffers() = 0;
    // Closes the window; isOpenGLReady() is false afterwards.
    virtual void end() = 0;
    // Called with false when the window is minimised or loses focus and with true when it comes
    // back (a window system's view); a view without such things never calls it.
    virtual void setLifecycleCallback(std::function<void(bool foreground)>) {}
};

}  // namespace engine
