// The badge beside the play button while a person lays tiles: the score the
// tiles would get, or why they are not a move yet (not in one line, a gap, off
// the star, not joined, the first word not in the lexicon). The game screen asks
// MoveCheck after every drop and shows its answer here; pressing play would tell
// the same, so the badge is shown in every game.
#pragma once

#include "MoveCheck.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <string>

class MoveBadge : public engine::Node {
  public:
    // Centred over the button (its box in window points), straddling its top edge;
    // the badge is added to the screen's layer.
    explicit MoveBadge(engine::Rect button);
    static engine::RefPtr<MoveBadge> create(engine::Rect button) { return engine::make<MoveBadge>(button); }

    // Shows the verdict of a check already run: green with the points, red for a
    // word not in the lexicon, grey for the other rules.
    void showVerdict(const MoveCheck& check);
    void hide() { setVisible(false); }

    const std::string& text() const { return label_->string(); }
    engine::Label* label() const { return label_.get(); }
    engine::ColorLayer* background() const { return background_.get(); }

  private:
    engine::RefPtr<engine::ColorLayer> background_;
    engine::RefPtr<engine::Label> label_;
    float centreX_ = 0;
    float windowWidth_ = 0;
};
