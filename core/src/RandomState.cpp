/*
 * Saves and restores the state of the C library's 48-bit generator, and converts it to and from
 * text such as "1:20:300". fromText takes only numbers spelt as toText writes them.
 */
#include "RandomState.h"

#include "NumberText.h"
#include "TextRecords.h"

#include <cstdlib>

RandomState RandomState::current() {
    // seed48 is the one way to read the state: it sets a new one and hands back
    // the old, which is put straight back.
    unsigned short probe[3] = {0, 0, 0};
    RandomState state;
    const unsigned short* previous = seed48(probe);
    // The pointer leads to seed48's own buffer, which the next call overwrites, so the words are
    // copied before apply runs.
    for (size_t i = 0; i < 3; ++i)
        state.words[i] = previous[i];
    state.apply();
    return state;
}

void RandomState::apply() const {
    unsigned short copy[3] = {words[0], words[1], words[2]};
    seed48(copy);
}

std::string RandomState::toText() const {
    return Utils::intToString(words[0]) + ":" + Utils::intToString(words[1]) + ":" +
           Utils::intToString(words[2]);
}

std::optional<RandomState> RandomState::fromText(const std::string& text) {
    std::vector<std::string> pieces = splitPieces(text, ':');
    if (pieces.size() != 3 || text.empty() || text.back() == ':') return std::nullopt;
    RandomState state;
    for (size_t i = 0; i < 3; ++i) {
        const std::string& piece = pieces[i];
        // Leading zeros are refused, as toText writes none. Five digits keep the value at 99999 or
        // less until the range check.
        if (piece.empty() || piece.size() > 5 || (piece.size() > 1 && piece[0] == '0')) return std::nullopt;
        long value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > 65535) return std::nullopt;
        state.words[i] = static_cast<unsigned short>(value);
    }
    return state;
}
