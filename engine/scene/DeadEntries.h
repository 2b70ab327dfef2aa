#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The action manager and the scheduler mark entries dead while they walk their lists and drop
// them afterwards. Dropping one can run code that comes back (a released action or timer
// function may destroy a node, whose destructor removes its own entries), so the dead are moved
// out of the list first, the rest keeping their order, and let go with `walking` set: whatever
// comes back only marks entries dead, on a list that is whole again. It tells the caller to come
// round again by setting its own flag.
template <typename Entry>
void dropDeadEntries(std::vector<std::unique_ptr<Entry>>& entries, bool& walking) {
    std::vector<std::unique_ptr<Entry>> dead;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->dead) {
            dead.push_back(std::move(entries[i]));
        } else if (kept++ != i) {
            entries[kept - 1] = std::move(entries[i]);
        }
    }
    entries.resize(kept);
    const bool was = walking;
    walking = true;
    dead.clear();
    walking = was;
}

}  // namespace engine
