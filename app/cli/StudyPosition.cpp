/*
 * Judges a rack and a board given for study. readRack normalises the rack and compares it with the
 * tile set; rackFitsBoard then counts rack and board together against the same set. Both print a
 * reason and return false on the first excess they find. boardWarnings refuses nothing: it lays
 * the board into a model, reads the runs in both directions against the lexicon, and then walks
 * outward from the start square to find tiles that are not connected.
 */
#include "StudyPosition.h"

#include "BoardFile.h"
#include "BoardModel.h"
#include "Rules.h"
#include "Trie.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

std::string tilesOf(Square s, unsigned n) {
    return std::to_string(n) + (s == '*' ? (n == 1 ? " blank" : " blanks")
                                         : (n == 1 ? " tile " : " tiles ") + shownChar(static_cast<char>(s)));
}

// Indexed by the byte value taken as unsigned, so a negative char cannot index before the table.
std::vector<unsigned> countTiles(const std::string& rack) {
    std::vector<unsigned> n(256, 0);
    for (char c : rack)
        ++n[static_cast<unsigned char>(c)];
    return n;
}

// The notation of a square: row number then column letter ("8H").
std::string square(Pos p) {
    // Fields are numbered row by row from 0. With 15 columns, 112 / 15 + 1 is 8 and 112 % 15 is 7,
    // which gives "8H".
    return std::to_string(p / Rules::xsize() + 1) + static_cast<char>('A' + p % Rules::xsize());
}

} // namespace

bool readRack(const std::string& argument, std::string& rack) {
    if (argument.empty()) {
        std::fprintf(stderr, "lexora-cli: the rack is empty; --rack takes 1 to %d tiles\n",
                     Rules::maxRackTiles());
        return false;
    }
    // The rack is filled as the argument is read, so after a false result it may hold only part of
    // it. Use it only when the result is true.
    rack.clear();
    for (char c : argument) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes above 127 are refused before isalpha is asked, so the locale cannot let them in as
        // letters.
        if (c != '*' && (u > 127 || !std::isalpha(u))) {
            std::fprintf(stderr, "lexora-cli: rack %s: %s is neither a letter nor '*'\n", argument.c_str(),
                         shownChar(c).c_str());
            return false;
        }
        rack += static_cast<char>(std::toupper(u));
    }
    if (static_cast<int>(rack.size()) > Rules::maxRackTiles()) {
        std::fprintf(stderr, "lexora-cli: rack %s has %zu tiles; a rack holds at most %d\n", argument.c_str(),
                     rack.size(), Rules::maxRackTiles());
        return false;
    }
    std::vector<unsigned> n = countTiles(rack);
    for (int s = 0; s < 256; ++s) {
        unsigned inSet = Rules::frequency(static_cast<Square>(s));
        // As many tiles as the set has is still allowed; only one more is refused.
        if (n[s] <= inSet) continue;
        std::fprintf(stderr, "lexora-cli: rack %s has %s, the set has %u\n", argument.c_str(),
                     tilesOf(static_cast<Square>(s), n[s]).c_str(), inSet);
        return false;
    }
    return true;
}

bool rackFitsBoard(const std::string& argument, const std::string& rack, const Move& board) {
    std::vector<unsigned> n = countTiles(rack);
    std::vector<unsigned> onBoard(256, 0);
    // A joker on the board uses up a blank of the set, not a tile of the letter it shows, so it is
    // counted under '*'.
    for (const Put& put : board)
        ++onBoard[put.joker ? '*' : put.tile()];
    for (int s = 0; s < 256; ++s) {
        unsigned inSet = Rules::frequency(static_cast<Square>(s));
        // Only tiles that the rack holds are judged. With 2 on the rack, 1 on the board and 2 in
        // the set, 3 exceeds 2 and the rack is refused.
        if (n[s] == 0 || n[s] + onBoard[s] <= inSet) continue;
        std::fprintf(stderr, "lexora-cli: rack %s has %s and the board %u more, the set has %u\n",
                     argument.c_str(), tilesOf(static_cast<Square>(s), n[s]).c_str(), onBoard[s], inSet);
        return false;
    }
    return true;
}

std::vector<std::string> boardWarnings(const Move& board, const Trie& lexicon, const std::string& lexiconName,
                                       const std::string& boardName) {
    std::vector<std::string> warnings;
    if (board.empty()) return warnings;
    BoardModel model;
    model.apply(board);
    const int size = Rules::xsize();
    // Across then down: a run of two or more tiles is a word and must be listed.
    for (int across = 1; across >= 0; --across) {
        for (int line = 0; line < size; ++line) {
            auto at = [&](int i) { return across ? line * size + i : i * size + line; };
            for (int i = 0; i < size;) {
                if (model.empty(at(i))) {
                    ++i;
                    continue;
                }
                int first = i;
                std::string word;
                // The inner loop moves i past the whole run, so each run is read once and from its
                // first tile.
                for (; i < size && !model.empty(at(i)); ++i)
                    word += static_cast<char>(model.at(at(i)));
                if (word.size() < 2 || lexicon.contains(word)) continue;
                // The order of row and column tells the direction: "8H" is an across word and "H8"
                // a down word from the same square.
                std::string where =
                    across ? square(at(first))
                           : std::string(1, static_cast<char>('A' + line)) + std::to_string(first + 1);
                warnings.push_back(boardName + ": " + word + " at " + where + " is not in the lexicon " +
                                   lexiconName);
            }
        }
    }
    // Tiles reached from the start square through neighbours, the rest listed.
    std::vector<bool> joined(static_cast<size_t>(Rules::numFields()), false);
    // If the start square is empty the walk never begins, and every tile of the board is reported
    // as apart.
    std::vector<Pos> todo;
    if (!model.empty(Rules::startPos())) todo.push_back(Rules::startPos());
    while (!todo.empty()) {
        Pos p = todo.back();
        todo.pop_back();
        // Two neighbours can both push a field before it is taken off the stack, so it is tested
        // again here.
        if (joined[p]) continue;
        joined[p] = true;
        int row = p / size, col = p % size;
        // A neighbour off the board becomes -1 and is skipped. The column tests matter most: with
        // 15 columns, field 15 minus 1 is 14, which is the far end of the row above and no
        // neighbour.
        for (Pos q : {col > 0 ? p - 1 : -1, col < size - 1 ? p + 1 : -1, row > 0 ? p - size : -1,
                      row < size - 1 ? p + size : -1})
            if (q >= 0 && !model.empty(q) && !joined[q]) todo.push_back(q);
    }
    std::string apart;
    int count = 0;
    for (const Put& put : board)
        if (!joined[put.pos()]) {
            apart += " " + square(put.pos());
            ++count;
        }
    if (count)
        warnings.push_back(boardName + ": " + std::to_string(count) +
                           (count == 1 ? " tile is" : " tiles are") +
                           " not joined to the start square's group:" + apart);
    return warnings;
}
