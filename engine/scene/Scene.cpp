/*
 * Creates an autoreleased root node anchored at its bottom-left corner, giving null when init
 * fails; the size is read once.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::getInstance()->getVisibleSize());
    return Node::init();
}

}  // namespace engine
