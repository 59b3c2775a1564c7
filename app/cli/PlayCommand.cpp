// lexora-cli play: a whole game through the real game screen on the headless back
// end. The clock is advanced by hand, a second per step (a computer's pause), so
// a game takes as long as its moves take to find; the game is saved after every
// turn by the real save, and --resume goes through the real restore.
#include "Commands.h"

#include "ArgParser.h"
#include "Constants.h"
#include "GameFiles.h"
#include "LexiconRows.h"
#include "PersonView.h"
#include "PlayReport.h"
#include "PlaySeats.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "TerminalPerson.h"
#include "common/Resource.h"
#include "play/GameScene.h"

#include "engine/AppDelegate.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessView.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "lexora-cli: %s\n", message.c_str());
    return status;
}

// A whole decimal number (an optional '-' when `negative`), nothing else.
bool parseWhole(const std::string& text, bool negative, long& out) {
    size_t start = negative && !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= start || text.size() - start > 12) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    out = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// Quiet unless something goes wrong: the game's log lines go to stderr only
// when they say why a game could not be set up or saved, or why the lexicon is
// read from the shipped file.
void gameLog(const char* tag, const char* line) {
    const std::string from = tag;
    if (from == "GameScene" || from == "Lexicon") std::fprintf(stderr, "lexora-cli: %s\n", line);
}

// The game screen on a headless window, driven until the report is done.
int playGame(GameOptions options, int turnLimit) {
    engine::HeadlessView view(engine::Size(320, 480));
    engine::SceneManager& manager = engine::SceneManager::shared();
    manager.attachView(&view);
    tagResource resource = chooseResource();
    engine::setResourceDirectory(resource.directory);
    manager.setContentScaleFactor(resource.size.width / 320);
    engine::setLogSink(gameLog);

    // A person at a terminal reads the game in words; a pipe gets the machine format.
    const bool forPerson = isatty(STDIN_FILENO) != 0;
    PlayReport report(stdout, turnLimit, options.resume, forPerson);
    options.observer = &report;
    manager.runWithScene(GameScene::scene(options));
    view.advance(0); // the scene's first frame runs no calls
    view.advance(0); // the set-up, and the first turns
    GameScene* game = GameScene::getInstance();
    if (!game || !game->isLoaded()) return fail(1, "the game could not be set up");
    // A computer's move is followed by a second's pause: one step per turn. A
    // person plays from the standard input; leaving keeps the game saved.
    TerminalPerson person(stdin, stdout, forPerson);
    while (!report.finished()) {
        if (!TerminalPerson::isWaiting(*game))
            view.advance(1.0f);
        else if (!person.playTurn(*game))
            break;
    }
    engine::setLogSink(nullptr);
    if (report.stoppedBySave())
        return fail(1, "the game stopped: " + engine::SettingsStore::shared().path() +
                           " does not take it (the turns printed are the ones saved)");
    return 0;
}

int runPlay(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--home", "--seed", "--lexicon", "--layout", "--seats", "--turns", "--language"},
                     {"--resume"});
    if (parser.failed()) return EXIT_USAGE;
    std::optional<std::string> language;
    if (parser.value("--language")) {
        language = parser.choice("--language", LANGUAGE_CODES, "", "language");
        if (!language) return EXIT_USAGE;
    }

    long seed = 0, turns = -1;
    std::optional<std::string> seedText = parser.value("--seed"), turnsText = parser.value("--turns");
    if (seedText && !parseWhole(*seedText, true, seed))
        return fail(EXIT_USAGE, "--seed wants a whole number");
    if (turnsText && !parseWhole(*turnsText, false, turns))
        return fail(EXIT_USAGE, "--turns wants a whole number of turns");
    const bool resume = parser.flag("--resume");
    if (resume && (parser.value("--seats") || parser.value("--lexicon") || parser.value("--layout")))
        return fail(EXIT_USAGE, "--resume plays the saved game: it takes no --seats, --lexicon or --layout");

    if (std::optional<std::string> home = parser.value("--home")) {
        std::error_code ec;
        // A resume reads a game that is there or says there is none: it makes no home.
        if (resume && !home->empty() && !std::filesystem::exists(*home, ec))
            return fail(1, "no game to resume in " + *home);
        if (!home->empty()) std::filesystem::create_directories(*home, ec);
        if (home->empty() || !std::filesystem::is_directory(*home, ec))
            return fail(EXIT_USAGE, "--home " + *home + " is not a directory that can be made");
        setenv("LEXORA_HOME", home->c_str(), 1);
    }

    // The window's first start, once the command line is known to be good: the
    // desktop's language stored when none is, and, for a game from the set-up,
    // the set-up that language starts from.
    const std::string deviceLanguage = engine::AppDelegate::deviceLanguageCode();

    GameOptions options;
    if (seedText) options.seed = seed;
    std::string lexicon, layout;
    if (resume) {
        std::error_code ec;
        const std::string directory = engine::writableDirectory();
        if (!std::filesystem::exists(directory + engine::SettingsStore::FILE_NAME, ec))
            return fail(1, "no game to resume in " + directory);
        if (!SavingGame::couldRestoreGame()) return fail(1, "no game to resume in " + engine::writablePath());
        SavingGame::Verdict verdict = SavingGame::checkSavedGame();
        if (!verdict.sound) return fail(1, "the saved game cannot be resumed: " + verdict.reason);
        if (std::optional<SeatProblem> problem = checkPlayableSeats(SavingGame::getPlayers()))
            return fail(problem->status, problem->message);
        lexicon = SavingGame::getDictionnaryFile();
        layout = SavingGame::getLayoutStyleFile();
        options.resume = true;
    } else {
        std::optional<std::string> lexiconChoice = parser.choice(
            "--lexicon", DICTIONNARY_FILES, SavingParam::setUpLexiconFile(deviceLanguage), "lexicon");
        if (!lexiconChoice) return EXIT_USAGE;
        std::optional<std::string> layoutChoice =
            parser.choice("--layout", BOARD_STYLE_FILES, SavingParam::getBoardStyleFile(), "layout");
        if (!layoutChoice) return EXIT_USAGE;
        lexicon = *lexiconChoice;
        layout = *layoutChoice;
        std::vector<SavedPlayerStruct> seats;
        if (std::optional<std::string> list = parser.value("--seats")) {
            std::optional<SeatProblem> problem;
            seats = parseSeats(*list, lexicon, problem);
            if (problem) return fail(problem->status, problem->message);
        } else {
            // As the set-up screen left them (or a first start makes them): the
            // seats cut to the number chosen.
            SavingParam::settleLanguage(deviceLanguage);
            SavingParam::settleSetUp();
            std::string refused;
            seats = SavingParam::getPlayersForGame(refused);
            if (!refused.empty())
                std::fprintf(stderr,
                             "lexora-cli: the stored seats cannot be played (%s); the default seats play\n",
                             refused.c_str());
            if (std::optional<SeatProblem> problem = checkPlayableSeats(seats))
                return fail(problem->status, problem->message + " (set the seats up, or give --seats)");
            for (SavedPlayerStruct& seat : seats)
                seat.dictionary = lexicon + ".trie";
        }
        options.setup = GameSetup{seats, lexicon, layout};
    }
    if (!loadRulesFor(lexicon, layout) || !lexiconAvailable(lexicon + ".trie")) return 1;
    SavingParam::settleLanguage(deviceLanguage);
    if (language) SavingParam::setRunLanguage(*language);
    return playGame(options, static_cast<int>(std::min<long>(turns, 1000000)));
}

} // namespace

const Command playCommand = {
    "play",
    "[--home DIR] [--seed N] [--lexicon " LEXORA_LEXICON_NAMES "] [--layout classic|original] [--seats LIST] "
    "[--turns K] [--language fr|en] [--resume]",
    "play a game through the game screen with no window, from the set-up the window would start (LIST: "
    "bot:LEVEL[:NAME], LEVEL 0 to 6, or person[:NAME], 2 to 5 seats; a person's moves are read from the "
    "standard input)",
    runPlay, PLAY_MOVE_HELP};
