#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace engine {
// Frame sums within this of the duration count as the end.
constexpr double kTransitionEpsilon = 1e-5;
}  // namespace engine

namespace engine {

// Hand to Director::replaceScene to switch scenes through a colour (black by default): the old
// scene fades out in the first half, the new one fades in during the second. Both scenes run
// during the fade (updates, actions); the new scene enters when the transition starts; at the
// end the old scene exits, the Director runs the new scene directly, and the old scene is
// released (destroyed unless someone else holds it). Touches are ignored meanwhile.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    Scene* getInScene() const { return _inScene.get(); }
    float getDuration() const { return _duration; }
    bool isFinished() const { return _finished; }

    // Director side.
    void setOutScene(Scene* scene) { _outScene = scene; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Advances the fade; the Director calls it once per frame before node updates.
    void advance(float dt);
    void visit(DrawContext& ctx, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

private:
    TransitionFade() = default;
    void finish();

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.5f;
    double _elapsed = 0;
    bool _started = false;
    bool _finished = false;
    Color3B _color = Color3B::BLACK;
};

}  // namespace engine
