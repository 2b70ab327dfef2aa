/*
 * Builds a screen that explains a damaged or missing file while relying on as few files as it can.
 * scene() wraps the layer, and initWithFault() lays out a backdrop, a heading and a message.
 * Before making any text it decides whether the font can be used; lettering() then builds both
 * pieces either from labels or through blockText(), which paints the built-in glyphs into a
 * texture. Both ways give a node that is tinted and placed alike, so the layout code does not care
 * which was taken.
 */
#include "app/TZDamagedFilesScreen.h"

#include <cstdint>
#include <vector>

#include "app/TZAppSettings.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

const engine::Color3B kHeadingColor(212, 213, 26);  // the title's first menu item
const engine::Color3B kTextColor(255, 255, 255);
const engine::Color3B kBackdrop(24, 20, 16);

// Block letters, 5x7, one row a byte (bit 4 is the left column), for when the font itself is
// gone. Lower case is drawn as upper case; anything else unknown as a space.
struct Glyph {
    char c;
    uint8_t rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {',', {0, 0, 0, 0, 12, 4, 8}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'\'', {4, 4, 8, 0, 0, 0, 0}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'_', {0, 0, 0, 0, 0, 0, 31}},
    {'/', {1, 1, 2, 4, 8, 16, 16}},      {'(', {2, 4, 8, 8, 8, 4, 2}},
    {')', {8, 4, 2, 2, 2, 4, 8}},        {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},
};

const uint8_t* glyphRows(char c) {
    // The table has capitals only, so lower case is folded before the search. A space has no entry
    // either and ends in the null below, which blockText() takes as an empty cell.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return g.rows;
    }
    return nullptr;
}

// White text in block letters, each of their dots `dot` pixels square, lines centred.
engine::Sprite* blockText(const std::string& text, int dot) {
    // Starts with one line, so even empty text has a row to measure and lines.back() is valid from
    // the first character.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    // Starting at 1 keeps the texture at least one cell wide when every line is empty.
    size_t longest = 1;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    // A cell is the 5x7 glyph plus spacing: one free column on the right, and one free row above
    // and below. With dot 3 it is 18 x 27 pixels.
    const int cellW = 6 * dot, cellH = 9 * dot;
    const int width = static_cast<int>(longest) * cellW;
    const int height = static_cast<int>(lines.size()) * cellH;
    // All zero means fully transparent, so only the dots set below will show.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        // Half of the unused width goes to the left. With dot 2, a longest line of 10 and this one
        // of 4 characters, that is (120 - 48) / 2 = 36 pixels.
        const int left = (width - static_cast<int>(lines[l].size()) * cellW) / 2;
        for (size_t i = 0; i < lines[l].size(); ++i) {
            const uint8_t* rows = glyphRows(lines[l][i]);
            if (!rows) continue;
            for (int r = 0; r < 7; ++r) {
                for (int col = 0; col < 5; ++col) {
                    // The mask runs 16, 8, 4, 2, 1 as col goes from 0 to 4, so columns are read
                    // left to right.
                    if (!(rows[r] & (16 >> col))) continue;
                    for (int y = 0; y < dot; ++y) {
                        // The lone dot is the free row at the top of the cell; rows count
                        // downwards from the top of the picture.
                        const int py = static_cast<int>(l) * cellH + dot + r * dot + y;
                        uint8_t* p = &rgba[(static_cast<size_t>(py) * width + left +
                                            static_cast<int>(i) * cellW + col * dot) *
                                           4];
                        // Opaque white lets setColor() on the sprite give the final colour, so the
                        // same pixels serve for face and shadow.
                        for (int x = 0; x < dot; ++x, p += 4) p[0] = p[1] = p[2] = p[3] = 255;
                    }
                }
            }
        }
    }
    return engine::Sprite::createWithTexture(
        engine::Texture::createWithPixels(width, height, std::move(rgba)));
}

// One piece of text with the title's drop shadow, centred on its position.
engine::Node* lettering(const std::string& text, float height, engine::Color3B color, bool blocks) {
    auto make = [&]() -> engine::Node* {
        // A block line is nine dots high, so height / 9 comes close to the wanted height: 72 gives
        // dot 8 and exactly 72 pixels, 32.7 gives dot 3 and 27. Below 9 the dot stays at 1, as 0
        // would make an empty texture.
        if (blocks) return blockText(text, std::max(1, static_cast<int>(height / 9)));
        return engine::Label::createWithTTF(text, TZAppSettings::instance()->fontName, height,
                                            engine::Size::ZERO, engine::TextHAlignment::CENTER,
                                            engine::TextVAlignment::CENTER);
    };
    engine::Node* face = make();
    // Made a second time because each copy has its own colour and position in the group.
    engine::Node* shadow = make();
    // The group takes the face's size, so callers can measure and centre the text without counting
    // the shadow's offset.
    const engine::Size size = face->getContentSize();
    auto* group = engine::Node::create();
    group->setContentSize(size);
    group->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shadow->setColor(engine::Color3B(0, 0, 0));
    // Lower than the face by 8% of the height, 5.76 at height 72. It is added first so that the
    // face lies over it.
    shadow->setPosition(size.width * 0.5f, size.height * 0.5f - height * 0.08f);
    face->setColor(color);
    face->setPosition(size.width * 0.5f, size.height * 0.5f);
    group->addChild(shadow);
    group->addChild(face);
    return group;
}

}  // namespace

std::string TZDamagedFilesScreen::heading() {
    return "The game is damaged";
}

std::string TZDamagedFilesScreen::message(const TZGameFiles::Fault& fault) {
    // Any other problem text counts as damage and is quoted in brackets on a line of its own, so
    // the message has two lines for a missing file and three otherwise.
    const bool missing = fault.problem == "missing";
    std::string text = fault.file + (missing ? " is missing." : " is damaged.");
    if (!missing) text += "\n(" + fault.problem + ")";
    text += "\nPlease reinstall Gravel Havoc.";
    return text;
}

engine::Scene* TZDamagedFilesScreen::scene(const TZGameFiles::Fault& fault) {
    auto* scene = engine::Scene::create();
    auto* layer = new TZDamagedFilesScreen();
    if (layer->initWithFault(fault)) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        // Not yet autoreleased at this point, so it is deleted directly; the caller still gets a
        // scene, only an empty one.
        delete layer;
    }
    return scene;
}

bool TZDamagedFilesScreen::initWithFault(const TZGameFiles::Fault& fault) {
    if (!engine::Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;

    // The backdrop needs no file: one pixel of the game's own.
    const uint8_t white[4] = {255, 255, 255, 255};
    auto* backdrop =
        engine::Sprite::createWithTexture(engine::Texture::createWithPixels(1, 1, white));
    backdrop->setColor(kBackdrop);
    // The picture is one pixel in size, so scaling by W and H stretches it over the whole visible
    // area.
    backdrop->setScale(W, H);
    backdrop->setPosition(W * 0.5f, H * 0.5f);
    addChild(backdrop);

    const std::string& font = TZAppSettings::instance()->fontName;
    const std::string fontPath = engine::FileUtils::getInstance()->fullPathForFilename(font);
    // Must be known before the first lettering() call. The tests run in this order so that the
    // rasterizer is asked only about a path that was found; a font without a positive line height
    // counts as unusable.
    blockLetters = fault.file == font || fontPath.empty() ||
                   engine::FontRasterizer::lineHeight(fontPath, 24) <= 0;

    headingNode = lettering(heading(), H / 10, kHeadingColor, blockLetters);
    headingNode->setPosition(W * 0.5f, H * 0.68f);
    addChild(headingNode);

    messageNode = lettering(message(fault), H / 22, kTextColor, blockLetters);
    // A long file name must not run off the screen.
    const float wide = messageNode->getContentSize().width;
    // Only ever shrinks. On a width of 1280 the limit is 1177.6, so a message 1472 wide is scaled
    // by 0.8, and shorter ones keep their size.
    if (wide > W * 0.92f) messageNode->setScale(W * 0.92f / wide);
    messageNode->setPosition(W * 0.5f, H * 0.4f);
    addChild(messageNode);
    return true;
}
