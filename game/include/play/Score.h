// The score table at the top of the game screen and its pull-down details. The
// table shows up to five players as "name : score". The details, hidden behind
// the table, slide down when the strip at the table's lower edge is touched: one
// column per seat and one row per turn, each cell with the turn's score at its
// top left and the running total at its bottom right, for as many of the latest
// turns as fit on the screen. The seat whose turn it is stands out, and the
// middle of the lower half tells the last turn.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

class Player;

namespace engine {
class Touch;
class Event;
} // namespace engine

class Score : public engine::Ref {
  public:
    // The sprite sheets must be loaded.
    Score();

    // The game screen shows the table at z-order 4 and the details under it at 3.
    engine::Node* getTableNode() const { return tableNode.get(); }
    engine::Node* getDetailsNode() const { return detailsNode.get(); }

    void setDetailsPlayersName(const std::vector<Player*>& players);
    // The hints each seat has used, beside its name in the details (none shown for 0).
    void setHintsUsed(const std::vector<int>& used);
    std::string detailsHeading(int seat) const;
    void initPlayerTableScore(const std::vector<Player*>& players);
    void updatePlayersScore(const std::vector<Player*>& players);
    void updateDetailScore(engine::Point cell, int moveScore, int cumulScore);
    int getNbMaxScoreLines(float cellHeight) const;
    // The seat whose turn it is stands out in the table (-1: nobody, once the game is over).
    void markCurrentSeat(int seat);
    int getMarkedSeat() const { return markedSeat; }
    // The line in the middle of the table's lower half that tells the last turn ("Alex: OUZEL 26").
    void setLastMoveLine(const std::string& line);
    engine::Label* getLastMoveLabel() const { return lastMoveLabel.get(); }
    void doOpenDetailsSection();
    void doCloseDetailsSection();
    bool isDetailsScoreStripTouched(engine::Point p) const;

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event, int state);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event, int state);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event, int state);

    static engine::Point getCoordFromPos(int i) { return engine::Point(float(i % 5), float(i / 5)); }
    static int getPosFromCoord(engine::Point p) { return int(p.x) + 5 * int(p.y); }
    engine::Sprite* getSpriteFromCoord(engine::Point p) const { return squares[getPosFromCoord(p)].get(); }

    int getRows() const { return rows; }
    engine::Point getClosedPosition() const { return closedPosition; }
    engine::Point getOpenPosition() const { return openPosition; }
    engine::Label* getTableLabel(int slot) const { return tableLabels[slot].get(); }
    engine::Sprite* getStrip() const { return strip.get(); }

  private:
    std::vector<engine::RefPtr<engine::Label>> headingNames;
    std::vector<std::string> seatNames;
    void initScoreSquares();

    engine::RefPtr<engine::Node> tableNode;
    engine::RefPtr<engine::Node> detailsNode;
    float scaleFactor;
    engine::Size winSize;
    int rows = 0;
    engine::RefPtr<engine::Sprite> table;
    engine::RefPtr<engine::Sprite> strip;
    engine::Point closedPosition;
    engine::Point openPosition;
    std::vector<engine::RefPtr<engine::Sprite>> squares;
    std::vector<engine::RefPtr<engine::Label>> tableLabels;
    engine::RefPtr<engine::Label> lastMoveLabel;
    int markedSeat = -1;
};
