// A lexora-cli started by a test with an argument vector (never through a
// shell), its standard input and output on pipes: lines read as the tool writes
// them, lines typed as a person types them, and the transcript of both.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

const char* const CLI = LEXORA_CLI_PATH;

// A running lexora-cli with its standard input and output on pipes.
class Tool {
  public:
    explicit Tool(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) std::abort();
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv{const_cast<char*>(CLI)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(CLI, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toTool = fdopen(in[1], "w");
        fromTool = fdopen(out[0], "r");
    }
    ~Tool() {
        closeInput();
        if (fromTool) std::fclose(fromTool);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    std::optional<std::string> line() {
        std::string s;
        int c;
        while ((c = std::fgetc(fromTool)) != EOF && c != '\n')
            s += static_cast<char>(c);
        if (c == EOF && s.empty()) return std::nullopt;
        transcript += s + "\n";
        return s;
    }
    void type(const std::string& text) {
        std::fputs((text + "\n").c_str(), toTool);
        std::fflush(toTool);
        transcript += "> " + text + "\n";
    }
    void closeInput() {
        if (toTool) std::fclose(toTool);
        toTool = nullptr;
    }
    int wait() {
        closeInput();
        while (line()) {
        }
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string transcript;

  private:
    pid_t pid = -1;
    FILE* toTool = nullptr;
    FILE* fromTool = nullptr;
};

// The whole output of a short run of the tool.
inline std::string run(const std::vector<std::string>& args, int& status) {
    Tool tool(args);
    status = tool.wait();
    return tool.transcript;
}
