#include "data/TZDataText.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <cstddef>
#include <string>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Index of the first character after leading blanks.
std::size_t skipBlanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    return i;
}

// A decimal number at the start of [first, last) as std::from_chars reads it (general format,
// the C locale); result_out_of_range leaves value as it was. Standard libraries without a
// floating-point from_chars (the browser build's) read it with strtod, which the "C" locale
// they run in reads the same way.
std::errc parseDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general).ec;
#else
    const std::string text(first, last);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::errc::invalid_argument;
    if (errno == ERANGE && (parsed == 0.0 || parsed == HUGE_VAL || parsed == -HUGE_VAL)) {
        return std::errc::result_out_of_range;
    }
    value = parsed;
    return std::errc();
#endif
}

// Power of ten of the first significant digit of a decimal number text that starts at first
// (digits, optional point and digits, optional exponent). Only used to tell an overflow from
// an underflow, so the exponent's own clamping is harmless.
long long decimalExponent(const char* first, const char* last) {
    const char* p = first;
    long long integerDigits = 0;
    bool significant = false;
    for (; p < last && isDigit(*p); ++p) {
        if (*p != '0') significant = true;
        if (significant) ++integerDigits;
    }
    long long magnitude = integerDigits - 1;
    if (p < last && *p == '.') {
        ++p;
        long long leadingZeros = 0;
        for (; p < last && isDigit(*p); ++p) {
            if (!significant) {
                if (*p == '0')
                    ++leadingZeros;
                else {
                    significant = true;
                    magnitude = -leadingZeros - 1;
                }
            }
        }
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        magnitude += TZDataText::toInt(std::string(p + 1, last));
    }
    return magnitude;
}

}  // namespace

std::string TZDataText::text(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.getType() != engine::Value::Type::STRING) return {};
    return it->second.asString();
}

int TZDataText::toInt(const std::string& text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the sign so that INT_MIN itself is reachable.
    long long value = 0;
    bool saturated = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (saturated) continue;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) saturated = true;
    }
    if (negative) {
        if (saturated || -value < INT_MIN) return INT_MIN;
        return static_cast<int>(-value);
    }
    if (saturated || value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

float TZDataText::toFloat(const std::string& text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only a digit, or a point followed by a digit, starts a decimal number; this keeps
    // "inf", "nan" and "0x" forms out.
    const bool startsNumber =
        i < text.size() &&
        (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!startsNumber) return 0.0f;

    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    double value = 0.0;
    if (parseDecimal(first, last, value) == std::errc::result_out_of_range) {
        value = decimalExponent(first, last) > 0 ? DBL_MAX : 0.0;
    }
    if (value > FLT_MAX) value = FLT_MAX;
    return static_cast<float>(negative ? -value : value);
}
