// leaves: learns what the tiles kept after a move are worth, for one lexicon,
// by games between computer players, and writes the lexicon's leave file.
//
// Round 0 is played by two Experts (the best score, whatever is kept); every
// later round by two Champions valuing leaves with what the round before
// learned. In each round every kept leave is charged with its keeper's next
// turn (its points, and with --carry the worth of the leave kept then); a
// leave's value is how far that stands above the average next turn, drawn
// towards the value of its parts when it was seldom seen, plus --per-tile
// points for each tile it keeps. Leaves of up
// to --longest tiles are learned; longer ones are valued from their parts by
// the game itself.
//
// The games run in process through the rules of play (BotMatch), shared out
// over --jobs worker processes.
#include "Bot.h"
#include "BotMatch.h"
#include "LeaveTally.h"
#include "Rules.h"
#include "engine/WorkerProcesses.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    std::string lexicon = "en_csw12";
    std::string out;
    long games = 20000; // a round
    int rounds = 3;
    int jobs = 1;
    long seed = 1;
    int longest = 5;
    double weight = 30; // observations a leave's parts count for
    double carry = 0;   // share of the next leave's worth added to a next turn's points
    double perTile = 0; // points added to a leave's learned worth for each tile it keeps
};

void usage() {
    std::fprintf(stderr, "usage: leaves --out FILE [--lexicon L] [--games N] [--rounds R] [--jobs J] "
                         "[--seed S] [--longest 1-6] [--weight W] [--carry C] [--per-tile P]\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--lexicon")
            o.lexicon = value;
        else if (flag == "--out")
            o.out = value;
        else if (flag == "--games")
            o.games = std::strtol(value.c_str(), &end, 10);
        else if (flag == "--rounds")
            o.rounds = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        else if (flag == "--jobs")
            o.jobs = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        else if (flag == "--seed")
            o.seed = std::strtol(value.c_str(), &end, 10);
        else if (flag == "--longest")
            o.longest = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        else if (flag == "--weight")
            o.weight = std::strtod(value.c_str(), &end);
        else if (flag == "--carry")
            o.carry = std::strtod(value.c_str(), &end);
        else if (flag == "--per-tile")
            o.perTile = std::strtod(value.c_str(), &end);
        else
            return false;
        if (end && *end) return false;
    }
    return !o.out.empty() && o.games > 0 && o.rounds > 0 && o.jobs > 0 && o.jobs <= 64 && o.longest >= 1 &&
           o.longest <= LeaveValues::LONGEST && o.weight >= 0 && o.carry >= 0 && o.carry <= 1 &&
           o.perTile >= -10 && o.perTile <= 10;
}

// The tiles of `rack` that `move` does not take, sorted.
std::string keptAfter(const std::string& rack, const Move& move) {
    std::string kept = rack;
    for (const Put& put : move) {
        const std::string::size_type at =
            Player::tileToLose(kept, put.tile(), put.joker && !isExchange(move));
        if (at != std::string::npos) kept.erase(at, 1);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// One game from `seed`; every leave kept while the bag held tiles is charged
// with its keeper's next turn: the points scored, plus `carry` times what the
// values being played with say the leave kept then is worth (nothing once the
// bag is empty, where kept tiles only count against their keeper). With a carry
// the values look past the next turn, one more turn each round.
void playGame(const Options& o, int level, const std::shared_ptr<const LeaveValues>& values, long seed,
              LeaveTally& tally) {
    srand48(seed);
    const std::string trie = o.lexicon + ".trie";
    Bot first("First", trie, level, values);
    Bot second("Second", trie, level, values);
    BotMatch match({&first, &second});
    const LeaveValues* learned = o.carry > 0 ? values.get() : nullptr;
    std::map<Bot*, std::optional<std::string>> pending;
    while (!match.over()) {
        Bot& bot = match.mover();
        const bool bagHeldTiles = !match.bag().empty();
        const Move move = bot.getMove();
        const std::string rack = bot.letters;
        match.play(move);
        const int scored = isPass(move) || isExchange(move) ? 0 : bot.getScoreMove();
        std::optional<std::string> kept;
        if (bagHeldTiles && !isPass(move)) kept = keptAfter(rack, move);
        if (pending[&bot]) {
            double next = scored * 100.0;
            // What was learned of the kept leave, without the points for its length.
            if (kept && learned)
                next += o.carry *
                        (learned->sortedValue(*kept) - o.perTile * 100.0 * static_cast<double>(kept->size()));
            tally.add(*pending[&bot], static_cast<long long>(next + (next < 0 ? -0.5 : 0.5)));
        }
        pending[&bot] = kept;
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    std::string problem;
    if (!Rules::loadAssets(o.lexicon, "classic", &problem)) {
        std::fprintf(stderr, "leaves: %s\n", problem.c_str());
        return 1;
    }
    std::vector<LeaveValues::Kind> kinds;
    for (int c = 0; c < 256; ++c)
        if (const int copies = static_cast<int>(Rules::frequency(static_cast<Square>(c))))
            kinds.push_back({static_cast<Square>(c), std::min(copies, o.longest)});
    {
        Bot check("Check", o.lexicon + ".trie", Bot::EXPERT);
    } // the lexicon's copy made once, before the forks

    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<const LeaveValues> values;
    std::string file;
    for (int round = 0; round < o.rounds; ++round) {
        const int level = round == 0 ? Bot::EXPERT : Bot::CHAMPION;
        const long firstSeed = o.seed + round * o.games;
        auto texts = engine::runInWorkerProcesses(o.jobs, [&](int worker) {
            LeaveTally mine;
            for (long g = worker; g < o.games; g += o.jobs)
                playGame(o, level, values, firstSeed + g, mine);
            return mine.text();
        });
        if (!texts) {
            std::fprintf(stderr, "leaves: a worker process failed\n");
            return 1;
        }
        LeaveTally tally;
        for (const std::string& text : *texts)
            if (!LeaveTally::fromText(text, tally)) {
                std::fprintf(stderr, "leaves: a worker's tally does not read\n");
                return 1;
            }
        file = tally.valuesFile(kinds, o.longest, o.weight, o.perTile);
        values = LeaveValues::parse(file, o.out, problem);
        if (!values) {
            std::fprintf(stderr, "leaves: %s\n", problem.c_str());
            return 1;
        }
        // Written after every round, so that a run cut short leaves the values
        // of its last whole round.
        std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "leaves: cannot write %s\n", o.out.c_str());
            return 1;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("round %d: %ld games, %lld leaves kept, no tiles kept %+.2f, %.0f s so far; wrote %s "
                    "(%zu bytes)\n",
                    round, o.games, tally.observations(), tally.aboveAverage(""), seconds, o.out.c_str(),
                    file.size());
        std::fflush(stdout);
    }
    return 0;
}
