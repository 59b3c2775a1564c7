// The game screen driven headless as the window drives it: whole games between
// computers, the save after every turn and the resume of it, the end popup and
// its actions, the menu popup and the Back key.
#include "play/GameScene.h"
#include "Constants.h"
#include "GameArchive.h"
#include "Player.h"
#include "Rules.h"
#include "SavingGame.h"
#include "ScreenTestSupport.h"
#include "StatisticsManager.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/ComputerSearch.h"
#include "play/GameMenu.h"
#include "play/Score.h"

#include "common/PopupParts.h"
#include "common/Utils.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

#include "KillPoints.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/resource.h>
#include <thread>

namespace {

std::vector<std::string> gameSceneLog;
void keepGameSceneLines(const char* tag, const char* line) {
    if (std::string(tag) == "GameScene") gameSceneLog.push_back(line);
}

std::vector<SavedPlayerStruct> bots(std::initializer_list<int> levels) {
    std::vector<SavedPlayerStruct> seats;
    int i = 0;
    for (int level : levels)
        seats.push_back({"Bot", level, BOT_NAMES[i++], "us_owl2"});
    return seats;
}

// Everything a resumed game must give back, taken when a turn has been saved.
struct Snapshot {
    std::vector<std::string> racks;
    std::vector<Square> bag;
    std::vector<Square> board;
    std::vector<bool> jokers;
    std::vector<int> scores;
    std::vector<std::vector<int>> histories, cumuls;
    int passes = 0;
    size_t moves = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(GameScene& game) {
    Snapshot s;
    for (Player* p : game.getPlayers()) {
        s.racks.push_back(p->letters);
        std::sort(s.racks.back().begin(), s.racks.back().end());
        s.scores.push_back(p->score);
        s.histories.push_back(p->history);
        s.cumuls.push_back(p->cumulHistory);
    }
    s.bag = game.getBag()->getLetters();
    std::sort(s.bag.begin(), s.bag.end());
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        s.board.push_back(game.getBoard()->at(p));
        s.jokers.push_back(game.getBoard()->isJoker(p));
    }
    s.passes = game.getConsecutivePasses();
    s.moves = game.moves.size();
    return s;
}

// What the store held once a turn was saved.
struct Stored {
    std::vector<Move> moves;
    std::vector<Square> letters;
    std::vector<SavedPlayerStruct> players;
    std::vector<int> scores;
    static Stored now() {
        return {SavingGame::getMoves(), SavingGame::getLettersDrawed(), SavingGame::getPlayers(),
                SavingGame::getScores()};
    }
    bool writeBack() const {
        return SavingGame::saveGame(moves, letters, players, scores, "us_owl2", "classic");
    }
};

// Checks, after every saved turn, that what the screen shows is what the model holds.
struct ViewChecker : TurnListener {
    int turnsEnded = 0;
    std::vector<Snapshot> atTurn; // after the deal (0) and after every turn
    std::vector<Stored> stored;   // the store at the same moments
    std::vector<Player*> ranking;
    bool restoredSeen = false;
    Snapshot whenLive;
    int liveTurns = 0;

    void turnEnded(Player&) override {
        GameScene& game = *GameScene::getInstance();
        if (game.restoring && !game.replayMoves.empty()) return;
        atTurn.push_back(snapshot(game));
        stored.push_back(Stored::now());
        ++turnsEnded;
        // The record has one entry per turn: empty for a pass, EXCHANGE_POS tiles for an exchange.
        EXPECT_EQ(game.moves.size(), game.scores.size());
        for (const Move& m : game.moves)
            if (!m.empty() && m.front().pos() < 0) {
                for (const Put& put : m)
                    EXPECT_EQ(put.pos(), EXCHANGE_POS);
            }
        Board& board = *game.getBoard();
        for (Pos p = 0; p < Rules::numFields(); ++p) {
            engine::Sprite* tile = board.tileSpriteAt(p);
            ASSERT_EQ(tile != nullptr, !board.empty(p)) << "square " << p;
            if (!tile) continue;
            auto* letter = static_cast<engine::Label*>(tile->children().at(0).get());
            EXPECT_EQ(letter->string(), std::string(1, char(board.at(p))));
        }
        EXPECT_EQ(game.getBag()->getBadgeLabel()->string(), std::to_string(game.getBag()->nbTilesLeft()));
        const auto& players = game.getPlayers();
        for (size_t i = 0; i < players.size(); ++i)
            EXPECT_EQ(game.getScore()->getTableLabel(int(i))->string(),
                      players[i]->name() + " : " + std::to_string(players[i]->score));
    }
    void turnStarted(Player&) override {
        GameScene& game = *GameScene::getInstance();
        if (!game.restoring && !restoredSeen) {
            restoredSeen = true;
            whenLive = snapshot(game);
        }
    }
    void turnPlayed(Player&, const Move& move, int) override {
        if (GameScene::getInstance()->restoring) return;
        ++liveTurns;
        liveTimes.push_back({engine::SceneManager::shared().now(), isPass(move)});
    }
    // When each live turn was played on the screen's clock, and whether it was a pass.
    std::vector<std::pair<double, bool>> liveTimes;
    void gameOver(const std::vector<Player*>& r) override { ranking = r; }
};

class GameScreen : public screentest::ScreenTest {
  protected:
    void TearDown() override {
        engine::SceneManager::shared().reset();
        ScreenTest::TearDown();
    }

    // Starts a game screen and runs its set-up.
    GameScene* start(GameOptions options) {
        engine::SceneManager::shared().replaceScene(GameScene::scene(std::move(options)));
        view->advance(0); // the new scene takes over; its first frame runs no calls
        view->advance(0); // the set-up
        GameScene* game = GameScene::getInstance();
        EXPECT_TRUE(game && game->isLoaded());
        return game;
    }
    // Resumes the saved game and plays on for `seconds` seconds of the clock. It
    // asserts nothing: the kill tests run it in a child that may die anywhere.
    void resumeAndPlaySeconds(int seconds) {
        GameOptions o;
        o.resume = true;
        engine::SceneManager::shared().replaceScene(GameScene::scene(o));
        view->advance(0);
        view->advance(0);
        for (int i = 0; i < seconds; ++i)
            view->advance(1.0f);
    }
    // Advances a second at a time until the game is over (a computer's pause is one second).
    void playToTheEnd(GameScene* game, int maxTurns = 200) {
        for (int i = 0; i < maxTurns && !game->isGameOver(); ++i)
            view->advance(1.0f);
        ASSERT_TRUE(game->isGameOver());
    }
    GameOptions twoBots(long seed, TurnListener* checker = nullptr) {
        GameOptions o;
        o.setup = GameSetup{bots({4, 2}), "us_owl2", "classic"};
        o.seed = seed;
        o.observer = checker;
        return o;
    }
    static std::vector<std::string> popupTexts(GameScene* game) {
        std::vector<std::string> texts;
        for (auto& child : game->getGamePopup()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->string());
        return texts;
    }
};

TEST_F(GameScreen, ComputersPlayAWholeGameAndTheScreenFollowsTheModel) {
    ViewChecker checker;
    GameScene* game = start(twoBots(7, &checker));
    // Set-up dealt both racks, saved the game, and the first computer has played.
    EXPECT_EQ(game->getPlayers().size(), 2u);
    EXPECT_EQ(game->lettersDrawed.size() >= 14u, true);
    EXPECT_TRUE(SavingGame::couldRestoreGame());
    // The next turn waits a second after a computer's move, not less.
    size_t before = game->moves.size();
    view->advance(0.9f);
    EXPECT_EQ(game->moves.size(), before);
    view->advance(0.2f);
    EXPECT_GT(game->moves.size(), before);

    playToTheEnd(game);
    // A computer's move is followed by its second's pause, a computer's pass by the next turn at once.
    int passesFollowed = 0;
    for (size_t i = 1; i < checker.liveTimes.size(); ++i) {
        double pause = checker.liveTimes[i].first - checker.liveTimes[i - 1].first;
        if (checker.liveTimes[i - 1].second) {
            EXPECT_EQ(pause, 0.0) << "after the pass of turn " << i;
            ++passesFollowed;
        } else {
            // The clock goes by whole steps (0.9 + 0.2 s for the first, then 1 s).
            EXPECT_TRUE(pause > 0.999 && pause < 1.101) << pause << " s after the move of turn " << i;
        }
    }
    EXPECT_GT(passesFollowed, 0);
    EXPECT_EQ(checker.turnsEnded, int(game->moves.size()) + 1);
    EXPECT_EQ(game->getState(), GAME_STATE_END);
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    ASSERT_FALSE(checker.ranking.empty());
    std::vector<std::string> texts = popupTexts(game);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[1].rfind(checker.ranking[0]->name(), 0), 0u) << texts[1];
    EXPECT_EQ(texts[2].rfind(checker.ranking[0]->name() + " : " +
                                 std::to_string(checker.ranking[0]->getLastCumulHistory()),
                             0),
              0u);
    // The stored game holds every turn; the end leaves it no longer offered.
    EXPECT_EQ(SavingGame::getMoves().size(), game->moves.size());
    EXPECT_EQ(SavingGame::getScores(), game->scores);
    // Computers alone count in nobody's statistics.
    EXPECT_EQ(StatisticsManager::getNbGames(), 0);
}

TEST_F(GameScreen, AResumedGameIsTheUninterruptedOneAtThatTurn) {
    ViewChecker full;
    GameScene* game = start(twoBots(11, &full));
    playToTheEnd(game);
    // Every saved turn, as the store held it when it was saved.
    ASSERT_GT(full.atTurn.size(), 10u);

    // The store as it was right after turn k, for every k before the last, resumed by the real
    // restore path: the racks, the bag, the board, the scores, the histories and the pass count are
    // the uninterrupted game's, and the next turn is live.
    for (size_t k = 0; k + 1 < full.stored.size(); ++k) {
        ASSERT_TRUE(full.stored[k].writeBack());
        ASSERT_TRUE(SavingGame::checkSavedGame().sound) << SavingGame::checkSavedGame().reason;
        ViewChecker resumed;
        GameOptions o;
        o.resume = true;
        o.observer = &resumed;
        GameScene* back = start(o);
        ASSERT_TRUE(resumed.restoredSeen) << k;
        EXPECT_EQ(resumed.whenLive, full.atTurn.at(k)) << "resumed after turn " << k;
        // The replayed turns, then the one live turn the computer played at once.
        ASSERT_EQ(back->moves.size(), k + 1);
        EXPECT_EQ(SavingGame::movesToString({back->moves.begin(), back->moves.begin() + long(k)}),
                  SavingGame::movesToString(full.stored[k].moves));
        EXPECT_TRUE(back->replayMoves.empty() && back->replayLettersDrawed.empty() &&
                    back->replayScores.empty());
        EXPECT_EQ(resumed.liveTurns, 1);
    }
}

TEST_F(GameScreen, AGameKilledAtAnyWriteResumesToItsLastWholeTurn) {
    // The store as it was after turn 6 of a game.
    ViewChecker full;
    GameScene* first = start(twoBots(21, &full));
    for (int i = 0; i < 10 && full.stored.size() < 7; ++i)
        view->advance(1.0f);
    ASSERT_GE(full.stored.size(), 7u);
    const Stored& saved = full.stored[6];
    (void)first;
    engine::SceneManager::shared().replaceScene(engine::Scene::create());
    view->advance(0);
    engine::SettingsStore::resetShared();

    // A resumed game that plays three more turns, killed at every write it makes to the store.
    std::set<size_t> turnsLeft;
    killpoints::Steps steps;
    steps.before = [&] {
        ASSERT_TRUE(saved.writeBack());
        engine::SettingsStore::resetShared();
    };
    steps.childWrite = [&] { resumeAndPlaySeconds(3); };
    steps.after = [&] {
        SavingGame::Verdict verdict = SavingGame::checkSavedGame();
        EXPECT_TRUE(verdict.sound) << verdict.reason;
        std::vector<Move> left = SavingGame::getMoves();
        turnsLeft.insert(left.size());
        EXPECT_GE(left.size(), 6u);
        EXPECT_LE(left.size(), 9u);
        EXPECT_EQ(SavingGame::movesToString({left.begin(), left.begin() + 6}),
                  SavingGame::movesToString(saved.moves));
        EXPECT_TRUE(SavingGame::couldRestoreGame());
        engine::SettingsStore::resetShared();
    };
    int points = killpoints::killAtEveryWrite(steps);
    EXPECT_GE(points, 3);
    // Killed before, between and after the saves: every whole turn can be what is left.
    EXPECT_TRUE(turnsLeft.count(6) && turnsLeft.count(8)) << points << " kill points";

    // What the last kill left resumes, and its next turn is live.
    ViewChecker resumed;
    GameOptions o;
    o.resume = true;
    o.observer = &resumed;
    GameScene* back = start(o);
    EXPECT_TRUE(resumed.restoredSeen);
    EXPECT_EQ(resumed.liveTurns, 1);
    EXPECT_FALSE(back->restoring);
}

// The end of a game archives it with every turn's rack, score and total and the
// final adjustments, in the write that clears the resume flag. Killed at every
// write of the last turn and the end, the store holds exactly one of the two: the
// game to resume, or the game archived; and the resume of a game found over
// archives it once.
TEST_F(GameScreen, TheEndArchivesTheGameAndAKillLeavesItResumableOrArchived) {
    ViewChecker full;
    GameScene* game = start(twoBots(23, &full));
    playToTheEnd(game);
    std::vector<PlayedGame> archived = GameArchive::games();
    ASSERT_EQ(archived.size(), 1u);
    const PlayedGame& played = archived[0];
    EXPECT_EQ(played.seats, game->getSavedPlayers());
    EXPECT_EQ(played.lexicon, "us_owl2");
    EXPECT_EQ(played.date.size(), 20u);
    ASSERT_EQ(played.turns.size(), game->moves.size());
    for (size_t t = 0; t < played.turns.size(); ++t) {
        const PlayedTurn& turn = played.turns[t];
        EXPECT_EQ(turn.move, game->moves[t]);
        EXPECT_EQ(turn.score, game->scores[t]);
        // The rack the turn started from, as the screen held it after the turn before.
        std::string rack = turn.rack, before = full.atTurn[t].racks[turn.seat];
        std::sort(rack.begin(), rack.end());
        EXPECT_EQ(rack, before) << "turn " << t;
    }
    std::vector<int> finals;
    for (Player* p : game->getPlayers())
        finals.push_back(p->score);
    EXPECT_EQ(played.totals(), finals);
    EXPECT_FALSE(played.ends.empty());

    const Stored beforeLast = full.stored[full.stored.size() - 2];
    const Stored last = full.stored.back();
    engine::SceneManager::shared().replaceScene(engine::Scene::create());
    view->advance(0);
    engine::SettingsStore::resetShared();

    int resumable = 0, archivedOnce = 0;
    killpoints::Steps steps;
    steps.before = [&] {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ASSERT_TRUE(beforeLast.writeBack());
        engine::SettingsStore::resetShared();
    };
    steps.childWrite = [&] {
        resumeAndPlaySeconds(3);
        // Closing the store writes too (the log goes into the file): kill points past the end.
        engine::SettingsStore::resetShared();
    };
    steps.after = [&] {
        const bool inProgress = SavingGame::couldRestoreGame();
        const size_t inArchive = GameArchive::games().size();
        EXPECT_NE(inProgress, inArchive == 1) << "resumable " << inProgress << ", archived " << inArchive;
        EXPECT_LE(inArchive, 1u);
        resumable += inProgress;
        archivedOnce += inArchive == 1;
        engine::SettingsStore::resetShared();
    };
    int points = killpoints::killAtEveryWrite(steps);
    EXPECT_GT(resumable, 0);
    EXPECT_GT(archivedOnce, 0);
    RecordProperty("kill_points", points);

    // Killed after the last turn's save, before the end: the resume finds the game over
    // and archives it, once; then nothing is left to resume.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    engine::SettingsStore::resetShared();
    ASSERT_TRUE(last.writeBack());
    GameOptions o;
    o.resume = true;
    GameScene* back = start(o);
    view->advance(1.0f);
    EXPECT_TRUE(back->isGameOver());
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    ASSERT_EQ(GameArchive::games().size(), 1u);
    PlayedGame again = GameArchive::games()[0];
    again.date = played.date;
    EXPECT_EQ(again, played);
}

// The end popup's Review steps through the turns: the board before each turn
// with the move played and the best placement marked, the points left; the last
// page sums up each seat. Export writes the GCG into exports/ and names the file;
// Close and Back go back to the end popup.
TEST_F(GameScreen, TheEndPopupReviewsTheGameTurnByTurnAndExportsIt) {
    GameScene* game = start(twoBots(31));
    playToTheEnd(game);
    engine::MenuItem* reviewButton = nullptr;
    for (auto& child : game->getGamePopup()->children())
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
            for (auto& item : menu->children())
                if (auto* button = dynamic_cast<engine::MenuItem*>(item.get()))
                    if (buttonLabel(button) &&
                        buttonLabel(button)->string() == Utils::localizedString("game.scene.review.button"))
                        reviewButton = button;
    ASSERT_TRUE(reviewButton) << "the end popup offers the review";
    reviewButton->activate();
    ReviewView* review = game->getReviewView();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->page(), 0);
    EXPECT_FALSE(review->previousItem()->isEnabled());
    ASSERT_EQ(review->turns(), int(game->moves.size()));

    // Each placement's page: its tiles marked as played, the best's as best, the points left said.
    int placements = 0, bestsElsewhere = 0;
    for (int t = 0; t < review->turns(); ++t, review->next()) {
        SCOPED_TRACE("turn " + std::to_string(t + 1));
        ASSERT_EQ(review->page(), t);
        const Move& played = game->moves[size_t(t)];
        const GameReview::Best& best = review->review().best(t);
        EXPECT_GE(best.score, game->scores[size_t(t)]) << "nothing played beats the best placement";
        for (const Put& put : best.move) {
            ReviewView::Mark m = review->markAt(put.pos());
            EXPECT_TRUE(m == ReviewView::Mark::Best || m == ReviewView::Mark::PlayedAndBest);
        }
        if (isPass(played) || isExchange(played)) continue;
        ++placements;
        bool sameAsBest = best.move.size() == played.size();
        for (const Put& put : played) {
            ReviewView::Mark m = review->markAt(put.pos());
            EXPECT_TRUE(m == ReviewView::Mark::Played || m == ReviewView::Mark::PlayedAndBest);
            sameAsBest = sameAsBest && m == ReviewView::Mark::PlayedAndBest;
        }
        bestsElsewhere += !sameAsBest;
        const std::vector<std::string> lines = review->lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2], fillFormat(Utils::localizedString("game.scene.review.points.left.format"),
                                       std::to_string(std::max(0, best.score - game->scores[size_t(t)]))));
    }
    EXPECT_GT(placements, 5);
    EXPECT_GT(bestsElsewhere, 0) << "the weaker computer did not always play the best";
    // The summary page: one line per seat; next stays there.
    ASSERT_EQ(review->page(), review->turns());
    EXPECT_FALSE(review->nextItem()->isEnabled());
    ASSERT_EQ(review->lines().size(), 2u);
    EXPECT_EQ(review->lines()[0].rfind(
                  game->getPlayers()[0]->name() + ": " +
                      fillFormat(Utils::localizedString("game.scene.review.points.left.format"), ""),
                  0),
              0u)
        << review->lines()[0];

    // Export: the GCG file in exports/, named in the message; its OK comes back to the same page.
    review->previous();
    review->exportItem()->activate();
    ASSERT_FALSE(game->lastExportPath().empty());
    const std::filesystem::path file = game->lastExportPath();
    EXPECT_EQ(file.parent_path(), home / "exports");
    MessagePopup* message = game->getMessagePopup();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message(),
              fillFormat(Utils::localizedString("game.scene.export.done.format"), file.string()));
    std::ifstream in(file);
    std::string gcg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(gcg.rfind("#character-encoding UTF-8\n#player1 ", 0), 0u) << gcg;
    EXPECT_NE(gcg.find("\n>" + game->getPlayers()[0]->name() + ": "), std::string::npos) << gcg;
    message->okItem()->activate();
    ASSERT_TRUE(game->getReviewView());
    EXPECT_EQ(game->getReviewView()->page(), review->turns() - 1);
    // A second export in the same second takes another name.
    game->getReviewView()->exportItem()->activate();
    EXPECT_NE(game->lastExportPath(), file.string());
    game->getMessagePopup()->okItem()->activate();

    // Close and Back both come back to the end popup.
    game->getReviewView()->closeItem()->activate();
    EXPECT_EQ(game->getState(), GAME_STATE_END);
    reviewButton = nullptr;
    game->displayReview(3);
    ASSERT_TRUE(game->getReviewView());
    EXPECT_EQ(game->getReviewView()->page(), 3);
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_END);
}

TEST_F(GameScreen, ANewGameSeatsTheFirstSeatsOfTheSettingsInARandomOrder) {
    // Three seats stored, two chosen: the third never sits, and the seating varies with the draw.
    SavingParam::savePlayers(
        {{"Bot", 1, "Ann", "US_OWL2"}, {"Bot", 2, "Bob", "US_OWL2"}, {"Bot", 3, "Cid", "US_OWL2"}});
    SavingParam::saveNbPlayers(2);
    SavingParam::saveDictionnaryCode("US_OWL2");
    std::set<std::string> orders;
    for (long seed = 1; seed <= 8; ++seed) {
        GameOptions o;
        o.seed = seed;
        GameScene* game = start(o);
        ASSERT_EQ(game->getPlayers().size(), 2u);
        std::string order;
        for (Player* p : game->getPlayers())
            order += p->name() + " ";
        EXPECT_TRUE(order == "Ann Bob " || order == "Bob Ann ") << order;
        orders.insert(order);
        EXPECT_EQ(game->getDictionnaryFile(), "us_owl2");
        // The saved seats are the seating, first to play first.
        EXPECT_EQ(SavingGame::getPlayers().front().name, game->getPlayers().front()->name());
    }
    EXPECT_EQ(orders.size(), 2u);
}

// The owner's lifetime statistics as the screen keeps them: a new game counts
// when it is set up and a resumed one does not, the replayed turns count nothing,
// and the end adds the owner's final score once, even when it is below zero.
TEST_F(GameScreen, TheOwnersStatisticsCountEachNewGameAndEachEndOnce) {
    // As the set-up screen leaves the settings: the owner first.
    SavingParam::savePlayers({{"MainHumanPlayer", -1, "Ann", "US_OWL2"}, {"Bot", 2, "Bob", "US_OWL2"}});
    SavingParam::saveNbPlayers(2);
    SavingParam::saveDictionnaryCode("US_OWL2");
    GameOptions o;
    o.seed = 4;
    // The owner passes every turn (as the pass popup's yes does); the computer waits its second.
    auto play = [&](GameScene* game, size_t turns) {
        for (int i = 0; i < 400 && !game->isGameOver() && game->moves.size() < turns; ++i) {
            if (GameScene::isPerson(game->getCurrentPlayer()) && game->getState() == GAME_STATE_NORMAL)
                game->passPlayerTurn();
            else
                view->advance(1.0f);
        }
    };
    GameScene* game = start(o);
    EXPECT_EQ(StatisticsManager::getNbGames(), 1);
    play(game, 6);
    ASSERT_FALSE(game->isGameOver());
    game->backToHomeCallback();

    GameOptions resume;
    resume.resume = true;
    game = start(resume);
    ASSERT_EQ(game->getPlayers().size(), 2u);
    EXPECT_GE(game->moves.size(), 6u);
    EXPECT_EQ(StatisticsManager::getNbGames(), 1) << "a resumed game is no new game";
    EXPECT_EQ(StatisticsManager::getTotalScore(), 0);
    play(game, 1000);
    ASSERT_TRUE(game->isGameOver());
    Player* ann = game->getPlayers()[0]->name() == "Ann" ? game->getPlayers()[0] : game->getPlayers()[1];
    ASSERT_LT(ann->score, 0) << "Ann never laid a tile and pays for her rack";
    EXPECT_EQ(StatisticsManager::getTotalScore(), ann->score);
    EXPECT_EQ(StatisticsManager::getBestScore(), 0) << "a best score only rises";
    EXPECT_EQ(StatisticsManager::getNbGamesWon(), 0);
    EXPECT_EQ(StatisticsManager::getTilesPlayed(), 0);
    // Shown again, the end counts nothing more; a replay is a new game.
    game->backToBoardCallback();
    game->menuCallback(game->getGameMenu()->getMenuButtonItem());
    EXPECT_EQ(StatisticsManager::getTotalScore(), ann->score);
    game->replayCallback();
    view->advance(0);
    view->advance(0);
    ASSERT_TRUE(GameScene::getInstance() && GameScene::getInstance()->isLoaded());
    EXPECT_EQ(StatisticsManager::getNbGames(), 2);
}

TEST_F(GameScreen, AnUnsoundSaveIsNeverReplayed) {
    // Scores of turns that were never played: the check refuses the save.
    std::vector<SavedPlayerStruct> saved = bots({1, 1});
    for (SavedPlayerStruct& seat : saved)
        seat.dictionary = "us_owl2.trie";
    ASSERT_TRUE(SavingGame::saveGame({}, {'A'}, saved, {5, 5}, "us_owl2", "classic"));
    SavingParam::saveNbPlayers(2);
    SavingParam::savePlayers(bots({0, 1}));
    GameOptions o;
    o.resume = true;
    o.seed = 3;
    gameSceneLog.clear();
    engine::setLogSink(keepGameSceneLines);
    GameScene* game = start(o);
    engine::setLogSink(nullptr);
    EXPECT_FALSE(game->restoring);
    ASSERT_FALSE(gameSceneLog.empty());
    EXPECT_NE(gameSceneLog[0].find("the saved game cannot be resumed (2 scores for 0 turns)"),
              std::string::npos)
        << gameSceneLog[0];
    // A new game from the settings instead (their computer of strength 0 is seated), which is saved
    // over the old one.
    EXPECT_GE(game->lettersDrawed.size(), 14u);
    ASSERT_EQ(game->getPlayers().size(), 2u);
    EXPECT_TRUE(game->getPlayers()[0]->getBotLevel() == 0 || game->getPlayers()[1]->getBotLevel() == 0);
    EXPECT_TRUE(SavingGame::checkSavedGame().sound) << SavingGame::checkSavedGame().reason;
}

TEST_F(GameScreen, EndPopupButtonsAndTheMenuButton) {
    GameScene* game = start(twoBots(5));
    playToTheEnd(game);
    GameMenu* menu = game->getGameMenu();
    EXPECT_FALSE(menu->getMenuButtonItem()->isEnabled());
    ASSERT_TRUE(game->getSmokeView());
    // Back to the board: the board and the table stay, the footer stays off, the menu button comes back.
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_FALSE(game->getGamePopup());
    EXPECT_FALSE(game->getSmokeView());
    EXPECT_TRUE(menu->getMenuButtonItem()->isEnabled());
    EXPECT_FALSE(menu->getPlayItem()->isEnabled());
    EXPECT_FALSE(menu->getPassItem()->isEnabled());
    // The menu button shows the same end popup again.
    std::vector<std::string> first = {};
    game->menuCallback(menu->getMenuButtonItem());
    EXPECT_EQ(game->getState(), GAME_STATE_END);
    first = popupTexts(game);
    game->backToBoardCallback();
    game->menuCallback(menu->getMenuButtonItem());
    EXPECT_EQ(popupTexts(game), first);

    // Replay: a new screen with the same seats, and the save no longer offered.
    game->replayCallback();
    EXPECT_NE(GameScene::getInstance(), game);
    EXPECT_FALSE(SavingGame::couldRestoreGame());
    view->advance(0);
    view->advance(0);
    GameScene* next = GameScene::getInstance();
    ASSERT_TRUE(next && next->isLoaded() && next != game);
    EXPECT_FALSE(next->isGameOver());

    // Back to the main menu leaves the screen, the saved game kept.
    next->backToHomeCallback();
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_TRUE(SavingGame::couldRestoreGame());
}

// The longest names a seat can have: the winner line and the result lines stay
// inside the end popup.
TEST_F(GameScreen, TheEndPopupKeepsTenLetterNamesInside) {
    GameOptions options = twoBots(5);
    for (SavedPlayerStruct& seat : options.setup->seats)
        seat.name = "Wwwwwwwwww";
    GameScene* game = start(options);
    playToTheEnd(game);
    engine::Sprite* popup = game->getGamePopup();
    ASSERT_TRUE(popup);
    int lines = 0;
    for (auto& child : popup->children())
        if (auto* label = dynamic_cast<engine::Label*>(child.get());
            label && label->string().find("Wwwwwwwwww") != std::string::npos) {
            ++lines;
            EXPECT_GE(label->boundingBox().minX(), popup->contentSize().width * 0.05f - 0.5f)
                << label->string();
            EXPECT_LE(label->boundingBox().maxX(), popup->contentSize().width * 0.95f + 0.5f)
                << label->string();
        }
    EXPECT_EQ(lines, 3) << "the winner line and two results";
}

// The threads of this process, from /proc.
size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// The computers' searches on the worker thread, as the window runs them, for
// as long as the test lives.
struct SearchesOffFrame {
    SearchesOffFrame() { ComputerSearch::setOffFrame(true); }
    ~SearchesOffFrame() { ComputerSearch::setOffFrame(false); }
};

TEST_F(GameScreen, TheWorkerThreadPlaysTheMovesOfTheSynchronousSearch) {
    // Whole seeded games, three and two seats: every turn, score and draw the
    // same, whichever thread searched; the second of pause starts once the move
    // is shown.
    for (long seed : {5L, 21L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        GameOptions options = twoBots(seed);
        if (seed == 21) options.setup->seats = bots({4, 0, 3});
        GameScene* game = start(options);
        playToTheEnd(game);
        const std::vector<Move> moves = game->moves;
        const std::vector<int> scores = game->scores;
        const std::string drawn(game->lettersDrawed.begin(), game->lettersDrawed.end());

        SearchesOffFrame offFrame;
        ViewChecker checker;
        options.observer = &checker;
        game = start(options);
        for (int frame = 0; frame < 200000 && !game->isGameOver(); ++frame) {
            const bool searching = game->searching();
            if (searching) std::this_thread::sleep_for(std::chrono::microseconds(200));
            view->advance(searching ? 0.01f : 1.0f);
        }
        ASSERT_TRUE(game->isGameOver());
        EXPECT_EQ(SavingGame::movesToString(game->moves), SavingGame::movesToString(moves));
        EXPECT_EQ(game->scores, scores);
        EXPECT_EQ(std::string(game->lettersDrawed.begin(), game->lettersDrawed.end()), drawn);
        // The pause after a placement: one second after the move was shown, wherever the clock stood.
        for (size_t i = 1; i < checker.liveTimes.size(); ++i)
            if (!checker.liveTimes[i - 1].second) {
                EXPECT_GE(checker.liveTimes[i].first - checker.liveTimes[i - 1].first, 0.999) << "turn " << i;
            }
    }
}

TEST_F(GameScreen, LeavingTheScreenStopsASearchAndPlaysNothing) {
    SearchesOffFrame offFrame;
    // A runtime may start a thread of its own with the process's second one
    // (ThreadSanitizer does) and keep it: the count starts after a first thread.
    std::thread([] {}).join();
    const size_t threads = threadCount();
    for (int leaveAt : {0, 1, 2}) {
        SCOPED_TRACE("leaving at search " + std::to_string(leaveAt));
        GameScene* game = start(twoBots(13));
        // The set-up started the first computer's search; later ones after a move and its pause.
        for (int k = 0; k < leaveAt; ++k) {
            while (game->searching()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                view->advance(0.01f);
            }
            view->advance(1.0f);
        }
        ASSERT_TRUE(game->searching());
        // A quick search may have ended already, its move waiting for the next
        // frame: its thread is then gone though the screen still searches.
        EXPECT_LE(threadCount(), threads + 1) << "one worker at most";
        const size_t played = game->moves.size();
        const size_t saved = SavingGame::getMoves().size();
        EXPECT_EQ(saved, played);
        game->backToHomeCallback();
        view->advance(0);
        view->advance(0);
        EXPECT_EQ(GameScene::getInstance(), nullptr);
        EXPECT_EQ(SavingGame::getMoves().size(), saved) << "no move played after leaving";
        EXPECT_EQ(threadCount(), threads) << "no thread left";
        engine::SceneManager::shared().reset();
    }
}

TEST_F(GameScreen, MenuPopupAndBackKeyDuringAGame) {
    GameScene* game = start(twoBots(9));
    GameMenu* menu = game->getGameMenu();
    // Back in the normal state opens the in-game menu over the dimmed screen.
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_MENU);
    ASSERT_TRUE(game->getGamePopup() && game->getSmokeView());
    EXPECT_EQ(game->getSmokeView()->zOrder(), 5);
    EXPECT_EQ(game->getGamePopup()->zOrder(), 6);
    EXPECT_FALSE(menu->getFooterMenu()->isEnabled());
    EXPECT_FALSE(menu->getTopLeftMenu()->isEnabled());
    // Back again closes it and gives both menus back.
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_FALSE(game->getSmokeView());
    EXPECT_TRUE(menu->getFooterMenu()->isEnabled() && menu->getTopLeftMenu()->isEnabled());

    // Between computers' turns the menu button is off, as at every change of turn;
    // its action opens the same popup, and the popup's back-to-board button closes it.
    EXPECT_FALSE(menu->getMenuButtonItem()->isEnabled());
    game->menuCallback(menu->getMenuButtonItem());
    EXPECT_EQ(game->getState(), GAME_STATE_MENU);
    game->backToBoardCallback();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);

    // The score strip: a touch on it dims the screen and opens the details; any touch closes them.
    Score* score = game->getScore();
    engine::Point strip =
        world(score->getStrip(), engine::Point(score->getStrip()->contentSize().width / 2, 2));
    view->tap(strip);
    EXPECT_EQ(game->getState(), GAME_STATE_SCORE_DETAILS);
    ASSERT_TRUE(game->getSmokeView());
    EXPECT_EQ(game->getSmokeView()->zOrder(), 2);
    advance(0.2f);
    EXPECT_EQ(score->getDetailsNode()->position(), score->getOpenPosition());
    view->tap(engine::Point(320, 300));
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
    EXPECT_FALSE(game->getSmokeView());
    advance(0.2f);
    EXPECT_EQ(score->getDetailsNode()->position(), score->getClosedPosition());
    // Back closes the details as well.
    view->tap(strip);
    view->pressBack();
    EXPECT_EQ(game->getState(), GAME_STATE_NORMAL);
}

} // namespace

namespace {

// Every write past the first byte of a file fails from now on (a disk that is
// full), until the limit goes out of scope. Root is bound by it too.
struct FullDisk {
    rlimit before{};
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit tight = before;
        tight.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
};
} // namespace

TEST_F(GameScreen, AGameThatCannotBeSavedSaysSoOnceInTheLogAndOnTheScreen) {
    GameScene* game = start(twoBots(3));
    ASSERT_FALSE(game->lastSaveFailed());
    ASSERT_EQ(game->getSaveFailureNotice(), nullptr);
    gameSceneLog.clear();
    engine::setLogSink(keepGameSceneLines);
    size_t before = game->moves.size();
    {
        FullDisk full;
        for (int i = 0; i < 6; ++i)
            view->advance(1.0f);
    }
    engine::setLogSink(nullptr);
    ASSERT_GT(game->moves.size(), before + 3) << "the game goes on unsaved";
    EXPECT_TRUE(game->lastSaveFailed());
    ASSERT_EQ(gameSceneLog.size(), 1u) << "said once, not at every turn";
    EXPECT_NE(gameSceneLog[0].find("the game cannot be saved"), std::string::npos) << gameSceneLog[0];
    SaveFailureNotice* notice = game->getSaveFailureNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text()->string(), Utils::localizedString("game.scene.cannot.save.message"));
    EXPECT_EQ(notice->parent(), game);
    for (const char* language : {"fr", "en"}) {
        SavingParam::saveLanguageCode(language);
        EXPECT_NE(Utils::localizedString("game.scene.cannot.save.message"), "game.scene.cannot.save.message");
    }
    // The in-game menu no longer says the game is saved after every turn.
    game->menuCallback(game->getGameMenu()->getMenuButtonItem());
    std::vector<std::string> texts = popupTexts(game);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], Utils::localizedString("game.scene.cannot.save.label"));
    // The notice takes no touch and leaves on its own.
    view->advance(SaveFailureNotice::SECONDS);
    EXPECT_EQ(notice->parent(), nullptr);
}

// A disk full from the start: the lexicon's copy cannot be made, so the shipped
// file is read in place (one log line), and the game plays on with the notice
// of a save that fails.
TEST_F(GameScreen, AFullDiskAtTheStartReadsTheShippedLexiconAndPlaysOn) {
    std::vector<std::string> lexiconLog;
    static std::vector<std::string>* lines;
    lines = &lexiconLog;
    engine::setLogSink([](const char* tag, const char* line) {
        if (std::string(tag) == "Lexicon") lines->push_back(line);
    });
    GameScene* game = nullptr;
    {
        FullDisk full;
        game = start(twoBots(3));
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 4; ++i)
            view->advance(1.0f);
    }
    engine::setLogSink(nullptr);
    EXPECT_GE(game->moves.size(), 3u) << "the computers play on the shipped lexicon";
    EXPECT_TRUE(std::any_of(game->scores.begin(), game->scores.end(), [](int s) { return s > 0; }))
        << "with words, not passes";
    EXPECT_TRUE(game->lastSaveFailed());
    EXPECT_NE(game->getSaveFailureNotice(), nullptr);
    ASSERT_EQ(lexiconLog.size(), 1u) << "said once, for every seat that opens the lexicon";
    EXPECT_NE(lexiconLog[0].find("the shipped file is read in place"), std::string::npos) << lexiconLog[0];
}

TEST_F(GameScreen, ARulesOrLayoutFileNoGameCanUseIsRefusedByName) {
    GameScene* game = start(twoBots(3));
    const int startPos = Rules::startPos();
    std::filesystem::path assets = home / "damaged-assets";
    std::filesystem::create_directories(assets);
    std::ofstream(assets / "blank.layout") << "\n.*.\n...\n"; // the shape that overflowed the search's tables
    std::ofstream(assets / "huge.bag") << "7\nA 9 2147483647\n";
    const char* previous = std::getenv("LEXORA_ASSETS");
    std::string kept = previous ? previous : "";
    setenv("LEXORA_ASSETS", assets.c_str(), 1);
    gameSceneLog.clear();
    engine::setLogSink(keepGameSceneLines);
    EXPECT_FALSE(game->loadLayout("blank"));
    EXPECT_FALSE(game->loadRules("huge"));
    engine::setLogSink(nullptr);
    if (previous)
        setenv("LEXORA_ASSETS", kept.c_str(), 1);
    else
        unsetenv("LEXORA_ASSETS");
    ASSERT_EQ(gameSceneLog.size(), 2u);
    EXPECT_NE(gameSceneLog[0].find("blank.layout:1: row 1 has 0 squares"), std::string::npos)
        << gameSceneLog[0];
    EXPECT_NE(gameSceneLog[1].find("huge.bag:2: a tile worth 2147483647 points"), std::string::npos)
        << gameSceneLog[1];
    // The tables of the game in progress are untouched.
    EXPECT_EQ(Rules::xsize(), 15);
    EXPECT_EQ(Rules::startPos(), startPos);
    EXPECT_EQ(Rules::score('A'), 1u);
}

// Left for the main menu during the second that follows a computer's move: the
// move that was seen is saved, and the screen plays nothing more.
TEST_F(GameScreen, AComputersMoveIsSavedBeforeItsPause) {
    GameScene* game = start(twoBots(13));
    ASSERT_EQ(game->moves.size(), 1u) << "the first computer has played and waits its second";
    const std::vector<Move> seen = game->moves;
    game->backToHomeCallback();
    for (int i = 0; i < 3; ++i)
        view->advance(1.0f);
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(SavingGame::getMoves(), seen);
    EXPECT_TRUE(SavingGame::couldRestoreGame());
}
