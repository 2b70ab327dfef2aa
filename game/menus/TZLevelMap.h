#pragma once

// The map of the levels, opened from the title's "Levels": the nine levels in three rows, one
// row per zone, each with the best stars its wins have earned. A level reached can be played
// again (its coins are paid again, and the level reached stays where it is); the others show a
// lock. "back" returns to the title.

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class MenuItem;
class Node;
class Ref;
class Scene;
}  // namespace engine

class TZStarRow;

class TZLevelMap : public engine::Layer {
public:
    // A scene holding one map. Callers wrap it in a fade.
    static engine::Scene* scene();
    static TZLevelMap* create();
    bool init() override;

    // One per level of the catalogue, in its order; locked ones are disabled.
    std::vector<engine::MenuItem*> levelButtons;
    std::vector<TZStarRow*> starRows;
    engine::Node* title = nullptr;
    // Named kBackName: the menus' keys press it for Escape and a pad's Back.
    engine::MenuItem* backButton = nullptr;
    static constexpr const char* kBackName = "back";

    // The level a button's tag names (0-based) is played.
    void onLevelPressed(engine::Ref* sender);
    void onBackPressed(engine::Ref* sender);

private:
    TZLevelMap() = default;
};
