#include "ParamsPlayerEntity.h"

#include <algorithm>

float ParamsPlayerEntity::top() const {
    return rowNode->position().y + typeSprite->boundingBox().maxY();
}

float ParamsPlayerEntity::bottom() const {
    float lowest = typeSprite->boundingBox().minY();
    if (levelButton) lowest = std::min(lowest, levelButton->boundingBox().minY());
    return rowNode->position().y + lowest;
}
