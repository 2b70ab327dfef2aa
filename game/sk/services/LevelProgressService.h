#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace sk {

// Our level-progress service: worlds that hold levels (inner worlds), a gate per level that
// must be open before the level can start, and scores. It keeps, per level, whether it runs or
// was completed, how often it was started and completed and how long it was played, and per
// score the last and the best recorded value. The records live in one file in the writable
// folder, rewritten durably whenever they change; a damaged file is kept aside and the
// service starts empty with one log line.
//
// A run does not outlive the process: a level that was running when the game stopped is idle
// again on the next start. Main thread only.
class LevelProgressService {
public:
    struct Score {
        std::string id;
        std::string name;
        bool higherIsBetter = true;
    };

    // A schedule gate. Ours only knows "open at any time, without limit".
    struct Gate {
        std::string id;
        bool anyTime = true;
    };

    struct World {
        explicit World(std::string worldId) : id(std::move(worldId)) {}

        void addScore(const Score& score) { scores.push_back(score); }
        const Score* findScore(const std::string& scoreId) const;
        // Null when index is past the last inner world.
        World* innerWorldAt(size_t index) const;

        // Appends count levels as inner worlds, each with a copy of the gate and score
        // templates. Ids come from the world's id and the position: "<world>_level<n>" with n
        // from 1, its gate "<level>_gate".
        void batchAddLevels(unsigned int count, const Gate& gateTemplate,
                            const Score& scoreTemplate);

        std::string id;
        bool hasGate = false;
        Gate gate;
        std::vector<Score> scores;
        std::vector<std::unique_ptr<World>> innerWorlds;
    };

    enum class LevelState { Idle, Running, Completed };

    static LevelProgressService& shared();

    // Takes the world the game reports to and reads the stored records. The world may still
    // grow levels afterwards.
    void initialize(std::shared_ptr<World> world);
    const std::shared_ptr<World>& world() const { return _world; }

    // Changes made while a Batch lives reach the file once, when the last Batch ends.
    class Batch {
    public:
        explicit Batch(LevelProgressService& service);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LevelProgressService& _service;
    };

    void forceOpen(const Gate& gate);
    bool isOpen(const Gate& gate) const;

    // False when the level is already running or its gate is closed.
    bool startLevel(const World& level);
    // False when the level was not running; otherwise records the play time and, with
    // completed set, the completion.
    bool endLevel(const World& level, bool completed);
    LevelState state(const World& level) const;
    int timesStarted(const World& level) const;
    int timesCompleted(const World& level) const;
    // Milliseconds; 0 before the first finished run.
    int fastestPlayMs(const World& level) const;
    int lastPlayMs(const World& level) const;
    int slowestPlayMs(const World& level) const;

    // A score's value in the making; resetScore(save = true) records it as the last value and,
    // when it beats the record, as the best. Either way the temporary value returns to 0.
    void setTempScore(const World& owner, const Score& score, double value);
    void resetScore(const World& owner, const Score& score, bool save);
    double bestScore(const World& owner, const Score& score) const;
    double lastScore(const World& owner, const Score& score) const;

    // Milliseconds of a monotonic clock; tests step their own.
    using Clock = std::function<int64_t()>;
    void setClock(Clock clock);

    static constexpr const char* kFileName = "sk_levelprogress.json";
    std::string filePath() const;
    // The records as their file holds them, and back: what takeRecords is given replaces the
    // records in memory, as a start with that file would (tests; nothing is written).
    std::string recordsText() const;
    void takeRecords(const engine::ValueMap& map);

    // Forgets the world and every record in memory (tests; the file stays).
    void reset();

private:
    struct LevelRecord {
        LevelState state = LevelState::Idle;
        int64_t startedAt = 0;
        int started = 0;
        int completed = 0;
        int fastestMs = 0;
        int lastMs = 0;
        int slowestMs = 0;
    };
    struct ScoreRecord {
        double temp = 0;
        double best = 0;
        double last = 0;
        bool recorded = false;
    };

    LevelProgressService();
    static std::string scoreKey(const World& owner, const Score& score);
    void load();
    void save();

    std::shared_ptr<World> _world;
    std::map<std::string, LevelRecord> _levels;
    std::map<std::string, bool> _gates;
    std::map<std::string, ScoreRecord> _scores;
    Clock _clock;
    int _batchDepth = 0;
    bool _unsaved = false;
};

}  // namespace sk
