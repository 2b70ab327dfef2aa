// The rage gauge at its edge: full at 190, it takes no award, and an award made below full may
// carry it past. Kills are what fill it in play, so that is the way in here.
#include <gtest/gtest.h>

#include "level/TZFightRules.h"
#include "level/TZFightState.h"

namespace {

TEST(RageGauge, AKillEarnsRageBelow190AndNothingFromExactly190On) {
    const struct {
        int before;
        bool jumpFirst;  // the jump's price is paid before the kill
        int after;
    } cases[] = {
        {189, false, 199},  // the last award below full passes it
        {190, false, 190},  // exactly full
        {199, false, 199},
        {190, true, 135},  // a jump makes room again: 190 - 65 + 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TZFighter hero;
        TZEnemyFighter dead;
        dead.isAlive = false;
        dead.superModePoints = 10;
        TZFightState fight;
        fight.hero = &hero;
        fight.enemies = {&dead};
        fight.superModePoints = c.before;
        if (c.jumpFirst) fightrules::spendJump(fight);
        const int ready = fight.superModePoints;

        EXPECT_EQ(fightrules::plainBlowLanded(fight, dead), c.after != ready);
        EXPECT_EQ(fight.superModePoints, c.after);
    }
}

}  // namespace
