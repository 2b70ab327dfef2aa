#pragma once

#include <string>

#include "engine/math/Size.h"

// Settings every scene shares: the font of all labels, the global scale, the layout area and
// the persisted sound and music switches. Also the one way into a level, gotoLevel().
class TZAppSettings {
public:
    static TZAppSettings* instance();

    // Reads the visible size and the switches (both on when never stored), writing the
    // switches back. Called once by the first scene.
    void init();
    void recalcVisibleSize();

    bool isSoundEnabled() const { return soundEnabled; }
    // Switching off also stops every effect that is playing.
    void setSoundEnabled(bool on);
    bool isMusicEnabled() const { return musicEnabled; }
    // Switching off stops the music but remembers it; switching on starts the remembered
    // music again from its beginning.
    void setMusicEnabled(bool on);

    // Starts (or restarts) the level the player has reached behind a fade, loading the level
    // and enemy catalogues on first use. With no level catalogue it prints "couldn't load
    // levels info" and the running scene stays.
    void gotoLevel();
    // The same for a level reached before (0-based), played again; any other plays the
    // reached one.
    void gotoLevel(int level);

    // The window the pictures and the HUD and menu layouts are made for: there a picture shows at
    // its own pixel size. Any other window shows them at layoutScale(), the design fitted inside
    // it, each piece kept at its edge or at its share of the width or height; so what stands
    // apart on the design window stands apart on every window, whatever its aspect.
    static constexpr float kDesignWidth = 1280.0f;
    static constexpr float kDesignHeight = 720.0f;
    // min(W / 1280, H / 720) of visibleSize; 1 while the visible size is unknown.
    float layoutScale() const;
    // A length of the design window (in its points) on this window.
    float designLength(float designPoints) const { return designPoints * layoutScale(); }

    std::string fontName = "fonts/BD_Cartoon_Shout.ttf";
    float scale = 1.0f;
    engine::Size visibleSize;
    bool musicEnabled = true;
    bool soundEnabled = true;

private:
    TZAppSettings() = default;
    TZAppSettings(const TZAppSettings&) = delete;
    TZAppSettings& operator=(const TZAppSettings&) = delete;
};
