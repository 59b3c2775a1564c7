// Fixture of the game-screen tests: a headless phone window (640 x 960, the
// "iPhoneHD" art at scale 1) over the built assets, an empty private home for
// the settings store, the sprite sheets loaded, and an empty running scene to
// put views on. Touches, keys and the clock are driven by hand.
#pragma once

#include "engine/HeadlessView.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace playtest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The node tests add their views to: a full-window layer in the running scene.
    engine::Layer* screen() const { return screen_.get(); }
    engine::HeadlessView& window() { return *view_; }
    // Lets `seconds` pass in frames of 1/60 s, as the window would.
    void advance(float seconds);
    // A tap in the middle of a button, where a person would press it.
    void press(engine::MenuItem* item);
    // The centre of a node in window points.
    static engine::Point centreOf(const engine::Node* node);

    std::filesystem::path home;

private:
    std::unique_ptr<engine::HeadlessView> view_;
    engine::RefPtr<engine::Layer> screen_;
};

// Every label under `node`, depth first, joined with '|'.
std::string textsUnder(const engine::Node* node);

} // namespace playtest
