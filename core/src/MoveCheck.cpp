/*
 * Decides whether tiles laid on a board form a legal move, and what it scores. The constructor
 * lays the tiles on an overlay, so that tileAt can read board and move as one position while the
 * board itself still tells old tiles from new. check() clears the earlier results and runs
 * firstFailure, which tests the geometry first, then collects and scores the words and looks them
 * up. The first rule broken becomes the verdict; the accepted tiles and the full rack bonus are
 * set only when none is.
 */
#include "MoveCheck.h"

#include "Rules.h"
#include "Trie.h"

#include <algorithm>
#include <cctype>
#include <set>

MoveCheck::MoveCheck(const BoardModel& board, const std::vector<Put>& placed, const Trie* lexicon)
    : board(board), lexicon(lexicon), overlay(Rules::numFields(), 0), overlayBlank(Rules::numFields(), 0) {
    // Upper case makes a blank's letter spell words like any other tile; the joker flag still
    // marks it as a blank.
    for (const Put& put : placed)
        placedTiles.push_back(Put(put.pos(), static_cast<Square>(std::toupper(put.tile())), put.joker));
    std::stable_sort(placedTiles.begin(), placedTiles.end(),
                     [](const Put& a, const Put& b) { return a.pos() < b.pos(); });
    for (const Put& put : placedTiles) {
        sorted.push_back(put.pos());
        // A tile off the board or on a square already used stays in `sorted`, where firstFailure
        // finds it, but never reaches the overlay. Of two tiles on one square, the first given is
        // kept.
        if (onBoard(put.pos()) && !overlay[put.pos()]) {
            overlay[put.pos()] = put.tile();
            overlayBlank[put.pos()] = put.joker;
        }
    }
}

// None, OffBoard and SquareTaken have no message key and give an empty string, so a caller must be
// ready for one; logLineOf has a line for each of them.
const char* MoveCheck::messageKeyOf(Failure f) {
    switch (f) {
    case Failure::NoTile:
        return "human.player.one.letter";
    case Failure::NotAligned:
        return "human.player.letters.must.aligned";
    case Failure::Gap:
        return "human.player.letters.spaces";
    case Failure::OffStar:
        return "human.player.star.position";
    case Failure::NotLinked:
        return "human.player.link.letters";
    case Failure::UnknownWord:
        return "human.player.word.not.exist.format";
    case Failure::None:
    case Failure::OffBoard:
    case Failure::SquareTaken:
        break;
    }
    return "";
}

const char* MoveCheck::logLineOf(Failure f) {
    switch (f) {
    case Failure::None:
        return "The move is valid";
    case Failure::OffBoard:
        return "A tile lies off the board";
    case Failure::SquareTaken:
        return "A tile lies on a square that already holds one";
    case Failure::NoTile:
        return "You must play at least one letter";
    case Failure::NotAligned:
        return "Letters have to be aligned";
    case Failure::Gap:
        return "There is an empty space in letters you put";
    case Failure::OffStar:
        return "You have to put a letter on the star position";
    case Failure::NotLinked:
        return "You have to link your letters with the rest of the letters put on the board";
    case Failure::UnknownWord:
        return "At least one word is incorrect";
    }
    return "";
}

bool MoveCheck::onBoard(Pos p) const {
    return p >= 0 && p < Rules::numFields();
}

bool MoveCheck::isPlaced(Pos p) const {
    return onBoard(p) && overlay[p] != 0;
}

Square MoveCheck::tileAt(Pos p) const {
    if (!onBoard(p)) return 0;
    // A tile already on the board wins over one placed on the same square.
    return board.empty(p) ? overlay[p] : board.at(p);
}

bool MoveCheck::isBlankAt(Pos p) const {
    return board.empty(p) ? overlayBlank[p] != 0 : board.isJoker(p);
}

// Positions run on from row to row, so being on the board is not enough: on a board 15 wide, 14 +
// 1 is a valid square but begins the next row.
bool MoveCheck::stepStaysInLine(Pos p, Direction direction) const {
    const Pos q = p + direction;
    if (!onBoard(q)) return false;
    // Across, a step must stay in the row; down, any step on the board stays in the column.
    return (direction == Rules::right() || direction == Rules::left())
               ? q / Rules::xsize() == p / Rules::xsize()
               : true;
}

bool MoveCheck::fullRack() const {
    return static_cast<int>(placedTiles.size()) == Rules::maxRackTiles();
}

Direction MoveCheck::getSquaresDirection() const {
    if (sorted.empty()) return Rules::null();
    const int width = Rules::xsize();
    bool oneRow = true;
    bool oneColumn = true;
    for (Pos p : sorted) {
        oneRow = oneRow && p / width == sorted.front() / width;
        oneColumn = oneColumn && p % width == sorted.front() % width;
    }
    // A single tile is both in one row and in one column and counts as across; getAllWordsToCheck
    // tries both directions anyway.
    return oneRow ? Rules::right() : oneColumn ? Rules::down() : Rules::null();
}

bool MoveCheck::isEmptySpaceInLettersPlayed(Direction direction) const {
    // Needs at least one tile and the direction they are aligned in; otherwise the steps could
    // miss the last square. Tiles already on the board fill gaps: placing at 3 and 5 is fine when
    // 4 is taken.
    for (Pos p = sorted.front(); p < sorted.back(); p += direction)
        if (!tileAt(p + direction)) return true;
    return false;
}

bool MoveCheck::isPlayerStartOnStar() const {
    return std::find(sorted.begin(), sorted.end(), Rules::startPos()) != sorted.end();
}

bool MoveCheck::isBoardEmptyNextToPos(Pos p) const {
    for (Direction d : {Rules::right(), Rules::left(), Rules::down(), Rules::up()})
        if (stepStaysInLine(p, d) && !board.empty(p + d)) return false;
    return true;
}

bool MoveCheck::isPlayersLettersLinkedWithPlay() const {
    return std::any_of(sorted.begin(), sorted.end(), [&](Pos p) { return !isBoardEmptyNextToPos(p); });
}

Pos MoveCheck::getFirstPositionOfAWord(Pos p, Direction direction) const {
    while (stepStaysInLine(p, -direction) && tileAt(p - direction))
        p -= direction;
    return p;
}

// Reads the whole word through p, old and new tiles alike, and scores it on the way. Both p and
// the squares walked must hold tiles, which the earlier checks in firstFailure ensure.
MoveCheck::Word MoveCheck::getWordWithPositionAndDirection(Pos p, Direction direction) const {
    Word word{"", getFirstPositionOfAWord(p, direction), direction, 0};
    int letters = 0;
    int multiplier = 1;
    for (Pos q = word.first;; q += direction) {
        const Square tile = tileAt(q);
        word.letters += static_cast<char>(tile);
        // Premiums count only under the tiles placed this turn; a blank adds no points.
        const bool placedHere = board.empty(q);
        if (!isBlankAt(q))
            letters += static_cast<int>(Rules::score(tile)) *
                       static_cast<int>(placedHere ? Rules::letterMultiplier(q) : 1);
        // Word premiums multiply together and wait for the end, so they also cover old tiles. A
        // blank still triggers its square's word premium: an old tile of 4, a new 3 on a double
        // letter and a blank on a double word give (4 + 6 + 0) * 2 = 20.
        if (placedHere) multiplier *= static_cast<int>(Rules::wordMultiplier(q));
        if (!stepStaysInLine(q, direction) || !tileAt(q + direction)) break;
    }
    word.score = letters * multiplier;
    return word;
}

std::vector<MoveCheck::Word> MoveCheck::getAllWordsToCheck() const {
    std::vector<Word> words;
    for (Pos p : sorted)
        for (Direction direction : {Rules::right(), Rules::down()}) {
            Word word = getWordWithPositionAndDirection(p, direction);
            if (word.letters.size() < 2) continue;
            // Every tile of a word finds that same word again; start and direction identify it, so
            // it is scored once. Equal spellings in different places are separate words and each
            // score.
            bool known = std::any_of(words.begin(), words.end(), [&](const Word& w) {
                return w.first == word.first && w.direction == word.direction;
            });
            if (!known) words.push_back(word);
        }
    return words;
}

bool MoveCheck::isWordExistInDictionnary(const std::string& word) const {
    return lexicon && lexicon->contains(word);
}

std::vector<std::string> MoveCheck::getWordsWhichNotExistInDict(const std::vector<Word>& words) const {
    std::vector<std::string> missing;
    // Without a lexicon no word is refused, although isWordExistInDictionnary would answer false
    // for each.
    if (!lexicon) return missing;
    std::set<std::string> asked;
    // Each spelling is looked up once, and the missing ones keep the order in which the words were
    // found.
    for (const Word& word : words)
        if (asked.insert(word.letters).second && !isWordExistInDictionnary(word.letters))
            missing.push_back(word.letters);
    return missing;
}

// The order of the tests matters: later ones index the board and read sorted.front(), so off-board
// squares and an empty move must be ruled out first.
MoveCheck::Failure MoveCheck::firstFailure() {
    for (size_t i = 0; i < sorted.size(); ++i)
        if (!onBoard(sorted[i])) return Failure::OffBoard;
    // Sorting has put tiles on the same square next to each other, so comparing neighbours finds
    // duplicates.
    for (size_t i = 0; i < sorted.size(); ++i)
        if (!board.empty(sorted[i]) || (i > 0 && sorted[i] == sorted[i - 1])) return Failure::SquareTaken;
    if (sorted.empty()) return Failure::NoTile;
    const Direction direction = getSquaresDirection();
    if (direction == Rules::null()) return Failure::NotAligned;
    if (isEmptySpaceInLettersPlayed(direction)) return Failure::Gap;
    // The start square holds no tile until the first move is played.
    const bool firstMove = board.isBoardEmpty();
    if (firstMove && !isPlayerStartOnStar()) return Failure::OffStar;
    if (!firstMove && !isPlayersLettersLinkedWithPlay()) return Failure::NotLinked;
    // From here on results are kept even if a word is unknown: `collected` and `total` then
    // describe the refused move, without the bonus.
    collected = getAllWordsToCheck();
    for (const Word& word : collected)
        total += word.score;
    std::vector<std::string> missing = getWordsWhichNotExistInDict(collected);
    if (!missing.empty()) {
        firstMissing = missing.front();
        return Failure::UnknownWord;
    }
    return Failure::None;
}

MoveCheck::Failure MoveCheck::check() {
    // Cleared first so that check() can be called again without adding to the previous total.
    firstMissing.clear();
    played.clear();
    collected.clear();
    total = 0;
    verdict = firstFailure();
    if (verdict != Failure::None) return verdict;
    if (fullRack()) total += Rules::fullRackBonus();
    played = placedTiles;
    return verdict;
}
