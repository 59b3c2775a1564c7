// What the browser tests ask the running game: which screen is up and where its
// parts are, in canvas pixels (y down), with the board and rack as letters so
// that the test can ask the terminal tool for a legal word. It only answers
// "where"; what the game shows is checked on the browser's screenshots.
#include "Rules.h"
#include "SavingGame.h"
#include "SavingParam.h"
#include "common/MenuWidgets.h"
#include "common/MessagePopup.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/View.h"
#include "menus/MainScene.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/GameScene.h"
#include "play/HumanPlayer.h"
#include "play/PassConfirmPopup.h"
#include "setup/ParamScene.h"

#include <cctype>
#include <cstdlib>
#include <emscripten.h>
#include <string>

namespace {

// Searches depth first and tests a node before its children, so the root itself can be the match
// and the first one in child order wins. The pointer still belongs to the tree.
template <class T> T* findNode(engine::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (const auto& child : root->children())
        if (T* found = findNode<T>(child.get())) return found;
    return nullptr;
}

// World coordinates run upwards, so y is taken from the frame height to count down from the top.
// Adding 0.5 before the cut to int rounds to the nearest pixel: with a height of 800, (10.4,
// 299.5) gives [10,501].
std::string point(const engine::Node* node, engine::Point local) {
    engine::Point p = node->convertToWorldSpace(local);
    float height = engine::View::shared()->frameSize().height;
    return "[" + std::to_string(int(p.x + 0.5f)) + "," + std::to_string(int(height - p.y + 0.5f)) + "]";
}

// A missing node becomes a JSON null, so callers can pass a pointer that may be null without
// testing it.
std::string centre(const engine::Node* node) {
    if (!node) return "null";
    engine::Size s = node->contentSize();
    return point(node, engine::Point(s.width / 2, s.height / 2));
}

// Escapes the quote, the backslash and the newline; other bytes, UTF-8 sequences included, pass
// through as they are.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Returns the members without the enclosing braces, which lexora_probe adds.
std::string gameTable(GameScene* game) {
    std::string json = "\"screen\":\"game\",\"state\":" + std::to_string(game->getState()) +
                       ",\"loaded\":" + (game->isLoaded() ? "true" : "false");
    // Must stay ahead of the board and menu reads below, which use their pointers untested. A test
    // has to wait for "loaded" to be true before it looks for the other members.
    if (!game->isLoaded()) return json;
    // Cuts at the first dot; a name without one stays whole, since substr then gets npos as its
    // length.
    auto base = [](const std::string& file) { return file.substr(0, file.find('.')); };
    json += ",\"lexicon\":" + quoted(base(game->getDictionnaryFile())) +
            ",\"layout\":" + quoted(base(game->getLayoutStyleFile()));
    Board* board = game->getBoard();
    const int n = 15;
    // Dividing by the scale brings the side to the squares layer's own units, in which the corners
    // below are given; point() then carries the sum to the screen.
    const float side = board->getSquareSize() / board->getScaleFactor();
    std::string letters, squares;
    // Goes row by row, so "squares" is indexed by y * 15 + x, while each row of "board" is 16
    // characters long with its newline. Column 3 of row 2 is square 33 but character 35.
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            std::string v = board->getSquareValueAtPosition(y * n + x);
            char c = v.empty() ? '.' : char(std::toupper((unsigned char)v[0]));
            // A '*' after the letter marks a blank: "E" is shown as 'E', "E*" as 'e'.
            if (v.size() > 1 && v[1] == '*') c = char(std::tolower((unsigned char)c)); // a blank
            letters += c;
            engine::Point corner = board->getSquareSpritePositionFromCoord(x, y);
            if (!squares.empty()) squares += ",";
            squares +=
                point(board->getSquaresLayer(), engine::Point(corner.x + side / 2, corner.y - side / 2));
        }
        letters += '\n';
    }
    json += ",\"board\":" + quoted(letters) + ",\"squares\":[" + squares + "]";
    GameMenu* menu = game->getGameMenu();
    json += ",\"play\":" + centre(menu->getPlayItem()) + ",\"pass\":" + centre(menu->getPassItem());
    // The member is there only while the popup is in the tree, so its absence tells the test that
    // no question is open.
    if (auto* popup = findNode<PassConfirmPopup>(game)) json += ",\"passYes\":" + centre(popup->yesItem());
    // The cast gives null for any other kind of player, and then the rack is left out altogether.
    auto* person = dynamic_cast<HumanPlayer*>(game->getCurrentPlayer());
    json += std::string(",\"personsTurn\":") + (person ? "true" : "false");
    if (person) {
        std::string rack, slots;
        for (int slot = 0; slot < 7; ++slot) {
            engine::Sprite* tile = person->rackTile(slot);
            // An empty slot gives a space here and a null position below, so both lists keep seven
            // places and the slot number stays the index in each.
            std::string value = tile ? tile->userData() : " ";
            rack += value.empty() ? ' ' : char(std::toupper((unsigned char)value[0]));
            if (slot) slots += ",";
            slots += tile ? centre(tile) : "null";
        }
        json += ",\"rack\":" + quoted(rack) + ",\"rackSlots\":[" + slots + "]";
    }
    return json;
}

// The set-up: its buttons, the open list's entries (text, note) and the open message.
std::string setUpTable(ParamScene* setUp) {
    std::string json = "\"screen\":\"setup\",\"play\":" + centre(setUp->playButton()) +
                       ",\"autozoom\":" + centre(setUp->autozoomButton()) +
                       ",\"autozoomOn\":" + (SavingParam::isAutozoomBoardActivated() ? "true" : "false") +
                       ",\"dictionary\":" + centre(setUp->dictionaryButton()) +
                       ",\"lexicon\":" + quoted(SavingParam::getDictionnaryFile()) +
                       ",\"state\":" + std::to_string(setUp->state());
    // "list" is left out while no list is open, which differs from an open list without entries,
    // given as [].
    if (engine::Menu* list = setUp->choiceList()) {
        std::string entries;
        for (const auto& child : list->children()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child.get());
            if (!item) continue;
            engine::Label* note = widgets::choiceNote(item);
            engine::Label* text = buttonLabel(item);
            // The comma depends on what has been written, not on the child's index, so skipped
            // children leave no stray one.
            entries += std::string(entries.empty() ? "" : ",") + "{\"at\":" + centre(item) +
                       ",\"text\":" + quoted(text ? text->string() : "") +
                       ",\"note\":" + quoted(note ? note->string() : "") + "}";
        }
        json += ",\"list\":[" + entries + "]";
    }
    if (auto* message = setUp->popups().popupAs<MessagePopup>())
        json += ",\"message\":{\"title\":" + quoted(message->title()) +
                ",\"text\":" + quoted(message->message()) + ",\"button\":" + centre(message->button(0)) + "}";
    return json;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* lexora_probe() {
    // Static so that the characters outlive the call; the next call overwrites them, so the caller
    // must copy the text first.
    static std::string json;
    engine::Scene* scene = engine::SceneManager::shared().runningScene();
    // Stays null without a scene or without children. The casts below then all fail and the answer
    // is "other".
    engine::Node* screen = scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
    if (auto* menu = dynamic_cast<MainScene*>(screen)) {
        json = "{\"screen\":\"main\",\"newGame\":" + centre(menu->button(MainScene::NEW_GAME)) +
               ",\"continue\":" + centre(menu->button(MainScene::CONTINUE)) + "}";
    } else if (auto* setUp = dynamic_cast<ParamScene*>(screen)) {
        json = "{" + setUpTable(setUp) + "}";
    } else if (auto* game = dynamic_cast<GameScene*>(screen)) {
        json = "{" + gameTable(game) + "}";
    } else {
        json = "{\"screen\":\"other\"}";
    }
    return json.c_str();
}

// For the frame measurements: a saved game between two computer seats on
// `lexicon` (the fourteen tiles of the deal drawn from its tile set with a fixed
// seed), which Continue on the main menu then plays. Returns 1 when saved.
extern "C" EMSCRIPTEN_KEEPALIVE int lexora_probe_save_two_computer_game(const char* lexicon) {
    // Has to come first: the tile frequencies and the rack size read below belong to the loaded
    // rules.
    if (!Rules::loadAssets(lexicon, "classic")) return 0;
    std::string bag;
    // Each tile goes in as many times as its frequency, so a uniform draw from the bag follows the
    // tile set's proportions.
    for (int s = 0; s < 256; ++s)
        bag.append(Rules::frequency(Square(s)), char(s));
    srand48(1);
    std::vector<Square> deal;
    for (int i = 0; i < 2 * Rules::maxRackTiles(); ++i) {
        // drand48 stays below 1, so k is always a valid index of a bag that is not empty: 100
        // tiles and 0.37 give 37. Erasing the drawn tile keeps the deal within the set's counts.
        size_t k = size_t(double(bag.size()) * drand48());
        deal.push_back(Square(bag[k]));
        bag.erase(k, 1);
    }
    std::string trie = std::string(lexicon) + ".trie";
    return SavingGame::saveGame({}, deal, {{"Bot", 4, "Jack", trie}, {"Bot", 2, "Alex", trie}}, {}, lexicon,
                                "classic")
               ? 1
               : 0;
}
