#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

// How a node shows: whether at all, its opacity and its tint, and whether it hands its opacity
// down to its children. A part of Node; what the parents add (the displayed opacity) is Node's.
class NodeLook {
public:
    virtual ~NodeLook() = default;

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    // When enabled, children are drawn with this node's displayed opacity multiplied in.
    // On by default for labels, menus and menu items.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    // A tint multiplied into what the node draws (its own pictures, not its children's).
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }

private:
    bool _visible = true;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = false;
    Color3B _color;
};

}  // namespace engine
