#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "skeletal/Event.h"
#include "skeletal/Skeleton.h"
#include "skeletal/SkeletonData.h"
#include "skeletal/TrackEntry.h"

namespace skeletal {

// A character on screen: an engine node that plays one animation at a time (track 0) of a
// shared SkeletonData and draws it as one batch of quads from its atlas page.
//
//     auto* body = skeletal::SkeletonNode::createWithFile("animations/vavez.json",
//                                                         "animations/vavez.atlas", 0.5f);
//     body->setSkin("Vavez");
//     body->setAttachment("head", "head_2");
//     body->setAnimation(0, "idle", true);
//     body->setEventListener([this](const skeletal::Event& e) { onAnimEvent(e); });
//     addChild(body);
//
// The node's origin is the character's feet. Animation time advances in update(), which runs
// every frame while the node is in the running scene; events reach the listener from there.
// A node whose files failed to load has no body: it draws nothing and every call is a
// harmless no-op.
class SkeletonNode : public engine::Node {
public:
    using EventListener = std::function<void(const Event&)>;

    // Never null: a node without a body when the files cannot be loaded (logged once per file).
    // `sheet`: see SkeletonCache::load.
    static SkeletonNode* createWithFile(const std::string& skeletonPath,
                                        const std::string& atlasPath, float scale = 1.0f,
                                        const std::string& sheet = std::string());
    // Shares already loaded data; null data gives a node without a body.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);

    bool initWithData(std::shared_ptr<const SkeletonData> data);

    bool hasBody() const { return _skeleton != nullptr; }

    // The named skin, with the default skin behind it. False (one log line) when the skeleton
    // has no such skin; nothing changes then.
    bool setSkin(const std::string& name);
    // Shows `attachment` (current skin first, then default) in `slot`; empty or null clears the
    // slot. False (one log line) when the slot or the attachment does not exist.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    bool setAttachment(const std::string& slot, const char* attachment);

    // Replaces what plays on the track; only track 0 exists. Bones return to the setup pose and
    // the animation starts at time 0. Null (one log line) when there is no such animation; what
    // played goes on then. Safe from inside the event listener: events of the replaced
    // animation still due in the current update are dropped.
    const TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Null when nothing was ever set.
    const TrackEntry* getCurrent(int track = 0) const;

    // One listener per skeleton; a new one replaces the old (also from inside the listener: the
    // new one takes over after the running call returns). The listener may remove and release
    // the node's owner: the node stays alive until the call returns and delivers nothing more
    // in that update once it has left its parent.
    void setEventListener(EventListener listener);

    // Lights the whole figure white, fading out over `seconds` (a struck character). Only the
    // picture changes. The first call makes the page's white copy; prepareFlash() makes it
    // ahead, so the first blow costs no more than the next.
    void flash(float seconds);
    void prepareFlash();
    // 0 (none) to 1 (flat white), for the current frame.
    float getFlashAmount() const;

    // Box around the attachments shown, in the node's space; empty (zero size at the origin)
    // without a body.
    engine::Rect getSkeletonBounds() const;
    // The same box in the parent's space, like getBoundingBox for ordinary nodes.
    engine::Rect getSkeletonBoundingBox() const;
    // A bone's origin in the node's space; false when there is no such bone.
    bool getBonePosition(const std::string& bone, engine::Vec2& out) const;

    // Null without a body. Changes made here show at the next draw.
    Skeleton* getSkeleton() { return _skeleton.get(); }
    const Skeleton* getSkeleton() const { return _skeleton.get(); }
    const std::shared_ptr<const SkeletonData>& getData() const { return _data; }

    void onEnter() override;
    void update(float dt) override;
    void draw(engine::DrawContext& ctx, const engine::AffineTransform& toWorld, uint8_t opacity,
              const engine::Color3B& color) override;

protected:
    SkeletonNode() = default;

private:
    void advance(float dt);
    void collectEvents(float from, float to);
    void deliverEvents();
    void applyPendingListener();
    // Every shown slot's quad from `texture`, coloured by tint(slot data).
    template <typename Tint>
    void addSlotQuads(engine::DrawContext& ctx, engine::Texture* texture,
                      const engine::AffineTransform& toWorld, const Tint& tint) const;

    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<Skeleton> _skeleton;
    TrackEntry _track;
    uint64_t _generation = 0;  // bumped by every setAnimation
    EventListener _listener;
    float _flashLeft = 0;
    float _flashLength = 0;
    EventListener _pendingListener;
    bool _hasPendingListener = false;
    bool _delivering = false;
    std::vector<const Event*> _dueEvents;
};

}  // namespace skeletal
