#pragma once

#include <string>
#include <vector>

#include "data/TZLevelInfo.h"

// Reads the level catalogue, data/levels.json.
class TLLevelLoader {
public:
    static constexpr const char* kFileName = "data/levels.json";
    // Ten times the longest level we ship: minutes of walking without an end in sight.
    static constexpr int kMaxPlausibleLength = 100000;

    // Appends one record per level object of the file to levels, in file order. Never clears
    // levels: calling it twice doubles the catalogue. A missing or damaged file appends
    // nothing (one log line).
    static void loadInto(std::vector<TZLevelInfo>& levels);

    // Same as loadInto, from JSON text. Returns false when the text is not a JSON object;
    // name says what to call the source in log lines. A level whose length is missing, not a
    // JSON string, not positive or above kMaxPlausibleLength, or that has no enemies, is kept
    // as read, with one log line that names the level (counted from 1 in the file's list) and
    // the fields.
    static bool loadFromText(const std::string& json, std::vector<TZLevelInfo>& levels,
                             const char* name = kFileName);

    // The catalogue shared by the whole game (the level scene's TZLevel::_levels refers to
    // it). Filled once, on the first level start, and kept until the process ends.
    static std::vector<TZLevelInfo>& sharedLevels();
};
