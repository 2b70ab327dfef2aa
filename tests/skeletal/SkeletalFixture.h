#pragma once

// A small rig written to a temporary folder for the skeletal tests:
//
//   root ─ hip (0,100) ─ arm (50,0, turned 90°) ─ hand (20,0)
//   slots, back to front: body (hip), arm (arm), head (hip)
//   skins: default (body, arm, arm_2), Red (head, a larger arm), Blue (head)
//   animations: turn (bone timelines), attack (hit @0.375, end @1), loop (mark @0.25,
//   edge @0.5, 0.5 s long), swap (arm attachment keys), pair (a @0.25, b @0.5)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "skeletal/Atlas.h"
#include "skeletal/SkeletonCache.h"
#include "skeletal/SkeletonData.h"

namespace skeletal_test {

inline const char* const kRig = R"({
  "skeleton": {"name": "rig", "width": 60, "height": 160},
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 100},
    {"name": "arm", "parent": "hip", "x": 50, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 20}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ff8000ff"},
    {"name": "head", "bone": "hip", "attachment": "head"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"region": "a", "width": 20, "height": 40}},
      "arm": {"arm": {"region": "b"}, "arm_2": {"region": "b", "width": 30, "height": 10}}
    },
    "Red": {
      "head": {"head": {"region": "a", "y": 60, "width": 10, "height": 10}},
      "arm": {"arm": {"region": "a", "width": 40, "height": 40}}
    },
    "Blue": {"head": {"head": {"region": "b", "y": 60, "width": 12, "height": 12}}}
  },
  "events": {"hit": {"int": 7, "string": "punch"}, "end": {}, "mark": {}, "edge": {},
             "a": {}, "b": {}},
  "animations": {
    "turn": {"duration": 1, "bones": {
      "hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
      "arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 0.5, "angle": 30}]},
      "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 20}]},
      "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}}},
    "attack": {"duration": 1, "events": [{"time": 0.375, "name": "hit", "float": 2.5},
                                          {"time": 1, "name": "end"}]},
    "loop": {"duration": 0.5, "events": [{"time": 0.25, "name": "mark"},
                                          {"time": 0.5, "name": "edge"}]},
    "swap": {"duration": 1, "slots": {"arm": {"attachment": [
      {"time": 0, "name": "arm"}, {"time": 0.5, "name": "arm_2"}, {"time": 0.75, "name": null}]}}},
    "pair": {"duration": 1, "events": [{"time": 0.25, "name": "a"}, {"time": 0.5, "name": "b"}]}
  }
})";

inline const char* const kRigAtlas = R"({"page": "rig.png", "width": 64, "height": 64,
  "regions": {"a": {"x": 0, "y": 0, "width": 16, "height": 16},
              "b": {"x": 16, "y": 0, "width": 32, "height": 8}}})";

// A 64 x 64 white PNG.
inline const unsigned char kWhitePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x08, 0x06, 0x00, 0x00, 0x00, 0xaa, 0x69, 0x71,
    0xde, 0x00, 0x00, 0x00, 0x60, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xd0, 0x01, 0x0d, 0x00,
    0x00, 0x0c, 0x02, 0x20, 0xfb, 0x97, 0xd6, 0x1c, 0xdf, 0x21, 0x02, 0xe9, 0x73, 0x11, 0x20, 0x40,
    0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10,
    0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04,
    0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01,
    0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80,
    0x00, 0x01, 0x02, 0xee, 0x1b, 0x46, 0xd0, 0xc3, 0xb2, 0xa8, 0xd9, 0x3b, 0xc0, 0x00, 0x00, 0x00,
    0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The rig parsed straight from text, without files or a page picture.
inline std::shared_ptr<skeletal::SkeletonData> parseRig(const std::string& skeleton = kRig,
                                                        float scale = 1.0f) {
    std::string error;
    std::shared_ptr<skeletal::Atlas> atlas = skeletal::Atlas::parse(kRigAtlas, error);
    EXPECT_TRUE(atlas) << error;
    if (!atlas) return nullptr;
    auto data = skeletal::SkeletonData::parse(skeleton, *atlas, scale, error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Replaces the first occurrence of `from` (which must occur) by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A temporary folder first in the search paths, and the log lines written meanwhile.
class SkeletalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gh-skeletal-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->addSearchPath(_dir, true);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // Entries are keyed by the names given, which every test reuses for its own files.
        skeletal::SkeletonCache::getInstance()->clear();
        writeRig("rig", kRig, kRigAtlas);
    }

    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        engine::setLogSink(nullptr);
        skeletal::SkeletonCache::getInstance()->clear();
        std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        paths.erase(std::remove(paths.begin(), paths.end(), _dir), paths.end());
        engine::FileUtils::getInstance()->setSearchPaths(paths);
        std::string command = "rm -rf '" + _dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(_dir + name, std::ios::binary) << text;
    }

    // NAME.json, NAME.atlas and the page the atlas names (rig.png unless changed).
    void writeRig(const std::string& name, const std::string& skeleton, const std::string& atlas) {
        write(name + ".json", skeleton);
        write(name + ".atlas", atlas);
        write("rig.png", std::string(reinterpret_cast<const char*>(kWhitePng), sizeof kWhitePng));
    }

    const std::string& dir() const { return _dir; }

    std::vector<std::string> logLines;

private:
    std::string _dir;
};

}  // namespace skeletal_test
