/*
 * Links nodes into a tree, tells them when they join or leave the running scene, and draws them in
 * order. A child added to a running node enters at once; otherwise it waits for the parent's own
 * onEnter. Removal runs the exit calls first, then the optional cleanup, and drops the parent's
 * reference last. Changes to child order only set a dirty flag, and visit sorts before drawing.
 * World transforms and displayed opacity and colour are worked out by walking up _parent on each
 * call. Schedules and actions are kept by the Director's scheduler and action manager under the
 * node's pointer.
 */
#include "engine/scene/Node.h"

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Adding 127 rounds to the nearest value: 128 * 127 = 16256 gives 64, where plain division would
// give 63. A factor of 255 leaves the other value unchanged.
uint8_t multiplyOpacity(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return Color3B(multiplyOpacity(a.r, b.r), multiplyOpacity(a.g, b.g), multiplyOpacity(a.b, b.b));
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node::init() {
    return true;
}

// The scheduler stores its targets as raw pointers, so an entry left behind would point at a
// destroyed node. Children that someone else still holds outlive this node, so their _parent is
// cleared as well.
Node::~Node() {
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : _children) child->_parent = nullptr;
}

// ---- tree ----

void Node::addChild(Node* child) {
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    if (child->_parent || child == this) {
        log("Node: cannot add a child that already has a parent (or is the node itself)");
        return;
    }
    _children.pushBack(child);
    // Parent, z and arrival stamp are set before onEnter runs, so the child's callbacks already
    // see its place in the tree.
    child->_parent = this;
    child->_localZOrder = z;
    child->_orderOfArrival = nextOrderOfArrival();
    _reorderDirty = true;
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Erasing from _children may drop the last reference, so keep holds the child until this
    // function ends. _parent stays set through the exit calls and cleanup, which can still reach
    // the parent.
    RefPtr<Node> keep(child);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    _children.eraseObject(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may add or remove children; work on a copy.
    Vector<Node*> children = _children;
    for (Node* child : children) {
        // An exit callback may already have taken this child out, hence the parent check. The call
        // goes through the virtual removeChild, so an override such as Menu's sees each child
        // leave.
        if (child->_parent == this) removeChild(child, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // touch no member after it.
    if (_parent) _parent->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in the current order, so with
// duplicate tags a sort can change which one is found.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children) {
        if (c->_tag == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children) {
        if (c->_name == name) return c;
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!_reorderDirty) return;
    _children.stableSort([](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderDirty = false;
}

// Takes a new stamp even when z stays the same. With two siblings at z 0 stamped 5 and 6, setting
// z 0 again on the first stamps it 7 and moves it on top of the second.
void Node::setLocalZOrder(int z) {
    _localZOrder = z;
    _orderOfArrival = nextOrderOfArrival();
    if (_parent) _parent->_reorderDirty = true;
}

// ---- geometry ----

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The right-hand transform applies first: a point goes through this node, then its parent, and
    // so on up to the root. Swapping the operands would break any chain with rotation or scale.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With content size 100 x 40 and anchor (0.5, 0.5) the anchor lies at (50, 20), so the
    // node-space point (60, 20) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}


// ---- look ----

uint8_t Node::getDisplayedOpacity() const {
    uint8_t o = getOpacity();
    // Stops at the first parent that does not cascade, whose own opacity and those above it no
    // longer count. This matches visit, which hands 255 down from such a parent.
    for (const Node* p = _parent; p && p->isCascadeOpacityEnabled(); p = p->_parent) {
        o = multiplyOpacity(o, p->getOpacity());
    }
    return o;
}

Color3B Node::getDisplayedColor() const {
    Color3B c = getColor();
    for (const Node* p = _parent; p && p->_cascadeColor; p = p->_parent) {
        c = multiplyColor(c, p->getColor());
    }
    return c;
}

// ---- life ----

void Node::onEnter() {
    // Set before the walk: a child added by a callback is not in the copy below, and insertChild
    // enters it only if this node already counts as running.
    _running = true;
    // Children added or removed by an onEnter must not upset this walk.
    Vector<Node*> children = _children;
    for (Node* child : children) {
        // Skips a child that an earlier sibling's onEnter removed, and one that was taken out and
        // added again, which insertChild has already entered.
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    Vector<Node*> children = _children;
    for (Node* child : children) {
        if (child->_parent == this && child->_running) child->onExit();
    }
    // Cleared after the children have left, so they still see a running parent during their own
    // onExit.
    _running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children = _children;
    for (Node* child : children) child->cleanup();
}

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
    _updateScheduled = true;
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    _updateScheduled = false;
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    // The interval is passed a second time as the first delay, so an interval of 0.5 makes the
    // first call after half a second rather than at once.
    Director::getInstance()->getScheduler()->schedule(std::move(fn), this, interval,
                                                      Scheduler::kRepeatForever, interval, key);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
    schedule(std::move(fn), 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // A repeat count of 0 means no calls after the first, so the interval of 0 is never waited
    // for.
    Director::getInstance()->getScheduler()->schedule(std::move(fn), this, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    _updateScheduled = false;
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ----

void Node::visit(DrawContext& ctx, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    if (!isVisible()) return;
    // Must come before the loops below: the first one stops at the first child with z >= 0 and
    // would miss negative ones behind it.
    sortAllChildren();
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    uint8_t opacity = multiplyOpacity(getOpacity(), parentOpacity);
    Color3B color = multiplyColor(getColor(), parentColor);
    // Without cascading the children start afresh from 255 and white, which also cuts off whatever
    // this node received from its own parents.
    uint8_t childOpacity = isCascadeOpacityEnabled() ? opacity : 255;
    Color3B childColor = _cascadeColor ? color : Color3B::WHITE;

    // i carries over between the two loops. Children at z -1, 0 and 2 give the order: -1, this
    // node, 0, 2. The count is taken once, so drawing code must not add or remove children of a
    // node being visited.
    size_t i = 0;
    const size_t n = _children.size();
    for (; i < n; ++i) {
        Node* child = _children.at(i);
        if (child->_localZOrder >= 0) break;
        child->visit(ctx, toWorld, childOpacity, childColor);
    }
    draw(ctx, toWorld, opacity, color);
    for (; i < n; ++i) _children.at(i)->visit(ctx, toWorld, childOpacity, childColor);
}

void Node::draw(DrawContext&, const AffineTransform&, uint8_t, const Color3B&) {}

}  // namespace engine
