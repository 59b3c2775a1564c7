// lexora-cli: the game's terminal tool. Each subcommand studies or builds one
// thing (a word, a position, the lexicon files, the saved game, the benchmarks).
#include "Commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Looks the first argument up in a fixed table of commands, passes the rest to the command found
// and returns its status to the shell. The help command and main search the same table, so an
// entry here is both runnable and listed. A command reports misuse by returning EXIT_USAGE, and
// main then prints its usage line on stderr.
const Command* const commands[] = {
    &helpCommand,  &checkCommand,  &mktrieCommand, &savedCommand, &movesCommand, &playCommand,
    &gamesCommand, &reviewCommand, &exportCommand, &matchCommand, &benchCommand,
};

void printUsage(FILE* out) {
    std::fprintf(out, "usage: lexora-cli COMMAND [ARGS]\n\n"
                      "Lexora's terminal tool: looks words up in the lexicons, lists the moves of a\n"
                      "position, shows the saved game, builds lexicons, times the computer player and\n"
                      "measures its strengths against each other.\n"
                      "The game itself is the program lexora.\n\ncommands:\n");
    for (const Command* c : commands)
        std::fprintf(out, "  %-8s %s\n", c->name, c->summary);
    std::fprintf(out,
                 "\nlexora-cli help COMMAND shows the arguments of one command.\n"
                 "LEXORA_HOME names the directory of the settings and the saved game (default\n"
                 "$XDG_DATA_HOME/lexora, else ~/.local/share/lexora); LEXORA_ASSETS the game's files.\n");
}

void printCommandUsage(FILE* out, const Command& c) {
    // An empty usage also drops the space after the name, so no line ends in a blank; usage itself
    // must not be null, since its first character is read.
    std::fprintf(out, "usage: lexora-cli %s%s%s\n", c.name, *c.usage ? " " : "", c.usage);
}

const Command* find(const std::string& name) {
    for (const Command* c : commands)
        if (name == c->name) return c;
    return nullptr;
}

int runHelp(const std::vector<std::string>& args) {
    if (args.empty()) {
        printUsage(stdout);
        return 0;
    }
    if (args.size() > 1) {
        std::fprintf(stderr, "lexora-cli: help takes one command name\n");
        return EXIT_USAGE;
    }
    const Command* c = find(args[0]);
    if (!c) {
        std::fprintf(stderr, "lexora-cli: no such command: %s\n", args[0].c_str());
        return EXIT_USAGE;
    }
    printCommandUsage(stdout, *c);
    std::printf("%s\n", c->summary);
    // details may be null; its text is printed as it stands, so it must bring its own final
    // newline.
    if (c->details) std::printf("\n%s", c->details);
    return 0;
}

} // namespace

const Command helpCommand = {"help", "[COMMAND]", "show this help, or the arguments of one command", runHelp};

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stdout);
        return 0;
    }
    std::string name = argv[1];
    // Renaming before the lookup lets `--help moves` behave as `help moves`, arguments included.
    if (name == "--help" || name == "-h") name = "help";
    const Command* c = find(name);
    if (!c) {
        std::fprintf(stderr, "lexora-cli: unknown command: %s\n", argv[1]);
        printUsage(stderr);
        return EXIT_USAGE;
    }
    // The check on argc above keeps argv + 2 within bounds; with no further argument the range is
    // empty.
    int status = c->run(std::vector<std::string>(argv + 2, argv + argc));
    if (status == EXIT_USAGE) printCommandUsage(stderr, *c);
    return status;
}
