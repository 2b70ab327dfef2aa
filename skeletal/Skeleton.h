#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skeletal/SkeletonData.h"

namespace skeletal {

// The pose of one character: bone transforms, what each slot shows and the current skin.
// Knows nothing of the scene graph; SkeletonNode owns one and draws it. Coordinates are the
// skeleton's own (origin at the feet, y up); the node's transform is applied on top.
class Skeleton {
public:
    struct Bone {
        // Local transform, relative to the parent.
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        // World transform in skeleton space: (x', y') = (a x + b y + worldX, c x + d y + worldY).
        float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    };
    struct Slot {
        std::string attachmentName;  // empty: shows nothing
        // The attachment of that name in the current skin or the default skin; null when the
        // name is empty or neither skin has it.
        const SkeletonData::RegionAttachment* attachment = nullptr;
    };
    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool empty = true;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *_data; }

    void setBonesToSetupPose();
    // Bones and slots back to the setup pose.
    void setToSetupPose();
    void updateWorldTransform();

    // False when the skeleton has no skin of that name; nothing changes then. Slots keep their
    // attachment names and show that name's attachment from the new skin.
    bool setSkin(const std::string& name);
    const SkeletonData::Skin* getSkin() const { return _skin; }

    // An empty name clears the slot. False (nothing changes) when the slot does not exist or
    // neither the current skin nor the default skin has the attachment.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    // Used by animations: an attachment the skins lack leaves the slot empty.
    void showAttachment(int slot, const std::string& attachment);

    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    const std::vector<Slot>& getSlots() const { return _slots; }

    // The four corners (x0 y0 .. x3 y3) of `slot`'s attachment in skeleton space; false when
    // the slot shows nothing.
    bool computeQuad(int slot, float out[8]) const;
    // Box around every attachment shown in the current pose.
    Bounds computeBounds() const;

private:
    const SkeletonData::RegionAttachment* resolve(int slot, const std::string& name) const;

    std::shared_ptr<const SkeletonData> _data;
    const SkeletonData::Skin* _skin = nullptr;  // null: the default skin only
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
};

}  // namespace skeletal
