#pragma once

#include <string>

namespace engine {
class Scene;
}

// The one place where the game's core reaches the scenes built on top of it: the title
// screen, the level and the shop, and the level's coin counter. Each function builds a fresh
// scene (autoreleased); a caller that gets null stays where it is.
namespace scenelinks {

engine::Scene* titleScene();
engine::Scene* levelScene(int level);
// openedFrom is "menu" (exit returns to the title) or "level" (exit starts the next level).
engine::Scene* shopScene(const std::string& openedFrom);

// Shows the current coin total in the coin counters of the running level and of the open
// shop; nothing for a scene that has none.
void refreshCoins();

}  // namespace scenelinks
