#pragma once

// Node: the scene-graph element everything on screen derives from. Its parts:
//   - geometry (NodeGeometry: position, anchor, content size, scale, rotation, the transform to
//     the parent, bounding box; knows nothing of the tree)
//   - look (NodeLook: visible, opacity and whether it cascades, colour tint)
//   - tree (here: children in draw order, ascending local z, ties in insertion order; tags and
//     names; what needs the parents: world transforms, displayed opacity and colour)
//   - life (here: onEnter/onExit, schedules, actions; one with the tree, since a node joins the
//     running scene when it is added to a running parent)
//   - drawing (here: visit/draw for custom geometry)

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/NodeGeometry.h"
#include "engine/scene/NodeLook.h"

namespace engine {

class Action;
class DrawContext;
class Scene;

class Node : public Ref, public NodeGeometry, public NodeLook {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- tree ----
    // The parent holds a reference to each child. A child already in a tree is refused.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup stops the child's actions and schedules (and those of its subtree). The child may
    // be destroyed by this call unless someone else holds it.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Safe from inside this node's own update, action or touch callback.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // Children in insertion order until the next draw sorts them into draw order.
    const Vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return _parent; }
    // Sorts children into draw order now (done automatically before drawing and touch dispatch).
    void sortAllChildren();

    // ---- geometry (the rest in NodeGeometry) ----
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point rather than the bottom-left corner of the content.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // ---- look (the rest in NodeLook) ----
    // Own opacity times the parent's displayed opacity when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    // When enabled, children are drawn with this node's displayed colour multiplied in.
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Draw order among siblings: higher draws later (on top); a change moves the node after its
    // equal-z siblings.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Free slot for the owner; not retained.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // ---- life ----
    // Called when the node joins the running scene (children after the node) and when it leaves
    // (children first). Overrides must call the base. Actions, schedules and event listeners of
    // a node run only between the two.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // fn(elapsed) every interval seconds (every frame when 0) while running. A key already used
    // by this node replaces that schedule. Time counts from the call (see ActionManager).
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    // Every frame.
    void schedule(std::function<void(float)> fn, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // The node keeps the action until it is done or stopped. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing ----
    // Draws this node and its subtree: children with z < 0, then draw(), then the rest.
    // parentToWorld maps the parent's space to world points; parentOpacity/parentColor are what
    // the parent cascades (255 / white when it does not).
    virtual void visit(DrawContext& ctx, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, const Color3B& parentColor);
    // Override to draw. toWorld maps this node's space (content rectangle from (0,0) to the
    // content size) to world points; opacity is the displayed opacity (cascade already applied)
    // and color the displayed tint. See DrawContext for pushing geometry.
    virtual void draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
                      const Color3B& color);

    // Order stamp among siblings; used for stable z ties.
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();
    // Used when this node's parent is not running but the node should be treated as such
    // (scenes inside a transition).
    void setRunning(bool running) { _running = running; }
    void markChildrenOrderDirty() { _reorderDirty = true; }

    Vector<Node*> _children;
    Node* _parent = nullptr;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    bool _cascadeColor = false;
    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    bool _reorderDirty = false;
    bool _running = false;
    bool _updateScheduled = false;
    void* _userData = nullptr;
};

}  // namespace engine
