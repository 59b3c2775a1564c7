// lexora-cli match: games between computer players with nobody watching, to
// measure what each strength is worth. Game i is played from seed S+i with the
// seats turned round by i places (with two seats: both orders in turn), through
// the rules of play in process; the games are shared out over --jobs worker
// processes (the random generator and the rule tables are process-wide), and
// their lines printed in seed order, then each seat's wins and means.
#include "Commands.h"

#include "ArgParser.h"
#include "Bot.h"
#include "BotMatch.h"
#include "Constants.h"
#include "GameFiles.h"
#include "LeaveValues.h"
#include "PlaySeats.h"
#include "Rules.h"
#include "engine/WorkerProcesses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands the status back so that a caller can report and leave in one statement; the reason goes to
// stderr, which keeps stdout for the results.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "lexora-cli: %s\n", message.c_str());
    return status;
}

// long long, since a seed may pass the 32 bits that a long holds on some targets.
bool parseCount(const std::optional<std::string>& text, long long low, long long high, long long& out) {
    // An option that was not given counts as success and leaves `out` alone, so the value the
    // caller set beforehand is the default.
    if (!text) return true;
    // Twelve characters at most, sign included, keep strtoll far from overflow (the largest is
    // 999999999999), and a '-' is accepted only in front.
    if (text->empty() || text->size() > 12 || text->find_first_not_of("-0123456789") != std::string::npos ||
        text->find('-', 1) != std::string::npos)
        return false;
    // `out` is overwritten even when the range check then fails, so a caller must stop on false
    // and not use it.
    out = std::strtoll(text->c_str(), nullptr, 10);
    return out >= low && out <= high;
}

// One seat's result in one game.
struct SeatResult {
    // While a game is played only the turns and bingos are counted here, the printed total being
    // the bot's own score; runMatch fills all three when it reads the line back.
    int total = 0;
    int turns = 0;
    int bingos = 0;
};

// Plays game `index` and returns one line: "SEED FIRST_SEAT total turns bingos ..." with the
// seats in the order given on the command line, FIRST_SEAT the one that played first.
std::string playGame(const std::vector<SavedPlayerStruct>& seats, long long seed, long long index) {
    // Seeding comes before the bots and the match are made, so a game does not depend on what this
    // worker played before it.
    srand48(static_cast<long>(seed));
    const size_t n = seats.size();
    // With three seats, game 4 starts at seat 4 % 3 = 1 and the playing order is 1, 2, 0.
    const size_t first = static_cast<size_t>(index % static_cast<long long>(n));
    // Owns the bots in command-line order. The match gets bare pointers to them in playing order,
    // so this vector has to outlive it.
    std::vector<std::unique_ptr<Bot>> bots;
    for (const SavedPlayerStruct& seat : seats)
        bots.push_back(std::make_unique<Bot>(seat.name, seat.dictionary, seat.level));
    std::vector<Bot*> order;
    for (size_t i = 0; i < n; ++i)
        order.push_back(bots[(first + i) % n].get());
    std::vector<SeatResult> results(n);
    BotMatch match(order);
    while (!match.over()) {
        Bot& bot = match.mover();
        // The mover is looked up by address, which turns the rotated playing order back into the
        // command-line index that the results use.
        const size_t seat = static_cast<size_t>(
            std::find_if(bots.begin(), bots.end(), [&](const auto& b) { return b.get() == &bot; }) -
            bots.begin());
        const Move move = bot.getMove();
        // Passes and exchanges count as turns too, so they lower the points a turn.
        ++results[seat].turns;
        // A bingo is a placement that lays a full rack. The exchange test matters because giving
        // back a whole rack has the same size.
        if (!isPass(move) && !isExchange(move) && static_cast<int>(move.size()) == Rules::maxRackTiles())
            ++results[seat].bingos;
        match.play(move);
    }
    // runMatch reads this line back by position, three numbers a seat after the seed and first
    // seat, so a change to the format has to be made in both places.
    std::string line = std::to_string(seed) + " " + std::to_string(first);
    for (size_t i = 0; i < n; ++i)
        line += " " + std::to_string(bots[i]->score) + " " + std::to_string(results[i].turns) + " " +
                std::to_string(results[i].bingos);
    return line + "\n";
}

// Wilson's 95 % interval for a share `p` of `n` games.
void wilson(double p, double n, double& low, double& high) {
    const double z = 1.959964;
    // For p = 0.5 and n = 100 this gives 0.5 with a half width of about 0.096, so 40.4% to 59.6%.
    // At p = 1 the interval still has a width, about 96.3% to 100%. n must not be zero, which the
    // lower bound of --games ensures.
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    low = centre - half;
    high = centre + half;
}

// Arguments are checked first, then the files, and only then are workers started, so a bad command
// line costs no games. Usage errors give EXIT_USAGE, later failures give 1.
int runMatch(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--seats", "--games", "--lexicon", "--layout", "--jobs", "--seed"});
    if (parser.failed()) return EXIT_USAGE;
    long long games = 100, jobs = 1, seed = 1;
    if (!parseCount(parser.value("--games"), 1, 10000000, games))
        return fail(EXIT_USAGE, "--games wants a number of games from 1");
    if (!parseCount(parser.value("--jobs"), 1, 64, jobs))
        return fail(EXIT_USAGE, "--jobs wants a number of processes from 1 to 64");
    if (!parseCount(parser.value("--seed"), -1000000000000LL, 1000000000000LL, seed))
        return fail(EXIT_USAGE, "--seed wants a whole number");
    // The default lexicon is fixed here and not taken from the set-up, as play and moves do.
    std::optional<std::string> lexicon = parser.choice("--lexicon", DICTIONNARY_FILES, "en_csw12", "lexicon");
    if (!lexicon) return EXIT_USAGE;
    std::optional<std::string> layout = parser.choice("--layout", BOARD_STYLE_FILES, "classic", "layout");
    if (!layout) return EXIT_USAGE;
    std::optional<std::string> list = parser.value("--seats");
    if (!list) return fail(EXIT_USAGE, "match wants --seats bot:LEVEL,bot:LEVEL[,...]");
    std::optional<SeatProblem> problem;
    std::vector<SavedPlayerStruct> seats = parseSeats(*list, *lexicon, problem);
    if (problem) return fail(problem->status, problem->message);
    for (size_t i = 0; i < seats.size(); ++i) {
        if (!Player::isComputerType(seats[i].playerType))
            return fail(EXIT_USAGE, "match plays computer seats only (bot:LEVEL)");
        // The output tells seats apart by name alone, so two equal names would make its lines
        // ambiguous.
        for (size_t j = 0; j < i; ++j)
            if (seats[j].name == seats[i].name)
                return fail(EXIT_USAGE, "two seats are named " + seats[i].name + ": give bot:LEVEL:NAME");
    }
    // playGame loads no rules itself: the tables have to be in place before the workers start.
    if (!loadRulesFor(*lexicon, *layout) || !lexiconAvailable(*lexicon + ".trie")) return 1;
    for (const SavedPlayerStruct& seat : seats)
        if (seat.level == Bot::CHAMPION) {
            std::string why;
            if (!LeaveValues::forLexicon(*lexicon, why)) return fail(1, why);
        }
    // The lexicon's copy is made once here, not by every worker at once.
    { Bot check("Check", *lexicon + ".trie", Bot::EXPERT); }

    // Worker w plays games w, w + jobs, w + 2 * jobs and so on: with 8 games and 3 jobs, worker 1
    // takes 1, 4 and 7. Seed and rotation depend on g alone, so --jobs does not change which games
    // are set up. With more jobs than games, the spare workers return an empty text.
    auto texts = engine::runInWorkerProcesses(static_cast<int>(jobs), [&](int worker) {
        std::string out;
        for (long long g = worker; g < games; g += jobs)
            out += playGame(seats, seed + g, g);
        return out;
    });
    if (!texts) return fail(1, "a worker process failed");

    struct Game {
        long long seed;
        size_t first;
        std::vector<SeatResult> seats;
    };
    std::vector<Game> played;
    for (const std::string& text : *texts) {
        std::istringstream in(text);
        Game game;
        // Ends when no further seed and first seat can be read; an empty text adds no game.
        while (in >> game.seed >> game.first) {
            game.seats.assign(seats.size(), {});
            for (SeatResult& r : game.seats)
                in >> r.total >> r.turns >> r.bingos;
            played.push_back(game);
        }
    }
    // The rates and means below divide by the number of games asked for, so a missing line would
    // skew them.
    if (static_cast<long long>(played.size()) != games) return fail(1, "the workers did not play every game");
    // The texts come grouped by worker. Each game has its own seed, so this order has no ties.
    std::sort(played.begin(), played.end(), [](const Game& a, const Game& b) { return a.seed < b.seed; });

    const size_t n = seats.size();
    std::vector<long> wins(n), draws(n), losses(n), points(n), turns(n), bingos(n);
    for (const Game& game : played) {
        std::printf("game %lld", game.seed);
        for (size_t i = 0; i < n; ++i) {
            // The game line lists the seats in playing order, while the sums below stay in
            // command-line order.
            const size_t s = (game.first + i) % n;
            std::printf(" %s:%d", seats[s].name.c_str(), game.seats[s].total);
        }
        std::printf("\n");
        int top = game.seats[0].total;
        for (const SeatResult& r : game.seats)
            top = std::max(top, r.total);
        // A shared top score is a draw for those who share it: 300, 300, 250 gives two draws and
        // one loss.
        const long atTop = std::count_if(game.seats.begin(), game.seats.end(),
                                         [&](const SeatResult& r) { return r.total == top; });
        for (size_t s = 0; s < n; ++s) {
            const SeatResult& r = game.seats[s];
            if (r.total < top)
                ++losses[s];
            else if (atTop > 1)
                ++draws[s];
            else
                ++wins[s];
            points[s] += r.total;
            turns[s] += r.turns;
            bingos[s] += r.bingos;
        }
    }
    const double count = static_cast<double>(games);
    for (size_t s = 0; s < n; ++s) {
        // A draw counts as half a win: 40 wins and 20 draws in 100 games make 50%.
        const double rate = (static_cast<double>(wins[s]) + 0.5 * static_cast<double>(draws[s])) / count;
        double low, high;
        wilson(rate, count, low, high);
        std::printf("wins %s %ld draws %ld losses %ld rate %.1f%% [%.1f%%, %.1f%%]\n", seats[s].name.c_str(),
                    wins[s], draws[s], losses[s], 100 * rate, 100 * low, 100 * high);
    }
    // The three figures are points a game, points a turn and bingos a game; a seat that had no
    // turn shows 0.00 for the second.
    for (size_t s = 0; s < n; ++s)
        std::printf("mean %s %.1f %.2f %.2f\n", seats[s].name.c_str(), static_cast<double>(points[s]) / count,
                    turns[s] ? static_cast<double>(points[s]) / static_cast<double>(turns[s]) : 0.0,
                    static_cast<double>(bingos[s]) / count);
    return 0;
}

} // namespace

// The defaults are set in runMatch and not shown in this usage text: 100 games, one job, seed 1,
// en_csw12 and classic.
const Command matchCommand = {
    "match", "--seats bot:A,bot:B[,...] [--games N] [--lexicon L] [--layout Y] [--jobs J] [--seed S]",
    "play games between computer strengths (seeds S, S+1, ..., the seats turned round each game) and print "
    "each game, then every seat's wins with a 95% interval and its points a game, a turn and its bingos a "
    "game",
    runMatch};
