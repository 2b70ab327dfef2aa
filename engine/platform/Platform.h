#pragma once

#include <functional>
#include <string>

namespace engine {

// A native message box with an OK button. It blocks until dismissed, so it is shown only when a
// real window system is up and boxes are allowed; otherwise the text goes to the sink if one is
// set (tests record boxes there) or to the log.
void messageBox(const std::string& text, const std::string& title);

using MessageBoxSink = std::function<void(const std::string& text, const std::string& title)>;
// While set, every box goes to the sink and none is shown. An empty sink removes it.
void setMessageBoxSink(MessageBoxSink sink);
// Hosts turn boxes off for headless and scripted runs (a box under a virtual display would wait
// forever for a click). On by default.
void setMessageBoxesShown(bool shown);

// How the backend shows a box: false when there is no window system to show it on (the text
// then goes to the log); a box it could not show it reports itself. Without one, boxes go to
// the log.
using MessageBoxShower = bool (*)(const std::string& text, const std::string& title);
void setMessageBoxShower(MessageBoxShower shower);

// Hands a web address to the desktop's opener (xdg-open). The address goes to the opener as one
// argument, never through a shell. False (one log line) when it is not a plain URL
// (scheme:rest, no spaces or control characters) or when no opener is installed.
bool openURL(const std::string& url);
// Where there is no xdg-open (the browser), the backend's way to open an address; it says
// itself why it could not.
using UrlOpener = bool (*)(const std::string& url);
void setUrlOpener(UrlOpener opener);

// The seed the game's random generator starts from: the one a host fixed (replays, tests and
// benchmarks must come out the same on every run), else the current time in seconds.
long startupRandomSeed();
// A negative seed removes the fixed one.
void setFixedRandomSeed(long seed);

// Full path of an executable found on $PATH, "" when there is none.
std::string findExecutableOnPath(const std::string& name);

}  // namespace engine
