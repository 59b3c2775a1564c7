// The lexicon: node word decoding, lookups over lists built by the builder,
// the load-time failures, and the shipped lexicons.
#include "Trie.h"
#include "TrieBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t TERMINAL = 1u << 30;
constexpr uint32_t LAST = 1u << 31;

uint32_t offsetField(int32_t offset) {
    return (uint32_t(offset) & 0x3FFFFF) << 8;
}

const TrieNode* nodesOf(const uint32_t* words) {
    return reinterpret_cast<const TrieNode*>(words);
}

// Follows `s` from the root; true when every step exists and the last node is terminal.
bool stored(const Trie& trie, const std::string& s) {
    const TrieNode* n = trie.root();
    for (char c : s)
        if (!(n = n->child(static_cast<Square>(c)))) return false;
    return n->isTerminal();
}

std::string splitForm(const std::string& w, size_t k) {
    std::string s = w.substr(k) + '#';
    for (size_t i = k; i-- > 0;)
        s += w[i];
    return s;
}

// Points the asset root and the writable directory at fresh directories, so a
// test controls which lexicon files exist and where their copies go.
class TrieFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("trie-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets");
        fs::create_directories(root / "home");
        setenv("LEXORA_ASSETS", (root / "assets").c_str(), 1);
        setenv("LEXORA_HOME", (root / "home").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LEXORA_ASSETS");
        unsetenv("LEXORA_HOME");
        fs::remove_all(root);
    }

    void writeAsset(const std::string& name, const std::vector<std::string>& words) {
        std::string error;
        ASSERT_TRUE(writeTrieFile((root / "assets" / name).string(), words, error)) << error;
    }
    void writeRawAsset(const std::string& name, const std::vector<uint32_t>& words, size_t bytes) {
        std::ofstream out(root / "assets" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(words.data()), std::streamsize(bytes));
    }

    fs::path root;
};

} // namespace

TEST(TrieNode, DecodesTheFieldsOfANodeWord) {
    // [0] 'A', offset 1, last sibling only; [1] 'A' terminal, last, no children;
    // [2] 'B', offset -1 (all 22 bits set), not last; [3] 'C' last.
    const uint32_t words[] = {'A' | offsetField(1) | LAST, 'A' | TERMINAL | LAST, 'B' | 0x3FFFFFu << 8,
                              'C' | LAST};
    const TrieNode* n = nodesOf(words);

    EXPECT_EQ(n[0].letter(), 'A');
    EXPECT_TRUE(n[0].isLastSibling());
    EXPECT_FALSE(n[0].isTerminal());
    EXPECT_EQ(n[0].firstChild(), &n[1]);
    EXPECT_EQ(n[0].nextSibling(), nullptr);

    EXPECT_TRUE(n[1].isTerminal());
    EXPECT_TRUE(n[1].isLastSibling());
    EXPECT_EQ(n[1].firstChild(), nullptr);
    EXPECT_EQ(n[1].child('A'), nullptr);

    EXPECT_EQ(n[2].firstChild(), &n[1]);
    EXPECT_EQ(n[2].nextSibling(), &n[3]);
}

TEST(TrieNode, ChildScansOneSortedRun) {
    // [0] parent of the run [1..2] = '#', 'A'; [3] parent of the run [4..5] = A, C,
    // followed by a stray 'B' that belongs to no run.
    const uint32_t words[] = {
        'X' | offsetField(1) | LAST, '#', 'A' | LAST, 'Y' | offsetField(1) | LAST, 'A', 'C' | LAST, 'B'};
    const TrieNode* n = nodesOf(words);
    EXPECT_EQ(n[0].child('#'), &n[1]);
    EXPECT_EQ(n[0].child('A'), &n[2]);
    EXPECT_EQ(n[3].child('A'), &n[4]);
    EXPECT_EQ(n[3].child('C'), &n[5]);
    EXPECT_EQ(n[3].child('B'), nullptr);
    EXPECT_EQ(n[3].child('D'), nullptr); // the last sibling ends the run
    EXPECT_EQ(n[3].child('#'), nullptr);

    // The scan stops at the first greater letter: a 'B' after 'C' is never reached.
    const uint32_t unsorted[] = {'Y' | offsetField(1) | LAST, 'A', 'C', 'B' | LAST};
    EXPECT_EQ(nodesOf(unsorted)[0].child('B'), nullptr);
}

TEST_F(TrieFiles, TheTwoLetterListStoresThePlainAndTheSplitForm) {
    writeAsset("ab.trie", {"AB"});
    Trie trie("ab.trie");
    EXPECT_TRUE(trie.contains("AB"));
    for (const char* absent : {"BA", "A", "B", "", "ABA"})
        EXPECT_FALSE(trie.contains(absent)) << absent;

    // From an anchor on A the search reads the plain form; from an anchor on B it
    // reads B, then the separator, then the letters to the left.
    EXPECT_TRUE(stored(trie, "B#A"));
    for (const char* absent : {"A#B", "AB#", "#AB", "B#"})
        EXPECT_FALSE(stored(trie, absent)) << absent;
    // A split form is stored but is no word, nor is anything but letters.
    for (const char* notWord : {"B#A", "ab", "A\x01B"})
        EXPECT_FALSE(trie.contains(notWord)) << notWord;
    EXPECT_EQ(trie.length(), (1 + 5 + 1) * 4u); // count, root, runs [A B] [B] [#] [A]
}

TEST(TrieBuilder, SharesIdenticalRuns) {
    // AB and CB: the runs under A and under C are both a terminal B, stored once.
    // Root, [A B C], [B], [#], [A C]: 1 + 3 + 1 + 1 + 2 node words.
    std::vector<uint32_t> file = buildTrie({"CB", "AB", "CB"});
    EXPECT_EQ(file[0], 8u);
    EXPECT_EQ(file.size(), 9u);
}

TEST_F(TrieFiles, AListTooLargeForTheOffsetsIsRefused) {
    // Random 63-letter words (the longest the builder takes) share almost
    // nothing: some 2,000 node words each, so 1,500 of them need offsets beyond
    // the 22-bit range.
    std::mt19937 random(11);
    std::vector<std::string> words(1500, std::string(63, 'A'));
    for (std::string& w : words)
        for (char& c : w)
            c = char('A' + random() % 26);
    std::string path = (root / "assets" / "huge.trie").string(), error;
    EXPECT_FALSE(writeTrieFile(path, words, error));
    EXPECT_NE(error.find("beyond the 22-bit offset range"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "assets"), fs::directory_iterator()), 0);

    words.resize(100); // the same kind of list, small enough, builds and checks
    EXPECT_TRUE(writeTrieFile(path, words, error)) << error;
}

TEST_F(TrieFiles, ARealisticListRoundTrips) {
    std::vector<std::string> list;
    std::string error;
    ASSERT_TRUE(readWordList(LEXORA_LEXICON_DIR "/us_owl2.txt.gz", list, error)) << error;
    std::vector<std::string> words;
    for (size_t i = 0; i < list.size(); i += 40)
        words.push_back(list[i]);
    std::set<std::string> known(words.begin(), words.end());

    // The builder takes any order and duplicates.
    std::vector<std::string> input = words;
    input.insert(input.end(), words.begin(), words.begin() + 100);
    std::shuffle(input.begin(), input.end(), std::mt19937(7));
    writeAsset("sample.trie", input);
    Trie trie("sample.trie");

    for (const std::string& w : words) {
        ASSERT_TRUE(trie.contains(w)) << w;
        for (size_t k = 1; k < w.size(); ++k)
            ASSERT_TRUE(stored(trie, splitForm(w, k))) << w << " split at " << k;
    }
    size_t rejected = 0;
    for (const std::string& w : words) {
        std::string prefix = w.substr(0, w.size() - 1);
        std::string changed = w;
        changed[w.size() / 2] = changed[w.size() / 2] == 'Z' ? 'A' : char(changed[w.size() / 2] + 1);
        for (const std::string& other : {prefix, changed, w + "S", std::string(w.rbegin(), w.rend())}) {
            if (known.count(other)) continue;
            EXPECT_FALSE(trie.contains(other)) << other;
            EXPECT_FALSE(stored(trie, splitForm(other + "Q", 1))) << other;
            ++rejected;
        }
    }
    EXPECT_GT(rejected, words.size()); // the sample really exercised non-words
}

TEST_F(TrieFiles, AMappingSurvivesTheNextLoadOfTheSameLexicon) {
    // Each load rewrites the copy; one that truncated the file under an earlier
    // mapping would change (or fault) the earlier player's lexicon.
    writeAsset("game.trie", {"CAT", "DOG"});
    Trie first("game.trie");
    writeAsset("game.trie", {"EMU"});
    Trie second("game.trie");
    EXPECT_TRUE(first.contains("CAT"));
    EXPECT_FALSE(first.contains("EMU"));
    EXPECT_TRUE(second.contains("EMU"));
    EXPECT_FALSE(second.contains("CAT"));
    EXPECT_TRUE(fs::exists(root / "home" / "game.trie"));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(root / "home"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"game.trie", "game.trie.checked"}))
        << "no temporary copy is left behind";
}

using TrieFilesDeathTest = TrieFiles;

TEST(TrieStructure, RefusesTheShapesThatSentLookupsOffTheFile) {
    auto bytesOf = [](const std::vector<uint32_t>& words) {
        return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
    };
    std::vector<uint32_t> good = buildTrie({"AB", "CAT"});
    EXPECT_EQ(Trie::structureProblem(bytesOf(good)), "");

    // An offset past the end: the root's first child 4,000 words on.
    std::vector<uint32_t> pastEnd = good;
    pastEnd[1] = LAST | offsetField(4000);
    EXPECT_EQ(Trie::structureProblem(bytesOf(pastEnd)), "node 1 points outside the node words (to 4001)");
    // Backwards before the first node, and onto the root itself.
    pastEnd[1] = good[1];
    pastEnd[2] = (pastEnd[2] & ~offsetField(-1)) | offsetField(-2);
    EXPECT_EQ(Trie::structureProblem(bytesOf(pastEnd)), "node 2 points outside the node words (to 0)");
    pastEnd[2] = (pastEnd[2] & ~offsetField(-1)) | offsetField(-1);
    EXPECT_EQ(Trie::structureProblem(bytesOf(pastEnd)), "node 2 points outside the node words (to 1)");

    // A run of siblings that never ends: no last-sibling bit from its start on.
    std::vector<uint32_t> endless = {4, LAST | offsetField(1), 'A', 'B', 'C'};
    EXPECT_EQ(Trie::structureProblem(bytesOf(endless)),
              "a run of siblings runs past the last node word without ending");
    endless[4] |= LAST;
    EXPECT_EQ(Trie::structureProblem(bytesOf(endless)), "");
    std::swap(endless[2], endless[3]);
    EXPECT_EQ(Trie::structureProblem(bytesOf(endless)),
              "the siblings at node 2 are not in ascending letter order");

    // Random bytes: a count far beyond the file, and random words under a fitting count.
    std::mt19937 random(5);
    std::vector<uint32_t> noise(64);
    for (uint32_t& w : noise)
        w = uint32_t(random());
    EXPECT_NE(Trie::structureProblem(bytesOf(noise)).find("its node count promises"), std::string::npos);
    noise[0] = 63;
    EXPECT_NE(Trie::structureProblem(bytesOf(noise)), "");

    EXPECT_EQ(Trie::structureProblem(std::string("\x01\x00\x00", 3)),
              "it holds 3 bytes, fewer than the 4 of its node count");
    EXPECT_EQ(Trie::structureProblem(bytesOf({0})), "it has no root node (its node count is 0)");
}

TEST_F(TrieFilesDeathTest, ABrokenFileStopsTheLoadNamingIt) {
    std::vector<uint32_t> good = buildTrie({"AB", "CAT"});
    writeRawAsset("short.trie", good, good.size() * 4 - 4); // one node word missing
    EXPECT_DEATH(Trie("short.trie"),
                 "Trie file .*/assets/short.trie is damaged: it holds [0-9]+ bytes, its node count promises");
    writeRawAsset("stub.trie", good, 3);
    EXPECT_DEATH(Trie("stub.trie"), "Trie file .*/assets/stub.trie is damaged: it holds 3 bytes");
    std::vector<uint32_t> pastEnd = good;
    pastEnd[1] = LAST | offsetField(4000);
    writeRawAsset("far.trie", pastEnd, pastEnd.size() * 4);
    EXPECT_DEATH(Trie("far.trie"), "Trie file .*/assets/far.trie is damaged: node 1 points outside");
    EXPECT_DEATH(Trie("missing.trie"), "Can't read trie asset missing.trie: No such file or directory");
    EXPECT_FALSE(fs::exists(root / "home" / "far.trie")) << "a refused file is not even copied";
}

TEST_F(TrieFiles, TheCopiesOfAKilledLoadAreRemovedByTheNext) {
    writeAsset("game.trie", {"CAT"});
    // What a process killed between mkstemp and the rename leaves behind, and
    // files that only look alike.
    for (const char* name : {"game.trie.copy-a1B2c3", "game.trie.copy-ZZZZZZ"})
        std::ofstream(root / "home" / name) << "partial";
    for (const char* name :
         {"game.trie.lock", "game.trie.backup", "game.trie.copy-1", "other.trie.copy-a1B2c3"})
        std::ofstream(root / "home" / name) << "keep";
    Trie trie("game.trie");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(root / "home"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left,
              (std::set<std::string>{"game.trie", "game.trie.checked", "game.trie.lock", "game.trie.backup",
                                     "game.trie.copy-1", "other.trie.copy-a1B2c3"}));
}

TEST_F(TrieFilesDeathTest, AnUnwritableCopyStopsTheLoad) {
    writeAsset("ab.trie", {"AB"});
    setenv("LEXORA_HOME", (root / "no-such-dir" / "file-in-the-way").c_str(), 1);
    std::ofstream(root / "no-such-dir"); // a file where the directory should be
    EXPECT_DEATH(Trie("ab.trie"), "Can't copy trie file: ");
}

struct BadList {
    const char* name;
    const char* content;
    const char* expected; // in the error after the file name
};

class BadWordLists : public TrieFiles, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadWordLists, AreRefusedWithTheLineNumber) {
    std::string path = (root / "list.txt").string();
    std::ofstream(path, std::ios::binary) << GetParam().content;
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(readWordList(path, words, error));
    EXPECT_EQ(error, path + ":" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadWordLists,
    ::testing::Values(BadList{"LowerCase", "AB\nCAT\nDog\n", "3: 'o' is not a letter A-Z"},
                      BadList{"EmptyLine", "AB\n\nCAT\n", "2: empty word"},
                      BadList{"Space", "ICE CREAM\n", "1: ' ' is not a letter A-Z"},
                      BadList{"Accent", "AB\nCAF\xC3\x89\n", "2: byte 0xC3 is not a letter A-Z"},
                      BadList{"Digit", "R2D2", "1: '2' is not a letter A-Z"},
                      BadList{"OneLetter", "AB\nA\nCAT\n",
                              "2: one-letter word \"A\" (words have two letters or more)"},
                      BadList{"NoWord", "", " the list holds no word"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrieFiles, WordListsArePlainOrCompressed) {
    std::string plain = (root / "list.txt").string();
    std::ofstream(plain, std::ios::binary) << "AB\r\nCAT\r\nZOO"; // CRLF, no final newline
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(readWordList(plain, words, error)) << error;
    EXPECT_EQ(words, (std::vector<std::string>{"AB", "CAT", "ZOO"}));

    ASSERT_TRUE(readWordList(LEXORA_LEXICON_DIR "/fr_ods6.txt.gz", words, error)) << error;
    EXPECT_GT(words.size(), 300000u);
    EXPECT_TRUE(std::binary_search(words.begin(), words.end(), "ECOLE")); // folded from ÉCOLE

    EXPECT_FALSE(readWordList((root / "none.txt").string(), words, error));
    EXPECT_NE(error.find("none.txt"), std::string::npos) << error;

    // A download cut short still inflates to a clean first part of the list.
    std::string cut = (root / "cut.txt.gz").string();
    {
        std::ifstream in(LEXORA_LEXICON_DIR "/fr_ods6.txt.gz", std::ios::binary);
        std::string head(100000, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        std::ofstream(cut, std::ios::binary) << head;
    }
    EXPECT_FALSE(readWordList(cut, words, error));
    EXPECT_EQ(error, cut + ": the compressed list is cut short");

    std::vector<uint32_t> file;
    EXPECT_FALSE(buildTrie({"AB", "cat"}, file, error));
    EXPECT_EQ(error, "word 2: 'c' is not a letter A-Z");
}

TEST(ShippedLexicons, EveryListedWordIsValid) {
    fs::path home = fs::path(::testing::TempDir()) / ("trie-home-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("LEXORA_HOME", home.c_str(), 1);
    {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(readWordList(LEXORA_LEXICON_DIR "/en_csw12.txt.gz", words, error)) << error;
        Trie trie("en_csw12.trie");
        for (const std::string& w : words)
            ASSERT_TRUE(trie.contains(w)) << w;
        for (const char* absent : {"QX", "ZZZZZ", "AAAAAAAA", "XYZZY"})
            EXPECT_FALSE(trie.contains(absent)) << absent;
        EXPECT_TRUE(stored(trie, splitForm("QUIXOTIC", 3)));
    }
    unsetenv("LEXORA_HOME");
    fs::remove_all(home);
}

// Words that tell each shipped list from the one it replaced or resembles: the
// French tournament list has QI and OM and no unit abbreviations; the American
// list lacks the international list's CH and ZO.
TEST(ShippedLexicons, EachIsTheListItsLabelNames) {
    fs::path home = fs::path(::testing::TempDir()) / ("trie-home-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("LEXORA_HOME", home.c_str(), 1);
    struct Case {
        const char* lexicon;
        std::vector<const char*> valid, invalid;
    };
    for (const Case& c :
         {Case{"fr_ods6", {"QI", "OM", "TO", "UD", "AA", "WU", "VS", "KAWA"}, {"KM", "CC", "PH", "MG"}},
          Case{"us_owl2", {"QI", "ZA", "XU", "QAT"}, {"CH", "ZO", "OK"}},
          Case{"en_csw12", {"CH", "ZO", "QI"}, {"OK", "QX"}}}) {
        Trie trie(std::string(c.lexicon) + ".trie");
        for (const char* w : c.valid)
            EXPECT_TRUE(trie.contains(w)) << c.lexicon << " " << w;
        for (const char* w : c.invalid)
            EXPECT_FALSE(trie.contains(w)) << c.lexicon << " " << w;
    }
    unsetenv("LEXORA_HOME");
    fs::remove_all(home);
}

TEST_F(TrieFiles, TheCopyIsMadeOnceAndReusedWhileItIsWhole) {
    // Every seat of every game opens its lexicon: the copy is written only when it is missing, cut
    // short or older than its asset.
    writeAsset("game.trie", {"CAT", "DOG"});
    const fs::path copy = root / "home" / "game.trie";
    auto inode = [&] {
        struct stat info {};
        stat(copy.c_str(), &info);
        return info.st_ino;
    };
    Trie first("game.trie");
    const auto made = inode();
    Trie second("game.trie");
    EXPECT_EQ(inode(), made) << "a whole copy is not written again";
    EXPECT_TRUE(second.contains("DOG"));

    // Cut short (a full disk, a person's editor): copied again, whole.
    fs::resize_file(copy, fs::file_size(copy) / 2);
    Trie third("game.trie");
    EXPECT_EQ(fs::file_size(copy), fs::file_size(root / "assets" / "game.trie"));
    EXPECT_TRUE(third.contains("CAT"));

    // An asset newer than the copy (a new build) is copied again.
    const auto before = inode();
    fs::last_write_time(root / "assets" / "game.trie", fs::last_write_time(copy) + std::chrono::seconds(5));
    Trie fourth("game.trie");
    EXPECT_NE(inode(), before);
    EXPECT_TRUE(fourth.contains("CAT"));
}

TEST_F(TrieFiles, ADamagedCopyIsRefusedAfterAGoodOneWasChecked) {
    // The check of a copy is recorded beside it and skipped while the copy is the
    // file checked; a copy changed since then is checked again and, damaged,
    // replaced from the asset, even when its modification time was put back.
    writeAsset("game.trie", {"CAT", "DOG"});
    const fs::path copy = root / "home" / "game.trie";
    { Trie first("game.trie"); }
    ASSERT_TRUE(fs::exists(root / "home" / "game.trie.checked"));
    { Trie reused("game.trie"); } // the recorded check, and the record still matches

    struct stat before {};
    ASSERT_EQ(stat(copy.c_str(), &before), 0);
    {
        // The root's first child 4,000 words on: a lookup would run off the mapping.
        std::fstream bytes(copy, std::ios::in | std::ios::out | std::ios::binary);
        const uint32_t pastEnd = LAST | offsetField(4000);
        bytes.seekp(4);
        bytes.write(reinterpret_cast<const char*>(&pastEnd), 4);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    ASSERT_EQ(fs::file_size(copy), fs::file_size(root / "assets" / "game.trie"));

    Trie again("game.trie");
    EXPECT_TRUE(again.contains("CAT"));
    EXPECT_TRUE(again.contains("DOG"));
    std::ifstream made(copy, std::ios::binary), asset(root / "assets" / "game.trie", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(made), {}),
              std::string(std::istreambuf_iterator<char>(asset), {}))
        << "the damaged copy is made again from the asset";
}
