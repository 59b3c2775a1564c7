/*
 * Turns the text of a --seats list into player records, and checks records that are already made.
 * parseSeats cuts the list at commas and hands each entry to parseSeat, which cuts it at colons
 * and fills one record; the first problem ends the work. A problem travels back as a value with
 * its message and exit status, so nothing is printed here. checkPlayableSeats applies the same
 * limit of 2 to 5 seats to ready records and looks at their types.
 */
#include "PlaySeats.h"

#include "Bot.h"
#include "Command.h"
#include "Constants.h"
#include "Player.h"

#include <cctype>

namespace {

// Empty pieces are kept: "a,,b" gives three and an empty text gives one empty piece. The result
// therefore has at least one element, which lets parseSeat read fields[0] unchecked.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

std::optional<SeatProblem> parseSeat(const std::string& entry, int index, const std::string& lexicon,
                                     SavedPlayerStruct& seat) {
    std::vector<std::string> fields = split(entry, ':');
    if (fields[0] == "bot") {
        // "bot" and "bot:" stop here. "bot:3:" has three fields and goes on with an empty name to
        // isSeatName.
        if (fields.size() < 2 || fields.size() > 3 || fields[1].empty())
            return SeatProblem{"seat " + entry + " is not bot:LEVEL or bot:LEVEL:NAME", EXIT_USAGE};
        const std::string& level = fields[1];
        // The length is tested first, so "10" is refused instead of being read as level 1.
        if (level.size() != 1 || !Bot::isStrength(level[0] - '0'))
            return SeatProblem{"unknown level " + level + " in seat " + entry + " (the levels are 0 to 6)",
                               1};
        // The index counts every seat, persons included: in "person,bot:3" the bot takes
        // BOT_NAMES[1]. The remainder keeps the index inside the table.
        std::string name = fields.size() == 3 ? fields[2] : BOT_NAMES[index % tableSize(BOT_NAMES)];
        if (!isSeatName(name))
            return SeatProblem{"seat name " + name + " is not 1 to 10 letters", EXIT_USAGE};
        seat = {Player::COMPUTER_TYPE, level[0] - '0', name, lexicon + ".trie"};
        return std::nullopt;
    }
    if (fields[0] == "person") {
        if (fields.size() > 2 || (fields.size() == 2 && fields[1].empty()))
            return SeatProblem{"seat " + entry + " is not person or person:NAME", EXIT_USAGE};
        // The letter follows the place in the list, so "bot:2,person" names the person PlayerB.
        std::string name =
            fields.size() == 2 ? fields[1] : "Player" + std::string(1, static_cast<char>('A' + index));
        if (!isSeatName(name))
            return SeatProblem{"seat name " + name + " is not 1 to 10 letters", EXIT_USAGE};
        seat = {Player::PERSON_TYPE, -1, name, lexicon + ".trie"};
        return std::nullopt;
    }
    return SeatProblem{"seat " + entry + " is not bot:LEVEL[:NAME] or person[:NAME]", EXIT_USAGE};
}

} // namespace

std::vector<SavedPlayerStruct> parseSeats(const std::string& list, const std::string& lexicon,
                                          std::optional<SeatProblem>& problem) {
    std::vector<SavedPlayerStruct> seats;
    std::vector<std::string> entries = split(list, ',');
    // An empty list still splits into one entry, so it is refused here as one seat.
    if (entries.size() < 2 || entries.size() > 5) {
        problem =
            SeatProblem{"--seats wants 2 to 5 seats, not " + std::to_string(entries.size()), EXIT_USAGE};
        return {};
    }
    bool mainPerson = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        SavedPlayerStruct seat;
        // A good entry resets problem to empty. Callers should test problem to learn whether
        // parsing worked, since seats parsed before a bad entry are dropped.
        problem = parseSeat(entries[i], static_cast<int>(i), lexicon, seat);
        if (problem) return {};
        // The first person is the device's owner, as the set-up screen seats them.
        if (seat.playerType == Player::PERSON_TYPE && !mainPerson) {
            seat.playerType = Player::MAIN_PERSON_TYPE;
            mainPerson = true;
        }
        seats.push_back(seat);
    }
    return seats;
}

std::optional<SeatProblem> checkPlayableSeats(const std::vector<SavedPlayerStruct>& seats) {
    if (seats.size() < 2 || seats.size() > 5)
        return SeatProblem{"the game has " + std::to_string(seats.size()) + " seats; it needs 2 to 5", 1};
    for (const SavedPlayerStruct& seat : seats)
        if (!Player::isComputerType(seat.playerType) && !Player::isPersonType(seat.playerType))
            return SeatProblem{"seat " + seat.name + " is of no kind the game knows: " + seat.playerType, 1};
    return std::nullopt;
}
