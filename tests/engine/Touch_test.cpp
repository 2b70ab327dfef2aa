// Touch delivery: drawing order decides who is asked first; claims, swallowing, several fingers;
// menus and buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

// Fixture that makes a fresh scene the running one before each test. The callbacks installed by
// area() append lines such as "above began 0" to heard, so comparing heard with a list checks who
// was asked, with which finger, and in what order.
class TouchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    // A 100x100 node at (x, y) whose listener records what it hears.
    Node* area(Node* parent, const std::string& name, float x, float y, int z, bool claim,
               bool swallow) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 100));
        n->setPosition(x, y);
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The line is recorded before the claim is decided, so a listener that refuses a touch
        // still shows up as "began". An entry in heard therefore means asked, not claimed.
        l->onTouchBegan = [this, n, name, claim](Touch* t, Event*) {
            heard.push_back(name + " began " + std::to_string(t->getID()));
            // getBoundingBox() is expressed in the parent's coordinates, so the touch has to be
            // converted into the parent's space, not the node's own. For a nested area the two
            // spaces differ as soon as the parent is moved.
            Vec2 p = n->getParent()->convertToNodeSpace(t->getLocation());
            // With claim false the area refuses every touch; with claim true it takes only those
            // inside its box.
            return claim && n->getBoundingBox().containsPoint(p);
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            heard.push_back(name + " moved " + std::to_string(t->getID()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            heard.push_back(name + " ended " + std::to_string(t->getID()));
        };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            heard.push_back(name + " cancelled " + std::to_string(t->getID()));
        };
        // Tying the listener to n gives it n's place in the drawing order, and takes it out of
        // play while n is off the stage.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }

    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

}  // namespace

// Nobody claims here, so one touch travels through all six listeners and heard shows the whole
// order, which is the drawing order reversed.
TEST_F(TouchTest, TopmostInDrawingOrderIsAskedFirst) {
    // Drawing order: low (z -1), then the parent's own children by z and insertion.
    Node* layer = Node::create();
    scene->addChild(layer);
    area(layer, "first", 0, 0, 0, false, false);
    // Same z as "first", so insertion order breaks the tie: it is drawn later and asked earlier.
    area(layer, "second", 0, 0, 0, false, false);
    area(layer, "low", 0, 0, -1, false, false);
    area(layer, "top", 0, 0, 5, false, false);
    Node* nested = area(layer, "nestedParent", 0, 0, 1, false, false);
    // A child is drawn over its parent, so it is asked before nestedParent. Both still come after
    // "top", because the parent's z of 1 places the whole branch below z 5.
    area(nested, "nestedChild", 0, 0, 0, false, false);
    touchDown({50, 50});
    EXPECT_EQ(heard, (Heard{"top began 0", "nestedChild began 0", "nestedParent began 0",
                            "second began 0", "first began 0", "low began 0"}));
}

// "below" would claim the touch if it were asked. Its absence from heard shows that a swallowed
// claim stops the search at once and also keeps the later moves and the end away from it.
TEST_F(TouchTest, SwallowedClaimHidesTheTouchFromListenersBelow) {
    area(scene, "below", 0, 0, 0, true, false);
    area(scene, "above", 0, 0, 1, true, true);
    touchDown({50, 50});
    touchMove({60, 60});
    touchUp({60, 60});
    EXPECT_EQ(heard, (Heard{"above began 0", "above moved 0", "above ended 0"}));
}

// Without swallowing, the search goes on after a claim, and both claimants then get the end in the
// same top-first order.
TEST_F(TouchTest, ClaimWithoutSwallowSharesTheTouch) {
    area(scene, "below", 0, 0, 0, true, false);
    area(scene, "above", 0, 0, 1, true, false);
    touchDown({50, 50});
    touchUp({50, 50});
    EXPECT_EQ(heard, (Heard{"above began 0", "below began 0", "above ended 0", "below ended 0"}));
}

// A claim is decided only when the finger comes down. The single "began" is the refused question
// at (500, 500); the later move and lift at (50, 50) are inside the box but belong to a finger
// nobody owns.
TEST_F(TouchTest, UnclaimedTouchesGetNoMovesOrEnds) {
    area(scene, "left", 0, 0, 0, true, true);
    touchDown({500, 500});  // outside: not claimed
    touchMove({50, 50});    // sliding onto it does not claim it
    touchUp({50, 50});
    EXPECT_EQ(heard, (Heard{"left began 0"}));
}

// Both areas have z 0 and "punch" was added last, so it is asked first each time. Finger 0 at x 50
// is outside its box and passes on to "walk"; finger 1 at x 550 is claimed and swallowed by
// "punch", so "walk" never hears of it. After that each finger's events go only to the area that
// claimed that finger.
TEST_F(TouchTest, TwoFingersAreIndependent) {
    area(scene, "walk", 0, 0, 0, true, true);
    area(scene, "punch", 500, 0, 0, true, true);
    touchDown({50, 50}, 0);
    touchDown({550, 50}, 1);
    touchMove({55, 50}, 0);
    touchUp({550, 50}, 1);
    touchMove({60, 50}, 0);
    touchUp({60, 50}, 0);
    EXPECT_EQ(heard, (Heard{"punch began 0", "walk began 0", "punch began 1", "walk moved 0",
                            "punch ended 1", "walk moved 0", "walk ended 0"}));
}

TEST_F(TouchTest, ListenersOfNodesOffStageOrDisabledHearNothing) {
    // The RefPtr keeps the node alive after it leaves the scene; otherwise the removal could
    // destroy it and there would be nothing to put back.
    RefPtr<Node> off(area(scene, "off", 0, 0, 0, true, false));
    // Passing false skips the cleanup, so the listener stays attached and can hear again once the
    // node returns.
    off->removeFromParentAndCleanup(false);
    area(scene, "enabled", 0, 0, 0, true, false);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        heard.push_back("never");
        return true;
    };
    // This listener would claim the touch and sits on a node that is on stage, so only the
    // disabled flag keeps it silent.
    l->setEnabled(false);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    touchDown({50, 50});
    EXPECT_EQ(heard, (Heard{"enabled began 0"}));
    touchUp({50, 50});
    // Added again after "enabled" with the same z, the node is now drawn last and so is asked
    // first below.
    scene->addChild(off.get());  // back on stage: hears again
    // Drops the "enabled ended 0" left by the lift above, so the next comparison covers finger 3
    // alone.
    heard.clear();
    touchDown({50, 50}, 3);
    EXPECT_EQ(heard, (Heard{"off began 3", "enabled began 3"}));
}

// The list of listeners stays as it stood for the whole of a touch: changes made by a callback
// count from the next touch on, and a node that dies during the touch is asked nothing more.
TEST_F(TouchTest, ListenersChangedDuringATouchCountFromTheNext) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    // This node only lends its place in the drawing order, z 4 and so above "top". The listener
    // area() gave it is replaced by changer further down.
    Node* changerNode = area(scene, "unused", 500, 500, 4, false, false);
    area(scene, "top", 0, 0, 3, false, false);
    Node* middle = area(scene, "middle", 0, 0, 2, false, false);
    // The test holds its own reference, so removal from the parent is not yet the node's end;
    // clearing the pointer inside the callback is.
    RefPtr<Node> gone(area(scene, "gone", 0, 0, 1, false, false));

    auto* watcher = EventListenerTouchOneByOne::create();
    watcher->onTouchBegan = [this](Touch*, Event*) {
        heard.push_back("watcher began");
        return false;
    };
    auto* changer = EventListenerTouchOneByOne::create();
    bool changed = false;
    changer->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("changer began");
        // From the second touch on the callback only records and refuses, so the changes below
        // happen exactly once.
        if (changed) return false;
        changed = true;
        dispatcher->removeEventListenersForTarget(middle);
        dispatcher->addEventListenerWithFixedPriority(watcher);
        // Out and in again: heard once from the next touch on, not twice.
        dispatcher->removeEventListener(changer);
        dispatcher->addEventListenerWithFixedPriority(changer);
        gone->removeFromParent();
        gone = nullptr;  // the node dies here, and its listener with it
        return false;
    };
    dispatcher->removeEventListenersForTarget(changerNode);
    dispatcher->addEventListenerWithSceneGraphPriority(changer, changerNode);

    tap({50, 50});
    // Both "middle" and "gone" lost their listeners before their turn and stay silent at once,
    // while watcher, added during this touch, has to wait for the next.
    EXPECT_EQ(heard, (Heard{"changer began", "top began 0"}));
    heard.clear();
    tap({50, 50});
    // changer now has a fixed priority instead of a place in the scene, so it comes after "top",
    // which is still ordered by drawing. watcher was registered before changer and keeps that
    // order.
    EXPECT_EQ(heard, (Heard{"top began 0", "watcher began", "changer began"}));
}

// The old area would claim and swallow this touch if asked. An empty heard shows that the question
// itself is held back during the transition, not just the claim.
TEST_F(TouchTest, TouchesAreIgnoredDuringAFade) {
    area(scene, "old", 0, 0, 0, true, true);
    Scene* next = Scene::create();
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    step(2);
    touchDown({50, 50});
    touchUp({50, 50});
    EXPECT_TRUE(heard.empty());
}

// ---- menus ----

namespace {

// Adds menu items to the touch fixture. Each item reports its tag into pressed, so the list shows
// which items fired, how often and in what order.
class MenuTest : public TouchTest {
protected:
    MenuItem* addItem(Menu* menu, int tag, const Vec2& pos) {
        // The callback reads the tag from the sender when it fires, so setting the tag after
        // creation, as done below, is enough.
        auto* item = MenuItem::create(
            [this](Ref* sender) { pressed.push_back(static_cast<MenuItem*>(sender)->getTag()); });
        item->setContentSize(Size(100, 40));
        item->setPosition(pos);
        item->setTag(tag);
        menu->addChild(item);
        return item;
    }
    std::vector<int> pressed;
};

}  // namespace

// The press selects the item and the release fires it. The second item is there to show that only
// the one under the finger reports.
TEST_F(MenuTest, ItemFiresOnceOnReleaseOverIt) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItem* play = addItem(menu, 1, {200, 200});
    addItem(menu, 2, {200, 300});

    touchDown({210, 205});
    EXPECT_TRUE(play->isSelected());
    EXPECT_TRUE(pressed.empty());
    touchMove({220, 210});
    touchUp({220, 210});
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    EXPECT_FALSE(play->isSelected());
    // Stepping on after the release would reveal a callback that fires late or a second time.
    step(2);
    EXPECT_EQ(pressed, (std::vector<int>{1}));
}

// The finger stays bound to the menu after it leaves the item. Only its position at release
// decides: lifted outside, nothing fires; moved back in first, the item is selected again and
// fires without a new press.
TEST_F(MenuTest, SlidingOffCancelsAndSlidingBackSelectsAgain) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    MenuItem* item = addItem(menu, 1, {200, 200});

    touchDown({200, 200});
    touchMove({600, 600});
    EXPECT_FALSE(item->isSelected());
    touchUp({600, 600});
    EXPECT_TRUE(pressed.empty());

    touchDown({200, 200});
    touchMove({600, 600});
    touchMove({205, 200});
    EXPECT_TRUE(item->isSelected());
    touchUp({205, 200});
    EXPECT_EQ(pressed, (std::vector<int>{1}));
}

TEST_F(MenuTest, DisabledMenusItemsAndHiddenItemsDoNotClaim) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    // This area contains the tapped point (200, 200) and lies below the menu at z -1, so it hears
    // a tap exactly when the menu lets it through.
    area(scene, "under", 150, 150, -1, true, false);
    MenuItem* item = addItem(menu, 1, {200, 200});

    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    } cases[] = {
        {"menu disabled", [&] { menu->setEnabled(false); }, [&] { menu->setEnabled(true); }},
        {"item disabled", [&] { item->setEnabled(false); }, [&] { item->setEnabled(true); }},
        {"item hidden", [&] { item->setVisible(false); }, [&] { item->setVisible(true); }},
        {"menu hidden", [&] { menu->setVisible(false); }, [&] { menu->setVisible(true); }},
    };
    // Each state is undone before the next is applied, so every case proves that its one change is
    // enough to keep the menu from claiming.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        c.apply();
        tap({200, 200});
        EXPECT_TRUE(pressed.empty());
        EXPECT_EQ(heard, (Heard{"under began 0", "under ended 0"}));  // reaches what is below
        c.undo();
    }
    heard.clear();
    // With everything undone the same tap fires the item, which shows that the cases above failed
    // because of their states and not because the point missed.
    tap({200, 200});
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    EXPECT_TRUE(heard.empty());  // the menu swallows what it claims
}

TEST_F(MenuTest, CallbackMayReplaceTheSceneAndDropTheMenu) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    auto* item = MenuItem::create([this, menu](Ref*) {
        // The menu is taken out while it is still delivering this very release. The callback goes
        // on to use its captures afterwards, so the item holding it must live until the call
        // returns.
        menu->removeFromParent();
        Director::getInstance()->replaceScene(Scene::create());
        pressed.push_back(0);
    });
    item->setContentSize(Size(50, 50));
    item->setPosition(100, 100);
    menu->addChild(item);
    step(1);
    tap({100, 100});
    step(2);
    EXPECT_EQ(pressed, (std::vector<int>{0}));
    // Only the addresses are compared, since the old scene may be gone by now. The new one was
    // created while the old one was still running, so the two cannot share an address.
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

// Two fingers landing in one frame on two buttons that each leave the screen: the first one
// pressed decides, the other is not pressed at all. A finger already down still lifts.
TEST_F(MenuTest, OnceAPressAsksForTheNextSceneNoNewFingerPressesAnything) {
    area(scene, "held", 500, 500, 0, true, true);
    Menu* menu = Menu::create();
    scene->addChild(menu);
    for (int tag : {1, 2}) {
        // Built by hand rather than with addItem(), because these callbacks must also ask for the
        // next scene.
        auto* item = MenuItem::create([this, tag](Ref*) {
            pressed.push_back(tag);
            Director::getInstance()->replaceScene(Scene::create());
        });
        item->setContentSize(Size(100, 40));
        // Puts tag 1 at y 100 and tag 2 at y 200, so 40-point-high items do not overlap.
        item->setPosition(200, tag * 100.0f);
        item->setTag(tag);
        menu->addChild(item);
    }
    step(1);
    touchDown({550, 550}, 3);
    tap({200, 100}, 1);
    // No step has run since the first button asked for the next scene, so the old menu is still on
    // stage here and must refuse this tap itself.
    tap({200, 200}, 2);
    touchUp({550, 550}, 3);
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    EXPECT_EQ(heard, (Heard{"held began 3", "held ended 3"}));
    step(1);
    // The next scene takes fingers again.
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
    Menu* next = Menu::create();
    Director::getInstance()->getRunningScene()->addChild(next);
    addItem(next, 3, {200, 300});
    tap({200, 300}, 1);
    EXPECT_EQ(pressed, (std::vector<int>{1, 3}));
}

// The button counts as highlighted only while the finger is over it, and clicks only when released
// there.
TEST_F(TouchTest, ButtonZoomsWhilePressedAndClicksOnReleaseInside) {
    Button* button = Button::create("textures/pixel.png");
    // A picture without width would stay a zero-sized target at any scale, so the test stops here
    // instead of failing on every touch.
    ASSERT_GT(button->getContentSize().width, 0) << "needs assets/textures/pixel.png";
    button->setScale(80);  // a 1-pixel picture blown up to 80x80 points
    button->setPosition(300, 300);
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });

    touchDown({300, 300});
    EXPECT_TRUE(button->isHighlighted());
    // The zoom is put on the button's first child, on top of the button's own scale: 80 x 1.1
    // makes about 88 points on screen. No step has run since the press, so it must apply at once.
    EXPECT_FLOAT_EQ(button->getChildren().at(0)->getScale(), 1.1f);
    touchMove({500, 500});  // off: no longer pressed
    EXPECT_FALSE(button->isHighlighted());
    touchUp({500, 500});
    EXPECT_EQ(clicks, 0);

    // The button spreads around its position, from 260 to 340 both ways, so a point 10 below and
    // 10 to the right of it is still inside.
    tap({310, 290});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->getChildren().at(0)->getScale(), 1.0f);

    button->setEnabled(false);
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, ImageItemsShowTheirSelectedAndDisabledLooks) {
    Menu* menu = Menu::create();
    scene->addChild(menu);
    // One picture serves all three looks; they remain separate nodes, and visibility alone tells
    // them apart.
    auto* item =
        MenuItemImage::create("textures/pixel.png", "textures/pixel.png", "textures/pixel.png",
                              [this](Ref*) { pressed.push_back(9); });
    item->setScale(50);
    item->setPosition(400, 400);
    menu->addChild(item);
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    Node* disabled = item->getDisabledImage();
    ASSERT_TRUE(normal && selected && disabled);
    // Collects one letter per visible image. Two looks showing at once would give "ns", so
    // comparing with a single letter also proves that the others are hidden.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (selected->isVisible() ? "s" : "") +
               (disabled->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    touchDown({400, 400});
    EXPECT_EQ(shown(), "s");
    touchUp({400, 400});
    EXPECT_EQ(shown(), "n");
    EXPECT_EQ(pressed, (std::vector<int>{9}));
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    tap({400, 400});
    EXPECT_EQ(pressed, (std::vector<int>{9}));
    item->setEnabled(true);
    tap({400, 400});
    EXPECT_EQ(pressed, (std::vector<int>{9, 9}));

    // A label item grows while pressed and returns to its own scale.
    std::string font = ghtest::Harness::findTestFont();
    // Without a font on the machine the label part is skipped and the test still passes.
    if (font.empty()) return;
    auto* text = MenuItemLabel::create(Label::createWithTTF("Shop", font, 30));
    text->setPosition(100, 600);
    text->setScale(0.5f);
    menu->addChild(text);
    touchDown({100, 600});
    // The item starts at 0.5 and not at 1, so the release must bring back the scale it had before
    // the press and not a fixed one.
    EXPECT_FLOAT_EQ(text->getScale(), 0.6f);
    touchUp({100, 600});
    EXPECT_FLOAT_EQ(text->getScale(), 0.5f);
}
