// One seat row of the set-up screen: the seat's name and strength and the nodes
// that show them (the kind icon, the name button and, for a computer, the level
// button with their captions). Everything of the row lives in its row node, so
// moving the node moves the row.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <string>

class ParamsPlayerEntity : public engine::Ref {
  public:
    std::string name;
    int level = -1; // strength 0..4 of a computer seat; -1 for a person

    engine::RefPtr<engine::Node> rowNode;
    engine::RefPtr<engine::Sprite> typeSprite;
    engine::RefPtr<engine::Label> nameTitleLabel;
    engine::RefPtr<engine::Label> nameLabel;
    engine::RefPtr<engine::Sprite> nameButton;
    // Computer rows only; none for a person.
    engine::RefPtr<engine::Label> levelTitleLabel;
    engine::RefPtr<engine::Label> levelButtonLabel;
    engine::RefPtr<engine::Sprite> levelButton;

    bool isHuman() const { return level == -1; }
    // Shows `name` on the name button, shrunk if a long one would come near its rounded ends.
    void showName();

    // In the coordinates of the row node's parent: the top of the kind icon and
    // the bottom of the row's lowest element (the icon for a person, the level
    // button for a computer).
    float top() const;
    float bottom() const;
    float height() const { return top() - bottom(); }
};
