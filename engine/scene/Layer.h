#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container: anchor (0,0), content size = the visible size at creation.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Kept for code that switches it; touch handling is done with listeners.
    void setTouchEnabled(bool) {}
};

}  // namespace engine
