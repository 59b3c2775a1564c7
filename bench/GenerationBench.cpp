// One move generation on every position of the bench games (lexora-cli bench:
// two strength-4 computers from the bench seeds), timed cold and warm. Built
// against this tree and, by bench/base_build.sh, against another commit's
// sources, so that the two are timed by the same code; it uses only what the
// computer player has offered for long (a Bot, its generateCandidates, a BotMatch).
//   generation_bench [LEXICON [GAMES]]
// Cold: the first generation of the position after reading a buffer larger than
// the last-level cache, as a real turn starts after the frames and the other
// seat's turn. Warm: the fastest of three more generations of the same rack.
// Then the whole turn (getMove), also the fastest of three, in the same process,
// to tell the generation from what a turn does beside it.
#include "Bot.h"
#include "BotMatch.h"
#include "Rules.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Reads and writes a buffer well past any last-level cache, so that the
// lexicon, the bot and its tables are out of the caches.
void evictCaches() {
    static std::vector<uint64_t> buffer(size_t(96) << 20 >> 3, 1);
    uint64_t sum = 0;
    for (size_t i = 0; i < buffer.size(); i += 8) {
        sum += buffer[i];
        buffer[i] = sum;
    }
    if (sum == 42) std::puts("");
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(share * double(v.size())))];
}

double total(const std::vector<double>& v) {
    double t = 0;
    for (double x : v)
        t += x;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const std::string lexicon = argc > 1 ? argv[1] : "en_csw12";
    const int games = argc > 2 ? std::atoi(argv[2]) : 10;
    std::string error;
    if (!Rules::loadAssets(lexicon, "classic", &error)) {
        std::fprintf(stderr, "generation_bench: %s\n", error.c_str());
        return 1;
    }
    const std::string file = lexicon + ".trie";
    std::vector<double> cold, warm, turn;
    long long candidates = 0;
    for (int game = 0; game < games; ++game) {
        srand48(20260101 + game);
        Bot first("Bot 1", file, 4);
        Bot second("Bot 2", file, 4);
        BotMatch match({&first, &second});
        while (!match.over()) {
            Bot& bot = match.mover();
            evictCaches();
            const long long before = bot.candidatesGenerated();
            auto start = std::chrono::steady_clock::now();
            bot.generateCandidates(nullptr);
            std::chrono::duration<double, std::micro> once = std::chrono::steady_clock::now() - start;
            candidates += bot.candidatesGenerated() - before;
            cold.push_back(once.count());
            double best = 1e300;
            for (int run = 0; run < 3; ++run) {
                start = std::chrono::steady_clock::now();
                bot.generateCandidates(nullptr);
                once = std::chrono::steady_clock::now() - start;
                best = std::min(best, once.count());
            }
            warm.push_back(best);
            // The whole turn (the generations and the choice), the fastest of three.
            Move move;
            best = 1e300;
            for (int run = 0; run < 3; ++run) {
                start = std::chrono::steady_clock::now();
                move = bot.getMove();
                once = std::chrono::steady_clock::now() - start;
                best = std::min(best, once.count());
            }
            turn.push_back(best);
            match.play(move);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("positions %zu\ncandidates %lld\n", warm.size(), candidates);
    std::printf("warm_median_us %.2f\nwarm_p99_us %.2f\nwarm_total_ms %.3f\n", median(warm),
                percentile(warm, 0.99), total(warm) / 1000);
    std::printf("cold_median_us %.2f\ncold_p99_us %.2f\ncold_total_ms %.3f\n", median(cold),
                percentile(cold, 0.99), total(cold) / 1000);
    std::printf("getmove_median_us %.2f\ngetmove_total_ms %.3f\n", median(turn), total(turn) / 1000);
    return 0;
}
