#include "level/TZWindUpMark.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/TZAppSettings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "level/TZEnemy.h"
#include "level/TZHero.h"
#include "level/TZLevel.h"
#include "skeletal/Animation.h"
#include "skeletal/SkeletonNode.h"

namespace {

const char* const kBurstPicture = "textures/effects/windup.png";
// The burst's width on a 720-point-high screen, and how much it grows as the blow comes.
const float kBurstSize = 50.0f;
const float kGrowth = 0.35f;
// How far the body is tinted towards red at the moment of the blow.
const float kTint = 120.0f;
const int kOverCharacters = 1000;

bool isImpact(const skeletal::Event& e) {
    const size_t n = e.name.size();
    return n >= 4 && e.name.compare(n - 4, 4, "_hit") == 0;
}

// Seconds from `from` to the animation's next impact, or a negative number when none is left.
float impactAfter(const skeletal::Animation& anim, float from) {
    for (const skeletal::Event& e : anim.events) {
        if (e.time > from && isImpact(e)) return e.time - from;
    }
    return -1;
}

// The level's layer of bursts, over every character; made by the first mark to need it.
engine::Node* burstLayer() {
    TZLevel* level = TZLevel::_instance;
    if (!level || !level->getCharactersLayer()) return nullptr;
    static const std::string kName = "windUpBursts";
    engine::Node* layer = level->getCharactersLayer()->getChildByName(kName);
    if (!layer) {
        layer = engine::Node::create();
        layer->setName(kName);
        level->getCharactersLayer()->addChild(layer, kOverCharacters);
    }
    return layer;
}

}  // namespace

void TZWindUpMark::preload() {
    engine::Director::getInstance()->getTextureCache()->addImage(kBurstPicture);
}

TZWindUpMark* TZWindUpMark::create(TZEnemy* enemy) {
    auto* mark = new TZWindUpMark();
    if (mark->init(enemy)) {
        mark->autorelease();
        return mark;
    }
    delete mark;
    return nullptr;
}

bool TZWindUpMark::init(TZEnemy* enemy) {
    if (!engine::Node::init() || !enemy || !enemy->skeleton) return false;
    _enemy = enemy;
    _firstImpact = kNever;
    for (const std::string& name : enemy->attackAnims) {
        if (const skeletal::Animation* anim = enemy->skeleton->getData()
                                                  ? enemy->skeleton->getData()->findAnimation(name)
                                                  : nullptr) {
            const float at = impactAfter(*anim, 0);
            if (at >= 0) _firstImpact = std::min(_firstImpact, at);
        }
    }
    // A missing picture gives one log line and a burst that draws nothing; the tint still shows.
    _burst = engine::Sprite::create(kBurstPicture);
    if (_burst) {
        const float width = _burst->getContentSize().width;
        const float screen = TZAppSettings::instance()->visibleSize.height / 720.0f;
        _baseScale = width > 0 ? kBurstSize * (screen > 0 ? screen : 1.0f) / width : 1.0f;
        _burst->setVisible(false);
    }
    // Over the head of the body as it stands.
    const engine::Rect body = enemy->skeleton->getSkeletonBounds();
    const float above = _burst ? _burst->getContentSize().height * _baseScale * 0.7f : 0.0f;
    setPosition(body.getMidX(), body.getMaxY() + above);
    setVisible(false);
    scheduleUpdate();
    return true;
}

float TZWindUpMark::secondsToBlow() const {
    TZLevel* level = TZLevel::_instance;
    TZHero* hero = level ? level->getHero() : nullptr;
    if (!_enemy->isAlive || !hero || !hero->isAlive || _firstImpact >= kNever ||
        !_enemy->skeleton) {
        return kNever;
    }
    const bool inReach = level->heroContactsWithEnemy(_enemy);
    const skeletal::TrackEntry* track = _enemy->skeleton->getCurrent();
    const skeletal::Animation* anim = track ? track->getAnimation() : nullptr;
    const float t = track ? track->getTime() : 0.0f;
    const bool attacking = _enemy->currentState == TZCharacter::Attack;
    if (attacking && anim) {
        const float impact = impactAfter(*anim, t);
        if (impact >= 0) return impact;
    }
    if (attacking || _enemy->currentState == TZCharacter::Hit) {
        // Idle again at the end of this animation, and striking on the frame after if in reach.
        const float left = anim ? std::max(0.0f, anim->duration - t) : 0.0f;
        return inReach ? left + _firstImpact : kNever;
    }
    if (inReach) return _firstImpact;
    // Out of reach: the gap closes no faster than both walking at each other at full speed.
    const float scale = TZAppSettings::instance()->scale;
    const float gap = std::fabs(_enemy->getPositionX() - hero->getPositionX()) -
                      (_enemy->hitAreaWidth + hero->hitAreaWidth) * scale;
    const double frame = engine::Director::getInstance()->getAnimationInterval();
    const float perSecond =
        (_enemy->getSpeed() + hero->getSpeed()) / static_cast<float>(frame > 0 ? frame : 1.0 / 60);
    if (perSecond <= 0) return kNever;
    return std::max(0.0f, gap) / perSecond + _firstImpact;
}

void TZWindUpMark::onEnter() {
    engine::Node::onEnter();
    engine::Node* layer = burstLayer();
    if (_burst && layer && !_burst->getParent()) layer->addChild(_burst.get());
}

void TZWindUpMark::onExit() {
    hide();
    if (_burst) _burst->removeFromParent();
    engine::Node::onExit();
}

void TZWindUpMark::update(float) {
    const float left = secondsToBlow();
    if (left > kLeadSeconds) {
        hide();
        return;
    }
    show(1.0f - left / kLeadSeconds);
}

void TZWindUpMark::show(float strength) {
    _showing = true;
    setVisible(true);
    if (_burst && _burst->getParent() && getParent()) {
        // Where this node stands (over the head, moved with the body) on the burst layer.
        _burst->setPosition(_burst->getParent()->convertToNodeSpace(
            getParent()->convertToWorldSpace(getPosition())));
        _burst->setVisible(true);
        _burst->setScale(_baseScale * (1.0f + kGrowth * strength));
        _burst->setOpacity(static_cast<uint8_t>(170 + 85 * strength));
    }
    const auto cool = static_cast<uint8_t>(255.0f - kTint * strength);
    _enemy->skeleton->setColor(engine::Color3B(255, cool, cool));
}

void TZWindUpMark::hide() {
    if (!_showing) return;
    _showing = false;
    setVisible(false);
    if (_burst) _burst->setVisible(false);
    _enemy->skeleton->setColor(engine::Color3B(255, 255, 255));
}
