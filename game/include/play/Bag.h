// The game's bag: the pool of undrawn tiles (BagModel) and its view, the bag
// icon in the top-right corner of the window with a badge that counts the tiles
// left. The turn cycle refreshes the badge after every turn.
#pragma once

#include "BagModel.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class Bag : public BagModel {
  public:
    // The rules must be loaded (the tiles) and the sprite sheets (the view).
    Bag();

    // The node the game screen shows.
    engine::Node* getNode() const { return node.get(); }
    // Places the icon in the window's top-right corner and the badge at its lower left.
    void initBagNode();
    void updateBadge();

    // The tiles in the bag, in the order the bag keeps them.
    const std::vector<Square>& getLetters() const { return letters; }
    engine::Sprite* getBadge() const { return badge.get(); }
    engine::Label* getBadgeLabel() const { return badgeLabel.get(); }

  private:
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::Sprite> bag;
    engine::RefPtr<engine::Sprite> badge;
    engine::RefPtr<engine::Label> badgeLabel;
};
