#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// The persistent key-value store: booleans, integers and strings by key, kept in one file in
// the writable folder (FileUtils::getWritablePath()).
//
// Setters change memory only; flush() makes the change durable. A flush that returns true
// survives a crash or power loss at any later moment, and a crash during a flush leaves
// either the previous or the new contents on disk, never a mix. A damaged store file is
// renamed aside (never overwritten) and the store starts from defaults.
//
// Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Flushes pending changes and drops the instance; the next getInstance() reads the file
    // again (tests, or a host that changes the writable folder).
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);

    // Writes the store if anything changed since the last successful flush. Returns false
    // (with one log line) when the file could not be written; the values stay in memory and
    // the next flush tries again.
    bool flush();

    // Full path of the store file; empty when there is no writable folder.
    const std::string& getFilePath() const { return _path; }

    // Hears every flush that writes the file, with the bytes written: once before the file is
    // touched (durable false) and once they are safely on disk (durable true). Tools that follow
    // what was saved (the autoplay bot, crash tests) set it; one observer, null to remove.
    using FlushObserver = std::function<void(const std::string& bytes, bool durable)>;
    static void setFlushObserver(FlushObserver observer);

    // Serialised form of a set of entries, and its parser. Exposed for tests and fuzzing.
    enum class Kind : char { Bool = 'b', Integer = 'i', String = 's' };
    struct Entry {
        Kind kind = Kind::String;
        std::string text;  // "0"/"1", decimal integer, or the string itself
    };
    using Entries = std::map<std::string, Entry>;
    static std::string encode(const Entries& entries);
    // False when the bytes are not a complete, intact store file.
    static bool decode(const std::string& bytes, Entries& out);

    static constexpr const char* kFileName = "UserDefault.ghkv";

private:
    explicit UserDefault(std::string path);
    ~UserDefault() = default;
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    void load();
    void set(const std::string& key, Kind kind, std::string text);
    const Entry* find(const std::string& key) const;

    std::string _path;
    Entries _entries;
    bool _dirty = false;
    bool _lastFlushFailed = false;
};

}  // namespace engine
