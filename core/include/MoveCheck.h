// The check and the score of the tiles a person laid this turn, with no screen:
// a board model, the tiles placed and, when the words are to be looked up, a
// lexicon in; the first rule the tiles break (with the message key the person is
// shown and the first word not in the lexicon), or the move, its words and its
// score out. The rules are checked in the order a person is told of them: at
// least one tile, one line, no gap, the star on the first move, a link to the
// tiles already there, every word in the lexicon; then the full rack's 50.
//
// A word is one run of two or more letters through a placed tile, across or
// down, and is named by where it is (its first square and its direction): the
// main word found again from every placed tile counts once, but two runs at
// different places spelling the same letters are two words, each scored (their
// letters are looked up once). So a person's move scores what the computer
// player scores for the same tiles on the same board.
//
// HumanPlayer's validation operations forward to the operations of the same
// names here; the saved-game check judges a saved placement the same way.
#pragma once

#include "BoardModel.h"
#include "GameTypes.h"

#include <string>
#include <vector>

class Trie;

class MoveCheck {
  public:
    enum class Failure {
        None,
        OffBoard,    // a position off the board (never from the board view)
        SquareTaken, // a square that already holds a tile, or two tiles on one square (idem)
        NoTile,
        NotAligned,
        Gap,
        OffStar,
        NotLinked,
        UnknownWord,
    };

    struct Word {
        std::string letters; // upper case, a blank as the letter it stands for
        Pos first;           // its first square
        Direction direction; // Rules::right() or Rules::down()
        int score;           // its letters times its word premiums, premiums only under placed tiles
        bool operator==(const Word&) const = default;
    };

    // `placed`: a Put per tile laid this turn, any order; the tile is its letter (either case, folded
    // to upper case) and the joker flag marks a blank standing for it. `lexicon` may be null: the
    // words are then collected and scored but not looked up. The board must outlive the check.
    MoveCheck(const BoardModel& board, const std::vector<Put>& placed, const Trie* lexicon);

    // Runs the checks in order and keeps the verdict; the accessors below read it.
    Failure check();

    Failure failure() const { return verdict; }
    bool accepted() const { return verdict == Failure::None; }
    // The string-table key of the message a person is shown ("" for the two failures the board view
    // never makes); the word key is a format with one "%s" for missingWord().
    const char* messageKey() const { return messageKeyOf(verdict); }
    // The English sentence for the log.
    const char* logLine() const { return logLineOf(verdict); }
    static const char* messageKeyOf(Failure f);
    static const char* logLineOf(Failure f);
    // The first word of the collection order not in the lexicon (UnknownWord only).
    const std::string& missingWord() const { return firstMissing; }
    // Once the words were collected (accepted, or UnknownWord): the distinct words in collection order
    // and the score (the words, plus 50 for a full rack once accepted). Once accepted, the move: a Put
    // per placed tile by ascending position (letter upper case, joker flag).
    const Move& move() const { return played; }
    const std::vector<Word>& words() const { return collected; }
    int score() const { return total; }
    bool fullRack() const;

    // The steps, each on the board with the placed tiles laid over it.
    // The placed positions, ascending.
    const std::vector<Pos>& positions() const { return sorted; }
    // Rules::right() when every tile is in one row (one tile included), else Rules::down() when they
    // are in one column, else Rules::null().
    Direction getSquaresDirection() const;
    // Some square between the first and the last placed tile is empty (an old tile fills a square).
    bool isEmptySpaceInLettersPlayed(Direction direction) const;
    // Some placed tile lies on the start square.
    bool isPlayerStartOnStar() const;
    // Some placed tile has an old tile beside it (the tiles placed this turn do not link each other).
    bool isPlayersLettersLinkedWithPlay() const;
    // No old tile on any of the four squares beside p.
    bool isBoardEmptyNextToPos(Pos p) const;
    // Every distinct word of two or more letters through a placed tile: for each placed tile in
    // ascending order, across and then down.
    std::vector<Word> getAllWordsToCheck() const;
    // The run through p in `direction` (right or down), never leaving p's row or column.
    Word getWordWithPositionAndDirection(Pos p, Direction direction) const;
    Pos getFirstPositionOfAWord(Pos p, Direction direction) const;
    // The words' letters the lexicon does not hold, in order, each once; none without a lexicon.
    std::vector<std::string> getWordsWhichNotExistInDict(const std::vector<Word>& words) const;
    bool isWordExistInDictionnary(const std::string& word) const;

  private:
    // The square's tile, old or placed; 0 when empty or off the board.
    Square tileAt(Pos p) const;
    bool isBlankAt(Pos p) const;
    bool isPlaced(Pos p) const;
    bool onBoard(Pos p) const;
    // Whether a step from p by `direction` stays on the board and in p's row or column.
    bool stepStaysInLine(Pos p, Direction direction) const;
    Failure firstFailure();

    const BoardModel& board;
    const Trie* lexicon;
    std::vector<Put> placedTiles; // ascending by position, letters upper case
    std::vector<Pos> sorted;
    std::vector<Square> overlay; // placed letters by square, 0 elsewhere
    std::vector<unsigned char> overlayBlank;

    Failure verdict = Failure::None;
    std::string firstMissing;
    Move played;
    std::vector<Word> collected;
    int total = 0;
};
