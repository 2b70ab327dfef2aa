/*
 * Holds one character's pose over shared, read-only skeleton data. Bones and slots run parallel to
 * the arrays in that data, so one index serves both. Local bone values go through
 * updateWorldTransform into world matrices, which computeQuad and computeBounds apply to
 * attachment corners; after a local change, updateWorldTransform must run before either shows it.
 * Each slot keeps an attachment name beside the pointer it resolves to, so a skin change can
 * resolve the names again.
 */
#include "skeletal/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace skeletal {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // The arrays are sized first because the setup pose writes into them by index.
    _bones.resize(_data->bones.size());
    _slots.resize(_data->slots.size());
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setBonesToSetupPose() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SkeletonData::BoneData& setup = _data->bones[i];
        Bone& bone = _bones[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
}

// Leaves the current skin in place, so the setup names are resolved in it first.
void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    for (size_t i = 0; i < _slots.size(); ++i) {
        showAttachment(static_cast<int>(i), _data->slots[i].attachment);
    }
}

void Skeleton::updateWorldTransform() {
    // One forward pass is enough: the parser refuses a bone listed before its parent, so the
    // parent's world values are already up to date here.
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        float cosR = std::cos(bone.rotation * kDegToRad);
        float sinR = std::sin(bone.rotation * kDegToRad);
        // Rotation times scale. At 90 degrees and scale 1 this is la 0, lb -1, lc 1, ld 0, which
        // turns (1, 0) into (0, 1).
        float la = cosR * bone.scaleX, lb = -sinR * bone.scaleY;
        float lc = sinR * bone.scaleX, ld = cosR * bone.scaleY;
        int parentIndex = _data->bones[i].parent;
        if (parentIndex < 0) {
            bone.a = la;
            bone.b = lb;
            bone.c = lc;
            bone.d = ld;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const Bone& p = _bones[parentIndex];
        // Parent matrix times local matrix. Under a parent at (10, 0) turned by 90 degrees, a
        // child at (5, 0) lands at (10, 5).
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
}

// The current skin wins over the default one, so a skin needs only the attachments it changes. The
// result points into _data, which this object keeps alive.
const SkeletonData::RegionAttachment* Skeleton::resolve(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (_skin) {
        if (const SkeletonData::RegionAttachment* found = _skin->find(slot, name)) return found;
    }
    return _data->getDefaultSkin()->find(slot, name);
}

bool Skeleton::setSkin(const std::string& name) {
    const SkeletonData::Skin* skin = _data->findSkin(name);
    if (!skin) return false;
    // Null for the default skin spares resolve a second search of the same tables.
    _skin = skin == _data->getDefaultSkin() ? nullptr : skin;
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].attachment = resolve(static_cast<int>(i), _slots[i].attachmentName);
    }
    return true;
}

bool Skeleton::setAttachment(const std::string& slot, const std::string& attachment) {
    int index = _data->findSlot(slot);
    if (index < 0) return false;
    if (attachment.empty()) {
        showAttachment(index, attachment);
        return true;
    }
    // Resolved before anything is written, so a failure leaves the slot as it was.
    const SkeletonData::RegionAttachment* found = resolve(index, attachment);
    if (!found) return false;
    _slots[index].attachmentName = attachment;
    _slots[index].attachment = found;
    return true;
}

// The name is kept even when it resolves to null, so a later setSkin can make the attachment
// appear.
void Skeleton::showAttachment(int slot, const std::string& attachment) {
    Slot& s = _slots[slot];
    if (s.attachmentName != attachment) s.attachmentName = attachment;
    s.attachment = resolve(slot, attachment);
}

// The slot must be a valid index. When the result is false, out is left untouched.
bool Skeleton::computeQuad(int slot, float out[8]) const {
    const SkeletonData::RegionAttachment* a = _slots[slot].attachment;
    if (!a) return false;
    const Bone& bone = _bones[_data->slots[slot].bone];
    for (int i = 0; i < 4; ++i) {
        float x = a->corners[i * 2], y = a->corners[i * 2 + 1];
        out[i * 2] = bone.a * x + bone.b * y + bone.worldX;
        out[i * 2 + 1] = bone.c * x + bone.d * y + bone.worldY;
    }
    return true;
}

Skeleton::Bounds Skeleton::computeBounds() const {
    Bounds bounds;
    float quad[8];
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (!computeQuad(static_cast<int>(i), quad)) continue;
        for (int k = 0; k < 4; ++k) {
            float x = quad[k * 2], y = quad[k * 2 + 1];
            // The first corner seeds the box. Starting from the zeros would stretch a quad
            // spanning 20 to 30 back to 0.
            if (bounds.empty) {
                bounds.minX = bounds.maxX = x;
                bounds.minY = bounds.maxY = y;
                bounds.empty = false;
            } else {
                bounds.minX = std::min(bounds.minX, x);
                bounds.maxX = std::max(bounds.maxX, x);
                bounds.minY = std::min(bounds.minY, y);
                bounds.maxY = std::max(bounds.maxY, y);
            }
        }
    }
    return bounds;
}

}  // namespace skeletal
