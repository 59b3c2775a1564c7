// lexora-cli play with a person at a terminal: the tool runs on a pseudo-terminal,
// as in a person's shell, and shows the board with row numbers and column letters,
// the premium squares, the last move, the scores, the bag and a prompt; `help`
// explains the move format; the machine lines of a pipe are not shown.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// lexora-cli on the slave side of a new pseudo-terminal.
class TerminalTool {
  public:
    explicit TerminalTool(const std::vector<std::string>& args) {
        pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            std::vector<char*> argv{const_cast<char*>(LEXORA_CLI_PATH)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(LEXORA_CLI_PATH, argv.data());
            _exit(127);
        }
    }
    ~TerminalTool() {
        if (master >= 0) close(master);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    // Reads until `text` has been shown (true), or the tool closes the terminal or
    // 60 s pass without output (false). What was read is kept in `screen`.
    // The search starts past the end of the last text found, so a text that came in
    // the same read as the one before is still found.
    bool readUntil(const std::string& text) {
        size_t found;
        while ((found = screen.find(text, seen)) == std::string::npos) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 60000) <= 0) return false;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return false;
            screen.append(buffer, static_cast<size_t>(n));
        }
        seen = found + text.size();
        return true;
    }
    void type(const std::string& line) {
        std::string text = line + "\r";
        ASSERT_EQ(write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    int wait() {
        while (readUntil("\x01never")) {
        }
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string screen;

  private:
    size_t seen = 0;
    int master = -1;
    pid_t pid = -1;
};

const std::string PROMPT = "Ann, your move (help for help)> ";

} // namespace

TEST(TerminalPlay, APersonAtATerminalSeesTheBoardTheScoresAndAPrompt) {
    const fs::path home = fs::temp_directory_path() / ("lexora-terminal-play-" + std::to_string(getpid()));
    fs::remove_all(home);
    TerminalTool tool({"play", "--home", home.string(), "--seed", "4", "--lexicon", "us_owl2", "--seats",
                       "person:Ann,bot:3:Bob"});
    ASSERT_TRUE(tool.readUntil(PROMPT)) << tool.screen;
    const std::string first = tool.screen;
    // Column letters above and below, row numbers on both sides, the premiums of the classic board.
    EXPECT_NE(first.find("\n     A  B  C  D  E  F  G  H  I  J  K  L  M  N  O"), std::string::npos) << first;
    EXPECT_NE(first.find("\n  1  =  .  .  '  .  .  .  =  .  .  .  '  .  .  = 1"), std::string::npos) << first;
    EXPECT_NE(first.find("\n  2  .  -  .  .  .  \"  "), std::string::npos) << first;
    EXPECT_NE(first.find("\n 15  =  "), std::string::npos) << first;
    // The computer played first: its move in words and marked on the board, without its rack.
    EXPECT_NE(first.find("Turn 1: Bob plays "), std::string::npos) << first;
    EXPECT_NE(first.find("Last move: Bob "), std::string::npos) << first;
    EXPECT_NE(first.find("["), std::string::npos) << "the last move's tiles are marked";
    EXPECT_EQ(first.find("turn 1 Bob"), std::string::npos) << "no machine line at a terminal";
    EXPECT_NE(first.find("Scores:  Bob "), std::string::npos) << first;
    EXPECT_NE(first.find(" Ann 0 (to play)"), std::string::npos) << first;
    EXPECT_NE(first.find("Bag: "), std::string::npos) << first;
    EXPECT_NE(first.find("Rack: "), std::string::npos) << first;

    tool.type("help");
    ASSERT_TRUE(tool.readUntil(PROMPT)) << tool.screen;
    EXPECT_NE(tool.screen.find("8H CAT  starts at row 8, column H and goes across", first.size()),
              std::string::npos)
        << tool.screen;
    EXPECT_NE(tool.screen.find("?X", first.size()), std::string::npos);
    tool.type("1A QQ");
    ASSERT_TRUE(tool.readUntil(PROMPT)) << tool.screen;
    EXPECT_NE(tool.screen.find("Refused: "), std::string::npos) << tool.screen;
    tool.type("pass");
    ASSERT_TRUE(tool.readUntil("Turn 2: Ann passes (total 0)")) << tool.screen;
    ASSERT_TRUE(tool.readUntil(PROMPT)) << tool.screen;
    tool.type("quit");
    EXPECT_EQ(tool.wait(), 0) << tool.screen;
    fs::remove_all(home);
}

TEST(TerminalPlay, HelpPlayExplainsTheMoveFormat) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        execl(LEXORA_CLI_PATH, LEXORA_CLI_PATH, "help", "play", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char* part :
         {"usage: lexora-cli play", "8H CAT", "H8 CAT", "8H CaT or 8H C?AT", "exchange LETTERS"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}
