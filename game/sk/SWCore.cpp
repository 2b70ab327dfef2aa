/*
 * Listens for three custom events of the core service, logs a line for each, and passes the
 * start-up values to that service. The constructor registers the listeners, so logging begins with
 * the first shared() call, even before init(); the destructor, reached through releaseShared(),
 * removes them.
 */
#include "sk/SWCore.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "sk/services/CoreService.h"
#include "sk/services/EventFields.h"

namespace sk {

namespace {

const char* const kTag = "SWCore:";
SWCore* instance = nullptr;

}  // namespace

SWCore* SWCore::shared() {
    if (!instance) instance = new SWCore();
    return instance;
}

void SWCore::releaseShared() {
    // Deleting null does nothing, so a repeated call is harmless. The pointer is cleared so that
    // the next shared() builds and registers a new object.
    delete instance;
    instance = nullptr;
}

SWCore::SWCore() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    listeners.push_back(dispatcher->addCustomEventListener(
        CoreService::kRewardGivenEvent, [this](engine::EventCustom* e) { onRewardGivenEvent(e); }));
    listeners.push_back(dispatcher->addCustomEventListener(
        CoreService::kRewardTakenEvent, [this](engine::EventCustom* e) { onRewardTakenEvent(e); }));
    listeners.push_back(dispatcher->addCustomEventListener(
        CoreService::kCustomEvent, [this](engine::EventCustom* e) { onCustomEvent(e); }));
}

SWCore::~SWCore() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listeners' lambdas hold this object's raw pointer, so they must be gone from the
    // dispatcher before it is.
    for (engine::EventListenerCustom* listener : listeners)
        dispatcher->removeEventListener(listener);
}

void SWCore::init(std::string customSecret, std::string gameName) {
    CoreService::shared().initialize(customSecret);
    // A gameName of Foo ends the text with - Foo [Android].
    const std::string referrer = std::string("Vantor") + " - " + gameName + " " + "[Android]";
    CoreService::shared().setValue(CoreService::kReferrerKey, referrer);
}

void SWCore::onRewardGivenEvent(engine::EventCustom* event) {
    EventFields fields(event);
    engine::log("%s Reward %s was given", kTag, fields.nestedText("reward", "id").c_str());
}

void SWCore::onRewardTakenEvent(engine::EventCustom* event) {
    EventFields fields(event);
    engine::log("%s Reward %s was taken", kTag, fields.nestedText("reward", "id").c_str());
}

void SWCore::onCustomEvent(engine::EventCustom* event) {
    EventFields fields(event);
    engine::log("%s Custom event arrived %s", kTag, fields.text("name").c_str());
}

}  // namespace sk
