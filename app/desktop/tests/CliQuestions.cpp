/*
 * Runs lexora-cli through the session and turns its printed text into turns and scores, polled
 * until a turn lands, or into a planned move.
 */
#include "CliQuestions.h"

#include <fstream>
#include <regex>
#include <sstream>

SavedGame readSaved(GameSession& s) {
    SavedGame g;
    g.text = s.cli({"saved"}).output;
    std::istringstream in(g.text);
    std::string line;
    std::regex turn("^  \\d+\\. (placement|pass|exchange) .* score (-?\\d+)$");
    while (std::getline(in, line)) {
        std::smatch m;
        // The whole line must match: "  3. pass ... score 0" adds "pass" and 0.
        if (std::regex_match(line, m, turn)) {
            g.kinds.push_back(m[1]);
            g.scores.push_back(std::stoi(m[2]));
        }
        if (line == "could restore: yes") g.canResume = true;
    }
    return g;
}

SavedGame waitForTurns(GameSession& s, size_t turns) {
    SavedGame g;
    for (int i = 0; i < 300; ++i) {
        g = readSaved(s);
        // After 300 reads the last one is returned even if short of turns, so callers check kinds
        // themselves.
        if (g.kinds.size() >= turns || !g.canResume) break;
        pause(0.05);
    }
    return g;
}

std::optional<PlannedMove> askForMove(GameSession& s, const GameTable& table, std::string& listing) {
    const std::filesystem::path boardFile = s.home() / "board.txt";
    // The temporary stream closes at this statement's end, so the board is on disk before the tool
    // reads it.
    std::ofstream(boardFile) << table.board;
    std::string rack;
    for (char c : table.rack)
        if (c != ' ') rack += c;
    RunResult moves = s.cli({"moves", "--lexicon", table.lexicon, "--layout", table.layout, "--board",
                             boardFile.string(), "--rack", rack});
    listing = "rack " + rack + ":\n" + moves.output + moves.errors;
    return planMove(moves.output, table);
}
