/*
 * Writes a played game as GCG text: header lines for the players and lexicon, one line per turn,
 * then the end adjustments. Turns are written in order against a board that is brought forward
 * after each placement, because a placement's notation depends on which squares were filled before
 * it. Scores and totals are copied from the game, not worked out again.
 */
#include "GcgText.h"

#include "BoardModel.h"
#include "MoveText.h"
#include "Rules.h"

#include <algorithm>
#include <cctype>

namespace {

std::string gcgTiles(const std::string& tiles) {
    std::string out;
    for (char c : tiles)
        out += c == '*' ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The main word with the squares that held a tile before the move as '.'.
std::string gcgPlacement(const BoardModel& before, const Move& move) {
    const bool across = isAcross(before, move);
    Listed listed = describe(before, move, across, 0);
    std::string word;
    Pos first = std::min_element(move.begin(), move.end())->pos();
    const int step = across ? 1 : Rules::xsize();
    // describe starts the word at the first filled square before the move's first tile.
    Pos p = first;
    while (true) {
        Pos q = p - step;
        // Going back across must not cross into the row above: on a board 15 wide, 15 to 14 would
        // leave row 1 for row 0.
        bool inLine = q >= 0 && (!across || q / Rules::xsize() == p / Rules::xsize());
        if (!inLine || before.empty(q)) break;
        p = q;
    }
    for (char c : listed.word) {
        // `before` must not hold the move yet, or its own tiles would also turn into dots.
        word += before.empty(p) ? c : '.';
        p += step;
    }
    return listed.coord + " " + word;
}

std::string signedNumber(int n) {
    // Zero is written "+0"; a negative number brings its own minus sign.
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

} // namespace

std::string gcgLexiconName(const std::string& lexicon) {
    // Without an underscore, find gives npos, and adding 1 wraps to 0, so the whole name is kept.
    std::string code = lexicon.substr(lexicon.find('_') + 1);
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string gcgText(const PlayedGame& game) {
    std::string text = "#character-encoding UTF-8\n";
    for (size_t i = 0; i < game.seats.size(); ++i)
        text +=
            "#player" + std::to_string(i + 1) + " " + game.seats[i].name + " " + game.seats[i].name + "\n";
    text += "#lexicon " + gcgLexiconName(game.lexicon) + "\n";
    BoardModel board;
    for (const PlayedTurn& turn : game.turns) {
        text += ">" + game.seats[turn.seat].name + ": " + gcgTiles(turn.rack) + " ";
        if (isPass(turn.move)) {
            text += "-";
        } else if (isExchange(turn.move)) {
            std::string given;
            for (const Put& put : turn.move)
                given += static_cast<char>(put.tile());
            text += "-" + gcgTiles(given);
        } else {
            text += gcgPlacement(board, turn.move);
            // Applied only after the text is made, ready for the next turn's notation.
            board.apply(turn.move);
        }
        text += " " + signedNumber(turn.score) + " " + std::to_string(turn.total) + "\n";
    }
    for (const EndAdjustment& end : game.ends)
        text += ">" + game.seats[end.seat].name + ": (" + gcgTiles(end.rack) + ") " +
                signedNumber(end.points) + " " + std::to_string(end.total) + "\n";
    return text;
}
