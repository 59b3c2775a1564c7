/*
 * Small helpers from which popups and views are built: text in the shared font and colour, buttons
 * with a caption, measuring and shrinking, and the panel behind a view. The caption of
 * makeLabelledButton is a child of the item, which is how buttonLabel finds it later. Sizes come
 * from the sprite art or the window, so callers pass proportions of those.
 */
#include "common/PopupParts.h"

#include "common/GameLayout.h"

#include "engine/SceneManager.h"
#include "engine/Sprite.h"

namespace {
// Above the button's images, which the item adds at depth 0.
constexpr int labelDepth = 1;
} // namespace

// A positive boxWidth gives a text box with centred lines; zero or less gives left alignment.
engine::RefPtr<engine::Label> makePopupText(const std::string& text, float size, float boxWidth) {
    auto label =
        engine::Label::create(text, ScreenLayout::textFont, size, boxWidth,
                              boxWidth > 0 ? engine::TextAlignment::Center : engine::TextAlignment::Left);
    label->setColor(toColor(ScreenLayout::textColour));
    return label;
}

engine::RefPtr<engine::MenuItem> makeLabelledButton(const std::string& normal, const std::string& selected,
                                                    const std::string& disabled, const std::string& text,
                                                    float textSize, engine::MenuItem::Callback callback) {
    auto item = engine::MenuItem::createWithFrames(normal, selected, disabled, std::move(callback));
    auto label = makePopupText(text, textSize);
    engine::Size s = item->contentSize();
    label->setPosition({s.width / 2, s.height / 2});
    item->addChild(label, labelDepth);
    return item;
}

// Looks at direct children and returns the first label, or null if there is none.
engine::Label* buttonLabel(engine::MenuItem* button) {
    for (auto& child : button->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label;
    return nullptr;
}

// Goes back to full scale first, so a label whose text has become shorter can grow again. A text
// 300 wide with room for 240 gets scale 0.8; a width of zero or less leaves it at full size.
void shrinkToWidth(engine::Label* label, float width) {
    label->setScale(1);
    const float natural = label->contentSize().width;
    if (natural > width && width > 0) label->setScale(width / natural);
}

engine::Size frameSize(const std::string& frame) {
    return engine::Sprite::createWithSpriteFrameName(frame)->contentSize();
}

// Replaces just the first "%s": "Turn %s" with "5" gives "Turn 5". Without a placeholder the
// format comes back unchanged and the value is dropped.
std::string fillFormat(const std::string& format, const std::string& value) {
    auto at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

ViewPanel addViewPanel(engine::Node& view) {
    const engine::Size win = engine::SceneManager::shared().windowSize();
    // Taken from the width but used on all four sides, so the border is equally thick: an inset of
    // 20 in a 1000 by 600 window leaves 960 by 560.
    const float inset = win.width * ScreenLayout::viewPanelInset;
    const engine::Size size(win.width - 2 * inset, win.height - 2 * inset);
    constexpr ScreenLayout::Rgb c = ScreenLayout::viewPanelColour;
    auto layer = engine::ColorLayer::create(engine::Color4B{c.r, c.g, c.b, ScreenLayout::viewPanelOpacity},
                                            size.width, size.height);
    layer->setPosition(engine::Point(inset, inset));
    view.addChild(layer);
    return {layer, inset, size};
}
