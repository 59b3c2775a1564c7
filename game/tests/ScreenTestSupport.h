// Shared fixture of the screen tests: a headless window of a chosen size with
// the resource set, the content scale factor and the asset directory the game
// picks for it at start-up, the real sprite sheets and fonts of the build, a
// private empty settings store, and the shipped rules loaded.
#pragma once

#include "engine/HeadlessView.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace screentest {

class ScreenTest : public ::testing::Test {
  protected:
    // The window the test runs in: 640 x 960 is the "iPhoneHD" set at scale 1.
    virtual engine::Size windowSize() const { return engine::Size(640, 960); }

    void SetUp() override;
    void TearDown() override;

    // A running scene holding one empty layer with the sprite sheets loaded.
    engine::Layer* root() const { return layer.get(); }
    // Moves the clock on in frames of at most 1/60 s.
    void advance(float seconds);
    // Points of the window (y up) for a point of `node`'s space.
    static engine::Point world(const engine::Node* node, engine::Point p);

    std::unique_ptr<engine::HeadlessView> view;
    engine::RefPtr<engine::Layer> layer;
    std::filesystem::path home;
};

// Loads "<lexicon>.bag" and "<layout>.layout" from the build's assets.
void loadRules(const std::string& lexicon = "us_owl2", const std::string& layout = "classic");

} // namespace screentest
