/*
 * Builds a level's scenery under two nodes supplied by the caller and scrolls it as the road
 * moves. init stretches the backdrop, tiles the road and fills three object layers to just past
 * the right edge; update then shifts the layers at their own rates, adds objects on the right and
 * retires those far off to the left. Each object layer has a cursor, the x of its next object,
 * which placeObject advances and update pulls back. Retired objects and blood pools wait in spare
 * lists and are used again before new sprites are made.
 */
#include "level/TZLevelBg.h"

#include <cmath>
#include <cstdlib>

#include "app/TZAppSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "level/TZEnemy.h"

namespace {

// What differs between the three scenery layers.
struct LayerParams {
    // Positions in the level's asset list, which may repeat; one entry is drawn at random for each
    // object placed.
    const std::vector<int>* indexes;
    engine::Node* parent;
    engine::Vector<engine::Sprite*>* objects;
    // Points at the layer's own cursor member, so that advancing it through this table lasts
    // beyond the call.
    float* cursor;
    float y;
    // Added to the picked list position to form a widthCache key. The prefixes must lie further
    // apart than the longest list, or one layer would read another's widths.
    int widthPrefix;
    bool randomGap;  // foreground and near layers leave a gap with a small random part
    double gapBase;
    double gapRandom;
};

// The road fills its share of the screen's height whatever its picture's height.
float roadScaleForHeight(float roadHeight) {
    const float H = TZAppSettings::instance()->visibleSize.height;
    // On a screen 720 high the road is to be 133.2 high, so a picture 333 pixels high is scaled by
    // 0.4. Without a height the scale is 1, which avoids a division by zero.
    return roadHeight > 0 ? (H * 0.185f) / roadHeight : 1.0f;
}

float visibleWidth() {
    return TZAppSettings::instance()->visibleSize.width;
}

}  // namespace

// The result is autoreleased, so the caller has to hold it to keep it. The scenery is hung under
// backNode and frontNode, not under the returned node.
TZLevelBg* TZLevelBg::create(engine::Node* backNode, engine::Node* frontNode,
                             TZLevelInfo& levelInfo) {
    auto* bg = new TZLevelBg();
    if (bg->init(backNode, frontNode, levelInfo)) {
        bg->autorelease();
        return bg;
    }
    delete bg;
    return nullptr;
}

TZLevelBg::~TZLevelBg() {
    widthCache.clear();
}

bool TZLevelBg::init(engine::Node* backNode, engine::Node* front, TZLevelInfo& info) {
    if (!engine::Node::init()) return false;
    // Only the address is kept, and placeObject reads the lists through it on later frames, so the
    // level info must outlive this object.
    levelInfo = &info;
    const engine::Size size = TZAppSettings::instance()->visibleSize;
    const float W = size.width;
    const float H = size.height;

    const std::string backdropPath = info.bgAssets.size() > 0 ? info.bgAssets[0].texturePath : "";
    const std::string roadPath = info.bgAssets.size() > 1 ? info.bgAssets[1].texturePath : "";

    backdrop = engine::Sprite::create(backdropPath);
    const engine::Size backdropSize = backdrop->getContentSize();
    // The two axes are scaled separately to fill the screen exactly, whatever the picture's
    // proportions. A picture without a size is left unscaled rather than divided by.
    if (backdropSize.width > 0 && backdropSize.height > 0) {
        backdrop->setScale(W / backdropSize.width, H / backdropSize.height);
    }
    backdrop->setAnchorPoint(engine::Vec2(0, 0));
    backdrop->setPosition(0, 0);
    backNode->addChild(backdrop);

    // The order of adding to backNode sets what covers what: backdrop, far objects, near objects,
    // road, then blood pools on top of the road.
    farLayer = engine::Node::create();
    backNode->addChild(farLayer);
    nearLayer = engine::Node::create();
    backNode->addChild(nearLayer);
    road = engine::Node::create();

    engine::Texture* roadTexture =
        engine::Director::getInstance()->getTextureCache()->addImage(roadPath);
    // The road line stands at 0.3 of the screen height whatever the backdrop picture is.
    roadY = H * 0.3f;
    const float roadHeight = roadTexture ? static_cast<float>(roadTexture->getPixelsHigh()) : 0;
    const float roadWidth = roadTexture ? static_cast<float>(roadTexture->getPixelsWide()) : 0;
    roadScale = roadScaleForHeight(roadHeight);
    roadTileWidth = roadWidth * roadScale;

    int tiles = 0;
    float tileHeight = roadHeight * roadScale;
    if (roadTexture && roadTileWidth > 0) {
        // One tile makes up for the rounding down and one for the scroll of up to a tile width.
        // With W = 1280 and tiles 500 wide, 4 tiles span 2000, so the road shifted left by 500
        // still reaches 1500; 3 tiles would end at 1000.
        tiles = static_cast<int>(W / roadTileWidth) + 2;
        for (int i = 0; i < tiles; ++i) {
            auto* tile = engine::Sprite::createWithTexture(roadTexture);
            tile->setScale(roadScale);
            tile->setPosition((i + 0.5f) * roadTileWidth, tileHeight * 0.5f);
            road->addChild(tile);
        }
    }
    road->setContentSize(engine::Size(tiles * roadTileWidth, tileHeight));
    // Anchored at half its height, the road has its middle line at roadY, not its lower edge.
    road->setAnchorPoint(engine::Vec2(0, 0.5f));
    road->setPosition(0, roadY);
    backNode->addChild(road);

    bloodLayer = engine::Node::create();
    backNode->addChild(bloodLayer);
    frontNode = front;
    objectPictures.resize(info.bgAssets.size());
    // Pictures are loaded once per asset, at the asset's own position in objectPictures, however
    // many lists name it. Objects placed while scrolling then need no loading, unless the picture
    // is missing.
    for (const std::vector<int>* list : {&info.fgElements, &info.closeBgElements, &info.farBgElements}) {
        for (int index : *list) {
            if (index < 0 || static_cast<size_t>(index) >= info.bgAssets.size()) continue;
            const TZLevelInfo::BgAssetInfo& element = info.bgAssets[static_cast<size_t>(index)];
            if (element.isAnimation || objectPictures[static_cast<size_t>(index)]) continue;
            objectPictures[static_cast<size_t>(index)] =
                engine::Director::getInstance()->getTextureCache()->addImage(element.texturePath);
        }
    }

    // A list in which nothing can be placed (every element an animation) counts as empty, or
    // the fill below would never end.
    auto placeable = [&info](const std::vector<int>& list) {
        for (int index : list) {
            if (index >= 0 && static_cast<size_t>(index) < info.bgAssets.size() &&
                !info.bgAssets[static_cast<size_t>(index)].isAnimation) {
                return true;
            }
        }
        return false;
    };
    // With W = 1280 each layer is filled until its cursor reaches 1408. A pick that places nothing
    // leaves the cursor where it was, and the loop simply draws again.
    const float limit = W * 1.1f;
    if (placeable(info.fgElements)) {
        while (fgCursor < limit && placeObject(0)) {
        }
    }
    if (placeable(info.closeBgElements)) {
        while (nearCursor < limit && placeObject(1)) {
        }
    }
    if (placeable(info.farBgElements)) {
        while (farCursor < limit && placeObject(2)) {
        }
    }
    // Room for every object of a screen and a half to wait for its next place.
    spareObjects.reserve(2 * (fgObjects.size() + nearObjects.size() + farObjects.size()));
    bloodPools.reserve(32);
    spareBloodPools.reserve(32);
    return true;
}

// Gives the scale init would choose for the same level, without building any scenery. Asset 1 is
// the road; with no such asset or no picture the scale is 1.
float TZLevelBg::roadScaleFor(const TZLevelInfo& info) {
    if (info.bgAssets.size() < 2) return 1.0f;
    const engine::Texture* road =
        engine::Director::getInstance()->getTextureCache()->addImage(info.bgAssets[1].texturePath);
    return roadScaleForHeight(road ? static_cast<float>(road->getPixelsHigh()) : 0);
}

// Places one random object of layer 0 (foreground), 1 (near) or 2 (far) at the layer's cursor and
// moves the cursor past it. False means an empty list; true does not promise that anything was
// placed.
bool TZLevelBg::placeObject(int layer) {
    const engine::Size size = TZAppSettings::instance()->visibleSize;
    const double W = size.width;
    const double H = size.height;
    const double roadHeight = H * 0.185;
    // Heights follow the screen: at H = 720 the foreground stands at 74.7, half the height of the
    // road's lower edge, the near layer at 288 and the far one at 360.
    LayerParams params[3] = {
        {&levelInfo->fgElements, frontNode, &fgObjects, &fgCursor,
         static_cast<float>((roadY - roadHeight * 0.5) * 0.5), FG_WIDTH_PREFIX, true, 0.175 * W,
         0.4},
        {&levelInfo->closeBgElements, nearLayer, &nearObjects, &nearCursor,
         static_cast<float>(backdrop->getPositionY() + H * 0.4), NBG_WIDTH_PREFIX, true, 0.15 * W,
         0.3},
        {&levelInfo->farBgElements, farLayer, &farObjects, &farCursor,
         static_cast<float>(backdrop->getPositionY() + H * 0.5), FBG_WIDTH_PREFIX, false, 0, 0},
    };
    const LayerParams& p = params[layer];
    if (p.indexes->empty()) return false;

    const long pick = lrand48() % static_cast<long>(p.indexes->size());
    long r = 0;
    if (p.randomGap) r = lrand48();
    const int assetIndex = (*p.indexes)[static_cast<size_t>(pick)];
    if (assetIndex < 0 || static_cast<size_t>(assetIndex) >= levelInfo->bgAssets.size()) {
        return true;  // a broken index list: nothing placed, but the fill may go on with others
    }
    const TZLevelInfo::BgAssetInfo& element = levelInfo->bgAssets[static_cast<size_t>(assetIndex)];
    if (element.isAnimation) return true;

    engine::RefPtr<engine::Texture>& picture = objectPictures[static_cast<size_t>(assetIndex)];
    engine::Sprite* sprite = nullptr;
    if (picture && !spareObjects.empty()) {
        sprite = spareObjects.back();  // held by the spares until the layer holds it below
        // A spare may last have shown a different picture, so both the texture and the rectangle
        // are set anew.
        sprite->setTexture(picture.get());
        sprite->setTextureRect(engine::Rect(engine::Vec2(), picture->getContentSize()));
    } else if (picture) {
        sprite = engine::Sprite::createWithTexture(picture.get());
    } else {
        sprite = engine::Sprite::create(element.texturePath);  // a missing picture: logged here
    }
    sprite->setScale(roadScale);
    sprite->setFlippedX(lrand48() % 2 == 1);
    // The key uses the position in the layer's list, not the asset index, so the cached width
    // belongs to that list entry. It is measured after scaling, as the cursor moves in screen
    // units.
    const int key = p.widthPrefix + static_cast<int>(pick);
    if (widthCache.find(key) == widthCache.end()) {
        widthCache[key] = sprite->getContentSize().width * std::fabs(sprite->getScaleX());
    }
    sprite->setAnchorPoint(engine::Vec2(element.anchorX, element.anchorY));
    sprite->setPosition(*p.cursor, p.y);
    p.parent->addChild(sprite);
    p.objects->pushBack(sprite);
    // Only now, with the layer holding the sprite, may the spares let it go; popping earlier could
    // destroy it. The comparison leaves the spares alone when the sprite was newly made.
    if (!spareObjects.empty() && spareObjects.back() == sprite) spareObjects.popBack();

    double gap = 0;
    if (p.randomGap) gap = p.gapBase + static_cast<double>(r % 10) * p.gapRandom / 10.0;
    float advance = widthCache[key] + static_cast<float>(gap);
    // A missing picture has no width: move on anyway so the fill always ends.
    if (advance <= 0) advance = static_cast<float>(W * 0.1);
    *p.cursor += advance;
    return true;
}

// Moves everything but the backdrop left for a road scroll of dx. The road and the blood pools
// move by the full dx, the object layers by dx times their own factor.
void TZLevelBg::update(float dx) {
    if (dx == 0) return;
    const float W = visibleWidth();
    fgCursor -= dx * fgFactor;
    nearCursor -= dx * nearFactor;
    farCursor -= dx * farFactor;
    const float limit = W * 1.1f;
    // At most one object per layer is added in a call, so after a long step the cursor catches up
    // over the following frames. A layer that init left empty stays empty.
    if (fgCursor < limit && !fgObjects.empty()) placeObject(0);
    if (nearCursor < limit && !nearObjects.empty()) placeObject(1);
    if (farCursor < limit && !farObjects.empty()) placeObject(2);

    float roadX = road->getPositionX() - dx;
    // All tiles are alike, so a jump of one tile width does not show: with tiles 500 wide, -503
    // becomes -3. One correction is enough as long as dx stays below a tile width.
    if (roadX < -roadTileWidth) roadX += roadTileWidth;
    road->setPositionX(roadX);

    const float objectLimit = -(W * 0.5f * 3.0f);
    auto scroll = [this, objectLimit](engine::Vector<engine::Sprite*>& objects, float shift) {
        for (engine::Sprite* object : objects) object->setPositionX(object->getPositionX() - shift);
        // Walking backwards keeps the indexes still to be visited valid after an erase. The object
        // goes to the spares first, so it is still held once the list and its parent drop it.
        for (size_t i = objects.size(); i-- > 0;) {
            engine::Sprite* object = objects.at(i);
            if (object->getPositionX() < objectLimit) {
                spareObjects.pushBack(object);
                objects.erase(i);
                object->removeFromParent();
            }
        }
    };
    scroll(fgObjects, dx * fgFactor);
    scroll(nearObjects, dx * nearFactor);
    scroll(farObjects, dx * farFactor);

    const float poolLimit = -(W * 0.6f);
    for (engine::Sprite* pool : bloodPools) pool->setPositionX(pool->getPositionX() - dx);
    for (size_t i = bloodPools.size(); i-- > 0;) {
        engine::Sprite* pool = bloodPools.at(i);
        if (pool->getPositionX() < poolLimit) {
            spareBloodPools.pushBack(pool);
            bloodPools.erase(i);
            pool->removeFromParent();
        }
    }
}

void TZLevelBg::addBloodspool(TZEnemy* enemy) {
    if (!bloodTexture) {
        bloodTexture = engine::Director::getInstance()->getTextureCache()->addImage(kBloodPools);
    }
    engine::Texture* texture = bloodTexture.get();
    float row = 0;
    // The name picks the row of the picture sheet; every enemy other than these two uses the row
    // at 0.
    if (enemy->name == "cat") {
        row = 48;
    } else if (enemy->name == "zombie") {
        row = 97;
    }
    engine::Rect frame;
    // A cat, or an enemy still alive, leaves one of three small pools at random; any other enemy
    // that is dead leaves the large one, 159 by 49.
    if (enemy->name == "cat" || enemy->isAlive) {
        switch (lrand48() % 3) {
            case 0:
                frame = engine::Rect(159, row, 72, 30);
                break;
            case 1:
                frame = engine::Rect(231, row, 66, 30);
                break;
            default:
                frame = engine::Rect(297, row, 58, 23);
                break;
        }
    } else {
        frame = engine::Rect(0, row, 159, 49);
    }
    if (!texture) return;
    engine::Sprite* pool = nullptr;
    if (!spareBloodPools.empty()) {
        pool = spareBloodPools.back();
        // All pools share one texture, so a spare needs only a new rectangle. It joins bloodLayer
        // before leaving the spares so that something holds it throughout.
        pool->setTextureRect(frame);
        bloodLayer->addChild(pool);
        spareBloodPools.popBack();
    } else {
        pool = engine::Sprite::createWithTexture(texture, frame);
        bloodLayer->addChild(pool);
    }
    pool->setScale(TZAppSettings::instance()->scale);
    // The enemy's position is used unconverted, which fits only while its parent and bloodLayer
    // share an origin. From here on the pool moves with the road, not with the enemy.
    pool->setPosition(enemy->getPosition());
    bloodPools.pushBack(pool);
}
