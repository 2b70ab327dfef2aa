#include "level/TZLevelHints.h"

#include <cstdint>
#include <string>

#include "app/TZAppSettings.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"

namespace {

// Text in the title's style: a yellow face over a black shadow a little below it.
const engine::Color3B kFaceColor(212, 213, 26);
const engine::Color3B kShadowColor(0, 0, 0);
const uint8_t kPlateOpacity = 150;

float scaledWidth(const engine::Node* n) {
    return n->getContentSize().width * n->getScaleX();
}

// One line of text, `height` high, with its left end at x; returns its width.
float addText(engine::Node* row, const std::string& text, float x, float height) {
    TZAppSettings* settings = TZAppSettings::instance();
    // The font size is cut to a whole number: a height of 30.5 gives 45.75, so 45. The scale below
    // then brings the label to the exact height.
    const float fontSize = static_cast<float>(static_cast<int>(height * 1.5f));
    float width = 0;
    // The shadow is added first so that the face is drawn over it. Both copies hold the same text,
    // so either one gives the width returned.
    for (const engine::Color3B& color : {kShadowColor, kFaceColor}) {
        engine::Label* label = engine::Label::createWithTTF(
            text, settings->fontName, fontSize, engine::Size::ZERO, engine::TextHAlignment::CENTER);
        const float labelHeight = label->getContentSize().height;
        if (labelHeight > 0) label->setScale(height / labelHeight);
        width = scaledWidth(label);
        const bool shadow = color == kShadowColor;
        label->setColor(color);
        // At a height of 40 the face is centred 20 above the row's bottom and the shadow 17.
        label->setPosition(x + width * 0.5f, height * 0.5f - (shadow ? height * 0.075f : 0));
        row->addChild(label);
    }
    return width;
}

// A small copy of an on-screen button, `height` high, with its left end at x; returns its width.
float addIcon(engine::Node* row, const std::string& file, float x, float height) {
    engine::Sprite* icon = engine::Sprite::create(file);
    const float pictureHeight = icon->getContentSize().height;
    if (pictureHeight > 0) icon->setScale(height / pictureHeight);
    icon->setAnchorPoint(engine::Vec2(0, 0));
    icon->setPosition(x, 0);
    row->addChild(icon);
    return scaledWidth(icon);
}

// A row of words and button pictures, centred on (x, y) of its parent.
engine::Node* makeRow(const std::string& before, const std::string& icon, const std::string& after,
                      float x, float y, float height) {
    engine::Node* row = engine::Node::create();
    row->setCascadeOpacityEnabled(true);
    const float gap = height * 0.25f;
    float width = 0;
    if (!before.empty()) width += addText(row, before, width, height) + gap;
    width += addIcon(row, icon, width, height);
    if (!after.empty()) width += gap + addText(row, after, width + gap, height);
    // A dark plate under the row: the hints stand over the scenery, and yellow words over a
    // light billboard or a lit window could not be read.
    engine::Sprite* plate = engine::Sprite::create("textures/pixel.png");
    const engine::Size pixel = plate->getContentSize();
    if (pixel.width > 0 && pixel.height > 0) {
        const float pad = height * 0.35f;
        plate->setScale((width + 2 * pad) / pixel.width, (height + pad) / pixel.height);
        plate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        plate->setPosition(width * 0.5f, height * 0.5f);
        plate->setColor(engine::Color3B(0, 0, 0));
        plate->setOpacity(kPlateOpacity);
        row->addChild(plate, -1);
    }
    row->setContentSize(engine::Size(width, height));
    row->setPosition(x - width * 0.5f, y - height * 0.5f);
    return row;
}

}  // namespace

TZLevelHints* TZLevelHints::create() {
    auto* hints = new TZLevelHints();
    if (hints->init()) {
        hints->autorelease();
        return hints;
    }
    delete hints;
    return nullptr;
}

bool TZLevelHints::init() {
    if (!engine::Node::init()) return false;
    const TZAppSettings* settings = TZAppSettings::instance();
    const float W = settings->visibleSize.width;
    const float H = settings->visibleSize.height;
    // Between the coin counter and the toggles, above the fighters' heads.
    const float height = settings->designLength(44);
    const float top = H * 0.76f;
    // Leaves four tenths of a row's height free between the two rows of blows.
    const float below = top - height * 1.4f;
    rows[Walk] = makeRow("Hold", "textures/gui/right.png", "to walk", W * 0.5f, top, height);
    // Takes the same place as the walking row, which is why it has to start hidden.
    rows[Punch] =
        makeRow("", "textures/gui/skill1.png", "Punch the standing", W * 0.5f, top, height);
    rows[Kick] =
        makeRow("", "textures/gui/skill2.png", "Kick the low ones", W * 0.5f, below, height);
    // The blows come once he walks.
    rows[Punch]->setVisible(false);
    rows[Kick]->setVisible(false);
    for (engine::Node* row : rows) addChild(row);
    scheduleUpdate();
    return true;
}

// A row that is still fading already counts as not shown, since finish() has cleared its pointer.
bool TZLevelHints::isShown(Hint hint) const {
    return rows[hint] && !done[hint] && rows[hint]->isVisible();
}

void TZLevelHints::update(float dt) {
    const TZHero* hero = TZLevel::_instance ? TZLevel::_instance->getHero() : nullptr;
    if (!hero) return;
    if (!done[Walk] && hero->isAlive && hero->isMoving) {
        walked += dt;
        if (walked >= kWalkSeconds) {
            finish(Walk);
            for (Hint blow : {Punch, Kick}) {
                if (!done[blow]) rows[blow]->setVisible(true);
            }
        }
    }
    if (hero->currentState == TZCharacter::Attack) {
        // Power blows count too: they are punches and kicks.
        if (hero->attackKind == 0 || hero->attackKind == 2) finish(Punch);
        if (hero->attackKind == 1 || hero->attackKind == 3) finish(Kick);
    }
    if (done[Walk] && done[Punch] && done[Kick]) unscheduleUpdate();
}

void TZLevelHints::finish(Hint hint) {
    if (done[hint]) return;
    done[hint] = true;
    engine::Node* row = rows[hint];
    // Cleared before the row is removed, so that the public array never points to a row that may
    // be gone.
    rows[hint] = nullptr;
    // A row nobody has seen needs no fade and goes at once.
    if (!row->isVisible()) {
        row->removeFromParent();
        return;
    }
    row->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f),
                                            engine::RemoveSelf::create(), nullptr));
}
