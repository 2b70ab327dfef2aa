#pragma once

#include <string>
#include <vector>

#include "AutoplayLine.h"
#include "engine/io/UserDefault.h"

// One whole run of the game played by its autoplay bot, headless and as fast as the machine
// goes: what the bot wrote, how the process ended and its log. Also reads what a run left in the
// store.
class BotRun {
public:
    // Runs the bot on dataDir until the process ends; extra options are added to the command.
    static BotRun play(const std::string& dataDir, const std::string& logPath,
                       const std::vector<std::string>& extra = {});

    std::vector<const AutoplayLine*> all(const std::string& event) const;
    // The last line of that event, or null.
    const AutoplayLine* last(const std::string& event) const;
    // The end of the log, for failure messages.
    std::string logTail() const;

    // The store file of dataDir; false (entries empty) when it is missing or damaged.
    static bool readStore(const std::string& dataDir, engine::UserDefault::Entries& out);
    static int storedInt(const engine::UserDefault::Entries& e, const std::string& key,
                         int fallback);
    // "punch,kick,hp" tiers as the bot writes them.
    static std::string storedTiers(const engine::UserDefault::Entries& e);
    static std::string readFile(const std::string& path);

    int exitCode = -1;
    std::vector<AutoplayLine> lines;
    std::string log;  // standard error
};
