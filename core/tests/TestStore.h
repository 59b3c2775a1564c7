// A fresh, empty settings store for each test: the writable directory points at a
// new temporary directory, and the shared store is reopened there.
#pragma once

#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

struct FreshStore : ::testing::Test {
    std::filesystem::path home = std::filesystem::temp_directory_path() /
                                 ("lexora-core-store-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::optional<std::string> previousHome;

    void SetUp() override {
        if (const char* h = std::getenv("LEXORA_HOME")) previousHome = h;
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("LEXORA_HOME", home.c_str(), 1);
        engine::SettingsStore::resetShared();
    }
    void TearDown() override {
        engine::SettingsStore::resetShared();
        if (previousHome)
            setenv("LEXORA_HOME", previousHome->c_str(), 1);
        else
            unsetenv("LEXORA_HOME");
        std::filesystem::remove_all(home);
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
};
