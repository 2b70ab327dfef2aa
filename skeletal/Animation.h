#pragma once

#include <string>
#include <vector>

#include "skeletal/Event.h"

namespace skeletal {

class Skeleton;

// One named animation of a skeleton: bone timelines (relative to the setup pose), slot
// attachment keys and event keys. Immutable once loaded and shared by every instance.
class Animation {
public:
    enum class BoneProperty { Rotate, Translate, Scale };

    struct BoneKey {
        float time = 0;
        float x = 0;  // angle for Rotate
        float y = 0;
        bool stepped = false;
    };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        std::vector<BoneKey> keys;  // at least one, ascending time
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;  // empty: the slot shows nothing
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };

    // Sets the animated bones of `skeleton` to their setup values plus this animation's values
    // at `time`; untouched bones keep what they have.
    void applyBones(Skeleton& skeleton, float time) const;

    // Applies the attachment keys whose time lies in (from, to], or [from, to] when
    // `includeFrom` (the start of a run and each loop begin at a closed 0).
    void applyAttachments(Skeleton& skeleton, float from, float to, bool includeFrom) const;

    // Index of the first event key with time > from; events are sorted by time.
    size_t firstEventAfter(float from) const;

    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotTimeline> slotTimelines;
    std::vector<Event> events;  // ascending time, every time in (0, duration]
};

}  // namespace skeletal
