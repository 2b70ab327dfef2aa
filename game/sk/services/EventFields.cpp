/*
 * Looks up elements by key in the map a custom event carries. The constructor keeps a pointer to
 * that map, or null, and the public methods go through find or findNested, where null stands for
 * absent. The map is not copied, so an object must not outlive the event's payload.
 */
#include "sk/services/EventFields.h"

#include "engine/events/EventCustom.h"

namespace sk {

EventFields::EventFields(engine::EventCustom* event) {
    if (!event) return;
    const engine::Value* payload = event->getUserData();
    if (payload && payload->getType() == engine::Value::Type::MAP) _map = &payload->asValueMap();
}

const engine::Value* EventFields::find(const char* key) const {
    if (!_map) return nullptr;
    auto it = _map->find(key);
    // A key sent with a null value counts as absent too.
    if (it == _map->end() || it->second.isNull()) return nullptr;
    return &it->second;
}

const engine::Value* EventFields::findNested(const char* outer, const char* inner) const {
    const engine::Value* map = find(outer);
    // When the outer element is, say, a plain string, the inner one is absent.
    if (!map || map->getType() != engine::Value::Type::MAP) return nullptr;
    auto it = map->asValueMap().find(inner);
    if (it == map->asValueMap().end() || it->second.isNull()) return nullptr;
    return &it->second;
}

bool EventFields::has(const char* key) const {
    return find(key) != nullptr;
}

std::string EventFields::text(const char* key) const {
    const engine::Value* v = find(key);
    return v ? v->asString() : std::string(kMissing);
}

bool EventFields::hasNested(const char* outer, const char* inner) const {
    return findNested(outer, inner) != nullptr;
}

std::string EventFields::nestedText(const char* outer, const char* inner) const {
    const engine::Value* v = findNested(outer, inner);
    return v ? v->asString() : std::string(kMissing);
}

}  // namespace sk
