/*
 * Draws the loading picture and tells how much of a list of files is here. The host's callback,
 * set through setDataProgress(), is read in progressOf() alone; dataProgress() and onItsWay()
 * differ only in whether they ask it to fetch. With no callback set, waits end at once.
 * sceneOnceHere() polls this progress and swaps scenes when it reaches 1, while the trouble
 * callback changes only the text shown.
 */
#include "app/TZLoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "engine/base/Types.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

TZLoadingScreen* TZLoadingScreen::create() {
    auto* screen = new TZLoadingScreen();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

namespace {

// Built on first use, so a host may set it at any time, even during static initialisation. The
// setter and the readers share this one object through the reference.
TZLoadingScreen::DataProgress& dataSource() {
    static TZLoadingScreen::DataProgress source;
    return source;
}

TZLoadingScreen::DataTrouble& troubleSource() {
    static TZLoadingScreen::DataTrouble source;
    return source;
}

}  // namespace

bool TZLoadingScreen::init() {
    if (!engine::Layer::init()) return false;
    _label = addLoadingPicture(this);
    return true;
}

void TZLoadingScreen::setDataProgress(DataProgress progress) {
    dataSource() = std::move(progress);
}

namespace {

float progressOf(const std::vector<std::string>& files, bool fetch) {
    if (files.empty() || !dataSource()) return 1.0f;
    // The test below is written as a negation because every comparison with NaN is false: got < 0
    // would let NaN through. So NaN and -0.5 become 0, and 1.7 becomes 1.
    const float got = dataSource()(files, fetch);
    // A host's odd answer (NaN, out of range) must neither hang the screen nor skip the wait.
    if (!(got >= 0.0f)) return 0.0f;
    return std::min(got, 1.0f);
}

}  // namespace

float TZLoadingScreen::dataProgress(const std::vector<std::string>& files) {
    return progressOf(files, true);
}

bool TZLoadingScreen::onItsWay(const std::vector<std::string>& files) {
    return progressOf(files, false) < 1.0f;
}

std::vector<std::string> TZLoadingScreen::sceneryOf(int levelIndex) {
    std::vector<TZLevelInfo>& levels = TLLevelLoader::sharedLevels();
    // loadInto() appends, so it may only run on an empty catalogue. If loading fails the catalogue
    // stays empty, and the next call tries again.
    if (levels.empty()) TLLevelLoader::loadInto(levels);
    std::vector<std::string> files;
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) return files;
    for (const TZLevelInfo::BgAssetInfo& asset : levels[static_cast<size_t>(levelIndex)].bgAssets) {
        files.push_back(asset.texturePath);
    }
    return files;
}

// An index outside the catalogue still gives the four fixed files, so a caller waits for those.
std::vector<std::string> TZLoadingScreen::playDataOf(int levelIndex) {
    std::vector<std::string> files = sceneryOf(levelIndex);
    for (const char* file : {"animations/vavez.json", "textures/bloodpools.png",
                             "textures/gui/rage_bar.png", "textures/gui/shop/shop_button.png"}) {
        files.emplace_back(file);
    }
    return files;
}

engine::Scene* TZLoadingScreen::sceneOnceHere(const std::vector<std::string>& files,
                                              std::function<engine::Scene*()> make) {
    const float here = dataProgress(files);
    if (here >= 1.0f) return make();
    engine::Scene* scene = engine::Scene::create();
    TZLoadingScreen* screen = create();
    if (!screen) return make();
    scene->addChild(screen);
    screen->showProgress(here);
    // files and make are captured by value: the caller's arguments are gone by the time the poll
    // runs.
    screen->schedule(
        [screen, files, make](float) {
            const float now = dataProgress(files);
            screen->showProgress(now);
            if (now < 1.0f) return;
            // Polling stops before the swap, so make() is not called again by a later poll.
            screen->unschedule("data");
            engine::Director::getInstance()->replaceScene(make());
        },
        kDataPollInterval, "data");
    return scene;
}

void TZLoadingScreen::setDataTrouble(DataTrouble trouble) {
    troubleSource() = std::move(trouble);
}

void TZLoadingScreen::showProgress(float fraction) {
    if (!_label) return;
    // Rounded down, so 0.999 shows 99% and 100% appears only when everything is here.
    const int percent = static_cast<int>(std::floor(std::clamp(fraction, 0.0f, 1.0f) * 100.0f));
    std::string text = "Loading... " + std::to_string(percent) + "%";
    // A phone that lost its signal would otherwise show a number that never moves.
    if (troubleSource() && troubleSource()()) text += "\nWaiting for the network...";
    // Polling can bring the same text twenty times a second; the label is touched only when it
    // changes.
    if (_label->getString() != text) _label->setString(text);
}

engine::Label* TZLoadingScreen::addLoadingPicture(engine::Node* parent) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    auto* cover = engine::Sprite::create("textures/pixel.png");
    cover->setColor(engine::Color3B::BLACK);
    const engine::Size size = cover->getContentSize();
    // A missing picture has no size; it then draws nothing, and the label still goes to the
    // middle of the screen.
    if (size.width > 0 && size.height > 0) {
        cover->setScale(visible.width / size.width, visible.height / size.height);
    }
    cover->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    // Added before the label, so that the label is drawn on top of the black.
    parent->addChild(cover);

    auto* label = engine::Label::createWithTTF(
        "Loading...", TZAppSettings::instance()->fontName, 32, engine::Size::ZERO,
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(cover->getPosition());
    parent->addChild(label);
    return label;
}
