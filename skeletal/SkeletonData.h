#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "skeletal/Animation.h"
#include "skeletal/Atlas.h"
#include "skeletal/Event.h"

namespace skeletal {

// Everything read from one skeleton file at one scale, resolved against its atlas. Immutable
// after parse(); instances share it through a shared_ptr (see SkeletonCache).
class SkeletonData {
public:
    struct BoneData {
        std::string name;
        int parent = -1;  // always a lower index
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
    };
    struct SlotData {
        std::string name;
        int bone = 0;
        std::string attachment;  // setup attachment name; empty: none
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    struct RegionAttachment {
        std::string name;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
        // Corners in the bone's space, counter-clockwise from bottom-left: x0 y0 x1 y1 ...
        float corners[8] = {};
        // Texture coordinates of the same corners.
        float uvs[8] = {};
    };
    struct Skin {
        std::string name;
        // One table per slot of the skeleton, keyed by attachment name.
        std::vector<std::unordered_map<std::string, RegionAttachment>> slots;

        const RegionAttachment* find(int slot, const std::string& attachment) const;
    };

    // Returns null and fills `error` when the text is not a valid skeleton for `atlas`. Every
    // position and size is multiplied by `scale`.
    static std::shared_ptr<SkeletonData> parse(const std::string& text, const Atlas& atlas,
                                               float scale, std::string& error);

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    // Null when absent. The default skin is never null.
    const Skin* findSkin(const std::string& name) const;
    const Skin* getDefaultSkin() const { return &skins[0]; }
    const Animation* findAnimation(const std::string& name) const;
    const Event* findEvent(const std::string& name) const;

    std::string name;
    float width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // skins[0] is the default skin
    std::vector<Event> events;
    std::vector<Animation> animations;
    // The atlas page; null for data parsed without a picture (tests, fuzzing).
    engine::RefPtr<engine::Texture> texture;

private:
    class Parser;
    friend class Parser;

    std::unordered_map<std::string, int> _boneIndex;
    std::unordered_map<std::string, int> _slotIndex;
    std::unordered_map<std::string, int> _skinIndex;
    std::unordered_map<std::string, int> _animationIndex;
    std::unordered_map<std::string, int> _eventIndex;
};

}  // namespace skeletal
