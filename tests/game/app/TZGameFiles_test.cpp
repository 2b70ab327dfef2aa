#include "app/TZGameFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TZLoadingScreen.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestHarness.h"

namespace {

class TZGameFilesTest : public ghtest::EngineTest {
protected:
    void TearDown() override {
        TZLoadingScreen::setDataProgress(nullptr);
        ghtest::EngineTest::TearDown();
    }
};

// The launch finds a missing skeleton, unless it is still on its way (the browser fetches the
// fight's files after the title): that one is left for its load to check.
TEST_F(TZGameFilesTest, AMissingSkeletonIsAFaultUnlessItIsStillOnItsWay) {
    const std::string dir = harness().writablePath() + "install/";
    std::filesystem::copy(ghtest::Harness::assetsDir(), dir, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir + "animations/cat.atlas");
    engine::FileUtils::getInstance()->setSearchPaths({dir});
    EXPECT_EQ(TZGameFiles::check().file, "animations/cat.atlas");

    TZLoadingScreen::setDataProgress([](const std::vector<std::string>& files, bool fetch) {
        EXPECT_FALSE(fetch) << "the check moves nothing ahead of the title's files";
        return files[0].rfind("animations/", 0) == 0 ? 0.2f : 1.0f;
    });
    EXPECT_FALSE(TZGameFiles::check());
    // What is here is still checked.
    std::filesystem::remove(dir + "data/enemies.json");
    EXPECT_EQ(TZGameFiles::check().file, "data/enemies.json");
}

}  // namespace
