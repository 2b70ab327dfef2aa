#pragma once

// What the title and shop tests share: a headless engine with the real assets, the settings and
// the progress store loaded from a fresh store, a recorded sound backend, and helpers that find
// the scene's layer and touch a node where it is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "level/TZLevel.h"
#include "sound/TZSoundManager.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace menustest {

class MenuTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        ghtest::recordedAudio();
        TLLevelLoader::sharedLevels().clear();
    }
    void TearDown() override {
        // Scenes go while the recording sound backend is still there: a level stops its
        // sounds when it is destroyed.
        director()->reset();
        ghtest::EngineTest::TearDown();
        TLLevelLoader::sharedLevels().clear();
    }

    // Stores the progress, then loads settings and progress the way start-up does.
    struct Progress {
        int coins = 0;
        int boughtCoins = 0;
        int level = 0;
        bool started = false;
        int tiers[3] = {1, 1, 1};
    };
    void startWith(const Progress& p) {
        auto* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("coins", p.coins);
        store->setIntegerForKey("boughtCoins", p.boughtCoins);
        store->setIntegerForKey("lastOpenedLevel", p.level);
        store->setBoolForKey("isGameStarted", p.started);
        for (int type = 0; type < 3; ++type) {
            store->setIntegerForKey(("upgrade" + std::to_string(type)).c_str(), p.tiers[type]);
        }
        store->flush();
        TZAppSettings::instance()->init();
        TZPlayerInfo::instance()->levelCoins = 0;
        TZPlayerInfo::instance()->init();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // The layer of class T that the running scene shows (the incoming one during a fade).
    template <typename T>
    static T* shown() {
        engine::Scene* scene = director()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->getInScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        }
        return nullptr;
    }

    // Steps until the running scene (after any fade) shows a T; null when it never does.
    template <typename T>
    T* stepUntilShown(int maxFrames = 120) {
        harness().stepUntil([] { return shown<T>() != nullptr; }, maxFrames);
        return shown<T>();
    }

    // The world position of a node's centre.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    void tapOn(const engine::Node* node) { tap(centreOf(node)); }

    // A node's box in world points: an item's touch area, the words it draws.
    static engine::Rect worldRect(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y));
    }

    // Effects started since the recording was last cleared, by file name.
    static std::vector<std::string> effectNames() {
        std::vector<std::string> names;
        for (const std::string& path : ghtest::recordedAudio().effectsPlayed()) {
            names.push_back(path.substr(path.find_last_of('/') + 1));
        }
        return names;
    }
    static int count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

}  // namespace menustest
