// The lexicon's figures: how small the built graphs are against the smallest
// graph that keys a run by the terminal bit above it, how long a list takes to
// build, how fast plain lookups run over a whole list, what loading a Trie
// costs in time and memory (a copy reused, a copy made), how long the structure
// check of a file takes.
//
//   build/<dir>/bin/trie_bench [--benchmark_filter=Build]   (a release build)
#include "Constants.h"
#include "Trie.h"
#include "TrieBuilder.h"
#include "engine/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every lexicon of the table, one benchmark argument each.
const char* const* const LEXICONS = DICTIONNARY_FILES;
const int LAST_LEXICON = tableSize(DICTIONNARY_FILES) - 1;

// Node words of the minimal graph whose runs also differ by the terminal bit of
// the node above them (a run per state of the minimal automaton: its edge count
// over every stored string, plain and split), the yardstick the files are
// measured against. A lexicon missing here is measured without it.
const std::map<std::string, double> YARDSTICK = {
    {"fr_ods6", 1054600}, {"us_owl2", 896700}, {"en_csw12", 1303900}};

const std::vector<std::string>& wordList(const std::string& lexicon) {
    static std::map<std::string, std::vector<std::string>> lists;
    auto it = lists.find(lexicon);
    if (it != lists.end()) return it->second;
    std::vector<std::string> words;
    std::string error;
    if (!readWordList(std::string(LEXORA_LEXICON_DIR) + "/" + lexicon + ".txt.gz", words, error)) {
        std::fprintf(stderr, "trie_bench: %s\n", error.c_str());
        std::exit(1);
    }
    return lists[lexicon] = std::move(words);
}

// Resident set size in bytes.
double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void BM_BuildTrie(benchmark::State& state) {
    const std::string lexicon = LEXICONS[state.range(0)];
    const std::vector<std::string>& words = wordList(lexicon);
    size_t nodes = 0;
    for (auto _ : state) {
        std::vector<uint32_t> file = buildTrie(words);
        nodes = file[2];
        benchmark::DoNotOptimize(file.data());
    }
    state.SetLabel(lexicon);
    state.counters["words"] = double(words.size());
    state.counters["node_words"] = double(nodes);
    state.counters["file_bytes"] = double(TRIE_HEADER_BYTES + nodes * sizeof(TrieNode));
    if (auto yardstick = YARDSTICK.find(lexicon); yardstick != YARDSTICK.end())
        state.counters["vs_yardstick_%"] = 100.0 * (double(nodes) / yardstick->second - 1.0);
}
BENCHMARK(BM_BuildTrie)->DenseRange(0, LAST_LEXICON)->Unit(benchmark::kSecond)->Iterations(3);

// What the build pays per list: build, write, read back and check every word,
// split form and sampled non-word.
void BM_WriteCheckedTrie(benchmark::State& state) {
    const std::string lexicon = LEXICONS[state.range(0)];
    const std::vector<std::string>& words = wordList(lexicon);
    std::string path = std::string(std::getenv("LEXORA_HOME")) + "/bench-" + lexicon + ".trie";
    std::string error;
    for (auto _ : state)
        if (!writeTrieFile(path, words, error)) state.SkipWithError(error.c_str());
    std::remove(path.c_str());
    state.SetLabel(lexicon);
}
BENCHMARK(BM_WriteCheckedTrie)->DenseRange(0, LAST_LEXICON)->Unit(benchmark::kSecond)->Iterations(3);

void BM_PlainLookups(benchmark::State& state) {
    const std::string lexicon = LEXICONS[state.range(0)];
    const std::vector<std::string>& words = wordList(lexicon);
    Trie trie(lexicon + ".trie");
    size_t found = 0;
    for (auto _ : state)
        for (const std::string& w : words)
            found += trie.contains(w);
    if (found != words.size() * state.iterations()) state.SkipWithError("a listed word was not found");
    state.SetLabel(lexicon);
    state.SetItemsProcessed(int64_t(words.size()) * state.iterations());
}
BENCHMARK(BM_PlainLookups)->DenseRange(0, LAST_LEXICON)->Unit(benchmark::kMillisecond);

void BM_LoadTrie(benchmark::State& state) {
    const std::string lexicon = LEXICONS[state.range(0)];
    for (auto _ : state) {
        Trie trie(lexicon + ".trie");
        benchmark::DoNotOptimize(trie.root());
    }
    // Memory: what one more Trie adds to the process, just loaded and after a
    // lookup of every word has touched all of its pages.
    const std::vector<std::string>& words = wordList(lexicon);
    double before = residentBytes();
    Trie trie(lexicon + ".trie");
    double loaded = residentBytes();
    size_t found = 0;
    for (const std::string& w : words)
        found += trie.contains(w);
    benchmark::DoNotOptimize(found);
    double touched = residentBytes();
    state.SetLabel(lexicon);
    state.counters["mapped_bytes"] = double(trie.length());
    state.counters["rss_added_at_load"] = loaded - before;
    state.counters["rss_added_after_pass"] = touched - before;
}
BENCHMARK(BM_LoadTrie)->DenseRange(0, LAST_LEXICON)->Unit(benchmark::kMillisecond);

// The check a lexicon file passes before it is mapped (a new copy, or the first
// load of a copy in a process).
void BM_StructureCheck(benchmark::State& state) {
    const std::string lexicon = LEXICONS[state.range(0)];
    std::optional<std::string> bytes = engine::readAsset(lexicon + ".trie");
    if (!bytes) {
        state.SkipWithError("no lexicon file");
        return;
    }
    for (auto _ : state) {
        std::string problem = Trie::structureProblem(*bytes);
        if (!problem.empty()) state.SkipWithError(problem.c_str());
        benchmark::DoNotOptimize(problem);
    }
    state.SetLabel(lexicon);
    state.SetBytesProcessed(int64_t(bytes->size()) * state.iterations());
}
BENCHMARK(BM_StructureCheck)->DenseRange(0, LAST_LEXICON)->Unit(benchmark::kMillisecond);

// A first game in a fresh home: the copy made (kernel copy, check on its
// mapping, rename, check record) and mapped.
void BM_LoadTrieFreshCopy(benchmark::State& state) {
    const std::string lexicon = LEXICONS[state.range(0)];
    const std::string copy = engine::writablePath() + lexicon + ".trie";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(copy.c_str());
        std::remove((copy + ".checked").c_str());
        state.ResumeTiming();
        Trie trie(lexicon + ".trie");
        benchmark::DoNotOptimize(trie.root());
    }
    state.SetLabel(lexicon);
}
BENCHMARK(BM_LoadTrieFreshCopy)->DenseRange(0, LAST_LEXICON)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each load writes a copy into the writable directory; keep the benchmark's
    // copies out of the player's own.
    std::string home =
        std::filesystem::temp_directory_path() / ("lexora-trie-bench-" + std::to_string(getpid()));
    if (!std::getenv("LEXORA_HOME")) setenv("LEXORA_HOME", home.c_str(), 1);
    std::filesystem::create_directories(std::getenv("LEXORA_HOME"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(home);
    return 0;
}
