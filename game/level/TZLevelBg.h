#pragma once

// A level's scenery: a still backdrop, a road of repeated tiles on which the characters stand,
// three layers of scattered objects scrolling with parallax (foreground 2.0, near 1.0, far 0.7)
// and the blood pools left by hits. The shop and the title screen build one as a still picture.

#include <map>
#include <vector>

#include "data/TZLevelInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class TZEnemy;

class TZLevelBg : public engine::Node {
public:
    static constexpr int FG_WIDTH_PREFIX = 100;
    static constexpr int NBG_WIDTH_PREFIX = 200;
    static constexpr int FBG_WIDTH_PREFIX = 300;

    // backNode receives the backdrop, the far and near layers, the road and the blood layer;
    // frontNode the foreground objects. levelInfo must outlive every update().
    static TZLevelBg* create(engine::Node* backNode, engine::Node* frontNode,
                             TZLevelInfo& levelInfo);
    virtual bool init(engine::Node* backNode, engine::Node* frontNode, TZLevelInfo& levelInfo);
    ~TZLevelBg() override;

    // Scrolls everything left by dx points; 0 does nothing.
    void update(float dx) override;
    // A blood mark on the road under the enemy.
    void addBloodspool(TZEnemy* enemy);
    // The picture the blood marks are cut from.
    static constexpr const char* kBloodPools = "textures/bloodpools.png";
    // The scale the level's road is drawn at, so that it fills its share of the screen's
    // height; every character of the level is drawn at a fixed share of it.
    static float roadScaleFor(const TZLevelInfo& levelInfo);

    std::map<int, float> widthCache;
    TZLevelInfo* levelInfo = nullptr;
    engine::Node* nearLayer = nullptr;
    engine::Node* farLayer = nullptr;
    engine::Node* road = nullptr;
    engine::Node* bloodLayer = nullptr;
    engine::Node* frontNode = nullptr;
    float roadTileWidth = 0;
    float fgFactor = 2.0f;
    float nearFactor = 1.0f;
    float farFactor = 0.7f;
    engine::Vector<engine::Sprite*> bloodPools;
    engine::Vector<engine::Sprite*> fgObjects;
    engine::Vector<engine::Sprite*> nearObjects;
    engine::Vector<engine::Sprite*> farObjects;
    engine::Sprite* backdrop = nullptr;
    float fgCursor = 0;
    float nearCursor = 0;
    float farCursor = 0;
    float roadScale = 1;
    float roadY = 0;

private:
    // Scenery objects and blood marks that scrolled off: placed again, with the picture they
    // are to show, instead of new ones, so a level's frames allocate nothing once its first
    // screens have gone by. The pictures by their index in levelInfo->bgAssets, as first shown.
    engine::Vector<engine::Sprite*> spareObjects;
    std::vector<engine::RefPtr<engine::Texture>> objectPictures;
    engine::Vector<engine::Sprite*> spareBloodPools;
    engine::RefPtr<engine::Texture> bloodTexture;
    // Places one object of layer 0 (foreground), 1 (near) or 2 (far) at its cursor. False when
    // the layer has no elements at all.
    bool placeObject(int layer);
};
