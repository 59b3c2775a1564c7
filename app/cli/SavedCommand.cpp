// lexora-cli saved: what the settings store holds of the saved game, for a player
// or a bug report, with the verdict of the check the game runs before it resumes.
#include "ArgParser.h"
#include "Commands.h"
#include "GameFiles.h"

#include "NumberText.h"
#include "SavingGame.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Stored text as printable ASCII: a damaged save may hold any byte.
std::string printable(const std::string& text) {
    std::string out;
    // Reading the bytes as unsigned keeps 0x80 and above positive, so they fail the range test
    // below and print as two hex digits, with no sign extension.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // An escape takes four characters and the closing zero, which fits the eight bytes. A
            // backslash in the text is itself printable and passes unchanged.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

const char* yesNo(bool b) {
    return b ? "yes" : "no";
}

// The exit status is 0 for a sound save and also when there is none, 1 for an unsound one, and
// EXIT_USAGE for bad arguments or an unusable home.
int runSaved(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--home"});
    if (parser.failed()) return EXIT_USAGE;
    if (auto home = parser.value("--home")) {
        std::error_code ec;
        // With an error_code, a path that cannot be examined counts as no directory instead of
        // throwing.
        if (!std::filesystem::is_directory(*home, ec)) {
            std::fprintf(stderr, "lexora-cli: not a directory: %s\n", home->c_str());
            return EXIT_USAGE;
        }
        // The last argument replaces a LEXORA_HOME already in the environment, so the option wins.
        // It is set before homeUsable and writablePath run.
        setenv("LEXORA_HOME", home->c_str(), 1);
    }
    if (!homeUsable()) return EXIT_USAGE;

    std::string path = engine::writablePath() + "settings.db";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Looking must not create a store where the game has never run.
        std::printf("no saved game (no settings store at %s)\n", path.c_str());
        return 0;
    }
    std::printf("settings store: %s\n", path.c_str());
    if (!SavingGame::hasSavedGame()) {
        std::printf("no saved game\n");
        return 0;
    }

    std::printf("lexicon: %s\n", printable(SavingGame::getDictionnaryFile()).c_str());
    std::printf("layout: %s\n", printable(SavingGame::getLayoutStyleFile()).c_str());
    std::vector<SavedPlayerStruct> seats = SavingGame::getPlayers();
    std::printf("seats in play order: %zu\n", seats.size());
    for (size_t i = 0; i < seats.size(); ++i)
        std::printf("  %zu. %s \"%s\", level %d, lexicon %s\n", i + 1, printable(seats[i].playerType).c_str(),
                    printable(seats[i].name).c_str(), seats[i].level, printable(seats[i].dictionary).c_str());

    // Moves and scores are two lists matched by index, and a damaged save may hold them in
    // different lengths. The code below handles a surplus on either side.
    std::vector<Move> moves = SavingGame::getMoves();
    std::vector<int> scores = SavingGame::getScores();
    std::printf("turns: %zu\n", moves.size());
    for (size_t t = 0; t < moves.size(); ++t) {
        std::string text = SavingGame::movesToString({moves[t]});
        text.pop_back(); // the turn's closing ';'
        const char* kind = isPass(moves[t]) ? "pass" : isExchange(moves[t]) ? "exchange" : "placement";
        // A turn past the end of the scores prints "none" instead of reading outside the list.
        std::string score = t < scores.size() ? Utils::intToString(scores[t]) : "none";
        std::printf("  %zu. %-9s %s  score %s\n", t + 1, kind, printable(text).c_str(), score.c_str());
    }
    // The test also guards the unsigned subtraction. Five scores for three moves report 2 beyond
    // the last turn.
    if (scores.size() > moves.size())
        std::printf("  (%zu scores beyond the last turn)\n", scores.size() - moves.size());

    std::vector<Square> letters = SavingGame::getLettersDrawed();
    std::string drawn;
    for (Square s : letters)
        drawn += static_cast<char>(s);
    // The count comes from the list, not from the printed text, which grows when bytes are
    // escaped.
    std::printf("drawn tiles: %zu %s\n", letters.size(), printable(drawn).c_str());
    // Without it a resume draws from a fresh seed: the game goes on, but not as it would have.
    if (!SavingGame::hasRandomState())
        std::printf("generator state: not stored (saved before it was kept)\n");
    else if (std::optional<RandomState> state = SavingGame::getRandomState())
        std::printf("generator state: stored %s\n", state->toText().c_str());
    else
        std::printf("generator state: stored, but not three numbers\n");
    std::printf("could restore: %s\n", yesNo(SavingGame::couldRestoreGame()));
    std::printf("do restore: %s\n", yesNo(SavingGame::doRestoreGame()));

    // The check comes last, so an unsound save has already been shown in full when the reason is
    // printed.
    SavingGame::Verdict verdict = SavingGame::checkSavedGame();
    if (verdict.sound) {
        std::printf("check: sound\n");
        return 0;
    }
    std::printf("check: unsound: %s\n", printable(verdict.reason).c_str());
    return 1;
}

} // namespace

const Command savedCommand = {"saved", "[--home DIR]",
                              "show the saved game in the settings store and whether it can be resumed",
                              runSaved};
