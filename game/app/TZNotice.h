#pragma once

#include <string>

namespace engine {
class Node;
}

// A short message over the running screen in the menus' lettering: a dark band across the
// middle with the text on it, which fades away after a few seconds. A new notice on the same
// parent replaces the one still showing, so a player who taps again sees one message.
class TZNotice {
public:
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr int kTag = 7731;
    static constexpr int kZOrder = 300;  // above the loading screen's place

    // The band (owned by parent, gone once faded).
    static engine::Node* show(engine::Node* parent, const std::string& text);
};
