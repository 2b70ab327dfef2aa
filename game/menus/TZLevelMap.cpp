/*
 * Builds the level map in one pass of init and turns presses into scene changes. The catalogue and
 * the player's progress are read once, so which buttons are open stays fixed until another map is
 * created. The level reached picks the backdrop; then each catalogue entry gets a button and a
 * star row, and the buttons end in one menu drawn above the rest. A press comes back as the
 * sender's tag, the level's index, which goes straight to gotoLevel.
 */
#include "menus/TZLevelMap.h"

#include <algorithm>
#include <string>

#include "app/SceneLinks.h"
#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "menus/TZStarRow.h"
#include "menus/TZTouchArea.h"
#include "sound/TZSoundManager.h"

namespace {

const engine::Color3B kTextColor(18, 189, 224);
// Places on the design window (1280x720), from the middle of the grid.
const float kColumnStep = 300.0f;
const float kRowStep = 190.0f;
const float kButtonHeight = 108.0f;
const float kStarHeight = 30.0f;
const int kPerRow = 3;

// Scale that brings `size` to `wanted`. A size of 0 gives 1, not a division by zero.
float ratio(float wanted, float size) {
    return size > 0 ? wanted / size : 1.0f;
}

// The font size follows the screen in whole points (a visible height of 720 gives 60); the scale
// then brings the label to `height`, so callers give the height to be drawn and need not know the
// font size.
engine::Label* label(const std::string& text, float height, const engine::Color3B& colour) {
    TZAppSettings* settings = TZAppSettings::instance();
    engine::Label* l = engine::Label::createWithTTF(
        text, settings->fontName,
        static_cast<float>(static_cast<int>(settings->visibleSize.height / 12)), engine::Size::ZERO,
        engine::TextHAlignment::CENTER);
    l->setColor(colour);
    l->setScale(ratio(height, l->getContentSize().height));
    return l;
}

}  // namespace

engine::Scene* TZLevelMap::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the map cannot be created the caller still gets a scene, an empty one.
    if (TZLevelMap* map = create()) scene->addChild(map);
    return scene;
}

TZLevelMap* TZLevelMap::create() {
    auto* map = new TZLevelMap();
    if (map->init()) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

bool TZLevelMap::init() {
    if (!engine::Layer::init()) return false;
    TZAppSettings* settings = TZAppSettings::instance();
    // Comes before any length is taken, since the whole layout below is worked out from
    // visibleSize.
    settings->recalcVisibleSize();
    const engine::Size visible = settings->visibleSize;
    const float W = visible.width;
    const float H = visible.height;
    auto d = [settings](float designPoints) { return settings->designLength(designPoints); };

    std::vector<TZLevelInfo> levels;
    TLLevelLoader::loadInto(levels);
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int reached = player->playableLevel(levels.size());

    // The street of the reached level's zone (the one the title shows, so its pictures are
    // here), darkened under the grid. The backdrop leaves the road's band clear for the road
    // tiles, so it is laid out as a level lays it out: stretched over the screen, the road
    // across its band.
    std::string backdropPath = "textures/levels/1/bg.png";
    std::string roadPath = "textures/levels/1/road.png";
    if (reached >= 0 && static_cast<size_t>(reached) < levels.size()) {
        const auto& assets = levels[static_cast<size_t>(reached)].bgAssets;
        // Entry 0 is the backdrop and entry 1 the road. With fewer than two, both defaults stay,
        // so the pictures are replaced as a pair or not at all.
        if (assets.size() > 1) {
            backdropPath = assets[0].texturePath;
            roadPath = assets[1].texturePath;
        }
    }
    const engine::Color3B dim(90, 90, 110);
    engine::Sprite* sky = engine::Sprite::create(backdropPath);
    const engine::Size skySize = sky->getContentSize();
    if (skySize.width > 0 && skySize.height > 0) {
        sky->setScale(W / skySize.width, H / skySize.height);
    }
    sky->setAnchorPoint(engine::Vec2(0, 0));
    sky->setPosition(0, 0);
    sky->setColor(dim);
    addChild(sky);
    engine::Texture* roadTexture =
        engine::Director::getInstance()->getTextureCache()->addImage(roadPath);
    // The size check also keeps the loop below finite: a tile of width 0 would never move x
    // towards W.
    if (roadTexture && roadTexture->getPixelsWide() > 0 && roadTexture->getPixelsHigh() > 0) {
        // The road's band is 0.185 of the height whatever the picture's size: on a height of 720
        // it is 133.2, so a picture 128 pixels high is scaled by about 1.04. The last tile may
        // reach past the right edge.
        const float roadScale = H * 0.185f / static_cast<float>(roadTexture->getPixelsHigh());
        const float tileWidth = static_cast<float>(roadTexture->getPixelsWide()) * roadScale;
        for (float x = 0; x < W; x += tileWidth) {
            engine::Sprite* tile = engine::Sprite::createWithTexture(roadTexture);
            tile->setScale(roadScale);
            tile->setAnchorPoint(engine::Vec2(0, 0.5f));
            tile->setPosition(x, H * 0.3f);
            tile->setColor(dim);
            addChild(tile);
        }
    }

    engine::Label* heading = label("Levels", d(56), engine::Color3B(212, 213, 26));
    heading->setPosition(W * 0.5f, H - d(62));
    addChild(heading);
    title = heading;

    const float middleY = H * 0.47f;
    // Rounded up, so a last row that is not full still counts: 9 levels give 11 / 3 = 3 rows, 10
    // would give 12 / 3 = 4.
    const int rows = (static_cast<int>(levels.size()) + kPerRow - 1) / kPerRow;
    std::vector<engine::MenuItem*> items;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int row = static_cast<int>(i) / kPerRow;
        const int column = static_cast<int>(i) % kPerRow;
        // Column 1 is the middle one, so `column - 1` centres the grid only while kPerRow is 3. Of
        // nine levels, i = 5 is row 1, column 2: 300 design points right of the middle and, as (3
        // - 1) * 0.5 - 1 = 0, exactly on middleY. Row 0 lies 190 above it and row 2 190 below.
        const float x = W * 0.5f + d(kColumnStep) * static_cast<float>(column - 1);
        const float y = middleY + d(kRowStep) * (static_cast<float>(rows - 1) * 0.5f - row);
        // The level reached is itself open: reached = 3 opens indices 0 to 3, and a negative value
        // opens none.
        const bool open = static_cast<int>(i) <= reached;
        engine::Sprite* face = engine::Sprite::create(open ? "textures/gui/shop/shop_button.png"
                                                           : "textures/gui/shop/lock.png");
        face->setScale(ratio(d(kButtonHeight), face->getContentSize().height));
        engine::Node* normal = engine::Node::create();
        // The content size does not include the scale, so the holder is given the size the face is
        // drawn at; the face and the number are then centred within it.
        const engine::Size faceSize(face->getContentSize().width * face->getScaleX(),
                                    face->getContentSize().height * face->getScaleY());
        normal->setContentSize(faceSize);
        face->setPosition(faceSize.width * 0.5f, faceSize.height * 0.5f);
        normal->addChild(face);
        if (open) {
            engine::Label* number =
                label(std::to_string(i + 1), d(kButtonHeight * 0.6f), engine::Color3B(90, 50, 20));
            number->setPosition(faceSize.width * 0.5f, faceSize.height * 0.52f);
            normal->addChild(number);
        }
        auto* item = engine::MenuItemSprite::create(
            normal, nullptr, [this](engine::Ref* sender) { onLevelPressed(sender); });
        // The tag is the 0-based index that onLevelPressed plays, while the number on the button
        // is one higher.
        item->setTag(static_cast<int>(i));
        item->setPosition(x, y);
        item->setEnabled(open);
        items.push_back(item);
        levelButtons.push_back(item);

        TZStarRow* stars =
            TZStarRow::create(player->bestStars(static_cast<int>(i)), d(kStarHeight));
        // In design points the row's centre is 54 + 22.5 = 76.5 below the button's centre. Its
        // stars are 30 high, which leaves a gap of 7.5 under the button.
        stars->setPosition(x, y - d(kButtonHeight) * 0.5f - d(kStarHeight) * 0.75f);
        addChild(stars, 1);
        starRows.push_back(stars);
    }

    engine::Label* back = label("back", d(54), kTextColor);
    auto* backItem = engine::MenuItemSprite::create(
        back, nullptr, [this](engine::Ref* sender) { onBackPressed(sender); });
    backItem->setPosition(W - d(120), d(60));
    backItem->setName(kBackName);
    growTouchArea(backItem);
    items.push_back(backItem);
    backButton = backItem;

    engine::Menu* menu = engine::Menu::createWithList(items);
    // With the menu at the origin, the items' positions are in the same coordinates as the star
    // rows, which are children of the map itself.
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

void TZLevelMap::onLevelPressed(engine::Ref* sender) {
    TZSoundManager::instance()->playSound(TZSoundManager::SoundButtonPress);
    TZAppSettings::instance()->gotoLevel(static_cast<engine::Node*>(sender)->getTag());
}

void TZLevelMap::onBackPressed(engine::Ref*) {
    TZSoundManager::instance()->playSound(TZSoundManager::SoundButtonPress);
    // Without a title scene the map stays on the screen.
    if (engine::Scene* title = scenelinks::titleScene()) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, title));
    }
}
