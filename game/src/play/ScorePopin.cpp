/*
 * Shows a score as "+" and the number on a black square in the middle of the window, fades the
 * square out, then hands it to the caller's callback.
 */
#include "play/ScorePopin.h"
#include "common/PopupParts.h"
#include "common/ScreenLayout.h"

#include "engine/Action.h"
#include "engine/SceneManager.h"

#include <string>

namespace {
float side() {
    return ScreenLayout::popinSide(engine::SceneManager::shared().windowSize().width);
}
} // namespace

// The layer does not remove itself: onFaded receives it once the fade is over. onFaded must hold a
// function, as it is called without a check.
ScorePopin::ScorePopin(int score, std::function<void(ScorePopin*)> onFaded)
    : engine::ColorLayer({0, 0, 0, ScreenLayout::dimmingOpacity}, {side(), side()}) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    float s = side();
    setPosition({win.width / 2 - s / 2, win.height / 2 - s / 2});
    text_ = engine::Label::create("+" + std::to_string(score), ScreenLayout::textFont,
                                  ScreenLayout::popinText.of(win.width));
    text_->setColor(toColor(ScreenLayout::noticeColour));
    text_->setPosition({s / 2, s / 2});
    addChild(text_);
    // Slow at first, so the number stays readable most of the 1.5 s.
    runAction(
        engine::Sequence::create({engine::EaseIn::create(engine::FadeOut::create(FADE_SECONDS), 5.0f),
                                  engine::CallFunc::create([this, cb = std::move(onFaded)] { cb(this); })}));
}
