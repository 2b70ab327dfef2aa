#include "host/GameWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "host/KeyboardControls.h"

#if defined(GH_HAVE_GAME)
#include "level/TZEnemy.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#endif

namespace host {

namespace {

// The on-screen controls as fractions of the window from its top-left corner, the way a
// page or a screen reads them: "left=0.08,0.84 right=... punch=... kick=...".
std::string controls() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const struct {
        const char* name;
        int slot;
    } buttons[] = {{"left", InputBindings::WalkLeft},
                   {"right", InputBindings::WalkRight},
                   {"punch", InputBindings::Punch},
                   {"kick", InputBindings::Kick}};
    std::string out;
    for (const auto& b : buttons) {
        engine::Vec2 at;
        if (!KeyboardControls::buttonCentre(static_cast<InputBindings::Action>(b.slot), at) ||
            win.width <= 0 || win.height <= 0) {
            continue;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%s%s=%.4f,%.4f", out.empty() ? "" : " ", b.name,
                      at.x / win.width, 1.0f - at.y / win.height);
        out += text;
    }
    return out;
}

// Still moving in (the HUD drops into place), or under a parent that is.
bool settling(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (n->getNumberOfRunningActions() > 0) return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (child->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

}  // namespace

struct GameWatch::State {
    const void* level = nullptr;
    bool controlsReported = false;
    int levelNumber = 0;
    std::vector<double> game;
    std::vector<double> render;
    int quietFrames = 0;
    float reportedX = 0;
    int killed = 0;
    std::set<const void*> alive;
};

GameWatch::GameWatch() : _state(std::make_unique<State>()) {}
GameWatch::~GameWatch() = default;

namespace {

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

void GameWatch::finish() {
    State& s = *_state;
    if (s.game.empty()) return;
    std::printf(
        "watch: frame_times level=%d frames=%zu game_us_median=%.1f game_us_p99=%.1f "
        "render_us_median=%.1f\n",
        s.levelNumber, s.game.size(), percentile(s.game, 0.5) * 1e6, percentile(s.game, 0.99) * 1e6,
        percentile(s.render, 0.5) * 1e6);
    std::fflush(stdout);
    s.game.clear();
    s.render.clear();
}

void GameWatch::afterFrame() {
#if defined(GH_HAVE_GAME)
    // Hero steps smaller than this are not worth a line.
    constexpr float kStep = 40.0f;
    // And a line every few frames all the same, so a watcher follows the enemies.
    constexpr int kEvery = 6;
    constexpr size_t kFramesPerReport = 600;
    TZLevel* level = TZLevel::_instance;
    State& s = *_state;
    // A new level (or the same one again) always comes through a fade; a new level object may
    // take the old one's address.
    if (engine::Director::getInstance()->isInTransition()) {
        if (s.level) finish();
        s.level = nullptr;
        return;
    }
    if (!level || !level->getHero()) return;
    bool report = false;
    if (level != s.level) {
        finish();
        s.level = level;
        s.levelNumber = level->getLevelIndex() + 1;
        s.killed = 0;
        s.alive.clear();
        s.reportedX = level->getHero()->getPositionX();
        s.controlsReported = false;
        report = true;
    }
    if (!s.controlsReported && level->getGui() && level->getGui()->withControls &&
        !settling(level->getGui())) {
        const std::string where = controls();
        if (!where.empty()) {
            s.controlsReported = true;
            std::printf("watch: controls %s\n", where.c_str());
        }
    }
    // Frames that drew, while the fight is on.
    const engine::Director::FrameTimes& times =
        engine::Director::getInstance()->getLastFrameTimes();
    if (times.render > 0 && !level->fight().levelCompleted) {
        s.game.push_back(times.game);
        s.render.push_back(times.render);
        // A long level reports as it goes, every ten seconds of frames or so.
        if (s.game.size() >= kFramesPerReport) finish();
    }
    for (TZEnemy* enemy : level->getEnemies()) {
        if (enemy->isAlive) {
            s.alive.insert(enemy);
        } else if (s.alive.erase(enemy)) {
            ++s.killed;
            report = true;
        }
    }
    const float x = level->getHero()->getPositionX();
    // The nearest living enemy, by its distance along the road (negative: to the left).
    // Its reach is where blows land; a low one (an animal) only kicks reach.
    float nearest = 0;
    float reach = 0;
    bool low = false;
    bool any = false;
    for (TZEnemy* enemy : level->getEnemies()) {
        if (!enemy->isAlive) continue;
        const float dx = enemy->getPositionX() - x;
        if (any && std::fabs(dx) >= std::fabs(nearest)) continue;
        nearest = dx;
        reach = enemy->hitAreaWidth + level->getHero()->hitAreaWidth;
        low = enemy->positionsType != 0;
        any = true;
    }
    if (std::fabs(x - s.reportedX) >= kStep || ++s.quietFrames >= kEvery) report = true;
    if (!report) return;
    s.reportedX = x;
    s.quietFrames = 0;
    std::printf(
        "watch: level=%d hero_x=%.0f hp=%.0f enemies=%zu killed=%d nearest=%s%.0f reach=%.0f "
        "low=%d\n",
        level->getLevelIndex() + 1, x, level->getHero()->hp, level->getEnemies().size(), s.killed,
        any ? "" : "none:", nearest, reach, low ? 1 : 0);
    std::fflush(stdout);
#endif
}

}  // namespace host
