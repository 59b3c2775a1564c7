// The lexicon: finding a child by its letter bits, lookups over lists built by the builder,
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

constexpr uint32_t TERMINAL = TrieNode::TERMINAL;
constexpr uint32_t STARTS = TrieNode::STARTS_WORD;
constexpr size_t HEADER_WORDS = TRIE_HEADER_BYTES / 4;

uint32_t bits(const char* letters) {
    uint32_t b = 0;
    for (const char* c = letters; *c; ++c)
        b |= TrieNode::bitOf(static_cast<Square>(*c));
    return b;
}

const TrieNode* nodesOf(const uint32_t* words) {
    return reinterpret_cast<const TrieNode*>(words);
}

// The first word of node i of a file's words.
size_t nodeWord(size_t i) {
    return HEADER_WORDS + 2 * i;
}

// The file's words with the checksum made right again after a change to its nodes.
std::vector<uint32_t> sealed(std::vector<uint32_t> file) {
    file[3] = Trie::checksum(file.data() + HEADER_WORDS, file[2]);
    return file;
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

TEST(TrieNode, FindsAChildByTheLettersBelowItsOwn) {
    // [0] children '#', A, C at [1..3]; [1] terminal, no children; [2] starts a
    // word, children [3] for A alone; [3] terminal.
    const uint32_t words[] = {bits("#AC"), 1, 0, TERMINAL, bits("A"), 1 | STARTS, 0, TERMINAL | STARTS};
    const TrieNode* n = nodesOf(words);
    EXPECT_EQ(n[0].child('#'), &n[1]);
    EXPECT_EQ(n[0].child('A'), &n[2]);
    EXPECT_EQ(n[0].child('C'), &n[3]);
    for (Square absent : {Square('B'), Square('Z'), Square('a'), Square(0), Square(0xFF)})
        EXPECT_EQ(n[0].child(absent), nullptr) << int(absent);
    EXPECT_EQ(n[0].childFor(TRIE_SEPARATOR_BIT), &n[1]);
    EXPECT_EQ(n[2].child('A'), &n[3]);
    EXPECT_EQ(n[1].child('A'), nullptr);

    EXPECT_TRUE(n[1].isTerminal());
    EXPECT_FALSE(n[1].startsWord());
    EXPECT_FALSE(n[2].isTerminal());
    EXPECT_TRUE(n[2].startsWord());
    EXPECT_EQ(n[0].childLetters(), bits("#AC"));
    // The separator sorts before the letters, as in byte order.
    EXPECT_EQ(TrieNode::letterOfBit(0), '#');
    EXPECT_EQ(TrieNode::letterOfBit(1), 'A');
    EXPECT_EQ(TrieNode::letterOfBit(26), 'Z');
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
    EXPECT_EQ(trie.length(), TRIE_HEADER_BYTES + 6 * 8u); // root, runs [A B] [B] [#] [A]
    EXPECT_EQ(trie.nodeCount(), 6u);
}

TEST(TrieBuilder, SharesIdenticalRuns) {
    // AB and CB: the runs under A and under C are both a terminal B, stored once.
    // Root, [A B C], [B], [#], [A C]: 1 + 3 + 1 + 1 + 2 nodes.
    std::vector<uint32_t> file = buildTrie({"CB", "AB", "CB"});
    EXPECT_EQ(file[0], TRIE_MAGIC);
    EXPECT_EQ(file[1], TRIE_FORMAT);
    EXPECT_EQ(file[2], 8u);
    EXPECT_EQ(file.size(), HEADER_WORDS + 2 * 8);
}

TEST(TrieBuilder, MarksTheNodesThatStartAWord) {
    // CAT and AT: from the root, C, CA and CAT start a word, and so do A and AT;
    // T, which only the split forms T#A and T#AC follow, does not.
    std::vector<uint32_t> file = buildTrie({"CAT", "AT"});
    const TrieNode* root = nodesOf(file.data() + HEADER_WORDS);
    auto reach = [&](const char* path) {
        const TrieNode* n = root;
        for (const char* c = path; *c && n; ++c)
            n = n->child(static_cast<Square>(*c));
        return n;
    };
    for (const char* starts : {"C", "CA", "CAT", "A", "AT"}) {
        ASSERT_NE(reach(starts), nullptr) << starts;
        EXPECT_TRUE(reach(starts)->startsWord()) << starts;
    }
    for (const char* inside : {"T"}) {
        ASSERT_NE(reach(inside), nullptr) << inside;
        EXPECT_FALSE(reach(inside)->startsWord()) << inside;
    }
    // The check of a built file holds the marks to their definition.
    std::string error;
    EXPECT_TRUE(verifyTrie(file, {"CAT", "AT"}, error)) << error;
    file[nodeWord(root->child('T') - root) + 1] ^= STARTS;
    EXPECT_FALSE(verifyTrie(sealed(file), {"CAT", "AT"}, error));
    EXPECT_NE(error.find("wrong word-start bit"), std::string::npos) << error;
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
    const uint32_t nodes = good[2];

    struct Case {
        const char* what;
        size_t node;
        uint32_t letters, link;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"children past the end", 0, bits("ABC"), 4000, "node 0 has children outside the nodes after it"},
        {"the last child one past the end", nodes - 1, bits("AB"), 1,
         "node " + std::to_string(nodes - 1) + " has children outside the nodes after it"},
        {"children at the node itself (a cycle)", 3, bits("A"), 0 | TERMINAL,
         "node 3 has children outside the nodes after it"},
        {"a byte that is no letter", 2, 1u << 27, 1, "node 2 has children for bytes that are no letters"},
        {"an offset with no children", 2, 0, 1, "node 2 has a child offset but no children"},
    };
    for (const Case& k : cases) {
        std::vector<uint32_t> bad = good;
        bad[nodeWord(k.node)] = k.letters;
        bad[nodeWord(k.node) + 1] = k.link;
        const std::string problem = Trie::structureProblem(bytesOf(sealed(bad)));
        EXPECT_EQ(problem.substr(0, k.expected.size()), k.expected) << k.what << ": " << problem;
    }
    // Damage that leaves the nodes walkable (a block zeroed: leaves with no
    // children) is told by the checksum.
    std::vector<uint32_t> zeroed = good;
    std::fill(zeroed.begin() + long(nodeWord(2)), zeroed.begin() + long(nodeWord(5)), 0u);
    EXPECT_EQ(Trie::structureProblem(bytesOf(zeroed)), "its nodes do not match the checksum in its header");
    EXPECT_EQ(Trie::structureProblem(bytesOf(sealed(zeroed))), "");

    // Random bytes under a good header: a count far beyond the file, then random nodes under a fitting one.
    std::mt19937 random(5);
    std::vector<uint32_t> noise(64);
    for (uint32_t& w : noise)
        w = uint32_t(random());
    noise[0] = TRIE_MAGIC;
    noise[1] = TRIE_FORMAT;
    EXPECT_NE(Trie::structureProblem(bytesOf(noise)).find("its node count promises"), std::string::npos);
    noise[2] = 30;
    EXPECT_NE(Trie::structureProblem(bytesOf(sealed(noise))), "");

    EXPECT_EQ(Trie::structureProblem(std::string("LXTR\x02\0\0\0", 8)),
              "it holds 8 bytes, fewer than the 16 of its header");
    EXPECT_EQ(Trie::structureProblem(bytesOf({TRIE_MAGIC, TRIE_FORMAT, 0, 0})),
              "it has no root node (its node count is 0)");
    EXPECT_EQ(Trie::structureProblem(bytesOf({TRIE_MAGIC, 3, 1, 0, 0, 0})),
              "it is a lexicon of format 3, this version reads format 2");
}

// Lexicon files of the first format: word 0 the node count, then 32-bit node
// words (letter, 22-bit offset, terminal, last sibling). "AB" in it: the root,
// [A B], [B], [#], [A].
const std::vector<uint32_t> firstFormatAB = {6,
                                             1u << 8 | 1u << 31,
                                             'A' | 2u << 8,
                                             'B' | 2u << 8 | 1u << 31,
                                             'B' | 1u << 30 | 1u << 31,
                                             '#' | 1u << 8 | 1u << 31,
                                             'A' | 1u << 30 | 1u << 31};

TEST(TrieStructure, NamesAFileOfTheFirstFormat) {
    const std::string bytes(reinterpret_cast<const char*>(firstFormatAB.data()), firstFormatAB.size() * 4);
    EXPECT_EQ(Trie::structureProblem(bytes),
              "it is a lexicon of the first format (no format number), which this version no longer reads; "
              "build it again with mktrie");
}

TEST_F(TrieFilesDeathTest, ABrokenFileStopsTheLoadNamingIt) {
    std::vector<uint32_t> good = buildTrie({"AB", "CAT"});
    writeRawAsset("short.trie", good, good.size() * 4 - 4); // one word of the last node missing
    EXPECT_DEATH(Trie("short.trie"),
                 "Trie file .*/assets/short.trie is damaged: it holds [0-9]+ bytes, its node count promises");
    writeRawAsset("stub.trie", good, 3);
    EXPECT_DEATH(Trie("stub.trie"), "Trie file .*/assets/stub.trie is damaged: it holds 3 bytes");
    std::vector<uint32_t> pastEnd = good;
    pastEnd[nodeWord(0) + 1] = 4000;
    pastEnd = sealed(pastEnd);
    writeRawAsset("far.trie", pastEnd, pastEnd.size() * 4);
    EXPECT_DEATH(Trie("far.trie"), "Trie file .*/assets/far.trie is damaged: node 0 has children outside");
    writeRawAsset("first.trie", firstFormatAB, firstFormatAB.size() * 4);
    EXPECT_DEATH(Trie("first.trie"),
                 "Trie file .*/assets/first.trie is damaged: it is a lexicon of the first "
                 "format \\(no format number\\), which this version no longer reads");
    EXPECT_FALSE(fs::exists(root / "home" / "first.trie")) << "nor is a file of the first format";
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

// Where no copy can be made the shipped file is read in place: a file where the
// home should be, a directory or a FIFO at the copy's path (a FIFO opened for
// reading would wait for a writer for ever). A FIFO at the check record's path
// is replaced like any record.
TEST_F(TrieFiles, WhereNoCopyCanBeMadeTheAssetIsReadInPlace) {
    writeAsset("ab.trie", {"AB", "CAT"});
    alarm(60); // a load that blocks fails here rather than hanging the run
    {
        setenv("LEXORA_HOME", (root / "no-such-dir" / "home").c_str(), 1);
        std::ofstream(root / "no-such-dir"); // a file where the directory should be
        Trie inPlace("ab.trie");
        EXPECT_TRUE(inPlace.contains("CAT"));
        EXPECT_EQ(inPlace.identity(), "") << "nothing is kept beside a copy that is not there";
    }
    setenv("LEXORA_HOME", (root / "home").c_str(), 1);
    fs::create_directories(root / "home" / "ab.trie");
    {
        Trie inPlace("ab.trie");
        EXPECT_TRUE(inPlace.contains("AB"));
        EXPECT_EQ(inPlace.identity(), "");
    }
    fs::remove(root / "home" / "ab.trie");
    ASSERT_EQ(mkfifo((root / "home" / "ab.trie").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((root / "home" / "ab.trie.checked").c_str(), 0644), 0);
    {
        Trie copied("ab.trie");
        EXPECT_TRUE(copied.contains("CAT"));
        EXPECT_NE(copied.identity(), "");
    }
    EXPECT_TRUE(fs::is_regular_file(root / "home" / "ab.trie"));
    EXPECT_TRUE(fs::is_regular_file(root / "home" / "ab.trie.checked"));
    alarm(0);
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
        // The root's first child 4,000 nodes on: a lookup would run off the mapping.
        std::fstream bytes(copy, std::ios::in | std::ios::out | std::ios::binary);
        const uint32_t pastEnd = 4000;
        bytes.seekp(std::streamoff(nodeWord(0) + 1) * 4);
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

TEST_F(TrieFiles, ACopyOfTheFirstFormatIsMadeAgainFromTheNewAsset) {
    // A player's writable directory still holds the copy an earlier version
    // made, of the same size as the new asset, newer than it, and with a check
    // record that names it: it is replaced, never refused.
    writeAsset("game.trie", {"CAT", "DOG"});
    const fs::path copy = root / "home" / "game.trie";
    { Trie first("game.trie"); }
    std::vector<uint32_t> old = firstFormatAB;
    old.resize(fs::file_size(root / "assets" / "game.trie") / 4, 0);
    {
        std::fstream bytes(copy, std::ios::in | std::ios::out | std::ios::binary);
        bytes.write(reinterpret_cast<const char*>(old.data()), std::streamsize(old.size() * 4));
    }
    fs::last_write_time(copy, fs::last_write_time(root / "assets" / "game.trie") + std::chrono::seconds(5));
    ASSERT_EQ(fs::file_size(copy), fs::file_size(root / "assets" / "game.trie"));
    Trie again("game.trie");
    EXPECT_TRUE(again.contains("CAT"));
    EXPECT_FALSE(again.contains("AB"));
    std::ifstream made(copy, std::ios::binary), asset(root / "assets" / "game.trie", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(made), {}),
              std::string(std::istreambuf_iterator<char>(asset), {}));
}
