/*
 * Shows a message band that cleans up after itself. show() keeps no state of its own: the tag on
 * the band is how a later call finds and removes the earlier one. The band's own action sequence
 * waits, fades it and takes it off the parent.
 */
#include "app/TZNotice.h"

#include "app/TZAppSettings.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

engine::Node* TZNotice::show(engine::Node* parent, const std::string& text) {
    if (!parent) return nullptr;
    if (engine::Node* earlier = parent->getChildByTag(kTag))
        earlier->removeFromParentAndCleanup(true);
    TZAppSettings* settings = TZAppSettings::instance();
    const engine::Size visible = settings->visibleSize;
    const float W = visible.width, H = visible.height;

    auto* band = engine::Node::create();
    band->setTag(kTag);
    // The fade runs on the band, which has no picture of its own; without the cascade the shade
    // and the labels would stay at full strength until they vanished.
    band->setCascadeOpacityEnabled(true);
    band->setContentSize(engine::Size(W, H * 0.16f));
    // With H at 1000 the band is 160 high and spans 420 to 580. The children's positions count
    // from its lower edge, so H * 0.08 is its middle.
    band->setPosition(0, H * 0.5f - H * 0.08f);

    auto* shade = engine::Sprite::create("textures/pixel.png");
    const engine::Size pixel = shade->getContentSize();
    if (pixel.width > 0 && pixel.height > 0) {
        shade->setScale(W / pixel.width, H * 0.16f / pixel.height);
    }
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setOpacity(190);
    shade->setPosition(W * 0.5f, H * 0.08f);
    band->addChild(shade);

    const float size = static_cast<float>(static_cast<int>(settings->designLength(40)));
    auto makeLabel = [&] {
        return engine::Label::createWithTTF(text, settings->fontName, size, engine::Size::ZERO,
                                            engine::TextHAlignment::CENTER,
                                            engine::TextVAlignment::CENTER);
    };
    // The title's lettering: yellow on a black drop shadow.
    engine::Label* shadow = makeLabel();
    shadow->setColor(engine::Color3B(0, 0, 0));
    // Lowered by 8% of the letter size, 3.2 for a size of 40, and added before the face so that it
    // lies behind it.
    shadow->setPosition(W * 0.5f, H * 0.08f - size * 0.08f);
    band->addChild(shadow);
    engine::Label* face = makeLabel();
    face->setColor(engine::Color3B(212, 213, 26));
    face->setPosition(W * 0.5f, H * 0.08f);
    band->addChild(face);

    band->runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                             engine::FadeOut::create(kFadeSeconds),
                                             engine::RemoveSelf::create(), nullptr));
    parent->addChild(band, kZOrder);
    return band;
}
