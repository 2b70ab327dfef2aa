#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/io/UserDefault.h"

// One line the autoplay bot wrote: "autoplay: EVENT WORD WORD ...", where a word KEY=VALUE is
// also kept by key. store_saving and store_saved lines carry the store's entries.
class AutoplayLine {
public:
    // False for a line that is not the bot's.
    static bool parse(const std::string& text, AutoplayLine& out);

    // The value of KEY=VALUE as a number, or fallback when absent or not a number.
    int number(const std::string& key, int fallback = -1) const;
    std::string text(const std::string& key) const;
    // The entries of a store line; false when they do not read as entries.
    bool storeEntries(engine::UserDefault::Entries& out) const;

    // Same keys, kinds and values.
    static bool sameEntries(const engine::UserDefault::Entries& a,
                            const engine::UserDefault::Entries& b);

    std::string event;
    std::vector<std::string> words;
    std::map<std::string, std::string> values;
    std::string raw;
};
