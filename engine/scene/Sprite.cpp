/*
 * Draws a rectangle of a texture as one quad. The create and init paths all end in
 * initWithTexture(), which holds the texture and passes the rectangle to setTextureRect(), the one
 * place that updates _rect and the content size together. Drawing then reads _rect as the source
 * area and the content size as the target area.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->initWithFile(file);  // a missing picture still gives an (empty) sprite
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    Texture* t = Director::getInstance()->getTextureCache()->addImage(file);
    s->initWithTexture(t, rect);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Rect r = texture ? Rect(Vec2(), texture->getContentSize()) : Rect::ZERO;
    return createWithTexture(texture, r);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    s->autorelease();
    return s;
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO);
}

// A false result still leaves a fully initialised, empty sprite, which is why create() can ignore
// it.
bool Sprite::initWithFile(const std::string& file) {
    Texture* t = Director::getInstance()->getTextureCache()->addImage(file);
    if (!t) {
        initWithTexture(nullptr, Rect::ZERO);
        return false;
    }
    return initWithTexture(t, Rect(Vec2(), t->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    Node::init();
    _texture = texture;
    // Without a texture the caller's rectangle is discarded, so the content size becomes zero too.
    setTextureRect(texture ? rect : Rect::ZERO);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (texture == _texture.get()) return;
    // Must be worked out before _texture is overwritten. A sprite showing a 32x32 rectangle keeps
    // it when given a 128x128 texture, while an empty one takes all 128x128.
    bool hadRect = _texture && _rect.size != Size::ZERO;
    _texture = texture;
    if (!texture) {
        setTextureRect(Rect::ZERO);
    } else if (!hadRect) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
    }
}

void Sprite::setTexture(const std::string& file) {
    Texture* t = Director::getInstance()->getTextureCache()->addImage(file);
    _texture = t;
    setTextureRect(t ? Rect(Vec2(), t->getContentSize()) : Rect::ZERO);
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
                  const Color3B& color) {
    if (!_texture || opacity == 0 || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // Calling setContentSize() after the rectangle is set stretches the picture: a 32x32 rectangle
    // with a 64x64 content size is drawn at twice its size.
    const Size& s = getContentSize();
    ctx.addTexturedRect(_texture.get(), _rect, Rect(0, 0, s.width, s.height), toWorld,
                        Color4B(color, opacity), _flippedX, _flippedY);
}

}  // namespace engine
