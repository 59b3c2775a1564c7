// The computer player. It keeps its own copy of the board, its own lexicon and,
// for every empty square, the letters that may go there without spoiling the
// word across it. On its turn it lists every legal placement of its rack (rows
// first, then the columns as rows of the transposed board), scores each one as
// it is found into a record, and its strength picks one of the record.
//
// Strengths 0 to 4 (Rules::nbBotLevels()) play the best score below a share of
// the best on offer (chooseByStrength). Above them, Expert (5) plays the best
// score and Champion (6) the best equity: the score plus what the tiles kept
// are worth (LeaveValues), or an exchange when keeping some tiles is worth more
// than any placement (chooseByEquity, BotStrongChoice.cpp). Each chooses over
// one generation while the bag holds tiles; with the bag empty the Champion
// also searches the replies the unseen tiles allow (BotEndGame.cpp).
#pragma once

#include "BagModel.h"
#include "BotBoard.h"
#include "CandidateListener.h"
#include "CandidateRecord.h"
#include "LeaveValues.h"
#include "Player.h"
#include "Rack.h"
#include "Trie.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The search's functions, and those that walk the lexicon for it when a move
// is applied, in two versions on x86-64, one with the population
// count instruction, which Debian's amd64 baseline lacks, and the one the
// processor has is taken at load time. Within a version, the calls between
// these functions stay direct. Named on the first declaration, as clang wants.
// Not under ThreadSanitizer, whose instrumented resolver would run before the
// sanitizer is set up, while the program is being loaded.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LEXORA_NO_SEARCH_CLONES
#endif
#endif
#if defined(__x86_64__) && !defined(__POPCNT__) && !defined(LEXORA_NO_SEARCH_CLONES) &&                      \
    !defined(__SANITIZE_THREAD__)
#define SEARCH_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define SEARCH_CLONES
#endif

class Bot : public Player {
  public:
    static constexpr int EXPERT = 5;
    static constexpr int CHAMPION = 6;
    // Every strength, 0 to 6. The five first keep Rules::nbBotLevels() as the
    // divisor of their share of the best score.
    static constexpr int STRENGTHS = 7;
    static bool isStrength(int level) { return level >= 0 && level < STRENGTHS; }

    // The rules and the layout must be loaded: the board and the tables take their size.
    // A Champion values leaves with `leaveValues`, or when none are given with
    // its lexicon's file (LeaveValues::forLexicon), and ends the process when
    // that cannot be read, as for the lexicon: whoever seats one checks it first.
    Bot(const std::string& name, std::string dictName, int level,
        std::shared_ptr<const LeaveValues> leaveValues = nullptr);
    ~Bot() override = default;
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    std::string getType() override { return "Bot"; }
    // Follows a placed move of any seat: writes it to the private board and
    // refreshes the cross-check sets at the ends of the runs it touched.
    void apply(const Move& move) override;
    // One generation into the record, then the strength's choice over it
    // (see above). Empty for a pass; tiles at EXCHANGE_POS for an exchange.
    Move getMove() override;
    // Remembers the bag, whose tiles tell the Expert and the Champion when an
    // exchange is allowed and when the end game starts.
    void completePlayerTiles(BagModel* bag) override;
    // The bag the bot sees, for a position set up by hand (the tests).
    void seeBag(const BagModel* tiles) { bag = tiles; }
    int getScoreMove() override { return scoreMove; }
    int getBotLevel() override { return botLevel; }
    std::string getDictName() override { return dictName; }

    // One generation for the rack in `letters`, every candidate shown to
    // `listener` with its score as it is found, and recorded (lastGeneration).
    void generateCandidates(CandidateListener* listener);
    // A flag another thread may raise to stop a search under way (none: never
    // stopped). A stopped generation ends at the next anchor: what getMove then
    // returns is no choice to play, but the bot stays whole for the next turn.
    void stopSearchOn(const std::atomic<bool>* flag) { stopFlag = flag; }
    // The candidates of the latest generation, in the order they were found.
    const CandidateRecord& lastGeneration() const { return record; }
    // Candidates scored since the bot was made, over every generation.
    long long candidatesGenerated() const { return candidates; }
    // The cross-check set of square p, as letter bits of the lexicon
    // (TrieNode::bitOf): of letterOkColumns (p a transposed position) when
    // `columns`, else of letterOkRows.
    uint32_t crossCheck(Pos p, bool columns) const { return columns ? letterOkColumns[p] : letterOkRows[p]; }

    // Which part of a word the search is laying: right of an anchor that has
    // free squares before it (a left part may follow), that has none (the word
    // starts on the anchor), or that follows tiles (`context` follows them and
    // the path); or the left part, read leftwards after the separator. Each has
    // its own version of the search steps, with the tests that cannot fail in it
    // left out.
    enum class Way { rightWithRoom, rightAlone, rightAfterTiles, left };
    // The search, called only by the bot itself (see SEARCH_CLONES).
    SEARCH_CLONES void scanBoard();
    template <Way way> SEARCH_CLONES void tryPutting(Pos p, const TrieNode* node);
    template <Way way> void placeTile(Pos p, const TrieNode* node);
    SEARCH_CLONES void updateLetterOk(Pos p);
    void rotateBoard();
    static Pos rotatedPos(Pos p);
    // Records the path as a candidate whose main word covers `wordLength` squares.
    void scoreWord(int wordLength);

  private:
    void generation();
    // The Expert's and the Champion's turn (BotStrongChoice.cpp).
    Move strongMove();
    // The Champion's turn with the bag empty (BotEndGame.cpp).
    Move endGameMove();
    std::string unseenTiles() const;
    int strongestReply(const Move& move, const std::string& rack, int keptPoints);
    void copyPositionFrom(const Bot& other);
    void loadRack();
    // The premiums of a square, at its real position.
    struct Premium {
        int letter;
        int word;
    };
    template <Way way>
    void tryLetter(Pos p, const TrieNode* node, uint32_t bit, bool asBlank, Premium premium);
    template <Way way>
    void layTile(Pos p, const TrieNode* child, uint32_t bit, bool asBlank, Premium premium,
                 const TrieNode* inside);
    void refreshRunEnds(Pos p);
    SEARCH_CLONES void findAnchors();
    // Premium squares belong to the real board, whatever the orientation.
    Pos realPos(Pos p) const { return isRotated ? rotation[p] : p; }
    int candidateScore(int wordLength) const;

    int botLevel;
    std::string dictName;
    // The board, and its transpose, on which the columns are searched as rows;
    // `board` is the one of the current orientation.
    BotBoard rowsBoard;
    BotBoard columnsBoard;
    BotBoard* board = &rowsBoard;
    Trie trie;
    Rack rack;
    int scoreMove = 0;
    CandidateRecord record;
    // The tiles laid along the current path, in the order laid (rackTiles -
    // tilesToLay of them; room for a row); as a Move only for a listener.
    std::vector<CandidateRecord::Tile> laid;
    Move currentMove;
    int newLettersScore = 0;
    int newWordMultiplier = 1;
    bool isRotated = false;
    int rowEnd = 0;
    int beforeRow = 0;
    int anchor = -1;
    // The last square of the right part while its left parts are searched.
    int rightEnd = -1;
    // Where the search starts: the anchors of each orientation in ascending
    // order, kept up to date by apply (findAnchors).
    struct Anchor {
        Pos square;
        Pos leftLimit; // the latest anchor before it in its row, or the square before the row
        // After tiles: the lexicon node those tiles reach from the root, when they
        // start a word; none when they start none, and nothing comes of the anchor.
        const TrieNode* context;
        bool afterTile; // the square before it holds a tile
    };
    std::vector<Anchor> anchorsRows;
    std::vector<Anchor> anchorsColumns;
    std::vector<Anchor>* anchors = &anchorsRows;
    std::vector<uint32_t> letterOkRows;
    std::vector<uint32_t> letterOkColumns;
    std::vector<uint32_t>* letterOk;
    // Per empty square, the points of the old letters of the word across it
    // (blanks apart), or -1 when no tile touches it across; kept with the
    // cross-check sets, in the same two orientations.
    std::vector<int> crossRows;
    std::vector<int> crossColumns;
    std::vector<int>* cross;
    // The premiums of every square, by position in each orientation.
    std::vector<Premium> premiumsRows;
    std::vector<Premium> premiumsColumns;
    std::vector<Premium>* premiums = nullptr;
    // The current orientation's tables as plain arrays, which the inner steps of
    // the search read without going through the vectors (set by scanBoard).
    struct Tables {
        const Square* squares;
        const unsigned char* blanks;
        const uint32_t* allowed;
        const int* across;
        const Premium* premiums;
    } here{};

    // rotatedPos of every square, worked out once.
    std::vector<Pos> rotation;
    int rackTiles = 0; // tiles on the rack of the current search
    // Per letter byte, the tiles of it still on the rack along the current path,
    // and the letters (as lexicon bits) of which one is left, blanks apart.
    std::array<unsigned char, 256> tilesLeft{};
    uint32_t rackLetters = 0;
    std::array<int, 256> points{}; // Rules::score of every byte

    // The search's running tallies along the path, each restored on the way back.
    int tilesToLay = 0; // tiles left on the rack
    int oldLetters = 0; // points of the old tiles passed, blanks apart
    int crossWords = 0; // the scores of the cross words made so far
    int leftLimit = -1; // the anchor's leftLimit: no square at or before it
    // While moving right from an anchor that follows tiles: the lexicon node
    // reached from the root by those old tiles and then the path, by letters
    // alone. Every word made there is those tiles followed by the path and
    // more (the square before the tiles is an earlier anchor of the row, or off
    // the row, so nothing precedes them), so a path whose node is missing or
    // spells the start of no word (startsWord) leads nowhere and is not
    // followed (TrieNode::startsWord). None otherwise.
    const TrieNode* context = nullptr;

    CandidateListener* listener = nullptr;
    long long candidates = 0;
    const std::atomic<bool>* stopFlag = nullptr;

    // The Champion's leave values; none for the other strengths.
    std::shared_ptr<const LeaveValues> leaves;
    const BagModel* bag = nullptr;
    // The opponents' side of the end game: a bot of the same lexicon that takes
    // this one's position and a candidate, and searches the unseen tiles' replies.
    std::unique_ptr<Bot> replyBot;
};
