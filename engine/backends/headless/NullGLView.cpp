/*
 * Creates the windowless view with its frame size, as an autoreleased object.
 */
#include "engine/backends/headless/NullGLView.h"

namespace engine {

NullGLView* NullGLView::create(const Size& frameSize) {
    auto* v = new NullGLView();
    v->_size = frameSize;
    v->autorelease();
    return v;
}

}  // namespace engine
