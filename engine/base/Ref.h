#pragma once

namespace engine {

// Intrusive reference count. A new object starts at 1; the last release() deletes it.
// Objects handed out by create() are autoreleased: the pool drops that first reference at the
// end of the frame, so keep a reference (RefPtr, Vector, addChild) to anything that must live on.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

private:
    unsigned int _referenceCount = 1;
};

}  // namespace engine
