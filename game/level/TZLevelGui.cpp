/*
 * Builds the HUD out of child nodes and turns button input into control codes for the running
 * level. create() runs init(), which adds the controls first when they are wanted and then the top
 * row; only with controls is update() scheduled. The walking buttons are polled there frame by
 * frame, while punch, kick and pause arrive through menu callbacks that carry the code in the
 * item's tag. Values flow the other way: the level's coins, hp, road progress and rage points are
 * pushed into the widgets that init() made.
 */
#include "level/TZLevelGui.h"

#include "app/TZAppSettings.h"
#include "data/TZPlayerInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "level/TZHealthBar.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "level/TZLevelHints.h"
#include "level/TZProgressLine.h"
#include "level/TZSoundButton.h"
#include "level/TZSuperModeIndicator.h"
#include "level/TZTouchableSprite.h"

namespace {

// The width in the parent's coordinates. The content size alone ignores the scale, so call this
// after setScale(): a picture 200 wide at scale 0.5 gives 100.
float scaledWidth(const engine::Node* n) {
    return n->getContentSize().width * n->getScaleX();
}
float scaledHeight(const engine::Node* n) {
    return n->getContentSize().height * n->getScaleY();
}

// The scale that brings a length b to a: 90 over 180 gives 0.5. An empty picture or text, with b
// at 0, keeps scale 1 instead of dividing by zero.
float safeRatio(float a, float b) {
    return b > 0 ? a / b : 1.0f;
}

// Looks the level up at each send instead of keeping a pointer; with no level the code is dropped.
void sendControl(TZLevelGui::Controls control) {
    if (TZLevel::_instance) TZLevel::_instance->control_onPressed(control);
}

}  // namespace

// On success the caller gets an autoreleased node and must add it to a parent or retain it. If
// init() fails the node is deleted here and null comes back.
TZLevelGui* TZLevelGui::create(bool controls) {
    auto* gui = new TZLevelGui();
    if (gui->init(controls)) {
        gui->autorelease();
        return gui;
    }
    delete gui;
    return nullptr;
}

bool TZLevelGui::init(bool controls) {
    if (!engine::Node::init()) return false;
    // Set before the builders run: addTopGuiElements() reads it to decide where to stop.
    withControls = controls;
    if (withControls) {
        addControlButtons();
        // Scheduled only here, since update() uses both walking buttons without a null test and
        // they exist only with controls.
        scheduleUpdate();
    }
    addTopGuiElements();
    return true;
}

// A picture button whose pressed look is the same picture, smaller, kept centred.
static engine::MenuItemSprite* pictureButton(const std::string& file, float pressedScale,
                                             uint8_t pressedOpacity,
                                             engine::MenuItem::Callback callback) {
    engine::Sprite* normal = engine::Sprite::create(file);
    engine::Sprite* pressed = engine::Sprite::create(file);
    auto* item = engine::MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
    const engine::Size size = normal->getContentSize();
    // Shrinking frees (1 - pressedScale) of the size, half of it for each side: at 0.9 a picture
    // 100 wide moves in by 5.
    const float inset = (1.0f - pressedScale) * 0.5f;
    pressed->setScale(pressedScale);
    pressed->setOpacity(pressedOpacity);
    pressed->setPosition(size.width * inset, size.height * inset);
    return item;
}

// Every piece is sized in points of the design window (TZAppSettings::designLength) and kept
// at its edge of the screen, so the HUD that fits the design window fits every window.
void TZLevelGui::addControlButtons() {
    const TZAppSettings* settings = TZAppSettings::instance();
    const float W = settings->visibleSize.width;
    const float u = settings->layoutScale();
    const float buttonWidth = settings->designLength(TZAppSettings::kDesignWidth * 0.14f);
    const float gap = 10 * u;
    const float bottom = 20 * u;

    superModeIndicator = TZSuperModeIndicator::create();
    superModeIndicator->setScale(u);
    // The gauge's frame hangs a tenth of its height below the gauge's position: lift it so the
    // frame, which takes the taps, stands on the bottom edge.
    superModeIndicator->setPosition(W * 0.5f,
                                    -superModeIndicator->frame->getBoundingBox().getMinY() * u);
    addChild(superModeIndicator);
    const int points = TZLevel::_instance ? TZLevel::_instance->fight().superModePoints : 0;
    // The gauge takes a fraction, so 95 points become 0.5. updateSuperModePoints() divides by the
    // same 190; change both together.
    superModeIndicator->setValue(static_cast<float>(points) / 190.0f);

    leftButton = TZTouchableSprite::create("textures/gui/left.png");
    // Scale before position: the line below reads the scaled size to keep the button's edges, not
    // its centre, at the margins.
    leftButton->setScale(safeRatio(buttonWidth, leftButton->getContentSize().width));
    leftButton->setPosition(scaledWidth(leftButton) * 0.5f + gap,
                            scaledHeight(leftButton) * 0.5f + bottom);
    addChild(leftButton);
    leftButton->setTouchable(true);

    // Stays in the tree at opacity 0 for good; showHeld() only swaps the opacities of the two
    // pictures.
    leftPressedLook = engine::Sprite::create("textures/gui/left.png");
    leftPressedLook->setScale(leftButton->getScaleX() * 0.9f);
    leftPressedLook->setPosition(leftButton->getPosition());
    leftPressedLook->setOpacity(0);
    addChild(leftPressedLook);

    rightButton = TZTouchableSprite::create("textures/gui/right.png");
    rightButton->setScale(safeRatio(buttonWidth, rightButton->getContentSize().width));
    // A whole width is half of each button, as both are drawn buttonWidth wide. With width 100 and
    // gap 10 the centres fall at 60 and 170, which leaves 10 between the edges at 110 and 120.
    rightButton->setPosition(leftButton->getPositionX() + scaledWidth(rightButton) + gap,
                             scaledHeight(rightButton) * 0.5f + bottom);
    addChild(rightButton);
    rightButton->setTouchable(true);

    rightPressedLook = engine::Sprite::create("textures/gui/right.png");
    rightPressedLook->setScale(rightButton->getScaleX() * 0.9f);
    rightPressedLook->setPosition(rightButton->getPosition());
    rightPressedLook->setOpacity(0);
    addChild(rightPressedLook);

    auto callback = [this](engine::Ref* sender) { controlBtnCallback(sender); };
    engine::MenuItemSprite* punch = pictureButton("textures/gui/skill1.png", 0.9f, 200, callback);
    // The tag is the control code itself; controlBtnCallback() casts it back.
    punch->setTag(ControlPunch);
    punch->setScale(safeRatio(buttonWidth, punch->getNormalImage()->getContentSize().width));
    punch->setPosition(W - scaledWidth(punch) * 0.5f - gap, scaledHeight(punch) * 0.5f + bottom);

    engine::MenuItemSprite* kick = pictureButton("textures/gui/skill2.png", 0.9f, 200, callback);
    kick->setTag(ControlKick);
    kick->setScale(safeRatio(buttonWidth, kick->getNormalImage()->getContentSize().width));
    // The walking buttons' layout mirrored: punch stands at the right edge and kick one width and
    // a gap further in.
    kick->setPosition(punch->getPositionX() - scaledWidth(kick) - gap,
                      scaledHeight(kick) * 0.5f + bottom);

    engine::Menu* menu = engine::Menu::create(punch, kick, nullptr);
    // Punch and kick are played with the thumbs, often both at once.
    menu->setMultiTouch(true);
    // The items were placed in the HUD's own coordinates, so the menu's origin has to coincide
    // with the HUD's.
    menu->setPosition(0, 0);
    addChild(menu);
}

void TZLevelGui::addTopGuiElements() {
    TZAppSettings* settings = TZAppSettings::instance();
    const float W = settings->visibleSize.width;
    const float H = settings->visibleSize.height;
    // The coin panel and the health bar are drawn at their pixel size for the design window.
    const float F = settings->scale * settings->layoutScale();
    const float toggleHeight = settings->designLength(TZAppSettings::kDesignHeight * 0.15f);

    coinPanel = engine::Sprite::create("textures/gui/coin_bg.png");
    // Anchored at its top left corner, so that scaling grows it down and to the right and it stays
    // in the screen's corner.
    coinPanel->setAnchorPoint(engine::Vec2(0, 1));
    coinPanel->setScale(F);
    coinPanel->setPosition(0, H);
    addChild(coinPanel);
    // Read after anchor, scale and position are set; the coin and the number are placed as
    // fractions of this box.
    const engine::Rect panel = coinPanel->getBoundingBox();

    coinIcon = engine::Sprite::create("textures/bonuses/coin.png");
    coinIcon->setScale(F * 0.75f);
    coinIcon->setPosition(panel.getMinX() + scaledWidth(coinPanel) * 0.35f,
                          panel.getMinY() + scaledHeight(coinPanel) * 0.7f);
    coinIcon->setRotation(-15);
    addChild(coinIcon);

    // Cut to a whole font size: a height of 640 gives 53. The scale set below then decides the
    // height drawn.
    const float fontSize = static_cast<float>(static_cast<int>(H / 12));
    coinsLabel =
        engine::Label::createWithTTF("0$", settings->fontName, fontSize, engine::Size::ZERO,
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    coinsLabel->setColor(engine::Color3B(255, 255, 0));
    // Fitted once, to the starting text. updateCoins() changes the string but not the scale, so a
    // longer total grows sideways only.
    coinsLabel->setScale(safeRatio(settings->designLength(TZAppSettings::kDesignHeight * 0.05f),
                                   coinsLabel->getContentSize().height));
    coinsLabel->setPosition(panel.getMinX() + scaledWidth(coinPanel) * 0.65f,
                            panel.getMinY() + scaledHeight(coinPanel) * 0.7f);
    addChild(coinsLabel);

    healthBar = TZHealthBar::create();
    healthBar->setScale(F);
    // The bar hangs down from its position: the sound button below takes position minus scaled
    // height as the bar's lower edge.
    healthBar->setPosition(W, H);
    addChild(healthBar);

    // The HUD without controls ends here, so the progress line and the sound, music and pause
    // buttons stay null in it.
    if (!withControls) {
        setContentSize(engine::Size(W, scaledHeight(healthBar)));
        return;
    }

    // In the gap between the coin counter and the health bar, level with the bar's slot.
    const float lineWidth = settings->designLength(380);
    const float lineThickness = settings->designLength(12);
    progressLine = TZProgressLine::create(lineWidth, lineThickness);
    // The position is the line's left end: with W at 960 and a line of 380 it starts at 290 and
    // leaves 290 on the right.
    progressLine->setPosition((W - lineWidth) * 0.5f,
                              H - settings->designLength(16) - lineThickness);
    addChild(progressLine);

    soundButton = TZSoundButton::create(TZSoundButton::Sound, TZSoundButton::Color0,
                                        settings->isSoundEnabled());
    soundButton->setScale(safeRatio(toggleHeight, soundButton->getContentSize().height));
    soundButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The centre lies 1.1 widths in from the right edge, so 0.6 of a width stays free there.
    // Vertically the button's lower edge is level with the health bar's.
    soundButton->setPosition(
        W - scaledWidth(soundButton) * 1.1f,
        healthBar->getPositionY() - scaledHeight(healthBar) + scaledHeight(soundButton) * 0.5f);
    addChild(soundButton);

    musicButton = TZSoundButton::create(TZSoundButton::Music, TZSoundButton::Color0,
                                        settings->isMusicEnabled());
    musicButton->setScale(safeRatio(toggleHeight, musicButton->getContentSize().height));
    musicButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    musicButton->setPosition(soundButton->getPositionX() - scaledWidth(soundButton) * 1.1f,
                             soundButton->getPositionY());
    addChild(musicButton);

    engine::MenuItemSprite* pause =
        pictureButton("textures/gui/buttons/pause.png", 0.8f, 255,
                      [this](engine::Ref* sender) { controlBtnCallback(sender); });
    pause->setScale(safeRatio(toggleHeight, pause->getContentSize().height));
    pause->setTag(ControlPause);
    // Lines up the left edges of pause and sound: with sound 80 wide at 500 and pause 100 wide,
    // pause goes to 510 and both begin at 460.
    pause->setPosition(
        soundButton->getPositionX() + (scaledWidth(pause) - scaledWidth(soundButton)) * 0.5f,
        soundButton->getPositionY() - scaledHeight(pause));
    pauseButton = pause;
    engine::Menu* menu = engine::Menu::create(pause, nullptr);
    menu->setPosition(0, 0);
    addChild(menu);
    setContentSize(engine::Size(W, H - pause->getPositionY() - pause->getContentSize().height));
}

namespace {

// The held look: the button fades out and its smaller copy shows.
void showHeld(engine::Sprite* button, engine::Sprite* heldLook, bool held) {
    button->setOpacity(held ? 0 : 255);
    heldLook->setOpacity(held ? 200 : 0);
}

}  // namespace

// Compares each button with its state on the last frame to find new presses, picks one walking
// code and sends it. A change of code is announced with a stop first.
void TZLevelGui::update(float) {
    // A press shorter than a frame still counts for this one.
    const bool left = leftButton->takeTouched();
    const bool right = rightButton->takeTouched();
    leftButton->takeTaps();  // the walking buttons act while held, not on taps
    rightButton->takeTaps();
    // Of two held buttons the one pressed last wins; let go of it and the other takes over.
    if (left && !leftPressed) lastWalkPressed = ControlLeft;
    // When both buttons go down in the same frame this test runs last, so right wins.
    if (right && !rightPressed) lastWalkPressed = ControlRight;
    if (left != leftPressed) showHeld(leftButton, leftPressedLook, left);
    if (right != rightPressed) showHeld(rightButton, rightPressedLook, right);
    // Stored only now, because the tests above need the last frame's state.
    leftPressed = left;
    rightPressed = right;

    const Controls wanted = left && right ? lastWalkPressed
                            : left        ? ControlLeft
                            : right       ? ControlRight
                                          : ControlStop;
    // Stop goes out before the new code, or it would cancel the walk just begun. Left held and
    // then right pressed as well sends stop, right; letting go of right sends stop, left. With
    // nothing held, walking becomes ControlStop and no further stop follows.
    if (walking != ControlStop && wanted != walking) sendControl(ControlStop);
    walking = wanted;
    if (wanted != ControlStop) sendControl(wanted);
}

// The sender must be a node whose tag is a Controls value, as it is for punch, kick and pause.
void TZLevelGui::controlBtnCallback(engine::Ref* sender) {
    sendControl(static_cast<Controls>(static_cast<engine::Node*>(sender)->getTag()));
}

// Not refreshed by update(): it has to be called when the total changes.
void TZLevelGui::updateCoins() {
    coinsLabel->setString(std::to_string(TZPlayerInfo::instance()->totalCoins()));
}

// A last blow can take hp below zero; -5 of 100 is passed on as 0, an empty bar. The other
// overload passes its numbers on as they are.
void TZLevelGui::updateHealth(TZHero* hero) {
    healthBar->updateValue(hero->hp < 0 ? 0 : hero->hp, hero->maxHp);
}

void TZLevelGui::updateHealth(float current, float max) {
    healthBar->updateValue(current, max);
}

void TZLevelGui::updateProgress(float fraction) {
    // Null in the HUD without controls, where the call does nothing.
    if (progressLine) progressLine->setProgress(fraction);
}

void TZLevelGui::addFirstLevelHints() {
    // The pointer stays set after the hints have faded, so a second call does not bring them back.
    if (!withControls || hints) return;
    hints = TZLevelHints::create();
    addChild(hints);
}

void TZLevelGui::updateSuperModePoints() {
    // The HUD without controls has no gauge, and with no level there are no points to read; the
    // gauge then keeps its last value.
    if (!superModeIndicator || !TZLevel::_instance) return;
    superModeIndicator->setValue(static_cast<float>(TZLevel::_instance->fight().superModePoints) /
                                 190.0f);
}
