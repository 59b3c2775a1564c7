/*
 * Holds the rule tables shared by the whole program and the readers that fill them. readRules
 * takes the rack size and then one line for each tile; readLayout takes one character for each
 * square. Both write straight into the current tables.
 */
#include "Rules.h"

#include "engine/Assert.h"

#include <sstream>

Rules::Tables Rules::tables;
// These names refer into `tables`, so a change to its contents shows through them at once.
int& Rules::_xsize = tables.xsize;
int& Rules::_ysize = tables.ysize;
int& Rules::_numFields = tables.numFields;
int& Rules::_maxRackTiles = tables.maxRackTiles;
int& Rules::_startPos = tables.startPos;
std::vector<unsigned>& Rules::frequencies = tables.frequencies;
std::vector<unsigned>& Rules::scores = tables.scores;
std::vector<unsigned>& Rules::letterMultipliers = tables.letterMultipliers;
std::vector<unsigned>& Rules::wordMultipliers = tables.wordMultipliers;

// Gives the next line that has text left once its comment is cut off, or false at the end of the
// input.
bool Rules::getLine(std::istream& in, std::string& line) {
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // a file saved with CRLF
        std::string::size_type comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        if (line.find_first_not_of(" \t") != std::string::npos) return true;
    }
    return false;
}

void Rules::readRules(std::istream& in) {
    std::string line;
    LEXORA_ASSERT(getLine(in, line));
    std::istringstream(line) >> _maxRackTiles;
    frequencies.assign(256, 0);
    scores.assign(256, 0);
    while (getLine(in, line)) {
        if (line.size() < 4) continue;
        std::istringstream fields(line);
        char c = 0;
        int count = 0;
        int points = 0;
        // A line whose numbers cannot be read (or are negative) says nothing we can
        // trust: skip it.
        if (!(fields >> c >> count >> points) || count < 0 || points < 0) continue;
        // "E 12 1" means 12 tiles of E worth 1 point each; a later line for the same tile replaces
        // the earlier one.
        frequencies[static_cast<unsigned char>(c)] = count;
        scores[static_cast<unsigned char>(c)] = points;
    }
}

void Rules::readLayout(std::istream& in) {
    _xsize = 0;
    _ysize = 0;
    letterMultipliers.clear();
    wordMultipliers.clear();
    int counter = 0;
    std::string line;
    // getLine cannot be used here: it would cut the row at '#', which is a square in a layout.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // a file saved with CRLF
        if (_xsize == 0) {
            _xsize = static_cast<int>(line.size());
        } else if (static_cast<int>(line.size()) != _xsize) {
            // The first row sets the width, and a line of another length ends the board, so an
            // empty line after it adds no row.
            break;
        }
        ++_ysize;
        for (char c : line) {
            unsigned letter = 1;
            unsigned word = 1;
            switch (c) {
            case '#':
                letter = 3;
                break;
            case '+':
                letter = 2;
                break;
            case '3':
                word = 3;
                break;
            case '2':
                word = 2;
                break;
            case '*':
                word = 2;
                // counter numbers the squares row by row, as the multiplier lists are indexed: at
                // width 15, the third square of the second row is 17.
                _startPos = counter;
                break;
            default:
                break;
            }
            wordMultipliers.push_back(word);
            letterMultipliers.push_back(letter);
            ++counter;
        }
    }
    _numFields = _xsize * _ysize;
}
