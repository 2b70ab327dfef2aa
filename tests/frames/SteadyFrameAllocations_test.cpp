// Once a fight has settled, a frame touches the heap nowhere: not in the game's rules, not in the
// engine's scene, actions and touches, not in the CPU renderer. Allocations are counted, over a
// few hundred frames of the second shipped level (the first shows a new player its hints), on the null renderer and on SDL's software
// renderer in an off-screen window.
//
// The fight: the shipped level's scenery, a dozen enemies of every kind that cannot die around a
// hero who cannot either, the hero walking on (so the scenery scrolls and places new objects)
// and punching and kicking through the on-screen buttons, pressed by touches as a player's
// thumbs press them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "data/TZEnemyDataLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "level/TZEnemy.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "level/TZTouchableSprite.h"
#include "sk/SWLevelUp.h"
#include "skeletal/SkeletonCache.h"
#include "tests/support/TestHarness.h"
#include "tests/support/alloc/AllocationCounter.h"

namespace {

enum class Drawn { Null, Software };

const char* const kKinds[] = {"zombie", "fat", "dog", "cat", "zombie2", "zombie4"};
constexpr int kEnemies = 6;
constexpr int kSettleFrames = 1800;
constexpr int kCountedFrames = 400;

class SteadyFrames : public ::testing::TestWithParam<Drawn> {
protected:
    void SetUp() override {
        harness_ = std::make_unique<ghtest::Harness>();
        if (GetParam() == Drawn::Software) {
            engine::SdlGLView::Options o;
            o.size = engine::Size(1280, 720);
            o.headless = true;
            o.renderer = engine::SdlRenderer::Kind::Software;
            o.vsync = false;
            view_ = engine::SdlGLView::create("steady frames", o);
            ASSERT_NE(view_, nullptr);
            engine::Director::getInstance()->setOpenGLView(view_.get());
        }
        // The recording backend keeps a list of what was played; the game's own is silent.
        engine::Audio::setBackend(std::make_unique<engine::NullAudio>());
        skeletal::SkeletonCache::getInstance()->clear();
        TZAppSettings::instance()->init();
        TZPlayerInfo::instance()->init();
        TZEnemyDataLoader::shared()->load();
        sk::SWLevelUp::shared()->init(9);
        TZLevel::_levels.clear();
        TLLevelLoader::loadInto(TZLevel::_levels);
        ASSERT_FALSE(TZLevel::_levels.empty());
        srand48(7);
    }
    void TearDown() override {
        TZLevel::_levels.clear();
        harness_.reset();
        view_ = nullptr;
    }

    TZLevel* startFight() {
        engine::Director::getInstance()->runWithScene(TZLevel::scene(1));
        harness_->stepUntil([] { return TZLevel::_instance && TZLevel::_instance->getHero(); }, 300);
        TZLevel* level = TZLevel::_instance;
        if (!level || !level->getHero()) return nullptr;
        level->getHero()->hp = level->getHero()->maxHp = 1e9f;
        // A road that does not end while the test walks it.
        level->fight().levelLength = 1e9f;
        level->fight().enemyEntries.clear();
        for (int i = 0; i < kEnemies; ++i) {
            TZLevelInfo::EnemyInfo entry;
            entry.name = kKinds[i % 6];
            // From behind, walking his way: in front they would hold him back.
            entry.direction = TZCharacter::Right;
            level->fight().enemyEntries.push_back(entry);
        }
        level->fight().nextEntry = 0;
        const float W = TZAppSettings::instance()->visibleSize.width;
        for (int i = 0; i < kEnemies; ++i) {
            level->addNextEnemy();
            TZEnemy* enemy = level->getEnemies().back();
            enemy->hp = enemy->maxHp = 1e6f;  // out of reach of 700 frames of blows
            enemy->setPositionX(W * (0.02f + 0.3f * static_cast<float>(i) / kEnemies));
        }
        return level;
    }

    // One frame of play, three seconds a round: one walking right (the scenery scrolls and
    // places new objects), a tap on the left button to face the enemies who follow him, then
    // punches and kicks in turn. The touch lists are built once, as a host keeps its own.
    void playFrame(int frame) {
        engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
        const int phase = frame % 180;
        if (phase == 0) touches->handleTouchesBegan(walkId_, rightAt_);
        if (phase == 60) touches->handleTouchesEnded(walkId_, rightAt_);
        if (phase == 61) touches->handleTouchesBegan(walkId_, leftAt_);
        if (phase == 64) touches->handleTouchesEnded(walkId_, leftAt_);
        if (phase > 66) {
            const std::vector<engine::Vec2>& at = phase / 12 % 2 ? punchAt_ : kickAt_;
            if (phase % 12 == 0) touches->handleTouchesBegan(hitId_, at);
            if (phase % 12 == 3) touches->handleTouchesEnded(hitId_, at);
        }
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    void aimFingers(const TZLevel* level) {
        const TZLevelGui* gui = level->getGui();
        ASSERT_NE(gui, nullptr);
        ASSERT_NE(gui->rightButton, nullptr);
        auto centre = [](const engine::Node* n) {
            return std::vector<engine::Vec2>{n->getParent()->convertToWorldSpace(n->getPosition())};
        };
        rightAt_ = centre(gui->rightButton);
        leftAt_ = centre(gui->leftButton);
        for (engine::Node* child : gui->getChildren()) {
            if (!dynamic_cast<engine::Menu*>(child)) continue;
            if (engine::Node* punch = child->getChildByTag(TZLevelGui::ControlPunch)) {
                punchAt_ = centre(punch);
            }
            if (engine::Node* kick = child->getChildByTag(TZLevelGui::ControlKick)) {
                kickAt_ = centre(kick);
            }
        }
        ASSERT_FALSE(punchAt_.empty());
        ASSERT_FALSE(kickAt_.empty());
    }

    static float wounds(const TZLevel* level) {
        float sum = 0;
        for (const TZEnemy* enemy : level->getEnemies()) sum += enemy->maxHp - enemy->hp;
        return sum;
    }

    std::unique_ptr<ghtest::Harness> harness_;
    engine::RefPtr<engine::SdlGLView> view_;
    std::vector<int> walkId_{1}, hitId_{2};
    std::vector<engine::Vec2> rightAt_, leftAt_, punchAt_, kickAt_;
};

// A count of nothing means something only if the counter sees what the game and its libraries
// allocate: operator new, and malloc from inside a shared library (SDL's).
TEST(AllocationCounter, SeesNewAndTheLibrariesMalloc) {
    ghtest::AllocationCounter counter;
    static int* volatile kept;
    kept = new int(1);
    delete kept;
    EXPECT_EQ(counter.count(), 1u);
    void* fromSdl = SDL_malloc(64);
    SDL_free(fromSdl);
    EXPECT_EQ(counter.count(), 2u);
    counter.stop();
    kept = new int(2);
    delete kept;
    EXPECT_EQ(counter.count(), 2u);
}

TEST_P(SteadyFrames, AllocateNothing) {
    TZLevel* level = startFight();
    ASSERT_NE(level, nullptr);
    aimFingers(level);
    if (HasFatalFailure()) return;
    for (int f = 0; f < kSettleFrames; ++f) playFrame(f);

    const float distanceBefore = level->fight().distance;
    const float woundsBefore = wounds(level);
    ghtest::AllocationCounter counter;
    for (int f = kSettleFrames; f < kSettleFrames + kCountedFrames; ++f) playFrame(f);
    counter.stop();

    // The frames counted were a fight: the hero went on up the road and blows landed.
    EXPECT_GT(level->fight().distance, distanceBefore);
    EXPECT_GT(wounds(level), woundsBefore);
    EXPECT_EQ(level->getEnemies().size(), static_cast<size_t>(kEnemies));
    EXPECT_EQ(counter.count(), 0u) << "allocations in " << kCountedFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Renderers, SteadyFrames,
                         ::testing::Values(Drawn::Null, Drawn::Software),
                         [](const ::testing::TestParamInfo<Drawn>& info) {
                             return std::string(info.param == Drawn::Null ? "NullRenderer"
                                                                          : "SoftwareRenderer");
                         });

}  // namespace
