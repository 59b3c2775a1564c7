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
#include "Rules.h"
#include "StudyPosition.h"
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

// The usual notation: across, the row number then the column letter of the first
// square ("8H"); down, the column letter then the row number ("H8").
std::string coordinate(Pos first, bool across) {
    std::string row = std::to_string(first / Rules::xsize() + 1);
    std::string col(1, static_cast<char>('A' + first % Rules::xsize()));
    return across ? row + col : col + row;
}

struct Listed {
    std::string coord;
    std::string word;
    int score;
};

// The main word of a placement, read on the board with the new tiles: every
// blank in lower case, whether it was there before or is laid now.
Listed describe(const BoardModel& board, const Move& move, bool across, int score) {
    const int step = across ? 1 : Rules::xsize();
    auto inLine = [&](Pos from, Pos to) {
        return to >= 0 && to < Rules::numFields() &&
               (!across || to / Rules::xsize() == from / Rules::xsize());
    };
    auto laidAt = [&](Pos p) -> const Put* {
        for (const Put& put : move)
            if (put.pos() == p) return &put;
        return nullptr;
    };
    auto filled = [&](Pos p) { return laidAt(p) || !board.empty(p); };
    Pos first = std::min_element(move.begin(), move.end())->pos();
    while (inLine(first, first - step) && filled(first - step))
        first -= step;
    std::string word;
    for (Pos p = first;; p += step) {
        const Put* put = laidAt(p);
        char c = static_cast<char>(put ? put->tile() : board.at(p));
        bool blank = put ? put->joker : board.isJoker(p);
        word += blank ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
        if (!inLine(p, p + step) || !filled(p + step)) break;
    }
    return {coordinate(first, across), word, score};
}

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

// A single tile is across when it has a neighbour in its row, as the study list shows it.
bool isAcross(const BoardModel& board, const Move& move) {
    if (move.size() > 1) return move[0].pos() / Rules::xsize() == move[1].pos() / Rules::xsize();
    Pos p = move[0].pos();
    int col = p % Rules::xsize();
    return (col > 0 && !board.empty(p - 1)) || (col < Rules::xsize() - 1 && !board.empty(p + 1));
}

int runMoves(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--lexicon", "--layout", "--board", "--rack", "--level"});
    if (parser.failed()) return EXIT_USAGE;
    std::optional<std::string> lexiconChoice =
        parser.choice("--lexicon", DICTIONNARY_FILES, "us_owl2", "lexicon");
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
        if (levelText->size() != 1 || (*levelText)[0] < '0' || (*levelText)[0] > '4') {
            std::fprintf(stderr, "lexora-cli: level %s is not a strength from 0 to 4\n", levelText->c_str());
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
    if (!tiles.empty())
        for (const std::string& warning : boardWarnings(tiles, fileName, boardShown))
            std::fprintf(stderr, "lexora-cli: warning: %s\n", warning.c_str());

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
    "moves", "[--lexicon NAME] [--layout classic|original] [--board FILE|-] --rack LETTERS [--level 0-4]",
    "list every placement of a rack with its score, best first (default us_owl2, classic)", runMoves};
