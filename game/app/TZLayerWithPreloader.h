#pragma once

#include "app/TZScene.h"

class TZLoadingScreen;

// A full-screen scene layer that builds its content in two stages: init() puts only the
// loading screen on top, and realInit(), called once 0.1 s after the layer starts running,
// builds the content. Subclasses override realInit, call this class's version first, and
// call removeLoadingScreen() once their content is ready.
class TZLayerWithPreloader : public TZScene {
public:
    static constexpr int kLoadingScreenZOrder = 255;
    static constexpr float kRealInitDelay = 0.1f;

    bool init() override;
    // Drops the textures nothing uses any more (those of the scene this one replaced).
    virtual void realInit();

    void removeLoadingScreen();

    // Owned by the node tree as a child of this layer; null once removed.
    TZLoadingScreen* loadingScreen = nullptr;
};
