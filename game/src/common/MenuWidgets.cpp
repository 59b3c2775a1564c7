/*
 * Turns texts and sprite frames into menu items and stacks them into a titled list of choices.
 * addChoiceList makes its entries with textButton and then adjusts them: a picture pushes the
 * caption aside, a note changes its height, and the current choice is tinted. Captions and notes
 * are children of their button, so later steps find them again through buttonLabel and choiceNote.
 */
#include "common/MenuWidgets.h"

#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

namespace widgets {

namespace {
constexpr uint8_t HALF_OPACITY = 127;
// Above the button's images, which the item adds at depth 0.
constexpr int LABEL_DEPTH = 1;
// The tag of a list entry's note among the entry's children.
constexpr int choiceNoteTag = 7101;
} // namespace

engine::RefPtr<engine::Label> localizedLabel(const char* key, float size) {
    return makePopupText(Utils::localizedString(key), size);
}

// One sprite serves as both the normal and the selected image. With no disabledFrame the disabled
// image is a second sprite of the same art at half opacity; it has to be separate, or the normal
// image would fade too.
engine::RefPtr<engine::MenuItem> textButton(const std::string& text, const std::string& disabledFrame,
                                            engine::MenuItem::Callback action, bool listEntry) {
    auto image = engine::Sprite::createWithSpriteFrameName("button_exchange.png");
    engine::RefPtr<engine::Node> disabled;
    if (disabledFrame.empty()) {
        disabled = engine::Sprite::createWithSpriteFrameName("button_exchange.png");
        disabled->setOpacity(HALF_OPACITY);
    } else {
        disabled = engine::Sprite::createWithSpriteFrameName(disabledFrame);
    }
    auto item = engine::MenuItem::create(image, image, disabled, std::move(action));
    engine::Size size = item->contentSize();
    auto caption = makePopupText(text, listEntry ? ScreenLayout::listButtonTextSize(size.width)
                                                 : ScreenLayout::buttonTextSize(size.width));
    caption->setPosition(engine::Point(size.width / 2, size.height / 2));
    item->addChild(caption, LABEL_DEPTH);
    return item;
}

// The caption is a child of its own, apart from the item's images, so it has to be dimmed here. A
// button without a label just changes its enabled state.
void setButtonEnabled(engine::MenuItem* button, bool enabled) {
    button->setEnabled(enabled);
    if (engine::Label* caption = buttonLabel(button)) caption->setOpacity(enabled ? 255 : HALF_OPACITY);
}

engine::RefPtr<engine::MenuItem> imageButton(const std::string& frame, const std::string& disabledFrame,
                                             engine::MenuItem::Callback action) {
    auto image = engine::Sprite::createWithSpriteFrameName(frame);
    engine::RefPtr<engine::Node> disabled;
    if (!disabledFrame.empty()) disabled = engine::Sprite::createWithSpriteFrameName(disabledFrame);
    return engine::MenuItem::create(image, image, disabled, std::move(action));
}

// Works in the button's coordinates, so the picture must already be a child of the button. The
// room for the text leaves the picture's left margin free on both sides of it: in a button 400
// wide with a picture from 20 to 80, that is 400 - 80 - 2 * 20 = 280.
void placeBesidePicture(engine::Label* text, const engine::Node* picture) {
    if (!text || !picture || !picture->parent()) return;
    const engine::Size button = picture->parent()->contentSize();
    const engine::Rect box = picture->boundingBox();
    shrinkToWidth(text, button.width - box.maxX() - 2 * box.minX());
    text->setPosition(
        engine::Point(ScreenLayout::textCentreRightOf(box.maxX(), button.width), button.height / 2));
}

// Looked up by tag because the caption is a Label too, and a search by type could return that
// instead.
engine::Label* choiceNote(engine::MenuItem* entry) {
    return dynamic_cast<engine::Label*>(entry->getChildByTag(choiceNoteTag));
}

engine::Menu* addChoiceList(engine::Node* smoke, const std::string& title, const std::vector<Choice>& choices,
                            engine::MenuItem::Callback choose) {
    engine::Size window = engine::SceneManager::shared().windowSize();
    auto heading = makePopupText(title, ScreenLayout::listTitleSize(window.width));
    heading->setAnchorPoint(engine::Point(0.5f, 1));
    heading->setPosition(engine::Point(window.width / 2, window.height * ScreenLayout::listHeadingTop));
    smoke->addChild(heading);

    auto menu = engine::Menu::create();
    menu->setPosition(engine::Point(0, 0));
    smoke->addChild(menu);
    // This sprite is made just to measure the art; the list's spacing follows from its height.
    float buttonHeight =
        engine::Sprite::createWithSpriteFrameName("button_exchange.png")->contentSize().height;
    const float spacing = ScreenLayout::listStep(buttonHeight);
    float y = heading->boundingBox().minY() - ScreenLayout::listStepsUnderHeading * spacing;
    for (size_t i = 0; i < choices.size(); ++i) {
        auto item = textButton(choices[i].text, "button_deselected.png", choose, true);
        item->setAnchorPoint(engine::Point(0.5f, 1));
        item->setPosition(engine::Point(window.width / 2, y));
        // The entries share one call-back, so the tag, the index in `choices`, is what tells it
        // which entry was chosen.
        item->setTag(static_cast<int>(i));
        if (!choices[i].picture.empty()) {
            auto picture = engine::Sprite::createWithSpriteFrameName(choices[i].picture);
            engine::Size button = item->contentSize();
            picture->setAnchorPoint(engine::Point(0, 0.5f));
            picture->setPosition(engine::Point(
                ScreenLayout::pictureLeft(button.height, picture->contentSize().height), button.height / 2));
            item->addChild(picture, 1);
            placeBesidePicture(buttonLabel(item), picture);
        }
        if (!choices[i].note.empty()) {
            const engine::Size button = item->contentSize();
            engine::Label* text = buttonLabel(item);
            auto note = makePopupText(choices[i].note, ScreenLayout::listNoteSize(button.width));
            // Takes the caption's x after placeBesidePicture may have moved it, so the picture
            // step must come first for the note to sit under the text.
            note->setPosition(engine::Point(text->position().x, button.height * ScreenLayout::listNoteY));
            shrinkToWidth(note.get(), button.width * 0.9f);
            text->setPosition(
                engine::Point(text->position().x, button.height * ScreenLayout::listTextWithNoteY));
            // Added after the caption and at a greater depth, so buttonLabel, which takes the
            // first label, still returns the caption.
            item->addChild(note, 2, choiceNoteTag);
        }
        if (choices[i].current) {
            // The normal image is also the selected one, so the tint stays while the entry is
            // pressed.
            if (auto* image = dynamic_cast<engine::Sprite*>(item->normalImage()))
                image->setColor(toColor(ScreenLayout::currentChoiceTint));
            buttonLabel(item)->setColor(toColor(ScreenLayout::currentChoiceText));
        }
        menu->addChild(item);
        // y is the top edge of the next entry, since the entries are anchored at their top centre.
        y = item->boundingBox().minY() - ScreenLayout::listStepsBetween * spacing;
    }
    return menu;
}

} // namespace widgets
