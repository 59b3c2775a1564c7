// The statistics screen: the eight lines from the store, their sizes by window
// width, and the way back that happens once.
#include "menus/StatisticsScene.h"
#include "MenuTestSupport.h"
#include "PlayTestSupport.h"
#include "SavingParam.h"
#include "menus/MainScene.h"

#include "StatisticsManager.h"
#include "engine/Log.h"

using menutest::running;

namespace {

// Each test runs once per window size. The parameter reaches the fixture through windowSize, which
// SetUp reads, so the resource set and scale follow it too.
class Statistics : public screentest::ScreenTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    engine::Size windowSize() const override { return GetParam(); }
    // The language is saved before the scene is created because the expected texts are English.
    // Values a test wants on the lines are stored before this call as well.
    StatisticsScene* open() {
        SavingParam::saveLanguageCode("en");
        menutest::show(*view, StatisticsScene::create());
        return running<StatisticsScene>();
    }
};

std::vector<std::string> lineTexts(const StatisticsScene* screen) {
    std::vector<std::string> texts;
    for (auto* line : screen->statLines())
        texts.push_back(line->string());
    return texts;
}

} // namespace

TEST_P(Statistics, EveryLineShowsItsLabelAndTheStoredValueInSizesOfTheWindowWidth) {
    StatisticsScene* screen = open();
    EXPECT_EQ(
        lineTexts(screen),
        (std::vector<std::string>{"Games played: 0", "Games won: 0", "50-point bonuses: 0", "Best score: 0",
                                  "Best move: 0", "Total score: 0", "Average score: 0", "Tiles played: 0"}));
    const float W = GetParam().width;
    // 120 and 95 on a window 1536 wide, 60 and 47.5 on one 768 wide.
    auto* title = dynamic_cast<engine::Label*>(screen->contentNode()->children().front().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Statistics");
    EXPECT_FLOAT_EQ(title->fontSize(), W / 1536 * 120);
    for (auto* line : screen->statLines())
        EXPECT_FLOAT_EQ(line->fontSize(), W / 1536 * 95);
    // Top to bottom, each under the one before, all between the title and the button.
    float above = screen->statLines().front()->boundingBox().maxY() + 1;
    // `above` starts one point over the first line's top so that the first comparison holds, then
    // carries the bottom edge of the line just checked. After the loop it is the bottom of the
    // last line, which must still clear the button.
    for (auto* line : screen->statLines()) {
        EXPECT_LT(line->boundingBox().maxY(), above);
        above = line->boundingBox().minY();
        EXPECT_GE(line->boundingBox().minX(), 0);
        EXPECT_LE(line->boundingBox().maxX(), W);
    }
    EXPECT_GT(above, screen->mainMenuButton()->boundingBox().maxY() + screen->contentNode()->position().y);
}

TEST_P(Statistics, TheAverageIsTheTotalOverTheGamesStarted) {
    // Three games started and 250 + 301 = 551 points: 551 / 3 is 183.67, and the line shows 183,
    // the fraction dropped.
    for (int i = 0; i < 3; ++i)
        StatisticsManager::incrementNbGames();
    StatisticsManager::incrementTotalScore(250);
    StatisticsManager::incrementTotalScore(301);
    StatisticsManager::incrementNbGamesWon();
    StatisticsManager::setBestMove(80);
    StatisticsScene* screen = open();
    std::vector<std::string> texts = lineTexts(screen);
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Games played: 3");
    EXPECT_EQ(texts[1], "Games won: 1");
    EXPECT_EQ(texts[4], "Best move: 80");
    EXPECT_EQ(texts[5], "Total score: 551");
    EXPECT_EQ(texts[6], "Average score: 183");
    EXPECT_EQ(screen->getStatLabel(999, 0)->string(), "") << "an unknown kind gives an empty line";
}

TEST_P(Statistics, TheButtonAndThenTheBackKeyLeaveOnce) {
    StatisticsScene* screen = open();
    // Created after the statistics screen is open, so the log lines of that screen's own loading
    // are not counted.
    menutest::LogLines log;
    // Three requests to leave in a row: the button, the back key and the callback called directly.
    // A second main menu would load its sheets again and bring the count below to six.
    playtest::press(*view, screen->mainMenuButton());
    view->pressBack();
    screen->mainMenuCallback();
    EXPECT_EQ(screen->state(), STATS_STATE_LEAVING);
    view->advance(0);
    // Every screen loads its sprite sheets with three log lines.
    EXPECT_EQ(log.count("Utils"), 3) << "one main menu, not more";
    EXPECT_NE(running<MainScene>(), nullptr);
}

// The width alone names each case, "768" and "1536"; test names must be unique and may hold no
// punctuation, so a size written with a separator would not do.
INSTANTIATE_TEST_SUITE_P(Windows, Statistics,
                         ::testing::Values(engine::Size(768, 1024), engine::Size(1536, 2048)),
                         [](const auto& info) { return std::to_string(int(info.param.width)); });
