#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects waiting for their creation reference to be dropped. The Director drains the pool
// once per frame, after drawing. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining wait for the
    // next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

}  // namespace engine
