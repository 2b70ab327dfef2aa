#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Sprite;
class Touch;

// A picture button. A touch that begins on it is claimed and swallowed; with the pressed action
// on (the default) the button zooms by the zoom scale while held; releasing over it calls the
// click listeners (sender = the button). Anchor (0.5, 0.5).
class Button : public Node {
public:
    using ClickCallback = std::function<void(Ref* sender)>;

    static Button* create(const std::string& normalFile, const std::string& pressedFile = "",
                          const std::string& disabledFile = "");
    bool init(const std::string& normalFile, const std::string& pressedFile,
              const std::string& disabledFile);

    void addClickEventListener(ClickCallback callback) { _click = std::move(callback); }
    // Drawn a tenth larger while pressed.
    void setPressedActionEnabled(bool enabled) { _pressedAction = enabled; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isHighlighted() const { return _pressed; }
    // Swallowing is on by default.
    void setSwallowTouches(bool swallow);

    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);

    void onEnter() override;
    void onExit() override;

protected:
    Button();
    bool hitTest(Touch* touch) const;
    void setPressed(bool pressed);
    void updateLook();
    void layoutImages();

    Sprite* _normal = nullptr;  // children
    Sprite* _pressedImage = nullptr;
    Sprite* _disabled = nullptr;
    ClickCallback _click;
    static constexpr float kPressedZoom = 0.1f;
    bool _pressedAction = true;
    bool _enabled = true;
    bool _pressed = false;
    int _trackedTouch = -1;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace engine
