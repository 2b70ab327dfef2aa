/*
 * Creation runs in two steps: init sizes the new layer from the Director, and a failed init
 * deletes it unpublished.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::getInstance()->getVisibleSize());
    return Node::init();
}

}  // namespace engine
