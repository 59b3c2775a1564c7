/*
 * Turns the text form of a board into the tiles lying on it, and a board back into text.
 * readBoardFile() fetches a limited number of bytes; parseBoard() then checks squares, line
 * lengths and tile counts, and stops at the first fault with a message that names it. Board size
 * and tile counts come from the Rules tables, so those must be loaded before any of the three
 * board functions runs.
 */
#include "BoardFile.h"

#include "Rules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string shownChar(char c) {
    // isprint() is undefined for a negative char, and %02X would print a sign-extended one with
    // too many digits.
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isprint(u)) return std::string("'") + c + "'";
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
    return buffer;
}

namespace {

std::string number(size_t n) {
    return std::to_string(n);
}

// One byte past the limit tells a file that is too long from one that fills it.
bool readAtMost(int fd, std::string& text) {
    char buffer[MAX_BOARD_FILE_BYTES + 1];
    size_t got = 0;
    // A pipe may deliver fewer bytes than asked for, so reading goes on until the end of the input
    // or a full buffer.
    while (got < sizeof buffer) {
        ssize_t n = read(fd, buffer + got, sizeof buffer - got);
        // A signal arrived before any byte did; the read is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += size_t(n);
    }
    text.assign(buffer, got);
    return true;
}

} // namespace

bool readBoardFile(const std::string& path, std::string& text, std::string& error) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "stdin" : path;
    int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read board file " + name + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    bool ok = true;
    // On Linux a directory can be opened read-only and only the read fails, so it is named here.
    // If fstat() itself fails, the read below decides.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "cannot read board file " + name + ": it is a directory";
        ok = false;
    } else if (!readAtMost(fd, text)) {
        error = "cannot read board file " + name + ": " + std::strerror(errno);
        ok = false;
    } else if (text.size() > MAX_BOARD_FILE_BYTES) {
        error = name + ": more than " + number(MAX_BOARD_FILE_BYTES) + " bytes, far more than a board of " +
                std::to_string(Rules::ysize()) + " lines holds";
        ok = false;
    }
    // The messages above have already used errno, which close() may change. Standard input was not
    // opened here and stays open.
    if (!standardInput) close(fd);
    return ok;
}

// Tiles are appended to `tiles` as squares are read, so it should come in empty: leftovers would
// count against the set. After a false return it may hold part of the board.
bool parseBoard(const std::string& text, const std::string& name, Move& tiles, std::string& error) {
    const int width = Rules::xsize();
    const int height = Rules::ysize();
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        // Without a final newline find() gives npos, and min() cuts that to the end of the text.
        // "ab\ncd" and "ab\ncd\n" both give two lines.
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    // Empty lines after the board are harmless.
    while (static_cast<int>(lines.size()) > height && lines.back().empty())
        lines.pop_back();
    if (static_cast<int>(lines.size()) > height) {
        error = name + ":" + std::to_string(height + 1) + ":1: the board has more than " +
                std::to_string(height) + " lines";
        return false;
    }
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const std::string& line = lines[row];
        std::string where = name + ":" + std::to_string(row + 1) + ":";
        for (int col = 0; col < std::min<int>(width, static_cast<int>(line.size())); ++col) {
            unsigned char c = static_cast<unsigned char>(line[col]);
            if (c == '.') continue;
            // In some locales isalpha() accepts bytes above 127, hence the second test.
            if (!std::isalpha(c) || c > 127) {
                error = where + std::to_string(col + 1) + ": " + shownChar(line[col]) +
                        " is not a board square (use '.', A-Z for a tile, a-z for a blank)";
                return false;
            }
            // Squares are numbered row by row: with a width of 15, row 2 and column 3, both from
            // 0, make 33. A blank is stored as its upper-case letter with the joker mark set.
            tiles.push_back(
                Put(row * width + col, static_cast<Square>(std::toupper(c)), std::islower(c) != 0));
        }
        // Tested after the squares, so a bad character within the width is reported first. The
        // column is that of the first missing or surplus character: with a width of 15, a line of
        // 12 gives 13 and a line of 17 gives 16.
        if (static_cast<int>(line.size()) != width) {
            error = where + std::to_string(std::min<int>(width, static_cast<int>(line.size())) + 1) +
                    ": line " + std::to_string(row + 1) + " has " + number(line.size()) +
                    " characters, a board line has " + std::to_string(width);
            return false;
        }
    }
    if (static_cast<int>(lines.size()) < height) {
        error = name + ":" + number(lines.size() + 1) + ":1: the board has " + number(lines.size()) +
                " lines, it needs " + std::to_string(height);
        return false;
    }
    // A board with more of a tile than the set holds is no position of a game.
    std::vector<unsigned> used(256, 0);
    // A blank counts under '*' whatever letter it stands for, because it uses up a blank of the
    // set and not that letter.
    for (const Put& put : tiles)
        ++used[put.joker ? '*' : put.tile()];
    for (int s = 0; s < 256; ++s) {
        unsigned inSet = Rules::frequency(static_cast<Square>(s));
        if (used[s] <= inSet) continue;
        std::string what = s == '*' ? "blanks" : "tiles " + shownChar(static_cast<char>(s));
        error = name + ": the board holds " + number(used[s]) + " " + what + ", the set has " + number(inSet);
        return false;
    }
    return true;
}

std::string boardFileText(const BoardModel& board) {
    std::string text;
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        char c = static_cast<char>(board.at(p));
        text += board.empty(p)     ? '.'
                : board.isJoker(p) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                   : c;
        if (p % Rules::xsize() == Rules::xsize() - 1) text += '\n';
    }
    return text;
}
