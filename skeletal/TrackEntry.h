#pragma once

#include <string>

namespace skeletal {

class Animation;

// What plays on a skeleton's track. setAnimation hands out a pointer to it that stays valid
// while the node lives; after the next setAnimation it describes the new animation.
class TrackEntry {
public:
    const Animation* getAnimation() const { return _animation; }
    const std::string& getAnimationName() const;
    bool getLoop() const { return _loop; }
    // Seconds into the animation (wraps for a looping one).
    float getTime() const { return _time; }
    // A non-looping animation that reached its end and holds its last pose.
    bool isComplete() const { return _complete; }

private:
    friend class SkeletonNode;

    const Animation* _animation = nullptr;
    bool _loop = false;
    float _time = 0;
    bool _complete = false;
};

}  // namespace skeletal
