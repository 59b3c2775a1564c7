/*
 * Shows the players' totals in a table at the top of the window and the turn-by-turn scores in a
 * drawer that slides down from it. The constructor builds the frame and the empty cells; the
 * headings and the table labels are added once the players are known, and updatePlayersScore()
 * then refreshes both parts after a turn. The touch handlers keep no state of their own: the game
 * state passed in decides whether the drawer opens or closes.
 */
#include "play/Score.h"
#include "common/ScreenLayout.h"

#include "Player.h"
#include "common/PopupParts.h"
#include "common/Utils.h"
#include "play/GameState.h"

#include "engine/Action.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

const int COLUMNS = 5;
// The share of a table slot or a heading cell a name may take, leaving a margin.
const float NAME_ROOM = 0.95f;

} // namespace

Score::Score() {
    engine::SceneManager& manager = engine::SceneManager::shared();
    scaleFactor = manager.contentScaleFactor();
    winSize = manager.windowSize();

    // The table hangs from the top edge of the window, centred.
    tableNode = engine::Node::create();
    tableNode->setAnchorPoint(engine::Point(0.5f, 1));
    tableNode->setPosition(engine::Point(winSize.width / 2, winSize.height));
    table = engine::Sprite::createWithSpriteFrameName("score_table.png");
    table->setAnchorPoint(engine::Point(0.5f, 1));
    table->setPosition(engine::Point(0, 0));
    tableNode->addChild(table, 0);

    // The table hangs from its node, so minY() is minus its height: a window 1000 high with a
    // table of 120 gives 880. Closed, the strip's lower edge is level with the table's.
    closedPosition = engine::Point(winSize.width / 2, tableNode->position().y + table->boundingBox().minY());
    detailsNode = engine::Node::create();
    detailsNode->setAnchorPoint(engine::Point(0.5f, 0));
    detailsNode->setPosition(closedPosition);
    strip = engine::Sprite::createWithSpriteFrameName("score_strip.png");
    strip->setAnchorPoint(engine::Point(0.5f, 0));
    strip->setPosition(engine::Point(0, 0));
    detailsNode->addChild(strip);

    // Needs the table, the strip and closedPosition, so it comes last.
    initScoreSquares();
}

// A low window could give a negative number, which becomes 0 rows.
int Score::getNbMaxScoreLines(float cellHeight) const {
    // One row's height stays free for the column headings.
    return std::max(0, ScreenLayout::scoreRowsThatFit(winSize.height, table->contentSize().height,
                                                      strip->contentSize().height, cellHeight));
}

// Fixes the number of rows for good, then derives the open position from it.
// setDetailsPlayersName() and updatePlayersScore() both use rows, so this has to run before them.
void Score::initScoreSquares() {
    engine::Size cell = engine::Sprite::createWithSpriteFrameName("score_square.png")->contentSize();
    rows = getNbMaxScoreLines(cell.height);
    float stripHeight = strip->contentSize().height;
    for (int i = 0; i < rows * COLUMNS; ++i) {
        // The cells are stored row by row, row 0 at the top. i = 7 is column 2, row 1, and column
        // - 2 puts that middle column at x = 0.
        int column = i % COLUMNS, row = i / COLUMNS;
        auto square = engine::Sprite::createWithSpriteFrameName("score_square.png");
        square->setAnchorPoint(engine::Point(0.5f, 1));
        square->setPosition(engine::Point(std::trunc(float(column - 2) * cell.width),
                                          std::trunc(stripHeight + float(rows - row) * cell.height)));
        squares.push_back(square);
        detailsNode->addChild(square);
    }
    // Moves down by the strip, the rows and one heading row, so that the headings end up just
    // under the table. From 880, with a strip of 20 and 10 rows of 30, the drawer goes to 880 - 20
    // - 330 = 530.
    openPosition =
        engine::Point(winSize.width / 2, closedPosition.y - stripHeight - float(rows + 1) * cell.height);
}

// Meant for one call: a second would lay new headings over the old and append the names again.
void Score::setDetailsPlayersName(const std::vector<Player*>& players) {
    float stripHeight = strip->contentSize().height;
    for (int i = 0; i < COLUMNS; ++i) {
        auto heading = engine::Sprite::createWithSpriteFrameName("score_name_square.png");
        engine::Size size = heading->contentSize();
        heading->setAnchorPoint(engine::Point(0.5f, 1));
        heading->setPosition(engine::Point(std::trunc(float(i - 2) * size.width),
                                           std::trunc(stripHeight + float(rows + 1) * size.height)));
        detailsNode->addChild(heading);
        // Columns without a player keep an empty heading, so the grid stays complete.
        if (i >= static_cast<int>(players.size())) continue;
        auto name = engine::Label::create(players[i]->name(), ScreenLayout::textFont,
                                          ScreenLayout::scoreHeadingTextSize(size.width));
        name->setAnchorPoint(engine::Point(0.5f, 0.5f));
        name->setPosition(engine::Point(size.width / 2, size.height / 2));
        shrinkToWidth(name.get(), size.width * NAME_ROOM);
        heading->addChild(name);
        // headingNames and seatNames grow together, so one seat index serves both.
        headingNames.push_back(name);
        seatNames.push_back(players[i]->name());
    }
}

void Score::setHintsUsed(const std::vector<int>& used) {
    for (size_t i = 0; i < headingNames.size() && i < used.size(); ++i) {
        // Starts from the bare name kept in seatNames and not from the label, or the bracket would
        // be added again at each call.
        std::string text = seatNames[i];
        if (used[i] > 0)
            text +=
                " (" +
                fillFormat(Utils::localizedString("game.scene.hints.used.format"), std::to_string(used[i])) +
                ")";
        headingNames[i]->setString(text);
        // The heading sprite is the label's parent, and its width is the room the longer text has
        // to fit.
        engine::Node* heading = headingNames[i]->parent();
        if (heading) shrinkToWidth(headingNames[i].get(), heading->contentSize().width * NAME_ROOM);
    }
}

// A seat out of range, negative ones included, gives an empty string.
std::string Score::detailsHeading(int seat) const {
    return seat >= 0 && seat < static_cast<int>(headingNames.size()) ? headingNames[size_t(seat)]->string()
                                                                     : "";
}

// Makes a label for each slot, so seats without a player go on showing "- -". The labels are
// appended, so this too is meant for one call.
void Score::initPlayerTableScore(const std::vector<Player*>& players) {
    engine::Size size = table->contentSize();
    for (int slot = 0; slot < COLUMNS; ++slot) {
        auto label =
            engine::Label::create("- -", ScreenLayout::textFont, ScreenLayout::tableLabelSize(size.width));
        label->setColor(toColor(ScreenLayout::tableTextColour));
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        ScreenLayout::Offset at = ScreenLayout::tableSlot(slot, size.width, size.height);
        label->setPosition(engine::Point(at.x, at.y));
        tableNode->addChild(label, 1);
        tableLabels.push_back(label);
    }
    lastMoveLabel =
        engine::Label::create("", ScreenLayout::textFont, ScreenLayout::lastMoveLineSize(size.width));
    constexpr ScreenLayout::Rgb colour = ScreenLayout::lastMoveLineColour;
    lastMoveLabel->setColor(toColor(colour));
    lastMoveLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    ScreenLayout::Offset line = ScreenLayout::lastMoveLinePlace(size.width, size.height);
    lastMoveLabel->setPosition(engine::Point(line.x, line.y));
    tableNode->addChild(lastMoveLabel, 1);
    // Comes after the labels are made, as they are what it fills.
    updatePlayersScore(players);
}

void Score::updatePlayersScore(const std::vector<Player*>& players) {
    // A slot is a third of the table wide; a ten-letter name with its score is shrunk to fit it.
    const float slotWidth = table->contentSize().width / 3 * NAME_ROOM;
    for (size_t i = 0; i < players.size() && i < tableLabels.size(); ++i) {
        // The text is set before shrinking, since the fit depends on its new width.
        tableLabels[i]->setString(players[i]->name() + " : " + Utils::intToString(players[i]->score));
        shrinkToWidth(tableLabels[i].get(), slotWidth);
    }
    // Without this return players[0] below would read past an empty list.
    if (players.empty()) return;
    // Seat 0 plays first, so its history is the longest: the rows follow its turns,
    // and once there are more turns than rows the oldest scroll out at the top.
    const int turns = static_cast<int>(players[0]->history.size());
    // With 10 rows and 13 turns first is 3: turn index 3 lands in row 0 and index 12 in row 9.
    // Until the rows are full it stays 0.
    const int first = std::max(0, turns - rows);
    for (size_t j = 0; j < players.size() && j < size_t(COLUMNS); ++j) {
        const Player& seat = *players[j];
        for (int k = first; k < turns; ++k) {
            engine::Point cell(float(j), float(k - first));
            // A seat that has not played this turn yet has a shorter history. Its cell is emptied,
            // because after a scroll it would still show the scores of the turn before.
            if (k < static_cast<int>(seat.history.size()) && k < static_cast<int>(seat.cumulHistory.size()))
                updateDetailScore(cell, seat.history[k], seat.cumulHistory[k]);
            else
                getSpriteFromCoord(cell)->removeAllChildren();
        }
    }
}

// Each label is coloured again, so the former mark goes away. A seat that matches no label, such
// as -1, leaves none marked.
void Score::markCurrentSeat(int seat) {
    markedSeat = seat;
    constexpr ScreenLayout::Rgb mark = ScreenLayout::currentSeatColour, plain = ScreenLayout::tableTextColour;
    for (size_t i = 0; i < tableLabels.size(); ++i) {
        const ScreenLayout::Rgb c = static_cast<int>(i) == seat ? mark : plain;
        tableLabels[i]->setColor(toColor(c));
    }
}

void Score::setLastMoveLine(const std::string& line) {
    // The label is made in initPlayerTableScore(); a line set before that is dropped.
    if (!lastMoveLabel) return;
    lastMoveLabel->setString(line);
    // The middle third of the table, less a margin.
    shrinkToWidth(lastMoveLabel.get(), table->contentSize().width / 3 * NAME_ROOM);
}

// The cell is given as column and row, that is seat and visible row, not turn number.
void Score::updateDetailScore(engine::Point cell, int moveScore, int cumulScore) {
    engine::Sprite* square = getSpriteFromCoord(cell);
    engine::Size size = square->contentSize();
    const std::string move = Utils::intToString(moveScore), cumul = Utils::intToString(cumulScore);
    // The two labels of a cell are made once and then only rewritten: the table is
    // refreshed after every turn, and most of its cells keep their texts.
    if (square->children().size() == 2) {
        // Child 0 is the move's score and child 1 the running total, in the order they are added
        // below. The casts are not checked, so a cell must hold nothing but these two labels.
        static_cast<engine::Label*>(square->children()[0].get())->setString(move);
        static_cast<engine::Label*>(square->children()[1].get())->setString(cumul);
        return;
    }
    // Reached when the cell does not hold its pair, as on first use or after updatePlayersScore()
    // emptied it.
    square->removeAllChildren();
    auto top =
        engine::Label::create(move, ScreenLayout::textFont, ScreenLayout::scoreCellTextSize(size.width));
    top->setColor(toColor(ScreenLayout::inkColour));
    top->setAnchorPoint(engine::Point(0, 1));
    top->setPosition(engine::Point(size.width * ScreenLayout::scoreCellLeft, size.height));
    square->addChild(top);
    auto bottom =
        engine::Label::create(cumul, ScreenLayout::textFont, ScreenLayout::scoreCellTextSize(size.width));
    bottom->setColor(toColor(ScreenLayout::inkColour));
    bottom->setAnchorPoint(engine::Point(1, 0));
    bottom->setPosition(engine::Point(size.width * ScreenLayout::scoreCellRight, 0));
    square->addChild(bottom);
}

// Moves the whole node, so the strip, the cells and the headings travel together.
void Score::doOpenDetailsSection() {
    detailsNode->runAction(engine::MoveTo::create(0.15f, openPosition));
}

void Score::doCloseDetailsSection() {
    detailsNode->runAction(engine::MoveTo::create(0.15f, closedPosition));
}

bool Score::isDetailsScoreStripTouched(engine::Point p) const {
    // The strip is thin: the hit area reaches half its width beyond each side and
    // 0.9 of its height above and below.
    engine::Rect box = strip->boundingBox();
    // A strip of 200 by 20 gives dx = 100 and dy = 18, so the area that answers is 400 by 56.
    float dx = box.size.width * 5 / 10, dy = box.size.height * 9 / 10;
    engine::Rect area(box.minX() - dx, box.minY() - dy, box.size.width + 2 * dx, box.size.height + 2 * dy);
    return area.containsPoint(p);
}

// With the details open a touch is taken wherever it lands. In the two other states it has to be
// on the strip, and the rest are left to others.
bool Score::touchBegan(engine::Touch* touch, engine::Event*, int state) {
    if (state == GAME_STATE_SCORE_DETAILS) return true;
    // The hand-over shows no rack, so the scores may be looked at then too.
    if (state != GAME_STATE_NORMAL && state != GAME_STATE_NEXT_PLAYER) return false;
    // The strip moves with detailsNode, so the touch is converted to that node's space and the hit
    // area is right in both positions.
    return isDetailsScoreStripTouched(detailsNode->convertTouchToNodeSpace(*touch));
}

void Score::touchMoved(engine::Touch*, engine::Event*, int) {}

// The state at release sets the direction. In the details state the drawer opens if the finger is
// on the strip, and a release elsewhere does nothing; in the normal and hand-over states it closes
// wherever the finger is.
void Score::touchEnded(engine::Touch* touch, engine::Event*, int state) {
    if (state == GAME_STATE_SCORE_DETAILS &&
        isDetailsScoreStripTouched(detailsNode->convertTouchToNodeSpace(*touch)))
        doOpenDetailsSection();
    else if (state == GAME_STATE_NORMAL || state == GAME_STATE_NEXT_PLAYER)
        doCloseDetailsSection();
}
