#pragma once

#include "engine/scene/Node.h"

// The first level's hints for a new player, in the upper middle of the screen where no button
// stands: "Hold [right button] to walk" until he has walked a moment, then "[fist] Punch the
// standing" and "[boot] Kick the low ones", each until he has thrown that blow. Each fades away
// once done. They watch the level's hero and take no touches.
class TZLevelHints : public engine::Node {
public:
    enum Hint { Walk = 0, Punch = 1, Kick = 2, HintCount = 3 };

    static TZLevelHints* create();
    bool init() override;
    // Watches TZLevel::_instance's hero.
    void update(float dt) override;

    // Shown now (not yet done; the blows only once the walking is done).
    bool isShown(Hint hint) const;
    bool isDone(Hint hint) const { return done[hint]; }

    // The hint rows, children until each has faded out; null once gone.
    engine::Node* rows[HintCount] = {};

    // How long the hero must have walked before the walking hint goes.
    static constexpr float kWalkSeconds = 0.5f;

private:
    void finish(Hint hint);

    bool done[HintCount] = {};
    float walked = 0;
};
