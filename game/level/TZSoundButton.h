#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class TZTouchableSprite;

// The on/off switch for music or sound effects. It starts from the current setting and flips
// it once per completed tap (lifted, or slid off), however short; a cancelled touch flips
// nothing.
class TZSoundButton : public engine::Node {
public:
    enum BtnType { Music = 0, Sound = 1 };
    // The level's HUD passes 0, the title screen 1; both look and act the same.
    enum BtnColor { Color0 = 0, Color1 = 1 };

    // on is replaced by the current setting.
    static TZSoundButton* create(BtnType type, BtnColor color, bool on);
    virtual bool init(BtnType type, BtnColor color, bool on);
    void update(float dt) override;

    bool isOn = false;
    BtnType type = Music;
    bool pressed = false;  // a finger is on it now
    TZTouchableSprite* onPicture = nullptr;
    engine::Sprite* offPicture = nullptr;
};
