/*
 * Builds the title screen and leads from it to a level, the shop or the level map. realInit puts
 * the scenery, the logo, the two characters, the menu and the corner buttons in place, keeps the
 * menu disabled until all of it stands, and then slides the items in one after another.
 * createItemSprite makes each item from a running counter, so the order of the calls decides size,
 * colour and place. The item's tag brings a press back to menuBtn_onPress, which picks the next
 * scene.
 */
#include "menus/TZTitleScreen.h"

#include "app/GameMetadata.h"
#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "level/TZLevelBg.h"
#include "level/TZSoundButton.h"
#include "menus/TZLevelMap.h"
#include "menus/TZShop.h"
#include "menus/TZTouchArea.h"
#include "sk/SWProfile.h"
#include "skeletal/SkeletonNode.h"
#include "sound/TZSoundManager.h"

namespace {

// Width as drawn: the content size leaves the node's own scale out. Call it after setScale, or it
// gives the unscaled width.
float scaledWidth(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

float scaledHeight(const engine::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

// Scale that brings `size` to `wanted`; 1 where the size is 0, as for a picture without one.
float ratio(float wanted, float size) {
    return size > 0 ? wanted / size : 1.0f;
}

}  // namespace

engine::Scene* TZTitleScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    // The scene is returned empty if the layer cannot be created.
    if (TZTitleScreen* layer = create()) {
        layer->setTag(0);
        scene->addChild(layer);
    }
    return scene;
}

TZTitleScreen* TZTitleScreen::create() {
    auto* layer = new TZTitleScreen();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TZTitleScreen::TZTitleScreen() = default;

TZTitleScreen::~TZTitleScreen() = default;

bool TZTitleScreen::init() {
    TZLayerWithPreloader::init();
    return true;
}

// Only the scenery is asked for here; the larger set for playing is left to the shop and to the
// way to the level map.
std::vector<std::string> TZTitleScreen::dataNeeded() const {
    return TZLoadingScreen::sceneryOf(TZPlayerInfo::instance()->lastOpenedLevel());
}

bool TZTitleScreen::buildsAfterFade() const {
    // After a level of another zone (one played again from the map) that level's pictures go
    // first. At start-up no zone is resident and the title is built at once.
    const int reached = TZPlayerInfo::instance()->lastOpenedLevel();
    // Both halves are needed. With the right zone resident there is nothing to wait for, and with
    // no zone resident there is nothing to let go first; only another zone's pictures without the
    // right ones delay the build.
    return !sceneryResident(reached) && otherSceneryResident(reached);
}

void TZTitleScreen::realInit() {
    TZLayerWithPreloader::realInit();
    const engine::Size visible = TZAppSettings::instance()->visibleSize;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    TZPlayerInfo* player = TZPlayerInfo::instance();

    // Without a catalogue entry for the level reached the screen goes without scenery; the
    // characters keep the size they would have on a road picture of the usual 128 pixels.
    float roadScale = visible.height * 0.185f / 128.0f;
    // Loaded into a member and not a local, because the scenery keeps a pointer to its entry after
    // this method returns.
    TLLevelLoader::loadInto(levels);
    const int reached = player->lastOpenedLevel();
    if (reached >= 0 && static_cast<size_t>(reached) < levels.size()) {
        background = TZLevelBg::create(this, this, levels[static_cast<size_t>(reached)]);
        if (background) {
            addChild(background);
            roadScale = background->roadScale;
        }
    } else {
        engine::log("title screen: no level %d in a catalogue of %zu, shown without scenery",
                    reached, levels.size());
    }

    engine::Sprite* logoSprite = engine::Sprite::create("textures/gui/logo.png");
    // The road grows with the height; the logo is the size it has over the road of the design
    // window, fitted to this one, so on a narrow window it keeps clear of the items.
    const float logoFit =
        visible.height > 0
            ? TZAppSettings::instance()->designLength(TZAppSettings::kDesignHeight) / visible.height
            : 1.0f;
    logoSprite->setScale(roadScale * logoFit);
    logoSprite->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The anchor is the top edge, so the logo starts with its upper half above the window and
    // drops until that edge is at 0.85 of the height, 612 of 720.
    logoSprite->setPosition(window.width * 0.3f, window.height + scaledHeight(logoSprite) * 0.5f);
    addChild(logoSprite);
    logoSprite->runAction(engine::EaseBounceOut::create(
        engine::MoveTo::create(0.6f, engine::Vec2(window.width * 0.3f, window.height * 0.85f))));
    logo = logoSprite;

    auto* heroSkeleton = skeletal::SkeletonNode::createWithFile(
        "animations/vavez_title.json", "animations/vavez_title.atlas", roadScale * 0.85f);
    heroSkeleton->setPosition(visible.width * 0.3f, 0);
    heroSkeleton->setAnimation(0, "idle", true);
    addChild(heroSkeleton);
    hero = heroSkeleton;

    auto* zombieSkeleton = skeletal::SkeletonNode::createWithFile(
        "animations/zombie_title.json", "animations/zombie_title.atlas", roadScale * 0.85f);
    zombieSkeleton->setPosition(visible.width * 0.875f, 0);
    // Faces the hero.
    zombieSkeleton->setScaleX(-zombieSkeleton->getScaleX());
    zombieSkeleton->setAnimation(0, "idle", true);
    addChild(zombieSkeleton);
    zombie = zombieSkeleton;

    // createItemSprite raises the counter, and the item made at 0 is the large one. That is
    // "Continue" for a game under way and "New game" otherwise, so these calls must stay in the
    // order in which the items are to appear.
    int counter = 0;
    std::vector<engine::MenuItem*> items;
    if (player->isGameStarted()) items.push_back(createItemSprite("Continue", Continue, counter));
    items.push_back(createItemSprite("New game", NewGame, counter));
    items.push_back(createItemSprite("Shop", Shop, counter));
    // The map of the levels reached, to play one again; last, so the others keep their places.
    if (player->isGameStarted()) items.push_back(createItemSprite("Levels", Levels, counter));
    // Invisible until the entrance at the end fades each one in.
    for (engine::MenuItem* item : items) item->setOpacity(0);
    // The smaller items are drawn shorter than a fingertip on a phone: their touch areas grow
    // towards each other's up to half way.
    for (size_t i = 0; i < items.size(); ++i) {
        const float y = items[i]->getPositionY();
        const float above = i > 0 ? (items[i - 1]->getPositionY() - y) * 0.5f : kNoNeighbour;
        const float below =
            i + 1 < items.size() ? (y - items[i + 1]->getPositionY()) * 0.5f : kNoNeighbour;
        growTouchArea(static_cast<engine::MenuItemSprite*>(items[i]), above, below);
    }
    menu = engine::Menu::createWithList(items);
    menu->setPosition(0, 0);
    addChild(menu);
    // No press is taken while the rest of the screen is still being built; it is enabled again at
    // the end.
    menu->setEnabled(false);

    TZSoundManager::instance()->playMusic(TZSoundManager::MusicTitle);

    TZAppSettings* settings = TZAppSettings::instance();
    soundButton = TZSoundButton::create(TZSoundButton::Sound, TZSoundButton::Color1,
                                        settings->isSoundEnabled());
    // 108 design points, shared by the sound, music and two sharing buttons, whose pictures may
    // differ in size.
    const float buttonHeight = settings->designLength(TZAppSettings::kDesignHeight * 0.15f);
    soundButton->setScale(ratio(buttonHeight, soundButton->getContentSize().height));
    soundButton->setAnchorPoint(engine::Vec2(1, 1));
    // Anchored at its top right corner, it keeps a tenth of its own width and height from the
    // screen's edges.
    soundButton->setPosition(visible.width - scaledWidth(soundButton) * 0.1f,
                             visible.height - scaledHeight(soundButton) * 0.1f);
    addChild(soundButton);

    musicButton = TZSoundButton::create(TZSoundButton::Music, TZSoundButton::Color1,
                                        settings->isMusicEnabled());
    musicButton->setScale(soundButton->getScale());
    musicButton->setAnchorPoint(engine::Vec2(1, 1));
    // Both buttons are anchored on the right, so 1.1 widths to the left leaves a gap of a tenth of
    // a width between them, if their pictures are equally wide.
    musicButton->setPosition(soundButton->getPositionX() - scaledWidth(soundButton) * 1.1f,
                             soundButton->getPositionY());
    addChild(musicButton);

    const StartupConfig& config = gamemetadata::config();
    // Local strings that the listeners below copy: a listener runs long after this method has
    // returned, so it must not hold a reference to them.
    const std::string storePage = config.STORE_PAGE_URL;
    const std::string shareImage = config.SHARE_IMAGE_URL;
    engine::Button* facebook = engine::Button::create("textures/gui/fb.png");
    facebook->setScale(ratio(buttonHeight, facebook->getContentSize().height));
    facebook->setPressedActionEnabled(true);
    facebook->setPosition(window.width * 0.1f, window.height * 0.1f);
    facebook->addClickEventListener([storePage, shareImage](engine::Ref*) {
        sk::SWProfile::shared()->postFacebook(kShareMessage, storePage, shareImage);
    });
    addChild(facebook);
    facebookButton = facebook;

    engine::Button* twitter = engine::Button::create("textures/gui/tw.png");
    twitter->setScale(ratio(buttonHeight, twitter->getContentSize().height));
    twitter->setPressedActionEnabled(true);
    twitter->setPosition(window.width * 0.2f, window.height * 0.1f);
    twitter->addClickEventListener([storePage](engine::Ref*) {
        sk::SWProfile::shared()->postTwitter(kShareMessage, storePage, true);
    });
    addChild(twitter);
    twitterButton = twitter;

    // One after the other, each already pressable while it slides in.
    const engine::Vector<engine::Node*>& entries = menu->getChildren();
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::Node* item = entries.at(i);
        // Item i waits i * 0.25 seconds and then moves and fades in for 0.25, so each starts as
        // the one before it arrives; the fourth starts at 0.75 and is in place after 1 second.
        // EaseBackOut runs a little past the target and returns.
        item->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * 0.25f),
            engine::Spawn::create(
                engine::EaseBackOut::create(engine::MoveTo::create(
                    0.25f, engine::Vec2(visible.width * 0.7f, item->getPositionY()))),
                engine::FadeTo::create(0.25f, 255)),
            nullptr));
    }
    menu->setEnabled(true);
    // Last, so the loading screen covers the build until everything is in place.
    removeLoadingScreen();
}

// Makes one menu item and raises `counter` for the next. The item is left at the middle of the
// screen's width, where its slide begins; realInit moves it to 0.7.
engine::MenuItem* TZTitleScreen::createItemSprite(const char* text, ButtonType type, int& counter) {
    const engine::Size visible = TZAppSettings::instance()->visibleSize;
    const std::string& font = TZAppSettings::instance()->fontName;
    // Text is drawn at its size on the design window, fitted to this one.
    const float fontSize = static_cast<float>(static_cast<int>(
        TZAppSettings::instance()->designLength(TZAppSettings::kDesignHeight / 10)));
    // Called three times because the face, its shadow and the pressed look are separate nodes,
    // each with its own colour.
    auto makeLabel = [&] {
        return engine::Label::createWithTTF(text, font, fontSize, engine::Size::ZERO,
                                            engine::TextHAlignment::CENTER,
                                            engine::TextVAlignment::TOP);
    };

    engine::Label* face = makeLabel();
    face->setColor(counter == 0 ? engine::Color3B(212, 213, 26) : engine::Color3B(131, 213, 31));
    face->setPosition(scaledWidth(face) * 0.5f, scaledHeight(face) * 0.5f);
    engine::Label* shadow = makeLabel();
    shadow->setColor(engine::Color3B(0, 0, 0));
    // Lowered by 7.5% of the text's height; it is added before the face below, so the face covers
    // it.
    shadow->setPosition(face->getPositionX(), face->getPositionY() - scaledHeight(face) * 0.075f);
    engine::Label* selected = makeLabel();
    selected->setColor(engine::Color3B(255, 255, 255));

    engine::Node* normal = engine::Node::create();
    // The item fades in as a whole.
    normal->setCascadeOpacityEnabled(true);
    normal->addChild(shadow);
    normal->addChild(face);
    // A plain node does not take its size from its children, so it is given the face's; the
    // shadow's small overhang is not counted.
    normal->setContentSize(engine::Size(scaledWidth(face), scaledHeight(face)));

    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        normal, selected, [this](engine::Ref* sender) { menuBtn_onPress(sender); });
    // Has to come before the position, which is worked out from the height as scaled.
    if (counter != 0) item->setScale(0.7f);
    // The first item is larger, so the others move down by 0.3 of a step more. With text 80 high
    // on a height of 720, the first is at 432. The others are 56 high with a step of 67.2, which
    // puts them at 432 - 1.3 * 67.2 = 344.6, then 277.4: a gap of 87.4 after the first and 67.2
    // from there on.
    const float k = counter == 0 ? 0.0f : 0.3f;
    item->setPosition(visible.width * 0.5f,
                      visible.height * 0.6f - (counter + k) * scaledHeight(item) * 1.2f);
    item->setTag(type);
    ++counter;
    return item;
}

void TZTitleScreen::menuBtn_onPress(engine::Ref* sender) {
    TZSoundManager::instance()->playSound(TZSoundManager::SoundButtonPress);
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case NewGame:
            // Progress is cleared first, because gotoLevel without a number goes by the level
            // reached. Nothing asks the player before it is lost.
            TZPlayerInfo::instance()->reset();
            TZAppSettings::instance()->gotoLevel();
            break;
        case Continue:
            TZAppSettings::instance()->gotoLevel();
            break;
        case Shop:
            // "menu" is what makes the shop's exit come back to this screen.
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(0.5f, TZShop::scene("menu")));
            break;
        // The map is a plain layer that loads nothing ahead itself, so its data is asked for here.
        // It is handed over as a function and not as a finished scene, so that its sprites are not
        // created before their pictures have come.
        case Levels:
            // The map shows the shop's pictures over the zone's street.
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(
                0.5f, TZLoadingScreen::sceneOnceHere(
                          TZLoadingScreen::playDataOf(TZPlayerInfo::instance()->lastOpenedLevel()),
                          [] { return TZLevelMap::scene(); })));
            break;
        default:
            break;
    }
}
