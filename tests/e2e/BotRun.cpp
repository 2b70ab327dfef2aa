/*
 * Turns one run of the game into data a test can query. play starts the process, keeps the output
 * lines that parse as the bot's, and takes the exit code and the log once the output has ended.
 * all and last return pointers into lines, so they are good only while that BotRun lives and its
 * lines stay unchanged. The store helpers are static and need no run, only a data folder or
 * decoded entries.
 */
#include "BotRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "HostProcess.h"

BotRun BotRun::play(const std::string& dataDir, const std::string& logPath,
                    const std::vector<std::string>& extra) {
    BotRun run;
    std::vector<std::string> args = {"--headless", "--renderer", "null", "--fast",
                                     "--autoplay", "--data-dir", dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    HostProcess host(GH_HOST_EXE, args, logPath);
    // A failed start leaves exitCode at -1 and the lines and log empty.
    if (!host.started()) return run;
    std::string text;
    while (host.readLine(text)) {
        AutoplayLine line;
        if (AutoplayLine::parse(text, line)) run.lines.push_back(line);
    }
    // Waiting comes after the output is drained: a child blocked on a full pipe would not end.
    run.exitCode = host.wait();
    run.log = readFile(logPath);
    return run;
}

std::vector<const AutoplayLine*> BotRun::all(const std::string& event) const {
    std::vector<const AutoplayLine*> out;
    for (const AutoplayLine& l : lines) {
        if (l.event == event) out.push_back(&l);
    }
    return out;
}

const AutoplayLine* BotRun::last(const std::string& event) const {
    const auto found = all(event);
    return found.empty() ? nullptr : found.back();
}

std::string BotRun::logTail() const {
    // A log of 10000 bytes is cut to start at 6000; one of 4000 or fewer is returned whole.
    return log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

std::string BotRun::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool BotRun::readStore(const std::string& dataDir, engine::UserDefault::Entries& out) {
    return engine::UserDefault::decode(readFile(dataDir + "/" + engine::UserDefault::kFileName),
                                       out);
}

int BotRun::storedInt(const engine::UserDefault::Entries& e, const std::string& key, int fallback) {
    auto it = e.find(key);
    // The fallback covers an absent key only; text that is not a number reads as 0.
    return it == e.end() ? fallback : std::atoi(it->second.text.c_str());
}

std::string BotRun::storedTiers(const engine::UserDefault::Entries& e) {
    return std::to_string(storedInt(e, "upgrade0", 1)) + "," +
           std::to_string(storedInt(e, "upgrade1", 1)) + "," +
           std::to_string(storedInt(e, "upgrade2", 1));
}
