// The player's choices for the next game and the interface language, kept in the
// persistent settings store: lexicon, board layout, number of seats, the seat
// list, language and auto-zoom. Stateless: every call reads or writes the store,
// so a choice made on one screen is seen by the next read anywhere.
#pragma once

#include <string>
#include <vector>

// One seat: its kind, strength, name and lexicon. Shared by the settings (where the
// dictionary is a lexicon code such as FR_ODS6) and the saved game (where it is the
// lexicon file name such as fr_ods6.trie). Text form: the four fields joined by
// ',' with the level in decimal, closed by ';' in a list.
struct SavedPlayerStruct {
    std::string playerType; // "MainHumanPlayer", "HumanPlayer" or "Bot"
    int level = -1;         // the computer opponent's strength index; -1 for a person
    std::string name;
    std::string dictionary;

    bool operator==(const SavedPlayerStruct&) const = default;
};

// A seat name as the set-up screen lets it be typed: 1 to 10 ASCII letters. The
// stored lists hold nothing else (their separators cannot occur in a name).
bool isSeatName(const std::string& name);

class SavingParam {
  public:
    // The strength a new computer seat starts with: "constants.normal".
    static constexpr int DEFAULT_BOT_LEVEL = 2;
    // The set-up keeps this many seat records, whatever the number in play; a
    // first start seats the first FIRST_START_SEATS of them.
    static constexpr int SEAT_RECORDS = 5;
    static constexpr int FIRST_START_SEATS = 2;

    // A first start, the window's and the terminal tool's alike. With no language
    // stored, stores the desktop's (`deviceLanguage`): French stays French, any
    // other becomes English.
    static void settleLanguage(const std::string& deviceLanguage);
    // With no seat list stored, stores the set-up a first game starts from: the
    // interface language's lexicon (firstStartLexicon), the first layout and the
    // default seats, two of them in play.
    static void settleSetUp();
    // The base name of the lexicon the set-up holds, or that a first start in
    // `deviceLanguage` would store, without writing anything.
    static std::string setUpLexiconFile(const std::string& deviceLanguage);

    // Writes, in this order, the lexicon code, the number of seats, the seat list
    // and the layout code.
    static void saveParam(const std::string& dictionaryCode, int nbPlayers,
                          const std::vector<SavedPlayerStruct>& players, const std::string& boardStyleCode);

    static void saveDictionnaryCode(const std::string& code);
    static void saveDictionnaryIndexTable(int index);
    static void saveNbPlayers(int n);
    static void savePlayers(const std::vector<SavedPlayerStruct>& players);
    static void saveBoardStyleCode(const std::string& code);
    static void saveBoardStyleIndexTable(int index);
    static void saveLanguageCode(const std::string& code);
    static void saveLanguageIndexTable(int index);
    static void setAutozoomBoard(bool on);

    // The stored lexicon code ("FR_ODS6" when none), its index in the lexicon table
    // (0 for a code the table does not know) and the base name at that index.
    static std::string getDictionnaryCode();
    static int getDictionnaryIndexTable();
    static std::string getDictionnaryFile();

    static int getNbPlayers(); // 2 when none is stored
    static std::vector<SavedPlayerStruct> getPlayers();
    // The seats a new game from the set-up is played with: the stored list cut to
    // the number of seats chosen, when seatListProblem finds nothing wrong with it
    // (the check a resume makes, so that the game can be resumed); else the
    // default seats of a fresh set-up, and `refused` says why. None when no list
    // is stored (nothing was set up).
    static std::vector<SavedPlayerStruct> getPlayersForGame(std::string& refused);
    // Seat i of a fresh set-up: the main person first, then computers of the
    // middle strength, named from BOT_NAMES, with the stored lexicon code.
    static SavedPlayerStruct defaultSeat(int i);

    static std::string getBoardStyleCode(); // "CLASSIC" when none is stored
    static int getBoardStyleIndexTable();
    static std::string getBoardStyleFile();

    // The interface language: the one set for this run when there is one, else the
    // stored one ("fr" when none is stored).
    static std::string getLanguageCode();
    // Speaks `code` in this process without storing it (lexora-cli play --language).
    static void setRunLanguage(const std::string& code);
    static int getLanguageIndexTable();
    static bool isLanguageSet();

    static bool isAutozoomBoardActivated(); // on when never set

    // "Hints allowed" for the next game set up (off when never set); each game keeps
    // its own choice in the saved game (SavingGame::saveHints).
    static void setHintsAllowed(bool on);
    static bool areHintsAllowed();

    // The seat list's text form, shared with the saved game so that both stores
    // write and read seats the same way.
    static std::string playersToString(const std::vector<SavedPlayerStruct>& players);
    static std::vector<SavedPlayerStruct> playersFromString(const std::string& text);
};
