/*
 * Builds a scene that exercises sprites, actions, labels, a menu, a button, touch and sound
 * without any game code. init() adds the backdrop, the moving sprites and the controls, then
 * registers the touch listener and asks for per-frame updates. Input callbacks only raise counters
 * and play a sound, and a tap also spawns a short-lived coin; update() later turns the counters
 * into the status text and spins the box.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"

using namespace engine;

namespace host {

namespace {

const char* kFont = "fonts/BD_Cartoon_Shout.ttf";
const char* kTapSound = "sounds/btn_onPress.mp3";

// A sky-to-road gradient with a few stripes, made in memory so the demo needs no picture file.
Texture* makeBackdrop(int w, int h) {
    // Four bytes per pixel, row after row. The height must be at least 2, since the gradient
    // divides by h - 1.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The sky fills t below 0.7, which is rows 0 to 178 of 256, going from (40, 90, 200)
            // to about (82, 160, 172).
            if (t < 0.7f) {
                p[0] = static_cast<uint8_t>(40 + 60 * t);
                p[1] = static_cast<uint8_t>(90 + 100 * t);
                p[2] = static_cast<uint8_t>(200 - 40 * t);
            } else {
                // At 256 by 256 this marks rows 215 to 219, in four dashes 32 pixels wide with
                // equal gaps.
                const bool stripe = ((x / 32) % 2 == 0) && t > 0.84f && t < 0.86f;
                p[0] = stripe ? 230 : 90;
                p[1] = stripe ? 210 : 80;
                p[2] = stripe ? 60 : 70;
            }
            p[3] = 255;
        }
    }
    return Texture::createWithPixels(w, h, px.data());
}

}  // namespace

// Returns null if init() fails. On success the scene is autoreleased, so the caller must hand it
// to something that retains it, as runWithScene() does.
DemoScene* DemoScene::create() {
    auto* s = new DemoScene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    addBackdrop();
    addMovers();
    addControls();

    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without it onTouchEnded would not be called, and the tap is
    // counted on release.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTap(touch->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    scheduleUpdate();
    return true;
}

void DemoScene::addBackdrop() {
    const Size size = Director::getInstance()->getVisibleSize();
    Texture* tex = makeBackdrop(256, 256);
    auto* backdrop = Sprite::createWithTexture(tex);
    backdrop->setAnchorPoint(Vec2(0, 0));
    // Anchored at its corner, the square texture is stretched separately on each axis to fill the
    // view: 1280 by 720 gives scales 5 and 2.8125.
    backdrop->setScale(size.width / 256.0f, size.height / 256.0f);
    addChild(backdrop, -10);
}

void DemoScene::addMovers() {
    const Size size = Director::getInstance()->getVisibleSize();
    for (int i = 0; i < 8; ++i) {
        auto* coin = Sprite::create("textures/bonuses/coin.png");
        coin->setPosition(size.width * (0.1f + 0.1f * i), size.height * (0.35f + 0.05f * (i % 3)));
        coin->setScale(size.height / 720.0f);
        const float dy = size.height * 0.12f;
        // Rise and fall cancel out, so repeating never shifts the coin. The closing delay makes
        // the cycles last from 1.2 to 1.9 seconds, which lets the coins drift out of step.
        auto* hop = Sequence::create(EaseOut::create(MoveBy::create(0.6f, Vec2(0, dy)), 2.0f),
                                     EaseBounceOut::create(MoveBy::create(0.6f, Vec2(0, -dy))),
                                     DelayTime::create(0.1f * i), nullptr);
        coin->runAction(RepeatForever::create(hop));
        addChild(coin, 1, 100 + i);
    }
    auto* box = Sprite::create("textures/pixel.png");
    box->setColor(Color3B(250, 80, 60));
    box->setContentSize(Size(1, 1));
    // With a content size of 1 by 1, the scale is the side length in scene units, 86.4 for a
    // height of 720.
    box->setScale(size.height * 0.12f);
    box->setPosition(size.width * 0.15f, size.height * 0.8f);
    // Ends at the position and scale it began with, so the 4.6 second loop repeats without a jump.
    auto* glide = Sequence::create(
        MoveTo::create(2.0f, Vec2(size.width * 0.85f, size.height * 0.8f)),
        ScaleTo::create(0.3f, size.height * 0.18f), ScaleTo::create(0.3f, size.height * 0.12f),
        MoveTo::create(2.0f, Vec2(size.width * 0.15f, size.height * 0.8f)), nullptr);
    box->runAction(RepeatForever::create(glide));
    // update() finds the box by tag 200, so the two must match.
    addChild(box, 2, 200);
}

void DemoScene::addControls() {
    const Size size = Director::getInstance()->getVisibleSize();
    // Rounded down to a whole size; a height of 720 gives 60 here, 30 for the status line and 36
    // for the menu item.
    const float fontSize = std::floor(size.height / 12);
    auto* title = Label::createWithTTF("Gravel Havoc engine demo", kFont, fontSize);
    title->setPosition(size.width / 2, size.height * 0.93f);
    title->setTextColor(Color4B(255, 240, 200, 255));
    addChild(title, 5);

    _status = Label::createWithTTF("tap anywhere", kFont, std::floor(size.height / 24), Size::ZERO,
                                   TextHAlignment::CENTER);
    _status->setPosition(size.width / 2, size.height * 0.12f);
    addChild(_status, 5);

    auto* item = MenuItemLabel::create(Label::createWithTTF("Menu item", kFont, fontSize * 0.6f),
                                       [this](Ref*) {
                                           ++_menuPresses;
                                           Audio::playEffect(kTapSound);
                                       });
    item->setPosition(size.width * 0.25f, size.height * 0.7f);
    auto* menu = Menu::create(item, nullptr);
    // With the menu at the origin, the item's position above reads as scene coordinates.
    menu->setPosition(0, 0);
    addChild(menu, 6);

    auto* button = Button::create("textures/gui/buttons/sound_on.png");
    button->setPosition(Vec2(size.width * 0.75f, size.height * 0.6f));
    button->addClickEventListener([this](Ref*) {
        ++_buttonPresses;
        Audio::playEffect(kTapSound);
    });
    addChild(button, 6);
}

void DemoScene::onTap(const Vec2& where) {
    ++_taps;
    Audio::playEffect(kTapSound);
    auto* coin = Sprite::create("textures/bonuses/coin.png");
    coin->setPosition(where);
    // Fading and growing run together for 0.8 seconds, then the coin removes itself, so taps don't
    // pile up nodes.
    coin->runAction(
        Sequence::create(Spawn::create(FadeOut::create(0.8f), ScaleTo::create(0.8f, 2.0f), nullptr),
                         RemoveSelf::create(), nullptr));
    addChild(coin, 4);
}

void DemoScene::update(float dt) {
    _time += dt;
    // Taken from the total time, at a quarter turn per second, so the angle doesn't depend on the
    // frame rate.
    if (Node* box = getChildByTag(200)) box->setRotation(_time * 90.0f);
    if (_status) {
        // Formatting only when something changed keeps the frame loop free of allocations.
        const int now = _taps * 10000 + _menuPresses * 100 + _buttonPresses;
        if (now != _shownCounts) {
            _shownCounts = now;
            _status->setString("taps " + std::to_string(_taps) + "   menu " +
                               std::to_string(_menuPresses) + "   button " +
                               std::to_string(_buttonPresses));
        }
    }
}

}  // namespace host
