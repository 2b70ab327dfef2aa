/*
 * Keeps typed settings in memory and saves them as one checksummed text file. The first
 * getInstance() builds the store and loads the file; setters change the entries and mark the store
 * dirty, and flush() encodes all entries and replaces the file in one durable write. Each value is
 * held as text with a kind, and the getters convert between kinds. A file that fails any check in
 * decode() is moved aside and the store starts empty.
 */
#include "engine/io/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/DurableFile.h"
#include "engine/io/FileUtils.h"

// Store file layout (text, UTF-8 agnostic):
//
//   GHKV 1 <payload bytes> <crc32 of payload, 8 lowercase hex digits>\n
//   <kind>\t<key>\t<value>\n          one line per entry, kind b / i / s
//
// Keys and values escape backslash, tab, newline and carriage return. The header makes a
// truncated or partly overwritten file detectable, so a damaged store is never mistaken for a
// short but valid one.

namespace engine {

namespace {

UserDefault* g_instance = nullptr;
// Kept outside the instance, so an observer set before the store exists, or before
// destroyInstance(), still applies to the next one.
UserDefault::FlushObserver g_flushObserver;

// The trailing space is part of the match, so decode() finds the length digits right after it.
const char kMagic[] = "GHKV 1 ";

// The common reflected CRC-32, as in zlib: "123456789" gives cbf43926. The table is filled on the
// first call. Any change to the result makes every store already saved look damaged.
uint32_t crc32(const std::string& bytes) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : bytes) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// After escaping, a raw tab or newline in the payload can only be a separator, which lets decode()
// split lines and fields with a plain find().
void appendEscaped(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Undoes appendEscaped() for the range from begin up to, not including, end. An unknown escape is
// refused rather than passed through, since appendEscaped() never writes one.
bool unescape(const std::string& in, size_t begin, size_t end, std::string& out) {
    out.clear();
    for (size_t i = begin; i < end; ++i) {
        char c = in[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; reaching end means the field stops in the
        // middle of an escape.
        if (++i == end) return false;
        switch (in[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

bool parseInt(const std::string& s, int& out) {
    // The longest int, "-2147483648", has 11 characters. The limit also keeps v far from
    // overflowing long long in the loop.
    if (s.empty() || s.size() > 11) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (s[0] == '-') v = -v;
    // "2147483648" has few enough digits to get here but is one above INT_MAX, so it is refused.
    // out is written only on success.
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Works from the top down: for "/a/b/c" with only "/a" present, the inner call makes "/a/b" before
// this one makes "c". A parent that could not be made shows up as the failure of the mkdir() here,
// whose errno flush() reports.
bool makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string parent = directoryOf(dir);
    if (parent != dir && parent != "." && parent != "/") makeDirectories(parent);
    // EEXIST counts as success because another process may create the folder between stat() and
    // mkdir().
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) {
        // No writable folder (FileUtils has logged why): the store lives in memory only.
        std::string dir = FileUtils::getInstance()->getWritablePath();
        // An empty path marks a memory-only store: load() returns at once and flush() has nowhere
        // to write.
        g_instance = new UserDefault(dir.empty() ? std::string() : dir + kFileName);
    }
    return g_instance;
}

void UserDefault::setFlushObserver(FlushObserver observer) {
    g_flushObserver = std::move(observer);
}

// Saves pending changes first. Pointers from earlier getInstance() calls dangle afterwards, and
// the next call builds a new store from the file.
void UserDefault::destroyInstance() {
    if (!g_instance) return;
    g_instance->flush();
    delete g_instance;
    g_instance = nullptr;
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) {
    load();
}

void UserDefault::load() {
    if (_path.empty()) return;
    removeLeftoverTemporary(_path);
    std::string bytes;
    std::string why;
    const SmallFile found = readSmallFile(_path, bytes, &why);
    if (found == SmallFile::Missing) return;
    if (found == SmallFile::Read && decode(bytes, _entries)) return;
    // decode() may have added good lines before meeting a bad one; a half-loaded store must not be
    // used.
    _entries.clear();
    // Not a file at all (a FIFO, a device, a folder): nothing of ours to keep aside, and it
    // stays where it is.
    if (found == SmallFile::Unreadable) {
        log("UserDefault: cannot read %s (%s); starting from defaults", _path.c_str(), why.c_str());
        return;
    }
    // Only an oversized file has a reason to show; one that was read but did not decode leaves why
    // empty.
    const std::string how = found == SmallFile::Oversized ? " (" + why + ")" : std::string();
    std::string aside = keepFileAside(_path);
    if (aside.empty()) {
        log("UserDefault: %s is damaged%s and could not be moved aside (%s); starting from "
            "defaults",
            _path.c_str(), how.c_str(), strerror(errno));
    } else {
        log("UserDefault: %s is damaged%s; kept as %s, starting from defaults", _path.c_str(),
            how.c_str(), aside.c_str());
    }
}

// The payload is built first because the header states its length and checksum. A Bool entry "on"
// set to true becomes b, tab, "on", tab, "1", newline: 7 bytes, so the header starts "GHKV 1 7 ".
std::string UserDefault::encode(const Entries& entries) {
    std::string payload;
    for (const auto& kv : entries) {
        payload += static_cast<char>(kv.second.kind);
        payload += '\t';
        appendEscaped(payload, kv.first);
        payload += '\t';
        appendEscaped(payload, kv.second.text);
        payload += '\n';
    }
    char header[64];
    // Fits with room to spare: 7 characters of magic, up to 20 digits, a space, 8 hex digits, a
    // newline and the terminator make 38.
    snprintf(header, sizeof header, "%s%zu %08x\n", kMagic, payload.size(),
             static_cast<unsigned>(crc32(payload)));
    return header + payload;
}

// Accepts just the layout encode() writes. Header, length and checksum are checked before any line
// is parsed. A zero-length payload is a valid empty store, while a zero-byte file fails at the
// magic. On false, out may hold some entries and the caller must clear it.
bool UserDefault::decode(const std::string& bytes, Entries& out) {
    out.clear();
    const size_t magicLen = sizeof kMagic - 1;
    if (bytes.compare(0, magicLen, kMagic) != 0) return false;
    size_t pos = magicLen;
    size_t length = 0;
    size_t digits = 0;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
        // Bounds the number a damaged header can build up; the largest file readSmallFile() passes
        // on, 1048576 bytes, needs seven digits.
        if (++digits > 12) return false;
        length = length * 10 + static_cast<size_t>(bytes[pos++] - '0');
    }
    // The order matters: the bounds test must come before bytes[pos++], which reads the separator
    // and steps past it.
    if (digits == 0 || pos >= bytes.size() || bytes[pos++] != ' ') return false;
    uint32_t sum = 0;
    for (int i = 0; i < 8; ++i, ++pos) {
        if (pos >= bytes.size()) return false;
        char c = bytes[pos];
        uint32_t v;
        if (c >= '0' && c <= '9') {
            v = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            v = static_cast<uint32_t>(c - 'a' + 10);
        } else {
            return false;
        }
        // Each hex digit shifts the sum up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        sum = (sum << 4) | v;
    }
    if (pos >= bytes.size() || bytes[pos++] != '\n') return false;
    // Catches both a cut-off payload and extra bytes after it.
    if (bytes.size() - pos != length) return false;
    std::string payload = bytes.substr(pos);
    if (crc32(payload) != sum) return false;

    size_t line = 0;
    while (line < payload.size()) {
        size_t eol = payload.find('\n', line);
        if (eol == std::string::npos) return false;
        size_t tab1 = payload.find('\t', line);
        // The kind is a single byte, so the first tab must be the line's second character.
        if (tab1 != line + 1) return false;
        size_t tab2 = payload.find('\t', tab1 + 1);
        // A second tab beyond eol belongs to a later line, which means this one lacks its value
        // field.
        if (tab2 == std::string::npos || tab2 > eol) return false;
        Entry entry;
        entry.kind = static_cast<Kind>(payload[line]);
        std::string key;
        if (!unescape(payload, tab1 + 1, tab2, key)) return false;
        if (!unescape(payload, tab2 + 1, eol, entry.text)) return false;
        int number;
        switch (entry.kind) {
            case Kind::Bool:
                // Holding the text to these two forms lets the getters compare with "1" alone.
                if (entry.text != "0" && entry.text != "1") return false;
                break;
            case Kind::Integer:
                // number is only a check that the text fits an int; the entry keeps the text, and
                // getIntegerForKey() parses it again.
                if (!parseInt(entry.text, number)) return false;
                break;
            case Kind::String:
                break;
            default:
                return false;
        }
        // emplace() does not replace, so a key listed twice is reported as damage instead of one
        // value winning quietly.
        if (!out.emplace(std::move(key), std::move(entry)).second) return false;
        line = eol + 1;
    }
    return true;
}

// Null when the key is absent. The pointer leads into _entries, so use it before the entry is
// changed or erased.
const UserDefault::Entry* UserDefault::find(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    // An integer is true unless it is "0". A string must be exactly "true" or "false"; "yes" or
    // "1" gives the default.
    switch (e->kind) {
        case Kind::Bool:
            return e->text == "1";
        case Kind::Integer:
            return e->text != "0";
        case Kind::String:
            if (e->text == "true") return true;
            if (e->text == "false") return false;
            return defaultValue;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    int v;
    if (e->kind == Kind::Bool) return e->text == "1" ? 1 : 0;
    // A string entry is parsed as well: "42" gives 42, while "4x" or "" gives the default.
    return parseInt(e->text, v) ? v : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    // Uses the words getBoolForKey() accepts from a string, so a flag copied through a string
    // keeps its value. Integers come back below as their decimal digits.
    if (e->kind == Kind::Bool) return e->text == "1" ? "true" : "false";
    return e->text;
}

// Setting the same value again leaves the store clean, so flush() skips the disk. The kind counts
// too: integer 1 over bool true has the same text "1" but is still a change.
void UserDefault::set(const std::string& key, Kind kind, std::string text) {
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second.kind == kind && it->second.text == text) return;
    Entry& e = _entries[key];
    e.kind = kind;
    e.text = std::move(text);
    _dirty = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Kind::Bool, value ? "1" : "0");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Kind::Integer, std::to_string(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Kind::String, value);
}

bool UserDefault::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    // Erasing a key that was not there changes nothing and needs no save.
    if (_entries.erase(key) > 0) _dirty = true;
}

// On failure _dirty stays set, so the next call tries again. _lastFlushFailed limits the log to
// the first of a run of failures.
bool UserDefault::flush() {
    if (!_dirty) return true;
    if (_path.empty()) {
        if (!_lastFlushFailed)
            log("UserDefault: no writable folder; values are kept in memory only");
        _lastFlushFailed = true;
        return false;
    }
    const std::string dir = directoryOf(_path);
    const std::string bytes = encode(_entries);
    // The observer gets the bytes with false before the attempt and with true after success; a
    // failed save brings only the first call.
    if (g_flushObserver) g_flushObserver(bytes, false);
    std::string whyNot;
    bool ok = makeDirectories(dir);
    if (ok) {
        ok = writeFileDurably(_path, bytes, &whyNot);
    } else {
        whyNot = std::string("create folder: ") + strerror(errno);
    }
    if (!ok) {
        if (!_lastFlushFailed) {
            log("UserDefault: cannot save %s (%s); keeping the values in memory", _path.c_str(),
                whyNot.c_str());
        }
        _lastFlushFailed = true;
        return false;
    }
    // Cleared only now that the file holds these entries. Resetting _lastFlushFailed lets a later
    // failure be logged again.
    _dirty = false;
    _lastFlushFailed = false;
    if (g_flushObserver) g_flushObserver(bytes, true);
    return true;
}

}  // namespace engine
