/*
 * Builds the listener with its name and callback set, then autoreleases it, so a caller keeps it
 * by retaining or registering it.
 */
#include "engine/events/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom();
    l->_eventName = eventName;
    l->_callback = std::move(callback);
    l->autorelease();
    return l;
}

}  // namespace engine
