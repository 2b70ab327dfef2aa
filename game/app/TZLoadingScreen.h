#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine

// A black screen saying "Loading...", shown while a scene builds its content, and, where the
// game's files come over the network while it runs, while the files the scene needs arrive.
class TZLoadingScreen : public engine::Layer {
public:
    static TZLoadingScreen* create();
    bool init() override;

    // Adds the loading picture to parent: a black sprite covering the visible area, then the
    // white "Loading..." label at its centre. The first scene draws the same picture itself.
    // Returns the label.
    static engine::Label* addLoadingPicture(engine::Node* parent);

    // How much of files is here, 0 to 1. A host whose files arrive while the game runs (the
    // browser) sets it; when fetch is set it starts fetching what is not here yet, before
    // what it fetches unasked. Unset, everything is here.
    using DataProgress = std::function<float(const std::vector<std::string>& files, bool fetch)>;
    static void setDataProgress(DataProgress progress);
    // For a screen that waits for files: how far they have come, fetched first.
    static float dataProgress(const std::vector<std::string>& files);
    // For what can do without them for now (a sound, the launch's check): whether any is
    // still on its way, without moving it ahead of what screens wait for.
    static bool onItsWay(const std::vector<std::string>& files);
    // Whether the files' last fetch failed and nothing has come since (the network is gone): a
    // waiting screen says so under its progress until bytes come again. Unset, never.
    using DataTrouble = std::function<bool()>;
    static void setDataTrouble(DataTrouble trouble);
    // How often a waiting loading screen looks again.
    static constexpr float kDataPollInterval = 0.05f;

    // The pictures of catalogue level levelIndex's scenery; none for an index outside it.
    static std::vector<std::string> sceneryOf(int levelIndex);
    // sceneryOf(levelIndex) and what a level and the shop read besides: the fight's figures,
    // the controls' and the shop's pictures (a file of each folder; a host fetches whole
    // folders).
    static std::vector<std::string> playDataOf(int levelIndex);

    // make()'s scene, at once when files are here; else a loading screen that waits for them
    // with their progress, then goes on to make()'s scene. For a screen that is no
    // TZLayerWithPreloader.
    static engine::Scene* sceneOnceHere(const std::vector<std::string>& files,
                                        std::function<engine::Scene*()> make);

    // "Loading... 42%" while files are on their way, with a second line while the network fails.
    void showProgress(float fraction);

private:
    engine::Label* _label = nullptr;
};
