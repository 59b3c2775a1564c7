// lexora-cli moves: every placement the computer player finds for a rack on a
// position, with its score, and optionally the move a given strength plays. It
// runs the game's own generator and scoring, so what it lists is what a bot
// weighs during a game.
#include "Commands.h"

#include "ArgParser.h"
#include "BoardFile.h"
#include "Bot.h"
#include "Constants.h"
#include "GameFiles.h"
#include "LeaveValues.h"
#include "MoveText.h"
#include "Rules.h"
#include "StudyPosition.h"
#include "Trie.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the distinct placements: the across pass comes first, so a single
// tile that makes words both ways keeps its across listing.
struct Collector : CandidateListener {
    explicit Collector(const BoardModel& board) : board(board) {}
    void candidate(const Move& scanned, bool vertical, int score) override {
        Move move;
        for (const Put& put : scanned)
            move.push_back(Put(vertical ? Bot::rotatedPos(put.pos()) : put.pos(), put.tile(), put.joker));
        std::sort(move.begin(), move.end());
        std::string key;
        for (const Put& put : move)
            key += std::to_string(put.pos()) + (put.joker ? "*" : ":") + static_cast<char>(put.tile()) + ' ';
        if (!found.count(key)) found.emplace(key, describe(board, move, !vertical, score));
    }
    const BoardModel& board;
    std::map<std::string, Listed> found;
};

int runMoves(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--lexicon", "--layout", "--board", "--rack", "--level"});
    if (parser.failed()) return EXIT_USAGE;
    std::optional<std::string> lexiconChoice =
        parser.choice("--lexicon", DICTIONNARY_FILES, setUpLexicon(), "lexicon");
    if (!lexiconChoice) return EXIT_USAGE;
    std::optional<std::string> layoutChoice =
        parser.choice("--layout", BOARD_STYLE_FILES, "classic", "layout");
    if (!layoutChoice) return EXIT_USAGE;
    const std::string& lexicon = *lexiconChoice;
    const std::string& layout = *layoutChoice;
    std::optional<std::string> rackText = parser.value("--rack");
    if (!rackText) {
        std::fprintf(stderr, "lexora-cli: moves needs --rack LETTERS\n");
        return EXIT_USAGE;
    }
    int level = -1;
    if (std::optional<std::string> levelText = parser.value("--level")) {
        if (levelText->size() != 1 || !Bot::isStrength((*levelText)[0] - '0')) {
            std::fprintf(stderr, "lexora-cli: level %s is not a strength from 0 to 6\n", levelText->c_str());
            return EXIT_USAGE;
        }
        level = (*levelText)[0] - '0';
    }

    if (!homeUsable()) return EXIT_USAGE;
    if (!loadRulesFor(lexicon, layout)) return 1;
    std::string rack;
    if (!readRack(*rackText, rack)) return EXIT_USAGE;

    Move tiles;
    std::optional<std::string> boardName = parser.value("--board");
    std::string boardShown = boardName && *boardName == "-" ? "stdin" : boardName.value_or("");
    if (boardName) {
        std::string text;
        std::string error;
        if (!readBoardFile(*boardName, text, error) || !parseBoard(text, boardShown, tiles, error)) {
            std::fprintf(stderr, "lexora-cli: %s\n", error.c_str());
            return 1;
        }
        // In a game the first move covers the start square; a board with tiles
        // elsewhere only is no position a game can reach, and its "legal" moves
        // would not be a person's.
        bool startCovered = false;
        for (const Put& put : tiles)
            startCovered = startCovered || put.pos() == Rules::startPos();
        if (!tiles.empty() && !startCovered) {
            std::fprintf(stderr, "lexora-cli: %s: the start square %s is empty but the board is not\n",
                         boardShown.c_str(), coordinate(Rules::startPos(), true).c_str());
            return 1;
        }
        if (!rackFitsBoard(*rackText, rack, tiles)) return EXIT_USAGE;
    }

    std::string fileName = lexicon + ".trie";
    if (!lexiconAvailable(fileName)) return 1;
    if (!tiles.empty()) {
        Trie lexiconFile(fileName);
        for (const std::string& warning : boardWarnings(tiles, lexiconFile, fileName, boardShown))
            std::fprintf(stderr, "lexora-cli: warning: %s\n", warning.c_str());
    }

    std::string problem;
    if (level == Bot::CHAMPION && !LeaveValues::forLexicon(lexicon, problem)) {
        std::fprintf(stderr, "lexora-cli: %s\n", problem.c_str());
        return 1;
    }
    // The bag is not known here: the Expert and the Champion neither exchange nor play their end game.
    Bot bot("moves", fileName, level < 0 ? 0 : level);
    BoardModel board;
    if (!tiles.empty()) {
        bot.apply(tiles);
        board.apply(tiles);
    }
    bot.letters = rack;
    Collector collector(board);
    bot.generateCandidates(&collector);

    std::vector<Listed> list;
    for (const auto& [key, listed] : collector.found)
        list.push_back(listed);
    std::sort(list.begin(), list.end(), [](const Listed& a, const Listed& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.coord != b.coord) return a.coord < b.coord;
        return a.word < b.word;
    });
    for (const Listed& l : list)
        std::printf("%s %s %d\n", l.coord.c_str(), l.word.c_str(), l.score);
    std::printf("%zu moves\n", list.size());

    if (level >= 0) {
        Move move = bot.getMove();
        if (move.empty()) {
            std::printf("level %d passes\n", level);
        } else {
            Listed played = describe(board, move, isAcross(board, move), bot.getScoreMove());
            std::printf("level %d plays %s %s %d\n", level, played.coord.c_str(), played.word.c_str(),
                        played.score);
        }
    }
    return 0;
}

} // namespace

const Command movesCommand = {
    "moves", "[--lexicon NAME] [--layout classic|original] [--board FILE|-] --rack LETTERS [--level 0-6]",
    "list every placement of a rack with its score, best first (default: the set-up's lexicon, as play; "
    "classic)",
    runMoves};
