/*
 * Supplies tests with a small bag, a repeatable random word list and a fixture that redirects the
 * asset and home directories through environment variables. SetUp saves the old values before
 * replacing them, and TearDown puts them back and then deletes the temporary tree.
 */
#include "TestLexicon.h"

#include "TrieBuilder.h"

#include <cstdlib>
#include <random>
#include <set>

namespace fs = std::filesystem;

const char* const smallBag = "7\n*  2 0\nA  9 1\nD  4 2\nE 12 1\nI  8 1\nL  4 2\nM  3 3\n"
                             "N  6 1\nO  8 1\nR  6 1\nS  4 1\nT  6 1\n";

// Draws 1575 words, but the set drops repeats, so fewer come back, sorted. The letters must stay
// those of smallBag. The same seed gives the same list, since mt19937's output is fixed by the
// standard.
std::vector<std::string> randomLexicon(unsigned seed) {
    const std::string letters = "ADEILMNORST";
    const int perLength[] = {0, 0, 45, 250, 400, 400, 250, 150, 80};
    std::mt19937 gen(seed);
    std::set<std::string> words;
    for (int length = 2; length <= 8; ++length)
        for (int k = 0; k < perLength[length]; ++k) {
            std::string w;
            for (int i = 0; i < length; ++i)
                w += letters[gen() % letters.size()];
            words.insert(w);
        }
    return {words.begin(), words.end()};
}

namespace {
void saveEnv(const char* name, std::optional<std::string>& slot) {
    // An unset variable leaves the slot empty, which restoreEnv turns back into unset rather than
    // an empty string.
    if (const char* v = std::getenv(name)) slot = v;
}
void restoreEnv(const char* name, const std::optional<std::string>& slot) {
    if (slot)
        setenv(name, slot->c_str(), 1);
    else
        unsetenv(name);
}
} // namespace

void TempAssets::SetUp() {
    saveEnv("LEXORA_ASSETS", savedAssets);
    saveEnv("LEXORA_HOME", savedHome);
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/lexora-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::create_directories(dir / "assets");
    fs::create_directories(dir / "home");
    setenv("LEXORA_ASSETS", (dir / "assets").c_str(), 1);
    setenv("LEXORA_HOME", (dir / "home").c_str(), 1);
}

void TempAssets::TearDown() {
    restoreEnv("LEXORA_ASSETS", savedAssets);
    restoreEnv("LEXORA_HOME", savedHome);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void TempAssets::writeLexicon(const std::string& name, const std::vector<std::string>& words) {
    std::string error;
    ASSERT_TRUE(writeTrieFile((dir / "assets" / name).string(), words, error)) << error;
}
