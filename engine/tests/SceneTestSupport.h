// Shared fixtures of the scene tests: a headless window, a private asset
// directory with a small atlas, an image and two fonts, and a log catcher.
#pragma once

#include "engine/HeadlessView.h"
#include "engine/Node.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace scenetest {

// Writes the fixture assets once per process and points LEXORA_ASSETS at them:
//   atlas.png (64x32) + atlas.plist: "red.png" (0,0,32,32) in red,
//     "green.png" (32,0,16,8) in green, "blue.png" (32,8,32,24) in blue;
//   picture.png (10x20, white); univers_condensed.ttf and Helvetica-Bold.ttf
//   (DejaVu fonts of the system).
const std::string& fixtureAssets();

// Every log line written while it lives.
class LogCatcher {
  public:
    LogCatcher();
    ~LogCatcher();
    const std::vector<std::string>& lines() const;
    bool contains(const std::string& part) const;
};

// A running empty scene in a headless window of 640 x 960 points, content
// scale factor 1, and the fixture atlas loaded.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    engine::Node* root() const;

    std::unique_ptr<engine::HeadlessView> view;
};

} // namespace scenetest
