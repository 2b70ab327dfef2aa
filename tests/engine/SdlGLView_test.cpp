/*
 * Feeds hand-made SDL events to a headless view and checks what comes out the other end as
 * touches, keys, lifecycle reports and a close request. The fixture puts a scene with one listener
 * under the view; the listener appends each touch phase to a shared list, and the tests compare
 * that list by index. Most tests call handleEvent directly, while the one about a key released on
 * focus loss goes through SDL's queue, because there the order of queued events decides the
 * result. Positions go in with the origin at the top left and are expected back with it at the
 * bottom left.
 */
#include "engine/backends/sdl/SdlGLView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestHarness.h"

using namespace engine;

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// A copy of what the listener saw at the time of the call, since a Touch goes on moving
// afterwards.
struct TouchRecord {
    char phase;  // b, m, e, c
    int id;
    Vec2 at;
};

// Synthetic SDL events go through the view exactly as the event queue would deliver them.
class SdlGLViewTest : public ::testing::Test {
protected:
    // The scene must be running before the first event is sent, so the last step here draws one
    // frame. A failed ASSERT leaves SetUp early and the test body is then not run.
    void SetUp() override {
        ghtest::HarnessOptions o;
        o.frameSize = Size(kW, kH);
        harness_ = std::make_unique<ghtest::Harness>(o);
        SdlGLView::Options vo;
        vo.size = Size(kW, kH);
        vo.headless = true;
        vo.renderer = SdlRenderer::Kind::Software;
        view_ = SdlGLView::create("input test", vo);
        ASSERT_NE(view_, nullptr);
        Director::getInstance()->setOpenGLView(view_);

        Scene* scene = Scene::create();
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without it the listener would get no move, end or
        // cancel for that finger.
        listener->onTouchBegan = [this](Touch* t, Event*) {
            touches_.push_back({'b', t->getID(), t->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) {
            touches_.push_back({'m', t->getID(), t->getLocation()});
        };
        listener->onTouchEnded = [this](Touch* t, Event*) {
            touches_.push_back({'e', t->getID(), t->getLocation()});
        };
        listener->onTouchCancelled = [this](Touch* t, Event*) {
            touches_.push_back({'c', t->getID(), t->getLocation()});
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, scene);
        Director::getInstance()->runWithScene(scene);
        harness_->step(1);
    }
    void TearDown() override { harness_.reset(); }

    // SDL_Event is a union, so motion and button events have to fill different members.
    // Coordinates are window pixels counted from the top; the button argument has no effect on a
    // motion event.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        view_->handleEvent(e);
    }
    // SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.25) in 320 by 180
    // is (160, 45) from the top, which the listener sees as (160, 135).
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        view_->handleEvent(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        view_->handleEvent(e);
    }
    // The ASSERT guards the indexing below it but only leaves this helper; the calling test goes
    // on.
    void expectTouch(size_t i, char phase, int id, float x, float y) {
        ASSERT_LT(i, touches_.size());
        EXPECT_EQ(touches_[i].phase, phase) << i;
        EXPECT_EQ(touches_[i].id, id) << i;
        EXPECT_FLOAT_EQ(touches_[i].at.x, x) << i;
        EXPECT_FLOAT_EQ(touches_[i].at.y, y) << i;
    }

    std::unique_ptr<ghtest::Harness> harness_;
    SdlGLView* view_ = nullptr;
    std::vector<TouchRecord> touches_;
};

TEST_F(SdlGLViewTest, LeftMouseButtonIsTouchZeroWithTheOriginBottomLeft) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // hovering is no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    mouse(SDL_MOUSEBUTTONUP, 50, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 70, 80, SDL_BUTTON_RIGHT);  // other buttons are no touch
    ASSERT_EQ(touches_.size(), 3u);
    // 20 pixels below the top edge is 160 above the bottom one. Only three records exist: hovering
    // and the right button leave none.
    expectTouch(0, 'b', 0, 10, kH - 20);
    expectTouch(1, 'm', 0, 30, kH - 40);
    expectTouch(2, 'e', 0, 50, kH - 60);
}

// The mouse owns id 0, so fingers count from 1 and take the lowest free id whatever SDL calls
// them. 501 becomes 1 and 502 becomes 2; when 501 lifts, 1 is free again and 503 gets it.
TEST_F(SdlGLViewTest, FingersAreFurtherIndependentTouchesAndMouseEchoesAreIgnored) {
    finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
    // SDL marks a mouse event it made out of a touch with this id. It lands where finger 501 did,
    // and taking it would report the same press twice.
    mouse(SDL_MOUSEBUTTONDOWN, 160, 45, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 502, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 501, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 501, 0.75f, 0.25f);
    finger(SDL_FINGERDOWN, 503, 0.0f, 1.0f);    // takes the freed id
    finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // never went down
    ASSERT_EQ(touches_.size(), 5u);
    expectTouch(0, 'b', 1, 160, 135);
    expectTouch(1, 'b', 2, 80, 90);
    expectTouch(2, 'm', 1, 240, 135);
    expectTouch(3, 'e', 1, 240, 135);
    expectTouch(4, 'b', 1, 0, 0);
}

TEST_F(SdlGLViewTest, WindowEventsReportBackgroundAndForeground) {
    std::vector<bool> reports;
    view_->setLifecycleCallback([&](bool foreground) { reports.push_back(foreground); });
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Minimising and losing the focus both count as leaving, and each return is reported in turn.
    // The second departure finds no touch left to cancel, which is why the list below stops at
    // two.
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false, true}));
    // The finger held on the mouse when the window went away is cancelled, not left hanging.
    ASSERT_EQ(touches_.size(), 2u);
    expectTouch(1, 'c', 0, 10, kH - 10);
    EXPECT_FALSE(view_->windowShouldClose());
    window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(view_->windowShouldClose());
}

TEST_F(SdlGLViewTest, GoingToTheBackgroundCancelsTheMouseAndEveryFinger) {
    std::vector<bool> reports;
    view_->setLifecycleCallback([&](bool foreground) { reports.push_back(foreground); });
    struct Case {
        const char* name;
        Uint32 type;
        Uint8 window;
    };
    // The last case is an application event, not a window event, so its window code is a mere
    // filler.
    const Case cases[] = {
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
        {"hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN},
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST},
        {"taken by the system", SDL_APP_WILLENTERBACKGROUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one view and one pair of lists. Nothing reports a return to the
        // foreground between them, yet each departure must be reported again.
        touches_.clear();
        reports.clear();
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
        finger(SDL_FINGERDOWN, 701, 0.5f, 0.5f);
        finger(SDL_FINGERDOWN, 702, 0.25f, 0.5f);
        finger(SDL_FINGERMOTION, 702, 0.75f, 0.5f);
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.window;
        view_->handleEvent(e);
        EXPECT_EQ(reports, (std::vector<bool>{false}));
        // Three begins, one move and three cancels. The cancels come with the mouse first, then
        // the fingers by id.
        ASSERT_EQ(touches_.size(), 7u);
        expectTouch(4, 'c', 0, 10, kH - 10);
        expectTouch(5, 'c', 1, 160, 90);
        expectTouch(6, 'c', 2, 240, 90);  // where it was last seen
        // The lifts that arrive later end nothing; the next finger starts afresh.
        mouse(SDL_MOUSEBUTTONUP, 10, 10);
        finger(SDL_FINGERUP, 701, 0.5f, 0.5f);
        finger(SDL_FINGERUP, 702, 0.75f, 0.5f);
        EXPECT_EQ(touches_.size(), 7u);
        finger(SDL_FINGERDOWN, 703, 0.0f, 1.0f);
        // Id 1 shows that the cancelled fingers gave their ids back.
        expectTouch(7, 'b', 1, 0, 0);
        // Lifts the finger so that the next case finds every id free and can expect 1 and 2 again.
        finger(SDL_FINGERUP, 703, 0.0f, 1.0f);
    }
}

TEST_F(SdlGLViewTest, KeysAreMappedForTheHost) {
    std::vector<KeyEvent> keys;
    view_->setKeyCallback([&](const KeyEvent& k) { keys.push_back(k); });
    struct Case {
        SDL_Keycode sym;
        Key key;
        char character;
    };
    // Named keys carry character 0, and only Key::Character says which letter or digit it was. A
    // key without a mapping still arrives, as Unknown, and is not dropped.
    const Case cases[] = {{SDLK_LEFT, Key::Left, 0},     {SDLK_RIGHT, Key::Right, 0},
                          {SDLK_SPACE, Key::Space, 0},   {SDLK_ESCAPE, Key::Escape, 0},
                          {SDLK_a, Key::Character, 'a'}, {SDLK_7, Key::Character, '7'},
                          {SDLK_F12, Key::F12, 0},       {SDLK_CAPSLOCK, Key::Unknown, 0}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        view_->handleEvent(e);
        e.type = SDL_KEYUP;
        view_->handleEvent(e);
    }
    // Every case gives a press and a release, so case i sits at 2 * i and 2 * i + 1.
    ASSERT_EQ(keys.size(), 2 * (sizeof cases / sizeof cases[0]));
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(keys[2 * i].key, cases[i].key) << i;
        EXPECT_EQ(keys[2 * i].character, cases[i].character) << i;
        EXPECT_TRUE(keys[2 * i].pressed) << i;
        EXPECT_FALSE(keys[2 * i + 1].pressed) << i;
    }
}

// A key held as the window loses focus (another window takes it): SDL lets go of it just
// before it reports the focus gone, and that release chooses nothing; the player's own does.
TEST_F(SdlGLViewTest, AKeyLetGoAsTheWindowLosesFocusIsCancelled) {
    std::vector<KeyEvent> keys;
    view_->setKeyCallback([&](const KeyEvent& k) { keys.push_back(k); });
    for (const bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "focus lost" : "let go");
        keys.clear();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RETURN;
        // SDL copies the event into its queue, so the same variable can be turned into the release
        // and pushed again.
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        if (leaving) {
            SDL_Event w{};
            w.type = SDL_WINDOWEVENT;
            w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&w);
        }
        // The release can only be judged by what is queued behind it, so the events must be
        // drained together here; handing them to handleEvent one at a time would not show that
        // order.
        view_->pollEvents();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_FALSE(keys[0].cancelled);
        EXPECT_FALSE(keys[1].pressed);
        // The two passes send the same press and release; only the focus loss queued after them
        // turns the release into a cancelled one.
        EXPECT_EQ(keys[1].cancelled, leaving);
    }
}

TEST_F(SdlGLViewTest, QuitEventClosesTheWindow) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    view_->handleEvent(e);
    EXPECT_TRUE(view_->windowShouldClose());
}

}  // namespace
