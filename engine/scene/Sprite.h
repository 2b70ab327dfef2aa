#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture, or a rectangle of one. Anchor (0.5, 0.5); content size = the rectangle's size.
// A missing or broken picture gives one log line and a sprite that draws nothing, with
// content size 0 (create still returns it, so callers need no null check).
class Sprite : public Node {
public:
    static Sprite* create();
    // Through the texture cache and the search paths.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // The whole texture.
    static Sprite* createWithTexture(Texture* texture);
    // rect in pixels of the texture, origin top-left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    // Keeps the texture rectangle (and so the content size); a sprite that had no picture takes
    // the whole new texture.
    void setTexture(Texture* texture);
    // The whole picture of the file: rectangle and content size follow it.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return _texture.get(); }
    // Also sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    // Mirrors the picture inside its rectangle; the bounding box does not change.
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }

    void draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
              const Color3B& color) override;

protected:
    Sprite();

    RefPtr<Texture> _texture;
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
