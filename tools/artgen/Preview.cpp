// Review mock-ups; see Preview.h. Coordinates here grow downwards (Cairo), while
// the screens place things from the bottom up, so each rule is turned over.
#include "Preview.h"

#include "AtlasWriter.h"
#include "common/ScreenLayout.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A colour of the screens' look as Cairo takes it.
Rgba look(ScreenLayout::Rgb c) {
    return Rgba{c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0};
}
const Rgba textColour = look(ScreenLayout::textColour);
const Rgba inkColour = look(ScreenLayout::inkColour);

struct Sprite {
    cairo_surface_t* s;
    int w, h;
};

Sprite get(const ArtSet& art, const char* name) {
    const Frame* f = art.find(name);
    if (!f) return {nullptr, 0, 0};
    return {f->surface, cairo_image_surface_get_width(f->surface),
            cairo_image_surface_get_height(f->surface)};
}

// Draws a sprite with its top-left corner at (x, y), scaled by (sx, sy).
void put(cairo_t* cr, const Sprite& sp, double x, double y, double sx = 1, double sy = 1) {
    if (!sp.s) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, sp.s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// "background.png" as the screens place it: lower-left corner on the window's.
void putBackground(cairo_t* cr, const ArtSet& art) {
    const Sprite bg = get(art, "background.png");
    put(cr, bg, 0, art.m.H - bg.h);
}

// Text whose bottom-right corner of the ink box is at (x, y).
void textBottomRight(cairo_t* cr, cairo_font_face_t* face, double size, const char* text, double x,
                     double y) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, x - e.x_bearing - e.width, y - e.y_bearing - e.height);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_text(cr, text);
}

// A label as the game's labels sit: the text's line box (its advance wide, ascent
// plus descent high) centred on (cx, cy), so descenders hang below the middle as
// they do on screen; centring the ink instead would hide a button too low for them.
void label(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx, double cy,
           Rgba colour) {
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t f;
    cairo_font_extents(cr, &f);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.x_advance / 2, cy - (f.ascent + f.descent) / 2 + f.ascent);
    setColour(cr, colour);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// A tile's letter in the middle and its points at the bottom right, as the board
// and the rack label their tiles.
void tileLabels(cairo_t* cr, const ArtSet& art, double x, double y, double size, char letter, int points) {
    const char l[2] = {letter, 0};
    centredText(cr, art.fonts.regular, ScreenLayout::tileLetterSize(size), l, x + size / 2, y + size / 2,
                inkColour);
    char p[8];
    std::snprintf(p, sizeof p, "%i", points);
    textBottomRight(cr, art.fonts.regular, ScreenLayout::tilePointsSize(size), p,
                    x + ScreenLayout::tilePointsX * size, y + size - ScreenLayout::tilePointsY * size);
}

// The rack bar centred on the middle of the rack third, with a rack of tiles
// (' ' is an empty slot, '*' a blank) spread over seven equal slots.
void drawRack(cairo_t* cr, const ArtSet& art, const PreviewTexts& texts, const char* letters) {
    const Metrics& m = art.m;
    const Sprite border = get(art, "border.png");
    const double third = ScreenLayout::freeThird(m.H, border.h);
    const Sprite rack = get(art, "rack.png");
    const double rackTop = m.H - ScreenLayout::rackCentreY(third) - rack.h / 2.0;
    put(cr, rack, 0, rackTop);
    const double tile = rack.h - m.R;
    for (int i = 0; i < kRackTiles && letters[i]; ++i) {
        const double cx = (2 * i + 1) * m.W / (2.0 * kRackTiles);
        const double tx = cx - tile / 2, ty = rackTop + rack.h - m.R - tile;
        if (letters[i] == ' ') {
            const Sprite b{art.blank, cairo_image_surface_get_width(art.blank),
                           cairo_image_surface_get_height(art.blank)};
            put(cr, b, tx, ty, tile / b.w, tile / b.h);
            continue;
        }
        const Sprite t = get(art, "tiles.png");
        put(cr, t, tx, ty, tile / t.w, tile / t.h);
        if (letters[i] != '*') tileLabels(cr, art, tx, ty, tile, letters[i], texts.points(letters[i]));
    }
}

// The game screen; `rackLetters` null leaves the rack bar empty (as while the
// hand-over button waits for the next player).
void drawGame(cairo_t* cr, const ArtSet& art, const PreviewTexts& texts, const char* rackLetters) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    const Sprite border = get(art, "border.png");
    const double borderTop = ScreenLayout::borderTopGap(H, border.h);
    const double borderBottom = borderTop + border.h;
    const double third = ScreenLayout::freeThird(H, border.h);
    const Sprite header = get(art, "header_background.png");
    put(cr, header, 0, borderTop - std::max<double>(header.h, third), 1, std::max(1.0, third / header.h));
    const Sprite footer = get(art, "footer_background.png");
    put(cr, footer, 0, borderBottom, 1, std::max(1.0, 2 * third / footer.h));
    put(cr, border, 0, borderTop);

    // Squares at half scale from the classic layout, a few words on them.
    const double half = m.S / 2.0;
    const double fieldLeft = m.M, fieldTop = borderBottom - m.M - kBoardSquares * half;
    for (int y = 0; y < kBoardSquares; ++y)
        for (int x = 0; x < kBoardSquares; ++x) {
            const char code = y < static_cast<int>(art.classicLayout.size()) &&
                                      x < static_cast<int>(art.classicLayout[y].size())
                                  ? art.classicLayout[y][x]
                                  : '.';
            const char* frame = "square.png";
            const char* label = nullptr;
            if (code == '*') frame = "square_star.png";
            if (code == '+') frame = "square_DL.png", label = "game.board.tiles.double.letter";
            if (code == '#') frame = "square_TL.png", label = "game.board.tiles.triple.letter";
            if (code == '2') frame = "square_DW.png", label = "game.board.tiles.double.word";
            if (code == '3') frame = "square_TW.png", label = "game.board.tiles.triple.word";
            const double sx = fieldLeft + x * half, sy = fieldTop + y * half;
            const char* row = y == 7 ? "...CRAFTY......" : nullptr;
            char letter = 0;
            if (row && x < 15 && row[x] != '.') letter = row[x];
            const char* down = "LEXORA"; // down the column of the R of CRAFTY
            if (x == 5 && y >= 2 && y < 8) letter = down[y - 2];
            if (letter) {
                put(cr, get(art, "tiles.png"), sx, sy, 0.5, 0.5);
                tileLabels(cr, art, sx, sy, half, letter, texts.points(letter));
                continue;
            }
            put(cr, get(art, frame), sx, sy, 0.5, 0.5);
            if (label)
                centredText(cr, art.fonts.bold, half / 2, texts.text(label), sx + half / 2, sy + half / 2,
                            textColour);
        }

    // Menu bar along the bottom; five buttons side by side.
    const Sprite bar = get(art, "footer_menu_background.png");
    put(cr, bar, 0, H - bar.h);
    const char* buttons[] = {"shuffle.png", "get_back_disabled.png", "reload.png", "play_pushed.png",
                             "pass.png"};
    for (int i = 0; i < 5; ++i) {
        const Sprite b = get(art, buttons[i]);
        put(cr, b, i * W / 5.0 + (W / 5.0 - b.w) / 2, H - b.h);
    }
    if (rackLetters)
        drawRack(cr, art, texts, rackLetters);
    else
        put(cr, get(art, "rack.png"), 0, H - ScreenLayout::rackCentreY(third) - get(art, "rack.png").h / 2.0);
    // Header: menu button, score table, bag with its badge.
    put(cr, get(art, "menu_button.png"), 0, 0);
    const Sprite table = get(art, "score_table.png");
    put(cr, table, (W - table.w) / 2.0, 0);
    const char* names[] = {"Jack : 124", "Alex : 98", "Maria : 77", "Karl : 51", "Sophie : 40"};
    for (int i = 0; i < 5; ++i) {
        const ScreenLayout::Offset slot = ScreenLayout::tableSlot(i, table.w, table.h);
        centredText(cr, art.fonts.regular, ScreenLayout::tableLabelSize(table.w), names[i], W / 2.0 + slot.x,
                    -slot.y, look(ScreenLayout::tableTextColour));
    }
    const Sprite bag = get(art, "bag.png");
    put(cr, bag, W - bag.w, 0);
    const Sprite badge = get(art, "bag_badge.png");
    put(cr, badge, W - bag.w, bag.h - badge.h);
    centredText(cr, art.fonts.regular, ScreenLayout::badgeLabelSize(badge.w), "86", W - bag.w + badge.w / 2.0,
                bag.h - badge.h / 2.0, textColour);
}

// Top of a label's line box placed with its top at `top`; returns its bottom.
double lineAt(cairo_t* cr, const ArtSet& art, double size, const std::string& text, double cx, double top,
              Rgba c) {
    const double line = size * 1.164;
    label(cr, art.fonts.regular, size, text, cx, top + line / 2, c);
    return top + line;
}

// The end-of-game popup over the dimmed game, texts and buttons placed as the
// game screen places them.
void drawEndPopup(cairo_t* cr, const ArtSet& art, const PreviewTexts& texts) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    cairo_set_source_rgba(cr, 0, 0, 0, ScreenLayout::dimmingOpacity / 255.0);
    cairo_paint(cr);
    const Sprite popup = get(art, "popup_end_game.png");
    const double px0 = (W - popup.w) / 2.0, py0 = (H - popup.h) / 2.0;
    put(cr, popup, px0, py0);
    const double PW = popup.w, cx = W / 2.0;
    const double titleLine = ScreenLayout::endTitleSize(PW) * 1.164;
    double y = lineAt(cr, art, ScreenLayout::endTitleSize(PW), texts.text("game.scene.end.game.title"), cx,
                      py0 + titleLine / 2, textColour);
    const double winnerLine = ScreenLayout::endWinnerSize(PW) * 1.164;
    y = lineAt(cr, art, ScreenLayout::endWinnerSize(PW), "Jack" + texts.text("game.scene.player.won.label"),
               cx, y + winnerLine / 2, look(ScreenLayout::winnerColour));
    y += ScreenLayout::endResultSize(PW) * 1.164;
    const char* results[] = {"Jack : 412", "Alex : 388", "Maria : 301", "Karl : 254", "Sophie : 199"};
    const std::string points = texts.text("game.scene.points.symbol.label");
    for (const char* r : results)
        y = lineAt(cr, art, ScreenLayout::endResultSize(PW), r + points, cx, y, textColour);
    const Sprite blue = get(art, "button_blue_end_game.png"), red = get(art, "button_red_end_game.png");
    const char* labels[] = {"game.scene.back.to.board.button", "game.scene.replay.button",
                            "game.scene.main.menu.button"};
    const double bh = blue.h, pad = ScreenLayout::popupButtonPadding(bh), total = 3 * bh + 2 * pad;
    const double centreUp =
        ScreenLayout::popupButtonColumnCentre(bh); // column centre, from the popup's bottom
    for (int i = 0; i < 3; ++i) {
        const double bottomUp = centreUp + total / 2 - bh / 2 - i * (bh + pad);
        const double top = py0 + popup.h - bottomUp - bh;
        put(cr, i < 2 ? blue : red, cx - blue.w / 2.0, top);
        label(cr, art.fonts.regular, ScreenLayout::popupButtonLabelSize(blue.w), texts.text(labels[i]), cx,
              top + bh / 2, textColour);
    }
}

// The score details pulled down under the table, over the dimmed board.
void drawScoreDetails(cairo_t* cr, const ArtSet& art) {
    const Metrics& m = art.m;
    const double W = m.W, H = m.H;
    cairo_set_source_rgba(cr, 0, 0, 0, ScreenLayout::dimmingOpacity / 255.0);
    cairo_paint(cr);
    const Sprite table = get(art, "score_table.png"), strip = get(art, "score_strip.png");
    const Sprite cell = get(art, "score_square.png"), head = get(art, "score_name_square.png");
    const int rows = ScreenLayout::scoreRowsThatFit(H, table.h, strip.h, cell.h);
    const char* names[] = {"Jack", "Alex", "Maria", "Karl", "Sophie"};
    for (int col = 0; col < 5; ++col) {
        const double x = std::trunc(W / 2 + (col - 2) * cell.w - cell.w / 2.0);
        put(cr, head, x, table.h);
        centredText(cr, art.fonts.regular, ScreenLayout::scoreHeadingTextSize(head.w), names[col],
                    x + head.w / 2.0, table.h + head.h / 2.0, textColour);
        int total = 0;
        for (int r = 0; r < rows; ++r) {
            const double y = table.h + (r + 1) * cell.h;
            put(cr, cell, x, y);
            if (r > 6) continue;
            const int score = (r * 37 + col * 23) % 41 + (r == 3 ? 50 : 0);
            total += score;
            char a[16], b[16];
            std::snprintf(a, sizeof a, "%i", score);
            std::snprintf(b, sizeof b, "%i", total);
            const double size = ScreenLayout::scoreCellTextSize(cell.w);
            const double aw = textWidth(cr, art.fonts.regular, size, a);
            centredText(cr, art.fonts.regular, size, a, x + cell.w * 0.05 + aw / 2, y + size * 1.164 / 2,
                        inkColour);
            textBottomRight(cr, art.fonts.regular, size, b, x + cell.w * 0.95, y + cell.h - size * 0.2);
        }
    }
    put(cr, strip, (W - strip.w) / 2, table.h + (rows + 1) * cell.h);
    put(cr, table, (W - table.w) / 2, 0);
}

enum class Overlay { None, EndPopup, ScoreDetails, Exchange, HandOver };

// The big button with its label as the screens build it: the label of size
// width x 120 / 1070 centred on the button, whose top-left corner is at (x, y).
void bigButton(cairo_t* cr, const ArtSet& art, const char* frame, const std::string& text, double x,
               double y) {
    const Sprite b = get(art, frame);
    put(cr, b, x, y);
    label(cr, art.fonts.regular, ScreenLayout::buttonTextSize(b.w), text, x + b.w / 2.0, y + b.h / 2.0,
          textColour);
}

// The exchange view: the board dimmed, the rack above the dimming with two tiles
// picked out, OK (disabled until a tile is picked: shown so) over Cancel in the
// middle, half a button height apart, and the hint just above the board's bottom.
void drawExchange(cairo_t* cr, const ArtSet& art, const PreviewTexts& texts) {
    const Metrics& m = art.m;
    const double W = m.W, H = m.H;
    cairo_set_source_rgba(cr, 0, 0, 0, ScreenLayout::dimmingOpacity / 255.0);
    cairo_paint(cr);
    drawRack(cr, art, texts, "QUIZ*E ");
    const Sprite ok = get(art, "button_deselected.png");
    const double gap = ScreenLayout::exchangeButtonGap(ok.h);
    const double column = 2 * ok.h + gap, top = (H - column) / 2, x = (W - ok.w) / 2;
    bigButton(cr, art, "button_deselected.png", texts.text("game.scene.exchange.title"), x, top);
    bigButton(cr, art, "button_cancel.png", texts.text("commons.cancel"), x, top + ok.h + gap);
    const Sprite border = get(art, "border.png");
    const double third = ScreenLayout::freeThird(H, border.h), fieldBottom = third + border.h - m.M;
    const double size = ScreenLayout::exchangeHint.of(W), line = size * 1.164;
    label(cr, art.fonts.regular, size, texts.text("game.scene.select.letters.to.exchange.label"), W / 2,
          fieldBottom - line, textColour);
}

// The hand-over button over the rack bar, centred on the rack third.
void drawHandOver(cairo_t* cr, const ArtSet& art, const PreviewTexts& texts) {
    const Metrics& m = art.m;
    const Sprite b = get(art, "button_exchange.png"), border = get(art, "border.png");
    const double third = ScreenLayout::freeThird(m.H, border.h);
    std::string format = texts.text("game.scene.players.turn.format.button");
    const size_t at = format.find("%s");
    if (at != std::string::npos) format.replace(at, 2, "Maximilien");
    bigButton(cr, art, "button_exchange.png", format, (m.W - b.w) / 2.0,
              m.H - ScreenLayout::rackCentreY(third) - b.h / 2.0);
}

bool gamePreview(const ArtSet& art, const PreviewTexts& texts, const std::string& path, Overlay overlay) {
    Canvas canvas(art.m.W, art.m.H);
    drawGame(canvas.cr(), art, texts, overlay == Overlay::HandOver ? nullptr : "QUIZ*E ");
    if (overlay == Overlay::EndPopup) drawEndPopup(canvas.cr(), art, texts);
    if (overlay == Overlay::ScoreDetails) drawScoreDetails(canvas.cr(), art);
    if (overlay == Overlay::Exchange) drawExchange(canvas.cr(), art, texts);
    if (overlay == Overlay::HandOver) drawHandOver(canvas.cr(), art, texts);
    cairo_surface_t* s = canvas.take();
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

bool menuPreview(const ArtSet& art, const PreviewTexts& texts, const std::string& path) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    putBackground(cr, art);
    const Sprite flag = get(art, "flag_french.png");
    const double flagX = ScreenLayout::menuFlagCentre(W, flag.w),
                 flagYUp = ScreenLayout::menuFlagCentre(H, flag.h);
    put(cr, flag, flagX - flag.w / 2.0, H - flagYUp - flag.h / 2.0);
    const Sprite logo = get(art, "lexora_logo.png");
    const double logoTopUp = ScreenLayout::menuLogoTop(H, logo.h);
    put(cr, logo, (W - logo.w) / 2.0, H - logoTopUp);
    const double logoBottomUp = logoTopUp - logo.h;
    const Sprite button = get(art, "button_exchange.png");
    const double gap = ScreenLayout::menuButtonGap(button.h);
    const char* labels[] = {"main.scene.new.game.button", "main.scene.continue.game.button",
                            "main.scene.statistics.button", "main.scene.help.button"};
    const double column = 4 * button.h + 3 * gap;
    double top =
        H - (ScreenLayout::menuButtonsCentreY(logoBottomUp) + column / 2); // y-down top of the first button
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // The second button shows its disabled look: the same art at half opacity.
        if (i == 1) cairo_push_group(cr);
        bigButton(cr, art, "button_exchange.png", texts.text(labels[i]), (W - button.w) / 2.0, top);
        if (i == 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.5);
        }
        cairo_restore(cr);
        top += button.h + gap;
    }
    cairo_surface_t* s = canvas.take();
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

// Text whose line box has its left edge at x and its vertical centre at cy;
// returns the right edge.
double textLeft(cairo_t* cr, const ArtSet& art, double size, const std::string& text, double x, double cy,
                Rgba c) {
    const double w = textWidth(cr, art.fonts.regular, size, text);
    label(cr, art.fonts.regular, size, text, x + w / 2, cy, c);
    return x + w;
}

// The set-up screen as it first opens: its column of areas, stacked from the top.
bool setupPreview(const ArtSet& art, const PreviewTexts& texts, const std::string& path) {
    const Metrics& m = art.m;
    const double W = m.W;
    Canvas canvas(m.W, m.H);
    cairo_t* cr = canvas.cr();
    putBackground(cr, art);
    const Sprite button = get(art, "button_exchange.png"), sep = get(art, "separator.png");
    const double sp = ScreenLayout::setupSpacing(button.h), title = ScreenLayout::titleSize(W),
                 caption = ScreenLayout::captionSize(W), value = ScreenLayout::valueSize(W);
    const double labelSize = ScreenLayout::buttonTextSize(button.w);
    const Rgba white = textColour;
    auto t = [&](const char* key) { return texts.text(key); };
    double y = sp;
    auto pictureButton = [&](const std::string& text, const char* picture) {
        const double x = (W - button.w) / 2;
        put(cr, button, x, y);
        double cx = W / 2;
        if (picture) {
            const Sprite pic = get(art, picture);
            const double left = ScreenLayout::pictureLeft(button.h, pic.h);
            put(cr, pic, x + left, y + (button.h - pic.h) / 2);
            // The lexicon label is centred in the part right of the flag.
            if (std::strncmp(picture, "flag", 4) == 0)
                cx = x + ScreenLayout::textCentreRightOf(left + pic.w, button.w);
        }
        label(cr, art.fonts.regular, labelSize, text, cx, y + button.h / 2, white);
        y += button.h + sp;
    };
    auto separator = [&] {
        put(cr, sep, (W - sep.w) / 2, y);
        y += sp;
    };
    auto heading = [&](const std::string& text) { y = lineAt(cr, art, title, text, W / 2, y, white) + sp; };
    pictureButton(t("params.scene.start.game.button"), nullptr);
    separator();
    heading(t("params.scene.dictionnary.button"));
    pictureButton("Français - ODS8", "flag_french.png"); // lexicon labels are not translated
    separator();
    heading(t("params.scene.players.title"));
    {
        const double line = caption * 1.164, cy = y + line / 2;
        double x = textLeft(cr, art, caption, t("params.scene.nb.players.label"),
                            ScreenLayout::setupCountCaptionLeft(W), cy, white);
        const Sprite rm = get(art, "remove_button_deselected.png"), add = get(art, "add_button.png");
        const double g = rm.w / 2.0;
        put(cr, rm, x + g, cy - rm.h / 2.0);
        x = textLeft(cr, art, value, "2", x + g + rm.w + g, cy, white);
        put(cr, add, x + g, cy - add.h / 2.0);
        y = cy + add.h / 2.0 + sp;
    }
    auto row = [&](const char* icon, const char* name, const char* level) {
        const Sprite ic = get(art, icon), nb = get(art, "button_blue_end_game.png");
        const double ix = ScreenLayout::setupRowIconLeft(ic.w), cy = y + ic.h / 2.0;
        put(cr, ic, ix, y);
        const double capRight =
            textLeft(cr, art, caption, t("params.scene.player.name.label"), ix + ic.w + ix, cy, white);
        put(cr, nb, capRight, cy - nb.h / 2.0);
        label(cr, art.fonts.regular, value, name, capRight + nb.w / 2.0, cy, white);
        double next = (level ? cy + nb.h / 2.0 : y + ic.h) + sp;
        if (level) {
            put(cr, nb, capRight, next);
            label(cr, art.fonts.regular, value, t(level), capRight + nb.w / 2.0, next + nb.h / 2.0, white);
            const std::string caption2 = t("params.scene.player.level.label");
            const double lw = textWidth(cr, art.fonts.regular, caption, caption2);
            textLeft(cr, art, caption, caption2, capRight - lw, next + nb.h / 2.0, white);
            next += nb.h + sp;
        }
        y = next;
    };
    row("human_icon.png", "Jack", nullptr);
    row("computer_icon.png", "Alex", "constants.normal");
    separator();
    heading(t("params.scene.game.board.title"));
    pictureButton(t("constants.classic"), "layout_classic_icon.png");
    {
        const Sprite box = get(art, "checkbox_on.png");
        y -= sp;
        y += ScreenLayout::setupCheckboxDrop(box.h);
        put(cr, box, ScreenLayout::setupCheckboxLeft(box.w), y);
        const double cy = y + box.h / 2.0, textX = ScreenLayout::setupAutozoomTextLeft(box.w);
        textLeft(cr, art, labelSize, t("params.scene.autozoom.label"), textX, cy, white);
        const double small = labelSize / 2;
        textLeft(cr, art, small, t("params.scene.autozoom.double.click.label"), textX,
                 cy + labelSize * 1.164 / 2 + small * 1.164 / 2, white);
        y = cy + labelSize * 1.164 / 2 + small * 1.164 + sp;
    }
    separator();
    y += ScreenLayout::setupMainMenuDrop(button.h);
    pictureButton(t("params.scene.main.menu.button"), nullptr);
    cairo_surface_t* s = canvas.take();
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

} // namespace

bool writePreviews(const ArtSet& art, const PreviewTexts& texts, const std::string& dir) {
    // "iPadHD" is "iPad" at twice the size in every figure: its mock-ups would show nothing new.
    if (std::strcmp(art.set.directory, "iPadHD") == 0) return true;
    const std::string set = art.set.directory;
    return gamePreview(art, texts, dir + "/preview-game-" + set + ".png", Overlay::None) &&
           gamePreview(art, texts, dir + "/preview-end-" + set + ".png", Overlay::EndPopup) &&
           gamePreview(art, texts, dir + "/preview-scores-" + set + ".png", Overlay::ScoreDetails) &&
           gamePreview(art, texts, dir + "/preview-exchange-" + set + ".png", Overlay::Exchange) &&
           gamePreview(art, texts, dir + "/preview-turn-" + set + ".png", Overlay::HandOver) &&
           menuPreview(art, texts, dir + "/preview-menu-" + set + ".png") &&
           setupPreview(art, texts, dir + "/preview-setup-" + set + ".png");
}
