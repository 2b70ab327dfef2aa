/*
 * Turns the command line into an Options struct and builds the matching help text, both by
 * expanding the GH_DESKTOP_OPTIONS table. An argument is compared with the table's flags, and the
 * type of the matching field selects the read() overload, which fetches its values through Args.
 * Parsing stops at the first failure with a message in error, and the options may then be partly
 * filled in.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace host {

namespace {

bool parseNumber(const char* text, long long& out) {
    if (!text || !*text) return false;
    // strtoll reports overflow through errno but does not clear it on success, so an old value
    // would look like a failure. The end check then refuses trailing text such as "12x".
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Each reader consumes the option's arguments from argv[i + 1...] and advances i.
struct Args {
    int argc;
    const char* const* argv;
    // Refers to the loop counter of parseOptions(), so taken arguments are not read again as
    // flags: for "--screenshot-every 10 shots" at index 1, i ends at 3 and the loop goes on at 4.
    int& i;
    const char* flag;
    std::string& error;

    const char* next() {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs an argument";
            return nullptr;
        }
        return argv[++i];
    }
};

bool read(Args&, bool& out) {
    out = true;
    return true;
}

bool read(Args& a, long long& out) {
    const char* text = a.next();
    if (!text) return false;
    // Since negatives are refused, a default of -1 can't be typed in and keeps meaning that the
    // option was not given.
    if (!parseNumber(text, out) || out < 0) {
        a.error = std::string(a.flag) + ": not a non-negative number: " + text;
        return false;
    }
    return true;
}

bool read(Args& a, std::string& out) {
    const char* text = a.next();
    if (!text) return false;
    out = text;
    return true;
}

bool read(Args& a, SizeOption& out) {
    const char* text = a.next();
    if (!text) return false;
    std::string s = text;
    size_t x = s.find_first_of("xX");
    long long w = 0, h = 0;
    // "1280x720" splits at index 4 into "1280" and "720". The test for a missing separator must
    // come first, as the substrings depend on x; an empty half, as in "x720", fails in
    // parseNumber().
    if (x == std::string::npos || !parseNumber(s.substr(0, x).c_str(), w) ||
        !parseNumber(s.substr(x + 1).c_str(), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        a.error = std::string(a.flag) + ": expected WxH between 64 and 8192, got " + text;
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

bool read(Args& a, IntTextOption& out) {
    if (!read(a, out.number)) return false;
    return read(a, out.text);
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    // Resets every field to its default, so nothing survives from an earlier call. An option given
    // twice keeps its last value.
    out = Options();
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Does not end the parsing, so a bad option after --help still makes the call fail.
            out.help = true;
            continue;
        }
        Args a{argc, argv, i, arg, error};
        bool known = false;
        bool ok = true;
#define GH_PARSE_OPTION(kind, field, def, flag, args, help) \
    if (!known && std::strcmp(arg, flag) == 0) {            \
        known = true;                                       \
        ok = read(a, out.field);                            \
    }
        GH_DESKTOP_OPTIONS(GH_PARSE_OPTION)
#undef GH_PARSE_OPTION
        if (!known) {
            error = std::string("unknown option: ") + arg;
            return false;
        }
        if (!ok) return false;
    }
    if (out.renderer != "auto" && out.renderer != "accelerated" && out.renderer != "software" &&
        out.renderer != "null") {
        error = "--renderer: expected auto, accelerated, software or null, got " + out.renderer;
        return false;
    }
    // The text is empty unless the option was given, which lets the default K of 0 pass.
    if (!out.screenshotEvery.text.empty() && out.screenshotEvery.number < 1) {
        error = "--screenshot-every: K must be at least 1";
        return false;
    }
    return true;
}

std::string usage(const char* program) {
    std::ostringstream o;
    o << "usage: " << (program ? program : "gravel-havoc") << " [options]\n\noptions:\n";
    auto line = [&](const char* flag, const char* args, const char* help) {
        std::string left = std::string("  ") + flag + (*args ? " " : "") + args;
        o << left;
        // Pads the left part to 30 columns; a longer one just gets the single space that follows.
        for (size_t n = left.size(); n < 30; ++n) o << ' ';
        o << ' ' << help << '\n';
    };
#define GH_USAGE_OPTION(kind, field, def, flag, args, help) line(flag, args, help);
    GH_DESKTOP_OPTIONS(GH_USAGE_OPTION)
#undef GH_USAGE_OPTION
    line("--help", "", "show this text");
    return o.str();
}

}  // namespace host
