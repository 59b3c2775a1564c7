// Everything drawn for one resource set: its lengths, its fonts, the layouts the
// layout icons picture, and the frames as they are drawn, each tagged with the
// sprite sheet it goes into.
#pragma once

#include "Metrics.h"
#include "Painter.h"
#include "ResourceSet.h"

#include <cairo.h>

#include <string>
#include <vector>

enum class Sheet { Background, Background2, Popup, Sprites };

const char* sheetName(Sheet sheet); // "lexoraBackground", ...

struct Frame {
    std::string name; // frame name as the screens ask for it, "tiles.png"
    Sheet sheet;
    cairo_surface_t* surface; // owned by the ArtSet
};

struct ArtSet {
    ResourceSet set;
    Metrics m;
    Fonts fonts;
    std::vector<std::string> classicLayout; // rows of square codes, for its icon
    std::vector<std::string> originalLayout;
    std::vector<Frame> frames;
    cairo_surface_t* blank = nullptr; // "blank.png", an image file of its own

    ArtSet() = default;
    ArtSet(const ArtSet&) = delete;
    ArtSet& operator=(const ArtSet&) = delete;
    ~ArtSet();

    // Takes the canvas's surface as frame `name` of `sheet`.
    void add(const std::string& name, Sheet sheet, Canvas& canvas);
    const Frame* find(const std::string& name) const;
};

// Each group of frames, in its own file.
void drawBoardArt(ArtSet& art);  // border, squares, tiles, blank, rack
void drawScreenArt(ArtSet& art); // backgrounds, header, footer, bars, separator, logo
void drawButtonArt(ArtSet& art); // text buttons, menu-bar buttons, small controls
void drawIconArt(ArtSet& art);   // flags, person and computer, layouts, home, menu
void drawPopupArt(ArtSet& art);  // popups, text field
void drawScoreArt(ArtSet& art);  // score table, strip, cells, bag and badge
