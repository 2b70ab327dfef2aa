#pragma once

#include <string>

#include "host/Options.h"

namespace engine {
class Application;
}

namespace desktop {

// Puts an Application on the desktop as the options say: the kind of view, the data folder,
// the frame budget, the time step and the screenshots. Returns the process exit code.
int runHost(engine::Application& app, const host::Options& options);

}  // namespace desktop
