#include "Autoplay.h"

// Index of this file:
//   - output: one unbuffered line per event, the store's entries
//   - fingers: touches of the bot's own ids at the centres of nodes
//   - the screens: title, level (the fight), shop
//   - the frame hook and the end of the play-through

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "NodePlace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#if defined(GH_HAVE_GAME)
#include "app/TZAppSettings.h"
#include "app/TZDamagedFilesScreen.h"
#include "data/TZPlayerInfo.h"
#include "level/TZBoss.h"
#include "level/TZEnemy.h"
#include "level/TZEnemyBonus.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "level/TZSuperModeIndicator.h"
#include "level/TZTouchableSprite.h"
#include "menus/TZShop.h"
#include "menus/TZTitleScreen.h"
#include "menus/TZUpgradeStack.h"
#endif

namespace host {

namespace {

// ---- output ----

// Written with one write(2) each, so a line is in the file or pipe before the bot acts on it.
void say(const char* fmt, ...) {
    char line[2048];
    int n = std::snprintf(line, sizeof line, "autoplay: ");
    va_list args;
    va_start(args, fmt);
    const int body = std::vsnprintf(line + n, sizeof line - static_cast<size_t>(n) - 1, fmt, args);
    va_end(args);
    if (body < 0) return;
    n += body;
    if (n > static_cast<int>(sizeof line) - 2) n = static_cast<int>(sizeof line) - 2;
    line[n++] = '\n';
    const char* p = line;
    size_t left = static_cast<size_t>(n);
    while (left > 0) {
        const ssize_t w = ::write(1, p, left);
        if (w <= 0) return;
        p += w;
        left -= static_cast<size_t>(w);
    }
}

void appendEscaped(std::string& out, const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (c <= ' ' || c == '%' || c == '=' || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
}

// What a store file holds, in the form of the store_saving / store_saved lines.
std::string describeStore(const std::string& bytes) {
    engine::UserDefault::Entries entries;
    if (!engine::UserDefault::decode(bytes, entries)) return "(not a store file)";
    std::string out;
    for (const auto& kv : entries) {
        if (!out.empty()) out += ' ';
        out += static_cast<char>(kv.second.kind);
        out += ':';
        appendEscaped(out, kv.first);
        out += '=';
        appendEscaped(out, kv.second.text);
    }
    return out.empty() ? "(empty)" : out;
}

// ---- fingers ----

// Far above the ids of the mouse (0) and of the host's touch-screen fingers.
constexpr int kFingerIdBase = 7100;

struct Finger {
    explicit Finger(int touchId) : id(touchId) {}
    int id;
    bool down = false;
    bool tap = false;  // lift on the next frame
    engine::Vec2 at;
    int walking = -1;  // the walking button held, for the walking finger

    void press(const engine::Vec2& point, bool isTap) {
        if (down) return;
        at = point;
        down = true;
        tap = isTap;
        engine::Director::getInstance()->getEventDispatcher()->handleTouchesBegan({id}, {at});
    }
    void lift() {
        if (!down) return;
        down = false;
        tap = false;
        walking = -1;
        engine::Director::getInstance()->getEventDispatcher()->handleTouchesEnded({id}, {at});
    }
};

// Still moving in (a sliding item, a dropping HUD), or under a parent that is.
bool settling(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (n->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

bool labelSays(const engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const engine::Label*>(node)) {
        if (label->getString() == text) return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (labelSays(child, text)) return true;
    }
    return false;
}

// The first menu item under root that shows the text.
engine::MenuItem* itemSaying(engine::Node* root, const std::string& text) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(root)) {
        return labelSays(item, text) ? item : nullptr;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::MenuItem* found = itemSaying(child, text)) return found;
    }
    return nullptr;
}

engine::MenuItem* itemTagged(engine::Node* root, int tag) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(root)) {
        return item->getTag() == tag ? item : nullptr;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::MenuItem* found = itemTagged(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

#if defined(GH_HAVE_GAME)

struct Autoplay::Player {
    Player(uint64_t budget, AutoplayStyle style)
        : budget(budget ? budget : kDefaultBudget), style(style) {
        // Kept for the whole play-through, so that measuring allocates nothing per frame.
        frameMicros.reserve(static_cast<size_t>(this->budget));
        loopMicros.reserve(static_cast<size_t>(this->budget));
        drawCalls.reserve(static_cast<size_t>(this->budget));
        engine::UserDefault::setFlushObserver([](const std::string& bytes, bool durable) {
            say("%s %s", durable ? "store_saved" : "store_saving", describeStore(bytes).c_str());
        });
    }
    ~Player() { engine::UserDefault::setFlushObserver(nullptr); }

    uint64_t budget;
    AutoplayStyle style;
    uint64_t frames = 0;
    bool over = false;
    bool hasWon = false;
    bool damagedFile = false;

    Finger walk{kFingerIdBase};
    Finger attack{kFingerIdBase + 1};
    Finger gauge{kFingerIdBase + 2};
    Finger menu{kFingerIdBase + 3};

    // The screen being played; compared, never followed (it may be gone).
    const void* screen = nullptr;
    bool pressedOnScreen = false;

    // Per level attempt.
    int levelNumber = 0;
    int lastLevelCoins = 0;
    bool levelDone = false;
    bool deathSeen = false;
    bool bossDown = false;
    bool entryReported = false;
    uint64_t levelFrames = 0;  // frames of play in this attempt
    // A quick thumb taps a button about eight times a second; a tap that comes while the hero
    // is still busy is lost, as it is for a person.
    static constexpr int kTapFrames = 7;
    int framesSinceTap = kTapFrames;
    int gaugeRest = 0;
    const void* chasedBonus = nullptr;
    int chaseFrames = 0;
    std::vector<const void*> skippedBonuses;

    // Over the play-through.
    int levelsEntered = 0;
    int picked = 0;
    int lost = 0;
    int spent = 0;
    int attacks[5] = {0, 0, 0, 0, 0};
    bool titleReady = false;
    bool shopSeenFromTitle = false;

    // How far apart frames reach the screen, from one frame's hand-over to the window (its
    // present) to the next; the loop's time from one frame's end to the next, which adds the
    // window system's own time to take each picture; how much each frame draws. Only frames in
    // a level count.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrameEnd;
    Clock::time_point lastPresent;
    bool timing = false;
    std::vector<float> frameMicros;
    std::vector<float> loopMicros;
    std::vector<int> drawCalls;
    size_t mostEnemies = 0;
    bool wasAttacking = false;

    // ---- bookkeeping ----

    static std::string tiers() {
        TZPlayerInfo* p = TZPlayerInfo::instance();
        char text[32];
        std::snprintf(text, sizeof text, "%d,%d,%d",
                      static_cast<int>(p->getUpgradeTier(TZUpgrade::Attack)),
                      static_cast<int>(p->getUpgradeTier(TZUpgrade::Kick)),
                      static_cast<int>(p->getUpgradeTier(TZUpgrade::Armor)));
        return text;
    }

    void liftAll() {
        for (Finger* f : {&walk, &attack, &gauge, &menu}) f->lift();
    }

    template <typename T>
    static T percentile(std::vector<T>& v, double q) {
        if (v.empty()) return T();
        const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5));
        std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
        return v[k];
    }

    void finish(bool won, const char* why) {
        liftAll();
        over = true;
        hasWon = won;
        const int drawMax =
            drawCalls.empty() ? 0 : *std::max_element(drawCalls.begin(), drawCalls.end());
        const int drawMedian = percentile(drawCalls, 0.5);
        const float frameMedian = percentile(frameMicros, 0.5);
        const float frameP99 = percentile(frameMicros, 0.99);
        const float loopP99 = percentile(loopMicros, 0.99);
        say("stats level_frames=%zu frame_us_median=%.1f frame_us_p99=%.1f loop_us_p99=%.1f "
            "draw_calls_median=%d draw_calls_max=%d enemies_max=%zu",
            frameMicros.size(), frameMedian, frameP99, loopP99, drawMedian, drawMax, mostEnemies);
        TZPlayerInfo* p = TZPlayerInfo::instance();
        say("%s frames=%llu levels=%d picked=%d lost=%d spent=%d coins=%d bought=%d tiers=%s "
            "punches=%d kicks=%d power_punches=%d power_kicks=%d jumps=%d%s%s",
            won ? "won" : "gave_up", static_cast<unsigned long long>(frames), levelsEntered, picked,
            lost, spent, p->coins, p->boughtCoins, tiers().c_str(), attacks[0], attacks[1],
            attacks[2], attacks[3], attacks[4], *why ? " " : "", why);
    }

    // ---- title ----

    void playTitle(TZTitleScreen* title) {
        if (pressedOnScreen || !title->menu || !title->menu->isEnabled()) return;
        if (!titleReady) {
            // From here on the menu takes touches (its items may still be sliding in).
            titleReady = true;
            say("title_ready frames=%llu", static_cast<unsigned long long>(frames));
        }
        engine::MenuItem* item = itemTagged(title->menu, TZTitleScreen::Continue);
        const char* text = "Continue";
        // Coins left unspent (the game was left in the shop) are spent before playing on.
        if (item && !style.neverBuy && !shopSeenFromTitle && canBuySomething()) {
            item = itemTagged(title->menu, TZTitleScreen::Shop);
            text = "Shop";
        }
        if (!item) {
            item = itemTagged(title->menu, TZTitleScreen::NewGame);
            text = "New game";
        }
        // A person waits for the item to come to rest before tapping it.
        if (!item || settling(item) || item->getDisplayedOpacity() < 255) return;
        TZPlayerInfo* p = TZPlayerInfo::instance();
        say("title stored_level=%d coins=%d bought=%d tiers=%s started=%d",
            p->lastOpenedLevel() + 1, p->coins, p->boughtCoins, tiers().c_str(),
            p->isGameStarted() ? 1 : 0);
        say("press \"%s\"", text);
        menu.press(worldCentre(item), true);
        pressedOnScreen = true;
        if (item->getTag() == TZTitleScreen::Shop) shopSeenFromTitle = true;
    }

    static bool canBuySomething() {
        TZPlayerInfo* p = TZPlayerInfo::instance();
        for (int type = 0; type < TZUpgrade::kTypeCount; ++type) {
            const auto line = static_cast<TZUpgrade::UpgradeType>(type);
            const int current = static_cast<int>(p->getUpgradeTier(line));
            if (current < TZUpgrade::Tier4 &&
                p->getUpgradePrice(line, static_cast<TZUpgrade::Tier>(current + 1)) <=
                    p->totalCoins()) {
                return true;
            }
        }
        return false;
    }

    // ---- shop ----

    void playShop(TZShop* shop) {
        if (!shop->buttonsAdded || !shop->content || !shop->hud) return;
        if (settling(shop->content) || settling(shop->hud) || menu.down) return;
        TZPlayerInfo* p = TZPlayerInfo::instance();
        if (!pressedOnScreen) {
            say("shop coins=%d tiers=%s", p->totalCoins(), tiers().c_str());
            pressedOnScreen = true;
        }
        // The cheapest next tier the purse covers; the columns are rebuilt after each purchase.
        engine::MenuItem* best = nullptr;
        int bestPrice = 0;
        for (TZUpgradeStack* stack : shop->stacks) {
            if (style.neverBuy) break;
            for (int type = 0; type < TZUpgrade::kTypeCount; ++type) {
                const auto line = static_cast<TZUpgrade::UpgradeType>(type);
                const int current = static_cast<int>(p->getUpgradeTier(line));
                if (current >= TZUpgrade::Tier4) continue;
                engine::MenuItem* item = itemTagged(stack, type * 10 + current + 1);
                if (!item || !item->isEnabled()) continue;
                const int price =
                    p->getUpgradePrice(line, static_cast<TZUpgrade::Tier>(current + 1));
                if (price > p->spendableCoins()) continue;
                if (!best || price < bestPrice) {
                    best = item;
                    bestPrice = price;
                }
            }
        }
        if (best) {
            const int tag = best->getTag();
            pendingLine = tag / 10;
            pendingTier = tag % 10;
            pendingPrice = bestPrice;
            menu.press(worldCentre(best), true);
            return;
        }
        if (shop->exitItem && !exitPressed) {
            say("shop_exit coins=%d tiers=%s", p->totalCoins(), tiers().c_str());
            menu.press(worldCentre(shop->exitItem), true);
            exitPressed = true;
        }
    }

    // A tier button was tapped: did it buy?
    void checkPurchase() {
        if (pendingLine < 0) return;
        TZPlayerInfo* p = TZPlayerInfo::instance();
        const auto line = static_cast<TZUpgrade::UpgradeType>(pendingLine);
        if (static_cast<int>(p->getUpgradeTier(line)) == pendingTier) {
            static const char* const names[] = {"punch", "kick", "hp"};
            spent += pendingPrice;
            say("bought line=%s tier=%d price=%d coins_left=%d", names[pendingLine], pendingTier,
                pendingPrice, p->totalCoins());
        }
        pendingLine = -1;
    }

    int pendingLine = -1;
    int pendingTier = 0;
    int pendingPrice = 0;
    bool exitPressed = false;

    // ---- level ----

    void enterLevel(TZLevel* level) {
        levelNumber = level->getLevelIndex() + 1;
        lastLevelCoins = 0;
        levelDone = false;
        deathSeen = false;
        bossDown = false;
        entryReported = false;
        levelFrames = 0;
        gaugeRest = 0;
        wasAttacking = false;
        chasedBonus = nullptr;
        chaseFrames = 0;
        skippedBonuses.clear();
    }

    void playLevel(TZLevel* level) {
        TZHero* hero = level->getHero();
        TZLevelGui* gui = level->getGui();
        if (!hero || !gui) return;
        if (!entryReported) {
            entryReported = true;
            ++levelsEntered;
            say("level_entered level=%d tiers=%d,%d,%d hp=%d", levelNumber,
                static_cast<int>(hero->attackState), static_cast<int>(hero->kickState),
                static_cast<int>(hero->armorState), static_cast<int>(hero->maxHp));
        }
        if (timing && frameMicros.size() < frameMicros.capacity()) {
            using Micros = std::chrono::duration<float, std::micro>;
            const auto now = Clock::now();
            const Clock::time_point present = presentTime();
            // Without a renderer there is no present: the loop's time is all there is.
            frameMicros.push_back(present != Clock::time_point()
                                      ? Micros(present - lastPresent).count()
                                      : Micros(now - lastFrameEnd).count());
            loopMicros.push_back(Micros(now - lastFrameEnd).count());
            drawCalls.push_back(engine::Director::getInstance()->getDrawCallsLastFrame());
        }
        mostEnemies = std::max(mostEnemies, static_cast<size_t>(level->getEnemies().size()));
        // Every attack the hero starts, by kind (punch, kick, power punch, power kick, jump).
        const bool attacking = hero->currentState == TZCharacter::Attack;
        if (attacking && !wasAttacking && hero->attackKind >= 0 && hero->attackKind < 5) {
            ++attacks[hero->attackKind];
        }
        wasAttacking = attacking;
        TZPlayerInfo* p = TZPlayerInfo::instance();
        if (p->levelCoins > lastLevelCoins) {
            picked += p->levelCoins - lastLevelCoins;
            say("coin level=%d run_coins=%d", levelNumber, p->levelCoins);
        }
        lastLevelCoins = p->levelCoins;

        // A zone boss down (once per attempt).
        if (!bossDown) {
            for (TZEnemy* enemy : level->getEnemies()) {
                if (TZBoss::isBossName(enemy->name) && !enemy->isAlive) {
                    bossDown = true;
                    say("boss_defeated level=%d", levelNumber);
                }
            }
        }
        if (level->fight().levelCompleted) {
            if (!levelDone) {
                levelDone = true;
                say("level_completed level=%d run_coins=%d", levelNumber, p->levelCoins);
                reportResult(hero, true);
                if (style.oneLevel) {
                    finish(true, "");
                    return;
                }
            }
            liftAll();
            if (static_cast<size_t>(level->getLevelIndex()) + 1 >= TZLevel::_levels.size()) {
                engine::Node* winLabel = nullptr;
                for (engine::Node* child : level->getOverlayLayer()->getChildren()) {
                    if (labelSays(child, "Win")) winLabel = child;
                }
                if (winLabel && !settling(winLabel)) finish(true, "");
            }
            return;
        }
        if (!hero->isAlive) {
            if (!deathSeen) {
                deathSeen = true;
                lost += p->levelCoins;
                say("died level=%d lost=%d", levelNumber, p->levelCoins);
                reportResult(hero, false);
                if (style.oneLevel) {
                    char why[64];
                    std::snprintf(why, sizeof why, "reason=lost level=%d", levelNumber);
                    finish(false, why);
                    return;
                }
                walk.lift();
                attack.lift();
                gauge.lift();
            }
            if (level->fight().paused && !menu.down && !pressedOnScreen) {
                if (engine::MenuItem* restart = itemSaying(level, "restart")) {
                    if (!settling(restart)) {
                        say("press \"restart\"");
                        menu.press(worldCentre(restart), true);
                        pressedOnScreen = true;
                    }
                }
            }
            return;
        }
        if (level->fight().paused) return;  // only a person's own pause; the bot never pauses
        ++levelFrames;
        ++framesSinceTap;
        if (level->fight().finishReached) {
            walk.lift();
            return;
        }
        fight(level, hero, gui);
    }

    // How the attempt ended, with the health left and the time it took at the frame rate.
    void reportResult(const TZHero* hero, bool won) {
        const double seconds = static_cast<double>(levelFrames) *
                               engine::Director::getInstance()->getAnimationInterval();
        char stars[16] = "";
        if (won && TZLevel::_instance) {
            std::snprintf(stars, sizeof stars, " stars=%d", TZLevel::_instance->earnedStars);
        }
        say("level_result level=%d result=%s hp=%d max_hp=%d seconds=%.1f%s", levelNumber,
            won ? "won" : "lost", std::max(0, static_cast<int>(std::ceil(hero->hp))),
            static_cast<int>(hero->maxHp), seconds, stars);
    }

    bool inContact(const TZHero* hero, const TZEnemy* enemy) const {
        const float reach = enemy->hitAreaWidth + hero->hitAreaWidth;
        return std::fabs(enemy->getPositionX() - hero->getPositionX()) <= reach;
    }

    void steer(TZLevelGui* gui, TZHero* hero, int direction) {
        if (walk.down && walk.walking == direction) return;
        if (walk.down) {
            // The HUD needs a frame without the finger to stop the hero.
            walk.lift();
            return;
        }
        if (direction < 0) return;
        if (hero->isMoving) return;
        TZTouchableSprite* button =
            direction == TZCharacter::Left ? gui->leftButton : gui->rightButton;
        if (!button) return;
        walk.press(worldCentre(button), false);
        walk.walking = direction;
    }

    void tapControl(TZLevelGui* gui, int control) {
        if (attack.down || framesSinceTap < kTapFrames) return;
        framesSinceTap = 0;
        if (engine::MenuItem* button = itemTagged(gui, control)) {
            attack.press(worldCentre(button), true);
        }
    }

    void fight(TZLevel* level, TZHero* hero, TZLevelGui* gui) {
        const float W = TZAppSettings::instance()->visibleSize.width;
        const float heroX = hero->getPositionX();

        // What a player sees: the nearest living enemy on the screen (or just entering it on
        // the right, where the road leads), how many are near, and the nearest pickup.
        TZEnemy* target = nullptr;
        float nearest = 0;
        int near = 0;
        for (TZEnemy* enemy : level->getEnemies()) {
            if (!enemy->isAlive) continue;
            const float x = enemy->getPositionX();
            if (x < -W * 0.02f || x > W * 1.15f) continue;
            const float d = std::fabs(x - heroX);
            if (d < W * 0.4f) ++near;
            if (!target || d < nearest) {
                target = enemy;
                nearest = d;
            }
        }

        const bool idle = hero->currentState == TZCharacter::Idle;
        const bool hurt = hero->hp < hero->maxHp * 0.4f;
        const bool contact = target && inContact(hero, target);

        // The jump attack clears the road; worth its rage against a crowd or when hurting.
        if (gaugeRest > 0) --gaugeRest;
        if (level->fight().superModePoints > TZLevel::kJumpThreshold && idle && !gauge.down &&
            gaugeRest == 0 && (near >= 2 || (hurt && contact)) && gui->superModeIndicator &&
            gui->superModeIndicator->touchArea) {
            say("jump level=%d rage=%d", levelNumber, level->fight().superModePoints);
            walk.lift();
            gauge.press(worldCentre(gui->superModeIndicator->touchArea), true);
            // The gauge answers once the finger is lifted; give the hero time to leap.
            gaugeRest = 30;
            return;
        }

        if (contact) {
            // A blow lands only on an enemy facing the hero: turn first (a step towards it).
            const int facing =
                target->direction == TZCharacter::Left ? TZCharacter::Right : TZCharacter::Left;
            if (hero->direction != facing) {
                steer(gui, hero, facing);
                return;
            }
            steer(gui, hero, -1);
            if (walk.down || !idle || hero->isMoving) return;
            tapControl(gui, target->positionsType == 0 ? TZLevelGui::ControlPunch
                                                       : TZLevelGui::ControlKick);
            return;
        }

        // What the dead dropped, if it lies close by.
        TZEnemyBonus* pickup = nearestPickup(level, heroX, W);
        if (pickup) {
            if (pickup != chasedBonus) {
                chasedBonus = pickup;
                chaseFrames = 0;
            }
            // One that cannot be reached (beyond the edge the hero stops at) is left.
            if (++chaseFrames > 240) {
                skippedBonuses.push_back(pickup);
                chasedBonus = nullptr;
            } else {
                steer(gui, hero,
                      pickup->getPositionX() < heroX ? TZCharacter::Left : TZCharacter::Right);
                return;
            }
        }

        if (target) {
            steer(gui, hero,
                  target->getPositionX() < heroX ? TZCharacter::Left : TZCharacter::Right);
            return;
        }
        steer(gui, hero, TZCharacter::Right);
    }

    TZEnemyBonus* nearestPickup(TZLevel* level, float heroX, float W) {
        // A skipped pickup that has left the road is forgotten: a later drop may be given its
        // address, and must not be skipped for it.
        const auto& bonuses = level->getBonuses();
        skippedBonuses.erase(
            std::remove_if(skippedBonuses.begin(), skippedBonuses.end(),
                           [&](const void* s) {
                               return std::find(bonuses.begin(), bonuses.end(), s) == bonuses.end();
                           }),
            skippedBonuses.end());
        // Likewise the one being chased, so a new drop at its address starts a chase of its own.
        if (chasedBonus && std::find(bonuses.begin(), bonuses.end(), chasedBonus) == bonuses.end()) {
            chasedBonus = nullptr;
        }
        TZEnemyBonus* best = nullptr;
        float bestDistance = W * 0.3f;
        for (TZEnemyBonus* bonus : bonuses) {
            if (bonus->isPickedUp || bonus->type == TZEnemyBonus::None) continue;
            bool skipped = false;
            for (const void* s : skippedBonuses) skipped = skipped || s == bonus;
            if (skipped) continue;
            const float x = bonus->getPositionX();
            if (x < 0 || x > W) continue;
            const float d = std::fabs(x - heroX);
            if (d < bestDistance) {
                best = bonus;
                bestDistance = d;
            }
        }
        return best;
    }

    // ---- the frame ----

    bool afterFrame() {
        if (over) return false;
        ++frames;
        const bool measured = step();
        lastFrameEnd = Clock::now();
        lastPresent = presentTime();
        timing = true;
        return measured;
    }

    static Clock::time_point presentTime() {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        engine::Renderer* renderer = view ? view->getRenderer() : nullptr;
        return renderer ? renderer->lastPresentAt() : Clock::time_point();
    }

    bool step() {
        // A tap is one frame long.
        for (Finger* f : {&attack, &gauge, &menu}) {
            if (f->down && f->tap) f->lift();
        }
        checkPurchase();
        if (frames >= budget) {
            finish(false, "reason=frame_budget");
            return false;
        }
        engine::Director* director = engine::Director::getInstance();
        if (director->isInTransition()) {
            liftAll();
            return true;
        }
        engine::Scene* scene = director->getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return true;
        engine::Node* top = scene->getChildren().at(0);
        if (top != screen) {
            liftAll();
            screen = top;
            pressedOnScreen = false;
            exitPressed = false;
            pendingLine = -1;
            if (auto* level = dynamic_cast<TZLevel*>(top)) enterLevel(level);
        }
        if (dynamic_cast<TZDamagedFilesScreen*>(top)) {
            const TZGameFiles::Fault& fault = TZGameFiles::damaged();
            std::string file, problem;
            appendEscaped(file, fault.file);
            appendEscaped(problem, fault.problem);
            say("damaged_file file=%s problem=%s", file.c_str(), problem.c_str());
            damagedFile = true;
            finish(false, "reason=damaged_file");
            return false;
        }
        if (auto* level = dynamic_cast<TZLevel*>(top)) {
            playLevel(level);
        } else if (auto* title = dynamic_cast<TZTitleScreen*>(top)) {
            playTitle(title);
        } else if (auto* shop = dynamic_cast<TZShop*>(top)) {
            playShop(shop);
        }
        return !over;
    }
};

#else

// A host built without the game has nothing to play.
struct Autoplay::Player {
    Player(uint64_t, AutoplayStyle) {}
    bool over = false;
    bool hasWon = false;
    bool damagedFile = false;
    bool afterFrame() {
        if (!over) say("gave_up frames=0 reason=no_game_in_this_build");
        over = true;
        return false;
    }
};

#endif

Autoplay::Autoplay(uint64_t frameBudget, AutoplayStyle style)
    : _player(new Player(frameBudget, style)) {}

Autoplay::~Autoplay() = default;

bool Autoplay::afterFrame(uint64_t) {
    return _player->afterFrame();
}

bool Autoplay::won() const {
    return _player->hasWon;
}

int Autoplay::exitStatus() const {
    if (_player->hasWon) return 0;
    return _player->damagedFile ? kDamagedFileStatus : kGaveUpStatus;
}

}  // namespace host
