/*
 * Keeps the set-up of a game in the shared settings store: dictionary, seats and their number,
 * board style, language and two switches. Choices are stored as codes, and the index and file
 * getters look them up in tables where the first entry stands in for an unknown code. Seats are
 * stored as one text, which playersFromString reads loosely and getPlayersForGame checks before a
 * game. On a first start settleLanguage has to run before settleSetUp, which picks the lexicon
 * from the stored language.
 */
#include "SavingParam.h"

#include "Constants.h"
#include "NumberText.h"
#include "Player.h"
#include "SeatList.h"
#include "TextRecords.h"

#include "engine/Assert.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const KEY_DICTIONNARY = "UD_KEY_PARAM_DICTIONNARY";
const char* const KEY_NB_PLAYERS = "UD_KEY_PARAM_NB_PLAYERS";
// The saved game has constants of the same name for its players and hints; the PARAM in these
// strings keeps the two sets of records apart.
const char* const KEY_PLAYERS = "UD_KEY_PARAM_PLAYERS";
const char* const KEY_BOARD_STYLE = "UD_KEY_PARAM_BOARD_STYLE";
const char* const KEY_LANGUAGE = "UD_KEY_PARAM_LANGUAGE";
const char* const KEY_AUTOZOOM = "UD_KEY_PARAM_AUTOZOOM";
const char* const KEY_HINTS = "UD_KEY_PARAM_HINTS";

engine::SettingsStore& store() {
    return engine::SettingsStore::shared();
}

// A stored code's index in its table; a code the table does not know (or a store
// without one) falls back to the first entry.
int indexOf(const char* const table[], const std::string& code) {
    int index = tableIndex(table, code.c_str());
    return index < 0 ? 0 : index;
}

// The index must lie inside the table. The array arrives as a pointer, so its length comes from
// tableSize and not from sizeof.
const char* entryAt(const char* const table[], int index) {
    LEXORA_ASSERT(index >= 0 && index < tableSize(table));
    return table[index];
}

} // namespace

// Accepts 1 to 10 ASCII letters, which also keeps out the ',' and ';' that separate seats in the
// stored text.
bool isSeatName(const std::string& name) {
    if (name.empty() || name.size() > 10) return false;
    // The range test makes accented letters fail in any locale, and the cast is needed because
    // isalpha is undefined for negative values.
    for (char c : name)
        if (static_cast<unsigned char>(c) > 127 || !std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

// Writes type,level,name,dictionary and a closing ';' for each seat, for example "T,3,Anna,D;".
// Nothing is escaped, so a separator inside a field would shift the fields after it.
std::string SavingParam::playersToString(const std::vector<SavedPlayerStruct>& players) {
    std::string text;
    for (const SavedPlayerStruct& p : players) {
        text += p.playerType;
        text += ',';
        text += Utils::intToString(p.level);
        text += ',';
        text += p.name;
        text += ',';
        text += p.dictionary;
        text += ';';
    }
    return text;
}

std::vector<SavedPlayerStruct> SavingParam::playersFromString(const std::string& text) {
    std::vector<SavedPlayerStruct> players;
    for (const std::string& record : splitPieces(text, ';')) {
        // At most four fields; anything after a fourth ',' is not part of the seat.
        std::vector<std::string> fields = splitPieces(record, ',');
        // Fields the record lacks keep the struct's defaults. Nothing is validated here;
        // seatListProblem does that on the text.
        SavedPlayerStruct p;
        if (fields.size() > 0) p.playerType = fields[0];
        if (fields.size() > 1) p.level = Utils::stringToInt(fields[1]);
        if (fields.size() > 2) p.name = fields[2];
        if (fields.size() > 3) p.dictionary = fields[3];
        players.push_back(p);
    }
    return players;
}

void SavingParam::saveParam(const std::string& dictionaryCode, int nbPlayers,
                            const std::vector<SavedPlayerStruct>& players,
                            const std::string& boardStyleCode) {
    saveDictionnaryCode(dictionaryCode);
    saveNbPlayers(nbPlayers);
    savePlayers(players);
    saveBoardStyleCode(boardStyleCode);
}

void SavingParam::saveDictionnaryCode(const std::string& code) {
    store().setString(KEY_DICTIONNARY, code);
}

// Stores the code rather than the index, so the choice survives a reordering of the table.
void SavingParam::saveDictionnaryIndexTable(int index) {
    saveDictionnaryCode(entryAt(DICTIONNARY_CODES, index));
}

void SavingParam::saveNbPlayers(int n) {
    store().setInt(KEY_NB_PLAYERS, n);
}

void SavingParam::savePlayers(const std::vector<SavedPlayerStruct>& players) {
    store().setString(KEY_PLAYERS, playersToString(players));
}

void SavingParam::saveBoardStyleCode(const std::string& code) {
    store().setString(KEY_BOARD_STYLE, code);
}

void SavingParam::saveBoardStyleIndexTable(int index) {
    saveBoardStyleCode(entryAt(BOARD_STYLE_CODES, index));
}

void SavingParam::saveLanguageCode(const std::string& code) {
    store().setString(KEY_LANGUAGE, code);
}

void SavingParam::saveLanguageIndexTable(int index) {
    saveLanguageCode(entryAt(LANGUAGE_CODES, index));
}

void SavingParam::setAutozoomBoard(bool on) {
    store().setBool(KEY_AUTOZOOM, on);
}

std::string SavingParam::getDictionnaryCode() {
    return store().getString(KEY_DICTIONNARY, DICTIONNARY_CODES[0]);
}

int SavingParam::getDictionnaryIndexTable() {
    return indexOf(DICTIONNARY_CODES, getDictionnaryCode());
}

std::string SavingParam::getDictionnaryFile() {
    // The index found among the codes is used in the file table, so both tables must keep the same
    // order.
    return DICTIONNARY_FILES[getDictionnaryIndexTable()];
}

int SavingParam::getNbPlayers() {
    return store().getInt(KEY_NB_PLAYERS, 2);
}

std::vector<SavedPlayerStruct> SavingParam::getPlayers() {
    return playersFromString(store().getString(KEY_PLAYERS));
}

// Returns no seats and no reason if nothing is stored, the chosen seats if they pass, or two
// default seats with the reason in refused.
std::vector<SavedPlayerStruct> SavingParam::getPlayersForGame(std::string& refused) {
    const std::string text = store().getString(KEY_PLAYERS);
    refused.clear();
    if (text.empty()) return {}; // nothing set up yet
    std::vector<std::string> records = splitPieces(text, ';');
    const size_t seated = static_cast<size_t>(std::max(0, getNbPlayers()));
    // More records than players may be stored: with five records and a count of 3, the last two
    // are neither checked nor seated.
    if (records.size() > seated) records.resize(seated);
    std::string chosen;
    for (const std::string& record : records)
        chosen += record + ";";
    // The ending is tested on the stored text because the loop above gives every record a ';' and
    // would hide a missing one.
    refused =
        !text.empty() && text.back() != ';' ? "the seat list does not end with ';'" : seatListProblem(chosen);
    if (refused.empty()) return playersFromString(chosen);
    return {defaultSeat(0), defaultSeat(1)};
}

// Seat 0 is the main person, with -1, the one level seatListProblem accepts for a person; other
// seats are computers. The index must be valid in BOT_NAMES, and the dictionary is the one stored
// at the time of the call.
SavedPlayerStruct SavingParam::defaultSeat(int i) {
    return {i == 0 ? Player::MAIN_PERSON_TYPE : Player::COMPUTER_TYPE, i == 0 ? -1 : DEFAULT_BOT_LEVEL,
            BOT_NAMES[i], getDictionnaryCode()};
}

std::string SavingParam::getBoardStyleCode() {
    return store().getString(KEY_BOARD_STYLE, BOARD_STYLE_CODES[0]);
}

int SavingParam::getBoardStyleIndexTable() {
    return indexOf(BOARD_STYLE_CODES, getBoardStyleCode());
}

std::string SavingParam::getBoardStyleFile() {
    return BOARD_STYLE_FILES[getBoardStyleIndexTable()];
}

namespace {

std::string runLanguage; // empty: the stored language holds

std::string firstStartLanguage(const std::string& deviceLanguage) {
    // Only the exact code "fr" selects French; "fr_CA" gives "en".
    return deviceLanguage == "fr" ? "fr" : "en";
}

// The set-up a first start makes follows the stored language, not this run's.
std::string storedLanguage() {
    return store().getString(KEY_LANGUAGE, LANGUAGE_CODES[0]);
}

} // namespace

std::string SavingParam::getLanguageCode() {
    return runLanguage.empty() ? storedLanguage() : runLanguage;
}

// Held in memory only, so the stored language stays as it is; an empty code brings it back into
// force.
void SavingParam::setRunLanguage(const std::string& code) {
    runLanguage = code;
}

void SavingParam::settleLanguage(const std::string& deviceLanguage) {
    if (!isLanguageSet()) saveLanguageCode(firstStartLanguage(deviceLanguage));
}

void SavingParam::settleSetUp() {
    // Existing seats mean the set-up was made, and nothing is overwritten on later calls.
    if (!getPlayers().empty()) return;
    // The code first: the default seats record it.
    const char* code = DICTIONNARY_CODES[firstStartLexicon(storedLanguage())];
    saveDictionnaryCode(code);
    std::vector<SavedPlayerStruct> seats;
    for (int i = 0; i < SEAT_RECORDS; ++i)
        seats.push_back(defaultSeat(i));
    // The number of players is separate from the number of records, so seats beyond it are stored
    // without taking part.
    saveParam(code, FIRST_START_SEATS, seats, BOARD_STYLE_CODES[0]);
}

// Tells which file the set-up uses, or would use after settleLanguage and settleSetUp, without
// writing anything. It therefore has to choose the language by the same rules as they do.
std::string SavingParam::setUpLexiconFile(const std::string& deviceLanguage) {
    if (!getPlayers().empty()) return getDictionnaryFile();
    return DICTIONNARY_FILES[firstStartLexicon(isLanguageSet() ? storedLanguage()
                                                               : firstStartLanguage(deviceLanguage))];
}

int SavingParam::getLanguageIndexTable() {
    return indexOf(LANGUAGE_CODES, getLanguageCode());
}

// An empty stored code counts as not set, and the language of this run plays no part.
bool SavingParam::isLanguageSet() {
    return !store().getString(KEY_LANGUAGE).empty();
}

void SavingParam::setHintsAllowed(bool on) {
    store().setBool(KEY_HINTS, on);
}

bool SavingParam::areHintsAllowed() {
    return store().getBool(KEY_HINTS, false);
}

bool SavingParam::isAutozoomBoardActivated() {
    return store().getBool(KEY_AUTOZOOM, true);
}
