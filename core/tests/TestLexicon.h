// Lexicons made for a test: a small tile set, a dense random word list over it,
// and a fixture whose assets and writable directories are fresh temporary ones,
// where a word list becomes a ".trie" the players open.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A tile set of eleven letters, dense enough in a random lexicon for long games.
extern const char* const smallBag;

// Some 1500 random words of 2 to 8 letters over the small set's letters.
std::vector<std::string> randomLexicon(unsigned seed);

class TempAssets : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes `words` as the asset `name` (a ".trie" file name).
    void writeLexicon(const std::string& name, const std::vector<std::string>& words);

    std::filesystem::path dir;

  private:
    std::optional<std::string> savedAssets;
    std::optional<std::string> savedHome;
};
