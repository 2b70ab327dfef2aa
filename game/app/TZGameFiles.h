#pragma once

#include <string>
#include <vector>

// The files the game cannot be played without: the hero's and the enemies' skeletons (each
// with its atlas and page picture), the level and enemy catalogues and the font. A missing or
// damaged one would not stop the game: a figure without its skeleton stands still, and a hero
// without his punches cannot win a level. So they are checked once at launch, before any
// scene, and the player is told to reinstall instead; those still on their way at launch (the
// browser's) when they load.
//
// The launch's check is cheap: the catalogues it reads stay loaded for the game (they are read
// once per run anyway); a page picture is only walked through, not decoded, and a skeleton only
// parsed as JSON. What only the full load can find (pixels that do not decode, a skeleton that
// names a region its atlas lacks) is caught when the game loads it: watch() then shows the
// same screen in place of the scene that needed it.
class TZGameFiles {
public:
    struct Fault {
        std::string file;     // as the game names it, "animations/vavez.png"
        std::string problem;  // "missing", or what is wrong with it
        explicit operator bool() const { return !file.empty(); }
    };

    // The first must-have file that is missing or damaged, with one log line; an empty fault
    // when every one is sound. Remembered for damaged().
    static Fault check();
    // What the last check found, or what a load found afterwards.
    static const Fault& damaged();
    // From now on a must-have skeleton that fails to load replaces the running scene, on the
    // next frame, with the screen that names the file.
    static void watch();

    // Skeletons by their path without extension ("animations/vavez"): the hero's and those of
    // every kind of enemy.
    static const std::vector<std::string>& skeletons();
};
