#include "play/SaveFailureNotice.h"

#include "engine/Action.h"
#include "engine/SceneManager.h"

SaveFailureNotice::SaveFailureNotice(const std::string& text, float top)
    : engine::ColorLayer({0, 0, 0, 204}, {0, 0}) {
    engine::Size win = engine::SceneManager::shared().windowSize();
    text_ = engine::Label::create(text, "univers_condensed.ttf", win.width * 40 / 1000, win.width * 0.9f,
                                  engine::TextAlignment::Center);
    text_->setColor({250, 250, 250});
    float height = text_->contentSize().height * 1.5f;
    setContentSize({win.width, height});
    setPosition({0, top - height});
    text_->setPosition({win.width / 2, height / 2});
    addChild(text_);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(SECONDS), engine::CallFunc::create([this] { removeFromParent(); })}));
}
