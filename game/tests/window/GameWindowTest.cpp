// The game screen drawn in a real window on a private virtual X server: a game
// between computers part-way through, then with the score details pulled down.
// The pixels are compared with the art itself at the places the screen puts its
// pieces: tiles on the board, the border, the score table and its cells, the bag.
//
// LEXORA_SCREENSHOTS=DIR also writes the two pictures there, to look at.
#include "GameWindowSupport.h"

#include "Constants.h"
#include "Player.h"
#include "Rules.h"
#include "common/Resource.h"
#include "common/ScreenLayout.h"
#include "play/Bag.h"
#include "play/Board.h"
#include "play/GameScene.h"
#include "play/Score.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

uint32_t scaled(uint32_t c, float k) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
        out |= uint32_t(float((c >> shift) & 0xFF) * k + 0.5f) << shift;
    return out;
}

// A colour multiplied channel by channel by a tint, as a tinted sprite is drawn.
uint32_t tinted(uint32_t c, ScreenLayout::Rgb t) {
    const unsigned char tint[3] = {t.b, t.g, t.r};
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
        out |= (((c >> (8 * i)) & 0xFF) * tint[i] / 255) << (8 * i);
    return out;
}

engine::Size windowOf(int width) {
    return width == 768 ? engine::Size(768, 1024) : engine::Size(float(width), width * 1.5f);
}

// The atlases' own pixels, to know what a frame looks like at a point.
class Art {
  public:
    ~Art() {
        for (auto& [path, surface] : surfaces)
            SDL_FreeSurface(surface);
    }
    // The colour of `frame` at a fraction of its width and height (y up), as drawn
    // over black (the sheets have soft, partly transparent edges).
    uint32_t colour(const std::string& frameName, float fx, float fy) {
        auto frame = engine::SpriteFrameCache::shared().find(frameName);
        if (!frame) return 0xFF000000;
        SDL_Surface* s = surface(frame->texture->path());
        int x = int(frame->rect.origin.x + fx * frame->rect.size.width);
        int y = int(frame->rect.origin.y + (1 - fy) * frame->rect.size.height);
        uint32_t p = static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
        float a = float(p >> 24) / 255;
        return scaled(p & 0xFFFFFF, a);
    }

  private:
    SDL_Surface* surface(const std::string& path) {
        auto it = surfaces.find(path);
        if (it != surfaces.end()) return it->second;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return surfaces[path] = argb;
    }
    std::map<std::string, SDL_Surface*> surfaces;
};

// The parameter is the window's width; its height is that of the resource set's shape.
class GameWindow : public GameWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { startServer("1600x1600x24"); }

    // Expects the window to show `frame` at a fraction of `node`'s box, darkened by `light`
    // and tinted by `tint` (white: none).
    void expectArt(Art& art, const Picture& p, const std::string& frame, const engine::Node* node, float fx,
                   float fy, float light = 1, ScreenLayout::Rgb tint = {255, 255, 255}) {
        engine::Size size = node->contentSize();
        engine::Point at = node->convertToWorldSpace(engine::Point(fx * size.width, fy * size.height));
        uint32_t expected = scaled(tinted(art.colour(frame, fx, fy), tint), light);
        uint32_t shown = p.at(at);
        EXPECT_LE(channelDistance(shown, expected), 24)
            << frame << " at (" << fx << ", " << fy << ") window " << at.x << "," << at.y << ": shown "
            << std::hex << shown << ", art " << expected;
    }
};

TEST_P(GameWindow, AGameInPlayAndItsScoreDetails) {
    engine::Size size = windowOf(GetParam());
    openWindow(size);
    GameOptions options;
    std::vector<SavedPlayerStruct> seats;
    for (int i = 0; i < 4; ++i)
        seats.push_back({"Bot", 4 - i % 2, BOT_NAMES[i], "fr_ods6"});
    options.setup = GameSetup{seats, "fr_ods6", "classic"};
    options.seed = 20261224;
    engine::SceneManager::shared().runWithScene(GameScene::scene(options));
    advance(0);
    advance(0);
    GameScene* game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    // Twelve turns, then long enough for the last tiles to have grown into place.
    for (int turn = 0; turn < 12 && !game->isGameOver(); ++turn)
        advance(1.0f);
    advance(0.9f);
    Art art;

    Picture playing = picture();
    keep(playing, "game-" + std::to_string(int(size.width)));
    Board& board = *game->getBoard();
    int tiles = 0;
    // The last placement's tiles are tinted, the older ones show the art as it is.
    const std::vector<Pos>& marked = board.markedSquares();
    ASSERT_FALSE(marked.empty());
    auto lastPlacement = std::find_if(game->moves.rbegin(), game->moves.rend(),
                                      [](const Move& m) { return !isPass(m) && !isExchange(m); });
    ASSERT_NE(lastPlacement, game->moves.rend());
    EXPECT_EQ(marked.size(), lastPlacement->size());
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        engine::Sprite* tile = board.tileSpriteAt(p);
        if (!tile) continue;
        ++tiles;
        const bool last = std::find(marked.begin(), marked.end(), p) != marked.end();
        const ScreenLayout::Rgb tint = last ? ScreenLayout::lastMoveTint : ScreenLayout::Rgb{255, 255, 255};
        // The tile's face near its top-left corner (clear of the letter and the points).
        expectArt(art, playing, "tiles.png", tile, 0.15f, 0.85f, 1, tint);
        expectArt(art, playing, "tiles.png", tile, 0.12f, 0.5f, 1, tint);
    }
    EXPECT_GT(tiles, 12);
    // An empty square shows its own art, the border its frame, the table and the bag theirs.
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        if (!board.empty(p) || Rules::letterMultiplier(p) > 1 || Rules::wordMultiplier(p) > 1 ||
            p == Rules::startPos())
            continue;
        float side = board.getSquareSize() / board.getScaleFactor();
        engine::Point corner = board.getSquareSpritePositionFromCoord(p % Rules::xsize(), p / Rules::xsize());
        engine::Point inside =
            board.getSquaresLayer()->convertToWorldSpace(corner + engine::Point(side * 0.3f, -side * 0.3f));
        EXPECT_LE(channelDistance(playing.at(inside), art.colour("square.png", 0.3f, 0.7f)), 24);
        break;
    }
    expectArt(art, playing, "border.png", board.getBorder(), 0.002f, 0.5f);
    Score& score = *game->getScore();
    expectArt(art, playing, "score_table.png", score.getTableNode()->children()[0].get(), 0.5f, 0.97f);
    expectArt(art, playing, "bag.png", game->getBag()->getNode()->children()[0].get(), 0.5f, 0.55f);

    // The details pulled down by a touch on the strip: the cells over the dimmed board.
    engine::Sprite* strip = score.getStrip();
    engine::Point onStrip = strip->convertToWorldSpace(engine::Point(strip->contentSize().width / 2, 2));
    auto& touches = engine::SceneManager::shared().touchDispatcher();
    touches.began(0, onStrip);
    touches.ended(0, onStrip);
    advance(0.25f);
    ASSERT_EQ(game->getState(), GAME_STATE_SCORE_DETAILS);
    Picture details = picture();
    keep(details, "details-" + std::to_string(int(size.width)));
    // A cell of the first turn row and a heading keep their own colours, above the dimming layer.
    engine::Sprite* cell = score.getSpriteFromCoord(engine::Point(0, 0));
    expectArt(art, details, "score_square.png", cell, 0.85f, 0.6f);
    engine::Sprite* last = score.getSpriteFromCoord(engine::Point(4, float(score.getRows() - 1)));
    expectArt(art, details, "score_square.png", last, 0.85f, 0.6f);
    // The board under the details is dimmed to a quarter of its light (opacity 191 of black).
    for (Pos p = Rules::numFields() - 1; p >= 0; --p) {
        engine::Sprite* tile = board.tileSpriteAt(p);
        if (!tile) continue;
        engine::Point at = tile->convertToWorldSpace(
            engine::Point(tile->contentSize().width * 0.15f, tile->contentSize().height * 0.85f));
        if (at.y > score.getDetailsNode()->position().y - 4) continue; // hidden by the details
        expectArt(art, details, "tiles.png", tile, 0.15f, 0.85f, 64.0f / 255);
        break;
    }
    // The cells show the scores: dark text inside the first cell holding one.
    engine::Size c = cell->contentSize();
    int dark = 0;
    for (float fy = 0.55f; fy < 1; fy += 0.03f)
        for (float fx = 0.05f; fx < 0.5f; fx += 0.02f)
            if (channelDistance(
                    details.at(cell->convertToWorldSpace(engine::Point(fx * c.width, fy * c.height))), 0) <
                60)
                ++dark;
    EXPECT_GT(dark, 3) << "no score text in the first cell";
}

TEST_P(GameWindow, TheEndPopupOverTheFinishedGameAndTheInGameMenu) {
    engine::Size size = windowOf(GetParam());
    openWindow(size);
    GameOptions options;
    options.setup = GameSetup{
        {{"Bot", 4, "Jack", "us_owl2"}, {"Bot", 3, "Maria", "us_owl2"}, {"Bot", 2, "Karl", "us_owl2"}},
        "us_owl2",
        "original"};
    options.seed = 4;
    engine::SceneManager::shared().runWithScene(GameScene::scene(options));
    advance(0);
    advance(0);
    GameScene* game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    // The in-game menu a few turns in: its popup in the middle of the dimmed screen.
    for (int turn = 0; turn < 4; ++turn)
        advance(1.0f);
    advance(0.9f);
    game->displayMainMenuGamePopup();
    Art art;
    Picture menu = picture();
    keep(menu, "menu-" + std::to_string(int(size.width)));
    engine::Sprite* popup = game->getGamePopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->boundingBox().midX(), size.width / 2);
    EXPECT_EQ(popup->boundingBox().midY(), size.height / 2);
    expectArt(art, menu, "popup_game_menu.png", popup, 0.03f, 0.7f);
    game->backToBoardCallback();

    for (int turn = 0; turn < 200 && !game->isGameOver(); ++turn)
        advance(1.0f);
    ASSERT_TRUE(game->isGameOver());
    advance(0.9f);
    Picture end = picture();
    keep(end, "end-" + std::to_string(int(size.width)));
    popup = game->getGamePopup();
    ASSERT_TRUE(popup);
    // The popup's face between the results and the buttons; the board around it dimmed.
    expectArt(art, end, "popup_end_game.png", popup, 0.06f, 0.5f);
    expectArt(art, end, "border.png", game->getBoard()->getBorder(), 0.002f, 0.5f, 64.0f / 255);
    // Each of the four buttons (board, review, play again, main menu) shows its own art beside its label, and
    // the labels sit inside the popup.
    int buttons = 0;
    for (auto& child : popup->children()) {
        auto* column = dynamic_cast<engine::Menu*>(child.get());
        if (!column) continue;
        for (auto& item : column->children()) {
            ++buttons;
            const char* frame = buttons == 4 ? "button_red_end_game.png" : "button_blue_end_game.png";
            expectArt(art, end, frame, item.get(), 0.04f, 0.5f);
            engine::Rect box = item->boundingBox();
            EXPECT_GE(column->convertToWorldSpace(box.origin).y,
                      popup->convertToWorldSpace(engine::Point(0, 0)).y);
        }
    }
    EXPECT_EQ(buttons, 4);

    // The review over the finished game: the move played and the best placement in their colours.
    game->displayReview(6);
    advance(0.1f);
    Picture review = picture();
    keep(review, "review-" + std::to_string(int(size.width)));
    ReviewView* shown = game->getReviewView();
    ASSERT_TRUE(shown);
    int marked = 0;
    for (Pos p = 0; p < Rules::numFields(); ++p) {
        const ReviewView::Mark mark = shown->markAt(p);
        if (mark != ReviewView::Mark::Played && mark != ReviewView::Mark::Best) continue;
        ++marked;
        const engine::Node* square = shown->squareAt(p);
        // Left of the letter, half-way up.
        engine::Point corner = square->convertToWorldSpace(
            engine::Point(square->contentSize().width * 0.12f, square->contentSize().height * 0.5f));
        const ScreenLayout::Rgb c = mark == ReviewView::Mark::Played ? ScreenLayout::reviewPlayedColour
                                                                     : ScreenLayout::reviewBestColour;
        EXPECT_LE(channelDistance(review.at(corner), (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b), 24)
            << "square " << p << " at " << corner.x << "," << corner.y << ": shown " << std::hex
            << review.at(corner);
    }
    EXPECT_GT(marked, 0);
}

// Two resource sets: "iPhoneHD" at scale 1, and "iPad" on its own size.
INSTANTIATE_TEST_SUITE_P(Sets, GameWindow, ::testing::Values(640, 768),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
