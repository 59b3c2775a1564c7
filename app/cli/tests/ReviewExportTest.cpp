// lexora-cli games, review and export over games played through `play`: a
// person's game with an exchange, passes, blanks and the end adjustments. The
// GCG export is read back by a small reader that rebuilds the board turn by
// turn; on each turn's board and rack `lexora-cli moves` is asked for the best
// placement, which the review line must name with its score and the points left.
#include "CliTool.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        f.push_back(w);
    return f;
}

// One move line of a GCG file, and the board as it was before it.
struct GcgTurn {
    std::string nick, rack, kind; // kind: "place", "exchange", "pass", "end"
    std::string coord, word;      // a placement as written (old tiles '.')
    int score = 0, total = 0;
    std::vector<std::string> boardBefore; // 15 rows: '.', a tile, a blank in lower case
};

// The reader: headers, then move lines laid on a board of its own. Every
// inconsistency (a total that is not the sum, a '.' on an empty square, a tile on
// a full one, a rack without the tiles laid) fails the test.
struct GcgGame {
    std::vector<std::string> players; // nicknames by #playerN
    std::string lexicon;
    std::vector<GcgTurn> turns;
    std::map<std::string, int> totals;

    explicit GcgGame(const std::string& text) {
        std::vector<std::string> board(15, std::string(15, '.'));
        std::vector<std::string> lines = splitLines(text);
        EXPECT_FALSE(lines.empty());
        if (lines.empty()) return;
        EXPECT_EQ(lines[0], "#character-encoding UTF-8");
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            std::vector<std::string> f = fieldsOf(line);
            if (line.rfind("#player", 0) == 0) {
                EXPECT_EQ(line.substr(7, 1), std::to_string(players.size() + 1));
                EXPECT_EQ(f.size(), 3u);
                players.push_back(f.at(1));
                continue;
            }
            if (line.rfind("#lexicon ", 0) == 0) lexicon = f.at(1);
            if (line[0] != '>') continue;
            GcgTurn t;
            t.boardBefore = board;
            t.nick = f.at(0).substr(1, f[0].size() - 2);
            EXPECT_EQ(f[0].back(), ':');
            EXPECT_NE(std::find(players.begin(), players.end(), t.nick), players.end());
            t.rack = f.at(1);
            if (t.rack.front() == '(') {
                t.kind = "end";
                EXPECT_EQ(f.size(), 4u);
                t.score = std::stoi(f.at(2));
                t.total = std::stoi(f.at(3));
            } else {
                EXPECT_TRUE(f.at(f.size() - 2)[0] == '+');
                t.score = std::stoi(f.at(f.size() - 2));
                t.total = std::stoi(f.back());
                if (f.size() == 5 && f[2] == "-") {
                    t.kind = "pass";
                } else if (f.size() == 5 && f[2][0] == '-') {
                    t.kind = "exchange";
                    for (char c : f[2].substr(1))
                        EXPECT_NE(t.rack.find(c), std::string::npos) << "exchanged " << c;
                } else {
                    EXPECT_EQ(f.size(), 6u);
                    t.kind = "place";
                    t.coord = f[2];
                    t.word = f[3];
                    lay(board, t);
                }
            }
            EXPECT_EQ(t.total, totals[t.nick] + t.score) << "the total is the running sum";
            totals[t.nick] = t.total;
            turns.push_back(t);
        }
    }

    static void lay(std::vector<std::string>& board, const GcgTurn& t) {
        const bool across = std::isdigit(static_cast<unsigned char>(t.coord[0]));
        std::string number = across ? t.coord.substr(0, t.coord.size() - 1) : t.coord.substr(1);
        char column = across ? t.coord.back() : t.coord[0];
        int row = std::stoi(number) - 1, col = column - 'A';
        std::string rack = t.rack;
        for (char c : t.word) {
            ASSERT_TRUE(row < 15 && col < 15) << t.coord << " " << t.word;
            char& square = board[row][col];
            if (c == '.') {
                EXPECT_NE(square, '.') << "a '.' stands for a tile on the board";
            } else {
                EXPECT_EQ(square, '.') << "a letter goes on an empty square";
                const char tile = std::islower(static_cast<unsigned char>(c)) ? '?' : c;
                std::string::size_type at = rack.find(tile);
                EXPECT_NE(at, std::string::npos) << "the rack holds the tile laid: " << c;
                if (at != std::string::npos) rack.erase(at, 1);
                square = c;
            }
            across ? ++col : ++row;
        }
    }
};

class ReviewExport : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("lexora-review-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "home");
    }
    void TearDown() override { fs::remove_all(work); }

    std::string home() const { return (work / "home").string(); }
    std::string tool(const std::vector<std::string>& args, int expected = 0) {
        int status = -1;
        std::string out = run(args, status);
        EXPECT_EQ(status, expected) << out;
        return out;
    }

    // A game of Ann, who exchanges on her first turn, passes on her second and then
    // plays the strongest computer's move, against a computer. The play lines.
    std::vector<std::string> playPersonGame(const std::string& seed) {
        Tool play({"play", "--home", home(), "--seed", seed, "--lexicon", "us_owl2", "--seats",
                   "person:Ann,bot:3:Bob"});
        std::vector<std::string> lines, board;
        int annTurns = 0;
        while (std::optional<std::string> l = play.line()) {
            if (l->rfind("turn ", 0) == 0 || l->rfind("end ", 0) == 0 || l->rfind("rank ", 0) == 0)
                lines.push_back(*l);
            // The board is the run of 15 lines just before the rack.
            if (l->size() == 15 && l->find(' ') == std::string::npos) {
                board.push_back(*l);
                continue;
            }
            if (l->rfind("rack Ann ", 0) != 0) {
                board.clear();
                continue;
            }
            EXPECT_EQ(board.size(), 15u) << play.transcript;
            const std::string rack = l->substr(9);
            if (++annTurns > 80) {
                ADD_FAILURE() << "the game does not end:\n" << play.transcript;
                break;
            }
            if (annTurns == 1) {
                play.type("exchange " + rack.substr(0, 3));
            } else if (annTurns == 2) {
                play.type("pass");
            } else {
                std::ofstream(work / "board.txt") << [&] {
                    std::string text;
                    for (const std::string& row : board)
                        text += row + "\n";
                    return text;
                }();
                std::string out = tool({"moves", "--lexicon", "us_owl2", "--board",
                                        (work / "board.txt").string(), "--rack", rack, "--level", "4"});
                std::string::size_type at = out.find("level 4 plays ");
                std::vector<std::string> f = fieldsOf(at == std::string::npos ? "" : out.substr(at + 14));
                play.type(f.size() >= 2 ? f[0] + " " + f[1] : "pass");
            }
            board.clear();
        }
        EXPECT_EQ(play.wait(), 0) << play.transcript;
        return lines;
    }

    fs::path work;
};

} // namespace

TEST_F(ReviewExport, TheReviewAndTheGcgOfAPlayedGameAgreeWithMovesTurnByTurn) {
    std::vector<std::string> played = playPersonGame("4");
    ASSERT_FALSE(played.empty());
    ASSERT_EQ(fieldsOf(played.back())[0], "rank");

    // games: one line, the date in UTC, the final totals of the play lines.
    std::vector<std::string> games = splitLines(tool({"games", "--home", home()}));
    ASSERT_EQ(games.size(), 1u);
    std::vector<std::string> g = fieldsOf(games[0]);
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0], "1");
    EXPECT_TRUE(std::regex_match(
        g[1], std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-6][0-9]Z")))
        << g[1];
    EXPECT_EQ(g[2] + " " + g[3], "us_owl2 classic");
    std::map<std::string, int> ranked;
    for (const std::string& l : played)
        if (l.rfind("rank ", 0) == 0) ranked[fieldsOf(l)[2]] = std::stoi(fieldsOf(l)[3]);
    for (int i = 4; i < 6; ++i) {
        std::string name = g[i].substr(0, g[i].find(':'));
        EXPECT_EQ(std::stoi(g[i].substr(g[i].find(':') + 1)), ranked.at(name)) << g[i];
    }

    // export to a file: read back, its totals are the game's, with every kind of line.
    const std::string file = (work / "game.gcg").string();
    tool({"export", "--home", home(), file});
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, tool({"export", "--home", home(), "--game", "1"})) << "the file and the standard output";
    GcgGame gcg(text);
    EXPECT_EQ(gcg.lexicon, "OWL2");
    ASSERT_EQ(gcg.players.size(), 2u);
    EXPECT_EQ(gcg.totals, ranked);
    std::map<std::string, int> kinds;
    bool blankLaid = false;
    for (const GcgTurn& t : gcg.turns) {
        ++kinds[t.kind];
        for (char c : t.word)
            blankLaid = blankLaid || std::islower(static_cast<unsigned char>(c));
    }
    EXPECT_EQ(kinds["exchange"], 1);
    EXPECT_GE(kinds["pass"], 1);
    EXPECT_GE(kinds["end"], 1);
    EXPECT_TRUE(blankLaid) << "this game lays a blank:\n" << text;
    // The end lines: each seat left with tiles pays them, the seat that went out gains the sum.
    int paid = 0, gained = 0;
    for (const GcgTurn& t : gcg.turns)
        if (t.kind == "end") (t.score < 0 ? paid : gained) += t.score;
    EXPECT_TRUE(gained == 0 || gained == -paid) << text;

    // review: per turn, the move and score played (as `play` printed them) and the best placement
    // on that turn's board and rack as `moves` lists it first.
    std::vector<std::string> review = splitLines(tool({"review", "--home", home()}));
    std::vector<std::string> turnLines;
    for (const std::string& l : played)
        if (l.rfind("turn ", 0) == 0) turnLines.push_back(l);
    std::vector<GcgTurn> moves;
    for (const GcgTurn& t : gcg.turns)
        if (t.kind != "end") moves.push_back(t);
    ASSERT_EQ(review.size(), turnLines.size() + 2);
    ASSERT_EQ(moves.size(), turnLines.size());
    std::map<std::string, int> left;
    for (size_t t = 0; t < turnLines.size(); ++t) {
        SCOPED_TRACE(review[t]);
        std::vector<std::string> r = fieldsOf(review[t]), p = fieldsOf(turnLines[t]);
        ASSERT_GE(r.size(), 7u);
        EXPECT_EQ(r[0], "review");
        EXPECT_EQ(r[1], std::to_string(t + 1));
        EXPECT_EQ(r[2], p[2]);
        // play: turn N NAME RACK MOVE... SCORE TOTAL; review: review T NAME MOVE... SCORE BEST... BEST_SCORE
        // LEFT
        std::string playedMove;
        for (size_t i = 4; i + 2 < p.size(); ++i)
            playedMove += (playedMove.empty() ? "" : " ") + p[i];
        const size_t moveFields = p.size() - 6;
        std::string reviewMove;
        for (size_t i = 3; i < 3 + moveFields; ++i)
            reviewMove += (reviewMove.empty() ? "" : " ") + r[i];
        EXPECT_EQ(reviewMove, playedMove);
        EXPECT_EQ(r[3 + moveFields], p[p.size() - 2]) << "the score played";
        std::string best;
        for (size_t i = 4 + moveFields; i + 2 < r.size(); ++i)
            best += (best.empty() ? "" : " ") + r[i];
        const int bestScore = std::stoi(r[r.size() - 2]), pointsLeft = std::stoi(r.back());

        std::string board;
        for (const std::string& row : moves[t].boardBefore)
            board += row + "\n";
        std::ofstream(work / "turn.txt") << board;
        std::string rack = moves[t].rack;
        for (char& c : rack)
            if (c == '?') c = '*';
        std::vector<std::string> listed = splitLines(
            tool({"moves", "--lexicon", "us_owl2", "--board", (work / "turn.txt").string(), "--rack", rack}));
        ASSERT_FALSE(listed.empty());
        std::vector<std::string> top = fieldsOf(listed[0]);
        if (top.size() == 3) {
            EXPECT_EQ(best, top[0] + " " + top[1]);
            EXPECT_EQ(bestScore, std::stoi(top[2]));
        } else {
            EXPECT_EQ(listed[0], "0 moves");
            EXPECT_EQ(best, "pass");
            EXPECT_EQ(bestScore, 0);
        }
        EXPECT_EQ(pointsLeft, std::max(0, bestScore - std::stoi(r[3 + moveFields])));
        left[r[2]] += pointsLeft;
    }
    for (size_t i = turnLines.size(); i < review.size(); ++i) {
        std::vector<std::string> f = fieldsOf(review[i]);
        ASSERT_EQ(f.size(), 3u) << review[i];
        EXPECT_EQ(f[0], "left");
        EXPECT_EQ(std::stoi(f[2]), left[f[1]]) << review[i];
    }
}

TEST_F(ReviewExport, WithoutGameTheGameInProgressIsTakenElseTheNewestFinishedOne) {
    tool({"games", "--home", home()});
    EXPECT_EQ(tool({"games", "--home", home()}), "") << "no game yet";
    EXPECT_FALSE(fs::exists(work / "home" / "settings.db")) << "looking creates no store";
    tool({"review", "--home", home()}, 1);

    tool({"play", "--home", home(), "--seed", "3", "--lexicon", "us_owl2", "--seats", "bot:4:Ann,bot:4:Bob"});
    tool({"play", "--home", home(), "--seed", "8", "--lexicon", "us_owl2", "--layout", "original", "--seats",
          "bot:1:Cid,bot:2:Dan,bot:0:Eve"});
    std::vector<std::string> games = splitLines(tool({"games", "--home", home()}));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].substr(0, 2), "1 ");
    EXPECT_NE(games[0].find(" original Cid:"), std::string::npos) << "newest first: " << games[0];
    EXPECT_NE(games[1].find(" classic "), std::string::npos) << games[1];
    EXPECT_NE(games[1].find(" Ann:"), std::string::npos) << games[1];
    // Three seats: #player1 to #player3.
    std::string three = tool({"export", "--home", home()});
    EXPECT_NE(three.find("\n#player3 "), std::string::npos);
    EXPECT_EQ(GcgGame(three).players.size(), 3u);
    EXPECT_NE(tool({"export", "--home", home(), "--game", "2"}).find(" Ann Ann\n"), std::string::npos);
    tool({"export", "--home", home(), "--game", "3"}, 1);
    tool({"export", "--home", home(), "--game", "x"}, 2);

    // A game in progress is what review and export take without --game.
    tool({"play", "--home", home(), "--seed", "5", "--lexicon", "us_owl2", "--seats", "bot:4:Fay,bot:4:Gus",
          "--turns", "3"});
    std::vector<std::string> review = splitLines(tool({"review", "--home", home()}));
    ASSERT_EQ(review.size(), 5u);
    EXPECT_EQ(review[0].substr(0, 9), "review 1 ");
    EXPECT_EQ(review[2].substr(0, 9), "review 3 ");
    EXPECT_EQ(review[3].substr(0, 5) + review[4].substr(0, 5), "left left ");
    std::string progress = tool({"export", "--home", home()});
    EXPECT_NE(progress.find("#player1 "), std::string::npos);
    EXPECT_EQ(progress.find("("), std::string::npos) << "no end lines before the end";
    EXPECT_EQ(splitLines(tool({"games", "--home", home()})).size(), 2u);
}
