/*
 * Builds the damaged-files screen from a hand-made fault and reads its text back out of the node
 * tree. The fixture turns a file name and a problem into a scene and picks out the screen, and a
 * recursive helper gathers the label strings. One fault names a picture and one the game's own
 * font, and the full message is compared word for word.
 */
#include "app/TZDamagedFilesScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "app/TZAppSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestHarness.h"

namespace {

class TZDamagedFilesScreenTest : public ghtest::EngineTest {
protected:
    // Null when the scene has no children or its first child is another type, so callers assert
    // before using it.
    TZDamagedFilesScreen* show(const std::string& file, const std::string& problem) {
        TZGameFiles::Fault fault;
        fault.file = file;
        fault.problem = problem;
        engine::Scene* scene = TZDamagedFilesScreen::scene(fault);
        return scene->getChildrenCount()
                   ? dynamic_cast<TZDamagedFilesScreen*>(scene->getChildren().at(0))
                   : nullptr;
    }
};

// Joins strings without a separator, parent before children.
std::string labelText(const engine::Node* node) {
    std::string out;
    if (auto* label = dynamic_cast<const engine::Label*>(node)) out += label->getString();
    for (const engine::Node* child : node->getChildren()) out += labelText(child);
    return out;
}

// The screen names the file and what to do, in the game's font; when the font is the file at
// fault a label would draw nothing, so the text comes in block letters and still shows.
TEST_F(TZDamagedFilesScreenTest, NamesTheFileInLettersThatShowEvenWithoutTheFont) {
    TZDamagedFilesScreen* screen = show("animations/vavez.png", "cut short");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->blockLetters);
    const std::string said = labelText(screen->messageNode);
    EXPECT_NE(said.find("animations/vavez.png is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("(cut short)"), std::string::npos) << said;
    EXPECT_NE(said.find("reinstall"), std::string::npos) << said;

    screen = show(TZAppSettings::instance()->fontName, "missing");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->blockLetters);
    // Checks only that both texts take up room; message() below covers wording.
    for (const engine::Node* text : {screen->headingNode, screen->messageNode}) {
        EXPECT_GT(text->getContentSize().width, 0.0f);
        EXPECT_GT(text->getContentSize().height, 0.0f);
    }
    TZGameFiles::Fault missing;
    missing.file = "data/levels.json";
    missing.problem = "missing";
    EXPECT_EQ(TZDamagedFilesScreen::message(missing),
              "data/levels.json is missing.\nPlease reinstall Gravel Havoc.");
}

}  // namespace
