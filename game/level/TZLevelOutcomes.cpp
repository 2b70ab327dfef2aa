// TZLevel: how a level begins and ends — the start screen, pause, death, completion and the win
// overlay. The frame loop and the fight are in TZLevel.cpp.

#include "app/SceneLinks.h"
#include "app/TZAppSettings.h"
#include "data/TZPlayerInfo.h"
#include "data/TZStars.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Types.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "level/TZEnemy.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "menus/TZStarRow.h"
#include "menus/TZTouchArea.h"
#include "sk/SWLevelUp.h"
#include "sound/TZSoundManager.h"

namespace {

// The colour of the overlay labels, and so of the overlay buttons, whose picture is such a label.
const engine::Color3B kOverlayTextColor(18, 189, 224);

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

TZSoundManager* sounds() {
    return TZSoundManager::instance();
}

// The scaled width of a node, as the layout formulas use it.
float drawnWidth(engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

// With no scene to go to, the current one keeps running.
void fadeTo(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, scene));
}

// The level played, which a replay from the map sets below the one reached.
void reportLevelEnded(int level) {
    // The index counts from 0: the level shown to the player as 3 is reported as 2.
    sk::SWLevelUp::shared()->onLevelEnded(static_cast<unsigned int>(level), true);
}

}  // namespace

engine::Node* TZLevel::makeOverlayLabel(const std::string& text) {
    const float fontSize =
        static_cast<float>(static_cast<int>(TZAppSettings::instance()->visibleSize.height / 12));
    engine::Label* label =
        engine::Label::createWithTTF(text, TZAppSettings::instance()->fontName, fontSize,
                                     engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setColor(kOverlayTextColor);
    return label;
}

engine::Node* TZLevel::makeOverlayButton(const std::string& text, int tag, float x, float y,
                                         void (TZLevel::*callback)(engine::Ref*)) {
    engine::Node* label = makeOverlayLabel(text);
    // The lambda calls the given method on this level, so the button must not outlive it; the
    // overlays hang in the level's own tree.
    auto* item = engine::MenuItemSprite::create(
        label, nullptr, nullptr,
        [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    const double height = item->getContentSize().height * item->getScaleY();
    // Brings the word to 7.5% of the window's height: in a window 640 high that is 48, so a label
    // 60 high gets scale 0.8. An empty label keeps its scale.
    if (height > 0) item->setScale(static_cast<float>(windowSize().height * 0.075 / height));
    // A phone's window draws the word shorter than a fingertip.
    growTouchArea(item);
    item->setTag(tag);
    item->setPosition(x, y);
    return item;
}

// The first button gets tag 0 and the second tag 1, and the callbacks tell the answers apart by
// that alone. The nesting of item, menu and overlay matters too: onPauseBtnPressed() climbs it to
// find the overlay. The caller adds the result to a parent.
engine::Node* TZLevel::makeChoiceOverlay(const std::string& first, const std::string& second,
                                         void (TZLevel::*callback)(engine::Ref*)) {
    const engine::Size win = windowSize();
    engine::Node* overlay = engine::Node::create();
    // Added before the menu, so that it lies under the buttons.
    overlay->addChild(makeModalCover());
    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(makeOverlayButton(first, 0, win.width * 0.3f, win.height * 0.5f, callback));
    menu->addChild(makeOverlayButton(second, 1, win.width * 0.7f, win.height * 0.5f, callback));
    overlay->addChild(menu);
    return overlay;
}

// Plays the level's title over a cover while the level is built behind it. The words take 0.5 s to
// fly in, stand for 1 s and leave in 0.5 s; the cover waits 1.5 s and is gone at 2.5 s.
void TZLevel::showStartScreen() {
    const engine::Size win = windowSize();
    const float W = win.width;
    const float H = win.height;

    engine::Node* cover = makeCover();
    overlayLayer->addChild(cover);
    cover->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                              engine::FadeOut::create(1.0f),
                                              engine::RemoveSelf::create(), nullptr));

    engine::Node* word = makeOverlayLabel("Level");
    const float wordWidth = drawnWidth(word);
    // The centre starts half a width beyond the left edge, just out of sight.
    word->setPosition(-(wordWidth * 0.5f), H * 0.5f);
    overlayLayer->addChild(word);
    // The word stops 0.45 of its width left of the middle and the number as far to the right. A
    // word 200 wide then ends 10 past the middle, and the number is centred at 90.
    word->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(
            engine::MoveTo::create(0.5f, engine::Vec2(W * 0.5f - wordWidth * 0.45f, H * 0.5f))),
        engine::DelayTime::create(1.0f),
        engine::EaseIn::create(
            engine::MoveTo::create(0.5f, engine::Vec2(-(wordWidth * 0.5f), H * 0.5f)), 1.5f),
        engine::RemoveSelf::create(), nullptr));

    // levelIndex counts from 0, the player from 1.
    engine::Node* number = makeOverlayLabel(std::to_string(levelIndex + 1));
    const float numberWidth = drawnWidth(number);
    number->setPosition(W + numberWidth * 0.5f, H * 0.5f);
    overlayLayer->addChild(number);
    number->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(
            engine::MoveTo::create(0.5f, engine::Vec2(W * 0.5f + wordWidth * 0.45f, H * 0.5f))),
        engine::DelayTime::create(1.0f),
        engine::EaseIn::create(
            engine::MoveTo::create(0.5f, engine::Vec2(W + numberWidth * 0.5f, H * 0.5f)), 1.5f),
        engine::RemoveSelf::create(), nullptr));

    // Only now that the cover is in place, so that the unbuilt level does not show between the
    // two.
    removeLoadingScreen();

    // Each delay counts from this moment; the steps run side by side, not one after another.
    auto after = [this](float delay, std::function<void()> fn) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create(std::move(fn)), nullptr));
    };
    after(0.2f, []() { sounds()->playSound(TZSoundManager::SoundScreenStart); });
    // Half a second before the cover begins to fade, so the objects do not appear before the
    // player's eyes.
    after(1.0f, [this]() { createLevelObjects(); });
    // Timed to the moment the words start to fly out, 0.5 + 1.0 s; the music follows when they are
    // gone.
    after(1.5f, []() { sounds()->playSound(TZSoundManager::SoundScreenTween); });
    after(2.0f, []() { sounds()->playMusic(TZSoundManager::MusicLevel); });
}

// Silences or resumes the hero and the enemies together, skipping null ones. Each hold made for a
// pause needs its resume when play goes on.
void TZLevel::holdFootsteps(bool hold) {
    auto apply = [hold](TZCharacter* c) {
        if (!c) return;
        if (hold) {
            c->holdFootsteps();
        } else {
            c->resumeFootsteps();
        }
    };
    apply(hero);
    for (TZEnemy* enemy : enemies) apply(enemy);
}

void TZLevel::onPause() {
    fightState.paused = true;
    holdFootsteps(true);
    // The order of the words sets the tags: resume is 0, main menu 1.
    pauseOverlay = makeChoiceOverlay("resume", "main menu", &TZLevel::onPauseBtnPressed);
    addChild(pauseOverlay);
}

// Serves the pause overlay and also the win screen, whose one button has tag 1 and so takes the
// way to the title.
void TZLevel::onPauseBtnPressed(engine::Ref* sender) {
    sounds()->playSound(TZSoundManager::SoundButtonPress);
    auto* item = static_cast<engine::Node*>(sender);
    if (item->getTag() == 0) {
        fightState.paused = false;
        holdFootsteps(false);
        // The item sits in a menu inside the overlay node.
        engine::Node* overlay = item->getParent() ? item->getParent()->getParent() : nullptr;
        // Cleared before the removal, which can free the overlay and would leave the pointer
        // dangling.
        if (overlay == pauseOverlay) pauseOverlay = nullptr;
        if (overlay && overlay->getParent() == this) removeChild(overlay, true);
        return;
    }
    reportLevelEnded(levelIndex);
    fadeTo(scenelinks::titleScene());
}

void TZLevel::onHeroDeath() {
    // No guard: every event of the death animation reports again and lays another overlay.
    fightState.paused = true;
    _deathShown = true;
    holdFootsteps(true);
    reportLevelEnded(levelIndex);
    // Not kept in pauseOverlay, which is for the overlay that resuming takes down; neither answer
    // here removes this one by hand.
    addChild(makeChoiceOverlay("restart", "main menu", &TZLevel::onDeathBtnPressed));
}

void TZLevel::onDeathBtnPressed(engine::Ref* sender) {
    sounds()->playSound(TZSoundManager::SoundButtonPress);
    if (static_cast<engine::Node*>(sender)->getTag() == 0) {
        // A level played again is restarted, not the one reached.
        TZAppSettings::instance()->gotoLevel(levelIndex);
        return;
    }
    fadeTo(scenelinks::titleScene());
}

// Records the win, then leaves for the shop or, after the last level, shows the win screen. The
// stars are worked out first, because both the saved result and the star row read earnedStars.
void TZLevel::onLevelComplete() {
    fightState.levelCompleted = true;
    reportLevelEnded(levelIndex);
    // Without a hero there is no hp to judge, and earnedStars keeps the value it had.
    if (hero) {
        earnedStars = TZStars::forWin(hero->hp, hero->maxHp, fightState.playSeconds,
                                      fightState.levelLength);
    }
    // A level played again pays its coins again and never lowers the level reached.
    TZPlayerInfo::instance()->levelWon(levelIndex, earnedStars, _levels.size());
    // Made signed so that count - 1 is -1 for an empty list instead of wrapping round to a huge
    // number. With 10 levels, index 8 goes on to the shop and index 9 to onWin().
    const int count = static_cast<int>(_levels.size());
    if (levelIndex < count - 1) {
        showEarnedStars(windowSize().height * 0.62f);
        // The shop scene is created inside the callback, once the stars have had their time, not
        // now.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kStarsSeconds),
            engine::CallFunc::create([] { fadeTo(scenelinks::shopScene("level")); }), nullptr));
        return;
    }
    onWin();
}

void TZLevel::showEarnedStars(float y) {
    const engine::Size win = windowSize();
    TZStarRow* row = TZStarRow::create(earnedStars, win.height * 0.13f);
    if (!row) return;
    row->setPosition(win.width * 0.5f, y);
    // Starts at a fifth of its size and springs to full, a little beyond it on the way.
    row->setScale(0.2f);
    overlayLayer->addChild(row);
    row->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.35f, 1.0f)));
}

void TZLevel::onWin() {
    const engine::Size win = windowSize();
    const float W = win.width;
    const float H = win.height;
    // The cover goes in first, so the stars, words and menu added after it are drawn on top.
    overlayLayer->addChild(makeModalCover());

    showEarnedStars(H * 0.72f);

    engine::Node* you = makeOverlayLabel("You");
    const float youWidth = drawnWidth(you);
    you->setPosition(-(youWidth * 0.5f), H * 0.5f);
    overlayLayer->addChild(you);
    // Both words are offset by 0.6 of this word's width: at 100 wide it ends 10 short of the
    // middle and the other is centred 60 past it. Unlike the start screen's words, they stay.
    you->runAction(engine::EaseBackOut::create(
        engine::MoveTo::create(0.5f, engine::Vec2(W * 0.5f - youWidth * 0.6f, H * 0.5f))));

    engine::Node* winLabel = makeOverlayLabel("Win");
    winLabel->setPosition(W + drawnWidth(winLabel) * 0.5f, H * 0.5f);
    overlayLayer->addChild(winLabel);
    winLabel->runAction(engine::EaseBackOut::create(
        engine::MoveTo::create(0.5f, engine::Vec2(W * 0.5f + youWidth * 0.6f, H * 0.5f))));

    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f),
        engine::CallFunc::create([]() { sounds()->playSound(TZSoundManager::SoundScreenStart); }),
        nullptr));

    auto* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // Tag 1, because onPauseBtnPressed() takes 0 as resume and would try to close an overlay.
    menu->addChild(
        makeOverlayButton("main menu", 1, W * 0.8f, H * 0.15f, &TZLevel::onPauseBtnPressed));
    overlayLayer->addChild(menu);
}
