/*
 * Hands out the playing animation's name by reference, so a static empty string stands in when
 * there is none.
 */
#include "skeletal/TrackEntry.h"

#include "skeletal/Animation.h"

namespace skeletal {

const std::string& TrackEntry::getAnimationName() const {
    static const std::string none;
    return _animation ? _animation->name : none;
}

}  // namespace skeletal
