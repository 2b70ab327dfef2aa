/*
 * Tracks level runs, gates and scores in three maps keyed by string id, and saves them as one JSON
 * text. A World describes levels but holds no progress: callers pass it in and its id finds the
 * record. startLevel checks the gate and stamps the clock, and endLevel turns that stamp into play
 * times; setTempScore and then resetScore do the like for scores. Changes to saved data go through
 * save, which writes at once or, inside a Batch, waits for the outermost one to end. Call
 * initialize first: without it the maps start empty and the next save replaces the stored file.
 */
#include "sk/services/LevelProgressService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/Value.h"
#include "sk/services/RecordFile.h"

namespace sk {

namespace {

// Running is written as "idle": startedAt is not saved, and a steady clock reading means nothing
// to another process.
const char* stateName(LevelProgressService::LevelState state) {
    switch (state) {
        case LevelProgressService::LevelState::Completed:
            return "completed";
        case LevelProgressService::LevelState::Running:
        case LevelProgressService::LevelState::Idle:
            break;
    }
    return "idle";
}

// JSON has no notation for NaN or infinity, so such a value becomes 0 instead of spoiling the
// file.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

void appendNumber(std::string& out, double value) {
    value = finiteOrZero(value);
    char buf[32];
    // Seventeen significant digits bring a double back exactly: 0.1 is written as
    // 0.10000000000000001. The longest result has 24 characters, so 32 bytes hold it.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    out += buf;
}

// A clock that steps back gives 0, and a run longer than about 24.8 days stays at 2147483647.
int clampedMs(int64_t ms) {
    return static_cast<int>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

// A count read from the file may already stand at the largest int; it stays there.
void countOne(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const LevelProgressService::Score* LevelProgressService::World::findScore(
    const std::string& scoreId) const {
    for (const Score& score : scores) {
        // Points into the scores vector, so do not keep the pointer across an addScore, which may
        // move the elements.
        if (score.id == scoreId) return &score;
    }
    return nullptr;
}

// The pointer stays valid while more levels are appended: growth moves the unique_ptrs, not the
// worlds they own.
LevelProgressService::World* LevelProgressService::World::innerWorldAt(size_t index) const {
    return index < innerWorlds.size() ? innerWorlds[index].get() : nullptr;
}

void LevelProgressService::World::batchAddLevels(unsigned int count, const Gate& gateTemplate,
                                                 const Score& scoreTemplate) {
    for (unsigned int i = 0; i < count; ++i) {
        auto level =
            std::make_unique<World>(id + "_level" + std::to_string(innerWorlds.size() + 1));
        level->hasGate = true;
        level->gate = gateTemplate;
        // Gates are looked up by id alone; if the levels kept the template's id, opening one would
        // open them all.
        level->gate.id = level->id + "_gate";
        level->addScore(scoreTemplate);
        innerWorlds.push_back(std::move(level));
    }
}

LevelProgressService& LevelProgressService::shared() {
    static LevelProgressService instance;
    return instance;
}

LevelProgressService::LevelProgressService() : _clock(steadyMs) {}

void LevelProgressService::setClock(Clock clock) {
    // An empty function brings back the steady clock. Change clocks between runs, since a running
    // level's startedAt was read from the former one.
    _clock = clock ? std::move(clock) : steadyMs;
}

void LevelProgressService::reset() {
    _world.reset();
    _levels.clear();
    _gates.clear();
    _scores.clear();
}

void LevelProgressService::initialize(std::shared_ptr<World> world) {
    _world = std::move(world);
    load();
}

std::string LevelProgressService::filePath() const {
    return RecordFile::pathFor(kFileName);
}

// Levels made from one template share a score id, so the owner's id goes in front:
// "w_level1/points" and "w_level2/points" are separate records.
std::string LevelProgressService::scoreKey(const World& owner, const Score& score) {
    return owner.id + "/" + score.id;
}

void LevelProgressService::forceOpen(const Gate& gate) {
    // An unknown gate gets a closed entry here, so the first call opens and saves it; later calls
    // return without a write.
    bool& open = _gates[gate.id];
    if (open) return;
    open = true;
    save();
}

bool LevelProgressService::isOpen(const Gate& gate) const {
    // A gate without a record counts as closed, and find keeps a query from adding one.
    auto it = _gates.find(gate.id);
    return it != _gates.end() && it->second;
}

bool LevelProgressService::startLevel(const World& level) {
    if (level.hasGate && !isOpen(level.gate)) return false;
    // Comes after the gate check, so a refused start leaves no record behind. A completed level
    // may be started again.
    LevelRecord& record = _levels[level.id];
    if (record.state == LevelState::Running) return false;
    record.state = LevelState::Running;
    record.startedAt = _clock();
    countOne(record.started);
    save();
    return true;
}

bool LevelProgressService::endLevel(const World& level, bool completed) {
    auto it = _levels.find(level.id);
    if (it == _levels.end() || it->second.state != LevelState::Running) return false;
    LevelRecord& record = it->second;
    const int played = clampedMs(_clock() - record.startedAt);
    record.lastMs = played;
    // 0 stands for no time yet, so the first run sets it. Runs of 5000 and then 3000 ms leave
    // fastest 3000, slowest 5000 and last 3000.
    if (record.fastestMs == 0 || played < record.fastestMs) record.fastestMs = played;
    record.slowestMs = std::max(record.slowestMs, played);
    if (completed) countOne(record.completed);
    // Taken from the count, not from this run: a completed level that is replayed and abandoned is
    // Completed again. The count must be updated first.
    record.state = record.completed > 0 ? LevelState::Completed : LevelState::Idle;
    save();
    return true;
}

LevelProgressService::LevelState LevelProgressService::state(const World& level) const {
    auto it = _levels.find(level.id);
    return it == _levels.end() ? LevelState::Idle : it->second.state;
}

int LevelProgressService::timesStarted(const World& level) const {
    auto it = _levels.find(level.id);
    return it == _levels.end() ? 0 : it->second.started;
}

int LevelProgressService::timesCompleted(const World& level) const {
    auto it = _levels.find(level.id);
    return it == _levels.end() ? 0 : it->second.completed;
}

int LevelProgressService::fastestPlayMs(const World& level) const {
    auto it = _levels.find(level.id);
    return it == _levels.end() ? 0 : it->second.fastestMs;
}

int LevelProgressService::lastPlayMs(const World& level) const {
    auto it = _levels.find(level.id);
    return it == _levels.end() ? 0 : it->second.lastMs;
}

int LevelProgressService::slowestPlayMs(const World& level) const {
    auto it = _levels.find(level.id);
    return it == _levels.end() ? 0 : it->second.slowestMs;
}

void LevelProgressService::setTempScore(const World& owner, const Score& score, double value) {
    // The temporary value is not part of the file, so there is nothing to save here.
    _scores[scoreKey(owner, score)].temp = value;
}

void LevelProgressService::resetScore(const World& owner, const Score& score, bool save) {
    ScoreRecord& record = _scores[scoreKey(owner, score)];
    if (save) {
        const double value = record.temp;
        const bool better = score.higherIsBetter ? value > record.best : value < record.best;
        // The first recording sets best whatever its value. Where lower is better, 42 does not
        // beat the initial 0 yet becomes the record; a later 30 then beats 42.
        if (!record.recorded || better) record.best = value;
        record.last = value;
        record.recorded = true;
    }
    record.temp = 0;
    if (save) this->save();
}

double LevelProgressService::bestScore(const World& owner, const Score& score) const {
    auto it = _scores.find(scoreKey(owner, score));
    return it == _scores.end() ? 0 : it->second.best;
}

double LevelProgressService::lastScore(const World& owner, const Score& score) const {
    auto it = _scores.find(scoreKey(owner, score));
    return it == _scores.end() ? 0 : it->second.last;
}

void LevelProgressService::load() {
    _levels.clear();
    _gates.clear();
    _scores.clear();
    const std::string path = filePath();
    engine::ValueMap map;
    // A missing file also reads as true, with an empty map, and leaves the service without
    // records.
    if (!RecordFile::read(path, map)) {
        RecordFile::startAfresh(path, "Level progress records", "are");
        return;
    }
    takeRecords(map);
}

void LevelProgressService::takeRecords(const engine::ValueMap& map) {
    _levels.clear();
    _gates.clear();
    _scores.clear();
    // Both lambdas return references to avoid copying maps; the fallback is the static
    // Value::Null, so nothing refers to a temporary.
    auto section = [&map](const char* name) -> const engine::ValueMap& {
        auto it = map.find(name);
        return it == map.end() ? engine::Value::Null.asValueMap() : it->second.asValueMap();
    };
    auto field = [](const engine::ValueMap& m, const char* name) -> const engine::Value& {
        auto it = m.find(name);
        return it == m.end() ? engine::Value::Null : it->second;
    };
    for (const auto& [id, value] : section("levels")) {
        const engine::ValueMap& m = value.asValueMap();
        LevelRecord record;
        record.state =
            field(m, "state").asString() == "completed" ? LevelState::Completed : LevelState::Idle;
        // Negative numbers in the file become 0, the lowest value the counters and times take
        // while running.
        record.started = std::max(0, field(m, "started").asInt());
        record.completed = std::max(0, field(m, "completed").asInt());
        record.fastestMs = std::max(0, field(m, "fastestMs").asInt());
        record.lastMs = std::max(0, field(m, "lastMs").asInt());
        record.slowestMs = std::max(0, field(m, "slowestMs").asInt());
        _levels[id] = record;
    }
    for (const auto& [id, value] : section("gates")) _gates[id] = value.asBool();
    for (const auto& [id, value] : section("scores")) {
        const engine::ValueMap& m = value.asValueMap();
        // Only recorded scores are ever saved, and only finite numbers: take the file as the
        // next save would write it, so that nothing shown now is lost then.
        if (!field(m, "recorded").asBool()) continue;
        ScoreRecord record;
        record.best = finiteOrZero(field(m, "best").asDouble());
        record.last = finiteOrZero(field(m, "last").asDouble());
        record.recorded = true;
        _scores[id] = record;
    }
}

LevelProgressService::Batch::Batch(LevelProgressService& service) : _service(service) {
    ++_service._batchDepth;
}

LevelProgressService::Batch::~Batch() {
    // With two nested batches, the inner end takes the depth from 2 to 1 and writes nothing; the
    // outer one reaches 0 and saves if a change was held back.
    if (--_service._batchDepth == 0 && _service._unsaved) _service.save();
}

void LevelProgressService::save() {
    if (_batchDepth > 0) {
        _unsaved = true;
        return;
    }
    // Cleared before the write, so a failed write is not repeated until something calls save
    // again.
    _unsaved = false;
    const std::string path = filePath();
    if (path.empty()) return;
    RecordFile::write(path, recordsText());
}

std::string LevelProgressService::recordsText() const {
    std::string out = "{\n  \"levels\": {";
    // The first entry gets no comma and the later ones do, so sections with no entry or a single
    // one are valid JSON too. The maps iterate in key order, so equal records give equal text.
    const char* sep = "\n    ";
    for (const auto& [id, r] : _levels) {
        out += sep;
        RecordFile::appendString(out, id);
        out += ": {\"state\": ";
        RecordFile::appendString(out, stateName(r.state));
        out += ", \"started\": " + std::to_string(r.started);
        out += ", \"completed\": " + std::to_string(r.completed);
        out += ", \"fastestMs\": " + std::to_string(r.fastestMs);
        out += ", \"lastMs\": " + std::to_string(r.lastMs);
        out += ", \"slowestMs\": " + std::to_string(r.slowestMs) + "}";
        sep = ",\n    ";
    }
    out += "\n  },\n  \"gates\": {";
    sep = "\n    ";
    for (const auto& [id, open] : _gates) {
        out += sep;
        RecordFile::appendString(out, id);
        out += open ? ": true" : ": false";
        sep = ",\n    ";
    }
    out += "\n  },\n  \"scores\": {";
    sep = "\n    ";
    for (const auto& [id, r] : _scores) {
        // Skipped before sep is used, so a score with just a temporary value leaves no stray
        // comma.
        if (!r.recorded) continue;
        out += sep;
        RecordFile::appendString(out, id);
        out += ": {\"best\": ";
        appendNumber(out, r.best);
        out += ", \"last\": ";
        appendNumber(out, r.last);
        out += ", \"recorded\": true}";
        sep = ",\n    ";
    }
    out += "\n  }\n}\n";
    return out;
}

}  // namespace sk
