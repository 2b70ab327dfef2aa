/*
 * Reads single fields out of a cJSON object, checks their type and range, and reports faults in
 * one error text owned by the caller. A null value counts as an absent key: number, integer and
 * string then write the fallback and succeed, while the object and array readers hand back a null
 * pointer. The error text must be empty when a parse starts, because fail keeps whatever is
 * already there.
 */
#include "skeletal/JsonReader.h"

#include <cjson/cJSON.h>

#include <cmath>

namespace skeletal {

// The constant false lets a check record its message and leave in one return statement.
bool JsonReader::fail(const std::string& message) {
    if (_error.empty()) _error = message;
    return false;
}

bool JsonReader::number(const cJSON* object, const char* key, double fallback, double& out,
                        const std::string& where) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item || cJSON_IsNull(item)) {
        out = fallback;
        return true;
    }
    if (!cJSON_IsNumber(item)) return fail(where + ": '" + key + "' is not a number");
    double value = item->valuedouble;
    // The limit itself is accepted. A fallback skips this test and is used as given.
    if (!std::isfinite(value) || std::fabs(value) > kMaxMagnitude) {
        return fail(where + ": '" + key + "' is out of range");
    }
    out = value;
    return true;
}

bool JsonReader::number(const cJSON* object, const char* key, float fallback, float& out,
                        const std::string& where) {
    double value = 0;
    // On failure out keeps its old value.
    if (!number(object, key, static_cast<double>(fallback), value, where)) return false;
    out = static_cast<float>(value);
    return true;
}

bool JsonReader::integer(const cJSON* object, const char* key, int fallback, int& out,
                         const std::string& where) {
    double value = 0;
    if (!number(object, key, static_cast<double>(fallback), value, where)) return false;
    // 3.0 passes, 3.5 does not. The cast below is exact, since a value from the file is at most a
    // million either way and a fallback began as an int.
    if (value != std::floor(value)) return fail(where + ": '" + key + "' is not a whole number");
    out = static_cast<int>(value);
    return true;
}

bool JsonReader::string(const cJSON* object, const char* key, const std::string& fallback,
                        std::string& out, const std::string& where) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!item || cJSON_IsNull(item)) {
        out = fallback;
        return true;
    }
    if (!cJSON_IsString(item) || !item->valuestring) {
        return fail(where + ": '" + key + "' is not a string");
    }
    out = item->valuestring;
    return true;
}

bool JsonReader::requiredString(const cJSON* object, const char* key, std::string& out,
                                const std::string& where) {
    // The empty fallback makes an absent key and an empty string look alike, so both are reported
    // as missing.
    if (!string(object, key, std::string(), out, where)) return false;
    if (out.empty()) return fail(where + ": '" + key + "' is missing");
    return true;
}

bool JsonReader::optionalObject(const cJSON* object, const char* key, const cJSON*& out,
                                const std::string& where) {
    // The pointer borrows a node of the tree and must not be used once the tree is deleted.
    out = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!out || cJSON_IsNull(out)) {
        out = nullptr;
        return true;
    }
    if (!cJSON_IsObject(out)) return fail(where + ": '" + key + "' is not an object");
    return true;
}

bool JsonReader::optionalArray(const cJSON* object, const char* key, const cJSON*& out,
                               const std::string& where) {
    out = cJSON_GetObjectItemCaseSensitive(object, key);
    if (!out || cJSON_IsNull(out)) {
        out = nullptr;
        return true;
    }
    if (!cJSON_IsArray(out)) return fail(where + ": '" + key + "' is not an array");
    return true;
}

}  // namespace skeletal
