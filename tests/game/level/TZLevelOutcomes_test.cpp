#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/TZAppSettings.h"
#include "engine/audio/Audio.h"
#include "engine/base/RefPtr.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/TransitionFade.h"
#include "level/TZEnemyBonus.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "level/TZTouchableSprite.h"
#include "menus/TZShop.h"
#include "menus/TZTitleScreen.h"
#include "sk/Ads.h"
#include "sound/TZSoundManager.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::centreOf;
using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

// Every label below node whose text is `text`.
void collectLabels(engine::Node* node, const std::string& text, std::vector<engine::Label*>& out) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        if (label->getString() == text) out.push_back(label);
    }
    for (engine::Node* child : node->getChildren()) collectLabels(child, text, out);
}

engine::Label* findLabel(engine::Node* node, const std::string& text) {
    std::vector<engine::Label*> found;
    collectLabels(node, text, found);
    return found.empty() ? nullptr : found.front();
}

engine::Director* director() {
    return engine::Director::getInstance();
}

// The layer a plain (non-transition) running scene shows, if it is a T.
template <typename T>
T* shown() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

float scaledWidth(const engine::Node* n) {
    return n->getContentSize().width * n->getScaleX();
}

class OutcomesTest : public LevelTest {
protected:
    engine::Size win() const { return director()->getWinSize(); }

    // The overlays the level itself holds, above its five layers, oldest first.
    std::vector<engine::Node*> overlays() const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : level->getChildren()) {
            if (child != level->getBgLayer() && child != level->getCharactersLayer() &&
                child != level->getFgLayer() && child != level->getGuiLayer() &&
                child != level->getOverlayLayer()) {
                out.push_back(child);
            }
        }
        return out;
    }
    // A finger held for a frame on a point and lifted, as a person taps.
    void press(const engine::Vec2& p, int id = 7) {
        touchDown(p, id);
        step(1);
        touchUp(p, id);
        step(1);
    }
    void pressPause() { press(centre(level->getGui()->pauseButton)); }
    engine::Node* controlButton(TZLevelGui::Controls code) const {
        for (engine::Node* child : level->getGui()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                if (engine::Node* item = menu->getChildByTag(code)) return item;
            }
        }
        return nullptr;
    }
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    template <typename T>
    T* stepUntilShown(int seconds) {
        T* found = nullptr;
        harness().stepUntil([&] { return (found = shown<T>()) != nullptr; }, seconds * 60);
        return found;
    }
    int musicStarts(const std::string& file) {
        int n = 0;
        for (const auto& call : ghtest::recordedAudio().calls()) {
            if (call.op == engine::RecordingAudio::Op::PlayMusic &&
                call.path.find(file) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }
};

// ---- the start screen ----

TEST_F(OutcomesTest, StartScreenAnnouncesTheLevelAndBringsItUpOnTime) {
    TZLevel::_levels.assign(1, zoneOneLevel(100000));
    director()->runWithScene(TZLevel::scene(0));
    TZLevel* started = nullptr;
    harness().stepUntil(
        [&] { return (started = TZLevel::_instance) && started->getOverlayLayer(); }, 30);
    ASSERT_NE(started, nullptr);
    level = started;

    // Index 0 is announced as "Level" "1", from just beyond both edges, over a black cover.
    engine::Label* word = findLabel(level->getOverlayLayer(), "Level");
    engine::Label* number = findLabel(level->getOverlayLayer(), "1");
    ASSERT_NE(word, nullptr);
    ASSERT_NE(number, nullptr);
    const float W = win().width;
    const float H = win().height;
    EXPECT_FLOAT_EQ(word->getPositionX(), -scaledWidth(word) * 0.5f);
    EXPECT_FLOAT_EQ(number->getPositionX(), W + scaledWidth(number) * 0.5f);
    EXPECT_FLOAT_EQ(word->getPositionY(), H * 0.5f);
    EXPECT_EQ(word->getColor(), engine::Color3B(18, 189, 224));
    EXPECT_EQ(level->getOverlayLayer()->getChildrenCount(), 3u);
    EXPECT_EQ(level->getGui(), nullptr);

    // Frame by frame from realInit: when each of the delayed calls lands.
    int startSound = -1, levelObjects = -1, tweenSound = -1, music = -1;
    for (int frame = 1; frame <= 200; ++frame) {
        step(1);
        if (startSound < 0 && effects("sounds/screen_start.mp3") > 0) startSound = frame;
        if (levelObjects < 0 && level->getGui()) levelObjects = frame;
        if (tweenSound < 0 && effects("sounds/screen_tween.mp3") > 0) tweenSound = frame;
        if (music < 0 && musicStarts("music_level") > 0) music = frame;
        if (frame == 30) {
            // Half a second in, both words stand in the middle.
            EXPECT_NEAR(word->getPositionX(), W * 0.5f - scaledWidth(word) * 0.45f, 0.5f);
            EXPECT_NEAR(number->getPositionX(), W * 0.5f + scaledWidth(word) * 0.45f, 0.5f);
        }
    }
    EXPECT_EQ(startSound, 12);
    EXPECT_EQ(levelObjects, 60);
    EXPECT_EQ(tweenSound, 90);
    EXPECT_EQ(music, 120);
    // The words have slid out and the cover has faded: nothing is left on the overlay layer.
    EXPECT_EQ(level->getOverlayLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(effects("sounds/screen_start.mp3"), 1);
    EXPECT_EQ(effects("sounds/screen_tween.mp3"), 1);
}

// ---- pause ----

TEST_F(OutcomesTest, PauseHoldsTheGameAndResumeRemovesTheOverlayCompletely) {
    startLevel(zoneOneLevel(100000));
    level->control_onPressed(TZLevelGui::ControlRight);
    step(1);
    ASSERT_TRUE(hero()->isMoving);

    pressPause();
    ASSERT_TRUE(level->fight().paused);
    ASSERT_EQ(overlays().size(), 1u);
    engine::Node* first = overlays().front();
    EXPECT_NE(findLabel(first, "resume"), nullptr);
    EXPECT_NE(findLabel(first, "main menu"), nullptr);
    const float x = hero()->getPositionX();
    step(30);
    EXPECT_EQ(hero()->getPositionX(), x) << "the frame loop is held";
    press(centre(controlButton(TZLevelGui::ControlPunch)));
    EXPECT_NE(hero()->currentState, TZCharacter::Attack) << "and so are the controls";

    const int clicks = effects("sounds/btn_onPress.mp3");
    press(engine::Vec2(win().width * 0.3f, win().height * 0.5f));  // "resume"
    EXPECT_EQ(effects("sounds/btn_onPress.mp3"), clicks + 1);
    EXPECT_FALSE(level->fight().paused);
    EXPECT_TRUE(overlays().empty());
    step(5);
    EXPECT_GT(hero()->getPositionX(), x) << "the hero walks on";

    pressPause();
    ASSERT_EQ(overlays().size(), 1u) << "a second pause builds a new overlay";
    EXPECT_NE(findLabel(overlays().front(), "resume"), nullptr);
}


// The box of a node in world points.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y));
}

// On a phone held sideways (915x412 points, a CSS pixel each) the overlays' words are drawn
// shorter than a fingertip: each takes touches a fingertip tall around the word, which is drawn
// where it was.
TEST_F(OutcomesTest, OnAPhoneTheOverlayWordsTakeTouchesAFingertipTall) {
    harness().view()->setFrameSize(engine::Size(915, 412));
    TZAppSettings::instance()->init();
    startLevel(zoneOneLevel(100000));
    pressPause();
    ASSERT_TRUE(level->fight().paused);
    engine::Rect resume;
    for (const char* text : {"resume", "main menu"}) {
        SCOPED_TRACE(text);
        engine::Label* word = findLabel(overlays().front(), text);
        ASSERT_NE(word, nullptr);
        auto* item = dynamic_cast<engine::MenuItemSprite*>(word->getParent());
        ASSERT_NE(item, nullptr);
        const engine::Rect area = worldRect(item);
        const engine::Rect drawn = worldRect(word);
        EXPECT_LT(drawn.size.height, 40) << "the word is drawn as small as before";
        EXPECT_GE(area.size.height, 48 - 0.01);
        EXPECT_NEAR(drawn.getMidX(), item->getPositionX(), 0.01);
        EXPECT_NEAR(drawn.getMidY(), item->getPositionY(), 0.01);
        EXPECT_TRUE(area.containsPoint(drawn.origin) &&
                    area.containsPoint(engine::Vec2(drawn.getMaxX(), drawn.getMaxY())));
        if (resume.size.height == 0) resume = area;
    }
    // A finger above the drawn word, just inside the area, resumes.
    press(engine::Vec2(resume.getMidX(), resume.getMaxY() - 1));
    EXPECT_FALSE(level->fight().paused);
}

// A walking finger (or a held key, which is a finger) that goes up while the pause cover is
// open is up when play resumes: the hero stands. One still down walks on.
TEST_F(OutcomesTest, AWalkingButtonLetGoDuringThePauseIsLetGoAfterIt) {
    struct Case {
        const char* name;
        TZLevelGui::Controls button;
        bool liftDuringPause;
    };
    const Case cases[] = {
        {"right lifted under the cover", TZLevelGui::ControlRight, true},
        {"left lifted under the cover", TZLevelGui::ControlLeft, true},
        {"right held through the pause", TZLevelGui::ControlRight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel(zoneOneLevel(100000));
        hero()->setPositionX(win().width * 0.4f);
        engine::Node* button = c.button == TZLevelGui::ControlRight ? level->getGui()->rightButton
                                                                    : level->getGui()->leftButton;
        const engine::Vec2 at = centre(button);
        touchDown(at, 1);
        step(3);
        ASSERT_TRUE(hero()->isMoving);

        pressPause();
        ASSERT_TRUE(level->fight().paused);
        if (c.liftDuringPause) touchUp(at, 1);
        step(3);
        press(engine::Vec2(win().width * 0.3f, win().height * 0.5f));  // "resume"
        ASSERT_FALSE(level->fight().paused);
        const float x = hero()->getPositionX();
        step(10);
        EXPECT_EQ(hero()->isMoving, !c.liftDuringPause);
        if (c.liftDuringPause) {
            EXPECT_FLOAT_EQ(hero()->getPositionX(), x) << "he walks by himself";
        }
        if (!c.liftDuringPause) touchUp(at, 1);
    }
}
// The pause holds the level: a hero walking into it stops, and so must his footsteps; they
// come back with him on "resume" while his walking button is still held.
TEST_F(OutcomesTest, FootstepsGoQuietUnderThePauseAndComeBackWithTheWalk) {
    startLevel(zoneOneLevel(100000));
    auto& audio = ghtest::recordedAudio();
    auto footstepLoops = [&audio] {
        int n = 0;
        for (unsigned handle : audio.playingEffects()) {
            for (const auto& call : audio.calls()) {
                if (call.handle == handle && call.loop &&
                    call.path.find("footstep") != std::string::npos) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    };
    level->control_onPressed(TZLevelGui::ControlRight);
    step(2);
    ASSERT_EQ(footstepLoops(), 1);
    pressPause();
    ASSERT_TRUE(level->fight().paused);
    step(5);
    EXPECT_EQ(footstepLoops(), 0) << "no footsteps under the pause";
    press(engine::Vec2(win().width * 0.3f, win().height * 0.5f));  // "resume"
    ASSERT_FALSE(level->fight().paused);
    step(2);
    EXPECT_EQ(footstepLoops(), 1) << "he walks on, and is heard";
}

TEST_F(OutcomesTest, ABlowDuringPauseStillHurtsAndDeathCoversThePauseOverlay) {
    startLevel(zoneOneLevel(100000));
    sk::SWLevelUp::shared()->onLevelStarted(0);
    TZEnemy* zombie = spawn("zombie", hero()->getPositionX() + 40);
    step(1);
    ASSERT_TRUE(level->heroContactsWithEnemy(zombie));
    harness().stepUntil([&] { return zombie->currentState == TZCharacter::Attack; }, 120);
    ASSERT_EQ(zombie->currentState, TZCharacter::Attack);
    hero()->hp = 0.5f;  // the coming blow kills

    pressPause();
    ASSERT_TRUE(level->fight().paused);
    harness().stepUntil([&] { return !hero()->isAlive; }, 120);
    ASSERT_FALSE(hero()->isAlive) << "animations go on under the pause overlay";
    harness().stepUntil([&] { return overlays().size() > 1; }, 120);

    const std::vector<engine::Node*> shownNow = overlays();
    ASSERT_GE(shownNow.size(), 2u);
    EXPECT_NE(findLabel(shownNow.front(), "resume"), nullptr);
    EXPECT_NE(findLabel(shownNow.back(), "restart"), nullptr) << "death lies on top";
    EXPECT_TRUE(level->fight().paused);
    EXPECT_FALSE(sk::SWLevelUp::shared()->isLevelRunning(0)) << "the end was reported";

    // "restart" brings the same level up again in a new scene.
    press(engine::Vec2(win().width * 0.3f, win().height * 0.5f));
    TZLevel* old = level;
    harness().stepUntil([&] { return TZLevel::_instance != old && shown<TZLevel>(); }, 120);
    ASSERT_NE(TZLevel::_instance, old);
    EXPECT_EQ(TZLevel::_instance->getLevelIndex(), 0);
}

TEST_F(OutcomesTest, MainMenuFromPauseGoesToTheTitleWithoutSavingTheRun) {
    startLevel(zoneOneLevel(100000));
    TZPlayerInfo::instance()->addLevelCoins(4);
    const int saved = TZPlayerInfo::instance()->coins;
    pressPause();
    press(engine::Vec2(win().width * 0.7f, win().height * 0.5f));
    EXPECT_NE(stepUntilShown<TZTitleScreen>(3), nullptr);
    EXPECT_EQ(TZPlayerInfo::instance()->coins, saved);
}

// ---- the end of a level ----

TEST_F(OutcomesTest, CompletingALevelOpensTheNextSavesCoinsAndGoesToTheShop) {
    startLevel(zoneOneLevel(100000));
    TZLevel::_levels.push_back(zoneOneLevel(100000));
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int saved = player->coins;
    player->addLevelCoins(5);

    level->onLevelComplete();
    EXPECT_TRUE(level->fight().levelCompleted);
    EXPECT_EQ(player->lastOpenedLevel(), 1);
    EXPECT_EQ(player->coins, saved + 5);
    TZShop* shop = stepUntilShown<TZShop>(3);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->from, "level");

    // Read back as a fresh start would.
    player->init();
    EXPECT_EQ(player->lastOpenedLevel(), 1);
    EXPECT_EQ(player->coins, saved + 5);
}

// The stars of a won level show over a HUD that is still there: its pause button must not
// open a pause whose "main menu" would skip the shop.
TEST_F(OutcomesTest, OnceALevelIsWonThePauseButtonDoesNothingAndTheShopFollows) {
    startLevel(zoneOneLevel(100000));
    TZLevel::_levels.push_back(zoneOneLevel(100000));
    level->onLevelComplete();
    step(10);
    pressPause();
    EXPECT_FALSE(level->fight().paused);
    EXPECT_TRUE(overlays().empty());
    press(engine::Vec2(win().width * 0.7f, win().height * 0.5f));
    EXPECT_NE(stepUntilShown<TZShop>(3), nullptr);
}

// A crash between saving the next level and saving the coins would move the player on with
// the coins of the won level gone for good: the two are one write, and so is its rating.
TEST_F(OutcomesTest, CompletingALevelSavesTheNextLevelAndTheCoinsInOneWrite) {
    startLevel(zoneOneLevel(100000));
    TZLevel::_levels.push_back(zoneOneLevel(100000));
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int saved = player->coins;
    player->addLevelCoins(4);
    std::vector<engine::UserDefault::Entries> written;
    engine::UserDefault::setFlushObserver([&](const std::string& bytes, bool durable) {
        engine::UserDefault::Entries e;
        if (durable && engine::UserDefault::decode(bytes, e)) written.push_back(e);
    });
    level->onLevelComplete();
    engine::UserDefault::setFlushObserver(nullptr);
    ASSERT_FALSE(written.empty());
    for (const engine::UserDefault::Entries& e : written) {
        const auto levelEntry = e.find("lastOpenedLevel");
        const auto coinEntry = e.find("coins");
        const bool opened = levelEntry != e.end() && levelEntry->second.text == "1";
        const bool paid =
            coinEntry != e.end() && coinEntry->second.text == std::to_string(saved + 4);
        const bool rated = e.count("stars0") > 0;
        EXPECT_EQ(opened, paid) << "a save holds the next level without the coins, or the reverse";
        EXPECT_EQ(opened, rated) << "a save holds the level's rating without its win, or the reverse";
    }
}

TEST_F(OutcomesTest, TheLastLevelSavesCoinsKeepsTheReachedLevelAndShowsTheWin) {
    startLevel(zoneOneLevel(100000));  // a catalogue of one: this is the last level
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int saved = player->coins;
    player->addLevelCoins(3);
    const int starts = effects("sounds/screen_start.mp3");

    level->onLevelComplete();
    EXPECT_EQ(player->lastOpenedLevel(), 0);
    EXPECT_EQ(player->coins, saved + 3);
    EXPECT_FALSE(level->fight().paused) << "the hero walks on behind the cover";

    engine::Label* you = findLabel(level->getOverlayLayer(), "You");
    engine::Label* won = findLabel(level->getOverlayLayer(), "Win");
    ASSERT_NE(you, nullptr);
    ASSERT_NE(won, nullptr);
    step(12);
    EXPECT_EQ(effects("sounds/screen_start.mp3"), starts + 1);
    step(30);
    const float W = win().width;
    EXPECT_NEAR(you->getPositionX(), W * 0.5f - scaledWidth(you) * 0.6f, 0.5f);
    EXPECT_NEAR(won->getPositionX(), W * 0.5f + scaledWidth(you) * 0.6f, 0.5f);
    step(60);
    EXPECT_NE(findLabel(level->getOverlayLayer(), "You"), nullptr) << "the words stay";

    // "main menu" at the bottom right leads to the title.
    press(engine::Vec2(W * 0.8f, win().height * 0.15f));
    EXPECT_NE(stepUntilShown<TZTitleScreen>(3), nullptr);
}

// A reached level stored below zero played level 1 but then showed the win overlay, as if
// the ninth were done: the value is repaired on load, and the game goes on as from a sound save.
TEST_F(OutcomesTest, AReachedLevelStoredBelowZeroPlaysOnLikeASoundSave) {
    engine::UserDefault::getInstance()->setIntegerForKey("lastOpenedLevel", -1);
    TZPlayerInfo* player = TZPlayerInfo::instance();
    player->init();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lastOpenedLevel", -1), 0);
    startLevel(zoneOneLevel(100000));
    TZLevel::_levels.push_back(zoneOneLevel(100000));
    level->onLevelComplete();
    EXPECT_EQ(findLabel(level->getOverlayLayer(), "You"), nullptr);
    EXPECT_EQ(player->lastOpenedLevel(), 1);
    TZShop* shop = stepUntilShown<TZShop>(3);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->from, "level");
}

// The old level runs on through the fade to the shop, and under the win overlay; the hero
// still walked over pickups there. A coin taken in the fade's first 0.1 s was cleared by the
// shop unsaved; one taken after the shop opened showed nowhere yet let the shop sell a tier
// it did not cover, taking the missing coin from boughtCoins (saved as -1).
TEST_F(OutcomesTest, OnceALevelIsWonOrLostNoPickupChangesThePurses) {
    enum End { ToShop, Win, Death };
    const struct {
        const char* name;
        End end;
    } cases[] = {{"fade to the shop", ToShop}, {"win overlay", Win}, {"hero dead", Death}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefault::getInstance()->setIntegerForKey("coins", 4);
        engine::UserDefault::getInstance()->setIntegerForKey("boughtCoins", 0);
        engine::UserDefault::getInstance()->setIntegerForKey("lastOpenedLevel", 0);
        TZPlayerInfo* player = TZPlayerInfo::instance();
        player->init();
        startLevel(zoneOneLevel(100000));
        if (c.end == ToShop) TZLevel::_levels.push_back(zoneOneLevel(100000));
        engine::RefPtr<TZLevel> old(level);
        if (c.end == Death) {
            hero()->setDamage(hero()->hp * 10, true);
            ASSERT_FALSE(hero()->isAlive);
        } else {
            level->onLevelComplete();
        }
        const int levelCoins = player->levelCoins;
        const int saved = player->coins;

        // A drop under the hero now, and another once the shop has opened (0.1 s after the
        // won level's stars).
        auto dropUnderHero = [this] {
            TZEnemy* zombie =
                spawn("zombie", hero()->getPositionX(), TZCharacter::Left, TZEnemyBonus::Coin);
            zombie->setDamage(zombie->hp);
        };
        dropUnderHero();
        step(2);
        EXPECT_EQ(player->levelCoins, levelCoins) << "before the shop opens";
        step(10 + static_cast<int>(TZLevel::kStarsSeconds * 60));
        dropUnderHero();
        step(2);
        EXPECT_EQ(player->coins, saved);
        EXPECT_EQ(player->boughtCoins, 0);
        EXPECT_EQ(player->levelCoins, levelCoins);
        EXPECT_EQ(player->totalCoins(), 4);
        if (c.end == ToShop) {
            ASSERT_NE(TZShop::_instance, nullptr) << "the shop has opened";
        }
        old.reset(nullptr);
        director()->reset();
    }
}

// The hero walks off a won level past enemies still at him: their blows no longer land, or
// one on his last hit points would lay the death overlay over the stars (or over the win)
// and its "restart" would race the shop.
TEST_F(OutcomesTest, OnceALevelIsWonEnemyBlowsNoLongerHurtTheHero) {
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "win overlay" : "fade to the shop");
        startLevel(zoneOneLevel(100000));
        if (!last) TZLevel::_levels.push_back(zoneOneLevel(100000));
        TZEnemy* zombie = spawn("zombie", hero()->getPositionX(), TZCharacter::Left);
        hero()->hp = 1;
        level->onLevelComplete();
        const size_t overlaysAfterWin = overlays().size();
        for (int blow = 0; blow < 3; ++blow) {
            level->enemyAttacksHero(zombie);
            step(20);
        }
        EXPECT_TRUE(hero()->isAlive);
        EXPECT_EQ(hero()->hp, 1);
        EXPECT_FALSE(level->fight().paused);
        EXPECT_EQ(overlays().size(), overlaysAfterWin);
        if (!last) {
            EXPECT_NE(stepUntilShown<TZShop>(3), nullptr);
        }
        director()->reset();
    }
}

// ---- rewarded video during a level ----

TEST_F(OutcomesTest, AVideoRewardAddsExactlyItsAmountWithTheCoinSound) {
    startLevel(zoneOneLevel(100000));
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int bought = player->boughtCoins;
    const int sounds = effects("sounds/bonus_coin.mp3");
    sk::Ads::shared()->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 25);
    EXPECT_EQ(player->boughtCoins, bought + 25);
    EXPECT_EQ(effects("sounds/bonus_coin.mp3"), sounds + 1);
    EXPECT_EQ(level->getGui()->coinsLabel->getString(), std::to_string(player->totalCoins()));

    // An amount beyond int from the network must not turn into a debit.
    sk::Ads::shared()->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 3000000000u);
    EXPECT_GE(player->boughtCoins, bought + 25);
}

TEST_F(LevelTest, AwayFromTheGameMidFightAllSoundIsHeldAndTheLevelWaitsAsItWas) {
    struct Case {
        const char* name;
        bool music;
    };
    for (const Case& c : {Case{"music on", true}, Case{"music switched off", false}}) {
        SCOPED_TRACE(c.name);
        GameApplication app;
        startLevel(zoneOneLevel(100000));
        TZAppSettings::instance()->setMusicEnabled(c.music);
        TZSoundManager::instance()->playMusic(TZSoundManager::MusicLevel);
        touchDown(centreOf(level->getGui()->rightButton), 1);
        step(3);
        ASSERT_TRUE(hero()->isMoving);
        const unsigned steps = hero()->walkSoundId;
        ASSERT_TRUE(engine::Audio::isEffectPlaying(steps));

        app.enterBackground();
        EXPECT_TRUE(ghtest::recordedAudio().isPaused()) << "footsteps and music are held";
        const float x = hero()->getPositionX();
        step(60);
        EXPECT_FLOAT_EQ(hero()->getPositionX(), x) << "the level waits";
        EXPECT_EQ(TZLevel::_instance, level);

        app.enterForeground();
        EXPECT_FALSE(ghtest::recordedAudio().isPaused());
        EXPECT_EQ(engine::Audio::isBackgroundMusicPlaying(), c.music) << "as the toggle says";
        // The finger that was down when the game went away is over: the hero stops.
        step(2);
        EXPECT_FALSE(hero()->isMoving);
        touchUp(centreOf(level->getGui()->rightButton), 1);
        TZAppSettings::instance()->setMusicEnabled(true);
    }
}

}  // namespace
