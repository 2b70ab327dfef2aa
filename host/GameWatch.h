#pragma once

#include <memory>

namespace host {

// Reports what a player sees of a level, for those who drive the game from outside (the
// browser tests' real touches): where the level's controls are, once they show, and every
// few frames (at once when an enemy dies) a line on standard output:
//   watch: controls left=FX,FY right=.. punch=.. kick=..   (fractions from the top-left)
//   watch: level=N hero_x=X hp=H enemies=E killed=K nearest=DX reach=R low=0|1
// nearest is the nearest living enemy's distance along the road (negative: to the left;
// none:0 when none lives), reach the distance at which blows land, low 1 for an animal.
// Every 600 drawn frames, when a level gives way to another and at finish, a line of where the
// drawn frames' time went,
// the game's own work (logic, skeletons, the draw list) apart from the renderer's:
//   watch: frame_times level=N frames=F game_us_median=G game_us_p99=P render_us_median=R
// It reads the running scene only; it never touches the game.
class GameWatch {
public:
    GameWatch();
    ~GameWatch();
    void afterFrame();
    // Reports the level still running.
    void finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace host
