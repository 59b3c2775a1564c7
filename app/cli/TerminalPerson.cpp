/*
 * Lets a person play by typing lines, which are turned into the callbacks and button presses of
 * the game scene. playTurn shows the position, reads a line and passes it to playLine, and repeats
 * until a turn is played or the input ends or says quit. Exchanges and words are checked against
 * the bag, rack and board before the scene is touched, so most refusals leave nothing to undo. A
 * word the game itself turns down is taken back from the board before the next line is read.
 */
#include "TerminalPerson.h"

#include "BoardFile.h"
#include "PersonView.h"
#include "Rules.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"

#include "engine/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Longer lines than any move or exchange are refused whole.
constexpr size_t MAX_LINE = 200;

// Runs of blanks give no empty words, and the carriage return counts as a blank so that lines
// ending in CR LF read the same.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

// The limit of two digits keeps std::stoi in parseCoordinate from throwing on a huge number.
bool isDigits(const std::string& s) {
    return !s.empty() && s.size() <= 2 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "8H" (across) or "H8" (down): the first square; false for anything else.
bool parseCoordinate(const std::string& text, Pos& first, bool& across) {
    if (text.size() < 2) return false;
    std::string number, letter;
    // The last character decides the direction. "8H" is across and "H8" down, and both give row 7
    // and column 7, which is field 112 on a board 15 wide. "HH" is taken as across and then fails
    // because its number is "H"; "0H" fails later with row -1.
    if (std::isalpha(static_cast<unsigned char>(text.back()))) {
        across = true;
        number = text.substr(0, text.size() - 1);
        letter = text.substr(text.size() - 1);
    } else {
        across = false;
        letter = text.substr(0, 1);
        number = text.substr(1);
    }
    if (!isDigits(number) || letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
        return false;
    int row = std::stoi(number) - 1;
    int column = std::toupper(static_cast<unsigned char>(letter[0])) - 'A';
    if (row < 0 || row >= Rules::ysize() || column < 0 || column >= Rules::xsize()) return false;
    first = column + row * Rules::xsize();
    return true;
}

// The slot of a tile of this rack value not taken yet, or -1.
int freeSlot(HumanPlayer& person, char value, const std::vector<int>& taken) {
    // Letters on the rack are matched in lower case and a blank as '*', so callers must convert
    // first. The taken list lets a word with the same letter twice claim two different slots.
    for (int i = 0; i < Rules::maxRackTiles(); ++i)
        if (person.rackTile(i)->userData() == std::string(1, value) &&
            std::find(taken.begin(), taken.end(), i) == taken.end())
            return i;
    return -1;
}

// "C?AT" -> "CaT": a blank typed as ?X is the letter in lower case.
std::string blanksAsLowerCase(const std::string& word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        // The increment consumes the letter after the '?'. A '?' without a letter behind it stays
        // in the word, and layWord then refuses the word.
        if (word[i] == '?' && i + 1 < word.size() && std::isalpha(static_cast<unsigned char>(word[i + 1])))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(word[++i])));
        else
            out += word[i];
    }
    return out;
}

std::string squareName(Pos p) {
    return std::to_string(p / Rules::xsize() + 1) + static_cast<char>('A' + p % Rules::xsize());
}

} // namespace

// playTurn uses the current person without a null test, so it should be called only while this
// returns true. GAME_STATE_NEXT_PLAYER counts as waiting because playTurn presses the button that
// leaves it.
bool TerminalPerson::isWaiting(GameScene& game) {
    if (game.isGameOver() || !game.currentPerson()) return false;
    return game.getState() == GAME_STATE_NORMAL || game.getState() == GAME_STATE_NEXT_PLAYER;
}

bool TerminalPerson::playTurn(GameScene& game) {
    // Two people share the device: this one takes it.
    if (game.getState() == GAME_STATE_NEXT_PLAYER) game.getNextPlayerButton()->item()->activate();
    while (true) {
        // Shown again on each pass, so the position also follows a refused line or a request for
        // help.
        showPosition(game);
        std::optional<std::string> line = readLine();
        if (!line) return false;
        switch (playLine(game, *line)) {
        case Outcome::Played:
            return true;
        case Outcome::Left:
            return false;
        case Outcome::Refused:
            break;
        }
    }
}

std::optional<std::string> TerminalPerson::readLine() {
    std::string line;
    bool tooLong = false;
    int c;
    // An overlong line is read to its end although the surplus is dropped; otherwise its tail
    // would be taken for the next move. c is an int so that EOF differs from every byte.
    while ((c = std::fgetc(in)) != EOF && c != '\n') {
        if (line.size() < MAX_LINE)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    // A last line without a newline is still returned, and the end of input is reported on the
    // next call.
    if (c == EOF && line.empty()) return std::nullopt;
    // A line read here cannot contain a newline, so a lone one can mark the overlong line for
    // playLine.
    return tooLong ? std::string(1, '\n') : line;
}

void TerminalPerson::showPosition(GameScene& game) {
    HumanPlayer& person = *game.currentPerson();
    if (forPerson) {
        std::fputs(personPosition(game).c_str(), out);
        std::fflush(out);
        return;
    }
    std::fputs(boardFileText(*game.getBoard()).c_str(), out);
    std::fprintf(out, "rack %s %s\n", person.name().c_str(), person.letters.c_str());
    std::fflush(out);
}

TerminalPerson::Outcome TerminalPerson::refused(const std::string& reason) {
    std::fprintf(out, forPerson ? "Refused: %s\n" : "refused %s\n", reason.c_str());
    std::fflush(out);
    return Outcome::Refused;
}

TerminalPerson::Outcome TerminalPerson::playLine(GameScene& game, const std::string& line) {
    if (line == "\n") return refused("the line is longer than any move");
    std::vector<std::string> w = words(line);
    if (w.empty()) return refused("an empty line: type COORD WORD, pass, exchange LETTERS or quit");
    if (w[0] == "quit" && w.size() == 1) return Outcome::Left;
    if (w[0] == "help" && w.size() == 1) {
        std::fputs(PLAY_MOVE_HELP, out);
        std::fflush(out);
        // Help plays nothing, and Refused is the outcome that makes playTurn ask again.
        return Outcome::Refused;
    }
    if (w[0] == "pass" && w.size() == 1) return pass(game);
    if (w[0] == "exchange" && w.size() == 2) return exchange(game, w[1]);
    // Any other pair of words is taken as a placement, so "pass now" is refused as not a square.
    // Only the word goes through the blank conversion.
    if (w.size() == 2) return layWord(game, w[0], blanksAsLowerCase(w[1]));
    return refused("not a move: type COORD WORD, pass, exchange LETTERS or quit");
}

TerminalPerson::Outcome TerminalPerson::pass(GameScene& game) {
    // The callback comes first and the popup's yes item second, the same two steps as asking to
    // pass and confirming it.
    game.passCallback(nullptr);
    game.getPassPopup()->yesItem()->activate();
    return Outcome::Played;
}

TerminalPerson::Outcome TerminalPerson::exchange(GameScene& game, const std::string& letters) {
    HumanPlayer& person = *game.currentPerson();
    int left = game.getBag()->nbTilesLeft();
    if (left < Rules::maxRackTiles())
        return refused("the bag holds " + std::to_string(left) + " tiles, fewer than a rack: no exchange");
    if (letters.size() > static_cast<size_t>(Rules::maxRackTiles()))
        return refused("more tiles than a rack holds");
    // All letters are matched to slots before exchange mode is entered, so a tile the rack lacks
    // is refused with the rack untouched. Case does not matter here, unlike in layWord; a blank is
    // typed as '*'.
    std::vector<int> slots;
    for (char c : letters) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c != '*' && (u >= 0x80 || !std::isalpha(u))) return refused(std::string("not a tile: ") + c);
        int slot = freeSlot(person, c == '*' ? '*' : static_cast<char>(std::tolower(u)), slots);
        if (slot < 0)
            return refused(std::string("the rack has no more ") + static_cast<char>(std::toupper(u)));
        slots.push_back(slot);
    }
    game.exchangeCallback(nullptr);
    // The slots are distinct because freeSlot was given those already chosen, so each one is
    // touched once.
    for (int slot : slots)
        person.onExchangeModeSquareTouched(slot);
    game.doExchangeCallback();
    return Outcome::Played;
}

TerminalPerson::Outcome TerminalPerson::layWord(GameScene& game, const std::string& coord,
                                                const std::string& word) {
    Pos first;
    bool across;
    if (!parseCoordinate(coord, first, across)) return refused("not a square: " + coord);
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 0x80 || !std::isalpha(static_cast<unsigned char>(c)))
            return refused("not a word: " + word);
    HumanPlayer& person = *game.currentPerson();
    Board& board = *game.getBoard();
    const int step = across ? 1 : Rules::xsize();

    // Which rack tile goes on which empty square, checked before anything moves.
    struct Drop {
        int slot;
        Pos pos;
        char letter; // upper case; a blank's letter
        bool blank;
    };
    std::vector<Drop> drops;
    std::vector<int> taken;
    Pos p = first;
    for (size_t i = 0; i < word.size(); ++i, p += step) {
        // The first test stops a down word below the last row. The second stops an across word
        // from running on into the next row: with 15 columns, a word starting at field 14 would
        // put its second letter on field 15, which is row 1 and not row 0.
        bool inLine = p < Rules::numFields() && (!across || p / Rules::xsize() == first / Rules::xsize());
        if (!inLine) return refused("the word runs off the board");
        char c = word[i];
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The word is typed in full, including letters already on the board. Such a square must
        // hold the same letter and takes no tile from the rack.
        if (!board.empty(p)) {
            if (board.at(p) != static_cast<Square>(letter))
                return refused("square " + squareName(p) + " holds " + static_cast<char>(board.at(p)) +
                               ", not " + letter);
            continue;
        }
        // Lower case means a blank, whether it came from "?X" or was typed so. "CaT" needs one
        // blank, while "cat" needs one for each empty square it covers.
        bool blank = std::islower(static_cast<unsigned char>(c));
        int slot = freeSlot(person, blank ? '*' : static_cast<char>(std::tolower(c)), taken);
        if (slot < 0)
            return refused(blank ? std::string("the rack has no more blanks")
                                 : std::string("the rack has no more ") + letter);
        taken.push_back(slot);
        drops.push_back({slot, p, letter, blank});
    }
    // Every letter was already on the board, so there is no move to make.
    if (drops.empty()) return refused("the word lays no tile of the rack");

    float side = board.getSquareSize() / board.getScaleFactor();
    for (const Drop& d : drops) {
        engine::Point corner =
            board.getSquareSpritePositionFromCoord(d.pos % Rules::xsize(), d.pos / Rules::xsize());
        // The slots were chosen before the first drop, so this counts on a drop leaving the
        // numbers of the other slots unchanged. The point passed lies half a square from the
        // corner on both axes.
        person.dropOnBoard(d.slot, d.pos, corner + engine::Point(side / 2, -side / 2));
        if (d.blank) {
            // As the person types it into the joker popup, and validates.
            engine::SceneManager::shared().keyboard().insertText(std::string(1, d.letter));
            game.getJokerPopup()->validateItem()->activate();
        }
    }
    // The number of moves is noted before the callback, because its growth is the sign that the
    // turn was taken.
    size_t recorded = game.moves.size();
    game.playTurnCallback(nullptr);
    if (MessagePopup* popup = game.getMessagePopup()) {
        // The message is copied before the popup is closed, so it does not depend on the popup
        // afterwards. The tiles then go back to the rack, so that the next line starts from a full
        // rack and a board without them.
        std::string message = popup->message();
        popup->okItem()->activate();
        person.getAllSquaresBackFromBoard();
        return refused(message);
    }
    // No popup alone does not prove success. Without a new recorded move the line is refused and
    // the person is asked again.
    return game.moves.size() > recorded ? Outcome::Played : refused("the game took no move");
}
