/*
 * Records what the engine logs and shows during a test, and moves its frames forward by hand.
 * Capture takes over the engine's global log sink, box sink and writable path, so one should live
 * at a time, and code that stores files should start after it.
 */
#pragma once

// Small helpers shared by the services kit tests: captured log lines and message boxes, a
// temporary writable folder and fixed-step frames.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"

namespace sktest {

struct Box {
    std::string text;
    std::string title;
    bool operator==(const Box& o) const { return text == o.text && title == o.title; }
};

// Lets a failed comparison print the boxes readably.
inline std::ostream& operator<<(std::ostream& os, const Box& box) {
    return os << "[" << box.title << "] " << box.text;
}

// Every log line and message box while it lives; a fresh writable folder, removed after.
class Capture {
public:
    Capture() {
        // The sinks hold this object's address, which is why it cannot be copied and why the
        // destructor clears them.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        engine::setMessageBoxSink([this](const std::string& text, const std::string& title) {
            boxes.push_back({text, title});
        });
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/sk-test-XXXXXX";
        folder = ::mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(folder + "/");
    }
    ~Capture() {
        engine::setLogSink(nullptr);
        engine::setMessageBoxSink(nullptr);
        engine::FileUtils::getInstance()->setWritablePath("");
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Returns the lines and leaves the list empty, so a later check sees just what came after.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<Box> takeBoxes() { return std::exchange(boxes, {}); }
    bool logged(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::string folder;
    std::vector<std::string> lines;
    std::vector<Box> boxes;
};

inline void stepFrames(int frames = 1) {
    // A fixed step keeps the runs independent of real time.
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

}  // namespace sktest
