/*
 * Keeps finished games in the settings store as lines of text and reads them back. Games are
 * numbered from 0 by a running count, and each goes to a slot chosen by its number, so a new game
 * replaces the oldest once the slots are full. toText and fromText must change together: the
 * reader checks each record strictly and gives up on the whole entry at the first fault. The
 * archive compares a new game with the newest entry before storing it, and the listing goes from
 * newest to oldest.
 */
#include "GameArchive.h"

#include "Constants.h"
#include "Player.h"
#include "SavingGame.h"
#include "TextRecords.h"

#include "engine/Log.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

const char* const KEY_COUNT = "UD_KEY_ARCHIVE_COUNT";

// The remainder makes the slots a ring: game KEPT lands in the slot of game 0. Changing KEPT would
// make stored numbers point to other slots.
std::string slotKey(int number) {
    return "UD_KEY_ARCHIVE_GAME_" + std::to_string(number % GameArchive::KEPT);
}

engine::SettingsStore& store() {
    return engine::SettingsStore::shared();
}

// An empty rack is written as a dash because the records are split at white space: a missing word
// would shift the fields after it.
std::string rackText(const std::string& rack) {
    return rack.empty() ? "-" : rack;
}

// Each tile becomes position:letter:blank and commas join them, so A on 112 and a blank B on 113
// give 112:A:0,113:B:1. No spaces may appear, as the move is one field of a turn.
std::string moveText(const Move& move) {
    if (move.empty()) return "-";
    std::string text;
    for (const Put& put : move) {
        if (!text.empty()) text += ',';
        text +=
            std::to_string(put.pos()) + ':' + static_cast<char>(put.tile()) + ':' + (put.joker ? '1' : '0');
    }
    return text;
}

// Succeeds only when the whole text is one number in range. Eleven characters are enough for the
// longest int, -2147483648.
bool readInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 11) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

bool isTile(char c) {
    return c == '*' || (c >= 'A' && c <= 'Z');
}

bool readRack(const std::string& text, std::string& rack) {
    if (text == "-") {
        rack.clear();
        return true;
    }
    for (char c : text)
        if (!isTile(c)) return false;
    rack = text;
    // Empty text is refused, as an empty rack is written as a dash.
    return !text.empty();
}

// On failure the move may hold the tiles read so far, so callers must drop it.
bool readMove(const std::string& text, Move& move) {
    move.clear();
    if (text == "-") return true;
    for (const std::string& piece : splitPieces(text, ',')) {
        std::vector<std::string> f = splitPieces(piece, ':');
        int pos = 0;
        if (f.size() != 3 || !readInt(f[0], pos) || f[1].size() != 1 || (f[2] != "0" && f[2] != "1"))
            return false;
        const char tile = f[1][0];
        const bool exchanged = pos == EXCHANGE_POS;
        // An exchange gives back rack tiles (lower case or '*'); a placement lays letters.
        if (exchanged ? !(tile == '*' || (tile >= 'a' && tile <= 'z')) : !(tile >= 'A' && tile <= 'Z'))
            return false;
        if (!exchanged && (pos < 0 || pos >= 32 * 32)) return false;
        move.push_back(Put(pos, static_cast<Square>(tile), f[2] == "1"));
    }
    // A move is wholly an exchange or wholly a placement: a mix of the two is refused.
    return !move.empty() &&
           (isExchange(move)
                ? std::all_of(move.begin(), move.end(), [](const Put& p) { return p.pos() == EXCHANGE_POS; })
                : std::none_of(move.begin(), move.end(),
                               [](const Put& p) { return p.pos() == EXCHANGE_POS; }));
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

// Everything of an entry but its number and date: two entries of the same game compare equal.
std::string gameBody(const PlayedGame& game) {
    // Both games are written with number 0, and cutting at the lexicon line drops the number and
    // date lines above it. toText always writes that line, so the search finds it.
    std::string text = GameArchive::toText(game, 0);
    return text.substr(text.find("\nlexicon "));
}

} // namespace

// Writes five header lines (game, date, lexicon, layout, hints), then the seats, turns and end
// records. fromText finds the header by line number, so its order is fixed.
std::string GameArchive::toText(const PlayedGame& game, int number) {
    std::string text = "game " + std::to_string(number) + "\ndate " + game.date + "\nlexicon " +
                       game.lexicon + "\nlayout " + game.layout + "\nhints " +
                       (game.hintsAllowed ? "1" : "0");
    for (int used : game.hintsUsed)
        text += " " + std::to_string(used);
    text += '\n';
    for (const SavedPlayerStruct& seat : game.seats) {
        std::string seatText = SavingParam::playersToString({seat});
        // The last character of the seat text is cut off here, and fromText adds a semicolon back
        // before parsing it.
        text += "seat " + seatText.substr(0, seatText.size() - 1) + '\n';
    }
    for (const PlayedTurn& turn : game.turns)
        text += "turn " + std::to_string(turn.seat) + ' ' + rackText(turn.rack) + ' ' + moveText(turn.move) +
                ' ' + std::to_string(turn.score) + ' ' + std::to_string(turn.total) + '\n';
    for (const EndAdjustment& end : game.ends)
        text += "end " + std::to_string(end.seat) + ' ' + rackText(end.rack) + ' ' +
                std::to_string(end.points) + ' ' + std::to_string(end.total) + '\n';
    return text;
}

// Returns nothing at the first fault and describes it in problem, with lines counted from 1. On
// success problem is left as it was.
std::optional<PlayedGame> GameArchive::fromText(const std::string& text, int number, std::string& problem) {
    PlayedGame game;
    game.over = true;
    std::vector<std::string> lines = splitPieces(text, '\n');
    auto fail = [&](size_t line, const std::string& why) {
        problem = "line " + std::to_string(line + 1) + ": " + why;
        return std::nullopt;
    };
    if (lines.size() < 5) return fail(lines.size(), "the entry is cut short");
    std::vector<std::string> head = fields(lines[0]);
    int stated = -1;
    // The stated number must match the one asked for, since a slot is shared by every game with
    // the same remainder and may hold another one.
    if (head.size() != 2 || head[0] != "game" || !readInt(head[1], stated) || stated != number)
        return fail(0, "not the entry of game " + std::to_string(number));
    const char* const names[] = {"date", "lexicon", "layout"};
    std::string* values[] = {&game.date, &game.lexicon, &game.layout};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> f = fields(lines[i + 1]);
        if (f.size() != 2 || f[0] != names[i]) return fail(i + 1, std::string("no ") + names[i]);
        *values[i] = f[1];
    }
    // The day part takes indexes 0 to 9, so the T stands at 10, and the time with its Z brings the
    // length to 20.
    if (game.date.size() != 20 || game.date[4] != '-' || game.date[10] != 'T' || game.date.back() != 'Z')
        return fail(1, "the date is not YYYY-MM-DDTHH:MM:SSZ");
    if (tableIndex(DICTIONNARY_FILES, game.lexicon.c_str()) < 0) return fail(2, "unknown lexicon");
    if (tableIndex(BOARD_STYLE_FILES, game.layout.c_str()) < 0) return fail(3, "unknown layout");
    std::vector<std::string> hints = fields(lines[4]);
    if (hints.size() < 2 || hints[0] != "hints" || (hints[1] != "0" && hints[1] != "1"))
        return fail(4, "no hints record");
    game.hintsAllowed = hints[1] == "1";
    for (size_t i = 2; i < hints.size(); ++i) {
        int used = 0;
        if (!readInt(hints[i], used) || used < 0) return fail(4, "a hint count is not a count");
        game.hintsUsed.push_back(used);
    }
    for (size_t i = 5; i < lines.size(); ++i) {
        std::vector<std::string> f = fields(lines[i]);
        if (f.empty()) return fail(i, "an empty record");
        if (f[0] == "seat") {
            // Seats must come before the first turn, because turns refer to them by index.
            if (f.size() != 2 || !game.turns.empty()) return fail(i, "a seat out of place");
            std::vector<SavedPlayerStruct> seat = SavingParam::playersFromString(f[1] + ";");
            const bool known = seat.size() == 1 && (Player::isPersonType(seat[0].playerType) ||
                                                    Player::isComputerType(seat[0].playerType));
            if (!known || !isSeatName(seat[0].name) || seat[0].dictionary != game.lexicon + ".trie")
                return fail(i, "not a seat of this game");
            game.seats.push_back(seat[0]);
            continue;
        }
        const int seats = static_cast<int>(game.seats.size());
        int seat = -1, a = 0, b = 0;
        std::string rack;
        // Turn and end records share their first three fields, so the seat and rack are checked
        // once for both. The seat must be one already read.
        if (f.size() < 5 || !readInt(f[1], seat) || seat < 0 || seat >= seats || !readRack(f[2], rack))
            return fail(i, "not a turn or an end record");
        // Once an end record has been read, a further turn falls through to the unknown record
        // failure.
        if (f[0] == "turn" && f.size() == 6 && game.ends.empty()) {
            Move move;
            if (!readMove(f[3], move) || !readInt(f[4], a) || !readInt(f[5], b)) return fail(i, "not a turn");
            game.turns.push_back({seat, rack, move, a, b});
        } else if (f[0] == "end" && f.size() == 5) {
            if (!readInt(f[3], a) || !readInt(f[4], b)) return fail(i, "not an end record");
            game.ends.push_back({seat, rack, a, b});
        } else {
            return fail(i, "unknown record " + f[0]);
        }
    }
    if (game.seats.size() < 2 || game.seats.size() > 5) return fail(lines.size(), "not 2 to 5 seats");
    // An entry may have no hint counts at all, but otherwise needs one for each seat. This waits
    // until the end because the hints line comes before the seats.
    if (!game.hintsUsed.empty() && game.hintsUsed.size() != game.seats.size())
        return fail(4, "the hint counts are not one per seat");
    return game;
}

// Archiving the same game twice in a row stores it once, as its body is compared with the newest
// entry.
bool GameArchive::archiveFinishedGame(const PlayedGame& game) {
    engine::SettingsStore& s = store();
    return s.group([&] {
        const int count = std::max(0, s.getInt(KEY_COUNT, 0));
        std::string problem;
        // A newest entry that cannot be read counts as different, so the game is stored after it.
        std::optional<PlayedGame> newest =
            count > 0 ? fromText(s.getString(slotKey(count - 1)), count - 1, problem) : std::nullopt;
        if (!newest || gameBody(*newest) != gameBody(game)) {
            // The old count is the new game's number, and the count then moves on by one.
            s.setString(slotKey(count), toText(game, count));
            s.setInt(KEY_COUNT, count + 1);
        }
        // Done even when the game was already archived, so a finished game is not offered for
        // restoring.
        SavingGame::setCouldRestoreGame(false);
    });
}

std::vector<PlayedGame> GameArchive::games() {
    engine::SettingsStore& s = store();
    std::vector<PlayedGame> list;
    const int count = std::max(0, s.getInt(KEY_COUNT, 0));
    // Goes back over at most KEPT numbers, since older games have been overwritten. If KEPT were
    // 10, a count of 12 would visit games 11 down to 2.
    for (int n = count - 1; n >= 0 && n >= count - KEPT; --n) {
        std::string problem;
        std::optional<PlayedGame> game = fromText(s.getString(slotKey(n)), n, problem);
        if (game)
            list.push_back(std::move(*game));
        else
            engine::log("GameArchive", "archived game %d cannot be read (%s); it is skipped", n,
                        problem.c_str());
    }
    return list;
}
