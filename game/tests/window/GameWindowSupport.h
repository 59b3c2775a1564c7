// What the game screen's real-window tests share: a private X server, a home of
// their own, a software-rendered window of a given size with the resource set
// the game would choose for it, the clock moved by hand, and the frame read back
// as a picture (LEXORA_SCREENSHOTS=DIR also writes it there, to look at).
#pragma once

#include "XvfbServer.h"

#include "engine/Geometry.h"
#include "engine/SdlView.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A frame read back: ARGB pixels, row 0 at the top.
struct Picture {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // The colour at a window point (y up), clamped to the picture.
    uint32_t at(engine::Point p) const;
    void save(const std::string& path) const;
};

// The largest difference of one colour channel.
int channelDistance(uint32_t a, uint32_t b);

class GameWindowTest : public ::testing::Test {
  protected:
    // Starts the server (a screen of `screen`, "WxHxD") and the home; call first in SetUp.
    void startServer(const std::string& screen);
    void TearDown() override;
    // The window at `size`, its resource set and content scale factor as the game picks them.
    void openWindow(engine::Size size);
    // The game's clock moved on by hand, a frame at a time.
    void advance(float seconds);
    Picture picture();
    // Writes the picture as NAME.png under LEXORA_SCREENSHOTS, when it is set.
    void keep(const Picture& p, const std::string& name);

    XvfbServer server;
    std::filesystem::path home;
    std::unique_ptr<engine::SdlView> view;
};
