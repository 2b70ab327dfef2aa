#pragma once

#include <string>

#include "app/TZGameFiles.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// What the game shows instead of the title when a file it cannot be played without is missing
// or damaged: the file's name, what is wrong with it, and that the game must be reinstalled,
// in the menus' lettering and colours on a plain backdrop. Nothing on it can be pressed; the
// window's close button (or Escape) ends the game.
//
// When the font is the file at fault, the text is drawn in block letters of the game's own.
class TZDamagedFilesScreen : public engine::Layer {
public:
    static engine::Scene* scene(const TZGameFiles::Fault& fault);
    bool initWithFault(const TZGameFiles::Fault& fault);

    // The lines it shows, top to bottom.
    static std::string heading();
    static std::string message(const TZGameFiles::Fault& fault);

    // The text's nodes (owned by the layer), for tests.
    engine::Node* headingNode = nullptr;
    engine::Node* messageNode = nullptr;
    bool blockLetters = false;
};
