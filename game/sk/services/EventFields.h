#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {
class EventCustom;
}

namespace sk {

// Reads the texts of a service event's payload. The services send maps; anything else, or a
// missing element, reads as absent so that a handler can log what it has and go on.
class EventFields {
public:
    explicit EventFields(engine::EventCustom* event);

    bool has(const char* key) const;
    // The element's text, or "(missing)" when absent.
    std::string text(const char* key) const;
    // An element inside a map element ("reward" -> "id"); absent when either is missing.
    bool hasNested(const char* outer, const char* inner) const;
    std::string nestedText(const char* outer, const char* inner) const;

    static constexpr const char* kMissing = "(missing)";

private:
    const engine::Value* find(const char* key) const;
    const engine::Value* findNested(const char* outer, const char* inner) const;

    const engine::ValueMap* _map = nullptr;
};

}  // namespace sk
