// Review mock-ups; see Preview.h. Coordinates here grow downwards (Cairo), while
// the screens place things from the bottom up, so each rule is turned over.
#include "Preview.h"

#include "AtlasWriter.h"

#include <cmath>
#include <cstring>

namespace {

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

void tileLabels(cairo_t* cr, const ArtSet& art, double x, double y, double size, const char* letter,
                int points) {
    centredText(cr, art.fonts.regular, size * 30 / 40, letter, x + size / 2, y + size / 2, hex(0x000000));
    char p[8];
    std::snprintf(p, sizeof p, "%i", points);
    textBottomRight(cr, art.fonts.regular, size * 10 / 40, p, x + 0.9 * size, y + size - 0.04 * size);
}

void drawGame(cairo_t* cr, const ArtSet& art) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);

    const Sprite border = get(art, "border.png");
    const double borderTop = (H - border.h) / 3.0; // a third of the free height above
    const double borderBottom = borderTop + border.h;
    const double third = (H - border.h) / 3.0;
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
            if (code == '+') frame = "square_DL.png", label = "DL";
            if (code == '#') frame = "square_TL.png", label = "TL";
            if (code == '2') frame = "square_DW.png", label = "DW";
            if (code == '3') frame = "square_TW.png", label = "TW";
            const double sx = fieldLeft + x * half, sy = fieldTop + y * half;
            const char* row = y == 7 ? "...CRAFTY......" : nullptr;
            char letter = 0;
            if (row && x < 15 && row[x] != '.') letter = row[x];
            const char* down = "LEXORA"; // down the column of the R of CRAFTY
            if (x == 5 && y >= 2 && y < 8) letter = down[y - 2];
            if (letter) {
                put(cr, get(art, "tiles.png"), sx, sy, 0.5, 0.5);
                const char l[2] = {letter, 0};
                const int pts = std::strchr("XYFKW", letter) ? 4 : 1;
                tileLabels(cr, art, sx, sy, half, l, pts);
                continue;
            }
            put(cr, get(art, frame), sx, sy, 0.5, 0.5);
            if (label)
                centredText(cr, art.fonts.bold, half / 2, label, sx + half / 2, sy + half / 2, hex(0xffffff));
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
    // Rack centred on the middle of the rack third.
    const Sprite rack = get(art, "rack.png");
    const double rackTop = H - 1.5 * third - rack.h / 2.0;
    put(cr, rack, 0, rackTop);
    const double tile = rack.h - m.R;
    const char* rackLetters = "QUIZ*E ";
    const int rackPoints[] = {10, 1, 1, 10, 0, 1, 0};
    for (int i = 0; i < kRackTiles; ++i) {
        const double cx = (2 * i + 1) * W / (2.0 * kRackTiles);
        const double tx = cx - tile / 2, ty = rackTop + rack.h - m.R - tile;
        if (rackLetters[i] == ' ') {
            const Sprite b{art.blank, cairo_image_surface_get_width(art.blank),
                           cairo_image_surface_get_height(art.blank)};
            put(cr, b, tx, ty, tile / b.w, tile / b.h);
            continue;
        }
        const Sprite t = get(art, "tiles.png");
        put(cr, t, tx, ty, tile / t.w, tile / t.h);
        if (rackLetters[i] != '*') {
            const char l[2] = {rackLetters[i], 0};
            tileLabels(cr, art, tx, ty, tile, l, rackPoints[i]);
        }
    }
    // Header: menu button, score table, bag with its badge.
    put(cr, get(art, "menu_button.png"), 0, 0);
    const Sprite table = get(art, "score_table.png");
    put(cr, table, (W - table.w) / 2.0, 0);
    const char* names[] = {"Jack : 124", "Alex : 98", "Maria : 77", "Karl : 51", "Sophie : 40"};
    const double cw = table.w / 3.0, ch = table.h / 2.0;
    const double slots[][2] = {{-cw, ch / 2}, {0, ch / 2}, {cw, ch / 2}, {-cw, ch * 1.5}, {cw, ch * 1.5}};
    for (int i = 0; i < 5; ++i)
        centredText(cr, art.fonts.regular, table.w * 60.0 / 1236, names[i], W / 2.0 + slots[i][0],
                    slots[i][1], hex(0x96b9e6));
    const Sprite bag = get(art, "bag.png");
    put(cr, bag, W - bag.w, 0);
    const Sprite badge = get(art, "bag_badge.png");
    put(cr, badge, W - bag.w, bag.h - badge.h);
    centredText(cr, art.fonts.regular, badge.w / 75.0 * 50, "86", W - bag.w + badge.w / 2.0,
                bag.h - badge.h / 2.0, hex(0xffffff));
}

// Top of a label's line box placed with its top at `top`; returns its bottom.
double lineAt(cairo_t* cr, const ArtSet& art, double size, const char* text, double cx, double top, Rgba c) {
    const double line = size * 1.164;
    centredText(cr, art.fonts.regular, size, text, cx, top + line / 2, c);
    return top + line;
}

// The end-of-game popup over the dimmed game, texts and buttons placed as the
// game screen places them.
void drawEndPopup(cairo_t* cr, const ArtSet& art) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    cairo_set_source_rgba(cr, 0, 0, 0, 191 / 255.0);
    cairo_paint(cr);
    const Sprite popup = get(art, "popup_end_game.png");
    const double px0 = (W - popup.w) / 2.0, py0 = (H - popup.h) / 2.0;
    put(cr, popup, px0, py0);
    const double PW = popup.w, cx = W / 2.0;
    const double titleLine = PW * 0.07 * 1.164;
    double y = lineAt(cr, art, PW * 0.07, "Fin de la partie", cx, py0 + titleLine / 2, hex(0xffffff));
    const double winnerLine = PW * 0.09 * 1.164;
    y = lineAt(cr, art, PW * 0.09, "Jack gagne !", cx, y + winnerLine / 2, hex(0xfae678));
    y += PW * 0.07 * 1.164;
    const char* results[] = {"Jack : 412 pts", "Alex : 388 pts", "Maria : 301 pts", "Karl : 254 pts",
                             "Sophie : 199 pts"};
    for (const char* r : results)
        y = lineAt(cr, art, PW * 0.07, r, cx, y, hex(0xffffff));
    const Sprite blue = get(art, "button_blue_end_game.png"), red = get(art, "button_red_end_game.png");
    const char* labels[] = {"Retour au plateau", "Rejouer", "Menu principal"};
    const double bh = blue.h, pad = 0.4 * bh, total = 3 * bh + 2 * pad;
    const double centreUp = 2 * bh; // column centre, from the popup's bottom
    for (int i = 0; i < 3; ++i) {
        const double bottomUp = centreUp + total / 2 - bh / 2 - i * (bh + pad);
        const double top = py0 + popup.h - bottomUp - bh;
        put(cr, i < 2 ? blue : red, cx - blue.w / 2.0, top);
        centredText(cr, art.fonts.regular, blue.w * 80.0 / 800, labels[i], cx, top + bh / 2, hex(0xffffff));
    }
}

// The score details pulled down under the table, over the dimmed board.
void drawScoreDetails(cairo_t* cr, const ArtSet& art) {
    const Metrics& m = art.m;
    const double W = m.W, H = m.H;
    cairo_set_source_rgba(cr, 0, 0, 0, 191 / 255.0);
    cairo_paint(cr);
    const Sprite table = get(art, "score_table.png"), strip = get(art, "score_strip.png");
    const Sprite cell = get(art, "score_square.png"), head = get(art, "score_name_square.png");
    const int rows = static_cast<int>((H - table.h - strip.h) / cell.h - 1);
    const char* names[] = {"Jack", "Alex", "Maria", "Karl", "Sophie"};
    for (int col = 0; col < 5; ++col) {
        const double x = std::trunc(W / 2 + (col - 2) * cell.w - cell.w / 2.0);
        put(cr, head, x, table.h);
        centredText(cr, art.fonts.regular, head.w * 60.0 / 247, names[col], x + head.w / 2.0,
                    table.h + head.h / 2.0, hex(0xffffff));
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
            const double size = cell.w * 50.0 / 247;
            const double aw = textWidth(cr, art.fonts.regular, size, a);
            centredText(cr, art.fonts.regular, size, a, x + cell.w * 0.05 + aw / 2, y + size * 1.164 / 2,
                        hex(0x000000));
            textBottomRight(cr, art.fonts.regular, size, b, x + cell.w * 0.95, y + cell.h - size * 0.2);
        }
    }
    put(cr, strip, (W - strip.w) / 2, table.h + (rows + 1) * cell.h);
    put(cr, table, (W - table.w) / 2, 0);
}

enum class Overlay { None, EndPopup, ScoreDetails };

bool gamePreview(const ArtSet& art, const std::string& path, Overlay overlay) {
    Canvas canvas(art.m.W, art.m.H);
    drawGame(canvas.cr(), art);
    if (overlay == Overlay::EndPopup) drawEndPopup(canvas.cr(), art);
    if (overlay == Overlay::ScoreDetails) drawScoreDetails(canvas.cr(), art);
    cairo_surface_t* s = canvas.take();
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

bool menuPreview(const ArtSet& art, const std::string& path) {
    const Metrics& m = art.m;
    const int W = m.W, H = m.H;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    putBackground(cr, art);
    const Sprite flag = get(art, "flag_french.png");
    put(cr, flag, W - 1.5 * flag.w, 0.5 * flag.h); // centred at (W - fw, H - fh)
    const Sprite logo = get(art, "lexora_logo.png");
    put(cr, logo, (W - logo.w) / 2.0, logo.h / 3.0);
    const double logoBottomUp = H - logo.h / 3.0 - logo.h; // y-up
    const Sprite button = get(art, "button_exchange.png");
    const char* labels[] = {"Nouvelle partie", "Continuer la partie", "Statistiques", "Aide"};
    const double column = 4 * button.h + 3 * button.h / 2.0;
    double top = H - (logoBottomUp / 2 + column / 2); // y-down top of the first button
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        if (i == 1) cairo_push_group(cr);
        put(cr, button, (W - button.w) / 2.0, top);
        centredText(cr, art.fonts.regular, button.w / 1070.0 * 120, labels[i], W / 2.0, top + button.h / 2.0,
                    hex(0xffffff));
        if (i == 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.5);
        }
        cairo_restore(cr);
        top += button.h * 1.5;
    }
    cairo_surface_t* s = canvas.take();
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

// Text whose line box has its left edge at x and its vertical centre at cy;
// returns the right edge.
double textLeft(cairo_t* cr, const ArtSet& art, double size, const char* text, double x, double cy, Rgba c) {
    const double w = textWidth(cr, art.fonts.regular, size, text);
    centredText(cr, art.fonts.regular, size, text, x + w / 2, cy, c);
    return x + w;
}

// The set-up screen as it first opens: its column of areas, stacked from the top.
bool setupPreview(const ArtSet& art, const std::string& path) {
    const Metrics& m = art.m;
    const double W = m.W;
    Canvas canvas(m.W, m.H);
    cairo_t* cr = canvas.cr();
    putBackground(cr, art);
    const Sprite button = get(art, "button_exchange.png"), sep = get(art, "separator.png");
    const double sp = button.h / 4.0, title = W / 1536 * 120, caption = W / 1536 * 80, value = W / 1536 * 100;
    const double label = button.w / 1070.0 * 120;
    const Rgba white = hex(0xffffff);
    double y = sp;
    auto bigButton = [&](const char* text, const char* picture) {
        put(cr, button, (W - button.w) / 2, y);
        double cx = W / 2;
        if (picture) {
            const Sprite pic = get(art, picture);
            const double px = (W - button.w) / 2 + button.h - pic.h;
            put(cr, pic, px, y + (button.h - pic.h) / 2);
            const double right = button.h - pic.h + pic.w;
            if (std::strncmp(picture, "flag", 4) == 0)
                cx = (W - button.w) / 2 + right + (button.w - right) / 2;
        }
        centredText(cr, art.fonts.regular, label, text, cx, y + button.h / 2, white);
        y += button.h + sp;
    };
    auto separator = [&] {
        put(cr, sep, (W - sep.w) / 2, y);
        y += sp;
    };
    auto heading = [&](const char* text) { y = lineAt(cr, art, title, text, W / 2, y, white) + sp; };
    bigButton("Jouer", nullptr);
    separator();
    heading("Dictionnaire");
    bigButton("Français - ODS6", "flag_french.png");
    separator();
    heading("Joueurs");
    {
        const double line = caption * 1.164, cy = y + line / 2;
        double x = textLeft(cr, art, caption, "Nombre de joueurs :", W * 0.05, cy, white);
        const Sprite rm = get(art, "remove_button_deselected.png"), add = get(art, "add_button.png");
        const double g = rm.w / 2.0;
        put(cr, rm, x + g, cy - rm.h / 2.0);
        x = textLeft(cr, art, value, "2", x + g + rm.w + g, cy, white);
        put(cr, add, x + g, cy - add.h / 2.0);
        y = cy + add.h / 2.0 + sp;
    }
    auto row = [&](const char* icon, const char* name, const char* level) {
        const Sprite ic = get(art, icon), nb = get(art, "button_blue_end_game.png");
        const double ix = ic.w / 4.0, cy = y + ic.h / 2.0;
        put(cr, ic, ix, y);
        const double capRight = textLeft(cr, art, caption, "Nom :", ix + ic.w + ix, cy, white);
        put(cr, nb, capRight, cy - nb.h / 2.0);
        centredText(cr, art.fonts.regular, value, name, capRight + nb.w / 2.0, cy, white);
        double next = (level ? cy + nb.h / 2.0 : y + ic.h) + sp;
        if (level) {
            put(cr, nb, capRight, next);
            centredText(cr, art.fonts.regular, value, level, capRight + nb.w / 2.0, next + nb.h / 2.0, white);
            const double lw = textWidth(cr, art.fonts.regular, caption, "Niveau :");
            textLeft(cr, art, caption, "Niveau :", capRight - lw, next + nb.h / 2.0, white);
            next += nb.h + sp;
        }
        y = next;
    };
    row("human_icon.png", "Jack", nullptr);
    row("computer_icon.png", "Alex", "Normal");
    separator();
    heading("Plateau");
    bigButton("Classique", "layout_classic_icon.png");
    {
        const Sprite box = get(art, "checkbox_on.png");
        y -= sp;
        y += box.h / 4.0;
        put(cr, box, box.w, y);
        const double cy = y + box.h / 2.0;
        textLeft(cr, art, label, "Zoom automatique", 3 * box.w, cy, white);
        const double small = label / 2;
        textLeft(cr, art, small, "Zoom en touchant deux fois", 3 * box.w,
                 cy + label * 1.164 / 2 + small * 1.164 / 2, white);
        y = cy + label * 1.164 / 2 + small * 1.164 + sp;
    }
    separator();
    y += button.h / 4;
    bigButton("Menu principal", nullptr);
    cairo_surface_t* s = canvas.take();
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

} // namespace

bool writePreviews(const ArtSet& art, const std::string& dir) {
    // "iPadHD" is "iPad" at twice the size in every figure: its mock-ups would show nothing new.
    if (std::strcmp(art.set.directory, "iPadHD") == 0) return true;
    return gamePreview(art, dir + "/preview-game-" + art.set.directory + ".png", Overlay::None) &&
           gamePreview(art, dir + "/preview-end-" + art.set.directory + ".png", Overlay::EndPopup) &&
           gamePreview(art, dir + "/preview-scores-" + art.set.directory + ".png", Overlay::ScoreDetails) &&
           menuPreview(art, dir + "/preview-menu-" + art.set.directory + ".png") &&
           setupPreview(art, dir + "/preview-setup-" + art.set.directory + ".png");
}
