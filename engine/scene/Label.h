#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Text drawn with a TrueType font. Anchor (0.5, 0.5); content size = the text's size in points
// (or the given dimensions). Lines break at '\n' (and at the dimensions' width when it is set);
// with TextHAlignment::CENTER each line is centred. Opacity cascades to children.
// The text is rasterised when created and again only when the string, size, wrap width or
// alignment change, so the content size is always current; colour is applied while drawing. A
// missing font: one log line, the label is empty with size zero.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The text's own colour (alpha included); the node colour and opacity multiply it.
    void setTextColor(const Color4B& color);
    void setTTFSize(float size);
    float getTTFSize() const { return _fontSize; }
    void setAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    const std::string& getFontFile() const { return _fontFile; }
    // Times the text was rasterised (tests check it does not happen needlessly).
    unsigned getRasterCount() const { return _rasterCount; }
    // The rasterised text, one pixel a point, its top row first; null for an empty label.
    // Valid until the text is rasterised again.
    const Texture* getTexture() const { return _texture.get(); }

    void draw(DrawContext& ctx, const AffineTransform& toWorld, uint8_t opacity,
              const Color3B& color) override;

protected:
    Label();
    void rasterize();

    std::string _text;
    std::string _fontFile;  // as given
    std::string _fontPath;  // resolved, "" when missing
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;

    RefPtr<Texture> _texture;
    Size _textSize;  // rasterised text in points
    unsigned _rasterCount = 0;
};

}  // namespace engine
