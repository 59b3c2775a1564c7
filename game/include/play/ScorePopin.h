// The "+N" square that shows a person the score of the move just played: a dark
// square in the middle of the window that fades out over 1.5 s and then runs
// its call-back, which removes it.
#pragma once

#include "engine/ColorLayer.h"
#include "engine/Label.h"

#include <functional>

class ScorePopin : public engine::ColorLayer {
  public:
    static constexpr float FADE_SECONDS = 1.5f;

    ScorePopin(int score, std::function<void(ScorePopin*)> onFaded);
    static engine::RefPtr<ScorePopin> create(int score, std::function<void(ScorePopin*)> onFaded) {
        return engine::make<ScorePopin>(score, std::move(onFaded));
    }

    engine::Label* text() const { return text_.get(); }

  private:
    engine::RefPtr<engine::Label> text_;
};
