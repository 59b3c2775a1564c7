// The lifetime statistics of the device's owner: a title, a separator, eight
// lines read from the store when the screen is built, and a button back to the
// main menu.
#pragma once

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

constexpr int STATS_STATE_NORMAL = 10001;
constexpr int STATS_STATE_LEAVING = 10011;

// The kinds of the statistic lines, in screen order.
constexpr int STAT_NB_GAMES = 101;
constexpr int STAT_NB_GAMES_WON = 102;
constexpr int STAT_NB_FULLRACK = 103;
constexpr int STAT_BEST_SCORE = 104;
constexpr int STAT_BEST_MOVE = 105;
constexpr int STAT_TOTAL_SCORE = 106;
constexpr int STAT_AVERAGE_SCORE = 107;
constexpr int STAT_NB_TILES_PLAYED = 108;

class StatisticsScene : public engine::Layer {
  public:
    StatisticsScene();
    static engine::RefPtr<StatisticsScene> create() { return engine::make<StatisticsScene>(); }

    engine::Label* addTitle(float y);
    engine::Sprite* addSeparator(float y);
    // The line of one kind (its label followed by its value); any other kind
    // gives an empty line. The line is placed but not added.
    engine::RefPtr<engine::Label> getStatLabel(int kind, float y);
    engine::Menu* addMainMenuButton(float y);

    void mainMenuCallback();
    void backKeyPressed() override { mainMenuCallback(); }

    int state() const { return state_; }
    engine::Node* contentNode() const { return content_.get(); }
    const std::vector<engine::Label*>& statLines() const { return lines_; }
    engine::MenuItem* mainMenuButton() const { return mainMenuButton_; }

  private:
    int state_ = STATS_STATE_NORMAL;
    float scaleFactor_ = 1;
    engine::Size winSize_;
    engine::RefPtr<engine::Node> content_;
    std::vector<engine::Label*> lines_;
    engine::MenuItem* mainMenuButton_ = nullptr;
};
