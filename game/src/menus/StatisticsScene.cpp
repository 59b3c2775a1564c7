/*
 * Shows the player's statistics as a centred column of text lines under a title, with a button
 * back to the main menu. The constructor does all the layout, handing each element's lower or
 * upper edge on to the next, and reads the figures once, so the screen does not follow later
 * changes. Everything but the background hangs from content_.
 */
#include "menus/StatisticsScene.h"

#include "StatisticsManager.h"
#include "common/MenuWidgets.h"
#include "common/ScreenChange.h"
#include "common/ScreenLayout.h"
#include "common/Utils.h"
#include "engine/SceneManager.h"
#include "menus/MainScene.h"

namespace {

// Ties a statistic's identifier to its caption key and to the function that reads it, called only
// when the line's label is made.
struct StatLine {
    int kind;
    const char* key;
    int (*value)();
};

// The order here is the order on screen, from top to bottom. A new statistic needs only a new row.
const StatLine statLineTable[] = {
    {STAT_NB_GAMES, "statistics.scene.nb.games.played.label", &StatisticsManager::getNbGames},
    {STAT_NB_GAMES_WON, "statistics.scene.nb.games.won.label", &StatisticsManager::getNbGamesWon},
    {STAT_NB_FULLRACK, "statistics.scene.nb.fullrack.label", &StatisticsManager::getNbFullrackDone},
    {STAT_BEST_SCORE, "statistics.scene.best.score.label", &StatisticsManager::getBestScore},
    {STAT_BEST_MOVE, "statistics.scene.best.move.label", &StatisticsManager::getBestMove},
    {STAT_TOTAL_SCORE, "statistics.scene.total.score.label", &StatisticsManager::getTotalScore},
    {STAT_AVERAGE_SCORE, "statistics.scene.average.score.label", &StatisticsManager::getAverageScore},
    {STAT_NB_TILES_PLAYED, "statistics.scene.nb.tiles.played.label", &StatisticsManager::getTilesPlayed},
};

} // namespace

StatisticsScene::StatisticsScene() {
    engine::SceneManager& manager = engine::SceneManager::shared();
    scaleFactor_ = manager.contentScaleFactor();
    winSize_ = manager.windowSize();
    Utils::loadSprites(this);
    setBackKeyEnabled(true);
    registerForTouches(0, false);
    state_ = STATS_STATE_NORMAL;

    auto background = engine::Sprite::createWithSpriteFrameName("background.png");
    background->setAnchorPoint(engine::Point(0, 0));
    addChild(background);
    content_ = engine::Node::create();
    addChild(content_);

    // Half a title's height is the gap between every two elements.
    const float h =
        widgets::localizedLabel("statistics.scene.title.label", ScreenLayout::titleSize(winSize_.width))
            ->contentSize()
            .height /
        2;
    engine::Label* title = addTitle(winSize_.height - h);
    engine::Sprite* separator = addSeparator(title->boundingBox().minY() - h);
    // Measured from the separator's upper edge, so its thickness is part of the gap above the
    // first line.
    float y = separator->boundingBox().maxY() - h;
    for (const StatLine& line : statLineTable) {
        auto label = getStatLabel(line.kind, y);
        content_->addChild(label);
        lines_.push_back(label);
        y = label->boundingBox().minY() - h;
    }
    // Placed from the window's bottom, not after the last line, so the number of lines does not
    // move it.
    addMainMenuButton(h);
}

engine::Label* StatisticsScene::addTitle(float y) {
    auto title =
        widgets::localizedLabel("statistics.scene.title.label", ScreenLayout::titleSize(winSize_.width));
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(winSize_.width / 2, y));
    content_->addChild(title);
    return title;
}

engine::Sprite* StatisticsScene::addSeparator(float y) {
    auto separator = engine::Sprite::createWithSpriteFrameName("separator.png");
    separator->setAnchorPoint(engine::Point(0.5f, 1));
    separator->setPosition(engine::Point(winSize_.width / 2, y));
    content_->addChild(separator);
    return separator;
}

// Looks the kind up in the table and joins caption and number with nothing between them, so any
// space or colon must come from the localized caption. An unknown kind gives an empty text. The
// label is returned without a parent; the constructor adds it to content_.
engine::RefPtr<engine::Label> StatisticsScene::getStatLabel(int kind, float y) {
    std::string text;
    for (const StatLine& line : statLineTable)
        if (line.kind == kind) text = Utils::localizedString(line.key) + Utils::intToString(line.value());
    auto label = makePopupText(text, ScreenLayout::statisticsText.of(winSize_.width));
    label->setAnchorPoint(engine::Point(0.5f, 1));
    label->setPosition(engine::Point(winSize_.width / 2, y));
    return label;
}

engine::Menu* StatisticsScene::addMainMenuButton(float y) {
    auto button =
        widgets::textButton(Utils::localizedString("statistics.scene.main.menu.button"),
                            "button_deselected.png", [this](engine::MenuItem*) { mainMenuCallback(); });
    button->setAnchorPoint(engine::Point(0.5f, 0));
    auto menu = engine::Menu::create({button});
    // Here the menu carries the position and the button stays at its origin, with its bottom
    // centre on that point.
    menu->setPosition(engine::Point(winSize_.width / 2, y));
    content_->addChild(menu);
    mainMenuButton_ = button;
    return menu;
}

void StatisticsScene::mainMenuCallback() {
    if (state_ != STATS_STATE_NORMAL) return;
    // Set before the change starts, so a second press does not create another main menu.
    state_ = STATS_STATE_LEAVING;
    changeScreen(this, MainScene::create());
}
