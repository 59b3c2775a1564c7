// The power-cut check: plays one game of the terminal tool with the file trace
// preloaded, then rebuilds the writable directory as a power cut could have left
// it at every point of the game, and starts the game on each of those disks.
//
// What a power cut leaves, per the rules a journaling file system keeps: bytes
// written to a file are on disk once the file is synced, and names made, moved
// or removed once the directory is synced. What came after the last sync may be
// there or not: of a file's later writes any prefix, any subset, or the length
// they gave the file with zeros in place of their bytes; of the directory's
// later changes any prefix, in order. A file keeps its identity (device, inode,
// times) across the cut as a real disk keeps it, so the records beside the
// lexicon's copy that name its identity are made to name the file rebuilt here.
//
// Each state is judged by starting the tool on it: no state may crash it or
// hang it, and a state cut after the tool printed a turn must resume at that turn
// or later and go on with the turn the uninterrupted game played next.
//
// Usage: power_cut_check --cli CLI --trace LIBRARY --work DIR --states N [--jobs J]
//        [--turns K|all] [--seats LIST] [--games G] [--check-cli CLI]
// --cli plays the traced game (a build the trace can be preloaded into);
// --check-cli, the same tool by default, starts each rebuilt disk. --turns is
// the traced game's length, twelve turns unless said; --seats its seats, two
// computers unless said; --games traces G games (seeds 21, 22...) and shares the
// N states out among them.
// Prints "power-cut states checked: N, damaged: D, ..." and exits 0 when none
// is damaged and N states were checked.
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- the trace ------------------------------------------------------------------

enum class Kind { New, Open, Write, Size, Sync, DirSync, Rename, Remove, Printed };

struct Event {
    Kind kind = Kind::Printed;
    long id = 0;
    unsigned long long inode = 0;
    long long offset = 0; // a write's offset, a size's length
    std::string name, to;
    std::string bytes; // a write's
};

std::vector<Event> readTrace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Event> events;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        Event e;
        e.kind = Kind::Printed;
        if (word == "new") {
            e.kind = Kind::New;
            words >> e.id >> e.inode >> e.name;
        } else if (word == "open") {
            e.kind = Kind::Open;
            words >> e.id >> e.name;
        } else if (word == "write") {
            e.kind = Kind::Write;
            size_t length = 0;
            words >> e.id >> e.offset >> length;
            e.bytes.resize(length);
            in.read(e.bytes.data(), std::streamsize(length));
        } else if (word == "size") {
            e.kind = Kind::Size;
            words >> e.id >> e.offset;
        } else if (word == "sync") {
            e.kind = Kind::Sync;
            words >> e.id;
        } else if (word == "dirsync") {
            e.kind = Kind::DirSync;
        } else if (word == "rename") {
            e.kind = Kind::Rename;
            words >> e.name >> e.to;
        } else if (word == "remove") {
            e.kind = Kind::Remove;
            words >> e.name;
        } else if (word != "printed") {
            std::fprintf(stderr, "power_cut_check: unknown trace line: %s\n", line.c_str());
            std::exit(2);
        }
        events.push_back(std::move(e));
    }
    return events;
}

// ---- the disk as the events leave it --------------------------------------------

using Names = std::map<std::string, long>;

struct Disk {
    Names durableNames;
    std::vector<const Event*> pendingNames; // New, Rename, Remove since the last directory sync
    std::map<long, std::string> durableBytes;
    std::map<long, std::vector<const Event*>> pendingBytes; // Write, Size since the file's last sync
    std::map<long, unsigned long long> inodes;
    int printed = 0;

    static void applyName(Names& names, const Event& e) {
        if (e.kind == Kind::New) names[e.name] = e.id;
        if (e.kind == Kind::Remove) names.erase(e.name);
        if (e.kind == Kind::Rename) {
            auto it = names.find(e.name);
            if (it == names.end()) return;
            long id = it->second;
            names.erase(it);
            names[e.to] = id;
        }
    }

    static void applyBytes(std::string& file, const Event& e, bool zeros) {
        if (e.kind == Kind::Size) {
            file.resize(size_t(e.offset), '\0');
            return;
        }
        const size_t end = size_t(e.offset) + e.bytes.size();
        if (file.size() < end) file.resize(end, '\0');
        if (zeros)
            std::fill(file.begin() + e.offset, file.begin() + long(end), '\0');
        else
            std::copy(e.bytes.begin(), e.bytes.end(), file.begin() + e.offset);
    }

    Names currentNames() const {
        Names names = durableNames;
        for (const Event* e : pendingNames)
            applyName(names, *e);
        return names;
    }

    void step(const Event& e) {
        switch (e.kind) {
        case Kind::New:
            inodes[e.id] = e.inode;
            durableBytes[e.id];
            pendingNames.push_back(&e);
            break;
        case Kind::Rename:
        case Kind::Remove:
            pendingNames.push_back(&e);
            break;
        case Kind::DirSync:
            for (const Event* n : pendingNames)
                applyName(durableNames, *n);
            pendingNames.clear();
            break;
        case Kind::Write:
        case Kind::Size:
            pendingBytes[e.id].push_back(&e);
            break;
        case Kind::Sync:
            for (const Event* w : pendingBytes[e.id])
                applyBytes(durableBytes[e.id], *w, false);
            pendingBytes[e.id].clear();
            break;
        case Kind::Printed:
            ++printed;
            break;
        case Kind::Open:
            break;
        }
    }
};

// ---- the states -----------------------------------------------------------------

// How one file comes out of the cut.
enum class Keep { Synced, All, Prefix, Subset, Zeros };

struct State {
    size_t cut = 0;     // the events before this index happened
    int variant = 0;    // see drawState
    std::string recipe; // what it keeps, to tell states apart
    size_t namesKept = 0;
    std::map<long, std::vector<bool>> kept; // per file: which pending events survive
    std::map<long, bool> zeroed;            // per file: survivors keep their length, not their bytes
};

// The pending counts at a cut: enough to draw the states of it.
struct Shape {
    size_t pendingNames = 0;
    std::map<long, size_t> pendingBytes;
};

// The forms of a cut, in the order they are tried: for each file with writes
// since its last sync, that file alone losing them or keeping only their lengths
// (zeros), the others keeping theirs; then only what was synced; nothing lost;
// the bytes without the names; then forms drawn at random.
constexpr int FILE_FORMS = 16; // two per file, for up to eight files
constexpr int SYNCED_ONLY = FILE_FORMS, NOTHING_LOST = FILE_FORMS + 1, BYTES_NOT_NAMES = FILE_FORMS + 2;
constexpr int FIRST_RANDOM = FILE_FORMS + 3;

State drawState(size_t cut, int variant, const Shape& shape) {
    State s;
    s.cut = cut;
    s.variant = variant;
    std::mt19937_64 random(cut * 1000003u + unsigned(variant));
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(random() % (n + 1)); };
    s.namesKept = variant == SYNCED_ONLY || variant == BYTES_NOT_NAMES ? 0
                  : variant >= FIRST_RANDOM                            ? pick(shape.pendingNames)
                                                                       : shape.pendingNames;
    int file = 0;
    for (const auto& [id, n] : shape.pendingBytes) {
        if (n == 0) continue;
        Keep keep = Keep::All;
        if (variant < FILE_FORMS)
            keep = variant / 2 != file ? Keep::All : variant % 2 ? Keep::Synced : Keep::Zeros;
        else if (variant == SYNCED_ONLY)
            keep = Keep::Synced;
        else if (variant >= FIRST_RANDOM)
            keep = Keep(random() % 5);
        ++file;
        std::vector<bool> survive(n, keep == Keep::All || keep == Keep::Zeros);
        if (keep == Keep::Prefix) std::fill(survive.begin(), survive.begin() + long(pick(n)), true);
        if (keep == Keep::Subset)
            for (size_t i = 0; i < n; ++i)
                survive[i] = random() % 2;
        s.kept[id] = survive;
        s.zeroed[id] = keep == Keep::Zeros;
    }
    s.recipe = std::to_string(cut) + "|" + std::to_string(s.namesKept);
    for (const auto& [id, survive] : s.kept) {
        s.recipe += "|" + std::to_string(id) + (s.zeroed.at(id) ? "z" : ":");
        for (bool b : survive)
            s.recipe += b ? '1' : '0';
    }
    return s;
}

// The events that change the disk, or the output: each is a point where the cut may come.
std::vector<Shape> shapesOf(const std::vector<Event>& events) {
    std::vector<Shape> shapes;
    Disk disk;
    for (size_t i = 0; i <= events.size(); ++i) {
        Shape shape;
        shape.pendingNames = disk.pendingNames.size();
        for (const auto& [id, pending] : disk.pendingBytes)
            shape.pendingBytes[id] = pending.size();
        shapes.push_back(shape);
        if (i < events.size()) disk.step(events[i]);
    }
    return shapes;
}

// `wanted` states spread over the whole game: the cut points are visited in an
// order that halves the gaps at each pass, with the fixed forms first.
std::vector<State> chooseStates(const std::vector<Shape>& shapes, size_t wanted) {
    std::vector<size_t> order;
    std::vector<bool> taken(shapes.size(), false);
    for (size_t step = std::bit_ceil(shapes.size()); step >= 1; step /= 2) {
        for (size_t c = 0; c < shapes.size(); c += step)
            if (!taken[c]) {
                taken[c] = true;
                order.push_back(c);
            }
        if (step == 1) break;
    }
    std::vector<State> states;
    std::set<std::string> seen;
    for (int variant = 0; states.size() < wanted && variant < FIRST_RANDOM + 2000; ++variant)
        for (size_t c : order) {
            if (states.size() >= wanted) break;
            State s = drawState(c, variant, shapes[c]);
            if (seen.insert(s.recipe).second) states.push_back(std::move(s));
        }
    std::sort(states.begin(), states.end(), [](const State& a, const State& b) { return a.cut < b.cut; });
    return states;
}

// ---- rebuilding a state on disk -------------------------------------------------

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The records beside the copy name the copy's identity, "DEV:INODE:SIZE:MTIME:CTIME",
// after a fixed text. The identity recorded in the game names the traced inode;
// here it names the rebuilt file, with the size that was recorded, so a record
// matches the rebuilt copy exactly when it matched the copy on the game's disk.
std::string carryIdentity(const std::string& bytes, const fs::path& dir, const Names& names,
                          const std::map<long, unsigned long long>& inodes) {
    for (const char* lead : {"lexicon copy checked ", "lexicon word starts "}) {
        if (bytes.compare(0, std::strlen(lead), lead) != 0) continue;
        const size_t start = std::strlen(lead);
        const size_t end = bytes.find(' ', start);
        if (end == std::string::npos) return bytes;
        std::vector<std::string> fields;
        std::stringstream identity(bytes.substr(start, end - start));
        for (std::string f; std::getline(identity, f, ':');)
            fields.push_back(f);
        if (fields.size() != 5) return bytes;
        for (const auto& [name, id] : names) {
            auto inode = inodes.find(id);
            if (inode == inodes.end() || std::to_string(inode->second) != fields[1]) continue;
            struct stat info;
            if (stat((dir / name).c_str(), &info) != 0) return bytes;
            auto time = [](const timespec& t) {
                return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec);
            };
            std::string now = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
                              fields[2] + ":" + time(info.st_mtim) + ":" + time(info.st_ctim);
            return bytes.substr(0, start) + now + bytes.substr(end);
        }
    }
    return bytes;
}

void rebuild(const Disk& disk, const State& s, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Names names = disk.durableNames;
    for (size_t i = 0; i < s.namesKept && i < disk.pendingNames.size(); ++i)
        Disk::applyName(names, *disk.pendingNames[i]);
    auto contentOf = [&](long id) {
        auto durable = disk.durableBytes.find(id);
        std::string bytes = durable == disk.durableBytes.end() ? std::string() : durable->second;
        auto pending = disk.pendingBytes.find(id);
        auto kept = s.kept.find(id);
        if (pending == disk.pendingBytes.end() || kept == s.kept.end()) return bytes;
        const bool zeros = s.zeroed.at(id);
        for (size_t i = 0; i < pending->second.size() && i < kept->second.size(); ++i)
            if (kept->second[i]) Disk::applyBytes(bytes, *pending->second[i], zeros);
        return bytes;
    };
    // The files first, the records that name them after: a record's identity is the rebuilt file's.
    std::vector<std::pair<std::string, long>> records;
    for (const auto& [name, id] : names) {
        bool record = name.size() > 8 && (name.ends_with(".checked") || name.ends_with(".starts"));
        if (record)
            records.push_back({name, id});
        else
            writeFile(dir / name, contentOf(id));
    }
    for (const auto& [name, id] : records)
        writeFile(dir / name, carryIdentity(contentOf(id), dir, names, disk.inodes));
}

// ---- running the tool -----------------------------------------------------------

struct Run {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

pid_t start(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
            const std::vector<std::string>& env = {}) {
    std::fflush(stdout); // the child's freopen would print what is still buffered again
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::FILE* o = std::freopen(out.c_str(), "w", stdout);
    std::FILE* e = std::freopen(err.c_str(), "w", stderr);
    if (!o || !e || !std::freopen("/dev/null", "r", stdin)) _exit(126);
    for (const std::string& v : env)
        putenv(const_cast<char*>(v.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

int statusOf(int wait) {
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// ---- judging a state ------------------------------------------------------------

struct Judge {
    std::vector<std::string> gameLines; // what the uninterrupted game printed
    std::string newGame;                // what a new game prints on an empty disk
    int checked = 0, damaged = 0, resumed = 0, started = 0, noGame = 0;

    // `printed`: the lines out before the cut.
    void judge(const State& s, int printed, const Run& run, const fs::path& dir) {
        ++checked;
        int turns = 0;
        bool seated = false, ended = false;
        for (int i = 0; i < printed && i < int(gameLines.size()); ++i) {
            seated = seated || gameLines[i].starts_with("seats ");
            turns += gameLines[i].starts_with("turn ");
            ended = ended || gameLines[i].starts_with("rank ");
        }
        std::string why;
        if (run.status >= 128 || run.err.find("AddressSanitizer") != std::string::npos ||
            run.err.find("runtime error") != std::string::npos)
            why = "the tool crashed or hung (status " + std::to_string(run.status) + ")";
        else if (!seated && run.status != 0)
            why = "a new game did not start (status " + std::to_string(run.status) + ")";
        else if (!seated && run.out != newGame)
            why = "a new game plays otherwise than on an empty disk:\n" + run.out;
        else if (seated) {
            // The report's head (seats, lexicon...), then "resumed N turns", then the game goes on.
            std::vector<std::string> lines = linesOf(run.out);
            int saved = -1;
            size_t at = 0;
            while (at < lines.size() && !lines[at].starts_with("resumed "))
                ++at;
            if (at == lines.size() || std::sscanf(lines[at].c_str(), "resumed %d turns", &saved) != 1)
                saved = -1;
            const std::string after = at + 1 < lines.size() ? lines[at + 1] : std::string();
            if (saved < 0 && !(ended && run.err.find("no game to resume") != std::string::npos))
                why = "no resume after " + std::to_string(turns) + " printed turns (status " +
                      std::to_string(run.status) + ")";
            else if (saved >= 0 && saved < turns)
                why = "resumed " + std::to_string(saved) + " turns after " + std::to_string(turns) +
                      " were printed";
            else if (saved >= 0) {
                // The next line is the one the uninterrupted game printed after that many turns.
                const std::string expected = nextLineAfter(saved);
                if (!expected.empty() && after != expected)
                    why = "resumed at turn " + std::to_string(saved) + ", then \"" + after +
                          "\" where the game went on with \"" + expected + "\"";
            }
            if (why.empty()) saved >= 0 ? ++resumed : ++noGame;
        } else if (why.empty()) {
            ++started;
        }
        if (!why.empty()) {
            ++damaged;
            std::printf("damaged: state %s (cut before event %zu, form %d): %s\n  kept in %s\n%s",
                        s.recipe.substr(0, 60).c_str(), s.cut, s.variant, why.c_str(), dir.c_str(),
                        run.err.substr(0, 600).c_str());
        }
    }

    std::string nextLineAfter(int turns) const {
        int seen = 0;
        for (const std::string& l : gameLines) {
            const bool played = l.starts_with("turn ") || l.starts_with("end ") || l.starts_with("rank ");
            if (seen == turns && played) return l;
            seen += l.starts_with("turn ");
        }
        return {};
    }
};

// A name moved into place over bytes not yet synced, or a record beside the copy
// that reaches the disk before the copy it names: the faults a power cut turns
// into a crash. Returns the count, each printed.
int orderFaults(const std::vector<Event>& events) {
    Disk disk;
    int faults = 0;
    for (const Event& e : events) {
        if (e.kind == Kind::Rename) {
            Names names = disk.currentNames();
            auto it = names.find(e.name);
            if (it != names.end() && !disk.pendingBytes[it->second].empty()) {
                std::printf("order fault: %s renamed to %s before its bytes were synced\n", e.name.c_str(),
                            e.to.c_str());
                ++faults;
            }
        }
        const std::string& made = e.kind == Kind::Rename ? e.to
                                  : e.kind == Kind::New  ? e.name
                                                         : std::string();
        for (const char* side : {".checked", ".starts"}) {
            if (!made.ends_with(side)) continue;
            const std::string copy = made.substr(0, made.size() - std::strlen(side));
            Names names = disk.currentNames();
            auto now = names.find(copy), durable = disk.durableNames.find(copy);
            if (now == names.end()) continue;
            if (durable == disk.durableNames.end() || durable->second != now->second ||
                !disk.pendingBytes[now->second].empty()) {
                std::printf("order fault: %s written before %s was on disk\n", made.c_str(), copy.c_str());
                ++faults;
            }
        }
        disk.step(e);
    }
    return faults;
}

std::optional<std::string> option(int argc, char** argv, const std::string& name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::string(argv[i + 1]);
    return std::nullopt;
}

// The totals over the traced games.
struct Totals {
    int checked = 0, damaged = 0, resumed = 0, noGame = 0, started = 0, faults = 0;
    size_t events = 0;
    bool failed = false;
};

// Traces one game (seeded with `seed`) in `root` and checks `states` of its disks.
void checkGame(int argc, char** argv, const fs::path& root, int seed, size_t states, Totals& totals) {
    const std::string cli = *option(argc, argv, "--cli"), lib = *option(argc, argv, "--trace");
    const std::string checkCli = option(argc, argv, "--check-cli").value_or(cli);
    const int jobs = std::max(1, std::atoi(option(argc, argv, "--jobs").value_or("2").c_str()));
    fs::remove_all(root);
    fs::create_directories(root / "home");

    // The game: two computers, seeded, from an empty home (the lexicon's copy is made in it).
    std::vector<std::string> game = {cli,         "play",
                                     "--home",    (root / "home").string(),
                                     "--seed",    std::to_string(seed),
                                     "--seats",   option(argc, argv, "--seats").value_or("bot:2,bot:4"),
                                     "--lexicon", "us_owl2"};
    const std::string turns = option(argc, argv, "--turns").value_or("12");
    if (turns != "all") game.insert(game.end(), {"--turns", turns});
    pid_t pid = start(game, root / "game.out", root / "game.err",
                      {"LD_PRELOAD=" + lib, "LEXORA_FILE_TRACE=" + (root / "trace").string(),
                       "LEXORA_HOME=" + (root / "home").string()});
    int wait = 0;
    waitpid(pid, &wait, 0);
    Judge judge;
    judge.gameLines = linesOf(readAll(root / "game.out"));
    const std::vector<Event> events = readTrace((root / "trace").string());
    const long printedEvents =
        std::count_if(events.begin(), events.end(), [](const Event& e) { return e.kind == Kind::Printed; });
    if (statusOf(wait) != 0 || printedEvents != long(judge.gameLines.size()) || judge.gameLines.size() < 13) {
        std::printf("the traced game failed: status %d, %ld flushes for %zu lines\n%s", statusOf(wait),
                    printedEvents, judge.gameLines.size(), readAll(root / "game.err").c_str());
        totals.failed = true;
        return;
    }

    // What a new game on a disk with nothing of the game prints: every state cut
    // before the traced game was seated must start the same game.
    const std::vector<std::string> newGame = {checkCli,    "play",    "--home",  (root / "empty").string(),
                                              "--turns",   "1",       "--seats", "bot:1,bot:3",
                                              "--lexicon", "us_owl2", "--seed",  "3"};
    waitpid(start(newGame, root / "empty.out", root / "empty.err"), &wait, 0);
    judge.newGame = readAll(root / "empty.out");
    if (statusOf(wait) != 0 || judge.newGame.empty()) {
        std::printf("a new game on an empty disk failed: status %d\n", statusOf(wait));
        totals.failed = true;
        return;
    }

    const int faults = orderFaults(events);
    const std::vector<State> chosen = chooseStates(shapesOf(events), states);

    // One sweep over the events; each state is rebuilt at its cut and judged by a run of the tool.
    struct Running {
        pid_t pid;
        const State* state;
        int printed;
        fs::path dir;
    };
    std::vector<Running> running;
    auto finishOne = [&] {
        int w = 0;
        pid_t done = ::wait(&w);
        auto it =
            std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == done; });
        if (it == running.end()) return;
        Run run{statusOf(w), readAll(it->dir.string() + ".out"), readAll(it->dir.string() + ".err")};
        const int before = judge.damaged;
        judge.judge(*it->state, it->printed, run, it->dir);
        if (judge.damaged == before) {
            fs::remove_all(it->dir);
            fs::remove(it->dir.string() + ".out");
            fs::remove(it->dir.string() + ".err");
        }
        running.erase(it);
    };
    Disk disk;
    size_t next = 0;
    for (size_t i = 0; i <= events.size() && next < chosen.size(); ++i) {
        for (; next < chosen.size() && chosen[next].cut == i; ++next) {
            while (int(running.size()) >= jobs)
                finishOne();
            const fs::path dir = root / ("state-" + std::to_string(next));
            rebuild(disk, chosen[next], dir);
            bool seated = false;
            for (int l = 0; l < disk.printed && l < int(judge.gameLines.size()); ++l)
                seated = seated || judge.gameLines[l].starts_with("seats ");
            std::vector<std::string> args = {checkCli,   "play",    "--home", dir.string(),
                                             "--resume", "--turns", "1"};
            if (!seated) {
                args = newGame;
                args[3] = dir.string();
            }
            // A state that hangs the tool is a damaged one: it is stopped after a minute.
            args.insert(args.begin(), {"timeout", "-s", "KILL", "60"});
            running.push_back({start(args, dir.string() + ".out", dir.string() + ".err"), &chosen[next],
                               disk.printed, dir});
        }
        if (i < events.size()) disk.step(events[i]);
    }
    while (!running.empty())
        finishOne();

    std::printf("game seeded %d: %d states checked, %d damaged; trace: %zu events; order faults: %d\n", seed,
                judge.checked, judge.damaged, events.size(), faults);
    totals.checked += judge.checked;
    totals.damaged += judge.damaged;
    totals.resumed += judge.resumed;
    totals.noGame += judge.noGame;
    totals.started += judge.started;
    totals.faults += faults;
    totals.events += events.size();
}

} // namespace

int main(int argc, char** argv) {
    auto cli = option(argc, argv, "--cli"), lib = option(argc, argv, "--trace"),
         work = option(argc, argv, "--work"), wanted = option(argc, argv, "--states");
    if (!cli || !lib || !work || !wanted) {
        std::fprintf(stderr,
                     "usage: power_cut_check --cli CLI --trace LIBRARY --work DIR --states N [--jobs J]\n");
        return 2;
    }
    const size_t states = std::strtoul(wanted->c_str(), nullptr, 10);
    const int games = std::max(1, std::atoi(option(argc, argv, "--games").value_or("1").c_str()));
    const fs::path root = fs::absolute(*work);
    Totals totals;
    for (int g = 0; g < games && !totals.failed; ++g) {
        const size_t share = states / size_t(games) + (size_t(g) < states % size_t(games) ? 1 : 0);
        checkGame(argc, argv, games == 1 ? root : root / ("game-" + std::to_string(g)), 21 + g, share,
                  totals);
    }
    std::printf(
        "power-cut states checked: %d, damaged: %d (resumed at or after the last printed turn: %d, "
        "ended games with nothing to resume: %d, new games started: %d); traced games: %d, %zu events; "
        "order faults: %d\n",
        totals.checked, totals.damaged, totals.resumed, totals.noGame, totals.started, games, totals.events,
        totals.faults);
    return !totals.failed && totals.damaged == 0 && totals.faults == 0 && size_t(totals.checked) == states
               ? 0
               : 1;
}
