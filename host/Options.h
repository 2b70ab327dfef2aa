#pragma once

#include <cstdint>
#include <string>

namespace host {

// Every command-line option of the host, one line each:
//   X(kind, field, default, "--flag", "ARGS", "help")
// kinds: Flag (no argument), Int, Text, Size (WxH), IntText (two arguments: a number and a text).
// Adding an option is adding a line here; the field appears in Options and --help lists it.
#define GH_DESKTOP_OPTIONS(X)                                                                   \
    X(Size, size, (SizeOption{1280, 720}), "--size", "WxH", "window size in points (1280x720)") \
    X(Flag, headless, false, "--headless", "", "draw off-screen: no window, silent sound")      \
    X(Int, frames, 0, "--frames", "N", "quit after N frames (0: run until the window closes)")  \
    X(Flag, fast, false, "--fast", "", "fixed time step of one animation interval, no waiting") \
    X(Int, seed, -1, "--seed", "N", "seed of the random numbers (default: the time; 1 with --fast)") \
    X(Text, screenshot, "", "--screenshot", "FILE", "save the last frame as a PNG")             \
    X(IntText, screenshotEvery, (IntTextOption{0, ""}), "--screenshot-every", "K DIR",          \
      "save every K-th frame as DIR/frame_NNNNNN.png")                                          \
    X(Text, dataDir, "", "--data-dir", "DIR", "folder of the saved settings and progress")      \
    X(Text, renderer, "auto", "--renderer", "KIND",                                            \
      "auto, accelerated, software or null (auto: software when the GL draws on the CPU)")      \
    X(Flag, demo, false, "--demo", "", "run the engine demo scene instead of the game")         \
    X(Flag, noJava, false, "--no-java", "", "run without the embedded Java VM (ads, dialogs)") \
    X(Flag, debugLog, false, "--debug-log", "", "also log per-frame detail (animation changes, every blow)") \
    X(Text, skeleton, "", "--skeleton", "NAME", "show animations/NAME.json instead of the game") \
    X(Text, skin, "", "--skin", "S", "with --skeleton: the skin to wear")                        \
    X(Text, anim, "", "--anim", "A", "with --skeleton: the animation to loop (idle)")            \
    X(Text, attach, "", "--attach", "SLOT=NAME,..", "with --skeleton: attachments to show")      \
    X(Text, contactSheet, "", "--contact-sheet", "FILE", "write a PNG of every character and skin") \
    X(Int, level, -1, "--level", "N", "once the title is up, make level N (0-based) reached, play it") \
    X(Text, script, "", "--script", "F:ACT,..", "scripted keys and events, frames from the HUD's start") \
    X(Flag, autoplay, false, "--autoplay", "", "play the game to the win by touch; events on stdout") \
    X(Flag, watch, false, "--watch", "", "report the level, the hero and the kills on stdout") \
    X(Flag, neverBuy, false, "--never-buy", "", "with --autoplay: leave every shop without buying") \
    X(Flag, oneLevel, false, "--one-level", "", "with --autoplay: stop at the first level's end, won or lost")

struct SizeOption {
    int width;
    int height;
};

struct IntTextOption {
    long long number;
    std::string text;
};

struct Options {
#define GH_OPTION_FIELD_Flag bool
#define GH_OPTION_FIELD_Int long long
#define GH_OPTION_FIELD_Text std::string
#define GH_OPTION_FIELD_Size SizeOption
#define GH_OPTION_FIELD_IntText IntTextOption
#define GH_DECLARE_OPTION(kind, field, def, flag, args, help) GH_OPTION_FIELD_##kind field = def;
    GH_DESKTOP_OPTIONS(GH_DECLARE_OPTION)
#undef GH_DECLARE_OPTION
    bool help = false;
};

// Parses argv[1..]. False with a message in error for an unknown option, a missing or malformed
// argument, or a value out of range; --help / -h sets help.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// The --help text.
std::string usage(const char* program);

}  // namespace host
