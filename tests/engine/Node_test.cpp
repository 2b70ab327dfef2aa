// Scene graph: draw order, geometry, opacity cascade, and nodes removed from inside their own
// callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

// Records the order in which nodes draw.
class Probe : public Node {
public:
    // The caller gets a pointer without a reference of its own to release: once the pool drains,
    // only a parent or a RefPtr keeps the probe alive. The vector behind out is shared by all
    // probes of a test and must outlive their drawing.
    static Probe* create(std::vector<std::string>* out, const std::string& name) {
        auto* p = new Probe();
        p->_out = out;
        p->setName(name);
        p->autorelease();
        return p;
    }
    // Transform and colour are ignored: a probe only logs its name and the opacity it was handed,
    // so the shared vector ends up in drawing order.
    void draw(DrawContext&, const AffineTransform&, uint8_t opacity, const Color3B&) override {
        _out->push_back(getName());
        lastOpacity = opacity;
    }
    uint8_t lastOpacity = 0;

private:
    std::vector<std::string>* _out = nullptr;
};

// Walks the tree directly, with no Director or view. Opacity 255 and white are neutral starting
// values, so whatever a probe records comes from the nodes themselves.
void drawOrder(Node* root) {
    DrawList list;
    DrawContext ctx(list);
    root->visit(ctx, AffineTransform::IDENTITY, 255, Color3B::WHITE);
}

}  // namespace

TEST_F(EngineTest, EqualZKeepsInsertionOrderAndZChangesMoveAfterTies) {
    std::vector<std::string> order;
    Node* root = Node::create();
    root->addChild(Probe::create(&order, "a"), 1);
    root->addChild(Probe::create(&order, "b"), 0);
    root->addChild(Probe::create(&order, "c"), 1);
    root->addChild(Probe::create(&order, "d"), 0);
    root->addChild(Probe::create(&order, "neg"), -1);
    drawOrder(root);
    // The lowest z comes first, and equal z keeps the order of adding: b and d share 0, a and c
    // share 1.
    EXPECT_EQ(order, (std::vector<std::string>{"neg", "b", "d", "a", "c"}));

    // Re-setting the same z moves the node after its equal-z siblings.
    root->getChildByName("b")->setLocalZOrder(0);
    // Probes only append, so the first pass has to be cleared before a second one can be compared.
    order.clear();
    drawOrder(root);
    EXPECT_EQ(order, (std::vector<std::string>{"neg", "d", "b", "a", "c"}));
}

TEST_F(EngineTest, ParentDrawsBetweenNegativeAndPositiveChildren) {
    std::vector<std::string> order;
    Probe* parent = Probe::create(&order, "parent");
    parent->addChild(Probe::create(&order, "over"), 0);
    parent->addChild(Probe::create(&order, "under"), -5);
    Probe* hidden = Probe::create(&order, "hidden");
    hidden->addChild(Probe::create(&order, "hiddenChild"));
    hidden->setVisible(false);
    parent->addChild(hidden, 3);
    drawOrder(parent);
    // A node draws itself after its children below zero and before those at zero or above. An
    // invisible node is skipped together with its whole subtree, so hiddenChild leaves no entry
    // either.
    EXPECT_EQ(order, (std::vector<std::string>{"under", "parent", "over"}));
}

// One node's settings and the upright box they should give in its parent's space. Rotation is in
// degrees, clockwise when positive.
struct BoxCase {
    const char* name;
    Size content;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Rect expected;
};

// Each box comes from taking the anchor off the content, then scaling, turning and moving it. For
// "mirrored both, anchored" the anchor is at x 25, so x runs from -25 to 75; times -2 that is 50
// down to -150, hence a minimum of -150 and a width of 200. A negative scale must still give a
// positive size.
TEST_F(EngineTest, BoundingBoxOfTransformedNodes) {
    const BoxCase cases[] = {
        {"plain", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 0, {-50, -25, 100, 50}},
        {"scaled", {100, 50}, {0.5f, 0.5f}, {200, 100}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"mirrored x", {100, 50}, {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
        {"mirrored both, anchored", {100, 50}, {0.25f, 0}, {0, 0}, -2, -1, 0, {-150, -50, 200, 50}},
        {"rotated 90 clockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"anchor at top-right", {40, 40}, {1, 1}, {40, 40}, 1, 1, 0, {0, 0, 40, 40}},
        {"empty", {0, 0}, {0.5f, 0.5f}, {5, 5}, 3, 3, 0, {5, 5, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize(c.content);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        Rect box = n->getBoundingBox();
        // Compared with a tolerance because the quarter turn goes through floating-point sines and
        // cosines, which need not land on whole numbers.
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(EngineTest, ConvertToNodeSpaceUndoesTheWholeChain) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(20, 10);
    child->setScaleX(-1);  // mirrored
    root->addChild(child);

    // The child's content centre (5,5) sits at its position in the parent: (100 + 2*20, 50 + 2*10).
    Vec2 world = child->convertToWorldSpace(Vec2(5, 5));
    EXPECT_NEAR(world.x, 140, 1e-4);
    EXPECT_NEAR(world.y, 70, 1e-4);
    // Mirrored: a point to the right in the world is to the left in the node.
    Vec2 local = child->convertToNodeSpace(Vec2(142, 70));
    EXPECT_NEAR(local.x, 4, 1e-4);
    EXPECT_NEAR(local.y, 5, 1e-4);
}

TEST_F(EngineTest, OpacityCascadesOnlyWhereEnabled) {
    std::vector<std::string> order;
    Probe* parent = Probe::create(&order, "p");
    Probe* child = Probe::create(&order, "c");
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    drawOrder(parent);
    EXPECT_EQ(child->lastOpacity, 128);  // plain nodes do not cascade

    parent->setCascadeOpacityEnabled(true);
    drawOrder(parent);
    // With cascading on, the two opacities multiply on the 0 to 255 scale: 128 * 128 / 255 is
    // about 64. Before that the child drew at its own 128, whatever its parent had.
    EXPECT_EQ(child->lastOpacity, 64);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    // Labels, menus and items cascade by default.
    EXPECT_TRUE(Menu::create()->isCascadeOpacityEnabled());
    EXPECT_TRUE(MenuItem::create()->isCascadeOpacityEnabled());
}

TEST_F(EngineTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = Scene::create();
    Node* a = Node::create();
    scene->addChild(a);
    EXPECT_FALSE(a->isRunning());
    Director::getInstance()->runWithScene(scene);
    EXPECT_TRUE(a->isRunning());
    // A child added to a node that is already running has to be entered at once, not at the next
    // scene change.
    Node* late = Node::create();
    a->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // Holds a, and through a its child late, so that both can still be asked for their state after
    // leaving the tree.
    RefPtr<Node> keep(a);
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(late->isRunning());
}

// ---- removal from inside callbacks (run under ASan to catch use after free) ----

namespace {

// Counted up by the SelfRemover destructor. It outlives each test, so every test that reads it
// sets it to zero first.
int gDestroyed = 0;

// A node that counts its own destruction and can drop itself from the tree. Its update runs only
// where scheduleUpdate was called; the tests that don't call it use the class just for the
// counter.
class SelfRemover : public Node {
public:
    static SelfRemover* create() {
        auto* n = new SelfRemover();
        n->autorelease();
        return n;
    }
    ~SelfRemover() override { ++gDestroyed; }
    // The write after removeFromParent is the point of the method: if removal freed the node on
    // the spot, it would touch dead memory.
    void update(float) override {
        ++updates;
        removeFromParent();
        touchMembersAfterRemoval = updates;  // still alive: the scheduler holds us
    }
    int updates = 0;
    int touchMembersAfterRemoval = 0;
};

}  // namespace

TEST_F(EngineTest, NodeRemovedInItsOwnUpdateIsDestroyedAfterwards) {
    gDestroyed = 0;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* n = SelfRemover::create();
    scene->addChild(n);
    n->scheduleUpdate();
    step(1);
    EXPECT_EQ(gDestroyed, 1);
    // Further frames show that the scheduler has forgotten the node: there is no second update and
    // no second destruction.
    step(3);
    EXPECT_EQ(gDestroyed, 1);
}

// Three ways out of the tree from inside a running callback: a function action, RemoveSelf after a
// delay, and a scheduler timer. Each node must be destroyed exactly once, and neither sequence may
// reach its last step, so after stays 0.
TEST_F(EngineTest, NodeRemovedFromActionCallbackOrRemoveSelfIsSafe) {
    gDestroyed = 0;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* a = SelfRemover::create();
    auto* b = SelfRemover::create();
    scene->addChild(a);
    scene->addChild(b);
    int after = 0;
    a->runAction(Sequence::create(CallFunc::create([a] { a->removeFromParent(); }),
                                  CallFunc::create([&after] { ++after; }), nullptr));
    b->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                  CallFunc::create([&after] { ++after; }), nullptr));
    // A timer that drops its own node.
    auto* c = SelfRemover::create();
    scene->addChild(c);
    Director::getInstance()->getScheduler()->schedule([c](float) { c->removeFromParent(); }, c, 0, 0,
                                                      0.0f, "drop");
    // Enough frames for the 0.05 second delay before RemoveSelf to run out.
    step(10);
    EXPECT_EQ(gDestroyed, 3);
    EXPECT_EQ(after, 0);  // removal stops the rest of the sequence
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Here the listener callback does the removing, since the node's update is never scheduled. The
// touch is still being handled when the node leaves the tree, so it has to survive until the
// callback returns.
TEST_F(EngineTest, NodeRemovedFromItsTouchCallbackIsSafe) {
    gDestroyed = 0;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* n = SelfRemover::create();
    n->setContentSize(Size(100, 100));
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [n](Touch*, Event*) {
        n->removeFromParent();
        n->setTag(7);  // must still be alive here
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    step(1);  // drains the creation references: the tree is all that holds the node
    tap({10, 10});
    EXPECT_EQ(gDestroyed, 1);
    // A second tap on the same spot must find nobody: a listener left behind would call into the
    // destroyed node.
    tap({10, 10});
    EXPECT_EQ(gDestroyed, 1);
}
