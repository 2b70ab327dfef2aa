/*
 * Builds the loading picture from a stretched sprite and a text label. The static
 * addLoadingPicture() does the work on whatever parent it is given, so a layer can carry the
 * picture itself, and init() passes this screen as that parent.
 */
#include "app/TZLoadingScreen.h"

#include "app/TZAppSettings.h"
#include "engine/base/Types.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

TZLoadingScreen* TZLoadingScreen::create() {
    auto* screen = new TZLoadingScreen();
    if (!screen->init()) {
        // The screen is not yet autoreleased here, so a failed init has to delete it.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool TZLoadingScreen::init() {
    if (!engine::Layer::init()) return false;
    addLoadingPicture(this);
    return true;
}

void TZLoadingScreen::addLoadingPicture(engine::Node* parent) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    auto* cover = engine::Sprite::create("textures/pixel.png");
    cover->setColor(engine::Color3B::BLACK);
    const engine::Size size = cover->getContentSize();
    // A missing picture has no size; it then draws nothing, and the label still goes to the
    // middle of the screen.
    if (size.width > 0 && size.height > 0) {
        // Each axis has its own factor: a 2 x 2 picture on a 1280 x 720 area is scaled by 640 and
        // 360.
        cover->setScale(visible.width / size.width, visible.height / size.height);
    }
    cover->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    parent->addChild(cover);

    auto* label = engine::Label::createWithTTF(
        "Loading...", TZAppSettings::instance()->fontName, 32, engine::Size::ZERO,
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(cover->getPosition());
    parent->addChild(label);
}
