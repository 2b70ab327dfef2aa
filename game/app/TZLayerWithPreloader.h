#pragma once

#include <string>
#include <vector>

#include "app/TZScene.h"

class TZLoadingScreen;

namespace engine {
class Node;
}

// A full-screen scene layer that builds its content in two stages: init() puts only the
// loading screen on top, and realInit(), called once 0.1 s after the layer starts running,
// builds the content, once the files dataNeeded() names are here (where they come over the
// network, the loading screen shows how far they have come until then). Subclasses override
// realInit, call this class's version first, and call removeLoadingScreen() once their
// content is ready.
class TZLayerWithPreloader : public TZScene {
public:
    static constexpr int kLoadingScreenZOrder = 255;
    static constexpr float kRealInitDelay = 0.1f;

    bool init() override;
    // Drops the textures nothing uses any more (those of the scene this one replaced).
    virtual void realInit();

    void removeLoadingScreen();

    // The files realInit reads that may still be on their way; none by default.
    virtual std::vector<std::string> dataNeeded() const { return {}; }

    // Whether realInit waits for a fade into this scene to end. The scene being replaced holds
    // its pictures until then; decoding another zone's scenery beside a fight's pictures keeps
    // both resident at once, some 30 MB above either alone. False by default. When it waited, the
    // content comes in from black once built.
    virtual bool buildsAfterFade() const { return false; }
    // Whether the scenery of the level at levelIndex is decoded already (held by the scene
    // on screen, or still cached): a scene showing it then costs no second set of pictures.
    static bool sceneryResident(int levelIndex);
    // Whether another zone's scenery than that of the level at levelIndex is decoded: the
    // scene on screen shows another zone.
    static bool otherSceneryResident(int levelIndex);
    static constexpr float kFadeInAfterWait = 0.25f;

    // Owned by the node tree as a child of this layer; null once removed.
    TZLoadingScreen* loadingScreen = nullptr;

protected:
    // A black cover over the whole window (nothing drawn when its picture is missing).
    static engine::Node* makeCover();
    // The same, taking every touch that begins on it: the pause, death and win overlays, and
    // the fade-in after a wait.
    static engine::Node* makeModalCover();

private:
    void realInitOnceDataHere();

    bool _builtAfterFade = false;
};
