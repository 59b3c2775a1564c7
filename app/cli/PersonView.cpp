/*
 * Builds the text a person at a terminal reads during a game, and prints nothing itself. There are
 * two separate paths: personLine rewords one line of the machine format, going by its first word
 * and number of fields, while personPosition reads the live game and draws the board, scores and
 * rack. The second needs the rule tables loaded and a person whose turn it is, since it uses both
 * without a check.
 */
#include "PersonView.h"

#include "MoveText.h"
#include "Player.h"
#include "Rules.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"

#include <sstream>
#include <vector>

// The legend at the end has to agree with the marks premiumMark returns and with the brackets and
// lower case personPosition draws.
const char* const PLAY_MOVE_HELP =
    "Type one of these at the prompt:\n"
    "  COORD WORD        lay a word: the whole word, with the letters already on the board\n"
    "                    8H CAT  starts at row 8, column H and goes across\n"
    "                    H8 CAT  starts at column H, row 8 and goes down\n"
    "                    a blank in lower case or as ?X: 8H CaT or 8H C?AT (the blank is an A)\n"
    "  pass              pass the turn\n"
    "  exchange LETTERS  give tiles back and draw as many (a blank as *), e.g. exchange QV*\n"
    "  help              show this\n"
    "  quit              leave; the game is saved and `lexora-cli play --resume` goes on\n"
    "On the board: = triple word, - double word, \" triple letter, ' double letter, * the start square;\n"
    "a blank's letter is in lower case, and the last move's tiles are between brackets; on the rack\n"
    "a blank is *.\n";

namespace {

// Runs of white space count as one separator, so no field is ever empty; a blank line gives no
// fields.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        f.push_back(w);
    return f;
}

// Joins the fields from `from` up to but not including `to`; an empty range gives an empty text.
std::string joined(const std::vector<std::string>& f, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i)
        text += (text.empty() ? "" : " ") + f[i];
    return text;
}

// Word premiums are tested before letter ones. The start square shows '*' when it doubles the word
// or has no premium; with any other premium it shows that premium's mark.
char premiumMark(Pos p) {
    if (Rules::wordMultiplier(p) >= 3) return '=';
    if (Rules::wordMultiplier(p) == 2) return p == Rules::startPos() ? '*' : '-';
    if (Rules::letterMultiplier(p) >= 3) return '"';
    if (Rules::letterMultiplier(p) == 2) return '\'';
    return p == Rules::startPos() ? '*' : '.';
}

} // namespace

// Each branch checks the number of fields before it indexes them; a line that fits none comes back
// unchanged.
std::string personLine(const std::string& machineLine) {
    std::vector<std::string> f = fields(machineLine);
    if (f.empty()) return machineLine;
    const std::string& kind = f[0];
    if (kind == "seats") {
        std::string text = "Seats in play order:";
        for (size_t i = 1; i < f.size(); ++i) {
            std::vector<std::string> parts;
            std::stringstream in(f[i]);
            for (std::string part; std::getline(in, part, ':');)
                parts.push_back(part);
            // A seat is three parts split at colons: "Max:Bot:3" becomes "Max (computer, strength
            // 3)". Anything else is left out.
            if (parts.size() != 3) continue;
            const bool computer = parts[1] == "Bot";
            text += (i > 1 ? ", " : " ") + parts[0] +
                    (computer ? " (computer, strength " + parts[2] + ")" : " (person)");
        }
        return text;
    }
    if (kind == "lexicon" && f.size() == 3) return "Lexicon " + f[1] + ", " + f[2] + " board";
    if (kind == "resumed" && f.size() == 3) return "The saved game goes on after " + f[1] + " turns";
    // The move takes a varying number of fields, so score and total are counted from the end:
    // "turn 3 Max ABC 8H CAT 10 52" gives "Turn 3: Max plays 8H CAT for 10 (total 52)". Field 3 is
    // not shown, and an exchange tells only how many letters went back.
    if (kind == "turn" && f.size() >= 7) {
        const std::string move = joined(f, 4, f.size() - 2);
        std::string what = move == "pass" ? "passes"
                           : move.rfind("exchange", 0) == 0
                               ? "exchanges " + std::to_string(f[5].size()) + " tiles"
                               : "plays " + move + " for " + f[f.size() - 2];
        return "Turn " + f[1] + ": " + f[2] + " " + what + " (total " + f.back() + ")";
    }
    if (kind == "end" && f.size() == 4)
        return "End of the game: " + f[1] + (f[2][0] == '-' ? " loses " + f[2].substr(1) : " gains " + f[2]) +
               " (total " + f[3] + ")";
    if (kind == "rank" && f.size() == 4) return f[1] + ". " + f[2] + " " + f[3];
    // Cuts "refused" and the blank after it, 8 characters, from the original line, which keeps the
    // reason's own spacing.
    if (kind == "refused" && f.size() >= 2) return "Refused: " + machineLine.substr(8);
    return machineLine;
}

std::string personPosition(GameScene& game) {
    const Board& board = *game.getBoard();
    // The last placement's squares, shown between brackets.
    std::vector<bool> last(static_cast<size_t>(Rules::numFields()), false);
    std::string lastText = "none yet";
    if (!game.moves.empty()) {
        const Move& move = game.moves.back();
        // The position is an index into `last`, so a tile with a negative one must be skipped.
        for (const Put& put : move)
            if (put.pos() >= 0) last[put.pos()] = true;
        const size_t seats = game.getPlayers().size();
        // Moves are matched to seats in rotation from the first: after 5 moves with 3 seats, (5 -
        // 1) % 3 = 1 is the second seat.
        const Player& mover = *game.getPlayers()[(game.moves.size() - 1) % seats];
        lastText = mover.name() + " " + moveText(board, move);
        if (!isPass(move) && !isExchange(move)) lastText += " for " + std::to_string(game.scores.back());
        // An exchange's letters are the mover's own business.
        if (isExchange(move))
            lastText = mover.name() + " exchanged " + std::to_string(move.size()) + " tiles";
    }
    // Four blanks match the width of the "%3d " row label, and every square is three characters
    // wide, so the letters stand over their columns.
    std::string text = "\n    ";
    for (int x = 0; x < Rules::xsize(); ++x)
        text += std::string(" ") + static_cast<char>('A' + x) + " ";
    text += '\n';
    for (int y = 0; y < Rules::ysize(); ++y) {
        char number[16];
        std::snprintf(number, sizeof number, "%3d ", y + 1);
        text += number;
        for (int x = 0; x < Rules::xsize(); ++x) {
            // Squares are numbered row by row: on a board 15 wide, 8H is 7 + 7 * 15 = 112.
            const Pos p = x + y * Rules::xsize();
            if (board.empty(p)) {
                text += std::string(" ") + premiumMark(p) + " ";
                continue;
            }
            char c = static_cast<char>(board.at(p));
            // The cast is needed because tolower is undefined for a negative char.
            if (board.isJoker(p)) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The brackets take the place of the blanks around a letter, so the columns stay
            // aligned.
            text += last[p] ? std::string("[") + c + "]" : std::string(" ") + c + " ";
        }
        text += std::to_string(y + 1) + "\n";
    }
    text += "    ";
    for (int x = 0; x < Rules::xsize(); ++x)
        text += std::string(" ") + static_cast<char>('A' + x) + " ";
    text += "\n\nLast move: " + lastText + "\nScores:";
    HumanPlayer& person = *game.currentPerson();
    // The seat to play is recognised by its address, not by its name.
    for (Player* p : game.getPlayers())
        text += "  " + p->name() + " " + std::to_string(p->score) + (p == &person ? " (to play)" : "");
    text += "\nBag: " + std::to_string(game.getBag()->nbTilesLeft()) + " tiles\nRack:";
    for (char c : person.letters)
        text += std::string(" ") + c;
    // No newline follows, so the move is typed on the prompt's own line.
    text += "\n" + person.name() + ", your move (help for help)> ";
    return text;
}
