// Frame bookkeeping of one resource set; see ArtSet.h.
#include "ArtSet.h"

const char* sheetName(Sheet sheet) {
    switch (sheet) {
    case Sheet::Background:
        return "lexoraBackground";
    case Sheet::Background2:
        return "lexoraBackground2";
    case Sheet::Popup:
        return "lexoraPopup";
    case Sheet::Sprites:
        return "lexoraSprites";
    }
    // With no default case above, a compiler can warn when a new Sheet value has no name.
    return "";
}

ArtSet::~ArtSet() {
    for (Frame& f : frames)
        cairo_surface_destroy(f.surface);
    // The blank is not among the frames, so it is released apart; it stays null until drawn.
    if (blank) cairo_surface_destroy(blank);
    releaseFonts(fonts);
}

void ArtSet::add(const std::string& name, Sheet sheet, Canvas& canvas) {
    frames.push_back({name, sheet, canvas.take()});
}

const Frame* ArtSet::find(const std::string& name) const {
    // The first match wins. A later add may move the vector's storage, so don't keep the pointer
    // across one.
    for (const Frame& f : frames)
        if (f.name == name) return &f;
    return nullptr;
}
