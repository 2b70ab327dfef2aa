#pragma once

namespace engine {

// Pixel format asked of the window's drawing surface, in bits per channel. A backend that
// cannot honour a request takes the closest it gets; the game only states what it wants.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace engine
