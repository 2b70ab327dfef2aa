#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
}

// A black screen saying "Loading...", shown while a scene builds its content.
class TZLoadingScreen : public engine::Layer {
public:
    static TZLoadingScreen* create();
    bool init() override;

    // Adds the loading picture to parent: a black sprite covering the visible area, then the
    // white "Loading..." label at its centre. The first scene draws the same picture itself.
    static void addLoadingPicture(engine::Node* parent);
};
