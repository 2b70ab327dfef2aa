// Scene switching, the frame order of mainLoop, and the main-thread queue.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

// Logs its life into a shared journal.
class JournalScene : public Scene {
public:
    // The scene comes back autoreleased, so the caller holds no reference of its own and the
    // director has to keep it alive. The journal is only borrowed: the destructor still writes to
    // it, so it must outlive the scene.
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name) {
        auto* s = new JournalScene();
        s->_journal = journal;
        s->_name = name;
        s->init();
        s->autorelease();
        return s;
    }
    ~JournalScene() override { _journal->push_back(_name + " destroyed"); }
    void onEnter() override {
        // Entering runs the base first and leaving runs it last, so both journal lines are written
        // while the base scene is in its entered state.
        Scene::onEnter();
        _journal->push_back(_name + " enter");
    }
    void onExit() override {
        _journal->push_back(_name + " exit");
        Scene::onExit();
    }
    // Counts frames only for a scene on which scheduleUpdate was called.
    void update(float) override { ++updates; }
    int updates = 0;

private:
    std::vector<std::string>* _journal = nullptr;
    std::string _name;
};

// Draws one quad of a fixed texture so the fade's overlay can be told apart.
class Quad : public Node {
public:
    static Quad* create() {
        auto* q = new Quad();
        q->setContentSize(Size(10, 10));
        q->autorelease();
        return q;
    }
    void draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
              const Color3B& color) override {
        // The far corner lies at (10, 10) before the transform, far below the 1280x720 that
        // overlayAlpha looks for, so this quad is not mistaken for the overlay.
        ctx.addColorRect(Rect(0, 0, 10, 10), toWorld, Color4B(color, opacity));
    }
};

// Alpha of the fade's full-screen overlay in the last frame (-1: none).
int overlayAlpha() {
    const DrawList& list = Director::getInstance()->getLastDrawList();
    const auto& v = list.vertices();
    // Vertices are walked four at a time, one quad per step. Writing the bound as i + 3 < size,
    // not i < size - 3, keeps an empty list from wrapping the unsigned size around.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        // Vertex 2 is taken as the corner farthest from the origin. A quad ending at (10, 10) is
        // passed over, while one reaching (1280, 720) counts as the overlay, and the first such
        // quad gives the answer.
        if (v[i + 2].x >= 1280 && v[i + 2].y >= 720) return v[i].color.a;
    }
    return -1;
}

// The journal outlives the harness's reset, which destroys the scenes still alive.
class DirectorTest : public EngineTest {
protected:
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(DirectorTest, ReplaceSceneCutsAtTheStartOfTheNextFrame) {
    auto* director = Director::getInstance();
    auto* first = JournalScene::create(&journal, "first");
    director->runWithScene(first);
    step(1);
    auto* second = JournalScene::create(&journal, "second");
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);  // not yet
    // This frame destroys the first scene, so from here on its pointer must not be followed.
    step(1);
    EXPECT_EQ(director->getRunningScene(), second);
    // On a cut the old scene is gone before the new one enters, so the two are never live
    // together. The fade below gives the opposite order.
    EXPECT_EQ(journal, (std::vector<std::string>{"first enter", "first exit", "first destroyed",
                                                 "second enter"}));
}

TEST_F(DirectorTest, FadeKeepsBothScenesAliveThenDestroysTheOldOne) {
    auto* director = Director::getInstance();
    auto* oldScene = JournalScene::create(&journal, "old");
    // Gives the old scene something to draw, so the frames hold a quad that overlayAlpha must tell
    // from the overlay.
    oldScene->addChild(Quad::create());
    director->runWithScene(oldScene);
    oldScene->scheduleUpdate();
    step(1);

    auto* newScene = JournalScene::create(&journal, "new");
    newScene->scheduleUpdate();
    director->replaceScene(TransitionFade::create(0.5f, newScene));
    step(1);  // the fade starts: the new scene enters, the old one is still there
    EXPECT_TRUE(director->isInTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"old enter", "new enter"}));
    EXPECT_EQ(overlayAlpha(), -1);  // zero time so far: nothing covers the old scene yet

    // Frames last 1/60 s, so 15 of them make 0.25 s, half of the 0.5 s fade.
    step(15);  // half way: fully covered
    EXPECT_EQ(overlayAlpha(), 255);
    // Now 22 frames in, about 0.37 s: the overlay is clearing again but has not gone, so its alpha
    // lies strictly between the two ends.
    step(7);
    EXPECT_GT(overlayAlpha(), 0);
    EXPECT_LT(overlayAlpha(), 255);
    // Must be read before the last steps, which destroy the old scene. By now 23 frames have run
    // since the switch was asked for, so the bound of 20 leaves a little slack at the start.
    int oldUpdates = oldScene->updates;
    EXPECT_GE(oldUpdates, 20);  // both run during the fade
    EXPECT_GE(newScene->updates, 20);
    EXPECT_EQ(journal.size(), 2u);

    // 15 + 7 + 8 = 30 frames, which is the full 0.5 s.
    step(8);  // 0.5 s after the start
    EXPECT_FALSE(director->isInTransition());
    // The running scene is the one that was wrapped, not the transition object handed to
    // replaceScene.
    EXPECT_EQ(director->getRunningScene(), newScene);
    // The new scene's enter appears once: it entered when the fade began and does not enter again
    // when the fade ends.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"old enter", "new enter", "old exit", "old destroyed"}));
    EXPECT_EQ(overlayAlpha(), -1);
}

// A zone's scenery is shown by one scene: once that scene has left, nothing holds its
// pictures and they go, so only the pictures of what is on screen stay resident.
TEST_F(DirectorTest, PicturesOnlyTheSceneThatLeftShowedAreReleasedOnceTheSwitchEnds) {
    auto* director = Director::getInstance();
    TextureCache* cache = director->getTextureCache();
    const std::string dir = ghtest::Harness::sourceDir() + "/tests/engine/fixtures/textures/";
    const std::string shared = dir + "blue_8x8.png", own = dir + "rows_4x2.png";
    struct Case {
        const char* name;
        bool fade;
        // Frames to run after the first one that follows the switch. The fade gets 1 + 32 = 33
        // frames, or 0.55 s, a little more than its 0.5 s.
        int framesToEnd;
    };
    for (const Case& c : {Case{"cut", false, 2}, Case{"fade", true, 32}}) {
        SCOPED_TRACE(c.name);
        auto* first = Scene::create();
        first->addChild(Sprite::create(shared));
        first->addChild(Sprite::create(own));
        director->runWithScene(first);
        step(1);
        auto* second = Scene::create();
        // The second scene shows only the shared picture, so the switch should let go of one
        // texture and keep the other.
        second->addChild(Sprite::create(shared));
        director->replaceScene(c.fade ? static_cast<Scene*>(TransitionFade::create(0.5f, second))
                                      : second);
        step(1);
        // Checked for the fade alone, since a cut has already dropped the first scene in this
        // frame.
        if (c.fade) {
            EXPECT_NE(cache->getTextureForKey(own), nullptr) << "still shown in the fade";
        }
        step(c.framesToEnd);
        EXPECT_EQ(director->getRunningScene(), second);
        EXPECT_EQ(cache->getTextureForKey(own), nullptr);
        EXPECT_NE(cache->getTextureForKey(shared), nullptr);
        // Each case starts with runWithScene, so the director is emptied before the next one.
        director->reset();
    }
}

TEST_F(DirectorTest, SwitchAskedDuringAFadeEndsTheFadeFirst) {
    auto* director = Director::getInstance();
    director->runWithScene(JournalScene::create(&journal, "a"));
    director->replaceScene(TransitionFade::create(0.5f, JournalScene::create(&journal, "b")));
    // Five frames are about 0.08 s, so the 0.5 s fade is still well short of its end when the next
    // switch is asked for.
    step(5);
    director->replaceScene(JournalScene::create(&journal, "c"));
    step(1);
    // The broken-off fade is completed in order: a leaves and is destroyed, and b, which had
    // already entered, gets its own exit before c enters. No scene is skipped or left half
    // switched.
    EXPECT_EQ(journal, (std::vector<std::string>{"a enter", "b enter", "a exit", "a destroyed",
                                                 "b exit", "b destroyed", "c enter"}));
}

TEST_F(EngineTest, MainLoopRunsQueueUpdatesActionsEventsDrawInOrder) {
    std::vector<std::string> order;
    auto* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    class Drawer : public Node {
    public:
        std::vector<std::string>* out;
        void draw(DrawContext&, const AffineTransform&, uint8_t, const Color3B&) override {
            out->push_back("draw");
        }
    };
    auto* drawer = new Drawer();
    // The pointer has no default, so it must be set before the first frame draws the node.
    drawer->out = &order;
    drawer->autorelease();
    scene->addChild(drawer);
    // This frame puts the scene on screen and logs a draw of its own, which is cleared so that
    // only the measured frame remains.
    step(1);
    order.clear();

    // The work is asked for in a different order from the one expected: the queued function comes
    // last here yet runs first, so the result shows the frame's order and not the order of the
    // calls.
    drawer->schedule([&](float) { order.push_back("timer"); }, "t");
    drawer->runAction(CallFunc::create([&] { order.push_back("action"); }));
    director->getEventDispatcher()->addCustomEventListener(
        "ping", [&](EventCustom*) { order.push_back("event"); });
    director->getEventDispatcher()->dispatchCustomEvent("ping");
    director->performFunctionInMainThread([&] { order.push_back("queue"); });
    // Nothing may have run on the spot. In particular dispatchCustomEvent only queues the event
    // for the next frame.
    EXPECT_TRUE(order.empty());
    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "timer", "action", "event", "draw"}));
}

TEST_F(EngineTest, FunctionsFromOtherThreadsRunOnTheNextFrame) {
    auto* director = Director::getInstance();
    director->runWithScene(Scene::create());
    std::thread::id mainId = std::this_thread::get_id();
    int ran = 0;
    bool onMain = true;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k) {
                // The counters are plain variables, not atomics. That works because the workers
                // only queue the functions, and the bodies run one after another in the main
                // thread's step.
                director->performFunctionInMainThread([&] {
                    ++ran;
                    // Once false it stays false, so a single call on another thread is enough to
                    // fail the test.
                    onMain = onMain && std::this_thread::get_id() == mainId;
                });
            }
        });
    }
    // Joining first means all 4 x 50 = 200 functions are queued before the frame, and a count
    // still at zero shows that no worker ran one itself.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0);
    step(1);
    EXPECT_EQ(ran, 200);
    EXPECT_TRUE(onMain);
}

TEST_F(EngineTest, StoppedAnimationNeitherUpdatesNorDraws) {
    auto* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    step(2);
    // The renderer's count keeps growing, so the stopped frames are compared with this value and
    // not with zero.
    int frames = harness().renderer()->framesDrawn();
    director->stopAnimation();
    step(10);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(harness().renderer()->framesDrawn(), frames);
    director->startAnimation();
    step(1);
    // One step adds exactly one tick: the ten stopped frames are not made up for.
    EXPECT_EQ(ticks, 3);
}

// The frame's wait for its turn on the screen is counted apart: the game's own work and the
// drawing it reports stay what they cost.
TEST_F(EngineTest, TheWaitBeforeThePresentIsNeitherGameNorDrawing) {
    auto* director = Director::getInstance();
    director->runWithScene(Scene::create());
    // The sleep is twice the 30 ms limits below, so if the wait were counted as game or render
    // time, that check would fail.
    harness().renderer()->setPresentWait(
        [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
    step(1);
    harness().renderer()->setPresentWait(nullptr);
    const Director::FrameTimes& times = director->getLastFrameTimes();
    EXPECT_GE(times.wait, 0.060);
    EXPECT_LT(times.game, 0.030);
    EXPECT_LT(times.render, 0.030);
}

TEST_F(EngineTest, SizesComeFromTheView) {
    auto* director = Director::getInstance();
    EXPECT_EQ(director->getVisibleSize(), Size(1280, 720));
    EXPECT_EQ(director->getWinSize(), Size(1280, 720));
    harness().view()->setFrameSize(Size(800, 480));
    // No frame is run in between, so the new size must be visible at once, also to a layer created
    // afterwards.
    EXPECT_EQ(director->getVisibleSize(), Size(800, 480));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(800, 480));
}

TEST_F(EngineTest, CustomEventsCarryTheirPayloadAndListenersMayLeaveDuringDelivery) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    Director::getInstance()->runWithScene(Scene::create());
    std::vector<std::string> heard;
    EventListenerCustom* first = nullptr;
    // The lambda captures the variable by reference and reads it only on delivery, when the
    // assignment has long been made. Capturing by value would store the null pointer.
    first = dispatcher->addCustomEventListener("score", [&](EventCustom* e) {
        heard.push_back("first " + e->getUserData()->asValueMap().at("coins").asString());
        dispatcher->removeEventListener(first);  // leaves while hearing
    });
    dispatcher->addCustomEventListener("score", [&](EventCustom* e) {
        heard.push_back("second " +
                        std::to_string(e->getUserData()->asValueMap().at("coins").asInt()));
    });
    ValueMap payload;
    payload["coins"] = 25;
    dispatcher->dispatchCustomEvent("score", Value(payload));
    // Nobody listens for this name, so it must add nothing to what was heard.
    dispatcher->dispatchCustomEvent("other");
    step(1);
    // Delivered inside the call, without a frame. Only the second listener is left, which gives
    // the third entry.
    dispatcher->dispatchCustomEventNow("score", Value(payload));
    EXPECT_EQ(heard, (std::vector<std::string>{"first 25", "second 25", "second 25"}));

    // A listener tied to a node hears only while the node runs.
    dispatcher->removeCustomEventListeners("score");
    // The reference keeps the node alive while it has no parent.
    RefPtr<Node> owner(Node::create());
    int tied = 0;
    auto* l = EventListenerCustom::create("score", [&](EventCustom*) { ++tied; });
    dispatcher->addEventListenerWithSceneGraphPriority(l, owner.get());
    // Sent without a payload, which works because the listener that reads the coins was removed
    // above.
    dispatcher->dispatchCustomEventNow("score");
    EXPECT_EQ(tied, 0);
    // Adding the node to the running scene starts it at once, so the next event is heard without a
    // frame in between.
    Director::getInstance()->getRunningScene()->addChild(owner.get());
    dispatcher->dispatchCustomEventNow("score");
    EXPECT_EQ(tied, 1);
}

TEST_F(DirectorTest, ResetDropsEveryScene) {
    auto* director = Director::getInstance();
    director->runWithScene(JournalScene::create(&journal, "a"));
    director->replaceScene(TransitionFade::create(0.5f, JournalScene::create(&journal, "b")));
    // Three frames into the fade both scenes are alive, so the reset has two to drop.
    step(3);
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    // Exactly one entry each rules out both a leaked scene and one destroyed twice. The order of
    // the two is left open.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b destroyed"), 1);
}

TEST_F(EngineTest, DisplayStatsShowFramesPerSecondAndDrawCalls) {
    auto* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(Quad::create());
    director->runWithScene(scene);
    EXPECT_STREQ(director->getStatsText(), "");
    director->setDisplayStats(true);
    // Sixty frames of 1/60 s give the counter one full second to measure.
    step(60);
    // The untextured quad and the panel share a batch; the glyphs are one more.
    EXPECT_STREQ(director->getStatsText(), "FPS 60.0 DC 2");
    EXPECT_EQ(director->getDrawCallsLastFrame(), 2);
    director->setDisplayStats(false);
    step(1);
    EXPECT_EQ(director->getDrawCallsLastFrame(), 1);
}
