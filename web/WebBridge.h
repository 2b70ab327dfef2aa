#pragma once

#include <memory>

#include "sk/PlatformBridge.h"

namespace web {

// The services kit's platform in a browser: the page's own JavaScript (GH.ads and GH.helper in
// shell.js) plays the part of the app's Java side. A rewarded video is an in-page stand-in with
// a countdown that pays through the same callback as on a phone; dialogs are in-page boxes;
// web addresses open in a new tab.
std::unique_ptr<sk::PlatformBridge> makeBridge();

}  // namespace web
