// The review of a finished game on the game screen: one turn at a time, the board
// as it was before it with the move played marked and the best placement that
// turn's rack allowed in another colour, the two moves with their scores and the
// points left; after the last turn a page with each seat's summary (points left
// in all, full-rack plays found and missed). Previous and next step through the
// turns, Export writes the game as GCG, Close goes back. The move generator runs
// for a turn when it is first shown (GameReview), so the review opens at once.
#pragma once

#include "GameReview.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"

#include <functional>
#include <string>
#include <vector>

class ReviewView : public engine::Node {
  public:
    struct Actions {
        std::function<void(int turn)> exportGame; // the turn shown, to come back to it
        std::function<void()> close;
    };
    // The rules and layout of the game must be loaded. `turn`: the page shown first.
    ReviewView(PlayedGame game, Actions actions, int turn = 0);
    static engine::RefPtr<ReviewView> create(PlayedGame game, Actions actions, int turn = 0) {
        return engine::make<ReviewView>(std::move(game), std::move(actions), turn);
    }

    // The page shown: a turn from 0, or turns() for the summary.
    int page() const { return page_; }
    int turns() const { return review_.turns(); }
    void showPage(int page);
    void next() { showPage(page_ + 1); }
    void previous() { showPage(page_ - 1); }

    // What the page says, line by line (the move played, the best, the points left; or the summary).
    std::vector<std::string> lines() const;
    // The colour role of square p on the mini board as shown.
    enum class Mark { Empty, Tile, Played, Best, PlayedAndBest };
    Mark markAt(Pos p) const { return marks_[static_cast<size_t>(p)]; }
    const engine::Node* squareAt(Pos p) const { return squares_[static_cast<size_t>(p)].get(); }
    engine::MenuItem* previousItem() const { return previous_.get(); }
    engine::MenuItem* nextItem() const { return next_.get(); }
    engine::MenuItem* exportItem() const { return export_.get(); }
    engine::MenuItem* closeItem() const { return close_.get(); }
    GameReview& review() { return review_; }

  private:
    void drawBoard();

    GameReview review_;
    Actions actions_;
    int page_ = -1;
    engine::RefPtr<engine::ColorLayer> panel_;
    engine::RefPtr<engine::Label> title_;
    std::vector<engine::RefPtr<engine::Label>> lines_;
    std::vector<engine::RefPtr<engine::ColorLayer>> squares_;
    std::vector<engine::RefPtr<engine::Label>> letters_;
    std::vector<Mark> marks_;
    engine::RefPtr<engine::MenuItem> previous_, next_, export_, close_;
    float boardLeft_ = 0, boardTop_ = 0, side_ = 0;
};
