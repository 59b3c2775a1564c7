/*
 * Lays out a popup with an optional title, a centred row of buttons and a message, using
 * proportions taken from the chosen look. The title and the row are placed first, because the
 * message may be centred in the space left between them. Each button carries its index in the
 * content as its tag and runs its own action; closing the popup is left to that action.
 */
#include "common/MessagePopup.h"

#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"

namespace {

const ScreenLayout::MessageLook& lookOf(MessagePopup::Look look) {
    return look == MessagePopup::Look::Question ? ScreenLayout::questionLook : ScreenLayout::noticeLook;
}

} // namespace

MessagePopup::MessagePopup(Content content) {
    const ScreenLayout::MessageLook& look = lookOf(content.look);
    setSpriteFrame(createWithSpriteFrameName("popup.png")->spriteFrame());
    engine::Size win = engine::SceneManager::shared().windowSize();
    engine::Size p = contentSize();
    setPosition({win.width / 2, win.height / 2});
    const float room = p.width * ScreenLayout::popupTextRoom;

    float textTop = p.height;
    // Without a title, title_ stays null and the message's space reaches up to the popup's top
    // edge.
    if (!content.title.empty()) {
        title_ = makePopupText(content.title, look.title.of(p.width), room);
        title_->setAnchorPoint({0.5f, 1});
        title_->setPosition({p.width / 2, p.height * ScreenLayout::popupTitleTop});
        addChild(title_);
        textTop = title_->boundingBox().minY();
    }

    // The row, centred: each button's lower-left corner from the left end of the row.
    engine::Size art = frameSize(look.buttonFrame);
    const float width = art.width * look.buttonScale;
    const float gap = look.buttonGapOfButton.of(art.height);
    const size_t n = content.buttons.size();
    // Three buttons 200 wide with gaps of 20 make 640, so the row starts 320 left of the centre.
    // The test for n > 0 matters because n is unsigned: n - 1 would wrap round to a huge number
    // for an empty row.
    const float rowWidth = n * width + (n > 0 ? (n - 1) * gap : 0);
    const float bottom = look.rowBottomOfPopup.of(p.height) + look.rowBottomOfButton.of(art.height);
    float x = p.width / 2 - rowWidth / 2;
    auto menu = engine::Menu::create();
    menu->setPosition({0, 0});
    for (size_t i = 0; i < n; ++i) {
        // The action can be moved out because `content` is the constructor's own copy. It may be
        // empty, so the click tests it before the call.
        auto item = makeLabelledButton(look.buttonFrame, look.buttonFrame, look.disabledButtonFrame,
                                       content.buttons[i].text, look.buttonText.of(art.width),
                                       [action = std::move(content.buttons[i].action)](engine::MenuItem*) {
                                           if (action) action();
                                       });
        item->setTag(static_cast<int>(i));
        item->setScale(look.buttonScale);
        item->setAnchorPoint({0, 0});
        item->setPosition({x, bottom});
        menu->addChild(item);
        buttons_.push_back(item);
        x += width + gap;
    }
    addChild(menu);

    message_ = makePopupText(content.text, look.text.of(p.width), room);
    // With no buttons, the height where the row would have begun serves as the lower limit of the
    // message's space.
    const float rowTop = buttons_.empty() ? bottom : buttons_.front()->boundingBox().maxY();
    message_->setPosition({p.width / 2, look.textAboveRow ? (textTop + rowTop) / 2 : p.height / 2});
    addChild(message_);
}

engine::RefPtr<MessagePopup> MessagePopup::create(const std::string& title, const std::string& message,
                                                  std::function<void()> onOk) {
    return create(Content{title, message, {{Utils::localizedString("commons.ok"), std::move(onOk)}}});
}

// Returns a reference, so the empty answer needs a static string that outlives the call.
const std::string& MessagePopup::title() const {
    static const std::string none;
    return title_ ? title_->string() : none;
}
const std::string& MessagePopup::message() const {
    return message_->string();
}
