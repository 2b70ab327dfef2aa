#include "level/TZSoundButton.h"

#include "app/TZAppSettings.h"
#include "engine/scene/Sprite.h"
#include "level/TZTouchableSprite.h"

TZSoundButton* TZSoundButton::create(BtnType type, BtnColor color, bool on) {
    auto* button = new TZSoundButton();
    if (button->init(type, color, on)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool TZSoundButton::init(BtnType t, BtnColor, bool on) {
    if (!engine::Node::init()) return false;
    type = t;
    isOn = on;
    const bool music = type == Music;
    onPicture = TZTouchableSprite::create(music ? "textures/gui/buttons/music_on.png"
                                                : "textures/gui/buttons/sound_on.png");
    offPicture = engine::Sprite::create(music ? "textures/gui/buttons/music_off.png"
                                              : "textures/gui/buttons/sound_off.png");
    // The setting wins over what the caller passed.
    TZAppSettings* settings = TZAppSettings::instance();
    isOn = music ? settings->isMusicEnabled() : settings->isSoundEnabled();
    onPicture->setVisible(isOn);
    offPicture->setVisible(!isOn);
    // The pictures fill the button's own box, so the button's anchor and position place what
    // is seen: the HUD and the title lay the toggles out by their centres. Pictures at the
    // box's corner would be drawn half a button off, over the pause button.
    const engine::Size size = onPicture->getContentSize();
    setContentSize(size);
    onPicture->setPosition(size.width * 0.5f, size.height * 0.5f);
    offPicture->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(onPicture);
    addChild(offPicture);
    // Only the "on" picture hears touches, also while hidden; both cover the same place.
    onPicture->setTouchable(true);
    scheduleUpdate();
    return true;
}

void TZSoundButton::update(float) {
    pressed = onPicture->isTouched();
    // Every completed tap flips, also one pressed and lifted between two frames.
    for (int taps = onPicture->takeTaps(); taps > 0; --taps) {
        isOn = !isOn;
        onPicture->setVisible(isOn);
        offPicture->setVisible(!isOn);
        if (type == Music) {
            TZAppSettings::instance()->setMusicEnabled(isOn);
        } else {
            TZAppSettings::instance()->setSoundEnabled(isOn);
        }
    }
}
