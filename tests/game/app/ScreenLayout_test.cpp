// Every screen with buttons, laid out on the window sizes players have: old phones (800x480),
// phones from 2:1 to 2.4:1, 16:9, 3:2 and tablets at 4:3 and 5:4. Nothing a finger presses
// may overlap another such target or the pictures it stands beside (health bar, coin panel,
// rage gauge, logo, column titles), and nothing may leave the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "level/TZHealthBar.h"
#include "level/TZLevelGui.h"
#include "level/TZLevelHints.h"
#include "level/TZProgressLine.h"
#include "level/TZSoundButton.h"
#include "level/TZSuperModeIndicator.h"
#include "level/TZTouchableSprite.h"
#include "level/TZBoss.h"
#include "level/TZBossBar.h"
#include "menus/TZLevelMap.h"
#include "menus/TZShop.h"
#include "menus/TZStarRow.h"
#include "menus/TZTitleScreen.h"
#include "menus/TZUpgradeStack.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

struct ScreenSize {
    const char* name;
    float width;
    float height;
};

const ScreenSize kSizes[] = {
    {"old_phone_800x480", 800, 480},    {"hd_1280x720", 1280, 720},
    {"full_hd_1920x1080", 1920, 1080},  {"tablet_4_3_1600x1200", 1600, 1200},
    {"tablet_4_3_1024x768", 1024, 768}, {"tablet_5_4_1280x1024", 1280, 1024},
    {"three_two_1080x720", 1080, 720},  {"three_two_2160x1440", 2160, 1440},
    {"phone_2400x1080", 2400, 1080},    {"phone_2960x1440", 2960, 1440},
    {"phone_3200x1440", 3200, 1440},    {"wide_2_4_1152x480", 1152, 480},
    {"wide_2_4_3200x1333", 3200, 1333},
};

// A box on the screen, with what it is for the failure message.
struct Piece {
    std::string what;
    engine::Rect box;
};

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    if (a.size.width <= 0 && a.size.height <= 0) return b;
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// The screen box of a rectangle given in a node's own space.
engine::Rect onScreen(const engine::Node* node, const engine::Rect& local) {
    const engine::Vec2 corners[] = {
        node->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMinY())),
        node->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMinY())),
        node->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMaxY())),
        node->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Where a finger presses a node: its content rectangle, as the menus and touchable pictures
// test it.
engine::Rect touchBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return onScreen(node, engine::Rect(0, 0, size.width, size.height));
}

// What a picture actually paints: the part of its texture that is not clear.
engine::Rect paintedBox(const engine::Sprite* sprite) {
    const engine::Texture* texture = sprite->getTexture();
    const engine::Rect rect = sprite->getTextureRect();
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0) return engine::Rect();
    const std::vector<uint8_t>& pixels = texture->getPixels();
    const int texWidth = texture->getPixelsWide();
    const int x0 = static_cast<int>(rect.getMinX()), y0 = static_cast<int>(rect.getMinY());
    const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
    if (pixels.size() < static_cast<size_t>(texWidth) * texture->getPixelsHigh() * 4 ||
        x0 + w > texWidth || y0 + h > texture->getPixelsHigh()) {
        ADD_FAILURE() << "picture " << texture->getPath() << " has no pixels to look at";
        return engine::Rect();
    }
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels[(static_cast<size_t>(y0 + y) * texWidth + (x0 + x)) * 4 + 3] <= 16) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return engine::Rect();
    // Texture rows run top to bottom, node space bottom to top.
    const engine::Rect local(static_cast<float>(minX), static_cast<float>(h - 1 - maxY),
                             static_cast<float>(maxX - minX + 1),
                             static_cast<float>(maxY - minY + 1));
    return onScreen(sprite, local);
}

// Everything a node and its visible descendants paint: pictures by their painted pixels,
// text by its box.
engine::Rect paintedBox(const engine::Node* node) {
    engine::Rect box;
    if (!node->isVisible() || node->getOpacity() == 0) return box;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        box = paintedBox(sprite);
    } else if (dynamic_cast<const engine::Label*>(node)) {
        box = touchBox(node);
    }
    for (const engine::Node* child : node->getChildren()) {
        const engine::Rect childBox = paintedBox(child);
        if (childBox.size.width > 0 || childBox.size.height > 0) box = unite(box, childBox);
    }
    return box;
}

// The height on screen of the rows of a label's text that hold any ink.
float inkHeight(const engine::Label* label) {
    const engine::Texture* texture = label->getTexture();
    if (!texture) return 0;
    const std::vector<uint8_t>& pixels = texture->getPixels();
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] <= 64) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            break;
        }
    }
    if (bottom < 0) return 0;
    const float rows = static_cast<float>(bottom - top + 1);
    const engine::Rect box = onScreen(label, engine::Rect(0, 0, 1, rows));
    return box.size.height;
}

void collectMenuItems(const engine::Node* node, const std::string& where, std::vector<Piece>& out) {
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* item = dynamic_cast<const engine::MenuItem*>(child)) {
            out.push_back({where + " item " + std::to_string(item->getTag()), touchBox(item)});
        } else {
            collectMenuItems(child, where, out);
        }
    }
}

std::string describe(const Piece& p) {
    char text[160];
    std::snprintf(text, sizeof text, "%s [%.1f..%.1f x %.1f..%.1f]", p.what.c_str(),
                  p.box.getMinX(), p.box.getMaxX(), p.box.getMinY(), p.box.getMaxY());
    return text;
}

// Overlaps by more than a rounding error; boxes that only share an edge are apart.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float e = 0.01f;
    return a.getMinX() < b.getMaxX() - e && b.getMinX() < a.getMaxX() - e &&
           a.getMinY() < b.getMaxY() - e && b.getMinY() < a.getMaxY() - e;
}

void expectApartAndOnScreen(const std::vector<Piece>& pieces, const engine::Size& screen) {
    ASSERT_FALSE(pieces.empty());
    const float e = 0.01f;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const engine::Rect& box = pieces[i].box;
        EXPECT_GT(box.size.width, 0) << describe(pieces[i]) << " is not laid out";
        EXPECT_TRUE(box.getMinX() >= -e && box.getMinY() >= -e &&
                    box.getMaxX() <= screen.width + e && box.getMaxY() <= screen.height + e)
            << describe(pieces[i]) << " leaves the screen " << screen.width << "x" << screen.height;
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_FALSE(overlap(box, pieces[j].box))
                << describe(pieces[i]) << " overlaps " << describe(pieces[j]);
        }
    }
}

// The top bar both the level and the shop show: the coin counter and the health bar.
void addTopBar(const TZLevelGui* gui, std::vector<Piece>& out) {
    const engine::Rect coins = unite(unite(paintedBox(gui->coinPanel), paintedBox(gui->coinIcon)),
                                     touchBox(gui->coinsLabel));
    out.push_back({"coin counter", coins});
    out.push_back({"health bar", paintedBox(gui->healthBar)});
}

template <typename Base>
class OnEveryScreen : public Base, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ghtest::HarnessOptions options() const override {
        ghtest::HarnessOptions o;
        o.frameSize = engine::Size(this->GetParam().width, this->GetParam().height);
        return o;
    }
    engine::Size screen() const {
        return engine::Size(this->GetParam().width, this->GetParam().height);
    }
};

std::string sizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return info.param.name;
}

// ---- the level's HUD ----

class LevelHudLayout : public OnEveryScreen<leveltest::LevelTest> {};

TEST_P(LevelHudLayout, ButtonsBarAndGaugeStayApartAndOnScreen) {
    startLevel(leveltest::zoneOneLevel(100000));
    ASSERT_NE(level, nullptr);
    TZLevelGui* gui = level->getGui();
    ASSERT_NE(gui, nullptr);

    std::vector<Piece> pieces;
    pieces.push_back({"left button", touchBox(gui->leftButton)});
    pieces.push_back({"right button", touchBox(gui->rightButton)});
    collectMenuItems(gui, "control", pieces);  // punch 2, kick 3, pause 5
    pieces.push_back({"sound toggle", touchBox(gui->soundButton->onPicture)});
    pieces.push_back({"music toggle", touchBox(gui->musicButton->onPicture)});
    pieces.push_back({"rage gauge", unite(touchBox(gui->superModeIndicator->touchArea),
                                          paintedBox(gui->superModeIndicator))});
    addTopBar(gui, pieces);
    pieces.push_back({"progress line", paintedBox(gui->progressLine)});

    // The first level's hints, first the walking one, then those of the two blows.
    ASSERT_NE(gui->hints, nullptr);
    std::vector<Piece> walking = pieces;
    walking.push_back({"walking hint", paintedBox(gui->hints->rows[TZLevelHints::Walk])});
    expectApartAndOnScreen(walking, screen());

    harness().touchDown(centreOf(gui->rightButton));
    harness().stepUntil([gui] { return gui->hints->isShown(TZLevelHints::Punch); }, 120);
    harness().touchUp(centreOf(gui->rightButton));
    std::vector<Piece> blows = pieces;
    for (TZLevelHints::Hint hint : {TZLevelHints::Punch, TZLevelHints::Kick}) {
        ASSERT_TRUE(gui->hints->isShown(hint));
        blows.push_back({"blow hint " + std::to_string(hint), paintedBox(gui->hints->rows[hint])});
    }
    expectApartAndOnScreen(blows, screen());

    // A zone's boss shows its bar under the progress line, clear of the rest of the HUD.
    level->fight().enemyEntries.push_back(leveltest::entry("boss1", 0));
    level->fight().nextEntry = level->fight().enemyEntries.size() - 1;
    level->addNextEnemy();
    ASSERT_FALSE(level->getEnemies().empty());
    auto* boss = dynamic_cast<TZBoss*>(level->getEnemies().back());
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->bar(), nullptr);
    std::vector<Piece> withBoss = pieces;
    withBoss.push_back({"boss bar", paintedBox(boss->bar())});
    expectApartAndOnScreen(withBoss, screen());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelHudLayout, ::testing::ValuesIn(kSizes), sizeName);

// ---- the shop ----

class ShopLayout : public OnEveryScreen<menustest::MenuTest> {};

TEST_P(ShopLayout, TierButtonsAndItemsStayApartAndOnScreen) {
    startWith({});
    director()->runWithScene(TZShop::scene("menu"));
    TZShop* shop = stepUntilShown<TZShop>();
    ASSERT_NE(shop, nullptr);
    // The columns slide in and the top bar drops in.
    harness().stepUntil([shop] { return shop->hud != nullptr; }, 120);
    step(120);
    ASSERT_NE(shop->hud, nullptr);

    std::vector<Piece> pieces;
    collectMenuItems(shop->content, "shop", pieces);  // 0-24 tiers, exit, free coins
    for (const TZUpgradeStack* stack : shop->stacks) {
        for (const engine::Node* child : stack->getChildren()) {
            if (dynamic_cast<const engine::Label*>(child)) {
                pieces.push_back({"column label", touchBox(child)});
            }
        }
    }
    addTopBar(shop->hud, pieces);
    expectApartAndOnScreen(pieces, screen());

    // What each tier gives stays readable on a phone: the letters themselves, not the line
    // they are set in, at least 12 points high (a caption without descenders, "max health
    // 130", is the lowest).
    for (size_t type = 0; type < shop->stacks.size(); ++type) {
        const char* title = TZUpgradeStack::titleFor(static_cast<TZHero::UpgradeType>(type));
        for (const engine::Node* child : shop->stacks.at(type)->getChildren()) {
            auto* caption = dynamic_cast<const engine::Label*>(child);
            if (!caption || caption->getString() == title) continue;
            SCOPED_TRACE(caption->getString());
            EXPECT_GE(inkHeight(caption), 12.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopLayout, ::testing::ValuesIn(kSizes), sizeName);

// ---- the map of the levels ----

class MapLayout : public OnEveryScreen<menustest::MenuTest> {};

TEST_P(MapLayout, LevelsTheirStarsTheTitleAndBackStayApartAndOnScreen) {
    for (int level = 0; level < 9; ++level) {
        engine::UserDefault::getInstance()->setIntegerForKey(("stars" + std::to_string(level)).c_str(),
                                                             level % 4);
    }
    menustest::MenuTest::Progress progress;
    progress.level = 5;
    progress.started = true;
    startWith(progress);
    director()->runWithScene(TZLevelMap::scene());
    TZLevelMap* map = stepUntilShown<TZLevelMap>(10);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->levelButtons.size(), 9u);

    std::vector<Piece> pieces;
    for (size_t i = 0; i < map->levelButtons.size(); ++i) {
        pieces.push_back({"level " + std::to_string(i + 1), touchBox(map->levelButtons[i])});
        pieces.push_back({"stars of level " + std::to_string(i + 1), paintedBox(map->starRows[i])});
    }
    pieces.push_back({"title", touchBox(map->title)});
    pieces.push_back({"back", touchBox(map->backButton)});
    expectApartAndOnScreen(pieces, screen());
    // What a finger presses is a fingertip tall, on a phone too.
    for (const engine::MenuItem* item : map->levelButtons) {
        EXPECT_GE(touchBox(item).size.height, 48.0f - 0.01f) << "level " << item->getTag() + 1;
    }
    EXPECT_GE(touchBox(map->backButton).size.height, 48.0f - 0.01f) << "back";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapLayout, ::testing::ValuesIn(kSizes), sizeName);

// ---- the title ----

class TitleLayout : public OnEveryScreen<menustest::MenuTest> {};

TEST_P(TitleLayout, LogoItemsAndButtonsStayApartAndOnScreen) {
    menustest::MenuTest::Progress progress;
    progress.started = true;  // "Continue" too: the longest column of items
    startWith(progress);
    director()->runWithScene(TZTitleScreen::scene());
    TZTitleScreen* title = stepUntilShown<TZTitleScreen>();
    ASSERT_NE(title, nullptr);
    // The logo drops in and the items slide in one after the other.
    harness().stepUntil([title] { return title->menu != nullptr; }, 120);
    step(120);
    ASSERT_NE(title->menu, nullptr);

    std::vector<Piece> pieces;
    collectMenuItems(title->menu, "menu", pieces);
    pieces.push_back({"sound toggle", touchBox(title->soundButton->onPicture)});
    pieces.push_back({"music toggle", touchBox(title->musicButton->onPicture)});
    pieces.push_back({"share 1", touchBox(title->facebookButton)});
    pieces.push_back({"share 2", touchBox(title->twitterButton)});
    pieces.push_back({"logo", paintedBox(title->logo)});
    expectApartAndOnScreen(pieces, screen());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TitleLayout, ::testing::ValuesIn(kSizes), sizeName);

}  // namespace
