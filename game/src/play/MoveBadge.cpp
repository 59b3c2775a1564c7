/*
 * Shows the verdict on a move as a small text on a coloured strip beside a button. The constructor
 * makes a hidden badge with a placeholder background of 1 by 1; showVerdict() then sets text,
 * colour, size and place together, or hides the badge when there is nothing to say.
 */
#include "play/MoveBadge.h"

#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "play/MoveStory.h"

#include "engine/SceneManager.h"

#include <algorithm>

MoveBadge::MoveBadge(engine::Rect box) {
    windowWidth_ = engine::SceneManager::shared().windowSize().width;
    centreX_ = box.midX();
    // The node stays at x = 0, so the children's x can be compared directly with the window's
    // edges.
    setPosition(engine::Point(0, box.maxY()));
    background_ = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 230}, 1, 1);
    addChild(background_, 0);
    label_ =
        engine::Label::create("", ScreenLayout::textFont,
                              ScreenLayout::readable(ScreenLayout::moveBadgeTextSize(box.size.height), 1));
    label_->setColor(toColor(ScreenLayout::textColour));
    label_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(label_, 1);
    setVisible(false);
}

void MoveBadge::showVerdict(const MoveCheck& check) {
    std::string text = MoveStory::badgeText(check);
    if (text.empty()) {
        hide();
        return;
    }
    label_->setString(text);
    const MoveCheck::Failure failure = check.failure();
    background_->setColor(toColor(failure == MoveCheck::Failure::None ? ScreenLayout::badgeScoreColour
                                  : failure == MoveCheck::Failure::UnknownWord
                                      ? ScreenLayout::badgeWordColour
                                      : ScreenLayout::badgeRuleColour));
    // Measured after the new text is set. A label of 100 by 20 gives a strip of 123 by 23; with
    // the centre at 300 in a window 320 wide, left would be 238.5 and is held at 197.
    engine::Size t = label_->contentSize();
    const float height = t.height * 1.15f, width = std::min(t.width + height, windowWidth_);
    // Centred on the button, but never past the window's edges.
    const float left = std::clamp(centreX_ - width / 2, 0.0f, std::max(0.0f, windowWidth_ - width));
    background_->setContentSize(engine::Size(width, height));
    background_->setPosition(engine::Point(left, -height / 2));
    label_->setPosition(engine::Point(left + width / 2, 0));
    setVisible(true);
}
