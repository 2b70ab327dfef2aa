/*
 * Turns JSON text into a Value tree in three steps: a scan of the raw text bounds the nesting,
 * cJSON builds its own tree, and a recursive walk copies that tree into Values before it is freed.
 * The caller's Value is set to null first and receives the result only after the whole walk
 * succeeds. A failure therefore never exposes a half-built tree.
 */
#include "engine/base/Json.h"

#include <cjson/cJSON.h>

#include <cmath>

namespace engine {

namespace {

// Recursion is bounded: the text was checked for depth before parsing.
bool convert(const cJSON* node, Value& out, int depth) {
    if (depth > kMaxJsonDepth) return false;
    if (cJSON_IsObject(node)) {
        // out is null here, so this call makes it an empty map; {} thus gives an empty map, not
        // null.
        ValueMap& map = out.asValueMap();
        for (const cJSON* child = node->child; child; child = child->next) {
            Value v;
            if (!convert(child, v, depth + 1)) return false;
            // A repeated key overwrites the earlier value: {"a":1,"a":2} keeps 2.
            map[child->string ? child->string : ""] = std::move(v);
        }
    } else if (cJSON_IsArray(node)) {
        ValueVector& vec = out.asValueVector();
        for (const cJSON* child = node->child; child; child = child->next) {
            vec.emplace_back();
            if (!convert(child, vec.back(), depth + 1)) return false;
        }
    } else if (cJSON_IsString(node)) {
        out = Value(std::string(node->valuestring ? node->valuestring : ""));
    } else if (cJSON_IsNumber(node)) {
        double d = node->valuedouble;
        // Whole numbers in int range become int, so 3.0 gives 3, while 2147483648 and 0.5 stay
        // double.
        if (std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0) {
            out = Value(static_cast<int>(d));
        } else {
            out = Value(d);
        }
    } else if (cJSON_IsBool(node)) {
        out = Value(cJSON_IsTrue(node) != 0);
    } else {
        out = Value();
    }
    return true;
}

// cJSON's parser recurses; refuse deep text before handing it over.
bool nestingWithinLimit(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool parseJson(const std::string& text, Value& out) {
    out = Value();
    if (!nestingWithinLimit(text)) return false;
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    if (!root) return false;
    Value result;
    bool ok = convert(root, result, 1);
    cJSON_Delete(root);
    if (!ok) return false;
    out = std::move(result);
    return true;
}

}  // namespace engine
