/*
 * Holds one process-wide set of context attributes, which the static setter overwrites and the
 * getter returns by value.
 */
#include "engine/scene/GLView.h"

namespace engine {

namespace {
GLContextAttrs& attrsStore() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    attrsStore() = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return attrsStore();
}

}  // namespace engine
