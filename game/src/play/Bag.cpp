/*
 * Draws the tile bag in the window's top-right corner, with a badge counting the tiles left. The
 * constructor only creates the parts; initBagNode places and joins them, and updateBadge has to be
 * called again when the count changes.
 */
#include "play/Bag.h"
#include "common/ScreenLayout.h"

#include "engine/SceneManager.h"

#include <cstdio>

Bag::Bag() {
    node = engine::Node::create();
    bag = engine::Sprite::createWithSpriteFrameName("bag.png");
    badge = engine::Sprite::createWithSpriteFrameName("bag_badge.png");
    badgeLabel = engine::Label::create("", ScreenLayout::textFont,
                                       ScreenLayout::badgeLabelSize(badge->contentSize().width));
}

void Bag::initBagNode() {
    engine::Size window = engine::SceneManager::shared().windowSize();
    node->setAnchorPoint(engine::Point(1, 1));
    node->setPosition(engine::Point(window.width, window.height));
    bag->setAnchorPoint(engine::Point(1, 1));
    bag->setPosition(engine::Point(0, 0));
    // The parent checks allow a second call to place everything anew without adding a child twice.
    if (!bag->parent()) node->addChild(bag);
    engine::Rect box = bag->boundingBox();
    badge->setAnchorPoint(engine::Point(0, 0));
    // The bag hangs left of and below the node's origin, so this corner has negative coordinates.
    badge->setPosition(engine::Point(box.minX(), box.minY()));
    if (!badge->parent()) node->addChild(badge);
    engine::Size size = badge->contentSize();
    badgeLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    badgeLabel->setPosition(engine::Point(size.width / 2, size.height / 2));
    if (!badgeLabel->parent()) badge->addChild(badgeLabel);
    updateBadge();
}

void Bag::updateBadge() {
    char text[16];
    std::snprintf(text, sizeof text, "%i", nbTilesLeft());
    badgeLabel->setString(text);
}
