// Checks that the short texts fit where the screens put them, measured with the
// game's own fonts. Every screen sizes a text in proportion to the thing that
// holds it (a button's width, the window's width, a popup's width), so whether a
// text fits does not depend on the art's resolution: it is the text's width in
// ems times that proportion, against the share of the holder it may cover.
#include "StringTableReader.h"

#include "common/ScreenLayout.h"

#include "engine/HeadlessView.h"
#include "engine/Label.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum class Face { Text, Board }; // "univers_condensed.ttf" and "Helvetica-Bold"

// One text in its place. `size` is the font size divided by the holder's width;
// the text may take `share` of that width, on one line, or on at most `lines`
// lines when the screen wraps it in a box of that width. `around` shows how the
// screen completes it: "{}" stands for the text, and a "%s" in the text takes
// `arg`.
struct Place {
    const char* key;
    Face face;
    double size;
    double share;
    int lines;
    const char* around;
    const char* arg;
};

// Label sizes as the screens compute them, read from the look module (each of
// a holder one unit wide).
namespace look = ScreenLayout;
constexpr double wideButton = look::buttonTextSize(1);          // on "button_exchange.png"
constexpr double listButton = look::listButtonTextSize(1);      // list popups, on "button_exchange.png"
constexpr double endGameButton = look::popupButtonLabelSize(1); // on "button_blue_end_game.png"
constexpr double yesNoButton =
    look::questionLook.buttonText.of(1);                          // pass popup, on "button_blue_end_game.png"
constexpr double smallButton = look::noticeLook.buttonText.of(1); // on "validate_button.png"
constexpr double title = look::titleSize(1);                      // screen titles, of the window width
constexpr double listTitle = look::listTitleSize(1);              // popup list titles and the exchange hint
constexpr double statLine = look::statisticsText.of(1);           // statistics lines
constexpr double caption = look::captionSize(1);                  // set-up screen captions
constexpr double tab = look::helpTabCaption.of(1) / (look::helpTabShare / 3); // help tabs, of the tab's width
constexpr double boardLabel = look::premiumLabelSize(1); // premium squares, of the square's width

// The longest of the computer players' default names, and the longest word a
// 15-square board holds.
constexpr const char* name = "Sophie";
constexpr const char* longName = "Maximilien"; // names hold at most 10 letters
constexpr const char* longWord = "EXTRAORDINAIRES";

const std::vector<Place> places = {
    {"main.scene.new.game.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"main.scene.continue.game.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"main.scene.statistics.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"main.scene.help.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"statistics.scene.main.menu.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"help.scene.button.store", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"help.scene.button.contact", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"help.scene.button.rules", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"params.scene.start.game.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"params.scene.main.menu.button", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"game.scene.exchange.title", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"commons.cancel", Face::Text, wideButton, 0.9, 1, "{}", ""},
    {"game.scene.players.turn.format.button", Face::Text, wideButton, 0.9, 1, "{}", name},
    // A name of the full ten letters may reach the button's rounded ends.
    {"game.scene.players.turn.format.button", Face::Text, wideButton, 1.0, 1, "{}", longName},
    {"constants.very.easy", Face::Text, listButton, 0.9, 1, "{}", ""},
    {"constants.easy", Face::Text, listButton, 0.9, 1, "{}", ""},
    {"constants.normal", Face::Text, listButton, 0.9, 1, "{}", ""},
    {"constants.hard", Face::Text, listButton, 0.9, 1, "{}", ""},
    {"constants.very.hard", Face::Text, listButton, 0.9, 1, "{}", ""},
    {"constants.expert", Face::Text, listButton, 0.9, 1, "{}", ""},
    {"constants.champion", Face::Text, listButton, 0.9, 1, "{}", ""},
    // A lexicon's note under its label in the list.
    {"params.scene.dictionary.needs.network", Face::Text, look::listNoteSize(1), 0.9, 1, "{}", ""},
    {"params.scene.dictionary.fetching", Face::Text, look::listNoteSize(1), 0.9, 1, "{}", ""},
    // The layout buttons also carry an icon at their left end.
    {"constants.classic", Face::Text, wideButton, 0.6, 1, "{}", ""},
    {"constants.original", Face::Text, wideButton, 0.6, 1, "{}", ""},
    {"game.scene.back.to.board.button", Face::Text, endGameButton, 0.9, 1, "{}", ""},
    {"game.scene.replay.button", Face::Text, endGameButton, 0.9, 1, "{}", ""},
    {"game.scene.main.menu.button", Face::Text, endGameButton, 0.9, 1, "{}", ""},
    {"commons.yes", Face::Text, yesNoButton, 0.9, 1, "{}", ""},
    {"commons.no", Face::Text, yesNoButton, 0.9, 1, "{}", ""},
    {"commons.ok", Face::Text, smallButton, 0.9, 1, "{}", ""},
    {"commons.cancel", Face::Text, smallButton, 0.9, 1, "{}", ""}, // the wait for a lexicon
    {"commons.validate", Face::Text, smallButton, 0.9, 1, "{}", ""},

    {"statistics.scene.title.label", Face::Text, title, 0.95, 1, "{}", ""},
    {"help.scene.title.label", Face::Text, title, 0.95, 1, "{}", ""},
    {"help.scene.title.rules", Face::Text, title, 0.95, 1, "{}", ""},
    {"params.scene.dictionnary.button", Face::Text, title, 0.95, 1, "{}", ""},
    {"params.scene.players.title", Face::Text, title, 0.95, 1, "{}", ""},
    {"params.scene.game.board.title", Face::Text, title, 0.95, 1, "{}", ""},
    {"main.scene.select.language.title", Face::Text, listTitle, 0.95, 1, "{}", ""},
    {"params.scene.select.bot.level.title", Face::Text, listTitle, 0.95, 1, "{}", ""},
    {"params.scene.select.game.board.title", Face::Text, listTitle, 0.95, 1, "{}", ""},
    {"params.scene.select.dictionary.title", Face::Text, listTitle, 0.95, 1, "{}", ""},
    {"game.scene.select.letters.to.exchange.label", Face::Text, listTitle, 0.95, 1, "{}", ""},
    // The seat count's caption leaves room for the -, the count and the + buttons.
    {"params.scene.nb.players.label", Face::Text, caption, 0.55, 1, "{}", ""},
    {"statistics.scene.nb.games.played.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"statistics.scene.nb.games.won.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"statistics.scene.nb.fullrack.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"statistics.scene.best.score.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"statistics.scene.best.move.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"statistics.scene.total.score.label", Face::Text, statLine, 0.95, 1, "{}123456", ""},
    {"statistics.scene.average.score.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"statistics.scene.nb.tiles.played.label", Face::Text, statLine, 0.95, 1, "{}12345", ""},
    {"help.scene.rules.chapiters.goal", Face::Text, tab, 0.95, 1, "{}", ""},
    {"help.scene.rules.chapiters.gameplay", Face::Text, tab, 0.95, 1, "{}", ""},
    {"help.scene.rules.chapiters.scoring", Face::Text, tab, 0.95, 1, "{}", ""},

    // Popups, of the popup's width.
    {"game.scene.select.joker.label", Face::Text, 80.0 / 1000, 0.95, 1, "{}", ""},
    {"params.scene.player.name.title", Face::Text, 80.0 / 1000, 0.95, 1, "{}", ""},
    // The placeholder sits in the name field, which is narrower than the popup.
    {"params.scene.player.name.placeholder", Face::Text, 80.0 / 800, 0.7, 1, "{}", ""},
    {"game.scene.autosave.label", Face::Text, 50.0 / 1000, 0.95, 1, "{}", ""},
    {"game.scene.end.game.title", Face::Text, 70.0 / 1000, 0.95, 1, "{}", ""},
    {"game.scene.player.won.label", Face::Text, 90.0 / 1000, 0.95, 1, "Sophie{}", ""},
    {"game.scene.player.won.label", Face::Text, 90.0 / 1000, 0.95, 1, "Maximilien{}", ""},
    {"game.scene.points.symbol.label", Face::Text, 70.0 / 1000, 0.95, 1, "Maximilien : -123{}", ""},
    // Wrapped in a box of 0.9 of the popup: the warning title on one line, the
    // messages in at most three lines between the title and the OK button.
    {"human.player.warning.popup.title", Face::Text, 90.0 / 1000, 0.9, 1, "{}", ""},
    {"human.player.one.letter", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"human.player.letters.must.aligned", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"human.player.letters.spaces", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"human.player.star.position", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"human.player.link.letters", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"human.player.word.not.exist.format", Face::Text, 70.0 / 1000, 0.9, 3, "{}", longWord},
    {"game.scene.confirm.pass.turn.popup.label", Face::Text, 80.0 / 1000, 0.9, 3, "{}", ""},
    // The set-up's wait for a lexicon and its notice when the lexicon cannot come.
    {"params.scene.dictionary.wait", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"params.scene.dictionary.wait.network", Face::Text, 70.0 / 1000, 0.9, 3, "{}", ""},
    {"params.scene.dictionary.unreachable.format", Face::Text, 70.0 / 1000, 0.9, 3, "{}", "English - CSW12"},

    // Two letters on a square; they may reach its edges.
    {"game.board.tiles.double.letter", Face::Board, boardLabel, 1.0, 1, "{}", ""},
    {"game.board.tiles.triple.letter", Face::Board, boardLabel, 1.0, 1, "{}", ""},
    {"game.board.tiles.double.word", Face::Board, boardLabel, 1.0, 1, "{}", ""},
    {"game.board.tiles.triple.word", Face::Board, boardLabel, 1.0, 1, "{}", ""},
};

std::string complete(const Place& place, const std::string& text) {
    std::string filled = text;
    size_t at = filled.find("%s");
    if (at != std::string::npos) filled.replace(at, 2, place.arg);
    std::string shown = place.around;
    shown.replace(shown.find("{}"), 2, filled);
    return shown;
}

// Labels are laid out at this many points, with one pixel a point, so that their
// widths divided by it are in ems and the hinting is fine enough not to matter.
constexpr float measureSize = 1000;

// The engine's own labels lay the texts out, in the headless back end, so the
// lines and widths checked are the ones the screens draw.
class StringsFit : public ::testing::Test {
  protected:
    void SetUp() override {
        view = std::make_unique<engine::HeadlessView>(engine::Size(1536, 2048));
        engine::SceneManager::shared().attachView(view.get());
        engine::SceneManager::shared().setContentScaleFactor(1);
    }
    void TearDown() override { view.reset(); }

    std::unique_ptr<engine::HeadlessView> view;
};

} // namespace

TEST_F(StringsFit, ShortTextsFitWhereTheScreensPutThem) {
    // The fonts are given by path: the build keeps them outside the asset directory.
    ASSERT_TRUE(engine::Label::create("A", LEXORA_TEXT_FONT, measureSize)->hasFont()) << LEXORA_TEXT_FONT;
    ASSERT_TRUE(engine::Label::create("A", LEXORA_BOARD_FONT, measureSize)->hasFont()) << LEXORA_BOARD_FONT;

    const StringTable table = readStringTable(LEXORA_STRINGS_PLIST);
    ASSERT_TRUE(table.problems.empty() && !table.entries.empty()) << "strings.plist does not read";
    for (auto& place : places) {
        auto entry = table.entries.find(place.key);
        if (entry == table.entries.end()) continue; // reported by the key checks
        const char* font = place.face == Face::Board ? LEXORA_BOARD_FONT : LEXORA_TEXT_FONT;
        // The holder's width in points of a text laid out at measureSize.
        const float box = static_cast<float>(place.share / place.size * measureSize);
        for (auto& [code, raw] : entry->second) {
            const std::string shown = complete(place, raw);
            if (place.lines == 1) {
                auto label = engine::Label::create(shown, font, measureSize);
                const double width = label->contentSize().width / measureSize;
                EXPECT_LE(label->lines().size(), 1u)
                    << place.key << " [" << code << "] \"" << shown << "\" breaks into "
                    << label->lines().size() << " lines";
                EXPECT_LE(label->contentSize().width, box)
                    << place.key << " [" << code << "] \"" << shown << "\" takes " << width * place.size
                    << " of its holder's width, at most " << place.share;
            } else {
                auto label =
                    engine::Label::create(shown, font, measureSize, box, engine::TextAlignment::Center);
                EXPECT_LE(label->lines().size(), static_cast<size_t>(place.lines))
                    << place.key << " [" << code << "] \"" << shown << "\" wraps into "
                    << label->lines().size() << " lines, at most " << place.lines;
            }
        }
    }
}
