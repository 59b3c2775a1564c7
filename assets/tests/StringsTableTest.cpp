// Guards the string table "strings.plist": its structure, that every text the
// game can ask for exists in every interface language, that printf formats carry
// exactly the conversions their callers pass, and that texts glued to other text
// bring their own spacing. Keys are found by scanning the sources, so a screen
// added later is covered without touching this file.
#include "Constants.h"
#include "StringTableReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bare '&' signs: the parser lets them through, but the file would no longer be
// XML for any stricter reader. Returns the line of each one.
std::vector<int> unescapedAmpersands(const std::string& path) {
    static const std::regex reference(R"(^&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)");
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<int> lines;
    for (size_t i = text.find('&'); i != std::string::npos; i = text.find('&', i + 1)) {
        std::string rest = text.substr(i, 12);
        if (!std::regex_search(rest, reference))
            lines.push_back(1 + static_cast<int>(std::count(text.begin(), text.begin() + i, '\n')));
    }
    return lines;
}

const StringTable& shippedTable() {
    static const StringTable table = readStringTable(LEXORA_STRINGS_PLIST);
    return table;
}

bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Every key of the game, as the screens use them, grouped by screen.
// clang-format off
const std::vector<std::string> gameKeys = {
    "commons.cancel", "commons.no", "commons.ok", "commons.validate", "commons.yes",
    "constants.classic", "constants.original", "constants.very.easy", "constants.easy", "constants.normal",
    "constants.hard", "constants.very.hard", "constants.expert", "constants.champion",
    "game.board.tiles.double.letter", "game.board.tiles.double.word", "game.board.tiles.triple.letter",
    "game.board.tiles.triple.word",
    "game.scene.badge.gap", "game.scene.badge.not.aligned", "game.scene.badge.not.joined",
    "game.scene.badge.off.star", "game.scene.badge.unknown.word.format", "game.scene.last.move.by.format",
    "game.scene.last.move.exchange", "game.scene.last.move.pass",
    "game.scene.autosave.label", "game.scene.back.to.board.button", "game.scene.confirm.pass.turn.popup.label",
    "game.scene.confirm.replay.popup.label", "game.scene.history.title", "game.scene.history.tiles.left",
    "game.scene.history.went.out", "game.scene.unseen.bag.format", "game.scene.unseen.title",
    "game.scene.end.game.title", "game.scene.exchange.title", "game.scene.main.menu.button",
    "game.scene.player.won.label", "game.scene.players.turn.format.button", "game.scene.points.symbol.label",
    "game.scene.replay.button", "game.scene.select.joker.label",
    "game.scene.review.button", "game.scene.review.title.format", "game.scene.review.summary.title",
    "game.scene.review.best", "game.scene.review.no.placement", "game.scene.review.points.left.format",
    "game.scene.review.full.racks.played.format", "game.scene.review.full.racks.missed.format", "game.scene.review.previous",
    "game.scene.review.next", "game.scene.review.export", "game.scene.review.close", "game.scene.export.done.format",
    "game.scene.export.failed.format", "params.scene.hints.label", "game.scene.hint.button", "game.scene.hint.none",
    "game.scene.hints.used.format", "word.judge.title", "word.judge.placeholder", "word.judge.check",
    "word.judge.valid", "word.judge.invalid", "word.judge.button", "game.scene.select.letters.to.exchange.label",
    "help.scene.button.contact", "help.scene.button.rules", "help.scene.link.failed.format", "help.scene.link.failed.title", "help.scene.button.store",
    "help.scene.rules.chapiters.gameplay", "help.scene.rules.chapiters.goal", "help.scene.rules.chapiters.scoring",
    "help.scene.rules.text.gameplay", "help.scene.rules.text.goal", "help.scene.rules.text.scoring",
    "help.scene.title.label", "help.scene.title.rules",
    "human.player.letters.must.aligned", "human.player.letters.spaces", "human.player.link.letters",
    "human.player.one.letter", "human.player.star.position", "human.player.warning.popup.title",
    "human.player.word.not.exist.format",
    "main.scene.continue.game.button", "main.scene.help.button", "main.scene.new.game.button",
    "main.scene.select.language.title", "main.scene.statistics.button",
    "params.scene.autozoom.double.click.label", "params.scene.autozoom.label", "params.scene.dictionnary.button",
    "params.scene.dictionary.fetching", "params.scene.dictionary.needs.network",
    "params.scene.dictionary.unreachable.format", "params.scene.dictionary.wait",
    "params.scene.dictionary.wait.network",
    "params.scene.game.board.title", "params.scene.main.menu.button", "params.scene.nb.players.label",
    "params.scene.player.level.label", "params.scene.player.name.label", "params.scene.player.name.limit", "params.scene.player.name.placeholder",
    "params.scene.player.name.title", "params.scene.players.title", "params.scene.select.bot.level.title",
    "params.scene.select.dictionary.title", "params.scene.select.game.board.title",
    "params.scene.start.game.button",
    "statistics.scene.average.score.label", "statistics.scene.best.move.label",
    "statistics.scene.best.score.label", "statistics.scene.main.menu.button",
    "statistics.scene.nb.games.played.label", "statistics.scene.nb.games.won.label",
    "statistics.scene.nb.fullrack.label", "statistics.scene.nb.tiles.played.label",
    "statistics.scene.title.label", "statistics.scene.total.score.label",
};
// clang-format on

std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (int i = 0; i < tableSize(LANGUAGE_CODES); ++i)
        codes.push_back(LANGUAGE_CODES[i]);
    return codes;
}

// A key the code can look up, with where it comes from.
struct KeyUse {
    std::string key;
    std::string where;
};

// Every string literal handed straight to localizedString( in one source text.
void findLookups(const std::string& source, const std::string& file, std::vector<KeyUse>& out) {
    static const std::regex call(R"re(localizedString\s*\(\s*"([^"\\]*)")re");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
         ++it) {
        long line = 1 + std::count(source.begin(), source.begin() + it->position(0), '\n');
        out.push_back({(*it)[1].str(), file + ":" + std::to_string(line)});
    }
}

// The literal look-ups of the game's own code. Test programs are left out: they
// may ask for a missing key on purpose, to check that it yields an empty text.
std::vector<KeyUse> scanSourceTree(int& filesRead) {
    std::vector<KeyUse> uses;
    filesRead = 0;
    const fs::path root = LEXORA_SOURCE_DIR;
    for (const char* dir : {"core", "game", "platform", "app", "engine"}) {
        if (!fs::exists(root / dir)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
            fs::path relative = fs::relative(entry.path(), root);
            if (std::find(relative.begin(), relative.end(), fs::path("tests")) != relative.end()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            findLookups(text.str(), relative.string(), uses);
            ++filesRead;
        }
    }
    return uses;
}

// The constant tables whose entries are string-table keys.
std::vector<KeyUse> tableKeys() {
    std::vector<KeyUse> uses;
    const std::pair<const char*, const char* const*> tables[] = {
        {"BOARD_STYLE_LABELS", BOARD_STYLE_LABELS},
        {"BOT_LEVEL_LABELS", BOT_LEVEL_LABELS},
        {"HELP_CHAPITERS", HELP_CHAPITERS},
        {"HELP_TEXTS", HELP_TEXTS},
    };
    for (auto& [name, table] : tables)
        for (int i = 0; i < tableSize(table); ++i)
            uses.push_back(
                {table[i], std::string("core/src/Constants.cpp: ") + name + "[" + std::to_string(i) + "]"});
    return uses;
}

// The printf conversions of a text in order, each as written ("%s", "%1$d", ...);
// "%%" is a literal sign and not listed. A '%' that starts no valid conversion is
// listed as written, so it never matches an expected conversion.
std::vector<std::string> conversionsOf(const std::string& text) {
    static const std::regex conversion(
        R"(^%(\d+\$)?[-+ #0']*(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspn])");
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::smatch m;
        std::string rest = text.substr(i);
        if (std::regex_search(rest, m, conversion)) {
            found.push_back(m.str(0));
            i += m.length(0) - 1;
        } else {
            found.push_back(rest.substr(0, 2));
        }
    }
    return found;
}

// The keys that the code passes to printf, with the conversions of its arguments.
const std::map<std::string, std::vector<std::string>> formatKeys = {
    {"game.scene.players.turn.format.button", {"%s"}}, // the player's name
    {"human.player.word.not.exist.format", {"%s"}},    // the first rejected word
    {"game.scene.badge.unknown.word.format", {"%s"}},  // the first word not in the lexicon
    {"game.scene.last.move.by.format", {"%s"}},        // the player's name
    {"game.scene.unseen.bag.format", {"%s"}},          // the number of tiles in the bag
    {"help.scene.link.failed.format", {"%s"}},         // the address that did not open
    {"game.scene.review.title.format", {"%s"}},        // the turn shown, "3/40"
    {"game.scene.review.points.left.format", {"%s"}},  // the points left
    {"game.scene.review.full.racks.played.format", {"%s"}},
    {"game.scene.review.full.racks.missed.format", {"%s"}},
    {"game.scene.export.done.format", {"%s"}},              // the file written
    {"game.scene.export.failed.format", {"%s"}},            // the file that could not be written
    {"game.scene.hints.used.format", {"%s"}},               // the hints a seat used
    {"params.scene.dictionary.unreachable.format", {"%s"}}, // the lexicon's label
};

enum class Glued { Before, After };

// Texts that a screen puts right against other text, and on which side.
const std::map<std::string, Glued> gluedKeys = {
    // "<label><value>" on the statistics screen.
    {"statistics.scene.nb.games.played.label", Glued::After},
    {"statistics.scene.nb.games.won.label", Glued::After},
    {"statistics.scene.nb.fullrack.label", Glued::After},
    {"statistics.scene.best.score.label", Glued::After},
    {"statistics.scene.best.move.label", Glued::After},
    {"statistics.scene.total.score.label", Glued::After},
    {"statistics.scene.average.score.label", Glued::After},
    {"statistics.scene.nb.tiles.played.label", Glued::After},
    // "<name><won>" and "<name> : <score><points>" in the end-of-game popup.
    {"game.scene.player.won.label", Glued::Before},
    {"game.scene.points.symbol.label", Glued::Before},
    // Seat-row captions that end right where the name and level buttons start.
    {"params.scene.player.name.label", Glued::After},
    {"params.scene.player.level.label", Glued::After},
};

bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

TEST(StringsTable, IsAWellFormedTableOfUtf8Texts) {
    const StringTable& table = shippedTable();
    for (auto& problem : table.problems)
        ADD_FAILURE() << problem;
    ASSERT_FALSE(table.entries.empty()) << "nothing read from " << LEXORA_STRINGS_PLIST;
    for (int line : unescapedAmpersands(LEXORA_STRINGS_PLIST))
        ADD_FAILURE() << "strings.plist:" << line << ": '&' must be written &amp;";
    for (auto& [key, texts] : table.entries)
        for (auto& [code, text] : texts)
            EXPECT_TRUE(isValidUtf8(text)) << key << " [" << code << "]";
}

TEST(StringsTable, GivesEveryGameKeyInEveryLanguageAndNothingElse) {
    const StringTable& table = shippedTable();
    const std::vector<std::string> codes = languageCodes();
    ASSERT_EQ(codes, (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(gameKeys.size(), 124u);

    for (auto& key : gameKeys) {
        auto entry = table.entries.find(key);
        if (entry == table.entries.end()) {
            ADD_FAILURE() << "missing key " << key;
            continue;
        }
        for (auto& code : codes) {
            auto text = entry->second.find(code);
            EXPECT_TRUE(text != entry->second.end() && !text->second.empty())
                << key << " has no " << code << " text";
        }
        EXPECT_EQ(entry->second.size(), codes.size()) << key << " has a language the game does not offer";
    }

    // A key nobody asks for is dead text, most often a misspelt one.
    std::set<std::string> known(gameKeys.begin(), gameKeys.end());
    int files = 0;
    for (auto& use : scanSourceTree(files))
        known.insert(use.key);
    for (auto& [key, texts] : table.entries)
        EXPECT_TRUE(known.count(key)) << "unused key " << key;
}

TEST(StringsTable, HoldsEveryKeyTheCodeLooksUp) {
    // The scan itself must see calls, or the check below would pass on nothing.
    std::vector<KeyUse> sample;
    findLookups("a = Utils::localizedString( \"x.y\" );\nb = localizedString(key);\n"
                "c = localizedString(\"z\");",
                "sample.cpp", sample);
    ASSERT_EQ(sample.size(), 2u);
    EXPECT_EQ(sample[0].key, "x.y");
    EXPECT_EQ(sample[1].key, "z");
    EXPECT_EQ(sample[1].where, "sample.cpp:3");

    int files = 0;
    std::vector<KeyUse> uses = scanSourceTree(files);
    EXPECT_GT(files, 0) << "no sources found under " << LEXORA_SOURCE_DIR;
    std::vector<KeyUse> tables = tableKeys();
    EXPECT_EQ(tables.size(), 2u + 7u + 3u + 3u);
    uses.insert(uses.end(), tables.begin(), tables.end());

    const StringTable& table = shippedTable();
    for (auto& use : uses) {
        auto entry = table.entries.find(use.key);
        if (entry == table.entries.end()) {
            ADD_FAILURE() << use.where << ": key \"" << use.key << "\" is not in strings.plist";
            continue;
        }
        for (auto& code : languageCodes()) {
            auto text = entry->second.find(code);
            EXPECT_TRUE(text != entry->second.end() && !text->second.empty())
                << use.where << ": key \"" << use.key << "\" has no " << code << " text";
        }
    }
}

TEST(StringsTable, FormatsCarryExactlyTheConversionsOfTheirCallers) {
    // The reader of conversions, on the cases that matter.
    EXPECT_EQ(conversionsOf("Tour de %s"), std::vector<std::string>{"%s"});
    EXPECT_EQ(conversionsOf("100%% %s"), std::vector<std::string>{"%s"});
    EXPECT_EQ(conversionsOf("%1$s %d"), (std::vector<std::string>{"%1$s", "%d"}));
    EXPECT_EQ(conversionsOf("50 %"), std::vector<std::string>{"%"});
    EXPECT_EQ(conversionsOf("%-10ls"), std::vector<std::string>{"%-10ls"});

    const StringTable& table = shippedTable();
    for (auto& [key, expected] : formatKeys) {
        auto entry = table.entries.find(key);
        ASSERT_NE(entry, table.entries.end()) << key;
        for (auto& [code, text] : entry->second)
            EXPECT_EQ(conversionsOf(text), expected) << key << " [" << code << "]: \"" << text << "\"";
    }
    // Plain texts are shown as they stand: a per cent sign there is either a
    // format nobody fills or a "%%" that shows doubled.
    for (auto& [key, texts] : table.entries) {
        if (formatKeys.count(key)) continue;
        for (auto& [code, text] : texts)
            EXPECT_EQ(text.find('%'), std::string::npos) << key << " [" << code << "]: \"" << text << "\"";
    }
}

TEST(StringsTable, GluedTextsBringTheirOwnSpaceAndOthersHaveNoStrayBlanks) {
    const StringTable& table = shippedTable();
    for (auto& [key, texts] : table.entries) {
        auto glued = gluedKeys.find(key);
        for (auto& [code, text] : texts) {
            if (text.empty()) continue; // reported by the key checks
            const std::string where = key + " [" + code + "]: \"" + text + "\"";
            bool blankFirst = isBlank(text.front());
            bool blankLast = isBlank(text.back());
            if (glued == gluedKeys.end()) {
                EXPECT_FALSE(blankFirst || blankLast) << where;
            } else if (glued->second == Glued::After) {
                EXPECT_TRUE(blankLast && !blankFirst) << where << " must end with a space";
            } else {
                EXPECT_TRUE(blankFirst && !blankLast) << where << " must start with a space";
            }
        }
    }
    for (auto& [key, side] : gluedKeys)
        EXPECT_TRUE(table.entries.count(key)) << key;
}
