// Checks the sprite sheets the build drew: every frame the screens ask for is in
// every resource set, lies inside its sheet without touching a neighbour, and has
// a size with which each screen fits its window. The fit rules below restate how
// the screens place the frames, independently of how artgen chose the sizes.
#include "ResourceSets.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct SetInfo {
    const char* directory;
    double W, H, S, M, R;
};
// The game's own resource table, as the fit rules below read it.
std::vector<SetInfo> setInfos() {
    std::vector<SetInfo> sets;
    for (const ResourceSet& r : kResourceSets)
        sets.push_back({r.directory, double(r.width), double(r.height), double(r.squareSize),
                        double(r.boardMargin), double(r.rackTileMargin)});
    return sets;
}
const std::vector<SetInfo> kSets = setInfos();
void PrintTo(const SetInfo& s, std::ostream* os) {
    *os << s.directory;
}

const char* kSheets[] = {"lexoraBackground", "lexoraBackground2", "lexoraPopup", "lexoraSprites"};

// Every frame name the screens use.
const char* kFrameNames[] = {
    "add_button.png",
    "add_button_deselected.png",
    "background.png",
    "bag.png",
    "bag_badge.png",
    "border.png",
    "button_blue_end_game.png",
    "button_cancel.png",
    "button_deselected.png",
    "button_exchange.png",
    "button_red_end_game.png",
    "checkbox_off.png",
    "checkbox_on.png",
    "computer_icon.png",
    "flag_french.png",
    "flag_uk.png",
    "flag_us.png",
    "footer_background.png",
    "footer_menu_background.png",
    "get_back.png",
    "get_back_disabled.png",
    "get_back_pushed.png",
    "header_background.png",
    "home_icon.png",
    "human_icon.png",
    "layout_classic_icon.png",
    "layout_original_icon.png",
    "lexora_logo.png",
    "menu_button.png",
    "pass.png",
    "pass_disabled.png",
    "pass_pushed.png",
    "play.png",
    "play_disabled.png",
    "play_pushed.png",
    "popup.png",
    "popup_end_game.png",
    "popup_game_menu.png",
    "rack.png",
    "reload.png",
    "reload_disabled.png",
    "reload_pushed.png",
    "remove_button.png",
    "remove_button_deselected.png",
    "score_name_square.png",
    "score_square.png",
    "score_strip.png",
    "score_table.png",
    "separator.png",
    "shuffle.png",
    "shuffle_disabled.png",
    "shuffle_pushed.png",
    "square.png",
    "square_DL.png",
    "square_DW.png",
    "square_TL.png",
    "square_TW.png",
    "square_star.png",
    "text_field_player_name.png",
    "tiles.png",
    "validate_button.png",
    "validate_button_deselected.png",
};

// Line height of the condensed font the labels use, in font sizes.
constexpr double kLine = 1.164;

struct Rect {
    int x, y, w, h;
};

struct Sheet {
    int width = 0, height = 0;
    std::map<std::string, Rect> frames;
};

// Width and height from a PNG's header chunk.
bool pngSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return false;
    auto be = [&](int at) {
        return static_cast<int>((std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
                                (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]));
    };
    w = be(16);
    h = be(20);
    return true;
}

// Reads NAME.plist and NAME.png; adds a failure for anything malformed.
Sheet readSheet(const std::string& base) {
    Sheet sheet;
    EXPECT_TRUE(pngSize(base + ".png", sheet.width, sheet.height)) << base << ".png";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((base + ".plist").c_str())) << base << ".plist";
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames;
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.child_value()) == "frames") frames = key.next_sibling();
    EXPECT_STREQ(frames.name(), "dict") << base << ".plist has no frames dictionary";
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::map<std::string, int> v;
        pugi::xml_node d = key.next_sibling();
        for (pugi::xml_node k = d.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node value = k.next_sibling();
            EXPECT_STREQ(value.name(), "integer") << key.child_value();
            v[k.child_value()] = std::stoi(value.child_value());
        }
        EXPECT_EQ(v.size(), 4u) << key.child_value();
        sheet.frames[key.child_value()] = {v["x"], v["y"], v["w"], v["h"]};
    }
    return sheet;
}

struct ArtSetFrames {
    std::map<std::string, Rect> frames; // every frame of the four sheets
    std::map<std::string, int> count;   // in how many sheets a name appears
};

class ArtSetTest : public ::testing::TestWithParam<SetInfo> {
  protected:
    void SetUp() override {
        const std::string dir = std::string(LEXORA_ART_DIR) + "/" + GetParam().directory + "/";
        for (const char* name : kSheets)
            sheets[name] = readSheet(dir + name);
        for (auto& [name, sheet] : sheets)
            for (auto& [frame, rect] : sheet.frames) {
                all.frames[frame] = rect;
                all.count[frame]++;
            }
    }
    // Frame size; a missing frame fails the test and reads as 0 x 0.
    double w(const char* name) { return size(name).w; }
    double h(const char* name) { return size(name).h; }
    Rect size(const char* name) {
        auto it = all.frames.find(name);
        if (it == all.frames.end()) {
            ADD_FAILURE() << name << " missing";
            return {0, 0, 0, 0};
        }
        return it->second;
    }
    std::map<std::string, Sheet> sheets;
    ArtSetFrames all;
};

TEST_P(ArtSetTest, EveryFrameIsInOneSheetInsideItsBoundsWithAGap) {
    for (const char* name : kFrameNames)
        EXPECT_EQ(all.count[name], 1) << name;
    for (auto& [sheetName, sheet] : sheets) {
        EXPECT_FALSE(sheet.frames.empty()) << sheetName;
        std::vector<std::pair<std::string, Rect>> list(sheet.frames.begin(), sheet.frames.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const Rect& a = list[i].second;
            EXPECT_GT(a.w, 0) << list[i].first;
            EXPECT_GT(a.h, 0) << list[i].first;
            EXPECT_GE(a.x, 1) << list[i].first;
            EXPECT_GE(a.y, 1) << list[i].first;
            EXPECT_LE(a.x + a.w + 1, sheet.width) << list[i].first << " in " << sheetName;
            EXPECT_LE(a.y + a.h + 1, sheet.height) << list[i].first << " in " << sheetName;
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Rect& b = list[j].second;
                // At least one pixel of air between any two frames.
                const bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x || a.y + a.h + 1 <= b.y ||
                                   b.y + b.h + 1 <= a.y;
                EXPECT_TRUE(apart) << list[i].first << " touches " << list[j].first << " in " << sheetName;
            }
        }
    }
    int bw = 0, bh = 0;
    EXPECT_TRUE(pngSize(std::string(LEXORA_ART_DIR) + "/" + GetParam().directory + "/blank.png", bw, bh));
    // The empty rack slot is scaled like a tile, so it is drawn at a tile's size.
    EXPECT_EQ(bw, GetParam().S);
    EXPECT_EQ(bh, GetParam().S);
}

TEST_P(ArtSetTest, GameScreenFitsTheWindow) {
    const SetInfo& s = GetParam();
    // Board: as wide as the window, holding 15 squares at half scale with the
    // margin at its lower left and (within a pixel) at its other edges too.
    const double field = 15 * s.S / 2;
    EXPECT_EQ(w("border.png"), s.W);
    EXPECT_GE(w("border.png") - field - s.M, s.M - 1);
    EXPECT_GE(h("border.png") - field - s.M, s.M - 1);
    for (const char* sq : {"square.png", "square_DL.png", "square_TL.png", "square_DW.png", "square_TW.png",
                           "square_star.png", "tiles.png"}) {
        EXPECT_EQ(w(sq), s.S) << sq;
        EXPECT_EQ(h(sq), s.S) << sq;
    }
    const double third = (s.H - h("border.png")) / 3;
    ASSERT_GT(third, 0);
    // Header and footer fill their bands, rack and menu bar share the footer.
    EXPECT_EQ(w("header_background.png"), s.W);
    EXPECT_NEAR(h("header_background.png"), third, 1);
    EXPECT_EQ(w("footer_background.png"), s.W);
    EXPECT_NEAR(h("footer_background.png"), 2 * third, 1);
    EXPECT_EQ(w("footer_menu_background.png"), s.W);
    EXPECT_LE(h("footer_menu_background.png"), third);
    EXPECT_EQ(w("rack.png"), s.W);
    // The rack bar is centred at 1.5 thirds: it stays between menu bar and board.
    EXPECT_LE(h("rack.png"), third);
    EXPECT_LE(h("footer_menu_background.png"), 1.5 * third - h("rack.png") / 2);
    // Seven rack tiles, square, (bar height - rackTileMargin) each, fit side by side.
    EXPECT_LE(7 * (h("rack.png") - s.R), s.W);
    // Five footer buttons side by side inside the bar, all looks alike in size.
    for (const char* base : {"shuffle", "get_back", "reload", "play", "pass"})
        for (const char* suffix : {"", "_pushed", "_disabled"}) {
            const std::string name = std::string(base) + suffix + ".png";
            EXPECT_EQ(w(name.c_str()), w("shuffle.png")) << name;
            EXPECT_EQ(h(name.c_str()), h("shuffle.png")) << name;
        }
    EXPECT_LE(5 * w("shuffle.png"), w("footer_menu_background.png"));
    EXPECT_LE(h("shuffle.png"), h("footer_menu_background.png"));
    // Header: menu button, score table and bag side by side inside the header band.
    EXPECT_LE(w("menu_button.png") + w("score_table.png") + w("bag.png"), s.W);
    for (const char* f : {"menu_button.png", "score_table.png", "bag.png"})
        EXPECT_LE(h(f), third) << f;
    EXPECT_LE(w("bag_badge.png"), w("bag.png"));
    EXPECT_LE(h("bag_badge.png"), h("bag.png"));
    // Closed, the details hang behind the table: five cells and the strip no wider
    // than it, the strip lower than it. Open, rows of turns fit under it.
    EXPECT_LE(5 * w("score_square.png"), w("score_table.png"));
    EXPECT_EQ(w("score_name_square.png"), w("score_square.png"));
    EXPECT_EQ(h("score_name_square.png"), h("score_square.png"));
    EXPECT_LE(w("score_strip.png"), w("score_table.png"));
    EXPECT_LT(h("score_strip.png"), h("score_table.png"));
    const int rows =
        static_cast<int>((s.H - h("score_table.png") - h("score_strip.png")) / h("score_square.png") - 1);
    EXPECT_GE(rows, 10);
    // The hand-over button covers the rack third without reaching board or menu bar.
    EXPECT_LE(h("button_exchange.png"), third);
}

TEST_P(ArtSetTest, PopupsHoldTheirTextsAndButtons) {
    const SetInfo& s = GetParam();
    for (const char* p : {"popup.png", "popup_end_game.png", "popup_game_menu.png"}) {
        EXPECT_LE(w(p), s.W) << p;
        EXPECT_LE(h(p), s.H) << p;
    }
    EXPECT_EQ(w("button_red_end_game.png"), w("button_blue_end_game.png"));
    EXPECT_EQ(h("button_red_end_game.png"), h("button_blue_end_game.png"));
    // Three-button column centred at two button heights, 2/5 height apart: its top
    // is at most 4.4 heights up.
    const double column = 4.4 * h("button_blue_end_game.png");
    // End popup: title, winner, an empty line and five result lines above it.
    const double pw = w("popup_end_game.png");
    const double texts = (0.5 * 0.07 + 0.07 + 0.5 * 0.09 + 0.09 + 0.07 + 5 * 0.07) * kLine * pw;
    EXPECT_LE(texts + column, h("popup_end_game.png"));
    EXPECT_LE(w("button_blue_end_game.png"), pw);
    // In-game menu: the one "saved automatically" line above the column.
    const double gw = w("popup_game_menu.png");
    EXPECT_LE(1.5 * 0.05 * kLine * gw + column, h("popup_game_menu.png"));
    // Message popup: title from 95% down, three message lines round the middle, OK
    // button from 10% up, none overlapping.
    const double PW = w("popup.png"), PH = h("popup.png");
    const double message = 3 * 0.07 * kLine * PW;
    EXPECT_LE(PH / 2 + message / 2, 0.95 * PH - 0.09 * kLine * PW);
    EXPECT_LE(0.1 * PH + h("validate_button.png"), PH / 2 - message / 2);
    EXPECT_LE(w("validate_button.png"), PW);
    EXPECT_EQ(w("validate_button_deselected.png"), w("validate_button.png"));
    EXPECT_EQ(h("validate_button_deselected.png"), h("validate_button.png"));
    // Joker popup: the tile in the middle, between its title and validate button.
    EXPECT_LE(0.05 * PH + h("validate_button.png"), PH / 2 - h("tiles.png") / 2);
    EXPECT_LE(PH / 2 + h("tiles.png") / 2, 0.95 * PH - 0.08 * kLine * PW);
    // Name entry: the field in the middle, under the title.
    EXPECT_LE(w("text_field_player_name.png"), PW);
    EXPECT_LE(PH / 2 + h("text_field_player_name.png") / 2, 0.95 * PH - 0.08 * kLine * PW);
    // Pass popup: the half-scale yes/no buttons, a quarter height apart, fit across.
    EXPECT_LE(w("button_blue_end_game.png") + h("button_blue_end_game.png") / 2, PW);
}

TEST_P(ArtSetTest, MenuScreensFitTheWindow) {
    const SetInfo& s = GetParam();
    const double bw = w("button_exchange.png"), bh = h("button_exchange.png");
    for (const char* b : {"button_deselected.png", "button_cancel.png"}) {
        EXPECT_EQ(w(b), bw) << b;
        EXPECT_EQ(h(b), bh) << b;
    }
    EXPECT_LE(bw, s.W);
    // Every screen centres the label (width x 120 / 1070) on the button by its line
    // box, which holds every accent above and descender below: it must leave a
    // tenth of the height free above and below it for the button's rim and lip.
    EXPECT_LE(kLine * bw * 120 / 1070, 0.8 * bh);
    // Main menu: the logo hangs a third of its height from the top, below the flag
    // in the corner, and leaves the four-button column (half-height gaps) under it.
    const double lh = h("lexora_logo.png");
    EXPECT_LE(w("lexora_logo.png"), s.W);
    EXPECT_GE(lh / 3, 1.5 * h("flag_french.png"));
    EXPECT_GE(s.H - lh / 3 - lh, 5.5 * bh);
    // Flags ride on the big buttons, left of their centred labels.
    for (const char* f : {"flag_french.png", "flag_uk.png", "flag_us.png"}) {
        EXPECT_EQ(w(f), w("flag_french.png")) << f;
        EXPECT_EQ(h(f), h("flag_french.png")) << f;
        EXPECT_LT(h(f), bh) << f;
        EXPECT_LE(bh - h(f) + w(f), bw / 4) << f;
        // The set-up screen centres the lexicon label in the part right of the flag;
        // the longest, "English - CSW12", is 7.4 ems of the condensed font.
        EXPECT_LE(7.4 * bw * 120 / 1070, bw - (bh - h(f) + w(f))) << f;
    }
    for (const char* l : {"layout_classic_icon.png", "layout_original_icon.png"}) {
        EXPECT_LT(h(l), bh) << l;
        EXPECT_LE(bh - h(l) + w(l), bw / 4) << l;
    }
    // Set-up lists: the title from 95% down, then five entries of 1.5 heights after
    // three quarter-height spacings, above the window's bottom.
    const double title = s.W / 1536 * 100 * kLine;
    EXPECT_LE(0.05 * s.H + title + 0.75 * bh + 5 * 1.5 * bh, s.H);
    // Statistics: title, separator, eight lines with half-title gaps, button at the bottom.
    const double half = 0.5 * kLine * s.W / 1536 * 120, line = kLine * s.W / 1536 * 95;
    EXPECT_LE(4 * half + h("separator.png") + 8 * (line + half) + half + bh, s.H);
    EXPECT_LE(w("separator.png"), s.W);
    // Set-up seat row: icon a quarter icon in, a quarter icon of air, the caption
    // (at most a fifth of the window), then the name button.
    EXPECT_LE(1.5 * w("human_icon.png") + 0.2 * s.W + w("button_blue_end_game.png"), s.W);
    EXPECT_EQ(w("computer_icon.png"), w("human_icon.png"));
    for (const char* pair : {"add_button", "remove_button"}) {
        const std::string on = std::string(pair) + ".png", off = std::string(pair) + "_deselected.png";
        EXPECT_EQ(w(on.c_str()), w(off.c_str()));
        EXPECT_EQ(h(on.c_str()), h(off.c_str()));
    }
    EXPECT_EQ(w("checkbox_on.png"), w("checkbox_off.png"));
    // Check box one width in, its caption (about 0.65 W of text at the button size)
    // from three widths: the row stays on screen.
    EXPECT_LE(3 * w("checkbox_on.png") + 0.65 * s.W, s.W);
    EXPECT_LE(w("home_icon.png") * 1.1, s.W / 4);
    // The menu screens' background, lower-left anchored and never scaled, covers the
    // nominal window and a 20:9 phone window of the set's width.
    EXPECT_EQ(w("background.png"), s.W);
    EXPECT_GE(h("background.png"), s.H);
    EXPECT_GE(h("background.png"), 20.0 / 9 * s.W);
}

INSTANTIATE_TEST_SUITE_P(ResourceSets, ArtSetTest, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<SetInfo>& info) { return info.param.directory; });

} // namespace
