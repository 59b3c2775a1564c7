// lexora-cli play with person seats, driven as a person at the terminal drives
// it: the tool's board and rack are read, `lexora-cli moves` is asked for the
// best placement, and the move is typed back. Every program is started with an
// argument vector, never through a shell.
#include "CliTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives a running play session through its pipes and checks it against the moves subcommand.
// nextPrompt reads output up to a rack line, gathering turn lines and refusals in the fixture on
// the way; best then turns that board and rack into a move to type. The answer to a typed line is
// only read by the following nextPrompt, so refusals are looked at after it.
struct Prompt {
    std::string board; // the 15 board lines
    std::string name, rack;
};

class PlayAsPerson : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's saved
        // games.
        work = fs::temp_directory_path() / ("lexora-play-person-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "home");
    }
    void TearDown() override { fs::remove_all(work); }

    // Reads up to the next prompt, keeping the turn lines; none once the game is over.
    std::optional<Prompt> nextPrompt(Tool& tool) {
        Prompt p;
        while (std::optional<std::string> l = tool.line()) {
            if (l->rfind("turn ", 0) == 0 || l->rfind("rank ", 0) == 0 || l->rfind("end ", 0) == 0) {
                lines.push_back(*l);
                // Rows read so far belong to a position now out of date; the rows kept are those
                // printed after the last turn or refusal.
                p.board.clear();
            } else if (l->rfind("rack ", 0) == 0) {
                std::istringstream in(l->substr(5));
                in >> p.name >> p.rack;
                return p;
            } else if (l->rfind("refused ", 0) == 0) {
                refusals.push_back(l->substr(8));
                p.board.clear();
            } else if (l->size() == 15) {
                p.board += *l + "\n";
            }
        }
        return std::nullopt;
    }
    // What the strongest computer would play there: "COORD WORD" and its score, or none.
    std::optional<std::pair<std::string, int>> best(const Prompt& p) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the tool is started to read it.
        std::ofstream(work / "board.txt") << p.board;
        int status = 0;
        std::string out = run({"moves", "--lexicon", "us_owl2", "--board", (work / "board.txt").string(),
                               "--rack", p.rack, "--level", "4"},
                              status);
        EXPECT_EQ(status, 0) << out;
        std::string::size_type at = out.find("level 4 plays ");
        if (at == std::string::npos) return std::nullopt;
        // 14 is the length of "level 4 plays ", so the stream starts at the coordinate.
        std::istringstream in(out.substr(at + 14));
        std::string coord, word;
        int score = 0;
        in >> coord >> word >> score;
        return std::make_pair(coord + " " + word, score);
    }
    std::vector<std::string> startArgs(const std::string& seats) {
        // The game's messages in French whatever the desktop speaks.
        return {"play",       "--home",  (work / "home").string(),
                "--seed",     "11",      "--lexicon",
                "us_owl2",    "--seats", seats,
                "--language", "fr"};
    }

    fs::path work;
    std::vector<std::string> lines, refusals;
};

} // namespace

TEST_F(PlayAsPerson, AWholeGameFromTypedMovesScoresWhatTheComputerScores) {
    Tool tool(startArgs("person:Ann,bot:1"));
    int turns = 0;
    bool triedRefusals = false;
    std::vector<std::pair<std::string, int>> typed;
    while (std::optional<Prompt> p = nextPrompt(tool)) {
        ASSERT_EQ(p->name, "Ann");
        // Bounds a game that does not end; when the assertion returns, the destructor of tool
        // still closes the pipes and reaps the process.
        ASSERT_LT(++turns, 80) << tool.transcript;
        if (!triedRefusals) {
            triedRefusals = true;
            // The tool's own refusals, then the game's: two tiles far from everything.
            tool.type("15O " + p->rack.substr(0, 2));
            ASSERT_TRUE(nextPrompt(tool));
            tool.type("exchange QQQQQQQQ");
            ASSERT_TRUE(nextPrompt(tool));
            std::string two;
            // Blanks are skipped since a '*' is no letter to lay in a word; the message wanted is
            // the game's own, not the tool's.
            for (char c : p->rack)
                if (c != '*' && two.size() < 2) two += c;
            tool.type("1A " + two);
            ASSERT_TRUE(nextPrompt(tool));
            ASSERT_EQ(refusals.size(), 3u) << tool.transcript;
            EXPECT_EQ(refusals[0], "the word runs off the board");
            EXPECT_EQ(refusals[1], "more tiles than a rack holds");
            // Which message comes depends on whether the bot has already moved: on an empty board
            // the star is missing, later the contact.
            EXPECT_TRUE(refusals[2] == "Le premier coup doit couvrir l\u2019étoile au centre du plateau." ||
                        refusals[2] == "Vos lettres doivent toucher une lettre déjà posée sur le plateau.")
                << "the popup's message as the game shows it: " << refusals[2];
        }
        // A refused line leaves board and rack as they were, so the prompt read before the
        // refusals still holds.
        std::optional<std::pair<std::string, int>> move = best(*p);
        if (!move) {
            tool.type("pass");
            continue;
        }
        tool.type(move->first);
        typed.push_back(*move);
    }
    EXPECT_EQ(tool.wait(), 0) << tool.transcript;
    // Each typed move is the turn line's move, with the computer's score for it.
    std::vector<std::pair<std::string, int>> played;
    for (const std::string& l : lines) {
        std::istringstream in(l);
        std::string kind, name, rack, a, b;
        int n;
        in >> kind >> n >> name >> rack >> a;
        // For "turn 3 Ann CATSDOG 8H CAT 10 25", a is 8H, then b is CAT and score 10. Passes are
        // skipped because typed does not record them either.
        if (kind != "turn" || name != "Ann" || a == "pass" || a == "exchange") continue;
        in >> b;
        int score = 0;
        in >> score;
        played.push_back({a + " " + b, score});
    }
    EXPECT_EQ(played, typed) << tool.transcript;
    // Without this, a game of passes alone would satisfy the comparison with two empty lists.
    EXPECT_GT(typed.size(), 3u);
    EXPECT_NE(tool.transcript.find("\nrank 1 "), std::string::npos) << "the game ends with its ranking";
}

TEST_F(PlayAsPerson, LeavingKeepsTheGameToResumeAndTwoPeopleTakeTurns) {
    {
        Tool tool(startArgs("person:Ann,person:Cid,bot:0"));
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            std::optional<Prompt> p = nextPrompt(tool);
            ASSERT_TRUE(p) << tool.transcript;
            names.push_back(p->name);
            tool.type("pass");
        }
        // Names are compared with each other, so the test does not depend on who starts.
        EXPECT_NE(names[0], names[1]) << "the two people take turns";
        EXPECT_EQ(names[0], names[2]);
        EXPECT_EQ(tool.wait(), 0) << "the end of the input leaves\n" << tool.transcript;
    }
    int status = 0;
    std::string saved = run({"saved", "--home", (work / "home").string()}, status);
    EXPECT_EQ(status, 0) << saved;
    Tool again({"play", "--home", (work / "home").string(), "--resume"});
    std::optional<Prompt> p = nextPrompt(again);
    ASSERT_TRUE(p) << again.transcript;
    again.type("quit");
    EXPECT_EQ(again.wait(), 0);
    EXPECT_NE(again.transcript.find("resumed "), std::string::npos) << again.transcript;
}

TEST_F(PlayAsPerson, BadPersonSeatsAreRefused) {
    // In turn: an empty name, a field too many, a digit in the name and an unknown kind of seat.
    for (const char* seats : {"person:,bot:1", "person:Ann:x,bot:1", "person:A1,bot:1", "people,bot:1"}) {
        int status = 0;
        run(startArgs(seats), status);
        // An exact 2 also rules out a tool that failed to start (127) or was killed by a signal
        // (-1).
        EXPECT_EQ(status, 2) << seats;
    }
}
