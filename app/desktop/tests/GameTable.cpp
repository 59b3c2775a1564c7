/*
 * Reads a saved game by resuming it in a headless ScreenTwin, and picks a move that can be laid
 * from a text list of moves. readGameTable takes the board and the fixed buttons first, then opens
 * the in-game menu, the pass popup and the exchange view in turn to find what is inside them. Each
 * is opened on the twin, not in the running game. The rack and the last two are read only on a
 * person's turn. planMove then needs just the resulting table and the list.
 */
#include "GameTable.h"

#include "engine/Menu.h"

#include "Rules.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/ExchangeView.h"
#include "play/GameMenu.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"
#include "play/PassConfirmPopup.h"
#include "play/Score.h"

#include <cctype>
#include <regex>
#include <sstream>

namespace {

// Depth first: the node itself is tested, then each child's subtree in order, and the first match
// is returned. The pointer is borrowed from the tree, and root must not be null.
template <class T> T* findNode(engine::Node* root) {
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (const auto& child : root->children())
        if (T* found = findNode<T>(child.get())) return found;
    return nullptr;
}

// Cuts at the first dot, so "a.b.c" gives "a"; a name without a dot comes back whole.
std::string baseName(const std::string& file) {
    return file.substr(0, file.find('.'));
}

} // namespace

GameTable readGameTable(engine::Size window, const std::filesystem::path& gameHome,
                        const std::filesystem::path& twinHome) {
    GameTable t;
    ScreenTwin twin(window, gameHome, twinHome);
    GameOptions options;
    options.resume = true;
    twin.show([options] { return engine::make<GameScene>(options); }, 1.0f);
    auto* game = static_cast<GameScene*>(twin.screen());
    // Without a loaded game all other fields keep their defaults, so callers should check loaded
    // first.
    if (!game->isLoaded()) return t;
    t.loaded = true;
    t.lexicon = baseName(game->getDictionnaryFile());
    t.layout = baseName(game->getLayoutStyleFile());
    Board* board = game->getBoard();
    const int n = Rules::xsize();
    // The scale is divided out because side is added to positions in the squares layer's own
    // space, which pointOf then converts to world space.
    const float side = board->getSquareSize() / board->getScaleFactor();
    for (int y = 0; y < Rules::ysize(); ++y) {
        for (int x = 0; x < n; ++x) {
            std::string v = board->getSquareValueAtPosition(y * n + x);
            char c = v.empty() ? '.' : char(std::toupper((unsigned char)v[0]));
            // A '*' after the letter marks a blank: "E" is stored as 'E', "E*" as 'e', and an
            // empty value as '.'.
            if (v.size() > 1 && v[1] == '*') c = char(std::tolower((unsigned char)c));
            t.board += c;
            engine::Point corner = board->getSquareSpritePositionFromCoord(x, y);
            t.squares.push_back(twin.pointOf(board->getSquaresLayer(),
                                             engine::Point(corner.x + side / 2, corner.y - side / 2)));
        }
        // The line end makes each row one character longer than the board is wide; planMove counts
        // on this when it indexes with y * (n + 1) + x.
        t.board += '\n';
    }
    t.boardArea = twin.rectOf(board->getBorder());
    t.scoreTable = twin.rectOfTree(game->getScore()->getTableNode());
    t.scoreStrip = twin.centreOf(game->getScore()->getStrip());
    GameMenu* menu = game->getGameMenu();
    t.play = twin.centreOf(menu->getPlayItem());
    t.pass = twin.centreOf(menu->getPassItem());
    t.exchange = twin.centreOf(menu->getExchangeItem());
    t.bag = twin.centreOf(game->getBag()->getNode()->children().front().get());
    // The in-game menu, opened on the twin for its history button (the second of its column).
    game->displayMainMenuGamePopup();
    twin.advance(0.1f);
    if (engine::Sprite* popup = game->getGamePopup())
        for (auto& child : popup->children())
            if (auto* column = dynamic_cast<engine::Menu*>(child.get());
                column && column->children().size() > 1)
                t.menuHistory = twin.centreOf(column->children()[1].get());
    // Leaves the menu again so that the turn is checked, and the later popups opened, from the
    // board.
    game->backToBoardCallback();
    twin.advance(0.1f);

    auto* person = dynamic_cast<HumanPlayer*>(game->getCurrentPlayer());
    t.personsTurn = person && game->getState() == GAME_STATE_NORMAL;
    // On another player's turn the board and button places are already filled, while the rack and
    // popup fields stay at their defaults.
    if (!t.personsTurn) return t;
    t.rackArea = twin.rectOf(person->getRackLayer());
    for (int slot = 0; slot < Rules::maxRackTiles(); ++slot) {
        engine::Sprite* tile = person->rackTile(slot);
        // An empty slot still adds a ' ' and a default point, so that index i in rack and
        // rackSlots is always slot i.
        std::string value = tile ? tile->userData() : " ";
        t.rack += value.empty() ? ' ' : char(std::toupper((unsigned char)value[0]));
        t.rackSlots.push_back(tile ? twin.centreOf(tile) : WindowPoint{});
    }

    // The pass confirmation, opened and answered no.
    game->passCallback(nullptr);
    twin.advance(0.5f);
    if (auto* popup = findNode<PassConfirmPopup>(game)) {
        t.passYes = twin.centreOf(popup->yesItem());
        t.passPopupFound = true;
        // Answering no keeps the turn with the person, which the exchange view below needs.
        popup->noItem()->activate();
        twin.advance(0.5f);
    }
    // The exchange view: its OK, and the rack's tiles as they stand in it.
    game->exchangeCallback(nullptr);
    twin.advance(0.5f);
    if (auto* view = findNode<ExchangeView>(game)) {
        t.exchangeOk = twin.centreOf(view->okItem());
        // The tiles are measured again because their places are wanted as they are with the view
        // open, not as in rackSlots.
        for (int slot = 0; slot < Rules::maxRackTiles(); ++slot)
            t.exchangeSlots.push_back(person->rackTile(slot) ? twin.centreOf(person->rackTile(slot))
                                                             : WindowPoint{});
        t.exchangeViewFound = true;
    }
    return t;
}

// Returns the first line that can be laid and does not compare scores, so movesOutput must list
// the best move first. The table must hold a full board, since it is indexed without a length
// check.
std::optional<PlannedMove> planMove(const std::string& movesOutput, const GameTable& table) {
    // "8H QUIXOTIC 98": across when the row number comes first, down when the column letter does.
    std::regex line("^(?:(\\d+)([A-O])|([A-O])(\\d+)) ([A-Za-z]+) (-?\\d+)$");
    std::istringstream in(movesOutput);
    std::string text;
    const int n = 15;
    while (std::getline(in, text)) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        bool across = m[1].matched;
        // "8H" gives row 7 and column 7, read across; "H8" names the same square, read down.
        int row = std::stoi(across ? m[1].str() : m[4].str()) - 1;
        int col = (across ? m[2].str() : m[3].str())[0] - 'A';
        std::string word = m[5];
        PlannedMove plan;
        plan.line = text;
        plan.score = std::stoi(m[6]);
        // A fresh copy for each line, so letters used up by a rejected move are available again.
        std::string rack = table.rack;
        bool usable = true;
        // From 8H the eight letters of QUIXOTIC take x from 7 to 14 and just fit; a ninth would
        // reach 15 and rule the move out.
        for (size_t i = 0; i < word.size() && usable; ++i) {
            int x = across ? col + int(i) : col, y = across ? row : row + int(i);
            if (x >= n || y >= n) usable = false;
            if (!usable || table.board[size_t(y * (n + 1) + x)] != '.') continue; // already on the board
            char c = word[i];
            // A lower-case letter stands for a blank and is refused even if the rack has one.
            // Otherwise the leftmost slot with the letter is taken.
            size_t slot = std::islower((unsigned char)c) ? std::string::npos : rack.find(c);
            if (slot == std::string::npos) {
                usable = false; // a blank: the joker popup is a step of its own
                break;
            }
            // Marks the slot as spent, so a second A in the word has to find another A in the
            // rack.
            rack[slot] = ' ';
            plan.tiles.push_back({x, y, c, int(slot)});
        }
        if (usable && !plan.tiles.empty()) return plan;
    }
    return std::nullopt;
}
