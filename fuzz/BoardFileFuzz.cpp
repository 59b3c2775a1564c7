// The board file of "lexora-cli moves": what the reader accepts, the warnings and
// the computer player's search must take, as the command does next. The rules
// are the shipped English set and classic board; the lexicon a few words, so a
// search costs little.
#include "FuzzTarget.h"

#include "BoardFile.h"
#include "Bot.h"
#include "Rules.h"
#include "StudyPosition.h"
#include "Trie.h"
#include "TrieBuilder.h"
#include "engine/Assert.h"
#include "engine/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Trie> lexicon;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("lexora-board-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string error;
    for (const char* name : {"us_owl2.bag", "classic.layout"}) {
        std::string from = engine::fullPathForAsset(name);
        std::error_code ec;
        if (from.empty() || !fs::copy_file(from, dir / name, fs::copy_options::overwrite_existing, ec)) {
            std::fprintf(stderr, "board fuzz: %s not found in %s\n", name, engine::assetRoot().c_str());
            std::abort();
        }
    }
    if (!writeTrieFile((dir / "fuzz.trie").string(), {"AB", "BA", "AT", "TA", "AS", "CAT", "CATS", "SCAT"},
                       error)) {
        std::fprintf(stderr, "board fuzz: %s\n", error.c_str());
        std::abort();
    }
    setenv("LEXORA_ASSETS", dir.c_str(), 1);
    setenv("LEXORA_HOME", dir.c_str(), 1);
    LEXORA_ASSERT(Rules::loadAssets("us_owl2", "classic", &error));
    lexicon = std::make_unique<Trie>("fuzz.trie");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MAX_BOARD_FILE_BYTES) return 0; // the file reader stops there
    Move tiles;
    std::string error;
    if (!parseBoard(std::string(reinterpret_cast<const char*>(data), size), "fuzz", tiles, error)) {
        LEXORA_ASSERT(!error.empty());
        return 0;
    }
    bool startCovered = false;
    for (const Put& put : tiles) {
        LEXORA_ASSERT(put.pos() >= 0 && put.pos() < Rules::numFields());
        startCovered = startCovered || put.pos() == Rules::startPos();
    }
    if (!tiles.empty() && !startCovered) return 0; // refused by the command
    boardWarnings(tiles, *lexicon, "fuzz.trie", "fuzz");
    Bot bot("fuzz", "fuzz.trie", 0);
    if (!tiles.empty()) bot.apply(tiles);
    bot.letters = "ABCST*";
    bot.getMove();
    return 0;
}
