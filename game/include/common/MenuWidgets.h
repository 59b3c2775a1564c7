// The pieces the menu screens build themselves from, beside the popup parts of
// the game screen (PopupParts.h: white text, a button's label): labels looked up
// by key, big buttons with a centred label, the dark background under a popup
// and the list of choices a popup offers (languages, strengths, layouts, lexicons).
#pragma once

#include "common/PopupParts.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

#include <string>
#include <vector>

namespace widgets {

// A white label of the text found under `key` in the current language.
engine::RefPtr<engine::Label> localizedLabel(const char* key, float size);

// A "button_exchange.png" button whose one sprite serves as normal and pressed
// image, with a label at its centre (ScreenLayout::buttonTextSize, or the list
// size for the entries of a choice list). `disabledFrame` names the disabled
// image; empty gives the same art at half opacity, as the main menu's continue
// button shows when there is nothing to resume.
engine::RefPtr<engine::MenuItem> textButton(const std::string& text, const std::string& disabledFrame,
                                            engine::MenuItem::Callback action, bool listEntry = false);
// Enables or disables a textButton; a disabled one shows its label dimmed too.
void setButtonEnabled(engine::MenuItem* button, bool enabled);

// A button drawn by one frame, whose sprite serves as normal and pressed image,
// with `disabledFrame` as disabled image (none when empty).
engine::RefPtr<engine::MenuItem> imageButton(const std::string& frame, const std::string& disabledFrame,
                                             engine::MenuItem::Callback action);

// Puts a button's text beside the picture at its left end: centred in the part
// right of the picture and, when it is too long for that part, shrunk so that it
// keeps the picture's margin from the picture and from the button's right end.
void placeBesidePicture(engine::Label* text, const engine::Node* picture);

// One entry of a choice list: its text and, for layouts and lexicons, a picture
// at the button's left end; the choice in force now is marked (its button tinted,
// its text gold). A note, when there is one, is a small second line under the
// text (what a lexicon still needs).
struct Choice {
    std::string text;
    std::string picture;
    bool current = false;
    std::string note = {};
};

// The note line of a list entry, or none.
engine::Label* choiceNote(engine::MenuItem* entry);

// Puts a choice list on `smoke`: the title near the window's top, then one button
// per choice, tagged with its index, from the top down, its text centred right of
// its picture; `choose` runs with the pressed item. Returns the list's menu.
engine::Menu* addChoiceList(engine::Node* smoke, const std::string& title, const std::vector<Choice>& choices,
                            engine::MenuItem::Callback choose);

} // namespace widgets
