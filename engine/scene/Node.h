#pragma once

// Node: the scene-graph element everything on screen derives from.
//   - tree (children in draw order: ascending local z, ties in insertion order)
//   - geometry (position, anchor, content size, scale, rotation, transforms, bounding box)
//   - look (visible, opacity with optional cascade, colour tint)
//   - life (onEnter/onExit, schedules, actions)
//   - drawing (visit/draw for custom geometry)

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

namespace engine {

class Action;
class DrawContext;
class Scene;

class Node : public Ref {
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

    // ---- geometry ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void getPosition(float* x, float* y) const;
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    // Normalised (0..1 of the content size); the point of the node that sits at its position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // Negative scales mirror.
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // scaleX; meaningful when both are equal.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // Parent space from node space: position, rotation, scale, anchor.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point rather than the bottom-left corner of the content.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The axis-aligned box, in the parent's space, around the transformed content rectangle.
    Rect getBoundingBox() const;

    // ---- look ----
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times the parent's displayed opacity when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    // When enabled, children are drawn with this node's displayed opacity multiplied in.
    // On by default for labels, menus and menu items.
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    // A tint multiplied into what the node draws.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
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

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = false;
    Color3B _color;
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
