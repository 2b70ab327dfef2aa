// An installation with one file the game cannot be played without missing or damaged. The game
// must not start a level that cannot be won (a hero whose picture did not load punches once and
// never again): it shows the screen that names the file, the bot reports it and ends with its
// own exit code. Each case runs the game in a folder whose assets are links to the real ones,
// but for the one file that is damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BotRun.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

uint32_t crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

uint32_t readBig(const Bytes& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
}

// Scrambles the middle of the first picture-data chunk and puts its checksum right again: the
// file's chunks are all in order, only decoding its pixels finds the damage.
Bytes scrambledPixels(Bytes b) {
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t length = readBig(b, at);
        if (b.compare(at + 4, 4, "IDAT") == 0 && length > 64) {
            for (size_t i = at + 8 + length / 2; i < at + 8 + length / 2 + 32; ++i)
                b[i] = char(0x55);
            const uint32_t crc =
                crc32(reinterpret_cast<const unsigned char*>(&b[at + 4]), 4 + length);
            for (int k = 0; k < 4; ++k) b[at + 8 + length + k] = char(crc >> (24 - 8 * k));
            return b;
        }
        at += 12 + length;
    }
    return b;
}

// The first region's x moved far beyond the page.
Bytes regionOffThePage(Bytes b) {
    const size_t x = b.find("\"x\":");
    const size_t end = b.find(',', x);
    return b.substr(0, x) + "\"x\": 5000" + b.substr(end);
}

struct Case {
    const char* name;
    const char* file;                           // under assets/
    std::function<Bytes(const Bytes&)> damage;  // null: the file is removed
};

const Case kCases[] = {
    {"hero picture cut short", "animations/vavez.png",
     [](const Bytes& b) { return b.substr(0, b.size() / 4); }},
    {"enemy picture overwritten", "animations/zombie1.png",
     [](const Bytes&) { return Bytes("<html>404 not found</html>"); }},
    {"skeleton cut short", "animations/cat.json",
     [](const Bytes& b) { return b.substr(0, b.size() / 2); }},
    {"atlas cut short", "animations/zombie4.atlas",
     [](const Bytes& b) { return b.substr(0, b.size() / 2); }},
    {"region outside the page", "animations/vavez.atlas", regionOffThePage},
    {"level catalogue missing", "data/levels.json", nullptr},
    {"enemy catalogue overwritten", "data/enemies.json",
     [](const Bytes&) { return Bytes(4096, '\0'); }},
    {"font missing", "fonts/BD_Cartoon_Shout.ttf", nullptr},
    // Found only when the first level loads the hero: the screen replaces that level.
    {"hero pixels scrambled", "animations/vavez.png", scrambledPixels},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFiles : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFiles, TheGameNamesTheFileInsteadOfPlaying) {
    const Case& c = GetParam();
    char pattern[] = "/tmp/gh-e2e-damaged-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path assets = fs::absolute("assets");
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const fs::path to = root / "assets" / fs::relative(entry.path(), assets);
        if (entry.is_directory()) {
            fs::create_directories(to);
        } else {
            fs::create_symlink(entry.path(), to);
        }
    }
    const fs::path target = root / "assets" / c.file;
    const Bytes original = BotRun::readFile(fs::absolute("assets") / c.file);
    ASSERT_FALSE(original.empty());
    fs::remove(target);
    if (c.damage) std::ofstream(target, std::ios::binary) << c.damage(original);
    fs::create_directories(root / "data");

    // The game finds its assets beside where it runs.
    const fs::path here = fs::current_path();
    fs::current_path(root);
    const BotRun run =
        BotRun::play((root / "data").string(), (root / "log.txt").string(), {"--no-java"});
    fs::current_path(here);

    EXPECT_EQ(run.exitCode, 4) << run.logTail();
    const AutoplayLine* damaged = run.last("damaged_file");
    ASSERT_NE(damaged, nullptr) << run.logTail();
    EXPECT_EQ(damaged->text("file"), c.file);
    EXPECT_EQ(run.all("level_completed").size(), 0u);
    EXPECT_NE(run.log.find(std::string("game files: ") + c.file), std::string::npos)
        << run.logTail();
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(MustHaveFiles, DamagedFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

}  // namespace
