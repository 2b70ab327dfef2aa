#pragma once

#include <string>

#include "engine/base/Value.h"

// How the game's data files spell their values: every scalar is a JSON string holding the
// value's text. These readers turn such texts into numbers the way the catalogues expect, so
// that a hand-edited file with "12 zombies" or "  -3" still loads predictably.
class TZDataText {
public:
    // The text stored under key, or the empty text when the key is absent or its value is not
    // a JSON string (a number, boolean, null, array or object).
    static std::string text(const engine::ValueMap& map, const char* key);

    // The longest leading decimal integer (optional blanks, then an optional sign, then
    // digits); 0 when there is none. Values beyond the int range are clamped to it.
    static int toInt(const std::string& text);

    // The longest leading decimal number (optional blanks, sign, digits, decimal point,
    // exponent); 0 when there is none. No hexadecimal, no "inf" or "nan". Values beyond the
    // float range are clamped to the largest finite float of that sign.
    static float toFloat(const std::string& text);
};
