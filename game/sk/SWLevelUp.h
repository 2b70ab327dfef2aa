#pragma once

namespace sk {

// Reports the game's numbered levels to the level-progress service: one world holding every
// level, one score, levels addressed by a 0-based index. An index that is not below the
// number of levels given to init() (so every index before init) writes one "SWLevelUp:" log
// line and the call returns at once, with false or 0 where there is a result.
//
// Main thread only.
class SWLevelUp {
public:
    static SWLevelUp* shared();
    static void releaseShared();

    virtual ~SWLevelUp();

    // Builds the world and its count levels in the service; call once.
    void init(unsigned int count);
    void forceOpenAllLevels();
    void openLevel(unsigned int index);

    // The service refuses a level that is already running (one log line either way).
    void onLevelStarted(unsigned int index);
    void onLevelEnded(unsigned int index, bool completed);
    bool isLevelRunning(unsigned int index);

    double getGlobalBestScore();
    double getGlobalLastScore();
    // With save set the value is recorded (last and, when higher, best score).
    void setGlobalLastScore(double value, bool save);

    double getLevelBestScore(unsigned int index);
    double getLevelLastScore(unsigned int index);
    void setLevelLastScore(unsigned int index, double value, bool save);

    // Play durations in milliseconds as the service keeps them; 0 when never played.
    int getFastestPlayTime(int index);
    int getCurrentPlayTime(int index);
    int getSlowestPlayTime(int index);

private:
    SWLevelUp() = default;

    bool checkIndex(long long index, const char* operation) const;

    unsigned int levelCount = 0;
};

}  // namespace sk
