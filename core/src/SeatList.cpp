/*
 * Checks the text of a seat list before a game is made from it. The tests go from the whole list
 * to the single seat, and the first failure is returned as a readable reason; an empty result
 * means that the list passed. Later tests rely on earlier ones, as the fields are read only once
 * their number is known.
 */
#include "SeatList.h"

#include "Bot.h"
#include "NumberText.h"
#include "Player.h"
#include "SavingParam.h"
#include "TextRecords.h"

#include <vector>

namespace {

constexpr int MIN_SEATS = 2;
constexpr int MAX_SEATS = 5;

// A number exactly as Utils::intToString writes it.
bool isNumber(const std::string& text) {
    // Eleven characters fit "-2147483648". The round trip then rejects other spellings: "007" can
    // never come back as "007".
    if (text.empty() || text.size() > 11) return false;
    return Utils::intToString(Utils::stringToInt(text)) == text;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string seatListProblem(const std::string& text) {
    if (!text.empty() && text.back() != ';') return "the seat list does not end with ';'";
    std::vector<std::string> records = splitPieces(text, ';');
    const int seats = static_cast<int>(records.size());
    if (seats < MIN_SEATS || seats > MAX_SEATS)
        return Utils::intToString(seats) + " seats (a game has " + Utils::intToString(MIN_SEATS) + " to " +
               Utils::intToString(MAX_SEATS) + ")";
    int mainPersons = 0;
    for (int i = 0; i < seats; ++i) {
        const std::string where = "seat " + Utils::intToString(i + 1) + ": ";
        std::vector<std::string> f = splitPieces(records[i], ',');
        // The last character is tested as well, since a closing ',' need not show in the field
        // count. An empty record has too few fields, so back() is never called on it.
        if (f.size() != 4 || records[i].back() == ',')
            return where + quoted(records[i]) + " is not type,level,name,lexicon";
        const std::string &type = f[0], &level = f[1], &name = f[2];
        if (!isNumber(level)) return where + "level " + quoted(level) + " is not a number";
        const int n = Utils::stringToInt(level);
        if (Player::isComputerType(type)) {
            if (!Bot::isStrength(n)) return where + "no computer strength " + level;
        } else if (Player::isPersonType(type)) {
            if (n != -1) return where + "a person with level " + level;
            // The counter moves only for main persons; a list without one passes.
            if (Player::isMainPersonType(type) && ++mainPersons > 1) return where + "a second main player";
        } else {
            return where + "unknown player type " + quoted(type);
        }
        if (!isSeatName(name)) return where + "the name " + quoted(name) + " is not 1 to 10 letters";
    }
    return {};
}
