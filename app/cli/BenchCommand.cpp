// lexora-cli bench: the computer player's speed on a fixed set of positions, and
// the signature of its move generation. The positions are every turn of games
// between two bots of the highest strength from fixed seeds, so the same build always sees the
// same positions; the signature (candidates scored over the whole set) changes
// exactly when what the generator produces changes. The signature the tree
// expects is in bench/signature.txt, which a test holds the generator to.
#include "Commands.h"

#include "ArgParser.h"
#include "Bot.h"
#include "BotMatch.h"
#include "GameFiles.h"
#include "LeaveValues.h"
#include "Rules.h"
#include "engine/FileUtils.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bench set is fixed, not the lexicon table: a new lexicon must not move the
// signature. BENCH_SET is how a usage text shows it.
#define BENCH_SET "en_csw12|fr_ods6"
const char* const benchLexicons[] = {"en_csw12", "fr_ods6"};
constexpr int gamesPerLexicon = 10;
constexpr long firstSeed = 20260101;
constexpr int timingRuns = 3;

struct Figures {
    long long candidates = 0;
    std::vector<double> getMoveMs;
    double totalSeconds = 0;
    // With --strengths: an Expert and a Champion that follow each game, timed on
    // every position with the mover's rack; the Champion's turns apart once the
    // bag is empty (its end game).
    std::vector<double> expertMs, championMs, championEndMs;
};

// The fastest of `runs` calls of bot.getMove(), in milliseconds.
double fastestTurn(Bot& bot, int runs, Move* move = nullptr) {
    std::chrono::duration<double> took{};
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        Move played = bot.getMove();
        std::chrono::duration<double> once = std::chrono::steady_clock::now() - start;
        if (move) *move = played;
        if (run == 0 || once < took) took = once;
    }
    return took.count() * 1000.0;
}

// Plays the bench games on `lexicon`; every getMove is run `runs` times and the
// fastest kept (the candidates are counted on the first run).
bool playGames(const std::string& lexicon, int runs, bool strengths, Figures& figures) {
    std::string fileName = lexicon + ".trie";
    if (!loadRulesFor(lexicon, "classic") || !lexiconAvailable(fileName)) return false;
    std::string problem;
    if (strengths && !LeaveValues::forLexicon(lexicon, problem)) {
        std::fprintf(stderr, "lexora-cli: %s\n", problem.c_str());
        return false;
    }
    for (int game = 0; game < gamesPerLexicon; ++game) {
        srand48(firstSeed + game);
        Bot first("Bot 1", fileName, 4);
        Bot second("Bot 2", fileName, 4);
        BotMatch match({&first, &second});
        std::unique_ptr<Bot> expert, champion;
        if (strengths) {
            expert = std::make_unique<Bot>("Expert", fileName, Bot::EXPERT);
            champion = std::make_unique<Bot>("Champion", fileName, Bot::CHAMPION);
            expert->seeBag(&match.bag());
            champion->seeBag(&match.bag());
        }
        while (!match.over()) {
            Bot& bot = match.mover();
            if (strengths) {
                expert->letters = champion->letters = bot.letters;
                // Both on the positions with tiles in the bag; the Champion's end game apart.
                if (!match.bag().empty()) {
                    figures.expertMs.push_back(fastestTurn(*expert, runs));
                    figures.championMs.push_back(fastestTurn(*champion, runs));
                } else {
                    figures.championEndMs.push_back(fastestTurn(*champion, runs));
                }
            }
            long long before = bot.candidatesGenerated();
            // getMove gives the same answer every time on a position: the best of
            // three keeps the rest of the machine's load out of the figures.
            Move move;
            std::chrono::duration<double> took{};
            for (int run = 0; run < runs; ++run) {
                auto start = std::chrono::steady_clock::now();
                move = bot.getMove();
                std::chrono::duration<double> once = std::chrono::steady_clock::now() - start;
                if (run == 0) figures.candidates += bot.candidatesGenerated() - before;
                if (run == 0 || once < took) took = once;
            }
            figures.getMoveMs.push_back(took.count() * 1000.0);
            figures.totalSeconds += took.count();
            match.play(move);
            if (strengths && !isPass(move) && !isExchange(move)) {
                expert->apply(move);
                champion->apply(move);
            }
        }
    }
    return true;
}

// The value below which the given share of the sorted samples lie (nearest rank).
double percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

int runBench(const std::vector<std::string>& args) {
    ArgParser parser(args, {"--lexicon"}, {"--signature-only", "--strengths"});
    if (parser.failed()) return EXIT_USAGE;
    std::vector<std::string> lexicons(std::begin(benchLexicons), std::end(benchLexicons));
    if (std::optional<std::string> only = parser.value("--lexicon")) {
        if (std::find(lexicons.begin(), lexicons.end(), *only) == lexicons.end()) {
            std::fprintf(stderr, "lexora-cli: the bench lexicons are %s, not %s\n", BENCH_SET, only->c_str());
            return EXIT_USAGE;
        }
        lexicons = {*only};
    }

    // The signature alone needs each position searched once, not timed.
    const bool signatureOnly = parser.flag("--signature-only");
    const bool strengths = parser.flag("--strengths") && !signatureOnly;
    Figures figures;
    for (const std::string& lexicon : lexicons)
        if (!playGames(lexicon, signatureOnly ? 1 : timingRuns, strengths, figures)) return 1;
    if (signatureOnly) {
        std::printf("signature %lld\n", figures.candidates);
        return 0;
    }

    std::vector<double> sorted = figures.getMoveMs;
    std::sort(sorted.begin(), sorted.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("signature %lld\n", figures.candidates);
    std::printf("positions %zu\n", sorted.size());
    // To a tenth of a microsecond: the median move takes some ten of them.
    std::printf("getmove_median_ms %.4f\n", percentile(sorted, 0.5));
    std::printf("getmove_p99_ms %.4f\n", percentile(sorted, 0.99));
    std::printf("candidates_per_second %.0f\n",
                figures.totalSeconds > 0 ? static_cast<double>(figures.candidates) / figures.totalSeconds
                                         : 0.0);
    std::printf("peak_rss_mb %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    if (strengths) {
        for (auto* samples : {&figures.expertMs, &figures.championMs, &figures.championEndMs})
            std::sort(samples->begin(), samples->end());
        const std::vector<double>&expert = figures.expertMs, &champion = figures.championMs;
        std::printf("bag_positions %zu\nexpert_median_ms %.3f\nexpert_p99_ms %.3f\n", expert.size(),
                    percentile(expert, 0.5), percentile(expert, 0.99));
        std::printf("champion_bag_positions %zu\nchampion_median_ms %.3f\nchampion_p99_ms %.3f\n",
                    champion.size(), percentile(champion, 0.5), percentile(champion, 0.99));
        std::printf("champion_end_positions %zu\nchampion_end_median_ms %.3f\nchampion_end_p99_ms %.3f\n",
                    figures.championEndMs.size(), percentile(figures.championEndMs, 0.5),
                    percentile(figures.championEndMs, 0.99));
    }
    return 0;
}

} // namespace

const Command benchCommand = {"bench", "[--lexicon " BENCH_SET "] [--signature-only] [--strengths]",
                              "time the computer player on a fixed set of positions and print its signature "
                              "(alone, without timing, with --signature-only); --strengths also times an "
                              "Expert's and a Champion's turn on each position",
                              runBench};
