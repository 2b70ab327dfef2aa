/*
 * Ties a playing track to a posed skeleton and turns the pose into coloured quads. Each update
 * first moves the clock, gathering events and switching attachments over the time crossed, then
 * poses the bones at the final time, and only after that calls the listener, so callbacks see a
 * finished pose. Methods that need a skeleton test `_skeleton` and return early without one.
 * `_generation` and `_delivering` let a callback change the animation or the listener while events
 * are still being handed out.
 */
#include "skeletal/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawContext.h"
#include "skeletal/SkeletonCache.h"

namespace skeletal {

namespace {

// Beyond this many wraps in one update (a huge dt), whole loops are skipped without events.
constexpr int kMaxLoopsPerUpdate = 16;

// Product of two channels where 255 stands for 1, rounded to nearest by the added 127: 255 leaves
// the other value unchanged, and 128 with 128 gives 16511 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonPath,
                                           const std::string& atlasPath, float scale,
                                           const std::string& sheet) {
    return createWithData(
        SkeletonCache::getInstance()->load(skeletonPath, atlasPath, scale, sheet));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    auto* node = new SkeletonNode();
    if (!node->initWithData(std::move(data))) {
        delete node;
        return nullptr;
    }
    // The caller receives no reference of its own, so a node that should outlive the pool must be
    // retained or added to a parent.
    node->autorelease();
    return node;
}

bool SkeletonNode::initWithData(std::shared_ptr<const SkeletonData> data) {
    if (!Node::init()) return false;
    _data = std::move(data);
    // Null data still counts as success; leaving `_skeleton` null is what marks a node without a
    // body.
    if (_data) {
        _skeleton = std::make_unique<Skeleton>(_data);
        _dueEvents.reserve(16);
    }
    return true;
}

bool SkeletonNode::setSkin(const std::string& name) {
    if (!_skeleton) return false;
    if (_skeleton->setSkin(name)) return true;
    engine::log("skeletal: %s has no skin '%s'", _data->name.c_str(), name.c_str());
    return false;
}

bool SkeletonNode::setAttachment(const std::string& slot, const std::string& attachment) {
    if (!_skeleton) return false;
    if (_skeleton->setAttachment(slot, attachment)) return true;
    // The skeleton reports only failure, so the slot is looked up afterwards to choose the right
    // message.
    if (_data->findSlot(slot) < 0) {
        engine::log("skeletal: %s has no slot '%s'", _data->name.c_str(), slot.c_str());
    } else {
        engine::log("skeletal: %s has no attachment '%s' for slot '%s'", _data->name.c_str(),
                    attachment.c_str(), slot.c_str());
    }
    return false;
}

// String literals pick this overload; null becomes the empty string, which clears the slot.
bool SkeletonNode::setAttachment(const std::string& slot, const char* attachment) {
    return setAttachment(slot, attachment ? std::string(attachment) : std::string());
}

// The returned pointer is to the node's single `_track`, so a later call overwrites what an
// earlier result points to, and it must not be used after the node is gone.
const TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (!_skeleton) return nullptr;
    if (track != 0) {
        engine::log("skeletal: %s: only track 0 plays, not track %d", _data->name.c_str(), track);
        return nullptr;
    }
    const Animation* animation = _data->findAnimation(name);
    if (!animation) {
        engine::log("skeletal: %s has no animation '%s'", _data->name.c_str(), name.c_str());
        return nullptr;
    }
    // Tells a deliverEvents() loop further up the stack that its remaining events belong to a
    // replaced animation. It comes after the failure returns, so a rejected call drops nothing.
    ++_generation;
    _track._animation = animation;
    _track._loop = loop;
    _track._time = 0;
    _track._complete = false;
    // The pose is rebuilt at once, so the node can be drawn or measured before its next update.
    // Setup pose, animation, then world transform: each step builds on the one before.
    _skeleton->setBonesToSetupPose();
    animation->applyBones(*_skeleton, 0);
    animation->applyAttachments(*_skeleton, 0, 0, true);
    _skeleton->updateWorldTransform();
    return &_track;
}

const TrackEntry* SkeletonNode::getCurrent(int track) const {
    return track == 0 && _track._animation ? &_track : nullptr;
}

void SkeletonNode::setEventListener(EventListener listener) {
    // Assigning `_listener` here would destroy the function object that is still running, so the
    // new one waits until the call returns.
    if (_delivering) {
        _pendingListener = std::move(listener);
        _hasPendingListener = true;
        return;
    }
    _listener = std::move(listener);
}

void SkeletonNode::applyPendingListener() {
    if (!_hasPendingListener) return;
    _hasPendingListener = false;
    _listener = std::move(_pendingListener);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _pendingListener = nullptr;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::flash(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    _flashLeft = _flashLength = seconds;
}

void SkeletonNode::prepareFlash() {
    if (_data && _data->texture) _data->texture->getWhiteSilhouette();
}

float SkeletonNode::getFlashAmount() const {
    // With a length of 0.4, 0.3 left gives 1.5, capped to 1, and 0.1 left gives 0.5; the fade
    // starts at half time.
    if (!(_flashLeft > 0)) return 0;
    // Full white for the first part of the flash, then a quick fade.
    return std::min(1.0f, 2.0f * _flashLeft / _flashLength);
}

void SkeletonNode::update(float dt) {
    // The flash runs down before the early returns, so it also fades when no animation plays or
    // the current one is complete.
    if (_flashLeft > 0 && dt > 0 && std::isfinite(dt)) _flashLeft = std::max(0.0f, _flashLeft - dt);
    // A nested update from inside the listener stops here; it would otherwise append to
    // `_dueEvents` while that vector is being iterated.
    if (!_skeleton || !_track._animation || _track._complete || _delivering) return;
    if (!(dt > 0) || !std::isfinite(dt)) return;
    advance(dt);
    deliverEvents();
}

// Appends the events up to and including `to`. Stopping at the first later one relies on the list
// being sorted by time.
void SkeletonNode::collectEvents(float from, float to) {
    const std::vector<Event>& events = _track._animation->events;
    for (size_t i = _track._animation->firstEventAfter(from);
         i < events.size() && events[i].time <= to; ++i) {
        _dueEvents.push_back(&events[i]);
    }
}

void SkeletonNode::advance(float dt) {
    const Animation& animation = *_track._animation;
    float duration = animation.duration;
    float previous = _track._time;
    float now = previous + dt;
    bool fromLoopStart = false;
    if (!_track._loop) {
        if (now >= duration) {
            now = duration;
            // Set before events go out, so a listener handling the last event already sees the
            // track as complete.
            _track._complete = true;
        }
    } else {
        int loops = 0;
        // Each pass plays out the rest of one loop. With duration 1, time 0.9 and dt 0.3, the pass
        // covers 0.9 to 1.0 and the code below covers 0 to 0.2. A time exactly equal to the
        // duration stays there until the next update.
        while (now > duration) {
            collectEvents(previous, duration);
            animation.applyAttachments(*_skeleton, previous, duration, fromLoopStart);
            now -= duration;
            previous = 0;
            fromLoopStart = true;
            // With duration 1 and a time of 20.5, sixteen passes leave 4.5, and the remainder 0.5
            // ends the loop.
            if (++loops == kMaxLoopsPerUpdate) now = std::fmod(now, duration);
        }
    }
    collectEvents(previous, now);
    animation.applyAttachments(*_skeleton, previous, now, fromLoopStart);
    _track._time = now;
    // Bones depend only on the final time, so they are posed once, however many loops were
    // crossed.
    _skeleton->setBonesToSetupPose();
    animation.applyBones(*_skeleton, now);
    _skeleton->updateWorldTransform();
}

void SkeletonNode::deliverEvents() {
    if (_dueEvents.empty()) return;
    if (!_listener) {
        _dueEvents.clear();
        return;
    }
    // The listener may have our owner removed and released; keep this node until we are done.
    engine::RefPtr<SkeletonNode> keepAlive(this);
    const uint64_t generation = _generation;
    engine::Node* parent = getParent();
    const bool wasRunning = isRunning();
    _delivering = true;
    for (const Event* event : _dueEvents) {
        // Checked before each call, because the previous one may have changed the animation, moved
        // or stopped the node, or cleared the listener. A node that was not running to begin with
        // still gets its events.
        if (_generation != generation || getParent() != parent || (wasRunning && !isRunning()) ||
            !_listener) {
            break;
        }
        _listener(*event);
        applyPendingListener();
    }
    _delivering = false;
    applyPendingListener();
    _dueEvents.clear();
}

template <typename Tint>
void SkeletonNode::addSlotQuads(engine::DrawContext& ctx, engine::Texture* texture,
                                const engine::AffineTransform& toWorld, const Tint& tint) const {
    const std::vector<SkeletonData::SlotData>& slots = _data->slots;
    engine::Vertex corners[4];
    float quad[8];
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slots are drawn in index order, later ones on top. A true result must also mean the slot
        // has an attachment, since it is dereferenced below.
        if (!_skeleton->computeQuad(static_cast<int>(i), quad)) continue;
        const engine::Color4B colour = tint(slots[i]);
        const float* uvs = _skeleton->getSlots()[i].attachment->uvs;
        for (int k = 0; k < 4; ++k) {
            engine::Vec2 p = toWorld.apply(engine::Vec2(quad[k * 2], quad[k * 2 + 1]));
            corners[k].x = p.x;
            corners[k].y = p.y;
            corners[k].color = colour;
            corners[k].u = uvs[k * 2];
            corners[k].v = uvs[k * 2 + 1];
        }
        ctx.addQuad(texture, corners);
    }
}

void SkeletonNode::draw(engine::DrawContext& ctx, const engine::AffineTransform& toWorld,
                        uint8_t opacity, const engine::Color3B& color) {
    if (!_skeleton || !_data->texture) return;
    engine::Texture* texture = _data->texture.get();
    addSlotQuads(ctx, texture, toWorld, [&](const SkeletonData::SlotData& slot) {
        return engine::Color4B(multiply(slot.r, color.r), multiply(slot.g, color.g),
                               multiply(slot.b, color.b), multiply(slot.a, opacity));
    });
    const float flash = getFlashAmount();
    if (flash <= 0) return;
    // The same quads again in the page's white copy: in the same batch where the copy shares
    // the page (a sheet), one more batch otherwise; only while flashing.
    const auto strength = static_cast<uint8_t>(flash * 255.0f + 0.5f);
    addSlotQuads(
        ctx, texture->getWhiteSilhouette(), toWorld, [&](const SkeletonData::SlotData& slot) {
            // Only alpha varies: slot alpha 200 at full opacity and strength 128 gives 100.
            return engine::Color4B(255, 255, 255, multiply(multiply(slot.a, opacity), strength));
        });
}

engine::Rect SkeletonNode::getSkeletonBounds() const {
    if (!_skeleton) return engine::Rect();
    Skeleton::Bounds b = _skeleton->computeBounds();
    if (b.empty) return engine::Rect();
    return engine::Rect(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
}

engine::Rect SkeletonNode::getSkeletonBoundingBox() const {
    return getNodeToParentTransform().apply(getSkeletonBounds());
}

// `out` is left untouched on failure. The data's bone index is used directly on the skeleton's
// bones, so both must keep the same order.
bool SkeletonNode::getBonePosition(const std::string& bone, engine::Vec2& out) const {
    if (!_skeleton) return false;
    int index = _data->findBone(bone);
    if (index < 0) return false;
    const Skeleton::Bone& b = _skeleton->getBones()[index];
    out = engine::Vec2(b.worldX, b.worldY);
    return true;
}

}  // namespace skeletal
