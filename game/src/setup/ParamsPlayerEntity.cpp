/*
 * Fits a seat's name to its button and gives the row's vertical extent, rowNode's y added to its
 * parts' edges.
 */
#include "setup/ParamsPlayerEntity.h"
#include "common/ScreenLayout.h"

#include "common/PopupParts.h"

#include <algorithm>

void ParamsPlayerEntity::showName() {
    nameLabel->setString(name);
    shrinkToWidth(nameLabel.get(), nameButton->contentSize().width * ScreenLayout::seatNameRoom);
}

float ParamsPlayerEntity::top() const {
    return rowNode->position().y + typeSprite->boundingBox().maxY();
}

// A row may have no level button; the type sprite alone then sets the bottom.
float ParamsPlayerEntity::bottom() const {
    float lowest = typeSprite->boundingBox().minY();
    if (levelButton) lowest = std::min(lowest, levelButton->boundingBox().minY());
    return rowNode->position().y + lowest;
}
