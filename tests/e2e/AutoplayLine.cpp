/*
 * Reads "autoplay: " log lines and turns the store entries they list into a form that can be
 * compared. parse() has to fill the object first; number(), text() and storeEntries() then only
 * read it. Words are split at spaces while still percent-escaped, and storeEntries() alone decodes
 * them, so a key or value may hold an escaped space or '='.
 */
#include "AutoplayLine.h"

#include <cstdlib>

namespace {

constexpr const char kPrefix[] = "autoplay: ";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Turns "%3D" into 3 * 16 + 13 = 61, which is '='. On a cut-off or non-hex escape it returns false
// and leaves the part decoded so far in out.
bool unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        const int hi = hexDigit(in[i + 1]);
        const int lo = hexDigit(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

}  // namespace

// "autoplay: hit hp=5 hp=3" gives the event "hit", two words, and hp = "3", since a repeated key
// keeps its last value. A wrong prefix leaves out untouched; a line without an event returns false
// after out was reset.
bool AutoplayLine::parse(const std::string& text, AutoplayLine& out) {
    const size_t prefix = sizeof kPrefix - 1;
    if (text.compare(0, prefix, kPrefix) != 0) return false;
    out = AutoplayLine();
    out.raw = text;
    size_t pos = prefix;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;
        if (first) {
            out.event = word;
            first = false;
            continue;
        }
        out.words.push_back(word);
        const size_t eq = word.find('=');
        // Splits at the first '=', so the value may contain more of them.
        if (eq != std::string::npos) out.values[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return !out.event.empty();
}

int AutoplayLine::number(const std::string& key, int fallback) const {
    auto it = values.find(key);
    // An empty value needs its own check: strtol would stop at once on the terminator and pass it
    // off as 0.
    if (it == values.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // Trailing characters, as in "12x", give the fallback instead of 12.
    return *end == '\0' ? static_cast<int>(v) : fallback;
}

std::string AutoplayLine::text(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool AutoplayLine::storeEntries(engine::UserDefault::Entries& out) const {
    out.clear();
    // Without this case the marker would fail the KIND:KEY check below.
    if (words.size() == 1 && words[0] == "(empty)") return true;
    for (const std::string& word : words) {
        // KIND:KEY=VALUE
        const size_t eq = word.find('=');
        if (word.size() < 3 || word[1] != ':' || eq == std::string::npos) return false;
        const char kind = word[0];
        if (kind != 'b' && kind != 'i' && kind != 's') return false;
        std::string key, value;
        // In "i:gold=50" the '=' is at 6, so the key is the 4 characters from 2. The checks above
        // ensure that eq is at least 2.
        if (!unescape(word.substr(2, eq - 2), key) || !unescape(word.substr(eq + 1), value)) {
            return false;
        }
        engine::UserDefault::Entry entry;
        entry.kind = static_cast<engine::UserDefault::Kind>(kind);
        entry.text = value;
        out[key] = entry;
    }
    return true;
}

bool AutoplayLine::sameEntries(const engine::UserDefault::Entries& a,
                               const engine::UserDefault::Entries& b) {
    // With equal sizes, finding each entry of a in b is enough; otherwise extra entries in b would
    // go unnoticed.
    if (a.size() != b.size()) return false;
    for (const auto& kv : a) {
        auto it = b.find(kv.first);
        if (it == b.end() || it->second.kind != kv.second.kind ||
            it->second.text != kv.second.text) {
            return false;
        }
    }
    return true;
}
