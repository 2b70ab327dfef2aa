/*
 * Turns a string into a texture with FontRasterizer and draws that texture aligned inside the
 * content box. Setters that affect the pixels or the layout return early when nothing changes and
 * otherwise call rasterize(), which brings the texture, _textSize and the content size up to date
 * together. draw() only reads these and applies colour and opacity. While _fontPath is empty the
 * label stays blank.
 */
#include "engine/scene/Label.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontRasterizer.h"

namespace engine {

Label::Label() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto* l = new Label();
    l->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    l->autorelease();
    return l;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    Node::init();
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlign = hAlignment;
    _vAlign = vAlignment;
    _fontPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (_fontPath.empty()) log("Label: font not found: %s", fontFile.c_str());
    rasterize();
    return !_fontPath.empty();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    rasterize();
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
}

void Label::setTTFSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    rasterize();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == _hAlign && v == _vAlign) return;
    _hAlign = h;
    _vAlign = v;
    rasterize();
}

void Label::rasterize() {
    _textSize = Size::ZERO;
    if (_fontPath.empty()) {
        _texture.reset();
        setContentSize(Size::ZERO);
        return;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    // Whole points, at least one: 12.5 becomes 13 and 0.3 becomes 1.
    int points = static_cast<int>(std::lround(_fontSize));
    if (points < 1) points = 1;
    int wrap = _dimensions.width > 0 ? static_cast<int>(_dimensions.width) : 0;
    ++_rasterCount;
    if (!FontRasterizer::render(_fontPath, points, _text, _hAlign, wrap, w, h, pixels, error)) {
        log("Label: cannot render with %s: %s", _fontPath.c_str(), error.c_str());
        // Clearing the path stops later text or size changes from trying this font and logging
        // again; only initWithTTF() looks it up anew.
        _fontPath.clear();
        _texture.reset();
        setContentSize(Size::ZERO);
        return;
    }
    if (w > 0 && h > 0) {
        // The texture is overwritten in place only when the label holds the sole reference.
        // Another holder would see its pixels change, so it keeps the old texture and the label
        // takes a new one.
        if (_texture && _texture->getReferenceCount() == 1) {
            _texture->updatePixels(w, h, pixels.data());
        } else {
            _texture = Texture::createWithPixels(w, h, pixels.data());
        }
        _textSize = Size(static_cast<float>(w), static_cast<float>(h));
    } else {
        _texture.reset();
    }
    // Each dimension counts on its own: with (200, 0) and text of 150 x 30 the box is 200 x 30.
    if (_dimensions.width > 0 || _dimensions.height > 0) {
        setContentSize(Size(_dimensions.width > 0 ? _dimensions.width : _textSize.width,
                            _dimensions.height > 0 ? _dimensions.height : _textSize.height));
    } else {
        setContentSize(_textSize);
    }
}

void Label::draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
                 const Color3B& color) {
    if (!_texture || opacity == 0) return;
    const Size& box = getContentSize();
    // In a box 200 wide, text 150 wide starts at 0, 25 or 50 for left, centre and right.
    float x = 0;
    if (_hAlign == TextHAlignment::CENTER) {
        x = (box.width - _textSize.width) * 0.5f;
    } else if (_hAlign == TextHAlignment::RIGHT) {
        x = box.width - _textSize.width;
    }
    // y grows upwards, so top-aligned text 30 high in a box of 100 starts at 70.
    float y = box.height - _textSize.height;  // top
    if (_vAlign == TextVAlignment::CENTER) {
        y = (box.height - _textSize.height) * 0.5f;
    } else if (_vAlign == TextVAlignment::BOTTOM) {
        y = 0;
    }
    auto mul = [](uint8_t a, uint8_t b) {
        // Adding 127 rounds to the nearest value, so 255 leaves the other factor unchanged: 255
        // and 200 give 51127 / 255 = 200.
        return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
    };
    Color4B c(mul(_textColor.r, color.r), mul(_textColor.g, color.g), mul(_textColor.b, color.b),
              mul(_textColor.a, opacity));
    ctx.addTexturedRect(_texture.get(), Rect(Vec2(), _textSize),
                        Rect(x, y, _textSize.width, _textSize.height), toWorld, c);
}

}  // namespace engine
