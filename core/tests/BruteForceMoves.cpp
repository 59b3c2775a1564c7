/*
 * Finds every legal placement on a board by trying each word on each stretch of each row and
 * column, as a slow but simple yardstick for a real move search. A stretch that could hold a word
 * is filled from the word list, the missing letters are laid with real tiles or blanks in every
 * possible way, and each result is checked and scored. The tile counts are shared by the whole
 * recursion, so each step puts back what it took. The outcome maps a placement key to its score
 * and lists the keys that received two different scores.
 */
#include "BruteForceMoves.h"

#include "Rules.h"

#include <algorithm>
#include <cctype>

namespace {

struct Laid {
    int pos;
    char letter; // upper case
    bool blank;
};

class Enumerator {
  public:
    Enumerator(const BoardText& board, const std::string& rack, const std::set<std::string>& words)
        : board(board), words(words), width(Rules::xsize()), height(Rules::ysize()) {
        for (char c : rack)
            ++counts[static_cast<unsigned char>(c)];
        rackSize = static_cast<int>(rack.size());
        for (const std::string& w : words)
            byLength[w.size()].push_back(w);
    }

    BruteForceResult run() {
        // A tile that makes words both ways is therefore met twice, once as across and once as
        // down. Spans start at two squares, so a single letter is never taken as a main word.
        for (int across = 1; across >= 0; --across) {
            int lines = across ? height : width;
            int length = across ? width : height;
            for (int line = 0; line < lines; ++line)
                for (int i = 0; i < length; ++i)
                    for (int j = i + 1; j < length; ++j)
                        trySpan(across, line, i, j);
        }
        return result;
    }

  private:
    char cell(int row, int col) const { return board[row][col]; }
    char cellAt(int pos) const { return cell(pos / width, pos % width); }
    bool isEmpty(int pos) const { return cellAt(pos) == '.'; }
    int posOf(bool across, int line, int k) const { return across ? line * width + k : k * width + line; }

    void trySpan(bool across, int line, int i, int j) {
        int length = across ? width : height;
        // The word must fill the whole run of tiles. With CAT on columns 6 to 8, the span 8 to 9
        // is refused, because the A on column 7 would belong to the word too.
        if (i > 0 && !isEmpty(posOf(across, line, i - 1))) return;
        if (j < length - 1 && !isEmpty(posOf(across, line, j + 1))) return;
        int n = j - i + 1;
        auto found = byLength.find(n);
        if (found == byLength.end()) return;
        // A span that touches nothing can hold no legal move: skip its words.
        bool touches = false;
        for (int k = i; k <= j && !touches; ++k) {
            int p = posOf(across, line, k);
            // This test only saves time and may let too much through, since it also accepts old
            // tiles inside the span. The binding check on the new tiles is made in evaluate.
            touches = isStartCovered() ? (!isEmpty(p) || hasOldNeighbour(p)) : p == Rules::startPos();
        }
        if (!touches) return;
        std::vector<Laid> missing;
        for (const std::string& word : found->second) {
            missing.clear();
            bool fits = true;
            for (int k = 0; k < n && fits; ++k) {
                int p = posOf(across, line, i + k);
                char c = cellAt(p);
                if (c == '.')
                    missing.push_back({p, word[k], false});
                else
                    fits = std::toupper(static_cast<unsigned char>(c)) == word[k];
            }
            // With nothing missing the word already lies on the board, and that is no move.
            if (!fits || missing.empty() || static_cast<int>(missing.size()) > rackSize) continue;
            assign(missing, 0, across, posOf(across, line, i), posOf(across, line, j));
        }
    }

    // Every way of laying the missing letters: the real tile, or a blank.
    void assign(std::vector<Laid>& missing, size_t k, bool across, int first, int last) {
        // Both branches are tried for each letter, and each count is restored after its branch.
        // For AB on the rack "AB*" this gives AB, Ab and aB. With "**" it gives ab just once,
        // because equal tiles are counted and not told apart.
        if (k == missing.size()) {
            evaluate(missing, across, first, last);
            return;
        }
        unsigned char letter = static_cast<unsigned char>(missing[k].letter);
        if (counts[letter] > 0) {
            --counts[letter];
            missing[k].blank = false;
            assign(missing, k + 1, across, first, last);
            ++counts[letter];
        }
        if (counts['*'] > 0) {
            --counts['*'];
            missing[k].blank = true;
            assign(missing, k + 1, across, first, last);
            ++counts['*'];
        }
    }

    bool isStartCovered() const { return !isEmpty(Rules::startPos()); }

    bool hasOldNeighbour(int p) const {
        // The column tests keep p - 1 and p + 1 in the same row: on a board 15 wide, square 15
        // starts row 1, while square 14 ends row 0.
        int row = p / width;
        int col = p % width;
        return (col > 0 && !isEmpty(p - 1)) || (col < width - 1 && !isEmpty(p + 1)) ||
               (row > 0 && !isEmpty(p - width)) || (row < height - 1 && !isEmpty(p + width));
    }

    int letterValue(char c, bool blank) const {
        return blank ? 0 : static_cast<int>(Rules::score(static_cast<unsigned char>(c)));
    }

    void evaluate(const std::vector<Laid>& laid, bool across, int first, int last) {
        // The first move covers the start square; every later one touches an old tile.
        bool connected = false;
        for (const Laid& t : laid)
            connected = connected || (isStartCovered() ? hasOldNeighbour(t.pos) : t.pos == Rules::startPos());
        if (!connected) return;

        int step = across ? 1 : width;
        int crossStep = across ? width : 1;
        int total = 0;

        // The main word.
        int sum = 0;
        int multiplier = 1;
        for (int p = first; p <= last; p += step) {
            const Laid* t = findLaid(laid, p);
            if (t) {
                sum += letterValue(t->letter, t->blank) * static_cast<int>(Rules::letterMultiplier(p));
                // Premiums count only under new tiles, and several of them multiply: two double
                // words make the main word count four times.
                multiplier *= static_cast<int>(Rules::wordMultiplier(p));
            } else {
                char c = cellAt(p);
                sum += letterValue(static_cast<char>(std::toupper(static_cast<unsigned char>(c))),
                                   std::islower(static_cast<unsigned char>(c)) != 0);
            }
        }
        total += sum * multiplier;

        // The cross words.
        for (const Laid& t : laid) {
            int start = t.pos;
            // inLine has to be asked first, since isEmpty would otherwise read outside the board
            // at its edges.
            while (inLine(start, -crossStep, across) && !isEmpty(start - crossStep))
                start -= crossStep;
            int end = t.pos;
            while (inLine(end, crossStep, across) && !isEmpty(end + crossStep))
                end += crossStep;
            if (start == end) continue;
            std::string word;
            int crossSum = 0;
            for (int p = start; p <= end; p += crossStep) {
                if (p == t.pos) {
                    word += t.letter;
                    crossSum += letterValue(t.letter, t.blank) * static_cast<int>(Rules::letterMultiplier(p));
                } else {
                    char c = cellAt(p);
                    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    word += upper;
                    crossSum += letterValue(upper, std::islower(static_cast<unsigned char>(c)) != 0);
                }
            }
            // One bad cross word rejects the whole placement, so nothing is recorded. The main
            // word needs no such check, because it was taken from the list.
            if (!words.count(word)) return;
            // A cross word holds exactly one new tile, so only that square can multiply it.
            total += crossSum * static_cast<int>(Rules::wordMultiplier(t.pos));
        }
        if (static_cast<int>(laid.size()) == Rules::maxRackTiles()) total += 50;

        PlacementKey key = keyOf(laid);
        // The first total for a key is kept. A single tile forming two words arrives again with
        // main and cross word exchanged, and the sum must come out the same, otherwise the key is
        // noted as inconsistent.
        auto [it, inserted] = result.scores.emplace(key, total);
        if (!inserted && it->second != total) result.inconsistent.insert(key);
    }

    // Whether one more step from p along the cross line stays on the board.
    bool inLine(int p, int delta, bool across) const {
        int q = p + delta;
        if (q < 0 || q >= width * height) return false;
        // Across the main line runs the column: any in-board step stays in it.
        // Down the main line the cross line is a row: stay in p's row.
        return across ? true : q / width == p / width;
    }

    static const Laid* findLaid(const std::vector<Laid>& laid, int p) {
        for (const Laid& t : laid)
            if (t.pos == p) return &t;
        return nullptr;
    }

    // Takes a copy, because sorting must not disturb the list the recursion is still filling in.
    static PlacementKey keyOf(std::vector<Laid> laid) {
        std::sort(laid.begin(), laid.end(), [](const Laid& a, const Laid& b) { return a.pos < b.pos; });
        PlacementKey key;
        for (const Laid& t : laid) {
            if (!key.empty()) key += ' ';
            key +=
                std::to_string(t.pos) + ':' +
                (t.blank ? static_cast<char>(std::tolower(static_cast<unsigned char>(t.letter))) : t.letter);
        }
        return key;
    }

    // The board and the word list are only referenced, so both must outlive the enumerator. The
    // caller below uses it as a temporary within one expression.
    const BoardText& board;
    const std::set<std::string>& words;
    int width;
    int height;
    int rackSize = 0;
    int counts[256] = {};
    std::map<size_t, std::vector<std::string>> byLength;
    BruteForceResult result;
};

} // namespace

BruteForceResult bruteForceMoves(const BoardText& board, const std::string& rack,
                                 const std::set<std::string>& words) {
    return Enumerator(board, rack, words).run();
}
