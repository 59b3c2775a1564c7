// The rules and layout files as the game loads them: read from the assets, then
// checked before their tables replace the current ones. The readers themselves
// take what they are given (a shipped file is well formed); these checks stand
// between them and a file edited by hand or damaged, so that the computer
// player, the scores and the saved-game check only ever see values a tile set
// and a board can have.
#include "Rules.h"

#include "engine/FileUtils.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// One line of a file: its 1-based number and its text without the line end.
struct NumberedLine {
    int number;
    std::string_view text;
};

// Lines as a text editor shows them: split at '\n', a '\r' before it dropped.
std::vector<NumberedLine> linesOf(std::string_view text) {
    std::vector<NumberedLine> lines;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({++number, line});
        start = end + 1;
    }
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A decimal integer at the start of `s` (an optional sign, then digits), its value
// saturated far beyond any limit below so that no text overflows it; `s` moves
// past it and `text` keeps it as written, for the message.
bool takeNumber(std::string_view& s, long long& value, std::string_view& text) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    size_t digits = i;
    value = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        if (value < INT_MAX) value = value * 10 + (s[i] - '0');
        ++i;
    }
    if (i == digits) return false;
    if (negative) value = -value;
    text = s.substr(0, i);
    s.remove_prefix(i);
    return true;
}

// A number after blanks: " 12" in "E 12 1". The blanks are what sets it apart
// from what comes before.
bool takeField(std::string_view& s, long long& value, std::string_view& text) {
    if (s.empty() || !isBlank(s.front())) return false;
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return takeNumber(s, value, text);
}

std::string shown(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "\"";
}

std::string number(long long n) {
    return std::to_string(n);
}

} // namespace

std::string Rules::rulesProblem(const std::string& text, const std::string& name) {
    bool rackSeen = false;
    long long total = 0;
    std::vector<long long> counts(256, 0);
    for (const NumberedLine& line : linesOf(text)) {
        std::string_view content = line.text.substr(0, line.text.find('#'));
        content = trimmed(content);
        if (content.empty()) continue;
        std::string where = name + ":" + number(line.number) + ": ";
        if (!rackSeen) {
            rackSeen = true;
            long long rack = 0;
            std::string_view rest = content;
            std::string_view written;
            if (!takeNumber(rest, rack, written))
                return where + "the rack size " + shown(content) + " is not a number";
            if (rack < MIN_RACK_TILES || rack > MAX_RACK_TILES)
                return where + "a rack of " + std::string(written) + " tiles (a rack holds " +
                       number(MIN_RACK_TILES) + " to " + number(MAX_RACK_TILES) + ")";
            continue;
        }
        unsigned char tile = static_cast<unsigned char>(content.front());
        std::string_view rest = content.substr(1);
        long long count = 0;
        long long points = 0;
        std::string_view countText;
        std::string_view pointsText;
        if (!takeField(rest, count, countText) || !takeField(rest, points, pointsText) || !rest.empty())
            return where + shown(content) + " is not TILE COUNT POINTS";
        if (!(tile >= 'A' && tile <= 'Z') && tile != '*')
            return where + "tile " + shown(std::string_view(content.data(), 1)) +
                   " is neither a letter A-Z nor the blank '*'";
        if (count < 0 || count > MAX_TILES_OF_A_KIND)
            return where + std::string(countText) + " tiles of a kind (a set holds 0 to " +
                   number(MAX_TILES_OF_A_KIND) + ")";
        if (points < 0 || points > MAX_TILE_POINTS)
            return where + "a tile worth " + std::string(pointsText) + " points (a tile is worth 0 to " +
                   number(MAX_TILE_POINTS) + ")";
        // A later line for the same tile replaces the earlier one, as in the reader.
        total += count - counts[tile];
        counts[tile] = count;
    }
    if (!rackSeen) return name + ": no rack size (the file holds no line but comments)";
    if (total == 0) return name + ": the tile set holds no tile";
    return {};
}

std::string Rules::layoutProblem(const std::string& text, const std::string& name) {
    std::vector<NumberedLine> lines = linesOf(text);
    // Empty lines after the board are harmless, as an editor may leave them.
    while (static_cast<int>(lines.size()) > BOARD_SIZE && lines.back().text.empty())
        lines.pop_back();
    int starts = 0;
    int startLine = 0;
    for (const NumberedLine& line : lines) {
        std::string where = name + ":" + number(line.number) + ": ";
        if (line.number > BOARD_SIZE)
            return where + "more than " + number(BOARD_SIZE) + " rows (a board is " + number(BOARD_SIZE) +
                   " by " + number(BOARD_SIZE) + ")";
        if (static_cast<int>(line.text.size()) != BOARD_SIZE)
            return where + "row " + number(line.number) + " has " +
                   number(static_cast<long long>(line.text.size())) + " squares, a row has " +
                   number(BOARD_SIZE);
        for (size_t col = 0; col < line.text.size(); ++col) {
            char c = line.text[col];
            if (std::string_view(".#+23*").find(c) == std::string_view::npos)
                return name + ":" + number(line.number) + ":" + number(static_cast<long long>(col) + 1) +
                       ": " + shown(std::string_view(&line.text[col], 1)) +
                       " is not a square (the squares are . # + 2 3 and the start *)";
            if (c == '*') {
                if (++starts > 1)
                    return where + "a second start square '*' (the first is on line " + number(startLine) +
                           ")";
                startLine = line.number;
            }
        }
    }
    if (static_cast<int>(lines.size()) < BOARD_SIZE)
        return name + ":" + number(static_cast<long long>(lines.size()) + 1) + ": the board has " +
               number(static_cast<long long>(lines.size())) + " rows, it needs " + number(BOARD_SIZE);
    if (starts == 0) return name + ": no start square '*'";
    return {};
}

namespace {

// The asset's text and its full path, or why there is none: "<file> not found in
// <dir>" or the system's reason.
std::optional<std::string> readRulesAsset(const std::string& name, std::string& path, std::string& problem) {
    path = engine::fullPathForAsset(name);
    if (path.empty()) {
        problem = name + " not found in " + engine::assetRoot();
        return std::nullopt;
    }
    errno = 0;
    std::optional<std::string> text = engine::readFile(path);
    if (!text) problem = "cannot read " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return text;
}

} // namespace

bool Rules::loadAssets(const std::string& lexiconBase, const std::string& layoutBase, std::string* error) {
    std::string problem;
    std::string path;
    std::optional<std::string> rules = readRulesAsset(lexiconBase + ".bag", path, problem);
    std::optional<std::string> layout;
    if (rules) problem = rulesProblem(*rules, path);
    if (problem.empty()) layout = readRulesAsset(layoutBase + ".layout", path, problem);
    if (layout) problem = layoutProblem(*layout, path);
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    std::istringstream rulesIn(*rules);
    readRules(rulesIn);
    std::istringstream layoutIn(*layout);
    readLayout(layoutIn);
    return true;
}
