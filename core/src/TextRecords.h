// Splitting of the stores' plain-text lists, shared by the saved game and the
// settings so that every reader cuts records the same way.
#pragma once

#include <string>
#include <vector>

// The pieces of `text` between `delimiter`s, as a line reader with that delimiter
// returns them: an empty piece between two delimiters is still a piece, and text
// after the last delimiter is a last piece only when it is not empty.
inline std::vector<std::string> splitPieces(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
