// Actions, easings and timers reach their exact end state on the exact frame, whatever the step.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

// One row of the table below. duration must equal the total length of what make builds, because
// the test works out the last frame from it alone. make is a factory and not a ready action
// because a row is run twice on each pass, each time on a new node. setUp prepares that node
// before the action starts.
struct ActionCase {
    const char* name;
    float duration;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    std::function<void(Node*)> expectEnd;
};

// Compares with EXPECT_EQ on purpose: an end that is merely close, as summed float steps would
// leave it, counts as a failure.
void expectPosition(Node* n, float x, float y) {
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(n->getPositionY(), y);
}

// Neither coordinate has an exact binary form, so an end state computed with a rounding slip
// differs from the expected one.
const Vec2 kStart(10.1f, 20.2f);

// Durations here are multiples of 0.1 s, which is 6, 3 or 1 whole frames at the steps of 1/60,
// 1/30 and 0.1. Keep that for new rows: 0.22 s at a step of 0.1 would be rounded to 2 frames, and
// the action would rightly still be running.
std::vector<ActionCase> actionCases() {
    auto noSetUp = [](Node*) {};
    return {
        {"MoveTo", 0.5f, noSetUp, [] { return MoveTo::create(0.5f, Vec2(300.3f, -20.7f)); },
         [](Node* n) { expectPosition(n, 300.3f, -20.7f); }},
        {"MoveBy", 0.3f, noSetUp, [] { return MoveBy::create(0.3f, Vec2(33.3f, 0.1f)); },
         [](Node* n) { expectPosition(n, kStart.x + 33.3f, kStart.y + 0.1f); }},
        {"FadeTo", 0.3f, noSetUp, [] { return FadeTo::create(0.3f, 77); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeIn", 0.2f, [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", 0.2f, noSetUp, [] { return FadeOut::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"ScaleTo", 0.4f, noSetUp, [] { return ScaleTo::create(0.4f, 1.7f, -0.3f); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 1.7f);
             EXPECT_EQ(n->getScaleY(), -0.3f);
         }},
        {"Sequence of moves", 0.3f, noSetUp,
         [] {
             // The row's 0.3 s is the sum of both moves. At a step of 0.1 the first takes one
             // frame and the second two.
             return Sequence::create(MoveTo::create(0.1f, Vec2(1, 1)),
                                     MoveTo::create(0.2f, Vec2(-7.7f, 3.3f)), nullptr);
         },
         [](Node* n) { expectPosition(n, -7.7f, 3.3f); }},
        {"Spawn lasts as long as its longest", 0.3f, noSetUp,
         [] {
             // The move is over after 0.1 s and must hold its end while the fade runs on to 0.3 s.
             return Spawn::create(MoveTo::create(0.1f, Vec2(5, 6)), FadeTo::create(0.3f, 10),
                                  nullptr);
         },
         [](Node* n) {
             expectPosition(n, 5, 6);
             EXPECT_EQ(n->getOpacity(), 10);
         }},
        {"EaseBackOut", 0.5f, noSetUp,
         [] { return EaseBackOut::create(MoveTo::create(0.5f, Vec2(123.4f, 56.7f))); },
         [](Node* n) { expectPosition(n, 123.4f, 56.7f); }},
        {"EaseIn", 0.4f, noSetUp,
         [] { return EaseIn::create(MoveTo::create(0.4f, Vec2(-1.3f, 9.9f)), 2.5f); },
         [](Node* n) { expectPosition(n, -1.3f, 9.9f); }},
        {"EaseOut", 0.4f, noSetUp,
         [] { return EaseOut::create(ScaleTo::create(0.4f, 0.37f), 3.0f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.37f); }},
        {"EaseBounceOut", 0.6f, noSetUp,
         [] { return EaseBounceOut::create(MoveTo::create(0.6f, Vec2(71.1f, 0.3f))); },
         [](Node* n) { expectPosition(n, 71.1f, 0.3f); }},
    };
}

// The parameter is the frame step in seconds.
class ActionTimingTest : public EngineTest, public ::testing::WithParamInterface<float> {};

}  // namespace

// An action run between frames ends on frame duration/dt, exactly on its end state; one run
// from inside a frame's update starts counting after that frame.
TEST_P(ActionTimingTest, EveryActionEndsExactlyOnItsLastFrame) {
    const float dt = GetParam();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (bool fromUpdate : {false, true}) {
        for (const auto& c : actionCases()) {
            SCOPED_TRACE(testing::Message() << c.name << (fromUpdate ? " run from update" : ""));
            Node* n = Node::create();
            n->setPosition(kStart);
            scene->addChild(n);
            c.setUp(n);
            if (fromUpdate) {
                // With interval, repeat and delay all zero the callback runs once, in the next
                // frame. It may hold c by reference because the table lives until the loop over it
                // ends.
                Director::getInstance()->getScheduler()->schedule(
                    [n, &c](float) { n->runAction(c.make()); }, n, 0, 0, 0, "run");
                // This frame only starts the action and uses up none of its duration, so the count
                // below is the same for both ways of starting.
                step(1, dt);
            } else {
                n->runAction(c.make());
            }
            // Rounded, not truncated: a quotient a hair under 18 for 0.3 s at 1/60 would otherwise
            // give 17.
            const int frames = static_cast<int>(std::lround(c.duration / dt));
            step(frames - 1, dt);
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u) << "ended early";
            step(1, dt);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "not ended on time";
            c.expectEnd(n);
            step(3, dt);  // nothing moves after the end
            c.expectEnd(n);
            n->removeFromParent();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ActionTimingTest, ::testing::Values(1.0f / 60, 0.1f, 1.0f / 30),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Test names allow no dots, so the step is named by its rounded
                             // inverse: 0.1 becomes dt_1_over_10.
                             return "dt_1_over_" + std::to_string(std::lround(1 / info.param));
                         });

TEST_F(EngineTest, DelayThenCallFiresOnTheFirstFrameTheDelayHasElapsed) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The expected frame is the delay divided by the step, rounded up: three steps of 0.03 reach
    // only 0.09, so a delay of 0.1 fires on the fourth. A zero delay still waits for the first
    // frame.
    struct Case {
        float delay, dt;
        int frame;  // 1 is the first frame after the call
    } cases[] = {{0.1f, 1.0f / 60, 6},
                 {0.1f, 1.0f / 30, 3},
                 {0.3f, 0.1f, 3},
                 {0.1f, 0.03f, 4},
                 {0.0f, 1.0f / 60, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " dt " << c.dt);
        int firedAt = -1;
        int frame = 0;
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(Sequence::create(DelayTime::create(c.delay),
                                      CallFunc::create([&] { firedAt = frame; }), nullptr));
        // A timer with the same delay fires on the same frame.
        int timerAt = -1;
        Director::getInstance()->getScheduler()->schedule([&](float) { timerAt = frame; }, n, 0, 0,
                                                          c.delay, "same");
        // And so does the node's own clock: its updates have summed the delay by then.
        double updateClock = 0;
        double clockAtFire = -1;
        n->schedule([&](float elapsed) { updateClock += elapsed; }, "clock");
        n->runAction(Sequence::create(DelayTime::create(c.delay),
                                      CallFunc::create([&] { clockAtFire = updateClock; }),
                                      nullptr));
        // The callbacks read frame, so the loop must count in that variable. Three frames beyond
        // the expected one let a late call show its real frame instead of -1.
        for (frame = 1; frame <= c.frame + 3; ++frame) step(1, c.dt);
        EXPECT_EQ(firedAt, c.frame);
        EXPECT_EQ(timerAt, c.frame);
        // Holds only if the node's update comes before its actions within a frame; the other way
        // round the clock would be one step short.
        EXPECT_NEAR(clockAtFire, c.frame * static_cast<double>(c.dt), 1e-6);
        EXPECT_GE(clockAtFire + 1e-5, c.delay);
        // The "clock" timer still writes to this round's locals and has to stop before they go.
        n->removeFromParent();
    }
}

TEST_F(EngineTest, RepeatForeverCarriesLeftoverTime) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int count = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; }), nullptr)));
    // One frame to spare keeps the count off the boundary: 61 frames are about 1.017 s, ten full
    // rounds whichever way the sums round.
    step(1);
    step(60);  // 1 s of 1/60 steps
    EXPECT_EQ(count, 10);
    step(600, 1.0f / 30);  // 20 s more with another step: no drift
    EXPECT_EQ(count, 210);
}

TEST_F(EngineTest, EaseBackOutOvershootsBeforeSettling) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseBackOut::create(MoveTo::create(1.0f, Vec2(100, 0))));
    float highest = 0;
    // The peak lies inside the move, so the height is sampled on every frame; 70 frames cover the
    // 60 of the move and some rest.
    for (int i = 0; i < 70; ++i) {
        step(1);
        highest = std::max(highest, n->getPositionX());
    }
    EXPECT_GT(highest, 105.0f);
    EXPECT_EQ(n->getPositionX(), 100.0f);
}

TEST_F(EngineTest, MoveByKeepsMovementMadeMeanwhile) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    step(1);
    for (int i = 0; i < 30; ++i) {
        n->setPositionX(n->getPositionX() - 2);  // the world scrolls under it
        step(1);
    }
    // 30 scrolls of 2 take 60 off the 100. A move that set start plus progress each frame would
    // wipe out the scrolling and end near 100.
    EXPECT_NEAR(n->getPositionX(), 100 - 60, 1e-3);
}

TEST_F(EngineTest, ActionsAndTimersWaitWhileTheNodeIsOffStage) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The node has no parent at first and loses it twice later, so the test keeps its own
    // reference.
    RefPtr<Node> n(Node::create());
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    n->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
    step(20);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n.get());
    step(31);
    EXPECT_EQ(n->getPositionX(), 50.0f);
    // One tick for each frame on stage; the 20 frames spent waiting are not made up.
    EXPECT_EQ(ticks, 31);
    n->removeFromParentAndCleanup(false);  // no cleanup: paused, kept
    step(5);
    EXPECT_EQ(ticks, 31);
    scene->addChild(n.get());
    step(1);
    EXPECT_EQ(ticks, 32);
    n->removeFromParent();  // cleanup stops the timer for good
    scene->addChild(n.get());
    step(5);
    EXPECT_EQ(ticks, 32);
}

TEST_F(EngineTest, RepeatingTimerFiresEveryIntervalAndCanBeUnscheduledFromInside) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule(
        [&](float) {
            // Removes the timer while its own callback is running. The 76 frames in all have room
            // for five firings at 15 frames each, so a count of 3 shows that it stopped.
            if (++fired == 3) n->unschedule("quarter");
        },
        0.25f, "quarter");
    step(1);
    step(15);
    EXPECT_EQ(fired, 1);
    step(60);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(n->isScheduled("quarter"));
}

TEST_F(EngineTest, StopActionByTagStopsOnlyThatOne) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    Action* move = MoveBy::create(1, Vec2(10, 0));
    move->setTag(3);
    n->runAction(move);
    n->runAction(FadeOut::create(1));
    EXPECT_EQ(n->getActionByTag(3), move);
    Director::getInstance()->getActionManager()->removeActionByTag(3, n);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(62);
    // The move was removed before any frame ran, so it left no trace, while the untagged fade ran
    // its full second.
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(n->getOpacity(), 0);
}
