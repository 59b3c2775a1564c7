// The installed game, started from its desktop entry's command in a private X
// server and used only as a person would: the mouse, the keyboard and the
// window manager's close button through the X server, and the screen read back
// as pictures. lexora-cli (installed beside it) only answers questions about the
// saved game that a person could answer by looking.
#include "GameSession.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <signal.h>

namespace fs = std::filesystem;

namespace {

fs::path workDirectory(const std::string& name) {
    const char* work = std::getenv("LEXORA_E2E_WORK");
    return fs::path(work && *work ? work : fs::temp_directory_path().string()) / name;
}

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.find(error)) << error;
    }
    InstalledGame game;
};

} // namespace

// The window is titled Lexora with the game's icon, keeps a phone's 2:3 shape
// and shrinks to fit a small screen; the close button ends the program as the
// Back key does.
TEST_F(EndToEnd, WindowIsAPhoneThatFitsTheScreenAndClosesLikeTheBackKey) {
    GameSession small(game, workDirectory("window-small"), "800x600x24");
    std::string error;
    ASSERT_TRUE(small.launch(error)) << error;
    PixelRect g = small.x().geometry();
    EXPECT_LE(g.height, 600 - 40) << "the window does not fit a 600-pixel-high screen";
    EXPECT_NEAR(double(g.width) / g.height, 2.0 / 3.0, 0.01) << g.width << " x " << g.height;
    EXPECT_EQ(small.x().title(), "Lexora");
    EXPECT_EQ(small.x().windowClass(), "lexora") << "the desktop entry's StartupWMClass must match";
    EXPECT_EQ(small.x().iconSize(), std::make_pair(128, 128)) << "the window shows no icon of the game";
    small.x().captureSettled();
    small.x().requestClose();
    EXPECT_EQ(small.process().wait(20), std::optional<int>(0)) << small.log();

    GameSession big(game, workDirectory("window-big"));
    ASSERT_TRUE(big.launch(error)) << error;
    g = big.x().geometry();
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 960);
    big.x().captureSettled();
    big.x().key("Escape");
    EXPECT_EQ(big.process().wait(20), std::optional<int>(0)) << big.log();
}
