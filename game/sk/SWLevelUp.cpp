/*
 * Wraps the level progress service in calls that take a plain level index. init() builds one world
 * with a score, registers it with the service and adds the levels to it; the other methods look up
 * the world or a level and let the service do the work. Methods taking an index first pass
 * checkIndex(), then cope with a missing level, so a bad call ends in a default value or no
 * change.
 */
#include "sk/SWLevelUp.h"

#include <memory>

#include "engine/base/Log.h"
#include "sk/services/LevelProgressService.h"

namespace sk {

namespace {

const char* const kTag = "SWLevelUp:";
const char* const kWorldId = "GlobalWorld";
// init() gives this id to the world's score and to the level template alike, so scoreOf() can
// search either with the same key.
const char* const kScoreId = "Score";
const char* const kGateId = "LevelGate";

SWLevelUp* instance = nullptr;

using Service = LevelProgressService;

Service::World* worldOfService() {
    // A borrowed pointer that does not keep the world alive, so it is fetched anew for each
    // operation and not stored.
    return Service::shared().world().get();
}

// Valid indexes have been checked against levelCount; the world may still lack the level if
// the service was reset behind our back, so every caller copes with null.
Service::World* levelAt(long long index) {
    Service::World* world = worldOfService();
    return world ? world->innerWorldAt(static_cast<size_t>(index)) : nullptr;
}

const Service::Score* scoreOf(const Service::World* world) {
    return world ? world->findScore(kScoreId) : nullptr;
}

}  // namespace

SWLevelUp* SWLevelUp::shared() {
    if (!instance) instance = new SWLevelUp();
    return instance;
}

void SWLevelUp::releaseShared() {
    delete instance;
    instance = nullptr;
}

SWLevelUp::~SWLevelUp() = default;

bool SWLevelUp::checkIndex(long long index, const char* operation) const {
    // The wide signed parameter keeps both callers' index types intact: an int of -1 stays
    // negative and an unsigned 4294967295 does not turn into -1. With 10 levels, 0 to 9 pass and
    // 10 is refused.
    if (index >= 0 && index < static_cast<long long>(levelCount)) return true;
    engine::log("%s %s call with incorrect level index.", kTag, operation);
    return false;
}

void SWLevelUp::init(unsigned int count) {
    levelCount = count;
    const std::string scoreName = std::string(kScoreId) + " (name)";

    auto world = std::make_shared<Service::World>(kWorldId);
    world->addScore(Service::Score{kScoreId, scoreName, true});
    Service::shared().initialize(world);

    const Service::Score scoreTemplate{kScoreId, scoreName, true};
    const Service::Gate gateTemplate{kGateId, true};
    world->batchAddLevels(count, gateTemplate, scoreTemplate);
}

void SWLevelUp::forceOpenAllLevels() {
    // Lives until the function returns, so every forceOpen() of the loop falls inside this one
    // batch.
    Service::Batch oneWrite(Service::shared());
    for (unsigned int i = 0; i < levelCount; ++i) {
        if (Service::World* level = levelAt(i)) Service::shared().forceOpen(level->gate);
    }
    engine::log("%s All levels are force opened.", kTag);
}

void SWLevelUp::openLevel(unsigned int index) {
    if (!checkIndex(index, "openLevel")) return;
    if (Service::World* level = levelAt(index)) Service::shared().forceOpen(level->gate);
}

void SWLevelUp::onLevelStarted(unsigned int index) {
    if (!checkIndex(index, "onLevelStarted")) return;
    Service::World* level = levelAt(index);
    // A missing level and a refusal by the service both end in the failure line.
    if (level && Service::shared().startLevel(*level)) {
        engine::log("%s Started level with index: %d.", kTag, static_cast<int>(index));
    } else {
        engine::log("%s Failed to start level with index: %d.", kTag, static_cast<int>(index));
    }
}

void SWLevelUp::onLevelEnded(unsigned int index, bool completed) {
    if (!checkIndex(index, "onLevelEnded")) return;
    if (Service::World* level = levelAt(index)) Service::shared().endLevel(*level, completed);
    engine::log("%s Ended level with index: %d.", kTag, static_cast<int>(index));
}

bool SWLevelUp::isLevelRunning(unsigned int index) {
    if (!checkIndex(index, "isLevelRunning")) return false;
    Service::World* level = levelAt(index);
    return level && Service::shared().state(*level) == Service::LevelState::Running;
}

double SWLevelUp::getGlobalBestScore() {
    Service::World* world = worldOfService();
    const Service::Score* score = scoreOf(world);
    // scoreOf() answers null for a null world, so a non-null score proves that world can be
    // dereferenced here.
    return score ? Service::shared().bestScore(*world, *score) : 0;
}

double SWLevelUp::getGlobalLastScore() {
    Service::World* world = worldOfService();
    const Service::Score* score = scoreOf(world);
    return score ? Service::shared().lastScore(*world, *score) : 0;
}

void SWLevelUp::setGlobalLastScore(double value, bool save) {
    Service::World* world = worldOfService();
    const Service::Score* score = scoreOf(world);
    if (!score) return;
    // This has to come first, since the resetScore() call takes no value of its own. With save
    // false the work stops at the temporary score.
    Service::shared().setTempScore(*world, *score, value);
    if (save) Service::shared().resetScore(*world, *score, true);
}

double SWLevelUp::getLevelBestScore(unsigned int index) {
    if (!checkIndex(index, "getLevelBestScore")) return 0;
    Service::World* level = levelAt(index);
    const Service::Score* score = scoreOf(level);
    return score ? Service::shared().bestScore(*level, *score) : 0;
}

double SWLevelUp::getLevelLastScore(unsigned int index) {
    if (!checkIndex(index, "getLevelLastScore")) return 0;
    Service::World* level = levelAt(index);
    const Service::Score* score = scoreOf(level);
    return score ? Service::shared().lastScore(*level, *score) : 0;
}

void SWLevelUp::setLevelLastScore(unsigned int index, double value, bool save) {
    if (!checkIndex(index, "setLevelLastScore")) return;
    Service::World* level = levelAt(index);
    const Service::Score* score = scoreOf(level);
    if (!score) return;
    // Same two steps as setGlobalLastScore(), on the level's own score.
    Service::shared().setTempScore(*level, *score, value);
    if (save) Service::shared().resetScore(*level, *score, true);
}

int SWLevelUp::getFastestPlayTime(int index) {
    // The index is signed here, so a negative one reaches checkIndex() as it is and is refused. A
    // result of 0 can also mean a refused index or a missing level.
    if (!checkIndex(index, "getFastestTime")) return 0;
    Service::World* level = levelAt(index);
    return level ? Service::shared().fastestPlayMs(*level) : 0;
}

int SWLevelUp::getCurrentPlayTime(int index) {
    // Refusals are logged as getLastTime, which matches the lastPlayMs() value returned, so search
    // the log for that name.
    if (!checkIndex(index, "getLastTime")) return 0;
    Service::World* level = levelAt(index);
    return level ? Service::shared().lastPlayMs(*level) : 0;
}

int SWLevelUp::getSlowestPlayTime(int index) {
    if (!checkIndex(index, "getSlowestTime")) return 0;
    Service::World* level = levelAt(index);
    return level ? Service::shared().slowestPlayMs(*level) : 0;
}

}  // namespace sk
