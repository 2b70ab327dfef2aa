// The shipped assets against what the game asks of them. A missing or undecodable file here
// would show up in play as an invisible button, a silent blow or a level that cannot load.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Json.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "skeletal/SkeletonCache.h"
#include "skeletal/SkeletonData.h"
#include "tests/support/TestHarness.h"
#include "tests/support/Thumbnail.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

const char* const kFont = "fonts/BD_Cartoon_Shout.ttf";

// Every picture the game loads by a fixed name.
const char* const kPictures[] = {
    "textures/pixel.png",
    "textures/bloodpools.png",
    "textures/bonuses/coin.png",
    "textures/bonuses/health.png",
    "textures/levels/1/lantern.png",
    "textures/gui/logo.png",
    "textures/gui/fb.png",
    "textures/gui/tw.png",
    "textures/gui/left.png",
    "textures/gui/right.png",
    "textures/gui/skill1.png",
    "textures/gui/skill2.png",
    "textures/gui/coin_bg.png",
    "textures/gui/hp_bar1.png",
    "textures/gui/hp_bar2.png",
    "textures/gui/hp_bar3.png",
    "textures/gui/rage_bar.png",
    "textures/gui/rage_bar2_1.png",
    "textures/gui/rage_bar2_2.png",
    "textures/gui/rage_bar3.png",
    "textures/gui/buttons/pause.png",
    "textures/gui/buttons/music_on.png",
    "textures/gui/buttons/music_off.png",
    "textures/gui/buttons/sound_on.png",
    "textures/gui/buttons/sound_off.png",
    "textures/gui/shop/lock.png",
    "textures/gui/shop/shop_button.png",
    "textures/gui/shop/coin.png",
    "textures/gui/shop/check.png",
    "textures/gui/shop/icons/fist1.png",
    "textures/gui/shop/icons/fist2.png",
    "textures/gui/shop/icons/fist3.png",
    "textures/gui/shop/icons/boot1.png",
    "textures/gui/shop/icons/boot2.png",
    "textures/gui/shop/icons/boot3.png",
    "textures/gui/shop/icons/hp.png",
    "textures/gui/shop/icons/armor1.png",
    "textures/gui/shop/icons/armor2.png",
    "textures/gui/shop/icons/armor3.png",
};

// Every sound file and both music tracks, without the ".mp3" the game appends.
const char* const kSounds[] = {
    "btn_onPress",  "injecting",     "injected",      "screen_tween",  "screen_start",
    "bonus_coin",   "bonus_health",  "footstep_1",    "hero_hit",      "hero_punch",
    "hero_kick",    "hero_jump",     "kick_sound",    "punch_sound",   "cat_attack",
    "cat_death",    "cat_hit",       "dog_hit",       "dog_attack",    "dog_death",
    "zombie_death", "zombie_appear", "zombie_on_hit", "zombie_attack", "green_death",
    "green_hit",    "zombie_hit",    "footstep_2",    "music_title",   "music_level",
};

// Skeletons the characters are built from (each a .json and an .atlas).
const char* const kSkeletons[] = {"vavez",       "zombie1",      "cat", "zombie4",
                                  "vavez_title", "zombie_title", "boss"};

// The enemy kinds the game knows, and whether each stands (punches reach only those).
const std::map<std::string, bool> kKinds = {
    {"zombie", true},  {"fat", true},   {"dog", false},  {"cat", false},   {"zombie2", true},
    {"zombie4", true}, {"boss1", true}, {"boss2", true}, {"boss3", true}};

const char* const kEnemyKeys[] = {"name",         "positionsType",  "speed",
                                  "hp",           "minDamage",      "damagRandomeRange",
                                  "hitAreaWidth", "superModePoints"};

// Frames cut from bloodpools.png: rows 0, 48 and 97; a large pool and three small splats.
struct Frame {
    int x, w, h;
};
const int kBloodRows[] = {0, 48, 97};
const Frame kBloodFrames[] = {{0, 159, 49}, {159, 72, 30}, {231, 66, 30}, {297, 58, 23}};

class AssetsTest : public ghtest::EngineTest {
protected:
    static Value readJson(const std::string& name) {
        std::string text = engine::FileUtils::getInstance()->getStringFromFile(name);
        Value out;
        EXPECT_FALSE(text.empty()) << name << " is missing or empty";
        EXPECT_TRUE(engine::parseJson(text, out)) << name << " is not valid JSON";
        return out;
    }

    static engine::Texture* picture(const std::string& path) {
        return engine::Director::getInstance()->getTextureCache()->addImage(path);
    }

    static bool exists(const std::string& path) {
        return engine::FileUtils::getInstance()->isFileExist(path);
    }

    // The game reads numbers from the leading digits of a text.
    static double number(const Value& v) { return std::strtod(v.asString().c_str(), nullptr); }
};

// Collects the place of every scalar that is not a JSON string: the game would read it as empty.
void nonStrings(const Value& v, const std::string& where, std::vector<std::string>& bad) {
    switch (v.getType()) {
        case Value::Type::MAP:
            for (const auto& kv : v.asValueMap())
                nonStrings(kv.second, where + "." + kv.first, bad);
            break;
        case Value::Type::VECTOR: {
            const ValueVector& items = v.asValueVector();
            for (size_t i = 0; i < items.size(); ++i)
                nonStrings(items[i], where + "[" + std::to_string(i) + "]", bad);
            break;
        }
        case Value::Type::STRING:
            break;
        default:
            bad.push_back(where);
    }
}

TEST_F(AssetsTest, DataFilesHoldOnlyStringScalars) {
    for (const char* name : {"data/levels.json", "data/enemies.json"}) {
        Value doc = readJson(name);
        ASSERT_EQ(doc.getType(), Value::Type::MAP) << name;
        std::vector<std::string> bad;
        nonStrings(doc, name, bad);
        EXPECT_TRUE(bad.empty()) << "not a JSON string: " << (bad.empty() ? "" : bad.front());
    }
}

TEST_F(AssetsTest, EnemyCatalogueHasEveryKindWithUsableFigures) {
    Value doc = readJson("data/enemies.json");
    ASSERT_EQ(doc.getType(), Value::Type::MAP);
    const ValueVector& enemies = doc.asValueMap().at("enemies").asValueVector();
    std::set<std::string> seen;
    for (const Value& e : enemies) {
        const ValueMap& m = e.asValueMap();
        const std::string name = m.at("name").asString();
        SCOPED_TRACE(name);
        ASSERT_TRUE(kKinds.count(name)) << "unknown kind";
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        for (const char* key : kEnemyKeys) EXPECT_TRUE(m.count(key)) << "missing " << key;
        // The game reads the damage spread only under this spelling.
        EXPECT_FALSE(m.count("damageRandomRange"));
        EXPECT_EQ(m.at("positionsType").asString() == "standing", kKinds.at(name));
        EXPECT_GT(number(m.at("speed")), 0.0);
        EXPECT_GE(number(m.at("hp")), 1.0);
        EXPECT_GE(number(m.at("minDamage")), 0.0);
        // The damage draw takes a remainder by the spread's whole part.
        EXPECT_GE(std::floor(number(m.at("damagRandomeRange"))), 1.0);
        EXPECT_GT(number(m.at("hitAreaWidth")), 0.0);
        EXPECT_GT(number(m.at("superModePoints")), 0.0);
        // Speeds are per frame and tripled: an enemy faster than the walking hero (6 points a
        // frame) could never be left behind.
        EXPECT_LT(number(m.at("speed")) * 3.0, 6.0);
    }
    EXPECT_EQ(seen.size(), kKinds.size());
}

TEST_F(AssetsTest, LevelsNameKnownEnemiesAndExistingScenery) {
    Value doc = readJson("data/levels.json");
    ASSERT_EQ(doc.getType(), Value::Type::MAP);
    const ValueMap& root = doc.asValueMap();
    const ValueVector& levels = root.at("levels").asValueVector();
    ASSERT_EQ(levels.size(), 9u) << "start-up announces nine levels to the level service";

    std::map<std::string, const ValueMap*> zones;
    for (const Value& z : root.at("zones").asValueVector())
        zones[z.asValueMap().at("id").asString()] = &z.asValueMap();

    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const ValueMap& level = levels[i].asValueMap();
        const std::string zone = level.at("zoneId").asString();
        ASSERT_TRUE(zones.count(zone)) << "zone " << zone << " is not described";
        const std::string folder = "textures/levels/" + zone + "/";
        EXPECT_TRUE(picture(folder + "bg.png"));
        EXPECT_TRUE(picture(folder + "road.png"));
        for (const char* list : {"fg_elements", "closebg_elements", "farbg_elements"}) {
            const ValueVector& elements = zones[zone]->at(list).asValueVector();
            EXPECT_FALSE(elements.empty()) << list;
            for (const Value& e : elements) {
                const ValueMap& em = e.asValueMap();
                EXPECT_NE(em.at("type").asString(), "animation") << "never placed";
                EXPECT_TRUE(picture(folder + em.at("name").asString() + ".png"))
                    << list << " " << em.at("name").asString();
            }
        }

        const double length = number(level.at("length"));
        double last = 0.0;
        for (const Value& e : level.at("enemies").asValueVector()) {
            const ValueMap& em = e.asValueMap();
            const std::string name = em.at("name").asString();
            EXPECT_TRUE(kKinds.count(name)) << name;
            const double distance = number(em.at("distance"));
            // Enemies spawn in file order; one listed before a nearer one would hold it back,
            // and one beyond the end of the road never comes.
            EXPECT_GE(distance, last) << name;
            EXPECT_LT(distance, length) << name;
            last = distance;
            const std::string scale = em.at("scale").asString();
            EXPECT_TRUE(scale == "0" || scale == "1") << scale;
            const std::string bonus = em.at("bonus").asString();
            EXPECT_TRUE(bonus == "0" || bonus == "1" || bonus == "2") << bonus;
        }
    }
}

TEST_F(AssetsTest, DifficultyRisesAndCoinsPayForUpgrades) {
    const Value enemyDoc = readJson("data/enemies.json");
    const Value levelDoc = readJson("data/levels.json");
    std::map<std::string, double> hp;
    for (const Value& e : enemyDoc.asValueMap().at("enemies").asValueVector())
        hp[e.asValueMap().at("name").asString()] = number(e.asValueMap().at("hp"));

    const ValueVector& levels = levelDoc.asValueMap().at("levels").asValueVector();
    double previousHp = 0.0;
    int coinsBeforeLast = 0, coins = 0;
    bool fromBehind = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        double total = 0.0;
        for (const Value& e : levels[i].asValueMap().at("enemies").asValueVector()) {
            const ValueMap& em = e.asValueMap();
            // A zone's boss is a fight of its own at the end; the road before it is what rises.
            const std::string name = em.at("name").asString();
            if (name.compare(0, 4, "boss") != 0) total += hp[name];
            if (em.at("bonus").asString() == "1") ++coins;
            fromBehind = fromBehind || em.at("scale").asString() == "1";
        }
        EXPECT_GT(total, previousHp) << "level " << i + 1 << " is not harder than the one before";
        previousHp = total;
        if (i + 1 < levels.size()) coinsBeforeLast = coins;
    }
    EXPECT_TRUE(fromBehind) << "no enemy ever comes from behind";
    // Tiers cost 5, 7 and 9 coins in each of three lines, 63 in all: a player who picks up
    // every coin can buy them all by the last shop, one who misses a third of them cannot.
    EXPECT_GE(coinsBeforeLast, 63);
    EXPECT_LT(coinsBeforeLast * 2 / 3, 63) << "so many coins that upgrades stop mattering";
}

// What a frame draws interleaved must come from one page, or every change between two pages
// costs a draw call: each zone's scenery (the road and every piece placed; the backdrop is too
// large for a page and drawn on its own) fits one page of its folder, and the fighting figures'
// skeleton pages with their white copies fit one sheet, as high as they need and no higher.
TEST_F(AssetsTest, WhatAFrameDrawsInterleavedFitsOnePage) {
    Value doc = readJson("data/levels.json");
    ASSERT_EQ(doc.getType(), Value::Type::MAP);
    for (const Value& z : doc.asValueMap().at("zones").asValueVector()) {
        const ValueMap& zone = z.asValueMap();
        const std::string folder = "textures/levels/" + zone.at("id").asString() + "/";
        SCOPED_TRACE(folder);
        std::set<const engine::Texture*> pages;
        std::vector<std::string> names = {"road"};
        for (const char* list : {"fg_elements", "closebg_elements", "farbg_elements"}) {
            for (const Value& e : zone.at(list).asValueVector())
                names.push_back(e.asValueMap().at("name").asString());
        }
        for (const std::string& name : names) {
            engine::Texture* t = picture(folder + name + ".png");
            ASSERT_TRUE(t) << name;
            pages.insert(t->getAtlasPage());
        }
        EXPECT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages.count(nullptr), 0u);
    }

    // Loaded as the game loads them, so the sheet keeps of each page only the rows its regions
    // are drawn from.
    std::set<const engine::Texture*> sheet;
    std::vector<std::shared_ptr<const skeletal::SkeletonData>> held;
    for (const char* figure : {"vavez", "zombie1", "cat", "zombie4"}) {
        const std::string base = std::string("animations/") + figure;
        held.push_back(skeletal::SkeletonCache::getInstance()->load(base + ".json", base + ".atlas",
                                                                    1.0f, "fight"));
        ASSERT_TRUE(held.back()) << figure;
        engine::Texture* t = held.back()->texture.get();
        sheet.insert(t->getAtlasPage());
        sheet.insert(t->getWhiteSilhouette()->getAtlasPage());
    }
    ASSERT_EQ(sheet.size(), 1u);
    ASSERT_EQ(sheet.count(nullptr), 0u);
    // The vavez page over the zombie1 page over the cat's and zombie4's side by side, each
    // beside its white copy: the rows their regions reach, rounded up to the page's steps.
    EXPECT_LE((*sheet.begin())->getPixelsHigh(), 1664);
}

TEST_F(AssetsTest, EveryNamedPictureDecodes) {
    for (const char* path : kPictures) {
        engine::Texture* t = picture(path);
        ASSERT_TRUE(t) << path;
        EXPECT_GT(t->getPixelsWide(), 0) << path;
        EXPECT_GT(t->getPixelsHigh(), 0) << path;
    }
}

TEST_F(AssetsTest, RoadTilesAre128HighAndRepeatWithoutSeam) {
    for (const char* zone : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("zone ") + zone);
        engine::Texture* t = picture(std::string("textures/levels/") + zone + "/road.png");
        ASSERT_TRUE(t);
        // The shop sizes the hero by this height.
        EXPECT_EQ(t->getPixelsHigh(), 128);
        const int w = t->getPixelsWide(), h = t->getPixelsHigh();
        const std::vector<uint8_t>& px = t->getPixels();
        auto columnStep = [&](int a, int b) {
            double sum = 0.0;
            for (int y = 0; y < h; ++y)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(px[(y * w + a) * 4 + c] - px[(y * w + b) * 4 + c]);
            return sum / (h * 3);
        };
        double inner = 0.0;
        for (int x = 0; x + 1 < w; ++x) inner += columnStep(x, x + 1);
        inner /= (w - 1);
        // Where one tile meets the next, the change is no larger than between any two columns.
        EXPECT_LE(columnStep(w - 1, 0), inner * 1.5 + 2.0);
        for (int y = 0; y < h; ++y) EXPECT_EQ(px[(y * w) * 4 + 3], 255) << "road has holes";
    }
}

TEST_F(AssetsTest, BloodPoolFramesLieInsideThePictureAndShowBlood) {
    engine::Texture* t = picture("textures/bloodpools.png");
    ASSERT_TRUE(t);
    const int w = t->getPixelsWide();
    const std::vector<uint8_t>& px = t->getPixels();
    for (int row : kBloodRows) {
        for (const Frame& f : kBloodFrames) {
            SCOPED_TRACE("frame at " + std::to_string(f.x) + "," + std::to_string(row));
            ASSERT_LE(f.x + f.w, w);
            ASSERT_LE(row + f.h, t->getPixelsHigh());
            int opaque = 0, reddish = 0;
            for (int y = row; y < row + f.h; ++y)
                for (int x = f.x; x < f.x + f.w; ++x) {
                    const uint8_t* p = &px[(y * w + x) * 4];
                    if (p[3] > 128) {
                        ++opaque;
                        if (p[0] > p[1] * 2 && p[0] > p[2] * 2) ++reddish;
                    }
                }
            EXPECT_GT(opaque, f.w * f.h / 5) << "frame nearly empty";
            EXPECT_GT(reddish, opaque * 9 / 10) << "not blood red";
        }
    }
}

// Rows [first, last] in which column x of the picture is not transparent; {-1, -1} if none.
std::pair<int, int> opaqueRows(engine::Texture* t, int x) {
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < t->getPixelsHigh(); ++y) {
        if (t->getPixels()[(y * t->getPixelsWide() + x) * 4 + 3] > 0) {
            if (rows.first < 0) rows.first = y;
            rows.second = y;
        }
    }
    return rows;
}

TEST_F(AssetsTest, BarFillsStayInsideTheirFrames) {
    // The health fill hangs from the frame's top edge; the rage segments are centred on the
    // gauge's middle. A fill taller than its frame would spill over the HUD around it.
    engine::Texture* frame = picture("textures/gui/hp_bar1.png");
    engine::Texture* fill = picture("textures/gui/hp_bar2.png");
    ASSERT_TRUE(frame && fill);
    auto frameRows = opaqueRows(frame, frame->getPixelsWide() / 2);
    auto fillRows = opaqueRows(fill, fill->getPixelsWide() / 2);
    ASSERT_GE(fillRows.first, 0);
    EXPECT_GE(fillRows.first, frameRows.first);
    EXPECT_LE(fillRows.second, frameRows.second);

    engine::Texture* gauge = picture("textures/gui/rage_bar.png");
    ASSERT_TRUE(gauge);
    auto gaugeRows = opaqueRows(gauge, gauge->getPixelsWide() / 2);
    const int mid = gauge->getPixelsHigh() / 2;
    for (const char* name : {"textures/gui/rage_bar2_1.png", "textures/gui/rage_bar2_2.png"}) {
        engine::Texture* segment = picture(name);
        ASSERT_TRUE(segment) << name;
        const int half = segment->getPixelsHigh() / 2;
        EXPECT_GE(mid - half, gaugeRows.first) << name;
        EXPECT_LE(mid + half, gaugeRows.second) << name;
    }
}

TEST_F(AssetsTest, PixelIsWhite) {
    engine::Texture* t = picture("textures/pixel.png");
    ASSERT_TRUE(t);
    // Tinted black for covers; any other colour would tint them.
    for (uint8_t v : t->getPixels()) EXPECT_EQ(v, 255);
}

TEST_F(AssetsTest, FontRendersTheGameTextsAndCarriesItsLicence) {
    const std::string font = engine::FileUtils::getInstance()->fullPathForFilename(kFont);
    ASSERT_FALSE(font.empty());
    EXPECT_TRUE(exists("fonts/LICENSE-BD_Cartoon_Shout.txt"));
    for (const char* text : {"Loading...", "press to shoot", "free\ncoins", "0$", "Hit Points"}) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(engine::FontRasterizer::render(font, 60, text, engine::TextHAlignment::CENTER,
                                                   0, w, h, rgba, error))
            << error;
        EXPECT_GT(w, 0) << text;
        EXPECT_GT(h, 0) << text;
    }
}

TEST_F(AssetsTest, EverySoundAndSkeletonFileIsThere) {
    std::unique_ptr<engine::AudioBackend> audio = engine::Audio::createDefaultBackend();
    const bool decodes = audio && std::string(audio->name()) != "null";
    for (const char* name : kSounds) {
        const std::string path = std::string("sounds/") + name + ".mp3";
        ASSERT_TRUE(exists(path)) << path;
        if (decodes)
            audio->preloadEffect(engine::FileUtils::getInstance()->fullPathForFilename(path));
    }
    EXPECT_FALSE(logContains("cannot decode"));
    audio.reset();
    for (const char* name : kSkeletons) {
        EXPECT_TRUE(exists(std::string("animations/") + name + ".json")) << name;
        EXPECT_TRUE(exists(std::string("animations/") + name + ".atlas")) << name;
    }
}

}  // namespace

// A tier's icon is told from the line's other tiers on a phone, where it is a thumb's width.
TEST_F(AssetsTest, EveryTierIconOfALineIsDistinctAtPhoneSize) {
    for (const char* line : {"fist", "boot", "armor"}) {
        std::vector<std::vector<float>> thumbs;
        for (int tier = 1; tier <= 3; ++tier) {
            const std::string path =
                std::string("textures/gui/shop/icons/") + line + std::to_string(tier) + ".png";
            engine::Texture* t = picture(path);
            ASSERT_NE(t, nullptr) << path;
            thumbs.push_back(
                ghtest::thumbnail(*t, 0, 0, t->getPixelsWide(), t->getPixelsHigh(), 6));
        }
        for (size_t a = 0; a < thumbs.size(); ++a) {
            for (size_t b = a + 1; b < thumbs.size(); ++b) {
                // Some part of the gear (the glove, the boot, the vest) changes colour clearly.
                const float d = ghtest::thumbnailLargestDifference(thumbs[a], thumbs[b]);
                EXPECT_GT(d, 25.0f) << line << a + 1 << " and " << line << b + 1 << " look alike";
            }
        }
    }
}
