#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
}  // namespace engine

namespace sk {

// Starts the core service and writes a "SWCore:" log line for each of its events (reward
// given, reward taken, custom event), which it hears through the engine's custom events.
// Main thread only.
class SWCore {
public:
    static SWCore* shared();
    static void releaseShared();

    virtual ~SWCore();

    // The secret stays inside the core service; it is never logged or stored in a file.
    void init(std::string customSecret, std::string gameName);

    virtual void onRewardGivenEvent(engine::EventCustom* event);
    virtual void onRewardTakenEvent(engine::EventCustom* event);
    virtual void onCustomEvent(engine::EventCustom* event);

protected:
    SWCore();

private:
    // Retained: an engine reset may drop the listeners before this object goes.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners;
};

}  // namespace sk
