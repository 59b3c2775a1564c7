/*
 * Pages through a finished game: one page for each turn, then a summary page at index turns(). The
 * constructor lays out the title, mini board, text lines and buttons once, and showPage() then
 * only rewrites them. It sets page_ first, because lines() and drawBoard() take the page from
 * there. Squares, letters and marks share one index, the board position.
 */
#include "play/ReviewView.h"

#include "MoveText.h"
#include "Rules.h"
#include "common/MenuWidgets.h"
#include "common/PopupParts.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"

#include "engine/SceneManager.h"

#include <algorithm>
#include <cctype>

namespace {

// How many text lines the page has room for: the move, the best, the points left,
// or a summary line per seat (five at most).
constexpr int TEXT_LINES = 5;

engine::Color4B opaque(ScreenLayout::Rgb c) {
    return engine::Color4B{c.r, c.g, c.b, 255};
}

// A turn's move in the interface language: "8H CAT", or the pass and the exchange named.
std::string shownMove(const std::string& text) {
    // "exchange " is nine characters long, so substr(9) keeps what follows: "exchange ABC" becomes
    // the translated word and "ABC".
    if (text == "pass") return Utils::localizedString("game.scene.last.move.pass");
    if (text.rfind("exchange ", 0) == 0)
        return Utils::localizedString("game.scene.last.move.exchange") + " " + text.substr(9);
    return text;
}

} // namespace

// The layout runs from the top down, each part placed from the one above it, so the order of the
// blocks matters. The board is the part that gives way when room is short.
ReviewView::ReviewView(PlayedGame game, Actions actions, int turn)
    : review_(std::move(game)), actions_(std::move(actions)) {
    const engine::Size win = engine::SceneManager::shared().windowSize();
    const ViewPanel frame = addViewPanel(*this);
    panel_ = frame.layer;
    const float inset = frame.inset;
    const engine::Size panel = frame.size;

    // Made with a title of the kind shown, so that the board goes under its height.
    title_ = makePopupText(Utils::localizedString("game.scene.review.summary.title"),
                           ScreenLayout::readable(ScreenLayout::viewTitleText.of(win.width), 1));
    title_->setAnchorPoint(engine::Point(0.5f, 1));
    title_->setPosition(engine::Point(panel.width / 2, panel.height - inset / 2));
    panel_->addChild(title_);

    // The mini board under the title, as wide as the panel allows or less when the
    // lines and the two rows of buttons under it would not fit.
    const engine::Size buttonArt = frameSize("button_exchange.png");
    // The buttons are shrunk but never enlarged: art 600 wide in a panel of 1000 gets 460 / 600,
    // about 0.77. Art without a width keeps scale 1 and avoids a division by zero.
    const float scale = buttonArt.width > 0 ? std::min(1.0f, panel.width * 0.46f / buttonArt.width) : 1.0f;
    const float buttonHeight = buttonArt.height * scale;
    const float lineSize = ScreenLayout::readable(ScreenLayout::viewLineText.of(win.width), 1);
    const float lineHeight = lineSize * ScreenLayout::viewLineHeight;
    boardTop_ = title_->boundingBox().minY() - inset / 2;
    // What is left for the board once the text lines and the buttons have their share. With
    // boardTop_ 800, inset 40, buttons 60 high and lines of 30, that is 800 - (20 + 138) - 150 =
    // 492.
    const float room = boardTop_ - (inset / 2 + buttonHeight * 2.3f) - TEXT_LINES * lineHeight;
    side_ = std::min(panel.width * ScreenLayout::reviewBoardWidth, room) / static_cast<float>(Rules::xsize());
    boardLeft_ = (panel.width - side_ * static_cast<float>(Rules::xsize())) / 2;
    const float letterSize = ScreenLayout::readable(side_ * 0.7f, 1);
    // Positions run row by row from the top left. On a board 15 wide, p = 17 is column 2, row 1,
    // and the + 1 is there because a square is placed by its lower edge. Each square is one unit
    // smaller than its cell, which leaves the grid lines.
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        auto square =
            engine::ColorLayer::create(opaque(ScreenLayout::reviewEmptyColour), side_ - 1, side_ - 1);
        square->setPosition(engine::Point(boardLeft_ + static_cast<float>(p % Rules::xsize()) * side_,
                                          boardTop_ - static_cast<float>(p / Rules::xsize() + 1) * side_));
        panel_->addChild(square);
        auto letter = makePopupText("", letterSize);
        letter->setColor(toColor(ScreenLayout::reviewTileTextColour));
        letter->setPosition(engine::Point((side_ - 1) / 2, (side_ - 1) / 2));
        square->addChild(letter);
        squares_.push_back(square);
        letters_.push_back(letter);
    }
    // Must have its full size before the first showPage(), since drawBoard() writes into it by
    // index.
    marks_.assign(static_cast<size_t>(Rules::numFields()), Mark::Empty);

    // Half a line below the board, because each line is anchored at its middle.
    float y = boardTop_ - side_ * static_cast<float>(Rules::ysize()) - lineHeight / 2;
    for (int i = 0; i < TEXT_LINES; ++i, y -= lineHeight) {
        auto line = makePopupText("", lineSize);
        line->setAnchorPoint(engine::Point(0, 0.5f));
        line->setPosition(engine::Point(inset, y));
        panel_->addChild(line);
        lines_.push_back(line);
    }

    previous_ = widgets::textButton(Utils::localizedString("game.scene.review.previous"), "",
                                    [this](engine::MenuItem*) { previous(); });
    next_ = widgets::textButton(Utils::localizedString("game.scene.review.next"), "",
                                [this](engine::MenuItem*) { next(); });
    // page_ is read when the button is pressed, so the callback gets the page on show; on the
    // summary that is turns(), one past the last turn.
    export_ = widgets::textButton(Utils::localizedString("game.scene.review.export"), "",
                                  [this](engine::MenuItem*) { actions_.exportGame(page_); });
    close_ = widgets::textButton(Utils::localizedString("game.scene.review.close"), "",
                                 [this](engine::MenuItem*) { actions_.close(); });
    // Two rows of two, each button half the panel wide at most.
    const std::vector<engine::MenuItem*> items{previous_.get(), next_.get(), export_.get(), close_.get()};
    // The first two items form the upper row, and even indexes go left. The heights have to stay
    // within the 2.3 button heights kept free when the board was sized.
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->setScale(scale);
        items[i]->setPosition(engine::Point(panel.width * (i % 2 == 0 ? 0.27f : 0.73f),
                                            inset / 2 + buttonHeight * (i < 2 ? 1.7f : 0.6f)));
    }
    auto menu = engine::Menu::create({previous_, next_, export_, close_});
    menu->setPosition(engine::Point(0, 0));
    panel_->addChild(menu);
    // Comes last, as it fills labels, squares and buttons made above. showPage() does nothing when
    // asked for the page it already holds, so page_ has to start outside 0 to turns() for this
    // call to draw.
    showPage(std::clamp(turn, 0, review_.turns()));
}

// A number out of range goes to the nearest page, so previous() and next() cannot leave the game.
// The page already on show is not drawn again.
void ReviewView::showPage(int page) {
    page = std::clamp(page, 0, review_.turns());
    if (page == page_) return;
    page_ = page;
    widgets::setButtonEnabled(previous_.get(), page_ > 0);
    widgets::setButtonEnabled(next_.get(), page_ < review_.turns());
    // A turn gives three lines and the summary one for each seat. Labels left over are emptied, or
    // the text of the page before would stay.
    const std::vector<std::string> text = lines();
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->setString(i < text.size() ? text[i] : "");
        // The label's x is the left margin, and the same is kept free on the right: a panel of 300
        // with x = 20 leaves 260.
        shrinkToWidth(lines_[i].get(), panel_->contentSize().width - 2 * lines_[i]->position().x);
    }
    // Turns are counted from 1 for the reader: page 0 of 12 turns shows "1/12". On the summary it
    // would read "13/12", so the title there does without it.
    const std::string number = std::to_string(page_ + 1) + "/" + std::to_string(review_.turns());
    title_->setString(page_ < review_.turns()
                          ? fillFormat(Utils::localizedString("game.scene.review.title.format"), number)
                          : Utils::localizedString("game.scene.review.summary.title"));
    drawBoard();
}

std::vector<std::string> ReviewView::lines() const {
    auto& review = const_cast<GameReview&>(review_);
    const PlayedGame& game = review.game();
    std::vector<std::string> out;
    // Page turns() has no entry in game.turns, so it must be dealt with before the indexing below.
    if (page_ >= review.turns()) {
        for (size_t seat = 0; seat < game.seats.size(); ++seat) {
            GameReview::SeatSummary s = review.summary(static_cast<int>(seat));
            out.push_back(game.seats[seat].name + ": " +
                          fillFormat(Utils::localizedString("game.scene.review.points.left.format"),
                                     std::to_string(s.pointsLeft)) +
                          ", " +
                          fillFormat(Utils::localizedString("game.scene.review.full.racks.played.format"),
                                     std::to_string(s.fullRacksPlayed)) +
                          ", " +
                          fillFormat(Utils::localizedString("game.scene.review.full.racks.missed.format"),
                                     std::to_string(s.fullRacksMissed)));
        }
        return out;
    }
    const PlayedTurn& turn = game.turns[static_cast<size_t>(page_)];
    const GameReview::Best& best = review.best(page_);
    out.push_back(game.seats[static_cast<size_t>(turn.seat)].name + " (" + turn.rack +
                  "): " + shownMove(review.playedText(page_)) + " " + std::to_string(turn.score));
    // An empty best move means that no placement was found; a phrase then stands in for both the
    // move and its score.
    out.push_back(Utils::localizedString("game.scene.review.best") + ": " +
                  (best.move.empty() ? Utils::localizedString("game.scene.review.no.placement")
                                     : best.text + " " + std::to_string(best.score)));
    out.push_back(fillFormat(Utils::localizedString("game.scene.review.points.left.format"),
                             std::to_string(review.pointsLeft(page_))));
    return out;
}

// Draws from up to three sources: the tiles lying on the board, the move played and the best move.
// marks_ keeps what each square turned out to be, next to its colour and letter.
void ReviewView::drawBoard() {
    const bool summary = page_ >= review_.turns();
    // The summary page shows the board at the end.
    BoardModel board = summary ? BoardModel() : review_.boardBefore(page_);
    // On the summary both stay empty, so no square is marked as played or best.
    Move played, best;
    if (summary) {
        // The final board is rebuilt by laying the placements in the order of play. A pass or an
        // exchange puts nothing on the board and is skipped.
        for (const PlayedTurn& turn : review_.game().turns)
            if (!isPass(turn.move) && !isExchange(turn.move)) board.apply(turn.move);
    } else {
        played = review_.game().turns[static_cast<size_t>(page_)].move;
        // The tiles of an exchange went to no square, so they must not be matched against
        // positions below.
        if (isExchange(played)) played.clear();
        best = review_.best(page_).move;
    }
    // The pointers lead into played and best, which must not change inside this loop.
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        const Put* laid = nullptr;
        const Put* proposed = nullptr;
        for (const Put& put : played)
            if (put.pos() == p) laid = &put;
        for (const Put& put : best)
            if (put.pos() == p) proposed = &put;
        // Squares are compared, not letters: one used by both moves counts as PlayedAndBest even
        // when the two tiles differ. The order matters, as the board's own content is looked at
        // last.
        Mark mark = laid && proposed ? Mark::PlayedAndBest
                    : laid           ? Mark::Played
                    : proposed       ? Mark::Best
                    : board.empty(p) ? Mark::Empty
                                     : Mark::Tile;
        marks_[static_cast<size_t>(p)] = mark;
        ScreenLayout::Rgb colour = ScreenLayout::reviewEmptyColour;
        // Premium colours show on empty squares alone. The letter test comes second, so it would
        // win on a square that had both.
        if (mark == Mark::Empty && Rules::wordMultiplier(p) > 1)
            colour = ScreenLayout::reviewWordPremiumColour;
        if (mark == Mark::Empty && Rules::letterMultiplier(p) > 1)
            colour = ScreenLayout::reviewLetterPremiumColour;
        if (mark == Mark::Tile) colour = ScreenLayout::reviewTileColour;
        if (mark == Mark::Played) colour = ScreenLayout::reviewPlayedColour;
        // A square shared by both moves takes the best move's colour, while its letter comes from
        // the move played.
        if (mark == Mark::Best || mark == Mark::PlayedAndBest) colour = ScreenLayout::reviewBestColour;
        squares_[static_cast<size_t>(p)]->setColor(toColor(colour));
        // The move played shows its letters; where the best differs, its own.
        const Put* shown = laid ? laid : proposed;
        // A blank shows its letter in lower case: one played as E appears as "e". The string stays
        // empty for a free square, which wipes the letter of the page before.
        std::string letter;
        if (shown)
            letter =
                std::string(1, static_cast<char>(shown->joker ? std::tolower(shown->tile()) : shown->tile()));
        else if (!board.empty(p))
            letter =
                std::string(1, static_cast<char>(board.isJoker(p) ? std::tolower(board.at(p)) : board.at(p)));
        letters_[static_cast<size_t>(p)]->setString(letter);
    }
}
