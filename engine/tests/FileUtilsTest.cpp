/*
 * Tries asset lookup and the writable directory on a scratch tree that the fixture builds before
 * each test and deletes after it. The environment variables and the resource directory are shared
 * by the whole process, so the fixture resets them to keep one test from affecting the next.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct TempTree : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's trees.
    fs::path root = fs::temp_directory_path() / ("lexora-files-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(root / "assets" / "iPad");
        std::ofstream(root / "assets" / "shared.txt") << "root copy";
        std::ofstream(root / "assets" / "both.txt") << "root copy";
        std::ofstream(root / "assets" / "iPad" / "both.txt") << "iPad copy";
        setenv("LEXORA_ASSETS", (root / "assets").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LEXORA_ASSETS");
        unsetenv("LEXORA_HOME");
        engine::setResourceDirectory("");
        fs::remove_all(root);
    }
};

} // namespace

TEST_F(TempTree, ResourceDirectoryShadowsTheRootAndFallsBackToIt) {
    engine::setResourceDirectory("iPad");
    EXPECT_EQ(engine::readAsset("both.txt").value_or(""), "iPad copy");
    EXPECT_EQ(engine::readAsset("shared.txt").value_or(""), "root copy");
    EXPECT_FALSE(engine::readAsset("absent.txt").has_value());
    EXPECT_EQ(engine::fullPathForAsset("absent.txt"), "");
    engine::setResourceDirectory("");
    EXPECT_EQ(engine::readAsset("both.txt").value_or(""), "root copy");
}

TEST_F(TempTree, WritablePathHonoursLexoraHomeAndCreatesIt) {
    fs::path home = root / "home" / "nested";
    // Neither `home` nor `nested` exists yet, so both levels have to be created.
    setenv("LEXORA_HOME", home.c_str(), 1);
    std::string path = engine::writablePath();
    EXPECT_EQ(path, home.string() + "/");
    EXPECT_TRUE(fs::is_directory(home));
}
