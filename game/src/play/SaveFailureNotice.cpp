/*
 * Shows a text on a black strip as wide as the window for SECONDS, then takes itself off its
 * parent. It needs no further call once it has been added to the scene.
 */
#include "play/SaveFailureNotice.h"
#include "common/PopupParts.h"
#include "common/ScreenLayout.h"

#include "engine/Action.h"
#include "engine/SceneManager.h"

SaveFailureNotice::SaveFailureNotice(const std::string& text, float top)
    : engine::ColorLayer({0, 0, 0, ScreenLayout::saveNoticeOpacity}, {0, 0}) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    text_ = engine::Label::create(text, ScreenLayout::textFont, ScreenLayout::saveNoticeText.of(win.width),
                                  win.width * ScreenLayout::saveNoticeRoom, engine::TextAlignment::Center);
    text_->setColor(toColor(ScreenLayout::noticeColour));
    // The strip's height follows the text, so the label has to exist first. top is the upper edge:
    // with top 600 and a height of 50 the strip sits at y = 550.
    float height = text_->contentSize().height * ScreenLayout::saveNoticeLines;
    setContentSize({win.width, height});
    setPosition({0, top - height});
    text_->setPosition({win.width / 2, height / 2});
    addChild(text_);
    // Removal is the last step, as the notice may be gone once its parent lets go of it.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(SECONDS), engine::CallFunc::create([this] { removeFromParent(); })}));
}
