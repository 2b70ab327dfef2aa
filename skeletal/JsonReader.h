#pragma once

#include <string>

struct cJSON;

namespace skeletal {

// Typed, checked access to the fields of a parsed JSON object for the skeleton and atlas
// parsers. Every accessor returns false after recording the first fault in the shared error
// text, so a parser can stop at the first problem and report exactly that one.
class JsonReader {
public:
    // Numbers beyond this magnitude are refused, so nothing later overflows or turns into an
    // out-of-range integer.
    static constexpr double kMaxMagnitude = 1.0e6;

    explicit JsonReader(std::string& error) : _error(error) {}

    // `where` names the object for the error text, e.g. "bone 'hip'".
    bool number(const cJSON* object, const char* key, double fallback, double& out,
                const std::string& where);
    bool number(const cJSON* object, const char* key, float fallback, float& out,
                const std::string& where);
    // Whole numbers only.
    bool integer(const cJSON* object, const char* key, int fallback, int& out,
                 const std::string& where);
    bool string(const cJSON* object, const char* key, const std::string& fallback, std::string& out,
                const std::string& where);
    // A string that must be present and non-empty.
    bool requiredString(const cJSON* object, const char* key, std::string& out,
                        const std::string& where);
    // Null child when absent; fails when present with another type.
    bool optionalObject(const cJSON* object, const char* key, const cJSON*& out,
                        const std::string& where);
    bool optionalArray(const cJSON* object, const char* key, const cJSON*& out,
                       const std::string& where);

    // Records `message` unless an earlier fault was recorded; always returns false.
    bool fail(const std::string& message);

private:
    std::string& _error;
};

}  // namespace skeletal
