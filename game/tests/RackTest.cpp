// A person's rack bar and the drags of tiles between the rack and the board,
// driven by touches of the headless window routed as the game screen routes
// them: the rack first, then the board.
#include "PlayTestSupport.h"
#include "Rules.h"
#include "SavingParam.h"
#include "ScreenTestSupport.h"
#include "common/Utils.h"
#include "play/Board.h"
#include "play/GameState.h"
#include "play/HumanPlayer.h"

#include "engine/Layer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

using engine::RefPtr;
using playtest::drag;

namespace {

// The game screen's routing of one touch, reduced to the rack and the board.
class Router : public engine::Layer {
  public:
    HumanPlayer* person = nullptr;
    Board* board = nullptr;
    // Handed to the rack and the board with each touch; a test sets it to play the part of the
    // screen's current state.
    int state = GAME_STATE_NORMAL;

    bool touchBegan(engine::Touch* t, engine::Event* e) override {
        // Both answers are fetched before they are joined: written as one `||` expression, a touch
        // taken by the rack would never reach the board.
        bool p = person->touchBegan(t, e, false, state);
        bool b = board->touchBegan(t, e, false, state);
        return p || b;
    }
    void touchMoved(engine::Touch* t, engine::Event* e) override {
        // The board hears of a move when the rack has not taken it, so one finger does not drag on
        // both sides at once.
        if (!person->touchMoved(t, e, state)) board->touchMoved(t, e, state);
    }
    void touchEnded(engine::Touch* t, engine::Event* e) override {
        // The end goes to both without asking who took the moves, since a drag may start on one
        // side and be dropped on the other.
        person->touchEnded(t, e, state);
        board->touchEnded(t, e, state);
    }
};

class Rack : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SavingParam::saveLanguageCode("en");
        // Off for each test, so that a drop does not zoom the board and shift the squares between
        // two drags; the one test that turns it on does so itself.
        SavingParam::setAutozoomBoard(false);
        board = engine::make<Board>();
        root()->addChild(board->getSquaresLayer(), -2);
        root()->addChild(board->getBorder(), -1);
        root()->addChild(board->getTopLayer(), 10);
        board->displayBoard();
        // The person is given a raw pointer to the board, so the board has to exist first and stay
        // alive as long as the person does.
        person = std::make_unique<HumanPlayer>("Ann", board.get(), "us_owl2.trie", true);
        root()->addChild(person->getRackLayer(), 2);
        router = engine::make<Router>();
        router->person = person.get();
        router->board = board.get();
        root()->addChild(router);
        router->registerForTouches(0, false);
    }
    void TearDown() override {
        // The person goes first, while the board it points to is still there, and the test's
        // references are dropped before the base class takes the screen down.
        person.reset();
        router.reset();
        board.reset();
        ScreenTest::TearDown();
    }

    // Sets the rack to known letters, replacing what it held, and rebuilds the tiles from them.
    void give(const std::string& letters) {
        person->letters = letters;
        person->displayTilesFromLetters();
    }
    // One character per slot from left to right, a space for an empty one, so the string keeps its
    // length while tiles leave: "CATS*" reads back as "cats*  ".
    std::string slots() const {
        std::string out;
        for (int i = 0; i < Rules::maxRackTiles(); ++i)
            out += person->rackTile(i)->userData();
        return out;
    }
    // The middle of a slot's tile, in window points.
    engine::Point slotPoint(int slot) const {
        // Measured on the tile itself, so the point follows a tile that is still sliding; let a
        // slide end before aiming at its slot.
        engine::Sprite* tile = person->rackTile(slot);
        return person->getRackLayer()->convertToWorldSpace(Board::getPositionCenterOfSprite(tile));
    }
    // The middle of a square, in window points.
    engine::Point squarePoint(int x, int y) const {
        // The side is divided by the scale factor to get it in the layer's own units, since the
        // conversion to the window starts from those. The corner is the square's top left, hence
        // plus half a side in x and minus half in y: side 40 and corner (0, 600) give (20, 580).
        float side = board->getSquareSize() / board->getScaleFactor();
        engine::Point corner = board->getSquareSpritePositionFromCoord(x, y);
        return board->getSquaresLayer()->convertToWorldSpace(corner + engine::Point(side / 2, -side / 2));
    }
    // Listed in the order in which the board holds the tiles, so comparing the whole list checks
    // that order too.
    std::vector<std::pair<Pos, std::string>> placed() const {
        std::vector<std::pair<Pos, std::string>> out;
        for (auto& tile : board->getPlacedTiles())
            out.push_back({board->getPosFromSquare(tile), tile->userData()});
        return out;
    }
    // Where a tile stands after a slide: the slot's place, to the rounding of the slide.
    static bool near(engine::Point a, engine::Point b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    }
    // Squares are numbered row by row: with 15 in a row, (7, 7) is 7 + 7 * 15 = 112.
    static Pos at(int x, int y) { return x + y * Rules::xsize(); }

    RefPtr<Board> board;
    std::unique_ptr<HumanPlayer> person;
    RefPtr<Router> router;
};

} // namespace

TEST_F(Rack, FiveLettersFillTheLeftSlotsAndAShuffleKeepsTheBlanksRight) {
    give("CATS*");
    EXPECT_EQ(slots(), "cats*  ");
    // Slots split the bar in equal cells; a tile stands in the middle of its cell.
    float w = person->getRackLayer()->contentSize().width;
    // Seven cells of w / 7 put the middle of slot i at (2i + 1) * w / 14, which is w / 14 for the
    // first and 13w / 14 for the last.
    EXPECT_FLOAT_EQ(person->getSquareLocationFromPosition(0).x, w / 14);
    EXPECT_FLOAT_EQ(person->getSquareLocationFromPosition(6).x, 13 * w / 14);
    // Dividing w by the cell width gives 7, one past the last slot, so the edge itself has to be
    // brought back to 6.
    EXPECT_EQ(person->getSquarePositionFromLocation({w, 1}), 6) << "the right edge is the last slot's";
    EXPECT_EQ(person->getSquarePositionFromLocation({w + 1, 1}), -1);
    EXPECT_EQ(person->getSquarePositionFromLocation({1, -1}), -1);
    // The tiles are as tall as the bar less its margin, whatever the square size.
    EXPECT_FLOAT_EQ(person->rackTile(0)->boundingBox().size.height,
                    person->getRackLayer()->contentSize().height - 12);

    std::set<std::string> orders;
    // The rack is not refilled between the seeds, so a shuffle starts from the order the one
    // before it left.
    for (long seed : {1, 2, 3, 4, 5, 6}) {
        srand48(seed);
        person->shuffleRackLetters();
        // Lets the slides end; before that the tiles are not yet at the slots they are compared
        // with.
        advance(0.2f);
        std::string now = slots();
        EXPECT_EQ(now.substr(5), "  ");
        std::string letters = now.substr(0, 5);
        std::sort(letters.begin(), letters.end());
        // Sorted, the order no longer matters and the check is that no letter is lost or doubled;
        // '*' comes before the letters.
        EXPECT_EQ(letters, "*acst");
        orders.insert(now);
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(near(person->rackTile(i)->position(), person->getSquareLocationFromPosition(i)))
                << "slot " << i;
    }
    EXPECT_GT(orders.size(), 2u) << "the order is drawn at random";
}

TEST_F(Rack, ATileDroppedOnAFreeSquareLiesThereAndLeavesABlank) {
    give("QUIZ");
    drag(*view, slotPoint(1), squarePoint(7, 7));
    EXPECT_EQ(placed(), (std::vector<std::pair<Pos, std::string>>{{at(7, 7), "u"}}));
    // The slot left by the U stays empty where it was; the tiles to its right do not close up.
    EXPECT_EQ(slots(), "q iz   ");
    EXPECT_EQ(board->getPlacedTiles()[0]->scale(), 1);
    EXPECT_FALSE(board->isZoomed()) << "auto-zoom is off";
    // Dropped next to it, then back off the board onto the rack.
    drag(*view, slotPoint(0), squarePoint(8, 7));
    EXPECT_EQ(placed().size(), 2u);
    EXPECT_EQ(slots(), "  iz   ");
}

TEST_F(Rack, DropsOnATakenSquareOrOffTheBoardSlideBackInFifteenHundredths) {
    give("QUIZ");
    // A letter laid with apply takes the square without being one of the placed tiles, which is
    // why getPlacedTiles can be expected empty below.
    board->apply(Move{Put(at(7, 7), 'A')}, true, false);
    const engine::Point home = person->getSquareLocationFromPosition(2);
    // The second target is 5 points under the top of the 960 high window, off the board.
    for (engine::Point target : {squarePoint(7, 7), engine::Point(320, 955)}) {
        drag(*view, slotPoint(2), target);
        EXPECT_TRUE(board->getPlacedTiles().empty());
        engine::Sprite* tile = person->rackTile(2);
        EXPECT_EQ(tile->userData(), "i");
        advance(0.1f);
        EXPECT_FALSE(near(tile->position(), home)) << "still on its way";
        // 0.16 seconds in all, just past the slide's 0.15, whereas the check before it was made at
        // 0.1.
        advance(0.06f);
        EXPECT_TRUE(near(tile->position(), home));
    }
}

TEST_F(Rack, DroppingOnAnotherSlotSwapsTheTwoABlankIncluded) {
    give("QUIZ");
    // "quiz   " with slots 0 and 3 exchanged is "zuiq   "; then u and the empty slot 6 change
    // places, which gives "z iq  u".
    drag(*view, slotPoint(0), slotPoint(3));
    advance(0.2f);
    EXPECT_EQ(slots(), "zuiq   ");
    drag(*view, slotPoint(1), slotPoint(6));
    advance(0.2f);
    EXPECT_EQ(slots(), "z iq  u");
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(near(person->rackTile(i)->position(), person->getSquareLocationFromPosition(i)));
}

TEST_F(Rack, GetBackFillsTheFirstBlankSlotsInTheOrderTheTilesWereDropped) {
    give("ABCDEFG");
    drag(*view, slotPoint(4), squarePoint(7, 7));
    drag(*view, slotPoint(1), squarePoint(9, 7));
    drag(*view, slotPoint(5), squarePoint(8, 7));
    ASSERT_EQ(slots(), "a cd  g");
    person->getAllSquaresBackFromBoard();
    // Dropped in the order e, b, f, they left slots 1, 4 and 5 empty: e goes to 1, b to 4 and f to
    // 5. Neither the square nor the old slot counts.
    EXPECT_EQ(slots(), "aecdbfg");
    EXPECT_TRUE(board->getPlacedTiles().empty());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(person->rackTile(i)->parent(), person->getRackLayer());
        // Compared exactly and with no time advanced: tiles called back stand in their slots at
        // once, without a slide.
        EXPECT_EQ(person->rackTile(i)->position(), person->getSquareLocationFromPosition(i));
    }
}

TEST_F(Rack, ABoardTileDraggedOffTheBoardComesBackToTheRack) {
    give("ABCDEFG");
    drag(*view, slotPoint(0), squarePoint(7, 7));
    drag(*view, slotPoint(1), squarePoint(8, 7));
    // Onto a slot that holds a tile: the two swap, the tile from the board lands there.
    drag(*view, squarePoint(7, 7), slotPoint(4));
    // The two drops left "  cdefg"; a lands in slot 4 and the e it pushes out goes to the empty
    // slot 0.
    EXPECT_EQ(slots(), "e cdafg");
    EXPECT_EQ(person->rackTile(4)->userData(), "a");
    EXPECT_EQ(board->getDraggedTile(), nullptr);
    EXPECT_EQ(placed().size(), 1u);
    // Anywhere else off the board: the first empty slot.
    drag(*view, squarePoint(8, 7), engine::Point(5, 955));
    EXPECT_EQ(slots(), "ebcdafg");
    EXPECT_TRUE(board->getPlacedTiles().empty());
}

TEST_F(Rack, ABlankBackOnTheRackForgetsItsLetter) {
    give("*AB");
    drag(*view, slotPoint(0), squarePoint(7, 7));
    ASSERT_EQ(person->getJokerTile(), board->getPlacedTiles().at(0).get())
        << "the blank waits for its letter";
    person->setJokerLetter('Q');
    // The letter is put before the star, so the tile still says that it is a blank once it stands
    // for Q.
    EXPECT_EQ(placed(), (std::vector<std::pair<Pos, std::string>>{{at(7, 7), "q*"}}));
    // A tile with points as well would read as two texts joined by '|'.
    EXPECT_EQ(playtest::textsUnder(board->getPlacedTiles()[0]), "Q") << "its letter and no points";
    person->getAllSquaresBackFromBoard();
    EXPECT_EQ(person->rackTile(0)->userData(), "*");
    EXPECT_EQ(playtest::textsUnder(person->rackTile(0)), "");
}

TEST_F(Rack, AutoZoomOnADropFollowsTheSetting) {
    give("AB");
    drag(*view, slotPoint(0), squarePoint(7, 7));
    EXPECT_FALSE(board->isZoomed());
    // Changed with the board already built, so the setting is read when a tile is dropped and not
    // when the board is made.
    SavingParam::setAutozoomBoard(true);
    drag(*view, slotPoint(1), squarePoint(3, 3));
    EXPECT_TRUE(board->isZoomed());
}

TEST_F(Rack, TheExchangeListsTheChosenTilesInTheOrderTheyWereTapped) {
    give("AB*DE");
    person->initExchangeState();
    router->state = GAME_STATE_EXCHANGE;
    // The second tap on slot 0 takes it out again, and the tap on the empty slot 6 adds nothing,
    // which leaves 3, 2, 1: the D, the blank and the B.
    for (int slot : {3, 0, 2, 1, 0})
        view->tap(slotPoint(slot));
    view->tap(slotPoint(6));
    EXPECT_EQ(person->getExchangeSelection(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(person->rackTile(0)->opacity(), 127) << "tapped twice: not chosen";
    EXPECT_EQ(person->rackTile(3)->opacity(), 255);
    EXPECT_EQ(person->exchangeSelectedSquares(),
              (Move{Put(EXCHANGE_POS, 'D'), Put(EXCHANGE_POS, '*'), Put(EXCHANGE_POS, 'B')}));
    EXPECT_EQ(slots(), "ab*de  ") << "nothing moves before the turn cycle plays the exchange";
    person->finishExchangeState();
    EXPECT_TRUE(person->getExchangeSelection().empty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(person->rackTile(i)->opacity(), 255);
}

TEST_F(Rack, TouchesInAPopupStateMoveNothing) {
    give("AB");
    for (int state :
         {GAME_STATE_JOKER, GAME_STATE_MESSAGE, GAME_STATE_NEXT_PLAYER, GAME_STATE_CONFIRM_PASS}) {
        router->state = state;
        drag(*view, slotPoint(0), squarePoint(7, 7));
        EXPECT_TRUE(board->getPlacedTiles().empty()) << state;
        // Checked right after the finger lifts, with no time for a slide back, so the tile did not
        // follow the finger.
        EXPECT_TRUE(near(person->rackTile(0)->position(), person->getSquareLocationFromPosition(0))) << state;
    }
}

TEST_F(Rack, TheMoveIsWhatTheCheckMakesOfTheTilesOnTheBoard) {
    std::vector<std::string> warnings;
    // Collects the warnings, so a test can check both their text and how many were shown.
    person->displayWarning = [&](const std::string& title, const std::string& message) {
        warnings.push_back(title + ": " + message);
    };
    give("TAC*XQZ");
    // C A T dropped in another order, across the star.
    drag(*view, slotPoint(0), squarePoint(9, 7));
    drag(*view, slotPoint(2), squarePoint(7, 7));
    drag(*view, slotPoint(1), squarePoint(8, 7));
    Move move = person->getMove();
    // Dropped as T, C, A, the tiles come back by square, from left to right.
    EXPECT_EQ(move, (Move{Put(at(7, 7), 'C'), Put(at(8, 7), 'A'), Put(at(9, 7), 'T')}));
    EXPECT_TRUE(warnings.empty());
    // Checks the same move apart from the person, so the score is compared with the rules' own
    // result and not with a fixed number.
    MoveCheck same(*board, move, nullptr);
    same.check();
    EXPECT_EQ(person->getScoreMove(), same.score());
    EXPECT_GT(person->getScoreMove(), 0);
    EXPECT_EQ(HumanPlayer::getWordPlayed(board->getPlacedTiles()), "cat") << "sorted by square in place";

    // A word the lexicon lacks: refused with the word named, the tiles stay.
    person->getAllSquaresBackFromBoard();
    // T, C and A went back into slots 0 to 2, so X, Q and Z are still in 4, 5 and 6. On squares 7,
    // 9 and 8 they read XZQ.
    drag(*view, slotPoint(4), squarePoint(7, 7));
    drag(*view, slotPoint(5), squarePoint(9, 7));
    drag(*view, slotPoint(6), squarePoint(8, 7));
    EXPECT_TRUE(person->getMove().empty());
    EXPECT_EQ(placed().size(), 3u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Invalid move: The word XZQ is not in the dictionary.");
    EXPECT_EQ(person->getScoreMove(), 2 * int(Rules::score('X') + Rules::score('Z') + Rules::score('Q')))
        << "the words' score of the refused move, doubled by the star";
}

TEST_F(Rack, EachBrokenRuleShowsItsWarning) {
    // Squares for the first tiles of the rack, whether letters already lie on the board, and the
    // key of the warning expected.
    struct Case {
        std::vector<std::pair<int, int>> squares;
        bool afterFirstMove;
        const char* key;
    };
    // In turn: no tile, a diagonal, a gap at (8, 7), a word off the star, and the same word away
    // from letters already laid. The last case comes last because the letters it lays stay on the
    // board.
    const Case cases[] = {
        {{}, false, "human.player.one.letter"},
        {{{7, 7}, {8, 8}}, false, "human.player.letters.must.aligned"},
        {{{7, 7}, {9, 7}}, false, "human.player.letters.spaces"},
        {{{1, 1}, {2, 1}}, false, "human.player.star.position"},
        {{{1, 1}, {2, 1}}, true, "human.player.link.letters"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // Set anew for each case, since the one before writes to a list that ended with its pass.
        person->displayWarning = [&](const std::string&, const std::string& message) {
            warnings.push_back(message);
        };
        // The test on the square keeps the first move from being laid twice if more cases of this
        // kind follow.
        if (c.afterFirstMove && board->empty(at(7, 7)))
            board->apply(Move{Put(at(7, 7), 'A'), Put(at(8, 7), 'T')}, true, false);
        give("ABCDEFG");
        for (size_t i = 0; i < c.squares.size(); ++i)
            drag(*view, slotPoint(static_cast<int>(i)), squarePoint(c.squares[i].first, c.squares[i].second));
        EXPECT_TRUE(person->getMove().empty()) << c.key;
        EXPECT_EQ(warnings, std::vector<std::string>{Utils::localizedString(c.key)}) << c.key;
        // Clears the refused tiles off the board, or they would count in the next case's move.
        person->getAllSquaresBackFromBoard();
    }
}
