/*
 * Finds the one game a command works on and loads the rules and layout that belong to it.
 * useHome() runs first, so that LEXORA_HOME is set when the writable directory is looked up.
 * chooseGame() then checks the number, makes sure a store exists, and turns to the game in
 * progress or to the archive.
 */
#include "GameChoice.h"

#include "Command.h"
#include "GameArchive.h"
#include "GameFiles.h"
#include "SavingGame.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

bool useHome(const ArgParser& parser) {
    if (std::optional<std::string> home = parser.value("--home")) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*home, ec)) {
            std::fprintf(stderr, "lexora-cli: not a directory: %s\n", home->c_str());
            return false;
        }
        // The last argument overwrites a value already in the environment, so --home wins.
        setenv("LEXORA_HOME", home->c_str(), 1);
    }
    return homeUsable();
}

bool storeExists() {
    std::error_code ec;
    return std::filesystem::exists(engine::writablePath() + engine::SettingsStore::FILE_NAME, ec);
}

namespace {

// Lets each failure in chooseGame() print, set the status and return nothing in one statement.
std::optional<PlayedGame> none(int& status, int code, const std::string& message) {
    std::fprintf(stderr, "lexora-cli: %s\n", message.c_str());
    status = code;
    return std::nullopt;
}

} // namespace

std::optional<PlayedGame> chooseGame(const ArgParser& parser, int& status) {
    std::optional<std::string> numberText = parser.value("--game");
    int number = 0;
    if (numberText) {
        const std::string& t = *numberText;
        // Four digits at most keep atoi() within range. "0" passes this test but is refused by the
        // next one, as "12a" is with number still 0.
        bool digits = !t.empty() && t.size() <= 4 && t.find_first_not_of("0123456789") == std::string::npos;
        if (digits) number = std::atoi(t.c_str());
        if (number < 1) return none(status, EXIT_USAGE, "--game wants the number of a game that games lists");
    }
    const std::string where = engine::writablePath();
    // Asked before SavingGame and GameArchive are touched, so that merely looking does not create
    // a store.
    if (!storeExists()) return none(status, 1, "no game in " + where);

    std::optional<PlayedGame> game;
    if (!numberText && SavingGame::couldRestoreGame()) {
        SavingGame::Verdict verdict = SavingGame::checkSavedGame();
        // A damaged game in progress ends the search; falling back to the archive would silently
        // answer with a different game.
        if (!verdict.sound) return none(status, 1, "the game in progress cannot be read: " + verdict.reason);
        const std::string lexicon = SavingGame::getDictionnaryFile(),
                          layout = SavingGame::getLayoutStyleFile();
        if (!loadRulesFor(lexicon, layout)) return none(status, 1, "the game's files are missing");
        game = playedGameFromLog(SavingGame::getMoves(), SavingGame::getLettersDrawed(),
                                 SavingGame::getPlayers(), SavingGame::getScores(), lexicon, layout);
        return game;
    }
    std::vector<PlayedGame> games = GameArchive::games();
    if (games.empty()) return none(status, 1, "no game in progress and no finished game in " + where);
    if (number > static_cast<int>(games.size()))
        return none(status, 1,
                    "no game " + *numberText + ": the archive in " + where + " holds " +
                        std::to_string(games.size()));
    // Without --game number is 0 and the newest game is taken, the same as for 1; --game 3 gives
    // index 2.
    game = games[number > 0 ? number - 1 : 0];
    if (!loadRulesFor(game->lexicon, game->layout)) {
        // loadRulesFor() has printed its own message, so none() is not used here.
        status = 1;
        return std::nullopt;
    }
    return game;
}
