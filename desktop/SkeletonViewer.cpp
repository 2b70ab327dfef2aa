/*
 * Shows skeletal characters outside the game, either one character steered by keys or a grid of
 * figures saved as a picture. run adjusts a copy of the options and starts the host; once
 * launched, the application builds one of the two scenes from that copy. In the character scene
 * the object holds the current animation, skin and tier, the key callback changes them, and play
 * restarts the animation and refreshes the caption. The body has to be created first, since play,
 * updateCaption and the key callback all use it.
 */
#include "SkeletonViewer.h"

#include <algorithm>
#include <cmath>

#include "Host.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLContextAttrs.h"
#include "engine/platform/KeyEvent.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "skeletal/SkeletonData.h"
#include "skeletal/SkeletonNode.h"

using namespace engine;

namespace desktop {

namespace {

const char* const kFont = "fonts/BD_Cartoon_Shout.ttf";
const Color4B kBackdrop(70, 78, 92, 255);

// The hero's equipment slots. Tier 1 shows the slot's own name, tier N "<slot>_N"; the belt
// changes only at tier 4.
const char* const kEquipmentSlots[] = {"arm_right_3", "arm_left_3", "leg_right_2", "leg_left_2",
                                       "leg_right_3", "leg_left_3", "head",        "body_1",
                                       "body_2",      "belt",       "arm_left_1",  "arm_left_2",
                                       "arm_right_1", "arm_right_2"};

// Sets every slot on each call, so stepping down from a higher tier leaves nothing of it behind.
// Tier 3 turns "head" into "head_3" but keeps "belt"; tier 4 gives "belt_4"; tier 1 restores the
// plain names.
void dress(skeletal::SkeletonNode* hero, int tier) {
    for (const char* slot : kEquipmentSlots) {
        std::string name = slot;
        bool belt = name == "belt";
        if (tier > 1 && (!belt || tier == 4)) name += "_" + std::to_string(tier);
        hero->setAttachment(slot, name);
    }
}

skeletal::SkeletonNode* loadCharacter(const std::string& name) {
    return skeletal::SkeletonNode::createWithFile("animations/" + name + ".json",
                                                  "animations/" + name + ".atlas", 1.0f);
}

Label* caption(const std::string& text, float size) {
    Label* label = Label::createWithTTF(text, kFont, size);
    label->setTextColor(Color4B(240, 240, 240, 255));
    return label;
}

}  // namespace

bool SkeletonViewer::wanted(const Options& options) {
    return !options.skeleton.empty() || !options.contactSheet.empty();
}

// Viewer and host both get the same adjusted copy, so the scene that is built and the way it is
// run agree.
int SkeletonViewer::run(const Options& options) {
    Options o = options;
    if (!o.contactSheet.empty()) {
        o.headless = true;
        o.fast = true;
        // The sheet goes through the ordinary screenshot path, and its file name replaces any
        // screenshot name given as well.
        o.screenshot = o.contactSheet;
        // A larger frame count from the options is kept; a smaller one is raised to 3.
        o.frames = std::max<long long>(o.frames, 3);
        // Exactly 1280x720 is swapped for a larger canvas, even if it was asked for; any other
        // size stays.
        if (o.size.width == 1280 && o.size.height == 720) o.size = SizeOption{1600, 1000};
    } else if (!o.screenshot.empty() && o.frames == 0) {
        // Half a second of the animation, then the picture.
        o.frames = 30;
    }
    SkeletonViewer viewer(o);
    return runHost(viewer, o);
}

SkeletonViewer::SkeletonViewer(const Options& options) : _options(options) {}

void SkeletonViewer::initGLContextAttrs() {
    GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool SkeletonViewer::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept, so a second one is not created over it.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(Application::createGLView("Gravel Havoc characters"));
    }
    // Relative to the working directory; main adds another folder when there is no such directory.
    FileUtils::getInstance()->addSearchPath("assets");
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(_options.contactSheet.empty() ? buildCharacterScene()
                                                         : buildContactSheet());
    return true;
}

void SkeletonViewer::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void SkeletonViewer::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

// Loads the character, settles skin, animation and attachments, then scales it to the window and
// adds caption and keys. A name that is not found is logged and the earlier choice stays, so a
// typing error still gives a picture.
Scene* SkeletonViewer::buildCharacterScene() {
    Size size = Director::getInstance()->getVisibleSize();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBackdrop, size));

    _body = loadCharacter(_options.skeleton);
    if (const auto& data = _body->getData()) {
        for (const auto& a : data->animations) _animations.push_back(a.name);
        // Sorting gives Left and Right an alphabetical order. The skins keep the order of the
        // file, because index 0 has to remain the default skin.
        std::sort(_animations.begin(), _animations.end());
        for (const auto& s : data->skins) _skins.push_back(s.name);
    }
    // Keeps _skins[_skin] valid and the modulo in the key callback from dividing by zero when no
    // data was loaded.
    if (_skins.empty()) _skins.push_back("default");
    // The first named skin unless one is asked for (index 0 is the default skin).
    _skin = _skins.size() > 1 ? 1 : 0;
    if (!_options.skin.empty()) {
        auto found = std::find(_skins.begin(), _skins.end(), _options.skin);
        if (found != _skins.end()) {
            _skin = static_cast<size_t>(found - _skins.begin());
        } else {
            log("viewer: %s has no skin '%s'", _options.skeleton.c_str(), _options.skin.c_str());
        }
    }
    // Without --anim a character lacking "idle" starts on index 0, the first name in alphabetical
    // order, and nothing is logged.
    std::string wantedAnimation = _options.anim.empty() ? "idle" : _options.anim;
    auto found = std::find(_animations.begin(), _animations.end(), wantedAnimation);
    if (found != _animations.end()) {
        _animation = static_cast<size_t>(found - _animations.begin());
    } else if (!_options.anim.empty()) {
        log("viewer: %s has no animation '%s'", _options.skeleton.c_str(), _options.anim.c_str());
    }

    _body->setSkin(_skins[_skin]);
    // --attach slot=name,slot=name (an empty name clears the slot)
    std::string list = _options.attach;
    // For "head=head_2,belt=" the first pass takes characters 0 to 10 and sets start to 12; the
    // second takes "belt=", whose empty name clears the slot, and start then passes the end of the
    // list.
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string pair = list.substr(start, end - start);
        size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            log("viewer: --attach wants slot=name, not '%s'", pair.c_str());
        } else {
            // Only the first '=' separates, so a later one becomes part of the attachment name.
            _body->setAttachment(pair.substr(0, eq), pair.substr(eq + 1));
        }
        start = end + 1;
    }

    // Fit the setup pose into the lower three quarters of the window.
    Rect bounds = _body->getSkeletonBounds();
    // Stays 1 for empty bounds, which would otherwise divide by zero. Bounds of 200x300 in a
    // 1280x720 window allow 504 / 300 = 1.68 by height and 1024 / 200 = 5.12 by width; the smaller
    // one wins, so both dimensions fit.
    float fit = 1.0f;
    if (bounds.size.height > 0 && bounds.size.width > 0) {
        fit = std::min(size.height * 0.7f / bounds.size.height,
                       size.width * 0.8f / bounds.size.width);
    }
    _body->setScale(fit);
    _body->setPosition(size.width * 0.5f, size.height * 0.12f);
    // The callback keeps a plain pointer to the viewer, which lives on the stack of run until
    // runHost returns.
    _body->setEventListener([this](const skeletal::Event& e) {
        log("viewer: event %s at %.3f s", e.name.c_str(), e.time);
        _lastEvent = e.name;
        updateCaption();
    });
    scene->addChild(_body);

    _caption = caption("", std::floor(size.height / 24));
    // Anchored at its top left corner, so a longer text grows to the right and the corner stays
    // put.
    _caption->setAnchorPoint(Vec2(0, 1));
    _caption->setPosition(size.width * 0.02f, size.height * 0.97f);
    scene->addChild(_caption);
    // Comes after the caption is created, as play writes the first text into it.
    play();
    installKeys();
    return scene;
}

// Starts the chosen animation from its beginning on track 0. The last event is cleared so that the
// caption does not credit it to the new animation.
void SkeletonViewer::play() {
    if (!_animations.empty()) _body->setAnimation(0, _animations[_animation], true);
    _lastEvent.clear();
    updateCaption();
}

void SkeletonViewer::updateCaption() {
    // The event listener is set before the caption exists, so an early event may arrive here
    // without one.
    if (!_caption) return;
    std::string text = _options.skeleton;
    if (!_body->hasBody()) {
        text += ": cannot be loaded (see the log)";
    } else {
        text += "  skin " + _skins[_skin];
        if (!_animations.empty()) text += "  animation " + _animations[_animation];
        if (_tier > 0) text += "  tier " + std::to_string(_tier);
        if (!_lastEvent.empty()) text += "  event " + _lastEvent;
    }
    _caption->setString(text);
}

void SkeletonViewer::installKeys() {
    auto* view = dynamic_cast<SdlGLView*>(Director::getInstance()->getOpenGLView());
    // Only the SDL view is given a key callback; with any other view the character plays without
    // controls.
    if (!view) return;
    view->setKeyCallback([this, view](const KeyEvent& k) {
        if (!k.pressed) return;
        if (k.key == Key::Escape) {
            view->requestClose();
            return;
        }
        // Without a loaded body Escape is the one key that works.
        if (!_body->hasBody()) return;
        size_t animations = _animations.size();
        if (animations > 0 && k.key == Key::Right) _animation = (_animation + 1) % animations;
        if (animations > 0 && k.key == Key::Left) {
            // Adding the count first keeps the unsigned index from wrapping below zero: with 5
            // animations, index 0 goes to (0 + 5 - 1) % 5 = 4.
            _animation = (_animation + animations - 1) % animations;
        }
        if (k.key == Key::Up || k.key == Key::Down) {
            size_t skins = _skins.size();
            // Adding skins - 1 is one step back in the modulo: with 3 skins, Down takes index 0 to
            // 2.
            _skin = (_skin + (k.key == Key::Up ? 1 : skins - 1)) % skins;
            _body->setSkin(_skins[_skin]);
        }
        if (k.key == Key::Character && k.character >= '1' && k.character <= '4') {
            _tier = k.character - '0';
            dress(_body, _tier);
        }
        // Reached by every key press except Escape, so even a key with no binding restarts the
        // current animation.
        play();
    });
}

// Lays out a fixed table of figures, left to right and top to bottom. The skins are not read from
// the files, so a new character or skin appears only once it has a row in the table.
Scene* SkeletonViewer::buildContactSheet() {
    struct Cell {
        const char* skeleton;
        const char* skin;  // null: the default skin
        int tier;          // hero tiers; 0: as the file dresses him
    };
    const Cell cells[] = {
        {"vavez", "Vavez", 0},     {"vavez", "Zombie3", 0},     {"zombie1", "Zombie1", 0},
        {"zombie1", "Fat", 0},     {"cat", "Dog", 0},           {"cat", "Cat", 0},
        {"zombie4", "Zombie4", 0}, {"vavez_title", nullptr, 0}, {"zombie_title", nullptr, 0},
        {"vavez", "Vavez", 1},     {"vavez", "Vavez", 2},       {"vavez", "Vavez", 3},
        {"vavez", "Vavez", 4},
    };
    const int count = static_cast<int>(sizeof cells / sizeof cells[0]);
    const int columns = 5;
    // Rounds up so that a partly filled last row counts: 13 cells in 5 columns give (13 + 4) / 5 =
    // 3 rows.
    const int rows = (count + columns - 1) / columns;

    Size size = Director::getInstance()->getVisibleSize();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBackdrop, size));
    float cellW = size.width / columns, cellH = size.height / rows;
    // With a height of 1000 and 3 rows a cell is about 333 high, the label size is 23 and the
    // scale below comes to about 0.86.
    float labelSize = std::floor(cellH / 14);
    // One scale for every figure, so their sizes compare: the tallest (~300) fills a cell.
    float scale = (cellH - labelSize * 2) * 0.9f / 300.0f;

    for (int i = 0; i < count; ++i) {
        const Cell& c = cells[i];
        float x = cellW * (i % columns + 0.5f);
        // The bottom edge of the cell, with row 0 at the top. Cell 7 is in column 2 of row 1, so x
        // is 2.5 cell widths and y is the height less two cells.
        float y = size.height - cellH * (i / columns + 1);
        skeletal::SkeletonNode* body = loadCharacter(c.skeleton);
        if (c.skin) body->setSkin(c.skin);
        if (c.tier > 0) dress(body, c.tier);
        body->setAnimation(0, "idle", true);
        body->setScale(scale);
        // Two label sizes above the cell's bottom edge, which leaves the strip below for the
        // label.
        body->setPosition(x, y + labelSize * 2);
        scene->addChild(body);

        std::string text = c.skeleton;
        if (c.skin) text += std::string(" / ") + c.skin;
        if (c.tier > 0) text += " / tier " + std::to_string(c.tier);
        // A figure that fails to load still gets its label, so the gap is explained in the picture
        // itself.
        if (!body->hasBody()) text += " (missing)";
        Label* label = caption(text, labelSize);
        label->setPosition(x, y + labelSize);
        scene->addChild(label);
    }
    return scene;
}

}  // namespace desktop
