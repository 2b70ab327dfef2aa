/*
 * Turns skeleton JSON into SkeletonData: names become indices, lengths are scaled, and attachments
 * become ready-made corner and texture coordinate arrays. SkeletonData::parse owns the JSON tree
 * and runs a Parser over it, whose steps have a fixed order because later sections look up names
 * that earlier ones registered. Bones, slots, skins, events and animations each have a map from
 * name to position, which also exposes duplicates. The first fault ends the run through the shared
 * error text, and the half-built data is dropped. The find methods serve the parser as well as
 * later callers.
 */
#include "skeletal/SkeletonData.h"

#include <cjson/cJSON.h>

#include <cmath>

#include "skeletal/JsonReader.h"

// Sections: lookups; parser (skeleton, bones, slots, skins, events, animations).

namespace skeletal {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Position 0 is a valid result, so callers must test for a negative value, not for zero.
template <typename Map>
int indexIn(const Map& map, const std::string& name) {
    auto found = map.find(name);
    return found == map.end() ? -1 : found->second;
}

// Reads exactly eight hex digits, in either case, as red, green, blue and alpha: "ff8000FF" gives
// 255, 128, 0, 255. A bad digit can leave rgba partly written, so it may be used only after a true
// result.
bool parseColor(const std::string& text, uint8_t rgba[4]) {
    if (text.size() != 8) return false;
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        for (int j = 0; j < 2; ++j) {
            char c = text[i * 2 + j];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            // The first digit ends up as the high half of the byte: "80" gives 8, then 8 * 16 + 0
            // = 128.
            value = value * 16 + digit;
        }
        rgba[i] = static_cast<uint8_t>(value);
    }
    return true;
}

// Expects position and size to be scaled already, since it never sees the scale. Doing this once
// at load leaves only the bone's matrix to apply for each pose.
void computeCorners(SkeletonData::RegionAttachment& a, const Atlas::Region& region) {
    float c = std::cos(a.rotation * kDegToRad);
    float s = std::sin(a.rotation * kDegToRad);
    // Half sizes, because (x, y) is the centre of the attachment. Width 40 with scaleX 2 gives hw
    // 40, so the picture spans 80. A negative scaleX swaps left and right while the texture
    // coordinates stay put, which mirrors the picture.
    float hw = a.width * 0.5f * a.scaleX;
    float hh = a.height * 0.5f * a.scaleY;
    // Bottom left, bottom right, top right, top left, with y up. The texture coordinates below
    // must keep the same order.
    const float local[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
    for (int i = 0; i < 4; ++i) {
        float lx = local[i * 2];
        float ly = local[i * 2 + 1];
        // Rotates about the centre, then moves. With hw 20, hh 10, a turn of 90 degrees and centre
        // (100, 0), the corner (-20, -10) lands at (110, -20).
        a.corners[i * 2] = a.x + c * lx - s * ly;
        a.corners[i * 2 + 1] = a.y + s * lx + c * ly;
    }
    // v grows downwards in the page, y upwards in the bone.
    const float uvs[8] = {region.u0, region.v1, region.u1, region.v1,
                          region.u1, region.v0, region.u0, region.v0};
    for (int i = 0; i < 8; ++i) a.uvs[i] = uvs[i];
}

}  // namespace

// Walks one skeleton file. Each step returns false at the first fault, recorded in `reader`.
class SkeletonData::Parser {
public:
    Parser(SkeletonData& data, const Atlas& atlas, float scale, std::string& error)
        : _data(data), _atlas(atlas), _scale(scale), _reader(error) {}

    bool run(const cJSON* root) {
        if (!cJSON_IsObject(root)) return _reader.fail("not a JSON object");
        // The chain stops at the first false, so no step works on tables that an earlier one left
        // incomplete.
        return header(root) && bones(root) && slots(root) && skins(root) && events(root) &&
               animations(root);
    }

private:
    bool header(const cJSON* root) {
        const cJSON* skeleton = nullptr;
        if (!_reader.optionalObject(root, "skeleton", skeleton, "file")) return false;
        // The whole section is optional; without it the name and size keep their defaults.
        if (!skeleton) return true;
        int version = 1;
        if (!_reader.string(skeleton, "name", "", _data.name, "skeleton") ||
            !_reader.integer(skeleton, "version", 1, version, "skeleton") ||
            !_reader.number(skeleton, "width", 0.0f, _data.width, "skeleton") ||
            !_reader.number(skeleton, "height", 0.0f, _data.height, "skeleton")) {
            return false;
        }
        // A file that gives no version counts as version 1.
        if (version != 1) return _reader.fail("unknown format version " + std::to_string(version));
        _data.width *= _scale;
        _data.height *= _scale;
        return true;
    }

    bool bones(const cJSON* root) {
        const cJSON* list = nullptr;
        if (!_reader.optionalArray(root, "bones", list, "file")) return false;
        if (!list || cJSON_GetArraySize(list) == 0) return _reader.fail("no bones");
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, list) {
            SkeletonData::BoneData bone;
            // The position identifies the bone in messages until its name is read, so the third
            // entry is "bone 2" at first.
            std::string where = "bone " + std::to_string(_data.bones.size());
            if (!cJSON_IsObject(item)) return _reader.fail(where + " is not an object");
            if (!_reader.requiredString(item, "name", bone.name, where)) return false;
            where = "bone '" + bone.name + "'";
            std::string parent;
            if (!_reader.string(item, "parent", "", parent, where) ||
                !_reader.number(item, "x", 0.0f, bone.x, where) ||
                !_reader.number(item, "y", 0.0f, bone.y, where) ||
                !_reader.number(item, "rotation", 0.0f, bone.rotation, where) ||
                !_reader.number(item, "scaleX", 1.0f, bone.scaleX, where) ||
                !_reader.number(item, "scaleY", 1.0f, bone.scaleY, where) ||
                !_reader.number(item, "length", 0.0f, bone.length, where)) {
                return false;
            }
            if (parent.empty()) {
                // Only the first bone may lack a parent, so a skeleton has exactly one root and it
                // sits at index 0.
                if (!_data.bones.empty()) return _reader.fail(where + " has no parent");
            } else {
                // The lookup runs before this bone is registered below, so a bone naming itself as
                // parent fails too. As a result a parent's index is smaller than its child's,
                // which Skeleton::updateWorldTransform relies on.
                bone.parent = _data.findBone(parent);
                if (bone.parent < 0) {
                    return _reader.fail(where + " has parent '" + parent +
                                        "' that is not listed before it");
                }
            }
            // Only lengths take the scale; rotation and the bone's own scale factors do not depend
            // on the unit.
            bone.x *= _scale;
            bone.y *= _scale;
            bone.length *= _scale;
            // This is the position push_back will fill, so registering and pushing must stay
            // paired. A repeated name is caught before the bone is stored.
            int index = static_cast<int>(_data.bones.size());
            if (!_data._boneIndex.emplace(bone.name, index).second) {
                return _reader.fail(where + " is listed twice");
            }
            _data.bones.push_back(std::move(bone));
        }
        return true;
    }

    bool slots(const cJSON* root) {
        const cJSON* list = nullptr;
        if (!_reader.optionalArray(root, "slots", list, "file")) return false;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, list) {
            SkeletonData::SlotData slot;
            std::string where = "slot " + std::to_string(_data.slots.size());
            if (!cJSON_IsObject(item)) return _reader.fail(where + " is not an object");
            if (!_reader.requiredString(item, "name", slot.name, where)) return false;
            where = "slot '" + slot.name + "'";
            std::string bone, color;
            // The setup attachment is kept as a bare name, since the skins that could resolve it
            // are read later. The default colour is opaque white.
            if (!_reader.requiredString(item, "bone", bone, where) ||
                !_reader.string(item, "attachment", "", slot.attachment, where) ||
                !_reader.string(item, "color", "ffffffff", color, where)) {
                return false;
            }
            // The slot stores the bone's index, so drawing needs no lookup by name.
            slot.bone = _data.findBone(bone);
            if (slot.bone < 0) return _reader.fail(where + " has unknown bone '" + bone + "'");
            uint8_t rgba[4];
            if (!parseColor(color, rgba)) return _reader.fail(where + " has a bad colour");
            slot.r = rgba[0];
            slot.g = rgba[1];
            slot.b = rgba[2];
            slot.a = rgba[3];
            int index = static_cast<int>(_data.slots.size());
            if (!_data._slotIndex.emplace(slot.name, index).second) {
                return _reader.fail(where + " is listed twice");
            }
            _data.slots.push_back(std::move(slot));
        }
        return true;
    }

    bool skins(const cJSON* root) {
        const cJSON* map = nullptr;
        if (!_reader.optionalObject(root, "skins", map, "file")) return false;
        // The default skin takes index 0 even when the file has no skins, so a lookup that falls
        // back to it has tables to search.
        _data.skins.resize(1);
        _data.skins[0].name = "default";
        // Each skin gets one table per slot, even if it stays empty, so its tables can be indexed
        // with any valid slot. The slot list must therefore be complete by now.
        _data.skins[0].slots.resize(_data.slots.size());
        _data._skinIndex.emplace("default", 0);
        const cJSON* skinItem = nullptr;
        cJSON_ArrayForEach(skinItem, map) {
            std::string skinName = skinItem->string ? skinItem->string : "";
            std::string where = "skin '" + skinName + "'";
            if (skinName.empty()) return _reader.fail("a skin has no name");
            if (!cJSON_IsObject(skinItem)) return _reader.fail(where + " is not an object");
            int skinIndex = indexIn(_data._skinIndex, skinName);
            // "default" is registered above, so its first entry in the file finds index 0, and
            // _defaultSeen tells that entry from a second one. An index above 0 can only come from
            // an earlier entry of the same name.
            if (skinIndex > 0 || (skinIndex == 0 && _defaultSeen)) {
                return _reader.fail(where + " is listed twice");
            }
            // A new skin needs its own set of slot tables before attachments are stored in it.
            if (skinIndex < 0) {
                skinIndex = static_cast<int>(_data.skins.size());
                _data.skins.emplace_back();
                _data.skins.back().name = skinName;
                _data.skins.back().slots.resize(_data.slots.size());
                _data._skinIndex.emplace(skinName, skinIndex);
            } else {
                _defaultSeen = true;
            }
            const cJSON* slotItem = nullptr;
            cJSON_ArrayForEach(slotItem, skinItem) {
                std::string slotName = slotItem->string ? slotItem->string : "";
                // cJSON keeps repeated keys, so a slot that appears twice in one skin adds to the
                // same table. Only a repeated attachment name is refused.
                int slot = _data.findSlot(slotName);
                if (slot < 0) return _reader.fail(where + " names unknown slot '" + slotName + "'");
                if (!cJSON_IsObject(slotItem)) {
                    return _reader.fail(where + " slot '" + slotName + "' is not an object");
                }
                const cJSON* attachmentItem = nullptr;
                cJSON_ArrayForEach(attachmentItem, slotItem) {
                    if (!attachment(attachmentItem, skinIndex, slot, where)) return false;
                }
            }
        }
        return true;
    }

    // Builds one attachment completely, from its atlas region to its corners, before storing it
    // under the given skin and slot. Nothing in it refers back to the atlas, because the texture
    // coordinates are copied.
    bool attachment(const cJSON* item, int skinIndex, int slot, const std::string& skinWhere) {
        SkeletonData::RegionAttachment a;
        a.name = item->string ? item->string : "";
        std::string where = skinWhere + " attachment '" + a.name + "'";
        if (a.name.empty()) return _reader.fail(skinWhere + " has an attachment without name");
        if (!cJSON_IsObject(item)) return _reader.fail(where + " is not an object");
        std::string regionName;
        // The region defaults to the attachment's own name: an attachment "head" needs no "region"
        // key when the atlas has a region "head".
        if (!_reader.string(item, "region", a.name, regionName, where)) return false;
        const Atlas::Region* region = _atlas.findRegion(regionName);
        if (!region) return _reader.fail(where + " uses unknown region '" + regionName + "'");
        // The size defaults to the region's size in pixels, so a region 64 wide at a file scale of
        // 0.5 gives a width of 32 after the scaling below.
        if (!_reader.number(item, "x", 0.0f, a.x, where) ||
            !_reader.number(item, "y", 0.0f, a.y, where) ||
            !_reader.number(item, "rotation", 0.0f, a.rotation, where) ||
            !_reader.number(item, "scaleX", 1.0f, a.scaleX, where) ||
            !_reader.number(item, "scaleY", 1.0f, a.scaleY, where) ||
            !_reader.number(item, "width", static_cast<float>(region->width), a.width, where) ||
            !_reader.number(item, "height", static_cast<float>(region->height), a.height, where)) {
            return false;
        }
        // Mirroring is done with a negative scaleX or scaleY, not with a negative size.
        if (a.width <= 0 || a.height <= 0) return _reader.fail(where + " has no size");
        a.x *= _scale;
        a.y *= _scale;
        a.width *= _scale;
        a.height *= _scale;
        // Must follow the scaling above, or the corners would stay in the file's units.
        computeCorners(a, *region);
        // The key is copied out first because the attachment is moved away in the same call that
        // needs it.
        std::string name = a.name;
        auto& table = _data.skins[skinIndex].slots[slot];
        if (!table.emplace(name, std::move(a)).second) {
            return _reader.fail(where + " is listed twice");
        }
        return true;
    }

    // Passes the event's current values as fallbacks, so it serves both declarations and keys. If
    // an event is declared with int 3 and a key gives only float 2, that key's event carries int 3
    // and float 2.
    bool eventData(const cJSON* item, Event& event, const std::string& where) {
        return _reader.integer(item, "int", event.intValue, event.intValue, where) &&
               _reader.number(item, "float", event.floatValue, event.floatValue, where) &&
               _reader.string(item, "string", event.stringValue, event.stringValue, where);
    }

    bool events(const cJSON* root) {
        const cJSON* map = nullptr;
        if (!_reader.optionalObject(root, "events", map, "file")) return false;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, map) {
            Event event;
            event.name = item->string ? item->string : "";
            std::string where = "event '" + event.name + "'";
            if (event.name.empty()) return _reader.fail("an event has no name");
            if (!cJSON_IsObject(item)) return _reader.fail(where + " is not an object");
            // The values read here become the defaults for each key that raises this event.
            if (!eventData(item, event, where)) return false;
            int index = static_cast<int>(_data.events.size());
            if (!_data._eventIndex.emplace(event.name, index).second) {
                return _reader.fail(where + " is listed twice");
            }
            _data.events.push_back(std::move(event));
        }
        return true;
    }

    // Reads the time of one key and checks the ascending order.
    bool keyTime(const cJSON* key, float previous, float& time, const std::string& where) {
        // Equal times pass, so 0.2, 0.2, 0.5 is a valid order but 0.5, 0.2 is not. Callers start
        // with a previous time of 0 and must pass on each accepted time themselves.
        if (!cJSON_IsObject(key)) return _reader.fail(where + " has a key that is not an object");
        if (!_reader.number(key, "time", 0.0f, time, where)) return false;
        if (time < 0) return _reader.fail(where + " has a key before time 0");
        if (time < previous) return _reader.fail(where + " has keys out of time order");
        // Collects the last key time over all timelines of the animation, for the duration checks
        // in animations.
        _latest = std::fmax(_latest, time);
        return true;
    }

    // Reads one property of one bone. An absent list succeeds and adds no timeline.
    bool boneTimeline(const cJSON* keys, int bone, Animation::BoneProperty property,
                      Animation& animation, const std::string& where) {
        if (!keys) return true;
        Animation::BoneTimeline timeline;
        timeline.bone = bone;
        timeline.property = property;
        float previous = 0;
        const cJSON* key = nullptr;
        cJSON_ArrayForEach(key, keys) {
            Animation::BoneKey k;
            if (!keyTime(key, previous, k.time, where)) return false;
            previous = k.time;
            bool ok = true;
            // A rotation has a single value, which is stored in x; y keeps its default.
            if (property == Animation::BoneProperty::Rotate) {
                ok = _reader.number(key, "angle", 0.0f, k.x, where);
            } else {
                // A coordinate left out takes the neutral value: a scale key with only "y": 2 has
                // x 1, and a translate key with only "y": 2 has x 0.
                float identity = property == Animation::BoneProperty::Scale ? 1.0f : 0.0f;
                ok = _reader.number(key, "x", identity, k.x, where) &&
                     _reader.number(key, "y", identity, k.y, where);
            }
            std::string curve;
            if (!ok || !_reader.string(key, "curve", "linear", curve, where)) return false;
            if (curve != "linear" && curve != "stepped") {
                return _reader.fail(where + " has unknown curve '" + curve + "'");
            }
            k.stepped = curve == "stepped";
            // Translations are lengths and follow the file scale; angles and scale factors do not.
            if (property == Animation::BoneProperty::Translate) {
                k.x *= _scale;
                k.y *= _scale;
            }
            timeline.keys.push_back(k);
        }
        // An empty list is dropped, so a stored bone timeline has at least one key.
        if (!timeline.keys.empty()) animation.boneTimelines.push_back(std::move(timeline));
        return true;
    }

    bool animationBones(const cJSON* map, Animation& animation, const std::string& where) {
        const cJSON* boneItem = nullptr;
        cJSON_ArrayForEach(boneItem, map) {
            std::string boneName = boneItem->string ? boneItem->string : "";
            int bone = _data.findBone(boneName);
            std::string boneWhere = where + " bone '" + boneName + "'";
            if (bone < 0) return _reader.fail(where + " animates unknown bone '" + boneName + "'");
            if (!cJSON_IsObject(boneItem)) return _reader.fail(boneWhere + " is not an object");
            const cJSON *rotate = nullptr, *translate = nullptr, *scale = nullptr;
            // All three lists are checked for their type before the first timeline is built. The
            // timelines of one bone are then added in the order rotate, translate, scale.
            if (!_reader.optionalArray(boneItem, "rotate", rotate, boneWhere) ||
                !_reader.optionalArray(boneItem, "translate", translate, boneWhere) ||
                !_reader.optionalArray(boneItem, "scale", scale, boneWhere) ||
                !boneTimeline(rotate, bone, Animation::BoneProperty::Rotate, animation,
                              boneWhere + " rotate") ||
                !boneTimeline(translate, bone, Animation::BoneProperty::Translate, animation,
                              boneWhere + " translate") ||
                !boneTimeline(scale, bone, Animation::BoneProperty::Scale, animation,
                              boneWhere + " scale")) {
                return false;
            }
        }
        return true;
    }

    // One skin having the attachment is enough, because the skin can change while the animation
    // stays the same. If the skins in use lack it, Skeleton::showAttachment leaves the slot empty.
    bool knownAttachment(int slot, const std::string& name) const {
        for (const SkeletonData::Skin& skin : _data.skins) {
            if (skin.slots[slot].count(name)) return true;
        }
        return false;
    }

    bool animationSlots(const cJSON* map, Animation& animation, const std::string& where) {
        const cJSON* slotItem = nullptr;
        cJSON_ArrayForEach(slotItem, map) {
            std::string slotName = slotItem->string ? slotItem->string : "";
            int slot = _data.findSlot(slotName);
            std::string slotWhere = where + " slot '" + slotName + "'";
            if (slot < 0) return _reader.fail(where + " animates unknown slot '" + slotName + "'");
            if (!cJSON_IsObject(slotItem)) return _reader.fail(slotWhere + " is not an object");
            const cJSON* keys = nullptr;
            if (!_reader.optionalArray(slotItem, "attachment", keys, slotWhere)) return false;
            Animation::SlotTimeline timeline;
            timeline.slot = slot;
            float previous = 0;
            const cJSON* key = nullptr;
            cJSON_ArrayForEach(key, keys) {
                Animation::AttachmentKey k;
                if (!keyTime(key, previous, k.time, slotWhere) ||
                    !_reader.string(key, "name", "", k.name, slotWhere)) {
                    return false;
                }
                previous = k.time;
                // An empty name is a valid key: it makes the slot show nothing from that time on.
                if (!k.name.empty() && !knownAttachment(slot, k.name)) {
                    return _reader.fail(slotWhere + " shows unknown attachment '" + k.name + "'");
                }
                timeline.keys.push_back(std::move(k));
            }
            // As with bones, a slot without keys leaves no timeline behind.
            if (!timeline.keys.empty()) animation.slotTimelines.push_back(std::move(timeline));
        }
        return true;
    }

    // Makes one complete event per key, in time order. Events with equal times keep their order in
    // the file.
    bool animationEvents(const cJSON* list, Animation& animation, const std::string& where) {
        float previous = 0;
        const cJSON* key = nullptr;
        cJSON_ArrayForEach(key, list) {
            float time = 0;
            std::string name;
            if (!keyTime(key, previous, time, where + " events") ||
                !_reader.requiredString(key, "name", name, where + " event")) {
                return false;
            }
            previous = time;
            const Event* declared = _data.findEvent(name);
            if (!declared) return _reader.fail(where + " raises undeclared event '" + name + "'");
            // Works on a copy, so values given in the key change this occurrence and not the
            // declaration.
            Event event = *declared;
            event.time = time;
            if (!eventData(key, event, where + " event '" + name + "'")) return false;
            animation.events.push_back(std::move(event));
        }
        return true;
    }

    bool animations(const cJSON* root) {
        const cJSON* map = nullptr;
        if (!_reader.optionalObject(root, "animations", map, "file")) return false;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, map) {
            Animation animation;
            animation.name = item->string ? item->string : "";
            std::string where = "animation '" + animation.name + "'";
            if (animation.name.empty()) return _reader.fail("an animation has no name");
            if (!cJSON_IsObject(item)) return _reader.fail(where + " is not an object");
            // Cleared for each animation; otherwise the last key of an earlier one would count
            // towards this one's duration.
            _latest = 0;
            const cJSON *bones = nullptr, *slots = nullptr, *events = nullptr;
            float duration = -1;
            // The key readers come last in this chain, and together they leave the animation's
            // last key time in _latest.
            if (!_reader.number(item, "duration", -1.0f, duration, where) ||
                !_reader.optionalObject(item, "bones", bones, where) ||
                !_reader.optionalObject(item, "slots", slots, where) ||
                !_reader.optionalArray(item, "events", events, where) ||
                !animationBones(bones, animation, where) ||
                !animationSlots(slots, animation, where) ||
                !animationEvents(events, animation, where)) {
                return false;
            }
            // Without a duration the animation ends at its last key: keys up to 0.8 give 0.8. With
            // no keys either, the value is 0 and the next check refuses the animation.
            if (!cJSON_GetObjectItemCaseSensitive(item, "duration")) duration = _latest;
            if (!(duration > 0)) return _reader.fail(where + " has no duration");
            // A key exactly at the end is allowed. With a duration of 0.5, a key at 0.5 passes and
            // one at 0.8 fails.
            if (_latest > duration) return _reader.fail(where + " has keys after its duration");
            for (const Event& event : animation.events) {
                // keyTime has already refused negative times, so this catches events at exactly 0.
                if (event.time <= 0) {
                    return _reader.fail(where + " raises '" + event.name + "' at time 0");
                }
            }
            animation.duration = duration;
            int index = static_cast<int>(_data.animations.size());
            if (!_data._animationIndex.emplace(animation.name, index).second) {
                return _reader.fail(where + " is listed twice");
            }
            _data.animations.push_back(std::move(animation));
        }
        return true;
    }

    SkeletonData& _data;
    const Atlas& _atlas;
    float _scale;
    JsonReader _reader;
    // Set once the file's own "default" skin has been met.
    bool _defaultSeen = false;
    // Time of the last key read so far in the current animation, in seconds.
    float _latest = 0;
};

// An index outside the table gives null, like an unknown name. The result points at a map value,
// which stays in place while the entry exists, so a Skeleton can keep it for as long as it holds
// the data.
const SkeletonData::RegionAttachment* SkeletonData::Skin::find(
    int slot, const std::string& attachment) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    auto found = slots[slot].find(attachment);
    return found == slots[slot].end() ? nullptr : &found->second;
}

int SkeletonData::findBone(const std::string& name) const {
    return indexIn(_boneIndex, name);
}
int SkeletonData::findSlot(const std::string& name) const {
    return indexIn(_slotIndex, name);
}

// The pointer leads into the skins vector and would dangle if that vector grew, so it should be
// kept only once parsing is over. The same holds for findAnimation and findEvent with their
// vectors.
const SkeletonData::Skin* SkeletonData::findSkin(const std::string& name) const {
    int index = indexIn(_skinIndex, name);
    return index < 0 ? nullptr : &skins[index];
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    int index = indexIn(_animationIndex, name);
    return index < 0 ? nullptr : &animations[index];
}

const Event* SkeletonData::findEvent(const std::string& name) const {
    int index = indexIn(_eventIndex, name);
    return index < 0 ? nullptr : &events[index];
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const Atlas& atlas,
                                                  float scale, std::string& error) {
    // Needed because the reader keeps the first message it finds: old text in the string would
    // hide the real fault.
    error.clear();
    // Written as a negated comparison so that NaN fails as well; the second test catches infinity.
    if (!(scale > 0) || !std::isfinite(scale)) {
        error = "scale must be positive";
        return nullptr;
    }
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    if (!root) {
        error = "not valid JSON";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    bool ok = Parser(*data, atlas, scale, error).run(root);
    // The tree can go on success and failure alike, because the data holds its own copies of the
    // strings and numbers.
    cJSON_Delete(root);
    if (!ok) return nullptr;
    return data;
}

}  // namespace skeletal
