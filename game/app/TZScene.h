#pragma once

#include "engine/scene/Layer.h"

// Common base of the game's full-screen scene layers.
class TZScene : public engine::Layer {};
