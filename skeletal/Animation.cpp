/*
 * Poses a skeleton from keyed data: bone values are interpolated at one moment, attachment keys
 * are applied over a span of time, and events are located by index. Bones are computed from the
 * setup pose and not from their current state, so applying the same time twice gives the same
 * pose. The searches need keys and events sorted by time.
 */
#include "skeletal/Animation.h"

#include <algorithm>

#include "skeletal/Skeleton.h"

namespace skeletal {

namespace {

// The timeline's value at `time`: held before the first and after the last key.
void sample(const std::vector<Animation::BoneKey>& keys, float time, float& x, float& y) {
    // Finds the first key later than `time`, so a key exactly at `time` is already in force, and
    // of several keys at one time the last wins.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Animation::BoneKey& k) { return t < k.time; });
    if (next == keys.begin()) {
        x = keys.front().x;
        y = keys.front().y;
        return;
    }
    const Animation::BoneKey& key = *(next - 1);
    if (next == keys.end() || key.stepped) {
        x = key.x;
        y = key.y;
        return;
    }
    // Here key.time <= time < next->time, so the divisor is positive and f stays below 1. Keys of
    // 10 at time 1 and 20 at time 3 give f = 0.25 and x = 12.5 at time 1.5.
    float f = (time - key.time) / (next->time - key.time);
    x = key.x + (next->x - key.x) * f;
    y = key.y + (next->y - key.y) * f;
}

}  // namespace

void Animation::applyBones(Skeleton& skeleton, float time) const {
    std::vector<Skeleton::Bone>& bones = skeleton.getBones();
    const std::vector<SkeletonData::BoneData>& setup = skeleton.getData().bones;
    for (const BoneTimeline& timeline : boneTimelines) {
        float x = 0, y = 0;
        sample(timeline.keys, time, x, y);
        Skeleton::Bone& bone = bones[timeline.bone];
        const SkeletonData::BoneData& base = setup[timeline.bone];
        switch (timeline.property) {
            case BoneProperty::Rotate:
                // Angles are blended as plain numbers, without taking the shorter way round:
                // halfway from 350 to 10 is 180.
                bone.rotation = base.rotation + x;
                break;
            case BoneProperty::Translate:
                bone.x = base.x + x;
                bone.y = base.y + y;
                break;
            case BoneProperty::Scale:
                // Scale keys multiply where the others add, so a key of 1 leaves the setup scale
                // unchanged.
                bone.scaleX = base.scaleX * x;
                bone.scaleY = base.scaleY * y;
                break;
        }
    }
}

void Animation::applyAttachments(Skeleton& skeleton, float from, float to, bool includeFrom) const {
    for (const SlotTimeline& timeline : slotTimelines) {
        const AttachmentKey* latest = nullptr;
        for (const AttachmentKey& key : timeline.keys) {
            if (key.time > to) break;
            // Only the last key in the span is shown, as it would replace the earlier ones anyway.
            // A slot without a key in the span keeps what it has.
            if (key.time > from || (includeFrom && key.time == from)) latest = &key;
        }
        if (latest) skeleton.showAttachment(timeline.slot, latest->name);
    }
}

size_t Animation::firstEventAfter(float from) const {
    // An event exactly at `from` is skipped, so passing the last handled time does not find it
    // again. The result is events.size() when none is left.
    auto it = std::upper_bound(events.begin(), events.end(), from,
                               [](float t, const Event& e) { return t < e.time; });
    return static_cast<size_t>(it - events.begin());
}

}  // namespace skeletal
