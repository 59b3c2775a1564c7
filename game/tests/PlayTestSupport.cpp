/*
 * Turns nodes into touch points for a headless view's taps and drags, and flattens the label texts
 * of a node tree into one string. No state is kept between calls.
 */
#include "PlayTestSupport.h"

#include "engine/Label.h"

namespace playtest {

engine::Point centreOf(const engine::Node* node) {
    engine::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void press(engine::HeadlessView& view, const engine::MenuItem* item) {
    view.tap(centreOf(item));
}

void drag(engine::HeadlessView& view, engine::Point from, engine::Point to) {
    view.touchDown(from);
    const int steps = 4;
    // From x 0 to 80 the moves land at 20, 40, 60 and 80, so the last is already at `to`.
    for (int i = 1; i <= steps; ++i)
        view.touchMove(from + (to - from) * (static_cast<float>(i) / steps));
    view.touchUp(to);
}

std::string textsUnder(const engine::Node* node) {
    std::string out;
    if (auto* label = dynamic_cast<const engine::Label*>(node)) out = label->string();
    for (auto& child : node->children()) {
        std::string sub = textsUnder(child.get());
        if (sub.empty()) continue;
        out += (out.empty() ? "" : "|") + sub;
    }
    return out;
}

} // namespace playtest
